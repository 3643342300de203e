#pragma once

#include "FrameImage.h"

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QString>

// The instrument's integration. "INTEGrate:STARt" starts the elements it
// names (all of them without names), or continues them when held;
// "INTEGRATE:STOP" holds the integrating ones; "INTEGRATE:RESet" resets all.
// While an element integrates, every frame adds the frame's period to its
// integration time and P, S, Q and I times that period to WP (WP+ and WP-
// by the sign of P), WS, WQ and q (q+, q-); held it keeps them, reset clears
// them. Each change is reported as a status packet of subtype 26: with the
// common codes 2600 + state after a start without names, with the element
// codes 2600 + 10 x element number + state after a start that named them.
class SimulatedIntegration
{
public:
    static constexpr qint32 StatusSubType = 26;
    static constexpr const char *StartCommand = "INTEGrate:STARt";
    static constexpr const char *StopCommand = "INTEGRATE:STOP";
    static constexpr const char *ResetCommand = "INTEGRATE:RESet";
    // The reported states.
    static constexpr quint32 StatusBase = 2600;
    static constexpr quint32 StartState = 1;
    static constexpr quint32 HoldState = 2;
    static constexpr quint32 ResetState = 3;

    enum State { Reset, Integrating, Held };

    // Each returns the status packets that report the change.
    QList<QByteArray> applyStart(const QString &arguments);
    QList<QByteArray> applyStop();
    QList<QByteArray> applyReset();

    State state(int element) const;
    // Moves every integrating element one frame of `periodMs` on, from the
    // frame's readings (power record 0, Irms), and writes the integration
    // fields of every element of `elements` into the frame's basic records.
    void advance(FrameImage &image, const QList<int> &elements, int periodMs);

private:
    struct Run
    {
        State state = Reset;
        qint64 timeMs = 0;
        double wp = 0.0, wpPlus = 0.0, wpMinus = 0.0, ws = 0.0, wq = 0.0;
        double q = 0.0, qPlus = 0.0, qMinus = 0.0;
    };
    static constexpr int ElementCount = 8;

    // The report of one element's new state, or the common one.
    QByteArray report(int element, quint32 state) const;

    mutable QMutex m_mutex;
    Run m_runs[ElementCount];
    // The last start named its elements: the reports go per element.
    bool m_perElement = false;
};
