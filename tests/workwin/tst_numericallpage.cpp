// The numeric window's all-items page on its own: which tables each sub-page
// shows and how it sizes them, the sub-page choice with its way around an
// impossible wiring-group page, and the commands every change sends to the
// simulated instrument over loopback, in order.
#include "Com_TabBar.h"
#include "ConnectedInstrument.h"
#include "GcfgDataNumeric.h"
#include "GglobalDataTable.h"
#include "GmodelDataNumericAll_page4.h"
#include "HubFixture.h"
#include "MeasureWindow.h"
#include "RangeWindow.h"
#include "ResourceFile.h"
#include "TestSupport.h"
#include "WinNumeric_itemAll.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

#include <memory>

using namespace DataBuilders;

namespace {

// Present elements of the instrument.
enum Bench { EightElements, OneElement, TwoElements };

// These texts are compared letter for letter with what the instrument received, so their spelling
// and their mixed case are part of the check.
const QString Clear = QStringLiteral(":ClEar:DATA:TPYE");
const QString Basic = QStringLiteral(":BASical:DATA?");
const QString SigmaBasic = QStringLiteral("SIGMa:BASical:DATA?");

// How a sub-page is reached.
enum class Reach { Button, Restore, Step, ChangeToLast };

// What a user sees of a page: its sub-page, the bar's index, the tables shown
// and their selected rows.
QStringList shownState(WinNumeric_itemAll &page)
{
    QStringList state{QString::number(page.currentSubPage()), QString::number(page.pageBar()->tabbarIndex())};
    for (int i = 0; i < WinNumeric_itemAll::TableCount; ++i) {
        QTableView *view = page.table(WinNumeric_itemAll::Table(i));
        // isVisibleTo() tells whether the table would show if the page were shown. The state can
        // thus be read from pages that have not been opened.
        if (!view->isVisibleTo(&page))
            continue;
        QStringList rows;
        for (const QModelIndex &row : view->selectionModel()->selectedRows())
            rows << QString::number(row.row());
        // A table contributes its number and its selected rows: table 3 with row 0 selected gives
        // "3:0", and without a selection "3:".
        state << QStringLiteral("%1:%2").arg(i).arg(rows.join(QLatin1Char(',')));
    }
    return state;
}

QString pageCommand(int subPage)
{
    return QStringLiteral("DISPlay:NUMeric:ALL:PAGE Page%1").arg(subPage);
}

} // namespace

Q_DECLARE_METATYPE(Bench)
Q_DECLARE_METATYPE(Reach)

class TestNumericAllPage : public QObject
{
    Q_OBJECT

private:
    // Members are destroyed in reverse order, so the environment, declared first, goes last, after
    // the page, the models and the link that were set up in it.
    std::unique_ptr<TestEnvironment> m_env;
    ConnectedInstrument m_link;
    std::unique_ptr<GcfgDataNumeric> m_numeric;
    std::unique_ptr<RangeWindow> m_ranges;
    std::unique_ptr<WinNumeric_itemAll> m_page;

    static void useBench(Bench bench)
    {
        // The configuration goes out before the frame, so the values arrive at elements the hub
        // already knows. Element 1 is present in each bench, and TwoElements adds the second.
        if (bench == EightElements) {
            HubFixture::sendConfig(fullConfiguration());
        } else {
            ConfigTableBuilder config;
            config.element(0, 1).trackRanges(0);
            if (bench == TwoElements)
                config.element(1, 1).trackRanges(1);
            HubFixture::sendConfig(config);
        }
        MeasurementBlockBuilder frame;
        frame.fillFrame(0);
        HubFixture::sendFrame(frame);
    }

    // Lays the page out as its next paint does.
    void layOut(int width, int height)
    {
        m_page->resize(width, height);
        // The picture is dropped. grab() renders the page at once, so the layout is done when it
        // returns, without waiting for the event loop.
        m_page->grab();
    }

