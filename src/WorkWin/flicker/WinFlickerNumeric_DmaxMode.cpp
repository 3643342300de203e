/*
 * Judges and paints the table of 24 dmax runs, with the GcfgDataFlicker model as the source of
 * limits, counters and records. Judging and painting are kept apart: judge() fills m_elementPassed
 * when the model reports the runs finished or a caller asks for an element or total result, and
 * drawRuns() only reads those flags. A paint lays down the cached background first, then the
 * limit, then values and marks, since later drawing covers earlier. Cell positions derive from
 * m_rowHeight and m_columnUnit, which onSizeChanged() sets for the normal or the maximized window.
 */
#include "WinFlickerNumeric_DmaxMode.h"

#include "FlickerPeriodJudgement.h"
#include "FlickerTablePictures.h"
#include "GPowerAnalyzer.h"
#include "MeasureWindowHost.h"
#include "ScreenDpiAdapter.h"
#include "ValueFormat.h"

#include <QDebug>
#include <QPainter>

#include <algorithm>

namespace {

// Rows from the top: header, runs 1-12, limit, result.
constexpr int LimitRow = WinFlickerNumeric_DmaxMode::RunsPerColumn + 1;
constexpr int ResultRow = LimitRow + 1;
// Column units: the left run numbers start at 2, their values at 4, the right pair at 6 and 8.
constexpr int LeftNumbers = 2;
constexpr int LeftValues = 4;
constexpr int RightNumbers = 6;
constexpr int RightValues = 8;
constexpr int NoRow = -1;

} // namespace

WinFlickerNumeric_DmaxMode::WinFlickerNumeric_DmaxMode(MeasureWindowHost *host, QWidget *parent)
    : QWidget(parent)
    , m_model(GcfgDataFlicker::instance())
    , m_host(host)
{
    m_dmaxHeader = tr("dmax[%]");
    m_limitTitle = tr("Limit :");
    m_resultTitle = tr("Result:(Average dmax value )");
    // The array has no initializer in the class, so it must be filled before a result is read or
    // painted.
    std::fill(std::begin(m_elementPassed), std::end(m_elementPassed), true);
    m_titleOne.load(FlickerTablePictures::TitleOne);
    m_showOne.load(FlickerTablePictures::ShowOne);
    m_dmaxTitle.load(FlickerTablePictures::DmaxTitle);
    m_dmaxShow.load(FlickerTablePictures::DmaxShow);

    if (m_model) {
        connect(m_model, &GcfgDataFlicker::sigDmaxChanged, this, QOverload<>::of(&QWidget::update));
        connect(m_model, &GcfgDataFlicker::sigUserReset, this, &WinFlickerNumeric_DmaxMode::slotClearDmaxDisplay);
        connect(m_model, &GcfgDataFlicker::sigDmaxFinished24, this, &WinFlickerNumeric_DmaxMode::onRunsFinished);
    }
    if (m_host)
        m_host->followSizeChanges(this, [this](bool maximized) { onSizeChanged(maximized); });
}

WinFlickerNumeric_DmaxMode::~WinFlickerNumeric_DmaxMode() = default;

// --- Results -----------------------------------------------------------------

bool WinFlickerNumeric_DmaxMode::getItemResult(int elementId, int itemType)
{
    if (!m_model)
        return false;
    // Works from the model alone and does not touch m_elementPassed. A negative average counts as
    // failed without being compared with the limit.
    const double average = m_model->getDmaxAverage(elementId, itemType);
    const bool passed = average >= 0 && FlickerPeriodJudgement::passes(average, m_model->getLimitValue(itemType));
    qDebug() << "elementId: " << elementId << ", itemType: " << itemType << (passed ? " is pass" : " is Fail");
    return passed;
}

bool WinFlickerNumeric_DmaxMode::getElementResult()
{
    if (!m_model)
        return false;
    // judge() leaves the flags alone until the 24 runs are done, so before that the flag is
    // returned as it last stood, which is true after a reset.
    judge();
    const int element = m_model->checkDisplayElement();
    return element >= 0 && element < ElementCount && m_elementPassed[element];
}

