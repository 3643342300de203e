// The trend settings panel against the simulated instrument over loopback,
// with the real trend model: what each control of the Form and Cursor pages
// changes in the model and which commands reach the instrument, in order; what
// the model's pushes set off; and the panel opened from the trend window.
#include "Buttons.h"
#include "ComboBox.h"
#include "LineEdits.h"
#include "TrendCursorView.h"
#include "TrendCursorWidget.h"
#include "TrendFormView.h"
#include "TrendFormWidget.h"
#include "TrendKeys.h"
#include "TrendSettingView.h"
#include "TrendSettingWidget.h"
#include "TrendWindowSession.h"

#include <QContextMenuEvent>
#include <QTabWidget>

#include <algorithm>
#include <QTabWidget>

namespace {

using Trend = GcfgDataTrend;

// No trend keys: the first push shows the defaults.
const QByteArray NoTrendSettings = "[SYS]\nUPDATERATE=100\n";

// What the user does to one page, as one step of a table.
using Action = std::function<void()>;

} // namespace

// Lets a function object travel in a QVariant, which is how a data table stores its columns. The
// macro specialises a Qt template and so has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Action)

class TrendSettingsTest : public QObject
{
    Q_OBJECT

private:
    // One session for all tests, which run in the order declared. Switch states carry over from
    // one to the next, so a test that turns something on either turns it off again or leaves a
    // state the later ones can work with.
    TrendWindowSession m_session;

    Trend *model() { return m_session.trend.get(); }
    Settings *settings() { return m_session.env->settings(); }
    TrendSettingView *settingView() { return m_session.window->ownSettingView(); }
    // Looks the page up by its view's name on every call and keeps no pointer, so the right click
    // test can use it to notice a page that was replaced. The cast is unchecked: the name has to
    // belong to a TrendFormView.
    TrendFormWidget *form()
    {
        return static_cast<TrendFormView *>(settingView()->findView(QString::fromLatin1(TrendFormView::ViewName)))
            ->page();
    }
    TrendCursorWidget *cursorPage()
    {
        return static_cast<TrendCursorView *>(settingView()->findView(QString::fromLatin1(TrendCursorView::ViewName)))
            ->page();
    }
    // Reading takes the commands away, so each comparison covers what was sent since the last
    // call, and a bare call discards what a setup step caused.
    QStringList commands() { return m_session.trendCommands(); }

    // The user types into a position edit and leaves it.
    static void typePosition(IntLineEdit *edit, const QString &text)
    {
        // The qualified call changes the visible text alone, bypassing a setText of the edit's own
        // class. The text is judged when editingFinished is raised, as it is when a user leaves
        // the edit.
        edit->QLineEdit::setText(text);
        emit edit->editingFinished();
    }

    // A text that is not in the box gives index -1, which deselects the entry instead of failing.
    // Callers must pass an entry that exists.
    static void choose(ComboBox *box, const QString &text) { box->setCurrentIndex(box->findText(text)); }

    // Linkage goes off first, otherwise placing the first cursor would drag the second along. It
    // is set last, when both positions stand, so that the gap the model keeps is two minus one: 20
    // for 10 and 30, and -20 for 30 and 10.
    void setCursors(bool linked, int one, int two)
    {
        model()->changeCursorLinkage(false);
        model()->changeCursorOnePosition(one);
        model()->changeCursorTwoPosition(two);
        model()->changeCursorLinkage(linked);
        commands();
    }

private slots:
    void initTestCase()
    {
        // The model starts from its defaults here, and the first test compares the page with them.
        QVERIFY(m_session.start(NoTrendSettings));
        QVERIFY(settingView());
    }

    void cleanupTestCase() { m_session.stop(); }

    // Also runs after a data row that failed halfway, so that a hold set there does not carry over
    // into the next clear or right click.
    void cleanup() { m_session.setHold(false); }