    QStringList visibleTables() const
    {
        // The names come in the order of the Table values, and the expected lists in the test data
        // have to keep that order.
        QStringList names;
        for (int i = 0; i < WinNumeric_itemAll::TableCount; ++i) {
            QTableView *view = m_page->table(WinNumeric_itemAll::Table(i));
            if (view->isVisibleTo(m_page.get()))
                names << QString::fromLatin1(m_page->model(WinNumeric_itemAll::Table(i))->metaObject()->className());
        }
        return names;
    }

    QPushButton *barButton(int number) const
    {
        // Buttons are found by their caption, since the bar is searched from outside. A number
        // without a button gives a null pointer, which a caller has to rule out before clicking.
        for (QPushButton *button : m_page->pageBar()->findChildren<QPushButton *>()) {
            if (button->text() == QString::number(number))
                return button;
        }
        return nullptr;
    }

private slots:
    void initTestCase()
    {
        m_env.reset(new TestEnvironment);
        TestEnvironment::bindLiveAnalyzer();
        // The resource file is looked up below the directory in ZENTO_BIN_DIR, so that variable
        // has to be set for the test run.
        ResourceFile::registerFile(qEnvironmentVariable("ZENTO_BIN_DIR") + QStringLiteral("/qrc/remote.rcc"));
        QVERIFY(m_link.connect());
        m_numeric.reset(new GcfgDataNumeric);
        // The numeric window shows this page: its changes reach the instrument.
        m_numeric->setPageMode(GcfgDataNumeric::ItemAll);
        // The elements must have arrived before the present-element list is read, and the list is
        // read before the page is made, because the page is built on the numeric model's state.
        useBench(EightElements);
        m_numeric->getPresentElementList();
        m_ranges.reset(new RangeWindow);
        m_page.reset(new WinNumeric_itemAll);
    }

    void cleanupTestCase()
    {
        // The page goes before the link is stopped, so it cannot send into a closed connection
        // while it is being destroyed.
        m_page.reset();
        m_link.stop();
    }

    void init()
    {
        // The page is shared by the tests, so this brings back the elements, the order and the
        // sub-page. It does not restore the page mode: a test that changes the mode has to do that
        // itself.
        useBench(EightElements);
        m_env->settings()->setValue("GUI/windowsShowMode", false);
        m_numeric->setAllOrderIndex(0);
        m_page->slotPageChanged(1);
        // The result is dropped on purpose. Reading the commands takes them off the list, so a
        // test does not count those sent by this preparation.
        m_link.receivedCommands();
    }

    // Hiding and not closing: the page refuses to close, as the last test shows.
    void cleanup() { m_page->hide(); }

    void startsOnTheFirstSubPage()
    {
        // A page of its own, because the shared one has been turned by other tests and cannot show
        // the initial state.
        WinNumeric_itemAll page;
        QCOMPARE(page.currentSubPage(), 1);
        QCOMPARE(page.pageBar()->tabCount(), WinNumeric_itemAll::SubPageCount);
        QCOMPARE(page.pageBar()->tabbarIndex(), 1);
        QVERIFY(page.table(WinNumeric_itemAll::Page1Table)->selectionModel()->isRowSelected(0, QModelIndex()));
        // Building a page must not send anything, although it ends up on a sub-page that has
        // queries of its own.
        QCOMPARE(m_link.receivedCommands(), QStringList());
    }

    void subPagesShowTheirTables_data()
    {
        QTest::addColumn<int>("subPage");
        QTest::addColumn<QStringList>("tables");

        QTest::newRow("basic values") << 1 << QStringList{"GmodelDataNumericAll_page1"};
        QTest::newRow("efficiencies and motor")
            << 3 << QStringList{"GmodelDataNumericAll_page3Left", "GmodelDataNumericAll_page3Right"};
        QTest::newRow("wiring groups") << 4
                                       << QStringList{"GmodelDataNumericAll_page4Left", "GmodelDataNumericAll_page4Right",
                                                      "GmodelDataNumericAll_page4RightPN"};
        QTest::newRow("user functions")
            << 5 << QStringList{"GmodelDataNumericAll_page9Left", "GmodelDataNumericAll_page9Right"};
        QTest::newRow("harmonic order") << 6 << QStringList{"GmodelDataNumericAll_page5"};
        QTest::newRow("integration") << 9 << QStringList{"GmodelDataNumericAll_page8"};
        // Numbers outside 1 to 9 are accepted as the current sub-page but show no table, which the
        // empty lists express.
        QTest::newRow("sub-page 0") << 0 << QStringList();
        QTest::newRow("sub-page 10") << 10 << QStringList();
    }

