#pragma once

// The connection manager's USB link made current, reaching a simulated
// instrument through Usblink and the VISA loopback, as a USB user's would.
#include "ConnectManager.h"
#include "VisaFixture.h"

#include <QTest>

class UsbLoopbackLink
{
public:
    static constexpr int WaitMs = 10000;

    // Connects once; later calls in the same test keep the link while it is
    // the current one.
    bool ensureConnected()
    {
        ConnectManager *manager = ConnectManager::instance();
        if (m_instrument && manager->currentId() == m_id
            && manager->currentDevice()->connectState(m_id) == IODeviceInterface::Connected)
            return true;
        if (!m_instrument)
            m_instrument = m_instruments.add(QStringLiteral("USB0::0x0B21::0x0039::9R0A00001::INSTR"));
        if (!m_instrument)
            return false;
        const int id = manager->connectUsb(QStringLiteral("9R0A00001"));
        m_id = id;
        return QTest::qWaitFor(
            [manager, id] { return manager->currentDevice()->connectState(id) == IODeviceInterface::Connected; },
            WaitMs);
    }

    SimulatedInstrument *instrument() const { return m_instrument; }

    // Ends the link when it is still the current one, as a test's cleanup
    // does before it waits for the link's transfer thread (see LinkThreads.h).
    // The instrument stays for the next connection.
    void end()
    {
        ConnectManager *manager = ConnectManager::instance();
        if (m_id > 0 && manager->currentId() == m_id)
            manager->currentDevice()->disconnectDevice(m_id);
        m_id = -1;
    }

    // The commands received since `from`, once a mark sent now has arrived
    // behind them: whatever was sent before the mark is in the list. False
    // when the mark does not arrive.
    bool commandsAfter(int from, QStringList *received) const
    {
        const QString mark = QStringLiteral("*CLS");
        ConnectManager::instance()->sendCommand(mark + QLatin1Char('\n'));
        const bool marked = QTest::qWaitFor(
            [&] {
                *received = m_instrument->commands().mid(from);
                return received->contains(mark);
            },
            WaitMs);
        received->removeAll(mark);
        return marked;
    }

private:
    VisaInstruments m_instruments;
    SimulatedInstrument *m_instrument = nullptr;
    int m_id = -1;
};
