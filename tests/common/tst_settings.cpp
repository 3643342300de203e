/*
 * Drives a settings store that ignores the case of keys, and the plain INI format beneath it, over
 * real files in a temporary folder. The set-up slot fixes the folder and the instance number
 * first, as a bare QSettings() and the store both take their path from them. The store reads its
 * file when constructed and again on load(), so a test puts the file in place before either step.
 * Values set at run time stay in the store's memory, and a separate QSettings shows what the file
 * itself holds. Tests of the store share one path, while the format tests use numbered files or
 * parse text directly.
 */
#include "PlainIniFormat.h"
#include "Settings.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>

#include <atomic>
#include <memory>
#include <QtTest>

class TestSettings : public QObject
{
    Q_OBJECT

private:
    // Removed with all files in it when the test object goes, so nothing reaches the user's own
    // settings.
    QTemporaryDir m_dir;

    // Replaces the whole settings file. The path comes from QSettings' defaults, so initTestCase()
    // must have run. The file is closed, and so flushed, on return: a store constructed next reads
    // the complete text. A failed check leaves only this helper; the calling test is marked as
    // failed but runs on.
    void writeFile(const QByteArray &ini)
    {
        QFile file(QSettings().fileName());
        // Opening a file does not create its folders, and the first test to write finds none.
        QVERIFY(QDir().mkpath(QFileInfo(file).absolutePath()));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(ini);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // Must come before the first QSettings is made, as existing objects keep their path. The
        // plain format is given no path of its own here; it is expected to follow the one set for
        // INI files.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_dir.path());
        Settings::prepareInstance(3);
    }

    void namesThePerInstanceIniFile()
    {
        QCOMPARE(QSettings::defaultFormat(), PlainIniFormat::format());
        // The 3 handed to prepareInstance() comes back as the suffix _3, so that instances with
        // different numbers keep different files.
        QCOMPARE(Settings().fileName(), m_dir.path() + "/TessivonInfo/PowerAnalyzer_3.ini");
    }

    void lookUpIgnoresCase_data()
    {
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("read");
        QTest::newRow("file key, upper read") << "SYS/PRESOLUTION" << "SYS/PRESOLUTION";
        QTest::newRow("file key, lower read") << "SYS/PRESOLUTION" << "sys/presolution";
        QTest::newRow("family spelled twice") << "Gui/WaveOpe/Expression1" << "GuI/waveope/EXPRESSION1";
        QTest::newRow("element family") << "ELEMENT0/WiringType" << "Element0/wiringtype";
    }
    // The name is cut at its first slash only: "Gui/WaveOpe/Expression1" is written as section
    // [Gui] with the line "WaveOpe/Expression1=42", and must be found as
    // "GuI/waveope/EXPRESSION1".
    void lookUpIgnoresCase()
    {
        QFETCH(QString, written);
        QFETCH(QString, read);
        QByteArray group = written.section('/', 0, 0).toLatin1();
        QByteArray rest = written.section('/', 1).toLatin1();
        writeFile("[" + group + "]\n" + rest + "=42\n");
        Settings store;
        QCOMPARE(store.value(read).toInt(), 42);

        // A write under another spelling must replace the entry from the file, not add a second
        // one beside it: the lower-case read has to give 7, not 42.
        store.setValue(read.toUpper(), 7);
        QCOMPARE(store.value(written.toLower()).toInt(), 7);
    }

    void reloadDropsRunTimeValuesAndLeavesFileAlone()
    {
        writeFile("[SYS]\nUPDATERATE=500\n");
        Settings store;
        store.setValue("sys/updaterate", 1000);
        store.setValue("GUI/CurWindow", 2);
        QCOMPARE(store.value("SYS/UPDATERATE").toInt(), 1000);

        store.load();
        QCOMPARE(store.value("SYS/UPDATERATE").toInt(), 500);
        QVERIFY(!store.value("GUI/CurWindow").isValid());
        // A QSettings of its own looks at the file: GUI/CurWindow is not in it, so setValue() did
        // not write through.
        QCOMPARE(QSettings().allKeys(), QStringList{"SYS/UPDATERATE"});
    }

