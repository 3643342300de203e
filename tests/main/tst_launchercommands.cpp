// The launcher's side of a copy: the commands that click the window's
// buttons, the button states, modal dialogs and connection state reported
// back, and the language switch, over the copy's real launcher link.
#include <QtTest>

#include "Application.h"
#include "ConnectManager.h"
#include "DeviceSessions.h"
#include "LauncherCommands.h"
#include "MainWindowFixture.h"
#include "OtherWidget.h"
#include "T830Object.h"
#include "widget/Widget.h"

#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>

using namespace MainWindowTesting;

namespace {
// Watches what a button receives and optionally refuses the press, as the
// filters on the main window's buttons do.
class PressFilter : public QObject
{
public:
    explicit PressFilter(bool refusePress) : m_refusePress(refusePress) {}
    // Presses and releases in the order they arrived, including a press that was refused.
    QList<QEvent::Type> seen;

    bool eventFilter(QObject *, QEvent *event) override
    {
        // Other events pass through unrecorded, so painting and hovering do not disturb the button
        // or the list.
        if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonRelease)
            return false;
        // Recorded before the decision, so the test can see that the press was delivered even when
        // it is refused.
        seen << event->type();
        // Returning true ends the delivery: the button never gets the press and so emits no click.
        // The release is let through in either case.
        return m_refusePress && event->type() == QEvent::MouseButtonPress;
    }

private:
    bool m_refusePress;
};

} // namespace

// Commands reach the window in two ways: by a direct call of onCommandReceived(), which leaves out
// the socket, or as a datagram in launcherConnectOpensTheConnectionEntry. Replies are read from
// the launcher's socket, which tests drain first when older messages could be mistaken for the
// answer.
class LauncherCommandsTest : public MainWindowFixture
{
    Q_OBJECT

public:
    using MainWindowFixture::MainWindowFixture;

private slots:
    void showCommandShowsHiddenWindow();
    void reportsModalDialogsAndConnectStateToLauncher();
    void reportsLauncherButtonStates();
    void buttonStateNoticeEndsWithTheWindow();
    void launcherCommandsClickTheirButtons_data();
    void launcherCommandsClickTheirButtons();
    void launcherClickIsRefusedLikeTheUsers_data();
    void launcherClickIsRefusedLikeTheUsers();
    void unknownLauncherCommandsChangeNothing_data();
    void unknownLauncherCommandsChangeNothing();
    void launcherConnectOpensTheConnectionEntry();
    void languageCommandSwitchesTheTranslation();

private:
    // Looks in the main window first and then in the panel of further functions; null when neither
    // has the name.
    QAbstractButton *buttonNamed(const QString &name) const;
    // Records the object names of the launcher's command buttons as they are clicked.
    QList<QMetaObject::Connection> recordClicks(QStringList &clicked);
};

QAbstractButton *LauncherCommandsTest::buttonNamed(const QString &name) const
{
    if (auto *button = m_window->findChild<QAbstractButton *>(name))
        return button;
    return Application::instance()->otherWidget()->findChild<QAbstractButton *>(name);
}

QList<QMetaObject::Connection> LauncherCommandsTest::recordClicks(QStringList &clicked)
{
    QList<QMetaObject::Connection> connections;
    const QStringList commands = {
        "connect", "printSettings", "save", "measure", "configure", "screenshot", "filemanager", "help", "start",
        "single", "integStart", "integStop", "integSet", "indepIntegSwitch", "storeStart", "storeStop", "storeSet",
        "numeric", "wave", "vector", "bar", "trend", "combine", "iec", "fft", "flicker", "motor", "rawData",
        "cycle", "xy", "lvrt", "masterSlave", "replay",
    };
    // A set, because the same button is found both through its command and as a child of the
    // window or panel. Connected twice, it would be recorded twice for one click.
    QSet<QAbstractButton *> buttons;
    for (const QString &name : commands) {
        for (QAbstractButton *button : m_window->launcherCommands()->commandButtons(name))
            buttons.insert(button);
    }
    // Every button of the form and the panel, so a click on a wrong one shows too.
    for (QAbstractButton *button : m_window->findChildren<QAbstractButton *>())
        buttons.insert(button);
    for (QAbstractButton *button : Application::instance()->otherWidget()->findChildren<QAbstractButton *>())
        buttons.insert(button);
    for (QAbstractButton *button : qAsConst(buttons)) {
        // The lambda keeps a reference to the caller's list. The caller has to disconnect the
        // returned connections before that list goes out of scope, or a later click writes to a
        // dead object.
        connections << connect(button, &QAbstractButton::clicked, this,
                               [&clicked, button] { clicked << button->objectName(); });
    }
    return connections;
}

