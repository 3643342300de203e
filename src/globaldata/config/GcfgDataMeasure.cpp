#include "GcfgDataMeasure.h"

#include "SettingsAccess.h"

GcfgDataMeasure::GcfgDataMeasure(QObject *parent)
    : IModule(parent)
{
}

int GcfgDataMeasure::syncMeasureMode() const
{
    return SettingsAccess::value(QString::fromLatin1(SyncMeasureModeKey), 0).toInt();
}

void GcfgDataMeasure::setSyncMeasureMode(int mode)
{
    if (mode == syncMeasureMode())
        return;
    SettingsAccess::setValue(QString::fromLatin1(SyncMeasureModeKey), mode);
    emit syncMeasureChanged(mode);
}
