#include "WinMotor.h"

#include <QVBoxLayout>

WinMotor::WinMotor(QWidget *parent)
    : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Motor"));
    new QVBoxLayout(this);
}

void WinMotor::initMotorSettings()
{
    // No source menus exist yet.
}

void WinMotor::closeMotorSettings()
{
    // No settings panel is bound yet.
}

void WinMotor::retranslate()
{
    setWindowTitle(tr("Motor"));
}
