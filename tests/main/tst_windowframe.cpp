// The main window's own frame and tools: maximise and restore with the
// button's picture, the one scaling of a tall window, the clock by the
// analyzer's clock state, the screenshot's flash that takes no input, and the
// start of a file explorer's FTP session without the password in the log.
#include <QtTest>

#include "FileExplorer.h"
#include "localfileview.h"
#include "manager_toolbar.h"
#include "menufile_manager.h"
#include "FileExplorerForm.h"
#include "TableView.h"
#include "FtpTestServer.h"
#include "ToolActions.h"
#include "FileSaveSettingView.h"
#include "GPowerAnalyzer.h"
#include "MessageCapture.h"
#include "MainWindowFixture.h"
#include "PrintSettingView.h"
#include "SettingsKeys.h"
#include "WindowFrame.h"

#include <QDir>
#include <QImageReader>
#include <QLabel>
#include <QToolButton>
#include <QTemporaryDir>

#include <algorithm>

using namespace MainWindowTesting;

// Each private slot here is a test that qExec() finds by itself, and a slot ending in _data
// supplies the rows for its namesake. cleanupTest() is no slot, so it is never run as a test.
class WindowFrameTest : public MainWindowFixture
{
    Q_OBJECT

public:
    using MainWindowFixture::MainWindowFixture;

private slots:
    void maximiseTwiceReturnsToNormalWithEachPicture();
    void tallWindowIsScaledOnceAtItsFirstShow_data();
    void tallWindowIsScaledOnceAtItsFirstShow();
    void clockFollowsTheAnalyzersClockState();
    void screenshotToThePcWritesOnePictureAndTakesNoClick();
    void saveAndPrintButtonsOpenTheirPagesUnchecked();
    void ftpStartsOnlyForAnExplorerWithAnAddress_data();
    void ftpStartsOnlyForAnExplorerWithAnAddress();
    void ftpStartReachesTheInstrumentsServerUntilTheLinkIsLost();
    void keepsOneHiddenFileManagerWindow();

protected:
    void cleanupTest() override;
};

// Takes back what a test changed outside its own window. These values sit behind static functions
// and singletons, so a new window alone would not reset them.
void WindowFrameTest::cleanupTest()
{
    // Without this the factor 1.25 of the tall window test would still be in force when a later
    // test shows its window.
    WindowFrame::setScalingFactorSource(nullptr);
    // Port 0 withdraws the override: the address test runs after such a reset and expects port 21.
    ToolActions::overrideFtpPort(0);
    GPowerAnalyzer::instance()->setClockToComputer();
    // A user name left by the stored login row would break a row that expects the default login.
    Settings::instance()->clear();
}

namespace {

// Whether the button shows the first frame of its strip picture: the strip
// is drawn unscaled at the left, centred vertically, so every opaque pixel of
// that frame inside the button must appear as it is (the others blend with
// what lies below).
bool showsFirstFrameOf(const QImage &button, const QString &strip)
{
    // Both pictures are brought to one format, so that the pixel values can be compared directly.
    const QImage picture = QImage(strip).convertToFormat(QImage::Format_ARGB32);
    const QImage shown = button.convertToFormat(QImage::Format_ARGB32);
    // A strip 30 high in a button 40 high starts at row 5. One 50 high gives -5, and the loop then
    // begins at strip row 5, which falls on button row 0.
    const int top = (shown.height() - picture.height()) / 2;
    // A frame is taken to be square, so its width is the strip's height. A button narrower than
    // that limits the columns compared.
    const int frameWidth = std::min(picture.height(), shown.width());
    int opaque = 0;
    for (int y = std::max(0, -top); y < picture.height() && y + top < shown.height(); ++y) {
        for (int x = 0; x < frameWidth; ++x) {
            const QRgb expected = picture.pixel(x, y);
            if (qAlpha(expected) != 255)
                continue;
            ++opaque;
            if (shown.pixel(x, y + top) != expected)
                return false;
        }
    }
    // A picture that failed to load has no rows, and a fully transparent frame has nothing to
    // compare; neither counts as shown.
    return opaque > 0;
}

} // namespace

