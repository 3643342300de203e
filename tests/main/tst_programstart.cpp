// Starts the real ZentoView executable headless, the way the launcher does:
// the launcher's counter block exists, the shared settings file names the
// launcher's port, and each copy is a process of its own. Every test runs in
// its own HOME and TMPDIR; the counter block's system key is derived from a
// file under TMPDIR, so parallel runs never meet.
#include "ZentoPaths.h"

#include <QtTest>

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSettings>
#include <QSharedMemory>
#include <QTemporaryDir>
#include <QUdpSocket>

#include <cstring>
#include <memory>

namespace {
constexpr int StartTimeoutMs = 20000;
constexpr int PollMs = 50;

QString programPath()
{
    return qEnvironmentVariable("ZENTO_BIN_DIR") + QStringLiteral("/ZentoView");
}
} // namespace

class ProgramStartTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void exitsWithMinusOneAndNoLogWithoutCounterBlock();
    void copiesTakeInstanceNumbersInTurnAndPublishHandOff();
    void writesStartBannerToPerUserLog();
    void firstArgumentChoosesLogMode_data();
    void firstArgumentChoosesLogMode();
    void launcherShowCommandShowsMainWindow();
    void storedEncodedValuesDoNotStopTheCopy();

private:
    QString sharedSettingsFile() const { return m_home->path() + QStringLiteral("/config/TessivonInfo/ZentoSettings.ini"); }
    QString logFile(int instance) const
    {
        return m_home->path() + QStringLiteral("/data/TessivonInfo/PowerAnalyzer_%1/Zento Viewer.log").arg(instance);
    }
    void createCounterBlock(qint32 start);
    QProcess *startCopy(const QStringList &arguments = QStringList());
    // Waits until the copy has published its launcher port; returns it (0 on time-out).
    int waitForHandOff(int instance);
    QString waitForLogLine(int instance, const QString &needle);

    std::unique_ptr<QTemporaryDir> m_home;
    std::unique_ptr<QSharedMemory> m_counter;
    std::unique_ptr<QUdpSocket> m_launcher;
    QList<QProcess *> m_copies;
    QByteArray m_savedTmpDir;
};

void ProgramStartTest::init()
{
    m_home = std::make_unique<QTemporaryDir>();
    QVERIFY(m_home->isValid());
    QDir(m_home->path()).mkpath(QStringLiteral("tmp"));
    QDir(m_home->path()).mkpath(QStringLiteral("config/TessivonInfo"));
    m_savedTmpDir = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(m_home->path() + QStringLiteral("/tmp")));
    // The system key comes from the key file's inode; a block that a killed
    // process left behind under a reused inode would stand in for ours.
    // Attaching and detaching the last handle removes it.
    {
        QSharedMemory stale(ZentoPaths::instanceBlockKey());
        if (stale.attach())
            stale.detach();
    }

    // The launcher's end of the link: its port is published before the copies start.
    m_launcher = std::make_unique<QUdpSocket>();
    QVERIFY(m_launcher->bind(QHostAddress(QHostAddress::LocalHost), 0));
    QSettings shared(sharedSettingsFile(), QSettings::IniFormat);
    shared.setValue(QStringLiteral("Port/mainProcessPort"), m_launcher->localPort());
    shared.sync();
}

