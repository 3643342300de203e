/*
 * Reports the USB link type and makes Usblink devices that have no parent.
 */
#include "USBDeviceManager.h"

#include "Usblink.h"

USBDeviceManager::USBDeviceManager(QObject *parent) : BaseDeviceManager(parent) {}

IODeviceInterface::Type USBDeviceManager::type()
{
    return UsbType;
}

IODevice *USBDeviceManager::createDevice()
{
    return new Usblink(QString());
}
