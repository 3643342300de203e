#include "IecTableView.h"

#include <QPaintEvent>

#include <QHeaderView>

IecTableView::IecTableView(QWidget *parent) : QTableView(parent) {}

IecTableView::~IecTableView() = default;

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

void IecTableView::paintEvent(QPaintEvent *event)
{
    m_repainted = event->region();
    QTableView::paintEvent(event);
    m_repainted = QRegion();
}
