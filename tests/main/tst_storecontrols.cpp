// The storage settings as the pages drive them: the main window connected to
// the simulated instrument, each slot of the store module called as a page
// calls it, with the store position on the computer (0) and on the
// instrument (1); the settings it keeps and where, the commands the
// instrument receives, and what the module pushes back into the pages.
#include <QtTest>

#include "FrozenFrameSession.h"
#include "GcfgStoreSetting.h"
#include "GpckDataBasicItem.h"
#include "InstrumentCommandLog.h"
#include "MainWindowSessionMain.h"
#include "MessageBoxAnswers.h"
#include "StoragePagesFixture.h"

#include <QSignalBlocker>
#include "X11TestDisplay.h"

using namespace FrozenFrame;
using Store = GcfgStoreSetting;

namespace {

// Where a setting is kept: the settings store or the window's configuration.
enum Where { InSettings, InConfiguration };
constexpr qint64 DataTime = 1700000000000; // 2023-11-14, 22:13:20 UTC
constexpr qint64 MsPerSecond = 1000;

// The store commands of the pages, apart from the session's own traffic.
const QList<QByteArray> StoreCommandPrefixes{"STORe:", ":STORe:"};

// Six zero-padded fields in the machine's time zone, joined by '|' for splitting. In UTC, DataTime
// gives "2023|11|14|22|13|20".
QString dateFields(qint64 ms)
{
    const QDateTime time = QDateTime::fromMSecsSinceEpoch(ms);
    return time.toString(QStringLiteral("yyyy|MM|dd|hh|mm|ss"));
}

// The command carries plain numbers without padding, unlike the page fields: five past nine is
// sent as 9,5. In UTC, DataTime ends in 2023,11,14,22,13,20 and a line feed.
QByteArray timeCommand(const char *which, qint64 ms)
{
    const QDateTime time = QDateTime::fromMSecsSinceEpoch(ms);
    return QStringLiteral("STORe:CONTrol:REAL:%1 %2,%3,%4,%5,%6,%7\n")
        .arg(QLatin1String(which))
        .arg(time.date().year())
        .arg(time.date().month())
        .arg(time.date().day())
        .arg(time.time().hour())
        .arg(time.time().minute())
        .arg(time.time().second())
        .toLatin1();
}

} // namespace

// One session and one store module serve the whole run, so settings, selections and the shown unit
// carry over from test to test unless init() puts them back. A typical test calls a slot, compares
// commands() with the expected text and then looks at what the pages' log recorded.
class StoreControlsTest : public QObject
{
    Q_OBJECT

public:
    explicit StoreControlsTest(QUdpSocket *launcher) : m_session(launcher) {}

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void slotsKeepSendAndPush_data();
    void slotsKeepSendAndPush();
    void intervalShorterThanTheUpdatePeriod_data();
    void intervalShorterThanTheUpdatePeriod();
    void realTimeWindow();
    void fileNames_data();
    void fileNames();
    void eventModeOnlyOnTheInstrument();
    void waveformProjectShowsAnElement();
    void quickSelection_data();
    void quickSelection();
    void copyBetweenElementsAndBetweenWiringUnits();
    void copyBetweenAnElementAndAWiringUnitChangesNothing();
    void itemOutsideItsListChangesNothing();
    void presentUnits_data();
    void presentUnits();
    void onlyBasicData_data();
    void onlyBasicData();
    void pagesAreFilledFromTheSettings();
    void countOnTheComputerIsBoundByTheRoomLeft();

private:
    MainWindow *window() const { return m_session.window(); }
    QSettings *configuration() const { return window()->configuration(); }
    // The position lives in the window's configuration, not in the settings store. Writing the key
    // calls no slot of the store module, so tests that need the pages to follow call
    // onStorePathChanged() or slotSetStoreSettingEnabled() themselves.
    void setPosition(int position)
    {
        configuration()->setValue(SettingsKeys::SysSaveFilePosition, position);
    }
    QByteArray commands();
    // Reads the value from one named place without falling back to the other, so a setting written
    // to the wrong place is noticed.
    QVariant kept(Where where, const QString &key) const
    {
        return where == InSettings ? Settings::instance()->value(key) : configuration()->value(key);
    }

    FrozenFrameSession m_session;
    StoragePagesFixture m_pages;
    // Created in initTestCase(), because it needs the simulated instrument of an opened session.
    std::unique_ptr<InstrumentCommandLog> m_log;
    // Three basic items that have a command name, in list order. The slots receive a position in
    // this list, so index 1 is the second name.
    QStringList m_baseNames;
};

void StoreControlsTest::initTestCase()
{
    // The steps depend on one another: the window and the instrument come from the opened session,
    // and the pages can be attached only once the window offers its store setting view.
    QVERIFY(m_session.open(SessionSetup()));
    QVERIFY(m_session.showWindow());
    QVERIFY(m_session.connect());
    m_log.reset(new InstrumentCommandLog(m_session.instrument()));
    View *container = window()->getStoreSettingView();
    QVERIFY(container);
    m_pages.attachTo(container);
    // The item list page hands over its names; the first basic items will do.
    const GpckDataBasicItem *items = GpckDataBasicItem::instance();
    // Walks the item numbers and skips those without a command name, since what they send could
    // not be checked. The loop ends only when three have been found, so the item table must hold
    // at least that many.
    for (int item = 1; m_baseNames.size() < 3; ++item) {
        if (!GpckDataBasicItem::itemCommandName(item).isEmpty())
            m_baseNames << items->itemDisplayName(item);
    }
    Store::instance()->setItemNameMap({{QStringLiteral("storeBaseItem"), m_baseNames}});
}

void StoreControlsTest::cleanupTestCase()
{
    // The result of closing is part of the test: a transfer thread that does not end makes the run
    // fail.
    QVERIFY2(m_session.close(), "the link's transfer thread did not end");
}

