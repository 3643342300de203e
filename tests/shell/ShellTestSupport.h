#pragma once

#include <QApplication>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <csignal>

// Whether a process of that id still exists (a zombie counts).
inline bool processAlive(qint64 pid)
{
    return pid > 0 && (::kill(pid_t(pid), 0) == 0 || errno != ESRCH);
}

// Runs a shell test on the virtual X server named by ZENTO_X11_DISPLAY when
// there is one (offscreen otherwise), with private settings, data,
// shared-memory keys and copy logs for this run. The test class takes the
// run's folder and whether real X11 windows are present.
template <class ShellTest>
int runShellTest(int argc, char *argv[])
{
    const QByteArray display = qgetenv("ZENTO_X11_DISPLAY");
    if (!display.isEmpty()) {
        qputenv("DISPLAY", display);
        qputenv("QT_QPA_PLATFORM", "xcb");
    }
    QTemporaryDir folder;
    if (!folder.isValid())
        return 1;
    qputenv("XDG_CONFIG_HOME", (folder.path() + "/config").toLocal8Bit());
    qputenv("XDG_DATA_HOME", (folder.path() + "/data").toLocal8Bit());
    qputenv("TMPDIR", folder.path().toLocal8Bit());
    qputenv("ZENTO_TEST_COPY_LOG", folder.path().toLocal8Bit());

    QApplication app(argc, argv);
    ShellTest test(folder.path(), !display.isEmpty());
    return QTest::qExec(&test, argc, argv);
}
