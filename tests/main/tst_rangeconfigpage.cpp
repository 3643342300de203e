/*
 * Tests the range-configuration page in a running session with simulated clicks and keys, checking
 * what a user sees and what leaves the page. A page signal is noted in m_emitted and also reaches
 * the model, whose answer comes back as control states and as commands in the instrument's log.
 * init() returns store, page, log and m_emitted to a known start, on which the expectations of the
 * action table rest. Other actions call the page's slots directly, as the model does, to show that
 * such writes are not taken for user actions. shownState() puts a control into words, so a data
 * row can list its expectations as strings.
 */
#include "Buttons.h"
#include "ComboBox.h"
#include "ConfigModelFixture.h"
#include "GcfgDataMeasure.h"
#include "InstrumentCommandLog.h"
#include "MeasurePageSession.h"
#include "MarkingTranslator.h"
#include "ProgramLook.h"
#include "RangeConfigView.h"
#include "RangeConfigWidget.h"
#include "SessionFixture.h"
#include "RecordingPaintDevice.h"
#include "SessionModelLinks.h"
#include "TestSupport.h"

#include <QAbstractItemView>
#include <QLabel>
#include <QRegularExpression>
#include <QScrollArea>
#include <QSet>
#include <QStackedWidget>
#include <QtTest>

#include <functional>
#include <memory>

using PageAction = std::function<void(RangeConfigWidget *page, RangeConfigView *view)>;
// addColumn and QFETCH carry the action inside a QVariant, which needs the type declared as a meta
// type. The macro has to stand at global scope, ahead of the first use.
Q_DECLARE_METATYPE(PageAction)

namespace {

// shownState() compares a box's whole style sheet with these two texts, so they must match the
// page's to the last blank.
const char Highlight[] = "color: rgb(252, 126, 69)";
const char Normal[] = "color: rgb(35, 53, 66)";
constexpr int BoldWeight = 75;
constexpr int NormalWeight = 50;
// The last range that has a box. init() fills the lists with "OFF" and R1 to R12, 13 rows.
constexpr int ListedRanges = 12;
// The instrument's boards: element 1 with 13 voltage ranges (14 entries),
// element 2 with 12 and element 3 with 8; the other slots are empty.
constexpr quint32 Board14U12I = 7;
constexpr quint32 Board13U7I = 1;
constexpr quint32 Board9U12I = 4;
// These numbers also index the rows of Entries, so the two must change together.
const QList<int> InstalledElements{0, 1, 2};
// Entries ("All" and the ranges) per installed element and kind.
const int Entries[3][3] = {{14, 12, 9}, {13, 7, 9}, {9, 12, 9}};

// The fitted elements and the board table describe the same three slots; a slot changed in one has
// to change in the other.
SessionSetup threeBoards()
{
    SessionSetup setup;
    setup.fittedElements = InstalledElements;
    setup.configTable = [](DataBuilders::ConfigTableBuilder &table) {
        table.boardType(0, Board14U12I).boardType(1, Board13U7I).boardType(2, Board9U12I);
    };
    return setup;
}

// Pixels near the highlight colour: the target's text, drawn orange.
int orangePixels(const QImage &image, const QRect &area)
{
    int count = 0;
    // bottom() and right() of a QRect are the last pixels inside it, hence the <= in both loops.
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            // A channel may be off by up to 23, which lets slightly blended text pixels count: red
            // 229 to 255, green 103 to 149, blue 46 to 92.
            count += qAbs(qRed(pixel) - 252) < 24 && qAbs(qGreen(pixel) - 126) < 24 && qAbs(qBlue(pixel) - 69) < 24;
        }
    }
    return count;
}

// Colours in the area: 1 where nothing but the ground is drawn.
int coloursIn(const QImage &image, const QRect &area)
{
    QSet<QRgb> colours;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            colours.insert(image.pixel(x, y));
        }
    }
    return colours.size();
}

template <class Control>
Control *control(QWidget *page, const QString &name)
{
    // Searches the whole tree below the page for name and class together. The result is null when
    // either differs, which shownState() uses to try one class after another.
    return page->findChild<Control *>(name);
}

