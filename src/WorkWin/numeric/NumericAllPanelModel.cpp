#include "NumericAllPanelModel.h"

#include "NumericAllCellSizes.h"

#include <QBrush>

namespace {
const NumericAllCellSizes DefaultSizes;
const QString ValueColumnTitle = QStringLiteral("Data");
constexpr int CentredAlignment = Qt::AlignHCenter | Qt::AlignVCenter;
} // namespace

const QString NumericAllPanelModel::FontFamily = QStringLiteral("微软雅黑");

NumericAllPanelModel::NumericAllPanelModel(int rows, const QString &title, const NumericAllCellSizes *sizes,
                                           QObject *parent)
    : QAbstractTableModel(parent), m_rows(rows), m_title(title), m_sizes(sizes ? sizes : &DefaultSizes)
{
    m_headerFont.setFamily(FontFamily);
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
    switch (role) {
    case Qt::DisplayRole: return cellText(index.row(), index.column());
    case Qt::FontRole: return cellFont(index.row(), index.column());
    case Qt::TextAlignmentRole: return CentredAlignment;
    case Qt::BackgroundRole: return QBrush(Qt::white);
    default: return QVariant();
    }
}

QVariant NumericAllPanelModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    switch (role) {
    case Qt::DisplayRole:
        if (orientation != Qt::Horizontal)
            return QVariant();
        if (section == 0)
            return m_title;
        if (section == 1)
            return ValueColumnTitle;
        return QVariant();
    case Qt::FontRole: return m_headerFont;
    case Qt::TextAlignmentRole: return CentredAlignment;
    default: return QVariant();
    }
}

QFont NumericAllPanelModel::sizedFont(int pixelSize, int weight) const
{
    QFont font(FontFamily);
    font.setPixelSize(std::max(1, pixelSize));
    font.setWeight(weight);
    return font;
}
