#pragma once

#include "VisaIODevice.h"

// The USB device facade; the device ID picks the instrument.
class Usblink : public VisaIODevice
{
    Q_OBJECT

public:
    explicit Usblink(const QString &deviceId, QObject *parent = nullptr);

    DataTransferThread *createTransferThread() override;

private:
    QString m_deviceId;
};
