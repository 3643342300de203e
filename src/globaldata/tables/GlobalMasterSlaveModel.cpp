/*
 * Shows master/slave data along two separate paths. Views get texts from the stored record, picked
 * by the current page, while cellData and liveCellText take the configured item and format it from
 * the live analyzer for a page the caller names. setRecord replaces the stored data and setPage
 * chooses the page; both can tell views to reread the whole table.
 */
#include "GlobalMasterSlaveModel.h"

#include "GcfgDataNumeric.h"

#include <QBrush>
#include <QFont>

namespace {
const char FontFamily[] = "Arial";
} // namespace

GlobalMasterSlaveModel::GlobalMasterSlaveModel(int kind, QObject *parent)
    : QAbstractTableModel(parent)
{
    Q_UNUSED(kind)
}

int GlobalMasterSlaveModel::rowCount(const QModelIndex &) const
{
    // The size follows the numeric window's current page, not the record, so it can exceed what a
    // record page holds; recordText answers such cells with an empty string.
    GcfgDataNumeric *numeric = GcfgDataNumeric::instance();
    return numeric ? numeric->getCurrentPageInfo().rowCount : MasterSlaveRecord::RowsPerPage;
}

int GlobalMasterSlaveModel::columnCount(const QModelIndex &) const
{
    GcfgDataNumeric *numeric = GcfgDataNumeric::instance();
    return numeric ? numeric->getCurrentPageInfo().columnCount : MasterSlaveRecord::ColumnsPerPage;
}

QString GlobalMasterSlaveModel::recordText(int row, int column) const
{
    if (row < 0 || row >= MasterSlaveRecord::RowsPerPage || column < 0 || column >= MasterSlaveRecord::ColumnsPerPage)
        return QString();
    const int cell = MasterSlaveRecord::cellIndex(m_page, column, row);
    // The first column of each cell holds the name, the rest its value.
    return column % MasterSlaveRecord::ColumnsPerCell ? MasterSlaveRecord::fieldText(m_record.valueTexts[cell])
                                                      : MasterSlaveRecord::fieldText(m_record.nameTexts[cell]);
}

QVariant GlobalMasterSlaveModel::data(const QModelIndex &index, int role) const
{
    switch (role) {
    case Qt::DisplayRole:
        return recordText(index.row(), index.column());
    case Qt::FontRole: {
        QFont font(QString::fromLatin1(FontFamily));
        font.setPixelSize(FontPixelSize);
        font.setWeight(FontWeight);
        return font;
    }
    case Qt::TextAlignmentRole:
        return int(Qt::AlignCenter);
    case Qt::BackgroundRole: {
        QBrush brush;
        brush.setColor(Qt::white);
        return brush;
    }
    default:
        return QVariant();
    }
}

// Returns a copy that later calls cannot change.
QString GlobalMasterSlaveModel::cellData(int row, int column, int page, float *value) const
{
    return liveCellText(row, column, page, value).toString();
}

// The view points into the name cache or the shared value buffer. The next value cell overwrites
// that buffer, so use or copy the text before calling again.
QStringView GlobalMasterSlaveModel::liveCellText(int row, int column, int page, float *value) const
{
    // Cleared first, so name cells and rejected positions report 0 as well.
    if (value)
        *value = 0.0f;
    GcfgDataNumeric *numeric = GcfgDataNumeric::instance();
    if (!numeric || row < 0 || row >= MasterSlaveRecord::RowsPerPage || column < 0
        || column >= MasterSlaveRecord::ColumnsPerPage || page < 0 || page >= MasterSlaveRecord::PageCount)
        return QStringView();
    // The record's cell index is the index of the item shown there.
    const int cell = MasterSlaveRecord::cellIndex(page, column, row);
    const GcfgDataNumeric::BasicItemInfo item = numeric->getItem32(cell);
    if (column % MasterSlaveRecord::ColumnsPerCell == 0)
        return m_names.name(cell, item);
    NumericItemText::writeValueText(m_valueText, item, value);
    return m_valueText;
}

void GlobalMasterSlaveModel::setRecord(const MASTER_SLAVE_DATA_S &record, Announce announce)
{
    m_record = record;
    // An impossible count becomes 0 before setPage can compare against it.
    if (m_record.pageCount < 0 || m_record.pageCount > MasterSlaveRecord::MaxPageCount)
        m_record.pageCount = 0;
    if (announce == AnnounceAll)
        announceAll();
}

void GlobalMasterSlaveModel::setPage(int n)
{
    // Pages count from 1, and the last one is the summary: with a count of 3, n = 1 gives page 0
    // and n = 3 the summary page. The count is read only here, so a later record with another
    // count leaves the chosen page as it is.
    const int page = n == m_record.pageCount ? MasterSlaveRecord::SummaryPage : n - 1;
    m_page = qBound(0, page, MasterSlaveRecord::SummaryPage);
    announceAll();
}

void GlobalMasterSlaveModel::announceAll()
{
    emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}
