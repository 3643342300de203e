/*
 * Turns the live instrument's range codes, board configuration and stored settings into range
 * values, range texts and wiring lists. The element and motor objects must be attached first,
 * because the range readers find an element's board type, crest factor and ratios through them. On
 * each frame setRangeStatus stores the status words, rangeValues turns them into thousandths of a
 * unit, and scaledRangeValues applies the transformer, sensor or motor scaling on top. The range
 * texts and the wiring group map are caches that change only when updateRangeTexts or
 * updateElementWiringId runs, so both must follow a configuration change. Only the user function
 * results are read and written under a mutex here.
 */
#include "GPowerAnalyzer.h"

#include "SettingsKeys.h"
#include "GRealTimePowerAnalyzer.h"
#include "GsysElementMotor.h"
#include "GsysElementNormal.h"
#include "LogThrottle.h"
#include "RangeTables.h"
#include "SettingsAccess.h"
#include "SystemObjects.h"

#include <QDebug>
#include <QMutexLocker>
#include <QPointer>
#include <QRegularExpression>

#include <array>
#include <cmath>

namespace {

using namespace GlobalData;

// The range tables hold thousandths of a unit, so an entry of 1500 stands for 1.5.
constexpr double MilliPerUnit = 1000.0;
constexpr float CrestFactorDoubling = 3.0f;
// Neighbouring floats around 3 lie about 2.4e-7 apart, so for a float crest factor this tolerance
// accepts exactly 3 and nothing next to it. The wider one for texts also accepts the nearest few
// neighbours.
constexpr double CrestToleranceValues = 1e-7;
constexpr double CrestToleranceTexts = 1e-6;
constexpr int DoubledRange = 2;
constexpr unsigned DefaultUpdateRateMs = 500;
constexpr unsigned DefaultUpdateTimeoutMs = 1000;
constexpr unsigned DefaultRawDataAllSize = 128;
constexpr int MotorModeSecondScaling = 1;
constexpr int RangeTextDecimals = 6;
// The motor slot's status words index the motor analog table with their low byte.
constexpr quint32 MotorRangeByteMask = 0xFFu;

bool isElement(int element)
{
    return element >= 0 && element < ElementCount;
}

// Six fixed decimals guarantee a decimal point, so the pattern can only strip zeros after it:
// 1.500000 becomes 1.5, and 300.000000 loses the point with its zeros and becomes 300, not 3.
QString rangeText(double value)
{
    static const QRegularExpression TrailingZeros(QStringLiteral("(\\.){0,1}0+$"));
    return QString::number(value, 'f', RangeTextDecimals).remove(TrailingZeros).trimmed();
}

} // namespace

// Created on the first call and never deleted, so the pointer stays usable for the rest of the
// process, also while other static objects are being destroyed.
GPowerAnalyzer *GPowerAnalyzer::instance()
{
    static GPowerAnalyzer *analyzer = new GPowerAnalyzer;
    return analyzer;
}

// While the hold setting is on, displays get the GRealTimePowerAnalyzer instance instead of this
// one; forceLive bypasses the setting without reading it.
GPowerAnalyzerBase *GPowerAnalyzer::displayAnalyzer(bool forceLive)
{
    if (!forceLive && SettingsAccess::value(SettingsKeys::SysHoldState, false).toBool())
        return GRealTimePowerAnalyzer::instance();
    return instance();
}

namespace {
// A QPointer becomes null when its object is destroyed. That is how currentAnalyzer falls back to
// the live analyzer instead of returning a dangling pointer.
QPointer<GPowerAnalyzerBase> g_currentAnalyzer;
} // namespace

GPowerAnalyzerBase *GPowerAnalyzer::currentAnalyzer()
{
    GPowerAnalyzerBase *analyzer = g_currentAnalyzer.data();
    return analyzer ? analyzer : instance();
}

