/*
 * Judges and paints the flicker-mode table, one page of numbered periods at a time, with the
 * limits above and a result row below. Each data update from the model runs onDataUpdated(), which
 * judges, turns the page if it is full and then announces the results; painting only reads what
 * m_judgement holds. The page number lives both in m_curPage, used by drawTable(), and in the
 * settings, used by drawPeriods(), so a change to one must be written to the other. The result
 * getters judge again before they answer and so do not depend on a paint.
 */
#include "WinFlickerNumeric_FlickerMode.h"

#include "ConnectManager.h"
#include "FlickerTablePictures.h"
#include "GglobalDataTable.h"
#include "InstrumentCommands.h"
#include "MeasureWindow.h"
#include "MeasureWindowHost.h"
#include "ScreenDpiAdapter.h"
#include "SettingsAccess.h"
#include "ValueFormat.h"

#include <QDebug>
#include <QPainter>

#include <algorithm>

namespace {

// The quantities in column order (column = item + 1).
const char *const Headers[] = {"dc[%]", "dmax[%]", "d(t)[ms,%]", "Pst", "Plt"};
// drawBackground() indexes Headers by item up to this count, so the two must change together.
constexpr int ItemCount = FlickerPeriodJudgement::ItemCount;
constexpr int ResultRow = WinFlickerNumeric_FlickerMode::PeriodsPerPage + 1;

QString pageKey()
{
    return QString::fromLatin1(FlickerKeys::PageIndex);
}

// The limits are shown with one decimal fewer than the display resolution.
QString limitText(double limit)
{
    return QString::number(limit, 'f', std::max(displayResolution() - 1, 0));
}

// The period row (1-12) of a period number.
int rowOfPeriod(int period)
{
    // Each page starts again at row 1: period 12 has remainder 0 but belongs in row 12, period 13
    // goes to row 1 and period 24 to row 12 again.
    const int row = period % WinFlickerNumeric_FlickerMode::PeriodsPerPage;
    return row == 0 ? WinFlickerNumeric_FlickerMode::PeriodsPerPage : row;
}

} // namespace

WinFlickerNumeric_FlickerMode::WinFlickerNumeric_FlickerMode(MeasureWindowHost *host, QWidget *parent)
    : QWidget(parent)
    , m_model(GcfgDataFlicker::instance())
    , m_host(host)
{
    m_limitText = tr("Limit");
    m_resultText = tr("Result");
    if (m_model)
        m_model->setFlickerCount(0);
    m_titleOne.load(FlickerTablePictures::TitleOne);
    m_titleTwo.load(FlickerTablePictures::TitleTwo);
    m_showOne.load(FlickerTablePictures::ShowOne);
    m_showTwo.load(FlickerTablePictures::ShowTwo);
    slotClearResult();

    // Built while another display is shown, the page leaves that display's
    // data request alone: entering the flicker display asks for its data.
    if (GglobalDataTable::instance()->shownWindows() & MW_FLICKER) {
        ConnectManager *link = ConnectManager::instance();
        link->sendCommand(InstrumentCommands::ClearDataType);
        link->sendCommand(DisplayQueries::Flicker);
    }

    if (m_model) {
        connect(m_model, &GcfgDataFlicker::sigLimitValueChanged, this, QOverload<>::of(&QWidget::update));
        connect(m_model, &GcfgDataFlicker::sigCountChanged, this, QOverload<>::of(&QWidget::update));
        connect(m_model, &GcfgDataFlicker::sigUserReset, this, &WinFlickerNumeric_FlickerMode::slotResetTable);
        // Judged on every data update, shown or not, so that a report reads the results of the data.
        connect(m_model, &GcfgDataFlicker::sigPckDataUpdate, this, &WinFlickerNumeric_FlickerMode::onDataUpdated);
    }
    if (m_host)
        m_host->followSizeChanges(this, [this](bool maximized) { onSizeChanged(maximized); });
}

