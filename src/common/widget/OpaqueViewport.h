#pragma once

#include <QColor>
#include <QObject>

class QAbstractScrollArea;

// Makes the viewport of a table whose style sheet gives it a plain
// background colour paint its whole area itself: the colour is filled
// beneath the cells, as the style sheet's background draws it, and the
// viewport claims opaque painting again after each polish. A repaint of the
// cells then repaints the viewport alone instead of every parent beneath it.
class OpaqueViewport : public QObject
{
public:
    OpaqueViewport(QAbstractScrollArea *area, const QColor &background);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QColor m_background;
};
