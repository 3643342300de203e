// The numeric and motor configuration models driven by a real session over
// loopback: the instrument's configuration file reloads them, its status
// words bring the overload notices, the page mode reaches it as a command and
// the motor card's frames refresh the motor model.
#include <QtTest>

#include "GcfgDataMotor.h"
#include "GcfgDataNumeric.h"
#include "GglobalDataTable.h"
#include "MainWindowTestProgram.h"
#include "MeasureWindow.h"
#include "MessageBoxInfo.h"
#include "SessionFixture.h"
#include "SessionModelLinks.h"
#include "Settings.h"
#include "SimulatorPackets.h"

#include <memory>

namespace {

// Passed to statusPacket as its sub-type, while the word under test travels as the last argument.
constexpr qint32 NumericStatusSubType = 2;
// Range codes of the motor card's analog channels: 1 is 1000, 3 is 5000.
constexpr quint32 Range1000Code = 1;
constexpr quint32 Range5000Code = 3;

// Joins the three numbers of an item so that a single comparison covers them and a failure prints
// them together: channel 4, item 11, order 3 gives "4/11/3".
QString itemText(const GpckDataBasicItem::E_BasicItemInfo &item)
{
    return QStringLiteral("%1/%2/%3").arg(item.channel).arg(item.item).arg(item.order);
}

} // namespace

// Qt Test runs every data row on this one object, calling init before and cleanup after it. The
// models are therefore new for each row, while the hub, the message box and the settings are
// shared by the whole process and carry over unless a test resets them.
class ModelSessionTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { SessionFixture::registerTypes(); }
    void init();
    void cleanup();

    void overloadNoticesFollowStatusWord_data();
    void overloadNoticesFollowStatusWord();
    void pageModeSendsWindowCommand_data();
    void pageModeSendsWindowCommand();
    void configurationFileReloadsModels();
    void motorRefreshCopiesWavesAndFollowsCardRange_data();
    void motorRefreshCopiesWavesAndFollowsCardRange();

private:
    // False when the fixture does not start or no first frame arrives; callers wrap it in QVERIFY,
    // which ends the test there.
    bool connectSession(const SessionSetup &setup = SessionSetup());

    SessionFixture m_fixture;
    std::unique_ptr<GcfgDataMotor> m_motor;
    std::unique_ptr<GcfgDataNumeric> m_numeric;
};

void ModelSessionTest::init()
{
    // The motor first: the numeric model follows its mode.
    m_motor = std::make_unique<GcfgDataMotor>();
    m_numeric = std::make_unique<GcfgDataNumeric>();
}

// Also runs after a failed check. The fixture stops while both models still exist, so whatever the
// session delivers up to its end finds them alive; they then go in the reverse of the order init
// made them.
void ModelSessionTest::cleanup()
{
    GglobalDataTable::instance()->setShownWindows(0);
    MessageBoxInfo::instance()->hide();
    m_fixture.stop();
    m_numeric.reset();
    m_motor.reset();
}

bool ModelSessionTest::connectSession(const SessionSetup &setup)
{
    if (!m_fixture.start(setup))
        return false;
    // The session exists only after start, and the links must be in place before connecting, or
    // the first frame would pass without reaching the models.
    SessionModelLinks::attach(m_fixture.session.get());
    return m_fixture.connectAndWaitForFirstFrame();
}

void ModelSessionTest::overloadNoticesFollowStatusWord_data()
{
    QTest::addColumn<quint32>("status");
    QTest::addColumn<QString>("message");
    QTest::newRow("auto range turned on") << 200u
                                          << "Current excess duration exceeds 3 min,the auto range mode is turned on!";
    QTest::newRow("auto range failed") << 201u
                                       << "Current exceeds the range more than 3 min, auto range switching fails, "
                                          "please deal with it in time!";
    // An empty message stands for "no notice": this word must be relayed like the others but leave
    // the box hidden.
    QTest::newRow("other status") << 202u << QString();
}

