#include "GcfgDataWaveOperation.h"

GcfgDataWaveOperation::GcfgDataWaveOperation(QObject *parent)
    : QObject(parent)
{
    setObjectName(QString::fromLatin1(ObjectName));
}
