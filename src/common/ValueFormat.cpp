#include "ValueFormat.h"

#include "Settings.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string>

namespace {

struct PrefixStep
{
    double divisor;
    const char16_t *prefix;
};

// Searched from the top; every prefix begins with a blank.
const std::array<PrefixStep, 17> DisplayPrefixSteps{{
    {1e24, u" Y"}, {1e21, u" Z"}, {1e18, u" E"}, {1e15, u" P"}, {1e12, u" T"}, {1e9, u" G"},
    {1e6, u" M"}, {1e3, u" k"}, {1, u" "}, {1e-3, u" m"}, {1e-6, u" \u03bc"}, {1e-9, u" n"},
    {1e-12, u" p"}, {1e-15, u" f"}, {1e-18, u" a"}, {1e-21, u" z"}, {1e-24, u" y"},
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

// Room for any double in fixed notation with up to MaxWrittenDecimals
// decimals: 309 integer digits, sign and point. A negative count means six,
// as for QString::number.
constexpr int MaxWrittenDecimals = 40;
constexpr int DefaultDecimals = 6;
constexpr int FixedCapacity = FixedTextCapacity;
static_assert(FixedCapacity >= 320 + MaxWrittenDecimals, "room for 309 integer digits, sign, point and decimals");
constexpr double FirstWholeDouble = 9007199254740992.0; // 2^53

// Decimals the integer path below writes: 10^17 times a 53-bit mantissa
// still fits 128 bits.
constexpr int MaxExactDecimals = 17;
constexpr int MantissaBits = 52;
constexpr int ExponentMask = 0x7ff;
constexpr int ExponentBias = 1075;
constexpr int SubnormalExponent = -1074;
// Shifted right this far, any mantissa times 10^17 (below 2^110) is less
// than half a unit: the value rounds to zero.
constexpr int ShiftBelowHalf = 111;
__extension__ typedef unsigned __int128 Wide;

constexpr std::array<quint64, MaxExactDecimals + 1> PowersOfTen = [] {
    std::array<quint64, MaxExactDecimals + 1> powers{};
    quint64 power = 1;
    for (auto &entry : powers) {
        entry = power;
        power *= 10;
    }
    return powers;
}();

const char DigitPairs[] = "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
                         "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
                         "8081828384858687888990919293949596979899";

// The fixed digits of a finite value from its exact binary value, mantissa ×
// 2^exponent × 10^decimals rounded half away from zero, in integer
// arithmetic: what the general path below writes, without its floating-point
// checks and the standard library's digit generation. The text ends at
// `end`; its start, or null when the rounded digits do not fit 64 bits.
const char *exactFixedChars(char *end, double value, int decimals)
{
    quint64 bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    const int biased = int((bits >> MantissaBits) & ExponentMask);
    quint64 mantissa = bits & ((quint64(1) << MantissaBits) - 1);
    int exponent = SubnormalExponent;
    if (biased != 0) {
        mantissa |= quint64(1) << MantissaBits;
        exponent = biased - ExponentBias;
    }
    const Wide scaled = Wide(mantissa) * PowersOfTen[size_t(decimals)];
    Wide whole = 0;
    if (exponent >= 0) {
        if (exponent >= 64 || (scaled >> (64 - exponent)) != 0)
            return nullptr;
        whole = scaled << exponent;
    } else if (-exponent < ShiftBelowHalf) {
        const int shift = -exponent;
        whole = scaled >> shift;
        const Wide rest = scaled - (whole << shift);
        if (rest >= (Wide(1) << (shift - 1)))
            ++whole;
    }
    if ((whole >> 64) != 0)
        return nullptr;
    // Written backwards from the last decimal, two digits at a time.
    char *at = end;
    quint64 number = quint64(whole);
    const auto writeDigits = [&at, &number](int count) {
        for (; count >= 2; count -= 2) {
            const char *pair = DigitPairs + 2 * (number % 100);
            number /= 100;
            *--at = pair[1];
            *--at = pair[0];
        }
        if (count == 1) {
            *--at = char('0' + number % 10);
            number /= 10;
        }
    };
    if (decimals > 0) {
        writeDigits(decimals);
        *--at = '.';
    }
    do
        writeDigits(1);
    while (number != 0);
    if (bits >> 63)
        *--at = '-';
    return at;
}

// The digits of QString::number(value, 'f', decimals) without its
// allocations: Qt rounds a value that lies exactly halfway away from zero
// where std::to_chars rounds it to even, shows no sign on a zero, and spells
// every NaN "nan". Returns the length written from `*start`, which is the
// buffer's start or, for the digits of the integer path, within the buffer.
int fixedChars(char (&buffer)[FixedCapacity], double value, int decimals, const char **start)
{
    *start = buffer;
    if (std::isnan(value)) {
        std::memcpy(buffer, "nan", 3);
        return 3;
    }
    if (value == 0)
        value = 0;
    decimals = decimals < 0 ? DefaultDecimals : std::min(decimals, MaxWrittenDecimals);
    char *const end = buffer + FixedCapacity;
    if (std::isfinite(value) && decimals <= MaxExactDecimals) {
        if (const char *exact = exactFixedChars(end, value, decimals)) {
            *start = exact;
            return int(end - exact);
        }
    }
    // Exactly halfway at the last decimal shown: the lowest set bit of the
    // value is the one of 2^-(decimals + 1), and the digits written with one
    // decimal more are exact and end in 5.
    const double scaled = std::ldexp(std::fabs(value), decimals + 1);
    const bool halfway = std::isfinite(value) && scaled < FirstWholeDouble && scaled == std::floor(scaled)
                         && std::fmod(scaled, 2.0) == 1.0;
    if (!halfway) {
        const auto written = std::to_chars(buffer, end, value, std::chars_format::fixed, decimals);
        return written.ec == std::errc() ? int(written.ptr - buffer) : 0;
    }
    const auto written = std::to_chars(buffer, end, value, std::chars_format::fixed, decimals + 1);
    if (written.ec != std::errc())
        return 0;
    // Without the final 5 (and the point before it when no decimal is shown),
    // then one up in the last digit kept.
    int length = int(written.ptr - buffer) - (decimals == 0 ? 2 : 1);
    const int first = value < 0 ? 1 : 0;
    int at = length - 1;
    for (; at >= first; --at) {
        if (buffer[at] == '.')
            continue;
        if (buffer[at] != '9') {
            ++buffer[at];
            break;
        }
        buffer[at] = '0';
    }
    if (at < first) {
        std::memmove(buffer + first + 1, buffer + first, size_t(length - first));
        buffer[first] = '1';
        ++length;
    }
    return length;
}

void appendUtf16(QString &out, const char16_t *text)
{
    out.append(reinterpret_cast<const QChar *>(text), int(std::char_traits<char16_t>::length(text)));
}

void appendView(QString &out, QStringView text)
{
    out.append(text.data(), int(text.size()));
}

// Keeps at most `length` characters from `start` on.
void truncateFrom(QString &out, int start, int length)
{
    if (out.size() > start + length)
        out.truncate(start + length);
}

void chopTrailingPoint(QString &out)
{
    if (out.endsWith(QLatin1Char('.')))
        out.chop(1);
}

bool isNormalMagnitude(double magnitude)
{
    return magnitude >= DBL_MIN && magnitude <= DBL_MAX;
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

// Below 1000 before the next step: the integer digits of every step but the largest.
constexpr int StepIntegerDigits = 3;

} // namespace

bool exceedsLargestPrefix(QStringView number, int digits)
{
    const qsizetype sign = number.startsWith(QLatin1Char('-')) ? 1 : 0;
    qsizetype point = number.indexOf(QLatin1Char('.'));
    if (point < 0)
        point = number.size();
    return point - sign > std::max(digits, StepIntegerDigits);
}

int displayResolution()
{
    // Asked for by every value a frame formats: looked up in the store only
    // after the settings changed.
    static const QString key = DisplayResolutionKey.toLower();
    thread_local FollowedIntSetting resolution;
    return std::clamp(resolution.value(key, DefaultDisplayResolution), MinDisplayResolution, MaxDisplayResolution);
}

void appendFixed(QString &out, double value, int decimals)
{
    char buffer[FixedCapacity];
    const char *start = nullptr;
    const int length = fixedChars(buffer, value, decimals, &start);
    out.append(QLatin1String(start, length));
}

int writeFixed(char (&buffer)[FixedTextCapacity], double value, int decimals, const char **start)
{
    return fixedChars(buffer, value, decimals, start);
}

void setText(QString &out, QStringView text)
{
    // One resize within the kept capacity, then the characters.
    out.resize(int(text.size()));
    std::copy(text.begin(), text.end(), out.begin());
}

void formatDisplayValue(QString &out, double value, int digits, int decimals)
{
    out.resize(0);
    if (value < 0)
        out.append(QLatin1Char('-'));
    const int start = out.size();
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
            appendFixed(out, scaled, decimals);
            const int excess = out.size() - start - digits - 1;
            if (excess >= 1 && excess <= decimals) {
                out.truncate(start);
                appendFixed(out, scaled, decimals - excess);
            }
            // Beyond the largest step, cutting the digits would show a wrong number.
            if (step == &DisplayPrefixSteps.front() && exceedsLargestPrefix(QStringView(out).mid(start), digits)) {
                setText(out, OverflowMark);
                return;
            }
            truncateFrom(out, start, digits + 1);
            chopTrailingPoint(out);
            appendUtf16(out, step->prefix);
        } else {
            appendView(out, InvalidValueMark);
        }
        // A normal magnitude scaled by its step is finite: digits, a blank
        // and a prefix letter, never "inf" or "nan".
        return;
    }
    appendFixed(out, magnitude, decimals);
    truncateFrom(out, start, digits + 1);
    out.append(QLatin1Char(' '));
    if (out.contains(QLatin1String("inf")))
        setText(out, OverflowMark);
    else if (out.contains(QLatin1String("nan")))
        setText(out, InvalidValueMark);
}

QString formatDisplayValue(double value, int digits, int decimals)
{
    QString text;
    formatDisplayValue(text, value, digits, decimals);
    return text;
}

QString formatDisplayValueWithDecimals(double value, int decimals)
{
    return formatDisplayValue(value, displayResolution(), decimals);
}

void formatDisplayValueByResolution(QString &out, double value)
{
    const int resolution = displayResolution();
    formatDisplayValue(out, value, resolution, resolution - 1);
}

void formatDisplayValueTwoDecimals(QString &out, double value)
{
    formatDisplayValue(out, value, displayResolution(), 2);
}

void formatDisplayValueReduced(QString &out, double value)
{
    const int resolution = displayResolution();
    formatDisplayValue(out, value, resolution, resolution - 2);
}

QString formatDisplayValueByResolution(double value)
{
    QString text;
    formatDisplayValueByResolution(text, value);
    return text;
}

QString formatDisplayValueTwoDecimals(double value)
{
    QString text;
    formatDisplayValueTwoDecimals(text, value);
    return text;
}

QString formatDisplayValueReduced(double value)
{
    QString text;
    formatDisplayValueReduced(text, value);
    return text;
}

namespace {

struct ScaledValue
{
    double value;
    const char16_t *prefix;
    bool normal;
    // Scaled by the largest prefix, whatever the magnitude.
    bool largest = false;
};

ScaledValue scaleForUnit(double magnitude)
{
    if (!isNormalMagnitude(magnitude))
        return {magnitude, u"", false};
    if (magnitude >= 1e12)
        return {magnitude / 1e12, u"T", true, true};
    if (magnitude >= 1e9)
        return {magnitude / 1e9, u"G", true};
    if (magnitude >= 1e6)
        return {magnitude / 1e6, u"M", true};
    if (magnitude >= 1e3)
        return {magnitude / 1e3, u"k", true};
    if (magnitude >= 1)
        return {magnitude, u"", true};
    if (magnitude >= UnitMilliThreshold)
        return {magnitude * 1e3, u"m", true};
    return {magnitude * 1e6, u"\u03bc", true};
}

// Beyond the largest prefix, cutting the digits would show a wrong number:
// the text becomes "OF" instead.
bool overflowsLargestPrefix(QString &out, const ScaledValue &scaled, int resolution)
{
    if (!scaled.largest || !exceedsLargestPrefix(out, resolution))
        return false;
    setText(out, OverflowMark);
    return true;
}

// The number written from `start` on gets its sign, prefix and unit.
void joinWithUnit(QString &out, int start, double value, const ScaledValue &scaled, QStringView unit)
{
    chopTrailingPoint(out);
    if (value < 0)
        out.insert(start, QLatin1Char('-'));
    if (out.contains(QLatin1String("inf"))) {
        setText(out, OverflowMark);
        return;
    }
    appendUtf16(out, scaled.prefix);
    appendView(out, unit);
}

} // namespace

void formatValueWithUnit(QString &out, double value, QStringView unit)
{
    const int resolution = displayResolution();
    if (std::isnan(value)) {
        setText(out, InvalidValueMark);
        return;
    }

    out.resize(0);
    const ScaledValue scaled = scaleForUnit(std::fabs(value));
    const int decimals = resolution - 1;
    appendFixed(out, scaled.value, decimals);
    const int excess = out.size() - resolution - 1;
    const bool rounded = scaled.normal && excess >= 1 && excess <= decimals;
    if (rounded) {
        out.resize(0);
        appendFixed(out, scaled.value, decimals - excess);
    }
    if (overflowsLargestPrefix(out, scaled, resolution))
        return;
    if (!rounded)
        truncateFrom(out, 0, resolution + 1);
    joinWithUnit(out, 0, value, scaled, unit);
}

void formatValueWithUnitFixedDecimals(QString &out, double value, QStringView unit)
{
    constexpr int ReducedResolution = 5;
    const int resolution = displayResolution();
    if (std::isnan(value)) {
        setText(out, InvalidValueMark);
        return;
    }

    out.resize(0);
    const int decimals = resolution == ReducedResolution ? 3 : 4;
    const ScaledValue scaled = scaleForUnit(std::fabs(value));
    appendFixed(out, scaled.value, decimals);
    if (overflowsLargestPrefix(out, scaled, resolution))
        return;
    if (!scaled.normal)
        truncateFrom(out, 0, resolution + 1);
    joinWithUnit(out, 0, value, scaled, unit);
}

QString formatValueWithUnit(double value, const QString &unit)
{
    QString text;
    formatValueWithUnit(text, value, unit);
    return text;
}

QString formatValueWithUnitFixedDecimals(double value, const QString &unit)
{
    QString text;
    formatValueWithUnitFixedDecimals(text, value, unit);
    return text;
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

    if (std::isinf(magnitude) || (magnitude > SiStep && exceedsLargestPrefix(fixed(magnitude, 0), digits)))
        return OverflowMark;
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

void formatFixedMaxSixDecimals(QString &out, double value, unsigned decimals)
{
    out.resize(0);
    appendFixed(out, value, int(qMin(decimals, unsigned(MaxFixedDecimals))));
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

void formatSecondsAsTime(QString &out, quint64 seconds)
{
    const quint64 hours = seconds / SecondsPerHour;
    const quint64 minutes = (seconds - hours * SecondsPerHour) / SecondsPerMinute;
    const quint64 rest = seconds - hours * SecondsPerHour - minutes * SecondsPerMinute;
    // At least two digits each; hours grow beyond. Written backwards from the seconds.
    char buffer[32];
    char *at = buffer + sizeof buffer;
    const auto twoDigits = [&at](quint64 number) {
        *--at = char('0' + number % 10);
        *--at = char('0' + number / 10);
    };
    twoDigits(rest);
    *--at = ':';
    twoDigits(minutes);
    *--at = ':';
    quint64 hoursLeft = hours;
    do {
        *--at = char('0' + hoursLeft % 10);
        hoursLeft /= 10;
    } while (hoursLeft != 0);
    if (hours < 10)
        *--at = '0';
    out.resize(0);
    out.append(QLatin1String(at, int(buffer + sizeof buffer - at)));
}

QString formatSecondsAsTime(quint64 seconds)
{
    QString text;
    formatSecondsAsTime(text, seconds);
    return text;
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
    // A refresh wraps hundreds of angles: the setting is looked up again only
    // after the settings changed. Kept per thread, as report writers wrap
    // angles off the GUI thread too.
    thread_local FollowedIntSetting phaseDegree;
    const int degree = phaseDegree.value(PhaseDegreeKey, HalfTurnDegree);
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

const QString *overloadMark(int item, bool voltageOverRange, bool currentOverRange)
{
    // Over range shows only on the items that the over-ranged input drives.
    const auto markFor = [item](bool amplitudeItem) -> const QString * {
        if (isRatioOrAngleItem(item))
            return &OverflowMark;
        return amplitudeItem ? &OverRangeMark : nullptr;
    };
    const QString *mark = nullptr;
    if (voltageOverRange)
        mark = markFor(isVoltageAmplitudeItem(item));
    if (!mark && currentOverRange)
        mark = markFor(isCurrentAmplitudeItem(item));
    return mark;
}

bool overloadMarkText(int item, QString &text, bool voltageOverRange, bool currentOverRange)
{
    const QString *mark = overloadMark(item, voltageOverRange, currentOverRange);
    if (mark)
        text = *mark;
    return mark != nullptr;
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