bool WinFlickerNumeric_DmaxMode::getTotalResult()
{
    if (!m_model)
        return true;
    judge();
    // Bit n stands for element n: a mask of 5 (binary 101) makes only elements 0 and 2 count, and
    // one failed flag among them fails the total.
    const quint32 measured = m_model->getElmMeasured();
    for (int element = 0; element < ElementCount; ++element) {
        if ((measured & (1u << element)) && !m_elementPassed[element])
            return false;
    }
    return true;
}

bool WinFlickerNumeric_DmaxMode::judge()
{
    // m_model is used without a null test: the result getters check it first, and onRunsFinished()
    // is connected only when a model exists.
    if (m_model->getMeasureMode() != GcfgDataFlicker::DmaxMode || !m_model->isDmaxFinished24())
        return false;
    // With any of the dc, dmax, d(t) and Pst judgements off the flags keep their values.
    if (!m_model->isJudgeAllOn())
        return true;
    // Elements missing from this mask keep their former flag instead of being set to failed.
    const quint32 present = GPowerAnalyzer::instance()->elementMask();
    for (int element = 0; element < ElementCount; ++element) {
        if (!(present & (1u << element)))
            continue;
        const double average = m_model->getDmaxMeanValue(element);
        m_elementPassed[element] =
            average >= 0 && FlickerPeriodJudgement::passes(average, m_model->getDmaxLimit());
    }
    return true;
}

void WinFlickerNumeric_DmaxMode::onRunsFinished()
{
    // Sent after judge() so that a receiver reads the new flags. It is also sent when judging is
    // off, because judge() then returns true without changing them.
    if (judge())
        emit readyShow();
    update();
}

void WinFlickerNumeric_DmaxMode::slotClearDmaxDisplay()
{
    std::fill(std::begin(m_elementPassed), std::end(m_elementPassed), true);
    update();
}

// --- Geometry ----------------------------------------------------------------

void WinFlickerNumeric_DmaxMode::onSizeChanged(bool status)
{
    if (status && m_host) {
        // A stack of 1600 x 1000 at scaling factor 1 gives a width of 1200 and a height of 1000 -
        // 270 - 30 = 700, hence a column unit of 100 and rows of 43.75. The 15 rows (0-14) take
        // 15/16 of that height.
        const QSize stack = m_host->centralStackSize();
        m_tableWidth = stack.width() - MaximizedWidthReserve;
        m_tableHeight = (stack.height() - MaximizedHeightReserve)
            - MaximizedScaledReserve * double(ScreenDpiAdapter::scalingFactor());
        m_rowHeight = m_tableHeight * MaximizedRowShare;
        m_columnUnit = m_tableWidth / MaximizedColumnUnits;
    } else {
        m_tableHeight = NormalTableHeight;
        m_tableWidth = NormalTableWidth;
        m_rowHeight = NormalRowHeight;
        m_columnUnit = NormalColumnUnit;
    }
    m_background = QPixmap();
    update();
}

QRect WinFlickerNumeric_DmaxMode::cell(double x, double y, double width, double height) const
{
    // Each edge is truncated from the exact product, so rounding does not add up down the table:
    // with rows of 43.75, row 2 starts at 87, not at 2 x 43 = 86.
    return QRect(int(x), int(y), int(width), int(height));
}

double WinFlickerNumeric_DmaxMode::runColumn(int run, int pair) const
{
    // Runs 13-24 use the same pair of columns moved by 6 - 2 = 4 units, so run 13 has its number
    // at unit 6 and its value at unit 8.
    return (run <= RunsPerColumn ? pair : pair + RightNumbers - LeftNumbers) * m_columnUnit;
}

double WinFlickerNumeric_DmaxMode::runTop(int run) const
{
    // Runs 12 and 24 give remainder 0 but belong in row 12, as row 0 is the header. Run 13 gives 1
    // and stands beside run 1.
    const int row = run % RunsPerColumn;
    return (row == 0 ? RunsPerColumn : row) * m_rowHeight;
}

QRect WinFlickerNumeric_DmaxMode::runNumberCell(int run) const
{
    return cell(runColumn(run, LeftNumbers), runTop(run), 2 * m_columnUnit, m_rowHeight);
}

