// The store run on the computer: start and end, the pace of its records, the
// store file's name and the room left for records.
#include "GcfgStoreSetting.h"

#include "ConfigModelHost.h"
#include "ConnectManager.h"
#include "GPowerAnalyzer.h"
#include "GcfgDataInteg.h"
#include "GcfgDataLVRT.h"
#include "GcfgDataSystem.h"
#include "GglobalDataTable.h"
#include "GsysElementNormal.h"
#include "SettingsAccess.h"
#include "StoreJobConCurrent.h"
#include "ValueFormat.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QStandardPaths>

// Lines of every update and record of a run: off unless asked for, so a run
// formats nothing per update.
Q_LOGGING_CATEGORY(lcStoreUpdates, "zento.store.updates", QtInfoMsg)

namespace {

constexpr qint64 MillisecondsPerSecond = 1000;
// Besides checking for the end time, this paces a RealTime run until its first record inside the
// window.
constexpr int EndTimeMonitorMs = 1000;
// Used when the gap is shorter than the update period; m_updateSchedule then holds back the ticks
// that have no new data.
constexpr int IntegrationTimerMs = 50;
constexpr int AutoRateStepMs = 50;
constexpr qint64 MinimumUpdatePeriodMs = 1000;
constexpr int IntegrationRunning = 1;
constexpr int IntegrationStopped = 2;
constexpr int IntegrationReset = 3;
constexpr int IntegrationTimeUp = 5;
// Room one record takes by the store controls' estimate: 8 bytes per item and a header.
constexpr quint64 BytesPerItem = 8;
constexpr quint64 RecordOverhead = 400;
constexpr const char *DateNameFormat = "yyyy-MM-dd-hh-mm-ss";
constexpr const char *DefaultFileName = "File";
constexpr const char *CsvSuffix = ".csv";
// An LVRT capture: its length when none is set, and the packets the
// instrument sends per second of it.
constexpr quint64 LvrtDefaultPeriodMs = 60000;
constexpr quint64 LvrtPacketsPerSecond = 20;

QString documentsFolder()
{
    // value(0) gives an empty string when the system names no documents folder, so this does not
    // fail on an empty list.
    return QStandardPaths::standardLocations(QStandardPaths::DocumentsLocation).value(0)
        + QLatin1String(GcfgDataSystem::DataFolderSuffix);
}

QVariant configuration(QLatin1String key, const QVariant &defaultValue)
{
    return ConfigModelHost::configurationValue(key, defaultValue);
}

// A name is taken when its store file, its configuration file or its CSV exists.
bool nameTaken(const QString &folder, const QString &name)
{
    const QString ssf = name + QLatin1String(GcfgStoreSetting::StoreFileSuffix);
    return QFileInfo::exists(folder + ssf)
        || QFileInfo::exists(folder + QLatin1String(StoreJobConCurrent::ConfigFilePrefix) + ssf)
        || QFileInfo::exists(folder + name + QLatin1String(CsvSuffix));
}

} // namespace

// ---- settings the run reads ---------------------------------------------------------

qint64 GcfgStoreSetting::storeGapMs() const
{
    // Widened before the multiplication, so a long gap in seconds does not overflow an int.
    return qint64(storeTimeGap()) * MillisecondsPerSecond;
}

qint64 GcfgStoreSetting::updatePeriodMs() const
{
    return GPowerAnalyzer::instance()->updateInterval();
}

bool GcfgStoreSetting::autoRate() const
{
    return SettingsAccess::value(SettingsKeys::SysUpdateRateAuto, false).toBool();
}

bool GcfgStoreSetting::integrationRunning() const
{
    // Without an integration object the answer is "not running", which makes an
    // IntegrationSynchronous run wait.
    const GcfgDataInteg *integ = GcfgDataInteg::instance();
    return integ && integ->getIntegStatus(0) == IntegrationRunning;
}

