#include "MainWindow.h"

#include "ProcessObjects.h"
#include "Settings.h"
#include "ShellCommunication.h"
#include "UserIniFolder.h"
#include "ui_MainWindow.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QDateTime>
#include <QDir>
#include <QJsonDocument>
#include <QSettings>
#include <QTimer>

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

    m_sessionIndex = 0;

    m_windowButtonGroup = new QButtonGroup();
    const QList<QPushButton *> windowButtons = {ui->btn_NumericUI, ui->btn_WaveUI, ui->btn_VectorUI, ui->btn_TrendUI,
                                                ui->btn_BarUI,     ui->btn_IEC,    ui->btn_FlickerUI};
    for (QPushButton *button : windowButtons)
        m_windowButtonGroup->addButton(button, m_windowButtonGroup->buttons().size());
    m_windowButtonGroup->setExclusive(false);
    m_connectButtonGroup = new QButtonGroup();

    m_currentDevice = 0;
    m_connected = false;
}

void MainWindow::connectSignals()
{
    connect(m_shell, &ShellCommunication::commandReceived, this, &MainWindow::onCommandReceived);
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
    return QMainWindow::event(event);
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    event->accept();
}

void MainWindow::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
    QMainWindow::changeEvent(event);
}

void MainWindow::on_pushButton_measure_clicked()
{
}

void MainWindow::on_help_clicked()
{
}
