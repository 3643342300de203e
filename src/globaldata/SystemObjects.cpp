/*
 * Holds the process-wide pointers to the element, wiring group and motor objects and gives them
 * out singly or as whole tables. The setters copy pointers and take no ownership. Nothing here
 * locks, so they have to run before other threads read.
 */
#include "SystemObjects.h"

namespace {
GsysElementNormal *g_elements[GlobalData::ElementCount] = {};
GsysWiringGroup *g_wiringGroups[GlobalData::WiringGroupCount] = {};
GsysElementMotor *g_motor = nullptr;

template <class T, int N>
void copyOrClear(T *(&target)[N], T *const source[N])
{
    // A null source clears every slot.
    for (int i = 0; i < N; ++i)
        target[i] = source ? source[i] : nullptr;
}
} // namespace

namespace ProcessObjects {

GsysElementNormal *elementObject(int index)
{
    return index >= 0 && index < GlobalData::ElementCount ? g_elements[index] : nullptr;
}

GsysElementNormal *const *elementObjects()
{
    // This is the live table, so a later setElementObjects shows through it.
    return g_elements;
}

void setElementObjects(GsysElementNormal *const elements[GlobalData::ElementCount])
{
    copyOrClear(g_elements, elements);
}

GsysWiringGroup *wiringGroupObject(int index)
{
    return index >= 0 && index < GlobalData::WiringGroupCount ? g_wiringGroups[index] : nullptr;
}

GsysWiringGroup *const *wiringGroupObjects()
{
    return g_wiringGroups;
}

void setWiringGroupObjects(GsysWiringGroup *const groups[GlobalData::WiringGroupCount])
{
    copyOrClear(g_wiringGroups, groups);
}

GsysElementMotor *motorObject()
{
    return g_motor;
}

void setMotorObject(GsysElementMotor *motor)
{
    g_motor = motor;
}

} // namespace ProcessObjects
