#include "WinFlickerIFS.h"

#include "GPowerAnalyzer.h"
#include "GcfgDataFlicker.h"

#include <QPaintEvent>
#include <QPainter>

namespace {

using Flicker = GcfgDataFlicker;

constexpr const char *FontFamily = "Arial";
constexpr int LeftMargin = 19;
constexpr double WidthMargin = 39.0;
constexpr double HeightMargin = 40.0;
constexpr int TimeDivisions = 10;
constexpr int LevelDivisions = 8;
constexpr double LevelDivisionShare = 1.0 / LevelDivisions;
// Label boxes are a 24th of the frame high, less ten pixels (plus five in whole pixels).
constexpr float LabelHeightDivisor = 24.0f;
constexpr float LabelHeightLess = 10.0f;
constexpr float LabelHeightPad = 5.0f;
constexpr int MaximumLabelLift = 5;
constexpr int TimeLabelX = 39;
constexpr int LevelLabelX = 24;
constexpr int LegendX = 72;
constexpr int LegendFirstBaseline = 50;
constexpr int LegendLineStep = 19;
// The time axis holds 750 samples per division.
constexpr float SamplesPerTwoDivisions = 1500.0f;
constexpr float StepFactor = 2.0f;

} // namespace

WinFlickerIFS::WinFlickerIFS(QWidget *parent)
    : QWidget(parent, Qt::WindowFlags())
    , m_graphText(QStringLiteral("IFS_"))
    , m_font(QString::fromLatin1(FontFamily))
    , m_segments(std::size_t(Flicker::IfsSampleCapacity))
{
    Flicker *model = Flicker::instance();
    m_ifsMax = model->getIFSMax();
    const auto &colours = FlickerGraphColours::colours();
    for (int graph = 0; graph < GraphCount; ++graph) {
        m_pens[std::size_t(graph)] = QPen(colours[std::size_t(graph)], 1);
        m_legendTexts[std::size_t(graph)] = m_graphText + QString::number(graph + 1);
    }
    for (auto signal : {&Flicker::sigIFSDisplayed, &Flicker::sigDivTimeChanged, &Flicker::sigUserReset})
        connect(model, signal, this, QOverload<>::of(&QWidget::update));
    connect(model, &Flicker::sigIFSMaxChanged, this, &WinFlickerIFS::slotChangeIFSMax);
}

void WinFlickerIFS::slotChangeIFSMax()
{
    m_ifsMax = Flicker::instance()->getIFSMax();
    update();
}

void WinFlickerIFS::paintEvent(QPaintEvent *)
{
    const Flicker &model = *Flicker::instance();
    QPainter painter(this);
    painter.setFont(m_font);
    drawGrid(painter, model);
    drawLegend(painter, model);

    // A maximum of 0 or less scales nothing: grid, labels and legend only.
    if (m_ifsMax <= 0)
        return;
    const quint32 shown = model.getIFSDisMask();
    for (int element = 0; element < GraphCount; ++element) {
        const int state = model.runState(element);
        if ((shown & (1u << element)) && (state == Flicker::StateReady || state == Flicker::StateRunning))
            drawCurve(painter, model, element);
    }
}

void WinFlickerIFS::updateScaleTexts(int divTime, int ifsMax)
{
    if (divTime == m_scaleDivTime && ifsMax == m_scaleIfsMax)
        return;
    m_scaleDivTime = divTime;
    m_scaleIfsMax = ifsMax;
    m_timeSpanText = QString::number(divTime * TimeDivisions) + QStringLiteral(" ms ");
    m_maximumText = QString::number(double(ifsMax), 'f', 1);
    m_halfText = QString::number(ifsMax / 2.0, 'f', 1);
}

