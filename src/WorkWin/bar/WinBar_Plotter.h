#pragma once

#include "BarOutlines.h"
#include "GcfgDataBar.h"
#include "GlyphText.h"
#include "KeptText.h"
#include "PlotBackdrop.h"

#include <QFont>
#include <QPainter>
#include <QPen>
#include <QRectF>
#include <QWidget>

#include <array>
#include <vector>

class QGridLayout;
class QLabel;
class QPainter;

// One bar item of the harmonic bar graph: the item's values over the shown
// orders as bars on a black grid, the two cursors with their readouts, the
// top-ten table and a row of captions. Everything comes from the bar model at
// paint time; the plotter keeps only its layout and automatic scale.
class WinBar_Plotter : public QWidget
{
    Q_OBJECT

public:
    static constexpr int OrderCount = 501;
    static constexpr const char *NegativeBarColor = "#ff0033";
    static constexpr const char *LogCaption = "(Log Scale)";
    static constexpr const char *LinearCaption = "(Linear Scale)";

    WinBar_Plotter(QWidget *parent, int item);

    // A new frame: repaints the band the bars reach (before and now) when
    // nothing above them follows the frames, else the whole plot.
    void refresh();

    void setElementLabel(int element);
    void setFunctionLabel(const QString &name);
    void setOrderLabel(const QString &range);
    void setScaleValue(double upper);
    void setScaleCaption(const QString &caption);
    void setUpperScaleText(const QString &text);

    // A number with an optional SI prefix letter ("1.5 k", "3u"); 0 otherwise.
    static double transString2Double(const QString &text);

    // For tests and the benchmark: the state between paintings.
    double barWidth() const { return m_barWidth; }
    double barPosition(int order) const { return m_positions[std::size_t(order)]; }
    double automaticUpperScale() const { return m_autoUpperScale; }
    int fontPixelSize() const { return m_font.pixelSize(); }
    const QLabel *upperScaleLabel() const { return m_upperScaleLabel; }
    const QLabel *lowerScaleLabel() const { return m_lowerScaleLabel; }
    const QLabel *scaleCaptionLabel() const { return m_scaleCaption; }
    const QLabel *elementLabel() const { return m_elementLabel; }
    const QLabel *orderLabel() const { return m_orderLabel; }
    const QLabel *functionLabel() const { return m_functionLabel; }
    // The captions' labels hold their texts and places; the plot draws them.
    bool isCaptionShown(const QLabel *label) const;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    static constexpr int CaptionCount = 6;
    std::array<QLabel *, CaptionCount> captions() const;
    // A caption's text; a new one repaints the plot.
    void setCaption(QLabel *label, const QString &text);
    void setCaptionShown(QLabel *label, bool shown);
    // The captions where their labels would draw them over the plot.
    void setCaptionFont();
    void drawCaptions(QPainter &painter);
    void drawCaptionText(QPainter &painter, const QRect &area, int flags, const QString &text);
    void adaptFont();
    const QImage &backdrop();
    void drawGrid(QPainter &painter);
    // The backdrop under the bars that changed since the screen showed them
    // and under the labels, within `band`.
    void drawChangedBackdrop(QPainter &painter, const QRect &band);
    void layoutBarPositions();
    void updateShownRange();
    double upperScale();
    double upcomingUpperScale() const;
    // A bar's rectangle and its red part below the base; false for no bar.
    bool barRectsOf(int order, double value, double upper, QRectF *bar, QRectF *negative) const;
    // The highest pixel row the bars reach at the values now.
    int barsTop(double upper) const;
    // The bars at the values now, and the scale.
    void layOutBars();
    void drawBars(QPainter &painter);
    // A bar as the screen shows it: its rectangle and red part, if drawn.
    struct ShownBar
    {
        QRectF bar;
        QRectF negative;
        bool drawn = false;
        bool sameAs(const ShownBar &other) const;
    };
    // What a bar's change from `before` to `now` repaints.
    QRect stripOf(const ShownBar &before, const ShownBar &now) const;
    static bool isCovered(const QRegion &region, const QRect &area);
    void drawCursorMarks(QPainter &painter);
    void drawCursorReadouts(QPainter &painter);
    void drawTopTen(QPainter &painter);
    void drawFrame(QPainter &painter, const QRect &area);
    void drawFrameLines(QPainter &painter) const;
    bool collectFrameDots();
    void setColumnWidths();
    QString valueText(double value) const;
    QString scaleText(double value, int decimals) const;
    bool isLogarithmic() const;

