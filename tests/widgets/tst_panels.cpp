/*
 * Drives three widgets, the tab strip Com_TabBar, the WiringMode chooser and the OtherWidget
 * panel, the way a user would, and reads the outcome back from their child buttons. The helpers
 * find those buttons by object name and caption, so renaming either in a widget breaks the
 * lookups. Strip tests click arrows, ellipses and numbers, then compare the page (counted from 0),
 * the tab (counted from 1) and the number of signals sent. The OtherWidget tests first hand over
 * callbacks through a static setter and clear them at the end, because the callbacks refer to
 * locals of the test.
 */
#include "Com_TabBar.h"
#include "OtherWidget.h"
#include "ProgramLook.h"
#include "RecordingPaintDevice.h"
#include "WiringMode.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

namespace {

// Matches the object name first and the caption second, since the ellipses are also called
// "NumButton" and differ only in their text. Hidden buttons are found too. The result is null when
// no button carries the number, and the callers here use it unchecked.
QPushButton *tabButton(Com_TabBar &bar, int tab)
{
    const QList<QPushButton *> buttons = bar.findChildren<QPushButton *>("NumButton");
    for (QPushButton *button : buttons) {
        if (button->text() == QString::number(tab))
            return button;
    }
    return nullptr;
}

// Lists the strip from top to bottom. Child order is not screen order, so the buttons are sorted
// by y, and a button without text, such as an arrow, is represented by its object name.
QStringList visibleItems(Com_TabBar &bar)
{
    QStringList items;
    QList<QPushButton *> shown;
    for (QPushButton *button : bar.findChildren<QPushButton *>()) {
        // isVisibleTo() asks whether the button would show if the bar did, so the answer does not
        // depend on the bar being on screen.
        if (button->isVisibleTo(&bar))
            shown << button;
    }
    std::sort(shown.begin(), shown.end(), [](QPushButton *a, QPushButton *b) { return a->y() < b->y(); });
    for (QPushButton *button : shown)
        items << (button->text().isEmpty() ? button->objectName() : button->text());
    return items;
}

// Relies on the order in which the bar creates its children. value() gives a null pointer instead
// of failing when there are fewer dotted buttons than expected, and hidden ellipses count as well.
QPushButton *ellipsis(Com_TabBar &bar, bool upper)
{
    QList<QPushButton *> dots;
    for (QPushButton *button : bar.findChildren<QPushButton *>("NumButton")) {
        if (button->text() == "......")
            dots << button;
    }
    // The upper ellipsis is made first.
    return upper ? dots.value(0) : dots.value(1);
}

} // namespace

// QtTest runs the private slots in turn. A slot ending in _data fills a table, and the slot of the
// same name without that ending then runs once for each row.
class PanelsTest : public QObject
{
    Q_OBJECT

private slots:
    // The bounds are first and last tabs, flattened in pairs. With 20 tabs and a page size of 9
    // the slices are 1-8, 9-15 and 16-20: the first holds one tab fewer than the page size and the
    // middle one two fewer, matching the ellipses it has to make room for.
    void tabBarSlices_data()
    {
        QTest::addColumn<int>("tabs");
        QTest::addColumn<int>("pageSize");
        QTest::addColumn<QList<int>>("bounds");
        QTest::newRow("fits") << 9 << 9 << QList<int>{1, 9};
        QTest::newRow("one more") << 10 << 9 << QList<int>{1, 8, 9, 10};
        QTest::newRow("three slices") << 20 << 9 << QList<int>{1, 8, 9, 15, 16, 20};
        // A page size of 1 gives two tabs in the first slice and one in each later slice, which is
        // the pattern a page size of 3 would produce (3 - 1 = 2, 3 - 2 = 1).
        QTest::newRow("minimum page size") << 5 << 1 << QList<int>{1, 2, 3, 3, 4, 4, 5, 5};
    }

