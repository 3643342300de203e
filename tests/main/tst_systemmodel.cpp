/*
 * Calls the system settings model directly and checks what comes out at four places: the two
 * settings stores, the model's signals, the properties of the page controls and the command lines
 * logged at the instrument. Qt Test runs the slots in the order they are declared, and that order
 * matters here: the first two tests need a session without a connection, and the second one then
 * connects and creates the log that the later tests read through sent(). Host, model and
 * connection live for the whole run, while settings, recorded messages and controls are cleared
 * before each test function and data row.
 */
#include "CycleMeasure.h"
#include "GPowerAnalyzer.h"
#include "GcfgDataIecHarmonic.h"
#include "GcfgDataInteg.h"
#include "GcfgDataSystem.h"
#include "GcfgStoreSetting.h"
#include "InstrumentCommandLog.h"
#include "SessionFixture.h"
#include "SystemModelHost.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

const char ConfigView[] = "SystemConfig View";
// Compared whole, so the leading bar is part of what the host has to record.
const QString PermissionMessage =
    QStringLiteral("|This path does not have permission to write data. Please select again");
// The short ";DISP" covers both spellings in use here, ";DISP:UTIL:CRES" and
// ";DISPlay:UTILity:DataFormat". A command with any other start stays invisible to sent(), so a
// test for a new command group needs its prefix added here.
const QList<QByteArray> SystemPrefixes{";DISP", ":SYSTem:", ":STORe:"};

// Controls the run locks switch, page by page.
const QList<QPair<const char *, const char *>> RunLockedControls{
    {"Source View", "pllUnit1"},           {"Source View", "pllUnit8"},
    {"SystemInit View", "initialize"},     {"Zero View", "zeroButton"},
    {ConfigView, "crestractorSelection"},  {ConfigView, "yearLineEdit"},
    {ConfigView, "secondLineEdit"},        {ConfigView, "dataTimeButton"}};

// QDateTime built from a date and a time means local time, so a moment made here reads back with
// the same figures on a machine in any time zone.
qint64 localMs(int year, int month, int day, int hour, int minute, int second)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second)).toMSecsSinceEpoch();
}

} // namespace

// Members are destroyed from the last to the first, so the log goes before the fixture whose
// instrument it was given, and the models go before the host and the environment.
class TestSystemModel : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestEnvironment> m_environment;
    // Borrowed from m_environment and not deleted here.
    Settings *m_settings = nullptr;
    std::unique_ptr<SystemModelHost> m_host;
    std::unique_ptr<GcfgDataInteg> m_integ;
    std::unique_ptr<GcfgDataSystem> m_model;
    SessionFixture m_fixture;
    // Null until the second test has connected, which is why init() asks before clearing it.
    std::unique_ptr<InstrumentCommandLog> m_log;

    // Gives null when no page has the name. The static_cast relies on the views in m_host->pages
    // being ControlsPage objects. text() and enabled() use the result at once, so they need names
    // that exist.
    QWidget *control(const char *view, const char *name) const
    {
        auto *page = static_cast<ControlsPage *>(m_host->pages.findView(QString::fromLatin1(view)));
        return page ? page->page()->control<QWidget>(QString::fromLatin1(name)) : nullptr;
    }
    // Answers with a readable text when the configuration page lacks the control, so a comparison
    // reports the missing name instead of ending in a null pointer.
    QVariant shown(const char *name, const char *property) const
    {
        QWidget *widget = control(ConfigView, name);
        return widget ? widget->property(property) : QVariant(QStringLiteral("(no control)"));
    }
    QString text(const char *view, const char *name) const { return control(view, name)->property("text").toString(); }
    bool enabled(const char *name) const { return control(ConfigView, name)->isEnabled(); }
    // The mark has to reach the instrument before the lines are read, otherwise an empty list
    // could merely mean that a command is still on its way. If it fails, the list holds one text
    // that equals no command, and the comparison in the test shows the reason. Nothing is cleared
    // here: lines gather from init() on, so a second call in one test has to expect the earlier
    // commands too.
    QList<QByteArray> sent()
    {
        if (!m_log->mark())
            return {QByteArray("mark never arrived")};
        return m_log->linesStartingWith(SystemPrefixes);
    }
    // The configuration store kept by the host, separate from m_settings. Save location, file
    // names and folders are looked up here; crest factor, resolution, brightness and data format
    // are looked up in m_settings.
    QSettings *config() const { return m_host->config.get(); }
    // Every control enabled, shown and empty again, before a test sets its own state.
    void resetControls()
    {
        for (const char *view : {"SystemConfig View", "SystemInfo View", "SystemInit View", "Source View",
                                 "Zero View"}) {
            auto *page = static_cast<ControlsPage *>(m_host->pages.findView(QString::fromLatin1(view)));
            // findChildren searches all levels below the page. Enabled, visible and text are what
            // goes back; "index" and "checked" keep their last values, so a test on those has to
            // let the model write them first.
            for (QWidget *widget : page->page()->findChildren<QWidget *>()) {
                widget->setEnabled(true);
                widget->setVisible(true);
                widget->setProperty("text", QString());
            }
        }
    }
    // The order is year, month, day, hour, minute, second, and the tests rely on it, for example
    // by taking at(0) as the year.
    QStringList dateTimeTexts() const
    {
        QStringList texts;
        for (const char *edit :
             {"yearLineEdit", "monthLineEdit", "dayLineEdit", "hourLineEdit", "minuteLineEdit", "secondLineEdit"})
            texts << text(ConfigView, edit);
        return texts;
    }

