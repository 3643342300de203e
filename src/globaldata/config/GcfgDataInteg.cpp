#include "GcfgDataInteg.h"

#include "GPowerAnalyzer.h"
#include "MessageBoxInfo.h"
#include "SettingsAccess.h"

#include <algorithm>

GcfgDataInteg::GcfgDataInteg(QObject *parent)
    : IModule(parent)
{
    std::fill(std::begin(m_elementStatus), std::end(m_elementStatus), int(StatusReset));
}

void GcfgDataInteg::guiInit()
{
    emit sigIntegStatusChanged();
}

int GcfgDataInteg::isIntegIndep() const
{
    return SettingsAccess::value(QString::fromLatin1(IndependentKey), 0).toInt() == 1 ? 1 : 0;
}

void GcfgDataInteg::setIntegStatus(int status, int element)
{
    if (element < 0) {
        m_commonStatus = status;
    } else if (element < ElementCount) {
        m_elementStatus[element] = status;
    } else {
        qWarning("GcfgDataInteg::setIntegStatus: element %d out of range", element);
        return;
    }
    // Controls locked during an integration look again.
    emit GPowerAnalyzer::instance()->updateWidgetsByInetgStoreStatus();
}

int GcfgDataInteg::integStatus(int element) const
{
    if (element < 0 || element >= ElementCount)
        return m_commonStatus;
    return m_elementStatus[element];
}

bool GcfgDataInteg::isAllIntegStatus(int status) const
{
    if (!isIntegIndep())
        return m_commonStatus == status;
    bool anySelected = false;
    for (int e = 0; e < ElementCount; ++e) {
        if (!(m_selectedElements & (1u << e)))
            continue;
        anySelected = true;
        if (m_elementStatus[e] != status)
            return false;
    }
    return anySelected;
}

bool GcfgDataInteg::slotIntegDealWithDisconnected(int scene)
{
    if (!m_integrating || scene == SceneForced)
        return false;
    QString text;
    if (scene == SceneDisconnect)
        text = tr("Integ is in progress now.\nDo you want to disconnect?");
    else if (scene == SceneExit)
        text = tr("Integ is in progress now.\nDo you want to exit?");
    const int answer = MessageBoxInfo::instance()->showMessage(tr("Warning"), text, MessageBoxInfo::Question);
    return answer != 1;
}

void GcfgDataInteg::slotWiringChanged(int wiringNumber, int elementStart)
{
    Q_UNUSED(wiringNumber)
    Q_UNUSED(elementStart)
    // The integration page shows elements, not groups: a new wiring changes
    // nothing the model keeps until the page reads the groups again.
    setRefreshPending(true);
}
