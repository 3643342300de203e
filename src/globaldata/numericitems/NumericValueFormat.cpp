/*
 * Works out what dresses a reading for display: decade class and decimals, SI prefix, over-range
 * limits and the lead or lag letter. Classes and prefixes come from one constant table, while
 * limits and power factors are taken anew from the element boards on each call. Every board lookup
 * goes through boardOf, so an element whose bit is not set is treated as absent throughout. The
 * class found by rangeDecadeClass is the input resolutionDecimals expects.
 */
#include "NumericValueFormat.h"

#include "GPowerAnalyzer.h"
#include "GsysElementNormal.h"
#include "SettingsAccess.h"
#include "SettingsKeys.h"
#include "ValueFormat.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr int PrefixCount = 15;
constexpr int NoPrefixIndex = 6;
using NumericFormat::ClassesPerPrefix;

// Class n holds the ranges 6e(n-17) < x <= 6e(n-16); the bounds are compared
// with x scaled by 1e16 so that every bound is 6 × 10^m with m >= 0.
constexpr double BoundScale = 1e16;
constexpr double BoundMantissa = 6.0;
// From 10^23 on a power of ten is no longer a double; a range of exactly
// 6 × 10^k may then land just above its bound.
constexpr int FirstInexactBound = 22;
constexpr double BoundTolerance = 1e-12;
constexpr int RangeTextDigits = 6;

constexpr int HighResolution = 6;
constexpr int DecimalsOfFirstClass = 4;

constexpr float NoGroupPowerFactor = 0.0001f;
constexpr float ElementPowerFactor = 1.0f;

// Over-range limits relative to the configured range.
constexpr float HighVoltageRmsFactor = 2.0f;
constexpr float LowVoltageRmsFactor = 1.5f;
constexpr float CurrentRmsFactor = 1.4f;
constexpr float SmallCrestPeakFactor = 3.3f;
constexpr float LargeCrestPeakFactor = 6.6f;
constexpr float SmallCrestFactor = 3.0f;

// Boards whose voltage input takes twice its range in rms.
bool hasHighVoltageRmsLimit(quint32 boardType)
{
    // Types 5 and 6, and those outside 1 to 11, fall to the lower factor.
    return (boardType >= 1 && boardType <= 4) || (boardType >= 7 && boardType <= 11);
}

struct PrefixTables
{
    std::array<QString, PrefixCount> texts;
    std::array<double, PrefixCount> scales;
    // One bound more than there are classes: class n lies between bounds n - 1 and n.
    std::array<double, NumericFormat::MaxDecadeClass + 1> bounds;

    PrefixTables()
    {
        static const char *const Letters[PrefixCount] = {"a", "f", "p", "n", "u", "m", " ", "k",
                                                         "M", "G", "T", "P", "E", "Z", "Y"};
        for (int p = 0; p < PrefixCount; ++p) {
            texts[size_t(p)] = QString::fromLatin1(Letters[p]);
            // The scale is the inverse of the prefix: index 7 ("k") gives 10^-3, so 1500 becomes
            // 1.5 k, and index 5 ("m") gives 10^3.
            scales[size_t(p)] = std::pow(10.0, ClassesPerPrefix * (NoPrefixIndex - p));
        }
        for (size_t m = 0; m < bounds.size(); ++m)
            bounds[m] = BoundMantissa * std::pow(10.0, double(m));
    }
};

const PrefixTables &prefixTables()
{
    // Built on first use and constant afterwards, so the references handed out by prefixText stay
    // valid.
    static const PrefixTables tables;
    return tables;
}

// Null when the element has no object or its bit is not set. The record belongs to the element
// object, so callers only borrow the pointer.
const ELEMENT_BOARD_CONFIG_TYPE *boardOf(const GPowerAnalyzerBase *analyzer, int element)
{
    const GsysElementNormal *object = analyzer->elementObject(element);
    return object && analyzer->isElementBitSet(element) ? &object->boardConfig : nullptr;
}

bool meetsInexactBound(double scaled, double bound, double x)
{
    // The tolerance is relative to the smaller operand, as a fixed one would mean nothing at 10^23
    // and above.
    if (std::fabs(scaled - bound) > BoundTolerance * std::min(scaled, bound))
        return false;
    return QString::number(x, 'g', RangeTextDigits).startsWith(QLatin1Char('6'));
}

} // namespace

namespace NumericFormat {

const QString &prefixText(int index)
{
    return prefixTables().texts[size_t(qBound(0, index, PrefixCount - 1))];
}

double prefixScale(int index)
{
    return prefixTables().scales[size_t(qBound(0, index, PrefixCount - 1))];
}

float elementPowerRangeFactor(int element)
{
    return boardOf(GPowerAnalyzer::instance(), element) ? ElementPowerFactor : 0.0f;
}

} // namespace NumericFormat

