/*
 * Keeps the settings of the harmonic bar graph, copies harmonic records into one value vector per
 * item, and ranks the largest orders. Settings come from the store through loadSettings; the
 * setters then change a member, store it and send a command to the instrument, and many also emit
 * a signal for the views. New data enters through slotDataUpdate, which finds the record
 * addresses, refills the vectors of the shown items and announces them. getTop10Orders works on
 * those vectors and on the counts stored with them, so it reflects the last update.
 */
#include "GcfgDataBar.h"

#include "ConnectManager.h"
#include "GPowerAnalyzer.h"
#include "GglobalDataTable.h"
#include "GsysElementNormal.h"
#include "GsysWiringGroup.h"
#include "MeasureWindow.h"
#include "SettingsAccess.h"
#include "ValueFormat.h"

#include <QDebug>
#include <QMutexLocker>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

namespace {

using Bar = GcfgDataBar;

// One row per function. The row number is the function number kept in m_fuction and in the
// settings, so moving a row changes what a stored number selects. The offset is in bytes from the
// start of a harmonic record.
struct BarFunction
{
    const char *name;
    const char *command;
    const char *unit;
    std::size_t offset;
};

// The order matters beyond the names: updateBarVectors treats the rows after λ as phase functions
// that wiring groups lack.
const BarFunction Functions[Bar::FunctionCount] = {
    {"U", "U", "V", offsetof(HARMONIC_RECORD_TYPE, u)},
    {"I", "I", "A", offsetof(HARMONIC_RECORD_TYPE, i)},
    {"P", "P", "W", offsetof(HARMONIC_RECORD_TYPE, p)},
    {"S", "S", "VA", offsetof(HARMONIC_RECORD_TYPE, s)},
    {"Q", "Q", "Var", offsetof(HARMONIC_RECORD_TYPE, q)},
    {"Z", "Z", "Ω", offsetof(HARMONIC_RECORD_TYPE, z)},
    {"Rs", "RS", "Ω", offsetof(HARMONIC_RECORD_TYPE, rs)},
    {"Xs", "XS", "Ω", offsetof(HARMONIC_RECORD_TYPE, xs)},
    {"Xp", "XP", "Ω", offsetof(HARMONIC_RECORD_TYPE, xp)},
    {"Rp", "RP", "Ω", offsetof(HARMONIC_RECORD_TYPE, rp)},
    {"λ", "LAMBda", " ", offsetof(HARMONIC_RECORD_TYPE, lambda)},
    {"Φ", "PHI", "°", offsetof(HARMONIC_RECORD_TYPE, phi)},
    {"ΦU", "PHIU", "°", offsetof(HARMONIC_RECORD_TYPE, phiU)},
    {"ΦI", "PHII", "°", offsetof(HARMONIC_RECORD_TYPE, phiI)},
};

constexpr const char *ItemColors[Bar::ItemCount] = {"#FFFF00", "#00FF00", "#00BFFF"};
constexpr const char *SplitModeTokens[Bar::SplitModeCount] = {"SINGle", "DUAL", "TRIad"};
constexpr const char *GroupTokens[] = {"SIGMA", "SIGMB", "SIGMC"};
// Counted in floats, not bytes, because records are walked through const float pointers; the
// assertion below makes sure the division leaves no remainder.
constexpr int RecordStride = int(sizeof(HARMONIC_RECORD_TYPE) / sizeof(float));
static_assert(sizeof(HARMONIC_RECORD_TYPE) % sizeof(float) == 0, "records are whole floats");
// Upper order limit used by getTop10Orders when the store has none.
constexpr int DefaultMaxOrder = 500;

using SettingsAccess::key;
using SettingsAccess::stored;

// A value that is no number or lies outside first to last is replaced by the fallback, not
// clamped: with a range of 0 to 2 and a fallback of 0, a stored 7 gives 0.
int storedInRange(const QVariant &value, int first, int last, int fallback)
{
    bool ok = false;
    const int number = value.toInt(&ok);
    return ok && number >= first && number <= last ? number : fallback;
}

void sendCommand(const QString &command)
{
    ConnectManager::instance()->sendCommand(command);
}

// A local static is built on first use, so the source can be set before any GcfgDataBar exists.
std::function<QString()> &shownWindowsQuerySource()
{
    static std::function<QString()> source;
    return source;
}

bool isFinite(double value)
{
    return std::isfinite(value);
}

} // namespace

