#pragma once

#include <QAbstractItemDelegate>

class QPainter;

// Paints a cell of the two-column all-items panels (efficiencies, motor values,
// user-defined functions): the title or value picture stretched over the cell
// and the text centred over it, cut at the right with "..." so that 10 pixels
// of the cell stay free.
class GdelegateDataNumericAllpage35 : public QAbstractItemDelegate
{
    Q_OBJECT

public:
    explicit GdelegateDataNumericAllpage35(QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};
