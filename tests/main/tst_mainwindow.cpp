// The application object and the main window in one process, built as the
// program builds them, in a private HOME: form, pages, accessors, the
// connection entry, the launcher messages and the application's event filter.
#include <QtTest>

#include "AnalyzerHardware.h"
#include "Application.h"
#include "ConnectControls.h"
#include "ConnectManager.h"
#include "CycleMeasure.h"
#include "GPowerAnalyzer.h"
#include "GcfgDataIecHarmonic.h"
#include "GcfgDataInteg.h"
#include "GcfgDataMotor.h"
#include "GcfgDataTrend.h"
#include "GcfgStoreSetting.h"
#include "GglobalDataTable.h"
#include "GsysElementMotor.h"
#include "GsysElementNormal.h"
#include "GsysWiringGroup.h"
#include "MeasureWindow.h"
#include "IModule.h"
#include "InstanceCounter.h"
#include "LoadDialog.h"
#include "MainWindow.h"
#include "MainWindowTestProgram.h"
#include "MeasureWindows.h"
#include "MessageBoxAnswers.h"
#include "MessageBoxInfo.h"
#include "OtherWidget.h"
#include "ProcessObjects.h"
#include "Replay.h"
#include "ResourceFile.h"
#include "ScreenScaling.h"
#include "Settings.h"
#include "SplitterWidget.h"
#include "T830Object.h"
#include "SystemInfo.h"
#include "UserIniFolder.h"
#include "ZentoPaths.h"
#include "connectwidgetForm.h"
#include "ui_MainWindow.h"
#include "widget/Widget.h"
#include "../globaldata/HubFixture.h"
#include "ButtonPicture.h"

#include <QButtonGroup>
#include <QLabel>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QResource>
#include <QSharedMemory>
#include <QStackedWidget>
#include <QUdpSocket>

#include <cstring>
#include <memory>

namespace {
// Loopback datagrams arrive at once; the wait only bounds a missing one.
constexpr int LauncherWaitMs = 100;

// Reads the receiver count of a signal that QObject keeps protected, through
// a member pointer named in a derived class (no cast of the sender).
struct ReceiverCount : QObject
{
    static int of(const QObject *sender, const char *signal)
    {
        int (QObject::*receivers)(const char *) const = &ReceiverCount::receivers;
        return (sender->*receivers)(signal);
    }
};

QJsonObject parsed(const QString &message)
{
    return QJsonDocument::fromJson(message.toUtf8()).object();
}

QJsonObject command(const char *name, const QJsonValue &index = QJsonValue::Undefined)
{
    QJsonObject json{{QStringLiteral("command"), QLatin1String(name)}};
    if (!index.isUndefined())
        json.insert(QStringLiteral("param"), QJsonObject{{QStringLiteral("index"), index}});
    return json;
}

// Watches what a button receives and optionally refuses the press, as the
// filters on the main window's buttons do.
class PressFilter : public QObject
{
public:
    explicit PressFilter(bool refusePress) : m_refusePress(refusePress) {}
    QList<QEvent::Type> seen;

    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonRelease)
            return false;
        seen << event->type();
        return m_refusePress && event->type() == QEvent::MouseButtonPress;
    }

private:
    bool m_refusePress;
};

QString readResource(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()) : QString();
}

QStringList datagramsOf(QUdpSocket &socket)
{
    QStringList texts;
    while (socket.hasPendingDatagrams()) {
        QByteArray data(int(socket.pendingDatagramSize()), Qt::Uninitialized);
        socket.readDatagram(data.data(), data.size());
        texts << QString::fromUtf8(data);
    }
    return texts;
}
} // namespace

class MainWindowTest : public QObject
{
    Q_OBJECT

public:
    explicit MainWindowTest(QUdpSocket *launcher) : m_launcher(launcher) {}

private slots:
    void init();
    void cleanup();

    void registersModulesByNameInOrder();
    void marksEveryModuleForRefresh();
    void formHasNamedControls_data();
    void formHasNamedControls();
    void windowButtonGroupNumbersButtonsInOrder_data();
    void windowButtonGroupNumbersButtonsInOrder();
    void startsWithLauncherHiddenControlsAndBootPicture();
    void loadsChineseTranslationWithoutInstallingIt();
    void centerWidgetRegistersAndReplacesPages();
    void instrumentStorePathFollowsSaveLocation_data();
    void instrumentStorePathFollowsSaveLocation();
    void integrationLabelsFollowIntegrationModel();
    void iecResultsEnableSavingOnlyOnIecPage();
    void closeAsksBeforeExiting_data();
    void closeAsksBeforeExiting();
    void showCommandShowsHiddenWindow();
    void minimisingHidesFurtherFunctionsPanel();
    void secondPickerReplacesFirst();
    void connectButtonCreatesOneSessionPerDevice();
    void connectedDeviceOpensDialogForDisconnecting_data();
    void connectedDeviceOpensDialogForDisconnecting();
    void loadDialogFinishesOnce();
    void reportsModalDialogsAndConnectStateToLauncher();
    void outsidePressClosesPopupAndPanel();
    void reportsLauncherButtonStates();
    void buttonStateNoticeEndsWithTheWindow();
    void showsRegisteredPagesWithTheirMeasureMode_data();
    void showsRegisteredPagesWithTheirMeasureMode();
    void multiWindowModeShowsRememberedCombination_data();
    void multiWindowModeShowsRememberedCombination();
    void runControlsActThroughMeasurementWindows();
    void replayWindowIsLinkedOnce();
    void sessionSignalsReachTheWindow();
    void systemInformationReadsTheAnalyzer();
    void launcherCommandsClickTheirButtons_data();
    void launcherCommandsClickTheirButtons();
    void launcherClickIsRefusedLikeTheUsers_data();
    void launcherClickIsRefusedLikeTheUsers();
    void unknownLauncherCommandsChangeNothing_data();
    void unknownLauncherCommandsChangeNothing();
    void launcherConnectOpensTheConnectionEntry();
    void languageCommandSwitchesTheTranslation();
    void trendHoldRequestHoldsOnceThroughTheSession();
    void lostConnectionReportsFailureUnlessEndedNormally_data();
    void lostConnectionReportsFailureUnlessEndedNormally();
    void disconnectionButtonsAskBeforeEndingTheLink_data();
    void disconnectionButtonsAskBeforeEndingTheLink();
    void takeOverAndReleaseSetTheConnectionLook();
    void deviceButtonShowsTheConnectionOfItsSlot_data();
    void deviceButtonShowsTheConnectionOfItsSlot();
    void closeCurrentWidgetResetsTheWindows();
    void motorModeSelectsTheMotorScalingSet_data();
    void motorModeSelectsTheMotorScalingSet();
    void analyzerTakesTheProcessWideSystemObjects();
    void settingsFilesShareTheUserFolder();
    void styleSheetJoinsTheThreeSheetsInOrder();
    void missingStyleSheetIsLoggedAndSkipped();

private:
    QStringList launcherMessages();
    QAbstractButton *buttonNamed(const QString &name) const;
    // Records the object names of the launcher's command buttons as they are clicked.
    QList<QMetaObject::Connection> recordClicks(QStringList &clicked);

    QUdpSocket *m_launcher;
    MainWindow *m_window = nullptr;
    Ui_MainWindow *ui = nullptr;
};

void MainWindowTest::init()
{
    int instance = 1;
    m_window = new MainWindow(instance);
    ProcessObjects::setMainWindow(m_window);
    ui = m_window->form();
}

void MainWindowTest::cleanup()
{
    ProcessObjects::setMainWindow(nullptr);
    delete m_window;
    m_window = nullptr;
    if (connectwidgetForm *dialog = ProcessObjects::connectionDialog())
        dialog->hide();
    MessageBoxInfo::instance()->hide();
}

QAbstractButton *MainWindowTest::buttonNamed(const QString &name) const
{
    if (auto *button = m_window->findChild<QAbstractButton *>(name))
        return button;
    return Application::instance()->otherWidget()->findChild<QAbstractButton *>(name);
}

QList<QMetaObject::Connection> MainWindowTest::recordClicks(QStringList &clicked)
{
    QList<QMetaObject::Connection> connections;
    const QStringList commands = {
        "connect", "printSettings", "save", "measure", "configure", "screenshot", "filemanager", "help", "start",
        "single", "integStart", "integStop", "integSet", "indepIntegSwitch", "storeStart", "storeStop", "storeSet",
        "numeric", "wave", "vector", "bar", "trend", "combine", "iec", "fft", "flicker", "motor", "rawData",
        "cycle", "xy", "lvrt", "masterSlave", "replay",
    };
    QSet<QAbstractButton *> buttons;
    for (const QString &name : commands) {
        for (QAbstractButton *button : m_window->commandButtons(name))
            buttons.insert(button);
    }
    // Every button of the form and the panel, so a click on a wrong one shows too.
    for (QAbstractButton *button : m_window->findChildren<QAbstractButton *>())
        buttons.insert(button);
    for (QAbstractButton *button : Application::instance()->otherWidget()->findChildren<QAbstractButton *>())
        buttons.insert(button);
    for (QAbstractButton *button : qAsConst(buttons)) {
        connections << connect(button, &QAbstractButton::clicked, this,
                               [&clicked, button] { clicked << button->objectName(); });
    }
    return connections;
}

QStringList MainWindowTest::launcherMessages()
{
    QCoreApplication::processEvents();
    m_launcher->waitForReadyRead(LauncherWaitMs);
    return datagramsOf(*m_launcher);
}

void MainWindowTest::registersModulesByNameInOrder()
{
    const QStringList expected = {
        "Motor Module",   "Integ Module",  "Storage Module", "Measure Module",     "System Module",
        "Numeric Module", "Trend Module",  "Vector Module",  "Wave Module",        "FFT Module",
        "Flicker Module", "IECHarmonic Module", "XYView Module", "LVRT Module", "Cycle Measure Module",
        "Bar Module",
    };
    Application *app = Application::instance();
    QCOMPARE(app->registrationOrder(), expected);
    for (const QString &name : expected) {
        IModule *module = app->module(name);
        QVERIFY2(module, qPrintable(name));
        QCOMPARE(module->moduleName(), name);
    }
    QCOMPARE(app->modules().size(), expected.size());
    QVERIFY(!app->module(QStringLiteral("objWaveOperation")));
    QVERIFY(!app->module(QStringLiteral("objOtherWidget")));
    QVERIFY(app->otherWidget());
    QCOMPARE(app->otherWidget()->objectName(), QStringLiteral("objOtherWidget"));
}

void MainWindowTest::marksEveryModuleForRefresh()
{
    Application *app = Application::instance();
    app->markModulesForRefresh(false);
    for (IModule *module : app->modules())
        QVERIFY(!module->isRefreshPending());
    app->markModulesForRefresh(true);
    for (IModule *module : app->modules())
        QVERIFY2(module->isRefreshPending(), qPrintable(module->moduleName()));
}