    // Readers that keep values between frames look again only when the
    // revision moved on: every change must move it, a repeated write need not.
    void revisionMovesOnWithEveryChange()
    {
        writeFile("[SYS]\nUPDATERATE=500\n");
        quint64 seen = Settings::revision();
        // Compares with the revision of the previous call and then remembers the present one, so
        // each check covers only the steps since the last check.
        const auto movedOn = [&seen] {
            const quint64 now = Settings::revision();
            const bool moved = now != seen;
            seen = now;
            return moved;
        };
        // Held by pointer so that the store's end can be a step of the test as well.
        auto store = std::make_unique<Settings>();
        QVERIFY(movedOn());
        store->setValue("SYS/UPDATERATE", 1000);
        QVERIFY(movedOn());
        // Same entry in another spelling, same number: nothing changed for a reader.
        store->setValue("sys/updaterate", 1000);
        QVERIFY(!movedOn());
        // Text "1000" in place of the number 1000 counts as a change, although toInt() gives the
        // same for both: the type of the value matters too.
        store->setValue("SYS/UPDATERATE", QStringLiteral("1000"));
        QVERIFY(movedOn());
        store->load();
        QVERIFY(movedOn());
        store->clear();
        QVERIFY(movedOn());
        // Readers must also drop what they kept from a store that no longer exists.
        store.reset();
        QVERIFY(movedOn());
    }

    void clearEmptiesFileAndMap()
    {
        writeFile("[SYS]\nUPDATERATE=500\n[GUI]\nCurWindow=1\n");
        Settings store;
        store.clear();
        // The default 123 can come back only if the entry has left the store's memory; the load()
        // below then shows that the file does not bring the old values back.
        QCOMPARE(store.value("SYS/UPDATERATE", 123).toInt(), 123);
        QVERIFY(QSettings().allKeys().isEmpty());
        store.load();
        QVERIFY(!store.value("GUI/CurWindow").isValid());
    }

    // The reload sequence the session runs when the instrument sends its file.
    void reloadSequenceReplacesEverything()
    {
        writeFile("[SYS]\nold=1\n");
        Settings store;
        store.setValue("runtime/key", 1);
        store.clear();
        QFile file(store.fileName());
        QVERIFY(file.open(QIODevice::ReadWrite | QIODevice::Truncate));
        file.write("[SYS]\nUPDATERATE=200\n[SYSTEM]\nFTP_usrname=admin\n");
        // Closing flushes the text to disk; a load() before that could read an empty or partial
        // file.
        file.close();
        store.load();
        QCOMPARE(store.value("SYS/UPDATERATE").toInt(), 200);
        QCOMPARE(store.value("system/ftp_usrname").toString(), QString("admin"));
        // One key came from the old file and the other from setValue(): neither source may survive
        // the sequence.
        QVERIFY(!store.value("sys/old").isValid());
        QVERIFY(!store.value("runtime/key").isValid());
    }

    void keysDifferingOnlyInCaseBecomeOneEntry()
    {
        writeFile("[SYS]\nRate=1\nRATE=2\n");
        // QSettings keeps both spellings apart here, which makes sure that the merging below is
        // the store's doing.
        const QStringList fileKeys = QSettings().allKeys();
        QCOMPARE(fileKeys.size(), 2);
        Settings store;
        // The later key of the reader's list wins.
        const int expected = QSettings().value(fileKeys.last()).toInt();
        QCOMPARE(store.value("sys/rate").toInt(), expected);
    }

    void absentKeyGivesDefaultOrInvalid()
    {
        writeFile("");
        Settings store;
        QVERIFY(!store.value("none/here").isValid());
        // An invalid QVariant converts to 0 and false, so callers that pass no default can still
        // convert the result.
        QCOMPARE(store.value("none/here").toInt(), 0);
        QCOMPARE(store.value("none/here").toBool(), false);
        QCOMPARE(store.value("none/here", "x").toString(), QString("x"));
    }

    void missingFileYieldsEmptyStore()
    {
        QFile::remove(QSettings().fileName());
        Settings store;
        QCOMPARE(store.value("SYS/UPDATERATE", 500).toInt(), 500);
    }

    // The store job reads settings on a worker thread while the GUI thread keeps
    // writing new keys; without the store's lock the map rebalances under the
    // reader and the reads crash or return garbage.
    void workerReadsWhileGuiThreadWrites()
    {
        QFile::remove(QSettings().fileName());
        Settings store;
        // Set before the reader starts and not written again, so every read has one right answer,
        // 500, however the writes fall.
        store.setValue("SYS/UPDATERATE", 500);
        std::atomic<bool> stop{false};
        std::atomic<int> wrongReads{0};
        // The thread works on this function's locals by reference, so it has to end before they
        // go: stop is set first, then wait() joins it.
        QThread *reader = QThread::create([&] {
            while (!stop.load()) {
                if (store.value("sys/updaterate").toInt() != 500)
                    ++wrongReads;
            }
        });
        reader->start();
        for (int i = 0; i < 20000; ++i)
            store.setValue(QStringLiteral("GUI/Key%1").arg(i), i);
        stop = true;
        QVERIFY(reader->wait(10000));
        // A QThread may be deleted only once it has finished, which the wait above has confirmed.
        delete reader;
        QCOMPARE(wrongReads.load(), 0);
        QCOMPARE(store.value("gui/key19999").toInt(), 19999);
    }

