#include "MessageCapture.h"
#include "SimulatorPackets.h"
#include "SocketSender.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

#include <memory>

namespace {

// Far more than the kernel buffers of a loopback connection hold, so that a
// reader that does not read leaves most of it waiting in the sender.
constexpr int LargeSize = 32 * 1024 * 1024;
// What the reading end takes into its socket before it stops reading.
constexpr qint64 ReaderBufferSize = 64 * 1024;
constexpr int WaitMs = 30000;

} // namespace

// The simulated instrument's way of sending: the bytes handed in, in order
// and whole, without a copy, however slowly the other end reads.
class TestSocketSender : public QObject
{
    Q_OBJECT

private:
    QTcpServer m_server;
    std::unique_ptr<QTcpSocket> m_reader;
    QTcpSocket *m_writer = nullptr;
    SocketSender *m_sender = nullptr;
    qint64 m_written = 0;

private slots:
    void init()
    {
        QVERIFY(m_server.listen(QHostAddress::LocalHost));
        m_reader = std::make_unique<QTcpSocket>();
        m_reader->setReadBufferSize(ReaderBufferSize);
        m_reader->connectToHost(m_server.serverAddress(), m_server.serverPort());
        QVERIFY(m_reader->waitForConnected(WaitMs));
        QVERIFY(m_server.waitForNewConnection(WaitMs));
        m_writer = m_server.nextPendingConnection();
        QVERIFY(m_writer);
        m_sender = new SocketSender(m_writer);
        m_written = 0;
        connect(m_sender, &SocketSender::bytesWritten, this, [this](qint64 count) { m_written += count; });
    }

    void cleanup()
    {
        m_reader.reset();
        delete m_writer;
        m_writer = nullptr;
        m_sender = nullptr;
        m_server.close();
    }

    void sendsEverythingInOrderToAReaderThatLags()
    {
        const QByteArray large = SimulatorPackets::patternPayload(LargeSize, 3);
        const QByteArray small("and then this");
        m_sender->send(large);
        m_sender->send(small);
        // The kernel took what it holds; the rest waits in the caller's array.
        QVERIFY(m_sender->unsent() > 0);
        QVERIFY(!large.isDetached());

        QByteArray received;
        m_reader->setReadBufferSize(0);
        QTRY_COMPARE_WITH_TIMEOUT((received += m_reader->readAll()).size(), large.size() + small.size(), WaitMs);
        QVERIFY(received == large + small);
        QCOMPARE(m_sender->unsent(), 0);
        QTRY_COMPARE(m_written, qint64(received.size()));
        QVERIFY(large.isDetached());
    }

    // Bytes still waiting when the connection ends are dropped, and the
    // sender stops watching a descriptor that another socket may take next.
    void connectionEndDropsWhatWaits_data()
    {
        QTest::addColumn<bool>("readerCloses");
        QTest::newRow("the reader closes") << true;
        QTest::newRow("the writer closes") << false;
    }

    void connectionEndDropsWhatWaits()
    {
        QFETCH(bool, readerCloses);
        MessageCapture messages(MessageCapture::PassOn);
        m_sender->send(SimulatorPackets::patternPayload(LargeSize, 5));
        QVERIFY(m_sender->unsent() > 0);

        if (readerCloses)
            m_reader->abort();
        else
            m_writer->abort();
        QTRY_COMPARE(m_sender->unsent(), 0);
        QTRY_COMPARE(m_writer->state(), QAbstractSocket::UnconnectedState);
        m_sender->send("too late");
        QCOMPARE(m_sender->unsent(), 0);
        // Another connection takes the descriptor number; the old sender leaves it alone.
        QTcpSocket next;
        next.connectToHost(m_server.serverAddress(), m_server.serverPort());
        QVERIFY(next.waitForConnected(WaitMs));
        QVERIFY(m_server.waitForNewConnection(WaitMs));
        std::unique_ptr<QTcpSocket> accepted(m_server.nextPendingConnection());
        SocketSender sender(accepted.get());
        sender.send("fresh");
        QTRY_COMPARE(next.bytesAvailable(), qint64(5));
        QCOMPARE(next.readAll(), QByteArray("fresh"));
        QCOMPARE(messages.containing(QStringLiteral("QSocketNotifier")).size(), 0);
    }
};

QTEST_GUILESS_MAIN(TestSocketSender)
#include "tst_socketsender.moc"
