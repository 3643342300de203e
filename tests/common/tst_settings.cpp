#include "Settings.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>

#include <atomic>
#include <QtTest>

class TestSettings : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    void writeFile(const QByteArray &ini)
    {
        QFile file(QSettings().fileName());
        QVERIFY(QDir().mkpath(QFileInfo(file).absolutePath()));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(ini);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_dir.path());
        Settings::prepareInstance(3);
    }

    void namesThePerInstanceIniFile()
    {
        QCOMPARE(QSettings::defaultFormat(), QSettings::IniFormat);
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
    void lookUpIgnoresCase()
    {
        QFETCH(QString, written);
        QFETCH(QString, read);
        QByteArray group = written.section('/', 0, 0).toLatin1();
        QByteArray rest = written.section('/', 1).toLatin1();
        writeFile("[" + group + "]\n" + rest + "=42\n");
        Settings store;
        QCOMPARE(store.value(read).toInt(), 42);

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
        QCOMPARE(QSettings().allKeys(), QStringList{"SYS/UPDATERATE"});
    }

    void clearEmptiesFileAndMap()
    {
        writeFile("[SYS]\nUPDATERATE=500\n[GUI]\nCurWindow=1\n");
        Settings store;
        store.clear();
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
        file.close();
        store.load();
        QCOMPARE(store.value("SYS/UPDATERATE").toInt(), 200);
        QCOMPARE(store.value("system/ftp_usrname").toString(), QString("admin"));
        QVERIFY(!store.value("sys/old").isValid());
        QVERIFY(!store.value("runtime/key").isValid());
    }

    void keysDifferingOnlyInCaseBecomeOneEntry()
    {
        writeFile("[SYS]\nRate=1\nRATE=2\n");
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
        store.setValue("SYS/UPDATERATE", 500);
        std::atomic<bool> stop{false};
        std::atomic<int> wrongReads{0};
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
        delete reader;
        QCOMPARE(wrongReads.load(), 0);
        QCOMPARE(store.value("gui/key19999").toInt(), 19999);
    }

    void instanceIsTheLiveStore()
    {
        {
            Settings store;
            QCOMPARE(Settings::instance(), &store);
        }
        QCOMPARE(Settings::instance(), nullptr);
    }
};

QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
