/*
 * Draws the bars of one voltage or current over a scaled backdrop, with the limit marks of the
 * chosen class, reading the IEC model anew at each paint. paintEvent stores the plot's geometry in
 * members, then the title step settles the full scale, and only then can marks and bars turn
 * values into heights, so this order must stay. Marks and bars fill the same rectangle list in
 * turn, each clearing it first. The title is kept between paints and formatted again when its key
 * changes.
 */
#include "WinIECHarmonic_GraphViewStandard.h"

#include "GcfgDataIecHarmonic.h"
#include "IecLimits.h"
#include "OpaquePainting.h"
#include "ValueFormat.h"

#include <QFontMetricsF>
#include <QPaintEvent>
#include <QPainter>

#include <cmath>
#include <cstring>
#include <tuple>

namespace {

using Iec = GcfgDataIecHarmonic;
using IecGraph::Gap;
using IecGraph::LabelBaseline;
using IecGraph::LabelDivisions;
using IecGraph::LogSuffix;
using IecGraph::TitleBaseline;
constexpr int TitleIndent = 30;
// The order labels 0, 8, … 40 stand a fifth of the plot apart, less this.
constexpr int LabelStepShortening = 5;
constexpr int FullScaleDigits = 5;
constexpr int FullScaleDecimals = 3;
// Items 0 to 7 are U of elements 1 to 8, 8 to 15 I.
constexpr int VoltageItems = Iec::ElementCount;
constexpr int TitleItems = Iec::ObjectCount;
// Bars stand W/98 right of their order's fortieth, marks W/44.
constexpr double BarOffsetDivisor = 98.0;
constexpr double MarkOffsetDivisor = 44.0;
// Classes C1, C2 and D mark the odd orders, a twentieth of the plot apart.
constexpr double OddOrderDivisor = 20.0;
using IecLimits::C1SecondOrderLimit;
using IecLimits::C1ThirdOrderFactor;
// drawBars reads values[1] to values[Orders], so the arrays need at least Orders + 1 entries;
// entry 0 is not drawn.
static_assert(WinIECHarmonic_GraphViewStandard::Orders < IecMeasure::HarmonicEntries, "orders 1 to 40 are live");

} // namespace

// Under a plain float comparison a NaN full scale would differ from itself, and the title would be
// formatted again at every paint.
bool WinIECHarmonic_GraphViewStandard::TitleKey::operator==(const TitleKey &other) const
{
    // Bit for bit, so that NaN equals NaN.
    return n == other.n && logarithmic == other.logarithmic
        && std::memcmp(&fullScale, &other.fullScale, sizeof fullScale) == 0;
}

WinIECHarmonic_GraphViewStandard::WinIECHarmonic_GraphViewStandard(QWidget *parent)
    : QWidget(parent)
    , m_textPen(Qt::white)
    , m_barPaint(Qt::white)
    , m_markPaint(Qt::yellow)
    , m_backdrop(QString::fromLatin1(BackgroundImage))
{
    // Its backdrop covers it whole: a frame repaints the view alone.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Class C1 marks one even order beside the twenty odd ones.
    m_rects.reserve(Orders + 1);
    static_assert(LabelDivisions + 1 == std::tuple_size<decltype(m_orderLabels)>::value, "one label per fifth");
    for (int k = 0; k <= LabelDivisions; ++k)
        m_orderLabels[std::size_t(k)].setText(QString::number(k * Orders / LabelDivisions));
    if (Iec *model = Iec::instance())
        connect(model, &Iec::sigIECClassChanged, this, [this] { update(); });
}

bool WinIECHarmonic_GraphViewStandard::event(QEvent *event)
{
    // The base class goes first so that the helper acts on the state this event leaves behind.
    const bool handled = QWidget::event(event);
    OpaquePainting::keepAfterStyle(this, event);
    return handled;
}

