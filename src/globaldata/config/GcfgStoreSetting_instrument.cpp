// The instrument's side of store runs: the computer's run state shown on the
// instrument, the instrument's store status followed here, and the capture
// files the instrument sends landed on the computer.
#include "GcfgStoreSetting.h"

#include "ConfigModelHost.h"
#include "ConnectManager.h"
#include "GcfgDataFlicker.h"
#include "GcfgDataLVRT.h"
#include "PacketFormat.h"
#include "SettingsAccess.h"
#include "StoreJobConCurrent.h"

#include <QDataStream>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QPair>
#include <QtEndian>

#include <algorithm>
#include <cstring>

// A line per packet of a capture's transfer: off unless asked for.
Q_LOGGING_CATEGORY(lcSsfPackets, "zento.store.ssfpackets", QtInfoMsg)

namespace {

// What the instrument's store-status packets report.
enum StoreStatus : quint32 {
    InstrumentStoring = 2500,
    InstrumentWaiting = 2501,
    InstrumentStopped = 2502,
    InstrumentReset = 2503,
    // The first payload word of this packet is the percentage; ConversionDone ends it.
    ConversionProgress = 2504,
    StoredCount = 2505,
    TimeSettingError = 2506,
    NoSpace = 2507,
    UsbRemoved = 2508,
    TransferStopped = 2510,
    TargetCount = 2511,
    UnknownError = 2512,
    LocalDriveChosen = 2513,
    UsbAvailable = 2514,
};

// The computer's run state as the instrument shows it, by state.
constexpr int StatusTextByState[] = {InstrumentWaiting, InstrumentStoring, InstrumentStopped};

// The drives of "SYS/STORE/SAVE_LOCATION".
constexpr int UsbDrive = 0;
constexpr int LocalDrive = 1;
// Zero stands for a drive that is there, so this setting must not be read as a yes/no flag.
constexpr int UsbAbsent = 1;
constexpr int UsbPresent = 0;
constexpr int ConversionDone = 100;

// The capture packets: data file, its configuration file, LVRT results.
constexpr qint32 SsfDataSubType = 46;
// The id that ends a file.
constexpr qint32 EndOfFileId = -1;
// Payloads go to disk as they arrive: what has come of the companion file is
// there when the converter opens it by name on its own thread.
constexpr QIODevice::OpenMode SsfOpenMode = QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered;
constexpr double MillisecondsPerSecond = 1000.0;

// Points into the packet itself, just past its header: nothing is copied, so the result is good
// for as long as the packet is.
const char *payloadOf(const PACKET_DATA_S *packet)
{
    return reinterpret_cast<const char *>(packet) + PacketFormat::HeaderSize;
}

// The first payload word, when the payload holds one.
template <typename T>
bool readPayloadWord(const PACKET_DATA_S *packet, T *word)
{
    // Checked before the read so that a short packet cannot make it run past the payload. A
    // StoredCount packet needs 8 bytes: with 4 it is logged and refused, and *word keeps its old
    // value.
    if (packet->length < sizeof(T)) {
        qWarning() << "Store status" << packet->status << "ignored: its payload holds" << packet->length
                   << "bytes, not" << sizeof(T);
        return false;
    }
    *word = qFromLittleEndian<T>(payloadOf(packet));
    // The words arrive in little-endian order; the conversion gives the right number on either
    // kind of host and does not need the payload to be aligned.
    return true;
}

} // namespace

// Sends the state only when the computer does the storing; in a run the instrument stores, the
// state comes the other way, through onReceivedStatePackage.
void GcfgStoreSetting::onSyncStorageStateToInstrucment()
{
    if (!storesToComputer())
        return;
    // The state is the index into the table, so Wait, Start and Stop must keep the table's order:
    // Start gives 2500. A state outside that range is sent as InstrumentReset, 2503, instead of
    // reading beyond the table.
    const int status = m_state >= Wait && m_state <= Stop ? StatusTextByState[m_state] : int(InstrumentReset);
    ConnectManager::instance()->sendBytes(QString(InstrumentCommands::StoreStatusText).arg(status).toLatin1());
}

