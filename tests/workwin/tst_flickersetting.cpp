// The flicker settings page over the flicker model of a session connected to
// the simulated instrument over loopback (elements 1 to 4): what each entry
// shows and the exact commands the instrument receives, the graph
// selections, the measured and displayed elements, the parameter lock,
// completion, the period to move to, and the page as it is drawn.
#include "FlickerSession.h"
#include "MessageBoxAnswers.h"
#include "RecordingPaintDevice.h"
#include "WinFlickerSetting.h"
#include "WinFlickerSettingForm.h"

#include "Buttons.h"
#include "ComboBox.h"
#include "HubFixture.h"
#include "Labels.h"
#include "LineEdits.h"
#include "MarkingTranslator.h"

#include <QPicture>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

using Flicker = GcfgDataFlicker;
using ModelCheck = std::function<bool(const Flicker &)>;
using Step = std::function<void(Flicker *, WinFlickerSetting *)>;

// Element numbers are zero-based here and in the model, but one-based in control names, list items
// and commands: entry 2 is "Element3" on the page and 3 on the wire.
const QList<int> FourElements = {0, 1, 2, 3};

// A command as the instrument records it: the format's line without its end.
QString line(const char *format)
{
    // The placeholders stay in the result, so callers fill them with arg(), as in
    // line(Count).arg(99). Exactly one character is cut, so a format has to end in a single
    // line-end character.
    return QString::fromLatin1(format).chopped(1);
}

// Filter handed to commandsUpToMarker(): other traffic of the session is left out, so the tests
// can compare whole command lists. The match is case-sensitive and needs the exact spelling of one
// of the two prefixes.
bool isFlickerCommand(const QString &command)
{
    return command.startsWith(QLatin1String("DISPlay:FLICker")) || command.startsWith(QLatin1String(":FLI"));
}

// The controls the parameter lock takes, and some it never takes.
const char *const LockedControls[] = {"radioButton_flicker", "radioButton_dmax",   "checkBox_elem1",
                                      "checkBox_elem4",      "radioButton_auto",   "radioButton_set",
                                      "lineEdit_unSetting",  "radioButton_freq50", "radioButton_freq60",
                                      "lineEdit_count",      "lineEdit_interval",  "lineEdit_dmin",
                                      "checkBox_dc",         "lineEdit_dc",        "checkBox_dmax",
                                      "lineEdit_dmax",       "checkBox_dt",        "lineEdit_dtVoltThreshold",
                                      "lineEdit_dtTime",     "checkBox_Pst",       "lineEdit_Pst",
                                      "checkBox_Plt",        "lineEdit_Plt"};
// These choose what is shown rather than what is measured, so the lock test expects them enabled
// after every one of its steps, locked or not.
const char *const FreeControls[] = {
    "radioButton_numeric", "radioButton_cpf", "comboBox_ifsMax",  "checkBox_ifs_All", "checkBox_ifs_3",
    "checkBox_cpf_All",    "checkBox_cpf_12", "comboBox_cpf_All", "comboBox_cpf_5",   "radioButton_elem2Item"};

} // namespace

// QTest stores column values by their meta type, so addColumn() and QFETCH need these declarations
// for the function types. They have to stand at global scope and ahead of the class whose methods
// use the types.
Q_DECLARE_METATYPE(ModelCheck)
Q_DECLARE_METATYPE(Step)

class FlickerSettingTest : public QObject
{
    Q_OBJECT

private:
    // One connection serves all tests: initTestCase() starts it and cleanupTestCase() stops it.
    // What a test changes in the stored settings therefore outlives it until init() stores the
    // baseline again.
    FlickerSession m_session;
    // Built anew for each test and each data row. Some tests also replace it midway, so pointers
    // to its controls must not be kept across a reset.
    std::unique_ptr<WinFlickerSetting> m_page;

    // Owned by the session, so it outlives every page built over it.
    Flicker *model() { return m_session.flicker.get(); }
    // Goes through m_page on each call and so follows a page that was replaced. It needs a page to
    // exist.
    const Ui_WinFlickerSetting &ui() { return m_page->form(); }
    // Each call hands over what arrived since the previous call. Tests call it once without using
    // the result to drop the commands of their preparation, then again to compare the ones they
    // are about.
    QStringList commands() { return m_session.fixture.commandsUpToMarker(isFlickerCommand); }

    // Looks the control up by object name among all descendants of the page, and by type when T is
    // given. The warning names the missing control in the log, and the caller gets null.
    template <class T = QWidget>
    T *control(const char *name)
    {
        T *found = m_page->findChild<T *>(QString::fromLatin1(name));
        if (!found)
            qWarning("no control %s", name);
        return found;
    }

    // Types the text over the field's own, key by key (through the field's
    // filters and validator), then presses Return once.
    static void enter(LineEdit *field, const QString &text)
    {
        // Emptied in code, so that the typed text replaces the old value instead of joining it.
        // Setting the new text the same way would pass by the key filter and the validator.
        field->clear();
        // With an empty text no key is sent, and the Return below then acts on an empty field. The
        // "empty" rows rely on this.
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Return);
    }

    // Needed by the tests that use focus or the page's drawn look. The others work on the page
    // without showing it.
    bool showPage()
    {
        m_page->show();
        return QTest::qWaitForWindowExposed(m_page.get());
    }

    // A fresh page over a model loaded from the settings as they stand now.
    void rebuildPage()
    {
        // The old page goes first, so it cannot react while the model reloads. The new one is
        // built afterwards, so it starts from the loaded values.
        m_page.reset();
        model()->cfgDataInit();
        m_page.reset(new WinFlickerSetting);
        // Drops whatever the reload and the new page sent, so the next commands() starts empty.
        commands();
    }

    // The displayed element's progress, from the instrument's count record.
    bool deliverProgress(int periods, bool completed = false)
    {
        // The periods given become the model's current count and replace the earlier one, so a
        // later call may also lower it, for example from 5 to 0.
        return m_session.deliver(Flicker::CountSubType, FlickerRecords::count(periods, 1, completed));
    }

    // Dmax mode with the displayed element ready, as the instrument reports it.
    bool makeDmaxReady()
    {
        // The mode is set before the state, and the page is refreshed last so that it sees both.
        // The commands sent on the way are left in the record: callers comparing commands must
        // call commands() first.
        model()->setMeasureMode(Flicker::DmaxMode);
        model()->onFlickerStateChanged(Flicker::StateCodeBase + Flicker::StateReady);
        m_page->refreshFromModel();
        // Both halves matter: a disabled field ignores typed keys, so a move-to test would
        // otherwise fail later with a misleading text comparison.
        return model()->getMeasureStatus() == Flicker::StateReady && ui().lineEdit_moveTo->isEnabled();
    }

