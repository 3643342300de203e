// The wiring page: its strip, its formula editor and its form on their own,
// then the page in the real settings container, filled by the measure model
// and operated against the simulated instrument over loopback.
#include "ComboBox.h"
#include "ConfigModelFixture.h"
#include "EfficiencyFormulaComboBox.h"
#include "EfficiencyFormulaWidget.h"
#include "GcfgDataMeasure.h"
#include "GcfgDataSystem.h"
#include "HubFixture.h"
#include "InstrumentCommandLog.h"
#include "MeasurePageSession.h"
#include "MessageCapture.h"
#include "ProgramLook.h"
#include "RecordingPaintDevice.h"
#include "SessionFixture.h"
#include "TestSupport.h"
#include "WiringCombinationWidget.h"
#include "WiringMode.h"
#include "WiringView.h"
#include "WiringWidget.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QLabel>
#include <QPicture>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabWidget>
#include <QTimer>
#include <QTranslator>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

using Values = QMap<QString, QVariant>;

// Used for one board in refusedRequestLeavesTheStrip, so that the group asked for on elements 3 to
// 5 would mix two board types.
constexpr quint32 BoardType2 = 2;
// Bound for the 1-based element numbers in the widget names. The strip's own calls and signals
// count the start element from 0, so element 3 is "3" in a name but 2 in a request.
constexpr int Elements = WiringCombinationWidget::ElementCount;
// Compared as a whole with the messages the host collected, so the "Error|" part has to match as
// well as the wording.
const QString SameTypeMessage =
    QStringLiteral("Error|Only the elements of same type can be configured into the same wiring system.");
// The spellings differ on purpose: the strip's group request is expected as "MEASure:WIRing"
// without a leading colon, while the delta, sigma, formula and sum commands start with
// ":MEASure:WIRIng".
const QList<QByteArray> WiringPrefixes{"MEASure:WIRing", ":MEASure:WIRIng", ":WIRIng"};

// A signal's emissions as "a:b" texts; a string list argument as "[a,b]".
QStringList emissions(const QSignalSpy &spy)
{
    // One text per emission, in order of arrival, so comparing the list checks number, order and
    // arguments at once. A wiring request for mode 4 at start element 2 becomes "2:4".
    QStringList texts;
    for (const QList<QVariant> &arguments : spy) {
        QStringList parts;
        for (const QVariant &argument : arguments) {
            // An argument may be a QVariant held inside a QVariant. It is unwrapped first, as
            // otherwise the type test below would see the wrapper and miss a string list.
            const QVariant value = argument.userType() == QMetaType::QVariant ? argument.value<QVariant>() : argument;
            if (value.userType() == QMetaType::QStringList)
                parts << QLatin1Char('[') + value.toStringList().join(',') + QLatin1Char(']');
            else
                parts << value.toString();
        }
        texts << parts.join(':');
    }
    return texts;
}

template <class Control>
Control *child(QObject *parent, const QString &name)
{
    // Searches the whole tree below the parent and gives null when name or type does not match.
    // Callers use the result directly, so the names in these tests must equal the object names in
    // the forms.
    return parent->findChild<Control *>(name);
}

// Each element's wiring label and delta button as drawn: "text@width" or
// "-" when hidden, e.g. "3P4W@199|Star->Delta".
QStringList columns(WiringCombinationWidget *strip)
{
    // The widths show how far a column spans: a single element is 63 wide, a pair 131 (2 * 63 + 5)
    // and a group of three 199 (3 * 63 + 2 * 5). isHidden() reads a widget's own state, so an
    // ancestor that is not shown does not turn the entry into "-".
    QStringList shown;
    for (int element = 1; element <= Elements; ++element) {
        auto *label = child<QLabel>(strip, QStringLiteral("wiringCombinationLabel%1").arg(element));
        auto *delta = child<QPushButton>(strip, QStringLiteral("wiringButton%1").arg(element));
        const QString labelPart =
            label->isHidden() ? QStringLiteral("-") : QStringLiteral("%1@%2").arg(label->text()).arg(label->width());
        const QString deltaPart =
            delta->isHidden() ? QStringLiteral("-") : QStringLiteral("%1@%2").arg(delta->text()).arg(delta->width());
        shown << labelPart + '|' + deltaPart;
    }
    return shown;
}

// The recorded groups as "first:size:mode".
QStringList groups(const WiringCombinationWidget *strip)
{
    // Keys are the 1-based first elements of groups. A size without a recorded mode shows as -1,
    // which makes the two maps drifting apart visible in a comparison.
    QStringList recorded;
    for (auto size = strip->recordedSizes().cbegin(); size != strip->recordedSizes().cend(); ++size)
        recorded << QStringLiteral("%1:%2:%3").arg(size.key()).arg(size.value()).arg(strip->recordedModes().value(size.key(), -1));
    return recorded;
}

// Presses picture button `number` (1 to 5) of the pop-up once it shows; 0
// closes the pop-up without a choice.
void answerPopup(WiringMode *popup, int number)
{
    // Must be called before the click that opens the pop-up: the timer then answers from the event
    // loop even if the click does not return until the pop-up closes. As the pop-up's child, the
    // timer cannot outlive it.
    auto *poll = new QTimer(popup);
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, popup, [popup, poll, number] {
        if (!popup->isVisible())
            return;
        // deleteLater() takes effect only back in the event loop, so the timer is also stopped
        // here. Otherwise a further tick could answer the pop-up twice while the first answer is
        // being handled.
        poll->deleteLater();
        poll->stop();
        if (number == 0)
            popup->reject();
        else
            QTest::mousePress(child<QPushButton>(popup, QStringLiteral("pushButton_%1").arg(number)), Qt::LeftButton);
    });
    poll->start();
}

