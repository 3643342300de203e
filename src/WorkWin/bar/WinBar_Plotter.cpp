/*
 * Paints one item's harmonics as bars over a grid, with captions, cursor marks and a top-ten
 * table, and keeps each frame's repaint small. refresh predicts how high the coming bars reach and
 * requests a band from there to the lower edge. paintEvent lays out the bars from the present
 * values and, when the request is exactly that band, restores the backdrop only where bars
 * changed. m_onScreen remembers the bar last painted for each order; a repaint that misses a
 * changed bar clears m_onScreenKnown, so the next one restores everything it covers.
 */
#include "WinBar_Plotter.h"

#include "BarPlotMath.h"
#include "GPowerAnalyzer.h"
#include "GcfgDataBar.h"
#include "PlotGrid.h"
#include "ValueFormat.h"
#include "WinNumeric.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QStyle>

#include <algorithm>
#include <cmath>

namespace {

using Bar = GcfgDataBar;

constexpr const char *FontFamily = "Arial";
constexpr int FontPointSize = 15;
constexpr const char *LabelPrefix = "     ";
// valueText also looks for this in a formatted text, to recognise one that holds no reading.
constexpr const char *Dashes = "------";
constexpr const char *NoEntry = "---";
// Half the length of a cursor mark's strokes. RefreshMargin is derived from it, so longer arms
// widen the repainted strips as well.
constexpr int CursorArm = 5;
constexpr int CursorPenWidth = 2;
// Bars with the bottom base stand on the line two pixels above the edge.
constexpr int BottomLift = 2;
// Rows above a bar's top that its outline and cursor mark may reach.
constexpr int RefreshMargin = CursorArm + 3;
constexpr int ScaleDecimals = 3;
constexpr int CaptionScaleDecimals = 2;
// Caption columns as fractions of the plotter width.
constexpr double ColumnFractions[] = {0.01, 0.08, 0.1, 0.1, 0.2};
// The stretching row 2 lies between this row and the other captions, which pushes the lower scale
// down to the bottom of the plot.
constexpr int LowerScaleRow = 6;
constexpr int StretchRow = 2;
constexpr int StretchColumn = 6;
// Top-ten table columns, in widths of "s", from 3/10 of the width before the right edge.
constexpr int OrderColumn = 8;
constexpr int ValueColumn = 17;
constexpr int TopTenColumnAt[] = {0, OrderColumn, ValueColumn};

// The numeric window's unit group of a bar function: voltage for U, current
// for I, power for P, S and Q.
int unitGroupOf(int function)
{
    switch (function) {
    case Bar::FuncU: return 0;
    case Bar::FuncI: return 1;
    default: return 2;
    }
}

bool isFinite(double value)
{
    return std::isfinite(value);
}

bool isFinite(const QRectF &rect)
{
    return isFinite(rect.x()) && isFinite(rect.y()) && isFinite(rect.width()) && isFinite(rect.height());
}

} // namespace

WinBar_Plotter::WinBar_Plotter(QWidget *parent, int item)
    : QWidget(parent)
    , m_item(item)
{
    Bar *bar = Bar::instance();
    m_layout = new QGridLayout(this);
    m_functionLabel = new QLabel(this);
    m_elementLabel = new QLabel(this);
    m_scaleCaption = new QLabel(this);
    m_upperScaleLabel = new QLabel(this);
    m_orderLabel = new QLabel(this);
    m_lowerScaleLabel = new QLabel(this);
    // Indexed by the order number itself, not by the bar's place on the plot.
    m_positions.assign(OrderCount, 0.0);
    // layOutBars adds at most one bar per order to each list, so painting a frame does not have to
    // grow them.
    m_bars.reserve(OrderCount);
    m_negativeBars.reserve(OrderCount);
    m_font = QFont(QString::fromLatin1(FontFamily), FontPointSize);
    m_cursorPen = QPen(Qt::white, CursorPenWidth);
    m_whitePen = QPen(Qt::white);
    m_yellowPen = QPen(Qt::yellow);
    m_grayPen = QPen(Qt::gray);
    const char *const headers[TopTenColumns] = {"Rank", "Order", "Value"};
    for (int column = 0; column < TopTenColumns; ++column)
        m_topTenHeader[column].setText(QLatin1String(headers[column]));
    for (int row = 0; row < TopTenRows; ++row)
        m_topTen[std::size_t(row)].rank.setText(QString::number(row + 1));

    const QColor itemColor(bar->getColor(unsigned(item)));
    m_itemColor = itemColor;
    m_baseLinePen = QPen(itemColor, 1, Qt::DotLine);
    m_framePen = QPen(Qt::white, 1, Qt::DotLine, Qt::SquareCap, Qt::BevelJoin);
    m_negativeColor = QColor(QLatin1String(NegativeBarColor));
    m_gridPen = QPen(Qt::darkGray, 1, Qt::DotLine);
    m_barPen = QPen(itemColor, 1);
    m_negativeBarPen = QPen(itemColor, 1);
    // The captions keep their places in the layout, but the plot draws
    // them: a label repainted over the plot at every frame would set up a
    // painter and lay its text out anew.
    setCaptionFont();
    for (QLabel *label : captions()) {
        label->setStyleSheet(QStringLiteral("color:") + bar->getColor(unsigned(item)));
        label->setAttribute(Qt::WA_NoSystemBackground);
        label->hide();
        // The lower scale's caption starts without a place. setScaleCaption gives it one on a
        // logarithmic scale; the window calls that through its show event.
        setCaptionShown(label, label != m_lowerScaleLabel);
    }

    setCaption(m_scaleCaption, QLatin1String(isLogarithmic() ? LogCaption : LinearCaption));
    setCaption(m_functionLabel, bar->getFunctionName(bar->getFunction(unsigned(item))));
    setCaption(m_orderLabel, QStringLiteral("%1--%2").arg(bar->getStartOrder()).arg(bar->getEndOrder()));
    setElementLabel(bar->getElementNu(unsigned(item)));
    setScaleValue(bar->getUpperScale(unsigned(item)));

    m_layout->setHorizontalSpacing(0);
    m_orderLabel->setAlignment(Qt::AlignCenter);
    m_layout->addWidget(m_functionLabel, 0, 0);
    m_layout->addWidget(m_elementLabel, 0, 1);
    m_layout->addWidget(m_upperScaleLabel, 0, 2);
    m_layout->addWidget(m_scaleCaption, 0, 3);
    m_layout->addWidget(m_orderLabel, 0, 4);
    m_layout->addWidget(m_lowerScaleLabel, LowerScaleRow, 2);
    m_layout->setRowStretch(StretchRow, 1);
    m_layout->setColumnStretch(StretchColumn, 1);
    setColumnWidths();
    // The plot covers the whole widget, so Qt leaves it out of its window's
    // repaint: each frame's values ask for their own.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // New data reaches the plot directly from the model, without passing through the window's
    // slots.
    connect(bar, &Bar::sigBarDataUpdated, this, &WinBar_Plotter::refresh);
}

