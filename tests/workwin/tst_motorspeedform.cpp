// The speed input's form on its own: the layout of each sensor mode with the
// heights it gives the form and the Item tab, the numeric entries with their
// ranges, decimals and pairing, what it reports and what it keeps to itself,
// and the language change that refills its boxes without a word.
#include "Buttons.h"
#include "ComboBox.h"
#include "Labels.h"
#include "LineEdits.h"
#include "MarkingTranslator.h"
#include "MenuMotorItem.h"
#include "MotorItemCfgWidget.h"
#include "MotorSpeedWidget.h"
#include "RecordingPaintDevice.h"
#include "TestSupport.h"

#include <QFocusEvent>
#include <QLabel>
#include <QPicture>
#include <QStackedWidget>
#include <QtTest>

#include <memory>

namespace {

// The Item tab's height that a layout leaves alone.
constexpr int UntouchedContentHeight = 777;

} // namespace

// Drives one MotorSpeedWidget at a time and compares what it shows and what it emits. init()
// builds a new form for each test row, and record() turns its signals into strings in m_reports,
// so a single list comparison checks values, count and order together. The table-driven test feeds
// act() with short action strings that become key and focus events on a named field. The Item page
// outlives the forms: initTestCase() binds it once to the MenuMotorItem singleton, a layout
// changes its height, and init() sets that height back.
class MotorSpeedFormTest : public QObject
{
    Q_OBJECT

private:
    // The Item tab's menus read the settings store when they bind to the page.
    TestEnvironment m_env;
    // One page serves the whole run, so a height left by one test would still be there in the next
    // without the reset in init(). It is declared after m_env and is therefore built after it and
    // destroyed before it.
    MotorItemCfgWidget m_itemPage;
    // Replaced in init() and released in cleanup(), so it is null between tests. field() and the
    // tests use it without a null check and may run only in between those two.
    std::unique_ptr<MotorSpeedWidget> m_form;
    // Every text and index the form reported, as "signal:value", in order.
    QStringList m_reports;

    // Has to be called once for each new form, since the connections end when the form is
    // destroyed.
    void record(MotorSpeedWidget *form)
    {
        // Returns a second lambda that outlives this call. It keeps the bare pointer to the name,
        // which stays valid because the callers pass string literals.
        const auto text = [this](const char *name) {
            return [this, name](const QString &value) { m_reports << QString::fromLatin1(name) + ':' + value; };
        };
        // The same for signals that carry an index: index 1 from the sensor signal becomes
        // "sensor:1".
        const auto number = [this](const char *name) {
            return [this, name](int value) { m_reports << QString::fromLatin1(name) + ':' + QString::number(value); };
        };
        connect(form, &MotorSpeedWidget::sigSpeedRatiochanged, this, text("ratio"));
        connect(form, &MotorSpeedWidget::sigSpeedUnitChanged, this, text("unit"));
        connect(form, &MotorSpeedWidget::sigScaleAChanged, this, text("scaleA"));
        connect(form, &MotorSpeedWidget::sigScaleBChanged, this, text("scaleB"));
        connect(form, &MotorSpeedWidget::sigRangeUpChanged, this, text("upper"));
        connect(form, &MotorSpeedWidget::sigRangeLowerChanged, this, text("lower"));
        connect(form, &MotorSpeedWidget::sigSpeedPulseNChanged, this, text("pulses"));
        connect(form, &MotorSpeedWidget::sigSensorModeChanged, this, number("sensor"));
        connect(form, &MotorSpeedWidget::sigRangeChanged, this, number("range"));
        connect(form, &MotorSpeedWidget::sigLineFilterChanged, this, number("filter"));
        // The bool is promoted to int, so the entry reads "auto:1" or "auto:0".
        connect(form, &MotorSpeedWidget::sigAutoRangeStateChanged, this,
                [this](bool on) { m_reports << QStringLiteral("auto:%1").arg(on); });
    }

