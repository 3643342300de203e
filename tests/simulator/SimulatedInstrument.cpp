/*
 * Plays an instrument over TCP: an engine object in its own thread owns the sockets, and the
 * public methods hand it work as queued calls. Received bytes are split into commands, matched
 * against the handler list and answered with text to the asking connection and packets on the
 * packet route. The repeated stream and the text stream are refilled whenever a connection's
 * sender reports written bytes. Results that other threads read sit behind one mutex, and the
 * engine updates them through the instrument's methods. Blocking calls need the engine's event
 * loop running and must come from another thread.
 */
#include "SimulatedInstrument.h"

#include "SocketSender.h"

#include <QHash>
#include <QMutexLocker>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <chrono>

namespace {

// Tries of startOnRandomLoopback(); a candidate rejected for its last byte uses one up too.
constexpr int LoopbackAttempts = 32;
constexpr quint32 LoopbackNetwork = 0x7F000000u; // 127.0.0.0/8
// A stream keeps at most this much queued in its socket, as an instrument's
// send buffer does: beyond it the sender waits for the link.
constexpr qint64 StreamWindow = 256 * 1024;
// Copies of the streamed bytes written per call.
constexpr qint64 StreamChunkTarget = 64 * 1024;
// A pushed frame is skipped while this much of earlier ones is still unsent.
constexpr qint64 PushSkipThreshold = 4 * 1024 * 1024;

bool isTerminator(char c)
{
    return c == '\n' || c == ';';
}

// Commands of the protocol that carry no terminator: each ends where its own
// text ends, so a command written right after it is still seen on its own.
const char *const UnterminatedCommands[] = {
    ":CBCycle:STARt",
    ":CBCycle:RESet",
    ":RANGE:SCALING:SWITCH 0",
    ":RANGE:SCALING:SWITCH 1",
};

// At `start`: the length of the unterminated command found there, 0 when
// none, -1 when the bytes so far could still become one.
int unterminatedCommandAt(const QByteArray &pending, int start)
{
    const int available = pending.size() - start;
    for (const char *command : UnterminatedCommands) {
        const int length = int(qstrlen(command));
        const int compared = qMin(length, available);
        // Only the bytes present are compared, with case: ":CBC" matches its first four and gives
        // -1, while ":CBX" fails against each entry and gives 0.
        if (qstrncmp(pending.constData() + start, command, uint(compared)) != 0)
            continue;
        return compared == length ? length : -1;
    }
    return 0;
}

// "VOLT 5" gives "VOLT"; a command without a blank is its own header.
QString headerOf(const QString &command)
{
    const int blank = command.indexOf(QLatin1Char(' '));
    return blank < 0 ? command : command.left(blank);
}

} // namespace

// The sockets of the simulated instrument; lives in the instrument's thread.
class SimulatorEngine : public QObject
{
public:
    // The owner is kept as a plain pointer, not as the QObject parent: an object with a parent
    // cannot be moved to another thread.
    explicit SimulatorEngine(SimulatedInstrument *owner) : m_owner(owner) {}

    bool listen(const SimulatedInstrument::Options &options, quint16 *commandPort, quint16 *dataPort)
    {
        close();
        m_commandServer = new QTcpServer(this);
        if (!m_commandServer->listen(options.address, options.commandPort)) {
            close();
            return false;
        }
        // Connecting after listen() misses no client, since newConnection comes from the event
        // loop, which gets its turn only after this method returns.
        connect(m_commandServer, &QTcpServer::newConnection, this, [this] { acceptCommandConnections(); });
        *commandPort = m_commandServer->serverPort();
        *dataPort = 0;
        // Without this option m_dataServer stays null, and that null is what routes packets to the
        // command connections.
        if (options.listenOnDataPort) {
            m_dataServer = new QTcpServer(this);
            if (!m_dataServer->listen(options.address, options.dataPort)) {
                close();
                return false;
            }
            connect(m_dataServer, &QTcpServer::newConnection, this, [this] { acceptDataConnections(); });
            *dataPort = m_dataServer->serverPort();
        }
        return true;
    }

    void close()
    {
        // Must come first: accepted sockets are children of their server, so deleting a server
        // destroys them while the lists would still point at them.
        dropConnections();
        delete m_commandServer;
        m_commandServer = nullptr;
        delete m_dataServer;
        m_dataServer = nullptr;
    }

