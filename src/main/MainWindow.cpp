/*
 * Builds the viewer's main window from the generated form and connects its buttons, the launcher
 * link and the measurement windows to helper objects. A click lands in a slot here and is handed
 * on: analysis pages to m_switcher, split-screen displays to m_combination, button locks to
 * m_gate, storage to m_storage, sessions to m_devices. Pages sit in one stacked widget and are
 * found through m_windowMap. The window itself handles the language switch, the exit questions and
 * the clean-up when a connection ends. The helpers must exist before the connections are made,
 * which fixes the constructor's order.
 */
#include "MainWindow.h"

#include "BoxStacking.h"
#include "PlainIniFormat.h"
#include "PopupHooks.h"
#include "ToolActions.h"
#include "WindowFrame.h"

#include "SettingsKeys.h"
#include "InstrumentCommands.h"
#include "Application.h"
#include "ConnectControls.h"
#include "ConnectManager.h"
#include "ControlStates.h"
#include "DeviceSessions.h"
#include "FileExplorer.h"
#include "menufile_manager.h"
#include "FileSaveSettingView.h"
#include "FunctionButtonGate.h"
#include "connectwidgetForm.h"
#include "CycleMeasure.h"
#include "GXYViewDataManager.h"
#include "GcfgDataIecHarmonic.h"
#include "GcfgDataInteg.h"
#include "GcfgDataMeasure.h"
#include "GcfgDataTrend.h"
#include "GcfgDataVector.h"
#include "GcfgDataWave.h"
#include "Help.h"
#include "GcfgStoreSetting.h"
#include "GglobalDataTable.h"
#include "GPowerAnalyzer.h"
#include "LauncherCommands.h"
#include "MeasureWindow.h"
#include "MeasureWindows.h"
#include "MessageBoxInfo.h"
#include "NativeWindow.h"
#include "MasterSlave.h"
#include "OtherWidget.h"
#include "PrintSettingView.h"
#include "ProcessObjects.h"
#include "RawDataStorage.h"
#include "SplitBorderWidget.h"
#include "Replay.h"
#include "Settings.h"
#include "SettingsAccess.h"
#include "ShownWindowsQuery.h"
#include "SplitterWidget.h"
#include "StorageControls.h"
#include "StoreProgressDialog.h"
#include "StorageSettingView.h"
#include "StoreCopyItem.h"
#include "T830Object.h"
#include "RangeWindow.h"
#include "UserIniFolder.h"
#include "WindowCombination.h"
#include "WindowDataRequests.h"
#include "WindowSwitcher.h"
#include "WinBar.h"
#include "WinFFT.h"
#include "WinFlicker.h"
#include "WinIECHarmonic.h"
#include "IntegNormalSettingView.h"
#include "IntegControls.h"
#include "WinInteg.h"
#include "WinLVRT.h"
#include "WinMotor.h"
#include "WinNumeric.h"
#include "widget/Widget.h"
#include "ui_MainWindow.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QDateTime>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QSettings>
#include <QStandardPaths>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// Part of the settings file's location, together with ConfigurationNameFormat and the instance
// number: a changed value would make the program start with empty settings.
const char OrganisationName[] = "TessivonInfo";
const char WindowTitle[] = "Corlan Orbit55 Viewer";
const char WindowIcon[] = ":/top/logo_corlan.png";
const char BootPictureStyle[] = "border-image: url(:/boot/BG_corlan.png);";
const char LogoStyle[] = "border-image: url(:/LeftMenu/logo_corlan.png);\nmargin-left:8px;\nmargin-right:8px;";
const char TitleLogoStyle[] = "border-image: url(:/top/logo_corlan.png);";
constexpr QSize LogoSize(90, 29);

const char InternalStoreFolder[] = "Save";
const char UsbStoreFolder[] = "USB";
const char StoreFolder[] = "FileSave";

const char CentralAreaStyle[] = "background-color: rgb(185, 212, 223);";

const char IntegEndDateFormat[] = "yyyy/MM/dd hh:mm:ss";

// Indicators without a connection.
const char DisabledVoltageStyle[] = "border-image:url(:/Element/Disable/U%1.png)";
// As in the voltage pattern above, %1 takes the element number from 1 to 8, so element 3 gets
// I3.png.
const char DisabledCurrentStyle[] = "border-image:url(:/Element/Disable/I%1.png)";
const char NormalIndicatorStyle[] = "border-image:url(:/Others/LabNormal.png)";
const char ActiveIndicatorStyle[] = "border-image:url(:/Others/LabActive.png)";

// The message box's answer for Ok.
constexpr int Yes = 1;

} // namespace

