/*
 * Searches the VISA resources for an instrument, opens it and exchanges requests and answers with
 * it. onConnectDevice runs the search; the sessions it leaves in m_defaultRM and m_instr stay open
 * until onDisconnectDevice, which the destructor also uses. A request passes through
 * writeWithRetries and is followed at once by receiveData, which feeds the answer to the base
 * class's framer. m_connected gates writing: a write that is given up clears it, and later writes
 * are refused until a connect succeeds.
 */
#include "VisaTransferThread.h"

#include <QDebug>
#include <QThread>
#include <QTimer>

#include <cstring>

VisaTransferThread::VisaTransferThread(const QString &resourceExpr, QObject *parent)
    : DataTransferThread(parent), m_resourceExpr(resourceExpr)
{
}

// The call below runs this class's onDisconnectDevice, since a subclass's part is already
// destroyed by then.
VisaTransferThread::~VisaTransferThread()
{
    // A device already disconnected has nothing left to close.
    if (m_connected || m_instr != Visa::NoSession || m_defaultRM != Visa::NoSession)
        onDisconnectDevice();
}

// A connect while connected changes nothing and emits no state. Otherwise the outcome is emitted
// either way, so a failed search also reaches the facade.
void VisaTransferThread::onConnectDevice(CONNECT_PARM_S para)
{
    if (m_connected)
        return;
    setConnectParm(para);
    m_connected = findAndOpenDevice();
    emit stateChanged(m_connected ? IODeviceInterface::Connected : IODeviceInterface::Unconnected);
}

// Tries the found resources in turn and keeps the first that opens, clears and matches. On success
// the resource manager session stays open, because closing it would also close the instrument
// opened through it. On failure m_defaultRM is back at NoSession, so a later disconnect does not
// close it again.
bool VisaTransferThread::findAndOpenDevice()
{
    char description[Visa::FindBufferLength] = {};
    VisaSession findList = Visa::NoSession;
    quint32 count = 0;

    VisaStatus status = viOpenDefaultRM(&m_defaultRM);
    if (Visa::isError(status)) {
        qWarning() << "Could not open a session to the VISA Resource Manager!";
        m_defaultRM = Visa::NoSession;
        return false;
    }
    status = viFindRsrc(m_defaultRM, m_resourceExpr.toLatin1().constData(), &findList, &count, description);
    if (Visa::isError(status) || count == 0) {
        qWarning() << "An error occurred while finding resources." << m_resourceExpr << Visa::statusText(status);
        viClose(m_defaultRM);
        m_defaultRM = Visa::NoSession;
        return false;
    }
    qDebug().noquote() << QStringLiteral("%1 instruments found:").arg(count) << description;
    // The search itself filled in the first description, so count now means those still to fetch:
    // with 3 found it becomes 2, and findNext has two more to offer.
    --count;

    bool haveDescription = true;
    while (haveDescription) {
        status = viOpen(m_defaultRM, description, Visa::DefaultAccessMode, Visa::DefaultOpenTimeout, &m_instr);
        if (Visa::isError(status)) {
            qWarning().noquote() << QStringLiteral("An error occurred opening a session to %1").arg(QLatin1String(description));
            m_instr = Visa::NoSession;
        } else {
            viSetBuf(m_instr, Visa::ReadBufferMask, ReadBufferSize);
            // Bounds the later operations on this session to 2000 ms; the open above had its own
            // limit, Visa::DefaultOpenTimeout.
            viSetAttribute(m_instr, Visa::AttributeTimeout, OpenTimeoutMs);
            if (clear() && isMatchedDevice()) {
                viClose(findList);
                return true;
            }
            qWarning().noquote() << QStringLiteral("Device %1 is not match!").arg(QLatin1String(description));
            viClose(m_instr);
            m_instr = Visa::NoSession;
        }
        haveDescription = findNext(findList, count, description);
    }
    viClose(findList);
    viClose(m_defaultRM);
    m_defaultRM = Visa::NoSession;
    return false;
}

// Skips entries that cannot be fetched. The caller's count drops for those too, so the search ends
// even if each fetch fails.
bool VisaTransferThread::findNext(VisaSession findList, quint32 &count, char *description)
{
    while (count > 0) {
        qDebug() << "numInstrs = " << count;
        --count;
        if (!Visa::isError(viFindNext(findList, description))) {
            qDebug() << description;
            return true;
        }
        qWarning() << "An error occurred finding the next resource " << description;
    }
    return false;
}

// Accepts whatever instrument opened. An override that returns false makes findAndOpenDevice close
// the session and go on to the next resource.
bool VisaTransferThread::isMatchedDevice()
{
    return true;
}

