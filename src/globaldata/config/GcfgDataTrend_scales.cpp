// The vertical scales and the source switches of the trends, and the state of
// the rows of the trend item page.
#include "GcfgDataTrend.h"

#include "SettingsAccess.h"
#include "SettingsKeys.h"
#include "TrendKeys.h"

#include <QDebug>

#include <cmath>

using namespace TrendKeys;

namespace {

// Limit rules by function: the Time item's limits are whole seconds up to
// 10000 h 59 min 59 s.
struct LimitRule
{
    // The lowest and highest values are themselves allowed; normalizeScaleLimits rejects only what
    // lies beyond them.
    double lowest;
    double highest;
    // Least distance from lower to upper limit. Any smaller distance, including a negative one,
    // makes the pair invalid.
    double smallestGap;
};
// 10000 * 3600 + 59 * 60 + 59 = 36003599 seconds. The gap is slightly under one second, so limits
// one second apart pass and equal ones fail.
constexpr LimitRule TimeLimits = {0.0, 36003599.0, 0.99};
// The gap is slightly under 0.001, so that limits one step apart in the third decimal still pass
// after floating-point rounding.
constexpr LimitRule NormalLimits = {-99999.999, 99999.999, 0.00099};
// Limits closer than this count as equal.
constexpr double EqualLimits = 1e-16;

bool isHarmonicFunction(int id)
{
    return id >= GcfgDataTrend::FirstHarmonicFunction && id <= GcfgDataTrend::LastHarmonicFunction;
}

} // namespace

// ---- item page slots ---------------------------------------------------------------

void GcfgDataTrend::setTrendScaleUpperLimitT(QVariant value, int channel)
{
    if (!isValidTrend(channel))
        return;
    const double upper = value.toDouble();
    const TrendScale &scale = m_scales[channel];
    // The upper limit must lie above the lower one. With a lower limit of 5, entries of 5 and 3
    // give 0 and -2 and are both refused, and the field gets the stored limit back.
    if (upper - scale.lowerLimit < EqualLimits) {
        updatePage(ItemViewName, QStringLiteral("T%1Max").arg(channel + 1), "text", limitText(scale.upperLimit));
        return;
    }
    changeUpperLimit(uchar(channel), upper, true);
}

void GcfgDataTrend::setTrendScaleLowerLimitT(QVariant value, int channel)
{
    if (!isValidTrend(channel))
        return;
    const double lower = value.toDouble();
    const TrendScale &scale = m_scales[channel];
    if (scale.upperLimit - lower < EqualLimits) {
        updatePage(ItemViewName, QStringLiteral("T%1Min").arg(channel + 1), "text", limitText(scale.lowerLimit));
        return;
    }
    changeLowerLimit(uchar(channel), lower, true);
}

void GcfgDataTrend::setTrendScaleModeT(QVariant value, int channel)
{
    if (isValidTrend(channel))
        changeScaleMode(uchar(channel), uchar(value.toUInt()));
}

void GcfgDataTrend::setTrendSourcesT(QVariant value, int channel)
{
    // A negative channel wraps to a large ushort, -1 to 65535, and is then refused by the range
    // check in changeTrendSource.
    changeTrendSource(ushort(channel), value.toBool());
}

void GcfgDataTrend::setItemSelectStateT(QVariant value, int channel)
{
    // The choice arrives in channel, not in value. Anything other than AllTrendsOn switches all
    // trends off.
    Q_UNUSED(value)
    if (channel == AllTrendsOn) {
        sendCommand(TrendCommands::AllOn);
        changeTrendSources(AllSources);
        // Set separately because changeTrendSources leaves the select state alone, and returns
        // early when the mask is already the requested one.
        changeItemSelectState(AllTrendsOn);
    } else {
        sendCommand(TrendCommands::AllOff);
        changeTrendSources(0);
        changeItemSelectState(AllTrendsOff);
    }
}

// ---- scales --------------------------------------------------------------------------

void GcfgDataTrend::normalizeScaleLimits(int trend, double &upper, double &lower) const
{
    if (!isValidTrend(trend))
        return;
    const LimitRule &rule = m_items[trend].objectIndex == FunctionTime ? TimeLimits : NormalLimits;
    // One bad value replaces the whole pair: for a Time item, -5 to 100 becomes 0 to 36003599. NaN
    // needs its own test, since every ordered comparison with it is false and it would pass the
    // others.
    if (std::isnan(upper) || std::isnan(lower) || upper - lower < rule.smallestGap || lower < rule.lowest
        || upper > rule.highest) {
        upper = rule.highest;
        lower = rule.lowest;
    }
}

void GcfgDataTrend::changeUpperLimit(uchar trend, double value, bool send)
{
    changeLimit(trend, value, send, true);
}