// Sets up in order of dependence: configuration and launcher link, the form, the pages, the
// helpers, then the connections and the process-wide registrations. Registering the window earlier
// could let a page call a forwarding method whose helper does not exist yet.
MainWindow::MainWindow(int &instanceNumber, QWidget *parent)
    : QMainWindow(parent, Qt::WindowFlags())
{
    // Each instance number has a configuration of its own, so copies running side by side do not
    // overwrite each other's settings. The window is the parent and frees the object.
    m_config = new QSettings(PlainIniFormat::format(), QSettings::UserScope, QString::fromLatin1(OrganisationName),
                             QString::fromLatin1(ConfigurationNameFormat).arg(instanceNumber), this);
    // No IEC run exists before this program starts one: a state left by a
    // program that ended during a run would keep every display locked.
    m_config->setValue(SettingsKeys::IecMeasureState, int(GcfgDataIecHarmonic::IEC_MEASURE_STOP));

    // Created before the form so that collectButtons() can take the buttons as soon as setupUi()
    // has made them.
    m_launcher = new LauncherCommands(this);

    // Drops the system's frame: the form brings its own title and its own exit, maximise and
    // minimise buttons.
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowMaximizeButtonHint);

    // Loaded now, installed only when the user switches to Chinese.
    if (!m_translator.load(QString::fromLatin1(TranslationResource)))
        qWarning("Translation %s not loaded", TranslationResource);

    // A form already registered for the process is reused; otherwise the new one is registered so
    // that others find it. The destructor deletes it in both cases.
    ui = ProcessObjects::mainWindowForm();
    if (!ui) {
        ui = new Ui_MainWindow();
        ProcessObjects::setMainWindowForm(ui);
    }
    ui->setupUi(this);
    m_launcher->collectButtons(ui);

    ui->widget_windowTitle->hide();
    ui->frame_LeftMenu->hide();
    ui->frame_Tool_2->hide();

    // The size is taken after the three parts above are hidden, so they do not count towards the
    // minimum size.
    adjustSize();
    setMinimumSize(size());

    // The windows made from here to the print settings page get no parent, so Qt does not free
    // them with this window; the destructor deletes them by hand.
    m_rangeWindow = new RangeWindow();
    m_winInteg = new WinInteg();
    m_integControls = new IntegControls(this);
    // The integration window changes the main window's buttons through this object, so the object
    // must live longer: the destructor deletes the integration window first.
    m_winInteg->setControlsHost(m_integControls);
    // The integration model finds the normal integration page from the root
    // of the settings pages; the integration window keeps owning it.
    getSettingView()->attachView(m_winInteg->normalSettingView());
    m_storageSettingView = new StorageSettingView();
    m_storeCopyItem = new StoreCopyItem();
    m_fileSaveSettingView = new FileSaveSettingView();
    m_printSettingView = new PrintSettingView();
    m_frame = new WindowFrame(this);
    m_tools = new ToolActions(this);
    initPages();
    m_measureWindows = new MeasureWindows(this, this);
    m_devices = new DeviceSessions(this);
    m_gate = new FunctionButtonGate(this);
    m_requests = new WindowDataRequests(this);
    // The switcher and the combination both receive the gate and the request object as pointers,
    // so those two have to be built before them.
    m_switcher = new WindowSwitcher(this, m_gate, m_requests);
    m_combination = new WindowCombination(this, m_gate, m_requests);
    m_controlStates = new ControlStates(this);
    m_storage = new StorageControls(this, m_devices);
    m_storeProgress = new StoreProgressDialog(this);
    initControlStates();
    // Uses the button group and the help window from initPages() and many of the helpers built
    // above, so it cannot move further up.
    connectSignals();
    connectModuleButtons();
    // Sends the start button's events through eventFilter() first, where the gate can refuse a
    // press.
    ui->btn_Start->installEventFilter(this);

    // Pages and panels reach the main window through the widget base; the
    // notice must not outlive the window.
    Widget::setMainWindow(this, [window = QPointer<MainWindow>(this)] {
        if (window)
            window->sendBtnStates();
    });
    // Every dialog and panel stays above this window, embedded or not.
    new BoxStacking(this);
    // Registers this window as the process-wide host; the destructor withdraws it, provided the
    // entry still names this window.
    ConfigModelHost::setCurrent(this);
    // The explorer's pop-ups cannot reach the application and this window
    // themselves.
    PopupHooks::install(
        this,
        [](QWidget *popup) {
            if (Application *app = Application::instance())
                app->setCurrentPopup(popup);
        },
        [this](QWidget *dialog) { connect(this, &MainWindow::sigCloseDialog, dialog, &QWidget::hide); });
    connect(ui->pushButton_configure, &QPushButton::clicked, this, &MainWindow::onShowSettingWidget);
    connect(ui->btnExit, &QPushButton::clicked, this, &MainWindow::slotExitWindow);
    connect(ui->btnMax, &QPushButton::clicked, this, &MainWindow::slotMaxOrNormalWindow);
    connect(ui->btnMin, &QPushButton::clicked, this, &MainWindow::slotSetMinWindow);
    connect(ui->ScreenShot, &QPushButton::clicked, this, &MainWindow::slotPrintScreen_clicked);
    connect(ui->FileSave, &QPushButton::clicked, this, &MainWindow::slotSave_clicked);
    connect(ui->PrintSetting, &QPushButton::clicked, this, &MainWindow::slotPrint_clicked);

    // Drives the clock in timerEvent(). A coarse timer may be off by about five percent, which
    // does no harm to a display that is simply refreshed.
    startTimer(ClockIntervalMs, Qt::CoarseTimer);

    ui->PrintSetting->setEnabled(false);

    // The geometry is read after a delay because the window is not shown yet and its place and
    // size can still change. Passing the window as context cancels the call if it is destroyed
    // first.
    QTimer::singleShot(GeometrySettleMs, this, [this] { m_normalGeometry = geometry(); });

    setWindowIcon(QIcon(QString::fromLatin1(WindowIcon)));
    setWindowTitle(QString::fromLatin1(WindowTitle));
    ui->label->setText(QString::fromLatin1(WindowTitle));

    ui->logo->setFixedSize(LogoSize);
    ui->logo->setStyleSheet(QString::fromLatin1(LogoStyle));
    ui->logo->setAlignment(Qt::AlignCenter);
    ui->Btn_logo->setStyleSheet(QString::fromLatin1(TitleLogoStyle));
}

// Process-wide entries are withdrawn first, the host entries only while they still name this
// window, so that another window's registration survives. Then the objects without an owner go,
// and the form after them. Children such as m_config and m_launcher are left to Qt.
MainWindow::~MainWindow()
{
    if (Widget::mainWindow() == this)
        Widget::setMainWindow(nullptr, nullptr);
    if (ConfigModelHost::current() == this)
        ConfigModelHost::setCurrent(nullptr);
    PopupHooks::uninstall(this);
    delete m_settingView;
    m_settingView = nullptr;
    delete m_measureWindows;
    // Set to null because other methods test this pointer before use and may still be called while
    // the remaining objects are deleted.
    m_measureWindows = nullptr;
    delete m_rangeWindow;
    m_rangeWindow = nullptr;
    delete m_winInteg;
    delete m_integControls;
    delete m_storageSettingView;
    delete m_storeCopyItem;
    delete m_fileSaveSettingView;
    delete m_printSettingView;
    // The sessions live as long as the window.
    delete m_devices;
    m_devices = nullptr;

    // Deleting a button group leaves its buttons alone; they belong to the form.
    delete m_windowButtonGroup;
    delete m_connectButtonGroup;
    // The stacked widget became the parent of the splitter and the explorers when they were added.
    // Deleting them here takes them out of it, so they are not freed a second time with the
    // window's children.
    delete m_splitter;
    for (FileExplorer *&explorer : m_fileExplorers) {
        delete explorer;
        explorer = nullptr;
    }
    delete m_fileManager;
    m_fileManager = nullptr;
    // Panes the split screen does not show have no parent.
    for (const QPointer<QWidget> &pane : qAsConst(m_panes)) {
        // A pane that has a parent is freed by that parent, and the guarded pointer skips one that
        // is already gone, such as a pane deleted with the splitter.
        if (pane && !pane->parent())
            delete pane.data();
    }
    // The shared entry goes before the form does, so that a later look-up finds null and not a
    // deleted form.
    if (ProcessObjects::mainWindowForm() == ui)
        ProcessObjects::setMainWindowForm(nullptr);
    delete ui;
    ui = nullptr;
    delete m_fileDialog;
}

// Builds the view at the first request, which the constructor already makes in order to attach the
// integration page. Code that must not create it, such as changeLanguage(), tests m_settingView
// directly.
SettingView *MainWindow::getSettingView()
{
    if (!m_settingView)
        m_settingView = new SettingView;
    return m_settingView;
}

void MainWindow::onShowSettingWidget()
{
    getSettingView()->showWidget();
}

void MainWindow::showMessage(const QString &title, const QString &text)
{
    MessageBoxInfo::instance()->showMessage(title, text, MessageBoxInfo::Information);
}

bool MainWindow::isMessageShown() const
{
    return MessageBoxInfo::instance()->isVisible();
}

QString MainWindow::chooseDirectory(const QString &caption, const QString &directory)
{
    return getExistingDirectory(this, caption, directory, QFileDialog::ShowDirsOnly);
}

// Any answer other than 1 counts as a refusal, so closing the box without choosing Ok does not
// confirm.
bool MainWindow::confirm(const QString &title, const QString &text)
{
    return MessageBoxInfo::instance()->showMessage(title, text, MessageBoxInfo::Question, this) == Yes;
}

