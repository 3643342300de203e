/*
 * Maps a motor item id to its field in the first or second motor record. It takes no lock itself,
 * so the caller must hold the motor lock throughout the call.
 */
#include "MotorRecordValue.h"

#include "GpckDataBasicItem.h"

float motorRecordValue(const MOTOR_DATA_TYPE &data, int item)
{
    using Item = GpckDataBasicItem;
    const MOTOR_RECORD_TYPE &first = data.motors[0];
    const MOTOR_RECORD_TYPE &second = data.motors[1];
    switch (item) {
    case Item::ItemSpeed1: return first.speed;
    case Item::ItemTorque1: return first.torque;
    case Item::ItemTheta1: return first.theta;
    case Item::ItemSyncSp1: return first.syncSpeed;
    case Item::ItemSlip1: return first.slip;
    case Item::ItemPm1: return first.pm;
    case Item::ItemSpeed2: return second.speed;
    case Item::ItemTorque2: return second.torque;
    case Item::ItemSyncSp2: return second.syncSpeed;
    case Item::ItemSlip2: return second.slip;
    case Item::ItemPm2: return second.pm;
    // Theta exists for the first motor only. A caller cannot tell this 0 from a measured zero.
    default: return 0.0f;
    }
}
