#pragma once

// A wave model fed through the data hub with known sines, as the session
// feeds it, and what the wave display tests compute about its drawing: the
// full scales from the reported ranges and the crest factor, the rows and
// columns of the samples, and colour tests for antialiased lines.
#include "GcfgDataMotor.h"
#include "GcfgDataWave.h"
#include "GcfgDataWaveOperation.h"
#include "HubFixture.h"
#include "MeasureWindow.h"
#include "PixelProbe.h"
#include "RangeWindow.h"
#include "RecordingPaintDevice.h"
#include "TestSupport.h"
#include "WinWave_Plotter.h"

#include <QImage>
#include <QPicture>
#include <QtTest>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>

using Wave = GcfgDataWave;

namespace WaveDisplay {

using namespace DataBuilders;

// 1082 x 677 is the reference plot area: ratio 1 in both directions.
constexpr int PlotterWidth = 1082;
constexpr int PlotterHeight = 677;
constexpr int Margin = WinWave_Plotter::LeftMargin;
constexpr int PlotWidth = PlotterWidth - Margin;
inline const QColor U1Colour("#EFEA3A");
inline const QColor I1Colour("#6AB82D");
inline const QColor U2Colour("#AB539B");
inline const QColor GridGrey(80, 80, 80);

// The full scale of a wave over a reported range: the instrument doubles the
// range for a crest factor of 3; the scale is the crest factor's magnitude
// times that range.
inline double fullScaleOf(float range, float crest)
{
    const double doubling = std::fabs(crest - 3.0f) < 1e-6f ? 2.0 : 1.0;
    return std::fabs(crest) * range * doubling;
}

using PixelProbe::carries;
using PixelProbe::colourNear;
using PixelProbe::pixelsOf;

// The widget row of a value on the reference-sized screen.
inline int rowOf(double value, double fullScale, double offsetRate = 0.0)
{
    return PixelProbe::waveRow(value, fullScale, PlotterHeight, offsetRate);
}

inline double columnOf(int point)
{
    return Margin + double(PlotWidth) * point / KnownWavePoints;
}

class WaveDisplayFixture
{
public:
    std::unique_ptr<TestEnvironment> m_env;
    std::unique_ptr<GcfgDataWaveOperation> m_operation;
    std::unique_ptr<GcfgDataMotor> m_motor;
    std::unique_ptr<Wave> m_wave;
    std::unique_ptr<RangeWindow> m_ranges;
    std::unique_ptr<MeasurementBlockBuilder> m_frame;
    float m_crest = 3.0f;

    void writeSettingsFile(const QByteArray &text) { QVERIFY(m_env->writeSettingsFile(text)); }

    // The configuration the frames then fill: the given elements on board
    // type 1 reporting the known ranges, with the crest factor.
    void configure(const QList<int> &elements, float crest, bool motorInSlot8 = false)
    {
        m_crest = crest;
        ConfigTableBuilder config;
        for (int e : elements) {
            config.element(e).trackRanges(e);
            config.board(e).voltageRangeCode = KnownVoltageRangeIndex;
            config.board(e).currentRangeCode = KnownCurrentRangeIndex;
        }
        config.crestFactor(crest);
        if (motorInSlot8)
            config.motorInSlot8();
        HubFixture::sendConfig(config);
        emit GPowerAnalyzer::instance()->sigDeviceConnected(QStringLiteral("R9-08"));
    }

    double voltageScale() const { return fullScaleOf(KnownVoltageRange, m_crest); }
    double currentScale() const { return fullScaleOf(KnownCurrentRange, m_crest); }

    // A frame of known sines peaking at half the full scale, through the hub
    // into the shown wave window's model; the wave button's range refresh first.
    void sendWaves(int pointsPerWidth = KnownWavePoints, int validPoints = KnownWavePoints)
    {
        std::memset(&m_frame->block(), 0, sizeof(G_GLOBAL_DATA_TABLE_TYPE));
        for (int e = 0; e < GlobalData::ElementCount; ++e) {
            writeWaveHeader(m_frame->element(e).header, pointsPerWidth, validPoints);
            writeKnownWave(m_frame->element(e).voltageSamples, 0.5 * voltageScale());
            writeKnownWave(m_frame->element(e).currentSamples, 0.5 * currentScale(), -0.3);
            m_frame->rangeStatus(e, KnownVoltageRangeIndex, KnownCurrentRangeIndex);
        }
        writeWaveHeader(m_frame->motor().header, pointsPerWidth, validPoints);
        writeKnownWave(m_frame->motor().firstSamples, 5.0);
        writeKnownWave(m_frame->motor().secondSamples, 5.0);
        m_wave->slotRangeUpdate();
        GglobalDataTable::instance()->setShownWindows(MW_WAVE);
        HubFixture::sendFrame(*m_frame);
    }

    const SAMPLE_TYPE &u1(int point) { return m_frame->element(0).voltageSamples[point]; }
    const SAMPLE_TYPE &i1(int point) { return m_frame->element(0).currentSamples[point]; }

    void setUpEnvironment()
    {
        m_env.reset(new TestEnvironment);
        TestEnvironment::bindLiveAnalyzer();
        m_frame.reset(new MeasurementBlockBuilder);
        m_ranges.reset(new RangeWindow);
        m_operation.reset(new GcfgDataWaveOperation);
        m_motor.reset(new GcfgDataMotor);
        m_motor->cfgDataInit();
    }

    // A fresh store and model over eight elements with crest factor 3.
    void freshModel()
    {
        writeSettingsFile("[GUI]\n");
        GglobalDataTable::instance()->setShownWindows(0);
        configure({0, 1, 2, 3, 4, 5, 6, 7}, 3.0f);
        m_wave.reset(new Wave);
        m_wave->cfgDataInit();
    }

    void tearDownEnvironment()
    {
        m_wave.reset();
        m_motor.reset();
        m_operation.reset();
        m_ranges.reset();
    }
};

} // namespace WaveDisplay