// What a user sees of a control, in the words of the table below: a box's
// check and look, a list's row and length, a radio button's check, a text.
QString shownState(QWidget *page, const QString &name)
{
    if (auto *box = control<CheckBox>(page, name)) {
        const QFont font = box->font();
        // Style sheet, weight and pixel size have to agree; a box with a half-changed look stays
        // "unstyled" and fails the comparison.
        QString look = QStringLiteral("unstyled");
        if (box->styleSheet() == QLatin1String(Highlight) && font.weight() == BoldWeight && font.pixelSize() == 12)
            look = QStringLiteral("highlight");
        else if (box->styleSheet() == QLatin1String(Normal) && font.weight() == NormalWeight && font.pixelSize() == 12)
            look = QStringLiteral("normal");
        // A box without text reads "checked normal", one with text "checked normal 1.5V"; the
        // separating blank appears only with a text.
        return QStringLiteral("%1 %2%3").arg(box->isChecked() ? "checked" : "unchecked", look,
                                             box->text().isEmpty() ? "" : " " + box->text());
    }
    // An emptied list reads "row -1 of 0", since a combo box without entries has the index -1.
    if (auto *list = control<ComboBox>(page, name))
        return QStringLiteral("row %1 of %2").arg(list->currentIndex()).arg(list->count());
    if (auto *button = control<RadioButton>(page, name))
        return QStringLiteral("%1 %2").arg(button->isChecked() ? "checked" : "unchecked", button->text());
    if (auto *label = control<QLabel>(page, name))
        return QStringLiteral("text %1").arg(label->text());
    if (auto *stack = control<QStackedWidget>(page, name))
        return QStringLiteral("page %1").arg(stack->currentWidget()->objectName());
    // A wrong name thus shows up as a mismatch in the compared strings and not as a crash.
    return QStringLiteral("missing");
}

// A user's click on a box or radio button, on its indicator.
void click(QWidget *page, const QString &name)
{
    auto *button = control<QAbstractButton>(page, name);
    // A failure here returns from the helper alone: the test is marked as failed, but the next
    // step of the action still runs.
    QVERIFY2(button && button->isVisible(), qPrintable(name));
    // A box reacts to clicks on its indicator and text. With an empty text the middle of a wide
    // box can miss both, so the click goes 8 pixels in from the left edge.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
}

// A user's choice of a list row: the list opened, moved to the row with the
// arrow keys and taken with Return.
void choose(QWidget *page, const QString &name, int row)
{
    auto *list = control<ComboBox>(page, name);
    QVERIFY2(list && list->isVisible(), qPrintable(name));
    list->showPopup();
    QAbstractItemView *popup = list->view();
    // Runs the event loop until the popup is up, so that the keys below reach it.
    QTRY_VERIFY(popup->isVisible());
    // Moves downwards only, so the row must not lie above the current one. If it is the current
    // one, no arrow key is pressed and Return takes the shown row again.
    for (int step = list->currentIndex(); step < row; ++step)
        QTest::keyClick(popup, Qt::Key_Down);
    QTest::keyClick(popup, Qt::Key_Return);
    QTRY_VERIFY(!popup->isVisible());
}

// Brings the page's tab forward in every tab widget above it and shows its window.
void showPage(QWidget *page)
{
    // A tab widget keeps its pages in an inner QStackedWidget, so looking for that class finds
    // tabs and plain stacks alike. The walk ends at the window, which has no parent.
    for (QWidget *widget = page; widget->parentWidget(); widget = widget->parentWidget()) {
        if (auto *stack = qobject_cast<QStackedWidget *>(widget->parentWidget()))
            stack->setCurrentWidget(widget);
    }
    page->window()->show();
}

} // namespace

