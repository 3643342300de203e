// The shared pop-ups: the busy dialog's animation, that only hide() ends it
// and that a lost instrument hides it; the pop-up menu's choice order, its
// remembered choice, its size and its registration as the application's open
// pop-up; and where the menu button opens its menu.
#include <QtTest>

#include "BusyDialog.h"
#include "CustomMenu.h"
#include "CustomMenuButton.h"
#include "MainWindowFixture.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>

using namespace MainWindowTesting;

namespace {
QImage frameImage(int frame)
{
    // Both sides of every image comparison go through ARGB32, because QImage's comparison can fail
    // on format alone. A resource that is not found gives a null image.
    return QImage(QStringLiteral(":/connectPopup/icon %1.png").arg(frame)).convertToFormat(QImage::Format_ARGB32);
}

// Without the label this returns a null image, which would equal the null image of a missing
// frame; the test therefore first checks that frame 1 is not null.
QImage shownImage(const BusyDialog &dialog)
{
    const QLabel *label = dialog.findChild<QLabel *>(QStringLiteral("progressLabel"));
    return label ? label->pixmap(Qt::ReturnByValue).toImage().convertToFormat(QImage::Format_ARGB32) : QImage();
}

// Counts the menu's push buttons in child order, so an index matches an item only while the items
// are its only push buttons. Past the end it returns null, which callers do not check.
QPushButton *item(const CustomMenu &menu, int index)
{
    return menu.findChildren<QPushButton *>().value(index);
}

// Sends the press synchronously, so its effect can be checked on the next line. The receiver is
// given explicitly, and the global point need not lie inside it.
void pressAt(QWidget *receiver, const QPoint &globalPos)
{
    QMouseEvent event(QEvent::MouseButtonPress, receiver->mapFromGlobal(globalPos), globalPos, Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(receiver, &event);
}
} // namespace

class ExplorerPopupsTest : public MainWindowFixture
{
    Q_OBJECT

public:
    using MainWindowFixture::MainWindowFixture;

private slots:
    void busyDialogAnimatesTenFramesAndResumesAfterAHide();
    void busyDialogIgnoresCloseRequestsAndHidesOnDisconnect();
    void menuHidesBeforeReportingAndKeepsThePreviousChoiceMeanwhile();
    void menuFocusesTheLastChoiceOnTheNextShow();
    void menuRegistersAsOpenPopupAndAnOutsidePressHidesIt();
    void emptyMenuIsOnlyItsMargins();
    void menuButtonOpensItsMenuBelowItselfAndPassesTheChoiceOn();

protected:
    // The menus are mostly locals of their tests, and a choice leaves its menu registered, so the
    // application's pointer is cleared before the next test runs.
    void cleanupTest() override
    {
        if (Application *app = Application::instance())
            app->setCurrentPopup(nullptr);
    }
};

void ExplorerPopupsTest::busyDialogAnimatesTenFramesAndResumesAfterAHide()
{
    BusyDialog dialog;
    QCOMPARE(dialog.objectName(), QStringLiteral("BusyDialog"));
    QCOMPARE(dialog.size(), QSize(527, 202));
    QVERIFY(dialog.isModal());
    QCOMPARE(dialog.text(), QStringLiteral("Copying..."));
    QVERIFY(dialog.windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(!frameImage(1).isNull());
    QCOMPARE(shownImage(dialog), frameImage(1));

    QTimer *timer = dialog.findChild<QTimer *>();
    QVERIFY(timer);
    QVERIFY(!timer->isActive());
    // Recorded after the dialog's own step, so each entry is the frame it showed.
    QList<int> frames;
    // Qt calls slots in the order they were connected, so the dialog's own step has already run. A
    // QCOMPARE failing in here leaves only the lambda; the test function itself goes on.
    connect(timer, &QTimer::timeout, this, [&] {
        frames << dialog.shownFrame();
        QCOMPARE(shownImage(dialog), frameImage(dialog.shownFrame()));
    });
    dialog.show();
    QCOMPARE(timer->interval(), BusyDialog::FrameIntervalMs);
    QVERIFY(timer->isActive());
    QTRY_VERIFY_WITH_TIMEOUT(frames.size() >= 10, 10000);
    // Frame 1 is already up before the timer starts, so the first tick shows 2, and the tenth
    // wraps from 10 back to 1.
    QCOMPARE(frames.mid(0, 10), (QList<int>{2, 3, 4, 5, 6, 7, 8, 9, 10, 1}));

    // Ticks 11, 12 and 13 show 2, 3 and 4. If the polling misses frame 4, the condition holds
    // again one round later, at tick 23.
    QTRY_VERIFY_WITH_TIMEOUT(frames.size() >= 13 && frames.last() == 4, 10000);
    dialog.hide();
    QVERIFY(!timer->isActive());
    QCOMPARE(dialog.shownFrame(), 4);
    frames.clear();
    dialog.show();
    QTRY_VERIFY(!frames.isEmpty());
    // Showing again does not restart the animation: the frame kept at the hide was 4, so the first
    // new tick shows 5.
    QCOMPARE(frames.first(), 5);
    dialog.hide();
}

void ExplorerPopupsTest::busyDialogIgnoresCloseRequestsAndHidesOnDisconnect()
{
    BusyDialog dialog;
    dialog.setText(QStringLiteral("In storage..."));
    QCOMPARE(dialog.text(), QStringLiteral("In storage..."));
    dialog.show();
    QVERIFY(!dialog.close());
    QVERIFY(dialog.isVisible());
    // What the window system sends for the close button and Alt+F4.
    QCloseEvent closeRequest;
    // A QCloseEvent starts out accepted, so finding it not accepted proves that the dialog refused
    // it.
    QCoreApplication::sendEvent(&dialog, &closeRequest);
    QVERIFY(!closeRequest.isAccepted());
    QTest::keyClick(&dialog, Qt::Key_Escape);
    QVERIFY(dialog.isVisible());

    m_window->setConnected(true);
    // Must come before the call that logs the line; Qt Test also fails the test if the message
    // never arrives.
    QTest::ignoreMessage(QtDebugMsg, "Object disconnected device index = 1");
    // The window is never handed this dialog, so the hide must reach it through the program's own
    // handling of the lost device.
    m_window->onObjectDisconnected(1, 1);
    QVERIFY(!dialog.isVisible());
}

void ExplorerPopupsTest::menuHidesBeforeReportingAndKeepsThePreviousChoiceMeanwhile()
{
    CustomMenu menu(nullptr, false);
    for (const char *text : {"Name", "Size", "Type"})
        menu.addItem(QString::fromLatin1(text));
    QCOMPARE(menu.currentIndex(), -1);
    menu.show();

    QStringList received;
    // Both overloads write to one list, so the comparison below also fixes their order: index
    // first, then text.
    connect(&menu, QOverload<int>::of(&CustomMenu::activated), this, [&](int index) {
        received << QStringLiteral("int %1 visible %2 current %3").arg(index).arg(menu.isVisible()).arg(menu.currentIndex());
    });
    connect(&menu, QOverload<const QString &>::of(&CustomMenu::activated), this, [&](const QString &text) {
        received << QStringLiteral("text %1 visible %2 current %3").arg(text).arg(menu.isVisible()).arg(menu.currentIndex());
    });
    item(menu, 2)->click();
    // The old index, -1 here, still stands while both signals are handled; only after them does
    // currentIndex() become 2.
    QCOMPARE(received, (QStringList{QStringLiteral("int 2 visible 0 current -1"),
                                    QStringLiteral("text Type visible 0 current -1")}));
    QCOMPARE(menu.currentIndex(), 2);

    // A disabled item reports nothing; an index without an item is ignored.
    menu.setItemEnabled(1, false);
    // The menu has items 0 to 2, so index 7 must do nothing.
    menu.setItemEnabled(7, false);
    received.clear();
    menu.show();
    item(menu, 1)->click();
    QVERIFY(received.isEmpty());
    QVERIFY(menu.isVisible());
    menu.hide();
}

void ExplorerPopupsTest::menuFocusesTheLastChoiceOnTheNextShow()
{
    CustomMenu menu(nullptr, true);
    menu.addItem(QStringLiteral("a"));
    menu.addItem(QStringLiteral("b"));
    menu.show();
    QVERIFY(!menu.focusWidget());
    item(menu, 1)->click();
    menu.show();
    QCOMPARE(menu.focusWidget(), item(menu, 1));
    menu.hide();

    // The choice outlives the items; a new item at that index takes the focus.
    menu.clear();
    QCOMPARE(menu.count(), 0);
    QCOMPARE(menu.currentIndex(), 1);
    for (const char *text : {"x", "y", "z"})
        menu.addItem(QString::fromLatin1(text));
    menu.show();
    QCOMPARE(menu.focusWidget(), item(menu, 1));
    // Also shows that the old buttons are gone from the menu: if "a" and "b" were still children,
    // index 1 would find "b".
    QCOMPARE(item(menu, 1)->text(), QStringLiteral("y"));
    menu.hide();
}

void ExplorerPopupsTest::menuRegistersAsOpenPopupAndAnOutsidePressHidesIt()
{
    Application *app = Application::instance();
    m_window->show();
    CustomMenu menu(nullptr, false);
    menu.addItem(QStringLiteral("Open"));
    menu.move(100, 100);
    menu.show();
    QCOMPARE(app->currentPopup(), &menu);

    pressAt(item(menu, 0), menu.mapToGlobal(QPoint(20, 20)));
    QVERIFY(menu.isVisible());
    // The point lies 50 pixels past the menu's right edge, and the press goes to the main window,
    // not to the menu.
    pressAt(m_window, menu.mapToGlobal(QPoint(menu.width() + 50, 10)));
    QVERIFY(!menu.isVisible());
    QVERIFY(!app->currentPopup());

    // A choice hides the menu but leaves it registered.
    menu.show();
    item(menu, 0)->click();
    QVERIFY(!menu.isVisible());
    QCOMPARE(app->currentPopup(), &menu);
}

void ExplorerPopupsTest::emptyMenuIsOnlyItsMargins()
{
    CustomMenu menu(nullptr, false);
    menu.show();
    QCOMPARE(menu.size(), QSize(134, 15 + 24));

    menu.hide();
    menu.addItem(QStringLiteral("one"));
    menu.addItem(QStringLiteral("two"));
    menu.show();
    QCOMPARE(item(menu, 0)->height(), CustomMenu::itemHeight);
    // Two items add their heights and a single 5 to the 39 pixels of an empty menu, while the
    // width stays 134.
    QCOMPARE(menu.height(), 15 + 24 + 2 * CustomMenu::itemHeight + 5);
    QCOMPARE(menu.width(), 134);
    menu.hide();
}

void ExplorerPopupsTest::menuButtonOpensItsMenuBelowItselfAndPassesTheChoiceOn()
{
    QWidget host;
    host.setGeometry(300, 200, 400, 300);
    auto *button = new CustomMenuButton(&host);
    button->setGeometry(40, 60, 54, 35);
    for (const char *text : {"*.*", "*.SSF"})
        button->addItem(QString::fromLatin1(text));
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    CustomMenu *menu = button->popupMenu();
    // Without a parent the menu is a top-level window, so its pos() is in screen coordinates and
    // can be compared with mapToGlobal() below.
    QVERIFY(!menu->parent());
    QVERIFY(!menu->isVisible());

    button->click();
    QVERIFY(menu->isVisible());
    // The button's lower left corner is (40, 95) in the host. With the host's contents at (300,
    // 200) that is (340, 295) on screen, and the menu opens at (333, 291).
    QCOMPARE(menu->pos(), button->mapToGlobal(QPoint(0, button->height())) - QPoint(7, 4));

    QSignalSpy indexes(button, QOverload<int>::of(&CustomMenuButton::activated));
    QSignalSpy texts(button, QOverload<const QString &>::of(&CustomMenuButton::activated));
    item(*menu, 1)->click();
    QCOMPARE(indexes.size(), 1);
    QCOMPARE(indexes.first().first().toInt(), 1);
    QCOMPARE(texts.first().first().toString(), QStringLiteral("*.SSF"));
    QVERIFY(!menu->isVisible());
}

int main(int argc, char *argv[])
{
    // The test object is built inside the callback because it needs the launcher socket passed
    // there; qExec's result, the number of failures, is handed back from it.
    return runWithMainWindowProgram(argc, argv, [&](QUdpSocket *launcher) {
        ExplorerPopupsTest test(launcher);
        return QTest::qExec(&test, argc, argv);
    });
}

#include "tst_explorerpopups.moc"
