#pragma once

#include <QFileDialog>
#include <QJsonObject>
#include <QList>
#include <QMainWindow>
#include <QMap>
#include <QPointer>
#include <QRect>
#include <QTranslator>

#include "ConfigModelHost.h"
#include "IODeviceInterface.h"
#include "MeasureWindowHost.h"
#include "SettingView.h"

class ControlStates;
class DeviceSessions;
class FileExplorer;
class menufile_manager;
class FileSaveSettingView;
class Help;
class IntegControls;
class ToolActions;
class WindowFrame;
class FunctionButtonGate;
class LauncherCommands;
class MeasureWindows;
class QAbstractButton;
class QButtonGroup;
class QPushButton;
class PrintSettingView;
class QSettings;
class RangeWindow;
class SplitterWidget;
class StorageControls;
class StoreProgressDialog;
class StorageSettingView;
class StoreCopyItem;
class T830Object;
class Ui_MainWindow;
class WindowCombination;
class WindowDataRequests;
class WindowSwitcher;
class WinInteg;
class View;
namespace Ui {
class OtherWidget;
}

// The one top-level window of a copy. The launcher embeds it by its native
// window id and supplies title bar and common buttons, so the window hides its
// own title bar, left menu and control row and stays hidden until the launcher
// sends "show". The launcher protocol and the device sessions are roles of
// their own; the window keeps their named slots as forwarders.
class MainWindow : public QMainWindow, public MeasureWindowHost, public ConfigModelHost
{
    Q_OBJECT

public:
    static constexpr const char *ConfigurationNameFormat = "R9PcConfig_%1";
    static constexpr const char *TranslationResource = ":/qm/remotesoftware_zh.qm";
    static constexpr int ClockIntervalMs = 1000;
    static constexpr int GeometrySettleMs = 10;
    static constexpr int MultiWindowsPageIndex = 0x2000;
    static constexpr int FileExplorerPageBase = 0x300000;
    static constexpr int FileExplorerCount = 3;
    // Where a store run writes ("SYS/SaveFilePosition"): SaveToPc or
    // SaveToInstrument, from ConfigModelHost.
    // Language index of the launcher's "language" command and of the language switch.
    static constexpr int English = 0;
    static constexpr int Chinese = 1;

    // Why a running store is to be stopped and reset.
    enum ResetStoreMethod {
        StopStore = 0,
        DisconnectDevice = 1,
        ExitProgram = 2,
    };
    Q_ENUM(ResetStoreMethod)
    // What the stop-and-reset question came to.
    enum PopWindowProcess {
        NoPopWindow = 0,
        PopWindowCancelled = 1,
        PopWindowConfirmed = 2,
    };
    Q_ENUM(PopWindowProcess)

    explicit MainWindow(int &instanceNumber, QWidget *parent = nullptr);
    ~MainWindow() override;

    Ui_MainWindow *form() const { return ui; }
    // The per-instance configuration "R9PcConfig_%1".
    QSettings *configuration() const override { return m_config; }
    // The title bar and clock of the frameless window.
    WindowFrame *titleFrame() const { return m_frame; }
    QTranslator *translator() { return &m_translator; }
    // Where a store run writes, SaveToPc or SaveToInstrument; a configuration
    // without the key writes to the instrument, as the system page shows it.
    int saveFilePosition() const override;
    // The form of the panel of further functions; null without the application's panel.
    Ui::OtherWidget *furtherFunctions() const;

    QString getExistingDirectory(QWidget *parent, const QString &caption, const QString &directory,
                                 QFileDialog::Options options = QFileDialog::Options());
    QString getFileName(QWidget *parent, const QString &caption, const QString &directory,
                        QFileDialog::AcceptMode acceptMode, const QString &filter = QString());

    bool isConnected() const;
    quint16 launcherPort() const;
    void setDeviceIndex(int index);

    // The roles the window hands its work to.
    LauncherCommands *launcherCommands() const { return m_launcher; }
    DeviceSessions *deviceSessions() const { return m_devices; }

    QRect windowGeometry() const { return geometry(); }
    QRect normalGeometry() const { return m_normalGeometry; }
    QWidget *windowPage(int windowIndex) const { return m_windowMap.value(windowIndex, nullptr); }
    QButtonGroup *windowButtonGroup() const { return m_windowButtonGroup; }
    QButtonGroup *connectButtonGroup() const { return m_connectButtonGroup; }
    SplitterWidget *splitterPage() const { return m_splitter; }
    FileExplorer *fileExplorer(int device) const;
    // The stand-alone file-manager window, kept hidden.
    menufile_manager *fileManagerWindow() const { return m_fileManager; }
    RangeWindow *getRangeWindow() const { return m_rangeWindow; }
    Help *helpWindow() const { return m_help; }
    WindowSwitcher *windowSwitcher() const { return m_switcher; }
    WindowDataRequests *dataRequests() const { return m_requests; }

