#include <QCoreApplication>
#include <QThread>
#include <QTimer>
#include <QtTest/qtestcase.h>
#include <cstdio>

// QtTest's own message handler reads the running test's name and data tag
// without a lock, so a debug line written by a link thread while the test
// thread moves on can crash the test program. The program's worker threads
// write such lines on every command they send. Their debug and info lines go
// straight to the standard error here; warnings and everything the test
// thread writes still reach QtTest (ignoreMessage, fail on warnings).
namespace {

QtMessageHandler g_testLogger = nullptr;

void routeWorkerThreadMessages(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    const QCoreApplication *app = QCoreApplication::instance();
    const bool workerThread = app && QThread::currentThread() != app->thread();
    if (workerThread && (type == QtDebugMsg || type == QtInfoMsg)) {
        const QByteArray line = qFormatLogMessage(type, context, message).toLocal8Bit();
        std::fprintf(stderr, "%s\n", line.constData());
        return;
    }
    if (g_testLogger)
        g_testLogger(type, context, message);
}

// QtTest installs its handler when it starts a run, after the application
// object exists; the first turn of the event loop once the run has begun
// comes after that, and before any link thread is started (a test waits for
// its connection). A turn before the run (an application object that paints
// its splash screen) would put this handler beneath QtTest's: it waits for
// the next turn then.
void installAboveTheTestLogger()
{
    QTimer::singleShot(0, QCoreApplication::instance(), [] {
        if (!QTest::currentTestFunction()) {
            installAboveTheTestLogger();
            return;
        }
        const QtMessageHandler previous = qInstallMessageHandler(routeWorkerThreadMessages);
        if (previous != routeWorkerThreadMessages)
            g_testLogger = previous;
    });
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installAboveTheTestLogger)
