// The trend items: channel, function and harmonic order of each trend, the
// user-defined function names and the motor functions of the motor mode.
#include "GcfgDataTrend.h"

#include "GPowerAnalyzer.h"
#include "GcfgDataMotor.h"
#include "SettingsAccess.h"
#include "SettingsKeys.h"
#include "TrendKeys.h"

#include <QDebug>

using namespace TrendKeys;

namespace {

// The low 25 bits, 0x1FFFFFF; higher bits of the element mask do not count when channelNames looks
// for elements.
constexpr quint32 PresentBoardBits = (1u << 25) - 1;
// User functions are numbered 1 to 20, matching the ids 101 to 120. The two offsets below lead to
// the same entry: F1 is 1 + 7 = 8, and its id gives 101 - 93 = 8.
constexpr int UserFunctionCount = 20;
// Entry of F1 in the user-function names; F(n) is entry n + 7.
constexpr int UserFunctionEntryOffset = 7;
// Entry of a user-function id (101-120) in the user-function names.
constexpr int UserFunctionIdOffset = 93;
constexpr int OneMotor = 0;
constexpr int TwoMotors = 1;

// Written as UTF-8, so they have to be converted with fromUtf8; a Latin-1 conversion would garble
// the sigma.
const char *const SumChannelTexts[] = {"ΣA", "ΣB", "ΣC"};

// Both ends of the range are included. The scales file has its own copy of this test, and the two
// have to agree.
bool isHarmonicFunction(int id)
{
    return id >= GcfgDataTrend::FirstHarmonicFunction && id <= GcfgDataTrend::LastHarmonicFunction;
}

// The channel names as the channel box offers them, by channel index.
QStringList channelNames()
{
    // The position in this list is the channel index that gets stored, so the order must not
    // change: Element 1 is 0, and the sums follow directly after the last element.
    QStringList names;
    // With none of the masked bits set, the last element entry is named Motor instead. The list
    // keeps its length, so the indexes of the sums do not shift.
    const bool elementsPresent = (GPowerAnalyzer::instance()->elementMask() & PresentBoardBits) != 0;
    for (int e = 1; e <= GlobalData::ElementCount; ++e)
        names << (!elementsPresent && e == GlobalData::ElementCount ? QStringLiteral("Motor")
                                                                    : QStringLiteral("Element %1").arg(e));
    for (const char *sum : SumChannelTexts)
        names << QString::fromUtf8(sum);
    return names;
}

// Tells whether a trend's function has to be replaced in the given motor mode: with one motor, the
// range from the first second-motor function to the last motor function; with two motors, only
// Theta1. Other modes replace nothing.
bool replacedInMode(int mode, int id)
{
    if (mode == OneMotor)
        return id >= GcfgDataTrend::FirstSecondMotorFunction && id <= GcfgDataTrend::LastMotorFunction;
    return mode == TwoMotors && id == GcfgDataTrend::FunctionTheta1;
}

} // namespace

// ---- item page slots ---------------------------------------------------------------

void GcfgDataTrend::setBasicItemInfoChannelT(QVariant value, int channel)
{
    // An unknown name gives -1 and is ignored.
    const int index = channelNames().indexOf(value.toString());
    if (index >= 0 && isValidTrend(channel))
        changeChannelIndex(uchar(channel), index, true);
}

void GcfgDataTrend::setBasicItemInfoFunctionT(QVariant value, int channel)
{
    if (!isValidTrend(channel))
        return;
    const QString name = value.toString();
    // Built-in names are looked up first, so a user function that shares a built-in name is not
    // reached by the search below.
    int id = GpckDataBasicItem::instance()->itemIdByName(name);
    if (id < 0) {
        // Of two user functions with one name the higher number wins.
        for (int number = 1; number <= UserFunctionCount; ++number) {
            if (SettingsAccess::value(userFunctionKey(number)).toString() == name)
                id = FirstUserFunction - 1 + number;
        }
    }
    const uchar trend = uchar(channel);
    if (id < 0 || id > LastFunction) {
        // No function of that name: the box shows the stored one again.
        qDebug() << "unknown trend function" << name;
        emit updateTrendFunctionComboText(channel, functionDisplayName(m_items[trend].objectIndex));
        return;
    }
    changeObjectIndex(trend, id);
    // The order controls are addressed by trend number from 1, hence the + 1.
    setOrderControlsEnabled(uchar(trend + 1), isHarmonicFunction(id));
    const int order = m_items[trend].orderNum;
    updatePage(ItemViewName, QStringLiteral("T%1orderValue").arg(trend + 1), "text",
               order == TotalOrder ? QStringLiteral("Total") : QString::number(order));
}

void GcfgDataTrend::setBasicItemInfoOrderT(QVariant value, int channel)
{
    if (isValidTrend(channel))
        changeOrderNum(uchar(channel), int(value.toUInt()));
}

void GcfgDataTrend::slotTotalOrderBtnClicked(QVariant value, int channel)
{
    Q_UNUSED(value)
    if (isValidTrend(channel))
        changeOrderNum(uchar(channel), TotalOrder);
}

void GcfgDataTrend::setFxname(int index, QString name)
{
    if (index < 1 || index > UserFunctionCount)
        return;
    // F1 goes to entry 8 and F20 to entry 27.
    m_userFunctionNames[index + UserFunctionEntryOffset] = name;
    const QStringList choices = functionChoices();
    for (int i = 0; i < TrendCount; ++i) {
        emit updateTrendFunctionComboList(i, choices);
        const int id = m_items[i].objectIndex;
        // The text is sent again for each trend showing a user function, not just for those
        // showing the renamed one.
        if (id >= FirstUserFunction)
            emit updateTrendFunctionComboText(i, m_userFunctionNames.value(id - UserFunctionIdOffset));
    }
}

