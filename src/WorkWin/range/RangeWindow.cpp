#include "RangeWindow.h"

#include "SettingsAccess.h"
#include "SettingsKeys.h"

#include <QVBoxLayout>

namespace {
QString autoRangeKey(int element, RangeWindow::Quantity quantity)
{
    const QLatin1String format = quantity == RangeWindow::Voltage ? SettingsKeys::ElementUIsAutoRangeFormat
                                                                  : SettingsKeys::ElementIIsAutoRangeFormat;
    return QString(format).arg(element);
}

bool isElementIndex(int element)
{
    return element >= 0 && element < RangeWindow::ElementCount;
}

RangeWindow *g_rangeWindow = nullptr;
} // namespace

RangeWindow::RangeWindow(QWidget *parent)
    : QWidget(parent)
{
    new QVBoxLayout(this);
    retranslate();
    g_rangeWindow = this;
}

RangeWindow::~RangeWindow()
{
    if (g_rangeWindow == this)
        g_rangeWindow = nullptr;
}

RangeWindow *RangeWindow::current()
{
    return g_rangeWindow;
}

bool RangeWindow::getRange(int element, float *voltage, float *current) const
{
    if (voltage)
        *voltage = m_data.configVoltageRange(element);
    if (current)
        *current = m_data.configCurrentRange(element);
    return true;
}

void RangeWindow::setAutoRange(int element, Quantity quantity, bool on)
{
    if (!isElementIndex(element))
        return;
    SettingsAccess::setValue(autoRangeKey(element, quantity), on);
    emit autoRangeChanged(element, quantity, on);
}

bool RangeWindow::isAutoRange(int element, Quantity quantity)
{
    return isElementIndex(element) && SettingsAccess::value(autoRangeKey(element, quantity), false).toBool();
}

void RangeWindow::reload()
{
    // The window has no range controls of its own yet; the stored switches
    // are read where they are used.
}

void RangeWindow::retranslate()
{
    setWindowTitle(tr("Range"));
}
