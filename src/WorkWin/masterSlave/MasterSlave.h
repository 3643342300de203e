#pragma once

#include "FormulaAnalysis.h"
#include "MasterSlaveRecord.h"
#include "MasterSlaveSegments.h"
#include "MasterSlaveSetting.h"

#include <QPointer>
#include <QStringList>
#include <QTabWidget>
#include <QWidget>

#include <array>

class MasterSlaveCalcWin;

class MasterSlave_itemNum;

// The Master/Slave measurement window. The session creates it once, at the
// first complete data frame, and hands it to the main window. On every data
// update this copy publishes its own page for the other copies; while shown,
// the window reads the pages of every copy it reaches, shows one tab per
// device and computes the eight user results Y1 to Y8 over the devices D1 to D4.
class MasterSlave : public QWidget
{
    Q_OBJECT

public:
    static constexpr int DeviceCount = MasterSlaveSegments::DeviceCount;
    static constexpr int ResultCount = 8;

    // `instanceNumber`: this copy's number, 1 to 4 under the launcher; any
    // other number publishes nothing.
    explicit MasterSlave(int instanceNumber = 0, QWidget *parent = nullptr);
    ~MasterSlave() override;

    void hideSettings();

    // True when the window exists and is visible.
    static bool isShown();
    // Lets go of the other copies' shared data (its own is kept).
    void hiddenWidget();
    void hideView();
    // Withdraws this copy's page from the others and lets go of it.
    void detachOwnSegment();
    // Rebuilds the device tabs: this copy's and every other copy's it reaches.
    void updateTab();
    void retranslate();

    int instanceNumber() const { return m_segments.ownInstance(); }
    int deviceTabCount() const { return m_tabWidget->count(); }
    QTabWidget *tabWidget() const { return m_tabWidget; }
    // The page of instance number 1 to 4, else null.
    MasterSlave_itemNum *itemPage(int instance) const;
    MasterSlaveCalcWin *calcWin() const { return m_calcWin; }
    const MasterSlaveSegments &segments() const { return m_segments; }
    MasterSlaveSetting *settingsForm() const { return m_settingsForm; }
    // Creates the settings form on first use and shows it.
    void openSettings();

public slots:
    void onDataUpdated();
    void onExpressionChange(int index, const QString &expr);

signals:
    // The other copies' shared data were let go.
    void otherSegmentsReleased();

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void initWidgets();
    // Reads and shows every attached device and feeds the formulas.
    void readDevices();
    void updateResult(int index);
    // Reads the devices and computes the results: what a data update shows.
    void showLatest();
    QString tabText(int instance) const;

    static QPointer<MasterSlave> s_window;
    std::array<MasterSlave_itemNum *, DeviceCount> m_itemPages = {};
    MasterSlaveCalcWin *m_calcWin = nullptr;
    MasterSlaveSegments m_segments;
    QTabWidget *m_tabWidget = nullptr;
    // Its one owner: the window deletes it; the main window, which becomes its
    // parent when it is first shown, may delete it earlier.
    QPointer<MasterSlaveSetting> m_settingsForm;
    std::array<FormulaAnalysis, ResultCount> m_formulas;
    std::array<MASTER_SLAVE_DATA_S, DeviceCount> m_devices;
    MASTER_SLAVE_DATA_S m_own;
    QString m_resultText;
};
