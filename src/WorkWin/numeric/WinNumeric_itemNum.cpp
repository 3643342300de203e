/*
 * Shows a page of chosen items in a table beside a bar of page buttons, and asks the instrument
 * for the data those items need. A button press is turned into an item page and goes out through
 * sigPageChanged to GcfgDataNumeric; the page comes back through sigNumItemPageChanged, and only
 * then does slotSetCurrentPage store it in m_currentPage. The queries are built from
 * m_currentPage, so it has to be set before they are sent. Cell sizes are not set on a resize but
 * marked as due and fitted in the next paint.
 */
#include "WinNumeric_itemNum.h"

#include "Com_TabBar.h"
#include "ConnectManager.h"
#include "GPowerAnalyzer.h"
#include "GcfgDataNumeric.h"
#include "GdelegateDataNumeric.h"
#include "GmodelDataNumeric.h"
#include "InstrumentCommands.h"
#include "NumericItemTable.h"
#include "ShownWindowsQuery.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPainter>
#include <QSpacerItem>
#include <QTableView>
#include <QWindow>

#include <bitset>

namespace {
using Item = GpckDataBasicItem;

const QColor PageBackground(0xb9, 0xd4, 0xdf);
const QString PageStyle = QStringLiteral(
    "QTableView{margin: 0px;padding: 0px;border: 0px;background-color:#b9d4df;}");
// The rows of a page are its height less the bar's arrows, the columns its width less the bar.
constexpr int ReservedHeight = 25;
constexpr int ReservedWidth = 50;
constexpr int SpacerSize = 2;
// Item pages hold 32 items per element and 16 on the last page.
constexpr int LastPageItems = 16;
// The bitset keeps this many low bits of the mask, so higher bits do not count as elements.
constexpr int ElementMaskBits = 8;

void send(const QString &command)
{
    ConnectManager::instance()->sendCommand(command);
}
} // namespace

WinNumeric_itemNum::WinNumeric_itemNum(QWidget *parent)
    : QWidget(parent)
{
    m_box = new QHBoxLayout;
    m_model = new GmodelDataNumeric(GcfgDataNumeric::Item32, this);
    m_table = new NumericItemTable(PageBackground, this);
    m_delegate = new GdelegateDataNumeric(this);
    m_table->setModel(m_model);
    m_table->setItemDelegate(m_delegate);
    setUpItemTable(m_table);

    // Stored as the page count so that showEvent can tell later whether the bar still has the
    // right number of buttons.
    const int buttons = itemPageCount();
    if (GcfgDataNumeric *numeric = GcfgDataNumeric::instance())
        numeric->getItemPageInfo().pageCount = buttons;
    m_box->setSpacing(0);
    setStyleSheet(PageStyle);
    // The table goes in first and the spacer after the bar, because makePageBar inserts at
    // position 1, also when the bar is built anew.
    m_box->addWidget(m_table);
    makePageBar(buttons);
    m_box->addItem(new QSpacerItem(SpacerSize, SpacerSize, QSizePolicy::Fixed, QSizePolicy::Fixed));
    setLayout(m_box);

    connect(this, &WinNumeric_itemNum::sigPageChanged, this, [](int page) {
        if (GcfgDataNumeric *numeric = GcfgDataNumeric::instance())
            numeric->slotNumItemPageChange(page);
    });
    connect(m_table, &QTableView::pressed, this, &WinNumeric_itemNum::slotSelectedItemChanged);
    // Connected before the first item is selected below, so that a selection signal already finds
    // its slot.
    if (GcfgDataNumeric *numeric = GcfgDataNumeric::instance()) {
        connect(numeric, &GcfgDataNumeric::sigNumericSubWinChanged, this, &WinNumeric_itemNum::slotPageModeChanged);
        connect(numeric, &GcfgDataNumeric::sigItemPageChanged, this, &WinNumeric_itemNum::itemPageChanged);
        connect(numeric, &GcfgDataNumeric::sigNumItemPageChanged, this, &WinNumeric_itemNum::slotSetCurrentPage);
        connect(numeric, &GcfgDataNumeric::sigNumItemPageChanged, this, qOverload<>(&QWidget::update));
        connect(numeric, &GcfgDataNumeric::sigNumSelectItemChanged, this, &WinNumeric_itemNum::slotPageItemSelected);
        for (auto signal : {&GcfgDataNumeric::sigCurItemFunctionChanged, &GcfgDataNumeric::sigCurItemChanelChanged,
                            &GcfgDataNumeric::sigCurItemOrderChanged})
            connect(numeric, signal, this, qOverload<>(&QWidget::update));
        connect(numeric, &GcfgDataNumeric::sigframeChanged, this, qOverload<>(&QWidget::update));
        numeric->setSelectItem(1);
    }
    // m_currentPage starts at 1 too, so the page command and the queries agree.
    sendPageCommands(1);
}