GcfgDataBar::GcfgDataBar(QObject *parent)
    : IModule(parent)
    , m_sortData(OrderCount, 0.0)
    , m_top10Orders(RankingSize, -1)
    , m_minOrderKey(key(BarKeys::MinOrder).toLower())
    , m_maxOrderKey(key(BarKeys::MaxOrder).toLower())
{
    // Runs before the registration at the end, so the first refresh call meets valid indices and
    // sized vectors.
    loadSettings();
    for (int item = 0; item < ItemCount; ++item) {
        // Same length as m_sortData, which lets getTop10Orders copy a whole vector without
        // resizing.
        m_barData[item].assign(OrderCount, 0.0);
        m_items[item].m_color = QString::fromLatin1(ItemColors[item]);
    }
    for (const BarFunction &function : Functions) {
        m_functionNames << QString::fromUtf8(function.name);
        m_functionCommands << QString::fromLatin1(function.command);
    }
    // The callback captures this and is not withdrawn here, so the object must outlive the data
    // table's use of it; instance() sees to that.
    GglobalDataTable::instance()->setWindowRefresh(MW_BAR, [this] { slotDataUpdate(); });
}

GcfgDataBar *GcfgDataBar::instance()
{
    // Never destroyed: the data hub keeps calling it until the program ends.
    static GcfgDataBar *module = new GcfgDataBar();
    return module;
}

// Reads the store again and then reports everything, so views connected by now show the stored
// state.
void GcfgDataBar::cfgDataInit()
{
    loadSettings();
    guiInit();
}

void GcfgDataBar::loadSettings()
{
    // The store holds the instrument's file: every value is checked before it
    // indexes or bounds anything.
    m_splitMode = storedInRange(stored(BarKeys::ScreenNums, 0), 0, SplitModeCount - 1, 0);
    m_startOrder = quint16(storedInRange(stored(BarKeys::StarPointsOrder, DefaultStartOrder), 0, MaxStartOrder,
                                         DefaultStartOrder));
    m_endOrder = quint16(storedInRange(stored(BarKeys::EndPointsOrder, DefaultEndOrder), MinEndOrder, LastOrder,
                                       DefaultEndOrder));
    // Each limit is valid alone, but the pair may be closer than OrderSpan. The start is kept and
    // the end moves up; the store itself is not corrected.
    if (m_endOrder < m_startOrder + OrderSpan)
        m_endOrder = quint16(m_startOrder + OrderSpan);
    m_minOrder = quint16(storedInRange(stored(BarKeys::MinOrder, 0), 0, LastOrder, 0));
    m_markMode = storedInRange(stored(BarKeys::IsCursorOn, 0), 0, 1, 0);
    m_markPlusOrder = quint16(storedInRange(stored(BarKeys::CursorOnePosition, 0), 0, LastOrder, 0));
    m_markMulOrder = quint16(storedInRange(stored(BarKeys::CursorTwoPosition, 0), 0, LastOrder, 0));
    m_linkageMode = storedInRange(stored(BarKeys::IsCursorConnected, 0), 0, 1, 0);

    for (unsigned n = 0; n < unsigned(ItemCount); ++n) {
        BarItem &item = m_items[n];
        item.m_fuction = storedInRange(stored(BarKeys::ObjectIndex, int(n), int(n)), 0, FunctionCount - 1, int(n));
        item.m_elementNu = storedInRange(stored(BarKeys::ChannelIndex, int(n), 0), 0, ChannelCount - 1, 0);
        item.m_sortFunctionOn = storedInRange(stored(BarKeys::IsTop10On, int(n), 0), 0, 1, 0);
        bool ok = false;
        const double upper = stored(BarKeys::UpperScale, int(n), DefaultUpperScale).toDouble(&ok);
        // NaN fails both comparisons and so falls back to the default as well.
        item.m_upperScale = ok && upper >= 0.0 && upper <= MaxUpperScale ? upper : DefaultUpperScale;
        item.m_scaleMode = storedInRange(stored(BarKeys::ScaleMode, int(n), 0), 0, 1, 0);
        // Vertical mode and base position have separate keys for manual and fixed scaling, so the
        // scale mode must be read before them. The setters choose the key by the same test.
        const bool manual = item.m_scaleMode != ScaleFixed;
        item.m_vertial = storedInRange(stored(manual ? BarKeys::ShowMode : BarKeys::ShowModeAuto, int(n), 1), 0, 1, 1);
        item.m_basePosition =
            storedInRange(stored(manual ? BarKeys::BasePosition : BarKeys::BasePositionAuto, int(n), 1), 0, 1, 1);
    }
}

