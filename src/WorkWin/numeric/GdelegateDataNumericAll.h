#pragma once

#include <QAbstractItemDelegate>

class QPainter;

// Paints a cell of the all-items element and wiring-group tables: the label or
// value picture (the toggle picture when selected) stretched over the cell,
// then the text centred over it, never shortened.
class GdelegateDataNumericAll : public QAbstractItemDelegate
{
    Q_OBJECT

public:
    explicit GdelegateDataNumericAll(QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    // The text's pixel size in a cell of the given size.
    static int textPixelSize(int width, int height);
};
