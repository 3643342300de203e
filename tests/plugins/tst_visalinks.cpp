/*
 * Drives the Usblink and Gpiblink plugins through their IODeviceInterface from connect to
 * disconnect, against instruments simulated in the test. Both plugins are loaded once before the
 * first case and shared by the later ones, so ids handed out in one case affect the next. In each
 * case a DeviceRecorder collects the states and packets a plugin reports, while the
 * SimulatedInstrument shows what reached the device. Link work finishes in the background, so most
 * results are polled for rather than checked at once.
 */
#include "PluginFixture.h"
#include "USBTransferThread.h"
#include "VisaFixture.h"

#include <QElapsedTimer>
#include <QtTest>

namespace {

const QString UsbResource = QStringLiteral("USB0::0x0B21::0x0039::9R0A00001::INSTR");
const QString RequestCommand = QStringLiteral(";SYST:DATA?\n;STATUS:TPYE?\n:PACKet:PUSH\n");

// The command text is ignored, so every request gets an identical frame and a received packet can
// be compared with a fresh call.
SimulatorReply pushFrame(const QString &)
{
    return SimulatorReply{{}, {SimulatorPackets::dataPacket(1, 0, SimulatorPackets::patternPayload(4096, 1))}};
}

} // namespace

// Usblink and Gpiblink loaded as the program loads them, talking to simulated
// instruments through the VISA loopback backend.
class TestVisaLinks : public QObject
{
    Q_OBJECT

private:
    IODeviceInterface *m_usb = nullptr;
    IODeviceInterface *m_gpib = nullptr;

    // Connects, checks the session end to end and disconnects.
    void runSession(IODeviceInterface *plugin, const QString &address, SimulatedInstrument *instrument)
    {
        // The recorder must exist before connectDevice, or an early state change could be missed.
        DeviceRecorder recorder(plugin);
        const int id = plugin->connectDevice({address, 0});
        QCOMPARE(id >> IODeviceInterface::DeviceIdTypeShift, int(plugin->type()));
        QVERIFY(recorder.waitForState(id, IODeviceInterface::Connected));
        QCOMPARE(plugin->connectState(id), IODeviceInterface::Connected);
        // Drops the traffic of the connect phase, so the checks below see only what this session
        // sends from here on.
        instrument->clearLog();

        // The program's identity check: blocking write, then blocking read.
        QCOMPARE(plugin->write(id, "*IDN?\n"), 6);
        QCOMPARE(plugin->read(id, -1), SimulatorPackets::identityReply({}));

        plugin->openDataTransform(id, QStringLiteral("COMM:REM 1\n"));
        QTRY_VERIFY(instrument->commands().contains(QLatin1String("COMM:REM 1")));

        // Packets come only as the answer to requests.
        instrument->setHandler(QStringLiteral(":PACKet:PUSH"), pushFrame);
        plugin->startRequestData(id, 50, RequestCommand);
        // One request string holds one PUSH and each PUSH yields one frame, so three packets prove
        // that the single start call keeps repeating the request.
        QTRY_VERIFY(recorder.packetsOf(id).size() >= 3);
        QCOMPARE(recorder.packetsOf(id).first(), pushFrame({}).packets.first());

        plugin->disconnectDevice(id);
        // The match is on the end of the received bytes, so no data request may follow the closing
        // command.
        QTRY_VERIFY(instrument->receivedBytes().endsWith("COMM:REM 0\n"));
        QTRY_COMPARE(instrument->commandConnectionCount(), 0);
    }

private slots:
    // The links a case ended leave no thread behind it.
    void cleanup() { QVERIFY2(waitForLinkThreadsToEnd(LinkThreadsEndMs), "a link's transfer thread did not end"); }

    void initTestCase()
    {
        QString error;
        m_usb = loadDevicePlugin(QStringLiteral("Usblink"), &error);
        QVERIFY2(m_usb, qPrintable(error));
        m_gpib = loadDevicePlugin(QStringLiteral("Gpiblink"), &error);
        QVERIFY2(m_gpib, qPrintable(error));
        QCOMPARE(m_usb->type(), IODeviceInterface::UsbType);
        QCOMPARE(m_gpib->type(), IODeviceInterface::GpibType);
    }

