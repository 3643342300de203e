#include "SplitBorderWidget.h"

#include <qdrawutil.h>
#include <QHBoxLayout>
#include <QPainter>
#include <QPixmap>

SplitBorderWidget::SplitBorderWidget(QWidget *parent)
    : QFrame(parent)
    , m_layout(new QHBoxLayout(this))
    , m_borderImage(QString::fromLatin1(NormalImage))
{
    // The framed window leaves the border in view.
    m_layout->setContentsMargins(BorderMargin, BorderMargin, BorderMargin, BorderMargin);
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
    m_borderImage = QString::fromLatin1(SelectedImage);
    update();
    QFrame::focusInEvent(event);
}

void SplitBorderWidget::focusOutEvent(QFocusEvent *event)
{
    m_borderImage = QString::fromLatin1(NormalImage);
    update();
    QFrame::focusOutEvent(event);
}

void SplitBorderWidget::paintEvent(QPaintEvent *event)
{
    {
        QPainter painter(this);
        const QPixmap pixmap(m_borderImage);
        const QMargins margins(BorderMargin, BorderMargin, BorderMargin, BorderMargin);
        qDrawBorderPixmap(&painter, rect(), margins, pixmap, pixmap.rect(), margins,
                          QTileRules(Qt::StretchTile, Qt::StretchTile));
    }
    QFrame::paintEvent(event);
}