WinNumeric_itemNum::~WinNumeric_itemNum() = default;

void WinNumeric_itemNum::setUpItemTable(QTableView *table)
{
    table->setSelectionBehavior(QAbstractItemView::SelectItems);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setShowGrid(false);
    table->horizontalHeader()->hide();
    table->verticalHeader()->hide();
    // Rows take their share of the page's height, also below the header's own minimum.
    table->verticalHeader()->setMinimumSectionSize(1);
    table->setFocusPolicy(Qt::NoFocus);
}

void WinNumeric_itemNum::fitItemCells(QTableView *table, int columnCount, const QSize &pageSize)
{
    // Integer division drops the remainder: a page 850 wide and 425 high gives rows of (425 - 25)
    // / 8 = 50 and columns of (850 - 50) / 8 = 100. The width is also divided by ItemsPerColumn
    // because 32 items in columns of 8 make 4 groups of two table columns, which is again 8.
    table->verticalHeader()->setDefaultSectionSize((pageSize.height() - ReservedHeight) / ItemsPerColumn);
    const int columnWidth = (pageSize.width() - ReservedWidth) / ItemsPerColumn;
    for (int column = 0; column < columnCount; ++column)
        table->setColumnWidth(column, columnWidth);
}

void WinNumeric_itemNum::makePageBar(int buttons)
{
    m_pageBar = new Com_TabBar(buttons, PageBarAlignMode, nullptr, PageBarPageSize);
    m_pageBar->setParent(this);
    // Position 1 is between the table and the spacer.
    m_box->insertWidget(1, m_pageBar);
    connect(m_pageBar, &Com_TabBar::sigPageIndexChanged, this, &WinNumeric_itemNum::slotPageChanged);
}

int WinNumeric_itemNum::presentElementCount()
{
    // Counts the set bits, so a mask of binary 101 gives 2 elements; the gap between them does not
    // matter for the page buttons.
    return int(std::bitset<ElementMaskBits>(GPowerAnalyzer::instance()->elementMask()).count());
}

int WinNumeric_itemNum::itemPageCount()
{
    // With 3 elements the item count is 3 * 32 + 16 = 112 and the bar gets 4 buttons. Without
    // elements both are 0.
    const int elements = presentElementCount();
    if (GcfgDataNumeric *numeric = GcfgDataNumeric::instance())
        numeric->getItemPageInfo().itemCount =
            elements ? elements * GcfgDataNumeric::ItemCellsPerPage + LastPageItems : 0;
    return elements ? elements + 1 : 0;
}

// With 3 elements buttons 1 to 3 are pages 1 to 3, and button 4 gives 4 - 3 + 9 - 1 = 9. The
// result is not checked here: button 5 would give 10, which hasButton turns down.
int WinNumeric_itemNum::itemPageOfButton(int button, int presentElements)
{
    return button <= presentElements ? button : button - presentElements + LastItemPage - 1;
}

// Undoes itemPageOfButton: with 3 elements page 9 gives 9 - 9 + 1 + 3 = 4. Pages between the
// elements and the last page have no button of their own, so callers check with hasButton.
int WinNumeric_itemNum::buttonOfItemPage(int page, int presentElements)
{
    return page <= presentElements ? page : page - LastItemPage + 1 + presentElements;
}

// Without elements even pages 1 and 9 have no button, so callers must treat page 1 as their own
// fallback.
bool WinNumeric_itemNum::hasButton(int page, int presentElements)
{
    return presentElements > 0 && ((page >= 1 && page <= presentElements) || page == LastItemPage);
}