// Follows a run the instrument reports. Most cases write m_state directly instead of calling
// setState; the removal of the USB drive is the one that ends the run through setState.
void GcfgStoreSetting::onReceivedStatePackage(PACKET_DATA_S *packetData)
{
    if (!packetData) {
        qWarning("packetData is NULL!");
        return;
    }
    // Read before the switch because the UsbRemoved case overwrites this setting and still has to
    // know afterwards where the run was storing.
    const int location = SettingsAccess::value(SettingsKeys::SysStoreSaveLocation, LocalDrive).toInt();
    // The state is set first, so that whatever notify and the signal reach already sees the new
    // one.
    auto moveTo = [this](State state) {
        m_state = state;
        notify();
        emit sig_statusChanged(m_state);
    };
    // In Single mode the item is disabled once the count equals the target. Both the stop packet
    // and the count packet run this test, so it does not matter which of them completes the run.
    auto checkSingleRunDone = [this] {
        if (storeMode() == Single && quint64(m_storedCount) == targetStoreCount())
            emit sig_setItemEnabled(false);
    };
    switch (packetData->status) {
    case InstrumentStoring: moveTo(Start); break;
    case InstrumentWaiting: moveTo(Wait); break;
    case InstrumentStopped:
        moveTo(Stop);
        checkSingleRunDone();
        break;
    case InstrumentReset:
        moveTo(Reset);
        // The prompt is shown for a nonzero transfer mode outside LVRT; the state moves to Reset
        // either way.
        if (SettingsAccess::value(SettingsKeys::SysStoreTransferMode, 0).toInt() != 0 && !isLvrtMode())
            emit sig_storageErrOrPrompt(tr("Prompt"), tr("End of storage, storage status reset!"));
        m_instrumentConverting = false;
        break;
    case ConversionProgress: {
        quint32 progress = 0;
        if (!readPayloadWord(packetData, &progress))
            return;
        // Asking for visibility first keeps later progress packets from resetting a view that is
        // already showing.
        if (m_progressView && !m_progressView->isVisible() && m_windowsReady)
            m_progressView->resetAndShow();
        // The run itself is over while the instrument converts, so the state is Reset and
        // m_instrumentConverting tells the difference: 99 leaves it true, 100 clears it.
        moveTo(Reset);
        m_instrumentConverting = progress != ConversionDone;
        emit sig_updateStorageProgress(int(progress));
        break;
    }
    case StoredCount: {
        quint64 count = 0;
        if (!readPayloadWord(packetData, &count))
            return;
        emit sig_updateStoredCount(qint64(count));
        // Has to be set before checkSingleRunDone, which compares this member with the target.
        m_storedCount = qint64(count);
        checkSingleRunDone();
        break;
    }
    // The false keeps sigStoreStartFailed silent; startOnComputer passes true, as there a start
    // was tried on the computer.
    case TimeSettingError: reportTimeSettingError(false); break;
    case NoSpace:
        m_state = Reset;
        notify();
        emit sig_storageErrOrPrompt(tr("Store Failed"),
                                    tr("Space is insufficient, please reserve a certain space to try again."));
        break;
    case UsbRemoved: {
        const QString locationBox = QStringLiteral("StorageLoaction");
        const QString saveView = QStringLiteral("Save Setting View");
        SettingsAccess::setValue(SettingsKeys::SysStoreUsbState, UsbAbsent);
        ConfigModelHost::updateStoragePage(saveView, locationBox, QStringLiteral("enabledIndex"),
                                           QVariant::fromValue(QPair<int, bool>(1, false)));
        if (location == UsbDrive) {
            // The page gets index 0 while the setting gets LocalDrive, which is 1: the page's
            // index and the drive number are different things here.
            ConfigModelHost::updateStoragePage(saveView, locationBox, QStringLiteral("index"), 0);
            SettingsAccess::setValue(SettingsKeys::SysStoreSaveLocation, LocalDrive);
        }
        ConfigModelHost::showInformation(tr("Prompt"), tr("Usb device is disconnected!"));
        // Without a flicker object nothing is measuring, so a null pointer counts as idle.
        const GcfgDataFlicker *flicker = GcfgDataFlicker::instance();
        const bool flickerMeasuring = flicker && flicker->getMeasureStatus() != GcfgDataFlicker::StateReset;
        // The run ends only if it was the instrument's own and wrote to the drive now gone.
        // Storing to the computer, an LVRT capture or a running flicker measurement goes on.
        if (location == UsbDrive && !flickerMeasuring && !storesToComputer() && !isLvrtMode()) {
            if (m_progressView && m_progressView->isVisible())
                m_progressView->resetAndHide();
            qDebug("the USB drive of the run was removed, the run ends");
            setState(Reset);
            setSettingsEnabled(true);
        }
        break;
    }
    case TransferStopped:
        if (m_progressView && m_progressView->isVisible())
            m_progressView->resetAndHide();
        emit sig_storageErrOrPrompt(tr("Prompt"), tr("Transfer terminated!"));
        break;
    case TargetCount: {
        quint64 count = 0;
        if (!readPayloadWord(packetData, &count))
            return;
        // Saved before the page is updated, since targetStoreCount reads this key back when the
        // instrument stores. When the computer stores, the page shows the computer's own target
        // instead.
        SettingsAccess::setValue(SettingsKeys::GuiFileStoreCount, count);
        ConfigModelHost::updateStoragePage(QStringLiteral("ControlSetting View"), QStringLiteral("storeCount"),
                                           QStringLiteral("text"), QString::number(targetStoreCount()));
        break;
    }
    case UnknownError: emit sig_storageErrOrPrompt(tr("Prompt"), tr("Unknown error!")); break;
    case LocalDriveChosen: SettingsAccess::setValue(SettingsKeys::SysStoreSaveLocation, LocalDrive); break;
    case UsbAvailable:
        updateStorageLocationChoices();
        SettingsAccess::setValue(SettingsKeys::SysStoreUsbState, UsbPresent);
        break;
    default: break;
    }
}