// For example, start 1 and end 50 give "1--50".
QString GcfgDataBar::orderText() const
{
    return QStringLiteral("%1--%2").arg(m_startOrder).arg(m_endOrder);
}

// Emits the whole state without changing, storing or sending anything. In the paired signals, 0
// means the start order or plus cursor and 1 the end order or second cursor.
void GcfgDataBar::guiInit()
{
    emit sigUpdateOrder(0, m_startOrder);
    emit sigUpdateOrder(1, m_endOrder);
    emit sigOrderChanged(orderText());
    emit sigUpdateMark(m_markMode);
    emit sigUpdateMarkOrder(0, m_markPlusOrder);
    emit sigUpdateMarkOrder(1, m_markMulOrder);
    emit sigUpdateLinkage(m_linkageMode);
    emit sigSplisChanged(m_splitMode);
    for (int i = 0; i < ItemCount; ++i) {
        const BarItem &item = m_items[i];
        emit sigUpdateSort(i, item.m_sortFunctionOn);
        emit sigElementNuChanged(i, item.m_elementNu);
        emit sigFunctionChanged(i, getFunctionName(item.m_fuction));
        emit sigUpdateVertial(i, item.m_vertial);
        emit sigUpdateUpperScale(i, item.m_upperScale);
        qDebug() << "bar guiInit index =" << i << "m_sortFunctionOn" << item.m_sortFunctionOn << "m_elementNu"
                 << item.m_elementNu << "m_fuction" << item.m_fuction << "m_vertial" << item.m_vertial
                 << "m_upperScale" << item.m_upperScale;
    }
}

QString GcfgDataBar::getFunctionName(int function) const
{
    return isValidFunction(function) ? m_functionNames.at(function) : QString();
}

QString GcfgDataBar::functionUnit(int function)
{
    return isValidFunction(function) ? QString::fromUtf8(Functions[function].unit) : QString();
}

// Appends to the caller's text; an invalid item leaves the text as it was.
void GcfgDataBar::getUnit(unsigned item, QString &text) const
{
    if (isValidItem(item))
        text += functionUnit(m_items[item].m_fuction);
}

// Raising the start order does not move the cursors, so a cursor can lie below the shown range. It
// can also lie below the lowest order the analyzer reports, which is checked separately.
bool GcfgDataBar::isMarkBeforeValidStart(int which) const
{
    int lowest = 0;
    int highest = 0;
    GPowerAnalyzer::instance()->harmonicOrderRange(lowest, highest);
    return markOrder(which) < m_startOrder || int(markOrder(which)) < lowest;
}

void GcfgDataBar::storeItemValue(const char *format, unsigned item, const QVariant &value)
{
    SettingsAccess::setValue(key(format, int(item)), value);
}

// Called by both the channel and the function setter, because one command carries both choices.
void GcfgDataBar::sendFunctionCommand(unsigned item)
{
    const BarItem &bar = m_items[item];
    if (!isValidChannel(bar.m_elementNu) || !isValidFunction(bar.m_fuction))
        return;
    // Elements are sent as numbers counted from 1, so channel 0 becomes "1". Channels from
    // FirstGroupChannel on are wiring groups: the first becomes "SIGMA", the next "SIGMB".
    const QString channel = bar.m_elementNu < FirstGroupChannel
        ? QString::number(bar.m_elementNu + 1)
        : QString::fromLatin1(GroupTokens[bar.m_elementNu - FirstGroupChannel]);
    // The two texts go in with one arg call, so a place marker inside the first could not be
    // filled by the second.
    sendCommand(QString::fromLatin1(BarCommands::Function)
                    .arg(item + 1)
                    .arg(m_functionCommands.at(bar.m_fuction), channel));
}

