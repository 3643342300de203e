#pragma once

#include "WireLayout.h"

#include <QByteArray>
#include <QtGlobal>

// The instrument's measurement image: WireLayout::ImageSize bytes in which the
// simulated instrument writes its readings at the places WireLayout gives and
// from which it cuts the blocks of its data packets. It owns its bytes, or
// works on bytes the caller holds (such as a record the tests hand the
// program directly).
class FrameImage
{
public:
    // Zeroed bytes of its own.
    FrameImage();
    // The caller's WireLayout::ImageSize bytes, which must outlive the image.
    explicit FrameImage(void *bytes);
    FrameImage(const FrameImage &) = delete;
    FrameImage &operator=(const FrameImage &) = delete;

    void clear();
    void zero(int offset, int size);

    void setFloat(int offset, float value);
    void setI32(int offset, qint32 value);
    void setU32(int offset, quint32 value);
    void setI64(int offset, qint64 value);
    void write(int offset, const void *bytes, int size);

    quint32 u32At(int offset) const;
    float floatAt(int offset) const;
    QByteArray read(int offset, int size) const;
    // The whole image.
    QByteArray bytes() const { return read(0, WireLayout::ImageSize); }

    char *data() { return m_data; }

    // The maximum (first) or minimum of point `point` of the wave block at
    // `wave` in a kept image (such as the one of a sent frame).
    static float waveMaximum(const QByteArray &image, int wave, int point);
    static float waveMinimum(const QByteArray &image, int wave, int point);

private:
    static float floatIn(const QByteArray &image, int offset);

    QByteArray m_owned;
    char *m_data;
};