// ---- a capture the instrument sends ----------------------------------------------------

void GcfgStoreSetting::setSsfFileNames()
{
    // Both files are closed first because a QFile must not be renamed while open. The companion
    // lies in the same folder under the same name with ConfigFilePrefix in front.
    const QFileInfo data(m_storeFilePath);
    m_ssfDataFile.close();
    m_ssfCompanionFile.close();
    m_ssfDataFile.setFileName(m_storeFilePath);
    m_ssfCompanionFile.setFileName(data.absolutePath() + QDir::separator()
                                   + QLatin1String(StoreJobConCurrent::ConfigFilePrefix) + data.fileName());
}

// Opens both files empty. If the data file fails, the companion is not tried; saveSsfPacket then
// finds its target closed and drops the payload with a warning.
void GcfgStoreSetting::openSsfFile()
{
    if (m_ssfDataFile.isOpen())
        m_ssfDataFile.close();
    if (!m_ssfDataFile.open(SsfOpenMode)) {
        qWarning().noquote() << "ERR!! open failed, file name: " << m_storeFilePath;
        return;
    }
    if (m_ssfCompanionFile.isOpen())
        m_ssfCompanionFile.close();
    if (!m_ssfCompanionFile.open(SsfOpenMode))
        qWarning().noquote() << "ERR!! open failed, file name: " << m_ssfCompanionFile.fileName();
}

void GcfgStoreSetting::onSaveSsfData(PACKET_DATA_S *packetData)
{
    if (!packetData) {
        qWarning("ERR!! packetData is NULL");
        return;
    }
    // The rest of a transfer stopped for lack of space is not written.
    if (m_ssfAborted)
        return;
    const QString folder = QFileInfo(m_storeFilePath).absolutePath();
    // Measured anew for every packet, before it is written, so the transfer stops while
    // SsfMinimumFreeBytes are still left on the disk.
    if (getDiskFreeSpace(folder) <= SsfMinimumFreeBytes) {
        qWarning().noquote() << "No room for the capture in" << folder << ", the transfer stops";
        abortSsfTransfer(tr("Store Failed"), tr("Space is insufficient, please reserve a certain space to try again."));
        return;
    }
    saveSsfPacket(packetData, false);
}

