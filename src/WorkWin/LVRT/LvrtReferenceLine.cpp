#include "LvrtReferenceLine.h"

#include <QPainter>

LvrtReferenceLine::LvrtReferenceLine(int lineKind, QWidget *parent)
    : QWidget(parent)
    , kind(lineKind)
    , pen(lineKind == Cursor ? Qt::yellow : Qt::white, LineWidth, Qt::SolidLine, Qt::FlatCap)
{
    // The strip under the line takes the mouse: lines are grabbed by distance.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    resize(LineWidth, height());
}

void LvrtReferenceLine::setMarkerGap(bool gap)
{
    markerGap = gap;
    update();
}

void LvrtReferenceLine::placeAt(double x, int stripHeight)
{
    setGeometry(int(x), 0, LineWidth, stripHeight);
}

void LvrtReferenceLine::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(pen);
    const int top = kind == Cursor && markerGap ? MarkerGap : 0;
    // A 2-px pen is centred on its line: drawn down the middle of the
    // widget it fills both columns, and a flat cap starts it at the top.
    const qreal middle = LineWidth / 2.0;
    painter.drawLine(QLineF(middle, top, middle, height()));
}
