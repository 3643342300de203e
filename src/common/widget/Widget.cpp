/*
 * Gives forms their dragging, their placement over the main window and their notice on closing.
 * The main window and the notice callback are shared by all widgets and set through setMainWindow,
 * which has to run before panels are placed or turned into dialogs. A press in the top strip
 * records where the window was grabbed, moves follow that point, and the release brings the window
 * back within reach.
 */
#include "Widget.h"

#include "NativeWindow.h"
#include "ObjectProperty.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDesktopWidget>
#include <QMouseEvent>
#include <QPointer>
#include <QStyle>

namespace {

// Becomes null by itself when the main window is deleted, so the null checks below hold at
// shutdown too.
QPointer<QWidget> g_mainWindow;
std::function<void()> g_sendButtonStates;

QRect desktopGeometry()
{
    return QApplication::desktop()->geometry();
}

} // namespace

Widget::Widget(QWidget *parent, bool movable)
    : QWidget(parent)
    , movable(movable)
{
}

void Widget::setMainWindow(QWidget *window, std::function<void()> sendButtonStates)
{
    g_mainWindow = window;
    g_sendButtonStates = std::move(sendButtonStates);
}

QWidget *Widget::mainWindow()
{
    return g_mainWindow;
}

void Widget::updateData(const QString &objectName, const QString &property, const QVariant &value)
{
    setUniqueDescendantProperty(this, objectName, property, value);
}

void Widget::mousePressEvent(QMouseEvent *event)
{
    if (movable && event->pos().y() <= DragStripHeight) {
        pressed = true;
        dragOffset = event->globalPos() - pos();
    }
    QWidget::mousePressEvent(event);
}

void Widget::mouseMoveEvent(QMouseEvent *event)
{
    if (movable && pressed && event->buttons() != Qt::NoButton) {
        const QPoint target = event->globalPos() - dragOffset;
        if (target.manhattanLength() > QApplication::startDragDistance()) {
            move(target);
            dragOffset = event->globalPos() - pos();
        }
    }
    QWidget::mouseMoveEvent(event);
}

void Widget::mouseReleaseEvent(QMouseEvent *event)
{
    if (movable) {
        keepOnScreen();
        pressed = false;
    }
    QWidget::mouseReleaseEvent(event);
}

void Widget::keepOnScreen()
{
    const QRect desktop = desktopGeometry();
    // A widget 400 wide may go left as far as x = 150 - 400 = -250, which leaves 150 pixels to
    // grab.
    if (x() < MinimumVisibleMargin - width())
        move(MinimumVisibleMargin - width(), y());
    if (x() > desktop.width() - MinimumVisibleMargin)
        move(desktop.width() - MinimumVisibleMargin, y());
    if (y() < style()->pixelMetric(QStyle::PM_TitleBarHeight))
        move(x(), MinimumVisibleMargin);
    if (y() > desktop.height() - MinimumVisibleMargin)
        move(x(), desktop.height() - MinimumVisibleMargin);
}

void Widget::closeEvent(QCloseEvent *event)
{
    // Calling an empty std::function throws, so a close before setMainWindow has to skip it.
    if (g_sendButtonStates)
        g_sendButtonStates();
    event->accept();
}

void Widget::moveToMainWindowArea()
{
    const QRect area = g_mainWindow ? NativeWindow::visibleScreenArea(g_mainWindow) : QRect();
    const QRect desktop = desktopGeometry();
    int left = area.left() + PlacementOffset + (area.width() - width()) / 2;
    int top = area.top() + PlacementOffset + (area.height() - height()) / 2;
    // The offset must not push a panel that fits the window past its edge: a
    // copy in the launcher's cell is little taller than the larger panels.
    if (!area.isEmpty()) {
        // For an area from x 100 with width 1000, a panel 900 wide would start at 100 + 80 + 50 =
        // 230 and is held at 200.
        left = qMax(area.left(), qMin(left, area.left() + area.width() - width()));
        top = qMax(area.top(), qMin(top, area.top() + area.height() - height()));
    }
    // The lower limit is applied last, so a panel larger than the desktop keeps its top left
    // corner visible.
    left = qMax(0, qMin(left, desktop.width() - width()));
    top = qMax(0, qMin(top, desktop.height() - height()));
    move(left, top);
}

void Widget::setupFramelessDialog()
{
    const Qt::WindowFlags dialog = Qt::Dialog | Qt::FramelessWindowHint;
    // Each move of a panel to another parent or window type restyles all its
    // widgets: the main window and the dialog's type are taken in one move.
    if (!parentWidget() && g_mainWindow)
        setParent(g_mainWindow, dialog);
    setWindowModality(Qt::WindowModal);
    setAttribute(Qt::WA_TranslucentBackground);
    // Needed for a widget that already had a parent, or when no main window is set; otherwise
    // setParent has set this type.
    setWindowFlags(dialog);
}
