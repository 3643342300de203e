/*
 * Keeps the IEC harmonic measurement state in the settings, announces changes through signals, and
 * on a reset drops the results and sends the instrument the command to leave IEC mode.
 */
#include "GcfgDataIecHarmonic.h"

#include "ConnectManager.h"
#include "GcfgDataFFT.h"
#include "SettingsAccess.h"

GcfgDataIecHarmonic::GcfgDataIecHarmonic(QObject *parent)
    : IModule(parent)
{
}

void GcfgDataIecHarmonic::guiInit()
{
    emit sigIECMeasureStateChanged(getMeasureState());
}

int GcfgDataIecHarmonic::getMeasureState()
{
    return SettingsAccess::value(QString::fromLatin1(MeasureStateKey), Stopped).toInt();
}

void GcfgDataIecHarmonic::setMeasureState(int state)
{
    SettingsAccess::setValue(QString::fromLatin1(MeasureStateKey), state);
    // A stop sets the flag; a new start does not clear it, so earlier results stay savable until
    // resetOnDisconnect or forgetStoppedMeasurement runs.
    if (state == Stopped)
        m_resultsSavable = true;
    emit sigIECMeasureStateChanged(state);
    emit sigIECMeasureParamChanged();
}

bool GcfgDataIecHarmonic::isIECAvailable()
{
    return GcfgDataFFT::isFFTAvailable();
}

void GcfgDataIecHarmonic::resetOnDisconnect()
{
    m_results.clear();
    m_resultsSavable = false;
    ConnectManager::instance()->sendCommand(QString::fromLatin1(LeaveIecModeCommand));
    emit sigIECMeasureParamChanged();
}

void GcfgDataIecHarmonic::onSystemInit()
{
    setRefreshPending(true);
}
