#pragma once

#include "GlobalDataTypes.h"

// The value of motor function 82-92 (Speed1 ... Pm2) in the motor area's two
// motor records; 0 for any other function. The caller holds the motor lock.
float motorRecordValue(const MOTOR_DATA_TYPE &data, int item);