quint64 GcfgStoreSetting::targetStoreCount() const
{
    // The target has two homes: the settings when the instrument stores, the configuration when
    // the computer does. Code that changes the target must write the one that is read here.
    if (!storesToComputer())
        return SettingsAccess::value(SettingsKeys::GuiFileStoreCount, DefaultStoreCount).toULongLong();
    return configuration(SettingsKeys::GuiFileStoreCount, DefaultStoreCount).toULongLong();
}

// Places the data time, not the computer's clock, in the configured window. With start 100 and end
// 200, 99 is before, 100 and 200 are inside, and 201 is after. If neither time is set, both
// default to now, and equal times are invalid.
int GcfgStoreSetting::realTimeWindowState() const
{
    const qint64 now = GPowerAnalyzer::instance()->dataTimeMs();
    const qint64 start = SettingsAccess::value(SettingsKeys::GuiFileStoreStartTime, now).toLongLong();
    const qint64 end = SettingsAccess::value(SettingsKeys::GuiFileStoreEndTime, now).toLongLong();
    if (start >= end)
        return WindowInvalid;
    if (now < start)
        return WindowBefore;
    return now <= end ? WindowInside : WindowAfter;
}

bool GcfgStoreSetting::isOnlyStoreBasicData() const
{
    if (!storesToComputer())
        return false;
    IODeviceInterface *device = ConnectManager::instance()->currentDevice();
    // A connection other than TCP is limited to basic data whatever the rate. With no device the
    // rate alone decides.
    if (device && device->type() != IODeviceInterface::TcpType)
        return true;
    // No gap and an update period below one second: the default of 500 ms counts, 1000 ms does
    // not.
    return storeTimeGap() == 0
        && SettingsAccess::value(SettingsKeys::SysUpdateRate, 500).toInt() < MinimumUpdatePeriodMs;
}

bool GcfgStoreSetting::getItemState(int unit, int itemId)
{
    // An element missing from the mask has no selected items. The range test comes first because
    // the shift is meaningful just for element numbers; other units go straight to the item test.
    if (unit >= 0 && unit < GlobalData::ElementCount && !(GPowerAnalyzer::instance()->elementMask() & (1u << unit)))
        return false;
    // The selection is asked per page, so the page is switched first and stays on this unit
    // afterwards. That is why this query is not const.
    m_itemSetting.page = unit;
    return m_itemSetting.isItemSelected(itemId, false);
}

void GcfgStoreSetting::cfgDataInit(bool keepPosition)
{
    followStoreUpdates();
    followModels();
    m_itemSetting.loadMasks();
    // Unless the caller keeps the position, the save position goes back to the instrument.
    if (!keepPosition)
        ConfigModelHost::setConfigurationValue(SettingsKeys::SysSaveFilePosition, ConfigModelHost::SaveToInstrument);
    // The setting counts from 0 and m_storeProject from 1: a saved 0 becomes 1.
    m_storeProject = SettingsAccess::value(SettingsKeys::SysStoreStoreMode, 0).toInt() + 1;
    if (GcfgDataInteg *integ = GcfgDataInteg::instance())
        connect(integ, &GcfgDataInteg::sigIntegStatusChanged, this,
                [this](GcfgDataInteg::IntegStatus status) { slotIntegStatusChanged(int(status)); },
                Qt::UniqueConnection);
    emit sigSystemInit(0);
}

// ---- file name and room ----------------------------------------------------------------

QString GcfgStoreSetting::saveFolder() const
{
    // LVRT captures go to the documents folder even when another save path is configured.
    if (isLvrtMode())
        return documentsFolder();
    return configuration(SettingsKeys::SysSaveFilePath, documentsFolder()).toString();
}

