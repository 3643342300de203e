/*
 * Shows harmonic data as two lists side by side, each a stack of tables turned by its own tab bar.
 * The left stack has a table per element and per wiring group, the right one has pages that share
 * a single list model. The widgets are made on first need; until then page turns and bar indexes
 * wait in m_pending. Page signals from the numeric model turn the stacks and, while this page's
 * mode is in force, also send the page and a fresh data query to the instrument. Painting brings
 * the left pages in line with the element count and sizes the columns and rows.
 */
#include "NumericHarmonicPage.h"

#include "Com_TabBar.h"
#include "ConnectManager.h"
#include "GPowerAnalyzer.h"
#include "GcfgDataNumeric.h"
#include "GdelegateDataNumericHarm.h"
#include "GmodelDataNumericHarm_StdPage.h"
#include "GmodelDataNumericHarm_WiringPage.h"
#include "InstrumentCommands.h"
#include "NumericPageContents.h"
#include "SettingsAccess.h"
#include "ShownWindowsQuery.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPainter>
#include <QStackedWidget>
#include <QTableView>

namespace {
// The same colour as #b9d4df in PageStyle; the two have to change together.
const QColor PageBackground(0xb9, 0xd4, 0xdf);
const QString PageStyle = QStringLiteral("QTableView{border: 0px; margin: 0px; background: #b9d4df;};background:#b9d4df;");
// The layout's stretch factors are the shares times 100 (bars) or 1000 (lists).
constexpr int BarStretchScale = 100;
// The layout weighs stretch factors against each other, so a list's share counts ten times as much
// as an equal share of a bar.
constexpr int ListStretchScale = 1000;
constexpr int SideMargin = 2;
// The list's width is shared by 38 units: 5 for each order column, 7 for the others.
constexpr double ListWidthUnits = 38.0;
constexpr double OrderColumnUnits = 5.0;
constexpr double ValueColumnUnits = 7.0;
// With order columns at 0 and 3, six columns use up the units exactly: 2 × 5 + 4 × 7 = 38.
constexpr int SecondOrderColumn = 3;
constexpr int LeftColumnsShare = 2;

void send(const QString &command)
{
    ConnectManager::instance()->sendCommand(command);
}

// Cuts the fraction off: a ratio of 0.125 at scale 100 gives 12.
int stretchOf(double ratio, int scale)
{
    return int(ratio * scale);
}
} // namespace

NumericHarmonicPage::NumericHarmonicPage(const Variant &variant, QAbstractItemModel *listModel,
                                         QAbstractItemDelegate *(*makeListDelegate)(QObject *parent),
                                         QWidget *parent)
    : QWidget(parent), m_variant(variant), m_makeListDelegate(makeListDelegate), m_listModel(listModel)
{
    // The page takes ownership of the list model, which must not be null.
    m_listModel->setParent(this);
    if (GcfgDataNumeric *numeric = GcfgDataNumeric::instance()) {
        // Until the left bar exists, this count is the limit for the left index selectBarIndexes()
        // accepts, and later the number of buttons the bar is first made with.
        m_pending.leftBarTabs = numeric->getHarmListStdPageInfo().pageCount;
        connect(numeric, &GcfgDataNumeric::sigHarmListStdPageChanged, this,
                &NumericHarmonicPage::slotHarmStdPageChanged);
        connect(numeric, &GcfgDataNumeric::sigCurTabbarIndexChanged, this,
                &NumericHarmonicPage::slotTabbarIndexChanged);
        // A page turn only marks the layout as due in m_needsLayout; this repaint is what carries
        // it out.
        connect(numeric, &GcfgDataNumeric::sigCurTabbarIndexChanged, this, qOverload<>(&QWidget::update));
    }
}

