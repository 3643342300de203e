// The torque inputs of both motors: the torque form's checks of every field,
// its signals for user actions only and its language change; the two torque
// menus against the simulated instrument over loopback, byte for byte, with
// what they store and show; and what loading puts into the form.
#include "ConnectedInstrument.h"
#include "GcfgDataMotor.h"
#include "MarkingTranslator.h"
#include "MenuMotorTorqueOne.h"
#include "MenuMotorTorqueTwo.h"
#include "MotorTorqueWidget.h"
#include "ResourceFile.h"
#include "Settings.h"

#include "Buttons.h"
#include "ComboBox.h"
#include "Labels.h"
#include "LineEdits.h"
#include "Widget.h"

#include <QButtonGroup>
#include <QFocusEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// What the menus show after loading with nothing stored, field by field.
const QStringList ShownDefaults = {
    "ratioLineEdit=1.0000",    "unitLineEdit=Nm",           "scaleALineEdit=1.000",    "scaleBLineEdit=0.000",
    "rangeUpLineEdit=50.0000", "rangeLowLineEdit=-50.0000", "ratedUpLineEdit=50.0000", "ratedLowLineEdit=-50.0000",
    "freqUpLineEdit=50.0000",  "freqLowLineEdit=1.0000"};

// "name=text" entries of a list, split once at the first "=".
QPair<QString, QString> nameAndText(const QString &entry)
{
    // Without a "=" indexOf() gives -1, and both parts become the whole entry: left(-1) returns
    // everything and mid(0) does too. act() relies on this for "call:follow", which has no
    // argument. An entry such as "Motor/Torque/Unit2=" yields an empty text.
    const int at = entry.indexOf(QLatin1Char('='));
    return {entry.left(at), entry.mid(at + 1)};
}

// Records the form's text signals as "signal(text)" in emission order.
class FormSignals : public QObject
{
public:
    // Connects to an existing form, so a test creates the recorder after the set-up whose signals
    // it does not want to see.
    explicit FormSignals(MotorTorqueWidget *form)
    {
        using Signal = void (MotorTorqueWidget::*)(const QString &);
        // The alias Signal gives all ten member pointers one type, so they fit into one list and a
        // loop can connect them.
        const QList<QPair<const char *, Signal>> textSignals = {
            {"torqueRatiochanged", &MotorTorqueWidget::torqueRatiochanged},
            {"torqueUnitChanged", &MotorTorqueWidget::torqueUnitChanged},
            {"linearScaleAChanged", &MotorTorqueWidget::linearScaleAChanged},
            {"linearScaleBChanged", &MotorTorqueWidget::linearScaleBChanged},
            {"pulseRangedUpperChanged", &MotorTorqueWidget::pulseRangedUpperChanged},
            {"pulseRangedLowerChanged", &MotorTorqueWidget::pulseRangedLowerChanged},
            {"ratedUpperChanged", &MotorTorqueWidget::ratedUpperChanged},
            {"ratedLowerChanged", &MotorTorqueWidget::ratedLowerChanged},
            {"ratedFreqUpperChanged", &MotorTorqueWidget::ratedFreqUpperChanged},
            {"ratedFreqLowerChanged", &MotorTorqueWidget::ratedFreqLowerChanged}};
        for (const auto &textSignal : textSignals) {
            const QString name = QString::fromLatin1(textSignal.first);
            // The name is captured by value because the loop variable is gone when the signal
            // arrives. With the recorder as context object the connection ends with it.
            connect(form, textSignal.second, this,
                    [this, name](const QString &text) { emitted << QStringLiteral("%1(%2)").arg(name, text); });
        }
        connect(form, &MotorTorqueWidget::sensorModeChanged, this,
                [this](int index) { emitted << QStringLiteral("sensorModeChanged(%1)").arg(index); });
        // The bool is written as a number, so the tests expect "analogAutoRangeChanged(0)" and not
        // "false".
        connect(form, &MotorTorqueWidget::analogAutoRangeChanged, this,
                [this](bool on) { emitted << QStringLiteral("analogAutoRangeChanged(%1)").arg(on); });
        connect(form, &MotorTorqueWidget::analogRangeCombChanged, this,
                [this](int index) { emitted << QStringLiteral("analogRangeCombChanged(%1)").arg(index); });
        connect(form, &MotorTorqueWidget::lineFilterChanged, this,
                [this](int index) { emitted << QStringLiteral("lineFilterChanged(%1)").arg(index); });
        connect(form, &MotorTorqueWidget::calculatedClicked, this, [this] { emitted << QStringLiteral("calculatedClicked"); });
    }

    // One list for all signals. Comparing it as a whole also catches an unexpected signal, a
    // repeated one and a wrong order.
    QStringList emitted;
};

// Acts on a field as the user does: "name=text" types the text over the
// field's and presses Return; "name~text" puts the text in as it is (past the
// validator, as a paste of characters no key gives) and presses Return;
// "name" presses Return alone; "name<" takes the focus away; "name-" clears
// the field and takes the focus away; "name:text" types without confirming.
void actOnField(QWidget *form, const QString &action)
{
    // Only the first operator character counts, so the text may contain the others:
    // "scaleBLineEdit=-1.25" splits at "=" and types "-1.25". A field name must therefore contain
    // none of them.
    const int at = action.indexOf(QRegularExpression(QStringLiteral("[=~<\\-:]")));
    const QString name = at < 0 ? action : action.left(at);
    const QChar op = at < 0 ? QChar() : action.at(at);
    const QString text = at < 0 ? QString() : action.mid(at + 1);
    auto *field = form->findChild<QLineEdit *>(name);
    // On failure this returns from the helper only; the calling test goes on but is already marked
    // as failed.
    QVERIFY2(field, qPrintable("no field " + name));
    if (op == QLatin1Char('<') || op == QLatin1Char('-')) {
        if (op == QLatin1Char('-'))
            field->clear();
        // The event is sent straight to the field, so the test needs neither a shown window nor
        // real keyboard focus.
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(field, &out);
        // Leaving a field has to confirm it without Return; pressing the key as well would hide a
        // missing reaction to the focus.
        return;
    }
    if (op == QLatin1Char('~')) {
        // QLineEdit::setText() does not ask the validator, while typed keys do pass it.
        field->QLineEdit::setText(text);
    } else if (op == QLatin1Char('=') || op == QLatin1Char(':')) {
        // keyClicks() inserts at the cursor, so the old text has to go first.
        field->clear();
        QTest::keyClicks(field, text);
    }
    // With ":" the text stays unconfirmed in the field. Rows use this to tell a check against the
    // shown text from one against the stored value.
    if (op != QLatin1Char(':'))
        QTest::keyClick(field, Qt::Key_Return);
}

// A wrong name gives a text no row expects, so the comparison fails with the name in its message
// instead of crashing on a null pointer.
QString fieldText(QWidget *form, const QString &name)
{
    auto *field = form->findChild<QLineEdit *>(name);
    return field ? field->text() : QStringLiteral("(no field %1)").arg(name);
}

