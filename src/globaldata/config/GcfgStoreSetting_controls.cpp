// The storage pages' side of the store module: every setting a page changes
// is kept, sent to the instrument where it applies, and the pages are told
// what the module holds.
#include "GcfgStoreSetting.h"

#include "ConfigModelHost.h"
#include "ConnectManager.h"
#include "GPowerAnalyzer.h"
#include "GcfgDataFlicker.h"
#include "GpckDataBasicItem.h"
#include "GsysConfig_FileSave.h"
#include "SettingsAccess.h"

#include <QDateTime>
#include <QDebug>
#include <QPair>
#include <QRegExp>
#include <QRegExpValidator>

namespace {

using IndexFlag = QPair<int, bool>;

// The pages the module pushes into.
const QString ControlView = QStringLiteral("ControlSetting View");
const QString ItemListView = QStringLiteral("Item List View");
const QString SaveView = QStringLiteral("Save Setting View");

// The item lists of the item list page and their lengths.
const QString BaseList = QStringLiteral("storeBaseItem");
const QString HarmonicList = QStringLiteral("storeHarmonicItem");
const QString MotorList = QStringLiteral("storeMotorItem");
const QString WireBaseList = QStringLiteral("storeBaseItemWire");
const QString WireHarmonicList = QStringLiteral("storeHarmonicItemWire");
const QString UserList = QStringLiteral("storeUserItem");
const QString WaveList = QStringLiteral("storeWaveItem");
const QString WaveMotorList = QStringLiteral("storeWaveMotorItem");
constexpr int BaseListLength = 45;
constexpr int HarmonicListLength = 17;
constexpr int MotorListLength = 11;
constexpr int WireBaseListLength = 54;
constexpr int WireHarmonicListLength = 6;
constexpr int UserListLength = 28;
constexpr int WaveListLength = 2;

// Item codes of the two waves of an element and of the motor.
constexpr int ElementWaveU = 1000;
constexpr int ElementWaveI = 1001;
constexpr int MotorWaveTorque = 1002;
constexpr int MotorWaveSpeed = 1003;

// Unit numbers double as the page numbers of the item setting, so m_currentUnit can be assigned
// straight to m_itemSetting.page. The range tests below rely on the elements coming first, then
// the motor.
constexpr int MotorUnit = GcfgStoreItemSetting::MotorPage;
constexpr int FirstWiringUnit = GcfgStoreItemSetting::FirstWiringGroupPage;
constexpr int LastWiringUnit = GcfgStoreItemSetting::LastWiringGroupPage;
constexpr int UserUnit = GcfgStoreItemSetting::ComputedPage;
constexpr int LastElementUnit = GcfgStoreItemSetting::LastElementPage;
// The current unit when no unit is present.
constexpr int NoUnitPresent = 11;
// Copy indexes: elements 0-7, wiring units 8-10 (unit = index + 1).
constexpr int FirstWiringCopyIndex = 8;
constexpr int LastCopyIndex = 10;

constexpr int EventCount = 8;
constexpr int StoreModeCount = 5;
constexpr int UpdateRate10ms = 10;
constexpr int DefaultUpdateRate = 500;
constexpr qint64 NowOffsetMs = 30000;
constexpr int SecondsPerHour = 3600;
constexpr int SecondsPerMinute = 60;
constexpr int MsPerSecond = 1000;
// The project kinds of a quick selection.
constexpr int NumericKinds = GcfgStoreItemSetting::BasicMasks | GcfgStoreItemSetting::HarmonicMasks;
// The values combine as bits: 1 | 2 gives 3 for both. The item setting takes the same number as
// its kinds when it reports the state of a selection.
constexpr int ProjectNumeric = 1;
constexpr int ProjectWave = 2;
constexpr int ProjectBoth = 3;
constexpr const char *DefaultInstrumentFileName = "user";
// The motor list's items that depend on the motor mode.
constexpr int MotorSingleOnlyItem = 2;
constexpr int FirstMotorPairItem = 6;
constexpr int LastMotorPairItem = 10;

// Every change to a page in this code goes through here. Pages are addressed by view and object
// name, so a name must match the page's spelling exactly, odd spellings included.
void push(const QString &view, const QString &object, const char *property, const QVariant &value)
{
    ConfigModelHost::updateStoragePage(view, object, QLatin1String(property), value);
}

// Value for properties that address one entry of a list: the pair holds the entry's index and its
// new state. "index" pushes with it check or uncheck an item, "enabledIndex" pushes make an entry
// selectable or not.
QVariant flag(int index, bool on)
{
    return QVariant::fromValue(IndexFlag(index, on));
}

void send(const QString &command)
{
    ConnectManager::instance()->sendBytes(command.toLatin1());
}

// With no flicker object this counts as not measuring. Any status other than reset counts as
// measuring, and the callers then keep the settings locked.
bool flickerMeasuring()
{
    const GcfgDataFlicker *flicker = GcfgDataFlicker::instance();
    return flicker && flicker->getMeasureStatus() != GcfgDataFlicker::StateReset;
}

int updateRateSetting()
{
    return SettingsAccess::value(SettingsKeys::SysUpdateRate, DefaultUpdateRate).toInt();
}

QString eventText(int index)
{
    return QStringLiteral("Event<%1>").arg(index + 1);
}

// The index must lie in 0 to LastCopyIndex. Index 0 gives "Element 1", and index 8 gives the first
// wiring name, because 8 - FirstWiringCopyIndex is 0.
QString copyName(int index)
{
    static const QString wiring[] = {QStringLiteral("\u03a3A"), QStringLiteral("\u03a3B"), QStringLiteral("\u03a3C")};
    if (index >= FirstWiringCopyIndex)
        return wiring[index - FirstWiringCopyIndex];
    return QStringLiteral("Element %1").arg(index + 1);
}

// Names that are no copy name count as "Element 1".
int copyIndex(const QString &name)
{
    // Reverses copyName by building each name and comparing, so the two cannot drift apart when a
    // name changes.
    for (int i = 0; i <= LastCopyIndex; ++i) {
        if (copyName(i) == name)
            return i;
    }
    return 0;
}

// The control page fields enabled by each store mode.
struct ModeFields
{
    bool count, interval, event, now, times;
};
// Indexed by the store mode number, so the rows must stay in the order of the modes and of the
// page's choices. Adding a mode means raising StoreModeCount and adding its row at the same
// position.
constexpr ModeFields ModeFieldTable[StoreModeCount] = {
    {true, true, false, false, false}, // manual
    {true, true, false, true, true},   // real time
    {true, true, false, false, false}, // integration
    {true, false, true, false, false}, // event
    {true, false, false, false, false}, // single
};

// Writes every field, also the ones to disable, so nothing stays enabled from the mode shown
// before. One interval flag covers its three fields, and one times flag covers the six start and
// six finish fields.
void pushModeFields(const ModeFields &fields)
{
    push(ControlView, QStringLiteral("storeCount"), "enabled", fields.count);
    for (int i = 1; i <= 3; ++i)
        push(ControlView, QStringLiteral("storeInterval%1").arg(i), "enabled", fields.interval);
    push(ControlView, QStringLiteral("storeEvent"), "enabled", fields.event);
    push(ControlView, QStringLiteral("storeTimeNow"), "enabled", fields.now);
    for (int i = 1; i <= 6; ++i) {
        push(ControlView, QStringLiteral("storeStartTime%1").arg(i), "enabled", fields.times);
        push(ControlView, QStringLiteral("storeFinishTime%1").arg(i), "enabled", fields.times);
    }
}

// "ON"/"OFF"-like words by the page's index; an index outside the table logs and gives nothing.
template <std::size_t N>
QString word(const QLatin1String (&words)[N], int index)
{
    // N is deduced from the table, so the bound follows its length. It is cast to int to keep the
    // comparison signed. Callers treat the empty result as a refusal and return before they store
    // or send anything.
    if (index < 0 || index >= int(N)) {
        qWarning() << "No command word for index" << index;
        return QString();
    }
    return QString(words[index]);
}

} // namespace

