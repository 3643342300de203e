#pragma once

#include "SimulatedInstrument.h"

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QPair>

// The instrument's raw-data dump onto its own drive. ":RAWData:SAVE:STATe
// START" is answered with the status packets (subtype 23) set in
// setStartAnswer, in order; ":RAWData:SAVE:TIMe" with a capacity report when
// answerSaveTimeWithCapacity is set. A test sends other reports when it likes.
class SimulatedRawData
{
public:
    static constexpr const char *StartCommand = ":RAWData:SAVE:STATe START";
    static constexpr const char *SaveTimeCommand = ":RAWData:SAVE:TIMe";
    static constexpr qint32 StatusSubType = 23;
    static constexpr quint32 CapacityStatus = 2300;
    static constexpr quint32 SaveEndStatus = 2301;
    static constexpr quint32 StorageFullStatus = 2302;

    using Status = QPair<quint32, QByteArray>;

    // Installs the answers on `instrument`, which must outlive this object.
    explicit SimulatedRawData(SimulatedInstrument *instrument);

    void setStartAnswer(const QList<Status> &statuses);
    // Capacity reported when the save time is set; negative: no report.
    void answerSaveTimeWithCapacity(qint64 availableBytes);

    // A capacity report's payload: the free bytes, 64-bit little-endian.
    static QByteArray capacityPayload(quint64 availableBytes);
    static QByteArray statusPacket(quint32 code, const QByteArray &payload = QByteArray());
    void sendStatus(quint32 code, const QByteArray &payload = QByteArray());
    void sendCapacity(quint64 availableBytes);

private:
    SimulatedInstrument *m_instrument;
    mutable QMutex m_mutex;
    QList<Status> m_startAnswer;
    qint64 m_saveTimeCapacity = -1;
};
