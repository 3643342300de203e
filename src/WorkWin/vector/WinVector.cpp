#include "WinVector.h"

#include <QVBoxLayout>

WinVector::WinVector(QWidget *parent)
    : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Vector"));
    new QVBoxLayout(this);
}

void WinVector::updateScreenSplit()
{
    // The plot area is not built yet, so there is no split to apply.
}

void WinVector::closeSettingWidget()
{
    // No settings view exists yet.
}
