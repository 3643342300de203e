#pragma once

#include "X11Windows.h"

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QScreen>
#include <QWidget>
#include <QtTest>

// The X server for tests that need real windows, named by ZENTO_X11_DISPLAY
// (scripts/test.sh starts one); empty when there is none or it cannot be
// reached.
inline QByteArray x11TestDisplay()
{
    const QByteArray display = qgetenv("ZENTO_X11_DISPLAY");
    return !display.isEmpty() && X11Windows::canOpen(display) ? display : QByteArray();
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
