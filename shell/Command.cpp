#include "Command.h"

#include <QJsonDocument>

namespace {
const char kCommandKey[] = "command";
const char kParamKey[] = "param";
const char kIndexKey[] = "index";
}

QByteArray Command::serialise(const QJsonObject &message)
{
    // QJsonObject keeps its keys sorted, so the compact text has them in ascending order.
    return QJsonDocument(message).toJson(QJsonDocument::Compact);
}

QByteArray Command::build(const QString &name)
{
    return serialise(QJsonObject{{QLatin1String(kCommandKey), name}});
}

QByteArray Command::curProcessIndex(int index)
{
    return serialise(QJsonObject{
        {QLatin1String(kCommandKey), QStringLiteral("curProcessIndex")},
        {QLatin1String(kParamKey), QJsonObject{{QLatin1String(kIndexKey), index}}},
    });
}