void ProgramStartTest::cleanup()
{
    for (QProcess *copy : qAsConst(m_copies)) {
        copy->kill();
        copy->waitForFinished();
        delete copy;
    }
    m_copies.clear();
    m_counter.reset();
    m_launcher.reset();
    if (m_savedTmpDir.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", m_savedTmpDir);
    m_home.reset();
}

void ProgramStartTest::createCounterBlock(qint32 start)
{
    m_counter = std::make_unique<QSharedMemory>(ZentoPaths::instanceBlockKey());
    QVERIFY2(m_counter->create(sizeof(qint32)), qPrintable(m_counter->errorString()));
    m_counter->lock();
    std::memcpy(m_counter->data(), &start, sizeof start);
    m_counter->unlock();
}

QProcess *ProgramStartTest::startCopy(const QStringList &arguments)
{
    auto *copy = new QProcess;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), m_home->path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home->path() + QStringLiteral("/config"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), m_home->path() + QStringLiteral("/data"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_home->path() + QStringLiteral("/tmp"));
    env.insert(QStringLiteral("TMPDIR"), m_home->path() + QStringLiteral("/tmp"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    copy->setProcessEnvironment(env);
    copy->setWorkingDirectory(m_home->path());
    copy->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    copy->start(programPath(), arguments);
    m_copies << copy;
    return copy;
}

int ProgramStartTest::waitForHandOff(int instance)
{
    QElapsedTimer timer;
    timer.start();
    const QString portKey = QStringLiteral("Port/childProcessPort_%1").arg(instance);
    while (timer.elapsed() < StartTimeoutMs) {
        QSettings shared(sharedSettingsFile(), QSettings::IniFormat);
        if (shared.contains(portKey))
            return shared.value(portKey).toInt();
        QTest::qWait(PollMs);
    }
    return 0;
}

QString ProgramStartTest::waitForLogLine(int instance, const QString &needle)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < StartTimeoutMs) {
        QFile file(logFile(instance));
        if (file.open(QIODevice::ReadOnly)) {
            const QString text = QString::fromUtf8(file.readAll());
            if (text.contains(needle))
                return text;
        }
        QTest::qWait(PollMs);
    }
    return QString();
}

void ProgramStartTest::exitsWithMinusOneAndNoLogWithoutCounterBlock()
{
    QProcess *copy = startCopy();
    QVERIFY(copy->waitForFinished(StartTimeoutMs));
    QCOMPARE(copy->exitStatus(), QProcess::NormalExit);
    QCOMPARE(copy->exitCode(), 255); // -1 as an exit status
    QVERIFY(!QFileInfo::exists(m_home->path() + QStringLiteral("/data")));
    QSettings shared(sharedSettingsFile(), QSettings::IniFormat);
    QCOMPARE(shared.childGroups(), QStringList{QStringLiteral("Port")});
    QCOMPARE(shared.allKeys(), QStringList{QStringLiteral("Port/mainProcessPort")});
}

void ProgramStartTest::copiesTakeInstanceNumbersInTurnAndPublishHandOff()
{
    createCounterBlock(0);
    startCopy();
    const int firstPort = waitForHandOff(1);
    QVERIFY(firstPort > 0);
    startCopy();
    const int secondPort = waitForHandOff(2);
    QVERIFY(secondPort > 0);
    QVERIFY(firstPort != secondPort);

    QSettings shared(sharedSettingsFile(), QSettings::IniFormat);
    QVERIFY(shared.value(QStringLiteral("WindowId/windowId_1")).toUInt() != 0);
    QVERIFY(shared.value(QStringLiteral("WindowId/windowId_2")).toUInt() != 0);

    // A copy started again while the launcher lives takes the next number.
    m_counter->lock();
    const qint32 four = 4;
    std::memcpy(m_counter->data(), &four, sizeof four);
    m_counter->unlock();
    startCopy();
    QVERIFY(waitForHandOff(5) > 0);
    qint32 counter = 0;
    std::memcpy(&counter, m_counter->constData(), sizeof counter);
    QCOMPARE(counter, 5);

    // Each copy logs into the folder of its own application name.
    QVERIFY(QFileInfo::exists(logFile(1)));
    QVERIFY(QFileInfo::exists(logFile(2)));
    QVERIFY(QFileInfo::exists(logFile(5)));
}

