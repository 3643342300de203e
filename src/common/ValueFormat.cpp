#include "ValueFormat.h"

#include "Settings.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>

namespace {

struct PrefixStep
{
    double divisor;
    const char *prefix;
};

// Searched from the top; every prefix begins with a blank.
const std::array<PrefixStep, 17> DisplayPrefixSteps{{
    {1e24, " Y"}, {1e21, " Z"}, {1e18, " E"}, {1e15, " P"}, {1e12, " T"}, {1e9, " G"},
    {1e6, " M"}, {1e3, " k"}, {1, " "}, {1e-3, " m"}, {1e-6, " \u03bc"}, {1e-9, " n"},
    {1e-12, " p"}, {1e-15, " f"}, {1e-18, " a"}, {1e-21, " z"}, {1e-24, " y"},
}};

// Index 8 is the unit step; micro is the letter "u".
const std::array<const char *, 17> SiPrefixLetters{
    "y", "z", "a", "f", "p", "n", "u", "m", "", "k", "M", "G", "T", "P", "E", "Z", "Y"};
constexpr int SiUnitIndex = 8;
constexpr double SiStep = 1000.0;

// Below this magnitude formatValueWithUnit switches from milli to micro.
constexpr double UnitMilliThreshold = 0.000001;

constexpr int MaxFixedDecimals = 6;
constexpr int SecondsPerHour = 3600;
constexpr int SecondsPerMinute = 60;

// Fixed and exponent notation round to the nearest digit and spell infinity
// "inf" and not-a-number "nan"; the marks depend on those spellings.
QString fixed(double value, int decimals)
{
    return QString::number(value, 'f', decimals);
}

bool isNormalMagnitude(double magnitude)
{
    return magnitude >= DBL_MIN && magnitude <= DBL_MAX;
}

QString withoutTrailingPoint(QString text)
{
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text;
}

// Item numbers the marks depend on.
enum Item {
    Urms = 1, Irms = 2, Umn = 3, Imn = 4, Udc = 5, Idc = 6, Uac = 7, Iac = 8, Urmn = 9, Irmn = 10,
    P = 11, S = 12, Q = 13, Lambda = 14, Phi = 15, CfU = 24, CfI = 25, Pc = 26,
    PhiHarmonic = 42, PhiUHarmonic = 43, PhiIHarmonic = 44,
    PhiUi_Uj = 72, PhiUi_Ik = 76, Theta1 = 84,
};

// Ratio and angle items show "OF" when over range; the angle items are the
// phase angles and Theta1.
bool isRatioOrAngleItem(int item)
{
    return item == S || item == Q || item == Lambda || item == Theta1 || isPhaseAngleItem(item);
}

bool isVoltageAmplitudeItem(int item)
{
    switch (item) {
    case Urms: case Umn: case Udc: case Uac: case Urmn: case P: case CfU: case Pc:
        return true;
    default:
        return false;
    }
}

bool isCurrentAmplitudeItem(int item)
{
    switch (item) {
    case Irms: case Imn: case Idc: case Iac: case Irmn: case P: case CfI: case Pc:
        return true;
    default:
        return false;
    }
}

} // namespace

int displayResolution()
{
    const Settings *settings = Settings::instance();
    if (!settings)
        return DefaultDisplayResolution;
    // The store compares keys in lower case; a key already so is looked up without a copy.
    static const QString key = DisplayResolutionKey.toLower();
    return std::clamp(settings->value(key, DefaultDisplayResolution).toInt(), MinDisplayResolution,
                      MaxDisplayResolution);
}

QString formatDisplayValue(double value, int digits, int decimals)
{
    QString text = InvalidValueMark;
    const QString sign = value < 0 ? QStringLiteral("-") : QString();
    const double magnitude = std::fabs(value);

    if (isNormalMagnitude(magnitude)) {
        const PrefixStep *step = nullptr;
        for (const PrefixStep &candidate : DisplayPrefixSteps) {
            if (candidate.divisor <= magnitude) {
                step = &candidate;
                break;
            }
        }
        if (step) {
            const double scaled = magnitude / step->divisor;
            const QString full = fixed(scaled, decimals);
            const int excess = full.length() - digits - 1;
            if (excess >= 1 && excess <= decimals)
                text = fixed(scaled, decimals - excess).left(digits + 1);
            else
                text = full.left(digits + 1);
            text = withoutTrailingPoint(text) + QString::fromUtf8(step->prefix);
        }
    } else {
        text = fixed(magnitude, decimals).left(digits + 1) + QLatin1Char(' ');
    }

    if (text.contains(QLatin1String("inf")))
        return OverflowMark;
    if (text.contains(QLatin1String("nan")))
        return InvalidValueMark;
    return sign + text;
}

