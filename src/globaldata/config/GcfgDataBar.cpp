#include "GcfgDataBar.h"

#include "ConnectManager.h"
#include "SettingsAccess.h"

GcfgDataBar::GcfgDataBar(QObject *parent)
    : IModule(parent)
{
    cfgDataInit();
}

void GcfgDataBar::cfgDataInit()
{
    m_startOrder = SettingsAccess::value(QString::fromLatin1(StartOrderKey), DefaultStartOrder).toInt();
    m_endOrder = SettingsAccess::value(QString::fromLatin1(EndOrderKey), DefaultEndOrder).toInt();
    m_minOrder = SettingsAccess::value(QString::fromLatin1(MinOrderKey), 0).toInt();
}

GcfgDataBar *GcfgDataBar::instance()
{
    static GcfgDataBar *module = new GcfgDataBar();
    return module;
}

void GcfgDataBar::guiInit()
{
    emit sigOrderRangeChanged(m_startOrder, m_endOrder);
}

void GcfgDataBar::sendDataRequest()
{
    ConnectManager *connection = ConnectManager::instance();
    connection->sendCommand(QString::fromLatin1(ClearDataTypeCommand));
    connection->sendCommand(QString::fromLatin1(DataQueryFormat).arg(getStartOrder()).arg(getEndOrder() + 1));
}
