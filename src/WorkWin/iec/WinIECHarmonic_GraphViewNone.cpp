/*
 * Lays out one item's spectrum as bars and repaints as little of the widget as a new frame allows.
 * A frame enters through refreshValues, which takes the plot area, the range, the full scales and
 * the bars in that order, then requests the areas where bars or titles can differ. The paint event
 * repeats those steps and draws the backdrop, labels, titles and bars. The order matters, because
 * the bar layout reads members that the earlier steps set. The bars of the last paint are kept as
 * a region, which the next refresh needs to erase them.
 */
#include "WinIECHarmonic_GraphViewNone.h"

#include "GcfgDataIecHarmonic.h"
#include "OpaquePainting.h"
#include "Settings.h"
#include "SettingsKeys.h"
#include "ValueFormat.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

using Iec = GcfgDataIecHarmonic;
using IecGraph::Gap;
using IecGraph::LabelBaseline;
using IecGraph::LabelDivisions;
using IecGraph::LogSuffix;
using IecGraph::TitleBaseline;
constexpr int FullScaleIndent = 10;
// Below this width the labels move left to keep clear of each other.
constexpr int CompactWidth = 500;
constexpr int CompactLabelShift = 10;
// The end label ends near the right edge: this many pixels per character.
constexpr int EndLabelCharWidth = 7;
// In a compact view the end label starts at 45/50 of the plot width plus the shift: a plot 400
// pixels wide puts it at 360 + 10 = 370.
constexpr int CompactEndLabelNumerator = 45;
constexpr int CompactEndLabelDenominator = 50;
constexpr const char *HertzSuffix = " (Hz)";
constexpr const char *MaximumPrefix = "FactMax:  ";
// Items 0 to 7 are P of elements 1 to 8, 8 to 15 Q.
constexpr int PItems = Iec::ElementCount;
constexpr int TitleItems = Iec::ObjectCount;
// The backdrop's look holds the range's start in the 11 bits above its
// lowest one and its end above those (points go to 1280).
constexpr int RangeEndShift = 12;

// Lower-cased as the store keeps them, so reading them copies nothing.
const QString &startPointKey()
{
    static const QString key = QString(SettingsKeys::GuiIecPowerStarPoint).toLower();
    return key;
}

const QString &endPointKey()
{
    static const QString key = QString(SettingsKeys::GuiIecPowerEndPoint).toLower();
    return key;
}

// A missing key, or no settings at all, gives the default. A value that is present but does not
// read as a whole number gives -1, which is left to validPointRange to judge.
long long storedPoint(const QString &key, int defaultValue)
{
    const Settings *settings = Settings::instance();
    if (!settings)
        return defaultValue;
    bool ok = false;
    const long long point = settings->value(key, defaultValue).toLongLong(&ok);
    return ok ? point : -1;
}

} // namespace

// The bitwise comparison also tells 0.0 from -0.0, which costs at most one extra build of the
// texts.
bool WinIECHarmonic_GraphViewNone::TitleKey::operator==(const TitleKey &other) const
{
    // Compared bit for bit, so that NaN equals NaN and a new value is always seen.
    return n == other.n && scaleMode == other.scaleMode && resolution == other.resolution
        && std::memcmp(&fullScale, &other.fullScale, sizeof fullScale) == 0
        && std::memcmp(&maximum, &other.maximum, sizeof maximum) == 0;
}

WinIECHarmonic_GraphViewNone::WinIECHarmonic_GraphViewNone(QWidget *parent)
    : QWidget(parent)
    , m_pen(Qt::white)
    , m_itemPaint(Qt::white)
    , m_negativePaint(Qt::red)
    , m_backdrop(QString::fromLatin1(BackgroundImage))
{
    // Its backdrop covers it whole: a frame repaints the view alone.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Builds the labels before the first paint, whether or not there is a model to connect to.
    readStoredRange();
    if (Iec *model = Iec::instance()) {
        connect(model, &Iec::sigIECPosChanged, this, &WinIECHarmonic_GraphViewNone::slotValueChange);
        connect(model, &Iec::sigIECStartPosNum, this, &WinIECHarmonic_GraphViewNone::slotValueChange);
        connect(model, &Iec::sigIECEndPosNum, this, &WinIECHarmonic_GraphViewNone::slotValueChange);
    }
}

