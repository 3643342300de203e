// The cycle window's page bar: which pages can be chosen, what an arrow or a
// click chooses, what is stored and told, and its sizes.
#include "CycleMeasureTabBar.h"
#include "SettingsKeys.h"
#include "TestSupport.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

namespace {

// Deliberately no multiple of ButtonsPerGroup: 200 = 13 × 15 + 5, so the last group has index 13,
// starts at label 196 and holds five valid pages.
constexpr int Pages = 200;
constexpr int ButtonsPerGroup = 15;
// In the store before each case, to tell "stored" from "left alone".
constexpr int UntouchedPage = 99;

// The two clicks press fixed button positions, 1 and 2, which carry labels 2 and 3 in the first
// group. ClickCurrent therefore hits the current page only in a row that sets page 2.
enum Action { NoAction, NextArrow, NextThenPrevArrow, ClickCurrent, ClickThird };

} // namespace

// Lets QVariant carry the enum, which addColumn and QFETCH need. The macro specialises a Qt
// template, so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Action)

class CyclePageBarTest : public QObject
{
    Q_OBJECT

    int storedPage() const { return m_env->settings()->value(QString(SettingsKeys::GuiCyclePageNo)).toInt(); }

private slots:
    // One environment serves all rows, so settings written by one row are still there for the
    // next.
    void initTestCase() { m_env.reset(new TestEnvironment); }

    void pagingRules_data()
    {
        QTest::addColumn<QList<int>>("validCounts"); // setValidPageCount calls, in order
        // Zero cannot mean "none", because one row passes page 0 as a real argument.
        QTest::addColumn<int>("page");               // setCurrentPage, or -100 for none
        QTest::addColumn<Action>("action");
        // Compared only when the row calls setCurrentPage; with -100 the value has no effect.
        QTest::addColumn<bool>("pageTaken");
        QTest::addColumn<int>("stored");
        QTest::addColumn<QList<int>>("emitted");
        // Label of the button at position 0, which is group × 15 + 1: group 1 starts at 16.
        QTest::addColumn<int>("firstLabel");
        QTest::addColumn<int>("enabled");
        QTest::addColumn<int>("checked"); // button position, -1 none
        QTest::addColumn<int>("group");

        const QList<int> none;
        QTest::newRow("constructed") << none << -100 << NoAction << true << UntouchedPage << none << 1 << 0 << -1 << 0;
        QTest::newRow("down arrow of a new strip") << none << -100 << NextArrow << true << UntouchedPage << none << 1
                                                   << 0 << -1 << 0;
        QTest::newRow("3 valid") << QList<int>{3} << -100 << NoAction << true << UntouchedPage << none << 1 << 3 << -1
                                 << 0;
        // The valid 3 comes first, so the row shows that a count above Pages keeps the earlier one
        // instead of clearing or clamping it.
        QTest::newRow("201 ignored") << QList<int>{3, 201} << -100 << NoAction << true << UntouchedPage << none << 1
                                     << 3 << -1 << 0;
        QTest::newRow("-1 ignored") << QList<int>{3, -1} << -100 << NoAction << true << UntouchedPage << none << 1 << 3
                                    << -1 << 0;
        QTest::newRow("page 4 of 3 refused") << QList<int>{3} << 4 << NoAction << false << UntouchedPage << none << 1
                                             << 3 << -1 << 0;
        QTest::newRow("page 3 of 3") << QList<int>{3} << 3 << NoAction << true << 3 << none << 1 << 3 << 2 << 0;
        // Page 0 is accepted and stored although no page is valid, and it leaves no button
        // checked.
        QTest::newRow("page 0 without data") << none << 0 << NoAction << true << 0 << none << 1 << 0 << -1 << 0;
        // The arrow goes to the first page of the next group and stores it itself, unlike a click
        // on a number. Of 20 valid pages, 20 - 15 = 5 are left to enable there.
        QTest::newRow("down arrow, 20 valid") << QList<int>{20} << 3 << NextArrow << true << 16 << QList<int>{16} << 16
                                              << 5 << 0 << 1;
        // Going back selects the group's first page, 1, not page 3 that was current before.
        QTest::newRow("down then up, 20 valid") << QList<int>{20} << 3 << NextThenPrevArrow << true << 1
                                                << QList<int>{16, 1} << 1 << 15 << 0 << 0;
        // Fifteen pages fill group 0 exactly, so there is no valid page 16 to go to, and the arrow
        // neither stores nor signals.
        QTest::newRow("down arrow, 15 valid") << QList<int>{15} << 3 << NextArrow << true << 3 << none << 1 << 15 << 2
                                              << 0;
        QTest::newRow("last group") << QList<int>{200} << 196 << NoAction << true << 196 << none << 196 << 5 << 0 << 13;
        QTest::newRow("click on the current page") << QList<int>{3} << 2 << ClickCurrent << true << 2 << none << 1 << 3
                                                   << 1 << 0;
        // The window stores the page when it answers the signal.
        QTest::newRow("click on another page") << QList<int>{3} << 2 << ClickThird << true << 2 << QList<int>{3} << 1
                                               << 3 << 2 << 0;
    }
    // Sets the valid counts, then the page, then performs the action, and compares signals, store
    // and buttons with the row.
    void pagingRules()
    {
        QFETCH(QList<int>, validCounts);
        QFETCH(int, page);
        QFETCH(Action, action);
        QFETCH(bool, pageTaken);
        QFETCH(int, stored);
        QFETCH(QList<int>, emitted);
        QFETCH(int, firstLabel);
        QFETCH(int, enabled);
        QFETCH(int, checked);
        QFETCH(int, group);

        // Written before the bar exists, so that a store made by the constructor would show up
        // too.
        m_env->settings()->setValue(QString(SettingsKeys::GuiCyclePageNo), UntouchedPage);
        // Declared before the bar so that it is destroyed after it; a parent going first would
        // delete a child that lives on the stack.
        QWidget parent;
        CycleMeasureTabBar bar(Pages, 0, &parent, ButtonsPerGroup);
        QCOMPARE(bar.numberButtons().size(), ButtonsPerGroup);
        for (int count : validCounts)
            bar.setValidPageCount(count);
        if (page != -100)
            QCOMPARE(bar.setCurrentPage(page), pageTaken);

        // Attached after setCurrentPage, so only signals caused by the action are counted.
        QSignalSpy chosen(&bar, &Com_TabBar::sigPageIndexChanged);
        auto *next = bar.findChild<QPushButton *>(QStringLiteral("NextButton"));
        auto *prev = bar.findChild<QPushButton *>(QStringLiteral("PrevButton"));
        switch (action) {
        case NoAction:
            break;
        case NextArrow:
            next->click();
            break;
        case NextThenPrevArrow:
            next->click();
            prev->click();
            break;
        case ClickCurrent:
            bar.numberButtons().at(1)->click();
            break;
        case ClickThird:
            bar.numberButtons().at(2)->click();
            break;
        }

        QList<int> told;
        for (const QList<QVariant> &signal : qAsConst(chosen))
            told << signal.first().toInt();
        QCOMPARE(told, emitted);
        QCOMPARE(storedPage(), stored);
        QCOMPARE(bar.groupIndex(), group);
        int enabledButtons = 0;
        int checkedButton = -1;
        for (int i = 0; i < ButtonsPerGroup; ++i) {
            QPushButton *button = bar.numberButtons().at(i);
            // Disabled buttons are checked as well: the last group is labelled 196 to 210 although
            // the pages end at 200.
            QCOMPARE(button->text(), QString::number(firstLabel + i));
            // Enabled buttons are the group's first ones, never one past the valid pages.
            if (button->isEnabled()) {
                // Holds only while no disabled button has come before, which rules out gaps.
                QCOMPARE(i, enabledButtons);
                ++enabledButtons;
            }
            if (button->isChecked()) {
                QCOMPARE(checkedButton, -1);
                checkedButton = i;
            }
        }
        QCOMPARE(enabledButtons, enabled);
        QCOMPARE(checkedButton, checked);
    }

