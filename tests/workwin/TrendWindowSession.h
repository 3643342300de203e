#pragma once

#include "DeviceConnection.h"
#include "GcfgDataTrend.h"
#include "SessionFixture.h"
#include "SettingsKeys.h"
#include "TestSupport.h"
#include "WinTrend.h"

#include <memory>

// The trend model fed by a session with the simulated instrument over
// loopback, and the trend window made after the first frame, as the session
// makes it: what the trend display tests share.
struct TrendWindowSession
{
    std::unique_ptr<TestEnvironment> env;
    SessionFixture fixture;
    std::unique_ptr<GcfgDataTrend> trend;
    std::unique_ptr<WinTrend> window;

    bool start(const QByteArray &settingsFile)
    {
        SessionFixture::registerTypes();
        env.reset(new TestEnvironment);
        TestEnvironment::bindLiveAnalyzer();
        DeviceConnection::setStateSource([] { return true; });
        // As the program start does: the pages' own commands go out through the connection manager.
        View::setCommandSink([](const QString &command) { ConnectManager::instance()->sendCommand(command); });
        trend.reset(new GcfgDataTrend);

        SessionSetup setup;
        setup.settingsFile = settingsFile;
        if (!fixture.start(setup))
            return false;
        T830Object *session = fixture.session.get();
        GcfgDataTrend *model = trend.get();
        QObject::connect(session, &T830Object::sigReloadConfigurationModels, model, [model] { model->cfgDataInit(); });
        QObject::connect(session, &T830Object::updateTrend, model, &GcfgDataTrend::onUpdateTrend,
                         Qt::DirectConnection);
        if (!fixture.connectAndWaitForFirstFrame())
            return false;
        window.reset(new WinTrend);
        window->updateScreenSplit();
        return true;
    }

    void stop()
    {
        window.reset();
        fixture.stop();
        trend.reset();
        DeviceConnection::setStateSource(nullptr);
        View::setCommandSink(nullptr);
    }

    void setHold(bool hold) { env->settings()->setValue(QString(SettingsKeys::SysHoldState), hold); }
    void send(const QString &command) { ConnectManager::instance()->sendCommand(command); }

    // The trend display's commands the instrument received since the last
    // look, in order.
    QStringList trendCommands()
    {
        return fixture.commandsUpToMarker([](const QString &command) {
            return command.contains(QLatin1String(":TRENd:")) && !command.contains(QLatin1String("DATA"));
        });
    }
};
