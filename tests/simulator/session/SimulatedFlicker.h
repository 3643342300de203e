#pragma once

#include "FlickerRecords.h"

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QString>
#include <QVector>

// The instrument's flicker measurement run. "DISPlay:FLICker:OPERate INIT"
// initializes the elements for some frames, then they are ready; "... STARt"
// runs them (a start while running changes nothing), the period number
// advancing every few frames, until the observation count of periods (in dmax
// mode 24 runs) has completed, when they are ready again with the completed
// flag set; "... RESet" resets them. While it runs, each frame carries a
// count packet (the periods done, the frame within the period as the elapsed
// time in 2-s steps, the completed flag) and a period table of the periods
// done. Until the first operate command the frames keep their own flicker
// records. While it runs, each frame also brings a new IFS block (1500
// samples of a triangle that goes on from frame to frame), and the frame after
// a period finished carries the CPF curves of that period, one chunk per
// measured element (":FLICker:ELEMent<n> 0|1" takes an element out or
// back in); both only when the program asked for flicker data.
class SimulatedFlicker
{
public:
    static constexpr const char *OperateCommand = "DISPlay:FLICker:OPERate";
    static constexpr const char *ModeCommand = "DISPlay:FLICker:MODE";
    static constexpr const char *CountCommand = "DISPlay:FLICker:PARA:COUNT";
    // ":FLICker:ELEMent<n> <0|1>": element n measured or not.
    static constexpr const char *ElementCommandPrefix = ":FLICker:ELEMent";
    static constexpr int DmaxRuns = 24;
    static constexpr qint32 PeriodTableSubType = 42;
    static constexpr qint32 CountSubType = 44;
    static constexpr qint32 CpfSubType = 9;
    static constexpr int CpfPoints = 1000;
    static constexpr float IfsPeak = 800.0f;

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
    // The whole ":FLICker:ELEMent<n> <0|1>" command.
    void applyElementMeasured(const QString &command);
    // The elements whose CPF curves the instrument sends (all eight at first),
    // bit n for element n + 1; the instrument's own settings give them.
    quint32 measuredElements() const;
    void setMeasuredElements(quint32 mask);
    // The measured elements a settings file names ("Flicker\\FlickerElemDisplay" under
    // "[GUI]"), or all eight when it names none.
    static quint32 measuredElementsOf(const QByteArray &settingsFile);

    RunState state() const;
    // The period in progress (from 0), the frame within it and whether the run has completed.
    int period() const;
    int frameInPeriod() const;
    bool isCompleted() const;

    // Moves the run one frame on; the records of the frame's elements, or an
    // empty record while idle.
    QByteArray nextFrameRecord();
    // The IFS block of the frame just made: empty unless the run made a new one.
    QVector<float> frameIfsBlock() const;
    // The count and period-table packets of the frame just made and, when the
    // program asked for flicker data, the CPF curves of a period just
    // finished, one chunk for each measured element of `present`. The period
    // records' open bytes hold `openFiller`.
    QList<QByteArray> framePackets(qint32 frameId, bool flickerAsked = false, const QList<int> &present = {},
                                   quint8 openFiller = 0) const;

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
    // The period whose CPF curves the next frame carries, or -1.
    int m_cpfPending = -1;
    int m_cpfToSend = -1;
    // Samples of the IFS triangle sent so far in this run.
    int m_ifsSamplesSent = 0;
    bool m_ifsNew = false;
    quint32 m_measured = 0xFF;
};