    // Searches the form's whole widget tree by object name and gives null for an unknown one.
    // act() checks for that; the tests use the result directly, so a renamed field must be renamed
    // in the tables as well.
    LineEdit *field(const QString &name) const { return m_form->findChild<LineEdit *>(name); }

    // "enter:<field>=<text>" types the text over the field's and presses
    // Return; "return:<field>" presses Return again; "leave:<field>" takes
    // the focus away.
    void act(const QString &action)
    {
        // "enter:scaleBLineEdit=2.5" splits into the verb "enter", the name "scaleBLineEdit" and,
        // further down, the text "2.5".
        const QString verb = action.section(QLatin1Char(':'), 0, 0);
        const QString name = action.section(QLatin1Char(':'), 1).section(QLatin1Char('='), 0, 0);
        LineEdit *edit = field(name);
        // On failure this leaves act() alone, not the test that called it; the failure is recorded
        // and the remaining actions still run.
        QVERIFY2(edit, qPrintable("no field " + name));
        if (verb == QLatin1String("leave")) {
            // The event goes straight to the field and is handled before sendEvent() returns, so
            // the result does not depend on where the window system puts the real focus.
            QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
            QApplication::sendEvent(edit, &out);
            return;
        }
        if (verb == QLatin1String("enter")) {
            // clear() empties the field from code, then the text arrives as single key presses, as
            // from a user. With nothing after the "=" no key is typed, and Return meets an empty
            // field.
            edit->clear();
            QTest::keyClicks(edit, action.section(QLatin1Char('='), 1));
        }
        // Both "enter" and "return" end here. "return" leaves the text as it is, which shows
        // whether confirming the same value twice reports twice.
        QTest::keyClick(edit, Qt::Key_Return);
    }

    int contentHeight() const { return m_itemPage.contentHeight(); }

private slots:
    void initTestCase()
    {
        // Null is refused with -1 before the real page is bound with 0. This is the one place
        // where the page is handed to other code, so the heights read back from it in the layout
        // tests depend on this step.
        QCOMPARE(MenuMotorItem::instance()->setWidget(nullptr), -1);
        QCOMPARE(MenuMotorItem::instance()->setWidget(&m_itemPage), 0);
        QCOMPARE(MenuMotorItem::instance()->itemPage(), &m_itemPage);
    }

    void init()
    {
        // The form is connected after its constructor has run, so m_reports holds what happens
        // from here on and not what construction may emit.
        m_form.reset(new MotorSpeedWidget);
        m_reports.clear();
        record(m_form.get());
        // No layout in the table asks for 777, so finding it again afterwards proves that the
        // layout did not touch the page.
        m_itemPage.setContentHeight(UntouchedContentHeight);
    }

    // Runs after each row, also when a comparison has ended the test early, so no shown form stays
    // open for the next one.
    void cleanup() { m_form.reset(); }

    void constructionLeavesPulsePageAndNoSensorChoice()
    {
        Ui_speedWidget &ui = m_form->form();
        QCOMPARE(m_form->objectName(), QString("speedWidget"));
        QCOMPARE(m_form->size(), QSize(Ui_speedWidget::FormWidth, Ui_speedWidget::FormHeight));
        // The pulse page is in front although neither sensor button is checked; a caller has to
        // apply a layout or check a button to bring the two into line.
        QCOMPARE(ui.stackedWidget->currentIndex(), int(Ui_speedWidget::PulsePage));
        // QButtonGroup answers -1 while no button is checked. The ids below, 0 for analog and 1
        // for pulse, are the numbers that the sensor signal reports.
        QCOMPARE(m_form->sensorModeGroup()->checkedId(), -1);
        QCOMPARE(m_form->sensorModeGroup()->button(0), ui.analogRadioBtn);
        QCOMPARE(m_form->sensorModeGroup()->button(1), ui.pulseRadioBtn);
        QCOMPARE(ui.analogComb->count(), 5);
        QCOMPARE(ui.analogComb->itemText(3), QString("10V"));
        QCOMPARE(ui.lineFilterComb->itemText(1), QString("100Hz"));
        QCOMPARE(ui.unitLineEdit->maxLength(), 8);
        QVERIFY(m_reports.isEmpty());
    }