// ---- control setting page --------------------------------------------------------------

void GcfgStoreSetting::setStoreModeT(const QVariant &, int channel)
{
    const QString mode = word(InstrumentCommands::StoreModeWords, channel);
    if (mode.isEmpty())
        return;
    // The setting is written only when it differs, but the command and the page update below
    // happen each time, so choosing the same mode again still brings the instrument and the page
    // into line.
    if (storeMode() != channel)
        SettingsAccess::setValue(SettingsKeys::GuiFileStoreMode, channel);
    send(QString(InstrumentCommands::StoreControlMode).arg(mode));
    updateModeControls(channel);
}

void GcfgStoreSetting::setStoreCountT(const QVariant &value, int)
{
    const qint64 count = value.toInt();
    // When storing to the computer the count is the program's own affair and no command goes out.
    // The entered number is also remembered in m_userStoreCount, so that mendStoreCount can bring
    // it back after a full drive forced the count to 0.
    if (storesToComputer()) {
        m_userStoreCount = count;
        ConfigModelHost::setConfigurationValue(SettingsKeys::GuiFileStoreCount, count);
        return;
    }
    SettingsAccess::setValue(SettingsKeys::GuiFileStoreCount, count);
    send(QString(InstrumentCommands::StoreControlCount).arg(count));
}

void GcfgStoreSetting::setStoreEventT(const QVariant &value, int)
{
    const QString text = value.toString();
    // The page delivers the entry's text, so the index is found by comparing with the generated
    // names. "Event<3>" is stored as 2 and sent as 3, since the instrument counts events from 1.
    for (int i = 0; i < EventCount; ++i) {
        if (eventText(i) == text) {
            SettingsAccess::setValue(SettingsKeys::GuiFileStoreEventType, i);
            send(QString(InstrumentCommands::StoreControlTriggerEvent).arg(i + 1));
            return;
        }
    }
    qDebug() << "No store event named" << text;
}

// Returns the interval to use for a requested one: it may not be shorter than the data update
// period, except that 0 stays 0. The result is in whole seconds, rounded up.
int GcfgStoreSetting::adjustedInterval(int seconds) const
{
    const qint64 period = updatePeriodMs();
    // The product is formed in 64 bits so that a long interval cannot overflow. With automatic
    // rate there is no fixed period to compare with, and the request passes unchanged.
    if (qint64(seconds) * MsPerSecond >= period || autoRate())
        return seconds;
    if (period < MsPerSecond)
        return 0;
    if (seconds == 0)
        return 0;
    // Rounds the period up to a whole second, since rounding down would give an interval shorter
    // than one update. With a period of 2500 ms, a request of 1 s becomes (2500 + 999) / 1000 = 3
    // s.
    return int((period + MsPerSecond - 1) / MsPerSecond);
}

// Splits the seconds over the hour, minute and second fields. 3725 gives 1 hour, (3725 - 3600) /
// 60 = 2 minutes and 3725 % 60 = 5 seconds.
void GcfgStoreSetting::pushInterval(int seconds)
{
    push(ControlView, QStringLiteral("storeInterval1"), "text", QString::number(seconds / SecondsPerHour));
    push(ControlView, QStringLiteral("storeInterval2"), "text",
         QString::number((seconds - SecondsPerHour * (seconds / SecondsPerHour)) / SecondsPerMinute));
    push(ControlView, QStringLiteral("storeInterval3"), "text", QString::number(seconds % SecondsPerMinute));
}

void GcfgStoreSetting::setStoreTimeGap(int seconds)
{
    SettingsAccess::setValue(SettingsKeys::GuiFileStoreTimeGap, seconds);
    // The interval can decide which item lists are available, so they are worked out again. While
    // storing or measuring flicker the lists are locked and must not be enabled from here.
    if (m_state == Reset && !flickerMeasuring())
        refreshItemListEnabling();
}

void GcfgStoreSetting::setStoreInterval(int hour, int minute, int second)
{
    const int seconds = hour * SecondsPerHour + minute * SecondsPerMinute + second;
    const int adjusted = adjustedInterval(seconds);
    // The fields are rewritten only when the limit changed the entry; otherwise they already show
    // what was typed.
    if (adjusted != seconds)
        pushInterval(adjusted);
    setStoreTimeGap(adjusted);
    // The instrument takes the interval as entered and applies its own limit.
    send(QString(InstrumentCommands::StoreControlInterval).arg(hour).arg(minute).arg(second));
}

void GcfgStoreSetting::setStoreStartTime(const QVariant &value, int)
{
    const qint64 start = value.toLongLong();
    setStartTime(start);
    // A missing end time reads as the start, so nothing is corrected then. A stored end that lies
    // before the new start is moved up to it, which keeps the end from preceding the start.
    const qint64 end = SettingsAccess::value(SettingsKeys::GuiFileStoreEndTime, start).toLongLong();
    if (end < start)
        setEndTime(start);
}

