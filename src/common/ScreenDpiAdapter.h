#pragma once

#include <QSize>

class QWidget;

// Enlarges fixed pixel sizes on high-density screens. The factor is the first
// screen's logical DPI over 96, computed once; sizes change only when it is
// clearly above 1.
class ScreenDpiAdapter
{
public:
    enum SizeFlag { ScaleHeight = 1, ScaleWidth = 2, ScaleBoth = ScaleHeight | ScaleWidth };
    static constexpr double ReferenceDpi = 96.0;
    static constexpr float ScalingThreshold = 1.1f;

    static float scalingFactor();
    static QSize scaleSize(const QSize &size, int flags);
    // Fixes the widget's width and/or height to its scaled size, once per widget.
    static void adjustWidgetSize(QWidget *widget, int flags);

    // The same scaling for a given factor.
    static QSize scaleSize(const QSize &size, int flags, float factor);
    // Replaces the computed factor, for screens the platform misreports and for tests.
    static void overrideScalingFactor(float factor);

    ScreenDpiAdapter() = delete;
};