QString formatDisplayValueWithDecimals(double value, int decimals)
{
    return formatDisplayValue(value, displayResolution(), decimals);
}

QString formatDisplayValueByResolution(double value)
{
    const int resolution = displayResolution();
    return formatDisplayValue(value, resolution, resolution - 1);
}

QString formatDisplayValueTwoDecimals(double value)
{
    return formatDisplayValue(value, displayResolution(), 2);
}

QString formatDisplayValueReduced(double value)
{
    const int resolution = displayResolution();
    return formatDisplayValue(value, resolution, resolution - 2);
}

namespace {

struct ScaledValue
{
    double value;
    QString prefix;
    bool normal;
};

ScaledValue scaleForUnit(double magnitude)
{
    if (!isNormalMagnitude(magnitude))
        return {magnitude, QString(), false};
    if (magnitude >= 1e12)
        return {magnitude / 1e12, QStringLiteral("T"), true};
    if (magnitude >= 1e9)
        return {magnitude / 1e9, QStringLiteral("G"), true};
    if (magnitude >= 1e6)
        return {magnitude / 1e6, QStringLiteral("M"), true};
    if (magnitude >= 1e3)
        return {magnitude / 1e3, QStringLiteral("k"), true};
    if (magnitude >= 1)
        return {magnitude, QString(), true};
    if (magnitude >= UnitMilliThreshold)
        return {magnitude * 1e3, QStringLiteral("m"), true};
    return {magnitude * 1e6, QStringLiteral("\u03bc"), true};
}

QString joinWithUnit(double value, QString number, const ScaledValue &scaled, const QString &unit)
{
    number = withoutTrailingPoint(number);
    if (value < 0)
        number.prepend(QLatin1Char('-'));
    if (number.contains(QLatin1String("inf")))
        return OverflowMark;
    return number + scaled.prefix + unit;
}

} // namespace

QString formatValueWithUnit(double value, const QString &unit)
{
    const int resolution = displayResolution();
    if (std::isnan(value))
        return InvalidValueMark;

    const ScaledValue scaled = scaleForUnit(std::fabs(value));
    const int decimals = resolution - 1;
    QString number;
    if (scaled.normal) {
        const QString full = fixed(scaled.value, decimals);
        const int excess = full.length() - resolution - 1;
        if (excess >= 1 && excess <= decimals)
            number = fixed(scaled.value, decimals - excess);
        else
            number = full.left(resolution + 1);
    } else {
        number = fixed(scaled.value, decimals).left(resolution + 1);
    }
    return joinWithUnit(value, number, scaled, unit);
}

QString formatValueWithUnitFixedDecimals(double value, const QString &unit)
{
    constexpr int ReducedResolution = 5;
    const int resolution = displayResolution();
    if (std::isnan(value))
        return InvalidValueMark;

    const int decimals = resolution == ReducedResolution ? 3 : 4;
    const ScaledValue scaled = scaleForUnit(std::fabs(value));
    QString number = fixed(scaled.value, decimals);
    if (!scaled.normal)
        number = number.left(resolution + 1);
    return joinWithUnit(value, number, scaled, unit);
}

QString formatSignificantDigits(double value, int digits)
{
    QString text = fixed(value, digits - 1);
    const int point = text.indexOf(QLatin1Char('.'));
    if (point > 1 && digits - 1 >= point)
        text = fixed(value, digits - point);
    if (text.contains(QLatin1Char('.')))
        text = QStringLiteral("%1%2").arg(text, QStringLiteral("000000000"));
    else
        text = QStringLiteral("%1%2").arg(QString::number(value, 'g', 6), QStringLiteral(".000000000"));
    return text.left(digits + 1);
}

QString formatWithSiPrefix(int digits, double value)
{
    double magnitude = std::fabs(value);
    int index = SiUnitIndex;
    if (magnitude > 0 && magnitude < 1) {
        while (magnitude < 1 && index > 0) {
            magnitude *= SiStep;
            --index;
        }
    } else if (magnitude > SiStep) {
        while (magnitude > SiStep && index < int(SiPrefixLetters.size()) - 1) {
            magnitude /= SiStep;
            ++index;
        }
    }

    QString text = formatSignificantDigits(magnitude, digits);
    text += text.contains(QLatin1Char('.')) ? QStringLiteral("0000") : QStringLiteral(".0000");
    text = text.left(digits + 1) + QLatin1Char(' ') + QLatin1String(SiPrefixLetters[index]);
    if (value < 0)
        text.prepend(QLatin1Char('-'));
    return text;
}