void GcfgStoreSetting::setStoreEndTime(const QVariant &value, int)
{
    const qint64 now = GPowerAnalyzer::instance()->dataTimeMs();
    const qint64 start = SettingsAccess::value(SettingsKeys::GuiFileStoreStartTime, now).toLongLong();
    // The end may lie neither before the current data time nor before the start. If it is 12:00
    // with a start of 13:00, an entered end of 12:30 becomes 13:00.
    setEndTime(std::max({now, start, value.toLongLong()}));
}

void GcfgStoreSetting::setStoreTimeNow(const QVariant &, int)
{
    // Start and end are both set to the same moment, 30 seconds after the data time, so the start
    // still lies ahead when the commands arrive. The user then moves the end as needed.
    const qint64 at = GPowerAnalyzer::instance()->dataTimeMs() + NowOffsetMs;
    setStartTime(at);
    setEndTime(at);
}

namespace {
// Splits the time into six parts, in local time, and uses them twice: padded with zeros for the
// page fields and as plain numbers for the command. The fifth of March shows "03" and "05" but is
// sent as 3 and 5.
void pushAndSendTime(qint64 ms, const QString &fieldFormat, QLatin1String command)
{
    const QDateTime time = QDateTime::fromMSecsSinceEpoch(ms);
    const QDate date = time.date();
    const QTime clock = time.time();
    const int parts[6] = {date.year(), date.month(), date.day(), clock.hour(), clock.minute(), clock.second()};
    // The field names count from 1, so part 0, the year, goes to field 1. Only the year takes four
    // digits.
    for (int i = 0; i < 6; ++i) {
        const int width = i == 0 ? 4 : 2;
        push(ControlView, fieldFormat.arg(i + 1), "text", QStringLiteral("%1").arg(parts[i], width, 10, QLatin1Char('0')));
    }
    send(QString(command).arg(parts[0]).arg(parts[1]).arg(parts[2]).arg(parts[3]).arg(parts[4]).arg(parts[5]));
}
} // namespace

void GcfgStoreSetting::setStartTime(qint64 ms)
{
    SettingsAccess::setValue(SettingsKeys::GuiFileStoreStartTime, ms);
    pushAndSendTime(ms, QStringLiteral("storeStartTime%1"), InstrumentCommands::StoreControlRealStart);
}

void GcfgStoreSetting::setEndTime(qint64 ms)
{
    SettingsAccess::setValue(SettingsKeys::GuiFileStoreEndTime, ms);
    pushAndSendTime(ms, QStringLiteral("storeFinishTime%1"), InstrumentCommands::StoreControlRealEnd);
}

// Writes the stored times back through the setters, so the page, the settings and the instrument
// agree. On a first run both times default to the data time, and an end before the start is raised
// to it.
void GcfgStoreSetting::initStoreTimes()
{
    const qint64 now = GPowerAnalyzer::instance()->dataTimeMs();
    const qint64 start = SettingsAccess::value(SettingsKeys::GuiFileStoreStartTime, now).toLongLong();
    const qint64 end = SettingsAccess::value(SettingsKeys::GuiFileStoreEndTime, now).toLongLong();
    setStartTime(start);
    setEndTime(std::max(start, end));
}

void GcfgStoreSetting::updateModeControls(int mode)
{
    // The index shown comes from storeMode(), not from the argument, so callers write the new mode
    // to the settings before they call this.
    push(ControlView, QStringLiteral("storeMode"), "index", storeMode());
    // A mode outside the table leaves the fields as they are.
    if (mode < 0 || mode >= StoreModeCount)
        return;
    pushModeFields(ModeFieldTable[mode]);
}

// ---- item list page --------------------------------------------------------------------

void GcfgStoreSetting::setStoreItem(const QString &listName, const QVariant &value, int channel)
{
    const bool on = value.toInt() != 0;
    const QStringList names = m_itemNameMap.value(listName);
    // An unknown list name yields an empty list of names, so this one test refuses both a wrong
    // list and a wrong position before anything is changed.
    if (channel < 0 || channel >= names.size()) {
        qWarning() << "No store item" << channel << "in" << listName;
        return;
    }
    const QString name = names.at(channel);
    const bool onInstrument = !storesToComputer();
    int code = -1;
    QString command;
    // The waves are not looked up in the item table: their codes are fixed constants and the
    // position alone picks one. The element command takes the name from the list as it stands, the
    // motor command one of two fixed words.
    if (listName == WaveList || listName == WaveMotorList) {
        const bool motor = listName == WaveMotorList;
        code = motor ? (channel == 0 ? MotorWaveTorque : MotorWaveSpeed) : (channel == 0 ? ElementWaveU : ElementWaveI);
        if (motor)
            command = QString(InstrumentCommands::StoreItemMotor)
                          .arg(QString(channel == 1 ? InstrumentCommands::StoreMotorSpeedItem
                                                    : InstrumentCommands::StoreMotorTorqueItem))
                          .arg(int(on));
        else
            command = QString(InstrumentCommands::StoreItemElement).arg(m_currentUnit + 1).arg(name).arg(int(on));
    } else {
        // The other lists find their code by name, and the command needs a separate name derived
        // from that code. The list then decides which command form is used and how the unit is
        // given: elements as a number from 1, wiring units as a word.
        code = GpckDataBasicItem::instance()->itemIdByName(name);
        if (code < 0) {
            qWarning() << "No store item named" << name << "in" << listName;
            return;
        }
        const QString commandName = GpckDataBasicItem::itemCommandName(code);
        if (listName == MotorList)
            command = QString(InstrumentCommands::StoreItemMotor).arg(commandName).arg(int(on));
        else if (listName == UserList)
            command = QString(InstrumentCommands::StoreItemUser).arg(commandName).arg(int(on));
        else if (listName == WireBaseList || listName == WireHarmonicList)
            command = QString(InstrumentCommands::StoreItemWiring)
                          .arg(word(InstrumentCommands::StoreWiringWords, m_currentUnit - FirstWiringUnit))
                          .arg(commandName)
                          .arg(int(on));
        else
            command = QString(InstrumentCommands::StoreItemElement).arg(m_currentUnit + 1).arg(commandName).arg(int(on));
    }
    // Reached only once the item is known to be valid, so a refused item leaves the page, the
    // instrument and the masks untouched.
    push(ItemListView, listName, "index", flag(channel, on));
    if (onInstrument)
        send(command);
    // The item setting acts on whichever page is current, so the page must be set before the item
    // is selected or cleared. Otherwise the change could land on another unit.
    m_itemSetting.page = m_currentUnit;
    if (on)
        m_itemSetting.selectItem(code);
    else
        m_itemSetting.deselectItem(code);
    // One item can turn "all" into a partial selection, and the selection also bears on the count
    // range, so both are refreshed.
    refreshQuickSelection(true);
}

