#include "WinFlicker.h"

#include <QVBoxLayout>

WinFlicker::WinFlicker(QWidget *parent)
    : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Flicker"));
    new QVBoxLayout(this);
}

void WinFlicker::closeSettingWidget()
{
    // No settings panel exists yet.
}

void WinFlicker::slotUpdateInfoDisplay()
{
    update();
}

void WinFlicker::retranslate()
{
    setWindowTitle(tr("Flicker"));
}