    // Runs first, while nothing was pushed yet.
    void firstPushShowsTheDefaults()
    {
        // No screen button is checked before the push, so the check seen after it must come from
        // the model. The time box shows 1s both before and after and proves less.
        QVERIFY(!form()->screenButton(0)->isChecked());
        QCOMPARE(form()->timePerDivBox()->currentText(), QStringLiteral("1s"));
        commands();
        model()->refreshGui(IModule::ForceRefresh);

        QVERIFY(form()->screenButton(0)->isChecked());
        QCOMPARE(form()->timePerDivBox()->currentText(), QStringLiteral("1s"));
        // These switches are found by object name, and the odd spelling is part of it. A name that
        // does not match gives null, which the call would dereference, so the strings have to
        // follow the names in the form.
        QVERIFY(!form()->findChild<QCheckBox *>(QStringLiteral("trenInfoSwitch"))->isChecked());
        QVERIFY(form()->findChild<QCheckBox *>(QStringLiteral("scalingSwitch"))->isChecked());
        QVERIFY(form()->findChild<QCheckBox *>(QStringLiteral("trendStyle"))->isChecked());
        QVERIFY(form()->graticuleButton(1)->isChecked());
        QVERIFY(!cursorPage()->cursorSwitch()->isChecked());
        QVERIFY(!cursorPage()->linkageSwitch()->isChecked());
        for (int c = 0; c < 2; ++c) {
            QCOMPARE(cursorPage()->cursorBox(c)->currentText(), QStringLiteral("T1"));
            QCOMPARE(cursorPage()->positionEdit(c)->text(), QStringLiteral("0"));
        }
        // The switches turned on run as clicks: scale values by the page, the
        // style by the model; the radio groups and the cursor page send nothing.
        // (The item page's display checks report themselves as its own tests show.)
        QStringList sent = commands();
        sent.erase(std::remove_if(sent.begin(), sent.end(),
                                  [](const QString &command) { return command.contains(QLatin1String("ITEM:SWITch")); }),
                   sent.end());
        QCOMPARE(sent, (QStringList{QStringLiteral("DISPlay:TRENd:SHOW:SCALe 1"),
                                    QStringLiteral("DISPlay:TRENd:SHOW:STYLe LINE")}));
    }

    // The rows build on each other: the style and label switches are toggled in pairs, starting
    // from the defaults the first push showed, so the expected on or off depends on the row
    // before. Leaving a row out turns the next toggle of that switch round.
    void formControlsChangeModelAndInstrument_data()
    {
        QTest::addColumn<Action>("action");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("stored");

        // The helpers return a second function that runs later, in the test itself. It copies the
        // id or name, because the helpers and their arguments are gone by then.
        const auto button = [this](int id) { return [this, id] { form()->screenButton(id)->click(); }; };
        const auto graticule = [this](int id) { return [this, id] { form()->graticuleButton(id)->click(); }; };
        const auto toggle = [this](const char *name) {
            return [this, name] { form()->findChild<QCheckBox *>(QString::fromLatin1(name))->click(); };
        };
        // Button ids count from 0 and the number of screens from 1, so id 3 sends and stores 4.
        // The next row clicks the checked button once more: the command goes out again even though
        // nothing changes.
        QTest::newRow("Quartered") << Action(button(3)) << QStringList{"DISPlay:TRENd:SCREens 4"}
                                   << QString(TrendKeys::ScreenNums) << QVariant(4);
        QTest::newRow("Quartered again") << Action(button(3)) << QStringList{"DISPlay:TRENd:SCREens 4"}
                                         << QString(TrendKeys::ScreenNums) << QVariant(4);
        QTest::newRow("Single") << Action(button(0)) << QStringList{"DISPlay:TRENd:SCREens 1"}
                                << QString(TrendKeys::ScreenNums) << QVariant(1);
        // The stored style is also the button id plus one: id 2 gives 3 for None and id 0 gives 1
        // for Scale.
        QTest::newRow("graticule None") << Action(graticule(2)) << QStringList{"DISPlay:TRENd:SHOW:BACKground NONE"}
                                        << QString(TrendKeys::BackgroundStyle) << QVariant(3);
        QTest::newRow("graticule None again")
            << Action(graticule(2)) << QStringList{"DISPlay:TRENd:SHOW:BACKground NONE"}
            << QString(TrendKeys::BackgroundStyle) << QVariant(3);
        QTest::newRow("graticule Scale") << Action(graticule(0)) << QStringList{"DISPlay:TRENd:SHOW:BACKground SCALE"}
                                         << QString(TrendKeys::BackgroundStyle) << QVariant(1);
        // The switch holds a yes or no, which goes into the settings as such, while the instrument
        // is told a word: DOT when off, LINE when on.
        QTest::newRow("interpolation off") << Action(toggle("trendStyle")) << QStringList{"DISPlay:TRENd:SHOW:STYLe DOT"}
                                           << QString(TrendKeys::TrendStyle) << QVariant(false);
        QTest::newRow("interpolation on") << Action(toggle("trendStyle")) << QStringList{"DISPlay:TRENd:SHOW:STYLe LINE"}
                                          << QString(TrendKeys::TrendStyle) << QVariant(true);
        QTest::newRow("wave label on") << Action(toggle("trenInfoSwitch")) << QStringList{"DISPlay:TRENd:SHOW:LABel 1"}
                                       << QString(TrendKeys::IsTrendInfoOn) << QVariant(true);
        QTest::newRow("wave label off") << Action(toggle("trenInfoSwitch")) << QStringList{"DISPlay:TRENd:SHOW:LABel 0"}
                                        << QString(TrendKeys::IsTrendInfoOn) << QVariant(false);
        // There is no row that switches this on again, so scale values stay off for the tests that
        // follow.
        QTest::newRow("scale values off") << Action(toggle("scalingSwitch")) << QStringList{"DISPlay:TRENd:SHOW:SCALe 0"}
                                          << QString(TrendKeys::IsScalingOn) << QVariant(false);
    }