// Does not take ownership. Passing null selects the live analyzer again.
void GPowerAnalyzer::setCurrentAnalyzer(GPowerAnalyzerBase *analyzer)
{
    g_currentAnalyzer = analyzer;
}

GPowerAnalyzer::GPowerAnalyzer()
{
    // Until setDataTime delivers a time, the data time is the computer's time at construction.
    m_dataTimeMs = QDateTime::currentMSecsSinceEpoch();
    for (UserDefEvent *&event : m_events) {
        event = new UserDefEvent(this);
        event->setContext(this);
    }
}

// Reads the objects from ProcessObjects, so they must have been published there before this call.
// The unique connection allows repeated calls: without it, each further call would make the range
// update run once more per sigDeviceConnected.
void GPowerAnalyzer::attachSystemObjects()
{
    setObjects(ProcessObjects::elementObjects(), ProcessObjects::wiringGroupObjects(),
               ProcessObjects::motorObject());
    connect(this, &GPowerAnalyzer::sigDeviceConnected, this, &GPowerAnalyzer::updateRangeByCurrentDevice,
            Qt::UniqueConnection);
}

void GPowerAnalyzer::bindObjects(GsysElementNormal *const elements[ElementCount],
                                 GsysWiringGroup *const groups[WiringGroupCount], GsysElementMotor *motor)
{
    // Publishing has to come before attaching, since attachSystemObjects takes no arguments and
    // fetches the objects back from ProcessObjects.
    ProcessObjects::setElementObjects(elements);
    ProcessObjects::setWiringGroupObjects(groups);
    ProcessObjects::setMotorObject(motor);
    attachSystemObjects();
}

void GPowerAnalyzer::applyConfig(const CONFIG_TABLE_TYPE *table)
{
    GPowerAnalyzerBase::applyConfig(table);
    // Emitted after the base class has taken the table, so slots called directly already read the
    // new configuration. A null table emits nothing.
    if (table)
        emit sigMarkElementDisplay();
}

// Element 0's board gives the range for the whole instrument. Without an object for it, min and
// max keep the caller's values, so callers should initialise them.
void GPowerAnalyzer::harmonicOrderRange(int &min, int &max)
{
    if (const ELEMENT_BOARD_CONFIG_TYPE *board = boardConfig(0)) {
        min = int(board->minHarmonicOrder);
        max = int(board->maxHarmonicOrder);
    }
}

bool GPowerAnalyzer::userFunctionEntry(unsigned index, int *status, float *value) const
{
    if (index >= unsigned(UserFunctionCount) || !status || !value)
        return false;
    // Status and value are copied under one lock so that they belong to the same result, even if
    // setUserFunctionResult writes at that moment. When false is returned, the outputs are left
    // untouched.
    QMutexLocker locker(&m_userFunctionMutex);
    *status = m_userFunctionResults[index].status;
    *value = m_userFunctionResults[index].value;
    return true;
}

bool GPowerAnalyzer::setUserFunctionResult(const USER_FUNCTION_RESULT_TYPE *result, int index)
{
    // The index comes from the instrument's packet: anything outside F1-F20 is dropped.
    if (!result || index < 0 || index >= UserFunctionCount) {
        qWarning("GPowerAnalyzer::setUserFunctionResult: function index %d out of range", index);
        return true;
    }
    QMutexLocker locker(&m_userFunctionMutex);
    m_userFunctionResults[index] = *result;
    return true;
}

void GPowerAnalyzer::setDataTime(qint64 milliseconds)
{
    m_dataTimeMs = milliseconds;
}

// In automatic mode the interval is the timeout setting, 1000 ms by default, and otherwise the
// chosen update rate, 500 ms by default.
unsigned GPowerAnalyzer::updateInterval() const
{
    if (SettingsAccess::value(SettingsKeys::SysUpdateRateAuto, false).toBool())
        return SettingsAccess::value(SettingsKeys::SysUpdateRateTimeout, DefaultUpdateTimeoutMs).toUInt();
    return SettingsAccess::value(SettingsKeys::SysUpdateRate, DefaultUpdateRateMs).toUInt();
}

