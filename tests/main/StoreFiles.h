#pragma once

// Readers of the files a store run writes: its records and configuration,
// and the record a block of the instrument makes.
#include "DataBuilders.h"
#include "StoreJobConCurrent.h"
#include "StoreRecordTypes.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <algorithm>
#include <cstring>
#include <memory>

namespace StoreBytes {

template <typename T>
T at(const QByteArray &bytes, int offset)
{
    T value;
    std::memcpy(&value, bytes.constData() + offset, sizeof value);
    return value;
}

inline QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A record's time stamp and texts, after its values.
constexpr quint64 TailSize = 456;

struct StoredFile
{
    ELEMENT_CONFIG_TYPE config;
    QByteArray data;
    quint64 count() const { return config.m_onePacketSize ? quint64(data.size()) / config.m_onePacketSize : 0; }
    QByteArray record(int i) const
    {
        return data.mid(int(i * config.m_onePacketSize), int(config.m_onePacketSize));
    }
};

inline StoredFile readStore(const QString &path)
{
    StoredFile file;
    const QByteArray config = fileBytes(StoreJobConCurrent::configFileName(path));
    std::memset(&file.config, 0, sizeof file.config);
    std::memcpy(&file.config, config.constData(), std::min<std::size_t>(config.size(), sizeof file.config));
    file.data = fileBytes(path);
    return file;
}

// The record of the block without its time stamp and texts.
inline QByteArray recordBody(const QByteArray &block, const ELEMENT_CONFIG_TYPE &config)
{
    if (block.size() != int(sizeof(G_GLOBAL_DATA_TABLE_TYPE)))
        return QByteArray("(no block)");
    std::unique_ptr<G_GLOBAL_DATA_TABLE_TYPE> table(new G_GLOBAL_DATA_TABLE_TYPE);
    std::memcpy(table.get(), block.constData(), sizeof *table);
    const QByteArray record = DataBuilders::storedRecord(*table, config);
    return record.left(record.size() - int(TailSize));
}

} // namespace StoreBytes