    void createObject(int deviceNumber);
    MeasureWindows *measureWindows() const { return m_measureWindows; }
    int languageIndex() const { return m_languageIndex; }

    // Empties the frame count, update rate, integration and store status.
    void clearStatusTexts();
    // A session released its device: indicators and central area back to the
    // look of no connection.
    void showDisconnectedLook();
    // The windows, pages and dialogs that belong to a lost connection close;
    // the FTP login of the device's file explorer ends with them.
    void closeConnectionDialogs(int deviceNumber);
    StorageControls *storageControls() const { return m_storage; }
    StoreProgressDialog *storeProgress() const { return m_storeProgress; }
    ControlStates *controlStates() const { return m_controlStates; }
    PrintSettingView *printSettingView() const { return m_printSettingView; }
    StoreCopyItem *storeCopyItem() const { return m_storeCopyItem; }
    // The update label counts the seconds since the last data in the displays that count them.
    void onSecondsSinceUpdate(const QString &text);

    // What the measurement windows need of the main window.
    QWidget *wrapInPane(QWidget *window) override;
    SplitterWidget *splitScreen() override { return m_splitter; }
    void showStackedWidget(int windowBit) override;
    void enterMultiWindowMode() override;
    void showCentralArea() override;
    void linkReplay(Replay *replay) override;
    MeasureControls controls() override;
    QSize centralStackSize() override { return QSize(getStatckWidgetWidth(), getStackWidgetHeight()); }
    void followSizeChanges(QObject *receiver, std::function<void(bool maximized)> onChange) override;
    int instanceNumber() const override;

    // What the configuration models need of the main window.
    SettingView *getSettingView() override;
    void showMessage(const QString &title, const QString &text) override;
    bool isMessageShown() const override;
    QString chooseDirectory(const QString &caption, const QString &directory) override;
    bool confirm(const QString &title, const QString &text) override;
    QRect windowFrame() const override;
    QWidget *dialogParent() const override { return const_cast<MainWindow *>(this); }
    void setIndicator(Indicator indicator, bool active) override;
    void resetWindowButtons() override;
    void showNumericAlone() override;
    void setWindowLabelText(const QString &labelName, const QString &text) override;
    QString chooseFilePath(const QString &caption, const QString &start, int acceptMode,
                           const QString &filter) override;

public slots:
    QString getInstrumentStorePath();
    // The title bar's buttons, the left menu's tool actions and the FTP start.
    void slotExitWindow();
    void slotMaxOrNormalWindow();
    void slotSetMinWindow();
    void slotPrintScreen_clicked();
    void slotSave_clicked();
    void slotPrint_clicked();
    void slotConnectFTP(int indexID, const QString &url);
    int getCurrentWindowIndex() const;
    int shownWindowIndex() const override { return getCurrentWindowIndex(); }
    int getStackWidgetHeight();
    int getStatckWidgetWidth();
    bool isIECHarmonicOrFlicker() const override;
    void setConnected(bool connected);

    void onCenterWidgetAdded(int widowIndex, QWidget *centerWidget);
    // Opens the settings panel, creating it on first use.
    void onShowSettingWidget();
    void onCommandReceived(const QJsonObject &json);
    void sendModalCommand();
    void sendNoModalCommand();
    void sendMasterSlaveState();
    // Installs (Chinese) or removes (English) the translation and re-translates
    // the windows that exist.
    void changeLanguage(int index);
    // The help window's language choice: switched and told to the launcher
    // only when it is a language and not the one in force.
    void sendLanguageChange(int index);

    void connectDevice();
    void deviceConnectedToServer(int deviceNumber);
    void onObjectDisconnected(int deviceNumber, int code);
    // Ends the connection of the current device: forced when the link is
    // already lost, else after the user agreed.
    void slotCloseDeviceConnected(bool forced);
    // Asks before a running store is stopped and reset, and does it when the
    // user agrees.
    MainWindow::PopWindowProcess slotStoreReset(MainWindow::ResetStoreMethod resetMethod);
    // What the window keeps for a connection, released with it.
    void resetState();
    void onConnectStateChanged(IODeviceInterface::Type type, IODeviceInterface::State state);
    void sendConnectState(bool connected);
    void showLoadDialog();
    void closeLoadDialog();
    void stepLoadDialog() override;
    void sendBtnStates() override;
    // The page of the device's file explorer; the replay window asks for it.
    void slotOpenFileSystem(bool open);
    void slotShowReplay();
    void slotFileManager_clicked();
    void slotReReady();
    void slotConnectIntegStartInvoke();
    // The combination button and the five window buttons.
    void slotChangeMutiWindowsMode();
    void slotNumericModular_toggled();
    void slotWaveModular_toggled();
    void slotVectorModular_toggled();
    void slotBarModular_toggled();
    void slotTrendModular_toggled();

    // The rules of the function buttons.
    void enableAnalysisButtons(bool enable);
    void clearModuleButtons();
    void applyInitialButtonStates();

    void requestMasterSlaveData();
    static void setCombinationFlag(int position, bool on);