unsigned GPowerAnalyzer::hddSizeGB() const
{
    return SettingsAccess::value(SettingsKeys::GuiRawDataAllSize, DefaultRawDataAllSize).toUInt();
}

namespace {

// Asked for by every range text of a frame: a board type the instrument
// reported but no table knows is logged once per interval.
void warnUnknownBoardType(const ELEMENT_BOARD_CONFIG_TYPE *board, int element)
{
    // One throttle per thread needs no lock, but the interval and the count of withheld reports
    // are then also kept per thread.
    thread_local LogThrottle throttle;
    if (throttle.allow())
        qWarning() << "error !! CurrentBoardType = " << (board ? board->boardType : 0) << "channel = " << element
                   << ", and" << throttle.heldBack() << "more since the last report";
}

} // namespace

// The pointer leads into the element object and is valid only as long as that object lives. Null
// means that no object is attached for the index.
const ELEMENT_BOARD_CONFIG_TYPE *GPowerAnalyzer::boardConfig(int element) const
{
    const GsysElementNormal *object = elementObject(element);
    return object ? &object->boardConfig : nullptr;
}

// An element without a configuration is looked up as board type 0. A type without a table logs a
// warning and counts as one range, so rangeTexts still produces one entry for it.
unsigned GPowerAnalyzer::getVoltageMaxRange(int element) const
{
    const ELEMENT_BOARD_CONFIG_TYPE *board = boardConfig(element);
    const RangeTables::Table table = RangeTables::voltageTable(board ? board->boardType : 0);
    if (!table.values) {
        warnUnknownBoardType(board, element);
        return 1;
    }
    return table.count;
}

unsigned GPowerAnalyzer::getCurrentMaxRange(int element) const
{
    const ELEMENT_BOARD_CONFIG_TYPE *board = boardConfig(element);
    const RangeTables::Table table = RangeTables::currentTable(board ? board->boardType : 0);
    if (!table.values) {
        warnUnknownBoardType(board, element);
        return 1;
    }
    return table.count;
}

unsigned GPowerAnalyzer::getExtSensorMaxRange()
{
    return RangeTables::extSensorTable().count;
}

// Null without a configuration and also for a board type without a table. Check for null before
// using getVoltageMaxRange as the length, because that returns 1 for an unknown type.
const float *GPowerAnalyzer::voltageRangeTable(int element) const
{
    const ELEMENT_BOARD_CONFIG_TYPE *board = boardConfig(element);
    return board ? RangeTables::voltageTable(board->boardType).values : nullptr;
}

const float *GPowerAnalyzer::currentRangeTable(int element) const
{
    const ELEMENT_BOARD_CONFIG_TYPE *board = boardConfig(element);
    return board ? RangeTables::currentTable(board->boardType).values : nullptr;
}

// Converts the table entry to whole units and applies the factor: an entry of 15000 with factor 2
// gives 30. An element without a configuration gives 0.
float GPowerAnalyzer::voltageRangeValue(int element, unsigned index, int factor) const
{
    const ELEMENT_BOARD_CONFIG_TYPE *board = boardConfig(element);
    if (!board)
        return 0.0f;
    return float(RangeTables::voltageTable(board->boardType).at(index) / MilliPerUnit * factor);
}

float GPowerAnalyzer::currentRangeValue(int element, unsigned index, int factor) const
{
    const ELEMENT_BOARD_CONFIG_TYPE *board = boardConfig(element);
    if (!board)
        return 0.0f;
    return float(RangeTables::currentTable(board->boardType).at(index) / MilliPerUnit * factor);
}

