/*
 * Tests the VISA code on three levels: matching resource expressions, the viXxx calls and
 * device-node backend, and the GPIB and USB workers on top. The worker tests call the slots
 * directly, without a thread of their own, then compare what the simulated instrument logged with
 * the states and packets the worker emitted. Instruments, their handlers and identity replies are
 * set up before the call that needs them, and an expected warning is announced before the call
 * that logs it. What the instrument's side sees arrives with a delay, so such checks are mostly
 * polled.
 */
#include "GPIBTransferThread.h"
#include "LoopbackVisaBackend.h"
#include "USBTransferThread.h"
#include "UsbTmcVisaBackend.h"
#include "BatchSpy.h"
#include "VisaFixture.h"
#include "VisaResourceExpression.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <memory>
#include <utility>

namespace {

// The ids and serial recur in the device-node test's files (0b21, 0039, 9R0A00001) and in the
// identities and device ids of the USB tests, so they have to change together.
const QString UsbResource = QStringLiteral("USB0::0x0B21::0x0039::9R0A00001::INSTR");

// A pseudo-terminal pair standing in for a USB-TMC device node: the backend
// opens the node, the test plays the instrument on the other end.
class StandInNode
{
public:
    // Returns false at the first step that fails and leaves descriptors already opened to the
    // destructor. Call it once per object, since a second call would overwrite them.
    bool open()
    {
        // O_NOCTTY keeps the pair from becoming the controlling terminal of the test process.
        m_master = ::posix_openpt(O_RDWR | O_NOCTTY);
        // The other end can be opened only once it is granted and unlocked, so these steps come
        // before its name is used.
        if (m_master < 0 || ::grantpt(m_master) != 0 || ::unlockpt(m_master) != 0)
            return false;
        // ptsname may return a pointer to static storage that the next call overwrites, so the
        // name is copied at once.
        m_slavePath = QString::fromLatin1(::ptsname(m_master));
        // Held open so the pair survives the backend closing its side; raw so
        // bytes pass unchanged.
        m_slave = ::open(QFile::encodeName(m_slavePath).constData(), O_RDWR | O_NOCTTY);
        termios mode{};
        // The current settings are read first because cfmakeraw only alters flags in an existing
        // set. In the usual line mode the host's 6 bytes "*IDN?\n" would arrive as 7, with "\r\n"
        // at the end, and an answer without a newline would not become readable.
        if (m_slave < 0 || ::tcgetattr(m_slave, &mode) != 0)
            return false;
        ::cfmakeraw(&mode);
        return ::tcsetattr(m_slave, TCSANOW, &mode) == 0;
    }

    // Also runs after an open() that failed halfway: a descriptor still at -1 was not opened and
    // is skipped.
    ~StandInNode()
    {
        if (m_slave >= 0)
            ::close(m_slave);
        if (m_master >= 0)
            ::close(m_master);
    }

    QString path() const { return m_slavePath; }

    // Polls for up to two seconds while events are processed. On a time-out it returns an empty
    // array, not the part received, so the caller's comparison fails; bytes beyond the expected
    // count are returned too.
    QByteArray readFromHost(int expected)
    {
        QByteArray bytes;
        const bool complete = QTest::qWaitFor([&] {
            char chunk[256];
            // A blocking read would hold up qWaitFor past its time limit when the host has sent
            // nothing. The flag stays set on the descriptor, so repeating the call changes
            // nothing.
            fcntl(m_master, F_SETFL, O_NONBLOCK);
            const ssize_t n = ::read(m_master, chunk, sizeof chunk);
            // Zero or -1 counts as nothing yet, and the next round tries again.
            if (n > 0)
                bytes.append(chunk, int(n));
            return bytes.size() >= expected;
        }, 2000);
        return complete ? bytes : QByteArray();
    }

