/*
 * Draws the flicker report from one copy of the measurement results, so that the models are not
 * read again while the pages are painted. Every row is written at the cursor the base class holds,
 * and one row step moves that cursor and breaks the page. The fonts and the right-hand positions
 * depend on the output form and must be chosen before anything is drawn. The body font is set with
 * the dates and stays in force for the rest, and the table's column step is measured anew for each
 * element before its titles are written.
 */
#include "FlickerPrint.h"

#include "MeasureWindow.h"

#include <QDebug>
#include <QFontMetrics>
#include <QLocale>

#include <algorithm>

namespace {

const char FontFamily[] = "Times New Roman";
const char DateFormat[] = "ddd MMM dd hh:mm:ss yyyy";
constexpr int BmpRightColonX = 590;
constexpr int BmpRightValueX = 600;
constexpr int PaperRightColonX = 520;
constexpr int PaperRightValueX = 530;
// The same x as the left value column, so the second regulation stands under the first.
constexpr int SecondRegulationX = 180;
constexpr int FirstValueColumnX = 180;
constexpr int ValueColumnStep = 80;
// Blank space a column keeps before the next one.
constexpr int ColumnGap = 12;
constexpr int PstColumn = 3;
const char *const TableTitles[] = {"Dc[%]", "Dmax[%]", "d(t)[ms,%]", "Pst"};

// Turns each full-width comma (U+FF0C) of a limit text into an ASCII one. The text is taken by
// value, so the caller's string stays as it was.
QString asciiCommas(QString text)
{
    return text.replace(QChar(0xFF0C), QLatin1Char(','));
}

} // namespace

FlickerPrint::FlickerPrint()
    : m_titleFont(QLatin1String(FontFamily))
    , m_bodyFont(QLatin1String(FontFamily))
{
    // Registers the type by name, which Qt needs to carry it as an argument through queued
    // connections.
    qRegisterMetaType<FlickerResults>("FlickerResults");
}

int FlickerPrint::measureWindow() const
{
    return MW_FLICKER;
}

void FlickerPrint::takeReportSnapshot()
{
    // Runs on the GUI thread. The drawing, which may run on the report thread, reads this copy
    // alone.
    m_results = FlickerResults::fromModels();
}

void FlickerPrint::chooseFonts()
{
    // The report object serves one export after another, so fonts and positions are chosen again
    // for the form of this one.
    const bool bmp = m_type == Bmp;
    m_titleFont.setPixelSize(bmp ? BmpTitlePixels : PaperTitlePixels);
    m_titleFont.setWeight(QFont::Bold);
    m_bodyFont.setPixelSize(bmp ? BmpBodyPixels : PaperBodyPixels);
    m_bodyFont.setWeight(QFont::Thin);
    m_rightColonX = bmp ? BmpRightColonX : PaperRightColonX;
    m_rightValueX = bmp ? BmpRightValueX : PaperRightValueX;
    m_columnStep = ValueColumnStep;
}

void FlickerPrint::printReport()
{
    chooseFonts();
    m_y = 0;
    setPenColor(Qt::black);
    drawTitle();
    drawDates();
    drawHeader();
    emit sigUpdateProgress(HeaderProgress);
    bool first = true;
    // A bit mask with bit 0 for slot 0. For 5 (binary 101) slots 0 and 2 are drawn with one page
    // break between them, and slot 1 is passed over.
    const int measured = flickerMeasuredElements(m_results);
    // A page image that could not be written ends the loop, so no further elements are drawn.
    for (int slot = 0; slot < ElementCount && !failed(); ++slot) {
        if (measured & (1 << slot)) {
            qDebug() << "printReport elementId: " << slot;
            if (!first) {
                qDebug() << "printReport newPage: " << m_pageCounter;
                newPage();
            }
            drawElement(slot);
            // Must come before the titles and the rows, since both place their columns by the step
            // it sets.
            chooseColumnStep(slot);
            drawTableHeader();
            drawTable(slot);
            first = false;
        }
        // Slots without a measurement report progress too, so the display moves on evenly however
        // many elements were measured.
        if (!failed())
            pauseAndReportElement(slot);
    }
}

void FlickerPrint::moveCursorToNextRow()
{
    // The height is that of the painter's current font, so the step after the title is taken with
    // the title font. On a page image of 1070 pixels a row at 1020 is still drawn, while a cursor
    // at 1021 starts a new page and goes back to 40.
    m_y += lineHeight() + RowGap;
    if (m_y > pageHeight() - BottomMargin) {
        qDebug() << "moveCursorToNextRow newPage: " << m_pageCounter;
        newPage();
    }
}