QString formatFixedTwoDecimals(double value)
{
    const QString text = fixed(value, 2);
    if (text.contains(QLatin1String("nan")) || text.contains(QLatin1String("inf")))
        return InvalidValueMark;
    return text;
}

QString formatFixedByResolution(double value)
{
    return fixed(value, displayResolution() - 1);
}

QString formatFixedByResolutionOrDashes(double value)
{
    const QString text = formatFixedByResolution(value);
    return text.contains(QLatin1String("nan")) ? InvalidValueMark : text;
}

QString formatFixedMaxSixDecimals(double value, unsigned decimals)
{
    return fixed(value, int(qMin(decimals, unsigned(MaxFixedDecimals))));
}

QString formatFloatByNotation(float value, int notation, int precision)
{
    switch (notation) {
    case 0:
        return QString::number(double(value), 'f', precision);
    case 1:
        return QString::number(double(value), 'E', precision);
    default:
        return QString();
    }
}

QString twoDigitText(unsigned number)
{
    constexpr unsigned FirstTwoDigitNumber = 10;
    const QString digits = QString::number(number);
    return number < FirstTwoDigitNumber ? QLatin1Char('0') + digits : digits;
}

QString formatSecondsAsTime(quint64 seconds)
{
    const quint64 hours = seconds / SecondsPerHour;
    const quint64 minutes = (seconds - hours * SecondsPerHour) / SecondsPerMinute;
    const quint64 rest = seconds - hours * SecondsPerHour - minutes * SecondsPerMinute;
    const QString hourText = hours < 10 ? QStringLiteral("0%1").arg(hours) : QString::number(hours);
    return QStringLiteral("%1:%2:%3").arg(hourText, twoDigitText(unsigned(minutes)),
                                         twoDigitText(unsigned(rest)));
}

QString quoteText(const QString &text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

int daysInMonth(int year, int month)
{
    switch (month) {
    case 2: {
        const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
        return leap ? 29 : 28;
    }
    case 4: case 6: case 9: case 11:
        return 30;
    default:
        return 31;
    }
}

bool isPhaseAngleItem(int item)
{
    return item == Phi || item == PhiHarmonic || item == PhiUHarmonic || item == PhiIHarmonic
        || (item >= PhiUi_Uj && item <= PhiUi_Ik);
}

void wrapPhaseAngle(float &angle)
{
    constexpr float FullTurn = 360.0f;
    constexpr float HalfTurn = float(HalfTurnDegree);
    // Lower-cased as the store keeps it: a refresh wraps hundreds of angles
    // and looks the setting up without copying the key.
    static const QString storedKey = PhaseDegreeKey.toLower();
    const Settings *settings = Settings::instance();
    const int degree = settings ? settings->value(storedKey, HalfTurnDegree).toInt() : HalfTurnDegree;
    // One turn at most: the instrument reports within one turn of the range.
    if (degree == HalfTurnDegree) {
        if (angle < -HalfTurn)
            angle += FullTurn;
        else if (angle > HalfTurn)
            angle -= FullTurn;
    } else if (angle < 0.0f) {
        angle += FullTurn;
    }
}

bool overloadMarkText(int item, QString &text, bool voltageOverRange, bool currentOverRange)
{
    // Over range shows only on the items that the over-ranged input drives.
    const auto markFor = [item](bool amplitudeItem) -> QString {
        if (isRatioOrAngleItem(item))
            return OverflowMark;
        return amplitudeItem ? OverRangeMark : QString();
    };
    if (voltageOverRange) {
        const QString mark = markFor(isVoltageAmplitudeItem(item));
        if (!mark.isEmpty()) {
            text = mark;
            return true;
        }
    }
    if (currentOverRange) {
        const QString mark = markFor(isCurrentAmplitudeItem(item));
        if (!mark.isEmpty()) {
            text = mark;
            return true;
        }
    }
    return false;
}

int firstElementIndex(quint32 elementPresentMask)
{
    constexpr int ElementCount = 8;
    for (int index = 0; index < ElementCount; ++index) {
        if (elementPresentMask & (1u << index))
            return index;
    }
    return 0;
}