void ModelSessionTest::overloadNoticesFollowStatusWord()
{
    QFETCH(quint32, status);
    QFETCH(QString, message);
    QVERIFY(connectSession());
    // Listens before the packet goes out, so the relay cannot be missed. The box is then read
    // without further waiting, so the notice has to be up by the time the relay has been handled.
    QSignalSpy relayed(m_fixture.session.get(), &T830Object::updateNumericStatus);
    m_fixture.instrument->sendPacket(SimulatorPackets::statusPacket(NumericStatusSubType, QByteArray(), 0, status));
    QVERIFY(relayed.wait(SessionFixture::WaitMs));

    MessageBoxInfo *box = MessageBoxInfo::instance();
    if (message.isEmpty()) {
        QVERIFY(!box->isVisible());
        return;
    }
    QVERIFY(box->isVisible());
    QCOMPARE(box->findChild<QLabel *>("titleLabel")->text(), QString("Overload Protection Tips"));
    QCOMPARE(box->findChild<QLabel *>("messageLabel")->text(), message);
}

void ModelSessionTest::pageModeSendsWindowCommand_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QByteArray>("command");
    QTest::newRow("double list") << 6 << QByteArray("DISPlay:NUMeric:WINDow DOUBle\n");
    QTest::newRow("all items") << 4 << QByteArray("DISPlay:NUMeric:WINDow ITEMall\n");
    // A mode without a command of its own falls back to ITEM32: 7 must send the same as the
    // 32-item page.
    QTest::newRow("unknown mode") << 7 << QByteArray("DISPlay:NUMeric:WINDow ITEM32\n");
}

void ModelSessionTest::pageModeSendsWindowCommand()
{
    QFETCH(int, mode);
    QFETCH(QByteArray, command);
    QVERIFY(connectSession());
    // Drops what connecting has sent, so that the count below covers the mode change alone.
    m_fixture.instrument->clearLog();
    m_numeric->setPageMode(mode);
    // The command crosses the loopback link, hence the polling; the count after it rejects a
    // command sent twice.
    QTRY_VERIFY_WITH_TIMEOUT(m_fixture.instrument->receivedBytes().contains(command), SessionFixture::WaitMs);
    QCOMPARE(m_fixture.instrument->receivedBytes().count(command), 1);
}

