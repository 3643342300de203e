#include "PacketHandOver.h"

QByteArray *PacketBatch::nextSlot()
{
    if (m_count == m_packets.size())
        m_packets.append(QByteArray());
    return &m_packets[m_count];
}

void PacketBatch::reset()
{
    qint64 kept = 0;
    for (int i = 0; i < m_count; ++i) {
        QByteArray &packet = m_packets[i];
        kept += packet.capacity();
        if (kept > KeptBytes || !packet.isDetached())
            packet = QByteArray();
    }
    m_count = 0;
}

PacketHandOver::PacketHandOver()
{
    for (PacketBatch &batch : m_batches)
        m_free[m_freeCount++] = &batch;
}

bool PacketHandOver::hasFreeBatch()
{
    QMutexLocker locker(&m_mutex);
    if (m_freeCount > 0)
        return true;
    m_workerWaits = true;
    return false;
}

PacketBatch *PacketHandOver::acquire()
{
    QMutexLocker locker(&m_mutex);
    if (m_freeCount == 0) {
        m_workerWaits = true;
        return nullptr;
    }
    return m_free[--m_freeCount];
}

void PacketHandOver::giveBack(PacketBatch *batch)
{
    batch->reset();
    QMutexLocker locker(&m_mutex);
    m_free[m_freeCount++] = batch;
}

bool PacketHandOver::release(PacketBatch *batch)
{
    batch->reset();
    QMutexLocker locker(&m_mutex);
    Q_ASSERT(m_freeCount < BatchCount);
    m_free[m_freeCount++] = batch;
    const bool wake = m_workerWaits;
    m_workerWaits = false;
    return wake;
}

int PacketHandOver::freeBatchCount() const
{
    QMutexLocker locker(&m_mutex);
    return m_freeCount;
}
