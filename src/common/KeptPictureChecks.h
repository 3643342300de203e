#pragma once

#include <QImage>
#include <QPainter>
#include <QRect>

// What a picture kept in place of a drawing relies on: a painter that only
// moves by whole pixels, composes source over and is opaque, so that the
// picture's pixels over the device are the drawing's own; and tries of the
// two over pictures of many colours, where a blend that rounds otherwise shows.
namespace KeptPictureChecks {

// Whether the painter draws so that a kept picture's pixels are its own.
bool takesPicture(const QPainter *painter);
// Whether `rect` (in the painter's coordinates) lies within its device: what
// the device's edge cuts is drawn otherwise than whole.
bool withinDevice(const QPainter *painter, const QRect &rect);
void setDpi(QImage &image, int dpi);
// Opaque pixels of many colours, other ones for each `round`.
void fillVaried(QImage &image, quint32 round);
// The bounds of a premultiplied picture's pixels that are not clear.
QRect inkedBounds(const QImage &picture);

} // namespace KeptPictureChecks
