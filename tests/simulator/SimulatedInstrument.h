#pragma once

#include "SimulatorPackets.h"

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QStringList>
#include <QThread>

#include <atomic>
#include <functional>

class SimulatorEngine;

// What the instrument answers to one command: text on the connection the
// command came from, and packets on the packet route.
struct SimulatorReply
{
    QByteArray text;
    QList<QByteArray> packets;
};

// A simulated instrument on real sockets. It listens on a command port and a
// data port, records every command it receives, answers "*IDN?" with its
// identity and sends packets on request. Packets go to the data-port
// connections; an instrument without a data port (a single-channel link such
// as USB or GPIB) sends them over its command connections.
//
// Its sockets live in a thread of its own, so a test may block its own thread
// on a plug-in call while the instrument answers. Every public call is
// thread-safe.
class SimulatedInstrument : public QObject
{
    Q_OBJECT

public:
    using Handler = std::function<SimulatorReply(const QString &command)>;
    // The packets of the next frame the instrument pushes on its own.
    using FrameSource = std::function<QList<QByteArray>()>;

    struct Options
    {
        QHostAddress address = QHostAddress(QHostAddress::LocalHost);
        quint16 commandPort = 0; // 0: any free port
        quint16 dataPort = 0;    // 0: any free port
        bool listenOnDataPort = true;
    };

    explicit SimulatedInstrument(QObject *parent = nullptr);
    ~SimulatedInstrument() override;

    // Starts listening; false when a port cannot be bound.
    bool start(const Options &options);
    // Narrows the loopback addresses the tests take to one subnet of
    // 127.0.0.0/8 (such as "127.42.0.0/16"), so that two test runs on one
    // machine stay apart.
    static constexpr const char *LoopbackRangeVariable = "ZENTO_TEST_LOOPBACK_RANGE";

    // Listens on the given ports of a random loopback address 127.x.y.z (in
    // the range LoopbackRangeVariable names), so tests using the fixed
    // instrument ports can run side by side.
    bool startOnRandomLoopback(quint16 commandPort, quint16 dataPort, bool listenOnDataPort = true);
    // The range the tests' loopback addresses come from; false, with a
    // warning, when LoopbackRangeVariable names no subnet of 127.0.0.0/8.
    static bool loopbackRange(QHostAddress *network, int *prefixLength);
    void stop();

    QHostAddress address() const;
    quint16 commandPort() const;
    quint16 dataPort() const;

    void setIdentity(const SimulatorPackets::Identity &identity);
    // Replaces the whole "*IDN?" reply (for malformed identities).
    void setIdentityReply(const QByteArray &reply);
    // Answers a command; the key is matched without regard to case against the
    // whole command and against its header (the text before the first blank).
    void setHandler(const QString &command, Handler handler);

    // Every command received on any connection, in order, without separators.
    QStringList commands() const;
    // The raw bytes received on the command port, in order.
    QByteArray receivedBytes() const;
    void clearLog();

    void sendPacket(const QByteArray &packet);
    // Raw bytes on the packet route (for garbage, split packets and the like).
    void sendRaw(const QByteArray &bytes);
    // When the instrument's thread last began writing on the packet route,
    // in nanoseconds of std::chrono::steady_clock (0 before any write): a
    // caller timing the link alone starts here, after the hand-over.
    qint64 lastRouteWriteStartNs() const { return m_routeWriteStartNs.load(std::memory_order_acquire); }
    // Writes `bytes` `count` times on the packet route as fast as the link
    // takes them, with a bounded send buffer: a flood that TCP can hold back.
    void streamRepeated(const QByteArray &bytes, qint64 count);
    // Bytes of the stream the link has taken so far.
    qint64 streamedBytes() const;
    // Pushes a frame from `nextFrame` every `intervalMs` on the packet route,
    // unasked, skipping a frame while earlier ones are still unsent.
    void startPushing(int intervalMs, FrameSource nextFrame);
    void stopPushing();

    // What the pushing has done since it started: its ticks, the frames it
    // skipped because the client had not taken earlier ones, and the bytes
    // written on the packet route (pushed or answered) and still unsent
    // (written, not yet handed to the kernel).
    struct PushCounts
    {
        qint64 ticks = 0;
        qint64 skipped = 0;
        qint64 routeBytes = 0;
        qint64 unsentBytes = 0;
    };
    PushCounts pushCounts() const;

    // Unrequested text on the first command connection, as a chatty
    // instrument sends it; streamLeft() counts what has not reached the kernel.
    void streamTextOnCommandPort(qint64 byteCount);
    qint64 streamLeft() const;
    // Closes every client connection, as an instrument that goes away.
    void dropConnections();
    // Closes the data connections alone, the command connections left open.
    void dropDataConnections();

    int commandConnectionCount() const;
    int dataConnectionCount() const;
    // Sends of packets that found the data port without a connection: a test
    // that sends before the client has connected it.
    int undeliveredPackets() const;

    // Called by the engine in the simulator's thread.
    SimulatorReply handleCommand(const QString &command);
    void recordBytes(const QByteArray &bytes);
    void setConnectionCounts(int commands, int data);
    void addStreamedBytes(qint64 count);
    void countUndelivered();
    void setStreamLeft(qint64 byteCount);
    void addRouteBytes(qint64 count);
    void noteRouteWriteStart();
    void notePushTick(bool skipped, qint64 unsentBytes);

signals:
    void commandReceived(const QString &command);
    // A push tick has passed (emitted in the simulator's thread).
    void pushTicked();

private:
    QThread m_thread;
    SimulatorEngine *m_engine = nullptr;

    mutable QMutex m_mutex;
    QHostAddress m_address;
    quint16 m_commandPort = 0;
    quint16 m_dataPort = 0;
    QByteArray m_identityReply;
    QList<QPair<QString, Handler>> m_handlers;
    QStringList m_commands;
    QByteArray m_received;
    int m_commandConnections = 0;
    int m_dataConnections = 0;
    qint64 m_streamedBytes = 0;
    int m_undelivered = 0;
    qint64 m_streamLeft = 0;
    PushCounts m_pushCounts;
    std::atomic<qint64> m_routeWriteStartNs{0};
};
