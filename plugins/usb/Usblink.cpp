/*
 * Supplies the VISA base class with the USB search expression and with workers bound to one device
 * ID.
 */
#include "Usblink.h"

#include "USBTransferThread.h"

Usblink::Usblink(const QString &deviceId, QObject *parent)
    : VisaIODevice(QString::fromLatin1(USBTransferThread::ResourceExpr), parent), m_deviceId(deviceId)
{
}

DataTransferThread *Usblink::createTransferThread()
{
    // Built without a parent, so the worker belongs to no QObject at this point.
    return new USBTransferThread(m_deviceId);
}
