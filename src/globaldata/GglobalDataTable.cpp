/*
 * Moves each measurement frame from the raw block into the live analyzer's objects and then tells
 * the rest of the program. A configuration packet sets which elements and motor are present, and
 * frames rely on that table. For a frame, settings are followed first, then data areas are copied
 * under the objects' locks, shown models refreshed, user events evaluated and signals emitted. The
 * record of placed bytes ties writers of the block to this copy: it is filled between frames and
 * cleared once everything has been published.
 */
#include "GglobalDataTable.h"

#include "SettingsKeys.h"
#include "FlickerFrameLog.h"
#include "GPowerAnalyzer.h"
#include "GRealTimePowerAnalyzer.h"
#include "GsysElementMotor.h"
#include "GsysElementNormal.h"
#include "GsysWiringGroup.h"
#include "SettingsAccess.h"
#include "MeasureWindow.h"

#include <QMutexLocker>

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

using namespace GlobalData;
using Item = GpckDataBasicItem;

constexpr unsigned DefaultUpdateRateMs = 500;
constexpr unsigned MinStoreStepMs = 1000;
// Consecutive stored frames are stamped step - 1, step or step + 1 ms apart.
constexpr int StoreJitterSpan = 3;
constexpr float MotorCrestDoubling = 3.0f;
constexpr int FullCircleDegrees = 360;
const char *const DefaultDegreeSpan = "180";

// Shown-window bits in the order in which their models are refreshed.
constexpr quint32 RefreshOrder[] = {MW_WAVE, MW_BAR, MW_VECTOR, MW_FFT, MW_MOTOR, MW_IEC_HARMONIC};

// An operand of a combination counts when its event exists, is on and holds.
bool operandHolds(const UserDefEvent *event)
{
    return event && event->isEnabled() && event->state();
}

// A first code outside 0-2 gives false; a second one outside 0-2 reads as 2
// (end), as the event's own text shows it.
bool combine(int op1, int op2, bool a, bool b, bool c)
{
    if (op1 < UserDefEvent::LogicAnd || op1 > UserDefEvent::LogicEnd)
        return false;
    if (op1 == UserDefEvent::LogicEnd)
        return a;
    if (op2 == UserDefEvent::LogicEnd)
        c = false;
    // Combinations are evaluated strictly left to right, without C++ precedence. With a true, b
    // and c false, OR followed by AND gives (true || false) && false, which is false, whereas a ||
    // (b && c) would be true.
    if (op1 == UserDefEvent::LogicAnd) {
        if (op2 == UserDefEvent::LogicAnd)
            return a && b && c;
        if (op2 == UserDefEvent::LogicOr)
            return (a && b) || c;
        return a && b;
    }
    if (op2 == UserDefEvent::LogicAnd)
        return (a || b) && c;
    if (op2 == UserDefEvent::LogicOr)
        return a || b || c;
    return a || b;
}

} // namespace

bool GglobalDataTable::conditionTermHolds(int compareCode, double value, double threshold)
{
    switch (compareCode) {
    // An unused term must be true, because the caller joins both terms with AND; a one-sided
    // condition then depends on its other term alone.
    case UserDefEvent::CompareNone: return true;
    case UserDefEvent::CompareLess: return value < threshold;
    case UserDefEvent::CompareLessEqual: return value <= threshold;
    case UserDefEvent::CompareGreaterEqual: return value >= threshold;
    case UserDefEvent::CompareGreater: return value > threshold;
    // A NaN measurement counts as different from every threshold, whereas the ordering comparisons
    // are all false for it.
    case UserDefEvent::CompareNotEqual: return std::isnan(value) || value != threshold;
    default: return false;
    }
}

GglobalDataTable *GglobalDataTable::instance()
{
    // Allocated once and not deleted here, so the block handed out by table() is not torn down
    // with the static objects at exit.
    static GglobalDataTable *hub = new GglobalDataTable;
    return hub;
}

