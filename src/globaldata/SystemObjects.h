#pragma once

#include "GlobalDataTypes.h"

class GsysElementMotor;
class GsysElementNormal;
class GsysWiringGroup;

// The analyzer's system objects: the eight input elements, the three wiring
// groups and the motor element. The program start creates them once and they
// live until the process exits; every area reaches them through these
// pointers. They belong with the other process-wide objects (ProcessObjects.h)
// but sit here, beside the analyzer that takes them over.
namespace ProcessObjects {

// Element objects by index 0 to 7 (elements 1 to 8); null outside that range
// and before the start published them.
GsysElementNormal *elementObject(int index);
// The eight element pointers in element order.
GsysElementNormal *const *elementObjects();
void setElementObjects(GsysElementNormal *const elements[GlobalData::ElementCount]);

// Wiring groups by index 0 to 2 (sigma A, B, C); null outside that range.
GsysWiringGroup *wiringGroupObject(int index);
GsysWiringGroup *const *wiringGroupObjects();
void setWiringGroupObjects(GsysWiringGroup *const groups[GlobalData::WiringGroupCount]);

GsysElementMotor *motorObject();
void setMotorObject(GsysElementMotor *motor);

} // namespace ProcessObjects
