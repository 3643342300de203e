// What a store run on the computer leaves for its user, driven through the
// main window connected to the simulated instrument, which sends one frozen
// frame of known readings: the CSV as an independent reader (Python's csv
// module) reads it, with and without the wiring group's items; the run
// replayed after its conversion, chosen through the replay's own file
// selection; and a run onto a small drive, which fails with whole records
// kept, after which a run with room starts at once with the count the user set.
#include <QtTest>

#include "BusyDialog.h"
#include "ComboBox.h"
#include "ConvertJobConCurrent.h"
#include "FileExplorer.h"
#include "FileExplorerForm.h"
#include "FileSizeLimit.h"
#include "FileTreeItem.h"
#include "FrozenFrameSession.h"
#include "GLocalPowerAnalyzer.h"
#include "GcfgDataSystem.h"
#include "GcfgStoreSetting.h"
#include "ItemViewRows.h"
#include "LineEditInput.h"
#include "LineEdits.h"
#include "MainWindowSessionMain.h"
#include "MeasureWindows.h"
#include "MessageBoxAnswers.h"
#include "PcStoreRun.h"
#include "ReadWorker.h"
#include "RecordingPaintDevice.h"
#include "Replay.h"
#include "ReplayTable.h"
#include "ReplayTitle.h"
#include "StorageProgress.h"
#include "StorageSettingView.h"
#include "StoreFiles.h"
#include "StoreJobConCurrent.h"
#include "StoreProgressDialog.h"
#include "TableView.h"
#include "WireLayout.h"
#include "ui_MainWindow.h"

#include <QApplication>
#include <QDirIterator>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPicture>
#include <QProcess>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>

using namespace FrozenFrame;
using namespace StoreBytes;
using Store = GcfgStoreSetting;
using Items = GcfgStoreItemSetting;

namespace {

constexpr int StoredUpdates = 3;
// The items each unit stores: Urms, Irms and the integration time; the
// wiring group its Urms and time.
constexpr int UrmsItem = 1;
constexpr int IrmsItem = 2;
constexpr int TimeItem = 27;
constexpr int GroupPage = Items::FirstWiringGroupPage;

// What the instrument sends for elements 1 to 3 and group ΣA (elements 1 to 3).
struct ElementReadings
{
    float urms;
    float irms;
    qint64 integrationMs;
};
constexpr ElementReadings Sent[3] = {{230.5f, 1.25f, 7120}, {120.75f, 0.5f, 3000}, {99.125f, 2.75f, 12345}};
constexpr float GroupUrms = 200.25f;
// The group integrates with its elements: its time is its first element's.
constexpr qint64 GroupIntegrationMs = 7120;

// The cells a CSV row holds for those readings, written out by hand: the
// numbers in each notation with five decimals, the times as hh:mm:ss.
const QStringList StandardCells{"230.50000", "1.25000", "00:00:07", "120.75000", "0.50000", "00:00:03",
                                "99.12500",  "2.75000", "00:00:12"};
const QStringList ScienceCells{"2.30500E+02", "1.25000E+00", "00:00:07", "1.20750E+02", "5.00000E-01", "00:00:03",
                               "9.91250E+01", "2.75000E+00", "00:00:12"};
const QStringList ElementTitles{"Urms-E1[V]", "Irms-E1[A]", "Time-E1[sec]", "Urms-E2[V]", "Irms-E2[A]",
                                "Time-E2[sec]", "Urms-E3[V]", "Irms-E3[A]", "Time-E3[sec]"};
const QStringList GroupTitles{"Urms-SigmaA[V]", "Time-SigmaA[sec]"};
const QStringList StandardGroupCells{"200.25000", "00:00:07"};

const QString SpaceTitle = QStringLiteral("Store Failed");
const QString SpaceText = QStringLiteral("Space is insufficient, please reserve a certain space to try again.");

void freezeReadings(FrameImage &image)
{
    for (int element = 0; element < 3; ++element) {
        const int basic = WireLayout::elementBasic(element);
        image.setFloat(basic + WireLayout::Basic::Urms, Sent[element].urms);
        image.setFloat(basic + WireLayout::Basic::Irms, Sent[element].irms);
        image.setI64(basic + WireLayout::Basic::IntegrationTimeMs, Sent[element].integrationMs);
    }
    const int group = WireLayout::groupBasic(0);
    image.setFloat(group + WireLayout::Basic::Urms, GroupUrms);
    image.setI64(group + WireLayout::Basic::IntegrationTimeMs, GroupIntegrationMs);
}

// The CSV as Python's csv module reads it, row by row; empty when python3
// failed (its error goes to the log).
QList<QStringList> readWithPython(const QString &path)
{
    const QString script = QStringLiteral(
        "import csv, json, sys\n"
        "with open(sys.argv[1], newline='', encoding='utf-8') as f:\n"
        "    print(json.dumps(list(csv.reader(f))))\n");
    QProcess python;
    python.start(QStringLiteral("python3"), {QStringLiteral("-c"), script, path});
    if (!python.waitForFinished(WaitMs) || python.exitCode() != 0) {
        qWarning("python3: %s", python.readAllStandardError().constData());
        return {};
    }
    QList<QStringList> rows;
    for (const QJsonValue &row : QJsonDocument::fromJson(python.readAllStandardOutput()).array()) {
        QStringList cells;
        for (const QJsonValue &cell : row.toArray())
            cells << cell.toString();
        rows << cells;
    }
    return rows;
}

// The bytes of the files in a folder: what the small drive holds.
quint64 bytesIn(const QString &folder)
{
    quint64 used = 0;
    QDirIterator files(folder, QDir::Files);
    while (files.hasNext()) {
        files.next();
        used += quint64(files.fileInfo().size());
    }
    return used;
}

template <typename Widget>
Widget *shownWidget(const char *name)
{
    for (QWidget *widget : QApplication::allWidgets()) {
        if (widget->objectName() == QLatin1String(name) && widget->isVisible())
            if (auto *typed = qobject_cast<Widget *>(widget))
                return typed;
    }
    return nullptr;
}

} // namespace

