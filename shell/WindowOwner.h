#pragma once

#include <QtGlobal>

// Which process shows a native window: the process id the window's owner
// published with it (_NET_WM_PID). The copies take their numbers in the order
// they reach the shared counter, not in the order the shell started them, so
// this is how the shell knows which slot a process that ended has left.
namespace WindowOwner {

// The id of the process that owns the window; -1 when the window system does
// not tell (no X11, the property missing, the window gone).
qint64 processOf(quintptr windowId);

} // namespace WindowOwner
