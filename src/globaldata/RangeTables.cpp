/*
 * Keeps the range steps in constant arrays that live as long as the program and hands them out as
 * pointer-and-count views, so a lookup copies no values. Board-dependent lookups choose the array
 * with a switch on the board type, and the others return a fixed one. An index means something
 * only together with its table: index 1 is 750 in Voltage123 but 1500 in Voltage56.
 */
#include "RangeTables.h"

namespace RangeTables {
namespace {

// The array length is deduced from the argument, so the count follows the list when a step is
// added: Voltage13 gives 6. The view keeps a pointer to the array, so only arrays of static
// lifetime may be passed.
template <quint32 N>
Table make(const float (&values)[N])
{
    return Table{values, N};
}

const float Voltage123[] = {0, 750, 1500, 3000, 5000, 7500, 15000, 30000, 50000, 75000, 150000, 300000, 500000};
const float Voltage56[] = {0, 1500, 3000, 5000, 7500, 15000, 30000, 50000, 75000, 150000, 300000, 500000, 750000};
const float Voltage49[] = {0, 7500, 15000, 30000, 50000, 75000, 150000, 300000, 500000};
const float Voltage781011[] = {0, 750, 1500, 3000, 5000, 7500, 15000, 30000, 50000, 75000, 150000, 300000, 500000, 750000};
const float Voltage13[] = {0, 1000, 2000, 5000, 10000, 20000};

const float Current135[] = {0, 500, 1000, 2500, 5000, 10000, 25000};
const float Current26[] = {0, 5, 10, 25, 50, 100, 250, 500, 1000, 2500};
const float Current911[] = {0, 50, 100, 250, 500, 1000, 2500, 5000, 10000, 20000};
const float Current4710[] = {0, 1, 2.5f, 5, 10, 25, 50, 100, 250, 500, 1000, 2500};
const float Current8[] = {0, 250, 500, 1000, 2500, 5000, 10000, 25000};
const float Current13[] = {0, 1000, 2000, 5000, 10000, 20000};

const float ExtSensor[] = {0, 25, 50, 100, 250, 500, 1000, 2500, 5000};
const float MotorAnalog[] = {0, 1000, 2000, 5000, 10000, 20000};

const float ConnectedVoltage[] = {0, 750, 1500, 3000, 5000, 7500, 15000, 30000, 50000, 75000, 150000, 300000, 500000};
const float ConnectedCurrent[] = {0, 5, 10, 25, 50, 100, 250, 500, 1000, 2500};
const float ConnectedExtSensorAtStart[] = {0, 25, 50, 100, 250, 500, 1000, 1250, 2500};

static_assert(sizeof ConnectedVoltage / sizeof(float) == ConnectedVoltageCount, "connected voltage table");
static_assert(sizeof ConnectedCurrent / sizeof(float) == ConnectedCurrentCount, "connected current table");
static_assert(sizeof ExtSensor / sizeof(float) == ConnectedExtSensorCount, "external sensor table");

} // namespace

Table voltageTable(quint32 boardType)
{
    switch (boardType) {
    case 1: case 2: case 3: return make(Voltage123);
    case 5: case 6: return make(Voltage56);
    case 4: case 9: return make(Voltage49);
    case 7: case 8: case 10: case 11: return make(Voltage781011);
    case 13: return make(Voltage13);
    // Null values and count 0 make contains() false for every index, and at() then returns 0.
    default: return Table();
    }
}

Table currentTable(quint32 boardType)
{
    switch (boardType) {
    case 1: case 3: case 5: return make(Current135);
    case 2: case 6: return make(Current26);
    case 9: case 11: return make(Current911);
    case 4: case 7: case 10: return make(Current4710);
    case 8: return make(Current8);
    case 13: return make(Current13);
    default: return Table();
    }
}

Table extSensorTable() { return make(ExtSensor); }
Table motorAnalogTable() { return make(MotorAnalog); }
Table connectedVoltageTable() { return make(ConnectedVoltage); }
Table connectedCurrentTable() { return make(ConnectedCurrent); }

Table connectedExtSensorTable(bool deviceIdentified)
{
    // Both arrays have nine entries and agree up to index 6; index 7 is 2500 once identified and
    // 1250 before.
    return deviceIdentified ? make(ExtSensor) : make(ConnectedExtSensorAtStart);
}

} // namespace RangeTables
