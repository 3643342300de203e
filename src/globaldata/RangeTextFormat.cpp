#include "RangeTextFormat.h"

#include <limits>

namespace {

constexpr float MilliPerUnit = 1000.0f;
constexpr float Micro = 1e-6f;
constexpr int GeneralDigits = 6;

// The texts are read as floats: written back with a float's precision, so that
// "0.05" scaled to mV reads "50", not the double expansion of the float.
QString shortest(float value)
{
    return QString::number(double(value), 'g', std::numeric_limits<float>::digits10 + 1);
}

// A half step ("2.5", "25") keeps its fixed rendering; anything else is written
// in general notation, which drops a trailing ".0".
QString rangeNumber(double value, int decimals)
{
    const QString fixed = QString::number(value, 'f', decimals);
    if (fixed.endsWith(QLatin1Char('5')))
        return fixed;
    return QString::number(value, 'g', GeneralDigits);
}

} // namespace

void formatRangePair(QString &voltage, QString &current, bool voltageOutputSensor)
{
    float u = voltage.toFloat();
    QString voltageUnit;
    if (u >= 1) {
        voltageUnit = QStringLiteral("V");
    } else if (u >= Micro) {
        u *= MilliPerUnit;
        voltageUnit = QStringLiteral("mV");
    }
    voltage = QStringLiteral("%1%2").arg(shortest(u), voltageUnit);

    float i = current.toFloat();
    QString currentUnit;
    if (i >= 1) {
        currentUnit = voltageOutputSensor ? QStringLiteral("V") : QStringLiteral("A");
    } else if (i >= Micro) {
        i *= MilliPerUnit;
        currentUnit = voltageOutputSensor ? QStringLiteral("mV") : QStringLiteral("mA");
    }
    current = QStringLiteral("%1%2").arg(shortest(i), currentUnit);
}

void formatVoltageRangeText(float millivolts, QString &text)
{
    const double v = millivolts;
    if (v < 1e3)
        text = rangeNumber(v, 0) + QLatin1String("mV");
    else if (v < 1e6)
        text = rangeNumber(v / 1e3, 1) + QLatin1String("V");
    else
        text = rangeNumber(v / 1e3, 0) + QLatin1String("V");
}

void formatCurrentRangeText(float milliamperes, QString &text)
{
    static const struct { double upper; double divisor; const char *unit; } Steps[] = {
        {1e6, 1e3, "A"}, {1e9, 1e6, "KA"}, {1e12, 1e9, "MA"}, {1e15, 1e12, "GA"},
    };
    const double v = milliamperes;
    if (v < 1e3) {
        text = rangeNumber(v, 0) + QLatin1String("mA");
        return;
    }
    for (const auto &step : Steps) {
        if (v < step.upper) {
            text = rangeNumber(v / step.divisor, 1) + QLatin1String(step.unit);
            return;
        }
    }
}
