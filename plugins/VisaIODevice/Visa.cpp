/*
 * Implements the VISA-style calls on top of one process-wide table of numbered handles. A caller
 * opens a resource manager, searches or opens resources through it, and then transfers data
 * through the session number it got. Each call looks its handle up under a mutex and works on a
 * copy, so the transfer itself runs without the lock. Searches and opens go through the backends
 * in a fixed order. Closing a manager also releases the find lists and sessions it owns.
 */
#include "Visa.h"

#include "LoopbackVisaBackend.h"
#include "UsbTmcVisaBackend.h"
#include "VisaResourceExpression.h"

#include <QDebug>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>

#include <cstring>
#include <limits>
#include <vector>

namespace {

struct Handle
{
    enum Kind { ResourceManager, FindList, Session };
    Kind kind = ResourceManager;
    VisaSession owner = Visa::NoSession; // the resource manager of a find list or session
    QStringList remaining;               // find list: descriptions not yet handed out
    // Set for sessions only; managers and find lists leave it null. Copies of a Handle share the
    // same connection.
    std::shared_ptr<VisaConnection> connection;
};

// The handle table and the backends. Handles may be used from any thread; a
// connection itself is used only by the thread that opened it.
class VisaLibrary
{
public:
    static VisaLibrary &instance()
    {
        static VisaLibrary library;
        return library;
    }

    VisaSession add(Handle handle)
    {
        QMutexLocker lock(&m_mutex);
        const VisaSession id = m_next++;
        m_handles.insert(id, std::move(handle));
        return id;
    }

    // A handle of the wrong kind is refused just like an unknown one, so a find list number cannot
    // pass for a session. The copy handed out holds its own reference to the connection, which
    // outlives a close() made meanwhile.
    bool find(VisaSession id, Handle::Kind kind, Handle *handle)
    {
        QMutexLocker lock(&m_mutex);
        const auto it = m_handles.constFind(id);
        if (it == m_handles.cend() || it->kind != kind)
            return false;
        *handle = *it;
        return true;
    }

    bool takeNextDescription(VisaSession findList, QString *description)
    {
        QMutexLocker lock(&m_mutex);
        const auto it = m_handles.find(findList);
        // Works on the stored entry, not on a copy as find() does, because taking a description
        // has to shorten the list for the next call.
        if (it == m_handles.end() || it->kind != Handle::FindList || it->remaining.isEmpty())
            return false;
        *description = it->remaining.takeFirst();
        return true;
    }

    // Closing a resource manager closes everything opened through it.
    bool close(VisaSession id)
    {
        // Declared outside the locked block so that it is destroyed after the mutex is released.
        std::vector<std::shared_ptr<VisaConnection>> released;
        {
            QMutexLocker lock(&m_mutex);
            const auto it = m_handles.find(id);
            if (it == m_handles.end())
                return false;
            if (it->kind == Handle::ResourceManager) {
                for (auto child = m_handles.begin(); child != m_handles.end();) {
                    // Managers have NoSession as owner, which equals no handed-out number, so
                    // closing one manager leaves the others alone.
                    if (child->owner == id) {
                        released.push_back(child->connection);
                        child = m_handles.erase(child);
                    } else {
                        ++child;
                    }
                }
            }
            // Looks the handle up again by number, since erasing children may have made `it`
            // invalid. For a manager or find list this adds a null pointer, which does no harm.
            released.push_back(m_handles.take(id).connection);
        }
        return true; // connections close as `released` goes out of scope, outside the lock
    }

    // A resource listed by both backends appears once, in the spelling of the first. No lock is
    // held here, as m_mutex guards only the handle table.
    QStringList findResources(const VisaResourceExpression &expression)
    {
        QStringList found;
        for (VisaBackend *backend : backends())
            for (const QString &resource : backend->resources())
                if (expression.matches(resource) && !found.contains(resource, Qt::CaseInsensitive))
                    found.append(resource);
        return found;
    }

    std::unique_ptr<VisaConnection> open(const QString &resource, VisaStatus *status)
    {
        for (VisaBackend *backend : backends()) {
            // The first backend that lists the resource decides the outcome: if its open fails,
            // the next one is not tried.
            if (backend->resources().contains(resource, Qt::CaseInsensitive))
                return backend->open(resource, status);
        }
        *status = Visa::ErrorResourceNotFound;
        return nullptr;
    }

private:
    std::vector<VisaBackend *> backends()
    {
        // The order is a rule: a loopback mapping for a resource takes precedence over a USB node
        // of the same name.
        return {&m_loopback, &m_usbTmc};
    }

    QMutex m_mutex;
    QHash<VisaSession, Handle> m_handles;
    // Starts at 1 because 0 is NoSession.
    VisaSession m_next = 1;
    LoopbackVisaBackend m_loopback;
    UsbTmcVisaBackend m_usbTmc;
};

// Returns null for an unknown number and for a manager or find list. Callers keep the returned
// pointer for the whole operation, so the connection stays alive until it ends.
std::shared_ptr<VisaConnection> connectionOf(VisaSession session)
{
    Handle handle;
    if (!VisaLibrary::instance().find(session, Handle::Session, &handle))
        return nullptr;
    return handle.connection;
}

// The caller's buffer must hold FindBufferLength bytes. At most 255 characters are copied, which
// leaves room for the terminating zero; longer texts are cut.
void copyDescription(const QString &resource, char *description)
{
    const QByteArray bytes = resource.toLatin1().left(Visa::FindBufferLength - 1);
    std::memcpy(description, bytes.constData(), size_t(bytes.size()));
    description[bytes.size()] = '\0';
}

} // namespace

