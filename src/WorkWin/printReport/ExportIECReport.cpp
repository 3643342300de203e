/*
 * Prints the harmonic report, two pages for each selected element, first the averages and then the
 * maxima. takeReportSnapshot gathers texts, records, ranges and colours into m_pages, and
 * printReport draws from that copy without going back to GcfgDataIecHarmonic, so the snapshot has
 * to be taken first. The drawing steps share m_y, the line they have reached, and each moves it
 * down for the next. The header must be drawn before the harmonic table, because it notes the line
 * on which the table later puts the overall verdict.
 */
#include "ExportIECReport.h"

#include "GPowerAnalyzer.h"
#include "GcfgDataIecHarmonic.h"
#include "IECFileSave.h"
#include "IecLimits.h"
#include "ElementRangeHost.h"
#include "MeasureWindow.h"
#include "NumericRangeFormatter.h"
#include "NumericValueFormat.h"
#include "ValueFormat.h"

#include <QLocale>
#include <QPainter>

#include <cmath>

namespace {

const char DateFormat[] = "ddd MMM d hh:mm:ss yyyy";
const char Dashes[] = "------";
const char GraphBackground[] = ":/iec/IECGroupViewBg.png";
const char TitleFamily[] = "Times New Roman";
const char GraphFamily[] = "Arial";
constexpr int SummaryRows = 13;
constexpr int JudgementLeftX = 250;
constexpr int JudgementRightX = 590;
constexpr int VerdictX = 380;
constexpr int RightColonX = 510;
constexpr int RightValueX = 520;
constexpr int SectionGap = 10;
constexpr int DatesGap = 20;
// The graph's current axis is logarithmic and covers this many powers of ten below full scale.
constexpr float Decades = 10.0f;
constexpr double MilliPerUnit = 1000.0;
constexpr int KindVoltage = 0;
constexpr int KindCurrent = 1;
constexpr int KindPower = 2;

// The left column's labels and the right column's, row by row (Regulation's
// second line and the first three rows' right side have none).
const char *const LeftLabels[SummaryRows] = {"Regulation", "", "Class", "MeasureTime", "Model", "Wiring", "Element",
                                             "Range", "Current(rms)", "Voltage(rms)", "Frequency", "Power Factor",
                                             "Utif"};
// The index is the row and must match rightValues in fillSummary. An empty label leaves out the
// right side of that row. The phi is a narrow literal, which drawHeader reads as UTF-8.
const char *const RightLabels[SummaryRows] = {"", "", "", "P", "S", "Q", "\u03C6", "Uthd", "Ithd", "Pthd", "Uthf",
                                              "Ithf", "Itif"};

// Gives dashes while no range formatter is set.
QString measured(double value, int element, int kind, bool pad)
{
    const NumericRangeFormatter *formatter = NumericItemText::rangeFormatter();
    return formatter ? formatter->formatMeasureValue(value, pad, element, kind, false, QString()) : QLatin1String(Dashes);
}

QString plain(double value)
{
    return formatValueWithUnit(value, QString());
}

// A class number outside the list gets the limits of class A, although className gives it an empty
// name.
const IecLimits::Table &classTable(unsigned cls)
{
    switch (cls) {
    case GcfgDataIecHarmonic::ClassB: return IecLimits::ClassB;
    case GcfgDataIecHarmonic::ClassC1: return IecLimits::ClassC1;
    case GcfgDataIecHarmonic::ClassC2: return IecLimits::ClassC2;
    case GcfgDataIecHarmonic::ClassD: return IecLimits::ClassD;
    default: return IecLimits::ClassA;
    }
}

} // namespace

ExportIECReport::ExportIECReport()
    : m_titleFont(QLatin1String(TitleFamily))
    , m_bodyFont(QLatin1String(TitleFamily))
{
    // Pixel sizes keep the text in the painter's own coordinates, like the fixed column positions,
    // and not in points that depend on the device's resolution.
    m_titleFont.setPixelSize(TitlePixels);
    m_titleFont.setWeight(QFont::Bold);
    m_bodyFont.setPixelSize(BodyPixels);
}

