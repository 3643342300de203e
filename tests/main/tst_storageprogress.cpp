// The store progress dialog: its states as the owner's progress drives them,
// the button that confirms or asks the simulated instrument to cancel, the
// keys and close requests it ignores, the message box it closes, and the
// dialog as drawn on the tests' X server, centred on its window.
#include "EventCounter.h"
#include "InstrumentCommandLog.h"
#include "MessageBoxInfo.h"
#include "NativeWindow.h"
#include "RecordingPaintDevice.h"
#include "ResourceFile.h"
#include "SessionFixture.h"
#include "StorageProgress.h"
#include "TestSupport.h"
#include "X11TestDisplay.h"

#include <QApplication>
#include <QLabel>
#include <QPicture>
#include <QProgressBar>
#include <QPushButton>
#include <QtTest>

#include <memory>

namespace {

// Steps of a case: a progress value, or one of these.
constexpr int Show = 1000;
// Both markers lie far above the progress values used in the steps, of which 150 is the largest,
// so a marker cannot be mistaken for progress.
constexpr int PressButton = 1001;
// Compared exactly with the pixels of the filled part, so a change to the bar's style has to be
// followed here.
const QColor BarColour(0, 129, 236);

} // namespace

// One environment and one main window serve the whole run, while init() gives each test and data
// row a fresh dialog, so no progress or text carries over between them.
class StorageProgressTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestEnvironment> m_env;
    std::unique_ptr<QWidget> m_window;
    // Also a child of m_window, which would delete it with itself. The dialog must therefore go
    // first, or it would be deleted twice; cleanup() does so, and the members' reverse destruction
    // order agrees.
    std::unique_ptr<StorageProgress> m_dialog;

    QPushButton *button() const { return m_dialog->findChild<QPushButton *>(QStringLiteral("btnConfirm")); }
    QLabel *prompt() const { return m_dialog->findChild<QLabel *>(QStringLiteral("labPrompt")); }
    QProgressBar *bar() const { return m_dialog->findChild<QProgressBar *>(QStringLiteral("storeProgressBar")); }
    bool onX11() const { return QGuiApplication::platformName() == QLatin1String("xcb"); }

