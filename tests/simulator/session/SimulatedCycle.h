#pragma once

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QString>

// The instrument's cycle-by-cycle measurement. ":CBCycle:STARt" reports
// status 1 (event 2200) and from then on every frame measures a few more
// cycles and reports their count (event 2203), until the configured count
// (":CBCycle:COUNt n", 100 by default) is reached and status 2 is reported;
// ":CBCycle:RESet" reports status 0 and forgets the cycles. Once
// ":CBCycle:DATA? first,rows" has asked for them (until ":ClEar:DATA:TPYE"),
// every frame carries the records of the measured cycles of the asked rows
// (":CBCycle:DISPlay:PAGE p" moves them to page p), a page of 20 rows by ten
// list items, the unused records marked by the key -1. A cycle's values tell
// which it is: see valueOf. The over-range events 2201 and 2202 come only
// when a test sends them (overRangePacket).
class SimulatedCycle
{
public:
    static constexpr const char *StartCommand = ":CBCycle:STARt";
    static constexpr const char *ResetCommand = ":CBCycle:RESet";
    static constexpr const char *CountCommand = ":CBCycle:COUNt";
    static constexpr const char *PageCommand = ":CBCycle:DISPlay:PAGE";
    static constexpr const char *DataQuery = ":CBCycle:DATA?";

    static constexpr qint32 DataSubType = 20;
    static constexpr qint32 StatusSubType = 22;
    static constexpr quint32 StatusEvent = 2200;
    static constexpr quint32 SpeedOverRangeEvent = 2201;
    static constexpr quint32 TorqueOverRangeEvent = 2202;
    static constexpr quint32 CountEvent = 2203;
    enum Status : qint32 { Reset = 0, Measuring = 1, Complete = 2 };

    // The record: key (cycle << 16 | list item) at 0, range flag at 4, value at 8.
    static constexpr int RecordSize = 16;
    static constexpr int KeyOffset = 0;
    static constexpr int RangeFlagOffset = 4;
    static constexpr int ValueOffset = 8;
    static constexpr qint32 UnusedKey = -1;
    static constexpr int ListItems = 10;
    static constexpr int RowsPerPage = 20;
    static constexpr int DefaultCycleCount = 100;
    static constexpr int DefaultCyclesPerFrame = 7;

    // Run r (counted from 1 per start), cycle c, list item i: 1000 (i + 1) + c + r / 10.
    static double valueOf(int run, int cycle, int item) { return 1000.0 * (item + 1) + cycle + 0.1 * run; }
    // Every seventh cycle has a range mark on list item 0, cycling through 1, 2 and 3.
    static qint32 rangeFlagOf(int cycle, int item) { return item == 0 && cycle % 7 == 6 ? 1 + (cycle / 7) % 3 : 0; }

    static QByteArray record(qint32 key, qint32 rangeFlag, double value);
    static QByteArray eventPacket(quint32 event, const QByteArray &payload);
    static QByteArray statusPacket(qint32 status);
    static QByteArray countPacket(qint32 count);
    static QByteArray overRangePacket(quint32 event, bool overRange);

    QList<QByteArray> applyStart();
    QList<QByteArray> applyReset();
    // The argument of the count command.
    void applyCount(const QString &argument);
    // "first,rows" of the data query.
    void applyDataQuery(const QString &arguments);
    void applyPage(const QString &argument);
    // Whether the program's data queries select the cycle data.
    void setRequested(bool requested);
    void setCyclesPerFrame(int cycles);

    qint32 status() const;
    int measuredCycles() const;
    int run() const;

    QList<QByteArray> framePackets(qint32 frameId);

private:
    mutable QMutex m_mutex;
    qint32 m_status = Reset;
    int m_cycleCount = DefaultCycleCount;
    int m_cyclesPerFrame = DefaultCyclesPerFrame;
    int m_measured = 0;
    int m_run = 0;
    bool m_requested = false;
    int m_firstRow = 0;
    int m_rows = RowsPerPage;
};