void WinIECHarmonic_GraphViewStandard::paintEvent(QPaintEvent *event)
{
    if (!event)
        return;
    QPainter painter(this);
    const IecGraph::PlotArea plot = IecGraph::plotArea(size());
    m_margin = plot.margin;
    m_plotWidth = plot.width;
    m_plotHeight = plot.height;
    m_markWidth = float(height() / MarkWidthDivisor);
    const Iec *model = Iec::instance();
    if (!model) {
        // Qt erases nothing behind an opaque widget, so the area is filled even without a model.
        // The drawing methods below use the model unchecked and rely on this return.
        painter.fillRect(rect(), Qt::black);
        return;
    }
    m_backdrop.draw(painter, size(), plot, model->getPowerBackGroundStyle(),
                    IecGraph::TickStyle::FromOrigin);
    // Set before the painter takes the pen, so that the colour is copied at most once.
    m_barPaint.setColour(model->getItemColor(int(model->getListObjectIndex())));
    drawScaleTexts(painter);
    if (m_dataValid) {
        drawLimitMarks(painter);
        drawBars(painter);
    }
}

void WinIECHarmonic_GraphViewStandard::drawScaleTexts(QPainter &painter)
{
    const Iec *model = Iec::instance();
    IecGraph::setTextFont(painter, *this, m_plotHeight);
    painter.setPen(m_textPen);
    const bool scaleOn = model->isPowerScaleOn();
    const int y = m_margin + LabelBaseline;
    const qreal ascent = QFontMetricsF(painter.font()).ascent();
    if (scaleOn) {
        m_orderLabels[0].draw(painter, m_margin, y, ascent);
        // In a plot 500 pixels wide the step is 500 / 5 - 5 = 95, so label 8 stands 95 and label
        // 40 stands 475 pixels right of the margin.
        for (int k = 1; k <= LabelDivisions; ++k)
            m_orderLabels[std::size_t(k)].draw(
                painter, m_margin + k * (m_plotWidth / LabelDivisions - LabelStepShortening), y, ascent);
    }
    // Runs even with the scale switched off, because marks and bars need the full scale and
    // validity it sets. The object index counts from 0, n from 1.
    runTitleStep(int(model->getListObjectIndex()) + 1);
    if (scaleOn) {
        painter.setPen(m_barPaint.pen());
        m_titleText.draw(painter, m_margin + TitleIndent, m_margin + TitleBaseline, ascent);
    }
}

// Of the n from 1 to TitleItems the first 8 are voltages and the rest currents, so n = 11 gives
// I3. An n outside that range leaves the title and full scale of the last paint in place.
void WinIECHarmonic_GraphViewStandard::runTitleStep(int n)
{
    if (n >= 1 && n <= TitleItems) {
        const Iec::LiveValues &live = Iec::instance()->liveValues();
        const bool voltage = n <= VoltageItems;
        const double range = double(voltage ? live.peakVoltRange : live.peakCurrentRange);
        TitleKey key;
        key.n = n;
        key.logarithmic = Iec::instance()->getPowerShowMode() == IecGraph::Logarithmic;
        key.fullScale = float(key.logarithmic ? IecGraph::decadeCeiling(range) : range);
        m_fullScale = key.fullScale;
        if (!m_titleBuilt || !(key == m_titleKey)) {
            m_titleKey = key;
            m_titleBuilt = true;
            const QString name = voltage ? QStringLiteral("U%1").arg(n) : QStringLiteral("I%1").arg(n - VoltageItems);
            QString title = name + QLatin1String(Gap)
                + formatDisplayValue(double(m_fullScale), FullScaleDigits, FullScaleDecimals)
                + (voltage ? QStringLiteral("V") : QStringLiteral("A"));
            if (key.logarithmic)
                title += QLatin1String(LogSuffix);
            m_titleText.setText(title);
        }
    }
    // A zero, negative or NaN full scale fails this test, and paintEvent then draws neither marks
    // nor bars, so no height is worked out from such a scale.
    m_dataValid = m_fullScale > 0;
}

void WinIECHarmonic_GraphViewStandard::appendMark(double x, double height)
{
    m_rects.push_back(IecGraph::barPixels(x, m_margin + m_plotHeight - IecGraph::BaseLift, m_markWidth, height));
}

