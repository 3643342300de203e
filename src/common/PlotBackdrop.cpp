#include "PlotBackdrop.h"

bool PlotBackdrop::isStale(const QSize &size, quint64 look)
{
    if (!m_image.isNull() && m_image.size() == size && m_look == look)
        return false;
    m_image = QImage(size, QImage::Format_RGB32);
    m_look = look;
    return true;
}
