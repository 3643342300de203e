// The program's boxes stand where a user finds them under a window manager:
// the main window, connected to the simulated instrument on a real X display
// with a window manager, opens a confirmation and a settings panel over
// itself, and another window raised over the main window does not keep a
// panel hidden once its button is pressed again.
#include <QtTest>

#include "FrozenFrameSession.h"
#include "MainWindowSessionMain.h"
#include "MeasureWindow.h"
#include "MeasureWindows.h"
#include "MessageBoxAnswers.h"
#include "MessageBoxInfo.h"
#include "PrintSettingView.h"
#include "WindowSwitcher.h"
#include "X11TestDisplay.h"
#include "X11Windows.h"
#include "ui_MainWindow.h"

#include <QPushButton>

using namespace FrozenFrame;

namespace {

// The box's window is above the other window in the window manager's stacking order.
bool stackedAbove(const QWidget *box, const QWidget *other)
{
    const QList<quint64> order = X11Windows::managedStackingOrder();
    const quint64 upper = quint64(box->window()->winId());
    const quint64 lower = quint64(other->window()->winId());
    return order.contains(upper) && order.contains(lower) && order.indexOf(upper) > order.indexOf(lower);
}

} // namespace

class BoxStackingTest : public QObject
{
    Q_OBJECT

public:
    explicit BoxStackingTest(QUdpSocket *launcher) : m_session(launcher) {}

private slots:
    void initTestCase();
    void cleanupTestCase();
    void flickerResetConfirmationStandsAboveTheFlickerWindow();
    void settingsPanelComesBackOverAWindowRaisedAboveIt_data();
    void settingsPanelComesBackOverAWindowRaisedAboveIt();

private:
    MainWindow *mainWindow() const { return m_session.window(); }

    FrozenFrameSession m_session;
};

void BoxStackingTest::initTestCase()
{
    ZENTO_REQUIRE_X11_DISPLAY(QGuiApplication::platformName() == QLatin1String("xcb"));
    QVERIFY(m_session.start(SessionSetup()));
    QVERIFY(m_session.showWindow());
    QTRY_VERIFY_WITH_TIMEOUT(X11Windows::managedStackingOrder().contains(quint64(mainWindow()->winId())), WaitMs);
}

void BoxStackingTest::cleanupTestCase()
{
    QVERIFY2(m_session.close(), "the link's transfer thread did not end");
}

void BoxStackingTest::flickerResetConfirmationStandsAboveTheFlickerWindow()
{
    mainWindow()->windowSwitcher()->slotFlickerModular_toggled();
    WinFlicker *flicker = mainWindow()->measureWindows()->flicker();
    QVERIFY(flicker);
    QTRY_VERIFY_WITH_TIMEOUT(flicker->isVisible(), WaitMs);
    QPushButton *reset = nullptr;
    for (QPushButton *button : flicker->findChildren<QPushButton *>()) {
        if (button->text() == QStringLiteral("Reset"))
            reset = button;
    }
    QVERIFY(reset && reset->isEnabled());

    MessageBoxAnswers cancel(MessageBoxAnswers::Cancel, MessageBoxAnswers::FirstBox);
    MessageBoxInfo *box = MessageBoxInfo::instance();
    bool seenAbove = false;
    quint64 owner = 0;
    // Looked at while the box is open, until the window manager has stacked it.
    cancel.whileOpen = [&] {
        owner = X11Windows::transientFor(quint64(box->winId()));
        seenAbove = QTest::qWaitFor([&] { return stackedAbove(box, flicker); }, WaitMs);
    };
    QTest::mouseClick(reset, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(cancel.answered(), 1, WaitMs);
    QCOMPARE(owner, quint64(mainWindow()->winId()));
    QVERIFY(seenAbove);
}

void BoxStackingTest::settingsPanelComesBackOverAWindowRaisedAboveIt_data()
{
    QTest::addColumn<bool>("print");
    QTest::newRow("integration settings") << false;
    QTest::newRow("print settings") << true;
}

void BoxStackingTest::settingsPanelComesBackOverAWindowRaisedAboveIt()
{
    QFETCH(bool, print);
    Ui_MainWindow *ui = mainWindow()->form();
    mainWindow()->windowSwitcher()->showStackedWidget(MainWindow::MultiWindowsPageIndex);
    QTRY_VERIFY_WITH_TIMEOUT(ui->btn_IntgSetting->isEnabled(), WaitMs);
    // As the panel's button opens it.
    const auto press = [&] {
        if (print)
            mainWindow()->printSettingView()->showWidget();
        else
            QTest::mouseClick(ui->btn_IntgSetting, Qt::LeftButton);
    };
    press();
    QWidget *panel = nullptr;
    const auto findPanel = [&] {
        for (QWidget *top : QApplication::topLevelWidgets()) {
            if (top->isVisible() && top != mainWindow() && top->windowType() == Qt::Dialog)
                panel = top;
        }
        return panel != nullptr;
    };
    QTRY_VERIFY_WITH_TIMEOUT(findPanel(), WaitMs);
    QCOMPARE(X11Windows::transientFor(quint64(panel->winId())), quint64(mainWindow()->winId()));
    QTRY_VERIFY_WITH_TIMEOUT(stackedAbove(panel, mainWindow()), WaitMs);

    // Another program's window over both, as a click on it would raise it.
    QWidget cover;
    cover.setWindowTitle(QStringLiteral("cover"));
    cover.setGeometry(panel->geometry().adjusted(-40, -40, 40, 40));
    cover.show();
    QVERIFY(QTest::qWaitForWindowExposed(&cover));
    cover.raise();
    cover.activateWindow();
    QTRY_VERIFY_WITH_TIMEOUT(stackedAbove(&cover, panel), WaitMs);

    // The panel's button pressed again: the panel comes back over it.
    press();
    QTRY_VERIFY_WITH_TIMEOUT(stackedAbove(panel, &cover), WaitMs);
    QVERIFY(panel->isVisible());
    panel->close();
    cover.hide();
}

int main(int argc, char *argv[])
{
    // Before the program's private HOME: the X server's cookie is in the user's.
    if (!useX11TestDisplay())
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return runMainWindowSessionTest<BoxStackingTest>(argc, argv, MainWindowTestProgram::Screen::AsChosen);
}

#include "tst_boxstacking.moc"