int ExportIECReport::measureWindow() const
{
    return MW_IEC_HARMONIC;
}

QString ExportIECReport::className(unsigned cls)
{
    static const char *const Names[] = {"Class A", "Class B", "Class C1", "Class C2", "Class D"};
    // The class number is the index, so the names must stay in the order of the numbers. Anything
    // from 5 upwards gives an empty text.
    return cls < 5 ? QLatin1String(Names[cls]) : QString();
}

QString ExportIECReport::limitTitle(unsigned cls)
{
    switch (cls) {
    case GcfgDataIecHarmonic::ClassC1: return QStringLiteral("Limit(%)");
    case GcfgDataIecHarmonic::ClassC2: return QStringLiteral("Limit(mA/W)");
    default: return QStringLiteral("Limit(A)");
    }
}

QString ExportIECReport::powerFactorText(float powerFactor, bool valid)
{
    if (!valid)
        return QLatin1String(Dashes);
    // A factor of 1.2 gives Error. A NaN is not greater than 1 and slips past this test, so it is
    // caught below by its text.
    if (std::fabs(powerFactor) > 1.0f)
        return QStringLiteral("Error");
    const QString text = QString::number(double(powerFactor), 'g', 6);
    return text.contains(QLatin1String("nan")) ? QStringLiteral("Error") : text;
}

QString ExportIECReport::phaseText(float phi, bool valid)
{
    if (!valid)
        return QStringLiteral("------\u00B0");
    float angle = phi;
    // Changes the angle in place, so the prefix and the number are both taken from the wrapped
    // value.
    wrapPhaseAngle(angle);
    // The prefix makes a lead angle positive, so it comes first.
    const QString prefix = phaseLeadLagPrefix(angle);
    const QString text = prefix + QString::number(double(angle), 'f', 2);
    if (text.contains(QLatin1String("nan")))
        return QStringLiteral("Error");
    return text + QStringLiteral("\u00B0");
}

// Rounds the peak range up to a power of ten: 30 has a logarithm of about 1.48 and gives 100, 10
// stays 10, and 0.5 gives 1. A range that is zero, negative or not finite gives 0, which
// graphImage takes as having no scale to draw against.
float ExportIECReport::fullScaleFor(float peakRange)
{
    if (!std::isfinite(peakRange) || peakRange <= 0.0f)
        return 0.0f;
    return float(std::pow(10.0, int(std::ceil(float(std::log10(peakRange))))));
}

// Height of a value on the logarithmic axis; fullScale must be above 0. With a full scale of 100
// the axis starts at 10 to the power -8, so a value of 1 lies 8 of 10 decades up, at 400 of a plot
// height of 500. Zero, negative values, NaN and anything below the axis give 0.
double ExportIECReport::logHeight(double value, float fullScale, int plotHeight)
{
    const double top = std::log10(double(fullScale));
    const double bottom = std::pow(10.0, top - Decades);
    double h = 0.0;
    if (value > double(fullScale))
        h = plotHeight;
    else if (value >= bottom)
        h = (std::log10(value) - std::log10(bottom)) / Decades * plotHeight;
    // Bars stand 2 above the lower frame line, so the limit of plotHeight - 2 lets the tallest one
    // just reach the upper line.
    return std::min(h, double(plotHeight - 2));
}

