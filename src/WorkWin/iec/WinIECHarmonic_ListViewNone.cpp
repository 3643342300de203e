/*
 * Shows one of two tables, chosen by the model's list mode, on a page that paints a panel picture
 * behind them. The page size kept from the last resize or paint gives the panel width, from which
 * the column width follows, while the height is shared among the rows. The same panel painting
 * serves the page and, shifted to the viewport's place, the backdrops of the tables, so the
 * pictures match. New values arrive through refreshValues, which passes the call to one change
 * tracker per table.
 */
#include "WinIECHarmonic_ListViewNone.h"

#include "GcfgDataIecHarmonic.h"
#include "GmodelDataIECListviewNone.h"
#include "IecListDelegates.h"
#include "IecTableView.h"
#include "OpaquePainting.h"
#include "TabWidgets.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>

#include <iterator>

namespace {
constexpr int HarmonicMode = 0;
constexpr int BandMode = 1;
constexpr int HarmonicPanels = 4;
constexpr int BandPanels = 2;
constexpr int HeaderRowHeight = 60;
// The stacked widget's padding above the tables.
constexpr int TopPadding = 20;
// A column pair's panel less its margins holds two columns.
constexpr int PanelMargins = 22;
constexpr int ColumnsPerPanel = 2;

// The panel width of `panels` panels across a page `width` wide.
double panelWidth(double width, int panels)
{
    // A page 1006 wide gives four panels of 251 each, one 1002 wide two panels of 501. Any count
    // other than HarmonicPanels takes the second formula.
    return panels == HarmonicPanels ? (width - 6) * 0.25 + 1 : (width - 2) * 0.5 + 1;
}
} // namespace

WinIECHarmonic_ListViewNone::WinIECHarmonic_ListViewNone(QWidget *parent)
    : QWidget(parent), m_layout(new QHBoxLayout), m_stackedWidget(new StackedWidget), m_cellsPage1(nullptr),
      m_cellsPage2(nullptr)
{
    m_stackedWidget->setAttribute(Qt::WA_TranslucentBackground);
    // Its panels picture covers the page whole: a changed cell repaints the
    // page and its table, not the window and frames beneath them.
    setAttribute(Qt::WA_OpaquePaintEvent);

    m_tableViewPage1 = IecTableView::createIecTableView(IecTableView::TransparentHeader);
    m_tableViewPage1->setObjectName(QStringLiteral("tableViewPage1"));
    m_delegateOne = new NoneViewDelegateOne;
    m_tableViewPage1->setItemDelegate(m_delegateOne);
    m_tableViewPage2 = IecTableView::createIecTableView(IecTableView::TransparentHeader);
    m_tableViewPage2->setObjectName(QStringLiteral("tableViewPage2"));
    m_delegateTwo = new NoneViewDelegateTwo;
    m_tableViewPage2->setItemDelegate(m_delegateTwo);
    m_modelPageOne = new GmodelDataIECListviewNone_pageOne;
    m_modelPageTwo = new GmodelDataIECListviewNone_pageTwo;
    // A view does not take ownership of its model or delegate, so the ones made here without a
    // parent are deleted in the destructor.
    m_tableViewPage1->setModel(m_modelPageOne);
    m_tableViewPage2->setModel(m_modelPageTwo);
    for (IecTableView *table : {m_tableViewPage1, m_tableViewPage2}) {
        const bool pageOne = table == m_tableViewPage1;
        // The lambdas below outlive this loop, so they copy the pointer and the count; the arrays
        // they refer to are static.
        const int *offsets = pageOne ? NoneViewDelegateOne::ColumnOffsets : NoneViewDelegateTwo::ColumnOffsets;
        const int columns = pageOne ? int(std::size(NoneViewDelegateOne::ColumnOffsets))
                                    : int(std::size(NoneViewDelegateTwo::ColumnOffsets));
        // The first function paints the page's panels into the viewport and passes where the
        // viewport's corner lies on the page, so that the picture lines up. The second tells which
        // part of a cell is opaque; a column without an offset gets an empty rectangle, which also
        // keeps the array index in range.
        table->setBackdrop(
            [this, table](QPainter *painter, const QRegion &area) {
                paintPanels(painter, table->viewport()->mapTo(this, QPoint()), area);
            },
            [offsets, columns](const QModelIndex &index, const QRect &cell) {
                return index.column() < columns ? IecListLook::opaqueArea(index, cell, offsets[index.column()])
                                                : QRect();
            });
    }
    // The trackers need the finished tables and models, so they start out with a null table and
    // get their real contents only here.
    m_cellsPage1 = ChangedTableCells(
        m_tableViewPage1, [this](int row, int column) { return m_modelPageOne->shownText(row, column); },
        [this](const QModelIndex &index, const QRect &cell) {
            return IecListLook::drawnArea(index, cell, NoneViewDelegateOne::ColumnOffsets[index.column()],
                                          m_tableViewPage1->viewport()->width());
        });
    m_cellsPage2 = ChangedTableCells(
        m_tableViewPage2, [this](int row, int column) { return m_modelPageTwo->shownText(row, column); },
        [this](const QModelIndex &index, const QRect &cell) {
            return IecListLook::drawnArea(index, cell, NoneViewDelegateTwo::ColumnOffsets[index.column()],
                                          m_tableViewPage2->viewport()->width());
        });

    m_stackedWidget->setContentsMargins(0, 0, 0, 0);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    // The 20px of padding is the space that TopPadding takes off the height in
    // updateTableGeometry. Change both together, or the rows no longer fit the page.
    setStyleSheet(QStringLiteral("WinIECHarmonic_ListViewNone QTableView{\tborder:0px;\tbackground:transparent;}"
                                 "WinIECHarmonic_ListViewNone QStackedWidget{\tborder:0px; \tpadding-top:20px;     "
                                 "background:transparent; }"));

    m_stackedWidget->addWidget(m_tableViewPage1);
    m_stackedWidget->addWidget(m_tableViewPage2);
    m_layout->addWidget(m_stackedWidget);
    setLayout(m_layout);

    if (GcfgDataIecHarmonic *iec = GcfgDataIecHarmonic::instance())
        connect(iec, &GcfgDataIecHarmonic::sigIEChrmlistChanged, this,
                &WinIECHarmonic_ListViewNone::slotTabViewChanged);
}