void LauncherCommandsTest::showCommandShowsHiddenWindow()
{
    // A known command other than show must not bring up the window.
    m_window->onCommandReceived(QJsonObject{{QStringLiteral("command"), QStringLiteral("single")}});
    QVERIFY(!m_window->isVisible());
    // A number in place of the name is ignored, and the next step shows that the name is compared
    // with its case.
    m_window->onCommandReceived(QJsonObject{{QStringLiteral("command"), 7}});
    QVERIFY(!m_window->isVisible());
    m_window->onCommandReceived(QJsonObject{{QStringLiteral("command"), QStringLiteral("Show")}});
    QVERIFY(!m_window->isVisible());
    m_window->onCommandReceived(QJsonObject{{QStringLiteral("command"), QStringLiteral("show")}});
    QVERIFY(m_window->isVisible());
}

void LauncherCommandsTest::reportsModalDialogsAndConnectStateToLauncher()
{
    // Throws away what is already waiting on the socket, so the comparisons below see only new
    // messages.
    datagramsOf(*m_launcher);
    QWidget plain;
    plain.show();
    QVERIFY(launcherMessages().isEmpty());

    QDialog dialog;
    // show() leaves a QDialog non-modal in Qt's terms, yet it is expected to be reported as modal.
    // The plain widget above is not, and the widget below is reported for its window modality.
    dialog.show();
    QCOMPARE(launcherMessages(), QStringList{QStringLiteral("{\"command\":\"modal\"}")});
    dialog.hide();
    QCOMPARE(launcherMessages(), QStringList{QStringLiteral("{\"command\":\"noModal\"}")});

    QWidget modalWidget;
    modalWidget.setWindowModality(Qt::ApplicationModal);
    modalWidget.show();
    QCOMPARE(launcherMessages(), QStringList{QStringLiteral("{\"command\":\"modal\"}")});
    modalWidget.hide();
    // Takes the message sent on hiding off the socket, so that it is not read as an answer to the
    // connection states below.
    launcherMessages();

    m_window->setDeviceIndex(2);
    // Connecting (state 1) is not reported, only its outcome.
    const auto connecting = static_cast<IODeviceInterface::State>(1);
    emit ConnectManager::instance()->connectStateChanged(IODeviceInterface::TcpType, connecting);
    QVERIFY(launcherMessages().isEmpty());
    emit ConnectManager::instance()->connectStateChanged(IODeviceInterface::TcpType, IODeviceInterface::Connected);
    // Comparing whole strings works because QJsonObject keeps its keys sorted: command before
    // param, connected before deviceIndex.
    QCOMPARE(launcherMessages(),
             QStringList{QStringLiteral("{\"command\":\"connectState\",\"param\":{\"connected\":true,\"deviceIndex\":2}}")});
    // A missed heartbeat is not an outcome either: nothing may be sent until the state is really
    // Unconnected.
    emit ConnectManager::instance()->connectStateChanged(IODeviceInterface::TcpType,
                                                         IODeviceInterface::HeartbeatTimeout);
    QVERIFY(launcherMessages().isEmpty());
    // Sent for USB this time; the message has the same form and does not name the kind of link.
    emit ConnectManager::instance()->connectStateChanged(IODeviceInterface::UsbType, IODeviceInterface::Unconnected);
    QCOMPARE(launcherMessages(),
             QStringList{QStringLiteral("{\"command\":\"connectState\",\"param\":{\"connected\":false,\"deviceIndex\":2}}")});

    m_window->sendMasterSlaveState();
    QCOMPARE(launcherMessages(), QStringList{QStringLiteral("{\"command\":\"masterSlaveState\"}")});
}

