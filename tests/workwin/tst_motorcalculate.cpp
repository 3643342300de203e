// The linear-scale calculator of the motor inputs and the motor settings
// base, against the simulated instrument over loopback: the bytes each point
// confirmation, Execute and Cancel send in every mode, what is stored, the
// result handed to the owner, the refusals with their message, the texts of
// each mode across a language change, and the calculator as it is drawn.
#include "BaseMotorSetting.h"
#include "ConnectedInstrument.h"
#include "MarkingTranslator.h"
#include "MenuMotorCalculate.h"
#include "MessageBoxAnswers.h"
#include "RecordingPaintDevice.h"
#include "ResourceFile.h"
#include "Settings.h"

#include "Labels.h"
#include "LineEdits.h"
#include "Widget.h"

#include <QFocusEvent>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// Title and text are compared exactly with what the message box shows, so the missing blank after
// "incorrect." belongs to the expected text.
const QString Alarm = QStringLiteral("Alarm");
const QString AlarmText = QStringLiteral("The calculation formula is incorrect.Please re-enter it.");

// The stored points of mode 1 and of mode 2 (torque of motor 1), in the
// order pointX, pointY, point2X, point2Y.
const QStringList SpeedKeys = {"Motor/CalculateSx1", "Motor/CalculateSy1", "Motor/CalculateSx2", "Motor/CalculateSy2"};
// The index is the motor number, which callers derive as mode - 1: mode 2 gives
// "Motor/CalculateTx1_1" and its siblings, mode 3 gives "Motor/CalculateTx1_2". The order has to
// stay the same as in SpeedKeys, because storePoints pairs keys and values by position.
QStringList torqueKeys(int motorIndex)
{
    QStringList keys;
    for (const char *key : {"Motor/CalculateTx1_%1", "Motor/CalculateTy1_%1", "Motor/CalculateTx2_%1",
                            "Motor/CalculateTy2_%1"})
        keys << QString::fromLatin1(key).arg(motorIndex);
    return keys;
}

// Object names of the four line edits, looked up with findChild, in the same order as the stored
// keys. Expected texts are matched to the fields by position, so a reordering here has to be
// repeated in every list of points.
const QStringList FieldNames = {"pointXLineEdit", "pointYLineEdit", "point2XLineEdit", "point2YLineEdit"};

} // namespace

// The instrument link, main window and settings store are set up once and shared by all tests,
// while the calculator is built anew for each test or data row. A test therefore has to leave the
// link connected and must not rely on values stored by an earlier one.
class MotorCalculateTest : public QObject
{
    Q_OBJECT

private:
    // Members are destroyed in reverse order: the calculator goes first, then the main window, the
    // link and the settings, and the directory holding the settings files last.
    QTemporaryDir m_settingsDir;
    std::unique_ptr<Settings> m_settings;
    ConnectedInstrument m_link;
    QWidget m_mainWindow;
    std::unique_ptr<MenuMotorCalculate> m_calculator;

    // Besides being compared, this is called with its result dropped, so that a later call returns
    // only what was sent since then.
    QByteArray sentBytes() { return m_link.receivedBytesUpToMark(); }

    void storePoints(const QStringList &keys, const QStringList &points)
    {
        // The loop runs over the keys, so points needs at least as many entries; QStringList::at
        // does not accept an index past the end.
        for (int at = 0; at < keys.size(); ++at)
            m_settings->setValue(keys.at(at), points.at(at));
    }

    QStringList fieldTexts() const
    {
        QStringList texts;
        for (const QString &name : FieldNames)
            texts << m_calculator->findChild<QLineEdit *>(name)->text();
        return texts;
    }

