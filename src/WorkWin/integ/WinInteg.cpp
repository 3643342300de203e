#include "WinInteg.h"

#include "GcfgDataInteg.h"

WinInteg::WinInteg(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("WinInteg"));
    retranslate();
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
}