double WinBar_Plotter::transString2Double(const QString &text)
{
    return BarPlot::textToNumber(text, QLatin1Char('k'));
}

bool WinBar_Plotter::isLogarithmic() const
{
    return Bar::instance()->getVertial(unsigned(m_item)) == Bar::VerticalLog;
}

// event() pairs these labels by index with m_captionPlaces, so the order must stay the same from
// call to call.
std::array<QLabel *, WinBar_Plotter::CaptionCount> WinBar_Plotter::captions() const
{
    return {m_functionLabel, m_elementLabel, m_scaleCaption, m_upperScaleLabel, m_orderLabel, m_lowerScaleLabel};
}

void WinBar_Plotter::setCaption(QLabel *label, const QString &text)
{
    // Captions are set again from the frame path, mostly with the text they have; returning here
    // spares a new layout and a repaint.
    if (label->text() == text)
        return;
    label->setText(text);
    // Where it shows now; the layout may move it with its width.
    if (isCaptionShown(label))
        update(label->geometry());
}

void WinBar_Plotter::setCaptionShown(QLabel *label, bool shown)
{
    // A shown caption holds its place although its label is hidden.
    QSizePolicy policy = label->sizePolicy();
    if (policy.retainSizeWhenHidden() == shown)
        return;
    policy.setRetainSizeWhenHidden(shown);
    label->setSizePolicy(policy);
    // The whole plot is repainted, as a caption that gains or loses its place can move others.
    update();
}

// The labels themselves are hidden, so isHidden cannot tell whether a caption is meant to show.
// The size policy's flag carries that state instead, and drawCaptions goes by it.
bool WinBar_Plotter::isCaptionShown(const QLabel *label) const
{
    return label->sizePolicy().retainSizeWhenHidden();
}

void WinBar_Plotter::setElementLabel(int element)
{
    setCaption(m_elementLabel, BarPlot::elementName(element));
}

void WinBar_Plotter::setFunctionLabel(const QString &name)
{
    setCaption(m_functionLabel, name);
}

void WinBar_Plotter::setOrderLabel(const QString &range)
{
    setCaption(m_orderLabel, range);
    // The text serves the caption only. The positions are computed from the model's own start and
    // end orders, so the model must hold the new range before this is called.
    layoutBarPositions();
}

bool WinBar_Plotter::event(QEvent *event)
{
    const bool handled = QWidget::event(event);
    // The layout has placed the captions anew: those that moved are drawn
    // again where they were and where they are.
    if (event->type() == QEvent::LayoutRequest) {
        const auto labels = captions();
        for (std::size_t at = 0; at < labels.size(); ++at) {
            const QRect place = labels[at]->geometry();
            if (place != m_captionPlaces[at]) {
                update(place | m_captionPlaces[at]);
                m_captionPlaces[at] = place;
            }
        }
    }
    return handled;
}

void WinBar_Plotter::setCaptionFont()
{
    // The plot's own font too: its painters then start in the captions'
    // font, and drawing them sets none.
    setFont(m_font);
    for (QLabel *label : captions())
        label->setFont(m_font);
}

void WinBar_Plotter::drawCaptions(QPainter &painter)
{
    // The item's colour, as the labels' style sheet gives it.
    painter.setPen(m_barPen);
    for (const QLabel *label : captions()) {
        // A label shown on its own draws itself.
        if (!isCaptionShown(label) || !label->isHidden() || label->text().isEmpty())
            continue;
        if (painter.font() != label->font())
            painter.setFont(label->font());
        // As the label draws its plain text over the plot.
        const int flags = QStyle::visualAlignment(Qt::LeftToRight, label->alignment()) | Qt::TextForceLeftToRight;
        drawCaptionText(painter, label->geometry(), flags, label->text());
    }
}