    // QCOMPARE returns only from this helper: a short write marks the test as failed, but the
    // calling test goes on.
    void answer(const QByteArray &bytes) { QCOMPARE(::write(m_master, bytes.constData(), size_t(bytes.size())), ssize_t(bytes.size())); }

private:
    // The object owns both descriptors. Copying it would make two destructors close the same
    // numbers.
    int m_master = -1;
    int m_slave = -1;
    QString m_slavePath;
};

// A worker whose answer reads take only a few bytes, so that a short reply of
// the simulated instrument fills the read buffer the way an over-long answer
// fills the real one.
template<typename Worker>
class SmallBufferWorker : public Worker
{
public:
    // Has to stay above the size of the 8-byte-payload data packet used below, which must fit in
    // one read, with room to spare.
    static constexpr quint32 BufferSize = 256;

    template<typename... Args>
    explicit SmallBufferWorker(Args &&...args) : Worker(std::forward<Args>(args)...)
    {
        // The base constructor has already run, so this replaces the size it left. The name needs
        // this-> because it belongs to a base class that depends on the template parameter.
        this->m_readBufferSize = BufferSize;
    }
};

// The size is the same for either worker; the GPIB one is named only because a template needs an
// argument.
constexpr quint32 SmallBuffer = SmallBufferWorker<GPIBTransferThread>::BufferSize;

// An answer that exactly fills the small buffer: the read ends with a
// completion code, not with success, and leaves nothing behind.
QByteArray overfullAnswer()
{
    return QByteArray(int(SmallBuffer), 'x');
}

// The directory must exist already. The file is closed when the function returns, so the content
// is on disk before a backend reads it.
bool writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

} // namespace

