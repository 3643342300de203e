#pragma once

#include "ConnectManager.h"
#include "GglobalDataTable.h"
#include "MessageBoxInfo.h"
#include "SessionInstrument.h"
#include "Settings.h"
#include "T830Object.h"

#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <memory>

Q_DECLARE_METATYPE(PACKET_DATA_S *)
Q_DECLARE_METATYPE(IODeviceInterface *)

// A session of slot 1 wired to the process-wide connection manager, and a
// simulated instrument on its own loopback address that answers it.
struct SessionFixture
{
    static constexpr quint16 CommandPort = 5026;
    static constexpr quint16 DataPort = 5027;
    static constexpr int WaitMs = 15000;
    static constexpr int SlotIndex = 1;

    std::unique_ptr<SimulatedInstrument> instrument;
    std::unique_ptr<SessionInstrument> sessionInstrument;
    std::unique_ptr<T830Object> session;

    static void registerTypes()
    {
        qRegisterMetaType<PACKET_DATA_S *>();
        qRegisterMetaType<IODeviceInterface *>();
        IODeviceInterface::registerMetaTypes();
    }

    bool start(const SessionInstrument::Setup &setup = SessionInstrument::Setup())
    {
        instrument.reset(new SimulatedInstrument);
        if (!instrument->startOnRandomLoopback(CommandPort, DataPort))
            return false;
        sessionInstrument.reset(new SessionInstrument(instrument.get(), setup));
        session.reset(new T830Object(nullptr, SlotIndex));
        QObject::disconnect(ConnectManager::instance(), &ConnectManager::deviceConnected, nullptr, nullptr);
        QObject::connect(ConnectManager::instance(), &ConnectManager::deviceConnected, session.get(),
                         &T830Object::slotConnectFromDeviceIO);
        return true;
    }

    void connectDevice() { ConnectManager::instance()->connectTcp(instrument->address().toString(), CommandPort); }

    // Connects and waits for the first complete frame.
    bool connectAndWaitForFirstFrame()
    {
        QSignalSpy first(session.get(), &T830Object::firstDataPackageSyncComplete);
        connectDevice();
        return first.wait(WaitMs);
    }

    void stop()
    {
        session.reset();
        // The instrument's thread calls into its session side: stop it first.
        instrument.reset();
        sessionInstrument.reset();
    }
};

// Answers the next box that opens by pressing its Ok button, and records its text.
class BoxAnswerer : public QObject
{
public:
    QString text;

    void armOk()
    {
        auto *timer = new QTimer(this);
        timer->setInterval(10);
        connect(timer, &QTimer::timeout, this, [this, timer] {
            MessageBoxInfo *box = MessageBoxInfo::instance();
            if (!box->isVisible())
                return;
            text = box->findChild<QLabel *>("messageLabel")->text();
            QTest::mousePress(box->findChild<QPushButton *>("okButton"), Qt::LeftButton);
            timer->stop();
            timer->deleteLater();
        });
        timer->start();
    }
};