// Every value other than Averaging and LineFilter ends at the frequency filter's label, so a new
// kind of indicator needs a branch of its own.
void MainWindow::setIndicator(Indicator indicator, bool active)
{
    QLabel *label = indicator == Indicator::Averaging    ? ui->lab_Avg
        : indicator == Indicator::LineFilter             ? ui->lab_LineFilter
                                                         : ui->lab_FreqFilter;
    label->setStyleSheet(QString::fromLatin1(active ? ActiveIndicatorStyle : NormalIndicatorStyle));
}

// In Qt pos() includes the window frame while geometry() leaves it out. The two can be combined
// here because the window has no system frame.
QRect MainWindow::windowFrame() const
{
    return QRect(pos(), geometry().size());
}

void MainWindow::resetWindowButtons()
{
    applyInitialButtonStates();
    ui->lab_Scale->setStyleSheet(QString::fromLatin1(NormalIndicatorStyle));
}

// Searches all descendants by object name. An unknown name changes nothing but leaves a warning,
// so renaming a label in the form shows up at run time and not when compiling.
void MainWindow::setWindowLabelText(const QString &labelName, const QString &text)
{
    if (auto *label = findChild<QLabel *>(labelName))
        label->setText(text);
    else
        qWarning().noquote() << "No label named" << labelName;
}

// Emptying the split screen before the numeric pane is put in leaves that pane alone on the page.
void MainWindow::showNumericAlone()
{
    showStackedWidget(MultiWindowsPageIndex);
    m_splitter->clear();
    m_splitter->showWindow(SplitterWidget::NumericPosition);
}

// SaveFile gives a save dialog; every other value of acceptMode gives an open dialog.
QString MainWindow::chooseFilePath(const QString &caption, const QString &start, int acceptMode,
                                  const QString &filter)
{
    return getFileName(this, caption, start, acceptMode == SaveFile ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen,
                       filter);
}

// Fills the central area with the split screen and one file explorer per device, and groups the
// display buttons. The measurement pages are not built here.
void MainWindow::initPages()
{
    m_help = new Help(this);
    UserIniFolder::apply();

    ui->Btn_connectDevice2->hide();
    ui->Btn_connectDevice3->hide();
    ui->Btn_connectDevice4->hide();

    // The start picture stays until showCentralArea() replaces the style and shows the stack;
    // showDisconnectedLook() brings it back.
    ui->frame_window->setStyleSheet(QString::fromLatin1(BootPictureStyle));
    ui->stackedWidget->hide();

    m_splitter = new SplitterWidget();
    ui->stackedWidget->addWidget(m_splitter);
    m_fileManager = new menufile_manager();
    // Entered by hand, because the splitter goes straight into the stack and not through
    // onCenterWidgetAdded().
    m_windowMap.insert(MultiWindowsPageIndex, m_splitter);

    for (int device = 0; device < FileExplorerCount; ++device) {
        auto *explorer = new FileExplorer();
        m_fileExplorers[device] = explorer;
        // Gives the explorers consecutive page keys: device 0 gets FileExplorerPageBase itself,
        // device 1 the next one.
        onCenterWidgetAdded(FileExplorerPageBase + device, explorer);
        connect(this, &MainWindow::sigReplaySwitch, explorer, &FileExplorer::slotReplaySwitch);
        connect(this, &MainWindow::sigFTPDownloadReplayFile, explorer, &FileExplorer::slotFTPDownloadReplayFile);
        connect(this, &MainWindow::sigFTPDisConnect, explorer, &FileExplorer::slotFTPDisConnect);
        // One signal feeds two receivers, and direct connections run in the order they were made:
        // slotShowReplay() switches to the replay page first, then sigFilePath carries the path on
        // to it. Swapping the two lines would deliver the path before the switch.
        connect(explorer, &FileExplorer::sigReplayPath, this, &MainWindow::slotShowReplay);
        connect(explorer, &FileExplorer::sigReplayPath, this, &MainWindow::sigFilePath);
        connect(explorer, &FileExplorer::sigReplayCopyEnd, this, &MainWindow::sigReplayCopyEnd);
        connect(explorer, &FileExplorer::sigReplayCopyFailed, this, &MainWindow::sigReplayCopyFailed);
    }

    m_windowButtonGroup = new QButtonGroup();
    const QList<QPushButton *> windowButtons = {ui->btn_NumericUI, ui->btn_WaveUI, ui->btn_VectorUI, ui->btn_TrendUI,
                                                ui->btn_BarUI,     ui->btn_IEC,    ui->btn_FlickerUI};
    // The id is the number of buttons already in the group, so the ids follow the list from 0 for
    // numeric to 6 for flicker.
    for (QPushButton *button : windowButtons)
        m_windowButtonGroup->addButton(button, m_windowButtonGroup->buttons().size());
    // Lets several displays be checked together, as the split screen needs, and lets all of them
    // be unchecked.
    m_windowButtonGroup->setExclusive(false);
    m_connectButtonGroup = new QButtonGroup();
}

// The module buttons of the form and of the panel of further functions.
void MainWindow::connectModuleButtons()
{
    connect(ui->btn_CombineUI, &QPushButton::clicked, this, &MainWindow::slotChangeMutiWindowsMode);
    connect(ui->btn_NumericUI, &QPushButton::clicked, this, &MainWindow::slotNumericModular_toggled);
    connect(ui->btn_WaveUI, &QPushButton::clicked, this, &MainWindow::slotWaveModular_toggled);
    connect(ui->btn_VectorUI, &QPushButton::clicked, this, &MainWindow::slotVectorModular_toggled);
    connect(ui->btn_BarUI, &QPushButton::clicked, this, &MainWindow::slotBarModular_toggled);
    connect(ui->btn_TrendUI, &QPushButton::clicked, this, &MainWindow::slotTrendModular_toggled);
    connect(ui->btn_FFTUI, &QPushButton::clicked, this, &MainWindow::slotFFTModular_toggled);
    connect(ui->btn_FlickerUI, &QPushButton::clicked, this, &MainWindow::slotFlickerModular_toggled);
    connect(ui->btn_IEC, &QPushButton::clicked, this, &MainWindow::slotIECModular_toggled);
    connect(ui->FileManagerBtn, &QPushButton::clicked, this, &MainWindow::slotFileManager_clicked);
    // The panel has to exist by now: its buttons are connected at this point and nowhere else in
    // this class.
    Ui::OtherWidget *panel = furtherFunctions();
    if (!panel)
        return;
    connect(panel->motorButton, &QPushButton::clicked, this, &MainWindow::slotMotorModular_toggled);
    connect(panel->xyButton, &QPushButton::clicked, this, &MainWindow::slotXyModular_toggled);
    connect(panel->cycleButton, &QPushButton::clicked, this, &MainWindow::slotCycleModular_toggled);
    connect(panel->lvrtButton, &QPushButton::clicked, this, &MainWindow::slotLVRTModular_toggled);
    connect(panel->masterSlaveButton, &QPushButton::clicked, this, &MainWindow::slotMSModular_toggled);
    connect(panel->replayButton, &QPushButton::clicked, this, &MainWindow::slotReplayModular_toggled);
}

