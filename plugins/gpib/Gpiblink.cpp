/*
 * Turns a primary address into a VISA search expression and supplies the worker that uses it.
 */
#include "Gpiblink.h"

#include "GPIBTransferThread.h"

Gpiblink::Gpiblink(int gpibAddress, QObject *parent)
    : VisaIODevice(GPIBTransferThread::resourceExprFor(QString::number(gpibAddress)), parent),
      m_gpibAddress(gpibAddress)
{
}

DataTransferThread *Gpiblink::createTransferThread()
{
    return new GPIBTransferThread(m_resourceExpr);
}
