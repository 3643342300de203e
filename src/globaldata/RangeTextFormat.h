#pragma once

#include <QString>

// Range values as the range pages show them.

// Both texts hold numbers; each gets its unit ("V", "mV", "A", "mA"; a voltage
// output sensor shows current ranges in volts).
void formatRangePair(QString &voltage, QString &current, bool voltageOutputSensor);
// A voltage in mV as "750mV", "7.5V", "15V".
void formatVoltageRangeText(float millivolts, QString &text);
// A current in mA as "25mA", "2.5A", "1KA"; values beyond the giga range leave the text alone.
void formatCurrentRangeText(float milliamperes, QString &text);
