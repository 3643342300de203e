// The replay plays what a user picks on the instrument, as a user picks it:
// the main window, connected to the simulated instrument, reaches at the
// instrument's address a loopback FTP server that stands for the instrument's
// files. The replay's Select opens the device's explorer, a double-click on a
// file there fetches the file and then its configuration into this copy's
// work folder, and the replay window, drawn on the tests' virtual X server,
// plays it. Also the fetch's failures, two devices' explorers, a user's paste
// chain through a replay reset, and the Files button of a device connected
// over TCP/IP.
#include <QtTest>

#include "BusyDialog.h"
#include "ComboBox.h"
#include "DeviceSessions.h"
#include "LauncherCommands.h"
#include "FileExplorer.h"
#include "FileExplorerForm.h"
#include "FrozenFrameSession.h"
#include "FtpTestServer.h"
#include "ItemViewRows.h"
#include "LineEdits.h"
#include "LoadFile.h"
#include "MainWindowSessionMain.h"
#include "MeasureWindows.h"
#include "MessageBoxAnswers.h"
#include "MessageCapture.h"
#include "PixelProbe.h"
#include "ReadWorker.h"
#include "Replay.h"
#include "ReplayCatalogue.h"
#include "ReplayCellImage.h"
#include "ReplayFiles.h"
#include "ReplayTable.h"
#include "ReplayTitle.h"
#include "SettingsKeys.h"
#include "TableView.h"
#include "ToolActions.h"
#include "WaveGraph.h"
#include "WaveMainPlot.h"
#include "WavePlot.h"
#include "X11TestDisplay.h"
#include "connectwidgetForm.h"
#include "ui_MainWindow.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QTemporaryDir>

using namespace ReplayFiles;

namespace {

// Generous: the FTP server, the instrument and the window share a loaded machine.
constexpr int WaitMs = 60000;
// Slow enough that a paste chain of a few files is still running when the
// test resets the replay; the replay's small files still come at once.
constexpr int ServerBytesPerSecond = 1 << 20;
constexpr int PastedFileBytes = 512 * 1024;

using namespace SaveFolder;

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The files the server sent, in order (the names its RETR lines ask for).
QStringList fetchedNames(const FtpTestServer &server)
{
    QStringList names;
    for (const QString &line : server.commandsStartingWith(QStringLiteral("RETR ")))
        names << line.mid(5).section(QLatin1Char('/'), -1);
    return names;
}

} // namespace

class ExplorerReplaySessionTest : public QObject
{
    Q_OBJECT

public:
    explicit ExplorerReplaySessionTest(QUdpSocket *launcher) : m_session(launcher), m_launcher(launcher) {}

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void filesButtonIsEnabledOnceTheTcpConnectionIsUp();
    void playsAStoredRunAndARawFileChosenOnTheInstrument();
    void failedFetchTakesThePopUpDownAndLoadsNothing_data();
    void failedFetchTakesThePopUpDownAndLoadsNothing();
    void fetchComesOnlyFromTheExplorerWhoseTableWasUsed();
    void filesButtonOpensTheExplorerOfADeviceOnTcp();
    void replayResetLeavesAPasteChainRunning();

private:
    MainWindow *window() const { return m_session.window(); }
    FileExplorer *explorer(int device) const { return window()->fileExplorer(device); }
    Replay *replay() const { return window()->measureWindows()->replay(); }
    // Starts an FTP session of the device's explorer through the main window,
    // at `server`'s address and port with its login; true once it lists "/Save".
    bool connectFtp(int device, const FtpTestServer &server);
    // Presses the replay's Select; true once the device's explorer shows "/Save" in replay mode.
    bool pressSelect(int device);
    // Double-clicks the named file in the device's table as a user does.
    bool doubleClick(int device, const QString &name);
    // Whether the replay has loaded a stored or raw file and taken its pop-up down.
    bool loaded(bool raw) const;
    // What the replay holds now, for a failure's message.
    QString loadState() const;
    void chooseType(int type);
    void pressStart();
    // The launcher's side of the link: a command to the window, and what it sent.
    void sendToTheWindow(const char *command);
    QStringList receivedFromTheWindow();
    // The enabled states of the launcher's buttons the window sent last.
    QJsonArray lastEnabledStates();