// QObject has to be the first base class for moc. The host, model, environment, settings and log
// used below come from MeasurePageSession.
class TestRangeConfigPage : public QObject, protected MeasurePageSession<>
{
    Q_OBJECT

private:
    // The controls' pictures and the application's style sheets, as at program start.
    std::unique_ptr<ProgramLook> m_look;
    RangeConfigView *m_view = nullptr;
    // The page's signals as text in the order they came, such as "mode 1", "range E2_I5 0" or
    // "jump E0_U13 4".
    QStringList m_emitted;

    RangeConfigWidget *page() const { return m_view->page(); }

    QList<QByteArray> sent()
    {
        // The mark comes after the commands already sent, so they are in the log once it is. A
        // lost mark gives a line that fails even the rows that expect no command.
        if (!m_log->mark())
            return {QByteArray("mark never arrived")};
        return m_log->linesStartingWith({":RANGeconfig", ":VOLTage", ":CURRent"});
    }

private slots:
    void initTestCase()
    {
        // The look is set up before the session starts and taken down after it stops, so the page
        // has its pictures and style sheets for as long as it is used.
        m_look.reset(new ProgramLook);
        QVERIFY(m_look->isComplete());
        Options options;
        options.setup = threeBoards();
        // The session is linked to the model ahead of the connection, so that the first frame can
        // already set up the page.
        options.beforeConnect = [](SessionFixture &fixture) { SessionModelLinks::attach(fixture.session.get()); };
        QVERIFY(startSession(options));
        m_view = qobject_cast<RangeConfigView *>(
            m_host.getSettingView()->findView(QString::fromLatin1(GcfgDataMeasure::RangeConfigViewName)));
        QVERIFY(m_view);

        // These connections stand beside those that lead to the model. They note what the page
        // emits whether or not a command follows.
        connect(page(), &RangeConfigWidget::rangeModeChanged, this,
                [this](int mode) { m_emitted << QStringLiteral("mode %1").arg(mode); });
        connect(page(), &RangeConfigWidget::rangeIndexChanged, this, [this](const QString &name, bool state) {
            m_emitted << QStringLiteral("range %1 %2").arg(name).arg(state);
        });
        connect(page(), &RangeConfigWidget::overJumpChanged, this,
                [this](const QString &name, int row) { m_emitted << QStringLiteral("jump %1 %2").arg(name).arg(row); });
        // Simulated clicks need the page in front of its stack and its window on the screen.
        showPage(page());
        QVERIFY(QTest::qWaitForWindowExposed(page()->window()));
    }

    // Every box checked in the normal look and without text, every list
    // filled and at "OFF", the voltage page shown; nothing stored.
    void init()
    {
        m_settings->clear();
        QStringList rows{QStringLiteral("OFF")};
        for (int range = 1; range <= ListedRanges; ++range)
            rows << QStringLiteral("R%1").arg(range);
        for (int element = 0; element < RangeConfigWidget::ElementCount; ++element) {
            for (int kind = 0; kind < RangeConfigWidget::KindCount; ++kind)
                page()->onUpdateOverJumpList(kind, element, rows);
        }
        // Element 1's voltage input has a 13th range, which has no box.
        page()->onUpdateOverJumpList(0, 0, rows + QStringList{QStringLiteral("R13")});
        // Checks the boxes and removes a highlight left by an earlier row.
        page()->onResetRangeConfigWidget();
        // Going back to the voltage page emits mode 0 and sends it, which is why the log and
        // m_emitted are cleared last.
        page()->onInitRangeConfigWidget();
        // The range texts the model wrote at the first frame go.
        m_view->onShow();
        QVERIFY(m_log->clear());
        m_emitted.clear();
    }

    void cleanupTestCase()
    {
        stopSession();
        m_look.reset();
    }