void WinBar_Plotter::drawCaptionText(QPainter &painter, const QRect &area, int flags, const QString &text)
{
    // The font's measures are kept: asking them again allocates.
    if (painter.font() != m_captionMetricsFont) {
        // The measures below belong to this font and are computed again only when the painter
        // comes with another one.
        m_captionMetricsFont = painter.font();
        const QFontMetricsF metrics(m_captionMetricsFont);
        m_captionLineHeight = metrics.ascent() + metrics.descent();
        m_captionLeading = std::max<qreal>(0, metrics.leading());
    }
    // A left-aligned text goes where the layout puts its one line, its
    // leading spaces too (the scales' captions start with some), as long
    // as it fits: drawText clips one that does not.
    qreal advance = 0;
    // The order range is centred and therefore takes the general path at the end. The other
    // captions keep the label's default alignment, left and vertically centred.
    if ((flags & Qt::AlignLeft) && (flags & Qt::AlignVCenter)
        && m_captionGlyphs.advance(painter.font(), painter.device(), text, &advance)) {
        const qreal top = (area.height() - m_captionLineHeight) / 2;
        const QRectF bounds(area.x(), area.y() + top, std::ceil(advance), std::ceil(m_captionLineHeight));
        if (QRectF(area).contains(bounds)
            && m_captionGlyphs.drawAt(&painter, QPointF(area.x(), area.y() + top - m_captionLeading), text))
            return;
    }
    m_captionGlyphs.draw(&painter, area, flags, text);
}

QString WinBar_Plotter::scaleText(double value, int decimals) const
{
    QString text = QLatin1String(LabelPrefix) + formatDisplayValue(value, displayResolution(), decimals);
    Bar::instance()->getUnit(unsigned(m_item), text);
    return text;
}

// Records the value as m_labelledScale, against which refresh and upperScale compare to see
// whether the captions are out of date. The lower caption is written only on a logarithmic scale;
// setScaleCaption fills it when the scale changes to one.
void WinBar_Plotter::setScaleValue(double upper)
{
    m_labelledScale = upper;
    setCaption(m_upperScaleLabel, scaleText(upper, ScaleDecimals));
    if (isLogarithmic())
        setCaption(m_lowerScaleLabel, scaleText(BarPlot::lowerScaleOf(upper), ScaleDecimals));
}

// The caption's text acts as the switch: only the exact LogCaption brings up the lower scale, any
// other text takes its place away.
void WinBar_Plotter::setScaleCaption(const QString &caption)
{
    setCaption(m_scaleCaption, caption);
    if (caption == QLatin1String(LogCaption)) {
        const double upper = Bar::instance()->getUpperScale(unsigned(m_item));
        setCaption(m_lowerScaleLabel, scaleText(BarPlot::lowerScaleOf(upper), CaptionScaleDecimals));
        setCaptionShown(m_lowerScaleLabel, true);
    } else {
        setCaptionShown(m_lowerScaleLabel, false);
    }
}

// The text is read into a number and formatted anew, so "1.5 k" and "1500" give the same caption.
// The lower end is derived from the model's upper scale, not from this text.
void WinBar_Plotter::setUpperScaleText(const QString &text)
{
    setCaption(m_upperScaleLabel, scaleText(transString2Double(text), ScaleDecimals));
    if (isLogarithmic()) {
        const double lower = BarPlot::lowerScaleOf(Bar::instance()->getUpperScale(unsigned(m_item)));
        const QString lowerText = formatDisplayValue(lower, displayResolution(), CaptionScaleDecimals);
        setCaption(m_lowerScaleLabel, scaleText(transString2Double(lowerText), ScaleDecimals));
    }
}

void WinBar_Plotter::setColumnWidths()
{
    const double w = width();
    // At a width of 1000 the five columns are at least 10, 80, 100, 100 and 200 wide; the
    // stretching column takes what remains.
    for (int column = 0; column < int(std::size(ColumnFractions)); ++column)
        m_layout->setColumnMinimumWidth(column, int(w * ColumnFractions[column]));
}

void WinBar_Plotter::resizeEvent(QResizeEvent *event)
{
    setColumnWidths();
    QWidget::resizeEvent(event);
}

// Works from m_layoutWidth, not width(), so paintEvent has to store the new width before it calls
// this. Entries outside the model's range keep their former values.
void WinBar_Plotter::layoutBarPositions()
{
    const Bar *bar = Bar::instance();
    // Stored orders may lie outside what the positions hold.
    const int start = std::min<int>(bar->getStartOrder(), Bar::LastOrder);
    // Never below start, so the loop places at least one bar.
    const int end = std::max(start, std::min<int>(bar->getEndOrder(), Bar::LastOrder));
    const BarPlot::BarLayout layout = BarPlot::layoutBars(start, end, m_layoutWidth);
    m_barWidth = layout.barWidth;
    double x = 0.0;
    for (int order = start; order <= end; ++order) {
        m_positions[std::size_t(order)] = x;
        // With bars 10.04 wide and gaps of 2 the left edges are 0, 12.04, 24.08 and so on.
        x += layout.spacing + layout.barWidth;
    }
}

// Narrows the model's range to what the analyzer offers. A start order of 0 stands for the
// analyzer's lowest: a model range of 0 to 100 and an analyzer range of 1 to 50 show orders 1 to
// 50.
void WinBar_Plotter::updateShownRange()
{
    const Bar *bar = Bar::instance();
    int lowest = 0;
    int highest = Bar::LastOrder;
    GPowerAnalyzer::instance()->harmonicOrderRange(lowest, highest);
    const int start = bar->getStartOrder() == 0 ? lowest : bar->getStartOrder();
    const int end = std::min<int>(highest, bar->getEndOrder());
    m_shownStart = quint16(std::clamp(start, 0, int(Bar::LastOrder)));
    // Clamped to at least the start, so the range is never empty, and to LastOrder, so the loops
    // over it can index by order.
    m_shownEnd = quint16(std::clamp(end, int(m_shownStart), int(Bar::LastOrder)));
}

