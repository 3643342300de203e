/*
 * Runs one device session from connection to release. slotConnectFromDeviceIO opens the link and
 * starts the heartbeat and configuration request timers, both of which stop at the end of the
 * first frame. Configuration packets fill m_configMask, and only when it is complete are data
 * packets placed in the shared data table or passed on as signals. An end-of-frame packet then
 * publishes the table and refreshes the windows. m_currentPacket points into m_packetBuffer and is
 * valid only while that packet is being dispatched.
 */
#include "T830Object.h"

#include "SettingsKeys.h"
#include "ConnectManager.h"
#include "CurrentModelName.h"
#include "GPowerAnalyzer.h"
#include "GglobalDataTable.h"
#include "Settings.h"

#include <QAbstractSocket>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstring>

namespace {

using PacketFormat::HeaderSize;

// Status packet subTypes and the status codes that qualify them.
enum StatusSubType : qint32 {
    StatusRemoteEnd = 1,
    StatusNumeric = 2,
    StatusWaveOperation = 4,
    StatusTrend = 5,
    StatusCycle = 22,
    StatusRawData = 23,
    StatusStore = 25,
    StatusInteg = 26,
    StatusUserZero = 27,
    StatusExpression = 28,
    StatusSystem = 29,
    StatusRefresh = 30,
};
constexpr quint32 RemoteEndCode = 2;
constexpr quint32 WaveOperationCode = 400;
constexpr quint32 UserZeroOpenCode = 2700;
constexpr quint32 UserZeroCloseCode = 2701;
constexpr quint32 ExpressionCode = 2800;
constexpr quint32 FinishInitCode = 2900;
constexpr quint32 ElementIndicatorCode = 2901;
constexpr quint32 LanguageSwitchCode = 2902;
constexpr quint32 ElementIndicatorPayloadSize = 2;

// Each value is also a bit position in m_configMask: ConfigVersion1 = 3 sets 1 << 3 = 8.
enum ConfigSubType : qint32 {
    ConfigTable = 1,
    ConfigFile = 2,
    ConfigVersion1 = 3,
    ConfigVersion2 = 4,
    ConfigRealTimeAnalyzer = 5,
};

// Second argument of the disconnected signal. A session starts with ReasonLinkLost, and the
// remote-end status changes it to ReasonInstrumentEnded.
constexpr int ReasonInstrumentEnded = 1;
constexpr int ReasonLinkLost = 0;

// Connection-check reset targets of ":COMMunicate:CONnect:RESet %1".
constexpr int ResetForSyncMeasure = 1;
constexpr int ResetForAutoPrint = 2;
constexpr int ResetForCycle = 3;

constexpr qint64 DataTimeSize = 8;
constexpr int UserFunctionCount = 20;
constexpr int UserFunctionRecordSize = 8;
constexpr int RawDataRunning = 1;
constexpr int RawDataIdle = 2;

// Without a settings store the default is returned, so callers need no null check of their own.
QVariant setting(QLatin1String key, const QVariant &defaultValue)
{
    Settings *store = Settings::instance();
    return store ? store->value(key, defaultValue) : defaultValue;
}

// Copies at most the size of the record, so a short payload leaves the missing tail zero and a
// long one is cut. The packet's length must already have been checked against its buffer, as
// dispatchCurrentPacket does. Record has to be a plain type that memcpy may fill.
template <typename Record>
Record recordFromPayload(const PACKET_DATA_S *packet)
{
    Record record;
    std::memset(&record, 0, sizeof record);
    const char *payload = reinterpret_cast<const char *>(packet) + HeaderSize;
    std::memcpy(&record, payload, qMin<size_t>(packet->length, sizeof record));
    return record;
}

} // namespace

