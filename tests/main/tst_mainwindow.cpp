// The application object and the main window in one process, built as the
// program builds them, in a private HOME: form, pages, accessors, dialogs,
// the measurement windows' host and the application's event filter.
#include <QtTest>

#include "AnalyzerHardware.h"
#include "Application.h"
#include "ConnectControls.h"
#include "DeviceSessions.h"
#include "CycleMeasure.h"
#include "GPowerAnalyzer.h"
#include "GcfgDataIecHarmonic.h"
#include "GcfgDataInteg.h"
#include "GcfgDataMotor.h"
#include "GcfgStoreSetting.h"
#include "GglobalDataTable.h"
#include "GsysElementMotor.h"
#include "GsysElementNormal.h"
#include "GsysWiringGroup.h"
#include "MeasureWindow.h"
#include "IModule.h"
#include "InstanceCounter.h"
#include "LauncherCommands.h"
#include "MainWindow.h"
#include "FileExplorer.h"
#include "MainWindowFixture.h"
#include "MeasureWindows.h"
#include "MessageBoxInfo.h"
#include "OtherWidget.h"
#include "ProcessObjects.h"
#include "Replay.h"
#include "BusyDialog.h"
#include "ResourceFile.h"
#include "ScreenScaling.h"
#include "SettingView.h"
#include "SettingWidget.h"
#include "SettingsKeys.h"
#include "Settings.h"
#include "SettingsKeys.h"
#include "SplitterWidget.h"
#include "T830Object.h"
#include "SystemInfo.h"
#include "UserIniFolder.h"
#include "ZentoPaths.h"
#include "connectwidgetForm.h"
#include "ui_MainWindow.h"
#include "widget/Widget.h"
#include "../globaldata/HubFixture.h"

#include <QButtonGroup>
#include <QLabel>
#include <QJsonDocument>
#include <QJsonObject>
#include <QResource>
#include <QProcess>
#include <QSharedMemory>
#include <QStackedWidget>
#include <QTabWidget>
#include <QLineEdit>
#include <QUdpSocket>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

using namespace MainWindowTesting;

namespace {
// Gives the text of a compiled-in resource, read as Latin-1 so that each byte becomes one
// character. A file that cannot be opened gives an empty string, the same as an empty file would,
// so callers check for emptiness before they compare.
QString readResource(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()) : QString();
}

} // namespace

// Tests that need the whole program. The base class supplies the window, its form as ui, and the
// launcher's socket. Settings, the configuration models and the analyzer are reached through
// instance() and outlive a test, so a test that changes them puts them back, or sets the starting
// values it depends on itself.
class MainWindowTest : public MainWindowFixture
{
    Q_OBJECT

public:
    using MainWindowFixture::MainWindowFixture;

private slots:
    // Qt Test runs these slots in the order they are declared. A slot whose name ends in _data is
    // not run as a test: it supplies the rows for the slot of the same name without the ending,
    // which then runs once per row.
    void registersModulesByNameInOrder();
    void marksEveryModuleForRefresh();
    void formHasNamedControls();
    void windowButtonGroupNumbersButtonsInOrder();
    void startsWithLauncherHiddenControlsAndBootPicture();
    void loadsChineseTranslationWithoutInstallingIt();
    void centerWidgetRegistersAndReplacesPages();
    void instrumentStorePathFollowsSaveLocation_data();
    void instrumentStorePathFollowsSaveLocation();
    void integrationLabelsFollowIntegrationModel();
    void iecResultsEnableSavingOnlyOnIecPage();
    void iecRunLeftByAnEndedProgramIsGoneAtStart();
    void closeAsksBeforeExiting_data();
    void closeAsksBeforeExiting();
    void closeWaitsForTheStoreProgressOnTheComputer_data();
    void closeWaitsForTheStoreProgressOnTheComputer();
    void minimisingHidesFurtherFunctionsPanel();
    void secondPickerReplacesFirst();
    void outsidePressClosesPopupAndPanel();
    void showsRegisteredPagesWithTheirMeasureMode_data();
    void showsRegisteredPagesWithTheirMeasureMode();
    void multiWindowModeShowsRememberedCombination_data();
    void multiWindowModeShowsRememberedCombination();
    void runControlsActThroughMeasurementWindows();
    void replayWindowIsLinkedOnce();
    void systemInformationReadsTheAnalyzer();
    void closeCurrentWidgetResetsTheWindows();
    void motorModeSelectsTheMotorScalingSet_data();
    void motorModeSelectsTheMotorScalingSet();
    void analyzerTakesTheProcessWideSystemObjects();
    void settingsFilesShareTheUserFolder();
    void configureOpensTheOneSettingsContainer_data();
    void configureOpensTheOneSettingsContainer();
    void languageSwitchRetitlesTheMeasureTabsAndKeepsTheModelsTexts();
    void styleSheetJoinsTheThreeSheetsInOrder();
    void missingStyleSheetIsLoggedAndSkipped();
};

// Compares the registration order as one list, then looks up each name, so a wrong order and a
// lookup that returns the wrong module show up separately.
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
    // Equal sizes rule out a module that is kept in modules() but is missing from the expected
    // names.
    QCOMPARE(app->modules().size(), expected.size());
    // These two objects are not modules: a lookup by name gives null for them. The further
    // functions panel is reached through otherWidget() instead.
    QVERIFY(!app->module(QStringLiteral("objWaveOperation")));
    QVERIFY(!app->module(QStringLiteral("objOtherWidget")));
    QVERIFY(app->otherWidget());
    QCOMPARE(app->otherWidget()->objectName(), QStringLiteral("objOtherWidget"));
}

void MainWindowTest::marksEveryModuleForRefresh()
{
    Application *app = Application::instance();
    // Clearing first gives a known start. Without it the second half could pass on marks that were
    // already set before this test.
    app->markModulesForRefresh(false);
    for (IModule *module : app->modules())
        QVERIFY(!module->isRefreshPending());
    app->markModulesForRefresh(true);
    for (IModule *module : app->modules())
        QVERIFY2(module->isRefreshPending(), qPrintable(module->moduleName()));
}

