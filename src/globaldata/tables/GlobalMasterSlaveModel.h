#pragma once

#include "MasterSlaveRecord.h"
#include "NumericItemText.h"

#include <QAbstractTableModel>


// One device tab of the master/slave window: the texts of the record of that
// device, one page of 8 rows by 4 name and value pairs at a time.
class GlobalMasterSlaveModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    static constexpr int FontPixelSize = 40;
    static constexpr int FontWeight = 75;

    // The window passes 3 as kind, which changes nothing.
    explicit GlobalMasterSlaveModel(int kind = 0, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    // Copies the record; its page count is kept only within 0 to 9. A view
    // that finds out itself which of its cells the record changed takes it
    // without the announcement of every cell.
    enum Announce { AnnounceAll, Quietly };
    void setRecord(const MASTER_SLAVE_DATA_S &record, Announce announce = AnnounceAll);
    // Page n (1 to the record's page count) of the window's choice; the last
    // one shows items 256 to 287. Any other n stays within pages 0 to 8.
    void setPage(int n);
    int currentPage() const { return m_page; }
    // The name (even column) or value text (odd column) of the record's cell
    // on the current page.
    QString recordText(int row, int column) const;
    const MASTER_SLAVE_DATA_S &record() const { return m_record; }

    // The live text of the own device's cell on record page 0-8: the item's
    // name (even column) or its value text (odd column), named and written as
    // the numeric window's item view does. `value` receives the datum read
    // for a value cell, 0 when none was read. Outside the pages: empty, 0.
    QString cellData(int row, int column, int page, float *value = nullptr) const;
    // The same text, valid until the next call: the record is built from it
    // on every frame without allocating.
    QStringView liveCellText(int row, int column, int page, float *value = nullptr) const;
    int userFunctionIndex(int function) const { return NumericItemText::userFunctionIndex(function); }

private:
    void announceAll();

    mutable NumericItemText::NameCache m_names{MASTER_SLAVE_DATA_S::CellCount};
    mutable QString m_valueText;
    MASTER_SLAVE_DATA_S m_record;
    int m_page = 0;
};
