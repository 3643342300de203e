#pragma once

#include "IODevice.h"

// The TCP/IP device facade: opens the data port before the first command of a
// session.
class Lanlink : public IODevice
{
    Q_OBJECT

public:
    explicit Lanlink(QObject *parent = nullptr);
    ~Lanlink() override;

    void openDataTransform(QString command) override;
    DataTransferThread *createTransferThread() override;

signals:
    void openDataPort();
};
