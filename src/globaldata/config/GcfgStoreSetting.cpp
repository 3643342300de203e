/*
 * Runs the life of one store run: setState either sends a store command to the instrument or
 * starts and ends a file on this computer, depending on the save position and the LVRT mode. The
 * constructor builds the writer and the converter and joins them to the slots here. The converter
 * works on its own thread, so its progress, end and errors come back as queued calls that move the
 * state to Converting and then Reset. The LVRT record is allocated once and cleared in place.
 * Helpers measure free disk space and find the highest file number in use.
 */
#include "GcfgStoreSetting.h"

#include "ConfigModelHost.h"
#include "ConnectManager.h"
#include "GPowerAnalyzer.h"
#include "ConvertJobConCurrent.h"
#include "GcfgDataFlicker.h"
#include "GcfgDataLVRT.h"
#include "GcfgDataMotor.h"
#include "GsysConfig_FileSave.h"
#include "LinkHeartbeat.h"
#include "SettingsAccess.h"
#include "StoreJobConCurrent.h"

#include <QDebug>
#include <QDir>
#include <QRegExpValidator>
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
// The instrument-side file name: letters, digits and "_", at most 30.
const char FileNamePattern[] = "[A-Za-z0-9_]{1,30}";

// Wait and Converting have no command of their own and fall to the reset command. Wait does not
// get here through setState, which returns on it earlier.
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
    // mmap reports failure with MAP_FAILED, not with a null pointer, so a null test would miss it.
    if (block == MAP_FAILED)
        throw std::bad_alloc();
#else
    void *block = std::calloc(1, LvrtRecordSize);
    if (!block)
        throw std::bad_alloc();
#endif
    return static_cast<LVRT_STATS_DATA_STRUCT *>(block);
}

// Must mirror allocateLvrtRecord: a mapped block goes back through munmap with the same size, a
// calloc block through free.
void releaseLvrtRecord(LVRT_STATS_DATA_STRUCT *record)
{
#ifdef Q_OS_UNIX
    munmap(record, LvrtRecordSize);
#else
    std::free(record);
#endif
}

// Clears in place, so the address stays the same and pointers handed out by getLvrtStatsData
// remain valid.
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
    // Created without a parent because Qt refuses to move an object that has one to another
    // thread; its deletion hangs on the thread's finished signal instead.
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
    // The lambda widens the converter's uint to the slot's qulonglong; with this object as context
    // it runs on this object's thread.
    connect(m_converter, &ConvertJobConCurrent::progressValueChanged, this,
            [this](uint percent) { slot_updateConvertCount(percent); }, Qt::QueuedConnection);
    connect(m_converter, &ConvertJobConCurrent::finishConvert, this, &GcfgStoreSetting::slot_finishConvert,
            Qt::QueuedConnection);
    connect(m_converter, &ConvertJobConCurrent::convertError, this, &GcfgStoreSetting::slot_convertError,
            Qt::QueuedConnection);

    connect(&m_storeTimer, &QTimer::timeout, this, &GcfgStoreSetting::slot_Save);
    connect(&m_endTimeMonitor, &QTimer::timeout, this, &GcfgStoreSetting::onMonitoringRealTimeModeEndTime);
    // Single shot: once it fires it stays quiet until it is started again.
    m_ssfTransferWatch.setSingleShot(true);
    m_ssfTransferWatch.setInterval(LinkHeartbeat::interval());
    connect(&m_ssfTransferWatch, &QTimer::timeout, this, &GcfgStoreSetting::onSsfTransferStalled);
    connect(m_writer, &StoreJobConCurrent::sigWriteRawDataFinished, this, &GcfgStoreSetting::slotIsStopStore,
            Qt::QueuedConnection);
    connect(m_writer, &StoreJobConCurrent::sigStoreFailed, this, [this] {
        failRun(tr("Store Failed"), tr("Space is insufficient, please reserve a certain space to try again."));
    }, Qt::QueuedConnection);

    m_fileNameValidator = new QRegExpValidator(QRegExp(QLatin1String(FileNamePattern), Qt::CaseSensitive), this);
    m_fileSaveConfig = new GsysConfig_FileSave(this);
    // Emitting sig_statusChanged is what triggers the state report to the instrument; code that
    // only assigns m_state does not trigger it.
    connect(this, &GcfgStoreSetting::sig_statusChanged, this, &GcfgStoreSetting::onSyncStorageStateToInstrucment);
    followModels();
}

// May be called more than once: Qt::UniqueConnection drops a repeated link, so a slot does not run
// twice per signal. That check needs member function pointers and does not work with lambdas.
void GcfgStoreSetting::followModels()
{
    GPowerAnalyzer *analyzer = GPowerAnalyzer::instance();
    connect(analyzer, &GPowerAnalyzer::sigUpdateRateChanged, this, &GcfgStoreSetting::slotUpdateRateChanged,
            Qt::UniqueConnection);
    connect(analyzer, &GPowerAnalyzer::wiringChanged, this, &GcfgStoreSetting::onWiringChanged, Qt::UniqueConnection);
    // The motor model may come after this one; cfgDataInit links it then.
    if (GcfgDataMotor *motor = GcfgDataMotor::instance())
        connect(motor, &GcfgDataMotor::sigMotorModeChanged, this, &GcfgStoreSetting::onMotorModeChanged,
                Qt::UniqueConnection);
}

// A named slot rather than a lambda, so followModels can connect it uniquely while the second
// argument is fixed to true.
void GcfgStoreSetting::onWiringChanged(int wiring)
{
    onElementAndWiringAdaptive(wiring, true);
}

