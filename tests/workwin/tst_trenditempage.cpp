// The trend item page against the simulated instrument over loopback, with
// the real trend model: display switches and ALL ON / ALL OFF, functions,
// orders and scaling change the model and reach the instrument in order; the
// model's pushes and refills set off only what a click would; the panel hands
// the model's trend mask to the page and locks the rows while the display
// holds; a language change keeps every value shown.
#include "Buttons.h"
#include "ComboBox.h"
#include "LineEdits.h"
#include "ProgramLook.h"
#include "RecordingPaintDevice.h"
#include "TrendItemView.h"
#include "TrendItemWidget.h"
#include "TrendKeys.h"
#include "TrendSettingView.h"
#include "TrendWindowSession.h"

#include <QContextMenuEvent>

#include <algorithm>

namespace {

using Trend = GcfgDataTrend;

// With no trend keys stored, the model starts from its defaults. The first push test counts on
// these having all sixteen trends on (mask 0xFFFF).
const QByteArray NoTrendSettings = "[SYS]\nUPDATERATE=100\n";
// Zero-based indices of the trends the later tests work on, while command texts count from 1, so
// T5 is index 4 here and "ITEM5" or "T5" on the wire. T2 is used for the scaling, T4 for the time
// item and T5 for functions and orders, which keeps those tests out of each other's values.
constexpr int T2 = 1;
constexpr int T4 = 3;
constexpr int T5 = 4;

// Looks at the two ends of the command and leaves the function and whatever else stands between
// them open. The comma belongs to the match: for T5 and order "12" the text must start with
// ":DISPlay:TRENd:ITEM5:FUNCTION " and end in ",12", so an order of 512 does not pass.
bool isFunctionCommand(const QString &command, int trend, const QString &order)
{
    return command.startsWith(QStringLiteral(":DISPlay:TRENd:ITEM%1:FUNCTION ").arg(trend + 1))
        && command.endsWith(QLatin1Char(',') + order);
}

} // namespace

// Qt Test runs the slots in the order they are declared, and they share one window, model and
// instrument. Later tests build on what earlier ones leave: the language test expects T2 still on
// manual scaling and T4 still at 3600. Moving a test, or adding one that changes these trends, can
// break those after it.
class TrendItemPageTest : public QObject
{
    Q_OBJECT

private:
    // One session for the whole class, started in initTestCase and stopped in cleanupTestCase. The
    // helpers below reach through its pointers without a check, so they may be called between
    // those two only.
    TrendWindowSession m_session;

    Trend *model() { return m_session.trend.get(); }
    SimulatedTrends &trends() { return m_session.fixture.sessionInstrument->trends(); }
    Settings *settings() { return m_session.env->settings(); }
    TrendSettingView *settingView() { return m_session.window->ownSettingView(); }
    // The cast is unchecked and relies on the view registered under this name being a
    // TrendItemView. A missing view stays null through the cast, which initTestCase tests once so
    // that page() can dereference the result freely.
    TrendItemView *itemView()
    {
        return static_cast<TrendItemView *>(settingView()->findView(QString::fromLatin1(TrendItemView::ViewName)));
    }
    TrendItemWidget *page() { return itemView()->page(); }
    // Hands over the trend commands sent since the previous call, so a comparison sees just the
    // latest step. A bare call throws away what a preparation step sent, and leaving one out makes
    // the next comparison see commands that are not its own.
    QStringList commands() { return m_session.trendCommands(); }

    // A failed QVERIFY2 leaves this helper but not the test that called it: the failure is
    // recorded, the box keeps its entry and the caller goes on.
    static void choose(ComboBox *box, const QString &text)
    {
        const int index = box->findText(text);
        QVERIFY2(index >= 0, qPrintable(text));
        box->setCurrentIndex(index);
    }

    // Calls QLineEdit's own setText, even where the edit's class has one of its own, and raises
    // returnPressed by hand. No key event is involved, so this works on a disabled edit too, which
    // the language test needs for T5 after Irms has locked its order.
    void typeOrder(int trend, const QString &text)
    {
        LineEdit *edit = page()->orderEdit(trend);
        edit->QLineEdit::setText(text);
        emit edit->returnPressed();
    }

