#include "GcfgDataFlicker.h"

#include "GPowerAnalyzer.h"

GcfgDataFlicker::GcfgDataFlicker(QObject *parent)
    : IModule(parent)
{
}

void GcfgDataFlicker::guiInit()
{
    emit sigStatusChanged();
}

void GcfgDataFlicker::setMeasureStatus(int status, bool userStarted)
{
    if (status < StatusReset || status > StatusCompleted) {
        qWarning("GcfgDataFlicker: unknown measure status %d", status);
        return;
    }
    if (status == StatusMeasuring)
        m_userStarted = userStarted;
    else if (status == StatusReset)
        m_userStarted = false;
    if (status == m_status)
        return;
    m_status = status;
    emit sigStatueChange();
    emit sigStatusChanged();
    // Controls locked while a flicker measurement is not reset look again.
    emit GPowerAnalyzer::instance()->updateWidgetsByFlickerStatus();
}
