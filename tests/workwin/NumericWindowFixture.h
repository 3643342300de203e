#pragma once

// The numeric window alone with what it needs around it: a private settings
// store, the live analyzer fed through the data hub as the session feeds it,
// the program's resource file for the cell pictures, the numeric model and
// the range window; and the bench's configuration and frames that the
// numeric window's tests send it.
#include "GcfgDataNumeric.h"
#include "HubFixture.h"
#include "RangeWindow.h"
#include "ResourceFile.h"
#include "TestSupport.h"
#include "WinNumeric.h"

#include <QMetaType>

#include <memory>

namespace NumericBench {

using namespace DataBuilders;

// Range list indexes of board type 1 at crest factor 6.
constexpr quint32 Volts300 = 11;
constexpr quint32 Amps5 = 4;

// A test case's change to the frame before it is sent.
using FrameEdit = void (*)(G_GLOBAL_DATA_TABLE_TYPE &block);

// The bench's eight elements of board type 1, each reporting its own ranges.
inline void addBenchElements(ConfigTableBuilder &config)
{
    for (int element = 0; element < GlobalData::ElementCount; ++element)
        config.element(element, 1).trackRanges(element);
}

// The bench's wiring groups: ΣA 3P4W of elements 1-3, ΣB 3P3W(3V3A) of 4-6
// (unless left out), ΣC 1P3W of 7-8.
inline void addBenchGroups(ConfigTableBuilder &config, bool withGroupB = true)
{
    config.wiringGroup(0, Wiring3P4W, {0, 1, 2}, Delta3P4W);
    if (withGroupB)
        config.wiringGroup(1, Wiring3P3W3V3A, {3, 4, 5}, Delta3P3W3V3A);
    config.wiringGroup(2, Wiring1P3W, {6, 7}, DeltaDifference);
}

// Frame 0 with `records` harmonic records in every element and wiring group,
// every element on 300 V / 5 A.
inline MeasurementBlockBuilder benchFrame(quint32 records)
{
    MeasurementBlockBuilder frame;
    frame.fillFrame(0);
    for (int element = 0; element < GlobalData::ElementCount; ++element)
        frame.harmonics(element, records).rangeStatus(element, Volts300, Amps5);
    for (int group = 0; group < GlobalData::WiringGroupCount; ++group)
        frame.groupHarmonics(group, records);
    return frame;
}

// The configuration, then the frame, through the hub; then the analyzer
// places its elements in their wiring groups as it does after a frame.
inline void sendToAnalyzer(const ConfigTableBuilder &config, MeasurementBlockBuilder &frame)
{
    HubFixture::sendConfig(config);
    HubFixture::sendFrame(frame);
    GPowerAnalyzer::instance()->updateElementWiringId();
}

} // namespace NumericBench

Q_DECLARE_METATYPE(NumericBench::FrameEdit)

// A test object's base: setUpNumericWindow() in its initTestCase makes the
// parts in order, tearDownNumericWindow() (or the fixture's end) removes them
// in the reverse order.
class NumericWindowFixture
{
protected:
    void setUpNumericWindow()
    {
        m_env.reset(new TestEnvironment);
        TestEnvironment::bindLiveAnalyzer();
        ResourceFile::registerFile(qEnvironmentVariable("ZENTO_BIN_DIR") + QStringLiteral("/qrc/remote.rcc"));
        m_numeric.reset(new GcfgDataNumeric);
        m_ranges.reset(new RangeWindow);
        m_window.reset(new WinNumeric);
    }

    void tearDownNumericWindow()
    {
        m_window.reset();
        m_ranges.reset();
        m_numeric.reset();
    }

    Settings *settings() { return m_env->settings(); }

    std::unique_ptr<TestEnvironment> m_env;
    std::unique_ptr<GcfgDataNumeric> m_numeric;
    std::unique_ptr<RangeWindow> m_ranges;
    std::unique_ptr<WinNumeric> m_window;
};