    // A calculator of the mode on the screen, with nothing sent yet. No field
    // keeps the focus: losing it confirms the field, and closing or deleting
    // the calculator would take it.
    bool showCalculator(int mode)
    {
        // Replacing the pointer's content deletes any earlier calculator only after the new one
        // has been constructed. The points have to be in the store by now, since the fields are
        // filled during construction.
        m_calculator.reset(new MenuMotorCalculate(mode));
        m_calculator->show();
        // Reported as a return value because QVERIFY contains a plain return and cannot be used in
        // a function that returns bool. The caller wraps the call in QVERIFY instead.
        if (!QTest::qWaitForWindowExposed(m_calculator.get()))
            return false;
        if (QWidget *focused = QApplication::focusWidget())
            focused->clearFocus();
        // Drops whatever building the calculator or clearing the focus has sent, so that the bytes
        // compared later come from the actions alone.
        sentBytes();
        return true;
    }

    // "enter:<field>=<text>" types the text over the field's and presses
    // Return; "type:<field>=<text>" types it without confirming; "leave:<field>"
    // takes the focus away; "execute" and "cancel" click the buttons.
    void act(const QString &action)
    {
        // For "enter:pointXLineEdit=45" the three parts are "enter", "pointXLineEdit" and "45".
        // "execute" has no colon, so the whole string is the verb and the target is empty;
        // "leave:<field>" has no equals sign, so its text is empty.
        const QString verb = action.section(QLatin1Char(':'), 0, 0);
        const QString target = action.section(QLatin1Char(':'), 1).section(QLatin1Char('='), 0, 0);
        const QString text = action.section(QLatin1Char('='), 1);
        // The buttons are clicked without taking the focus: a mouse click
        // would first confirm the field it takes the focus from, as "leave".
        if (verb == QLatin1String("execute")) {
            m_calculator->form().executeButton->click();
        } else if (verb == QLatin1String("cancel")) {
            m_calculator->form().cancelButton->click();
        } else {
            auto *field = m_calculator->findChild<QLineEdit *>(target);
            // QVERIFY2 returns from act only. The failure is recorded, but the calling test
            // carries on with its next action and its comparisons.
            QVERIFY2(field, qPrintable("no field " + target));
            if (verb == QLatin1String("leave")) {
                // The event is delivered directly and handled before sendEvent returns, so the
                // field need not have the focus and no other widget receives it. sendEvent does
                // not take ownership, which is why the event may live on the stack.
                QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
                QApplication::sendEvent(field, &out);
                return;
            }
            field->clear();
            // Typing key by key runs the field's own key handling and validation, which setText
            // would bypass. Any clamping seen afterwards therefore comes from confirming the
            // field.
            QTest::keyClicks(field, text);
            if (verb == QLatin1String("enter"))
                QTest::keyClick(field, Qt::Key_Return);
        }
    }

private slots:
    void initTestCase()
    {
        // QSettings::setPath has no effect on objects that already exist, so it has to come before
        // anything opens the settings. It also keeps the clearing done after each test inside the
        // temporary directory.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_settingsDir.path());
        // QSignalSpy stores signal arguments as QVariant and needs their types known by name, so
        // the alias is registered before the first spy is created.
        qRegisterMetaType<F32>("F32");
        Settings::prepareInstance(1);
        m_settings.reset(new Settings);
        // The resource path is built from ZENTO_BIN_DIR, so the variable has to be set when the
        // test runs. A failure in initTestCase stops the whole run before any test function.
        QVERIFY(ResourceFile::registerFile(qEnvironmentVariable("ZENTO_BIN_DIR") + QStringLiteral("/qrc/remote.rcc")));
        // Small enough that the placement fits any test screen.
        m_mainWindow.setGeometry(0, 0, 700, 500);
        m_mainWindow.show();
        QVERIFY(QTest::qWaitForWindowExposed(&m_mainWindow));
        // The calculator is placed relative to this window, which is why it is shown and exposed
        // first. The callback is left empty because the tests need nothing from it.
        Widget::setMainWindow(&m_mainWindow, [] {});
        MessageBoxInfo::setHostWindow(&m_mainWindow);
        QVERIFY(m_link.connect());
    }

    void cleanupTestCase() { m_link.stop(); }

