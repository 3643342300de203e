// The numeric settings page and the numeric window's hold on it: every choice
// reaches the numeric model and the simulated instrument (over loopback) as
// the display command and the new display's queries, in order; the function
// buttons follow the motors and the user functions' names; the window opens
// the page on a right click and cannot be closed.
#include "ConnectedInstrument.h"
#include "GcfgDataMeasure.h"
#include "GcfgDataMotor.h"
#include "GcfgDataNumeric.h"
#include "GcfgDataSystem.h"
#include "HubFixture.h"
#include "NumericSettingView.h"
#include "NumericSettingWidget.h"
#include "RangeWindow.h"
#include "Settings.h"
#include "SettingsKeys.h"
#include "ShownWindowsQuery.h"
#include "GglobalDataTable.h"
#include "InstrumentCommands.h"
#include "MeasureWindow.h"
#include "TestSupport.h"
#include "View.h"
#include "WinNumeric.h"
#include "WinNumeric_itemAll.h"
#include "WinNumeric_itemHarmonicDouble.h"
#include "WinNumeric_itemHarmonicSingle.h"
#include "WinNumeric_itemNum.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStackedWidget>
#include <QtTest>
#include <QStyle>
#include <QStyleOptionButton>

using Item = GpckDataBasicItem;

namespace {

// Selects the branch of the switch in choicesSendTheirCommandsInOrder. The row's argument depends
// on it: text to type for TypeAllOrder, a control's object name for the picks and page presses,
// and nothing for PressAllTotal.
enum class Action { TypeAllOrder, PressAllTotal, PickFunction, PickHarmonic, PressPage };

// Model state a row starts from. Channels count from 0, so 0 is element 1, 8 is ΣA and 9 is ΣB; -1
// means the item has no channel.
struct Setup
{
    int selectedChannel = 0;
    int selectedFunction = Item::ItemUrms;
    int doubleFirstChannel = 0;
};

// These are compared literally with what the instrument receives, so they must match the sent text
// character for character.
const QString Basic = QStringLiteral(":BASical:DATA?");
const QString SigmaBasic = QStringLiteral("SIGMa:BASical:DATA?");
const QString Clear = QStringLiteral(":ClEar:DATA:TPYE");

// The page numbers stored for the numeric pages, in the order they are restored.
struct StoredPages
{
    // Pages count from 1, while the stacked widgets count from 0, so the checks on a stack's index
    // subtract 1.
    int item32 = 1;
    int allItems = 1;
    int doubleLeft = 1;
    int doubleRight = 1;
    int singleLeft = 1;
    int singleRight = 1;
};

} // namespace

// QTest::addColumn and QFETCH carry these types through the meta-type system. The macro has to
// stand at global scope, outside the anonymous namespace, and before the first use in a column.
Q_DECLARE_METATYPE(Action)
Q_DECLARE_METATYPE(StoredPages)
Q_DECLARE_METATYPE(Setup)

class TestNumericSettings : public QObject
{
    Q_OBJECT

private:
    // Members are destroyed in reverse order, so the environment declared first outlives the link,
    // the models and the windows.
    std::unique_ptr<TestEnvironment> m_env;
    ConnectedInstrument m_link;
    std::unique_ptr<GcfgDataMotor> m_motor;
    std::unique_ptr<GcfgDataMeasure> m_measure;
    std::unique_ptr<GcfgDataSystem> m_system;
    std::unique_ptr<GcfgDataNumeric> m_numeric;
    std::unique_ptr<RangeWindow> m_ranges;
    std::unique_ptr<WinNumeric> m_window;