void WinFlickerIFS::drawGrid(QPainter &painter, const GcfgDataFlicker &model)
{
    painter.save();
    QPen pen(Qt::white, 1);
    painter.setPen(pen);
    m_plotWidth = width() - WidthMargin;
    m_plotHeight = height() - HeightMargin;
    painter.fillRect(rect(), Qt::black);

    const double top = m_topMargin;
    const float columnWidth = float(m_plotWidth / TimeDivisions);
    const float labelHeight = float(m_plotHeight / double(LabelHeightDivisor)) - LabelHeightLess;
    const int columnWidthPixels = int(columnWidth);
    const int labelHeightPixels = int(labelHeight + LabelHeightPad);

    pen.setStyle(Qt::DotLine);
    painter.setPen(pen);
    // The frame's last column and row are the plot's last pixels inside it.
    const int right = int(m_plotWidth + LeftMargin);
    painter.drawRect(QRect(QPoint(LeftMargin, int(top)), QPoint(right - 1, int(m_plotHeight + top) - 1)));
    for (int i = 1; i < LevelDivisions; ++i) {
        const int y = int(i * m_plotHeight * LevelDivisionShare + top);
        painter.drawLine(LeftMargin, y, right, y);
    }
    for (int i = 1; i < TimeDivisions; ++i) {
        const int x = int(i * m_plotWidth / TimeDivisions + LeftMargin);
        painter.drawLine(x, int(top), x, int(m_plotHeight + top));
    }

    pen.setStyle(Qt::SolidLine);
    painter.setPen(pen);
    updateScaleTexts(model.getDivTime(), m_ifsMax);
    const int bottomLabelTop = int(m_plotHeight + top - labelHeight);
    painter.drawText(QRect(TimeLabelX, bottomLabelTop, columnWidthPixels, labelHeightPixels), Qt::AlignLeft,
                     QStringLiteral("   0ms"));
    painter.drawText(QRect(int(m_plotWidth + LeftMargin - columnWidth), bottomLabelTop, columnWidthPixels,
                           labelHeightPixels),
                     Qt::AlignRight, m_timeSpanText);
    painter.drawText(QRect(LevelLabelX, bottomLabelTop, columnWidthPixels, labelHeightPixels), Qt::AlignLeft,
                     QStringLiteral("0.0"));
    painter.drawText(QRect(LevelLabelX, int(labelHeight + top - MaximumLabelLift), columnWidthPixels,
                           labelHeightPixels),
                     Qt::AlignLeft, m_maximumText);
    painter.drawText(QRect(LevelLabelX, int(m_plotHeight * 0.5 + top - labelHeight), columnWidthPixels,
                           labelHeightPixels),
                     Qt::AlignLeft, m_halfText);
    painter.restore();
}

void WinFlickerIFS::drawLegend(QPainter &painter, const GcfgDataFlicker &model)
{
    painter.save();
    m_ifsMax = model.getIFSMax();
    const quint32 shown = model.getIFSDisMask();
    int baseline = LegendFirstBaseline;
    for (int graph = 0; graph < GraphCount; ++graph) {
        if (!(shown & (1u << graph)))
            continue;
        painter.setPen(m_pens[std::size_t(graph)]);
        painter.drawText(LegendX, baseline, m_legendTexts[std::size_t(graph)]);
        baseline += LegendLineStep;
    }
    painter.restore();
}

void WinFlickerIFS::drawCurve(QPainter &painter, const GcfgDataFlicker &model, int element)
{
    if (!(GPowerAnalyzer::instance()->elementMask() & (1u << element)))
        return;
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.save();
    painter.setPen(m_pens[std::size_t(element)]);

    const std::vector<float> &samples = model.ifsData(element);
    const int count = int(std::min(samples.size(), m_segments.size() + 1));
    const float step = float(int(float(m_plotWidth / TimeDivisions))) / SamplesPerTwoDivisions * StepFactor;
    const double right = m_plotWidth + LeftMargin;
    const double bottom = m_topMargin + m_plotHeight;
    const double maximum = m_ifsMax;
    // Clamped to 0 ... maximum; a NaN sample lies on the bottom edge.
    auto yOf = [&](float sample) {
        const double value = sample > maximum ? maximum : (sample > 0.0f ? double(sample) : 0.0);
        return bottom - value / maximum * m_plotHeight;
    };

    const std::size_t first = samples.size() - std::size_t(count);
    double x = right - double(count) * double(step);
    int segments = 0;
    if (x < right && count >= 2) {
        double y = yOf(samples[first]);
        for (int k = 0; k + 1 < count && x < right; ++k) {
            const double nextY = yOf(samples[first + std::size_t(k) + 1]);
            m_segments[std::size_t(segments++)] = QLineF(x, y, x + step, nextY);
            y = nextY;
            x += step;
        }
    }
    painter.drawLines(m_segments.data(), segments);
    painter.restore();
}