GcfgStoreSetting::~GcfgStoreSetting()
{
    emit sig_stopStore(Reset);
    // Quit and wait come before the release, so the converter's thread has ended when the record's
    // memory goes away.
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

bool GcfgStoreSetting::storesToComputer()
{
    const ConfigModelHost *host = ConfigModelHost::current();
    // Without a main window the answer is false, so callers take the instrument's path.
    return host && host->saveFilePosition() == ConfigModelHost::SaveToPc;
}

// The hold check comes before the same-state check, so asking again for the present state while
// held still brings the prompt. Reset skips the hold check, so a held display cannot keep a run
// from being ended.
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
    const bool lvrtMode = isLvrtMode();
    // Preparation comes before the start command below, which sets the instrument going.
    if (state == Start && lvrtMode)
        prepareLvrtCapture();
    // An LVRT run takes this path even when files go to the computer, since the instrument does
    // the capturing. The state is assigned before the signal, so slots that read state() see the
    // new value.
    if (!toComputer || lvrtMode) {
        m_state = state;
        ConnectManager::instance()->sendCommand(QString::fromLatin1(stateCommand(state)));
        emit sig_statusChanged(state);
        notify();
        return;
    }
    // This path does not assign m_state itself; the two helpers carry out the change. When the
    // start fails, notify is skipped.
    if (state == Start) {
        if (!startOnComputer())
            return;
    } else {
        endOnComputer(state);
    }
    notify();
}

// For a run on the instrument the state is set directly, without setState and its store command.
// For a run on the computer setState does the closing, and does nothing more when the state is
// already Reset.
void GcfgStoreSetting::windingUp(bool clearCount)
{
    m_storeConfigured = false;
    m_ssfFirstPacket = false;
    m_ssfTransferWatch.stop();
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

// Either source is enough: the installed view or the registered callback. With neither, the answer
// is false.
bool GcfgStoreSetting::isStorageProgressVisible() const
{
    return (m_progressView && m_progressView->isVisible()) || (m_progressVisible && m_progressVisible());
}

bool GcfgStoreSetting::isLvrtMode()
{
    const GcfgDataLVRT *lvrt = GcfgDataLVRT::instance();
    return lvrt && lvrt->lvrtModeOn;
}

// With LVRT off, Start (1) gives false because it is below Reset (3), while Reset and Converting
// (4) give true. With LVRT on it is true in every state.
bool GcfgStoreSetting::conversionEndsTheRun() const
{
    // The converter's signals come late: a run to the computer started since
    // keeps its state and dialog. An LVRT capture stays started until its
    // own conversion, which ends it.
    return !isStoreActive() || isLvrtMode();
}

void GcfgStoreSetting::slot_startConvert()
{
    if (!conversionEndsTheRun())
        return;
    // Assigned without sig_statusChanged, so entering the conversion sends no state report from
    // here.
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
    if (conversionEndsTheRun()) {
        m_state = Reset;
        if (m_progressView)
            m_progressView->resetAndHide();
    }
    // isLvrtMode is true only when the LVRT module exists, so the pointer can be used without
    // another test.
    if (isLvrtMode())
        emit GcfgDataLVRT::instance()->sigLvrtCalcFinished();
}

void GcfgStoreSetting::slot_convertError()
{
    const int code = m_converter->errorCode();
    if (conversionEndsTheRun()) {
        m_state = Reset;
        if (m_progressView)
            m_progressView->resetAndHide();
        emit sig_statusChanged(m_state);
    }
    // The prompt goes out even when a newer run keeps its state and dialog, because the earlier
    // file's conversion has failed all the same.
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
    return SettingsAccess::value(SettingsKeys::GuiFileStoreMode, Manual).toInt();
}

int GcfgStoreSetting::storeTimeGap() const
{
    return SettingsAccess::value(QString::fromLatin1(StoreTimeGapKey), 0).toInt();
}

namespace {
// A local static is built on first call, so the source can be used regardless of the order in
// which other files' globals are set up.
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
    // Qt gives a negative size when it cannot tell; cast directly, -1 would become the largest
    // quint64 and look like endless room.
    const qint64 available = storage.bytesAvailable();
    return available > 0 ? quint64(available) : 0;
}

void GcfgStoreSetting::setDiskFreeSpaceSource(FreeSpaceSource source)
{
    freeSpaceSource() = std::move(source);
}

// With prefix "run", the files run7.csv, run12.csv, run015.csv and runA.csv give 12: the third has
// a leading zero and the last no number. If the folder cannot be made, only a warning is logged
// and the empty listing gives 0.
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
        // Prefix and suffix may overlap, as with prefix "a.c" and file a.csv. The length is then
        // negative and midRef returns the rest, "sv", which the digit test rejects.
        const QStringRef digits = name.midRef(prefix.size(), name.size() - prefix.size() - suffix.size());
        // Checking each character first matters because toULongLong alone would also accept a plus
        // sign or surrounding spaces.
        if (digits.isEmpty() || digits.startsWith(QLatin1Char('0'))
            || !std::all_of(digits.begin(), digits.end(), [](QChar c) { return c >= '0' && c <= '9'; }))
            continue;
        bool ok = false;
        // A number beyond the quint64 range clears ok, and that file is ignored rather than
        // counted with a wrong value.
        const quint64 number = digits.toULongLong(&ok);
        if (ok)
            largest = std::max(largest, number);
    }
    return largest;
}
