/*
 * Shows one of nine sub-pages of measurement tables at a time and sizes them to the page. The
 * constructor makes only the models, delegates and query texts; ensureContents makes the views,
 * and until it has run a page turn is merely remembered. A turn goes through m_currentPage: the
 * slots set it, turnToCurrentPage swaps the tables and sendPageCommands requests the data. Sizes
 * are set not in the slots but in paintEvent, which runs layoutTables when m_needsLayout is set.
 * The views borrow models and delegates owned here, so the views have to be deleted first.
 */
#include "WinNumeric_itemAll.h"

#include "Com_TabBar.h"
#include "ConnectManager.h"
#include "GPowerAnalyzer.h"
#include "GcfgDataNumeric.h"
#include "GdelegateDataNumericAll.h"
#include "GdelegateDataNumericAllpage35.h"
#include "GmodelDataNumericAll_page1.h"
#include "GmodelDataNumericAll_page2.h"
#include "GmodelDataNumericAll_page3Left.h"
#include "GmodelDataNumericAll_page3Right.h"
#include "GmodelDataNumericAll_page4.h"
#include "GmodelDataNumericAll_page5.h"
#include "GmodelDataNumericAll_page6.h"
#include "GmodelDataNumericAll_page7.h"
#include "GmodelDataNumericAll_page8.h"
#include "GmodelDataNumericAll_page9Left.h"
#include "GmodelDataNumericAll_page9Right.h"
#include "InstrumentCommands.h"
#include "NumericPageContents.h"
#include "ShownWindowsQuery.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPainter>
#include <QSpacerItem>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const QColor PageBackground(0xb9, 0xd4, 0xdf);
const QString PageStyle =
    QStringLiteral("background: #b9d4df;border: 0px;QTableView{border: 0px; margin: 0px; background: #b9d4df;}");
const QString HeaderStyle = QStringLiteral("QHeaderView::section{        border-image:url(:/numeric/all_bigTitle.png);"
                                           "        color:#ffffff;        background-color: #b9d4df;        margin: 2px}");
const QString FontFamily = QStringLiteral("微软雅黑");
constexpr int FontWeight = 50;
constexpr int SpacerSize = 2;

// Rows take h / (R + 2) of the page, at most this share of it.
constexpr double MaxRowShare = 0.066;
// rowHeight divides the page by two rows more than the table has; the header takes 1.87 of those
// two, which leaves 0.13 of a row spare.
constexpr double HeaderRowFactor = 1.87;
// The width is divided by one more than the number of columns and then widened by this. Up to 20
// columns still fit the page: 7 take 7 * 1.05 / 8, about 92 % of its width, and 20 take exactly
// all of it.
constexpr double ColumnWidthFactor = 1.05;
// A column is at most this much wider than its row is high, and at least this wide.
constexpr double RowToColumnRatio = 0.32;
constexpr int MinColumnWidth = 80;
// The label and value columns of the two-column panels.
constexpr double PanelLabelColumnShare = 0.8;
constexpr double PanelValueColumnShare = 1.2;
// Header font: a share of the header height, or of the first column's width
// once the header is relatively high.
constexpr double HeaderAspectLimit = 0.32;
constexpr double PanelHeaderFontShare = 0.28;
constexpr double WiringHeaderFontShare = 0.32;
constexpr double TableHeaderFontShare = 0.4;
constexpr double WideHeaderFontShare = 0.4;

using Table = WinNumeric_itemAll::Table;

bool isPanelSubPage(int subPage)
{
    return subPage == 3 || subPage == 5;
}

// True for the tables that stand alone on their sub-page. Their columns are held at 80 or more, so
// together they can be wider than the page: 20 columns need at least 1600 pixels.
bool scrollsHorizontally(Table table)
{
    switch (table) {
    case WinNumeric_itemAll::Page1Table:
    case WinNumeric_itemAll::Page2Table:
    case WinNumeric_itemAll::Page5Table:
    case WinNumeric_itemAll::Page6Table:
    case WinNumeric_itemAll::Page7Table:
    case WinNumeric_itemAll::Page8Table: return true;
    default: return false;
    }
}

