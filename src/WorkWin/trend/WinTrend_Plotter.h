#pragma once

#include <QFont>
#include <QPen>
#include <QString>
#include <QWidget>

class GcfgDataTrend;
class QPainter;

// One trend screen: the graticule, the traces of the trends in its mask with
// their cursor markers, wave labels and scale values, and on the last shown
// screen the cursor readouts and time-axis labels. It keeps no samples: every
// paint maps the trend model's current lists onto the widget.
class WinTrend_Plotter : public QWidget
{
    Q_OBJECT

public:
    // The width the scale values and the waiting text are sized against.
    static constexpr double TextReferenceWidth = 1783.0;

    explicit WinTrend_Plotter(QWidget *parent = nullptr);

    void setTrendMask(int mask);
    int trendMask() const { return m_trendMask; }
    void setIndex(int index) { m_index = index; }
    int index() const { return m_index; }
    void setSelected(bool selected) { m_selected = selected; }
    bool isSelected() const { return m_selected; }
    void updateGridPen();
    void refresh();

    // Pixel sizes of the texts by the widget's size.
    static int scaleFontPixelSize(int widgetWidth);
    static int waitingFontPixelSize(int widgetWidth);
    static int timeAxisFontPixelSize(int plotWidth, int plotHeight);
    // The right time-axis label for a time per division: the span of ten divisions.
    static QString timeAxisSpanText(unsigned timePerDiv);

    // Where a cursor meets a trend laid out over a plot `width` wide.
    struct CursorSample
    {
        bool found = false;
        int index = 0;
        double markerX = 0.0;
        // Milliseconds since the epoch of the sample's end.
        qint64 timeMs = 0;
    };
    static CursorSample findCursorSample(const GcfgDataTrend &model, int trend, double offsetMs, int width);
    // Looks up both cursors' samples on their trends and stores value, unit,
    // date and valid flag in the model, as the trace drawing does.
    static void storeCursorReadings(GcfgDataTrend &model, int width);

signals:
    void sigSelected(int index);

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void drawGrid(QPainter &painter);
    void drawTraces(QPainter &painter, GcfgDataTrend &model);
    void drawTrace(QPainter &painter, GcfgDataTrend &model, int trend, double screenMs);
    void drawTrendLabel(QPainter &painter, int trend);
    void drawScaleLabels(QPainter &painter, GcfgDataTrend &model);
    void drawWaitingText(QPainter &painter, GcfgDataTrend &model);
    void drawCursorInfo(QPainter &painter, GcfgDataTrend &model);
    void drawTimeAxis(QPainter &painter, GcfgDataTrend &model);
    QString scaleName(GcfgDataTrend &model, int trend) const;
    void scaleTexts(GcfgDataTrend &model, int trend, QString *upper, QString *lower) const;

    int m_trendMask = 0;
    bool m_selected = false;
    int m_index = 0;
    QFont m_font;
    QPen m_gridPen;
    QPen m_tracePen;
    int m_leftMargin = 0;
    int m_rightMargin = 0;
    int m_plotWidth = 0;
    int m_plotHeight = 0;
    bool m_zeroTimeLogged = false;
};
