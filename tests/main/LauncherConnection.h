#pragma once

// Connects the main window's first device slot to the simulated instrument as
// a user does through the launcher: the launcher's "connect" opens the slot's
// connection dialog, whose TCP/IP entry connects. True once the session has
// processed its first complete data frame.
#include "DeviceSessions.h"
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

inline bool connectThroughLauncher(MainWindow *window, QUdpSocket *launcher, const SimulatedInstrument &instrument,
                                   int waitMs)
{
    emit window->form()->Btn_connectDevice1->released();
    connectwidgetForm *dialog = ProcessObjects::connectionDialog();
    dialog->hide();
    launcher->writeDatagram(QByteArrayLiteral("{\"command\":\"connect\"}"), QHostAddress(QHostAddress::LocalHost),
                            window->launcherPort());
    if (!QTest::qWaitFor([dialog] { return dialog->isVisible(); }, waitMs))
        return false;
    T830Object *session = window->deviceSessions()->session(1);
    if (!session)
        return false;
    QSignalSpy first(session, &T830Object::firstDataPackageSyncComplete);
    dialog->findChild<QLineEdit *>(QStringLiteral("lineEdit_IP"))->setText(instrument.address().toString());
    QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("btnNetConnect")), Qt::LeftButton);
    return first.wait(waitMs);
}