// Puts the shared module into a known state before each row: manual mode, interval 0, both ends of
// the time window at DataTime, the instrument as store position, project 2 and the first element
// shown.
void StoreControlsTest::init()
{
    Settings *settings = Settings::instance();
    settings->setValue(SettingsKeys::GuiFileStoreMode, Store::Manual);
    settings->setValue(SettingsKeys::GuiFileStoreTimeGap, 0);
    settings->setValue(SettingsKeys::SysUpdateRate, 500);
    settings->setValue(SettingsKeys::SysUpdateRateAuto, false);
    settings->setValue(SettingsKeys::SysStoreStoreMode, 2);
    settings->setValue(SettingsKeys::GuiFileStoreStartTime, DataTime);
    settings->setValue(SettingsKeys::GuiFileStoreEndTime, DataTime);
    setPosition(MainWindow::SaveToInstrument);
    GPowerAnalyzer::instance()->setDataTime(DataTime);
    Store *store = Store::instance();
    store->setStoreProject(QVariant(), 2);
    store->setUnitElement(QVariant(), 0);
    // A reference to the module's own selection, so these calls change what its slots see.
    // clearAll() works on page 0 alone; selections on other pages stay, and tests that depend on
    // them set them first.
    GcfgStoreItemSetting &items = store->itemSetting();
    items.page = 0;
    items.clearAll(GcfgStoreItemSetting::BasicMasks | GcfgStoreItemSetting::HarmonicMasks | GcfgStoreItemSetting::WaveMasks);
    // Both logs are emptied last, because setting the project and unit above may itself send
    // commands and push values that a test would otherwise count as its own.
    QVERIFY(m_log->clear());
    m_pages.log.take();
}

void StoreControlsTest::cleanup()
{
    MessageBoxInfo::instance()->hide();
    // The position is put back after each row, so a test that stores on the computer does not
    // leave that choice to the next.
    setPosition(MainWindow::SaveToInstrument);
}

// Returns the store commands received since the last call, joined in order, and empties the log.
// Called without using the result, it discards what a preparation step sent.
QByteArray StoreControlsTest::commands()
{
    // The mark shows that the log has caught up with what was sent. If it fails, the returned text
    // matches no expected command, so a broken link cannot pass as "nothing was sent".
    if (!m_log->mark())
        return "(no mark)";
    QByteArray sent;
    for (const QByteArray &line : m_log->linesStartingWith(StoreCommandPrefixes)) {
        // Status texts share the ":STORe:" prefix but do not come from the slots under test, so
        // they are left out of the comparison.
        if (!line.startsWith(":STORe:STATus:TEXT"))
            sent += line;
    }
    m_log->clear();
    return sent;
}

void StoreControlsTest::slotsKeepSendAndPush_data()
{
    QTest::addColumn<QString>("slot");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("channel");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("where");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("keptValue");
    QTest::addColumn<QByteArray>("sent");
    QTest::addColumn<QStringList>("pushes");

    // Position 0 is the computer, 1 the instrument. The rows in this loop expect the same kept
    // value and the same command for both, so these settings do not depend on where the data goes.
    for (int position : {0, 1}) {
        const QByteArray at = position ? " on the instrument" : " on the computer";
        QTest::newRow("mode real time" + at)
            << "setStoreModeT" << QVariant() << 1 << position << int(InSettings) << "GUI/File/StoreMode" << QVariant(1)
            << QByteArray("STORe:CONTrol:MODe RTIME\n")
            << QStringList{"storeMode.index=1", "storeTimeNow.enabled=true", "storeStartTime6.enabled=true",
                           "storeEvent.enabled=false", "storeInterval1.enabled=true"};
        QTest::newRow("mode single" + at)
            << "setStoreModeT" << QVariant() << 4 << position << int(InSettings) << "GUI/File/StoreMode" << QVariant(4)
            << QByteArray("STORe:CONTrol:MODe SINGle\n")
            << QStringList{"storeInterval3.enabled=false", "storeFinishTime1.enabled=false", "storeCount.enabled=true"};
        // The page counts events from one, the settings from zero: "Event<3>" is kept as 2, while
        // the command uses the page's number.
        QTest::newRow("event 3" + at) << "setStoreEventT" << QVariant("Event<3>") << 0 << position << int(InSettings)
                                      << "GUI/File/StoreEventType" << QVariant(2)
                                      << QByteArray("STORe:CONTrol:TRIGger EVENt<3>\n") << QStringList();
        QTest::newRow("project numeric" + at) << "setStoreProject" << QVariant() << 0 << position << int(InSettings)
                                              << "SYS/STORE/STORE_MODE" << QVariant(0) << QByteArray(":STORe:ITEM NUMeric\n")
                                              << QStringList{"storeQuickSelection.index=1"};
        QTest::newRow("dump off" + at) << "slotTransferModeChanged" << QVariant() << 1 << position << int(InSettings)
                                       << "SYS/STORE/TRANSFER_MODE" << QVariant(1)
                                       << QByteArray(":STORe:FILE:CONVert:AUTO OFF\n") << QStringList();
        // The index on the page and the kept value run opposite ways: index 1, USB, is kept as 0,
        // and index 0, local, as 1.
        QTest::newRow("drive USB" + at) << "slotStorageLoactionChange" << QVariant() << 1 << position << int(InSettings)
                                        << "SYS/STORE/SAVE_LOCATION" << QVariant(0)
                                        << QByteArray(":STORe:FILE:DRIVe USB\n") << QStringList();
        QTest::newRow("drive local" + at) << "slotStorageLoactionChange" << QVariant() << 0 << position
                                          << int(InSettings) << "SYS/STORE/SAVE_LOCATION" << QVariant(1)
                                          << QByteArray(":STORe:FILE:DRIVe LOCAl\n") << QStringList();
        // With method 2 the user types the name, so the field is enabled and automatic naming goes
        // off; method 1 numbers the files and disables the field.
        QTest::newRow("user names" + at) << "slotNamingModeChange" << QVariant() << 2 << position << int(InSettings)
                                         << "SYS/STORE/SAVE_NAME_METHOD" << QVariant(2)
                                         << QByteArray(":STORe:FILE:ANAMingtype OFF\n")
                                         << QStringList{"FileName.enabled=true"};
        QTest::newRow("numbered names" + at) << "slotNamingModeChange" << QVariant() << 1 << position
                                             << int(InSettings) << "SYS/STORE/SAVE_NAME_METHOD" << QVariant(1)
                                             << QByteArray(":STORe:FILE:ANAMingtype NUMBering\n")
                                             << QStringList{"FileName.enabled=false"};
        // The note is kept exactly as typed, but the command has to fit one quoted line: the
        // quotes inside are doubled and the line feed is dropped, giving "a ""b""c followed by the
        // row's suffix and a closing quote.
        QTest::newRow("note" + at) << "slotNoteChange" << QVariant(QStringLiteral("a \"b\"\nc") + at) << 0 << position
                                   << int(InSettings) << "SYS/STORE/SAVE_COMMENT"
                                   << QVariant(QStringLiteral("a \"b\"\nc") + at)
                                   << QByteArray(":STORe:FILE:COMMent \"a \"\"b\"\"c" + at + "\"\n") << QStringList();
    }
    // The count: the instrument's in the settings store, sent; the computer's in the window's configuration.
    QTest::newRow("count on the instrument") << "setStoreCountT" << QVariant(123) << 0 << 1 << int(InSettings)
                                             << "GUI/File/StoreCount" << QVariant(123)
                                             << QByteArray("STORe:CONTrol:COUNt 123\n") << QStringList();
    // The computer's count concerns the instrument not at all, so nothing is sent and it must turn
    // up in the window's configuration.
    QTest::newRow("count on the computer") << "setStoreCountT" << QVariant(456) << 0 << 0 << int(InConfiguration)
                                           << "GUI/File/StoreCount" << QVariant(456) << QByteArray() << QStringList();
    // The name has to match exactly. A lower-case "event<3>" changes nothing, so the planted
    // "unset" is still there and no command goes out.
    QTest::newRow("event of another spelling") << "setStoreEventT" << QVariant("event<3>") << 0 << 1 << int(InSettings)
                                               << "GUI/File/StoreEventType" << QVariant("unset") << QByteArray() << QStringList();
    // Items: sent only for a run on the instrument.
    QTest::newRow("item on the instrument") << "setBaseStoreItem" << QVariant(1) << 1 << 1 << int(InSettings) << QString()
                                            << QVariant() << QByteArray("(item 1 on)")
                                            << QStringList{"storeBaseItem.index=(1,true)"};
    // The page still gets its check mark and the item is still selected; only the command is
    // absent.
    QTest::newRow("item on the computer") << "setBaseStoreItem" << QVariant(1) << 1 << 0 << int(InSettings) << QString()
                                          << QVariant() << QByteArray() << QStringList{"storeBaseItem.index=(1,true)"};
}