// One window answers for every name: the form is read, never changed, so a
// window per name would only build the same form again.
void MainWindowTest::formHasNamedControls()
{
    // Pairs of object name and expected class. The class stays a plain pointer, which is fine
    // because it refers to a string literal.
    QVector<QPair<QString, const char *>> expected;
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
        expected.append({QString::fromLatin1(name), "QPushButton"});
    // Btn_connectDevice1 to Btn_connectDevice4, which are the program's own button class and not
    // plain push buttons.
    for (int n = 1; n <= 4; ++n)
        expected.append({QStringLiteral("Btn_connectDevice%1").arg(n), "ConnectDeviceButton"});
    const char *const labels[] = {
        "label",  "lab_YMD",   "logo",      "label_Peak", "lab_Scale", "lab_LineFilter", "lab_Avg",
        "lab_FreqFilter", "labIntegTime", "labIntegEndDate", "labIntegStatus", "label_integElement",
        "labStoreStatus", "labStoreCounts", "labUptateCounts", "lab_UpdateRate", "lab_StartStop",
        "label_Single", "lab_integStartStopInfo", "lab_storeStartStopInfo", "lab_storeResetInfo",
        "lab_elem1Peak", "lab_elem8Peak", "lab_elem1Over", "lab_elem8Over", "label_4",
    };
    for (const char *name : labels)
        expected.append({QString::fromLatin1(name), "QLabel"});
    const char *const frames[] = {"frame_LeftMenu", "frame_Tool", "frame_Tool_2", "frame_window",
                                  "frame_IntegStatu", "frame_StoreStatu", "frame_Update"};
    for (const char *name : frames)
        expected.append({QString::fromLatin1(name), "QFrame"});
    expected.append({QStringLiteral("widget_windowTitle"), "QWidget"});
    expected.append({QStringLiteral("centralWidget"), "QWidget"});
    expected.append({QStringLiteral("stackedWidget"), "QStackedWidget"});

    for (const auto &control : expected) {
        const QString &name = control.first;
        // The window's own form: the help window, a dialog of its own, names its labels alike.
        QList<QWidget *> found = m_window->findChildren<QWidget *>(name);
        found.erase(std::remove_if(found.begin(), found.end(), [this](QWidget *w) { return w->window() != m_window; }),
                    found.end());
        // Exactly one match is required: none means the control was renamed or removed, and two
        // would make a lookup by name ambiguous.
        QVERIFY2(found.size() == 1, qPrintable(QStringLiteral("%1 found %2 times").arg(name).arg(found.size())));
        // inherits() also accepts subclasses, so a control may be of a more specialised class than
        // the one listed. A QLabel, for example, would pass as a QFrame.
        QVERIFY2(found.first()->inherits(control.second),
                 qPrintable(name + QStringLiteral(" is a ") + QLatin1String(found.first()->metaObject()->className())));
    }
}

// The ids are the positions in this list, with trend at 3 and bar at 4. The splitter counts these
// two the other way round, bar at 3 and trend at 4, so an id from this group must not be used as a
// splitter position.
void MainWindowTest::windowButtonGroupNumbersButtonsInOrder()
{
    const char *const order[] = {"btn_NumericUI", "btn_WaveUI", "btn_VectorUI", "btn_TrendUI",
                                 "btn_BarUI",     "btn_IEC",    "btn_FlickerUI"};
    QButtonGroup *group = m_window->windowButtonGroup();
    // The group only numbers the buttons. Several of them can be checked together when windows are
    // combined, which an exclusive group would prevent.
    QVERIFY(!group->exclusive());
    QCOMPARE(group->buttons().size(), 7);
    for (int id = 0; id < 7; ++id) {
        auto *button = m_window->findChild<QAbstractButton *>(QLatin1String(order[id]));
        QVERIFY2(button, order[id]);
        QCOMPARE(group->id(button), id);
    }
    QVERIFY(m_window->connectButtonGroup()->buttons().isEmpty());
}

void MainWindowTest::startsWithLauncherHiddenControlsAndBootPicture()
{
    QVERIFY(!m_window->isVisible());
    // isHidden() reads the control's own flag. isVisible() would be false for every control here,
    // because the window itself has not been shown yet, and would prove nothing.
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
    // With the minimum equal to the current size, the window can grow from its starting size but
    // cannot be made smaller.
    QCOMPARE(m_window->minimumSize(), m_window->size());

    QVERIFY(!ui->Btn_connectDevice1->isHidden());
    for (ConnectDeviceButton *hidden : {ui->Btn_connectDevice2, ui->Btn_connectDevice3, ui->Btn_connectDevice4})
        QVERIFY(hidden->isHidden());
    QCOMPARE(ui->Btn_connectDevice1->deviceNumber(), 1);
    QCOMPARE(ui->Btn_connectDevice2->deviceNumber(), 2);
    QCOMPARE(ui->Btn_connectDevice3->deviceNumber(), 3);

    // The splitter page is registered and in the stack from the start, unlike the other pages,
    // which arrive through onCenterWidgetAdded().
    QCOMPARE(m_window->windowPage(MainWindow::MultiWindowsPageIndex), m_window->splitterPage());
    QVERIFY(ui->stackedWidget->indexOf(m_window->splitterPage()) >= 0);
    // 0 stands for no registered page being current.
    QCOMPARE(m_window->getCurrentWindowIndex(), 0);
    QVERIFY(!m_window->isConnected());
    // QTRY_VERIFY keeps the event loop running until the condition holds or its time is up, so the
    // geometry may also be filled in by a later event.
    QTRY_VERIFY(!m_window->normalGeometry().isNull());
}

// The translator comes loaded but without effect: the labels are English until the test installs
// it and English again once it is removed.
void MainWindowTest::loadsChineseTranslationWithoutInstallingIt()
{
    QTranslator *translator = m_window->translator();
    QVERIFY(!translator->isEmpty());
    QCOMPARE(ui->label_3->text(), QStringLiteral("AVG"));
    QCOMPARE(ui->label_45->text(), QStringLiteral("Bar"));

    QVERIFY(QCoreApplication::installTranslator(translator));
    // Installing a translator makes the application post a LanguageChange event to its top-level
    // windows. Sending the posted events here delivers it at once, so the labels can be read on
    // the next line.
    QCoreApplication::sendPostedEvents(m_window, QEvent::LanguageChange);
    QCOMPARE(ui->label_3->text(), QString::fromUtf8("平均"));
    // This caption reads the same in both languages, so an unchanged text here is the expected
    // result.
    QCOMPARE(ui->label_70->text(), QStringLiteral("FFT"));
    QCOMPARE(ui->label_35->text(), QString::fromUtf8("结束"));
    // Titles are not translated.
    QCOMPARE(ui->label->text(), QStringLiteral("Corlan Orbit55 Viewer"));
    // The translator is taken out again, and the event delivered, so that the tests that follow
    // find English texts.
    QCoreApplication::removeTranslator(translator);
    QCoreApplication::sendPostedEvents(m_window, QEvent::LanguageChange);
    QCOMPARE(ui->label_3->text(), QStringLiteral("AVG"));
}

