#pragma once

#include "BaseDeviceManager.h"

// Root object of the GPIB plug-in.
class GPIBeviceManager : public BaseDeviceManager
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID IODeviceInterface_iid)
    Q_INTERFACES(IODeviceInterface)

public:
    // The address a new device starts with; every connect replaces it.
    static constexpr int DefaultGpibAddress = 1;

    explicit GPIBeviceManager(QObject *parent = nullptr);

    Type type() override;
    IODevice *createDevice() override;
};