    void formControlsChangeModelAndInstrument()
    {
        QFETCH(Action, action);
        QFETCH(QStringList, expected);
        QFETCH(QString, key);
        QFETCH(QVariant, stored);
        // Clears out earlier commands, so that the exact comparison below covers this one action.
        commands();
        action();
        QCOMPARE(commands(), expected);
        // Compared as text, since a value read from the settings need not have the type it was
        // stored with. true and "true", or 4 and "4", then count as equal.
        QCOMPARE(settings()->value(key).toString(), stored.toString());
    }

    void screenSplitAndStyleReachTheWindow()
    {
        QSignalSpy screens(model(), &Trend::sigTrendScreenChanged);
        QSignalSpy style(model(), &Trend::sigWaveStyleChanged);
        // Two clicks on the same button, yet one signal: the command may be repeated, but the
        // window is told to split its screens only when the number changes. Id 2 arrives as 3
        // screens.
        form()->screenButton(2)->click();
        form()->screenButton(2)->click();
        QCOMPARE(screens.count(), 1);
        QCOMPARE(screens.at(0).at(0).value<uchar>(), uchar(3));
        QCOMPARE(m_session.window->screenCount(), 3);
        form()->findChild<QCheckBox *>(QStringLiteral("trendStyle"))->click();
        QCOMPARE(style.count(), 1);
        QCOMPARE(style.at(0).at(0).toBool(), false);
        QCOMPARE(model()->trendStyle(), false);
        // Puts interpolation and the single screen back, as the first push left them.
        form()->findChild<QCheckBox *>(QStringLiteral("trendStyle"))->click();
        form()->screenButton(0)->click();
        commands();
    }

    // The instrument, not the page, sets the time per division.
    void timePerDivisionWaitsForTheInstrument()
    {
        ComboBox *box = form()->timePerDivBox();
        // Brings box, model and instrument to 1s first, so that 90s is a real change. The model is
        // polled because its value arrives with the instrument's answer, after the choice has
        // returned.
        choose(box, QStringLiteral("1s"));
        QTRY_COMPARE_WITH_TIMEOUT(model()->timePerDiv(), 1u, SessionFixture::WaitMs);
        commands();
        QSignalSpy secDiv(model(), &Trend::sigSecDivChanged);
        const QString storedBefore = settings()->value(QString(TrendKeys::TimePerDiv)).toString();
        choose(box, QStringLiteral("90s"));
        // Checked before the event loop runs again, so the answer cannot have arrived yet. The
        // unchanged setting shows that choosing an entry merely sends a request, and the value is
        // stored once the signal below has come.
        QCOMPARE(settings()->value(QString(TrendKeys::TimePerDiv)).toString(), storedBefore);
        QVERIFY(secDiv.wait(SessionFixture::WaitMs));
        QCOMPARE(settings()->value(QString(TrendKeys::TimePerDiv)).toInt(), 90);
        // The time is split into hours, minutes and seconds: 90 s is 1 times 60 plus 30, hence
        // 0,1,30. One second gives 0,0,1 further down.
        QCOMPARE(commands(), QStringList{":DISPlay:TRENd:TDIV 0,1,30"});

        // A push shows another entry; choosing the selected one only shows it again.
        form()->onUpdateTimeAxisText(QStringLiteral("3min"));
        QCOMPARE(box->currentText(), QStringLiteral("3min"));
        choose(box, QStringLiteral("90s"));
        QCOMPARE(box->currentText(), QStringLiteral("90s"));
        QCOMPARE(commands(), QStringList());
        // Goes back to 1s, which differs from the 90s the instrument still has and is therefore
        // sent. The wait after it keeps the late answer from falling into the next test.
        choose(box, QStringLiteral("1s"));
        QCOMPARE(commands(), QStringList{":DISPlay:TRENd:TDIV 0,0,1"});
        QTRY_COMPARE_WITH_TIMEOUT(model()->timePerDiv(), 1u, SessionFixture::WaitMs);
    }