    // Which buttons may be pressed, by connection and measurement state.
    void initControlStates();
    void onReceiveFitsrtPackage();
    void onFirstDataSynchronised();
    void updateScalingIndicator();
    void onCycleStatueChanged();
    void onFlickerStateChanged();
    // Saving and printing the IEC results follow the IEC model while its window is shown.
    void onIECMeasureParamChanged();
    void onIECMeasureStateChanged();
    void onLVRTStateChanged();
    void onSyncMeasureModeChanged(int mode);
    void onStoreStartFailed();
    void updateSavePrintButtons(int windowIndex);

    // The storage row.
    void resetStoreControls();
    void slotStoreStartStop();
    void onbtnStoreResetClick();
    void slotStatusChanged();
    void slotUpdateStoredCount(qulonglong count);
    void slotSetItemEnabled(bool enable);
    void showStorageErrOrPrompt(const QString &strTitle, const QString &strPrompt);
    void onShowCopyItemPopWindow(const QStringList &strList);

    View *getStoreSettingView() override;
    View *getFileSaveSettingView();
    WinInteg *getWinInteg();

    void onIntegTimeSetting(uint hours, uint minutes, uint seconds);
    void onIntegEndTimeSetting(const QDateTime &end);

signals:
    void sigReplaySwitch(bool isReplay);
    void sigFTPDownloadReplayFile(const QString &path, const QString &targetFolder);
    void sigFTPDisConnect();
    void sigFilePath(bool isReplay, const QString &path);
    void sigReplayCopyEnd();
    // A fetch of replay files that could not start or failed, with the reason.
    void sigReplayCopyFailed(const QString &reason);
    void sigResetReplay();
    // The dialogs that belong to a connection are to close.
    void sigCloseDialog();
    // The measurement windows are to close their settings panels and pop-ups.
    void sigCloseCurrrntWidget();
    // After each maximise (true) or restore (false).
    void sigSizeChanged(bool status);

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void timerEvent(QTimerEvent *event) override;

private slots:
    void slotFFTModular_toggled();
    void slotFlickerModular_toggled();
    void slotIECModular_toggled();
    void slotMotorModular_toggled();
    void slotCycleModular_toggled();
    void slotXyModular_toggled();
    void slotLVRTModular_toggled();
    void slotMSModular_toggled();
    void slotReplayModular_toggled();
    void on_pushButton_measure_clicked();
    void on_help_clicked();

private:
    void activateIfViewable();
    // The launcher shows another copy: a shown master/slave view gives the display back.
    void onOtherCopyShown();
    // The other copies' shared data are let go while the master/slave view is not shown.
    void releaseHiddenMasterSlave();
    void initPages();
    void connectModuleButtons();
    void connectSignals();
    void closeFileDialog();
    // Measure mode, "SYS/MEASUREMODE" and the IEC-or-flicker flag for a window shown alone.
    void applyMeasureMode(int windowIndex);
    void checkWindowButton(int windowIndex);
    // The display mode and data queries of the windows the split screen shows.
    void sendCombinedDataRequest();
    void prepareCombinedNumeric();
    bool confirmExit();
    QFileDialog *replaceFileDialog(const QString &caption, const QString &directory);

    Ui_MainWindow *ui = nullptr;
    QSettings *m_config = nullptr;
    LauncherCommands *m_launcher = nullptr;
    DeviceSessions *m_devices = nullptr;
    FunctionButtonGate *m_gate = nullptr;
    WindowDataRequests *m_requests = nullptr;
    WindowSwitcher *m_switcher = nullptr;
    WindowCombination *m_combination = nullptr;
    ControlStates *m_controlStates = nullptr;
    StorageControls *m_storage = nullptr;
    StoreProgressDialog *m_storeProgress = nullptr;
    RangeWindow *m_rangeWindow = nullptr;
    Help *m_help = nullptr;
    WinInteg *m_winInteg = nullptr;
    IntegControls *m_integControls = nullptr;
    StorageSettingView *m_storageSettingView = nullptr;
    StoreCopyItem *m_storeCopyItem = nullptr;
    FileSaveSettingView *m_fileSaveSettingView = nullptr;
    PrintSettingView *m_printSettingView = nullptr;
    WindowFrame *m_frame = nullptr;
    ToolActions *m_tools = nullptr;
    FileExplorer *m_fileExplorers[FileExplorerCount] = {};
    menufile_manager *m_fileManager = nullptr;
    QTranslator m_translator;
    QFileDialog *m_fileDialog = nullptr;
    QRect m_normalGeometry;
    QMap<int, QWidget *> m_windowMap;
    QButtonGroup *m_windowButtonGroup = nullptr;
    QButtonGroup *m_connectButtonGroup = nullptr;
    SplitterWidget *m_splitter = nullptr;
    QList<QPointer<QWidget>> m_panes;
    MeasureWindows *m_measureWindows = nullptr;
    SettingView *m_settingView = nullptr;
    int m_languageIndex = English;
};
