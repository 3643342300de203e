/*
 * Lays out the raw-data configuration and records as little-endian bytes. The configuration has a
 * fixed size and is written at offsets, while a record starts as a zeroed head and grows by eight
 * bytes per pair.
 */
#include "RawDataBuilders.h"

#include <QtEndian>

#include <cstring>

namespace RawDataBuilders {

namespace {

constexpr int ConfigSize = 148;
constexpr int ChannelMaskOffset = 4;
constexpr int RecordCountOffset = 8;
constexpr int VoltageRangeOffset = 20;
constexpr int CurrentRangeOffset = 52;
// Each table holds eight floats, 32 bytes, so the last one ends at 116 + 32 = 148, the
// configuration's size.
constexpr int VoltageScaleOffset = 84;
constexpr int CurrentScaleOffset = 116;
constexpr int HeadSize = 16;

// The type of value sets how many bytes are written, and the array must already reach that far.
template <typename T>
void put(QByteArray &bytes, int offset, T value)
{
    qToLittleEndian(value, bytes.data() + offset);
}

void appendFloat(QByteArray &bytes, float value)
{
    char raw[sizeof value];
    qToLittleEndian(value, raw);
    bytes.append(raw, sizeof raw);
}

} // namespace

QByteArray rawConfig(quint32 channelMask, qint32 recordCount, const QVector<Channel> &channels)
{
    QByteArray bytes(ConfigSize, '\0');
    std::memcpy(bytes.data(), "CORL", 4);
    put(bytes, ChannelMaskOffset, channelMask);
    put(bytes, RecordCountOffset, recordCount);
    for (int i = 0; i < channels.size() && i < 8; ++i) {
        put(bytes, VoltageRangeOffset + 4 * i, channels.at(i).voltageRange);
        put(bytes, CurrentRangeOffset + 4 * i, channels.at(i).currentRange);
        put(bytes, VoltageScaleOffset + 4 * i, channels.at(i).voltageScale);
        put(bytes, CurrentScaleOffset + 4 * i, channels.at(i).currentScale);
    }
    return bytes;
}

QByteArray rawRecord(qint32 number, const QVector<QPair<float, float>> &pairs)
{
    QByteArray bytes(HeadSize, '\0');
    put(bytes, 0, number);
    // The cast keeps the count at four bytes whatever integer type size() returns.
    put(bytes, 4, qint32(pairs.size()));
    bytes.reserve(HeadSize + 8 * pairs.size());
    for (const QPair<float, float> &pair : pairs) {
        appendFloat(bytes, pair.first);
        appendFloat(bytes, pair.second);
    }
    return bytes;
}

QByteArray rawRecord(qint32 number, int count)
{
    QVector<QPair<float, float>> pairs;
    pairs.reserve(count);
    // Pair 0 holds 0 and -0.0, whose bytes differ in the sign bit.
    for (int i = 0; i < count; ++i)
        pairs.append({float(i), -float(i)});
    return rawRecord(number, pairs);
}

} // namespace RawDataBuilders
