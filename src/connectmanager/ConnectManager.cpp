/*
 * Finds I/O-device plug-ins in a folder, starts connections through them and checks that the
 * instrument at the other end belongs to the accepted family. A connect call picks the first
 * plug-in of the wanted transport, starts a single-shot timer and keeps the returned id. The
 * plug-in's state signal then leads to an identity query, and a Connected state is passed on to
 * listeners only when the reply names a known model. Commands go to the current device under the
 * latest id.
 */
#include "ConnectManager.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QLibrary>
#include <QPluginLoader>

namespace {
// Read the whole reply, however long.
constexpr int ReadEverything = -1;
ConnectManager *g_instance = nullptr;
}

const QStringList &ConnectManager::acceptedModels()
{
    static const QStringList models{QStringLiteral("R9"),     QStringLiteral("Orbit55"), QStringLiteral("KVR600"),
                                    QStringLiteral("KVR400"), QStringLiteral("KVR500"),  QStringLiteral("KVX700"),
                                    QStringLiteral("KVX800")};
    return models;
}

QString ConnectManager::defaultPluginFolder()
{
    return QCoreApplication::applicationDirPath() + QLatin1Char('/') + QLatin1String(PluginFolderName);
}

ConnectManager *ConnectManager::instance()
{
    if (!g_instance) {
        g_instance = new ConnectManager(defaultPluginFolder());
        // The devices' threads stop before the application object goes.
        qAddPostRoutine([] {
            delete g_instance;
            g_instance = nullptr;
        });
    }
    return g_instance;
}

ConnectManager::ConnectManager(const QString &pluginFolder, QObject *parent)
    : QObject(parent)
{
    IODeviceInterface::registerMetaTypes();
    m_timeoutTimer.setSingleShot(true);
    m_timeoutTimer.setInterval(ConnectTimeoutMs);
    connect(&m_timeoutTimer, &QTimer::timeout, this, &ConnectManager::onTimeout);
    loadDevicePlugins(pluginFolder);
}

ConnectManager::~ConnectManager()
{
    deletePlugins();
}

void ConnectManager::deletePlugins()
{
    // A root object that another manager has already deleted reads as null here, and deleting null
    // does nothing.
    for (const QPointer<IODeviceInterface> &plugin : qAsConst(m_plugins))
        delete plugin.data();
    m_plugins.clear();
}

void ConnectManager::loadDevicePlugins(const QString &folder)
{
    deletePlugins();
    m_currentDevice = nullptr;

    const QDir dir(folder);
    const QStringList files = dir.entryList(QDir::Files, QDir::Unsorted);
    for (const QString &file : files) {
        const QString path = dir.absoluteFilePath(file);
        if (!QLibrary::isLibrary(path))
            continue;
        // The loader may go out of scope at the end of each round: its destructor does not unload
        // the library, so the root object stays usable.
        QPluginLoader loader(path);
        auto *device = qobject_cast<IODeviceInterface *>(loader.instance());
        if (!device)
            continue;
        m_plugins.append(device);
        connect(device, &IODeviceInterface::stateChanged, this, &ConnectManager::onConnectStateChanged);
        qDebug() << "Load interface, type = " << device->type();
        // Gives the manager a current device before any connection is started. With several TCP
        // plug-ins the last one listed stays, whereas startConnection() takes the first of a type.
        if (device->type() == IODeviceInterface::TcpType)
            m_currentDevice = device;
    }
}

QList<IODeviceInterface::Type> ConnectManager::deviceTypes() const
{
    QList<IODeviceInterface::Type> types;
    for (IODeviceInterface *plugin : m_plugins) {
        if (plugin && !types.contains(plugin->type()))
            types.append(plugin->type());
    }
    return types;
}

int ConnectManager::connectTcp(const QString &address, int port)
{
    return startConnection(IODeviceInterface::TcpType, CONNECT_PARM_S{address, port});
}

int ConnectManager::connectGpib(int address)
{
    return startConnection(IODeviceInterface::GpibType, CONNECT_PARM_S{QString::number(address), 0});
}

int ConnectManager::connectUsb(const QString &deviceId)
{
    return startConnection(IODeviceInterface::UsbType, CONNECT_PARM_S{deviceId, 0});
}