// With x = 600 the scaled value is 6e18, which equals bound 18, so the class is 18; x = 1000
// passes that bound and gets 19. Zero, negative and infinite ranges match no interval and end at
// 0, as does anything above the last bound.
int rangeDecadeClass(double x)
{
    if (std::isnan(x))
        return 0;
    const auto &bounds = prefixTables().bounds;
    const double scaled = x * BoundScale;
    for (int m = 0; m < NumericFormat::MaxDecadeClass; ++m) {
        const double low = bounds[size_t(m)];
        const double high = bounds[size_t(m) + 1];
        if (scaled <= low)
            continue;
        // Index 22 is the first whose upper bound is 6 × 10^23. Without the tolerance, a range
        // meant to equal such a bound could slip into the next class and change its decimals.
        if (scaled <= high || (m >= FirstInexactBound && meetsInexactBound(scaled, high, x)))
            return m + 1;
    }
    return 0;
}

int resolutionDecimals(int decadeClass)
{
    int decimals = 0;
    // Class 18 gives 4 - 20 % 3 = 2 decimals, class 19 gives 4 - 21 % 3 = 4, and class 20 gives 3.
    if (decadeClass != 0)
        decimals = DecimalsOfFirstClass - (decadeClass + ClassesPerPrefix - 1) % ClassesPerPrefix;
    if (displayResolution() == HighResolution)
        ++decimals;
    return decimals;
}

float wiringPowerRangeFactor(int group)
{
    float factor = NoGroupPowerFactor;
    const GPowerAnalyzer *analyzer = GPowerAnalyzer::instance();
    // The range test must precede the shift, because shifting by a negative count is undefined.
    if (group < 0 || group > NumericFormat::LastWiringChannel - NumericFormat::FirstWiringChannel
        || !(analyzer->wiringGroupMask() & (1u << group)))
        return factor;
    bool found = false;
    for (int element = 0; element < NumericFormat::ElementCount; ++element) {
        const ELEMENT_BOARD_CONFIG_TYPE *board = boardOf(analyzer, element);
        // Boards number their groups from 1, the parameter from 0.
        if (!board || board->wiringGroup != quint32(group + 1))
            continue;
        const float elementFactor = NumericFormat::elementPowerRangeFactor(element);
        // The first member replaces the 0.0001 placeholder outright; only later members compete by
        // size. A group whose bit is set but that has no matching board keeps the placeholder.
        factor = found ? std::max(factor, elementFactor) : elementFactor;
        found = true;
    }
    return factor;
}

void overRangeRmsLimits(int element, float voltageRange, float currentRange, float *voltageLimit,
                        float *currentLimit)
{
    const ELEMENT_BOARD_CONFIG_TYPE *board = boardOf(GPowerAnalyzer::instance(), element);
    const float crest = board ? board->crestFactor : 0.0f;
    float voltageFactor = board && hasHighVoltageRmsLimit(board->boardType) ? HighVoltageRmsFactor
                                                                           : LowVoltageRmsFactor;
    // A negative crest factor marks the doubled ("6A") input.
    if (crest < 0.0f)
        voltageFactor *= 2.0f;
    const float currentFactor = crest > 0.0f ? CurrentRmsFactor : 2.0f * CurrentRmsFactor;
    *voltageLimit = voltageRange * voltageFactor;
    *currentLimit = currentRange * currentFactor;
}

void overRangePeakLimits(int element, float voltageRange, float currentRange, float *voltageLimit,
                         float *currentLimit)
{
    const ELEMENT_BOARD_CONFIG_TYPE *board = boardOf(GPowerAnalyzer::instance(), element);
    // Only a crest factor of exactly 3 selects 3.3; negative ones and an absent board take 6.6.
    const float factor = board && board->crestFactor == SmallCrestFactor ? SmallCrestPeakFactor
                                                                         : LargeCrestPeakFactor;
    *voltageLimit = voltageRange * factor;
    *currentLimit = currentRange * factor;
}

// The angle is changed in place, so it must be written out after this call: -30 becomes 30 with
// "D". Zero and NaN get no letter. The returned strings are static, so the reference outlives the
// call.
const QString &phaseLeadLagPrefix(float &angle)
{
    static const QString none;
    static const QString lead = QStringLiteral("D");
    static const QString lag = QStringLiteral("G");
    // Lower-cased as the store keeps it: looked up for every angle of a frame.
    static const QString storedKey = QString(SettingsKeys::GuiMeasureDegree).toLower();
    if (SettingsAccess::value(storedKey, HalfTurnDegree).toInt() != HalfTurnDegree)
        return none;
    if (angle < 0.0f) {
        angle = -angle;
        return lead;
    }
    if (angle > 0.0f)
        return lag;
    return none;
}

int itemUnitGroup(int itemType)
{
    switch (itemType) {
    case 1:
    case 4:
        return NumericFormat::CurrentKind;
    case 2:
    case 3:
        return NumericFormat::PowerKind;
    default:
        return NumericFormat::VoltageKind;
    }
}