// ---- change operations -----------------------------------------------------------

void GcfgDataTrend::changeChannelIndex(uchar trend, int channel, bool clearData)
{
    if (!isValidTrend(trend) || m_items[trend].channelIndex == channel)
        return;
    // Stored before sendItemFunction, which is given only the trend and so has to find the channel
    // in the item.
    m_items[trend].channelIndex = channel;
    SettingsAccess::setValue(perTrend(ChannelIndex, trend), unsigned(channel));
    sendItemFunction(trend);
    if (clearData)
        dropCollectedData();
}

// Switches the function of a trend and resets what depended on the old one: the collected points,
// the validator type and the scale limits. An unchanged or out-of-range id leaves everything as it
// was.
void GcfgDataTrend::changeObjectIndex(uchar trend, int id)
{
    if (!isValidTrend(trend) || m_items[trend].objectIndex == id || id < FunctionNone || id > LastFunction)
        return;
    // Has to be evaluated before the new id overwrites the old one, as it compares the two.
    const bool sameKind = GPowerAnalyzerBase::itemsAreCompatible(unsigned(m_items[trend].objectIndex), unsigned(id));
    m_items[trend].objectIndex = id;
    SettingsAccess::setValue(perTrend(ObjectIndex, trend), id);
    if (!sameKind)
        refreshItemChannelList(trend, true);
    sendItemFunction(trend);
    dropCollectedData();
    emitScaleValidatorType(trend);
    // Starting limits are -1 to 1, or 0 to 1 for Time, whose lowest limit is 0. Both pairs pass
    // normalizeScaleLimits unchanged; it picks its rule from the stored function, so the new id
    // must already be set.
    double upper = 1.0;
    double lower = id == FunctionTime ? 0.0 : -1.0;
    normalizeScaleLimits(trend, upper, lower);
    // The false argument keeps the reset limits from being sent to the instrument; they are only
    // stored and shown.
    changeUpperLimit(trend, upper, false);
    changeLowerLimit(trend, lower, false);
}

void GcfgDataTrend::changeOrderNum(uchar trend, int order)
{
    if (!isValidTrend(trend) || m_items[trend].orderNum == order)
        return;
    m_items[trend].orderNum = order;
    SettingsAccess::setValue(perTrend(OrderNum, trend), unsigned(order));
    if (order == TotalOrder)
        updatePage(ItemViewName, QStringLiteral("T%1orderValue").arg(trend + 1), "text", QStringLiteral("Total"));
    sendItemFunction(trend);
    emit sigBasicItemInfoOrderChanged(trend, order);
    dropCollectedData();
}

// Takes the trend number from 1, unlike the methods around it, which take the index from 0.
void GcfgDataTrend::setOrderControlsEnabled(uchar trendNumber, bool enabled)
{
    if (trendNumber < 1 || trendNumber > TrendCount)
        return;
    updatePage(ItemViewName, QStringLiteral("T%1orderValue").arg(trendNumber), "enabled", enabled);
    updatePage(ItemViewName, QStringLiteral("T%1orderBtn").arg(trendNumber), "enabled", enabled);
}

// ---- motor mode ---------------------------------------------------------------------

void GcfgDataTrend::slotMotorModeChanged()
{
    // Capped at half the trends, so that a block of n voltages and a block of n currents both fit.
    const int n = qMin(GPowerAnalyzer::instance()->numberOfElements(), TrendCount / 2);
    const QStringList choices = functionChoices();
    for (int i = 0; i < TrendCount; ++i) {
        qDebug() << "trend" << i << "function" << m_items[i].objectIndex;
        emit updateTrendFunctionComboList(i, choices);
    }
    GcfgDataMotor *motor = GcfgDataMotor::instance();
    // Without a motor object the mode comes from the settings, with one motor as the default.
    const int mode = motor ? motor->getMotorMode()
                           : SettingsAccess::value(SettingsKeys::MotorMotorModes, OneMotor).toInt();
    // For another mode the items stay as they are, although the function lists have already been
    // sent again.
    if (mode != OneMotor && mode != TwoMotors)
        return;
    for (int i = 0; i < TrendCount; ++i) {
        const uchar trend = uchar(i);
        if (replacedInMode(mode, m_items[i].objectIndex)) {
            int function = FunctionNone;
            int channel = NoChannel;
            // The replacement depends on the trend's own position. With n = 3, trends 0-2 get Urms
            // on channels 0-2, trends 3-5 get Irms on channels 0-2, and later ones get no function
            // and no channel.
            if (i < n) {
                function = FunctionUrms;
                channel = i;
            } else if (i < 2 * n) {
                function = FunctionIrms;
                channel = i - n;
            }
            emit updateTrendFunctionComboText(i, functionDisplayName(function));
            // Each of the two calls sends the item when its value changes, so once both are done
            // the last command sent carries the new function together with the new channel.
            changeObjectIndex(trend, function);
            changeChannelIndex(trend, channel, true);
            emit updateTrendUnitComboList(i, channelListForObject(i));
            const QString unitControl = QStringLiteral("T%1Unit").arg(i + 1);
            if (function != FunctionNone) {
                emit updateTrendUnitComboText(i, QStringLiteral("Element %1").arg(channel + 1));
                updatePage(ItemViewName, unitControl, "enabled", true);
            } else {
                emit updateTrendUnitComboText(i, QString::fromLatin1(NoValueText));
                updatePage(ItemViewName, unitControl, "enabled", false);
            }
        }
        // Sent for replaced and untouched trends alike, since each of them had its function list
        // sent again above.
        emit updateTrendFunctionComboText(i, functionDisplayName(m_items[i].objectIndex));
    }
}
