#pragma once

#include "ConnectManager.h"
#include "GglobalDataTable.h"
#include "InstrumentCommands.h"
#include "LinkThreads.h"
#include "MessageBoxAnswers.h"
#include "MessageCapture.h"
#include "RecordingSessionHost.h"
#include "SessionInstrument.h"
#include "Settings.h"
#include "T830Object.h"

#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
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
    // The user before the session: answers Yes unless a test says otherwise.
    RecordingSessionHost host;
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
        host = RecordingSessionHost();
        session.reset(new T830Object(nullptr, SlotIndex));
        session->setHost(&host);
        QObject::disconnect(ConnectManager::instance(), &ConnectManager::deviceConnected, nullptr, nullptr);
        QObject::connect(ConnectManager::instance(), &ConnectManager::deviceConnected, session.get(),
                         &T830Object::slotConnectFromDeviceIO);
        return true;
    }

    void connectDevice() { ConnectManager::instance()->connectTcp(instrument->address().toString(), CommandPort); }

    // Waits until the instrument has the session's data connection and has
    // been put into remote mode: from then on its packets reach the session.
    bool waitForDataLink()
    {
        return QTest::qWaitFor(
            [this] {
                return instrument->dataConnectionCount() > 0
                    && instrument->commands().contains(QStringLiteral("COMM:REM 1"));
            },
            WaitMs);
    }

    // Connects and waits for the first complete frame.
    bool connectAndWaitForFirstFrame()
    {
        QSignalSpy first(session.get(), &T830Object::firstDataPackageSyncComplete);
        connectDevice();
        return first.wait(WaitMs);
    }

    // The commands the instrument received, in order, that `keep` accepts, up
    // to a marker command sent after them; the instrument's log is cleared.
    QStringList commandsUpToMarker(const std::function<bool(const QString &)> &keep)
    {
        if (!sendMarkerAndWait())
            return {QStringLiteral("(no marker)")};
        SimulatedInstrument *simulated = instrument.get();
        QStringList kept;
        for (const QString &command : simulated->commands()) {
            if (keep(command))
                kept << command;
        }
        simulated->clearLog();
        return kept;
    }

    // The bytes the instrument received up to a marker command sent after
    // them; the instrument's log is cleared for the next look.
    QByteArray bytesUpToMarker()
    {
        if (!sendMarkerAndWait())
            return QByteArray("(no marker)");
        const QByteArray bytes = instrument->receivedBytes();
        instrument->clearLog();
        return bytes;
    }

    // Asks the instrument for a display's data as the display's window does
    // when it opens (":ClEar:DATA:TPYE", then `queries`), and waits until a
    // frame made after the instrument took them has arrived.
    bool askForData(const QString &queries)
    {
        const QString last = queries.trimmed().section(QLatin1Char('\n'), -1);
        SimulatedInstrument *simulated = instrument.get();
        const int before = simulated->commands().count(last);
        QSignalSpy frames(session.get(), &T830Object::sigFrameNumber);
        ConnectManager::instance()->sendCommand(QString(InstrumentCommands::ClearDataType) + queries);
        if (!QTest::qWaitFor([&] { return simulated->commands().count(last) > before; }, WaitMs))
            return false;
        // The first frame may have been on its way before the queries.
        const int seen = frames.count();
        return QTest::qWaitFor([&] { return frames.count() >= seen + 2; }, WaitMs);
    }

    // Sends the marker command and waits until the instrument has it.
    bool sendMarkerAndWait()
    {
        ConnectManager::instance()->sendCommand(QStringLiteral("*CLS\n"));
        SimulatedInstrument *simulated = instrument.get();
        return QTest::qWaitFor([simulated] { return simulated->commands().contains(QStringLiteral("*CLS")); }, WaitMs);
    }

    // Ends the session, whose link then ends its transfer thread, and the
    // instrument; fails the current test when the link's thread does not end.
    void stop()
    {
        session.reset();
        QVERIFY2(waitForLinkThreadsToEnd(WaitMs), "the link's transfer thread did not end");
        // The instrument's thread calls into its session side: stop it first.
        instrument.reset();
        sessionInstrument.reset();
    }
};