void MainWindowTest::formHasNamedControls_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("className");
    const char *const pushButtons[] = {
        "Btn_logo",      "btnMin",          "btnMax",           "btnExit",         "PrintSetting",
        "FileSave",      "pushButton_measure", "pushButton_configure", "FileManagerBtn", "ScreenShot",
        "help",          "btn_Start",       "btn_Single",       "btn_IntgStart",   "btn_IntgReset",
        "btn_IntgSetting", "btn_IndepIntegSwitch", "btn_StoreStart", "btn_StoreReset", "btn_StoreSetting",
        "btn_NumericUI", "btn_WaveUI",      "btn_VectorUI",     "btn_BarUI",       "btn_TrendUI",
        "btn_CombineUI", "btn_IEC",         "btn_FFTUI",        "btn_FlickerUI",   "btn_AllView",
        "BtnSplit1",     "BtnSplit1_2",     "BtnSplit1_3",      "BtnSplit1_4",     "BtnSplit1_6",
        "BtnSplit1_10",  "BtnSplit1_11",    "BtnSplit1_23",
    };
    for (const char *name : pushButtons)
        QTest::newRow(name) << QString::fromLatin1(name) << QStringLiteral("QPushButton");
    for (int n = 1; n <= 4; ++n) {
        const QByteArray name = "Btn_connectDevice" + QByteArray::number(n);
        QTest::newRow(name) << QString::fromLatin1(name) << QStringLiteral("ConnectDeviceButton");
    }
    const char *const labels[] = {
        "label",  "lab_YMD",   "logo",      "label_Peak", "lab_Scale", "lab_LineFilter", "lab_Avg",
        "lab_FreqFilter", "labIntegTime", "labIntegEndDate", "labIntegStatus", "label_integElement",
        "labStoreStatus", "labStoreCounts", "labUptateCounts", "lab_UpdateRate", "lab_StartStop",
        "label_Single", "lab_integStartStopInfo", "lab_storeStartStopInfo", "lab_storeResetInfo",
        "lab_elem1Peak", "lab_elem8Peak", "lab_elem1Over", "lab_elem8Over", "label_4",
    };
    for (const char *name : labels)
        QTest::newRow(name) << QString::fromLatin1(name) << QStringLiteral("QLabel");
    const char *const frames[] = {"frame_LeftMenu", "frame_Tool", "frame_Tool_2", "frame_window",
                                  "frame_IntegStatu", "frame_StoreStatu", "frame_Update"};
    for (const char *name : frames)
        QTest::newRow(name) << QString::fromLatin1(name) << QStringLiteral("QFrame");
    QTest::newRow("widget_windowTitle") << QStringLiteral("widget_windowTitle") << QStringLiteral("QWidget");
    QTest::newRow("centralWidget") << QStringLiteral("centralWidget") << QStringLiteral("QWidget");
    QTest::newRow("stackedWidget") << QStringLiteral("stackedWidget") << QStringLiteral("QStackedWidget");
}

void MainWindowTest::formHasNamedControls()
{
    QFETCH(QString, name);
    QFETCH(QString, className);
    const QList<QWidget *> found = m_window->findChildren<QWidget *>(name);
    QCOMPARE(found.size(), 1);
    QVERIFY2(found.first()->inherits(className.toLatin1().constData()), found.first()->metaObject()->className());
}

void MainWindowTest::windowButtonGroupNumbersButtonsInOrder_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("id");
    const char *const order[] = {"btn_NumericUI", "btn_WaveUI", "btn_VectorUI", "btn_TrendUI",
                                 "btn_BarUI",     "btn_IEC",    "btn_FlickerUI"};
    for (int id = 0; id < 7; ++id)
        QTest::newRow(order[id]) << QString::fromLatin1(order[id]) << id;
}

void MainWindowTest::windowButtonGroupNumbersButtonsInOrder()
{
    QFETCH(QString, name);
    QFETCH(int, id);
    QButtonGroup *group = m_window->windowButtonGroup();
    QVERIFY(!group->exclusive());
    QCOMPARE(group->buttons().size(), 7);
    auto *button = m_window->findChild<QAbstractButton *>(name);
    QCOMPARE(group->id(button), id);
    QVERIFY(m_window->connectButtonGroup()->buttons().isEmpty());
}

void MainWindowTest::startsWithLauncherHiddenControlsAndBootPicture()
{
    QVERIFY(!m_window->isVisible());
    QVERIFY(ui->widget_windowTitle->isHidden());
    QVERIFY(ui->frame_LeftMenu->isHidden());
    QVERIFY(ui->frame_Tool_2->isHidden());
    QVERIFY(!ui->frame_Tool->isHidden());
    QVERIFY(ui->stackedWidget->isHidden());
    QCOMPARE(ui->frame_window->styleSheet(), QStringLiteral("border-image: url(:/boot/BG_corlan.png);"));
    QVERIFY(!ui->FileSave->isEnabled());
    QVERIFY(!ui->PrintSetting->isEnabled());
    QCOMPARE(m_window->windowTitle(), QStringLiteral("Corlan Orbit55 Viewer"));
    QCOMPARE(ui->label->text(), QStringLiteral("Corlan Orbit55 Viewer"));
    QCOMPARE(m_window->minimumSize(), m_window->size());

    QVERIFY(!ui->Btn_connectDevice1->isHidden());
    for (ConnectDeviceButton *hidden : {ui->Btn_connectDevice2, ui->Btn_connectDevice3, ui->Btn_connectDevice4})
        QVERIFY(hidden->isHidden());
    QCOMPARE(ui->Btn_connectDevice1->deviceNumber(), 1);
    QCOMPARE(ui->Btn_connectDevice2->deviceNumber(), 2);
    QCOMPARE(ui->Btn_connectDevice3->deviceNumber(), 3);

    QCOMPARE(m_window->windowPage(MainWindow::MultiWindowsPageIndex), m_window->splitterPage());
    QVERIFY(ui->stackedWidget->indexOf(m_window->splitterPage()) >= 0);
    QCOMPARE(m_window->getCurrentWindowIndex(), 0);
    QVERIFY(!m_window->isConnected());
    QTRY_VERIFY(!m_window->normalGeometry().isNull());
}

void MainWindowTest::loadsChineseTranslationWithoutInstallingIt()
{
    QTranslator *translator = m_window->translator();
    QVERIFY(!translator->isEmpty());
    QCOMPARE(ui->label_3->text(), QStringLiteral("AVG"));
    QCOMPARE(ui->label_45->text(), QStringLiteral("Bar"));

    QVERIFY(QCoreApplication::installTranslator(translator));
    QCoreApplication::sendPostedEvents(m_window, QEvent::LanguageChange);
    QCOMPARE(ui->label_3->text(), QString::fromUtf8("平均"));
    QCOMPARE(ui->label_70->text(), QStringLiteral("FFT"));
    QCOMPARE(ui->label_35->text(), QString::fromUtf8("结束"));
    // Titles are not translated.
    QCOMPARE(ui->label->text(), QStringLiteral("Corlan Orbit55 Viewer"));
    QCoreApplication::removeTranslator(translator);
    QCoreApplication::sendPostedEvents(m_window, QEvent::LanguageChange);
    QCOMPARE(ui->label_3->text(), QStringLiteral("AVG"));
}

void MainWindowTest::centerWidgetRegistersAndReplacesPages()
{
    const int fftIndex = 0x20;
    auto *first = new QWidget;
    auto *second = new QWidget;
    m_window->onCenterWidgetAdded(fftIndex, first);
    m_window->onCenterWidgetAdded(fftIndex, second);
    QVERIFY(ui->stackedWidget->indexOf(first) >= 0);
    QVERIFY(ui->stackedWidget->indexOf(second) >= 0);
    QCOMPARE(m_window->windowPage(fftIndex), second);

    ui->stackedWidget->show();
    ui->stackedWidget->setCurrentWidget(second);
    QCOMPARE(m_window->getCurrentWindowIndex(), fftIndex);
    ui->stackedWidget->setCurrentWidget(first);
    QCOMPARE(m_window->getCurrentWindowIndex(), 0); // replaced page is no longer registered
    ui->stackedWidget->setCurrentWidget(m_window->splitterPage());
    QCOMPARE(m_window->getCurrentWindowIndex(), MainWindow::MultiWindowsPageIndex);
}

void MainWindowTest::instrumentStorePathFollowsSaveLocation_data()
{
    QTest::addColumn<QVariant>("saveLocation");
    QTest::addColumn<QString>("folder");
    QTest::newRow("missing") << QVariant() << QStringLiteral("Save/FileSave");
    QTest::newRow("internal") << QVariant(true) << QStringLiteral("Save/FileSave");
    QTest::newRow("usb") << QVariant(false) << QStringLiteral("USB/FileSave");
}

void MainWindowTest::instrumentStorePathFollowsSaveLocation()
{
    QFETCH(QVariant, saveLocation);
    QFETCH(QString, folder);
    Settings *settings = Settings::instance();
    settings->clear();
    if (saveLocation.isValid())
        settings->setValue(QStringLiteral("SYS/STORE/SAVE_LOCATION"), saveLocation);
    QCOMPARE(m_window->getInstrumentStorePath(), folder);
    settings->clear();
}

void MainWindowTest::integrationLabelsFollowIntegrationModel()
{
    GcfgDataInteg *integ = GcfgDataInteg::instance();
    QVERIFY(integ);
    emit integ->sigIntegTimeSetting(1, 2, 3);
    QCOMPARE(ui->labIntegTime->text(), QStringLiteral("1:2:3"));
    emit integ->sigIntegTimeSetting(100, 0, 59);
    QCOMPARE(ui->labIntegTime->text(), QStringLiteral("100:0:59"));

    emit integ->sigIntegEndTimeSetting(QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9)));
    QCOMPARE(ui->labIntegEndDate->text(), QStringLiteral("2024/05/06 07:08:09"));
    emit integ->sigIntegEndTimeSetting(QDateTime::fromMSecsSinceEpoch(0));
    QVERIFY(ui->labIntegEndDate->text().isEmpty());
}

void MainWindowTest::iecResultsEnableSavingOnlyOnIecPage()
{
    GcfgDataIecHarmonic *iec = GcfgDataIecHarmonic::instance();
    QVERIFY(iec);
    auto *iecPage = new QWidget;
    m_window->onCenterWidgetAdded(MW_IEC_HARMONIC, iecPage);
    ui->stackedWidget->show();

    // Another page is shown: the buttons stay as they are.
    ui->stackedWidget->setCurrentWidget(m_window->splitterPage());
    iec->setMeasureState(GcfgDataIecHarmonic::Stopped);
    QVERIFY(!ui->FileSave->isEnabled());

    ui->stackedWidget->setCurrentWidget(iecPage);
    iec->setMeasureState(GcfgDataIecHarmonic::Stopped);
    QVERIFY(ui->FileSave->isEnabled());
    QVERIFY(ui->PrintSetting->isEnabled());
    iec->resetOnDisconnect();
    QVERIFY(!ui->FileSave->isEnabled());
    QVERIFY(!ui->PrintSetting->isEnabled());
}

