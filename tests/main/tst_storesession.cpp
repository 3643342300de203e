// A store run on the computer as a user makes it: the main window connected
// to the simulated instrument through the launcher, Start on the store button
// with the store position "PC", Reset, and the run's files in the chosen
// folder, each record the block the instrument sent. Then the store's one
// progress dialog in the module's hands: driven by the conversion, closed by a
// lost link, its button cancelling the instrument's conversion, the window
// kept open while it shows, and the dialog as drawn over the main window.
#include <QtTest>

#include "ConvertJobConCurrent.h"
#include "FrozenFrameSession.h"
#include "GLocalPowerAnalyzer.h"
#include "GcfgStoreSetting.h"
#include "InstrumentCommandLog.h"
#include "MainWindowSessionMain.h"
#include "MessageBoxAnswers.h"
#include "PcStoreRun.h"
#include "RecordingPaintDevice.h"
#include "StorageProgress.h"
#include "StoreProgressDialog.h"
#include "StoreFiles.h"
#include "DeviceSessions.h"
#include "X11TestDisplay.h"
#include "ui_MainWindow.h"

#include <QLabel>
#include <QPicture>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>

#include <algorithm>

using namespace FrozenFrame;
using namespace StoreBytes;
using Store = GcfgStoreSetting;

namespace {

constexpr int StoredUpdates = 10;
// The frames the simulated instrument keeps for a look back.
constexpr int RecentFrames = 4;
const QColor BarColour(0, 129, 236);
const QByteArray CancelConvert(":STORe:CANCEL:CONVERT");

} // namespace

class StoreSessionTest : public QObject
{
    Q_OBJECT

public:
    explicit StoreSessionTest(QUdpSocket *launcher) : m_session(launcher) {}

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void storeButtonStoresTheRunIntoItsOwnFiles();
    void conversionDrivesTheDialogAndKeepsTheWindowOpen();
    void lostLinkHidesTheDialogAndResetsTheRun();
    void buttonOfTheInstrumentsConversionCancelsIt();
    void dialogIsDrawnOverTheMainWindow();

private:
    MainWindow *window() const { return m_session.window(); }
    StorageProgress *dialog() const { return window()->storeProgress()->dialog(); }
    QProgressBar *bar() const { return dialog()->findChild<QProgressBar *>(QStringLiteral("storeProgressBar")); }
    QLabel *prompt() const { return dialog()->findChild<QLabel *>(QStringLiteral("labPrompt")); }
    QPushButton *button() const { return dialog()->findChild<QPushButton *>(QStringLiteral("btnConfirm")); }
    bool onX11() const { return QGuiApplication::platformName() == QLatin1String("xcb"); }

    FrozenFrameSession m_session;
    QTemporaryDir m_dir;
};

void StoreSessionTest::initTestCase()
{
    SessionSetup setup;
    // Every frame carries the whole table, so each record can be matched to the block sent.
    setup.sendEveryBlock = true;
    QVERIFY(m_session.open(setup));
    QVERIFY(m_session.showWindow());
    QVERIFY(m_session.connect());
    // The CSV starts with its title row: its lines count the records.
    setManualRunToPc(window(), m_dir.path());
    GcfgStoreItemSetting &items = Store::instance()->itemSetting();
    items.page = 0;
    items.selectAll(GcfgStoreItemSetting::BasicMasks);
}

void StoreSessionTest::cleanupTestCase()
{
    QVERIFY2(m_session.close(), "the link's transfer thread did not end");
}

void StoreSessionTest::cleanup()
{
    Store *store = Store::instance();
    dialog()->onProgressChanged(-1);
    store->setState(Store::Reset);
    QVERIFY(!dialog()->isVisible());
}

