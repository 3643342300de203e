#include "CopyProcess.h"

#include <QCoreApplication>

#ifdef Q_OS_LINUX
#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>
#endif

namespace {
const int kEndWaitMs = 5000;
}

CopyProcess::CopyProcess(QObject *parent)
    : QProcess(parent)
    , m_shellPid(QCoreApplication::applicationPid())
{
    // Copies log to their own files; their console output goes where the
    // shell's goes instead of into pipes nobody reads.
    setProcessChannelMode(QProcess::ForwardedChannels);
    setInputChannelMode(QProcess::ForwardedInputChannel);
}

CopyProcess::~CopyProcess()
{
    end();
}

void CopyProcess::end()
{
    if (state() == QProcess::NotRunning)
        return;
    // QProcess has not reaped the child yet, so its id cannot belong to another program.
    kill();
    waitForFinished(kEndWaitMs);
}

void CopyProcess::setupChildProcess()
{
#ifdef Q_OS_LINUX
    // Runs in the forked child before exec.
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (qint64(::getppid()) != m_shellPid)
        ::_exit(1);
#endif
}
