#include "InstanceGuard.h"

#include "ZentoPaths.h"

#include <QDebug>
#include <cstring>

InstanceGuard::InstanceGuard(const QString &key)
    : m_key(key.isEmpty() ? ZentoPaths::instanceBlockKey() : key)
    , m_block(m_key)
{
}

bool InstanceGuard::createZeroed()
{
    if (!m_block.create(kBlockSize, QSharedMemory::ReadWrite))
        return false;
    m_block.lock();
    std::memset(m_block.data(), 0, kBlockSize);
    m_block.unlock();
    return true;
}

InstanceGuard::Outcome InstanceGuard::tryAcquire()
{
    if (createZeroed())
        return Outcome::Acquired;
    if (m_block.error() != QSharedMemory::AlreadyExists)
        return failed(m_block.errorString());
    // A block whose shell crashed has nobody attached: attaching and detaching
    // again removes it. A live shell stays attached, so its block survives.
    {
        QSharedMemory probe(m_key);
        if (probe.attach())
            probe.detach();
        else if (probe.error() != QSharedMemory::NotFound)
            return failed(probe.errorString());
    }
    if (createZeroed())
        return Outcome::Acquired;
    if (m_block.error() == QSharedMemory::AlreadyExists)
        return Outcome::ShellRunning;
    return failed(m_block.errorString());
}

InstanceGuard::Outcome InstanceGuard::failed(const QString &reason)
{
    m_errorString = reason;
    qWarning() << "shared memory" << m_key << "unusable:" << reason;
    return Outcome::Failed;
}

void InstanceGuard::release()
{
    if (m_block.isAttached())
        m_block.detach();
}
