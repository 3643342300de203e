#include "MainWindow.h"

#include "Application.h"
#include "ConnectControls.h"
#include "ConnectManager.h"
#include "connectwidgetForm.h"
#include "CycleMeasure.h"
#include "GXYViewDataManager.h"
#include "GcfgDataIecHarmonic.h"
#include "GcfgDataInteg.h"
#include "GcfgDataTrend.h"
#include "GcfgDataVector.h"
#include "GcfgDataWave.h"
#include "GcfgStoreSetting.h"
#include "GglobalDataTable.h"
#include "GPowerAnalyzer.h"
#include "LoadDialog.h"
#include "MeasureWindow.h"
#include "MeasureWindows.h"
#include "MessageBoxInfo.h"
#include "OtherWidget.h"
#include "ProcessObjects.h"
#include "Replay.h"
#include "Settings.h"
#include "SettingsAccess.h"
#include "ShellCommunication.h"
#include "ShownWindowsQuery.h"
#include "SplitterWidget.h"
#include "T830Object.h"
#include "UserIniFolder.h"
#include "widget/Widget.h"
#include "ui_MainWindow.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QDateTime>
#include <QDir>
#include <QFrame>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLayout>
#include <QMouseEvent>
#include <QSettings>
#include <QStandardPaths>
#include <QTimer>
#include <QVBoxLayout>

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
const char ButtonStatesMessage[] = "btnStates";
const char ModalMessage[] = "modal";
const char NoModalMessage[] = "noModal";
const char MasterSlaveStateMessage[] = "masterSlaveState";
const char FocusCommand[] = "focus";
const char LanguageCommand[] = "language";
const char IndexKey[] = "index";
const char DeviceIndexKey[] = "deviceIndex";
const char EnabledKey[] = "enabled";
const char CheckedKey[] = "checked";

const char CentralAreaStyle[] = "background-color: rgb(185, 212, 223);";
const char MeasureModeKey[] = "SYS/MEASUREMODE";
const char WindowsShowModeKey[] = "GUI/windowsShowMode";
const char CombinationKey[] = "GUI/Others/Combinaion";
constexpr quint32 CombinationBits = 0x1F;
const char CombinedModeCommand[] = "DISPlay:MODE %1\n";
const char ClearDataTypeCommand[] = ":ClEar:DATA:TPYE\n";

// Measure modes the session and the instrument know for a window shown alone; 1 for any other.
constexpr int DefaultMeasureMode = 1;
constexpr int IecMeasureMode = 5;
constexpr int FftMeasureMode = 6;
constexpr int FlickerMeasureMode = 7;
constexpr int MotorMeasureMode = 8;
constexpr int CycleMeasureMode = 14;
int measureModeOf(int windowIndex)
{
    switch (windowIndex) {
    case MW_IEC_HARMONIC: return IecMeasureMode;
    case MW_FFT: return FftMeasureMode;
    case MW_FLICKER: return FlickerMeasureMode;
    case MW_MOTOR: return MotorMeasureMode;
    case MW_CYCLE: return CycleMeasureMode;
    default: return DefaultMeasureMode;
    }
}

// The displays whose update label counts the seconds since the last data.
bool isSecondsMode(int mode)
{
    return mode == IecMeasureMode || mode == FftMeasureMode || mode == FlickerMeasureMode || mode == CycleMeasureMode;
}

// The windows a combination can show, in the order of the combination bits
// and of the combined display mode's letters.
struct CombinableWindow
{
    int position;
    quint32 windowBit;
    QPushButton *Ui_MainWindow::*button;
    char letter;
    bool needsFastLink; // not offered over GPIB or USB
};
const CombinableWindow CombinableWindows[] = {
    {0, MW_NUMERIC, &Ui_MainWindow::btn_NumericUI, 'N', false},
    {1, MW_WAVE, &Ui_MainWindow::btn_WaveUI, 'W', false},
    {2, MW_VECTOR, &Ui_MainWindow::btn_VectorUI, 'V', false},
    {3, MW_BAR, &Ui_MainWindow::btn_BarUI, 'B', true},
    {4, MW_TREND, &Ui_MainWindow::btn_TrendUI, 'T', true},
};

// The displays a switch into the multi-window mode takes off the shown-window mask.
constexpr quint32 SingleWindowBits = MW_BAR | MW_WAVE | MW_VECTOR | MW_NUMERIC | MW_TREND | MW_FLICKER | MW_FFT
                                     | MW_IEC_HARMONIC | MW_MOTOR;

