#pragma once

#include "IModule.h"
#include "LvrtConfigData.h"
#include "ProcessWide.h"

#include <QList>
#include <QPointer>
#include <QStringList>
#include <QVariant>

class LvrtFileExport;
struct LvrtExportSettings;
class LvrtFileSaveLoad;
class QSettings;
class View;

using TimePerDiv = int;

// Configuration and data state of the LVRT (low-voltage ride-through) display:
// the shown item (an element or a wiring group), the time per division, the
// functions of the four display windows, the captured or loaded data and the
// export settings. Its "GUI/LVRT/" keys live in the main window's
// configuration, the other models' keys in the settings store. The LVRT
// window, the store and the data conversion read and write the public members.
class GcfgDataLVRT : public IModule, public ProcessWide<GcfgDataLVRT>
{
    Q_OBJECT

public:
    static constexpr const char *ModuleName = "LVRT Module";
    static constexpr const char *SettingViewName = "Lvrt Setting View";
    enum Status {
        NoData = 0,
        Capturing = 1,
        LoadedFromFile = 2,
    };
    // Items 0 to 7 are the elements, 8 to 10 the wiring groups ΣA to ΣC.
    static constexpr int FirstWiringItem = 8;
    static constexpr int LastItem = 10;
    static constexpr int WiringGroupCount = 3;
    // Display windows 1 to 4 and the unlisted list 0.
    static constexpr int DisplayListCount = 5;
    static constexpr int MaxFunctionsPerWindow = 4;
    static constexpr TimePerDiv MinMsecPerDiv = 200;
    static constexpr TimePerDiv MaxMsecPerDiv = 30000;
    // "GUI/LVRT/PERIOD" holds ten divisions.
    static constexpr int DivisionsPerPeriod = 10;
    static constexpr int DefaultPeriod = 60000;
    // Wiring types the LVRT display accepts for a wiring group.
    static constexpr int Wiring3P3W3V3A = 3;
    static constexpr int Wiring3P4W = 4;

    explicit GcfgDataLVRT(QObject *parent = nullptr);
    ~GcfgDataLVRT() override;

    QString moduleName() const override { return QString::fromLatin1(ModuleName); }
    void guiInit() override;

    // Reload after the instrument's configuration file has been read.
    void initOnConnect();

    TimePerDiv getMsecDiv() const { return msecPerDiv; }
    TimePerDiv getTimePerDiv() const { return msecPerDiv; }
    void setTimePerDiv(int milliseconds);
    static QString timeDivText(unsigned milliseconds);

    int getCurrentElement() const;
    int setCurrentElement(int item);
    void resetElementSelection();
    int getSelectedElementMask() const;
    int getWiringElementMask(int group) const;
    int getWiringType(int group) const;
    int getElementWiringType(int element) const;
    // A negative item stands for the current one.
    bool isThreePhaseWiring(int item = -1) const;
    // False, after a warning, for a wiring group whose type the display cannot show.
    bool checkWiringType() const;
    void storeWiringType(int group);
    bool wiringTypeChanged(unsigned group) const;
    void loadWiringTypes();
    void setStatus(int state);

    QList<int> getDisplayFuncIndexes(int window) const;
    QStringList getDisplayFuncNames(int window) const;
    int getDisplayWindowOfFunc(int funcIndex) const;
    void clearWiringDisplayMaps(int group);
    // Takes the display names of the 32 functions of the shown item and tells
    // the LVRT window, every time, so its strips relabel.
    void setFuncNames(const QStringList &names);
    // The key of display list `window` of the present item or of the loaded data.
    QString displayMapKey(int window) const;

    // Prepares the instrument (update rate, wave time and trigger) for the
    // LVRT display; false, after a warning, on any link but the network.
    bool prepareLvrtMode();