    void firstDeviceIdsCarryTheTransport()
    {
        // Nothing to reach: the ids are handed out all the same, the state is 0.
        DeviceRecorder recorder(m_gpib);
        const int gpibId = m_gpib->connectDevice({QStringLiteral("9"), 0});
        // The exact id requires that nothing connected through this plugin earlier; Qt Test runs
        // cases in declaration order, so this one stays first.
        QCOMPARE(gpibId, 0x01000001);
        QVERIFY(recorder.waitForState(gpibId, IODeviceInterface::Unconnected));
        m_gpib->disconnectDevice(gpibId);

        DeviceRecorder usbRecorder(m_usb);
        const int usbId = m_usb->connectDevice({QStringLiteral("NOSUCHDEVICE"), 0});
        // Ends in 1 although a GPIB id was already handed out: each plugin counts its own devices.
        QCOMPARE(usbId, 0x02000001);
        QVERIFY(usbRecorder.waitForState(usbId, IODeviceInterface::Unconnected));
        m_usb->disconnectDevice(usbId);
    }

    void usblinkRunsASession()
    {
        VisaInstruments instruments;
        SimulatedInstrument *other = instruments.add(QStringLiteral("USB0::0x0B21::0x0039::1R0A00007::INSTR"),
                                                     QStringLiteral("1R0A00007"));
        SimulatedInstrument *instrument = instruments.add(UsbResource);
        QVERIFY(other && instrument);
        // The device ID is entered in lower case.
        runSession(m_usb, QStringLiteral("9r0a00001"), instrument);
        // The instrument that was not asked for must be left with no open connection either.
        QTRY_COMPARE(other->commandConnectionCount(), 0);
    }

    void gpiblinkRunsASession()
    {
        VisaInstruments instruments;
        instruments.addInterface(QStringLiteral("GPIB0::INTFC"));
        // The plain address 5 has to find this instrument on board 1, past the interface entry of
        // board 0.
        SimulatedInstrument *instrument = instruments.add(QStringLiteral("GPIB1::5::INSTR"));
        QVERIFY(instrument);
        runSession(m_gpib, QStringLiteral("5"), instrument);
    }

    // A device that answers its identity query with text that never ends must
    // not hold the worker: the drain stops at its bound and the connection fails.
    void chattyUsbDeviceFailsWithinTheDrainBound()
    {
        VisaInstruments instruments;
        SimulatedInstrument *instrument = instruments.add(UsbResource);
        QVERIFY(instrument);
        instrument->setHandler(QStringLiteral("*IDN?"), [instrument](const QString &) {
            // The cast comes before the shift because 1 << 40 does not fit a 32-bit int.
            instrument->streamTextOnCommandPort(qint64(1) << 40);
            return SimulatorReply{};
        });
        DeviceRecorder recorder(m_usb);
        QElapsedTimer clock;
        clock.start();
        const int id = m_usb->connectDevice({QStringLiteral("9R0A00001"), 0});
        // Waits longer than the limit checked next, so a failure arriving between two and three
        // times MaxDrainMs is reported as too slow, not as missing.
        QVERIFY(recorder.waitForState(id, IODeviceInterface::Unconnected, 3 * USBTransferThread::MaxDrainMs));
        QVERIFY(clock.elapsed() < 2 * USBTransferThread::MaxDrainMs);
        // A single entry shows that Connected was never reported on the way.
        QCOMPARE(recorder.statesOf(id), QList<IODeviceInterface::State>{IODeviceInterface::Unconnected});
        // Checked before disconnectDevice, so the failed link must close its connection by itself.
        QTRY_COMPARE(instrument->commandConnectionCount(), 0);
        m_usb->disconnectDevice(id);
    }

    void unsolicitedBytesWaitForTheNextRequest()
    {
        VisaInstruments instruments;
        SimulatedInstrument *instrument = instruments.add(UsbResource);
        QVERIFY(instrument);
        DeviceRecorder recorder(m_usb);
        const int id = m_usb->connectDevice({QStringLiteral("9R0A00001"), 0});
        QVERIFY(recorder.waitForState(id, IODeviceInterface::Connected));

        const QByteArray packet = SimulatorPackets::statusPacket(3, "unsolicited");
        instrument->sendPacket(packet);
        // Absence cannot be polled for, so the packet gets a fixed time in which it could wrongly
        // show up.
        QTest::qWait(200);
        QVERIFY(recorder.packetsOf(id).isEmpty());

        m_usb->writeAsync(id, "STATUS:TPYE?\n", true);
        QTRY_COMPARE(recorder.packetsOf(id), QList<QByteArray>{packet});
        m_usb->disconnectDevice(id);
        QTRY_VERIFY(instrument->receivedBytes().endsWith("COMM:REM 0\n"));
    }
};

QTEST_GUILESS_MAIN(TestVisaLinks)
#include "tst_visalinks.moc"
