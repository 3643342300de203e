/*
 * Handles where data files and screenshots are saved and what they are called. The handlers for
 * browsing and for base names come in pairs that pass a SaveTarget to chooseFolder or
 * changeBaseName, so both kinds of file follow the same checks. Choices are stored in the main
 * window's configuration, and the page is updated to show what is in force. storePathChanged goes
 * out only after the new value is stored, so that a listener reading the configuration finds it
 * there.
 */
#include "GcfgDataSystem.h"

#include "ConfigModelHost.h"
#include "SettingsKeys.h"
#include "SystemCommands.h"

#include <QDebug>
#include <QSettings>
#include <QTemporaryFile>

// What data files and screenshots differ in: the folder, the probe that
// tests it, the base name and the controls that show them.
struct GcfgDataSystem::SaveTarget
{
    // A function and not a stored path, so the default folder is worked out at the moment it is
    // needed.
    QString (*defaultFolder)();
    QLatin1String folderKey;
    // Added after the random part of the probe's name, so the folder is tried with the file
    // extension that will be written there.
    const char *probeSuffix;
    const char *folderEdit;
    // True when a newly chosen folder must be announced with storePathChanged; screenshots do not
    // announce theirs.
    bool tellsStore;
    QLatin1String nameKey;
    const char *defaultName;
    // For screenshots this is imageNameSwitch, which is the name edit in spite of its name.
    const char *nameEdit;
};

// The values are matched to the fields by position, so a new field in SaveTarget needs a value at
// the same place in both targets.
const GcfgDataSystem::SaveTarget GcfgDataSystem::DataFiles = {
    &GcfgDataSystem::defaultDataFolder, SettingsKeys::SysSaveFilePath, "R9.csv", "filePath", true,
    SettingsKeys::SysSaveFileName, DefaultFileName, "fileName"};
const GcfgDataSystem::SaveTarget GcfgDataSystem::ScreenShots = {
    &GcfgDataSystem::defaultImageFolder, SettingsKeys::SysScreenShotPath, "R9.png", "screenShotEdit", false,
    SettingsKeys::SysScreenShotName, DefaultImageName, "imageNameSwitch"};

namespace {

// The instrument's command takes 1 for the PC and 0 for itself.
constexpr int PositionWordPc = 1;
constexpr int PositionWordInstrument = 0;

} // namespace

// May return null, either without a host or when the host has no configuration. Callers must check
// the result; the warning has been written by then.
QSettings *GcfgDataSystem::windowConfiguration()
{
    ConfigModelHost *host = ConfigModelHost::current();
    QSettings *config = host ? host->configuration() : nullptr;
    if (!config)
        qWarning("No main window configuration for the save settings");
    return config;
}

namespace {

// A base name becomes part of a file name: one that would leave the folder,
// name no file, or hold a control character counts as no entry.
bool isUsableBaseName(const QString &name)
{
    // The two dot names refer to folders, so they can never be the name of a file.
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (const QChar c : name) {
        // Both kinds of slash are refused on every platform: "run/1" and "run\1" fail, while "run
        // 1" passes.
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control)
            return false;
    }
    return true;
}

} // namespace

void GcfgDataSystem::storePositionChanged(const QVariant &value, int index)
{
    Q_UNUSED(value)
    const bool onPc = index == ConfigModelHost::SaveToPc;
    // The command has its own numbering, so the list index is translated here, whereas the
    // configuration below stores the index itself.
    sendCommand(QString(SystemCommands::StorePosition).arg(onPc ? PositionWordPc : PositionWordInstrument));
    for (const char *control : {"fileSwitch", "filePath", "fileBrowse"})
        updatePage(SystemConfigViewName, control, "enabled", onPc);
    // A missing configuration does not stop the change: the command has been sent and the page
    // follows, only the choice is not kept.
    QSettings *config = windowConfiguration();
    const bool autoName = config ? config->value(SettingsKeys::SysAutoNameSwitch, true).toBool() : true;
    updatePage(SystemConfigViewName, "fileName", "enabled", onPc && !autoName);
    if (config)
        config->setValue(SettingsKeys::SysSaveFilePosition, index);
    emit storePathChanged();
}

void GcfgDataSystem::browseFilePath(const QVariant &value, int channel)
{
    Q_UNUSED(value)
    Q_UNUSED(channel)
    chooseFolder(DataFiles);
}

