#pragma once

#include <QString>

class BaseMotorSetting;
class MotorSpeedWidget;

// What both speed menus do with an entry of their form for their motor (1 or
// 2): keep it under the motor's settings key and send the motor's command
// through the menu. Only motor 1 keeps the motor model's copy of its pulse
// range in step.
namespace MotorSpeedEntries {

enum class PulseRangeEnd { Upper, Lower };

// Shows the stored ratio, unit, pulse range and pulses per revolution.
void loadCommonTexts(MotorSpeedWidget &form, int motor);

void writeRatio(BaseMotorSetting &menu, int motor, const QString &text);
// A unit the command cannot carry is neither stored nor sent; the field
// shows the stored one again.
void writeUnit(BaseMotorSetting &menu, MotorSpeedWidget &form, int motor, const QString &text);
// A value on the wrong side of the other field's is refused: the field shows
// the stored value again. Both values go out with four decimals.
void writePulseRange(BaseMotorSetting &menu, MotorSpeedWidget &form, int motor, PulseRangeEnd end, const QString &text);
void writePulsePerCycle(BaseMotorSetting &menu, int motor, const QString &text);

} // namespace MotorSpeedEntries
