#pragma once

#include "PacketFormat.h"

#include <QByteArray>
#include <QEvent>
#include <QMetaType>
#include <QMutex>
#include <QVector>

#include <cstddef>

// The packets framed from one read of the link, in order. Its packet arrays
// are reused from batch to batch: once they have grown to the sizes of the
// packet mix, filling a batch allocates nothing.
class PacketBatch
{
public:
    // The arrays a batch keeps across reset() hold at most this much memory:
    // room for the largest packet and a read's worth of others, so a frame
    // allocates nothing, while memory stays bounded.
    static constexpr qint64 KeptBytes = PacketFormat::MaxPacketSize + 1024 * 1024;

    int size() const { return m_count; }
    const QByteArray &at(int index) const { return m_packets.at(index); }

    // The array the next packet, of `packetSize` bytes, is framed into: the
    // one at its place when the packet fits it closely, within the
    // capacity its array would be given (packetArrayCapacity(); as in the
    // steady state, where the same packets come at the same places), else
    // the smallest kept one it fits, so every array keeps serving packets of
    // its size; commit() keeps it in the batch. A looser fit would take the
    // array a slightly larger packet of the batch needs, which then grows
    // another, and the batch would never settle. The choice reads only the
    // capacities kept beside the arrays, never an array's own memory, which
    // after the rest of the program ran is far from the processor's caches.
    QByteArray *slotFor(qint64 packetSize);
    void commit();
    // Empties the batch for reuse. Its arrays are kept, up to KeptBytes,
    // unless a receiver still holds one.
    void reset();

private:
    QVector<QByteArray> m_packets;
    // The capacity of each array of m_packets, at the same index.
    QVector<int> m_capacities;
    int m_count = 0;
    // slotFor() lent the array at m_count and it was not committed: its
    // capacity may have changed.
    bool m_lent = false;
};

Q_DECLARE_METATYPE(PacketBatch *)

// A filled batch on its way from the worker's thread to the receiver's.
// The event loop deletes a posted event once delivered. These events come
// from a fixed store of their own, taken in the worker's thread and given
// back in the receiver's: at most one is on its way per batch in flight, so
// posting a batch allocates nothing. Beyond the store (more links than it is
// made for) they come from the heap.
class PacketBatchEvent : public QEvent
{
public:
    explicit PacketBatchEvent(PacketBatch *batch) : QEvent(eventType()), m_batch(batch) {}
    PacketBatch *batch() const { return m_batch; }
    static QEvent::Type eventType()
    {
        static const QEvent::Type type = QEvent::Type(QEvent::registerEventType());
        return type;
    }

    static void *operator new(std::size_t size);
    static void operator delete(void *event, std::size_t size);

private:
    PacketBatch *m_batch;
};

// The bounded hand-over of packet batches from a link's worker thread to the
// thread that dispatches them. A fixed set of batches circulates: the worker
// takes a free one, fills it and posts it; the receiver hands it back when its
// packets are dispatched. When none is free the receiver lags behind, and the
// worker stops reading the link until a batch comes back, so the sender is
// held back by the transport instead of memory growing without bound.
class PacketHandOver
{
public:
    // Batches in flight at most: enough for the reads of a frame or of a
    // burst of answers, few enough to bound the memory they keep.
    static constexpr int BatchCount = 16;

    PacketHandOver();

    // Worker side. Whether a batch is free; when none is, the next release
    // reports that the worker waits for one.
    bool hasFreeBatch();
    // A free batch, or nullptr (as above).
    PacketBatch *acquire();
    // A batch the worker filled with nothing goes straight back.
    void giveBack(PacketBatch *batch);

    // Receiver side: the batch is dispatched. True when the worker waits for
    // a free batch and must be told to resume.
    bool release(PacketBatch *batch);

    int freeBatchCount() const;

private:
    PacketBatch m_batches[BatchCount];
    mutable QMutex m_mutex;
    PacketBatch *m_free[BatchCount];
    int m_freeCount = 0;
    bool m_workerWaits = false;
};
