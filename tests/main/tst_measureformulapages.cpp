// The degree, harmonic setting and formula pages in the real settings
// container, with the measure menu's eight pages: the measure model fills
// them from the store without sending anything, and a user's click or
// finished edit reaches the simulated instrument over loopback, stored first
// and written back onto the page.
#include "ButtonPicture.h"
#include "Buttons.h"
#include "DegreeView.h"
#include "FormulaView.h"
#include "HarmonicSettingView.h"
#include "HubFixture.h"
#include "LineEdits.h"
#include "MeasurePageSession.h"
#include "MeasureView.h"
#include "ProgramLook.h"
#include "RangeConfigView.h"
#include "RecordingPaintDevice.h"
#include "SyncMeasureView.h"
#include "UpdateRateView.h"
#include "UserDefineFunctionView.h"
#include "WiringView.h"

#include <QApplication>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QtTest>

namespace {

// View names are matched exactly, spacing included, so these strings double as findView() keys and
// as the left half of the "view|object" addresses in the tables below.
const char DegreePage[] = "Degree View";
const char HarmonicPage[] = "HarmonicSettingView";
const char FormulaPage[] = "FormulaView";
// pageCommands() reports lines that start with one of these. "USER:DEGR" covers "USER:DEGRess
// 180"; a command outside the three prefixes stays out of the comparisons, so a new command family
// on these pages needs its prefix here.
const QList<QByteArray> PageCommandPrefixes{"USER:DEGR", ":MEASure:HARMonic", "FORMula"};
// The order matters: index 0 is the picture of a usable field and index 1 that of a locked one,
// and the drawing test picks them by index.
const QStringList FieldPictures{":/LineEdit/input_123.png", ":/LineEdit/input_disabled_123.png"};

// The groups of the three pages, each with the page it is on.
const QList<QPair<const char *, const char *>> Groups{
    {DegreePage, "Degree"},       {HarmonicPage, "MinimumTimes"}, {HarmonicPage, "THDFormula"},
    {FormulaPage, "SFormula"},    {FormulaPage, "SQFormula"},     {FormulaPage, "PcFormula"},
};
// shown() lists the six groups first and these fields after them, so the maximum order is entry 6,
// P1 entry 7 and P2 entry 8. The fill table replaces entries by these positions; reordering either
// list breaks its rows.
const QList<QPair<const char *, const char *>> Fields{
    {HarmonicPage, "MaximumTimes"}, {FormulaPage, "P1Edit"}, {FormulaPage, "P2Edit"}};

// The view of a control named "view|object".
QByteArray viewOf(const QString &at)
{
    // Takes the text before the first bar: "Degree View|radioBtn_180" gives "Degree View". The
    // result is a temporary, so callers use its constData() within the same expression.
    return at.section('|', 0, 0).toLatin1();
}

} // namespace

