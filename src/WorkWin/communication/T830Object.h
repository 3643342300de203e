#pragma once

#include "LinkCommands.h"
#include "InstrumentCommands.h"
#include "DataPlacement.h"
#include "IODeviceInterface.h"
#include "MeasureWindow.h"
#include "PacketFormat.h"
#include "SessionHost.h"
#include "SessionRecords.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QTimer>

class QWidget;

// The session of one device slot: takes an identified instrument over from
// ConnectManager, puts it into remote mode, asks for its configuration until
// the first complete frame, dispatches every packet of the device and ends the
// connection cleanly. One object per slot, from the press of its device
// button until its connection ends.
//
// The main window drives its own widgets: the session tells it what to show
// through the sig... signals of the "main window" group below.
class T830Object : public QObject
{
    Q_OBJECT

public:
    static constexpr int ConfigRequestIntervalMs = 1500;
    static constexpr int HeartbeatIntervalMs = 50000;
    static constexpr int SecondsTimerIntervalMs = 1000;
    // Configuration subTypes 1 to 4 handled, 0 and 5 not.
    static constexpr int ConfigCompleteMask = 0x1E;

    static constexpr const char *OpenDataCommand = InstrumentCommands::OpenData.latin1();
    static constexpr const char *RemoteModeCommand = "RMOTe:R9\nCOMM:REM 1\n";
    static constexpr const char *ConfigRequestCommand = ";CONFig:TABLe?\n;SYST:DATA?\n;PACKet:PUSH\n;";
    static constexpr const char *DataRequestCommand = ";SYST:DATA?\n;STATUS:TPYE?\n:PACKet:PUSH\n";
    static constexpr const char *LeaveRemoteCommand = LinkCommands::LeaveRemote.latin1();
    static constexpr const char *ResetConnectCommand = InstrumentCommands::ResetConnect.latin1();
    static constexpr const char *FlickerResetCommand = InstrumentCommands::FlickerReset.latin1();

    // Acceptance limits: subTypes below these pass.
    static constexpr qint32 DataSubTypeLimit = 4097;
    static constexpr qint32 ConfigSubTypeLimit = 6;
    static constexpr qint32 StatusSubTypeLimit = 31;

    // The update rate that "SYS/UPDATERATE_AUTO" stands for, the default rate
    // and the request intervals below and from 1,000 on.
    static constexpr int AutoUpdateRate = 50;
    static constexpr int DefaultUpdateRate = 500;
    static constexpr int SlowRateLimit = 1000;
    static constexpr int SlowRequestIntervalMs = 1000;
    static constexpr int FastRequestIntervalMs = 300;

    // The version word every version packet must carry.
    static constexpr quint32 SupportedVersion = 2;

    T830Object(QObject *parent, int slotIndex);
    ~T830Object() override;

    int slot() const { return m_slotIndex; }
    bool isConnected() const { return m_connected; }
    int configMask() const { return m_configMask; }
    int frameCount() const { return m_frameCount; }
    IODeviceInterface *device() const { return m_device; }
    int deviceId() const { return m_deviceId; }

    // Who answers the session's questions and keeps the dialog's slot marks;
    // without one, questions count as refused and errors are only logged.
    // The host must outlive the session: its end is reported there too.
    void setHost(SessionHost *host) { m_host = host; }
    void setMeasureMode(int mode);
    // The bar-graph model writes bar values into harmonic records.
    void setBarValueWriter(DataPlacement::BarValueWriter writer) { m_placement.setBarValueWriter(std::move(writer)); }
    const DataPlacement &placement() const { return m_placement; }

    // The data request interval for the current update-rate settings.
    static int internalOfDataRequest();

    void handleDisconnection();

    // Test seam: shorter configuration-request and heartbeat intervals.
    void setTimerIntervals(int configRequestMs, int heartbeatMs);

signals:
    void sigConnectedDevice(int slot);
    void disconnected(int slot, int reason);
    void firstDataPackageSyncComplete();
    void storeStateChanged(PACKET_DATA_S *packet);
    void integStateChanged(int stateCode);
    void updateTrend(PACKET_DATA_S *packet);
    void updateXY(PACKET_DATA_S *packet);
    void updatedCycle(PACKET_DATA_S *packet);
    void rawDataStateChange(PACKET_DATA_S *packet);
    void updateNumericStatus(PACKET_DATA_S *packet);
    void centerWidgetAdded(int widowIndex, QWidget *centerWidget);
    void sigCloseInitProgress();
    void sigCloseTranslateProgress();
    void sigDisconnectCloseProgress();
    void sigExpressResult(EXPRESS_STATE state);
    void sigWaveOperation1Result(WAVEOPERATION_STATE state);
    void sigWaveOperation2Result(WAVEOPERATION_STATE state);
    void updateIECMeasureData(PACKET_DATA_S *packet, MEAUSRE_WINDOW index);
    void updateFlicker(PACKET_DATA_S *packet);
    void sigSsfData(PACKET_DATA_S *packet);
    void sigConfigSsfData(PACKET_DATA_S *packet);
    void sigLVRTData(PACKET_DATA_S *packet);

