/*
 * Draws a table view over a background it fills itself. Changed cells are gathered between
 * beginCellUpdates and endCellUpdates and requested as one region. paintEvent then draws the cells
 * found by gatherCells, or hands the region to QTableView when drawsPlainly or gatherCells says
 * no. The kept view options and row background results last until changeEvent calls forgetLooks,
 * and the vectors keep their storage from frame to frame.
 */
#include "NumericItemTable.h"

#include <QAbstractItemDelegate>
#include <QEvent>
#include <QHeaderView>
#include <QImage>
#include <QItemSelectionModel>
#include <QPaintEvent>

#include <algorithm>

namespace {
// The side of the picture a row background is tried on.
constexpr int TrialSide = 8;
// More cells than a page shows, so that the gathering keeps its capacity.
constexpr std::size_t MostCells = 128;
} // namespace

NumericItemTable::NumericItemTable(const QColor &background, QWidget *parent)
    : QTableView(parent)
    , m_background(background)
{
    // Qt does not erase an opaque viewport before a paint, so paintEvent has to fill the whole
    // region on both of its paths, or old pixels would stay on screen.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    m_cells.reserve(MostCells);
    m_drawn.reserve(MostCells);
    m_changedAreas.reserve(MostCells);
}

void NumericItemTable::beginCellUpdates()
{
    m_changedAreas.clear();
}

void NumericItemTable::updateCell(int row, int column)
{
    const QModelIndex index = model() ? model()->index(row, column, rootIndex()) : QModelIndex();
    if (!index.isValid())
        return;
    // A cell in a hidden row or column has an empty rectangle and asks for no repaint. The place
    // is taken now, so the sections must not move or change size before endCellUpdates.
    const QRect area = visualRect(index);
    if (!area.isEmpty())
        m_changedAreas.push_back(area);
}

void NumericItemTable::endCellUpdates()
{
    if (m_changedAreas.empty())
        return;
    QRegion region;
    for (const QRect &area : m_changedAreas)
        region += area;
    // This schedules the paint and returns; the cells are drawn when the event loop delivers it,
    // with the values the model holds then.
    viewport()->update(region);
}

QStyleOptionViewItem NumericItemTable::viewOptions() const
{
    if (!m_optionsKept) {
        m_options = QTableView::viewOptions();
        m_optionsKept = true;
    }
    // What follows the moment is taken again, as the table view takes it.
    QStyleOptionViewItem option = m_options;
    // initFrom renews state, palette, direction and font metrics from the widget, so focus and
    // enabling are current although the rest comes from the kept copy.
    option.initFrom(this);
    option.state &= ~QStyle::State_MouseOver;
    if (!hasFocus())
        option.state &= ~QStyle::State_Active;
    // Focus belongs to a single cell; drawCell sets the flag again for the current index.
    option.state &= ~QStyle::State_HasFocus;
    option.rect = QRect();
    return option;
}

bool NumericItemTable::viewportEvent(QEvent *event)
{
    switch (event->type()) {
    case QEvent::Polish:
    case QEvent::StyleChange:
        // The style is done with the viewport when these arrive.
        viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
        break;
    default:
        break;
    }
    return QTableView::viewportEvent(event);
}

void NumericItemTable::changeEvent(QEvent *event)
{
    switch (event->type()) {
    case QEvent::StyleChange:
    case QEvent::FontChange:
    case QEvent::PaletteChange:
    case QEvent::LocaleChange:
        forgetLooks();
        break;
    default:
        break;
    }
    QTableView::changeEvent(event);
}

void NumericItemTable::forgetLooks()
{
    m_optionsKept = false;
    // Setting the count to 0 is enough, since lookups stop at the count and new results overwrite
    // the old entries.
    m_rowBackgroundCount = 0;
}