// One session serves the whole class: the container, its pages, the model, the store and the
// simulated instrument live from initTestCase() to cleanupTestCase(). What a test leaves on a page
// is therefore still there for the next one, and init() resets just the store, the boards and the
// log.
class TestMeasureFormulaPages : public QObject, protected MeasurePageSession<>
{
    Q_OBJECT

private:
    SettingView *container() { return m_host.getSettingView(); }
    // The view must exist under exactly this name, because the result of findView() is used at
    // once.
    QWidget *form(const char *view) { return container()->findView(QLatin1String(view))->form(); }
    // Finds a control by its address: "FormulaView|P1Edit" with QLineEdit looks for a child named
    // "P1Edit" on the form of FormulaView. A wrong object name or a wrong control type gives null.
    template <class Control>
    Control *control(const QString &at)
    {
        return form(viewOf(at).constData())->findChild<Control *>(at.section('|', 1));
    }
    QTabWidget *measureTabs() { return form("Measure View")->findChild<QTabWidget *>("measureTabWidget"); }
    // Opens the panel, which fills the pages from the store, then selects the outer tab before the
    // inner one, since a page becomes visible only when both tabs holding it are current. Anything
    // to be shown has to be stored before this call.
    void openOn(const char *view)
    {
        container()->showWidget();
        container()->form()->findChild<QTabWidget *>("settingTabWidget")->setCurrentWidget(form("Measure View"));
        measureTabs()->setCurrentWidget(form(view));
        QTRY_VERIFY(form(view)->isVisible());
    }
    // What the three pages show: the checked button of each group, and each
    // field's text and whether it can be used.
    QStringList shown()
    {
        // Builds "name=value" strings in a fixed order, for example "Degree=radioBtn_180" and
        // "P1Edit=0.5000 on". A group without a checked button reads "none", so that case fails a
        // comparison instead of crashing.
        QStringList states;
        for (const auto &group : Groups) {
            RadioButtonGroup *buttons = form(group.first)->findChild<RadioButtonGroup *>(group.second);
            QAbstractButton *checked = buttons->checkedButton();
            states << QLatin1String(group.second) + '=' + (checked ? checked->objectName() : QStringLiteral("none"));
        }
        for (const auto &field : Fields) {
            QLineEdit *edit = form(field.first)->findChild<QLineEdit *>(field.second);
            states << QLatin1String(field.second) + '=' + edit->text() + (edit->isEnabled() ? " on" : " off");
        }
        return states;
    }
    // The three pages' commands the instrument received so far.
    QList<QByteArray> pageCommands()
    {
        // Commands travel over a socket, so the log is read only after a mark has come through
        // behind them. If the mark fails, a text is returned that is no command: an empty list
        // would let the tests that expect silence pass.
        if (!m_log->mark())
            return {QByteArray("mark never arrived")};
        const QList<QByteArray> lines = m_log->linesStartingWith(PageCommandPrefixes);
        // Emptying the log here means a second call reports just what came after the first.
        m_log->clear();
        return lines;
    }
    // Writes straight to the store, past the model and the pages. The pages show the values at the
    // next fill.
    void store(const QVariantMap &values)
    {
        for (auto entry = values.cbegin(); entry != values.cend(); ++entry)
            m_settings->setValue(entry.key(), entry.value());
    }
    // Shows a group's choice as a fill would, before the test's own fill.
    void preset(const QVariantMap &groups)
    {
        // The value is the button's position in its group, not the stored setting: 1 on Degree
        // checks radioBtn_360, and 1 on PcFormula checks PcradioButton2.
        for (auto entry = groups.cbegin(); entry != groups.cend(); ++entry)
            control<RadioButtonGroup>(entry.key())->setIndex(entry.value().toInt());
    }

private slots:
    void initTestCase()
    {
        Options options;
        options.systemModel = true;
        QVERIFY(startSession(options));
    }

    // Runs before each data row as well. The order counts: dropping the focus may store and send a
    // half-finished edit, so the store is emptied after it and the log last of all.
    void init()
    {
        // A field left in edit would finish its edit now.
        if (QWidget *focused = QApplication::focusWidget())
            focused->clearFocus();
        m_settings->clear();
        // Bit n of the mask stands for element n, so 0x0F gives elements 0 to 3. Rows that need
        // other boards send their own configuration afterwards.
        HubFixture::sendConfig(boardsOf(0x0F));
        QVERIFY(m_log->clear());
    }

    // Closing makes the next showWidget() a real opening, which fills the pages again from the
    // store.
    void cleanup() { container()->closeWidget(); }

    void cleanupTestCase() { stopSession(); }