void LauncherCommandsTest::reportsLauncherButtonStates()
{
    // The order is part of the protocol: the states go out as plain arrays without names, so the
    // launcher can tell the buttons apart only by index. A button moved or inserted here shifts
    // all those after it.
    const QStringList names = {
        "btn_Start",      "btn_Single",        "btn_IntgStart",     "btn_IntgReset",     "btn_IntgSetting",
        "btn_IndepIntegSwitch", "btn_StoreStart", "btn_StoreReset", "btn_StoreSetting", "btn_NumericUI",
        "btn_WaveUI",     "btn_VectorUI",      "btn_BarUI",         "btn_TrendUI",       "btn_CombineUI",
        "btn_IEC",        "btn_FFTUI",         "btn_FlickerUI",     "btn_AllView",       "PrintSetting",
        "FileSave",       "pushButton_measure", "pushButton_configure", "ScreenShot",    "FileManagerBtn",
        "motorButton",    "rawDataButton",     "cycleButton",       "xyButton",          "lvrtButton",
        "masterSlaveButton", "replayButton",
    };
    const QList<QAbstractButton *> buttons = m_window->launcherCommands()->launcherButtons();
    // Checked before the loop, which indexes both lists with the same i.
    QCOMPARE(buttons.size(), names.size());
    for (int i = 0; i < names.size(); ++i) {
        // A null entry is reported with the expected name instead of crashing on the next line.
        QVERIFY2(buttons.at(i), qPrintable(names.at(i)));
        QCOMPARE(buttons.at(i)->objectName(), names.at(i));
    }

    datagramsOf(*m_launcher);
    m_window->setDeviceIndex(2);
    // Three states are set on purpose, at the start and the end of the list: index 0 checked,
    // index 1 disabled and index 31, the last of the 32, disabled. They show that the arrays are
    // neither shifted nor all alike.
    ui->btn_Single->setEnabled(false);
    ui->btn_Start->setChecked(true);
    Application::instance()->otherWidget()->getUI()->replayButton->setEnabled(false);
    m_window->onCommandReceived(QJsonObject{{QStringLiteral("command"), QStringLiteral("btnStates")}});
    const QStringList messages = launcherMessages();
    QCOMPARE(messages.size(), 1);
    // checked is the first key of param because the keys are sorted; the whole text is added to
    // the failure message.
    QVERIFY2(messages.first().startsWith(QStringLiteral("{\"command\":\"btnStates\",\"param\":{\"checked\":[")),
             qPrintable(messages.first()));
    const QJsonObject param = parsed(messages.first()).value(QStringLiteral("param")).toObject();
    QCOMPARE(param.value(QStringLiteral("deviceIndex")).toInt(), 2);
    const QJsonArray enabled = param.value(QStringLiteral("enabled")).toArray();
    const QJsonArray checked = param.value(QStringLiteral("checked")).toArray();
    QCOMPARE(enabled.size(), LauncherCommands::LauncherButtonCount);
    QCOMPARE(checked.size(), LauncherCommands::LauncherButtonCount);
    for (int i = 0; i < LauncherCommands::LauncherButtonCount; ++i) {
        // Compared with the live buttons, so the test does not depend on which of them the window
        // happens to enable.
        QCOMPARE(enabled.at(i).toBool(), buttons.at(i)->isEnabled());
        QCOMPARE(checked.at(i).toBool(), buttons.at(i)->isChecked());
    }
    QVERIFY(!enabled.at(1).toBool());
    QVERIFY(checked.at(0).toBool());
    QVERIFY(!enabled.at(31).toBool());
    // The panel is reached through the application and not through this window, so the change is
    // undone here.
    Application::instance()->otherWidget()->getUI()->replayButton->setEnabled(true);

    // Closing a settings page and opening the panel of further functions report too.
    const auto isButtonStates = [](const QString &message) {
        return parsed(message).value(QStringLiteral("command")).toString() == QStringLiteral("btnStates");
    };
    Widget page;
    page.show();
    // Drops anything sent on showing, so that the single message expected below comes from
    // closing.
    launcherMessages();
    page.close();
    QStringList afterClose = launcherMessages();
    QCOMPARE(afterClose.size(), 1);
    QVERIFY(isButtonStates(afterClose.first()));
    OtherWidget *panel = Application::instance()->otherWidget();
    // Hidden first, so that showAllFunction() really opens it.
    panel->hide();
    panel->showAllFunction();
    const QStringList afterPanel = launcherMessages();
    // Opening the panel may send other messages too, so one report among them is enough.
    QVERIFY(std::any_of(afterPanel.begin(), afterPanel.end(), isButtonStates));
    panel->hide();
}

