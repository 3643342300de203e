/*
 * Turns the first screen's logical DPI into one of a few fixed scaling factors; without a screen
 * it is 1.0.
 */
#include "ScreenScaling.h"

#include <QGuiApplication>
#include <QScreen>
#include <QtDebug>

namespace {
constexpr double ReferenceDpi = 96.0;

struct ScalingStep {
    double ratioBelow;
    double factor;
};
constexpr ScalingStep ScalingSteps[] = {{1.1, 1.0}, {1.4, 1.25}, {1.6, 1.5}, {1.8, 1.75}};
constexpr double LargestFactor = 2.0;
}

double snapScalingRatio(double ratio)
{
    // The steps must stay in ascending order, since the first bound above the ratio wins: 120 DPI
    // gives 1.25, which misses 1.1 but is below 1.4, so 1.25.
    for (const ScalingStep &step : ScalingSteps) {
        if (ratio < step.ratioBelow)
            return step.factor;
    }
    return LargestFactor;
}

double scalingFactor()
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    if (screens.isEmpty())
        return 1.0;
    const double dpi = screens.first()->logicalDotsPerInch();
    const double ratio = dpi / ReferenceDpi;
    qInfo("dpi: %lf", dpi);
    qInfo("rate: %lf", ratio);
    return snapScalingRatio(ratio);
}