// Makes all the widgets once, with m_layout as the mark that it has been done. A table is made for
// every element and group the page can ever show, so updateLeftPages() later only picks from them
// and creates none.
void NumericHarmonicPage::ensureContents()
{
    if (m_layout)
        return;
    // The page's look first and every widget made in its final place: a
    // style sheet set later, or a widget moved to another parent, restyles
    // the whole tree under it again.
    setStyleSheet(PageStyle);
    m_layout = new QHBoxLayout(this);
    m_leftStack = new QStackedWidget(this);
    m_rightStack = new QStackedWidget(this);
    for (int element = 0; element < ElementListCount; ++element) {
        auto *model = new GmodelDataNumericHarm_StdPage(element, this);
        // A view does not own its delegate, so the page is made its parent. The order of
        // m_leftTables is fixed here, elements first and then groups, and updateLeftPages()
        // indexes by it.
        m_leftTables << makeTable(m_leftStack, model,
                                  new GdelegateDataNumericHarm_Std(GdelegateDataNumericHarm_Std::ElementMode, this));
    }
    for (int group = 1; group <= WiringListCount; ++group) {
        auto *model = new GmodelDataNumericHarm_WiringPage(group, this);
        m_leftTables << makeTable(m_leftStack, model,
                                  new GdelegateDataNumericHarm_Std(GdelegateDataNumericHarm_Std::WiringMode, this));
    }
    for (QTableView *table : qAsConst(m_leftTables))
        m_leftStack->addWidget(table);
    for (int page = 0; page < m_variant.listPageCount; ++page) {
        // Every right page is a view on the same model, so turning the stack alone does not change
        // which orders are listed; each view still gets its own delegate.
        m_rightTables << makeTable(m_rightStack, m_listModel, m_makeListDelegate(this));
        m_rightStack->addWidget(m_rightTables.last());
    }

    GcfgDataNumeric *numeric = GcfgDataNumeric::instance();
    makeLeftBar(m_pending.leftBarTabs);
    m_rightBar = new Com_TabBar(m_variant.listPageCount, PageBarAlignMode, this, RightBarPageSize);
    m_rightBar->setTabbarIndex(1);

    m_layout->addWidget(m_leftBar, stretchOf(LeftBarRatio, BarStretchScale));
    m_layout->addWidget(m_leftStack, stretchOf(LeftListRatio, ListStretchScale));
    m_layout->addWidget(m_rightStack, stretchOf(RightListRatio, ListStretchScale));
    m_layout->addWidget(m_rightBar, stretchOf(RightBarRatio, BarStretchScale));
    m_layout->setContentsMargins(SideMargin, 0, SideMargin, 0);
    m_layout->setSpacing(0);

    connect(m_rightBar, &Com_TabBar::sigPageIndexChanged, this, &NumericHarmonicPage::slotWinActived);
    if (numeric)
        connect(m_rightBar, &Com_TabBar::sigPageIndexChanged, numeric, m_variant.changeListPage);

    // What the model's signals turned before the widgets existed.
    m_leftStack->setCurrentIndex(m_pending.leftPage - 1);
    m_rightStack->setCurrentIndex(m_pending.rightPage - 1);
    m_leftBar->setTabbarIndex(m_pending.leftBarIndex);
    m_rightBar->setTabbarIndex(m_pending.rightBarIndex);
    showMadeChildren(this);
}

NumericHarmonicPage::~NumericHarmonicPage() = default;

QTableView *NumericHarmonicPage::makeTable(QStackedWidget *stack, QAbstractItemModel *model,
                                           QAbstractItemDelegate *delegate)
{
    auto *table = new QTableView(stack);
    table->setModel(model);
    table->setItemDelegate(delegate);
    table->setSelectionBehavior(QAbstractItemView::SelectItems);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setShowGrid(false);
    table->horizontalHeader()->hide();
    table->verticalHeader()->hide();
    // Rows take their share of the page's height: without this the header
    // keeps them at its style's minimum and the last orders fall off a small pane.
    table->verticalHeader()->setMinimumSectionSize(1);
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setFocusPolicy(Qt::NoFocus);
    connect(table, &QTableView::pressed, this, &NumericHarmonicPage::slotTableViewClicked);
    connect(table, &QTableView::pressed, this, &NumericHarmonicPage::slotWinActived);
    return table;
}

void NumericHarmonicPage::makeLeftBar(int buttons)
{
    m_leftBar = new Com_TabBar(buttons, PageBarAlignMode, this, LeftBarPageSize);
    m_leftBar->setTabbarIndex(1);
    if (GcfgDataNumeric *numeric = GcfgDataNumeric::instance())
        connect(m_leftBar, &Com_TabBar::sigPageIndexChanged, numeric, &GcfgDataNumeric::slotHarmList_changeStdPage);
    connect(m_leftBar, &Com_TabBar::sigPageIndexChanged, this, &NumericHarmonicPage::slotWinActived);
}

// A missing setting gives page 1. One that is not a number gives 0, which showsStackPage() turns
// down.
int NumericHarmonicPage::leftPageSetting() const
{
    return SettingsAccess::value(QString(m_variant.leftPageKey), 1).toInt();
}

bool NumericHarmonicPage::showsStackPage(QStackedWidget *stack, int page)
{
    // Pages come from buttons, signals and stored settings: one without a
    // table leaves the stack as it is.
    if (page < 1 || page > stack->count())
        return false;
    stack->setCurrentIndex(page - 1);
    return true;
}

// Before the stack exists the limit is the full number of tables, because ensureContents() adds
// them all; afterwards it is whatever updateLeftPages() left in the stack.
void NumericHarmonicPage::turnLeftStack(int page)
{
    if (m_leftStack)
        showsStackPage(m_leftStack, page);
    else if (page >= 1 && page <= ElementListCount + WiringListCount)
        m_pending.leftPage = page;
}

