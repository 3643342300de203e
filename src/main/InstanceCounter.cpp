#include "InstanceCounter.h"

#include <QSharedMemory>

#include <cstring>

namespace InstanceCounter {

int claimNext(const QString &key)
{
    QSharedMemory block(key);
    if (!block.attach(QSharedMemory::ReadWrite))
        return Unreachable;
    if (block.size() < CounterSize || !block.lock()) {
        qWarning("Instance counter block \"%s\" unusable: %s", qPrintable(key), qPrintable(block.errorString()));
        block.detach();
        return Unreachable;
    }
    qint32 counter = 0;
    std::memcpy(&counter, block.constData(), sizeof counter);
    ++counter;
    std::memcpy(block.data(), &counter, sizeof counter);
    block.unlock();
    block.detach();
    return counter;
}

} // namespace InstanceCounter