    // Commands are matched by their beginnings: a text ending in "\n" stands for the whole line,
    // one without it leaves the range texts open. The "shown" entries are written as name=state in
    // the words of shownState().
    void pageActions_data()
    {
        QTest::addColumn<PageAction>("action");
        QTest::addColumn<QList<QByteArray>>("commands");
        QTest::addColumn<QStringList>("emitted");
        QTest::addColumn<QStringList>("shown");

        QTest::newRow("Current shows its page and sends mode 1")
            << PageAction([](RangeConfigWidget *page, RangeConfigView *) { click(page, "btn_current"); })
            << QList<QByteArray>{":RANGeconfig:MODE 1\n"} << QStringList{"mode 1"}
            << QStringList{"stackedWidget=page current", "btn_current=checked Current", "btn_volt=unchecked Voltage"};
        // The page reports a click even if the mode stays the same.
        QTest::newRow("Current clicked again sends mode 1 again")
            << PageAction([](RangeConfigWidget *page, RangeConfigView *) {
                   click(page, "btn_current");
                   click(page, "btn_current");
               })
            << QList<QByteArray>{":RANGeconfig:MODE 1\n", ":RANGeconfig:MODE 1\n"} << QStringList{"mode 1", "mode 1"}
            << QStringList{"stackedWidget=page current"};
        QTest::newRow("External Sensor sends mode 2")
            << PageAction([](RangeConfigWidget *page, RangeConfigView *) { click(page, "btn_ext"); })
            << QList<QByteArray>{":RANGeconfig:MODE 2\n"} << QStringList{"mode 2"}
            << QStringList{"stackedWidget=page ext", "btn_ext=checked External Sensor"};
        QTest::newRow("initialisation on the voltage page sends mode 0 again")
            << PageAction([](RangeConfigWidget *page, RangeConfigView *) { page->onInitRangeConfigWidget(); })
            << QList<QByteArray>{":RANGeconfig:MODE 0\n"} << QStringList{"mode 0"}
            << QStringList{"stackedWidget=page volt", "btn_volt=checked Voltage"};
        QTest::newRow("initialisation from the sensor page brings Voltage back")
            << PageAction([](RangeConfigWidget *page, RangeConfigView *) {
                   click(page, "btn_ext");
                   page->onInitRangeConfigWidget();
               })
            << QList<QByteArray>{":RANGeconfig:MODE 2\n", ":RANGeconfig:MODE 0\n"} << QStringList{"mode 2", "mode 0"}
            << QStringList{"stackedWidget=page volt", "btn_volt=checked Voltage", "btn_ext=unchecked External Sensor"};
        // With an empty store the ranges count as enabled, so unchecking I5 takes "All" off with
        // it and leaves I4 on. The command says ELEMent3 because the instrument counts elements
        // from 1.
        QTest::newRow("a box click goes to the model by its name")
            << PageAction([](RangeConfigWidget *page, RangeConfigView *) {
                   click(page, "btn_current");
                   click(page, "E2_I5");
               })
            << QList<QByteArray>{":RANGeconfig:MODE 1\n", ":CURRent:CONFig:ELEMent3 "}
            << QStringList{"mode 1", "range E2_I5 0"}
            << QStringList{"E2_I5=unchecked normal", "E2_I0=unchecked normal", "E2_I4=checked normal"};
        // A choice is reported even though the index does not change; listening for index changes
        // alone would miss it.
        QTest::newRow("the row already shown is chosen again")
            << PageAction([](RangeConfigWidget *page, RangeConfigView *) { choose(page, "E0_U13", 0); })
            << QList<QByteArray>{":VOLTage:POJump:ELEMent1 OFF\n"} << QStringList{"jump E0_U13 0"}
            << QStringList{"E0_U13=row 0 of 14"};
        // The page just emits the choice. The highlight on box 4 comes back from the model, so
        // this row covers the round trip.
        QTest::newRow("a chosen row highlights its box through the model")
            << PageAction([](RangeConfigWidget *page, RangeConfigView *) { choose(page, "E0_U13", 4); })
            << QList<QByteArray>{":VOLTage:POJump:ELEMent1 "} << QStringList{"jump E0_U13 4"}
            << QStringList{"E0_U13=row 4 of 14", "E0_U4=checked highlight", "E0_U3=checked normal"};
        // The slots take kind, element and index. If one of these writes emitted a signal, the
        // model's own update would return to it as a user's choice and send a command.
        QTest::newRow("model writes are no user actions")
            << PageAction([](RangeConfigWidget *page, RangeConfigView *view) {
                   view->updateData(QStringLiteral("E1_U2"), QStringLiteral("checked"), false);
                   page->onUpdateOverJumpIndex(0, 1, 3);
                   page->onResetOverJumpState(0, 1, 3);
                   page->onResetRangeConfigWidget();
               })
            << QList<QByteArray>() << QStringList() << QStringList{"E1_U2=checked normal", "E1_U13=row 0 of 13"};
        // Index 0 moves the list to "OFF" and leaves the boxes alone: box 5 keeps its highlight
        // until onResetOverJumpState() names it.
        QTest::newRow("jump index 0 changes no box")
            << PageAction([](RangeConfigWidget *page, RangeConfigView *) {
                   page->onUpdateOverJumpIndex(1, 3, 5);
                   page->onUpdateOverJumpIndex(1, 3, 0);
               })
            << QList<QByteArray>() << QStringList()
            << QStringList{"E3_I13=row 0 of 13", "E3_I5=checked highlight", "E3_I0=checked normal"};
        // Box 4 is unchecked first, so the check seen afterwards is the slot's doing. E3_U4 shows
        // that the same number of another kind is not touched.
        QTest::newRow("jump index 4 checks and highlights box 4")
            << PageAction([](RangeConfigWidget *page, RangeConfigView *view) {
                   view->updateData(QStringLiteral("E3_I4"), QStringLiteral("checked"), false);
                   page->onUpdateOverJumpIndex(1, 3, 4);
               })
            << QList<QByteArray>() << QStringList()
            << QStringList{"E3_I13=row 4 of 13", "E3_I4=checked highlight", "E3_I3=checked normal",
                           "E3_U4=checked normal"};
        QTest::newRow("resetting state 0 keeps the highlight")
            << PageAction([](RangeConfigWidget *page, RangeConfigView *) {
                   page->onUpdateOverJumpIndex(1, 3, 4);
                   page->onResetOverJumpState(1, 3, 0);
               })
            << QList<QByteArray>() << QStringList() << QStringList{"E3_I4=checked highlight"};
        // The reset undoes the look alone: the box stays checked and the list stays at row 4.
        QTest::newRow("resetting state 4 drops the highlight, not the check")
            << PageAction([](RangeConfigWidget *page, RangeConfigView *) {
                   page->onUpdateOverJumpIndex(1, 3, 4);
                   page->onResetOverJumpState(1, 3, 4);
               })
            << QList<QByteArray>() << QStringList() << QStringList{"E3_I4=checked normal", "E3_I13=row 4 of 13"};
        // Box 7 is unchecked beforehand to show that emptying the list leaves the checks as they
        // are; box 4 loses its highlight and nothing else.
        QTest::newRow("an empty list clears the list and the highlight")
            << PageAction([](RangeConfigWidget *page, RangeConfigView *view) {
                   page->onUpdateOverJumpIndex(1, 3, 4);
                   view->updateData(QStringLiteral("E3_I7"), QStringLiteral("checked"), false);
                   page->onUpdateOverJumpList(1, 3, {});
               })
            << QList<QByteArray>() << QStringList()
            << QStringList{"E3_I13=row -1 of 0", "E3_I4=checked normal", "E3_I7=unchecked normal"};
        // Setting jump 12 checks the box again, hence the second unchecking. The reset takes the
        // list back to row 0 but keeps its 13 entries.
        QTest::newRow("full reset checks hidden boxes and keeps the rows")
            << PageAction([](RangeConfigWidget *page, RangeConfigView *view) {
                   view->updateData(QStringLiteral("E5_E12"), QStringLiteral("visible"), false);
                   view->updateData(QStringLiteral("E5_E12"), QStringLiteral("checked"), false);
                   page->onUpdateOverJumpIndex(2, 5, 12);
                   view->updateData(QStringLiteral("E5_E12"), QStringLiteral("checked"), false);
                   page->onResetRangeConfigWidget();
               })
            << QList<QByteArray>() << QStringList() << QStringList{"E5_E12=checked normal", "E5_E13=row 0 of 13"};
        // onShow() puts the fixed captions back and empties the range boxes and element labels, so
        // the model has to write its texts again afterwards.
        QTest::newRow("translation empties the model's texts")
            << PageAction([](RangeConfigWidget *, RangeConfigView *view) {
                   view->updateData(QStringLiteral("E0_U1"), QStringLiteral("text"), QStringLiteral("1.5V"));
                   view->updateData(QStringLiteral("label_ele0"), QStringLiteral("text"),
                                    QStringLiteral("E1\n1000V-50A"));
                   view->onShow();
               })
            << QList<QByteArray>() << QStringList()
            << QStringList{"E0_U1=checked normal",        "label_ele0=text ",       "btn_volt=checked Voltage",
                           "label_type=text Config type", "label_range=text Range", "label_peak=text Peak Over Jump"};
        // The number 13 in a control's name means the jump list, so range 13 has no box to
        // highlight, and the boxes near it must keep their look.
        QTest::newRow("the 13th voltage range shows in the list only")
            << PageAction([](RangeConfigWidget *page, RangeConfigView *) {
                   page->onUpdateOverJumpIndex(0, 0, 13);
                   page->onResetOverJumpState(0, 0, 13);
               })
            << QList<QByteArray>() << QStringList()
            << QStringList{"E0_U13=row 13 of 14", "E0_U12=checked normal", "E0_I0=checked normal",
                           "E1_U0=checked normal"};
        // Elements run from 0 to 7 and this list has rows 0 to 13. Values outside are dropped and
        // must not land on a neighbouring list or box.
        QTest::newRow("indexes past the list, elements past 8 change nothing")
            << PageAction([](RangeConfigWidget *page, RangeConfigView *) {
                   page->onUpdateOverJumpIndex(0, 0, 20);
                   page->onUpdateOverJumpIndex(0, 0, -1);
                   page->onUpdateOverJumpIndex(1, 8, 4);
                   page->onUpdateOverJumpIndex(1, -1, 4);
                   page->onResetOverJumpState(0, 0, 20);
                   page->onUpdateOverJumpList(2, 9, {QStringLiteral("OFF")});
               })
            << QList<QByteArray>() << QStringList()
            << QStringList{"E0_U13=row 0 of 14", "E0_I0=checked normal", "E1_U7=checked normal", "E7_I4=checked normal",
                           "E0_U0=checked normal"};
        // Kind 5 ends up on the voltage controls E1_U13 and E1_U2, while the sensor box E1_E2
        // keeps its look.
        QTest::newRow("a kind past 2 reads as voltage")
            << PageAction([](RangeConfigWidget *page, RangeConfigView *) { page->onUpdateOverJumpIndex(5, 1, 2); })
            << QList<QByteArray>() << QStringList()
            << QStringList{"E1_U13=row 2 of 13", "E1_U2=checked highlight", "E1_E2=checked normal"};
    }
    void pageActions()
    {
        QFETCH(PageAction, action);
        QFETCH(QList<QByteArray>, commands);
        QFETCH(QStringList, emitted);
        QFETCH(QStringList, shown);

        action(page(), m_view);

        // The signals are delivered directly, so m_emitted is complete when the action returns.
        // Commands travel to the instrument and are waited for in sent().
        QCOMPARE(m_emitted, emitted);
        const QList<QByteArray> received = sent();
        // The counts are compared first because the loop below indexes both lists.
        QCOMPARE(received.size(), commands.size());
        for (int line = 0; line < commands.size(); ++line)
            QVERIFY2(received.at(line).startsWith(commands.at(line)), received.at(line).constData());
        QStringList seen;
        // In "btn_ext=checked External Sensor" the part before "=" is the control's name. Writing
        // the seen state in the same form lets one comparison report a difference together with
        // its control.
        for (const QString &expected : shown) {
            const QString name = expected.section(QLatin1Char('='), 0, 0);
            seen << name + QLatin1Char('=') + shownState(page(), name);
        }
        QCOMPARE(seen, shown);
    }