    void clearKeepsTheTrendsWhileHeld_data()
    {
        QTest::addColumn<bool>("hold");
        QTest::newRow("hold on") << true;
        QTest::newRow("hold off") << false;
    }

    void clearKeepsTheTrendsWhileHeld()
    {
        QFETCH(bool, hold);
        // Asks for samples until T1 holds some and then stops the request. If the data kept
        // coming, new samples would fill the trend again right after the clear and hide its
        // effect.
        m_session.send(QStringLiteral(":TRENd:DATA?\n"));
        QTRY_VERIFY_WITH_TIMEOUT(!model()->trendValues(0).isEmpty(), SessionFixture::WaitMs);
        m_session.send(QStringLiteral(":ClEar:DATA:TPYE\n"));
        QSignalSpy frames(GglobalDataTable::instance(), &GglobalDataTable::sigDataUpdated);
        // Samples already on their way may still come in after the stop. Waiting for two further
        // updates lets them arrive before the clear.
        QTRY_VERIFY_WITH_TIMEOUT(frames.count() >= 2, SessionFixture::WaitMs);
        commands();
        m_session.setHold(hold);
        QSignalSpy cleared(model(), &Trend::sigClearTrend);
        form()->findChild<QPushButton *>(QStringLiteral("deleteTrend"))->click();
        // The command goes out whether or not the display holds. The hold makes its difference
        // later, when the model handles the clear and either keeps or drops its samples.
        QCOMPARE(commands(), QStringList{"DISPlay:TRENd:CLEAr"});
        // The spy has been counting since before the click, so the limit of four includes the two
        // updates waited for above. This also gives the kept case time in which a wrong clear
        // would show.
        QTRY_VERIFY_WITH_TIMEOUT(frames.count() >= 4, SessionFixture::WaitMs);
        QCOMPARE(model()->trendValues(0).isEmpty(), !hold);
        QCOMPARE(cleared.isEmpty(), hold);
    }

    // The model keeps the gap; the instrument hears the position as typed.
    void linkedCursorsKeepTheirGap_data()
    {
        QTest::addColumn<bool>("linked");
        QTest::addColumn<int>("one");
        QTest::addColumn<int>("two");
        QTest::addColumn<int>("cursor");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("newOne");
        QTest::addColumn<int>("newTwo");
        QTest::addColumn<QStringList>("expected");

        // The gap is 20 and positions end at 1092. C1 at 1080 would put C2 at 1100, so C2 stops at
        // 1092 and C1 falls back to 1092 - 20 = 1072. The moved cursor's command is sent before
        // that of the typed one.
        QTest::newRow("C1 pushes C2 to the right end")
            << true << 10 << 30 << 0 << "1080" << 1072 << 1092
            << QStringList{"DISPlay:TRENd:CURsor:C2xPos 1092", ":CURSor:TRENd:POSition1 1080"};
        // The gap may be negative: 10 - 30 is -20. C1 at 5 would put C2 at -15, so C2 stops at 0
        // and C1 becomes 0 + 20 = 20, keeping C2 to its left.
        QTest::newRow("C1 pushes C2 to the left end")
            << true << 30 << 10 << 0 << "5" << 20 << 0
            << QStringList{"DISPlay:TRENd:CURsor:C2xPos 0", ":CURSor:TRENd:POSition1 5"};
        // The same stop from the other side, with a gap of 50: C2 at 40 would put C1 at -10, so C1
        // stops at 0 and C2 moves up to 50.
        QTest::newRow("C2 pushes C1 to the left end")
            << true << 100 << 150 << 1 << "40" << 0 << 50
            << QStringList{"DISPlay:TRENd:CURsor:C1+Pos 0", ":CURSor:TRENd:POSition2 40"};
        // No end is in the way here: C1 follows to 300 - 50 = 250 and C2 stays where it was typed.
        QTest::newRow("C2 moves C1 along") << true << 100 << 150 << 1 << "300" << 250 << 300
                                           << QStringList{"DISPlay:TRENd:CURsor:C1+Pos 250", ":CURSor:TRENd:POSition2 300"};
        QTest::newRow("linkage off") << false << 100 << 300 << 0 << "500" << 500 << 300
                                     << QStringList{":CURSor:TRENd:POSition1 500"};
        // A text that cannot be used makes the edit fall back to its last position, and leaving it
        // still sends that position. An unchanged model therefore goes with one command, not with
        // none.
        QTest::newRow("no number keeps the last one") << false << 100 << 300 << 0 << "abc" << 100 << 300
                                                      << QStringList{":CURSor:TRENd:POSition1 100"};
        // The last valid position is 1092, so 1093 is the first to be refused. It is not cut down
        // to 1092: C2 keeps 300.
        QTest::newRow("beyond the screen keeps the last one")
            << false << 100 << 300 << 1 << "1093" << 100 << 300 << QStringList{":CURSor:TRENd:POSition2 300"};
    }

