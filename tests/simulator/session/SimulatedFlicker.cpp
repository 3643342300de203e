/*
 * Simulates a flicker run as a state machine that moves once per frame. The apply methods turn
 * command arguments into a new state or setup; nextFrameRecord() moves the run on and leaves flags
 * in the members, which frameIfsBlock() and framePackets() read without changing them. Call
 * nextFrameRecord() first for a frame, since the other two describe the frame it made last. The
 * public methods that touch members lock m_mutex, which is not recursive, so the private helpers
 * take no lock and expect the caller to hold it.
 */
#include "SimulatedFlicker.h"

#include "SimulatorPackets.h"

#include <QMutexLocker>
#include <QRegularExpression>

#include <algorithm>

// Replaces the whole setup, including a count or mode set by command; the state and counters of a
// run in progress stay as they are.
void SimulatedFlicker::setSetup(const Setup &setup)
{
    QMutexLocker lock(&m_mutex);
    m_setup = setup;
}

SimulatedFlicker::Setup SimulatedFlicker::setup() const
{
    QMutexLocker lock(&m_mutex);
    return m_setup;
}

void SimulatedFlicker::applyOperate(const QString &argument)
{
    QMutexLocker lock(&m_mutex);
    if (!m_setup.simulated)
        return;
    const QString operation = argument.trimmed().toUpper();
    if (operation == QLatin1String("INIT")) {
        m_state = Initializing;
    } else if (operation == QLatin1String("START")) {
        // The program sends its start twice: the second finds the run going.
        if (m_state == Running)
            return;
        m_state = Running;
    } else if (operation == QLatin1String("RESET")) {
        m_state = Reset;
    } else {
        return;
    }
    // An accepted command zeroes the counters, so a START after a completed run begins again at
    // period 0 and IFS sample 0. The element mask is kept.
    m_framesInState = 0;
    m_period = 0;
    m_frameInPeriod = 0;
    m_periodFinished = false;
    m_completed = false;
    m_cpfPending = -1;
    m_cpfToSend = -1;
    m_ifsSamplesSent = 0;
    m_ifsNew = false;
}

void SimulatedFlicker::applyMode(const QString &argument)
{
    QMutexLocker lock(&m_mutex);
    m_setup.dmaxMode = argument.trimmed().compare(QLatin1String("DMAX"), Qt::CaseInsensitive) == 0;
}

void SimulatedFlicker::applyCount(const QString &argument)
{
    bool isNumber = false;
    const int count = argument.trimmed().toInt(&isNumber);
    QMutexLocker lock(&m_mutex);
    // Text that is no integer, or a count of 0 or less, leaves the old count in place.
    if (isNumber && count > 0)
        m_setup.observationCount = count;
}

// The prefix is cut off by its length, not compared, so the caller must have matched it. For
// ":FLICker:ELEMent3 0" the rest is "3", element becomes 2 and bit 2 is cleared: a mask of 0xFF
// turns into 0xFB.
void SimulatedFlicker::applyElementMeasured(const QString &command)
{
    const QString header = command.section(QLatin1Char(' '), 0, 0);
    bool isNumber = false;
    const int element = header.mid(int(qstrlen(ElementCommandPrefix))).toInt(&isNumber) - 1;
    if (!isNumber || element < 0 || element >= 8)
        return;
    // Anything but "1", a missing argument too, takes the element out.
    const bool on = command.section(QLatin1Char(' '), 1).trimmed() == QLatin1String("1");
    QMutexLocker lock(&m_mutex);
    if (on)
        m_measured |= 1u << element;
    else
        m_measured &= ~(1u << element);
}

quint32 SimulatedFlicker::measuredElements() const
{
    QMutexLocker lock(&m_mutex);
    return m_measured;
}

void SimulatedFlicker::setMeasuredElements(quint32 mask)
{
    QMutexLocker lock(&m_mutex);
    m_measured = mask;
}