namespace Visa {

const char *statusText(VisaStatus status)
{
    switch (status) {
    case Success: return "success";
    case SuccessMaxCount: return "buffer filled";
    case ErrorSystem: return "system error";
    case ErrorInvalidSession: return "invalid session";
    case ErrorResourceNotFound: return "no resource";
    case ErrorInvalidExpression: return "invalid search expression";
    case ErrorTimeout: return "time-out";
    case ErrorIo: return "I/O error";
    case ErrorNotSupported: return "not supported";
    case ErrorInvalidAttribute: return "invalid attribute";
    case ErrorConnectionLost: return "connection lost";
    default: return "unknown status";
    }
}

} // namespace Visa

// Each call makes a separate manager with its own number, so closing one does not touch sessions
// opened through another.
VisaStatus viOpenDefaultRM(VisaSession *resourceManager)
{
    *resourceManager = VisaLibrary::instance().add(Handle{});
    return Visa::Success;
}

VisaStatus viFindRsrc(VisaSession resourceManager, const char *expression, VisaSession *findList,
                      quint32 *count, char *description)
{
    *findList = Visa::NoSession;
    *count = 0;
    Handle manager;
    VisaLibrary &library = VisaLibrary::instance();
    if (!library.find(resourceManager, Handle::ResourceManager, &manager))
        return Visa::ErrorInvalidSession;
    const VisaResourceExpression matcher(QString::fromLatin1(expression));
    if (!matcher.isValid())
        return Visa::ErrorInvalidExpression;

    QStringList found = library.findResources(matcher);
    if (found.isEmpty()) {
        qInfo() << "VISA: no resource matches" << expression;
        return Visa::ErrorResourceNotFound;
    }
    *count = quint32(found.size());
    // The first match goes straight to the caller and the rest into the find list. With three
    // matches, `count` is 3 and the list holds 2; with one match the list is empty but still has
    // to be closed.
    copyDescription(found.takeFirst(), description);
    Handle list;
    list.kind = Handle::FindList;
    list.owner = resourceManager;
    list.remaining = found;
    *findList = library.add(std::move(list));
    return Visa::Success;
}

VisaStatus viFindNext(VisaSession findList, char *description)
{
    QString next;
    // An exhausted list and an unknown handle give the same status, so a caller can loop until
    // this error.
    if (!VisaLibrary::instance().takeNextDescription(findList, &next))
        return Visa::ErrorResourceNotFound;
    copyDescription(next, description);
    return Visa::Success;
}

// The access mode and open time-out are accepted but ignored.
VisaStatus viOpen(VisaSession resourceManager, const char *description, quint32, quint32, VisaSession *session)
{
    *session = Visa::NoSession;
    Handle manager;
    VisaLibrary &library = VisaLibrary::instance();
    if (!library.find(resourceManager, Handle::ResourceManager, &manager))
        return Visa::ErrorInvalidSession;
    VisaStatus status = Visa::Success;
    std::unique_ptr<VisaConnection> connection = library.open(QString::fromLatin1(description), &status);
    if (!connection)
        return Visa::isError(status) ? status : Visa::ErrorResourceNotFound;
    // Gives the connection its time-out before the first transfer; for a USB node this also
    // settles whether the driver or polling keeps it.
    connection->setTimeout(Visa::DefaultTimeoutMs);
    Handle handle;
    handle.kind = Handle::Session;
    handle.owner = resourceManager;
    handle.connection = std::move(connection);
    *session = library.add(std::move(handle));
    return Visa::Success;
}

VisaStatus viClose(VisaSession handle)
{
    return VisaLibrary::instance().close(handle) ? Visa::Success : Visa::ErrorInvalidSession;
}

VisaStatus viSetBuf(VisaSession session, quint16 mask, quint32)
{
    // Reads go straight into the caller's buffer; only the check remains.
    if (!connectionOf(session))
        return Visa::ErrorInvalidSession;
    return mask == Visa::ReadBufferMask ? Visa::Success : Visa::ErrorNotSupported;
}

VisaStatus viSetAttribute(VisaSession session, quint32 attribute, quint64 value)
{
    const auto connection = connectionOf(session);
    if (!connection)
        return Visa::ErrorInvalidSession;
    if (attribute != Visa::AttributeTimeout)
        return Visa::ErrorInvalidAttribute;
    // Larger values are capped at 2147483647 ms. Without the cap 4294967295 would turn into -1 as
    // an int.
    return connection->setTimeout(int(qMin<quint64>(value, quint64(std::numeric_limits<int>::max()))));
}

VisaStatus viClear(VisaSession session)
{
    const auto connection = connectionOf(session);
    return connection ? connection->clear() : Visa::ErrorInvalidSession;
}

// `written` is cleared first, so it reads 0 after an invalid session or a backend error that does
// not set it.
VisaStatus viWrite(VisaSession session, const char *data, quint32 count, quint32 *written)
{
    *written = 0;
    const auto connection = connectionOf(session);
    return connection ? connection->write(data, count, written) : Visa::ErrorInvalidSession;
}

VisaStatus viRead(VisaSession session, char *buffer, quint32 count, quint32 *read)
{
    *read = 0;
    const auto connection = connectionOf(session);
    return connection ? connection->read(buffer, count, read) : Visa::ErrorInvalidSession;
}

// Only a bare loopback interface accepts this; instrument sessions use the base class answer,
// ErrorNotSupported.
VisaStatus viGpibSendIFC(VisaSession session)
{
    const auto connection = connectionOf(session);
    return connection ? connection->sendInterfaceClear() : Visa::ErrorInvalidSession;
}