// Registers two pages under one index. The later one takes over the index, while the earlier one
// stays in the stack without belonging to any index.
void MainWindowTest::centerWidgetRegistersAndReplacesPages()
{
    const int fftIndex = 0x20;
    auto *first = new QWidget;
    auto *second = new QWidget;
    // The pages are created without a parent. The stacked widget takes ownership of a page when it
    // is inserted, so the test does not delete them.
    m_window->onCenterWidgetAdded(fftIndex, first);
    m_window->onCenterWidgetAdded(fftIndex, second);
    QVERIFY(ui->stackedWidget->indexOf(first) >= 0);
    QVERIFY(ui->stackedWidget->indexOf(second) >= 0);
    QCOMPARE(m_window->windowPage(fftIndex), second);

    // Clears the stack's own hidden flag, which is set at the start. The window itself is not
    // shown by this.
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
    // A QVariant column can also express that the key is absent: an invalid value means nothing is
    // stored. Absent and true both give the internal folder, and only false gives the USB folder.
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
    // The invalid value is not written at all, because a stored invalid value would still be a key
    // and no longer the missing case.
    if (saveLocation.isValid())
        settings->setValue(QStringLiteral("SYS/STORE/SAVE_LOCATION"), saveLocation);
    QCOMPARE(m_window->getInstrumentStorePath(), folder);
    settings->clear();
}

void MainWindowTest::integrationLabelsFollowIntegrationModel()
{
    GcfgDataInteg *integ = GcfgDataInteg::instance();
    QVERIFY(integ);
    // The model's signals are emitted directly, so this checks the window's connections and
    // formatting without running an integration.
    emit integ->sigIntegTimeSetting(1, 2, 3);
    QCOMPARE(ui->labIntegTime->text(), QStringLiteral("1:2:3"));
    // Hours, minutes and seconds are written without leading zeros, and hours are not folded into
    // days: 100, 0, 59 reads 100:0:59.
    emit integ->sigIntegTimeSetting(100, 0, 59);
    QCOMPARE(ui->labIntegTime->text(), QStringLiteral("100:0:59"));

    emit integ->sigIntegEndTimeSetting(QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9)));
    QCOMPARE(ui->labIntegEndDate->text(), QStringLiteral("2024/05/06 07:08:09"));
    // The start of the epoch stands for no end time, and the label is emptied instead of showing a
    // date in 1970.
    emit integ->sigIntegEndTimeSetting(QDateTime::fromMSecsSinceEpoch(0));
    QVERIFY(ui->labIntegEndDate->text().isEmpty());
}

// Emits the model's signals with a different page shown and then with the IEC page shown, and
// watches the save and print buttons. Results enable them only in the second case.
void MainWindowTest::iecResultsEnableSavingOnlyOnIecPage()
{
    GcfgDataIecHarmonic *iec = GcfgDataIecHarmonic::instance();
    QVERIFY(iec);
    auto *iecPage = new QWidget;
    m_window->onCenterWidgetAdded(MW_IEC_HARMONIC, iecPage);
    ui->stackedWidget->show();

    // Another page is shown: the buttons stay as they are. (The end of a
    // measurement frees them by the busy rule; the parameters alone do not.)
    ui->stackedWidget->setCurrentWidget(m_window->splitterPage());
    iec->setMeasureState(GcfgDataIecHarmonic::IEC_MEASURE_STOP);
    // Both buttons are disabled by hand after the state was set, so that an enabled button further
    // down can only come from the signal being tested.
    ui->FileSave->setEnabled(false);
    ui->PrintSetting->setEnabled(false);
    emit iec->sigIECMeasureParamChanged();
    QVERIFY(!ui->FileSave->isEnabled());

    // As the IEC window stops a run.
    ui->stackedWidget->setCurrentWidget(iecPage);
    // The state is stored before it is announced, so a receiver that asks the model for the state
    // while handling the signal already gets the new one.
    iec->setMeasureState(GcfgDataIecHarmonic::IEC_MEASURE_STOP);
    emit iec->sigIECMeasureStateChanged(GcfgDataIecHarmonic::IEC_MEASURE_STOP);
    QVERIFY(ui->FileSave->isEnabled());
    QVERIFY(ui->PrintSetting->isEnabled());
    // A system init takes the results away, so both buttons go back to disabled even though the
    // IEC page is still shown.
    iec->onsigSystemInit();
    QVERIFY(!ui->FileSave->isEnabled());
    QVERIFY(!ui->PrintSetting->isEnabled());
}

// A program ended during an IEC run leaves 0 in its configuration file; the
// next start must not keep every display locked on it.
void MainWindowTest::iecRunLeftByAnEndedProgramIsGoneAtStart()
{
    // Plays both programs in turn: it stores a running state, ends the window with cleanup(),
    // looks at the file, and starts again with init().
    QSettings *configuration = m_window->configuration();
    configuration->setValue(SettingsKeys::IecMeasureState, int(GcfgDataIecHarmonic::IEC_MEASURE_START));
    // QSettings writes to disk with a delay. Without this call the file might not hold the value
    // yet.
    configuration->sync();
    QCOMPARE(GcfgDataIecHarmonic::getMeasureState(), int(GcfgDataIecHarmonic::IEC_MEASURE_START));
    // The name is copied because the settings pointer is not used beyond cleanup(). The window
    // after init() is asked for its configuration anew.
    const QString file = configuration->fileName();
    cleanup();

    // Reads the file on its own between the two runs. The running state is still in it, so the
    // stop state found later must come from the start and not from the way the previous run ended.
    QCOMPARE(QSettings(file, QSettings::IniFormat).value(SettingsKeys::IecMeasureState).toInt(),
             int(GcfgDataIecHarmonic::IEC_MEASURE_START));
    init();
    QCOMPARE(m_window->configuration()->fileName(), file);
    QCOMPARE(GcfgDataIecHarmonic::getMeasureState(), int(GcfgDataIecHarmonic::IEC_MEASURE_STOP));
}

// The question depends only on whether an integration runs, and the answer alone decides whether
// the window closes. All four combinations are listed to show the two do not influence each other.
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