    // Asks the window each time instead of keeping a pointer, because
    // windowBuildsInCombinationMode replaces the window and a kept pointer would dangle.
    NumericSettingView *view() { return m_window->settingsView(); }
    NumericSettingWidget *form() { return view()->form(); }
    // Looks a control up by object name at any depth below the form. The name is read as UTF-8
    // because some buttons are named with Greek letters, such as "ΔU1". The result is null when no
    // child has both that name and type T.
    template <typename T>
    T *control(const char *name)
    {
        return form()->findChild<T *>(QString::fromUtf8(name));
    }

private slots:
    // The order matters: the environment comes first, the command sink and the link stand before
    // anything can send, the models exist before the configuration arrives, and the window is
    // built last on top of them. If the connection fails, QVERIFY returns here and Qt Test runs
    // none of the test functions.
    void initTestCase()
    {
        m_env.reset(new TestEnvironment);
        TestEnvironment::bindLiveAnalyzer();
        // Routes commands issued through View to the connection, which is how they reach the
        // simulated instrument and can be read back from m_link.
        View::setCommandSink([](const QString &command) { ConnectManager::instance()->sendCommand(command); });
        QVERIFY(m_link.connect());
        m_motor.reset(new GcfgDataMotor);
        m_measure.reset(new GcfgDataMeasure);
        m_system.reset(new GcfgDataSystem);
        m_numeric.reset(new GcfgDataNumeric);
        HubFixture::sendConfig(DataBuilders::fullConfiguration());
        m_numeric->getPresentElementList();
        m_numeric->slotGetPresentWiringList(0x7);
        m_ranges.reset(new RangeWindow);
        m_window.reset(new WinNumeric);
    }

    void cleanupTestCase()
    {
        // The window goes while the link is still up, so nothing it does on destruction meets a
        // stopped connection.
        m_window.reset();
        m_link.stop();
    }

    // Runs after each test function and each data row, so the next one starts with page and window
    // hidden. It dereferences m_window, so a test that destroys the window must build a new one
    // before it returns.
    void cleanup()
    {
        view()->closeWidget();
        m_window->hide();
    }