WinIECHarmonic_ListViewNone::~WinIECHarmonic_ListViewNone()
{
    // The tables go before the models and delegates they use.
    delete m_stackedWidget;
    delete m_modelPageOne;
    delete m_modelPageTwo;
    delete m_delegateOne;
    delete m_delegateTwo;
}

IecTableView *WinIECHarmonic_ListViewNone::currentTable() const
{
    return static_cast<IecTableView *>(m_stackedWidget->currentWidget());
}

void WinIECHarmonic_ListViewNone::refreshValues()
{
    m_cellsPage1.refresh();
    m_cellsPage2.refresh();
}

// A mode other than 0 or 1 leaves the shown table as it is. The cell sizes follow the list mode
// the model reports, not the argument, so the model has to hold the new mode before this runs.
void WinIECHarmonic_ListViewNone::slotTabViewChanged(int mode)
{
    if (mode == HarmonicMode)
        m_stackedWidget->setCurrentWidget(m_tableViewPage1);
    else if (mode == BandMode)
        m_stackedWidget->setCurrentWidget(m_tableViewPage2);
    updateTableGeometry();
}

// Sizes only the table of the model's mode; the other one gets its sizes when the mode changes to
// it. Without a model the harmonics table is sized.
void WinIECHarmonic_ListViewNone::updateTableGeometry()
{
    const GcfgDataIecHarmonic *iec = GcfgDataIecHarmonic::instance();
    const unsigned mode = iec ? iec->getListMode() : unsigned(HarmonicMode);
    if (mode == HarmonicMode || mode == BandMode) {
        IecTableView *table = mode == HarmonicMode ? m_tableViewPage1 : m_tableViewPage2;
        const int panels = mode == HarmonicMode ? HarmonicPanels : BandPanels;
        const int rows = table->model()->rowCount();
        // Four panels on a width of 1006 give (251 - 22) / 2 = 114.5, cut to 114.
        const int columnWidth = int((panelWidth(double(m_width), panels) - PanelMargins) / ColumnsPerPanel);
        // One row is the header with its own height and the others share the rest: height 680 with
        // 21 rows gives (680 - 60 - 20) / 20 = 30. The model must have more than one row.
        const int rowHeight = int((double(m_height) - HeaderRowHeight - TopPadding) / (rows - 1));
        table->setCellGeometry(columnWidth, HeaderRowHeight, rowHeight);
    }
    update();
}

bool WinIECHarmonic_ListViewNone::event(QEvent *event)
{
    const bool handled = QWidget::event(event);
    OpaquePainting::keepAfterStyle(this, event);
    return handled;
}

void WinIECHarmonic_ListViewNone::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    paintPanels(&painter, QPoint(), event->region());
}

void WinIECHarmonic_ListViewNone::paintPanels(QPainter *painter, const QPoint &at, const QRegion &area)
{
    m_width = float(width() - 1);
    m_height = float(height());
    // The shown table decides the number of panels, not the model's mode, so the picture always
    // fits the table in front of it.
    const bool bands = m_stackedWidget->currentWidget() == m_tableViewPage2;
    const int panels = bands ? BandPanels : HarmonicPanels;
    const GcfgDataIecHarmonic *iec = GcfgDataIecHarmonic::instance();
    // Beside the graph and the state view the four panels stand one pixel in.
    const int firstX = !bands && iec && iec->getIECFlage() ? 1 : 0;
    m_panels.paint(painter, at, this, area, panels, int(panelWidth(double(m_width), panels)), firstX, int(m_height));
}

void WinIECHarmonic_ListViewNone::resizeEvent(QResizeEvent *event)
{
    qDebug() << "IEC resizeEvent height =" << m_height << "width =" << m_width;
    // Store the new size before the geometry step, which computes from these members and not from
    // the event.
    m_width = float(event->size().width());
    m_height = float(event->size().height());
    qDebug() << "IEC resizeEvent1 height =" << m_height << "width =" << m_width;
    updateTableGeometry();
    QWidget::resizeEvent(event);
}

void WinIECHarmonic_ListViewNone::showEvent(QShowEvent *event)
{
    const GcfgDataIecHarmonic *iec = GcfgDataIecHarmonic::instance();
    const unsigned mode = iec ? iec->getListMode() : unsigned(HarmonicMode);
    // Brings the shown table in line with the model's mode before the page appears; another mode
    // keeps the current table.
    if (mode == HarmonicMode || mode == BandMode)
        m_stackedWidget->setCurrentWidget(mode == HarmonicMode ? m_tableViewPage1 : m_tableViewPage2);
    currentTable()->update();
    // The cells are painted on the viewport, which is a widget of its own, so it is updated beside
    // the table.
    currentTable()->viewport()->update();
    QWidget::showEvent(event);
}
