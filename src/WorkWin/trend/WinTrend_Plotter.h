#pragma once

#include "KeptText.h"
#include "PlotBackdrop.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QPainter>
#include <QPen>
#include <QRect>
#include <QString>
#include <QVector>
#include <QWidget>

#include <array>

class GcfgDataTrend;
class QPainter;

// One trend screen: the graticule, the traces of the trends in its mask with
// their cursor markers, wave labels and scale values, and on the last shown
// screen the cursor readouts and time-axis labels. It keeps no samples: every
// paint maps the trend model's current lists onto the widget. What does not
// follow the frames (the graticule, the pens, fonts and label layouts) is
// kept, so a steady repaint lays out no text and allocates nothing.
class WinTrend_Plotter : public QWidget
{
    Q_OBJECT

public:
    // The width the scale values and the waiting text are sized against.
    static constexpr double TextReferenceWidth = 1783.0;
    // The trends a screen may draw, as many as the trend model has.
    static constexpr int TrendCount = 16;

    explicit WinTrend_Plotter(QWidget *parent = nullptr);

    void setTrendMask(int mask);
    int trendMask() const { return m_trendMask; }
    void setIndex(int index) { m_index = index; }
    int index() const { return m_index; }
    void setSelected(bool selected) { m_selected = selected; }
    bool isSelected() const { return m_selected; }
    void updateGridPen();
    void refresh();
    // A new frame: repaints the rows the traces cover, before and now, when
    // nothing else the screen draws follows the frame; else the whole screen.
    void refreshFrame();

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
    // A trend's pens and the brush of its trace, made again only when its
    // colour changes.
    struct TrendPens
    {
        QColor color;
        QBrush run;
        QPen scale;
        QPen label;
    };
    // What a trend's scale texts are made of: they are formatted again only
    // when one of these differs from the kept ones.
    struct ScaleSource
    {
        QString name;
        QString unit;
        int item = -1;
        int channel = 0;
        int order = 0;
        double upper = 0.0;
        double lower = 0.0;
        bool automatic = false;
        bool valid = false;
        int resolution = 0;

        bool operator==(const ScaleSource &other) const;
    };
    struct ScaleLabels
    {
        bool made = false;
        ScaleSource source;
        KeptText upper;
        KeptText lower;
        // Where they were last drawn at a whole painting.
        QRect upperArea;
        QRect lowerArea;
    };
    // What the screen draws besides the traces and the scale texts, as of a
    // painting: a frame that changes none of it repaints the traces' rows.
    struct Look
    {
        QSize size;
        unsigned mode = 0;
        bool scaling = false;
        bool info = false;
        bool cursor = false;
        bool last = false;
        bool waiting = false;
        unsigned timePerDiv = 0;
        int mask = 0;
        // The trends with samples: only they draw their labels.
        int sampled = 0;
        std::array<QRgb, TrendCount> colors = {};

        bool operator==(const Look &other) const;
    };

    Look currentLook(GcfgDataTrend &model) const;
    // Whether every scale text drawn shows the limits the model holds now.
    bool scaleLimitsFollow(const GcfgDataTrend &model) const;
    bool showsWaitingText(const GcfgDataTrend &model) const;
    // Whether this painting repaints any of `area`.
    bool reaches(const QRect &area) const;
    void drawGrid(QPainter &painter, unsigned mode);
    void drawTraces(QPainter &painter, GcfgDataTrend &model);
    void drawTrace(QPainter &painter, GcfgDataTrend &model, int trend, double screenMs);
    void drawTrendLabel(QPainter &painter, int trend);
    void drawScaleLabels(QPainter &painter, GcfgDataTrend &model);
    void drawWaitingText(QPainter &painter, GcfgDataTrend &model);
    void drawCursorInfo(QPainter &painter, GcfgDataTrend &model);
    void drawTimeAxis(QPainter &painter, GcfgDataTrend &model);
    const TrendPens &pensOf(const GcfgDataTrend &model, int trend);
    // Sets the font on the painter unless it has it already: a font set anew
    // is resolved anew.
    static void useFont(QPainter &painter, const QFont &font);
    // The kept fonts at the sizes the widget's size asks for.
    void updateFonts();
    static ScaleSource scaleSourceOf(const GcfgDataTrend &model, int trend, int resolution);
    static QString scaleName(const ScaleSource &source, int trend);
    static void scaleTexts(const ScaleSource &source, QString *upper, QString *lower);

    int m_trendMask = 0;
    bool m_selected = false;
    int m_index = 0;
    QFont m_font;
    QFont m_scaleFont;
    QFont m_labelFont;
    QFont m_timeFont;
    QFont m_waitingFont;
    QPen m_gridPen;
    QPen m_framePen;
    QPen m_markerPen;
    QPen m_noPen;
    QPen m_textPen;
    QPen m_timePen;
    int m_leftMargin = 0;
    int m_rightMargin = 0;
    int m_plotWidth = 0;
    int m_plotHeight = 0;
    bool m_zeroTimeLogged = false;
    PlotBackdrop m_backdrop;
    std::array<TrendPens, TrendCount> m_trendPens;
    std::array<ScaleLabels, TrendCount> m_scaleLabels;
    std::array<KeptText, TrendCount> m_trendNames;
    KeptText m_timeStart;
    KeptText m_timeSpan;
    unsigned m_timeSpanPerDiv = 0;
    // A trace's pixel runs, gathered before they are filled; kept so that
    // their room is made once.
    QVector<QRect> m_runs;
    Look m_paintedLook;
    bool m_lookPainted = false;
    // The area a painting repaints; set when a painting drew what a
    // refresh did not expect, so the whole screen follows.
    QRect m_paintArea;
    bool m_wholeNeeded = false;
    // A frame's refresh asked for a part of the screen not yet painted.
    bool m_refreshPending = false;
    // The rows the traces covered as drawn now, and at the last painting.
    QRect m_drawnRows;
    QRect m_shownRows;
    // A frame's request, and the painter of every painting: kept, so that
    // neither is made anew at each frame.
    QPainter m_painter;
    // Where texts were last drawn at a whole painting, and the scale texts'
    // line height the painter measured.
    std::array<QRect, TrendCount> m_trendLabelAreas;
    QRect m_timeAxisArea;
    int m_scaleLineHeight = 0;
};