    // The commands column is the complete expected traffic of one action. A missing, extra or
    // reordered command fails the row.
    void choicesSendTheirCommandsInOrder_data()
    {
        QTest::addColumn<Setup>("setup");
        QTest::addColumn<Action>("action");
        QTest::addColumn<QString>("argument");
        QTest::addColumn<QStringList>("commands");

        // Order 0 has two spellings: the display command names it DC, while the harmonic query
        // carries the number 0.
        QTest::newRow("All Items order 0") << Setup() << Action::TypeAllOrder << "0"
                                           << QStringList{"DISP:NUM:ALLI:ORD DC", Clear, Basic, ":HARMonics:DATA? 0,1"};
        // Total is sent as the word TOTAL in the display command but as order 501 in the query.
        QTest::newRow("All Items Total") << Setup() << Action::PressAllTotal << QString()
                                         << QStringList{"DISP:NUM:ALLI:ORD TOTAL", Clear, Basic,
                                                        ":HARMonics:DATA? 501,1"};
        // Orders are limited to 500 at the top: typing 750 sends 500 in both the display command
        // and the query.
        QTest::newRow("order above 500") << Setup() << Action::TypeAllOrder << "750"
                                         << QStringList{"DISP:NUM:ALLI:ORD 500", Clear, Basic,
                                                        ":HARMonics:DATA? 500,1"};
        // Negative input is limited to 0, so -3 gives the same commands as typing 0.
        QTest::newRow("negative order") << Setup() << Action::TypeAllOrder << "-3"
                                        << QStringList{"DISP:NUM:ALLI:ORD DC", Clear, Basic, ":HARMonics:DATA? 0,1"};
        // The item starts on channel 0, which ΔU1 does not offer, so the command names WirA
        // instead. The 501 at the end is the order the test body gave the cell, and it is left
        // alone.
        QTest::newRow("ΔU1 moves to ΣA") << Setup() << Action::PickFunction << "ΔU1"
                                         << QStringList{"DISP:NUM:32IT:ITEM 1,DeltaU1,WirA,501", Clear, Basic,
                                                        SigmaBasic};
        // The command still has its channel and order fields for a function without a channel;
        // they are filled with ELEM1 and 0, although the cell's order was 501.
        QTest::newRow("Speed1 has no channel") << Setup() << Action::PickFunction << "Speed1"
                                               << QStringList{"DISP:NUM:32IT:ITEM 1,Speed1,ELEM1,0", Clear, Basic,
                                                              SigmaBasic};
        Setup noChannel;
        noChannel.selectedChannel = -1;
        // With channel -1 no display command goes out, but the clear and the data queries still
        // do.
        QTest::newRow("item without a channel") << noChannel << Action::PickFunction << "Irms"
                                                << QStringList{Clear, Basic, SigmaBasic};
        Setup onSigmaB;
        onSigmaB.doubleFirstChannel = 9;
        // PHIK cannot stay on channel 9, so the function command is followed by one that sets
        // ELEM1. No data query is expected after this choice.
        QTest::newRow("φ(*) on ΣB goes back to element 1")
            << onSigmaB << Action::PickHarmonic << "radioButton_hrmfirst_7"
            << QStringList{"DISPlay:NUMeric:DOUBle1:FUNCtion PHIK", "DISPlay:NUMeric:DOUBle1:ELEMent ELEM1"};
        // The window's page follows the mode and asks for its data: the first
        // sub-page of the all-items page, the first list page of each harmonic list.
        QTest::newRow("All Items page") << Setup() << Action::PressPage << "btn_all"
                                        << QStringList{"DISPlay:NUMeric:WINDow ITEMall", Clear, Basic, SigmaBasic};
        // Both harmonic list pages end with these three queries; they differ before that in the
        // 1,20 of the double list and the 1,40 of the single list.
        const QStringList listTail{":HARMonics:DATA? 0,1", ":HARMonics:DATA? 501,1", ":VECT:DATA?"};
        // The + binds tighter than <<, so the joined list goes into the row as one cell.
        QTest::newRow("Double Hrm page") << Setup() << Action::PressPage << "btn_hrm"
                                         << QStringList{"DISPlay:NUMeric:WINDow DOUBle", Clear, Basic, SigmaBasic,
                                                        ":HARMonics:DATA? 1,20"} + listTail;
        QTest::newRow("Single Hrm page") << Setup() << Action::PressPage << "btn_single"
                                         << QStringList{"DISPlay:NUMeric:WINDow SINGle", Clear, Basic, SigmaBasic,
                                                        ":HARMonics:DATA? 1,40"} + listTail;
    }
    // Puts the model into a known state, opens the page, discards what that sent, performs one
    // action and compares the traffic. The state is set afresh for each row because the models
    // live on from row to row.
    void choicesSendTheirCommandsInOrder()
    {
        QFETCH(Setup, setup);
        QFETCH(Action, action);
        QFETCH(QString, argument);
        QFETCH(QStringList, commands);

        m_numeric->setPageMode(GcfgDataNumeric::Item32);
        m_numeric->getItemPageInfo().currentPage = 1;
        m_window->itemPage()->itemPageChanged(1);
        // Cells count from 1, and the setCurItem calls below write to whichever cell is selected.
        m_numeric->setSelectItem(1);
        m_numeric->setCurItemFunction(setup.selectedFunction);
        m_numeric->setCurItemChannel(setup.selectedChannel);
        m_numeric->setCurItemOrder(501);
        // Covers cells 2 to ItemCellsPerPage, giving them one known function so that nothing an
        // earlier row left there differs between runs.
        for (int index = 1; index < GcfgDataNumeric::ItemCellsPerPage; ++index) {
            m_numeric->setSelectItem(index + 1);
            m_numeric->setCurItemFunction(Item::ItemUrms);
        }
        // The loop leaves the last cell selected. The expected commands say "ITEM 1", so the first
        // cell has to be selected again before the page opens.
        m_numeric->setSelectItem(1);
        m_numeric->setDoubleFirstFunction(Item::ItemUk);
        m_numeric->setDoubleFirstChannel(setup.doubleFirstChannel);
        // The order edit of the all-items page serves its harmonic sub-pages.
        m_numeric->setAllPage(6);
        // The page takes its controls from the model when shown, so the model has to be complete
        // by now.
        view()->showWidget();
        // The result is dropped on purpose: reading takes out what the setup and the opening page
        // sent, leaving the action's commands for the comparison at the end.
        m_link.receivedCommands();

        switch (action) {
        case Action::TypeAllOrder: {
            QLineEdit *edit = control<QLineEdit>("lineedit_allorder");
            edit->setText(argument);
            // setText alone does not count as finished input in Qt; the Return key is what makes
            // the edit report it.
            QTest::keyClick(edit, Qt::Key_Return);
            // The expected text comes from the first command: "DISP:NUM:ALLI:ORD DC" gives "DC"
            // and then "0", and "DISP:NUM:ALLI:ORD 500" gives "500". So the edit must show the
            // limited value, not the 750 that was typed.
            QCOMPARE(edit->text(), commands.first().section(QLatin1Char(' '), 1).replace("DC", "0"));
            break;
        }
        case Action::PressAllTotal:
            QTest::mouseClick(control<QPushButton>("btn_alltotal"), Qt::LeftButton);
            QCOMPARE(control<QLineEdit>("lineedit_allorder")->text(), QString("Total"));
            break;
        case Action::PickFunction:
            // UTF-8 is needed here, since Latin-1 has no Δ and the lookup would miss "ΔU1". The
            // names in the other branches are plain ASCII.
            QTest::mouseClick(control<QAbstractButton>(argument.toUtf8().constData()), Qt::LeftButton);
            break;
        case Action::PickHarmonic:
            // Turns the form to the page with the button before the click. This happens after the
            // received commands were discarded, so the turn itself must send nothing or the row
            // fails.
            form()->setPageMode(NumericSettingWidget::DoubleFirst + 2);
            QTest::mouseClick(control<QAbstractButton>(argument.toLatin1().constData()), Qt::LeftButton);
            break;
        case Action::PressPage:
            QTest::mouseClick(control<QAbstractButton>(argument.toLatin1().constData()), Qt::LeftButton);
            break;
        }
        QCOMPARE(m_link.receivedCommands(), commands);
    }

