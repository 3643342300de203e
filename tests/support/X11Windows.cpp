/*
 * Asks the X server for another process's windows, and asks those windows to close, over
 * short-lived Xlib connections. Apart from canOpen, the functions in X11Windows start with
 * openDisplay, and the handle closes the connection on return, so only the error handler stays
 * behind between calls. Lists by process come from mappedWindowsOf, which walks the window tree
 * and picks windows by the process number that property reads from them. Without a connection the
 * answer is an empty list, 0 or -1, the same as when nothing was found.
 */
#include "X11Windows.h"

#include <QByteArray>
#include <QRect>
#include <QVector>

// Xlib after Qt: its macros (Bool, None, Status …) would break Qt's headers.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstring>
#include <memory>

namespace {

struct DisplayCloser
{
    void operator()(Display *display) const { XCloseDisplay(display); }
};
using DisplayHandle = std::unique_ptr<Display, DisplayCloser>;

// A window may go away between two requests about it; Xlib's own handler
// would end the test for that.
int ignoreError(Display *, XErrorEvent *)
{
    // Xlib ignores this value; the failed call reports through its own status, which the code
    // below checks.
    return 0;
}

DisplayHandle openDisplay()
{
    // The handler holds for the whole process, not just this connection, and stays set after the
    // handle is gone.
    XSetErrorHandler(ignoreError);
    return DisplayHandle(XOpenDisplay(nullptr));
}

// A property of a window as Xlib hands it back; empty when it is missing.
// Items of format 32 come as longs, those of format 8 as bytes.
QByteArray property(Display *display, Window window, Atom name, Atom type)
{
    Atom actualType = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char *data = nullptr;
    // A window without the property still gives Success, so the null data is what tells that it is
    // missing. The length 1024 counts 32-bit units: at most 4096 bytes of a title or 1024 windows
    // of a list are read.
    if (XGetWindowProperty(display, window, name, 0, 1024, False, type, &actualType, &format, &count, &remaining,
                           &data) != Success
        || !data)
        return {};
    // Where long has 8 bytes, a list of two windows takes 16 bytes here, although the server sent
    // 8.
    const unsigned long itemSize = format == 32 ? sizeof(long) : unsigned(format / 8);
    const QByteArray bytes(reinterpret_cast<const char *>(data), int(count * itemSize));
    XFree(data);
    return bytes;
}

qint64 processOf(Display *display, Window window)
{
    const QByteArray bytes = property(display, window, XInternAtom(display, "_NET_WM_PID", False), XA_CARDINAL);
    // -1 matches no real process, so mappedWindowsOf goes on into the children of such a window.
    if (bytes.size() < int(sizeof(long)))
        return -1;
    long pid = 0;
    std::memcpy(&pid, bytes.constData(), sizeof pid);
    return qint64(pid);
}

bool isMapped(Display *display, Window window)
{
    XWindowAttributes attributes;
    // Viewable asks more than mapped: the ancestors must be mapped too.
    return XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable;
}

// Children of the root, and their children when a window manager framed them.
// A window embedded in another program's window is that program's part, not
// one of the process's own windows: the search does not enter other programs.
QVector<Window> mappedWindowsOf(Display *display, qint64 pid)
{
    QVector<Window> found;
    // The root is depth 0, a frame or an unframed window depth 1, a framed window depth 2. The
    // lambda gets itself as an argument because it cannot name itself.
    auto visit = [&](Window window, int depth, const auto &self) -> void {
        const qint64 owner = depth > 0 ? processOf(display, window) : -1;
        if (depth > 0 && owner == pid) {
            if (isMapped(display, window))
                found.append(window);
            // Children of a match are not searched, even when it is unmapped, so a window's own
            // parts are never listed.
            return;
        }
        if (owner > 0 || depth == 2)
            return;
        Window root = 0;
        Window parent = 0;
        Window *children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(display, window, &root, &parent, &children, &count))
            return;
        // Visiting the children in the server's order keeps the result sorted from bottom to top,
        // which stackingOrderOf relies on.
        for (unsigned int i = 0; i < count; ++i)
            self(children[i], depth + 1, self);
        if (children)
            XFree(children);
    };
    visit(DefaultRootWindow(display), 0, visit);
    return found;
}

} // namespace

