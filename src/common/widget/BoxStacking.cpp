#include "BoxStacking.h"

#include "NativeWindow.h"
#include "Widget.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace {

// Dialogs and tool windows go through the window manager; pop-up lists,
// menus and tips do not.
bool isManagedBox(const QWidget *widget)
{
    if (!widget->isWindow())
        return false;
    const Qt::WindowType type = widget->windowType();
    return type == Qt::Dialog || type == Qt::Tool;
}

void placeAboveMainWindow(QWidget *box)
{
    if (QWidget *main = Widget::mainWindow())
        NativeWindow::keepAboveHolder(box, main);
}

} // namespace

BoxStacking::BoxStacking(QObject *parent)
    : QObject(parent)
{
    qApp->installEventFilter(this);
}

void BoxStacking::bringBack(QWidget *box)
{
    if (!box)
        return;
    if (!box->isVisible()) {
        box->show();
        return;
    }
    if (isManagedBox(box))
        placeAboveMainWindow(box);
    box->raise();
    box->activateWindow();
}

bool BoxStacking::eventFilter(QObject *watched, QEvent *event)
{
    // The show event comes before the window maps: the transient hint is
    // then in place for the manager's first look at the window.
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
        auto *box = static_cast<QWidget *>(watched);
        if (isManagedBox(box) && box != Widget::mainWindow()) {
            placeAboveMainWindow(box);
            box->raise();
            box->activateWindow();
        }
    }
    return QObject::eventFilter(watched, event);
}
