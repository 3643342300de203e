#pragma once

#include "X11Windows.h"

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLockFile>
#include <QScreen>
#include <QWidget>
#include <QtTest>

// The X server for tests that need real windows; empty when there is none or
// it cannot be reached. scripts/test.sh starts several and CTest hands each
// X11 test one of them for its whole run (resource "x11", ids d<number> for
// display :<number>). Run without that hand-out, a test takes the display
// ZENTO_X11_DISPLAY names and holds it until it ends, so X11 tests started
// side by side by hand take turns on it; the processes it starts share its
// turn.
inline QByteArray x11TestDisplay()
{
    const QByteArray handedOut = qgetenv("CTEST_RESOURCE_GROUP_0_X11");
    if (!handedOut.isEmpty()) {
        const int id = handedOut.indexOf("id:d");
        const QByteArray number = id < 0 ? QByteArray() : handedOut.mid(id + 4).split(',').first();
        const QByteArray display = ':' + number;
        return !number.isEmpty() && X11Windows::canOpen(display) ? display : QByteArray();
    }
    const QByteArray display = qgetenv("ZENTO_X11_DISPLAY");
    if (display.isEmpty() || !X11Windows::canOpen(display))
        return QByteArray();
    static const char HeldVariable[] = "ZENTO_X11_DISPLAY_HELD";
    if (qgetenv(HeldVariable) != display) {
        static QLockFile turn(QStringLiteral("/tmp/zento-x11-test-%1.lock").arg(QString::fromLocal8Bit(display.mid(1))));
        turn.setStaleLockTime(0);
        if (!turn.isLocked() && !turn.lock())
            return QByteArray();
        qputenv(HeldVariable, display);
    }
    return display;
}

// Makes the application about to be created open its windows on that X server
// (true), or leaves the platform as it is when there is none (false). Call it
// before HOME changes: Xlib finds the display's cookie there unless told.
inline bool useX11TestDisplay()
{
    const QByteArray display = x11TestDisplay();
    if (!display.isEmpty()) {
        qputenv("DISPLAY", display);
        qputenv("QT_QPA_PLATFORM", "xcb");
    }
    const QString cookie = QDir::homePath() + QStringLiteral("/.Xauthority");
    if (qEnvironmentVariableIsEmpty("XAUTHORITY") && QFileInfo::exists(cookie))
        qputenv("XAUTHORITY", cookie.toLocal8Bit());
    return !display.isEmpty();
}

// Ends the test when there is no X server: as a failure when the run asked for
// the X11 tests (ZENTO_X11_REQUIRED=1, as scripts/test.sh does), else as a skip.
#define ZENTO_REQUIRE_X11_DISPLAY(available)                                                              \
    do {                                                                                                  \
        if (!(available)) {                                                                               \
            if (qEnvironmentVariableIntValue("ZENTO_X11_REQUIRED") == 1)                                  \
                QFAIL("no X server in ZENTO_X11_DISPLAY, but ZENTO_X11_REQUIRED asks for the X11 tests"); \
            QSKIP("needs an X11 display in ZENTO_X11_DISPLAY");                                           \
        }                                                                                                 \
    } while (false)

// What the screen shows of a widget now: the X server's pixels, not a fresh
// render, so a part that the window leaves unpainted shows as it is.
inline QImage onScreen(const QWidget *widget)
{
    const QPoint at = widget->mapToGlobal(QPoint(0, 0));
    return widget->screen()
        ->grabWindow(0, at.x(), at.y(), widget->width(), widget->height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}
