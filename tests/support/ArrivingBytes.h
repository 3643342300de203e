#pragma once

#include <QByteArray>
#include <QIODevice>

#include <algorithm>
#include <cstring>

// A byte stream that arrives piece by piece, read through the device's own
// buffer as a buffered socket's bytes are: what arrive() added is available
// at once, what was read is gone.
class ArrivingBytes : public QIODevice
{
public:
    ArrivingBytes() { open(QIODevice::ReadOnly); }

    void arrive(const char *bytes, qint64 count)
    {
        // The read front is dropped once it outweighs the rest.
        if (m_read > 0 && m_read >= m_bytes.size() - m_read) {
            m_bytes.remove(0, int(m_read));
            m_read = 0;
        }
        m_bytes.append(bytes, int(count));
    }
    void arrive(const QByteArray &bytes) { arrive(bytes.constData(), bytes.size()); }

    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override { return QIODevice::bytesAvailable() + m_bytes.size() - m_read; }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        const qint64 count = std::min<qint64>(maxSize, m_bytes.size() - m_read);
        if (count > 0)
            std::memcpy(data, m_bytes.constData() + m_read, size_t(count));
        m_read += std::max<qint64>(0, count);
        return count;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray m_bytes;
    qint64 m_read = 0;
};
