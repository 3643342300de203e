#include "WinTrend.h"


#include <QVBoxLayout>

WinTrend::WinTrend(QWidget *parent)
    : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Trend"));
    new QVBoxLayout(this);
    TrendWindowHost::setCurrent(this);
}

WinTrend::~WinTrend()
{
    if (TrendWindowHost::current() == this)
        TrendWindowHost::setCurrent(nullptr);
}

void WinTrend::updateScreenSplit()
{
    // The plot area is not built yet, so there is no split to apply.
}

void WinTrend::refreshScreens()
{
    updateScreenSplit();
    update();
}

void WinTrend::closeSettingWidget()
{
    // No settings panel exists yet.
}
