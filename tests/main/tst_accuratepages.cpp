// The accurate menu's pages in the real settings container: the measure model
// fills and locks them, and a user's action reaches the simulated instrument
// over loopback in the order the model and the page send it.
#include "Buttons.h"
#include "ButtonPicture.h"
#include "ConfigModelFixture.h"
#include "GcfgDataInteg.h"
#include "GcfgDataMeasure.h"
#include "GcfgStoreSetting.h"
#include "HubFixture.h"
#include "InstrumentCommandLog.h"
#include "MeasurePageSession.h"
#include "Labels.h"
#include "LineEdits.h"
#include "MarkingTranslator.h"
#include "MessageBoxAnswers.h"
#include "ProgramLook.h"
#include "RecordingPaintDevice.h"
#include "SessionFixture.h"
#include "SettingView.h"
#include "TestSupport.h"
#include "X11TestDisplay.h"

#include "AccurateView.h"
#include "AveragingView.h"
#include "FrequencyFilterView.h"
#include "GcfgDataMotor.h"
#include "LineFilterView.h"
#include "NullView.h"
#include "NullWidget.h"
#include "SourceView.h"
#include "SourceWidget.h"
#include "ZeroView.h"

#include <QAbstractItemView>
#include <QComboBox>

#include <QCheckBox>
#include <QDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabWidget>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// These names are the keys for findView(), which matches them letter for letter:
// menuHoldsEachPageOnceInItsOrder() checks that "Line filter View" and "zero view" find nothing.
// form() uses the result without a null check, so a name changed in the program has to change here
// too.
const char LineView[] = "Line Filter View";
const char FreqView[] = "Frequency Filter View";
const char AverageView[] = "Averaging View";
const char ZeroPage[] = "Zero View";
const char SourcePage[] = "Source View";
const char NullPage[] = "Null View";
// Elements 1, 2 and 4.
constexpr quint32 ElementsOneTwoFour = 0x0B;
// One bit per element, with bit 0 for element 1. 0xFF installs all eight, while 0x0B is 1 + 2 + 8,
// which sets bits 0, 1 and 3.
constexpr quint32 AllElements = 0xFF;
// accurateCommands() keeps the lines that begin with one of these and drops the rest, so that
// other traffic does not disturb the exact comparisons. A command with a new beginning has to be
// added here, or the checks that nothing was sent would not notice it. Short entries cover whole
// families: ":NULL" matches both ":NULL 1" and ":NULL:TARGet:I5 1".
const QList<QByteArray> AccurateCommandPrefixes{":INPut:FILTer:LINe:", ":FILT:FREQ:", "AVERage:",
                                                ":MEASURE:AVERage:", "ZERO", "INPut:SETAuto:ZEROSwitch",
                                                "SOURce:", ":NULL"};

// The main window's part: its question box asks before a zero.
class QuestionHost : public TestHost
{
public:
    // Blocks until the box has its answer. Accepted is the one result that counts as yes, so
    // closing the box in another way declines.
    bool confirm(const QString &title, const QString &text) override
    {
        // The box is the shared MessageBoxInfo instance, which is why cleanup() can hide one that
        // a failed test left open.
        return MessageBoxInfo::instance()->showMessage(title, text, MessageBoxInfo::Question) == QDialog::Accepted;
    }
};

// One user action on a page.
using Action = std::function<void(QWidget *page)>;

// numbered("lineFilterEdit", 3) gives "lineFilterEdit_3". Element numbers in widget names count
// from 1, while the keys in the settings count from 0.
QString numbered(const char *name, int element)
{
    return QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(element);
}

// Key by key into the field, then Return, as a user enters a value.
void typeAndReturn(QLineEdit *field, const QString &text)
{
    // The old text is selected and deleted first, since typed characters would otherwise be added
    // to it. Key events pass through the field's validator one character at a time, which
    // setText() would bypass, and the rows for refused entries depend on that.
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, text);
    QTest::keyClick(field, Qt::Key_Return);
}

// Both strings are captured by value, because a data function finishes long before its rows run
// and its temporaries are gone by then. The field itself is looked up when the action runs, on the
// page that exists at that moment.
Action typeInto(const QString &name, const QString &text)
{
    return [name, text](QWidget *page) { typeAndReturn(page->findChild<QLineEdit *>(name), text); };
}

// Works for check boxes, radio buttons and push buttons alike, as it looks for their common base
// class.
Action clickOn(const QString &name)
{
    return [name](QWidget *page) {
        auto *button = page->findChild<QAbstractButton *>(name);
        // A failure here is recorded but leaves just this lambda. The test that called the action
        // goes on with its next statement.
        QVERIFY2(button, qPrintable(name));
        // The click lands 8 pixels from the left edge at half the height, where the indicator of a
        // check box or radio button sits. The centre of a wide control with a short text can lie
        // outside the area that reacts to the mouse.
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
    };
}

using Keys = QMap<QString, QVariant>;

} // namespace

// Lets QTest keep an Action in a data column and QFETCH read it back. The macro has to stand at
// global scope, so it comes after the unnamed namespace has been closed.
Q_DECLARE_METATYPE(Action)

class TestAccuratePages : public QObject, protected MeasurePageSession<QuestionHost>
{
    Q_OBJECT

private:
    // Built at the start of initTestCase(), before the session and its widgets, and kept for the
    // whole run.
    std::unique_ptr<ProgramLook> m_look;
    // Created in the session's beforeConnect step. runLocksTheControls() starts, holds and resets
    // an integration through it.
    std::unique_ptr<GcfgDataInteg> m_integ;

    // Fetched from the host at each use and not kept, because
    // pagesWithoutTheModelSendOnlyTheirOwnCommands() drops the container. A stored pointer would
    // dangle in the tests that follow it.
    SettingView *container() { return m_host.getSettingView(); }
    QWidget *form(const char *view) { return container()->findView(QLatin1String(view))->form(); }
    template <class Control = QWidget>
    Control *control(const char *view, const QString &name)
    {
        // Gives null when the page has no child with this name and type. runLocksTheControls()
        // relies on that when it tries one name on several pages.
        return form(view)->findChild<Control *>(name);
    }
    QTabWidget *accurateTabs() { return form(AccurateView::ViewName)->findChild<QTabWidget *>("accurateTabWidget"); }
    // The panel open on the Accurate tab at the page, as the user brings it up.
    void openOn(const char *view)
    {
        // Showing the panel makes the model fill the pages, so a test has to store the values it
        // wants to see before it calls openOn(). The fill can itself send commands, which is why
        // most callers clear the log afterwards.
        container()->showWidget();
        // The outer tab has to be in front before the page can become visible. The inner tab is
        // chosen after it.
        container()->form()->findChild<QTabWidget *>("settingTabWidget")
            ->setCurrentWidget(form(AccurateView::ViewName));
        accurateTabs()->setCurrentWidget(form(view));
        // Waits until the page is really on screen. If it never is, the failure leaves this helper
        // and the calling test still runs on.
        QTRY_VERIFY(form(view)->isVisible());
    }
    // The accurate commands the instrument received since the last look.
    QList<QByteArray> accurateCommands()
    {
        // Commands travel over a socket and arrive later than the click that caused them. Waiting
        // for the mark shows that the log has caught up. On failure a made-up entry is returned
        // and not an empty list, since an empty list would let the tests that expect no command
        // pass.
        if (!m_log->mark())
            return {QByteArray("mark never arrived")};
        const QList<QByteArray> lines = m_log->linesStartingWith(AccurateCommandPrefixes);
        // Emptying the log makes the next call return just what came after this one.
        // fillShowsInstalledElementsAndTheStoredValues() calls it twice to tell its first fill
        // from its second.
        m_log->clear();
        return lines;
    }
    // Numbers as numbers, whether the store holds them as text, int or float.
    static QString keyText(const QString &key, const QVariant &value)
    {
        // A bool converts to a number as well, so a stored true and an expected 1 both become
        // "=1". A key that was never stored does not convert and gives an empty text, for example
        // "SYS/NULL/ONOFF=", which is how a row with QVariant() expects a key to be unset.
        bool number = false;
        const double asNumber = value.toDouble(&number);
        // Twelve significant digits keep values such as 1000000 in plain form, where the default
        // of six would turn it into "1e+06".
        return key + '=' + (number ? QString::number(asNumber, 'g', 12) : value.toString());
    }
    // Reads the keys named by the row and ignores others in the store. A QMap is walked in key
    // order, so this list and the one from expectedKeys() line up entry by entry, and a mismatch
    // is reported with the key's name.
    QStringList storedKeys(const Keys &keys) const
    {
        QStringList stored;
        for (auto it = keys.cbegin(); it != keys.cend(); ++it)
            stored << keyText(it.key(), m_settings->value(it.key()));
        return stored;
    }
    static QStringList expectedKeys(const Keys &keys)
    {
        // Runs the expected values through the same keyText(), so that the type in which a row
        // writes a number does not matter.
        QStringList expected;
        for (auto it = keys.cbegin(); it != keys.cend(); ++it)
            expected << keyText(it.key(), it.value());
        return expected;
    }
    // Every accurate page control back to its state before a fill, quietly.
    void resetPages()
    {
        // The pages live on from one test to the next, so a switch left on would make the
        // following fill send nothing where a change is expected. Radio buttons and edits keep
        // their state apart from being enabled.
        for (const char *view : {LineView, FreqView, AverageView, ZeroPage, SourcePage, NullPage}) {
            for (QWidget *widget : form(view)->findChildren<QWidget *>()) {
                // Without the blocker, clearing a line filter switch would send its command, as a
                // switch changed in code is reported like a click. The blocker covers one widget
                // and ends with the loop pass.
                const QSignalBlocker quiet(widget);
                widget->setEnabled(true);
                if (auto *box = qobject_cast<QCheckBox *>(widget))
                    box->setChecked(false);
            }
        }
    }