// The analog controls and the sensor mode in one line, as a test states them.
QString analogState(const MotorTorqueWidget &form)
{
    // The mode is the checked button's id: 0 for analog, 1 for pulse, -1 for none. The box's
    // enabled state is included because automatic range normally locks it.
    const Ui_TorqueCfgWidget &ui = form.form();
    return QStringLiteral("mode %1, page %2, switch %3, range %4 %5, filter %6")
        .arg(form.sensorModeGroup()->checkedId())
        .arg(ui.stackedWidget->currentIndex())
        .arg(ui.autoRangeCheckBox->isChecked() ? "on" : "off")
        .arg(ui.analogCombBox->currentIndex())
        .arg(ui.analogCombBox->isEnabled() ? "enabled" : "disabled")
        .arg(ui.lineFilterCombBox->currentIndex());
}

} // namespace

// Each test binds a fresh form, and mostly a fresh menu, to settings it has just stored, acts on
// them and compares three results: the bytes that reached the simulated instrument, the stored
// keys and what the form shows. The settings object and the connection live for the whole run;
// cleanup() empties both between rows.
class MotorTorqueTest : public QObject
{
    Q_OBJECT

private:
    // Holds the settings file. Declared before m_settings, so the directory is removed only after
    // the settings object is gone.
    QTemporaryDir m_settingsDir;
    std::unique_ptr<Settings> m_settings;
    ConnectedInstrument m_link;
    QWidget m_mainWindow;
    std::unique_ptr<GcfgDataMotor> m_model;
    std::unique_ptr<MotorTorqueWidget> m_form;
    // Declared after the model and the form it works with, so it is destroyed before them;
    // cleanup() keeps the same order.
    std::unique_ptr<MenuMotorTorqueBase> m_menu;

    // Takes what the instrument has received since the previous call. Comparing with an empty
    // array proves that nothing was sent in between.
    QByteArray sentBytes() { return m_link.receivedBytesUpToMark(); }

    // Writes straight to the settings, past the menus, so nothing is sent and the form does not
    // change. The values are stored as text, which lets a row store something that is no number.
    void store(const QStringList &entries)
    {
        for (const QString &entry : entries) {
            const auto [key, value] = nameAndText(entry);
            m_settings->setValue(key, value);
        }
    }

    // The form with the texts a menu would have shown and recorded.
    void makeLoadedForm(const QStringList &presets, bool recorded)
    {
        m_form.reset(new MotorTorqueWidget);
        // The defaults come first and the presets write over them, so a row names only the fields
        // that differ.
        for (const QStringList &texts : {ShownDefaults, presets}) {
            for (const QString &entry : texts) {
                const auto [name, text] = nameAndText(entry);
                m_form->findChild<LineEdit *>(name)->setText(text);
            }
        }
        // Records the present texts as the accepted ones, against which the form decides whether
        // an entry is new and to which it goes back after a refusal. Without it the first Return
        // counts as a change.
        if (recorded)
            m_form->saveEditTexts(false);
    }

    // A menu of the motor bound to a new form over the stored settings.
    bool bindMenu(int motor, const QStringList &stored)
    {
        // Stored before the binding, because setWidget() already brings the form to the stored
        // state; a value stored later would not show.
        store(stored);
        m_model.reset(new GcfgDataMotor);
        m_form.reset(new MotorTorqueWidget);
        // The casts give both branches the common base type the conditional operator needs.
        m_menu.reset(motor == 1 ? static_cast<MenuMotorTorqueBase *>(new MenuMotorTorqueOne)
                                : static_cast<MenuMotorTorqueBase *>(new MenuMotorTorqueTwo));
        return m_menu->setWidget(m_form.get()) == 0;
    }

    // A user action on the bound form, or a direct call of a menu slot.
    void act(const QString &action)
    {
        const QString verb = action.section(QLatin1Char(':'), 0, 0);
        // Takes everything after the first colon, further colons included:
        // "field:rangeUpLineEdit:7" leaves "rangeUpLineEdit:7", whose own colon is read by
        // actOnField().
        const QString rest = action.section(QLatin1Char(':'), 1);
        const Ui_TorqueCfgWidget &ui = m_form->form();
        if (verb == QLatin1String("click")) {
            auto *button = m_form->findChild<QAbstractButton *>(rest);
            QVERIFY2(button, qPrintable("no button " + rest));
            // click() emits clicked() as a mouse click does. setChecked() would not, and the form
            // would report nothing.
            button->click();
        } else if (verb == QLatin1String("range") || verb == QLatin1String("filter")) {
            // A pick in the box's list: the box shows it, then reports it.
            ComboBox *box = verb == QLatin1String("range") ? ui.analogCombBox : ui.lineFilterCombBox;
            box->setCurrentIndex(rest.toInt());
            // setCurrentIndex() does not emit activated(), so the signal of a user's choice is
            // emitted by hand, after the box shows the new entry.
            emit box->activated(rest.toInt());
        } else if (verb == QLatin1String("field")) {
            actOnField(m_form.get(), rest);
        } else if (verb == QLatin1String("calc")) {
            // The calculator of the menu with these points stored, executed.
            const QStringList points = rest.split(QLatin1Char(','));
            // The calculator's stored points are kept under its mode less one, so both motors have
            // their own keys.
            const int index = m_menu->calculator()->mode() - 1;
            const char *keys[] = {"Motor/CalculateTx1_%1", "Motor/CalculateTy1_%1", "Motor/CalculateTx2_%1",
                                  "Motor/CalculateTy2_%1"};
            for (int at = 0; at < 4; ++at)
                m_settings->setValue(QString::fromLatin1(keys[at]).arg(index), points.at(at));
            // The points were written past the calculator, so it has to read them again before the
            // calculation is executed.
            m_menu->calculator()->loadStoredPoints();
            m_menu->calculator()->form().executeButton->click();
        } else if (verb == QLatin1String("set")) {
            // Changes a stored value behind the menu's back, as when the model stores a range the
            // instrument has chosen.
            store({rest});
        } else if (verb == QLatin1String("call")) {
            // Calls a slot directly and so skips the form's own checks. This shows what the menu
            // refuses by itself, such as an index beyond the box or a text that is no number.
            const auto [slot, argument] = nameAndText(rest);
            if (slot == QLatin1String("range"))
                m_menu->slotComboxAnalogRangeChange(argument.toInt());
            else if (slot == QLatin1String("filter"))
                m_menu->slotComboxLineFilterChange(argument.toInt());
            else if (slot == QLatin1String("pulseUpper"))
                m_menu->slotWritePulseUpperRangeValue(argument);
            else if (slot == QLatin1String("ratio"))
                m_menu->slotWriteRatioValue(argument);
            else if (slot == QLatin1String("unit"))
                m_menu->slotWriteUnitValue(argument);
            else if (slot == QLatin1String("autoRange"))
                m_menu->setAutoRangeStatus(argument.toInt());
            else if (slot == QLatin1String("follow"))
                m_menu->slotUpdateComboxAnalogRangeDisplay();
            else
                QFAIL(qPrintable("no slot " + slot));
        } else {
            // A misspelt verb fails the row; otherwise it would pass as an action without effect.
            QFAIL(qPrintable("no action " + action));
        }
    }

private slots:
    // The order matters: the settings path first, then the settings object, then the main window
    // and the connection the menus send through. A failure here makes Qt Test skip all test
    // functions.
    void initTestCase()
    {
        // QSettings::setPath() affects only objects created later, so it has to come before
        // Settings; otherwise the tests would write into the user's real settings.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_settingsDir.path());
        // A type has to be registered before signals that carry it can pass through a queued
        // connection.
        qRegisterMetaType<F32>("F32");
        Settings::prepareInstance(1);
        m_settings.reset(new Settings);
        QVERIFY(ResourceFile::registerFile(qEnvironmentVariable("ZENTO_BIN_DIR") + QStringLiteral("/qrc/remote.rcc")));
        m_mainWindow.setGeometry(0, 0, 700, 500);
        // Gives the widgets a main window of known size; the callback is left empty because no
        // test depends on it.
        Widget::setMainWindow(&m_mainWindow, [] {});
        // One connection serves all tests, so each of them has to leave no unread bytes behind.
        QVERIFY(m_link.connect());
    }

