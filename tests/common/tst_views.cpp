/*
 * Checks the View tree and the Widget pages it shows, with a plain QWidget acting as the main
 * window. SamplePage supplies a small form and NamedView wraps it, so name lookup, property
 * updates, command sending and ownership can be driven through public calls. The window tests send
 * synthetic mouse events or show and close pages, then compare positions, flags and notices. The
 * main window and the close callback are registered once in initTestCase through
 * Widget::setMainWindow, so the tests share them, and a test that counts notices first sets the
 * counter to zero.
 */
#include "View.h"
#include "widget/BaseSettingWidget.h"
#include "widget/Widget.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDesktopWidget>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QtTest>

namespace {

// A page with a form holding a label, two controls sharing one name and a
// button group, as designer forms do.
class SamplePage : public Widget
{
public:
    explicit SamplePage(QWidget *parent = nullptr, bool movable = false)
        : Widget(parent, movable)
    {
        auto *label = new QLabel(this);
        label->setObjectName("unitLabel");
        // applyButton sits one level below the page's own children, so a lookup that stopped at
        // direct children would miss it.
        auto *inner = new QWidget(this);
        auto *nested = new QPushButton(inner);
        nested->setObjectName("applyButton");
        // Two buttons with one name make the lookup ambiguous, which updateData must refuse. The
        // button group after them is a QObject but no widget, so a search limited to widgets would
        // not find it.
        for (int i = 0; i < 2; ++i)
            (new QPushButton(this))->setObjectName("sharedName");
        (new QButtonGroup(this))->setObjectName("modeGroup");
        resize(200, 100);
    }
};

// A View whose name is chosen by the test and whose form is built on demand. It also opens
// addChildView to the tests through add().
class NamedView : public View
{
public:
    explicit NamedView(const QString &name, QObject *parent = nullptr)
        : View(parent)
        , m_name(name)
    {
    }
    QString viewName() const override { return m_name; }
    // Builds the form on the first call and keeps it on later ones, so form() is null before the
    // first call and stays the same pointer afterwards.
    int widget() override
    {
        if (!m_widget)
            m_widget = new SamplePage;
        return 0;
    }
    void add(const QString &key, View *child) { addChildView(key, child); }
    // The page is created without a parent, so no other object would delete it. Deleting null is
    // harmless when widget() was never called.
    ~NamedView() override { delete m_widget; }

private:
    QString m_name;
};

// Delivers one left-button event synchronously, so its effect is complete when the call returns.
// The buttons argument is the state after the event: left for press and move, none for release.
void sendMouse(QWidget *widget, QEvent::Type type, QPoint local, Qt::MouseButtons buttons)
{
    // For a window without a parent, pos() is in screen coordinates, so adding the local point
    // gives the cursor's screen position. It is computed anew for each event because the window
    // may have moved since the last one.
    const QPoint global = widget->pos() + local;
    QMouseEvent event(type, local, global, Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// Presses at local (x, y), drags the cursor by delta and releases there.
void drag(QWidget *widget, QPoint pressAt, QPoint delta)
{
    sendMouse(widget, QEvent::MouseButtonPress, pressAt, Qt::LeftButton);
    sendMouse(widget, QEvent::MouseMove, pressAt + delta, Qt::LeftButton);
    // The release uses pressAt, not pressAt + delta: a window that followed the cursor has moved
    // by delta, so the cursor is over the same local point again. With a page moved from (200,
    // 200) to (240, 230), local (10, 10) is screen (250, 240), just where the move event ended.
    sendMouse(widget, QEvent::MouseButtonRelease, pressAt, Qt::NoButton);
}

} // namespace

class TestViews : public QObject
{
    Q_OBJECT

private:
    QWidget *m_mainWindow = nullptr;
    // Raised by the callback given to Widget::setMainWindow; it runs on across tests, so its value
    // means something only after a reset.
    int m_buttonStateNotices = 0;

private slots:
    void initTestCase()
    {
        m_mainWindow = new QWidget;
        // The placement tests derive their expected positions from this rectangle, which spans x
        // 100 to 499 and y 50 to 349.
        m_mainWindow->setGeometry(100, 50, 400, 300);
        Widget::setMainWindow(m_mainWindow, [this] { ++m_buttonStateNotices; });
    }
    void cleanupTestCase() { delete m_mainWindow; }

    void updateDataSetsTheOneNamedDescendant_data()
    {
        QTest::addColumn<QString>("objectName");
        QTest::addColumn<QString>("property");
        QTest::addColumn<QVariant>("value");
        QTest::newRow("direct child") << "unitLabel" << "text" << QVariant("mA");
        QTest::newRow("grandchild") << "applyButton" << "enabled" << QVariant(false);
        QTest::newRow("non-widget child") << "modeGroup" << "exclusive" << QVariant(false);
        // QLabel declares no currItem property, so setProperty stores it as a dynamic one and it
        // can still be read back.
        QTest::newRow("undeclared becomes dynamic") << "unitLabel" << "currItem" << QVariant(3);
    }
    void updateDataSetsTheOneNamedDescendant()
    {
        QFETCH(QString, objectName);
        QFETCH(QString, property);
        QFETCH(QVariant, value);
        SamplePage page;
        page.updateData(objectName, property, value);
        // Looked up as QObject, because modeGroup is not a widget.
        QObject *target = page.findChild<QObject *>(objectName);
        QCOMPARE(target->property(property.toUtf8()), value);
    }

    void updateDataChangesNothingForMissingOrRepeatedNames()
    {
        SamplePage page;
        // ignoreMessage also fails the test when the message does not appear, so this line checks
        // the report as well as silencing it. The text must match to the character, including the
        // double space in the second message below.
        QTest::ignoreMessage(QtDebugMsg, "Err, object is empty, object name = noSuchControl");
        page.updateData("noSuchControl", "text", "x");
        // An unmatched name must not fall back to the page itself, where "text" would have become
        // a dynamic property.
        QVERIFY(page.property("text").isNull());

        QTest::ignoreMessage(QtDebugMsg, "Err, object name repeat, object size =  2");
        page.updateData("sharedName", "enabled", false);
        for (QPushButton *button : page.findChildren<QPushButton *>("sharedName"))
            QVERIFY(button->isEnabled());
    }

    void viewForwardsUpdatesOnlyOnceItsFormExists()
    {
        NamedView view("Averaging View");
        // There is no form yet, so this update has nowhere to go and must pass without creating
        // one.
        view.updateData("unitLabel", "text", "ignored");
        QCOMPARE(view.form(), nullptr);
        view.widget();
        Widget *form = view.form();
        // The second call must not replace the form, or pointers already handed out would dangle.
        view.widget();
        QCOMPARE(view.form(), form);
        view.updateData("unitLabel", "text", "kW");
        QCOMPARE(form->findChild<QLabel *>("unitLabel")->text(), QString("kW"));
    }

    void initViewNamesTheObject()
    {
        NamedView view("Degree View");
        view.initView();
        QCOMPARE(view.objectName(), QString("Degree View"));
    }

    void commandsGoToTheInstalledSinkOnly()
    {
        NamedView view("Degree View");
        view.sendCommand(QStringLiteral(":RATE 100ms\n")); // no sink yet: dropped, no crash
        QStringList sent;
        // The sink is static and shared by all views, and this one refers to the local list. It
        // has to be cleared before the function ends, which the setCommandSink(nullptr) below
        // does.
        View::setCommandSink([&sent](const QString &command) { sent << command; });
        view.sendCommand(QStringLiteral(":RATE 100ms\n"));
        View::setCommandSink(nullptr);
        view.sendCommand(QStringLiteral(":RATE 200ms\n"));
        QCOMPARE(sent, QStringList{QStringLiteral(":RATE 100ms\n")});
    }

    void findViewSearchesSelfThenKeysThenSubtreesInKeyOrder()
    {
        // root ─ "B" → b ─ "x" → (view named "Target")
        //      ├ "A" → a ─ "y" → (view named "Target")
        //      └ "Target" is not a key of root; "Shared" is both a key and a grandchild name
        auto *root = new NamedView("Root");
        auto *a = new NamedView("a");
        auto *b = new NamedView("b");
        auto *targetUnderA = new NamedView("Target");
        auto *targetUnderB = new NamedView("Target");
        auto *sharedChild = new NamedView("c");
        auto *sharedGrandchild = new NamedView("Shared");
        // "B" is added before "A" on purpose: the search for "Target" must still go through "A"
        // first, so insertion order cannot explain the result.
        root->add("B", b);
        root->add("A", a);
        root->add("Shared", sharedChild);
        a->add("y", targetUnderA);
        b->add("x", targetUnderB);
        b->add("z", sharedGrandchild);

        QCOMPARE(root->findView("Root"), root);
        // The key "Shared" leads to the view named "c". It wins over the deeper view that really
        // bears the name "Shared" under b.
        QCOMPARE(root->findView("Shared"), sharedChild);
        QCOMPARE(root->findView("Target"), targetUnderA);
        QCOMPARE(b->findView("Target"), targetUnderB);
        QCOMPARE(root->findView("Unknown"), nullptr);

        // QPointer becomes null when its object dies, so it shows that deleting the root also
        // deletes a view two levels down.
        QPointer<View> watched(targetUnderB);
        delete root;
        QVERIFY(watched.isNull());
    }

    // A page kept by someone else is found by name from the container and
    // is neither deleted with it nor found once it is gone.
    void attachedPageIsFoundButNotOwned()
    {
        auto *root = new NamedView("Root");
        auto *owned = new NamedView("owned");
        root->add("owned", owned);
        auto *nested = new NamedView("Nested");
        owned->add("Nested", nested);
        auto *page = new NamedView("Foreign Page");
        root->attachView(page);
        QCOMPARE(root->findView("Foreign Page"), page);
        QCOMPARE(root->findView("Nested"), nested);

        QPointer<View> watched(page);
        delete root;
        // The attached page outlives the root, so the test still has to delete it, which it does
        // below while a second container refers to it.
        QVERIFY(!watched.isNull());

        auto *container = new NamedView("Container");
        container->attachView(page);
        delete page;
        QCOMPARE(container->findView("Foreign Page"), nullptr);
        delete container;
    }

    void dragStartsOnlyInTheTopStripOfAMovableWidget_data()
    {
        QTest::addColumn<bool>("movable");
        QTest::addColumn<int>("pressY");
        QTest::addColumn<bool>("moves");
        // The strip includes row 30 and ends before row 31. The third row presses well inside the
        // strip, so only the movable flag can stop that drag.
        QTest::newRow("last row of the strip") << true << 30 << true;
        QTest::newRow("below the strip") << true << 31 << false;
        QTest::newRow("not movable") << false << 5 << false;
    }
    void dragStartsOnlyInTheTopStripOfAMovableWidget()
    {
        QFETCH(bool, movable);
        QFETCH(int, pressY);
        QFETCH(bool, moves);
        SamplePage page(nullptr, movable);
        page.move(200, 200);
        drag(&page, QPoint(10, pressY), QPoint(40, 30));
        // From (200, 200) a drag by (40, 30) ends at (240, 230). The extra comparison for the
        // other cases makes sure that the page did not move partway either.
        QCOMPARE(page.pos() == QPoint(240, 230), moves);
        if (!moves)
            QCOMPARE(page.pos(), QPoint(200, 200));
    }

    void releaseKeepsPartOfTheWindowOnScreen()
    {
        const QRect desktop = QApplication::desktop()->geometry();
        SamplePage page(nullptr, true);

        page.move(200, 200);
        // Asks for x = 200 - 300 = -100. On release the page must be placed so that just
        // MinimumVisibleMargin pixels of its width remain right of the screen's left edge.
        drag(&page, QPoint(10, 10), QPoint(-(200 + 100), 0));
        QCOMPARE(page.x(), Widget::MinimumVisibleMargin - page.width());

        page.move(200, 200);
        // Asks for y = 200 - 220 = -20. The top limit differs from the left one: the page's upper
        // edge itself must end at the margin, not merely its last rows.
        drag(&page, QPoint(10, 10), QPoint(0, -200 - 20));
        QCOMPARE(page.y(), Widget::MinimumVisibleMargin);

        page.move(200, 200);
        drag(&page, QPoint(10, 10), QPoint(desktop.width(), desktop.height()));
        QCOMPARE(page.pos(), QPoint(desktop.width() - Widget::MinimumVisibleMargin,
                                    desktop.height() - Widget::MinimumVisibleMargin));
    }

    void placesPanelsBesideTheMainWindowCentre()
    {
        SamplePage page;
        page.resize(100, 60);
        page.moveToMainWindowArea();
        const QRect area = m_mainWindow->geometry();
        // With the window at (100, 50) and 400 x 300 in size, the 100 x 60 panel goes to x = 100 +
        // 80 + 150 = 330 and y = 50 + 80 + 120 = 250.
        QCOMPARE(page.pos(), QPoint(area.left() + 80 + (area.width() - 100) / 2,
                                    area.top() + 80 + (area.height() - 60) / 2));

        // A panel that fits the window, but not 80 px past its centre, ends at the window's edge.
        page.resize(area.width() - 100, area.height() - 40);
        page.moveToMainWindowArea();
        // The panel is 300 x 260. Centred plus 80 it would start at (230, 150) and end past the
        // window, so it is pulled back to (200, 90), where both bottom right corners meet.
        QCOMPARE(QRect(page.pos(), page.size()).bottomRight(), area.bottomRight());

        const QRect desktop = QApplication::desktop()->geometry();
        page.resize(desktop.width() + 50, desktop.height() + 50);
        page.moveToMainWindowArea();
        // A panel larger than the desktop fits nowhere, so its top left corner is kept at the
        // origin.
        QCOMPARE(page.pos(), QPoint(0, 0));
    }

    void everyCloseReportsTheButtonStatesOnce()
    {
        m_buttonStateNotices = 0;
        SamplePage page;
        page.show();
        QVERIFY(page.close());
        QCOMPARE(m_buttonStateNotices, 1);
    }

    void panelHasATitleBarAndCloseButton()
    {
        BaseSettingWidget panel(m_mainWindow);
        panel.setTitle("Setting");
        QCOMPARE(panel.title(), QString("Setting"));
        // The lookup goes by object name, so the string must be spelled exactly as the panel sets
        // it.
        QCOMPARE(panel.findChild<QWidget *>("titlekWidget")->height(), BaseSettingWidget::TitleBarHeight);
        QVERIFY(panel.findChild<QWidget *>("BaseSettingWidget"));
        QVERIFY(panel.isMovable());
        QCOMPARE(panel.windowModality(), Qt::WindowModal);

        m_buttonStateNotices = 0;
        panel.show();
        auto *closeButton = panel.findChild<QPushButton *>();
        QCOMPARE(closeButton->size(), QSize(16, 16));
        closeButton->click();
        QVERIFY(!panel.isVisible());
        QCOMPARE(m_buttonStateNotices, 1);
    }

    void parentlessPanelOpensAsFramelessDialogOfTheMainWindow()
    {
        m_mainWindow->show();
        auto *panel = new BaseSettingWidget;
        panel->resize(120, 80);
        panel->show();
        QCOMPARE(panel->parentWidget(), m_mainWindow);
        QVERIFY(panel->windowFlags() & Qt::FramelessWindowHint);
        // The low bits of the flags hold one window type, so they are masked out and compared as a
        // whole. Testing for Qt::Dialog with a plain AND would also accept other types that share
        // its bits.
        QCOMPARE(panel->windowFlags() & Qt::WindowType_Mask, Qt::Dialog);
        QVERIFY(panel->testAttribute(Qt::WA_TranslucentBackground));
        const QRect area = m_mainWindow->geometry();
        // The 120 x 80 panel starts at x = 100 + 80 + 140 = 320, so its centre is 379 against the
        // window's 299. All sizes are even, so QRect's rounding is the same on both sides.
        QCOMPARE(panel->geometry().center().x() - area.center().x(), 80);
        QCOMPARE(panel->geometry().center().y() - area.center().y(), 80);
        panel->close();
        panel->show();
        QCOMPARE(panel->parentWidget(), m_mainWindow);
        // The panel is by now a child of the main window and would otherwise live until
        // cleanupTestCase.
        delete panel;
        m_mainWindow->hide();
    }
};

QTEST_MAIN(TestViews)
#include "tst_views.moc"