void NumericHarmonicPage::turnRightStack(int page)
{
    if (m_rightStack)
        showsStackPage(m_rightStack, page);
    else if (page >= 1 && page <= m_variant.listPageCount)
        m_pending.rightPage = page;
}

void NumericHarmonicPage::selectBarIndexes(int leftIndex, int rightIndex)
{
    // Both bars are made in the same call, so testing the left one covers the right one as well.
    if (m_leftBar) {
        m_leftBar->setTabbarIndex(leftIndex);
        m_rightBar->setTabbarIndex(rightIndex);
        return;
    }
    // A bar selects only an index it has a button for.
    if (leftIndex >= 1 && leftIndex <= m_pending.leftBarTabs)
        m_pending.leftBarIndex = leftIndex;
    if (rightIndex >= 1 && rightIndex <= m_variant.listPageCount)
        m_pending.rightBarIndex = rightIndex;
}

// Like the other accessors below, this makes all the contents when asked, so the result is never
// null. To turn a page without forcing the widgets into being, use turnLeftStack() or
// turnRightStack().
QStackedWidget *NumericHarmonicPage::leftStack()
{
    ensureContents();
    return m_leftStack;
}

QStackedWidget *NumericHarmonicPage::rightStack()
{
    ensureContents();
    return m_rightStack;
}

Com_TabBar *NumericHarmonicPage::leftBar()
{
    ensureContents();
    return m_leftBar;
}

Com_TabBar *NumericHarmonicPage::rightBar()
{
    ensureContents();
    return m_rightBar;
}

const QVector<QTableView *> &NumericHarmonicPage::leftTables()
{
    ensureContents();
    return m_leftTables;
}

// Null while the stack is empty, so callers have to check.
QTableView *NumericHarmonicPage::shownLeftTable()
{
    return qobject_cast<QTableView *>(leftStack()->currentWidget());
}

QTableView *NumericHarmonicPage::shownRightTable()
{
    return qobject_cast<QTableView *>(rightStack()->currentWidget());
}

QString NumericHarmonicPage::dataRequestCommand() const
{
    const int page = m_variant.currentListPage();
    // The first order on the page, counted from 1: with 20 orders a page, page 1 starts at 1 and
    // page 3 at 20 × 3 - 20 + 1 = 41.
    const int firstOrder = m_variant.ordersPerPage * page - m_variant.ordersPerPage + 1;
    return DisplayQueries::HarmonicList.arg(firstOrder).arg(m_variant.ordersPerPage);
}

// The clear goes first and the queries build the new set after it. Those of the other shown
// windows are sent again for the same reason, and left out when there are none.
void NumericHarmonicPage::sendDataRequest()
{
    send(InstrumentCommands::ClearDataType);
    send(dataRequestCommand());
    const QString others = buildShownWindowsQueryCommand();
    if (!others.isEmpty())
        send(others);
}

// Without a numeric model no page counts as shown, so nothing is sent.
bool NumericHarmonicPage::isShownPage() const
{
    const GcfgDataNumeric *numeric = GcfgDataNumeric::instance();
    return numeric && numeric->getPageMode() == m_variant.pageMode;
}

void NumericHarmonicPage::showLeftPage(int page)
{
    turnLeftStack(page);
    m_needsLayout = true;
    // Both lists follow the model's page signals, also while the window shows
    // another page (a restore, a reset): only the shown list speaks to the
    // instrument, or its queries would replace those of the shown page.
    if (!isShownPage())
        return;
    // The command counts pages from 0, the page signals from 1.
    send(QString(InstrumentCommands::NumericHarmonicLeftPage).arg(page - 1));
    sendDataRequest();
}

void NumericHarmonicPage::showListPage(int page)
{
    turnRightStack(page);
    m_needsLayout = true;
    if (!isShownPage())
        return;
    send(QString(m_variant.listPageCommand).arg(page - 1));
    sendDataRequest();
}

// The left list follows this signal only while the page is in force, whereas
// slotTabbarIndexChanged() turns the right list in either case.
void NumericHarmonicPage::slotHarmStdPageChanged(int page)
{
    if (isShownPage())
        showLeftPage(page);
}

// One index drives both bars and both lists. The list page's command goes out before the left
// page's.
void NumericHarmonicPage::slotTabbarIndexChanged(int index)
{
    selectBarIndexes(index, index);
    showListPage(index);
    if (isShownPage())
        showLeftPage(index);
}

// Moves the bars alone: no stack is turned here and nothing is sent.
void NumericHarmonicPage::selectTabbarIndexes(int leftIndex, int rightIndex)
{
    selectBarIndexes(leftIndex, rightIndex);
}

