/*
 * Supplies the transfer worker for a VISA device and signals a disconnect when the facade is
 * destroyed.
 */
#include "VisaIODevice.h"

#include "VisaTransferThread.h"

VisaIODevice::VisaIODevice(const QString &resourceExpr, QObject *parent)
    : IODevice(parent), m_resourceExpr(resourceExpr)
{
}

VisaIODevice::~VisaIODevice()
{
    emit disconnectDeviceSignal();
}

DataTransferThread *VisaIODevice::createTransferThread()
{
    return new VisaTransferThread(m_resourceExpr);
}
