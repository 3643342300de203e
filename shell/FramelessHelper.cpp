/*
 * Takes the system frame off a window and moves the window itself while the left button drags its
 * title band. A press records whether it hit the band and how far it was from the window corner;
 * later moves reuse both until the release clears them. keepReachable() then limits each new
 * position.
 */
#include "FramelessHelper.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QWidget>

FramelessHelper::FramelessHelper(QWidget *window)
    : QObject(window)
    , m_widget(window)
{
    window->installEventFilter(this);
    window->setAttribute(Qt::WA_StyledBackground, true);
    window->setAttribute(Qt::WA_Hover, true);
    window->setMouseTracking(true);
    // Replaces the whole flag set and hides a window already shown, so the helper is best attached
    // before show().
    window->setWindowFlags(Qt::FramelessWindowHint);
}

QRect FramelessHelper::keepReachable(QRect rect, const QRect &available)
{
    // With a margin of 10 and an available right edge of 1919, x = 1915 leaves 4 pixels and is
    // moved back to 1909. A window whose right edge lies at -5 is pushed in until that edge is at
    // 10.
    if (rect.right() > kVisibleMargin - 1) {
        if (available.right() - rect.x() < kVisibleMargin)
            rect.moveLeft(available.right() - kVisibleMargin);
    } else {
        rect.moveRight(kVisibleMargin);
    }
    if (rect.bottom() > kVisibleMargin - 1) {
        if (available.bottom() - rect.y() < kVisibleMargin)
            rect.moveTop(available.bottom() - kVisibleMargin);
    } else {
        rect.moveBottom(kVisibleMargin);
    }
    return rect;
}

bool FramelessHelper::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_widget)
        return QObject::eventFilter(watched, event);

    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton) {
            m_leftButtonPressed = true;
            int titleBarHeight = 0;
            // The height is asked for by name; a window without that invokable gives false and
            // cannot be dragged.
            const bool answered = QMetaObject::invokeMethod(m_widget, "getTitleBarHeight",
                                                            Qt::DirectConnection,
                                                            Q_RETURN_ARG(int, titleBarHeight));
            m_onTitleBand = answered && mouse->pos().y() < titleBarHeight;
            // A press at (500, 310) on a window at (400, 300) gives (100, 10); moving to (520,
            // 330) then puts the window at (420, 320).
            m_dragOffset = mouse->globalPos() - m_widget->geometry().topLeft();
        }
        return true;
    }
    case QEvent::MouseMove: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (m_leftButtonPressed && !m_widget->isMaximized() && m_movable && m_onTitleBand) {
            QRect rect = m_widget->geometry();
            rect.moveTopLeft(mouse->globalPos() - m_dragOffset);
            const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
            m_widget->setGeometry(keepReachable(rect, available));
        }
        return true;
    }
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
            m_leftButtonPressed = false;
            m_onTitleBand = false;
        }
        return true;
    case QEvent::Leave:
        // While the left button is held a drag may still be going on, so the cursor is left alone.
        if (!(QGuiApplication::mouseButtons() & Qt::LeftButton))
            m_widget->unsetCursor();
        return true;
    case QEvent::HoverMove:
        return true;
    default:
        return QObject::eventFilter(watched, event);
    }
}
