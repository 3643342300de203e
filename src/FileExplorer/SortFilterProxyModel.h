#pragma once

#include <QSortFilterProxyModel>
#include <QString>

class FileModelAdapter;

// Between an adapter's model and a view: keeps every folder and the files
// whose name ends with the chosen suffix (case-insensitive; empty keeps all).
class SortFilterProxyModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

    void setAdapter(FileModelAdapter *adapter);
    // Takes effect at the source model's next reset.
    void setFilterSuffix(const QString &suffix) { m_filterSuffix = suffix; }

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    QString m_filterSuffix;
    FileModelAdapter *m_adapter = nullptr;
};