// Opens a session, answers the exit question from a timer and checks what remains: after no, the
// window, the link and the session are untouched; after yes, all three are gone.
void MainWindowTest::closeAsksBeforeExiting()
{
    QFETCH(bool, integrating);
    QFETCH(bool, confirm);
    QFETCH(QString, question);
    GcfgDataInteg::instance()->setIntegrating(integrating);
    emit ui->Btn_connectDevice1->released();
    // QPointer becomes null when the session object is deleted, which the last check relies on. A
    // plain pointer would be left dangling after a yes.
    QPointer<T830Object> session = m_window->deviceSessions()->session(1);
    QVERIFY(session);
    QSignalSpy released(session.data(), &T830Object::sigSlotConnectionChanged);
    m_window->setConnected(true);
    m_window->show();

    QStringList asked;
    // close() blocks in the question's own event loop, so the answer must be scheduled beforehand.
    // The timer fires inside that loop, when the question is the active modal widget.
    QTimer::singleShot(0, this, [&asked, confirm] {
        auto *box = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        // A failure inside the lambda returns only from the lambda. The test function itself goes
        // on.
        QVERIFY(box);
        for (const QLabel *label : box->findChildren<QLabel *>())
            asked << label->text();
        confirm ? box->accept() : box->reject();
    });
    QCOMPARE(m_window->close(), confirm);
    // The state is put back before the checks, because a failing check returns from the test at
    // once and would leave the integration flag set for the tests that follow.
    GcfgDataInteg::instance()->setIntegrating(false);
    m_window->setConnected(false);

    QVERIFY(asked.contains(question));
    QCOMPARE(m_window->isVisible(), !confirm);
    // Leaving releases the device's link and ends its session.
    QCOMPARE(released.count(), confirm ? 1 : 0);
    // The signal carries the device number and the new state: device 1, no longer connected.
    if (confirm)
        QCOMPARE(released.first(), (QList<QVariant>{1, false}));
    QCOMPARE(m_window->deviceSessions()->session(1), confirm ? nullptr : session.data());
    // The session leaves the table at once, but the object itself may be deleted later by the
    // event loop, so this waits for it. After a no the condition holds immediately.
    QTRY_COMPARE(session.isNull(), confirm);
}

void MainWindowTest::closeWaitsForTheStoreProgressOnTheComputer_data()
{
    // Only a store to the computer with its progress shown keeps the window open. Either one alone
    // lets it close.
    QTest::addColumn<int>("saveTo");
    QTest::addColumn<bool>("progressShown");
    QTest::addColumn<bool>("closes");
    QTest::newRow("computer, progress shown") << int(MainWindow::SaveToPc) << true << false;
    QTest::newRow("computer, no progress") << int(MainWindow::SaveToPc) << false << true;
    QTest::newRow("instrument, progress shown") << int(MainWindow::SaveToInstrument) << true << true;
}

// Here the question is always answered yes, so a window that stays open was held by the store
// progress and not by the answer.
void MainWindowTest::closeWaitsForTheStoreProgressOnTheComputer()
{
    QFETCH(int, saveTo);
    QFETCH(bool, progressShown);
    QFETCH(bool, closes);
    GcfgStoreSetting *store = GcfgStoreSetting::instance();
    // A function stands in for the real progress display. It captures the flag by value because
    // the store model outlives this test, and it is taken out again at the end.
    store->setStorageProgressVisibleSource([progressShown] { return progressShown; });
    m_window->configuration()->setValue(SettingsKeys::SysSaveFilePosition, saveTo);
    emit ui->Btn_connectDevice1->released();
    ProcessObjects::connectionDialog()->hide();
    QSignalSpy released(m_window->deviceSessions()->session(1), &T830Object::sigSlotConnectionChanged);
    m_window->setConnected(true);
    m_window->show();

    // The exit question comes first and is answered yes.
    bool asked = false;
    QTimer::singleShot(0, this, [&asked] {
        auto *box = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        QVERIFY(box);
        asked = true;
        box->accept();
    });
    QCOMPARE(m_window->close(), closes);
    QVERIFY(asked);
    QCOMPARE(m_window->isVisible(), !closes);
    // Staying keeps the device connected.
    QCOMPARE(released.count(), closes ? 1 : 0);

    // In the row that stays open the window is still shown and marked as connected, so both are
    // undone by hand here, together with the stored save position and the progress source.
    m_window->setConnected(false);
    m_window->hide();
    m_window->configuration()->remove(SettingsKeys::SysSaveFilePosition);
    store->setStorageProgressVisibleSource(nullptr);
}

void MainWindowTest::minimisingHidesFurtherFunctionsPanel()
{
    OtherWidget *panel = Application::instance()->otherWidget();
    m_window->show();
    panel->show();
    // Maximising is also a change of window state. The panel must survive it, which shows that it
    // is the minimised state that hides the panel and not just any change.
    m_window->setWindowState(Qt::WindowMaximized);
    QVERIFY(panel->isVisible());
    m_window->setWindowState(Qt::WindowMinimized);
    QVERIFY(!panel->isVisible());
}

// Opens a folder picker and then a file picker, cancelling each one. By the end the first dialog
// has been destroyed and only the second still exists.
void MainWindowTest::secondPickerReplacesFirst()
{
    // QPointer entries turn null when their dialog is deleted, which is how the replacement is
    // seen without touching a deleted object.
    QList<QPointer<QWidget>> pickers;
    auto cancelPicker = [&pickers] {
        QWidget *modal = QApplication::activeModalWidget();
        pickers << modal;
        if (auto *dialog = qobject_cast<QFileDialog *>(modal))
            dialog->reject();
    };
    // Each picker blocks until it is answered, so a new timer is needed before each call. A
    // cancelled picker gives an empty string.
    QTimer::singleShot(0, this, cancelPicker);
    QCOMPARE(m_window->getExistingDirectory(m_window, QStringLiteral("Folder"), QDir::tempPath()), QString());
    QTimer::singleShot(0, this, cancelPicker);
    QCOMPARE(m_window->getFileName(m_window, QStringLiteral("File"), QDir::tempPath(), QFileDialog::AcceptSave),
             QString());
    // Two entries prove that the timer ran inside both pickers, so the checks by position below
    // are valid.
    QCOMPARE(pickers.size(), 2);
    QVERIFY(pickers.at(0).isNull());
    QVERIFY(qobject_cast<QFileDialog *>(pickers.at(1)));
    // The dialog has no parent even though the main window was passed as the first argument.
    QVERIFY(!pickers.at(1)->parent());
}

// Sends presses to form controls and checks the application's event filter, which closes the panel
// and the current popup when the press lies outside them.
void MainWindowTest::outsidePressClosesPopupAndPanel()
{
    Application *app = Application::instance();
    OtherWidget *panel = app->otherWidget();
    m_window->show();
    // Moved far away from the other positions used here, so that a press can be inside the popup
    // or outside both without touching the panel.
    panel->move(2000, 2000);
    // Sends a left press with a chosen screen position to a chosen receiver. Receiver and position
    // are independent, so a press can be delivered to a toolbar frame while its screen position
    // lies inside the panel.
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

    // The popup lives on the stack, and the application must no longer refer to it when the test
    // ends. The last check confirms that.
    QWidget popup;
    popup.setGeometry(10, 10, 50, 50);
    popup.show();
    app->setCurrentPopup(&popup);
    // The popup covers 50 by 50 pixels from 10, 10, so this press at 15, 15 is inside it.
    press(ui->frame_Tool, popup.mapToGlobal(QPoint(5, 5)));
    QVERIFY(popup.isVisible());

    // Outside both: the popup ends before 60 and the panel starts at 2000. This one press closes
    // both and also releases the panel's button.
    press(ui->frame_Tool, QPoint(1000, 700));
    QVERIFY(!panel->isVisible());
    QVERIFY(!ui->btn_AllView->isChecked());
    QVERIFY(!popup.isVisible());
    QVERIFY(!app->currentPopup());

    popup.show();
    app->setCurrentPopup(&popup);
    // Switching to another program is sent to the application object itself, and it closes the
    // popup without any press.
    QEvent deactivate(QEvent::ApplicationDeactivate);
    QCoreApplication::sendEvent(app, &deactivate);
    QVERIFY(!popup.isVisible());
    QVERIFY(!app->currentPopup());
}

