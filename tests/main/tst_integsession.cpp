// The instrument's integration state reports through a real session: status
// packets of subtype 26 carry the code in their status word.
#include "GcfgDataInteg.h"
#include "SessionFixture.h"
#include "SimulatorPackets.h"
#include "TestSupport.h"

#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {
constexpr qint32 IntegStatusSubType = 26;
}

// The code travels the whole way: the simulated instrument sends it, the session raises
// integStateChanged, and the GcfgDataInteg under test turns it into its own status.
class IntegSessionTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestEnvironment> m_environment;
    SessionFixture m_fixture;
    std::unique_ptr<GcfgDataInteg> m_integ;

private slots:
    void initTestCase()
    {
        SessionFixture::registerTypes();
        // Registered so that the status can be carried by queued signals and by the spy's QVariant
        // arguments.
        qRegisterMetaType<GcfgDataInteg::IntegStatus>();
        m_environment.reset(new TestEnvironment);
        TestEnvironment::bindLiveAnalyzer();
        m_integ.reset(new GcfgDataInteg);
        QVERIFY(m_fixture.start());
        connect(m_fixture.session.get(), &T830Object::integStateChanged, m_integ.get(),
                &GcfgDataInteg::onIntegStatechanged);
        QVERIFY(m_fixture.connectAndWaitForFirstFrame());
    }

    void cleanupTestCase()
    {
        // The session stops before the object its signal is connected to is destroyed.
        m_fixture.stop();
        m_integ.reset();
    }

    void statusPacketsMoveTheState()
    {
        Settings::instance()->setValue(SettingsKeys::GuiIntegIntegIndep, 0);
        // The spy starts here, so state changes from connecting are not counted.
        QSignalSpy changes(m_integ.get(), &GcfgDataInteg::sigIntegStatusChanged);
        for (quint32 code : {2601u, 2612u, 2605u})
            m_fixture.instrument->sendPacket(SimulatorPackets::statusPacket(IntegStatusSubType, {}, 0, code));
        // Three codes but two changes: one of them must leave the status as it was, and the second
        // change must be the time-up one.
        QTRY_COMPARE_WITH_TIMEOUT(changes.count(), 2, SessionFixture::WaitMs);
        QCOMPARE(changes.at(1).first().toInt(), int(GcfgDataInteg::StatusTimeUp));
        QCOMPARE(m_integ->getIntegStatus(0), unsigned(GcfgDataInteg::StatusTimeUp));
    }
};

QTEST_MAIN(IntegSessionTest)
#include "tst_integsession.moc"