    void translationGoesThroughTheFormsContext()
    {
        // Marks the texts translated in the given context with < and >, so a caption with the
        // marks was looked up in that context.
        MarkingTranslator marking("RangeConfigWidget");
        QCoreApplication::installTranslator(&marking);

        m_view->onShow();
        // Taken out before the comparisons, which can leave the function early. The captions keep
        // their marks until the next onShow().
        QCoreApplication::removeTranslator(&marking);

        QStringList shown;
        for (const char *name :
             {"btn_volt", "btn_current", "btn_ext", "label_type", "label_range", "label_peak", "label_ele7", "E7_E12"})
            shown << QStringLiteral("%1=%2").arg(QLatin1String(name), shownState(page(), name));
        // label_ele7 and E7_E12 come out empty and without marks: the page clears them and does
        // not translate them.
        QCOMPARE(shown, (QStringList{"btn_volt=checked <Voltage>", "btn_current=unchecked <Current>",
                                     "btn_ext=unchecked <External Sensor>", "label_type=text <Config type>",
                                     "label_range=text <Range>", "label_peak=text <Peak Over Jump>", "label_ele7=text ",
                                     "E7_E12=checked normal"}));
        QCOMPARE(page()->windowTitle(), QStringLiteral("<RangeConfigWidget>"));
        m_view->onShow();
    }