    // Layouts 0 and 1 have a stack page of their own; layout 2 shares page 1 with layout 1 and
    // differs in its title row.
    void layoutsSetHeightsAndRows_data()
    {
        QTest::addColumn<int>("layout");
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("stackHeight");
        QTest::addColumn<int>("formMinimumHeight");
        QTest::addColumn<int>("itemContentHeight");
        QTest::addColumn<bool>("titleShown");
        // The rows outside the stack take 190 - 110 = 80 here and 140 - 60 = 80 in the pulse row,
        // so the form follows the height of its stack. The Item tab follows it too: 600 - 550 is
        // the same 50 as 110 - 60.
        QTest::newRow("analog") << 0 << 0 << 110 << 190 << 600 << false;
        QTest::newRow("pulse") << 1 << 1 << 60 << 140 << 550 << false;
        // Here the rows outside the stack take 110 - 60 = 50, which is 30 less, because the title
        // label stands in place of the sensor buttons. The Item tab's height is left alone.
        QTest::newRow("pulse only") << 2 << 1 << 60 << 110 << UntouchedContentHeight << true;
    }

    void layoutsSetHeightsAndRows()
    {
        QFETCH(int, layout);
        QFETCH(int, page);
        QFETCH(int, stackHeight);
        QFETCH(int, formMinimumHeight);
        QFETCH(int, itemContentHeight);
        QFETCH(bool, titleShown);
        Ui_speedWidget &ui = m_form->form();
        // The form must be shown before the checks below, since isVisible() is false for children
        // of a hidden window.
        m_form->show();
        m_form->applySensorModeLayout(layout);
        QCOMPARE(ui.stackedWidget->currentIndex(), page);
        // Equal minimum and maximum heights fix the stack, so a taller form cannot stretch the
        // page.
        QCOMPARE(ui.stackedWidget->minimumHeight(), stackHeight);
        QCOMPARE(ui.stackedWidget->maximumHeight(), stackHeight);
        QCOMPARE(m_form->minimumHeight(), formMinimumHeight);
        QCOMPARE(contentHeight(), itemContentHeight);
        QCOMPARE(ui.sensorTitleLabel->isVisible(), titleShown);
        QCOMPARE(ui.widget_senor->isVisible(), !titleShown);
        // The rows fill the form's minimum height exactly, and only the rows
        // of the layout are drawn.
        m_form->resize(Ui_speedWidget::FormWidth, m_form->sizeHint().height());
        // resize() cannot go below the minimum height, so a grab of just that height also shows
        // that the size hint asks for no more.
        QCOMPARE(m_form->grab().size(), QSize(Ui_speedWidget::FormWidth, formMinimumHeight));
        // The picture keeps the paint commands, and playing them back lists the strings drawn.
        // This tests what reaches the screen, where isVisible() tests the state of single widgets.
        QPicture picture;
        m_form->render(&picture);
        const QStringList drawn = RecordingPaintDevice::play(picture, m_form->size())->textList();
        QCOMPARE(drawn.contains(QStringLiteral("Analog Auto Range")), layout == MotorSpeedWidget::AnalogLayout);
        QCOMPARE(drawn.contains(QStringLiteral("Calculate")), layout == MotorSpeedWidget::AnalogLayout);
        QCOMPARE(drawn.contains(QStringLiteral("Pulse N")), layout != MotorSpeedWidget::AnalogLayout);
        // The list is searched for whole strings, so "Senor Mode: Pulse" does not count as "Senor
        // Mode" in the next check, nor "10V" as "1V" further down.
        QCOMPARE(drawn.contains(QStringLiteral("Senor Mode: Pulse")), titleShown);
        QCOMPARE(drawn.contains(QStringLiteral("Senor Mode")), !titleShown);
        QCOMPARE(drawn.contains(QStringLiteral("1V")), layout == MotorSpeedWidget::AnalogLayout);
        QVERIFY2(drawn.contains(QStringLiteral("Ratio")), qPrintable(drawn.join('|')));
        // Applying a layout from code must stay silent; a report here would look to a listener
        // like a choice made by the user.
        QVERIFY(m_reports.isEmpty());
    }