// slotIndex counts from 1 while the host's slots count from 0; markSlotConnected and
// switchCurrentDevice convert between the two.
T830Object::T830Object(QObject *parent, int slotIndex)
    : QObject(parent), m_slotIndex(slotIndex)
{
    // Qt can carry these types through queued signals only once they are registered.
    IODeviceInterface::registerMetaTypes();
    qRegisterMetaType<QAbstractSocket::SocketState>("QAbstractSocket::SocketState");
    qRegisterMetaType<EXPRESS_STATE>("EXPRESS_STATE");
    qRegisterMetaType<WAVEOPERATION_STATE>("WAVEOPERATION_STATE");

    // The table is shared by the whole program, so creating a session wipes the values an earlier
    // one left there.
    std::memset(GglobalDataTable::instance()->table(), 0, sizeof(G_GLOBAL_DATA_TABLE_TYPE));
    GglobalDataTable::instance()->notePlacedAll();

    m_configRequestTimer.setInterval(ConfigRequestIntervalMs);
    m_heartbeatTimer.setInterval(HeartbeatIntervalMs);
    // Single shot, because it limits one wait: from connecting to the end of the first frame,
    // where endOfFrame stops it.
    m_heartbeatTimer.setSingleShot(true);
    m_secondsTimer.setSingleShot(true);
    connect(&m_heartbeatTimer, &QTimer::timeout, this, &T830Object::onHeartBeatTimeOut);
    connect(&m_secondsTimer, &QTimer::timeout, this, &T830Object::onSecondsTimerDue);
    connect(GglobalDataTable::instance(), &GglobalDataTable::sigDataUpdated, this, &T830Object::onDataUpdated);
}

T830Object::~T830Object()
{
    // Releases the link as endSession does but emits no disconnected signal. A host that was set
    // is still called from here, so it must outlive this object.
    handleDisconnection();
}

// Setting the interval of a running QTimer restarts it, so a call during connection begins the
// wait anew.
void T830Object::setTimerIntervals(int configRequestMs, int heartbeatMs)
{
    m_configRequestTimer.setInterval(configRequestMs);
    m_heartbeatTimer.setInterval(heartbeatMs);
}

// The automatic setting replaces the stored rate with AutoUpdateRate. Rates below SlowRateLimit
// get the slow interval, and the limit itself already counts as fast.
int T830Object::internalOfDataRequest()
{
    const int rate = setting(SettingsKeys::SysUpdateRateAuto, false).toBool()
                         ? AutoUpdateRate
                         : setting(SettingsKeys::SysUpdateRate, DefaultUpdateRate).toInt();
    const int interval = rate < SlowRateLimit ? SlowRequestIntervalMs : FastRequestIntervalMs;
    qDebug() << "interval = " << interval;
    return interval;
}

// ---- connection life ---------------------------------------------------------

void T830Object::slotConnectFromDeviceIO(IODeviceInterface *ioDev, int id)
{
    // A null device leaves the running session untouched.
    if (!ioDev)
        return;
    emit sigConnectedDevice(m_slotIndex);

    markSlotConnected(true);
    emit sigSlotConnectionChanged(m_slotIndex, true);
    // The model is not known at this point, so the default name is announced; switchCurrentDevice
    // announces the one listed in the dialog.
    emit GPowerAnalyzer::instance()->sigDeviceConnected(QString::fromLatin1(DefaultModelName));

    // A new device replaces the old one completely: no link of the old one survives.
    unlinkDevice();
    m_device = ioDev;
    m_deviceId = id;
    // A frame count of 0 and an empty mask make the packets that follow count as a first
    // connection, with its checks and questions.
    m_frameCount = 0;
    m_configMask = 0;
    m_placedBytes = 0;
    m_disconnectReason = ReasonLinkLost;
    m_holdPacketsBack = false;
    m_pendingPackets.clear();

    // Signals the device emits during this call do not reach this object, since linkDevice
    // connects them only afterwards.
    m_device->openDataTransform(m_deviceId, QString::fromLatin1(OpenDataCommand));
    linkDevice();
    m_connected = true;

    m_heartbeatTimer.start();
    m_device->write(m_deviceId, QByteArray(RemoteModeCommand));

    // The main window is told only when the request timer starts here, so connecting again while
    // it runs does not repeat the signal.
    if (!m_configRequestTimer.isActive()) {
        m_configRequestTimer.start();
        emit sigMainWindowConnected(true);
    }
}

void T830Object::linkDevice()
{
    // UniqueConnection keeps a repeated linkDevice from delivering a packet twice. It works only
    // with member-function slots, as Qt cannot compare lambdas.
    connect(m_device, &IODeviceInterface::stateChanged, this, &T830Object::onStateChanged, Qt::UniqueConnection);
    connect(m_device, &IODeviceInterface::packetReceived, this, &T830Object::onPacketReceived, Qt::UniqueConnection);
    connect(&m_configRequestTimer, &QTimer::timeout, this, &T830Object::slotTestInternetConnect, Qt::UniqueConnection);
}

void T830Object::unlinkDevice()
{
    // The null signal and slot act as wildcards: every connection from the device to this object
    // goes, and those to other receivers stay.
    if (m_device)
        disconnect(m_device, nullptr, this, nullptr);
}