void WinBar_Plotter::adaptFont()
{
    const double ratio = width() / GPowerAnalyzer::referencePlotWidth();
    // The font is created with a point size, for which pixelSize() is -1. While the ratio calls
    // for neither fixed size, -1 comes back and the font stays as it is.
    const int pixels = BarPlot::fontPixelSizeFor(ratio, m_font.pixelSize());
    if (pixels == m_font.pixelSize())
        return;
    m_font.setPixelSize(pixels);
    setCaptionFont();
}

void WinBar_Plotter::paintEvent(QPaintEvent *event)
{
    if (!event)
        return;
    // Has to come before begin(), because the painter takes over the widget's font when it starts.
    adaptFont();
    // The painter is a member and outlives the event, so nothing between begin() and end() may
    // return early.
    QPainter &painter = m_painter;
    painter.begin(this);
    if (width() != m_layoutWidth) {
        m_layoutWidth = width();
        layoutBarPositions();
    }
    // The range comes first because the scale and the rectangles in layOutBars depend on it. The
    // bars in turn must be laid out before the backdrop is chosen, since the partial one compares
    // them with m_onScreen.
    updateShownRange();
    layOutBars();

    const Bar *bar = Bar::instance();
    // The band a frame's refresh asked for holds, between the bars that
    // changed, what the screen shows already: only the strips of those bars
    // and the labels the toolkit paints again over the plot get the backdrop.
    const bool onlyChanges = m_onScreenKnown && m_paintedSize == size() && event->region().rectCount() == 1
                          && event->rect() == m_refreshedBand && bar->getMarkMode() != 1
                          && bar->getSortFunctionOn(unsigned(m_item)) != 1;
    // If another request has joined the band, its region or rectangle differs, and the full grid
    // is drawn.
    if (onlyChanges)
        drawChangedBackdrop(painter, event->rect());
    else
        drawGrid(painter);
    // All bars are drawn in either case. An unchanged bar between the restored strips is painted
    // over itself.
    drawBars(painter);
    if (bar->getMarkMode() == 1) {
        drawCursorMarks(painter);
        drawCursorReadouts(painter);
    }
    if (bar->getSortFunctionOn(unsigned(m_item)) == 1)
        drawTopTen(painter);
    drawFrame(painter, event->rect());
    drawCaptions(painter);
    painter.end();
    // A partial repaint covers the band a refresh saw the bars reach; bars
    // that reach above it (the values moved on in between) ask for all.
    int top = height();
    // Heights may be negative, so the upper edge can be bottom(): a rectangle at y 200 with height
    // -50 reaches up to 150.
    for (const std::vector<QRectF> *rects : {&m_bars, &m_negativeBars}) {
        for (const QRectF &rect : *rects)
            top = std::min({top, int(std::floor(rect.top())), int(std::floor(rect.bottom()))});
    }
    m_paintedTop = top;
    // With a topmost bar at row 40 the marks and outlines may reach row 32, which a band starting
    // at row 50 would have cut off. A band starting at row 0 cannot miss anything.
    if (event->rect() != rect() && top - RefreshMargin < event->rect().top() && event->rect().top() > 0)
        update();
    // The screen shows the bars now where their changes were repainted.
    m_onScreenKnown = true;
    // Runs over all orders, not only the shown ones, so that a bar which left the range is
    // recorded as gone.
    for (int order = 0; order < OrderCount; ++order) {
        const std::size_t at = std::size_t(order);
        ShownBar now;
        if (m_orderDrawn[at])
            now = {m_orderBars[at], m_orderNegatives[at], true};
        // The bar is noted as shown below even if part of its change was clipped. Clearing the
        // flag makes up for that: the next painting then does not rely on m_onScreen.
        if (!now.sameAs(m_onScreen[at]) && !isCovered(event->region(), stripOf(m_onScreen[at], now)))
            m_onScreenKnown = false;
        m_onScreen[at] = now;
    }
    m_paintedSize = size();
    QWidget::paintEvent(event);
}

const QImage &WinBar_Plotter::backdrop()
{
    const int w = width();
    const int h = height();
    m_gridWidth = w;
    m_gridHeight = h;
    // The size is passed along as what the picture depends on, so only things fixed for a given
    // size belong in this function. Bars, captions and marks are drawn over it at each painting.
    return m_backdrop.picture(size(), 0, [&](QPainter &backdrop) {
        backdrop.fillRect(rect(), Qt::black);
        backdrop.setPen(m_gridPen);
        PlotGrid::drawLines(backdrop, QRect(0, 0, w, h));
    });
}

void WinBar_Plotter::drawGrid(QPainter &painter)
{
    if (!size().isEmpty())
        painter.drawImage(QPoint(0, 0), backdrop());
}