void WindowFrameTest::maximiseTwiceReturnsToNormalWithEachPicture()
{
    // The button's look is re-polished from its property at each press.
    const auto look = [this] {
        QCoreApplication::processEvents();
        // Property and picture are taken together, so a property that changed without the button
        // being styled anew is noticed by its old picture.
        return qMakePair(ui->btnMax->property("maximizeProperty").toString(), ui->btnMax->grab().toImage());
    };
    ui->widget_windowTitle->show();
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    // Taken only once the window is exposed, because this is the size that the second press must
    // bring back.
    const QSize normal = m_window->size();
    QSignalSpy sizeChanged(m_window, &MainWindow::sigSizeChanged);

    ui->btnMax->click();
    // No wait is needed: the signal is sent during the click itself.
    QCOMPARE(sizeChanged.count(), 1);
    QCOMPARE(sizeChanged.last().first().toBool(), true);
    QVERIFY(m_window->isMaximized());
    const auto maximised = look();
    QCOMPARE(maximised.first, QStringLiteral("maximize"));
    QVERIFY(showsFirstFrameOf(maximised.second, QStringLiteral(":/top/btn_max.png")));
    // The other strip must not match. This also proves that the two pictures differ in opaque
    // pixels, so the check before it means something.
    QVERIFY(!showsFirstFrameOf(maximised.second, QStringLiteral(":/top/btn_normal.png")));

    ui->btnMax->click();
    QCOMPARE(sizeChanged.count(), 2);
    QCOMPARE(sizeChanged.last().first().toBool(), false);
    QVERIFY(!m_window->isMaximized());
    // The window system may deliver the restored size later than the click, hence the retry here
    // and not for the signal or the state.
    QTRY_COMPARE(m_window->size(), normal);
    QCOMPARE(m_window->titleFrame()->rememberedGeometry().size(), normal);
    const auto restored = look();
    QCOMPARE(restored.first, QStringLiteral("restore"));
    QVERIFY(showsFirstFrameOf(restored.second, QStringLiteral(":/top/btn_normal.png")));
    QVERIFY(!showsFirstFrameOf(restored.second, QStringLiteral(":/top/btn_max.png")));
    m_window->hide();
}

void WindowFrameTest::tallWindowIsScaledOnceAtItsFirstShow_data()
{
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("scaledHeight");
    QTest::newRow("1080 pixels") << 1080 << 1080;
    // Above the limit the height grows by the factor the test sets: 1200 * 1.25 = 1500. A height
    // of 1080 still counts as fitting.
    QTest::newRow("1200 pixels") << 1200 << 1500;
}

void WindowFrameTest::tallWindowIsScaledOnceAtItsFirstShow()
{
    QFETCH(int, height);
    QFETCH(int, scaledHeight);
    // The source must be in place before the first show(), as that is when the window is scaled.
    WindowFrame::setScalingFactorSource([] { return 1.25; });
    // Ten pixels above the minimum keep resize() from being held at the minimum width. The
    // expected width drops the fraction: 810 * 1.25 = 1012.5 gives 1012.
    const int width = m_window->minimumWidth() + 10;
    m_window->resize(width, height);
    m_window->show();
    QCOMPARE(m_window->size(), QSize(scaledHeight == height ? width : int(width * 1.25), scaledHeight));
    // Shown again (the launcher's "show", a restore): no further growth.
    m_window->hide();
    // A second scaling would be seen here as 1500 * 1.25 = 1875.
    m_window->show();
    QCOMPARE(m_window->height(), scaledHeight);
    m_window->hide();
}

