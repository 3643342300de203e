#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QProcess>
#include <QRandomGenerator>
#include <QStringList>
#include <QTemporaryDir>

// A loopback FTP server for a test: pyftpdlib on a random 127.x.y.z address
// and a port the system picks, serving one user from a root folder the test
// fills. Options of the server script switch on odd behaviours. The server
// is stopped by its own process id when the object goes.
class FtpTestServer
{
public:
    FtpTestServer()
        : m_user(QStringLiteral("zento"))
        , m_password(QStringLiteral("Pw-%1-secret").arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0')))
    {
        QDir(m_folder.path()).mkpath(QStringLiteral("root"));
    }

    ~FtpTestServer() { stop(); }

    FtpTestServer(const FtpTestServer &) = delete;
    FtpTestServer &operator=(const FtpTestServer &) = delete;

    // The user's password, in place of a random one.
    void setPassword(const QString &password) { m_password = password; }

    // Raw LIST lines the server sends for a remote folder, instead of its files.
    void setListing(const QString &remoteFolder, const QStringList &lines) { m_listings[remoteFolder] = lines; }

    // The address to listen on, in place of a random one: the simulated
    // instrument's, whose files the server then stands for.
    void setHost(const QString &host) { m_fixedHost = host; }

    // Starts the server with the script's extra options ("--silent",
    // "--hang-path", "/x", ...). False with failureReason() when it did not
    // come up: a missing pyftpdlib fails the test rather than skipping it.
    bool start(const QStringList &options = {})
    {
        stop();
        const QString python = findPython();
        if (python.isEmpty()) {
            m_failure = QStringLiteral("no Python that imports pyftpdlib (scripts/install-deps.sh installs it)");
            return false;
        }
        const quint32 random = QRandomGenerator::global()->generate();
        m_host = !m_fixedHost.isEmpty() ? m_fixedHost
                                        : QStringLiteral("127.%1.%2.%3")
                                              .arg(1 + random % 254)
                                              .arg((random >> 8) % 256)
                                              .arg(1 + (random >> 16) % 254);
        QStringList arguments{QStringLiteral(ZENTO_FTP_TEST_SERVER_SCRIPT),
                              QStringLiteral("--host"), m_host,
                              QStringLiteral("--root"), rootPath(),
                              QStringLiteral("--user"), m_user,
                              QStringLiteral("--password"), m_password,
                              QStringLiteral("--log"), logPath()};
        if (!m_listings.isEmpty()) {
            QJsonObject listings;
            for (auto it = m_listings.cbegin(); it != m_listings.cend(); ++it)
                listings.insert(it.key(), QJsonArray::fromStringList(it.value()));
            QFile file(m_folder.filePath(QStringLiteral("listings.json")));
            if (!file.open(QIODevice::WriteOnly) || file.write(QJsonDocument(listings).toJson()) < 0) {
                m_failure = QStringLiteral("cannot write the listings file");
                return false;
            }
            arguments << QStringLiteral("--listings") << file.fileName();
        }
        arguments << options;
        m_process.setProcessChannelMode(QProcess::SeparateChannels);
        m_process.start(python, arguments);
        if (!m_process.waitForStarted(10000)) {
            m_failure = QStringLiteral("the server script did not start: ") + m_process.errorString();
            return false;
        }
        QByteArray output;
        while (!output.contains('\n')) {
            if (!m_process.waitForReadyRead(15000)) {
                m_failure = QStringLiteral("the server printed no port: ")
                    + QString::fromLocal8Bit(m_process.readAllStandardError());
                stop();
                return false;
            }
            output += m_process.readAllStandardOutput();
        }
        const QByteArray line = output.left(output.indexOf('\n')).trimmed();
        if (!line.startsWith("PORT ")) {
            m_failure = QStringLiteral("unexpected server output: ") + QString::fromLocal8Bit(line);
            stop();
            return false;
        }
        m_port = quint16(line.mid(5).toUInt());
        return m_port != 0;
    }

    void stop()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(10000);
        }
    }

    QString host() const { return m_host; }
    quint16 port() const { return m_port; }
    QString user() const { return m_user; }
    QString password() const { return m_password; }
    QString rootPath() const { return m_folder.filePath(QStringLiteral("root")); }
    QString logPath() const { return m_folder.filePath(QStringLiteral("commands.log")); }
    QString failureReason() const { return m_failure; }

    // The commands the server received so far, one per line.
    QStringList commandLog() const
    {
        QFile file(logPath());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    QStringList commandsStartingWith(const QString &prefix) const { return commandLog().filter(QRegularExpression(QLatin1Char('^') + QRegularExpression::escape(prefix))); }

    // A file below the root with the given contents, folders made on the way.
    bool writeFile(const QString &relativePath, const QByteArray &contents) const
    {
        const QString path = rootPath() + QLatin1Char('/') + relativePath;
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(contents) == contents.size();
    }

    bool makeFolder(const QString &relativePath) const { return QDir(rootPath()).mkpath(relativePath); }

private:
    static QString findPython()
    {
        const QStringList candidates{qEnvironmentVariable("ZENTO_PYTHON"), QStringLiteral("python3"),
                                     QStringLiteral("/usr/bin/python3")};
        for (const QString &candidate : candidates) {
            if (candidate.isEmpty())
                continue;
            QProcess probe;
            probe.start(candidate, {QStringLiteral("-c"), QStringLiteral("import pyftpdlib")});
            if (probe.waitForFinished(15000) && probe.exitStatus() == QProcess::NormalExit && probe.exitCode() == 0)
                return candidate;
        }
        return QString();
    }

    QTemporaryDir m_folder;
    QString m_user;
    QString m_password;
    QString m_host;
    QString m_fixedHost;
    quint16 m_port = 0;
    QString m_failure;
    QMap<QString, QStringList> m_listings;
    QProcess m_process;
};
