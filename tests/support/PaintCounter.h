#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QList>
#include <QObject>
#include <QPaintEvent>
#include <QPointer>
#include <QRect>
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
            m_partialCounts << 0;
            m_lastAreas << QRect();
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
        for (int &count : m_partialCounts)
            count = 0;
    }

    int count(int index) const { return m_counts.at(index); }
    // Paintings of part of the widget only, and the area of the last one.
    int partialCount(int index) const { return m_partialCounts.at(index); }
    QRect lastArea(int index) const { return m_lastAreas.at(index); }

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
                if (m_widgets.at(i) != watched)
                    continue;
                ++m_counts[i];
                m_lastAreas[i] = static_cast<QPaintEvent *>(event)->rect();
                if (m_lastAreas[i] != m_widgets.at(i)->rect())
                    ++m_partialCounts[i];
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QList<QPointer<QWidget>> m_widgets;
    QList<int> m_counts;
    QList<int> m_partialCounts;
    QList<QRect> m_lastAreas;
};
