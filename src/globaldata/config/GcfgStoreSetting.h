#pragma once

#include "SettingsKeys.h"
#include "InstrumentCommands.h"
#include "IModule.h"
#include "LvrtStatsData.h"
#include "GcfgStoreItemSetting.h"

#include <QFile>
#include <QMap>
#include <QStringList>
#include <QTimer>
#include <QVariant>

class ConvertJobConCurrent;
class GsysConfig_FileSave;
class QRegExpValidator;
class QThread;
class StoreJobConCurrent;
struct PACKET_DATA_S;

#include <atomic>
#include <functional>

// Store (data logging) configuration and the state of the current store run.
class GcfgStoreSetting : public IModule
{
    Q_OBJECT

public:
    static constexpr const char *ModuleName = "Storage Module";
    static constexpr const char *StoreModeKey = SettingsKeys::GuiFileStoreMode.latin1();
    static constexpr const char *StoreTimeGapKey = SettingsKeys::GuiFileStoreTimeGap.latin1();

    enum State {
        Wait = 0,
        Start = 1,
        Stop = 2,
        Reset = 3,
        Converting = 4,
        Ready = Wait,
        Started = Start,
        Stopped = Stop,
    };
    // The target count when none is set, and the largest record capacity.
    static constexpr quint64 DefaultStoreCount = 9999999;
    static constexpr const char *ConvertThreadName = "StoreConvert";
    static constexpr const char *StoreFileSuffix = ".ssf";
    // Where a real-time run stands against its window.
    enum RealTimeWindow { WindowInvalid = 0, WindowBefore = 1, WindowInside = 2, WindowAfter = 3 };
    enum StoreMode {
        Manual = 0,
        RealTime = 1,
        IntegrationSynchronous = 2,
        Event = 3,
        Single = 4,
    };

    // The single store module, created on first use.
    static GcfgStoreSetting *instance();

    QString moduleName() const override { return QString::fromLatin1(ModuleName); }
    void guiInit() override;

    State state() const { return m_state; }
    // Moves the run to the state and sends the instrument's store command.
    // In the hold state a run to the computer neither starts nor pauses: the
    // refusal goes out through sig_storageErrOrPrompt and the state stays.
    void setState(State state);
    // Whether store runs write to this computer ("SYS/SaveFilePosition"); no
    // without a main window.
    static bool storesToComputer();
    // Whether the LVRT display is on: its captures are stored by the
    // instrument, sent over and converted as one run.
    static bool isLvrtMode();
    // Ends the run on disconnection or exit. A run on the computer keeps its
    // records: the file is closed with its configuration whatever the shown count.
    void windingUp(bool clearCount);

    qint64 storedCount() const { return m_storedCount; }
    void setStoredCount(qint64 count);
    // "GUI/File/StoreMode": 0 manual, 1 real time, 2 integration, 3 event, 4 single.
    int storeMode() const;

    // The store run on the computer.
    GcfgStoreItemSetting &itemSetting() { return m_itemSetting; }
    StoreJobConCurrent *writer() const { return m_writer; }
    // Lives on the "StoreConvert" thread.
    ConvertJobConCurrent *converter() const { return m_converter; }
    QString storeFilePath() const { return m_storeFilePath; }
    // A new store file in the save folder whose name no file there has yet
    // (".ssf", its "config_" file or its ".csv"); empty when none can be made.
    QString makeStoreFileName() const;
    // How many more records fit on the save folder's drive, at most DefaultStoreCount.
    int recordCapacity() const;
    // The same rule for a folder and a number of selected items; safe from
    // any thread (the converter asks it).
    static int recordCapacityOf(const QString &folder, int selectedItems);
    quint64 targetStoreCount() const;
    // The storage pages are shown: the store count's range follows the
    // drive's room, which changes behind the program's back, and a count of
    // 0 a full drive left is mended (see mendStoreCount); the count's text is
    // pushed only when the count changed.
    void onStoragePagesShown();
    int realTimeWindowState() const;
    bool isOnlyStoreBasicData() const;
    bool getItemState(int unit, int itemId);
    // After the session re-read the instrument's configuration.
    void cfgDataInit(bool keepPosition);
    // Whether the store's progress dialog is on screen.
    bool isProgressVisible() const { return isStorageProgressVisible(); }
    QTimer &storeTimer() { return m_storeTimer; }
    QTimer &endTimeMonitor() { return m_endTimeMonitor; }
    // Wait, Start or Stop: a run holds the settings.
    bool isStoreActive() const { return m_state < Reset; }
    int storeTimeGap() const;