void StoreControlsTest::slotsKeepSendAndPush()
{
    QFETCH(QString, slot);
    QFETCH(QVariant, value);
    QFETCH(int, channel);
    QFETCH(int, position);
    QFETCH(int, where);
    QFETCH(QString, key);
    QFETCH(QVariant, keptValue);
    QFETCH(QByteArray, sent);
    QFETCH(QStringList, pushes);

    Store *store = Store::instance();
    setPosition(position);
    // "unset" goes into the settings store and the key is removed from the configuration, so a
    // write to either place can be told apart from no write at all.
    if (!key.isEmpty()) {
        Settings::instance()->setValue(key, QStringLiteral("unset"));
        configuration()->remove(key);
    }
    m_pages.log.take();
    // The slots share one signature, a QVariant and an int, so they can be called by name. A
    // misspelt name makes invokeMethod() return false and fails the row instead of testing
    // nothing.
    QVERIFY(QMetaObject::invokeMethod(store, slot.toLatin1().constData(), Q_ARG(QVariant, value), Q_ARG(int, channel)));
    if (!key.isEmpty()) {
        // Compared as text, because a settings store may hand a number back as another type than
        // the one it was given.
        QCOMPARE(kept(Where(where), key).toString(), keptValue.toString());
        // Kept in the one store the setting belongs to.
        if (where == InConfiguration)
            QCOMPARE(Settings::instance()->value(key).toString(), QStringLiteral("unset"));
        else
            QVERIFY(!configuration()->contains(key));
    }
    // The command depends on the names picked in initTestCase(), so it is built here: the item at
    // index 1 of the list, switched on for element 1.
    if (sent == "(item 1 on)")
        sent = QStringLiteral("STORe:ITEM:ELEMent 1,%1,1\n")
                   .arg(GpckDataBasicItem::itemCommandName(GpckDataBasicItem::instance()->itemIdByName(m_baseNames.at(1))))
                   .toLatin1();
    QCOMPARE(commands(), sent);
    const QStringList seen = m_pages.log.take();
    // Pushes are looked for one by one rather than compared as a whole, since a slot may refresh
    // other fields too.
    for (const QString &push : pushes)
        QVERIFY2(seen.contains(push), qPrintable(push + " not in " + seen.join(' ')));
    if (slot == "setBaseStoreItem") {
        const int code = GpckDataBasicItem::instance()->itemIdByName(m_baseNames.at(1));
        // The page is set to element 1 before asking, because isItemSelected() answers for the
        // current page. The selection must hold at both positions, even where nothing was sent.
        store->itemSetting().page = 0;
        QVERIFY(store->itemSetting().isItemSelected(code, false));
    }
}

