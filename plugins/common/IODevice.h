#pragma once

#include "IODeviceInterface.h"
#include "PacketHandOver.h"

#include <QObject>
#include <QThread>

class DataTransferThread;

// The facade of one device in the thread that drives the plug-in. It owns the
// worker's thread and talks to the worker only through signals.
class IODevice : public QObject
{
    Q_OBJECT

public:
    explicit IODevice(QObject *parent = nullptr);
    // Stops the worker's thread and waits for it; the worker is deleted in it.
    ~IODevice() override;

    int id() const { return m_id; }
    void setId(int id) { m_id = id; }
    CONNECT_PARM_S connectParm() const { return m_connectParm; }

    virtual void connectDevice(CONNECT_PARM_S para);
    virtual void openDataTransform(QString command);
    virtual void disconnectDevice();
    virtual IODeviceInterface::State connectState();
    // Blocks until the worker has written the data; returns the data's size.
    virtual int write(const QByteArray &data);
    // Blocks until the worker has read a reply. The argument is ignored.
    virtual QByteArray read(int n);
    virtual int writeAsync(const QByteArray &data, bool isRequest);
    // The transport's worker; none in the base.
    virtual DataTransferThread *createTransferThread();

    // Quits the worker's thread and waits for it; callable from any thread.
    void stopTransferThread();

signals:
    void packetReceived(int id, QByteArray data);
    void stateChanged(int id, IODeviceInterface::State newState);
    void errorString(int id, IODeviceInterface::ErrorCode errorCode, QString errorStr);
    void startRequestData(int interval, QString cmd);
    void writeAsynSignal(QByteArray byteArray, bool isRequest);
    void writeSignal(QByteArray byteArray, bool isRequest);
    void readSignal(QByteArray *byteArray);
    void connectDeviceSignal(CONNECT_PARM_S para);
    void disconnectDeviceSignal();
    // A batch came back while the worker waited for one.
    void batchReturned();

protected:
    void startTransferThread();
    // Takes the worker's batches, posted as events of their own.
    bool event(QEvent *event) override;

    QThread m_thread;
    DataTransferThread *m_transferThread = nullptr;
    // Outlives the worker: batches still queued to this object stay valid.
    PacketHandOver m_handOver;
    // Batches received and not yet dispatched to the end, oldest first, and
    // the next packet of the oldest.
    PacketBatch *m_queue[PacketHandOver::BatchCount] = {};
    int m_queueHead = 0;
    int m_queuedBatches = 0;
    int m_nextPacket = 0;
    int m_dispatchDepth = 0;
    IODeviceInterface::State m_state = IODeviceInterface::Unconnected;
    int m_id = 0;
    CONNECT_PARM_S m_connectParm;

private slots:
    void onPacketsReady(PacketBatch *batch);
    void dispatchQueued();
    void onEventLoopWaits();
    void onConnectStateChanged(IODeviceInterface::State state);
    void onError(IODeviceInterface::ErrorCode errorCode, QString errorStr);
};
