#pragma once

#include <QFileDialog>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QMainWindow>
#include <QMap>
#include <QPointer>
#include <QRect>
#include <QTranslator>

#include "IODeviceInterface.h"
#include "LoadDialog.h"
#include "MeasureWindowHost.h"

class ConnectDeviceButton;
class MeasureWindows;
class QAbstractButton;
class QButtonGroup;
class QPushButton;
class QSettings;
class ShellCommunication;
class SplitterWidget;
class T830Object;
class Ui_MainWindow;

// The one top-level window of a copy. The launcher embeds it by its native
// window id and supplies title bar and common buttons, so the window hides its
// own title bar, left menu and control row and stays hidden until the launcher
// sends "show".
class MainWindow : public QMainWindow, public MeasureWindowHost
{
    Q_OBJECT

public:
    static constexpr const char *ConfigurationNameFormat = "R9PcConfig_%1";
    static constexpr const char *TranslationResource = ":/qm/remotesoftware_zh.qm";
    static constexpr int ClockIntervalMs = 1000;
    static constexpr int GeometrySettleMs = 10;
    static constexpr int MultiWindowsPageIndex = 0x2000;
    static constexpr int FileExplorerPageBase = 0x300000;
    static constexpr int DeviceSlotCount = 3;
    // Disconnect code of a session that ended normally (the instrument or the
    // user ended it); every other code reports a failed connection.
    static constexpr int NormalDisconnect = 1;
    // A session that ends because the program closes ends normally.
    static constexpr int DisconnectOnExit = NormalDisconnect;
    // Progress value that tells the store's progress view the link is gone.
    static constexpr int StorageProgressClosed = -1;
    // Buttons whose states the launcher mirrors: 25 of the form, 7 of the panel of further functions.
    static constexpr int LauncherButtonCount = 32;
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
    QSettings *configuration() const { return m_config; }
    QTranslator *translator() { return &m_translator; }

    QString getExistingDirectory(QWidget *parent, const QString &caption, const QString &directory,
                                 QFileDialog::Options options = QFileDialog::Options());
    QString getFileName(QWidget *parent, const QString &caption, const QString &directory,
                        QFileDialog::AcceptMode acceptMode);

    bool isConnected() const { return m_connected; }
    // Set when the user confirmed a store stop and reset: the next report of a
    // lost connection shows no failure.
    bool isResetConfirmed() const { return m_resetConfirmed; }
    quint16 launcherPort() const;
    void setDeviceIndex(int index) { m_deviceIndex = index; }
    int deviceIndex() const { return m_deviceIndex; }

    QRect windowGeometry() const { return geometry(); }
    QRect normalGeometry() const { return m_normalGeometry; }
    QWidget *windowPage(int windowIndex) const { return m_windowMap.value(windowIndex, nullptr); }
    QButtonGroup *windowButtonGroup() const { return m_windowButtonGroup; }
    QButtonGroup *connectButtonGroup() const { return m_connectButtonGroup; }
    SplitterWidget *splitterPage() const { return m_splitter; }

    // Session of a device number (1 to 3); null while none exists.
    T830Object *session(int deviceNumber) const;
    void createObject(int deviceNumber);
    int currentDeviceNumber() const { return m_currentDevice; }
    LoadDialog *loadDialog() const { return m_loadDialog; }
    bool isFirstPackageReceived() const { return m_firstPackageReceived; }
    MeasureWindows *measureWindows() const { return m_measureWindows; }
    // The buttons whose states the launcher mirrors, in the order of its
    // "btnStates" arrays; a button that does not exist is null.
    QList<QAbstractButton *> launcherButtons() const;
    // The buttons a launcher command clicks, in click order; empty for a
    // command that clicks nothing.
    QList<QAbstractButton *> commandButtons(const QString &command) const;
    int languageIndex() const { return m_languageIndex; }
    // A left click as the user makes it: press and release at the button's
    // centre through the normal event dispatch, so a disabled button and the
    // event filters refuse it as they refuse the mouse.
    static void clickButton(QAbstractButton *button);

