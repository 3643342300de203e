#pragma once

#include "CycleMeasureItemDelegate.h"
#include "CycleWindowHost.h"

#include <QWidget>

class CycleConfigWidget;
class CycleMeasureTabBar;
class CycleMeasureTableModel;
class QFrame;
class QLabel;
class QPushButton;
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

    static constexpr int ColumnCount = 11;
    // The viewport band in which dragging and releasing choose a row.
    static constexpr int DragBandTop = 10;
    static constexpr int DragBandBottom = 514;

    bool init();
    // The page of a row counted from 0: 1 for rows 0 to 19, and so on.
    static int pageOfRow(int row);
    void setOneRow(const QModelIndex &index, int row, QAbstractItemView::ScrollHint hint);
    int validPageCount() const;
    // Places the table, its column frames and the page bar for the window's size.
    void layoutTable();

    CycleMeasureTableModel *model() const { return m_model; }
    QTableView *tableView() const { return m_tableView; }
    CycleMeasureTabBar *pageBar() const { return m_pageBar; }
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

public slots:
    void onShiftedPage(int index);
    void onStartCycleMeasure();
    void onResetCycleMeasure();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    explicit CycleMeasureWidget(QWidget *parent = nullptr);
    void buildForm();
    QWidget *buildStatusStrip(QWidget *parent);
    // The status and count texts keep the width of the longest they can
    // show: the buttons beside them do not move under the pointer when a run
    // changes the texts.
    void reserveStripTextWidths();
    void connectSignals();
    bool filterTableEvent(QEvent *event, bool fromViewport);
    void onMousePress(const QPoint &pos);
    void onMouseMove(const QPoint &pos);
    void onMouseRelease(const QPoint &pos);
    void onArrowKey(int key);
    // A row with a measured cycle under the viewport point, or an invalid index.
    QModelIndex measuredIndexAt(const QPoint &pos) const;
    void confirmReset(const QString &text);
    void showAlarm(const QString &text);

    CycleMeasureTableModel *m_model = nullptr;
    QFrame *m_mainFrame = nullptr;
    QFrame *m_tableFrame = nullptr;
    QTableView *m_tableView = nullptr;
    QPushButton *m_startButton = nullptr;
    QPushButton *m_resetButton = nullptr;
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
    CycleMeasureTabBar *m_pageBar = nullptr;
    CycleMeasureItemDelegate m_delegate;
    QModelIndex m_pressedIndex;
    bool m_moved = false;
    CycleConfigWidget *m_configPage = nullptr;
    QList<QFrame *> m_itemFrames;
    int m_columnWidth = 0;
    int m_rowHeight = 0;
};
