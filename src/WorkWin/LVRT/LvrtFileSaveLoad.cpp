/*
 * Writes the captured LVRT record to a data file behind a small header and reads such a file back,
 * off the caller's thread. LvrtFileSaveLoad shows the progress dialog and queues each request to
 * its worker, whose signals come back queued in the order they were emitted. A load checks the
 * size, then the header, and only then reads straight into the shared record, so a refusal before
 * that point leaves the capture as it was. No lock guards the record, so callers have to leave it
 * alone until sigFinished.
 */
#include "LvrtFileSaveLoad.h"

#include <QDebug>
#include <QSaveFile>
#include <QtEndian>

#include <cstring>

namespace {

constexpr int ProgressHeader = 50;
constexpr int ProgressDone = 100;
constexpr qint64 HeaderSize = qint64(sizeof(LVRT_CONFIG_DATA));
constexpr qint64 RecordSize = qint64(sizeof(LVRT_STATS_DATA_STRUCT));
// The record goes to and from the file as it lies in memory; the file is
// little-endian, so is this machine.
static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "the LVRT record is written as it lies in memory");

constexpr qint32 MinMsecPerDiv = 200;
constexpr qint32 MaxMsecPerDiv = 30000;
constexpr quint32 ElementBits = 0xFF;
constexpr qint32 LastWiringType = 4;

// Shared by all workers and read on the worker thread without a lock, so it has to be set while no
// load runs.
LvrtFileSaveLoadWorker::LoadProbe g_loadProbe;

// Puts each field at its offset in the struct, low byte first: a wavePointCnt of 1080 becomes 38
// 04 00 00. headerFrom reads the same offsets, so a field added to the header has to be added to
// both.
QByteArray headerBytes(const LVRT_CONFIG_DATA &config)
{
    QByteArray bytes(int(HeaderSize), Qt::Uninitialized);
    char *out = bytes.data();
    qToLittleEndian<quint32>(config.magic, out + offsetof(LVRT_CONFIG_DATA, magic));
    qToLittleEndian<qint32>(config.wavePointCnt, out + offsetof(LVRT_CONFIG_DATA, wavePointCnt));
    qToLittleEndian<qint32>(config.packetCnt, out + offsetof(LVRT_CONFIG_DATA, packetCnt));
    qToLittleEndian<qint32>(config.msecPerDiv, out + offsetof(LVRT_CONFIG_DATA, msecPerDiv));
    qToLittleEndian<quint32>(config.elementMask, out + offsetof(LVRT_CONFIG_DATA, elementMask));
    qToLittleEndian<qint32>(config.wiringType, out + offsetof(LVRT_CONFIG_DATA, wiringType));
    return bytes;
}

LVRT_CONFIG_DATA headerFrom(const char *in)
{
    LVRT_CONFIG_DATA config;
    config.magic = qFromLittleEndian<quint32>(in + offsetof(LVRT_CONFIG_DATA, magic));
    config.wavePointCnt = qFromLittleEndian<qint32>(in + offsetof(LVRT_CONFIG_DATA, wavePointCnt));
    config.packetCnt = qFromLittleEndian<qint32>(in + offsetof(LVRT_CONFIG_DATA, packetCnt));
    config.msecPerDiv = qFromLittleEndian<qint32>(in + offsetof(LVRT_CONFIG_DATA, msecPerDiv));
    config.elementMask = qFromLittleEndian<quint32>(in + offsetof(LVRT_CONFIG_DATA, elementMask));
    config.wiringType = qFromLittleEndian<qint32>(in + offsetof(LVRT_CONFIG_DATA, wiringType));
    return config;
}

} // namespace

LvrtFileSaveLoadWorker::LvrtFileSaveLoadWorker(const LvrtFileServices &services)
    : services(services)
{
    std::memset(static_cast<void *>(&config), 0, sizeof(config));
}

void LvrtFileSaveLoadWorker::setLoadProbe(LoadProbe probe)
{
    g_loadProbe = std::move(probe);
}

bool LvrtFileSaveLoadWorker::isUsableHeader(const LVRT_CONFIG_DATA &config)
{
    if (config.magic != LVRT_CONFIG_DATA::Marker || config.wavePointCnt < 1 || config.packetCnt < 1)
        return false;
    // A packet weighs at least WaveSamplesPerPacket points, so 10 packets of 500 points count as
    // 10 × 1080 = 10800. The product is taken in 64 bits, because 65536 × 65536 does not fit in 32
    // and could wrap to 0 and pass.
    const qint64 pointsPerPacket = qMax<qint64>(config.wavePointCnt, LVRT_STATS_DATA_STRUCT::WaveSamplesPerPacket);
    if (qint64(config.packetCnt) * pointsPerPacket > MaxSamples)
        return false;
    if (config.msecPerDiv < MinMsecPerDiv || config.msecPerDiv > MaxMsecPerDiv)
        return false;
    if (config.elementMask == 0 || (config.elementMask & ~ElementBits) != 0)
        return false;
    return config.wiringType >= 0 && config.wiringType <= LastWiringType;
}

