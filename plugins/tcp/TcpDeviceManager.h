/*
 * Lets Qt's plug-in loader create the object and callers use it through IODeviceInterface to get
 * devices.
 */
#pragma once

#include "BaseDeviceManager.h"

// Root object of the TCP/IP plug-in.
class TcpDeviceManager : public BaseDeviceManager
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID IODeviceInterface_iid)
    Q_INTERFACES(IODeviceInterface)

public:
    explicit TcpDeviceManager(QObject *parent = nullptr);

    Type type() override;
    IODevice *createDevice() override;
};