// An invalid item or channel is dropped before anything changes. The signals go out before the
// store and the instrument are updated, and the bar values follow with the next slotDataUpdate.
void GcfgDataBar::setElementNu(unsigned item, int channel)
{
    if (!isValidItem(item) || !isValidChannel(channel))
        return;
    m_items[item].m_elementNu = channel;
    emit sigElementNuChanged(int(item), channel);
    emit sigUpdate(int(item));
    storeItemValue(BarKeys::ChannelIndex, item, channel);
    sendFunctionCommand(item);
}

// Follows the same steps as setElementNu; the function number must be valid because it later
// indexes the function table and the name lists.
void GcfgDataBar::setFunction(unsigned item, int function)
{
    if (!isValidItem(item) || !isValidFunction(function))
        return;
    m_items[item].m_fuction = function;
    emit sigFunctionChanged(int(item), getFunctionName(function));
    emit sigUpdate(int(item));
    storeItemValue(BarKeys::ObjectIndex, item, function);
    sendFunctionCommand(item);
}

// Any mode other than ScaleFixed counts as manual. The mode also decides under which keys
// setVertial and setBasePosition store their values.
void GcfgDataBar::setScaleMode(unsigned item, int mode)
{
    if (!isValidItem(item))
        return;
    m_items[item].m_scaleMode = mode;
    storeItemValue(BarKeys::ScaleMode, item, mode);
    sendCommand(QString::fromLatin1(BarCommands::ScalingMode)
                    .arg(item + 1)
                    .arg(QLatin1String(mode != ScaleFixed ? "MANual" : "FIXed")));
}

void GcfgDataBar::setVertial(unsigned item, int mode)
{
    if (!isValidItem(item))
        return;
    BarItem &bar = m_items[item];
    bar.m_vertial = mode;
    emit sigUpdateVertial(int(item), mode);
    emit sigUpdate(int(item));
    // Stored under the key of the current scale mode, where loadSettings looks for it.
    storeItemValue(bar.m_scaleMode != ScaleFixed ? BarKeys::ShowMode : BarKeys::ShowModeAuto, item, mode);
    sendCommand(QString::fromLatin1(BarCommands::Vertical)
                    .arg(item + 1)
                    .arg(QLatin1String(mode != VerticalLinear ? "LOG" : "LINear")));
}

// A refused position returns before the signal, the store and the command, so all of them keep the
// old value.
void GcfgDataBar::setBasePosition(unsigned item, int position)
{
    if (!isValidItem(item))
        return;
    BarItem &bar = m_items[item];
    if (position == BaseBottom)
        bar.m_basePosition = BaseBottom;
    else if (position == BaseCentre && bar.m_vertial == VerticalLinear)
        bar.m_basePosition = BaseCentre;
    else
        return; // a logarithmic scale has no centre line
    emit sigUpdate(int(item));
    storeItemValue(bar.m_scaleMode != ScaleFixed ? BarKeys::BasePosition : BarKeys::BasePositionAuto, item,
                   position);
    sendCommand(QString::fromLatin1(BarCommands::XAxis)
                    .arg(item + 1)
                    .arg(QLatin1String(position == BaseBottom ? "BOTTom" : "CENTer")));
}

void GcfgDataBar::setUpperScale(unsigned item, double value)
{
    // Written as a negated range test so that NaN is refused too.
    if (!isValidItem(item) || !(value >= 0.0 && value <= MaxUpperScale))
        return;
    m_items[item].m_upperScale = value;
    emit sigUpperValueChanged(int(item), value);
    emit sigUpdate(int(item));
    storeItemValue(BarKeys::UpperScale, item, value);
    // The instrument gets six significant digits, so 0.123456789 is sent as 0.123457, while the
    // member and the store receive the value unrounded.
    sendCommand(QString::fromLatin1(BarCommands::Value).arg(item + 1).arg(value, 0, 'g', 6));
}

