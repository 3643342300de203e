#pragma once

#include "Visa.h"

#include <QString>
#include <QStringList>

#include <memory>

// One open link to an instrument or a bus interface. Used only in the thread
// that opened it.
class VisaConnection
{
public:
    virtual ~VisaConnection() = default;

    virtual VisaStatus write(const char *data, quint32 count, quint32 *written) = 0;
    // One answer of at most `count` bytes; Success when it ended within the
    // buffer, SuccessMaxCount when it filled it.
    virtual VisaStatus read(char *buffer, quint32 count, quint32 *read) = 0;
    virtual VisaStatus clear() = 0;
    virtual VisaStatus setTimeout(int milliseconds) = 0;
    virtual VisaStatus sendInterfaceClear() { return Visa::ErrorNotSupported; }
};

// A way of reaching instruments: lists the resources it can reach right now
// and opens them.
class VisaBackend
{
public:
    virtual ~VisaBackend() = default;

    virtual QString name() const = 0;
    virtual QStringList resources() const = 0;
    virtual std::unique_ptr<VisaConnection> open(const QString &resource, VisaStatus *status) = 0;
};
