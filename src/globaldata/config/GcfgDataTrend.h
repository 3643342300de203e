#pragma once

#include "IModule.h"
#include "ProcessWide.h"

// Configuration of the trend display.
class GcfgDataTrend : public IModule, public ProcessWide<GcfgDataTrend>
{
    Q_OBJECT

public:
    static constexpr const char *ModuleName = "Trend Module";

    explicit GcfgDataTrend(QObject *parent = nullptr);

    QString moduleName() const override { return QString::fromLatin1(ModuleName); }
    void guiInit() override {}

public slots:
    void retranslate();
    void onsigSystemInit();

signals:
    // Asks the session to hold (or release) the display of new data.
    void sigHoldOn();
    void sigRetranslate();
};