    // Runs first, on the container as it was built.
    void menuHoldsItsEightPagesInOrder()
    {
        // The check for tab 0 holds only while no test has switched tabs, and Qt Test runs the
        // slots in the order they are declared. This slot has to stay ahead of those that call
        // openOn().
        QTabWidget *tabs = measureTabs();
        QCOMPARE(tabs->count(), 8);
        QCOMPARE(tabs->currentIndex(), 0);
        // Tab title and view name, in tab order. The two differ in most rows, and the names follow
        // no common spelling, so they have to be copied exactly.
        const QList<QPair<QString, QString>> pages{
            {"User-Defined Function", "Userdefinefunctionview"},
            {"Formula", "FormulaView"},
            {"Wiring", "Wiring View"},
            {"Degrees", "Degree View"},
            {"Update Rate", "UpdateRateView"},
            {"Harmonic Setting", "HarmonicSettingView"},
            {"Range Config", "RangeConfig View"},
            {"Sync Measure", "SyncMeasure View"},
        };
        for (int tab = 0; tab < pages.size(); ++tab) {
            QCOMPARE(tabs->tabText(tab), pages.at(tab).first);
            View *page = container()->findView(pages.at(tab).second);
            QVERIFY2(page, qPrintable(pages.at(tab).second));
            QCOMPARE(page->objectName(), pages.at(tab).second);
            QCOMPARE(tabs->widget(tab), page->form());
            // Lookup respects case. Each name mixes capitals and small letters, so neither
            // conversion can give back the name itself.
            QVERIFY(!container()->findView(pages.at(tab).second.toLower()));
            QVERIFY(!container()->findView(pages.at(tab).second.toUpper()));
        }
        // The loop compares names and forms; these casts also tie each name to its class, so two
        // pages registered under each other's names would be noticed.
        QVERIFY(qobject_cast<UserDefineFunctionView *>(container()->findView("Userdefinefunctionview")));
        QVERIFY(qobject_cast<FormulaView *>(container()->findView(FormulaPage)));
        QVERIFY(qobject_cast<WiringView *>(container()->findView("Wiring View")));
        QVERIFY(qobject_cast<DegreeView *>(container()->findView(DegreePage)));
        QVERIFY(qobject_cast<UpdateRateView *>(container()->findView("UpdateRateView")));
        QVERIFY(qobject_cast<HarmonicSettingView *>(container()->findView(HarmonicPage)));
        QVERIFY(qobject_cast<RangeConfigView *>(container()->findView("RangeConfig View")));
        QVERIFY(qobject_cast<SyncMeasureView *>(container()->findView("SyncMeasure View")));
        QVERIFY(qobject_cast<MeasureView *>(container()->findView("Measure View")));
        // Differs from the real name "Degree View" in a single letter.
        QVERIFY(!container()->findView("Degree view"));
    }

