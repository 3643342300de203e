#pragma once

#include "SettingsKeys.h"
#include "InstrumentCommands.h"
#include "IModule.h"
#include "ProcessWide.h"

#include <QByteArray>

// Configuration and state of the IEC harmonic measurement.
class GcfgDataIecHarmonic : public IModule, public ProcessWide<GcfgDataIecHarmonic>
{
    Q_OBJECT

public:
    static constexpr const char *ModuleName = "IECHarmonic Module";
    static constexpr const char *MeasureStateKey = SettingsKeys::IecMeasureState.latin1();
    static constexpr const char *LeaveIecModeCommand = InstrumentCommands::LeaveIecMode.latin1();
    enum MeasureState {
        Measuring = 0,
        Stopped = 1,
    };

    explicit GcfgDataIecHarmonic(QObject *parent = nullptr);

    QString moduleName() const override { return QString::fromLatin1(ModuleName); }
    void guiInit() override;

    static int getMeasureState();
    void setMeasureState(int state);
    // Saving and printing are allowed once a measurement was stopped, until a reset.
    bool canSaveResults() const { return m_resultsSavable; }
    // A newly connected device has no stopped measurement of its own yet.
    void forgetStoppedMeasurement() { m_resultsSavable = false; }
    static bool isIECAvailable();

    void storeResult(const QByteArray &record) { m_results.append(record); }
    int resultCount() const { return m_results.size(); }

public slots:
    // The link is gone: results are dropped and the instrument leaves IEC mode.
    void resetOnDisconnect();
    void onSystemInit();

signals:
    void sigIECMeasureStateChanged(int state);
    void sigIECMeasureParamChanged();

private:
    bool m_resultsSavable = false;
    QList<QByteArray> m_results;
};
