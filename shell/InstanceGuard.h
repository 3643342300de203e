#pragma once

#include <QSharedMemory>

// The 4-byte shared-memory block "zento": the copies' instance counter, and the
// proof that a shell runs. Held for the whole life of the shell.
class InstanceGuard
{
public:
    static constexpr int kBlockSize = 4;

    explicit InstanceGuard(const QString &key = QStringLiteral("zento"));

    // Creates the block filled with zeros. False when another live shell holds
    // it; a block left behind by a crashed shell is removed and created anew.
    bool acquire();
    void release();

private:
    bool createZeroed();

    QString m_key;
    QSharedMemory m_block;
};