void GcfgStoreSetting::setBaseStoreItem(const QVariant &value, int channel)
{
    setStoreItem(BaseList, value, channel);
}

void GcfgStoreSetting::setHarmonicStoreItem(const QVariant &value, int channel)
{
    setStoreItem(HarmonicList, value, channel);
}

void GcfgStoreSetting::setWireBaseStoreItem(const QVariant &value, int channel)
{
    setStoreItem(WireBaseList, value, channel);
}

void GcfgStoreSetting::setWireHarmonicStoreItem(const QVariant &value, int channel)
{
    setStoreItem(WireHarmonicList, value, channel);
}

void GcfgStoreSetting::setMotorStoreItem(const QVariant &value, int channel)
{
    setStoreItem(MotorList, value, channel);
}

void GcfgStoreSetting::setUserItem(const QVariant &value, int channel)
{
    setStoreItem(UserList, value, channel);
}

void GcfgStoreSetting::setWaveStoreItem(const QVariant &value, int channel)
{
    // Elements and the motor have separate wave lists on the page but share this slot; the current
    // unit tells which one was clicked.
    setStoreItem(m_currentUnit == MotorUnit ? WaveMotorList : WaveList, value, channel);
}

void GcfgStoreSetting::setStoreProject(const QVariant &, int channel)
{
    const QString project = word(InstrumentCommands::StoreProjectWords, channel);
    if (project.isEmpty())
        return;
    // The module keeps the project counted from 1 to use it as a kind mask, while the setting and
    // the page keep the zero-based choice. Anything that shows the project must subtract 1 again,
    // as guiInit does.
    m_storeProject = channel + 1;
    SettingsAccess::setValue(SettingsKeys::SysStoreStoreMode, channel);
    send(QString(InstrumentCommands::StoreItemProject).arg(project));
    // With waves alone, units beyond the elements are left and the first present unit is chosen.
    // This has to happen before the refresh below, which reports on the current unit.
    if (m_storeProject == ProjectWave && m_currentUnit > LastElementUnit) {
        m_currentUnit = m_firstPresentUnit;
        push(ItemListView, QStringLiteral("storeUnitElement"), "index", m_currentUnit);
    }
    refreshQuickSelection(true);
}

void GcfgStoreSetting::setUnitElement(const QVariant &, int channel)
{
    m_currentUnit = channel;
    // The count is left alone because changing the displayed unit alters no selection.
    refreshQuickSelection(false);
    refreshItemChecks(channel);
}

// Choice 0 selects everything of the current unit and any other choice clears it. The same change
// is made in three places: on the instrument with one command for all items, in the stored masks,
// and in the check marks of the page.
void GcfgStoreSetting::setQuickSelectionState(const QVariant &, int channel)
{
    const bool all = channel == 0;
    const int on = all ? 1 : 0;
    const int unit = m_currentUnit;
    if (!storesToComputer()) {
        if (unit <= LastElementUnit)
            send(QString(InstrumentCommands::StoreItemElement).arg(unit + 1).arg(QString(InstrumentCommands::StoreItemAllWord)).arg(on));
        else if (unit == MotorUnit) {
            // The motor command is sent only if the analyzer reports a motor in slot 8. The masks
            // and check marks below change either way.
            if (GPowerAnalyzer::instance()->motorInSlot8())
                send(QString(InstrumentCommands::StoreItemMotor).arg(QString(InstrumentCommands::StoreItemAllWord)).arg(on));
        } else if (unit <= LastWiringUnit)
            send(QString(InstrumentCommands::StoreItemWiring)
                     .arg(word(InstrumentCommands::StoreWiringWords, unit - FirstWiringUnit))
                     .arg(QString(InstrumentCommands::StoreItemAllWord))
                     .arg(on));
        else if (unit == UserUnit)
            send(QString(InstrumentCommands::StoreItemUser).arg(QString(InstrumentCommands::StoreItemAllWord)).arg(on));
    }
    const bool onlyBasic = isOnlyStoreBasicData();
    int kinds = NumericKinds;
    // In the numeric project, selecting leaves out the harmonics while only basic data may be
    // stored. Clearing still covers them, so no harmonic item is left selected by accident.
    if (m_storeProject == ProjectNumeric)
        kinds = all && onlyBasic ? int(GcfgStoreItemSetting::BasicMasks) : NumericKinds;
    else if (m_storeProject == ProjectWave)
        kinds = GcfgStoreItemSetting::WaveMasks;
    else
        kinds = NumericKinds | GcfgStoreItemSetting::WaveMasks;
    m_itemSetting.page = unit;
    if (all)
        m_itemSetting.selectAll(kinds);
    else
        m_itemSetting.clearAll(kinds);

    // Pushes one state to each entry of a list, because the page takes check marks one index at a
    // time.
    auto checkAll = [all](const QString &list, int length) {
        for (int i = 0; i < length; ++i)
            push(ItemListView, list, "index", flag(i, all));
    };
    // The lists touched here follow the kinds chosen above: a project of waves alone leaves the
    // numeric check marks as they are.
    if (m_storeProject != ProjectWave) {
        if (unit <= LastElementUnit) {
            checkAll(BaseList, BaseListLength);
            if (!onlyBasic)
                checkAll(HarmonicList, HarmonicListLength);
        } else if (unit == MotorUnit) {
            checkAll(MotorList, MotorListLength);
        } else if (unit == UserUnit) {
            checkAll(UserList, UserListLength);
        } else {
            checkAll(WireBaseList, WireBaseListLength);
            checkAll(WireHarmonicList, WireHarmonicListLength);
        }
    }
    // Only the elements and the motor have wave lists. Their units are the lowest numbers, so one
    // comparison excludes the wiring units and the user page.
    if (m_storeProject != ProjectNumeric && unit <= MotorUnit)
        checkAll(unit == MotorUnit ? WaveMotorList : WaveList, WaveListLength);
    refreshQuickSelection(true);
}

