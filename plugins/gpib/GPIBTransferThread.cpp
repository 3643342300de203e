/*
 * Prepares GPIB interfaces and checks that an instrument answers, on top of the VISA worker it
 * extends. The connect address becomes a search expression; clear() resets the instrument and then
 * each interface it can find and open, and isMatchedDevice() asks for the identity. Failures in
 * clear() are at most logged, so the result rests on the identity check.
 */
#include "GPIBTransferThread.h"

#include <QDebug>

QString GPIBTransferThread::resourceExprFor(const QString &address)
{
    return QString::fromLatin1(ResourceExprPattern).arg(address);
}

GPIBTransferThread::GPIBTransferThread(const QString &resourceExpr, QObject *parent)
    : VisaTransferThread(resourceExpr, parent)
{
}

void GPIBTransferThread::setConnectParm(CONNECT_PARM_S para)
{
    // Address "5" gives "GPIB[0-9]*::5::INSTR", which matches that address on any numbered
    // interface.
    m_resourceExpr = resourceExprFor(para.address);
}

bool GPIBTransferThread::clear()
{
    // An interface that cannot be cleared leaves the identity check to decide.
    viClear(m_instr);

    char description[Visa::FindBufferLength] = {};
    VisaSession findList = Visa::NoSession;
    quint32 count = 0;
    const VisaStatus status = viFindRsrc(m_defaultRM, InterfaceExpr, &findList, &count, description);
    if (Visa::isError(status) || count == 0) {
        qWarning() << "An error occurred find the resource " << count;
        viClose(findList);
        return true;
    }
    qDebug() << "numIntfc = " << count << "instrDescriptor = " << description;
    clearInterface(description);
    // viFindRsrc() already delivered the first interface, so a count of 3 means two more calls to
    // viFindNext().
    while (count > 1) {
        --count;
        qDebug() << "instrDescriptor = " << description;
        if (Visa::isError(viFindNext(findList, description)))
            qWarning() << "An error occurred finding the next resource " << description;
        else
            clearInterface(description);
    }
    viClose(findList);
    return true;
}

void GPIBTransferThread::clearInterface(const char *description)
{
    VisaSession interfaceSession = Visa::NoSession;
    if (Visa::isError(viOpen(m_defaultRM, description, Visa::DefaultAccessMode, Visa::DefaultOpenTimeout,
                             &interfaceSession))) {
        qWarning() << "An error occurred open the resource " << description;
        return;
    }
    viGpibSendIFC(interfaceSession);
    viClose(interfaceSession);
}

bool GPIBTransferThread::isMatchedDevice()
{
    quint32 written = 0;
    if (viWrite(m_instr, IdentityQuery, quint32(qstrlen(IdentityQuery)), &written) != Visa::Success) {
        qWarning() << "Visa write idn error!";
        return false;
    }
    char reply[IdentityReadSize];
    quint32 count = 0;
    // Only plain Success passes: a reply that fills the buffer before its end returns a different
    // success code and is refused. The text itself is not compared.
    if (viRead(m_instr, reply, IdentityReadSize, &count) != Visa::Success) {
        qWarning() << "Visa read idn error!";
        return false;
    }
    return true;
}