bool overGpibOrUsb()
{
    IODeviceInterface *plugin = ConnectManager::instance()->currentDevice();
    const int type = plugin ? plugin->type() : IODeviceInterface::TcpType;
    return type == IODeviceInterface::GpibType || type == IODeviceInterface::UsbType;
}

const char IntegEndDateFormat[] = "yyyy/MM/dd hh:mm:ss";

// A device button without a connection.
const char AddDeviceStyle[] = "QPushButton:enabled{border-image: url(:/Connect/Add.png);}";
// A device button whose session holds a device: its numbered picture, checked
// or not; the second and third offer to end the connection under the mouse.
const char *const ConnectedDeviceStyles[MainWindow::DeviceSlotCount] = {
    "QPushButton:enabled{border-image: url(:/Connect/Add.png);}"
    "QPushButton:checked{border-image: url(:/Connect/connect1.png);}"
    "QPushButton:!checked{border-image: url(:/Connect/connect1.png);}",
    "QPushButton:enabled{border-image: url(:/Connect/Add.png);}"
    "QPushButton:checked{border-image: url(:/Connect/connect2.png);}"
    "QPushButton:!checked{border-image: url(:/Connect/connect2.png);}"
    "QPushButton:hover{border-image: url(:/Connect/stopConnect.png);}",
    "QPushButton:enabled{border-image: url(:/Connect/Add.png);}"
    "QPushButton:checked{border-image: url(:/Connect/connect3.png);}"
    "QPushButton:!checked{border-image: url(:/Connect/connect3.png);}"
    "QPushButton:hover{border-image: url(:/Connect/stopConnect.png);}",
};

// Indicators without a connection.
const char DisabledVoltageStyle[] = "border-image:url(:/Element/Disable/U%1.png)";
const char DisabledCurrentStyle[] = "border-image:url(:/Element/Disable/I%1.png)";
const char NormalIndicatorStyle[] = "border-image:url(:/Others/LabNormal.png)";

// The main window's own configuration: where a store run writes.
const char SaveFilePositionKey[] = "SYS/SaveFilePosition";
const char SaveFilePathKey[] = "SYS/SaveFilePath";
constexpr int SaveToInstrument = 1;
const char DefaultSaveFolder[] = "/Orbit55/FileSave";
// The message box's answer for Ok.
constexpr int Yes = 1;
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
    collectLauncherButtons();
    collectCommandButtons();

    ui->widget_windowTitle->hide();
    ui->frame_LeftMenu->hide();
    ui->frame_Tool_2->hide();

    adjustSize();
    setMinimumSize(size());

    initPages();
    m_measureWindows = new MeasureWindows(this, this);
    connectSignals();

    // Pages and panels reach the main window through the widget base; the
    // notice must not outlive the window.
    Widget::setMainWindow(this, [window = QPointer<MainWindow>(this)] {
        if (window)
            window->sendBtnStates();
    });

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
    if (Widget::mainWindow() == this)
        Widget::setMainWindow(nullptr, nullptr);
    delete m_measureWindows;
    m_measureWindows = nullptr;
    // The sessions live as long as the window; they report nothing back while it goes.
    for (T830Object *&slot : m_sessions) {
        if (slot)
            disconnect(slot, nullptr, this, nullptr);
        delete slot;
        slot = nullptr;
    }

    delete m_windowButtonGroup;
    delete m_connectButtonGroup;
    delete m_splitter;
    // Panes the split screen does not show have no parent.
    for (const QPointer<QWidget> &pane : qAsConst(m_panes)) {
        if (pane && !pane->parent())
            delete pane.data();
    }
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
        // The Disconnection buttons: the user is asked first.
        connect(dialog, &connectwidgetForm::sigDisconnect, this, [this] { slotCloseDeviceConnected(false); });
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

    // The run controls act through the measurement windows, whichever session is current.
    connect(ui->btn_Start, &QPushButton::clicked, m_measureWindows, &MeasureWindows::slotStartPauseStatus);
    connect(ui->btn_Single, &QPushButton::clicked, m_measureWindows, &MeasureWindows::slotSetSingleStatus);
    connect(this, &MainWindow::sigCloseCurrrntWidget, m_measureWindows, &MeasureWindows::onCloseCurrentWidget);
    // A new configuration table regroups the elements by wiring group.
    connect(GglobalDataTable::instance(), &GglobalDataTable::sigConfigTableChanged, GPowerAnalyzer::instance(),
            &GPowerAnalyzer::updateElementWiringId, Qt::UniqueConnection);
}

