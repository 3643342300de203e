// The speed form of motor 1 following the instrument: a session with the
// simulated instrument over loopback, the motor card in slot 8 reporting the
// range of its current channel, and the motor model refreshed with every
// frame as while the motor window is shown. The range box moves to what the
// instrument chose, without a command, only with automatic range on and the
// analog sensor checked; the form then draws the new range.
#include "Buttons.h"
#include "ComboBox.h"
#include "GcfgDataMotor.h"
#include "GglobalDataTable.h"
#include "MeasureWindow.h"
#include "MenuMotorSpeed_Single.h"
#include "MotorSpeedWidget.h"
#include "RecordingPaintDevice.h"
#include "SessionFixture.h"
#include "TestSupport.h"

#include <QButtonGroup>
#include <QPicture>

#include <memory>

namespace {

// Range codes of the motor card's analog channels: the range index plus one.
constexpr quint32 Range5VCode = 3;
constexpr quint32 Range10VCode = 4;

bool isMotorCommand(const QString &command)
{
    return command.startsWith(QLatin1String(":MOTor"));
}

} // namespace

class MotorSpeedSessionTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestEnvironment> m_env;
    SessionFixture m_fixture;
    std::unique_ptr<GcfgDataMotor> m_motor;
    std::unique_ptr<MotorSpeedWidget> m_form;
    std::unique_ptr<MenuMotorSpeed_Single> m_menu;

    // Motor 1 on the analog sensor at 20 V with the given auto-range status,
    // bound once the instrument's settings file is in.
    bool connectWithForm(const QByteArray &autoRangeStatus, quint32 currentRangeCode)
    {
        SessionSetup setup;
        setup.elements.removeAll(GlobalData::ElementCount - 1);
        setup.motorInSlot8 = true;
        setup.motorCurrentRangeCode = currentRangeCode;
        setup.settingsFile = "[SYS]\nUPDATERATE=200\n[Motor]\nSpeedType1=1\nCurRangeValue1=4\nCurAutorangeStatus1="
                             + autoRangeStatus + "\n";
        if (!m_fixture.start(setup))
            return false;
        if (!m_fixture.connectAndWaitForFirstFrame())
            return false;
        m_form.reset(new MotorSpeedWidget);
        m_menu.reset(new MenuMotorSpeed_Single);
        if (m_menu->setWidget(m_form.get()) != 0)
            return false;
        m_form->show();
        return QTest::qWaitForWindowExposed(m_form.get());
    }

    // The motor window is shown: the hub refreshes the motor model with
    // every frame.
    static void showMotorWindow() { GglobalDataTable::instance()->addShownWindows(MW_MOTOR); }

    QStringList drawnTexts() const
    {
        QPicture picture;
        m_form->render(&picture);
        return RecordingPaintDevice::play(picture, m_form->size())->textList();
    }

private slots:
    void initTestCase()
    {
        SessionFixture::registerTypes();
        m_env.reset(new TestEnvironment);
        TestEnvironment::bindLiveAnalyzer();
        GglobalDataTable::instance()->setWindowRefresh(MW_MOTOR, [this] { m_motor->slotDataUpdate(); });
    }

    void init() { m_motor.reset(new GcfgDataMotor); }

    void cleanup()
    {
        GglobalDataTable::instance()->setShownWindows(0);
        m_menu.reset();
        m_form.reset();
        m_fixture.stop();
        m_motor.reset();
    }

    void rangeBoxFollowsOnlyAutoRangeOnAnalog_data()
    {
        QTest::addColumn<QByteArray>("autoRangeStatus");
        QTest::addColumn<bool>("pulseChecked");
        QTest::addColumn<int>("shownRange");
        QTest::newRow("auto range on, analog") << QByteArray("0") << false << 2;
        QTest::newRow("auto range off") << QByteArray("1") << false << 4;
        QTest::newRow("pulse checked") << QByteArray("0") << true << 4;
    }

    void rangeBoxFollowsOnlyAutoRangeOnAnalog()
    {
        QFETCH(QByteArray, autoRangeStatus);
        QFETCH(bool, pulseChecked);
        QFETCH(int, shownRange);
        QVERIFY(connectWithForm(autoRangeStatus, Range5VCode));
        ComboBox *rangeBox = m_form->form().analogComb;
        QCOMPARE(rangeBox->currentIndex(), 4);
        if (pulseChecked)
            m_form->form().pulseRadioBtn->setChecked(true);
        QSignalSpy followed(m_motor.get(), &GcfgDataMotor::sigUpdateUIAutoRangeIndex);
        QSignalSpy reported(m_form.get(), &MotorSpeedWidget::sigRangeChanged);
        m_fixture.commandsUpToMarker(&isMotorCommand);

        showMotorWindow();
        QTRY_VERIFY_WITH_TIMEOUT(followed.count() > 0, SessionFixture::WaitMs);
        QCOMPARE(m_env->settings()->value("Motor/CurRangeValue1").toInt(), 2);
        QCOMPARE(rangeBox->currentIndex(), shownRange);
        QCOMPARE(reported.count(), 0);
        QCOMPARE(m_fixture.commandsUpToMarker(&isMotorCommand), QStringList());
    }

    void rangeBoxDrawsTheRangeTheInstrumentChose()
    {
        QVERIFY(connectWithForm("0", Range5VCode));
        showMotorWindow();
        QTRY_VERIFY_WITH_TIMEOUT(drawnTexts().contains(QStringLiteral("5V")), SessionFixture::WaitMs);
        QVERIFY(!drawnTexts().contains(QStringLiteral("20V")));

        SessionSetup setup = m_fixture.sessionInstrument->setup();
        setup.motorCurrentRangeCode = Range10VCode;
        m_fixture.sessionInstrument->setSetup(setup);
        QTRY_VERIFY_WITH_TIMEOUT(drawnTexts().contains(QStringLiteral("10V")), SessionFixture::WaitMs);
        QVERIFY(!drawnTexts().contains(QStringLiteral("5V")));
        QCOMPARE(m_form->form().analogComb->currentIndex(), 3);
        QCOMPARE(m_fixture.commandsUpToMarker(&isMotorCommand), QStringList());
    }
};

QTEST_MAIN(MotorSpeedSessionTest)
#include "tst_motorspeedsession.moc"