void WinBar_Plotter::drawChangedBackdrop(QPainter &painter, const QRect &band)
{
    const QImage &picture = backdrop();
    // Source and target use the same coordinates, so each piece of the picture lands where the
    // full grid would have put it.
    const auto copy = [&painter, &picture, &band](const QRect &area) {
        const QRect part = area & band;
        if (!part.isEmpty())
            painter.drawImage(part.topLeft(), picture, part);
    };
    for (int order = 0; order < OrderCount; ++order) {
        const std::size_t at = std::size_t(order);
        ShownBar now;
        if (m_orderDrawn[at])
            now = {m_orderBars[at], m_orderNegatives[at], true};
        // The strip spans the old and the new bar. When a bar shrinks from 100 to 60 rows, the 40
        // rows it gave up are cleared too.
        if (!now.sameAs(m_onScreen[at]))
            copy(stripOf(m_onScreen[at], now));
    }
    // The captions are drawn over the plot, not over what they left before.
    for (const QLabel *label : captions()) {
        if (isCaptionShown(label))
            copy(label->geometry());
    }
}

bool WinBar_Plotter::ShownBar::sameAs(const ShownBar &other) const
{
    // Two bars that were not drawn count as equal whatever their rectangles hold.
    return drawn == other.drawn && (!drawn || (bar == other.bar && negative == other.negative));
}

QRect WinBar_Plotter::stripOf(const ShownBar &before, const ShownBar &now) const
{
    // The columns and rows both bars reach, with what their outlines set
    // beyond their edges and what stands above a bar.
    double left = width();
    // The limits start inverted, left at the full width and right at 0, so two undrawn bars end in
    // the empty result below.
    double right = 0.0;
    double top = height();
    double bottom = 0.0;
    for (const ShownBar *shown : {&before, &now}) {
        if (!shown->drawn)
            continue;
        for (const QRectF *rect : {&shown->bar, &shown->negative}) {
            // A missing negative bar is a null rectangle at the origin and would stretch the strip
            // to the top left corner.
            if (rect->isNull())
                continue;
            left = std::min({left, rect->left(), rect->right()});
            right = std::max({right, rect->left(), rect->right()});
            top = std::min({top, rect->top(), rect->bottom()});
            bottom = std::max({bottom, rect->top(), rect->bottom()});
        }
    }
    if (left > right || top > bottom)
        return QRect();
    // Both corner points belong to the strip. Bars reaching from x 24.08 to 34.12 and from y 110.5
    // to 298 give columns 23 to 36 and rows 102 to 306, then cut to the widget.
    const QRect strip(QPoint(int(std::floor(left)) - 1, int(std::floor(top)) - RefreshMargin),
                      QPoint(int(std::ceil(right)) + 1, int(std::floor(bottom)) + RefreshMargin));
    return strip & rect();
}

// Adds up the pixels the region shares with the area: an area of 10 by 20 is covered when the
// shares total 200. An empty area counts as covered, so an order without any bar before or now
// raises no alarm.
bool WinBar_Plotter::isCovered(const QRegion &region, const QRect &area)
{
    // The region's rectangles do not overlap.
    qint64 inside = 0;
    for (const QRect &part : region) {
        const QRect common = part & area;
        inside += qint64(common.width()) * common.height();
    }
    return inside == qint64(area.width()) * area.height();
}

// In ScaleFixed mode the scale is computed here from the largest magnitude shown; in the other
// modes the model's value is used as it stands. Besides returning the scale, it resets the running
// maximum and may rewrite the captions, so refresh uses upcomingUpperScale instead.
double WinBar_Plotter::upperScale()
{
    const Bar *bar = Bar::instance();
    if (bar->getScaleMode(unsigned(m_item)) != Bar::ScaleFixed)
        return bar->getUpperScale(unsigned(m_item));
    const Bar::BarVector &values = *bar->getBarData(unsigned(m_item));
    for (int order = m_shownStart; order <= m_shownEnd; ++order) {
        const double value = values[std::size_t(order)];
        // One infinite value would otherwise make the scale infinite and flatten all other bars.
        if (isFinite(value))
            m_runningMaximum = std::max(m_runningMaximum, std::fabs(value));
    }
    // A maximum of 200 gives about 220 on a linear scale and 1000 on a logarithmic one.
    m_autoUpperScale = BarPlot::automaticUpperScale(m_runningMaximum, isLogarithmic());
    // The next painting starts from 0 again, so the scale can also shrink.
    m_runningMaximum = 0.0;
    // refresh usually has written this scale already; this serves paintings that come about
    // without it.
    if (m_autoUpperScale != m_labelledScale)
        setScaleValue(m_autoUpperScale);
    return m_autoUpperScale;
}

// The same computation as upperScale, without its side effects. The two must stay in step: if they
// differed, refresh would predict the wrong band for the bars paintEvent then draws.
double WinBar_Plotter::upcomingUpperScale() const
{
    const Bar *bar = Bar::instance();
    if (bar->getScaleMode(unsigned(m_item)) != Bar::ScaleFixed)
        return bar->getUpperScale(unsigned(m_item));
    const Bar::BarVector &values = *bar->getBarData(unsigned(m_item));
    double maximum = m_runningMaximum;
    for (int order = m_shownStart; order <= m_shownEnd; ++order) {
        const double value = values[std::size_t(order)];
        if (isFinite(value))
            maximum = std::max(maximum, std::fabs(value));
    }
    return BarPlot::automaticUpperScale(maximum, isLogarithmic());
}