// Connects the launcher's requests, the integration and storage models and the run buttons to
// their receivers. It runs once, from the constructor; a second call would double the connections
// that are not marked unique.
void MainWindow::connectSignals()
{
    connect(m_connectButtonGroup, &QButtonGroup::idReleased, this, &MainWindow::deviceConnectedToServer);
    connect(m_devices, &DeviceSessions::connectionEntryOpened, m_requests, &WindowDataRequests::clearIecOrFlicker);
    connect(m_launcher, &LauncherCommands::showRequested, this, [this] {
        show();
        qDebug() << "Main window shown:" << isVisible();
    });
    connect(m_launcher, &LauncherCommands::focusRequested, this, &MainWindow::activateIfViewable);
    connect(m_launcher, &LauncherCommands::languageRequested, this, &MainWindow::changeLanguage);
    connect(m_launcher, &LauncherCommands::masterSlaveDataRequested, this, &MainWindow::requestMasterSlaveData);
    connect(m_launcher, &LauncherCommands::otherCopyShown, this, &MainWindow::onOtherCopyShown);
    connect(m_launcher, &LauncherCommands::commandHandled, this, &MainWindow::releaseHiddenMasterSlave);
    connect(m_help, &Help::sigLanguage, this, &MainWindow::sendLanguageChange);
    if (Application *app = Application::instance(); app && app->otherWidget())
        connect(ui->btn_AllView, &QPushButton::clicked, app->otherWidget(), &OtherWidget::showAllFunction);

    if (GcfgDataInteg *integ = GcfgDataInteg::instance()) {
        connect(integ, &GcfgDataInteg::sigIntegTimeSetting, this, &MainWindow::onIntegTimeSetting);
        connect(integ, &GcfgDataInteg::sigIntegEndTimeSetting, this, &MainWindow::onIntegEndTimeSetting);
        // Both ends are process-wide objects that do not depend on this window, so without the
        // unique flag another main window would make the slot run twice for each change.
        connect(GPowerAnalyzer::instance(), &GPowerAnalyzer::wiringChanged, integ, &GcfgDataInteg::slotWiringChanged,
                Qt::UniqueConnection);
    }
    m_controlStates->connectModules();
    m_storage->connectStore();
    connect(ui->btn_StoreReset, &QPushButton::clicked, this, &MainWindow::onbtnStoreResetClick);
    connect(ui->btn_StoreSetting, &QPushButton::clicked, m_storageSettingView, &StorageSettingView::showWidget);
    GcfgStoreSetting *store = GcfgStoreSetting::instance();
    connect(store, &GcfgStoreSetting::sig_showCopyItemPopWindow, this, &MainWindow::onShowCopyItemPopWindow);
    connect(m_storeCopyItem, &StoreCopyItem::copiedItemFromTo, store, &GcfgStoreSetting::onCopiedItemFromTo);
    // The launcher's integration commands arrive as clicks on these buttons.
    connect(ui->btn_IntgStart, &QPushButton::clicked, m_winInteg, &WinInteg::onIntegStartPauseClicked);
    connect(ui->btn_IntgReset, &QPushButton::clicked, m_winInteg, &WinInteg::onIntegResetClicked);
    connect(ui->btn_IntgSetting, &QPushButton::clicked, m_winInteg, &WinInteg::onIntegSettingClicked);
    connect(ui->btn_IndepIntegSwitch, &QPushButton::clicked, m_winInteg, &WinInteg::onIntegIndepStateChanged);
    connect(m_launcher, &LauncherCommands::commandReceived, this, &MainWindow::onCommandReceived);
    connect(ConnectManager::instance(), &ConnectManager::connectStateChanged, this, &MainWindow::onConnectStateChanged);

    // The run controls act through the measurement windows, whichever session is current.
    connect(ui->btn_Start, &QPushButton::clicked, m_measureWindows, &MeasureWindows::slotStartPauseStatus);
    connect(ui->btn_Single, &QPushButton::clicked, m_measureWindows, &MeasureWindows::slotSetSingleStatus);
    connect(this, &MainWindow::sigCloseCurrrntWidget, m_measureWindows, &MeasureWindows::onCloseCurrentWidget);
    // A new configuration table regroups the elements by wiring group.
    connect(GglobalDataTable::instance(), &GglobalDataTable::sigConfigTableChanged, GPowerAnalyzer::instance(),
            &GPowerAnalyzer::updateElementWiringId, Qt::UniqueConnection);
}

void MainWindow::sendBtnStates()
{
    m_launcher->sendBtnStates();
}

// The pane is returned without a parent. m_panes keeps a guarded pointer to it, so that the
// destructor can free it if no split screen has taken it in by then.
QWidget *MainWindow::wrapInPane(QWidget *window)
{
    // The frame shows which pane of the split screen is the selected one.
    auto *pane = new SplitBorderWidget();
    pane->addWidget(window);
    m_panes << pane;
    return pane;
}

// Takes a key of m_windowMap, such as MultiWindowsPageIndex, and not the page's position in the
// stack.
void MainWindow::showStackedWidget(int windowBit)
{
    m_switcher->showStackedWidget(windowBit);
}

void MainWindow::applyMeasureMode(int windowIndex)
{
    m_requests->applyMeasureMode(windowIndex);
}

void MainWindow::checkWindowButton(int windowIndex)
{
    m_requests->checkWindowButton(windowIndex);
}

bool MainWindow::isIECHarmonicOrFlicker() const
{
    return m_requests->isIecOrFlicker();
}

void MainWindow::enterMultiWindowMode()
{
    m_combination->enterMultiWindowMode();
}

void MainWindow::slotChangeMutiWindowsMode()
{
    m_combination->slotChangeMutiWindowsMode();
}

// The five display buttons share toggleWindow() and differ only in the position they pass. The
// analysis windows further down go through m_switcher instead.
void MainWindow::slotNumericModular_toggled()
{
    m_combination->toggleWindow(WindowCombination::Numeric);
}

void MainWindow::slotWaveModular_toggled()
{
    m_combination->toggleWindow(WindowCombination::Wave);
}

void MainWindow::slotVectorModular_toggled()
{
    m_combination->toggleWindow(WindowCombination::Vector);
}

void MainWindow::slotBarModular_toggled()
{
    m_combination->toggleWindow(WindowCombination::Bar);
}

void MainWindow::slotTrendModular_toggled()
{
    m_combination->toggleWindow(WindowCombination::Trend);
}

void MainWindow::sendCombinedDataRequest()
{
    m_requests->sendCombinedDataRequest();
}

void MainWindow::prepareCombinedNumeric()
{
    m_requests->prepareCombinedNumeric();
}

void MainWindow::requestMasterSlaveData()
{
    m_requests->requestMasterSlaveData();
}

// The flags are set through a static method, so this does not depend on m_requests having been
// built.
void MainWindow::setCombinationFlag(int position, bool on)
{
    WindowDataRequests::setCombinationFlag(position, on);
}

