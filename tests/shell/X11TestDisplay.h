#pragma once

#include "X11Windows.h"

#include <QByteArray>
#include <QtTest>

// The X server for tests that need real windows, named by ZENTO_X11_DISPLAY
// (scripts/test.sh starts one); empty when there is none or it cannot be
// reached.
inline QByteArray x11TestDisplay()
{
    const QByteArray display = qgetenv("ZENTO_X11_DISPLAY");
    return !display.isEmpty() && X11Windows::canOpen(display) ? display : QByteArray();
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