    void dropConnections()
    {
        // The members are emptied before the first abort(), so the loop works on a copy and
        // nothing reached from it finds a half-closed connection.
        const auto sockets = m_commandSockets + m_dataSockets;
        m_commandSockets.clear();
        m_dataSockets.clear();
        m_pending.clear();
        m_senders.clear();
        m_textSocket = nullptr;
        for (QTcpSocket *socket : sockets) {
            // abort() emits disconnected at once; without this line forget() would run for each
            // socket and publish the counts again and again.
            socket->disconnect(this);
            socket->abort();
            socket->deleteLater();
        }
        publishCounts();
    }

    // The command connections stay: only the packet stream ends.
    void dropDataConnections()
    {
        // m_pending needs no care here, as only command connections ever put bytes in it.
        const auto sockets = m_dataSockets;
        m_dataSockets.clear();
        for (QTcpSocket *socket : sockets) {
            m_senders.remove(socket);
            socket->disconnect(this);
            socket->abort();
            socket->deleteLater();
        }
        publishCounts();
    }

    // Packets travel on the data connections. Only an instrument without a
    // data port (a single-channel link such as USB or GPIB) sends them on its
    // command connections, where nobody reads packets otherwise.
    void sendOnPacketRoute(const QByteArray &bytes)
    {
        if (!m_dataServer) {
            m_owner->noteRouteWriteStart();
            for (QTcpSocket *socket : qAsConst(m_commandSockets))
                senderOf(socket)->send(bytes);
        } else if (m_dataSockets.isEmpty()) {
            // The packet is dropped, not kept for a client that connects later.
            qWarning("Simulated instrument: no data connection for %d bytes of packets", int(bytes.size()));
            m_owner->countUndelivered();
        } else {
            m_owner->noteRouteWriteStart();
            for (QTcpSocket *socket : qAsConst(m_dataSockets))
                senderOf(socket)->send(bytes);
            // Counted once, however many data connections received a copy.
            m_owner->addRouteBytes(bytes.size());
        }
    }

    void startStream(const QByteArray &bytes, qint64 count)
    {
        QTcpSocket *socket = packetRouteSocket();
        if (!socket || bytes.isEmpty())
            return;
        // Small units are joined into one chunk: 1000 bytes give 65 copies, 65000 bytes. A unit
        // above 64 KiB divides to 0 and is raised to one copy.
        const qint64 copies = qMax<qint64>(1, StreamChunkTarget / bytes.size());
        m_streamChunk = bytes.repeated(int(copies));
        m_streamUnit = bytes.size();
        m_streamLeft = count;
        // A further stream on the same socket keeps the existing connection; connecting again
        // would count each written byte twice.
        if (m_streamSocket != socket) {
            m_streamSocket = socket;
            connect(senderOf(socket), &SocketSender::bytesWritten, this, [this](qint64 written) {
                m_owner->addStreamedBytes(written);
                feedStream();
            });
        }
        feedStream();
    }

    void startPushing(int intervalMs, const SimulatedInstrument::FrameSource &nextFrame)
    {
        // Created on first use, in the engine's thread, because a QTimer must be started in the
        // thread it lives in. A later call replaces the source and restarts the interval.
        if (!m_pushTimer) {
            m_pushTimer = new QTimer(this);
            connect(m_pushTimer, &QTimer::timeout, this, [this] { pushFrame(); });
        }
        m_nextFrame = nextFrame;
        m_pushTimer->start(intervalMs);
    }

    void stopPushing()
    {
        if (m_pushTimer)
            m_pushTimer->stop();
    }

private:
    SocketSender *senderOf(QTcpSocket *socket) const { return m_senders.value(socket); }

    QTcpSocket *packetRouteSocket() const
    {
        // As for single packets: the command link carries packets only
        // without a data port.
        const auto &route = m_dataServer ? m_dataSockets : m_commandSockets;
        // Streams and pushed frames go to the oldest connection alone, unlike sendOnPacketRoute(),
        // which writes to each one.
        return route.isEmpty() ? nullptr : route.first();
    }

