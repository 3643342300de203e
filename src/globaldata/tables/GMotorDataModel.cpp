/*
 * Feeds two read-only tables of motor values, one for a single motor and one for two side by side.
 * Labels are fixed in a map at construction, while each value is fetched from MotorValueText
 * whenever a view asks for it. Nothing here signals that a value changed, so a view shows new
 * values only when it asks again. Roles other than display go to one shared style function.
 */
#include "GMotorDataModel.h"

#include "MotorValueText.h"

#include <QBrush>
#include <QColor>
#include <QFont>

#include <iterator>

namespace {

constexpr int BoldWeight = 75;
constexpr const char *Background = "#b9d4df";
const char *const SingleLabels[] = {"Speed1", "Torque1", "Pm1", "SyncSp1", "Slip1", "Theta1"};
const char *const MotorLabelPatterns[] = {"Speed%1", "Torque%1", "Pm%1", "SyncSp%1", "Slip%1"};

} // namespace

namespace MotorTable {

QVariant styleData(int column, int role)
{
    switch (role) {
    case Qt::FontRole: {
        QFont font;
        font.setWeight(BoldWeight);
        return font;
    }
    case Qt::TextAlignmentRole:
        // Even columns hold labels and are centred; value columns set only the vertical alignment.
        return column % 2 == 0 ? int(Qt::AlignCenter) : int(Qt::AlignVCenter);
    case Qt::BackgroundRole:
        return QBrush(QColor(QLatin1String(Background)));
    default:
        return QVariant();
    }
}

} // namespace MotorTable

GMotorDataModel_Single::GMotorDataModel_Single(QObject *parent)
    : QAbstractTableModel(parent)
{
    // Keys are row numbers, so the blank rows simply have no entry and the lookup returns an empty
    // string.
    for (int row = 1; row <= int(std::size(SingleLabels)); ++row)
        m_labels.insert(row, QLatin1String(SingleLabels[row - 1]));
}

int GMotorDataModel_Single::rowCount(const QModelIndex &) const
{
    return RowCount;
}

int GMotorDataModel_Single::columnCount(const QModelIndex &) const
{
    return ColumnCount;
}

QVariant GMotorDataModel_Single::data(const QModelIndex &index, int role) const
{
    if (role != Qt::DisplayRole)
        return MotorTable::styleData(index.column(), role);
    if (index.column() == 0)
        return m_labels.value(index.row());
    return MotorValueText::valueText(index.row(), 1);
}

GMotorDataModel_Double::GMotorDataModel_Double(QObject *parent)
    : QAbstractTableModel(parent)
{
    for (int motor = 1; motor <= 2; ++motor) {
        // Motor 1 takes keys 1 to 5 and motor 2 keys 8 to 12: row 3 finds "Pm1" under 3 and "Pm2"
        // under 10. Rows 0 and 6 look up keys 0, 7, 6 and 13, which are not inserted. A smaller
        // offset could make the two sets overlap.
        const int firstKey = motor == 1 ? 1 : 1 + SecondMotorKeyOffset;
        for (int i = 0; i < int(std::size(MotorLabelPatterns)); ++i)
            m_labels.insert(firstKey + i, QString::fromLatin1(MotorLabelPatterns[i]).arg(motor));
    }
}

int GMotorDataModel_Double::rowCount(const QModelIndex &) const
{
    return RowCount;
}

int GMotorDataModel_Double::columnCount(const QModelIndex &) const
{
    return ColumnCount;
}

QVariant GMotorDataModel_Double::data(const QModelIndex &index, int role) const
{
    if (role != Qt::DisplayRole)
        return MotorTable::styleData(index.column(), role);
    switch (index.column()) {
    case 0: return m_labels.value(index.row());
    case 1: return MotorValueText::valueText(index.row(), 1);
    case 2: return m_labels.value(index.row() + SecondMotorKeyOffset);
    case 3: return MotorValueText::valueText(index.row(), 2);
    default: return QVariant();
    }
}
