/*
 * Turns stored element settings, the analyzer's range lists and the board data into the texts,
 * numbers and element lists of the range boxes, and passes wiring changes to the system model or,
 * as commands, to the connection. The settings readers are static and build their key tables once.
 * Range values take two paths: the config functions combine a board's range word with the
 * analyzer's list for it, the others use rangeTexts and a given or stored index. Two hub signals
 * drive the object: a table change only marks a sync as due, and the next data update emits the
 * auto-range values, then the sync signal.
 */
#include "RangeWindowData.h"

#include "ConnectManager.h"
#include "GPowerAnalyzer.h"
#include "GglobalDataTable.h"
#include "GsysElementNormal.h"
#include "RangeCommands.h"
#include "SettingsAccess.h"
#include "SettingsKeys.h"
#include "config/GcfgDataMeasure.h"
#include "config/GcfgDataSystem.h"
#include "config/MeasureCommands.h"

#include <QDebug>

#include <array>

namespace {
// The low bits of a range word index the element's range list.
constexpr unsigned RangeWordIndexMask = 0xFu;
constexpr int ElementCount = RangeWindowData::ElementCount;
constexpr int DefaultPhaseDegree = 180;
constexpr double DefaultSensorRatio = 1000.0;
// Range entries below one unit are shown in thousandths.
constexpr double MilliFactor = 1000.0;
// Significant digits, not decimals: 0.0375 times 1000 prints as "37.5", without the binary
// rounding noise of the product.
constexpr int ItemDigits = 6;

// The key tables and followed slots are indexed with operator[], which checks no bounds, so every
// reader has to pass this test first.
bool isElementIndex(int element)
{
    return element >= 0 && element < ElementCount;
}

// Keys of one per-element setting, formatted once in the store's lower case:
// the per-frame readers copy nothing.
using ElementKeys = std::array<QString, ElementCount>;

// The element goes into the key zero-based, element 0 as "0". Lower-casing comes after arg(), so
// it covers the whole finished key.
ElementKeys elementKeys(QLatin1String format)
{
    ElementKeys keys;
    for (int e = 0; e < ElementCount; ++e)
        keys[std::size_t(e)] = QString(format).arg(e).toLower();
    return keys;
}

// Asks the store on every call. The caller must have checked the element already.
QVariant elementSetting(const ElementKeys &keys, int element, const QVariant &defaultValue)
{
    return SettingsAccess::value(keys[std::size_t(element)], defaultValue);
}

// A per-element setting read on every data update, looked up in the store
// only after the settings changed. Kept per thread: models and file writers
// read the ranges too.
using FollowedElementSettings = std::array<FollowedSetting, ElementCount>;
// Slot and key share the element index, so one array may serve only one key table; otherwise a
// slot would be asked for two different keys in turn.
const QVariant &followedElementSetting(FollowedElementSettings &followed, const ElementKeys &keys, int element,
                                       const QVariant &defaultValue)
{
    return followed[std::size_t(element)].value(keys[std::size_t(element)], defaultValue);
}

// A local static is built on the first call, and C++ does that once even when several threads
// arrive together.
const ElementKeys &voltageAutoKeys()
{
    static const ElementKeys keys = elementKeys(SettingsKeys::ElementUIsAutoRangeFormat);
    return keys;
}

const ElementKeys &currentAutoKeys()
{
    static const ElementKeys keys = elementKeys(SettingsKeys::ElementIIsAutoRangeFormat);
    return keys;
}

const GPowerAnalyzer *analyzer()
{
    return GPowerAnalyzer::instance();
}

// The index test stands first so that the analyzer is asked only about elements 0 to 7. Both of
// its answers must then be true.
bool isInstalled(int element)
{
    return isElementIndex(element) && analyzer()->isChannelPresent(element) && analyzer()->isElementBitSet(element);
}

// The number of a range text. Every reading formatted by its range asks for
// the configured ranges, hundreds of times a frame, and the few texts in
// force are kept with their numbers instead of being parsed each time.
float rangeTextValue(const QString &text)
{
    struct Parsed
    {
        QString text;
        float value = 0.0f;
    };
    // More than the voltage and current ranges of all elements in force.
    constexpr std::size_t KeptTexts = 2 * ElementCount;
    // One cache per thread, so lookups need no lock.
    thread_local std::array<Parsed, KeptTexts> parsed;
    thread_local std::size_t next = 0;
    for (const Parsed &known : parsed) {
        // Unfilled slots hold a null text, and QString compares null and empty as equal. Without
        // the null test an empty text would match an unfilled slot.
        if (!known.text.isNull() && known.text == text)
            return known.value;
    }
    // Slots are overwritten in turn: with all 16 filled, the next new text replaces the oldest
    // one. A text that is no number parses to 0 and is kept like the others.
    Parsed &entry = parsed[next];
    next = (next + 1) % KeptTexts;
    entry.text = text;
    entry.value = text.toFloat();
    return entry.value;
}

// The mask leaves 0 to 15, so only the upper bound needs a test. A word of 0x23 picks entry 3;
// with three entries or fewer the result is 0.
float listEntry(const QStringList &list, unsigned rangeWord)
{
    const int index = int(rangeWord & RangeWordIndexMask);
    return index < list.size() ? rangeTextValue(list.at(index)) : 0.0f;
}

// Null covers both an element that is not installed and one without an object. The pointer leads
// into the analyzer's own object, so use it at once instead of keeping it.
const ELEMENT_BOARD_CONFIG_TYPE *installedBoard(int element)
{
    if (!isInstalled(element))
        return nullptr;
    const GsysElementNormal *object = analyzer()->elementObject(element);
    return object ? &object->boardConfig : nullptr;
}

// One lookup of a range value; `storedIndex` is the stored range index when
// `index` is -1.
float rangeListValue(const QStringList &list, int index, quint16 storedIndex, int element, const char *storedMessage,
                     const char *message)
{
    const bool stored = index == -1;
    // Only the stored word is masked, 0x12 becoming 2. A caller's index is taken as it is, so
    // negatives other than -1 fail the next test.
    const int i = stored ? int(storedIndex & RangeWordIndexMask) : index;
    // One test turns away entry 0, negative indexes and those past the end. An empty list fails it
    // for every index.
    if (i > 0 && i < list.size())
        return list.at(i).toFloat();
    qDebug().noquote() << (stored ? storedMessage : message) + list.join(QLatin1String(", ")) + QLatin1String(". Index is ")
                              + QString::number(i) + QLatin1String(" Element is ") + QString::number(element);
    return 0.0f;
}

// Builds one item per entry, in order, so a box's item index is also the index into the analyzer's
// list. "0.05" becomes "50mV" and "15" becomes "15V".
QStringList boxItems(const QStringList &entries, const QString &milliUnit, const QString &unit, const QString &suffix)
{
    QStringList items;
    items.reserve(entries.size());
    for (const QString &entry : entries) {
        const double value = entry.toDouble();
        items.append(value < 1.0 ? QString::number(value * MilliFactor, 'g', ItemDigits) + milliUnit + suffix
                                 : entry + unit + suffix);
    }
    // Entry 0 went through the loop like the others and is replaced here. An empty list stays
    // empty and gets no "Auto".
    if (!items.isEmpty())
        items[0] = QStringLiteral("Auto");
    return items;
}

// Rating texts by board type 1 to 13.
const char *const RatingTexts[] = {"1000V-5A", "1000V-50A", "1500V-5A", "1500V-50A", "1000V-2A", "1500V-2A", "1000V-40A"};
// The values are positions in RatingTexts; keep both in the same order.
enum Rating { R1000V5A, R1000V50A, R1500V5A, R1500V50A, R1000V2A, R1500V2A, R1000V40A };
// Type t is at position t - 1: type 3 reads position 2, R1000V50A, and so gives "1000V-50A".
constexpr int BoardRatings[] = {R1000V50A, R1000V5A, R1000V50A, R1000V5A, R1500V50A, R1500V5A, R1500V50A,
                                R1500V5A,  R1000V40A, R1500V5A, R1500V50A, R1500V2A, R1000V5A};
constexpr unsigned BoardTypeCount = sizeof(BoardRatings) / sizeof(BoardRatings[0]);
constexpr quint32 BoardType1500V5A = 10;
// Needs its own case because RatingTexts has no 1500V-40A entry.
constexpr quint32 BoardType1500V40A = 11;
} // namespace