void MainWindowTest::closeAsksBeforeExiting_data()
{
    QTest::addColumn<bool>("integrating");
    QTest::addColumn<bool>("confirm");
    QTest::addColumn<QString>("question");
    const QString exit = QStringLiteral("Exit the Zento Viewer?");
    const QString integ = QStringLiteral("Integ is in progress now.\nDo you want to exit?");
    QTest::newRow("no") << false << false << exit;
    QTest::newRow("yes") << false << true << exit;
    QTest::newRow("integrating, no") << true << false << integ;
    QTest::newRow("integrating, yes") << true << true << integ;
}

void MainWindowTest::closeAsksBeforeExiting()
{
    QFETCH(bool, integrating);
    QFETCH(bool, confirm);
    QFETCH(QString, question);
    GcfgDataInteg::instance()->setIntegrating(integrating);
    emit ui->Btn_connectDevice1->released();
    QPointer<T830Object> session = m_window->session(1);
    QVERIFY(session);
    QSignalSpy released(session.data(), &T830Object::sigSlotConnectionChanged);
    m_window->setConnected(true);
    m_window->show();

    QStringList asked;
    QTimer::singleShot(0, this, [&asked, confirm] {
        auto *box = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        QVERIFY(box);
        for (const QLabel *label : box->findChildren<QLabel *>())
            asked << label->text();
        confirm ? box->accept() : box->reject();
    });
    QCOMPARE(m_window->close(), confirm);
    GcfgDataInteg::instance()->setIntegrating(false);
    m_window->setConnected(false);

    QVERIFY(asked.contains(question));
    QCOMPARE(m_window->isVisible(), !confirm);
    // Leaving releases the device's link; the session object itself stays.
    QCOMPARE(released.count(), confirm ? 1 : 0);
    if (confirm)
        QCOMPARE(released.first(), (QList<QVariant>{1, false}));
    QCoreApplication::processEvents();
    QCOMPARE(m_window->session(1), session.data());
}

void MainWindowTest::showCommandShowsHiddenWindow()
{
    m_window->onCommandReceived(QJsonObject{{QStringLiteral("command"), QStringLiteral("single")}});
    QVERIFY(!m_window->isVisible());
    m_window->onCommandReceived(QJsonObject{{QStringLiteral("command"), 7}});
    QVERIFY(!m_window->isVisible());
    m_window->onCommandReceived(QJsonObject{{QStringLiteral("command"), QStringLiteral("Show")}});
    QVERIFY(!m_window->isVisible());
    m_window->onCommandReceived(QJsonObject{{QStringLiteral("command"), QStringLiteral("show")}});
    QVERIFY(m_window->isVisible());
}

void MainWindowTest::minimisingHidesFurtherFunctionsPanel()
{
    OtherWidget *panel = Application::instance()->otherWidget();
    m_window->show();
    panel->show();
    m_window->setWindowState(Qt::WindowMaximized);
    QVERIFY(panel->isVisible());
    m_window->setWindowState(Qt::WindowMinimized);
    QVERIFY(!panel->isVisible());
}

void MainWindowTest::secondPickerReplacesFirst()
{
    QList<QPointer<QWidget>> pickers;
    auto cancelPicker = [&pickers] {
        QWidget *modal = QApplication::activeModalWidget();
        pickers << modal;
        if (auto *dialog = qobject_cast<QFileDialog *>(modal))
            dialog->reject();
    };
    QTimer::singleShot(0, this, cancelPicker);
    QCOMPARE(m_window->getExistingDirectory(m_window, QStringLiteral("Folder"), QDir::tempPath()), QString());
    QTimer::singleShot(0, this, cancelPicker);
    QCOMPARE(m_window->getFileName(m_window, QStringLiteral("File"), QDir::tempPath(), QFileDialog::AcceptSave),
             QString());
    QCOMPARE(pickers.size(), 2);
    QVERIFY(pickers.at(0).isNull());
    QVERIFY(qobject_cast<QFileDialog *>(pickers.at(1)));
    QVERIFY(!pickers.at(1)->parent());
}

void MainWindowTest::connectButtonCreatesOneSessionPerDevice()
{
    connectwidgetForm *dialog = ProcessObjects::connectionDialog();
    const char *deviceConnected = SIGNAL(deviceConnected(IODeviceInterface *, int));

    QTest::ignoreMessage(QtDebugMsg, "Create object index = 1");
    emit ui->Btn_connectDevice1->released();
    T830Object *first = m_window->session(1);
    QVERIFY(first);
    QCOMPARE(first->slot(), 1);
    QCOMPARE(m_window->currentDeviceNumber(), 1);
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->selectedDeviceIndex, 0);
    QVERIFY(dialog->findChild<QPushButton *>(QStringLiteral("btnNetConnect"))->isEnabled());
    QVERIFY(!dialog->findChild<QPushButton *>(QStringLiteral("btnNetDisconnect"))->isEnabled());

    QTest::ignoreMessage(QtDebugMsg, "Object exist index = 1");
    emit ui->Btn_connectDevice1->released();
    QCOMPARE(m_window->session(1), first);
    QCOMPARE(ReceiverCount::of(ConnectManager::instance(), deviceConnected), 1);

    // A lost link releases the session, which then serves the next connection.
    QPointer<T830Object> kept(first);
    for (int cycle = 0; cycle < 3; ++cycle) {
        m_window->setConnected(true);
        QTest::ignoreMessage(QtDebugMsg, "Release object, device number = 1");
        m_window->onObjectDisconnected(1, 0);
        QCoreApplication::processEvents();
        QCOMPARE(m_window->session(1), first);
        QTest::ignoreMessage(QtDebugMsg, "Object exist index = 1");
        emit ui->Btn_connectDevice1->released();
    }
    QVERIFY(kept);
    QCOMPARE(ReceiverCount::of(ConnectManager::instance(), deviceConnected), 1);
    // The measurement windows follow the one session, once.
    QCOMPARE(ReceiverCount::of(first, SIGNAL(sigInitializeMeasureWindows())), 1);
    // The fourth button is not wired.
    emit ui->Btn_connectDevice4->released();
}

void MainWindowTest::connectedDeviceOpensDialogForDisconnecting_data()
{
    QTest::addColumn<bool>("connected");
    QTest::newRow("connected over TCP/IP") << true;
    QTest::newRow("not connected") << false;
}

void MainWindowTest::connectedDeviceOpensDialogForDisconnecting()
{
    QFETCH(bool, connected);
    connectwidgetForm *dialog = ProcessObjects::connectionDialog();
    ui->FileManagerBtn->setEnabled(false);
    ui->Btn_connectDevice1->setConnected(connected);
    emit ui->Btn_connectDevice1->released();
    QVERIFY(dialog->isVisible());
    auto button = [dialog](const char *name) { return dialog->findChild<QPushButton *>(QLatin1String(name)); };
    // Without a plug-in the transport counts as TCP/IP.
    QCOMPARE(button("btnNetDisconnect")->isEnabled(), connected);
    QVERIFY(!button("btnGPIBDisconnect")->isEnabled());
    QVERIFY(!button("btnUSBDisconnect")->isEnabled());
    QCOMPARE(button("btnNetConnect")->isEnabled(), !connected);
    QCOMPARE(ui->FileManagerBtn->isEnabled(), connected);
    QCOMPARE(bool(m_window->session(1)), !connected);
    ui->Btn_connectDevice1->setConnected(false);
    if (m_window->session(1))
        m_window->onObjectDisconnected(1, 0);
}

void MainWindowTest::loadDialogFinishesOnce()
{
    m_window->stepLoadDialog();
    m_window->closeLoadDialog();
    QVERIFY(!m_window->isFirstPackageReceived());

    m_window->showLoadDialog();
    QPointer<LoadDialog> dialog = m_window->loadDialog();
    QVERIFY(dialog);
    QVERIFY(!dialog->isHidden());
    m_window->stepLoadDialog();
    m_window->closeLoadDialog();
    QVERIFY(!m_window->loadDialog());
    QVERIFY(m_window->isFirstPackageReceived());
    m_window->closeLoadDialog();
    QTRY_VERIFY(dialog.isNull());
}

void MainWindowTest::reportsModalDialogsAndConnectStateToLauncher()
{
    datagramsOf(*m_launcher);
    QWidget plain;
    plain.show();
    QVERIFY(launcherMessages().isEmpty());

    QDialog dialog;
    dialog.show();
    QCOMPARE(launcherMessages(), QStringList{QStringLiteral("{\"command\":\"modal\"}")});
    dialog.hide();
    QCOMPARE(launcherMessages(), QStringList{QStringLiteral("{\"command\":\"noModal\"}")});

    QWidget modalWidget;
    modalWidget.setWindowModality(Qt::ApplicationModal);
    modalWidget.show();
    QCOMPARE(launcherMessages(), QStringList{QStringLiteral("{\"command\":\"modal\"}")});
    modalWidget.hide();
    launcherMessages();

    m_window->setDeviceIndex(2);
    // Connecting (state 1) is not reported, only its outcome.
    const auto connecting = static_cast<IODeviceInterface::State>(1);
    emit ConnectManager::instance()->connectStateChanged(IODeviceInterface::TcpType, connecting);
    QVERIFY(launcherMessages().isEmpty());
    emit ConnectManager::instance()->connectStateChanged(IODeviceInterface::TcpType, IODeviceInterface::Connected);
    QCOMPARE(launcherMessages(),
             QStringList{QStringLiteral("{\"command\":\"connectState\",\"param\":{\"connected\":true,\"deviceIndex\":2}}")});
    emit ConnectManager::instance()->connectStateChanged(IODeviceInterface::TcpType,
                                                         IODeviceInterface::HeartbeatTimeout);
    QVERIFY(launcherMessages().isEmpty());
    emit ConnectManager::instance()->connectStateChanged(IODeviceInterface::UsbType, IODeviceInterface::Unconnected);
    QCOMPARE(launcherMessages(),
             QStringList{QStringLiteral("{\"command\":\"connectState\",\"param\":{\"connected\":false,\"deviceIndex\":2}}")});

    m_window->sendMasterSlaveState();
    QCOMPARE(launcherMessages(), QStringList{QStringLiteral("{\"command\":\"masterSlaveState\"}")});
}

