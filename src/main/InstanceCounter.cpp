#include "InstanceCounter.h"

#include <QSharedMemory>

#include <cstring>

namespace InstanceCounter {

namespace {

// The first of the key's blocks that this user may open: the one the shell
// holds, as the shell passes over the same keys it may not open.
bool attachFirstOpenable(QSharedMemory &block, const QString &key)
{
    for (const QString &candidate : ZentoPaths::instanceBlockKeys(key)) {
        block.setKey(candidate);
        if (block.attach(QSharedMemory::ReadWrite))
            return true;
    }
    return false;
}

} // namespace

int claimNext(const QString &key)
{
    QSharedMemory block;
    if (!attachFirstOpenable(block, key))
        return Unreachable;
    if (block.size() < CounterSize || !block.lock()) {
        qWarning("Instance counter block \"%s\" unusable: %s", qPrintable(block.key()),
                 qPrintable(block.errorString()));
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
