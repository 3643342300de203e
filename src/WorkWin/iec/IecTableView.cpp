/*
 * Paints a list table so that changed cells need no repaint of the page beneath it. setBackdrop
 * takes two callbacks: one paints what lies under the table, the other tells which part of a cell
 * its delegate covers. At each paint beneathCells subtracts the covered parts from the repainted
 * region, the backdrop fills what is left, and the base class then draws the cells on top.
 */
#include "IecTableView.h"

#include <QHeaderView>
#include <QPaintEvent>
#include <QPainter>

IecTableView::IecTableView(QWidget *parent) : QTableView(parent) {}

IecTableView::~IecTableView() = default;

// The table is created without a parent, so the caller owns it until a layout or a parent takes
// it.
IecTableView *IecTableView::createIecTableView(Transparency transparency)
{
    auto *table = new IecTableView;
    table->setShowGrid(false);
    table->horizontalHeader()->hide();
    table->verticalHeader()->hide();
    table->setFocusPolicy(Qt::NoFocus);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Rows and columns take the page's sizes, however small the font's.
    table->horizontalHeader()->setMinimumSectionSize(1);
    table->verticalHeader()->setMinimumSectionSize(1);
    if (transparency == TransparentHeader)
        table->horizontalHeader()->setStyleSheet(QStringLiteral("background:transparent"));
    else
        table->setAttribute(Qt::WA_TranslucentBackground);
    return table;
}

// Does nothing without a model, so it has to follow setModel, and to run again when rows or
// columns are added. In a model of three rows, row 0 gets headerRowHeight and rows 1 and 2 get
// rowHeight.
void IecTableView::setCellGeometry(int columnWidth, int headerRowHeight, int rowHeight)
{
    if (!model())
        return;
    for (int column = 0; column < model()->columnCount(); ++column)
        setColumnWidth(column, columnWidth);
    setRowHeight(0, headerRowHeight);
    for (int row = 1; row < model()->rowCount(); ++row)
        setRowHeight(row, rowHeight);
}

// The lists answer no mouse at all.
void IecTableView::mousePressEvent(QMouseEvent *) {}

void IecTableView::mouseReleaseEvent(QMouseEvent *) {}

void IecTableView::mouseMoveEvent(QMouseEvent *) {}

void IecTableView::setBackdrop(Backdrop backdrop, OpaqueArea area)
{
    m_backdrop = std::move(backdrop);
    m_opaqueArea = std::move(area);
    // An opaque viewport makes Qt leave out the parents beneath it, so the attribute is set only
    // when there is a backdrop to fill the gaps.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent, bool(m_backdrop));
}

QRegion IecTableView::beneathCells(const QRegion &area) const
{
    if (!m_opaqueArea || !model())
        return area;
    const QRect bounds = area.boundingRect();
    // rowAt and columnAt return -1 where no section lies. The range then widens to the first or
    // last section, which costs time but not correctness, as each cell is tested against the area
    // below. An empty model skips the loops and leaves the whole area to the backdrop.
    const int top = qMax(0, rowAt(bounds.top()));
    int bottom = rowAt(bounds.bottom());
    if (bottom < 0)
        bottom = model()->rowCount() - 1;
    const int left = qMax(0, columnAt(bounds.left()));
    int right = columnAt(bounds.right());
    if (right < 0)
        right = model()->columnCount() - 1;
    // Row by row from the left, so each area is appended to the region.
    QRegion covered;
    for (int row = top; row <= bottom; ++row) {
        for (int column = left; column <= right; ++column) {
            const QModelIndex index = model()->index(row, column);
            const QRect cell = visualRect(index);
            // The table draws the cells its repaint reaches, and those only.
            if (!area.intersects(cell))
                continue;
            const QRect opaque = m_opaqueArea(index, cell);
            if (!opaque.isEmpty())
                covered += opaque;
        }
    }
    return area.subtracted(covered);
}

void IecTableView::paintEvent(QPaintEvent *event)
{
    if (m_backdrop) {
        // A style sheet's polish clears the attribute; this paint covers
        // what the parents painted beneath, the next ones go without them.
        if (!viewport()->testAttribute(Qt::WA_OpaquePaintEvent))
            viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
        const QRegion beneath = beneathCells(event->region());
        if (!beneath.isEmpty()) {
            // This painter must end with its block: the viewport takes one active painter at a
            // time, and the base class opens its own.
            QPainter painter(viewport());
            m_backdrop(&painter, beneath);
        }
    }
    // Delegates ask repaints() while the base class paints. Emptying the region afterwards makes
    // repaints() answer true outside a paint.
    m_repainted = event->region();
    QTableView::paintEvent(event);
    m_repainted = QRegion();
}
