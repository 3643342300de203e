/*
 * Reports the TCP link type and makes Lanlink devices that have no parent.
 */
#include "TcpDeviceManager.h"

#include "Lanlink.h"

TcpDeviceManager::TcpDeviceManager(QObject *parent) : BaseDeviceManager(parent) {}

IODeviceInterface::Type TcpDeviceManager::type()
{
    return TcpType;
}

IODevice *TcpDeviceManager::createDevice()
{
    return new Lanlink;
}