void MainWindowTest::outsidePressClosesPopupAndPanel()
{
    Application *app = Application::instance();
    OtherWidget *panel = app->otherWidget();
    m_window->show();
    panel->move(2000, 2000);
    auto press = [](QWidget *receiver, const QPoint &globalPos) {
        QMouseEvent event(QEvent::MouseButtonPress, receiver->mapFromGlobal(globalPos), globalPos, Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(receiver, &event);
    };

    // A press on the panel's own button is left to the button's handler.
    panel->show();
    ui->btn_AllView->setChecked(true);
    press(ui->btn_AllView, QPoint(1, 1));
    QVERIFY(panel->isVisible());
    QVERIFY(ui->btn_AllView->isChecked());

    // A press inside the panel keeps it.
    press(ui->frame_Tool, panel->mapToGlobal(QPoint(1, 1)));
    QVERIFY(panel->isVisible());

    QWidget popup;
    popup.setGeometry(10, 10, 50, 50);
    popup.show();
    app->setCurrentPopup(&popup);
    press(ui->frame_Tool, popup.mapToGlobal(QPoint(5, 5)));
    QVERIFY(popup.isVisible());

    press(ui->frame_Tool, QPoint(1000, 700));
    QVERIFY(!panel->isVisible());
    QVERIFY(!ui->btn_AllView->isChecked());
    QVERIFY(!popup.isVisible());
    QVERIFY(!app->currentPopup());

    popup.show();
    app->setCurrentPopup(&popup);
    QEvent deactivate(QEvent::ApplicationDeactivate);
    QCoreApplication::sendEvent(app, &deactivate);
    QVERIFY(!popup.isVisible());
    QVERIFY(!app->currentPopup());
}

void MainWindowTest::reportsLauncherButtonStates()
{
    const QStringList names = {
        "btn_Start",      "btn_Single",        "btn_IntgStart",     "btn_IntgReset",     "btn_IntgSetting",
        "btn_IndepIntegSwitch", "btn_StoreStart", "btn_StoreReset", "btn_StoreSetting", "btn_NumericUI",
        "btn_WaveUI",     "btn_VectorUI",      "btn_BarUI",         "btn_TrendUI",       "btn_CombineUI",
        "btn_IEC",        "btn_FFTUI",         "btn_FlickerUI",     "btn_AllView",       "PrintSetting",
        "FileSave",       "pushButton_measure", "pushButton_configure", "ScreenShot",    "FileManagerBtn",
        "motorButton",    "rawDataButton",     "cycleButton",       "xyButton",          "lvrtButton",
        "masterSlaveButton", "replayButton",
    };
    const QList<QAbstractButton *> buttons = m_window->launcherButtons();
    QCOMPARE(buttons.size(), names.size());
    for (int i = 0; i < names.size(); ++i) {
        QVERIFY2(buttons.at(i), qPrintable(names.at(i)));
        QCOMPARE(buttons.at(i)->objectName(), names.at(i));
    }

    datagramsOf(*m_launcher);
    m_window->setDeviceIndex(2);
    ui->btn_Single->setEnabled(false);
    ui->btn_Start->setChecked(true);
    Application::instance()->otherWidget()->getUI()->replayButton->setEnabled(false);
    m_window->onCommandReceived(QJsonObject{{QStringLiteral("command"), QStringLiteral("btnStates")}});
    const QStringList messages = launcherMessages();
    QCOMPARE(messages.size(), 1);
    QVERIFY2(messages.first().startsWith(QStringLiteral("{\"command\":\"btnStates\",\"param\":{\"checked\":[")),
             qPrintable(messages.first()));
    const QJsonObject param = parsed(messages.first()).value(QStringLiteral("param")).toObject();
    QCOMPARE(param.value(QStringLiteral("deviceIndex")).toInt(), 2);
    const QJsonArray enabled = param.value(QStringLiteral("enabled")).toArray();
    const QJsonArray checked = param.value(QStringLiteral("checked")).toArray();
    QCOMPARE(enabled.size(), MainWindow::LauncherButtonCount);
    QCOMPARE(checked.size(), MainWindow::LauncherButtonCount);
    for (int i = 0; i < MainWindow::LauncherButtonCount; ++i) {
        QCOMPARE(enabled.at(i).toBool(), buttons.at(i)->isEnabled());
        QCOMPARE(checked.at(i).toBool(), buttons.at(i)->isChecked());
    }
    QVERIFY(!enabled.at(1).toBool());
    QVERIFY(checked.at(0).toBool());
    QVERIFY(!enabled.at(31).toBool());
    Application::instance()->otherWidget()->getUI()->replayButton->setEnabled(true);

    // Closing a settings page and opening the panel of further functions report too.
    const auto isButtonStates = [](const QString &message) {
        return parsed(message).value(QStringLiteral("command")).toString() == QStringLiteral("btnStates");
    };
    Widget page;
    page.show();
    launcherMessages();
    page.close();
    QStringList afterClose = launcherMessages();
    QCOMPARE(afterClose.size(), 1);
    QVERIFY(isButtonStates(afterClose.first()));
    OtherWidget *panel = Application::instance()->otherWidget();
    panel->hide();
    panel->showAllFunction();
    const QStringList afterPanel = launcherMessages();
    QVERIFY(std::any_of(afterPanel.begin(), afterPanel.end(), isButtonStates));
    panel->hide();
}

void MainWindowTest::buttonStateNoticeEndsWithTheWindow()
{
    QCOMPARE(Widget::mainWindow(), m_window);
    ProcessObjects::setMainWindow(nullptr);
    delete m_window;
    m_window = nullptr;
    QVERIFY(!Widget::mainWindow());
    datagramsOf(*m_launcher);
    Widget page;
    page.show();
    page.close();
    QVERIFY(launcherMessages().isEmpty());
}

void MainWindowTest::showsRegisteredPagesWithTheirMeasureMode_data()
{
    QTest::addColumn<int>("windowIndex");
    QTest::addColumn<int>("measureMode");
    QTest::addColumn<bool>("iecOrFlicker");
    QTest::addColumn<QString>("updateLabel");
    QTest::newRow("IEC harmonics") << 0x10 << 5 << true << " 0s";
    QTest::newRow("FFT") << 0x20 << 6 << false << " 0s";
    QTest::newRow("flicker") << 0x80 << 7 << true << " 0s";
    QTest::newRow("motor") << 0x200 << 8 << false << "";
    QTest::newRow("X-Y") << 0x8000 << 1 << false << "";
    QTest::newRow("cycle") << 0x100000 << 14 << false << " 0s";
    QTest::newRow("LVRT") << 0x200000 << 1 << false << "";
    QTest::newRow("combination page") << 0x2000 << 1 << false << "";
}

void MainWindowTest::showsRegisteredPagesWithTheirMeasureMode()
{
    QFETCH(int, windowIndex);
    QFETCH(int, measureMode);
    QFETCH(bool, iecOrFlicker);
    QFETCH(QString, updateLabel);
    Settings *settings = Settings::instance();
    settings->setValue(QStringLiteral("SYS/MEASUREMODE"), 99);
    settings->setValue(QStringLiteral("GUI/windowsShowMode"), true);
    emit ui->Btn_connectDevice1->released();
    ProcessObjects::connectionDialog()->hide();
    ui->lab_UpdateRate->clear();
    QSignalSpy resets(m_window, &MainWindow::sigResetReplay);

    // Before the page exists nothing changes.
    if (windowIndex != MainWindow::MultiWindowsPageIndex) {
        QTest::ignoreMessage(QtDebugMsg, "cannot show any center widget!");
        m_window->showStackedWidget(windowIndex);
        QVERIFY(ui->stackedWidget->isHidden());
        QCOMPARE(settings->value(QStringLiteral("SYS/MEASUREMODE")).toInt(), 99);
        QCOMPARE(resets.count(), 0);
        m_window->onCenterWidgetAdded(windowIndex, new QWidget);
    }

    m_window->showStackedWidget(windowIndex);
    QVERIFY(!ui->stackedWidget->isHidden());
    QCOMPARE(m_window->getCurrentWindowIndex(), windowIndex);
    QCOMPARE(resets.count(), 1);
    QCOMPARE(settings->value(QStringLiteral("SYS/MEASUREMODE")).toInt(), measureMode);
    QCOMPARE(m_window->isIECHarmonicOrFlicker(), iecOrFlicker);
    // The session counts the seconds since the last data in its modes.
    QCOMPARE(ui->lab_UpdateRate->text(), updateLabel);
    // Only the combination page keeps the multi-window mode.
    QCOMPARE(settings->value(QStringLiteral("GUI/windowsShowMode")).toBool(),
             windowIndex == MainWindow::MultiWindowsPageIndex);
    settings->clear();
}

void MainWindowTest::multiWindowModeShowsRememberedCombination_data()
{
    QTest::addColumn<QVariant>("combination");
    QTest::addColumn<QList<int>>("positions");
    QTest::addColumn<quint32>("shown");
    QTest::newRow("never stored: numeric") << QVariant() << QList<int>{0} << quint32(MW_NUMERIC);
    QTest::newRow("wave, vector, trend") << QVariant(22) << QList<int>{1, 2, 4}
                                         << quint32(MW_WAVE | MW_VECTOR | MW_TREND);
    QTest::newRow("bar and trend") << QVariant(24) << QList<int>{3, 4} << quint32(MW_BAR | MW_TREND);
    QTest::newRow("five low bits of 39") << QVariant(39) << QList<int>{0, 1, 2}
                                         << quint32(MW_NUMERIC | MW_WAVE | MW_VECTOR);
    QTest::newRow("nothing remembered: numeric") << QVariant(0) << QList<int>{0} << quint32(MW_NUMERIC);
}

void MainWindowTest::multiWindowModeShowsRememberedCombination()
{
    QFETCH(QVariant, combination);
    QFETCH(QList<int>, positions);
    QFETCH(quint32, shown);
    Settings *settings = Settings::instance();
    settings->clear();
    if (combination.isValid())
        settings->setValue(QStringLiteral("GUI/Others/Combinaion"), combination);
    QList<QWidget *> panes;
    for (int position = 0; position < 5; ++position)
        panes << m_window->wrapInPane(new QLabel(QString::number(position)));
    SplitterWidget *splitter = m_window->splitScreen();
    splitter->setWindows(panes);
    splitter->showWindow(0);
    GglobalDataTable::instance()->setShownWindows(MW_FFT | MW_XY);
    ui->btn_FFTUI->setChecked(true);
    datagramsOf(*m_launcher);

    m_window->enterMultiWindowMode();
    QCOMPARE(m_window->getCurrentWindowIndex(), int(MainWindow::MultiWindowsPageIndex));
    QVERIFY(settings->value(QStringLiteral("GUI/windowsShowMode")).toBool());
    QCOMPARE(splitter->count(), positions.size());
    for (int position = 0; position < 5; ++position)
        QCOMPARE(splitter->isWindowShown(position), positions.contains(position));
    // The single-window displays leave the mask; X-Y is not one of them.
    QCOMPARE(GglobalDataTable::instance()->shownWindows(), shown | MW_XY);
    const QList<QPushButton *> windowButtons{ui->btn_NumericUI, ui->btn_WaveUI, ui->btn_VectorUI, ui->btn_BarUI,
                                             ui->btn_TrendUI};
    for (int position = 0; position < 5; ++position)
        QCOMPARE(windowButtons.at(position)->isChecked(), positions.contains(position));
    QVERIFY(!ui->btn_FFTUI->isChecked());
    QVERIFY(ui->btn_CombineUI->isChecked());
    const QStringList messages = launcherMessages();
    QVERIFY(!messages.isEmpty());
    QCOMPARE(parsed(messages.last()).value(QStringLiteral("command")).toString(), QStringLiteral("btnStates"));

    splitter->clear();
    GglobalDataTable::instance()->setShownWindows(0);
    settings->clear();
}

void MainWindowTest::runControlsActThroughMeasurementWindows()
{
    MeasureWindows *windows = m_window->measureWindows();
    QVERIFY(windows);
    QCOMPARE(MeasureWindows::instance(), windows);
    Settings *settings = Settings::instance();
    settings->clear();

    settings->setValue(QStringLiteral("SYS/UPDATERATE"), 200);
    windows->updateRate();
    QCOMPARE(ui->lab_UpdateRate->text(), QStringLiteral("200ms"));

    settings->setValue(QStringLiteral("SYS/AVEG/Type"), true);
    windows->refreshWindowsAndIndicators();
    QCOMPARE(ui->lab_Avg->styleSheet(), QStringLiteral("border-image:url(:/Others/LabActive.png)"));
    QCOMPARE(ui->lab_LineFilter->styleSheet(), QStringLiteral("border-image:url(:/Others/LabNormal.png)"));

    // The start button holds and releases the display.
    settings->setValue(QStringLiteral("SYS/holdState"), false);
    ui->btn_Start->setEnabled(true);
    ui->btn_Start->click();
    QVERIFY(settings->value(QStringLiteral("SYS/holdState")).toBool());
    QCOMPARE(ui->btn_Start->text(), QStringLiteral("Start"));
    QVERIFY(ui->btn_Single->isEnabled());
    ui->btn_Start->click();
    QVERIFY(!settings->value(QStringLiteral("SYS/holdState")).toBool());
    QCOMPARE(ui->btn_Start->text(), QStringLiteral("Hold"));
    QVERIFY(!ui->btn_Single->isEnabled());

    // Element inputs: voltage on the upper row, current on the lower one.
    CONFIG_TABLE_TYPE table = {};
    table.header.elementMask = 0x3;
    GPowerAnalyzer::instance()->applyConfig(&table);
    windows->updateElementIndicators(0x0201);
    QCOMPARE(ui->lab_elem1Peak->styleSheet(), QStringLiteral("border-image:url(:/Element/Active/U1.png)"));
    QCOMPARE(ui->lab_elem1Over->styleSheet(), QStringLiteral("border-image:url(:/Element/Normal/I1.png)"));
    QCOMPARE(ui->lab_elem2Peak->styleSheet(), QStringLiteral("border-image:url(:/Element/Normal/U2.png)"));
    QCOMPARE(ui->lab_elem2Over->styleSheet(), QStringLiteral("border-image:url(:/Element/Active/I2.png)"));
    table.header.elementMask = 0;
    GPowerAnalyzer::instance()->applyConfig(&table);
    settings->clear();
}

void MainWindowTest::replayWindowIsLinkedOnce()
{
    Replay replay;
    m_window->linkReplay(&replay);
    m_window->linkReplay(&replay);
    QSignalSpy disconnects(m_window, &MainWindow::sigFTPDisConnect);
    QSignalSpy downloads(m_window, &MainWindow::sigFTPDownloadReplayFile);
    QSignalSpy replaySwitches(m_window, &MainWindow::sigReplaySwitch);
    emit replay.sigFTPDisConnect();
    emit replay.sigFTPDownloadReplayFile(QStringLiteral("a.zsd"), QStringLiteral("/tmp"));
    QCOMPARE(disconnects.count(), 1);
    QCOMPARE(downloads.count(), 1);
    QCOMPARE(downloads.first(), (QList<QVariant>{QStringLiteral("a.zsd"), QStringLiteral("/tmp")}));

    // The file explorer page of the device is asked for; without one nothing is shown.
    datagramsOf(*m_launcher);
    QTest::ignoreMessage(QtDebugMsg, "cannot show any center widget!");
    emit replay.sigOpenFileSystem(true);
    QCOMPARE(replaySwitches.count(), 1);
    QCOMPARE(replaySwitches.first().first().toBool(), true);
    QVERIFY(ui->stackedWidget->isHidden());
    QCOMPARE(launcherMessages().size(), 1);
}

void MainWindowTest::sessionSignalsReachTheWindow()
{
    emit ui->Btn_connectDevice1->released();
    ProcessObjects::connectionDialog()->hide();
    T830Object *session = m_window->session(1);
    QVERIFY(session);

    emit session->sigSlotConnectionChanged(1, true);
    QVERIFY(ui->Btn_connectDevice1->isConnected());
    emit session->sigSlotConnectionChanged(1, false);
    QVERIFY(!ui->Btn_connectDevice1->isConnected());

    emit session->sigFrameNumber(4711);
    QCOMPARE(ui->labUptateCounts->text(), QStringLiteral("4711"));

    // Outside the modes that count seconds the label keeps the update rate.
    Settings::instance()->setValue(QStringLiteral("SYS/MEASUREMODE"), 1);
    ui->lab_UpdateRate->setText(QStringLiteral("500ms"));
    emit session->sigSecondsSinceUpdate(QStringLiteral(" 3s"));
    QCOMPARE(ui->lab_UpdateRate->text(), QStringLiteral("500ms"));
    Settings::instance()->setValue(QStringLiteral("SYS/MEASUREMODE"), 7);
    emit session->sigSecondsSinceUpdate(QStringLiteral(" 3s"));
    QCOMPARE(ui->lab_UpdateRate->text(), QStringLiteral(" 3s"));

    datagramsOf(*m_launcher);
    Ui::OtherWidget *panel = Application::instance()->otherWidget()->getUI();
    const QList<QAbstractButton *> menus{ui->pushButton_measure, ui->pushButton_configure, ui->btn_IEC,
                                         ui->btn_FlickerUI, panel->motorButton, panel->xyButton};
    for (bool enabled : {true, false}) {
        emit session->sigConnectionMenusEnabled(enabled);
        for (QAbstractButton *button : menus)
            QCOMPARE(button->isEnabled(), enabled);
        const QStringList messages = launcherMessages();
        QCOMPARE(messages.size(), 1);
        QCOMPARE(parsed(messages.first()).value(QStringLiteral("command")).toString(), QStringLiteral("btnStates"));
    }

    Application *app = Application::instance();
    app->markModulesForRefresh(false);
    emit session->firstDataPackageSyncComplete();
    for (IModule *module : app->modules())
        QVERIFY2(module->isRefreshPending(), qPrintable(module->moduleName()));
    Settings::instance()->clear();
}

void MainWindowTest::systemInformationReadsTheAnalyzer()
{
    GPowerAnalyzer *analyzer = GPowerAnalyzer::instance();
    CONFIG_TABLE_TYPE table = {};
    table.header.elementMask = 0x5;
    table.header.motorWord = GlobalData::MotorInSlot8Bit;
    table.boards[0].boardType = 2;
    table.boards[2].boardType = 11;
    analyzer->applyConfig(&table);
    analyzer->setElementBoardConfig(0, &table.boards[0]);
    analyzer->setElementBoardConfig(2, &table.boards[2]);

    QCOMPARE(SystemInfo::systemInfoCardType(0), QStringLiteral("PowerCard"));
    QCOMPARE(SystemInfo::systemInfoCardType(1), QStringLiteral("None"));
    QCOMPARE(SystemInfo::systemInfoCardType(7), QStringLiteral("MotorCard"));
    QCOMPARE(SystemInfo::systemInfoBoardRating(0), QStringLiteral("1000V-5A"));
    QCOMPARE(SystemInfo::systemInfoBoardRating(2), QStringLiteral("1500V-40A"));
    QCOMPARE(SystemInfo::systemInfoBoardRating(1), QStringLiteral("None"));

    table = {};
    analyzer->applyConfig(&table);
    QCOMPARE(SystemInfo::systemInfoCardType(0), QStringLiteral("None"));
}

void MainWindowTest::launcherCommandsClickTheirButtons_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QStringList>("buttons");
    const QList<QPair<const char *, QStringList>> rows = {
        {"connect", {"Btn_connectDevice1"}},
        {"printSettings", {"PrintSetting"}},
        {"save", {"FileSave"}},
        {"measure", {"pushButton_measure"}},
        {"configure", {"pushButton_configure"}},
        {"screenshot", {"ScreenShot"}},
        {"filemanager", {"FileManagerBtn"}},
        {"help", {"help"}},
        {"start", {"btn_Start"}},
        {"single", {"btn_Single"}},
        {"integStart", {"btn_IntgStart"}},
        {"integStop", {"btn_IntgReset"}},
        {"integSet", {"btn_IntgSetting"}},
        {"indepIntegSwitch", {"btn_IndepIntegSwitch"}},
        {"storeStart", {"btn_StoreStart"}},
        {"storeStop", {"btn_StoreReset"}},
        {"storeSet", {"btn_StoreSetting"}},
        {"numeric", {"btn_NumericUI"}},
        {"wave", {"btn_WaveUI"}},
        {"vector", {"btn_VectorUI"}},
        {"bar", {"btn_BarUI"}},
        {"trend", {"btn_TrendUI"}},
        {"combine", {"btn_CombineUI"}},
        {"iec", {"btn_IEC"}},
        {"fft", {"btn_FFTUI"}},
        {"flicker", {"btn_FlickerUI"}},
        {"motor", {"motorButton"}},
        {"rawData", {"rawDataButton"}},
        {"cycle", {"cycleButton"}},
        {"xy", {"xyButton"}},
        {"lvrt", {"lvrtButton"}},
        // Numeric first, even when the numeric display is already shown.
        {"masterSlave", {"btn_NumericUI", "masterSlaveButton"}},
        {"replay", {"btn_NumericUI", "replayButton"}},
    };
    for (const auto &row : rows)
        QTest::newRow(row.first) << QString::fromLatin1(row.first) << row.second;
}