void StoreControlsTest::intervalShorterThanTheUpdatePeriod_data()
{
    QTest::addColumn<int>("updateRate");
    QTest::addColumn<int>("second");
    QTest::addColumn<int>("gap");
    QTest::addColumn<QString>("shownSeconds");
    // An interval below the update period is raised to it, so 1 s at 2,000 ms becomes 2. Zero
    // stays zero, and 3 s at 2,000 ms stays 3: it is not rounded to a multiple of the period.
    QTest::newRow("1 s at 2,000 ms") << 2000 << 1 << 2 << QStringLiteral("2");
    QTest::newRow("0 s at 500 ms") << 500 << 0 << 0 << QString();
    QTest::newRow("3 s at 2,000 ms") << 2000 << 3 << 3 << QString();
}

void StoreControlsTest::intervalShorterThanTheUpdatePeriod()
{
    QFETCH(int, updateRate);
    QFETCH(int, second);
    QFETCH(int, gap);
    QFETCH(QString, shownSeconds);
    Settings::instance()->setValue(SettingsKeys::SysUpdateRate, updateRate);
    // What the user typed stays in the fields unless the interval is raised.
    View *page = window()->getStoreSettingView()->findView(QStringLiteral("ControlSetting View"));
    // The marker text goes in through the page itself, so the log knows it as the last value. It
    // survives unless the module pushes its own text.
    for (int field = 1; field <= 3; ++field)
        page->updateData(QStringLiteral("storeInterval%1").arg(field), "text", QStringLiteral("typed"));
    Store::instance()->setStoreInterval(0, 0, second);
    QCOMPARE(Settings::instance()->value(SettingsKeys::GuiFileStoreTimeGap).toInt(), gap);
    const QStringList pushes = m_pages.log.take();
    if (shownSeconds.isEmpty()) {
        // last() still answers after take() has emptied the list of pushes, which is what lets it
        // prove that the marker was not replaced.
        for (int field = 1; field <= 3; ++field)
            QCOMPARE(m_pages.log.last(QStringLiteral("storeInterval%1").arg(field), "text"), QStringLiteral("typed"));
    } else {
        QVERIFY(pushes.contains("storeInterval1.text=0"));
        QVERIFY(pushes.contains("storeInterval2.text=0"));
        QVERIFY(pushes.contains("storeInterval3.text=" + shownSeconds));
    }
    // The instrument hears the interval as entered.
    QCOMPARE(commands(), QStringLiteral("STORe:CONTrol:INTerval 0,0,%1\n").arg(second).toLatin1());
}

void StoreControlsTest::realTimeWindow()
{
    Store *store = Store::instance();
    // One hour after the end that init() set, so the window would run backwards if the end stayed
    // where it was.
    const qint64 start = DataTime + 3600 * MsPerSecond;
    store->setStoreStartTime(start, 0);
    QCOMPARE(Settings::instance()->value(SettingsKeys::GuiFileStoreStartTime).toLongLong(), start);
    // The end, before the new start, takes the start.
    QCOMPARE(Settings::instance()->value(SettingsKeys::GuiFileStoreEndTime).toLongLong(), start);
    // Both commands go out, because moving the start also moved the end; the instrument would
    // otherwise keep an end before its start.
    QCOMPARE(commands(), timeCommand("STARt", start) + timeCommand("END", start));
    // An end before the start is the start.
    store->setStoreEndTime(start - 60 * MsPerSecond, 0);
    QCOMPARE(Settings::instance()->value(SettingsKeys::GuiFileStoreEndTime).toLongLong(), start);
    // Only the end is sent this time, as the start has not changed, and it is sent with the
    // corrected time, not the one asked for.
    QCOMPARE(commands(), timeCommand("END", start));

    m_pages.log.take();
    // The instrument's frames bring its own time: set ours after the last wait.
    GPowerAnalyzer::instance()->setDataTime(DataTime);
    store->setStoreTimeNow();
    // The start is placed 30 seconds after the instrument's time rather than the computer's clock,
    // and the end takes the same moment.
    const qint64 now = DataTime + 30 * MsPerSecond;
    QCOMPARE(Settings::instance()->value(SettingsKeys::GuiFileStoreStartTime).toLongLong(), now);
    QCOMPARE(Settings::instance()->value(SettingsKeys::GuiFileStoreEndTime).toLongLong(), now);
    QCOMPARE(commands(), timeCommand("STARt", now) + timeCommand("END", now));
    const QStringList fields = dateFields(now).split('|');
    // Field numbers run from 1 for the year to 6 for the seconds, one above the position in
    // `fields`.
    for (int i = 0; i < 6; ++i) {
        QCOMPARE(m_pages.log.last(QStringLiteral("storeStartTime%1").arg(i + 1), "text"), fields.at(i));
        QCOMPARE(m_pages.log.last(QStringLiteral("storeFinishTime%1").arg(i + 1), "text"), fields.at(i));
    }
}

void StoreControlsTest::fileNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("accepted");
    // Thirty characters is the last length accepted and 31 the first refused; the other two rows
    // are short enough and fail on a single character.
    QTest::newRow("30 letters, digits and _") << QStringLiteral("Abc_12345678901234567890123456") << true;
    QTest::newRow("31 characters") << QStringLiteral("Abc_123456789012345678901234567") << false;
    QTest::newRow("a blank") << QStringLiteral("Run 1") << false;
    QTest::newRow("a hyphen") << QStringLiteral("Run-1") << false;
}

