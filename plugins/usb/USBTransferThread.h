#pragma once

#include "VisaTransferThread.h"

#include <QStringList>

// The USB worker: searches USB instrument resources and keeps the one whose
// identity carries the wanted device ID.
class USBTransferThread : public VisaTransferThread
{
    Q_OBJECT

public:
    static constexpr const char *ResourceExpr = "USB?*INSTR";
    // The I/O time-out of a USB connection, set while clearing.
    static constexpr int UsbTimeoutMs = 1200;
    // Model names of the family, tested in this order while draining the device.
    static const QStringList &modelNames();

    explicit USBTransferThread(const QString &deviceId, QObject *parent = nullptr);

public slots:
    bool isMatchedDevice() override;
    void clear() override;
    void receiveData() override;
    void setConnectParm(CONNECT_PARM_S para) override;

private:
    QString m_deviceId;
};
