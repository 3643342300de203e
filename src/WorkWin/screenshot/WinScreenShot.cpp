/*
 * Runs a single-shot timer from construction, not from showing, and closes the window when it
 * fires; closing also deletes it, so an instance must live on the heap.
 */
#include "WinScreenShot.h"

#include <QTimer>

WinScreenShot::WinScreenShot(QWidget *parent)
    : QDialog(parent, Qt::WindowFlags())
    , closeTimer(new QTimer(this))
{
    // A top-level, borderless window placed in screen coordinates.
    setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::ApplicationModal);
    connect(closeTimer, &QTimer::timeout, this, &WinScreenShot::SoltClosewindow);
    closeTimer->setSingleShot(true);
    closeTimer->start(FlashMs);
}

void WinScreenShot::SoltClosewindow()
{
    closeTimer->stop();
    close();
}