void MainWindowTest::launcherCommandsClickTheirButtons()
{
    QFETCH(QString, command);
    QFETCH(QStringList, buttons);
    for (const QString &name : buttons) {
        QAbstractButton *button = buttonNamed(name);
        QVERIFY2(button, qPrintable(name));
        button->setEnabled(true);
    }
    ui->btn_NumericUI->setChecked(true);
    QStringList clicked;
    const QList<QMetaObject::Connection> connections = recordClicks(clicked);

    m_window->onCommandReceived(QJsonObject{{QStringLiteral("command"), command}});
    for (const QMetaObject::Connection &connection : connections)
        disconnect(connection);
    QCOMPARE(clicked, buttons);
    // The handler behind the device button ran as for the user's click.
    if (command == QLatin1String("connect")) {
        QVERIFY(m_window->session(1));
        QVERIFY(ProcessObjects::connectionDialog()->isVisible());
    }
    Application::instance()->otherWidget()->hide();
    Settings::instance()->clear();
}

void MainWindowTest::launcherClickIsRefusedLikeTheUsers_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("refusePress");
    QTest::addColumn<bool>("clicked");
    QTest::newRow("enabled, filter lets it pass") << true << false << true;
    QTest::newRow("disabled") << false << false << false;
    QTest::newRow("refused by an event filter") << true << true << false;
}

