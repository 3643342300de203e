/*
 * Provides two scroll areas: one dragged through a QScroller on its viewport, the other with a
 * content panel it builds and sizes itself. Both have their scroll bars decided again after being
 * shown and after the vertical range changes. In the second, the first resize installs the
 * content; from then on fitContent runs at each resize and whenever the content's layout asks for
 * a new arrangement.
 */
#include "ScrollAreas.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QEvent>
#include <QGridLayout>
#include <QLayout>
#include <QPainter>
#include <QScrollBar>
#include <QScroller>
#include <QStyleOption>
#include <QTimer>

#include <algorithm>

namespace {

// The area decides on its scroll bars when their range changes; a range set
// while the area is not yet shown can leave a needed bar hidden (seen with
// resizable contents in settings tabs). Deciding again once the events in
// hand have run, with the area shown, brings it.
void decideScrollBarsAgain(QAbstractScrollArea *area)
{
    // The area is the timer's context object, so a call still pending when the area is destroyed
    // is dropped and the captured pointer is not used. Visibility is tested when the timer fires,
    // not when it is started.
    QTimer::singleShot(0, area, [area] {
        if (!area->isVisible())
            return;
        QEvent request(QEvent::LayoutRequest);
        // Delivery is immediate, so the event may live on the stack.
        QCoreApplication::sendEvent(area, &request);
    });
}

void decideScrollBarsOnRangeChanges(QAbstractScrollArea *area)
{
    QObject::connect(area->verticalScrollBar(), &QScrollBar::rangeChanged, area,
                     [area] { decideScrollBarsAgain(area); });
}

} // namespace

ScrollArea::ScrollArea(QWidget *parent)
    : QScrollArea(parent)
{
    QScroller *scroller = QScroller::scroller(viewport());
    QScrollerProperties properties = scroller->scrollerProperties();
    properties.setScrollMetric(QScrollerProperties::OvershootDragDistanceFactor, 0.5);
    properties.setScrollMetric(QScrollerProperties::OvershootDragResistanceFactor, 0.1);
    properties.setScrollMetric(QScrollerProperties::OvershootScrollDistanceFactor, 0.5);
    properties.setScrollMetric(QScrollerProperties::OvershootScrollTime, 0.001);
    // With overshoot off in both directions, a drag or flick stops at the edge of the content.
    properties.setScrollMetric(QScrollerProperties::HorizontalOvershootPolicy,
                               QVariant::fromValue(QScrollerProperties::OvershootAlwaysOff));
    properties.setScrollMetric(QScrollerProperties::VerticalOvershootPolicy,
                               QVariant::fromValue(QScrollerProperties::OvershootAlwaysOff));
    scroller->setScrollerProperties(properties);
    QScroller::grabGesture(viewport(), QScroller::TouchGesture);
    QScroller::grabGesture(viewport(), QScroller::LeftMouseButtonGesture);

    decideScrollBarsOnRangeChanges(this);
    viewport()->setStyleSheet(QStringLiteral("background-color:transparent;"));
    verticalScrollBar()->setContextMenuPolicy(Qt::NoContextMenu);
    verticalScrollBar()->setStyleSheet(QStringLiteral(
        "QScrollBar:vertical{border-image: url(://Others/scrollbar_v.png); border-top: 1px; border-bottom: 1px; "
        "margin-top: 10px; margin-bottom: 10px; width: 10px; min-width: 10px; max-width: 10px;}"
        "QScrollBar::handle:vertical{border-image: url(://Others/scrollbar_handle_v.png); border-top: 5px; "
        "border-bottom: 5px; margin-left: 1px; margin-right: 1px; width: 8px; min-width: 8px; max-width: 8px;}"
        "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical, QScrollBar::add-page:vertical, "
        "QScrollBar::sub-page:vertical{background: transparent;}"));
}

void ScrollArea::showEvent(QShowEvent *event)
{
    QScrollArea::showEvent(event);
    decideScrollBarsAgain(this);
}

scrollAreaWidget::scrollAreaWidget(QWidget *parent)
    : scrollAreaWidget(Vertical, parent)
{
}

scrollAreaWidget::scrollAreaWidget(int layoutType, QWidget *parent)
    : QScrollArea(parent)
    , content(new QWidget(this))
    , layoutType(layoutType)
{
    constexpr int EdgeMargin = 20;
    decideScrollBarsOnRangeChanges(this);
    setFrameShape(QFrame::NoFrame);
    setStyleSheet(QStringLiteral("background-color:rgb(185, 212, 223)"));
    switch (layoutType) {
    case Horizontal:
        boxLayout = new QHBoxLayout(content);
        boxLayout->setContentsMargins(0, 0, 0, EdgeMargin);
        break;
    case Vertical:
        boxLayout = new QVBoxLayout(content);
        boxLayout->setContentsMargins(0, 0, EdgeMargin, 0);
        break;
    // Any value other than Horizontal or Vertical gets a grid. Only the pointer of the layout
    // built here is set, so contentBoxLayout() is null for a grid and contentGridLayout() is null
    // for a row or column.
    default:
        gridLayout = new QGridLayout(content);
        gridLayout->setContentsMargins(0, 0, EdgeMargin, EdgeMargin);
        break;
    }
}

void scrollAreaWidget::resizeEvent(QResizeEvent *event)
{
    // Until the first resize widget() is null, so this must come before fitContent, which uses it
    // unchecked. QScrollArea::setWidget also installs the area as the content's event filter, and
    // eventFilter depends on that to hear layout requests.
    if (!widget())
        setWidget(content);
    fitContent();
    // fitContent has just made the viewport's width the minimum; making it the maximum as well
    // pins the content to that width, so only its height can exceed the view.
    widget()->setMaximumWidth(viewport()->width());
    QScrollArea::resizeEvent(event);
}

void scrollAreaWidget::fitContent()
{
    // The larger height wins: in a viewport 300 high, a layout that needs 500 gives a minimum
    // height of 500 and leaves 200 to scroll, while one that needs 200 is stretched to 300.
    QSize least = viewport()->size();
    if (QLayout *layout = widget()->layout())
        least.setHeight(std::max(least.height(), layout->minimumSize().height()));
    if (widget()->minimumSize() != least)
        widget()->setMinimumSize(least);
}

void scrollAreaWidget::showEvent(QShowEvent *event)
{
    QScrollArea::showEvent(event);
    decideScrollBarsAgain(this);
}

bool scrollAreaWidget::eventFilter(QObject *watched, QEvent *event)
{
    // A section that grew asks its layout again: the content grows with it.
    if (watched == widget() && event->type() == QEvent::LayoutRequest)
        fitContent();
    return QScrollArea::eventFilter(watched, event);
}

void scrollAreaWidget::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event);
    QStyleOption option;
    option.initFrom(this);
    // A scroll area receives its paint events on behalf of the viewport, so the painter has to be
    // opened there, although the style option describes the area itself.
    QPainter painter(viewport());
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}