WinFlickerNumeric_FlickerMode::~WinFlickerNumeric_FlickerMode() = default;

// --- Results -----------------------------------------------------------------

bool WinFlickerNumeric_FlickerMode::getItemResult(int element, int item)
{
    // Judging first makes the answer fit the model's present data even if no update signal has
    // been handled since it changed. Without a model, the answer is whatever m_judgement already
    // holds.
    if (m_model)
        m_judgement.judge(*m_model);
    return m_judgement.itemResult(element, item);
}

bool WinFlickerNumeric_FlickerMode::getPeriodItemResult(int element, int item, int periodIndex)
{
    // periodIndex counts from 0, so period 13 has index 12; drawPeriods() likewise passes period -
    // 1.
    if (m_model)
        m_judgement.judge(*m_model);
    return m_judgement.periodResult(element, item, periodIndex);
}

bool WinFlickerNumeric_FlickerMode::getElementResult()
{
    // The displayed element comes from the model, so without one there is nothing to look up and
    // the answer is failed.
    if (!m_model)
        return false;
    m_judgement.judge(*m_model);
    return m_judgement.elementResult(*m_model, m_model->checkDisplayElement());
}

bool WinFlickerNumeric_FlickerMode::getTotalResult()
{
    if (m_model)
        m_judgement.judge(*m_model);
    return m_judgement.totalResult();
}

void WinFlickerNumeric_FlickerMode::onDataUpdated()
{
    // m_model needs no null test here or in turnPageWhenFull(), because this slot is connected
    // only when a model exists. readyShow comes last, so a receiver finds both the judgements and
    // the page number up to date.
    const bool displayedJudged = m_judgement.judge(*m_model);
    turnPageWhenFull();
    if (displayedJudged)
        emit readyShow();
}

void WinFlickerNumeric_FlickerMode::turnPageWhenFull()
{
    if (!m_bTurnAuto || m_model->getMeasureMode() != GcfgDataFlicker::FlickerMode
        || m_model->getMeasureStatus() != GcfgDataFlicker::StateRunning)
        return;
    const int element = m_model->checkDisplayElement();
    if (!FlickerPeriodJudgement::isElement(element) || m_model->isCompleted(element))
        return;
    const int pageEnd = PeriodsPerPage * m_curPage;
    // The running period is the counter + 1. On page 1 a counter of 10 gives last = 11 and the
    // page stays; a counter of 11 gives 12, the page end, and the checks below decide. With a
    // count of 10, last cannot pass 10 and page 1 stays.
    const int last = std::min({pageEnd, m_model->getDmaxCount(element) + 1, m_model->getCount()});
    if (last != pageEnd)
        return;
    // Reaching the last period is not enough: every record of the page must be there and the last
    // period must have its Pst, or the page would turn before its values could be shown.
    for (int period = pageEnd - PeriodsPerPage + 1; period <= last; ++period) {
        if (!m_model->periodRecord(element, period - 1))
            return;
    }
    if (!m_model->isPstReady(element, last - 1))
        return;
    // The new page is stored before the signal goes out, so a receiver already reads it from the
    // settings. Unlike showPage(), this path sends no page command to the instrument itself.
    ++m_curPage;
    qDebug() << "measeure curPage=" << m_curPage;
    SettingsAccess::setValue(pageKey(), m_curPage);
    emit sigTurnToNextPage(m_curPage);
}

void WinFlickerNumeric_FlickerMode::slotClearResult()
{
    if (m_model)
        m_model->setFlickerCount(0);
    // The page number stays as it is and no repaint is requested; slotResetTable() does both as
    // well as clearing.
    m_judgement.clear();
}

void WinFlickerNumeric_FlickerMode::slotResetTable()
{
    if (m_model)
        m_model->setFlickerCount(0);
    // The member and the setting go back to 1 together; otherwise drawPeriods() would show values
    // of the old page beside the period numbers of page 1.
    m_curPage = 1;
    SettingsAccess::setValue(pageKey(), m_curPage);
    m_judgement.clear();
    update();
}

