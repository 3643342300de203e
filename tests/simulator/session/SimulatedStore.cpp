/*
 * Answers the store commands with status packets, or with a captured file pair cut into slices.
 * The LVRT count command arms the next start; operate() then sends the transfer in place of the
 * stored counts. The setters only fill in members that operate() reads later under the same mutex,
 * so they must come before the command they are meant for. The packet builders and transfer() are
 * static and work on their arguments alone.
 */
#include "SimulatedStore.h"

#include "SimulatorPackets.h"

#include <QMutexLocker>
#include <QtEndian>

#include <algorithm>
#include <iterator>

namespace {
// Slice sizes a capture is cut into, in turn: the program must not count on
// any packet size.
constexpr int SliceSizes[] = {1, 700, 13, 4096, 64, 2999};
constexpr int FullProgress = 100;
} // namespace

SimulatedStore::SimulatedStore(SimulatedInstrument *instrument)
    : m_instrument(instrument)
{
    m_instrument->setHandler(QString::fromLatin1(OperateCommand),
                             [this](const QString &command) { return operate(command); });
    m_instrument->setHandler(QString::fromLatin1(LvrtCountCommand), [this](const QString &) {
        QMutexLocker lock(&m_mutex);
        m_lvrtArmed = true;
        return SimulatorReply();
    });
}

void SimulatedStore::setRecordsPerStart(int records)
{
    QMutexLocker lock(&m_mutex);
    m_recordsPerStart = records;
}

void SimulatedStore::setConversionSteps(int steps)
{
    QMutexLocker lock(&m_mutex);
    m_conversionSteps = steps;
}

void SimulatedStore::setCapture(const Capture &capture)
{
    QMutexLocker lock(&m_mutex);
    m_capture = capture;
}

void SimulatedStore::setTransferLimit(int packets)
{
    QMutexLocker lock(&m_mutex);
    m_transferLimit = packets;
}

// The argument is compared in upper case, so "STARt" and "RESet" match. An unknown argument gets a
// reply without packets.
SimulatorReply SimulatedStore::operate(const QString &command)
{
    SimulatorReply reply;
    const QString argument = command.section(QLatin1Char(' '), 1).trimmed().toUpper();
    QMutexLocker lock(&m_mutex);
    if (argument == QLatin1String("START")) {
        reply.packets << statusPacket(StoringStatus);
        if (m_lvrtArmed) {
            // One start uses the arming up, even when no capture is set; a STOP leaves it in
            // place.
            m_lvrtArmed = false;
            // No capture set: the instrument has nothing to send yet.
            if (m_capture.dataFile.isEmpty() && m_capture.configFile.isEmpty())
                return reply;
            QList<TransferPacket> packets = transfer(m_capture);
            // The cut takes packets from the end, so the end-of-file packets go first. A limit of
            // 0 leaves just the storing status.
            if (m_transferLimit >= 0)
                packets = packets.mid(0, m_transferLimit);
            for (const TransferPacket &packet : packets)
                reply.packets << SimulatorPackets::dataPacket(packet.subType, 0, packet.payload, packet.id);
            return reply;
        }
        for (int record = 1; record <= m_recordsPerStart; ++record)
            reply.packets << statusPacket(StoredCountStatus, word64(quint64(record)));
    } else if (argument == QLatin1String("STOP")) {
        reply.packets << statusPacket(StoppedStatus);
    } else if (argument == QLatin1String("RESET")) {
        m_lvrtArmed = false;
        reply.packets << statusPacket(ResetStatus);
        // Four steps give five reports: 0, 25, 50, 75 and 100. Three give 0, 33, 66 and 100. The
        // test on the step count also keeps the division from seeing zero.
        for (int step = 0; m_conversionSteps > 0 && step <= m_conversionSteps; ++step)
            reply.packets << statusPacket(ConversionStatus, word32(quint32(step * FullProgress / m_conversionSteps)));
    }
    return reply;
}

// Both files draw from one sequence of slice sizes. A 10-byte configuration and 1000 bytes of data
// travel as configuration 1, data 700, configuration 9 (13 asked for), data 300 (4096 asked for),
// and each file numbers its own packets from 0.
QList<SimulatedStore::TransferPacket> SimulatedStore::transfer(const Capture &capture)
{
    QList<TransferPacket> packets;
    int configAt = 0;
    int dataAt = 0;
    int sliceIndex = 0;
    int resultIndex = 0;
    qint32 configId = 0;
    qint32 dataId = 0;
    auto nextSlice = [&sliceIndex] { return SliceSizes[sliceIndex++ % int(std::size(SliceSizes))]; };
    // Configuration and data slices take turns, a result packet between.
    while (configAt < capture.configFile.size() || dataAt < capture.dataFile.size()) {
        if (configAt < capture.configFile.size()) {
            const QByteArray slice = capture.configFile.mid(configAt, nextSlice());
            // Moves by the real slice length, since mid() returns less than asked for at the end
            // of the file.
            configAt += slice.size();
            packets << TransferPacket{SsfConfigSubType, configId++, slice};
        }
        // Braced initializers are evaluated left to right, so the id is the index before the
        // increment. Parentheses would not promise that order.
        if (resultIndex < capture.lvrtResults.size())
            packets << TransferPacket{LvrtResultSubType, resultIndex, capture.lvrtResults.at(resultIndex++)};
        if (dataAt < capture.dataFile.size()) {
            const QByteArray slice = capture.dataFile.mid(dataAt, nextSlice());
            dataAt += slice.size();
            packets << TransferPacket{SsfDataSubType, dataId++, slice};
        }
    }
    // Short files can run out before the results do; the rest follow here, ahead of the end
    // packets.
    while (resultIndex < capture.lvrtResults.size())
        packets << TransferPacket{LvrtResultSubType, resultIndex, capture.lvrtResults.at(resultIndex++)};
    // Sent for an empty file as well, so a full transfer closes both files.
    packets << TransferPacket{SsfConfigSubType, EndOfFileId, QByteArray()};
    packets << TransferPacket{SsfDataSubType, EndOfFileId, QByteArray()};
    return packets;
}

QByteArray SimulatedStore::statusPacket(quint32 code, const QByteArray &payload)
{
    return SimulatorPackets::statusPacket(StatusSubType, payload, 0, code);
}

// The byte order is fixed whatever the host: 25 becomes 19 00 00 00 in hex.
QByteArray SimulatedStore::word32(quint32 value)
{
    QByteArray bytes(int(sizeof value), '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

QByteArray SimulatedStore::word64(quint64 value)
{
    QByteArray bytes(int(sizeof value), '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

// Sends a status at once, outside any command's reply, and without taking the mutex.
void SimulatedStore::sendStatus(quint32 code, const QByteArray &payload)
{
    m_instrument->sendPacket(statusPacket(code, payload));
}
