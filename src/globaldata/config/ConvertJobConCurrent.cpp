#include "ConvertJobConCurrent.h"

#include <QDebug>
#include <QFile>

#include <cstring>

ConvertJobConCurrent::ConvertJobConCurrent(QObject *parent)
    : QObject(parent)
{
    std::memset(&m_config, 0, sizeof m_config);
}

bool ConvertJobConCurrent::loadConfig(const QString &path)
{
    qDebug() << "loadConfigName:" << path;
    std::memset(&m_config, 0, sizeof m_config);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning() << "Open file:" << path << " error:" << file.errorString();
        return false;
    }
    const qint64 read = file.read(reinterpret_cast<char *>(&m_config), sizeof m_config);
    if (read != qint64(sizeof m_config)) {
        qWarning() << "operatedBytes= " << sizeof m_config << ", actuallyBytes= " << read
                   << ", status= " << int(file.error()) << ", error= " << file.errorString();
        if (read < 0)
            std::memset(&m_config, 0, sizeof m_config);
    }
    m_itemSetting.setMasksFromConfig(m_config);
    qDebug() << "magic:" << Qt::hex << m_config.magic << "m_packetCount " << m_config.m_packetCount
             << "m_onePacketSize " << m_config.m_onePacketSize;
    return true;
}