QRect WinFlickerNumeric_DmaxMode::runValueCell(int run) const
{
    return cell(runColumn(run, LeftValues), runTop(run), 2 * m_columnUnit, m_rowHeight);
}

QRect WinFlickerNumeric_DmaxMode::resultValueCell() const
{
    // Spans both right-hand columns, hence 4 units. drawTable() and drawRuns() both write here,
    // and isDmaxFinished24() keeps them from doing so in the same state.
    return cell(RightNumbers * m_columnUnit, ResultRow * m_rowHeight, 4 * m_columnUnit, m_rowHeight);
}

// --- Painting ----------------------------------------------------------------

void WinFlickerNumeric_DmaxMode::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setFont(QFont(FlickerTableTexts::FontFamily));
    painter.fillRect(rect(), QColor(0, 0, 0, 0));
    drawTable(painter);
    if (m_model && m_model->getMeasureMode() == GcfgDataFlicker::DmaxMode)
        drawRuns(painter);
}

void WinFlickerNumeric_DmaxMode::drawBackground(QPainter &painter)
{
    const double h = m_rowHeight;
    const double w = m_columnUnit;
    for (int run = 1; run <= RunCount; ++run) {
        painter.drawPixmap(runNumberCell(run), m_titleOne);
        painter.drawPixmap(runValueCell(run), m_showOne);
    }
    const QRect leftHeader = cell(LeftValues * w, 0, 2 * w, h);
    const QRect rightHeader = cell(RightValues * w, 0, 2 * w, h);
    painter.drawPixmap(leftHeader, m_titleOne);
    painter.drawPixmap(rightHeader, m_titleOne);
    painter.drawPixmap(cell(LeftNumbers * w, LimitRow * h, 4 * w, 2 * h), m_dmaxTitle);
    painter.drawPixmap(cell(RightNumbers * w, LimitRow * h, 4 * w, 2 * h), m_dmaxShow);

    painter.setPen(Qt::white);
    painter.drawText(leftHeader, Qt::AlignCenter, m_dmaxHeader);
    painter.drawText(rightHeader, Qt::AlignCenter, m_dmaxHeader);
    for (int run = 1; run <= RunCount; ++run)
        painter.drawText(runNumberCell(run), Qt::AlignCenter, QString::number(run));
    painter.drawText(cell(LeftNumbers * w, LimitRow * h, 4 * w, h), Qt::AlignCenter, m_limitTitle);
    painter.drawText(cell(LeftNumbers * w, ResultRow * h, 4 * w, h), Qt::AlignCenter, m_resultTitle);

}

void WinFlickerNumeric_DmaxMode::drawTable(QPainter &painter)
{
    FlickerTablePictures::paintCachedLayer(m_background, *this, painter,
                                           [this](QPainter &layer) { drawBackground(layer); });

    const double h = m_rowHeight;
    const double w = m_columnUnit;
    painter.setPen(Qt::black);
    if (!m_model)
        return;
    painter.drawText(cell(RightNumbers * w, LimitRow * h, 4 * w, h), Qt::AlignCenter,
                     QString::number(m_model->getDmaxLimit(), 'f', std::max(displayResolution() - 1, 0)));
    if (!m_model->isDmaxFinished24())
        painter.drawText(resultValueCell(), Qt::AlignCenter, FlickerTableTexts::Unjudged);
}