bool isPanelTable(Table table)
{
    return table == WinNumeric_itemAll::Page3LeftTable || table == WinNumeric_itemAll::Page3RightTable
        || table == WinNumeric_itemAll::Page9LeftTable || table == WinNumeric_itemAll::Page9RightTable;
}

void send(const QString &command)
{
    ConnectManager::instance()->sendCommand(command);
}

WinNumeric_itemAll *g_page = nullptr;

} // namespace

WinNumeric_itemAll *WinNumeric_itemAll::current()
{
    return g_page;
}

WinNumeric_itemAll::WinNumeric_itemAll(QWidget *parent)
    : QWidget(parent)
{
    createModels();
    m_delegate = std::make_unique<GdelegateDataNumericAll>();
    m_panelDelegate = std::make_unique<GdelegateDataNumericAllpage35>();

    m_currentPage = 1;
    const QString basic = QString(DisplayQueries::Basic) + DisplayQueries::SigmaBasic;
    for (int subPage : {1, 2, 3, 5, 9})
        m_queries.insert(subPage, basic);
    m_queries.insert(WiringSubPage, basic + DisplayQueries::VectorData);
    for (int subPage : {6, 7})
        m_queries.insert(subPage, basic + DisplayQueries::HarmonicOrder);
    m_queries.insert(8, basic + DisplayQueries::HarmonicInfo);

    if (GcfgDataNumeric *numeric = GcfgDataNumeric::instance()) {
        connect(numeric, &GcfgDataNumeric::sigNumAllPageReset, this,
                qOverload<int>(&WinNumeric_itemAll::slotPageChanged));
        connect(numeric, &GcfgDataNumeric::sigChangeToPage9, this, [this] { slotPageChanged(LastSubPage); });
        connect(numeric, &GcfgDataNumeric::sigAllItemOrderChanged, this, qOverload<>(&QWidget::update));
    }
    g_page = this;
}

void WinNumeric_itemAll::ensureContents()
{
    // m_box marks the contents as made. It is set first, so a call that comes back here while the
    // rest is being built returns at once instead of building twice.
    if (m_box)
        return;
    m_box = new QHBoxLayout;
    m_tableColumn = new QVBoxLayout;
    m_tableArea = new QWidget(this);
    m_tableRow = new QHBoxLayout(m_tableArea);
    m_sideArea = new QWidget(m_tableArea);
    m_sideColumn = new QVBoxLayout(m_sideArea);
    m_sideArea->hide();
    m_pageBar = new Com_TabBar(SubPageCount, PageBarAlignMode, nullptr, PageBarPageSize);
    // Set before the bar is connected below, so putting the bar on the remembered sub-page cannot
    // itself turn the page and send commands.
    m_pageBar->setTabbarIndex(m_pendingBarIndex);

    for (QTableView *&table : m_tables)
        table = createTable();
    for (int i = 0; i < TableCount; ++i) {
        const Table which = Table(i);
        // A view takes ownership of neither its model nor its delegate; both stay with the
        // unique_ptr members, and the tables share two delegates.
        m_tables[std::size_t(i)]->setModel(m_models[std::size_t(i)].get());
        m_tables[std::size_t(i)]->setItemDelegate(isPanelTable(which)
                                                      ? static_cast<QAbstractItemDelegate *>(m_panelDelegate.get())
                                                      : static_cast<QAbstractItemDelegate *>(m_delegate.get()));
        if (scrollsHorizontally(which))
            m_tables[std::size_t(i)]->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    }

    setStyleSheet(PageStyle);
    for (QBoxLayout *box : {static_cast<QBoxLayout *>(m_box), static_cast<QBoxLayout *>(m_tableColumn),
                            static_cast<QBoxLayout *>(m_tableRow), static_cast<QBoxLayout *>(m_sideColumn)}) {
        box->setContentsMargins(0, 0, 0, 0);
        box->setSpacing(0);
    }
    m_tableColumn->addWidget(m_tableArea);
    m_box->addLayout(m_tableColumn);
    m_box->addWidget(m_pageBar);
    m_box->addItem(new QSpacerItem(SpacerSize, SpacerSize, QSizePolicy::Fixed, QSizePolicy::Fixed));
    setLayout(m_box);
    showSubPage();

    connect(m_pageBar, &Com_TabBar::sigPageIndexChanged, this, qOverload<int>(&WinNumeric_itemAll::slotPageChanged));
    for (QTableView *table : m_tables)
        connect(table, &QTableView::pressed, this, &WinNumeric_itemAll::slotTableViewClicked);

    m_tables[Page1Table]->selectRow(0);
    // A sub-page turned to before the tables were made has the row selected
    // that turning to it selects.
    if (m_turnedBeforeContents)
        selectFirstTableRow(m_pendingFirstRow);
    for (QTableView *shown : shownTables())
        shown->clearFocus();
    // The first call may come from paintEvent, when this widget is already visible; Qt does not
    // show children added to a visible parent at once.
    showMadeChildren(this);
}