void MainWindow::collectLauncherButtons()
{
    // The order of the launcher's arrays.
    m_launcherButtons = {
        ui->btn_Start,      ui->btn_Single,      ui->btn_IntgStart,       ui->btn_IntgReset,
        ui->btn_IntgSetting, ui->btn_IndepIntegSwitch, ui->btn_StoreStart, ui->btn_StoreReset,
        ui->btn_StoreSetting, ui->btn_NumericUI, ui->btn_WaveUI,          ui->btn_VectorUI,
        ui->btn_BarUI,      ui->btn_TrendUI,     ui->btn_CombineUI,       ui->btn_IEC,
        ui->btn_FFTUI,      ui->btn_FlickerUI,   ui->btn_AllView,         ui->PrintSetting,
        ui->FileSave,       ui->pushButton_measure, ui->pushButton_configure, ui->ScreenShot,
        ui->FileManagerBtn,
    };
    // The panel of further functions exists before the window; without it its places stay empty.
    Application *app = Application::instance();
    Ui::OtherWidget *panel = app && app->otherWidget() ? app->otherWidget()->getUI() : nullptr;
    const QList<QPushButton *> panelButtons =
        panel ? QList<QPushButton *>{panel->motorButton, panel->rawDataButton, panel->cycleButton, panel->xyButton,
                                     panel->lvrtButton, panel->masterSlaveButton, panel->replayButton}
              : QList<QPushButton *>();
    for (QPushButton *button : panelButtons)
        m_launcherButtons << button;
    while (m_launcherButtons.size() < LauncherButtonCount)
        m_launcherButtons << nullptr;
}

QList<QAbstractButton *> MainWindow::launcherButtons() const
{
    QList<QAbstractButton *> buttons;
    for (const QPointer<QAbstractButton> &button : m_launcherButtons)
        buttons << button.data();
    return buttons;
}

void MainWindow::collectCommandButtons()
{
    const QList<QPair<const char *, QAbstractButton *>> formCommands = {
        {"connect", ui->Btn_connectDevice1},
        {"printSettings", ui->PrintSetting},
        {"save", ui->FileSave},
        {"measure", ui->pushButton_measure},
        {"configure", ui->pushButton_configure},
        {"screenshot", ui->ScreenShot},
        {"filemanager", ui->FileManagerBtn},
        {"help", ui->help},
        {"start", ui->btn_Start},
        {"single", ui->btn_Single},
        {"integStart", ui->btn_IntgStart},
        {"integStop", ui->btn_IntgReset},
        {"integSet", ui->btn_IntgSetting},
        {"indepIntegSwitch", ui->btn_IndepIntegSwitch},
        {"storeStart", ui->btn_StoreStart},
        {"storeStop", ui->btn_StoreReset},
        {"storeSet", ui->btn_StoreSetting},
        {"numeric", ui->btn_NumericUI},
        {"wave", ui->btn_WaveUI},
        {"vector", ui->btn_VectorUI},
        {"bar", ui->btn_BarUI},
        {"trend", ui->btn_TrendUI},
        {"combine", ui->btn_CombineUI},
        {"iec", ui->btn_IEC},
        {"fft", ui->btn_FFTUI},
        {"flicker", ui->btn_FlickerUI},
    };
    for (const auto &command : formCommands)
        m_commandButtons.insert(QLatin1String(command.first), {command.second});

    Application *app = Application::instance();
    Ui::OtherWidget *panel = app && app->otherWidget() ? app->otherWidget()->getUI() : nullptr;
    if (!panel)
        return;
    const QList<QPair<const char *, QAbstractButton *>> panelCommands = {
        {"motor", panel->motorButton}, {"rawData", panel->rawDataButton}, {"cycle", panel->cycleButton},
        {"xy", panel->xyButton},       {"lvrt", panel->lvrtButton},
    };
    for (const auto &command : panelCommands)
        m_commandButtons.insert(QLatin1String(command.first), {command.second});
    // These two windows open from the numeric display.
    m_commandButtons.insert(QStringLiteral("masterSlave"), {ui->btn_NumericUI, panel->masterSlaveButton});
    m_commandButtons.insert(QStringLiteral("replay"), {ui->btn_NumericUI, panel->replayButton});
}

QList<QAbstractButton *> MainWindow::commandButtons(const QString &command) const
{
    QList<QAbstractButton *> buttons;
    for (const QPointer<QAbstractButton> &button : m_commandButtons.value(command))
        buttons << button.data();
    return buttons;
}

