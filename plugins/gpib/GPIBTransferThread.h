#pragma once

#include "VisaTransferThread.h"

// The GPIB worker: finds the instrument by its primary address on any GPIB
// interface, clears every interface before identifying a device.
class GPIBTransferThread : public VisaTransferThread
{
    Q_OBJECT

public:
    static constexpr const char *ResourceExprPattern = "GPIB[0-9]*::%1::INSTR";
    static constexpr const char *InterfaceExpr = "GPIB?*::INTFC";
    // An identity longer than this is not accepted.
    static constexpr quint32 IdentityReadSize = 100;

    static QString resourceExprFor(const QString &address);

    explicit GPIBTransferThread(const QString &resourceExpr, QObject *parent = nullptr);

public slots:
    bool isMatchedDevice() override;
    bool clear() override;
    void setConnectParm(CONNECT_PARM_S para) override;

private:
    void clearInterface(const char *description);
};
