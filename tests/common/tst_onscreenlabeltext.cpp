// A label with a text that changes with every frame: set while its window is
// on screen or never shown, held while the window is shown but unmapped (as
// the launcher shell keeps a copy it does not show), and brought up to date
// when the window is mapped again. On screen, a new count that fits the
// label lays out nothing, and one that needs more room, or a count started
// again, is laid out as the label's own text would be.
#include "EventCounter.h"
#include "X11TestDisplay.h"
#include "widget/OnScreenLabelText.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <QWindow>
#include <QtTest>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace {

// Maps and unmaps a window from a connection of its own, as another program does.
void setMapped(const QByteArray &display, WId window, bool mapped)
{
    xcb_connection_t *connection = xcb_connect(display.constData(), nullptr);
    if (mapped)
        xcb_map_window(connection, xcb_window_t(window));
    else
        xcb_unmap_window(connection, xcb_window_t(window));
    // A round trip: the server has carried out the request.
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    xcb_disconnect(connection);
}

} // namespace

class OnScreenLabelTextTest : public QObject
{
    Q_OBJECT

public:
    explicit OnScreenLabelTextTest(const QByteArray &display) : m_display(display) {}

private slots:
    void neverShownWindowTakesEachNumber();
    void unmappedWindowTakesTheLatestNumberWhenMappedAgain();
    void countThatFitsLaysOutNothing();

private:
    QByteArray m_display;
};

void OnScreenLabelTextTest::neverShownWindowTakesEachNumber()
{
    QWidget window;
    auto *label = new QLabel(&window);
    OnScreenLabelText text(label);
    text.setNumber(4711);
    QCOMPARE(label->text(), QStringLiteral("4711"));
}

void OnScreenLabelTextTest::unmappedWindowTakesTheLatestNumberWhenMappedAgain()
{
    ZENTO_REQUIRE_X11_DISPLAY(!m_display.isEmpty());
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *label = new QLabel;
    layout->addWidget(label);
    auto *text = new OnScreenLabelText(label);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    text->setNumber(1);
    QCOMPARE(label->text(), QStringLiteral("1"));

    setMapped(m_display, window.winId(), false);
    QTRY_VERIFY(!window.windowHandle()->isExposed());
    QVERIFY(window.isVisible());
    const EventCounter layoutRequests(QEvent::LayoutRequest, &window);
    for (int number = 2; number <= 12345; number *= 3)
        text->setNumber(number);
    text->setNumber(99999);
    QCoreApplication::processEvents();
    QCOMPARE(label->text(), QStringLiteral("1"));
    QCOMPARE(layoutRequests.count(), 0L);

    setMapped(m_display, window.winId(), true);
    QTRY_COMPARE(label->text(), QStringLiteral("99999"));
    text->setNumber(100000);
    QCOMPARE(label->text(), QStringLiteral("100000"));
}

void OnScreenLabelTextTest::countThatFitsLaysOutNothing()
{
    QWidget window;
    auto *layout = new QHBoxLayout(&window);
    auto *label = new QLabel;
    layout->addWidget(label);
    layout->addStretch();
    auto *text = new OnScreenLabelText(label);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    text->setNumber(10);
    QTRY_COMPARE(label->size().width(), label->sizeHint().width());
    text->setNumber(11);
    QCoreApplication::processEvents();
    const QSize twoDigits = label->size();

    const EventCounter layoutRequests(QEvent::LayoutRequest, &window);
    for (int number = 12; number < 20; ++number) {
        text->setNumber(number);
        QCoreApplication::processEvents();
    }
    QCOMPARE(label->text(), QStringLiteral("19"));
    QCOMPARE(layoutRequests.count(), 0L);
    QCOMPARE(label->size(), twoDigits);

    // More digits: the label grows as its text asks.
    text->setNumber(1234567);
    QTRY_COMPARE(label->width(), label->sizeHint().width());
    QVERIFY(label->width() > twoDigits.width());
    // A count started again: the label shrinks back.
    text->setNumber(1);
    QTRY_COMPARE(label->width(), label->sizeHint().width());
    QVERIFY(label->width() < twoDigits.width());
}

int main(int argc, char *argv[])
{
    const QByteArray display = x11TestDisplay();
    if (!display.isEmpty()) {
        qputenv("DISPLAY", display);
        qputenv("QT_QPA_PLATFORM", "xcb");
    } else {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    OnScreenLabelTextTest test(display);
    return QTest::qExec(&test, argc, argv);
}

#include "tst_onscreenlabeltext.moc"