    void subPagesShowTheirTables()
    {
        QFETCH(int, subPage);
        QFETCH(QStringList, tables);

        m_page->slotPageChanged(subPage);
        m_page->show();
        layOut(1280, 800);
        QCOMPARE(m_page->currentSubPage(), subPage);
        QCOMPARE(visibleTables(), tables);
    }

    // The instrument learns the sub-page, then the data-type clear, then the
    // sub-page's queries; the numeric model keeps a chosen sub-page.
    void changesSendTheirCommandsInOrder_data()
    {
        QTest::addColumn<Reach>("reach");
        QTest::addColumn<int>("subPage");
        QTest::addColumn<int>("order");
        QTest::addColumn<bool>("shownWindows");
        QTest::addColumn<QStringList>("commands");
        QTest::addColumn<int>("stored");

        // The harmonic query carries the selected order: 3 becomes "3,1", and the total goes out
        // as 501 in the same place.
        QTest::newRow("harmonic order 3 by its button")
            << Reach::Button << 6 << 3 << false
            << QStringList{pageCommand(6), Clear, Basic, SigmaBasic, ":HARMonics:DATA? 3,1"} << 6;
        QTest::newRow("impedances of the total")
            << Reach::Restore << 7 << 501 << false
            << QStringList{pageCommand(7), Clear, Basic, SigmaBasic, ":HARMonics:DATA? 501,1"} << 7;
        QTest::newRow("wiring groups ask for the vector data")
            << Reach::Button << 4 << 0 << false
            << QStringList{pageCommand(4), Clear, Basic, SigmaBasic, ":VECT:DATA?"} << 4;
        QTest::newRow("statistics ask for the harmonic information")
            << Reach::Button << 8 << 0 << false
            << QStringList{pageCommand(8), Clear, Basic, SigmaBasic, ":HARMonics:INFO?"} << 8;
        // With the other windows shown, the basic queries come a second time for the wave window,
        // followed by its own. The repetition belongs to the expected list.
        QTest::newRow("the other shown windows' queries follow")
            << Reach::Button << 5 << 0 << true
            << QStringList{pageCommand(5), Clear, Basic, SigmaBasic, Basic, SigmaBasic, ":WAVE:DATA?"} << 5;
        // The page moves to 2 while the numeric model keeps 1, the sub-page chosen in init().
        QTest::newRow("a step is not stored")
            << Reach::Step << 2 << 0 << false << QStringList{pageCommand(2), Clear, Basic, SigmaBasic} << 1;
        QTest::newRow("change to the last sub-page")
            << Reach::ChangeToLast << 9 << 0 << false << QStringList{pageCommand(9), Clear, Basic, SigmaBasic} << 9;
        QTest::newRow("restored sub-page 0 asks for nothing")
            << Reach::Restore << 0 << 0 << false << QStringList{pageCommand(0), Clear} << 0;
    }

    void changesSendTheirCommandsInOrder()
    {
        QFETCH(Reach, reach);
        QFETCH(int, subPage);
        QFETCH(int, order);
        QFETCH(bool, shownWindows);
        QFETCH(QStringList, commands);
        QFETCH(int, stored);

        // The order must be set before the turn, since the turn sends the harmonic query with the
        // order then in force.
        m_numeric->setAllOrderIndex(order);
        m_env->settings()->setValue("GUI/windowsShowMode", shownWindows);
        GglobalDataTable::instance()->setShownWindows(MW_WAVE);
        m_page->show();
        // Showing the page may send commands of its own. Taking them off here leaves those of the
        // change under test.
        m_link.receivedCommands();

        switch (reach) {
        case Reach::Button: {
            QPushButton *button = barButton(subPage);
            QVERIFY(button);
            QTest::mouseClick(button, Qt::LeftButton);
            break;
        }
        case Reach::Restore: emit m_numeric->sigNumAllPageReset(subPage); break;
        case Reach::Step: m_page->slotPageChanged(subPage, 1); break;
        case Reach::ChangeToLast: emit m_numeric->sigChangeToPage9(); break;
        }
        QCOMPARE(m_page->currentSubPage(), subPage);
        QCOMPARE(m_link.receivedCommands(), commands);
        QCOMPARE(m_numeric->getAllPage(), stored);
        // Sub-page 0 has no button, so the bar stays on its first one while the page itself
        // reports 0.
        QCOMPARE(m_page->pageBar()->tabbarIndex(), subPage >= 1 ? subPage : 1);
    }