private slots:
    void initTestCase()
    {
        // Registered before any widget is built. The path comes from the environment variable, so
        // the test fails right here when that is not set to the build's directory.
        QVERIFY(ResourceFile::registerFile(qEnvironmentVariable("ZENTO_BIN_DIR") + QStringLiteral("/qrc/remote.rcc")));
        SessionFixture::registerTypes();
        m_env.reset(new TestEnvironment);
        TestEnvironment::bindLiveAnalyzer();
        // The main window the dialog and the message box belong to.
        m_window.reset(new QWidget);
        m_window->setWindowTitle(QStringLiteral("Zento View"));
        m_window->setGeometry(120, 90, 1000, 640);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        // The message box is tied to the same window as the dialog, and only once that window is
        // on the screen.
        MessageBoxInfo::setHostWindow(m_window.get());
    }

    void init() { m_dialog.reset(new StorageProgress(m_window.get())); }

    void cleanup()
    {
        m_dialog.reset();
        MessageBoxInfo::instance()->hide();
    }

    // Releases the window while the application object still lives, as widgets require. The dialog
    // is gone by then, through cleanup().
    void cleanupTestCase() { m_window.reset(); }

    void stepsOfTheOwner_data()
    {
        QTest::addColumn<QList<int>>("steps");
        QTest::addColumn<bool>("visible");
        QTest::addColumn<int>("progress");
        QTest::addColumn<int>("barValue");
        QTest::addColumn<QString>("buttonText");
        QTest::addColumn<QString>("promptText");
        const QString cancel = QStringLiteral("Cancel");
        const QString confirm = QStringLiteral("Confirm");
        const QString dump = QStringLiteral("In the middle of a dump...");
        const QString done = QStringLiteral("Converted successfully!");
        // A dialog that was not shown stays as it was: nothing to hide, so no sigHide either.
        QTest::newRow("-1 on a hidden dialog") << QList<int>{-1} << false << 0 << 0 << cancel << dump;
        QTest::newRow("running") << QList<int>{Show, 40} << true << 40 << 40 << cancel << dump;
        // Reaching 100 is kept: a later 50 moves the value and the bar back, but the button still
        // says Confirm and the prompt still reports success.
        QTest::newRow("100, then 50") << QList<int>{Show, 100, 50} << true << 50 << 50 << confirm << done;
        // 150 is beyond the bar's range, so the bar stays at 30 while progress() reports 150. It
        // does not count as finished, and the texts remain those of a running job.
        QTest::newRow("150 keeps the bar") << QList<int>{Show, 30, 150} << true << 150 << 30 << cancel << dump;
        // Past 100 the button closes the dialog even though it still reads Cancel. Closing also
        // returns the progress and the bar to 0.
        QTest::newRow("150, then the button closes") << QList<int>{Show, 150, PressButton} << false << 0 << 0 << cancel << dump;
        QTest::newRow("100, then the button closes") << QList<int>{Show, 100, PressButton} << false << 0 << 0 << cancel << dump;
        // -1 ends a running job: the dialog hides and its values start over.
        QTest::newRow("-1 while running") << QList<int>{Show, 60, -1} << false << 0 << 0 << cancel << dump;
    }
    void stepsOfTheOwner()
    {
        QFETCH(QList<int>, steps);
        QFETCH(bool, visible);
        QFETCH(int, progress);
        QFETCH(int, barValue);
        QFETCH(QString, buttonText);
        QFETCH(QString, promptText);
        // Attached before the first step so that no signal is missed.
        QSignalSpy hidden(m_dialog.get(), &StorageProgress::sigHide);
        bool shown = false;
        for (int step : steps) {
            if (step == Show) {
                m_dialog->reset();
                m_dialog->show();
                shown = true;
            } else if (step == PressButton) {
                button()->click();
            } else {
                m_dialog->onProgressChanged(step);
            }
        }
        QCOMPARE(m_dialog->isVisible(), visible);
        QCOMPARE(m_dialog->progress(), progress);
        QCOMPARE(bar()->value(), barValue);
        QCOMPARE(button()->text(), buttonText);
        QCOMPARE(prompt()->text(), promptText);
        // The signal belongs to a change from shown to hidden: once for a dialog that was shown
        // and has closed, none for one still open or never shown.
        QCOMPARE(hidden.size(), shown && !visible ? 1 : 0);
    }

    void buttonIsShownOnEveryShow()
    {
        // Hiding the button beforehand is undone by show(); hiding it afterwards holds. isHidden()
        // is asked because it tells the button's own state, whatever its parent's.
        m_dialog->hideButton();
        m_dialog->show();
        QVERIFY(!button()->isHidden());
        m_dialog->hideButton();
        QVERIFY(button()->isHidden());
    }

    void escapeAndTheCloseRequestLeaveItOpen()
    {
        m_dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_dialog.get()));
        // A plain QDialog would close on Escape.
        QTest::keyClick(m_dialog.get(), Qt::Key_Escape);
        QVERIFY(m_dialog->isVisible());
        if (!onX11())
            return;
        // As a window manager's close button asks every window of the program.
        EventCounter closes(QEvent::Close, m_dialog.get());
        QVERIFY(X11Windows::closeAllOf(QCoreApplication::applicationPid()) >= 1);
        // The request travels through the X server. Waiting for the close event proves that it
        // arrived; without that, the next check could pass simply because nothing had happened
        // yet.
        QTRY_VERIFY(closes.count() >= 1);
        QVERIFY(m_dialog->isVisible());
        // The request went to each window of the process, so the main window may have closed as
        // well. The later tests need it on the screen.
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }

    void showingClosesTheMessageBox()
    {
        MessageBoxInfo *box = MessageBoxInfo::instance();
        // The box must really be open first, or finding it closed below would say nothing about
        // the dialog.
        box->showMessage(QString(), QStringLiteral("Earlier news"), MessageBoxInfo::Information);
        QVERIFY(box->isVisible());
        m_dialog->show();
        QVERIFY(!box->isVisible());
        QVERIFY(m_dialog->isVisible());
    }

    void buttonOfARunningJobAsksTheInstrumentToCancel()
    {
        SessionFixture fixture;
        QVERIFY(fixture.start());
        QVERIFY(fixture.connectAndWaitForFirstFrame());
        InstrumentCommandLog log(fixture.instrument.get());
        QVERIFY(log.clear());
        m_dialog->show();
        // The last value before 100, where the button would turn into Confirm: at 99 it still has
        // to cancel.
        m_dialog->onProgressChanged(99);
        button()->click();
        QVERIFY(log.mark());
        // Exactly one cancel command for one click.
        QCOMPARE(log.linesStartingWith({":STORe:CANCEL"}), QList<QByteArray>{":STORe:CANCEL:CONVERT\n"});
        // The owner ends the job; until then the dialog stays.
        QVERIFY(m_dialog->isVisible());
        fixture.stop();
    }

    void drawnCentredOnTheWindowsVisibleArea()
    {
        ZENTO_REQUIRE_X11_DISPLAY(onX11());
        m_dialog->reset();
        m_dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_dialog.get()));
        m_dialog->onProgressChanged(50);
        const QRect area = NativeWindow::visibleScreenArea(m_window.get());
        // Where the server shows it: under a window manager the toolkit may
        // learn a managed window's place on the screen late.
        QTRY_VERIFY((NativeWindow::visibleScreenArea(m_dialog.get()).center() - area.center()).manhattanLength() <= 2);

        const QImage image = m_dialog->grab().toImage();
        const QRect barArea(bar()->mapTo(m_dialog.get(), QPoint(0, 0)), bar()->size());
        // A single row of pixels through the middle of the bar is enough, as the filling grows
        // only from left to right.
        const int row = barArea.center().y();
        // Filled from the left up to half the bar; the rest is the trough. The
        // percentage is written over the middle.
        const int middle = barArea.left() + barArea.width() / 2;
        // Pixels left out on each side of the middle, where the percentage text would spoil the
        // colours.
        const int textHalfWidth = 24;
        // Every eighth pixel, starting 4 pixels inside the edge to stay off the border. Colour
        // names are compared so that a failure prints both colours.
        for (int x = barArea.left() + 4; x < middle - textHalfWidth; x += 8)
            QCOMPARE(QColor(image.pixel(x, row)).name(), BarColour.name());
        for (int x = middle + textHalfWidth; x < barArea.right() - 4; x += 8)
            QVERIFY(QColor(image.pixel(x, row)) != BarColour);

        // The drawing is recorded and played back to search it for texts, which the grabbed image
        // could not tell. On failure the message lists the texts that were drawn, separated by
        // bars.
        QPicture picture;
        m_dialog->render(&picture);
        const auto drawn = RecordingPaintDevice::play(picture, m_dialog->size());
        QVERIFY2(drawn->find(QStringLiteral("In the middle of a dump...")), qPrintable(drawn->textList().join('|')));
        QVERIFY2(drawn->find(QStringLiteral("Cancel")), qPrintable(drawn->textList().join('|')));
    }
};

int main(int argc, char *argv[])
{
    // The platform must be settled before QApplication is constructed, which reads the variable.
    // Offscreen, onX11() is false and the checks that need a display are left out.
    if (!useX11TestDisplay())
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    StorageProgressTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_storageprogress.moc"
