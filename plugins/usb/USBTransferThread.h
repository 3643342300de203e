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
    // A device that keeps talking gives up the drain after this much text or time.
    static constexpr qint64 MaxDrainBytes = 16 * 1024 * 1024;
    static constexpr int MaxDrainMs = 5000;
    // Model names of the family, tested in this order while draining the device.
    static const QStringList &modelNames();

    explicit USBTransferThread(const QString &deviceId, QObject *parent = nullptr);

public slots:
    bool isMatchedDevice() override;
    bool clear() override;
    void receiveData() override;
    void setConnectParm(CONNECT_PARM_S para) override;

private:
    QString m_deviceId;
};