// All elements share one external sensor table, so the element plays no part and no configuration
// is needed.
float GPowerAnalyzer::extSensorRangeValue(int element, unsigned index, int factor) const
{
    Q_UNUSED(element)
    return float(RangeTables::extSensorTable().at(index) / MilliPerUnit * factor);
}

int GPowerAnalyzer::crestFactorMultiplier() const
{
    // Element 0's crest factor decides for all elements; without its object the ranges are not
    // doubled.
    const ELEMENT_BOARD_CONFIG_TYPE *board = boardConfig(0);
    if (board && std::fabs(double(board->crestFactor) - CrestFactorDoubling) < CrestToleranceValues)
        return DoubledRange;
    return 1;
}

// This is the range chosen in the settings, not the one reported in the frame, which
// voltageRangeStatus returns.
quint16 GPowerAnalyzer::voltageRangeIndex(int element) const
{
    return quint16(SettingsAccess::value(QString(SettingsKeys::ElementURangeIndexFormat).arg(element), 0).toInt());
}

quint16 GPowerAnalyzer::currentRangeIndex(int element) const
{
    // Direct input and external sensor keep separate range settings. An unset sensor range
    // defaults to the last table entry, an unset direct range to the first.
    if (SettingsAccess::value(QString(SettingsKeys::ElementIIsExtSensorOnFormat).arg(element), false).toBool()) {
        return quint16(SettingsAccess::value(QString(SettingsKeys::ElementIRangeIndexExtFormat).arg(element),
                                             getExtSensorMaxRange() - 1).toInt());
    }
    return quint16(SettingsAccess::value(QString(SettingsKeys::ElementIRangeIndexFormat).arg(element), 0).toInt());
}

// Gives the ranges in thousandths of a unit: a voltage entry of 15000 at crest factor 3 gives
// 30000. Both outputs are zeroed before any lookup, so every failure after the null check leaves 0
// in them.
bool GPowerAnalyzer::rangeValues(int element, float *voltage, float *current) const
{
    if (!voltage || !current)
        return false;
    *voltage = 0.0f;
    *current = 0.0f;
    if (!isElement(element))
        return false;
    const int m = crestFactorMultiplier();
    // A motor in the last slot must skip this branch even if its element bit is set, because its
    // codes index the motor table.
    if (isElementBitSet(element) && !(element == MotorSlotIndex && motorInSlot8())) {
        // The status word carries more than the index, so it is masked before the table lookup.
        const quint32 voltageIndex = m_voltageRangeStatus[element] & RangeIndexMask;
        const quint32 currentIndex = m_currentRangeStatus[element] & RangeIndexMask;
        *voltage = float(voltageRangeValue(element, voltageIndex, m) * MilliPerUnit);
        // Formatted once, in the store's lower case: per-frame readers copy nothing.
        static const auto extSensorKeys = [] {
            std::array<QString, ElementCount> keys;
            for (int e = 0; e < ElementCount; ++e)
                keys[std::size_t(e)] = QString(SettingsKeys::ElementIIsExtSensorOnFormat).arg(e).toLower();
            return keys;
        }();
        // Sensor table entries are used directly as thousandths, while currentRangeValue returns
        // whole units and has to be multiplied back.
        if (SettingsAccess::value(extSensorKeys[std::size_t(element)], false).toBool())
            *current = RangeTables::extSensorTable().at(currentIndex) * m;
        else
            *current = float(currentRangeValue(element, currentIndex, m) * MilliPerUnit);
        return true;
    }
    if (element == MotorSlotIndex && motorInSlot8()) {
        const RangeTables::Table motorTable = RangeTables::motorAnalogTable();
        const quint32 voltageIndex = m_voltageRangeStatus[element] & MotorRangeByteMask;
        const quint32 currentIndex = m_currentRangeStatus[element] & MotorRangeByteMask;
        // The masked byte can be any value from 0 to 255, so both codes are checked before either
        // output is written; one bad code leaves both at 0.
        if (!motorTable.contains(voltageIndex) || !motorTable.contains(currentIndex))
            return false;
        *voltage = motorTable.at(voltageIndex);
        *current = motorTable.at(currentIndex);
        return true;
    }
    // Reached when the element is not present. An empty motor slot counts as success with both
    // ranges 0, any other absent element as failure.
    return element == MotorSlotIndex;
}