    // Export, save and load of captured data.
    void exportData();
    void saveDataFile();
    void loadDataFile();
    // 0 a path was chosen, 1 cancelled, -1 invalid: the caller asks again.
    int browseDataFilePath(int mode, QString *path);
    void browseExportFilePath();
    QString buildExportFileName() const;
    void setAutoFileSwitch(bool on);
    // Refused, with the save-name message, when the stem could leave the export folder.
    void setExportFileName(const QString &text);
    void setExportFilePath(const QString &text);
    int getExportItemMask() const;
    void setExportItemMask(int mask);
    void resetExportItemMask(int group);
    // A negative group stands for the current item.
    int allItemsMask(int group) const;
    LVRT_CONFIG_DATA configForSave() const;
    // What an export asked for now writes: the item, its export items and
    // range, and the time between rows.
    LvrtExportSettings exportSettings() const;
    // The export and the data files, for the window that shows their progress.
    LvrtFileExport *getFileExport() const { return fileExport; }
    LvrtFileSaveLoad *getFileSaveLoad() const { return fileSaveLoad; }
    // From a load request until its header is applied or the load fails: the
    // record is being overwritten, so nothing may read it, and no capture,
    // save, load or export may start.
    bool isLoading() const { return loading; }
    // The pause of the file jobs at each progress step (200 ms); tests that
    // do not watch the dialog set 0 before the model is made.
    static void setFileProgressPause(int milliseconds);

    static constexpr int SaveMode = 0;
    static constexpr int LoadMode = 1;
    static constexpr int PathChosen = 0;
    static constexpr int PathCancelled = 1;
    static constexpr int PathInvalid = -1;

    // What the LVRT window, pages, store and data conversion read and write.
    QPointer<View> settingView;
    QPointer<View> exportView;
    QStringList funcNames;
    bool lvrtModeOn = false;
    qint64 packetCnt = 0;
    int wavePointCnt = 0;
    int status = NoData;
    float exportBegin = 0.0f;
    float exportEnd = 1.0f;

public slots:
    void slotDataUpdate() {}
    void slotTimeDivChanged(const QVariant &value);
    void slotDisplayMapChanged(int funcIndex, int channel);
    void slotSysInit();
    void slotSetConfig(const LVRT_CONFIG_DATA &data);
    void recoveryConfig();
    void slotLoadFileError();
    // A failed load had overwritten part of the record: no data are shown any more.
    void slotLoadRecordLost();

signals:
    void sigMsecDivChanged(TimePerDiv val);
    void sigUpdateDisplayMap();
    void sigFuncMapChanged();
    void sigInitConnect();
    void sigStatusChanged();
    void sigLvrtCalcFinished();
    void sigSystemInit();
    void sigDataAcquFinished();
    void sigLoadStarted();
    void sigResetDisplayMap();
    void sigRefreshItemWidget();
    // A time per division the wave display must take for an LVRT measurement ("5ms").
    void sigTimeDivChanged(const QString &text);
    // A load began (true) or ended, applied or failed (false).
    void sigLoadingChanged(bool loading);

private:
    void init();
    void setLoading(bool on);
    // True, with a log line, while a load runs.
    bool refusedWhileLoading(const char *what) const;
    static TimePerDiv storedMsecPerDiv();
    QStringList displayList(int window) const;
    void writeDisplayList(int window, const QStringList &parts);
    void updateSettingView(const char *objectName, const char *property, const QVariant &value) const;
    void updateExportView(const char *objectName, const char *property, const QVariant &value) const;
    static QVariant configValue(const QString &key, const QVariant &defaultValue);
    static void setConfigValue(const QString &key, const QVariant &value);

    int currentElement = 0;
    TimePerDiv msecPerDiv = 0;
    LvrtFileExport *fileExport = nullptr;
    int wiringTypes[WiringGroupCount] = {0, 0, 0};
    LvrtFileSaveLoad *fileSaveLoad = nullptr;
    int loadedElementMask = 0;
    int loadedWiringType = 0;
    bool loading = false;
};