QTableView *WinNumeric_itemAll::table(Table which)
{
    ensureContents();
    return m_tables[std::size_t(which)];
}

Com_TabBar *WinNumeric_itemAll::pageBar()
{
    ensureContents();
    return m_pageBar;
}

WinNumeric_itemAll::~WinNumeric_itemAll()
{
    if (g_page == this)
        g_page = nullptr;
    // The views go before the models and delegates they show.
    for (QTableView *&view : m_tables) {
        // Members are destroyed after this body and child widgets later still, in the QWidget
        // destructor, so the models would otherwise go before their views. Tables whose sub-page
        // was never shown have no parent, and this is what frees them. If the tables were not
        // made, the pointers are null and delete does nothing.
        delete view;
        view = nullptr;
    }
}

void WinNumeric_itemAll::createModels()
{
    const auto put = [this](Table which, QAbstractItemModel *model) { m_models[std::size_t(which)].reset(model); };
    put(Page1Table, new GmodelDataNumericAll_page1);
    put(Page2Table, new GmodelDataNumericAll_page2);
    put(Page3LeftTable, new GmodelDataNumericAll_page3Left(&m_cellSizes));
    put(Page3RightTable, new GmodelDataNumericAll_page3Right(&m_cellSizes));
    m_page4Left = new GmodelDataNumericAll_page4Left;
    m_page4Right = new GmodelDataNumericAll_page4Right;
    m_page4RightPN = new GmodelDataNumericAll_page4RightPN;
    put(Page4LeftTable, m_page4Left);
    put(Page4RightTable, m_page4Right);
    put(Page4RightPNTable, m_page4RightPN);
    put(Page9LeftTable, new GmodelDataNumericAll_page9Left(&m_cellSizes));
    put(Page9RightTable, new GmodelDataNumericAll_page9Right(&m_cellSizes));
    put(Page5Table, new GmodelDataNumericAll_page5);
    put(Page6Table, new GmodelDataNumericAll_page6);
    put(Page7Table, new GmodelDataNumericAll_page7);
    put(Page8Table, new GmodelDataNumericAll_page8);
}

QTableView *WinNumeric_itemAll::createTable()
{
    auto *table = new QTableView;
    // Needed for selectRow, which does nothing when single items, not rows, are what can be
    // selected.
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table->setShowGrid(false);
    table->verticalHeader()->hide();
    // Cells take their share of the page: without this the headers keep them
    // at their style's minimum and the last rows fall off a small pane.
    table->verticalHeader()->setMinimumSectionSize(1);
    table->horizontalHeader()->setMinimumSectionSize(1);
    table->setAlternatingRowColors(false);
    table->setFocusPolicy(Qt::NoFocus);
    table->horizontalHeader()->setSectionsClickable(false);
    table->horizontalHeader()->setStyleSheet(HeaderStyle);
    table->hide();
    return table;
}

