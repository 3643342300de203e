/*
 * Runs one transfer as a chain of commands: connect, log in, then get or put. Each command's id is
 * kept, and onCommandFinished() compares it to choose the next step. A failure at any step, or the
 * end of the transfer itself, leads to end().
 */
#include "FtpTransfer.h"

#include "FtpConnection.h"

FtpTransfer::FtpTransfer(const QString &host, quint16 port, const QString &user, const QString &password,
                         QObject *parent)
    : QObject(parent)
    , m_connection(new FtpConnection(this))
    , m_host(host)
    , m_port(port)
    , m_user(user)
    , m_password(password)
{
    connect(m_connection, &FtpConnection::commandFinished, this, &FtpTransfer::onCommandFinished);
}

void FtpTransfer::start(Direction direction, const QString &wireName, QIODevice *device)
{
    m_direction = direction;
    m_wireName = wireName;
    m_device = device;
    m_running = true;
    m_loginId = 0;
    m_transferId = 0;
    m_connectId = m_connection->connectToHost(m_host, m_port);
}

void FtpTransfer::abort()
{
    m_running = false;
    // Aborting may report the running command as finished; blocked signals keep that from the rest
    // of the program.
    m_connection->blockSignals(true);
    m_connection->abort();
    m_connection->blockSignals(false);
}

void FtpTransfer::onCommandFinished(int id, bool failed)
{
    if (!m_running)
        return;
    if (failed) {
        end(true, m_connection->errorString());
        return;
    }
    if (id == m_connectId) {
        m_loginId = m_connection->login(m_user, m_password);
    } else if (id == m_loginId) {
        m_transferId = m_direction == Download ? m_connection->get(m_wireName, m_device)
                                               : m_connection->put(m_device, m_wireName);
    } else if (id == m_transferId) {
        end(false, QString());
    }
}

void FtpTransfer::end(bool failed, const QString &errorText)
{
    // Cleared first, so that reports caused by the closing below are ignored. The error is
    // likewise read before the connection is touched.
    m_running = false;
    m_timedOut = failed && m_connection->error() == FtpConnection::TimedOut;
    // The session is over either way: say goodbye, but wait for nothing.
    if (!failed)
        m_connection->close();
    else
        m_connection->abort();
    QString text = errorText;
    // A server may echo the password in its error. An empty one is skipped, because replacing an
    // empty string would put stars between all characters.
    if (!m_password.isEmpty())
        text.replace(m_password, QStringLiteral("***"));
    emit finished(failed, text);
}
