#pragma once

#include "PlotBackdrop.h"
#include "ShownChecksum.h"
#include "XYViewDataInfo.h"

#include <QPen>
#include <QPoint>
#include <QVector>
#include <QWidget>

class QPainter;

// The X-Y plot: a black field with a dashed 10 x 6 grid, the X axis below,
// the Y1 axis left and, while Y2 is on, the Y2 axis right, each with its value
// labels and title, and one point per sample index at (X, Y1) in yellow over
// (X, Y2) in red. It keeps copies of the manager's three display series,
// refreshed at every paint, the picture of its field and grid, and a
// checksum of what it showed, so that a frame that changes none of it
// repaints nothing.
class WinXYViewPlotter : public QWidget
{
    Q_OBJECT

public:
    static constexpr int Left = 90;
    static constexpr int BottomMargin = 50;
    static constexpr int HorizontalMargins = 180;
    static constexpr int VerticalMargins = 100;
    static constexpr int XDivisions = 10;
    static constexpr int YDivisions = 6;
    static constexpr int TickGap = 6;
    static constexpr int TickEnd = 12;
    static constexpr int PointWidth = 5;

    enum PenKind {
        GridPen,
        Y1PointPen,
        Y2PointPen,
        XLabelPen,
        Y1LabelPen,
        Y2LabelPen,
        XAxisPen,
        Y1AxisPen,
        Y2AxisPen,
        SparePen
    };

    explicit WinXYViewPlotter(QWidget *parent = nullptr);

    static const QPen &plotPen(int kind);
    // The square of PointWidth pixels centred on `centre` that shows a
    // sample, filled as a rectangle: the painter strokes each wide point as a
    // path, which took a quarter of the display's frame for 2,000 points.
    static QRect pointSquare(const QPoint &centre);
    // Splits "10000:59:59" into "10000" and ":59:59"; an hour count of fewer
    // than four digits stays on one line.
    static bool splitTimeLabel(const QString &text, QString &head, QString &tail);

    int plotLeft() const { return left; }
    int plotBaseline() const { return baseline; }
    int plotAreaWidth() const { return plotWidth; }
    int plotAreaHeight() const { return plotHeight; }
    // A frame's repaint: the whole plot when the series or scales it draws changed.
    void refresh();

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void computeGeometry();
    void updateScaleFactors();
    void applyManualScale(int axis);
    void drawBackground();
    void drawGrid(QPainter *on);
    uint shownChecksum() const;
    void drawXAxisLabels();
    void drawY1AxisLabels();
    void drawY2AxisLabels();
    void drawEmptyAxisLabels(int axis);
    void drawPoints();

    // The label positions of an axis, first to last, and where its title goes.
    int labelCount(int axis) const;
    QPoint labelPosition(int axis, int label) const;
    QPoint titlePosition(int axis) const;
    // Values, or dashes for an existing empty series; a TIME label of a Y axis may take two lines.
    void drawAxisLabels(int axis, int pen, const XYViewDataInfo &series, bool splitTime);
    void drawValueLabels(int axis, const XYViewDataInfo &series, bool splitTime);
    XYViewDataInfo &seriesOf(int axis);

    QPainter *painter = nullptr;
    double xFactor = 0.0;
    double y1Factor = 0.0;
    double y2Factor = 0.0;
    int plotWidth = 0;
    int plotHeight = 0;
    int left = Left;
    int baseline = 0;
    XYViewDataInfo xData{0};
    XYViewDataInfo y1Data{0};
    XYViewDataInfo y2Data{0};
    // The black field with its grid and axes over what lies beneath the
    // plot's edges, drawn once per size and Y2 state.
    PlotBackdrop backdrop;
    // The points of a paint, by colour, drawn in one call each.
    QVector<QRect> y1Points;
    QVector<QRect> y2Points;
    ShownChecksum shown;
};
