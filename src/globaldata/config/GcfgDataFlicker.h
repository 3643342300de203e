#pragma once

#include "IModule.h"
#include "ProcessWide.h"

// Flicker measurement configuration and the run state of the displayed element.
class GcfgDataFlicker : public IModule, public ProcessWide<GcfgDataFlicker>
{
    Q_OBJECT

public:
    static constexpr const char *ModuleName = "Flicker Module";

    enum MeasureStatus {
        StatusReset = 0,
        StatusReady = 1,
        StatusMeasuring = 2,
        StatusCompleted = 3,
    };

    explicit GcfgDataFlicker(QObject *parent = nullptr);

    QString moduleName() const override { return QString::fromLatin1(ModuleName); }
    void guiInit() override;

    int getMeasureStatus() const { return m_status; }
    void setMeasureStatus(int status, bool userStarted = false);
    bool measureCompleted() const { return m_status == StatusCompleted; }
    bool isUserStarted() const { return m_userStarted; }

signals:
    void sigStatueChange();
    void sigStatusChanged();

private:
    int m_status = StatusReset;
    bool m_userStarted = false;
};
