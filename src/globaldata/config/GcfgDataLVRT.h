#pragma once

#include "IModule.h"
#include "ProcessWide.h"

// Configuration and data state of the LVRT (low-voltage ride-through) display.
class GcfgDataLVRT : public IModule, public ProcessWide<GcfgDataLVRT>
{
    Q_OBJECT

public:
    static constexpr const char *ModuleName = "LVRT Module";
    enum Status {
        NoData = 0,
        Capturing = 1,
        LoadedFromFile = 2,
    };

    explicit GcfgDataLVRT(QObject *parent = nullptr);

    QString moduleName() const override { return QString::fromLatin1(ModuleName); }
    void guiInit() override;

    int status() const { return m_status; }
    void setStatus(int status);
    // Set while the instrument runs its LVRT display mode.
    bool isLvrtModeOn() const { return m_lvrtModeOn; }
    void setLvrtModeOn(bool on) { m_lvrtModeOn = on; }
    // LVRT data come only over the network: false, after telling the user,
    // for any other transport.
    bool checkLvrtEntry();

public slots:
    void onSystemInit();

signals:
    void sigStatusChanged();

private:
    int m_status = NoData;
    bool m_lvrtModeOn = false;
};