void ExportIECReport::takeReportSnapshot()
{
    // Cleared first, so without harmonic data printReport finds no pages to draw.
    m_pages.clear();
    GcfgDataIecHarmonic *iec = GcfgDataIecHarmonic::instance();
    if (!iec)
        return;
    m_class = iec->getIECClass();
    m_className = className(m_class);
    m_selected = int(GcfgDataIecHarmonic::getSelectElements());
    m_measureDate = QLocale(QLocale::English).toString(iec->getMeasureStartTime(), QLatin1String(DateFormat));
    const IECFileSave::ElapsedSource elapsed = IECFileSave::elapsedSecondsSource();
    m_measureSeconds = QString::number(double(elapsed ? elapsed() : 0.0f), 'f', 1);
    // Odd and even limits are asked for separately, each counted from 0: orders 3 and 4 both use
    // index 1, once as odd and once as even.
    for (int e = 1; e <= Orders; ++e)
        m_limitTexts[e - 1] = iec->limitText((e - 1) / 2, e % 2 ? GcfgDataIecHarmonic::OddOrderKind
                                                                : GcfgDataIecHarmonic::EvenOrderKind);
    const ElementRangeHost *ranges = ElementRangeHost::current();
    for (int element = 0; element < ElementCount; ++element) {
        // Bit 0 stands for the first element, so a selection of 5 gives the first and the third.
        if (!(m_selected & (1 << element)))
            continue;
        // The average page comes first; printReport prints the pages in the order in which they
        // are stored here.
        for (bool average : {true, false}) {
            Page page;
            page.element = element;
            page.average = average;
            const int mode = average ? 1 : 0;
            page.record = iec->getMeasureData(element, mode);
            for (int b = 0; b < Orders; ++b) {
                page.harmonics[b] = iec->harmonicValueText(element, unsigned(b), mode);
                page.judgements[b] = iec->judgementText(element, b, mode);
            }
            float peakVoltage = 0.0f;
            // The call yields both peak ranges but only the current's is kept. If it fails, a
            // range of 0 makes the graph leave out its marks and bars.
            if (!ranges || !ranges->getScaledPeakRange(element, &peakVoltage, &page.peakCurrentRange))
                page.peakCurrentRange = 0.0f;
            page.colour = iec->getElementColor(element);
            fillSummary(page);
            m_pages << page;
        }
    }
}

void ExportIECReport::fillSummary(Page &page) const
{
    const IEC_ELEMENT_DATA &r = page.record;
    // A record without harmonics counts as not measured, and its values are printed as dashes.
    const bool valid = r.harmonicCount != 0;
    const int e = page.element;
    const QString dash = QLatin1String(Dashes);
    // Keeps the unit after the dashes, so an unmeasured voltage reads ------V. The other helper is
    // for values without a unit.
    const auto withUnit = [&](const QString &text, const char *unit) {
        return (valid ? text : dash) + QLatin1String(unit);
    };
    const auto alone = [&](const QString &text) { return valid ? text : dash; };
    QString *left = page.leftValues;
    QString *right = page.rightValues;
    left[0] = QStringLiteral("IEC61000-3-2 Ed4.0");
    left[1] = QStringLiteral("IEC61000-4-7 Ed2.0 A1");
    left[2] = m_className;
    left[3] = m_measureSeconds + QStringLiteral("sec");
    left[4] = m_modelText;
    left[5] = wiringText(e);
    left[6] = QString::number(e + 1);
    // Both stay 0 when there is no analyzer, and the row then reads 0V/0A.
    float volts = 0.0f;
    float amperes = 0.0f;
    if (GPowerAnalyzer *analyzer = GPowerAnalyzer::instance())
        analyzer->rangeValues(e, &volts, &amperes);
    // The ranges are divided by 1000 for printing: 300000 and 5000 give 300V/5A.
    left[7] = QStringLiteral("%1V/%2A").arg(volts / MilliPerUnit, 0, 'g').arg(amperes / MilliPerUnit, 0, 'g');
    left[8] = withUnit(measured(r.i, e, KindCurrent, false), "A");
    left[9] = withUnit(measured(r.u, e, KindVoltage, false), "V");
    left[10] = withUnit(QStringLiteral("%1").arg(double(r.freq), 0, 'g'), "Hz");
    left[11] = powerFactorText(r.lambda, valid);
    left[12] = alone(plain(r.utif));
    right[3] = withUnit(measured(r.p, e, KindPower, true), "W");
    right[4] = withUnit(measured(r.s, e, KindPower, true), "VA");
    right[5] = withUnit(measured(r.q, e, KindPower, true), "Var");
    right[6] = phaseText(r.phi, valid);
    right[7] = withUnit(plain(r.uthd), "%");
    // From here on the percent sign belongs to the value and is dropped with it: an unmeasured row
    // shows bare dashes, unlike Uthd above, which keeps its sign.
    right[8] = valid ? plain(r.ithd) + QLatin1Char('%') : dash;
    right[9] = valid ? plain(r.pthd) + QLatin1Char('%') : dash;
    right[10] = valid ? plain(r.uthf) + QLatin1Char('%') : dash;
    right[11] = valid ? plain(r.ithf) + QLatin1Char('%') : dash;
    right[12] = alone(plain(r.itif));
}

