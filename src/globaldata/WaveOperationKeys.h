#pragma once

#include "SettingsKeys.h"

#include <QString>

// Settings of the wave operation (wave math) that several layers read: the
// formula constants K1 to K8 (index 0-7), each a text, "1" to "8" by default.
namespace WaveOperationKeys {

constexpr int ConstantCount = 8;

inline QString constantKey(int index)
{
    return QString(SettingsKeys::GuiWaveOpeConstantFormat).arg(index);
}

inline QString defaultConstant(int index)
{
    return QString::number(index + 1);
}

} // namespace WaveOperationKeys