    // Limits are taken over on editingFinished, as when the user leaves the edit, whereas orders
    // are taken over on returnPressed.
    static void typeLimit(TrendScaleLineEdit *edit, const QString &text)
    {
        edit->QLineEdit::setText(text);
        emit edit->editingFinished();
    }

    // The model's state pushed into the page and the panel opened, as a right click does.
    void openPanel()
    {
        // The push comes first so that the page shows the model's state by the time the panel
        // opens. The switches it changes may send commands, which are dropped at the end.
        model()->refreshGui(IModule::ForceRefresh);
        settingView()->showWidget();
        commands();
    }

    // Checks the result in the model rather than on the page: the object index the model now holds
    // must have the display name that was chosen.
    void givePageTheFunction(int trend, const QString &function)
    {
        choose(page()->functionBox(trend), function);
        QCOMPARE(GpckDataBasicItem::instance()->itemDisplayName(model()->trendObjectIndex(trend)), function);
        commands();
    }

private slots:
    // Without the item view every later test would dereference null, so a failure here must stop
    // the run. Qt Test skips the remaining tests when initTestCase fails.
    void initTestCase()
    {
        QVERIFY(m_session.start(NoTrendSettings));
        QVERIFY(itemView());
    }

    void cleanupTestCase() { m_session.stop(); }

    // Runs after every test and data row, also after a failed one that returned early, so a hold
    // switched on there cannot lock the rows of the next test.
    void cleanup() { m_session.setHold(false); }

    // Must stay the first test: it looks at the page before any push has filled the boxes, set the
    // switches or unlocked an edit.
    void pageStartsEmptyAndLocked()
    {
        for (int trend = 0; trend < TrendItemWidget::TrendCount; ++trend) {
            QVERIFY(!page()->itemSwitch(trend)->isChecked());
            QCOMPARE(page()->functionBox(trend)->count(), 0);
            QVERIFY(!page()->orderEdit(trend)->isEnabled());
            QVERIFY(!page()->upperEdit(trend)->isEnabled());
            QVERIFY(!page()->lowerEdit(trend)->isEnabled());
        }
        QCOMPARE(page()->trendSourceMask(), 0);
        QVERIFY(!page()->noneButton()->isVisible());
    }

    // The page's mirror starts empty: the first push's checks are reported
    // like clicks, one switch command per trend on.
    void firstPushReportsTheTrendsOn()
    {
        // Drops what the start of the session sent, so that the list read below begins with the
        // push.
        commands();
        model()->refreshGui(IModule::ForceRefresh);
        QStringList expected;
        for (int n = 1; n <= TrendItemWidget::TrendCount; ++n)
            expected << QStringLiteral("DISPlay:TRENd:ITEM:SWITch T%1,1").arg(n);
        QStringList sent = commands();
        // The same push reaches the other pages of the panel, which send commands of their own.
        // Keeping the ones with "ITEM" leaves this page's sixteen switch commands, still in their
        // order from T1 to T16.
        sent.erase(std::remove_if(sent.begin(), sent.end(),
                                  [](const QString &command) { return !command.contains(QLatin1String("ITEM")); }),
                   sent.end());
        QCOMPARE(sent, expected);
        QCOMPARE(page()->trendSourceMask(), 0xFFFF);
        QVERIFY(page()->allOnButton()->isChecked());
        QCOMPARE(page()->functionBox(0)->count(), model()->functionChoices().size());
        // Pushed again, nothing is new.
        model()->refreshGui(IModule::ForceRefresh);
        sent = commands();
        QVERIFY2(std::none_of(sent.begin(), sent.end(),
                              [](const QString &command) { return command.contains(QLatin1String("ITEM")); }),
                 qPrintable(sent.join(QLatin1Char('|'))));
    }

    // The panel hands the model's mask to the page before it shows.
    void panelAlignsThePagesMirror()
    {
        // Puts model and page out of step on purpose: 0x5 has bits 0 and 2 set, for T1 and T3,
        // while the page is told that nothing is on. No push follows, so showWidget alone has to
        // bring the mask across.
        model()->changeTrendSources(0x5);
        page()->setTrendSourceMask(0);
        settingView()->showWidget();
        QCOMPARE(page()->trendSourceMask(), 0x5);
        QVERIFY(settingView()->form()->isVisible());
        settingView()->closeWidget();
    }

