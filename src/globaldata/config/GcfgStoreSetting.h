#pragma once

#include "SettingsKeys.h"
#include "InstrumentCommands.h"
#include "IModule.h"
#include "LvrtStatsData.h"

#include <QStringList>

#include <functional>

// Store (data logging) configuration and the state of the current store run.
class GcfgStoreSetting : public IModule
{
    Q_OBJECT

public:
    static constexpr const char *ModuleName = "Storage Module";
    static constexpr const char *StoreModeKey = SettingsKeys::SysStoreStoreMode.latin1();
    static constexpr const char *SaveLocationKey = SettingsKeys::SysStoreSaveLocation.latin1();
    static constexpr const char *StoreTimeGapKey = SettingsKeys::GuiFileStoreTimeGap.latin1();
    static constexpr const char *ManualModeCommand = InstrumentCommands::StoreManualMode.latin1();

    enum State {
        Ready = 0,
        Started = 1,
        Stopped = 2,
        Reset = 3,
    };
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
    // Ends the run on disconnection or exit.
    void windingUp(bool clearCount);

    qint64 storedCount() const { return m_storedCount; }
    void setStoredCount(qint64 count);
    int storeMode() const;
    bool isStoreActive() const { return m_state != Reset; }
    int storeTimeGap() const;

    // Flags that only hold while a connection lasts.
    bool isStoreConfigured() const { return m_storeConfigured; }
    void setStoreConfigured(bool configured) { m_storeConfigured = configured; }
    bool isFirstStorePacketSeen() const { return m_firstStorePacketSeen; }
    void setFirstStorePacketSeen(bool seen) { m_firstStorePacketSeen = seen; }

    // Set while the instrument reports a conversion still below 100 %: when
    // the session builds its windows again, the progress view comes back.
    bool isInstrumentConverting() const { return m_instrumentConverting; }
    void setInstrumentConverting(bool converting) { m_instrumentConverting = converting; }
    // Set once the session has built its windows for the connection, cleared
    // when the connection closes: conversion progress opens the view only then.
    bool isWindowsReady() const { return m_windowsReady; }
    void setWindowsReady(bool ready) { m_windowsReady = ready; }
    // Asks the progress view to reset and show itself when it is hidden.
    void showProgressDialog();
    // Whether the progress dialog of a store run to the computer is on
    // screen: the window that shows it tells through the source it
    // registers here. No store run to the computer shows progress without
    // one, so without a source the answer is no.
    using ProgressVisibleSource = std::function<bool()>;
    void setStorageProgressVisibleSource(ProgressVisibleSource source) { m_progressVisible = std::move(source); }
    bool isStorageProgressVisible() const { return m_progressVisible && m_progressVisible(); }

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

    // Clears the LVRT record for a new conversion. Its pages go back to the
    // system rather than being written with zeros, so a short capture after a
    // long one holds only the memory it fills.
    void clearLvrtStatsData();

public slots:
    // The LVRT record; the same pointer for the whole program life.
    LVRT_STATS_DATA_STRUCT *getLvrtStatsData() const { return m_lvrtStats; }

    void onCopiedItemFromTo(const QString &source, const QStringList &targets);
    void onStorePathChanged();

signals:
    void sig_setItemEnabled(bool enabled);
    void sig_storageErrOrPrompt(const QString &strTitle, const QString &strPrompt);
    void sig_statusChanged(int state);
    void sig_updateStoredCount(qint64 count);
    void sig_showCopyItemPopWindow(const QStringList &strList);
    void sigStoreStartFailed();
    void sig_updateStorageProgress(int progress);
    void sigEventModeOffered(bool offered);
    void sig_showStorageProgress();

private:
    explicit GcfgStoreSetting(QObject *parent = nullptr);
    ~GcfgStoreSetting() override;

    // Zero-filled, with pages that cost nothing until written: an idle copy of
    // the program holds no record memory.
    LVRT_STATS_DATA_STRUCT *const m_lvrtStats;

    State m_state = Reset;
    qint64 m_storedCount = 0;
    bool m_storeConfigured = false;
    bool m_firstStorePacketSeen = false;
    bool m_instrumentConverting = false;
    bool m_windowsReady = false;
    ProgressVisibleSource m_progressVisible;
};
