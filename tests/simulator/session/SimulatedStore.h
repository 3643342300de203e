#pragma once

#include "SimulatedInstrument.h"

#include <QByteArray>
#include <QList>
#include <QMutex>

// The instrument's store run on its own drive. "STORe:OPERate STARt", "STOP"
// and "RESet" are answered with store-status packets (type 3, subtype 25):
// 2500 and a store count (2505) per record at the start, 2502 at a stop, 2503
// and the conversion's progress (2504, 0 to 100 in steps) at a reset. A start
// after "LVRT:CONTrol:COUNt" (an LVRT capture) is answered with the captured
// file pair instead: its configuration file in subtype 47 packets, its data
// file in subtype 46 packets, slices of varied sizes with LVRT result packets
// (subtype 48) between, each file ended by a packet with id -1.
class SimulatedStore
{
public:
    static constexpr const char *OperateCommand = "STORe:OPERate";
    static constexpr const char *LvrtCountCommand = "LVRT:CONTrol:COUNt";
    static constexpr qint32 StatusSubType = 25;
    static constexpr quint32 StoringStatus = 2500;
    static constexpr quint32 StoppedStatus = 2502;
    static constexpr quint32 ResetStatus = 2503;
    static constexpr quint32 ConversionStatus = 2504;
    static constexpr quint32 StoredCountStatus = 2505;
    static constexpr qint32 SsfDataSubType = 46;
    static constexpr qint32 SsfConfigSubType = 47;
    static constexpr qint32 LvrtResultSubType = 48;
    static constexpr qint32 EndOfFileId = -1;

    struct Capture
    {
        QByteArray dataFile;
        QByteArray configFile;
        QList<QByteArray> lvrtResults;
    };
    // One packet of a capture's transfer, as it goes on the wire.
    struct TransferPacket
    {
        qint32 subType;
        qint32 id;
        QByteArray payload;
    };

    // Installs the answers on `instrument`, which must outlive this object.
    explicit SimulatedStore(SimulatedInstrument *instrument);

    void setRecordsPerStart(int records);
    void setConversionSteps(int steps);
    void setCapture(const Capture &capture);
    // Sends only the first `packets` packets of a capture's transfer, as an
    // instrument whose transfer stalls; -1 (the default) sends them all.
    void setTransferLimit(int packets);

    // The packets a capture travels in, in the order they are sent.
    static QList<TransferPacket> transfer(const Capture &capture);
    static QByteArray statusPacket(quint32 code, const QByteArray &payload = QByteArray());
    // A 32-bit (progress) or 64-bit (count) little-endian payload.
    static QByteArray word32(quint32 value);
    static QByteArray word64(quint64 value);
    void sendStatus(quint32 code, const QByteArray &payload = QByteArray());

private:
    SimulatorReply operate(const QString &command);

    SimulatedInstrument *m_instrument;
    mutable QMutex m_mutex;
    int m_recordsPerStart = 3;
    int m_conversionSteps = 4;
    bool m_lvrtArmed = false;
    int m_transferLimit = -1;
    Capture m_capture;
};
