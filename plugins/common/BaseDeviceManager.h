#pragma once

#include "IODeviceInterface.h"

#include <QList>
#include <QMap>
#include <QPointer>

class IODevice;

// The interface implementation every plug-in shares: keeps the devices by id
// and forwards each call to the right facade. A transport adds only its type
// and its facade.
class BaseDeviceManager : public IODeviceInterface
{
    Q_OBJECT
    Q_INTERFACES(IODeviceInterface)

public:
    explicit BaseDeviceManager(QObject *parent = nullptr);
    // Devices still connected are stopped and deleted, and the threads of
    // those disconnected before are waited for: none may outlive the plug-in's
    // code.
    ~BaseDeviceManager() override;

    Type type() override;
    int connectDevice(CONNECT_PARM_S para) override;
    void openDataTransform(int id, QString command) override;
    void startRequestData(int id, int interval, QString command) override;
    void disconnectDevice(int id) override;
    State connectState(int id) const override;
    int write(int id, const QByteArray &data) override;
    QByteArray read(int id, int n) override;
    int writeAsync(int id, const QByteArray &data, bool isRequest) override;

    virtual IODevice *createDevice();

private:
    IODevice *device(int id) const;

    QMap<int, IODevice *> m_devices;
    // Disconnected devices whose threads are being ended on the thread pool;
    // each deletes itself once its thread has ended.
    QList<QPointer<IODevice>> m_released;
    int m_nextId = 1;
};