    // Clicks a button that is already checked as a last step. It reports "sensor:1" a second time,
    // so the report follows the click and not a change of the checked button.
    void sensorClickShowsLayoutAndReportsEachTime()
    {
        Ui_speedWidget &ui = m_form->form();
        m_form->show();
        QTest::mouseClick(ui.analogRadioBtn, Qt::LeftButton);
        QCOMPARE(ui.stackedWidget->currentIndex(), 0);
        QCOMPARE(contentHeight(), 600);
        QTest::mouseClick(ui.pulseRadioBtn, Qt::LeftButton);
        QCOMPARE(ui.stackedWidget->currentIndex(), 1);
        QCOMPARE(m_form->minimumHeight(), 140);
        QCOMPARE(contentHeight(), 550);
        ui.pulseRadioBtn->click();
        QCOMPARE(m_reports, (QStringList{"sensor:0", "sensor:1", "sensor:1"}));
    }

    // Each row starts from the texts the form shows after a menu has filled
    // it ("<field>=<text>" pairs, recorded as accepted), or from the bare
    // form when there are none.
    void entriesAreCheckedFormattedAndReported_data()
    {
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("actions");
        QTest::addColumn<QString>("checkedField");
        QTest::addColumn<QString>("fieldText");
        QTest::addColumn<QStringList>("reports");
        // The usual starting pair, lower 0.0000 and upper 10000.0000. Rows that need a lower limit
        // above zero bring their own.
        const QStringList pulseRange = {"rangeUpLineEdit=10000.0000", "rangeLowLineEdit=0.0000"};
        // 200000 is cut to the highest value, 99999.9999, and the report carries the corrected
        // text with four decimals instead of the typed one.
        QTest::newRow("upper above the range")
            << pulseRange << QStringList{"enter:rangeUpLineEdit=200000"} << "rangeUpLineEdit" << "99999.9999"
            << QStringList{"upper:99999.9999"};
        // The result 99999.9999 lies above the upper limit 10000.0000 and is reported all the
        // same: a value cut to the range is not compared with its partner. A listener has to check
        // the pair itself.
        QTest::newRow("lower above the range, not paired")
            << pulseRange << QStringList{"enter:rangeLowLineEdit=200000"} << "rangeLowLineEdit" << "99999.9999"
            << QStringList{"lower:99999.9999"};
        // 4 is inside the range but below the lower limit 5.0000, so the last accepted text comes
        // back and nothing is reported. Equal limits pass, as the next row shows.
        QTest::newRow("upper below lower")
            << QStringList{"rangeUpLineEdit=10000.0000", "rangeLowLineEdit=5.0000"}
            << QStringList{"enter:rangeUpLineEdit=4"} << "rangeUpLineEdit" << "10000.0000" << QStringList();
        QTest::newRow("upper equal to lower")
            << QStringList{"rangeUpLineEdit=10000.0000", "rangeLowLineEdit=5.0000"}
            << QStringList{"enter:rangeUpLineEdit=5"} << "rangeUpLineEdit" << "5.0000" << QStringList{"upper:5.0000"};
        // 10000.5 is within the range and so is compared with the upper limit 10000.0000; it
        // loses, and 0.0000 returns.
        QTest::newRow("lower above upper")
            << pulseRange << QStringList{"enter:rangeLowLineEdit=10000.5"} << "rangeLowLineEdit" << "0.0000"
            << QStringList();
        // Zero becomes the smallest ratio, 0.0001. Scale A below has three decimals and ends at
        // 0.001.
        QTest::newRow("ratio 0") << QStringList{"ratioLineEdit=1.0000"} << QStringList{"enter:ratioLineEdit=0"}
                                 << "ratioLineEdit" << "0.0001" << QStringList{"ratio:0.0001"};
        QTest::newRow("scale A -5") << QStringList{"scaleALineEdit=1.000"} << QStringList{"enter:scaleALineEdit=-5"}
                                    << "scaleALineEdit" << "0.001" << QStringList{"scaleA:0.001"};
        // The first Return reports 2.500. The second Return and the loss of focus find that value
        // already accepted and add nothing.
        QTest::newRow("scale B 2.5, Return again, leave")
            << QStringList{"scaleBLineEdit=0.000"}
            << QStringList{"enter:scaleBLineEdit=2.5", "return:scaleBLineEdit", "leave:scaleBLineEdit"}
            << "scaleBLineEdit" << "2.500" << QStringList{"scaleB:2.500"};
        // An empty scale field falls back to its last accepted text, both on Return and on
        // leaving, without a report.
        QTest::newRow("scale B cleared and left")
            << QStringList{"scaleBLineEdit=7.000"} << QStringList{"enter:scaleBLineEdit=", "leave:scaleBLineEdit"}
            << "scaleBLineEdit" << "7.000" << QStringList();
        // Unlike the scale field, an empty pulse count does not go back to 60 but becomes the
        // minimum 1, and that is reported as a new value.
        QTest::newRow("pulse count empty") << QStringList{"pluseNLineEidt=60"}
                                           << QStringList{"enter:pluseNLineEidt="} << "pluseNLineEidt" << "1"
                                           << QStringList{"pulses:1"};
        QTest::newRow("pulse count 12345") << QStringList{"pluseNLineEidt=60"}
                                           << QStringList{"enter:pluseNLineEidt=12345"} << "pluseNLineEidt" << "9999"
                                           << QStringList{"pulses:9999"};
        QTest::newRow("pulse count 0012") << QStringList{"pluseNLineEidt=60"}
                                          << QStringList{"enter:pluseNLineEidt=0012"} << "pluseNLineEidt" << "12"
                                          << QStringList{"pulses:12"};
        // 060 is first brought to 60 and then compared with the accepted 60, so a different
        // spelling of the same number is no change.
        QTest::newRow("pulse count unchanged") << QStringList{"pluseNLineEidt=60"}
                                               << QStringList{"enter:pluseNLineEidt=060"} << "pluseNLineEidt" << "60"
                                               << QStringList();
        // The unit may be empty, and the empty text is reported like any other.
        QTest::newRow("unit cleared") << QStringList{"unitLineEdit=rpm"} << QStringList{"enter:unitLineEdit="}
                                      << "unitLineEdit" << "" << QStringList{"unit:"};
        // The quote stays as typed in both the field and the report, so escaping it is left to
        // whoever puts the unit into a command.
        QTest::newRow("unit kept as typed") << QStringList{"unitLineEdit=rpm"}
                                            << QStringList{"enter:unitLineEdit=r\"s", "leave:unitLineEdit"}
                                            << "unitLineEdit" << "r\"s" << QStringList{"unit:r\"s"};
        // No text was recorded as accepted here, so Return reports 1.0000 although nothing was
        // typed.
        QTest::newRow("ratio on the bare form") << QStringList() << QStringList{"return:ratioLineEdit"}
                                                << "ratioLineEdit" << "1.0000" << QStringList{"ratio:1.0000"};
    }

