#pragma once

#include "ConnectManager.h"
#include "CurrentLink.h"
#include "SimulatedInstrument.h"

#include <QSignalSpy>
#include <QStringList>
#include <QTest>

#include <memory>

Q_DECLARE_METATYPE(IODeviceInterface *)

// A simulated instrument on a loopback address of its own, connected through
// the process-wide connection manager (the real TCP/IP plug-in), and the
// commands the program sent it.
class ConnectedInstrument
{
public:
    static constexpr quint16 CommandPort = 5026;
    static constexpr quint16 DataPort = 5027;
    static constexpr int WaitMs = 15000;

    // Starts the instrument and connects to it; false when either fails.
    bool connect()
    {
        qRegisterMetaType<IODeviceInterface *>();
        IODeviceInterface::registerMetaTypes();
        m_instrument.reset(new SimulatedInstrument);
        if (!m_instrument->startOnRandomLoopback(CommandPort, DataPort))
            return false;
        ConnectManager *manager = ConnectManager::instance();
        QSignalSpy connected(manager, &ConnectManager::deviceConnected);
        if (manager->connectTcp(m_instrument->address().toString(), CommandPort) <= 0 || !connected.wait(WaitMs))
            return false;
        receivedCommands();
        return true;
    }

    SimulatedInstrument *instrument() const { return m_instrument.get(); }
    // Disconnects the link as the program does when it lets the instrument go,
    // waits for the link's transfer thread to end, then stops the instrument;
    // fails the current test when the thread does not end.
    void stop()
    {
        QVERIFY2(endCurrentLink(WaitMs), "the link's transfer thread did not end");
        m_instrument.reset();
    }

    // The commands the instrument received since the last call: a marker sent
    // after them arrives last, so everything before it has arrived too.
    QStringList receivedCommands()
    {
        const QString marker = QStringLiteral("*CLS");
        ConnectManager::instance()->sendCommand(marker + "\n");
        SimulatedInstrument *instrument = m_instrument.get();
        if (!QTest::qWaitFor([instrument, &marker] { return instrument->commands().contains(marker); }, WaitMs))
            return {QStringLiteral("(the instrument stopped answering)")};
        QStringList commands = instrument->commands();
        instrument->clearLog();
        commands.removeAll(marker);
        return commands;
    }

    // Everything the instrument received since the last call, byte for byte:
    // a mark written after it arrives last, so everything before it has
    // arrived too.
    QByteArray receivedBytesUpToMark()
    {
        static const QByteArray mark("TEST:MARK\n");
        SimulatedInstrument *instrument = m_instrument.get();
        ConnectManager::instance()->sendBytes(mark);
        if (!QTest::qWaitFor([instrument] { return instrument->receivedBytes().contains(mark); }, WaitMs))
            return QByteArrayLiteral("(the instrument stopped answering)");
        const QByteArray received = instrument->receivedBytes();
        instrument->clearLog();
        return received.left(received.indexOf(mark));
    }

private:
    std::unique_ptr<SimulatedInstrument> m_instrument;
};