void GcfgStoreSetting::storeCopyItem()
{
    // The candidates were collected by onElementAndWiringAdaptive; the window's answer is handled
    // by onCopiedItemFromTo.
    emit sig_showCopyItemPopWindow(m_copyItemNames);
}

// Copies one unit's selection to several targets in the masks, then asks the instrument for the
// same copy with a single command. Elements copy only to elements and wiring units only to wiring
// units, since their item lists differ; a mixed target is logged and skipped.
void GcfgStoreSetting::onCopiedItemFromTo(const QString &source, const QStringList &targets)
{
    const int from = copyIndex(source);
    const bool fromWiring = from >= FirstWiringCopyIndex;
    int bits = 0;
    for (const QString &target : targets) {
        const int to = copyIndex(target);
        if ((to >= FirstWiringCopyIndex) != fromWiring) {
            qWarning() << "Store items are not copied between an element and a wiring unit:" << source << target;
            continue;
        }
        if (fromWiring)
            m_itemSetting.copyWiringGroupItems(from - FirstWiringCopyIndex, to - FirstWiringCopyIndex);
        else
            m_itemSetting.copyElementItems(from, to);
        // Copy indexes have no place for the motor, so wiring targets move up by one to become
        // unit numbers: index 9 is unit 10.
        refreshItemChecks(to < FirstWiringCopyIndex ? to : to + 1);
        // One bit for each target, at its copy index. Copying Element 1 to Elements 2 and 3 sends
        // source 1 with bits 2 + 4 = 6; copying the first wiring unit to the other two sends
        // source 9 with 512 + 1024 = 1536.
        bits |= 1 << to;
    }
    if (!storesToComputer())
        send(QString(InstrumentCommands::StoreCopy).arg(from + 1).arg(bits));
    refreshQuickSelection(true);
}

void GcfgStoreSetting::refreshQuickSelection(bool withCount)
{
    m_itemSetting.page = m_currentUnit;
    // The selection's kinds are the project's: 1 numeric, 2 waves, 3 both.
    const int state = m_itemSetting.selectionState(m_storeProject);
    // Entry 0 stands for all, 1 for none and 2 for a partial selection. The first two match the
    // choices that setQuickSelectionState receives.
    const int index = state == GcfgStoreItemSetting::AllSelected ? 0 : state == GcfgStoreItemSetting::NothingSelected ? 1 : 2;
    push(ItemListView, QStringLiteral("storeQuickSelection"), "index", index);
    if (withCount)
        refreshStoreCountRange();
}

// The range goes first and the text second, so the shown number is the one left after any
// correction, and it meets the new limits.
void GcfgStoreSetting::refreshStoreCountRange()
{
    applyStoreCountRange();
    push(ControlView, QStringLiteral("storeCount"), "text", QString::number(targetStoreCount()));
}

void GcfgStoreSetting::onStoragePagesShown()
{
    // Applying the range can itself change the target count, so the old value is taken beforehand
    // and the text is rewritten only if it moved.
    const quint64 before = targetStoreCount();
    applyStoreCountRange();
    if (targetStoreCount() != before)
        push(ControlView, QStringLiteral("storeCount"), "text", QString::number(targetStoreCount()));
}

void GcfgStoreSetting::applyStoreCountRange()
{
    const QString count = QStringLiteral("storeCount");
    if (!storesToComputer()) {
        push(ControlView, count, "min", 1);
        push(ControlView, count, "max", int(DefaultStoreCount));
    } else {
        // On the computer the limit is the number of records that still fit. With no room the
        // range becomes 0 to 1, which lets the page show a count of 0.
        const int capacity = recordCapacity();
        push(ControlView, count, "min", capacity > 0 ? 1 : 0);
        push(ControlView, count, "max", capacity > 0 ? capacity : 1);
        // Must run before the target is read again: a count of 0 left from a full drive is first
        // restored to the user's number. Without it the test below would replace the 0 with the
        // whole capacity.
        mendStoreCount(capacity);
        const qint64 target = qint64(targetStoreCount());
        // Cuts a count that no longer fits, or fills in one that is not positive. A target of 800
        // with room for 500 becomes 500, and with no room it becomes 0.
        if (capacity < target || target <= 0)
            ConfigModelHost::setConfigurationValue(SettingsKeys::GuiFileStoreCount, qint64(capacity));
    }
}

// Undoes a count of 0 once there is room again. If the user wanted 800, a full drive forced 0 and
// 1000 records now fit, the count returns to 800; if only 500 fit, it becomes 500.
void GcfgStoreSetting::mendStoreCount(int capacity)
{
    const qint64 target = qint64(targetStoreCount());
    // A negative m_userStoreCount means that no number is remembered yet. The first positive
    // target is taken as the user's, and this must happen before a full drive overwrites it.
    if (m_userStoreCount < 0 && target > 0)
        m_userStoreCount = target;
    // Nothing to mend if the count is not 0, if there is still no room, or if the user entered 0.
    // Passing this test also guarantees a capacity of at least 1, which the bounds below need.
    if (target != 0 || capacity <= 0 || m_userStoreCount == 0)
        return;
    const qint64 userCount = m_userStoreCount > 0 ? m_userStoreCount : qint64(DefaultStoreCount);
    const qint64 mended = qBound<qint64>(1, userCount, capacity);
    qDebug() << "store count 0 left by a full drive set back to" << mended;
    ConfigModelHost::setConfigurationValue(SettingsKeys::GuiFileStoreCount, mended);
}

