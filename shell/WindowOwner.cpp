/*
 * Asks the X server which process id was published with a window. processOf() takes a shared
 * connection from xConnection(), resolves the property name to an atom and then reads the
 * property; a step that yields nothing ends in -1. Both requests wait for their reply, so a full
 * lookup costs two round trips.
 */
#include "WindowOwner.h"

#include <QGuiApplication>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

constexpr char PidAtomName[] = "_NET_WM_PID";
constexpr qint64 UnknownProcess = -1;

using Connection = std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)>;

// A connection of our own to the X server, as Qt's is not public; null on
// other platforms.
xcb_connection_t *xConnection()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    // Opened on first use and kept until the program ends. A failed attempt is kept as null as
    // well, so it is not repeated.
    static const Connection connection = [] {
        Connection opened(xcb_connect(nullptr, nullptr), &xcb_disconnect);
        // xcb_connect() returns an object even when it fails, so a null check would not notice;
        // the failed one must still be disconnected, which reset() does.
        if (xcb_connection_has_error(opened.get()))
            opened.reset();
        return opened;
    }();
    return connection.get();
}

} // namespace

namespace WindowOwner {

qint64 processOf(quintptr windowId)
{
    xcb_connection_t *connection = xConnection();
    if (!connection || windowId == 0)
        return UnknownProcess;
    // Replies and errors are allocated with malloc and belong to the caller, hence std::free for
    // both; freeing a null error is harmless.
    xcb_generic_error_t *error = nullptr;
    // The argument 1 asks for an existing atom only: an unknown name is not created but comes back
    // as XCB_ATOM_NONE.
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> atom(
        xcb_intern_atom_reply(connection,
                              xcb_intern_atom(connection, 1, uint16_t(std::strlen(PidAtomName)), PidAtomName),
                              &error),
        &std::free);
    std::free(error);
    if (!atom || atom->atom == XCB_ATOM_NONE)
        return UnknownProcess;
    error = nullptr;
    const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> property(
        xcb_get_property_reply(connection,
                               xcb_get_property(connection, 0, xcb_window_t(windowId), atom->atom,
                                                XCB_ATOM_CARDINAL, 0, 1),
                               &error),
        &std::free);
    std::free(error);
    // A missing property has format 0. The id is one 32-bit item, so at least 4 bytes must be
    // there before they are copied.
    if (!property || property->format != 32 || xcb_get_property_value_length(property.get()) < 4)
        return UnknownProcess;
    quint32 pid = 0;
    std::memcpy(&pid, xcb_get_property_value(property.get()), sizeof pid);
    return pid;
}

} // namespace WindowOwner
