#include "WinWave.h"

#include <QVBoxLayout>

WinWave::WinWave(QWidget *parent)
    : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Wave"));
    new QVBoxLayout(this);
}

void WinWave::updateScreenSplit()
{
    // The plot area is not built yet, so there is no split to apply.
}

void WinWave::closeWidget()
{
    // No settings container exists yet.
}
