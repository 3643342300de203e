#pragma once

// A flicker model fed by the simulated instrument's flicker traffic through a
// session over loopback, for the tests of the flicker numeric page and its
// tables, and a main-window stand-in whose central stack a test sizes.
#include "DeviceConnection.h"
#include "FlickerRecords.h"
#include "GcfgDataFlicker.h"
#include "GglobalDataTable.h"
#include "ResourceFile.h"
#include "SessionFixture.h"
#include "StackHost.h"
#include "TestSupport.h"

#include <functional>
#include <memory>

class FlickerSession
{
public:
    using Flicker = GcfgDataFlicker;
    using Period = FlickerRecords::Period;

    // The settings file the instrument sends: elements 1 to 3 measured, element 1 displayed.
    static QByteArray settingsFile() { return "[SYS]\nUPDATERATE=100\n[GUI]\nFlicker\\FlickerElemDisplay=7\n"; }

    // A period with every quantity well inside the default limits.
    static Period quietPeriod(int number)
    {
        Period period;
        period.periodNumber = number - 1;
        period.periodFinished = true;
        period.dc = 1.0f;
        period.dmax = 2.0f;
        period.dt = 100.0f;
        period.pst = 0.5f;
        period.plt = 0.3f;
        return period;
    }

    static QList<Period> quietPeriods(int count)
    {
        QList<Period> periods;
        for (int number = 1; number <= count; ++number)
            periods << quietPeriod(number);
        return periods;
    }

    // The instrument has the given elements (indexes from 0), or every element.
    bool start(const QList<int> &elements = {})
    {
        SessionFixture::registerTypes();
        env.reset(new TestEnvironment);
        TestEnvironment::bindLiveAnalyzer();
        if (!ResourceFile::registerFile(qEnvironmentVariable("ZENTO_BIN_DIR") + QStringLiteral("/qrc/remote.rcc")))
            return false;
        DeviceConnection::setStateSource([] { return true; });
        flicker.reset(new Flicker);
        SessionSetup setup;
        setup.settingsFile = settingsFile();
        if (!elements.isEmpty())
            setup.elements = elements;
        if (!fixture.start(setup))
            return false;
        QObject::connect(fixture.session.get(), &T830Object::updateFlicker, flicker.get(),
                         &Flicker::onRecevicePackets);
        const bool connected = fixture.connectAndWaitForFirstFrame();
        GglobalDataTable::instance()->setShownWindows(0);
        return connected;
    }

    void stop()
    {
        fixture.sendMarkerAndWait();
        fixture.stop();
        flicker.reset();
        DeviceConnection::setStateSource(nullptr);
    }

    void store(const char *key, const QVariant &value) { env->settings()->setValue(QString::fromLatin1(key), value); }
    QVariant stored(const char *key) { return env->settings()->value(QString::fromLatin1(key)); }

    // Default limits and switches, flicker mode, elements 1 to 3 measured,
    // element 1 displayed, 24 periods; loaded, and no frame records of its own.
    void loadDefaults()
    {
        GglobalDataTable::instance()->setShownWindows(0);
        SessionSetup setup = fixture.sessionInstrument->setup();
        setup.flickerRecords.clear();
        fixture.sessionInstrument->setSetup(setup);
        store(FlickerKeys::MeasureMode, Flicker::FlickerMode);
        store(FlickerKeys::ElementsMeasured, 7);
        store(FlickerKeys::ElementDisplayed, 0);
        store(FlickerKeys::Count, 24);
        store(FlickerKeys::PageIndex, 1);
        for (const char *key : {FlickerKeys::JudgeDcOn, FlickerKeys::JudgeDmaxOn, FlickerKeys::JudgeDtOn,
                                FlickerKeys::JudgePstOn, FlickerKeys::JudgePltOn})
            store(key, true);
        store(FlickerKeys::DcLimit, 3.3);
        store(FlickerKeys::DmaxLimit, 4.0);
        store(FlickerKeys::DtLimit, 500);
        store(FlickerKeys::PstLimit, 1.0);
        store(FlickerKeys::PltLimit, 0.65);
        store(FlickerKeys::MoveMode, false);
        flicker->cfgDataInit();
        fixture.sendMarkerAndWait();
        fixture.instrument->clearLog();
    }

    // Every measured element running.
    void run()
    {
        flicker->setOperate(Flicker::OperateInitialize);
        flicker->setOperate(Flicker::OperateStart);
    }

    // The instrument sends one flicker packet; true once the session handed it on.
    bool deliver(qint32 subType, const QByteArray &payload)
    {
        QSignalSpy passedOn(fixture.session.get(), &T830Object::updateFlicker);
        fixture.sessionInstrument->sendFlickerPacket(subType, payload);
        return passedOn.wait(SessionFixture::WaitMs);
    }

    // The displayed element's periods so far: its period counter, then its period table.
    bool deliverPeriods(const QList<Period> &periods, int counter, bool completed = false)
    {
        return deliver(Flicker::CountSubType, FlickerRecords::count(counter, 1, completed))
            && deliver(Flicker::PeriodTableSubType, FlickerRecords::table(periods));
    }

    // The frames carry these records of elements; the model has taken them once `taken` holds.
    bool feedFrames(const QMap<int, Period> &records, const std::function<bool()> &taken)
    {
        SessionSetup setup = fixture.sessionInstrument->setup();
        for (auto it = records.cbegin(); it != records.cend(); ++it)
            setup.flickerRecords[it.key()] = FlickerRecords::bytes(it.value());
        fixture.sessionInstrument->setSetup(setup);
        return QTest::qWaitFor(taken, SessionFixture::WaitMs);
    }

    std::unique_ptr<TestEnvironment> env;
    SessionFixture fixture;
    std::unique_ptr<Flicker> flicker;
};