// The range set here lasts until the next paint or refresh, which reads the stored points again;
// those decide what is drawn.
void WinIECHarmonic_GraphViewNone::slotValueChange()
{
    if (const Iec *model = Iec::instance())
        setRange(IecGraph::validPointRange(model->getPowerStarPoint(), model->getPowerEndPoint()));
    // A new range moves the bars and changes the labels, so the whole view is repainted, not a
    // region.
    update();
}

QStringList WinIECHarmonic_GraphViewNone::pointLabels() const
{
    QStringList labels;
    for (const IecGraph::PlotText &label : m_pointLabels)
        labels << label.text();
    return labels;
}

void WinIECHarmonic_GraphViewNone::readStoredRange()
{
    const IecGraph::PointRange defaults;
    setRange(IecGraph::validPointRange(storedPoint(startPointKey(), defaults.start),
                                       storedPoint(endPointKey(), defaults.end)));
}

void WinIECHarmonic_GraphViewNone::setRange(const IecGraph::PointRange &range)
{
    // The members start as 0 and 10, so a first range equal to them would pass for unchanged;
    // m_labelsBuilt makes sure the labels are still built once.
    if (range.start == m_startPoint && range.end == m_endPoint && m_labelsBuilt)
        return;
    m_labelsBuilt = true;
    m_startPoint = range.start;
    m_endPoint = range.end;
    m_span = float(range.span());
    const double startHertz = double(m_startPoint) * IecGraph::HertzPerPoint;
    m_pointLabels[0].setText(QString::number(startHertz, 'f', 1) + QLatin1String(HertzSuffix));
    // Neighbouring labels lie one span apart, in hertz: the range 0 to 10 gives 10.0, 20.0, 30.0
    // and 40.0 between the end labels. With six labels this meets the end label only if a point is
    // five hertz wide and the span is end minus start.
    for (int k = 1; k < LabelCount - 1; ++k)
        m_pointLabels[std::size_t(k)].setText(QString::number(startHertz + k * double(m_span), 'f', 1));
    m_pointLabels[LabelCount - 1].setText(QString::number(double(m_endPoint) * IecGraph::HertzPerPoint, 'f', 1));
    // Room is made here so that laying out the bars of a frame need not allocate. Both lists get
    // the full size, since the values may all have one sign, and as they grow together one
    // capacity check serves both.
    if (m_bars.capacity() < std::size_t(range.span()) + 1) {
        m_bars.reserve(std::size_t(range.span()) + 1);
        m_negativeBars.reserve(std::size_t(range.span()) + 1);
    }
}

bool WinIECHarmonic_GraphViewNone::event(QEvent *event)
{
    const bool handled = QWidget::event(event);
    OpaquePainting::keepAfterStyle(this, event);
    return handled;
}

// The label, title and bar code reads these members instead of taking the size itself, so this
// must run before any of them after a resize.
void WinIECHarmonic_GraphViewNone::takePlotArea()
{
    const IecGraph::PlotArea plot = IecGraph::plotArea(size());
    m_margin = plot.margin;
    m_plotWidth = plot.width;
    m_plotHeight = plot.height;
}

void WinIECHarmonic_GraphViewNone::refreshValues()
{
    const Iec *model = Iec::instance();
    // A hidden view skips the work; the paint that comes with showing it reads the model afresh.
    if (!model || !isVisible())
        return;
    // Before the first paint there is no region of shown bars, and after a resize the kept one is
    // in the old coordinates, so neither case can be narrowed.
    if (!m_painted || size() != m_paintedSize) {
        update();
        return;
    }
    // The bars shown and the bars of this frame, and the titles: the rest of
    // the graph is its backdrop, which a frame does not change.
    takePlotArea();
    readStoredRange();
    computeFullScales();
    layOutBars();
    // The old bars are needed as well as the new: when a bar shrinks from 40 pixels to 10, the new
    // rectangle alone would leave the upper 30 on screen. Only a paint replaces m_shownBars, so a
    // second refresh before it still includes the bars to be erased.
    QRegion changed = m_shownBars;
    for (const std::vector<QRect> *bars : {&m_bars, &m_negativeBars}) {
        for (const QRect &bar : *bars)
            changed += bar;
    }
    const QFontMetrics metrics(font());
    // The strip spans the full width because the length of the title texts changes with their
    // values.
    changed += QRect(0, m_margin + TitleBaseline - metrics.ascent(), width(), metrics.height() + 1);
    update(changed);
}