// --- Pages -------------------------------------------------------------------

void WinFlickerNumeric_FlickerMode::setCurPage(int page)
{
    m_curPage = page;
    SettingsAccess::setValue(pageKey(), page);
}

void WinFlickerNumeric_FlickerMode::showPage(int page)
{
    setCurPage(page);
    update();
    ConnectManager::instance()->sendCommand(QString(InstrumentCommands::FlickerDisplayPage).arg(page));
}

void WinFlickerNumeric_FlickerMode::slotTurnPage(int pageIndex)
{
    const int element = m_model ? m_model->checkDisplayElement() : -1;
    // Without a valid displayed element there is no running period to compare with, so m_bTurnAuto
    // keeps its value, but the page is still shown.
    if (FlickerPeriodJudgement::isElement(element)) {
        // The table keeps turning by itself only while the user looks at the running period's page.
        const int running = m_model->getDmaxCount(element) + 1;
        // Integer division finds the page of the running period: a counter of 12 means period 13,
        // and (13 - 1) / 12 + 1 = 2. For period 12 both halves of the test give page 1. Choosing
        // another page stops the automatic turning, and coming back to this one starts it again.
        m_bTurnAuto = (running % PeriodsPerPage == 0 && pageIndex == running / PeriodsPerPage)
            || pageIndex == (running - 1) / PeriodsPerPage + 1;
    }
    showPage(pageIndex);
}

// --- Geometry ----------------------------------------------------------------

void WinFlickerNumeric_FlickerMode::onSizeChanged(bool status)
{
    if (status && m_host) {
        const QSize stack = m_host->centralStackSize();
        m_tableHeight = (stack.height() - MaximizedHeightReserve)
            - MaximizedScaledReserve * double(ScreenDpiAdapter::scalingFactor());
        m_rowHeight = m_tableHeight / RowUnits;
        m_tableWidth = stack.width() - MaximizedWidthReserve;
        // Half a column is the unit because a cell holds a value and a judgement side by side. A
        // table width of 1400 gives halves of 100, so a column is 200 wide and column 3 starts at
        // 600.
        m_halfColumnWidth = m_tableWidth * 0.5 / 7;
    } else {
        m_tableHeight = NormalTableHeight;
        m_tableWidth = NormalTableWidth;
        m_rowHeight = NormalRowHeight;
        m_halfColumnWidth = NormalHalfColumnWidth;
    }
    // The cached layer holds cells of the old size; dropping it keeps new texts from being painted
    // over them.
    m_background = QPixmap();
    update();
}

QRect WinFlickerNumeric_FlickerMode::cell(double x, double y, double width, double height) const
{
    return QRect(int(x), int(y), int(width), int(height));
}

QRect WinFlickerNumeric_FlickerMode::columnCell(int column, double y, double height) const
{
    return cell(2 * column * m_halfColumnWidth, y, 2 * m_halfColumnWidth, height);
}

double WinFlickerNumeric_FlickerMode::periodRowTop(int row) const
{
    // Valid from row 1 on: one m_rowHeight accounts for the header and LimitRowHeight for the
    // limit row, which does not grow with the window.
    return LimitRowHeight + row * m_rowHeight;
}

QRect WinFlickerNumeric_FlickerMode::valueHalf(int row, int column) const
{
    return cell(2 * column * m_halfColumnWidth, periodRowTop(row), m_halfColumnWidth, m_rowHeight);
}

QRect WinFlickerNumeric_FlickerMode::judgementHalf(int row, int column) const
{
    // With halves of 100, column 3 has its value at 600-699 and its judgement at 700-799.
    return cell(2 * column * m_halfColumnWidth + m_halfColumnWidth, periodRowTop(row), m_halfColumnWidth,
                m_rowHeight);
}