void WinIECHarmonic_GraphViewStandard::drawLimitMarks(QPainter &painter)
{
    const Iec *model = Iec::instance();
    const unsigned mode = model->getPowerShowMode();
    const double fullScale = double(m_fullScale);
    const double w = m_plotWidth;
    const double first = m_margin + w / MarkOffsetDivisor;
    const auto markHeight = [&](double limit) { return IecGraph::barHeight(limit, fullScale, m_plotHeight, mode); };
    m_rects.clear();
    const unsigned equipmentClass = model->getIECClass();
    switch (equipmentClass) {
    case Iec::ClassA:
    case Iec::ClassB: {
        const IecLimits::Table &table = equipmentClass == Iec::ClassA ? IecLimits::ClassA : IecLimits::ClassB;
        // Table entry i belongs to order i + 1. In a plot 880 wide the marks start 20 from the
        // margin and follow 22 apart.
        for (int i = 0; i < Orders; ++i)
            appendMark(first + i * w / Orders, markHeight(table[std::size_t(i)]));
        break;
    }
    case Iec::ClassC1: {
        // The 2 % of order 2 is marked on a linear scale whatever the mode.
        const double ratio = C1SecondOrderLimit / fullScale;
        // The mark ends at the plot height less BaseLift. The minimum is needed too, since a ratio
        // just under 1 can still exceed that bound.
        const double secondOrder = ratio >= 1 ? m_plotHeight - IecGraph::BaseLift
                                              : std::min<double>(m_plotHeight * ratio,
                                                                 m_plotHeight - IecGraph::BaseLift);
        // This position leaves out the w / 44 offset: in a plot 880 wide it is 44 from the margin,
        // between order 1 at 20 and order 3 at 64.
        appendMark(m_margin + w / OddOrderDivisor, secondOrder);
        const double lambda = double(model->liveValues().lambda);
        for (int i = 0; i < IecLimits::OddOrders; ++i) {
            double limit = IecLimits::ClassC1[std::size_t(i)];
            // Entry 1 is order 3, whose limit follows the live lambda. A NaN or infinite lambda
            // leaves the factor alone, as if lambda were 1.
            if (i == 1)
                limit = std::isfinite(lambda) ? C1ThirdOrderFactor * lambda : C1ThirdOrderFactor;
            appendMark(first + i * w / OddOrderDivisor, markHeight(limit));
        }
        break;
    }
    case Iec::ClassC2:
    case Iec::ClassD: {
        const IecLimits::Table &table = equipmentClass == Iec::ClassC2 ? IecLimits::ClassC2 : IecLimits::ClassD;
        // Entry i is order 2i + 1, so these marks line up with those of classes A and B: order 5
        // is i = 2, and 2w / 20 equals 4w / 40.
        for (int i = 0; i < IecLimits::OddOrders; ++i)
            appendMark(first + i * w / OddOrderDivisor, markHeight(table[std::size_t(i)]));
        break;
    }
    // Another class number leaves the list empty: no limits are marked, but the bars still appear.
    default:
        break;
    }
    m_markPaint.drawRects(painter, m_rects);
}

void WinIECHarmonic_GraphViewStandard::drawBars(QPainter &painter)
{
    const Iec *model = Iec::instance();
    const Iec::LiveValues &live = model->liveValues();
    const float *values = model->getListObjectIndex() < unsigned(VoltageItems) ? live.uHarmonics : live.iHarmonics;
    const unsigned mode = model->getPowerShowMode();
    const double w = m_plotWidth;
    m_rects.clear();
    for (int k = 1; k <= Orders; ++k) {
        const double height = IecGraph::barHeight(double(values[k]), double(m_fullScale), m_plotHeight, mode);
        // In a plot 980 wide the orders are 24.5 apart; a bar is placed 10 into its step and the
        // mark of the same order about 22.
        appendMark(m_margin + (k - 1) * w / Orders + w / BarOffsetDivisor, height);
    }
    m_barPaint.drawRects(painter, m_rects);
}