QAbstractItemModel *WinNumeric_itemAll::model(Table which) const
{
    return m_models[std::size_t(which)].get();
}

QList<WinNumeric_itemAll::Table> WinNumeric_itemAll::subPageTables(int subPage)
{
    // Sub-page numbers and table names part from 5 on: sub-page 5 shows the Page9 tables, and 6 to
    // 9 show Page5 to Page8.
    switch (subPage) {
    case 1: return {Page1Table};
    case 2: return {Page2Table};
    case 3: return {Page3LeftTable, Page3RightTable};
    case 4: return {Page4LeftTable, Page4RightTable, Page4RightPNTable};
    case 5: return {Page9LeftTable, Page9RightTable};
    case 6: return {Page5Table};
    case 7: return {Page6Table};
    case 8: return {Page7Table};
    case 9: return {Page8Table};
    default: return {};
    }
}

// Goes by m_currentPage, not m_shownPage, so after a turn it already gives the new tables. Before
// ensureContents has run the entries are null, so it may be used only once the contents exist.
QList<QTableView *> WinNumeric_itemAll::shownTables() const
{
    QList<QTableView *> tables;
    for (Table which : subPageTables(m_currentPage))
        tables << m_tables[std::size_t(which)];
    return tables;
}

void WinNumeric_itemAll::turnToCurrentPage(bool firstRow)
{
    if (!m_box) {
        // The bar of the tables made later selects only a sub-page it has a button for.
        if (m_currentPage >= 1 && m_currentPage <= SubPageCount)
            m_pendingBarIndex = m_currentPage;
        m_turnedBeforeContents = true;
        m_pendingFirstRow = firstRow;
        return;
    }
    showSubPage();
    m_pageBar->setTabbarIndex(m_currentPage);
    selectFirstTableRow(firstRow);
}

void WinNumeric_itemAll::showSubPage()
{
    // The outgoing tables are found by m_shownPage, since m_currentPage already holds the new
    // sub-page. A table is taken out of both layouts because which of the two held it is not
    // recorded; removing it where it is not does nothing.
    for (Table which : subPageTables(m_shownPage)) {
        QTableView *view = m_tables[std::size_t(which)];
        view->hide();
        m_tableRow->removeWidget(view);
        m_sideColumn->removeWidget(view);
    }
    m_tableRow->removeWidget(m_sideArea);
    m_sideArea->hide();

    const QList<QTableView *> tables = shownTables();
    for (int i = 0; i < tables.size(); ++i) {
        QTableView *view = tables.at(i);
        if (i == 0) {
            view->setParent(m_tableArea);
            m_tableRow->addWidget(view);
        } else {
            view->setParent(m_sideArea);
            m_sideColumn->addWidget(view);
        }
        view->show();
        view->clearSelection();
    }
    if (tables.size() > 1) {
        m_tableRow->addWidget(m_sideArea);
        m_sideArea->show();
    }
    m_shownPage = m_currentPage;
}

void WinNumeric_itemAll::selectFirstTableRow(bool firstRow)
{
    const QList<QTableView *> tables = shownTables();
    if (tables.isEmpty())
        return;
    QTableView *first = tables.first();
    first->clearSelection();
    // A model without rows gives row -1 for the last row, which selectRow ignores.
    const int rows = first->model()->rowCount();
    first->selectRow(firstRow ? 0 : rows - 1);
}