void MainWindowTest::launcherClickIsRefusedLikeTheUsers()
{
    QFETCH(bool, enabled);
    QFETCH(bool, refusePress);
    QFETCH(bool, clicked);
    Settings::instance()->setValue(QStringLiteral("SYS/holdState"), false);
    ui->btn_Start->setEnabled(enabled);
    PressFilter filter(refusePress);
    ui->btn_Start->installEventFilter(&filter);
    QSignalSpy clicks(ui->btn_Start, &QAbstractButton::clicked);

    m_window->onCommandReceived(command("start"));
    QCOMPARE(clicks.count(), clicked ? 1 : 0);
    // The run control's handler holds the display only for a click that went through.
    QCOMPARE(Settings::instance()->value(QStringLiteral("SYS/holdState")).toBool(), clicked);
    // The filter sees the press as it sees the user's.
    QVERIFY(filter.seen.contains(QEvent::MouseButtonPress));
    Settings::instance()->clear();
}

void MainWindowTest::unknownLauncherCommandsChangeNothing_data()
{
    QTest::addColumn<QJsonObject>("json");
    QTest::newRow("unknown") << command("reboot");
    QTest::newRow("wrong case") << command("Start");
    QTest::newRow("not a text") << QJsonObject{{QStringLiteral("command"), 7}};
    QTest::newRow("no command") << QJsonObject{{QStringLiteral("param"), QJsonObject()}};
    QTest::newRow("master/slave data without the view") << command("masterSlaveState");
    QTest::newRow("another copy is current") << command("curProcessIndex", 3);
    QTest::newRow("this copy is current") << command("curProcessIndex", 0);
}

void MainWindowTest::unknownLauncherCommandsChangeNothing()
{
    QFETCH(QJsonObject, json);
    for (QAbstractButton *button : m_window->launcherButtons())
        button->setEnabled(true);
    datagramsOf(*m_launcher);
    QStringList clicked;
    const QList<QMetaObject::Connection> connections = recordClicks(clicked);

    m_window->onCommandReceived(json);
    for (const QMetaObject::Connection &connection : connections)
        disconnect(connection);
    QVERIFY2(clicked.isEmpty(), qPrintable(clicked.join(QLatin1Char(' '))));
    QVERIFY(launcherMessages().isEmpty());
    QVERIFY(!m_window->isVisible());
    QVERIFY(!m_window->session(1));
    QCOMPARE(m_window->languageIndex(), int(MainWindow::English));
}

void MainWindowTest::launcherConnectOpensTheConnectionEntry()
{
    // The shell's datagram, through the window's launcher link.
    connectwidgetForm *dialog = ProcessObjects::connectionDialog();
    dialog->hide();
    const QByteArray datagram = QJsonDocument(command("connect")).toJson(QJsonDocument::Compact);
    QCOMPARE(m_launcher->writeDatagram(datagram, QHostAddress(QHostAddress::LocalHost), m_window->launcherPort()),
             qint64(datagram.size()));
    QTRY_VERIFY(dialog->isVisible());
    QVERIFY(m_window->session(1));
    QCOMPARE(m_window->currentDeviceNumber(), 1);
    // Ready to take an address and connect.
    QVERIFY(dialog->findChild<QLineEdit *>(QStringLiteral("lineEdit_IP"))->isEnabled());
    QVERIFY(dialog->findChild<QPushButton *>(QStringLiteral("btnNetConnect"))->isEnabled());
    QVERIFY(!dialog->findChild<QPushButton *>(QStringLiteral("btnNetDisconnect"))->isEnabled());
}

void MainWindowTest::languageCommandSwitchesTheTranslation()
{
    connectwidgetForm *dialog = ProcessObjects::connectionDialog();
    auto dialogTitle = [dialog] { return dialog->findChild<QLabel *>(QStringLiteral("label"))->text(); };

    // Asked twice, switched once: a single "English" below undoes it.
    m_window->onCommandReceived(command("language", 1));
    m_window->onCommandReceived(command("language", 1));
    QCOMPARE(m_window->languageIndex(), int(MainWindow::Chinese));
    QCOMPARE(ui->label_3->text(), QString::fromUtf8("平均"));
    QCOMPARE(dialogTitle(), QString::fromUtf8("连接设置"));

    // An index that names no language keeps the one in force.
    m_window->onCommandReceived(command("language", 5));
    QCOMPARE(m_window->languageIndex(), int(MainWindow::Chinese));
    QCOMPARE(ui->label_3->text(), QString::fromUtf8("平均"));

    // Without an index the launcher means English.
    m_window->onCommandReceived(command("language"));
    QCOMPARE(m_window->languageIndex(), int(MainWindow::English));
    QCOMPARE(ui->label_3->text(), QStringLiteral("AVG"));
    QCOMPARE(dialogTitle(), QStringLiteral("Connection Setting"));
}

void MainWindowTest::trendHoldRequestHoldsOnceThroughTheSession()
{
    GcfgDataTrend *trend = GcfgDataTrend::instance();
    QVERIFY(trend);
    Settings *settings = Settings::instance();
    settings->setValue(QStringLiteral("SYS/holdState"), false);
    m_window->onCommandReceived(command("connect"));
    m_window->onCommandReceived(command("connect"));
    ProcessObjects::connectionDialog()->hide();
    T830Object *session = m_window->session(1);
    QVERIFY(session);
    // One path only: the session, not the measurement windows beside it.
    QCOMPARE(ReceiverCount::of(trend, SIGNAL(sigHoldOn())), 1);

    ui->btn_Start->setEnabled(true);
    ui->btn_Start->setChecked(true);
    QSignalSpy requests(session, &T830Object::sigHoldOnRequested);
    emit trend->sigHoldOn();
    QCOMPARE(requests.count(), 1);
    QVERIFY(settings->value(QStringLiteral("SYS/holdState")).toBool());
    QVERIFY(!ui->btn_Start->isChecked());
    QCOMPARE(ui->btn_Start->text(), QStringLiteral("Start"));
    QVERIFY(ui->btn_Single->isEnabled());

    // A lost link keeps the session and its one connection.
    m_window->setConnected(true);
    QTest::ignoreMessage(QtDebugMsg, "Release object, device number = 1");
    m_window->onObjectDisconnected(1, 0);
    m_window->onCommandReceived(command("connect"));
    ProcessObjects::connectionDialog()->hide();
    QCOMPARE(ReceiverCount::of(trend, SIGNAL(sigHoldOn())), 1);
    settings->clear();
}

void MainWindowTest::lostConnectionReportsFailureUnlessEndedNormally_data()
{
    QTest::addColumn<bool>("connected");
    QTest::addColumn<int>("reason");
    QTest::addColumn<bool>("resetConfirmed");
    QTest::addColumn<bool>("failureReported");
    QTest::newRow("link lost") << true << 0 << false << true;
    QTest::newRow("instrument ended remote operation") << true << 1 << false << false;
    QTest::newRow("other reason") << true << 4 << false << true;
    QTest::newRow("reported again after the clean-up") << false << 0 << false << true;
    QTest::newRow("after a confirmed store reset") << true << 0 << true << false;
}

void MainWindowTest::lostConnectionReportsFailureUnlessEndedNormally()
{
    QFETCH(bool, connected);
    QFETCH(int, reason);
    QFETCH(bool, resetConfirmed);
    QFETCH(bool, failureReported);
    emit ui->Btn_connectDevice1->released();
    connectwidgetForm *dialog = ProcessObjects::connectionDialog();
    T830Object *session = m_window->session(1);
    QVERIFY(session);
    m_window->showLoadDialog();
    Application::instance()->otherWidget()->show();
    GcfgStoreSetting *store = GcfgStoreSetting::instance();
    store->setStoredCount(12);
    store->setWindowsReady(true);
    m_window->setConnected(connected);

    if (resetConfirmed) {
        store->setState(GcfgStoreSetting::Started);
        MessageBoxAnswers ok(true);
        QCOMPARE(m_window->slotStoreReset(MainWindow::StopStore), MainWindow::PopWindowConfirmed);
        QCOMPARE(ok.titles, QStringList{"Stop Store"});
        QCOMPARE(ok.texts, QStringList{"Storage will be stopped and reset, Do you want to execute?"});
        QCOMPARE(store->state(), GcfgStoreSetting::Reset);
        QVERIFY(m_window->isResetConfirmed());
    }

    QSignalSpy closeDialogs(m_window, &MainWindow::sigCloseDialog);
    QSignalSpy released(session, &T830Object::sigSlotConnectionChanged);
    QSignalSpy progress(store, &GcfgStoreSetting::sig_updateStorageProgress);
    QTest::ignoreMessage(QtDebugMsg, "Object disconnected device index = 1");
    m_window->onObjectDisconnected(1, reason);

    QCOMPARE(connectionFailureShown(), failureReported);
    QVERIFY(!m_window->isResetConfirmed());
    QVERIFY(!m_window->isConnected());
    QCOMPARE(progress.count(), 1);
    QCOMPARE(progress.first().first().toInt(), -1);
    // The clean-up runs once, while the window still counted the device as connected.
    QCOMPARE(closeDialogs.count(), connected ? 1 : 0);
    QCOMPARE(released.count(), connected ? 1 : 0);
    QCOMPARE(bool(m_window->loadDialog()), !connected);
    QCOMPARE(dialog->isVisible(), !connected);
    QCOMPARE(Application::instance()->otherWidget()->isVisible(), !connected);
    QCOMPARE(store->isWindowsReady(), !connected);
    // A lost link clears the stored count; the label shows the count kept.
    QCOMPARE(store->storedCount(), connected ? 0 : 12);
    QCOMPARE(ui->labStoreCounts->text(), QString::number(store->storedCount()));
    QCOMPARE(m_window->session(1), session);

    m_window->closeLoadDialog();
    Application::instance()->otherWidget()->hide();
    store->setStoredCount(0);
}

void MainWindowTest::disconnectionButtonsAskBeforeEndingTheLink_data()
{
    QTest::addColumn<bool>("integrating");
    QTest::addColumn<bool>("storing");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QStringList>("asked");
    const QString sure = QStringLiteral("Are you sure to disconnecting the remote device?");
    const QString store = QStringLiteral("Storage is in progress now. Do you want to disconnect?");
    const QString integ = QStringLiteral("Integ is in progress now.\nDo you want to disconnect?");
    QTest::newRow("idle, Ok") << false << false << true << QStringList{sure};
    QTest::newRow("idle, Cancel") << false << false << false << QStringList{sure};
    QTest::newRow("storing, Ok") << false << true << true << QStringList{store};
    QTest::newRow("storing, Cancel") << false << true << false << QStringList{store};
    QTest::newRow("integrating, Ok") << true << false << true << QStringList{integ, sure};
    QTest::newRow("integrating, Cancel") << true << false << false << QStringList{integ};
}