    FrozenFrameSession m_session;
    QUdpSocket *m_launcher;
    QJsonArray m_enabledStates;
    FtpTestServer m_server;
    QTemporaryDir m_pc;
    // Every log line of the run: none may hold a password.
    std::unique_ptr<MessageCapture> m_log;
    QStringList m_passwords;
};

bool ExplorerReplaySessionTest::connectFtp(int device, const FtpTestServer &server)
{
    Settings::instance()->setValue(SettingsKeys::SystemFtpUserName, server.user());
    Settings::instance()->setValue(SettingsKeys::SystemFtpPassword, server.password());
    ToolActions::overrideFtpPort(server.port());
    // A listing the server sends after the login, not the one the explorer kept.
    const int listings = server.commandsStartingWith(QStringLiteral("LIST")).size();
    window()->slotConnectFTP(device, server.host());
    FileExplorer *page = explorer(device);
    return QTest::qWaitFor(
        [&] {
            return server.commandsStartingWith(QStringLiteral("LIST")).size() > listings
                   && page->currentPath() == QLatin1String("/Save") && !namesIn(page->form()->tableView).isEmpty();
        },
        WaitMs);
}

void ExplorerReplaySessionTest::initTestCase()
{
    QVERIFY(m_pc.isValid());
    m_log = std::make_unique<MessageCapture>(MessageCapture::PassOn);
    // The instrument's settings file, which the session takes over, holds its FTP login.
    SessionSetup setup;
    setup.settingsFile += QStringLiteral("[SYSTEM]\nFTP_usrname=%1\nFTP_password=%2\n")
                              .arg(m_server.user(), m_server.password())
                              .toLatin1();
    QVERIFY(m_session.open(setup));
    // The instrument's files are served at its own address, as the program expects them.
    m_server.setHost(m_session.instrument()->address().toString());
    QVERIFY(m_server.makeFolder(QStringLiteral("Save")));
    QVERIFY(SaveFolder::write(m_server.rootPath() + QStringLiteral("/Save")));
    QVERIFY2(m_server.start({QStringLiteral("--throttle"), QString::number(ServerBytesPerSecond)}),
             qPrintable(m_server.failureReason()));
    m_passwords << m_server.password();
    ToolActions::overrideFtpPort(m_server.port());
    QVERIFY(m_session.connect());
    QVERIFY(m_session.showWindow());
    // The session's own start of FTP, at the instrument's address.
    QTRY_COMPARE_WITH_TIMEOUT(explorer(0)->currentPath(), QStringLiteral("/Save"), WaitMs);
    QCOMPARE(explorer(0)->ftpHost(), m_server.host());
    QVERIFY(QMetaObject::invokeMethod(window(), "slotReplayModular_toggled"));
    QTRY_VERIFY_WITH_TIMEOUT(replay() && replay()->isVisible(), WaitMs);
}

void ExplorerReplaySessionTest::cleanupTestCase()
{
    ToolActions::overrideFtpPort(0);
    QVERIFY2(m_session.close(), "the link's transfer thread did not end");
    const QString logged = m_log->lines().join(QLatin1Char('\n'));
    m_log.reset();
    for (const QString &password : qAsConst(m_passwords))
        QVERIFY(!logged.contains(password));
}

void ExplorerReplaySessionTest::init()
{
    QVERIFY(!MessageBoxInfo::instance()->isVisible());
    chooseType(Replay::NumericAndWave);
    QVERIFY(!MessageBoxInfo::instance()->isVisible());
}

void ExplorerReplaySessionTest::cleanup()
{
    MessageBoxInfo::instance()->hide();
    if (BusyDialog *busy = replay()->busyPopup())
        busy->hide();
}