// With this object as receiver, Qt drops both connections when it is destroyed.
RangeWindowData::RangeWindowData(QObject *parent)
    : QObject(parent)
{
    GglobalDataTable *hub = GglobalDataTable::instance();
    connect(hub, &GglobalDataTable::sigDataUpdated, this, &RangeWindowData::onDataUpdated);
    connect(hub, &GglobalDataTable::sigConfigTableChanged, this, &RangeWindowData::onConfigTableChanged);
}

RangeWindowData::~RangeWindowData() = default;

// Voltage and current settings have different keys, so each gets its own followed slots. QVariant
// reads the text "0" as false and "1" as true.
bool RangeWindowData::isAutoRange(int type, int element)
{
    if (!isElementIndex(element))
        return false;
    thread_local FollowedElementSettings voltage;
    thread_local FollowedElementSettings current;
    return type == AutoRangeVoltage ? followedElementSetting(voltage, voltageAutoKeys(), element, 0).toBool()
                                    : followedElementSetting(current, currentAutoKeys(), element, 0).toBool();
}

bool RangeWindowData::isExtSensorOn(int element)
{
    static const ElementKeys keys = elementKeys(SettingsKeys::ElementIIsExtSensorOnFormat);
    thread_local FollowedElementSettings followed;
    return isElementIndex(element) && followedElementSetting(followed, keys, element, false).toBool();
}

