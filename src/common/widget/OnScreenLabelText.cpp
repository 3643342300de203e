#include "OnScreenLabelText.h"

#include <QEvent>
#include <QLabel>
#include <QWindow>

OnScreenLabelText::OnScreenLabelText(QLabel *label)
    : QObject(label)
    , m_label(label)
{
}

void OnScreenLabelText::setNumber(int number)
{
    m_number = number;
    if (isOutOfSight()) {
        m_pending = true;
        watchWindow();
        return;
    }
    m_pending = false;
    m_label->setNum(number);
}

bool OnScreenLabelText::isOutOfSight() const
{
    const QWidget *window = m_label->window();
    const QWindow *handle = window->windowHandle();
    return window->isVisible() && handle && !handle->isExposed();
}

void OnScreenLabelText::watchWindow()
{
    QWindow *handle = m_label->window()->windowHandle();
    if (handle == m_watchedWindow)
        return;
    if (m_watchedWindow)
        m_watchedWindow->removeEventFilter(this);
    handle->installEventFilter(this);
    m_watchedWindow = handle;
}

bool OnScreenLabelText::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Expose && m_pending && !isOutOfSight()) {
        m_pending = false;
        m_label->setNum(m_number);
    }
    return QObject::eventFilter(watched, event);
}