void WinNumeric_itemAll::slotPageChanged(int index)
{
    m_needsLayout = true;
    // From sub-page 2 a turn to 4 ends on 5, from 6 it ends on 3. m_currentPage still holds the
    // old sub-page here, which is how the direction is known.
    if (index == WiringSubPage && GPowerAnalyzer::instance()->wiringGroupCapacity() == 0)
        index = m_currentPage < WiringSubPage ? WiringSubPage + 1 : WiringSubPage - 1;
    m_currentPage = index;
    turnToCurrentPage(true);
    sendPageCommands();
    if (GcfgDataNumeric *numeric = GcfgDataNumeric::instance())
        numeric->setAllPage(index);
    update();
}

void WinNumeric_itemAll::slotPageChanged(int index, int dir)
{
    m_needsLayout = true;
    m_currentPage = index;
    turnToCurrentPage(dir != 0);
    sendPageCommands();
    update();
}

void WinNumeric_itemAll::slotTableViewClicked(const QModelIndex &index)
{
    QList<QTableView *> tables = shownTables();
    // The first table is cleared even when not shown, as ensureContents selects a row in it
    // whatever the sub-page. Clearing all of these first leaves one selected row across tables
    // that stand side by side.
    tables << m_tables[Page1Table];
    for (QTableView *view : tables)
        view->clearSelection();
    if (auto *pressed = qobject_cast<QTableView *>(sender()))
        pressed->selectRow(index.row());
}

void WinNumeric_itemAll::slotInitPage4Wiring()
{
    m_page4Left->initWiring();
    m_page4Right->initWiring();
    m_page4RightPN->initWiring();
}

QString WinNumeric_itemAll::dataRequestCommand() const
{
    const QString query = m_queries.value(m_currentPage);
    if (m_currentPage == 6 || m_currentPage == 7) {
        const GcfgDataNumeric *numeric = GcfgDataNumeric::instance();
        // The order is filled in at each call, so a request sent after it changed asks for the new
        // one; without a numeric model it is 0.
        return query.arg(numeric ? numeric->getAllOrderIndex() : 0);
    }
    return query;
}

void WinNumeric_itemAll::sendPageCommands()
{
    // A restore or reset turns the page while the window shows another one:
    // its queries would replace those of the shown page.
    const GcfgDataNumeric *numeric = GcfgDataNumeric::instance();
    if (!numeric || numeric->getPageMode() != GcfgDataNumeric::ItemAll)
        return;
    send(QString(InstrumentCommands::NumericAllPage).arg(m_currentPage));
    send(InstrumentCommands::ClearDataType);
    // A sub-page outside 1 to 9 has no query; there is nothing to send for it.
    const QString query = dataRequestCommand();
    if (!query.isEmpty())
        send(query);
    const QString shown = buildShownWindowsQueryCommand();
    if (!shown.isEmpty())
        send(shown);
}

void WinNumeric_itemAll::paintEvent(QPaintEvent *event)
{
    ensureContents();
    {
        // The painter has its own block so that it has ended before the layout and the base
        // class's paintEvent run; a widget takes one active painter at a time.
        QPainter painter(this);
        painter.fillRect(rect(), PageBackground);
    }
    if (m_needsLayout) {
        layoutTables(width(), height());
        // update() only schedules a paint, and by then the flag below is false, so the tables are
        // laid out once and the page does not keep repainting itself.
        update();
        m_needsLayout = false;
    }
    QWidget::paintEvent(event);
}

void WinNumeric_itemAll::resizeEvent(QResizeEvent *event)
{
    m_needsLayout = true;
    QWidget::resizeEvent(event);
}

void WinNumeric_itemAll::closeEvent(QCloseEvent *event)
{
    event->ignore();
}