    void linkedCursorsKeepTheirGap()
    {
        QFETCH(bool, linked);
        QFETCH(int, one);
        QFETCH(int, two);
        QFETCH(int, cursor);
        QFETCH(QString, typed);
        QFETCH(int, newOne);
        QFETCH(int, newTwo);
        QFETCH(QStringList, expected);
        // Both cursors are placed anew for every row, so these rows do not depend on each other.
        setCursors(linked, one, two);
        // The edits show what the model holds, as its push would.
        cursorPage()->positionEdit(0)->setText(QString::number(one));
        cursorPage()->positionEdit(1)->setText(QString::number(two));

        // The edits were given this row's positions first, because an unusable text falls back to
        // what the edit last held. Otherwise "abc" could bring back a position of the previous
        // row.
        typePosition(cursorPage()->positionEdit(cursor), typed);
        QCOMPARE(model()->cursorOnePosition(), newOne);
        QCOMPARE(model()->cursorTwoPosition(), newTwo);
        QCOMPARE(cursorPage()->positionEdit(0)->text(), QString::number(newOne));
        QCOMPARE(cursorPage()->positionEdit(1)->text(), QString::number(newTwo));
        QCOMPARE(settings()->value(QString(TrendKeys::CursorOnePosition)).toInt(), newOne);
        QCOMPARE(settings()->value(QString(TrendKeys::CursorTwoPosition)).toInt(), newTwo);
        // With linkage on the gap outlasts the move, even at an end of the screen. With linkage
        // off it follows the positions: after C1 goes from 100 to 500 with C2 at 300, it is -200
        // instead of 200.
        QCOMPARE(model()->cursorGap(), linked ? two - one : newTwo - newOne);
        QCOMPARE(commands(), expected);
    }

    void cursorChoicesChangeModelAndInstrument()
    {
        TrendCursorWidget *page = cursorPage();
        commands();
        QSignalSpy state(model(), &Trend::sigCursorStateChanged);
        page->cursorSwitch()->click();
        QCOMPARE(state.count(), 1);
        QVERIFY(model()->isCursorOn());
        QCOMPARE(settings()->value(QString(TrendKeys::IsCursorOn)).toBool(), true);
        // Switched on and off again, so that the tests after this one find the cursors free. Both
        // clicks are sent.
        page->linkageSwitch()->click();
        QVERIFY(model()->isCursorLinked());
        page->linkageSwitch()->click();
        QCOMPARE(commands(), (QStringList{"DISPlay:TRENd:CURsor:STATe 1", "DISPlay:TRENd:CURsor:LINKage 1",
                                          "DISPlay:TRENd:CURsor:LINKage 0"}));

        QSignalSpy itemOne(model(), &Trend::sigMeasureItemC1Changed);
        // Trends count from 0 in the model, the signal and the settings but from 1 in the command:
        // T5 is 4 and is sent as 5, T16 is 15 and is sent as 16.
        choose(page->cursorBox(0), QStringLiteral("T5"));
        QCOMPARE(itemOne.count(), 1);
        QCOMPARE(itemOne.at(0).at(0).toInt(), 4);
        QCOMPARE(settings()->value(QString(TrendKeys::CursorOneObject)).toInt(), 4);
        choose(page->cursorBox(1), QStringLiteral("T16"));
        QCOMPARE(model()->cursorTwoObject(), 15);
        QCOMPARE(commands(), (QStringList{"DISPlay:TRENd:CURsor:C1+Item 5", "DISPlay:TRENd:CURsor:C2xItem 16"}));

        // A push shows another trend; choosing the selected one sends nothing.
        page->onUpdateC1ComboBoxText(QStringLiteral("T2"));
        choose(page->cursorBox(0), QStringLiteral("T5"));
        QCOMPARE(page->cursorBox(0)->currentText(), QStringLiteral("T5"));
        QCOMPARE(commands(), QStringList());
        QCOMPARE(itemOne.count(), 1);

        // A text that names no trend changes nothing.
        model()->setMeasureItemC1(QStringLiteral("t3"), 0);
        QCOMPARE(model()->cursorOneObject(), 4);
        QCOMPARE(commands(), QStringList());
        // The cursor has to be off again at the end: the next test expects its switch to change
        // when the model is pushed.
        page->cursorSwitch()->click();
        QCOMPARE(commands(), QStringList{"DISPlay:TRENd:CURsor:STATe 0"});
    }