void ExportIECReport::printReport()
{
    emit sigUpdateProgress(HeaderProgress);
    bool first = true;
    int page = 0;
    // Goes through all element slots, while page counts only the stored pages. With a selection of
    // 5, slot 0 prints pages 0 and 1, slot 1 prints none and slot 2 prints pages 2 and 3. Slots
    // without pages are still reported, so the progress covers each element. A failure is looked
    // for between elements, not between the two pages of one.
    for (int slot = 0; slot < ElementCount && !failed(); ++slot) {
        if (m_selected & (1 << slot)) {
            for (int half = 0; half < 2 && page < m_pages.size(); ++half, ++page) {
                // The first sheet is already there, so a new one is begun only before the later
                // pages.
                if (!first)
                    newPage();
                first = false;
                const Page &current = m_pages.at(page);
                drawTitle(current.average);
                drawDates();
                drawHeader(current);
                drawHarmonicTable(current);
                drawGraph(current);
            }
        }
        if (!failed())
            pauseAndReportElement(slot);
    }
}

void ExportIECReport::drawTitle(bool average)
{
    setPenColor(Qt::black);
    drawTitleText(m_title + (average ? QStringLiteral("(Average)") : QStringLiteral("(Maximum)")), m_titleFont);
    m_y += lineHeight();
}

void ExportIECReport::drawDates()
{
    m_y += DatesGap;
    // The title was drawn in its own font; the rows from here on need the body font.
    m_painter.setFont(m_bodyFont);
    const QLocale english(QLocale::English);
    drawLeftPair(QStringLiteral("PrintDate"), english.toString(m_printDate, QLatin1String(DateFormat)));
    m_y += lineHeight();
    drawLeftPair(QStringLiteral("MeasureDate"), m_measureDate);
    m_y += lineHeight();
    drawComment([this] { m_y += lineHeight(); });
}

void ExportIECReport::drawHeader(const Page &page)
{
    m_y += SectionGap;
    for (int row = 0; row < SummaryRows; ++row) {
        // The verdict belongs beside the Regulation row, but is known only after drawHarmonicTable
        // has gone through the judgements.
        if (row == 0)
            m_verdictY = m_y;
        // This row continues the one above, so its value stands alone in the value column.
        if (row == 1)
            m_painter.drawText(LeftValueX, m_y, page.leftValues[row]);
        else
            drawLeftPair(QLatin1String(LeftLabels[row]), page.leftValues[row]);
        if (*RightLabels[row])
            drawRightPair(QString::fromUtf8(RightLabels[row]), page.rightValues[row]);
        m_y += lineHeight();
    }
}

void ExportIECReport::drawRightPair(const QString &label, const QString &value)
{
    m_painter.drawText(RightLabelX, m_y, label);
    m_painter.drawText(RightColonX, m_y, QStringLiteral(":"));
    // Drawn through drawJudgement, which leaves ordinary values in the black pen.
    drawJudgement(RightValueX, m_y, value);
}

// Draws Pass in green and Fail in red, in either case of letters, or everything in black for a
// black and white report. Other texts take the pen as it stands, so black is set again at the end
// to keep a colour from running into the next text.
void ExportIECReport::drawJudgement(int x, int y, const QString &text)
{
    if (m_blackAndWhite)
        setPenColor(Qt::black);
    else if (text.compare(QLatin1String("Pass"), Qt::CaseInsensitive) == 0)
        setPenColor(Qt::green);
    else if (text.compare(QLatin1String("Fail"), Qt::CaseInsensitive) == 0)
        setPenColor(Qt::red);
    m_painter.drawText(x, y, text);
    setPenColor(Qt::black);
}

