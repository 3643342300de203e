#pragma once

#include "NumericCellTexts.h"

#include <QAbstractTableModel>
#include <QFont>
#include <QString>

struct NumericAllCellSizes;

// A two-column panel of the all-items view (label, value), read-only, its
// texts built again for each change of what they show. Cells are white and centred; the header
// names the panel and its value column.
class NumericAllPanelModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    static constexpr int PanelColumnCount = 2;
    static const QString FontFamily;

    NumericAllPanelModel(int rows, const QString &title, const NumericAllCellSizes *sizes, QObject *parent);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The text of a cell, as the display role answers it.
    virtual QString cellText(int row, int column) const = 0;

protected:
    virtual QFont cellFont(int row, int column) const = 0;
    // The page's cell sizes; a page-less panel sizes from the defaults.
    const NumericAllCellSizes &cellSizes() const { return *m_sizes; }
    // The panel font with the given pixel size (at least 1) and weight.
    QFont sizedFont(int pixelSize, int weight = QFont::Normal) const;

private:
    int m_rows;
    QString m_title;
    const NumericAllCellSizes *m_sizes;
    mutable NumericCellTexts m_texts;
};