void StoreControlsTest::fileNames()
{
    QFETCH(QString, name);
    QFETCH(bool, accepted);
    Store *store = Store::instance();
    // A valid name is set first, so a refusal can be recognised by that name staying in place.
    // What this call sends and pushes is then discarded.
    store->slotFileNameChanged(QStringLiteral("Before"), 0);
    QCOMPARE(store->fileName(), QStringLiteral("Before"));
    commands();
    m_pages.log.take();
    // Has to exist before the slot is called, so that the warning a refused name brings up is
    // answered without a user.
    MessageBoxAnswers ok(MessageBoxAnswers::Ok);
    store->slotFileNameChanged(name, 0);
    if (accepted) {
        QCOMPARE(name.size(), 30);
        QCOMPARE(store->fileName(), name);
        QCOMPARE(Settings::instance()->value(SettingsKeys::SysStoreSaveName).toString(), name);
        QCOMPARE(commands(), ":STORe:FILE:NAME \"" + name.toLatin1() + "\"\n");
        QVERIFY(ok.texts.isEmpty());
    } else {
        QCOMPARE(store->fileName(), QStringLiteral("Before"));
        QCOMPARE(Settings::instance()->value(SettingsKeys::SysStoreSaveName).toString(), QStringLiteral("Before"));
        QCOMPARE(commands(), QByteArray());
        // The old name is pushed back into the field, so the page does not go on showing a name
        // that was refused.
        QCOMPARE(m_pages.log.last("FileName", "text"), QStringLiteral("Before"));
        // Polled rather than compared at once, since the box may be shown and answered only when
        // the event loop runs.
        QTRY_COMPARE(ok.texts, QStringList{"Failed to name file due to invalid name!"});
        QCOMPARE(ok.titles, QStringList{"Warning"});
    }
}

void StoreControlsTest::eventModeOnlyOnTheInstrument()
{
    Store *store = Store::instance();
    Settings::instance()->setValue(SettingsKeys::GuiFileStoreMode, Store::Event);
    // On the instrument event mode is allowed: its entry, index 3, is enabled and no command is
    // needed.
    store->onStorePathChanged();
    QVERIFY(m_pages.log.take().contains("storeMode.enabledIndex=(3,true)"));
    QCOMPARE(commands(), QByteArray());
    setPosition(MainWindow::SaveToPc);
    m_pages.log.take();
    store->onStorePathChanged();
    QVERIFY(m_pages.log.take().contains("storeMode.enabledIndex=(3,false)"));
    // Disabling the entry is not enough while it is the chosen one, so the kept mode falls back to
    // manual and the page's choice moves to index 0.
    QCOMPARE(Settings::instance()->value(SettingsKeys::GuiFileStoreMode).toInt(), int(Store::Manual));
    QCOMPARE(m_pages.log.last("storeMode", "index"), QStringLiteral("0"));
    // Only basic data can be stored on the computer here: the item list page
    // follows the numeric project the module shows it, and says so first.
    QCOMPARE(commands(), QByteArray(":STORe:ITEM NUMeric\nSTORe:CONTrol:MODe MANUal\n"));
}

void StoreControlsTest::waveformProjectShowsAnElement()
{
    Store *store = Store::instance();
    // Neither unit is an element, whose units are 0 to 7, so the waveform project cannot go on
    // showing them and moves to the first unit present.
    for (int unit : {8, 10}) {
        store->setUnitElement(QVariant(), unit);
        m_pages.log.take();
        store->setStoreProject(QVariant(), 1);
        QCOMPARE(store->currentUnit(), store->firstPresentUnit());
        QCOMPARE(m_pages.log.last("storeUnitElement", "index"), QString::number(store->firstPresentUnit()));
        QCOMPARE(commands(), QByteArray(":STORe:ITEM WAVE\n"));
        // Back to project 2 before the next unit is chosen, so that each round starts outside the
        // waveform project; the command this sends is discarded.
        store->setStoreProject(QVariant(), 2);
        commands();
    }
}

void StoreControlsTest::quickSelection_data()
{
    QTest::addColumn<int>("unit");
    QTest::addColumn<int>("project");
    QTest::addColumn<int>("channel");
    QTest::addColumn<QByteArray>("sent");
    QTest::addColumn<QString>("checkedList");
    QTest::addColumn<int>("checks");

    // Channel 0 switches on and 1 switches off; project 0 is numeric, 1 waves and 2 both. The
    // checks are the items of the list: an element has 35 + 10 = 45 basic codes, a wiring unit 54,
    // the user functions 28.
    QTest::newRow("element 2, numeric, all on") << 1 << 0 << 0 << QByteArray("STORe:ITEM:ELEMent 2,ALL,1\n")
                                                << "storeBaseItem" << 45;
    QTest::newRow("element 2, waves, all off") << 1 << 1 << 1 << QByteArray("STORe:ITEM:ELEMent 2,ALL,0\n")
                                               << "storeWaveItem" << 2;
    QTest::newRow("ΣB, both, all on") << 10 << 2 << 0 << QByteArray("STORe:ITEM:WIRing WIRB,ALL,1\n")
                                      << "storeBaseItemWire" << 54;
    QTest::newRow("user functions, numeric, all off") << 12 << 0 << 1 << QByteArray("STORe:ITEM:USER ALL,0\n")
                                                      << "storeUserItem" << 28;
}

void StoreControlsTest::quickSelection()
{
    QFETCH(int, unit);
    QFETCH(int, project);
    QFETCH(int, channel);
    QFETCH(QByteArray, sent);
    QFETCH(QString, checkedList);
    QFETCH(int, checks);
    Store *store = Store::instance();
    store->setStoreProject(QVariant(), project);
    store->setUnitElement(QVariant(), unit);
    // As after the user's click, the page shows the choice already, so the
    // module's push of it is no new choice.
    View *itemList = window()->getStoreSettingView()->findView(QStringLiteral("Item List View"));
    if (auto *shown = itemList->form()->findChild<RadioButtonGroup *>(QStringLiteral("storeQuickSelection"))) {
        const QSignalBlocker quiet(shown);
        shown->setIndex(channel);
    }
    // Choosing the project and unit sends and pushes as well, so both logs are emptied right
    // before the call under test.
    commands();
    m_pages.log.take();
    store->setQuickSelectionState(QVariant(), channel);
    QCOMPARE(commands(), sent);
    const bool all = channel == 0;
    const QStringList pushes = m_pages.log.take();
    for (int i = 0; i < checks; ++i) {
        const QString check = QStringLiteral("%1.index=(%2,%3)").arg(checkedList).arg(i).arg(all ? "true" : "false");
        QVERIFY2(pushes.contains(check), qPrintable(check));
    }
    GcfgStoreItemSetting &items = store->itemSetting();
    // The selection object has its own page, so it is set to the unit explicitly before its state
    // is read.
    items.page = unit;
    QCOMPARE(items.selectionState(project + 1),
             all ? int(GcfgStoreItemSetting::AllSelected) : int(GcfgStoreItemSetting::NothingSelected));
    QVERIFY(pushes.contains(QStringLiteral("storeQuickSelection.index=%1").arg(all ? 0 : 1)));
}

