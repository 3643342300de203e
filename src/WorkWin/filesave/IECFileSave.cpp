/*
 * Passes IEC packets and save requests to a worker on its own thread through queued signals. Each
 * accepted packet becomes a heap block that stays in the pending list until the worker confirms
 * it. Open, store, close and convert requests share one queue, so the worker handles them in the
 * order they were emitted.
 */
#include "IECFileSave.h"

#include "ConfigModelHost.h"
#include "IecMeasureData.h"
#include "PacketFormat.h"
#include "SettingsKeys.h"

#include <QDir>
#include <QStandardPaths>

#include <cstring>
#include <new>

namespace {

IECFileSave::ElapsedSource &elapsedSource()
{
    static IECFileSave::ElapsedSource source;
    return source;
}

// Qt's open modes as the signal carries them.
constexpr short RecordMode = short(QIODevice::WriteOnly | QIODevice::Truncate);

} // namespace

IECFileSave::IECFileSave()
{
    // A queued signal copies its arguments by meta-type, so the header struct has to be registered
    // to reach the worker.
    qRegisterMetaType<IecCsvHeader>("IecCsvHeader");
    m_worker = new IECSaveWorker;
    m_worker->moveToThread(&m_thread);
    connect(this, &IECFileSave::sigStoreOnePacket, m_worker, &IECSaveWorker::onStoreOnePacket, Qt::QueuedConnection);
    connect(m_worker, &IECSaveWorker::sigStoreFinished, this, &IECFileSave::onStoreFinished, Qt::QueuedConnection);
    connect(this, &IECFileSave::sigOpenFile, m_worker, &SaveBaseWorker::openBinaryFile, Qt::QueuedConnection);
    connect(this, &IECFileSave::sigCloseFile, m_worker, &SaveBaseWorker::closeBinaryFile, Qt::QueuedConnection);
    connect(this, &IECFileSave::sigConvertToCsv, m_worker, &IECSaveWorker::convertToCsv, Qt::QueuedConnection);
    connect(m_worker, &SaveBaseWorker::sigUpdateProgress, this, &IBaseFileSave::onUpdateProgress,
            Qt::QueuedConnection);
    connect(m_worker, &SaveBaseWorker::sigConvertFinished, this, &IECFileSave::onConvertFinished,
            Qt::QueuedConnection);
    connect(m_worker, &SaveBaseWorker::sigSaveFailed, this, &IBaseFileSave::onSaveFailed, Qt::QueuedConnection);
    startThread();
}

IECFileSave::~IECFileSave()
{
    // The worker may still hold a pointer queued to it: stop it before the blocks go.
    stopThread();
    delete m_worker;
    // Frees the blocks whose confirmations had not been delivered when the thread ended.
    qDeleteAll(m_pending);
    m_pending.clear();
}

QString IECFileSave::tempFileName()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(folder);
    return folder + QLatin1Char('/') + QLatin1String(TempFileBaseName) + QLatin1String(".bin");
}

void IECFileSave::setElapsedSecondsSource(ElapsedSource source)
{
    elapsedSource() = std::move(source);
}

IECFileSave::ElapsedSource IECFileSave::elapsedSecondsSource()
{
    return elapsedSource();
}

void IECFileSave::setSaving(bool measureStopped)
{
    // RecordMode includes Truncate, so each measurement start asks for an empty recording.
    if (measureStopped)
        emit sigCloseFile();
    else
        emit sigOpenFile(tempFileName(), RecordMode);
}

void IECFileSave::storePacket(PACKET_DATA_S *packet)
{
    // The length must match the bare record, without the packet header, because exactly that many
    // bytes are copied below.
    if (!packet || packet->length != sizeof(ZENTO_IEC_MEASURE_DATA_TYPE))
        return;
    auto *block = new (std::nothrow) ZENTO_IEC_MEASURE_DATA_TYPE;
    if (!block)
        return;
    std::memcpy(block, reinterpret_cast<const char *>(packet) + sizeof(PACKET_DATA_S), sizeof *block);
    m_pending.append(block);
    emit sigStoreOnePacket(block);
}

void IECFileSave::onStoreFinished()
{
    // The worker confirms once per block and in order, even when it could not write, so the oldest
    // entry is the one it has finished with.
    if (!m_pending.isEmpty())
        delete m_pending.takeFirst();
}

void IECFileSave::loadSaveConfig(const QString &csvFileName)
{
    showProgress();
    m_elementMask = ConfigModelHost::configurationValue(SettingsKeys::IecFileSaveElementMask,
                                                        DefaultElementMask)
                        .toInt();
    // The source is optional: without one the CSV shows a measurement time of 0.0 seconds. The
    // header is filled before the signal goes out, so the worker converts from a copy of the model
    // values.
    const ElapsedSource elapsed = elapsedSource();
    emit sigConvertToCsv(tempFileName(), csvFileName, m_elementMask,
                         IecCsvHeader::fromModels(elapsed ? elapsed() : 0.0f));
}

void IECFileSave::onConvertFinished()
{
    hideProgress();
}