void GcfgStoreSetting::refreshItemChecks(int unit)
{
    // The page is switched for the queries only and set back to the current unit at the end, so
    // later changes still go to the unit on display.
    m_itemSetting.page = unit;
    auto pushList = [this](const QString &list, int length) {
        if (!m_itemNameMap.contains(list))
            return;
        const QStringList names = m_itemNameMap.value(list);
        const GpckDataBasicItem *items = GpckDataBasicItem::instance();
        // Bounded by both the page's length and the number of names, as the two are kept in
        // different places and may not agree.
        for (int i = 0; i < length && i < names.size(); ++i)
            push(ItemListView, list, "index", flag(i, m_itemSetting.isItemSelected(items->itemIdByName(names.at(i)), false)));
    };
    auto pushWaves = [this](const QString &list, int first, int second) {
        push(ItemListView, list, "index", flag(0, m_itemSetting.isItemSelected(first, false)));
        push(ItemListView, list, "index", flag(1, m_itemSetting.isItemSelected(second, false)));
    };
    if (unit >= 0 && unit <= LastElementUnit) {
        pushList(BaseList, BaseListLength);
        pushList(HarmonicList, HarmonicListLength);
        pushWaves(WaveList, ElementWaveU, ElementWaveI);
    } else if (unit == MotorUnit) {
        pushList(MotorList, MotorListLength);
        pushWaves(WaveMotorList, MotorWaveTorque, MotorWaveSpeed);
    } else if (unit >= FirstWiringUnit && unit <= LastWiringUnit) {
        pushList(WireBaseList, WireBaseListLength);
        pushList(WireHarmonicList, WireHarmonicListLength);
    } else if (unit == UserUnit) {
        pushList(UserList, UserListLength);
    }
    m_itemSetting.page = m_currentUnit;
}

// ---- save setting page -----------------------------------------------------------------

void GcfgStoreSetting::slotTransferModeChanged(const QVariant &, int channel)
{
    const QString mode = word(InstrumentCommands::StoreDumpModeWords, channel);
    if (mode.isEmpty())
        return;
    SettingsAccess::setValue(SettingsKeys::SysStoreTransferMode, channel);
    send(QString(InstrumentCommands::StoreFileConvertAuto).arg(mode));
}

void GcfgStoreSetting::slotStorageLoactionChange(const QVariant &, int channel)
{
    const QString drive = word(InstrumentCommands::StoreDriveWords, channel);
    if (drive.isEmpty())
        return;
    // The setting counts the other way round from the page: choice 0 is stored as 1 and choice 1
    // as 0. Every reader has to apply the same reversal.
    SettingsAccess::setValue(SettingsKeys::SysStoreSaveLocation, channel == 0 ? 1 : 0);
    send(QString(InstrumentCommands::StoreFileDrive).arg(drive));
}

void GcfgStoreSetting::slotNamingModeChange(const QVariant &, int channel)
{
    const QString naming = word(InstrumentCommands::StoreNamingWords, channel);
    if (naming.isEmpty())
        return;
    SettingsAccess::setValue(SettingsKeys::SysStoreSaveNameMethod, channel);
    send(QString(InstrumentCommands::StoreFileNamingType).arg(naming));
    // Only naming mode 2 uses a name typed by the user, so the field is open in that mode alone.
    push(SaveView, QStringLiteral("FileName"), "enabled", channel == 2);
    m_fileSaveConfig->setFileNameMode(channel);
}

void GcfgStoreSetting::slotFileNameChanged(const QVariant &value, int)
{
    applyFileName(value.toString());
}

void GcfgStoreSetting::applyFileName(const QString &text)
{
    // An unchanged text is ignored, so putting the old name back into the field after a refusal
    // cannot cause another command or warning.
    if (text == m_fileName)
        return;
    // validate() takes its text by reference and may alter it, so it works on a copy.
    QString input = text;
    int position = 0;
    // A name that is merely incomplete is refused like a wrong one. White space in an accepted
    // name is removed before it is stored and sent, and a name that consists of nothing else is
    // ignored.
    if (m_fileNameValidator->validate(input, position) == QValidator::Acceptable) {
        QString name = text;
        name.remove(QRegExp(QStringLiteral("[\\s]+")));
        if (name.isEmpty())
            return;
        m_fileName = name;
        SettingsAccess::setValue(SettingsKeys::SysStoreSaveName, name);
        send(QString(InstrumentCommands::StoreFileName).arg(name));
        return;
    }
    // The field still shows the refused text, so the last accepted name is put back before the
    // user is told.
    push(SaveView, QStringLiteral("FileName"), "text", m_fileName);
    ConfigModelHost::showInformation(tr("Warning"), tr("Failed to name file due to invalid name!"));
}

void GcfgStoreSetting::slotNoteChange(const QVariant &value, int)
{
    const QString note = value.toString();
    if (note == m_note)
        return;
    // The note is kept and saved as typed, with its line breaks. Only the copy for the command is
    // changed: a note reading 5" probe is sent as 5"" probe.
    m_note = note;
    SettingsAccess::setValue(SettingsKeys::SysStoreSaveComment, note);
    // Inside the quotes a quote is doubled and a line break dropped, so the
    // note cannot end the string or the command.
    QString quoted = note;
    quoted.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
    quoted.replace(QLatin1String("\""), QLatin1String("\"\""));
    send(QString(InstrumentCommands::StoreFileComment).arg(quoted));
}

// ---- the module drives the pages -------------------------------------------------------

void GcfgStoreSetting::guiInit()
{
    onStorePathChanged();
    const int gap = storeTimeGap();
    const int transferMode = SettingsAccess::value(SettingsKeys::SysStoreTransferMode, 0).toInt();
    const int location = SettingsAccess::value(SettingsKeys::SysStoreSaveLocation, 1).toInt();
    const int naming = SettingsAccess::value(SettingsKeys::SysStoreSaveNameMethod, 0).toInt();
    const int usbState = SettingsAccess::value(SettingsKeys::SysStoreUsbState, 1).toInt();
    // The second storage place can be chosen only if the stored state is 0, which a missing
    // setting does not count as, and only while the instrument does the storing and nothing is
    // running.
    const bool usb = usbState == 0 && !storesToComputer() && m_state == Reset && !flickerMeasuring();
    push(SaveView, QStringLiteral("StorageLoaction"), "enabledIndex", flag(1, usb));
    if (naming != 2)
        push(SaveView, QStringLiteral("FileName"), "enabled", false);
    m_fileName = SettingsAccess::value(SettingsKeys::SysStoreSaveName, QLatin1String(DefaultInstrumentFileName)).toString();
    m_note = SettingsAccess::value(SettingsKeys::SysStoreSaveComment, QString()).toString();
    push(SaveView, QStringLiteral("DumpMode"), "index", transferMode);
    push(SaveView, QStringLiteral("StorageLoaction"), "index", location != 0 ? 0 : 1);
    push(SaveView, QStringLiteral("NamingMethod"), "index", naming);
    push(SaveView, QStringLiteral("FileName"), "text", m_fileName);
    push(SaveView, QStringLiteral("Notes"), "text", m_note);
    pushInterval(gap);
    const int mode = storeMode();
    updateModeControls(mode);
    const int event = SettingsAccess::value(SettingsKeys::GuiFileStoreEventType, 0).toInt();
    // The stored number is limited to 0 to 7 so that a damaged setting still names an existing
    // event.
    emit updateStoreEventType(eventText(qBound(0, event, EventCount - 1)));
    initStoreTimes();
    push(ItemListView, QStringLiteral("storeItemList"), "index", m_storeProject - 1);
    refreshQuickSelection(false);
    m_currentUnit = m_firstPresentUnit;
    refreshItemChecks(m_currentUnit);
    slotSetStoreSettingEnabled();
    emit sig_statusChanged(m_state);
    emit sig_updateStoredCount(m_storedCount);
}