// --- Painting ----------------------------------------------------------------

void WinFlickerNumeric_FlickerMode::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setFont(QFont(FlickerTableTexts::FontFamily));
    painter.fillRect(rect(), QColor(0, 0, 0, 0));
    drawTable(painter);
    if (!m_model || m_model->getMeasureMode() != GcfgDataFlicker::FlickerMode)
        return;
    // A completed element keeps its periods on show after the measurement stops. In other states
    // only the limits and period numbers appear.
    if (m_model->getMeasureStatus() == GcfgDataFlicker::StateRunning
        || m_model->isCompleted(m_model->checkDisplayElement()))
        drawPeriods(painter);
}

void WinFlickerNumeric_FlickerMode::drawBackground(QPainter &painter)
{
    const double h = m_rowHeight;
    for (int column = 1; column < ColumnCount; ++column) {
        painter.drawPixmap(columnCell(column, 0, h), m_titleOne);
        painter.drawPixmap(columnCell(column, h, LimitRowHeight), m_showTwo);
    }
    painter.drawPixmap(columnCell(0, h, LimitRowHeight), m_titleTwo);
    for (int row = 1; row <= ResultRow; ++row) {
        painter.drawPixmap(columnCell(0, periodRowTop(row), h), m_titleOne);
        for (int column = 1; column < ColumnCount; ++column)
            painter.drawPixmap(columnCell(column, periodRowTop(row), h), m_showOne);
    }
    painter.setPen(Qt::white);
    for (int item = 0; item < ItemCount; ++item)
        painter.drawText(columnCell(item + 1, 0, h), Qt::AlignCenter, QString::fromLatin1(Headers[item]));
    painter.setPen(Qt::black);
    painter.drawText(columnCell(0, h, LimitRowHeight), Qt::AlignCenter, m_limitText);
    painter.drawText(columnCell(0, periodRowTop(ResultRow), h), Qt::AlignCenter, m_resultText);
}

void WinFlickerNumeric_FlickerMode::drawTable(QPainter &painter)
{
    FlickerTablePictures::paintCachedLayer(m_background, *this, painter,
                                           [this](QPainter &layer) { drawBackground(layer); });

    const double h = m_rowHeight;
    painter.setPen(Qt::black);
    if (m_model) {
        const double firstLine = h;
        // The limit row has two lines: the d(t) column puts the overflow threshold under its
        // limit, and the Plt column puts the number of periods there.
        const double secondLine = h + LimitLineHeight;
        const auto drawLimit = [&](int column, double top, const QString &text) {
            painter.drawText(columnCell(column, top, LimitLineHeight), Qt::AlignCenter, text);
        };
        drawLimit(1, firstLine, limitText(m_model->getDcLimit()));
        drawLimit(2, firstLine, limitText(m_model->getDmaxLimit()));
        drawLimit(3, firstLine, formatValueWithUnit(double(m_model->getDtLimit()), QString()));
        drawLimit(4, firstLine, limitText(m_model->getPstLimit()));
        drawLimit(5, firstLine, limitText(m_model->getPltLimit()));
        drawLimit(3, secondLine, limitText(m_model->getOverflowThreshold()));
        drawLimit(5, secondLine, QStringLiteral("N:%1").arg(m_model->getCount()));
    }
    const int count = m_model ? m_model->getCount() : 0;
    // Page 2 with a count of 18 numbers periods 13 to 18 in rows 1 to 6 and leaves the other rows
    // blank. The numbers depend on the count alone, not on what has been measured.
    const int last = std::min(PeriodsPerPage * m_curPage, count);
    for (int period = PeriodsPerPage * m_curPage - PeriodsPerPage + 1; period <= last; ++period)
        painter.drawText(columnCell(0, periodRowTop(rowOfPeriod(period)), h), Qt::AlignCenter,
                         QString::number(period));
}