void LvrtFileSaveLoadWorker::pause() const
{
    if (services.progressPauseMs > 0)
        QThread::msleep(ulong(services.progressPauseMs));
}

// Runs on the worker thread. sigSaveLoadFinished goes out after a failure too, since it is what
// hides the dialog startSave showed.
void LvrtFileSaveLoadWorker::onStartSave(const QString &fileName, const LVRT_CONFIG_DATA &configData)
{
    config = configData;
    const bool saved = saveRawData(fileName);
    if (!saved && services.prompt)
        services.prompt(tr("Save Failed"), tr("Please check the validity of the path and reserve a certain space to try again."));
    emit sigSaveLoadFinished();
}

bool LvrtFileSaveLoadWorker::saveRawData(const QString &fileName)
{
    // Written beside the target and put in its place only when complete, so
    // a failed save leaves an earlier file as it was and no partial file.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) {
        qDebug("Open file:%s failure(%s)", qPrintable(fileName), qPrintable(file.errorString()));
        return false;
    }
    // A short write fails like an error return of -1. After cancelWriting a commit can no longer
    // succeed, so the callers only have to return.
    const auto written = [&file](const char *data, qint64 size) {
        const qint64 actual = file.write(data, size);
        if (actual == size)
            return true;
        qDebug().noquote() << QStringLiteral("actuallyBytes==%1, operatorBytes== %2,err: %3")
                                  .arg(actual)
                                  .arg(size)
                                  .arg(file.errorString());
        file.cancelWriting();
        return false;
    };
    const QByteArray header = headerBytes(config);
    if (!written(header.constData(), HeaderSize))
        return false;
    emit sigUpdateProgress(ProgressHeader);
    if (!services.record || !written(reinterpret_cast<const char *>(services.record), RecordSize))
        return false;
    // Errors can still surface here, as buffered data is flushed and the file renamed, so full
    // progress is reported only afterwards.
    if (!file.commit()) {
        qDebug("Save file:%s failure(%s)", qPrintable(fileName), qPrintable(file.errorString()));
        return false;
    }
    emit sigUpdateProgress(ProgressDone);
    pause();
    return true;
}