    // Each row gives the store, the board mask, the choices shown beforehand and the nine states
    // expected after the fill.
    void fillShowsTheStoredChoicesAndSendsNothing_data()
    {
        QTest::addColumn<QVariantMap>("stored");
        QTest::addColumn<int>("boards");
        QTest::addColumn<QVariantMap>("before");
        QTest::addColumn<QStringList>("expected");
        // What an empty store shows, in the order of shown(): entries 0 to 5 are the groups, 6 to
        // 8 the fields.
        const QStringList defaults{"Degree=radioBtn_180", "MinimumTimes=MinimumTimes0", "THDFormula=THDFormula0",
                                   "SFormula=SradioButton1", "SQFormula=SQradioButton1",
                                   "PcFormula=PcradioButton1", "MaximumTimes=500 on", "P1Edit=0.5000 on",
                                   "P2Edit=0.5000 on"};
        // Copies the defaults and replaces entries by position, so a row names only what differs:
        // key 2 replaces "THDFormula=THDFormula0". The keys must lie between 0 and 8.
        const auto with = [&defaults](const QMap<int, QString> &changes) {
            QStringList states = defaults;
            for (auto change = changes.cbegin(); change != changes.cend(); ++change)
                states[change.key()] = change.value();
            return states;
        };
        // The page starts on 360 degrees, so the row passes only if the fill really writes the
        // default of 180 and does not just leave the page alone.
        QTest::newRow("empty store") << QVariantMap() << 0x0F << QVariantMap{{"Degree View|Degree", 1}} << defaults;
        QTest::newRow("360 degrees") << QVariantMap{{"GUI/Measure/Degree", 360}} << 0x0F << QVariantMap()
                                     << with({{0, "Degree=radioBtn_360"}});
        // No button stands for 90. The fill then keeps the checked button, here the preset
        // radioBtn_360, and does not fall back to 180.
        QTest::newRow("90 degrees leaves the choice shown")
            << QVariantMap{{"GUI/Measure/Degree", 90}} << 0x0F << QVariantMap{{"Degree View|Degree", 1}}
            << with({{0, "Degree=radioBtn_360"}});
        // The stored value runs against the button number: 0 belongs to THDFormula1 and 1 to
        // THDFormula0. The click rows further down show the same crossing.
        QTest::newRow("denominator 0 is 1/Total")
            << QVariantMap{{"Element0/HARM/Denominator", 0}} << 0x0F << QVariantMap()
            << with({{2, "THDFormula=THDFormula1"}});
        QTest::newRow("orders 1 to 250") << QVariantMap{{"GUI/PLL/MINORDER", 1}, {"GUI/PLL/MAXORDER", 250}} << 0x0F
                                         << QVariantMap() << with({{1, "MinimumTimes=MinimumTimes1"},
                                                                   {6, "MaximumTimes=250 on"}});
        // Both stored modes count from 0 and the buttons from 1, so 3 checks SradioButton4 and 2
        // checks SQradioButton3.
        QTest::newRow("S formula 4 and type 3")
            << QVariantMap{{"Power/POWER/SCalcMode", 3}, {"Power/POWER/PCalcMode", 2}} << 0x0F << QVariantMap()
            << with({{3, "SFormula=SradioButton4"}, {4, "SQFormula=SQradioButton3"}});
        // One parameter is stored as text and the other as a number; both must appear with four
        // decimals. Mode 1 switches the two fields off but still shows their values.
        QTest::newRow("IEC76-1 locks the stored parameters")
            << QVariantMap{{"Element0/BASIC/PCMODE", 1}, {"Element0/BASIC/PARAM1", "2.5"},
                           {"Element0/BASIC/PARAM2", 0.25}}
            << 0x0F << QVariantMap()
            << with({{5, "PcFormula=PcradioButton2"}, {7, "P1Edit=2.5000 off"}, {8, "P2Edit=0.2500 off"}});
        QTest::newRow("IEC60076 after IEC76-1 frees them")
            << QVariantMap{{"Element0/BASIC/PCMODE", 0}} << 0x0F << QVariantMap{{"FormulaView|PcFormula", 1}}
            << defaults;
        // Mask 0x0C has bits 2 and 3 set, so elements 0 and 1 are absent. The 0 stored for element
        // 0 is passed over and the 1 of element 2 decides, which locks the fields.
        QTest::newRow("Pc of the first element present")
            << QVariantMap{{"Element0/BASIC/PCMODE", 0}, {"Element2/BASIC/PCMODE", 1}} << 0x0C << QVariantMap()
            << with({{5, "PcFormula=PcradioButton2"}, {7, "P1Edit=0.5000 off"}, {8, "P2Edit=0.5000 off"}});
    }
    void fillShowsTheStoredChoicesAndSendsNothing()
    {
        QFETCH(QVariantMap, stored);
        QFETCH(int, boards);
        QFETCH(QVariantMap, before);
        QFETCH(QStringList, expected);
        // Replaces the boards set by init(). It comes before the opening because the fill depends
        // on which elements are present.
        HubFixture::sendConfig(boardsOf(quint32(boards)));
        store(stored);
        preset(before);

        container()->showWidget();

        QCOMPARE(shown(), expected);
        // The log was last cleared in init(), so the new configuration and the preset have to be
        // as silent as the fill itself.
        QCOMPARE(pageCommands(), QList<QByteArray>());
    }

