#include "MainWindow.h"

#include "Application.h"
#include "ConnectControls.h"
#include "ConnectManager.h"
#include "connectwidgetForm.h"
#include "GcfgDataIecHarmonic.h"
#include "GcfgDataInteg.h"
#include "GcfgStoreSetting.h"
#include "GPowerAnalyzer.h"
#include "LoadDialog.h"
#include "MeasureWindow.h"
#include "MessageBoxInfo.h"
#include "OtherWidget.h"
#include "ProcessObjects.h"
#include "Settings.h"
#include "ShellCommunication.h"
#include "SplitterWidget.h"
#include "T830Object.h"
#include "UserIniFolder.h"
#include "ui_MainWindow.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QDateTime>
#include <QDir>
#include <QJsonDocument>
#include <QSettings>
#include <QTimer>

#include <algorithm>

namespace {
const char OrganisationName[] = "TessivonInfo";
const char WindowTitle[] = "Corlan Orbit55 Viewer";
const char WindowIcon[] = ":/top/logo_corlan.png";
const char BootPictureStyle[] = "border-image: url(:/boot/BG_corlan.png);";
const char LogoStyle[] = "border-image: url(:/LeftMenu/logo_corlan.png);\nmargin-left:8px;\nmargin-right:8px;";
const char TitleLogoStyle[] = "border-image: url(:/top/logo_corlan.png);";
constexpr QSize LogoSize(90, 29);

const char StoreLocationKey[] = "SYS/STORE/SAVE_LOCATION";
const char InternalStoreFolder[] = "Save";
const char UsbStoreFolder[] = "USB";
const char StoreFolder[] = "FileSave";

const char CommandKey[] = "command";
const char ParamKey[] = "param";
const char ConnectStateMessage[] = "connectState";
const char ShowCommand[] = "show";
const char ModalMessage[] = "modal";
const char NoModalMessage[] = "noModal";

const char IntegEndDateFormat[] = "yyyy/MM/dd hh:mm:ss";
} // namespace

MainWindow::MainWindow(int &instanceNumber, QWidget *parent)
    : QMainWindow(parent, Qt::WindowFlags())
{
    m_config = new QSettings(QSettings::IniFormat, QSettings::UserScope, QString::fromLatin1(OrganisationName),
                             QString::fromLatin1(ConfigurationNameFormat).arg(instanceNumber), this);

    m_shell = new ShellCommunication(this);

    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowMaximizeButtonHint);

    // Loaded now, installed only when the user switches to Chinese.
    if (!m_translator.load(QString::fromLatin1(TranslationResource)))
        qWarning("Translation %s not loaded", TranslationResource);

    ui = ProcessObjects::mainWindowForm();
    if (!ui) {
        ui = new Ui_MainWindow();
        ProcessObjects::setMainWindowForm(ui);
    }
    ui->setupUi(this);

    ui->widget_windowTitle->hide();
    ui->frame_LeftMenu->hide();
    ui->frame_Tool_2->hide();

    adjustSize();
    setMinimumSize(size());

    initPages();
    connectSignals();

    startTimer(ClockIntervalMs, Qt::CoarseTimer);

    ui->FileSave->setEnabled(false);
    ui->PrintSetting->setEnabled(false);

    QTimer::singleShot(GeometrySettleMs, this, [this] { m_normalGeometry = geometry(); });

    setWindowIcon(QIcon(QString::fromLatin1(WindowIcon)));
    setWindowTitle(QString::fromLatin1(WindowTitle));
    ui->label->setText(QString::fromLatin1(WindowTitle));

    ui->logo->setFixedSize(LogoSize);
    ui->logo->setStyleSheet(QString::fromLatin1(LogoStyle));
    ui->logo->setAlignment(Qt::AlignCenter);
    ui->Btn_logo->setStyleSheet(QString::fromLatin1(TitleLogoStyle));
}

MainWindow::~MainWindow()
{
    delete m_windowButtonGroup;
    delete m_connectButtonGroup;
    delete m_splitter;
    if (ProcessObjects::mainWindowForm() == ui)
        ProcessObjects::setMainWindowForm(nullptr);
    delete ui;
    ui = nullptr;
    delete m_fileDialog;
}

