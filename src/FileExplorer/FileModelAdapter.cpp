/*
 * Reads another cell of the same row through the model; an invalid index gives an empty string.
 */
#include "FileModelAdapter.h"

#include <QAbstractItemModel>

QString FileModelAdapter::columnText(const QModelIndex &index, int column)
{
    if (!index.isValid())
        return QString();
    return index.model()->index(index.row(), column, index.parent()).data(Qt::DisplayRole).toString();
}
