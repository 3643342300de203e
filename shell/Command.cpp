/*
 * Builds the compact JSON messages of the shell and reduces language messages to a fixed form.
 * Stored text goes through storedLanguage() and then language(), so its result holds just the
 * command and an index of 0 or 1.
 */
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

QJsonObject Command::language(const QJsonObject &message)
{
    // Missing or mistyped values turn into 0 at each step; an index of 5 or -1 ends up as 1 below.
    const int index = message.value(QLatin1String(kParamKey)).toObject().value(QLatin1String(kIndexKey)).toInt();
    return QJsonObject{
        {QLatin1String(kCommandKey), QStringLiteral("language")},
        {QLatin1String(kParamKey), QJsonObject{{QLatin1String(kIndexKey), index == 0 ? 0 : 1}}},
    };
}

bool Command::storedLanguage(const QByteArray &stored, QJsonObject *message)
{
    // Short text that is not valid JSON still succeeds: it parses to an empty object and so gives
    // index 0.
    if (stored.size() > MaxStoredLanguageSize)
        return false;
    *message = language(QJsonDocument::fromJson(stored).object());
    return true;
}

QByteArray Command::curProcessIndex(int index)
{
    return serialise(QJsonObject{
        {QLatin1String(kCommandKey), QStringLiteral("curProcessIndex")},
        {QLatin1String(kParamKey), QJsonObject{{QLatin1String(kIndexKey), index}}},
    });
}
