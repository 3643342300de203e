#include "WinTrend.h"

#include <QVBoxLayout>

WinTrend::WinTrend(QWidget *parent)
    : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Trend"));
    new QVBoxLayout(this);
}

void WinTrend::updateScreenSplit()
{
    // The plot area is not built yet, so there is no split to apply.
}

void WinTrend::closeSettingWidget()
{
    // No settings panel exists yet.
}