// Runs at each tick of the request timer until the first frame is complete, so the same
// configuration can arrive several times.
void T830Object::slotTestInternetConnect()
{
    if (!m_device)
        return;
    m_device->writeAsync(m_deviceId, QByteArray(ConfigRequestCommand), true);
    qDebug() << "Request config table!";
}

void T830Object::onStateChanged(int id, IODeviceInterface::State state)
{
    if (id != m_deviceId)
        return;
    qDebug() << "Connect state changed, state = " << int(state);
    // A change of state starts the configuration over: with the mask empty, data packets are
    // dropped until the configuration is complete again.
    m_frameCount = 0;
    m_configMask = 0;
    if (state == IODeviceInterface::Unconnected)
        endSession(m_disconnectReason);
    else if (state == IODeviceInterface::HeartbeatTimeout)
        endSession(ReasonLinkLost);
}

// Reached when no frame was completed in time after connecting. With no frame counted, the end is
// put down to the link even if the instrument had announced its own end before.
void T830Object::onHeartBeatTimeOut()
{
    qDebug() << "Heart beat time out, disconnected!";
    if (m_frameCount == 0)
        m_disconnectReason = ReasonLinkLost;
    endSession(m_disconnectReason);
    emit sigCloseLoadDialog();
}

// The link is released before disconnected is emitted, so receivers find a session that is already
// closed.
void T830Object::endSession(int reason)
{
    handleDisconnection();
    emit disconnected(m_slotIndex, reason);
    emit sigDisconnectCloseProgress();
}

void T830Object::handleDisconnection()
{
    GPowerAnalyzer::instance()->setClockToInstrument();
    releaseConnected();
    m_connected = false;
    markSlotConnected(false);
    emit sigResetMainWindow();
    emit sigSlotConnectionChanged(m_slotIndex, false);
}

void T830Object::releaseConnected()
{
    m_configRequestTimer.stop();
    m_heartbeatTimer.stop();
    disconnect(&m_configRequestTimer, &QTimer::timeout, this, &T830Object::slotTestInternetConnect);
    // Unlinked before disconnectDevice, so that the state change it causes does not come back
    // through onStateChanged and end the session a second time.
    unlinkDevice();
    // m_connected lets the farewell go out once: a later call, such as the destructor's after
    // endSession, sends nothing and closes nothing.
    if (m_device && m_deviceId >= 0 && m_connected) {
        m_device->writeAsync(m_deviceId, QByteArray(LeaveRemoteCommand), false);
        qDebug() << QLatin1String(LeaveRemoteCommand).trimmed();
        m_device->disconnectDevice(m_deviceId);
    }
    m_connected = false;
    emit sigConnectionReleased();
}

void T830Object::switchCurrentDevice(int tmpID)
{
    // tmpID 2 is meant for the session whose m_slotIndex is 3; the other sessions return here.
    if (m_slotIndex != tmpID + 1 || !m_host || !m_host->hasConnectionDialog())
        return;
    currentModelName() = m_host->deviceModelName(tmpID);
    emit GPowerAnalyzer::instance()->sigDeviceConnected(currentModelName());
}

void T830Object::onFlushLoadDialog()
{
    emit sigStepLoadDialog();
}

void T830Object::slotHoldOn()
{
    // The run controls belong to the measurement windows, which act for every session.
    emit sigHoldOnRequested();
}

// A mode that does not count seconds stops the timer, and in either case the shown count goes back
// to 0.
void T830Object::setMeasureMode(int mode)
{
    m_measureMode = mode;
    m_secondsSinceUpdate = 0;
    if (isSecondsMode(mode))
        startSecondsTimer();
    else
        m_secondsTimer.stop();
    showSecondsSinceUpdate();
}

void T830Object::onDataUpdated()
{
    m_secondsSinceUpdate = 0;
    if (isSecondsMode(m_measureMode)) {
        m_sinceUpdate.start();
        // A running timer is left alone. Its next shot can come too early for the restarted clock,
        // and onSecondsTimerDue then counts nothing and waits for the rest.
        if (!m_secondsTimer.isActive())
            m_secondsTimer.start(SecondsTimerIntervalMs);
    }
    showSecondsSinceUpdate();
}

void T830Object::startSecondsTimer()
{
    m_sinceUpdate.start();
    m_secondsTimer.start(SecondsTimerIntervalMs);
}

