#include "WinIECHarmonic.h"

#include <QVBoxLayout>

WinIECHarmonic::WinIECHarmonic(QWidget *parent)
    : QWidget(parent)
{
    setWindowTitle(QStringLiteral("IEC Harmonic"));
    new QVBoxLayout(this);
}

void WinIECHarmonic::updateStandardView()
{
    // Neither view is built yet.
}

void WinIECHarmonic::setMeasureParamEnabled()
{
    // No parameter controls exist yet.
}

void WinIECHarmonic::closeSettingWidget()
{
    // No settings panel exists yet.
}

void WinIECHarmonic::retranslate()
{
    setWindowTitle(tr("Form"));
}