// A user's pick in the box's pop-up list, confirmed with Return.
bool choose(QComboBox *box, const QString &text)
{
    // findText() wants the exact text, case included. A missing item returns false, which the
    // caller's QVERIFY turns into a failure.
    const int index = box->findText(text);
    if (index < 0)
        return false;
    box->showPopup();
    QAbstractItemView *list = box->view();
    if (!QTest::qWaitFor([list] { return list->isVisible(); }))
        return false;
    // Making the row current in the list merely highlights it. Return commits it the way a user's
    // pick does, so the box reports it as a user action, which setting the box's index from code
    // would not do.
    list->setCurrentIndex(list->model()->index(index, 0));
    QTest::keyClick(list, Qt::Key_Return);
    return QTest::qWaitFor([list] { return !list->isVisible(); });
}

// A user's click on a button, scrolled into view first; on a check box, on
// the part that takes clicks. A checkable button is waited for until it has
// turned, as the page's kinetic scroll area may hand the press on later.
bool press(QAbstractButton *button)
{
    // The centre serves for push buttons. A check box wider than its indicator and text ignores
    // clicks outside them, so its spot is the centre of the clickable part given by the style.
    QPoint spot = button->rect().center();
    if (auto *box = qobject_cast<QCheckBox *>(button)) {
        QStyleOptionButton option;
        option.initFrom(box);
        spot = box->style()->subElementRect(QStyle::SE_CheckBoxClickRect, &option, box).center();
    }
    // Walks up through all parents, since scroll areas may be nested and each has to bring the
    // button into its own view.
    for (QWidget *up = button->parentWidget(); up; up = up->parentWidget()) {
        if (auto *area = qobject_cast<QScrollArea *>(up))
            area->ensureWidgetVisible(button);
    }
    // Read before the click, as the wait compares against it. For a button that is not checkable
    // the result is true at once and says nothing about the click's effect; the caller must check
    // that itself.
    const bool wasChecked = button->isChecked();
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, spot);
    return !button->isCheckable() || QTest::qWaitFor([button, wasChecked] { return button->isChecked() != wasChecked; });
}

// Steps on a strip: "init <start> <count> <type> <delta>", "pick <element>
// <pop-up button>" and "feedback <0|1>".
void runSteps(WiringCombinationWidget *strip, const QStringList &steps)
{
    // "init" counts its start from 0 and "pick" its element from 1: "init 1 2 1 2" makes a group
    // of elements 2 and 3, while "pick 3 4" clicks element 3. Any other first word is run as
    // feedback.
    for (const QString &step : steps) {
        const QStringList words = step.split(' ');
        if (words.first() == QLatin1String("init")) {
            strip->onInitWiring(words.at(1).toInt(), words.at(2).toInt(), words.at(3).toInt(),
                                ZentoDeltaCalculateType(words.at(4).toInt()));
        } else if (words.first() == QLatin1String("pick")) {
            // Armed before the click below, because the pop-up may hold that click until it is
            // answered.
            answerPopup(strip->popup(), words.at(2).toInt());
            QTest::mouseClick(child<QPushButton>(strip, QStringLiteral("wiringCombination%1").arg(words.at(1))),
                              Qt::LeftButton);
        } else {
            strip->onWiringModeFeedback(words.at(1) == QLatin1String("1"));
        }
    }
}

// Three dashes stand for an element that has not been in a group, four for one whose group was
// dissolved. The tests keep the two apart.
const QString Single = QStringLiteral("1P2W@63|---@63");
const QString Dissolved = QStringLiteral("1P2W@63|----@63");
const QString Hidden = QStringLiteral("-|-");

QStringList singles()
{
    // Needs one entry per element, since columns() returns Elements entries and the lists are
    // compared whole.
    return QStringList{Single, Single, Single, Single, Single, Single, Single, Single};
}

QStringList withColumns(QStringList shown, const QMap<int, QString> &changes)
{
    // Keys are 1-based elements, hence the - 1. The list came in by value, so the caller's copy
    // stays as it was.
    for (auto change = changes.cbegin(); change != changes.cend(); ++change)
        shown[change.key() - 1] = change.value();
    return shown;
}

} // namespace

// Runs two kinds of test: some build a strip, editor or form of their own and watch its signals,
// the others drive the page in the session's settings container and compare the commands logged at
// the simulated instrument and the stored settings. The session is started once and shared, so
// init() resets store, boards, messages and log before each test or data row. Container tests
// first fill the store, then open the page, then clear the log, so that what the fill sent is not
// taken for the user's action.
class TestWiringPage : public QObject, protected MeasurePageSession<>
{
    Q_OBJECT

private:

