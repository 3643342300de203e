#pragma once

#include "FlickerRecords.h"

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QString>

// The instrument's flicker measurement run. "DISPlay:FLICker:OPERate INIT"
// initializes the elements for some frames, then they are ready; "... STARt"
// runs them (a start while running changes nothing), the period number
// advancing every few frames, until the observation count of periods (in dmax
// mode 24 runs) has completed, when they are ready again with the completed
// flag set; "... RESet" resets them. While it runs, each frame carries a
// count packet (the periods done, the frame within the period as the elapsed
// time in 2-s steps, the completed flag) and a period table of the periods
// done. Until the first operate command the frames keep their own flicker
// records.
class SimulatedFlicker
{
public:
    static constexpr const char *OperateCommand = "DISPlay:FLICker:OPERate";
    static constexpr const char *ModeCommand = "DISPlay:FLICker:MODE";
    static constexpr const char *CountCommand = "DISPlay:FLICker:PARA:COUNT";
    static constexpr int DmaxRuns = 24;
    static constexpr qint32 PeriodTableSubType = 42;
    static constexpr qint32 CountSubType = 44;

    enum RunState { Idle = -1, Reset = 0, Initializing = 1, Ready = 2, Running = 3 };

    struct Setup
    {
        // Off: the operate commands are only received.
        bool simulated = false;
        int initializingFrames = 3;
        int framesPerPeriod = 4;
        // Periods of a flicker-mode run; "DISPlay:FLICker:PARA:COUNT" sets it too.
        int observationCount = 12;
        bool dmaxMode = false;
        // The values of period k (from 0); later periods repeat the last one.
        QList<FlickerRecords::Period> periods;
        // Frozen: the frames repeat the run as it stands, neither period nor time moving on.
        bool held = false;
    };

    void setSetup(const Setup &setup);
    Setup setup() const;

    // The argument of the operate, mode or count command.
    void applyOperate(const QString &argument);
    void applyMode(const QString &argument);
    void applyCount(const QString &argument);

    RunState state() const;
    // The period in progress (from 0), the frame within it and whether the run has completed.
    int period() const;
    int frameInPeriod() const;
    bool isCompleted() const;

    // Moves the run one frame on; the records of the frame's elements, or an
    // empty record while idle.
    QByteArray nextFrameRecord();
    // The count and period-table packets of the frame just made.
    QList<QByteArray> framePackets(qint32 frameId) const;

private:
    // One frame on: initializing gives way to ready, a running period to the next.
    void advance();
    int totalPeriods() const;
    FlickerRecords::Period periodValues(int period) const;

    mutable QMutex m_mutex;
    Setup m_setup;
    RunState m_state = Idle;
    int m_framesInState = 0;
    int m_period = 0;
    int m_frameInPeriod = 0;
    bool m_periodFinished = false;
    bool m_completed = false;
};