void LauncherCommandsTest::buttonStateNoticeEndsWithTheWindow()
{
    QCOMPARE(Widget::mainWindow(), m_window);
    // Unregistered before it is deleted, so nothing can reach the window through ProcessObjects
    // while it is being destroyed.
    ProcessObjects::setMainWindow(nullptr);
    delete m_window;
    // Cleared so that no later code uses or deletes the window a second time.
    m_window = nullptr;
    QVERIFY(!Widget::mainWindow());
    datagramsOf(*m_launcher);
    Widget page;
    page.show();
    // The same close that sends a report in reportsLauncherButtonStates must now do nothing, as
    // there is no window whose states could be sent.
    page.close();
    QVERIFY(launcherMessages().isEmpty());
}

void LauncherCommandsTest::launcherCommandsClickTheirButtons_data()
{
    QTest::addColumn<QString>("command");
    // The names in the order in which the clicks have to arrive; two names mean two clicks for one
    // command.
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
    // The command also serves as the row's name, so a failure names it directly.
    for (const auto &row : rows)
        QTest::newRow(row.first) << QString::fromLatin1(row.first) << row.second;
}

void LauncherCommandsTest::launcherCommandsClickTheirButtons()
{
    QFETCH(QString, command);
    QFETCH(QStringList, buttons);
    for (const QString &name : buttons) {
        QAbstractButton *button = buttonNamed(name);
        QVERIFY2(button, qPrintable(name));
        // A launcher click on a disabled button is refused, so the buttons are enabled first to
        // test the mapping alone.
        button->setEnabled(true);
    }
    // Sets the case in which the numeric display is already chosen; the rows that start with
    // btn_NumericUI still expect its click.
    ui->btn_NumericUI->setChecked(true);
    QStringList clicked;
    const QList<QMetaObject::Connection> connections = recordClicks(clicked);

    m_window->onCommandReceived(QJsonObject{{QStringLiteral("command"), command}});
    // Disconnected before the comparison, because a failing QCOMPARE returns at once and would
    // leave the connections writing to the local list.
    for (const QMetaObject::Connection &connection : connections)
        disconnect(connection);
    // The whole list is compared, so a missing click, an extra one or a wrong order fails.
    QCOMPARE(clicked, buttons);
    // The handler behind the device button ran as for the user's click.
    if (command == QLatin1String("connect")) {
        // Btn_connectDevice1 belongs to device 1, so session 1 must exist once its handler has
        // run.
        QVERIFY(m_window->deviceSessions()->session(1));
        QVERIFY(ProcessObjects::connectionDialog()->isVisible());
    }
    // The panel and the settings outlast the row, and some commands change them; the next row must
    // not start from that.
    Application::instance()->otherWidget()->hide();
    Settings::instance()->clear();
}

void LauncherCommandsTest::launcherClickIsRefusedLikeTheUsers_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("refusePress");
    // The expected result: only an enabled button whose press is let through is clicked.
    QTest::addColumn<bool>("clicked");
    QTest::newRow("enabled, filter lets it pass") << true << false << true;
    QTest::newRow("disabled") << false << false << false;
    QTest::newRow("refused by an event filter") << true << true << false;
}