void GcfgDataBar::setSortFunctionOn(unsigned item, int on)
{
    if (!isValidItem(item))
        return;
    m_items[item].m_sortFunctionOn = on;
    emit sigUpdate(int(item));
    storeItemValue(BarKeys::IsTop10On, item, on);
    sendCommand(QString::fromLatin1(BarCommands::Sort).arg(item + 1).arg(on));
}

// The mode is checked because it indexes the token table and sets how many items updateBarVectors
// fills: mode 2 sends "TRIad" and fills items 0 to 2.
void GcfgDataBar::setSplitMode(int mode)
{
    if (mode < 0 || mode >= SplitModeCount)
        return;
    m_splitMode = mode;
    SettingsAccess::setValue(key(BarKeys::ScreenNums), mode);
    sendCommand(QString::fromLatin1(BarCommands::Format).arg(QLatin1String(SplitModeTokens[mode])));
    emit sigSplisChanged(mode);
}

// Shared end of both order setters. It must run after both limits are settled, since the text, the
// command and the data request all read them.
void GcfgDataBar::sendOrderRange()
{
    emit sigOrderChanged(orderText());
    emit sigUpdate(OrderAndCursorUpdate);
    sendCommand(QString::fromLatin1(BarCommands::Order).arg(m_startOrder).arg(m_endOrder));
    sendDataRequest();
}

// Keeps the end at least OrderSpan above the start by moving the end. With a span of 10 and an end
// of 50, a start of 45 would move the end to 55. MaxStartOrder + OrderSpan must therefore not
// exceed LastOrder.
void GcfgDataBar::setStartOrder(quint16 start)
{
    if (start > MaxStartOrder)
        return;
    if (start >= m_endOrder - OrderSpan) {
        m_endOrder = quint16(start + OrderSpan);
        SettingsAccess::setValue(key(BarKeys::EndPointsOrder), m_endOrder);
    }
    m_startOrder = start;
    SettingsAccess::setValue(key(BarKeys::StarPointsOrder), m_startOrder);
    sendOrderRange();
}

// The counterpart of setStartOrder: here the start gives way. The difference is stored unsigned,
// so MinEndOrder must not be smaller than OrderSpan.
void GcfgDataBar::setEndOrder(quint16 end)
{
    if (end < MinEndOrder || end > LastOrder)
        return;
    if (end <= m_startOrder + OrderSpan) {
        m_startOrder = quint16(end - OrderSpan);
        SettingsAccess::setValue(key(BarKeys::StarPointsOrder), m_startOrder);
    }
    m_endOrder = end;
    SettingsAccess::setValue(key(BarKeys::EndPointsOrder), m_endOrder);
    sendOrderRange();
}

// Moves one cursor, and with linkage on also the other by the same distance. With range 1 to 50
// and cursors at 10 and 20, moving the first to 15 takes the second to 25. Moving it to 45 would
// need 55, so neither moves.
void GcfgDataBar::moveMark(Cursor cursor, quint16 order)
{
    // An order above the range is pulled back to the end, but one below the start is refused
    // altogether.
    const quint16 target = std::min(order, m_endOrder);
    if (target < m_startOrder)
        return;
    // References and keys are swapped by cursor, so the code below is the same for either one.
    quint16 &moved = cursor == CursorPlus ? m_markPlusOrder : m_markMulOrder;
    quint16 &other = cursor == CursorPlus ? m_markMulOrder : m_markPlusOrder;
    const char *movedKey = cursor == CursorPlus ? BarKeys::CursorOnePosition : BarKeys::CursorTwoPosition;
    const char *otherKey = cursor == CursorPlus ? BarKeys::CursorTwoPosition : BarKeys::CursorOnePosition;

    if (m_linkageMode == 1) {
        // Computed in int because the result can be negative: 5 + 10 - 20 is -5, which would wrap
        // to a large order in quint16.
        const int shifted = int(other) + int(target) - int(moved);
        if (shifted >= m_startOrder && shifted <= m_endOrder) {
            moved = target;
            other = quint16(shifted);
            // The cursor that follows is reported first.
            if (cursor == CursorPlus) {
                emit sigMarkMulOrderChanged(other);
                emit sigMarkPlusOrderChanged(moved);
            } else {
                emit sigMarkPlusOrderChanged(other);
                emit sigMarkMulOrderChanged(moved);
            }
            emit sigUpdate(OrderAndCursorUpdate);
            SettingsAccess::setValue(key(movedKey), moved);
            SettingsAccess::setValue(key(otherKey), other);
        }
    } else {
        moved = target;
        if (cursor == CursorPlus)
            emit sigMarkPlusOrderChanged(moved);
        else
            emit sigMarkMulOrderChanged(moved);
        emit sigUpdate(OrderAndCursorUpdate);
        SettingsAccess::setValue(key(movedKey), moved);
    }
    // Names only the cursor the caller moved. When a linked move was refused, this repeats its old
    // position.
    sendCommand(QString::fromLatin1(BarCommands::CursorPosition).arg(int(cursor) + 1).arg(moved));
}

