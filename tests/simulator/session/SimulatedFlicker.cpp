#include "SimulatedFlicker.h"

#include "SimulatorPackets.h"

#include <QMutexLocker>

#include <algorithm>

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
    m_framesInState = 0;
    m_period = 0;
    m_frameInPeriod = 0;
    m_periodFinished = false;
    m_completed = false;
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
    if (isNumber && count > 0)
        m_setup.observationCount = count;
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

FlickerRecords::Period SimulatedFlicker::periodValues(int period) const
{
    if (m_setup.periods.isEmpty())
        return FlickerRecords::Period();
    return m_setup.periods.at(std::min(period, int(m_setup.periods.size()) - 1));
}

QByteArray SimulatedFlicker::nextFrameRecord()
{
    QMutexLocker lock(&m_mutex);
    if (m_state == Idle)
        return QByteArray();
    m_periodFinished = false;
    if (!m_setup.held)
        advance();

    FlickerRecords::Period record = periodValues(m_period);
    record.runState = m_state;
    record.periodNumber = m_period;
    record.periodFinished = m_periodFinished || m_completed;
    record.completed = m_completed;
    if (m_periodFinished && !m_completed) {
        ++m_period;
        m_frameInPeriod = 0;
    }
    return FlickerRecords::bytes(record);
}

void SimulatedFlicker::advance()
{
    ++m_framesInState;
    if (m_state == Initializing && m_framesInState > m_setup.initializingFrames)
        m_state = Ready;
    if (m_state == Running && !m_completed) {
        ++m_frameInPeriod;
        if (m_frameInPeriod >= m_setup.framesPerPeriod) {
            m_periodFinished = true;
            m_completed = m_period + 1 >= totalPeriods();
        }
    } else if (m_state == Running) {
        // The frame after the last period: the elements are ready again.
        m_state = Ready;
    }
}

QList<QByteArray> SimulatedFlicker::framePackets(qint32 frameId) const
{
    QMutexLocker lock(&m_mutex);
    if (m_state != Running || (m_completed && !m_periodFinished))
        return {};
    // The periods done, after this frame.
    const int done = m_completed ? totalPeriods() : m_period;
    QList<QByteArray> packets;
    packets << SimulatorPackets::dataPacket(CountSubType, 0, FlickerRecords::count(done, m_frameInPeriod, m_completed),
                                            frameId);
    if (done > 0) {
        QList<FlickerRecords::Period> periods;
        for (int period = 0; period < done; ++period) {
            FlickerRecords::Period values = periodValues(period);
            values.periodNumber = period;
            values.periodFinished = true;
            periods << values;
        }
        packets << SimulatorPackets::dataPacket(PeriodTableSubType, 0, FlickerRecords::table(periods), frameId);
    }
    return packets;
}