void WinFlickerNumeric_DmaxMode::drawRuns(QPainter &painter)
{
    painter.save();
    painter.setPen(Qt::black);
    const int element = m_model->checkDisplayElement();
    if (element < 0 || element >= ElementCount) {
        painter.restore();
        return;
    }
    const int counter = m_model->getDmaxCount(element);
    const bool measuring = m_model->getMeasureStatus() != GcfgDataFlicker::StateReset;
    // A counter lower than at the previous paint starts a new series: this
    // paint still marks the run after the previous counter.
    const bool restarted = measuring && counter < m_lastPeriodCounter;
    // A counter of 5 puts the arrow at run 6. When the counter drops from 23 to 0, this paint
    // marks run 24 and goes through 24 rows; the next paint, with 0 stored as the previous
    // counter, marks run 1.
    int marked = restarted ? m_lastPeriodCounter + 1 : counter + 1;
    if (m_model->isMoveMode()) {
        marked = m_model->getMoveIndex();
        qDebug() << "move to...";
    }
    int rows = std::min(restarted ? m_lastPeriodCounter + 1 : counter + 1, int(RunCount));
    // Must come after marked and rows are computed, since both still need the previous counter on
    // a restart.
    m_lastPeriodCounter = counter;
    // Move mode leaves out the row of the run in progress: a counter of 5 gives 5 rows instead of
    // 6, while a counter of 24 keeps all 24.
    if (m_model->isMoveMode())
        rows = counter + 1 > RunCount ? RunCount : rows - 1;

    if (measuring && marked > 0 && marked <= RunCount) {
        painter.save();
        QFont arrowFont(FlickerTableTexts::FontFamily);
        arrowFont.setPixelSize(ArrowPixelSize);
        painter.setFont(arrowFont);
        painter.setPen(QColor(ArrowColour));
        QRect arrowCell = runNumberCell(marked);
        arrowCell.setWidth(int(m_columnUnit));
        painter.drawText(arrowCell, Qt::AlignLeft | Qt::AlignVCenter, Arrow);
        painter.restore();
    }

    // The value cell is split in two: the value takes the left unit, the max or min mark the right
    // one.
    const auto markHalf = [this](int run) {
        QRect half = runValueCell(run);
        return QRect(half.left() + int(m_columnUnit), half.top(), int(m_columnUnit), half.height());
    };
    double maximum = -1;
    double minimum = -1;
    int maximumRow = NoRow;
    int minimumRow = NoRow;
    for (int run = 1; run <= rows; ++run) {
        // Records are indexed from 0 and runs from 1. A missing record leaves its row empty and
        // the loop goes on.
        const FLICKER_RECORD_TYPE *record = m_model->periodRecord(element, run - 1);
        if (record) {
            const double dmax = double(record->dmax);
            QRect valueHalf = runValueCell(run);
            valueHalf.setWidth(int(m_columnUnit));
            painter.drawText(valueHalf, Qt::AlignCenter, formatDisplayValueByResolution(dmax));
            // Run 1 seeds both extremes, and the strict comparisons keep the earliest of equal
            // values: 3.1, 2.8, 3.1 marks run 1 as max and run 2 as min.
            if (run == 1) {
                maximum = minimum = dmax;
                maximumRow = minimumRow = 1;
            } else if (dmax > maximum) {
                maximum = dmax;
                maximumRow = run;
            } else if (dmax < minimum) {
                minimum = dmax;
                minimumRow = run;
            }
        }
        // A single run holds both extremes. This exit skips the restore at the end of the method,
        // so it needs its own to match the save at the top.
        if (rows == 1) {
            if (record)
                painter.drawText(markHalf(1), Qt::AlignCenter, QStringLiteral("max-min"));
            painter.restore();
            return;
        }
        // Tested at the last row so that the verdict is drawn once. It comes from the flags
        // judge() left, not from the values just painted.
        if (run == rows && m_model->isDmaxFinished24()) {
            QString result = FlickerTableTexts::Unjudged;
            if (m_model->isJudgeAllOn()) {
                const bool passed = m_elementPassed[element];
                painter.setPen(passed ? Qt::green : Qt::red);
                result = passed ? tr("Pass") : tr("Fail");
            }
            painter.drawText(resultValueCell(), Qt::AlignCenter, result);
            painter.setPen(Qt::black);
        }
    }
    // Equal rows mean that one run holds both extremes, as when all values are the same, or that
    // none was found and both are still NoRow, as with 0 rows in move mode.
    if (maximumRow == minimumRow) {
        if (maximumRow != NoRow)
            painter.drawText(markHalf(maximumRow), Qt::AlignCenter, QStringLiteral("max-min"));
    } else {
        if (minimumRow != NoRow)
            painter.drawText(markHalf(minimumRow), Qt::AlignCenter, QStringLiteral("min"));
        if (maximumRow != NoRow)
            painter.drawText(markHalf(maximumRow), Qt::AlignCenter, QStringLiteral("max"));
    }
    painter.restore();
}