    void feedStream()
    {
        QTcpSocket *socket = m_streamSocket;
        // Null once the connection's entry has left m_senders, which ends the feeding.
        SocketSender *sender = senderOf(socket);
        if (!sender)
            return;
        // The kernel takes what it can at once: a window's worth per call,
        // so that the rest follows from the event loop and commands still
        // get their turn.
        for (qint64 window = 0; m_streamLeft > 0 && window < StreamWindow && sender->unsent() < StreamWindow;) {
            // The last round may be short: 10 copies left of a 1000-byte unit send the first 10000
            // bytes of the chunk, so a unit is never cut.
            const qint64 copies = qMin<qint64>(m_streamLeft, m_streamChunk.size() / m_streamUnit);
            const qint64 size = copies * m_streamUnit;
            sender->send(size == m_streamChunk.size() ? m_streamChunk : m_streamChunk.left(int(size)));
            m_streamLeft -= copies;
            window += size;
        }
    }

    void pushFrame()
    {
        QTcpSocket *socket = packetRouteSocket();
        if (!socket || !m_nextFrame)
            return;
        SocketSender *sender = senderOf(socket);
        // Tested before m_nextFrame() is called, so a skipped tick takes no frame from the source
        // and the next pushed frame follows the last one without a gap.
        if (sender->unsent() > PushSkipThreshold) {
            m_owner->notePushTick(true, sender->unsent());
            return;
        }
        qint64 written = 0;
        for (const QByteArray &packet : m_nextFrame()) {
            sender->send(packet);
            written += packet.size();
        }
        // Added before notePushTick() emits its signal, so a slot that reads pushCounts() finds
        // this frame's bytes included.
        m_owner->addRouteBytes(written);
        m_owner->notePushTick(false, sender->unsent());
    }

public:
    // Text on the first command connection, written as the socket drains so
    // that the instrument's own buffers stay small however much is sent.
    void streamOnCommandPort(qint64 byteCount)
    {
        // Null without a command connection; the count then becomes 0 and nothing is sent.
        m_textSocket = m_commandSockets.value(0);
        m_textLeft = m_textSocket ? byteCount : 0;
        feedText();
    }

private:
    void feedText()
    {
        // 25 bytes a line times 2048 lines make 51200 bytes, built once and shared by later calls.
        static const QByteArray chunk = QByteArray("unrequested line of text\n").repeated(TextChunkLines);
        SocketSender *sender = m_textSocket ? senderOf(m_textSocket) : nullptr;
        // A chunk per call: the next follows once the kernel took this one.
        if (sender && m_textLeft > 0 && sender->unsent() < chunk.size()) {
            const qint64 size = qMin<qint64>(m_textLeft, chunk.size());
            sender->send(size == chunk.size() ? chunk : chunk.left(int(size)));
            m_textLeft -= size;
        }
        // Bytes queued in the sender still count as left. With no connection the result is 0,
        // which replaces the total set by streamTextOnCommandPort().
        m_owner->setStreamLeft(sender ? m_textLeft + sender->unsent() : 0);
    }

