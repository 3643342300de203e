#include "WinXYDataViewWidget.h"

#include <QVBoxLayout>

WinXYDataViewWidget::WinXYDataViewWidget(QWidget *parent)
    : QWidget(parent)
{
    setWindowTitle(QStringLiteral("XY"));
    new QVBoxLayout(this);
}

void WinXYDataViewWidget::closeSetting()
{
    // No settings page exists yet.
}
