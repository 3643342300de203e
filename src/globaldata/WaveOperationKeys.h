#pragma once

#include "SettingsKeys.h"

#include <QString>

// Settings of the wave operation (wave math) that several layers read: the
// formula constants K1 to K8 (index 0-7), each a text, "1" to "8" by default,
// and the keys of Math1 and Math2.
namespace WaveOperationKeys {

constexpr int ConstantCount = 8;

inline QString constantKey(int index)
{
    return QString(SettingsKeys::GuiWaveOpeConstantFormat).arg(index);
}

// The key of a Math1 (index 0) or Math2 (index 1) setting, from its format.
inline QString mathKey(QLatin1String format, int index)
{
    return QString(format).arg(index);
}

inline QString expressionKey(int index)
{
    return mathKey(SettingsKeys::GuiWaveOpeExpressionFormat, index);
}

inline QString defaultConstant(int index)
{
    return QString::number(index + 1);
}

} // namespace WaveOperationKeys