    // What the measurement windows need of the main window.
    QWidget *wrapInPane(QWidget *window) override;
    SplitterWidget *splitScreen() override { return m_splitter; }
    void showStackedWidget(int windowBit) override;
    void enterMultiWindowMode() override;
    void showCentralArea() override;
    void linkReplay(Replay *replay) override;
    MeasureControls controls() override;

public slots:
    QString getInstrumentStorePath();
    int getCurrentWindowIndex();
    int getStackWidgetHeight();
    int getStatckWidgetWidth();
    bool isIECHarmonicOrFlicker() const { return m_iecOrFlicker; }
    void setConnected(bool connected) { m_connected = connected; }

    void onCenterWidgetAdded(int widowIndex, QWidget *centerWidget);
    void onCommandReceived(const QJsonObject &json);
    void sendModalCommand();
    void sendNoModalCommand();
    void sendMasterSlaveState();
    // Installs (Chinese) or removes (English) the translation and re-translates
    // the windows that exist.
    void changeLanguage(int index);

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

    // Saving and printing the IEC results follow the IEC model while its window is shown.
    void onIecMeasureParamChanged();
    void onIntegTimeSetting(uint hours, uint minutes, uint seconds);
    void onIntegEndTimeSetting(const QDateTime &end);

signals:
    void sigReplaySwitch(bool isReplay);
    void sigFTPDownloadReplayFile(const QString &path, const QString &targetFolder);
    void sigFTPDisConnect();
    void sigFilePath(bool isReplay, const QString &path);
    void sigReplayCopyEnd();
    void sigResetReplay();
    // The dialogs that belong to a connection are to close.
    void sigCloseDialog();
    // The measurement windows are to close their settings panels and pop-ups.
    void sigCloseCurrrntWidget();

protected:
    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void initPages();
    void collectLauncherButtons();
    void collectCommandButtons();
    void connectSignals();
    void connectSession(T830Object *session);
    void onSecondsSinceUpdate(const QString &text);
    // A session took a device over or let it go: its device button shows which.
    void onSessionSlotConnectionChanged(int deviceNumber, bool connected);
    // A session took a device over: fresh status for the new device.
    void onSessionTookOver();
    // A session released its device: indicators, central area and device
    // button back to the look of no connection.
    void resetMainWindowState(int deviceNumber);
    ConnectDeviceButton *deviceButton(int deviceNumber) const;
    void clearStatusTexts();
    void closeFileDialog();
    // Where a store run writes, as the reset question names it.
    QString storePath();
    void onConnectionMenusEnabled(bool enabled);
    // Measure mode, "SYS/MEASUREMODE" and the IEC-or-flicker flag for a window shown alone.
    void applyMeasureMode(int windowIndex);
    // The display mode and data queries of the windows the split screen shows.
    void sendCombinedDataRequest();
    bool confirmExit();
    void sendToLauncher(const QJsonObject &message);
    QFileDialog *replaceFileDialog(const QString &caption, const QString &directory);

    Ui_MainWindow *ui = nullptr;
    QSettings *m_config = nullptr;
    ShellCommunication *m_shell = nullptr;
    QTranslator m_translator;
    QFileDialog *m_fileDialog = nullptr;
    QRect m_normalGeometry;
    QMap<int, QWidget *> m_windowMap;
    QButtonGroup *m_windowButtonGroup = nullptr;
    QButtonGroup *m_connectButtonGroup = nullptr;
    SplitterWidget *m_splitter = nullptr;
    QList<QPointer<QWidget>> m_panes;
    MeasureWindows *m_measureWindows = nullptr;
    QList<QPointer<QAbstractButton>> m_launcherButtons;
    QHash<QString, QList<QPointer<QAbstractButton>>> m_commandButtons;
    T830Object *m_sessions[DeviceSlotCount] = {};
    QPointer<LoadDialog> m_loadDialog;
    int m_deviceIndex = 0;
    int m_languageIndex = English;
    int m_currentDevice = 0;
    int m_sessionIndex = 0;
    bool m_connected = false;
    bool m_firstPackageReceived = false;
    bool m_iecOrFlicker = false;
    bool m_resetConfirmed = false;
};