    void displaySwitchesAndAllButtons()
    {
        // Starts from T1 and T2 on (bits 0 and 1), a mixed state in which both ALL buttons have
        // something to do.
        model()->changeTrendSources(0x3);
        openPanel();
        QCOMPARE(page()->trendSourceMask(), 0x3);
        QVERIFY(page()->itemSwitch(0)->isChecked());
        QVERIFY(!page()->itemSwitch(2)->isChecked());

        // Index 2 is T3 and adds bit 2: 0x3 becomes 0x7. The new mask has to be in the model and
        // in the settings as soon as the click returns.
        page()->itemSwitch(2)->click();
        QCOMPARE(model()->trendSources(), quint16(0x7));
        QCOMPARE(settings()->value(QString(TrendKeys::TrendSource)).toInt(), 0x7);
        QCOMPARE(commands(), QStringList{"DISPlay:TRENd:ITEM:SWITch T3,1"});
        // With some trends on and others off, the check sits on this third button, so that neither
        // ALL ON nor ALL OFF appears chosen.
        QVERIFY(page()->noneButton()->isChecked());
        page()->itemSwitch(2)->click();
        QCOMPARE(commands(), QStringList{"DISPlay:TRENd:ITEM:SWITch T3,0"});

        // ALL ON from T1 and T2: the model's command, then one switch per trend it turned on.
        page()->allOnButton()->click();
        // Fifteen commands in all: one for ALL and fourteen for T3 to T16. T1 and T2 were on
        // already, their switches do not change, and so they report nothing.
        QStringList expected{"DISPlay:TRENd:ITEM:SWITch ALL,1"};
        for (int n = 3; n <= 16; ++n)
            expected << QStringLiteral("DISPlay:TRENd:ITEM:SWITch T%1,1").arg(n);
        QCOMPARE(commands(), expected);
        QCOMPARE(model()->trendSources(), quint16(0xFFFF));
        QVERIFY(page()->allOnButton()->isChecked());
        QCOMPARE(page()->trendSourceMask(), 0xFFFF);

        // One off of sixteen: neither ALL button shows checked.
        page()->itemSwitch(T5)->click();
        QVERIFY(!page()->allOnButton()->isChecked());
        QVERIFY(!page()->allOffButton()->isChecked());
        QCOMPARE(commands(), QStringList{"DISPlay:TRENd:ITEM:SWITch T5,0"});
        page()->itemSwitch(T5)->click();
        QVERIFY(page()->allOnButton()->isChecked());
        QCOMPARE(commands(), QStringList{"DISPlay:TRENd:ITEM:SWITch T5,1"});

        page()->allOffButton()->click();
        // Seventeen is the ALL command plus one for each of the sixteen switches, as every trend
        // was on before and goes off. Turning them on again from none gives the same count.
        QCOMPARE(commands().size(), 17);
        QCOMPARE(model()->trendSources(), quint16(0));
        page()->allOnButton()->click();
        QCOMPARE(commands().size(), 17);
    }

