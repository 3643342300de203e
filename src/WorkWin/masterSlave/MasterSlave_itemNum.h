#pragma once

#include "ChangedTableCells.h"
#include "MasterSlaveRecord.h"

#include <QWidget>

class Com_TabBar;
class GdelegateMasterSlave;
class GlobalMasterSlaveModel;
class QHBoxLayout;
class QTableView;

// One device tab of the master/slave window: the table of one page of a
// device's record, with a bar of page buttons beside it (one per element page
// and the last for the Σ page). The page of this copy's own instance number
// also builds the record the copy publishes.
class MasterSlave_itemNum : public QWidget
{
    Q_OBJECT

public:
    // The instance number of the copy whose device the page shows.
    explicit MasterSlave_itemNum(int instanceNumber, QWidget *parent = nullptr);
    ~MasterSlave_itemNum() override;

    // This copy's record from its live values: one page per present element
    // and the Σ page, every text cut to its slot.
    void collectData(MASTER_SLAVE_DATA_S *out) const;
    // Shows a record, which may come from another process.
    void setData(const MASTER_SLAVE_DATA_S &data);

    int instanceNumber() const { return m_instanceNumber; }
    QTableView *table() const { return m_table; }
    Com_TabBar *tabBar() const { return m_tabBar; }
    GlobalMasterSlaveModel *model() const { return m_model; }

public slots:
    // Tab `index` (1-based): the record page it stands for.
    void slotPageChanged(int index);

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void createTableView();
    void updateTabBar();

    int m_instanceNumber;
    QHBoxLayout *m_layout = nullptr;
    QTableView *m_table = nullptr;
    bool m_needResize = true;
    GlobalMasterSlaveModel *m_model = nullptr;
    // A frame repaints the cells whose texts it changed.
    ChangedTableCells m_changedCells{nullptr};
    GdelegateMasterSlave *m_delegate = nullptr;
    Com_TabBar *m_tabBar = nullptr;
    int m_lastPageCount = 0;
};
