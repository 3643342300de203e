/*
 * Reports selection changes as one signal without arguments and clears the selection on a press
 * beside the items.
 */
#include "ListView.h"

#include <QMouseEvent>

ListView::ListView(QWidget *parent)
    : QListView(parent)
{
}

// The view gets a new selection model with each model, so the connection is dropped from the old
// one and made again on the new one.
void ListView::setModel(QAbstractItemModel *model)
{
    if (selectionModel())
        disconnect(selectionModel(), &QItemSelectionModel::selectionChanged, this, &ListView::onSelectionChanged);
    QListView::setModel(nullptr);
    QListView::setModel(model);
    if (selectionModel())
        connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, &ListView::onSelectionChanged,
                Qt::UniqueConnection);
}

void ListView::onSelectionChanged(const QItemSelection &, const QItemSelection &)
{
    emit selectedChanged();
}

void ListView::mousePressEvent(QMouseEvent *event)
{
    QListView::mousePressEvent(event);
    setFocus(Qt::OtherFocusReason);
    if (!indexAt(event->pos()).isValid())
        clearSelection();
}
