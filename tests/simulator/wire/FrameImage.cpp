/*
 * Reads and writes little-endian fields at byte offsets in one image of fixed size. The member
 * functions work through m_data, which points at the object's own bytes or at the caller's, so
 * they need not know who owns them. Bounds are checked by Q_ASSERT alone, so a build without
 * assertions relies on the caller's offsets.
 */
#include "FrameImage.h"

#include <QtEndian>

#include <cstring>

// m_owned is declared before m_data and so exists when its pointer is taken. It must not be
// resized or assigned afterwards, or m_data would point at freed bytes.
FrameImage::FrameImage()
    : m_owned(WireLayout::ImageSize, '\0'), m_data(m_owned.data())
{
}

FrameImage::FrameImage(void *bytes)
    : m_data(static_cast<char *>(bytes))
{
}

void FrameImage::clear() { zero(0, WireLayout::ImageSize); }

void FrameImage::zero(int offset, int size)
{
    Q_ASSERT(offset >= 0 && size >= 0 && offset + size <= WireLayout::ImageSize);
    std::memset(m_data + offset, 0, std::size_t(size));
}

void FrameImage::setFloat(int offset, float value)
{
    quint32 bits;
    std::memcpy(&bits, &value, sizeof bits);
    setU32(offset, bits);
}

void FrameImage::setI32(int offset, qint32 value) { setU32(offset, quint32(value)); }

void FrameImage::setU32(int offset, quint32 value)
{
    Q_ASSERT(offset >= 0 && offset + 4 <= WireLayout::ImageSize);
    qToLittleEndian(value, m_data + offset);
}

void FrameImage::setI64(int offset, qint64 value)
{
    Q_ASSERT(offset >= 0 && offset + 8 <= WireLayout::ImageSize);
    qToLittleEndian(value, m_data + offset);
}

void FrameImage::write(int offset, const void *bytes, int size)
{
    Q_ASSERT(offset >= 0 && size >= 0 && offset + size <= WireLayout::ImageSize);
    std::memcpy(m_data + offset, bytes, std::size_t(size));
}

quint32 FrameImage::u32At(int offset) const
{
    Q_ASSERT(offset >= 0 && offset + 4 <= WireLayout::ImageSize);
    return qFromLittleEndian<quint32>(m_data + offset);
}

float FrameImage::floatAt(int offset) const
{
    quint32 bits = u32At(offset);
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

float FrameImage::floatIn(const QByteArray &image, int offset)
{
    // Checks against the size of the array passed in, as no FrameImage is involved here.
    Q_ASSERT(offset >= 0 && offset + 4 <= image.size());
    const quint32 bits = qFromLittleEndian<quint32>(image.constData() + offset);
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

float FrameImage::waveMaximum(const QByteArray &image, int wave, int point)
{
    return floatIn(image, wave + point * WireLayout::Wave::PointSize);
}

float FrameImage::waveMinimum(const QByteArray &image, int wave, int point)
{
    // The minimum lies 4 bytes behind the maximum of the same point.
    return floatIn(image, wave + point * WireLayout::Wave::PointSize + 4);
}

QByteArray FrameImage::read(int offset, int size) const
{
    Q_ASSERT(offset >= 0 && size >= 0 && offset + size <= WireLayout::ImageSize);
    // Makes a copy, so later writes to the image do not change a block already taken.
    return QByteArray(m_data + offset, size);
}
