/*
 * Carries VISA traffic over TCP: a resource string is looked up in a map parsed from an
 * environment variable, and its target decides what opens. A host and port give a connected
 * socket; an empty target gives an interface object that takes interface clears and refuses
 * transfers. The map is not kept between calls, so listing and opening each parse it again.
 * Interface clear counts sit in one process-wide table behind a mutex, so they outlast the
 * connections that raised them.
 */
#include "LoopbackVisaBackend.h"

#include <QDebug>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QTcpSocket>

namespace {

constexpr int ConnectTimeoutMs = 3000;

QMutex clearCountMutex;
// Keys are upper-cased both when counting and when looking up, so "gpib0::intfc" and
// "GPIB0::INTFC" share one count. Hold clearCountMutex for any access.
QHash<QString, int> clearCounts;

// An instrument reached over a TCP connection: writes go out as they are, a
// read returns what has arrived once the first byte is there.
class LoopbackConnection : public VisaConnection
{
public:
    explicit LoopbackConnection(std::unique_ptr<QTcpSocket> socket) : m_socket(std::move(socket)) {}

    VisaStatus write(const char *data, quint32 count, quint32 *written) override
    {
        if (m_socket->state() != QAbstractSocket::ConnectedState)
            return Visa::ErrorConnectionLost;
        const qint64 queued = m_socket->write(data, count);
        if (queued < 0)
            return Visa::ErrorIo;
        // QTcpSocket::write only queues bytes, and these waits push them out while the call
        // blocks. The time-out applies to each wait, not to the whole transfer.
        while (m_socket->bytesToWrite() > 0) {
            if (!m_socket->waitForBytesWritten(m_timeoutMs))
                return m_socket->state() == QAbstractSocket::ConnectedState ? Visa::ErrorTimeout : Visa::ErrorConnectionLost;
        }
        *written = quint32(queued);
        return queued == qint64(count) ? Visa::Success : Visa::ErrorIo;
    }

    VisaStatus read(char *buffer, quint32 count, quint32 *read) override
    {
        if (m_socket->bytesAvailable() == 0 && !m_socket->waitForReadyRead(m_timeoutMs))
            return m_socket->state() == QAbstractSocket::ConnectedState ? Visa::ErrorTimeout : Visa::ErrorConnectionLost;
        const qint64 got = m_socket->read(buffer, count);
        if (got < 0)
            return Visa::ErrorIo;
        *read = quint32(got);
        // With 10 bytes buffered and a count of 4, successive reads give 4, 4 and 2 bytes; the
        // first two report SuccessMaxCount. An answer of exactly 4 bytes reports it too.
        return *read == count ? Visa::SuccessMaxCount : Visa::Success;
    }

    VisaStatus clear() override
    {
        // The zero wait takes in bytes the system already holds, so readAll drops those as well.
        m_socket->waitForReadyRead(0);
        m_socket->readAll();
        return Visa::Success;
    }

    VisaStatus setTimeout(int milliseconds) override
    {
        m_timeoutMs = milliseconds;
        return Visa::Success;
    }

private:
    std::unique_ptr<QTcpSocket> m_socket;
    int m_timeoutMs = Visa::DefaultTimeoutMs;
};

// A bus interface with nothing behind it: only interface clears.
class LoopbackInterface : public VisaConnection
{
public:
    explicit LoopbackInterface(const QString &resource) : m_resource(resource) {}

    VisaStatus write(const char *, quint32, quint32 *) override { return Visa::ErrorNotSupported; }
    VisaStatus read(char *, quint32, quint32 *) override { return Visa::ErrorNotSupported; }
    VisaStatus clear() override { return Visa::Success; }
    VisaStatus setTimeout(int) override { return Visa::Success; }

    VisaStatus sendInterfaceClear() override
    {
        QMutexLocker lock(&clearCountMutex);
        ++clearCounts[m_resource.toUpper()];
        return Visa::Success;
    }

private:
    QString m_resource;
};

} // namespace

QMap<QString, QString> LoopbackVisaBackend::mapping()
{
    QMap<QString, QString> result;
    const QString text = qEnvironmentVariable(MappingEnv);
    for (const QString &entry : text.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const int equals = entry.indexOf(QLatin1Char('='));
        // Index -1 means no equals sign and 0 an empty resource name; both are skipped.
        // "GPIB0::INTFC=" has its sign at 12 and gives a valid, empty target.
        if (equals <= 0) {
            qWarning() << "VISA loopback: entry without a resource ignored:" << entry;
            continue;
        }
        result.insert(entry.left(equals).trimmed(), entry.mid(equals + 1).trimmed());
    }
    return result;
}

QStringList LoopbackVisaBackend::resources() const
{
    return mapping().keys();
}

std::unique_ptr<VisaConnection> LoopbackVisaBackend::open(const QString &resource, VisaStatus *status)
{
    const QMap<QString, QString> map = mapping();
    QString target;
    // Tells an absent resource from one mapped to an empty target, as `target` is empty in both
    // cases.
    bool known = false;
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        if (it.key().compare(resource, Qt::CaseInsensitive) == 0) {
            target = it.value();
            known = true;
        }
    }
    if (!known) {
        *status = Visa::ErrorResourceNotFound;
        return nullptr;
    }
    if (target.isEmpty()) {
        *status = Visa::Success;
        return std::make_unique<LoopbackInterface>(resource);
    }

    // In "host:5026" the last colon is at 4, so the port text starts at 5. A missing colon, an
    // empty host or a port above 65535 leaves portOk false.
    const int colon = target.lastIndexOf(QLatin1Char(':'));
    bool portOk = false;
    const quint16 port = colon > 0 ? target.mid(colon + 1).toUShort(&portOk) : 0;
    if (!portOk) {
        qWarning() << "VISA loopback: bad target" << target << "for" << resource;
        *status = Visa::ErrorResourceNotFound;
        return nullptr;
    }
    auto socket = std::make_unique<QTcpSocket>();
    socket->connectToHost(target.left(colon), port);
    if (!socket->waitForConnected(ConnectTimeoutMs)) {
        qWarning() << "VISA loopback: cannot reach" << target << "for" << resource << socket->errorString();
        *status = Visa::ErrorResourceNotFound;
        return nullptr;
    }
    *status = Visa::Success;
    return std::make_unique<LoopbackConnection>(std::move(socket));
}

int LoopbackVisaBackend::interfaceClearCount(const QString &resource)
{
    QMutexLocker lock(&clearCountMutex);
    return clearCounts.value(resource.toUpper());
}