class StoredRunSessionTest : public QObject
{
    Q_OBJECT

public:
    explicit StoredRunSessionTest(QUdpSocket *launcher) : m_session(launcher) {}

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void csvHoldsTheSentValues_data();
    void csvHoldsTheSentValues();
    void convertedRunReplaysThroughTheFileSelection();
    void runAfterAFullDriveStartsWithTheUsersCount();

private:
    MainWindow *window() const { return m_session.window(); }
    Ui_MainWindow *ui() const { return window()->form(); }
    Replay *replay() const { return window()->measureWindows()->replay(); }
    StorageSettingView *storageSettings() const
    {
        return static_cast<StorageSettingView *>(window()->getStoreSettingView());
    }
    // Selects Urms, Irms and the time of elements 1 to 3, and the group's
    // Urms and time when `withGroup`.
    void chooseItems(bool withGroup);
    // Presses Start, waits for `records` records and presses Reset; the
    // store file's path, empty when the run did not store them.
    QString storeRun(int records);
    // Waits until the run's conversion has ended.
    bool conversionEnded();
    // Types the count into the control page's field, as a user does, on the
    // storage settings opened from the main window; false when the field
    // refused it.
    bool typeStoreCount(int count);

    FrozenFrameSession m_session;
    QTemporaryDir m_dir;
    int m_runs = 0;
};

void StoredRunSessionTest::initTestCase()
{
    QVERIFY(m_dir.isValid());
    SessionSetup setup;
    setup.elements = {0, 1, 2};
    setup.fittedElements = setup.elements;
    setup.groups = {0};
    setup.motor = false;
    setup.sendEveryBlock = true;
    setup.frozenFrame = freezeReadings;
    QVERIFY(m_session.open(setup));
    QVERIFY(m_session.showWindow());
    QVERIFY(m_session.connect());
    // Each case names its own folder (init).
    setManualRunToPc(window(), m_dir.path());
}

void StoredRunSessionTest::cleanupTestCase()
{
    QVERIFY2(m_session.close(), "the link's transfer thread did not end");
}