void WinNumeric_itemNum::slotPageChanged(int index)
{
    int page = itemPageOfButton(index, presentElementCount());
    if (!hasButton(page, presentElementCount()))
        page = 1;
    // The page is announced before the commands go out, because m_currentPage, from which the
    // queries are built, is changed only in slotSetCurrentPage when the numeric model reports the
    // page.
    emit sigPageChanged(page);
    sendPageCommands(page);
    requestLayout();
}

void WinNumeric_itemNum::itemPageChanged(int index)
{
    const int elements = presentElementCount();
    int button = buttonOfItemPage(index, elements);
    int page = itemPageOfButton(button, elements);
    // A page stored while other elements were present has no button now.
    if (!hasButton(page, elements)) {
        page = 1;
        button = 1;
    }
    emit sigPageChanged(page);
    sendPageCommands(page);
    requestLayout();
    m_pageBar->setTabbarIndex(button);
}

void WinNumeric_itemNum::slotSetCurrentPage(int index)
{
    const int elements = presentElementCount();
    // Page 1 is let through even without a button; otherwise the fallback to page 1 would itself
    // be turned away here.
    if (!hasButton(index, elements) && index != 1) {
        // Nothing beyond the buttons is shown or asked for: back to the first page.
        if (GcfgDataNumeric *numeric = GcfgDataNumeric::instance())
            numeric->slotNumItemPageChange(1);
        return;
    }
    requestLayout();
    m_pageBar->setTabbarIndex(buttonOfItemPage(index, elements));
    // Must come before sendPageCommands, which takes the page command from its argument but the
    // queries from m_currentPage.
    m_currentPage = index;
    sendPageCommands(index);
}

void WinNumeric_itemNum::slotPageItemSelected(int index)
{
    if (index < 1 || index > GcfgDataNumeric::ItemCellsPerPage)
        return;
    // Items are numbered from 1 down each column, and each takes two table columns. Item 10 gives
    // row 9 % 8 = 1 and column 9 / 8 * 2 = 2, the first cell of its pair.
    const int row = (index - 1) % ItemsPerColumn;
    const int column = (index - 1) / ItemsPerColumn * 2;
    m_table->setCurrentIndex(m_model->index(row, column));
}

void WinNumeric_itemNum::slotSelectedItemChanged(const QModelIndex &index)
{
    // The reverse of slotPageItemSelected. Either cell of a pair selects the same item: row 1 in
    // column 2 or 3 gives 1 * 8 + 1 + 1 = 10.
    if (GcfgDataNumeric *numeric = GcfgDataNumeric::instance())
        numeric->setSelectItem(index.column() / 2 * ItemsPerColumn + index.row() + 1);
}

void WinNumeric_itemNum::slotPageModeChanged()
{
    // The signal reports changes to other page modes as well; those leave this page untouched and
    // send nothing.
    GcfgDataNumeric *numeric = GcfgDataNumeric::instance();
    if (!numeric || numeric->getPageMode() != GcfgDataNumeric::Item32)
        return;
    m_table->setModel(m_model);
    m_pageBar->show();
    numeric->setSelectItem(numeric->getSelectItem());
    requestLayout();
    sendPageCommands(m_currentPage);
}

// The argument goes into the page command only, while the queries follow m_currentPage.
void WinNumeric_itemNum::sendPageCommands(int page)
{
    send(QString(InstrumentCommands::NumericCustomPage).arg(page));
    send(InstrumentCommands::ClearDataType);
    send(dataRequestCommand() + buildShownWindowsQueryCommand());
}

