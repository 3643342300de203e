#include "WinBar.h"

#include <QCoreApplication>
#include <QPointer>
#include <QVBoxLayout>

WinBar *WinBar::instance()
{
    // Held by pointer, not as a static object, so that it goes before the
    // application object; the pane it is shown in may delete it first.
    static QPointer<WinBar> window;
    static bool cleanupRegistered = false;
    if (!window) {
        window = new WinBar;
        if (!cleanupRegistered) {
            cleanupRegistered = true;
            qAddPostRoutine([] { delete window.data(); });
        }
    }
    return window;
}

WinBar::WinBar(QWidget *parent)
    : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Bar"));
    new QVBoxLayout(this);
}

void WinBar::closeSettingWidget()
{
    // No settings panel exists yet.
}