void ProgramStartTest::writesStartBannerToPerUserLog()
{
    createCounterBlock(0);
    startCopy();
    QVERIFY(waitForHandOff(1) > 0);
    const QString log = waitForLogLine(1, QStringLiteral("Painting splash-screen page ..."));
    QVERIFY2(!log.isEmpty(), qPrintable(logFile(1)));
    QVERIFY(log.contains(QStringLiteral("+ APP name\t\t\t:   Zento Viewer")));
    QVERIFY(log.contains(QStringLiteral("+ APP version\t\t:   V4.23")));
    QVERIFY(log.contains(QStringLiteral("+ Launch time:      ")));
    // Every settings file of the copy lies beside the launcher's file.
    QVERIFY(log.contains(QStringLiteral("Settings folder: %1/config/").arg(m_home->path())));
    // Nothing lands in the program's or the working folder.
    QVERIFY(!QFileInfo::exists(m_home->path() + QStringLiteral("/Zento Viewer.log")));
}

void ProgramStartTest::firstArgumentChoosesLogMode_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("logsToFile");
    QTest::newRow("no argument") << QStringList() << true;
    QTest::newRow("file and previous handler") << QStringList{QStringLiteral("3")} << true;
    QTest::newRow("previous handler only") << QStringList{QStringLiteral("1")} << false;
    QTest::newRow("nowhere") << QStringList{QStringLiteral("0")} << false;
    QTest::newRow("not a number") << QStringList{QStringLiteral("verbose")} << true;
}

void ProgramStartTest::firstArgumentChoosesLogMode()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, logsToFile);
    createCounterBlock(0);
    startCopy(arguments);
    QVERIFY(waitForHandOff(1) > 0);
    QFile log(logFile(1));
    QVERIFY(log.open(QIODevice::ReadOnly));
    QCOMPARE(log.readAll().contains("+ APP name"), logsToFile);
}

void ProgramStartTest::launcherShowCommandShowsMainWindow()
{
    createCounterBlock(0);
    startCopy();
    const int port = waitForHandOff(1);
    QVERIFY(port > 0);
    QVERIFY(!waitForLogLine(1, QStringLiteral("Loading splash-screen page")).isEmpty());

    const QByteArray show = QJsonDocument(QJsonObject{{QStringLiteral("command"), QStringLiteral("show")}})
                                .toJson(QJsonDocument::Compact);
    m_launcher->writeDatagram(show, QHostAddress::LocalHost, quint16(port));
    QVERIFY(!waitForLogLine(1, QStringLiteral("Main window shown: true")).isEmpty());
}

// The settings text the instrument sent last time and the connection history
// stay in the user's folder: a value in Qt's encoded form (here a list
// claiming 2^31 - 1 entries) is text, and the copy starts as ever.
void ProgramStartTest::storedEncodedValuesDoNotStopTheCopy()
{
    const QByteArray encoded = R"(@Variant(\0\0\0\t\x7f\xff\xff\xff))";
    const QString folder = m_home->path() + QStringLiteral("/config/TessivonInfo/");
    QFile store(folder + QStringLiteral("PowerAnalyzer_1.ini"));
    QVERIFY(store.open(QIODevice::WriteOnly));
    store.write("[SYS]\nMEASUREMODE=" + encoded + "\nUPDATERATE=" + encoded + "\n[GUI]\nCurWindow=" + encoded + "\n");
    store.close();
    QFile history(folder + QStringLiteral("R9PcConfig_1.ini"));
    QVERIFY(history.open(QIODevice::WriteOnly));
    history.write("[IP]\naddressCount=" + encoded + "\naddress1=" + encoded + "\n");
    history.close();

    createCounterBlock(0);
    QProcess *copy = startCopy();
    QVERIFY(waitForHandOff(1) > 0);
    QVERIFY(!waitForLogLine(1, QStringLiteral("Painting splash-screen page ...")).isEmpty());
    QCOMPARE(copy->state(), QProcess::Running);
}


QTEST_GUILESS_MAIN(ProgramStartTest)
#include "tst_programstart.moc"
