#pragma once

#include "ConfigModelFixture.h"
#include "CycleMeasure.h"
#include "GPowerAnalyzer.h"
#include "GcfgDataFlicker.h"
#include "GcfgDataIecHarmonic.h"
#include "GcfgDataInteg.h"
#include "GcfgDataLVRT.h"
#include "GcfgDataMeasure.h"
#include "GcfgDataSystem.h"
#include "GcfgStoreSetting.h"
#include "InstrumentCommandLog.h"
#include "MessageBoxInfo.h"
#include "RangeTableControls.h"
#include "RangeWindow.h"
#include "SessionFixture.h"
#include "TestSupport.h"

#include <QLabel>
#include <QSettings>
#include <QSignalSpy>
#include <QtTest>

#include <functional>
#include <memory>

// The main window's part for the models, with its own configuration (where
// the IEC run keeps its state).
class RangeWindowHost : public TestHost
{
public:
    QSettings *configuration() const override { return &m_configuration; }

private:
    mutable QSettings m_configuration{QSettings::IniFormat, QSettings::UserScope, QStringLiteral("RangeWindowTest")};
};

// The range window over a session with the simulated instrument, and the
// models whose runs lock it.
class RangeWindowSession
{
public:
    using TableHook = std::function<void(DataBuilders::ConfigTableBuilder &)>;

    std::unique_ptr<TestEnvironment> environment;
    Settings *settings = nullptr;
    std::unique_ptr<GcfgDataSystem> system;
    std::unique_ptr<GcfgDataMeasure> measure;
    GcfgStoreSetting *store = nullptr;
    std::unique_ptr<GcfgDataInteg> integ;
    std::unique_ptr<GcfgDataFlicker> flicker;
    std::unique_ptr<GcfgDataLVRT> lvrt;
    std::unique_ptr<GcfgDataIecHarmonic> iec;
    RangeWindowHost host;
    SessionFixture fixture;
    std::unique_ptr<InstrumentCommandLog> log;
    std::unique_ptr<RangeWindow> window;

    // Starts the instrument with `setup` and connects; the models exist
    // before the window, as at program start.
    bool start(SessionSetup setup)
    {
        SessionFixture::registerTypes();
        environment.reset(new TestEnvironment);
        settings = environment->settings();
        TestEnvironment::bindLiveAnalyzer();
        // The system model links itself to the store and measure models.
        store = GcfgStoreSetting::instance();
        measure.reset(new GcfgDataMeasure);
        system.reset(new GcfgDataSystem);
        integ.reset(new GcfgDataInteg);
        flicker.reset(new GcfgDataFlicker);
        lvrt.reset(new GcfgDataLVRT);
        iec.reset(new GcfgDataIecHarmonic);
        ConfigModelHost::setCurrent(&host);
        // As the main window, before the link: it sees the first table.
        window.reset(new RangeWindow);
        if (!fixture.start(setup) || !fixture.connectAndWaitForFirstFrame())
            return false;
        log.reset(new InstrumentCommandLog(fixture.instrument.get()));
        return true;
    }

    void stop()
    {
        window.reset();
        log.reset();
        fixture.stop();
        ConfigModelHost::setCurrent(nullptr);
        host.container.reset();
    }

    // The instrument reports its table changed by `hook` (after its own set-up)
    // and the window has taken it in, with a frame after it.
    bool reconfigure(const TableHook &hook)
    {
        SessionSetup setup = fixture.sessionInstrument->setup();
        setup.configTable = hook;
        fixture.sessionInstrument->setSetup(setup);
        QSignalSpy tables(GglobalDataTable::instance(), &GglobalDataTable::sigConfigTableChanged);
        ConnectManager::instance()->sendCommand(QStringLiteral("CONFig:TABLe?\n"));
        if (!tables.wait(SessionFixture::WaitMs))
            return false;
        QSignalSpy frames(GglobalDataTable::instance(), &GglobalDataTable::sigDataUpdated);
        return QTest::qWaitFor([&frames] { return frames.count() >= 2; }, SessionFixture::WaitMs);
    }

    QString setting(const QString &key) const { return settings->value(key).toString(); }

    // The shared message box's title and text while it is shown; it is closed.
    static QString takeMessage()
    {
        MessageBoxInfo *box = MessageBoxInfo::instance();
        if (!box->isVisible())
            return QString();
        const QString shown = box->findChild<QLabel *>(QStringLiteral("titleLabel"))->text() + '|'
            + box->findChild<QLabel *>(QStringLiteral("messageLabel"))->text();
        box->close();
        return shown;
    }

    // What the window shows for a range value, as the user reads it.
    static QString rangeLabel(double value, const QString &milliUnit, const QString &unit)
    {
        return value < 1.0 ? QString::number(value * 1000.0, 'g', 6) + milliUnit : QString::number(value, 'g', 6) + unit;
    }
};
