#pragma once

#include <QAbstractItemDelegate>
#include <QFont>
#include <QHash>
#include <QPair>
#include <QString>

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

private:
    // A cell's text as last shown: measuring a text lays it out, so a cell
    // measures again only when its text, width or font changed.
    struct ShownText
    {
        QString text;
        int width = -1;
        QFont font;
        QString shown;
    };
    const QString &shownText(const QModelIndex &index, const QFont &font, int width) const;

    // By table and cell: the panels share this delegate.
    using CellKey = QPair<const QAbstractItemModel *, QPair<int, int>>;
    mutable QHash<CellKey, ShownText> m_shown;
};