int ConnectManager::startConnection(IODeviceInterface::Type type, const CONNECT_PARM_S &parameters)
{
    // Cleared first, so that an Unconnected report during the new attempt is not judged by the
    // identity of the previous instrument.
    m_identified = false;
    IODeviceInterface *plugin = nullptr;
    for (IODeviceInterface *candidate : qAsConst(m_plugins)) {
        if (candidate && candidate->type() == type) {
            plugin = candidate;
            break;
        }
    }
    if (!plugin)
        return -1;

    m_currentDevice = plugin;
    // Starting a running timer restarts it, so a new attempt gets the full wait even if an earlier
    // one was still pending.
    m_timeoutTimer.start();
    // The id is known before the plug-in can report a state for it.
    m_currentId = plugin->connectDevice(parameters);
    return m_currentId;
}

int ConnectManager::sendCommand(const QString &command)
{
    return sendBytes(command.toLatin1());
}

int ConnectManager::sendBytes(const QByteArray &data)
{
    if (m_currentDevice)
        m_currentDevice->writeAsync(m_currentId, data, false);
    // The result is 0 with or without a device, so it tells the caller nothing about delivery.
    return 0;
}

void ConnectManager::onConnectStateChanged(int id, IODeviceInterface::State state)
{
    // Reports for any id but the latest are dropped, so an earlier connection that ends late
    // cannot disturb the current one.
    if (id != m_currentId)
        return;
    qDebug() << "State changed, id  = " << id << "state = " << int(state);

    // sender() is null when this slot is called directly instead of through a signal; the current
    // device then stands in.
    auto *device = qobject_cast<IODeviceInterface *>(sender());
    if (!device)
        device = m_currentDevice;
    if (!device)
        return;

    if (state == IODeviceInterface::Connected) {
        // The time limit covers only the way to the Connected state. The identity exchange that
        // follows is outside it.
        m_timeoutTimer.stop();
        if (identityAuthentication(id, device) < 0)
            state = IODeviceInterface::Unconnected;
    } else if (state == IODeviceInterface::Unconnected && !m_identified) {
        // Never identified: the time-out or the identity check reports it.
        device->disconnectDevice(id);
        return;
    }
    // For an accepted instrument deviceConnected has already been emitted by now; a refused one is
    // announced here as Unconnected.
    emit connectStateChanged(device->type(), state);
}

bool ConnectManager::parseIdentity(const QByteArray &reply, QString *model, QString *version)
{
    // A reply "maker,R9,123,1.02" gives model "R9" and version "1.02". Empty fields are dropped
    // before the count, so "maker,R9,,1.02" has only three and is refused.
    const QStringList fields = QString::fromLocal8Bit(reply).split(QLatin1Char(','), Qt::SkipEmptyParts);
    // A reply without all four fields cannot name a model of the family:
    // it is refused like a foreign one, so the caller hears of the failure.
    if (fields.size() < IdentityFieldCount) {
        qWarning() << "Identity reply too short: " << fields.size() << "fields";
        return false;
    }
    const QString &candidate = fields.at(IdentityModelField);
    for (const QString &known : acceptedModels()) {
        // A partial match is enough: "KVR500-2" passes because it contains "KVR500", and the whole
        // field becomes the model name.
        if (candidate.contains(known, Qt::CaseSensitive)) {
            *model = candidate;
            *version = fields.at(IdentityVersionField).trimmed();
            return true;
        }
    }
    qDebug() << "DEVICE NAME error! " << candidate;
    return false;
}

int ConnectManager::identityAuthentication(int id, IODeviceInterface *device)
{
    QByteArray reply;
    // The second attempt runs only when the write failed or the read brought nothing. A reply that
    // arrived but is refused is not asked for again.
    for (int attempt = 0; attempt < IdentityAttempts && reply.isEmpty(); ++attempt) {
        if (device->write(id, QByteArray(IdentityQuery)) > 0)
            reply = device->read(id, ReadEverything);
    }
    if (reply.isEmpty()) {
        qWarning() << "No identity reply, id = " << id;
        // An Unconnected report caused by this call is swallowed in onConnectStateChanged() while
        // m_identified is false; the -1 makes the caller announce the failure instead.
        device->disconnectDevice(id);
        return -1;
    }

    QString model;
    QString version;
    if (!parseIdentity(reply, &model, &version)) {
        device->disconnectDevice(id);
        return -1;
    }
    // Model and version are stored before the signal goes out, so that slots connected to it can
    // already read them.
    m_modelName = model;
    m_version = version;
    m_identified = true;
    emit deviceConnected(device, id);
    return id;
}

void ConnectManager::onTimeout()
{
    if (!m_currentDevice)
        return;
    m_currentDevice->disconnectDevice(m_currentId);
    qDebug() << "Time out!";
    // Emitted by hand because the device's own report is not passed on for a connection that was
    // never identified.
    emit connectStateChanged(m_currentDevice->type(), IODeviceInterface::Unconnected);
}