void GcfgDataBar::setMarkPlusOrder(quint16 order)
{
    moveMark(CursorPlus, order);
}

void GcfgDataBar::setMarkMulOrder(quint16 order)
{
    moveMark(CursorMul, order);
}

void GcfgDataBar::setMarkMode(int on)
{
    m_markMode = on;
    emit sigUpdate(OrderAndCursorUpdate);
    SettingsAccess::setValue(key(BarKeys::IsCursorOn), on);
    sendCommand(QString::fromLatin1(BarCommands::CursorState).arg(on));
}

// Affects only later moves; the cursors stay where they are.
void GcfgDataBar::setLinkageMode(int on)
{
    m_linkageMode = on;
    SettingsAccess::setValue(key(BarKeys::IsCursorConnected), on);
    sendCommand(QString::fromLatin1(BarCommands::CursorLinkage).arg(on));
}

// Replaces the earlier source for the whole program. An empty function removes it, and
// sendDataRequest then asks for the bar data alone.
void GcfgDataBar::setShownWindowsQuerySource(std::function<QString()> source)
{
    shownWindowsQuerySource() = std::move(source);
}

// The combined query replaces the bar query instead of being added to it, so the source must
// include the bar's own orders if they are wanted. An empty answer keeps the bar query.
void GcfgDataBar::sendDataRequest()
{
    QString request = DisplayQueries::bar(m_startOrder, m_endOrder);
    if (const std::function<QString()> &source = shownWindowsQuerySource()) {
        const QString combined = source();
        if (!combined.isEmpty())
            request = combined;
    }
    // Must precede the request, so that the clearing does not come after the new selection.
    sendCommand(QString::fromLatin1(ClearDataTypeCommand));
    sendCommand(request);
}

// Writes a single field of the record, chosen by the function table: type 2 is the P row and so
// fills p. Types beyond the table are ignored.
void GcfgDataBar::updateBarValue(HARMONIC_RECORD_TYPE &record, quint32 valueType, float value)
{
    if (valueType >= quint32(FunctionCount))
        return;
    std::memcpy(reinterpret_cast<char *>(&record) + Functions[valueType].offset, &value, sizeof value);
}

// The order is fixed: the vectors are read through the pointers refreshed just before, and
// listeners are told only when the vectors are filled.
void GcfgDataBar::slotDataUpdate()
{
    refreshDataPointers();
    updateBarVectors();
    emit sigBarDataUpdated();
}