    void acceptCommandConnections()
    {
        while (QTcpSocket *socket = m_commandServer->nextPendingConnection()) {
            m_commandSockets.append(socket);
            SocketSender *sender = new SocketSender(socket);
            m_senders.insert(socket, sender);
            // Every command connection gets this hook, since the text stream may start on one
            // accepted long before; the comparison keeps other connections from driving it.
            connect(sender, &SocketSender::bytesWritten, this, [this, socket] {
                if (socket == m_textSocket)
                    feedText();
            });
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readCommands(socket); });
            connect(socket, &QTcpSocket::disconnected, this, [this, socket] { forget(socket); });
        }
        publishCounts();
    }

    void acceptDataConnections()
    {
        while (QTcpSocket *socket = m_dataServer->nextPendingConnection()) {
            m_dataSockets.append(socket);
            m_senders.insert(socket, new SocketSender(socket));
            // Bytes a client sends on the data port are not commands.
            connect(socket, &QTcpSocket::readyRead, socket, [socket] { socket->readAll(); });
            connect(socket, &QTcpSocket::disconnected, this, [this, socket] { forget(socket); });
        }
        publishCounts();
    }

    void forget(QTcpSocket *socket)
    {
        if (socket == m_textSocket)
            m_textSocket = nullptr;
        m_commandSockets.removeAll(socket);
        m_dataSockets.removeAll(socket);
        // A command still waiting for its terminator is discarded with its connection.
        m_pending.remove(socket);
        m_senders.remove(socket);
        // Not a plain delete: this runs inside the socket's own disconnected signal.
        socket->deleteLater();
        publishCounts();
    }

    void readCommands(QTcpSocket *socket)
    {
        const QByteArray bytes = socket->readAll();
        // Logged before parsing, so receivedBytes() also holds blanks, terminators and unfinished
        // commands.
        m_owner->recordBytes(bytes);
        // The reference points into the hash, so nothing called from the loop may insert into or
        // remove from m_pending.
        QByteArray &pending = m_pending[socket];
        pending.append(bytes);

        // `start` is the first byte of the current command and `i` the scan position. From
        // "*IDN?\n:CBCycle:STARt*IDN" the loop handles "*IDN?" at the line feed, then
        // ":CBCycle:STARt" at its own end, and leaves "*IDN" for the next read.
        int start = 0;
        int i = 0;
        while (i < pending.size()) {
            if (i == start) {
                // Blanks between commands belong to no command.
                if (pending.at(i) == ' ' || pending.at(i) == '\r') {
                    start = ++i;
                    continue;
                }
                // Looked for only at a command's start, so the same text in the middle of another
                // command does not split it.
                const int unterminated = unterminatedCommandAt(pending, start);
                // Waiting holds back no finished command: -1 means that the bytes up to the end
                // all match a command text, and none of those contains a terminator.
                if (unterminated < 0)
                    break;
                if (unterminated > 0) {
                    i = start + unterminated;
                    handle(socket, pending.mid(start, unterminated));
                    start = i;
                    continue;
                }
            }
            if (isTerminator(pending.at(i))) {
                handle(socket, pending.mid(start, i - start));
                start = i + 1;
            }
            ++i;
        }
        // Drops what was handled; an unfinished rest is scanned again from its start when more
        // bytes arrive.
        pending.remove(0, start);
    }

    void handle(QTcpSocket *socket, const QByteArray &bytes)
    {
        // Trimming removes the '\r' of a "\r\n" ending, which the scan leaves at the end of the
        // command.
        const QString command = QString::fromLatin1(bytes).trimmed();
        // Empty text comes from doubled terminators, or from a line feed after a command such as
        // ":CBCycle:STARt" that had already ended. It is neither logged nor answered.
        if (command.isEmpty())
            return;
        const SimulatorReply reply = m_owner->handleCommand(command);
        // Text is sent before the packets, so on a single-channel link the client reads the reply
        // first.
        if (!reply.text.isEmpty()) {
            if (SocketSender *sender = senderOf(socket))
                sender->send(reply.text);
        }
        for (const QByteArray &packet : reply.packets)
            sendOnPacketRoute(packet);
    }

    // To be called after each change of the socket lists: other threads see only the numbers
    // stored in the owner.
    void publishCounts()
    {
        m_owner->setConnectionCounts(m_commandSockets.size(), m_dataSockets.size());
    }

    SimulatedInstrument *m_owner;
    QTcpServer *m_commandServer = nullptr;
    QTcpServer *m_dataServer = nullptr;
    // In order of acceptance; the first entry is the one that streams use.
    QList<QTcpSocket *> m_commandSockets;
    QList<QTcpSocket *> m_dataSockets;
    // Kept per connection, so halves of commands from two clients are never joined.
    QHash<QTcpSocket *, QByteArray> m_pending;
    // Every byte the instrument writes on a connection goes through its
    // sender (a child of the socket).
    QHash<QTcpSocket *, SocketSender *> m_senders;
    QTcpSocket *m_streamSocket = nullptr;
    // Holds whole copies of the unit, which lets feedStream() cut it at any multiple of
    // m_streamUnit.
    QByteArray m_streamChunk;
    qint64 m_streamUnit = 0;
    // Counted in copies, not bytes, unlike m_textLeft.
    qint64 m_streamLeft = 0;
    QTimer *m_pushTimer = nullptr;
    SimulatedInstrument::FrameSource m_nextFrame;
    static constexpr int TextChunkLines = 2048;
    QTcpSocket *m_textSocket = nullptr;
    // Bytes not yet given to the sender; what the sender still holds is added in feedText().
    qint64 m_textLeft = 0;
};