    // Flags that only hold while a connection lasts.
    bool isStoreConfigured() const { return m_storeConfigured; }
    void setStoreConfigured(bool configured) { m_storeConfigured = configured; }

    // Set while the instrument reports a conversion still below 100 %: when
    // the session builds its windows again, the progress view comes back.
    bool isInstrumentConverting() const { return m_instrumentConverting; }
    void setInstrumentConverting(bool converting) { m_instrumentConverting = converting; }
    // Set once the session has built its windows for the connection, cleared
    // when the connection closes: conversion progress opens the view only then.
    bool isWindowsReady() const { return m_windowsReady.load(); }
    void setWindowsReady(bool ready) { m_windowsReady = ready; }
    // Asks the progress view to reset and show itself when it is hidden.
    void showProgressDialog();
    // Whether the progress dialog of a store run to the computer is on
    // screen: the window that shows it tells through the source it
    // registers here. No store run to the computer shows progress without
    // one, so without a source the answer is no.
    using ProgressVisibleSource = std::function<bool()>;
    void setStorageProgressVisibleSource(ProgressVisibleSource source) { m_progressVisible = std::move(source); }
    bool isStorageProgressVisible() const;

    // What the module does to the store's progress dialog beyond its
    // progress signal: the dialog is a window, which this library does not
    // build, so the main window that holds it installs this view of it.
    class ProgressView
    {
    public:
        virtual ~ProgressView() = default;
        virtual bool isVisible() const = 0;
        // Back to 0 with its button, then on screen.
        virtual void resetAndShow() = 0;
        virtual void hideButton() = 0;
        // Back to 0, off screen.
        virtual void resetAndHide() = 0;
        // True: a dump with its bar; false: the binary-file download form.
        virtual void setDumpMode(bool dump) = 0;
    };
    // The view goes with the window: pass nullptr before it is destroyed.
    void setProgressView(ProgressView *view) { m_progressView = view; }
    ProgressView *progressView() const { return m_progressView; }

    // The largest n among the files prefix + n + ".csv" in the folder (n in
    // decimal without a leading 0), 0 when there is none: the number in use,
    // not the next free one. Makes the folder, with its parents, when missing.
    static quint64 calcFileNameIndex(const QString &folder, const QString &prefix);

    // Free bytes on the drive of the path; 0 when the query fails. Safe from
    // any thread.
    static quint64 getDiskFreeSpace(const QString &path);
    // Replaces the query, for tests that need a full disk; an empty source
    // asks the file system again. Set it while no export runs.
    using FreeSpaceSource = std::function<quint64(const QString &path)>;
    static void setDiskFreeSpaceSource(FreeSpaceSource source);

    // The item names of each list of the item list page ("storeBaseItem"
    // and the others) in list order; the page hands over its own.
    using ItemNameMap = QMap<QString, QStringList>;
    void setItemNameMap(const ItemNameMap &map) { m_itemNameMap = map; }
    const ItemNameMap &itemNameMap() const { return m_itemNameMap; }
    // The unit the item list shows, the lowest present unit, and the units
    // whose selection can be copied.
    int currentUnit() const { return m_currentUnit; }
    int firstPresentUnit() const { return m_firstPresentUnit; }
    QStringList copyItemNames() const { return m_copyItemNames; }
    // "SYS/STORE/STORE_MODE" + 1: 1 numeric, 2 waveform, 3 both.
    int storeProject() const { return m_storeProject; }
    QString fileName() const { return m_fileName; }
    QString note() const { return m_note; }

    // (Re)opens the two files of a capture the instrument sends, truncated.
    void openSsfFile();
    // Set when a capture's transfer stopped for lack of space.
    bool isSsfAborted() const { return m_ssfAborted; }
    // The least free space on the capture's drive that lets a transfer go on.
    static constexpr quint64 SsfMinimumFreeBytes = 2000000;