// Builds a table with one address per channel and function, each pointing at that function's field
// in the channel's first record. Only addresses are taken here; the values are read later under
// the object's mutex.
void GcfgDataBar::refreshDataPointers()
{
    GPowerAnalyzer *analyzer = GPowerAnalyzer::instance();
    // Cleared on each update, so a channel whose object is gone or skipped ends up null, and
    // fillFromRecords then empties the item.
    m_valuePointers.fill(nullptr);
    m_elementStride = RecordStride;
    m_groupStride = RecordStride;
    // With the motor card in slot 8, element 8 has no harmonic records.
    const int elements = analyzer->motorInSlot8() ? GlobalData::ElementCount - 1 : GlobalData::ElementCount;
    for (int element = 0; element < elements; ++element) {
        const GsysElementNormal *object = analyzer->elementObject(element);
        if (!object)
            continue;
        const char *firstRecord = reinterpret_cast<const char *>(&object->data.harmonics.records[0]);
        // The slot is element * FunctionCount + f. With the 14 functions of the table, element 2
        // and function 3 use slot 31, the same sum fillFromElement forms.
        for (int f = 0; f < FunctionCount; ++f)
            m_valuePointers[std::size_t(element * FunctionCount + f)] =
                reinterpret_cast<const float *>(firstRecord + Functions[f].offset);
    }
    // Groups continue the numbering after the elements, so group 0 uses the slots of channel
    // FirstGroupChannel.
    for (int group = 0; group < GlobalData::WiringGroupCount; ++group) {
        const GsysWiringGroup *object = analyzer->wiringGroupObject(group);
        if (!object)
            continue;
        const char *firstRecord = reinterpret_cast<const char *>(&object->data.harmonics.records[0]);
        for (int f = 0; f < FunctionCount; ++f)
            m_valuePointers[std::size_t((FirstGroupChannel + group) * FunctionCount + f)] =
                reinterpret_cast<const float *>(firstRecord + Functions[f].offset);
    }
}

// Refills only the items the split mode shows; the others keep their last values. The tests go
// from general to special: invalid choice, element, phase function of a group, then whether the
// group is active.
void GcfgDataBar::updateBarVectors()
{
    if (m_splitMode >= SplitModeCount)
        return;
    // One bit per group, lowest first: the second group is active when the mask contains 2.
    const quint32 groupMask = GPowerAnalyzer::instance()->wiringGroupMask();
    for (int i = 0; i <= m_splitMode; ++i) {
        const int channel = m_items[i].m_elementNu;
        const int function = m_items[i].m_fuction;
        if (!isValidChannel(channel) || !isValidFunction(function)) {
            clearItem(i);
        } else if (channel < FirstGroupChannel) {
            fillFromElement(i, channel, function);
        } else if (function > FuncLambda) {
            // Wiring groups have no harmonic phase: the item keeps what it had.
        } else if (groupMask & (1u << (channel - FirstGroupChannel))) {
            fillFromWiringGroup(i, channel, function);
        } else {
            clearItem(i);
        }
    }
}

// The zero count matters as much as the zero values, because getTop10Orders derives its last order
// from it and then reports no ranked orders.
void GcfgDataBar::clearItem(int item)
{
    m_barDataCount[item] = 0;
    std::fill(m_barData[item].begin(), m_barData[item].end(), 0.0);
}

void GcfgDataBar::fillFromElement(int item, int channel, int function)
{
    GsysElementNormal *object = GPowerAnalyzer::instance()->elementObject(channel);
    if (!object) {
        clearItem(item);
        return;
    }
    // Held until the copy is done, so the record count and the values belong to the same state of
    // the object.
    QMutexLocker locker(object->mutex());
    fillFromRecords(item, channel * FunctionCount + function, object->data.harmonicSummary.recordCount,
                    m_elementStride, isPhaseFunction(function));
}

// Phases are not wrapped here, because updateBarVectors turns away phase functions before it gets
// to a group.
void GcfgDataBar::fillFromWiringGroup(int item, int channel, int function)
{
    GsysWiringGroup *object = GPowerAnalyzer::instance()->wiringGroupObject(channel - FirstGroupChannel);
    if (!object) {
        clearItem(item);
        return;
    }
    QMutexLocker locker(object->mutex());
    fillFromRecords(item, channel * FunctionCount + function, object->data.harmonicSummary.recordCount,
                    m_groupStride, false);
}