// Returns the full path of a store file whose name is free, or an empty string if the folder
// cannot be made. initStoreFile takes the empty string as the reason to fail the run.
QString GcfgStoreSetting::makeStoreFileName() const
{
    QString folder = saveFolder();
    // The checks and the result join folder and name directly, so the slash has to be there.
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    if (!QDir().mkpath(folder)) {
        qWarning().noquote() << "Cannot make the store folder" << folder;
        return QString();
    }
    // No run opens another run's file: a name in use takes the next number.
    QString name;
    if (configuration(SettingsKeys::SysAutoNameSwitch, true).toBool()) {
        const QString date = GPowerAnalyzer::instance()->dataDateTime().toString(QLatin1String(DateNameFormat));
        name = date;
        // The date alone is tried first, then the date with _1, _2 and so on, until none of the
        // three files of that name exists.
        for (quint64 n = 1; nameTaken(folder, name); ++n)
            name = date + QLatin1Char('_') + QString::number(n);
    } else {
        const QString base = configuration(SettingsKeys::SysSaveFileName, QLatin1String(DefaultFileName)).toString();
        // With base "File" and an index of 3, the first try is File4, then File5 if that is taken.
        // With an index of 0 the plain "File" is used if free, otherwise File1.
        const quint64 used = calcFileNameIndex(folder, base);
        quint64 n = used;
        name = base;
        if (used != 0 || nameTaken(folder, base))
            name = base + QString::number(++n);
        while (nameTaken(folder, name))
            name = base + QString::number(++n);
    }
    return folder + name + QLatin1String(StoreFileSuffix);
}

int GcfgStoreSetting::recordCapacity() const
{
    return recordCapacityOf(saveFolder(), m_itemSetting.selectedItemCount());
}

// Estimates how many records fit. Ten items take 8 * 10 + 400 = 480 bytes, so 48000 free bytes
// hold 100 records. A negative item count is treated as zero, and the overhead keeps the divisor
// above zero.
int GcfgStoreSetting::recordCapacityOf(const QString &folder, int selectedItems)
{
    const quint64 free = getDiskFreeSpace(folder);
    const quint64 size = BytesPerItem * quint64(std::max(selectedItems, 0)) + RecordOverhead;
    // Capped before the cast, so a large disk cannot overflow the int.
    return int(std::min<quint64>(free / size, DefaultStoreCount));
}

// ---- the run ---------------------------------------------------------------------------

void GcfgStoreSetting::notify()
{
    emit GPowerAnalyzer::instance()->updateWidgetsByInetgStoreStatus();
    slotSetStoreSettingEnabled();
}

void GcfgStoreSetting::reportTimeSettingError(bool announceFailure)
{
    m_state = Reset;
    notify();
    emit sig_storageErrOrPrompt(tr("Prompt"), tr("Time setting error!"));
    if (announceFailure)
        emit sigStoreStartFailed();
}

void GcfgStoreSetting::failRun(const QString &title, const QString &prompt)
{
    // The run is ended before the prompt goes out, so whoever handles the prompt finds it already
    // in Reset.
    setState(Reset);
    emit sig_storageErrOrPrompt(title, prompt);
}

// Called from cfgDataInit and at each start. The unique connection keeps that to one link; a
// second would advance m_updateSchedule twice per update.
void GcfgStoreSetting::followStoreUpdates()
{
    // Made on the first run, not at construction: an idle module does not
    // build the data hub.
    connect(GglobalDataTable::instance(), &GglobalDataTable::storeDataUpdated, this, &GcfgStoreSetting::updateUpdate,
            Qt::UniqueConnection);
}

// An LVRT capture is stored by the instrument and sent back as it goes: the
// files it lands in are named now, and the instrument learns the link, the
// capture's length in packets and the elements it captures.
void GcfgStoreSetting::prepareLvrtCapture()
{
    m_storeFilePath = makeStoreFileName();
    ConnectManager *link = ConnectManager::instance();
    IODeviceInterface *device = link->currentDevice();
    // With no device the instrument is told TCP.
    const int deviceType = device ? int(device->type()) : int(IODeviceInterface::TcpType);
    link->sendCommand(QString(InstrumentCommands::StorePcConnectType).arg(deviceType));
    const quint64 periodMs = configuration(SettingsKeys::GuiLvrtPeriod, LvrtDefaultPeriodMs).toULongLong();
    // The division comes first, so just whole seconds count: the default 60000 ms gives 60 * 20 =
    // 1200 packets, and 1500 ms gives 20.
    const quint64 packets = periodMs / MillisecondsPerSecond * LvrtPacketsPerSecond;
    link->sendCommand(QString(InstrumentCommands::LvrtControlCount).arg(packets));
    const int elements = GcfgDataLVRT::instance()->getSelectedElementMask();
    link->sendCommand(QString(InstrumentCommands::LvrtControlElement).arg(elements));
    // Builds both names from m_storeFilePath, so it must follow makeStoreFileName above.
    setSsfFileNames();
    m_ssfFirstPacket = true;
    m_ssfAborted = false;
}