void GcfgStoreSetting::onStorePathChanged()
{
    // During a flicker measurement the masks and the locked pages stay as they are.
    if (flickerMeasuring())
        return;
    // Loading comes first, since the checks, the enabling and the quick selection below all read
    // the masks.
    m_itemSetting.loadMasks();
    refreshItemChecks(m_currentUnit);
    refreshItemListEnabling();
    refreshQuickSelection(true);
    const bool onInstrument = !storesToComputer();
    push(ControlView, QStringLiteral("storeMode"), "enabledIndex", flag(Event, onInstrument));
    setSavePageEnabled(onInstrument);
    // The event mode exists only on the instrument. If the target changes to the computer while it
    // is set, the mode falls back to manual in the settings, then on the page, then on the
    // instrument.
    if (!onInstrument && storeMode() == Event) {
        SettingsAccess::setValue(SettingsKeys::GuiFileStoreMode, Manual);
        updateModeControls(Manual);
        send(QString(InstrumentCommands::StoreManualMode));
    }
}

void GcfgStoreSetting::slotSetStoreSettingEnabled()
{
    const bool enabled = m_state == Reset && !flickerMeasuring();
    setSettingsEnabled(enabled);
    if (!enabled)
        return;
    // These two follow setSettingsEnabled, which enables every list entry at once. They then take
    // away what the update rate, the interval or the motor mode rules out; in the other order
    // those entries would become selectable again.
    refreshItemListEnabling();
    onMotorModeChanged(SettingsAccess::value(SettingsKeys::MotorMotorModes, 0).toInt());
}

void GcfgStoreSetting::slotUpdateRateChanged()
{
    const int gap = storeTimeGap();
    // A slower update rate can make the stored interval too short. Going to a 2000 ms period turns
    // a gap of 1 s into 2 s; a gap that is still long enough passes unchanged.
    const int adjusted = adjustedInterval(gap);
    pushInterval(adjusted);
    if (adjusted != gap)
        SettingsAccess::setValue(SettingsKeys::GuiFileStoreTimeGap, adjusted);
    if (m_state == Reset && !flickerMeasuring())
        refreshItemListEnabling();
    if (SettingsAccess::value(SettingsKeys::SysStoreUsbState, 1).toInt() == 0)
        updateStorageLocationChoices();
}

void GcfgStoreSetting::onMotorModeChanged(int mode)
{
    // Item 2 is available only in motor mode 0 and items 6 to 10 only in the other modes. Both
    // groups are pushed each time, so a change in either direction leaves no wrong entry enabled.
    push(ItemListView, MotorList, "enabledIndex", flag(MotorSingleOnlyItem, mode == 0));
    for (int i = FirstMotorPairItem; i <= LastMotorPairItem; ++i)
        push(ItemListView, MotorList, "enabledIndex", flag(i, mode != 0));
    push(ItemListView, QStringLiteral("checkBox_WaveSpeed"), "text",
         mode != 0 ? QStringLiteral("Torque2") : QStringLiteral("Speed1"));
}

void GcfgStoreSetting::onElementAndWiringAdaptive(int wiring, bool isSignal)
{
    m_copyItemNames.clear();
    // One bit for each element, with bit 0 for Element 1.
    const quint32 elements = GPowerAnalyzer::instance()->elementMask();
    bool firstFound = false;
    int elementCount = 0;
    int wiringCount = 0;
    for (int u = 0; u <= LastCopyIndex; ++u) {
        const bool wiringUnit = u >= FirstWiringCopyIndex;
        const bool present = isSignal && wiringUnit ? (wiring & (1 << (u - FirstWiringCopyIndex))) != 0
                                                    : (elements & (1u << u)) != 0;
        if (present && !firstFound) {
            m_firstPresentUnit = u;
            firstFound = true;
        }
        if ((!present && u == m_currentUnit) || !isSignal) {
            m_currentUnit = m_firstPresentUnit;
            push(ItemListView, QStringLiteral("storeUnitElement"), "index", m_currentUnit);
        }
        if (!present)
            continue;
        m_copyItemNames.append(copyName(u));
        if (wiringUnit)
            ++wiringCount;
        else
            ++elementCount;
    }
    if (!firstFound) {
        m_firstPresentUnit = NoUnitPresent;
        m_currentUnit = NoUnitPresent;
    }
    // A single element or wiring unit has nothing to copy to.
    if (elementCount == 1 && !m_copyItemNames.isEmpty())
        m_copyItemNames.removeFirst();
    // Elements are appended before wiring units, so a lone element is the first name and a lone
    // wiring unit the last. Element 1 with two wiring units leaves the two wiring units, while one
    // of each leaves nothing and disables the copy button.
    if (wiringCount == 1 && !m_copyItemNames.isEmpty())
        m_copyItemNames.removeLast();
    push(ItemListView, QStringLiteral("storeCopyItem"), "enabled", !m_copyItemNames.isEmpty());
}