void MainWindow::clickButton(QAbstractButton *button)
{
    QPointer<QAbstractButton> target(button);
    if (!target)
        return;
    const QPoint centre = target->rect().center();
    const QPoint globalCentre = target->mapToGlobal(centre);
    QMouseEvent press(QEvent::MouseButtonPress, centre, globalCentre, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &press);
    // The press may have closed the page that holds the button.
    if (!target)
        return;
    QMouseEvent release(QEvent::MouseButtonRelease, centre, globalCentre, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(target, &release);
}

void MainWindow::sendBtnStates()
{
    QJsonArray enabled;
    QJsonArray checked;
    for (const QPointer<QAbstractButton> &button : qAsConst(m_launcherButtons)) {
        enabled.append(button && button->isEnabled());
        checked.append(button && button->isChecked());
    }
    const QJsonObject param{{QLatin1String(CheckedKey), checked},
                            {QLatin1String(DeviceIndexKey), m_deviceIndex},
                            {QLatin1String(EnabledKey), enabled}};
    sendToLauncher({{QLatin1String(CommandKey), QLatin1String(ButtonStatesMessage)}, {QLatin1String(ParamKey), param}});
}

QWidget *MainWindow::wrapInPane(QWidget *window)
{
    auto *pane = new QFrame();
    auto *layout = new QVBoxLayout(pane);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(window);
    m_panes << pane;
    return pane;
}

void MainWindow::showStackedWidget(int windowBit)
{
    QWidget *page = m_windowMap.value(windowBit, nullptr);
    if (!page) {
        qDebug("cannot show any center widget!");
        return;
    }
    ui->stackedWidget->show();
    ui->stackedWidget->setCurrentWidget(page);
    emit sigResetReplay();
    applyMeasureMode(windowBit);
    // Any page but the combination page ends the multi-window mode.
    if (windowBit != MultiWindowsPageIndex)
        SettingsAccess::setValue(QString::fromLatin1(WindowsShowModeKey), false);
}

void MainWindow::applyMeasureMode(int windowIndex)
{
    const int mode = measureModeOf(windowIndex);
    // Stored first: the session's seconds display reads it.
    SettingsAccess::setValue(QString::fromLatin1(MeasureModeKey), mode);
    if (T830Object *current = session(m_currentDevice))
        current->setMeasureMode(mode);
    m_iecOrFlicker = mode == IecMeasureMode || mode == FlickerMeasureMode;
}

void MainWindow::enterMultiWindowMode()
{
    SettingsAccess::setValue(QString::fromLatin1(WindowsShowModeKey), true);
    showStackedWidget(MultiWindowsPageIndex);
    m_splitter->clear();

    // No single-window display stays marked or checked.
    GglobalDataTable *hub = GglobalDataTable::instance();
    hub->removeShownWindows(SingleWindowBits);
    for (QPushButton *button : {ui->btn_FlickerUI, ui->btn_IEC, ui->btn_FFTUI})
        button->setChecked(false);
    Application *app = Application::instance();
    if (Ui::OtherWidget *panel = app && app->otherWidget() ? app->otherWidget()->getUI() : nullptr) {
        panel->motorButton->setChecked(false);
        panel->lvrtButton->setChecked(false);
    }

    // The remembered combination; bar graph and trend need the network link.
    const quint32 combination = SettingsAccess::value(QString::fromLatin1(CombinationKey), 1).toUInt() & CombinationBits;
    const bool slowLink = overGpibOrUsb();
    quint32 shown = 0;
    for (const CombinableWindow &window : CombinableWindows) {
        QPushButton *button = ui->*window.button;
        button->setChecked(false);
        if (window.needsFastLink)
            button->setEnabled(!slowLink);
        if (!(combination & (1u << window.position)) || (window.needsFastLink && slowLink))
            continue;
        if (m_splitter->showWindow(window.position)) {
            shown |= window.windowBit;
            button->setChecked(true);
        }
    }
    if (!shown && m_splitter->showWindow(CombinableWindows[0].position)) {
        shown = CombinableWindows[0].windowBit;
        (ui->*CombinableWindows[0].button)->setChecked(true);
    }
    hub->addShownWindows(shown);
    ui->btn_CombineUI->setChecked(true);

    sendCombinedDataRequest();
    sendBtnStates();
}

void MainWindow::sendCombinedDataRequest()
{
    const quint32 shown = GglobalDataTable::instance()->shownWindows();
    QString letters;
    for (const CombinableWindow &window : CombinableWindows) {
        if (shown & window.windowBit)
            letters += QLatin1Char(window.letter);
    }
    if (letters.isEmpty())
        return;
    ConnectManager *connection = ConnectManager::instance();
    connection->sendBytes(QString::fromLatin1(CombinedModeCommand).arg(letters).toLatin1());
    connection->sendCommand(QString::fromLatin1(ClearDataTypeCommand));
    const QString queries = buildShownWindowsQueryCommand();
    if (!queries.isEmpty())
        connection->sendCommand(queries);
}

void MainWindow::showCentralArea()
{
    ui->frame_window->setStyleSheet(QString::fromLatin1(CentralAreaStyle));
    ui->stackedWidget->show();
    if (QLayout *layout = ui->centralWidget->layout())
        layout->activate();
}

void MainWindow::linkReplay(Replay *replay)
{
    connect(replay, &Replay::sigOpenFileSystem, this, &MainWindow::slotOpenFileSystem, Qt::UniqueConnection);
    connect(replay, &Replay::sigFTPDownloadReplayFile, this, &MainWindow::sigFTPDownloadReplayFile,
            Qt::UniqueConnection);
    connect(replay, &Replay::sigFTPDisConnect, this, &MainWindow::sigFTPDisConnect, Qt::UniqueConnection);
    connect(this, &MainWindow::sigResetReplay, replay, &Replay::onClearWin, Qt::UniqueConnection);
    connect(this, &MainWindow::sigFilePath, replay, &Replay::onFilePath, Qt::UniqueConnection);
    connect(this, &MainWindow::sigReplayCopyEnd, replay, &Replay::onCacheConfig, Qt::UniqueConnection);
}

MeasureControls MainWindow::controls()
{
    MeasureControls controls;
    controls.startPauseButton = ui->btn_Start;
    controls.singleButton = ui->btn_Single;
    controls.updateRateLabel = ui->lab_UpdateRate;
    controls.storeControls = {ui->btn_StoreStart, ui->btn_StoreSetting};
    controls.integrationControl = ui->btn_IntgStart;
    controls.averagingIndicator = ui->lab_Avg;
    controls.lineFilterIndicator = ui->lab_LineFilter;
    controls.freqFilterIndicator = ui->lab_FreqFilter;
    QLabel *const voltage[MeasureControls::ElementCount] = {ui->lab_elem1Peak, ui->lab_elem2Peak, ui->lab_elem3Peak,
                                                            ui->lab_elem4Peak, ui->lab_elem5Peak, ui->lab_elem6Peak,
                                                            ui->lab_elem7Peak, ui->lab_elem8Peak};
    QLabel *const current[MeasureControls::ElementCount] = {ui->lab_elem1Over, ui->lab_elem2Over, ui->lab_elem3Over,
                                                            ui->lab_elem4Over, ui->lab_elem5Over, ui->lab_elem6Over,
                                                            ui->lab_elem7Over, ui->lab_elem8Over};
    std::copy(std::begin(voltage), std::end(voltage), std::begin(controls.voltageIndicators));
    std::copy(std::begin(current), std::end(current), std::begin(controls.currentIndicators));
    return controls;
}

void MainWindow::slotOpenFileSystem(bool open)
{
    Q_UNUSED(open)
    connectwidgetForm *dialog = ProcessObjects::connectionDialog();
    showStackedWidget(FileExplorerPageBase + (dialog ? dialog->selectedDeviceIndex : 0));
    sendBtnStates();
    emit sigReplaySwitch(true);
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
    const int index = json.value(QLatin1String(ParamKey)).toObject().value(QLatin1String(IndexKey)).toInt();
    if (command == QLatin1String(ShowCommand)) {
        show();
        qDebug() << "Main window shown:" << isVisible();
    } else if (command == QLatin1String(ButtonStatesMessage)) {
        sendBtnStates();
    } else if (m_commandButtons.contains(command)) {
        // As the user's click: the button's own rules decide what happens.
        for (const QPointer<QAbstractButton> &button : m_commandButtons.value(command))
            clickButton(button);
    } else if (command == QLatin1String(FocusCommand)) {
        activateWindow();
    } else if (command == QLatin1String(LanguageCommand)) {
        changeLanguage(index);
    }
    // "curProcessIndex" and "masterSlaveState" serve the master/slave view,
    // which has no shared-memory segments or data request yet: nothing to do.
}

void MainWindow::changeLanguage(int index)
{
    // Out of range: the language in force stays.
    if (index != English && index != Chinese)
        index = m_languageIndex;
    m_languageIndex = index;
    // The application would list the translator twice if it were installed
    // again, and one removal would then leave it in force.
    QCoreApplication::removeTranslator(&m_translator);
    if (index == Chinese)
        QCoreApplication::installTranslator(&m_translator);

    ui->retranslateUi(this);
    if (CycleMeasure *cycle = CycleMeasure::instance())
        cycle->retranslate();
    MessageBoxInfo::instance()->updateLanguage();
    if (Application *app = Application::instance(); app && app->otherWidget())
        app->otherWidget()->updateLanguage();
    if (GXYViewDataManager *xy = GXYViewDataManager::instance())
        xy->retranslate();
    if (GcfgDataTrend *trend = GcfgDataTrend::instance())
        trend->retranslate();
    if (GcfgDataVector *vector = GcfgDataVector::instance())
        vector->retranslate();
    if (GcfgDataWave *wave = GcfgDataWave::instance())
        wave->retranslate();
    if (connectwidgetForm *dialog = ProcessObjects::connectionDialog())
        dialog->retranslate();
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

void MainWindow::sendMasterSlaveState()
{
    sendToLauncher({{QLatin1String(CommandKey), QLatin1String(MasterSlaveStateMessage)}});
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
    switch (slotStoreReset(ExitProgram)) {
    case PopWindowCancelled: return false;
    case PopWindowConfirmed: return true;
    case NoPopWindow: break;
    }
    return MessageBoxInfo::instance()->showMessage(tr("Warning"), tr("Exit the Zento Viewer?"),
                                                   MessageBoxInfo::Question, this)
           == Yes;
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
        connect(slot, &T830Object::sigConnectedDevice, this, &MainWindow::onSessionTookOver);
        const int slotNumber = deviceNumber;
        connect(slot, &T830Object::sigResetMainWindow, this, [this, slotNumber] { resetMainWindowState(slotNumber); });
        if (GcfgDataTrend *trend = GcfgDataTrend::instance())
            connect(trend, &GcfgDataTrend::sigHoldOn, slot, &T830Object::slotHoldOn);
        slot->setConnectionDialog(dialog);
        connectSession(slot);
    }
    // The next device the connection manager reports belongs to this session.
    ConnectManager *connection = ConnectManager::instance();
    disconnect(connection, &ConnectManager::deviceConnected, nullptr, nullptr);
    connect(connection, &ConnectManager::deviceConnected, slot, &T830Object::slotConnectFromDeviceIO);
}

void MainWindow::connectSession(T830Object *session)
{
    // The modules refresh their pages once the first frame after a new
    // configuration is in; marked before anyone else hears of that frame.
    connect(session, &T830Object::firstDataPackageSyncComplete, this, [] {
        if (Application *app = Application::instance())
            app->markModulesForRefresh(true);
    });
    GPowerAnalyzer *analyzer = GPowerAnalyzer::instance();
    connect(session, &T830Object::firstDataPackageSyncComplete, analyzer, &GPowerAnalyzer::updateElementWiringId);
    connect(session, &T830Object::firstDataPackageSyncComplete, analyzer,
            &GPowerAnalyzer::slotSetDateTimeShowConnecting);
    connect(session, &T830Object::firstDataPackageSyncComplete, m_measureWindows, &MeasureWindows::updateRate);
    m_measureWindows->attachSession(session);
    // The trend's hold request reaches the run controls through the current
    // session only.
    connect(session, &T830Object::sigHoldOnRequested, this, [this, session] {
        if (session == this->session(m_currentDevice))
            m_measureWindows->slotHoldOn();
    });

    connect(session, &T830Object::sigFrameNumber, ui->labUptateCounts, qOverload<int>(&QLabel::setNum));
    connect(session, &T830Object::sigSecondsSinceUpdate, this, &MainWindow::onSecondsSinceUpdate);
    connect(session, &T830Object::sigSlotConnectionChanged, this, &MainWindow::onSessionSlotConnectionChanged);
    connect(session, &T830Object::sigConnectionMenusEnabled, this, &MainWindow::onConnectionMenusEnabled);
}

void MainWindow::onSecondsSinceUpdate(const QString &text)
{
    // Other displays show the update rate in the label instead.
    if (isSecondsMode(SettingsAccess::value(QString::fromLatin1(MeasureModeKey), DefaultMeasureMode).toInt()))
        ui->lab_UpdateRate->setText(text);
}

void MainWindow::onSessionSlotConnectionChanged(int deviceNumber, bool connected)
{
    ConnectDeviceButton *button = deviceButton(deviceNumber);
    button->setConnected(connected);
    // Any number but 1 and 2 stands for the third slot, as in deviceButton.
    const int slot = deviceNumber == 1 || deviceNumber == 2 ? deviceNumber : DeviceSlotCount;
    button->setStyleSheet(QString::fromLatin1(connected ? ConnectedDeviceStyles[slot - 1] : AddDeviceStyle));
}

ConnectDeviceButton *MainWindow::deviceButton(int deviceNumber) const
{
    return deviceNumber == 1   ? ui->Btn_connectDevice1
           : deviceNumber == 2 ? ui->Btn_connectDevice2
                               : ui->Btn_connectDevice3;
}

void MainWindow::clearStatusTexts()
{
    for (QLabel *label : {ui->labUptateCounts, ui->lab_UpdateRate, ui->labIntegStatus, ui->labStoreStatus})
        label->clear();
}

void MainWindow::onSessionTookOver()
{
    // A store reset confirmed during an earlier connection says nothing about this one.
    m_resetConfirmed = false;
    clearStatusTexts();
    // Results of an IEC measurement stopped on the earlier device are not this device's to save.
    if (GcfgDataIecHarmonic *iec = GcfgDataIecHarmonic::instance())
        iec->forgetStoppedMeasurement();
    sendBtnStates();
}

void MainWindow::resetMainWindowState(int deviceNumber)
{
    m_windowButtonGroup->setExclusive(false);
    // The windows come back with the first frame of the next connection.
    if (m_measureWindows) {
        const QList<QWidget *> windows{m_measureWindows->trend(), m_measureWindows->vector(), m_measureWindows->wave(),
                                       m_measureWindows->numeric(), m_measureWindows->xyView()};
        for (QWidget *window : windows) {
            if (window)
                window->hide();
        }
    }
    resetState();

    QList<QAbstractButton *> modeButtons{ui->btn_NumericUI, ui->btn_WaveUI,  ui->btn_VectorUI,
                                         ui->btn_TrendUI,   ui->btn_BarUI,   ui->btn_CombineUI,
                                         ui->btn_IEC,       ui->btn_FFTUI,   ui->btn_FlickerUI};
    Application *app = Application::instance();
    if (Ui::OtherWidget *panel = app && app->otherWidget() ? app->otherWidget()->getUI() : nullptr)
        modeButtons << panel->motorButton << panel->cycleButton << panel->xyButton << panel->lvrtButton;
    for (QAbstractButton *button : qAsConst(modeButtons))
        button->setChecked(false);
    ui->btn_Start->setText(tr("Start"));
    clearStatusTexts();

    const MeasureControls indicators = controls();
    for (int element = 0; element < MeasureControls::ElementCount; ++element) {
        const int number = element + 1;
        indicators.voltageIndicators[element]->setStyleSheet(QString::fromLatin1(DisabledVoltageStyle).arg(number));
        indicators.currentIndicators[element]->setStyleSheet(QString::fromLatin1(DisabledCurrentStyle).arg(number));
    }
    ui->frame_window->setStyleSheet(QString::fromLatin1(BootPictureStyle));
    ui->stackedWidget->hide();
    ui->stackedWidget->setCurrentIndex(0);
    for (QLabel *label : {ui->lab_Avg, ui->lab_LineFilter, ui->lab_FreqFilter})
        label->setStyleSheet(QString::fromLatin1(NormalIndicatorStyle));
    deviceButton(deviceNumber)->setStyleSheet(QString::fromLatin1(AddDeviceStyle));
    sendBtnStates();
}

void MainWindow::resetState()
{
    if (GcfgDataInteg *integ = GcfgDataInteg::instance())
        integ->setIntegrating(false);
    sendConnectState(false);
}

void MainWindow::onConnectionMenusEnabled(bool enabled)
{
    for (QPushButton *button : {ui->pushButton_measure, ui->pushButton_configure, ui->btn_IEC, ui->btn_FlickerUI})
        button->setEnabled(enabled);
    Application *app = Application::instance();
    if (Ui::OtherWidget *panel = app && app->otherWidget() ? app->otherWidget()->getUI() : nullptr) {
        panel->motorButton->setEnabled(enabled);
        panel->xyButton->setEnabled(enabled);
    }
    sendBtnStates();
}

void MainWindow::deviceConnectedToServer(int deviceNumber)
{
    Q_UNUSED(deviceNumber)
}

void MainWindow::onObjectDisconnected(int deviceNumber, int code)
{
    GcfgStoreSetting *store = GcfgStoreSetting::instance();
    emit store->sig_updateStorageProgress(StorageProgressClosed);
    qDebug().nospace() << "Object disconnected device index = " << deviceNumber;

    if (m_connected) {
        closeLoadDialog();
        closeFileDialog();
        MessageBoxInfo *box = MessageBoxInfo::instance();
        if (box->isVisible())
            box->close();
        if (Application *app = Application::instance(); app && app->otherWidget())
            app->otherWidget()->hide();
        if (connectwidgetForm *dialog = ProcessObjects::connectionDialog())
            dialog->hide();
        emit sigCloseDialog();
        m_connected = false;
        slotCloseDeviceConnected(true);
    } else if (T830Object *slot = session(deviceNumber); slot && slot->isConnected()) {
        // The window had let the connection go already, the session not: its
        // link must not outlive the report.
        slot->handleDisconnection();
    }
    ui->labStoreCounts->setText(QString::number(store->storedCount()));

    if (code != NormalDisconnect && !m_resetConfirmed)
        MessageBoxInfo::instance()->showMessage(tr("Error"), tr("Connection failed"), MessageBoxInfo::Information,
                                                this);
    m_resetConfirmed = false;
}

void MainWindow::closeFileDialog()
{
    if (!m_fileDialog || !m_fileDialog->isVisible())
        return;
    // A box opened over the picker goes first.
    QWidget *modal = QApplication::activeModalWidget();
    if (modal && modal != m_fileDialog)
        modal->close();
    m_fileDialog->close();
}

void MainWindow::slotCloseDeviceConnected(bool forced)
{
    const int deviceNumber = m_currentDevice;
    GcfgDataInteg *integ = GcfgDataInteg::instance();
    GcfgStoreSetting *store = GcfgStoreSetting::instance();
    if (forced) {
        // The link is gone: nothing to ask, a running integration or store ends.
        if (integ)
            integ->slotIntegDealWithDisconnected(GcfgDataInteg::SceneForced);
        store->windingUp(true);
    } else {
        if (integ && integ->slotIntegDealWithDisconnected(GcfgDataInteg::SceneDisconnect))
            return;
        const PopWindowProcess storeAnswer = slotStoreReset(DisconnectDevice);
        if (storeAnswer == PopWindowCancelled)
            return;
        if (storeAnswer == NoPopWindow
            && MessageBoxInfo::instance()->showMessage(tr("Disconnect device"),
                                                       tr("Are you sure to disconnecting the remote device?"),
                                                       MessageBoxInfo::Question, this)
                   != Yes)
            return;
    }

    if (GcfgDataIecHarmonic *iec = GcfgDataIecHarmonic::instance())
        iec->resetOnDisconnect();
    m_connected = false;
    if (connectwidgetForm *dialog = ProcessObjects::connectionDialog())
        dialog->setDeviceConnected(deviceNumber - 1, false);

    // The session stays for the next connection of its slot; only its link ends.
    if (T830Object *slot = session(deviceNumber)) {
        slot->handleDisconnection();
        deviceButton(deviceNumber)->setStyleSheet(QString::fromLatin1(AddDeviceStyle));
        qDebug().nospace() << "Release object, device number = " << deviceNumber;
    }
    ui->Btn_connectDevice1->setConnected(false);
    store->setInstrumentConverting(false);
    store->setWindowsReady(false);
}

MainWindow::PopWindowProcess MainWindow::slotStoreReset(MainWindow::ResetStoreMethod resetMethod)
{
    if (!m_connected) {
        qDebug("m_deviceConnectStatus = false!");
        return NoPopWindow;
    }
    GcfgStoreSetting *store = GcfgStoreSetting::instance();
    if (store->state() == GcfgStoreSetting::Reset)
        return NoPopWindow;

    QString title;
    QString text;
    switch (resetMethod) {
    case StopStore:
        title = tr("Stop Store");
        text = tr("Storage will be stopped and reset, Do you want to execute?");
        break;
    case DisconnectDevice:
        title = tr("Disconnect device");
        text = tr("Storage is in progress now. Do you want to disconnect?");
        break;
    case ExitProgram:
        title = tr("Warning");
        text = tr("Storage is in progress now. Do you want to exit?");
        break;
    default:
        qWarning("Unknown store reset method %d", int(resetMethod));
        return NoPopWindow;
    }

    MessageBoxInfo *box = MessageBoxInfo::instance();
    QString detail;
    if (store->storedCount() != 0)
        detail = box->fontMetrics().elidedText(tr("SavePath: ") + storePath(), Qt::ElideRight, box->detailWidth());
    if (box->showMessage(title, text, MessageBoxInfo::Question, this, detail) != Yes)
        return PopWindowCancelled;

    m_resetConfirmed = true;
    switch (resetMethod) {
    case StopStore: store->setState(GcfgStoreSetting::Reset); break;
    case DisconnectDevice: store->windingUp(false); break;
    case ExitProgram: store->windingUp(true); break;
    }
    return PopWindowConfirmed;
}

QString MainWindow::storePath()
{
    if (m_config->value(QString::fromLatin1(SaveFilePositionKey), SaveToInstrument).toInt() != 0)
        return getInstrumentStorePath();
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return m_config->value(QString::fromLatin1(SaveFilePathKey), documents + QLatin1String(DefaultSaveFolder))
        .toString();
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
