#pragma once

// Connecting the main window's first device slot to the simulated instrument
// as a user does through the launcher: the launcher's "connect" opens the
// slot's connection dialog, whose TCP/IP entry connects.
#include "DeviceSessions.h"
#include "LinkThreads.h"
#include "MainWindow.h"
#include "ProcessObjects.h"
#include "SimulatedInstrument.h"
#include "T830Object.h"
#include "connectwidgetForm.h"
#include "ui_MainWindow.h"

#include <QHostAddress>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QUdpSocket>

// Sends the launcher's "connect", then enters the instrument's address in the
// dialog it opens and presses Connect. False when the dialog does not show or
// there is no session, address field or enabled Connect button.
inline bool pressLauncherConnect(MainWindow *window, QUdpSocket *launcher, const SimulatedInstrument &instrument,
                                 int waitMs)
{
    connectwidgetForm *dialog = ProcessObjects::connectionDialog();
    dialog->hide();
    launcher->writeDatagram(QByteArrayLiteral("{\"command\":\"connect\"}"), QHostAddress(QHostAddress::LocalHost),
                            window->launcherPort());
    if (!QTest::qWaitFor([dialog] { return dialog->isVisible(); }, waitMs))
        return false;
    auto *address = dialog->findChild<QLineEdit *>(QStringLiteral("lineEdit_IP"));
    auto *connectButton = dialog->findChild<QPushButton *>(QStringLiteral("btnNetConnect"));
    if (!window->deviceSessions()->session(1) || !address || !connectButton || !connectButton->isEnabled())
        return false;
    address->setText(instrument.address().toString());
    QTest::mouseClick(connectButton, Qt::LeftButton);
    return true;
}

// Presses the slot's connect button first, which makes its session (kept on
// later presses until its connection ends), connects as pressLauncherConnect does and is true
// once the session has processed its first complete data frame.
inline bool connectThroughLauncher(MainWindow *window, QUdpSocket *launcher, const SimulatedInstrument &instrument,
                                   int waitMs)
{
    emit window->form()->Btn_connectDevice1->released();
    ProcessObjects::connectionDialog()->hide();
    T830Object *session = window->deviceSessions()->session(1);
    if (!session)
        return false;
    QSignalSpy first(session, &T830Object::firstDataPackageSyncComplete);
    return pressLauncherConnect(window, launcher, instrument, waitMs) && first.wait(waitMs);
}

// Ends the window's sessions by deleting the window, then waits for the link's
// transfer thread, which still logs while it winds down, so that nothing
// writes to the test log while the test run closes it. False when the thread
// does not end in time.
inline bool deleteConnectedWindow(MainWindow *&window, int waitMs)
{
    ProcessObjects::setMainWindow(nullptr);
    delete window;
    window = nullptr;
    return waitForLinkThreadsToEnd(waitMs);
}