SimulatedInstrument::SimulatedInstrument(QObject *parent)
    : QObject(parent), m_identityReply(SimulatorPackets::identityReply({}))
{
    m_thread.setObjectName(QStringLiteral("SimulatedInstrument"));
    m_engine = new SimulatorEngine(this);
    // Done before the engine has any socket or timer, so those are later created in the thread
    // that serves them.
    m_engine->moveToThread(&m_thread);
    // Deletes the engine as its thread ends, together with the servers and timer that are its
    // children.
    connect(&m_thread, &QThread::finished, m_engine, &QObject::deleteLater);
    m_thread.start();
}

SimulatedInstrument::~SimulatedInstrument()
{
    // Has to precede quit(): the blocking call inside would wait forever on a thread whose event
    // loop has ended.
    stop();
    m_thread.quit();
    // The engine calls back into this object, so the members may go only after the thread has
    // finished.
    m_thread.wait();
}

bool SimulatedInstrument::start(const Options &options)
{
    bool listening = false;
    quint16 commandPort = 0;
    quint16 dataPort = 0;
    // Capturing locals by reference works because the caller waits for the result. From the
    // simulator's own thread, for instance in a handler, such a blocking call would deadlock.
    QMetaObject::invokeMethod(
        m_engine, [&] { listening = m_engine->listen(options, &commandPort, &dataPort); },
        Qt::BlockingQueuedConnection);
    // Locked only after the engine call: listen() reaches setConnectionCounts(), which takes this
    // same non-recursive mutex in the other thread.
    QMutexLocker lock(&m_mutex);
    m_address = listening ? options.address : QHostAddress();
    m_commandPort = commandPort;
    m_dataPort = dataPort;
    return listening;
}

// The loopback addresses the tests may take: 127.0.0.0/8 unless
// LoopbackRangeVariable narrows it to a subnet of its own, as "127.42.0.0/16".
bool SimulatedInstrument::loopbackRange(QHostAddress *network, int *prefixLength)
{
    const QString range = qEnvironmentVariable(LoopbackRangeVariable);
    const QPair<QHostAddress, int> subnet =
        range.isEmpty() ? qMakePair(QHostAddress(LoopbackNetwork), 8) : QHostAddress::parseSubnet(range);
    // parseSubnet() returns a null address for text it cannot read, which fails the protocol test.
    // The prefix test rejects a range wider than /8 even if its address starts with 127.
    if (subnet.first.protocol() != QAbstractSocket::IPv4Protocol || subnet.second < 8
        || !subnet.first.isInSubnet(QHostAddress(LoopbackNetwork), 8)) {
        qWarning("%s=\"%s\" is no subnet of 127.0.0.0/8", LoopbackRangeVariable, qPrintable(range));
        return false;
    }
    *network = subnet.first;
    *prefixLength = subnet.second;
    return true;
}

bool SimulatedInstrument::startOnRandomLoopback(quint16 commandPort, quint16 dataPort, bool listenOnDataPort)
{
    QHostAddress network;
    int prefixLength = 0;
    if (!loopbackRange(&network, &prefixLength))
        return false;
    // /16 gives 0x0000FFFF and /8 gives 0x00FFFFFF. /32 is handled apart, since shifting a 32-bit
    // value by 32 is undefined.
    const quint32 hostBits = prefixLength >= 32 ? 0u : 0xFFFFFFFFu >> prefixLength;
    const quint32 base = network.toIPv4Address() & ~hostBits;
    for (int attempt = 0; attempt < LoopbackAttempts; ++attempt) {
        // Not the usual 127.0.0.1, and a last byte of 1 to 254: the connection
        // dialog, like a user, takes no address ending in 0 or 255.
        const quint32 address = base | (QRandomGenerator::global()->generate() & hostBits);
        const quint32 lastByte = address & 0xFFu;
        if (address == (LoopbackNetwork | 1u) || lastByte == 0 || lastByte == 0xFFu)
            continue;
        Options options;
        options.address = QHostAddress(address);
        options.commandPort = commandPort;
        options.dataPort = dataPort;
        options.listenOnDataPort = listenOnDataPort;
        // A failed start, such as a port already taken at this address, moves on to another random
        // address.
        if (start(options))
            return true;
    }
    return false;
}