void LauncherCommandsTest::launcherClickIsRefusedLikeTheUsers()
{
    QFETCH(bool, enabled);
    QFETCH(bool, refusePress);
    QFETCH(bool, clicked);
    // Starts from a known value, so that true afterwards can only come from the handler of this
    // click.
    Settings::instance()->setValue(QStringLiteral("SYS/holdState"), false);
    ui->btn_Start->setEnabled(enabled);
    PressFilter filter(refusePress);
    // Qt asks the filter installed last first, so this one sees the press before the window's own
    // filters, and a refusal here keeps it from them.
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

void LauncherCommandsTest::unknownLauncherCommandsChangeNothing_data()
{
    QTest::addColumn<QJsonObject>("json");
    QTest::newRow("unknown") << command("reboot");
    QTest::newRow("wrong case") << command("Start");
    QTest::newRow("not a text") << QJsonObject{{QStringLiteral("command"), 7}};
    QTest::newRow("no command") << QJsonObject{{QStringLiteral("param"), QJsonObject()}};
    QTest::newRow("master/slave data without the view") << command("masterSlaveState");
    // The index names a copy of the program; neither another copy's index nor this one's may cause
    // a visible change.
    QTest::newRow("another copy is current") << command("curProcessIndex", 3);
    QTest::newRow("this copy is current") << command("curProcessIndex", 0);
}

void LauncherCommandsTest::unknownLauncherCommandsChangeNothing()
{
    QFETCH(QJsonObject, json);
    // Enabled so that a wrong click cannot go unnoticed just because its button was disabled.
    for (QAbstractButton *button : m_window->launcherCommands()->launcherButtons())
        button->setEnabled(true);
    datagramsOf(*m_launcher);
    QStringList clicked;
    const QList<QMetaObject::Connection> connections = recordClicks(clicked);

    m_window->onCommandReceived(json);
    for (const QMetaObject::Connection &connection : connections)
        disconnect(connection);
    // On failure the message lists the buttons that were clicked.
    QVERIFY2(clicked.isEmpty(), qPrintable(clicked.join(QLatin1Char(' '))));
    QVERIFY(launcherMessages().isEmpty());
    QVERIFY(!m_window->isVisible());
    // No session for device 1 means that nothing was taken for the connect command.
    QVERIFY(!m_window->deviceSessions()->session(1));
    QCOMPARE(m_window->languageIndex(), int(MainWindow::English));
}

void LauncherCommandsTest::launcherConnectOpensTheConnectionEntry()
{
    // The shell's datagram, through the window's launcher link.
    connectwidgetForm *dialog = ProcessObjects::connectionDialog();
    // The dialog belongs to the process and may still be open from another test; hidden first, its
    // being visible later proves that this datagram opened it.
    dialog->hide();
    const QByteArray datagram = QJsonDocument(command("connect")).toJson(QJsonDocument::Compact);
    // Goes over the loopback to the port the window listens on, and the returned size confirms
    // that the datagram was sent whole.
    QCOMPARE(m_launcher->writeDatagram(datagram, QHostAddress(QHostAddress::LocalHost), m_window->launcherPort()),
             qint64(datagram.size()));
    // The datagram is read only when the event loop runs, so the check is repeated until it has
    // arrived.
    QTRY_VERIFY(dialog->isVisible());
    QVERIFY(m_window->deviceSessions()->session(1));
    QCOMPARE(m_window->deviceSessions()->currentDeviceNumber(), 1);
    // Ready to take an address and connect.
    QVERIFY(dialog->findChild<QLineEdit *>(QStringLiteral("lineEdit_IP"))->isEnabled());
    QVERIFY(dialog->findChild<QPushButton *>(QStringLiteral("btnNetConnect"))->isEnabled());
    // Connect and disconnect exclude each other; with no link yet, only connecting may be
    // possible.
    QVERIFY(!dialog->findChild<QPushButton *>(QStringLiteral("btnNetDisconnect"))->isEnabled());
}

void LauncherCommandsTest::languageCommandSwitchesTheTranslation()
{
    connectwidgetForm *dialog = ProcessObjects::connectionDialog();
    // Reads the label at each call, since its text is replaced when the language changes.
    auto dialogTitle = [dialog] { return dialog->findChild<QLabel *>(QStringLiteral("label"))->text(); };

    // Asked twice, switched once: a single "English" below undoes it.
    m_window->onCommandReceived(command("language", 1));
    m_window->onCommandReceived(command("language", 1));
    QCOMPARE(m_window->languageIndex(), int(MainWindow::Chinese));
    QCOMPARE(ui->label_3->text(), QString::fromUtf8("平均"));
    // The dialog is a window of its own, so it is checked apart from the main window: both have to
    // take up the new texts.
    QCOMPARE(dialogTitle(), QString::fromUtf8("连接设置"));

    // An index that names no language keeps the one in force.
    m_window->onCommandReceived(command("language", 5));
    // Both the index and the shown text are checked, so a rejected index can neither be stored nor
    // clear the translation.
    QCOMPARE(m_window->languageIndex(), int(MainWindow::Chinese));
    QCOMPARE(ui->label_3->text(), QString::fromUtf8("平均"));

    // Without an index the launcher means English.
    m_window->onCommandReceived(command("language"));
    QCOMPARE(m_window->languageIndex(), int(MainWindow::English));
    QCOMPARE(ui->label_3->text(), QStringLiteral("AVG"));
    // Ending in English also leaves the process in the language that
    // unknownLauncherCommandsChangeNothing expects.
    QCOMPARE(dialogTitle(), QStringLiteral("Connection Setting"));
}

int main(int argc, char *argv[])
{
    // The test object is created inside the callback because it needs the launcher socket, which
    // exists only once the program has been set up.
    return runWithMainWindowProgram(argc, argv, [&](QUdpSocket *launcher) {
        LauncherCommandsTest test(launcher);
        // The number of failed tests becomes the callback's result.
        return QTest::qExec(&test, argc, argv);
    });
}

#include "tst_launchercommands.moc"
