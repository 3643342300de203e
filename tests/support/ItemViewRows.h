#pragma once

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QModelIndex>
#include <QString>
#include <QStringList>

// The names of the rows a view shows (first column, under its root).
inline QStringList namesIn(const QAbstractItemView *view)
{
    QStringList names;
    const QAbstractItemModel *model = view->model();
    for (int row = 0; row < model->rowCount(view->rootIndex()); ++row)
        names << model->index(row, 0, view->rootIndex()).data().toString();
    return names;
}

// The row a view shows under `name`; invalid when it shows none.
inline QModelIndex rowNamed(const QAbstractItemView *view, const QString &name)
{
    const QAbstractItemModel *model = view->model();
    for (int row = 0; row < model->rowCount(view->rootIndex()); ++row) {
        const QModelIndex index = model->index(row, 0, view->rootIndex());
        if (index.data().toString() == name)
            return index;
    }
    return QModelIndex();
}