    // Sources: elements 1 to 6, wired as two groups of three.
    void useSixElementsInTwoGroups()
    {
        // 0x3F sets bits 0 to 5, so elements 7 and 8 are missing and their rows are hidden.
        HubFixture::sendConfig(boardsOf(0x3F));
        // Indexes 0 to 2 get wiring 1 and indexes 3 to 5 get wiring 2, which makes elements 1 to 3
        // one group and 4 to 6 the other. The wiring keys are spelled "ELEMENT", while the source
        // and filter keys of the same element are spelled "Element".
        for (int element = 0; element < 6; ++element)
            m_settings->setValue(QStringLiteral("ELEMENT%1/WiringID").arg(element), element < 3 ? 1 : 2);
    }
    // The kind is "pll" or "sync" and the element counts from 1: sourceBox("pll", 3) looks for
    // "pllUnit3".
    QComboBox *sourceBox(const char *kind, int element)
    {
        return control<QComboBox>(SourcePage, QStringLiteral("%1Unit%2").arg(QLatin1String(kind)).arg(element));
    }
    // Gives one entry per element in the form "PLL/sync", for example "I2/U1". It covers all eight
    // boxes, including those of elements that are not installed, so a change in a hidden row shows
    // as well.
    QStringList shownSources()
    {
        QStringList shown;
        for (int element = 1; element <= 8; ++element)
            shown << sourceBox("pll", element)->currentText() + '/' + sourceBox("sync", element)->currentText();
        return shown;
    }

    // The third button, radioButton_half, stands for a mix of switched and unswitched channels. It
    // is hidden from the user but takes part in the check.
    QList<QAbstractButton *> nullChoices()
    {
        return {control<QAbstractButton>(NullPage, "radioButton_on"), control<QAbstractButton>(NullPage, "radioButton_off"),
                control<QAbstractButton>(NullPage, "radioButton_half")};
    }
    QString checkedNullChoice()
    {
        // Returns the object name of the first checked button and "none" if no button is checked,
        // so a failed comparison shows which choice was found.
        for (QAbstractButton *button : nullChoices()) {
            if (button->isChecked())
                return button->objectName();
        }
        return QStringLiteral("none");
    }

private slots:
    // QTest skips all the tests if a check fails in here, so they can rely on a complete look and
    // a running session.
    void initTestCase()
    {
        m_look.reset(new ProgramLook);
        QVERIFY(m_look->isComplete());
        Options options;
        // The integration object is made in this step so that it exists before the instrument is
        // connected.
        options.beforeConnect = [this](SessionFixture &) { m_integ.reset(new GcfgDataInteg); };
        QVERIFY(startSession(options));
    }

    // Runs before each test and each data row. The log is cleared last, so that nothing sent by
    // the new configuration or the reset is counted as the test's own. Tests that need fewer
    // elements send another configuration afterwards.
    void init()
    {
        m_settings->clear();
        HubFixture::sendConfig(boardsOf(AllElements));
        resetPages();
        QVERIFY(m_log->clear());
    }

    // Runs after a failed check too, so neither an open panel nor an unanswered question box
    // reaches the next row.
    void cleanup()
    {
        container()->closeWidget();
        MessageBoxInfo::instance()->hide();
    }

    void cleanupTestCase() { stopSession(); }

    void menuHoldsEachPageOnceInItsOrder()
    {
        View *accurate = container()->findView(QLatin1String(AccurateView::ViewName));
        // The casts compare the real class of each view, as the name alone would not show that a
        // different page had been registered under it.
        QVERIFY(qobject_cast<AccurateView *>(accurate));
        QVERIFY(qobject_cast<LineFilterView *>(container()->findView(LineView)));
        QVERIFY(qobject_cast<FrequencyFilterView *>(container()->findView(FreqView)));
        QVERIFY(qobject_cast<AveragingView *>(container()->findView(AverageView)));
        QVERIFY(qobject_cast<ZeroView *>(container()->findView(ZeroPage)));
        QVERIFY(qobject_cast<SourceView *>(container()->findView(SourcePage)));
        QVERIFY(qobject_cast<NullView *>(container()->findView(NullPage)));
        for (const char *other : {"Line filter View", "LineFilterView", "Frequency Filter", "Averaging", "zero view"})
            QVERIFY2(!container()->findView(QLatin1String(other)), other);
        QCOMPARE(container()->findView(LineView)->objectName(), QStringLiteral("Line Filter View"));

        // Pairs each tab's title with the object name of its page, for example
        // "Zero=ZeroCfgWidget", so a right title over a wrong page is noticed as well as a wrong
        // order.
        const auto tabs = [this] {
            QStringList shown;
            for (int index = 0; index < accurateTabs()->count(); ++index)
                shown << accurateTabs()->tabText(index) + '=' + accurateTabs()->widget(index)->objectName();
            return shown;
        };
        const QStringList expected{"Line Filter=lineFilterWidget", "Frequency Filter=frequencyFilterWidget",
                                   "Averaging=AveragingCfgWidget", "Zero=ZeroCfgWidget", "Source=sourcesWidget",
                                   "Null=nullWidget"};
        QCOMPARE(tabs(), expected);
        QCOMPARE(accurate->childViews().size(), 6);
        QCOMPARE(accurateTabs()->tabPosition(), QTabWidget::West);
        QCOMPARE(accurateTabs()->currentIndex(), 0);

        // Opening the panel again and again builds nothing twice.
        const QMap<QString, View *> children = accurate->childViews();
        for (int round = 0; round < 3; ++round) {
            container()->showWidget();
            container()->closeWidget();
        }
        // The maps are compared by name and by pointer. A view that was built again under the same
        // name would therefore fail.
        QCOMPARE(accurate->childViews(), children);
        QCOMPARE(tabs(), expected);
        // Counting the children finds a second copy that lies unused inside the panel, which
        // neither the tabs nor the view map would show.
        QCOMPARE(container()->form()->findChildren<QWidget *>("lineFilterWidget").size(), 1);
        QCOMPARE(container()->form()->findChildren<QButtonGroup *>("NULLAllSwitch").size(), 1);
        QCOMPARE(container()->form()->findChildren<QButtonGroup *>("averageType").size(), 1);
    }

    // A language change retitles the menu's six tabs and reaches every page
    // below it, except the frequency filter page, whose texts are the instrument's.
    void languageChangeRetranslatesThePages()
    {
        std::vector<std::unique_ptr<MarkingTranslator>> translators;
        for (const char *context : {"AccurateWidget", "lineFilterWidget", "AveragingCfgWidget", "ZeroCfgWidget",
                                    "frequencyFilterWidget", "sourcesWidget", "nullWidget"}) {
            // Each translator answers for one context and puts angle brackets around its texts.
            // The brackets in the results thus tell which texts were fetched again through a
            // translation.
            translators.emplace_back(new MarkingTranslator(context));
            QCoreApplication::installTranslator(translators.back().get());
        }
        container()->onShow();
        // The texts are collected now and compared after the translators are gone. A failed
        // comparison leaves the test at once, and the marked texts would then stay on the pages
        // for the tests that follow.
        QStringList titles;
        for (int index = 0; index < accurateTabs()->count(); ++index)
            titles << accurateTabs()->tabText(index);
        const QStringList shown{
            control<QLabel>(LineView, "elementLabel_1")->text(),
            control<QLabel>(LineView, "elementLabel_8")->text(),
            control<QLabel>(LineView, "unitLabel_3")->text(),
            control<QCheckBox>(LineView, "lineFilterSwitch_2")->text(),
            control<QLabel>(AverageView, "averageCountLab")->text(),
            control<QRadioButton>(AverageView, "linerRadioBtn")->text(),
            control<QLabel>(ZeroPage, "autoZeroHintLabel")->text(),
            control<QPushButton>(ZeroPage, "zeroButton")->text(),
            control<QRadioButton>(FreqView, "i3Radio_3")->text(),
            form(FreqView)->windowTitle(),
            form(LineView)->windowTitle(),
            control<QLabel>(SourcePage, "syncSourceLab")->text(),
            control<SecondLabel>(SourcePage, "pllUnit8Lab")->innerTextLabel()->text(),
            form(NullPage)->windowTitle(),
            control<QRadioButton>(NullPage, "radioButton_on")->text(),
            control<QLabel>(NullPage, "speedLab")->text(),
        };
        for (const auto &translator : translators)
            QCoreApplication::removeTranslator(translator.get());
        // Shows the panel's texts once more without the translators, which puts the plain ones
        // back.
        container()->onShow();

        QCOMPARE(titles, (QStringList{"<Line Filter>", "<Frequency Filter>", "<Averaging>", "<Zero>", "<Source>",
                                      "<Null>"}));
        // An entry without brackets is one that the language does not touch: the unit "KHz", the
        // "1KHz" choice, the window title "Form" of the frequency filter page, "ALL ON" and
        // "Speed1". The empty entry is the switch, which has no text. That page stays unmarked
        // although a translator for its context was installed.
        QCOMPARE(shown, (QStringList{"<Element 1>", "<Element 8>", "KHz", "", "<Count>", "<Liner>",
                                     "<Auto zero frequrncy is 1 time/hour>", "<Zero Setting>", "1KHz", "Form",
                                     "<Form>", "<Sync Source>", "<   Element 8>", "<Form>", "ALL ON", "Speed1"}));
        QCOMPARE(control<QLabel>(LineView, "elementLabel_1")->text(), QStringLiteral("Element 1"));
        QCOMPARE(accurateTabs()->tabText(5), QStringLiteral("Null"));
    }