// Starts with the basic queries, then adds what the functions on the current page need, each extra
// query once however many items share it. Without the numeric model the basic queries are all that
// is asked for.
QString WinNumeric_itemNum::dataRequestCommand() const
{
    QString command = DisplayQueries::Basic;
    command += DisplayQueries::SigmaBasic;
    GcfgDataNumeric *numeric = GcfgDataNumeric::instance();
    if (!numeric)
        return command;
    // Orders already asked for; the harmonic functions read one order each.
    QVector<int> orders;
    bool info = false;
    bool vector = false;
    // Page 2 covers indexes 32 to 63. Page 9 starts at 256 but holds only 16 items, so the loop
    // has to check each index against Item32Count.
    const int first = (m_currentPage - 1) * GcfgDataNumeric::ItemCellsPerPage;
    for (int index = first; index < first + GcfgDataNumeric::ItemCellsPerPage; ++index) {
        if (index < 0 || index >= GcfgDataNumeric::Item32Count)
            continue;
        // The tests below are ranges over the function enumeration, so a function added to it must
        // be placed inside the group whose query it needs.
        const int function = numeric->getItem32Function(index);
        if (function >= Item::ItemUk && function <= Item::ItemPhdfk) {
            const int order = numeric->getItem32Order(index);
            if (!orders.contains(order)) {
                orders << order;
                command += QString(DisplayQueries::HarmonicOrder).arg(order);
            }
        } else if (function >= Item::ItemUthd && function <= Item::ItemHcf) {
            if (!info) {
                info = true;
                command += DisplayQueries::HarmonicInfo;
            }
        } else if (function >= Item::ItemPhiUiUj && function <= Item::ItemPosP) {
            if (!vector) {
                vector = true;
                command += DisplayQueries::Vector;
            }
        }
        // The difference functions need the wiring groups' basic data, which is always asked for.
    }
    return command;
}

int WinNumeric_itemNum::itemValueState(const BasicItemInfo &item) const
{
    return m_model->itemValueState(item);
}

QString WinNumeric_itemNum::itemValueText(const BasicItemInfo &item) const
{
    return m_model->itemValueText(item);
}

void WinNumeric_itemNum::showEvent(QShowEvent *event)
{
    // The present elements can change while the page is hidden, so the buttons are counted again
    // on each show, which also refreshes the stored item count.
    const int buttons = itemPageCount();
    GcfgDataNumeric *numeric = GcfgDataNumeric::instance();
    if (numeric && buttons != numeric->getItemPageInfo().pageCount) {
        // Deleting the bar also takes it out of the layout, which frees position 1 for the new
        // one. m_pageBar dangles until makePageBar sets it again, so nothing in between may use
        // it.
        delete m_pageBar;
        numeric->getItemPageInfo().pageCount = buttons;
        makePageBar(buttons);
        m_pageBar->setTabbarIndex(buttonOfItemPage(m_currentPage, presentElementCount()));
    }
    requestLayout();
    QWidget::showEvent(event);
}

void WinNumeric_itemNum::resizeEvent(QResizeEvent *event)
{
    requestLayout();
    QWidget::resizeEvent(event);
}

void WinNumeric_itemNum::requestLayout()
{
    // The cells are fitted at the page's next paint.
    m_needsLayout = true;
    // Several requests before the next paint lead to a single fit.
    update();
}

void WinNumeric_itemNum::repaintValues()
{
    // Only the cells whose text changed are drawn again: the names and the
    // values that stood still keep their pixels.
    QWidget *viewport = m_table->viewport();
    // Out of sight (the launcher shell keeps the copy mapped away) nothing
    // is drawn: the texts are built when the window is exposed again.
    const QWindow *handle = window()->windowHandle();
    if (handle && !handle->isExposed()) {
        viewport->update();
        return;
    }
    m_table->beginCellUpdates();
    // refreshTexts calls back for cells to redraw, and these calls must fall between
    // beginCellUpdates and endCellUpdates. When it returns false the changes cannot be told cell
    // by cell, so the whole viewport is drawn again.
    const bool byCell = m_model->refreshTexts([this](int row, int column) { m_table->updateCell(row, column); });
    m_table->endCellUpdates();
    if (!byCell)
        viewport->update();
}

void WinNumeric_itemNum::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.fillRect(rect(), PageBackground);
    // Fitted here because size() is settled by now. The flag is cleared so that ordinary repaints
    // leave the cell sizes alone.
    if (m_needsLayout) {
        fitItemCells(m_table, m_model->columnCount(), size());
        m_needsLayout = false;
    }
    QWidget::paintEvent(event);
}