void StoreControlsTest::copyBetweenElementsAndBetweenWiringUnits()
{
    Store *store = Store::instance();
    GcfgStoreItemSetting &items = store->itemSetting();
    items.page = 0;
    items.selectAll(GcfgStoreItemSetting::BasicMasks);
    // Sources are sent as a number from one and targets as a bit mask: elements 3 and 4 are 4 + 8
    // = 12. In the wiring copy further down, ΣA follows the eight elements as 9 and ΣB is bit 9,
    // or 512.
    store->onCopiedItemFromTo(QStringLiteral("Element 1"), {QStringLiteral("Element 3"), QStringLiteral("Element 4")});
    QCOMPARE(items.m_element_basic_mask[2], items.m_element_basic_mask[0]);
    QCOMPARE(items.m_element_basic_mask[3], items.m_element_basic_mask[0]);
    // Without this check, three empty masks would also compare equal and the copy would prove
    // nothing.
    QVERIFY(items.m_element_basic_mask[0] != 0);
    QCOMPARE(commands(), QByteArray(":STORe:COPY 1,12\n"));

    // Wiring units copy their group masks; the element masks stay.
    quint64 elementMasks[GlobalData::ElementCount];
    std::copy(std::begin(items.m_element_basic_mask), std::end(items.m_element_basic_mask), elementMasks);
    items.page = GcfgStoreItemSetting::FirstWiringGroupPage;
    items.selectAll(GcfgStoreItemSetting::BasicMasks | GcfgStoreItemSetting::HarmonicMasks);
    items.page = GcfgStoreItemSetting::FirstWiringGroupPage + 1;
    // ΣB is emptied first, so the equality after the copy cannot come from an earlier selection.
    items.clearAll(GcfgStoreItemSetting::BasicMasks | GcfgStoreItemSetting::HarmonicMasks);
    store->onCopiedItemFromTo(QStringLiteral("\u03a3A"), {QStringLiteral("\u03a3B")});
    QCOMPARE(items.m_wire_basic_mask[1], items.m_wire_basic_mask[0]);
    QCOMPARE(items.m_wire_hrm_mask[1], items.m_wire_hrm_mask[0]);
    QVERIFY(items.m_wire_basic_mask[1] != 0);
    // The group masks are separate arrays with their own indices, so copying index 0 to index 1
    // there must not touch elements 1 and 2.
    QVERIFY(std::equal(std::begin(elementMasks), std::end(elementMasks), std::begin(items.m_element_basic_mask)));
    // The copy is kept at once, not just held in memory. The store position is the instrument, so
    // the mask is in the settings store, where groups count from one and ΣB is Group2.
    QCOMPARE(Settings::instance()->value(QStringLiteral("GUI/File/Group2-BasicMask")).toULongLong(),
             items.m_wire_basic_mask[0]);
    QCOMPARE(commands(), QByteArray(":STORe:COPY 9,512\n"));
}

void StoreControlsTest::copyBetweenAnElementAndAWiringUnitChangesNothing()
{
    Store *store = Store::instance();
    GcfgStoreItemSetting &items = store->itemSetting();
    items.page = 0;
    items.selectAll(GcfgStoreItemSetting::BasicMasks);
    items.page = GcfgStoreItemSetting::FirstWiringGroupPage;
    // An element's items and a wiring unit's are different sets, so its mask must not be taken
    // over. ΣA is emptied first, and staying 0 shows that nothing arrived.
    items.clearAll(GcfgStoreItemSetting::BasicMasks | GcfgStoreItemSetting::HarmonicMasks);
    store->onCopiedItemFromTo(QStringLiteral("Element 1"), {QStringLiteral("\u03a3A")});
    QCOMPARE(items.m_wire_basic_mask[0], quint64(0));
}

void StoreControlsTest::itemOutsideItsListChangesNothing()
{
    Store *store = Store::instance();
    // Copied by value, unlike the references in the other tests, so it keeps the masks as they
    // were before the refused calls.
    GcfgStoreItemSetting before = store->itemSetting();
    const QStringList checksBefore = m_pages.log.take().filter(QStringLiteral("storeHarmonicItem.index"));
    // The index equals the length of the list, one past its last name. The next call uses index 0
    // of a list for which no names were handed over, so even the first index is out of range
    // there.
    store->setBaseStoreItem(1, m_baseNames.size());
    store->setHarmonicStoreItem(1, 0);
    // A name that is no item.
    store->setItemNameMap({{QStringLiteral("storeBaseItem"), m_baseNames}, {QStringLiteral("storeUserItem"), {"NoSuchItem"}}});
    store->setUnitElement(QVariant(), 12);
    // What the switch to the user unit sends is not the refused item's.
    commands();
    // Read after the switch to the user functions, so the comparison covers just the refused item.
    const quint64 userMask = store->itemSetting().m_user_function_mask;
    const QStringList userChecksBefore = m_pages.log.take().filter(QStringLiteral("storeUserItem.index"));
    store->setUserItem(1, 0);
    QCOMPARE(m_pages.log.take().filter(QStringLiteral("storeUserItem.index")), userChecksBefore);
    // The module is shared by the whole run, so the list with the unknown name is replaced by the
    // usual one before later tests.
    store->setItemNameMap({{QStringLiteral("storeBaseItem"), m_baseNames}});
    QCOMPARE(store->itemSetting().m_user_function_mask, userMask);
    QCOMPARE(commands(), QByteArray());
    QVERIFY(std::equal(std::begin(before.m_element_basic_mask), std::end(before.m_element_basic_mask),
                       std::begin(store->itemSetting().m_element_basic_mask)));
    QCOMPARE(m_pages.log.take().filter(QStringLiteral("storeHarmonicItem.index")), checksBefore);
}

