#pragma once

#include "IModule.h"
#include "ProcessWide.h"

// Configuration of the wave display.
class GcfgDataWave : public IModule, public ProcessWide<GcfgDataWave>
{
    Q_OBJECT

public:
    static constexpr const char *ModuleName = "Wave Module";
    static constexpr int DefaultPrecision = 5;

    explicit GcfgDataWave(QObject *parent = nullptr);

    QString moduleName() const override { return QString::fromLatin1(ModuleName); }
    void guiInit() override {}

    int precision() const { return m_precision; }

public slots:
    void retranslate();
    // Digits of the displayed values (5 or 6).
    void slotPrecisionChanged(int digits);
    // A new configuration or the wave button: the shown waves no longer fit
    // the scales and are dropped.
    void slotRangeUpdate();

signals:
    void sigPrecisionChanged(int digits);
    void sigRetranslate();
    void sigWaveDataClear();

private:
    int m_precision = DefaultPrecision;
};