// Each index is a single bit, so indexes can be combined into a mask. Several pages share measure
// mode 1, and the update label differs only for the IEC page, which counts seconds from 0.
void MainWindowTest::showsRegisteredPagesWithTheirMeasureMode_data()
{
    QTest::addColumn<int>("windowIndex");
    QTest::addColumn<int>("measureMode");
    QTest::addColumn<bool>("iecOrFlicker");
    QTest::addColumn<QString>("updateLabel");
    QTest::newRow("IEC harmonics") << 0x10 << 5 << true << " 0s";
    QTest::newRow("FFT") << 0x20 << 6 << false << "500ms";
    QTest::newRow("flicker") << 0x80 << 7 << true << "500ms";
    QTest::newRow("motor") << 0x200 << 8 << false << "500ms";
    QTest::newRow("X-Y") << 0x8000 << 1 << false << "500ms";
    QTest::newRow("cycle") << 0x100000 << 14 << false << "500ms";
    QTest::newRow("LVRT") << 0x200000 << 1 << false << "500ms";
    QTest::newRow("combination page") << 0x2000 << 1 << false << "500ms";
}

// Asks for a page before and after it is registered. The first request must change nothing; the
// second must show the page and store its measure mode.
void MainWindowTest::showsRegisteredPagesWithTheirMeasureMode()
{
    QFETCH(int, windowIndex);
    QFETCH(int, measureMode);
    QFETCH(bool, iecOrFlicker);
    QFETCH(QString, updateLabel);
    Settings *settings = Settings::instance();
    // 99 is not the mode of any row, so a write to the key is always noticed. The multi-window
    // flag starts as true for the same reason: a single page has to clear it.
    settings->setValue(QStringLiteral("SYS/MEASUREMODE"), 99);
    settings->setValue(QStringLiteral("GUI/windowsShowMode"), true);
    emit ui->Btn_connectDevice1->released();
    ProcessObjects::connectionDialog()->hide();
    // Emptied so that the text checked below must have been written by showing the page.
    ui->lab_UpdateRate->clear();
    QSignalSpy resets(m_window, &MainWindow::sigResetReplay);

    // Before the page exists nothing changes.
    if (windowIndex != MainWindow::MultiWindowsPageIndex) {
        // This silences the message and also demands it: the test fails if the message does not
        // appear.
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
    // Every page but the IEC window shows the update rate at once; the
    // session's seconds count takes the label over at its next second.
    QCOMPARE(ui->lab_UpdateRate->text(), updateLabel);
    // Only the combination page keeps the multi-window mode.
    QCOMPARE(settings->value(QStringLiteral("GUI/windowsShowMode")).toBool(),
             windowIndex == MainWindow::MultiWindowsPageIndex);
    settings->clear();
}

// The stored number is a set of bits, one for each splitter position: 22 is 2 + 4 + 16 and gives
// positions 1, 2 and 4. Of 39, which is 32 + 4 + 2 + 1, the 32 lies above the five low bits and is
// ignored, leaving 0, 1 and 2. With no bits, the numeric window is shown.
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
    // Five labels take the place of the real windows. Their order in the list is the splitter
    // position that the stored bits refer to.
    QList<QWidget *> panes;
    for (int position = 0; position < 5; ++position)
        panes << m_window->wrapInPane(new QLabel(QString::number(position)));
    SplitterWidget *splitter = m_window->splitScreen();
    splitter->setWindows(panes);
    // The numeric pane is shown beforehand, so rows without position 0 also prove that a pane not
    // in the combination is taken away.
    splitter->showWindow(0);
    // FFT and X-Y are both set to begin with, so that the check of the mask can tell the one that
    // must leave from the one that must stay.
    GglobalDataTable::instance()->setShownWindows(MW_FFT | MW_XY);
    ui->btn_FFTUI->setChecked(true);
    // Takes the messages that arrived so far off the launcher's socket, so that those read later
    // belong to the switch below.
    datagramsOf(*m_launcher);

    m_window->enterMultiWindowMode();
    QCOMPARE(m_window->getCurrentWindowIndex(), int(MainWindow::MultiWindowsPageIndex));
    QVERIFY(settings->value(QStringLiteral("GUI/windowsShowMode")).toBool());
    QCOMPARE(splitter->count(), positions.size());
    for (int position = 0; position < 5; ++position)
        QCOMPARE(splitter->isWindowShown(position), positions.contains(position));
    // The single-window displays leave the mask; X-Y is not one of them.
    QCOMPARE(GglobalDataTable::instance()->shownWindows(), shown | MW_XY);
    // Listed by splitter position, with bar before trend, so that each button can be compared with
    // the pane at the same index.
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

    // Averaging is switched on and the line filter is left at its default, so one indicator must
    // be lit while the other stays normal.
    settings->setValue(QStringLiteral("SYS/AVEG/Type"), true);
    windows->refreshWindowsAndIndicators();
    QCOMPARE(ui->lab_Avg->styleSheet(), QStringLiteral("border-image:url(:/Others/LabActive.png)"));
    QCOMPARE(ui->lab_LineFilter->styleSheet(), QStringLiteral("border-image:url(:/Others/LabNormal.png)"));

    // The start button holds and releases the display.
    settings->setValue(QStringLiteral("SYS/holdState"), false);
    // click() does nothing on a disabled button, and the test would then fail for the wrong
    // reason.
    ui->btn_Start->setEnabled(true);
    // The caption names what the next press does: Start while the display is held, Hold while it
    // runs. A single measurement is offered only while it is held.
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
    // Bits 0 and 1: the first two elements are present.
    table.header.elementMask = 0x3;
    GPowerAnalyzer::instance()->applyConfig(&table);
    // The low byte marks voltage inputs and the high byte current inputs, one bit for each
    // element. 0x0201 therefore lights U1, from 0x01, and I2, from 0x02, and leaves I1 and U2
    // normal.
    windows->updateElementIndicators(0x0201);
    QCOMPARE(ui->lab_elem1Peak->styleSheet(), QStringLiteral("border-image:url(:/Element/Active/U1.png)"));
    QCOMPARE(ui->lab_elem1Over->styleSheet(), QStringLiteral("border-image:url(:/Element/Normal/I1.png)"));
    QCOMPARE(ui->lab_elem2Peak->styleSheet(), QStringLiteral("border-image:url(:/Element/Normal/U2.png)"));
    QCOMPARE(ui->lab_elem2Over->styleSheet(), QStringLiteral("border-image:url(:/Element/Active/I2.png)"));
    table.header.elementMask = 0;
    GPowerAnalyzer::instance()->applyConfig(&table);
    settings->clear();
}