    // While the window shows another page, a restore turns this one silently:
    // its queries would take the place of the shown page's.
    // The page makes its tables when first shown: turned before (a restore,
    // a reset, an integration), the tables made then show what tables made
    // at once show, and nothing reaches the instrument.
    void tablesMadeLaterShowTheSubPageTurnedTo_data()
    {
        QTest::addColumn<Bench>("bench");
        QTest::addColumn<QList<int>>("subPages");
        QTest::newRow("never turned") << EightElements << QList<int>{};
        QTest::newRow("restored sub-page") << EightElements << QList<int>{6};
        QTest::newRow("back on the first") << EightElements << QList<int>{7, 1};
        // 0 stands for the integration's turn to the last sub-page.
        QTest::newRow("integration") << EightElements << QList<int>{3, 0};
        QTest::newRow("wiring sub-page without groups") << OneElement << QList<int>{2, 4};
        QTest::newRow("sub-page beyond the bar") << EightElements << QList<int>{5, 12};
        // A negative number stands for a step onto that sub-page from the next one.
        QTest::newRow("stepped back") << EightElements << QList<int>{-2};
    }
    void tablesMadeLaterShowTheSubPageTurnedTo()
    {
        QFETCH(Bench, bench);
        QFETCH(QList<int>, subPages);
        useBench(bench);
        // In this mode another page counts as the shown one, so the turns below have to stay
        // silent.
        m_numeric->setPageMode(GcfgDataNumeric::Double);
        WinNumeric_itemAll early;
        // The first page makes its tables now, the second one not yet. Both then receive the same
        // turns, and the first serves as the measure for the second.
        early.ensureContents();
        WinNumeric_itemAll later;
        m_link.receivedCommands();
        for (int subPage : subPages) {
            if (subPage == 0) {
                // One signal reaches both pages through the numeric model. A step has no such
                // signal in this test, so the next branch calls the slot on each page.
                emit m_numeric->sigChangeToPage9();
            } else if (subPage < 0) {
                early.slotPageChanged(-subPage, 0);
                later.slotPageChanged(-subPage, 0);
            } else {
                emit m_numeric->sigNumAllPageReset(subPage);
            }
        }
        // This has to stand before shownState(), which reaches into the tables and would hide
        // whether the turns had already made them.
        QVERIFY(!later.hasContents());
        QCOMPARE(shownState(later), shownState(early));
        QCOMPARE(m_link.receivedCommands(), QStringList());
        m_numeric->setPageMode(GcfgDataNumeric::ItemAll);
    }

    void restoreWhileAnotherPageIsShownSendsNothing()
    {
        m_numeric->setPageMode(GcfgDataNumeric::Double);
        m_link.receivedCommands();
        emit m_numeric->sigNumAllPageReset(5);
        const QStringList commands = m_link.receivedCommands();
        // The mode is put back before the comparisons, because a failing QCOMPARE leaves the
        // function and the later tests would run in the wrong mode.
        m_numeric->setPageMode(GcfgDataNumeric::ItemAll);
        QCOMPARE(m_page->currentSubPage(), 5);
        QCOMPARE(m_numeric->getAllPage(), 5);
        QCOMPARE(commands, QStringList());
    }