    void cleanupTestCase() { m_link.stop(); }

    void cleanup()
    {
        // The menu goes first because it works on the form and the model; both have to exist until
        // it is gone.
        m_menu.reset();
        m_form.reset();
        m_model.reset();
        m_settings->clear();
        // The result is dropped on purpose: bytes left over from a failed row would otherwise be
        // counted in the next one.
        sentBytes();
    }

    // Each row starts from ShownDefaults changed by "presets", runs "actions" and states the final
    // text of one field and the complete list of signals. An empty list means the form must stay
    // silent.
    void formChecksAndFormatsEachEntry_data()
    {
        QTest::addColumn<QStringList>("presets");
        QTest::addColumn<bool>("recorded");
        QTest::addColumn<QStringList>("actions");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QStringList>("emitted");
        QTest::addColumn<bool>("refusalLogged");

        const QStringList none;
        // Nothing is recorded, so Return counts as a change although nothing was typed. The signal
        // carries the formatted text, 1.0000 instead of 1.000.
        QTest::newRow("fresh form: Return in the ratio reports its initial text")
            << QStringList{"ratioLineEdit=1.000"} << false << QStringList{"ratioLineEdit"} << "ratioLineEdit"
            << "1.0000" << QStringList{"torqueRatiochanged(1.0000)"} << false;
        // A value outside the range is moved to the nearest limit and reported, not refused:
        // 0.00005 becomes 0.0001.
        QTest::newRow("ratio below its bottom") << none << true << QStringList{"ratioLineEdit=0.00005"}
                                                << "ratioLineEdit" << "0.0001"
                                                << QStringList{"torqueRatiochanged(0.0001)"} << false;
        QTest::newRow("ratio above its top") << none << true << QStringList{"ratioLineEdit=123456"} << "ratioLineEdit"
                                             << "99999.9999" << QStringList{"torqueRatiochanged(99999.9999)"} << false;
        // The validator lets a lone "-" through as the start of a number. It reads as 0, which is
        // below the bottom and becomes 0.0001.
        QTest::newRow("ratio that is no number counts as 0")
            << none << true << QStringList{"ratioLineEdit=-"} << "ratioLineEdit" << "0.0001"
            << QStringList{"torqueRatiochanged(0.0001)"} << false;
        // The first Return reports and records 2.500. The second Return and the loss of focus find
        // the same text, so there is one signal and not three.
        QTest::newRow("scale A: Return again and leaving report nothing more")
            << none << true << QStringList{"scaleALineEdit=2.5", "scaleALineEdit", "scaleALineEdit<"}
            << "scaleALineEdit" << "2.500" << QStringList{"linearScaleAChanged(2.500)"} << false;
        QTest::newRow("scale A below its bottom") << none << true << QStringList{"scaleALineEdit=0"} << "scaleALineEdit"
                                                  << "0.001" << QStringList{"linearScaleAChanged(0.001)"} << false;
        QTest::newRow("scale B below its bottom")
            << none << true << QStringList{"scaleBLineEdit=-2000000"} << "scaleBLineEdit" << "-1000000.000"
            << QStringList{"linearScaleBChanged(-1000000.000)"} << false;
        // An empty number field is not read as 0: the accepted text comes back and nothing is
        // reported.
        QTest::newRow("cleared scale B gets its text back") << none << true << QStringList{"scaleBLineEdit-"}
                                                            << "scaleBLineEdit" << "0.000" << none << false;
        // The lower limit is preset to 0, so that only the top of 10000 affects the result.
        QTest::newRow("range upper above its top")
            << QStringList{"rangeLowLineEdit=0.0000"} << true << QStringList{"rangeUpLineEdit=20000"}
            << "rangeUpLineEdit" << "10000.0000" << QStringList{"pulseRangedUpperChanged(10000.0000)"} << false;
        // The clamping comes before the comparison: -20000 becomes -10000, which is still below
        // the lower limit 0. The accepted 50.0000 returns and no signal is sent.
        QTest::newRow("range upper clamped below the lower is refused")
            << QStringList{"rangeLowLineEdit=0.0000"} << true << QStringList{"rangeUpLineEdit=-20000"}
            << "rangeUpLineEdit" << "50.0000" << none << false;
        // The same entry with the lower limit at -10000: after clamping both are equal, and equal
        // limits are allowed.
        QTest::newRow("range upper clamped onto the lower is accepted")
            << QStringList{"rangeLowLineEdit=-10000.0000"} << true << QStringList{"rangeUpLineEdit=-20000"}
            << "rangeUpLineEdit" << "-10000.0000" << QStringList{"pulseRangedUpperChanged(-10000.0000)"} << false;
        // 4 is below 5 and is refused without a signal; 5 equals the lower limit and passes, so
        // exactly one signal is left.
        QTest::newRow("range upper below the lower is refused, equal accepted")
            << QStringList{"rangeLowLineEdit=5.0000"} << true << QStringList{"rangeUpLineEdit=4", "rangeUpLineEdit=5"}
            << "rangeUpLineEdit" << "5.0000" << QStringList{"pulseRangedUpperChanged(5.0000)"} << false;
        // The upper field shows 3 without Return. The new lower limit 4 is refused against this 3,
        // although the accepted upper limit is still 50.
        QTest::newRow("range lower is compared with the upper field's unconfirmed text")
            << none << true << QStringList{"rangeUpLineEdit:3", "rangeLowLineEdit=4"} << "rangeLowLineEdit"
            << "-50.0000" << none << false;
        QTest::newRow("rated lower above the upper is refused")
            << QStringList{"ratedUpLineEdit=10.0000"} << true << QStringList{"ratedLowLineEdit=11"}
            << "ratedLowLineEdit" << "-50.0000" << none << false;
        QTest::newRow("rated lower equal to the upper is accepted")
            << QStringList{"ratedUpLineEdit=10.0000"} << true << QStringList{"ratedLowLineEdit=10"}
            << "ratedLowLineEdit" << "10.0000" << QStringList{"ratedLowerChanged(10.0000)"} << false;
        // The lower limit is preset to the bottom, so the clamped -10000 equals it and passes.
        // With the default of -50 it would be refused.
        QTest::newRow("rated upper below its bottom") << QStringList{"ratedLowLineEdit=-10000.0000"} << true
                                                      << QStringList{"ratedUpLineEdit=-12000"} << "ratedUpLineEdit"
                                                      << "-10000.0000"
                                                      << QStringList{"ratedUpperChanged(-10000.0000)"} << false;
        // The typed 0 differs from the accepted text, so the change is reported, although the
        // clamped result 1.0000 is what the field showed before.
        QTest::newRow("frequency lower below its bottom")
            << none << true << QStringList{"freqLowLineEdit=0"} << "freqLowLineEdit" << "1.0000"
            << QStringList{"ratedFreqLowerChanged(1.0000)"} << false;
        QTest::newRow("frequency upper above its top")
            << none << true << QStringList{"freqUpLineEdit=200000000"} << "freqUpLineEdit" << "100000000.0000"
            << QStringList{"ratedFreqUpperChanged(100000000.0000)"} << false;
        QTest::newRow("frequency lower above the upper is refused")
            << none << true << QStringList{"freqLowLineEdit=60"} << "freqLowLineEdit" << "1.0000" << none << false;
        // Unlike a number, the unit may be empty: clearing it is a change and is reported with an
        // empty text.
        QTest::newRow("cleared unit is reported empty")
            << none << true << QStringList{"unitLineEdit-"} << "unitLineEdit" << "" << QStringList{"torqueUnitChanged()"}
            << false;
        // The form passes the text on unchanged. Quoting is left to the menu, as the row "motor 1
        // unit with a quote" shows.
        QTest::newRow("unit with a quote and a semicolon is reported as typed")
            << none << true << QStringList{"unitLineEdit=N\"m;"} << "unitLineEdit" << "N\"m;"
            << QStringList{"torqueUnitChanged(N\"m;)"} << false;
        QTest::newRow("unchanged unit is not reported") << none << true << QStringList{"unitLineEdit"} << "unitLineEdit"
                                                        << "Nm" << none << false;
        // The text is put in with "~" because no typed key gives a line end. A line end would
        // split the command sent to the instrument in two.
        QTest::newRow("unit with a line end is refused") << none << true << QStringList{"unitLineEdit~N\nm"}
                                                         << "unitLineEdit" << "Nm" << none << true;
        // U+4E2D has no Latin-1 code, so the unit could not be sent as one byte per character.
        QTest::newRow("unit beyond Latin-1 is refused") << none << true << QStringList{"unitLineEdit~N\u4e2d"}
                                                        << "unitLineEdit" << "Nm" << none << true;
    }