void GPowerAnalyzer::scaledRangeValues(int element, float *voltage, float *current) const
{
    if (!voltage || !current)
        return;
    *voltage = 0.0f;
    *current = 0.0f;
    if (!isElement(element))
        return;
    float u = 0.0f;
    float i = 0.0f;
    // The result can be ignored: on failure u and i are 0, and so are the products below.
    rangeValues(element, &u, &i);
    if (element == MotorSlotIndex && motorInSlot8()) {
        const GsysElementMotor *motor = motorObject();
        if (!motor)
            return;
        const ELEMENT_BOARD_CONFIG_TYPE &board = motor->boardConfig;
        // Without an installed mode source the first scaling set applies. The mode changes only
        // the current side; the voltage side uses A and B in both modes. With a range of 5000, A
        // of 2 and B of 10, the voltage side gives 100.
        const bool secondSet = m_motorMode && m_motorMode() == MotorModeSecondScaling;
        const float d = secondSet ? board.motorScaleD2 : board.motorScaleD;
        const float e = secondSet ? board.motorScaleE2 : board.motorScaleE;
        *voltage = float(u / MilliPerUnit * board.motorScaleA * board.motorScaleB);
        *current = float(i / MilliPerUnit * d * e);
        return;
    }
    const ELEMENT_BOARD_CONFIG_TYPE *board = boardConfig(element);
    if (!isElementBitSet(element) || !board)
        return;
    // The crest factor multiplies the range that rangeValues has already doubled: 30000 with a
    // transformer ratio of 1 and crest factor 3 gives 90.
    const float crest = std::fabs(board->crestFactor);
    const float sensor = board->extSensorOn ? board->extSensorRatio : 1.0f;
    *voltage = float(u / MilliPerUnit * board->vtRatio * crest);
    *current = float(i / MilliPerUnit * board->ctRatio * sensor * crest);
}

// Returns the voltage texts first and the current texts second, both empty without a
// configuration. The flag chooses whether crest factor and sensor state come from the board or
// from the settings; the board type comes from the board either way.
QPair<QStringList, QStringList> GPowerAnalyzer::rangeTexts(int element, bool fromBoardConfig) const
{
    QPair<QStringList, QStringList> texts;
    const ELEMENT_BOARD_CONFIG_TYPE *board = boardConfig(element);
    if (!board)
        return texts;
    double crest = 0.0;
    bool extSensor = false;
    if (fromBoardConfig) {
        crest = board->crestFactor;
        extSensor = board->extSensorOn != 0;
    } else {
        crest = SettingsAccess::value(SettingsKeys::GuiWaveCrestFactor, 0).toDouble();
        const QString extSensorKey = QString(SettingsKeys::ElementIIsExtSensorOnFormat).arg(element);
        extSensor = SettingsAccess::value(extSensorKey, false).toBool();
    }
    const int m = std::fabs(crest - CrestFactorDoubling) < CrestToleranceTexts ? DoubledRange : 1;

    const RangeTables::Table voltage = RangeTables::voltageTable(board->boardType);
    const unsigned voltageCount = getVoltageMaxRange(element);
    for (unsigned index = 0; index < voltageCount; ++index)
        texts.first.append(rangeText(voltage.at(index) / MilliPerUnit * m));

    const RangeTables::Table current = extSensor ? RangeTables::extSensorTable() : RangeTables::currentTable(board->boardType);
    const unsigned currentCount = extSensor ? current.count : getCurrentMaxRange(element);
    for (unsigned index = 0; index < currentCount; ++index)
        texts.second.append(rangeText(current.at(index) / MilliPerUnit * m));
    return texts;
}

