/*
 * Asks the X server, rather than Qt, where a widget shows, whether it is viewable and which outer
 * window holds it, since a window of another program may contain the widget's own. The queries
 * start from the native id of the widget's top-level window and, for position and holder, climb
 * the window tree parent by parent. Without an X connection or a native id they fall back on Qt's
 * answers, or on 0 for the holder. Dialog placement builds on them: centreOn uses the visible
 * area, keepAboveHolder the holder.
 */
#include "NativeWindow.h"

#include <QGuiApplication>
#include <QHash>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// Deeper window trees than this are not made by any window manager.
constexpr int MaximumTreeDepth = 64;

template <class Reply>
using ReplyPointer = std::unique_ptr<Reply, decltype(&std::free)>;

using Connection = std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)>;

// A connection of our own to the X server the application shows on, as Qt's
// is not public; null on other platforms. Errors come back with the replies,
// so a window that has gone reads as unknown instead of ending the program.
xcb_connection_t *xConnection()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    // Tried once per run: a failed attempt leaves null here, and later calls then take the
    // fallbacks without trying again.
    static const Connection connection = [] {
        Connection opened(xcb_connect(nullptr, nullptr), &xcb_disconnect);
        // xcb_connect returns an object even when it fails, so the error state is tested instead
        // of the pointer, and that object still has to be disconnected.
        if (xcb_connection_has_error(opened.get()))
            opened.reset();
        return opened;
    }();
    return connection.get();
}

// Zero, which equals XCB_NONE, while the top-level window has no native window yet:
// internalWinId() does not create one, as winId() would.
xcb_window_t nativeWindowOf(const QWidget *widget)
{
    return xcb_window_t(widget->window()->internalWinId());
}

template <class Reply>
ReplyPointer<Reply> take(Reply *reply, xcb_generic_error_t *error)
{
    std::free(error);
    return ReplyPointer<Reply>(reply, &std::free);
}

QRect areaAsQtSeesIt(const QWidget *widget)
{
    return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
}

constexpr char WmStateAtomName[] = "WM_STATE";

// Only a successful answer is cached; after a failed request the next call asks again.
xcb_atom_t wmStateAtom(xcb_connection_t *connection)
{
    static xcb_atom_t atom = XCB_ATOM_NONE;
    if (atom != XCB_ATOM_NONE)
        return atom;
    xcb_generic_error_t *error = nullptr;
    const auto reply = take(
        xcb_intern_atom_reply(
            connection, xcb_intern_atom(connection, 0, uint16_t(std::strlen(WmStateAtomName)), WmStateAtomName),
            &error),
        error);
    if (reply)
        atom = reply->atom;
    return atom;
}

// Asks for zero bytes of the value: the reply's type alone tells whether the property exists,
// being None when it does not.
bool hasWmState(xcb_connection_t *connection, xcb_window_t window, xcb_atom_t wmState)
{
    xcb_generic_error_t *error = nullptr;
    const auto reply =
        take(xcb_get_property_reply(connection, xcb_get_property(connection, 0, window, wmState, XCB_ATOM_ANY, 0, 0),
                                    &error),
             error);
    return reply && reply->type != XCB_ATOM_NONE;
}

// One stand-in per foreign holder, kept while the program runs: the boxes'
// transient parents must outlive the boxes.
QWindow *foreignWindow(quintptr id)
{
    static QHash<quintptr, QPointer<QWindow>> windows;
    QPointer<QWindow> &window = windows[id];
    if (!window)
        window = QWindow::fromWinId(WId(id));
    return window;
}

} // namespace

namespace NativeWindow {

// For example, with no borders, a 400x300 widget filling a window placed at (100, 50) in a 300x200
// holder becomes (100, 50) 400x300 in the holder, then is clipped to 200x150 before the holder's
// own position is added. The result is empty when a window on the way clips everything off.
QRect visibleScreenArea(const QWidget *widget)
{
    xcb_connection_t *connection = xConnection();
    xcb_window_t window = nativeWindowOf(widget);
    if (!connection || window == XCB_NONE)
        return areaAsQtSeesIt(widget);

    // Up the window tree to the root: clipped by each window, then moved into
    // its parent's coordinates.
    QRect area(widget->mapTo(widget->window(), QPoint(0, 0)), widget->size());
    for (int depth = 0; depth < MaximumTreeDepth && window != XCB_NONE; ++depth) {
        // Both requests go out before either reply is awaited, so each level costs one round trip
        // instead of two.
        const xcb_get_geometry_cookie_t geometryCookie = xcb_get_geometry(connection, window);
        const xcb_query_tree_cookie_t treeCookie = xcb_query_tree(connection, window);
        xcb_generic_error_t *error = nullptr;
        const auto geometry = take(xcb_get_geometry_reply(connection, geometryCookie, &error), error);
        error = nullptr;
        const auto tree = take(xcb_query_tree_reply(connection, treeCookie, &error), error);
        if (!geometry || !tree)
            return areaAsQtSeesIt(widget);
        // The clip comes before the move because the area is still in this window's coordinates. X
        // gives a window's position as the outer corner of its border, hence the border width in
        // the shift.
        area &= QRect(0, 0, geometry->width, geometry->height);
        area.translate(geometry->x + geometry->border_width, geometry->y + geometry->border_width);
        window = tree->parent;
    }
    return area;
}

bool isViewable(const QWidget *widget)
{
    xcb_connection_t *connection = xConnection();
    const xcb_window_t window = nativeWindowOf(widget);
    if (!connection || window == XCB_NONE) {
        const QWindow *handle = widget->window()->windowHandle();
        return widget->isVisible() && handle && handle->isExposed();
    }
    xcb_generic_error_t *error = nullptr;
    const auto attributes = take(
        xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, window), &error), error);
    // Viewable means that the window and all its ancestors are mapped, so a hidden holder counts;
    // being covered by other windows does not.
    return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
}

