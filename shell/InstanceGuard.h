#pragma once

#include <QSharedMemory>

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
    // removed and created anew. Failed for any other reason (errorString()).
    Outcome tryAcquire();
    bool acquire() { return tryAcquire() == Outcome::Acquired; }
    QString errorString() const { return m_errorString; }
    void release();

private:
    bool createZeroed();
    Outcome failed(const QString &reason);

    QString m_key;
    QSharedMemory m_block;
    QString m_errorString;
};