void T830Object::onSecondsTimerDue()
{
    const qint64 elapsed = m_sinceUpdate.elapsed();
    // Evaluated again after the count has moved. With a 1000 ms interval and a count of 2 the next
    // step is due at 3000 ms: a shot at 3010 raises the count to 3 and waits 4000 - 3010 = 990 ms,
    // while one at 2600 leaves it and waits 400 ms.
    const auto dueAt = [this] { return qint64(m_secondsSinceUpdate + 1) * SecondsTimerIntervalMs; };
    if (elapsed >= dueAt())
        onRateTimeOut();
    // A second that passed unseen (the program was busy) is not counted
    // twice: the count goes on one interval later, as a running timer's would.
    const qint64 rest = dueAt() - elapsed;
    m_secondsTimer.start(int(rest > 0 ? rest : SecondsTimerIntervalMs));
}

void T830Object::onRateTimeOut()
{
    ++m_secondsSinceUpdate;
    showSecondsSinceUpdate();
}

void T830Object::showSecondsSinceUpdate()
{
    // Only the text is cached; the signal goes out on every call, so a receiver is also told when
    // the count has not changed.
    if (m_secondsText.isEmpty() || m_secondsTextFor != m_secondsSinceUpdate) {
        m_secondsText = QStringLiteral(" %1s").arg(m_secondsSinceUpdate);
        m_secondsTextFor = m_secondsSinceUpdate;
    }
    emit sigSecondsSinceUpdate(m_secondsText);
}

// ---- acceptance and dispatch -------------------------------------------------

void T830Object::onPacketReceived(int, QByteArray data)
{
    if (data.size() < HeaderSize)
        return;
    const PACKET_DATA_S header = PacketFormat::readPacketHeader(data.constData());
    // Only the type and subtype are judged here, each type against its own limit; the length is
    // checked later in dispatchCurrentPacket.
    bool accepted = false;
    switch (header.type) {
    case PacketFormat::DataPacket:
    case PacketFormat::DataPacketAlt: accepted = header.subType < DataSubTypeLimit; break;
    case PacketFormat::ConfigPacket: accepted = header.subType < ConfigSubTypeLimit; break;
    case PacketFormat::StatusPacket: accepted = header.subType < StatusSubTypeLimit; break;
    default: break;
    }
    if (!accepted) {
        qDebug() << "type=" << header.type << "subType=" << header.subType << "id=" << header.id;
        return;
    }
    slotReadDataTable(data);
}

void T830Object::slotReadDataTable(QByteArray data)
{
    // The member shares the caller's bytes and keeps them alive while m_currentPacket points into
    // them.
    m_packetBuffer = data;
    dispatchCurrentPacket();
    // Let go of the packet: the link then refills its memory with the next
    // one instead of allocating. A nested dispatch has let go already.
    if (m_packetBuffer.constData() == data.constData()) {
        m_currentPacket = nullptr;
        m_packetBuffer = QByteArray();
    }
}

void T830Object::dispatchCurrentPacket()
{
    if (m_packetBuffer.size() < HeaderSize) {
        m_currentPacket = nullptr;
        return;
    }
    // The header is followed by its payload in the same buffer; receivers read
    // both through this pointer while the signal is delivered and never write.
    // QByteArray storage is aligned for the header's 32-bit fields.
    Q_ASSERT(quintptr(m_packetBuffer.constData()) % alignof(PACKET_DATA_S) == 0);
    m_currentPacket = reinterpret_cast<PACKET_DATA_S *>(const_cast<char *>(m_packetBuffer.constData()));
    // The framer guarantees the length; a packet handed in another way is checked here.
    if (qint64(m_currentPacket->length) > qint64(m_packetBuffer.size()) - HeaderSize) {
        qWarning() << "Packet shorter than its length field, id = " << m_currentPacket->id;
        m_currentPacket = nullptr;
        return;
    }

    switch (m_currentPacket->type) {
    case PacketFormat::DataPacket:
    case PacketFormat::DataPacketAlt:
        // Data that arrives before the configuration is complete is dropped, not kept for later.
        if (m_configMask != ConfigCompleteMask)
            return;
        if (m_holdPacketsBack) {
            // insert replaces an entry with the same key, so only the newest packet of each
            // subtype is kept, and a replay follows subtype order instead of arrival order.
            m_pendingPackets.insert(m_currentPacket->subType, m_packetBuffer);
            return;
        }
        handleDataPacket();
        return;
    case PacketFormat::ConfigPacket:
        slotReadConfig();
        // Runs when the mask becomes complete before the first frame. Packets are cut off
        // meanwhile, because a question to the user may run an event loop in which a new packet
        // would start a second round. They are connected again only if the session is still up
        // afterwards.
        if (m_configMask == ConfigCompleteMask && m_frameCount == 0 && m_device) {
            disconnect(m_device, &IODeviceInterface::packetReceived, this, &T830Object::onPacketReceived);
            determineConnectDevice();
            if (m_device && m_connected)
                connect(m_device, &IODeviceInterface::packetReceived, this, &T830Object::onPacketReceived,
                        Qt::UniqueConnection);
        }
        return;
    case PacketFormat::StatusPacket:
        slotReadStatus();
        return;
    default:
        return;
    }
}

