#pragma once

#include "GlobalDataTypes.h"

#include <QByteArray>
#include <QList>

// The instrument's flicker records, written byte by byte at the offsets of
// its 88-byte layout: the record each frame carries per element, the period
// tables of subtypes 42 and 43, and the count records of subtype 44.
namespace FlickerRecords {

constexpr int Size = 88;
constexpr int RunStateOffset = 0;
constexpr int PeriodNumberOffset = 4;
constexpr int PeriodFinishedOffset = 24;
constexpr int CompletedOffset = 28;
// The instrument sets these once the period's Pst is in and once a Plt value is in.
constexpr int PstReadyOffset = 32;
constexpr int PltReadyOffset = 36;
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
    bool periodFinished = false;
    bool completed = false;
    bool pstReady = true;
    bool pltReady = true;
    float un = 230.0f;
    float frequency = 50.0f;
    float dc = 0.0f;
    float dmax = 0.0f;
    float dt = 0.0f;
    float pst = 0.0f;
    float plt = 0.0f;
};

QByteArray bytes(const Period &period);
// A period table: record k is period k.
QByteArray table(const QList<Period> &periods);
// A count record: the period in progress, the packet number within it, the completed flag.
QByteArray count(qint32 periodCount, qint32 packetNumber, bool completed);
// The record as the program keeps it, for benchmarks that hand it the record directly.
FLICKER_RECORD_TYPE frameRecord(const Period &period);

} // namespace FlickerRecords