void MainWindow::initPages()
{
    UserIniFolder::apply();

    ui->Btn_connectDevice2->hide();
    ui->Btn_connectDevice3->hide();
    ui->Btn_connectDevice4->hide();

    ui->frame_window->setStyleSheet(QString::fromLatin1(BootPictureStyle));
    ui->stackedWidget->hide();

    m_splitter = new SplitterWidget();
    ui->stackedWidget->addWidget(m_splitter);
    m_windowMap.insert(MultiWindowsPageIndex, m_splitter);

    m_sessionIndex = 0;
    std::fill(std::begin(m_sessions), std::end(m_sessions), nullptr);

    m_windowButtonGroup = new QButtonGroup();
    const QList<QPushButton *> windowButtons = {ui->btn_NumericUI, ui->btn_WaveUI, ui->btn_VectorUI, ui->btn_TrendUI,
                                                ui->btn_BarUI,     ui->btn_IEC,    ui->btn_FlickerUI};
    for (QPushButton *button : windowButtons)
        m_windowButtonGroup->addButton(button, m_windowButtonGroup->buttons().size());
    m_windowButtonGroup->setExclusive(false);
    m_connectButtonGroup = new QButtonGroup();

    m_currentDevice = 0;
    m_connected = false;

    ui->Btn_connectDevice1->setDeviceNumber(1);
    ui->Btn_connectDevice2->setDeviceNumber(2);
    ui->Btn_connectDevice3->setDeviceNumber(3);
}

void MainWindow::connectSignals()
{
    connect(m_connectButtonGroup, &QButtonGroup::idReleased, this, &MainWindow::deviceConnectedToServer);
    // The fourth device button is placed but leads nowhere.
    for (ConnectDeviceButton *button : {ui->Btn_connectDevice1, ui->Btn_connectDevice2, ui->Btn_connectDevice3})
        connect(button, &QPushButton::released, this, &MainWindow::connectDevice);

    if (connectwidgetForm *dialog = ProcessObjects::connectionDialog()) {
        connect(dialog, &connectwidgetForm::sigShowLoadDialog, this, &MainWindow::showLoadDialog);
        connect(dialog, &connectwidgetForm::sigCloseLoadDialog, this, &MainWindow::closeLoadDialog);
        connect(dialog, &connectwidgetForm::sigSetConnected, this, &MainWindow::setConnected);
    }
    if (Application *app = Application::instance(); app && app->otherWidget())
        connect(ui->btn_AllView, &QPushButton::clicked, app->otherWidget(), &OtherWidget::showAllFunction);

    if (GcfgDataInteg *integ = GcfgDataInteg::instance()) {
        connect(integ, &GcfgDataInteg::sigIntegTimeSetting, this, &MainWindow::onIntegTimeSetting);
        connect(integ, &GcfgDataInteg::sigIntegEndTimeSetting, this, &MainWindow::onIntegEndTimeSetting);
        connect(GPowerAnalyzer::instance(), &GPowerAnalyzer::wiringChanged, integ, &GcfgDataInteg::slotWiringChanged,
                Qt::UniqueConnection);
    }
    if (GcfgDataIecHarmonic *iec = GcfgDataIecHarmonic::instance())
        connect(iec, &GcfgDataIecHarmonic::sigIECMeasureParamChanged, this, &MainWindow::onIecMeasureParamChanged);
    connect(m_shell, &ShellCommunication::commandReceived, this, &MainWindow::onCommandReceived);
    connect(ConnectManager::instance(), &ConnectManager::connectStateChanged, this, &MainWindow::onConnectStateChanged);
}

quint16 MainWindow::launcherPort() const
{
    return m_shell->localPort();
}

QFileDialog *MainWindow::replaceFileDialog(const QString &caption, const QString &directory)
{
    auto *dialog = new QFileDialog(nullptr, caption, directory, QString());
    delete m_fileDialog;
    m_fileDialog = dialog;
    dialog->setWindowFlags(dialog->windowFlags() & ~Qt::WindowContextHelpButtonHint);
    return dialog;
}