void FlickerPrint::drawTitle()
{
    drawTitleText(m_title, m_titleFont);
    moveCursorToNextRow();
}

void FlickerPrint::drawDates()
{
    m_y += SectionGap;
    m_painter.setFont(m_bodyFont);
    // The locale is fixed, so the names of days and months do not follow the language of the
    // system.
    drawLeftPair(QStringLiteral("PrintDate"),
                 QLocale(QLocale::English, QLocale::UnitedStates).toString(m_printDate, QLatin1String(DateFormat)));
    moveCursorToNextRow();
    drawLeftPair(QStringLiteral("MeasureDate"), flickerMeasureDateText(m_results));
    moveCursorToNextRow();
    // The comment gets the step that breaks pages, so a long one goes on overleaf.
    drawComment([this] { moveCursorToNextRow(); });
}

void FlickerPrint::drawHeader()
{
    const FlickerResults &r = m_results;
    m_y += SectionGap;
    drawLeftPair(QStringLiteral("Regulation"), QStringLiteral("IEC61000-3-3Ed3.0"));
    moveCursorToNextRow();
    m_painter.drawText(SecondRegulationX, m_y, QStringLiteral("IEC61000-4-15 Ed2.0"));
    moveCursorToNextRow();
    drawLeftPair(QStringLiteral("Interval"), QString::number(flickerInterval(r)) + QLatin1String("sec"));
    moveCursorToNextRow();
    drawLeftPair(QStringLiteral("Count"), QString::number(flickerCount(r)));
    moveCursorToNextRow();
    drawLeftPair(QStringLiteral("Model"), m_modelText);
    moveCursorToNextRow();
    drawLeftPair(QStringLiteral("Total Element"), flickerTotalResultText(r));
    moveCursorToNextRow();
}

void FlickerPrint::drawElement(int element)
{
    const FlickerResults &r = m_results;
    const int n = flickerLimitDecimals(r);
    const QString number = QString::number(element + 1);
    // Each row holds left label, left value, right label and right value: a test condition beside
    // a limit with its judgement. Elements count from 0 here and from 1 in print, so element 0
    // gives "Voltage U1".
    const QString rows[][4] = {
        {QStringLiteral("Element"), number, QStringLiteral("Wiring"), r.wiring[element]},
        {QStringLiteral("Voltage Range"), flickerRangeText(r, element), QStringLiteral("Element ") + number,
         flickerElementResultText(r, element)},
        {flickerUnModeText(r), flickerUnValueText(r, element), flickerDcLimitText(r, n),
         flickerItemResultText(r, element, FlickerResults::Dc)},
        {QStringLiteral("Voltage U") + number, flickerElementVoltageText(r, element), flickerDmaxLimitText(r, n),
         flickerItemResultText(r, element, FlickerResults::Dmax)},
        {QStringLiteral("Set Frequency"), flickerFrequencyChoiceText(r), asciiCommas(flickerDtLimitText(r, n)),
         flickerItemResultText(r, element, FlickerResults::Dt)},
        {QStringLiteral("Frequency U") + number, flickerElementFrequencyText(r, element), flickerPstLimitText(r, n),
         flickerItemResultText(r, element, FlickerResults::Pst)},
        {QStringLiteral("dmin"), flickerDminText(r), asciiCommas(flickerPltLimitText(r, n)),
         flickerItemResultText(r, element, FlickerResults::Plt)},
    };
    m_y += SectionGap;
    for (const auto &row : rows) {
        drawLeftPair(row[0], row[1]);
        drawRightPair(row[2], row[3]);
        moveCursorToNextRow();
    }
}

int FlickerPrint::valueColumnX(int item) const
{
    // With the step of 80, item 2 starts at 180 + 2 * 80 = 340.
    return FirstValueColumnX + m_columnStep * item;
}