bool ExplorerReplaySessionTest::pressSelect(int device)
{
    ProcessObjects::connectionDialog()->selectedDeviceIndex = device;
    replay()->title()->findChild<QPushButton *>(QStringLiteral("pushButton_select"))->click();
    FileExplorer *page = explorer(device);
    const bool shown = QTest::qWaitFor(
        [&] {
            return page->isVisible() && page->isReplayMode() && page->currentPath() == QLatin1String("/Save")
                   && !namesIn(page->form()->tableView).isEmpty();
        },
        WaitMs);
    ProcessObjects::connectionDialog()->selectedDeviceIndex = 0;
    return shown;
}

bool ExplorerReplaySessionTest::doubleClick(int device, const QString &name)
{
    TableView *table = explorer(device)->form()->tableView;
    if (!QTest::qWaitFor([&] { return rowNamed(table, name).isValid(); }, WaitMs))
        return false;
    const QRect row = table->visualRect(rowNamed(table, name));
    // A double-click as the window system delivers it: press, release, double-click, release.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, row.center());
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, row.center());
    QTest::mouseRelease(table->viewport(), Qt::LeftButton, Qt::NoModifier, row.center());
    return true;
}

bool ExplorerReplaySessionTest::loaded(bool raw) const
{
    // The page switches before reset the loader: these come from this load only.
    const loadFile *loader = replay()->loader();
    const bool counted = raw ? loader->isRaw() && loader->frameCount() == RawRecords
                             : !loader->isRaw() && loader->recordList().size() == StoredFrames;
    return replay()->isVisible() && !loader->isRunning() && counted && replay()->worker()->totalFrames.load() > 0
           && !(replay()->busyPopup() && replay()->busyPopup()->isVisible());
}

QString ExplorerReplaySessionTest::loadState() const
{
    const loadFile *loader = replay()->loader();
    return QStringLiteral("shown %1, loading %2, raw %3, records %4, raw frames %5, frames %6, busy %7, files %8")
        .arg(replay()->isVisible())
        .arg(loader->isRunning())
        .arg(loader->isRaw())
        .arg(loader->recordList().size())
        .arg(loader->frameCount())
        .arg(replay()->worker()->totalFrames.load())
        .arg(replay()->busyPopup() && replay()->busyPopup()->isVisible())
        .arg(fetchedNames(m_server).join(QLatin1Char(',')));
}

void ExplorerReplaySessionTest::chooseType(int type)
{
    // The type is chosen while no file is open: ReSet first, as a user must.
    QTest::mouseClick(replay()->title()->findChild<QPushButton *>(QStringLiteral("pushButton_reStart")), Qt::LeftButton);
    auto *types = replay()->title()->findChild<ComboBox *>(QStringLiteral("comboBox_type"));
    QVERIFY(types->isEnabled());
    types->setCurrentIndex(type);
    QCOMPARE(types->currentIndex(), type);
}

void ExplorerReplaySessionTest::pressStart()
{
    replay()->title()->findChild<ComboBox *>(QStringLiteral("comboBox_mode"))->setCurrentIndex(ReplayTitle::Single);
    replay()->title()->findChild<QPushButton *>(QStringLiteral("pushButton_start"))->click();
}