    void pushesRaiseOnlyTheSwitches()
    {
        // These calls change the model without telling the page, so box, edit and switch are
        // behind until the push. Object 6 then shows as T7.
        model()->changeCursorOneObject(6);
        model()->changeCursorOnePosition(500);
        model()->changeCursorOn(true);
        commands();
        model()->refreshGui(IModule::ForceRefresh);
        QCOMPARE(cursorPage()->cursorBox(0)->currentText(), QStringLiteral("T7"));
        QCOMPARE(cursorPage()->positionEdit(0)->text(), QStringLiteral("500"));
        QVERIFY(cursorPage()->cursorSwitch()->isChecked());
        // Only the cursor switch changed state: it alone is sent, as a click would be.
        QCOMPARE(commands(), QStringList{"DISPlay:TRENd:CURsor:STATe 1"});
        // Turns the cursor off in the model and pushes once more, so that the page's switch
        // follows. Its command is dropped.
        model()->changeCursorOn(false);
        model()->refreshGui(IModule::ForceRefresh);
        commands();
    }

    void rightClickOpensTheSamePanel()
    {
        WinTrend *window = m_session.window.get();
        QSignalSpy shown(window, &WinTrend::sigShowSettingWidget);
        // Panel and page are remembered before the first click. The comparisons in the loop then
        // show that a right click shows the existing ones again instead of building new ones.
        auto *panel = static_cast<TrendSettingWidget *>(settingView()->form());
        QWidget *formPage = form();
        for (int click = 0; click < 2; ++click) {
            QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(10, 10));
            QApplication::sendEvent(window, &event);
            QVERIFY(panel->isVisible());
            QCOMPARE(settingView()->form(), panel);
            QCOMPARE(form(), formPage);
        }
        QCOMPARE(shown.count(), 2);
        QCOMPARE(shown.at(0).at(0).toString(), QStringLiteral("Trend Setting"));
        QCOMPARE(panel->title(), QStringLiteral("Trend Setting"));
        QCOMPARE(panel->size(), QSize(818, 527));
        QCOMPARE(panel->tabWidget()->widget(0), formPage);

        // The titles are read before and after a retranslate in the same language. Comparing whole
        // lists catches a changed text as well as a tab that was added, lost or moved.
        QStringList titles;
        for (int tab = 0; tab < panel->tabWidget()->count(); ++tab)
            titles << panel->tabWidget()->tabText(tab);
        window->retranslate();
        QStringList after;
        for (int tab = 0; tab < panel->tabWidget()->count(); ++tab)
            after << panel->tabWidget()->tabText(tab);
        QCOMPARE(after, titles);
        QCOMPARE(panel->tabWidget()->widget(0), formPage);

        // Closing goes through the window, not the view, and has to hide the very panel the right
        // click opened.
        window->closeSettingWidget();
        QVERIFY(!panel->isVisible());
    }
};

// Starts the application object and runs the private slots above in order, initTestCase first and
// cleanupTestCase last.
QTEST_MAIN(TrendSettingsTest)
#include "tst_trendsettings.moc"
