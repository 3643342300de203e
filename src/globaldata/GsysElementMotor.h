#pragma once

#include "GlobalDataTypes.h"

#include <QMutex>
#include <QObject>

// The analyzer's copy of the motor area and the motor board's configuration
// (slot 8 when that slot carries the motor board).
class GsysElementMotor : public QObject
{
    Q_OBJECT

public:
    explicit GsysElementMotor(QObject *parent = nullptr);

    void lock() { m_mutex.lock(); }
    void unlock() { m_mutex.unlock(); }
    QMutex *mutex() { return &m_mutex; }

    MOTOR_DATA_TYPE data;
    ELEMENT_BOARD_CONFIG_TYPE boardConfig;

private:
    QMutex m_mutex;
};
