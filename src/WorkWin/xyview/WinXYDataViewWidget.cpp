#include "WinXYDataViewWidget.h"

#include <QVBoxLayout>

WinXYDataViewWidget::WinXYDataViewWidget(QWidget *parent)
    : QWidget(parent)
{
    setWindowTitle(QStringLiteral("XY"));
    new QVBoxLayout(this);
    XyWindowHost::setCurrent(this);
}

WinXYDataViewWidget::~WinXYDataViewWidget()
{
    if (XyWindowHost::current() == this)
        XyWindowHost::setCurrent(nullptr);
}

void WinXYDataViewWidget::closeSetting()
{
    // No settings page exists yet.
}

void WinXYDataViewWidget::updatePlot()
{
    // The plot and the readout strip come with the window's plotter.
}