// Starts, resumes or arms a run and returns true for each of these. The checks go from folder to
// room to target; past them, a waiting run is left alone and a stopped one is resumed with its
// count and file.
bool GcfgStoreSetting::startOnComputer()
{
    followStoreUpdates();
    // The folder must exist before recordCapacity measures the free space of it.
    if (!QDir().mkpath(saveFolder())) {
        failRun(tr("Store Failed"), tr("Please check the validity of the path and reserve a certain space to try again."));
        return false;
    }
    const int capacity = recordCapacity();
    if (capacity <= 0) {
        emit sig_storageErrOrPrompt(tr("Store Failed"),
                                    tr("Space is insufficient, please reserve a certain space to try again."));
        return false;
    }
    mendStoreCount(capacity);
    // Read after mendStoreCount has been given the capacity, so the test sees the target the run
    // will use.
    if (targetStoreCount() == 0) {
        emit sig_storageErrOrPrompt(tr("Store Failed"), tr("Store count is zero."));
        return false;
    }
    if (m_state == Wait) {
        qDebug("current store state is wait...");
        return false;
    }
    if (m_state == Stop) {
        stop_start();
        return true;
    }
    m_state = Start;
    const int mode = storeMode();
    if (mode == RealTime) {
        const int window = realTimeWindowState();
        // A start before the window is allowed and leads to Wait; a window that is past or not
        // valid ends the attempt, and reportTimeSettingError undoes the Start set above.
        if (window == WindowInvalid || window == WindowAfter) {
            reportTimeSettingError(true);
            qDebug("store time set error...");
            return false;
        }
    }
    // The instrument is asked for the chosen data before any record is due.
    requestData();
    // Together with a count of zero this makes initStoreFile name and open a new file at the first
    // record.
    m_runFileOpen = false;
    if (mode == RealTime) {
        m_endTimeMonitor.start(EndTimeMonitorMs);
        // slot_Save turns this into Start with the first record inside the window.
        m_state = Wait;
        emit sig_statusChanged(m_state);
        m_storedCount = 0;
        start_Save();
    } else if (mode != IntegrationSynchronous || integrationRunning()) {
        emit sig_statusChanged(m_state);
        // Handles pending events, so the new state can be drawn before storing begins.
        QCoreApplication::processEvents();
        m_storedCount = 0;
        start_Save();
    } else {
        m_storedCount = 0;
        // The integration is not running yet: the run is armed, and slotIntegStatusChanged calls
        // start_Save when it starts.
        m_state = Wait;
        emit sig_statusChanged(m_state);
    }
    return true;
}

// Stop is a pause: timer and state change, but file and count stay for stop_start. Reset finishes
// the run, closing the file and starting its conversion.
void GcfgStoreSetting::endOnComputer(State state)
{
    m_storeTimer.stop();
    m_state = state;
    emit sig_statusChanged(state);
    emit sig_stopStore(state);
    if (state != Reset)
        return;
    ConnectManager::instance()->sendCommand(QString(InstrumentCommands::StoreClearDataType));
    m_endTimeMonitor.stop();
    emit sig_updateStoredCount(0);
    if (m_runFileOpen) {
        // Cleared before stopStore and the signal, so a second Reset arriving from either finds no
        // file left to finish.
        m_runFileOpen = false;
        // Every queued record is in the file before its configuration is
        // written; the writer's own count says whether there is anything to convert.
        m_writer->stopStore();
        if (m_writer->config().m_packetCount != 0)
            emit sig_startConvert(m_storeFilePath);
    }
    // Cleared last: until then, Reset with a nonzero count marks a run that is just ending, which
    // slotIsStopStore relies on.
    m_storedCount = 0;
}