void SimulatedInstrument::stop()
{
    // Blocking, so the ports are free on return. address() and the port getters keep their last
    // values.
    QMetaObject::invokeMethod(m_engine, [this] { m_engine->close(); }, Qt::BlockingQueuedConnection);
}

QHostAddress SimulatedInstrument::address() const
{
    QMutexLocker lock(&m_mutex);
    return m_address;
}

quint16 SimulatedInstrument::commandPort() const
{
    QMutexLocker lock(&m_mutex);
    return m_commandPort;
}

quint16 SimulatedInstrument::dataPort() const
{
    QMutexLocker lock(&m_mutex);
    return m_dataPort;
}

void SimulatedInstrument::setIdentity(const SimulatorPackets::Identity &identity)
{
    setIdentityReply(SimulatorPackets::identityReply(identity));
}

void SimulatedInstrument::setIdentityReply(const QByteArray &reply)
{
    // Used from the next "*IDN?" on, unless a handler is set for that command.
    QMutexLocker lock(&m_mutex);
    m_identityReply = reply;
}

void SimulatedInstrument::setHandler(const QString &command, Handler handler)
{
    QMutexLocker lock(&m_mutex);
    for (auto &entry : m_handlers) {
        // Replacing in place keeps the entry's position, which matters because handleCommand()
        // takes the first match.
        if (entry.first.compare(command, Qt::CaseInsensitive) == 0) {
            entry.second = std::move(handler);
            return;
        }
    }
    m_handlers.append({command, std::move(handler)});
}

QStringList SimulatedInstrument::commands() const
{
    QMutexLocker lock(&m_mutex);
    return m_commands;
}

QByteArray SimulatedInstrument::receivedBytes() const
{
    QMutexLocker lock(&m_mutex);
    return m_received;
}

void SimulatedInstrument::clearLog()
{
    QMutexLocker lock(&m_mutex);
    m_commands.clear();
    m_received.clear();
}

void SimulatedInstrument::sendPacket(const QByteArray &packet)
{
    sendRaw(packet);
}

void SimulatedInstrument::sendRaw(const QByteArray &bytes)
{
    // Returns at once with the bytes captured by value. Called from a handler, it sends after that
    // handler's own reply, since the engine finishes the current command first.
    QMetaObject::invokeMethod(m_engine, [this, bytes] { m_engine->sendOnPacketRoute(bytes); }, Qt::QueuedConnection);
}

void SimulatedInstrument::streamRepeated(const QByteArray &bytes, qint64 count)
{
    {
        QMutexLocker lock(&m_mutex);
        // Cleared before the engine is asked, so the new stream's first bytes cannot be wiped.
        m_streamedBytes = 0;
    }
    QMetaObject::invokeMethod(m_engine, [this, bytes, count] { m_engine->startStream(bytes, count); },
                              Qt::QueuedConnection);
}

qint64 SimulatedInstrument::streamedBytes() const
{
    QMutexLocker lock(&m_mutex);
    return m_streamedBytes;
}

void SimulatedInstrument::addStreamedBytes(qint64 count)
{
    QMutexLocker lock(&m_mutex);
    m_streamedBytes += count;
}

void SimulatedInstrument::startPushing(int intervalMs, FrameSource nextFrame)
{
    // `nextFrame` will run in the simulator's thread, so whatever it captures must stay valid
    // there until pushing stops.
    QMetaObject::invokeMethod(m_engine, [this, intervalMs, nextFrame] { m_engine->startPushing(intervalMs, nextFrame); },
                              Qt::BlockingQueuedConnection);
}

void SimulatedInstrument::stopPushing()
{
    // Once this returns no frame is being built and the timer asks for no more, though frames
    // already queued may still go out.
    QMetaObject::invokeMethod(m_engine, [this] { m_engine->stopPushing(); }, Qt::BlockingQueuedConnection);
}

void SimulatedInstrument::streamTextOnCommandPort(qint64 byteCount)
{
    // Set before the request is queued: a caller polling streamLeft() right away would otherwise
    // read the old 0 and take the text as sent.
    setStreamLeft(byteCount);
    QMetaObject::invokeMethod(m_engine, [this, byteCount] { m_engine->streamOnCommandPort(byteCount); },
                              Qt::QueuedConnection);
}