    void lineFilterEntryReachesTheInstrument_data()
    {
        // A row gives the action, the exact commands, the stored keys, the edit to look at with
        // its final text, whether it can be used at the end, and whether its switch is stored as
        // on before the page opens.
        QTest::addColumn<Action>("action");
        QTest::addColumn<QList<QByteArray>>("commands");
        QTest::addColumn<Keys>("keys");
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("editUsable");
        QTest::addColumn<bool>("switchedOn");
        // Wraps one line as a whole list, since each of these rows expects exactly one command.
        const auto sent = [](const char *line) { return QList<QByteArray>{QByteArray(line)}; };

        // The click turns the switch from off to on, so the edit starts disabled and ends usable.
        // Element 3 in the command is Element2 in the keys. With no value stored the edit shows
        // 0.1.
        QTest::newRow("switch 3 on") << clickOn("lineFilterSwitch_3") << sent(":INPut:FILTer:LINe:SWITch ELEM3,1\n")
                                     << Keys{{"Element2/U/IsSwLineFilterOn", 1}, {"Element2/LineFilterIndex/OnOff", true}}
                                     << "lineFilterEdit_3" << "0.1" << true << false;
        // 250 lies above 100 and is raised to 300. The command carries the number in the field's
        // unit, while the store keeps 1000 times as much: 300 becomes 300000, under both value
        // keys.
        QTest::newRow("250 snaps to 300")
            << typeInto("lineFilterEdit_1", "250") << sent(":INPut:FILTer:LINe:FREQ ELEM1,300;\n")
            << Keys{{"Element0/U/LineFilterValue", 300000}, {"Element0/U/SwLineFilterValue", 300000}}
            << "lineFilterEdit_1" << "300.0" << true << true;
        // 500 is above 300 and moves on to 1000, which is stored as 1000000.
        QTest::newRow("500 snaps to 1000")
            << typeInto("lineFilterEdit_8", "500") << sent(":INPut:FILTer:LINe:FREQ ELEM8,1000;\n")
            << Keys{{"Element7/U/LineFilterValue", 1000000}} << "lineFilterEdit_8" << "1000.0" << true << true;
        QTest::newRow("100 as entered") << typeInto("lineFilterEdit_2", "100")
                                        << sent(":INPut:FILTer:LINe:FREQ ELEM2,100;\n")
                                        << Keys{{"Element1/U/LineFilterValue", 100000}} << "lineFilterEdit_2"
                                        << "100.0" << true << true;
        // Small values are kept as typed: 0.5 goes out unchanged and is stored as 500.
        QTest::newRow("0.5 as entered") << typeInto("lineFilterEdit_4", "0.5")
                                        << sent(":INPut:FILTer:LINe:FREQ ELEM4,0.5;\n")
                                        << Keys{{"Element3/U/LineFilterValue", 500}} << "lineFilterEdit_4" << "0.5"
                                        << true << true;
        // A refused entry never leaves the field: the validator drops the
        // keystroke, or editing ends on the last accepted value, which is
        // what goes out again.
        QTest::newRow("0.05 falls back") << typeInto("lineFilterEdit_5", "0.05")
                                         << sent(":INPut:FILTer:LINe:FREQ ELEM5,0.1;\n")
                                         << Keys{{"Element4/U/LineFilterValue", 100}} << "lineFilterEdit_5" << "0.1"
                                         << true << true;
        // The second decimal is dropped while typing, which leaves 0.1 in the field. That is sent
        // and stored as 100.
        QTest::newRow("0.15 keeps one decimal") << typeInto("lineFilterEdit_5", "0.15")
                                                << sent(":INPut:FILTer:LINe:FREQ ELEM5,0.1;\n")
                                                << Keys{{"Element4/U/LineFilterValue", 100}} << "lineFilterEdit_5"
                                                << "0.1" << true << true;
        // The 5 after the point is refused, so Return finds "1000.". It goes out as 1000 and the
        // field then shows 1000.0.
        QTest::newRow("1000.5 stops at 1000.") << typeInto("lineFilterEdit_5", "1000.5")
                                               << sent(":INPut:FILTer:LINe:FREQ ELEM5,1000;\n")
                                               << Keys{{"Element4/U/LineFilterValue", 1000000}}
                                               << "lineFilterEdit_5" << "1000.0" << true << true;
        // 123 is accepted, but a fourth digit would make 1234, which is above 1000, and the later
        // digits fail in the same way. The 123 that is left then snaps to 300, as 250 does.
        QTest::newRow("7 digits stop above 1000") << typeInto("lineFilterEdit_5", "1234567")
                                                  << sent(":INPut:FILTer:LINe:FREQ ELEM5,300;\n")
                                                  << Keys{{"Element4/U/LineFilterValue", 300000}}
                                                  << "lineFilterEdit_5" << "300.0" << true << true;
    }
    void lineFilterEntryReachesTheInstrument()
    {
        QFETCH(Action, action);
        QFETCH(QList<QByteArray>, commands);
        QFETCH(Keys, keys);
        QFETCH(QString, edit);
        QFETCH(QString, shown);
        QFETCH(bool, editUsable);
        QFETCH(bool, switchedOn);
        // The element is the part after the last underscore: "lineFilterEdit_3" gives 3, whose
        // switch is stored under Element2.
        const int element = edit.section('_', -1).toInt();
        // Stored before the page opens, since the fill is what brings the value into the switch
        // and the edit.
        m_settings->setValue(QStringLiteral("Element%1/LineFilterIndex/OnOff").arg(element - 1), switchedOn);
        openOn(LineView);
        QCOMPARE(control(LineView, edit)->isEnabled(), switchedOn);
        // The fill sends the switch command when it turns a stored switch on, so the log is
        // emptied again before the action.
        QVERIFY(m_log->clear());

        action(form(LineView));

        QCOMPARE(accurateCommands(), commands);
        QCOMPARE(storedKeys(keys), expectedKeys(keys));
        // A row can pass a null text to leave the field's content unchecked. An empty but non-null
        // text would be compared.
        if (!shown.isNull())
            QCOMPARE(control<QLineEdit>(LineView, edit)->text(), shown);
        QCOMPARE(control(LineView, edit)->isEnabled(), editUsable);
    }

    // Switching off disables the edit; a switch changed in code takes the
    // same road and is sent again.
    void lineFilterEditFollowsItsSwitch()
    {
        openOn(LineView);
        auto *box = control<QCheckBox>(LineView, "lineFilterSwitch_6");
        // This change is sent to the instrument as well, so the log is cleared after it and the
        // click alone is measured.
        box->setChecked(true);
        QVERIFY(m_log->clear());
        clickOn("lineFilterSwitch_6")(form(LineView));

        QVERIFY(!control(LineView, "lineFilterEdit_6")->isEnabled());
        QCOMPARE(accurateCommands(), QList<QByteArray>{":INPut:FILTer:LINe:SWITch ELEM6,0\n"});
        QCOMPARE(m_settings->value("Element5/LineFilterIndex/OnOff").toBool(), false);

        // The model's refresh turns switch 7 on: the instrument hears it again.
        m_settings->setValue("Element6/LineFilterIndex/OnOff", true);
        // init() left switch 7 off. The refresh therefore really changes it, and the change is
        // what enables the edit and sends the command.
        m_model->initLineFilterT835();
        QVERIFY(control(LineView, "lineFilterEdit_7")->isEnabled());
        QCOMPARE(accurateCommands(), QList<QByteArray>{":INPut:FILTer:LINe:SWITch ELEM7,1\n"});
    }