GglobalDataTable::GglobalDataTable()
    : m_block(new G_GLOBAL_DATA_TABLE_TYPE())
    , m_config(new CONFIG_TABLE_TYPE())
{
    // The loop below indexes RefreshOrder by the size of m_refreshes, so adding a window means
    // changing both the list and the count.
    static_assert(sizeof RefreshOrder / sizeof RefreshOrder[0] == RefreshedWindowCount, "refresh order");
    for (int i = 0; i < RefreshedWindowCount; ++i)
        m_refreshes[i].windowBit = RefreshOrder[i];
    for (int element = 0; element < ElementCount; ++element) {
        // Lower case, as the store keeps its keys: the look-up then needs no copy.
        m_voltageAutoRangeKeys[element] = QString(SettingsKeys::ElementUIsAutoRangeFormat).arg(element).toLower();
        m_currentAutoRangeKeys[element] = QString(SettingsKeys::ElementIIsAutoRangeFormat).arg(element).toLower();
    }
}

GglobalDataTable::~GglobalDataTable()
{
    delete m_config;
    delete m_block;
}

// Registering again for the same bit replaces the earlier callback. Only the bits listed in
// RefreshOrder have an entry; any other is logged and its callback dropped.
void GglobalDataTable::setWindowRefresh(quint32 windowBit, std::function<void()> refresh)
{
    for (WindowRefresh &entry : m_refreshes) {
        if (entry.windowBit == windowBit) {
            entry.refresh = std::move(refresh);
            return;
        }
    }
    qWarning("GglobalDataTable: no model refresh for window 0x%x", windowBit);
}

void GglobalDataTable::setFlickerHooks(std::function<void()> dataUpdate, std::function<int()> displayElement)
{
    m_flickerDataUpdate = std::move(dataUpdate);
    m_flickerDisplayElement = std::move(displayElement);
}

void GglobalDataTable::setShownWindows(quint32 mask)
{
    m_shownWindows = mask;
    // Refreshing at once lets a newly shown window display the data already held instead of
    // waiting for the next frame.
    refreshShownModels();
}

void GglobalDataTable::addShownWindows(quint32 bits)
{
    m_shownWindows |= bits;
    refreshShownModels();
}

void GglobalDataTable::removeShownWindows(quint32 bits)
{
    m_shownWindows &= ~bits;
}

// Restarts the stored time line at the analyzer's current data time. The block gets the same
// value, so both copies agree before the next stored frame advances them.
void GglobalDataTable::resetStoreTime()
{
    m_storeTimeMs = GPowerAnalyzer::instance()->dataTimeMs();
    m_block->dataTimeMs = m_storeTimeMs;
}

void GglobalDataTable::resendIecClassIfShown()
{
    if ((m_shownWindows & MW_IEC_HARMONIC) && m_iecClassResend)
        m_iecClassResend();
}

void GglobalDataTable::slotConfigTableSync(PACKET_DATA_S *packet)
{
    if (!packet)
        return;
    if (packet->subType == RealTimeAnalyzerSubType) {
        // The call is made for its side effect: it creates the analyzer if it does not exist yet.
        GRealTimePowerAnalyzer::instance();
        return;
    }
    if (packet->subType != ConfigTableSubType)
        return;

    // The table holds 8,220 bytes; a longer payload is cut there rather than
    // written past the table.
    quint32 length = packet->length;
    if (length > sizeof(CONFIG_TABLE_TYPE)) {
        qWarning("configuration table payload of %u bytes cut to %u", length, unsigned(sizeof(CONFIG_TABLE_TYPE)));
        length = sizeof(CONFIG_TABLE_TYPE);
    }
    const char *payload = reinterpret_cast<const char *>(packet) + sizeof(PACKET_DATA_S);
    // A payload shorter than the table replaces only its beginning; the bytes behind it keep what
    // the previous table left there.
    std::memcpy(m_config, payload, length);
    applyConfigTable();
}

void GglobalDataTable::applyConfigTable()
{
    // Another element set: publish the whole block with the next frame.
    m_placed.markAll();
    GPowerAnalyzer *live = GPowerAnalyzer::instance();
    live->applyConfig(m_config);
    // Only present elements receive a board configuration: a mask of 0x05 passes on boards 0 and 2
    // and leaves the other elements' boards alone.
    for (int element = 0; element < ElementCount; ++element) {
        if (m_config->header.elementMask & (1u << element))
            live->setElementBoardConfig(unsigned(element), &m_config->boards[element]);
    }
    // A motor in the slot uses the board entry of that slot, handed to the motor object in
    // addition to the element loop above.
    if (m_config->header.motorWord & MotorInSlot8Bit)
        live->setMotorBoardConfig(&m_config->boards[MotorSlotIndex]);
    live->updateRangeTexts();
    // The wiring groups' element lists follow every new table.
    live->updateElementWiringId();
    emit sigConfigTableChanged();
}