qint64 SimulatedInstrument::streamLeft() const
{
    QMutexLocker lock(&m_mutex);
    return m_streamLeft;
}

void SimulatedInstrument::setStreamLeft(qint64 byteCount)
{
    QMutexLocker lock(&m_mutex);
    m_streamLeft = byteCount;
}

void SimulatedInstrument::dropConnections()
{
    // Blocking, so both connection counts read 0 for the dropped clients on return.
    QMetaObject::invokeMethod(m_engine, [this] { m_engine->dropConnections(); }, Qt::BlockingQueuedConnection);
}

void SimulatedInstrument::dropDataConnections()
{
    QMetaObject::invokeMethod(m_engine, [this] { m_engine->dropDataConnections(); }, Qt::BlockingQueuedConnection);
}

int SimulatedInstrument::commandConnectionCount() const
{
    QMutexLocker lock(&m_mutex);
    return m_commandConnections;
}

int SimulatedInstrument::dataConnectionCount() const
{
    QMutexLocker lock(&m_mutex);
    return m_dataConnections;
}

int SimulatedInstrument::undeliveredPackets() const
{
    QMutexLocker lock(&m_mutex);
    return m_undelivered;
}

void SimulatedInstrument::countUndelivered()
{
    QMutexLocker lock(&m_mutex);
    // Counts sends, not commands: a reply with three packets and no data connection adds three.
    ++m_undelivered;
}

SimulatedInstrument::PushCounts SimulatedInstrument::pushCounts() const
{
    // One lock around the whole copy keeps the four values consistent with each other.
    // startPushing() does not reset them, so compare two readings to measure one stretch of
    // pushing.
    QMutexLocker lock(&m_mutex);
    return m_pushCounts;
}

void SimulatedInstrument::addRouteBytes(qint64 count)
{
    QMutexLocker lock(&m_mutex);
    m_pushCounts.routeBytes += count;
}

void SimulatedInstrument::noteRouteWriteStart()
{
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    // Atomic instead of under the mutex; the release store pairs with the acquire load in
    // lastRouteWriteStartNs().
    m_routeWriteStartNs.store(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count(),
                              std::memory_order_release);
}

void SimulatedInstrument::notePushTick(bool skipped, qint64 unsentBytes)
{
    {
        QMutexLocker lock(&m_mutex);
        ++m_pushCounts.ticks;
        if (skipped)
            ++m_pushCounts.skipped;
        // The latest reading, not a sum.
        m_pushCounts.unsentBytes = unsentBytes;
    }
    // Emitted after unlocking, because a directly connected slot may call pushCounts(), which
    // takes the same mutex.
    emit pushTicked();
}

SimulatorReply SimulatedInstrument::handleCommand(const QString &command)
{
    Handler handler;
    SimulatorReply reply;
    {
        QMutexLocker lock(&m_mutex);
        m_commands.append(command);
        const QString header = headerOf(command);
        for (const auto &entry : qAsConst(m_handlers)) {
            // "VOLT 5" matches the key "VOLT 5" as well as "VOLT", and the earlier registration
            // wins: a key for the full command has to be set before one for its header.
            if (entry.first.compare(command, Qt::CaseInsensitive) == 0
                || entry.first.compare(header, Qt::CaseInsensitive) == 0) {
                handler = entry.second;
                break;
            }
        }
        // The built-in identity is only a fallback, so a handler set for "*IDN?" overrides it.
        if (!handler && command.compare(QLatin1String("*IDN?"), Qt::CaseInsensitive) == 0)
            reply.text = m_identityReply;
    }
    // Runs on a copy with the mutex released, so the handler may read the log or set handlers
    // without a deadlock.
    if (handler)
        reply = handler(command);
    // Comes before the reply is sent, as handle() writes it only after this method returns.
    emit commandReceived(command);
    return reply;
}

void SimulatedInstrument::recordBytes(const QByteArray &bytes)
{
    QMutexLocker lock(&m_mutex);
    m_received.append(bytes);
}

void SimulatedInstrument::setConnectionCounts(int commands, int data)
{
    QMutexLocker lock(&m_mutex);
    m_commandConnections = commands;
    m_dataConnections = data;
}
