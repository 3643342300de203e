#include "GcfgStoreSetting.h"

#include "ConfigModelHost.h"
#include "ConnectManager.h"
#include "GPowerAnalyzer.h"
#include "ConvertJobConCurrent.h"
#include "GcfgDataFlicker.h"
#include "GcfgDataLVRT.h"
#include "SettingsAccess.h"
#include "StoreJobConCurrent.h"

#include <QDebug>
#include <QDir>
#include <QStorageInfo>
#include <QThread>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

#ifdef Q_OS_UNIX
#include <sys/mman.h>
#endif

namespace {

const char CsvSuffix[] = ".csv";

const char *stateCommand(GcfgStoreSetting::State state)
{
    switch (state) {
    case GcfgStoreSetting::Started:
        return InstrumentCommands::StoreStart.latin1();
    case GcfgStoreSetting::Stopped:
        return InstrumentCommands::StoreStop.latin1();
    default:
        return InstrumentCommands::StoreReset.latin1();
    }
}
constexpr std::size_t LvrtRecordSize = sizeof(LVRT_STATS_DATA_STRUCT);

// An anonymous mapping reads as zeros and takes memory only for the pages
// written; elsewhere calloc gives the same on the systems that map large blocks.
LVRT_STATS_DATA_STRUCT *allocateLvrtRecord()
{
#ifdef Q_OS_UNIX
    void *block = mmap(nullptr, LvrtRecordSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (block == MAP_FAILED)
        throw std::bad_alloc();
#else
    void *block = std::calloc(1, LvrtRecordSize);
    if (!block)
        throw std::bad_alloc();
#endif
    return static_cast<LVRT_STATS_DATA_STRUCT *>(block);
}

void releaseLvrtRecord(LVRT_STATS_DATA_STRUCT *record)
{
#ifdef Q_OS_UNIX
    munmap(record, LvrtRecordSize);
#else
    std::free(record);
#endif
}

void zeroLvrtRecord(LVRT_STATS_DATA_STRUCT *record)
{
#ifdef Q_OS_UNIX
    // Dropped pages of a private anonymous mapping read back as zeros.
    if (madvise(record, LvrtRecordSize, MADV_DONTNEED) == 0)
        return;
    qWarning() << "madvise failed, the LVRT record is cleared by writing";
#endif
    std::memset(static_cast<void *>(record), 0, LvrtRecordSize);
}
} // namespace

GcfgStoreSetting::GcfgStoreSetting(QObject *parent)
    : IModule(parent)
    , m_lvrtStats(allocateLvrtRecord())
{
    m_writer = new StoreJobConCurrent(this);
    m_converter = new ConvertJobConCurrent;
    m_convertThread = new QThread(this);
    m_convertThread->setObjectName(QLatin1String(ConvertThreadName));
    m_converter->moveToThread(m_convertThread);
    connect(m_convertThread, &QThread::finished, m_converter, &QObject::deleteLater);
    m_convertThread->start(QThread::InheritPriority);
    // A finished run's file goes to the converter; its progress comes back to the dialog.
    connect(this, &GcfgStoreSetting::sig_startConvert, m_converter, &ConvertJobConCurrent::startConvert,
            Qt::QueuedConnection);
    connect(m_converter, &ConvertJobConCurrent::startConvertProgress, this, &GcfgStoreSetting::slot_startConvert,
            Qt::QueuedConnection);
    connect(m_converter, &ConvertJobConCurrent::progressValueChanged, this,
            [this](uint percent) { slot_updateConvertCount(percent); }, Qt::QueuedConnection);
    connect(m_converter, &ConvertJobConCurrent::finishConvert, this, &GcfgStoreSetting::slot_finishConvert,
            Qt::QueuedConnection);
    connect(m_converter, &ConvertJobConCurrent::convertError, this, &GcfgStoreSetting::slot_convertError,
            Qt::QueuedConnection);

    connect(&m_storeTimer, &QTimer::timeout, this, &GcfgStoreSetting::slot_Save);
    connect(&m_endTimeMonitor, &QTimer::timeout, this, &GcfgStoreSetting::onMonitoringRealTimeModeEndTime);
    connect(m_writer, &StoreJobConCurrent::sigWriteRawDataFinished, this, &GcfgStoreSetting::slotIsStopStore,
            Qt::QueuedConnection);
    connect(m_writer, &StoreJobConCurrent::sigStoreFailed, this, [this] {
        failRun(tr("Store Failed"), tr("Space is insufficient, please reserve a certain space to try again."));
    }, Qt::QueuedConnection);
}

GcfgStoreSetting::~GcfgStoreSetting()
{
    emit sig_stopStore(Reset);
    m_convertThread->quit();
    m_convertThread->wait();
    releaseLvrtRecord(m_lvrtStats);
}

void GcfgStoreSetting::clearLvrtStatsData()
{
    zeroLvrtRecord(m_lvrtStats);
}

GcfgStoreSetting *GcfgStoreSetting::instance()
{
    static GcfgStoreSetting *module = new GcfgStoreSetting();
    return module;
}

void GcfgStoreSetting::guiInit()
{
    emit sig_statusChanged(m_state);
    emit sig_updateStoredCount(m_storedCount);
}

bool GcfgStoreSetting::storesToComputer()
{
    const ConfigModelHost *host = ConfigModelHost::current();
    return host && host->saveFilePosition() == ConfigModelHost::SaveToPc;
}

void GcfgStoreSetting::setState(State state)
{
    const bool toComputer = storesToComputer();
    // A held display takes no new records, so a run to the computer cannot start.
    if (state != Reset && toComputer && SettingsAccess::value(SettingsKeys::SysHoldState, false).toBool()) {
        emit sig_storageErrOrPrompt(tr("Warning"), tr("Can't start in the hold state!"));
        return;
    }
    if (state == m_state || state == Wait)
        return;
    const GcfgDataLVRT *lvrt = GcfgDataLVRT::instance();
    const bool lvrtMode = lvrt && lvrt->lvrtModeOn;
    if (state == Start && lvrtMode)
        prepareLvrtCapture();
    if (!toComputer || lvrtMode) {
        m_state = state;
        ConnectManager::instance()->sendCommand(QString::fromLatin1(stateCommand(state)));
        emit sig_statusChanged(state);
        notify();
        return;
    }
    if (state == Start) {
        if (!startOnComputer())
            return;
    } else {
        endOnComputer(state);
    }
    notify();
}

void GcfgStoreSetting::windingUp(bool clearCount)
{
    m_storeConfigured = false;
    m_firstStorePacketSeen = false;
    if (!storesToComputer()) {
        m_state = Reset;
        if (clearCount)
            setStoredCount(0);
        emit sig_statusChanged(m_state);
        notify();
        return;
    }
    // The shown count goes; whether the run stored anything is the writer's
    // record count, so a file with records is closed with its configuration.
    if (clearCount)
        m_storedCount = 0;
    setState(Reset);
}

void GcfgStoreSetting::showProgressDialog()
{
    emit sig_showStorageProgress();
}

bool GcfgStoreSetting::isStorageProgressVisible() const
{
    return (m_progressView && m_progressView->isVisible()) || (m_progressVisible && m_progressVisible());
}

void GcfgStoreSetting::slot_startConvert()
{
    m_state = Converting;
    if (m_progressView) {
        m_progressView->resetAndShow();
        m_progressView->hideButton();
    }
    emit sig_updateStorageProgress(0);
}

void GcfgStoreSetting::slot_updateConvertCount(qulonglong count)
{
    emit sig_updateStorageProgress(int(count));
}

void GcfgStoreSetting::slot_finishConvert()
{
    // Reset before the dialog goes: its hiding asks for a reset of a run
    // that is already over.
    m_state = Reset;
    if (m_progressView)
        m_progressView->resetAndHide();
    GcfgDataLVRT *lvrt = GcfgDataLVRT::instance();
    if (lvrt && lvrt->lvrtModeOn)
        emit lvrt->sigLvrtCalcFinished();
}

void GcfgStoreSetting::slot_convertError()
{
    const int code = m_converter->errorCode();
    m_state = Reset;
    if (m_progressView)
        m_progressView->resetAndHide();
    emit sig_statusChanged(m_state);
    if (code == ConvertJobConCurrent::DiskFull)
        emit sig_storageErrOrPrompt(tr("Store Failed"), tr("Space is insufficient, please reserve a certain space to try again."));
    else
        emit sig_storageErrOrPrompt(tr("Store Failed"),
                                    tr("Please check the validity of the path and reserve a certain space to try again."));
}

void GcfgStoreSetting::setStoredCount(qint64 count)
{
    m_storedCount = count;
    emit sig_updateStoredCount(count);
}

int GcfgStoreSetting::storeMode() const
{
    return SettingsAccess::value(QString::fromLatin1(StoreModeKey), Manual).toInt();
}

int GcfgStoreSetting::storeTimeGap() const
{
    return SettingsAccess::value(QString::fromLatin1(StoreTimeGapKey), 0).toInt();
}

void GcfgStoreSetting::onCopiedItemFromTo(const QString &source, const QStringList &targets)
{
    qDebug() << "Store items copied from" << source << "to" << targets;
}

void GcfgStoreSetting::onStorePathChanged()
{
    const GcfgDataFlicker *flicker = GcfgDataFlicker::instance();
    if (flicker && flicker->getMeasureStatus() != GcfgDataFlicker::StateReset)
        return;
    const bool onInstrument = SettingsAccess::value(QString::fromLatin1(SaveLocationKey), true).toBool();
    emit sigEventModeOffered(onInstrument);
    if (!onInstrument && storeMode() == Event) {
        SettingsAccess::setValue(QString::fromLatin1(StoreModeKey), Manual);
        ConnectManager::instance()->sendCommand(QString::fromLatin1(ManualModeCommand));
    }
}

namespace {
GcfgStoreSetting::FreeSpaceSource &freeSpaceSource()
{
    static GcfgStoreSetting::FreeSpaceSource source;
    return source;
}
} // namespace

quint64 GcfgStoreSetting::getDiskFreeSpace(const QString &path)
{
    if (const FreeSpaceSource &source = freeSpaceSource())
        return source(path);
    const QStorageInfo storage(path);
    if (!storage.isValid() || !storage.isReady())
        return 0;
    const qint64 available = storage.bytesAvailable();
    return available > 0 ? quint64(available) : 0;
}

void GcfgStoreSetting::setDiskFreeSpaceSource(FreeSpaceSource source)
{
    freeSpaceSource() = std::move(source);
}

quint64 GcfgStoreSetting::calcFileNameIndex(const QString &folder, const QString &prefix)
{
    QString path = folder;
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    QDir dir(path);
    if (!dir.exists() && !dir.mkpath(QStringLiteral(".")))
        qWarning().noquote() << QStringLiteral("Cannot make the folder %1").arg(path);
    const QLatin1String suffix(CsvSuffix);
    quint64 largest = 0;
    // Every file, not a name filter: a prefix may hold the filter's wildcards.
    const QStringList names = dir.entryList(QDir::Files);
    for (const QString &name : names) {
        if (!name.startsWith(prefix) || !name.endsWith(suffix))
            continue;
        const QStringRef digits = name.midRef(prefix.size(), name.size() - prefix.size() - suffix.size());
        if (digits.isEmpty() || digits.startsWith(QLatin1Char('0'))
            || !std::all_of(digits.begin(), digits.end(), [](QChar c) { return c >= '0' && c <= '9'; }))
            continue;
        bool ok = false;
        const quint64 number = digits.toULongLong(&ok);
        if (ok)
            largest = std::max(largest, number);
    }
    return largest;
}