    void entriesAreCheckedFormattedAndReported()
    {
        QFETCH(QStringList, shown);
        QFETCH(QStringList, actions);
        QFETCH(QString, checkedField);
        QFETCH(QString, fieldText);
        QFETCH(QStringList, reports);
        for (const QString &pair : shown)
            field(pair.section(QLatin1Char('='), 0, 0))->setText(pair.section(QLatin1Char('='), 1));
        // Records the shown texts as accepted. Later entries are compared with these and fall back
        // to them, so without this call the rows that expect no report would have no earlier value
        // to match.
        if (!shown.isEmpty())
            m_form->saveEditTexts(false);
        // The range and pulse count fields are on the pulse page, so the layout is picked by the
        // checked field's name. The ratio row is drawn in each layout and works with either.
        const bool pulseField = checkedField.startsWith("range") || checkedField.startsWith("pluse");
        m_form->applySensorModeLayout(pulseField ? MotorSpeedWidget::PulseLayout : MotorSpeedWidget::AnalogLayout);
        m_form->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
        for (const QString &action : actions)
            act(action);
        // The text is checked as well as the reports, since a refused entry shows up as a restored
        // text with an empty list.
        QCOMPARE(field(checkedField)->text(), fieldText);
        QCOMPARE(m_reports, reports);
    }