    void tabBarSlices()
    {
        QFETCH(int, tabs);
        QFETCH(int, pageSize);
        QFETCH(QList<int>, bounds);
        Com_TabBar bar(tabs, Com_TabBar::AlignCentre, nullptr, pageSize);
        QList<int> actual;
        for (int page = 0; page < bar.pageCount(); ++page)
            actual << bar.pageRange(page).first << bar.pageRange(page).second;
        QCOMPARE(actual, bounds);
        QCOMPARE(bar.tabbarIndex(), 1);
        QVERIFY(tabButton(bar, 1)->isChecked());
    }

    // In the program's look every caption of the strip (numbers, the
    // ellipsis' dots) is drawn whole inside its button.
    void tabBarCaptionsFitTheirButtons_data()
    {
        QTest::addColumn<QSize>("tabSize");
        QTest::newRow("largest") << QSize(Com_TabBar::MaxButtonWidth, Com_TabBar::MaxButtonHeight);
        QTest::newRow("small") << QSize(18, 14);
    }
    void tabBarCaptionsFitTheirButtons()
    {
        QFETCH(QSize, tabSize);
        // Made before the bar, so it is destroyed after it and outlasts every button that is
        // measured.
        ProgramLook look;
        QVERIFY(look.isComplete());
        Com_TabBar bar(20, Com_TabBar::AlignCentre, nullptr, 9);
        bar.setTabSize(tabSize.width(), tabSize.height());
        bar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bar));
        // Makes certain that a dotted caption is among those measured below; 20 tabs do not fit
        // one slice, so the first slice needs its lower ellipsis.
        QVERIFY(ellipsis(bar, false)->isVisible());
        int captions = 0;
        for (QPushButton *button : bar.findChildren<QPushButton *>()) {
            // Buttons of other slices are hidden and the arrows have no text, so neither has a
            // caption to measure.
            if (!button->isVisible() || button->text().isEmpty())
                continue;
            const QString outside = RecordingPaintDevice::textsOutsideWidth(button);
            QVERIFY2(outside.isEmpty(), qPrintable(outside));
            ++captions;
        }
        // The first slice shows tabs 1 to 8 and one ellipsis, nine captions. Without this count
        // the loop could skip every button and still pass.
        QVERIFY(captions >= 9);
    }

    // Nine tabs fill one slice exactly, so no ellipsis may appear between the arrows. The size is
    // compared before show(), which means the constructor alone must settle it.
    void singleSliceLayout()
    {
        Com_TabBar bar(9, Com_TabBar::AlignCentre, nullptr, 9);
        QCOMPARE(bar.height(), 222);
        QCOMPARE(bar.width(), 25);
        bar.show();
        QCOMPARE(visibleItems(bar), (QStringList{"PrevButton", "1", "2", "3", "4", "5", "6", "7", "8", "9", "NextButton"}));
    }

    // Going up from tab 1 lands on tab 20 in the last slice, and going down from there returns to
    // tab 1. Inside the range an arrow moves one tab and changes slice when it crosses a bound.
    void arrowsWrapAcrossSlices()
    {
        Com_TabBar bar(20, Com_TabBar::AlignCentre, nullptr, 9);
        bar.show();
        QSignalSpy changed(&bar, &Com_TabBar::sigPageIndexChanged);
        QPushButton *up = bar.findChild<QPushButton *>("PrevButton");
        QPushButton *down = bar.findChild<QPushButton *>("NextButton");

        up->click();
        QCOMPARE(bar.currentPage(), 2);
        QCOMPARE(bar.tabbarIndex(), 20);
        QVERIFY(tabButton(bar, 20)->isChecked());
        QCOMPARE(changed.last().at(0).toInt(), 20);
        QCOMPARE(visibleItems(bar), (QStringList{"PrevButton", "......", "16", "17", "18", "19", "20", "NextButton"}));

        down->click();
        QCOMPARE(bar.currentPage(), 0);
        QCOMPARE(bar.tabbarIndex(), 1);
        QCOMPARE(changed.last().at(0).toInt(), 1);

        // Eight steps from tab 1 reach tab 9, one past the first slice's last tab 8, so the eighth
        // click has to change the page.
        for (int i = 0; i < 8; ++i)
            down->click();
        QCOMPARE(bar.currentPage(), 1);
        QCOMPARE(bar.tabbarIndex(), 9);
        up->click();
        QCOMPARE(bar.currentPage(), 0);
        QCOMPARE(bar.tabbarIndex(), 8);
        // One signal per click: 1 up, 1 down, 8 down and 1 up make 11.
        QCOMPARE(changed.count(), 11);
    }

    // An ellipsis selects the first tab of the neighbouring slice in both directions. Going back
    // from 16 therefore gives 9, not 15, whereas the up arrow on tab 9 goes to 8.
    void ellipsesMoveBetweenSlices()
    {
        Com_TabBar bar(20, Com_TabBar::AlignCentre, nullptr, 9);
        bar.show();
        QSignalSpy changed(&bar, &Com_TabBar::sigPageIndexChanged);
        ellipsis(bar, false)->click();
        QCOMPARE(bar.currentPage(), 1);
        QCOMPARE(bar.tabbarIndex(), 9);
        ellipsis(bar, false)->click();
        QCOMPARE(bar.tabbarIndex(), 16);
        ellipsis(bar, true)->click();
        QCOMPARE(bar.currentPage(), 1);
        QCOMPARE(bar.tabbarIndex(), 9);
        QCOMPARE(changed.count(), 3);
    }

    void tabButtonsAndSilentSelection()
    {
        Com_TabBar bar(20, Com_TabBar::AlignCentre, nullptr, 9);
        bar.show();
        QSignalSpy changed(&bar, &Com_TabBar::sigPageIndexChanged);
        tabButton(bar, 5)->click();
        QCOMPARE(bar.tabbarIndex(), 5);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).toInt(), 5);

        // Selection from code changes page and checked button but sends no signal, so the count
        // stays at the one click. Repeating 17 or asking for 99 of 20 tabs changes nothing.
        bar.setTabbarIndex(17);
        QCOMPARE(bar.currentPage(), 2);
        QCOMPARE(bar.tabbarIndex(), 17);
        QVERIFY(tabButton(bar, 17)->isChecked());
        bar.setTabbarIndex(17);
        bar.setTabbarIndex(99);
        QCOMPARE(bar.tabbarIndex(), 17);
        QCOMPARE(changed.count(), 1);

        // Lowering the count cuts the slices anew: 12 tabs become 1-8 and 9-12.
        bar.setTabbarCount(12);
        QCOMPARE(bar.pageCount(), 2);
        QCOMPARE(bar.pageRange(1), qMakePair(9, 12));
    }

    void tabSizeCapsButtonsAndFonts()
    {
        Com_TabBar bar(9, Com_TabBar::AlignCentre, nullptr, 9);
        // A request above the limits is cut to 25 by 20. The number font comes out at half the
        // button height, 10 for 20 and 8 for 16, while the arrows have a larger font of their own.
        bar.setTabSize(31, 31);
        QPushButton *down = bar.findChild<QPushButton *>("NextButton");
        QCOMPARE(down->size(), QSize(25, 20));
        QCOMPARE(down->font().pixelSize(), 18);
        QCOMPARE(tabButton(bar, 3)->size(), QSize(25, 20));
        QCOMPARE(tabButton(bar, 3)->font().pixelSize(), 10);
        // The dots take the largest size up to the arrows' at which they fit the button.
        const QFont dots = ellipsis(bar, true)->font();
        QVERIFY(dots.pixelSize() <= 18);
        QVERIFY(QFontMetricsF(dots).horizontalAdvance(QStringLiteral("......")) <= 25);
        QFont larger = dots;
        larger.setPixelSize(dots.pixelSize() + 1);
        QVERIFY(dots.pixelSize() == 18 || QFontMetricsF(larger).horizontalAdvance(QStringLiteral("......")) > 25);
        bar.setTabSize(20, 16);
        QCOMPARE(tabButton(bar, 3)->size(), QSize(20, 16));
        QCOMPARE(tabButton(bar, 3)->font().pixelSize(), 8);
    }

    // The mode is the index of the picture, counted from 0, and not the number in the button's
    // name. pushButton_4 shows picture 5 and so answers 4, while pushButton_5 shows picture 4 and
    // answers 3. An empty button name stands for closing the chooser without a choice, which
    // answers -1.
    void wiringModeAnswersThePressedPicture_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("mode");
        QTest::newRow("top left") << "pushButton_1" << 0;
        QTest::newRow("top right") << "pushButton_3" << 2;
        QTest::newRow("bottom left shows picture 5") << "pushButton_4" << 4;
        QTest::newRow("bottom middle shows picture 4") << "pushButton_5" << 3;
        QTest::newRow("dismissed") << "" << -1;
    }

    void wiringModeAnswersThePressedPicture()
    {
        QFETCH(QString, button);
        QFETCH(int, mode);
        WiringMode chooser;
        QCOMPARE(chooser.size(), QSize(793, 412));
        QVERIFY(chooser.findChild<QPushButton *>("pushButton_6")->isHidden());
        // A previous choice does not survive into the next showing.
        chooser.findChild<QPushButton *>("pushButton_2")->setChecked(true);
        // selectMode() does not return until the chooser is answered, so the answer is queued
        // beforehand and runs once events are processed. A press without a release is enough to
        // choose.
        QTimer::singleShot(0, &chooser, [&] {
            if (button.isEmpty())
                chooser.reject();
            else
                QTest::mousePress(chooser.findChild<QPushButton *>(button), Qt::LeftButton);
        });
        QCOMPARE(chooser.selectMode(), mode);
    }

    void otherWidgetTogglesAndAsksTheServices()
    {
        int statesSent = 0;
        OtherWidget::Services services;
        // These callbacks decide the button states checked below. They are stored statically, and
        // sendButtonStates writes to a local counter, hence the reset at the end.
        services.hasEighthElement = [] { return true; };
        services.rawDataSaveAllowed = [] { return true; };
        services.cycleCanOpen = [] { return false; };
        services.sendButtonStates = [&] { ++statesSent; };
        OtherWidget::setServices(services);

        OtherWidget panel;
        QCOMPARE(panel.height(), 608);
        Ui::OtherWidget *ui = panel.getUI();
        QCOMPARE(ui->label_xy->text(), QString("X-Y View"));

        QPushButton toolButton;
        toolButton.move(300, 200);
        toolButton.show();
        // The panel is opened by a real click because its position is measured from the clicked
        // button: 27 pixels left of and 37 below its top left corner. A second click on the same
        // button hides it again.
        connect(&toolButton, &QPushButton::clicked, &panel, &OtherWidget::showAllFunction);
        toolButton.click();
        QVERIFY(panel.isVisible());
        QCOMPARE(panel.pos(), toolButton.mapToGlobal(QPoint(0, 0)) + QPoint(-27, 37));
        QVERIFY(ui->rawDataButton->isEnabled());
        QVERIFY(!ui->cycleButton->isEnabled());
        QVERIFY(!ui->motorButton->isEnabled());
        QCOMPARE(statesSent, 1);

        toolButton.click();
        QVERIFY(!panel.isVisible());
        OtherWidget::setServices({});
    }

    void otherWidgetOpensRawDataOnlyForSupportedModels_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<int>("opened");
        QTest::newRow("supported") << "KVR800" << 1;
        QTest::newRow("unsupported, padded") << " KVR500 " << 0;
    }

    // Sets only the two callbacks this path is checked with. click() does nothing on a disabled
    // button, so the supported row also needs the button enabled although the panel was never
    // shown.
    void otherWidgetOpensRawDataOnlyForSupportedModels()
    {
        QFETCH(QString, model);
        QFETCH(int, opened);
        int openCount = 0;
        OtherWidget::Services services;
        services.instrumentModelName = [&] { return model; };
        services.openRawDataStorage = [&] { ++openCount; };
        OtherWidget::setServices(services);
        OtherWidget panel;
        panel.getUI()->rawDataButton->click();
        QCOMPARE(openCount, opened);
        OtherWidget::setServices({});
    }
};

// Supplies main() with the application object that widgets need. The moc output is included after
// it because the Q_OBJECT class is defined in a .cpp and its full definition must come first.
QTEST_MAIN(PanelsTest)
#include "tst_panels.moc"
