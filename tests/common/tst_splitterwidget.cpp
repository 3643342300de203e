/*
 * Exercises a SplitterWidget that arranges up to four of its windows in two nested splitter rows,
 * then checks a scroll area and a left-hand tab widget. Each test gets a fresh splitter and nine
 * windows from init(), drives it by position in the window list, and reads the result back through
 * slots, counts and the two rows. The test keeps ownership of the windows throughout, so they must
 * be detached from the splitter before either side is deleted.
 */
#include "widget/ScrollAreas.h"
#include "widget/SplitterWidget.h"
#include "widget/TabWidgets.h"

#include <QApplication>
#include <QBoxLayout>
#include <QGridLayout>
#include <QMessageBox>
#include <QSplitter>
#include <QTabBar>
#include <QTimer>
#include <QtTest>

// addColumn<QMargins>() and QFETCH need a metatype for the column's type.
Q_DECLARE_METATYPE(QMargins)

class TestSplitterWidget : public QObject
{
    Q_OBJECT

private:
    SplitterWidget *m_splitter = nullptr;
    QList<QWidget *> m_windows;

    // The rows are told apart only by the order findChildren() returns them, top first. A change
    // in the order of their creation would swap the two helpers.
    QSplitter *topRow() const { return m_splitter->findChildren<QSplitter *>().at(0); }
    QSplitter *bottomRow() const { return m_splitter->findChildren<QSplitter *>().at(1); }

    // Positions are shown in the order given, which need not be ascending.
    void showAll(const QList<int> &positions)
    {
        for (int position : positions)
            QVERIFY(m_splitter->showWindow(position));
    }

private slots:
    void init()
    {
        m_splitter = new SplitterWidget;
        m_splitter->resize(800, 600);
        // Nine windows are more than the four slots hold, so a test can ask for a fifth.
        for (int i = 0; i < 9; ++i) {
            auto *window = new QWidget;
            window->setObjectName(QString("window%1").arg(i));
            m_windows << window;
        }
        m_splitter->setWindows(m_windows);
        m_splitter->show();
    }
    void cleanup()
    {
        // The splitter deletes the children it still has. Without clear() a shown window would be
        // deleted here and again by qDeleteAll().
        m_splitter->clear();
        delete m_splitter;
        qDeleteAll(m_windows);
        m_windows.clear();
    }

    void placesWindowsInPositionOrder()
    {
        // Window 5 is shown first and still lands in slot 1: slots follow the position in the
        // list, not the order of the calls.
        showAll({5, 2});
        QCOMPARE(m_splitter->count(), 2);
        QCOMPARE(m_splitter->widgetAt(0), m_windows[2]);
        QCOMPARE(m_splitter->widgetAt(1), m_windows[5]);
        QCOMPARE(topRow()->orientation(), Qt::Vertical);
        QVERIFY(bottomRow()->isHidden());
        QVERIFY(m_splitter->isWindowShown(5));
        QVERIFY(!m_splitter->isWindowShown(0));
    }

    void thirdWindowTurnsTheTopPairSideBySide()
    {
        showAll({0, 1, 4});
        QCOMPARE(topRow()->orientation(), Qt::Horizontal);
        QVERIFY(!bottomRow()->isHidden());
        QCOMPARE(m_splitter->widgetAt(2), m_windows[4]);
        // An empty slot reads as null.
        QCOMPARE(m_splitter->widgetAt(3), nullptr);
        QCOMPARE(topRow()->sizes().at(0), topRow()->sizes().at(1));
    }

    void hidingOneOfAGridLeavesTwoAboveOne()
    {
        showAll({0, 1, 2, 3});
        QCOMPARE(m_splitter->widgetAt(3), m_windows[3]);
        // The remaining windows close the gap: window 2 moves from slot 2 to slot 1, window 3 from
        // slot 3 to slot 2.
        m_splitter->hideWindow(1);
        QCOMPARE(m_splitter->count(), 3);
        QCOMPARE(m_splitter->widgetAt(0), m_windows[0]);
        QCOMPARE(m_splitter->widgetAt(1), m_windows[2]);
        QCOMPARE(m_splitter->widgetAt(2), m_windows[3]);
        QCOMPARE(m_windows[1]->parent(), nullptr);
        QCOMPARE(topRow()->orientation(), Qt::Horizontal);
    }

