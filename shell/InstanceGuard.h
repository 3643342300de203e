#pragma once

#include <QSharedMemory>
#include <QStringList>

// The 4-byte shared-memory block "zento" of this user: the copies' instance
// counter, and the proof that this user's shell runs. Held for the whole life
// of the shell.
class InstanceGuard
{
public:
    static constexpr int kBlockSize = 4;

    enum class Outcome { Acquired, ShellRunning, Failed };

    explicit InstanceGuard(const QString &key = QString());

    // Creates the block filled with zeros. ShellRunning when another live
    // shell of this user holds it; a block left behind by a crashed shell is
    // removed and created anew. A key this user may not open (another user's
    // leftovers sit under it) is passed over for the next of
    // ZentoPaths::instanceBlockKeys, where the copies look next as well.
    // Failed for any other reason, or when no key is usable (errorString()).
    Outcome tryAcquire();
    bool acquire() { return tryAcquire() == Outcome::Acquired; }
    QString errorString() const { return m_errorString; }
    // The key of the block held; empty while none is held.
    QString key() const { return m_block.isAttached() ? m_block.key() : QString(); }
    void release();

private:
    enum class KeyOutcome { Acquired, ShellRunning, Unusable, Failed };

    KeyOutcome tryKey(const QString &key);
    // Unusable when the memory's last refusal was a denied permission.
    KeyOutcome refusal(const QSharedMemory &memory);
    bool createZeroed();
    static bool shellHolds(const QString &key);
    Outcome failed(const QString &reason);

    QStringList m_keys;
    QSharedMemory m_block;
    QString m_errorString;
};