// Shared end of a transfer that cannot go on, for lack of space or lack of data. m_ssfAborted then
// makes onSaveSsfData drop the packets still on their way, until prepareLvrtCapture clears it for
// the next capture.
void GcfgStoreSetting::abortSsfTransfer(const QString &title, const QString &prompt)
{
    // Stopped first, so that the stall handling cannot follow an abort already under way.
    m_ssfTransferWatch.stop();
    setState(Reset);
    if (m_progressView) {
        m_progressView->resetAndHide();
        m_progressView->setDumpMode(true);
    }
    if (GcfgDataLVRT *lvrt = GcfgDataLVRT::instance())
        emit lvrt->sigDataAcquFinished();
    emit sig_storageErrOrPrompt(title, prompt);
    m_ssfAborted = true;
}

void GcfgStoreSetting::onSsfTransferStalled()
{
    // Rounded for the prompt but at least 1: an interval of 5000 ms reads as 5 s, and one of 400
    // ms, which would round to 0, as 1 s.
    const int seconds = std::max(1, qRound(m_ssfTransferWatch.interval() / MillisecondsPerSecond));
    qWarning().noquote() << "No capture packet for" << m_ssfTransferWatch.interval() << "ms, the transfer stops";
    // What came stays on disk; the file is not converted.
    m_ssfDataFile.close();
    m_ssfCompanionFile.close();
    abortSsfTransfer(tr("Store Failed"),
                     tr("The transfer from the instrument stopped: no data came for %1 s.").arg(seconds));
}

void GcfgStoreSetting::onSaveLVRTData(PACKET_DATA_S *packetData)
{
    if (!packetData) {
        qWarning("ERR!! packetData is NULL");
        return;
    }
    // The true makes saveSsfPacket test the run's target on each packet and leave out
    // sigDataAcquFinished at the end of the data file.
    saveSsfPacket(packetData, true);
}

void GcfgStoreSetting::saveSsfPacket(PACKET_DATA_S *packetData, bool lvrtPacket)
{
    // prepareLvrtCapture sets this flag after naming the files, so they are opened and truncated
    // once per capture, when data really comes.
    if (m_ssfFirstPacket) {
        openSsfFile();
        if (m_progressView) {
            m_progressView->resetAndShow();
            m_progressView->setDumpMode(false);
        }
        m_ssfFirstPacket = false;
    }
    // Starting a running timer begins its interval again, so the watch measures the silence since
    // the latest packet, not the length of the transfer.
    m_ssfTransferWatch.start();
    if (lvrtPacket)
        slotIsStopStore();
    qCDebug(lcSsfPackets) << "OK!! " << packetData->subType << packetData->length;
    // Every other subtype goes to the companion file.
    const bool dataFile = packetData->subType == SsfDataSubType;
    QFile &target = dataFile ? m_ssfDataFile : m_ssfCompanionFile;
    // Each file has its own end packet. The companion's just closes that file; the data file's
    // also stops the watch and starts the conversion.
    if (packetData->id == EndOfFileId) {
        qDebug().noquote() << "OK!! file is End " << target.fileName();
        // A file that is not open has nothing to close or to convert.
        if (!target.isOpen())
            return;
        target.close();
        if (!dataFile)
            return;
        m_ssfTransferWatch.stop();
        if (m_progressView)
            m_progressView->setDumpMode(true);
        if (!lvrtPacket) {
            if (GcfgDataLVRT *lvrt = GcfgDataLVRT::instance())
                emit lvrt->sigDataAcquFinished();
        }
        // Sent after the data file is closed, so the converter finds it complete.
        emit sig_startConvert(m_storeFilePath);
        return;
    }
    if (!target.isOpen()) {
        qWarning().noquote() << "ERR!! file not open" << target.fileName();
        return;
    }
    const int length = int(packetData->length);
    QDataStream stream(&target);
    // Raw bytes, with no length or byte order added: the file is the payloads joined in order of
    // arrival. A failed write returns -1 and shows up in the comparison below.
    const int written = stream.writeRawData(payloadOf(packetData), length);
    if (written != length)
        qWarning().noquote() << "ERR!! write err. len==" << length << ", actual len==" << written;
}
