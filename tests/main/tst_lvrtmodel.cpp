// The LVRT model: item, time per division and display maps kept in the main
// window's configuration, LVRT mode entry against the simulated instrument
// over the network and over USB (VISA loopback), and the export, save and
// load control on files in a temporary folder.
#include "ConnectManager.h"
#include "CurrentLink.h"
#include "FixturePages.h"
#include "GcfgDataLVRT.h"
#include "GcfgDataMeasure.h"
#include "GcfgDataSystem.h"
#include "GcfgDataWave.h"
#include "LvrtFileExport.h"
#include "InstrumentCommandLog.h"
#include "LvrtStoredDisplayLists.h"
#include "MessageBoxAnswers.h"
#include "SessionFixture.h"
#include "SettingsKeys.h"
#include "TestSupport.h"
#include "VisaFixture.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

const QString SettingPage = QString::fromLatin1(GcfgDataLVRT::SettingViewName);
const QString ExportPage = QStringLiteral("Lvrt Export View");
const char UsbResource[] = "USB0::0x0B21::0x0039::9R0A00001::INSTR";

// Display lists 0 to 4 as their stored texts.
using DisplayLists = QStringList;

// The defaults describe a capture of the first element with no wiring. The marker is set by the
// type itself, so a record made here is acceptable unless a figure passed in is bad.
LVRT_CONFIG_DATA record(int points, int packets, int msecPerDiv, quint32 elementMask = 1, int wiringType = 0)
{
    LVRT_CONFIG_DATA data;
    data.wavePointCnt = points;
    data.packetCnt = packets;
    data.msecPerDiv = msecPerDiv;
    data.elementMask = elementMask;
    data.wiringType = wiringType;
    return data;
}

} // namespace

// The main window's part: its configuration, the file and folder dialogs
// answered from queues, and the Ok/Cancel question asked in the program's
// message box, where the tests' answerer replies.
class LvrtHost : public PagesHost
{
public:
    QSettings *configuration() const override { return config.get(); }
    // Stands for the user at the file dialog: each call takes the next queued path, and an empty
    // queue acts as a cancelled dialog. A test that queues one path can thus tell that a second
    // dialog was opened and then given up.
    QString chooseFilePath(const QString &, const QString &start, int acceptMode, const QString &) override
    {
        starts << start;
        modes << acceptMode;
        return paths.isEmpty() ? QString() : paths.takeFirst();
    }
    QString chooseDirectory(const QString &, const QString &) override
    {
        return folders.isEmpty() ? QString() : folders.takeFirst();
    }
    // Goes through the real message box, which blocks until answered. A MessageBoxAnswers object
    // must already exist when the model asks, or the test hangs here.
    bool confirm(const QString &title, const QString &text) override
    {
        return MessageBoxInfo::instance()->showMessage(title, text, MessageBoxInfo::Question) == QDialog::Accepted;
    }

    std::unique_ptr<QSettings> config;
    QStringList paths;
    QStringList folders;
    QStringList starts;
    // One entry for each file dialog opened, so its length counts the dialogs and its values tell
    // opening from saving.
    QList<int> modes;
};

// One model serves all tests, with init() emptying both stores and reloading it before each test
// and each data row. Tests set stored values, call the model's slots and setters, and then read
// back the stores, the page controls, the host's messages and the signals.
class TestLvrtModel : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestEnvironment> m_environment;
    // Borrowed from the environment, which has to outlive every use. It holds the instrument's
    // settings, whereas the LVRT's own choices live in the host's configuration.
    Settings *m_settings = nullptr;
    // Declared before the host, so the folder is removed only after the configuration file in it
    // has been closed.
    QTemporaryDir m_configDir;
    LvrtHost m_host;
    ControlsPage *m_settingPage = nullptr;
    ControlsPage *m_exportPage = nullptr;
    std::unique_ptr<GcfgDataSystem> m_system;
    std::unique_ptr<GcfgDataMeasure> m_measure;
    std::unique_ptr<GcfgDataWave> m_wave;
    std::unique_ptr<GcfgDataLVRT> m_lvrt;

    QSettings *config() const { return m_host.config.get(); }
    // Gives an invalid value for a key that was never written, which lets a test tell "not stored"
    // from a stored 0.
    QVariant configValue(QLatin1String key) const { return config()->value(QString(key)); }
    QStringList lists(int item) const { return LvrtStoredDisplayLists::read(*config(), item); }
    // Writes past the model, which emits nothing for it. Tests use it to set the state before a
    // move.
    void setLists(int item, const QStringList &texts) { LvrtStoredDisplayLists::write(*config(), item, texts); }
    // Every property comes back as text, whatever its type, so an index of 0 compares as "0".
    QString shown(ControlsPage *page, const char *name, const char *property) const
    {
        return page->page()->control(QString::fromLatin1(name))->property(property).toString();
    }
    // Export settings with automatic names off into the folder.
    void exportInto(const QString &folder, const QString &stem)
    {
        config()->setValue(QString(SettingsKeys::GuiLvrtFilePath), folder);
        config()->setValue(QString(SettingsKeys::GuiLvrtAutoFileSwitch), false);
        config()->setValue(QString(SettingsKeys::GuiLvrtFileName), stem);
    }
    // Makes an empty file. One that already exists would be emptied, so call it only for names new
    // to the folder.
    static void touch(const QString &path)
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    // Hidden entries are included so that a temporary file left behind by a write check would show
    // up too.
    static QStringList listing(const QString &folder)
    {
        return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    }
    // Settings that each need the LVRT display's change: rate, wave time, trigger.
    void needAllThreeChanges()
    {
        // Away from the 50 ms that LVRT mode sets, and with the automatic rate off, so entering
        // the mode has a rate to change.
        m_settings->setValue(QString(SettingsKeys::SysUpdateRate), 500);
        m_settings->setValue(QString(SettingsKeys::SysUpdateRateAuto), false);
        // 1 ms per division, kept by the wave model through the rate change.
        m_wave->setPeriodLength(1000);
        m_wave->setTriggerMode(GcfgDataWave::TriggerAuto);
    }