void ExportIECReport::drawHarmonicTable(const Page &page)
{
    // Set anew for each page, so a failure on the average page does not carry over to the maximum
    // page.
    m_allPass = true;
    bool allDash = true;
    m_y += SectionGap;
    const QString limit = limitTitle(m_class);
    for (int x : {LeftLabelX, RightLabelX}) {
        m_painter.drawText(x, m_y, QStringLiteral("Order"));
        m_painter.drawText(x + 60, m_y, QStringLiteral("Measure[A]"));
        m_painter.drawText(x + 140, m_y, limit);
        m_painter.drawText(x == LeftLabelX ? JudgementLeftX : JudgementRightX, m_y, QStringLiteral("Judgement"));
    }
    m_y += lineHeight();
    // Odd orders fill the left half and even ones the right, so orders 1 and 2 share a line and
    // m_y moves down only after the even one. An odd number of orders would leave the last line
    // without that step.
    for (int e = 1; e <= Orders; ++e) {
        const bool odd = e % 2 == 1;
        const int x = odd ? LeftLabelX : RightLabelX;
        m_painter.drawText(x, m_y, QString::number(e));
        m_painter.drawText(x + 60, m_y, page.harmonics[e - 1]);
        m_painter.drawText(x + 140, m_y, m_limitTexts[e - 1]);
        const QString &judgement = page.judgements[e - 1];
        if (m_allPass && judgement.compare(QLatin1String("Fail"), Qt::CaseInsensitive) == 0)
            m_allPass = false;
        if (allDash && judgement != QLatin1String(Dashes))
            allDash = false;
        drawJudgement(odd ? JudgementLeftX : JudgementRightX, m_y, judgement);
        if (!odd)
            m_y += lineHeight();
    }
    m_painter.setFont(m_titleFont);
    // One Fail makes the whole page Fail. Dashes are given only when no order was judged; a single
    // Pass among dashes already gives Pass.
    drawJudgement(VerdictX, m_verdictY,
                  allDash ? QLatin1String(Dashes) : m_allPass ? QStringLiteral("Pass") : QStringLiteral("Fail"));
    m_painter.setFont(m_bodyFont);
}