quint32 SimulatedFlicker::measuredElementsOf(const QByteArray &settingsFile)
{
    // Multiline lets ^ and $ match at each line of the file, and \s* takes in the carriage return
    // of a CRLF ending. A value of 5 means elements 1 and 3; bits above the eighth are masked off.
    static const QRegularExpression key(QStringLiteral("^Flicker\\\\FlickerElemDisplay=(\\d+)\\s*$"),
                                        QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = key.match(QString::fromLatin1(settingsFile));
    return match.hasMatch() ? match.captured(1).toUInt() & 0xFFu : 0xFFu;
}

SimulatedFlicker::RunState SimulatedFlicker::state() const
{
    QMutexLocker lock(&m_mutex);
    return m_state;
}

int SimulatedFlicker::period() const
{
    QMutexLocker lock(&m_mutex);
    return m_period;
}

int SimulatedFlicker::frameInPeriod() const
{
    QMutexLocker lock(&m_mutex);
    return m_frameInPeriod;
}

bool SimulatedFlicker::isCompleted() const
{
    QMutexLocker lock(&m_mutex);
    return m_completed;
}

int SimulatedFlicker::totalPeriods() const
{
    return m_setup.dmaxMode ? DmaxRuns : m_setup.observationCount;
}

// With two entries set, periods 0 and 1 use their own and period 5 uses entry 1. The point count
// is overwritten so that it agrees with the curves framePackets() builds.
FlickerRecords::Period SimulatedFlicker::periodValues(int period) const
{
    FlickerRecords::Period values;
    if (!m_setup.periods.isEmpty())
        values = m_setup.periods.at(std::min(period, int(m_setup.periods.size()) - 1));
    values.cpfPointCount = CpfPoints;
    return values;
}

QByteArray SimulatedFlicker::nextFrameRecord()
{
    QMutexLocker lock(&m_mutex);
    if (m_state == Idle)
        return QByteArray();
    // Both flags describe a single frame, so they are dropped before this frame can set them
    // again.
    m_periodFinished = false;
    m_ifsNew = false;
    // The curves of the period finished last frame: the program counts it done by now.
    m_cpfToSend = m_setup.held ? -1 : m_cpfPending;
    // Emptied so that the curves go out with one frame only; a period that finishes below fills it
    // for the next frame.
    m_cpfPending = -1;
    if (!m_setup.held)
        advance();
    // advance() has already run here, so the frame that completes the run brings no new block.
    if (m_state == Running && !m_setup.held && !m_completed) {
        m_ifsNew = true;
        m_ifsSamplesSent += FlickerRecords::IfsBlockSamples;
    }

    // Built before the period number moves on: with 4 frames per period, the fourth frame still
    // reports period 0, now as finished.
    FlickerRecords::Period record = periodValues(m_period);
    record.runState = m_state;
    record.periodNumber = m_period;
    record.periodFinished = m_periodFinished || m_completed;
    record.completed = m_completed;
    record.ifsFlag = m_ifsNew;
    if (m_periodFinished && !m_completed)
        m_cpfPending = m_period;
    // After the last period the number stays at its index, 11 in a run of 12, which is why
    // framePackets() takes the total once the run has completed.
    if (m_periodFinished && !m_completed) {
        ++m_period;
        m_frameInPeriod = 0;
    }
    return FlickerRecords::bytes(record);
}

// With 3 initializing frames the counter reads 1, 2 and 3 while the state stays, and the fourth
// frame reports ready.
void SimulatedFlicker::advance()
{
    ++m_framesInState;
    if (m_state == Initializing && m_framesInState > m_setup.initializingFrames)
        m_state = Ready;
    if (m_state == Running && !m_completed) {
        ++m_frameInPeriod;
        if (m_frameInPeriod >= m_setup.framesPerPeriod) {
            m_periodFinished = true;
            // Periods count from 0, hence the + 1: finishing period 11 completes a run of 12.
            m_completed = m_period + 1 >= totalPeriods();
        }
    } else if (m_state == Running) {
        // The frame after the last period: the elements are ready again.
        m_state = Ready;
    }
}

QVector<float> SimulatedFlicker::frameIfsBlock() const
{
    QMutexLocker lock(&m_mutex);
    if (!m_ifsNew)
        return {};
    // The total already includes this block, so the block starts one length back: at 0 for the
    // first, at 1500 for the second.
    const int first = m_ifsSamplesSent - FlickerRecords::IfsBlockSamples;
    return FlickerRecords::ifsTriangle(FlickerRecords::IfsBlockSamples, IfsPeak, first);
}

QList<QByteArray> SimulatedFlicker::framePackets(qint32 frameId, bool flickerAsked, const QList<int> &present,
                                                quint8 openFiller) const
{
    QMutexLocker lock(&m_mutex);
    QList<QByteArray> packets;
    if (flickerAsked && m_cpfToSend >= 0) {
        // One chunk per measured element the analyzer has, in element order.
        const QByteArray curve = FlickerRecords::cpfCurve(CpfPoints);
        QByteArray chunks;
        for (int e = 0; e < 8; ++e) {
            if ((m_measured & (1u << e)) && present.contains(e))
                chunks += curve;
        }
        if (!chunks.isEmpty())
            packets << SimulatorPackets::dataPacket(CpfSubType, 0, chunks, frameId);
    }
    // The frame that completes the run gets past this, as its period has just finished, and sends
    // the final count and table. A completed run that is then held does not repeat them.
    if (m_state != Running || (m_completed && !m_periodFinished))
        return packets;
    // The periods done, after this frame.
    const int done = m_completed ? totalPeriods() : m_period;
    packets << SimulatorPackets::dataPacket(CountSubType, 0, FlickerRecords::count(done, m_frameInPeriod, m_completed),
                                            frameId);
    if (done > 0) {
        QList<FlickerRecords::Period> periods;
        // The table is rebuilt from period 0 for each frame, so it holds the whole run so far and
        // not just the newest period.
        for (int period = 0; period < done; ++period) {
            FlickerRecords::Period values = periodValues(period);
            values.periodNumber = period;
            values.periodFinished = true;
            periods << values;
        }
        packets << SimulatorPackets::dataPacket(PeriodTableSubType, 0, FlickerRecords::table(periods, openFiller), frameId);
    }
    return packets;
}