    // The last two columns name just the settings and states a row cares about, while the command
    // list must match completely.
    void clickIsStoredAndSent_data()
    {
        QTest::addColumn<QVariantMap>("stored");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QList<QByteArray>>("commands");
        QTest::addColumn<QVariantMap>("storedAfter");
        QTest::addColumn<QStringList>("shownAfter");

        // The button is already checked, yet the click is sent again. Compare the minimum order,
        // where repeating the stored choice sends nothing.
        QTest::newRow("180 degrees clicked again")
            << QVariantMap{{"GUI/Measure/Degree", 180}} << "Degree View|radioBtn_180"
            << QList<QByteArray>{"USER:DEGRess 180\n"} << QVariantMap{{"GUI/Measure/Degree", 180}}
            << QStringList{"Degree=radioBtn_180"};
        // -30.5 becomes -30.5 + 360 = 329.5, while 20 is already in range and stays.
        QTest::newRow("360 degrees turns negative phases round")
            << QVariantMap{{"Element0/I/CurrentPhase", -30.5}, {"Element1/I/CurrentPhase", 20}}
            << "Degree View|radioBtn_360" << QList<QByteArray>{"USER:DEGRess 360\n"}
            << QVariantMap{{"GUI/Measure/Degree", 360}, {"Element0/I/CurrentPhase", 329.5},
                           {"Element1/I/CurrentPhase", 20}}
            << QStringList{"Degree=radioBtn_360"};
        // 270 becomes 270 - 360 = -90. Element 7 has no board under the mask 0x0F, so stored
        // phases of absent elements are converted too.
        QTest::newRow("180 degrees brings phases above 180 down")
            << QVariantMap{{"GUI/Measure/Degree", 360}, {"Element7/I/CurrentPhase", 270}}
            << "Degree View|radioBtn_180" << QList<QByteArray>{"USER:DEGRess 180\n"}
            << QVariantMap{{"GUI/Measure/Degree", 180}, {"Element7/I/CurrentPhase", -90}}
            << QStringList{"Degree=radioBtn_180"};
        QTest::newRow("minimum order 1")
            << QVariantMap() << "HarmonicSettingView|MinimumTimes1"
            << QList<QByteArray>{":MEASure:HARMonic:SETTings MIN, 1\n"} << QVariantMap{{"GUI/PLL/MINORDER", 1}}
            << QStringList{"MinimumTimes=MinimumTimes1"};
        // The stored order is already 0, and choosing it again must produce no command at all.
        QTest::newRow("minimum order unchanged")
            << QVariantMap{{"GUI/PLL/MINORDER", 0}} << "HarmonicSettingView|MinimumTimes0" << QList<QByteArray>()
            << QVariantMap{{"GUI/PLL/MINORDER", 0}} << QStringList{"MinimumTimes=MinimumTimes0"};
        // A single command goes out, but the setting is written for the elements without a board
        // as well, as element 7 shows.
        QTest::newRow("THD over the total")
            << QVariantMap() << "HarmonicSettingView|THDFormula1"
            << QList<QByteArray>{":MEASure:HARMonic:SETTings THD, 0\n"}
            << QVariantMap{{"Element0/HARM/Denominator", 0}, {"Element7/HARM/Denominator", 0}}
            << QStringList{"THDFormula=THDFormula1"};
        // Nothing is stored and THDFormula0 is merely the default shown. The click still has to
        // write the 1 and send it.
        QTest::newRow("THD over the fundamental clicked again")
            << QVariantMap() << "HarmonicSettingView|THDFormula0"
            << QList<QByteArray>{":MEASure:HARMonic:SETTings THD, 1\n"}
            << QVariantMap{{"Element0/HARM/Denominator", 1}, {"Element7/HARM/Denominator", 1}}
            << QStringList{"THDFormula=THDFormula0"};
        // The position in this list is the value stored, and the button number is one higher:
        // "UMEAN,IRMS" at position 2 belongs to SradioButton3. Entries must keep their order.
        const QList<QPair<const char *, const char *>> sFormulas{{"URMS,IRMS", "clicked again"},
                                                                  {"UDC,IDC", ""},
                                                                  {"UMEAN,IRMS", ""},
                                                                  {"UMEAN,IMEAN", ""},
                                                                  {"URMEAN,IRMEAN", ""}};
        for (int id = 0; id < sFormulas.size(); ++id) {
            const QString button = QStringLiteral("SradioButton%1").arg(id + 1);
            // The first row is marked "clicked again" because an empty store already shows
            // SradioButton1; the command is expected all the same.
            QTest::addRow("S %s %s", sFormulas.at(id).first, sFormulas.at(id).second)
                << QVariantMap() << QStringLiteral("FormulaView|") + button
                << QList<QByteArray>{QByteArray("FORMula:UICalc ") + sFormulas.at(id).first + '\n'}
                << QVariantMap{{"Power/POWER/SCalcMode", id}} << QStringList{"SFormula=" + button};
        }
        QTest::newRow("Type 3") << QVariantMap() << "FormulaView|SQradioButton3"
                                << QList<QByteArray>{"FORMula:PCalc type3\n"}
                                << QVariantMap{{"Power/POWER/PCalcMode", 2}} << QStringList{"SQFormula=SQradioButton3"};
        QTest::newRow("IEC76-1 locks the parameters")
            << QVariantMap() << "FormulaView|PcradioButton2" << QList<QByteArray>{"FORMula:ZentoPCalc IEC\n"}
            << QVariantMap{{"Element0/BASIC/PCMODE", 1}}
            << QStringList{"PcFormula=PcradioButton2", "P1Edit=0.5000 off", "P2Edit=0.5000 off"};
        // The opening locks the fields through the stored 1, so the click has something to free.
        // P2 keeps its stored 1.25, and P1 shows the default because nothing is stored for it.
        QTest::newRow("IEC60076 frees them")
            << QVariantMap{{"Element0/BASIC/PCMODE", 1}, {"Element0/BASIC/PARAM2", "1.25"}}
            << "FormulaView|PcradioButton1" << QList<QByteArray>{"FORMula:ZentoPCalc IEEE\n"}
            << QVariantMap{{"Element0/BASIC/PCMODE", 0}}
            << QStringList{"PcFormula=PcradioButton1", "P1Edit=0.5000 on", "P2Edit=1.2500 on"};
    }
    void clickIsStoredAndSent()
    {
        QFETCH(QVariantMap, stored);
        QFETCH(QString, button);
        QFETCH(QList<QByteArray>, commands);
        QFETCH(QVariantMap, storedAfter);
        QFETCH(QStringList, shownAfter);
        store(stored);
        openOn(viewOf(button).constData());
        // Drops whatever the opening produced, so the comparison below counts the click alone.
        QVERIFY(m_log->clear());

        QTest::mouseClick(control<QRadioButton>(button), Qt::LeftButton);

        QCOMPARE(pageCommands(), commands);
        // Compared as numbers, so a value may be kept as an integer, a decimal or text without
        // failing the row.
        for (auto entry = storedAfter.cbegin(); entry != storedAfter.cend(); ++entry)
            QCOMPARE(m_settings->value(entry.key()).toDouble(), entry.value().toDouble());
        // Looks for the named states anywhere in the list; on failure the message shows the
        // complete list.
        const QStringList states = shown();
        for (const QString &state : shownAfter)
            QVERIFY2(states.contains(state), qPrintable(states.join(", ")));
    }