void ExplorerReplaySessionTest::playsAStoredRunAndARawFileChosenOnTheInstrument()
{
    ZENTO_REQUIRE_X11_DISPLAY(!x11TestDisplay().isEmpty());
    const QString work = replay()->replayFolder();
    const QString save = m_server.rootPath() + QStringLiteral("/Save/");
    const int fetchedBefore = fetchedNames(m_server).size();

    QVERIFY(pressSelect(0));
    QVERIFY(doubleClick(0, RunName));
    QTRY_VERIFY2_WITH_TIMEOUT(loaded(false), qPrintable(loadState()), WaitMs);
    // The data file came first, then its configuration, both into the work folder as they are.
    QCOMPARE(fetchedNames(m_server).mid(fetchedBefore), (QStringList{RunName, RunConfigName}));
    QCOMPARE(readFile(work + QLatin1Char('/') + RunName), readFile(save + RunName));
    QCOMPARE(readFile(work + QLatin1Char('/') + RunConfigName), readFile(save + RunConfigName));
    QCOMPARE(replay()->loader()->dataPath(), work + QLatin1Char('/') + RunName);

    pressStart();
    QCOMPARE(replay()->title()->findChild<IntLineEdit *>(QStringLiteral("lineEdit_count"))->text(),
             QStringLiteral("1"));
    // The first frame's texts, under "Element1" and "Element2", as the screen shows them.
    const ReplayTableData first = framesTexts(save + RunName, 1);
    const QString voltage = first[0][0][QStringLiteral("Urms")];
    const QString current = first[0][1][QStringLiteral("Irms")];
    QVERIFY(!voltage.isEmpty() && !current.isEmpty());
    struct Cell
    {
        int row;
        int column;
        QString text;
        bool header;
    };
    const Cell cells[] = {{0, 1, QStringLiteral("Element1"), true},
                          {0, 2, QStringLiteral("Element2"), true},
                          {1, 1, voltage, false},
                          {2, 2, current, false}};
    QTableWidget *page = replay()->table()->pageTable(0);
    WavePlot *plot = replay()->wavePlot();
    QImage shown;
    // The window is drawn after the frame: what the screen holds is read until it shows it.
    const auto showsFirstFrame = [&] {
        shown = onScreen(replay());
        for (const Cell &cell : cells) {
            const QLabel *label = ReplayTable::cellLabel(page, cell.row, cell.column);
            if (!label || label->text() != cell.text)
                return false;
            const int differing = ReplayCellImage::differenceFrom(shown, replay(), label, cell.header, cell.text);
            if (differing < 0 || differing > 4)
                return false;
        }
        return true;
    };
    if (!QTest::qWaitFor(showsFirstFrame, WaitMs)) {
        shown.save(QDir::temp().filePath(QStringLiteral("explorer_replay_stored.png")));
        QFAIL("the replay window does not show the first frame's texts (explorer_replay_stored.png)");
    }
    // Its curves: U1, I1, U2 and I2 in the first four colours of the traces.
    const QRect plotArea(plot->mapTo(replay(), QPoint(0, 0)), plot->size());
    for (int element = 0; element < 2; ++element) {
        for (int curve = 0; curve < 2; ++curve) {
            const ushort id = WavePlot::channelId(element, curve);
            QVERIFY2(plot->history.contains(id), qPrintable(QString::number(id)));
            QVERIFY(plot->plot->channelGraphs.value(id) && plot->plot->channelGraphs.value(id)->visible());
        }
    }
    for (int colour = 0; colour < 4; ++colour)
        QVERIFY2(PixelProbe::pixelsOf(shown.copy(plotArea), QColor(traceColorTable.at(colour))) > 20,
                 qPrintable(QStringLiteral("trace colour %1").arg(colour)));

    // The raw file, its type chosen first: its configuration is "brevik.cfg".
    chooseType(Replay::RawData);
    QVERIFY(!MessageBoxInfo::instance()->isVisible());
    QVERIFY(pressSelect(0));
    QVERIFY(doubleClick(0, RawName));
    QTRY_VERIFY2_WITH_TIMEOUT(loaded(true), qPrintable(loadState()), WaitMs);
    QCOMPARE(fetchedNames(m_server).mid(fetchedBefore + 2), (QStringList{RawName, RawConfigName}));
    QCOMPARE(readFile(work + QLatin1Char('/') + RawName), readFile(save + RawName));
    QVERIFY(!QFile::exists(work + QLatin1Char('/') + RunName));
    QCOMPARE(replay()->rawFileNumber(), RawFileNumber);
    pressStart();
    const ushort voltageId = WavePlot::channelId(RawFileNumber, 0);
    const ushort currentId = WavePlot::channelId(RawFileNumber, 1);
    const auto showsRawCurves = [&] {
        shown = onScreen(replay()).copy(QRect(plot->mapTo(replay(), QPoint(0, 0)), plot->size()));
        const WaveGraph *voltageGraph = plot->plot->channelGraphs.value(voltageId);
        const WaveGraph *currentGraph = plot->plot->channelGraphs.value(currentId);
        return plot->history.contains(voltageId) && plot->history.contains(currentId) && voltageGraph
               && voltageGraph->visible() && currentGraph && currentGraph->visible()
               && PixelProbe::pixelsOf(shown, QColor(traceColorTable.at(0))) > 20
               && PixelProbe::pixelsOf(shown, QColor(traceColorTable.at(1))) > 20;
    };
    if (!QTest::qWaitFor(showsRawCurves, WaitMs)) {
        shown.save(QDir::temp().filePath(QStringLiteral("explorer_replay_raw.png")));
        QFAIL("the replay window does not show the raw file's curves (explorer_replay_raw.png)");
    }
    // Under element number 7 only.
    for (auto id = plot->history.cbegin(); id != plot->history.cend(); ++id)
        QVERIFY2(id.key() == voltageId || id.key() == currentId, qPrintable(QString::number(id.key())));
}