// Handles one complete frame. Storing needs both the store mode and a packet id of at least 1; any
// other frame is still published and evaluated but neither moves the store time nor emits
// storeDataUpdated.
void GglobalDataTable::slotDataTableSync(int packetId, bool storeMode)
{
    const quint32 elementMask = m_config->header.elementMask;
    const quint32 motorWord = m_config->header.motorWord;
    const bool storing = storeMode && packetId >= 1;
    // Must come before advanceStoreTime, which takes its step from the update rate read here.
    followSettings();
    if (storing)
        advanceStoreTime();

    for (int element = 0; element < ElementCount; ++element) {
        if (elementMask & (1u << element))
            pushElement(element);
    }
    if (motorWord != 0)
        pushMotor();

    GPowerAnalyzer *live = GPowerAnalyzer::instance();
    for (int group = 0; group < WiringGroupCount; ++group) {
        if (GsysWiringGroup *object = live->wiringGroupObject(group))
            publishArea(object->mutex(), &object->data, m_publishedGroups[group],
                        qint64(offsetof(G_GLOBAL_DATA_TABLE_TYPE, wiringGroups)) + group * qint64(sizeof(WIRING_GROUP_DATA_TYPE)),
                        qint64(sizeof(WIRING_GROUP_DATA_TYPE)));
    }
    // Cleared only after elements, motor and groups have all copied their share. Bytes noted for
    // an element outside the mask are forgotten here too, which is why a new configuration table
    // marks the whole block again.
    m_placed.clear();

    refreshShownModels();
    if (m_shownWindows & MW_FLICKER)
        publishFlickerState();
    evaluateUserEvents();

    // The signals come last, so directly connected receivers find the objects, models and event
    // states of this frame already in place.
    emit sigDataUpdateAfterConfig();
    emit sigDataUpdated();
    if (storing)
        emit storeDataUpdated();
}

void GglobalDataTable::followSettings()
{
    // The revision number stands for all settings at once: while it is unchanged the cached copies
    // are used, and any change rereads the whole set.
    const quint64 revision = Settings::revision();
    if (revision == m_settingsRevision)
        return;
    m_settingsRevision = revision;
    for (int element = 0; element < ElementCount; ++element) {
        m_voltageAutoRange[element] = SettingsAccess::value(m_voltageAutoRangeKeys[element], 0).toInt() != 0;
        m_currentAutoRange[element] = SettingsAccess::value(m_currentAutoRangeKeys[element], 0).toInt() == 1;
    }
    m_fullCirclePhase =
        SettingsAccess::value(SettingsKeys::GuiMeasureDegree, QLatin1String(DefaultDegreeSpan)).toInt()
        == FullCircleDegrees;
    m_updateRateMs = SettingsAccess::value(SettingsKeys::SysUpdateRate, DefaultUpdateRateMs).toUInt();
}

void GglobalDataTable::advanceStoreTime()
{
    if (m_storeTimeMs != 0) {
        // The step is the update rate but at least 1000 ms. At a rate of 500 the step is 1000, and
        // adding 0, 1 or 2 and taking away 1 gives 999, 1000 or 1001 ms.
        const qint64 step = qMax(m_updateRateMs, MinStoreStepMs);
        m_storeTimeMs += step + (std::rand() % StoreJitterSpan) - 1;
    } else {
        // Zero means no time line has started, so the first stored frame takes the analyzer's own
        // data time without a step.
        m_storeTimeMs = GPowerAnalyzer::instance()->dataTimeMs();
    }
    m_block->dataTimeMs = m_storeTimeMs;
}

