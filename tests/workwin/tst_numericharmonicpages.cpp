// The harmonic-list pages against the simulated instrument over loopback:
// a page button tells the instrument the list page and asks for its orders,
// the lists follow the numeric model's page signals, and the left side is
// rebuilt from the present elements when the page is painted.
#include "Com_TabBar.h"
#include "ConnectedInstrument.h"
#include "GcfgDataNumeric.h"
#include "GmodelDataNumericHarm_Double.h"
#include "GmodelDataNumericHarm_Single.h"
#include "GmodelDataNumericHarm_WiringPage.h"
#include "HubFixture.h"
#include "RangeWindow.h"
#include "TestSupport.h"
#include "WinNumeric.h"
#include "WinNumeric_itemHarmonicDouble.h"
#include "WinNumeric_itemHarmonicSingle.h"

#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QPointer>
#include <QtTest>

namespace {
// The command lists are compared literally, so the spelling and case here are part of the expected
// traffic. The clear stands directly after a page command and before that page's queries, and the
// expected lists below are put together in that order.
const QString Clear = QStringLiteral(":ClEar:DATA:TPYE");

// The page's queries after its page command, as the instrument logs them.
QStringList listQueries(int firstOrder, int count)
{
    // The sequence matters, because tests compare the whole log with this list. The third query
    // takes the page's own range: firstOrder 41 and count 20 give ":HARMonics:DATA? 41,20". Orders
    // 0 and 501 are asked for singly, as the ranges used in this test begin at 1 or later and end
    // far below 501.
    return {QStringLiteral(":BASical:DATA?"),
            QStringLiteral("SIGMa:BASical:DATA?"),
            QStringLiteral(":HARMonics:DATA? %1,%2").arg(firstOrder).arg(count),
            QStringLiteral(":HARMonics:DATA? 0,1"),
            QStringLiteral(":HARMonics:DATA? 501,1"),
            QStringLiteral(":VECT:DATA?")};
}

// What turns the lists while another page is shown: the numeric model's page
// slots and signals, in the order a row gives.
enum class Turn { DoublePage, SinglePage, InitLeftPage, SharedTabIndex, StdPage, DoubleBars, SingleBars, ListReset };
using Turns = QList<QPair<Turn, QPair<int, int>>>;

// Applies one step of a row to the shared numeric model, so that lists listening to it hear the
// same change. The second number counts just for the two bar signals; the other steps ignore it,
// and their rows give 0.
void turn(GcfgDataNumeric *model, Turn what, int first, int second)
{
    switch (what) {
    case Turn::DoublePage: model->slotHarmList_changeDoublePage(first); break;
    case Turn::SinglePage: model->slotHarmList_changeSinglePage(first); break;
    case Turn::InitLeftPage: emit model->sigInitLeftPage(first); break;
    case Turn::SharedTabIndex: emit model->sigCurTabbarIndexChanged(first); break;
    case Turn::StdPage: model->slotHarmList_changeStdPage(first); break;
    case Turn::DoubleBars: emit model->sigDoubleTabbarIndexChange(first, second); break;
    case Turn::SingleBars: emit model->sigSingleTabbarIndexChange(first, second); break;
    case Turn::ListReset: model->resetListPages(first); break;
    }
}

// The page state a user sees: stack pages and bar indexes of both sides.
QList<int> shownState(NumericHarmonicPage *page)
{
    // The positions are left stack, right stack, left bar, right bar. Stacks count from 0 and bars
    // from 1, so a side on its second page shows as 1 in the stack and 2 in the bar.
    return {page->leftStack()->currentIndex(), page->rightStack()->currentIndex(), page->leftBar()->tabbarIndex(),
            page->rightBar()->tabbarIndex()};
}

// A button counts as found only while it is really visible, so the window must be shown before
// this is called. A text without a visible button gives null, which the caller has to check.
QPushButton *buttonOf(Com_TabBar *bar, const QString &text)
{
    for (QPushButton *button : bar->findChildren<QPushButton *>()) {
        if (button->text() == text && button->isVisible())
            return button;
    }
    return nullptr;
}
} // namespace