// An unset ratio reads as 1000, but a bad element index gives 0.
double RangeWindowData::extSensorRatio(int element)
{
    static const ElementKeys keys = elementKeys(SettingsKeys::ElementIExtSensorRatioFormat);
    return isElementIndex(element) ? elementSetting(keys, element, DefaultSensorRatio).toDouble() : 0.0;
}

double RangeWindowData::currentPhase(int element)
{
    static const ElementKeys keys = elementKeys(SettingsKeys::ElementICurrentPhaseFormat);
    return isElementIndex(element) ? elementSetting(keys, element, 0.0).toDouble() : 0.0;
}

bool RangeWindowData::scalingSwitch(int element)
{
    static const ElementKeys keys = elementKeys(SettingsKeys::ElementPowerScalingSwitchFormat);
    thread_local FollowedElementSettings followed;
    return isElementIndex(element) && followedElementSetting(followed, keys, element, false).toBool();
}

// An unset ratio counts as 1, whereas an element outside 0 to 7 gives 0. Check the index before
// dividing by the result; ctRatio and sfRatio behave alike.
double RangeWindowData::vtRatio(int element)
{
    static const ElementKeys keys = elementKeys(SettingsKeys::ElementPowerVtFormat);
    return isElementIndex(element) ? elementSetting(keys, element, 1.0).toDouble() : 0.0;
}

double RangeWindowData::ctRatio(int element)
{
    static const ElementKeys keys = elementKeys(SettingsKeys::ElementPowerCtFormat);
    return isElementIndex(element) ? elementSetting(keys, element, 1.0).toDouble() : 0.0;
}

double RangeWindowData::sfRatio(int element)
{
    static const ElementKeys keys = elementKeys(SettingsKeys::ElementPowerSfFormat);
    return isElementIndex(element) ? elementSetting(keys, element, 1.0).toDouble() : 0.0;
}

int RangeWindowData::syncIndex(int element)
{
    static const ElementKeys keys = elementKeys(SettingsKeys::ElementSyncSyncIndexFormat);
    return isElementIndex(element) ? elementSetting(keys, element, 0).toInt() : 0;
}

int RangeWindowData::wiringId(int element)
{
    static const ElementKeys keys = elementKeys(SettingsKeys::ElementWiringIdFormat);
    return isElementIndex(element) ? elementSetting(keys, element, 0).toInt() : 0;
}

// A stored text that is no unsigned number also converts to 0, so 0 does not prove that the key
// was set.
unsigned RangeWindowData::wiringType(int element)
{
    static const ElementKeys keys = elementKeys(SettingsKeys::ElementWiringTypeFormat);
    return isElementIndex(element) ? elementSetting(keys, element, 0).toUInt() : 0u;
}

bool RangeWindowData::wiringSyncSwitch()
{
    return SettingsAccess::value(SettingsKeys::GuiPowerMeasureWiringSyncSwitch, false).toBool();
}