void T830Object::slotReadConfig()
{
    const PACKET_DATA_S *packet = m_currentPacket;
    if (!packet)
        return;
    const qint32 subType = packet->subType;
    // A configuration packet without a bit of its own in the mask is dropped.
    if (subType < 0 || subType >= ConfigSubTypeLimit)
        return;
    const int bit = 1 << subType;
    // Before the first frame a repeated answer to the request timer is ignored; after it, the same
    // subtype is handled again as an update.
    if (m_frameCount == 0 && (m_configMask & bit))
        return;

    switch (subType) {
    case ConfigTable:
    case ConfigRealTimeAnalyzer:
        GglobalDataTable::instance()->slotConfigTableSync(m_currentPacket);
        if (GPowerAnalyzer::instance()->elementMask() == 0) {
            abortConnection(tr("Board card is empty!"));
            return;
        }
        if (m_device)
            m_device->startRequestData(m_deviceId, internalOfDataRequest(), QString());
        break;
    case ConfigFile: {
        const bool initFinished = m_initFinished;
        // Once the configuration is complete, the file is taken over again only after the
        // instrument has reported a finished initialisation. At other times the stored settings
        // stay as they are.
        if (m_configMask != ConfigCompleteMask || initFinished)
            slotReadConfigFile();
        emit sigHoldControlsFromSettings();
        if (initFinished) {
            soltInitAllPara();
            m_initFinished = false;
            emit sigCloseTranslateProgress();
        }
        break;
    }
    case ConfigVersion1:
    case ConfigVersion2: {
        quint32 version = 0;
        // A payload too short for the number is compared as version 0.
        if (packet->length >= sizeof version)
            version = PacketFormat::readU32(reinterpret_cast<const char *>(packet) + HeaderSize);
        if (version != SupportedVersion) {
            abortConnection(tr("version mismatch"));
            return;
        }
        break;
    }
    default:
        break;
    }
    // Only accepted packets get here: an empty board or a wrong version returns earlier and sets
    // no bit.
    m_configMask |= bit;
}

// Replaces the user's settings with the instrument's: the payload overwrites the settings file,
// the store loads it again, and the window is then told to rebuild what depends on it.
void T830Object::slotReadConfigFile()
{
    const PACKET_DATA_S *packet = m_currentPacket;
    Settings *store = Settings::instance();
    if (!packet || !store)
        return;
    qDebug() << "Read config file!";
    // A deep copy, so the content does not depend on the packet buffer any longer.
    const QByteArray content(reinterpret_cast<const char *>(packet) + HeaderSize, int(packet->length));

    store->clear();
    QFile file(store->fileName());
    QDir().mkpath(QFileInfo(file).absolutePath());
    // The file can carry the instrument's FTP login: readable by the user only.
    if (file.open(QIODevice::ReadWrite | QIODevice::Truncate)) {
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        if (file.write(content) != content.size())
            qWarning() << "Config file write failed: " << file.errorString();
        file.flush();
        file.close();
    } else {
        qWarning() << "Config file open failed: " << file.errorString();
    }
    // Reads the file back, so it has to be written and closed by now.
    store->load();

    emit sigConnectionMenusEnabled(true);
    emit sigReloadConfigurationModels(m_initFinished);
    if (m_host && m_host->hasConnectionDialog())
        emit sigOpenFileSystem(m_host->selectedDeviceIndex(), m_host->currentAddress());
}

void T830Object::soltInitAllPara()
{
    GPowerAnalyzer::instance()->updateRangeTexts();
    emit sigReinitialiseAfterParameterInit();
}

