// The torque form of motor 1 bound to its menu while a real session runs
// against the simulated instrument with the motor card in slot 8: the range
// box follows the range the card reports in automatic range, and the form is
// drawn with the instrument's values.
#include <QtTest>

#include "GcfgDataMotor.h"
#include "GglobalDataTable.h"
#include "MainWindowTestProgram.h"
#include "MeasureWindow.h"
#include "MenuMotorTorqueOne.h"
#include "MessageBoxInfo.h"
#include "MotorTorqueWidget.h"
#include "RecordingPaintDevice.h"
#include "SessionFixture.h"
#include "SessionModelLinks.h"
#include "Settings.h"

#include "Buttons.h"
#include "ComboBox.h"
#include "LineEdits.h"

#include <QPicture>
#include <QPushButton>

#include <memory>

namespace {

// Range codes of the motor card's analog channels: code c is range index c - 1.
constexpr quint32 Range1VCode = 1;
constexpr quint32 Range10VCode = 4;
constexpr int Range1VIndex = 0;
constexpr int Range10VIndex = 3;

bool isMotorCommand(const QString &command)
{
    return command.contains(QLatin1String("MOTor"), Qt::CaseInsensitive);
}

// The texts the widget and its children draw, as the screen shows them.
QStringList drawnTexts(QWidget *widget)
{
    QPicture picture;
    QPainter painter(&picture);
    widget->render(&painter);
    painter.end();
    return RecordingPaintDevice::play(picture, widget->size())->textList();
}

} // namespace

class MotorTorqueSessionTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { SessionFixture::registerTypes(); }
    void cleanup();

    void rangeBoxFollowsTheCard_data();
    void rangeBoxFollowsTheCard();
    void formIsDrawnWithTheInstrumentsValues();

private:
    // A session with the motor card in slot 8 reporting 1 V on the voltage
    // channel, the instrument's settings file carrying `motorSettings`, and
    // motor 1's torque form bound to its menu and shown.
    bool startWithForm(const QByteArray &motorSettings);
    // Has the card report another voltage range from the next frame on.
    void reportVoltageRange(quint32 code);

    SessionFixture m_fixture;
    SessionSetup m_setup;
    std::unique_ptr<GcfgDataMotor> m_motor;
    std::unique_ptr<MotorTorqueWidget> m_form;
    std::unique_ptr<MenuMotorTorqueOne> m_menu;
};

void MotorTorqueSessionTest::cleanup()
{
    GglobalDataTable::instance()->setShownWindows(0);
    MessageBoxInfo::instance()->hide();
    m_menu.reset();
    m_form.reset();
    m_fixture.stop();
    m_motor.reset();
}

bool MotorTorqueSessionTest::startWithForm(const QByteArray &motorSettings)
{
    m_motor = std::make_unique<GcfgDataMotor>();
    m_setup = SessionSetup();
    m_setup.elements.removeAll(GlobalData::ElementCount - 1);
    m_setup.motorInSlot8 = true;
    m_setup.motorVoltageRangeCode = Range1VCode;
    m_setup.motorCurrentRangeCode = Range1VCode;
    // The current channel's index matches the card's 1 V from the start.
    m_setup.settingsFile += "[Motor]\nCurRangeValue1=0\n" + motorSettings;
    if (!m_fixture.start(m_setup))
        return false;
    SessionModelLinks::attach(m_fixture.session.get());
    if (!m_fixture.connectAndWaitForFirstFrame())
        return false;
    // The motor window's refresh runs after every frame from now on.
    GglobalDataTable::instance()->addShownWindows(MW_MOTOR);

    m_form = std::make_unique<MotorTorqueWidget>();
    m_menu = std::make_unique<MenuMotorTorqueOne>();
    if (m_menu->setWidget(m_form.get()) != 0)
        return false;
    m_form->show();
    return QTest::qWaitForWindowExposed(m_form.get());
}

void MotorTorqueSessionTest::reportVoltageRange(quint32 code)
{
    m_setup.motorVoltageRangeCode = code;
    m_fixture.sessionInstrument->setSetup(m_setup);
}

void MotorTorqueSessionTest::rangeBoxFollowsTheCard_data()
{
    QTest::addColumn<QByteArray>("motorSettings");
    QTest::addColumn<int>("boxAfter");
    QTest::addColumn<bool>("switchAfter");

    QTest::newRow("analog, automatic range on: the box moves")
        << QByteArray("TorqueType1=1\nVoltAutorangeStatus=0\nVoltRangeValue=0\n") << Range10VIndex << true;
    QTest::newRow("analog, automatic range off: the box stays")
        << QByteArray("TorqueType1=1\nVoltAutorangeStatus=1\nVoltRangeValue=0\n") << Range1VIndex << false;
    QTest::newRow("pulse: the box stays")
        << QByteArray("TorqueType1=2\nVoltAutorangeStatus=0\nVoltRangeValue=0\n") << Range1VIndex << false;
}