// Clears the earlier request, then asks for basic, harmonic and wave data, each just when an item
// of that kind is selected, so the link carries no unused kinds.
void GcfgStoreSetting::requestData()
{
    ConnectManager *link = ConnectManager::instance();
    link->sendBytes(QByteArray(InstrumentCommands::StoreClearDataType.latin1()));
    if (m_itemSetting.anyBasicSelected()) {
        qDebug("request basic");
        link->sendBytes(QByteArray(InstrumentCommands::StoreBasicDataQuery.latin1()));
    }
    if (m_itemSetting.anyHarmonicSelected()) {
        qDebug("request harm");
        link->sendBytes(QByteArray(InstrumentCommands::StoreHarmonicsDataQuery.latin1()));
    }
    if (m_itemSetting.anyWaveSelected()) {
        qDebug("request wave");
        link->sendBytes(QByteArray(InstrumentCommands::StoreWaveDataQuery.latin1()));
    }
}

// Sets the pace of the run. Records come either by m_storeTimer or straight from updateUpdate;
// Single and Event start no timer.
void GcfgStoreSetting::start_Save()
{
    qDebug("start save...");
    emit sig_startStore();
    m_updatePeriodDivisor = 1;
    const qint64 gapMs = storeGapMs();
    switch (storeMode()) {
    case Manual:
        // With updates every 500 ms and a gap of 5000 ms, the timer runs at 5000 ms. With no gap,
        // no timer is needed: the divisor becomes 500 and each update brings a record. A gap above
        // zero but not above the period keeps the divisor at 1 and also follows the updates.
        if (updatePeriodMs() < gapMs || autoRate())
            m_storeTimer.start(int(gapMs));
        else if (gapMs == 0)
            m_updatePeriodDivisor = int(updatePeriodMs());
        break;
    case RealTime: m_storeTimer.start(EndTimeMonitorMs); break;
    case IntegrationSynchronous: restartStoreTimer(); break;
    default: break;
    }
    // Kept for stop_start, which resumes a paused run with it.
    m_previousTimerInterval = m_storeTimer.interval();
}

void GcfgStoreSetting::restartStoreTimer()
{
    const qint64 gapMs = storeGapMs();
    if (!autoRate()) {
        // With a period of 1000 ms and no gap, the divisor is 1000 and each update adds 1000 /
        // 1000 = 1, just what slot_Save asks for. The 50 ms ticks between updates find less than 1
        // and store nothing, so no data is recorded twice.
        if (gapMs < updatePeriodMs()) {
            m_updatePeriodDivisor = int(updatePeriodMs());
            m_storeTimer.start(IntegrationTimerMs);
            return;
        }
        m_updatePeriodDivisor = 1;
    }
    // At an automatic rate, or with a gap no shorter than the period, the gap itself is the
    // interval.
    m_storeTimer.start(int(gapMs));
}

void GcfgStoreSetting::updateUpdate()
{
    // A period below one second counts as one second, so fast updates still meet a one-second gap;
    // the automatic rate uses 50 ms.
    const qint64 step = autoRate() ? AutoRateStepMs : std::max(updatePeriodMs(), MinimumUpdatePeriodMs);
    // Adds up over updates until slot_Save takes a record and sets it back to zero.
    m_updateSchedule += float(double(step) / double(m_updatePeriodDivisor));
    qCDebug(lcStoreUpdates) << "dataComming, m_updateSchedule=" << m_updateSchedule;
    const int mode = storeMode();
    const qint64 gapMs = storeGapMs();
    // Single stores on any update while in Start. Other modes do so when a step covers the gap:
    // with a step of 1000 and a gap of 5000 the record is left to the timer. Event stores nothing
    // here.
    if ((mode == Single || step >= gapMs) && mode != Event && m_state == Start && storesToComputer())
        slot_Save();
}

