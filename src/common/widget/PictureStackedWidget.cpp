/*
 * Paints a page stack's backdrop from one cached pixmap. Any change of picture, border, size,
 * position, style, palette or parent empties m_background; the next paint rebuilds it in
 * drawBackground, and later paints only copy the exposed rectangles from it.
 */
#include "PictureStackedWidget.h"

#include "OpaquePainting.h"

#include <QDebug>
#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <qdrawutil.h>

PictureStackedWidget::PictureStackedWidget(QWidget *parent)
    : QStackedWidget(parent)
{
    // Qt no longer erases the widget before a paint, so the cached background must cover every
    // pixel; that is why drawBackground starts with a fill.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureStackedWidget::setPicture(const QString &path)
{
    // Read at the first paint, when the program's resources are in place.
    m_picturePath = path;
    m_picture = QPixmap();
    m_background = QPixmap();
    update();
}

void PictureStackedWidget::setBorderWidth(int width)
{
    m_borderWidth = qMax(0, width);
    setContentsMargins(m_borderWidth, m_borderWidth, m_borderWidth, m_borderWidth);
    m_background = QPixmap();
    update();
}

void PictureStackedWidget::paintEvent(QPaintEvent *event)
{
    if (m_background.isNull() || m_background.size() != size() * m_background.devicePixelRatio())
        drawBackground();
    QPainter painter(this);
    // Targets are in widget coordinates and sources in pixmap pixels: at ratio 2, the area at (10,
    // 5) is read from (20, 10).
    for (const QRect &rect : event->region())
        painter.drawPixmap(rect, m_background, QRectF(rect.topLeft() * m_background.devicePixelRatio(),
                                                      rect.size() * m_background.devicePixelRatio()));
}

void PictureStackedWidget::drawBackground()
{
    const qreal ratio = devicePixelRatioF();
    m_background = QPixmap(size() * ratio);
    m_background.setDevicePixelRatio(ratio);
    m_background.fill(palette().color(QPalette::Window));
    QPainter painter(&m_background);
    // Without DrawChildren the parent does not render this widget again from inside its own paint;
    // the region picks the part of the parent that lies beneath.
    if (QWidget *parent = parentWidget())
        parent->render(&painter, QPoint(), QRegion(geometry()), QWidget::DrawWindowBackground);
    if (m_picture.isNull() && !m_picturePath.isEmpty() && !m_picture.load(m_picturePath)) {
        // Clearing the path after a failed load makes the warning appear once, not at every
        // rebuild.
        qWarning().noquote() << "No picture at" << m_picturePath;
        m_picturePath.clear();
    }
    if (m_picture.isNull())
        return;
    // Smooth, as the style sheet's border image is drawn.
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QMargins border(m_borderWidth, m_borderWidth, m_borderWidth, m_borderWidth);
    qDrawBorderPixmap(&painter, rect(), border, m_picture, m_picture.rect(), border);
}

void PictureStackedWidget::resizeEvent(QResizeEvent *event)
{
    m_background = QPixmap();
    QStackedWidget::resizeEvent(event);
}

void PictureStackedWidget::moveEvent(QMoveEvent *event)
{
    // The parent's background beneath may differ at the new place.
    m_background = QPixmap();
    QStackedWidget::moveEvent(event);
}

bool PictureStackedWidget::event(QEvent *event)
{
    const bool handled = QStackedWidget::event(event);
    OpaquePainting::keepAfterStyle(this, event);
    return handled;
}

void PictureStackedWidget::changeEvent(QEvent *event)
{
    switch (event->type()) {
    case QEvent::StyleChange:
    case QEvent::PaletteChange:
    case QEvent::ParentChange:
        m_background = QPixmap();
        update();
        break;
    default:
        break;
    }
    QStackedWidget::changeEvent(event);
}