void MotorTorqueSessionTest::rangeBoxFollowsTheCard()
{
    QFETCH(QByteArray, motorSettings);
    QFETCH(int, boxAfter);
    QFETCH(bool, switchAfter);
    QVERIFY(startWithForm(motorSettings));
    ComboBox *box = m_form->form().analogCombBox;
    QCOMPARE(box->currentIndex(), Range1VIndex);
    m_fixture.commandsUpToMarker(isMotorCommand);

    QSignalSpy followed(m_motor.get(), &GcfgDataMotor::sigUpdateUIAutoRangeIndex);
    reportVoltageRange(Range10VCode);
    // The model stores the card's range and tells the menu in the same call.
    QVERIFY(followed.wait(SessionFixture::WaitMs));
    QCOMPARE(Settings::instance()->value(QStringLiteral("Motor/VoltRangeValue")).toInt(), Range10VIndex);
    QCOMPARE(box->currentIndex(), boxAfter);
    QCOMPARE(m_form->form().autoRangeCheckBox->isChecked(), switchAfter);
    QCOMPARE(m_fixture.commandsUpToMarker(isMotorCommand), QStringList());
}

void MotorTorqueSessionTest::formIsDrawnWithTheInstrumentsValues()
{
    QVERIFY(startWithForm("TorqueType1=1\nVoltAutorangeStatus=0\nVoltRangeValue=0\n"
                          "TorquePulseUpRange1=25.5\nTorquePulseLowRange1=-12.25\n"));
    const Ui_TorqueCfgWidget &ui = m_form->form();
    QStringList texts = drawnTexts(m_form.get());
    QVERIFY2(texts.contains(QStringLiteral("1V")), qPrintable(texts.join(QLatin1Char('|'))));

    reportVoltageRange(Range10VCode);
    QTRY_COMPARE_WITH_TIMEOUT(ui.analogCombBox->currentIndex(), Range10VIndex, SessionFixture::WaitMs);
    texts = drawnTexts(m_form.get());
    QVERIFY2(texts.contains(QStringLiteral("10V")), qPrintable(texts.join(QLatin1Char('|'))));
    QVERIFY(texts.contains(QStringLiteral("Analog Auto Range")));
    QVERIFY(!texts.contains(QStringLiteral("25.5000")));

    // The Calculate button wears its picture, seen beside its caption.
    const QImage picture = QImage(QStringLiteral(":/motor/torque/calcbtn_normal.png")).convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(picture.size(), ui.calculateBtn->size());
    const QImage grabbed = m_form->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    const QPoint origin = ui.calculateBtn->mapTo(m_form.get(), QPoint(0, 0));
    for (const QPoint &at : {QPoint(61, 0), QPoint(4, 12), QPoint(118, 12), QPoint(61, 23)}) {
        const QColor want = picture.pixelColor(at);
        const QColor got = grabbed.pixelColor(origin + at);
        QVERIFY2(want.alpha() == 255 && qAbs(want.red() - got.red()) <= 2 && qAbs(want.green() - got.green()) <= 2
                     && qAbs(want.blue() - got.blue()) <= 2,
                 qPrintable(QStringLiteral("at %1,%2: %3, picture %4")
                                .arg(at.x()).arg(at.y()).arg(got.name(QColor::HexArgb), want.name(QColor::HexArgb))));
    }

    // Pulse: the stored pulse range with four decimals, no analog control.
    ui.pulseRadioBtn->click();
    texts = drawnTexts(m_form.get());
    QVERIFY2(texts.contains(QStringLiteral("25.5000")) && texts.contains(QStringLiteral("-12.2500")),
             qPrintable(texts.join(QLatin1Char('|'))));
    for (const char *analog : {"10V", "Analog Auto Range", "Linear Scale A", "Calculate", "Line Filter"})
        QVERIFY2(!texts.contains(QLatin1String(analog)), analog);
    QCOMPARE(m_fixture.commandsUpToMarker(isMotorCommand), QStringList{":MOTor1:TORQue:TYPE PULSE"});
}

int main(int argc, char *argv[])
{
    MainWindowTestProgram program;
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, qEnvironmentVariable("HOME"));
    Settings::prepareInstance(1);
    Settings settings;
    QApplication app(argc, argv);
    MotorTorqueSessionTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_motortorquesession.moc"