void StoreControlsTest::presentUnits_data()
{
    // The simulated instrument has all eight elements.
    QStringList elements;
    for (int e = 1; e <= 8; ++e)
        elements << QStringLiteral("Element %1").arg(e);
    QTest::addColumn<int>("wiring");
    QTest::addColumn<bool>("isSignal");
    QTest::addColumn<QStringList>("names");
    // `wiring` is a mask with one bit for each wiring unit, ΣA being 1, ΣB 2 and ΣC 4; 6 therefore
    // means ΣB and ΣC. A single unit adds no name, and neither does a mask that did not come from
    // the wiring signal.
    QTest::newRow("elements only") << 0 << true << elements;
    QTest::newRow("one wiring unit has nothing to copy to") << 1 << true << elements;
    QTest::newRow("ΣA and ΣB") << 3 << true << elements + QStringList{"\u03a3A", "\u03a3B"};
    QTest::newRow("ΣB and ΣC") << 6 << true << elements + QStringList{"\u03a3B", "\u03a3C"};
    QTest::newRow("not from the wiring signal") << 7 << false << elements;
}

void StoreControlsTest::presentUnits()
{
    QFETCH(int, wiring);
    QFETCH(bool, isSignal);
    QFETCH(QStringList, names);
    // The expected names assume that eight elements are fitted, so this is confirmed before the
    // module is asked.
    QCOMPARE(GPowerAnalyzer::instance()->elementMask() & 0xFF, 0xFFu);
    Store *store = Store::instance();
    store->setUnitElement(QVariant(), 10);
    store->onElementAndWiringAdaptive(wiring, isSignal);
    QCOMPARE(store->copyItemNames(), names);
    QCOMPARE(store->firstPresentUnit(), 0);
    // The unit shown is gone, or the signal is not the wiring's: the first present one.
    const bool keepsUnit = isSignal && (wiring & 4);
    QCOMPARE(store->currentUnit(), keepsUnit ? 10 : 0);
    QCOMPARE(m_pages.log.last("storeCopyItem", "enabled"), QStringLiteral("true"));
    // Takes the wiring units away again, so the next test does not inherit this row's copy list.
    store->onElementAndWiringAdaptive(0, false);
}

void StoreControlsTest::onlyBasicData_data()
{
    QTest::addColumn<int>("updateRate");
    QTest::addColumn<bool>("onlyBasic");
    // The interval is 0 from init(), so records come at the update rate. At 500 ms and faster only
    // basic data is allowed; at 1,000 ms harmonics and waves are available again.
    QTest::newRow("TCP, gap 0, 500 ms") << 500 << true;
    QTest::newRow("TCP, gap 0, 10 ms") << 10 << true;
    QTest::newRow("TCP, gap 0, 1,000 ms") << 1000 << false;
}

void StoreControlsTest::onlyBasicData()
{
    QFETCH(int, updateRate);
    QFETCH(bool, onlyBasic);
    Store *store = Store::instance();
    setPosition(MainWindow::SaveToPc);
    Settings::instance()->setValue(SettingsKeys::SysUpdateRate, updateRate);
    GcfgStoreItemSetting &items = store->itemSetting();
    // Fills several kinds of unit, not just the one shown, so the checks below can tell whether
    // the module empties the masks of hidden pages too.
    for (int unit : {0, 3, 8, 9, 12}) {
        items.page = unit;
        items.selectAll(GcfgStoreItemSetting::BasicMasks | GcfgStoreItemSetting::HarmonicMasks | GcfgStoreItemSetting::WaveMasks);
    }
    store->setStoreProject(QVariant(), 2);
    m_pages.log.take();
    // Asks for the answer before the slot acts on it; the slot then enables or disables the lists
    // and clears what may not be stored.
    QCOMPARE(store->isOnlyStoreBasicData(), onlyBasic);
    store->slotSetStoreSettingEnabled();
    const QStringList pushes = m_pages.log.take();
    for (const char *list : {"storeHarmonicItem", "storeHarmonicItemWire", "storeWaveItem", "storeWaveMotorItem", "storeUserItem"})
        QVERIFY2(pushes.contains(QString::fromLatin1(list) + ".enabled=" + (onlyBasic ? "false" : "true")),
                 qPrintable(QString::fromLatin1(list)));
    if (onlyBasic) {
        // An element's harmonic codes run from 36 to 52, which makes 17 items, so index 16 is the
        // last check mark to be taken off.
        QVERIFY(pushes.contains("storeHarmonicItem.index=(16,false)"));
        QVERIFY(pushes.contains("storeItemList.enabledIndex=(1,false)"));
        QVERIFY(pushes.contains("storeItemList.enabledIndex=(2,false)"));
        // A stored numeric + wave project is shown as numeric.
        QVERIFY(pushes.contains("storeItemList.index=0"));
        items.page = 0;
        QCOMPARE(items.m_element_hrm_mask[0], quint64(0));
        QCOMPARE(items.m_element_wave_mask[0], quint64(0));
        QCOMPARE(items.m_element_hrm_mask[3], quint64(0));
        QCOMPARE(items.m_motor_wave_mask, quint64(0));
        QCOMPARE(items.m_wire_hrm_mask[0], quint64(0));
        QCOMPARE(items.m_user_function_mask, quint64(0));
        // The basic items have to survive, since they are what is still stored in this case.
        QVERIFY(items.m_element_basic_mask[0] != 0);
    } else {
        QVERIFY(pushes.contains("storeItemList.enabledIndex=(2,true)"));
        QVERIFY(items.m_element_hrm_mask[0] != 0);
    }
}