// Has no members: each test builds the instruments and worker it needs. What outlives a test is
// held by the loopback backend, namely its mapping in the environment and its count of interface
// clears.
class TestVisa : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each test function and each data row, so a mapping inherited from the shell or
    // left by an earlier test does not reach the next one.
    void init() { qunsetenv(LoopbackVisaBackend::MappingEnv); }

    // The expression has to cover the whole name, whatever the case. In "GPIB[0-9]*::5::INSTR" the
    // star repeats the digit class, so GPIB0 and GPIB1 both fit, while "::15::" and the secondary
    // address in "::5::2::" do not.
    void matchesResourceExpressions_data()
    {
        QTest::addColumn<QString>("expression");
        QTest::addColumn<QString>("resource");
        QTest::addColumn<bool>("matches");

        QTest::newRow("usb instrument") << "USB?*INSTR" << UsbResource << true;
        QTest::newRow("usb, other case") << "USB?*INSTR" << UsbResource.toLower() << true;
        QTest::newRow("usb pattern skips gpib") << "USB?*INSTR" << "GPIB0::5::INSTR" << false;
        QTest::newRow("usb pattern skips raw usb") << "USB?*INSTR" << "USB0::0x0B21::0x0039::X::RAW" << false;
        QTest::newRow("gpib address on GPIB0") << "GPIB[0-9]*::5::INSTR" << "GPIB0::5::INSTR" << true;
        QTest::newRow("gpib address on GPIB1") << "GPIB[0-9]*::5::INSTR" << "GPIB1::5::INSTR" << true;
        QTest::newRow("gpib other address") << "GPIB[0-9]*::5::INSTR" << "GPIB0::15::INSTR" << false;
        QTest::newRow("gpib secondary address") << "GPIB[0-9]*::5::INSTR" << "GPIB0::5::2::INSTR" << false;
        QTest::newRow("gpib interface") << "GPIB?*::INTFC" << "GPIB1::INTFC" << true;
        QTest::newRow("interface pattern skips instruments") << "GPIB?*::INTFC" << "GPIB0::5::INSTR" << false;
        // Guards against handing the expression to a regular expression unescaped, where "5."
        // would accept "5x".
        QTest::newRow("literal dots") << "GPIB0::5.::INSTR" << "GPIB0::5x::INSTR" << false;
    }

    void matchesResourceExpressions()
    {
        QFETCH(QString, expression);
        QFETCH(QString, resource);
        QFETCH(bool, matches);
        QCOMPARE(VisaResourceExpression(expression).matches(resource), matches);
    }

    // The steps build on each other: the manager gives the find list, the list gives the resource
    // name, and the name gives the session that is written and read. Results come back through
    // pointers, the status as the return value.
    void followsTheStatusConvention()
    {
        VisaInstruments instruments;
        SimulatedInstrument *instrument = instruments.add(UsbResource);
        QVERIFY(instrument);

        VisaSession manager = 0;
        QCOMPARE(viOpenDefaultRM(&manager), Visa::Success);
        VisaSession list = 0;
        quint32 count = 0;
        char description[Visa::FindBufferLength] = {};
        // Finding nothing is reported as an error, and the count is set to zero all the same.
        QVERIFY(Visa::isError(viFindRsrc(manager, "GPIB?*INSTR", &list, &count, description)));
        QCOMPARE(count, 0u);
        QCOMPARE(viFindRsrc(manager, "USB?*INSTR", &list, &count, description), Visa::Success);
        QCOMPARE(count, 1u);
        QCOMPARE(QString::fromLatin1(description), UsbResource);
        // Only one resource matches, so there is no next one. The failing call must leave the
        // description as it was, because viOpen below still uses it.
        QVERIFY(Visa::isError(viFindNext(list, description)));
        // The find list is a session of its own and is closed apart from the manager.
        QCOMPARE(viClose(list), Visa::Success);

        VisaSession session = 0;
        QCOMPARE(viOpen(manager, description, Visa::DefaultAccessMode, Visa::DefaultOpenTimeout, &session), Visa::Success);
        // In milliseconds. It must be long enough for the simulated answer, yet it is also what
        // the last read below waits before it fails.
        QCOMPARE(viSetAttribute(session, Visa::AttributeTimeout, 200), Visa::Success);
        QVERIFY(Visa::isError(viSetAttribute(session, 0x1234, 1)));
        quint32 done = 0;
        QCOMPARE(viWrite(session, "*IDN?\n", 6, &done), Visa::Success);
        QCOMPARE(done, 6u);
        // Polled because viWrite can return before the instrument has taken in the bytes.
        QTRY_COMPARE(instrument->receivedBytes(), QByteArray("*IDN?\n"));

        // An answer that fills the buffer is a success with a completion code.
        char small[8];
        // Takes the first 8 bytes of the identity reply; the rest must stay queued for the next
        // read.
        QCOMPARE(viRead(session, small, sizeof small, &done), Visa::SuccessMaxCount);
        QCOMPARE(done, quint32(sizeof small));
        char rest[256];
        QCOMPARE(viRead(session, rest, sizeof rest, &done), Visa::Success);
        // Joining both parts shows that no byte was lost or repeated at the point where the first
        // buffer was full.
        QCOMPARE(QByteArray(small, 8) + QByteArray(rest, int(done)), SimulatorPackets::identityReply({}));
        // Nothing more to read: an error, within the time-out.
        QCOMPARE(viRead(session, rest, sizeof rest, &done), Visa::ErrorTimeout);

        // Closing the manager closes what was opened through it.
        QCOMPARE(viClose(manager), Visa::Success);
        QVERIFY(Visa::isError(viWrite(session, "x", 1, &done)));
        QVERIFY(Visa::isError(viClose(session)));
        QVERIFY(Visa::isError(viFindRsrc(manager, "USB?*INSTR", &list, &count, description)));
    }

    // Builds a small dev and sys tree in a temporary directory: the node is a link to the
    // pseudo-terminal, and the id files supply the parts of the resource name.
    void usbTmcBackendTalksThroughTheDeviceNode()
    {
        StandInNode node;
        QVERIFY(node.open());
        QTemporaryDir root;
        QVERIFY(root.isValid());
        QDir(root.path()).mkpath(QStringLiteral("dev"));
        // mkpath also creates sys/usbtmc0, where the id files below are written.
        QDir(root.path()).mkpath(QStringLiteral("sys/usbtmc0/device"));
        QVERIFY(QFile::link(node.path(), root.filePath(QStringLiteral("dev/usbtmc0"))));
        // The ids are bare lower-case hex with a newline. "0b21\n" has to come out as "0x0B21" for
        // the resource name to match.
        QVERIFY(writeFile(root.filePath(QStringLiteral("sys/usbtmc0/idVendor")), "0b21\n"));
        QVERIFY(writeFile(root.filePath(QStringLiteral("sys/usbtmc0/idProduct")), "0039\n"));
        QVERIFY(writeFile(root.filePath(QStringLiteral("sys/usbtmc0/serial")), "9R0A00001\n"));

        UsbTmcVisaBackend backend(root.filePath(QStringLiteral("dev")), root.filePath(QStringLiteral("sys")));
        QCOMPARE(backend.resources(), QStringList{UsbResource});

        // Starts as an error, so the check for success proves that open() set it.
        VisaStatus status = Visa::ErrorSystem;
        std::unique_ptr<VisaConnection> connection = backend.open(UsbResource, &status);
        QVERIFY(connection);
        QCOMPARE(status, Visa::Success);
        // Kept short because two reads below have to run into it.
        QCOMPARE(connection->setTimeout(150), Visa::Success);

        quint32 done = 0;
        QCOMPARE(connection->write("*IDN?\n", 6, &done), Visa::Success);
        QCOMPARE(node.readFromHost(6), QByteArray("*IDN?\n"));

        const QByteArray reply = SimulatorPackets::identityReply({});
        node.answer(reply);
        char buffer[256];
        QCOMPARE(connection->read(buffer, sizeof buffer, &done), Visa::Success);
        QCOMPARE(QByteArray(buffer, int(done)), reply);
        QCOMPARE(connection->read(buffer, sizeof buffer, &done), Visa::ErrorTimeout);

        // A device clear drops an answer nobody asked for.
        node.answer("stale");
        // Gives the bytes time to pass through the pseudo-terminal. If they arrived after the
        // clear, the read below would find them.
        QTest::qWait(20);
        QCOMPARE(connection->clear(), Visa::Success);
        QCOMPARE(connection->read(buffer, sizeof buffer, &done), Visa::ErrorTimeout);

        // An unknown resource gives a null connection, with the reason in the status.
        QVERIFY(!backend.open(QStringLiteral("USB0::0x1::0x2::OTHER::INSTR"), &status));
        QCOMPARE(status, Visa::ErrorResourceNotFound);
    }

    void usbTmcBackendWithoutNodesFindsNothing()
    {
        QTemporaryDir root;
        UsbTmcVisaBackend backend(root.path(), root.path());
        QVERIFY(backend.resources().isEmpty());
    }

    // The worker tries the matching instruments in turn and stops at the one whose identity holds
    // the device id. "b002" finds "B002", so case does not matter.
    void usbPicksTheInstrumentByDeviceId()
    {
        VisaInstruments instruments;
        SimulatedInstrument *first = instruments.add(QStringLiteral("USB0::0x0B21::0x0039::A001::INSTR"), "A001");
        SimulatedInstrument *second = instruments.add(QStringLiteral("USB0::0x0B21::0x0039::B002::INSTR"), "B002");
        SimulatedInstrument *third = instruments.add(QStringLiteral("USB0::0x0B21::0x0039::C003::INSTR"), "C003");
        QVERIFY(first && second && third);

        // Braces are needed: with parentheses around QString() the line would declare a function
        // instead of an object.
        USBTransferThread worker{QString()};
        QSignalSpy states(&worker, &DataTransferThread::stateChanged);
        worker.onConnectDevice({QStringLiteral("b002"), 0});
        // The slot runs in this thread, so the one state change is there as soon as the call
        // returns.
        QCOMPARE(states.size(), 1);
        QCOMPARE(states.at(0).at(0).value<IODeviceInterface::State>(), IODeviceInterface::Connected);

        // The first was opened, drained, asked and rejected; the third never opened.
        QCOMPARE(first->commands(), (QStringList{"*IDN?", "*IDN?"}));
        // Polled because the instrument notices the closed connection some time after the worker
        // has closed it.
        QTRY_COMPARE(first->commandConnectionCount(), 0);
        QCOMPARE(second->commands(), (QStringList{"*IDN?", "*IDN?"}));
        QCOMPARE(second->commandConnectionCount(), 1);
        QCOMPARE(third->commands(), QStringList());
        QCOMPARE(third->commandConnectionCount(), 0);

        // A second connect while connected does nothing.
        worker.onConnectDevice({QStringLiteral("b002"), 0});
        QCOMPARE(states.size(), 1);

        worker.onDisconnectDevice();
        // The worker sends this last command before it closes, so it must still reach the
        // instrument.
        QTRY_COMPARE(second->commands().last(), QStringLiteral("COMM:REM 0"));
        QTRY_COMPARE(second->commandConnectionCount(), 0);
    }

    // Each row breaks one condition. The first names the right serial but has three fields instead
    // of four; the third differs from a valid identity only by the blank after a comma. An empty
    // device id does not stand for any instrument.
    void usbRejectsIdentitiesThatDoNotMatch_data()
    {
        QTest::addColumn<QByteArray>("identity");
        QTest::addColumn<QString>("deviceId");

        QTest::newRow("three fields") << QByteArray("TESSIVON, R9-08, 9R0A00001\n") << "9R0A00001";
        QTest::newRow("another device id") << QByteArray("TESSIVON, R9-08, 9R0A00002, 1.0\n") << "9R0A00001";
        QTest::newRow("no blank before the serial") << QByteArray("TESSIVON, R9-08,9R0A00001, 1.0\n") << "9R0A00001";
        QTest::newRow("empty device id, serial present") << QByteArray("TESSIVON, R9-08, 9R0A00001, 1.0\n") << "";
    }

    void usbRejectsIdentitiesThatDoNotMatch()
    {
        QFETCH(QByteArray, identity);
        QFETCH(QString, deviceId);
        VisaInstruments instruments;
        SimulatedInstrument *instrument = instruments.add(UsbResource);
        QVERIFY(instrument);
        // Must be set before connecting, since the worker asks for the identity during
        // onConnectDevice.
        instrument->setIdentityReply(identity);

        USBTransferThread worker{QString()};
        QSignalSpy states(&worker, &DataTransferThread::stateChanged);
        worker.onConnectDevice({deviceId, 0});
        // Exactly one change, to Unconnected: a rejected instrument is not reported as connected
        // in between.
        QCOMPARE(states.size(), 1);
        QCOMPARE(states.at(0).at(0).value<IODeviceInterface::State>(), IODeviceInterface::Unconnected);
        QTRY_COMPARE(instrument->commandConnectionCount(), 0);
    }

    void gpibClearsEveryInterfaceBeforeIdentifying()
    {
        VisaInstruments instruments;
        instruments.addInterface(QStringLiteral("GPIB0::INTFC"));
        instruments.addInterface(QStringLiteral("GPIB1::INTFC"));
        SimulatedInstrument *other = instruments.add(QStringLiteral("GPIB0::4::INSTR"));
        SimulatedInstrument *wanted = instruments.add(QStringLiteral("GPIB1::5::INSTR"));
        QVERIFY(other && wanted);
        // The counts belong to the backend and not to this test's instruments, so only the
        // difference from here is compared.
        const int clearsBefore0 = LoopbackVisaBackend::interfaceClearCount(QStringLiteral("GPIB0::INTFC"));
        const int clearsBefore1 = LoopbackVisaBackend::interfaceClearCount(QStringLiteral("GPIB1::INTFC"));

        // Built with address 1 but connected with 5: the instrument at address 5 is found, so the
        // address given to onConnectDevice decides.
        GPIBTransferThread worker(GPIBTransferThread::resourceExprFor(QStringLiteral("1")));
        QSignalSpy states(&worker, &DataTransferThread::stateChanged);
        worker.onConnectDevice({QStringLiteral("5"), 0});
        QCOMPARE(states.at(0).at(0).value<IODeviceInterface::State>(), IODeviceInterface::Connected);
        // One query here, where the USB worker sends two.
        QCOMPARE(wanted->commands(), QStringList{"*IDN?"});
        QCOMPARE(other->commands(), QStringList());
        QCOMPARE(LoopbackVisaBackend::interfaceClearCount(QStringLiteral("GPIB0::INTFC")), clearsBefore0 + 1);
        QCOMPARE(LoopbackVisaBackend::interfaceClearCount(QStringLiteral("GPIB1::INTFC")), clearsBefore1 + 1);
    }

    void gpibRejectsAnIdentityLongerThanItsBuffer()
    {
        VisaInstruments instruments;
        SimulatedInstrument *instrument = instruments.add(QStringLiteral("GPIB0::5::INSTR"));
        QVERIFY(instrument);
        // 151 bytes with the newline. The length has to stay above the worker's identity buffer
        // for the test to keep its point.
        instrument->setIdentityReply(QByteArray(150, 'x') + '\n');

        GPIBTransferThread worker(GPIBTransferThread::resourceExprFor(QStringLiteral("5")));
        QSignalSpy states(&worker, &DataTransferThread::stateChanged);
        worker.onConnectDevice({QStringLiteral("5"), 0});
        QCOMPARE(states.at(0).at(0).value<IODeviceInterface::State>(), IODeviceInterface::Unconnected);
    }

    void readsOnlyAfterARequest()
    {
        VisaInstruments instruments;
        SimulatedInstrument *instrument = instruments.add(QStringLiteral("GPIB0::5::INSTR"));
        QVERIFY(instrument);
        const QByteArray packet = SimulatorPackets::dataPacket(1, 0, SimulatorPackets::patternPayload(5000));
        // The packet is captured by value because the instrument calls the handler later, on its
        // own thread.
        instrument->setHandler(QStringLiteral(":PACKet:PUSH"), [packet](const QString &) {
            // One write, so a read never finds the text without the packet.
            return SimulatorReply{{}, {"text reply\n" + packet}};
        });

        GPIBTransferThread worker(GPIBTransferThread::resourceExprFor(QStringLiteral("5")));
        BatchSpy packets(&worker);
        worker.onConnectDevice({QStringLiteral("5"), 0});

        // A plain write reads nothing; a request reads the answer into the framing.
        worker.onSendData(":PACKet:PUSH\n", false);
        // The instrument may have answered by now, but without a request the worker leaves that
        // answer unread.
        QCOMPARE(packets.size(), 0);
        worker.onSendData(":PACKet:PUSH\n", true);
        QVERIFY(packets.size() >= 1); // the answer to the plain write may come along
        QCOMPARE(packets.packets.at(0), packet);

        // The text around the packets is handed out by read without touching the device.
        QByteArray text;
        worker.onReadData(&text);
        // Only the start is compared, because the text of both replies may have been collected.
        QVERIFY(text.startsWith("text reply\n"));
    }

    void failingWritesGiveUpTheLink()
    {
        VisaInstruments instruments;
        SimulatedInstrument *instrument = instruments.add(QStringLiteral("GPIB0::5::INSTR"));
        QVERIFY(instrument);
        GPIBTransferThread worker(GPIBTransferThread::resourceExprFor(QStringLiteral("5")));
        worker.onConnectDevice({QStringLiteral("5"), 0});
        instrument->dropConnections();
        QTest::qWait(50);

        QElapsedTimer clock;
        clock.start();
        worker.onSendData("HOld ON\n", false);
        // A number of attempts has one pause fewer between them, so this much time shows that all
        // attempts were made.
        QVERIFY(clock.elapsed() >= (VisaTransferThread::WriteAttempts - 1) * VisaTransferThread::WriteRetryPauseMs);
        // From now on every write is refused at once.
        clock.restart();
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Send data error, data = .*"));
        worker.onSendData("HOld OFF\n", false);
        // Less than one pause has passed, so no retry took place.
        QVERIFY(clock.elapsed() < VisaTransferThread::WriteRetryPauseMs);
    }

    void failedReadIsResentOnlyByGpib_data()
    {
        QTest::addColumn<bool>("gpib");
        QTest::addColumn<QStringList>("commands");

        QTest::newRow("gpib asks again") << true << QStringList{":DATA?", ":COMMunicate:RESend", "MARK"};
        QTest::newRow("usb drops the answer") << false << QStringList{":DATA?", "MARK"};
    }

    void failedReadIsResentOnlyByGpib()
    {
        QFETCH(bool, gpib);
        QFETCH(QStringList, commands);
        VisaInstruments instruments;
        SimulatedInstrument *instrument = instruments.add(gpib ? QStringLiteral("GPIB0::5::INSTR") : UsbResource);
        QVERIFY(instrument);
        const QByteArray packet = SimulatorPackets::dataPacket(1, 0, SimulatorPackets::patternPayload(8));
        // Otherwise the resent packet would fill the buffer too and count as unreadable.
        QVERIFY(packet.size() < int(SmallBuffer));
        instrument->setHandler(QStringLiteral(":DATA?"), [](const QString &) { return SimulatorReply{overfullAnswer(), {}}; });
        instrument->setHandler(QStringLiteral(":COMMunicate:RESend"), [packet](const QString &) {
            return SimulatorReply{{}, {packet}};
        });

        // Held through the common base, so that the rest of the test is the same for both workers.
        std::unique_ptr<VisaTransferThread> worker;
        if (gpib)
            worker = std::make_unique<SmallBufferWorker<GPIBTransferThread>>(GPIBTransferThread::resourceExprFor("5"));
        else
            worker = std::make_unique<SmallBufferWorker<USBTransferThread>>(QString());
        QSignalSpy states(worker.get(), &DataTransferThread::stateChanged);
        BatchSpy packets(worker.get());
        worker->onConnectDevice({gpib ? QStringLiteral("5") : QStringLiteral("9R0A00001"), 0});
        QCOMPARE(states.at(0).at(0).value<IODeviceInterface::State>(), IODeviceInterface::Connected);
        // Drops the identity query made while connecting, so the log compared below begins with
        // the request.
        instrument->clearLog();

        worker->onSendData(":DATA?\n", true);
        // A marker behind the request shows that nothing else was written in between.
        worker->onSendData("MARK\n", false);
        QTRY_VERIFY(instrument->commands().contains(QStringLiteral("MARK")));
        QCOMPARE(instrument->commands(), commands);
        // The raw bytes show the semicolon that ends the resend command; commands() lists it
        // without.
        QCOMPARE(instrument->receivedBytes().count(":COMMunicate:RESend;"), gpib ? 1 : 0);
        // The overfilled answer never reaches the framing; the resent one does.
        QCOMPARE(packets.size(), gpib ? 1 : 0);
        if (gpib)
            QCOMPARE(packets.packets.at(0), packet);

        // Read on demand hands out an answer that fills the buffer all the same.
        worker->onSendData(":DATA?\n", false);
        QByteArray answer;
        // Here the worker reads from the device itself, and a full buffer is neither dropped nor
        // followed by a resend.
        worker->onReadData(&answer);
        QCOMPARE(answer, overfullAnswer());
    }

    void resendsPerRequestAreCapped()
    {
        VisaInstruments instruments;
        SimulatedInstrument *instrument = instruments.add(QStringLiteral("GPIB0::5::INSTR"));
        QVERIFY(instrument);
        // The answer overfills the buffer, and so do the resent ones until well
        // past the cap; only then would a resend bring a readable packet.
        const QByteArray packet = SimulatorPackets::dataPacket(1, 0, SimulatorPackets::patternPayload(8));
        instrument->setHandler(QStringLiteral(":DATA?"), [](const QString &) { return SimulatorReply{overfullAnswer(), {}}; });
        // The handler's by-value captures are const when it is called, so the count sits behind a
        // pointer, which the handler also keeps alive.
        auto resends = std::make_shared<int>(0); // touched by the instrument's thread only
        instrument->setHandler(QStringLiteral(":COMMunicate:RESend"), [packet, resends](const QString &) {
            // With a cap of 3, resends 1 to 5 would overfill the buffer and the sixth would bring
            // the packet. A worker that ignored the cap would therefore end with a packet and fail
            // the checks below instead of looping for ever.
            if (++*resends > VisaTransferThread::MaxResendsPerRequest + 2)
                return SimulatorReply{{}, {packet}};
            return SimulatorReply{overfullAnswer(), {}};
        });

        SmallBufferWorker<GPIBTransferThread> worker(GPIBTransferThread::resourceExprFor("5"));
        BatchSpy packets(&worker);
        worker.onConnectDevice({QStringLiteral("5"), 0});
        instrument->clearLog();

        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Answer still unreadable after %1 resends.*")
                                                                  .arg(VisaTransferThread::MaxResendsPerRequest)));
        worker.onSendData(":DATA?\n", true);
        worker.onSendData("MARK\n", false);
        QTRY_VERIFY(instrument->commands().contains(QStringLiteral("MARK")));
        QStringList expected{":DATA?"};
        // The request, then exactly as many resends as the cap allows, then the marker.
        for (int i = 0; i < VisaTransferThread::MaxResendsPerRequest; ++i)
            expected << ":COMMunicate:RESend";
        expected << "MARK";
        QCOMPARE(instrument->commands(), expected);
        QCOMPARE(packets.size(), 0);

        // Only that request was given up: the link stays up for the next one.
        instrument->setHandler(QStringLiteral(":DATA?"), [packet](const QString &) { return SimulatorReply{{}, {packet}}; });
        worker.onSendData(":DATA?\n", true);
        QCOMPARE(packets.size(), 1);
        QCOMPARE(packets.packets.at(0), packet);
    }

    void failingWriteWithTheRequestDueGivesUpAtOnce()
    {
        VisaInstruments instruments;
        SimulatedInstrument *instrument = instruments.add(QStringLiteral("GPIB0::5::INSTR"));
        QVERIFY(instrument);
        GPIBTransferThread worker(GPIBTransferThread::resourceExprFor(QStringLiteral("5")));
        worker.onConnectDevice({QStringLiteral("5"), 0});
        instrument->dropConnections();
        // Waits for the instrument's side of the connection; the pause after it is for the
        // worker's side.
        QTRY_COMPARE(instrument->commandConnectionCount(), 0);
        QTest::qWait(50); // the worker's socket sees the connection go

        // The periodic request is due, its tick not yet delivered (no event loop runs).
        const int requestIntervalMs = 20;
        worker.onStartRequestData(requestIntervalMs, QStringLiteral(":DATA?\n"));
        // Sleeps for 40 ms against an interval of 20, so the request is overdue. qWait would not
        // do here, as it processes events and would deliver the tick.
        QThread::msleep(2 * requestIntervalMs);

        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Write error, status = .*"));
        // ignoreMessage also fails the test if the message does not come, so both warnings are
        // required.
        QTest::ignoreMessage(QtWarningMsg, "Send data timeout!");
        QElapsedTimer clock;
        clock.start();
        worker.onSendData("HOld ON\n", false);
        // One attempt: a second one would only follow the retry pause.
        QVERIFY(clock.elapsed() < VisaTransferThread::WriteRetryPauseMs);

        // Disconnected: the next write is refused without an attempt.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Send data error, data = .*"));
        worker.onSendData("HOld OFF\n", false);
    }

    // No instruments are set up, so the search itself fails. The worker must still report
    // Unconnected, and once only.
    void noGpibResourceFailsCleanly()
    {
        GPIBTransferThread worker(GPIBTransferThread::resourceExprFor(QStringLiteral("3")));
        QSignalSpy states(&worker, &DataTransferThread::stateChanged);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("An error occurred while finding resources.*"));
        worker.onConnectDevice({QStringLiteral("3"), 0});
        QCOMPARE(states.size(), 1);
        QCOMPARE(states.at(0).at(0).value<IODeviceInterface::State>(), IODeviceInterface::Unconnected);
    }
};

// Provides an application object without a display, which the sockets, timers and polled checks
// need. The moc file is included after it because the class with Q_OBJECT is defined in a source
// file, not a header.
QTEST_GUILESS_MAIN(TestVisa)
#include "tst_visa.moc"