    // Looked up by view name on each call instead of being kept. form() relies on this view's form
    // being a WiringWidget, as its cast is not checked.
    View *page() { return m_host.getSettingView()->findView(QStringLiteral("Wiring View")); }
    WiringWidget *form() { return static_cast<WiringWidget *>(page()->form()); }
    WiringCombinationWidget *strip() { return form()->combination(); }
    template <class Control>
    Control *control(const QString &name)
    {
        // Searches below the wiring form, so a widget of the same name on another page of the
        // container is not picked up.
        return child<Control>(form(), name);
    }
    // The panel open on the wiring page, filled from the store.
    void openPage()
    {
        // The wiring page is a tab inside the measure page, which is itself a tab of the
        // container. Both tab widgets have to be switched, the outer one and the inner one, before
        // the form can become visible.
        SettingView *container = m_host.getSettingView();
        container->showWidget();
        container->form()->findChild<QTabWidget *>("settingTabWidget")
            ->setCurrentWidget(container->findView(QStringLiteral("Measure View"))->form());
        container->findView(QStringLiteral("Measure View"))
            ->form()
            ->findChild<QTabWidget *>("measureTabWidget")
            ->setCurrentWidget(form());
        QVERIFY(QTest::qWaitFor([this] { return form()->isVisible(); }));
    }
    QList<QByteArray> wiringCommands()
    {
        // The mark is waited for before the lines are read, so that commands still on their way
        // are in the log. If it does not arrive, the returned text matches no expected list and
        // shows the reason in the failure.
        if (!m_log->mark())
            return {QByteArray("mark never arrived")};
        const QList<QByteArray> lines = m_log->linesStartingWith(WiringPrefixes);
        // Leaves the log empty, so a second call returns what was sent since the first.
        m_log->clear();
        return lines;
    }
    void store(const Values &values)
    {
        // Writes straight to the store. Call it before openPage(), whose fill reads these values.
        for (auto value = values.cbegin(); value != values.cend(); ++value)
            m_settings->setValue(value.key(), value.value());
    }

private slots:
    void initTestCase()
    {
        // Qt needs the type registered by name before a queued connection can carry it.
        qRegisterMetaType<QList<int>>();
        Options options;
        options.systemModel = true;
        QVERIFY(startSession(options));
        // The test sets the board table itself.
        m_fixture.sessionInstrument->setWiringTableReplies(false);
    }

    void init()
    {
        // Messages and command log are cleared last, so that nothing caused by sending the board
        // configuration is counted for the test. 0xFF has eight bits set, one for each element.
        m_settings->clear();
        HubFixture::sendConfig(boardsOf(0xFF));
        m_host.messages.clear();
        QVERIFY(m_log->clear());
    }

    // Qt Test runs this after failed tests too, so each test starts with the container closed.
    void cleanup() { m_host.getSettingView()->closeWidget(); }

    void cleanupTestCase() { stopSession(); }

