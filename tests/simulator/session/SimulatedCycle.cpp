/*
 * Plays a cycle-by-cycle measurement as a small state machine and builds the packets that report
 * it. The apply methods turn command arguments into state, and framePackets advances a running
 * measurement by one step per call, then adds the requested page of records. One mutex guards all
 * that state, while the static packet builders touch none of it and so can be called with the lock
 * held.
 */
#include "SimulatedCycle.h"

#include "SimulatorPackets.h"

#include <QMutexLocker>
#include <QStringList>
#include <QtEndian>

#include <cstring>

namespace {

constexpr int MaxCycles = 3000;

QByteArray int32Payload(qint32 value)
{
    QByteArray bytes(int(sizeof value), Qt::Uninitialized);
    qToLittleEndian(value, bytes.data());
    return bytes;
}

} // namespace

QByteArray SimulatedCycle::record(qint32 key, qint32 rangeFlag, double value)
{
    QByteArray bytes(RecordSize, '\0');
    qToLittleEndian(key, bytes.data() + KeyOffset);
    qToLittleEndian(rangeFlag, bytes.data() + RangeFlagOffset);
    // The double goes through an integer of the same size so that its bit pattern can be stored
    // little-endian on any host.
    quint64 bits;
    std::memcpy(&bits, &value, sizeof bits);
    qToLittleEndian(bits, bytes.data() + ValueOffset);
    return bytes;
}

QByteArray SimulatedCycle::eventPacket(quint32 event, const QByteArray &payload)
{
    return SimulatorPackets::statusPacket(StatusSubType, payload, 0, event);
}

QByteArray SimulatedCycle::statusPacket(qint32 status)
{
    return eventPacket(StatusEvent, int32Payload(status));
}

QByteArray SimulatedCycle::countPacket(qint32 count)
{
    return eventPacket(CountEvent, int32Payload(count));
}

QByteArray SimulatedCycle::overRangePacket(quint32 event, bool overRange)
{
    return eventPacket(event, QByteArray(1, overRange ? '\1' : '\0'));
}

QList<QByteArray> SimulatedCycle::applyStart()
{
    QMutexLocker lock(&m_mutex);
    m_status = Measuring;
    m_measured = 0;
    // The run number goes into valueOf, so the same cycle reads differently after a restart; a
    // reset leaves it as it is.
    ++m_run;
    return {statusPacket(Measuring)};
}

QList<QByteArray> SimulatedCycle::applyReset()
{
    QMutexLocker lock(&m_mutex);
    m_status = Reset;
    m_measured = 0;
    return {statusPacket(Reset)};
}

void SimulatedCycle::applyCount(const QString &argument)
{
    bool ok = false;
    const int count = argument.trimmed().toInt(&ok);
    // Anything that is not a number from 1 to MaxCycles leaves the previous count in force.
    if (!ok || count <= 0 || count > MaxCycles)
        return;
    QMutexLocker lock(&m_mutex);
    m_cycleCount = count;
}

void SimulatedCycle::applyDataQuery(const QString &arguments)
{
    const QStringList parts = arguments.split(QLatin1Char(','));
    if (parts.size() != 2)
        return;
    bool firstOk = false;
    bool rowsOk = false;
    const int first = parts.at(0).trimmed().toInt(&firstOk);
    const int rows = parts.at(1).trimmed().toInt(&rowsOk);
    if (!firstOk || !rowsOk || first < 0 || rows <= 0)
        return;
    QMutexLocker lock(&m_mutex);
    m_firstRow = first;
    // A request for more rows than a page holds is cut to 20, which keeps the payload in
    // framePackets at its fixed size.
    m_rows = qMin(rows, int(RowsPerPage));
}

void SimulatedCycle::applyPage(const QString &argument)
{
    bool ok = false;
    const int page = argument.trimmed().toInt(&ok);
    if (!ok || page < 1)
        return;
    QMutexLocker lock(&m_mutex);
    // Pages count from 1 and rows from 0, so page 3 starts at row 40; the number of rows last
    // asked for stays.
    m_firstRow = (page - 1) * RowsPerPage;
}

void SimulatedCycle::setRequested(bool requested)
{
    QMutexLocker lock(&m_mutex);
    m_requested = requested;
}

void SimulatedCycle::setCyclesPerFrame(int cycles)
{
    QMutexLocker lock(&m_mutex);
    m_cyclesPerFrame = qMax(1, cycles);
}

qint32 SimulatedCycle::status() const
{
    QMutexLocker lock(&m_mutex);
    return m_status;
}

int SimulatedCycle::measuredCycles() const
{
    QMutexLocker lock(&m_mutex);
    return m_measured;
}

int SimulatedCycle::run() const
{
    QMutexLocker lock(&m_mutex);
    return m_run;
}

QList<QByteArray> SimulatedCycle::framePackets(qint32 frameId)
{
    // QMutex is not recursive by default, so the members are read directly below; calling status()
    // or run() here would deadlock.
    QMutexLocker lock(&m_mutex);
    QList<QByteArray> packets;
    if (m_status == Measuring) {
        // With the defaults, 14 frames reach 98 cycles and the 15th is clipped to 100, so the
        // equality test below is sure to be met.
        m_measured = qMin(m_measured + m_cyclesPerFrame, m_cycleCount);
        packets << countPacket(m_measured);
        if (m_measured == m_cycleCount) {
            m_status = Complete;
            packets << statusPacket(Complete);
        }
    }
    if (!m_requested || m_measured == 0)
        return packets;
    QByteArray payload;
    payload.reserve(RowsPerPage * ListItems * RecordSize);
    const int endRow = qMin(m_firstRow + m_rows, m_measured);
    for (int cycle = m_firstRow; cycle < endRow; ++cycle) {
        // The key holds the cycle in its upper 16 bits: cycle 3, item 2 gives 196610.
        for (int item = 0; item < ListItems; ++item)
            payload += record(qint32(quint32(cycle) << 16 | quint32(item)), rangeFlagOf(cycle, item),
                              valueOf(m_run, cycle, item));
    }
    // Filling up with unused records keeps each data packet's payload at 3200 bytes, even when the
    // page lies wholly beyond the measured cycles.
    while (payload.size() < RowsPerPage * ListItems * RecordSize)
        payload += record(UnusedKey, 0, 0.0);
    packets << SimulatorPackets::dataPacket(DataSubType, 0, payload, frameId);
    return packets;
}
