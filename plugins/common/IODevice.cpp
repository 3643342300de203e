#include "IODevice.h"

#include "DataTransferThread.h"
#include "TransferThreadName.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QPointer>

IODevice::IODevice(QObject *parent) : QObject(parent)
{
    IODeviceInterface::registerMetaTypes();
    qRegisterMetaType<QByteArray *>("QByteArray*");
    m_thread.setObjectName(QLatin1String(TransferThreadName::Name));
    if (QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance())
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, &IODevice::onEventLoopWaits);
}

IODevice::~IODevice()
{
    stopTransferThread();
}

void IODevice::stopTransferThread()
{
    if (!m_thread.isRunning())
        return;
    m_thread.quit();
    m_thread.wait();
}

void IODevice::connectDevice(CONNECT_PARM_S para)
{
    m_connectParm = para;
    startTransferThread();
    emit connectDeviceSignal(para);
}

void IODevice::openDataTransform(QString command)
{
    writeAsync(command.toLatin1(), false);
}

void IODevice::disconnectDevice()
{
    emit disconnectDeviceSignal();
}

IODeviceInterface::State IODevice::connectState()
{
    return m_state;
}

int IODevice::write(const QByteArray &data)
{
    emit writeSignal(data, false);
    return data.size();
}

QByteArray IODevice::read(int)
{
    QByteArray reply;
    emit readSignal(&reply);
    return reply;
}

int IODevice::writeAsync(const QByteArray &data, bool isRequest)
{
    emit writeAsynSignal(data, isRequest);
    return data.size();
}

DataTransferThread *IODevice::createTransferThread()
{
    return nullptr;
}

void IODevice::startTransferThread()
{
    if (m_transferThread)
        return;
    m_transferThread = createTransferThread();
    if (!m_transferThread)
        return;

    DataTransferThread *worker = m_transferThread;
    connect(this, &IODevice::connectDeviceSignal, worker, &DataTransferThread::onConnectDevice);
    connect(this, &IODevice::startRequestData, worker, &DataTransferThread::onStartRequestData);
    connect(this, &IODevice::disconnectDeviceSignal, worker, &DataTransferThread::onDisconnectDevice);
    connect(this, &IODevice::writeSignal, worker, &DataTransferThread::onSendData, Qt::BlockingQueuedConnection);
    connect(this, &IODevice::writeAsynSignal, worker, &DataTransferThread::onSendData, Qt::UniqueConnection);
    connect(this, &IODevice::readSignal, worker, &DataTransferThread::onReadData, Qt::BlockingQueuedConnection);
    worker->setHandOver(&m_handOver);
    // Posted from the worker's thread as one event per read: a queued signal
    // would allocate its call, its argument array and a copy of the argument.
    connect(
        worker, &DataTransferThread::packetsReady, this,
        [this](PacketBatch *batch) { QCoreApplication::postEvent(this, new PacketBatchEvent(batch)); },
        Qt::DirectConnection);
    connect(this, &IODevice::batchReturned, worker, &DataTransferThread::resumeReceiving);
    connect(worker, &DataTransferThread::stateChanged, this, &IODevice::onConnectStateChanged);

    worker->moveToThread(&m_thread);
    connect(&m_thread, &QThread::finished, worker, &QObject::deleteLater);
    m_thread.start(QThread::InheritPriority);
}

bool IODevice::event(QEvent *event)
{
    if (event->type() == PacketBatchEvent::eventType()) {
        onPacketsReady(static_cast<PacketBatchEvent *>(event)->batch());
        return true;
    }
    return QObject::event(event);
}

void IODevice::onPacketsReady(PacketBatch *batch)
{
    Q_ASSERT(m_queuedBatches < PacketHandOver::BatchCount);
    m_queue[(m_queueHead + m_queuedBatches) % PacketHandOver::BatchCount] = batch;
    ++m_queuedBatches;
    dispatchQueued();
}

void IODevice::dispatchQueued()
{
    // One queued event per read; the receivers still see one signal per
    // packet. A receiver that opens a nested event loop (a modal box) gets
    // the rest of the read there, in order, as it would get further reads:
    // the loop's aboutToBlock brings us back here with the cursor moved on.
    const QPointer<IODevice> alive(this);
    ++m_dispatchDepth;
    while (m_queuedBatches > 0) {
        PacketBatch *batch = m_queue[m_queueHead];
        if (m_nextPacket < batch->size()) {
            // A copy of our own: the batch may go back to the worker before
            // every receiver has seen the packet.
            const QByteArray packet = batch->at(m_nextPacket++);
            emit packetReceived(m_id, packet);
            // A receiver may end the link and a nested event loop delete us.
            if (!alive)
                return;
            continue;
        }
        m_queueHead = (m_queueHead + 1) % PacketHandOver::BatchCount;
        --m_queuedBatches;
        m_nextPacket = 0;
        if (m_handOver.release(batch))
            emit batchReturned();
    }
    --m_dispatchDepth;
}

void IODevice::onEventLoopWaits()
{
    if (m_dispatchDepth > 0)
        dispatchQueued();
}

void IODevice::onConnectStateChanged(IODeviceInterface::State state)
{
    m_state = state;
    emit stateChanged(m_id, state);
}

void IODevice::onError(IODeviceInterface::ErrorCode errorCode, QString errorStr)
{
    emit errorString(m_id, errorCode, errorStr);
}
