#pragma once

#include <QByteArray>
#include <QMetaType>
#include <QObject>
#include <QString>

// Parameters of a connection request. The address is a host name or IPv4
// address (TCP/IP), the instrument's device ID (USB) or the GPIB primary
// address as decimal text (GPIB). The port only tells repeated requests apart.
struct CONNECT_PARM_S
{
    QString address;
    int port = 0;
};

Q_DECLARE_METATYPE(CONNECT_PARM_S)

// The interface every I/O-device plug-in's root object implements. The program
// drives a device only by the id that connectDevice() hands out; everything the
// device reports comes back through the three signals, tagged with that id.
class IODeviceInterface : public QObject
{
    Q_OBJECT

public:
    // The numbers are compared by the program; 1 and 3 are never produced.
    enum State : qint32 {
        Unconnected = 0,
        Connected = 2,
        HeartbeatTimeout = 4,
    };
    Q_ENUM(State)

    enum Type : qint32 {
        TcpType = 0,
        GpibType = 1,
        UsbType = 2,
        BaseType = 3,
    };
    Q_ENUM(Type)

    // No plug-in reports an error through errorString(); the type exists so the
    // signal has a stable signature.
    enum ErrorCode : qint32 {
        NoError = 0,
    };
    Q_ENUM(ErrorCode)

    // Device ids carry the transport type in their high byte.
    static constexpr int DeviceIdTypeShift = 24;

    explicit IODeviceInterface(QObject *parent = nullptr) : QObject(parent) {}
    ~IODeviceInterface() override = default;

    virtual Type type() = 0;
    virtual int connectDevice(CONNECT_PARM_S para) = 0;
    virtual void openDataTransform(int id, QString command) = 0;
    virtual void startRequestData(int id, int interval, QString command) = 0;
    virtual void disconnectDevice(int id) = 0;
    virtual State connectState(int id) const = 0;
    virtual int write(int id, const QByteArray &data) = 0;
    virtual QByteArray read(int id, int n) = 0;
    virtual int writeAsync(int id, const QByteArray &data, bool isRequest) = 0;

    // Registers the types that cross threads in queued connections. Safe to
    // call any number of times.
    static void registerMetaTypes()
    {
        qRegisterMetaType<CONNECT_PARM_S>("CONNECT_PARM_S");
        qRegisterMetaType<IODeviceInterface::State>("IODeviceInterface::State");
        qRegisterMetaType<IODeviceInterface::Type>("IODeviceInterface::Type");
        qRegisterMetaType<IODeviceInterface::ErrorCode>("IODeviceInterface::ErrorCode");
    }

signals:
    void packetReceived(int id, QByteArray data);
    void stateChanged(int id, IODeviceInterface::State newState);
    void errorString(int id, IODeviceInterface::ErrorCode errorCode, QString errorStr);
};

#define IODeviceInterface_iid "T835RemoteSoftware.IoDeviceInterface"
Q_DECLARE_INTERFACE(IODeviceInterface, IODeviceInterface_iid)