    void cleanup()
    {
        // Runs after every data row as well. The calculator goes before the store is cleared, so a
        // point it might still confirm while being deleted cannot survive into the next row.
        m_calculator.reset();
        // The message box is a shared instance; one left visible would fail the next row's check
        // that no message is shown.
        MessageBoxInfo::instance()->hide();
        m_settings->clear();
    }

    // An empty "stored" list leaves the store without points, and an empty "bytes" means nothing
    // may be sent. "result" holds "A,B", or is empty when no result may be signalled.
    // "storedAfter" holds "key=value" entries, where an empty value means the key must not have
    // been stored.
    void calculatorStoresSendsAndComputes_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QStringList>("actions");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("result");
        QTest::addColumn<bool>("alarm");
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QStringList>("storedAfter");

        // A = (500 - 100) / (5 - 1) = 100 and B = 100 - 100 * 1 = 0.
        const QStringList rising = {"1.000", "100.000", "5.000", "500.000"};
        const QStringList none;

        QTest::newRow("mode 1: rising line gives A 100, B 0 and the execute command")
            << 1 << rising << QStringList{"execute"} << QByteArray(":MOTor1:SPEed:LSCale:CALCulate:EXECute \n")
            << "100,0" << false << rising << none;
        QTest::newRow("mode 2: rising line") << 2 << rising << QStringList{"execute"}
                                             << QByteArray(":MOTor1:TORQue:LSCale:CALCulate:EXECute \n") << "100,0"
                                             << false << rising << none;
        // Same slope as the rising line, 400 / 4 = 100, but the line misses the origin: B = 150 -
        // 100 * 1 = 50.
        QTest::newRow("mode 3: offset line") << 3 << QStringList{"1.000", "150.000", "5.000", "550.000"}
                                             << QStringList{"execute"}
                                             << QByteArray(":MOTor2:TORQue:LSCale:CALCulate:EXECute \n") << "100,50"
                                             << false << QStringList{"1.000", "150.000", "5.000", "550.000"} << none;
        // The slope is 0.005 / 10 = 0.0005. The refusal shows as an alarm, no command and no
        // result.
        QTest::newRow("mode 1: slope below 0.001 is refused")
            << 1 << QStringList{"0.000", "0.000", "10.000", "0.005"} << QStringList{"execute"} << QByteArray() << ""
            << true << QStringList{"0.000", "0.000", "10.000", "0.005"} << none;
        QTest::newRow("mode 3: slope below 0.001 is refused")
            << 3 << QStringList{"0.000", "0.000", "10.000", "0.005"} << QStringList{"execute"} << QByteArray() << ""
            << true << QStringList{"0.000", "0.000", "10.000", "0.005"} << none;
        // The X values are only 0.01 apart, so A = 10000 / 0.01 = 1000000 and B = 0 - 1000000 *
        // -30 = 30000000. The slope is positive here, so it is the size of the offset that
        // matters.
        QTest::newRow("mode 2: offset beyond the bound is refused")
            << 2 << QStringList{"-30.000", "0.000", "-29.990", "10000.000"} << QStringList{"execute"} << QByteArray()
            << "" << true << QStringList{"-30.000", "0.000", "-29.990", "10000.000"} << none;
        // The slope is (100 - 500) / (5 - 1) = -100: a negative slope falls under the lower bound
        // as well, however steep it is.
        QTest::newRow("mode 1: falling line is refused")
            << 1 << QStringList{"1.000", "500.000", "5.000", "100.000"} << QStringList{"execute"} << QByteArray()
            << "" << true << QStringList{"1.000", "500.000", "5.000", "100.000"} << none;
        // X is 2 at both points, so the slope would divide by zero. The typed texts are never
        // confirmed, hence the store still holds the rising line and the fields return to it.
        QTest::newRow("mode 2: equal X refills the fields from the store")
            << 2 << rising
            << QStringList{"type:pointXLineEdit=2", "type:pointYLineEdit=100", "type:point2XLineEdit=2",
                           "type:point2YLineEdit=300", "execute"}
            << QByteArray() << "" << true << rising << none;
        // Equal Y values give a slope of 0, which is refused like any other below 0.001. Unlike
        // with equal X, the fields already show the stored points.
        QTest::newRow("mode 3: equal Y is refused")
            << 3 << QStringList{"1.000", "100.000", "5.000", "100.000"} << QStringList{"execute"} << QByteArray()
            << "" << true << QStringList{"1.000", "100.000", "5.000", "100.000"} << none;