QString MainWindow::getExistingDirectory(QWidget *parent, const QString &caption, const QString &directory,
                                         QFileDialog::Options options)
{
    Q_UNUSED(parent)
    QFileDialog *dialog = replaceFileDialog(caption, directory);
    dialog->setFileMode(QFileDialog::Directory);
    dialog->setOptions(options | QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    if (dialog->exec() != QDialog::Accepted || dialog->selectedUrls().isEmpty())
        return QString();
    return dialog->selectedUrls().first().toLocalFile();
}

QString MainWindow::getFileName(QWidget *parent, const QString &caption, const QString &directory,
                                QFileDialog::AcceptMode acceptMode)
{
    Q_UNUSED(parent)
    QFileDialog *dialog = replaceFileDialog(caption, directory);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setOptions(QFileDialog::DontUseNativeDialog);
    dialog->setAcceptMode(acceptMode);
    if (dialog->exec() != QDialog::Accepted || dialog->selectedUrls().isEmpty())
        return QString();
    return dialog->selectedUrls().first().toLocalFile();
}

QString MainWindow::getInstrumentStorePath()
{
    const Settings *settings = Settings::instance();
    const bool internal = settings ? settings->value(QString::fromLatin1(StoreLocationKey), true).toBool() : true;
    return QString::fromLatin1(internal ? InternalStoreFolder : UsbStoreFolder) + QDir::separator()
           + QString::fromLatin1(StoreFolder);
}

int MainWindow::getCurrentWindowIndex()
{
    if (ui->stackedWidget->isHidden())
        return 0;
    QWidget *page = ui->stackedWidget->currentWidget();
    return page ? m_windowMap.key(page, 0) : 0;
}

int MainWindow::getStackWidgetHeight()
{
    return ui->stackedWidget->height();
}

int MainWindow::getStatckWidgetWidth()
{
    return ui->stackedWidget->width();
}

void MainWindow::onCenterWidgetAdded(int widowIndex, QWidget *centerWidget)
{
    ui->stackedWidget->addWidget(centerWidget);
    m_windowMap.insert(widowIndex, centerWidget);
}

void MainWindow::onCommandReceived(const QJsonObject &json)
{
    activateWindow();
    const QString command = json.value(QLatin1String(CommandKey)).toString();
    if (command == QLatin1String(ShowCommand)) {
        show();
        qDebug() << "Main window shown:" << isVisible();
    }
}

void MainWindow::sendToLauncher(const QJsonObject &message)
{
    m_shell->sendData(QJsonDocument(message).toJson(QJsonDocument::Compact));
}

void MainWindow::sendModalCommand()
{
    sendToLauncher({{QLatin1String(CommandKey), QLatin1String(ModalMessage)}});
}

void MainWindow::sendNoModalCommand()
{
    sendToLauncher({{QLatin1String(CommandKey), QLatin1String(NoModalMessage)}});
}

void MainWindow::onIecMeasureParamChanged()
{
    if (getCurrentWindowIndex() != MW_IEC_HARMONIC)
        return;
    const GcfgDataIecHarmonic *iec = GcfgDataIecHarmonic::instance();
    const bool savable = iec && iec->canSaveResults();
    ui->FileSave->setEnabled(savable);
    ui->PrintSetting->setEnabled(savable);
}

void MainWindow::onIntegTimeSetting(uint hours, uint minutes, uint seconds)
{
    ui->labIntegTime->setText(QStringLiteral("%1:%2:%3").arg(hours).arg(minutes).arg(seconds));
}

void MainWindow::onIntegEndTimeSetting(const QDateTime &end)
{
    if (end.toMSecsSinceEpoch() == 0)
        ui->labIntegEndDate->clear();
    else
        ui->labIntegEndDate->setText(end.toString(QString::fromLatin1(IntegEndDateFormat)));
}

bool MainWindow::event(QEvent *event)
{
    if (event->type() == QEvent::WindowStateChange && windowState() == Qt::WindowMinimized) {
        if (Application *app = Application::instance(); app && app->otherWidget())
            app->otherWidget()->hide();
    }
    return QMainWindow::event(event);
}

bool MainWindow::confirmExit()
{
    GcfgDataInteg *integ = GcfgDataInteg::instance();
    if (integ && integ->isIntegrating())
        return !integ->slotIntegDealWithDisconnected(GcfgDataInteg::SceneExit);
    return MessageBoxInfo::instance()->showMessage(tr("Warning"), tr("Exit the Zento Viewer?"),
                                                   MessageBoxInfo::Question)
           == 1;
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    if (!confirmExit()) {
        event->ignore();
        return;
    }
    onObjectDisconnected(m_currentDevice, DisconnectOnExit);
    event->accept();
}

void MainWindow::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
    QMainWindow::changeEvent(event);
}

T830Object *MainWindow::session(int deviceNumber) const
{
    if (deviceNumber < 1 || deviceNumber > DeviceSlotCount)
        return nullptr;
    return m_sessions[deviceNumber - 1];
}