QImage ExportIECReport::graphImage(const Page &page) const
{
    QImage image(GraphWidth, GraphHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter g(&image);
    // Drawn before setWindow, so the background keeps its pixel size while everything after it is
    // scaled.
    g.drawImage(QRect(0, 0, GraphWidth, int(GraphHeight * 0.8)), QImage(QLatin1String(GraphBackground)));
    const int m = GraphWidth > 556 ? 20 : 10;
    const int W = GraphWidth - 2 * m;
    const int H = int(GraphHeight - 5.5 * m);
    const float barWidth = float(GraphHeight) / 507;
    // The window is higher than the image by one margin, so all that follows is squeezed a little
    // in height and gains room at the bottom.
    g.setWindow(0, 0, GraphWidth, GraphHeight + m);

    QPen gridPen(Qt::darkGray, 1, Qt::DotLine);
    g.setPen(gridPen);
    // Nine inner lines make ten divisions each way; between two horizontal lines lies one decade.
    // Multiplying before dividing keeps rounding from adding up: with H at 405 the ninth line is
    // at 364, where 9 * (405 / 10) would give 360.
    for (int k = 1; k <= 9; ++k) {
        g.drawLine(m, m + k * H / 10, m + W, m + k * H / 10);
        g.drawLine(m + k * W / 10, m, m + k * W / 10, m + H);
    }
    g.drawRect(m, m, W, H);

    gridPen.setColor(Qt::white);
    gridPen.setStyle(Qt::SolidLine);
    g.setPen(gridPen);
    g.setFont(QFont(QLatin1String(GraphFamily), H / 45));
    // Each step is 5 short of a fifth of the width, which keeps the last label inside the frame:
    // with W at 600 the step is 115 and the 40 starts at 575.
    const int d = W / 5 - 5;
    const char *const Labels[] = {"0", "8", "16", "24", "32", "40"};
    for (int k = 0; k < 6; ++k)
        g.drawText(m + k * d, m + 20, QLatin1String(Labels[k]));

    const float fullScale = fullScaleFor(page.peakCurrentRange);
    gridPen.setColor(page.colour);
    g.setPen(gridPen);
    const QString axisTitle = QStringLiteral("I%1").arg(page.element + 1) + QStringLiteral("  ")
                              + formatDisplayValue(double(fullScale), 5, 3) + QStringLiteral("A  (log scale)");
    g.drawText(m + 30, m + 40, axisTitle);
    if (fullScale > 0.0f) {
        const bool valid = page.record.harmonicCount != 0;
        const QColor markColour = m_blackAndWhite ? QColor(Qt::white) : QColor(Qt::yellow);
        g.setPen(QPen(markColour, 1, Qt::SolidLine));
        g.setBrush(QBrush(markColour, Qt::SolidPattern));
        QVector<QRectF> marks;
        const IecLimits::Table &table = classTable(m_class);
        // The height is negative because y runs downwards and the mark grows up from its base.
        const auto mark = [&](double x, double value) {
            marks << QRectF(x, m + H - 2, barWidth, -logHeight(value, fullScale, H));
        };
        // These two classes have a limit for each order. The others list odd orders only, so their
        // marks stand two order widths apart: index 1 is order 3, at the same place as index 2
        // here.
        if (m_class == GcfgDataIecHarmonic::ClassA || m_class == GcfgDataIecHarmonic::ClassB) {
            for (int i = 0; i < Orders; ++i)
                mark(double(W) / 40 * i + double(W) / 44 + m, table[std::size_t(i)]);
        } else {
            if (m_class == GcfgDataIecHarmonic::ClassC1) {
                const double second = IecLimits::C1SecondOrderLimit / double(fullScale);
                marks << QRectF(double(W) / 20 + m, m + H - 2, barWidth, second >= 1 ? -(H - 2) : -H * second);
            }
            for (int i = 0; i < IecLimits::OddOrders; ++i) {
                double value = table[std::size_t(i)];
                if (m_class == GcfgDataIecHarmonic::ClassC1) {
                    // The factor is left out when it is not finite, since a NaN product would get
                    // a height of 0 and the limit marks would vanish.
                    const double lambda = page.record.lambda;
                    value = i == 0 ? 0.0 : std::isfinite(lambda) ? value * lambda : value;
                }
                mark(double(W) / 20 * i + double(W) / 44 + m, value);
            }
        }
        g.drawRects(marks);

        const QColor barLine = valid ? page.colour : QColor(Qt::white);
        g.setPen(QPen(barLine, 1, Qt::SolidLine));
        g.setBrush(QBrush(page.colour, Qt::SolidPattern));
        QVector<QRectF> bars;
        for (int i = 0; i < Orders; ++i) {
            const double v = page.record.iHarm[i];
            // Over the scale, not a number or no record: full height, as the axis allows.
            const double h = (!valid || !std::isfinite(v) || v > double(fullScale)) ? H - 2 : logHeight(v, fullScale, H);
            // Bar and limit mark share an order's slot, with the bar on the left: with W at 880 a
            // slot is 22 wide, the bar starts at about 9 and the mark at 20.
            bars << QRectF(double(W) / 40 * i + double(W) / 98 + m, m + H - 2, barWidth, -h);
        }
        g.drawRects(bars);
    }
    // The painter still refers to the image, so painting is ended before the image is handed back.
    g.end();
    return image;
}

void ExportIECReport::drawGraph(const Page &page)
{
    m_y += SectionGap;
    m_painter.drawImage(LeftLabelX, m_y, graphImage(page));
    // Moves on by one line and not by the graph's height, so the graph has to stay the last thing
    // on the page.
    m_y += lineHeight();
}