void StoreSessionTest::storeButtonStoresTheRunIntoItsOwnFiles()
{
    Store *store = Store::instance();
    Ui_MainWindow *ui = window()->form();
    QSignalSpy converts(store, &Store::sig_startConvert);
    // The blocks the instrument had sent when each record was written: the
    // record is one of the latest (store frames carry no frame number the
    // session reports, and the next frame may be on its way).
    SessionInstrument *instrument = m_session.sessionInstrument();
    QList<QList<QByteArray>> candidates;
    const QMetaObject::Connection records = connect(store, &Store::sig_updateStoredCount, this, [&](qint64 count) {
        if (count <= candidates.size())
            return;
        QList<QByteArray> recent;
        for (int id = instrument->framesSent(); id > 0 && recent.size() < RecentFrames; --id)
            recent << instrument->blockOfFrame(id);
        candidates << recent;
    });

    ui->btn_StoreStart->setEnabled(true);
    ui->btn_StoreStart->click();
    QCOMPARE(store->state(), Store::Start);
    QTRY_VERIFY_WITH_TIMEOUT(store->storedCount() >= StoredUpdates, WaitMs);
    // Records go on being stored until the run is reset (the question box
    // before it runs the event loop): the run's count is the one at its end.
    quint64 stored = 0;
    const QMetaObject::Connection ending = connect(store, &Store::sig_statusChanged, this, [&](int state) {
        if (state == Store::Reset)
            stored = quint64(store->storedCount());
    });
    QSignalSpy converted(store->converter(), &ConvertJobConCurrent::finishConvert);
    {
        MessageBoxAnswers ok(MessageBoxAnswers::Ok);
        ui->btn_StoreReset->click();
    }
    disconnect(ending);
    disconnect(records);
    QCOMPARE(store->state(), Store::Reset);
    QVERIFY(stored >= StoredUpdates);

    const QString path = m_dir.filePath("Run.ssf");
    QCOMPARE(converts.count(), 1);
    QCOMPARE(converts.at(0).at(0).toString(), path);
    // The converter turns the finished file into CSV, one row per record; the
    // configuration stays beside the data file for the replay.
    QTRY_COMPARE_WITH_TIMEOUT(QDir(m_dir.path()).entryList(QDir::Files, QDir::Name),
                              (QStringList{"Run.csv", "Run.ssf", "config_Run.ssf"}), WaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(converted.count() == 1 && !dialog()->isVisible() && store->state() == Store::Reset, WaitMs);
    int csvLines = 0;
    for (const QByteArray &line : fileBytes(m_dir.filePath("Run.csv")).split('\n'))
        csvLines += line.isEmpty() ? 0 : 1;
    QCOMPARE(quint64(csvLines), stored + 1);
    StoredFile file;
    file.config = store->writer()->config();
    file.data = fileBytes(path);
    QCOMPARE(file.config.m_packetCount, stored);
    QCOMPARE(file.count(), stored);
    QCOMPARE(quint64(candidates.size()), stored);
    QDataStream stream(file.data);
    GLocalPowerAnalyzer local;
    for (int i = 0; i < int(stored); ++i) {
        const QByteArray record = file.record(i);
        const QByteArray body = record.left(record.size() - int(TailSize));
        const bool sent = std::any_of(candidates.at(i).begin(), candidates.at(i).end(),
                                      [&](const QByteArray &block) { return recordBody(block, file.config) == body; });
        QVERIFY2(sent, qPrintable(QStringLiteral("record %1 is none of the blocks sent").arg(i)));
        QVERIFY2(local.loadData(&stream, file.config), qPrintable(QString::number(i)));
    }
    QVERIFY(!dialog()->isVisible());
}

void StoreSessionTest::conversionDrivesTheDialogAndKeepsTheWindowOpen()
{
    Store *store = Store::instance();
    store->slot_startConvert();
    QCOMPARE(store->state(), Store::Converting);
    QVERIFY(dialog()->isVisible());
    QVERIFY(!button()->isVisible());
    QCOMPARE(bar()->value(), 0);
    QCOMPARE(prompt()->text(), QStringLiteral("In the middle of a dump..."));
    QVERIFY(store->isProgressVisible());
    QVERIFY(!store->isStoreActive());

    // Leaving is asked and confirmed, yet the window stays while the files are made.
    {
        MessageBoxAnswers ok(MessageBoxAnswers::Ok);
        QVERIFY(!window()->close());
    }
    QVERIFY(window()->isVisible());

    store->slot_updateConvertCount(40);
    QCOMPARE(bar()->value(), 40);
    store->slot_updateConvertCount(100);
    QCOMPARE(prompt()->text(), QStringLiteral("Converted successfully!"));
    QCOMPARE(button()->text(), QStringLiteral("Confirm"));

    store->slot_finishConvert();
    QCOMPARE(store->state(), Store::Reset);
    QVERIFY(!dialog()->isVisible());
    QCOMPARE(dialog()->progress(), 0);
    QVERIFY(!store->isProgressVisible());
}

void StoreSessionTest::lostLinkHidesTheDialogAndResetsTheRun()
{
    Store *store = Store::instance();
    store->setState(Store::Start);
    QCOMPARE(store->state(), Store::Start);
    store->showProgressDialog();
    QVERIFY(dialog()->isVisible());
    // What the sessions report when a link goes.
    emit store->sig_updateStorageProgress(DeviceSessions::StorageProgressClosed);
    QVERIFY(!dialog()->isVisible());
    QCOMPARE(store->state(), Store::Reset);
}

void StoreSessionTest::buttonOfTheInstrumentsConversionCancelsIt()
{
    Store *store = Store::instance();
    store->showProgressDialog();
    QVERIFY(dialog()->isVisible());
    QVERIFY(button()->isVisible());
    QCOMPARE(button()->text(), QStringLiteral("Cancel"));
    emit store->sig_updateStorageProgress(30);
    // Shown again while up: the dialog keeps its progress.
    store->showProgressDialog();
    QCOMPARE(bar()->value(), 30);

    InstrumentCommandLog log(m_session.instrument());
    QVERIFY(log.clear());
    QTest::mouseClick(button(), Qt::LeftButton);
    QVERIFY(log.mark());
    QCOMPARE(log.linesStartingWith({CancelConvert}), QList<QByteArray>{CancelConvert + '\n'});
    QVERIFY(dialog()->isVisible());

    emit store->sig_updateStorageProgress(100);
    QTest::mouseClick(button(), Qt::LeftButton);
    QVERIFY(!dialog()->isVisible());
}

void StoreSessionTest::dialogIsDrawnOverTheMainWindow()
{
    ZENTO_REQUIRE_X11_DISPLAY(onX11());
    Store *store = Store::instance();
    store->showProgressDialog();
    QVERIFY(QTest::qWaitForWindowExposed(dialog()));
    const int converted = 60;
    emit store->sig_updateStorageProgress(converted);
    QTRY_VERIFY(window()->frameGeometry().contains(dialog()->frameGeometry()));

    const QImage image = dialog()->grab().toImage();
    const QRect barArea(bar()->mapTo(dialog(), QPoint(0, 0)), bar()->size());
    const int row = barArea.center().y();
    const int filledTo = barArea.left() + barArea.width() * converted / 100;
    // The percentage is written over the bar's middle.
    const int middle = barArea.left() + barArea.width() / 2;
    const int textHalfWidth = 24;
    for (int x = barArea.left() + 4; x < filledTo - 4; x += 8) {
        if (std::abs(x - middle) > textHalfWidth)
            QCOMPARE(QColor(image.pixel(x, row)).name(), BarColour.name());
    }
    for (int x = filledTo + 4; x < barArea.right() - 4; x += 8)
        QVERIFY(QColor(image.pixel(x, row)) != BarColour);

    QPicture picture;
    dialog()->render(&picture);
    const auto drawn = RecordingPaintDevice::play(picture, dialog()->size());
    QVERIFY2(drawn->find(QStringLiteral("In the middle of a dump...")), qPrintable(drawn->textList().join('|')));
    QVERIFY2(drawn->find(QStringLiteral("Cancel")), qPrintable(drawn->textList().join('|')));
}

int main(int argc, char *argv[])
{
    if (!useX11TestDisplay())
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return runMainWindowSessionTest<StoreSessionTest>(argc, argv, MainWindowTestProgram::Screen::AsChosen);
}

#include "tst_storesession.moc"