    // Follows one box through three kinds of function: Urms offers 11 channels, ΔU1 only 3, and
    // Speed1 none, which disables the box and empties it.
    void functionChoiceSetsTheChannelBox()
    {
        m_numeric->setSelectItem(2);
        m_numeric->setCurItemFunction(Item::ItemUrms);
        m_numeric->setCurItemChannel(0);
        view()->showWidget();
        auto *box = control<QComboBox>("comboBox_curchannel");
        QCOMPARE(box->count(), 11);
        QVERIFY(box->isEnabled());
        QTest::mouseClick(control<QAbstractButton>("ΔU1"), Qt::LeftButton);
        QCOMPARE(box->currentText(), QString("ΣA"));
        QCOMPARE(box->count(), 3);
        // The model holds the channel number, not the box's row: the box has 3 entries, yet ΣA is
        // channel 8.
        QCOMPARE(m_numeric->getCurItemChannel(), 8);
        QTest::mouseClick(control<QAbstractButton>("Speed1"), Qt::LeftButton);
        QVERIFY(!box->isEnabled());
        QCOMPARE(box->currentText(), QString());
        // A channel the page cannot name shows an empty box.
        m_numeric->setCurItemFunction(Item::ItemUrms);
        m_numeric->setCurItemChannel(-1);
        view()->showWidget();
        QCOMPARE(box->currentText(), QString());
        // Uthd matches none of the first list's radio buttons, so reopening the page must leave
        // them all unchecked, including one that was checked before.
        m_numeric->setDoubleFirstFunction(Item::ItemUthd);
        view()->showWidget();
        QVERIFY(!control<QAbstractButton>("radioButton_hrmfirst_1")->isChecked());
        // The expression is unanchored and matches any object name containing this text, which
        // collects the whole group whatever number follows.
        const auto buttons = form()->findChildren<QAbstractButton *>(QRegularExpression("radioButton_hrmfirst_"));
        for (QAbstractButton *button : buttons)
            QVERIFY2(!button->isChecked(), qPrintable(button->objectName()));
    }