    void frequencyFilterChoiceReachesTheInstrument_data()
    {
        // An invalid storedIndex means that nothing is stored before the page opens. A valid one
        // is stored for both the voltage and the current side of the element.
        QTest::addColumn<QVariant>("storedIndex");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QList<QByteArray>>("commands");
        QTest::addColumn<Keys>("keys");
        QTest::addColumn<QString>("group");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("otherGroup");
        QTest::addColumn<int>("otherIndex");
        // The third button has id 2, which stands for 1000. Both numbers are stored, the value
        // goes out in the command, and the voltage group of the same element stays at 0.
        QTest::newRow("1KHz on I3") << QVariant() << "i3Radio_3"
                                    << QList<QByteArray>{":FILT:FREQ:FREQ I3,1000;\n"}
                                    << Keys{{"Element2/I/FreqFilterIndex", 2}, {"Element2/I/FreqFilterValue", 1000}}
                                    << "frequencyI_3" << 2 << "frequencyU_3" << 0;
        // Both sides of element 5 start at 10KHz. Choosing OFF sends a SWIT line with 0 in place
        // of a FREQ line, and I5 keeps index 3.
        QTest::newRow("OFF on U5 leaves I5") << QVariant(3) << "u5Radio_1"
                                             << QList<QByteArray>{":FILT:FREQ:SWIT U5,0;\n"}
                                             << Keys{{"Element4/U/FreqFilterIndex", 0},
                                                     {"Element4/U/FreqFilterValue", 0}}
                                             << "frequencyU_5" << 0 << "frequencyI_5" << 3;
        QTest::newRow("10KHz on U8") << QVariant() << "u8Radio_4"
                                     << QList<QByteArray>{":FILT:FREQ:FREQ U8,10000;\n"}
                                     << Keys{{"Element7/U/FreqFilterIndex", 3}, {"Element7/U/FreqFilterValue", 10000}}
                                     << "frequencyU_8" << 3 << "frequencyI_8" << 0;
        // The page still reports a click on the choice that is already checked, but no command
        // follows from it.
        QTest::newRow("checked 100Hz again") << QVariant(1) << "u2Radio_2" << QList<QByteArray>()
                                             << Keys{{"Element1/U/FreqFilterIndex", 1}} << "frequencyU_2" << 1
                                             << "frequencyI_2" << 1;
    }
    void frequencyFilterChoiceReachesTheInstrument()
    {
        QFETCH(QVariant, storedIndex);
        QFETCH(QString, button);
        QFETCH(QList<QByteArray>, commands);
        QFETCH(Keys, keys);
        QFETCH(QString, group);
        QFETCH(int, index);
        QFETCH(QString, otherGroup);
        QFETCH(int, otherIndex);
        if (storedIndex.isValid()) {
            // "u5Radio_1" holds the element as its second character. One is taken off because the
            // keys count from 0.
            const int element = button.mid(1, 1).toInt() - 1;
            // The value that belongs to each choice: index 3 is stored together with 10000. Index
            // and value are set as a pair so that the fill finds the same choice whichever of them
            // it reads.
            const int values[] = {0, 100, 1000, 10000};
            for (const char *side : {"U", "I"}) {
                m_settings->setValue(QStringLiteral("Element%1/%2/FreqFilterIndex").arg(element).arg(side), storedIndex);
                m_settings->setValue(QStringLiteral("Element%1/%2/FreqFilterValue").arg(element).arg(side),
                                     values[storedIndex.toInt()]);
            }
        }
        openOn(FreqView);
        QVERIFY(m_log->clear());
        // The signal is picked at run time from the button's first letter, which the string form
        // of the spy allows. The spy is made after the page is open, so the fill cannot add to its
        // count.
        QSignalSpy reported(form(FreqView), button.startsWith('u') ? SIGNAL(uFrequencyChanged(int,int))
                                                                   : SIGNAL(iFrequencyChanged(int,int)));

        clickOn(button)(form(FreqView));

        // The element comes from the group's name, the choice from the button's id.
        QCOMPARE(reported.count(), 1);
        QCOMPARE(reported.first().at(0).toInt(), button.mid(1, 1).toInt());
        QCOMPARE(reported.first().at(1).toInt(), index);
        QCOMPARE(accurateCommands(), commands);
        QCOMPARE(storedKeys(keys), expectedKeys(keys));
        QCOMPARE(control<RadioButtonGroup>(FreqView, group)->index(), index);
        // Voltage and current of one element are separate groups, and a choice in one must not
        // move the other.
        QCOMPARE(control<RadioButtonGroup>(FreqView, otherGroup)->index(), otherIndex);
    }

    void averagingActionReachesTheInstrument_data()
    {
        QTest::addColumn<Keys>("before");
        QTest::addColumn<Action>("action");
        QTest::addColumn<QList<QByteArray>>("commands");
        QTest::addColumn<Keys>("keys");
        QTest::addColumn<QString>("count");
        QTest::addColumn<bool>("usable");
        // Averaging on with the linear type and a depth of 16, the starting point for the rows
        // that begin with a valid count.
        const Keys linearOn{{"SYS/AVEG/Switch", true}, {"SYS/AVEG/Type", 1}, {"SYS/AVEG/Type/ExpLine", 1},
                            {"SYS/AVEG/LINE_Depth", 16}};
        // The same line is expected twice, as the model and the page each send it. With nothing
        // stored beforehand the type becomes 2, the exponential one, and the count shows 0.
        QTest::newRow("on: the model's switch, then the page's")
            << Keys() << clickOn("averageSwitch")
            << QList<QByteArray>{"AVERage:SWITch 1\n", "AVERage:SWITch 1\n"}
            << Keys{{"SYS/AVEG/Switch", true}, {"SYS/AVEG/Type", 2}} << "0" << true;
        // Type 0 means that averaging is off. The count stays in the field at 16 but can no longer
        // be edited.
        QTest::newRow("off") << linearOn << clickOn("averageSwitch")
                             << QList<QByteArray>{"AVERage:SWITch 0\n", "AVERage:SWITch 0\n"}
                             << Keys{{"SYS/AVEG/Switch", false}, {"SYS/AVEG/Type", 0}} << "16" << false;
        QTest::newRow("linear") << Keys{{"SYS/AVEG/Switch", true}, {"SYS/AVEG/Type", 2}} << clickOn("linerRadioBtn")
                                << QList<QByteArray>{"AVERage:TYPe LINear\n"}
                                << Keys{{"SYS/AVEG/Type/ExpLine", 1}, {"SYS/AVEG/Type", 1}} << "0" << true;
        // A click on the type that is already chosen is sent again, unlike the frequency filter,
        // where choosing the same value sends nothing.
        QTest::newRow("Exp checked again") << Keys{{"SYS/AVEG/Switch", true}, {"SYS/AVEG/Type", 2}}
                                           << clickOn("ExpRadioBtn") << QList<QByteArray>{"AVERage:TYPe EXP\n"}
                                           << Keys{{"SYS/AVEG/Type/ExpLine", 2}} << "0" << true;
        // The count 5 is raised to 8 before it is sent, and the field shows the 8. With the linear
        // type it is stored under LINE_Depth.
        QTest::newRow("5 with the linear type shows 8")
            << linearOn << typeInto("averageCount", "5") << QList<QByteArray>{":MEASURE:AVERage:COUNt 8\n"}
            << Keys{{"SYS/AVEG/LINE_Depth", 8}} << "8" << true;
        // 64 is taken as entered. Under the exponential type it goes to EXP_Depth, although the
        // command is the same for both types.
        QTest::newRow("64 exponential") << Keys{{"SYS/AVEG/Switch", true}, {"SYS/AVEG/Type", 2}}
                                        << typeInto("averageCount", "64")
                                        << QList<QByteArray>{":MEASURE:AVERage:COUNt 64\n"}
                                        << Keys{{"SYS/AVEG/EXP_Depth", 64}} << "64" << true;
        // Refused counts never leave the field: it ends on the last accepted
        // count, which is what goes out again.
        QTest::newRow("count 1 falls back") << linearOn << typeInto("averageCount", "1")
                                            << QList<QByteArray>{":MEASURE:AVERage:COUNt 16\n"}
                                            << Keys{{"SYS/AVEG/LINE_Depth", 16}} << "16" << true;
        // The field returns to the 16 it was filled with, and that 16 is sent and stored again, so
        // a refused entry still causes one command.
        QTest::newRow("count 65 falls back") << linearOn << typeInto("averageCount", "65")
                                             << QList<QByteArray>{":MEASURE:AVERage:COUNt 16\n"}
                                             << Keys{{"SYS/AVEG/LINE_Depth", 16}} << "16" << true;
        QTest::newRow("count x falls back") << linearOn << typeInto("averageCount", "x")
                                            << QList<QByteArray>{":MEASURE:AVERage:COUNt 16\n"}
                                            << Keys{{"SYS/AVEG/LINE_Depth", 16}} << "16" << true;
    }
    void averagingActionReachesTheInstrument()
    {
        QFETCH(Keys, before);
        QFETCH(Action, action);
        QFETCH(QList<QByteArray>, commands);
        QFETCH(Keys, keys);
        QFETCH(QString, count);
        QFETCH(bool, usable);
        // The starting state has to be in the store before openOn(), whose fill carries it to the
        // controls.
        for (auto it = before.cbegin(); it != before.cend(); ++it)
            m_settings->setValue(it.key(), it.value());
        openOn(AverageView);
        QVERIFY(m_log->clear());

        action(form(AverageView));

        QCOMPARE(accurateCommands(), commands);
        QCOMPARE(storedKeys(keys), expectedKeys(keys));
        if (!count.isNull())
            QCOMPARE(control<QLineEdit>(AverageView, "averageCount")->text(), count);
        // The count and both type buttons are locked and released together with averaging.
        QCOMPARE(control(AverageView, "averageCount")->isEnabled(), usable);
        QCOMPARE(control(AverageView, "ExpRadioBtn")->isEnabled(), usable);
        QCOMPARE(control(AverageView, "linerRadioBtn")->isEnabled(), usable);
    }