void WinIECHarmonic_GraphViewNone::paintEvent(QPaintEvent *event)
{
    if (!event)
        return;
    QPainter painter(this);
    const IecGraph::PlotArea plot = IecGraph::plotArea(size());
    takePlotArea();
    const Iec *model = Iec::instance();
    // The widget is declared opaque, so Qt does not clear it beforehand; even without a model
    // every pixel has to be filled here.
    if (!model) {
        painter.fillRect(rect(), Qt::black);
        return;
    }
    readStoredRange();
    IecGraph::setTextFont(painter, *this, m_plotHeight);
    // The frequency labels follow the range alone: in pixels (on screen, in
    // a grab) they are kept in the backdrop. Rendered to another engine
    // (recorded, printed) they stay texts.
    const bool scaleOn = model->isPowerScaleOn();
    const bool labelsInBackdrop = scaleOn && painter.paintEngine()->type() == QPaintEngine::Raster;
    // The lowest bit keeps a labelled backdrop apart from an unlabelled one, whose look is 0. The
    // range 0 to 10 gives 1 + 0 + 10 * 4096 = 40961. A start point above 2047 would run into the
    // bits of the end point.
    const quint32 labelsLook =
        labelsInBackdrop ? 1u | quint32(m_startPoint) << 1 | quint32(m_endPoint) << RangeEndShift : 0u;
    m_backdrop.draw(painter, size(), plot, model->getPowerBackGroundStyle(), IecGraph::TickStyle::Inner, labelsLook,
                    [&](QPainter &picture) {
                        if (!labelsInBackdrop)
                            return;
                        picture.setFont(font());
                        picture.setPen(m_pen);
                        drawPointLabels(picture);
                    });
    if (scaleOn && !labelsInBackdrop) {
        painter.setPen(m_pen);
        drawPointLabels(painter);
    }
    // Has to precede the titles, which print the full scale, and the bars, whose heights are
    // measured against it.
    computeFullScales();
    // Set before the painter takes the pen, so that the colour is copied at most once.
    m_itemPaint.setColour(model->getItemColor(int(model->getPowerObjectIndex())));
    if (scaleOn)
        drawTitles(painter);
    layOutBars();
    m_negativePaint.drawRects(painter, m_negativeBars);
    m_itemPaint.drawRects(painter, m_bars);
    // Rebuilt from the lists just drawn, so that the next refresh knows which pixels to restore.
    m_shownBars = QRegion();
    for (const std::vector<QRect> *bars : {&m_bars, &m_negativeBars}) {
        for (const QRect &bar : *bars)
            m_shownBars += bar;
    }
    m_painted = true;
    m_paintedSize = size();
}

// The previous full scale goes into the computation of the next, so P and Q each carry their own
// from call to call, and both are kept up although only one is drawn. A refresh and the paint it
// causes each run this once. The callers have already checked that there is a model.
void WinIECHarmonic_GraphViewNone::computeFullScales()
{
    const Iec *model = Iec::instance();
    const Iec::LiveValues &live = model->liveValues();
    const unsigned mode = model->getPowerShowMode();
    m_pFullScale = IecGraph::spectrumFullScale(double(live.spectrumPMax), mode, m_pFullScale);
    m_qFullScale = IecGraph::spectrumFullScale(double(live.spectrumQMax), mode, m_qFullScale);
}

// Uses the font already set on the painter, so the caller sets font and pen first, for the
// backdrop picture and the widget alike.
void WinIECHarmonic_GraphViewNone::drawPointLabels(QPainter &painter) const
{
    const qreal ascent = QFontMetricsF(painter.font()).ascent();
    const int y = m_margin + LabelBaseline;
    m_pointLabels[0].draw(painter, m_margin, y, ascent);
    const IecGraph::PlotText &endLabel = m_pointLabels[LabelCount - 1];
    const bool wide = width() > CompactWidth;
    for (int k = 1; k < LabelCount - 1; ++k) {
        const int x = (wide ? m_margin : m_margin - CompactLabelShift) + k * (m_plotWidth / LabelDivisions);
        m_pointLabels[std::size_t(k)].draw(painter, x, y, ascent);
    }
    // In a wide view the start is counted back from the plot width: "400.0" has five characters,
    // so in a plot of 600 pixels it starts at 600 - 35 = 565.
    const int endX = wide ? m_plotWidth - EndLabelCharWidth * int(endLabel.text().size())
                          : CompactEndLabelNumerator * m_plotWidth / CompactEndLabelDenominator + CompactLabelShift;
    endLabel.draw(painter, endX, y, ascent);
}

