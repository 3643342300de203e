// Focus for a window that a window of another client holds, as the launcher
// shell holds each copy, on a real X server (ZENTO_X11_DISPLAY); skips without
// one, or fails when the run requires it (ZENTO_X11_REQUIRED).
#include "MessageCapture.h"
#include "NativeWindow.h"
#include "X11TestDisplay.h"

#include <QApplication>
#include <QWidget>
#include <QtTest>

#include <xcb/xcb.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <thread>

namespace {

using Connection = std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)>;

Connection connectTo(const QByteArray &display)
{
    return Connection(xcb_connect(display.constData(), nullptr), &xcb_disconnect);
}

// The holder's end: a window of its own connection that takes the held window in.
class Holder
{
public:
    explicit Holder(const QByteArray &display) : m_connection(connectTo(display))
    {
        xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection.get())).data;
        m_root = screen->root;
        m_window = xcb_generate_id(m_connection.get());
        // Out of the window manager's hands, as a launcher's cell inside its
        // own managed window is: mapping it is the server's business alone.
        const uint32_t overrideRedirect = 1;
        xcb_create_window(m_connection.get(), XCB_COPY_FROM_PARENT, m_window, m_root, 0, 0, 320, 240, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_OVERRIDE_REDIRECT,
                          &overrideRedirect);
        sync();
    }
    // Gives the held window back to the screen first, so that it is not
    // destroyed with the holder under its toolkit.
    ~Holder()
    {
        if (m_held != XCB_NONE)
            xcb_reparent_window(m_connection.get(), m_held, m_root, 0, 0);
        xcb_destroy_window(m_connection.get(), m_window);
        sync();
    }

    void take(WId held)
    {
        m_held = xcb_window_t(held);
        xcb_reparent_window(m_connection.get(), m_held, m_window, 0, 0);
        sync();
    }
    void setMapped(bool mapped)
    {
        if (mapped)
            xcb_map_window(m_connection.get(), m_window);
        else
            xcb_unmap_window(m_connection.get(), m_window);
        sync();
    }
    xcb_window_t focus()
    {
        xcb_get_input_focus_reply_t *reply =
            xcb_get_input_focus_reply(m_connection.get(), xcb_get_input_focus(m_connection.get()), nullptr);
        const xcb_window_t window = reply ? reply->focus : XCB_NONE;
        std::free(reply);
        return window;
    }
    void focusNothing()
    {
        xcb_set_input_focus(m_connection.get(), XCB_INPUT_FOCUS_POINTER_ROOT, XCB_NONE, XCB_CURRENT_TIME);
        sync();
    }

private:
    // A round trip: the server has carried out every request before it.
    void sync() { focus(); }

    Connection m_connection;
    xcb_window_t m_root = XCB_NONE;
    xcb_window_t m_window = XCB_NONE;
    xcb_window_t m_held = XCB_NONE;
};

bool isFocusError(const CapturedMessage &message)
{
    return message.text.contains(QLatin1String("SetInputFocus"));
}

} // namespace

class NativeWindowTest : public QObject
{
    Q_OBJECT
public:
    explicit NativeWindowTest(const QByteArray &display) : m_display(display) {}

private slots:
    void init();
    void cleanup();
    void focusesTheHeldWindowOnlyWhileItsHolderIsMapped();
    void holderUnmappingMeanwhileCausesNoFocusError();

private:
    QByteArray m_display;
    std::unique_ptr<Holder> m_holder;
    std::unique_ptr<QWidget> m_held;
};

void NativeWindowTest::init()
{
    ZENTO_REQUIRE_X11_DISPLAY(!m_display.isEmpty());
    m_holder = std::make_unique<Holder>(m_display);
    m_held = std::make_unique<QWidget>();
    m_held->resize(200, 100);
    // Taken in before it is first mapped, as the launcher takes a copy's
    // window: mapped at the root, a window manager would frame it first.
    m_holder->take(m_held->winId());
    m_held->show();
    m_holder->setMapped(true);
    QVERIFY(QTest::qWaitForWindowExposed(m_held.get()));
    m_holder->focusNothing();
}

void NativeWindowTest::cleanup()
{
    m_holder.reset();
    m_held.reset();
}

void NativeWindowTest::focusesTheHeldWindowOnlyWhileItsHolderIsMapped()
{
    MessageCapture capture;
    m_holder->setMapped(false);
    QVERIFY(!NativeWindow::activateIfViewable(m_held.get()));
    QVERIFY(m_holder->focus() != xcb_window_t(m_held->winId()));

    m_holder->setMapped(true);
    QVERIFY(NativeWindow::activateIfViewable(m_held.get()));
    QCOMPARE(m_holder->focus(), xcb_window_t(m_held->winId()));
    // The toolkit takes the focus as its own: the window is active.
    QTRY_VERIFY(m_held->isActiveWindow());
    const QList<CapturedMessage> messages = capture.messages();
    QVERIFY(std::none_of(messages.begin(), messages.end(), isFocusError));
}

void NativeWindowTest::holderUnmappingMeanwhileCausesNoFocusError()
{
    // The holder maps and unmaps its window from a thread of its own while
    // the held window asks for the focus again and again: a check apart from
    // the request lets some requests meet an unmapped holder.
    constexpr int Requests = 400;
    MessageCapture capture;
    const xcb_window_t held = xcb_window_t(m_held->winId());
    std::atomic<bool> running{true};
    std::thread holderThread([&] {
        Connection connection = connectTo(m_display);
        xcb_query_tree_reply_t *tree =
            xcb_query_tree_reply(connection.get(), xcb_query_tree(connection.get(), held), nullptr);
        const xcb_window_t holder = tree ? tree->parent : XCB_NONE;
        std::free(tree);
        for (bool mapped = false; running && holder != XCB_NONE; mapped = !mapped) {
            if (mapped)
                xcb_map_window(connection.get(), holder);
            else
                xcb_unmap_window(connection.get(), holder);
            std::free(xcb_get_input_focus_reply(connection.get(), xcb_get_input_focus(connection.get()), nullptr));
        }
    });
    for (int request = 0; request < Requests; ++request) {
        NativeWindow::activateIfViewable(m_held.get());
        QCoreApplication::processEvents();
    }
    running = false;
    holderThread.join();

    // Errors reach the toolkit after their requests: one granted request at
    // the end, once its focus has arrived, comes after all of them.
    m_holder->setMapped(true);
    QVERIFY(NativeWindow::activateIfViewable(m_held.get()));
    QTRY_VERIFY(m_held->isActiveWindow());
    const QList<CapturedMessage> messages = capture.messages();
    const auto error = std::find_if(messages.begin(), messages.end(), isFocusError);
    QVERIFY2(error == messages.end(), qPrintable(error == messages.end() ? QString() : error->text));
}

int main(int argc, char *argv[])
{
    const QByteArray display = x11TestDisplay();
    if (!display.isEmpty()) {
        qputenv("DISPLAY", display);
        qputenv("QT_QPA_PLATFORM", "xcb");
    }
    QApplication app(argc, argv);
    NativeWindowTest test(display);
    return QTest::qExec(&test, argc, argv);
}

#include "tst_nativewindow.moc"
