#include "FlickerRecords.h"

#include <QtEndian>

#include <cstring>

namespace FlickerRecords {

namespace {

void putInt(QByteArray &bytes, int offset, qint32 value)
{
    qToLittleEndian(value, bytes.data() + offset);
}

void putFloat(QByteArray &bytes, int offset, float value)
{
    quint32 word = 0;
    std::memcpy(&word, &value, sizeof word);
    qToLittleEndian(word, bytes.data() + offset);
}

} // namespace

QByteArray bytes(const Period &period)
{
    QByteArray record(Size, '\0');
    putInt(record, RunStateOffset, period.runState);
    putInt(record, PeriodNumberOffset, period.periodNumber);
    putInt(record, PeriodFinishedOffset, period.periodFinished ? 1 : 0);
    putInt(record, CompletedOffset, period.completed ? 1 : 0);
    putInt(record, PstReadyOffset, period.pstReady ? 1 : 0);
    putInt(record, PltReadyOffset, period.pltReady ? 1 : 0);
    putFloat(record, UnOffset, period.un);
    putFloat(record, FrequencyOffset, period.frequency);
    putFloat(record, DcOffset, period.dc);
    putFloat(record, DmaxOffset, period.dmax);
    putFloat(record, DtOffset, period.dt);
    putFloat(record, PstOffset, period.pst);
    putFloat(record, PltOffset, period.plt);
    return record;
}

QByteArray table(const QList<Period> &periods)
{
    QByteArray payload;
    for (const Period &period : periods)
        payload += bytes(period);
    return payload;
}

QByteArray count(qint32 periodCount, qint32 packetNumber, bool completed)
{
    QByteArray record(CountRecordSize, '\0');
    putInt(record, 0, periodCount);
    putInt(record, 4, packetNumber);
    putInt(record, 8, completed ? 1 : 0);
    return record;
}

FLICKER_RECORD_TYPE frameRecord(const Period &period)
{
    static_assert(sizeof(FLICKER_RECORD_TYPE) == Size, "flicker record size");
    const QByteArray record = bytes(period);
    FLICKER_RECORD_TYPE placed;
    std::memcpy(&placed, record.constData(), sizeof placed);
    return placed;
}

} // namespace FlickerRecords
