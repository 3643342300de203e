#include "ReplayFileWriters.h"
#include "Settings.h"
#include "ToolActions.h"
#include "UserIniFolder.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QTextStream>

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

// The simulated instrument's files, for trying the explorer and the replay by
// hand: writes the instrument's "/Save" folder (a stored run and a raw-data
// file) below a folder, and with --serve then becomes the loopback FTP server
// of the tests over that folder, logging in the user that a copy of the
// program logs in with. The password reaches the server through its
// environment only: it appears in no process list and in no output.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("The simulated instrument's files, served over FTP."));
    parser.addHelpOption();
    const QCommandLineOption folderOption(QStringLiteral("folder"),
                                          QStringLiteral("The instrument's file system root (gets \"Save\")."),
                                          QStringLiteral("folder"));
    const QCommandLineOption serveOption(QStringLiteral("serve"),
                                         QStringLiteral("Serve the folder over FTP on this address."),
                                         QStringLiteral("address"));
    const QCommandLineOption portOption(QStringLiteral("port"), QStringLiteral("The FTP port."), QStringLiteral("port"),
                                        QString::number(ToolActions::FtpPort));
    const QCommandLineOption instanceOption(QStringLiteral("instance"),
                                            QStringLiteral("The copy of the program whose FTP login is served."),
                                            QStringLiteral("n"), QStringLiteral("1"));
    const QCommandLineOption scriptOption(QStringLiteral("server-script"),
                                          QStringLiteral("The FTP server script (tests/support/ftp_test_server.py)."),
                                          QStringLiteral("path"));
    const QCommandLineOption logOption(QStringLiteral("log"), QStringLiteral("The server's command log."),
                                       QStringLiteral("path"));
    // The system's Python, which the package python3-pyftpdlib serves.
    const QCommandLineOption pythonOption(QStringLiteral("python"), QStringLiteral("The Python that runs the script."),
                                          QStringLiteral("path"), QStringLiteral("/usr/bin/python3"));
    parser.addOptions({folderOption, serveOption, portOption, instanceOption, scriptOption, logOption, pythonOption});
    parser.process(app);

    QTextStream error(stderr);
    const QString root = parser.value(folderOption);
    const QString save = root + QStringLiteral("/Save");
    if (root.isEmpty() || !QDir().mkpath(save) || !ReplayFiles::SaveFolder::write(save)) {
        error << "zento-instrument-files: cannot write the instrument's files into " << save << '\n';
        return 1;
    }
    if (!parser.isSet(serveOption))
        return 0;
    if (!parser.isSet(scriptOption) || !parser.isSet(logOption)) {
        error << "zento-instrument-files: --serve needs --server-script and --log\n";
        return 1;
    }

    // The copy's settings, found as the program finds them.
    Settings::prepareInstance(parser.value(instanceOption).toInt());
    UserIniFolder::apply();
    Settings settings;
    const QString user = ToolActions::ftpUserName();
    qputenv("ZENTO_FTP_PASSWORD", ToolActions::ftpPassword().toUtf8());
    QTextStream(stdout) << "Serving " << root << " over FTP on " << parser.value(serveOption) << ':'
                        << parser.value(portOption) << " for the user " << user << Qt::endl;

    const QList<QByteArray> arguments{QFile::encodeName(parser.value(pythonOption)),
                                      QFile::encodeName(parser.value(scriptOption)),
                                      "--host",
                                      parser.value(serveOption).toUtf8(),
                                      "--port",
                                      parser.value(portOption).toUtf8(),
                                      "--root",
                                      QFile::encodeName(root),
                                      "--user",
                                      user.toUtf8(),
                                      "--log",
                                      QFile::encodeName(parser.value(logOption)),
                                      "--keep-running"};
    std::vector<char *> argumentPointers;
    for (const QByteArray &argument : arguments)
        argumentPointers.push_back(const_cast<char *>(argument.constData()));
    argumentPointers.push_back(nullptr);
    // The server takes this process's place, so whoever started it stops it by its id.
    execvp(argumentPointers.front(), argumentPointers.data());
    error << "zento-instrument-files: cannot start " << parser.value(pythonOption) << ": " << std::strerror(errno)
          << '\n';
    return 1;
}
