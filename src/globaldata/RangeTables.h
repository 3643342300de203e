#pragma once

#include <QtGlobal>

// The input range tables of the element boards, in mV (voltage) and mA
// (current), index 0 first. A range value is table[index] / 1000 in V or A.
namespace RangeTables {

struct Table
{
    const float *values = nullptr;
    quint32 count = 0;

    bool contains(quint32 index) const { return values && index < count; }
    float at(quint32 index) const { return contains(index) ? values[index] : 0.0f; }
};

// The board type's tables; empty for board type 12 and unknown types.
Table voltageTable(quint32 boardType);
Table currentTable(quint32 boardType);
Table extSensorTable();
Table motorAnalogTable();

// The tables of the connected device, used for the motor slot. The external
// sensor table differs before and after the device has been identified.
Table connectedVoltageTable();
Table connectedCurrentTable();
Table connectedExtSensorTable(bool deviceIdentified);

constexpr quint32 ConnectedVoltageCount = 13;
constexpr quint32 ConnectedCurrentCount = 10;
constexpr quint32 ConnectedExtSensorCount = 9;

} // namespace RangeTables