// Used both for predicting and for laying out the bars, so the two agree for the same values and
// scale. On a centred base at 150, a height of 50 covers rows 100 to 150, and a height of -50
// starts at 200 and reaches back up to 150.
bool WinBar_Plotter::barRectsOf(int order, double value, double upper, QRectF *bar, QRectF *negative) const
{
    const Bar *model = Bar::instance();
    const bool bottom = model->getBasePosition(unsigned(m_item)) == Bar::BaseBottom;
    const int h = height();
    const int base = bottom ? h : h / 2;
    // With the bottom base the height comes from the magnitude, so the sign shows only in the
    // second rectangle. That one has the same place as the first and is painted over it in another
    // colour.
    const double height = BarPlot::barHeight(value, upper, isLogarithmic(), bottom, base);
    const double x = m_positions[std::size_t(order)];
    *bar = QRectF(x, bottom ? h - height - BottomLift : base - height, m_barWidth, height);
    // A NaN value gives a NaN height and so no bar at all, whereas a zero gives a hair line.
    if (!isFinite(*bar))
        return false;
    *negative = bottom && (height < 0 || value < 0) ? QRectF(x, base - height - BottomLift, m_barWidth, height)
                                                    : QRectF();
    return true;
}

// Gives the widget's height when no order has a bar, which makes the band as small as it gets.
int WinBar_Plotter::barsTop(double upper) const
{
    const Bar::BarVector &values = *Bar::instance()->getBarData(unsigned(m_item));
    double top = height();
    for (int order = m_shownStart; order <= m_shownEnd; ++order) {
        QRectF bar;
        QRectF negative;
        if (!barRectsOf(order, values[std::size_t(order)], upper, &bar, &negative))
            continue;
        top = std::min({top, bar.top(), bar.bottom()});
        if (!negative.isNull())
            top = std::min({top, negative.top(), negative.bottom()});
    }
    return int(std::floor(top));
}

// Requests the repaint for new values: the whole plot when something besides the bars depends on
// them or the size has changed, otherwise a band across the full width. It draws nothing itself.
void WinBar_Plotter::refresh()
{
    const Bar *bar = Bar::instance();
    // The cursors' readouts and the top ten are drawn above the bars.
    if (m_paintedSize != size() || width() != m_layoutWidth || bar->getMarkMode() == 1
        || bar->getSortFunctionOn(unsigned(m_item)) == 1) {
        update();
        return;
    }
    // upcomingUpperScale and barsTop both go through the shown range, so it has to be current
    // first.
    updateShownRange();
    const double upper = upcomingUpperScale();
    // The scale's captions change before the painting, which then draws
    // them where the layout has placed them.
    if (bar->getScaleMode(unsigned(m_item)) == Bar::ScaleFixed && upper != m_labelledScale)
        setScaleValue(upper);
    // The higher of the old and new tops counts, so that bars which shrank are erased. With an old
    // top of 110 and a new one of 150, the band starts at row 102.
    const int reached = std::max(0, std::min(m_paintedTop, barsTop(upper)) - RefreshMargin);
    // Near the top the band starts at row 1, above all the bars reach then,
    // rather than at row 0, where it would be the whole plot.
    const int top = reached > 0 ? std::max(1, reached) : 0;
    // Kept for paintEvent, which compares its own rectangle with it to recognise this request.
    m_refreshedBand = QRect(0, top, width(), height() - top);
    update(m_refreshedBand & rect());
}

void WinBar_Plotter::layOutBars()
{
    const Bar *bar = Bar::instance();
    const unsigned item = unsigned(m_item);
    const Bar::BarVector &values = *bar->getBarData(item);
    // May change the scale captions, which is why the layout comes before drawCaptions in a
    // painting.
    const double upper = upperScale();

    m_bars.clear();
    m_negativeBars.clear();
    // The rectangles kept per order are not cleared; they are valid only where this flag is set.
    std::fill(m_orderDrawn.begin(), m_orderDrawn.end(), false);
    for (int order = m_shownStart; order <= m_shownEnd; ++order) {
        QRectF barRect;
        QRectF negative;
        if (!barRectsOf(order, values[std::size_t(order)], upper, &barRect, &negative))
            continue;
        // The bars are kept twice: packed in a list for drawing them in one go, and by order for
        // the cursor marks and the comparison with the screen.
        m_bars.push_back(barRect);
        m_orderBars[std::size_t(order)] = barRect;
        m_orderDrawn[std::size_t(order)] = true;
        m_orderNegatives[std::size_t(order)] = negative;
        if (!negative.isNull())
            m_negativeBars.push_back(negative);
    }
}

void WinBar_Plotter::drawBars(QPainter &painter)
{
    const bool bottom = Bar::instance()->getBasePosition(unsigned(m_item)) == Bar::BaseBottom;
    BarPlot::drawBarRects(painter, m_bars.data(), int(m_bars.size()), m_barPen, m_itemColor, m_outlines);
    // Must follow the first call, as these bars lie on top of theirs.
    if (bottom && !m_negativeBars.empty())
        BarPlot::drawBarRects(painter, m_negativeBars.data(), int(m_negativeBars.size()), m_negativeBarPen,
                              m_negativeColor, m_outlines);
}