    // The file holds the instrument's text. Decoded, a value in Qt's encoded
    // form such as the first row (a list claiming 2^31 - 1 entries) ended the
    // program with std::bad_alloc at every start; now such a value is left
    // out and its reader gets the default. Other text is text.
    void encodedValuesGiveTheDefault_data()
    {
        QTest::addColumn<QByteArray>("written");
        QTest::addColumn<QVariant>("defaultValue");
        QTest::addColumn<QString>("expected");
        // A raw string: the backslashes reach the file as they stand and are left for the INI
        // reader to resolve.
        const QByteArray hugeList = R"(@Variant(\0\0\0\t\x7f\xff\xff\xff))";
        QTest::newRow("list of 2^31 - 1 entries, number wanted") << hugeList << QVariant(3) << "3";
        QTest::newRow("list of 2^31 - 1 entries, text wanted") << hugeList << QVariant("none") << "none";
        QTest::newRow("quoted") << "\"" + hugeList + "\"" << QVariant(3) << "3";
        // The at sign appears only once the escape is resolved, so the value has to be judged
        // after unescaping, not by its first character in the file.
        QTest::newRow("at sign escaped") << QByteArray(R"(\x40Variant(\0\0\0\t\x7f\xff\xff\xff))") << QVariant(3)
                                         << "3";
        // One encoded element spoils the whole list: the default 3 is expected, not the remaining
        // "a".
        QTest::newRow("in a list") << "a, " + hugeList << QVariant(3) << "3";
        QTest::newRow("rectangle") << QByteArray("@Rect(0 0 10 10)") << QVariant(7) << "7";
        QTest::newRow("invalid") << QByteArray("@Invalid()") << QVariant(7) << "7";
        QTest::newRow("byte array is its text") << QByteArray("@ByteArray(abc)") << QVariant() << "abc";
        QTest::newRow("escaped at is text") << QByteArray("@@Variant(x)") << QVariant() << "@Variant(x)";
        // Blanks around an unquoted value are dropped: " 42 " reads as "42".
        QTest::newRow("number") << QByteArray(" 42 ") << QVariant(5) << "42";
    }
    void encodedValuesGiveTheDefault()
    {
        QFETCH(QByteArray, written);
        QFETCH(QVariant, defaultValue);
        QFETCH(QString, expected);
        // The plain entry after the encoded one shows that leaving a value out does not stop the
        // reading of the rest.
        writeFile("[SYS]\nMEASUREMODE=" + written + "\nUPDATERATE=500\n");
        Settings store;
        QCOMPARE(store.value("SYS/MEASUREMODE", defaultValue).toString(), expected);
        QCOMPARE(store.value("SYS/UPDATERATE").toInt(), 500);
    }

    void encodedValuesOfAFileAreLoggedOnce()
    {
        const QByteArray encoded = R"(@Variant(\0\0\0\t\x7f\xff\xff\xff))";
        writeFile("[SYS]\nMEASUREMODE=" + encoded + "\nUPDATERATE=" + encoded + "\nPRESOLUTION=6\n");
        // Static because the handler below must convert to a plain function pointer, and so cannot
        // capture a local.
        static QStringList warnings;
        warnings.clear();
        const QtMessageHandler previous = qInstallMessageHandler(
            [](QtMsgType type, const QMessageLogContext &, const QString &text) {
                if (type == QtWarningMsg)
                    warnings << text;
            });
        {
            // The store lives and dies while the handler is installed, so a warning from its
            // construction, its reads or its end would be collected.
            Settings store;
            QCOMPARE(store.value("SYS/PRESOLUTION").toInt(), 6);
            QVERIFY(!store.value("SYS/UPDATERATE").isValid());
            QVERIFY(!store.value("SYS/MEASUREMODE").isValid());
        }
        qInstallMessageHandler(previous);
        // One line covers both values: it gives their number and names only the first, and the
        // reads of the missing keys add no more.
        QCOMPARE(warnings, QStringList{"INI text: 2 encoded values ignored, the first under \"SYS/MEASUREMODE\""});
    }

