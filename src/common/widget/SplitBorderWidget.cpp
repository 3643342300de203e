/*
 * Draws a stretched border picture around the window passed to addWidget. A focus change switches
 * the picture's path; that or a resize empties m_border, and the next paint rebuilds it in
 * drawBorder before copying the exposed rectangles.
 */
#include "SplitBorderWidget.h"

#include <qdrawutil.h>
#include <QHBoxLayout>
#include <QPaintEvent>
#include <QPainter>

SplitBorderWidget::SplitBorderWidget(QWidget *parent)
    : QFrame(parent)
    , m_layout(new QHBoxLayout(this))
    , m_borderImage(QString::fromLatin1(NormalImage))
{
    // The framed window leaves the border in view.
    m_layout->setContentsMargins(BorderMargin, BorderMargin, BorderMargin, BorderMargin);
    // A QFrame takes no focus by default; this policy lets Tab, a click or the wheel give it, and
    // with it the selected look.
    setFocusPolicy(Qt::WheelFocus);
}

SplitBorderWidget::~SplitBorderWidget()
{
    delete m_layout;
}

void SplitBorderWidget::addWidget(QWidget *window)
{
    m_layout->addWidget(window);
}

void SplitBorderWidget::focusInEvent(QFocusEvent *event)
{
    setBorderImage(SelectedImage);
    QFrame::focusInEvent(event);
}

void SplitBorderWidget::focusOutEvent(QFocusEvent *event)
{
    setBorderImage(NormalImage);
    QFrame::focusOutEvent(event);
}

void SplitBorderWidget::setBorderImage(const char *path)
{
    m_borderImage = QString::fromLatin1(path);
    // The size is unchanged, so without this paintEvent would keep copying the old look.
    m_border = QPixmap();
    update();
}

void SplitBorderWidget::resizeEvent(QResizeEvent *event)
{
    m_border = QPixmap();
    QFrame::resizeEvent(event);
}

void SplitBorderWidget::drawBorder()
{
    const qreal ratio = devicePixelRatioF();
    m_border = QPixmap(size() * ratio);
    m_border.setDevicePixelRatio(ratio);
    // A new pixmap's contents are undefined, and the picture's transparent parts must stay
    // see-through.
    m_border.fill(Qt::transparent);
    QPainter painter(&m_border);
    const QPixmap pixmap(m_borderImage);
    const QMargins margins(BorderMargin, BorderMargin, BorderMargin, BorderMargin);
    qDrawBorderPixmap(&painter, rect(), margins, pixmap, pixmap.rect(), margins,
                      QTileRules(Qt::StretchTile, Qt::StretchTile));
}

void SplitBorderWidget::paintEvent(QPaintEvent *event)
{
    if (m_border.isNull() || m_border.size() != size() * m_border.devicePixelRatio())
        drawBorder();
    {
        // The enclosing block ends this painter before QFrame::paintEvent opens its own on the
        // same widget.
        QPainter painter(this);
        const qreal ratio = m_border.devicePixelRatio();
        for (const QRect &rect : event->region())
            painter.drawPixmap(rect, m_border, QRectF(rect.topLeft() * ratio, rect.size() * ratio));
    }
    QFrame::paintEvent(event);
}