void MainWindow::showCentralArea()
{
    ui->frame_window->setStyleSheet(QString::fromLatin1(CentralAreaStyle));
    ui->stackedWidget->show();
    // Lays the window out at once and not at the next round of the event loop, so that code
    // reading the stack's width or height right afterwards gets the size it has when shown.
    if (QLayout *layout = ui->centralWidget->layout())
        layout->activate();
}

// Connects the replay window with the explorers through this window's signals. A chosen path
// travels from sigReplayPath over sigFilePath to onFilePath(), a download request the other way.
// The unique flag lets the method be called again for the same replay window without doubling
// anything.
void MainWindow::linkReplay(Replay *replay)
{
    connect(replay, &Replay::sigOpenFileSystem, this, &MainWindow::slotOpenFileSystem, Qt::UniqueConnection);
    connect(replay, &Replay::sigFTPDownloadReplayFile, this, &MainWindow::sigFTPDownloadReplayFile,
            Qt::UniqueConnection);
    connect(replay, &Replay::sigFTPDisConnect, this, &MainWindow::sigFTPDisConnect, Qt::UniqueConnection);
    connect(this, &MainWindow::sigResetReplay, replay, &Replay::onClearWin, Qt::UniqueConnection);
    connect(this, &MainWindow::sigFilePath, replay, &Replay::onFilePath, Qt::UniqueConnection);
    connect(this, &MainWindow::sigReplayCopyEnd, replay, &Replay::onCacheConfig, Qt::UniqueConnection);
    connect(this, &MainWindow::sigReplayCopyFailed, replay, &Replay::onCopyFailed, Qt::UniqueConnection);
}

// Hands out plain pointers into the form, valid as long as the form exists. The indicator arrays
// count from 0, so element 1 is entry 0.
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
    // Built-in arrays cannot be assigned, hence the copy. A label left out of the lists above
    // would become a null entry, which showDisconnectedLook() would then dereference.
    std::copy(std::begin(voltage), std::end(voltage), std::begin(controls.voltageIndicators));
    std::copy(std::begin(current), std::end(current), std::begin(controls.currentIndicators));
    return controls;
}

void MainWindow::slotOpenFileSystem(bool open)
{
    Q_UNUSED(open)
    m_switcher->slotOpenFileSystem();
}

void MainWindow::slotShowReplay()
{
    m_switcher->slotShowReplay();
}

void MainWindow::slotFileManager_clicked()
{
    m_switcher->slotFileManager_clicked();
}

void MainWindow::slotReReady()
{
    m_switcher->slotReReady();
}

void MainWindow::slotConnectIntegStartInvoke()
{
    m_switcher->slotConnectIntegStartInvoke();
}

void MainWindow::slotFFTModular_toggled()
{
    m_switcher->slotFFTModular_toggled();
}

void MainWindow::slotFlickerModular_toggled()
{
    m_switcher->slotFlickerModular_toggled();
}

void MainWindow::slotIECModular_toggled()
{
    m_switcher->slotIECModular_toggled();
}

void MainWindow::slotMotorModular_toggled()
{
    m_switcher->slotMotorModular_toggled();
}

void MainWindow::slotCycleModular_toggled()
{
    m_switcher->slotCycleModular_toggled();
}

void MainWindow::slotXyModular_toggled()
{
    m_switcher->slotXyModular_toggled();
}

void MainWindow::slotLVRTModular_toggled()
{
    m_switcher->slotLVRTModular_toggled();
}

void MainWindow::slotMSModular_toggled()
{
    m_switcher->slotMSModular_toggled();
}

void MainWindow::slotReplayModular_toggled()
{
    m_switcher->slotReplayModular_toggled();
}

// There is no connect() for this slot: setupUi() links it by its name, made of the button's object
// name and the signal. Renaming either one cuts the link without a compile error.
void MainWindow::on_pushButton_measure_clicked()
{
    m_rangeWindow->refreshWindow();
    m_rangeWindow->show();
}

void MainWindow::enableAnalysisButtons(bool enable)
{
    m_gate->enableAnalysisButtons(enable);
}

void MainWindow::clearModuleButtons()
{
    m_gate->clearModuleButtons();
}

void MainWindow::applyInitialButtonStates()
{
    m_gate->applyInitialButtonStates();
}

// Returning true stops the event before the button sees it. Everything the gate does not refuse
// takes the normal way through the base class.
bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (m_gate && m_gate->refusesHoldPress(watched, event))
        return true;
    return QMainWindow::eventFilter(watched, event);
}

quint16 MainWindow::launcherPort() const
{
    return m_launcher->launcherPort();
}

void MainWindow::setDeviceIndex(int index)
{
    m_launcher->setDeviceIndex(index);
}

// Keeps the picker in m_fileDialog so that closeFileDialog() can close it from outside while
// exec() is still running. The dialog is not freed when exec() returns, so the callers can read
// the selection; the next picker or the destructor frees it.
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
    // The parent is ignored because replaceFileDialog() creates the picker without one.
    Q_UNUSED(parent)
    QFileDialog *dialog = replaceFileDialog(caption, directory);
    dialog->setFileMode(QFileDialog::Directory);
    dialog->setOptions(options | QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    // An empty string tells the caller that nothing was chosen. The same happens when
    // closeFileDialog() ends the dialog, since closing counts as rejecting.
    if (dialog->exec() != QDialog::Accepted || dialog->selectedUrls().isEmpty())
        return QString();
    return dialog->selectedUrls().first().toLocalFile();
}

QString MainWindow::getFileName(QWidget *parent, const QString &caption, const QString &directory,
                                QFileDialog::AcceptMode acceptMode, const QString &filter)
{
    Q_UNUSED(parent)
    QFileDialog *dialog = replaceFileDialog(caption, directory);
    // Allows a name that does not exist yet, which saving needs. It holds for opening too, so the
    // caller has to expect a path without a file.
    dialog->setFileMode(QFileDialog::AnyFile);
    if (!filter.isEmpty())
        dialog->setNameFilter(filter);
    dialog->setOptions(QFileDialog::DontUseNativeDialog);
    dialog->setAcceptMode(acceptMode);
    if (dialog->exec() != QDialog::Accepted || dialog->selectedUrls().isEmpty())
        return QString();
    return dialog->selectedUrls().first().toLocalFile();
}

// Gives a relative path without a separator at either end: Save and FileSave joined for internal
// storage, USB and FileSave otherwise. Internal storage is assumed when the settings or the stored
// value are missing.
QString MainWindow::getInstrumentStorePath()
{
    const Settings *settings = Settings::instance();
    const bool internal = settings ? settings->value(SettingsKeys::SysStoreSaveLocation, true).toBool() : true;
    return QString::fromLatin1(internal ? InternalStoreFolder : UsbStoreFolder) + QDir::separator()
           + QString::fromLatin1(StoreFolder);
}

// The result 0 means that no known window is shown: the stack is hidden or empty, or its page is
// not in the map. Otherwise the map is searched by value for the page's key.
int MainWindow::getCurrentWindowIndex() const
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