void GcfgDataTrend::changeLowerLimit(uchar trend, double value, bool send)
{
    changeLimit(trend, value, send, false);
}

// Common path of both limits: store, optionally send, then show. The value is not compared with
// the opposite limit, so callers have to check the pair first.
void GcfgDataTrend::changeLimit(uchar trend, double value, bool send, bool upper)
{
    if (!isValidTrend(trend))
        return;
    TrendScale &scale = m_scales[trend];
    (upper ? scale.upperLimit : scale.lowerLimit) = value;
    SettingsAccess::setValue(perTrend(upper ? UpperScale : DownScale, trend), value);
    const QString text = limitText(value);
    if (send)
        sendCommand(QString(upper ? TrendCommands::ItemUpper : TrendCommands::ItemLower).arg(trend + 1).arg(text));
    // In automatic mode the page shows the placeholder while the number is still stored, so it is
    // there when the trend goes back to manual.
    updatePage(ItemViewName, QString::fromLatin1(upper ? "T%1Max" : "T%1Min").arg(trend + 1), "text",
               scale.scaleMode == ScaleManual ? text : QString::fromLatin1(NoValueText));
}

void GcfgDataTrend::storeScaleMode(uchar trend, int mode)
{
    if (!isValidTrend(trend) || m_scales[trend].scaleMode == unsigned(mode))
        return;
    m_scales[trend].scaleMode = unsigned(mode);
    SettingsAccess::setValue(perTrend(ScaleMode, trend), unsigned(mode));
}

// Any mode other than ScaleAuto is handled as manual and stored as ScaleManual. The command and
// the page updates are repeated even when the mode does not change.
void GcfgDataTrend::changeScaleMode(uchar trend, uchar mode)
{
    if (!isValidTrend(trend))
        return;
    const bool manual = mode != ScaleAuto;
    const QString maxControl = QStringLiteral("T%1Max").arg(trend + 1);
    const QString minControl = QStringLiteral("T%1Min").arg(trend + 1);
    if (manual) {
        // Has to come before the limit changes: changeLimit writes the numbers to the page only
        // once the stored mode is manual, and the placeholder otherwise.
        storeScaleMode(trend, ScaleManual);
        sendCommand(QString(TrendCommands::ItemModeManual).arg(trend + 1));
        // Limits out of range never reach the instrument.
        double upper = m_scales[trend].upperLimit;
        double lower = m_scales[trend].lowerLimit;
        // Works on copies; changeUpperLimit and changeLowerLimit then store and send the checked
        // pair, so that the instrument takes over the limits shown.
        normalizeScaleLimits(trend, upper, lower);
        changeUpperLimit(trend, upper, true);
        changeLowerLimit(trend, lower, true);
        emitScaleValidatorType(trend);
    } else {
        // The stored limits are kept; only their fields are blanked below.
        storeScaleMode(trend, ScaleAuto);
        sendCommand(QString(TrendCommands::ItemModeAuto).arg(trend + 1));
        updatePage(ItemViewName, maxControl, "text", QString::fromLatin1(NoValueText));
        updatePage(ItemViewName, minControl, "text", QString::fromLatin1(NoValueText));
    }
    updatePage(ItemViewName, QStringLiteral("T%1scaleMode").arg(trend + 1), "index", int(mode));
    updatePage(ItemViewName, maxControl, "enabled", manual);
    updatePage(ItemViewName, minControl, "enabled", manual);
}

void GcfgDataTrend::emitScaleValidatorType(uchar trend)
{
    if (!isValidTrend(trend))
        return;
    emit setScaleLineEditValidatorType(trend, m_items[trend].objectIndex == FunctionTime ? QStringLiteral("Time")
                                                                                         : QStringLiteral("Normal"));
}

// ---- sources and rows ------------------------------------------------------------------

void GcfgDataTrend::changeTrendSource(ushort trend, bool on)
{
    if (trend >= TrendCount)
        return;
    if (on)
        m_trendSources |= quint16(1u << trend);
    else
        m_trendSources &= quint16(~(1u << trend));
    refreshItemRow(uchar(trend), on);
    SettingsAccess::setValue(TrendSource, int(m_trendSources));
    changeItemSelectState(m_trendSources == AllSources ? AllTrendsOn
                          : m_trendSources == 0        ? AllTrendsOff
                                                       : SomeTrendsOn);
    emit sigTrendSourceChanged();
}

void GcfgDataTrend::changeTrendSources(int mask)
{
    const quint16 sources = quint16(mask);
    if (sources == m_trendSources)
        return;
    // XOR leaves the bits that differ, so that only those rows are refreshed. From 0011 to 0110 it
    // gives 0101: trend 0 went off and trend 2 came on.
    const quint16 changed = sources ^ m_trendSources;
    m_trendSources = sources;
    for (int i = 0; i < TrendCount; ++i) {
        if ((changed >> i) & 1u)
            refreshItemRow(uchar(i), (sources >> i) & 1u);
    }
    SettingsAccess::setValue(TrendSource, int(sources));
    // Does nothing while hold is on, so the points then stay although the sources changed.
    slotClearTrend();
    emit sigTrendSourceChanged();
}

