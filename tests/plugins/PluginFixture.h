#pragma once

#include "IODeviceInterface.h"
#include "LinkThreads.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPluginLoader>
#include <QTest>

// Loads a plug-in the way the program does: from the build's plugins folder
// with Qt's plug-in loader, keeping the root only if it casts to the interface.
inline IODeviceInterface *loadDevicePlugin(const QString &name, QString *error)
{
    QString folder = qEnvironmentVariable("ZENTO_PLUGIN_DIR");
    if (folder.isEmpty())
        folder = QStringLiteral(ZENTO_DEFAULT_PLUGIN_DIR);
    QPluginLoader loader(folder + QStringLiteral("/lib") + name + QStringLiteral(".so"));
    QObject *root = loader.instance();
    if (!root) {
        *error = loader.errorString();
        return nullptr;
    }
    if (loader.metaData().value(QStringLiteral("IID")).toString() != QLatin1String(IODeviceInterface_iid)) {
        *error = QStringLiteral("wrong interface identifier");
        return nullptr;
    }
    return qobject_cast<IODeviceInterface *>(root);
}

// How long a test's cleanup waits for the threads of the links it ended.
constexpr int LinkThreadsEndMs = 10000;

// Records what a plug-in reports, per device id.
class DeviceRecorder : public QObject
{
public:
    explicit DeviceRecorder(IODeviceInterface *plugin)
    {
        connect(plugin, &IODeviceInterface::stateChanged, this,
                [this](int id, IODeviceInterface::State state) { states.append({id, state}); });
        connect(plugin, &IODeviceInterface::packetReceived, this,
                [this](int id, const QByteArray &data) { packets.append({id, data}); });
    }

    QList<IODeviceInterface::State> statesOf(int id) const
    {
        QList<IODeviceInterface::State> result;
        for (const auto &entry : states)
            if (entry.first == id)
                result.append(entry.second);
        return result;
    }

    QList<QByteArray> packetsOf(int id) const
    {
        QList<QByteArray> result;
        for (const auto &entry : packets)
            if (entry.first == id)
                result.append(entry.second);
        return result;
    }

    bool waitForState(int id, IODeviceInterface::State state, int timeoutMs = 5000) const
    {
        return QTest::qWaitFor([&] { return statesOf(id).contains(state); }, timeoutMs);
    }

    QList<QPair<int, IODeviceInterface::State>> states;
    QList<QPair<int, QByteArray>> packets;
};
