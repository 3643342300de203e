#pragma once

#include "IModule.h"
#include "ProcessWide.h"

#include <QList>
#include <QMap>
#include <QPair>
#include <QStringList>
#include <QString>
#include <QVariant>

class ProgressInitDialog;
class QSettings;
class QTimer;

// Configuration of the instrument's system menu: crest factor, resolution,
// data format, message language, brightness, date and time, where and under
// which names data files and screenshots are saved, and the initialisation of
// all settings. Values live in the settings store, the save and screenshot
// keys in the main window's configuration; the topics live in
// GcfgDataSystem_<topic>.cpp.
class GcfgDataSystem : public IModule, public ProcessWide<GcfgDataSystem>
{
    Q_OBJECT

public:
    static constexpr const char *ModuleName = "System Module";
    // The pages the model writes.
    static constexpr const char *SystemConfigViewName = "SystemConfig View";
    static constexpr const char *SystemInfoViewName = "SystemInfo View";
    static constexpr const char *SystemInitViewName = "SystemInit View";
    static constexpr const char *SourceViewName = "Source View";
    static constexpr const char *ZeroViewName = "Zero View";
    static constexpr const char *DataFolderSuffix = "/Orbit55/FileSave";
    static constexpr const char *ImageFolderSuffix = "/Orbit55/ImageSave";
    static constexpr const char *DefaultFileName = "File";
    static constexpr const char *DefaultImageName = "Image";
    static constexpr const char *DefaultCrestFactor = "3.0";
    static constexpr const char *DefaultBrightness = "48";
    static constexpr int DefaultResolution = 6;
    static constexpr int ShortResolution = 5;
    // Crest factor choices: 3, 6 and 6A.
    enum CrestFactorIndex { CrestThree = 0, CrestSix = 1, CrestSixA = 2 };
    enum Language { English = 0, Chinese = 1 };
    // How long the instrument may take to initialise or switch its language.
    static constexpr int ProgressTimeoutMs = 30000;

    explicit GcfgDataSystem(QObject *parent = nullptr);
    ~GcfgDataSystem() override;

    QString moduleName() const override { return QString::fromLatin1(ModuleName); }
    // Fills the system pages, then sets what may be used while the instrument is busy.
    void guiInit() override;
    void initSystemPages();

    // The folders below the first documents location, made at construction.
    static QString defaultDataFolder();
    static QString defaultImageFolder();

    // The dialog shown while the instrument initialises or switches its
    // language; null when none.
    ProgressInitDialog *progressDialog() const { return m_progressDialog; }
    QTimer *progressTimer() const { return m_progressTimer; }
    // For tests: the time-out of the progress, ProgressTimeoutMs otherwise.
    void setProgressTimeout(int milliseconds) { m_progressTimeoutMs = milliseconds; }

    // Wiring groups: the present elements (indexes 0 to 7) of group id 1 to 3,
    // or of none for id 0; and every group in use with its elements.
    QList<int> wiringElements(int group) const;
    QMap<int, QList<int>> wiringGroups();
    // The groups in use, group id n as bit n - 1: what wiringChanged announces.
    int wiringGroupMask() const;

public slots:
    // A wiring group was set: its elements take the first element's ranges,
    // the groups they belonged to are dissolved and the new group recorded.
    void onWiringChanged(int elementStart, int elementCount, int wiringMode);
    // Announces the groups in use through the analyzer's wiringChanged.
    void setWiringChangedProc(int elementStart = -1, int elementCount = -1);
    void wiringChangedProc();
    // Announces every present element's external-sensor switch.
    void onCurrentExtChanged();
    // An element's voltage and current (or external-sensor) range texts, each
    // list led by "Auto"; an index outside a list converts to an empty text.
    QPair<QStringList, QStringList> rangeGear(int channel);
    QString converVoltageValue(int voltageIndex, int element);
    QString converCurrentValue(int currentIndex, int element);
    void slotUpdateWidgetsStatus();
    void browseFilePath(const QVariant &value, int channel);
    void storePositionChanged(const QVariant &value, int index);
    void saveFileCustomNameChanged(const QVariant &value, int channel);
    void screenShotAutoName(const QVariant &value, int channel);
    void initializeSystemConf(const QVariant &value, int channel);
    void fileNameChanged(const QVariant &value, int channel);
    void screenShotNameChanged(const QVariant &value, int channel);
    void saveFileDirChanged(const QVariant &value, int channel);
    void screenShotDirChanged(const QVariant &value, int channel);
    void screenShotBrowerClicked(const QVariant &value, int channel);
    // Only a whole number is kept and sent; anything else brings the stored value back.
    void brightEditChanged(const QString &bright);
    // Milliseconds since the epoch become the analyzer's data time and the instrument's clock.
    void setDataTime(const QVariant &value);
    void setCreastfactor(const QVariant &value, int index);
    void setStoreDataFormat(const QVariant &value, int index);
    int storeDataFormat() const { return m_dataFormat; }
    void setLanguage(const QVariant &value, int index);
    void setResolution(const QVariant &value, int index);
    void slotCloseInitProgress();
    void slotCloseProgress();
    void slotExecuteInit();
    void onTimeout();
    void slotDisconnectCloseProgress();


signals:
    // 3.0, 6.0, or -6.0 for 6A.
    void crestractorChanged(float value);
    void sigSystemInit();
    void storePathChanged();
    void resolutionChanged(int digits);

private:
    static void sendCommand(const QString &command);
    // The main window's configuration "R9PcConfig_%1"; null, logged, without one.
    static QSettings *windowConfiguration();
    static void updatePage(const char *viewName, const char *objectName, const char *property,
                           const QVariant &value);
    // Folder picking and base names of data files and screenshots.
    struct SaveTarget;
    static const SaveTarget DataFiles;
    static const SaveTarget ScreenShots;
    void chooseFolder(const SaveTarget &target);
    void changeBaseName(const SaveTarget &target, const QVariant &value);
    // Shows a new progress with the label, or relabels the one shown, and
    // (re)starts the time-out.
    void startProgress(const QString &label);
    void closeProgress();

    ProgressInitDialog *m_progressDialog = nullptr;
    QTimer *m_progressTimer = nullptr;
    int m_progressTimeoutMs = ProgressTimeoutMs;
    QMap<int, QString> m_languageNames;
    int m_dataFormat = 0;
    QMap<int, QList<int>> m_wiringGroups;
};
