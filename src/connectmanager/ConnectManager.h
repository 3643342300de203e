#pragma once

#include "LinkCommands.h"
#include "IODeviceInterface.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>

// The single road from the program to its instrument: loads the I/O-device
// plug-ins, starts a connection over the chosen transport, identifies the
// instrument and carries every command to the device of the latest connection.
class ConnectManager : public QObject
{
    Q_OBJECT

public:
    static constexpr int ConnectTimeoutMs = 10000;
    static constexpr const char *IdentityQuery = LinkCommands::IdentityQuery.latin1();
    static constexpr int IdentityAttempts = 2;
    // maker, model, serial number, version
    static constexpr int IdentityFieldCount = 4;
    static constexpr int IdentityModelField = 1;
    static constexpr int IdentityVersionField = 3;
    static constexpr const char *PluginFolderName = "plugins";

    // Model texts of the family, tested in this order against the model field.
    static const QStringList &acceptedModels();
    // Model and version of an identity reply of the family; false (with a log
    // line) for a reply too short or of a foreign model.
    static bool parseIdentity(const QByteArray &reply, QString *model, QString *version);
    // The folder beside the executable that the process-wide object loads from.
    static QString defaultPluginFolder();

    // The process-wide object, loading its plug-ins on the first call.
    static ConnectManager *instance();

    // Loads every plug-in library found in `pluginFolder`.
    explicit ConnectManager(const QString &pluginFolder, QObject *parent = nullptr);
    ~ConnectManager() override;

    QList<IODeviceInterface::Type> deviceTypes() const;
    int connectTcp(const QString &address, int port);
    int connectGpib(int address);
    int connectUsb(const QString &deviceId);

    int sendCommand(const QString &command);
    int sendBytes(const QByteArray &data);

    QString modelName() const { return m_modelName; }
    QString version() const { return m_version; }
    IODeviceInterface *currentDevice() const { return m_currentDevice; }
    int currentId() const { return m_currentId; }

    // Test seam: a shorter wait for the connected state.
    void setConnectTimeout(int milliseconds) { m_timeoutTimer.setInterval(milliseconds); }

signals:
    void deviceConnected(IODeviceInterface *ioDev, int id);
    void connectStateChanged(IODeviceInterface::Type type, IODeviceInterface::State state);

public slots:
    void onConnectStateChanged(int id, IODeviceInterface::State state);
    void onTimeout();

private:
    void loadDevicePlugins(const QString &folder);
    void deletePlugins();
    int startConnection(IODeviceInterface::Type type, const CONNECT_PARM_S &parameters);
    // The device id when the instrument is accepted, -1 when it is refused.
    int identityAuthentication(int id, IODeviceInterface *device);

    // Root objects are per library and process: another manager over the same
    // folder shares them, so they are tracked rather than assumed alive.
    QList<QPointer<IODeviceInterface>> m_plugins;
    QPointer<IODeviceInterface> m_currentDevice;
    int m_currentId = -1;
    QTimer m_timeoutTimer;
    bool m_identified = false;
    QString m_modelName;
    QString m_version;
};