// Absent elements are skipped and keep the texts of their last update.
void GPowerAnalyzer::updateRangeTexts()
{
    for (int element = 0; element < ElementCount; ++element) {
        if (!isElementBitSet(element))
            continue;
        const QPair<QStringList, QStringList> texts = rangeTexts(element, true);
        if (texts.first != m_voltageRangeTexts[element])
            m_voltageRangeTexts[element] = texts.first;
        if (texts.second != m_currentRangeTexts[element])
            m_currentRangeTexts[element] = texts.second;
    }
}

QStringList GPowerAnalyzer::voltageRangeTexts(int element) const
{
    return isElement(element) ? m_voltageRangeTexts[element] : QStringList();
}

QStringList GPowerAnalyzer::currentRangeTexts(int element) const
{
    return isElement(element) ? m_currentRangeTexts[element] : QStringList();
}

void GPowerAnalyzer::setRatedFreq(unsigned mask, float frequency)
{
    qDebug("+++++++++++++++%s++++++++++++++++", "GPowerAnalyzer::setRatedFreq");
    // Only elements that are in the mask, present and attached take the frequency: mask 0x05 with
    // only elements 0 and 1 present changes element 0 alone. The recorded mask gains bits and is
    // not cleared here.
    for (int element = 0; element < ElementCount; ++element) {
        if (!isElementBitSet(element) || !(mask & (1u << element)) || !m_elements[element])
            continue;
        m_elements[element]->boardConfig.ratedFrequency = frequency;
        m_ratedFreqElementMask |= 1u << element;
    }
    // The caller may address the motor by its slot bit or by the board mark bit, and each counts
    // only if the instrument reports the motor that way. If both match, the slot bit is the one
    // recorded.
    const bool motorBySlot = motorInSlot8() && (mask & MotorInSlot8Bit);
    const bool motorByMark = (m_header.motorWord & MotorBoardMarkBit) && (mask & MotorBoardMarkBit);
    if (m_motor && (motorBySlot || motorByMark)) {
        m_motor->boardConfig.ratedFrequency = frequency;
        m_ratedFreqElementMask |= motorBySlot ? MotorInSlot8Bit : MotorBoardMarkBit;
    }
}

// Covers firstElement and the two after it, skipping absent ones: starting at 3 with element 4
// absent adds bits 3 and 5, which is 0x28.
void GPowerAnalyzer::addRatedFreqElements(unsigned firstElement)
{
    constexpr unsigned GroupSpan = 3;
    for (unsigned element = firstElement; element < firstElement + GroupSpan; ++element) {
        if (isElementBitSet(int(element)))
            m_ratedFreqElementMask |= 1u << element;
    }
}

float GPowerAnalyzer::connectedVoltageRangeValue(quint32 code) const
{
    if (code >= m_connectedVoltageCount)
        return 0.0f;
    return float(RangeTables::connectedVoltageTable().at(code) / MilliPerUnit);
}

float GPowerAnalyzer::connectedCurrentRangeValue(quint32 code, bool extSensor) const
{
    // The three counts are set together in updateRangeByCurrentDevice, so a non-zero sensor count
    // stands for a known device.
    const bool identified = m_connectedExtSensorCount != 0;
    const quint32 size = extSensor ? m_connectedExtSensorCount : m_connectedCurrentCount;
    if (code >= size)
        return 0.0f;
    const RangeTables::Table table = extSensor ? RangeTables::connectedExtSensorTable(identified)
                                               : RangeTables::connectedCurrentTable();
    return float(table.at(code) / MilliPerUnit);
}

// Stores the status words whole; rangeValues masks out the index when it reads them, and the
// status getters return the unmasked words.
void GPowerAnalyzer::setRangeStatus(int element, quint32 voltageStatus, quint32 currentStatus)
{
    if (!isElement(element))
        return;
    m_voltageRangeStatus[element] = voltageStatus;
    m_currentRangeStatus[element] = currentStatus;
}

