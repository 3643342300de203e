#include "WinInteg.h"

#include "GcfgDataInteg.h"
#include "IntegNormalSettingView.h"

WinInteg::WinInteg(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("WinInteg"));
    m_normalSettingView.reset(new IntegNormalSettingView);
    setWindowTitle(tr("Integration"));
}

WinInteg::~WinInteg() = default;

void WinInteg::onIntegSettingClicked()
{
    GcfgDataInteg *integ = GcfgDataInteg::instance();
    if (integ && integ->isIntegIndep() == 0)
        m_normalSettingView->showWidget();
}

void WinInteg::refreshIndepSwitch()
{
    GcfgDataInteg *integ = GcfgDataInteg::instance();
    if (!integ)
        return;
    // The switch can only be turned over while no integration runs.
    emit indepSwitchRefreshed(!integ->isIntegrating(), integ->isIntegIndep() == 1);
    emit integ->sigIntegStatusChanged(GcfgDataInteg::IntegStatus(integ->getIntegStatus(0)));
}

void WinInteg::retranslate()
{
    setWindowTitle(tr("Integration"));
    m_normalSettingView->onShow();
}