private slots:
    void initTestCase()
    {
        SessionFixture::registerTypes();
        m_environment.reset(new TestEnvironment);
        m_settings = m_environment->settings();
        TestEnvironment::bindLiveAnalyzer();
        QVERIFY(m_configDir.isValid());
        m_host.config.reset(new QSettings(m_configDir.filePath(QStringLiteral("R9PcConfig_1.ini")), QSettings::IniFormat));
        m_settingPage = m_host.pages.add(SettingPage, {{}, {}, {"storeUnitElement", "timePerDiv"}, {}});
        m_exportPage = m_host.pages.add(ExportPage, {{"fileSwitch"}, {"fileName", "filePath"}, {}, {}});
        // The models look for their host through this global, so it is set before the first of
        // them is built.
        ConfigModelHost::setCurrent(&m_host);
        m_system.reset(new GcfgDataSystem);
        m_measure.reset(new GcfgDataMeasure);
        m_wave.reset(new GcfgDataWave);
        m_lvrt.reset(new GcfgDataLVRT);
        // The setting side is given the whole set of pages and the export side a single page,
        // matching the types of the two members.
        m_lvrt->settingView = &m_host.pages;
        m_lvrt->exportView = m_exportPage;
        // Only seven names, so a function index of 7 or more has none. displayFunctionsAndNames()
        // relies on that with index 40.
        m_lvrt->funcNames = QStringList{"f0", "f1", "f2", "f3", "f4", "f5", "f6"};
    }

    void init()
    {
        m_settings->clear();
        config()->clear();
        m_host.messages.clear();
        m_host.paths.clear();
        m_host.folders.clear();
        m_host.modes.clear();
        // Dropping to no data comes before the reload. After a test that loaded a file, the model
        // would otherwise still treat its settings as those of loaded data.
        m_lvrt->setStatus(GcfgDataLVRT::NoData);
        m_lvrt->wavePointCnt = 0;
        // Reads the configuration just emptied, so every test starts at item 0 with 6000 ms per
        // division and empty display lists.
        m_lvrt->initOnConnect();
    }

    void cleanupTestCase()
    {
        // The model goes while its host is still the current one. Only then is the global cleared,
        // before the host itself is destroyed with this object.
        m_lvrt.reset();
        ConfigModelHost::setCurrent(nullptr);
    }

    void defaultsWithoutStoredKeys()
    {
        // The model already holds 6000 ms from init(), yet loading announces the value again, so a
        // page that listens is filled even when nothing changed.
        QSignalSpy msec(m_lvrt.get(), &GcfgDataLVRT::sigMsecDivChanged);
        m_lvrt->initOnConnect();
        QCOMPARE(msec.value(0).value(0).toInt(), 6000);
        QCOMPARE(m_lvrt->getCurrentElement(), 0);
        QCOMPARE(m_lvrt->getTimePerDiv(), 6000);
        // The bound is inclusive: the count itself is also passed as an index and has to give an
        // empty list like the others.
        for (int window = 0; window <= GcfgDataLVRT::DisplayListCount; ++window)
            QVERIFY(m_lvrt->getDisplayFuncIndexes(window).isEmpty());
        QVERIFY(!m_lvrt->lvrtModeOn);

        m_lvrt->guiInit();
        QCOMPARE(shown(m_settingPage, "storeUnitElement", "index"), QStringLiteral("0"));
        QCOMPARE(shown(m_settingPage, "timePerDiv", "currItem"), QStringLiteral("6s"));
        // Automatic naming is on unless stored otherwise, and while it is on the name field is
        // locked, though it still shows the default stem.
        QVERIFY(m_exportPage->page()->control<QCheckBox>("fileSwitch")->isChecked());
        QVERIFY(!m_exportPage->page()->control("fileName")->isEnabled());
        QCOMPARE(shown(m_exportPage, "fileName", "text"), QStringLiteral("File"));
        QCOMPARE(shown(m_exportPage, "filePath", "text"), GcfgDataSystem::defaultDataFolder());
        QVERIFY(GcfgDataSystem::defaultDataFolder().endsWith(QLatin1String("/Orbit55/FileSave")));
    }

    void storedItemOutsideTheItemsReadsAsElement1_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("item");
        QTest::newRow("group ΣC") << 10 << 10;
        // Items run up to 10, the third group. A value past either end is not clamped to the
        // nearest item but read as item 0.
        QTest::newRow("11") << 11 << 0;
        QTest::newRow("-1") << -1 << 0;
    }
    void storedItemOutsideTheItemsReadsAsElement1()
    {
        QFETCH(int, stored);
        QFETCH(int, item);
        config()->setValue(QString(SettingsKeys::GuiLvrtElement), stored);
        m_lvrt->initOnConnect();
        QCOMPARE(m_lvrt->getCurrentElement(), item);
    }

    void timePerDivision_data()
    {
        QTest::addColumn<bool>("hold");
        // "text:" goes through the page's choice, "ms:" straight to the setter.
        QTest::addColumn<QString>("action");
        // After the action: the value in use, the one signalled, the one stored, which is ten
        // times the milliseconds, and the one a reload gives. For 30s these are 30000, 30000,
        // 300000 and 30000.
        QTest::addColumn<int>("msec");
        QTest::addColumn<int>("signalled");
        QTest::addColumn<int>("storedPeriod");
        QTest::addColumn<int>("reloaded");
        QTest::newRow("30s") << false << "text:30s" << 30000 << 30000 << 300000 << 30000;
        QTest::newRow("500ms") << false << "text:500ms" << 500 << 500 << 5000 << 500;
        // A text that is not among the page's choices leaves 6000 in use, but that value is still
        // signalled and stored, which puts the page back to it.
        QTest::newRow("2s is no choice: present value") << false << "text:2s" << 6000 << 6000 << 60000 << 6000;
        QTest::newRow("150 below the range") << false << "ms:150" << 200 << 200 << 2000 << 200;
        // Both ends of the range fall back to 200: 30001 becomes 200 too, not the nearest allowed
        // value of 30000.
        QTest::newRow("30001 above the range") << false << "ms:30001" << 200 << 200 << 2000 << 200;
        // Under hold the value in use stays 6000 while 200 is signalled and stored as 2000, so the
        // new time takes effect at the next load.
        QTest::newRow("held: value kept, new one stored") << true << "ms:150" << 6000 << 200 << 2000 << 200;
    }
    void timePerDivision()
    {
        QFETCH(bool, hold);
        QFETCH(QString, action);
        QFETCH(int, msec);
        QFETCH(int, signalled);
        QFETCH(int, storedPeriod);
        QFETCH(int, reloaded);
        m_settings->setValue(QString(SettingsKeys::SysHoldState), hold);
        QSignalSpy spy(m_lvrt.get(), &GcfgDataLVRT::sigMsecDivChanged);
        // Everything after the first colon. The part before it only decides which of the two
        // entrances is used.
        const QString argument = action.section(QLatin1Char(':'), 1);
        if (action.startsWith(QLatin1String("text:")))
            m_lvrt->slotTimeDivChanged(argument);
        else
            m_lvrt->setTimePerDiv(argument.toInt());
        QCOMPARE(m_lvrt->getMsecDiv(), msec);
        QCOMPARE(spy.size(), 1);
        QCOMPARE(spy.at(0).at(0).toInt(), signalled);
        QCOMPARE(configValue(SettingsKeys::GuiLvrtPeriod).toInt(), storedPeriod);
        m_lvrt->initOnConnect();
        QCOMPARE(m_lvrt->getTimePerDiv(), reloaded);
    }

    void storedPeriodOutsideTheRangeReloadsAs200_data()
    {
        QTest::addColumn<int>("period");
        QTest::addColumn<int>("msec");
        // The stored period is divided by ten in whole numbers and then checked against 200 to
        // 30000. 1990 gives 199, too low, so 200 is used; 300009 gives exactly 30000 and passes;
        // 300100 gives 30010 and falls back to 200.
        QTest::newRow("1990") << 1990 << 200;
        QTest::newRow("2000") << 2000 << 200;
        QTest::newRow("300000") << 300000 << 30000;
        QTest::newRow("300009") << 300009 << 30000;
        QTest::newRow("300100") << 300100 << 200;
    }
    void storedPeriodOutsideTheRangeReloadsAs200()
    {
        QFETCH(int, period);
        QFETCH(int, msec);
        config()->setValue(QString(SettingsKeys::GuiLvrtPeriod), period);
        m_lvrt->initOnConnect();
        QCOMPARE(m_lvrt->getTimePerDiv(), msec);
    }

    void newTimeIsNotStoredForLoadedData()
    {
        // Taking this record makes the shown data a loaded file's. From then on a new time applies
        // to the view alone, and the user's stored time for live captures stays untouched, here
        // absent.
        m_lvrt->slotSetConfig(record(10, 3, 1000));
        m_lvrt->setTimePerDiv(500);
        QVERIFY(!configValue(SettingsKeys::GuiLvrtPeriod).isValid());
        QCOMPARE(m_lvrt->getTimePerDiv(), 500);
    }

    // A window holds at most four functions. Each row gives the stored lists, one move, the lists
    // expected afterwards and whether the move is refused.
    void displayMapMoves_data()
    {
        QTest::addColumn<int>("item");
        QTest::addColumn<DisplayLists>("before");
        QTest::addColumn<int>("function");
        QTest::addColumn<int>("target");
        QTest::addColumn<DisplayLists>("after");
        QTest::addColumn<bool>("refused");
        // Window 2 already holds four, so function 5 is not moved at all: the lists stay the same,
        // a warning is shown and the page is told to redraw the old arrangement.
        QTest::newRow("5 into a full window 2: back to window 1")
            << 0 << DisplayLists{"", "5", "1|2|3|4", "", ""} << 5 << 2 << DisplayLists{"", "5", "1|2|3|4", "", ""}
            << true;
        QTest::newRow("7 into an empty window 3") << 1 << DisplayLists{"", "", "", "", ""} << 7 << 3
                                                   << DisplayLists{"", "", "", "7", ""} << false;
        // A moved function is added behind those already in the window, so "1" becomes "1|7".
        QTest::newRow("7 into window 3 holding 1") << 1 << DisplayLists{"", "", "", "1", ""} << 7 << 3
                                                    << DisplayLists{"", "", "", "1|7", ""} << false;
        // Leaving window 1 takes the function out of that list, so it never stands in two windows
        // at once.
        QTest::newRow("moved out of its window, group ΣB") << 9 << DisplayLists{"", "2|7", "", "", ""} << 7 << 4
                                                            << DisplayLists{"", "2", "", "", "7"} << false;
        // List 0 is the one full list that does not refuse. Function 9 still leaves window 1 but
        // finds no room, so it ends in no list, without a warning.
        QTest::newRow("full list 0: the function stands in no list")
            << 2 << DisplayLists{"1|2|3|4", "9", "", "", ""} << 9 << 0 << DisplayLists{"1|2|3|4", "", "", "", ""}
            << false;
    }
    void displayMapMoves()
    {
        QFETCH(int, item);
        QFETCH(DisplayLists, before);
        QFETCH(int, function);
        QFETCH(int, target);
        QFETCH(DisplayLists, after);
        QFETCH(bool, refused);
        m_lvrt->setCurrentElement(item);
        setLists(item, before);
        QSignalSpy update(m_lvrt.get(), &GcfgDataLVRT::sigUpdateDisplayMap);
        QSignalSpy funcMap(m_lvrt.get(), &GcfgDataLVRT::sigFuncMapChanged);
        m_lvrt->slotDisplayMapChanged(function, target);
        QCOMPARE(lists(item), after);
        // Each move gives exactly one of the two signals: the page is corrected after a refusal,
        // or the changed map is announced after a success.
        QCOMPARE(update.size(), refused ? 1 : 0);
        QCOMPARE(funcMap.size(), refused ? 0 : 1);
        // The host logs a message as its title, a bar and its text. Messages without a title
        // therefore begin with the bar.
        QCOMPARE(m_host.messages,
                 refused ? QStringList{"Warning|The window can display up to 4 items!"} : QStringList());
    }

    void displayFunctionsAndNames()
    {
        m_lvrt->setCurrentElement(2);
        setLists(2, {"", "0|1|3", "", "6", ""});
        QCOMPARE(m_lvrt->getDisplayFuncIndexes(1), (QList<int>{0, 1, 3}));
        // Function 1 is stored for the window but has no name for a single element, so f1 is
        // missing here. The same indexes under a group, item 8 below, do give f1.
        QCOMPARE(m_lvrt->getDisplayFuncNames(1), (QStringList{"f0", "f3"}));
        QCOMPARE(m_lvrt->getDisplayWindowOfFunc(6), 3);
        // Window 0 is the answer for a function that stands in none of the lists.
        QCOMPARE(m_lvrt->getDisplayWindowOfFunc(2), 0);
        QVERIFY(m_lvrt->getDisplayFuncNames(5).isEmpty());
        // Names past the page's list are left out.
        m_lvrt->setCurrentElement(8);
        setLists(8, {"", "0|1|3|40", "", "", ""});
        QCOMPARE(m_lvrt->getDisplayFuncNames(1), (QStringList{"f0", "f1", "f3"}));
        // Wiring groups count from 0 and their items from 8, so group 0 empties the lists of item
        // 8.
        m_lvrt->clearWiringDisplayMaps(0);
        QCOMPARE(lists(8), (DisplayLists{"", "", "", "", ""}));
    }

    void currentElementOfLoadedData_data()
    {
        QTest::addColumn<quint32>("mask");
        QTest::addColumn<int>("item");
        // A mask with more than one bit is a group and always becomes item 8. A single bit gives
        // its own position, 0x10 being bit 4 and so item 4, and an empty mask gives item 0.
        QTest::newRow("elements 2 and 5") << 0x24u << 8;
        QTest::newRow("element 4") << 0x10u << 4;
        QTest::newRow("none") << 0u << 0;
    }
    void currentElementOfLoadedData()
    {
        QFETCH(quint32, mask);
        QFETCH(int, item);
        m_lvrt->setCurrentElement(3);
        m_lvrt->slotSetConfig(record(10, 3, 1000, mask, 4));
        QCOMPARE(m_lvrt->getCurrentElement(), item);
        // Group 1 is asked for although the item may be another one: with loaded data the answers
        // come from the file's record, not from the instrument's settings.
        QCOMPARE(m_lvrt->getWiringElementMask(1), int(mask));
        QCOMPARE(m_lvrt->getWiringType(1), 4);
    }

    void wiringTypeOfTheShownGroup_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("accepted");
        // Only types 3 and 4 count as three-phase here. The two below are refused with a warning.
        QTest::newRow("1P3W") << 1 << false;
        QTest::newRow("3P3W") << 2 << false;
        QTest::newRow("3P3W(3V3A)") << 3 << true;
        QTest::newRow("3P4W") << 4 << true;
    }
    void wiringTypeOfTheShownGroup()
    {
        QFETCH(int, type);
        QFETCH(bool, accepted);
        // Group ΣB starts at element 3.
        m_settings->setValue(QString(SettingsKeys::ElementWiringIdFormat).arg(3), 2);
        m_settings->setValue(QString(SettingsKeys::ElementWiringTypeFormat).arg(3), type);
        // Item 9 is the second group, matching the wiring id 2 stored for its first element above.
        m_lvrt->setCurrentElement(9);
        QCOMPARE(m_lvrt->checkWiringType(), accepted);
        QCOMPARE(m_lvrt->isThreePhaseWiring(), accepted);
        // A three-phase group offers twelve items, bits 0 to 11, and anything else the first
        // seven, bits 0 to 6.
        QCOMPARE(m_lvrt->allItemsMask(-1), accepted ? 0xFFF : 0x7F);
        QCOMPARE(m_host.messages,
                 accepted ? QStringList() : QStringList{"Warning|Wiring type must be 3P3W（3V3A） or 3P4W!"});
        // Nothing is stored for the group yet, so its present type counts as changed. Storing it
        // makes the two equal, and the question is answered with false from then on.
        QCOMPARE(m_lvrt->wiringTypeChanged(1), true);
        m_lvrt->storeWiringType(1);
        QCOMPARE(configValue(QLatin1String("GUI/LVRT/WIRE1/WIRE_TYPE")).toInt(), type);
        QCOMPARE(m_lvrt->wiringTypeChanged(1), false);
        // A group number that does not exist is answered with false, not treated as a change.
        QCOMPARE(m_lvrt->wiringTypeChanged(7), false);
        // A system reset puts the stored type back to 0, which differs from each of the types in
        // the rows, so the next comparison reports a change again.
        m_lvrt->slotSysInit();
        QCOMPARE(configValue(QLatin1String("GUI/LVRT/WIRE1/WIRE_TYPE")).toInt(), 0);
    }

    void configurationRecordOfALoadedFile()
    {
        QSignalSpy finished(m_lvrt.get(), &GcfgDataLVRT::sigLvrtCalcFinished);
        // Here an accepted record does everything at once: status, counts, time per division, the
        // page's choice and the display lists are set, and a single finished signal follows.
        m_lvrt->slotSetConfig(record(120, 7, 30000, 0x2));
        QCOMPARE(m_lvrt->status, int(GcfgDataLVRT::LoadedFromFile));
        QCOMPARE(m_lvrt->packetCnt, qint64(7));
        QCOMPARE(m_lvrt->wavePointCnt, 120);
        QCOMPARE(m_lvrt->getTimePerDiv(), 30000);
        QCOMPARE(shown(m_settingPage, "timePerDiv", "currItem"), QStringLiteral("30s"));
        // Loaded data has display lists of its own, apart from those of live items, and they start
        // with function 0 in window 1 and nothing elsewhere.
        QCOMPARE(m_lvrt->getDisplayFuncIndexes(1), QList<int>{0});
        for (int window : {2, 3, 4})
            QVERIFY(m_lvrt->getDisplayFuncIndexes(window).isEmpty());
        QCOMPARE(finished.size(), 1);
        QVERIFY(m_host.messages.isEmpty());
    }

    // Every row spoils one field of an otherwise good record, so each check of the record is
    // tested by itself.
    void badConfigurationRecordChangesNothing_data()
    {
        QTest::addColumn<LVRT_CONFIG_DATA>("data");
        QTest::newRow("negative wave points") << record(-1, 7, 1000);
        QTest::newRow("negative packet count") << record(120, -7, 1000);
        QTest::newRow("time per division 0") << record(120, 7, 0);
        QTest::newRow("negative time per division") << record(120, 7, -500);
        LVRT_CONFIG_DATA marker = record(120, 7, 1000);
        marker.magic = 0;
        QTest::newRow("no marker") << marker;
    }
    void badConfigurationRecordChangesNothing()
    {
        QFETCH(LVRT_CONFIG_DATA, data);
        QSignalSpy started(m_lvrt.get(), &GcfgDataLVRT::sigLoadStarted);
        // The record has to be checked completely before any of it is taken. Otherwise a bad last
        // field would leave counts or display lists of a refused file behind.
        m_lvrt->slotSetConfig(data);
        QCOMPARE(m_host.messages, QStringList{"|File error!"});
        QCOMPARE(m_lvrt->status, int(GcfgDataLVRT::NoData));
        QCOMPARE(m_lvrt->packetCnt, qint64(0));
        QCOMPARE(m_lvrt->wavePointCnt, 0);
        QCOMPARE(m_lvrt->getTimePerDiv(), 6000);
        QCOMPARE(started.size(), 0);
        QVERIFY(!config()->contains(QStringLiteral("GUI/LVRT/LOAD/DISP_WIN1")));
    }

    void exportFileNames_data()
    {
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QString>("stem");
        QTest::addColumn<QString>("name");
        // The plain stem is used only while no file with that stem exists. After that the name
        // gets a number one above the highest in use.
        QTest::newRow("nothing") << QStringList() << "File" << "File.csv";
        QTest::newRow("File.csv") << QStringList{"File.csv"} << "File" << "File1.csv";
        QTest::newRow("File1 to File5") << QStringList{"File1.csv", "File2.csv", "File3.csv", "File4.csv", "File5.csv"}
                                        << "File" << "File6.csv";
        // File07 does not count as number 7, so File2 is the highest and the next is 3, although
        // File1 is free.
        QTest::newRow("numbers with a leading 0 are skipped") << QStringList{"File07.csv", "File2.csv"} << "File"
                                                               << "File3.csv";
        // Numbers are looked for only behind the same stem, so File9 has no bearing on Run.
        QTest::newRow("stem Run with Run.csv") << QStringList{"Run.csv", "File9.csv"} << "Run" << "Run1.csv";
        // A stem that would step out of the folder is not used at all, and the default stem takes
        // its place.
        QTest::newRow("stored stem leading out of the folder") << QStringList() << "../x" << "File.csv";
    }
    void exportFileNames()
    {
        QFETCH(QStringList, present);
        QFETCH(QString, stem);
        QFETCH(QString, name);
        QTemporaryDir dir;
        for (const QString &file : present)
            touch(dir.filePath(file));
        exportInto(dir.path(), stem);
        QCOMPARE(m_lvrt->buildExportFileName(), dir.path() + QLatin1Char('/') + name);
    }

    void exportFolderIsMadeAndAutomaticNameFromTheDataTime()
    {
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("new"));
        // Only the folder is stored. Automatic naming is on by default, so the name comes from the
        // data's time, and asking for the name is also what creates the missing folder.
        config()->setValue(QString(SettingsKeys::GuiLvrtFilePath), folder);
        // Built as local time and converted to milliseconds, so the expected name holds in
        // whatever time zone the test runs.
        GPowerAnalyzer::instance()->setDataTime(QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7)).toMSecsSinceEpoch());
        QCOMPARE(m_lvrt->buildExportFileName(), folder + QStringLiteral("/2026-03-04-05-06-07.csv"));
        QVERIFY(QDir(folder).exists());
    }

    void exportNeedsItemsAndData()
    {
        QTemporaryDir dir;
        exportInto(dir.path(), QStringLiteral("File"));
        // Packets and wave points are present in this first case, so the message can only be due
        // to the empty item mask.
        m_lvrt->setExportItemMask(0);
        m_lvrt->packetCnt = 5;
        m_lvrt->wavePointCnt = 100;
        m_lvrt->exportData();
        QCOMPARE(m_host.messages, QStringList{"|Please select at least one measurement item!"});
        m_host.messages.clear();
        m_lvrt->setExportItemMask(0x3);
        m_lvrt->packetCnt = 0;
        m_lvrt->exportData();
        QCOMPARE(m_host.messages, QStringList{"|No data export!"});
        // Both refusals come before any file is opened, so the folder is still empty.
        QCOMPARE(listing(dir.path()), QStringList());
        // With data the worker writes the file.
        m_host.messages.clear();
        m_lvrt->packetCnt = 5;
        // The file is written by the worker, so the spy has to be listening before the export
        // starts or a quick finish could be missed.
        QSignalSpy finished(m_lvrt->getFileExport(), &LvrtFileExport::sigExportFinished);
        m_lvrt->exportData();
        QVERIFY(finished.wait(60000));
        QVERIFY(m_host.messages.isEmpty());
        QCOMPARE(listing(dir.path()), QStringList{"File.csv"});
    }

    void exportStemFollowsTheSaveNameRule_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("refused");
        QTest::newRow("trimmed") << "  Run " << "Run" << false;
        // An empty entry is no error: the stored name stays and no message appears, unlike the
        // refused entries below.
        QTest::newRow("empty keeps the stored name") << "" << "Before" << false;
        QTest::newRow("folder separator") << "../up" << "Before" << true;
        QTest::newRow("colon") << "a:b" << "Before" << true;
        QTest::newRow("dots") << ".." << "Before" << true;
        // Thirty characters is the longest stem allowed, so this row and the next stand on either
        // side of the limit.
        QTest::newRow("31 characters") << QString(31, QLatin1Char('x')) << "Before" << true;
        QTest::newRow("30 characters") << QString(30, QLatin1Char('x')) << QString(30, QLatin1Char('x')) << false;
    }
    void exportStemFollowsTheSaveNameRule()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QFETCH(bool, refused);
        config()->setValue(QString(SettingsKeys::GuiLvrtFileName), QStringLiteral("Before"));
        m_lvrt->setExportFileName(typed);
        QCOMPARE(configValue(SettingsKeys::GuiLvrtFileName).toString(), stored);
        // After a refusal the page is given the stored name again, so it never shows a name that
        // is not in use.
        QCOMPARE(shown(m_exportPage, "fileName", "text"), stored);
        QCOMPARE(m_host.messages, refused ? QStringList{"|File name not valid. Please select again"} : QStringList());
        // Turning automatic names off is stored and also unlocks the name field, which guiInit()
        // leaves disabled by default.
        m_lvrt->setAutoFileSwitch(false);
        QVERIFY(m_exportPage->page()->control("fileName")->isEnabled());
        QCOMPARE(configValue(SettingsKeys::GuiLvrtAutoFileSwitch).toBool(), false);
    }

    void saveNames_data()
    {
        QTest::addColumn<QString>("typed");
        // 0 means a usable path was chosen and -1 that it was refused and the dialog should open
        // again.
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("message");
        const QString invalid = QStringLiteral("|File name not valid. Please select again");
        QTest::newRow("my data gets .ssf") << "my data" << 0 << "my data.ssf" << QString();
        QTest::newRow("a:b.ssf") << "a:b.ssf" << -1 << QString() << invalid;
        // The limit of thirty characters applies to the name without its suffix, so the full file
        // name may be 34 long.
        QTest::newRow("30 characters") << QString(30, QLatin1Char('s')) << 0 << QString(30, QLatin1Char('s')) + ".ssf"
                                       << QString();
        QTest::newRow("31 characters") << QString(31, QLatin1Char('s')) << -1 << QString() << invalid;
        // Without the suffix nothing is left, so this counts as an empty name.
        QTest::newRow("only a suffix") << ".ssf" << -1 << QString() << invalid;
    }
    void saveNames()
    {
        QFETCH(QString, typed);
        QFETCH(int, answer);
        QFETCH(QString, path);
        QFETCH(QString, message);
        QTemporaryDir dir;
        // A file that was there before, so the listing at the end shows both that the check
        // removed its own trial file and that it spared this one.
        touch(dir.filePath(QStringLiteral("keep.ssf")));
        m_host.paths << dir.filePath(typed);
        QString chosen;
        QCOMPARE(m_lvrt->browseDataFilePath(GcfgDataLVRT::SaveMode, &chosen), answer);
        QCOMPARE(m_host.modes, QList<int>{ConfigModelHost::SaveFile});
        // The output stays empty after a refusal, so a caller cannot carry on with the rejected
        // path.
        QCOMPARE(chosen, path.isEmpty() ? QString() : dir.filePath(path));
        QCOMPARE(m_host.messages, message.isEmpty() ? QStringList() : QStringList{message});
        // The folder is remembered for the next dialog only when the path was accepted.
        QCOMPARE(configValue(SettingsKeys::GuiLvrtSaveFilePath).toString(), answer == 0 ? dir.path() : QString());
        // The write check leaves the folder as it was.
        QCOMPARE(listing(dir.path()), QStringList{"keep.ssf"});
    }

    void unwritableFolderIsRefusedWithoutTouchingFiles()
    {
        QTemporaryDir dir;
        const QString regularFile = dir.filePath(QStringLiteral("plain"));
        touch(regularFile);
        // Nothing can be made below a regular file, not even by root.
        m_host.paths << regularFile + QStringLiteral("/below/name.ssf");
        QString chosen;
        QCOMPARE(m_lvrt->browseDataFilePath(GcfgDataLVRT::SaveMode, &chosen), -1);
        QCOMPARE(m_host.messages, QStringList{"|This path does not have permission to access. Please select again"});

        m_host.messages.clear();
        m_host.folders << regularFile + QStringLiteral("/below");
        m_lvrt->browseExportFilePath();
        QCOMPARE(m_host.messages, QStringList{"|This path does not have permission to write data. Please select again"});
        // A refused folder is not stored, so exports keep going to the earlier one.
        QVERIFY(!config()->contains(QString(SettingsKeys::GuiLvrtFilePath)));

        // A folder that takes files: kept and shown; an old probe's name is left alone.
        m_host.messages.clear();
        const QString oldProbeName = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-mm-dd_hh-mm-ss")) + "R9.csv";
        QFile user(dir.filePath(oldProbeName));
        QVERIFY(user.open(QIODevice::WriteOnly));
        QCOMPARE(user.write("user data"), qint64(9));
        user.close();
        // Taken with the user's file in place. The same listing and contents afterwards show that
        // trying the folder neither left a file nor touched this one.
        const QStringList before = listing(dir.path());
        m_host.folders << dir.path();
        m_lvrt->browseExportFilePath();
        QVERIFY(m_host.messages.isEmpty());
        QCOMPARE(configValue(SettingsKeys::GuiLvrtFilePath).toString(), dir.path());
        QCOMPARE(shown(m_exportPage, "filePath", "text"), dir.path());
        QCOMPARE(listing(dir.path()), before);
        QVERIFY(user.open(QIODevice::ReadOnly));
        QCOMPARE(user.readAll(), QByteArray("user data"));
    }

    void loadOfAMissingFileAsksAgain()
    {
        QTemporaryDir dir;
        const QString missing = dir.filePath(QStringLiteral("gone"));
        QString chosen;
        {
            // Has to exist before the call, which blocks in the question until this object
            // answers. The block around it ends its work before the next answerer is made.
            MessageBoxAnswers cancel(MessageBoxAnswers::Cancel, MessageBoxAnswers::FirstBox);
            m_host.paths << missing;
            // Cancel gives 1, the end of the attempt, while Ok gives -1, the request to choose
            // again. In both cases no path is handed out.
            QCOMPARE(m_lvrt->browseDataFilePath(GcfgDataLVRT::LoadMode, &chosen), 1);
            QCOMPARE(cancel.text(), QStringLiteral("File name not valid. Do you want to select again"));
        }
        {
            MessageBoxAnswers ok(MessageBoxAnswers::Ok, MessageBoxAnswers::FirstBox);
            m_host.paths << missing;
            QCOMPARE(m_lvrt->browseDataFilePath(GcfgDataLVRT::LoadMode, &chosen), -1);
            QCOMPARE(ok.answered(), 1);
        }
        QVERIFY(chosen.isEmpty());
        QCOMPARE(m_host.modes, (QList<int>{ConfigModelHost::OpenFile, ConfigModelHost::OpenFile}));

        // Ok opens the dialog again; a cancelled dialog ends the load.
        MessageBoxAnswers ok(MessageBoxAnswers::Ok, MessageBoxAnswers::FirstBox);
        m_host.paths << missing;
        // Loops as long as the answer is -1. The missing path leads to the question, Ok opens a
        // second dialog, and that one finds the queue empty and counts as cancelled. With the two
        // dialogs opened earlier this makes four.
        m_lvrt->loadDataFile();
        QCOMPARE(m_host.modes.size(), 4);
        QVERIFY(m_host.messages.isEmpty());
    }

    void loadOfAnExistingFileIsAnsweredByTheWorker()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("capture.ssf"));
        touch(file);
        // Chosen without a suffix although the file on disk has one: the load adds .ssf before it
        // looks for the file.
        m_host.paths << dir.filePath(QStringLiteral("capture"));
        // Returns before the file has been judged. The answer comes from the worker later, which
        // is why the message is waited for.
        m_lvrt->loadDataFile();
        // An empty file is no data file: the worker says it cannot be used.
        QTRY_COMPARE_WITH_TIMEOUT(m_host.messages, QStringList{"|File error!"}, 15000);
        QCOMPARE(m_lvrt->status, int(GcfgDataLVRT::NoData));
    }

    void saveRecordDescribesTheShownItem()
    {
        // Wiring id 1 marks the first group, which is item 8 below, and type 4 is what the saved
        // record has to carry for it.
        m_settings->setValue(QString(SettingsKeys::ElementWiringIdFormat).arg(0), 1);
        m_settings->setValue(QString(SettingsKeys::ElementWiringTypeFormat).arg(0), 4);
        m_lvrt->setCurrentElement(8);
        // The model counts in 64 bits and the record in 32, so only the low half is saved:
        // 0x100000003 becomes 3.
        m_lvrt->packetCnt = 0x100000003LL;
        m_lvrt->wavePointCnt = 120;
        const LVRT_CONFIG_DATA group = m_lvrt->configForSave();
        QCOMPARE(group.magic, LVRT_CONFIG_DATA::Marker);
        QCOMPARE(group.packetCnt, 3);
        QCOMPARE(group.wavePointCnt, 120);
        QCOMPARE(group.msecPerDiv, 6000);
        QCOMPARE(group.wiringType, 4);
        m_lvrt->setCurrentElement(5);
        const LVRT_CONFIG_DATA element = m_lvrt->configForSave();
        // Item 5 is bit 5, hence 0x20. A single element has no wiring, so the type is 0 even
        // though one is stored for the group.
        QCOMPARE(element.elementMask, 0x20u);
        QCOMPARE(element.wiringType, 0);
        QCOMPARE(configValue(SettingsKeys::GuiLvrtElement).toInt(), 5);
        // The model is shared and init() does not assign this count itself, so it is put back
        // here.
        m_lvrt->packetCnt = 0;
    }

    void lvrtModeOverTheNetworkSetsRateTimeAndTrigger()
    {
        SessionFixture fixture;
        QVERIFY(fixture.start());
        QVERIFY(fixture.connectAndWaitForFirstFrame());
        // The log works in brackets: clear() before the step, mark() after it, and between them
        // only that step's commands are found. Declared after the fixture, it is destroyed before
        // the instrument it listens to.
        InstrumentCommandLog log(fixture.instrument.get());
        QVERIFY(log.clear());

        // Pretends the mode was left on by an earlier connection. Connecting has to turn it off in
        // the model and tell the instrument so as well.
        m_lvrt->lvrtModeOn = true;
        m_lvrt->initOnConnect();
        QVERIFY(!m_lvrt->lvrtModeOn);
        QVERIFY(log.mark());
        QCOMPARE(log.linesStartingWith({":DISPlay:MODE:LVRT"}), QList<QByteArray>{":DISPlay:MODE:LVRT 0\n"});
        QVERIFY(log.clear());

        needAllThreeChanges();
        QSignalSpy timeDiv(m_lvrt.get(), &GcfgDataLVRT::sigTimeDivChanged);
        QVERIFY(m_lvrt->prepareLvrtMode());
        QVERIFY(log.mark());
        // Rate and trigger go to the instrument from here. The wave time does not: the model only
        // signals "5ms" and leaves the change to the wave page.
        QCOMPARE(log.linesStartingWith({":RATE", "DISPlay:WAVE:TRIGger"}),
                 (QList<QByteArray>{":RATE 50ms\n", "DISPlay:WAVE:TRIGger:MODE OFF\n"}));
        QCOMPARE(timeDiv.size(), 1);
        QCOMPARE(timeDiv.at(0).at(0).toString(), QStringLiteral("5ms"));
        // The three changes are reported in one message, so the user has a single box to close.
        QCOMPARE(m_host.messages, QStringList{"Warning|Update rate set to 50ms!!! The Time/Div in waveform set to "
                                              "5ms!!! The trigger mode set to OFF!!! "});
        QCOMPARE(m_settings->value(QString(SettingsKeys::GuiWaveIsTriggerType)).toInt(), int(GcfgDataWave::TriggerOff));

        // Once prepared, nothing more to change or say.
        m_host.messages.clear();
        // As the wave page does on the signal.
        m_wave->setPeriodLength(5000);
        QVERIFY(log.clear());
        // With rate, wave time and trigger already as needed, entering again succeeds without a
        // command or a message. Without the wave time set just above, the signal would have been
        // due once more.
        QVERIFY(m_lvrt->prepareLvrtMode());
        QVERIFY(log.mark());
        QVERIFY(log.linesStartingWith({":RATE", "DISPlay:WAVE:TRIGger"}).isEmpty());
        QVERIFY(m_host.messages.isEmpty());
        fixture.stop();
    }

    void lvrtModeOverUsbChangesNothing()
    {
        VisaInstruments instruments;
        QVERIFY(instruments.add(QString::fromLatin1(UsbResource)));
        ConnectManager::instance()->connectUsb(QString::fromLatin1(UsbResource));
        QVERIFY(ConnectManager::instance()->currentDevice());
        QCOMPARE(ConnectManager::instance()->currentDevice()->type(), IODeviceInterface::UsbType);
        needAllThreeChanges();
        QSignalSpy timeDiv(m_lvrt.get(), &GcfgDataLVRT::sigTimeDivChanged);
        // The kind of link is checked before anything is changed, so the refusal leaves rate, wave
        // time and trigger as they were set above.
        QVERIFY(!m_lvrt->prepareLvrtMode());
        QCOMPARE(m_host.messages, QStringList{"Warning|LVRT only supports network connection!"});
        QCOMPARE(timeDiv.size(), 0);
        QCOMPARE(m_settings->value(QString(SettingsKeys::SysUpdateRate)).toInt(), 500);
        // The wave's period is stored as ten times the time per division, so the 1000 set above
        // reads 10000.
        QCOMPARE(m_settings->value(QString(SettingsKeys::GuiWavePeriodLength)).toInt(), 10000);
        QCOMPARE(m_settings->value(QString(SettingsKeys::GuiWaveIsTriggerType)).toInt(), int(GcfgDataWave::TriggerAuto));
        // The link ends, and its thread with it, before its instrument does.
        QVERIFY2(endCurrentLink(SessionFixture::WaitMs), "the link's transfer thread did not end");
    }
};

QTEST_MAIN(TestLvrtModel)
#include "tst_lvrtmodel.moc"