void ModelSessionTest::configurationFileReloadsModels()
{
    SessionSetup setup;
    setup.settingsFile = "[SYS]\nUPDATERATE=500\n[GUI]\nCurWindow=1\n"
                         "Numeric\\Item32-num7-channel=4\nNumeric\\Item32-num7-func=11\nNumeric\\Item32-num7-order=3\n"
                         "Numeric\\Item32-num8-func=500\nNumeric\\SigleFunc=40\n"
                         "[Motor]\nmotormodes=1\nSpeedPulseUpRange1=1234\n";
    QVERIFY(connectSession(setup));

    QCOMPARE(itemText(m_numeric->getItem32(7)), QString("4/11/3"));
    // Item 7 returns its three stored numbers unchanged. Item 8 has only a func of 500 in the
    // file, and must read back as channel 0, item 11, order 501.
    QCOMPARE(itemText(m_numeric->getItem32(8)), QString("0/11/501"));
    QCOMPARE(m_numeric->getSingleFunction(), 40);
    QCOMPARE(m_motor->getMotorMode(), 1);
    QCOMPARE(m_motor->getSpeedPulseUpRange(1), 1234.0f);

    // The first frame told the model which inputs are present; letting the
    // device go makes it forget them.
    QCOMPARE(GcfgDataNumeric::presentElementCount, GlobalData::ElementCount);
    // Indexes count from 0 and names from 1, so the last of the eight inputs is index 7 and
    // "Element8".
    QCOMPARE(GcfgDataNumeric::availableElementVector, (QVector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    QCOMPARE(GcfgDataNumeric::presentElementNames.last(), QString("Element8"));
    m_fixture.session->handleDisconnection();
    // The forgotten count is -1, not 0. These members are static, so they would otherwise outlast
    // the model object.
    QCOMPARE(GcfgDataNumeric::presentElementCount, -1);
    QVERIFY(GcfgDataNumeric::availableElementVector.isEmpty());
    QVERIFY(GcfgDataNumeric::presentElementNames.isEmpty());
}

void ModelSessionTest::motorRefreshCopiesWavesAndFollowsCardRange_data()
{
    QTest::addColumn<bool>("cardInSlot8");
    QTest::addColumn<QByteArray>("storedIndex");
    QTest::addColumn<int>("indexAfter");
    QTest::addColumn<int>("emitted");
    // The card reports code 3, which is index 2, so the stored 0 must be replaced and announced
    // once.
    QTest::newRow("card, index of another range") << true << QByteArray("0") << 2 << 1;
    QTest::newRow("card, index beyond the table") << true << QByteArray("7") << 2 << 1;
    // Without a card there is no range to follow: the stored index stays and no signal comes.
    QTest::newRow("no card") << false << QByteArray("0") << 0 << 0;
}

void ModelSessionTest::motorRefreshCopiesWavesAndFollowsCardRange()
{
    QFETCH(bool, cardInSlot8);
    QFETCH(QByteArray, storedIndex);
    QFETCH(int, indexAfter);
    QFETCH(int, emitted);
    SessionSetup setup;
    if (cardInSlot8) {
        // Takes the last element, index 7, out of slot 8 to make room for the motor card.
        setup.elements.removeAll(GlobalData::ElementCount - 1);
        setup.motorInSlot8 = true;
        setup.motorVoltageRangeCode = Range1000Code;
        setup.motorCurrentRangeCode = Range5000Code;
    }
    // The voltage channel's stored index 0 is the 1000 it reports.
    setup.settingsFile = "[Motor]\nVoltRangeValue=0\nCurRangeValue1=" + storedIndex + "\n";
    GglobalDataTable *hub = GglobalDataTable::instance();
    hub->setShownWindows(0);
    // The steps of connectSession are spelled out here because the frame spy must be set between
    // attaching and connecting to record the first frame too.
    QVERIFY(m_fixture.start(setup));
    SessionModelLinks::attach(m_fixture.session.get());
    QSignalSpy frames(m_fixture.session.get(), &T830Object::sigFrameNumber);
    m_fixture.connectDevice();
    QVERIFY(frames.wait(SessionFixture::WaitMs));
    // The motor window's wave part asks for the waves.
    QVERIFY(m_fixture.askForData(DisplayQueries::Wave));

    QSignalSpy rangeIndex(m_motor.get(), &GcfgDataMotor::sigUpdateUIAutoRangeIndex);
    // Showing the motor window must refresh the model within this call. No events are processed
    // from here to the comparisons, so the last recorded frame remains the one that was copied.
    hub->addShownWindows(MW_MOTOR);
    QCOMPARE(rangeIndex.count(), emitted);
    QCOMPARE(Settings::instance()->value("Motor/CurRangeValue1").toInt(), indexAfter);
    QCOMPARE(Settings::instance()->value("Motor/VoltRangeValue").toInt(), 0);
    if (cardInSlot8)
        QCOMPARE(m_motor->curChannelRange, 5000.0f);

    // The copies are the last frame's waves, 1080 points each, and its header.
    const QByteArray sent = m_fixture.sessionInstrument->blockOfFrame(frames.last().at(0).toInt());
    QVERIFY(!sent.isEmpty());
    namespace L = WireLayout;
    const int copied = GcfgDataMotor::MaxWavePointCount * L::Wave::PointSize;
    const auto bytesOf = [](const void *start, int size) { return QByteArray(static_cast<const char *>(start), size); };
    QCOMPARE(m_motor->wavePointCount, GcfgDataMotor::MaxWavePointCount);
    QCOMPARE(bytesOf(m_motor->voltChannelWave, copied), sent.mid(L::motorBlock(L::SubType::FirstWave), copied));
    QCOMPARE(bytesOf(m_motor->curChannelWave, copied), sent.mid(L::motorBlock(L::SubType::SecondWave), copied));
    QCOMPARE(bytesOf(m_motor->waveHeader, L::Wave::HeaderSize),
             sent.mid(L::motorBlock(L::SubType::WaveHeader), L::Wave::HeaderSize));
    // The entry just past the copied points must still be zero, which shows that the copy stopped
    // at its limit.
    const SAMPLE_TYPE beyond = m_motor->curChannelWave[GcfgDataMotor::MaxWavePointCount];
    QCOMPARE(beyond.first, 0.0f);
    // The sent wave is not zero at that same entry; otherwise the zero above would prove nothing.
    QVERIFY(FrameImage::waveMaximum(sent, L::motorBlock(L::SubType::SecondWave), GcfgDataMotor::MaxWavePointCount)
            != 0.0f);
}

int main(int argc, char *argv[])
{
    MainWindowTestProgram program;
    // setPath affects only QSettings objects made afterwards, so it has to precede the Settings
    // object.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, qEnvironmentVariable("HOME"));
    Settings::prepareInstance(1);
    Settings settings;
    QApplication app(argc, argv);
    ModelSessionTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_modelsession.moc"