    void zeroActionReachesTheInstrument_data()
    {
        // The answer is kept as an int, which QTest can store in a column without declaring the
        // enum to the meta type system.
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QList<QByteArray>>("commands");
        QTest::addColumn<bool>("buttonUsable");
        QTest::addColumn<QVariant>("autoZero");
        // Declining leaves no trace: no command is sent and the button can be pressed again.
        QTest::newRow("zero declined") << int(MessageBoxAnswers::Cancel) << "zeroButton" << QList<QByteArray>() << true
                                       << QVariant();
        // After a confirmed zero the button is locked. Auto zero stays unset, since a manual zero
        // does not touch its key.
        QTest::newRow("zero confirmed") << int(MessageBoxAnswers::Ok) << "zeroButton" << QList<QByteArray>{"ZERO\n"}
                                        << false << QVariant();
        QTest::newRow("auto zero on") << int(MessageBoxAnswers::Ok) << "autoCalSwitch"
                                      << QList<QByteArray>{"INPut:SETAuto:ZEROSwitch 1\n"} << true << QVariant(true);
    }
    void zeroActionReachesTheInstrument()
    {
        QFETCH(int, answer);
        QFETCH(QString, button);
        QFETCH(QList<QByteArray>, commands);
        QFETCH(bool, buttonUsable);
        QFETCH(QVariant, autoZero);
        openOn(ZeroPage);
        QVERIFY(m_log->clear());
        // Has to exist before the click, because the click does not return until the question box
        // has been answered.
        MessageBoxAnswers answers(MessageBoxAnswers::Button(answer), MessageBoxAnswers::FirstBox);
        QVariant storedAtSend;
        // The sink sits between the page and the connection. It notes what the store holds when a
        // command is sent and then passes the command on, so the instrument still receives it.
        View::setCommandSink([&](const QString &text) {
            storedAtSend = m_settings->value("SYS/AutoZero/ONOFF");
            ConnectManager::instance()->sendCommand(text);
        });

        clickOn(button)(form(ZeroPage));
        // The first sink refers to local variables of this test. It is replaced right after the
        // click and before the checks, since a failed check returns at once and would leave a sink
        // with dangling references.
        View::setCommandSink([](const QString &text) { ConnectManager::instance()->sendCommand(text); });

        QCOMPARE(accurateCommands(), commands);
        QCOMPARE(control(ZeroPage, "zeroButton")->isEnabled(), buttonUsable);
        QCOMPARE(m_settings->value("SYS/AutoZero/ONOFF"), autoZero);
        if (button == QLatin1String("zeroButton")) {
            QCOMPARE(answers.titles, QStringList{"Manual zero"});
            QCOMPARE(answers.texts, QStringList{"Do you confirm that the system will be Zero ?"});
        } else {
            // Stored by the model before the page sends its command.
            QCOMPARE(storedAtSend, autoZero);
            // Auto zero is switched without a question, so the prepared answer is never used.
            QCOMPARE(answers.answered(), 0);
        }
    }

    // Without the measure model the averaging and zero switches still send
    // their own commands; everything else does nothing. What the pages turn
    // round themselves, before any model answers, still happens.
    void pagesWithoutTheModelSendOnlyTheirOwnCommands()
    {
        // Element 3 starts switched on, so that the click further down turns it off and has a
        // visible effect on its edit.
        m_settings->setValue("Element2/LineFilterIndex/OnOff", true);
        // The pages are built and filled while the model still exists. It is taken away after
        // that, so the controls start from a normal state.
        openOn(AverageView);
        m_model.reset();
        QVERIFY(m_log->clear());
        clickOn("averageSwitch")(form(AverageView));
        clickOn("linerRadioBtn")(form(AverageView));
        typeAndReturn(control<QLineEdit>(AverageView, "averageCount"), "32");
        clickOn("zeroButton")(form(ZeroPage));
        clickOn("autoCalSwitch")(form(ZeroPage));
        control<QCheckBox>(LineView, "lineFilterSwitch_1")->setChecked(true);
        clickOn("lineFilterSwitch_3")(form(LineView));
        control<QRadioButton>(FreqView, "u1Radio_2")->click();
        // Read before the new model is created, so that nothing it may send gets into this list.
        const QList<QByteArray> sent = accurateCommands();
        // The pages take the model when they are built: a new model gets new pages.
        m_model.reset(new GcfgDataMeasure);

        // The type, the count, the zero button, both line filter switches and the frequency choice
        // add nothing here. The averaging line comes once and not twice, because the model's half
        // is missing.
        QCOMPARE(sent, (QList<QByteArray>{"AVERage:SWITch 1\n", "INPut:SETAuto:ZEROSwitch 1\n"}));
        // Without a model the zero button does not even ask its question.
        QVERIFY(!MessageBoxInfo::instance()->isVisible());
        QCOMPARE(m_settings->value("SYS/AVEG/Switch"), QVariant());
        QCOMPARE(m_settings->value("SYS/AutoZero/ONOFF"), QVariant());
        QVERIFY(control(AverageView, "averageCount")->isEnabled());
        QVERIFY(control(AverageView, "linerRadioBtn")->isEnabled());
        // Switch 1 went on and switch 3 went off. The page itself turned its edits round to match,
        // although no command was sent and nothing answered.
        QVERIFY(control(LineView, "lineFilterEdit_1")->isEnabled());
        QVERIFY(!control(LineView, "lineFilterEdit_3")->isEnabled());
        // The old pages belong to the model that was destroyed. Dropping the container makes the
        // next test build its pages with the new one.
        m_host.container.reset();
    }

    // The model's fill with elements 1, 2 and 4 installed: the missing rows
    // hidden, the stored values shown, and only a changed line-filter switch sent.
    void fillShowsInstalledElementsAndTheStoredValues()
    {
        HubFixture::sendConfig(boardsOf(ElementsOneTwoFour));
        m_settings->setValue("Element0/LineFilterIndex/OnOff", true);
        // The stored 500 has to appear as 0.5, and the 300000 of the next element as 300.0.
        // Element 2 has no stored switch, so its value is shown in a disabled edit.
        m_settings->setValue("Element0/U/LineFilterValue", 500);
        m_settings->setValue("Element1/U/LineFilterValue", 300000);
        // The two sides of element 4 are stored in different ways: the voltage by index 1, the
        // current by its value alone. 10000 has to be turned into index 3, the fourth button.
        m_settings->setValue("Element3/U/FreqFilterIndex", 1);
        m_settings->setValue("Element3/I/FreqFilterValue", 10000);
        // No SYS/AVEG/Switch is stored. The averaging switch has to come on because the type is
        // not 0.
        m_settings->setValue("SYS/AVEG/Type", 1);
        m_settings->setValue("SYS/AVEG/Type/ExpLine", 1);
        m_settings->setValue("SYS/AVEG/LINE_Depth", 32);
        m_settings->setValue("SYS/AutoZero/ONOFF", true);

        openOn(LineView);

        QStringList lineRows;
        QStringList freqRows;
        for (int element = 1; element <= 8; ++element) {
            // isHidden() tells whether the row itself was hidden. isVisible() would be false for
            // the rows of the frequency page below, because that page is on a tab in the
            // background.
            if (!control(LineView, numbered("element", element))->isHidden())
                lineRows << QString::number(element);
            if (!control(FreqView, QStringLiteral("frequecyFilterElement_%1").arg(element))->isHidden())
                freqRows << QString::number(element);
        }
        QCOMPARE(lineRows, (QStringList{"1", "2", "4"}));
        QCOMPARE(freqRows, (QStringList{"1", "2", "4"}));
        QVERIFY(control<QCheckBox>(LineView, "lineFilterSwitch_1")->isChecked());
        QCOMPARE(control<QLineEdit>(LineView, "lineFilterEdit_1")->text(), QStringLiteral("0.5"));
        QVERIFY(control(LineView, "lineFilterEdit_1")->isEnabled());
        QCOMPARE(control<QLineEdit>(LineView, "lineFilterEdit_2")->text(), QStringLiteral("300.0"));
        QVERIFY(!control(LineView, "lineFilterEdit_2")->isEnabled());
        QCOMPARE(control<RadioButtonGroup>(FreqView, "frequencyU_4")->index(), 1);
        QCOMPARE(control<RadioButtonGroup>(FreqView, "frequencyI_4")->index(), 3);
        QVERIFY(control<QRadioButton>(FreqView, "i4Radio_4")->isChecked());
        QCOMPARE(control<RadioButtonGroup>(FreqView, "frequencyU_1")->index(), 0);
        QVERIFY(control<QCheckBox>(AverageView, "averageSwitch")->isChecked());
        QVERIFY(control<QRadioButton>(AverageView, "linerRadioBtn")->isChecked());
        QCOMPARE(control<QLineEdit>(AverageView, "averageCount")->text(), QStringLiteral("32"));
        QVERIFY(control(AverageView, "averageCount")->isEnabled());
        QVERIFY(control<QCheckBox>(ZeroPage, "autoCalSwitch")->isChecked());
        // Only the line filter switch that the fill turned on is sent again.
        QCOMPARE(accurateCommands(), QList<QByteArray>{":INPut:FILTer:LINe:SWITch ELEM1,1\n"});

        // A second fill finds every control as stored and sends nothing.
        container()->closeWidget();
        // The switches already match the store this time. Setting a check box to the state it has
        // reports no change, so even switch 1 stays silent.
        container()->showWidget();
        QCOMPARE(accurateCommands(), QList<QByteArray>());
    }

