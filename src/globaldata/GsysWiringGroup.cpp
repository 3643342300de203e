/*
 * Zeroes the group's data, so early reads see zeros.
 */
#include "GsysWiringGroup.h"

#include <cstring>

GsysWiringGroup::GsysWiringGroup(QObject *parent)
    : QObject(parent)
{
    std::memset(&data, 0, sizeof data);
}