void StoreControlsTest::pagesAreFilledFromTheSettings()
{
    Settings *settings = Settings::instance();
    // 3,725 seconds are split over the three fields: 1 hour, 2 minutes and 5 seconds.
    settings->setValue(SettingsKeys::GuiFileStoreTimeGap, 3725);
    settings->setValue(SettingsKeys::SysStoreTransferMode, 1);
    settings->setValue(SettingsKeys::SysStoreSaveLocation, 0);
    settings->setValue(SettingsKeys::SysStoreSaveNameMethod, 1);
    settings->setValue(SettingsKeys::SysStoreUsbState, 0);
    settings->setValue(SettingsKeys::SysStoreSaveName, QStringLiteral("Bench_7"));
    settings->setValue(SettingsKeys::SysStoreSaveComment, QStringLiteral("line A"));
    settings->setValue(SettingsKeys::GuiFileStoreEventType, 4);
    settings->setValue(SettingsKeys::GuiFileStoreMode, Store::Event);
    Store *store = Store::instance();
    // Connected before guiInit(), as the signal is sent during that call and a later spy would
    // miss it.
    QSignalSpy eventType(store, &Store::updateStoreEventType);
    store->guiInit();
    const QStringList pushes = m_pages.log.take();
    // The kept location 0 shows as index 1, the reverse order used by the drive slot, and the USB
    // state 0 leaves that entry enabled. Event mode, index 3, enables the event field and disables
    // the interval, and the kept event type 4 appears as "Event<5>".
    const QStringList expected{"storeInterval1.text=1", "storeInterval2.text=2", "storeInterval3.text=5",
                               "DumpMode.index=1", "StorageLoaction.index=1", "NamingMethod.index=1",
                               "FileName.text=Bench_7", "Notes.text=line A", "FileName.enabled=false",
                               "StorageLoaction.enabledIndex=(1,true)", "storeMode.index=3",
                               "storeEvent.enabled=true", "storeInterval1.enabled=false", "storeItemList.index=2"};
    for (const QString &push : expected)
        QVERIFY2(pushes.contains(push), qPrintable(push + " not in " + pushes.join(' ')));
    QCOMPARE(eventType.count(), 1);
    QCOMPARE(eventType.at(0).at(0).toString(), QStringLiteral("Event<5>"));
    QCOMPARE(store->fileName(), QStringLiteral("Bench_7"));
    QCOMPARE(store->note(), QStringLiteral("line A"));
    // The real-time window goes to the instrument as it stands (the item list
    // sends its quick selection and store mode again as the pages fill).
    QVERIFY(commands().contains(timeCommand("STARt", DataTime) + timeCommand("END", DataTime)));
}

void StoreControlsTest::countOnTheComputerIsBoundByTheRoomLeft()
{
    Store *store = Store::instance();
    setPosition(MainWindow::SaveToPc);
    // Far more records than a drive with 1,000,000 free bytes can take, so the module has to lower
    // the kept count.
    configuration()->setValue(SettingsKeys::GuiFileStoreCount, 9999999);
    Store::setDiskFreeSpaceSource([](const QString &) { return quint64(1000000); });
    // Selecting items changes the size of a record and so the number that fits; this call is what
    // makes the module work out the limits again.
    store->setQuickSelectionState(QVariant(), 0);
    const int capacity = store->recordCapacity();
    QVERIFY(capacity > 0 && capacity < 9999999);
    QCOMPARE(m_pages.log.last("storeCount", "min"), QStringLiteral("1"));
    QCOMPARE(m_pages.log.last("storeCount", "max"), QString::number(capacity));
    // The reduced number is written back to the configuration, not merely shown, so a run started
    // now would use the number that fits.
    QCOMPARE(configuration()->value(SettingsKeys::GuiFileStoreCount).toInt(), capacity);
    QCOMPARE(m_pages.log.last("storeCount", "text"), QString::number(capacity));
    // No room at all.
    Store::setDiskFreeSpaceSource([](const QString &) { return quint64(0); });
    store->setQuickSelectionState(QVariant(), 1);
    Store::setDiskFreeSpaceSource({});
    QCOMPARE(m_pages.log.last("storeCount", "min"), QStringLiteral("0"));
    QCOMPARE(m_pages.log.last("storeCount", "max"), QStringLiteral("1"));
    // With no room the count becomes 0 and the field's range changes to 0 to 1, instead of a range
    // whose upper end lies below its lower one.
    QCOMPARE(configuration()->value(SettingsKeys::GuiFileStoreCount).toInt(), 0);

    // The count the user set, then a full drive: once there is room the 0
    // it left goes back to the user's count, within the room.
    constexpr int UsersCount = 500;
    store->setStoreCountT(QVariant(UsersCount), 0);
    Store::setDiskFreeSpaceSource([](const QString &) { return quint64(0); });
    store->setQuickSelectionState(QVariant(), 1);
    QCOMPARE(configuration()->value(SettingsKeys::GuiFileStoreCount).toInt(), 0);
    Store::setDiskFreeSpaceSource([](const QString &) { return quint64(1000000); });
    store->setQuickSelectionState(QVariant(), 0);
    // The capacity has to be read while the 1,000,000-byte source is still in place; after the
    // reset on the next line it would describe the real drive.
    const int mended = qMin(UsersCount, store->recordCapacity());
    Store::setDiskFreeSpaceSource({});
    // Rules out a capacity so small that the restored count could be confused with the limits used
    // when there is no room.
    QVERIFY(mended > 1);
    QCOMPARE(configuration()->value(SettingsKeys::GuiFileStoreCount).toInt(), mended);
    QCOMPARE(m_pages.log.last("storeCount", "text"), QString::number(mended));
    QCOMPARE(m_pages.log.last("storeCount", "min"), QStringLiteral("1"));
}

int main(int argc, char *argv[])
{
    // Decided before the application object is created, since Qt reads QT_QPA_PLATFORM at that
    // point; without an X11 display the tests run on the offscreen platform.
    if (!useX11TestDisplay())
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return runMainWindowSessionTest<StoreControlsTest>(argc, argv, MainWindowTestProgram::Screen::AsChosen);
}

#include "tst_storecontrols.moc"