private slots:
    // The host gets its pages and is made current before the two models are constructed, and
    // cleanupTestCase() withdraws it after the system model is gone. Starting the fixture makes no
    // connection yet; that is left to the second test.
    void initTestCase()
    {
        SessionFixture::registerTypes();
        m_environment.reset(new TestEnvironment);
        m_settings = m_environment->settings();
        TestEnvironment::bindLiveAnalyzer();
        m_host.reset(new SystemModelHost);
        addSystemPages(m_host->pages);
        ConfigModelHost::setCurrent(m_host.get());
        m_integ.reset(new GcfgDataInteg);
        m_model.reset(new GcfgDataSystem);
        QVERIFY(m_fixture.start());
    }

    // Qt Test calls this before each test function and again before each data row, so a row cannot
    // lean on what the row before it stored. pickedFolder is not cleared, so a test that opens the
    // picker sets it itself.
    void init()
    {
        m_settings->clear();
        config()->clear();
        m_host->messages.clear();
        m_host->pickerCalls.clear();
        resetControls();
        if (m_log)
            QVERIFY(m_log->clear());
    }

    // A failed check leaves the test function at once, so run states held outside the settings are
    // ended here, where it also happens after a failure. The IEC run needs nothing, as its state
    // is a key in the configuration that init() clears.
    void cleanup()
    {
        if (GcfgStoreSetting::instance()->state() != GcfgStoreSetting::Reset)
            GcfgStoreSetting::instance()->setState(GcfgStoreSetting::Reset);
        m_integ->setIntegrating(false);
    }

    void cleanupTestCase()
    {
        // Goes first, because it was constructed with the instrument that belongs to the fixture.
        m_log.reset();
        m_fixture.stop();
        m_model.reset();
        ConfigModelHost::setCurrent(nullptr);
    }

    // Runs first: the PC's clock until the first frame of a connection.
    void pcClockShownBeforeAnyConnection()
    {
        // Guards the order of the tests: once a connection has delivered a frame, this test would
        // no longer look at the PC's clock.
        QCOMPARE(GPowerAnalyzer::instance()->clockState(), 0);
        // Taken before the pages are filled, so the year shown can be the same or later but not
        // earlier. If the year changes in between, 2024 here and 2025 on the page still pass.
        const QDate before = QDate::currentDate();
        m_model->initSystemPages();
        const QStringList texts = dateTimeTexts();
        QVERIFY(texts.at(0).toInt() >= before.year());
        // Plain numbers without leading zeros.
        for (const QString &part : texts)
            QVERIFY2(part == QLatin1String("0") || (!part.isEmpty() && !part.startsWith(QLatin1Char('0'))),
                     qPrintable(part));
    }

    // Runs before the instrument is connected.
    void withoutInstrumentStoresAndSignalsButSendsNothing()
    {
        // The four calls below are ones that send a command when connected, as the later tests
        // show. Here they must still store and signal.
        QSignalSpy crest(m_model.get(), &GcfgDataSystem::crestractorChanged);
        QSignalSpy path(m_model.get(), &GcfgDataSystem::storePathChanged);
        m_model->setCreastfactor(true, 1);
        m_model->brightEditChanged(QStringLiteral("70"));
        m_model->setStoreDataFormat(true, 1);
        m_model->storePositionChanged(true, 0);
        QCOMPARE(m_settings->value(SettingsKeys::GuiWaveCrestFactor).toString(), QStringLiteral("6.0"));
        QCOMPARE(m_settings->value(SettingsKeys::SysBrightness).toString(), QStringLiteral("70"));
        QCOMPARE(config()->value(SettingsKeys::SysSaveFilePosition).toInt(), 0);
        QCOMPARE(crest.count(), 1);
        QCOMPARE(path.count(), 1);

        // From here on the session stays connected for the remaining tests. The log takes the
        // instrument as its argument, so it is created after the connection is up.
        QVERIFY(m_fixture.connectAndWaitForFirstFrame());
        m_log.reset(new InstrumentCommandLog(m_fixture.instrument.get()));
        QVERIFY(m_log->mark());
        QCOMPARE(m_log->linesStartingWith(SystemPrefixes), QList<QByteArray>());
    }

    // Index 0 stands for 3, index 1 for 6 and index 2 for 6A. The minus sign is what tells 6A from
    // 6 in the stored text and in the signal, since both have the value 6. An index past the list,
    // such as 5, ends up as 6A.
    void crestFactorIsStoredSignalledAndSent_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<float>("signalled");
        QTest::addColumn<QByteArray>("command");
        QTest::newRow("3") << 0 << "3.0" << 3.0f << QByteArray(";DISP:UTIL:CRES Fact3\n");
        QTest::newRow("6") << 1 << "6.0" << 6.0f << QByteArray(";DISP:UTIL:CRES Fact6\n");
        QTest::newRow("6A") << 2 << "-6.0" << -6.0f << QByteArray(";DISP:UTIL:CRES Fact6A\n");
        QTest::newRow("beyond the list") << 5 << "-6.0" << -6.0f << QByteArray(";DISP:UTIL:CRES Fact6A\n");
    }
    void crestFactorIsStoredSignalledAndSent()
    {
        QFETCH(int, index);
        QFETCH(QString, stored);
        QFETCH(float, signalled);
        QFETCH(QByteArray, command);
        QSignalSpy spy(m_model.get(), &GcfgDataSystem::crestractorChanged);

        m_model->setCreastfactor(true, index);

        // The text has to match with its decimal place: "6.0" passes and "6" does not.
        QCOMPARE(m_settings->value(SettingsKeys::GuiWaveCrestFactor), QVariant(stored));
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.first().first().toFloat(), signalled);
        QCOMPARE(sent(), QList<QByteArray>{command});
    }

    // Index 0 means five digits and the other indices tried here mean six, so 3 gives 6 just as 1
    // does.
    void resolutionIsStoredAndSignalledOnly_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("digits");
        QTest::newRow("five digits") << 0 << 5;
        QTest::newRow("six digits") << 1 << 6;
        QTest::newRow("any other index") << 3 << 6;
    }
    void resolutionIsStoredAndSignalledOnly()
    {
        QFETCH(int, index);
        QFETCH(int, digits);
        QSignalSpy spy(m_model.get(), &GcfgDataSystem::resolutionChanged);

        m_model->setResolution(true, index);

        QCOMPARE(m_settings->value(SettingsKeys::SysPResolution).toInt(), digits);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.first().first().toInt(), digits);
        // The model method sends nothing by itself. On the real page a click on a resolution
        // button does lead to a ;DISP:UTIL:RESO command, which tst_systempages.cpp checks.
        QCOMPARE(sent(), QList<QByteArray>());
    }

    // The index goes out unchanged, so 2 is sent as "DataFormat 2", and it is kept both in the
    // model and in the settings.
    void dataFormatIsKeptStoredAndSent()
    {
        m_model->setStoreDataFormat(true, 2);
        QCOMPARE(m_model->storeDataFormat(), 2);
        QCOMPARE(m_settings->value(SettingsKeys::SysCsvDataFormat).toInt(), 2);
        QCOMPARE(sent(), QList<QByteArray>{";DISPlay:UTILity:DataFormat 2\n"});

        // A stored format comes back with the pages.
        m_settings->setValue(SettingsKeys::SysCsvDataFormat, 1);
        // The model still holds 2 at this point, so reading 1 afterwards proves that filling the
        // pages takes the stored value over the one in memory.
        m_model->initSystemPages();
        QCOMPARE(m_model->storeDataFormat(), 1);
        QCOMPARE(shown("formatSelection", "index").toInt(), 1);
    }

    // The text is pasted into a command line, so what counts is whether it could end that line or
    // start another one. "6\n0" would leave "0" on a line of its own, and "5;*RST" would carry a
    // reset command behind the brightness. "abc" is a poor brightness but still one argument, so
    // it passes.
    void brightnessRefusesOnlyWhatChangesTheCommand_data()
    {
        QTest::addColumn<QString>("entered");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("60") << "60" << true;
        // Stored and sent as given: the instrument judges the value.
        QTest::newRow("empty") << "" << true;
        QTest::newRow("letters") << "abc" << true;
        QTest::newRow("line feed inside") << "6\n0" << false;
        QTest::newRow("carriage return at the end") << "60\r" << false;
        QTest::newRow("a second command") << "5;*RST" << false;
        QTest::newRow("control character") << QString("6") + QChar(0x1b) << false;
    }
    void brightnessRefusesOnlyWhatChangesTheCommand()
    {
        QFETCH(QString, entered);
        QFETCH(bool, accepted);
        // A value to fall back on: after a refusal the setting must still be 55, which differs
        // from the entries in the table.
        m_settings->setValue(SettingsKeys::SysBrightness, QStringLiteral("55"));

        m_model->brightEditChanged(entered);

        const QString kept = accepted ? entered : QStringLiteral("55");
        QCOMPARE(m_settings->value(SettingsKeys::SysBrightness).toString(), kept);
        // For "60" this is ":SYSTem:LCD:BRIGhtness 60" and a line feed. The empty entry still
        // sends the command, with nothing after the blank.
        QCOMPARE(sent(), accepted ? QList<QByteArray>{":SYSTem:LCD:BRIGhtness " + entered.toLatin1() + "\n"}
                                  : QList<QByteArray>());
        // init() emptied the edit, so 55 can stand in it only because the model wrote the kept
        // value back.
        if (!accepted)
            QCOMPARE(text(ConfigView, "brightLineEdit"), QStringLiteral("55"));
    }

    // One call has two targets: the analyzer's data time, in milliseconds since the epoch, and the
    // instrument's clock, as a quoted local time with a two-digit year. 5 March 2024, 07:08:09
    // becomes "24/03/05 07:08:09".
    void dateTimeSetsDataTimeAndInstrumentClock()
    {
        const qint64 ms = localMs(2024, 3, 5, 7, 8, 9);
        m_model->setDataTime(ms);
        QCOMPARE(GPowerAnalyzer::instance()->dataTimeMs(), ms);
        QCOMPARE(sent(), QList<QByteArray>{":SYSTem:DATETime \"24/03/05 07:08:09\"\n"});
    }

    // The numbers in the command run opposite to the index: 0, the PC, is sent as 1, and 1, the
    // instrument, is sent as 0. The folder controls follow the location alone, while the name edit
    // needs both the PC as location and automatic names switched off.
    void saveLocationIsSentShownAndStored_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("autoName");
        QTest::addColumn<QByteArray>("command");
        QTest::addColumn<bool>("folderControls");
        QTest::addColumn<bool>("nameEdit");
        QTest::newRow("PC, automatic names") << 0 << true << QByteArray(":STORe:POSItion 1\n") << true << false;
        QTest::newRow("PC, own names") << 0 << false << QByteArray(":STORe:POSItion 1\n") << true << true;
        QTest::newRow("instrument, automatic") << 1 << true << QByteArray(":STORe:POSItion 0\n") << false << false;
        QTest::newRow("instrument, own names") << 1 << false << QByteArray(":STORe:POSItion 0\n") << false << false;
    }
    void saveLocationIsSentShownAndStored()
    {
        QFETCH(int, index);
        QFETCH(bool, autoName);
        QFETCH(QByteArray, command);
        QFETCH(bool, folderControls);
        QFETCH(bool, nameEdit);
        // Has to be stored before the call, because the model looks it up to decide on the name
        // edit.
        config()->setValue(SettingsKeys::SysAutoNameSwitch, autoName);
        QSignalSpy path(m_model.get(), &GcfgDataSystem::storePathChanged);

        m_model->storePositionChanged(true, index);

        QCOMPARE(sent(), QList<QByteArray>{command});
        for (const char *name : {"fileSwitch", "filePath", "fileBrowse"})
            QCOMPARE(enabled(name), folderControls);
        QCOMPARE(enabled("fileName"), nameEdit);
        // The index is stored, not the number from the command, so the PC row sends 1 and stores
        // 0.
        QCOMPARE(config()->value(SettingsKeys::SysSaveFilePosition).toInt(), index);
        QCOMPARE(path.count(), 1);
    }

    // An entry is trimmed first, so "  Run 7  " becomes "Run 7". If nothing is left, or the name
    // could lead to another folder or holds a control character, the stored name stays. With
    // nothing stored either, the result is "File" for data and "Image" for screenshots.
    void baseNames_data()
    {
        QTest::addColumn<bool>("screenShot");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("entered");
        QTest::addColumn<QString>("kept");
        QTest::newRow("blanks around") << false << "Old" << "  Run 7  " << "Run 7";
        QTest::newRow("blanks only, stored name") << false << "Old" << "   " << "Old";
        QTest::newRow("blanks only, nothing stored") << false << "" << "   " << "File";
        QTest::newRow("screenshot, empty, nothing stored") << true << "" << "" << "Image";
        QTest::newRow("a folder step") << false << "Old" << "../x" << "Old";
        QTest::newRow("a back slash") << true << "Shot" << "a\\b" << "Shot";
        QTest::newRow("parent folder") << false << "Old" << ".." << "Old";
        QTest::newRow("this folder") << true << "Shot" << "." << "Shot";
        QTest::newRow("control character") << false << "Old" << "a\tb" << "Old";
    }
    void baseNames()
    {
        QFETCH(bool, screenShot);
        QFETCH(QString, stored);
        QFETCH(QString, entered);
        QFETCH(QString, kept);
        const QLatin1String key = screenShot ? SettingsKeys::SysScreenShotName : SettingsKeys::SysSaveFileName;
        // An empty column means that the key is missing altogether, not that an empty name is
        // stored.
        if (!stored.isEmpty())
            config()->setValue(key, stored);

        screenShot ? m_model->screenShotNameChanged(entered, 0) : m_model->fileNameChanged(entered, 0);

        // The control called "imageNameSwitch" is the edit for the screenshot name, not a switch.
        QCOMPARE(text(ConfigView, screenShot ? "imageNameSwitch" : "fileName"), kept);
        // The fallback is written as well: three blanks with nothing stored leave "File" in the
        // configuration. Filling the pages differs, as it shows the default without storing it.
        QCOMPARE(config()->value(key).toString(), kept);
    }

    void namingSwitchesLockTheNameEdits()
    {
        // Even with the instrument as save location.
        config()->setValue(SettingsKeys::SysSaveFilePosition, 1);
        // False means own names, so the edit opens. This slot goes by its argument alone, whereas
        // storePositionChanged() would keep the edit locked for the instrument.
        m_model->saveFileCustomNameChanged(false, 0);
        QVERIFY(enabled("fileName"));
        QCOMPARE(config()->value(SettingsKeys::SysAutoNameSwitch).toBool(), false);
        m_model->saveFileCustomNameChanged(true, 0);
        QVERIFY(!enabled("fileName"));
        QCOMPARE(config()->value(SettingsKeys::SysAutoNameSwitch).toBool(), true);

        m_model->screenShotAutoName(true, 0);
        QVERIFY(!enabled("imageNameSwitch"));
        QCOMPARE(config()->value(SettingsKeys::SysScreenShotAutoNameSwitch).toBool(), true);
        m_model->screenShotAutoName(false, 0);
        QVERIFY(enabled("imageNameSwitch"));

        // Typed folders are kept as typed.
        m_model->saveFileDirChanged(QStringLiteral("/no/such folder"), 0);
        // One folder does not exist and the other is relative, yet both are stored. A folder
        // chosen with the browse button is different: it is taken only if a file can be created in
        // it.
        m_model->screenShotDirChanged(QStringLiteral("relative"), 0);
        QCOMPARE(config()->value(SettingsKeys::SysSaveFilePath).toString(), QStringLiteral("/no/such folder"));
        QCOMPARE(config()->value(SettingsKeys::SysScreenShotPath).toString(), QStringLiteral("relative"));
    }

    // Choosing a folder tries out whether a file can be written there. That trial must neither
    // leave a file behind nor touch one that is already present.
    void writableFolderIsStoredAsPickedAndLeftClean()
    {
        QTemporaryDir folder;
        // Files named as an older probe would have named them stay untouched.
        const QDateTime now = QDateTime::currentDateTime();
        QStringList existing;
        // Makes eight files, named for two seconds before now up to five seconds after, so that a
        // trial file named by the current second would meet one of them even if the test is slow.
        for (int second = -2; second <= 5; ++second) {
            const QString name =
                now.addSecs(second).toString(QStringLiteral("yyyy-mm-dd_hh-mm-ss")) + QStringLiteral("R9.csv");
            QFile file(folder.filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("kept");
            existing << name;
        }
        // entryList() below returns the files by name, and across a change of hour the order of
        // creation need not be the order by name.
        existing.sort();
        config()->setValue(SettingsKeys::SysSaveFilePath, QStringLiteral("/start"));
        m_host->pickedFolder = folder.path();
        QSignalSpy path(m_model.get(), &GcfgDataSystem::storePathChanged);

        m_model->browseFilePath(true, 0);

        // The picker is opened at the stored folder; the host records title and start folder
        // joined by a bar.
        QCOMPARE(m_host->pickerCalls, QStringList{"Select Path|/start"});
        QCOMPARE(config()->value(SettingsKeys::SysSaveFilePath).toString(), folder.path());
        QCOMPARE(text(ConfigView, "filePath"), folder.path());
        QCOMPARE(path.count(), 1);
        // Compares the whole list, so a leftover trial file shows up as an extra entry and a
        // deleted one as a gap.
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files, QDir::Name), existing);
        for (const QString &name : existing) {
            QFile file(folder.filePath(name));
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), QByteArray("kept"));
        }
        QCOMPARE(m_host->messages, QStringList());

        // Screenshots: stored and shown, nothing signalled.
        m_model->screenShotBrowerClicked(true, 0);
        // No screenshot folder is stored yet, so the picker starts at the default image folder.
        QCOMPARE(m_host->pickerCalls.last(),
                 QStringLiteral("Select Path|") + GcfgDataSystem::defaultImageFolder());
        QCOMPARE(config()->value(SettingsKeys::SysScreenShotPath).toString(), folder.path());
        QCOMPARE(text(ConfigView, "screenShotEdit"), folder.path());
        // Still the one signal from the data folder above.
        QCOMPARE(path.count(), 1);
    }

    // The chosen path lies below a plain file, so no folder can exist there. This fails for any
    // user, while a folder with its write permission removed would still be writable for an
    // administrator.
    void folderWithoutRoomForAFileChangesNothing()
    {
        QTemporaryDir base;
        QFile plain(base.filePath(QStringLiteral("plain")));
        QVERIFY(plain.open(QIODevice::WriteOnly));
        plain.close();
        config()->setValue(SettingsKeys::SysSaveFilePath, base.path());
        m_host->pickedFolder = plain.fileName() + QStringLiteral("/below");
        QSignalSpy path(m_model.get(), &GcfgDataSystem::storePathChanged);

        m_model->browseFilePath(true, 0);
        m_model->screenShotBrowerClicked(true, 0);

        // One message for each of the two browse buttons.
        QCOMPARE(m_host->messages, (QStringList{PermissionMessage, PermissionMessage}));
        QCOMPARE(config()->value(SettingsKeys::SysSaveFilePath).toString(), base.path());
        QVERIFY(!config()->contains(SettingsKeys::SysScreenShotPath));
        // Still empty from init(), so a refused folder is not even shown.
        QCOMPARE(text(ConfigView, "filePath"), QString());
        QCOMPARE(path.count(), 0);

        // A cancelled picker: nothing at all.
        m_host->pickedFolder.clear();
        m_model->browseFilePath(true, 0);
        QCOMPARE(m_host->messages.size(), 2);
        QCOMPARE(config()->value(SettingsKeys::SysSaveFilePath).toString(), base.path());
    }

    // With an empty configuration the instrument is the save location and names are automatic.
    // Those two keys are written while the pages are filled, so later readers find them.
    void freshConfigurationGetsBothKeys()
    {
        m_model->initSystemPages();

        QCOMPARE(config()->value(SettingsKeys::SysSaveFilePosition).toInt(), 1);
        QCOMPARE(config()->value(SettingsKeys::SysAutoNameSwitch).toInt(), 1);
        QCOMPARE(shown("path", "index").toInt(), 1);
        QCOMPARE(shown("fileSwitch", "checked").toBool(), true);
        // Locked because of the instrument location, although the folder edit is still filled with
        // its default.
        for (const char *name : {"fileSwitch", "filePath", "fileBrowse", "fileName"})
            QVERIFY2(!enabled(name), name);
        QCOMPARE(text(ConfigView, "filePath"), GcfgDataSystem::defaultDataFolder());
        // The default name is shown, not written.
        QCOMPARE(text(ConfigView, "fileName"), QStringLiteral("File"));
        QVERIFY(!config()->contains(SettingsKeys::SysSaveFileName));
        QCOMPARE(text(ConfigView, "brightLineEdit"), QStringLiteral("48"));
        // isHidden() tells whether a control itself was hidden. isVisible() would also be false
        // for a control on a page that is not on screen. resetControls() showed them all before,
        // so the hiding comes from the model.
        for (const char *name : {"divLabel_2", "screenShot", "autoName", "autoNameSwitch", "imageName",
                                 "imageNameSwitch", "screenShotPath", "screenShotEdit", "screenShotBrowse"})
            QVERIFY2(control(ConfigView, name)->isHidden(), name);
        QVERIFY(QDir(GcfgDataSystem::defaultDataFolder()).exists());
        QVERIFY(QDir(GcfgDataSystem::defaultImageFolder()).exists());
    }

    // An invalid QVariant means that the key is left out. Without keys the page shows crest factor
    // 3 at index 0 and six digits at index 1. A crest factor that is no number lands on index 2,
    // and seven digits are shown as six.
    void pagesShowTheStoredChoices_data()
    {
        QTest::addColumn<QVariant>("crestFactor");
        QTest::addColumn<int>("crestIndex");
        QTest::addColumn<QVariant>("resolution");
        QTest::addColumn<int>("resolutionIndex");
        QTest::newRow("missing keys") << QVariant() << 0 << QVariant() << 1;
        QTest::newRow("6 and 5 digits") << QVariant("6.0") << 1 << QVariant(5) << 0;
        QTest::newRow("6A and 6 digits") << QVariant("-6.0") << 2 << QVariant(6) << 1;
        QTest::newRow("no number, other digits") << QVariant("abc") << 2 << QVariant(7) << 1;
    }
    void pagesShowTheStoredChoices()
    {
        QFETCH(QVariant, crestFactor);
        QFETCH(int, crestIndex);
        QFETCH(QVariant, resolution);
        QFETCH(int, resolutionIndex);
        if (crestFactor.isValid())
            m_settings->setValue(SettingsKeys::GuiWaveCrestFactor, crestFactor);
        if (resolution.isValid())
            m_settings->setValue(SettingsKeys::SysPResolution, resolution);
        // Fourteen letters go in and the page shows the first nine, "ABCDEFGHI".
        m_settings->setValue(SettingsKeys::DeviceInfoDiskId, QStringLiteral("ABCDEFGHIJKLMN"));
        m_settings->setValue(SettingsKeys::DeviceInfoMac, QStringLiteral("00:11:22:33:44:55"));
        m_settings->setValue(SettingsKeys::DeviceInfoId, QStringLiteral("ID-7"));
        config()->setValue(SettingsKeys::SysSaveFileName, QStringLiteral("Run"));

        m_model->initSystemPages();

        QCOMPARE(shown("crestractorSelection", "index").toInt(), crestIndex);
        QCOMPARE(shown("reselutionOne", "index").toInt(), resolutionIndex);
        QCOMPARE(text("SystemInfo View", "deviceID"), QStringLiteral("ABCDEFGHI"));
        QCOMPARE(text("SystemInfo View", "macAddress"), QStringLiteral("00:11:22:33:44:55"));
        QCOMPARE(text("SystemInfo View", "hddID"), QStringLiteral("ID-7"));
        QCOMPARE(text(ConfigView, "fileName"), QStringLiteral("Run"));
    }

    void dataClockShowsTheDataTime()
    {
        GPowerAnalyzer *analyzer = GPowerAnalyzer::instance();
        // Puts the clock into the state in which the pages show the time of the data.
        analyzer->slotSetDateTimeShowConnecting();
        analyzer->setDataDateTime(localMs(2024, 3, 5, 7, 8, 9));
        m_model->initSystemPages();
        // The blank before the year and the one after the seconds belong to the expected texts.
        // Here the parts have leading zeros, unlike the PC's clock in the first test.
        QCOMPARE(dateTimeTexts(), (QStringList{" 2024", "03", "05", "07", "08", "09 "}));

        // Any other state leaves the edits as they are.
        resetControls();
        analyzer->setClockToInstrument();
        m_model->initSystemPages();
        QCOMPARE(dateTimeTexts(), (QStringList{QString(), QString(), QString(), QString(), QString(), QString()}));
        // The analyzer is shared by all tests, so its clock state is put back for the ones that
        // follow.
        analyzer->slotSetDateTimeShowConnecting();
    }

    // The column "idle" is the expected state of the controls in RunLockedControls, which any of
    // the four runs disables. A store run also locks the location and everything below it. During
    // the other runs those controls still follow the stored location and naming, as the
    // integration row and the cycle row show.
    void runsLockTheSystemControls_data()
    {
        QTest::addColumn<QString>("run");
        QTest::addColumn<int>("position");
        QTest::addColumn<bool>("autoName");
        QTest::addColumn<bool>("idle");
        QTest::addColumn<bool>("pathEnabled");
        QTest::addColumn<bool>("folderControls");
        QTest::addColumn<bool>("nameEdit");
        QTest::newRow("idle, PC, own names") << "" << 0 << false << true << true << true << true;
        QTest::newRow("idle, PC, automatic") << "" << 0 << true << true << true << true << false;
        QTest::newRow("idle, instrument") << "" << 1 << false << true << true << false << false;
        QTest::newRow("store run, PC") << "store" << 0 << false << false << false << false << false;
        QTest::newRow("integration") << "integ" << 0 << false << false << true << true << true;
        QTest::newRow("IEC measurement") << "iec" << 0 << false << false << true << true << true;
        QTest::newRow("cycle measurement") << "cycle" << 1 << true << false << true << false << false;
    }
    void runsLockTheSystemControls()
    {
        QFETCH(QString, run);
        QFETCH(int, position);
        QFETCH(bool, autoName);
        QFETCH(bool, idle);
        QFETCH(bool, pathEnabled);
        QFETCH(bool, folderControls);
        QFETCH(bool, nameEdit);
        config()->setValue(SettingsKeys::SysSaveFilePosition, position);
        config()->setValue(SettingsKeys::SysAutoNameSwitch, autoName);
        // One of the two save switches is set and the other stays unset, so the checks at the end
        // reveal a box that reads the wrong key.
        m_settings->setValue(SettingsKeys::SysStoreSaveConfigParam, true);
        if (run == QLatin1String("store"))
            GcfgStoreSetting::instance()->setState(GcfgStoreSetting::Started);
        else if (run == QLatin1String("integ"))
            m_integ->setIntegrating(true);
        else if (run == QLatin1String("iec"))
            config()->setValue(SettingsKeys::IecMeasureState, int(GcfgDataIecHarmonic::IEC_MEASURE_START));
        else if (run == QLatin1String("cycle"))
            CycleMeasure::instance()->updateStatus(1);

        m_model->slotUpdateWidgetsStatus();
        // Taken back before the checks, because a failing check would leave the function here and
        // cleanup() does not reset the cycle measurement.
        CycleMeasure::instance()->updateStatus(0);

        for (const auto &lock : RunLockedControls)
            QVERIFY2(control(lock.first, lock.second)->isEnabled() == idle, lock.second);
        QCOMPARE(enabled("path"), pathEnabled);
        for (const char *name : {"fileSwitch", "filePath", "fileBrowse"})
            QCOMPARE(enabled(name), folderControls);
        QCOMPARE(enabled("fileName"), nameEdit);
        QCOMPARE(shown("checkBox_SaveConfig", "checked").toBool(), true);
        QCOMPARE(shown("checkBox_SaveConfig2", "checked").toBool(), false);
    }

    // With the PC and own names, filling the pages alone would leave location and name edit
    // enabled. Finding them locked shows that the lock is applied after the filling and is not
    // undone by it.
    void guiInitFillsThenLocks()
    {
        config()->setValue(SettingsKeys::SysSaveFilePosition, 0);
        config()->setValue(SettingsKeys::SysAutoNameSwitch, false);
        GcfgStoreSetting::instance()->setState(GcfgStoreSetting::Started);

        m_model->guiInit();

        // The pages are filled as for a PC location, then locked by the store run.
        QCOMPARE(shown("path", "index").toInt(), 0);
        QVERIFY(!enabled("path"));
        QVERIFY(!enabled("fileName"));
        QVERIFY(!control("SystemInit View", "initialize")->isEnabled());
    }
};

// Starts a QApplication, which the widgets need. The .moc include below is required because the
// Q_OBJECT class is declared in a source file.
QTEST_MAIN(TestSystemModel)
#include "tst_systemmodel.moc"