void MainWindowTest::disconnectionButtonsAskBeforeEndingTheLink()
{
    QFETCH(bool, integrating);
    QFETCH(bool, storing);
    QFETCH(bool, ok);
    QFETCH(QStringList, asked);
    emit ui->Btn_connectDevice1->released();
    connectwidgetForm *dialog = ProcessObjects::connectionDialog();
    T830Object *session = m_window->session(1);
    QVERIFY(session);
    m_window->setConnected(true);
    ui->Btn_connectDevice1->setConnected(true);
    dialog->setDeviceConnected(0, true);
    GcfgDataInteg::instance()->setIntegrating(integrating);
    GcfgStoreSetting *store = GcfgStoreSetting::instance();
    store->setStoredCount(7);
    store->setWindowsReady(true);
    store->setInstrumentConverting(true);
    if (storing)
        store->setState(GcfgStoreSetting::Started);
    // The dialog opens for disconnecting a connected device.
    emit ui->Btn_connectDevice1->released();
    auto *disconnectButton = dialog->findChild<QPushButton *>(QStringLiteral("btnNetDisconnect"));
    QVERIFY(disconnectButton->isEnabled());

    QSignalSpy released(session, &T830Object::sigSlotConnectionChanged);
    MessageBoxAnswers answers(ok);
    QTest::mouseClick(disconnectButton, Qt::LeftButton);
    QCOMPARE(answers.texts, asked);
    QVERIFY(!dialog->isVisible());

    QCOMPARE(released.count(), ok ? 1 : 0);
    QCOMPARE(m_window->isConnected(), !ok);
    QCOMPARE(ui->Btn_connectDevice1->isConnected(), !ok);
    QCOMPARE(dialog->isDeviceConnected(0), !ok);
    QCOMPARE(store->isWindowsReady(), !ok);
    QCOMPARE(store->isInstrumentConverting(), !ok);
    QCOMPARE(m_window->session(1), session);
    // A stop asked for on disconnecting ends the run and keeps its count.
    QCOMPARE(store->state(), storing && !ok ? GcfgStoreSetting::Started : GcfgStoreSetting::Reset);
    QCOMPARE(store->storedCount(), 7);
    QCOMPARE(m_window->isResetConfirmed(), storing && ok);
    QVERIFY(!connectionFailureShown());
    // A confirmation belongs to its connection: the next device starts without it.
    emit session->sigConnectedDevice(1);
    QVERIFY(!m_window->isResetConfirmed());

    GcfgDataInteg::instance()->setIntegrating(false);
    store->windingUp(true);
    store->setInstrumentConverting(false);
    store->setWindowsReady(false);
    m_window->setConnected(false);
    ui->Btn_connectDevice1->setConnected(false);
    dialog->setDeviceConnected(0, false);
}

void MainWindowTest::takeOverAndReleaseSetTheConnectionLook()
{
    emit ui->Btn_connectDevice1->released();
    ProcessObjects::connectionDialog()->hide();
    T830Object *session = m_window->session(1);
    QVERIFY(session);
    GcfgDataIecHarmonic *iec = GcfgDataIecHarmonic::instance();
    iec->setMeasureState(GcfgDataIecHarmonic::Stopped);
    QVERIFY(iec->canSaveResults());
    for (QLabel *label : {ui->labUptateCounts, ui->lab_UpdateRate, ui->labIntegStatus, ui->labStoreStatus})
        label->setText(QStringLiteral("old"));
    launcherMessages();

    // Taken over: fresh status texts, no stopped IEC results.
    emit session->sigConnectedDevice(1);
    for (QLabel *label : {ui->labUptateCounts, ui->lab_UpdateRate, ui->labIntegStatus, ui->labStoreStatus})
        QVERIFY2(label->text().isEmpty(), qPrintable(label->objectName()));
    QVERIFY(!iec->canSaveResults());
    QStringList messages = launcherMessages();
    QCOMPARE(messages.size(), 1);
    QCOMPARE(parsed(messages.first()).value(QStringLiteral("command")).toString(), QStringLiteral("btnStates"));

    // What the connection showed.
    Ui::OtherWidget *panel = Application::instance()->otherWidget()->getUI();
    const QList<QAbstractButton *> modeButtons{
        ui->btn_NumericUI, ui->btn_WaveUI, ui->btn_VectorUI,  ui->btn_TrendUI,    ui->btn_BarUI,
        ui->btn_CombineUI, ui->btn_IEC,    ui->btn_FFTUI,     ui->btn_FlickerUI,  panel->motorButton,
        panel->cycleButton, panel->xyButton, panel->lvrtButton};
    QList<bool> checkable;
    for (QAbstractButton *button : modeButtons) {
        checkable << button->isCheckable();
        button->setCheckable(true);
        button->setChecked(true);
    }
    ui->btn_Start->setText(QStringLiteral("Hold"));
    ui->labUptateCounts->setText(QStringLiteral("17"));
    for (QLabel *label : {ui->lab_elem3Peak, ui->lab_elem8Over, ui->lab_Avg, ui->lab_LineFilter, ui->lab_FreqFilter})
        label->setStyleSheet(QStringLiteral("border-image:url(:/Others/LabActive.png)"));
    m_window->showCentralArea();
    ui->stackedWidget->setCurrentIndex(ui->stackedWidget->addWidget(new QWidget));
    GcfgDataInteg::instance()->setIntegrating(true);

    // Released: the look of no connection.
    session->handleDisconnection();
    for (QAbstractButton *button : modeButtons)
        QVERIFY2(!button->isChecked(), qPrintable(button->objectName()));
    QCOMPARE(ui->btn_Start->text(), QStringLiteral("Start"));
    QVERIFY(ui->labUptateCounts->text().isEmpty());
    const MeasureControls indicators = m_window->controls();
    for (int element = 0; element < MeasureControls::ElementCount; ++element) {
        QCOMPARE(indicators.voltageIndicators[element]->styleSheet(),
                 QStringLiteral("border-image:url(:/Element/Disable/U%1.png)").arg(element + 1));
        QCOMPARE(indicators.currentIndicators[element]->styleSheet(),
                 QStringLiteral("border-image:url(:/Element/Disable/I%1.png)").arg(element + 1));
    }
    for (QLabel *label : {ui->lab_Avg, ui->lab_LineFilter, ui->lab_FreqFilter})
        QCOMPARE(label->styleSheet(), QStringLiteral("border-image:url(:/Others/LabNormal.png)"));
    QCOMPARE(ui->frame_window->styleSheet(), QStringLiteral("border-image: url(:/boot/BG_corlan.png);"));
    QVERIFY(ui->stackedWidget->isHidden());
    QCOMPARE(ui->stackedWidget->currentIndex(), 0);
    QCOMPARE(ui->Btn_connectDevice1->styleSheet(),
             QStringLiteral("QPushButton:enabled{border-image: url(:/Connect/Add.png);}"));
    QVERIFY(!GcfgDataInteg::instance()->isIntegrating());
    messages = launcherMessages();
    QStringList commands;
    for (const QString &message : qAsConst(messages))
        commands << parsed(message).value(QStringLiteral("command")).toString();
    QVERIFY2(commands.contains(QStringLiteral("btnStates")), qPrintable(messages.join(' ')));
    QVERIFY2(messages.contains(
                 QStringLiteral("{\"command\":\"connectState\",\"param\":{\"connected\":false,\"deviceIndex\":0}}")),
             qPrintable(messages.join(' ')));

    for (int index = 0; index < modeButtons.size(); ++index)
        modeButtons.at(index)->setCheckable(checkable.at(index));
    launcherMessages();
}

void MainWindowTest::deviceButtonShowsTheConnectionOfItsSlot_data()
{
    QTest::addColumn<int>("deviceNumber");
    QTest::addColumn<QString>("connected");
    QTest::addColumn<QString>("underMouse");
    QTest::newRow("1") << 1 << ":/Connect/connect1.png" << ":/Connect/connect1.png";
    QTest::newRow("2 offers to stop") << 2 << ":/Connect/connect2.png" << ":/Connect/stopConnect.png";
    QTest::newRow("3 offers to stop") << 3 << ":/Connect/connect3.png" << ":/Connect/stopConnect.png";
}

void MainWindowTest::deviceButtonShowsTheConnectionOfItsSlot()
{
    QFETCH(int, deviceNumber);
    QFETCH(QString, connected);
    QFETCH(QString, underMouse);
    const QString add = QStringLiteral(":/Connect/Add.png");
    const QStringList pictures{add,
                               QStringLiteral(":/Connect/connectBG.png"),
                               QStringLiteral(":/Connect/connect1.png"),
                               QStringLiteral(":/Connect/connect2.png"),
                               QStringLiteral(":/Connect/connect3.png"),
                               QStringLiteral(":/Connect/stopConnect.png")};
    ConnectDeviceButton *const buttons[] = {ui->Btn_connectDevice1, ui->Btn_connectDevice2, ui->Btn_connectDevice3};
    ConnectDeviceButton *button = buttons[deviceNumber - 1];
    m_window->createObject(deviceNumber);
    T830Object *session = m_window->session(deviceNumber);
    QVERIFY(session);
    // On screen, so that the mouse can rest on the button; the launcher
    // normally shows its own copy of the left menu.
    ui->frame_LeftMenu->show();
    button->show();
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    const auto shownUnderMouse = [&] {
        QTest::mouseMove(button, button->rect().center());
        const QString shown = shownPicture(button, pictures);
        QTest::mouseMove(ui->frame_LeftMenu, QPoint(1, ui->frame_LeftMenu->height() - 2));
        return shown;
    };
    QCOMPARE(shownPicture(ui->Btn_connectDevice1, pictures), add);

    emit session->sigSlotConnectionChanged(deviceNumber, true);
    QVERIFY(button->isConnected());
    QCOMPARE(shownPicture(button, pictures), connected);
    QCOMPARE(shownUnderMouse(), underMouse);
    QCOMPARE(shownPicture(button, pictures), connected);
    // Only the slot's own button changed.
    for (ConnectDeviceButton *other : buttons) {
        if (other != button) {
            QVERIFY2(!other->isConnected(), qPrintable(other->objectName()));
            if (other->isVisible())
                QCOMPARE(shownPicture(other, pictures), add);
        }
    }

    session->handleDisconnection();
    QVERIFY(!button->isConnected());
    QCOMPARE(shownPicture(button, pictures), add);
    QCOMPARE(shownUnderMouse(), add);

    // A second take-over shows the connection again.
    emit session->sigSlotConnectionChanged(deviceNumber, true);
    QCOMPARE(shownPicture(button, pictures), connected);
    session->handleDisconnection();
    launcherMessages();
}

void MainWindowTest::closeCurrentWidgetResetsTheWindows()
{
    CycleMeasure *cycle = CycleMeasure::instance();
    cycle->setStatus(1);
    emit m_window->sigCloseCurrrntWidget();
    QCOMPARE(cycle->status(), int(CycleMeasure::Idle));
}

