#pragma once

#include <QEvent>
#include <QObject>

// Counts the events of one type that the objects it watches receive (paints,
// layout requests), without taking any of them.
class EventCounter : public QObject
{
public:
    explicit EventCounter(QEvent::Type type) : m_type(type) {}
    EventCounter(QEvent::Type type, QObject *watched) : m_type(type) { watch(watched); }

    void watch(QObject *watched) { watched->installEventFilter(this); }
    long count() const { return m_count; }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == m_type)
            ++m_count;
        return false;
    }

private:
    QEvent::Type m_type;
    long m_count = 0;
};