    // Index 0 is already current on a new form, and the second 4 changes nothing, so four calls on
    // the range and filter boxes leave two reports.
    void boxesReportEveryIndexChange()
    {
        Ui_speedWidget &ui = m_form->form();
        ui.analogComb->setCurrentIndex(0);
        ui.analogComb->setCurrentIndex(4);
        ui.analogComb->setCurrentIndex(4);
        ui.lineFilterComb->setCurrentIndex(2);
        QCOMPARE(m_reports, (QStringList{"range:4", "filter:2"}));
    }

    void retranslateRefillsBoxesWithoutReport()
    {
        Ui_speedWidget &ui = m_form->form();
        ui.analogComb->setCurrentIndex(3);
        ui.lineFilterComb->setCurrentIndex(2);
        // Stands for a title that a caller has put in. Retranslating overwrites it with the
        // translated "Speed1", so a caller with its own title must set it again afterwards.
        ui.speed1->setText(QStringLiteral("Speed2"));
        field("ratioLineEdit")->setText(QStringLiteral("2.0000"));
        // Picking the two indexes above was reported; these entries have to go before the silent
        // part begins.
        m_reports.clear();

        // The form's texts are looked up under two contexts, so each needs its own translator. The
        // expected strings show that a translated text comes back in angle brackets.
        MarkingTranslator formTexts("speedWidget");
        MarkingTranslator ownTexts("MotorSpeedWidget");
        QCoreApplication::installTranslator(&formTexts);
        QCoreApplication::installTranslator(&ownTexts);
        m_form->retranslate();
        // The labels keep the texts they were given during retranslate(), so the translators can
        // go before the checks.
        QCoreApplication::removeTranslator(&formTexts);
        QCoreApplication::removeTranslator(&ownTexts);

        // Refilling drops the choice from 3 to 0 and says nothing about it, so whoever
        // retranslates the form has to load the stored index again.
        QCOMPARE(ui.analogComb->currentIndex(), 0);
        QCOMPARE(ui.analogComb->count(), 5);
        QCOMPARE(ui.lineFilterComb->currentIndex(), 0);
        // "OFF" is translated while "1000Hz" keeps its plain text, as it would not if it went
        // through the translators.
        QCOMPARE(ui.lineFilterComb->itemText(0), QString("<OFF>"));
        QCOMPARE(ui.lineFilterComb->itemText(2), QString("1000Hz"));
        QCOMPARE(ui.speed1->text(), QString("<Speed1>"));
        QCOMPARE(ui.sensorTitleLabel->text(), QString("<Senor Mode: Pulse>"));
        // Numbers entered by the user are not form texts and survive the language change.
        QCOMPARE(field("ratioLineEdit")->text(), QString("2.0000"));
        QVERIFY(m_reports.isEmpty());
        // The form's signals work again afterwards.
        ui.analogComb->setCurrentIndex(1);
        QCOMPARE(m_reports, QStringList{"range:1"});
    }
};

QTEST_MAIN(MotorSpeedFormTest)
#include "tst_motorspeedform.moc"
