// The INI files the program reads, with any content: the settings text the
// instrument sends (written to the store's file and loaded), a copy's
// connection history, the shell's "shell.ini" and the shared
// "ZentoSettings.ini". The first byte picks the file, the rest is its text.
#include "Command.h"
#include "FuzzSupport.h"
#include "PlainIniFormat.h"
#include "Settings.h"
#include "SharedSettings.h"
#include "ShellCommunication.h"
#include "connectwidgetForm.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonObject>
#include <QListWidget>
#include <QSettings>

#include <cstdint>
#include <cstdlib>

namespace {

// The first input byte, modulo Count, picks one of four readers, and the remaining bytes become
// the content of a real file that the program's own classes then read. A reader aborts when a
// result breaks a rule it checks, which the fuzzer records as a crash; the shared file's reader
// has no such check and only exercises the calls. Count is the number of readers and has none of
// its own. The program objects are started once, before the first input.
enum class File { Store, History, ShellIni, SharedIni, Count };

// Truncating removes what a longer earlier input left under the same name. A short write aborts,
// since the reader would otherwise work on text that is not the input.
QString writeFile(const char *name, const char *bytes, size_t size)
{
    const QString path = QString::fromLocal8Bit(FuzzSupport::scratchFolder()) + QLatin1Char('/') + QLatin1String(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes, qint64(size)) != qint64(size))
        std::abort();
    return path;
}

void readStore(const char *bytes, size_t size)
{
    Settings *store = Settings::instance();
    QFile file(store->fileName());
    QDir().mkpath(QFileInfo(file).absolutePath());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        std::abort();
    file.write(bytes, qint64(size));
    // Closing flushes the buffered text, so that load() finds all of it on disk.
    file.close();
    store->load();
    store->value(QStringLiteral("SYS/ipaddress"));
    store->value(QStringLiteral("GUI/UserDef/Function1"));
    store->value(QStringLiteral("SYS/MEASUREMODE"), 0).toInt();
    // Outside text is only ever text: nothing in the file is decoded into another type.
    QSettings stored;
    const QStringList keys = stored.allKeys();
    for (const QString &key : keys) {
        const int type = stored.value(key).userType();
        // A string list is accepted beside a string because Qt's INI reading splits a value at
        // unquoted commas: a,b comes back as two strings.
        if (type != QMetaType::QString && type != QMetaType::QStringList)
            std::abort();
    }
}

void readHistory(const char *bytes, size_t size)
{
    // Declared before the dialog, which gets a pointer to it, and so destroyed after it.
    QSettings configuration(writeFile("R9PcConfig_1.ini", bytes, size), PlainIniFormat::format());
    connectwidgetForm dialog;
    dialog.setConfiguration(&configuration);
    dialog.loadHistory();
    for (const char *name : {"listWidget", "listWidget_GPIB", "listWidget_USB"}) {
        const QListWidget *list = dialog.findChild<QListWidget *>(QLatin1String(name));
        // The addresses and their "Clear All" row, never more.
        if (!list || list->count() > connectwidgetForm::MaxHistoryAddresses + 1)
            std::abort();
    }
}

void readShellIni(const char *bytes, size_t size)
{
    QSettings shellSettings(writeFile("shell.ini", bytes, size), PlainIniFormat::format());
    QJsonObject message;
    // Refusing the stored text is a valid outcome; only an accepted language has its message
    // checked.
    if (!Command::storedLanguage(shellSettings.value(QStringLiteral("Language")).toByteArray(), &message))
        return;
    const QJsonObject param = message.value(QStringLiteral("param")).toObject();
    // The default of -1 makes a missing or non-numeric index fail the check below instead of
    // passing as 0.
    const int index = param.value(QStringLiteral("index")).toInt(-1);
    if (message.size() != 2 || param.size() != 1 || (index != 0 && index != 1))
        std::abort();
}

void readSharedIni(const char *bytes, size_t size)
{
    const QString path = writeFile("ZentoSettings.ini", bytes, size);
    SharedSettings shared(path);
    for (int instance = 1; instance <= 4; ++instance) {
        shared.childPort(instance);
        shared.windowId(instance);
    }
    // A second reader opens the same file while the first still exists.
    ShellCommunication link(path);
    link.shellPort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzSupport::startProgramObjects(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // An empty input has no byte to pick a reader, and size - 1 would wrap round to a huge length.
    if (size == 0)
        return 0;
    const char *text = reinterpret_cast<const char *>(data) + 1;
    const size_t textSize = size - 1;
    // With four readers, a first byte of 6 leaves 2 and picks ShellIni. The remainder never
    // reaches Count, whose case only completes the switch.
    switch (File(data[0] % int(File::Count))) {
    case File::Store: readStore(text, textSize); break;
    case File::History: readHistory(text, textSize); break;
    case File::ShellIni: readShellIni(text, textSize); break;
    case File::SharedIni: readSharedIni(text, textSize); break;
    case File::Count: break;
    }
    return 0;
}