    // The strip on its own: requests go up, only a positive feedback regroups.
    void stripRegroupsOnPositiveFeedbackOnly_data()
    {
        // The pop-up's buttons 1, 2, 3 and 4 ask for modes 0, 1, 2 and 4, so button and mode
        // numbers are not a fixed step apart. Requests read "start:mode" with the start counted
        // from 0, records "first:size:mode" with the first element counted from 1.
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("requests");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("recorded");
        QTest::addColumn<int>("warnings");
        // The stored group covers elements 2 and 3. 3P4W from element 3 needs 3 to 5 and takes
        // element 3 out of it, so element 2 falls back to a dissolved single and its record goes.
        QTest::newRow("3P4W on element 3 dissolves the 1P3W at 2")
            << QStringList{"init 1 2 1 2", "pick 3 4", "feedback 1"} << QStringList{"2:4"}
            << withColumns(singles(), {{2, Dissolved}, {3, "3P4W@199|Star->Delta@199"}, {4, Hidden}, {5, Hidden}})
            << QStringList{"3:3:4"} << 0;
        // The stored group covers elements 3 to 5. Making 4 a single breaks it up, and 3 and 5
        // become dissolved singles too, but just element 4, the one asked for, gets a record.
        QTest::newRow("1P2W on element 4 dissolves the 3P4W at 3")
            << QStringList{"init 2 3 4 4", "pick 4 1", "feedback 1"} << QStringList{"3:0"}
            << withColumns(singles(), {{3, Dissolved}, {4, Dissolved}, {5, Dissolved}}) << QStringList{"4:1:0"} << 0;
        // The request goes up before the answer is known. After the refusal both the drawing and
        // the record still show the stored 1P3W pair.
        QTest::newRow("a refusal changes nothing")
            << QStringList{"init 0 2 1 1", "pick 1 4", "feedback 0"} << QStringList{"0:4"}
            << withColumns(singles(), {{1, "1P3W@131|Difference@131"}, {2, Hidden}}) << QStringList{"1:2:1"} << 0;
        QTest::newRow("no feedback, no change")
            << QStringList{"init 0 2 1 1", "pick 1 2"} << QStringList{"0:1"}
            << withColumns(singles(), {{1, "1P3W@131|Difference@131"}, {2, Hidden}}) << QStringList{"1:2:1"} << 0;
        // Nothing is requested, yet the positive feedback that follows is still applied: it
        // records element 1 as a group of one in mode 0, which looks the same as before.
        QTest::newRow("dismissed pop-up asks nothing")
            << QStringList{"pick 2 0", "feedback 1"} << QStringList{}
            << singles() << QStringList{"1:1:0"} << 0;
        // A 3P3W group spans two elements and gets its delta text with the regrouping, without a
        // click on the delta button.
        QTest::newRow("3P3W gets the 3V3A delta of a new group")
            << QStringList{"pick 5 3", "feedback 1"} << QStringList{"4:2"}
            << withColumns(singles(), {{5, "3P3W@131|3P3W->3V3A@131"}, {6, Hidden}}) << QStringList{"5:2:2"} << 0;
        QTest::newRow("stored 3V3A at element 6")
            << QStringList{"init 5 3 3 3"} << QStringList{}
            << withColumns(singles(), {{6, "3P3W(3V3A)@199|Delta->Star@199"}, {7, Hidden}, {8, Hidden}})
            << QStringList{"6:3:3"} << 0;
        // An ignored group leaves no record and no change in the columns, and logs exactly one
        // warning.
        QTest::newRow("stored count 0 at element 6 is ignored")
            << QStringList{"init 5 0 1 1"} << QStringList{} << singles() << QStringList{} << 1;
        // Start 5 plus count 4 gives 9, past the eight elements.
        QTest::newRow("stored count 4 at element 6 is ignored")
            << QStringList{"init 5 4 4 4"} << QStringList{} << singles() << QStringList{} << 1;
        QTest::newRow("stored count 5 at element 6 is ignored")
            << QStringList{"init 5 5 4 4"} << QStringList{} << singles() << QStringList{} << 1;
        // Three elements are a valid size, as in the 3P4W rows above. It is the place that fails:
        // start 6 plus 3 gives 9, more than 8.
        QTest::newRow("stored 3P4W at element 7 runs past element 8")
            << QStringList{"init 6 3 4 4"} << QStringList{} << singles() << QStringList{} << 1;
    }
    void stripRegroupsOnPositiveFeedbackOnly()
    {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, requests);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, recorded);
        QFETCH(int, warnings);
        // Each row gets a new strip, so no group is carried over from the row before.
        WiringCombinationWidget strip;
        strip.show();
        QSignalSpy asked(&strip, &WiringCombinationWidget::wiringModeChanged);
        MessageCapture log(MessageCapture::PassOn);

        // Spy and message capture must exist before this, as both record from their creation on.
        runSteps(&strip, steps);

        QCOMPARE(emissions(asked), requests);
        QCOMPARE(columns(&strip), shown);
        QCOMPARE(groups(&strip), recorded);
        // Warnings are found by the method name in their text, so renaming onInitWiring changes
        // this count.
        QCOMPARE(log.containing(QStringLiteral("WiringCombinationWidget::onInitWiring")).size(), warnings);
    }

    void deltaButtonToggles_data()
    {
        // The button is clicked twice. Pairs switch between Difference and P3W3_V3A3 and end where
        // they began, so both directions are covered. Singles, 3P4W and 3V3A groups report nothing
        // and keep their text.
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("element");
        QTest::addColumn<QStringList>("reported");
        QTest::addColumn<QString>("shown");
        QTest::newRow("1P3W from Difference") << "init 0 2 1 1" << 1 << QStringList{"0:P3W3_V3A3", "0:Difference"}
                                              << "Difference";
        QTest::newRow("3P3W from 3V3A") << "init 2 2 2 2" << 3 << QStringList{"2:Difference", "2:P3W3_V3A3"}
                                        << "3P3W->3V3A";
        QTest::newRow("single element") << "init 4 1 0 0" << 5 << QStringList{} << "---";
        QTest::newRow("3P4W group") << "init 0 3 4 4" << 1 << QStringList{} << "Star->Delta";
        QTest::newRow("3V3A group") << "init 3 3 3 3" << 4 << QStringList{} << "Delta->Star";
    }
    void deltaButtonToggles()
    {
        QFETCH(QString, stored);
        QFETCH(int, element);
        QFETCH(QStringList, reported);
        QFETCH(QString, shown);
        WiringCombinationWidget strip;
        strip.show();
        runSteps(&strip, {stored});
        // Created after the stored group is set, so that it records the clicks alone.
        QSignalSpy delta(&strip, &WiringCombinationWidget::deltaChanged);
        auto *button = child<QPushButton>(&strip, QStringLiteral("wiringButton%1").arg(element));

        QTest::mouseClick(button, Qt::LeftButton);
        QTest::mouseClick(button, Qt::LeftButton);

        QCOMPARE(emissions(delta), reported);
        QCOMPARE(button->text(), shown);
    }

    void boardListShowsTheInstalledColumns_data()
    {
        // A 0 in the board list means an empty slot, and slots beyond the end of the list count as
        // empty. A hidden column leaves its neighbours in place: with {1, 0, 1} columns 1 and 3
        // stay visible.
        QTest::addColumn<QList<int>>("boards");
        QTest::addColumn<QList<bool>>("visible");
        QTest::newRow("slot 8 empty") << QList<int>{1, 1, 1, 1, 1, 1, 1, 0}
                                      << QList<bool>{true, true, true, true, true, true, true, false};
        QTest::newRow("short list: the rest empty")
            << QList<int>{1, 0, 1} << QList<bool>{true, false, true, false, false, false, false, false};
    }
    void boardListShowsTheInstalledColumns()
    {
        QFETCH(QList<int>, boards);
        QFETCH(QList<bool>, visible);
        WiringCombinationWidget strip;
        strip.show();

        strip.onCurrentBoardCount(boards);

        for (int element = 1; element <= Elements; ++element) {
            // The four widgets of a column are checked one by one, as a column counts as shown or
            // hidden only when all of them are.
            for (const char *format : {"wiringCombination%1", "wiringCombinationLabel%1", "wiringButton%1",
                                       "connectionCompensation%1"}) {
                const QString name = QString::fromLatin1(format).arg(element);
                QVERIFY2(!child<QWidget>(&strip, name)->isHidden() == visible.at(element - 1), qPrintable(name));
            }
        }
    }

    void compensationChoicesAreReportedByElement()
    {
        WiringCombinationWidget strip;
        QSignalSpy chosen(&strip, &WiringCombinationWidget::connectCompensationComboBoxDataChanged);
        // Elements run from 1 to 8, so 9 and 0 are dropped without a report. The call for element
        // 2 is reported although it comes from the program, unlike selections in the formula
        // editor.
        strip.onUpdateCompIndex(9, 1);
        strip.onUpdateCompIndex(0, 1);
        strip.onUpdateCompIndex(2, 2);
        strip.show();
        QVERIFY(choose(child<QComboBox>(&strip, QStringLiteral("connectionCompensation8")), QStringLiteral("U_I")));

        // Reports read "index:element": U_I is item 1, chosen for element 8.
        QCOMPARE(emissions(chosen), (QStringList{"2:2", "1:8"}));
    }

    // The formula editor reports the user's own choices only, each twice.
    void formulaChoicesAreReportedTwice_data()
    {
        // Odd boxes hold numerators and even ones denominators, so comboBox_11 and comboBox_12
        // form η6. The first signal gives both texts and the box number, the second gives side (0
        // numerator, 1 denominator), text and the formula counted from 0. A pick in comboBox_12
        // therefore reports 12 in one and side 1 of formula 5 in the other.
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QStringList>("shownBefore");
        QTest::addColumn<QStringList>("formulas");
        QTest::addColumn<QStringList>("sides");
        const QString sumA = QString::fromUtf8("WP\u2211A");
        QTest::newRow("P1 over 1 in η1") << "comboBox_1" << "P1" << QStringList{}
                                        << QStringList{"[P1,1]:1"} << QStringList{"[0,P1]:0"};
        QTest::newRow("WP∑A under P2 in η6")
            << "comboBox_12" << sumA << QStringList{"comboBox_11=P2"} << QStringList{"[P2," + sumA + "]:12"}
            << QStringList{"[1," + sumA + "]:5"};
        // A pick that changes nothing in the box must still be reported, so a signal that fires on
        // index changes alone would fail this row.
        QTest::newRow("the item already shown again")
            << "comboBox_3" << "P2" << QStringList{"comboBox_3=P2"} << QStringList{"[P2,1]:3"}
            << QStringList{"[0,P2]:1"};
    }
    void formulaChoicesAreReportedTwice()
    {
        QFETCH(QString, box);
        QFETCH(QString, item);
        QFETCH(QStringList, shownBefore);
        QFETCH(QStringList, formulas);
        QFETCH(QStringList, sides);
        EfficiencyFormulaWidget editor;
        editor.show();
        QSignalSpy formula(&editor, &EfficiencyFormulaWidget::efficiencyFomulaComboBoxDataChanged);
        QSignalSpy side(&editor, &EfficiencyFormulaWidget::efficiencyFomulaComboBoxIndexChanged);
        const QString sumA = QString::fromUtf8("WP\u2211A");
        // The two lists differ in their first item, "None" against "1". A filled box shows that
        // item, which is why an untouched denominator appears as "1" in the reports.
        editor.onEfficiencyFormulaNumeratorComboboxList({"None", "P1", "WP1", "P2", sumA});
        editor.onEfficiencyFormulaDemominatorComboboxList({"1", "P1", "WP1", "P2", sumA});
        for (const QString &shown : shownBefore) {
            auto *target = child<QComboBox>(&editor, shown.section('=', 0, 0));
            const int index = target->findText(shown.section('=', 1));
            // mid(9) cuts off "comboBox_". For comboBox_11 that leaves 11, (11 + 1) / 2 gives
            // formula 6, and the odd number means the numerator.
            const int formulaNumber = (target->objectName().mid(9).toInt() + 1) / 2;
            if (target->objectName().mid(9).toInt() % 2 == 1)
                editor.onUpdateNumeratorCompIndex(formulaNumber, index);
            else
                editor.onUpdateDenominatorCompIndex(formulaNumber, index);
        }
        // Refills and selections by program said nothing.
        QCOMPARE(formula.count() + side.count(), 0);

        QVERIFY(choose(child<QComboBox>(&editor, box), item));

        QCOMPARE(emissions(formula), formulas);
        QCOMPARE(emissions(side), sides);
    }

    void formulaSelectionsOutsideTheSixAreIgnored()
    {
        EfficiencyFormulaWidget editor;
        editor.onEfficiencyFormulaNumeratorComboboxList({"None", "P1"});
        // Formula numbers run from 1 to 6. The boxes checked below may be at 0, filled and showing
        // the first item, or at -1, empty; index 1 would mean that one of these calls got through.
        editor.onUpdateNumeratorCompIndex(7, 1);
        editor.onUpdateNumeratorCompIndex(0, 1);
        for (EfficiencyFormulaComboBox *box : editor.findChildren<EfficiencyFormulaComboBox *>())
            QVERIFY2(box->currentIndex() <= 0, qPrintable(box->objectName()));
        // For a formula in range, -1 is a valid index and clears the selection. Formula 6 has its
        // numerator in box 2 * 6 - 1 = 11.
        editor.onUpdateNumeratorCompIndex(6, -1);
        QCOMPARE(child<QComboBox>(&editor, QStringLiteral("comboBox_11"))->currentIndex(), -1);
    }

    // The form on its own: row and column from the object names.
    void sumTermsAndSignsAreReportedByName()
    {
        WiringWidget page;
        page.show();
        QSignalSpy terms(&page, &WiringWidget::setUdf);
        QSignalSpy signs(&page, &WiringWidget::setUdfAddSub);
        // Udf26 is term 6 of sum 2. Rows 0 and 3 in the next two calls lie outside the two sums
        // and must fill no box.
        page.onUpdateUserDefineFormulaComboboxList(2, 6, {"None", "P1", "P2"});
        page.onUpdateUserDefineFormulaComboboxList(0, 6, {"None", "X"});
        page.onUpdateUserDefineFormulaComboboxList(3, 1, {"None", "X"});
        for (ComboBox *box : page.findChildren<ComboBox *>(QRegularExpression("^Udf\\d\\d$")))
            QVERIFY2(box->count() == (box->objectName() == QLatin1String("Udf26") ? 3 : 0), qPrintable(box->objectName()));
        // A refill and a selection say nothing; the selection makes the item current.
        page.onUpdateUserDefineFormulaComboboxText(2, 6, "P1");
        // A text that is not in the list is ignored, so P1 stays current.
        page.onUpdateUserDefineFormulaComboboxText(2, 6, "P7");
        QCOMPARE(child<QComboBox>(&page, "Udf26")->currentIndex(), 1);
        QCOMPARE(child<QComboBox>(&page, "Udf26")->currentText(), QStringLiteral("P1"));
        QCOMPARE(terms.count(), 0);

        QVERIFY(choose(child<QComboBox>(&page, "Udf26"), "P2"));
        QVERIFY(choose(child<QComboBox>(&page, "Udf26"), "None"));
        QVERIFY(press(child<QCheckBox>(&page, "Udf2AddSub5")));
        QVERIFY(press(child<QCheckBox>(&page, "Udf1AddSub1")));

        QCOMPARE(emissions(terms), (QStringList{"2:6:P2", "2:6:None"}));
        // Sign reports read "sum:sign:state", where 2 is Qt::Checked.
        QCOMPARE(emissions(signs), (QStringList{"2:5:2", "1:1:2"}));
    }

    void twoWattmeterSwitchesAreSilentInsideTheBracket()
    {
        WiringWidget page;
        QSignalSpy a(&page, &WiringWidget::twoWtACompensationChanged);
        QSignalSpy c(&page, &WiringWidget::twoWtCCompensationChanged);
        QSignalSpy efficiency(&page, &WiringWidget::etaCompensationChanged);

        // Between the disconnect and connect calls the two switches can be set by the program
        // without being reported as user changes.
        page.onDisconnectTwoWtCompensationSwitch();
        page.updateData("twoWTACompensation", "checked", true);
        page.updateData("twoWTCCompensation", "checked", true);
        page.onConnectTwoWtCompensationSwitch();
        // The second connect must not add a second connection, or unchecking C below would be
        // reported twice instead of once.
        page.onConnectTwoWtCompensationSwitch();
        QCOMPARE(a.count() + c.count(), 0);
        page.updateData("twoWTCCompensation", "checked", false);
        // The efficiency switch is outside this bracket and reports its state, 2 for Qt::Checked,
        // even when the program sets it.
        page.updateData("EfficiencyCompensation", "checked", true);

        QCOMPARE(a.count(), 0);
        QCOMPARE(emissions(c), QStringList{"0"});
        QCOMPARE(emissions(efficiency), QStringList{"2"});
    }

    // The page in the container, against the simulated instrument.
    void popupChoiceRegroupsTheStrip()
    {
        openPage();
        // Drops what opening the page sent, so that the comparison below sees the request alone.
        QVERIFY(m_log->clear());

        answerPopup(strip()->popup(), 4);
        QTest::mouseClick(control<QPushButton>("wiringCombination3"), Qt::LeftButton);

        QCOMPARE(wiringCommands(), QList<QByteArray>{"MEASure:WIRing 3, 3P4W\n"});
        // mid(2, 3) takes elements 3 to 5, the new group: one wide column followed by two hidden
        // ones.
        QCOMPARE(columns(strip()).mid(2, 3),
                 (QStringList{"3P4W@199|Star->Delta@199", Hidden, Hidden}));
        // Store keys count from 0, so ELEMENT2 and ELEMENT3 are elements 3 and 4. Members of a
        // group share one WiringID.
        QCOMPARE(m_settings->value("ELEMENT3/WiringID").toInt(), m_settings->value("ELEMENT2/WiringID").toInt());
        QVERIFY(m_host.messages.isEmpty());
    }

    void refusedRequestLeavesTheStrip()
    {
        // Replaces the uniform boards from init() before the page opens. The request for 3 to 5
        // then covers boards of different types.
        HubFixture::sendConfig(boardsOf(0xFF).element(3, BoardType2));
        openPage();
        // Taken after the fill, so that any difference later comes from the refused request.
        const QStringList before = columns(strip());
        QVERIFY(m_log->clear());

        answerPopup(strip()->popup(), 4);
        QTest::mouseClick(control<QPushButton>("wiringCombination3"), Qt::LeftButton);

        QCOMPARE(m_host.messages, QStringList{SameTypeMessage});
        // The refusal happens on the program's side: the user gets the message and no wiring
        // command goes out.
        QVERIFY(wiringCommands().isEmpty());
        QCOMPARE(columns(strip()), before);
    }

    void userActionReachesTheInstrument_data()
    {
        QTest::addColumn<Values>("settings");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QList<QByteArray>>("commands");
        QTest::addColumn<Values>("stored");
        // Both members carry the same WiringID, while type and delta are stored at the first
        // element. The keys use "ELEMENT0" for the wiring and "Element0" for the delta, and both
        // spellings have to be kept.
        const Values group12{{"ELEMENT0/WiringID", 1}, {"ELEMENT1/WiringID", 1}, {"ELEMENT0/WiringType", 1},
                             {"Element0/DELTA/DeltaCalcType", 1}};
        QTest::newRow("delta of the 1P3W group A")
            << group12 << "press wiringButton1"
            << QList<QByteArray>{":MEASure:WIRIng:DELTa WirA, P3W3_V3A3\n"}
            << Values{{"Element0/DELTA/DeltaCalcType", 2}};
        // The command counts elements from 1 and the store from 0: ELEM2 is kept under Element1.
        // The stored 1 is the position of U_I in the box.
        QTest::newRow("compensation of element 2")
            << Values{} << "choose connectionCompensation2 U_I"
            << QList<QByteArray>{":MEASure:WIRIng:SIGMa ELEM2, U_I\n"}
            << Values{{"Element1/POWER/ChannelCompMode", 1}};
        // Only the numerator is picked, but command and store take both halves, with "1" from the
        // untouched denominator. Eta1 in the command is Eff0 in the store.
        QTest::newRow("η1 is P1 over 1")
            << Values{} << "choose comboBox_1 P1" << QList<QByteArray>{":MEASure:WIRIng:EFFIcient Eta1, P1, 1\n"}
            << Values{{"GUI/UserDef/Eff0-Molecular", "P1"}, {"GUI/UserDef/Eff0-Demominator", "1"}};
        QTest::newRow("term 3 of Udef1")
            << Values{} << "choose Udf13 P2" << QList<QByteArray>{":MEASure:WIRIng:UDEF Udef1, Item3, P2\n"}
            << Values{{"GUI/UserDef/Udef1-member3", "P2"}};
        // The sign before term 3 is number 2 in widget name and command, and operators1 in the
        // store. Checking the box means minus, sent as "Min" and stored as 0.
        QTest::newRow("sign before term 3 of Udef1")
            << Values{} << "press Udf1AddSub2" << QList<QByteArray>{":MEASure:WIRIng:ADDMin Udef1, Item2, Min\n"}
            << Values{{"GUI/UserDef/Udef-operators1", 0}};
        // Starts from a stored P2, so that None is a real change and not the state the box opens
        // with.
        QTest::newRow("None after a fill that showed P2")
            << Values{{"GUI/UserDef/Udef1-member3", "P2"}} << "choose Udf13 None"
            << QList<QByteArray>{":MEASure:WIRIng:UDEF Udef1, Item3, None\n"}
            << Values{{"GUI/UserDef/Udef1-member3", "None"}};
        QTest::newRow("efficiency compensation on")
            << Values{} << "press EfficiencyCompensation" << QList<QByteArray>{":MEASure:WIRIng:ETA 1\n"}
            << Values{{"Element/POWER/EfficiCompMode", true}};
    }
    void userActionReachesTheInstrument()
    {
        QFETCH(Values, settings);
        QFETCH(QString, action);
        QFETCH(QList<QByteArray>, commands);
        QFETCH(Values, stored);
        // Must come before openPage(), as the fill reads the store when the page opens.
        store(settings);
        openPage();
        // What the fill itself sent (its switches' echo) is no part of the action.
        QVERIFY(m_log->clear());
        const QStringList words = action.split(' ');

        if (words.at(0) == QLatin1String("press"))
            QVERIFY(press(control<QAbstractButton>(words.at(1))));
        else
            QVERIFY(choose(control<QComboBox>(words.at(1)), words.at(2)));

        QCOMPARE(wiringCommands(), commands);
        // Compared as text, so a number stored as 2 or "2" passes alike; a bool has to read
        // "true", not "1".
        for (auto value = stored.cbegin(); value != stored.cend(); ++value)
            QCOMPARE(m_settings->value(value.key()).toString(), value.value().toString());
    }

    void chineseTranslationCoversThePage()
    {
        ProgramLook look;
        QTranslator chinese;
        QVERIFY(chinese.load(QStringLiteral(":/qm/remotesoftware_zh.qm")));
        QCoreApplication::installTranslator(&chinese);
        // The labels take their texts anew when the page is shown, so onShow() is called after
        // installing the translator and again after removing it.
        page()->onShow();
        QStringList shown;
        for (const char *name : {"EfficiencyCompensationTitleLabel", "twoWTCompensationTitleLabel", "Udf1Label"})
            shown << control<QLabel>(QLatin1String(name))->text();
        // The strip also holds the wiring labels. Its column titles are the ones with a line
        // break, which picks them out without their object names.
        for (QLabel *title : strip()->findChildren<QLabel *>()) {
            if (title->text().contains('\n'))
                shown << title->text();
        }
        shown << form()->efficiencyFormula()->findChild<QLabel *>("label")->text();
        // The page is shared with later tests, so the texts are put back to English before the
        // comparison, which could leave the function early.
        QCoreApplication::removeTranslator(&chinese);
        page()->onShow();

        QCOMPARE(shown, (QStringList{QString::fromUtf8("效率\n补偿"), QString::fromUtf8("2WT\n补偿"), "Udef1=",
                                     QString::fromUtf8("接线\n组合"), QString::fromUtf8("接线\n补偿"),
                                     QString::fromUtf8("效率\n公式")}));
        QCOMPARE(control<QLabel>("EfficiencyCompensationTitleLabel")->text(), QStringLiteral("Efficiency\nCompensation"));
    }

    // What a user sees after a fill with the bench's wiring: 3P4W on 1 to 3,
    // 3P3W(3V3A) on 4 to 6, 1P3W on 7 and 8.
    void stripIsDrawnWithTheStoredGroups()
    {
        ProgramLook look;
        QVERIFY(look.isComplete());
        HubFixture::sendConfig(DataBuilders::fullConfiguration());
        // Each member of a group carries its WiringID, while type and delta stand at the first
        // element alone: ELEMENT0, ELEMENT3 and ELEMENT6 for the groups at 1, 4 and 7.
        store({{"ELEMENT0/WiringID", 1}, {"ELEMENT1/WiringID", 1}, {"ELEMENT2/WiringID", 1},
               {"ELEMENT0/WiringType", Wiring3P4W}, {"Element0/DELTA/DeltaCalcType", Delta3P4W},
               {"ELEMENT3/WiringID", 2}, {"ELEMENT4/WiringID", 2}, {"ELEMENT5/WiringID", 2},
               {"ELEMENT3/WiringType", Wiring3P3W3V3A}, {"Element3/DELTA/DeltaCalcType", Delta3P3W3V3A},
               {"ELEMENT6/WiringID", 3}, {"ELEMENT7/WiringID", 3}, {"ELEMENT6/WiringType", Wiring1P3W},
               {"Element6/DELTA/DeltaCalcType", DeltaDifference}});
        openPage();

        // columns() reads widget properties; this checks what is really painted. The strip is
        // rendered into a picture and played back on a device that records each text with its box.
        QPicture picture;
        strip()->render(&picture, QPoint(), QRegion(), QWidget::DrawChildren);
        const std::unique_ptr<RecordingPaintDevice> drawn = RecordingPaintDevice::play(picture, strip()->size());
        // Where each drawn text lies: the field under its middle, with that field's width.
        const auto placed = [this, &drawn](const QString &text) {
            QStringList found;
            for (const RecordingPaintDevice::DrawnText &item : drawn->texts()) {
                if (item.text != text)
                    continue;
                // The picture is rendered without an offset, so text positions are strip
                // coordinates and childAt() can name the field below them. A text drawn outside
                // any field gives "nothing" and fails the comparison.
                const QWidget *field = strip()->childAt(item.box.center().toPoint());
                found << (field ? QStringLiteral("%1@%2").arg(field->objectName()).arg(field->width())
                                : QStringLiteral("nothing"));
            }
            return found;
        };
        QCOMPARE(placed("3P4W"), QStringList{"wiringCombinationLabel1@199"});
        QCOMPARE(placed("Star->Delta"), QStringList{"wiringButton1@199"});
        QCOMPARE(placed("3P3W(3V3A)"), QStringList{"wiringCombinationLabel4@199"});
        QCOMPARE(placed("Delta->Star"), QStringList{"wiringButton4@199"});
        QCOMPARE(placed("1P3W"), QStringList{"wiringCombinationLabel7@131"});
        QCOMPARE(placed("Difference"), QStringList{"wiringButton7@131"});
        // No single element's label or delta anywhere: 2, 3, 5, 6 and 8 lie under their groups.
        const QStringList texts = drawn->textList();
        // contains() compares whole texts, so "----" does not count as "---" and both have to be
        // listed.
        for (const char *single : {"1P2W", "----", "---"})
            QVERIFY2(!texts.contains(QLatin1String(single)), single);
        QCOMPARE(columns(strip()),
                 (QStringList{"3P4W@199|Star->Delta@199", Hidden, Hidden, "3P3W(3V3A)@199|Delta->Star@199", Hidden,
                              Hidden, "1P3W@131|Difference@131", Hidden}));
        // Every picture the page's style sheets name is in the program's resources.
        QStringList missing;
        // Captures paths that start with a colon, Qt's mark for built-in resources; other urls are
        // passed over.
        const QRegularExpression url(QStringLiteral("url\\((:[^)]+)\\)"));
        for (QWidget *widget : form()->findChildren<QWidget *>()) {
            for (auto match = url.globalMatch(widget->styleSheet()); match.hasNext();) {
                // Style sheets may write "://" where the resource path is ":/", so both forms are
                // brought to one before loading. This also keeps a path from being listed twice.
                const QString path = match.next().captured(1).replace(QStringLiteral("://"), QStringLiteral(":/"));
                if (QPixmap(path).isNull() && !missing.contains(path))
                    missing << path;
            }
        }
        // Collecting first and comparing once lets a failure show a missing path instead of a bare
        // false.
        QCOMPARE(missing, QStringList());
    }
};

// Creates the application object that widgets need and runs the private slots in the order they
// are declared.
QTEST_MAIN(TestWiringPage)
#include "tst_wiringpage.moc"