// QtTest needs the metatype to carry the turns in a data column and fetch them again. The macro
// has to stand at global scope, outside the unnamed namespace that holds the alias.
Q_DECLARE_METATYPE(Turns)

class TestNumericHarmonicPages : public QObject
{
    Q_OBJECT

private:
    // Members are destroyed in reverse order: the windows go first, then the numeric model, the
    // link, and the environment last. Keep this order when adding a member that uses another one.
    std::unique_ptr<TestEnvironment> m_env;
    ConnectedInstrument m_link;
    std::unique_ptr<GcfgDataNumeric> m_numeric;
    std::unique_ptr<RangeWindow> m_ranges;
    std::unique_ptr<WinNumeric> m_window;
    // The pages of the window, made afresh for every test.
    WinNumeric_itemHarmonicDouble *m_double = nullptr;
    // Both pointers are borrowed from m_window, which owns the pages. Replacing the window leaves
    // them dangling until makePages() has fetched them again.
    WinNumeric_itemHarmonicSingle *m_single = nullptr;

    Settings *settings() { return m_env->settings(); }
    NumericHarmonicPage *page(bool single) const
    {
        // The cast gives both arms one common type; two pointers to different derived classes
        // would not compile here. Both pages are null until makePages() has run.
        return single ? static_cast<NumericHarmonicPage *>(m_single) : m_double;
    }

    // Puts the first count elements into the analyzer, the configuration before the frame that is
    // read against it. m_numeric must already exist, as it is told of the new count at the end.
    void sendElements(int count)
    {
        DataBuilders::ConfigTableBuilder config;
        for (int element = 0; element < count; ++element)
            config.element(element, 1).trackRanges(element);
        HubFixture::sendConfig(config);
        DataBuilders::MeasurementBlockBuilder frame;
        frame.fillFrame(0);
        for (int element = 0; element < count; ++element)
            frame.harmonics(element, GlobalData::HarmonicRecordCount);
        HubFixture::sendFrame(frame);
        GPowerAnalyzer::instance()->updateElementWiringId();
        // This comes last, when the analyzer already holds the new configuration; pages made
        // afterwards build their left side from the new count.
        m_numeric->slotGetElementCount();
    }

    void makePages()
    {
        // The new window is built before reset() deletes the old one, so for a moment both exist
        // and listen to the same model.
        m_window.reset(new WinNumeric);
        m_double = m_window->doubleListPage();
        m_single = m_window->singleListPage();
        for (NumericHarmonicPage *shown : {page(false), page(true)}) {
            shown->resize(1000, 600);
            // Grabbing paints a page without showing it, and the first paint rebuilds the left
            // side. Elements and left page settings must therefore be in place before makePages()
            // is called.
            shown->grab();
        }
    }

    // Shows the window on the page's list, its switch commands received.
    bool showInWindow(bool single)
    {
        // The page mode decides which harmonic page talks to the instrument, so it is set before
        // the window appears.
        m_numeric->setPageMode(single ? GcfgDataNumeric::Single : GcfgDataNumeric::Double);
        m_window->show();
        const bool exposed = QTest::qWaitForWindowExposed(m_window.get());
        // Reading the log empties it. What the mode switch and the showing sent is dropped here,
        // and the caller's next read holds just the commands its own action caused.
        m_link.receivedCommands();
        return exposed;
    }
    void hideWindow()
    {
        m_window->hide();
        // Back on the item page, neither harmonic list counts as shown, so turning them in a later
        // test sends nothing.
        m_numeric->setPageMode(GcfgDataNumeric::Item32);
    }

private slots:
    void initTestCase()
    {
        // The steps build on each other: the environment, the live analyzer, the link, then the
        // numeric model that sendElements() needs, and the windows at the end.
        m_env.reset(new TestEnvironment);
        TestEnvironment::bindLiveAnalyzer();
        QVERIFY(m_link.connect());
        m_numeric.reset(new GcfgDataNumeric);
        sendElements(GlobalData::ElementCount);
        m_ranges.reset(new RangeWindow);
        m_window.reset(new WinNumeric);
    }