// Goes through three clock states in one window. The order matters, since the last state must keep
// the text that the second one wrote.
void WindowFrameTest::clockFollowsTheAnalyzersClockState()
{
    const QString gray = QString::fromLatin1(WindowFrame::PcClockStyle);
    const QString white = QString::fromLatin1(WindowFrame::InstrumentClockStyle);
    const QString format = QString::fromLatin1(WindowFrame::ClockFormat);
    GPowerAnalyzer *analyzer = GPowerAnalyzer::instance();

    // The computer's time, in gray: one of the seconds around the update.
    const auto showsNow = [&] {
        // The label is refreshed at intervals and may lag behind. At 12:00:05 the texts for
        // 12:00:03, 12:00:04 and 12:00:05 are all accepted.
        const QDateTime now = QDateTime::currentDateTime();
        const QStringList around{now.addSecs(-2).toString(format), now.addSecs(-1).toString(format),
                                 now.toString(format)};
        return around.contains(ui->lab_YMD->text());
    };
    QTRY_VERIFY2_WITH_TIMEOUT(showsNow(), qPrintable(ui->lab_YMD->text()), 5000);
    QCOMPARE(ui->lab_YMD->styleSheet(), gray);

    // The instrument's data time, in white.
    const QDateTime dataTime(QDate(2026, 3, 4), QTime(5, 6, 7));
    // The time is set before the state that shows it. It is built from local time and expected
    // back as local time, so the machine's time zone does not matter.
    analyzer->setDataTime(dataTime.toMSecsSinceEpoch());
    analyzer->slotSetDateTimeShowConnecting();
    // Written out in full, spaces and line break included, so that a change of ClockFormat is
    // noticed here.
    const QString dataText = QStringLiteral(" 2026-03-04 \r\n 05:06:07 ");
    QTRY_COMPARE_WITH_TIMEOUT(ui->lab_YMD->text(), dataText, 3000);
    QCOMPARE(ui->lab_YMD->styleSheet(), white);

    // Any other state keeps the text and turns gray.
    analyzer->setClockToInstrument();
    // The style is awaited first because it shows that the label was updated. The text was already
    // right before and could not prove that.
    QTRY_COMPARE_WITH_TIMEOUT(ui->lab_YMD->styleSheet(), gray, 3000);
    QCOMPARE(ui->lab_YMD->text(), dataText);
}

void WindowFrameTest::screenshotToThePcWritesOnePictureAndTakesNoClick()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    m_window->configuration()->setValue(SettingsKeys::SysSaveFilePosition, MainWindow::SaveToPc);
    m_window->configuration()->setValue(SettingsKeys::SysScreenShotPath, folder.path());
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    // With the button enabled, a click that does not arrive can only have been stopped by the
    // flash.
    ui->help->setEnabled(true);
    QSignalSpy helpClicked(ui->help, &QAbstractButton::clicked);
    // A click while the flash covers the window.
    bool flashShown = false;
    // slotPrintScreen_clicked() returns only after the flash, so this timer fires inside that
    // call, about 100 ms in.
    QTimer::singleShot(100, this, [&] {
        flashShown = QApplication::activeModalWidget() != nullptr;
        const QPoint centre = ui->help->mapTo(m_window, ui->help->rect().center());
        // The click goes to the native window and not to the button, so Qt routes it like real
        // input and the modal flash can stop it.
        QTest::mouseClick(m_window->windowHandle(), Qt::LeftButton, Qt::NoModifier, centre);
    });
    launcherMessages();

    QElapsedTimer taken;
    taken.start();
    m_window->slotPrintScreen_clicked();

    // The slot must hold the caller for the length of the flash.
    QVERIFY(taken.elapsed() >= 450);
    QVERIFY(flashShown);
    QCOMPARE(helpClicked.count(), 0);
    const QStringList pictures = QDir(folder.path()).entryList({QStringLiteral("*.png")}, QDir::Files);
    QCOMPARE(pictures.size(), 1);
    // Reading the file back catches a damaged picture too, as a failed read gives an empty size.
    QImageReader reader(folder.filePath(pictures.first()));
    QCOMPARE(reader.read().size(), m_window->size());
    QVERIFY(!launcherMessages().isEmpty());
    m_window->configuration()->remove(SettingsKeys::SysSaveFilePosition);
    m_window->configuration()->remove(SettingsKeys::SysScreenShotPath);
    m_window->hide();
}

