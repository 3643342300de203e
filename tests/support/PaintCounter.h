#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

// Counts the paint events Qt delivers to a set of widgets, so that a test can
// tell whether a change made a display repaint on its own: it settles the
// pending repaints first, then sees which widgets Qt paints again.
class PaintCounter : public QObject
{
public:
    explicit PaintCounter(const QList<QWidget *> &widgets)
    {
        for (QWidget *widget : widgets) {
            m_widgets << widget;
            m_counts << 0;
            widget->installEventFilter(this);
        }
    }

    ~PaintCounter() override
    {
        for (const QPointer<QWidget> &widget : m_widgets) {
            if (widget)
                widget->removeEventFilter(this);
        }
    }

    // Delivers what is pending (posted updates included), then starts counting anew.
    void settle()
    {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        for (int &count : m_counts)
            count = 0;
    }

    int count(int index) const { return m_counts.at(index); }

    // Whether every counted widget has been painted since the last settle().
    bool allPainted() const
    {
        for (int count : m_counts) {
            if (count == 0)
                return false;
        }
        return true;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            for (int i = 0; i < m_widgets.size(); ++i) {
                if (m_widgets.at(i) == watched)
                    ++m_counts[i];
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QList<QPointer<QWidget>> m_widgets;
    QList<int> m_counts;
};
