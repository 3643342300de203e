#pragma once

#include <QColor>
#include <QPainter>
#include <QRegion>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTableView>

#include <array>
#include <utility>
#include <vector>

// The numeric window's item table, drawn as a table view draws it over a
// plain background colour that it fills itself: its viewport paints opaque,
// so a repaint of cells repaints the viewport alone and none of its parents.
//
// A frame repaints the cells whose values changed, asked for in one request:
// the view options are kept until the style, font, palette or locale change,
// and a paint the table view would draw plainly (no grid, spans, alternating
// rows, hovering, scrolling or dragging) is drawn here with one kept painter.
// The table view's own paint looks its style up, builds a grid pen and its
// bookkeeping of drawn cells, and asks the style for each cell's row
// background, all of which allocate; here the row background is asked for
// only in the states in which the style draws one.
class NumericItemTable : public QTableView
{
public:
    explicit NumericItemTable(const QColor &background, QWidget *parent = nullptr);

    // The cells whose values changed in a frame: each one named between the
    // two calls, then drawn again together.
    void beginCellUpdates();
    void updateCell(int row, int column);
    void endCellUpdates();

protected:
    QStyleOptionViewItem viewOptions() const override;
    bool viewportEvent(QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    bool drawsPlainly() const;
    bool gatherCells(const QRegion &region);
    void drawCell(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index);
    bool rowBackgroundDrawsNothing(const QStyleOptionViewItem &option);
    void forgetLooks();

    struct RowBackground
    {
        QStyle::State state;
        QPalette::ColorGroup group;
        bool drawsNothing;
    };
    struct Cell
    {
        QRect rect;
        QModelIndex index;
    };

    QColor m_background;
    mutable QStyleOptionViewItem m_options;
    mutable bool m_optionsKept = false;
    std::array<RowBackground, 4> m_rowBackgrounds{};
    int m_rowBackgroundCount = 0;
    // The changed cells' areas of this frame.
    std::vector<QRect> m_changedAreas;
    std::vector<bool> m_drawn;
    std::vector<Cell> m_cells;
    QPainter m_painter;
};