    // Sub-page 4 needs a possible wiring group; without one, the button leads
    // on in the direction of travel.
    void wiringSubPageGivesWayWithoutGroups_data()
    {
        QTest::addColumn<Bench>("bench");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("shown");

        // From 2 the travel is upward, so sub-page 4 gives way to 5; from 6 it is downward and
        // leads to 3. Two elements can form a group, and 4 is shown.
        QTest::newRow("one element, coming from 2") << OneElement << 2 << 5;
        QTest::newRow("one element, coming from 6") << OneElement << 6 << 3;
        QTest::newRow("two elements allow a group") << TwoElements << 2 << 4;
    }

    void wiringSubPageGivesWayWithoutGroups()
    {
        QFETCH(Bench, bench);
        QFETCH(int, from);
        QFETCH(int, shown);

        useBench(bench);
        m_page->slotPageChanged(from);
        m_link.receivedCommands();
        QTest::mouseClick(barButton(WinNumeric_itemAll::WiringSubPage), Qt::LeftButton);
        QCOMPARE(m_page->currentSubPage(), shown);
        QCOMPARE(m_numeric->getAllPage(), shown);
        QCOMPARE(m_page->pageBar()->tabbarIndex(), shown);
        // Only the first command matters here. mid() on an empty list gives an empty list, so a
        // missing command fails the comparison instead of reading past the end.
        QCOMPARE(m_link.receivedCommands().mid(0, 1), QStringList{pageCommand(shown)});
    }

    void rowHeightsShareThePage_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<double>("height");
        QTest::addColumn<double>("rowHeight");

