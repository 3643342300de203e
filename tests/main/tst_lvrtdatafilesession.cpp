// The LVRT data file in the main window connected to the simulated
// instrument: a capture shown, saved through the window's file dialog, reset
// and loaded back draws the same strip with the file's time per division; a
// load held at its start leaves the strips without curves and the window's
// buttons refused; failed loads leave the window as it was or, once the record
// was touched, idle. The store's conversion is stood in for as in the LVRT
// session test: the record filled by the tests' builder, then the model's signal.
#include "FrozenFrameSession.h"
#include "GcfgDataLVRT.h"
#include "GcfgStoreSetting.h"
#include "LvrtFileExport.h"
#include "LvrtFileSaveLoad.h"
#include "LvrtRecords.h"
#include "LvrtStoredDisplayLists.h"
#include "MainWindowSessionMain.h"
#include "MeasureWindows.h"
#include "MessageBoxAnswers.h"
#include "OtherWidget.h"
#include "PixelProbe.h"
#include "SaveLoadProgress.h"
#include "SettingsKeys.h"
#include "StorageProgress.h"
#include "WinLVRT.h"

#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QScopeGuard>

using namespace FrozenFrame;

namespace {

using Lvrt = GcfgDataLVRT;
using Record = LVRT_STATS_DATA_STRUCT;
using Worker = LvrtFileSaveLoadWorker;

// Ten seconds in 200 packets make 50 ms each, so the dip from 4000 to 6000 ms covers packets 80 to
// 119.
constexpr int Packets = 200;
constexpr int UrmsRow = 0;
// Exact length of a data file in bytes. The save test expects the written file to have it, and a
// file one byte shorter is refused before the shown capture is touched.
constexpr qint64 FileSize = 262800044;
const QColor Yellow(QStringLiteral("#EFEA3A"));

// Whether the first strip draws the capture's Urms1 at 230 V a fifth of the way in.
bool curveDrawn(const QImage &strip)
{
    // The bounds come from the capture's highest and lowest values, 230 and the dip's 115, through
    // the plotter's own function, so the row looked for follows the axis the strip is drawn with.
    const auto axis = WinLVRT_Plotter::computeAxisBounds(230.0, 115.0);
    // Rows count down from the top of the axis. On an axis from 100 to 250 and a strip 300 pixels
    // high, a pixel is worth 0.5, so 230 lies (250 - 230) / 0.5 = 40 rows down.
    const int row = int((axis.high - 230.0) / ((axis.high - axis.low) / strip.height()));
    // Even if the whole ten seconds lay across the strip, a fifth of the way in would be 2 s,
    // ahead of the dip at 4 s, so the level to find there is the undipped 230.
    return PixelProbe::colourNear(strip, strip.width() * 0.2, row, Yellow);
}

// The first strip as drawn in the window.
QImage topStrip(WinLVRT *window)
{
    // The plotter's geometry is relative to its parent, so the parent's origin within the window
    // is added before the strip is cut out of the picture of the whole window.
    WinLVRT_Plotter *top = window->plotter(0);
    const QImage image = window->grab().toImage();
    return image.copy(top->geometry().translated(top->parentWidget()->mapTo(window, QPoint())));
}

// A data file of `size` bytes whose header describes a capture of Urms1 and
// whose record is a hole that reads as zeros.
bool writeHeaderOnly(const QString &path, qint64 size)
{
    QFile file(path);
    // Resizing leaves the write position at 0. The header written below therefore lands at the
    // start and the length stays exactly `size`.
    if (!file.open(QIODevice::WriteOnly) || !file.resize(size))
        return false;
    // A default-constructed record already carries the marker a load looks for, so only the
    // capture's own figures are filled in.
    LVRT_CONFIG_DATA header;
    header.wavePointCnt = Record::WaveSamplesPerPacket;
    header.packetCnt = Packets;
    header.msecPerDiv = 1000;
    header.elementMask = 1;
    // The header's layout is the file's on this little-endian machine.
    return file.write(reinterpret_cast<const char *>(&header), sizeof header) == qint64(sizeof header);
}

} // namespace

