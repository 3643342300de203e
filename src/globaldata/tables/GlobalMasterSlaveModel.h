#pragma once

#include "MasterSlaveRecord.h"
#include "NumericItemText.h"

#include <QAbstractTableModel>

#include <array>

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

    // Copies the record; its page count is kept only within 0 to 9.
    void setRecord(const MASTER_SLAVE_DATA_S &record);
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
    QString cellText(int row, int column, int page, float *value = nullptr) const;
    int userFunctionIndex(int function) const { return NumericItemText::userFunctionIndex(function); }

private:
    void announceAll();
    // The name text of the item at record cell `cell`, built again only when
    // the item there or its plain name changed: names follow the
    // configuration, not the frames, and the record is built on every frame.
    const QString &itemName(int cell, const NumericItemText::BasicItemInfo &item) const;

    struct KnownName
    {
        NumericItemText::BasicItemInfo item{-1, -1, -1};
        QString plainName;
        QString text;
    };
    mutable std::array<KnownName, MASTER_SLAVE_DATA_S::CellCount> m_names;
    MASTER_SLAVE_DATA_S m_record;
    int m_page = 0;
};