bool NumericItemTable::drawsPlainly() const
{
    // Each test rules out something the plain path does not draw or place. The model, delegate and
    // section counts are tested here because gatherCells and drawCell use them without asking, and
    // take count() - 1 as a last index.
    return !showGrid() && !alternatingRowColors() && !isRightToLeft() && state() != DraggingState
        && horizontalOffset() == 0 && verticalOffset() == 0 && !viewport()->testAttribute(Qt::WA_Hover)
        && model() && itemDelegate() && horizontalHeader()->count() > 0 && verticalHeader()->count() > 0;
}

void NumericItemTable::paintEvent(QPaintEvent *event)
{
    const QRegion &region = event->region();
    if (!drawsPlainly() || !gatherCells(region)) {
        {
            // The inner block ends this painter before QTableView opens its own, since a viewport
            // can have just one active painter at a time.
            QPainter painter(viewport());
            for (const QRect &rect : region)
                painter.fillRect(rect, m_background);
        }
        QTableView::paintEvent(event);
        return;
    }
    // The painter is a member, so it must be ended below before the next paint can begin it again.
    m_painter.begin(viewport());
    for (const QRect &rect : region)
        m_painter.fillRect(rect, m_background);
    const QStyleOptionViewItem options = viewOptions();
    QStyleOptionViewItem option = options;
    for (const Cell &cell : m_cells) {
        option.rect = cell.rect;
        drawCell(&m_painter, option, cell.index);
    }
    m_painter.end();
}

// The cells the table view draws for the region, in its order: each at most
// once, rows and columns by their visual places, hidden ones left out. False
// when one of them spans others, which the table view draws its own way.
bool NumericItemTable::gatherCells(const QRegion &region)
{
    const QHeaderView *horizontal = horizontalHeader();
    const QHeaderView *vertical = verticalHeader();
    // The last pixel the columns cover: with a length of 300 and an offset of 0 it is 299. Areas
    // are cut to it below, so the empty space beyond the sections yields no cells.
    const int lastX = horizontal->length() - horizontal->offset() - 1;
    const int lastY = vertical->length() - vertical->offset() - 1;
    const int firstRow = std::max(vertical->visualIndexAt(0), 0);
    int lastRow = vertical->visualIndexAt(vertical->height());
    // -1 means that the rows end above the viewport's bottom edge, so the last row of the model is
    // the last one visible.
    if (lastRow == -1)
        lastRow = model()->rowCount(rootIndex()) - 1;
    int firstColumn = horizontal->visualIndexAt(0);
    int lastColumn = horizontal->visualIndexAt(horizontal->width());
    if (firstColumn == -1)
        firstColumn = 0;
    if (lastColumn == -1)
        lastColumn = horizontal->count() - 1;
    const int columns = lastColumn - firstColumn + 1;
    // One flag per visible cell, row by row. With 4 columns and both first indexes 0, visual row 2
    // and column 1 use flag 2 * 4 + 1 = 9. assign clears the flags and reuses the storage.
    m_drawn.assign(std::size_t(std::max(0, (lastRow - firstRow + 1) * columns)), false);
    m_cells.clear();

    for (QRect area : region) {
        area.setBottom(std::min(area.bottom(), lastY));
        area.setRight(std::min(area.right(), lastX));
        if (!area.isValid())
            continue;
        int left = horizontal->visualIndexAt(area.left());
        int right = horizontal->visualIndexAt(area.right());
        if (left == -1)
            left = 0;
        if (right == -1)
            right = horizontal->count() - 1;
        int bottom = vertical->visualIndexAt(area.bottom());
        if (bottom == -1)
            bottom = vertical->count() - 1;
        const int top = vertical->visualIndexAt(area.top());
        if (top == -1 || top > bottom)
            continue;
        for (int visualRow = top; visualRow <= bottom; ++visualRow) {
            const int row = vertical->logicalIndex(visualRow);
            if (vertical->isSectionHidden(row))
                continue;
            const int rowY = rowViewportPosition(row);
            const int rowH = rowHeight(row);
            for (int visualColumn = left; visualColumn <= right; ++visualColumn) {
                const int bit = (visualRow - firstRow) * columns + visualColumn - firstColumn;
                // Two rectangles of a region can cross the same cell; its flag lets it be gathered
                // once, so translucent or antialiased content is not painted over itself.
                if (bit < 0 || bit >= int(m_drawn.size()) || m_drawn[std::size_t(bit)])
                    continue;
                m_drawn[std::size_t(bit)] = true;
                const int column = horizontal->logicalIndex(visualColumn);
                if (horizontal->isSectionHidden(column))
                    continue;
                // m_cells may be partly filled at this point; paintEvent then leaves it unused,
                // and the next gathering clears it.
                if (rowSpan(row, column) != 1 || columnSpan(row, column) != 1)
                    return false;
                const QModelIndex index = model()->index(row, column, rootIndex());
                if (index.isValid())
                    m_cells.push_back({QRect(columnViewportPosition(column), rowY, columnWidth(column), rowH), index});
            }
        }
    }
    return true;
}