void FlickerPrint::chooseColumnStep(int element)
{
    // The paper's small font fits the fixed step; the BMP's larger one needs
    // the widest title or value of the table and a gap.
    const QFontMetrics metrics(m_bodyFont, m_painter.device());
    int widest = 0;
    for (const char *title : TableTitles)
        widest = std::max(widest, metrics.horizontalAdvance(QLatin1String(title)));
    const int count = flickerCount(m_results);
    // Measures the very texts drawTable writes, with the same arguments. A change to the format
    // there has to be made here too, or columns may overlap.
    for (int period = 1; period <= count; ++period) {
        for (int item = FlickerResults::Dc; item <= FlickerResults::Pst; ++item)
            widest = std::max(widest, metrics.horizontalAdvance(
                                          flickerPeriodValueText(m_results, element, item, period, false)));
    }
    // A widest text of 75 needs 75 + 12 = 87, which becomes the step. One of 60 needs 72, so the
    // step stays at 80.
    m_columnStep = std::max(ValueColumnStep, widest + ColumnGap);
}

void FlickerPrint::drawTableHeader()
{
    m_y += SectionGap;
    m_painter.drawText(NumberColumnX, m_y, QStringLiteral("No."));
    for (int item = 0; item < 4; ++item)
        m_painter.drawText(valueColumnX(item), m_y, QLatin1String(TableTitles[item]));
    moveCursorToNextRow();
}

void FlickerPrint::setPassColor(bool pass)
{
    setPenColor(pass ? Qt::blue : Qt::red);
}

void FlickerPrint::drawTable(int element)
{
    const FlickerResults &r = m_results;
    const int count = flickerCount(r);
    // Without colours the judgements of the periods are not asked for at all, and the table stays
    // black.
    const bool coloured = !m_blackAndWhite && r.measureMode == 0;
    for (int period = 1; period <= count; ++period) {
        // The row before may have left the pen blue or red, and the number is never coloured.
        setPenColor(Qt::black);
        m_painter.drawText(NumberColumnX, m_y, QString::number(period));
        for (int item = FlickerResults::Dc; item <= FlickerResults::Pst; ++item) {
            // The judgement counts periods from 0 and the text counts them from 1, hence period -
            // 1 here and period below.
            if (coloured)
                setPassColor(flickerPeriodItemResult(r, element, item, period - 1));
            m_painter.drawText(valueColumnX(item), m_y, flickerPeriodValueText(r, element, item, period, false));
        }
        moveCursorToNextRow();
    }
    setPenColor(Qt::black);
    const QString label = QStringLiteral("Plt: ");
    // The long-term value is one for the whole table, so it gets a line of its own under the Pst
    // column. Its text and its judgement both come from the last period.
    const int pltLabelX = valueColumnX(PstColumn);
    m_painter.drawText(pltLabelX, m_y, label);
    if (coloured)
        setPassColor(flickerPeriodItemResult(r, element, FlickerResults::Plt, count - 1));
    // The value follows its label directly, at the label's measured width.
    const QRect bounds = m_painter.fontMetrics().boundingRect(label);
    m_painter.drawText(pltLabelX + bounds.right() - bounds.left() + 1, m_y,
                       flickerPeriodValueText(r, element, FlickerResults::Plt, count, false));
    setPenColor(Qt::black);
    moveCursorToNextRow();
}

QColor FlickerPrint::judgementColor(const QString &value) const
{
    if (m_blackAndWhite)
        return Qt::black;
    // The whole text has to match, in any case of letters. A value that merely contains the word
    // stays black.
    if (value.compare(QLatin1String("PASS"), Qt::CaseInsensitive) == 0)
        return Qt::blue;
    if (value.compare(QLatin1String("FAIL"), Qt::CaseInsensitive) == 0)
        return Qt::red;
    return Qt::black;
}

// Hides the base class's function of that name, which is not virtual and draws without colour. The
// positions are the same, but the value takes its judgement colour and the pen is black again
// afterwards.
void FlickerPrint::drawLeftPair(const QString &label, const QString &value)
{
    m_painter.drawText(LeftLabelX, m_y, label);
    m_painter.drawText(LeftColonX, m_y, QStringLiteral(":"));
    setPenColor(judgementColor(value));
    m_painter.drawText(LeftValueX, m_y, value);
    setPenColor(Qt::black);
}

void FlickerPrint::drawRightPair(const QString &label, const QString &value)
{
    m_painter.drawText(RightLabelX, m_y, label);
    // The right-hand positions come from chooseFonts, because the larger font of the page image
    // needs more room for the labels.
    m_painter.drawText(m_rightColonX, m_y, QStringLiteral(":"));
    setPenColor(judgementColor(value));
    m_painter.drawText(m_rightValueX, m_y, value);
    setPenColor(Qt::black);
}
