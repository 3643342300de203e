#pragma once

#include <QByteArray>
#include <QJsonObject>

// Builders of the shell's messages to its copies: compact JSON objects, one per
// datagram, keys in ascending order.
class Command
{
public:
    static QByteArray build(const QString &name);
    static QByteArray serialise(const QJsonObject &message);
    static QByteArray curProcessIndex(int index);
    // A "language" message reduced to what it means: the command and its
    // index, 0 (English) or 1 (the translation). This is what the shell
    // stores and replays, so nothing else of a copy's message survives.
    static QJsonObject language(const QJsonObject &message);
    // Longer stored text than any reduced message is not the shell's own.
    static constexpr int MaxStoredLanguageSize = 256;
    // The message to replay from the text stored in "shell.ini"; false when
    // the text cannot be one the shell stored.
    static bool storedLanguage(const QByteArray &stored, QJsonObject *message);

    static QByteArray show() { return build(QStringLiteral("show")); }
    static QByteArray btnStates() { return build(QStringLiteral("btnStates")); }
    static QByteArray connect() { return build(QStringLiteral("connect")); }
    static QByteArray help() { return build(QStringLiteral("help")); }

    static QByteArray start() { return build(QStringLiteral("start")); }
    static QByteArray single() { return build(QStringLiteral("single")); }
    static QByteArray integStart() { return build(QStringLiteral("integStart")); }
    static QByteArray integStop() { return build(QStringLiteral("integStop")); }
    static QByteArray integSet() { return build(QStringLiteral("integSet")); }
    static QByteArray indepIntegSwitch() { return build(QStringLiteral("indepIntegSwitch")); }
    static QByteArray storeStart() { return build(QStringLiteral("storeStart")); }
    static QByteArray storeStop() { return build(QStringLiteral("storeStop")); }
    static QByteArray storeSet() { return build(QStringLiteral("storeSet")); }
    static QByteArray numeric() { return build(QStringLiteral("numeric")); }
    static QByteArray wave() { return build(QStringLiteral("wave")); }
    static QByteArray vector() { return build(QStringLiteral("vector")); }
    static QByteArray bar() { return build(QStringLiteral("bar")); }
    static QByteArray trend() { return build(QStringLiteral("trend")); }
    static QByteArray combine() { return build(QStringLiteral("combine")); }
    static QByteArray iec() { return build(QStringLiteral("iec")); }
    static QByteArray fft() { return build(QStringLiteral("fft")); }
    static QByteArray flicker() { return build(QStringLiteral("flicker")); }
    static QByteArray printSettings() { return build(QStringLiteral("printSettings")); }
    static QByteArray save() { return build(QStringLiteral("save")); }
    static QByteArray measure() { return build(QStringLiteral("measure")); }
    static QByteArray configure() { return build(QStringLiteral("configure")); }
    static QByteArray screenshot() { return build(QStringLiteral("screenshot")); }
    static QByteArray fileManager() { return build(QStringLiteral("filemanager")); }
    static QByteArray motor() { return build(QStringLiteral("motor")); }
    static QByteArray rawData() { return build(QStringLiteral("rawData")); }
    static QByteArray cycle() { return build(QStringLiteral("cycle")); }
    static QByteArray xy() { return build(QStringLiteral("xy")); }
    static QByteArray lvrt() { return build(QStringLiteral("lvrt")); }
    static QByteArray masterSlave() { return build(QStringLiteral("masterSlave")); }
    static QByteArray replay() { return build(QStringLiteral("replay")); }
};