private slots:
    // If this fails, QTest runs none of the test functions, since they all need the connection.
    void initTestCase() { QVERIFY(m_session.start(FourElements)); }

    void init()
    {
        // The element table is sent again for each test because
        // elementsWithAGapSendTheChosenElement() replaces it with elements 1 and 3. The lambda is
        // called on the spot to build the table.
        HubFixture::sendConfig([] {
            DataBuilders::ConfigTableBuilder config;
            for (int element : FourElements)
                config.element(element);
            return config;
        }());
        // Baseline on which the expected results rest: an odd interval falls back to the 120
        // stored here, an emptied Un field to 230.00. Changing a value here changes the rows that
        // quote it.
        m_session.store(FlickerKeys::FlickerStatus, Flicker::StateReset);
        // Mode 1 is the manual one (AUTO gives 0 in the model). It keeps lineEdit_unSetting open,
        // which the Un rows need in order to type into it.
        m_session.store(FlickerKeys::UnMode, 1);
        m_session.store(FlickerKeys::UnValue, 230.0);
        m_session.store(FlickerKeys::Interval, 120);
        // Thresholds are stored as fractions, while the fields and commands use percent: 0.033
        // below is the 3.3 in the d(t) commands.
        m_session.store(FlickerKeys::DminThreshold, 0.01);
        m_session.store(FlickerKeys::OverflowThreshold, 0.033);
        m_session.store(FlickerKeys::Frequency, 50);
        m_session.store(FlickerKeys::DisplayType, 0);
        m_session.store(FlickerKeys::IfsMax, 100);
        // With both masks at 0 no graph is checked, which allFollowsTheSingleGraphs() takes as its
        // starting point.
        m_session.store(FlickerKeys::IfsCheckDisplay, 0);
        m_session.store(FlickerKeys::CpfCheckDisplay, 0);
        m_session.store(FlickerKeys::MoveIndex, 1);
        // Runs from 0 up to and including CpfGraphCount: graphs are numbered from 1, and entry 0
        // belongs to the list that sets all graphs.
        for (int graph = 0; graph <= Flicker::CpfGraphCount; ++graph)
            m_session.store(qPrintable(QString::fromLatin1(FlickerKeys::CpfGraphElementFormat).arg(graph)), 0);
        // The settings are stored first, then the model is loaded, then the page is built over it.
        // In another order the page would show the values of the previous test.
        m_session.loadDefaults();
        m_page.reset(new WinFlickerSetting);
        // Setup traffic is dropped here, so a test's first commands() holds its own commands
        // alone.
        commands();
    }

    // Runs after a failed test too, which is why shared state is put back here: a failing check
    // leaves the test function at once and skips the rest of its body.
    void cleanup()
    {
        m_page.reset();
        // Undoes the German locale of the comma test, which is global to the process and would
        // reach every page built later.
        QLocale::setDefault(QLocale::c());
        // The message box is a single shared instance, so one left open by a failed test would
        // still be there in the next.
        if (MessageBoxInfo::instance()->isVisible())
            MessageBoxInfo::instance()->hide();
    }

    // Runs after the last cleanup(), so no page is left over the model when the connection closes.
    void cleanupTestCase() { m_session.stop(); }

    // --- Numeric entries ----------------------------------------------------

    void numericEntriesAreLimitedShownAndSent_data()
    {
        // Each row names a field, the text typed, the text shown after Return, the full list of
        // commands expected and, if wanted, a check on the model.
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QStringList>("sent");
        QTest::addColumn<ModelCheck>("check");
        // The values must be streamed in the order the columns were added. A row without a check
        // stores an empty function, which the test skips.
        const auto row = [](const char *name, const char *field, const char *typed, const char *shown, QStringList sent,
                            ModelCheck check = nullptr) {
            QTest::newRow(name) << field << typed << shown << sent << check;
        };
        using namespace FlickerCommands;
        // Above the range the value is cut to the limit, and the command carries the cut value:
        // 150 is shown, sent and kept as 99.
        row("count 150", "lineEdit_count", "150", "99", {line(Count).arg(99)},
            [](const Flicker &m) { return m.getCount() == 99; });
        row("count 0", "lineEdit_count", "0", "1", {line(Count).arg(1)});
        // An emptied field gets its former value back instead of a limit, and nothing is sent.
        row("count empty", "lineEdit_count", "", "24", {});
        row("count unchanged", "lineEdit_count", "24", "24", {});
        // Parity is judged before range: 61 lies within 60 to 900 and is still refused, and -3
        // returns to 120 instead of rising to 60. Even values out of range are cut, as the rows
        // for 10 and 1000 show.
        row("interval odd", "lineEdit_interval", "61", "120", {},
            [](const Flicker &m) { return m.getInterval() == 120; });
        row("interval odd negative", "lineEdit_interval", "-3", "120", {});
        row("interval 10", "lineEdit_interval", "10", "60", {line(Interval).arg(60)});
        row("interval 1000", "lineEdit_interval", "1000", "900", {line(Interval).arg(900)});
        row("interval empty", "lineEdit_interval", "", "120", {});
        // Time and voltage threshold share one command, so a change to either sends the other
        // along as it stands: here 3.3, and in the threshold row below the time of 500.
        row("d(t) 0", "lineEdit_dtTime", "0", "1", {line(DtLimit).arg(1).arg(3.3)});
        row("d(t) 123456", "lineEdit_dtTime", "123456", "99999", {line(DtLimit).arg(99999).arg(3.3)},
            [](const Flicker &m) { return m.getDtLimit() == 99999; });
        row("d(t) threshold 0.5", "lineEdit_dtVoltThreshold", "0.5", "1.00", {line(DtLimit).arg(500).arg(1)});
        // The field shows two decimals, while the command has the number in its shortest form: a
        // raised 0.5 reads "1.00" on the page and goes out as 1.
        row("dc 150", "lineEdit_dc", "150", "99.99", {line(LimitValue).arg("DC").arg(99.99)},
            [](const Flicker &m) { return qAbs(m.getDcLimit() - 99.99) < 1e-9; });
        row("dc 0.5", "lineEdit_dc", "0.5", "1.00", {line(LimitValue).arg("DC").arg(1)},
            [](const Flicker &m) { return m.getDcLimit() == 1.0; });
        row("dc empty", "lineEdit_dc", "", "3.30", {});
        // Values are compared as numbers, not as text: "3.3" equals the 3.30 in place, so nothing
        // is sent.
        row("dc unchanged", "lineEdit_dc", "3.3", "3.30", {});
        row("dmax 3", "lineEdit_dmax", "3", "3.00", {line(LimitValue).arg("DMAX").arg(3)});
        // The lower limit differs between the fields: 0.10 here, against 1.00 for dc.
        row("Pst 0.05", "lineEdit_Pst", "0.05", "0.10", {line(LimitValue).arg("PST").arg(0.1)});
        row("Plt 100", "lineEdit_Plt", "100", "99.99", {line(LimitValue).arg("PLT").arg(99.99)});
        // Typed and sent in percent, held by the model as a fraction: 12 is cut to 9.99 and kept
        // as 0.0999. The tolerance allows for the rounding of the division.
        row("dmin 12", "lineEdit_dmin", "12", "9.99", {line(DminThreshold).arg(9.99)},
            [](const Flicker &m) { return qAbs(m.getDminThreshold() - 0.0999) < 1e-9; });
        row("dmin 0", "lineEdit_dmin", "0", "0.10", {line(DminThreshold).arg(0.1)});
        row("Un 1000", "lineEdit_unSetting", "1000", "999.99", {line(UnValue).arg(999.99)},
            [](const Flicker &m) { return qAbs(m.getUnValue() - 999.99) < 1e-9; });
        row("Un empty", "lineEdit_unSetting", "", "230.00", {});
    }
    void numericEntriesAreLimitedShownAndSent()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QStringList, sent);
        QFETCH(ModelCheck, check);
        auto *edit = m_page->findChild<LineEdit *>(field);
        QVERIFY(edit);
        // Checked first because a disabled field ignores keys, and the row would then fail on the
        // shown text without telling why.
        QVERIFY(edit->isEnabled());
        enter(edit, typed);
        QCOMPARE(edit->text(), shown);
        // One Return, one command: the field's second Return finds the value applied.
        QCOMPARE(commands(), sent);
        // An empty function converts to false, so rows without a model check end here.
        if (check)
            QVERIFY(check(*model()));
    }

    void leavingAFieldAppliesItAsReturnDoes()
    {
        // Focus changes reach the fields only in a shown and active window, so both are awaited
        // before the first setFocus().
        QVERIFY(showPage());
        QApplication::setActiveWindow(m_page.get());
        QVERIFY(QTest::qWaitForWindowActive(m_page.get()));
        LineEdit *count = ui().lineEdit_count;
        count->setFocus();
        QTRY_VERIFY(count->hasFocus());
        count->clear();
        QTest::keyClicks(count, QStringLiteral("30"));
        // No Return is pressed: losing the focus is what applies the typed 30. The wait below
        // makes sure the change has taken place before the text and the commands are read.
        ui().lineEdit_interval->setFocus();
        QTRY_VERIFY(ui().lineEdit_interval->hasFocus());
        QCOMPARE(count->text(), QStringLiteral("30"));
        QCOMPARE(commands(), QStringList{line(FlickerCommands::Count).arg(30)});
    }

    // Where the comma is the decimal sign, the validators would take it; the
    // filter keeps it out of the numeric fields all the same.
    void commaIsDroppedInNumericFieldsAndKeptInPeriodFields()
    {
        // A validator takes the default locale when it is created, so the page has to be built
        // again after the locale changes. The old page is removed beforehand.
        m_page.reset();
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        m_page.reset(new WinFlickerSetting);
        LineEdit *dc = ui().lineEdit_dc;
        dc->clear();
        QTest::keyClicks(dc, QStringLiteral("1,5"));
        // The comma key is dropped while the digits around it stay, so "1,5" becomes 15 and not 1.
        QCOMPARE(dc->text(), QStringLiteral("15"));
        QTest::keyClick(dc, Qt::Key_Return);
        // The text is written with a decimal point even under the German locale, so the field
        // never shows a sign that its own filter refuses.
        QCOMPARE(dc->text(), QStringLiteral("15.00"));
        // No commands() was called after the rebuild, so this list also shows that building the
        // page sends no flicker command.
        QCOMPARE(commands(), QStringList{line(FlickerCommands::LimitValue).arg("DC").arg(15)});

        // The period fields open once a measurement completes.
        LineEdit *period = ui().lineEdit_cpf_3;
        // Opened by hand, as no measurement runs in this test and a disabled field would ignore
        // the keys.
        period->setEnabled(true);
        period->clear();
        QTest::keyClicks(period, QStringLiteral("1,5"));
        QCOMPARE(period->text(), QStringLiteral("1,5"));
    }

    // --- Choices -----------------------------------------------------------

    void choicesGoToTheModel_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QStringList>("sent");
        QTest::addColumn<ModelCheck>("check");
        // The row's name doubles as the object name of the button to click.
        const auto row = [](const char *name, QStringList sent, ModelCheck check) {
            QTest::newRow(name) << name << sent << check;
        };
        row("radioButton_dmax", {line(FlickerCommands::MeasureMode).arg("DMAX")},
            [](const Flicker &m) { return m.getMeasureMode() == Flicker::DmaxMode; });
        row("radioButton_auto", {line(FlickerCommands::UnMode).arg("AUTO")},
            [](const Flicker &m) { return m.getUnMode() == 0; });
        // The command carries the frequency itself, the model an index: 60 Hz is 1.
        row("radioButton_freq60", {line(FlickerCommands::Frequency).arg(60)},
            [](const Flicker &m) { return m.getFreq() == 1; });
        row("radioButton_cpf", {line(FlickerCommands::DisplayType).arg("CPF")},
            [](const Flicker &m) { return m.getDisplayType() == 2; });
        // The limit is on at the start, so a single click turns it off. Both placeholders are
        // filled by one arg() call.
        row("checkBox_dt", {line(FlickerCommands::LimitSwitch).arg("DT", "OFF")},
            [](const Flicker &m) { return !m.getJudgeDtOn(); });
        // One-based in the command, zero-based in the model: 3 is sent and 2 is kept.
        row("radioButton_elem3Item", {line(FlickerCommands::ElementDisplayed).arg(3)},
            [](const Flicker &m) { return m.getElmDisplayed() == 2; });
    }
    void choicesGoToTheModel()
    {
        QFETCH(QString, button);
        QFETCH(QStringList, sent);
        QFETCH(ModelCheck, check);
        auto *clicked = m_page->findChild<QAbstractButton *>(button);
        QVERIFY(clicked);
        // click() acts as the user does: it checks a radio button and toggles a check box.
        clicked->click();
        QCOMPARE(commands(), sent);
        QVERIFY(check(*model()));
    }

    void modesAndSwitchesOpenAndCloseTheirFields()
    {
        // Each click starts from the state the previous one left, so the order of the steps is
        // part of the test.
        ui().radioButton_dmax->click();
        QVERIFY(!ui().lineEdit_count->isEnabled());
        QVERIFY(!ui().lineEdit_interval->isEnabled());
        ui().radioButton_flicker->click();
        QVERIFY(ui().lineEdit_count->isEnabled());
        QVERIFY(!ui().lineEdit_moveTo->isEnabled());
        ui().radioButton_auto->click();
        QVERIFY(!ui().lineEdit_unSetting->isEnabled());
        ui().radioButton_set->click();
        QVERIFY(ui().lineEdit_unSetting->isEnabled());
        // The switch closes the time field alone. The voltage threshold stays open with the limit
        // off.
        ui().checkBox_dt->click();
        QVERIFY(!ui().lineEdit_dtTime->isEnabled());
        QVERIFY(ui().lineEdit_dtVoltThreshold->isEnabled());
        ui().checkBox_dt->click();
        QVERIFY(ui().lineEdit_dtTime->isEnabled());
        // Six clicks, six commands: the radio button that loses its check when its partner is
        // clicked sends nothing of its own.
        QCOMPARE(commands(),
                 (QStringList{line(FlickerCommands::MeasureMode).arg("DMAX"),
                              line(FlickerCommands::MeasureMode).arg("FLICker"),
                              line(FlickerCommands::UnMode).arg("AUTO"), line(FlickerCommands::UnMode).arg("MANUal"),
                              line(FlickerCommands::LimitSwitch).arg("DT", "OFF"),
                              line(FlickerCommands::LimitSwitch).arg("DT", "ON")}));
    }

    void ifsMaximumFollowsTheListsOrder()
    {
        // Emitted by hand, since changing the current item in code does not raise activated(). The
        // index in the signal is a place in the list: 3 stands for 1000 and 6 for 10000.
        emit ui().comboBox_ifsMax->activated(3);
        emit ui().comboBox_ifsMax->activated(6);
        QCOMPARE(commands(),
                 (QStringList{line(FlickerCommands::IfsMax).arg(1000), line(FlickerCommands::IfsMax).arg(10000)}));
        QCOMPARE(model()->getIFSMax(), 10000);
    }

    // --- Graph selections ---------------------------------------------------

    void allFollowsTheSingleGraphs_data()
    {
        // The same steps serve both groups. They differ in the name prefix, the number of graphs
        // and the command.
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<int>("graphs");
        QTest::addColumn<QString>("command");
        QTest::newRow("IFS") << "checkBox_ifs_" << 8 << line(FlickerCommands::IfsShown);
        QTest::newRow("CPF") << "checkBox_cpf_" << 16 << line(FlickerCommands::CpfShown);
    }
    void allFollowsTheSingleGraphs()
    {
        QFETCH(QString, prefix);
        QFETCH(int, graphs);
        QFETCH(QString, command);
        auto *all = m_page->findChild<CheckBox *>(prefix + QStringLiteral("All"));
        QVERIFY(!all->isChecked());
        QStringList expected;
        // The box for all graphs is checked before every click, so it must stay off until the last
        // graph is on. Each click sends the command of its own graph.
        for (int graph = 1; graph <= graphs; ++graph) {
            QCOMPARE(all->isChecked(), false);
            m_page->findChild<CheckBox *>(prefix + QString::number(graph))->click();
            expected << command.arg(graph).arg(1);
        }
        QVERIFY(all->isChecked());
        // One graph from the middle, 4 for IFS and 8 for CPF, so that a mistake at either end of
        // the mask would not hide.
        const int unchecked = graphs / 2;
        m_page->findChild<CheckBox *>(prefix + QString::number(unchecked))->click();
        // The box for all graphs goes off as well, but the single graph's command is the one sent.
        expected << command.arg(unchecked).arg(0);
        QVERIFY(!all->isChecked());
        QCOMPARE(commands(), expected);
        const quint32 mask =
            prefix.contains(QLatin1String("ifs")) ? model()->getIFSDisMask() : model()->getCPFDisMask();
        // Graph n is bit n-1. For IFS this is 255 without bit 3, so 247; for CPF it is 65535
        // without bit 7, so 65407.
        QCOMPARE(mask, ((1u << graphs) - 1) & ~(1u << (unchecked - 1)));
    }

    void allChecksEveryGraph()
    {
        // The single boxes follow without sending anything: one command covers all 16 graphs, and
        // another all 8 IFS graphs.
        ui().checkBox_cpf_All->click();
        for (int graph = 1; graph <= 16; ++graph)
            QVERIFY(m_page->findChild<CheckBox *>(QStringLiteral("checkBox_cpf_%1").arg(graph))->isChecked());
        ui().checkBox_ifs_All->click();
        QVERIFY(ui().checkBox_ifs_8->isChecked());
        QCOMPARE(commands(),
                 (QStringList{line(FlickerCommands::CpfShownAll).arg(1), line(FlickerCommands::IfsShownAll).arg(1)}));
    }

    // --- Elements -----------------------------------------------------------

    void fourElementsHideTheOtherRowsAndFillTheLists()
    {
        // isHidden() tells whether a control was hidden itself. isVisible() would be false for
        // every row here, as the page is not shown.
        for (int element = 1; element <= 8; ++element) {
            const bool present = element <= 4;
            QCOMPARE(m_page->findChild<CheckBox *>(QStringLiteral("checkBox_elem%1").arg(element))->isHidden(),
                     !present);
            QCOMPARE(
                m_page->findChild<RadioButton *>(QStringLiteral("radioButton_elem%1Item").arg(element))->isHidden(),
                !present);
        }
        const QStringList elements = {"Element1", "Element2", "Element3", "Element4"};
        // The list for all graphs, the first and the last stand for the rest.
        for (ComboBox *combo : {ui().comboBox_cpf_All, ui().comboBox_cpf_1, ui().comboBox_cpf_16}) {
            QStringList items;
            for (int index = 0; index < combo->count(); ++index)
                items << combo->itemText(index);
            QCOMPARE(items, elements);
        }
    }

    void storedListChoiceIsAnElement_data()
    {
        // The stored number is a zero-based element: 2 is Element3. Element 6 is not among the
        // four present, and 9 and -1 are no choices either, so these fall back to the first item.
        QTest::addColumn<int>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("element 3") << 2 << "Element3";
        QTest::newRow("absent element 6") << 5 << "Element1";
        QTest::newRow("no element") << 9 << "Element1";
        QTest::newRow("negative") << -1 << "Element1";
    }
    void storedListChoiceIsAnElement()
    {
        QFETCH(int, stored);
        QFETCH(QString, shown);
        // Key 7 feeds the list of graph 7, key 0 the list for all graphs.
        m_session.store("GUI/Flicker/CpfComboxDisplay7", stored);
        m_session.store("GUI/Flicker/CpfComboxDisplay0", stored);
        // Makes the existing page read the stored choices again, with no rebuild.
        m_page->onElementUpdate();
        QCOMPARE(ui().comboBox_cpf_7->currentText(), shown);
        QCOMPARE(ui().comboBox_cpf_All->currentText(), shown);
    }

    // Elements 1 and 3: each item stands for its own element.
    void elementsWithAGapSendTheChosenElement()
    {
        // With the gap, list place and element number part ways: item 1 is Element3, whose
        // zero-based number is 2. Code that mixes them up would pass with four elements in a row.
        DataBuilders::ConfigTableBuilder config;
        config.element(0);
        config.element(2);
        HubFixture::sendConfig(config);
        // An element number, not a list place: the list has two items, so a place 2 does not exist
        // in it.
        m_session.store("GUI/Flicker/CpfComboxDisplay2", 2);
        rebuildPage();
        QCOMPARE(ui().comboBox_cpf_1->count(), 2);
        QCOMPARE(ui().comboBox_cpf_1->itemText(1), QStringLiteral("Element3"));
        QCOMPARE(ui().comboBox_cpf_2->currentText(), QStringLiteral("Element3"));
        QVERIFY(ui().checkBox_elem2->isHidden());

        // Changing the item does not raise activated(), so the signal is emitted below. Together
        // they match what a user's choice does.
        ui().comboBox_cpf_1->setCurrentIndex(1);
        emit ui().comboBox_cpf_1->activated(1);
        QCOMPARE(commands(), QStringList{line(FlickerCommands::CpfElement).arg(1).arg(3)});
        // The choice for all graphs moves the other lists too, yet a single command goes out.
        emit ui().comboBox_cpf_All->activated(1);
        QCOMPARE(ui().comboBox_cpf_9->currentText(), QStringLiteral("Element3"));
        QCOMPARE(commands(), QStringList{line(FlickerCommands::CpfElementAll).arg(3)});
        int elements[Flicker::CpfGraphCount];
        model()->getCPFElements(elements);
        // The last graph's entry, zero-based like the element it holds: 2 is Element3.
        QCOMPARE(elements[15], 2);
    }

    void uncheckingTheOnlyMeasuredDisplayedElementWarnsAndKeepsTheLowest()
    {
        // A mask with one bit per element: 1 leaves element 1 as the only one measured.
        m_session.store(FlickerKeys::ElementsMeasured, 1);
        rebuildPage();
        QVERIFY(ui().radioButton_elem1Item->isChecked());
        // Set up before the click, so that the answer is ready when the box opens.
        MessageBoxAnswers answers(MessageBoxAnswers::Ok, MessageBoxAnswers::FirstBox);
        ui().checkBox_elem1->click();
        QTRY_COMPARE(answers.answered(), 1);
        QCOMPARE(answers.title(), QStringLiteral("Warning"));
        QCOMPARE(answers.text(), QStringLiteral("A valid channel is required!"));
        QVERIFY(ui().checkBox_elem1->isChecked());
        QVERIFY(ui().radioButton_elem1Item->isChecked());
        QVERIFY(ui().radioButton_elem1Item->isEnabled());
        QCOMPARE(model()->getElmMeasured(), 1u);
        QCOMPARE(model()->getElmDisplayed(), 0);
        // The refusal shows on the wire: the element is switched off and then on again, which
        // leaves the instrument as it was.
        QCOMPARE(commands(), (QStringList{line(FlickerCommands::ElementMeasured).arg(1).arg(0),
                                          line(FlickerCommands::ElementMeasured).arg(1).arg(1)}));
    }

    void uncheckingTheDisplayedElementMovesToTheLowestMeasured()
    {
        // No box is expected here. The object is there to count, and the check at the end finds 0.
        MessageBoxAnswers answers(MessageBoxAnswers::Ok);
        ui().checkBox_elem1->click();
        QVERIFY(!ui().checkBox_elem1->isChecked());
        QVERIFY(!ui().radioButton_elem1Item->isEnabled());
        QVERIFY(ui().radioButton_elem2Item->isChecked());
        QCOMPARE(model()->getElmDisplayed(), 1);
        // 6 is binary 110: bit 0 is cleared, and elements 2 and 3 are still measured.
        QCOMPARE(model()->getElmMeasured(), 6u);
        // The display moves to element 2 before element 1 is switched off. Element 2 is then
        // switched on, although its bit was set already.
        QCOMPARE(commands(), (QStringList{line(FlickerCommands::ElementDisplayed).arg(2),
                                          line(FlickerCommands::ElementMeasured).arg(1).arg(0),
                                          line(FlickerCommands::ElementMeasured).arg(2).arg(1)}));
        // An element that is not displayed goes alone.
        ui().checkBox_elem3->click();
        QVERIFY(ui().radioButton_elem2Item->isChecked());
        QCOMPARE(commands(), QStringList{line(FlickerCommands::ElementMeasured).arg(3).arg(0)});
        QCOMPARE(answers.answered(), 0);
    }

    // --- Parameter lock -----------------------------------------------------

    void lockFollowsRunStatusAndTheWindow_data()
    {
        // A step gets both model and page, so a row can act through the model's status or call the
        // page's own slots.
        QTest::addColumn<Step>("step");
        QTest::addColumn<bool>("parametersEnabled");
        QTest::addColumn<bool>("moveToEnabled");
        const auto initialize = [](Flicker *m, WinFlickerSetting *) { m->setOperate(Flicker::OperateInitialize); };
        // The model's reset also resets the page (onUserReset), which closes move-to.
        QTest::newRow("status 0, model reset") << Step([](Flicker *m, WinFlickerSetting *) {
            m->setOperate(Flicker::OperateInitialize);
            m->setOperate(Flicker::OperateReset);
        }) << true << false;
        // Initializing alone takes the parameters but leaves move-to as it was.
        QTest::newRow("status 1") << Step(initialize) << false << true;
        // Here the state comes as a report from the instrument and not through setOperate(). The
        // lock has to follow both ways.
        QTest::newRow("status 2") << Step([](Flicker *m, WinFlickerSetting *) {
            m->onFlickerStateChanged(Flicker::StateCodeBase + Flicker::StateReady);
        }) << false << true;
        QTest::newRow("status 3") << Step([](Flicker *m, WinFlickerSetting *) {
            m->setOperate(Flicker::OperateInitialize);
            m->setOperate(Flicker::OperateStart);
        }) << false << true;
        QTest::newRow("onInit") << Step([](Flicker *, WinFlickerSetting *page) { page->onInit(); }) << false << true;
        // Of the steps that lock the parameters, this is the one that also closes move-to.
        QTest::newRow("onStart") << Step([](Flicker *, WinFlickerSetting *page) { page->onStart(); }) << false << false;
        // onStart() comes first, so that there is a lock for onReset() to release.
        QTest::newRow("onReset") << Step([](Flicker *, WinFlickerSetting *page) {
            page->onStart();
            page->onReset();
        }) << true << false;
    }
    void lockFollowsRunStatusAndTheWindow()
    {
        QFETCH(Step, step);
        QFETCH(bool, parametersEnabled);
        QFETCH(bool, moveToEnabled);
        // Auto Un and a switched-off limit: the lock's release opens them too.
        ui().radioButton_auto->click();
        // Both clicks close fields that are in LockedControls, lineEdit_unSetting and
        // lineEdit_Pst. In the unlocked rows these must be open again with all the others.
        ui().checkBox_Pst->click();
        // The move-to field as dmax mode opens it, to see who closes it.
        ui().lineEdit_moveTo->setEnabled(true);
        step(model(), m_page.get());
        // The control's name is the failure message, as the loop would not tell which one
        // differed.
        for (const char *name : LockedControls)
            QVERIFY2(control(name)->isEnabled() == parametersEnabled, name);
        for (const char *name : FreeControls)
            QVERIFY2(control(name)->isEnabled(), name);
        QCOMPARE(ui().lineEdit_moveTo->isEnabled(), moveToEnabled);
        // The pattern finds the period fields of all graphs. They stay closed at 1 in every row,
        // since no step completes a measurement.
        for (LineEdit *period :
             m_page->findChildren<LineEdit *>(QRegularExpression(QStringLiteral("^lineEdit_cpf_")))) {
            QCOMPARE(period->text(), QStringLiteral("1"));
            QVERIFY(!period->isEnabled());
        }
    }

    void modelResetRestartsPeriodsAndMoveTo()
    {
        // Differs from 1, so the check after the reset can tell a rewritten entry from one that
        // was left alone.
        m_session.store("GUI/Flicker/FlickerCPFPeriod5", 9);
        QVERIFY(makeDmaxReady());
        // Goes into the field alone and is not applied, so the 1 seen later has to come from the
        // reset.
        ui().lineEdit_moveTo->setText(QStringLiteral("7"));
        model()->setOperate(Flicker::OperateReset);
        QCOMPARE(m_session.stored("GUI/Flicker/FlickerCPFPeriod5").toInt(), 1);
        QCOMPARE(ui().lineEdit_moveTo->text(), QStringLiteral("1"));
        QVERIFY(!ui().lineEdit_moveTo->isEnabled());
    }

    // --- Completion ---------------------------------------------------------

    // Every graph takes the displayed element's final period (entry 0 here),
    // not its own entry.
    void flickerCompletionMovesEveryGraphToTheLastPeriod()
    {
        m_session.run();
        QVERIFY(deliverProgress(24, true));
        QVERIFY(model()->measureCompleted());
        // Entry 0 belongs to the displayed element. Its 17 differs from the 24 periods measured
        // and from entry 1's 5, so the result shows which value was used.
        model()->setCPFPeriod(0, 17);
        model()->setCPFPeriod(1, 5);
        commands();
        // Raised by hand once the entries are set, so that the page handles the completion with
        // these values.
        emit model()->sigStatusChanged();
        QStringList expected;
        for (int graph = 1; graph <= 16; ++graph) {
            expected << line(FlickerCommands::CpfPeriod).arg(graph).arg(17);
            LineEdit *field = m_page->findChild<LineEdit *>(QStringLiteral("lineEdit_cpf_%1").arg(graph));
            QCOMPARE(field->text(), QStringLiteral("17"));
            QVERIFY(field->isEnabled());
        }
        // The data query follows the 16 period commands, and the list comparison holds it to that
        // place.
        expected << line(FlickerCommands::IfsDataQuery);
        QCOMPARE(commands(), expected);

        // A period typed afterwards is held to the observation count.
        enter(ui().lineEdit_cpf_4, QStringLiteral("30"));
        QCOMPARE(ui().lineEdit_cpf_4->text(), QStringLiteral("24"));
        // An emptied period field goes to 1 and sends it, unlike the numeric entries, which return
        // to their former value; that would be 17 here.
        enter(ui().lineEdit_cpf_5, QString());
        QCOMPARE(ui().lineEdit_cpf_5->text(), QStringLiteral("1"));
        QCOMPARE(commands(), (QStringList{line(FlickerCommands::CpfPeriod).arg(4).arg(24),
                                          line(FlickerCommands::CpfPeriod).arg(5).arg(1)}));
    }

    void unfinishedMeasurementClosesThePeriodFieldsAndAsksNothing()
    {
        m_session.run();
        QVERIFY(deliverProgress(3));
        commands();
        // Opened by hand, so that the closing can be seen. It would be closed at this point
        // anyway.
        ui().lineEdit_cpf_2->setEnabled(true);
        emit model()->sigStatusChanged();
        QVERIFY(!ui().lineEdit_cpf_2->isEnabled());
        QCOMPARE(commands(), QStringList());
    }

    void dmaxCompletionOpensMoveToAndLimitsPeriodsTo24()
    {
        // The mode is set before the run starts, so the whole measurement runs as dmax.
        model()->setMeasureMode(Flicker::DmaxMode);
        m_session.run();
        QVERIFY(deliverProgress(24, true));
        // The completed count record alone does not open move-to. The signal below does.
        QVERIFY(!ui().lineEdit_moveTo->isEnabled());
        commands();
        emit model()->sigDmaxFinished24();
        QVERIFY(ui().lineEdit_moveTo->isEnabled());
        // Counted instead of comparing the whole list, because other commands may come with the
        // query.
        QCOMPARE(commands().count(line(FlickerCommands::IfsDataQuery)), 1);
        enter(ui().lineEdit_cpf_1, QStringLiteral("30"));
        QCOMPARE(ui().lineEdit_cpf_1->text(), QStringLiteral("24"));
    }

    // Stored periods are held to what a field would take before they reach the model.
    void restoredPeriodsAreLimited()
    {
        // The measurement is completed first, so that the 24 periods are in place as the upper
        // limit for the restored values.
        m_session.run();
        QVERIFY(deliverProgress(24, true));
        // One value above the range, one inside and one below: 500 becomes 24, 7 stays and -4
        // becomes 1.
        m_session.store("GUI/Flicker/FlickerCPFPeriod1", 500);
        m_session.store("GUI/Flicker/FlickerCPFPeriod2", 7);
        m_session.store("GUI/Flicker/FlickerCPFPeriod3", -4);
        commands();
        m_page->slotUpdateCPFPeriod(true);
        const QStringList sent = commands();
        // One command per graph, including those whose stored period was not touched. The first
        // three are the limited ones.
        QCOMPARE(sent.size(), 16);
        QCOMPARE(sent.mid(0, 3), (QStringList{line(FlickerCommands::CpfPeriod).arg(1).arg(24),
                                              line(FlickerCommands::CpfPeriod).arg(2).arg(7),
                                              line(FlickerCommands::CpfPeriod).arg(3).arg(1)}));
        // With false the restore is skipped altogether and nothing is sent.
        m_page->slotUpdateCPFPeriod(false);
        QCOMPARE(commands(), QStringList());
    }

    // --- Move to ------------------------------------------------------------

    void moveToIsLimitedByTheProgress_data()
    {
        // A typed period is cut to 1 up to the progress. An empty text, or a progress of 0 that
        // leaves no period to move to, brings back the former 2 and sends nothing.
        QTest::addColumn<int>("progress");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QStringList>("sent");
        QTest::newRow("above the progress") << 5 << "9"
                                            << "5" << QStringList{line(FlickerCommands::MoveTo).arg(5)};
        QTest::newRow("within") << 5 << "3"
                                << "3" << QStringList{line(FlickerCommands::MoveTo).arg(3)};
        QTest::newRow("0") << 5 << "0"
                           << "1" << QStringList{line(FlickerCommands::MoveTo).arg(1)};
        QTest::newRow("empty") << 5 << ""
                               << "2" << QStringList();
        QTest::newRow("no progress") << 0 << "3"
                                     << "2" << QStringList();
    }
    void moveToIsLimitedByTheProgress()
    {
        QFETCH(int, progress);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QStringList, sent);
        QVERIFY(makeDmaxReady());
        // The period to move to so far differs from every outcome.
        QVERIFY(deliverProgress(5));
        // Gives the field a former value of 2, which no row that sends a command ends on. A shown
        // 2 therefore means that the entry was refused.
        enter(ui().lineEdit_moveTo, QStringLiteral("2"));
        QCOMPARE(model()->getMoveIndex(), 2);
        // Replaces the progress of 5 that was needed to apply the 2. In the last row it falls back
        // to 0.
        QVERIFY(deliverProgress(progress));
        QCOMPARE(model()->getCurrentDmaxCount(), progress);
        // Drops the commands of the preparation, among them the move to period 2.
        commands();
        enter(ui().lineEdit_moveTo, typed);
        QCOMPARE(ui().lineEdit_moveTo->text(), shown);
        QCOMPARE(commands(), sent);
    }

    void restoredMoveToIsAppliedAndAnnounced()
    {
        QVERIFY(makeDmaxReady());
        QVERIFY(deliverProgress(6));
        // Applying a period puts the model into move mode, which is checked before the restore
        // that follows.
        enter(ui().lineEdit_moveTo, QStringLiteral("4"));
        QVERIFY(model()->isMoveMode());
        QVERIFY(deliverProgress(24, true));
        // Above the 24 periods measured, so the restored value has to be cut to 24 in the field
        // and in the command.
        m_session.store(FlickerKeys::MoveIndex, 30);
        commands();
        // Created after the preparation, so that it counts the announcements of the two calls
        // below and not those of the typed entry.
        QSignalSpy announced(m_page.get(), &WinFlickerSetting::sigPeriodToMoveChanged);
        m_page->slotUpdateMoveTo(true);
        QCOMPARE(announced.count(), 1);
        QCOMPARE(ui().lineEdit_moveTo->text(), QStringLiteral("24"));
        QCOMPARE(commands(), QStringList{line(FlickerCommands::MoveTo).arg(24)});
        m_page->slotUpdateMoveTo(false);
        // Still 1: with false nothing is announced.
        QCOMPARE(announced.count(), 1);
    }

    // --- Language -----------------------------------------------------------

    void retranslateSetsTheTitleAndTheFormsTexts()
    {
        QCOMPARE(m_page->title(), QStringLiteral("Flicker Setting"));
        QCOMPARE(m_page->size(), QSize(WinFlickerSetting::PanelWidth, WinFlickerSetting::PanelHeight));
        // Puts marks around each text of the form's context that is looked up, so a marked text
        // proves that it was set again through the translation.
        MarkingTranslator translator(Ui_WinFlickerSetting::Context);
        QCoreApplication::installTranslator(&translator);
        m_page->retranslate();
        // Removed ahead of the checks, because a failing one returns at once. The texts already
        // set keep their marks.
        QCoreApplication::removeTranslator(&translator);
        QCOMPARE(m_page->title(), QStringLiteral("<Flicker Setting>"));
        QCOMPARE(ui().label_measureMode->text(), QStringLiteral("<Measure Mode>"));
        // Unmarked on purpose of the check: this text is the same in every language and does not
        // go through the translator.
        QCOMPARE(ui().radioButton_dmax->text(), QStringLiteral("Dmax"));
        // Values the page shows stay.
        QCOMPARE(ui().lineEdit_count->text(), QStringLiteral("24"));
    }

    // --- Rendered -----------------------------------------------------------

    void pageDrawsTheModelsElementsListsAndCount()
    {
        // Graph n gets element n-1, so lists 1 to 4 show Element1 to Element4 and a list reading
        // another's entry would stand out.
        for (int graph = 1; graph <= 4; ++graph)
            m_session.store(qPrintable(QStringLiteral("GUI/Flicker/CpfComboxDisplay%1").arg(graph)), graph - 1);
        // Differs from the usual 24, so the drawn number has to come from the stored setting.
        m_session.store(FlickerKeys::Count, 37);
        rebuildPage();
        m_page->refreshFromModel();
        QVERIFY(showPage());

        // The picture keeps the paint commands, and playing it into the recording device yields
        // each text with its position. This checks what is drawn and not what the controls report.
        QPicture picture;
        m_page->render(&picture);
        std::unique_ptr<RecordingPaintDevice> drawn = RecordingPaintDevice::play(picture, m_page->size());
        // A text counts for a control when its baseline starts inside the control.
        const auto drawnIn = [&](const QString &text, const QWidget *control) {
            // Positions are in page coordinates, so the control's corner is mapped to the page
            // first.
            const QRect area(control->mapTo(m_page.get(), QPoint(0, 0)), control->size());
            for (const RecordingPaintDevice::DrawnText &item : drawn->texts()) {
                if (item.text == text && area.contains(item.position.toPoint()))
                    return true;
            }
            return false;
        };
        for (int element = 1; element <= 8; ++element) {
            const QString text = QStringLiteral("Element%1").arg(element);
            QWidget *box = m_page->findChild<QWidget *>(QStringLiteral("checkBox_elem%1").arg(element));
            // The place matters, because the lists draw the same element names elsewhere on the
            // page.
            QVERIFY2(drawnIn(text, box) == (element <= 4), qPrintable(text));
            // For an absent element the name must not be drawn anywhere, which also covers the
            // lists.
            if (element > 4)
                QVERIFY2(!drawn->find(text), qPrintable(text));
        }
        QVERIFY(drawnIn(QStringLiteral("37"), ui().lineEdit_count));
        for (int graph = 1; graph <= 4; ++graph) {
            // Each list is drawn by itself, so a name found in its picture can come from no other
            // control. On failure the message lists the texts that were drawn.
            ComboBox *combo = m_page->findChild<ComboBox *>(QStringLiteral("comboBox_cpf_%1").arg(graph));
            QPicture comboPicture;
            combo->render(&comboPicture);
            std::unique_ptr<RecordingPaintDevice> comboTexts = RecordingPaintDevice::play(comboPicture, combo->size());
            QVERIFY2(comboTexts->find(QStringLiteral("Element%1").arg(graph)),
                     qPrintable(comboTexts->textList().join('|')));
        }
    }

    void lockedFieldsAreDrawnDisabled()
    {
        QVERIFY(showPage());
        // Grabs the page anew on each call, so calls before and after the lock give two states of
        // the same area.
        const auto crop = [this](QWidget *control) {
            const QRect area(control->mapTo(m_page.get(), QPoint(0, 0)), control->size());
            return m_page->grab().toImage().copy(area);
        };
        // All three images are taken before the run starts, while the parameters are still open.
        const QImage countOpen = crop(ui().lineEdit_count);
        const QImage modeOpen = crop(ui().radioButton_dmax);
        const QImage ifsMaxOpen = crop(ui().comboBox_ifsMax);
        m_session.run();
        QCOMPARE(model()->getMeasureStatus(), int(Flicker::StateRunning));
        // Waited for, as the page may follow the model's status after a turn of the event loop.
        QTRY_VERIFY(!ui().lineEdit_count->isEnabled());
        QVERIFY(crop(ui().lineEdit_count) != countOpen);
        QVERIFY(crop(ui().radioButton_dmax) != modeOpen);
        // The counterpart of the two checks above: a control outside the lock must look exactly as
        // before, pixel by pixel.
        QCOMPARE(crop(ui().comboBox_ifsMax), ifsMaxOpen);
    }
};

// Creates a QApplication, which the page's widgets need, and runs the test slots. The moc file is
// included below because the class with Q_OBJECT is defined in a source file and not in a header.
QTEST_MAIN(FlickerSettingTest)
#include "tst_flickersetting.moc"