// Works out which lists can be used. If only basic data may be stored, the other lists are
// unchecked, cleared in the masks and disabled; otherwise they are enabled, unless flicker is
// being measured.
void GcfgStoreSetting::refreshItemListEnabling()
{
    const bool onlyBasic = isOnlyStoreBasicData();
    const QString itemList = QStringLiteral("storeItemList");
    const QString unitList = QStringLiteral("storeUnitElement");
    struct ListUnits
    {
        const QString &list;
        int length;
        int firstUnit, lastUnit;
    };
    // The lists that go beyond basic data, each with the units it applies to. A selection must be
    // cleared on all these units, not just on the one displayed, or hidden items would stay
    // selected.
    const ListUnits restricted[] = {
        {HarmonicList, HarmonicListLength, 0, LastElementUnit},
        {WireHarmonicList, WireHarmonicListLength, FirstWiringUnit, LastWiringUnit},
        {WaveList, WaveListLength, 0, LastElementUnit},
        {WaveMotorList, WaveListLength, MotorUnit, MotorUnit},
        {UserList, UserListLength, UserUnit, UserUnit},
    };
    if (onlyBasic) {
        push(ItemListView, itemList, "index", 0);
        push(ItemListView, itemList, "enabledIndex", flag(1, false));
        if (m_currentUnit == UserUnit)
            push(ItemListView, unitList, "index", 0);
        push(ItemListView, unitList, "enabledIndex", flag(UserUnit, false));
        for (const ListUnits &entry : restricted) {
            for (int i = 0; i < entry.length; ++i)
                push(ItemListView, entry.list, "index", flag(i, false));
            for (int unit = entry.firstUnit; unit <= entry.lastUnit; ++unit) {
                m_itemSetting.page = unit;
                if (entry.list == WaveList || entry.list == WaveMotorList)
                    m_itemSetting.clearAll(GcfgStoreItemSetting::WaveMasks);
                else if (entry.list == UserList)
                    m_itemSetting.clearAll(GcfgStoreItemSetting::BasicMasks);
                else
                    m_itemSetting.clearAll(GcfgStoreItemSetting::HarmonicMasks);
            }
            push(ItemListView, entry.list, "enabled", false);
        }
        refreshQuickSelection(true);
    } else if (!flickerMeasuring()) {
        push(ItemListView, itemList, "enabledIndex", flag(1, true));
        for (const ListUnits &entry : restricted)
            push(ItemListView, entry.list, "enabled", true);
        push(ItemListView, unitList, "enabledIndex", flag(UserUnit, true));
    }
    // Storing numbers and waves together is also ruled out at the 10 ms rate, even if the single
    // lists are allowed, so this choice is decided separately from the block above.
    if (onlyBasic || updateRateSetting() == UpdateRate10ms) {
        if (m_storeProject == ProjectBoth)
            push(ItemListView, itemList, "index", 0);
        push(ItemListView, itemList, "enabledIndex", flag(2, false));
    } else if (!flickerMeasuring()) {
        push(ItemListView, itemList, "enabledIndex", flag(2, true));
    }
    // The loop above leaves the page on the last unit it cleared, so it is set back here for the
    // calls that follow.
    m_itemSetting.page = m_currentUnit;
}

void GcfgStoreSetting::updateStorageLocationChoices()
{
    const QString location = QStringLiteral("StorageLoaction");
    if (!storesToComputer() && m_state == Reset && !flickerMeasuring() && updateRateSetting() != UpdateRate10ms) {
        push(SaveView, location, "enabledIndex", flag(1, true));
        return;
    }
    push(SaveView, location, "enabledIndex", flag(1, false));
    // The second place was selected but can no longer be used, so the page and the setting return
    // to the first, which is stored as 1.
    if (SettingsAccess::value(SettingsKeys::SysStoreSaveLocation, 1).toInt() == 0) {
        push(SaveView, location, "index", 0);
        SettingsAccess::setValue(SettingsKeys::SysStoreSaveLocation, 1);
    }
}

void GcfgStoreSetting::setSettingsEnabled(bool enabled)
{
    const bool toComputer = storesToComputer();
    // The event entry stays disabled when storing to the computer, even if everything else is
    // unlocked.
    for (int i = 0; i < StoreModeCount; ++i)
        push(ControlView, QStringLiteral("storeMode"), "enabledIndex", flag(i, enabled && !(i == Event && toComputer)));
    // Unlocking restores just the fields that the current mode uses; locking switches all of them
    // off.
    if (enabled)
        updateModeControls(storeMode());
    else
        pushModeFields(ModeFields{false, false, false, false, false});
    push(ItemListView, QStringLiteral("storeItemList"), "enabled", enabled);
    push(ItemListView, QStringLiteral("storeQuickSelection"), "enabled", enabled);
    // Unlocking does not bring the copy button back if there is nothing to copy between.
    push(ItemListView, QStringLiteral("storeCopyItem"), "enabled", enabled && !m_copyItemNames.isEmpty());
    const QPair<const QString *, int> lists[] = {{&BaseList, BaseListLength},         {&HarmonicList, HarmonicListLength},
                                                 {&MotorList, MotorListLength},       {&WireBaseList, WireBaseListLength},
                                                 {&WireHarmonicList, WireHarmonicListLength}, {&UserList, UserListLength}};
    for (const auto &list : lists) {
        for (int i = 0; i < list.second; ++i)
            push(ItemListView, *list.first, "enabledIndex", flag(i, enabled));
    }
    push(ItemListView, WaveMotorList, "enabled", enabled);
    push(ItemListView, WaveList, "enabled", enabled);
    // When storing to the computer, the save page stays disabled as onStorePathChanged left it,
    // because its settings concern files on the instrument.
    if (!toComputer)
        setSavePageEnabled(enabled);
}

void GcfgStoreSetting::setSavePageEnabled(bool enabled)
{
    const QString location = QStringLiteral("StorageLoaction");
    if (enabled) {
        const int naming = SettingsAccess::value(SettingsKeys::SysStoreSaveNameMethod, 0).toInt();
        push(SaveView, QStringLiteral("FileName"), "enabled", naming == 2);
        // The second place needs a stored state of 0 and a rate other than 10 ms, the same rate
        // limit that updateStorageLocationChoices applies.
        const bool usb = SettingsAccess::value(SettingsKeys::SysStoreUsbState, 1).toInt() == 0
            && updateRateSetting() != UpdateRate10ms;
        push(SaveView, location, "enabledIndex", flag(1, usb));
    } else {
        push(SaveView, QStringLiteral("FileName"), "enabled", false);
        push(SaveView, location, "enabledIndex", flag(1, false));
    }
    push(SaveView, QStringLiteral("DumpMode"), "enabled", enabled);
    push(SaveView, QStringLiteral("NamingMethod"), "enabled", enabled);
    push(SaveView, QStringLiteral("Notes"), "enabled", enabled);
    push(SaveView, location, "enabledIndex", flag(0, enabled));
}
