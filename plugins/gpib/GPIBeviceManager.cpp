/*
 * Reports the GPIB link type and makes devices that start at the default address.
 */
#include "GPIBeviceManager.h"

#include "Gpiblink.h"

GPIBeviceManager::GPIBeviceManager(QObject *parent) : BaseDeviceManager(parent) {}

IODeviceInterface::Type GPIBeviceManager::type()
{
    return GpibType;
}

IODevice *GPIBeviceManager::createDevice()
{
    return new Gpiblink(DefaultGpibAddress);
}