    // Positions are top-left corners, and (-1, -1) stands for a hidden button. Columns are 88
    // pixels apart and rows 29: with two motors, Pm2 at (103, 329) is followed by η1 at (191,
    // 329), one row below Speed1 at (191, 300).
    void functionButtonsFollowTheMotors_data()
    {
        QTest::addColumn<bool>("singleMotor");
        QTest::addColumn<int>("function");
        QTest::addColumn<QPoint>("position");
        // Codes 0 to 81 fill eight rows and two places of the ninth.
        QTest::newRow("two motors: Speed1") << false << int(Item::ItemSpeed1) << QPoint(191, 300);
        QTest::newRow("two motors: Pm2 closes the gap of Theta1") << false << int(Item::ItemPm2) << QPoint(103, 329);
        QTest::newRow("two motors: η1") << false << int(Item::ItemEta1) << QPoint(191, 329);
        QTest::newRow("two motors: no Theta1") << false << int(Item::ItemTheta1) << QPoint(-1, -1);
        QTest::newRow("one motor: Theta1") << true << int(Item::ItemTheta1) << QPoint(367, 300);
        QTest::newRow("one motor: Pm1") << true << int(Item::ItemPm1) << QPoint(631, 300);
        QTest::newRow("one motor: no Speed2") << true << int(Item::ItemSpeed2) << QPoint(-1, -1);
        // Buttons hidden for the second motor leave no hole: η1 at 719 comes directly after Pm1 at
        // 631, one column of 88 further.
        QTest::newRow("one motor: η1") << true << int(Item::ItemEta1) << QPoint(719, 300);
    }
    void functionButtonsFollowTheMotors()
    {
        QFETCH(bool, singleMotor);
        QFETCH(int, function);
        QFETCH(QPoint, position);
        view()->showWidget();
        // Emits the model's signal directly, so the layout is tested without a configuration from
        // the instrument.
        emit m_numeric->sigMotorModeChanged(true, singleMotor);
        QAbstractButton *button = form()->functionButton(function);
        if (position == QPoint(-1, -1)) {
            // isHidden reports the button's own state. isVisible would also be false whenever a
            // parent is not shown, and would prove nothing about the button.
            QVERIFY(button->isHidden());
            return;
        }
        QVERIFY(!button->isHidden());
        QCOMPARE(button->geometry(), QRect(position, QSize(80, 24)));
    }

    // The signal counts user functions from 1, while the buttons are found by code from ItemF1, so
    // number 3 belongs to ItemF1 + 2.
    void userFunctionNamesRelabelTheirButtons()
    {
        emit m_measure->updateFxname(3, QStringLiteral("Load"));
        QCOMPARE(form()->functionButton(Item::ItemF1 + 2)->text(), QString("Load"));
        QCOMPARE(form()->functionButton(Item::ItemF1)->text(), QString("F1"));
        emit m_measure->updateFxname(20, QStringLiteral("Loss"));
        // A system init must bring back the default labels, so both "Load" on the third button and
        // "Loss" on the twentieth have to disappear.
        emit m_system->sigSystemInit();
        for (int index = 0; index < 20; ++index)
            QCOMPARE(form()->functionButton(Item::ItemF1 + index)->text(), QStringLiteral("F%1").arg(index + 1));
    }