    // Clears the LVRT record for a new conversion. Its pages go back to the
    // system rather than being written with zeros, so a short capture after a
    // long one holds only the memory it fills.
    void clearLvrtStatsData();

public slots:
    void slot_Save();
    void onMonitoringRealTimeModeEndTime();
    void slotIntegStatusChanged(int status);
    void slot_syncStoreNum(int countDiff);
    void slot_StoreCountChanged(qulonglong count);
    void slotIsStopStore();
    void updateUpdate();
    void slotResetStore();
    // The converter started, moved on, finished a store file.
    void slot_startConvert();
    void slot_updateConvertCount(qulonglong count);
    void slot_finishConvert();
    // The converter failed: the run ends and the user hears why.
    void slot_convertError();
    // The LVRT record; the same pointer for the whole program life.
    LVRT_STATS_DATA_STRUCT *getLvrtStatsData() const { return m_lvrtStats; }

    // The copy dialog's choice: the selection of one unit copied to others
    // ("Element 1".."Element 8", "ΣA".."ΣC").
    void onCopiedItemFromTo(const QString &source, const QStringList &targets);
    // The store position ("SYS/SaveFilePosition") changed.
    void onStorePathChanged();

    // The control setting page: value as the page sends it, channel the chosen index.
    void setStoreModeT(const QVariant &value, int channel);
    void setStoreCountT(const QVariant &value, int channel);
    void setStoreEventT(const QVariant &value, int channel);
    void setStoreInterval(int hour, int minute, int second);
    void setStoreStartTime(const QVariant &value, int channel);
    void setStoreEndTime(const QVariant &value, int channel);
    void setStoreTimeNow(const QVariant &value = QVariant(), int channel = 0);

    // The item list page: value on when its int is not 0, channel the item's
    // position in its list.
    void setBaseStoreItem(const QVariant &value, int channel);
    void setHarmonicStoreItem(const QVariant &value, int channel);
    void setWireBaseStoreItem(const QVariant &value, int channel);
    void setWireHarmonicStoreItem(const QVariant &value, int channel);
    void setMotorStoreItem(const QVariant &value, int channel);
    void setUserItem(const QVariant &value, int channel);
    void setWaveStoreItem(const QVariant &value, int channel);
    // channel: 0 numeric, 1 waveform, 2 both.
    void setStoreProject(const QVariant &value, int channel);
    // channel: the unit the item list shows.
    void setUnitElement(const QVariant &value, int channel);
    // channel: 0 all on, 1 all off.
    void setQuickSelectionState(const QVariant &value, int channel);
    void storeCopyItem();

    // The save setting page.
    void slotTransferModeChanged(const QVariant &value, int channel);
    void slotStorageLoactionChange(const QVariant &value, int channel);
    void slotNamingModeChange(const QVariant &value, int channel);
    void slotFileNameChanged(const QVariant &value, int channel);
    void slotNoteChange(const QVariant &value, int channel);

    // Locks the storage pages while a run is active or a flicker measurement runs.
    void slotSetStoreSettingEnabled();
    void slotUpdateRateChanged();
    void onMotorModeChanged(int mode);
    // The present elements and wiring units changed.
    void onElementAndWiringAdaptive(int wiring, bool isSignal);

    // The computer's run state to the instrument, after every state change.
    void onSyncStorageStateToInstrucment();
    // A store-status packet of the instrument (valid only during the call).
    void onReceivedStatePackage(PACKET_DATA_S *packetData);
    // SSF and LVRT packets of a capture the instrument sends (valid only during the call).
    void onSaveSsfData(PACKET_DATA_S *packetData);
    void onSaveLVRTData(PACKET_DATA_S *packetData);

signals:
    void sig_setItemEnabled(bool enabled);
    void sig_storageErrOrPrompt(const QString &strTitle, const QString &strPrompt);
    void sig_statusChanged(int state);
    void sig_updateStoredCount(qint64 count);
    void sig_showCopyItemPopWindow(const QStringList &strList);
    void sigStoreStartFailed();
    void sig_updateStorageProgress(int progress);
    void sig_showStorageProgress();
    void sig_startStore();
    void sig_stopStore(int state);
    void sig_stopStart();
    void sig_startConvert(const QString &convertfileName);
    // The control page shows the trigger event ("Event<1>".."Event<8>").
    void updateStoreEventType(const QString &eventType);
    void sigSystemInit(int);

private:
    explicit GcfgStoreSetting(QObject *parent = nullptr);
    ~GcfgStoreSetting() override;

