#pragma once

// The real main window connected, as a user connects it through the launcher,
// to the simulated instrument over loopback, for the integration tests: the
// set-up, a reconnection with another set-up, and the commands the
// instrument received since the log was cleared.
#include "ConnectManager.h"
#include "DeviceSessions.h"
#include "GcfgDataFlicker.h"
#include "InstrumentCommandLog.h"
#include "LauncherConnection.h"
#include "MainWindow.h"
#include "MessageBoxInfo.h"
#include "MessageCapture.h"
#include "ProcessObjects.h"
#include "SessionInstrument.h"
#include "SimulatedInstrument.h"
#include "T830Object.h"

#include <QSignalSpy>
#include <QUdpSocket>
#include <QtTest>

#include <functional>
#include <memory>

class IntegSession
{
public:
    static constexpr quint16 CommandPort = 5026;
    static constexpr quint16 DataPort = 5027;
    static constexpr int WaitMs = 20000;
    using Adjust = std::function<void(SessionSetup &setup)>;

    explicit IntegSession(QUdpSocket *launcher)
        : m_launcher(launcher)
    {
    }

    // Starts the instrument with the set-up `adjust` makes of the default
    // one, then makes the main window and connects it; true once the first
    // frame is in.
    bool start(const Adjust &adjust)
    {
        qRegisterMetaType<IODeviceInterface *>();
        IODeviceInterface::registerMetaTypes();
        m_capture.reset(new MessageCapture(MessageCapture::PassOn));
        m_instrument.reset(new SimulatedInstrument);
        if (!m_instrument->startOnRandomLoopback(CommandPort, DataPort))
            return false;
        m_session.reset(new SessionInstrument(m_instrument.get()));
        SessionSetup setup = m_session->setup();
        adjust(setup);
        m_session->setSetup(setup);
        int instance = 1;
        m_window = new MainWindow(instance);
        ProcessObjects::setMainWindow(m_window);
        m_window->setDeviceIndex(0);
        return connectThroughLauncher(m_window, m_launcher, *m_instrument, WaitMs);
    }

    // Deletes the window and waits for the link's thread; false when it does not end.
    bool stop()
    {
        const bool ended = deleteConnectedWindow(m_window, WaitMs);
        m_instrument.reset();
        m_session.reset();
        m_capture.reset();
        return ended;
    }

    // The instrument drops the connection; once the window has let it go,
    // the set-up changes as `adjust` says and the window connects again.
    bool reconnect(const Adjust &adjust)
    {
        T830Object *session = m_window->deviceSessions()->session(1);
        QSignalSpy ended(session, &T830Object::disconnected);
        m_instrument->dropConnections();
        if (!ended.wait(WaitMs) || !QTest::qWaitFor([this] { return !m_window->isConnected(); }, WaitMs))
            return false;
        MessageBoxInfo::instance()->hide();
        SessionSetup setup = m_session->setup();
        adjust(setup);
        m_session->setSetup(setup);
        return connectThroughLauncher(m_window, m_launcher, *m_instrument, WaitMs);
    }

    bool reconnectWithElements(const QList<int> &elements)
    {
        return reconnect([&elements](SessionSetup &setup) {
            setup.elements = elements;
            setup.fittedElements = elements;
            setup.groups.clear();
        });
    }

    // Empties the instrument's log once everything sent so far has arrived.
    bool clearLog() { return InstrumentCommandLog(m_instrument.get()).clear(); }

    // What the program sent since clearLog, less the link's own periodic data
    // request and the flicker model's IFS query, which run on their own timers.
    QByteArray sentSinceClear()
    {
        InstrumentCommandLog log(m_instrument.get());
        if (!log.mark())
            return QByteArrayLiteral("(the instrument stopped answering)");
        QByteArray received = log.beforeMark();
        received.replace(T830Object::DataRequestCommand, "");
        received.replace(FlickerCommands::IfsDataQuery, "");
        return received;
    }

    MainWindow *window() const { return m_window; }
    QUdpSocket *launcher() const { return m_launcher; }
    SimulatedInstrument *instrument() const { return m_instrument.get(); }
    SessionInstrument *sessionInstrument() const { return m_session.get(); }
    MessageCapture *capture() const { return m_capture.get(); }

private:
    QUdpSocket *m_launcher;
    std::unique_ptr<MessageCapture> m_capture;
    std::unique_ptr<SimulatedInstrument> m_instrument;
    std::unique_ptr<SessionInstrument> m_session;
    MainWindow *m_window = nullptr;
};
