#pragma once

#include "WavePageView.h"

#include <QLatin1String>

// The "Item" page of the wave settings: which waves are shown, their zoom and
// position, and the waveform operation (Math1, Math2 and the constants). The
// wave or wave-operation model takes each change first; the page then sends
// the display command that is its own.
class WaveItemView : public WavePageView
{
    Q_OBJECT

public:
    WaveItemView();

    int widget() override;
    void onShow() override;

    // The display, vertical-zoom or position command of an item (0-19) with
    // its value: element items carry the element number, the others only the value.
    enum class ItemCommand { Display, Zoom, Position };
    static QString itemCommand(ItemCommand kind, int index, const QString &value);

private slots:
    void onAllOnOffChanged(int index);
    void onItemCheckStateChanged(int index, bool checked);
    void onZoomChanged(int index, const QString &zoom);
    void onPositionChanged(int index, const QString &position);
    void onMathExpressionChanged(int index, const QString &expression);
    void onMathRangeChanged(int index, int range);
    void onMathRangeDivChanged(int index, const QString &rangeDiv);
    void onMathUnitChanged(int index, const QString &unit);
    void onMathLabelChanged(int index, const QString &label);
    void onConstantChanged(int index, const QString &constant);
};
