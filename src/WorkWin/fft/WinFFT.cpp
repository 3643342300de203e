#include "WinFFT.h"

#include <QVBoxLayout>

WinFFT::WinFFT(QWidget *parent)
    : QWidget(parent)
{
    setWindowTitle(QStringLiteral("FFT"));
    new QVBoxLayout(this);
}

void WinFFT::closeSettingWidget()
{
    // No settings panel exists yet.
}