// All tests share one connected session and one LVRT window. Each begins with showCapture() and
// relies on cleanup() having brought the model back to no data, so they don't depend on each
// other's order.
class LvrtDataFileSessionTest : public QObject
{
    Q_OBJECT

public:
    explicit LvrtDataFileSessionTest(QUdpSocket *launcher) : m_session(launcher) {}

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void savedCaptureLoadsBackAsItWasDrawn();
    void loadHeldAtItsStartDrawsNothingAndRefusesTheButtons();
    void badFileLeavesTheCaptureShown();
    void loadCutShortReturnsToIdle();
    void exportOfTheShownCaptureShowsItsProgress();

private:
    MainWindow *mainWindow() const { return m_session.window(); }
    WinLVRT *lvrt() const { return mainWindow()->measureWindows()->lvrt(); }
    Lvrt *model() const { return Lvrt::instance(); }
    LvrtFileSaveLoad *files() const { return model()->getFileSaveLoad(); }
    // A ten-second capture of Urms1 with a dip, shown in the first strip.
    void showCapture();
    // Answers the window's file dialog with `path` once it is up.
    void answerFileDialog(const QString &path);
    // Presses Load, the file dialog answering with `path`.
    void pressLoad(const QString &path);

    FrozenFrameSession m_session;
    QTemporaryDir m_dir;
};

void LvrtDataFileSessionTest::initTestCase()
{
    QVERIFY(m_session.start(SessionSetup()));
    QVERIFY(m_session.showWindow());
    QTRY_VERIFY_WITH_TIMEOUT(lvrt(), WaitMs);
    QPushButton *lvrtButton = mainWindow()->furtherFunctions()->lvrtButton;
    QTRY_VERIFY_WITH_TIMEOUT(lvrtButton->isEnabled(), WaitMs);
    lvrtButton->click();
    QTRY_VERIFY_WITH_TIMEOUT(lvrt()->isVisible(), WaitMs);
    // Entering the LVRT display may put up a notice about settings it changed. It has to be gone
    // before a test looks for a message of its own.
    MessageBoxInfo::instance()->hide();
}

void LvrtDataFileSessionTest::cleanupTestCase()
{
    Worker::setLoadProbe(nullptr);
    QVERIFY2(m_session.close(), "the link's transfer thread did not end");
}

void LvrtDataFileSessionTest::cleanup()
{
    // The probe of the held load refers to semaphores on that test's stack, so it must not stay
    // installed once the test has returned, including after a failed check.
    Worker::setLoadProbe(nullptr);
    MessageBoxInfo::instance()->hide();
    if (model()->status != Lvrt::NoData)
        QTest::mouseClick(lvrt()->resetButton(), Qt::LeftButton);
}

