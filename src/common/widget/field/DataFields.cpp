/*
 * Converts field values between three forms: the value held for a channel, the text shown or
 * typed, and the bytes in a raw data block. Integers are masked to their bit width for hex text
 * and sign-extended when they come in from the block, while reals are scaled, range-checked and
 * shortened for display. Strings with a fixed length use zero-padded local 8-bit bytes; other
 * strings are left to the base class. The raw conversions done here check the channel before they
 * touch the block at absoluteOffset().
 */
#include "DataFields.h"

#include <QtMath>

#include <cmath>

namespace {

constexpr int BitsPerByte = 8;
constexpr int HexDigitBits = 4;

// Automatic scaling units, tried in this order; the odd scales are the
// single-precision values the instrument's own formatting uses.
struct ScaleUnit
{
    // Matched with its case when text is parsed: m is a thousandth, M a million.
    char letter;
    double scale;
};
// Order matters to formatting, which takes the first scale that divides the value; parsing goes by
// the letter. The single-precision scales are not exact, so "1T" parses to 999999995904.
constexpr ScaleUnit ScaleUnits[] = {
    {'m', double(0.001f)}, {'k', 1e3}, {'M', 1e6}, {'G', 1e9}, {'T', double(1e12f)},
};

// Compared with the scaled value, not the stored one.
constexpr double OverloadMagnitude = 100000.0;
const double ZeroMagnitude = double(0.0001f);
constexpr int MaxRealTextLength = 8;

// QString::number needs a base from 2 to 36. Base 0, which toInt takes as "detect from the
// prefix", is therefore shown as decimal.
int validBase(int base)
{
    return base >= 2 && base <= 36 ? base : 10;
}

} // namespace

IntegerField::IntegerField()
{
    setStep(1);
    setDefaultValue(0);
}

IntegerField::IntegerField(int base, int bitWidth, bool isUnsigned)
    : IntegerField()
{
    m_base = base;
    m_bitWidth = bitWidth;
    m_isUnsigned = isUnsigned;
}

bool IntegerField::valueToString(const int &value, QString &text, int channel) const
{
    if (m_base == 0 && m_bitWidth == 32)
        return IntegerFieldBase::valueToString(value, text, channel);
    if (m_base == 16) {
        // One digit per four bits, so a 16-bit field shows 10 as 0x000a.
        const int width = qMax(m_bitWidth / HexDigitBits, 1);
        // The mask drops the sign-extension bits: -1 in an 8-bit field shows as 0xff. Shifting a
        // 32-bit one by 32 is undefined, hence the separate full mask.
        text = QStringLiteral("0x%1").arg(quint32(value) & (m_bitWidth >= 32 ? 0xffffffffu : ((1u << m_bitWidth) - 1)),
                                           width, 16, QLatin1Char('0'));
        return true;
    }
    text = m_isUnsigned ? QString::number(quint32(value), validBase(m_base))
                        : QString::number(value, validBase(m_base));
    return true;
}

bool IntegerField::stringToValue(int &value, const QString &text) const
{
    bool ok = false;
    // Base 0 lets Qt choose hex, octal or decimal from the prefix. Text that does not parse leaves
    // value at 0.
    value = text.trimmed().toInt(&ok, m_base);
    // A negative entry is clamped to 0 and still counts as parsed.
    if (m_isUnsigned && value < 0)
        value = 0;
    return ok;
}

int IntegerField::byteWidth() const
{
    // Whole bytes, at most four: 24 bits give 3. A width of zero or less means the full four.
    return m_bitWidth > 0 ? qMin(m_bitWidth / BitsPerByte, 4) : 4;
}

int IntegerField::dataSize() const
{
    return byteWidth();
}

FieldIO *IntegerField::createIO()
{
    return new IntegerFieldIO(this);
}

bool IntegerField::updateFromRawData(const char *block, int channel)
{
    if (!validChannel(channel))
        return false;
    const auto *source = reinterpret_cast<const uchar *>(block + absoluteOffset());
    quint32 raw = 0;
    // The low byte comes first in the block whatever the host's byte order.
    for (int i = 0; i < byteWidth(); ++i)
        raw |= quint32(source[i]) << (BitsPerByte * i);
    channelData(channel).value = qint32(raw);
    if (m_bitWidth > 0 && m_bitWidth < 32) {
        const quint32 mask = (1u << m_bitWidth) - 1;
        const quint32 signBit = 1u << (m_bitWidth - 1);
        // Normalizes each channel, not just the one read. Repeating this on an extended value
        // changes nothing. For 8 bits, 0xF6 has its sign bit set and becomes -10; an unsigned
        // field keeps 246.
        for (int i = 0; i < channelCount(); ++i) {
            quint32 value = quint32(channelData(i).value) & mask;
            if (!m_isUnsigned && (value & signBit))
                value |= ~mask;
            channelData(i).value = qint32(value);
        }
    }
    return true;
}

bool IntegerField::commitToRawData(char *block, int channel) const
{
    if (!validChannel(channel))
        return false;
    const quint32 value = quint32(channelValue(channel).toInt());
    auto *target = reinterpret_cast<uchar *>(block + absoluteOffset());
    // Bits above the field's width are dropped: 300 is 0x12C, so an 8-bit field stores 0x2C, which
    // is 44.
    for (int i = 0; i < byteWidth(); ++i)
        target[i] = uchar((value >> (BitsPerByte * i)) & 0xff);
    return true;
}