// The server is grabbed so that no other client can unmap the window between the check and the
// focus request, which X refuses for a window that is not viewable. True means the window was
// viewable, not that the focus request succeeded.
bool activateIfViewable(QWidget *widget)
{
    xcb_connection_t *connection = xConnection();
    const xcb_window_t window = nativeWindowOf(widget);
    if (!connection || window == XCB_NONE) {
        if (!isViewable(widget))
            return false;
        widget->activateWindow();
        return true;
    }
    // Focus set by another connection reaches the toolkit as a focus-in event
    // on the window, which activates it as its own request would.
    xcb_grab_server(connection);
    xcb_generic_error_t *error = nullptr;
    const auto attributes = take(
        xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, window), &error), error);
    const bool viewable = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
    xcb_void_cookie_t focus{};
    if (viewable)
        focus = xcb_set_input_focus_checked(connection, XCB_INPUT_FOCUS_PARENT, window, XCB_CURRENT_TIME);
    xcb_ungrab_server(connection);
    // Either branch also sends the ungrab: xcb_request_check flushes while it waits for the
    // outcome, but with no request to check the ungrab would stay buffered and the server stay
    // grabbed.
    if (viewable)
        std::free(xcb_request_check(connection, focus));
    else
        xcb_flush(connection);
    return viewable;
}

// The outermost window carrying WM_STATE, the property window managers put on the windows they
// manage. For host H inside T (with WM_STATE) inside frame F below the root, the climb records T,
// stops at F and returns T; without the property anywhere it returns F. A failed tree query gives
// 0.
quintptr managedHolderOf(const QWidget *host)
{
    xcb_connection_t *connection = xConnection();
    xcb_window_t window = nativeWindowOf(host);
    if (!connection || window == XCB_NONE)
        return 0;
    const xcb_atom_t wmState = wmStateAtom(connection);
    xcb_window_t managed = XCB_NONE;
    xcb_window_t belowRoot = window;
    for (int depth = 0; depth < MaximumTreeDepth && window != XCB_NONE; ++depth) {
        xcb_generic_error_t *error = nullptr;
        const auto tree = take(xcb_query_tree_reply(connection, xcb_query_tree(connection, window), &error), error);
        if (!tree)
            return 0;
        // Overwritten at each match on the way up, so the outermost one wins.
        if (wmState != XCB_ATOM_NONE && hasWmState(connection, window, wmState))
            managed = window;
        if (tree->parent == tree->root || tree->parent == XCB_NONE) {
            belowRoot = window;
            break;
        }
        window = tree->parent;
    }
    return managed != XCB_NONE ? managed : belowRoot;
}

void keepAboveHolder(QWidget *box, QWidget *host)
{
    if (!box || !host || !box->isWindow())
        return;
    QWidget *hostWindow = host->window();
    if (hostWindow == box)
        return;
    // winId() forces the native windows into being; before that windowHandle() may be null and the
    // holder could not be looked up.
    box->winId();
    hostWindow->winId();
    QWindow *boxHandle = box->windowHandle();
    QWindow *hostHandle = hostWindow->windowHandle();
    if (!boxHandle || !hostHandle)
        return;
    const quintptr holder = managedHolderOf(hostWindow);
    // Not embedded, or holder unknown: the host's own window serves as the parent.
    if (holder == 0 || holder == quintptr(hostWindow->internalWinId())) {
        boxHandle->setTransientParent(hostHandle);
        return;
    }
    QWindow *foreign = foreignWindow(holder);
    if (!foreign)
        return;
    hostHandle->setTransientParent(foreign);
    boxHandle->setTransientParent(foreign);
}

void centreOn(QWidget *box, const QWidget *host)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    const QRect desktop = screen->virtualGeometry();
    const QRect reference = host ? visibleScreenArea(host) : screen->availableGeometry();
    int x = reference.left() + (reference.width() - box->width()) / 2;
    int y = reference.top() + (reference.height() - box->height()) / 2;
    // With a desktop from 0 to 1920, a 400 wide box over a reference at 1800, 200 wide, gets x =
    // 1700, pulled back to 1520. The outer qMax wins for a box larger than the desktop, keeping
    // its left and top edges on it.
    x = qMax(desktop.left(), qMin(x, desktop.left() + desktop.width() - box->width()));
    y = qMax(desktop.top(), qMin(y, desktop.top() + desktop.height() - box->height()));
    box->move(x, y);
}

} // namespace NativeWindow
