#pragma once

#include "FrameImage.h"

#include <QVector>
#include <QtGlobal>

#include <array>

// The readings the simulated instrument reports and the builders lay out for
// the tests, written into a measurement image at the places WireLayout gives.
namespace DataBuilders {

// One FFT block as the instrument sends it: the header's line count, start
// frequency and step, then the line records (at most 1501 are sent; lines the
// header counts beyond those are zero).
struct FftLine
{
    float values[4];
};
struct FftSpectrum
{
    quint32 lineCount = 0;
    float startFrequency = 0.0f;
    float frequencyStep = 0.0f;
    QVector<FftLine> lines;
};

// The bench spectrum: 1501 lines from 0 Hz in steps of 0.5 Hz; U 230 V at line
// 100 (50 Hz), 23 at 300, 11.5 at 500; I 5 A and 0.5 A at lines 100 and 300;
// P = U × I; Q -50 var at line 100 and 5 at 300.
FftSpectrum knownElementSpectrum();
// The motor's: torque 20 at line 100 and 2 at 300, speed 1500 at line 0.
FftSpectrum knownMotorSpectrum();
constexpr int KnownSpectrumLine = 100;

// The waves the simulated instrument sends: KnownWavePoints points across the
// screen, all valid, from point 0 in steps of 1; each point a (maximum,
// minimum) pair of a sine, the two KnownWaveSpread of the peak apart, the
// maximum reaching the peak. Points beyond the screen continue the sine.
constexpr int KnownWavePoints = 1080;
constexpr double KnownWavePeriods = 2.0;
constexpr double KnownWaveSpread = 0.06;
// The ranges the simulated instrument reports for every element: index 10 of
// the voltage list of board type 1 (150 V) and index 4 of its current list (5 A).
constexpr quint32 KnownVoltageRangeIndex = 10;
constexpr float KnownVoltageRange = 150.0f;
constexpr quint32 KnownCurrentRangeIndex = 4;
constexpr float KnownCurrentRange = 5.0f;

// The phasors the simulated instrument reports: every element's fundamental
// U 1 V, I 1 A at phi 30 degrees; every wiring group's voltages 120 degrees
// apart, currents 30 degrees behind them; element 1's voltage, the PLL source,
// at 50 Hz.
constexpr float KnownFundamentalU = 1.0f;
constexpr float KnownFundamentalI = 1.0f;
constexpr float KnownFundamentalPhi = 30.0f;
constexpr std::array<float, 5> KnownGroupAngles = {120.0f, 240.0f, 30.0f, 150.0f, 270.0f};
constexpr float KnownUnbalanceNegative = 0.25f;
constexpr float KnownUnbalanceZero = 0.125f;
constexpr float KnownPllFrequency = 50.0f;

// Expected values of the pattern written by KnownFrame::fill.
float urmsOf(int element, int frame = 0);
float irmsOf(int element);
float powerOf(int element, int powerRecord);
float harmonicVoltageOf(int element, int order);
float groupUrmsOf(int group);
float motorSpeedOf(int motor);

} // namespace DataBuilders

// Writers of those readings into an image (or into one block of it, given by
// its first byte).
namespace KnownFrame {

// Distinct, recognisable values in every record the program reads: Urms of
// element e is 100 + e + frame, Irms 1 + e, and so on.
void fill(FrameImage &image, int frame = 0);
// Harmonic records of every order, `recordCount` of them counted present.
void harmonics(FrameImage &image, int element, quint32 recordCount);
void groupHarmonics(FrameImage &image, int group, quint32 recordCount);
void rangeStatus(FrameImage &image, int element, quint32 voltage, quint32 current);
// The element's order-1 record: U, I and phi (degrees), with P, S, Q and
// lambda that follow from them; at least two harmonic records counted.
void fundamental(FrameImage &image, int element, float u, float i, float phi);
// The wiring group's phase angles phiU1-U2, phiU1-U3, phiU1-I1, phiU1-I2,
// phiU1-I3 (degrees) and its unbalances Unb(-) and Unb(0) (percent).
void groupPhaseAngles(FrameImage &image, int group, const std::array<float, 5> &angles,
                      float unbalanceNegative = 0.0f, float unbalanceZero = 0.0f);
void elementSpectrum(FrameImage &image, int element, const DataBuilders::FftSpectrum &spectrum);
void motorSpectrum(FrameImage &image, const DataBuilders::FftSpectrum &spectrum);

// A wave header block, a block of wave points and a pair of FFT blocks.
void writeWaveHeader(char *header, qint32 pointsPerWidth, qint32 validPoints, qint32 firstPoint = 0,
                     qint32 pointStep = 1);
// Point `point` of the known wave: its maximum and minimum.
struct WavePoint
{
    float maximum;
    float minimum;
};
WavePoint knownWavePoint(double peak, int point, double phase = 0.0);
void writeKnownWave(char *points, double peak, double phase = 0.0);
void writeFftBlocks(char *headerBlock, char *lineBlock, const DataBuilders::FftSpectrum &spectrum);

} // namespace KnownFrame