RealField::RealField(double max, double min, double defaultValue, double step,
                     const QString &dimension, int digitals, int alignment)
{
    setMax(max);
    setMin(min);
    setDefaultValue(defaultValue);
    setStep(step);
    setDimension(dimension);
    setDigitals(digitals);
    setAlignment(Qt::Alignment(alignment));
}

bool RealField::valueToString(const double &value, QString &text, int channel) const
{
    // NaN leaves text as the caller passed it and still reports success.
    if (qIsNaN(value))
        return true;

    double scaled = value;
    if (exponent() == AutoScaleExponent) {
        for (const ScaleUnit &unit : ScaleUnits) {
            // The first scale with no remainder wins: 5000 is not a multiple of the inexact milli
            // scale but is one of 1e3, so it becomes 5.
            if (std::fmod(value, unit.scale) == 0.0) {
                scaled = value / unit.scale;
                break;
            }
        }
    } else {
        // With exponent 3, 1500 becomes 1.5.
        scaled = value / std::pow(10.0, exponent());
    }

    // Correction factors of this kind are never above the square root of 3.
    if (name().contains(QLatin1String("VCF")) || name().contains(QLatin1String("ACF")))
        const_cast<RealField *>(this)->setMax(std::sqrt(3.0));

    // The limits apply to the unscaled value, the overload magnitude to the scaled one.
    if (value > max() || value < min() || std::fabs(scaled) >= OverloadMagnitude) {
        text = QStringLiteral("OL");
    } else {
        // Without this, -0.00005 with two decimals would print as -0.00.
        if (std::fabs(scaled) < ZeroMagnitude)
            scaled = 0.0;
        text = QString::asprintf("%.*f", digitals(), scaled);
        // Cuts digits without rounding: 12345.6789 with four decimals becomes 12345.67.
        if (text.size() > MaxRealTextLength) {
            const int point = text.indexOf(QLatin1Char('.'));
            text = point >= MaxRealTextLength ? text.left(point) : text.left(MaxRealTextLength);
        }
    }

    const bool placeholderName = name().contains(QLatin1String("DPF")) || name().contains(QLatin1String("Cos"))
        || name().contains(QLatin1String("Hpol"));
    // Comes last so that the placeholder also replaces "OL".
    if (placeholderName && (isPlaceholder() || isPlaceholderChannel(channel)))
        text = QStringLiteral("_.__");
    return true;
}

bool RealField::stringToValue(double &value, const QString &text) const
{
    if (text == QLatin1String("N/A") || text == QLatin1String("nan")) {
        value = qQNaN();
        return true;
    }
    QString plain = text;
    // Removes the dimension from its last occurrence on and keeps a scale letter before it: with
    // dimension V, "12.5 kV" becomes "12.5 k" and then 12500.
    if (!dimension().isEmpty() && plain.contains(dimension()))
        plain = plain.left(plain.lastIndexOf(dimension())).trimmed();
    if (plain.isEmpty())
        return false;

    const QChar last = plain.at(plain.size() - 1);
    bool ok = false;
    if ((last.unicode() < 128 && (last.isDigit() || last == QLatin1Char(' ')))
        || (last.unicode() >= 128 && last.category() == QChar::Number_DecimalDigit)) {
        value = QLocale::c().toDouble(plain.trimmed(), &ok);
        return ok;
    }
    for (const ScaleUnit &unit : ScaleUnits) {
        if (last == QLatin1Char(unit.letter)) {
            value = QLocale::c().toDouble(plain.chopped(1).trimmed(), &ok) * unit.scale;
            return ok;
        }
    }
    return false;
}

bool RealField::isPlaceholderChannel(int) const
{
    return false;
}

bool RealField::isPlaceholder() const
{
    return false;
}

bool StringField::valueToString(const QString &value, QString &text, int) const
{
    text = value;
    return true;
}

bool StringField::stringToValue(QString &value, const QString &text) const
{
    value = text;
    return true;
}

int StringField::dataSize() const
{
    return m_fixedLength > 0 ? m_fixedLength : StringFieldBase::dataSize();
}

bool StringField::updateFromRawData(const char *block, int channel)
{
    if (m_fixedLength <= 0)
        return StringFieldBase::updateFromRawData(block, channel);
    if (!validChannel(channel))
        return false;
    const char *source = block + absoluteOffset();
    // Stops at the first zero byte or at the fixed length, so text that fills the field needs no
    // terminator.
    const int length = int(qstrnlen(source, uint(m_fixedLength)));
    channelData(channel).value = QString::fromLocal8Bit(source, length);
    return true;
}

bool StringField::commitToRawData(char *block, int channel) const
{
    if (m_fixedLength <= 0)
        return StringFieldBase::commitToRawData(block, channel);
    if (!validChannel(channel))
        return false;
    // The limit counts encoded bytes, not characters.
    const QByteArray bytes = channelValue(channel).toString().toLocal8Bit().left(m_fixedLength);
    char *target = block + absoluteOffset();
    std::memcpy(target, bytes.constData(), size_t(bytes.size()));
    // Clears the rest of the field so no older text remains: "abc" in 8 bytes is followed by five
    // zeros.
    std::memset(target + bytes.size(), 0, size_t(m_fixedLength - bytes.size()));
    return true;
}

QVariant StringField::choiceTextsData() const
{
    const QStringList list = choices();
    // The strings serve as their own labels. Without a choice list the result is an invalid
    // QVariant, which differs from an empty list.
    return descriptor().choices ? QVariant(list) : QVariant();
}
