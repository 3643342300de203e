/*
 * Zeroes the motor data and board configuration, so early reads see zeros.
 */
#include "GsysElementMotor.h"

#include <cstring>

GsysElementMotor::GsysElementMotor(QObject *parent)
    : QObject(parent)
{
    std::memset(&data, 0, sizeof data);
    std::memset(&boardConfig, 0, sizeof boardConfig);
}