    // The model stores the degree and announces it before the page sends it.
    void degreeIsStoredAndAnnouncedBeforeItIsSent()
    {
        openOn(DegreePage);
        // Created after the page is open, so an announcement made by the fill would not be
        // counted.
        QSignalSpy announced(m_model.get(), &GcfgDataMeasure::measureDegreeChanged);
        QStringList atSend;
        // Stands in for the normal way out and notes, at the very moment of sending, what is
        // stored and how often the signal came. It still passes the command on, so the instrument
        // receives it as usual.
        View::setCommandSink([&](const QString &text) {
            atSend << QStringLiteral("%1 after %2 stored, %3 announced")
                          .arg(text.trimmed())
                          .arg(m_settings->value(QStringLiteral("GUI/Measure/Degree")).toInt())
                          .arg(announced.count());
            ConnectManager::instance()->sendCommand(text);
        });

        QTest::mouseClick(control<QRadioButton>("Degree View|radioBtn_360"), Qt::LeftButton);
        // The sink is shared by the views and outlives this test, while the one above refers to
        // local variables. It has to be replaced before the function returns, and before any check
        // that could return early.
        View::setCommandSink([](const QString &text) { ConnectManager::instance()->sendCommand(text); });

        QCOMPARE(atSend, QStringList{"USER:DEGRess 360 after 360 stored, 1 announced"});
        QCOMPARE(announced.first().first().toInt(), 360);
    }