bool LvrtFileSaveLoadWorker::createRawFile(const QString &name, QDataStream &stream, QFile &file, int mode)
{
    if (file.isOpen())
        file.close();
    file.setFileName(name);
    if (!file.open(mode != 0 ? QIODevice::ReadOnly : QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    stream.resetStatus();
    stream.setDevice(&file);
    return true;
}

// Failures take two ways. A file that cannot be opened gives a prompt and no sigFileError; one
// that opens but cannot be used gives sigFileError and no prompt from here. sigSaveLoadFinished
// goes out on both, so the dialog is hidden either way.
void LvrtFileSaveLoadWorker::onStartLoad(const QString &fileName)
{
    if (g_loadProbe)
        g_loadProbe(LoadStage::Started);
    QFile file;
    QDataStream stream;
    if (!createRawFile(fileName, stream, file, 1)) {
        qDebug("Open file:%s failure(%s)", qPrintable(fileName), qPrintable(file.errorString()));
        emit sigSaveLoadFinished();
        if (services.prompt)
            services.prompt(tr("Load Failed"), tr("Please check the validity of the path."));
        return;
    }
    recordTouched = false;
    if (!loadRawData(stream)) {
        if (recordTouched)
            emit sigRecordLost();
        emit sigFileError();
    }
    emit sigSaveLoadFinished();
    file.close();
}

bool LvrtFileSaveLoadWorker::loadRawData(QDataStream &stream)
{
    QIODevice *device = stream.device();
    // The size must match exactly, so a longer file is refused like a cut one. The reads below are
    // still checked, as a file can shrink or fail after this.
    if (device->size() != FileSize) {
        qDebug("file size error");
        return false;
    }
    if (g_loadProbe)
        g_loadProbe(LoadStage::SizeChecked);
    char header[HeaderSize];
    const int headerRead = stream.readRawData(header, int(HeaderSize));
    if (headerRead != HeaderSize) {
        qDebug("read header %d of %d bytes: %s", headerRead, int(HeaderSize), qPrintable(device->errorString()));
        return false;
    }
    const LVRT_CONFIG_DATA loaded = headerFrom(header);
    // isUsableHeader tests the marker too; testing it first lets a foreign file go without logging
    // its meaningless counts.
    if (loaded.magic != LVRT_CONFIG_DATA::Marker)
        return false;
    // The counts and times of the header become the window's: refuse what
    // no capture can have before the record is touched.
    if (!isUsableHeader(loaded)) {
        qDebug("LVRT data file header refused: %d points, %d packets, %d ms/div, elements 0x%x, wiring %d",
               loaded.wavePointCnt, loaded.packetCnt, loaded.msecPerDiv, loaded.elementMask, loaded.wiringType);
        return false;
    }
    emit sigUpdateProgress(ProgressHeader);
    if (!services.record)
        return false;
    // Set before the read, because a read that fails halfway has already replaced part of the
    // record.
    recordTouched = true;
    const int recordRead = stream.readRawData(reinterpret_cast<char *>(services.record), int(RecordSize));
    if (recordRead != RecordSize) {
        qDebug("read record %d of %lld bytes: %s", recordRead, RecordSize, qPrintable(device->errorString()));
        return false;
    }
    // The header is taken over only once the record is complete, so neither config nor
    // sigFlushConfigData describes half-loaded data.
    config = loaded;
    emit sigUpdateProgress(ProgressDone);
    pause();
    emit sigFlushConfigData(loaded);
    return true;
}

// Wires the worker before its thread starts. The worker has no parent, because moveToThread
// refuses an object that has one; deleteLater on finished frees it instead. Queued connections
// copy their arguments, which is why LVRT_CONFIG_DATA is registered as a metatype first.
LvrtFileSaveLoad::LvrtFileSaveLoad(const LvrtFileServices &services)
{
    qRegisterMetaType<LVRT_CONFIG_DATA>("LVRT_CONFIG_DATA");
    auto *worker = new LvrtFileSaveLoadWorker(services);
    worker->moveToThread(&m_thread);
    connect(&m_thread, &QThread::finished, worker, &QObject::deleteLater);
    connect(this, &LvrtFileSaveLoad::sigStartSaveToFile, worker, &LvrtFileSaveLoadWorker::onStartSave,
            Qt::QueuedConnection);
    connect(this, &LvrtFileSaveLoad::sigStartLoadToFile, worker, &LvrtFileSaveLoadWorker::onStartLoad,
            Qt::QueuedConnection);
    connect(worker, &LvrtFileSaveLoadWorker::sigUpdateProgress, this, &LvrtFileJob::updateProgress,
            Qt::QueuedConnection);
    connect(worker, &LvrtFileSaveLoadWorker::sigSaveLoadFinished, this, &LvrtFileJob::hideProgress,
            Qt::QueuedConnection);
    connect(worker, &LvrtFileSaveLoadWorker::sigFlushConfigData, this, &LvrtFileSaveLoad::sigFlushConfigData,
            Qt::QueuedConnection);
    connect(worker, &LvrtFileSaveLoadWorker::sigFileError, this, &LvrtFileSaveLoad::sigFileError,
            Qt::QueuedConnection);
    connect(worker, &LvrtFileSaveLoadWorker::sigRecordLost, this, &LvrtFileSaveLoad::sigRecordLost,
            Qt::QueuedConnection);
    // Connected after hideProgress to the same signal, so the dialog is told to hide before
    // sigFinished is passed on.
    connect(worker, &LvrtFileSaveLoadWorker::sigSaveLoadFinished, this, &LvrtFileSaveLoad::sigFinished,
            Qt::QueuedConnection);
    m_thread.start();
}

// quit takes effect only when the running slot has returned, so wait can block for the rest of a
// save or load, pauses included. Destroying a QThread that still runs would abort the program.
LvrtFileSaveLoad::~LvrtFileSaveLoad()
{
    m_thread.quit();
    m_thread.wait();
}

void LvrtFileSaveLoad::startSave(const QString &fileName, const LVRT_CONFIG_DATA &configData)
{
    if (configData.packetCnt == 0)
        return;
    // Shown before the request is queued, so the worker's hide cannot come first. The return above
    // comes earlier still, as without a job nothing would hide the dialog.
    showProgress();
    emit sigStartSaveToFile(fileName, configData);
}

void LvrtFileSaveLoad::startLoad(const QString &fileName)
{
    showProgress();
    emit sigStartLoadToFile(fileName);
}
