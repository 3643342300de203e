/*
 * Fits the two-column panels into Qt's table model, while subclasses supply cellText and cellFont.
 * Display texts go through m_texts, which calls back into cellText; a font request goes straight
 * to the subclass, and the remaining roles are answered by NumericAllTable.
 */
#include "NumericAllPanelModel.h"

#include "NumericAllCellSizes.h"
#include "NumericAllTable.h"

namespace {
const NumericAllCellSizes DefaultSizes;
const QString ValueColumnTitle = QStringLiteral("Data");
} // namespace

const QString NumericAllPanelModel::FontFamily = QStringLiteral("微软雅黑");

// The sizes are not owned and must outlive the model; without any the panel takes the defaults
// above, so m_sizes is never null.
NumericAllPanelModel::NumericAllPanelModel(int rows, const QString &title, const NumericAllCellSizes *sizes,
                                           QObject *parent)
    : QAbstractTableModel(parent), m_rows(rows), m_title(title), m_sizes(sizes ? sizes : &DefaultSizes),
      m_texts([this](int row, int column) { return cellText(row, column); })
{
}

int NumericAllPanelModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

int NumericAllPanelModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : PanelColumnCount;
}

QVariant NumericAllPanelModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return QVariant();
    if (role == Qt::DisplayRole)
        return m_texts.text(index.row(), index.column(), m_rows, PanelColumnCount);
    if (role == Qt::FontRole)
        return cellFont(index.row(), index.column());
    return NumericAllTable::cellRoleData(index.column(), role);
}

QVariant NumericAllPanelModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return NumericAllTable::headerRoleData(role);
    if (orientation != Qt::Horizontal)
        return QVariant();
    if (section == 0)
        return m_title;
    if (section == 1)
        return ValueColumnTitle;
    return QVariant();
}

QFont NumericAllPanelModel::sizedFont(int pixelSize, int weight) const
{
    QFont font(FontFamily);
    // QFont refuses a pixel size of zero or less, so a collapsed cell still gets a usable font.
    font.setPixelSize(std::max(1, pixelSize));
    font.setWeight(weight);
    return font;
}