// Releases the link before the error is shown, because a message box can run an event loop in
// which timers and packets would still reach this session. Unlike endSession, it does not reset
// the main window.
void T830Object::abortConnection(const QString &text)
{
    releaseConnected();
    if (m_host)
        m_host->showError(tr("Error"), text);
    else
        qWarning().noquote() << "Connection ended:" << text;
    // Also when the box was refused because another is open: the caller must
    // learn that the session ended.
    emit disconnected(m_slotIndex, ReasonLinkLost);
}

// With no host the answer is No, so determineConnectDevice reports a disconnection and sends no
// reset to the instrument.
SessionHost::Answer T830Object::ask(const QString &title, const QString &text)
{
    if (!m_host) {
        qWarning().noquote() << "No one to ask:" << text;
        return SessionHost::No;
    }
    return m_host->askQuestion(title, text);
}

void T830Object::markSlotConnected(bool connected)
{
    if (m_host)
        m_host->markSlotConnected(m_slotIndex - 1, connected);
}

// Decides whether to go on with an instrument that may be busy. Auto print is looked at first,
// then synchronised measurement, and each leads to a question. With neither, running raw data
// refuses the connection and anything else goes on without asking.
void T830Object::determineConnectDevice()
{
    emit sigIdentifyingInstrument();
    // Read before the question and used again after it, so the resets sent at the end match what
    // the user was asked about.
    const bool autoPrint = setting(SettingsKeys::SysPrintAutoStatus, false).toBool();
    const int window = setting(SettingsKeys::GuiCurWindow, 0).toInt();
    const int syncMeasure = setting(SettingsKeys::GuiMeasureSyncMeasureMode, 0).toInt();
    // Data stays held back until a path below decides to go on; a refusal or an ignored question
    // leaves this set.
    m_holdPacketsBack = true;

    SessionHost::Answer answer = SessionHost::Yes;
    if (autoPrint) {
        answer = ask(tr("Warning"), tr("Continuing the connection causes auto print to stop, do you want to continue?"));
    } else if (syncMeasure != 0) {
        answer = ask(tr("Warning"), tr("Continuing the connection causes master-slave to disconnect, do you want to continue?"));
    } else {
        if (setting(SettingsKeys::GuiRawDataStatus, RawDataIdle).toInt() == RawDataRunning) {
            const QString text = tr("RawData is starting,Connection failed");
            if (m_host)
                m_host->showInformation(tr("Warning"), text);
            else
                qWarning().noquote() << text;
            emit disconnected(m_slotIndex, ReasonInstrumentEnded);
            return;
        }
        m_holdPacketsBack = false;
        return;
    }

    if (answer == SessionHost::No) {
        emit disconnected(m_slotIndex, ReasonInstrumentEnded);
        return;
    }
    // Nothing has been decided while another question is open, so the session stays up and its
    // data packets go on being kept.
    if (answer == SessionHost::Ignored) {
        qDebug() << "autoPrintState: " << autoPrint;
        qDebug() << "syncMeasure: " << syncMeasure;
        qDebug() << "measureWindow: " << window;
        qDebug() << "The message is ignored!";
        return;
    }

    m_holdPacketsBack = false;
    // Copied and cleared before the replay. The hold is already lifted, so slotReadDataTable
    // handles these packets and does not queue them again.
    const QMap<int, QByteArray> pending = m_pendingPackets;
    m_pendingPackets.clear();
    for (const QByteArray &packet : pending)
        slotReadDataTable(packet);

    // Each reset below also clears the mask, so data is dropped until the instrument has sent its
    // configuration anew. The checks are independent: auto print in the cycle window sends both
    // resets.
    if (setting(SettingsKeys::GuiFlickerFlickerStatus, 0).toInt() != 0) {
        ConnectManager::instance()->sendBytes(QByteArray(FlickerResetCommand));
        m_configMask = 0;
    }
    if (window == int(MW_CYCLE)) {
        ConnectManager::instance()->sendCommand(QString::fromLatin1(ResetConnectCommand).arg(ResetForCycle));
        emit sigCycleRedraw();
        m_configMask = 0;
    }
    if (syncMeasure != 0) {
        ConnectManager::instance()->sendCommand(QString::fromLatin1(ResetConnectCommand).arg(ResetForSyncMeasure));
        m_configMask = 0;
    }
    if (autoPrint) {
        ConnectManager::instance()->sendCommand(QString::fromLatin1(ResetConnectCommand).arg(ResetForAutoPrint));
        m_configMask = 0;
    }
}