    void runLocksTheControls_data()
    {
        QTest::addColumn<bool>("integration");
        QTest::newRow("integration started, held, reset") << true;
        QTest::newRow("store run") << false;
    }
    // Starting a run locks every control, the source page's sync and PLL
    // columns too; a held integration keeps them locked; at the run's end each
    // line filter edit follows its switch again and type and count follow
    // averaging. The runs are started and ended as the integration window and
    // the store panel do it, and nothing calls the model's update by hand.
    void runLocksTheControls()
    {
        QFETCH(bool, integration);
        // Makes the model react to the run states by itself, which is what this test is about.
        m_model->followRunStates();
        // Switch 1 on and the others off give a pattern that has to return after the run. If all
        // edits were simply enabled at the end, edit 2 would show it.
        m_settings->setValue("Element0/LineFilterIndex/OnOff", true);
        m_settings->setValue("SYS/AVEG/Type", 2);
        openOn(LineView);
        QVERIFY(m_log->clear());
        QStringList controls;
        // For the frequency groups the first voltage button and the last current button of each
        // element stand for the rest.
        for (int element = 1; element <= 8; ++element)
            controls << numbered("lineFilterSwitch", element) << numbered("lineFilterEdit", element)
                     << QStringLiteral("u%1Radio_1").arg(element) << QStringLiteral("i%1Radio_4").arg(element)
                     << QStringLiteral("syncUnit%1").arg(element) << QStringLiteral("pllUnit%1").arg(element);
        controls << "averageSwitch" << "ExpRadioBtn" << "linerRadioBtn" << "averageCount" << "zeroButton"
                 << "autoCalSwitch";
        // Tries each name on all five pages. control() gives null on the pages that do not have
        // it, so a name is listed where it exists and is enabled.
        const auto usable = [&] {
            QStringList enabled;
            for (const QString &name : qAsConst(controls)) {
                for (const char *view : {LineView, FreqView, AverageView, ZeroPage, SourcePage}) {
                    if (QWidget *widget = control(view, name); widget && widget->isEnabled())
                        enabled << name;
                }
            }
            return enabled;
        };
        const QStringList before = usable();
        // Guards the comparison at the end: had nothing been usable to begin with, an empty list
        // before and after would pass.
        QVERIFY(before.contains(QStringLiteral("syncUnit1")));

        QStringList held;
        if (integration) {
            // The flag is set before the status, both here and at the reset, so it is already
            // right when the status is announced.
            m_integ->setIntegrating(true);
            m_integ->setIntegStatus(GcfgDataInteg::StatusStart, 0);
        } else {
            GcfgStoreSetting::instance()->setState(GcfgStoreSetting::Started);
        }
        // The states are gathered here and compared after the run has ended. A check that failed
        // in between would leave the shared store object in its started state for later tests.
        const QStringList locked = usable();
        if (integration) {
            m_integ->setIntegStatus(GcfgDataInteg::StatusHold, 0);
            held = usable();
            m_integ->setIntegrating(false);
            m_integ->setIntegStatus(GcfgDataInteg::StatusReset, 0);
        } else {
            GcfgStoreSetting::instance()->setState(GcfgStoreSetting::Reset);
        }

        QCOMPARE(locked, QStringList());
        // In the store row there is no hold step, so this list was never filled and is empty
        // anyway.
        QCOMPARE(held, QStringList());
        QCOMPARE(usable(), before);
        QVERIFY(control(LineView, "lineFilterEdit_1")->isEnabled());
        QVERIFY(!control(LineView, "lineFilterEdit_2")->isEnabled());
        QVERIFY(control(AverageView, "averageCount")->isEnabled());
        QVERIFY(control(SourcePage, "syncUnit1")->isEnabled());
        // Locking sets "enabled" only: no switch reports a change.
        QCOMPARE(accurateCommands(), QList<QByteArray>());
    }

    // The model's fill shows each element's stored source; refilling a list
    // or showing a text reports nothing, and bad indexes change nothing.
    void sourceFillShowsTheStoredSourcesAndReportsNothing()
    {
        useSixElementsInTwoGroups();
        // Stored indexes count U1, I1, U2, I2 and so on, so 3 is I2. The external clock is 16 and
        // none is 17, after the 16 channels of eight elements, even when fewer are installed.
        m_settings->setValue("Element1/PLL/PLLIndex", 3);
        m_settings->setValue("Element4/SYNC/SyncIndex", 17);
        m_settings->setValue("Element5/PLL/PLLIndex", 16);
        auto *page = static_cast<SourceWidget *>(form(SourcePage));
        // The spies are in place before the page opens, so that a report caused by the fill would
        // be caught.
        QSignalSpy pll(page, &SourceWidget::setUnitPllSource);
        QSignalSpy sync(page, &SourceWidget::setUnitSyncSource);

        openOn(SourcePage);

        QCOMPARE(shownSources(), (QStringList{"U1/U1", "I2/U1", "U1/U1", "U1/U1", "U1/NONE", "EXT CLK/U1", "U1/U1",
                                              "U1/U1"}));
        QStringList rows;
        for (int element = 1; element <= 8; ++element) {
            if (!control(SourcePage, QStringLiteral("sourceFrame_%1").arg(element))->isHidden())
                rows << QString::number(element);
        }
        QCOMPARE(rows, (QStringList{"1", "2", "3", "4", "5", "6"}));
        // The lists hold the present elements' channels, then the external clock (and none).
        QCOMPARE(sourceBox("pll", 1)->count(), 13);
        QCOMPARE(sourceBox("sync", 1)->itemText(13), QStringLiteral("NONE"));
        // The box shows I2 while its current row is still 0. The text is displayed without
        // selecting a row, so shownSources() reads the text and not the index.
        QCOMPARE(sourceBox("pll", 2)->currentIndex(), 0);

        const QStringList before = shownSources();
        // The first argument selects the column, 0 for PLL and 1 for sync, and the second is the
        // element from 1 to 8. Elements 0 and 9 lie just outside on either side and have to be
        // ignored.
        page->onUpdateSourceComboBoxList(0, 0, {"X"});
        page->onUpdateSourceComboBoxList(1, 9, {"X"});
        page->onUpdateSourceComboBoxText(0, 0, "X");
        page->onUpdateSourceComboBoxText(1, 9, "X");
        QCOMPARE(shownSources(), before);
        QCOMPARE(sourceBox("pll", 1)->count(), 13);
        // Valid calls for comparison: element 7 gets a new list of two although it is not
        // installed, and its sync box takes the text I7.
        emit m_model->updateSourceComboBoxList(0, 7, {"U7", "I7"});
        emit m_model->updateSourceComboBoxText(1, 7, "I7");
        QCOMPARE(sourceBox("pll", 7)->count(), 2);
        QCOMPARE(sourceBox("pll", 7)->currentIndex(), 0);
        QCOMPARE(sourceBox("sync", 7)->currentText(), QStringLiteral("I7"));

        QCOMPARE(pll.count(), 0);
        QCOMPARE(sync.count(), 0);
        QCOMPARE(accurateCommands(), QList<QByteArray>());
    }

    void wiringChangeSetsTheGroupsFirstVoltage_data()
    {
        // The start counts from 0, so 2 means element 3. The reported column lists the elements,
        // also from 0, that have to announce a new source.
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QList<int>>("reported");
        const QStringList untouched{"U1/U1", "U1/U1", "U1/U1", "U1/U1", "U1/U1", "U1/U1", "U1/U1", "U1/U1"};
        QStringList group = untouched;
        // Elements 3 to 5 all take U3, the voltage of the first element in their group, for PLL as
        // well as sync.
        group[2] = group[3] = group[4] = "U3/U3";
        QTest::newRow("elements 3 to 5") << 2 << 3 << 1 << group << QList<int>{2, 3, 4};
        // The same range with mode 0 leaves the boxes alone and reports nothing.
        QTest::newRow("mode 0") << 2 << 3 << 0 << untouched << QList<int>();
        QTest::newRow("start above 7") << 8 << 1 << 1 << untouched << QList<int>();
        QStringList last = untouched;
        last[6] = last[7] = "U7/U7";
        // Start 6 with count 3 would reach index 8, one past the last element. Elements 7 and 8
        // are set and the rest is cut off.
        QTest::newRow("stops at element 8") << 6 << 3 << 2 << last << QList<int>{6, 7};
    }
    void wiringChangeSetsTheGroupsFirstVoltage()
    {
        QFETCH(int, start);
        QFETCH(int, count);
        QFETCH(int, mode);
        QFETCH(QStringList, shown);
        QFETCH(QList<int>, reported);
        HubFixture::sendConfig(boardsOf(AllElements));
        // The new groups are wired already when the model announces them.
        for (int element = 0; element < 8; ++element)
            m_settings->setValue(QStringLiteral("ELEMENT%1/WiringID").arg(element),
                                 element >= start && element < start + count ? 9 : 0);
        openOn(SourcePage);
        QVERIFY(m_log->clear());
        auto *page = static_cast<SourceWidget *>(form(SourcePage));
        QSignalSpy pll(page, &SourceWidget::setUnitPllSource);
        QSignalSpy sync(page, &SourceWidget::setUnitSyncSource);

        emit m_model->wiringChanged(start, count, mode);

        QCOMPARE(shownSources(), shown);
        QList<int> pllElements;
        QList<int> syncElements;
        for (const QList<QVariant> &call : qAsConst(pll)) {
            // The report gives the element from 0 but names the source as its text: a start of 2
            // has to send "U3".
            pllElements << call.at(0).toInt();
            QCOMPARE(call.at(1).toString(), QStringLiteral("U%1").arg(start + 1));
        }
        for (const QList<QVariant> &call : qAsConst(sync))
            syncElements << call.at(0).toInt();
        QCOMPARE(pllElements, reported);
        QCOMPARE(syncElements, reported);
        // Each report reaches the instrument, the model adding the element's group mates.
        const QList<QByteArray> sent = accurateCommands();
        // Looks for each line among those sent and does not compare the whole list, because
        // passing a source on to the group mates repeats lines. For element 3 in a group that
        // starts there the line is "SOURce:PLL ELEM3, U3".
        for (int element : qAsConst(reported)) {
            for (const char *kind : {"PLL", "SYNC"}) {
                const QByteArray line = QStringLiteral("SOURce:%1 ELEM%2, U%3\n")
                                            .arg(QLatin1String(kind)).arg(element + 1).arg(start + 1).toLatin1();
                QVERIFY2(sent.contains(line), line.constData());
            }
        }
        // Rows without a report must send nothing at all, which the loop above would not notice.
        QCOMPARE(sent.isEmpty(), reported.isEmpty());
        // Each element takes two places in the index, voltage first, so the first voltage of a
        // group is at twice its start: for start 2, U3 is at 4.
        if (!reported.isEmpty())
            QCOMPARE(m_settings->value(QStringLiteral("Element%1/PLL/PLLIndex").arg(reported.last())).toInt(),
                     2 * start);
    }

