#pragma once

#include "CycleMeasureItemDelegate.h"
#include "CycleWindowHost.h"

#include <QWidget>

class CycleConfigWidget;
class CycleMeasureTableModel;
class QLabel;
class QTableView;

// The cycle-by-cycle measurement window: the status strip written by the
// cycle module and the table of measured cycles. While it exists it is the
// module's CycleWindowHost.
class CycleMeasureWidget : public QWidget, public CycleWindowHost
{
    Q_OBJECT

public:
    static constexpr int MinimumWidth = 1111;
    static constexpr int MinimumHeight = 550;

    // The window, registered with the cycle module; null when it cannot be set up.
    static CycleMeasureWidget *create(QWidget *parent = nullptr);
    ~CycleMeasureWidget() override;

    bool init();
    // The page of a row counted from 0: 1 for rows 0 to 19, and so on.
    static int pageOfRow(int row);
    void setOneRow(const QModelIndex &index, int row, QAbstractItemView::ScrollHint hint);
    int validPageCount() const { return m_validPages; }

    CycleMeasureTableModel *model() const { return m_model; }
    QTableView *tableView() const { return m_tableView; }
    CycleConfigWidget *configPage() const { return m_configPage; }

    void setTotalCount(int count) override;
    void goToRow(int row, QAbstractItemView::ScrollHint hint, bool sendPageCommand) override;
    void resetTable() override;
    void resetView() override;
    void updateStatusDisplay(const CycleStatusStrip &strip) override;
    void requestRepaint() override;
    void retranslate() override;
    void initMenus() override;
    void refreshMenus() override;
    void initMenuConnections() override;
    void onWiringChanged(int wiringGroupMask) override;
    void refreshFromConfig() override;
    void closeConfigPage() override;

signals:
    // The selected row, counted from 1, as decimal text.
    void changeCursorNo(const QString &str);

private:
    explicit CycleMeasureWidget(QWidget *parent = nullptr);
    void buildForm();

    CycleMeasureTableModel *m_model = nullptr;
    QTableView *m_tableView = nullptr;
    QLabel *m_syncSourceTitle = nullptr;
    QLabel *m_syncSourceValue = nullptr;
    QLabel *m_statusTitle = nullptr;
    QLabel *m_statusValue = nullptr;
    QLabel *m_cycleCountTitle = nullptr;
    QLabel *m_cycleCountValue = nullptr;
    QLabel *m_speedLabel = nullptr;
    QLabel *m_speedLamp = nullptr;
    QLabel *m_torqueLabel = nullptr;
    QLabel *m_torqueLamp = nullptr;
    CycleMeasureItemDelegate m_delegate;
    CycleConfigWidget *m_configPage = nullptr;
    int m_validPages = 0;
};
