#pragma once

#include "InstanceGuard.h"
#include "X11TestDisplay.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <csignal>

// Whether a process of that id still exists (a zombie counts).
inline bool processAlive(qint64 pid)
{
    return pid > 0 && (::kill(pid_t(pid), 0) == 0 || errno != ESRCH);
}

// The program file a live process runs; empty once it has gone.
inline QString programOf(qint64 pid)
{
    return QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).symLinkTarget();
}

// The ids of the live processes whose parent is pid (when parent is >= 0) and
// whose program is program (when it is not empty), read from /proc.
inline QList<qint64> processesOf(qint64 parent, const QString &program = QString())
{
    const QString wanted = program.isEmpty() ? QString() : QFileInfo(program).canonicalFilePath();
    QList<qint64> found;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        bool isProcess = false;
        const qint64 pid = entry.toLongLong(&isProcess);
        if (!isProcess)
            continue;
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        // "pid (name) state ppid …": the name may hold spaces and brackets.
        const QByteArray line = stat.readAll();
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        if (fields.size() < 2 || fields.at(0) == "Z")
            continue;
        if (parent >= 0 && fields.at(1).toLongLong() != parent)
            continue;
        if (!wanted.isEmpty() && programOf(pid) != wanted)
            continue;
        found.append(pid);
    }
    return found;
}

// Takes the guard's block; empty when it did, else why not, for the message
// of a failed check (another run's objects may be in the way).
inline QByteArray refusalOf(InstanceGuard &guard)
{
    switch (guard.tryAcquire()) {
    case InstanceGuard::Outcome::Acquired:
        return QByteArray();
    case InstanceGuard::Outcome::ShellRunning:
        return "a shell holds the instance block";
    case InstanceGuard::Outcome::Failed:
        break;
    }
    return "the instance block is unusable: " + guard.errorString().toLocal8Bit();
}

// The environment of a shell started as a program in a home of its own: its
// settings, data, cache, shared-memory keys and stand-in logs all go there,
// and its start-up waits are shortened (generously, for a loaded machine).
inline QProcessEnvironment privateHomeEnvironment(const QString &home)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("HOME", home);
    environment.insert("XDG_CONFIG_HOME", home + "/.config");
    environment.insert("XDG_DATA_HOME", home + "/.local/share");
    environment.insert("XDG_CACHE_HOME", home + "/.cache");
    QDir(home).mkpath("tmp");
    environment.insert("TMPDIR", home + "/tmp");
    environment.insert("ZENTO_TEST_COPY_LOG", home);
    environment.insert("ZENTOSHELL_TEST_TIMINGS", "10000,300,50,60000");
    environment.remove("ZENTOSHELL_RESTART_ATTEMPT");
    return environment;
}

// Runs a shell test on the virtual X server named by ZENTO_X11_DISPLAY when
// it can be reached (offscreen otherwise), in a private home for this run, with
// private settings, data, shared-memory keys and copy logs. The test class
// takes the run's folder and whether real X11 windows are present.
template <class ShellTest>
int runShellTest(int argc, char *argv[])
{
    const bool onX11 = useX11TestDisplay();
    QTemporaryDir folder;
    if (!folder.isValid())
        return 1;
    qputenv("HOME", folder.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (folder.path() + "/config").toLocal8Bit());
    qputenv("XDG_DATA_HOME", (folder.path() + "/data").toLocal8Bit());
    qputenv("XDG_CACHE_HOME", (folder.path() + "/cache").toLocal8Bit());
    qputenv("TMPDIR", folder.path().toLocal8Bit());
    qputenv("ZENTO_TEST_COPY_LOG", folder.path().toLocal8Bit());

    QApplication app(argc, argv);
    ShellTest test(folder.path(), onX11);
    return QTest::qExec(&test, argc, argv);
}