void RangeWindowData::setWiringSyncSwitch(bool on)
{
    saveSetting(SettingsKeys::GuiPowerMeasureWiringSyncSwitch, on);
}

int RangeWindowData::phaseDegree()
{
    return SettingsAccess::value(SettingsKeys::GuiMeasureDegree, DefaultPhaseDegree).toInt();
}

// The key is passed on as given, without the lower-casing that elementKeys does for the readers.
void RangeWindowData::saveSetting(const QString &key, const QVariant &value)
{
    SettingsAccess::setValue(key, value);
}

// QMultiMap would take the same pair twice, so the contains test is what keeps pairs unique.
// Adding type 1 with element 3 gives true, and adding it again gives false. Neither argument is
// range-checked.
bool RangeWindowData::addAutoRange(int type, int element)
{
    const auto key = AutoRangeType(type);
    if (m_autoRanges.contains(key, element))
        return false;
    m_autoRanges.insert(key, element);
    return true;
}

// remove() returns how many pairs it took out, at most one because addAutoRange keeps them unique.
bool RangeWindowData::removeAutoRange(int type, int element)
{
    return m_autoRanges.remove(AutoRangeType(type), element) > 0;
}

void RangeWindowData::clearAutoRanges()
{
    m_autoRanges.clear();
}

// Goes by the stored auto settings, not by the pairs kept through addAutoRange. An element with
// both ranges on auto gives two signals.
void RangeWindowData::emitAutoRangeValues()
{
    const quint32 mask = analyzer()->elementMask();
    for (int e = 0; e < ElementCount; ++e) {
        // Bit e stands for element e: a mask of 0x05 means elements 0 and 2.
        if (!(mask & (1u << e)))
            continue;
        if (isAutoRange(AutoRangeVoltage, e))
            emit autoRangeValueChanged(AutoRangeVoltage, e, double(configVoltageRange(e)));
        if (isAutoRange(AutoRangeCurrent, e))
            emit autoRangeValueChanged(AutoRangeCurrent, e, double(configCurrentRange(e)));
    }
}

// Reads the same list as voltageRangeTexts, so the index of a box item can be passed straight in.
float RangeWindowData::voltageValue(int element, int index) const
{
    if (!isInstalled(element))
        return 0.0f;
    return rangeListValue(analyzer()->rangeTexts(element, false).first, index, analyzer()->voltageRangeIndex(element),
                          element, "Get config voltage value error. List is ", "Get voltage value error. List is ");
}

float RangeWindowData::currentValue(int element, int index) const
{
    if (!isInstalled(element))
        return 0.0f;
    return rangeListValue(analyzer()->rangeTexts(element, false).second, index, analyzer()->currentRangeIndex(element),
                          element, "Get config current value error. List is ", "Get current value error. List is ");
}

// Takes the index from the board's range word on each call, so the result follows the board data,
// not the stored range index.
float RangeWindowData::configVoltageRange(int element) const
{
    const ELEMENT_BOARD_CONFIG_TYPE *board = installedBoard(element);
    return board ? listEntry(analyzer()->voltageRangeTexts(element), board->voltageRangeCode) : 0.0f;
}

float RangeWindowData::configCurrentRange(int element) const
{
    const ELEMENT_BOARD_CONFIG_TYPE *board = installedBoard(element);
    return board ? listEntry(analyzer()->currentRangeTexts(element), board->currentRangeCode) : 0.0f;
}

QStringList RangeWindowData::voltageRangeTexts(int element) const
{
    if (!isElementIndex(element))
        return QStringList();
    return boxItems(analyzer()->rangeTexts(element, false).first, QStringLiteral("mV"), QStringLiteral("V"), QString());
}

// The sensor setting changes only unit and suffix here; the numbers come from the same analyzer
// call either way. "0.025" shows as "25mV(Ext)" with the sensor on and as "25mA" without.
QStringList RangeWindowData::currentRangeTexts(int element) const
{
    if (!isElementIndex(element))
        return QStringList();
    const QStringList entries = analyzer()->rangeTexts(element, false).second;
    if (isExtSensorOn(element))
        return boxItems(entries, QStringLiteral("mV"), QStringLiteral("V"), QStringLiteral("(Ext)"));
    return boxItems(entries, QStringLiteral("mA"), QStringLiteral("A"), QString());
}

