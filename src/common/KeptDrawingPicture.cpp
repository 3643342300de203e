#include "KeptDrawingPicture.h"

#include <QPaintDevice>
#include <QPaintEngine>

bool KeptDrawingPicture::pictureIsFor(const QPainter *painter, quint64 key, QRgb colour, const QRect &bounds) const
{
    const int dpi = painter->device() ? painter->device()->logicalDpiY() : 0;
    return m_made && key == m_key && colour == m_colour && bounds == m_bounds && painter->renderHints() == m_hints
           && dpi == m_dpi;
}

// The strokes a raster painter draws may depend on the device's format: tried
// on the device's own where it is a picture, else on both kinds a window has.
QImage::Format KeptDrawingPicture::deviceFormat(const QPainter *painter, bool *known)
{
    const QPaintDevice *device = painter->paintEngine() ? painter->paintEngine()->paintDevice() : nullptr;
    *known = device && device->devType() == QInternal::Image;
    return *known ? static_cast<const QImage *>(device)->format() : QImage::Format_RGB32;
}