namespace X11Windows {

bool canOpen(const QByteArray &display)
{
    return DisplayHandle(XOpenDisplay(display.constData())) != nullptr;
}

qint64 processOfWindow(quint64 window)
{
    const DisplayHandle display = openDisplay();
    return display ? processOf(display.get(), Window(window)) : -1;
}

QStringList titlesOf(qint64 pid)
{
    const DisplayHandle display = openDisplay();
    if (!display)
        return {};
    const Atom nameAtom = XInternAtom(display.get(), "_NET_WM_NAME", False);
    const Atom utf8Atom = XInternAtom(display.get(), "UTF8_STRING", False);
    QStringList titles;
    // A window without this property adds an empty title, so each window found has its entry.
    for (Window window : mappedWindowsOf(display.get(), pid))
        titles.append(QString::fromUtf8(property(display.get(), window, nameAtom, utf8Atom)));
    return titles;
}

QList<QRect> geometriesOf(qint64 pid)
{
    const DisplayHandle display = openDisplay();
    if (!display)
        return {};
    QList<QRect> geometries;
    for (Window window : mappedWindowsOf(display.get(), pid)) {
        XWindowAttributes attributes;
        int x = 0;
        int y = 0;
        Window child = 0;
        // The attributes give a position relative to the parent, which may be a frame, so the
        // origin is translated to the root. A window that has gone by now is left out.
        if (XGetWindowAttributes(display.get(), window, &attributes)
            && XTranslateCoordinates(display.get(), window, DefaultRootWindow(display.get()), 0, 0, &x, &y, &child))
            geometries.append(QRect(x, y, attributes.width, attributes.height));
    }
    return geometries;
}

QList<quint64> stackingOrderOf(qint64 pid)
{
    const DisplayHandle display = openDisplay();
    if (!display)
        return {};
    // The X server lists a window's children from the bottom up.
    QList<quint64> windows;
    for (Window window : mappedWindowsOf(display.get(), pid))
        windows.append(quint64(window));
    return windows;
}

int closeAllOf(qint64 pid)
{
    const DisplayHandle display = openDisplay();
    if (!display)
        return 0;
    const Atom protocols = XInternAtom(display.get(), "WM_PROTOCOLS", False);
    const Atom deleteWindow = XInternAtom(display.get(), "WM_DELETE_WINDOW", False);
    const QVector<Window> windows = mappedWindowsOf(display.get(), pid);
    for (Window window : windows) {
        XEvent event = {};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = protocols;
        event.xclient.format = 32;
        event.xclient.data.l[0] = long(deleteWindow);
        event.xclient.data.l[1] = CurrentTime;
        // With an empty event mask the server hands the event to the client that created the
        // window. That program may still refuse to close.
        XSendEvent(display.get(), window, False, NoEventMask, &event);
    }
    XSync(display.get(), False);
    return windows.size();
}

quint64 transientFor(quint64 window)
{
    const DisplayHandle display = openDisplay();
    if (!display)
        return 0;
    const QByteArray bytes = property(display.get(), Window(window), XA_WM_TRANSIENT_FOR, XA_WINDOW);
    if (bytes.size() < int(sizeof(long)))
        return 0;
    long owner = 0;
    std::memcpy(&owner, bytes.constData(), sizeof owner);
    return quint64(owner);
}

QList<quint64> managedStackingOrder()
{
    const DisplayHandle display = openDisplay();
    if (!display)
        return {};
    const QByteArray bytes = property(display.get(), DefaultRootWindow(display.get()),
                                      XInternAtom(display.get(), "_NET_CLIENT_LIST_STACKING", False), XA_WINDOW);
    QList<quint64> windows;
    // Only whole longs are read: with 8-byte longs, 24 bytes give the windows at 0, 8 and 16.
    for (int at = 0; at + int(sizeof(long)) <= bytes.size(); at += int(sizeof(long))) {
        long window = 0;
        std::memcpy(&window, bytes.constData() + at, sizeof window);
        windows.append(quint64(window));
    }
    return windows;
}

} // namespace X11Windows
