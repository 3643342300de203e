#pragma once

#include "SettingsKeys.h"
#include "IModule.h"
#include "ProcessWide.h"

#include <QDateTime>

// Configuration and run state of the integration (energy) measurement.
class GcfgDataInteg : public IModule, public ProcessWide<GcfgDataInteg>
{
    Q_OBJECT

public:
    static constexpr const char *ModuleName = "Integ Module";
    static constexpr const char *IndependentKey = SettingsKeys::GuiIntegIntegIndep.latin1();
    static constexpr int ElementCount = 8;
    static constexpr int StatusReset = 3;
    static constexpr int StatusTimeUp = 5;

    // Why a caller wants the link or the program to end.
    enum Exit_Scene {
        SceneDisconnect = 0,
        SceneExit = 1,
        SceneForced = 2,
    };

    explicit GcfgDataInteg(QObject *parent = nullptr);

    QString moduleName() const override { return QString::fromLatin1(ModuleName); }
    void guiInit() override;

    bool isIntegrating() const { return m_integrating; }
    void setIntegrating(bool integrating) { m_integrating = integrating; }
    int isIntegIndep() const;

    // Element -1 stores the common status.
    void setIntegStatus(int status, int element = -1);
    int integStatus(int element = -1) const;
    // Elements integrated on their own in independent mode (bit e for element index e).
    void setSelectedElements(quint32 mask) { m_selectedElements = mask; }
    bool isAllIntegStatus(int status) const;

public slots:
    // True when the caller must keep the connection (or the program running).
    bool slotIntegDealWithDisconnected(int scene);
    void slotWiringChanged(int wiringNumber, int elementStart);

signals:
    void sigIntegTimeSetting(uint hours, uint minutes, uint seconds);
    void sigIntegEndTimeSetting(const QDateTime &end);
    void sigIntegStatusChanged();
    // The integration window asks for the shown measurement windows to be redrawn.
    void sigNumericUpdate();

private:
    bool m_integrating = false;
    int m_commonStatus = StatusReset;
    int m_elementStatus[ElementCount];
    quint32 m_selectedElements = 0;
};
