#pragma once

#include "GlobalDataTypes.h"

#include <QByteArray>
#include <QList>
#include <QVector>

// The instrument's flicker records, written byte by byte at the offsets of
// its 88-byte layout: the record each frame carries per element, the period
// tables of subtypes 42 and 43, and the count records of subtype 44.
namespace FlickerRecords {

constexpr int Size = 88;
constexpr int RunStateOffset = 0;
constexpr int PeriodNumberOffset = 4;
constexpr int CpfPointCountOffset = 12;
constexpr int IfsFlagOffset = 16;
constexpr int PeriodFinishedOffset = 24;
constexpr int CompletedOffset = 28;
constexpr int UnOffset = 48;
constexpr int FrequencyOffset = 52;
constexpr int DcOffset = 56;
constexpr int DmaxOffset = 60;
constexpr int DtOffset = 64;
constexpr int PstOffset = 68;
constexpr int PltOffset = 72;
constexpr int CountRecordSize = 12;
constexpr qint32 Running = 3;

// One observation period (in dmax mode one run) as the instrument reports it.
struct Period
{
    qint32 runState = Running;
    // From 0.
    qint32 periodNumber = 0;
    // The points of the period's CPF curve, as the instrument counts them.
    qint32 cpfPointCount = 0;
    // A new IFS block follows the record in the frame's element area.
    bool ifsFlag = false;
    bool periodFinished = false;
    bool completed = false;
    float un = 230.0f;
    float frequency = 50.0f;
    float dc = 0.0f;
    float dmax = 0.0f;
    float dt = 0.0f;
    float pst = 0.0f;
    float plt = 0.0f;
};

// The record's open bytes (those its layout places nothing in) hold `filler`.
QByteArray bytes(const Period &period, quint8 filler = 0);
// A period table: record k is period k.
QByteArray table(const QList<Period> &periods, quint8 filler = 0);
// A count record: the period in progress, the packet number within it, the completed flag.
QByteArray count(qint32 periodCount, qint32 packetNumber, bool completed);
// A CPF curve as the instrument sends it: `points` pairs of 32-bit floats,
// the cumulative probability as a fraction, then the flicker level. The known
// curve falls from 1 to 0 as 1 - t² over t = point / (points - 1), while its
// level climbs logarithmically from 0.01 to 10000.
constexpr int CpfPointSize = 8;
constexpr int CpfProbabilityOffset = 0;
constexpr int CpfLevelOffset = 4;
float cpfProbability(int point, int points);
float cpfLevel(int point, int points);
QByteArray cpfCurve(int points);

// The known IFS shape: a triangle that climbs from 0 to `peak` over 750
// samples (one division of the IFS plot) and falls back over the next 750,
// starting at sample `first` of the run.
constexpr int IfsHalfWave = 750;
// The samples of the IFS block a frame carries after each element's record.
constexpr int IfsBlockSamples = 1500;
float ifsSample(int index, float peak);
QVector<float> ifsTriangle(int count, float peak, int first = 0);
// Samples as an IFS answer (subtype 45) carries them: 32-bit floats, each
// measured element's run in turn.
QByteArray ifsPayload(const QList<QVector<float>> &runs);

// The record as the program keeps it, for benchmarks that hand it the record directly.
FLICKER_RECORD_TYPE frameRecord(const Period &period);

} // namespace FlickerRecords