    void cleanupTestCase()
    {
        // The window goes while the link still runs, so it is not torn down against a stopped
        // instrument.
        m_window.reset();
        m_link.stop();
    }

    void init()
    {
        // Tests change these settings and the element count, and the pages read both when they are
        // painted. They are put back before makePages(), not after it.
        settings()->setValue("GUI/Numeric/DoubleHarmLeftPage", 1);
        settings()->setValue("GUI/Numeric/SingleHarmLeftPage", 1);
        sendElements(GlobalData::ElementCount);
        // The current pages are assigned directly instead of through the model's slots, so no page
        // signal goes out and the lists are not turned by this.
        m_numeric->getHarmListDoublePageInfo().currentPage = 1;
        m_numeric->getHarmListSinglePageInfo().currentPage = 1;
        m_numeric->getHarmListStdPageInfo().currentPage = 1;
        makePages();
        m_link.receivedCommands();
    }

    void rightButtonTurnsTheListAndAsksForItsOrders_data()
    {
        QTest::addColumn<bool>("single");
        QTest::addColumn<QString>("pageCommand");
        QTest::addColumn<int>("firstOrder");
        QTest::addColumn<int>("count");
        // Button 3 is sent as 2, since the instrument counts list pages from 0. Its first order is
        // (3 - 1) * 20 + 1 = 41 on the double page and (3 - 1) * 40 + 1 = 81 on the single page.
        QTest::newRow("double") << false << ":DISPlay:NUMeric:DOUBle:HARMonic 2" << 41 << 20;
        QTest::newRow("single") << true << ":DISPlay:NUMeric:SINGle:HARMonic 2" << 81 << 40;
    }
    void rightButtonTurnsTheListAndAsksForItsOrders()
    {
        QFETCH(bool, single);
        QFETCH(QString, pageCommand);
        QFETCH(int, firstOrder);
        QFETCH(int, count);
        NumericHarmonicPage *shown = page(single);
        QVERIFY(showInWindow(single));
        QPushButton *third = buttonOf(shown->rightBar(), QStringLiteral("3"));
        QVERIFY(third);
        QTest::mouseClick(third, Qt::LeftButton);

        QCOMPARE(m_link.receivedCommands(), (QStringList{pageCommand, Clear} + listQueries(firstOrder, count)));
        QCOMPARE(shown->rightStack()->currentIndex(), 2);
        // The page's regular data request must have moved to the new range as well, and must name
        // it once, not twice.
        QCOMPARE(shown->dataRequestCommand().count(QStringLiteral("%1,%2").arg(firstOrder).arg(count)), 1);
        // The list shows the page's orders at its next paint.
        QAbstractItemModel *model = shown->listModel();
        const int firstRow = single ? GmodelDataNumericHarm_Single::FirstOrderRow
                                    : GmodelDataNumericHarm_Double::FirstOrderRow;
        QCOMPARE(model->index(firstRow, 0).data().toString(), QString::number(firstOrder));
        // The single list sets its 40 orders in two halves of 20 rows, the second half with its
        // order column at 3. Both lists thus end 19 rows below the first order: 41 + 19 = 60 in
        // column 0, or 81 + 39 = 120 in column 3.
        const int lastRow = single ? firstRow + count / 2 - 1 : firstRow + count - 1;
        const int lastColumn = single ? 3 : 0;
        QCOMPARE(model->index(lastRow, lastColumn).data().toString(), QString::number(firstOrder + count - 1));
        hideWindow();
    }