// Links the same replay window twice and then counts forwarded signals. A second set of
// connections would deliver each of them twice.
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
    // The file and the folder must come through in the order they were sent.
    QCOMPARE(downloads.first(), (QList<QVariant>{QStringLiteral("a.zsd"), QStringLiteral("/tmp")}));

    // A fetch that failed takes the busy pop-up down.
    replay.showBusyDialog(QStringLiteral("Copying..."));
    emit m_window->sigReplayCopyFailed(QStringLiteral("No FTP connection"));
    QVERIFY(!replay.busyPopup()->isVisible());
    // So does one the device's file explorer reports.
    replay.showBusyDialog(QStringLiteral("Copying..."));
    emit m_window->fileExplorer(0)->sigReplayCopyFailed(QStringLiteral("No FTP connection"));
    QVERIFY(!replay.busyPopup()->isVisible());

    // The file explorer page of the device opens to pick a replay file; the
    // switch and the slot each report the buttons.
    datagramsOf(*m_launcher);
    emit replay.sigOpenFileSystem(true);
    QCOMPARE(replaySwitches.count(), 1);
    QCOMPARE(replaySwitches.first().first().toBool(), true);
    // The first device has number 0 here, so its page sits exactly at the base index.
    QCOMPARE(m_window->getCurrentWindowIndex(), MainWindow::FileExplorerPageBase);
    QVERIFY(m_window->fileExplorer(0)->isReplayMode());
    QCOMPARE(launcherMessages().size(), 2);
}

void MainWindowTest::systemInformationReadsTheAnalyzer()
{
    GPowerAnalyzer *analyzer = GPowerAnalyzer::instance();
    CONFIG_TABLE_TYPE table = {};
    // 0x5 is bits 0 and 2, so elements 0 and 2 are present and element 1 is missing. That is why
    // element 1 reads None below.
    table.header.elementMask = 0x5;
    // The motor board is announced by its own word and not by the element mask, and is reported
    // for the last slot, index 7.
    table.header.motorWord = GlobalData::MotorInSlot8Bit;
    table.boards[0].boardType = 2;
    table.boards[2].boardType = 11;
    analyzer->applyConfig(&table);
    // The board data is handed over separately for each element, after the table that says which
    // elements exist.
    analyzer->setElementBoardConfig(0, &table.boards[0]);
    analyzer->setElementBoardConfig(2, &table.boards[2]);

    QCOMPARE(SystemInfo::systemInfoCardType(0), QStringLiteral("PowerCard"));
    QCOMPARE(SystemInfo::systemInfoCardType(1), QStringLiteral("None"));
    QCOMPARE(SystemInfo::systemInfoCardType(7), QStringLiteral("MotorCard"));
    QCOMPARE(SystemInfo::systemInfoBoardRating(0), QStringLiteral("1000V-5A"));
    QCOMPARE(SystemInfo::systemInfoBoardRating(2), QStringLiteral("1500V-40A"));
    QCOMPARE(SystemInfo::systemInfoBoardRating(1), QStringLiteral("None"));

    // An all-zero table removes the boards. It checks that the card type follows and also leaves
    // the analyzer empty for other tests.
    table = {};
    analyzer->applyConfig(&table);
    QCOMPARE(SystemInfo::systemInfoCardType(0), QStringLiteral("None"));
}

// The cycle measurement is given another status first, so that Idle afterwards shows the window's
// close signal reached it.
void MainWindowTest::closeCurrentWidgetResetsTheWindows()
{
    CycleMeasure *cycle = CycleMeasure::instance();
    cycle->updateStatus(1);
    emit m_window->sigCloseCurrrntWidget();
    QCOMPARE(cycle->status(), int(CycleMeasure::Idle));
}

// The first set gives 5 x 4 x 5 = 100 and the second 5 x 6 x 7 = 210, so the result tells which
// set was used.
void MainWindowTest::motorModeSelectsTheMotorScalingSet_data()
{
    QTest::addColumn<int>("motorMode");
    QTest::addColumn<float>("current");
    // Range value 5 (5000 mA) times the set's two factors.
    QTest::newRow("one motor: first set") << 0 << 5.0f * 4.0f * 5.0f;
    QTest::newRow("two motors: second set") << 1 << 5.0f * 6.0f * 7.0f;
}

// Sends a configuration and a frame through the program's data path, then reads the scaled ranges
// of slot 7. Only the current depends on the motor mode.
void MainWindowTest::motorModeSelectsTheMotorScalingSet()
{
    QFETCH(int, motorMode);
    QFETCH(float, current);
    DataBuilders::ConfigTableBuilder config;
    config.element(0).motorInSlot8();
    ELEMENT_BOARD_CONFIG_TYPE &board = config.board(7);
    // The factors differ from one another, so a result built from the wrong set does not match.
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
    // Neither result can be -1, so a value that was not written is noticed.
    float u = -1;
    float i = -1;
    GPowerAnalyzer::instance()->scaledRangeValues(7, &u, &i);
    // The voltage is 2 x 2 x 3 = 12 in both rows, because its two factors do not belong to the
    // sets the mode chooses between.
    QCOMPARE(u, 2.0f * 2.0f * 3.0f);
    QCOMPARE(i, current);

    // The motor mode is process-wide. The single motor mode and a default configuration are
    // restored for the tests that follow.
    motor->setMotorMode(GcfgDataMotor::SingleMotor);
    HubFixture::sendConfig(DataBuilders::ConfigTableBuilder());
}

// Compares addresses and not contents: the analyzer must use the same objects as the rest of the
// process, since a copy would go out of step.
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
    // One past the end and -1 both give null instead of reading outside the table.
    QVERIFY(!ProcessObjects::elementObject(GlobalData::ElementCount));
    QVERIFY(!ProcessObjects::elementObject(-1));
    QVERIFY(!ProcessObjects::wiringGroupObject(GlobalData::WiringGroupCount));

    // Attaching again follows device changes once, not twice.
    analyzer->attachSystemObjects();
    // Counts the receivers of the signal. A second connection would make it 2, and the analyzer
    // would then handle each device change twice.
    QCOMPARE(ReceiverCount::of(analyzer, SIGNAL(sigDeviceConnected(QString))), 1);
}