// The save button is checkable: each of the two buttons leaves it unchecked
// behind the page it opens.
void WindowFrameTest::saveAndPrintButtonsOpenTheirPagesUnchecked()
{
    auto *fileSave = qobject_cast<FileSaveSettingView *>(m_window->getFileSaveSettingView());
    PrintSettingView *print = m_window->printSettingView();
    QVERIFY(fileSave && print);
    // click() does nothing on a disabled button, so both are enabled by hand.
    ui->FileSave->setEnabled(true);
    ui->PrintSetting->setEnabled(true);

    ui->FileSave->click();
    // The click itself checks the button first, so opening the page has to uncheck it again.
    QVERIFY(!ui->FileSave->isChecked());
    QVERIFY(fileSave->form()->isVisible());
    fileSave->closePage();

    // setChecked() does not emit clicked, so no page opens here and the print button alone must
    // uncheck it.
    ui->FileSave->setChecked(true);
    ui->PrintSetting->click();
    QVERIFY(!ui->FileSave->isChecked());
    QVERIFY(print->form()->isVisible());
    QVERIFY(!fileSave->form()->isVisible());
    print->closeWidget();
    QVERIFY(!print->form()->isVisible());
}

void WindowFrameTest::ftpStartsOnlyForAnExplorerWithAnAddress_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("storedUser");
    QTest::addColumn<bool>("started");
    // A loopback address: the explorer may really connect one day.
    const QString address = QStringLiteral("127.0.0.1");
    // The valid indexes are 0 to 2; -1 and 3 lie just outside. The row without an address uses
    // index 1, so that only the empty address can prevent the start.
    QTest::newRow("before the first") << -1 << address << QString() << false;
    QTest::newRow("first, default login") << 0 << address << QString() << true;
    QTest::newRow("third, stored login") << 2 << address << QStringLiteral("operator") << true;
    QTest::newRow("after the third") << 3 << address << QString() << false;
    QTest::newRow("no address") << 1 << QString() << QString() << false;
}

void WindowFrameTest::ftpStartsOnlyForAnExplorerWithAnAddress()
{
    QFETCH(int, index);
    QFETCH(QString, address);
    QFETCH(QString, storedUser);
    QFETCH(bool, started);
    // An unusual text, so that finding it in the log could not be chance.
    const QString password = QStringLiteral("s3cret-Pa55");
    MessageCapture capture;
    if (!storedUser.isEmpty())
        Settings::instance()->setValue(SettingsKeys::SystemFtpUserName, storedUser);
    Settings::instance()->setValue(SettingsKeys::SystemFtpPassword, password);

    m_window->slotConnectFTP(index, address);

    // Every explorer is looked at, because a session started in the wrong one would otherwise go
    // unseen. For index -1 or 3 none may be open.
    for (int explorer = 0; explorer < MainWindow::FileExplorerCount; ++explorer) {
        FileExplorer *page = m_window->fileExplorer(explorer);
        const bool expected = started && explorer == index;
        QCOMPARE(page->isFtpOpen(), expected);
        if (expected) {
            QCOMPARE(page->ftpHost(), address);
            QCOMPARE(page->ftpPort(), quint16(21));
            QCOMPARE(page->ftpUserName(), storedUser.isEmpty() ? QStringLiteral("admin") : storedUser);
            // Ends the session at once, before it can go on trying the loopback address.
            page->closeFtp();
        }
    }
    // The log keeps the host, never the password.
    const QString logged = capture.lines().join(QLatin1Char('\n'));
    QVERIFY(!logged.contains(password));
    // The debug stream puts quotes around a QString, hence the quote before the address.
    if (started)
        QVERIFY2(logged.contains(QStringLiteral("Init ftp: \"") + address), qPrintable(logged));
}