    void sizesFollowTheButtons_data()
    {
        QTest::addColumn<QSize>("button");
        QTest::addColumn<int>("numberFont");
        QTest::addColumn<int>("arrowFont");
        QTest::addColumn<QSize>("strip");
        // An invalid QSize means setButtonSize is not called. The strip is one button wide and 17
        // high, 15 numbers and two arrows: 17 × 31 = 527.
        QTest::newRow("constructed 31 x 31") << QSize() << 15 << 27 << QSize(31, 527);
        // Wider than the default button, yet with the same fonts: extra width does not enlarge
        // them.
        QTest::newRow("40 x 30") << QSize(40, 30) << 15 << 27 << QSize(40, 510);
        QTest::newRow("26 x 26") << QSize(26, 26) << 13 << 23 << QSize(26, 442);
    }
    void sizesFollowTheButtons()
    {
        QFETCH(QSize, button);
        QFETCH(int, numberFont);
        QFETCH(int, arrowFont);
        QFETCH(QSize, strip);
        QWidget parent;
        CycleMeasureTabBar bar(Pages, 0, &parent, ButtonsPerGroup);
        if (button.isValid())
            bar.setButtonSize(button.width(), button.height());
        const QSize expectedButton = button.isValid() ? button : QSize(31, 31);
        QCOMPARE(bar.size(), strip);
        QCOMPARE(bar.minimumSize(), strip);
        for (const char *name : {"PrevButton", "NextButton"}) {
            auto *arrow = bar.findChild<QPushButton *>(QLatin1String(name));
            QCOMPARE(arrow->size(), expectedButton);
            // pixelSize() gives -1 for a font set in points, so the bar has to set its fonts in
            // pixels.
            QCOMPARE(arrow->font().pixelSize(), arrowFont);
        }
        for (QPushButton *number : bar.numberButtons()) {
            QCOMPARE(number->size(), expectedButton);
            QCOMPARE(number->font().pixelSize(), numberFont);
        }
    }

private:
    std::unique_ptr<TestEnvironment> m_env;
};

QTEST_MAIN(CyclePageBarTest)
#include "tst_cyclepagebar.moc"
