#include "RangeWindow.h"

#include "GPowerAnalyzer.h"
#include "GsysElementNormal.h"
#include "SettingsAccess.h"
#include "SettingsKeys.h"

#include <QVBoxLayout>

#include <array>
#include <cmath>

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

// A crest factor this close to 3 doubles the axis ranges.
constexpr double AxisDoublingCrest = 3.0;
constexpr double CrestTolerance = 1e-7;

const ELEMENT_BOARD_CONFIG_TYPE *boardOf(int element)
{
    if (!isElementIndex(element))
        return nullptr;
    const GsysElementNormal *object = GPowerAnalyzer::instance()->elementObject(element);
    return object ? &object->boardConfig : nullptr;
}
} // namespace

RangeWindow::RangeWindow(QWidget *parent)
    : QWidget(parent)
    , m_data(new RangeWindowData)
{
    new QVBoxLayout(this);
    retranslate();
    g_rangeWindow = this;
    ElementRangeHost::setCurrent(this);
}

RangeWindow::~RangeWindow()
{
    if (g_rangeWindow == this)
        g_rangeWindow = nullptr;
    if (ElementRangeHost::current() == this)
        ElementRangeHost::setCurrent(nullptr);
    delete m_data;
}

RangeWindow *RangeWindow::current()
{
    return g_rangeWindow;
}

bool RangeWindow::getRange(int element, float *voltage, float *current) const
{
    if (voltage)
        *voltage = m_data->configVoltageRange(element);
    if (current)
        *current = m_data->configCurrentRange(element);
    return true;
}

bool RangeWindow::getAxisRange(int element, float *voltage, float *current) const
{
    getRange(element, voltage, current);
    if (std::fabs(double(getElementCrestFactor(element)) - AxisDoublingCrest) < CrestTolerance) {
        if (voltage)
            *voltage *= 2.0f;
        if (current)
            *current *= 2.0f;
    }
    return true;
}

bool RangeWindow::getScaledPeakRange(int element, float *voltage, float *current) const
{
    float u = 0.0f;
    float i = 0.0f;
    getRange(element, &u, &i);
    const float crest = float(std::fabs(double(getElementCrestFactor(element))));
    const float sensor = isElementScalingOn(element) ? getElementSF(element) : 1.0f;
    if (voltage)
        *voltage = getElementVT(element) * u * crest;
    if (current)
        *current = getElementCT(element) * i * sensor * crest;
    return true;
}

bool RangeWindow::getScalingSwitch(int element) const
{
    if (!isElementIndex(element))
        return false;
    // Formatted once, in the store's lower case: per-frame readers copy nothing.
    static const auto keys = [] {
        std::array<QString, ElementCount> list;
        for (int e = 0; e < ElementCount; ++e)
            list[std::size_t(e)] = QString(SettingsKeys::ElementPowerScalingSwitchFormat).arg(e).toLower();
        return list;
    }();
    return SettingsAccess::value(keys[std::size_t(element)], false).toBool();
}

float RangeWindow::getElementVT(int element)
{
    const ELEMENT_BOARD_CONFIG_TYPE *board = boardOf(element);
    return board ? board->vtRatio : 0.0f;
}

float RangeWindow::getElementCT(int element)
{
    const ELEMENT_BOARD_CONFIG_TYPE *board = boardOf(element);
    return board ? board->ctRatio : 0.0f;
}

float RangeWindow::getElementSF(int element)
{
    const ELEMENT_BOARD_CONFIG_TYPE *board = boardOf(element);
    return board ? board->extSensorRatio : 0.0f;
}

bool RangeWindow::isElementScalingOn(int element)
{
    const ELEMENT_BOARD_CONFIG_TYPE *board = boardOf(element);
    return board && board->extSensorOn != 0;
}

float RangeWindow::getElementCrestFactor(int element)
{
    const ELEMENT_BOARD_CONFIG_TYPE *board = boardOf(element);
    return board ? board->crestFactor : 0.0f;
}

void RangeWindow::setAutoRange(int element, Quantity quantity, bool on)
{
    if (!isElementIndex(element))
        return;
    RangeWindowData::saveSetting(autoRangeKey(element, quantity), on ? QStringLiteral("1") : QStringLiteral("0"));
    emit autoRangeChanged(element, quantity, on);
}

bool RangeWindow::isAutoRange(int element, Quantity quantity)
{
    return RangeWindowData::isAutoRange(quantity == Voltage ? RangeWindowData::AutoRangeVoltage
                                                            : RangeWindowData::AutoRangeCurrent,
                                        element);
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