void WinNumeric_itemAll::layoutTables(double width, double height)
{
    const QList<QTableView *> tables = shownTables();
    // A sub-page outside 1 to 9 has no tables, and a height of 0 would make rowHeight divide by
    // zero.
    if (tables.isEmpty() || height <= 0.0)
        return;
    int rows = tables.at(0)->model()->rowCount();
    int columns = tables.at(0)->model()->columnCount();
    // Tables side by side share the height, so the longer one gives the rows, and share the width,
    // so their columns add up: 10 and 12 rows with 2 columns each count as 12 rows and 4 columns.
    // The third table of sub-page 4 is not counted.
    if (tables.size() > 1) {
        rows = std::max(rows, tables.at(1)->model()->rowCount());
        columns += tables.at(1)->model()->columnCount();
    }
    const double row = rowHeight(rows, height);
    m_tableFont.setFamily(FontFamily);
    m_tableFont.setWeight(FontWeight);
    const double column = columnWidth(m_currentPage, columns, width, row);
    // At 20 rows and a height of 700 a row is 31.8, the header 59 and a data row 31 pixels;
    // cutting the fractions off keeps the sum, 679, within the page.
    const int headerHeight = int(HeaderRowFactor * row);
    m_cellSizes.headerCell = headerHeight;
    m_cellSizes.dataCell = int(row);

    if (isPanelSubPage(m_currentPage)) {
        for (QTableView *view : tables) {
            view->horizontalHeader()->setFixedHeight(headerHeight);
            view->setFont(m_tableFont);
            view->setColumnWidth(0, int(PanelLabelColumnShare * column));
            view->setColumnWidth(1, int(PanelValueColumnShare * column));
            view->verticalHeader()->setDefaultSectionSize(int(row));
            setHeaderFont(view);
        }
        return;
    }
    for (QTableView *view : tables) {
        view->horizontalHeader()->setFixedHeight(headerHeight);
        view->setFont(m_tableFont);
        view->horizontalHeader()->setDefaultSectionSize(int(column));
        view->verticalHeader()->setDefaultSectionSize(int(row));
        setHeaderFont(view);
    }
}

double WinNumeric_itemAll::rowHeight(int rows, double pageHeight)
{
    // The limit takes over at 13 rows or fewer: 14 rows give 1/16 or 6.25 % of the height each,
    // while 13 give 1/15 or 6.67 % and are held at 6.6 %, which is 46.2 on a page 700 high.
    const double row = pageHeight / (rows + 2);
    return row / pageHeight > MaxRowShare ? MaxRowShare * pageHeight : row;
}

double WinNumeric_itemAll::columnWidth(int subPage, int columns, double pageWidth, double rowHeight)
{
    // At a width of 1000, 7 columns get 131.25 each. A row 31.8 high limits that to 99.4, and a
    // row 20 high to 62.5, which the minimum then raises to 80.
    const double column = pageWidth / (columns + 1) * ColumnWidthFactor;
    if (isPanelSubPage(subPage) || subPage == WiringSubPage)
        return column;
    return std::max(std::min(column, rowHeight / RowToColumnRatio), double(MinColumnWidth));
}

void WinNumeric_itemAll::setHeaderFont(QTableView *table)
{
    // The header's fixed height, set just before; its geometry follows at the next layout.
    const double headerHeight = table->horizontalHeader()->minimumHeight();
    const double firstColumn = table->columnWidth(0);
    const bool high = firstColumn > 0 && headerHeight / firstColumn > HeaderAspectLimit;
    double share = TableHeaderFontShare;
    if (isPanelSubPage(m_currentPage))
        share = PanelHeaderFontShare;
    else if (m_currentPage == WiringSubPage)
        share = WiringHeaderFontShare;
    const double wideShare = isPanelSubPage(m_currentPage) ? PanelHeaderFontShare : WideHeaderFontShare;
    const int pixelSize = high ? int(firstColumn * HeaderAspectLimit * wideShare) : int(headerHeight * share);
    QFont font(FontFamily);
    font.setWeight(FontWeight);
    // A very narrow column cuts the size to 0, which setPixelSize does not accept.
    font.setPixelSize(std::max(1, pixelSize));
    table->horizontalHeader()->setFont(font);
}
