#pragma once

#include "VisaIODevice.h"

// The GPIB device facade for one primary address.
class Gpiblink : public VisaIODevice
{
    Q_OBJECT

public:
    explicit Gpiblink(int gpibAddress, QObject *parent = nullptr);

    DataTransferThread *createTransferThread() override;

private:
    int m_gpibAddress;
};
