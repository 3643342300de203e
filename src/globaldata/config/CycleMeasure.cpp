#include "CycleMeasure.h"

#include "SettingsKeys.h"
#include "ConnectManager.h"
#include "InstrumentCommands.h"
#include "GPowerAnalyzer.h"
#include "GcfgDataFlicker.h"
#include "GcfgDataIecHarmonic.h"
#include "GcfgDataInteg.h"
#include "GcfgDataMeasure.h"
#include "GcfgStoreSetting.h"
#include "SettingsAccess.h"

CycleMeasure::CycleMeasure(QObject *parent)
    : IModule(parent)
{
}

CycleMeasure *CycleMeasure::instance()
{
    static CycleMeasure *module = new CycleMeasure();
    return module;
}

bool CycleMeasure::canOpen()
{
    if (SettingsAccess::value(SettingsKeys::SysHoldState, false).toBool())
        return false;
    if (const GcfgDataInteg *integ = GcfgDataInteg::instance(); integ && integ->isIntegrating())
        return false;
    if (GcfgDataMeasure::getSyncMeasure() == GcfgDataMeasure::SyncMeasureOn)
        return false;
    if (GcfgStoreSetting::instance()->isStoreActive())
        return false;
    if (const GcfgDataFlicker *flicker = GcfgDataFlicker::instance();
        flicker && flicker->getMeasureStatus() != GcfgDataFlicker::StateReset)
        return false;
    return GcfgDataIecHarmonic::getMeasureState() != GcfgDataIecHarmonic::IEC_MEASURE_START;
}

void CycleMeasure::guiInit()
{
    emit statusTextChanged(statusText());
}

void CycleMeasure::setStatus(int status)
{
    if (status == m_status)
        return;
    m_status = status;
    emit CycleMeasureStatusChanged();
    emit statusTextChanged(statusText());
}

void CycleMeasure::setEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    emit CycleMeasureEnableStatusChanged();
}

QString CycleMeasure::statusText() const
{
    return m_status == Idle ? tr("Ready") : tr("Measuring");
}

void CycleMeasure::initMeasureWindow()
{
    if (m_motorSyncPending && GPowerAnalyzer::instance()->motorInSlot8()) {
        m_motorSyncPending = false;
        SettingsAccess::setValue(QString::fromLatin1(MotorSlotSyncKey),
                                 SettingsAccess::value(QString::fromLatin1(MotorSyncKey), 0).toInt());
    }
    ConnectManager *connection = ConnectManager::instance();
    connection->sendCommand(QString(InstrumentCommands::ClearDataType));
    connection->sendCommand(DisplayQueries::cycle());
}

void CycleMeasure::resetOnClose()
{
    // Quietly: the windows are going, nobody is left to redraw.
    m_status = Idle;
}

void CycleMeasure::retranslate()
{
    emit statusTextChanged(statusText());
}
