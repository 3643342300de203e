/*
 * Keeps one facade per connected device under a numeric id and routes calls and signals between
 * the plug-in interface and those facades. connectDevice creates, registers and wires a facade;
 * the other calls look it up through device(), and an unknown id gives a warning and a neutral
 * result. A disconnected facade moves from m_devices to m_released while a pool thread waits for
 * its worker to end.
 */
#include "BaseDeviceManager.h"

#include "IODevice.h"

#include <QDebug>
#include <QThreadPool>

BaseDeviceManager::BaseDeviceManager(QObject *parent) : IODeviceInterface(parent)
{
    registerMetaTypes();
}

BaseDeviceManager::~BaseDeviceManager()
{
    // Deleting a facade waits for its thread, as IODevice's destructor stops it. Its signals are
    // cut first, so nothing is forwarded from a manager being destroyed.
    for (IODevice *facade : qAsConst(m_devices)) {
        facade->disconnectDevice();
        QObject::disconnect(facade, nullptr, nullptr, nullptr);
        delete facade;
    }
    // These facades belong to the pool task, which has them deleted; here only their threads are
    // waited for. An entry is null once its facade is gone.
    for (IODevice *facade : qAsConst(m_released)) {
        if (facade)
            facade->stopTransferThread();
    }
}

IODeviceInterface::Type BaseDeviceManager::type()
{
    return BaseType;
}

// A transport overrides this; with nullptr connectDevice registers nothing and returns 0.
IODevice *BaseDeviceManager::createDevice()
{
    return nullptr;
}

IODevice *BaseDeviceManager::device(int id) const
{
    IODevice *facade = m_devices.value(id, nullptr);
    if (!facade)
        qWarning() << "Id error, id = " << id;
    return facade;
}

int BaseDeviceManager::connectDevice(CONNECT_PARM_S para)
{
    const QMap<int, IODevice *> devices = m_devices;
    for (auto it = devices.cbegin(); it != devices.cend(); ++it) {
        const CONNECT_PARM_S known = it.value()->connectParm();
        // An address and port already in use yield the existing id, and no second connection is
        // started.
        if (known.address == para.address && known.port == para.port) {
            qWarning() << "Connect para error, addr = " << para.address << "port = " << para.port;
            return it.key();
        }
    }

    IODevice *facade = createDevice();
    if (!facade) {
        qWarning() << "No device for transport type" << type();
        return 0;
    }
    // The type sits above the running number, so the first device gets the shifted type plus 1 and
    // the second plus 2. Numbers are not reused after a disconnect.
    const int id = (int(type()) << DeviceIdTypeShift) + m_nextId;
    ++m_nextId;
    qDebug() << "Allocate id = " << id;

    m_devices.insert(id, facade);
    facade->setId(id);
    connect(facade, &IODevice::packetReceived, this, &IODeviceInterface::packetReceived);
    connect(facade, &IODevice::stateChanged, this, &IODeviceInterface::stateChanged);
    connect(facade, &IODevice::errorString, this, &IODeviceInterface::errorString);
    // Comes last, so that the id and the forwarding are in place before the worker can report a
    // state.
    facade->connectDevice(para);
    return id;
}

void BaseDeviceManager::openDataTransform(int id, QString command)
{
    if (IODevice *facade = device(id))
        facade->openDataTransform(command);
}

void BaseDeviceManager::startRequestData(int id, int interval, QString command)
{
    if (IODevice *facade = device(id))
        emit facade->startRequestData(interval, command);
}

void BaseDeviceManager::disconnectDevice(int id)
{
    IODevice *facade = device(id);
    if (!facade)
        return;
    qDebug() << "Disconnect device, id = " << id;
    facade->disconnectDevice();
    // Also ends the forwarding to this manager, so states the worker reports from now on do not
    // reach its users.
    QObject::disconnect(facade, nullptr, nullptr, nullptr);
    // Waiting for the worker thread happens on the pool, keeping the caller
    // free; the facade itself is then deleted in its own thread, where queued
    // calls from the worker may still be pending.
    m_released.removeAll(nullptr);
    m_released.append(facade);
    QThreadPool::globalInstance()->start([facade] {
        facade->stopTransferThread();
        facade->deleteLater();
    });
    m_devices.remove(id);
}

IODeviceInterface::State BaseDeviceManager::connectState(int id) const
{
    IODevice *facade = device(id);
    return facade ? facade->connectState() : Unconnected;
}

// IODevice::write blocks until the worker has handled the data, then returns the size passed in,
// whether or not the link accepted it.
int BaseDeviceManager::write(int id, const QByteArray &data)
{
    IODevice *facade = device(id);
    return facade ? facade->write(data) : 0;
}

QByteArray BaseDeviceManager::read(int id, int n)
{
    IODevice *facade = device(id);
    return facade ? facade->read(n) : QByteArray();
}

int BaseDeviceManager::writeAsync(int id, const QByteArray &data, bool isRequest)
{
    IODevice *facade = device(id);
    return facade ? facade->writeAsync(data, isRequest) : 0;
}
