#pragma once

#include "SettingsKeys.h"
#include "IModule.h"

// The cycle-by-cycle measurement: its status is 0 while no cycle measurement
// runs. The measurement windows hold the cycle window; the session runs the
// module's set-up after creating them and has the module reset when it closes
// its windows.
class CycleMeasure : public IModule
{
    Q_OBJECT

public:
    static constexpr const char *ModuleName = "Cycle Measure Module";
    static constexpr int Idle = 0;
    static constexpr const char *MotorSyncKey = SettingsKeys::CycleMotorSync.latin1();
    // The sync source of element 8, the slot the motor card sits in.
    static constexpr const char *MotorSlotSyncKey = SettingsKeys::Element7SyncSyncIndex.latin1();

    // The single module, created on first use.
    static CycleMeasure *instance();

    // Whether cycle-by-cycle measurement may be opened now: not while held,
    // integrating, measuring synchronised, storing, or while a flicker or IEC
    // harmonic measurement runs.
    static bool canOpen();

    QString moduleName() const override { return QString::fromLatin1(ModuleName); }
    void guiInit() override;

    int status() const { return m_status; }
    void setStatus(int status);
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    // Display text of the current status.
    QString statusText() const;

    // Asked for while the session identifies the instrument: the motor card's
    // sync source is restored at the next first frame.
    void requestMotorSync() { m_motorSyncPending = true; }
    bool isMotorSyncPending() const { return m_motorSyncPending; }
    // Set-up at the first frame, after the session created the windows.
    void initMeasureWindow();
    // The session closed its windows: no measurement is running any more.
    void resetOnClose();

public slots:
    void retranslate();

signals:
    void CycleMeasureStatusChanged();
    void CycleMeasureEnableStatusChanged();
    void statusTextChanged(const QString &text);

private:
    explicit CycleMeasure(QObject *parent = nullptr);
    ~CycleMeasure() override = default;

    int m_status = Idle;
    bool m_enabled = true;
    bool m_motorSyncPending = false;
};
