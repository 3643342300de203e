#pragma once

#include <QByteArray>
#include <QPair>
#include <QVector>

// The files of the instrument's raw-data storage, laid out byte by byte:
// the configuration "brevik.cfg" and the records of a ".raw" file.
namespace RawDataBuilders {

struct Channel
{
    float voltageRange = 0;
    float currentRange = 0;
    float voltageScale = 1;
    float currentScale = 1;
};

// "brevik.cfg": signature, channel mask, record count and per channel its
// ranges and scaling factors (channels beyond the list stay 0).
QByteArray rawConfig(quint32 channelMask, qint32 recordCount, const QVector<Channel> &channels = {});

// One raw record: its 16-byte head (number, pair count) and the pairs.
QByteArray rawRecord(qint32 number, const QVector<QPair<float, float>> &pairs);
// A record of `count` pairs whose voltage is the pair's index and current its negative.
QByteArray rawRecord(qint32 number, int count);

} // namespace RawDataBuilders
