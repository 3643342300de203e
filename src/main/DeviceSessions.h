#pragma once

#include <QObject>
#include <QList>
#include <QPointer>

#include "DialogSessionHost.h"
#include "LoadDialog.h"

class ConnectDeviceButton;
class MainWindow;
class OnScreenLabelText;
class T830Object;

// The device sessions of a copy: one session per device button, created on
// its press and deleted when its connection ends; connecting
// through the connection entry, ending a connection, and what the device
// buttons, the load dialog and the connection menus show of it.
class DeviceSessions : public QObject
{
    Q_OBJECT

public:
    static constexpr int DeviceSlotCount = 3;
    // Disconnect code of a session that ended normally (the instrument or the
    // user ended it); every other code reports a failed connection.
    static constexpr int NormalDisconnect = 1;
    // A session that ends because the program closes ends normally.
    static constexpr int DisconnectOnExit = NormalDisconnect;
    // Progress value that tells the store's progress view the link is gone.
    static constexpr int StorageProgressClosed = -1;

    explicit DeviceSessions(MainWindow *window);
    ~DeviceSessions() override;

    // Session of a device number (1 to 3); null while none exists.
    T830Object *session(int deviceNumber) const;
    T830Object *currentSession() const { return session(m_currentDevice); }
    int currentDeviceNumber() const { return m_currentDevice; }

    bool isConnected() const { return m_connected; }
    void setConnected(bool connected) { m_connected = connected; }
    // Set when the user confirmed a store stop and reset: the next report of a
    // lost connection shows no failure.
    bool isResetConfirmed() const { return m_resetConfirmed; }
    void markResetConfirmed() { m_resetConfirmed = true; }

    LoadDialog *loadDialog() const { return m_loadDialog; }
    bool isFirstPackageReceived() const { return m_firstPackageReceived; }

    // The device button was pressed: the connection entry opens, to connect
    // or to end the connection the button holds.
    void connectDevice();
    void createObject(int deviceNumber);
    void onObjectDisconnected(int deviceNumber, int code);
    // Ends the connection of the current device: forced when the link is
    // already lost, else after the user agreed.
    void closeDeviceConnection(bool forced);

    void showLoadDialog();
    void closeLoadDialog();
    void stepLoadDialog();

    // The picture of a device button: its numbered connection or the add-device look.
    void showDeviceButtonLook(int deviceNumber, bool connected);

signals:
    // The connection entry opened for a new connection.
    void connectionEntryOpened();

private:
    void connectSession(T830Object *session);
    // A session took a device over or let it go: its device button shows which.
    void onSessionSlotConnectionChanged(int deviceNumber, bool connected);
    // A session took a device over: fresh status for the new device.
    void onSessionTookOver();
    void onConnectionMenusEnabled(bool enabled);
    // Files follows the link: enabled while a TCP/IP connection is up.
    void updateFilesButton(bool connectionUp);
    ConnectDeviceButton *deviceButton(int deviceNumber) const;

    MainWindow *m_window;
    // The frame count of the sessions, made with the first session's link.
    OnScreenLabelText *m_frameCount = nullptr;
    DialogSessionHost m_sessionHost;
    T830Object *m_sessions[DeviceSlotCount] = {};
    // Sessions whose connection ended, until their deferred deletion.
    QList<QPointer<T830Object>> m_endedSessions;
    QPointer<LoadDialog> m_loadDialog;
    int m_currentDevice = 0;
    bool m_connected = false;
    bool m_firstPackageReceived = false;
    bool m_resetConfirmed = false;
};