    void refusesAFifthWindowWithAWarning()
    {
        showAll({0, 1, 2, 3});
        QString title;
        QString text;
        // The warning blocks showWindow() in its own event loop, so the timer must be set up
        // before the call. It fires inside that loop, copies the texts and closes the box, which
        // lets showWindow() return.
        QTimer::singleShot(0, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            QVERIFY(box);
            title = box->windowTitle();
            text = box->text();
            box->accept();
        });
        QVERIFY(!m_splitter->showWindow(4));
        QCOMPARE(title, QString("警告"));
        QCOMPARE(text, QString("最多显示4个窗口"));
        QCOMPARE(m_splitter->count(), 4);
        QVERIFY(!m_splitter->isWindowShown(4));
    }

    void refusesPositionsOutsideTheWindowList()
    {
        auto *splitter = new SplitterWidget(Qt::Horizontal);
        splitter->setWindows({m_windows[0], m_windows[1]});
        // Two windows make 0 and 1 the valid positions, so 2 and -1 are the nearest ones outside.
        QVERIFY(!splitter->showWindow(2));
        QVERIFY(!splitter->showWindow(-1));
        QVERIFY(!splitter->isWindowShown(9));
        splitter->hideWindow(7);
        QCOMPARE(splitter->count(), 0);
        // An empty list is ignored and the two earlier windows stay.
        splitter->setWindows({});
        QCOMPARE(splitter->windowList().size(), 2);
        QCOMPARE(splitter->orientation(), Qt::Horizontal);
        delete splitter;
    }

    void clearDetachesEveryWindow()
    {
        showAll({0, 1, 2, 3});
        QVERIFY(m_splitter->clear());
        QCOMPARE(m_splitter->count(), 0);
        QVERIFY(bottomRow()->isHidden());
        QCOMPARE(topRow()->orientation(), Qt::Vertical);
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(m_windows[i]->parent(), nullptr);
            QVERIFY(!m_splitter->isWindowShown(i));
        }
        // The window list outlives clear(), so position 6 can be shown without another
        // setWindows().
        QVERIFY(m_splitter->showWindow(6));
        QCOMPARE(m_splitter->widgetAt(0), m_windows[6]);
    }

    void scrollAreaContentOnlyGrowsDownwards_data()
    {
        QTest::addColumn<int>("layoutType");
        QTest::addColumn<QMargins>("margins");
        // Margins are given as left, top, right, bottom: the horizontal box leaves 20 below, the
        // vertical box 20 at the right.
        QTest::newRow("horizontal box") << 1 << QMargins(0, 0, 0, 20);
        QTest::newRow("vertical box") << 2 << QMargins(0, 0, 20, 0);
        QTest::newRow("grid") << 3 << QMargins(0, 0, 20, 20);
    }
    void scrollAreaContentOnlyGrowsDownwards()
    {
        QFETCH(int, layoutType);
        QFETCH(QMargins, margins);
        scrollAreaWidget area(layoutType);
        QLayout *layout = layoutType == 3 ? static_cast<QLayout *>(area.contentGridLayout())
                                          : static_cast<QLayout *>(area.contentBoxLayout());
        QVERIFY(layout);
        QCOMPARE(layout->contentsMargins(), margins);
        area.resize(300, 200);
        area.show();
        QCOMPARE(area.widget(), area.contentPanel());
        // The width is capped at the viewport's while the minimum size fills it, which leaves only
        // the height free to grow.
        QCOMPARE(area.widget()->maximumWidth(), area.viewport()->width());
        QCOMPARE(area.widget()->minimumSize(), area.viewport()->size());
    }

    void settingsMenusPutTheirTabsOnTheLeft()
    {
        LeftTabWidget tabs;
        QCOMPARE(tabs.tabPosition(), QTabWidget::West);
        // The style is found as a child object of the tab bar, so it is deleted along with it.
        QVERIFY(tabs.tabBar()->findChild<CustomTabStyle *>());
    }
};

// Widgets need the QApplication this macro creates. The moc output is included below because the
// Q_OBJECT class is declared in a source file.
QTEST_MAIN(TestSplitterWidget)
#include "tst_splitterwidget.moc"
