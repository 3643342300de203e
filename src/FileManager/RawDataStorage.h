#pragma once

#include "BaseSettingWidget.h"

#include <QMap>

#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;
class ProgressInitDialog;
struct PACKET_DATA_S;

// The raw-data window: has the instrument dump the raw samples of chosen
// elements to its own drive for a chosen time, shows what is left of that
// drive and keeps conflicting controls locked while the dump runs. Nothing is
// written on this computer. One window for the whole run, created on first use.
class RawDataStorage : public BaseSettingWidget
{
    Q_OBJECT

public:
    static constexpr int ElementCount = 8;
    // Seconds of each row of the save-time box.
    static constexpr std::array<int, 6> SaveTimes = {10, 30, 60, 120, 300, 600};
    // The instrument's raw-data status codes.
    static constexpr quint32 CapacityStatus = 2300;
    static constexpr quint32 SaveEndStatus = 2301;
    static constexpr quint32 StorageFullStatus = 2302;
    // The end status may never come: the program ends the dump this long
    // after the chosen save time.
    static constexpr int SaveTimerMarginMs = 10000;
    static constexpr quint64 DefaultTotalGigabytes = 64;
    // Settings-store keys: the dumped elements (bit e: element e + 1), the
    // save time in seconds, and the instrument's save folder shown at the end.
    static constexpr const char *ElementsKey = "SAMPLE_RAWDATA_UNIT_NO";
    static constexpr const char *SaveTimeKey = "RAWDATA_SAVE_TIME";
    static constexpr const char *SaveFolderKey = "GUI/File/FileSavePath";

    // What the window needs of the main window, which it does not know.
    struct Services
    {
        // Locks (false) or releases (true) the main window's and the "other"
        // menu's controls a dump conflicts with; `runControls` adds store
        // start, integration start and hold.
        std::function<void(bool enabled, bool runControls)> setConflictingControlsEnabled;
        // The window the progress dialog is centred on.
        std::function<QWidget *()> hostWindow;
    };
    static void setServices(const Services &services);

    static RawDataStorage *instance();
    ~RawDataStorage() override;
    // The window when one was made, else null.
    static RawDataStorage *existing();
    // Deletes the window of the run; the next instance() makes a new one.
    static void destroyInstance();

    // Whether a dump may start now: no display that takes the instrument
    // over, no integration, no store run, trigger mode 2, no hold, a fixed
    // update rate, no synchronous measurement and no LVRT data.
    static bool isSaveAllowed();
    // Whole gigabytes shown for a capacity in bytes: any rest counts as one
    // below 1 GiB, and is dropped above it.
    static quint64 shownGigabytes(quint64 bytes);

    // Prepares the window before it is shown: the present elements' boxes,
    // the dumped elements and the save time (sent to the instrument).
    void reloadSettings();
    void retranslate();
    bool isSaving() const { return m_saving; }

    // Replaces the save timer's interval (0: the chosen save time plus the
    // margin), so a test need not wait out a real dump.
    static void setSaveTimerIntervalOverride(int milliseconds);

signals:
    void updateAvailableMemSize(qulonglong count);
    // A dump ended, however.
    void saveFinished();

public slots:
    void refreshCapacityProgressBG();
    void setCheckBoxStatus(bool state);
    void onStart();
    void onSaveTimeChanged(int index);
    void onReceivedStatePackage(PACKET_DATA_S *packetData);
    void onUpdateAvailableMemSize(qulonglong size);
    // Ends a dump from the program's side: the save timer ran out, the
    // instrument went away or the session ended.
    void onSaveFinished();

private:
    RawDataStorage();

    void buildForm();
    void updateCheckBoxEnabling();
    void setElementBoxesEnabled(bool enabled);
    void changeProgressBarColor();
    void updateCapacityText();
    void closeProgressDialog();
    // Ends a dump the instrument reported ended, with its message.
    void endDump(const QString &message);
    void releaseControls();
    static QString displayedSavePath();

    std::array<QCheckBox *, ElementCount> m_elementBoxes{};
    QMap<int, QCheckBox *> m_presentBoxes;
    QLabel *m_elementLabel = nullptr;
    QLabel *m_saveTimeLabel = nullptr;
    QLabel *m_capacityLabel = nullptr;
    QComboBox *m_saveTimeBox = nullptr;
    QProgressBar *m_progressBar = nullptr;
    QLabel *m_capacityUpdateLabel = nullptr;
    QPushButton *m_startButton = nullptr;
    ProgressInitDialog *m_progressDialog = nullptr;
    QTimer *m_saveTimer = nullptr;

    int m_elementMask = 1;
    quint64 m_availableCapacity = 0;
    quint64 m_totalCapacity = DefaultTotalGigabytes;
    int m_usedPercentage = 0;
    bool m_saving = false;
    // Whether this dump locked the store, integration and hold buttons too.
    bool m_runControlsLocked = false;
};