    void leftChangeMovesOnlyTheShownPage()
    {
        // The window stays hidden in this test; the page mode alone makes the single page the one
        // that answers.
        m_numeric->setPageMode(GcfgDataNumeric::Single);
        m_link.receivedCommands();
        m_numeric->slotHarmList_changeStdPage(4);
        // Left page 4 goes out as 3. The right side has not moved, so the queries still ask for
        // the single list's first 40 orders.
        const QStringList expected = QStringList{":DISPlay:NUMeric:LEFT:HARMonic 3", Clear} + listQueries(1, 40);
        QCOMPARE(m_link.receivedCommands(), expected);
        QCOMPARE(m_single->leftStack()->currentIndex(), 3);
        QCOMPARE(m_double->leftStack()->currentIndex(), 0);
        m_numeric->setPageMode(GcfgDataNumeric::Item32);
    }

    void sharedTabIndexTurnsBothSidesOfTheShownPage()
    {
        m_numeric->setPageMode(GcfgDataNumeric::Double);
        m_link.receivedCommands();
        m_double->slotTabbarIndexChanged(2);
        // One index gives two complete rounds, the right side's first and the left side's after
        // it, each with its own clear and queries. The orders asked for stay 1 to 20, as on the
        // first page.
        const QStringList expected = QStringList{":DISPlay:NUMeric:DOUBle:HARMonic 1", Clear} + listQueries(1, 20)
                                     + QStringList{":DISPlay:NUMeric:LEFT:HARMonic 1", Clear} + listQueries(1, 20);
        QCOMPARE(m_link.receivedCommands(), expected);
        QCOMPARE(m_double->leftBar()->tabbarIndex(), 2);
        QCOMPARE(m_double->rightBar()->tabbarIndex(), 2);
        QCOMPARE(m_double->leftStack()->currentIndex(), 1);
        QCOMPARE(m_double->rightStack()->currentIndex(), 1);
        m_numeric->setPageMode(GcfgDataNumeric::Item32);
    }

    void restoredIndexesSelectButtonsOnly()
    {
        // The first number is the left bar's index and the second the right bar's. The bars move
        // while the right stack stays on its first page.
        emit m_numeric->sigSingleTabbarIndexChange(5, 7);
        QCOMPARE(m_single->leftBar()->tabbarIndex(), 5);
        QCOMPARE(m_single->rightBar()->tabbarIndex(), 7);
        QCOMPARE(m_single->rightStack()->currentIndex(), 0);
        m_double->changeDoubleLeftPage(6);
        QCOMPARE(m_double->leftStack()->currentIndex(), 5);
        QCOMPARE(m_link.receivedCommands(), QStringList());
    }

    // A restore or system reset turns the lists while the window shows the
    // item page: they follow without a word to the instrument.
    void listsTurnSilentlyWhileAnotherPageIsShown()
    {
        m_numeric->setPageMode(GcfgDataNumeric::Item32);
        m_link.receivedCommands();
        m_numeric->slotHarmList_changeDoublePage(3);
        m_numeric->slotHarmList_changeSinglePage(2);
        emit m_numeric->sigInitLeftPage(2);
        emit m_numeric->sigCurTabbarIndexChanged(4);
        m_numeric->slotHarmList_changeStdPage(5);
        // The double list is first turned to page 3, index 2, and the shared index 4 then moves
        // both right stacks on to index 3.
        QCOMPARE(m_double->rightStack()->currentIndex(), 3);
        QCOMPARE(m_single->rightStack()->currentIndex(), 3);
        // Left page 2 gave index 1. Neither the shared index 4 nor the standard page 5 that
        // followed moves the left side while the item page is the current one.
        QCOMPARE(m_double->leftStack()->currentIndex(), 1);
        QCOMPARE(m_link.receivedCommands(), QStringList());
    }

