#pragma once

#include "CycleConfigure.h"
#include "CycleMeasureDataCache.h"
#include "CycleWindowHost.h"
#include "IModule.h"
#include "SettingsKeys.h"

#include <QMap>
#include <QStringList>

#include <memory>

struct PACKET_DATA_S;

// The cycle-by-cycle measurement: its status as the instrument reports it, the
// form and item records, the measured values (in the data cache) and the
// motor over-range flags. Other modules keep their settings locked while
// status() is not Idle. The module creates no window: the cycle window
// registers itself as CycleWindowHost while it exists, and the module keeps
// its state and data with or without it.
class CycleMeasure : public IModule
{
    Q_OBJECT

public:
    enum CYCLE_MEASURE_STATUS_T {
        Unknown = -1,
        // Reported "Reset": no measurement, settings may change.
        Idle = 0,
        Started = 1,
        Completed = 2,
        TimedOut = 3,
        FrequencyError = 4,
    };
    static constexpr int StatusCount = 5;

    // Answers of startCycleMeasure() and setCycleConfigs().
    static constexpr int Applied = 0;
    static constexpr int NoConfig = 1;
    static constexpr int RestartRefused = 9;
    static constexpr int NotReset = 12;
    static constexpr int WrongRecord = -1;

    // The cycle packets: records in data packets of subtype 20, events in
    // status packets of subtype 22 (the event code in the header's status word).
    static constexpr qint32 DataSubType = 20;
    static constexpr qint32 StatusSubType = 22;
    static constexpr quint32 StatusEvent = 2200;
    static constexpr quint32 SpeedOverRangeEvent = 2201;
    static constexpr quint32 TorqueOverRangeEvent = 2202;
    static constexpr quint32 CycleCountEvent = 2203;
    // Over-range flags are kept under the function codes of speed and torque.
    static constexpr int SpeedFlag = ItemCycleConfigure::SpeedFunction;
    static constexpr int TorqueFlag = ItemCycleConfigure::TorqueFunction;
    static constexpr int RowsPerPage = 20;

    static constexpr const char *ModuleName = "Cycle Measure Module";
    static constexpr const char *MotorSyncKey = SettingsKeys::CycleMotorSync.latin1();
    // The sync source of element 8, the slot the motor card sits in.
    static constexpr const char *MotorSlotSyncKey = SettingsKeys::Element7SyncSyncIndex.latin1();

    // The single module, created on first use.
    static CycleMeasure *instance();
    // The text of a status 0 to 4; empty for any other value.
    static QString statusText(int status);

    QString moduleName() const override { return QString::fromLatin1(ModuleName); }
    void guiInit() override;

    // The requested status: 1 from the moment Start is sent, else the reported one.
    int status() const { return m_requestedStatus; }
    // The status the instrument reported last.
    int reportedStatus() const { return m_cycleStatus; }
    bool isReset() const { return m_cycleStatus == Idle; }
    int totalCycleCount() const { return m_totalCycleCount; }
    bool isOverRange(int flag) const { return m_overRange.value(flag, false); }

    int startCycleMeasure();
    int resetCycleMeasure();
    int setCycleConfigs(CycleConfigure *cfg);
    int updateStatus(int status);

    // A cell of the table, row below the configured cycle count.
    bool measureData(int row, int column, CYCLE_CELL_DATA_TYPE *out) const;
    // "No." and the ten column titles.
    const QStringList &columnTitles() const { return m_columnTitles; }
    void sendCommand(const QString &text);
    // What the window's status strip shows for a cycle count.
    CycleStatusStrip statusStrip(int count) const;

    const FormCycleConfigure &formConfig() const { return m_formConfig; }
    const ItemCycleConfigure &itemConfig() const { return m_itemConfig; }
    const CycleMeasureDataCache &dataCache() const { return *m_dataCache; }

    // Asked for while the session identifies the instrument: the motor card's
    // sync source is restored at the next first frame.
    void requestMotorSync() { m_motorSyncPending = true; }
    bool isMotorSyncPending() const { return m_motorSyncPending; }
    // Set-up at the first frame, after the session created the windows.
    void initMeasureWindow();
    // The session closed its windows: no measurement is running any more.
    void resetOnClose();
    void retranslateUi();
    void printConfig(CycleConfigure *cfg) const;
    // The cycle window registered itself: it gets the menus' connections and
    // the present state.
    void attachWindow();

signals:
    void CycleMeasureStatusChanged();
    void CycleMeasureEnableStatusChanged();

public slots:
    void onMotorUnitChanged();
    // The display resolution changed: the cell texts are made again.
    void onResolutionChanged();
    void onCycleUpdated(PACKET_DATA_S *packet);

private:
    explicit CycleMeasure(QObject *parent = nullptr);
    ~CycleMeasure() override;

    void handleStatusPacket(const PACKET_DATA_S *packet);
    void addRecords(const PACKET_DATA_S *packet);
    void clearMeasureData();
    void updateStatusDisplay(int count);
    void refreshColumnTitles();

    CYCLE_MEASURE_STATUS_T m_cycleStatus = Unknown;
    FormCycleConfigure m_formConfig;
    ItemCycleConfigure m_itemConfig;
    int m_totalCycleCount = 0;
    QMap<int, bool> m_overRange;
    std::unique_ptr<CycleMeasureDataCache> m_dataCache;
    int m_requestedStatus = Idle;
    bool m_motorSyncPending = false;
    QStringList m_columnTitles;
};

// Whether the cycle window may be opened now: no integration, store run, hold,
// flicker or IEC measurement, synchronised measurement or LVRT data.
bool isCycleAvailable();
// The stored sync source as the status strip shows it: "U1" ... "I8", "EXTCLK" or "NONE".
QString cycleSyncSourceText();
