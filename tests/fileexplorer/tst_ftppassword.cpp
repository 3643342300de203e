// The user's FTP password in the desktop's secret store: asked for by the
// explorer, kept in a GNOME keyring of the test's own (a D-Bus session the
// test starts, with a HOME of its own) and read back from it against a
// loopback FTP server, and in no file under that HOME afterwards.
#include <QtTest>

#include "FileExplorer.h"
#include "FileExplorerForm.h"
#include "FtpClientFixture.h"
#include "FtpPasswordDialog.h"
#include "FtpPasswordStore.h"
#include "FtpTestServer.h"
#include "MessageCapture.h"
#include "ResourceFile.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {
constexpr int WaitMs = 60000;
// Set in the child run inside the D-Bus session.
const char InSessionVariable[] = "ZENTO_SECRET_SERVICE_SESSION";
const char PasswordVariable[] = "ZENTO_FTP_PASSWORD";

QString randomText(const char *prefix)
{
    return QString::fromLatin1(prefix) + QString::number(QRandomGenerator::global()->generate64(), 36);
}
} // namespace

class TestFtpPassword : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void keepsTheTypedPasswordInTheSecretStore();

private:
    void runInSecretServiceSession(const char *testFunction);
    void typedPasswordGoesToTheSecretStoreAndComesBack();

    std::unique_ptr<MessageCapture> m_log;
    QStringList m_passwords;
};

void TestFtpPassword::initTestCase()
{
    QVERIFY(ResourceFile::registerFile(qEnvironmentVariable("ZENTO_BIN_DIR") + QStringLiteral("/qrc/remote.rcc")));
}

void TestFtpPassword::keepsTheTypedPasswordInTheSecretStore()
{
    if (qEnvironmentVariableIsSet(InSessionVariable)) {
        typedPasswordGoesToTheSecretStoreAndComesBack();
        return;
    }
    runInSecretServiceSession("keepsTheTypedPasswordInTheSecretStore");
}

// Runs the test function again in a child process, inside a D-Bus session
// with an unlocked keyring and a HOME of its own; then no file under that
// HOME may hold the password the child typed.
void TestFtpPassword::runInSecretServiceSession(const char *testFunction)
{
    for (const char *tool : {"dbus-run-session", "gnome-keyring-daemon"})
        QVERIFY2(!QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty(),
                 qPrintable(QStringLiteral("%1 missing (scripts/install-deps.sh installs it)").arg(tool)));
    QTemporaryDir home;
    QVERIFY(home.isValid());
    const QString runtime = home.filePath(QStringLiteral("run"));
    QVERIFY(QDir().mkpath(runtime));
    QVERIFY(QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    const QString password = randomText("Typed-Pw-");

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral(".config")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral(".local/share")));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral(".cache")));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QString::fromLatin1(InSessionVariable), QStringLiteral("1"));
    environment.insert(QString::fromLatin1(PasswordVariable), password);
    environment.insert(QStringLiteral("ZENTO_KEYRING_UNLOCK"), randomText("Keyring-"));
    QProcess child;
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QStringLiteral("dbus-run-session"),
                {QStringLiteral("--"), QStringLiteral("sh"), QStringLiteral(ZENTO_SECRET_SERVICE_SESSION_SCRIPT),
                 QCoreApplication::applicationFilePath(), QString::fromLatin1(testFunction)});
    QVERIFY(child.waitForStarted(WaitMs));
    const bool ended = child.waitForFinished(4 * WaitMs);
    const QString output = QString::fromLocal8Bit(child.readAll());
    QVERIFY2(ended && child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, qPrintable(output));
    QVERIFY2(output.contains(QStringLiteral("PASS   : TestFtpPassword::%1()").arg(QLatin1String(testFunction))),
             qPrintable(output));
    // The keyring took it, in its own encrypted file.
    QVERIFY(!QDir(home.filePath(QStringLiteral(".local/share/keyrings"))).entryList(QDir::Files).isEmpty());
    const QStringList holding = filesHolding(home.path(), password);
    QVERIFY2(holding.isEmpty(), qPrintable(holding.join(QLatin1Char(' '))));
    QVERIFY(!output.contains(password));
}

void TestFtpPassword::typedPasswordGoesToTheSecretStoreAndComesBack()
{
    m_log = std::make_unique<MessageCapture>();
    FtpTestServer server;
    server.setPassword(qEnvironmentVariable(PasswordVariable));
    QVERIFY(server.makeFolder(QStringLiteral("Save")));
    QVERIFY(server.writeFile(QStringLiteral("Save/run.csv"), "1"));
    QVERIFY2(server.start(), qPrintable(server.failureReason()));

    // Nothing kept yet: the explorer asks, and offers the secret store.
    FileExplorer explorer;
    explorer.show();
    QSignalSpy written(explorer.passwordStore(), &FtpPasswordStore::written);
    explorer.initFtp(server.host(), server.port(), server.user(), QString());
    QTRY_VERIFY_WITH_TIMEOUT(explorer.passwordPrompt() && explorer.passwordPrompt()->isVisible(), WaitMs);
    FtpPasswordDialog *prompt = explorer.passwordPrompt();
    auto *keep = prompt->findChild<QCheckBox *>(QStringLiteral("keepCheck"));
    QVERIFY(keep->isVisible() && keep->isChecked());
    auto *field = prompt->findChild<QLineEdit *>(QStringLiteral("passwordEdit"));
    QCOMPARE(field->echoMode(), QLineEdit::Password);
    QTest::keyClicks(field, server.password());
    QTest::mouseClick(prompt->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(explorer.currentPath(), QStringLiteral("/Save"), WaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(written.size(), 1, WaitMs);
    QCOMPARE(written.first().at(1).toBool(), true);

    // A later run finds it in the secret store, not in its memory. A store
    // gone before the secret store answered it (a copy closed meanwhile) is
    // answered first: that answer must find nothing deleted under it.
    FtpPasswordStore::forgetRunPasswords();
    {
        FtpPasswordStore gone;
        gone.read(server.user());
    }
    FtpPasswordStore store;
    QSignalSpy read(&store, &FtpPasswordStore::passwordRead);
    store.read(server.user());
    QTRY_COMPARE_WITH_TIMEOUT(read.size(), 1, WaitMs);
    QCOMPARE(read.first().at(1).toBool(), true);
    QVERIFY(read.first().at(2).toString() == server.password());
    FtpPasswordStore::forgetRunPasswords();
    FileExplorer later;
    later.initFtp(server.host(), server.port(), server.user(), QString());
    QTRY_COMPARE_WITH_TIMEOUT(later.currentPath(), QStringLiteral("/Save"), WaitMs);
    QVERIFY(!later.passwordPrompt());
    QCOMPARE(server.commandsStartingWith(QStringLiteral("PASS")).size(), 2);
    for (const QString &line : m_log->lines())
        QVERIFY2(!line.contains(server.password()), qPrintable(line));
}

QTEST_MAIN(TestFtpPassword)
#include "tst_ftppassword.moc"
