#pragma once

#include <QString>

// The text of one present motor value as the motor tables show it: item 1
// speed, 2 torque, 3 mechanical power, 4 synchronous speed, 5 slip, 6 phase
// angle (motor 1 only) of motor 1 or 2, read from the live analyzer's motor
// element; "------" without a motor card, for a missing value or any other item.
namespace MotorValueText {

enum Item { Speed = 1, Torque = 2, MechanicalPower = 3, SyncSpeed = 4, Slip = 5, Theta = 6 };

// Speeds and torques above this magnitude (the float nearest 9.999e12) read "OF".
constexpr float OverflowMagnitude = 9.999e12f;
// Phase angles outside ±360° are no reading.
constexpr float ThetaLimit = 360.0f;

QString valueText(int item, int motor);

} // namespace MotorValueText