void StoredRunSessionTest::init()
{
    // Each case stores into a folder of its own.
    const QString folder = m_dir.filePath(QString::number(++m_runs));
    QVERIFY(QDir().mkpath(folder));
    window()->configuration()->setValue(SettingsKeys::SysSaveFilePath, folder);
    Store::setDiskFreeSpaceSource({});
}

void StoredRunSessionTest::cleanup()
{
    Store::setDiskFreeSpaceSource({});
    Store::instance()->setState(Store::Reset);
    MessageBoxInfo::instance()->hide();
    storageSettings()->closeWidget();
}

void StoredRunSessionTest::chooseItems(bool withGroup)
{
    Items &items = Store::instance()->itemSetting();
    for (int page = Items::FirstElementPage; page <= GroupPage; ++page) {
        items.page = page;
        items.clearAll(Items::BasicMasks | Items::HarmonicMasks | Items::WaveMasks);
    }
    for (int element = 0; element < 3; ++element) {
        items.page = element;
        for (int item : {UrmsItem, IrmsItem, TimeItem})
            items.selectItem(item);
    }
    if (withGroup) {
        items.page = GroupPage;
        items.selectItem(UrmsItem);
        items.selectItem(TimeItem);
    }
}

QString StoredRunSessionTest::storeRun(int records)
{
    Store *store = Store::instance();
    ui()->btn_StoreStart->setEnabled(true);
    ui()->btn_StoreStart->click();
    if (store->state() != Store::Start)
        return QString();
    if (!QTest::qWaitFor([&] { return store->storedCount() >= records; }, WaitMs))
        return QString();
    const QString path = store->storeFilePath();
    {
        MessageBoxAnswers ok(MessageBoxAnswers::Ok);
        ui()->btn_StoreReset->click();
    }
    return store->state() == Store::Reset ? path : QString();
}

bool StoredRunSessionTest::conversionEnded()
{
    Store *store = Store::instance();
    StorageProgress *dialog = window()->storeProgress()->dialog();
    if (!QTest::qWaitFor([&] { return store->state() == Store::Reset && !dialog->isVisible(); }, WaitMs))
        return false;
    // The converter's last signals reach this thread before the next case.
    if (!QMetaObject::invokeMethod(store->converter(), [] {}, Qt::BlockingQueuedConnection))
        return false;
    QCoreApplication::sendPostedEvents();
    return true;
}

bool StoredRunSessionTest::typeStoreCount(int count)
{
    ui()->btn_StoreSetting->click();
    auto *field = shownWidget<IntLineEdit>("storeCount");
    if (!field)
        return false;
    field->clear();
    QTest::keyClicks(field, QString::number(count));
    QTest::keyClick(field, Qt::Key_Return);
    const bool taken = field->text() == QString::number(count);
    storageSettings()->closeWidget();
    return taken && window()->configuration()->value(SettingsKeys::GuiFileStoreCount).toInt() == count;
}

void StoredRunSessionTest::csvHoldsTheSentValues_data()
{
    QTest::addColumn<bool>("withGroup");
    QTest::addColumn<int>("notation");
    QTest::newRow("group stored, standard") << true << 0;
    QTest::newRow("group not stored, science") << false << 1;
}

