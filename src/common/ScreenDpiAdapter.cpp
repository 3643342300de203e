/*
 * Scales pixel sizes by one cached factor held for the whole process. scalingFactor() fills the
 * cache on first use, the size functions read it through there, and overrideScalingFactor() writes
 * straight into it, leaving widgets already adjusted as they are.
 */
#include "ScreenDpiAdapter.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace {

constexpr float NotComputed = -1.0f;
const char AdjustedProperty[] = "adjusted";

float &storedFactor()
{
    static float factor = NotComputed;
    return factor;
}

} // namespace

float ScreenDpiAdapter::scalingFactor()
{
    float &factor = storedFactor();
    if (factor >= 0)
        return factor;
    // Kept even when there is no screen yet, so a call made too early turns scaling off until an
    // override. At 120 dpi the factor is 120 / 96 = 1.25.
    factor = 1.0f;
    if (!QGuiApplication::screens().isEmpty()) {
        const double dpi = QGuiApplication::screens().first()->logicalDotsPerInch();
        factor = float(dpi / ReferenceDpi);
        qDebug("dpi: %lf, rate: %lf", dpi, double(factor));
    }
    return factor;
}

QSize ScreenDpiAdapter::scaleSize(const QSize &size, int flags)
{
    return scaleSize(size, flags, scalingFactor());
}

// Fractions are cut off: a width of 101 at 1.25 gives 126.25 and becomes 126.
QSize ScreenDpiAdapter::scaleSize(const QSize &size, int flags, float factor)
{
    if (factor <= ScalingThreshold)
        return size;
    QSize scaled = size;
    if (flags & ScaleWidth)
        scaled.setWidth(int(float(size.width()) * factor));
    if (flags & ScaleHeight)
        scaled.setHeight(int(float(size.height()) * factor));
    return scaled;
}

void ScreenDpiAdapter::adjustWidgetSize(QWidget *widget, int flags)
{
    if (!widget || scalingFactor() < ScalingThreshold)
        return;
    if (widget->property(AdjustedProperty).toBool())
        return;
    const QSize scaled = scaleSize(widget->geometry().size(), flags);
    // One mark serves both directions: after a call for the width alone, a later call for the
    // height does nothing.
    widget->setProperty(AdjustedProperty, true);
    if (flags & ScaleWidth)
        widget->setFixedWidth(scaled.width());
    if (flags & ScaleHeight)
        widget->setFixedHeight(scaled.height());
}

void ScreenDpiAdapter::overrideScalingFactor(float factor)
{
    storedFactor() = factor;
}
