/*
 * Circulates packet batches between two threads and supplies the memory for the events that carry
 * them. The worker acquires a batch, calls slotFor() and then commit() for each packet, and posts
 * it; release() empties the batch and puts it back on the free stack. A batch is used by one
 * thread at a time, so its own members have no lock: the mutex guards only the free stack and the
 * waiting flag.
 */
#include "PacketHandOver.h"

#include <algorithm>
#include <atomic>
#include <new>

namespace {
// Four links' batches in flight.
constexpr int StoredEvents = 64;
static_assert(StoredEvents <= 64, "the free places are the bits of one word");
alignas(PacketBatchEvent) unsigned char g_eventStore[StoredEvents][sizeof(PacketBatchEvent)];
// Bit i set: place i is free.
std::atomic<quint64> g_freeEvents{~quint64(0)};

// The index of the place an event lies in, or -1 for memory that came from the heap.
int storePlaceOf(const void *event)
{
    const auto *place = static_cast<const unsigned char *>(event);
    const auto *first = &g_eventStore[0][0];
    if (place < first || place >= first + sizeof(g_eventStore))
        return -1;
    return int((place - first) / sizeof(PacketBatchEvent));
}
} // namespace

void *PacketBatchEvent::operator new(std::size_t size)
{
    quint64 free = g_freeEvents.load(std::memory_order_relaxed);
    while (size == sizeof(PacketBatchEvent) && free != 0) {
        // The lowest free place: with free ending in binary 1100 this is 2, and the exchange
        // leaves 1000. A failed exchange reloads free, so the next round tries the current word.
        // Acquire pairs with the release in operator delete, so the old event is finished with
        // before its place is reused.
        const int place = __builtin_ctzll(free);
        if (g_freeEvents.compare_exchange_weak(free, free & ~(quint64(1) << place), std::memory_order_acquire,
                                               std::memory_order_relaxed))
            return g_eventStore[place];
    }
    return ::operator new(size);
}

void PacketBatchEvent::operator delete(void *event, std::size_t size)
{
    const int place = storePlaceOf(event);
    if (place < 0) {
        ::operator delete(event, size);
        return;
    }
    g_freeEvents.fetch_or(quint64(1) << place, std::memory_order_release);
}

QByteArray *PacketBatch::slotFor(qint64 packetSize)
{
    // An array lent but not committed may have grown, so its capacity is recorded again before the
    // search reads it.
    if (m_lent)
        m_capacities[m_count] = m_packets.at(m_count).capacity();
    m_lent = true;
    // The steady state: the array at this place served a packet of this
    // size in the last batch. Only a close fit is taken unsearched: a looser
    // one may be the array a larger packet of this batch needs.
    const int arrays = m_capacities.size();
    if (m_count < arrays) {
        const qint64 capacity = m_capacities.at(m_count);
        if (capacity >= packetSize && capacity <= PacketFormat::packetArrayCapacity(packetSize))
            return &m_packets[m_count];
    }
    int chosen = -1;
    int largest = -1;
    const int *capacities = m_capacities.constData();
    // Places before m_count hold committed packets and stay out of the search. With 100, 900 and
    // 400 left, a packet of 300 takes the 400 and one of 1000 gets the 900 to grow.
    for (int i = m_count; i < arrays; ++i) {
        const int capacity = capacities[i];
        if (capacity >= packetSize && (chosen < 0 || capacity < capacities[chosen]))
            chosen = i;
        if (largest < 0 || capacity > capacities[largest])
            largest = i;
    }
    // None fits: the largest grows, or a new array when all are in use.
    if (chosen < 0)
        chosen = largest;
    if (chosen < 0) {
        m_packets.append(QByteArray());
        m_capacities.append(0);
        chosen = m_count;
    }
    if (chosen != m_count) {
        m_packets[chosen].swap(m_packets[m_count]);
        std::swap(m_capacities[chosen], m_capacities[m_count]);
    }
    return &m_packets[m_count];
}

void PacketBatch::commit()
{
    m_capacities[m_count] = m_packets.at(m_count).capacity();
    m_lent = false;
    ++m_count;
}

void PacketBatch::reset()
{
    qint64 kept = 0;
    const int used = m_lent ? m_count + 1 : m_count;
    for (int i = 0; i < m_packets.size(); ++i) {
        QByteArray &packet = m_packets[i];
        if (i == m_count && m_lent)
            m_capacities[i] = packet.capacity();
        kept += m_capacities.at(i);
        // Only an array used since the last reset can be held elsewhere.
        if (kept > KeptBytes || (i < used && !packet.isDetached())) {
            // A dropped array gives its share back, so smaller ones after it can still be kept.
            kept -= m_capacities.at(i);
            packet = QByteArray();
            m_capacities[i] = 0;
        }
    }
    m_count = 0;
    m_lent = false;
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
    // Set under the same lock that found no free batch, so a release cannot slip in between and go
    // unreported.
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
    // Done before locking: the batch is still the caller's alone, and freeing arrays would hold up
    // the other thread.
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