    QGridLayout *m_layout = nullptr;
    QLabel *m_functionLabel = nullptr;
    QLabel *m_elementLabel = nullptr;
    QLabel *m_scaleCaption = nullptr;
    QLabel *m_upperScaleLabel = nullptr;
    QLabel *m_orderLabel = nullptr;
    QLabel *m_lowerScaleLabel = nullptr;
    GlyphText m_captionGlyphs;
    QFont m_captionMetricsFont;
    qreal m_captionLineHeight = 0;
    qreal m_captionLeading = 0;
    // Where the layout last placed the captions.
    std::array<QRect, CaptionCount> m_captionPlaces;
    std::vector<double> m_positions;
    // Black area and grid, kept per size.
    PlotBackdrop m_backdrop;
    QPen m_gridPen;
    QPen m_barPen;
    QPen m_cursorPen;
    QPen m_negativeBarPen;
    // The item's colour is fixed at construction, as the labels take it.
    QColor m_itemColor;
    QColor m_negativeColor;
    int m_gridWidth = 0;
    int m_gridHeight = 0;
    double m_barWidth = 0.0;
    int m_item = 0;
    QFont m_font;
    double m_layoutWidth = 0.0;
    quint16 m_shownStart = 0;
    quint16 m_shownEnd = 0;
    double m_runningMaximum = 1.0;
    double m_autoUpperScale = 10.0;
    // The scale the labels show, so that a repaint at the same scale formats nothing.
    double m_labelledScale = -1.0;

    // Filled anew by every painting; sized once, so painting allocates nothing.
    std::vector<QRectF> m_bars;
    std::vector<QRectF> m_negativeBars;
    std::array<QRectF, OrderCount> m_orderBars;
    std::array<QRectF, OrderCount> m_orderNegatives;
    std::array<bool, OrderCount> m_orderDrawn = {};
    BarOutlines m_outlines;
    // The bars as the screen shows them, when it is known; the band the last
    // refresh asked to repaint.
    std::array<ShownBar, OrderCount> m_onScreen;
    bool m_onScreenKnown = false;
    QRect m_refreshedBand;
    // A frame's request, and the painter of every painting: kept, so that
    // neither is made anew at each frame.
    QPainter m_painter;
    // The highest row the bars painted last reached, and at which size.
    int m_paintedTop = 0;
    QSize m_paintedSize;

    // The texts drawn at every paint, kept with their glyph layouts, and
    // the pens they are drawn with.
    static constexpr int ReadoutLines = 5;
    static constexpr int TopTenColumns = 3;
    static constexpr int TopTenRows = GcfgDataBar::RankedOrders;
    struct TopTenRow
    {
        KeptText rank;
        KeptText order;
        KeptText value;
        int shownOrder = -1;
    };
    std::array<KeptText, ReadoutLines> m_readouts;
    KeptText m_topTenHeader[TopTenColumns];
    std::array<TopTenRow, TopTenRows> m_topTen;
    QPen m_whitePen;
    QPen m_yellowPen;
    QPen m_grayPen;
    QPen m_baseLinePen;
    QPen m_framePen;

    // The dotted base line and frame as the pixels they leave, by colour,
    // gathered once per size: the dash stroker costs far more than setting
    // the same pixels. Empty when the lines left other than opaque pixels of
    // their two colours; then they are stroked at every paint. Kept in the
    // order of their rows.
    struct FrameDots
    {
        QPen pen;
        std::vector<QPoint> points;
    };
    std::array<FrameDots, 2> m_frameDots;
    QSize m_frameDotsSize;
    bool m_frameDotsKnown = false;
};