    void formChecksAndFormatsEachEntry()
    {
        QFETCH(QStringList, presets);
        QFETCH(bool, recorded);
        QFETCH(QStringList, actions);
        QFETCH(QString, field);
        QFETCH(QString, shown);
        QFETCH(QStringList, emitted);
        QFETCH(bool, refusalLogged);
        // The form is filled before the recorder is connected, so the list holds only what the
        // actions cause.
        makeLoadedForm(presets, recorded);
        FormSignals recorder(m_form.get());
        // Has to be announced before the action. Qt Test also fails the row if the warning does
        // not come, so this checks the log entry too.
        if (refusalLogged)
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^torque unit refused")));
        for (const QString &action : actions)
            actOnField(m_form.get(), action);
        QCOMPARE(fieldText(m_form.get(), field), shown);
        QCOMPARE(recorder.emitted, emitted);
    }

    void formReportsUserChoicesOnly()
    {
        m_form.reset(new MotorTorqueWidget);
        const Ui_TorqueCfgWidget &ui = m_form->form();
        FormSignals recorder(m_form.get());
        // Built on the pulse page with no sensor button checked.
        QCOMPARE(analogState(*m_form), QStringLiteral("mode -1, page 1, switch off, range 0 enabled, filter 0"));
        QCOMPARE(ui.analogCombBox->count(), 5);
        // The boxes show the unit of the frequency, while the command carries the bare number; see
        // the row "motor 1 line filter 100Hz goes out as 100".
        QCOMPARE(ui.lineFilterCombBox->itemText(1), QStringLiteral("100Hz"));

        // What a menu sets from code is not reported.
        ui.analogRadioBtn->setChecked(true);
        // Leaves the switch on and the boxes at 3 and 2, which is the starting point for the
        // clicks and keys below.
        ui.autoRangeCheckBox->setSwitchChecked(true);
        ui.analogCombBox->setCurrentIndex(3);
        ui.lineFilterCombBox->setCurrentIndex(2);
        QCOMPARE(recorder.emitted, QStringList());

        ui.pulseRadioBtn->click();
        QCOMPARE(ui.stackedWidget->currentIndex(), 1);
        // A second click on the checked button reports the mode again: clicked() comes with every
        // click, whether or not the state changes.
        ui.pulseRadioBtn->click();
        ui.analogRadioBtn->click();
        QCOMPARE(ui.stackedWidget->currentIndex(), 0);
        // The switch was set on from code above, so this click turns it off and reports 0.
        ui.autoRangeCheckBox->click();
        // The key moves the range from 3 to 2, and the next one the filter from 2 to 1. A key
        // press is a user's choice, so both are reported.
        QTest::keyClick(ui.analogCombBox, Qt::Key_Up);
        QTest::keyClick(ui.lineFilterCombBox, Qt::Key_Up);
        ui.calculateBtn->click();
        QCOMPARE(recorder.emitted, (QStringList{"sensorModeChanged(1)", "sensorModeChanged(1)", "sensorModeChanged(0)",
                                                "analogAutoRangeChanged(0)", "analogRangeCombChanged(2)",
                                                "lineFilterChanged(1)", "calculatedClicked"}));
    }

    void retranslateRenewsCaptionsAndResetsBoxesQuietly()
    {
        makeLoadedForm({"scaleALineEdit=2.500"}, true);
        const Ui_TorqueCfgWidget &ui = m_form->form();
        // Indexes other than 0, so that the reset by retranslate() can be seen.
        ui.analogCombBox->setCurrentIndex(3);
        ui.lineFilterCombBox->setCurrentIndex(2);
        FormSignals recorder(m_form.get());

        // Returns the texts of this one context in angle brackets, which shows for each caption
        // whether it went through the translation.
        MarkingTranslator formTexts("TorqueCfgWidget");
        QCoreApplication::installTranslator(&formTexts);
        m_form->retranslate();
        // Removed at once, so the forms of later tests get their plain texts again.
        QCoreApplication::removeTranslator(&formTexts);

        QCOMPARE(m_form->windowTitle(), QStringLiteral("<TorqueConfig>"));
        QCOMPARE(ui.sensorLabel->innerTextLabel()->text(), QStringLiteral("<Sensor Mode>"));
        QCOMPARE(ui.rangeUpLabel->innerTextLabel()->text(), QStringLiteral("<   Range Upper>"));
        QCOMPARE(ui.calculateBtn->text(), QStringLiteral("<Calculate>"));
        // The switch has no caption; an untranslated or marked text here would appear next to it.
        QCOMPARE(ui.autoRangeCheckBox->text(), QString());
        QCOMPARE(ui.analogCombBox->currentIndex(), 0);
        // Still five entries: the list is renewed and not appended to.
        QCOMPARE(ui.analogCombBox->count(), 5);
        QCOMPARE(ui.lineFilterCombBox->currentIndex(), 0);
        QCOMPARE(ui.lineFilterCombBox->itemText(0), QStringLiteral("<OFF>"));
        // Only "OFF" is a word to translate; the frequencies stay as they are.
        QCOMPARE(ui.lineFilterCombBox->itemText(2), QStringLiteral("1000Hz"));
        // The accepted texts stay: an unchanged field reports nothing.
        actOnField(m_form.get(), QStringLiteral("scaleALineEdit"));
        QCOMPARE(recorder.emitted, QStringList());
    }