    // The lists make their tables when first shown: turned before, a list
    // made then shows what one made at once shows, and neither says a word
    // to the instrument.
    void listMadeLaterShowsWhatItWasTurnedTo_data()
    {
        QTest::addColumn<Turns>("turns");
        QTest::newRow("nothing turned") << Turns{};
        QTest::newRow("list pages") << Turns{{Turn::DoublePage, {3, 0}}, {Turn::SinglePage, {2, 0}}};
        QTest::newRow("system reset") << Turns{{Turn::ListReset, {2, 0}}, {Turn::SharedTabIndex, {4, 0}}};
        QTest::newRow("left pages") << Turns{{Turn::InitLeftPage, {5, 0}}, {Turn::StdPage, {7, 0}}};
        // Bars keep the last index they have a button for, stacks the last page they have.
        QTest::newRow("indexes beyond the bars")
            << Turns{{Turn::DoubleBars, {3, 6}}, {Turn::SingleBars, {2, 9}}, {Turn::DoubleBars, {40, 0}},
                     {Turn::SingleBars, {0, 14}}, {Turn::SharedTabIndex, {30, 0}}, {Turn::InitLeftPage, {12, 0}}};
    }
    void listMadeLaterShowsWhatItWasTurnedTo()
    {
        QFETCH(Turns, turns);
        m_numeric->setPageMode(GcfgDataNumeric::Item32);
        WinNumeric_itemHarmonicDouble earlyDouble;
        WinNumeric_itemHarmonicSingle earlySingle;
        // These two get their tables now and follow the turns live; the later pair must catch up
        // from what it remembered. Both pairs hear the same signals, so equal states mean nothing
        // was lost.
        earlyDouble.ensureContents();
        earlySingle.ensureContents();
        WinNumeric_itemHarmonicDouble laterDouble;
        WinNumeric_itemHarmonicSingle laterSingle;
        m_link.receivedCommands();
        for (const auto &step : turns)
            turn(m_numeric.get(), step.first, step.second.first, step.second.second);
        // Checked before shownState() asks for stacks and bars. If the turns had already made the
        // tables, the comparison would just set two early lists side by side.
        QVERIFY(!laterDouble.hasContents());
        QVERIFY(!laterSingle.hasContents());
        QCOMPARE(shownState(&laterDouble), shownState(&earlyDouble));
        QCOMPARE(shownState(&laterSingle), shownState(&earlySingle));
        QCOMPARE(m_link.receivedCommands(), QStringList());
    }

    void threeElementsGiveOneGroupList()
    {
        sendElements(3);
        settings()->setValue("GUI/Numeric/DoubleHarmLeftPage", 4);
        makePages();
        Com_TabBar *bar = m_double->leftBar();
        QCOMPARE(bar->tabCount(), 4);
        // Three elements and one group list make four buttons, so the stored page 4 is the last
        // one and lies at stack index 3.
        QCOMPARE(bar->tabbarIndex(), 4);
        QCOMPARE(m_double->leftStack()->count(), 4);
        QCOMPARE(m_double->leftStack()->currentIndex(), 3);
        auto *group = qobject_cast<GmodelDataNumericHarm_WiringPage *>(m_double->shownLeftTable()->model());
        QVERIFY(group);
        QCOMPARE(group->labelText(1), QStringLiteral("ΣA"));
        // The single page keeps its own setting.
        QCOMPARE(m_single->leftStack()->currentIndex(), 0);
    }

    void firstPaintRebuildsTheLeftSide()
    {
        auto *fresh = new WinNumeric_itemHarmonicDouble;
        std::unique_ptr<WinNumeric_itemHarmonicDouble> owner(fresh);
        // A guard, not the address: the new bar may well be allocated where the old one was.
        QPointer<Com_TabBar> built = fresh->leftBar();
        // Before its first paint the page already has a bar for all elements, eight and three
        // more. The setting written next is therefore read by the paint, not by the constructor.
        QCOMPARE(built->tabCount(), 11);
        settings()->setValue("GUI/Numeric/DoubleHarmLeftPage", 2);
        fresh->resize(800, 500);
        fresh->grab();
        QVERIFY(built.isNull());
        QCOMPARE(fresh->leftBar()->tabCount(), 8 + 3);
        QCOMPARE(fresh->leftStack()->currentIndex(), 1);
        // The next paint with the same elements keeps the bar.
        Com_TabBar *rebuilt = fresh->leftBar();
        fresh->grab();
        QCOMPARE(fresh->leftBar(), rebuilt);
    }