    // The files stay readable both ways between the plain format and Qt's INI
    // format: keys and values with every character the writers escape.
    void plainFormatAndQtFormatReadEachOther_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("value");
        const QStringList texts = {"plain", "ends in space ", " starts with space", "a,b", "semi;colon",
                                   "equals=sign", "quote\"inside", "back\\slash", "tab\there", "line\nbreak",
                                   QString::fromUtf8("ünïcödé"), QString::fromUtf8("中文名"), "@at start",
                                   "@@two ats", "", QString::fromUtf8("é1f digits after an escape"),
                                   "[not a section]", "#hash", "%percent"};
        for (const QString &text : texts)
            QTest::newRow(qPrintable("text " + text)) << "Group/key" << QVariant(text);
        // The comma inside "d,e" must stay distinct from the commas between elements.
        QTest::newRow("list") << "Group/list" << QVariant(QStringList{"a", "b c", "d,e"});
        QTest::newRow("number") << "Group/number" << QVariant(-42);
        QTest::newRow("decimal") << "Group/decimal" << QVariant(1.5);
        QTest::newRow("switch") << "Group/switch" << QVariant(true);
        // Qt writes keys without a group under [General], so a group really named General needs
        // another spelling in the file; this row and the next keep the two apart.
        QTest::newRow("root key") << "rootKey" << QVariant("x");
        QTest::newRow("group named General") << "General/key" << QVariant("y");
        QTest::newRow("key with odd characters") << QString::fromUtf8("Group/sub key %ä中") << QVariant("z");
        QTest::newRow("deep key") << "A/B/C/D" << QVariant("deep");
    }
    void plainFormatAndQtFormatReadEachOther()
    {
        QFETCH(QString, key);
        QFETCH(QVariant, value);
        // Reader and writer on one path would share QSettings' cached keys: the
        // reader gets a copy of the written file under a name of its own.
        // Every file is new, for the same reason.
        static int fileNumber = 0;
        // An INI file gives back text, so -42 returns as "-42" and values are compared as text.
        // Lists are joined with a bar, which no sample contains: "a|b c|d,e" differs from a list
        // wrongly split into "a|b c|d|e".
        const auto expectedText = [&value] {
            return value.type() == QVariant::StringList ? value.toStringList().join('|') : value.toString();
        };
        const auto readText = [](const QVariant &read) {
            return read.type() == QVariant::StringList ? read.toStringList().join('|') : read.toString();
        };
        for (const bool plainWrites : {true, false}) {
            ++fileNumber;
            const QString path = m_dir.filePath(QStringLiteral("written%1.ini").arg(fileNumber));
            const QString copy = m_dir.filePath(QStringLiteral("copied%1.ini").arg(fileNumber));
            {
                // The writer's scope ends before the copy is made, as QSettings writes its pending
                // values to disk when destroyed.
                QSettings writer(path, plainWrites ? PlainIniFormat::format() : QSettings::IniFormat);
                writer.setValue(key, value);
                // A second entry after the tested one shows a value that was badly closed or
                // escaped and ran into the next line.
                writer.setValue("Other/after", "next");
            }
            QVERIFY(QFile::copy(path, copy));
            QSettings reader(copy, plainWrites ? QSettings::IniFormat : PlainIniFormat::format());
            QCOMPARE(reader.allKeys().size(), 2);
            QCOMPARE(readText(reader.value(key)), expectedText());
            QCOMPARE(reader.value("Other/after").toString(), QString("next"));
        }
    }

    // The instrument's own text: comments, quotes, continued lines, list values.
    void readsInstrumentText()
    {
        const QSettings::SettingsMap map = PlainIniFormat::parse(
            "; a comment\n"
            "[SYS]\r\n"
            "ipaddress = 192.168.0.5 ; trailing comment\n"
            "name=\"quoted; kept, whole\"\n"
            "continued=first \\\n  second\n"
            "list=a, b ,c\n"
            "noequals\n"
            "=no key\n"
            "[GUI]\n"
            "UserDef\\Function1=URMS1\n"
            "[general]\n"
            "top=1\n");
        QCOMPARE(map.value("SYS/ipaddress").toString(), QString("192.168.0.5"));
        QCOMPARE(map.value("SYS/name").toString(), QString("quoted; kept, whole"));
        // Three blanks: one stands before the backslash and two begin the next line; only the
        // backslash and the line break vanish.
        QCOMPARE(map.value("SYS/continued").toString(), QString("first   second"));
        QCOMPARE(map.value("SYS/list").toStringList(), QStringList({"a", "b", "c"}));
        QCOMPARE(map.value("GUI/UserDef/Function1").toString(), QString("URMS1"));
        // The section [general] stands for no group, even in lower case.
        QCOMPARE(map.value("top").toString(), QString("1"));
        // Four entries from SYS, one from GUI and the top one make six: the line without an equals
        // sign and the one without a key leave nothing behind.
        QCOMPARE(map.size(), 6);
    }

    void instanceIsTheLiveStore()
    {
        {
            Settings store;
            QCOMPARE(Settings::instance(), &store);
        }
        // The pointer is taken back when the store is destroyed, so callers get null rather than a
        // dangling address.
        QCOMPARE(Settings::instance(), nullptr);
    }
};

// A core application is enough, as nothing here draws; the tests run without a display.
QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