bool VisaTransferThread::clear()
{
    viClear(m_instr);
    return true;
}

void VisaTransferThread::setConnectParm(CONNECT_PARM_S) {}

void VisaTransferThread::onSendData(const QByteArray &byteArray, bool isRequest)
{
    if (!writeWithRetries(byteArray))
        return;
    if (isRequest)
        receiveData();
    else
        qDebug() << "Send data = " << loggable(byteArray);
}

bool VisaTransferThread::writeWithRetries(const QByteArray &byteArray)
{
    if (!m_connected) {
        qWarning() << "Send data error, data = " << loggable(byteArray);
        return false;
    }
    // With 10 attempts and a pause of 100 ms after each failure, a write that keeps failing is
    // given up after about one second of pauses, plus the time spent in viWrite.
    for (int attempt = 1;; ++attempt) {
        quint32 written = 0;
        const VisaStatus status = viWrite(m_instr, byteArray.constData(), quint32(byteArray.size()), &written);
        if (status == Visa::Success)
            return true;
        qWarning() << "Write error, status = " << status << Visa::statusText(status) << "retCount = " << written;
        // The retries block this thread's event loop, so the request timer cannot fire meanwhile.
        // Once its next tick is due, going on would only delay the following request, and the
        // write is given up early.
        if (requestIsDue()) {
            m_connected = false;
            qWarning() << "Send data timeout!";
            return false;
        }
        QThread::msleep(WriteRetryPauseMs);
        if (attempt >= WriteAttempts) {
            m_connected = false;
            qWarning() << "Send data error, data = " << loggable(byteArray) << "retryCount = " << WriteAttempts + 1;
            return false;
        }
    }
}

void VisaTransferThread::receiveData()
{
    // A resend brings the same answer again, so one that overfilled the
    // buffer will most likely do so every time. A few resends ride out a
    // garbled read; then the request is given up, so such a device cannot
    // hold the worker for ever. The next periodic request starts afresh.
    for (int resends = 0;; ++resends) {
        // viRead writes straight into the array, so it needs its full length again before each
        // read; only the first count bytes go on to the framer.
        m_readBuffer.resize(int(m_readBufferSize));
        quint32 count = 0;
        const VisaStatus status = viRead(m_instr, m_readBuffer.data(), m_readBufferSize, &count);
        if (status == Visa::Success) {
            qDebug() << "Visa receive data len =  " << count;
            appendReceived(m_readBuffer.left(int(count)));
            receivePacket();
            return;
        }
        qWarning() << "Visa read data error =  " << status << Visa::statusText(status) << " retCount = " << count;
        // Nothing arrived at all, so there is no garbled answer to ask for again. The device still
        // counts as connected.
        if (count == 0)
            return;
        // With a limit of 3, an answer is read at most four times: once after the request and once
        // after each resend.
        if (resends == MaxResendsPerRequest) {
            qWarning() << "Answer still unreadable after" << MaxResendsPerRequest << "resends, request given up";
            return;
        }
        if (!writeWithRetries(QByteArray(ResendCommand)))
            return;
    }
}

// Text the framer has already set aside goes out first, without touching the instrument. Otherwise
// one read is made, and whatever bytes it brought are returned even if its status is an error.
void VisaTransferThread::onReadData(QByteArray *byteArray)
{
    if (hasSCPIData()) {
        *byteArray = takeSCPIData();
        return;
    }
    m_readBuffer.resize(int(m_readBufferSize));
    quint32 count = 0;
    // Without a session viRead is not called and count stays 0, so the caller gets an empty array.
    const VisaStatus status = m_instr == Visa::NoSession
                                  ? Visa::ErrorInvalidSession
                                  : viRead(m_instr, m_readBuffer.data(), m_readBufferSize, &count);
    if (status != Visa::Success || count == 0)
        qWarning() << "Read error, status = " << status << Visa::statusText(status) << "retCount = " << count;
    *byteArray = m_readBuffer.left(int(count));
}

void VisaTransferThread::onDisconnectDevice()
{
    qDebug() << "Disconnect from device!";
    // Has to come before the sessions close, as it still writes to the instrument. It is not a
    // request, so no answer is awaited.
    onSendData(QByteArray(LeaveRemoteCommand), false);
    if (m_instr != Visa::NoSession) {
        viClose(m_instr);
        m_instr = Visa::NoSession;
    }
    // Closed after the instrument, whose session was opened through it.
    if (m_defaultRM != Visa::NoSession) {
        viClose(m_defaultRM);
        m_defaultRM = Visa::NoSession;
    }
    m_connected = false;
}