    void formStandsAtItsPlaces()
    {
        QCOMPARE(form()->size(), QSize(968, 596));
        QCOMPARE(form()->title(), QString("Numeric Setting"));
        // The page buttons stand at their places, at least 93 wide, and each
        // label fits its button without reaching the next one.
        const QList<QPair<const char *, int>> pageButtons{
            {"btn_cur", 148}, {"btn_all", 251}, {"btn_single", 354}, {"btn_hrm", 457}};
        // Neighbouring buttons start 103 pixels apart, so the checks below allow widths from 93 to
        // 102: btn_cur at 148 may reach 250 at most, as btn_all starts at 251.
        for (const auto &page : pageButtons) {
            auto *button = control<QAbstractButton>(page.first);
            QVERIFY2(button, page.first);
            QCOMPARE(button->pos(), QPoint(page.second, 14));
            QCOMPARE(button->height(), 24);
            QVERIFY2(button->width() >= 93, page.first);
            QStyleOptionButton option;
            option.initFrom(button);
            // Asks the style for the space left to the text beside the radio indicator; the
            // button's full width would overstate it.
            const QRect label = button->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, button);
            QVERIFY2(label.width() >= button->fontMetrics().horizontalAdvance(button->text()),
                     qPrintable(button->text()));
            QVERIFY2(page.second + button->width() < page.second + 103, page.first);
        }
        // Geometry is relative to each control's parent widget, not to the form.
        const QList<QPair<const char *, QRect>> places{
            {"comboBox_curchannel", QRect(148, 5, 170, 19)}, {"lineedit_curorder", QRect(147, 436, 170, 19)},
            {"btn_curtotal", QRect(328, 434, 75, 22)},    {"lineedit_allorder", QRect(147, 5, 170, 19)},
            {"btn_alltotal", QRect(328, 3, 75, 22)},      {"radioButton_hrmfirst_8", QRect(150, 92, 71, 24)},
            {"radioButton_hrmsecond_3", QRect(312, 191, 71, 24)}, {"radioButton_single_14", QRect(636, 92, 71, 24)},
        };
        for (const auto &place : places) {
            QWidget *widget = control<QWidget>(place.first);
            // Stops with the control's name when the lookup finds nothing, before the pointer is
            // used.
            QVERIFY2(widget, place.first);
            QCOMPARE(widget->geometry(), place.second);
        }
    }

    void windowOpensItsPageAndStaysOpen()
    {
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(10, 10));
        // sendEvent delivers the event before returning, so the page can be checked at once
        // without waiting.
        QApplication::sendEvent(m_window.get(), &menu);
        QVERIFY(form()->isVisible());
        m_window->closeSettings();
        QVERIFY(!form()->isVisible());
        // The window must refuse the close event. hide() sends none, which is how cleanup can
        // still put the window away.
        m_window->close();
        QVERIFY(m_window->isVisible());
    }

    // Stored values 0 and 7 are replaced by mode 3, while 5 is a valid mode and is kept.
    void storedPageModeOutsideTheWindowIsTheItemView_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("mode");
        QTest::newRow("0") << 0 << 3;
        QTest::newRow("7") << 7 << 3;
        QTest::newRow("single list") << 5 << 5;
    }
    void storedPageModeOutsideTheWindowIsTheItemView()
    {
        QFETCH(int, stored);
        QFETCH(int, mode);
        m_env->settings()->setValue(GcfgDataNumeric::PageModeKey, stored);
        // The restore both returns the mode and applies it to the model, so the two are checked
        // separately.
        QCOMPARE(restoreNumericPageMode(), mode);
        QCOMPARE(m_numeric->getPageMode(), mode);
        m_numeric->setPageMode(GcfgDataNumeric::Item32);
    }

    void pageModeShowsItsPageAlone_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("item view") << int(GcfgDataNumeric::Item32);
        QTest::newRow("all items") << int(GcfgDataNumeric::ItemAll);
        QTest::newRow("single list") << int(GcfgDataNumeric::Single);
        QTest::newRow("double list") << int(GcfgDataNumeric::Double);
    }
    void pageModeShowsItsPageAlone()
    {
        QFETCH(int, mode);
        // Starting from the double list makes the next call a real change for the other three
        // modes.
        m_numeric->setPageMode(GcfgDataNumeric::Double);
        m_numeric->setPageMode(mode);
        const QMap<int, QWidget *> pages = {{GcfgDataNumeric::Item32, m_window->itemPage()},
                                            {GcfgDataNumeric::ItemAll, m_window->allItemsPage()},
                                            {GcfgDataNumeric::Single, m_window->singleListPage()},
                                            {GcfgDataNumeric::Double, m_window->doubleListPage()}};
        // Exactly the page whose key equals the mode may be unhidden.
        for (auto page = pages.cbegin(); page != pages.cend(); ++page)
            QCOMPARE(page.value()->isHidden(), page.key() != mode);
        // Hiding is not enough: the layout must hold the current page alone, with the other three
        // taken out of it.
        QCOMPARE(m_window->layout()->count(), 1);
        QCOMPARE(m_window->layout()->itemAt(0)->widget(), pages.value(mode));
        m_numeric->setPageMode(GcfgDataNumeric::Item32);
    }

    // The last two columns are the list pages expected after the restore. They follow the stored
    // right page when the list has it.
    void restoringPageNumbersPassesTheStoredPages_data()
    {
        QTest::addColumn<bool>("store");
        QTest::addColumn<StoredPages>("pages");
        QTest::addColumn<int>("doubleListPage");
        QTest::addColumn<int>("singleListPage");
        // Without keys the default of 1 applies, and both lists must move there from page 2, where
        // the test body puts them.
        QTest::newRow("no stored keys: page 1 everywhere") << false << StoredPages() << 1 << 1;
        QTest::newRow("stored pages") << true << StoredPages{2, 3, 2, 4, 3, 5} << 4 << 5;
        // Passed on as read; the lists keep their page.
        QTest::newRow("right pages beyond the lists") << true << StoredPages{1, 1, 1, 99, 1, 14} << 2 << 2;
    }
    void restoringPageNumbersPassesTheStoredPages()
    {
        QFETCH(bool, store);
        QFETCH(StoredPages, pages);
        QFETCH(int, doubleListPage);
        QFETCH(int, singleListPage);
        // Leaves a settings file with an empty group, so page keys written by an earlier row are
        // gone.
        QVERIFY(m_env->writeSettingsFile("[GUI]\n"));
        if (store) {
            Settings *settings = m_env->settings();
            settings->setValue(SettingsKeys::GuiNumericItem32Page, pages.item32);
            settings->setValue(SettingsKeys::GuiNumericAllItemPage, pages.allItems);
            settings->setValue(SettingsKeys::GuiNumericDoubleHarmLeftPage, pages.doubleLeft);
            settings->setValue(SettingsKeys::GuiNumericDoubleHarmRightPage, pages.doubleRight);
            settings->setValue(SettingsKeys::GuiNumericSingleHarmLeftPage, pages.singleLeft);
            settings->setValue(SettingsKeys::GuiNumericSingleHarmRightPage, pages.singleRight);
        }
        // Page 2 differs from the default 1, so a list that moved and a list that stayed can be
        // told apart.
        m_numeric->slotHarmList_changeDoublePage(2);
        m_numeric->slotHarmList_changeSinglePage(2);
        // The spies are created after the lists were moved, so they record what the restore emits
        // and nothing from the setup.
        QSignalSpy item(m_numeric.get(), &GcfgDataNumeric::sigItemPageChanged);
        QSignalSpy all(m_numeric.get(), &GcfgDataNumeric::sigNumAllPageReset);
        QSignalSpy doubleBars(m_numeric.get(), &GcfgDataNumeric::sigDoubleTabbarIndexChange);
        QSignalSpy singleBars(m_numeric.get(), &GcfgDataNumeric::sigSingleTabbarIndexChange);
        m_window->restorePageIndexes();
        // Gives the signal's arguments if it was emitted exactly once, otherwise an empty list, so
        // a missing or repeated emission fails the comparison too.
        const auto onlyEmission = [](const QSignalSpy &spy) { return spy.count() == 1 ? spy.at(0) : QVariantList(); };
        QCOMPARE(onlyEmission(item), QVariantList({pages.item32}));
        QCOMPARE(onlyEmission(all), QVariantList({pages.allItems}));
        QCOMPARE(onlyEmission(doubleBars), QVariantList({pages.doubleLeft, pages.doubleRight}));
        QCOMPARE(onlyEmission(singleBars), QVariantList({pages.singleLeft, pages.singleRight}));
        QCOMPARE(m_numeric->getHarmListDoublePageInfo().currentPage, doubleListPage);
        QCOMPARE(m_numeric->getHarmListSinglePageInfo().currentPage, singleListPage);
        // The window's own pages follow.
        QCOMPARE(m_window->allItemsPage()->currentSubPage(), pages.allItems);
        QCOMPARE(m_window->doubleListPage()->leftStack()->currentIndex(), pages.doubleLeft - 1);
        QCOMPARE(m_window->singleListPage()->leftStack()->currentIndex(), pages.singleLeft - 1);
        // Compares with the expected list page, not the stored number: for a stored 99 the list
        // stays on page 2, so the right stack stays at index 1.
        QCOMPARE(m_window->doubleListPage()->rightStack()->currentIndex(), doubleListPage - 1);
    }

    // The reset has to undo the note that a first frame arrived, so it comes second. Even a plain
    // value such as 230.0 is then shown as dashes.
    void readingsWaitForTheFirstFrame()
    {
        m_window->slotNoteFirstDataRecieved();
        m_window->resetWindow();
        QCOMPARE(m_window->formatMeasureValue(230.0, false, 0, 0, true, "V"), QString("------"));
        QCOMPARE(m_window->formatMeasureValue(230.0, false, 8, 2, true, "W"), QString("------"));
    }

    // An instrument left in combination mode: while the window builds its
    // pages, the first page already asks for every shown window's queries,
    // which include the numeric window's own. Nothing may reach a page that
    // does not exist yet; once built, the window answers for its page.
    void windowBuildsInCombinationMode()
    {
        // Show mode and shown windows are set before the window is built, because its constructor
        // already causes queries that depend on them.
        m_env->settings()->setValue(SettingsKeys::GuiWindowsShowMode, 1);
        GglobalDataTable::instance()->setShownWindows(MW_NUMERIC | MW_WAVE);
        // Restores both values however the function ends, including the early return of a failed
        // check.
        const auto back = qScopeGuard([this] {
            m_env->settings()->setValue(SettingsKeys::GuiWindowsShowMode, 0);
            GglobalDataTable::instance()->setShownWindows(0);
        });
        // The old window is destroyed first. A single reset(new WinNumeric) would construct the
        // new one while the old still existed.
        m_window.reset();
        m_link.receivedCommands();

        m_window.reset(new WinNumeric);
        // The wave query shows that the request for all shown windows really went out during
        // construction, the moment this test is about.
        QVERIFY(m_link.receivedCommands().contains(QStringLiteral(":WAVE:DATA?")));
        // Once built, the window supplies its own part, and the combined command is that part
        // followed by the wave query.
        QCOMPARE(buildShownWindowsQueryCommand(), m_window->dataRequestCommand() + DisplayQueries::Wave);
    }
};

// Supplies main() with an application object for the widgets. As the Q_OBJECT class is defined in
// a .cpp file, its moc output has to be included after it.
QTEST_MAIN(TestNumericSettings)
#include "tst_numericsettings.moc"