void MainWindow::connectDevice()
{
    connectwidgetForm *dialog = ProcessObjects::connectionDialog();
    if (!dialog) {
        qWarning("No connection dialog");
        return;
    }
    // The other device buttons are hidden: every press stands for the first device.
    const int deviceNumber = ui->Btn_connectDevice1->deviceNumber();
    IODeviceInterface *plugin = ConnectManager::instance()->currentDevice();
    const int transport = plugin ? plugin->type() : IODeviceInterface::TcpType;

    if (ui->Btn_connectDevice1->isConnected()) {
        dialog->setConnectButtonsEnabled(false);
        dialog->setAddressEditsEnabled(false);
        switch (transport) {
        case IODeviceInterface::TcpType:
            dialog->setNetDisconnectEnabled(true);
            dialog->setGPIBDisconnectEnabled(false);
            dialog->setUSBDisconnectEnabled(false);
            ui->FileManagerBtn->setEnabled(true);
            dialog->selectedDeviceIndex = deviceNumber - 1;
            break;
        case IODeviceInterface::GpibType:
            dialog->setNetDisconnectEnabled(false);
            dialog->setGPIBDisconnectEnabled(true);
            dialog->setUSBDisconnectEnabled(false);
            ui->FileManagerBtn->setEnabled(false);
            break;
        case IODeviceInterface::UsbType:
            dialog->setNetDisconnectEnabled(false);
            dialog->setGPIBDisconnectEnabled(false);
            dialog->setUSBDisconnectEnabled(true);
            ui->FileManagerBtn->setEnabled(false);
            break;
        default:
            break;
        }
        dialog->show();
        return;
    }

    m_currentDevice = deviceNumber;
    m_sessionIndex = deviceNumber;
    createObject(deviceNumber);
    emit dialog->sigSelectedID(deviceNumber - 1);
    dialog->selectedDeviceIndex = deviceNumber - 1;
    dialog->setConnectButtonsEnabled(true);
    dialog->setAddressEditsEnabled(true);
    dialog->setNetDisconnectEnabled(false);
    dialog->setGPIBDisconnectEnabled(false);
    dialog->setUSBDisconnectEnabled(false);
    dialog->show();
    m_iecOrFlicker = false;
}

void MainWindow::createObject(int deviceNumber)
{
    if (deviceNumber < 1 || deviceNumber > DeviceSlotCount) {
        qWarning("No session slot for device %d", deviceNumber);
        return;
    }
    T830Object *&slot = m_sessions[deviceNumber - 1];
    if (slot) {
        qDebug().nospace() << "Object exist index = " << deviceNumber;
    } else {
        qDebug().nospace() << "Create object index = " << deviceNumber;
        slot = new T830Object(nullptr, deviceNumber);
        connectwidgetForm *dialog = ProcessObjects::connectionDialog();
        if (dialog)
            connect(dialog, &connectwidgetForm::sigSelectedID, slot, &T830Object::switchCurrentDevice);
        connect(slot, &T830Object::disconnected, this, &MainWindow::onObjectDisconnected, Qt::QueuedConnection);
        connect(slot, &T830Object::centerWidgetAdded, this, &MainWindow::onCenterWidgetAdded);
        connect(slot, &T830Object::sigCloseLoadDialog, this, &MainWindow::closeLoadDialog);
        connect(slot, &T830Object::sigStepLoadDialog, this, &MainWindow::stepLoadDialog);
        connect(slot, &T830Object::sigMainWindowConnected, this, &MainWindow::setConnected);
        slot->setConnectionDialog(dialog);
    }
    // The next device the connection manager reports belongs to this session.
    ConnectManager *connection = ConnectManager::instance();
    disconnect(connection, &ConnectManager::deviceConnected, nullptr, nullptr);
    connect(connection, &ConnectManager::deviceConnected, slot, &T830Object::slotConnectFromDeviceIO);
}

void MainWindow::deviceConnectedToServer(int deviceNumber)
{
    Q_UNUSED(deviceNumber)
}

void MainWindow::onObjectDisconnected(int deviceNumber, int code)
{
    Q_UNUSED(code)
    m_connected = false;
    if (deviceNumber >= 1 && deviceNumber <= DeviceSlotCount) {
        if (T830Object *&slot = m_sessions[deviceNumber - 1]) {
            qDebug().nospace() << "Delete object, device number = " << deviceNumber;
            slot->deleteLater();
            slot = nullptr;
        }
    }
    ui->Btn_connectDevice1->setConnected(false);
}

void MainWindow::showLoadDialog()
{
    if (!m_loadDialog)
        m_loadDialog = new LoadDialog(width(), height(), this);
    m_loadDialog->show();
    m_firstPackageReceived = false;
}

void MainWindow::closeLoadDialog()
{
    if (!m_loadDialog)
        return;
    m_loadDialog->finish();
    m_loadDialog = nullptr;
    m_firstPackageReceived = true;
    ui->labStoreCounts->setText(QString::number(GcfgStoreSetting::instance()->storedCount()));
}

void MainWindow::stepLoadDialog()
{
    if (m_loadDialog)
        m_loadDialog->step();
}

void MainWindow::onConnectStateChanged(IODeviceInterface::Type type, IODeviceInterface::State state)
{
    Q_UNUSED(type)
    if (state == IODeviceInterface::Connected)
        sendConnectState(true);
    else if (state == IODeviceInterface::Unconnected)
        sendConnectState(false);
}

void MainWindow::sendConnectState(bool connected)
{
    const QJsonObject param{{QStringLiteral("connected"), connected}, {QStringLiteral("deviceIndex"), m_deviceIndex}};
    sendToLauncher({{QLatin1String(CommandKey), QLatin1String(ConnectStateMessage)}, {QLatin1String(ParamKey), param}});
}