    void pagesWithoutTableKeepTheStackButSendTheCommand()
    {
        settings()->setValue("GUI/Numeric/SingleHarmLeftPage", 40);
        makePages();
        QCOMPARE(m_single->leftStack()->currentIndex(), 0);
        m_numeric->setPageMode(GcfgDataNumeric::Single);
        m_link.receivedCommands();
        m_single->slotSingleLeftPageChange(3);
        m_single->slotSingleLeftPageChange(40);
        // Page 0 is sent as -1 and page 40 above as 39: the command follows the number given,
        // while each stack stays where it was, the left one at index 2 from page 3.
        m_single->slotHarmSinglePageChanged(0);
        QCOMPARE(m_single->leftStack()->currentIndex(), 2);
        QCOMPARE(m_single->rightStack()->currentIndex(), 0);
        // The log is read once into a list because reading empties it; a second call would not
        // find the other command.
        const QStringList commands = m_link.receivedCommands();
        QVERIFY(commands.contains(":DISPlay:NUMeric:LEFT:HARMonic 39"));
        QVERIFY(commands.contains(":DISPlay:NUMeric:SINGle:HARMonic -1"));
        m_numeric->setPageMode(GcfgDataNumeric::Item32);
    }

    void pressedCellBecomesCurrentAlone()
    {
        QTableView *left = m_double->shownLeftTable();
        QTableView *right = m_double->shownRightTable();
        // Gives the right table a selection of its own, so that the press in the left table has
        // something to clear.
        right->selectionModel()->select(right->model()->index(4, 1), QItemSelectionModel::Select);
        QVERIFY(showInWindow(false));
        const QModelIndex cell = left->model()->index(3, 1);
        // The events go to the viewport, since a table view takes cell presses there and
        // visualRect() answers in its coordinates.
        QTest::mousePress(left->viewport(), Qt::LeftButton, {}, left->visualRect(cell).center());
        QTest::mouseRelease(left->viewport(), Qt::LeftButton, {}, left->visualRect(cell).center());
        QCOMPARE(left->currentIndex(), cell);
        QVERIFY(!right->selectionModel()->hasSelection());
        hideWindow();
    }

    // In a quarter of the combination view a row's share of the page is below
    // the table header's own minimum height; every row still takes int(h / rows).
    void everyRowTakesItsShareOfASmallPane_data()
    {
        QTest::addColumn<bool>("single");
        QTest::addColumn<QSize>("pane");
        QTest::newRow("double list, quarter pane") << false << QSize(640, 300);
        QTest::newRow("single list, quarter pane") << true << QSize(640, 300);
        QTest::newRow("double list, full page") << false << QSize(1280, 700);
    }

    void everyRowTakesItsShareOfASmallPane()
    {
        QFETCH(bool, single);
        QFETCH(QSize, pane);
        NumericHarmonicPage *shown = page(single);
        shown->resize(pane);
        // Row heights are set for the pane's size when the page is painted, so it is grabbed
        // before they are read.
        shown->grab();
        for (QTableView *table : {shown->shownLeftTable(), shown->shownRightTable()}) {
            QVERIFY(table);
            const int rows = table->model()->rowCount();
            QVERIFY(rows > 0);
            // Integer division drops the remainder, which may leave up to rows - 1 pixels below
            // the last row. The two tables can differ in row count, so each is measured by its
            // own.
            for (int row = 0; row < rows; ++row)
                QCOMPARE(table->rowHeight(row), pane.height() / rows);
        }
    }
};

// Provides main() with the application object that widgets need. The moc file is included below
// because the Q_OBJECT class is defined in this source and not in a header.
QTEST_MAIN(TestNumericHarmonicPages)
#include "tst_numericharmonicpages.moc"
