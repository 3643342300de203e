#pragma once

#include "MainWindow.h"

#include <QObject>

class DeviceSessions;

// The storage row of the main window: starts, pauses and resets the store
// run of the store module, mirrors its state, and asks before a running
// store is stopped by a reset, a disconnection or the program's end.
class StorageControls : public QObject
{
    Q_OBJECT

public:
    StorageControls(MainWindow *window, DeviceSessions *devices);

    // Listens to the store module's state, count and messages.
    void connectStore();

    // Whether an update rate this fast makes a store run to the PC write
    // faster than once a second.
    static bool isFastUpdating(int transport, bool lvrtModeOn, int updateRateMs, bool autoUpdate);

    bool isStoreIdle() const { return m_storeIdle; }
    void setStoreIdle(bool idle) { m_storeIdle = idle; }
    qint64 storedCount() const { return m_storedCount; }

    // The controls' look when no store run is under way; only while connected.
    void resetStoreControls();
    void slotStoreStartStop();
    MainWindow::PopWindowProcess slotStoreReset(MainWindow::ResetStoreMethod resetMethod);
    void slotStatusChanged();
    void slotUpdateStoredCount(qint64 count);
    void slotSetItemEnabled(bool enable);
    void showStorageErrOrPrompt(const QString &strTitle, const QString &strPrompt);
    // The label shows the kept count, unless LVRT holds the storage row.
    void showStoredCount();

private:
    // Where a store run writes, as the reset question names it.
    QString storePath() const;
    void refuseStart(const QString &text);

    MainWindow *m_window;
    DeviceSessions *m_devices;
    qint64 m_storedCount = 0;
    bool m_storeIdle = true;
};