void GglobalDataTable::pushElement(int element)
{
    GPowerAnalyzer *live = GPowerAnalyzer::instance();
    // The offset assumes that the element records stand at the very start of the block, one after
    // the other: element 2 begins at twice the record size.
    if (GsysElementNormal *object = live->elementObject(element))
        publishArea(object->mutex(), &object->data, m_publishedElements[element],
                    element * qint64(sizeof(ELEMENT_DATA_TYPE)), qint64(sizeof(ELEMENT_DATA_TYPE)));
    const quint32 voltageStatus = m_block->voltageRangeStatus[element];
    const quint32 currentStatus = m_block->currentRangeStatus[element];
    live->setRangeStatus(element, voltageStatus, currentStatus);
    live->setAutoRange(element, m_voltageAutoRange[element], m_currentAutoRange[element]);

    GsysElementNormal *object = live->elementObject(element);
    if (!object)
        return;
    const int m = live->crestFactorMultiplier();
    ELEMENT_BOARD_CONFIG_TYPE &board = object->boardConfig;
    // Only a tracked range follows the status word of each frame; an untracked one keeps the code
    // and value set by the board configuration. Voltage and current are tracked independently.
    if (board.voltageRangeTracked) {
        board.voltageRangeCode = voltageStatus & RangeCodeMask;
        board.voltageRangeValue = live->voltageRangeValue(element, voltageStatus & RangeIndexMask, m);
    }
    if (board.currentRangeTracked) {
        board.currentRangeCode = currentStatus & RangeCodeMask;
        const unsigned index = currentStatus & RangeIndexMask;
        // With the external sensor on, the same index selects from the sensor ranges instead of
        // the direct current ranges.
        board.currentRangeValue = board.extSensorOn ? live->extSensorRangeValue(element, index, m)
                                                    : live->currentRangeValue(element, index, m);
    }
}

void GglobalDataTable::pushMotor()
{
    GPowerAnalyzer *live = GPowerAnalyzer::instance();
    if (GsysElementMotor *object = live->motorObject())
        publishArea(object->mutex(), &object->data, m_publishedMotor,
                    qint64(offsetof(G_GLOBAL_DATA_TABLE_TYPE, motor)), qint64(sizeof(MOTOR_DATA_TYPE)));
    // Measured motor data is published for every non-zero motor word, but range status and board
    // ranges exist for the motor only when it sits in the slot.
    if (!(m_config->header.motorWord & MotorInSlot8Bit))
        return;
    GsysElementMotor *motor = live->motorObject();
    if (!motor)
        return;
    const quint32 voltageStatus = m_block->voltageRangeStatus[MotorSlotIndex];
    const quint32 currentStatus = m_block->currentRangeStatus[MotorSlotIndex];
    live->setRangeStatus(MotorSlotIndex, voltageStatus, currentStatus);
    ELEMENT_BOARD_CONFIG_TYPE &board = motor->boardConfig;
    // The motor's auto range flags come from its board's tracking flags, not from the settings
    // used for the elements.
    live->setAutoRange(MotorSlotIndex, board.voltageRangeTracked != 0, board.currentRangeTracked != 0);
    // A crest factor of exactly 3 doubles the range values: a table value of 10 becomes 20.
    const int m = board.crestFactor == MotorCrestDoubling ? 2 : 1;
    // Codes index the connected device's tables: masked, and checked against
    // the table size there, so a stray status word never reads past a table.
    if (board.voltageRangeTracked) {
        board.voltageRangeCode = voltageStatus & RangeCodeMask;
        board.voltageRangeValue = live->connectedVoltageRangeValue(board.voltageRangeCode) * m;
    }
    if (board.currentRangeTracked) {
        board.currentRangeCode = currentStatus & RangeCodeMask;
        board.currentRangeValue = live->connectedCurrentRangeValue(board.currentRangeCode, board.extSensorOn != 0) * m;
    }
}

void GglobalDataTable::publishArea(QMutex *mutex, void *target, const void *&lastTarget, qint64 areaOffset,
                                   qint64 areaSize)
{
    // Held through the whole copy, so a reader taking the same lock never sees an area half old
    // and half new.
    QMutexLocker locker(mutex);
    // An object not published to before lacks the bytes of earlier frames, so copying only the
    // newly placed ones would leave it incomplete. It gets the whole area once, and lastTarget
    // remembers it for later frames.
    if (target != lastTarget) {
        std::memcpy(target, reinterpret_cast<const char *>(m_block) + areaOffset, size_t(areaSize));
        lastTarget = target;
        return;
    }
    m_placed.copyInto(target, m_block, areaOffset, areaSize);
}

