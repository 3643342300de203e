#pragma once

#include "GlobalDataTypes.h"

#include <QMutex>
#include <QObject>

// The analyzer's copy of one wiring-group (sigma) area.
class GsysWiringGroup : public QObject
{
    Q_OBJECT

public:
    explicit GsysWiringGroup(QObject *parent = nullptr);

    void lock() { m_mutex.lock(); }
    void unlock() { m_mutex.unlock(); }
    QMutex *mutex() { return &m_mutex; }

    WIRING_GROUP_DATA_TYPE data;

private:
    QMutex m_mutex;
};
