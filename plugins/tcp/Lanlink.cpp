/*
 * Asks the worker to open the data port before the base class handles the command, through the
 * connection createTransferThread() makes.
 */
#include "Lanlink.h"

#include "TcpTransferThread.h"

Lanlink::Lanlink(QObject *parent) : IODevice(parent) {}

Lanlink::~Lanlink()
{
    emit disconnectDeviceSignal();
}

void Lanlink::openDataTransform(QString command)
{
    emit openDataPort();
    IODevice::openDataTransform(command);
}

DataTransferThread *Lanlink::createTransferThread()
{
    auto *worker = new TcpTransferThread;
    connect(this, &Lanlink::openDataPort, worker, &TcpTransferThread::onOpenDataPort);
    return worker;
}