        // A Return confirms the field twice (the kit's line edit whatever the
        // text, the line edit's own Return once the clamped text is
        // acceptable), but only a text that differs from the last one stored
        // is stored and sent.
        QTest::newRow("mode 3: 45 in point X is clamped to 30, stored and sent")
            << 3 << none << QStringList{"enter:pointXLineEdit=45"}
            << QByteArray(":MOTor2:TORQue:LSCale:CALCulate:P1X 30.000\n") << "" << false
            << QStringList{"30.000", "0.000", "0.000", "0.000"} << QStringList{"Motor/CalculateTx1_2=30.000"};
        // Y has a far wider range than X: its upper bound is 10000, while X is held between -30
        // and 30. The untouched fields show that a point missing from the store appears as 0.000.
        QTest::newRow("mode 1: 12345 in point 2 Y is clamped to 10000")
            << 1 << none << QStringList{"enter:point2YLineEdit=12345"}
            << QByteArray(":MOTor1:SPEed:LSCale:CALCulate:P2Y 10000.000\n") << "" << false
            << QStringList{"0.000", "0.000", "0.000", "10000.000"} << QStringList{"Motor/CalculateSy2=10000.000"};
        QTest::newRow("mode 2: -45 in point 2 X is clamped to -30")
            << 2 << none << QStringList{"enter:point2XLineEdit=-45"}
            << QByteArray(":MOTor1:TORQue:LSCale:CALCulate:P2X -30.000\n") << "" << false
            << QStringList{"0.000", "0.000", "-30.000", "0.000"} << QStringList{"Motor/CalculateTx2_1=-30.000"};
        // The value is padded to three decimals, 250.5 becoming 250.500, and field, store and
        // command all carry the same text.
        QTest::newRow("mode 1: accepted point Y is sent once for one Return")
            << 1 << none << QStringList{"enter:pointYLineEdit=250.5"}
            << QByteArray(":MOTor1:SPEed:LSCale:CALCulate:P1Y 250.500\n")
            << "" << false << QStringList{"0.000", "250.500", "0.000", "0.000"}
            << QStringList{"Motor/CalculateSy1=250.500"};
        QTest::newRow("mode 2: leaving an unchanged field sends nothing")
            << 2 << rising << QStringList{"leave:pointYLineEdit"} << QByteArray() << "" << false << rising
            << QStringList{"Motor/CalculateTy1_1=100.000"};
        // The first leave finds the stored 5.000 unchanged and sends nothing. The lone minus sign
        // is then read as 0 when the field is left, so exactly one command goes out.
        QTest::newRow("mode 3: text that is no number counts as 0")
            << 3 << rising << QStringList{"leave:point2XLineEdit", "type:point2XLineEdit=-", "leave:point2XLineEdit"}
            << QByteArray(":MOTor2:TORQue:LSCale:CALCulate:P2X 0.000\n")
            << "" << false << QStringList{"1.000", "100.000", "0.000", "500.000"}
            << QStringList{"Motor/CalculateTx2_2=0.000"};
        QTest::newRow("mode 1: cancel sends nothing") << 1 << rising << QStringList{"cancel"} << QByteArray() << ""
                                                      << false << rising << none;