    // A row stores its settings, binds the menu, runs the actions and states all bytes sent, line
    // ends included. In "storedAfter" an entry "key!" means that the key must not exist. An empty
    // "state" leaves the analog controls unchecked. The stored automatic range status is inverted:
    // 0 means on, 1 means off.
    void menusStoreAndSendEachChange_data()
    {
        QTest::addColumn<int>("motor");
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QStringList>("actions");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("storedAfter");
        QTest::addColumn<QStringList>("shownAfter");
        QTest::addColumn<QString>("state");

        const QStringList none;
        // For motor 1 choosing pulse also switches automatic range off in the settings: 0 becomes
        // 1. Only the type is sent, no AUTO command.
        QTest::newRow("motor 1 to pulse: status off stored, the analog range kept")
            << 1 << QStringList{"Motor/VoltAutorangeStatus=0", "Motor/VoltRangeValue=2"}
            << QStringList{"click:pulseRadioBtn"} << QByteArray(":MOTor1:TORQue:TYPE PULSE\n")
            << QStringList{"Motor/TorqueType1=2", "Motor/VoltAutorangeStatus=1", "Motor/VoltRangeValue=2"} << none
            << "mode 1, page 1, switch off, range 2 enabled, filter 0";
        // The missing range is stored as 0 here, while the analog type falls back to 4.
        QTest::newRow("motor 1 to pulse with nothing stored takes range 0")
            << 1 << none << QStringList{"click:pulseRadioBtn"} << QByteArray(":MOTor1:TORQue:TYPE PULSE\n")
            << QStringList{"Motor/TorqueType1=2", "Motor/VoltAutorangeStatus=1", "Motor/VoltRangeValue=0"} << none
            << "mode 1, page 1, switch off, range 0 enabled, filter 0";
        // Motor 2 behaves differently: its status stays 0 and the box shows 3 from the separate
        // pulse key, while the analog range 1 stays stored.
        QTest::newRow("motor 2 to pulse keeps its status and takes the pulse range")
            << 2 << QStringList{"Motor/CurAutorangeStatus2=0", "Motor/CurRangeValue2=1", "Motor/CurRangeValuePulse2=3"}
            << QStringList{"click:pulseRadioBtn"} << QByteArray(":MOTor2:TORQue:TYPE PULSE\n")
            << QStringList{"Motor/TorqueType2=2", "Motor/CurAutorangeStatus2=0", "Motor/CurRangeValue2=1"} << none
            << "mode 1, page 1, switch off, range 3 enabled, filter 0";
        // For motor 1 a missing status counts as on when the user changes to analog; it is stored
        // as 0 and the box is locked at the default range 4.
        QTest::newRow("motor 1 to analog with no status stored: automatic range on")
            << 1 << QStringList{"Motor/TorqueType1=2"} << QStringList{"click:analogRadioBtn"}
            << QByteArray(":MOTor1:TORQue:TYPE ANALOG\n")
            << QStringList{"Motor/TorqueType1=1", "Motor/VoltAutorangeStatus=0", "Motor/VoltRangeValue=4"} << none
            << "mode 0, page 0, switch on, range 4 disabled, filter 0";
        // For motor 2 a missing status counts as off and is not written; the "!" entry checks that
        // the key stays absent.
        QTest::newRow("motor 2 to analog with no status stored: automatic range off")
            << 2 << QStringList{"Motor/TorqueType2=2"} << QStringList{"click:analogRadioBtn"}
            << QByteArray(":MOTor2:TORQue:TYPE ANALOG\n")
            << QStringList{"Motor/TorqueType2=1", "Motor/CurAutorangeStatus2!"} << none
            << "mode 0, page 0, switch off, range 4 enabled, filter 0";
        // Follows from the two rows for pulse: the first click has stored status 1 and range 0, so
        // the way back finds automatic range off and the box at 0.
        QTest::newRow("motor 1 back from pulse shows automatic range off")
            << 1 << QStringList{"Motor/VoltAutorangeStatus=0"}
            << QStringList{"click:pulseRadioBtn", "click:analogRadioBtn"}
            << QByteArray(":MOTor1:TORQue:TYPE PULSE\n:MOTor1:TORQue:TYPE ANALOG\n")
            << QStringList{"Motor/VoltAutorangeStatus=1"} << none
            << "mode 0, page 0, switch off, range 0 enabled, filter 0";
        // Motor 2 does not touch its status when changing to pulse, so the stored 0 and range 1
        // come back and the box is locked again.
        QTest::newRow("motor 2 back from pulse shows its stored status again")
            << 2 << QStringList{"Motor/CurAutorangeStatus2=0", "Motor/CurRangeValue2=1"}
            << QStringList{"click:pulseRadioBtn", "click:analogRadioBtn"}
            << QByteArray(":MOTor2:TORQue:TYPE PULSE\n:MOTor2:TORQue:TYPE ANALOG\n")
            << QStringList{"Motor/CurAutorangeStatus2=0"} << none
            << "mode 0, page 0, switch on, range 1 disabled, filter 0";
        // The command and the stored value have opposite meanings: on is sent as AUTO 1 and stored
        // as 0.
        QTest::newRow("motor 1 automatic range on")
            << 1 << none << QStringList{"click:autoRangeCheckBox"} << QByteArray(":MOTor1:TORQue:AUTO 1\n")
            << QStringList{"Motor/VoltAutorangeStatus=0"} << none
            << "mode 0, page 0, switch on, range 4 disabled, filter 0";
        QTest::newRow("motor 2 automatic range off")
            << 2 << QStringList{"Motor/CurAutorangeStatus2=0"} << QStringList{"click:autoRangeCheckBox"}
            << QByteArray(":MOTor2:TORQue:AUTO 0\n") << QStringList{"Motor/CurAutorangeStatus2=1"} << none
            << "mode 0, page 0, switch off, range 4 enabled, filter 0";
        // The command carries the range's name and the settings its index: index 3 is 10V, index 0
        // in the next row is 1V.
        QTest::newRow("motor 1 range") << 1 << none << QStringList{"range:3"} << QByteArray(":MOTor1:TORQue:RANGe 10V\n")
                                       << QStringList{"Motor/VoltRangeValue=3"} << none
                                       << "mode 0, page 0, switch off, range 3 enabled, filter 0";
        QTest::newRow("motor 2 range") << 2 << none << QStringList{"range:0"} << QByteArray(":MOTor2:TORQue:RANGe 1V\n")
                                       << QStringList{"Motor/CurRangeValue2=0"} << none << "";
        QTest::newRow("motor 1 line filter 100Hz goes out as 100")
            << 1 << none << QStringList{"filter:1"} << QByteArray(":MOTor1:FILTer:LINE:TORQue 100\n")
            << QStringList{"Motor/VollineFileterIndex=1"} << none << "";
        QTest::newRow("motor 2 line filter off")
            << 2 << QStringList{"Motor/CurlineFileterIndex2=2"} << QStringList{"filter:0"}
            << QByteArray(":MOTor2:FILTer:LINE:TORQue OFF\n") << QStringList{"Motor/CurlineFileterIndex2=0"} << none
            << "";
        // The range box has five entries and the filter box three, so 5 and 3 are the first
        // indexes past the end; -1 is the index of an empty choice.
        QTest::newRow("indexes beyond the boxes are neither sent nor stored")
            << 2 << QStringList{"Motor/CurRangeValue2=1", "Motor/CurlineFileterIndex2=1"}
            << QStringList{"call:range=5", "call:range=-1", "call:filter=3", "call:filter=-1"} << QByteArray()
            << QStringList{"Motor/CurRangeValue2=1", "Motor/CurlineFileterIndex2=1"} << none << "";
        QTest::newRow("motor 1 ratio") << 1 << none << QStringList{"field:ratioLineEdit=2.5"}
                                       << QByteArray(":MOTor1:TORQue:SCALing 2.5000\n")
                                       << QStringList{"Motor/TorqueCoef1=2.5000"} << QStringList{"ratioLineEdit=2.5000"}
                                       << "";
        // The text begins like a number, but the whole of it has to be one. Sent as it is, the
        // part after the semicolon would be a command of its own.
        QTest::newRow("ratio that is no number is ignored")
            << 2 << none << QStringList{"call:ratio=1;*RST"} << QByteArray() << QStringList{"Motor/TorqueCoef2!"} << none
            << "";
        // In the command a quote inside the string is doubled, N"m becoming "N""m"; the settings
        // keep the plain text.
        QTest::newRow("motor 1 unit with a quote") << 1 << none << QStringList{"field:unitLineEdit=N\"m"}
                                                   << QByteArray(":MOTor1:TORQue:UNIT \"N\"\"m\"\n")
                                                   << QStringList{"Motor/Torque/Unit1=N\"m"} << none << "";
        QTest::newRow("motor 2 empty unit") << 2 << none << QStringList{"field:unitLineEdit-"}
                                            << QByteArray(":MOTor2:TORQue:UNIT \"\"\n")
                                            << QStringList{"Motor/Torque/Unit2="} << none << "";
        // Goes past the form's check, so the menu has to refuse by itself. It also puts the stored
        // unit back into the field.
        QTest::newRow("unit with a line end handed straight to the menu is refused")
            << 1 << QStringList{"Motor/Torque/Unit1=kNm"} << QStringList{"call:unit=N\nm"} << QByteArray()
            << QStringList{"Motor/Torque/Unit1=kNm"} << QStringList{"unitLineEdit=kNm"} << "";
        // Each field sends its own command with three decimals; the other coefficient is not
        // repeated.
        QTest::newRow("motor 2 linear scale from the form")
            << 2 << none << QStringList{"field:scaleALineEdit=2.5", "field:scaleBLineEdit=-1.25"}
            << QByteArray(":MOTor2:TORQue:LSCale:AVALue 2.500\n:MOTor2:TORQue:LSCale:BVALue -1.250\n")
            << QStringList{"Motor/TorqueK2=2.500", "Motor/TorqueB2=-1.250"} << none << "";
        // The points (0, 0) and (1, 1234.568) give the slope 1234.568 and the offset 0. The bytes
        // have to show the same three decimals as the settings and the fields.
        QTest::newRow("motor 1 linear scale from the calculator goes out as stored")
            << 1 << none << QStringList{"calc:0,0,1,1234.568"}
            << QByteArray(":MOTor1:TORQue:LSCale:AVALue 1234.568\n:MOTor1:TORQue:LSCale:BVALue 0.000\n"
                          ":MOTor1:TORQue:LSCale:CALCulate:EXECute \n")
            << QStringList{"Motor/TorqueK1=1234.568", "Motor/TorqueB1=0.000"}
            << QStringList{"scaleALineEdit=1234.568", "scaleBLineEdit=0.000"} << "";
        // The slope is (550 - 150) / (5 - 1) = 100 and the offset 150 - 100 * 1 = 50. Both
        // coefficients go out before the EXECute command, which ends in a space.
        QTest::newRow("motor 2 linear scale from the calculator")
            << 2 << none << QStringList{"calc:1,150,5,550"}
            << QByteArray(":MOTor2:TORQue:LSCale:AVALue 100.000\n:MOTor2:TORQue:LSCale:BVALue 50.000\n"
                          ":MOTor2:TORQue:LSCale:CALCulate:EXECute \n")
            << QStringList{"Motor/TorqueK2=100.000", "Motor/TorqueB2=50.000"} << none << "";
        // The command carries both limits, so changing one needs the other. It is not stored, so
        // the -50.0000 shown in the form is taken; only the changed upper limit is checked in the
        // settings.
        QTest::newRow("pulse range upper with no lower stored carries the shown lower")
            << 1 << none << QStringList{"field:rangeUpLineEdit=60"}
            << QByteArray(":MOTor1:TORQue:PRANge 60.0000,-50.0000\n") << QStringList{"Motor/TorquePulseUpRange1=60.0000"}
            << none << "";
        // A float cannot hold 9999.9999 and would send 10000.0000, so the partner value has to be
        // carried in a way that keeps all four decimals.
        QTest::newRow("pulse range lower keeps the stored upper's four decimals")
            << 2 << QStringList{"Motor/TorquePulseUpRange2=9999.9999"} << QStringList{"field:rangeLowLineEdit=-1"}
            << QByteArray(":MOTor2:TORQue:PRANge 9999.9999,-1.0000\n")
            << QStringList{"Motor/TorquePulseLowRange2=-1.0000", "Motor/TorquePulseUpRange2=9999.9999"} << none << "";
        // A stored partner that is no number is treated as missing: the shown -50.0000 is sent in
        // its place.
        QTest::newRow("pulse range upper with a stored lower that is no number")
            << 1 << QStringList{"Motor/TorquePulseLowRange1=1;*RST"} << QStringList{"field:rangeUpLineEdit=60"}
            << QByteArray(":MOTor1:TORQue:PRANge 60.0000,-50.0000\n") << none << none << "";
        // The field shows an unconfirmed 7 and the slot gets -20, which is below the stored lower
        // limit 0. The refusal puts the stored 20.0000 back, not the 7.
        QTest::newRow("pulse range upper below the lower handed straight to the menu is refused")
            << 1 << QStringList{"Motor/TorquePulseUpRange1=20.0000", "Motor/TorquePulseLowRange1=0.0000"}
            << QStringList{"field:rangeUpLineEdit:7", "call:pulseUpper=-20"} << QByteArray()
            << QStringList{"Motor/TorquePulseUpRange1=20.0000"} << QStringList{"rangeUpLineEdit=20.0000"} << "";
        // The rated command pairs the torque with its frequency: 60.0000 is the new torque and
        // 50.0000 the shown default frequency.
        QTest::newRow("rated upper with nothing stored")
            << 1 << none << QStringList{"field:ratedUpLineEdit=60"} << QByteArray(":MOTor1:TORQue:RATE:UPPer 60.0000,50.0000\n")
            << QStringList{"Motor/TorqueMax1=60.0000"} << none << "";
        // The 0 is clamped to 1.0000 and sent with the default torque -50.0000. The second action
        // then changes the torque to -60.0000 and takes the frequency stored by the first.
        QTest::newRow("rated frequency lower: the default goes out as 1.0000")
            << 2 << none << QStringList{"field:freqLowLineEdit=0", "field:ratedLowLineEdit=-60"}
            << QByteArray(":MOTor2:TORQue:RATE:LOWer -50.0000,1.0000\n:MOTor2:TORQue:RATE:LOWer -60.0000,1.0000\n")
            << QStringList{"Motor/TorqueSampleMin2=1.0000", "Motor/TorqueMin2=-60.0000"}
            << QStringList{"freqLowLineEdit=1.0000"} << "";
        // The first command replaces the unreadable frequency by the shown 50.0000. It also stores
        // a readable torque, so the second command can use 60.0000 with the new frequency 70.0000.
        QTest::newRow("rated values with stored partners that are no numbers")
            << 1 << QStringList{"Motor/TorqueSampleMax1=1;*RST", "Motor/TorqueMax1=1;*RST"}
            << QStringList{"field:ratedUpLineEdit=60", "field:freqUpLineEdit=70"}
            << QByteArray(":MOTor1:TORQue:RATE:UPPer 60.0000,50.0000\n:MOTor1:TORQue:RATE:UPPer 60.0000,70.0000\n")
            << QStringList{"Motor/TorqueMax1=60.0000", "Motor/TorqueSampleMax1=70.0000"} << none << "";
        QTest::newRow("rated lower equal to the stored upper is accepted")
            << 2 << QStringList{"Motor/TorqueMax2=10.0000", "Motor/TorqueSampleMin2=5.0000"}
            << QStringList{"field:ratedLowLineEdit=10"} << QByteArray(":MOTor2:TORQue:RATE:LOWer 10.0000,5.0000\n")
            << QStringList{"Motor/TorqueMin2=10.0000"} << none << "";
        // The unconfirmed 100 lets the form accept 20, but the menu compares with the stored 10
        // and refuses. The default -50.0000 returns to the field and no lower limit is stored.
        QTest::newRow("rated lower above the stored upper is refused")
            << 1 << QStringList{"Motor/TorqueMax1=10.0000"}
            << QStringList{"field:ratedUpLineEdit:100", "field:ratedLowLineEdit=20"} << QByteArray()
            << QStringList{"Motor/TorqueMin1!"} << QStringList{"ratedLowLineEdit=-50.0000"} << "";
        // Set by call, the switch goes on but the box stays enabled, unlike after a click on the
        // switch.
        QTest::newRow("motor 2 imposed automatic range is stored, not sent")
            << 2 << none << QStringList{"call:autoRange=0"} << QByteArray() << QStringList{"Motor/CurAutorangeStatus2=0"}
            << none << "mode 0, page 0, switch on, range 4 enabled, filter 0";
        // The box starts at 1, the stored range changes to 2 behind the menu, and the slot moves
        // the box there without sending a command.
        QTest::newRow("motor 2 follows its channel's range with automatic range on")
            << 2 << QStringList{"Motor/CurAutorangeStatus2=0", "Motor/CurRangeValue2=1"}
            << QStringList{"set:Motor/CurRangeValue2=2", "call:follow"} << QByteArray() << none << none
            << "mode 0, page 0, switch on, range 2 disabled, filter 0";
        // The same change with no status stored, which counts as off for motor 2: the box has to
        // stay at the user's range 1.
        QTest::newRow("motor 2 does not follow with automatic range off")
            << 2 << QStringList{"Motor/CurRangeValue2=1"} << QStringList{"set:Motor/CurRangeValue2=2", "call:follow"}
            << QByteArray() << none << none << "mode 0, page 0, switch off, range 1 enabled, filter 0";
    }