void GcfgDataSystem::screenShotBrowerClicked(const QVariant &value, int channel)
{
    Q_UNUSED(value)
    Q_UNUSED(channel)
    chooseFolder(ScreenShots);
}

// Asks for a folder, proves that it can be written to and only then stores it. Every early return
// leaves the previous folder in force.
void GcfgDataSystem::chooseFolder(const SaveTarget &target)
{
    ConfigModelHost *host = ConfigModelHost::current();
    QSettings *config = windowConfiguration();
    if (!host || !config)
        return;
    // The dialog opens at the folder in use, or at the target's default when none has been stored.
    const QString start = config->value(target.folderKey, target.defaultFolder()).toString();
    const QString folder = host->chooseDirectory(tr("Select Path"), start);
    // An empty answer means no folder was chosen.
    if (folder.isEmpty())
        return;

    // A file of our own, under a name no existing file has, removed again.
    QTemporaryFile probe(folder + QStringLiteral("/XXXXXX") + QLatin1String(target.probeSuffix));
    // Creating a real file is the test, since it also catches a full or read-only medium that a
    // look at the permissions could miss.
    if (!probe.open()) {
        qWarning().noquote() << "No file can be written in" << folder << ":" << probe.errorString();
        ConfigModelHost::showInformation(QString(),
                                         tr("This path does not have permission to write data. Please select again"));
        return;
    }
    // Closing does not remove the file; that happens when the probe object is destroyed at the end
    // of the function.
    probe.close();

    config->setValue(target.folderKey, folder);
    updatePage(SystemConfigViewName, target.folderEdit, "text", folder);
    if (target.tellsStore)
        emit storePathChanged();
}

// Stores the text as it comes; the write test belongs to chooseFolder.
void GcfgDataSystem::saveFileDirChanged(const QVariant &value, int channel)
{
    Q_UNUSED(channel)
    if (QSettings *config = windowConfiguration())
        config->setValue(SettingsKeys::SysSaveFilePath, value.toString());
}

void GcfgDataSystem::screenShotDirChanged(const QVariant &value, int channel)
{
    Q_UNUSED(channel)
    if (QSettings *config = windowConfiguration())
        config->setValue(SettingsKeys::SysScreenShotPath, value.toString());
}

void GcfgDataSystem::fileNameChanged(const QVariant &value, int channel)
{
    Q_UNUSED(channel)
    changeBaseName(DataFiles, value);
}

void GcfgDataSystem::screenShotNameChanged(const QVariant &value, int channel)
{
    Q_UNUSED(channel)
    changeBaseName(ScreenShots, value);
}

// Stores a usable name or falls back to the one in force. " run1 " becomes "run1"; "a/b" is
// refused and the edit shows the earlier name again.
void GcfgDataSystem::changeBaseName(const SaveTarget &target, const QVariant &value)
{
    QSettings *config = windowConfiguration();
    if (!config)
        return;
    QString name = value.toString().trimmed();
    if (!isUsableBaseName(name)) {
        // An empty entry is treated as a wish to keep the old name and is not worth a warning.
        if (!name.isEmpty())
            qWarning() << "Base name refused:" << name;
        name = config->value(target.nameKey, QLatin1String(target.defaultName)).toString();
    }
    // The page is written even when the name was accepted, because trimming may have changed it.
    updatePage(SystemConfigViewName, target.nameEdit, "text", name);
    config->setValue(target.nameKey, name);
}

void GcfgDataSystem::saveFileCustomNameChanged(const QVariant &value, int channel)
{
    Q_UNUSED(channel)
    const bool on = value.toBool();
    // Automatic names make the typed one irrelevant, so the edit is enabled exactly when the
    // switch is off.
    updatePage(SystemConfigViewName, "fileName", "enabled", !on);
    if (QSettings *config = windowConfiguration())
        config->setValue(SettingsKeys::SysAutoNameSwitch, on);
}

void GcfgDataSystem::screenShotAutoName(const QVariant &value, int channel)
{
    Q_UNUSED(channel)
    const bool on = value.toBool();
    updatePage(SystemConfigViewName, "imageNameSwitch", "enabled", !on);
    if (QSettings *config = windowConfiguration())
        config->setValue(SettingsKeys::SysScreenShotAutoNameSwitch, on);
}
