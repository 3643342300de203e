#pragma once

#include "ConfigModelFixture.h"
#include "ConnectManager.h"
#include "GcfgDataMeasure.h"
#include "GcfgDataSystem.h"
#include "InstrumentCommandLog.h"
#include "SessionFixture.h"
#include "TestSupport.h"
#include "View.h"

#include <functional>
#include <memory>

// What a settings page's test holds for all its cases: the test settings, the
// measure model (and on request the system model) reaching the real settings
// container through the host, and the simulated instrument connected over
// loopback with the log of the commands it received. The pages' own commands
// leave through the connection, as at program start.
template <class Host = TestHost>
class MeasurePageSession
{
public:
    struct Options
    {
        bool systemModel = false;
        SessionInstrument::Setup setup;
        // Runs between the instrument's start and the connection.
        std::function<void(SessionFixture &)> beforeConnect;
    };

protected:
    bool startSession(const Options &options = Options())
    {
        SessionFixture::registerTypes();
        m_environment.reset(new TestEnvironment);
        m_settings = m_environment->settings();
        TestEnvironment::bindLiveAnalyzer();
        m_model.reset(new GcfgDataMeasure);
        if (options.systemModel)
            m_system.reset(new GcfgDataSystem);
        ConfigModelHost::setCurrent(&m_host);
        View::setCommandSink([](const QString &command) { ConnectManager::instance()->sendCommand(command); });
        if (!m_fixture.start(options.setup))
            return false;
        if (options.beforeConnect)
            options.beforeConnect(m_fixture);
        if (!m_fixture.connectAndWaitForFirstFrame())
            return false;
        m_log.reset(new InstrumentCommandLog(m_fixture.instrument.get()));
        return true;
    }

    void stopSession()
    {
        View::setCommandSink(nullptr);
        m_log.reset();
        m_fixture.stop();
        ConfigModelHost::setCurrent(nullptr);
        m_host.container.reset();
    }

    std::unique_ptr<TestEnvironment> m_environment;
    Settings *m_settings = nullptr;
    std::unique_ptr<GcfgDataMeasure> m_model;
    std::unique_ptr<GcfgDataSystem> m_system;
    Host m_host;
    SessionFixture m_fixture;
    std::unique_ptr<InstrumentCommandLog> m_log;
};