// Copies one function from count records but uses only the first count - 1 of them: a count of 4
// fills orders 0 to 2 and zeroes the rest. getTop10Orders relies on this when it takes count - 2
// as the last order.
void GcfgDataBar::fillFromRecords(int item, int pointer, quint32 count, int stride, bool wrapPhases)
{
    const float *first = m_valuePointers[std::size_t(pointer)];
    // A missing address or a count outside the record array empties the item, so nothing beyond
    // the records is read.
    if (!first || count < 1 || count > quint32(GlobalData::HarmonicRecordCount)) {
        clearItem(item);
        return;
    }
    m_barDataCount[item] = int(count);
    // One record yields no order value, so the vector is left alone; the stored count of 1 makes
    // the ranking empty.
    if (count == 1)
        return;
    BarVector &values = m_barData[item];
    for (quint32 k = 0; k + 1 < count; ++k) {
        // The stride leads to the same field of the next record, so order 3 lies at 3 * stride
        // floats from the first.
        float value = first[std::size_t(k) * std::size_t(stride)];
        if (wrapPhases)
            wrapPhaseAngle(value);
        values[k] = double(value);
    }
    // Removes values left over from an earlier, longer set of records.
    std::fill(values.begin() + (count - 1), values.end(), 0.0);
}

// Returns the orders sorted by falling value, with their number in slot RankedOrders. The result
// is a shared member that the next call overwrites for whichever item it asks about, so a caller
// must copy what it wants to keep.
const GcfgDataBar::Ranking &GcfgDataBar::getTop10Orders(unsigned item)
{
    static const Ranking NoRanking;
    if (!isValidItem(item))
        return NoRanking;

    // The range starts as the shown orders and is then narrowed by the stored limits and by the
    // data at hand.
    int lo = m_startOrder;
    int hi = m_endOrder;
    const unsigned lowest = SettingsAccess::value(m_minOrderKey, 0u).toUInt();
    const unsigned highest = SettingsAccess::value(m_maxOrderKey, unsigned(DefaultMaxOrder)).toUInt();
    // Capped just above the last order before the conversion, so a huge stored number cannot
    // become a negative int.
    if (lowest > unsigned(lo))
        lo = int(std::min(lowest, unsigned(LastOrder + 1)));
    if (highest < unsigned(hi))
        hi = int(highest);
    // Matches the copying in fillFromRecords: a count of 51 has values for orders 0 to 49. A range
    // that starts beyond the last order shrinks to that one order.
    const int last = m_barDataCount[item] - 2;
    if (lo > last)
        lo = hi = last;
    else if (hi > last)
        hi = last;
    // Counts of 0 and 1 give -2 and -1, so this must return before the range is used as an index.
    if (last < 0 || last > LastOrder) {
        m_top10Orders[RankedOrders] = 0;
        return m_top10Orders;
    }

    // Orders 1 to 5 are five orders, cut to RankedOrders if that is smaller.
    const int n = hi - lo < RankedOrders ? hi - lo + 1 : RankedOrders;
    const BarVector &values = m_barData[item];
    std::copy(values.begin(), values.end(), m_sortData.begin());
    std::fill(m_ranked.begin(), m_ranked.end(), false);
    // Each pass picks one order, and values are compared with their sign. If orders 1 to 4 hold 5,
    // NaN, 9 and 5, the result is 3, 1, 4, 2: the first 5 wins the tie and the NaN comes last.
    for (int slot = 0; slot < n; ++slot) {
        // The largest finite value not yet ranked, the lower order on ties.
        int best = -1;
        for (int order = lo; order <= hi; ++order) {
            if (m_ranked[std::size_t(order)] || !isFinite(m_sortData[std::size_t(order)]))
                continue;
            if (best < 0 || m_sortData[std::size_t(order)] > m_sortData[std::size_t(best)])
                best = order;
        }
        // Then the orders without a finite value, lowest first.
        for (int order = lo; best < 0 && order <= hi; ++order) {
            if (!m_ranked[std::size_t(order)])
                best = order;
        }
        // A pass always finds an order, because there are no more passes than orders in the range;
        // best is therefore not -1 here.
        m_ranked[std::size_t(best)] = true;
        m_top10Orders[std::size_t(slot)] = best;
    }
    // The count shares the array with the orders, so RankingSize must be greater than
    // RankedOrders. Slots between the count and this one may still hold orders from an earlier
    // call.
    m_top10Orders[RankedOrders] = n;
    return m_top10Orders;
}