void ExplorerReplaySessionTest::failedFetchTakesThePopUpDownAndLoadsNothing_data()
{
    QTest::addColumn<bool>("ftpOpen");
    QTest::addColumn<QString>("missing");
    QTest::addColumn<QString>("message");
    QTest::newRow("no FTP connection")
        << false << QString() << RunName + QStringLiteral(" The instrument's files cannot be reached: no FTP connection.");
    QTest::newRow("configuration missing on the instrument") << true << RunConfigName << RunConfigName + QLatin1Char(' ');
}

void ExplorerReplaySessionTest::failedFetchTakesThePopUpDownAndLoadsNothing()
{
    QFETCH(bool, ftpOpen);
    QFETCH(QString, missing);
    QFETCH(QString, message);
    const QString save = m_server.rootPath() + QStringLiteral("/Save/");
    QVERIFY(pressSelect(0));
    if (!ftpOpen)
        explorer(0)->closeFtp();
    if (!missing.isEmpty())
        QVERIFY(QFile::rename(save + missing, m_pc.filePath(missing)));

    QSignalSpy loads(replay()->loader(), &loadFile::sigFileReadState);
    QVERIFY(doubleClick(0, RunName));
    QTRY_VERIFY_WITH_TIMEOUT(MessageBoxInfo::instance()->isVisible(), WaitMs);
    const QString shownText =
        MessageBoxInfo::instance()->findChild<QLabel *>(QStringLiteral("messageLabel"))->text();
    QVERIFY2(shownText.startsWith(message), qPrintable(shownText));
    QVERIFY(messageShown(QStringLiteral("Error"), shownText));
    QVERIFY(replay()->isVisible());
    QVERIFY(!replay()->busyPopup()->isVisible());
    QVERIFY(!replay()->loader()->isRunning());
    QCOMPARE(loads.size(), 0);
    QVERIFY(replay()->loader()->recordList().isEmpty());
    QVERIFY(!QFile::exists(replay()->replayFolder() + QLatin1Char('/') + RunConfigName));

    if (!missing.isEmpty())
        QVERIFY(QFile::rename(m_pc.filePath(missing), save + missing));
    if (!ftpOpen)
        QVERIFY(connectFtp(0, m_server));
}