void MainWindowTest::motorModeSelectsTheMotorScalingSet_data()
{
    QTest::addColumn<int>("motorMode");
    QTest::addColumn<float>("current");
    // Range value 5 (5000 mA) times the set's two factors.
    QTest::newRow("one motor: first set") << 0 << 5.0f * 4.0f * 5.0f;
    QTest::newRow("two motors: second set") << 1 << 5.0f * 6.0f * 7.0f;
}

void MainWindowTest::motorModeSelectsTheMotorScalingSet()
{
    QFETCH(int, motorMode);
    QFETCH(float, current);
    DataBuilders::ConfigTableBuilder config;
    config.element(0).motorInSlot8();
    ELEMENT_BOARD_CONFIG_TYPE &board = config.board(7);
    board.motorScaleA = 2.0f;
    board.motorScaleB = 3.0f;
    board.motorScaleD = 4.0f;
    board.motorScaleE = 5.0f;
    board.motorScaleD2 = 6.0f;
    board.motorScaleE2 = 7.0f;
    HubFixture::sendConfig(config);
    DataBuilders::MeasurementBlockBuilder frame;
    frame.fillFrame().rangeStatus(7, 2u, 3u);
    HubFixture::sendFrame(frame);

    // The mode as the motor page stores it.
    GcfgDataMotor *motor = GcfgDataMotor::instance();
    QVERIFY(motor);
    motor->setMotorMode(motorMode);
    float u = -1;
    float i = -1;
    GPowerAnalyzer::instance()->scaledRangeValues(7, &u, &i);
    QCOMPARE(u, 2.0f * 2.0f * 3.0f);
    QCOMPARE(i, current);

    motor->setMotorMode(GcfgDataMotor::SingleMotor);
    HubFixture::sendConfig(DataBuilders::ConfigTableBuilder());
}

void MainWindowTest::analyzerTakesTheProcessWideSystemObjects()
{
    GPowerAnalyzer *analyzer = GPowerAnalyzer::instance();
    for (int element = 0; element < GlobalData::ElementCount; ++element) {
        QVERIFY(ProcessObjects::elementObject(element));
        QCOMPARE(analyzer->elementObject(element), ProcessObjects::elementObject(element));
    }
    for (int group = 0; group < GlobalData::WiringGroupCount; ++group) {
        QVERIFY(ProcessObjects::wiringGroupObject(group));
        QCOMPARE(analyzer->wiringGroupObject(group), ProcessObjects::wiringGroupObject(group));
    }
    QVERIFY(ProcessObjects::motorObject());
    QCOMPARE(analyzer->motorObject(), ProcessObjects::motorObject());
    QVERIFY(!ProcessObjects::elementObject(GlobalData::ElementCount));
    QVERIFY(!ProcessObjects::elementObject(-1));
    QVERIFY(!ProcessObjects::wiringGroupObject(GlobalData::WiringGroupCount));

    // Attaching again follows device changes once, not twice.
    analyzer->attachSystemObjects();
    QCOMPARE(ReceiverCount::of(analyzer, SIGNAL(sigDeviceConnected(QString))), 1);
}

void MainWindowTest::settingsFilesShareTheUserFolder()
{
    const QString folder = qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/TessivonInfo");
    const QFileInfo shared(ZentoPaths::sharedSettingsFile());
    const QFileInfo store(Settings::instance()->fileName());
    const QFileInfo configuration(m_window->configuration()->fileName());
    QCOMPARE(shared.absolutePath(), folder);
    QCOMPARE(store.absolutePath(), folder);
    QCOMPARE(configuration.absolutePath(), folder);
    QCOMPARE(shared.fileName(), QStringLiteral("ZentoSettings.ini"));
    QCOMPARE(store.fileName(), QStringLiteral("PowerAnalyzer_1.ini"));
    QCOMPARE(configuration.fileName(), QStringLiteral("R9PcConfig_1.ini"));

    // What the window keeps lands there.
    m_window->configuration()->setValue(QStringLiteral("IP/addressCount"), 0);
    m_window->configuration()->sync();
    QVERIFY(QFileInfo::exists(folder + QStringLiteral("/R9PcConfig_1.ini")));
}

void MainWindowTest::styleSheetJoinsTheThreeSheetsInOrder()
{
    const QString tabBar = readResource(QStringLiteral(":/qss/comTabBarStyle.qss"));
    const QString widget = readResource(QStringLiteral(":/qss/comWidgetStyle.qss"));
    const QString container = readResource(QStringLiteral(":/qss/comContainerWidgetStyle.qss"));
    for (const QString &sheet : {tabBar, widget, container})
        QVERIFY(!sheet.isEmpty());
    QCOMPARE(qApp->styleSheet(), tabBar + widget + container);
}

void MainWindowTest::missingStyleSheetIsLoggedAndSkipped()
{
    // A resource file without the widget sheet in place of the program's.
    const QString programResources =
        QFileInfo(qEnvironmentVariable("ZENTO_BIN_DIR") + QStringLiteral("/qrc/remote.rcc")).canonicalFilePath();
    const QString twoSheets = QStringLiteral(ZENTO_TEST_TWO_SHEETS_RCC);
    const QString tabBar = readResource(QStringLiteral(":/qss/comTabBarStyle.qss"));
    const QString container = readResource(QStringLiteral(":/qss/comContainerWidgetStyle.qss"));
    // The translator keeps the program's file mapped: it leaves the lookup but
    // is not released, so only the effect is checked.
    QResource::unregisterResource(programResources);
    QVERIFY(QResource::registerResource(twoSheets));
    QVERIFY(!QFile::exists(QStringLiteral(":/qss/comWidgetStyle.qss")));
    QVERIFY(QFile::exists(QStringLiteral(":/qss/comTabBarStyle.qss")));

    QTest::ignoreMessage(QtWarningMsg, "qss load failed");
    Application::instance()->setStyleSheet();
    const QString joined = qApp->styleSheet();

    QVERIFY(QResource::unregisterResource(twoSheets));
    QVERIFY(QResource::registerResource(programResources));
    Application::instance()->setStyleSheet();
    QCOMPARE(joined, tabBar + container);
    QVERIFY(QFile::exists(QStringLiteral(":/qss/comWidgetStyle.qss")));
}

class StartServicesTest : public QObject
{
    Q_OBJECT

private slots:
    void snapsScreenRatioToArtworkSteps_data();
    void snapsScreenRatioToArtworkSteps();
    void iniFolderDropsOrganisationAndApplication_data();
    void iniFolderDropsOrganisationAndApplication();
    void instanceCounterCountsUpUnderLock();
};

void StartServicesTest::snapsScreenRatioToArtworkSteps_data()
{
    QTest::addColumn<double>("ratio");
    QTest::addColumn<double>("factor");
    QTest::newRow("96 dpi") << 96.0 / 96 << 1.0;
    QTest::newRow("below 1.1") << 1.099 << 1.0;
    QTest::newRow("exactly 1.1") << 1.1 << 1.25;
    QTest::newRow("120 dpi") << 120.0 / 96 << 1.25;
    QTest::newRow("144 dpi") << 144.0 / 96 << 1.5;
    QTest::newRow("168 dpi") << 168.0 / 96 << 1.75;
    QTest::newRow("192 dpi") << 192.0 / 96 << 2.0;
    QTest::newRow("288 dpi") << 288.0 / 96 << 2.0;
}

void StartServicesTest::snapsScreenRatioToArtworkSteps()
{
    QFETCH(double, ratio);
    QFETCH(double, factor);
    QCOMPARE(snapScalingRatio(ratio), factor);
}

void StartServicesTest::iniFolderDropsOrganisationAndApplication_data()
{
    QTest::addColumn<QString>("location");
    QTest::addColumn<QString>("folder");
    QTest::newRow("drive") << "C:/Users/u/AppData/Roaming/TessivonInfo/PowerAnalyzer_1"
                           << "C:/Users/u/AppData/Roaming/";
    QTest::newRow("absolute") << "/home/u/.config/TessivonInfo/PowerAnalyzer_2" << "/home/u/.config/";
    QTest::newRow("trailing slash") << "/home/u/.config/TessivonInfo/PowerAnalyzer_2/" << "/home/u/.config/";
    QTest::newRow("doubled slashes") << "/home//u/.config//TessivonInfo/PowerAnalyzer_3" << "/home/u/.config/";
}

void StartServicesTest::iniFolderDropsOrganisationAndApplication()
{
    QFETCH(QString, location);
    QFETCH(QString, folder);
    QCOMPARE(UserIniFolder::fromApplicationLocation(location), folder);
}

void StartServicesTest::instanceCounterCountsUpUnderLock()
{
    // System V keys come from key-file inodes: blocks and lock semaphores that
    // killed processes left behind can sit under a new file's key. Such a key
    // (one that answers without a block, or whose block cannot be made) is skipped.
    constexpr int KeyAttempts = 8;
    QString key;
    std::unique_ptr<QSharedMemory> block;
    QStringList refused;
    for (int attempt = 0; attempt < KeyAttempts && !block; ++attempt) {
        key = QStringLiteral("zento-test-%1-%2").arg(QCoreApplication::applicationPid()).arg(attempt);
        {
            QSharedMemory stale(key);
            if (stale.attach())
                stale.detach();
        }
        // No block: the counter cannot be reached.
        if (InstanceCounter::claimNext(key) != InstanceCounter::Unreachable) {
            refused << key + QStringLiteral(": answered without a block");
            continue;
        }
        auto candidate = std::make_unique<QSharedMemory>(key);
        if (candidate->create(InstanceCounter::CounterSize))
            block = std::move(candidate);
        else
            refused << key + QStringLiteral(": ") + candidate->errorString();
    }
    QVERIFY2(block, qPrintable(refused.join(QStringLiteral("; "))));

    std::memset(block->data(), 0, InstanceCounter::CounterSize);
    QCOMPARE(InstanceCounter::claimNext(key), 1);
    QCOMPARE(InstanceCounter::claimNext(key), 2);
    qint32 stored = 0;
    std::memcpy(&stored, block->constData(), sizeof stored);
    QCOMPARE(stored, 2);

    const qint32 four = 4;
    std::memcpy(block->data(), &four, sizeof four);
    QCOMPARE(InstanceCounter::claimNext(key), 5);
}

int main(int argc, char *argv[])
{
    MainWindowTestProgram program;
    AnalyzerHardware::install();
    Settings::prepareInstance(1);
    UserIniFolder::apply();
    Settings settings;

    int status = 0;
    {
        StartServicesTest services;
        QCoreApplication::setApplicationName(QStringLiteral("PowerAnalyzer_1"));
        Application app(argc, argv);
        status |= QTest::qExec(&services, argc, argv);

        LauncherEnd launcher;

        auto *dialog = new connectwidgetForm();
        ProcessObjects::setConnectionDialog(dialog);
        MainWindowTest window(launcher.socket());
        status |= QTest::qExec(&window, argc, argv);
        ProcessObjects::setConnectionDialog(nullptr);
        delete dialog;
    }
    return status;
}

#include "tst_mainwindow.moc"
