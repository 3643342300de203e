/*
 * Shows one device's record as a paged table beside a bar of page buttons, and builds this copy's
 * own record from live cell texts. A record to show goes through setData into the model; the bar
 * is then rebuilt if the page count changed, and the changed cells are refreshed. collectData
 * works the other way, reading the model's live texts into a record. A change of page, page count
 * or size only sets m_needResize, and the next paint fits the cells.
 */
#include "MasterSlave_itemNum.h"

#include "Com_TabBar.h"
#include "GPowerAnalyzer.h"
#include "GdelegateMasterSlave.h"
#include "GlobalMasterSlaveModel.h"
#include "NumericItemText.h"
#include "OpaquePainting.h"
#include "WinNumeric_itemNum.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QTableView>

namespace {
const QColor PageBackground(0xb9, 0xd4, 0xdf);
const char PageStyle[] = "QTableView{margin: 0px;padding: 0px;border: 0px;background-color:#b9d4df;}";
} // namespace

MasterSlave_itemNum::MasterSlave_itemNum(int instanceNumber, QWidget *parent)
    : QWidget(parent)
    , m_instanceNumber(instanceNumber)
{
    m_layout = new QHBoxLayout;
    // The model's own copy of the record is the page's record.
    m_model = new GlobalMasterSlaveModel(3, this);
    createTableView();
    // The bar starts with no pages, like m_lastPageCount, so the first record that has pages
    // replaces it.
    m_tabBar = new Com_TabBar(0, WinNumeric_itemNum::PageBarAlignMode, nullptr, WinNumeric_itemNum::PageBarPageSize);
    m_tabBar->setParent(this);
    m_layout->setSpacing(0);
    setStyleSheet(QLatin1String(PageStyle));
    // The page fills its whole area: a frame's changed cells repaint the page
    // and its table, not the tab widget and the window's picture beneath.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setLayout(m_layout);
    m_layout->addWidget(m_table);
    m_layout->addWidget(m_tabBar);
}

MasterSlave_itemNum::~MasterSlave_itemNum() = default;

void MasterSlave_itemNum::createTableView()
{
    m_table = new QTableView(this);
    m_delegate = new GdelegateMasterSlave(this);
    m_table->setItemDelegate(m_delegate);
    m_table->setModel(m_model);
    m_changedCells = ChangedTableCells(m_table);
    WinNumeric_itemNum::setUpItemTable(m_table);
}

void MasterSlave_itemNum::collectData(MASTER_SLAVE_DATA_S *out) const
{
    // Every cell of a channel asks for the same ranges and over-range flags.
    const NumericItemText::CellPass pass;
    *out = MASTER_SLAVE_DATA_S();
    out->instanceNumber = m_instanceNumber;
    const int elements = GPowerAnalyzer::instance()->getElementCount();
    // One page per element and one for Σ: 3 elements give 4 pages. With no element the count is 0,
    // so the record asks for no tabs, though its Σ page is still filled below.
    out->pageCount = elements > 0 ? elements + 1 : 0;
    const auto fillPage = [this, out](int page) {
        for (int row = 0; row < MasterSlaveRecord::RowsPerPage; ++row) {
            for (int column = 0; column < MasterSlaveRecord::ColumnsPerPage; ++column) {
                const int item = MasterSlaveRecord::cellIndex(page, column, row);
                float value = 0.0f;
                const QStringView text = m_model->liveCellText(row, column, page, &value);
                // The first column of each group of ColumnsPerCell holds a name, which has text
                // only; the others hold a value and its text.
                if (column % MasterSlaveRecord::ColumnsPerCell) {
                    out->values[item] = value;
                    MasterSlaveRecord::setFieldText(out->valueTexts[item], text);
                } else {
                    MasterSlaveRecord::setFieldText(out->nameTexts[item], text);
                }
            }
        }
    };
    for (int page = 0; page < elements; ++page)
        fillPage(page);
    fillPage(MasterSlaveRecord::SummaryPage);
}

void MasterSlave_itemNum::setData(const MASTER_SLAVE_DATA_S &data)
{
    // The model keeps the page count only within 0 to 9, so a record from
    // another process never asks for more tabs or pages than exist.
    m_model->setRecord(data, GlobalMasterSlaveModel::Quietly);
    updateTabBar();
    m_changedCells.refresh();
}

void MasterSlave_itemNum::updateTabBar()
{
    const int pageCount = m_model->record().pageCount;
    if (pageCount != m_lastPageCount && m_tabBar) {
        // Deleting the bar also takes it out of the layout and ends its connection, so the new bar
        // has to be added and connected again.
        delete m_tabBar;
        m_tabBar = new Com_TabBar(pageCount, WinNumeric_itemNum::PageBarAlignMode, nullptr,
                                  WinNumeric_itemNum::PageBarPageSize);
        m_tabBar->setParent(this);
        m_layout->addWidget(m_tabBar);
        connect(m_tabBar, &Com_TabBar::sigPageIndexChanged, this, &MasterSlave_itemNum::slotPageChanged);
        // The page shown before may not exist under the new count, so the view goes back to the
        // first tab.
        m_model->setPage(1);
        m_lastPageCount = pageCount;
        m_needResize = true;
        update();
    }
}

void MasterSlave_itemNum::slotPageChanged(int index)
{
    m_model->setPage(index);
    m_needResize = true;
    update();
}

bool MasterSlave_itemNum::event(QEvent *event)
{
    const bool handled = QWidget::event(event);
    OpaquePainting::keepAfterStyle(this, event);
    return handled;
}

void MasterSlave_itemNum::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.fillRect(rect(), PageBackground);
    // Fitted here rather than at each change, so several changes before one paint cost a single
    // fit, made with the size then in force.
    if (m_needResize) {
        WinNumeric_itemNum::fitItemCells(m_table, m_model->columnCount(), size());
        m_needResize = false;
    }
    QWidget::paintEvent(event);
}

void MasterSlave_itemNum::resizeEvent(QResizeEvent *event)
{
    m_needResize = true;
    QWidget::resizeEvent(event);
}

void MasterSlave_itemNum::showEvent(QShowEvent *event)
{
    updateTabBar();
    QWidget::showEvent(event);
}