void WindowFrameTest::ftpStartReachesTheInstrumentsServerUntilTheLinkIsLost()
{
    FtpTestServer server;
    // The file exists before the login, so the first listing already has something to show.
    QVERIFY(server.writeFile(QStringLiteral("Save/run1.ssf"), "1"));
    QVERIFY(server.start());
    MessageCapture capture;
    Settings::instance()->setValue(SettingsKeys::SystemFtpUserName, server.user());
    Settings::instance()->setValue(SettingsKeys::SystemFtpPassword, server.password());
    // slotConnectFTP() takes no port, so the test server's port has to be set beforehand.
    ToolActions::overrideFtpPort(server.port());
    FileExplorer *explorer = m_window->fileExplorer(1);
    QAbstractItemModel *listing = explorer->form()->tableView->model();
    const auto names = [listing] {
        QStringList list;
        for (int row = 0; row < listing->rowCount(); ++row)
            list << listing->index(row, 0).data().toString();
        return list;
    };

    m_window->slotConnectFTP(1, server.host());
    // Login and listing run through the event loop, so the path is awaited with a long limit
    // before the rows are compared.
    QTRY_COMPARE_WITH_TIMEOUT(explorer->currentPath(), QStringLiteral("/Save"), 15000);
    QTRY_COMPARE(names(), QStringList{QStringLiteral("run1.ssf")});
    QCOMPARE(explorer->ftpPort(), server.port());
    QVERIFY(!m_window->fileExplorer(0)->isFtpOpen());

    // The replay's cancel keeps the login: a new listing still comes.
    emit m_window->sigFTPDisConnect();
    QVERIFY(explorer->isFtpOpen());
    // Written after the cancel, so only a listing fetched anew can contain it.
    QVERIFY(server.writeFile(QStringLiteral("Save/run2.ssf"), "2"));
    explorer->form()->refreshButton->click();
    QTRY_COMPARE_WITH_TIMEOUT(names(), (QStringList{QStringLiteral("run1.ssf"), QStringLiteral("run2.ssf")}), 15000);

    // A lost link closes the session; the last listing stays and refresh does nothing.
    m_window->setConnected(true);
    m_window->onObjectDisconnected(2, 1);
    // The session must be closed by the time the call returns.
    QVERIFY(!explorer->isFtpOpen());
    QVERIFY(server.writeFile(QStringLiteral("Save/run3.ssf"), "3"));
    explorer->form()->refreshButton->click();
    QCOMPARE(names(), (QStringList{QStringLiteral("run1.ssf"), QStringLiteral("run2.ssf")}));

    const QString logged = capture.lines().join(QLatin1Char('\n'));
    QVERIFY(!logged.contains(server.password()));
    QVERIFY2(logged.contains(QStringLiteral("Close ftp")), qPrintable(logged));
}

void WindowFrameTest::keepsOneHiddenFileManagerWindow()
{
    // A QPointer turns null when its object is deleted, which the end of this test relies on.
    QPointer<menufile_manager> manager = m_window->fileManagerWindow();
    QVERIFY(manager);
    // Without a parent Qt does not delete it along with the main window, so the main window has to
    // do that itself.
    QVERIFY(!manager->parent());
    QVERIFY(!manager->isVisible());
    int managers = 0;
    // topLevelWidgets() includes hidden windows, so a second manager kept out of sight would be
    // counted as well.
    for (QWidget *widget : QApplication::topLevelWidgets())
        managers += qobject_cast<menufile_manager *>(widget) ? 1 : 0;
    QCOMPARE(managers, 1);

    manager->show();
    // The close button only hides the window: the same object is used again below.
    manager->findChild<QPushButton *>(QStringLiteral("btnClose"))->click();
    QVERIFY(!manager->isVisible());

    // The file list's context menu shows its tool bar, whose buttons do nothing.
    auto *list = manager->findChild<localfileview *>(QStringLiteral("filelistview"));
    QVERIFY(list);
    QPointer<manager_toolbar> toolbar = list->toolbar();
    QContextMenuEvent request(QContextMenuEvent::Mouse, QPoint(20, 20));
    QCoreApplication::sendEvent(list, &request);
    QVERIFY(toolbar->isVisible());
    const QList<QPushButton *> buttons = toolbar->findChildren<QPushButton *>();
    QCOMPARE(buttons.size(), 6);
    for (QPushButton *button : buttons) {
        button->click();
        QVERIFY(toolbar->isVisible());
        QVERIFY(!manager->isVisible());
    }

    delete m_window;
    // The window is deleted early to watch what goes with it. The member is set to null so that
    // the fixture is not left with a dangling pointer.
    m_window = nullptr;
    QVERIFY(!manager);
    QVERIFY(!toolbar);
}

int main(int argc, char *argv[])
{
    // The launcher's socket reaches the fixture through the inherited constructor, and the result
    // of qExec() is handed back as the result of the callback.
    return runWithMainWindowProgram(argc, argv, [&](QUdpSocket *launcher) {
        WindowFrameTest test(launcher);
        return QTest::qExec(&test, argc, argv);
    });
}

#include "tst_windowframe.moc"