void WinIECHarmonic_GraphViewNone::drawTitles(QPainter &painter)
{
    const Iec *model = Iec::instance();
    const qreal ascent = QFontMetricsF(painter.font()).ascent();
    const int item = int(model->getPowerObjectIndex());
    // The titles share the bars' colour, so the item's colour must already be set in m_itemPaint.
    painter.setPen(m_itemPaint.pen());
    buildTitleTexts(item + 1);
    m_fullScaleText.draw(painter, m_margin + FullScaleIndent, m_margin + TitleBaseline, ascent);
    m_maximumText.draw(painter, m_margin + m_plotWidth / 2, m_margin + TitleBaseline, ascent);
}

// The number n counts from 1, one more than the model's item index: n = 3 is titled P3, and n = 11
// becomes Q3 because the eight P items are taken off.
void WinIECHarmonic_GraphViewNone::buildTitleTexts(int n)
{
    const Iec *model = Iec::instance();
    const Iec::LiveValues &live = model->liveValues();
    const bool power = n <= PItems;
    TitleKey key;
    key.n = n;
    key.fullScale = power ? m_pFullScale : m_qFullScale;
    key.maximum = power ? live.spectrumPMax : live.spectrumQMax;
    key.scaleMode = model->getPowerShowMode();
    // The resolution belongs to the key because it changes the formatted text even when the values
    // stay the same.
    key.resolution = displayResolution();
    if (m_titleBuilt && key == m_titleKey)
        return;
    m_titleKey = key;
    m_titleBuilt = true;
    // The key is stored before this check, so an item outside the range gets blank titles once and
    // repeats of it return early.
    if (n < 1 || n > TitleItems) {
        m_fullScaleText.setText(QString());
        m_maximumText.setText(QString());
        return;
    }
    const QString name = power ? QStringLiteral("P%1").arg(n) : QStringLiteral("Q%1").arg(n - PItems);
    const QString unit = power ? QStringLiteral("(W)") : QStringLiteral("(var)");
    m_maximumText.setText(QLatin1String(MaximumPrefix) + name + QLatin1String(Gap)
                          + formatDisplayValueByResolution(double(key.maximum)) + unit);
    QString fullScale = name + QLatin1String(Gap) + formatDisplayValueByResolution(double(key.fullScale)) + unit;
    if (key.scaleMode == IecGraph::Logarithmic)
        fullScale += QLatin1String(LogSuffix);
    m_fullScaleText.setText(fullScale);
}

// Needs the plot area, the range and the full scales to be current, and a span above zero, because
// the widths are divided by it.
void WinIECHarmonic_GraphViewNone::layOutBars()
{
    const Iec *model = Iec::instance();
    const Iec::LiveValues &live = model->liveValues();
    const bool power = model->getPowerObjectIndex() < unsigned(PItems);
    const std::vector<double> &series = power ? model->spectrumP() : model->spectrumQ();
    const float fullScale = power ? m_pFullScale : m_qFullScale;
    const unsigned mode = model->getPowerShowMode();
    // With a plot of 600 pixels and a span of 10, points start 60 pixels apart, while a bar takes
    // only that distance divided by the hertz per point.
    const float step = float(m_plotWidth) / m_span;
    const float barWidth = float(m_plotWidth) / (m_span * IecGraph::HertzPerPoint);
    const double base = m_margin + m_plotHeight - IecGraph::BaseLift;
    m_bars.clear();
    m_negativeBars.clear();
    for (unsigned i = unsigned(m_startPoint); i < live.spectrumCount; ++i) {
        const float offset = float(i - unsigned(m_startPoint)) * step;
        // Stops at the first bar that would cross the right edge. In the range 0 to 10 the end
        // point starts at the full plot width, so it gets no bar.
        if (offset + barWidth > float(m_plotWidth))
            break;
        // The live count may exceed the length of the series; points beyond it count as zero
        // instead of being read out of bounds.
        const double value = i < series.size() ? series[i] : 0.0;
        // The height comes from the magnitude, with the same base for both signs; the sign only
        // chooses the list and with it the colour.
        const double height = IecGraph::barHeight(std::fabs(value), double(fullScale), m_plotHeight, mode);
        (value < 0 ? m_negativeBars : m_bars)
            .push_back(IecGraph::barPixels(m_margin + double(offset), base, double(barWidth), height));
    }
    // The two lists are merged separately because they are painted in different colours.
    m_outline.merge(m_negativeBars);
    m_outline.merge(m_bars);
}