void StoredRunSessionTest::csvHoldsTheSentValues()
{
    QFETCH(bool, withGroup);
    QFETCH(int, notation);
    GcfgDataSystem::instance()->setStoreDataFormat(QVariant(), notation);
    chooseItems(withGroup);
    const QString path = storeRun(StoredUpdates);
    QVERIFY(!path.isEmpty());
    QVERIFY(conversionEnded());

    const QList<QStringList> rows = readWithPython(ConvertJobConCurrent::csvFileName(path));
    QVERIFY(rows.size() > StoredUpdates);
    const QStringList titles = QStringList{"Store No.", "Date", "Time"} + ElementTitles
                               + (withGroup ? GroupTitles : QStringList());
    QCOMPARE(rows.at(0), titles);
    const QStringList cells = (notation == 0 ? StandardCells : ScienceCells)
                              + (withGroup ? StandardGroupCells : QStringList());
    const QRegularExpression date(QStringLiteral("^\\d{4}/\\d{2}/\\d{2}$"));
    const QRegularExpression time(QStringLiteral("^\\d{2}:\\d{2}:\\d{2} \\d{3}$"));
    for (int r = 1; r < rows.size(); ++r) {
        const QStringList &row = rows.at(r);
        QCOMPARE(row.value(0), QString::number(r));
        QVERIFY2(date.match(row.value(1)).hasMatch(), qPrintable(row.value(1)));
        QVERIFY2(time.match(row.value(2)).hasMatch(), qPrintable(row.value(2)));
        QCOMPARE(row.mid(3), cells);
    }
    // The configuration stays beside the data file.
    QVERIFY(QFileInfo::exists(StoreJobConCurrent::configFileName(path)));
}

void StoredRunSessionTest::convertedRunReplaysThroughTheFileSelection()
{
    GcfgDataSystem::instance()->setStoreDataFormat(QVariant(), 0);
    chooseItems(false);
    const QString path = storeRun(StoredUpdates);
    QVERIFY(!path.isEmpty());
    QVERIFY(conversionEnded());
    QVERIFY(QFileInfo::exists(ConvertJobConCurrent::csvFileName(path)));
    const int stored = int(fileBytes(path).size() / int(Store::instance()->writer()->config().m_onePacketSize));
    QVERIFY(stored >= StoredUpdates);

    // The replay's page, its Select, the run's folder typed into the
    // explorer's path field and a double-click on the run.
    QVERIFY(QMetaObject::invokeMethod(window(), "slotReplayModular_toggled"));
    QTRY_VERIFY_WITH_TIMEOUT(replay() && replay()->isVisible(), WaitMs);
    replay()->title()->findChild<QPushButton *>(QStringLiteral("pushButton_select"))->click();
    FileExplorer *explorer = window()->fileExplorer(0);
    QTRY_VERIFY_WITH_TIMEOUT(explorer->isVisible() && explorer->isReplayMode(), WaitMs);
    // The computer's side first (the desktop), then the folder typed in.
    QTest::mouseClick(explorer->form()->jumpDesktopPathButton, Qt::LeftButton);
    LineEditInput *pathField = explorer->form()->inputPathLineEdit;
    pathField->setFocus();
    pathField->selectAll();
    QTest::keyClicks(pathField, QFileInfo(path).absolutePath());
    QTest::keyClick(pathField, Qt::Key_Return);
    TableView *table = explorer->form()->tableView;
    const QString name = QFileInfo(path).fileName();
    QTRY_VERIFY_WITH_TIMEOUT(rowNamed(table, name).isValid(), WaitMs);
    const QRect row = table->visualRect(rowNamed(table, name));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, row.center());
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, row.center());
    QTRY_VERIFY_WITH_TIMEOUT(replay()->isVisible() && replay()->worker()->totalFrames == stored
                                 && (!replay()->busyPopup() || !replay()->busyPopup()->isVisible()),
                             WaitMs);
    QVERIFY(!MessageBoxInfo::instance()->isVisible());

    // The second frame, stepped to: the values of its record under each element.
    replay()->title()->findChild<ComboBox *>(QStringLiteral("comboBox_mode"))->setCurrentIndex(ReplayTitle::Single);
    QTest::mouseClick(replay()->title()->findChild<QPushButton *>(QStringLiteral("pushButton_start")), Qt::LeftButton);
    QTest::mouseClick(replay()->title()->findChild<QPushButton *>(QStringLiteral("pushButton_forward")),
                      Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(replay()->title()->findChild<IntLineEdit *>(QStringLiteral("lineEdit_count"))->text(),
                              QStringLiteral("2"), WaitMs);
    QTableWidget *page = replay()->table()->pageTable(0);
    QStringList missing;
    const bool shown = QTest::qWaitFor(
        [&] {
            QPicture picture;
            page->render(&picture);
            const auto drawn = RecordingPaintDevice::play(picture, page->size());
            missing.clear();
            for (const QString &text : {QStringLiteral("Element1"), QStringLiteral("Element3"), StandardCells.at(0),
                                        StandardCells.at(1), StandardCells.at(3), StandardCells.at(7)}) {
                if (!drawn->find(text))
                    missing << text;
            }
            return missing.isEmpty();
        },
        WaitMs);
    QVERIFY2(shown, qPrintable(QStringLiteral("the table does not show ") + missing.join(QLatin1String(", "))));
    QTest::mouseClick(replay()->title()->findChild<QPushButton *>(QStringLiteral("pushButton_reStart")),
                      Qt::LeftButton);
}

