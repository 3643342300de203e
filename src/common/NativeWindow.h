#pragma once

#include <QRect>

class QWidget;

// What the window system, rather than Qt's cached geometry, says about a
// widget's window. A copy embedded in the launcher shell lives inside a window
// of another process: Qt then knows neither where the copy is on the screen
// nor whether the shell shows it. Without X11 the widget's own view is used.
namespace NativeWindow {

// The part of the widget that the screen can show, in screen coordinates:
// the widget's area clipped by its window and every window that holds it.
QRect visibleScreenArea(const QWidget *widget);

// Whether the widget's window and every window holding it are mapped, so that
// it can take the input focus.
bool isViewable(const QWidget *widget);

// Gives the widget's window the input focus when it and every window holding
// it are mapped. The check and the request are one step for the window
// system (the server is grabbed around them), so a holder that unmaps the
// window meanwhile cannot make the request fail. False when the window is not
// viewable and nothing was requested.
bool activateIfViewable(QWidget *widget);

// Moves a top-level box so that it is centred on the host's visible area (on
// the screen's available area without a host), kept on the screen.
void centreOn(QWidget *box, const QWidget *host);

// The native id of the window the window manager handles for the host: the
// host's own window, or, for a host embedded in another program's window,
// the outermost window holding it that the manager handles (the one with
// WM_STATE, or the one just below the root without a manager). 0 when the
// window system does not tell.
quintptr managedHolderOf(const QWidget *host);

// Makes the top-level box a transient of the window the window manager
// handles for the host, so that the manager keeps the box above it, gives it
// the focus and does not hide it behind that window. For an embedded host
// the host's own window becomes a transient of that holder too: a
// window-modal box then still blocks the host. Call before the box maps.
void keepAboveHolder(QWidget *box, QWidget *host);

} // namespace NativeWindow
