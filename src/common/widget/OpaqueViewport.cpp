#include "OpaqueViewport.h"

#include <QAbstractScrollArea>
#include <QPaintEvent>
#include <QPainter>

OpaqueViewport::OpaqueViewport(QAbstractScrollArea *area, const QColor &background)
    : QObject(area)
    , m_background(background)
{
    // Installed after the scroll area's own filter, so it runs first: the
    // colour is down before the cells are drawn.
    area->viewport()->installEventFilter(this);
    area->viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
}

bool OpaqueViewport::eventFilter(QObject *watched, QEvent *event)
{
    auto *viewport = static_cast<QWidget *>(watched);
    switch (event->type()) {
    case QEvent::Polish:
    case QEvent::StyleChange:
        // The style is done with the viewport when these arrive.
        viewport->setAttribute(Qt::WA_OpaquePaintEvent);
        break;
    case QEvent::Paint: {
        QPainter painter(viewport);
        for (const QRect &rect : static_cast<QPaintEvent *>(event)->region())
            painter.fillRect(rect, m_background);
        break;
    }
    default:
        break;
    }
    return false;
}
