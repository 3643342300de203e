/*
 * Picks one USB instrument by serial number and reads its data through VISA. The search expression
 * is the same for every device, so setConnectParm() stores only the serial number and
 * isMatchedDevice() compares it with the identity reply. clear() first empties old output, which
 * could otherwise be read as that reply. All reads share m_readBuffer, resized before use.
 */
#include "USBTransferThread.h"

#include <QDebug>
#include <QElapsedTimer>

namespace {

constexpr int IdentityFieldCount = 4;
constexpr int ModelField = 1;
constexpr int SerialField = 2;

QStringList identityFields(const QByteArray &reply)
{
    // Empty fields are dropped and later ones move up, so "A,,B" gives two fields; spaces after
    // commas stay in the fields.
    return QString::fromUtf8(reply).split(QLatin1Char(','), Qt::SkipEmptyParts);
}

} // namespace

const QStringList &USBTransferThread::modelNames()
{
    static const QStringList names{QStringLiteral("R9"),     QStringLiteral("Orbit55"), QStringLiteral("KVX700"),
                                   QStringLiteral("KVR600"), QStringLiteral("KVR500"),  QStringLiteral("KVR400")};
    return names;
}

USBTransferThread::USBTransferThread(const QString &deviceId, QObject *parent)
    : VisaTransferThread(QString::fromLatin1(ResourceExpr), parent), m_deviceId(deviceId)
{
}

void USBTransferThread::setConnectParm(CONNECT_PARM_S para)
{
    m_deviceId = para.address;
}

bool USBTransferThread::clear()
{
    // Drain whatever the device still had queued, up to its identity; a
    // device that never stops talking is given up after a bounded drain.
    viClear(m_instr);
    // Limits how long each read waits. A read that times out returns an error, which ends the
    // drain below as a success: the device has gone quiet.
    viSetAttribute(m_instr, Visa::AttributeTimeout, UsbTimeoutMs);
    quint32 written = 0;
    viWrite(m_instr, IdentityQuery, quint32(qstrlen(IdentityQuery)), &written);

    m_readBuffer.resize(int(ReadBufferSize));
    QElapsedTimer clock;
    clock.start();
    qint64 drained = 0;
    for (;;) {
        quint32 count = 0;
        const VisaStatus status = viRead(m_instr, m_readBuffer.data(), ReadBufferSize, &count);
        if (Visa::isError(status) || count == 0)
            return true;
        const QStringList fields = identityFields(m_readBuffer.left(int(count)));
        // The model is field 1, so at least two fields must exist before it is read. A reply such
        // as "Maker, KVR500, AB12, 1.0" ends the drain, as its second field contains a known
        // model.
        if (fields.size() >= 2) {
            for (const QString &model : modelNames())
                if (fields.at(ModelField).contains(model))
                    return true;
        }
        drained += count;
        // Checked only between reads, so the drain can overrun either limit by one read.
        if (drained > MaxDrainBytes || clock.elapsed() > MaxDrainMs) {
            qWarning() << "USB device keeps sending, drain given up after" << drained << "bytes in"
                       << clock.elapsed() << "ms";
            return false;
        }
    }
}

bool USBTransferThread::isMatchedDevice()
{
    quint32 written = 0;
    VisaStatus status = viWrite(m_instr, IdentityQuery, quint32(qstrlen(IdentityQuery)), &written);
    if (Visa::isError(status)) {
        qWarning() << "USB write IDN? error =  " << status;
        return false;
    }
    m_readBuffer.resize(int(ReadBufferSize));
    quint32 count = 0;
    status = viRead(m_instr, m_readBuffer.data(), ReadBufferSize, &count);
    if (Visa::isError(status)) {
        qWarning() << "USB read IDN? error =  " << status << "retCount = " << count;
        return false;
    }
    const QString text = QString::fromUtf8(m_readBuffer.constData(), int(count));
    const QStringList fields = identityFields(m_readBuffer.left(int(count)));
    if (fields.size() < IdentityFieldCount) {
        qWarning() << "Data error, str =  " << text;
        return false;
    }
    // The serial field keeps the space after its comma: id "ab12" matches " AB12" but not "AB12".
    if (fields.at(SerialField) == QLatin1Char(' ') + m_deviceId.toUpper())
        return true;
    qWarning() << "strList error, strList =  " << fields;
    return false;
}

void USBTransferThread::receiveData()
{
    m_readBuffer.resize(int(m_readBufferSize));
    quint32 count = 0;
    const VisaStatus status = viRead(m_instr, m_readBuffer.data(), m_readBufferSize, &count);
    if (status == Visa::Success && count > 0) {
        // Only the bytes read are passed on, as the buffer is larger; receivePacket() then works
        // on what has been gathered.
        appendReceived(m_readBuffer.left(int(count)));
        receivePacket();
        return;
    }
    qWarning() << "Visa read data error =  " << status << Visa::statusText(status) << ", retCount = " << count;
}
