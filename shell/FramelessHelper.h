#pragma once

#include <QObject>
#include <QPoint>

class QWidget;

// Removes the system frame of a window and lets the user drag it by its title
// band, whose height the window reports through its invokable
// "getTitleBarHeight".
class FramelessHelper : public QObject
{
    Q_OBJECT
public:
    // At least this much of the window stays on the available screen area.
    static constexpr int kVisibleMargin = 10;

    explicit FramelessHelper(QWidget *window);

    // Where a window of geometry `rect` moved to `topLeft` ends up on `available`.
    static QRect keepReachable(QRect rect, const QRect &available);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_widget;
    bool m_movable = true;
    bool m_leftButtonPressed = false;
    bool m_onTitleBand = false;
    QPoint m_dragOffset;
};
