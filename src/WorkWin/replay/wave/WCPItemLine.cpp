/*
 * Paints a straight line item whose ends can carry a filled tag, a half arrow or a ground symbol.
 * The item turns its two positions into pixels, clips the stroke to the visible rectangle and then
 * has each ending with a style paint itself at the unclipped end point, facing away from the line.
 * Endings take their colour from the painter's pen, so the line's pen must be set before they
 * draw.
 */
#include "WCPItemLine.h"

#include <QPolygonF>

#include <cmath>

namespace {

// Closer than this the two ends are one point and nothing is drawn.
constexpr double CoincidentSquaredDistance = 1e-12;
// The tag's body is this many ending lengths long, its point one length.
constexpr double TagBodyLengths = 10.0;
// Half width of the ground symbol's three bars, top to bottom, and their
// vertical spacing in screen pixels.
constexpr double GroundBarHalfWidths[] = {6.0, 4.0, 2.0};
constexpr double GroundBarSpacing = 2.0;

} // namespace

WCPLineEnding::WCPLineEnding(int style, double width, double length, bool inverted)
    : QCPLineEnding(QCPLineEnding::esNone, width, length, inverted)
    , style(style)
{
}

void WCPLineEnding::draw(QCPPainter *painter, const QCPVector2D &pos, const QCPVector2D &dir) const
{
    const double sign = inverted() ? -1.0 : 1.0;
    const QCPVector2D unit = dir.normalized();
    // Shapes are laid out backwards from the tip at pos. Inverting flips both vectors, which turns
    // the shape by half a turn about pos.
    QCPVector2D along = unit * length() * sign;
    const QCPVector2D across = unit.perpendicular() * width() * 0.5 * sign;
    if (along.isNull())
        along = QCPVector2D(1, 0);

    const QPen savedPen = painter->pen();
    const QBrush savedBrush = painter->brush();
    QPen fillPen = savedPen;
    fillPen.setJoinStyle(Qt::MiterJoin);
    const QBrush fillBrush(savedPen.color(), Qt::SolidPattern);

    switch (style) {
    // With width 8 and length 10 the shoulders lie 10 px behind the tip and the back edge 100 px
    // behind it, with corners 8 px to either side.
    case Tag: {
        const QPointF corners[] = {pos.toPointF(), (pos - along + across * 2).toPointF(),
                                   (pos - along * TagBodyLengths + across * 2).toPointF(),
                                   (pos - along * TagBodyLengths - across * 2).toPointF(),
                                   (pos - along - across * 2).toPointF()};
        painter->setPen(fillPen);
        painter->setBrush(fillBrush);
        painter->drawConvexPolygon(corners, 5);
        break;
    }
    case HalfArrow: {
        const QPointF corners[] = {pos.toPointF(), (pos - along * 0.5).toPointF(),
                                   (pos - along * 0.5 - across * 1.5).toPointF()};
        painter->setPen(fillPen);
        painter->setBrush(fillBrush);
        painter->drawConvexPolygon(corners, 3);
        break;
    }
    case Ground: {
        // For an ending that points left with width 8, across is 4 px upwards, so the foot lies 4
        // px below pos. The bars stay horizontal whatever the direction.
        const QPointF foot = (pos - across).toPointF();
        painter->drawLine(QLineF(pos.toPointF(), foot));
        for (int bar = 0; bar < 3; ++bar) {
            const double half = GroundBarHalfWidths[bar];
            const double y = foot.y() + bar * GroundBarSpacing;
            painter->drawLine(QLineF(foot.x() + half, y, foot.x() - half, y));
        }
        break;
    }
    default:
        break;
    }
    // The head is drawn after the tail with the same painter, so a fill must not leak into it.
    painter->setPen(savedPen);
    painter->setBrush(savedBrush);
}

WCPItemLine::WCPItemLine(QCustomPlot *parentPlot)
    : QCPItemLine(parentPlot)
{
}

void WCPItemLine::draw(QCPPainter *painter)
{
    const QCPVector2D startPoint(start->pixelPosition());
    const QCPVector2D endPoint(end->pixelPosition());
    if ((startPoint - endPoint).lengthSquared() <= CoincidentSquaredDistance)
        return;
    // The pen width is added so that a thick stroke centred just outside the rectangle still shows
    // its inner edge.
    const int clipPad = int(std::ceil(mainPen().widthF()));
    const QLineF visible =
        getRectClippedLine(startPoint, endPoint, clipRect().adjusted(-clipPad, -clipPad, clipPad, clipPad));
    if (visible.isNull())
        return;
    painter->setPen(mainPen());
    painter->drawLine(visible);
    painter->setBrush(Qt::SolidPattern);
    if (customTail.style != WCPLineEnding::None)
        customTail.draw(painter, startPoint, startPoint - endPoint);
    if (customHead.style != WCPLineEnding::None)
        customHead.draw(painter, endPoint, endPoint - startPoint);
}