void GglobalDataTable::refreshShownModels()
{
    for (const WindowRefresh &entry : m_refreshes) {
        if ((m_shownWindows & entry.windowBit) && entry.refresh)
            entry.refresh();
    }
}

void GglobalDataTable::publishFlickerState()
{
    // The flicker model is updated before its display element is asked for and the state is read.
    if (m_flickerDataUpdate)
        m_flickerDataUpdate();
    const int element = m_flickerDisplayElement ? m_flickerDisplayElement() : 0;
    qint32 state = 0;
    // The state is copied out under the lock, and the lock is released before the signal, so a
    // receiver may lock the same object. A run state of 2 is sent as 902; without an object the
    // code is 900.
    if (GsysElementNormal *object = GPowerAnalyzer::instance()->elementObject(element)) {
        QMutexLocker locker(object->mutex());
        state = object->data.flicker.runState;
    }
    emit flickerStateChanged(state + FlickerStateCodeBase);
    qCDebug(lcFlickerFrames, "update flicker data");
}

// Works in two passes, comparisons first, so that combinations use the comparison results of this
// frame. Within the second pass events run in ascending order, so a combination used as an operand
// by a lower-numbered one would still show its previous state there.
void GglobalDataTable::evaluateUserEvents()
{
    GPowerAnalyzer *live = GPowerAnalyzer::instance();

    for (int i = 0; i < GPowerAnalyzer::UserEventCount; ++i) {
        UserDefEvent *event = live->userEvent(i);
        if (!event || !event->isEnabled() || event->mode() != UserDefEvent::ModeCompare)
            continue;
        quint64 time = 0;
        float value = 0.0f;
        int isTime = 0;
        // When the item cannot be read, the event keeps its last state and sends no signal for
        // this frame.
        if (!live->getBasicItemData({event->element(), event->item(), event->order()}, &time, &value, &isTime))
            continue;
        double x = isTime ? double(time) : double(value);
        // With the 360 degree setting, negative phases are moved up before comparing, to match the
        // limits' scale: -30 is tested as 330.
        if (event->item() == Item::ItemPhi && x < 0 && m_fullCirclePhase)
            x += FullCircleDegrees;
        bool first = conditionTermHolds(event->compare(0), x, event->limit(0));
        bool second = conditionTermHolds(event->compare(1), x, event->limit(1));
        // These items count only for wiring groups whose text names 3V3A or 3P4W. For other
        // wirings both terms are forced false, even terms without a comparison, which would
        // otherwise hold.
        if (event->item() >= Item::ItemPosU && event->item() <= Item::ItemPosP) {
            QString wiring;
            QString elements;
            live->wiringGroupText(event->element() - Item::FirstWiringGroupChannel, wiring, elements);
            if (!wiring.contains(QLatin1String("3V3A")) && !wiring.contains(QLatin1String("3P4W")))
                first = second = false;
        }
        const bool state = first && second;
        event->setState(state);
        // Sent on every evaluated frame, not just on a change, so receivers that need edges must
        // compare with the previous state themselves.
        emit event->sigUserEventTirgger(state);
    }

    for (int i = 0; i < GPowerAnalyzer::UserEventCount; ++i) {
        UserDefEvent *event = live->userEvent(i);
        if (!event || !event->isEnabled() || event->mode() != UserDefEvent::ModeCombine)
            continue;
        const bool a = operandHolds(event->operand(0));
        // An end code cuts the chain, so the operand behind it is not consulted and reads as
        // false.
        const bool b = event->logicOperator(0) != UserDefEvent::LogicEnd && operandHolds(event->operand(1));
        const bool c = event->logicOperator(1) != UserDefEvent::LogicEnd && operandHolds(event->operand(2));
        bool result = combine(event->logicCode(0), event->logicOperator(1), a, b, c);
        // Negation applies to the finished result, so a combination that is false because of an
        // unusable first code turns true here.
        if (event->negate())
            result = !result;
        event->setState(result);
        emit event->sigUserEventTirgger(result);
    }
}