// As the table view draws a cell: its state, its row background, then the
// delegate's painting.
void NumericItemTable::drawCell(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index)
{
    QStyleOptionViewItem cell = option;
    if (selectionModel() && selectionModel()->isSelected(index))
        cell.state |= QStyle::State_Selected;
    // The colour group is chosen per cell just while the table is enabled; in a disabled table the
    // group from the options stays.
    if (option.state & QStyle::State_Enabled) {
        QPalette::ColorGroup group = QPalette::Normal;
        if (!(model()->flags(index) & Qt::ItemIsEnabled)) {
            cell.state &= ~QStyle::State_Enabled;
            group = QPalette::Disabled;
        }
        cell.palette.setCurrentColorGroup(group);
    }
    // Either widget may hold the keyboard focus, so both are asked before the current cell is
    // drawn as focused.
    if (index == currentIndex() && (hasFocus() || viewport()->hasFocus()))
        cell.state |= QStyle::State_HasFocus;
    if (!rowBackgroundDrawsNothing(cell))
        style()->drawPrimitive(QStyle::PE_PanelItemViewRow, &cell, painter, this);
    itemDelegate(index)->paint(painter, cell, index);
}

// Whether the style draws no row background in the cell's state, tried once
// per state on a transparent picture: neither the styles nor the program's
// style sheets draw one for a plain cell, and asking the style sheet's style
// allocates at every cell.
bool NumericItemTable::rowBackgroundDrawsNothing(const QStyleOptionViewItem &option)
{
    const QPalette::ColorGroup group = option.palette.currentColorGroup();
    // The result depends on state and colour group together, so a selected cell and a plain one
    // are tried separately.
    for (int at = 0; at < m_rowBackgroundCount; ++at) {
        const RowBackground &known = m_rowBackgrounds[std::size_t(at)];
        if (known.state == option.state && known.group == group)
            return known.drawsNothing;
    }
    QImage trial(TrialSide, TrialSide, QImage::Format_ARGB32_Premultiplied);
    trial.fill(Qt::transparent);
    {
        QPainter painter(&trial);
        QStyleOptionViewItem tried = option;
        tried.rect = trial.rect();
        style()->drawPrimitive(QStyle::PE_PanelItemViewRow, &tried, &painter, this);
    }
    bool drawsNothing = true;
    for (int y = 0; y < trial.height() && drawsNothing; ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(trial.constScanLine(y));
        // The picture started fully transparent, which is 0 in the premultiplied format, so one
        // pixel other than 0 proves that the style painted.
        drawsNothing = std::all_of(line, line + trial.width(), [](QRgb pixel) { return pixel == 0; });
    }
    // Once all four places are taken, a further state is still answered correctly but is tried
    // anew at each cell, until forgetLooks empties the list.
    if (m_rowBackgroundCount < int(m_rowBackgrounds.size()))
        m_rowBackgrounds[std::size_t(m_rowBackgroundCount++)] = {option.state, group, drawsNothing};
    return drawsNothing;
}
