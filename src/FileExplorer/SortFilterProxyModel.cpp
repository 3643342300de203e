/*
 * Asks the adapter, not the source model, for each row's type and name.
 */
#include "SortFilterProxyModel.h"

#include "FileModelAdapter.h"

void SortFilterProxyModel::setAdapter(FileModelAdapter *adapter)
{
    // Set before the source model, because filtering reads the adapter and may start as soon as
    // the model changes.
    m_adapter = adapter;
    setSourceModel(adapter ? adapter->model() : nullptr);
}

bool SortFilterProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    if (!m_adapter || !sourceModel())
        return true;
    const QModelIndex index = sourceModel()->index(sourceRow, 0, sourceParent);
    if (m_adapter->fileType(index) == QLatin1String("dir"))
        return true;
    return m_adapter->fileName(index).endsWith(m_filterSuffix, Qt::CaseInsensitive);
}