    // Zero-filled, with pages that cost nothing until written: an idle copy of
    // the program holds no record memory.
    LVRT_STATS_DATA_STRUCT *const m_lvrtStats;

    State m_state = Reset;
    qint64 m_storedCount = 0;
    bool m_storeConfigured = false;
    bool m_instrumentConverting = false;
    // Read by the conversion thread as well.
    std::atomic<bool> m_windowsReady{false};
    ProgressVisibleSource m_progressVisible;
    ProgressView *m_progressView = nullptr;

    void followStoreUpdates();
    void followModels();
    void onWiringChanged(int wiring);
    void prepareLvrtCapture();
    bool startOnComputer();
    void endOnComputer(State state);
    void start_Save();
    void restartStoreTimer();
    void stop_start();
    bool initStoreFile();
    void requestData();
    void notify();
    void failRun(const QString &title, const QString &prompt);
    // The store interval ("GUI/File/StoreTimeGap", seconds) in ms.
    qint64 storeGapMs() const;
    qint64 updatePeriodMs() const;
    bool autoRate() const;
    bool integrationRunning() const;
    QString saveFolder() const;

    GcfgStoreItemSetting m_itemSetting;
    QTimer m_storeTimer;
    QTimer m_endTimeMonitor;
    QString m_storeFilePath;
    StoreJobConCurrent *m_writer = nullptr;
    ConvertJobConCurrent *m_converter = nullptr;
    QThread *m_convertThread = nullptr;
    // The writer's file belongs to the present run.
    bool m_runFileOpen = false;
    float m_updateSchedule = 0.0f;
    int m_updatePeriodDivisor = 1;
    int m_previousTimerInterval = 0;
    // The count the user last set on the control page for a run to the
    // computer, or the configuration's count when first read; -1: none yet.
    qint64 m_userStoreCount = -1;

    // The storage pages (store controls).
    void updateModeControls(int mode);
    void refreshQuickSelection(bool withCount);
    // The count's range and text for the drive's room now.
    void refreshStoreCountRange();
    // The range alone, the count mended or bounded by it.
    void applyStoreCountRange();
    // A target count of 0 that the range of a full drive left (storing to
    // the computer) goes back to the count the user set, kept within 1 and
    // the capacity, once the drive has room again; a 0 the user set stays.
    void mendStoreCount(int capacity);
    // Whether the converter's start and end move the run's state and dialog.
    bool conversionEndsTheRun() const;
    void refreshItemChecks(int unit);
    void refreshItemListEnabling();
    void updateStorageLocationChoices();
    void setSettingsEnabled(bool enabled);
    void setSavePageEnabled(bool enabled);
    void applyFileName(const QString &text);
    void setStoreTimeGap(int seconds);
    int adjustedInterval(int seconds) const;
    void pushInterval(int seconds);
    void initStoreTimes();
    void setStartTime(qint64 ms);
    void setEndTime(qint64 ms);
    void setStoreItem(const QString &listName, const QVariant &value, int channel);
    void reportTimeSettingError(bool announceFailure);

    ItemNameMap m_itemNameMap;
    int m_currentUnit = 0;
    int m_firstPresentUnit = 0;
    int m_storeProject = 2;
    QStringList m_copyItemNames;
    QString m_fileName;
    QString m_note;
    QRegExpValidator *m_fileNameValidator = nullptr;
    GsysConfig_FileSave *m_fileSaveConfig = nullptr;

    // A capture the instrument sends.
    QFile m_ssfDataFile;
    QFile m_ssfCompanionFile;
    bool m_ssfFirstPacket = false;
    bool m_ssfAborted = false;
    // Runs from a capture's first packet to its data file's end marker; a
    // transfer that brings no packet for the link's heartbeat allowance stalls.
    QTimer m_ssfTransferWatch;
    void setSsfFileNames();
    void saveSsfPacket(PACKET_DATA_S *packetData, bool lvrtPacket);
    void onSsfTransferStalled();
    // Ends a capture's transfer before its end: the run is reset, the
    // dialog closes, the files keep what came and later packets are ignored.
    void abortSsfTransfer(const QString &title, const QString &prompt);
};
