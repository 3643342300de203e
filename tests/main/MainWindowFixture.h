#pragma once

// The application object and a main window built as the program builds them,
// in a private HOME, with the launcher's end of the link beside it: what the
// window's tests share.
#include "AnalyzerHardware.h"
#include "Application.h"
#include "LinkThreads.h"
#include "MainWindow.h"
#include "MainWindowTestProgram.h"
#include "MessageBoxInfo.h"
#include "ProcessObjects.h"
#include "Settings.h"
#include "UserIniFolder.h"
#include "connectwidgetForm.h"
#include "ui_MainWindow.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUdpSocket>

#include <functional>

namespace MainWindowTesting {
// Loopback datagrams arrive at once; the wait only bounds a missing one.
constexpr int LauncherWaitMs = 100;
constexpr int LinkEndWaitMs = 15000;

// Reads the receiver count of a signal that QObject keeps protected, through
// a member pointer named in a derived class (no cast of the sender).
struct ReceiverCount : QObject
{
    static int of(const QObject *sender, const char *signal)
    {
        int (QObject::*receivers)(const char *) const = &ReceiverCount::receivers;
        return (sender->*receivers)(signal);
    }
};

inline QJsonObject parsed(const QString &message)
{
    return QJsonDocument::fromJson(message.toUtf8()).object();
}

inline QJsonObject command(const char *name, const QJsonValue &index = QJsonValue::Undefined)
{
    QJsonObject json{{QStringLiteral("command"), QLatin1String(name)}};
    if (!index.isUndefined())
        json.insert(QStringLiteral("param"), QJsonObject{{QStringLiteral("index"), index}});
    return json;
}

inline QStringList datagramsOf(QUdpSocket &socket)
{
    QStringList texts;
    while (socket.hasPendingDatagrams()) {
        QByteArray data(int(socket.pendingDatagramSize()), Qt::Uninitialized);
        socket.readDatagram(data.data(), data.size());
        texts << QString::fromUtf8(data);
    }
    return texts;
}

// A fresh main window per test, and what the launcher received from it.
class MainWindowFixture : public QObject
{
    Q_OBJECT

public:
    explicit MainWindowFixture(QUdpSocket *launcher) : m_launcher(launcher) {}

    // A test that declares its own init or cleanup calls these.
protected slots:
    void init()
    {
        int instance = 1;
        m_window = new MainWindow(instance);
        ProcessObjects::setMainWindow(m_window);
        ui = m_window->form();
    }

    void cleanup()
    {
        cleanupTest();
        ProcessObjects::setMainWindow(nullptr);
        delete m_window;
        m_window = nullptr;
        if (connectwidgetForm *dialog = ProcessObjects::connectionDialog())
            dialog->hide();
        MessageBoxInfo::instance()->hide();
        // The window's sessions end their links with it; none may still run
        // into the next test.
        QVERIFY2(waitForLinkThreadsToEnd(LinkEndWaitMs), "a link's transfer thread still runs");
    }

protected:
    // A test's own clean-up, before the window goes.
    virtual void cleanupTest() {}

    QStringList launcherMessages()
    {
        QCoreApplication::processEvents();
        m_launcher->waitForReadyRead(LauncherWaitMs);
        return datagramsOf(*m_launcher);
    }

    QUdpSocket *m_launcher;
    MainWindow *m_window = nullptr;
    Ui_MainWindow *ui = nullptr;
};

// Prepares the process as the program's start does (settings, application
// object, connection dialog, the launcher's end) and runs the given tests in it.
inline int runWithMainWindowProgram(int argc, char *argv[], const std::function<int(QUdpSocket *launcher)> &run)
{
    MainWindowTestProgram program;
    AnalyzerHardware::install();
    Settings::prepareInstance(1);
    UserIniFolder::apply();
    Settings settings;

    QCoreApplication::setApplicationName(QStringLiteral("PowerAnalyzer_1"));
    Application app(argc, argv);
    LauncherEnd launcher;
    auto *dialog = new connectwidgetForm();
    ProcessObjects::setConnectionDialog(dialog);
    const int status = run(launcher.socket());
    ProcessObjects::setConnectionDialog(nullptr);
    delete dialog;
    return status;
}
} // namespace MainWindowTesting