// All three settings files lie in one folder under XDG_CONFIG_HOME. The shared file has no number
// in its name, while the store and the window's configuration carry one.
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
    // Forces the delayed write, since the file has to exist on disk for the next check.
    m_window->configuration()->sync();
    QVERIFY(QFileInfo::exists(folder + QStringLiteral("/R9PcConfig_1.ini")));
}

void MainWindowTest::styleSheetJoinsTheThreeSheetsInOrder()
{
    const QString tabBar = readResource(QStringLiteral(":/qss/comTabBarStyle.qss"));
    const QString widget = readResource(QStringLiteral(":/qss/comWidgetStyle.qss"));
    const QString container = readResource(QStringLiteral(":/qss/comContainerWidgetStyle.qss"));
    // readResource() gives an empty string for a sheet it cannot open. Without this check, three
    // missing sheets would compare equal to an empty style sheet and pass.
    for (const QString &sheet : {tabBar, widget, container})
        QVERIFY(!sheet.isEmpty());
    // The order matters: where two rules are equally specific, the later one wins.
    QCOMPARE(qApp->styleSheet(), tabBar + widget + container);
}

// Swaps the resource file for one that lacks a sheet, builds the style sheet again and swaps back.
// The remaining two sheets must still be joined in order.
void MainWindowTest::missingStyleSheetIsLoggedAndSkipped()
{
    // A resource file without the widget sheet in place of the program's.
    const QString programResources =
        QFileInfo(qEnvironmentVariable("ZENTO_BIN_DIR") + QStringLiteral("/qrc/remote.rcc")).canonicalFilePath();
    const QString twoSheets = QStringLiteral(ZENTO_TEST_TWO_SHEETS_RCC);
    // Both expected sheets are read while the program's own resources are still registered.
    const QString tabBar = readResource(QStringLiteral(":/qss/comTabBarStyle.qss"));
    const QString container = readResource(QStringLiteral(":/qss/comContainerWidgetStyle.qss"));
    // The translator keeps the program's file mapped: it leaves the lookup but
    // is not released, so only the effect is checked.
    QResource::unregisterResource(programResources);
    QVERIFY(QResource::registerResource(twoSheets));
    // Confirms that the swap took effect. If the widget sheet could still be found, the test would
    // not exercise the missing case.
    QVERIFY(!QFile::exists(QStringLiteral(":/qss/comWidgetStyle.qss")));
    QVERIFY(QFile::exists(QStringLiteral(":/qss/comTabBarStyle.qss")));

    QTest::ignoreMessage(QtWarningMsg, "qss load failed");
    Application::instance()->setStyleSheet();
    // The result is kept and the program's resources and style sheet are restored before it is
    // compared, so a mismatch does not leave the following tests with the reduced file.
    const QString joined = qApp->styleSheet();

    QVERIFY(QResource::unregisterResource(twoSheets));
    QVERIFY(QResource::registerResource(programResources));
    Application::instance()->setStyleSheet();
    QCOMPARE(joined, tabBar + container);
    QVERIFY(QFile::exists(QStringLiteral(":/qss/comWidgetStyle.qss")));
}

// Tests of the start-up helpers, which need no main window: the scaling step, the settings folder
// and the count of running copies.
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

// A ratio of exactly 1.1 already moves up to 1.25, while 1.099 stays at 1.0. The steps end at 2.0,
// so 288 dpi, a ratio of 3, also gives 2.0.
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

// The last two parts of the path are removed and the slash before them is kept. A slash at the end
// does not count as a part of its own, and doubled slashes are reduced to one.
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

// First finds a key whose shared block this test can own, then checks counting within one process,
// and finally lets several processes claim numbers at once.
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
            // On Unix a block disappears when the last user detaches, so attaching and detaching
            // removes one that a killed process left behind. The inner scope ends this object
            // before the key is tried.
            QSharedMemory stale(key);
            if (stale.attach())
                stale.detach();
        }
        // No block: the counter cannot be reached.
        if (InstanceCounter::claimNext(key) != InstanceCounter::Unreachable) {
            refused << key + QStringLiteral(": answered without a block");
            continue;
        }
        // The block must stay alive for the rest of the test, so it is moved out of the loop once
        // it could be created. Its existence also ends the loop.
        auto candidate = std::make_unique<QSharedMemory>(key);
        if (candidate->create(InstanceCounter::CounterSize))
            block = std::move(candidate);
        else
            refused << key + QStringLiteral(": ") + candidate->errorString();
    }
    // If no key worked, the message lists why each one was refused.
    QVERIFY2(block, qPrintable(refused.join(QStringLiteral("; "))));

    std::memset(block->data(), 0, InstanceCounter::CounterSize);
    // From a zeroed block the first copy gets 1. The number is raised first and then returned, so
    // the block holds the number handed out last.
    QCOMPARE(InstanceCounter::claimNext(key), 1);
    QCOMPARE(InstanceCounter::claimNext(key), 2);
    qint32 stored = 0;
    std::memcpy(&stored, block->constData(), sizeof stored);
    QCOMPARE(stored, 2);

    // Starting from 4 gives 5, so the next number comes from the block and not from a count kept
    // in the process.
    const qint32 four = 4;
    std::memcpy(block->data(), &four, sizeof four);
    QCOMPARE(InstanceCounter::claimNext(key), 5);

    // Copies starting at the same moment: each number goes to exactly one of
    // them and none is lost.
    constexpr int Processes = 4;
    constexpr int ClaimsEach = 400;
    std::memset(block->data(), 0, InstanceCounter::CounterSize);
    std::vector<std::unique_ptr<QProcess>> claimers;
    for (int i = 0; i < Processes; ++i) {
        claimers.push_back(std::make_unique<QProcess>());
        claimers.back()->start(QStringLiteral(ZENTO_INSTANCE_CLAIMER), {key, QString::number(ClaimsEach)});
    }
    // Each process reports ready before any is told to go. Otherwise the first might finish its
    // claims before the last had started, and they would not compete.
    for (const auto &claimer : claimers) {
        QVERIFY(claimer->waitForStarted());
        QTRY_VERIFY(claimer->canReadLine());
        QCOMPARE(claimer->readLine().trimmed(), QByteArray("ready"));
    }
    for (const auto &claimer : claimers)
        claimer->write("go\n");
    QList<int> claimed;
    for (const auto &claimer : claimers) {
        // The wait has a limit, so a lock that is not released ends in a failure instead of a test
        // that hangs.
        QVERIFY(claimer->waitForFinished(60000));
        QCOMPARE(claimer->exitCode(), 0);
        for (const QByteArray &line : claimer->readAllStandardOutput().split('\n')) {
            // Splitting at line ends leaves an empty piece after the last one. It would be read as
            // 0, so it is skipped.
            if (!line.isEmpty())
                claimed << line.toInt();
        }
    }
    std::memcpy(&stored, block->constData(), sizeof stored);
    // 4 processes with 400 claims each must leave 1600 in the block. A lost update would leave
    // less.
    QCOMPARE(stored, Processes * ClaimsEach);
    std::sort(claimed.begin(), claimed.end());
    QList<int> expected;
    for (int n = 1; n <= Processes * ClaimsEach; ++n)
        expected << n;
    // Sorted, the numbers must be exactly 1 to 1600. A number given out twice or left out changes
    // the list.
    QCOMPARE(claimed, expected);
}