quint32 GPowerAnalyzer::voltageRangeStatus(int element) const
{
    return isElement(element) ? m_voltageRangeStatus[element] : 0;
}

quint32 GPowerAnalyzer::currentRangeStatus(int element) const
{
    return isElement(element) ? m_currentRangeStatus[element] : 0;
}

void GPowerAnalyzer::setAutoRange(int element, bool voltageAuto, bool currentAuto)
{
    if (!isElement(element))
        return;
    m_voltageAutoRange[element] = voltageAuto;
    m_currentAutoRange[element] = currentAuto;
}

bool GPowerAnalyzer::voltageAutoRange(int element) const
{
    return isElement(element) && m_voltageAutoRange[element];
}

bool GPowerAnalyzer::currentAutoRange(int element) const
{
    return isElement(element) && m_currentAutoRange[element];
}

int GPowerAnalyzer::setWiringGroup(GpckDataBasicItem::E_BoardSlot slot, ZentoWiringGroupType type)
{
    Q_UNUSED(slot)
    Q_UNUSED(type)
    qDebug("+++++++++++++++%s++++++++++++++++", "GPowerAnalyzer::setWiringGroup");
    return 1;
}

UserDefEvent *GPowerAnalyzer::userEvent(int index) const
{
    return (index >= 0 && index < UserEventCount) ? m_events[index] : nullptr;
}

QString GPowerAnalyzer::itemName(int item) const
{
    return GpckDataBasicItem::instance()->itemName(item);
}

bool GPowerAnalyzer::eighthSlotIsPowerCard() const
{
    return isElementBitSet(MotorSlotIndex);
}

// The counts are the same for every device name. Until this slot has run they are 0, which makes
// each code fail the bounds check of the connected range readers.
void GPowerAnalyzer::updateRangeByCurrentDevice(QString tmpDevice)
{
    Q_UNUSED(tmpDevice)
    m_connectedVoltageCount = RangeTables::ConnectedVoltageCount;
    m_connectedCurrentCount = RangeTables::ConnectedCurrentCount;
    m_connectedExtSensorCount = RangeTables::ConnectedExtSensorCount;
}

void GPowerAnalyzer::markGroupElements(int firstElement)
{
    constexpr int GroupSpan = 3;
    // Only the start is clamped to 0, not the end, so a firstElement of -1 covers elements 0 and 1
    // rather than three elements.
    for (int element = qMax(firstElement, 0); element < firstElement + GroupSpan && element < ElementCount; ++element) {
        if (isElementBitSet(element))
            m_elementMarkMask |= 1u << element;
    }
}

// Searches the map built by updateElementWiringId, so the answer is as old as that call. An
// element has one group number and appears in at most one list, so the first hit is enough.
int GPowerAnalyzer::wiringElementCount(int element) const
{
    for (const QList<int> &members : m_groupElements) {
        if (members.contains(element))
            return members.size();
    }
    return 1;
}

void GPowerAnalyzer::updateElementWiringId()
{
    // The lists are appended to, so without clearing them a second call would enter each element
    // twice and double the counts.
    m_groupElements.clear();
    for (int element = 0; element < ElementCount; ++element) {
        const ELEMENT_BOARD_CONFIG_TYPE *board = boardConfig(element);
        if (!isElementBitSet(element) || !board)
            continue;
        const quint32 group = board->wiringGroup;
        // Group numbers start at 1; 0 or a number above the limit means no group. With elements 0
        // to 2 in group 1 and element 3 in group 0, the map holds only group 1, and
        // wiringElementCount gives 3 for element 1 and 1 for element 3.
        if (group >= 1 && group <= quint32(WiringGroupCount))
            m_groupElements[int(group)].append(element);
    }
}
