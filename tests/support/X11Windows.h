#pragma once

#include <QByteArray>
#include <QList>
#include <QRect>
#include <QStringList>

// The top-level windows another process shows on the X display named by
// DISPLAY, found by their _NET_WM_PID; windows it has embedded in another
// program's window do not count. Lets a test see a program's boxes and close
// them the way a window manager's close button does.
namespace X11Windows {

// Whether the X server of that name (":99") accepts a connection.
bool canOpen(const QByteArray &display);

// The process that created the window (its _NET_WM_PID); -1 when unknown.
qint64 processOfWindow(quint64 window);

// Titles of the process's mapped top-level windows.
QStringList titlesOf(qint64 pid);

// Screen areas of the process's mapped top-level windows.
QList<QRect> geometriesOf(qint64 pid);

// The process's mapped top-level windows, from the bottom of the stacking
// order to its top.
QList<quint64> stackingOrderOf(qint64 pid);

// Sends WM_DELETE_WINDOW to each mapped top-level window of the process;
// returns how many were asked to close.
int closeAllOf(qint64 pid);

// The window a box names as the one it belongs to (WM_TRANSIENT_FOR); 0 when
// it names none.
quint64 transientFor(quint64 window);

// The windows the window manager handles, from the bottom of its stacking
// order to its top (_NET_CLIENT_LIST_STACKING); empty without a manager.
QList<quint64> managedStackingOrder();

} // namespace X11Windows
