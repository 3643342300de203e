#pragma once

#include "IODevice.h"

// The device facade shared by the USB and GPIB plug-ins.
class VisaIODevice : public IODevice
{
    Q_OBJECT

public:
    explicit VisaIODevice(const QString &resourceExpr, QObject *parent = nullptr);
    ~VisaIODevice() override;

    DataTransferThread *createTransferThread() override;

protected:
    QString m_resourceExpr;
};