// Puts a capture into the model without the instrument: settings first, then the record, then
// status and counts, and last the signal that makes the window draw. Tests take their reference
// picture after it, once the curve is really on screen.
void LvrtDataFileSessionTest::showCapture()
{
    model()->setTimePerDiv(500);
    // Function 0 goes into window 1 and the other lists stay empty. This writes the configuration
    // directly, past the model, which is then handed its own names again unchanged, so that call
    // matters only for what it sets off.
    LvrtStoredDisplayLists::write(*mainWindow()->configuration(), 0,
                                  {QString(), QString::number(UrmsRow), QString(), QString(), QString()});
    model()->setFuncNames(model()->funcNames);
    GcfgStoreSetting::instance()->clearLvrtStatsData();
    // The record was cleared just before, so nothing of an earlier test shows through. The dip is
    // laid over the constant level and so has to come after it.
    LvrtRecordFiller(GcfgStoreSetting::instance()->getLvrtStatsData())
        .packets(Packets)
        .startTime(1704164645006LL)
        .constantMs(UrmsRow, 230.0f)
        .dipMs(UrmsRow, 4000, 6000, 115.0f);
    model()->setStatus(Lvrt::Capturing);
    // Both counts have to stand before the signal below goes out, because its receivers read the
    // model when it arrives.
    model()->packetCnt = Packets;
    model()->wavePointCnt = Record::WaveSamplesPerPacket;
    emit model()->sigLvrtCalcFinished();
    QVERIFY(lvrt()->saveButton()->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(curveDrawn(topStrip(lvrt())), WaitMs);
}

// Must be called before the click that opens the dialog: a modal dialog keeps that click from
// returning, and only a timer running inside the dialog's own event loop can still answer it.
void LvrtDataFileSessionTest::answerFileDialog(const QString &path)
{
    auto *timer = new QTimer(this);
    timer->setInterval(5);
    connect(timer, &QTimer::timeout, this, [timer, path] {
        // The cast gives null while no modal widget is up or while it is something other than a
        // file dialog. The timer then simply tries again 5 ms later.
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        timer->stop();
        timer->deleteLater();
        dialog->selectFile(path);
        // QFileDialog declares accept() protected, so it is reached by name through the
        // meta-object.
        QMetaObject::invokeMethod(dialog, "accept");
    });
    timer->start();
}

// Returns once the dialog is answered, while the file is still being read on the worker's thread.
// Callers set up their signal spy before calling this and wait on it afterwards.
void LvrtDataFileSessionTest::pressLoad(const QString &path)
{
    answerFileDialog(path);
    QTest::mouseClick(lvrt()->loadButton(), Qt::LeftButton);
}

void LvrtDataFileSessionTest::savedCaptureLoadsBackAsItWasDrawn()
{
    showCapture();
    const QImage shown = topStrip(lvrt());
    const QString path = m_dir.filePath(QStringLiteral("capture.ssf"));
    StorageProgress *dialog = lvrt()->saveLoadProgress()->dialog();
    QSignalSpy saved(files(), &LvrtFileSaveLoad::sigFinished);
    answerFileDialog(path);
    QTest::mouseClick(lvrt()->saveButton(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(dialog->isVisible(), WaitMs);
    QCOMPARE(dialog->findChild<QLabel *>(QStringLiteral("labPrompt"))->text(), QStringLiteral("Lvrt data save..."));
    QVERIFY(saved.wait(WaitMs));
    QTRY_VERIFY(dialog->isHidden());
    QCOMPARE(QFileInfo(path).size(), FileSize);

    QTest::mouseClick(lvrt()->resetButton(), Qt::LeftButton);
    QCOMPARE(model()->status, int(Lvrt::NoData));
    // With the record emptied as well, a strip that matches the first picture can only have come
    // from the file.
    GcfgStoreSetting::instance()->clearLvrtStatsData();
    // The live time per division differs from the file's.
    model()->setTimePerDiv(3000);

    QSignalSpy shownAgain(model(), &Lvrt::sigLvrtCalcFinished);
    pressLoad(path);
    QVERIFY(shownAgain.wait(WaitMs));
    QCOMPARE(model()->status, int(Lvrt::LoadedFromFile));
    QCOMPARE(model()->getMsecDiv(), 500);
    // The 5 s are ten times the 500 ms per division read from the file. The live 3000 ms would
    // have given 30 s.
    QCOMPARE(lvrt()->timeLabel()->text(), QStringLiteral("00:00/00:05"));
    // Loaded data can be neither saved again nor replaced by a new capture, while another file may
    // still be loaded.
    QVERIFY(!lvrt()->saveButton()->isEnabled());
    QVERIFY(!lvrt()->startButton()->isEnabled());
    QVERIFY(lvrt()->loadButton()->isEnabled());
    QTRY_VERIFY(dialog->isHidden());
    QCOMPARE(topStrip(lvrt()), shown);
    QVERIFY(QFile::remove(path));
}

void LvrtDataFileSessionTest::loadHeldAtItsStartDrawsNothingAndRefusesTheButtons()
{
    showCapture();
    const QString path = m_dir.filePath(QStringLiteral("held.ssf"));
    QVERIFY(writeHeaderOnly(path, FileSize));
    QSemaphore atStart;
    QSemaphore release;
    // Runs on the worker's thread. It tells the test that the load has begun, then blocks the
    // worker until the test lets it go, so the checks in between see a load that cannot advance.
    Worker::setLoadProbe([&](Worker::LoadStage stage) {
        if (stage == Worker::LoadStage::Started) {
            atStart.release();
            release.acquire();
        }
    });
    // The worker goes on whatever this test finds.
    bool released = false;
    // Declared after the semaphores, so it runs before they are destroyed when a failed check
    // leaves the test early. The flag keeps the worker from being released twice.
    const auto releaseAtEnd = qScopeGuard([&] {
        if (!released)
            release.release();
    });
    QSignalSpy finished(files(), &LvrtFileSaveLoad::sigFinished);
    pressLoad(path);
    QVERIFY(atStart.tryAcquire(1, WaitMs));
    QVERIFY(model()->isLoading());
    for (int strip = 0; strip < WinLVRT::StripCount; ++strip)
        QVERIFY(!lvrt()->plotter(strip)->getLvrtCalcState());
    QVERIFY(!curveDrawn(topStrip(lvrt())));
    for (QPushButton *button : {lvrt()->startButton(), lvrt()->saveButton(), lvrt()->loadButton(), lvrt()->exportButton()})
        QVERIFY2(!button->isEnabled(), qPrintable(button->objectName()));
    // The status still names the old capture during a load. It changes only after the worker has
    // finished, which is why isLoading() is a separate question.
    QCOMPARE(model()->status, int(Lvrt::Capturing));
    released = true;
    release.release();
    QVERIFY(finished.wait(WaitMs));
    QTRY_COMPARE(model()->status, int(Lvrt::LoadedFromFile));
    QVERIFY(lvrt()->exportButton()->isEnabled());
    QVERIFY(lvrt()->plotter(0)->getLvrtCalcState());
    QVERIFY(QFile::remove(path));
}

void LvrtDataFileSessionTest::badFileLeavesTheCaptureShown()
{
    showCapture();
    const QImage shown = topStrip(lvrt());
    const QString path = m_dir.filePath(QStringLiteral("bad.ssf"));
    // One byte short fails the length check, which comes before the record is overwritten, so the
    // old capture can remain on show.
    QVERIFY(writeHeaderOnly(path, FileSize - 1));
    QSignalSpy finished(files(), &LvrtFileSaveLoad::sigFinished);
    pressLoad(path);
    QVERIFY(finished.wait(WaitMs));
    QTRY_VERIFY_WITH_TIMEOUT(messageShown(QString(), QStringLiteral("File error!")), WaitMs);
    QCOMPARE(model()->status, int(Lvrt::Capturing));
    QVERIFY(lvrt()->saveButton()->isEnabled());
    QVERIFY(lvrt()->exportButton()->isEnabled());
    QVERIFY(lvrt()->plotter(0)->getLvrtCalcState());
    MessageBoxInfo::instance()->hide();
    QCOMPARE(topStrip(lvrt()), shown);
}

void LvrtDataFileSessionTest::loadCutShortReturnsToIdle()
{
    showCapture();
    const QString path = m_dir.filePath(QStringLiteral("short.ssf"));
    QVERIFY(writeHeaderOnly(path, FileSize));
    // Shortens the file after its length was found good, to 262800044 / 4 = 65700011 bytes.
    // Reading then fails with the record already partly overwritten, so there is no capture to go
    // back to and the model ends with no data.
    Worker::setLoadProbe([path](Worker::LoadStage stage) {
        if (stage == Worker::LoadStage::SizeChecked)
            QFile::resize(path, FileSize / 4);
    });
    QSignalSpy finished(files(), &LvrtFileSaveLoad::sigFinished);
    pressLoad(path);
    QVERIFY(finished.wait(WaitMs));
    QTRY_VERIFY_WITH_TIMEOUT(messageShown(QString(), QStringLiteral("File error!")), WaitMs);
    QCOMPARE(model()->status, int(Lvrt::NoData));
    QVERIFY(!lvrt()->saveButton()->isEnabled());
    QVERIFY(lvrt()->startButton()->isEnabled());
    QVERIFY(lvrt()->loadButton()->isEnabled());
    for (int strip = 0; strip < WinLVRT::StripCount; ++strip)
        QVERIFY(!lvrt()->plotter(strip)->getLvrtCalcState());
    MessageBoxInfo::instance()->hide();
    QVERIFY(!curveDrawn(topStrip(lvrt())));
}

void LvrtDataFileSessionTest::exportOfTheShownCaptureShowsItsProgress()
{
    showCapture();
    mainWindow()->configuration()->setValue(SettingsKeys::GuiLvrtFilePath, m_dir.path());
    // With automatic names off and no stem stored, the default stem is used, and the folder holds
    // no such file yet, hence File.csv without a number.
    mainWindow()->configuration()->setValue(SettingsKeys::GuiLvrtAutoFileSwitch, false);
    model()->setExportItemMask(0x4);
    StorageProgress *dialog = lvrt()->exportProgress()->dialog();
    QSignalSpy finished(model()->getFileExport(), &LvrtFileExport::sigExportFinished);
    // The dialog is up by the time this call returns, while the file is written afterwards, so it
    // can be checked without waiting.
    model()->exportData();
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->parentWidget()->window(), static_cast<QWidget *>(mainWindow()));
    QCOMPARE(dialog->findChild<QLabel *>(QStringLiteral("labPrompt"))->text(), QStringLiteral("In the middle of a dump..."));
    QVERIFY(finished.wait(WaitMs));
    QTRY_VERIFY(dialog->isHidden());
    QVERIFY(QFileInfo::exists(m_dir.filePath(QStringLiteral("File.csv"))));
}

int main(int argc, char *argv[])
{
    return runMainWindowSessionTest<LvrtDataFileSessionTest>(argc, argv);
}

#include "tst_lvrtdatafilesession.moc"