// Takes one record if everything allows it: new data, a running integration where the mode needs
// one, an open file, room on disk and, for RealTime, the time window. An early return leaves the
// count as it was.
void GcfgStoreSetting::slot_Save()
{
    // Below 1, not enough updates have come since the last record. The automatic rate skips this
    // test.
    if (m_updateSchedule < 1.0f && !autoRate()) {
        qCDebug(lcStoreUpdates, "update rate error...");
        return;
    }
    const int mode = storeMode();
    if (mode == IntegrationSynchronous) {
        if (!integrationRunning())
            return;
        GPowerAnalyzer *analyzer = GPowerAnalyzer::instance();
        // Keeps the bits of real elements; firstElementIndex is then asked for a nonzero mask.
        const quint32 elements = analyzer->elementMask() & ((1u << GlobalData::ElementCount) - 1);
        if (elements != 0) {
            const GsysElementNormal *first = analyzer->elementObject(firstElementIndex(elements));
            // The integration is reported as running but its time is still zero, so there is no
            // value worth a record yet.
            if (first && first->data.basic.integrationTimeMs == 0) {
                qDebug("integ time is zero...");
                return;
            }
        }
    }
    qCDebug(lcStoreUpdates, "slotSave start");
    // A RealTime run opens its file further down, once inside the window, so that waiting leaves
    // no empty file behind. On failure initStoreFile has already ended the run.
    if (mode != RealTime && !initStoreFile())
        return;
    if (m_state == Stop || m_state == Reset)
        return;
    qCDebug(lcStoreUpdates, "slotSave end");
    // Checked for every record, since the free space can shrink during a run.
    if (recordCapacity() <= 0) {
        failRun(tr("Store Failed"), tr("Space is insufficient, please reserve a certain space to try again."));
        return;
    }
    // Set back before the window check too, so a waiting RealTime run needs a fresh update for its
    // next try.
    m_updateSchedule = 0.0f;
    if (mode == RealTime) {
        if (realTimeWindowState() != WindowInside)
            return;
        if (!initStoreFile())
            return;
        // First record inside the window: the run leaves Wait, and the one-second timer gives way
        // to the pace of the configured gap.
        if (m_state == Wait) {
            m_state = Start;
            restartStoreTimer();
            emit sig_statusChanged(m_state);
        }
    } else if (mode < Manual || mode > Single) {
        return;
    }
    ++m_storedCount;
    // With a target of 3 the third record is still written; a fourth call raises the count but
    // writes and reports nothing. Ending the run is left to slotIsStopStore and
    // slot_StoreCountChanged.
    if (quint64(m_storedCount) <= targetStoreCount()) {
        m_writer->storeRecord();
        emit sig_updateStoredCount(m_storedCount);
    }
}

// Opens the file at the first record of a run and returns true at once on later ones, so it can be
// called before each record.
bool GcfgStoreSetting::initStoreFile()
{
    if (m_storedCount != 0 || m_runFileOpen)
        return true;
    m_storeFilePath = makeStoreFileName();
    if (m_storeFilePath.isEmpty()) {
        qWarning("store file name is empty");
        failRun(tr("Warning"), tr("File name is empty\uFF01"));
        return false;
    }
    if (!m_writer->initialize(m_storeFilePath, &m_itemSetting)) {
        // Nothing could be written: the run ends at once rather than counting on.
        failRun(tr("Store Failed"), tr("Please check the validity of the path and reserve a certain space to try again."));
        return false;
    }
    // Set only when the writer has opened the file, so endOnComputer does not finish or convert
    // one that was not begun.
    m_runFileOpen = true;
    return true;
}