// Turns the stack without telling the instrument, unlike showLeftPage().
void NumericHarmonicPage::changeLeftPage(int page)
{
    turnLeftStack(page);
}

// Keeps one selected cell across both lists. Both selections are cleared first, the pressed
// table's included, and setCurrentIndex() then selects the pressed cell again. Called directly,
// without a sender, it only clears.
void NumericHarmonicPage::slotTableViewClicked(const QModelIndex &index)
{
    if (QTableView *left = shownLeftTable())
        left->clearSelection();
    if (QTableView *right = shownRightTable())
        right->clearSelection();
    auto *table = qobject_cast<QTableView *>(sender());
    if (!table)
        return;
    if (m_variant.focusPressedTable)
        table->setFocus();
    table->setCurrentIndex(table->model()->index(index.row(), index.column()));
}

// Runs on every paint and returns at once unless the element count has changed. Pages are numbered
// without gaps: with 4 elements, group 1 is page 5, though its table stays at
// m_leftTables[ElementListCount].
void NumericHarmonicPage::updateLeftPages()
{
    ensureContents();
    const GPowerAnalyzer *analyzer = GPowerAnalyzer::instance();
    const int elements = qBound(0, analyzer->getElementCount(), ElementListCount);
    if (elements == m_lastElementCount)
        return;
    m_lastElementCount = elements;
    const int groups = qBound(0, analyzer->wiringGroupCapacity(), WiringListCount);
    const int page = leftPageSetting();

    // The bar is made anew for the new number of buttons; deleting it also takes it out of the
    // layout and drops its connections.
    delete m_leftBar;
    makeLeftBar(elements + groups);
    m_leftBar->setTabbarIndex(page);
    while (m_leftStack->count() > 0) {
        QWidget *table = m_leftStack->widget(0);
        // Removing a table does not delete it and leaves the stack as its parent, so it can be
        // added again when the count grows.
        m_leftStack->removeWidget(table);
        table->hide();
    }
    for (int element = 0; element < elements; ++element)
        m_leftStack->addWidget(m_leftTables[element]);
    for (int group = 0; group < groups; ++group)
        m_leftStack->addWidget(m_leftTables[ElementListCount + group]);
    // The stored page decides, not the one shown before. If it lies beyond the new pages, the
    // stack stays on its first table.
    showsStackPage(m_leftStack, page);
    m_layout->insertWidget(0, m_leftBar, stretchOf(LeftBarRatio, BarStretchScale));
}

// Sizes only the two tables on show, which is why a page turn has to set m_needsLayout.
void NumericHarmonicPage::resizeTables(int width, int height)
{
    ensureContents();
    if (QTableView *left = shownLeftTable()) {
        const int columnWidth = int((LeftListRatio - LeftInsetRatio) * width / LeftColumnsShare);
        for (int column = 0; column < left->model()->columnCount(); ++column)
            left->setColumnWidth(column, columnWidth);
        const int rows = left->model()->rowCount();
        // Whole pixels per row: 500 pixels over 21 rows give 23 each and leave 17 unused at the
        // bottom.
        if (rows > 0)
            left->verticalHeader()->setDefaultSectionSize(height / rows);
    }
    if (QTableView *right = shownRightTable()) {
        // If 760 pixels remain after the inset, a unit is 20, an order column 100 and a value
        // column 140 wide.
        const double unit = (RightListRatio - RightInsetRatio) * width / ListWidthUnits;
        for (int column = 0; column < right->model()->columnCount(); ++column) {
            const bool order = column == 0 || column == SecondOrderColumn;
            right->setColumnWidth(column, int((order ? OrderColumnUnits : ValueColumnUnits) * unit));
        }
        const int rows = right->model()->rowCount();
        if (rows > 0)
            right->verticalHeader()->setDefaultSectionSize(height / rows);
    }
}

void NumericHarmonicPage::paintEvent(QPaintEvent *event)
{
    // Comes first because it may make the widgets and change the current left table, which
    // resizeTables() then measures.
    updateLeftPages();
    QPainter painter(this);
    painter.fillRect(rect(), PageBackground);
    if (m_variant.layoutOnEveryPaint) {
        resizeTables(width(), height());
    } else if (m_needsLayout) {
        resizeTables(width(), height());
        // This only posts another paint. The flag is down by the time it arrives, so the repaints
        // do not go on without end.
        update();
        m_needsLayout = false;
    }
    QWidget::paintEvent(event);
}

void NumericHarmonicPage::resizeEvent(QResizeEvent *event)
{
    // The tables are not sized here but in the next paint, so several resizes in a row cost one
    // layout.
    if (!m_variant.layoutOnEveryPaint)
        m_needsLayout = true;
    QWidget::resizeEvent(event);
}
