#pragma once

#include <QRegion>
#include <QTableView>

#include <functional>

// A table of the IEC harmonic lists: it mirrors the instrument's screen, so
// the mouse neither selects, focuses nor drags anything in it.
class IecTableView : public QTableView
{
    Q_OBJECT

public:
    // How a page lets its panels show through the table.
    enum Transparency { TransparentHeader, TranslucentTable };

    explicit IecTableView(QWidget *parent = nullptr);
    ~IecTableView() override;

    // A list table without grid, headers, focus, selection or scroll bars,
    // its sections of the fixed sizes the page computes.
    static IecTableView *createIecTableView(Transparency transparency);

    // Sizes every column of the model, the header row and the rows below it.
    void setCellGeometry(int columnWidth, int headerRowHeight, int rowHeight);

    // While the table paints: whether the area lies in what it repaints. The
    // delegates draw their boxes shifted into the next cell, so a changed
    // value repaints that cell too, where its own box is not to be drawn.
    bool repaints(const QRect &area) const { return m_repainted.isEmpty() || m_repainted.intersects(area); }

    // What the page shows beneath the table, painted onto the viewport's
    // painter over `area` (viewport coordinates).
    using Backdrop = std::function<void(QPainter *painter, const QRegion &area)>;
    // The part of a cell that its delegate paints whole and opaque (an empty
    // rectangle for none), from the cell's rectangle.
    using OpaqueArea = std::function<QRect(const QModelIndex &index, const QRect &cell)>;
    // The table then paints all of its viewport, the backdrop where its
    // repaint reaches past the opaque areas of the cells it draws: a frame's
    // changed cells, which repaint those areas, repaint the table alone and
    // not the page and frames beneath it.
    void setBackdrop(Backdrop backdrop, OpaqueArea area);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    // The part of `area` that the opaque areas of the cells the table
    // paints over it leave uncovered.
    QRegion beneathCells(const QRegion &area) const;

    QRegion m_repainted;
    Backdrop m_backdrop;
    OpaqueArea m_opaqueArea;
};
