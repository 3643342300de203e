#pragma once

#include "DataTransferThread.h"

#include <QList>
#include <QObject>

// The packets a worker hands over, collected as the receiving device would:
// batch by batch, each handed back once read.
class BatchSpy : public QObject
{
public:
    explicit BatchSpy(DataTransferThread *worker)
    {
        connect(worker, &DataTransferThread::packetsReady, this, [this, worker](PacketBatch *batch) {
            ++batches;
            for (int i = 0; i < batch->size(); ++i)
                packets.append(batch->at(i));
            worker->handOver()->release(batch);
        });
    }

    int size() const { return packets.size(); }

    QList<QByteArray> packets;
    int batches = 0;
};
