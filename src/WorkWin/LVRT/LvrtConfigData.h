#pragma once

#include <QMetaType>
#include <QtGlobal>

#include <cstddef>

// The record that travels in front of a saved LVRT data file: what the LVRT
// window needs to read the data back.
struct LVRT_CONFIG_DATA
{
    static constexpr quint32 Marker = 0x5B5B5B5B;

    quint32 magic = Marker;
    qint32 wavePointCnt = 0;
    qint32 packetCnt = 0;
    qint32 msecPerDiv = 0;
    // Bit n: element n (0 to 7) is in the capture.
    quint32 elementMask = 0;
    // 3 3P3W(3V3A), 4 3P4W for a wiring group; 0 for one element.
    qint32 wiringType = 0;
};
static_assert(sizeof(LVRT_CONFIG_DATA) == 24, "the file header is 24 bytes");
static_assert(offsetof(LVRT_CONFIG_DATA, packetCnt) == 8, "packet count at byte 8");
static_assert(offsetof(LVRT_CONFIG_DATA, wiringType) == 20, "wiring type at byte 20");

Q_DECLARE_METATYPE(LVRT_CONFIG_DATA)
