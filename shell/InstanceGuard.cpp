#include "InstanceGuard.h"

#include "ZentoPaths.h"

#include <QDebug>
#include <QDir>
#include <QTemporaryFile>

#include <cstring>
#include <memory>
#include <vector>

InstanceGuard::InstanceGuard(const QString &key)
    : m_keys(ZentoPaths::instanceBlockKeys(key.isEmpty() ? ZentoPaths::instanceBlockKey() : key))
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

InstanceGuard::KeyOutcome InstanceGuard::refusal(const QSharedMemory &memory)
{
    m_errorString = memory.errorString();
    return memory.error() == QSharedMemory::PermissionDenied ? KeyOutcome::Unusable : KeyOutcome::Failed;
}

InstanceGuard::KeyOutcome InstanceGuard::tryKey(const QString &key)
{
    m_block.setKey(key);
    if (createZeroed())
        return KeyOutcome::Acquired;
    if (m_block.error() != QSharedMemory::AlreadyExists)
        return refusal(m_block);
    // A block whose shell crashed has nobody attached: attaching and detaching
    // again removes it. A live shell stays attached, so its block survives.
    {
        QSharedMemory probe(key);
        if (probe.attach())
            probe.detach();
        else if (probe.error() != QSharedMemory::NotFound)
            return refusal(probe);
    }
    if (createZeroed())
        return KeyOutcome::Acquired;
    if (m_block.error() == QSharedMemory::AlreadyExists)
        return KeyOutcome::ShellRunning;
    return refusal(m_block);
}

// Whether a live shell holds the block under the key: a crashed shell's block
// goes with the first detach, a live shell's stays.
bool InstanceGuard::shellHolds(const QString &key)
{
    QSharedMemory probe(key);
    if (!probe.attach())
        return false;
    probe.detach();
    if (!probe.attach())
        return false;
    probe.detach();
    return true;
}

namespace {
// Files a refused key may leave for reuse: its lock's and its segment's.
constexpr int kKeyFilesPerKey = 2;

// The toolkit removes the key files of a refused key, and the file system
// hands their inodes, and with them the refused System V keys, to the next
// files it makes: placeholders take those inodes while the next key is tried.
void holdFreedKeyFiles(std::vector<std::unique_ptr<QTemporaryFile>> &placeholders)
{
    for (int file = 0; file < kKeyFilesPerKey; ++file) {
        auto placeholder = std::make_unique<QTemporaryFile>(QDir::tempPath() + QStringLiteral("/zento-key-XXXXXX"));
        if (placeholder->open())
            placeholders.push_back(std::move(placeholder));
    }
}
} // namespace

InstanceGuard::Outcome InstanceGuard::tryAcquire()
{
    std::vector<std::unique_ptr<QTemporaryFile>> placeholders;
    QStringList unusable;
    for (int index = 0; index < m_keys.size(); ++index) {
        const QString &key = m_keys.at(index);
        switch (tryKey(key)) {
        case KeyOutcome::Acquired:
            // A shell that started while this key was unusable holds a later one.
            for (int later = index + 1; later < m_keys.size(); ++later) {
                if (shellHolds(m_keys.at(later))) {
                    release();
                    return Outcome::ShellRunning;
                }
            }
            return Outcome::Acquired;
        case KeyOutcome::ShellRunning:
            return Outcome::ShellRunning;
        case KeyOutcome::Unusable:
            qWarning() << "shared memory" << key << "not ours to open, trying the next key:" << m_errorString;
            unusable << key;
            holdFreedKeyFiles(placeholders);
            break;
        case KeyOutcome::Failed:
            return failed(m_errorString);
        }
    }
    return failed(QStringLiteral("no key may be opened (%1)").arg(unusable.join(QStringLiteral(", "))));
}

InstanceGuard::Outcome InstanceGuard::failed(const QString &reason)
{
    m_errorString = reason;
    qWarning() << "shared memory" << m_block.key() << "unusable:" << reason;
    return Outcome::Failed;
}

void InstanceGuard::release()
{
    if (m_block.isAttached())
        m_block.detach();
}