// A drive of 16 KB, room for the configuration file and a few records:
// writes beyond it fail and it reports the room left.
void StoredRunSessionTest::runAfterAFullDriveStartsWithTheUsersCount()
{
    constexpr quint64 DriveBytes = 16 * 1024;
    constexpr int UsersCount = 500;
    GcfgDataSystem::instance()->setStoreDataFormat(QVariant(), 0);
    chooseItems(true);
    QVERIFY(typeStoreCount(UsersCount));
    const QString folder = window()->configuration()->value(SettingsKeys::SysSaveFilePath).toString();
    Store *store = Store::instance();
    QString path;
    {
        Store::setDiskFreeSpaceSource([folder, DriveBytes](const QString &) {
            const quint64 used = bytesIn(folder);
            return used < DriveBytes ? DriveBytes - used : 0;
        });
        ScopedFileSizeLimit drive(DriveBytes);
        QVERIFY(drive.isValid());
        ui()->btn_StoreStart->click();
        QCOMPARE(store->state(), Store::Start);
        // The first record names the run's file.
        QTRY_VERIFY_WITH_TIMEOUT(store->storedCount() >= 1, WaitMs);
        path = store->storeFilePath();
        QCOMPARE(QFileInfo(path).absolutePath(), folder);
        QTRY_VERIFY_WITH_TIMEOUT(messageShown(SpaceTitle, SpaceText), WaitMs);
        QCOMPARE(store->state(), Store::Reset);
        QVERIFY(conversionEnded());
    }
    MessageBoxInfo::instance()->hide();

    // Whole records only, as many as the configuration counts, each readable.
    StoredFile file;
    file.data = fileBytes(path);
    const QByteArray config = fileBytes(StoreJobConCurrent::configFileName(path));
    QCOMPARE(config.size(), int(sizeof file.config));
    std::memcpy(&file.config, config.constData(), sizeof file.config);
    QVERIFY(file.config.m_onePacketSize > 0);
    QVERIFY(file.count() > 0);
    QCOMPARE(quint64(file.data.size()), file.count() * file.config.m_onePacketSize);
    QCOMPARE(file.config.m_packetCount, file.count());
    QDataStream stream(file.data);
    GLocalPowerAnalyzer local;
    for (quint64 i = 0; i < file.count(); ++i)
        QVERIFY2(local.loadData(&stream, file.config), qPrintable(QString::number(i)));

    // Room again: the storage settings show the user's count and take another
    // at once; Start stores.
    Store::setDiskFreeSpaceSource({});
    ui()->btn_StoreSetting->click();
    auto *field = shownWidget<IntLineEdit>("storeCount");
    QVERIFY(field);
    QCOMPARE(field->text(), QString::number(UsersCount));
    storageSettings()->closeWidget();
    QVERIFY(typeStoreCount(UsersCount + 100));
    const QString second = storeRun(StoredUpdates);
    QVERIFY2(!second.isEmpty(), qPrintable(MessageBoxInfo::instance()->findChild<QLabel *>("messageLabel")->text()));
    QVERIFY(second != path);
    QVERIFY(conversionEnded());
    QVERIFY(fileBytes(second).size() >= StoredUpdates * int(file.config.m_onePacketSize));
}

int main(int argc, char *argv[])
{
    return runMainWindowSessionTest<StoredRunSessionTest>(argc, argv);
}

#include "tst_storedrunsession.moc"