void WinBar_Plotter::drawCursorMarks(QPainter &painter)
{
    const Bar *bar = Bar::instance();
    // One cursor outside the range hides the marks of both.
    if (bar->isMarkAfterEnd(0) || bar->isMarkBeforeStart(0) || bar->isMarkAfterEnd(1) || bar->isMarkBeforeStart(1))
        return;
    painter.setPen(m_cursorPen);
    const quint16 orders[] = {bar->getMarkPlusOrder(), bar->getMarkMulOrder()};
    for (int cursor = 0; cursor < 2; ++cursor) {
        const int order = orders[cursor];
        // A bar that was not drawn (NaN) carries no mark.
        if (order < m_shownStart || order > m_shownEnd || !m_orderDrawn[std::size_t(order)])
            continue;
        const QRectF &barRect = m_orderBars[std::size_t(order)];
        // The mark is centred on the bar's right edge: a bar from 24.08 to 34.12 has it at column
        // 34.
        const int xc = int(barRect.x() + barRect.width());
        // This is the end away from the base for either sign, since a negative bar's rectangle
        // starts at its far end.
        const int y = int(barRect.y());
        if (cursor == 0) {
            painter.drawLine(xc - CursorArm, y, xc + CursorArm, y);
            painter.drawLine(xc, y - CursorArm, xc, y + CursorArm);
        } else {
            painter.drawLine(xc - CursorArm, y + CursorArm, xc + CursorArm, y - CursorArm);
            painter.drawLine(xc - CursorArm, y - CursorArm, xc + CursorArm, y + CursorArm);
        }
    }
}

// Formats a value in the manner of the item's function, with its unit. A value that is not finite
// gives dashes, and a function outside the ranges below gives an empty text.
QString WinBar_Plotter::valueText(double value) const
{
    if (!isFinite(value))
        return QLatin1String(Dashes);
    const Bar *bar = Bar::instance();
    const unsigned item = unsigned(m_item);
    const int function = bar->getFunction(item);
    QString text;
    // The range tests rely on the order of the function enumerators, so a new function has to be
    // placed with care.
    if (function >= Bar::FuncU && function <= Bar::FuncQ) {
        // The numeric window may not exist; the plain format then takes its place.
        if (const WinNumeric *numeric = WinNumeric::current())
            text = numeric->formatMeasureValue(value, false, bar->getElementNu(item), unitGroupOf(function), true,
                                               QString());
        else
            text = formatValueWithUnit(value, QString());
    } else if (function >= Bar::FuncZ && function <= Bar::FuncRp) {
        text = formatValueWithUnit(value, QString());
    } else if (function == Bar::FuncLambda) {
        text = formatDisplayValueByResolution(value);
    } else if (function >= Bar::FuncPhi && function <= Bar::FuncPhiI) {
        text = formatDisplayValueTwoDecimals(value);
    } else {
        return QString();
    }
    // Checked before the unit is asked for, so dashes stand without one.
    if (text.contains(QLatin1String("OF")) || text.contains(QLatin1String(Dashes)))
        return QLatin1String(Dashes);
    bar->getUnit(item, text);
    return text;
}

void WinBar_Plotter::drawCursorReadouts(QPainter &painter)
{
    const Bar *bar = Bar::instance();
    const unsigned item = unsigned(m_item);
    const Bar::BarVector &values = *bar->getBarData(item);
    const int o1 = bar->getMarkPlusOrder();
    const int o2 = bar->getMarkMulOrder();
    // With a data count of 52, orders above 50 read as dashes.
    const int lastCounted = bar->getBarDataCount(item) - 2;
    // An order the values do not hold reads as dashes, whatever else holds.
    const bool outside1 = o1 > m_shownEnd || o1 > lastCounted || o1 > Bar::LastOrder;
    const bool outside2 = o2 > m_shownEnd || o2 > lastCounted || o2 > Bar::LastOrder;
    const bool invalid1 = bar->isMarkAfterEnd(0) || bar->isMarkBeforeValidStart(0);
    const bool invalid2 = bar->isMarkAfterEnd(1) || bar->isMarkBeforeValidStart(1);
    const bool dashPlus = invalid1 || outside1;
    const bool dashCross = invalid2 || outside2;
    // The difference needs both readings, so one missing value is enough to dash it.
    const bool dashDelta = dashPlus || dashCross;

    static const QString plus = QStringLiteral("Y+:");
    static const QString cross = QStringLiteral("Yx:");
    static const QString delta = QStringLiteral("△Y:");
    static const QString dashes = QLatin1String(Dashes);
    // Each conditional touches the values only where its order passed the tests above, which keeps
    // the indexes within LastOrder. Building the texts before those tests would read beyond the
    // values.
    const QString texts[] = {
        dashPlus ? plus + dashes : plus + QLatin1Char(' ') + valueText(values[std::size_t(o1)]),
        dashCross ? cross + dashes : cross + QLatin1Char(' ') + valueText(values[std::size_t(o2)]),
        dashDelta ? delta + dashes
                  : delta + QLatin1Char(' ')
                + valueText(std::fabs(values[std::size_t(o1)] - values[std::size_t(o2)])),
        QCoreApplication::translate("QWidget", "X+Order: ") + QString::number(o1),
        QCoreApplication::translate("QWidget", "XxOrder: ") + QString::number(o2),
    };
    painter.setFont(m_font);
    painter.setPen(m_whitePen);
    const int lineHeight = QFontMetrics(m_font).height();
    const int x = width() - width() / 2;
    for (int line = 0; line < int(std::size(texts)); ++line) {
        m_readouts[std::size_t(line)].setText(texts[line]);
        // The y given is a multiple of the line height: 18, 36 and so on up to 90 for the five
        // texts at a height of 18.
        m_readouts[std::size_t(line)].draw(&painter, x, (line + 1) * lineHeight);
    }
}

