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
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QWindow>
#include <QtTest>

#include <xcb/xcb.h>

#include <climits>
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

// A picture of coloured stripes and a shaded rim, written to `path`.
bool writePicture(const QString &path, const QSize &size, int seed)
{
    QImage picture(size, QImage::Format_ARGB32);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            const int rim = qMin(qMin(x, y), qMin(size.width() - 1 - x, size.height() - 1 - y));
            picture.setPixel(x, y, qRgba((x * 37 + seed) % 256, (y * 53 + x * 11) % 256, (seed * 7 + x * y) % 256,
                                         rim < 4 ? 255 : 150 + (x + y) % 100));
        }
    }
    return picture.save(path);
}

// A label as the main window's status area holds it: in a frame with a
// picture stretched over it, over the window's own picture, in the label's
// own colour and font.
struct StatusArea
{
    StatusArea(const QString &folder, const QPoint &at)
    {
        window.setObjectName(QStringLiteral("window"));
        window.setStyleSheet(QStringLiteral("QWidget#window{background-image: url(%1/window.png);}"
                                            "QFrame#frame{border-image: url(%1/frame.png);}")
                                 .arg(folder));
        auto *outer = new QHBoxLayout(&window);
        outer->setContentsMargins(7, 5, 9, 6);
        auto *frame = new QFrame;
        frame->setObjectName(QStringLiteral("frame"));
        frame->setFrameShape(QFrame::StyledPanel);
        outer->addWidget(frame);
        auto *inner = new QHBoxLayout(frame);
        label = new QLabel;
        label->setStyleSheet(QStringLiteral("color: rgb(255, 255, 255);\nfont: 75 13px \"微软雅黑\";"));
        inner->addWidget(label);
        inner->addStretch();
        window.resize(160, 44);
        window.move(at);
        // What is compared is the label's painting, not the window manager's
        // placing: the windows take their sizes at once, outside its hands.
        window.setWindowFlag(Qt::X11BypassWindowManagerHint);
    }
    // As the screen shows it.
    QImage onScreen() const
    {
        return window.screen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    }

    QWidget window;
    QLabel *label;
};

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
    void looksAsThePlainLabel();

private:
    QByteArray m_display;
};

// Each number written as a decimal, as "%d" writes it, down to the lowest
// and up to the highest int.
void OnScreenLabelTextTest::neverShownWindowTakesEachNumber()
{
    QWidget window;
    auto *label = new QLabel(&window);
    OnScreenLabelText text(label);
    for (int number : {4711, 0, 9, 10, 99, 100, 1000000, -1, -10, -4711, INT_MAX, INT_MIN}) {
        text.setNumber(number);
        QCOMPARE(label->text(), QString::asprintf("%d", number));
    }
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

// Painted whole by itself, the label shows on screen what a plain label over
// its parents shows, for every count, and again after its parents changed.
void OnScreenLabelTextTest::looksAsThePlainLabel()
{
    ZENTO_REQUIRE_X11_DISPLAY(!m_display.isEmpty());
    QTemporaryDir folder;
    QVERIFY(writePicture(folder.filePath(QStringLiteral("window.png")), QSize(90, 70), 3));
    QVERIFY(writePicture(folder.filePath(QStringLiteral("frame.png")), QSize(61, 23), 11));
    StatusArea plain(folder.path(), QPoint(0, 0));
    StatusArea own(folder.path(), QPoint(0, 100));
    auto *text = new OnScreenLabelText(own.label);
    for (StatusArea *area : {&plain, &own}) {
        area->window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&area->window));
    }
    const auto showBoth = [&](int number) {
        plain.label->setText(QString::number(number));
        text->setNumber(number);
    };
    for (int number : {0, 7, 42, 4711, 1234567, 8, 98765}) {
        showBoth(number);
        QTRY_VERIFY2(plain.onScreen() == own.onScreen(), qPrintable(QString::number(number)));
    }
    // Larger windows: the backgrounds beneath the labels are drawn anew.
    for (StatusArea *area : {&plain, &own})
        area->window.resize(230, 60);
    showBoth(31415);
    QTRY_VERIFY(plain.onScreen() == own.onScreen());
    // Cleared by others, the label shows the bare background.
    plain.label->clear();
    own.label->clear();
    QTRY_VERIFY(plain.onScreen() == own.onScreen());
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
