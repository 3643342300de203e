#pragma once

#include "SettingsKeys.h"
#include "InstrumentCommands.h"
#include "IModule.h"

// Configuration of the harmonic bar graph: the range of orders it shows.
class GcfgDataBar : public IModule
{
    Q_OBJECT

public:
    static constexpr const char *ModuleName = "Bar Module";
    static constexpr const char *StartOrderKey = SettingsKeys::GuiBarStarPointsOrder.latin1();
    static constexpr const char *EndOrderKey = SettingsKeys::GuiBarEndPointsOrder.latin1();
    static constexpr const char *MinOrderKey = SettingsKeys::GuiPllMinOrder.latin1();
    static constexpr int DefaultStartOrder = 0;
    static constexpr int DefaultEndOrder = 10;
    static constexpr const char *ClearDataTypeCommand = InstrumentCommands::ClearDataType.latin1();
    static constexpr const char *DataQueryFormat = ":BASical:DATA?\nSIGMa:BASical:DATA?\n:BAR:DATA? %1,%2\n";

    // The single bar-graph model, built on first use.
    static GcfgDataBar *instance();

    QString moduleName() const override { return QString::fromLatin1(ModuleName); }
    void guiInit() override;

    // Reads the order range and the lowest order from the settings store again.
    void cfgDataInit();

    // The instrument takes orders as unsigned 16-bit values.
    quint16 getStartOrder() const { return quint16(m_startOrder); }
    quint16 getEndOrder() const { return quint16(m_endOrder); }
    int minOrder() const { return m_minOrder; }
    void setMinOrder(int order) { m_minOrder = order; }
    // Clears the instrument's data selection, then asks for the bar data of
    // the shown order range.
    void sendDataRequest();

signals:
    void sigOrderRangeChanged(int startOrder, int endOrder);

private:
    explicit GcfgDataBar(QObject *parent = nullptr);

    int m_startOrder = DefaultStartOrder;
    int m_endOrder = DefaultEndOrder;
    int m_minOrder = 0;
};
