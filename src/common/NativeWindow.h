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

} // namespace NativeWindow