// Several signals here hand out the packet pointer itself. It is valid only during delivery, so
// receivers need direct connections and must copy what they want to keep.
void T830Object::slotReadStatus()
{
    PACKET_DATA_S *packet = m_currentPacket;
    if (!packet)
        return;
    const quint32 status = packet->status;
    switch (packet->subType) {
    case StatusRemoteEnd:
        if (status == RemoteEndCode) {
            qDebug() << "type=" << packet->type << "subType=" << packet->subType << "id=" << packet->id
                     << "crc32=" << packet->crc32 << "status=" << status << "ret=" << ReasonInstrumentEnded;
            // Kept so that when the link goes down afterwards, onStateChanged reports the same
            // reason. The link itself is not closed here.
            m_disconnectReason = ReasonInstrumentEnded;
            emit disconnected(m_slotIndex, ReasonInstrumentEnded);
        }
        break;
    case StatusNumeric: emit updateNumericStatus(packet); break;
    case StatusWaveOperation:
        if (status == WaveOperationCode) {
            const WAVEOPERATION_STATE state = recordFromPayload<WAVEOPERATION_STATE>(packet);
            if (state.mathIndex == 0)
                emit sigWaveOperation1Result(state);
            else
                emit sigWaveOperation2Result(state);
        }
        break;
    case StatusTrend: emit updateTrend(packet); break;
    case StatusCycle: emit updatedCycle(packet); break;
    case StatusRawData: emit rawDataStateChange(packet); break;
    case StatusStore: emit storeStateChanged(packet); break;
    case StatusInteg: emit integStateChanged(int(status)); break;
    case StatusUserZero:
        if (status == UserZeroOpenCode)
            emit sigUserZeroProgress(true);
        else if (status == UserZeroCloseCode)
            emit sigUserZeroProgress(false);
        break;
    case StatusExpression:
        if (status == ExpressionCode)
            emit sigExpressResult(recordFromPayload<EXPRESS_STATE>(packet));
        break;
    case StatusSystem:
        if (status == FinishInitCode) {
            qDebug() << "emit finish init signal";
            // Only a mark: the next configuration file packet sets up the parameters again and
            // clears it in slotReadConfig.
            m_initFinished = true;
            emit sigCloseInitProgress();
        } else if (status == ElementIndicatorCode) {
            // The length must match exactly before two payload bytes are read as one 16-bit
            // number.
            if (packet->length == ElementIndicatorPayloadSize)
                emit sigElementIndicators(
                    qFromLittleEndian<quint16>(reinterpret_cast<const char *>(packet) + HeaderSize));
            else
                qDebug() << "fatal error, size = " << packet->length;
        } else if (status == LanguageSwitchCode) {
            qDebug() << "emit language switch signal";
            emit sigCloseTranslateProgress();
        }
        break;
    case StatusRefresh: emit sigRefreshWindowsAndIndicators(); break;
    default: qDebug() << "unknown packet module = " << packet->subType; break;
    }
}

// ---- data path -----------------------------------------------------------------

void T830Object::notePlaced(quint32 status, qint32 subType)
{
    if (const DataPlacement::Place *place = m_placement.find(status, subType))
        GglobalDataTable::instance()->notePlaced(place->offset, place->length);
}

// Offers the packet to the placement first. Only a PassedOn result goes further, to the windows or
// to the end of the frame; any other result finishes the packet here.
void T830Object::handleDataPacket()
{
    PACKET_DATA_S *packet = m_currentPacket;
    const char *payload = reinterpret_cast<const char *>(packet) + HeaderSize;
    G_GLOBAL_DATA_TABLE_TYPE *block = GglobalDataTable::instance()->table();

    DataPlacement::Written written;
    const DataPlacement::Result result = m_placement.place(*packet, payload, block, &written);
    if (result != DataPlacement::Result::PassedOn) {
        // Only the bytes written: the publish copies what the frame changed.
        if (result == DataPlacement::Result::Placed)
            GglobalDataTable::instance()->notePlaced(written.offset, written.length);
        // endOfFrame publishes a later frame only if this sum is above 0.
        m_placedBytes += packet->length;
        m_currentPacket = nullptr;
        return;
    }
    // Before the first frame has ended the measurement windows have not been told to initialise,
    // so nothing is passed on to them.
    if (m_frameCount > 0)
        passOn(packet->subType);
    if (packet->subType == DataPlacement::EndOfFrameSubType)
        endOfFrame();
}