        // Mode 0 has no stored points, so its untouched fields stay empty instead of showing
        // 0.000. The key list covers the speed key and the torque keys that indexes -1 and 0 would
        // produce.
        QTest::newRow("mode 0: a point is clamped, neither stored nor sent")
            << 0 << none << QStringList{"enter:pointXLineEdit=45"} << QByteArray() << "" << false
            << QStringList{"30.000", "", "", ""}
            << QStringList{"Motor/CalculateSx1=", "Motor/CalculateTx1_-1=", "Motor/CalculateTx1_0="};
        // The result is computed from the texts in the fields, not from the store: nothing was
        // confirmed, yet A = 400 / 4 = 100 and B = 0. The texts also keep the form in which they
        // were typed.
        QTest::newRow("mode 4: execute computes but sends nothing")
            << 4 << none
            << QStringList{"type:pointXLineEdit=1", "type:pointYLineEdit=100", "type:point2XLineEdit=5",
                           "type:point2YLineEdit=500", "execute"}
            << QByteArray() << "100,0" << false << QStringList{"1", "100", "5", "500"}
            << QStringList{"Motor/CalculateTx1_3="};
    }

    void calculatorStoresSendsAndComputes()
    {
        QFETCH(int, mode);
        QFETCH(QStringList, stored);
        QFETCH(QStringList, actions);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, result);
        QFETCH(bool, alarm);
        QFETCH(QStringList, fields);
        QFETCH(QStringList, storedAfter);

        // This has to precede showCalculator, which builds the calculator and thereby loads the
        // points. Modes 0 and 4 come with an empty list, so no keys are made up for them.
        if (!stored.isEmpty())
            storePoints(mode == 1 ? SpeedKeys : torqueKeys(mode - 1), stored);
        QVERIFY(showCalculator(mode));

        // The answering helper and both spies have to exist before the first action, or a message
        // box or signal raised by it would be missed.
        MessageBoxAnswers answers(MessageBoxAnswers::Ok);
        QSignalSpy results(m_calculator.get(), &MenuMotorCalculate::sigUpdateLineA_lineB);
        QSignalSpy closed(m_calculator.get(), &MenuMotorCalculate::sigClosed);
        for (const QString &action : actions)
            act(action);

        // The whole byte string is compared, so an additional, repeated or reordered command fails
        // the row too.
        QCOMPARE(sentBytes(), bytes);
        QCOMPARE(fieldTexts(), fields);
        if (alarm) {
            // The answer to the message box may come only once events are processed, so this
            // comparison is retried while the event loop runs.
            QTRY_COMPARE(answers.answered(), 1);
            QCOMPARE(answers.title(), Alarm);
            QCOMPARE(answers.text(), AlarmText);
        } else {
            QCOMPARE(answers.answered(), 0);
            QVERIFY(!MessageBoxInfo::instance()->isVisible());
        }
        if (result.isEmpty()) {
            QCOMPARE(results.count(), 0);
        } else {
            QCOMPARE(results.count(), 1);
            // QCOMPARE compares floats by relative difference, which leaves no tolerance around
            // zero: an expected B of 0 has to be met exactly.
            QCOMPARE(results.at(0).at(0).toFloat(), result.section(',', 0, 0).toFloat());
            QCOMPARE(results.at(0).at(1).toFloat(), result.section(',', 1, 1).toFloat());
        }
        // A refused Execute closes the calculator just like a successful one, so only the last
        // action decides, not the alarm.
        const bool closes = actions.last() == QLatin1String("execute") || actions.last() == QLatin1String("cancel");
        QCOMPARE(closed.count(), closes ? 1 : 0);
        QCOMPARE(m_calculator->isVisible(), !closes);
        // A missing key reads as the empty default, which equals the empty text after "=" in
        // entries such as "Motor/CalculateTx1_3=".
        for (const QString &entry : storedAfter)
            QCOMPARE(m_settings->value(entry.section('=', 0, 0), QString()).toString(), entry.section('=', 1));
    }

    void textsFollowTheModeAndTheLanguage_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("formula");
        QTest::addColumn<QString>("unit");
        QTest::newRow("speed of motor 1") << 1 << "Y=AX+B(rpm/V)" << "rpm";
        QTest::newRow("torque of motor 1") << 2 << "Y=AX+B(Nm/V)" << "Nm";
        QTest::newRow("torque of motor 2") << 3 << "Y=AX+B(Nm/V)" << "Nm";
    }

    void textsFollowTheModeAndTheLanguage()
    {
        QFETCH(int, mode);
        QFETCH(QString, formula);
        QFETCH(QString, unit);
        storePoints(mode == 1 ? SpeedKeys : torqueKeys(mode - 1), {"1.000", "2.000", "3.000", "4.000"});
        m_calculator.reset(new MenuMotorCalculate(mode));
        const Ui_calculateWidget &ui = m_calculator->form();
        // The texts are read from the widgets at each call, so the same lambda serves before and
        // after the language change.
        const auto texts = [&] {
            return QStringList{m_calculator->windowTitle(), ui.formulaLabel->text(), ui.pointXLabel->text(),
                               ui.pointYLabel->text(),      ui.point2XLabel->text(), ui.point2YLabel->text(),
                               ui.executeButton->text(),    ui.cancelButton->text()};
        };
        QCOMPARE(texts(), (QStringList{"calc", formula, "PointX[V]", "PointY[" + unit + "]", "Point2X[V]",
                                       "Point2Y[" + unit + "]", "Execute", "Cancel"}));

        // The form's texts come from its own context, the formula from the
        // calculator's; the Y captions are never translated.
        MarkingTranslator formTexts("calculateWidget");
        MarkingTranslator ownTexts("MenuMotorCalculate");
        QCoreApplication::installTranslator(&formTexts);
        QCoreApplication::installTranslator(&ownTexts);
        // A value that differs from the stored 1.000 shows that retranslating renews the captions
        // without reloading the fields.
        m_calculator->form().pointXLineEdit->setText(QStringLiteral("7.000"));
        // Called directly, so the check does not depend on a language change event being
        // delivered.
        m_calculator->retranslate();
        // The captions keep the strings set by retranslate, so the translators can go before the
        // comparison. A failing QCOMPARE returns at once and would skip any removal placed after
        // it.
        QCoreApplication::removeTranslator(&formTexts);
        QCoreApplication::removeTranslator(&ownTexts);
        QCOMPARE(texts(), (QStringList{"<calc>", "<" + formula + ">", "<PointX[V]>", "PointY[" + unit + "]",
                                       "<Point2X[V]>", "Point2Y[" + unit + "]", "<Execute>", "<Cancel>"}));
        QCOMPARE(fieldTexts(), (QStringList{"7.000", "2.000", "3.000", "4.000"}));
    }

    void calculatorIsDrawnOverTheMainWindow()
    {
        storePoints(torqueKeys(1), {"1.000", "100.000", "5.000", "500.000"});
        QVERIFY(showCalculator(2));
        QCOMPARE(m_calculator->size(), QSize(Ui_calculateWidget::FormWidth, Ui_calculateWidget::FormHeight));
        // Centred on the main window, then moved right and down.
        const QPoint offset = m_calculator->geometry().center() - m_mainWindow.geometry().center();
        // The tolerance of one pixel allows for QRect::center rounding to whole pixels when a
        // width or height is even.
        QVERIFY2(qAbs(offset.x() - Widget::PlacementOffset) <= 1 && qAbs(offset.y() - Widget::PlacementOffset) <= 1,
                 qPrintable(QStringLiteral("offset %1,%2").arg(offset.x()).arg(offset.y())));

        const Ui_calculateWidget &ui = m_calculator->form();
        // Paints the widget into a recording device and searches what was drawn, which shows that
        // the text really reaches the screen and is not merely set as a property.
        const auto drawn = [](QWidget *widget, const QString &text) {
            RecordingPaintDevice device(widget->size());
            device.record(widget);
            return device.find(text) != nullptr;
        };
        QVERIFY(drawn(ui.formulaLabel, QStringLiteral("Y=AX+B(Nm/V)")));
        QVERIFY(drawn(ui.pointYLabel, QStringLiteral("PointY[Nm]")));
        const QStringList points = {"1.000", "100.000", "5.000", "500.000"};
        for (int at = 0; at < FieldNames.size(); ++at)
            QVERIFY2(drawn(m_calculator->findChild<QLineEdit *>(FieldNames.at(at)), points.at(at)),
                     qPrintable(FieldNames.at(at)));

        // The background picture stretched over the whole form, seen where no
        // control covers it: title strip, left margin, bottom corners.
        const QImage picture = QImage(QStringLiteral(":/motor/speed/CalculateBG.png"))
                                   .scaled(ui.calcMainWidget->size())
                                   .convertToFormat(QImage::Format_ARGB32);
        QVERIFY(!picture.isNull());
        // Equal sizes let one coordinate address the same spot in the picture and in the grabbed
        // form. This also presumes a device pixel ratio of 1, because grab returns device pixels.
        QCOMPARE(ui.calcMainWidget->size(), m_calculator->size());
        const QImage grabbed = m_calculator->grab().toImage().convertToFormat(QImage::Format_ARGB32);
        for (const QPoint &at : {QPoint(300, 10), QPoint(8, 120), QPoint(10, 232), QPoint(340, 232)}) {
            const QColor want = picture.pixelColor(at);
            const QColor got = grabbed.pixelColor(at);
            // The picture has to be opaque at the sampled point, otherwise the colour behind it
            // would mix in. Each channel may differ by 2 to absorb rounding.
            QVERIFY2(want.alpha() == 255 && qAbs(want.red() - got.red()) <= 2 && qAbs(want.green() - got.green()) <= 2
                         && qAbs(want.blue() - got.blue()) <= 2,
                     qPrintable(QStringLiteral("at %1,%2: %3, picture %4")
                                    .arg(at.x()).arg(at.y()).arg(got.name(QColor::HexArgb), want.name(QColor::HexArgb))));
        }
    }

    void baseSettingBindsAndSendsQuietly()
    {
        BaseMotorSetting setting;
        QWidget form;
        QCOMPARE(setting.boundWidget(), nullptr);
        QCOMPARE(setting.setWidget(&form), 0);
        // A null widget is refused with -1 and leaves the earlier binding in place, as the next
        // line confirms.
        QCOMPARE(setting.setWidget(nullptr), -1);
        QCOMPARE(setting.boundWidget(), &form);
        QCOMPARE(setting.init(), 0);

        // The command goes out exactly as passed, with its letter case and line end unchanged.
        setting.sendCommand(QStringLiteral(":MOTOr:MODE 1\n"));
        QCOMPARE(sentBytes(), QByteArray(":MOTOr:MODE 1\n"));

        // With no instrument the command is dropped: nothing goes out later
        // and no message is shown.
        m_link.stop();
        MessageBoxAnswers answers(MessageBoxAnswers::Ok);
        setting.sendCommand(QStringLiteral(":MOTOr:MODE 0\n"));
        QVERIFY(!MessageBoxInfo::instance()->isVisible());
        QCOMPARE(answers.answered(), 0);
        // Reconnecting gives a command that had been queued, not dropped, its chance to arrive.
        QVERIFY(m_link.connect());
        // Only "MODE 0" is searched for, since the earlier "MODE 1" was sent legitimately and may
        // still be among the received bytes.
        QVERIFY2(!m_link.instrument()->receivedBytes().contains("MODE 0"), "a dropped command went out later");
        QCOMPARE(answers.answered(), 0);
    }
};

// The macro creates the application object before the test object, which the QWidget member needs.
// The moc file is included because the Q_OBJECT class is defined in a source file and not in a
// header.
QTEST_MAIN(MotorCalculateTest)
#include "tst_motorcalculate.moc"