int MainWindow::instanceNumber() const
{
    return ProcessObjects::instanceNumber();
}

// The connection ends when the receiver is destroyed, so the callback may use the receiver without
// testing it.
void MainWindow::followSizeChanges(QObject *receiver, std::function<void(bool maximized)> onChange)
{
    connect(this, &MainWindow::sigSizeChanged, receiver, std::move(onChange));
}

// Stack and map have to be filled together: a page missing from the map is reported as 0 by
// getCurrentWindowIndex(). The stack becomes the page's parent.
void MainWindow::onCenterWidgetAdded(int widowIndex, QWidget *centerWidget)
{
    ui->stackedWidget->addWidget(centerWidget);
    m_windowMap.insert(widowIndex, centerWidget);
}

void MainWindow::activateIfViewable()
{
    // The shell keeps the copies it does not show unmapped; the window system
    // refuses the focus to such a window.
    NativeWindow::activateIfViewable(this);
}

// Activates before the command runs, so that the clicks it causes, and the dialogs they open, come
// after the request for focus.
void MainWindow::onCommandReceived(const QJsonObject &json)
{
    activateIfViewable();
    m_launcher->handleCommand(json);
}

// Exchanges the translator first and then refreshes each window that exists. Windows not built yet
// are passed over. A new window with its own translated texts has to be added to this list.
void MainWindow::changeLanguage(int index)
{
    // An index that names neither language is replaced by the choice made in the help window.
    if (index != English && index != Chinese)
        index = m_help->languageChoice();
    // Set before m_help->setLanguage(): should that call report the choice through sigLanguage,
    // sendLanguageChange() finds the index already in force and stops, and no loop arises.
    m_languageIndex = index;
    // The application would list the translator twice if it were installed
    // again, and one removal would then leave it in force.
    QCoreApplication::removeTranslator(&m_translator);
    // English needs no translator, since the texts in the source are then shown as they are.
    if (index == Chinese)
        QCoreApplication::installTranslator(&m_translator);

    m_help->setLanguage(index);
    // Renews the form's texts now, before the other windows. The translator change can also bring
    // a LanguageChange event, which repeats this in changeEvent().
    ui->retranslateUi(this);
    m_storeCopyItem->retranslate();
    WinBar::instance()->updateLanguage();
    RawDataStorage::instance()->retranslate();
    CycleMeasure::instance()->retranslateUi();
    MessageBoxInfo::instance()->updateLanguage();
    // This pointer and the windows behind it may be null, so each one is tested before use.
    MeasureWindows *windows = m_measureWindows;
    if (WinMotor *motor = windows ? windows->motor() : nullptr)
        motor->retranslateUi();
    if (Application *app = Application::instance(); app && app->otherWidget())
        app->otherWidget()->updateLanguage();
    if (MasterSlave *masterSlave = windows ? windows->masterSlave() : nullptr)
        masterSlave->retranslate();
    if (Replay *replay = windows ? windows->replay() : nullptr)
        replay->retranslate();
    if (m_settingView)
        m_settingView->onShow();
    m_rangeWindow->retranslate();
    if (WinLVRT *lvrt = windows ? windows->lvrt() : nullptr)
        lvrt->retranslate();
    retranslateXyWindow();
    if (WinFFT *fft = windows ? windows->fft() : nullptr)
        fft->updateLanguage();
    refreshTrendSettingsView();
    if (GcfgDataVector *vector = GcfgDataVector::instance())
        vector->retranslateSettingsView();
    if (GcfgDataWave *wave = GcfgDataWave::instance())
        wave->retranslatePages();
    if (connectwidgetForm *dialog = ProcessObjects::connectionDialog())
        dialog->retranslate();
    m_winInteg->retranslate();
    m_storageSettingView->onShow();
    if (WinNumeric *numeric = windows ? windows->numeric() : nullptr)
        numeric->retranslateSettings();
    for (FileExplorer *explorer : m_fileExplorers)
        explorer->retranslate();
    // qobject_cast gives null for a missing page as well as for one of another type, so a single
    // test covers both.
    if (auto *iec = qobject_cast<WinIECHarmonic *>(windowPage(MW_IEC_HARMONIC)))
        iec->retranslate();
    if (auto *flicker = qobject_cast<WinFlicker *>(windowPage(MW_FLICKER)))
        flicker->retranslate();
}

// Passes on a choice that matches the help window, is a known language and differs from the one in
// force. With English in force, choosing Chinese informs the launcher and then switches; the same
// signal coming again stops at m_languageIndex.
void MainWindow::sendLanguageChange(int index)
{
    if (index != m_help->languageChoice() || (index != English && index != Chinese) || index == m_languageIndex)
        return;
    m_launcher->sendLanguage(index);
    changeLanguage(index);
}

void MainWindow::on_help_clicked()
{
    m_help->show();
}

// Leaves the master/slave page by clicking the numeric button, so the button's usual rules apply,
// and then tells the page that it is hidden.
void MainWindow::onOtherCopyShown()
{
    if (!MasterSlave::isShown())
        return;
    LauncherCommands::clickButton(ui->btn_NumericUI);
    if (MasterSlave *masterSlave = m_measureWindows ? m_measureWindows->masterSlave() : nullptr)
        masterSlave->hiddenWidget();
}

// Runs after handled launcher commands and compares the page shown with the master/slave page.
// This covers each command that moved to another page, without the command having to know about
// it.
void MainWindow::releaseHiddenMasterSlave()
{
    MasterSlave *masterSlave = m_measureWindows ? m_measureWindows->masterSlave() : nullptr;
    if (masterSlave && ui->stackedWidget->currentWidget() != windowPage(MW_MASTER_SLAVE))
        masterSlave->hiddenWidget();
}

void MainWindow::sendModalCommand()
{
    m_launcher->sendModalCommand();
}

void MainWindow::sendNoModalCommand()
{
    m_launcher->sendNoModalCommand();
}

void MainWindow::sendMasterSlaveState()
{
    m_launcher->sendMasterSlaveState();
}


void MainWindow::onIntegTimeSetting(uint hours, uint minutes, uint seconds)
{
    // The numbers are not padded: 1 hour, 5 minutes and 0 seconds appear as 1:5:0.
    ui->labIntegTime->setText(QStringLiteral("%1:%2:%3").arg(hours).arg(minutes).arg(seconds));
}

void MainWindow::onIntegEndTimeSetting(const QDateTime &end)
{
    // Zero milliseconds mean that no end is set, so the label is emptied instead of showing a date
    // in 1970.
    if (end.toMSecsSinceEpoch() == 0)
        ui->labIntegEndDate->clear();
    else
        ui->labIntegEndDate->setText(end.toString(QString::fromLatin1(IntegEndDateFormat)));
}

// Hides the panel of further functions when the window is minimised, and still passes the event
// on, since the base class has its own work to do with it.
bool MainWindow::event(QEvent *event)
{
    if (event->type() == QEvent::WindowStateChange && windowState() == Qt::WindowMinimized) {
        if (Application *app = Application::instance(); app && app->otherWidget())
            app->otherWidget()->hide();
    }
    return QMainWindow::event(event);
}

