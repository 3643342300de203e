#include "GcfgDataLVRT.h"

#include "ConnectManager.h"
#include "IODeviceInterface.h"
#include "MessageBoxInfo.h"

GcfgDataLVRT::GcfgDataLVRT(QObject *parent)
    : IModule(parent)
{
}

void GcfgDataLVRT::guiInit()
{
    emit sigStatusChanged();
}

void GcfgDataLVRT::setStatus(int status)
{
    if (status == m_status)
        return;
    m_status = status;
    emit sigStatusChanged();
}

bool GcfgDataLVRT::checkLvrtEntry()
{
    IODeviceInterface *device = ConnectManager::instance()->currentDevice();
    if (device && device->type() != IODeviceInterface::TcpType) {
        MessageBoxInfo::instance()->showMessage(tr("Warning"), tr("LVRT only supports network connection!"),
                                                MessageBoxInfo::Information);
        return false;
    }
    return true;
}

void GcfgDataLVRT::onSystemInit()
{
    setStatus(NoData);
}
