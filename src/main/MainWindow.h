#pragma once

#include <QFileDialog>
#include <QJsonObject>
#include <QList>
#include <QMainWindow>
#include <QMap>
#include <QRect>
#include <QTranslator>

class QButtonGroup;
class QPushButton;
class QSettings;
class ShellCommunication;
class Ui_MainWindow;

// The one top-level window of a copy. The launcher embeds it by its native
// window id and supplies title bar and common buttons, so the window hides its
// own title bar, left menu and control row and stays hidden until the launcher
// sends "show".
class MainWindow : public QMainWindow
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
    void setConnected(bool connected) { m_connected = connected; }
    quint16 launcherPort() const;
    void setDeviceIndex(int index) { m_deviceIndex = index; }
    int deviceIndex() const { return m_deviceIndex; }

    QRect windowGeometry() const { return geometry(); }
    QRect normalGeometry() const { return m_normalGeometry; }
    QWidget *windowPage(int windowIndex) const { return m_windowMap.value(windowIndex, nullptr); }
    QButtonGroup *windowButtonGroup() const { return m_windowButtonGroup; }
    QButtonGroup *connectButtonGroup() const { return m_connectButtonGroup; }

public slots:
    QString getInstrumentStorePath();
    int getCurrentWindowIndex();
    int getStackWidgetHeight();
    int getStatckWidgetWidth();
    bool isIECHarmonicOrFlicker() const { return m_iecOrFlicker; }

    void onCenterWidgetAdded(int widowIndex, QWidget *centerWidget);
    void onCommandReceived(const QJsonObject &json);
    void sendModalCommand();
    void sendNoModalCommand();

    void onIntegTimeSetting(uint hours, uint minutes, uint seconds);
    void onIntegEndTimeSetting(const QDateTime &end);

signals:
    void sigReplaySwitch(bool isReplay);
    void sigFTPDownloadReplayFile(const QString &path, const QString &targetFolder);
    void sigFTPDisConnect();
    void sigFilePath(bool isReplay, const QString &path);
    void sigReplayCopyEnd();

protected:
    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private slots:
    void on_pushButton_measure_clicked();
    void on_help_clicked();

private:
    void initPages();
    void connectSignals();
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
    int m_deviceIndex = 0;
    int m_currentDevice = 0;
    int m_sessionIndex = 0;
    bool m_connected = false;
    bool m_iecOrFlicker = false;
};