// The first stage that applies decides. A running integration comes first, and its answer is
// inverted: true from the model keeps the window open. Next comes a store run, where a confirmed
// reset also confirms the exit without a second question. If neither applies, the plain exit
// question is asked.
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

// Every way of closing ends here, the exit button included. Ignoring the event keeps the window
// open.
void MainWindow::closeEvent(QCloseEvent *event)
{
    if (!confirmExit()) {
        event->ignore();
        return;
    }
    // A store run to the computer shows its progress until its files are
    // complete: the window stays while that dialog is up.
    if (saveFilePosition() == SaveToPc && GcfgStoreSetting::instance()->isStorageProgressVisible()) {
        event->ignore();
        return;
    }
    // Nothing refuses the close after this point, so the session can end. Done earlier, a
    // cancelled exit would leave the user disconnected.
    m_devices->onObjectDisconnected(m_devices->currentDeviceNumber(), DeviceSessions::DisconnectOnExit);
    event->accept();
}

void MainWindow::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        // This writes the form's default texts over the integration buttons too, whose texts
        // change at run time, so the integration window sets them again afterwards. It may not
        // exist yet if the event comes during construction.
        ui->retranslateUi(this);
        if (m_winInteg)
            m_winInteg->refreshControlTexts();
    }
    QMainWindow::changeEvent(event);
}

// Clears away what belongs to the ended connection, from pickers and message boxes to settings
// pages and the explorer's FTP session. Windows created on demand are tested or fetched without
// creating them, so ending a connection builds nothing new.
void MainWindow::closeConnectionDialogs(int deviceNumber)
{
    closeFileDialog();
    m_rangeWindow->close();
    m_rangeWindow->clearWindow();
    MessageBoxInfo *box = MessageBoxInfo::instance();
    if (box->isVisible())
        box->close();
    if (GcfgDataMeasure *measure = GcfgDataMeasure::instance())
        measure->closeUserZeroProgress();
    m_help->close();
    m_storeCopyItem->close();
    m_winInteg->closeIndepSetting();
    if (RawDataStorage *rawData = RawDataStorage::existing()) {
        // The session ends: a dump still running gives its controls back.
        rawData->onSaveFinished();
        rawData->close();
    }
    if (Application *app = Application::instance(); app && app->otherWidget())
        app->otherWidget()->hide();
    if (connectwidgetForm *dialog = ProcessObjects::connectionDialog())
        dialog->hide();
    if (m_settingView)
        m_settingView->closeWidget();
    m_storageSettingView->closeWidget();
    m_fileSaveSettingView->closePage();
    m_printSettingView->closeWidget();
    // The explorers count the devices from 0; other numbers have no explorer.
    if (FileExplorer *explorer = fileExplorer(deviceNumber - 1))
        explorer->closeFtp();
    if (MasterSlave *masterSlave = m_measureWindows ? m_measureWindows->masterSlave() : nullptr)
        masterSlave->hideView();
    // Hides the pop-ups that were registered through PopupHooks; the constructor connects each of
    // them to this signal.
    emit sigCloseDialog();
}

void MainWindow::closeFileDialog()
{
    if (!m_fileDialog || !m_fileDialog->isVisible())
        return;
    // A box opened over the picker goes first.
    QWidget *modal = QApplication::activeModalWidget();
    // The file dialog's own question about overwriting is such a box. Closing the inner dialog
    // first lets the nested event loops end from the inside out.
    if (modal && modal != m_fileDialog)
        modal->close();
    // Ends the exec() in the method that opened the picker, which then returns an empty path to
    // its caller.
    m_fileDialog->close();
}

void MainWindow::onSecondsSinceUpdate(const QString &text)
{
    // Other displays show the update rate in the label instead.
    // In the settings' lower case: a frame's look-up makes no copy of the key.
    static const QString measureModeKey = QString(SettingsKeys::SysMeasureMode).toLower();
    // Kept between calls, like the key, so that neither is built again for each update.
    static FollowedIntSetting measureMode;
    if (isSecondsMode(measureMode.value(measureModeKey, MM_NORMAL)))
        ui->lab_UpdateRate->setText(text);
}

void MainWindow::clearStatusTexts()
{
    for (QLabel *label : {ui->labUptateCounts, ui->lab_UpdateRate, ui->labIntegStatus, ui->labStoreStatus})
        label->clear();
}

// Puts the window back to its look before a connection. States are reset first and labels,
// indicators and pictures afterwards, so that nothing written during the reset stays visible.
void MainWindow::showDisconnectedLook()
{
    // An exclusive group refuses to uncheck its checked button, and the loop below has to clear
    // them all.
    m_windowButtonGroup->setExclusive(false);
    // The windows come back with the first frame of the next connection.
    if (m_measureWindows)
        m_measureWindows->hideDisplayWindows();
    resetState();
    m_controlStates->showUnconnectedLook();

    QList<QAbstractButton *> modeButtons{ui->btn_NumericUI, ui->btn_WaveUI,  ui->btn_VectorUI,
                                         ui->btn_TrendUI,   ui->btn_BarUI,   ui->btn_CombineUI,
                                         ui->btn_IEC,       ui->btn_FFTUI,   ui->btn_FlickerUI};
    if (Ui::OtherWidget *panel = furtherFunctions())
        modeButtons << panel->motorButton << panel->cycleButton << panel->xyButton << panel->lvrtButton;
    for (QAbstractButton *button : qAsConst(modeButtons))
        button->setChecked(false);
    ui->btn_Start->setText(tr("Start"));
    clearStatusTexts();

    const MeasureControls indicators = controls();
    for (int element = 0; element < MeasureControls::ElementCount; ++element) {
        // The arrays count from 0 but the pictures from 1: index 0 takes U1.png and I1.png, index
        // 7 takes U8.png and I8.png.
        const int number = element + 1;
        indicators.voltageIndicators[element]->setStyleSheet(QString::fromLatin1(DisabledVoltageStyle).arg(number));
        indicators.currentIndicators[element]->setStyleSheet(QString::fromLatin1(DisabledCurrentStyle).arg(number));
    }
    ui->frame_window->setStyleSheet(QString::fromLatin1(BootPictureStyle));
    ui->stackedWidget->hide();
    // Goes back to the stack's first page, so that the page of the ended session is not the one
    // that appears when the stack is shown again.
    ui->stackedWidget->setCurrentIndex(0);
    for (QLabel *label : {ui->lab_Avg, ui->lab_LineFilter, ui->lab_FreqFilter})
        label->setStyleSheet(QString::fromLatin1(NormalIndicatorStyle));
}

MainWindow::PopWindowProcess MainWindow::slotStoreReset(MainWindow::ResetStoreMethod resetMethod)
{
    return m_storage->slotStoreReset(resetMethod);
}

// Read from the configuration at each call, so a changed setting counts at once. Without a stored
// value the files go to the instrument.
int MainWindow::saveFilePosition() const
{
    return m_config->value(SettingsKeys::SysSaveFilePosition, SaveToInstrument).toInt();
}

