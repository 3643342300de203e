#include "InstanceGuard.h"

#include <QDebug>
#include <cstring>

InstanceGuard::InstanceGuard(const QString &key)
    : m_key(key)
    , m_block(key)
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

bool InstanceGuard::acquire()
{
    if (createZeroed())
        return true;
    if (m_block.error() != QSharedMemory::AlreadyExists) {
        qDebug() << "shared memory" << m_key << "unusable:" << m_block.errorString();
        return false;
    }
    // A block whose shell crashed has nobody attached: attaching and detaching
    // again removes it. A live shell stays attached, so its block survives.
    {
        QSharedMemory probe(m_key);
        if (probe.attach())
            probe.detach();
    }
    return createZeroed();
}

void InstanceGuard::release()
{
    if (m_block.isAttached())
        m_block.detach();
}