// Resumes after a pause without touching the count or the file, so numbering goes on where it
// stopped.
void GcfgStoreSetting::stop_start()
{
    m_updateSchedule = 0.0f;
    const int mode = storeMode();
    if (mode == Event)
        return;
    if (mode == IntegrationSynchronous && !integrationRunning()) {
        m_state = Start;
        emit sig_statusChanged(m_state);
        return;
    }
    const int window = mode == RealTime ? realTimeWindowState() : WindowInside;
    // The window closed during the pause, so the run is ended instead of resumed.
    if (mode == RealTime && window == WindowAfter) {
        m_endTimeMonitor.stop();
        qDebug("store end time passed");
        setState(Reset);
        return;
    }
    // A RealTime run resumed before its window waits again; any other goes straight to Start.
    m_state = mode == RealTime && window == WindowBefore ? Wait : Start;
    emit sig_statusChanged(m_state);
    QCoreApplication::processEvents();
    emit sig_stopStart();
    if (autoRate())
        m_storeTimer.start(int(storeGapMs()));
    else if (mode == Single)
        slot_Save();
    else if (m_previousTimerInterval > 0 || m_storeTimer.interval() > 0)
        m_storeTimer.start(m_previousTimerInterval);
}

void GcfgStoreSetting::onMonitoringRealTimeModeEndTime()
{
    // Also ends a run that is waiting or paused. The check comes once a second, so the end may lag
    // the set time by about that much.
    if (realTimeWindowState() == WindowAfter && m_state != Reset) {
        m_endTimeMonitor.stop();
        qDebug("store end time reached");
        setState(Reset);
    }
}

// Lets the integration drive the run: its start begins or resumes storing, its stop pauses, and
// its reset or the end of its time finishes the run.
void GcfgStoreSetting::slotIntegStatusChanged(int status)
{
    if (storeMode() != IntegrationSynchronous || !storesToComputer())
        return;
    switch (status) {
    case IntegrationRunning:
        // The count is not cleared here, so a paused run continues its numbering.
        if (m_state == Wait || m_state == Stop) {
            m_state = Start;
            start_Save();
            emit sig_statusChanged(m_state);
        }
        break;
    case IntegrationStopped:
        // A run already ended must not be brought back to a pause.
        if (m_state != Reset)
            setState(Stop);
        break;
    case IntegrationReset:
    case IntegrationTimeUp:
        qDebug("integration ended, the store run ends");
        setState(Reset);
        break;
    default: break;
    }
}

void GcfgStoreSetting::slotIsStopStore()
{
    // endOnComputer sets Reset first and clears the count last; a call arriving in between must
    // not end the run a second time.
    if (m_state == Reset && m_storedCount != 0)
        return;
    // Single pauses after each record instead of ending, so the next can be taken by hand; at the
    // target the item is disabled.
    if (storeMode() == Single) {
        setState(Stop);
        if (quint64(m_storedCount) >= targetStoreCount())
            emit sig_setItemEnabled(false);
        return;
    }
    if (quint64(m_storedCount) < targetStoreCount())
        return;
    qDebug("store target count reached");
    setState(Reset);
}

// Like slotIsStopStore, but judges by the count it is handed and asks for the exact target, not
// for reaching or passing it.
void GcfgStoreSetting::slot_StoreCountChanged(qulonglong count)
{
    // Late counts after the end are dropped, while a zero passes so that the display can be
    // cleared.
    if (m_state == Reset && count != 0)
        return;
    emit sig_updateStoredCount(qint64(count));
    if (storeMode() == Single) {
        setState(Stop);
        if (count == targetStoreCount())
            emit sig_setItemEnabled(false);
    } else if (count == targetStoreCount()) {
        setState(Reset);
    }
}

void GcfgStoreSetting::slot_syncStoreNum(int countDiff)
{
    // A positive difference lowers the count, a negative one raises it.
    m_storedCount -= qint64(countDiff);
}

void GcfgStoreSetting::slotResetStore()
{
    // Without this test, closing the view after a finished run would end it again.
    if (m_state != Reset) {
        qDebug("store progress closed, the run ends");
        setState(Reset);
    }
}