Ui::OtherWidget *MainWindow::furtherFunctions() const
{
    Application *app = Application::instance();
    return app && app->otherWidget() ? app->otherWidget()->getUI() : nullptr;
}

// Counts the devices from 0. Callers pass a device number less one, so number 0 becomes -1 and
// gets null, as does a number beyond the last explorer.
FileExplorer *MainWindow::fileExplorer(int device) const
{
    return device >= 0 && device < FileExplorerCount ? m_fileExplorers[device] : nullptr;
}

bool MainWindow::isConnected() const
{
    return m_devices->isConnected();
}

void MainWindow::setConnected(bool connected)
{
    m_devices->setConnected(connected);
}

void MainWindow::connectDevice()
{
    m_devices->connectDevice();
}

void MainWindow::createObject(int deviceNumber)
{
    m_devices->createObject(deviceNumber);
}

void MainWindow::deviceConnectedToServer(int deviceNumber)
{
    Q_UNUSED(deviceNumber)
}

void MainWindow::onObjectDisconnected(int deviceNumber, int code)
{
    m_devices->onObjectDisconnected(deviceNumber, code);
}

void MainWindow::slotCloseDeviceConnected(bool forced)
{
    m_devices->closeDeviceConnection(forced);
}

// Sets storage, master/slave and integration back to idle and informs the launcher last, when the
// flags already have their new values.
void MainWindow::resetState()
{
    m_storage->setStoreIdle(true);
    if (MasterSlave *masterSlave = m_measureWindows ? m_measureWindows->masterSlave() : nullptr) {
        masterSlave->hideSettings();
        masterSlave->detachOwnSegment();
    }
    if (GcfgDataInteg *integ = GcfgDataInteg::instance())
        integ->setIntegrating(false);
    m_storageSettingView->closeWidget();
    sendConnectState(false);
}

void MainWindow::showLoadDialog()
{
    m_devices->showLoadDialog();
}

void MainWindow::closeLoadDialog()
{
    m_devices->closeLoadDialog();
}

void MainWindow::stepLoadDialog()
{
    m_devices->stepLoadDialog();
}

// The launcher can be told of the same end twice, here and through resetState(), so the message
// has to be read as a state and not counted as an event.
void MainWindow::onConnectStateChanged(IODeviceInterface::Type type, IODeviceInterface::State state)
{
    m_launcher->onConnectStateChanged(type, state);
}

void MainWindow::sendConnectState(bool connected)
{
    m_launcher->sendConnectState(connected);
}

void MainWindow::initControlStates()
{
    m_controlStates->initControlStates();
}

void MainWindow::onReceiveFitsrtPackage()
{
    m_winInteg->integStatusInit();
}

void MainWindow::onFirstDataSynchronised()
{
    updateScalingIndicator();
    m_controlStates->enableDisplayWindows();
}

void MainWindow::updateScalingIndicator()
{
    m_controlStates->updateScalingIndicator();
}

void MainWindow::onCycleStatueChanged()
{
    m_controlStates->onCycleStatueChanged();
}

void MainWindow::onFlickerStateChanged()
{
    m_controlStates->onFlickerStateChanged();
}

void MainWindow::onIECMeasureParamChanged()
{
    m_controlStates->onIECMeasureParamChanged();
}

void MainWindow::onIECMeasureStateChanged()
{
    m_controlStates->onIECMeasureStateChanged();
}

void MainWindow::onLVRTStateChanged()
{
    m_controlStates->onLVRTStateChanged();
}

void MainWindow::onSyncMeasureModeChanged(int mode)
{
    m_controlStates->onSyncMeasureModeChanged(mode);
}

void MainWindow::onStoreStartFailed()
{
    m_controlStates->onStoreStartFailed();
}

void MainWindow::updateSavePrintButtons(int windowIndex)
{
    m_controlStates->updateSavePrintButtons(windowIndex);
}

void MainWindow::resetStoreControls()
{
    m_storage->resetStoreControls();
}

void MainWindow::slotStoreStartStop()
{
    m_storage->slotStoreStartStop();
}

// The answer to a possible question is not needed here: the launcher gets the button states that
// result, whether the reset was confirmed or cancelled.
void MainWindow::onbtnStoreResetClick()
{
    slotStoreReset(StopStore);
    sendBtnStates();
}

void MainWindow::slotStatusChanged()
{
    m_storage->slotStatusChanged();
}

// The signal's count is unsigned, the storage controls take a signed one. Values up to
// 9223372036854775807 pass unchanged.
void MainWindow::slotUpdateStoredCount(qulonglong count)
{
    m_storage->slotUpdateStoredCount(qint64(count));
}

void MainWindow::slotSetItemEnabled(bool enable)
{
    m_storage->slotSetItemEnabled(enable);
}

void MainWindow::showStorageErrOrPrompt(const QString &strTitle, const QString &strPrompt)
{
    m_storage->showStorageErrOrPrompt(strTitle, strPrompt);
}

// The items are set before the window appears. The user's choice returns through copiedItemFromTo,
// which connectSignals() ties to the store.
void MainWindow::onShowCopyItemPopWindow(const QStringList &strList)
{
    m_storeCopyItem->setItems(strList);
    m_storeCopyItem->show();
}

// The caller gets the page for use but must not delete it; it stays with this window until the
// destructor runs.
View *MainWindow::getStoreSettingView()
{
    return m_storageSettingView;
}

View *MainWindow::getFileSaveSettingView()
{
    return m_fileSaveSettingView;
}

WinInteg *MainWindow::getWinInteg()
{
    return m_winInteg;
}

// Uses close() and not a direct quit, so that closeEvent() can ask its questions and refuse.
void MainWindow::slotExitWindow()
{
    close();
}

// Toggles first and then announces the new state to the receivers registered through
// followSizeChanges().
void MainWindow::slotMaxOrNormalWindow()
{
    emit sigSizeChanged(m_frame->toggleMaximized());
}

void MainWindow::slotSetMinWindow()
{
    m_frame->minimize();
}

// Called at every show event, also when the window returns after being hidden, so telling the
// first one from later ones is up to m_frame. The scaling comes before the base class handles the
// event.
void MainWindow::showEvent(QShowEvent *event)
{
    m_frame->scaleOnFirstShow();
    QMainWindow::showEvent(event);
}

// The timer's id is not looked at, so another timer started on this window would refresh the clock
// as well.
void MainWindow::timerEvent(QTimerEvent *event)
{
    m_frame->updateClock();
    QMainWindow::timerEvent(event);
}

void MainWindow::slotPrintScreen_clicked()
{
    m_tools->takeScreenShot();
}

void MainWindow::slotSave_clicked()
{
    // Keeps the button from staying pressed after the page has opened; its checked state is also
    // one of those sent to the launcher.
    ui->FileSave->setChecked(false);
    m_fileSaveSettingView->showPage();
}

void MainWindow::slotPrint_clicked()
{
    ui->FileSave->setChecked(false);
    m_printSettingView->showWidget();
}

void MainWindow::slotConnectFTP(int indexID, const QString &url)
{
    m_tools->connectFtp(indexID, url);
}
