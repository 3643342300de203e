#include "CycleMeasure.h"

CycleMeasure::CycleMeasure(QObject *parent)
    : IModule(parent)
{
}

CycleMeasure *CycleMeasure::instance()
{
    static CycleMeasure *module = new CycleMeasure();
    return module;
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

void CycleMeasure::retranslate()
{
    emit statusTextChanged(statusText());
}