void RangeWindowData::updateRangeTexts()
{
    GPowerAnalyzer::instance()->updateRangeTexts();
}

// The position is the element, so a mask of 0x05 gives 1, 0, 1 and five zeros, where
// presentElements gives 0 and 2.
QList<int> RangeWindowData::elementPresence() const
{
    QList<int> presence;
    const quint32 mask = analyzer()->elementMask();
    for (int e = 0; e < ElementCount; ++e)
        presence.append((mask & (1u << e)) ? 1 : 0);
    return presence;
}

QList<int> RangeWindowData::presentElements() const
{
    QList<int> elements;
    const quint32 mask = analyzer()->elementMask();
    for (int e = 0; e < ElementCount; ++e) {
        if (mask & (1u << e))
            elements.append(e);
    }
    return elements;
}

// With types 2, 2 and 5 on elements 0, 1 and 2, the result is type 2 with elements 0 and 1.
QMap<int, QList<int>> RangeWindowData::boardGroups() const
{
    QMap<int, QList<int>> groups;
    for (int e = 0; e < ElementCount; ++e) {
        if (const ELEMENT_BOARD_CONFIG_TYPE *board = installedBoard(e))
            groups[int(board->boardType)].append(e);
    }
    // erase() invalidates its iterator and returns the following one, so the loop steps forward
    // itself only when it keeps a group.
    for (auto it = groups.begin(); it != groups.end();)
        it = it->size() == 1 ? groups.erase(it) : std::next(it);
    return groups;
}

QString RangeWindowData::boardName(int element) const
{
    if (!isElementIndex(element))
        return QString();
    const GsysElementNormal *object = analyzer()->elementObject(element);
    // A missing object counts as type 0, which ends in the empty name below.
    const quint32 type = object ? object->boardConfig.boardType : 0;
    if (type == BoardType1500V5A)
        return QStringLiteral("1500V-5A");
    if (type == BoardType1500V40A)
        return QStringLiteral("1500V-40A");
    // Keeps type - 1 within the table's positions 0 to 12.
    if (type < 1 || type > BoardTypeCount)
        return QString();
    return QString::fromLatin1(RatingTexts[BoardRatings[type - 1]]);
}

QList<int> RangeWindowData::wiringGroupElements(int element) const
{
    const GcfgDataSystem *system = GcfgDataSystem::instance();
    if (!system || !isElementIndex(element))
        return QList<int>();
    return system->wiringElements(wiringId(element));
}

bool RangeWindowData::canWireElements(int firstElement, int count) const
{
    return analyzer()->canWireElements(firstElement, count);
}

// Only informs the model; sendWiringCommand is the separate step that reaches the connection.
// Without a model nothing happens.
void RangeWindowData::applyWiring(int startElement, int count, int wiringIndex)
{
    if (GcfgDataSystem *system = GcfgDataSystem::instance())
        system->onWiringChanged(startElement, count, wiringIndex);
}

void RangeWindowData::sendWiringCommand(int element, int wiringIndex)
{
    // Runs before the argument check, so the reset happens even when the index is then rejected
    // and no command goes out.
    if (GcfgDataMeasure *measure = GcfgDataMeasure::instance())
        measure->onResetRangeConfigWidget();
    if (!isElementIndex(element) || wiringIndex < 0 || wiringIndex >= RangeCommands::WiringModeCount)
        return;
    // The command counts elements from one: element 2 is sent as 3. The index check above also
    // protects the WiringTokens lookup.
    sendCommand(QString(MeasureCommands::WiringMode)
                    .arg(element + 1)
                    .arg(RangeCommands::WiringTokens[wiringIndex])
                    .toLatin1());
}

void RangeWindowData::sendCommand(const QByteArray &command)
{
    ConnectManager::instance()->sendBytes(command);
}

// The order matters to receivers: auto-range values of this update arrive before the sync signal.
void RangeWindowData::onDataUpdated()
{
    emitAutoRangeValues();
    if (m_cfgSyncState == CfgSyncDue) {
        emit sigSyncCfgTable();
        m_cfgSyncState = CfgSyncIdle;
    }
}

// Only sets a mark, so several table changes between two data updates end in a single sync signal.
void RangeWindowData::onConfigTableChanged()
{
    m_cfgSyncState = CfgSyncDue;
}