    // The maximum order is shown disabled by the form and usable once the
    // model's fill finds the instrument idle.
    void finishedEditIsWrittenBackStoredAndSent_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shownAfter");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("storedAfter");
        QTest::addColumn<QList<QByteArray>>("commands");
        // The field pads to four decimals, but the store and the command carry the short form: 1.5
        // is shown as "1.5000" and sent as "1,1.5", where the first 1 is the parameter's number.
        QTest::newRow("P1 1.5") << "FormulaView|P1Edit" << "1.5" << "1.5000" << "Element0/BASIC/PARAM1"
                                << QVariant("1.5") << QList<QByteArray>{"FORMula:ZentoPCalc:PARAm 1,1.5\n"};
        QTest::newRow("P2 at the top") << "FormulaView|P2Edit" << "9.9999" << "9.9999" << "Element0/BASIC/PARAM2"
                                       << QVariant("9.9999")
                                       << QList<QByteArray>{"FORMula:ZentoPCalc:PARAm 2,9.9999\n"};
        // The 1 is accepted and the 2 refused as it is typed, because 12 would leave the range.
        // The edit then finishes with 1.
        QTest::newRow("P2 takes no digit beyond the range")
            << "FormulaView|P2Edit" << "12" << "1.0000" << "Element0/BASIC/PARAM2" << QVariant("1")
            << QList<QByteArray>{"FORMula:ZentoPCalc:PARAm 2,1\n"};
        // Zero is no valid parameter. The 0.5 shown before the edit comes back, and it is stored
        // and sent like a typed value.
        QTest::newRow("P1 zero falls back to the value shown")
            << "FormulaView|P1Edit" << "0" << "0.5000" << "Element0/BASIC/PARAM1" << QVariant("0.5")
            << QList<QByteArray>{"FORMula:ZentoPCalc:PARAm 1,0.5\n"};
        // The fifth decimal is refused while typing, so the result is 0.1234 and nothing is
        // rounded.
        QTest::newRow("P1 takes four decimals")
            << "FormulaView|P1Edit" << "0.12345" << "0.1234" << "Element0/BASIC/PARAM1" << QVariant("0.1234")
            << QList<QByteArray>{"FORMula:ZentoPCalc:PARAm 1,0.1234\n"};
        // Kept as a number, where the two parameters above are kept as text; the sent text follows
        // the field without padding.
        QTest::newRow("maximum order 250") << "HarmonicSettingView|MaximumTimes" << "250" << "250"
                                           << "GUI/PLL/MAXORDER" << QVariant(250)
                                           << QList<QByteArray>{":MEASure:HARMonic:SETTings MAX, 250\n"};
    }
    void finishedEditIsWrittenBackStoredAndSent()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, shownAfter);
        QFETCH(QString, key);
        QFETCH(QVariant, storedAfter);
        QFETCH(QList<QByteArray>, commands);
        openOn(viewOf(field).constData());
        auto *edit = control<QLineEdit>(field);
        // A widget holds the keyboard focus only in an active window, so the window is activated
        // and waited for before the field is given the focus.
        QApplication::setActiveWindow(edit->window());
        QVERIFY(QTest::qWaitForWindowActive(edit->window()));
        // The field that the window gave the focus finishes its edit as it loses it.
        edit->setFocus();
        QTRY_VERIFY(edit->hasFocus());
        // Moving the focus may have finished the edit of another field and sent its value.
        // Clearing here keeps that out of the comparison.
        QVERIFY(m_log->clear());

        // Typing replaces the selection; without it the digits would be added to the text already
        // shown. The keys arrive one at a time, so the field can refuse single characters.
        edit->selectAll();
        QTest::keyClicks(edit, typed);
        // Return ends the edit, and that is what triggers the write-back, the storing and the
        // sending.
        QTest::keyClick(edit, Qt::Key_Return);

        QCOMPARE(edit->text(), shownAfter);
        QCOMPARE(m_settings->value(key), storedAfter);
        QCOMPARE(pageCommands(), commands);
    }

    // The translation step puts the form's texts back: P1 empty until the
    // next opening, P2 and the maximum order as the model wrote them.
    void retranslationEmptiesP1Only()
    {
        store({{"Element0/BASIC/PARAM1", "0.75"}, {"Element0/BASIC/PARAM2", "1.25"}, {"GUI/PLL/MAXORDER", 250}});
        container()->showWidget();

        // Repeats the translation step on a panel that is already open, so no new fill follows it
        // to cover up its effect.
        container()->onShow();

        QCOMPARE(control<QLineEdit>("FormulaView|P1Edit")->text(), QString());
        QCOMPARE(control<QLineEdit>("FormulaView|P2Edit")->text(), QStringLiteral("1.2500"));
        QCOMPARE(control<QLineEdit>("HarmonicSettingView|MaximumTimes")->text(), QStringLiteral("250"));
        // These two texts come from the form itself and confirm that the step leaves its captions
        // in place.
        QCOMPARE(control<QLabel>("HarmonicSettingView|THDLabel")->text(), QStringLiteral("THD Formula"));
        QCOMPARE(control<QRadioButton>("FormulaView|SQradioButton3")->text(), QStringLiteral("Type 3"));
        QCOMPARE(pageCommands(), QList<QByteArray>());
        // The emptied field was a matter of display only: the store still holds 0.75, and a new
        // opening brings it back as "0.7500".
        container()->closeWidget();
        container()->showWidget();
        QCOMPARE(control<QLineEdit>("FormulaView|P1Edit")->text(), QStringLiteral("0.7500"));
    }

    // What a user sees: the parameter fields drawn locked after a fill with
    // IEC76-1, and usable with the stored values after a click on IEC60076.
    void formulaPageDrawsItsParameterFields()
    {
        // The look is checked before the page is opened, because the test below judges the fields
        // by the program's own pictures.
        ProgramLook look;
        QVERIFY(look.isComplete());
        store({{"Element0/BASIC/PCMODE", 1}, {"Element0/BASIC/PARAM1", "0.25"}, {"Element0/BASIC/PARAM2", "3"}});
        openOn(FormulaPage);
        QWidget *page = form(FormulaPage);
        // Judges the fields by what is painted, not by their properties. Each one is cut out of a
        // grab of the page and counts as locked if it is closer to the disabled picture than to
        // the usable one.
        const auto drawn = [&] {
            const QImage image = page->grab().toImage();
            QStringList fields;
            for (const char *name : {"P1Edit", "P2Edit"}) {
                QWidget *edit = page->findChild<QWidget *>(name);
                const QImage area = image.copy(edit->geometry());
                const bool locked = pictureDistance(area, FieldPictures.at(1)) < pictureDistance(area, FieldPictures.at(0));
                // Records the texts the field paints. They are joined with a bar, so a second text
                // drawn by mistake would show up in the comparison.
                RecordingPaintDevice device(edit->size());
                device.record(edit);
                fields << QLatin1String(name) + (locked ? " locked " : " usable ") + device.textList().join('|');
            }
            return fields;
        };

        QCOMPARE(drawn(), (QStringList{"P1Edit locked 0.2500", "P2Edit locked 3.0000"}));

        QTest::mouseClick(control<QRadioButton>("FormulaView|PcradioButton1"), Qt::LeftButton);

        QCOMPARE(drawn(), (QStringList{"P1Edit usable 0.2500", "P2Edit usable 3.0000"}));
        // One command since init() cleared the log: neither the opening nor the two drawings sent
        // anything.
        QCOMPARE(pageCommands(), QList<QByteArray>{"FORMula:ZentoPCalc IEEE\n"});
    }
};

// Supplies main() with an application object. The class is declared in this source file, so its
// generated moc code has to be included after it.
QTEST_MAIN(TestMeasureFormulaPages)
#include "tst_measureformulapages.moc"