    // The rows form a sequence on T5, each starting from the order the one before left. Numbers
    // are held to 0 to 500, so 900 gives 500 and -3 gives 0, while 501 stands for Total. "abc"
    // sends nothing because the order is already 0 after the "-3" row. The last row leaves 7, so
    // that the Total button test has something to change.
    void orderEntry_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("order");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("sent");
        QTest::newRow("12") << "12" << 12 << "12" << true;
        QTest::newRow("900 is 500") << "900" << 500 << "500" << true;
        QTest::newRow("-3 is 0") << "-3" << 0 << "0" << true;
        QTest::newRow("no number") << "abc" << 0 << "0" << false;
        QTest::newRow("Total") << " Total " << 501 << "Total" << true;
        QTest::newRow("Total again") << "Total" << 501 << "Total" << false;
        QTest::newRow("7") << "7" << 7 << "7" << true;
    }

    void orderEntry()
    {
        QFETCH(QString, typed);
        QFETCH(int, order);
        QFETCH(QString, shown);
        QFETCH(bool, sent);
        // Just the first row chooses the function. The later rows need it to have run, since U(*)
        // is what unlocks the order edit and the Total button checked below.
        if (QTest::currentDataTag() == QLatin1String("12"))
            givePageTheFunction(T5, QStringLiteral("U(*)"));
        QVERIFY(page()->orderEdit(T5)->isEnabled());
        QVERIFY(page()->totalButton(T5)->isEnabled());
        typeOrder(T5, typed);
        QCOMPARE(model()->trendOrderNum(T5), order);
        QCOMPARE(page()->orderEdit(T5)->text(), shown);
        const QStringList sentCommands = commands();
        // Every row compares the number of commands, also when none is expected. The text is
        // looked at only when there is one, as first() on an empty list is not allowed.
        QCOMPARE(sentCommands.size(), sent ? 1 : 0);
        if (sent)
            QVERIFY2(isFunctionCommand(sentCommands.first(), T5, QString::number(order)), qPrintable(sentCommands.first()));
    }

    void totalButtonSendsOnce()
    {
        // The order table left T5 at 7, so the first click changes it to 501 and sends that. The
        // second click finds 501 already held and adds no command, which is why one is expected
        // after both.
        page()->totalButton(T5)->click();
        QCOMPARE(page()->orderEdit(T5)->text(), QStringLiteral("Total"));
        page()->totalButton(T5)->click();
        const QStringList sent = commands();
        QCOMPARE(sent.size(), 1);
        QVERIFY(isFunctionCommand(sent.first(), T5, QStringLiteral("501")));
    }

    void functionBoxesReportOnlyChoices()
    {
        ComboBox *box = page()->functionBox(T5);
        const QString selected = box->currentText();
        const QStringList entries = model()->functionChoices();
        // Refilling a box changes its entries and possibly its current index without a user
        // choosing anything, so it must not reach the model as a choice.
        page()->onUpdateTrendFunctionComboList(T5, entries);
        // TrendCount is one past the last valid index. A push for such a trend has to be ignored
        // without touching a row or sending a command.
        page()->onUpdateTrendFunctionComboList(TrendItemWidget::TrendCount, entries);
        page()->onUpdateTrendUnitComboList(T5, model()->channelListForObject(T5));
        QCOMPARE(commands(), QStringList());
        // Puts the box back on the known entry after the refills, as the next step needs that
        // entry to be the selected one. Whatever this sends is of no interest.
        choose(box, selected);
        commands();

        // A push shows another entry: choosing the selected one only shows it again.
        page()->onUpdateTrendFunctionComboText(T5, QStringLiteral("Urms"));
        choose(box, selected);
        QCOMPARE(box->currentText(), selected);
        QCOMPARE(commands(), QStringList());
        // A real change after the push, to show that the box still reports choices. The command
        // carries the name in capitals, "IRMS", and what follows the comma is left open. Irms
        // takes no order, so the order edit gets locked.
        choose(box, QStringLiteral("Irms"));
        const QStringList sent = commands();
        QCOMPARE(sent.size(), 1);
        QVERIFY2(sent.first().startsWith(QLatin1String(":DISPlay:TRENd:ITEM5:FUNCTION IRMS,")), qPrintable(sent.first()));
        QVERIFY(!page()->orderEdit(T5)->isEnabled());
    }

    void manualAndAutoScaling()
    {
        TrendScaleLineEdit *upper = page()->upperEdit(T2);
        TrendScaleLineEdit *lower = page()->lowerEdit(T2);
        // Going manual unlocks both edits and sends the mode before the two limits, upper first.
        // The limits are those the model holds at that moment, so the expected texts are made from
        // the model, with three decimals as in the commands.
        page()->scaleButton(T2, Trend::ScaleManual)->click();
        QVERIFY(upper->isEnabled());
        QVERIFY(lower->isEnabled());
        QCOMPARE(model()->trendScaleMode(T2), unsigned(Trend::ScaleManual));
        const QString upperText = QString::number(model()->trendScaleUpperLimit(T2), 'f', 3);
        const QString lowerText = QString::number(model()->trendScaleLowerLimit(T2), 'f', 3);
        QCOMPARE(commands(), (QStringList{"DISPlay:TRENd:ITEM:MODE T2,MANUal", "DISPlay:TRENd:ITEM:UPPer T2," + upperText,
                                          "DISPlay:TRENd:ITEM:LOWer T2," + lowerText}));
        QCOMPARE(upper->text(), upperText);

        // A limit is checked against the other one held at that time, so the order matters: 5 has
        // to lie above the lower limit in force before -2.5 replaces that one.
        typeLimit(upper, QStringLiteral("5"));
        typeLimit(lower, QStringLiteral("-2.5"));
        QCOMPARE(commands(),
                 (QStringList{"DISPlay:TRENd:ITEM:UPPer T2,5.000", "DISPlay:TRENd:ITEM:LOWer T2,-2.500"}));
        QCOMPARE(settings()->value(TrendKeys::perTrend(TrendKeys::UpperScale, T2)).toDouble(), 5.0);

        // A limit at the other one is refused and the kept one shown again.
        typeLimit(upper, QStringLiteral("-2.5"));
        QCOMPARE(upper->text(), QStringLiteral("5.000"));
        typeLimit(lower, QStringLiteral("5"));
        QCOMPARE(lower->text(), QStringLiteral("-2.500"));
        // Neither refused limit may reach the instrument. The model check after it shows that the
        // edit's text was not merely put back while the value changed.
        QCOMPARE(commands(), QStringList());
        QCOMPARE(model()->trendScaleUpperLimit(T2), 5.0);

        page()->scaleButton(T2, Trend::ScaleAuto)->click();
        // On automatic scaling the edits show dashes, as the typed limits no longer apply.
        QCOMPARE(upper->text(), QStringLiteral("------"));
        QCOMPARE(lower->text(), QStringLiteral("------"));
        QVERIFY(!upper->isEnabled());
        QCOMPARE(commands(), QStringList{"DISPlay:TRENd:ITEM:MODE T2,AUTO"});
        // Automatic again, the trend takes the limits the instrument answers with.
        QTRY_COMPARE_WITH_TIMEOUT(model()->trendScaleLowerLimit(T2), trends().lowerLimit(T2), SessionFixture::WaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(model()->trendScaleUpperLimit(T2), trends().upperLimit(T2), SessionFixture::WaitMs);
        // The answered limits have reached the model, but the edits keep their dashes until the
        // scaling is manual again.
        QCOMPARE(lower->text(), QStringLiteral("------"));
        // Manual scaling now starts from the limits the instrument answered, not from the 5 and
        // -2.5 typed earlier.
        page()->scaleButton(T2, Trend::ScaleManual)->click();
        const QString answeredUpper = QString::number(trends().upperLimit(T2), 'f', 3);
        const QString answeredLower = QString::number(trends().lowerLimit(T2), 'f', 3);
        QCOMPARE(commands(), (QStringList{"DISPlay:TRENd:ITEM:MODE T2,MANUal", "DISPlay:TRENd:ITEM:UPPer T2," + answeredUpper,
                                          "DISPlay:TRENd:ITEM:LOWer T2," + answeredLower}));
        QCOMPARE(lower->text(), answeredLower);
    }

    // In the program's look ("Arial" at 12 px) each row's captions fit their
    // controls as drawn: "Manual" is not cut to "Manua".
    void rowCaptionsFitTheirControls()
    {
        ProgramLook look;
        QVERIFY(look.isComplete());
        for (int trend = 0; trend < TrendItemWidget::TrendCount; ++trend) {
            // The list type is written out so that the button pointers convert to QWidget pointers
            // and one loop can measure them.
            for (QWidget *control : std::initializer_list<QWidget *>{page()->scaleButton(trend, Trend::ScaleAuto),
                                                                     page()->scaleButton(trend, Trend::ScaleManual),
                                                                     page()->totalButton(trend)}) {
                // Qt applies style and font to a widget lazily, at the latest when it is first
                // shown. Polishing first makes the measured text use the font it will be drawn
                // with.
                control->ensurePolished();
                const QString outside = RecordingPaintDevice::textsOutsideWidth(control);
                QVERIFY2(outside.isEmpty(), qPrintable(outside));
            }
        }
    }

    void timeItemTakesWholeNumbers()
    {
        // Choosing Time changes how this row's limits are entered: both edits get the "Time"
        // character limit and show whole numbers. The commands keep their three decimals, so 1 in
        // the edit is sent as 1.000.
        givePageTheFunction(T4, QStringLiteral("Time"));
        TrendScaleLineEdit *upper = page()->upperEdit(T4);
        QCOMPARE(upper->charLimit(), QStringLiteral("Time"));
        QCOMPARE(page()->lowerEdit(T4)->charLimit(), QStringLiteral("Time"));
        page()->scaleButton(T4, Trend::ScaleManual)->click();
        QCOMPARE(commands(), (QStringList{"DISPlay:TRENd:ITEM:MODE T4,MANUal", "DISPlay:TRENd:ITEM:UPPer T4,1.000",
                                          "DISPlay:TRENd:ITEM:LOWer T4,0.000"}));
        QCOMPARE(upper->text(), QStringLiteral("1"));
        typeLimit(upper, QStringLiteral("3600"));
        QCOMPARE(upper->text(), QStringLiteral("3600"));
        QCOMPARE(commands(), QStringList{"DISPlay:TRENd:ITEM:UPPer T4,3600.000"});
        // Beyond the longest time the edit keeps the last whole number.
        typeLimit(upper, QStringLiteral("36003600"));
        QCOMPARE(upper->text(), QStringLiteral("3600"));
    }

    void holdLocksTheRowsWhenThePanelOpens()
    {
        m_session.setHold(true);
        // The event goes straight to the window, so no real mouse is needed. The hold is taken
        // into account when the panel opens, which is why the test sends a right click after each
        // change of it.
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5));
        QApplication::sendEvent(m_session.window.get(), &event);
        QVERIFY(settingView()->form()->isVisible());
        // The first row, one in the middle and the last. T2 matters most, because its limit edits
        // are enabled on manual scaling and the hold has to override that.
        for (int trend : {0, T2, 15}) {
            QVERIFY(!page()->functionBox(trend)->isEnabled());
            QVERIFY(!page()->unitBox(trend)->isEnabled());
            QVERIFY(!page()->upperEdit(trend)->isEnabled());
        }
        m_session.setHold(false);
        QApplication::sendEvent(m_session.window.get(), &event);
        QVERIFY(page()->functionBox(T2)->isEnabled());
        QVERIFY(page()->upperEdit(T2)->isEnabled());
        settingView()->closeWidget();
        commands();
    }

    // A language change gives new texts only: the values stay as the model gave them.
    void languageChangeKeepsTheValues()
    {
        // Above the lower limit the instrument answered.
        const double upper = QString::number(trends().lowerLimit(T2) + 7.25, 'f', 2).toDouble();
        const QString upperText = QString::number(upper, 'f', 3);
        typeLimit(page()->upperEdit(T2), QString::number(upper, 'f', 2));
        typeOrder(T5, QStringLiteral("3"));
        commands();
        QCOMPARE(page()->orderEdit(T5)->text(), QStringLiteral("3"));
        // Everything compared from here on was set before this call, T4's 3600 even in an earlier
        // test, so an edit that the new texts blank or reset shows up.
        m_session.window->retranslate();
        QCOMPARE(page()->upperEdit(T2)->text(), upperText);
        QCOMPARE(page()->lowerEdit(T2)->text(), QString::number(trends().lowerLimit(T2), 'f', 3));
        QCOMPARE(page()->orderEdit(T5)->text(), QStringLiteral("3"));
        QCOMPARE(page()->upperEdit(T4)->text(), QStringLiteral("3600"));
        QCOMPARE(page()->scaleButton(T2, Trend::ScaleAuto)->text(), QStringLiteral("Auto"));
        // Leaving the limit edit sends the model's value again, not a blank one.
        emit page()->upperEdit(T2)->editingFinished();
        QCOMPARE(model()->trendScaleUpperLimit(T2), upper);
        QCOMPARE(commands(), QStringList{"DISPlay:TRENd:ITEM:UPPer T2," + upperText});
    }
};

// Creates the QApplication that widgets need. The include after it is required because a Q_OBJECT
// class defined in a source file gets its generated code from there.
QTEST_MAIN(TrendItemPageTest)
#include "tst_trenditempage.moc"