    // Main window group: what the main window shows for this session.
    void sigSlotConnectionChanged(int slot, bool connected);
    void sigMainWindowConnected(bool connected);
    void sigCloseLoadDialog();
    void sigStepLoadDialog();
    void sigResetMainWindow();
    void sigFrameNumber(int packetId);
    void sigSecondsSinceUpdate(const QString &text);
    void sigElementIndicators(quint16 word);
    void sigInitializeMeasureWindows();
    void sigRefreshWindowsAndIndicators();
    // The first frame is in: the update-rate label shows the rate in force.
    void sigUpdateRate();
    void sigHoldControlsFromSettings();
    // The display is to be held: the run controls uncheck the start button
    // and switch the hold state as a press of it would.
    void sigHoldOnRequested();
    void sigReinitialiseAfterParameterInit();
    void sigConnectionMenusEnabled(bool enabled);
    void sigOpenFileSystem(int slot, const QString &address);
    // Configuration models: reload from the settings store after a new file.
    void sigReloadConfigurationModels(bool initFinished);
    // The device was let go: models forget what they learnt of it.
    void sigConnectionReleased();
    void sigUserZeroProgress(bool open);
    void sigCycleRedraw();
    // A newly connected instrument is being identified.
    void sigIdentifyingInstrument();

public slots:
    void slotReadConfig();
    void slotReadStatus();
    void slotReadDataTable(QByteArray data);
    void slotReadConfigFile();
    void slotConnectFromDeviceIO(IODeviceInterface *ioDev, int id);
    void slotTestInternetConnect();
    void switchCurrentDevice(int tmpID);
    void onHeartBeatTimeOut();
    void onFlushLoadDialog();
    void slotHoldOn();
    void onStateChanged(int id, IODeviceInterface::State state);
    void onRateTimeOut();
    void onDataUpdated();
    void soltInitAllPara();
    void onPacketReceived(int id, QByteArray data);

private:
    void determineConnectDevice();
    void abortConnection(const QString &text);
    SessionHost::Answer ask(const QString &title, const QString &text);
    void markSlotConnected(bool connected);
    void releaseConnected();
    void dispatchCurrentPacket();
    void handleDataPacket();
    // Tells the hub which area of the block the packet's place covers.
    void notePlaced(quint32 status, qint32 subType);
    void endOfFrame();
    void passOn(qint32 subType);
    void handOverUserFunctionResults();
    void showSecondsSinceUpdate();
    void startSecondsTimer();
    void onSecondsTimerDue();
    void linkDevice();
    void unlinkDevice();
    void endSession(int reason);

    int m_slotIndex;
    bool m_connected = false;
    QTimer m_configRequestTimer;
    SessionHost *m_host = nullptr;
    PACKET_DATA_S *m_currentPacket = nullptr;
    QByteArray m_packetBuffer;
    QMap<int, QByteArray> m_pendingPackets;
    int m_frameCount = 0;
    DataPlacement m_placement;
    QTimer m_heartbeatTimer;
    int m_configMask = 0;
    bool m_holdPacketsBack = false;
    int m_disconnectReason = 0;
    // Due at the next whole second since the last update. An update only
    // restarts the clock: starting a timer registers it anew (an allocation),
    // so the timer, when it comes too early, waits on for the rest.
    QTimer m_secondsTimer;
    QElapsedTimer m_sinceUpdate;
    unsigned m_secondsSinceUpdate = 0;
    // The last text of the seconds since the update, kept: every frame shows
    // " 0s" again.
    QString m_secondsText;
    unsigned m_secondsTextFor = 0;
    int m_measureMode = MM_NORMAL;
    bool m_initFinished = false;
    qint64 m_placedBytes = 0;
    QPointer<IODeviceInterface> m_device;
    int m_deviceId = -1;
};