    void menusStoreAndSendEachChange()
    {
        QFETCH(int, motor);
        QFETCH(QStringList, stored);
        QFETCH(QStringList, actions);
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, storedAfter);
        QFETCH(QStringList, shownAfter);
        QFETCH(QString, state);
        QVERIFY(bindMenu(motor, stored));
        // Binding fills the form from the settings, and none of that may reach the instrument. The
        // call also sets the starting point for the bytes compared below.
        QCOMPARE(sentBytes(), QByteArray());
        if (actions.contains(QStringLiteral("call:unit=N\nm")))
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^torque unit refused")));
        // Created after the binding, so it counts only the announcements caused by the actions.
        QSignalSpy unitChanges(m_model.get(), &GcfgDataMotor::sigMotorUnitChanged);
        for (const QString &action : actions)
            act(action);
        QCOMPARE(sentBytes(), bytes);
        // Each unit that went out was announced to the unit displays first.
        QCOMPARE(unitChanges.count(), bytes.count(":TORQue:UNIT "));
        for (const QString &entry : storedAfter) {
            if (entry.endsWith(QLatin1Char('!'))) {
                // Looks at the variant's validity, because toString() gives an empty text both for
                // a missing key and for an empty value.
                QVERIFY2(!m_settings->value(entry.chopped(1)).isValid(), qPrintable(entry));
                continue;
            }
            const auto [key, value] = nameAndText(entry);
            QCOMPARE(m_settings->value(key).toString(), value);
        }
        for (const QString &entry : shownAfter) {
            const auto [name, text] = nameAndText(entry);
            QCOMPARE(fieldText(m_form.get(), name), text);
        }
        if (!state.isEmpty())
            QCOMPARE(analogState(*m_form), state);
    }

    // These rows call loadSettings() without any user action, so they state how stored values,
    // missing ones and unusable ones appear in the form.
    void loadingFillsTheFormAndSendsNothing_data()
    {
        QTest::addColumn<int>("motor");
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QString>("state");
        QTest::addColumn<QStringList>("shown");

        QTest::newRow("motor 1, nothing stored: analog, automatic range off, 20V")
            << 1 << QStringList() << "mode 0, page 0, switch off, range 4 enabled, filter 0" << ShownDefaults;
        QTest::newRow("motor 2, nothing stored")
            << 2 << QStringList() << "mode 0, page 0, switch off, range 4 enabled, filter 0" << ShownDefaults;
        QTest::newRow("motor 1 analog with automatic range on")
            << 1 << QStringList{"Motor/VoltAutorangeStatus=0", "Motor/VoltRangeValue=2", "Motor/VollineFileterIndex=2"}
            << "mode 0, page 0, switch on, range 2 disabled, filter 2" << QStringList();
        // With pulse, motor 1 ignores the stored status 0: the switch stays off and the box
        // enabled, and only the range 1 is taken over.
        QTest::newRow("motor 1 pulse only selects the range")
            << 1 << QStringList{"Motor/TorqueType1=2", "Motor/VoltAutorangeStatus=0", "Motor/VoltRangeValue=1"}
            << "mode 1, page 1, switch off, range 1 enabled, filter 0" << QStringList();
        // With pulse, motor 2 does use the stored status 0: the switch is on and the box locked at
        // range 1.
        QTest::newRow("motor 2 pulse loads the channel as analog does")
            << 2 << QStringList{"Motor/TorqueType2=2", "Motor/CurAutorangeStatus2=0", "Motor/CurRangeValue2=1"}
            << "mode 1, page 1, switch on, range 1 disabled, filter 0" << QStringList();
        // Type 3 belongs to neither button, so the analog controls keep the state the form is
        // built with, while the text fields are loaded all the same.
        QTest::newRow("unknown sensor type checks no button and still fills the fields")
            << 1 << QStringList{"Motor/TorqueType1=3", "Motor/TorqueCoef1=2.0000", "Motor/Torque/Unit1=kNm"}
            << "mode -1, page 1, switch off, range 0 enabled, filter 0"
            << QStringList{"ratioLineEdit=2.0000", "unitLineEdit=kNm"};
        // Range 9 is past the five entries and falls back to 4; filter -1 falls back to 0.
        QTest::newRow("stored indexes beyond the boxes show the defaults")
            << 2 << QStringList{"Motor/CurRangeValue2=9", "Motor/CurlineFileterIndex2=-1"}
            << "mode 0, page 0, switch off, range 4 enabled, filter 0" << QStringList();
        // Stored texts go through the same limits as typed ones: 3 becomes 3.0000, 0 becomes 0.001
        // and 20000 becomes 10000.0000. The text that is no number gives the default 0.000.
        QTest::newRow("stored values pass the fields' ranges and decimals")
            << 1
            << QStringList{"Motor/TorqueCoef1=3", "Motor/TorqueK1=0", "Motor/TorqueB1=1;*RST",
                           "Motor/TorquePulseUpRange1=20000", "Motor/TorqueSampleMax1=2.5"}
            << "" << QStringList{"ratioLineEdit=3.0000", "scaleALineEdit=0.001", "scaleBLineEdit=0.000",
                                 "rangeUpLineEdit=10000.0000", "freqUpLineEdit=2.5000"};
    }

    void loadingFillsTheFormAndSendsNothing()
    {
        QFETCH(int, motor);
        QFETCH(QStringList, stored);
        QFETCH(QString, state);
        QFETCH(QStringList, shown);
        QVERIFY(bindMenu(motor, stored));
        // Called again after the binding, as for a later reload, so loading a form that is already
        // filled has to be silent too.
        m_menu->loadSettings();
        QCOMPARE(sentBytes(), QByteArray());
        if (!state.isEmpty())
            QCOMPARE(analogState(*m_form), state);
        for (const QString &entry : shown) {
            const auto [name, text] = nameAndText(entry);
            QCOMPARE(fieldText(m_form.get(), name), text);
        }
        // What loading showed is the reference: Return in an unchanged field
        // sends nothing.
        actOnField(m_form.get(), QStringLiteral("ratedUpLineEdit"));
        // The unit has a check of its own, so it is tried beside a number field.
        actOnField(m_form.get(), QStringLiteral("unitLineEdit"));
        QCOMPARE(sentBytes(), QByteArray());
    }

    // Motor 1 uses the keys of the voltage channel, which carry no motor number; motor 2 uses
    // those of the current channel with the ending 2.
    void resetAndRangeBoxUseTheChannelsKeys_data()
    {
        QTest::addColumn<int>("motor");
        QTest::addColumn<QStringList>("resetKeys");
        QTest::addColumn<QString>("pulseRangeKey");
        QTest::newRow("motor 1, voltage channel")
            << 1 << QStringList{"Motor/VoltAutorangeStatus=1", "Motor/VoltRangeValue=4", "Motor/VoltRangeValuePulse=4"}
            << "Motor/VoltRangeValuePulse";
        QTest::newRow("motor 2, current channel")
            << 2 << QStringList{"Motor/CurAutorangeStatus2=1", "Motor/CurRangeValue2=4", "Motor/CurRangeValuePulse2=4"}
            << "Motor/CurRangeValuePulse2";
    }

    void resetAndRangeBoxUseTheChannelsKeys()
    {
        QFETCH(int, motor);
        QFETCH(QStringList, resetKeys);
        QFETCH(QString, pulseRangeKey);
        QVERIFY(bindMenu(motor, {}));
        const QString n = QString::number(motor);
        // Only the settings are checked after the reset; the status 1 expected for both motors
        // means automatic range off.
        m_menu->resetSettings();
        // The unit and the pulse limits follow one pattern with the motor's number, so they are
        // built here; the channel's keys differ in name and come from the row.
        for (const QString &entry : resetKeys + QStringList{"Motor/Torque/Unit" + n + "=Nm",
                                                            "Motor/TorquePulseUpRange" + n + "=50.0000",
                                                            "Motor/TorquePulseLowRange" + n + "=-50.0000"}) {
            const auto [key, value] = nameAndText(entry);
            QCOMPARE(m_settings->value(key).toString(), value);
        }
        // The pulse type's range comes from its own key; the form is otherwise left alone.
        store({"Motor/TorqueType" + n + "=2", pulseRangeKey + "=1"});
        m_menu->updateRangeBox();
        // The stored type is now pulse, but the form still shows analog: updateRangeBox() moves
        // the range from 4 to 1 and leaves mode, page and switch alone.
        QCOMPARE(analogState(*m_form), QStringLiteral("mode 0, page 0, switch off, range 1 enabled, filter 0"));
        QCOMPARE(sentBytes(), QByteArray());
    }

    void menuBindsOnceAndOnlyATorqueForm()
    {
        // A local menu, because bindMenu() would bind it to a form at once and the unbound state
        // is tested first.
        MenuMotorTorqueOne menu;
        QCOMPARE(menu.calculator()->mode(), MenuMotorTorqueOne::CalculatorMode);
        // The calculator has to be a window of its own, so it can be shown although the menu is
        // not.
        QVERIFY(menu.calculator()->isWindow());
        QWidget other;
        QCOMPARE(menu.setWidget(nullptr), -1);
        // A widget of another type is refused like a null pointer, and the menu stays unbound and
        // can still take a proper form below.
        QCOMPARE(menu.setWidget(&other), -1);
        QCOMPARE(menu.form(), nullptr);
        // Unbound, the slots that touch the form do nothing.
        menu.loadSettings();
        menu.applySensorMode(1);
        menu.slotWriteRatioValue(QStringLiteral("2"));
        // The calls above run without a form; they have to return without sending, even for a
        // valid ratio.
        QCOMPARE(sentBytes(), QByteArray());

        MotorTorqueWidget form;
        QCOMPARE(menu.setWidget(&form), 0);
        QCOMPARE(menu.boundWidget(), &form);
        MotorTorqueWidget second;
        // A second form is refused and the first one stays bound; to change the form a new menu is
        // needed.
        QCOMPARE(menu.setWidget(&second), -1);
        QCOMPARE(menu.form(), &form);
        MenuMotorTorqueTwo two;
        QCOMPARE(two.calculator()->mode(), MenuMotorTorqueTwo::CalculatorMode);

        // Calculate opens the calculator; its Cancel hides it again.
        form.form().calculateBtn->click();
        // The click on the form's button reaches the calculator through the menu, so this also
        // proves that the binding has connected the signal.
        QVERIFY(menu.calculator()->isVisible());
        menu.calculator()->form().cancelButton->click();
        QVERIFY(!menu.calculator()->isVisible());
    }
};

// Provides the QApplication that the widgets and the key events need, and runs the private slots
// as tests.
QTEST_MAIN(MotorTorqueTest)
#include "tst_motortorque.moc"
