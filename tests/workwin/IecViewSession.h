#pragma once

// The IEC harmonic model fed by the simulated instrument's frozen frame over
// loopback, with the live IEC values of element 1 that a test chooses, the
// range window that gives the peak ranges and the data hub refreshing the
// model on every frame as it does while the IEC window is shown.
#include "DeviceConnection.h"
#include "GPowerAnalyzer.h"
#include "GcfgDataIecHarmonic.h"
#include "GglobalDataTable.h"
#include "IecMeasurementBuilder.h"
#include "MeasureWindow.h"
#include "RangeWindow.h"
#include "ResourceFile.h"
#include "SessionFixture.h"
#include "TestSupport.h"

#include <memory>

class IecViewSession
{
public:
    using Iec = GcfgDataIecHarmonic;
    // Element 1's P spectrum is the builder's (entry k is k W, 100 W the
    // largest) with one negative entry.
    static constexpr int NegativeEntry = 3;
    static constexpr float NegativePower = -50.0f;

    static DataBuilders::IecLiveValues elementOneValues()
    {
        DataBuilders::IecLiveValues values = DataBuilders::knownIecLiveValues(0);
        values.spectrum[NegativeEntry].first = NegativePower;
        return values;
    }

    bool start()
    {
        SessionFixture::registerTypes();
        qRegisterMetaType<MEAUSRE_WINDOW>("MEAUSRE_WINDOW");
        env.reset(new TestEnvironment);
        TestEnvironment::bindLiveAnalyzer();
        if (!ResourceFile::registerFile(qEnvironmentVariable("ZENTO_BIN_DIR") + QStringLiteral("/qrc/remote.rcc")))
            return false;
        DeviceConnection::setStateSource([] { return true; });
        ranges.reset(new RangeWindow);
        iec.reset(new Iec);
        SessionSetup setup;
        setup.iecLive[0] = elementOneValues();
        setup.iecLive[1] = DataBuilders::knownIecLiveValues(1);
        // The known frame 0 in every push: the readings hold still.
        setup.frozenFrame = [](FrameImage &) {};
        if (!fixture.start(setup) || !fixture.connectAndWaitForFirstFrame())
            return false;
        // The live values come with the frames once the IEC display asks for them.
        if (!fixture.askForData(DisplayQueries::IecHarmonic))
            return false;
        GglobalDataTable::instance()->setShownWindows(MW_IEC_HARMONIC);
        return waitForFrames(2);
    }

    void stop()
    {
        GglobalDataTable::instance()->setShownWindows(0);
        fixture.sendMarkerAndWait();
        fixture.stop();
        iec.reset();
        ranges.reset();
        DeviceConnection::setStateSource(nullptr);
    }

    // Waits for frames made after the call; the hub has refreshed the model with each.
    bool waitForFrames(int count)
    {
        QSignalSpy frames(GglobalDataTable::instance(), &GglobalDataTable::sigDataUpdated);
        return QTest::qWaitFor([&frames, count] { return frames.count() >= count; }, SessionFixture::WaitMs);
    }

    // The instrument sends these live values for the element from its next frame on.
    bool sendLiveValues(int element, const DataBuilders::IecLiveValues &values)
    {
        SessionSetup setup = fixture.sessionInstrument->setup();
        setup.iecLive[element] = values;
        fixture.sessionInstrument->setSetup(setup);
        // A frame may have been on its way with the old values.
        return waitForFrames(2);
    }

    std::unique_ptr<TestEnvironment> env;
    std::unique_ptr<RangeWindow> ranges;
    std::unique_ptr<Iec> iec;
    SessionFixture fixture;
};