    void firstFrameShowsTheInstalledRanges()
    {
        // Wrong controls are gathered by name, so one failure lists them together.
        QStringList wrong;
        for (int element = 0; element < RangeConfigWidget::ElementCount; ++element) {
            const bool installed = InstalledElements.contains(element);
            auto *label = control<QLabel>(page(), QStringLiteral("label_ele%1").arg(element));
            // isHidden() is the control's own state. isVisible() would also be false for the
            // controls of the current and sensor pages, which are not in front.
            if (label->isHidden() == installed)
                wrong << label->objectName();
            for (int kind = 0; kind < RangeConfigWidget::KindCount; ++kind) {
                const int entries = installed ? Entries[element][kind] : 0;
                for (int entry = 0; entry <= RangeConfigWidget::OverJumpEntry; ++entry) {
                    const QString name = RangeConfigWidget::controlName(element, kind, entry);
                    // The jump list depends on the board alone, a box also on its number: with 7
                    // current entries element 1 shows E1_I0 to E1_I6 and hides E1_I7 to E1_I12.
                    const bool shown = entry == RangeConfigWidget::OverJumpEntry ? installed : entry < entries;
                    if (control<QWidget>(page(), name)->isHidden() == shown)
                        wrong << name;
                }
            }
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(' ')));
    }

    void boxClickChangesTheWholeWiringGroup()
    {
        Settings *settings = m_environment->settings();
        for (int element : InstalledElements) {
            // The shared wiring id makes one group of three elements whose boards differ in their
            // range counts.
            settings->setValue(QString(SettingsKeys::ElementWiringIdFormat).arg(element), 1);
            // Every voltage range but the third.
            settings->setValue(QString::fromLatin1(GcfgDataMeasure::VoltageRangeSettingKey).arg(element), 0x3FF6);
        }
        // Carries the stored words to the boxes. 0x3FF6 lacks bits 0 and 3, so "All" and box 3 are
        // unchecked.
        m_model->updateRangeConfigChecks();
        QCOMPARE(shownState(page(), "E1_U3"), QStringLiteral("unchecked normal"));

        click(page(), "E0_U3");

        QCOMPARE(m_emitted, QStringList{"range E0_U3 1"});
        const QList<QByteArray> commands = sent();
        // One command covers the group and is addressed to the element that was clicked.
        QCOMPARE(commands.size(), 1);
        QVERIFY2(commands.first().startsWith(":VOLTage:CONFig:ELEMent1 ") && commands.first().endsWith("\n"),
                 commands.first().constData());
        for (const char *name : {"E0_U3", "E1_U3", "E2_U3"})
            QCOMPARE(shownState(page(), name), QStringLiteral("checked normal"));
        // The fourth range was the last one off: with it every range is on.
        QCOMPARE(shownState(page(), "E2_U0"), QStringLiteral("checked normal"));
        // The click concerns the voltage kind; the current box with the same number is left as it
        // was.
        QCOMPARE(shownState(page(), "E0_I3"), QStringLiteral("checked normal"));
    }

    void renderedPageShowsTheFill()
    {
        Settings *settings = m_environment->settings();
        // Jump target 4, with entries 0 to 13 enabled.
        settings->setValue(QString::fromLatin1(GcfgDataMeasure::VoltageRangeSettingKey).arg(0),
                           (4 << GcfgDataMeasure::RangeJumpShift) | 0x3FFF);
        // Brings the stored word to the page, replacing the plain state that init() set up.
        m_model->guiInit();
        QWidget *form = page();
        QTRY_VERIFY(form->isVisible());
        // The whole form, also the part the page scrolls to.
        QWidget *contents = control<QWidget>(form, "scrollAreaWidgetContents");
        // grab() renders the contents widget itself, so parts outside the scroll area's view are
        // in the picture too, and its top left corner is the origin.
        const QImage shown = contents->grab().toImage();

        // Element 1's voltage column: "All", then the ranges as the model names them.
        QStringList column;
        for (int entry = 0; entry <= 2; ++entry) {
            auto *box = control<CheckBox>(form, RangeConfigWidget::controlName(0, 0, entry));
            // Records the texts that the box draws, so the check is on what is painted and not on
            // what text() returns. The pieces are joined because one text may be drawn in several
            // calls.
            RecordingPaintDevice drawn(box->size());
            drawn.record(box);
            column << drawn.textList().join(QString());
        }
        QCOMPARE(column, (QStringList{"All", m_model->rangeText(0, 0, 1), m_model->rangeText(0, 0, 2)}));
        auto *label = control<QLabel>(form, "label_ele0");
        RecordingPaintDevice drawnLabel(label->size());
        drawnLabel.record(label);
        const QStringList labelLines = drawnLabel.textList();
        // value() gives an empty string for a missing line, so a label that draws less than two
        // lines fails a check and does not read past the end.
        QCOMPARE(labelLines.value(0), QStringLiteral("E1"));
        QVERIFY2(QRegularExpression(QStringLiteral("^\\d+V-\\d+A$")).match(labelLines.value(1)).hasMatch(),
                 qPrintable(labelLines.join('|')));

        // The target range 4 is drawn orange; its neighbour is not.
        const auto area = [contents](const char *name) {
            // The box is mapped to the contents widget, so the rectangle fits the coordinates of
            // the grabbed picture.
            QWidget *box = control<QWidget>(contents, name);
            return QRect(box->mapTo(contents, QPoint(0, 0)), box->size());
        };
        QVERIFY(orangePixels(shown, area("E0_U4")) > 0);
        QCOMPARE(orangePixels(shown, area("E0_U3")), 0);
        // Element 6's column and its list are empty ground: no board in that slot.
        const QRect column6 = area("E5_U0").united(area("E5_U13"));
        // The area is cut to its left 70 pixels: with a width of 120 the right edge moves by -50.
        QCOMPARE(coloursIn(shown, column6.adjusted(0, 0, -(column6.width() - 70), 0)), 1);

        // The settings panel leaves the page less height than the form needs:
        // the peak-over-jump row is scrolled into view.
        QWidget *list = control<QWidget>(form, "E0_U13");
        control<QScrollArea>(form, "scrollArea")->ensureWidgetVisible(list);
        // Waits for the scrolling to take effect, until the whole list lies within the visible
        // rectangle of the form.
        QTRY_VERIFY(form->rect().contains(QRect(list->mapTo(form, QPoint(0, 0)), list->size())));
    }
};

QTEST_MAIN(TestRangeConfigPage)
#include "tst_rangeconfigpage.moc"