void GcfgDataTrend::changeItemSelectState(uchar state)
{
    m_itemSelectState = state;
    // The mixed state is passed to the page as index -1, the other two states as their own value.
    updatePage(ItemViewName, QStringLiteral("ItemSelectState"), "index", state == SomeTrendsOn ? -1 : int(state));
}

void GcfgDataTrend::refreshItemRow(uchar trend, bool on)
{
    if (!isValidTrend(trend))
        return;
    const int number = trend + 1;
    // Set before the hold check, so the tick follows the source even while the rest of the row is
    // frozen.
    updatePage(ItemViewName, QStringLiteral("T%1Item").arg(number), "checked", on);
    // While hold is on the row is left as it is.
    if (isHoldOn())
        return;
    const TrendItem &item = m_items[trend];
    updatePage(ItemViewName, QStringLiteral("T%1Unit").arg(number), "enabled",
               item.objectIndex != FunctionNone && item.channelIndex != NoChannel);
    setOrderControlsEnabled(uchar(number), isHarmonicFunction(item.objectIndex));
    const TrendScale &scale = m_scales[trend];
    const QString maxControl = QStringLiteral("T%1Max").arg(number);
    const QString minControl = QStringLiteral("T%1Min").arg(number);
    if (scale.scaleMode == ScaleAuto) {
        updatePage(ItemViewName, maxControl, "text", QString::fromLatin1(NoValueText));
        updatePage(ItemViewName, minControl, "text", QString::fromLatin1(NoValueText));
    } else {
        emitScaleValidatorType(trend);
        updatePage(ItemViewName, maxControl, "text", limitText(scale.upperLimit));
        updatePage(ItemViewName, minControl, "text", limitText(scale.lowerLimit));
    }
    // Taken from the stored setting and not from m_scales; a missing setting reads as 0 and leaves
    // the limit fields disabled.
    const bool manual = SettingsAccess::value(perTrend(ScaleMode, trend), 0u).toUInt() != 0;
    updatePage(ItemViewName, maxControl, "enabled", manual);
    updatePage(ItemViewName, minControl, "enabled", manual);
}

// Disabling applies to all seven controls of each row, while enabling restores only those that
// suit the trend's function, channel and scale mode. The tick of the row is not touched.
void GcfgDataTrend::setItemControlsEnabled(bool enabled)
{
    for (int i = 0; i < TrendCount; ++i) {
        const int number = i + 1;
        const QString function = QStringLiteral("T%1Function").arg(number);
        const QString unit = QStringLiteral("T%1Unit").arg(number);
        const QString orderValue = QStringLiteral("T%1orderValue").arg(number);
        const QString orderButton = QStringLiteral("T%1orderBtn").arg(number);
        const QString scaleMode = QStringLiteral("T%1scaleMode").arg(number);
        const QString maxControl = QStringLiteral("T%1Max").arg(number);
        const QString minControl = QStringLiteral("T%1Min").arg(number);
        if (!enabled) {
            for (const QString &control : {function, unit, orderValue, orderButton, scaleMode, maxControl, minControl})
                updatePage(ItemViewName, control, "enabled", false);
            continue;
        }
        // Controls whose condition fails are left as they are.
        const TrendItem &item = m_items[i];
        updatePage(ItemViewName, function, "enabled", true);
        // Read as text because it is searched for the placeholder below; a trend without a stored
        // channel counts as Element 1.
        const QString storedChannel =
            SettingsAccess::value(perTrend(ChannelIndex, i), QStringLiteral("Element 1")).toString();
        if (item.objectIndex != FunctionNone && item.channelIndex != NoChannel
            && !storedChannel.contains(QLatin1String(NoValueText)))
            updatePage(ItemViewName, unit, "enabled", true);
        // An order only applies to harmonic functions, so for other functions its field and button
        // are not enabled here.
        if (isHarmonicFunction(item.objectIndex)) {
            updatePage(ItemViewName, orderValue, "enabled", true);
            updatePage(ItemViewName, orderButton, "enabled", true);
        }
        updatePage(ItemViewName, scaleMode, "enabled", true);
        // The limits can be edited only when the stored scale mode is not 0; a missing setting
        // counts as 0.
        if (SettingsAccess::value(perTrend(ScaleMode, i), 0u).toUInt() != 0) {
            updatePage(ItemViewName, maxControl, "enabled", true);
            updatePage(ItemViewName, minControl, "enabled", true);
        }
    }
}