// Picks the receiver by subtype alone; a subtype that matches no branch is dropped without a log
// entry.
void T830Object::passOn(qint32 subType)
{
    PACKET_DATA_S *packet = m_currentPacket;
    if (subType >= 27 && subType <= 30)
        emit updateTrend(packet);
    else if (subType >= 37 && subType <= 40)
        emit updateXY(packet);
    else if (subType == DataPlacement::UserFunctionSubType)
        handOverUserFunctionResults();
    else if (subType == DataPlacement::BarGraphSubType) {
        m_placement.placeBarData(*packet, reinterpret_cast<const char *>(packet) + HeaderSize,
                                 GglobalDataTable::instance()->table());
        // Bar values land in the harmonic records.
        notePlaced(packet->status, DataPlacement::HarmonicSubType);
    }
    else if (subType == 44 || subType == 42 || subType == 43 || subType == 9 || subType == 45)
        emit updateFlicker(packet);
    else if (subType == 20)
        emit updatedCycle(packet);
    else if (subType == 41)
        emit updateIECMeasureData(packet, MW_IEC_HARMONIC);
    else if (subType == 46)
        emit sigSsfData(packet);
    else if (subType == 47)
        emit sigConfigSsfData(packet);
    else if (subType == 48)
        emit sigLVRTData(packet);
}

void T830Object::handOverUserFunctionResults()
{
    const PACKET_DATA_S *packet = m_currentPacket;
    const char *payload = reinterpret_cast<const char *>(packet) + HeaderSize;
    // Counts whole records only, up to the limit: 50 bytes give 50 / 8 = 6 records and leave 2
    // bytes unread, while 200 bytes give 25, cut to 20.
    const int records = qMin<int>(UserFunctionCount, int(packet->length / UserFunctionRecordSize));
    for (int i = 0; i < records; ++i) {
        GPowerAnalyzer::USER_FUNCTION_RESULT_TYPE result;
        std::memcpy(&result, payload + i * UserFunctionRecordSize, sizeof result);
        GPowerAnalyzer::instance()->setUserFunctionResult(&result, i);
    }
}

// Closes a frame. The first one brings the windows up and starts the regular data requests; later
// ones publish the table and refresh the windows.
void T830Object::endOfFrame()
{
    const PACKET_DATA_S header = *m_currentPacket;
    const bool storeMode = header.type == PacketFormat::DataPacketAlt;
    if (header.id >= 0 && header.type == PacketFormat::DataPacket)
        emit sigFrameNumber(header.id);
    ++m_frameCount;

    GglobalDataTable *hub = GglobalDataTable::instance();
    // The order matters: the windows are initialised before the table is published to them, and
    // data is requested only after firstDataPackageSyncComplete has been delivered.
    if (m_frameCount == 1) {
        m_heartbeatTimer.stop();
        m_configRequestTimer.stop();
        qDebug() << "Start init measure window!";
        emit sigInitializeMeasureWindows();
        qDebug() << "Start sync data table!";
        hub->slotDataTableSync(-1, storeMode);
        qDebug() << "Start update model!";
        emit sigRefreshWindowsAndIndicators();
        qDebug() << "Update rate!";
        emit sigUpdateRate();
        qDebug() << "Update range!";
        GPowerAnalyzer::instance()->updateRangeTexts();
        qDebug() << "Process first data package sync complete!";
        emit firstDataPackageSyncComplete();
        qDebug() << "Start request data!";
        if (m_device)
            m_device->startRequestData(m_deviceId, internalOfDataRequest(), QString::fromLatin1(DataRequestCommand));
    } else {
        // A frame that placed nothing is not published, but a normal data packet still refreshes
        // the windows.
        if (m_placedBytes > 0)
            hub->slotDataTableSync(header.id, storeMode);
        if (header.type == PacketFormat::DataPacket)
            emit sigRefreshWindowsAndIndicators();
        emit sigCloseLoadDialog();
    }

    // The packet may have been replaced by a nested dispatch: read the time from the copy.
    if (header.length == DataTimeSize && m_currentPacket && m_currentPacket->id == header.id) {
        qint64 milliseconds;
        // Copied byte by byte because the payload need not be aligned for a 64-bit read.
        std::memcpy(&milliseconds, reinterpret_cast<const char *>(m_currentPacket) + HeaderSize, sizeof milliseconds);
        GPowerAnalyzer::instance()->setDataTime(qFromLittleEndian(milliseconds));
    }
    // Cleared last, so the next frame counts only its own bytes.
    m_placedBytes = 0;
}