void WinFlickerNumeric_FlickerMode::drawJudgement(QPainter &painter, const QRect &rect, bool passed)
{
    painter.setPen(passed ? Qt::green : Qt::red);
    painter.drawText(rect, Qt::AlignCenter, passed ? FlickerTableTexts::Pass : FlickerTableTexts::Fail);
    // Values and unjudged marks are painted with the pen they find, so the colour must not stay
    // set.
    painter.setPen(Qt::black);
}

void WinFlickerNumeric_FlickerMode::drawUnjudged(QPainter &painter, const QRect &rect)
{
    painter.drawText(rect, Qt::AlignCenter, FlickerTableTexts::Unjudged);
}

void WinFlickerNumeric_FlickerMode::drawPeriods(QPainter &painter)
{
    painter.setPen(Qt::black);
    const int element = m_model->checkDisplayElement();
    if (!FlickerPeriodJudgement::isElement(element))
        return;
    const int counter = m_model->getDmaxCount(element);
    if (counter < 0)
        return;
    const int page = SettingsAccess::value(pageKey(), 1).toInt();
    const int first = PeriodsPerPage * page - PeriodsPerPage + 1;
    // On page 2 with a counter of 14 and a count of 24 this gives min(24, 15, 24) = 15, so periods
    // 13 to 15 are drawn, the running one included. If the counter has not reached the page, last
    // lies below first and the loop does not run.
    const int last = std::min({PeriodsPerPage * page, counter + 1, m_model->getCount()});
    const auto drawValue = [&](int row, int item, double value) {
        painter.drawText(valueHalf(row, item + 1), Qt::AlignRight | Qt::AlignVCenter,
                         formatDisplayValueByResolution(value));
    };

    // The result row shows the latest Plt of the page, drawn once.
    const FLICKER_RECORD_TYPE *latestPlt = nullptr;
    for (int period = first; period <= last; ++period) {
        // The first missing record ends the page, so periods after a gap are not drawn.
        const FLICKER_RECORD_TYPE *record = m_model->periodRecord(element, period - 1);
        if (!record)
            break;
        const int row = rowOfPeriod(period);
        for (int item = GcfgDataFlicker::TargetDc; item <= GcfgDataFlicker::TargetDt; ++item)
            drawValue(row, item, FlickerPeriodJudgement::valueOf(*record, item));
        const bool pstReady = m_model->isPstReady(element, period - 1);
        if (pstReady)
            drawValue(row, GcfgDataFlicker::TargetPst, double(record->pst));
        // A Pst that is not ready leaves both halves of its cell blank, unlike a quantity that is
        // not judged, which gets the unjudged mark.
        for (int item = GcfgDataFlicker::TargetDc; item <= GcfgDataFlicker::TargetPst; ++item) {
            if (item == GcfgDataFlicker::TargetPst && !pstReady)
                continue;
            const QRect half = judgementHalf(row, item + 1);
            if (FlickerPeriodJudgement::isJudged(*m_model, item))
                drawJudgement(painter, half, m_judgement.periodResult(element, item, period - 1));
            else
                drawUnjudged(painter, half);
        }
        // Periods are visited in ascending order, so the last one with a ready Plt wins. The
        // pointer is used only within this paint.
        if (m_model->isPltReady(element, period - 1))
            latestPlt = record;
    }
    // Without a ready Plt on this page the whole result row stays empty, the verdicts on the other
    // quantities included.
    if (!latestPlt)
        return;
    drawValue(ResultRow, GcfgDataFlicker::TargetPlt, double(latestPlt->plt));
    // itemResult() takes no period, so these verdicts stand for the element's quantity, whereas
    // the rows above show one period each.
    for (int item = 0; item < ItemCount; ++item) {
        const QRect half = judgementHalf(ResultRow, item + 1);
        if (FlickerPeriodJudgement::isJudged(*m_model, item))
            drawJudgement(painter, half, m_judgement.itemResult(element, item));
        else
            drawUnjudged(painter, half);
    }
}