void WinBar_Plotter::drawTopTen(QPainter &painter)
{
    Bar *bar = Bar::instance();
    // The ranking holds order numbers by rank, and at index RankedOrders the number of ranks that
    // are filled.
    const Bar::Ranking &ranking = bar->getTop10Orders(unsigned(m_item));
    if (ranking.empty())
        return;
    const Bar::BarVector &values = *bar->getBarData(unsigned(m_item));
    // The ranking may count no or even fewer than no orders.
    const int count = std::clamp(ranking[Bar::RankedOrders], 0, int(Bar::RankedOrders));
    painter.setFont(m_font);
    const QFontMetrics metrics(m_font);
    const int s = metrics.horizontalAdvance(QLatin1Char('s'));
    const int h = metrics.height();
    // At a width of 1000 the table starts at 700. With an "s" 8 wide, the order column follows at
    // 764 and the value column at 836.
    const int x0 = width() - 3 * width() / 10;
    static const QString noEntry = QLatin1String(NoEntry);

    painter.setPen(m_yellowPen);
    for (int column = 0; column < TopTenColumns; ++column)
        m_topTenHeader[column].draw(&painter, x0 + TopTenColumnAt[column] * s, h);
    // The last entry is the count, not an order, and is left out.
    for (int row = 0; row < int(ranking.size()) - 1 && row < TopTenRows; ++row) {
        const int y = (row + 2) * h;
        TopTenRow &cells = m_topTen[std::size_t(row)];
        painter.setPen(row < count && row % 2 == 1 ? m_grayPen : m_yellowPen);
        cells.rank.draw(&painter, x0, y);
        // A rank without an order becomes -1, which lies below any start order and so takes the
        // branch without an entry.
        const int order = row < count ? ranking[std::size_t(row)] : -1;
        if (order < m_shownStart || order > m_shownEnd) {
            // Forgetting the order makes the next valid one write its number again over the
            // placeholder, even if it is the same as before.
            cells.shownOrder = -1;
            cells.order.setText(noEntry);
            cells.value.setText(noEntry);
        } else {
            if (order != cells.shownOrder) {
                cells.shownOrder = order;
                cells.order.setText(QString::number(order));
            }
            cells.value.setText(valueText(values[std::size_t(order)]));
        }
        cells.order.draw(&painter, x0 + OrderColumn * s, y);
        cells.value.draw(&painter, x0 + ValueColumn * s, y);
    }
}

void WinBar_Plotter::drawFrame(QPainter &painter, const QRect &area)
{
    // The dots depend on the size, so they are collected again only after it changed. A failed
    // collection is remembered too and not tried at every painting.
    if (m_frameDotsSize != size()) {
        m_frameDotsSize = size();
        m_frameDotsKnown = collectFrameDots();
    }
    if (!m_frameDotsKnown) {
        drawFrameLines(painter);
        return;
    }
    // The dots are kept row by row: only the rows the painting covers.
    const auto aboveRow = [](const QPoint &dot, int row) { return dot.y() < row; };
    const auto belowRow = [](int row, const QPoint &dot) { return row < dot.y(); };
    for (const FrameDots &dots : m_frameDots) {
        // Both searches need the dots sorted by row, which the row-by-row scan in collectFrameDots
        // provides. They select the dots from the area's top row to its bottom row, both included.
        const auto first = std::lower_bound(dots.points.begin(), dots.points.end(), area.top(), aboveRow);
        const auto last = std::upper_bound(first, dots.points.end(), area.bottom(), belowRow);
        painter.setPen(dots.pen);
        painter.drawPoints(dots.points.data() + (first - dots.points.begin()), int(last - first));
    }
}

// Draws the dotted lines once into a transparent image and sorts the pixels set there by pen
// colour, so that later paintings need only set points. Returns false where points cannot stand
// for the lines, and drawFrame then strokes them itself.
bool WinBar_Plotter::collectFrameDots()
{
    for (FrameDots &dots : m_frameDots)
        dots.points.clear();
    // At another pixel ratio a point of the widget is not one pixel of this image.
    if (size().isEmpty() || devicePixelRatioF() != 1.0)
        return false;
    QImage lines(size(), QImage::Format_ARGB32_Premultiplied);
    lines.fill(Qt::transparent);
    {
        // The inner block ends this painter before the pixels are read.
        QPainter painter(&lines);
        drawFrameLines(painter);
    }
    // The indexes match m_frameDots: the base line first, then the frame. Opaque colours have the
    // same value in the premultiplied image, so the pixels compare directly.
    const QRgb colours[] = {m_baseLinePen.color().rgba(), m_framePen.color().rgba()};
    for (std::size_t index = 0; index < m_frameDots.size(); ++index)
        m_frameDots[index].pen = QPen(QColor::fromRgba(colours[index]), 1);
    for (int y = 0; y < lines.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(lines.constScanLine(y));
        for (int x = 0; x < lines.width(); ++x) {
            if (qAlpha(line[x]) == 0)
                continue;
            const QRgb *colour = std::find(std::begin(colours), std::end(colours), line[x]);
            // A pixel of neither colour, such as a blended one, could not be reproduced by the two
            // pens.
            if (colour == std::end(colours))
                return false;
            m_frameDots[std::size_t(colour - colours)].points.emplace_back(x, y);
        }
    }
    return true;
}

void WinBar_Plotter::drawFrameLines(QPainter &painter) const
{
    const int w = width();
    const int h = height();
    painter.setBrush(Qt::NoBrush);
    painter.setPen(m_baseLinePen);
    painter.drawLine(0, h - BottomLift, w, h - BottomLift);
    painter.setPen(m_framePen);
    // Only the first item shows an upper edge; the others put theirs one row above the widget. The
    // lower edge at h also falls just outside.
    const int top = m_item == 0 ? 0 : -1;
    painter.drawRect(QRectF(QPointF(0, top), QPointF(w - 2, h)));
}