    // A choice in the opened list reaches the model and the instrument, also
    // after the model showed a text in the box.
    void sourceChosenInTheListReachesTheInstrument()
    {
        useSixElementsInTwoGroups();
        openOn(SourcePage);
        QComboBox *box = sourceBox("pll", 1);
        // Shows a text in the box first, to prove that the list still reports a choice afterwards.
        emit m_model->updateSourceComboBoxText(0, 1, "I1");
        QVERIFY(m_log->clear());
        auto *page = static_cast<SourceWidget *>(form(SourcePage));
        QSignalSpy pll(page, &SourceWidget::setUnitPllSource);

        box->showPopup();
        QAbstractItemView *list = box->view();
        QTRY_VERIFY(list->isVisible());
        // The row is found by its text because its number depends on how many elements are
        // installed.
        const QModelIndex external = list->model()->index(box->findText("EXT CLK"), 0);
        // visualRect() gives a place inside the visible area just for a row that is scrolled into
        // view. The click then goes to the viewport, which is the part of an item view that takes
        // the mouse.
        list->scrollTo(external);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(external).center());
        QTRY_VERIFY(!list->isVisible());

        QVERIFY(!pll.isEmpty());
        QCOMPARE(pll.last(), (QList<QVariant>{0, QStringLiteral("EXT CLK")}));
        const QList<QByteArray> sent = accurateCommands();
        // The model sends the choice for element 1, then for its group mates.
        QVERIFY2(sent.size() >= 3, sent.join().constData());
        // The last three lines are compared, as earlier reports may precede them. Elements 1 to 3
        // share a wiring, so one choice gives three commands in rising order.
        QCOMPARE(sent.mid(sent.size() - 3), (QList<QByteArray>{"SOURce:PLL ELEM1, EXT\n", "SOURce:PLL ELEM2, EXT\n",
                                                              "SOURce:PLL ELEM3, EXT\n"}));
        // The store gets the fixed index 16, though the chosen row is 12 with six elements.
        QCOMPARE(m_settings->value("Element0/PLL/PLLIndex").toInt(), 16);
        QCOMPARE(box->currentText(), QStringLiteral("EXT CLK"));
        QCOMPARE(sourceBox("pll", 3)->currentText(), QStringLiteral("EXT CLK"));
        // Element 4 belongs to the second group and keeps its own source.
        QCOMPARE(sourceBox("pll", 4)->currentText(), QStringLiteral("U1"));
    }

    void nullSwitchReachesTheInstrument_data()
    {
        QTest::addColumn<Keys>("before");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QList<QByteArray>>("commands");
        QTest::addColumn<Keys>("keys");
        QTest::addColumn<QString>("choice");
        // Two channels out of sixteen are on, which makes a mix, so neither ALL ON nor ALL OFF is
        // checked when the page opens.
        const Keys someOn{{"Element0/U/IsNullOn", true}, {"Element2/I/IsNullOn", true}};
        // One line switches all the channels. No command follows for the single ones, but their
        // keys are stored, for example Element3/I, which was unset before.
        QTest::newRow("ALL ON with some on") << someOn << "radioButton_on" << QList<QByteArray>{":NULL 1\n"}
                                             << Keys{{"SYS/NULL/ONOFF", true}, {"Element3/I/IsNullOn", true},
                                                     {"Element0/U/IsNullOn", true}}
                                             << "radioButton_on";
        QTest::newRow("ALL OFF with some on") << someOn << "radioButton_off" << QList<QByteArray>{":NULL 0\n"}
                                              << Keys{{"SYS/NULL/ONOFF", false}, {"Element2/I/IsNullOn", false}}
                                              << "radioButton_off";
        // ALL OFF is already the checked choice here, so the click changes nothing. No command
        // goes out and the key stays unset.
        QTest::newRow("ALL OFF when all are off") << Keys() << "radioButton_off" << QList<QByteArray>()
                                                  << Keys{{"SYS/NULL/ONOFF", QVariant()}} << "radioButton_off";
        QTest::newRow("I5 on") << Keys() << "NullI5Switch" << QList<QByteArray>{":NULL:TARGet:I5 1\n"}
                               << Keys{{"Element4/I/IsNullOn", 1}} << "radioButton_half";
        // Starts with three channels on, so that two are left after U2 goes off and the result is
        // still a mix.
        Keys threeOn = someOn;
        threeOn.insert("Element1/U/IsNullOn", true);
        QTest::newRow("U2 off") << threeOn << "NullU2Switch"
                                << QList<QByteArray>{":NULL:TARGet:U2 0\n"} << Keys{{"Element1/U/IsNullOn", 0}}
                                << "radioButton_half";
    }
    void nullSwitchReachesTheInstrument()
    {
        QFETCH(Keys, before);
        QFETCH(QString, button);
        QFETCH(QList<QByteArray>, commands);
        QFETCH(Keys, keys);
        QFETCH(QString, choice);
        for (auto it = before.cbegin(); it != before.cend(); ++it)
            m_settings->setValue(it.key(), it.value());
        openOn(NullPage);
        QVERIFY(m_log->clear());

        clickOn(button)(form(NullPage));

        QCOMPARE(accurateCommands(), commands);
        QCOMPARE(storedKeys(keys), expectedKeys(keys));
        QCOMPARE(checkedNullChoice(), choice);
        // The button for a mix may be checked, but the user never gets to see it.
        QVERIFY(control(NullPage, "radioButton_half")->isHidden());
        if (button.startsWith(QLatin1String("radioButton"))) {
            // Every installed switch follows the choice.
            const bool on = button == QLatin1String("radioButton_on");
            for (int element = 1; element <= 8; ++element) {
                QCOMPARE(control<QCheckBox>(NullPage, QStringLiteral("NullU%1Switch").arg(element))->isChecked(), on);
                QCOMPARE(control<QCheckBox>(NullPage, QStringLiteral("NullI%1Switch").arg(element))->isChecked(), on);
            }
        }
    }

    // The model's refresh sets the switches without a report; the mix shows
    // neither visible choice.
    void nullFillShowsTheStoredStatesAndSendsNothing()
    {
        HubFixture::sendConfig(boardsOf(ElementsOneTwoFour));
        m_settings->setValue("Element3/U/IsNullOn", true);
        auto *page = static_cast<NullWidget *>(form(NullPage));
        // Placed before the page opens, so that a switch set by the fill with its signal connected
        // would be counted.
        QSignalSpy voltage(page, &NullWidget::setNullVoltageSwitch);

        openOn(NullPage);

        QVERIFY(control<QCheckBox>(NullPage, "NullU4Switch")->isChecked());
        QVERIFY(!control<QCheckBox>(NullPage, "NullI4Switch")->isChecked());
        QStringList rows;
        // Row 9 belongs to the motor and is expected to be hidden, since none is configured here.
        for (int row = 1; row <= 9; ++row) {
            if (!control(NullPage, QStringLiteral("nullFrame_%1").arg(row))->isHidden())
                rows << QString::number(row);
        }
        QCOMPARE(rows, (QStringList{"1", "2", "4"}));
        QCOMPARE(checkedNullChoice(), QStringLiteral("radioButton_half"));
        // The group gives -1 for a mix, even though radioButton_half is checked, so code that
        // reads the index sees no choice.
        QCOMPARE(control<RadioButtonGroup>(NullPage, "NULLAllSwitch")->index(), -1);
        QCOMPARE(voltage.count(), 0);
        QCOMPARE(accurateCommands(), QList<QByteArray>());
        // Connected again after the fill: a switch set in code is reported.
        control<QCheckBox>(NullPage, "NullU2Switch")->setChecked(true);
        QCOMPARE(accurateCommands(), QList<QByteArray>{":NULL:TARGet:U2 1\n"});
    }

    void nullMotorRowFollowsTheMotor_data()
    {
        QTest::addColumn<int>("motorMode");
        QTest::addColumn<QString>("speedText");
        QTest::addColumn<QByteArray>("speedCommand");
        // The ninth row has two switches. The motor mode decides whether the first one stands for
        // a speed or for a second torque, and both its label and its command follow that. The
        // other one is TORQue1 in both modes.
        QTest::newRow("one motor") << 0 << "Speed1" << QByteArray(":NULL:TARGet:SPEed1 1\n");
        QTest::newRow("two torques") << 1 << "Torque2" << QByteArray(":NULL:TARGet:TORQue2 1\n");
    }
    void nullMotorRowFollowsTheMotor()
    {
        QFETCH(int, motorMode);
        QFETCH(QString, speedText);
        QFETCH(QByteArray, speedCommand);
        openOn(NullPage);
        QVERIFY(control(NullPage, "nullFrame_9")->isHidden());

        // 0x7F installs elements 1 to 7, which leaves the eighth slot for the motor.
        HubFixture::sendConfig(boardsOf(0x7F).motorInSlot8());
        GcfgDataMotor motor;
        motor.setMotorMode(motorMode);
        // The panel is shown again after the mode is set, so that the page is filled with the new
        // configuration. The log is cleared after this fill.
        container()->showWidget();
        QVERIFY(m_log->clear());
        QVERIFY(!control(NullPage, "nullFrame_9")->isHidden());
        QCOMPARE(control<QLabel>(NullPage, "speedLab")->text(), speedText);

        clickOn("speedSwtich")(form(NullPage));
        clickOn("torqueSwtich")(form(NullPage));

        QCOMPARE(accurateCommands(), (QList<QByteArray>{speedCommand, ":NULL:TARGet:TORQue1 1\n"}));
        // Closes the panel while the local motor object still exists. cleanup() would do it after
        // the object is gone.
        container()->closeWidget();
    }

    // What a user sees on the tests' X server: the line filter page after a
    // fill with elements 1, 2 and 4, and a frequency filter choice drawn checked.
    void accurateTabIsDrawnWithTheFilledValues()
    {
        // main() falls back to the offscreen platform when there is no test display, and the
        // condition is false there.
        ZENTO_REQUIRE_X11_DISPLAY(QGuiApplication::platformName() == QLatin1String("xcb"));
        HubFixture::sendConfig(boardsOf(ElementsOneTwoFour));
        m_settings->setValue("Element0/LineFilterIndex/OnOff", true);
        m_settings->setValue("Element0/U/LineFilterValue", 500);
        openOn(LineView);
        QWidget *window = container()->form()->window();
        QVERIFY(QTest::qWaitForWindowExposed(window));

        // Rows drawn: those shown on screen whose label paints its text.
        const auto drawnText = [](QWidget *widget) {
            // Collects the texts the widget paints and joins them, as one text may be painted in
            // several pieces.
            RecordingPaintDevice device(widget->size());
            device.record(widget);
            return device.textList().join(QString());
        };
        QStringList drawnRows;
        for (int element = 1; element <= 8; ++element) {
            // isVisible() fits here because the line filter page is in front. The label has to
            // paint its own text too, so a row that is shown but left blank does not count.
            if (control(LineView, numbered("element", element))->isVisible()
                && drawnText(control(LineView, numbered("elementLabel", element)))
                       == QStringLiteral("Element %1").arg(element))
                drawnRows << QString::number(element);
        }
        QCOMPARE(drawnRows, (QStringList{"1", "2", "4"}));
        QCOMPARE(drawnText(control(LineView, "lineFilterEdit_1")), QStringLiteral("0.5"));

        // Compares the image with each picture and names the nearest, so there is no limit to tune
        // when the drawing differs slightly. On a tie the earlier picture wins. section('/', -1)
        // cuts ":/Switch/switch_on.png" down to "switch_on.png".
        const auto closest = [](const QImage &image, const QStringList &pictures) {
            double best = std::numeric_limits<double>::max();
            QString name;
            for (const QString &picture : pictures) {
                const double distance = pictureDistance(image, picture);
                if (distance < best) {
                    best = distance;
                    name = picture.section('/', -1);
                }
            }
            return name;
        };
        // The switch picture sits at the left of the box, centred in its height.
        const QStringList switches{":/Switch/switch_on.png", ":/Switch/switch_off.png"};
        const auto switchShown = [&](const char *name) {
            auto *box = control<QCheckBox>(LineView, QLatin1String(name));
            const QSize picture = QPixmap(switches.first()).size();
            const QImage drawn = box->grab().toImage();
            // Cuts out just the picture's area. In a box 40 pixels high, a picture of 24 would
            // start at (40 - 24) / 2 = 8 from the top.
            return closest(drawn.copy(QRect(QPoint(0, (drawn.height() - picture.height()) / 2), picture)), switches);
        };
        QCOMPARE(switchShown("lineFilterSwitch_1"), QStringLiteral("switch_on.png"));
        QCOMPARE(switchShown("lineFilterSwitch_2"), QStringLiteral("switch_off.png"));

        // 0x0F adds element 3, whose buttons are examined next.
        HubFixture::sendConfig(boardsOf(0x0F));
        // Just the value is stored. The fill has to find the 1KHz button from it, which is the
        // third.
        m_settings->setValue("Element2/I/FreqFilterValue", 1000);
        openOn(FreqView);
        const QImage freqDrawn = form(FreqView)->grab().toImage();
        const QStringList radios{":/RadioButton/RadioOn.png", ":/RadioButton/RadioOff.png"};
        const auto radioShown = [&](const char *name) {
            auto *radio = control<QRadioButton>(FreqView, QLatin1String(name));
            QStyleOptionButton option;
            // The style is asked where it draws the indicator for this button, so the check does
            // not depend on fixed positions. The area is then moved from the button's coordinates
            // to those of the grabbed page.
            option.initFrom(radio);
            const QRect area = radio->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, radio);
            return closest(freqDrawn.copy(QRect(radio->mapTo(form(FreqView), area.topLeft()), area.size())), radios);
        };
        QCOMPARE(radioShown("i3Radio_3"), QStringLiteral("RadioOn.png"));
        QCOMPARE(radioShown("i3Radio_1"), QStringLiteral("RadioOff.png"));
        // Nothing is stored for the voltage side, so its first button, OFF, has to be drawn as the
        // chosen one.
        QCOMPARE(radioShown("u3Radio_1"), QStringLiteral("RadioOn.png"));
    }

    // On the tests' X server: a mix of null channels draws neither visible
    // choice checked, and each source box draws its element's stored source.
    void sourceAndNullPagesAreDrawnWithTheFilledValues()
    {
        ZENTO_REQUIRE_X11_DISPLAY(QGuiApplication::platformName() == QLatin1String("xcb"));
        useSixElementsInTwoGroups();
        m_settings->setValue("Element1/PLL/PLLIndex", 3);
        m_settings->setValue("Element5/PLL/PLLIndex", 16);
        m_settings->setValue("Element4/SYNC/SyncIndex", 17);
        // One channel on among twelve makes a mix when the null page is filled.
        m_settings->setValue("Element2/I/IsNullOn", true);
        openOn(NullPage);
        QVERIFY(QTest::qWaitForWindowExposed(container()->form()->window()));

        const QStringList radios{":/RadioButton/RadioOn.png", ":/RadioButton/RadioOff.png"};
        // Takes a new picture of the page at each call, so it can be used before and after the
        // click. Each indicator counts as on if it is nearer to the checked picture than to the
        // unchecked one.
        const auto drawnChoices = [&] {
            const QImage drawn = form(NullPage)->grab().toImage();
            QStringList choices;
            for (const char *name : {"radioButton_on", "radioButton_off"}) {
                auto *radio = control<QRadioButton>(NullPage, QLatin1String(name));
                QStyleOptionButton option;
                option.initFrom(radio);
                const QRect area = radio->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, radio);
                const QImage indicator = drawn.copy(QRect(radio->mapTo(form(NullPage), area.topLeft()), area.size()));
                const bool on = pictureDistance(indicator, radios.at(0)) < pictureDistance(indicator, radios.at(1));
                choices << QLatin1String(name) + QLatin1String(on ? ":on" : ":off");
            }
            return choices;
        };
        QCOMPARE(drawnChoices(), (QStringList{"radioButton_on:off", "radioButton_off:off"}));
        // With a mix neither button is checked, so ALL OFF is a real change here and has to be
        // drawn as checked.
        clickOn("radioButton_off")(form(NullPage));
        QCOMPARE(drawnChoices(), (QStringList{"radioButton_on:off", "radioButton_off:on"}));
        QVERIFY(!control(NullPage, "radioButton_half")->isVisible());

        openOn(SourcePage);
        const auto drawnText = [](QWidget *widget) {
            RecordingPaintDevice device(widget->size());
            widget->render(&device);
            return device.textList().join(QString());
        };
        QStringList drawnSources;
        // Stops at element 6, since the rows of the two missing elements are hidden.
        for (int element = 1; element <= 6; ++element)
            drawnSources << drawnText(sourceBox("pll", element)) + '/' + drawnText(sourceBox("sync", element));
        QCOMPARE(drawnSources, (QStringList{"U1/U1", "I2/U1", "U1/U1", "U1/U1", "U1/NONE", "EXT CLK/U1"}));
    }
};

// The platform has to be settled before QApplication is constructed, because the constructor loads
// the platform plugin.
int main(int argc, char *argv[])
{
    // Before the test's private HOME: the X server's cookie is in the user's.
    if (!useX11TestDisplay())
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Declared after the application and therefore destroyed before it, which the widget-related
    // objects it owns need.
    TestAccuratePages test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_accuratepages.moc"
