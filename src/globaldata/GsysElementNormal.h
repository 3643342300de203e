#pragma once

#include "GlobalDataTypes.h"

#include <QMutex>
#include <QObject>

// The analyzer's copy of one element area and the element board's
// configuration. Readers and the writer reach the data directly while holding
// the mutex; the board configuration is replaced only on the GUI thread.
class GsysElementNormal : public QObject
{
    Q_OBJECT

public:
    explicit GsysElementNormal(QObject *parent = nullptr);

    void lock() { m_mutex.lock(); }
    void unlock() { m_mutex.unlock(); }
    QMutex *mutex() { return &m_mutex; }

    ELEMENT_DATA_TYPE data;
    ELEMENT_BOARD_CONFIG_TYPE boardConfig;

private:
    QMutex m_mutex;
};