// The container can first be requested by code or by the button. Both orders must lead to the same
// single container.
void MainWindowTest::configureOpensTheOneSettingsContainer_data()
{
    QTest::addColumn<bool>("askedBeforeClick");
    QTest::newRow("asked first") << true;
    QTest::newRow("clicked first") << false;
}

void MainWindowTest::configureOpensTheOneSettingsContainer()
{
    QFETCH(bool, askedBeforeClick);
    SettingView *asked = askedBeforeClick ? m_window->getSettingView() : nullptr;
    // Offered once the instrument's configuration is read.
    ui->pushButton_configure->setEnabled(true);
    LauncherCommands::clickButton(ui->pushButton_configure);
    // Asking again after the click gives the container the click opened, which the checks below
    // rely on.
    SettingView *container = m_window->getSettingView();
    if (askedBeforeClick)
        QCOMPARE(container, asked);
    QVERIFY(container->form()->isVisible());
    QCOMPARE(m_window->findChildren<SettingWidget *>().size(), 1);
    // The models reach the same container through the window.
    QCOMPARE(ConfigModelHost::current()->getSettingView(), container);

    // The second click finds the container already open and must neither replace it nor add
    // another settings form.
    LauncherCommands::clickButton(ui->pushButton_configure);
    QCOMPARE(m_window->getSettingView(), container);
    QCOMPARE(m_window->findChildren<SettingWidget *>().size(), 1);
    container->closeWidget();
}

// The measure menu titles its tabs through "View" when it builds them and
// through its own context when the language changes; the texts the measure
// model wrote stay, apart from the one the formula page's form sets itself.
void MainWindowTest::languageSwitchRetitlesTheMeasureTabsAndKeepsTheModelsTexts()
{
    // Both values are stored before the menu is opened, so the fields can show them. 1.25 appears
    // as 1.2500, with four decimals.
    Settings::instance()->setValue(QStringLiteral("GUI/PLL/MAXORDER"), 250);
    Settings::instance()->setValue(QStringLiteral("Element0/BASIC/PARAM2"), QStringLiteral("1.25"));
    ui->pushButton_configure->setEnabled(true);
    LauncherCommands::clickButton(ui->pushButton_configure);
    SettingView *container = m_window->getSettingView();
    // Looks up a field by its view and object name each time, so it reads what the form shows at
    // that moment.
    const auto text = [container](const char *view, const char *name) {
        return container->findView(QLatin1String(view))->form()->findChild<QLineEdit *>(QLatin1String(name))->text();
    };
    auto *tabs = container->findView(QStringLiteral("Measure View"))->form()->findChild<QTabWidget *>("measureTabWidget");
    const QStringList titles{"User-Defined Function", "Formula", "Wiring", "Degrees", "Update Rate",
                             "Harmonic Setting", "Range Config", "Sync Measure"};
    const auto shownTitles = [tabs] {
        QStringList shown;
        for (int tab = 0; tab < tabs->count(); ++tab)
            shown << tabs->tabText(tab);
        return shown;
    };
    QCOMPARE(shownTitles(), titles);
    QCOMPARE(text("HarmonicSettingView", "MaximumTimes"), QStringLiteral("250"));
    QCOMPARE(text("FormulaView", "P2Edit"), QStringLiteral("1.2500"));

    m_window->changeLanguage(MainWindow::Chinese);
    const QStringList chineseTitles = shownTitles();
    // The expected titles are translated while Chinese is still active, so this must come before
    // the switch back to English.
    QStringList translatedTitles;
    for (const QString &title : titles)
        translatedTitles << QCoreApplication::translate("MeasureWidget", title.toLatin1().constData());
    const QStringList fieldsAfter{text("HarmonicSettingView", "MaximumTimes"), text("FormulaView", "P2Edit"),
                                  text("FormulaView", "P1Edit")};
    const auto caption = [container](const char *view, const char *name) {
        return container->findView(QLatin1String(view))->form()->findChild<QLabel *>(QLatin1String(name))->text();
    };
    const QStringList captions{caption("HarmonicSettingView", "THDLabel"), caption("FormulaView", "PcLabel")};
    const QString thdInChinese = QCoreApplication::translate("harmonicSetting", "THD Formula");
    // Everything to be compared is collected by now. English is restored before the first check,
    // because a failing check returns at once and would leave the program in Chinese.
    m_window->changeLanguage(MainWindow::English);
    container->closeWidget();

    // translate() gives the source text back when there is no translation. Without this check, two
    // untranslated lists would match and the test would pass.
    QVERIFY(translatedTitles.first() != titles.first());
    QCOMPARE(chineseTitles, translatedTitles);
    // The two texts written by the model survive the switch. The third field is the one the form
    // sets itself, and it ends up empty.
    QCOMPARE(fieldsAfter, (QStringList{"250", "1.2500", QString()}));
    QVERIFY(thdInChinese != QLatin1String("THD Formula"));
    QCOMPARE(captions, (QStringList{thdInChinese, QStringLiteral("Pc")}));
    QCOMPARE(caption("HarmonicSettingView", "THDLabel"), QStringLiteral("THD Formula"));
    QCOMPARE(shownTitles(), titles);
}

// The callback runs both test classes inside the program environment and receives the launcher's
// socket for the window tests.
int main(int argc, char *argv[])
{
    return runWithMainWindowProgram(argc, argv, [&](QUdpSocket *launcher) {
        StartServicesTest services;
        int status = QTest::qExec(&services, argc, argv);
        MainWindowTest window(launcher);
        // qExec() gives a value other than 0 when tests fail. Combining the two with a bitwise or
        // keeps a failure of the first class even when the second passes.
        status |= QTest::qExec(&window, argc, argv);
        return status;
    });
}

#include "tst_mainwindow.moc"