        // Thirteen rows take 6.6 % of the height each: 0.066 · 800 = 52.8. The rows with more
        // share the height with two further parts, so 14 rows give 800 / 16 = 50.
        QTest::newRow("13 rows: 6.6 %") << 13 << 800.0 << 52.8;
        QTest::newRow("13 rows on a low page") << 13 << 300.0 << 19.8;
        QTest::newRow("14 rows: h / 16") << 14 << 800.0 << 50.0;
        QTest::newRow("20 rows: h / 22") << 20 << 440.0 << 20.0;
    }

    void rowHeightsShareThePage()
    {
        QFETCH(int, rows);
        QFETCH(double, height);
        QFETCH(double, rowHeight);
        // QCOMPARE allows doubles a small relative difference, so products such as 0.066 · 800
        // need not match to the last bit.
        QCOMPARE(WinNumeric_itemAll::rowHeight(rows, height), rowHeight);
    }

    // The shown tables take the page's row height, header height and column width.
    void tablesAreSizedFromThePage_data()
    {
        QTest::addColumn<int>("subPage");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("rowHeight");
        QTest::addColumn<int>("columnWidth");

        // Sub-page 2: 13 rows, 12 columns.
        QTest::newRow("13 rows on 800") << 2 << QSize(1280, 800) << 52 << 103;
        // Sizes are cut to whole pixels: 52.8 becomes 52 and 19.8 becomes 19. A width of 1280 for
        // 12 columns gives 1280 / 13 · 1.05 = 103.4, cut to 103, while 640 would give about 51 and
        // is raised to 80.
        QTest::newRow("13 rows on 500") << 2 << QSize(1280, 500) << 33 << 103;
        QTest::newRow("13 rows in a quarter pane: below the header's minimum") << 2 << QSize(640, 300) << 19 << 80;
        QTest::newRow("narrow page: not below 80") << 1 << QSize(400, 800) << 52 << 80;
        QTest::newRow("short page: not wider than the row allows") << 1 << QSize(1280, 400) << 26 << 82;
        QTest::newRow("wiring groups: not limited") << 4 << QSize(400, 800) << 52 << 46;
    }

    void tablesAreSizedFromThePage()
    {
        QFETCH(int, subPage);
        QFETCH(QSize, size);
        QFETCH(int, rowHeight);
        QFETCH(int, columnWidth);

        m_page->slotPageChanged(subPage);
        m_page->show();
        layOut(size.width(), size.height());
        QTableView *first = m_page->table(WinNumeric_itemAll::subPageTables(subPage).first());
        QCOMPARE(first->verticalHeader()->defaultSectionSize(), rowHeight);
        // The last row is checked as well, since a default size does not show whether a single row
        // was given a height of its own.
        QCOMPARE(first->rowHeight(first->model()->rowCount() - 1), rowHeight);
        // The header is computed from the uncut row height: 1.87 · 52.8 = 98.7 gives 98, whereas
        // starting from the cut 52 would give 97.
        QCOMPARE(first->horizontalHeader()->height(), int(1.87 * WinNumeric_itemAll::rowHeight(
                                                           first->model()->rowCount(), size.height())));
        QCOMPARE(first->horizontalHeader()->defaultSectionSize(), columnWidth);
    }

    // The panels' label and value columns, and the cell sizes they size their fonts from.
    void panelsTakeTheirColumnsAndCellSizes()
    {
        m_page->slotPageChanged(5);
        m_page->show();
        layOut(1280, 800);
        // Two tables of two columns: c = 1280 / 5 · 1.05.
        const double column = 1280.0 / 5 * 1.05;
        for (WinNumeric_itemAll::Table which : WinNumeric_itemAll::subPageTables(5)) {
            QTableView *view = m_page->table(which);
            // With c = 268.8 the label column gets 215 and the value column 322 pixels. Together
            // they are 2c, so the shift towards the value does not change the panel's width.
            QCOMPARE(view->columnWidth(0), int(0.8 * column));
            QCOMPARE(view->columnWidth(1), int(1.2 * column));
            QCOMPARE(view->verticalHeader()->defaultSectionSize(), 52);
        }
        QCOMPARE(m_page->cellSizes().headerCell, int(1.87 * 52.8));
        QCOMPARE(m_page->cellSizes().dataCell, 52);
        // At this page size even a cell described as 1 by 1 gets the limit, so the cap takes
        // effect here and not the computed size.
        QCOMPARE(m_page->cellSizes().sizeFor(1, 1), NumericAllCellSizes::Limit);
    }

    void pressingARowSelectsItInThatTableOnly()
    {
        m_page->slotPageChanged(3);
        m_page->show();
        layOut(1280, 800);
        QTableView *left = m_page->table(WinNumeric_itemAll::Page3LeftTable);
        QTableView *right = m_page->table(WinNumeric_itemAll::Page3RightTable);
        // Row 0 of the left table starts out selected. This makes the later check meaningful,
        // because pressing in the right table has something to clear.
        QVERIFY(left->selectionModel()->isRowSelected(0, QModelIndex()));
        const QModelIndex cell = right->model()->index(2, 1);
        // The events go to the viewport, which is where an item view receives the mouse and what
        // visualRect() refers to.
        QTest::mousePress(right->viewport(), Qt::LeftButton, Qt::NoModifier, right->visualRect(cell).center());
        QTest::mouseRelease(right->viewport(), Qt::LeftButton, Qt::NoModifier, right->visualRect(cell).center());
        QVERIFY(!left->selectionModel()->hasSelection());
        QVERIFY(right->selectionModel()->isRowSelected(2, QModelIndex()));
        QCOMPARE(right->selectionModel()->selectedRows().size(), 1);
    }

    void wiringTablesFollowTheGroupsThePresentElementsAllow()
    {
        auto *delta = static_cast<GmodelDataNumericAll_page4Left *>(m_page->model(WinNumeric_itemAll::Page4LeftTable));
        QCOMPARE(delta->columnMap().size(), 3);
        useBench(OneElement);
        // The changed elements do not reach the column map by themselves in this test; the slot
        // has to be called after each change of bench.
        m_page->slotInitPage4Wiring();
        QVERIFY(!delta->isActive());
        // Going back to eight elements shows that the table recovers, and it leaves the shared
        // page with its three groups for the tests that follow.
        useBench(EightElements);
        m_page->slotInitPage4Wiring();
        QCOMPARE(delta->columnMap().size(), 3);
    }

    void closingLeavesThePageOpen()
    {
        m_page->show();
        // close() returns false when the widget rejects the close event, so the page stays visible
        // and cleanup() has to hide it.
        QVERIFY(!m_page->close());
        QVERIFY(m_page->isVisible());
    }
};

QTEST_MAIN(TestNumericAllPage)
#include "tst_numericallpage.moc"