void ExplorerReplaySessionTest::fetchComesOnlyFromTheExplorerWhoseTableWasUsed()
{
    // A second device's instrument, with the same run under the same name.
    FtpTestServer second;
    QVERIFY(second.makeFolder(QStringLiteral("Save")));
    for (const QString &name : {RunName, RunConfigName})
        QVERIFY(QFile::copy(m_server.rootPath() + QStringLiteral("/Save/") + name,
                            second.rootPath() + QStringLiteral("/Save/") + name));
    QVERIFY(second.start());
    m_passwords << second.password();
    QVERIFY(connectFtp(1, second));
    ToolActions::overrideFtpPort(m_server.port());
    const int firstFetched = fetchedNames(m_server).size();

    QVERIFY(pressSelect(1));
    QVERIFY(doubleClick(1, RunName));
    // Two copy ends, one per download, load the file.
    QTRY_VERIFY2_WITH_TIMEOUT(loaded(false), qPrintable(loadState()), WaitMs);
    QCOMPARE(fetchedNames(second), (QStringList{RunName, RunConfigName}));
    QCOMPARE(fetchedNames(m_server).size(), firstFetched);
    explorer(1)->closeFtp();
}

void ExplorerReplaySessionTest::replayResetLeavesAPasteChainRunning()
{
    // Three files of the instrument pasted into a folder of the PC...
    QStringList names;
    QByteArray contents(PastedFileBytes, '\0');
    for (int i = 0; i < contents.size(); ++i)
        contents[i] = char(i * 7 + i / 1024);
    for (int file = 0; file < 3; ++file) {
        names << QStringLiteral("paste%1.dat").arg(file);
        QVERIFY(m_server.writeFile(QStringLiteral("Save/") + names.last(), contents));
    }
    // The explorer that served the replay last: its replay fetch has ended.
    QVERIFY(pressSelect(0));
    QVERIFY(doubleClick(0, RunName));
    QTRY_VERIFY2_WITH_TIMEOUT(loaded(false), qPrintable(loadState()), WaitMs);
    window()->showStackedWidget(MainWindow::FileExplorerPageBase);
    FileExplorer *page = explorer(0);
    TableView *table = page->form()->tableView;
    page->form()->refreshButton->click();
    QTRY_VERIFY_WITH_TIMEOUT(rowNamed(table, names.last()).isValid(), WaitMs);
    table->clearSelection();
    for (const QString &name : qAsConst(names))
        table->selectionModel()->select(rowNamed(table, name), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    QTest::keyClick(table, Qt::Key_C, Qt::ControlModifier);
    const QString target = m_pc.filePath(QStringLiteral("pasted"));
    QVERIFY(QDir().mkpath(target));
    page->showPath(target, FileExplorer::LocalFolder);
    QTRY_COMPARE_WITH_TIMEOUT(page->currentPath(), target, WaitMs);
    QSignalSpy ends(page, &FileExplorer::sigReplayCopyEnd);
    QTest::keyClick(table, Qt::Key_V, Qt::ControlModifier);
    QVERIFY(page->busyPopup() && page->busyPopup()->isVisible());

    // ... and the replay reset, which stops the replay's own fetch, while the chain runs.
    QVERIFY(QMetaObject::invokeMethod(window(), "slotReplayModular_toggled"));
    QVERIFY(replay()->isVisible());
    QCOMPARE(ends.size(), 0);
    QVERIFY(!QFile::exists(target + QLatin1Char('/') + names.last()));
    QTRY_COMPARE_WITH_TIMEOUT(ends.size(), 1, WaitMs);
    for (const QString &name : qAsConst(names))
        QCOMPARE(readFile(target + QLatin1Char('/') + name), contents);
    QVERIFY(!page->busyPopup()->isVisible());
    QVERIFY(!MessageBoxInfo::instance()->isVisible());
    for (const QString &name : qAsConst(names))
        QVERIFY(QFile::remove(m_server.rootPath() + QStringLiteral("/Save/") + name));
}

void ExplorerReplaySessionTest::filesButtonIsEnabledOnceTheTcpConnectionIsUp()
{
    // Connected through the device button and the dialog, which has closed:
    // Files is there at once, in the window and on the launcher's bar.
    Ui_MainWindow *ui = window()->form();
    QVERIFY(!ProcessObjects::connectionDialog()->isVisible());
    QVERIFY(ui->FileManagerBtn->isEnabled());
    const int filesButton = window()->launcherCommands()->launcherButtons().indexOf(ui->FileManagerBtn);
    window()->sendBtnStates();
    QJsonArray enabled;
    QTRY_VERIFY_WITH_TIMEOUT((enabled = lastEnabledStates(), enabled.size() > filesButton), WaitMs);
    QVERIFY(enabled.at(filesButton).toBool());
}

void ExplorerReplaySessionTest::filesButtonOpensTheExplorerOfADeviceOnTcp()
{
    Ui_MainWindow *ui = window()->form();
    connectwidgetForm *dialog = ProcessObjects::connectionDialog();
    const int filesButton = window()->launcherCommands()->launcherButtons().indexOf(ui->FileManagerBtn);
    QVERIFY(filesButton >= 0);
    ui->FileManagerBtn->setEnabled(false);
    dialog->hide();
    receivedFromTheWindow();
    // The device button again, from the launcher as a user presses it: the
    // dialog for disconnecting, and the Files button enabled there too.
    sendToTheWindow("connect");
    QTRY_VERIFY_WITH_TIMEOUT(dialog->isVisible(), WaitMs);
    QVERIFY(dialog->findChild<QPushButton *>(QStringLiteral("btnNetDisconnect"))->isEnabled());
    QVERIFY(ui->FileManagerBtn->isEnabled());
    QJsonArray enabled;
    QTRY_VERIFY_WITH_TIMEOUT((enabled = lastEnabledStates(), enabled.size() > filesButton), WaitMs);
    QVERIFY(enabled.at(filesButton).toBool());
    dialog->hide();

    sendToTheWindow("filemanager");
    FileExplorer *page = explorer(0);
    QTRY_VERIFY_WITH_TIMEOUT(page->isVisible(), WaitMs);
    QCOMPARE(window()->getCurrentWindowIndex(), MainWindow::FileExplorerPageBase);
    QCOMPARE(page->currentPath(), QStringLiteral("/Save"));
    QStringList expected{RunName, RunConfigName, RawName, RawConfigName};
    expected.sort();
    const auto listed = [page] {
        QStringList names = namesIn(page->form()->tableView);
        names.sort();
        return names;
    };
    QTRY_COMPARE_WITH_TIMEOUT(listed(), expected, WaitMs);
}

void ExplorerReplaySessionTest::sendToTheWindow(const char *command)
{
    const QByteArray datagram = QJsonDocument(QJsonObject{{QStringLiteral("command"), QLatin1String(command)}})
                                    .toJson(QJsonDocument::Compact);
    m_launcher->writeDatagram(datagram, QHostAddress(QHostAddress::LocalHost), window()->launcherPort());
}

QStringList ExplorerReplaySessionTest::receivedFromTheWindow()
{
    QStringList texts;
    while (m_launcher->hasPendingDatagrams()) {
        QByteArray data(int(m_launcher->pendingDatagramSize()), Qt::Uninitialized);
        m_launcher->readDatagram(data.data(), data.size());
        texts << QString::fromUtf8(data);
    }
    return texts;
}

QJsonArray ExplorerReplaySessionTest::lastEnabledStates()
{
    for (const QString &text : receivedFromTheWindow()) {
        const QJsonObject message = QJsonDocument::fromJson(text.toUtf8()).object();
        if (message.value(QStringLiteral("command")).toString() == QLatin1String("btnStates"))
            m_enabledStates = message.value(QStringLiteral("param")).toObject().value(QStringLiteral("enabled")).toArray();
    }
    return m_enabledStates;
}

int main(int argc, char *argv[])
{
    // Before the program's private HOME: the X server's cookie is in the user's.
    if (!useX11TestDisplay())
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return runMainWindowSessionTest<ExplorerReplaySessionTest>(argc, argv, MainWindowTestProgram::Screen::AsChosen);
}

#include "tst_explorerreplaysession.moc"
