/*
 * Exports, saves and loads captured ride-through data and keeps the settings that go with it. An
 * export, a save or a load first makes sure no load is running, then gets its path from the stored
 * settings or from the user, and hands the file work to fileExport or fileSaveLoad. A load raises
 * the loading flag before the loader starts; slotSetConfig lowers it once the header is applied,
 * or slotLoadRecordLost when the record is given up. The export item mask is stored separately for
 * each item, under a key holding the item's number.
 */
#include "GcfgDataLVRT.h"

#include "ConfigModelHost.h"
#include "FileNameChecks.h"
#include "GPowerAnalyzer.h"
#include "GcfgDataSystem.h"
#include "GcfgStoreSetting.h"
#include "LvrtFileExport.h"
#include "LvrtFileSaveLoad.h"
#include "SettingsKeys.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>

namespace {

const char DefaultFileName[] = "File";
const char CsvSuffix[] = ".csv";
const char DataFileSuffix[] = ".ssf";
const char AutoNameFormat[] = "yyyy-MM-dd-hh-mm-ss";
// Quantities an LVRT item can export: seven of one element, twelve of a
// three-phase wiring group.
constexpr int ElementItemsMask = 0x7F;
constexpr int ThreePhaseItemsMask = 0xFFF;

// Lets callers join folder and file name by plain concatenation: "data" becomes "data/", while
// "data/" stays as it is.
QString withSlash(const QString &folder)
{
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

} // namespace

LvrtExportSettings GcfgDataLVRT::exportSettings() const
{
    LvrtExportSettings settings;
    settings.item = getCurrentElement();
    settings.itemMask = quint32(getExportItemMask());
    // Only a wiring group fills this field; a single element leaves it at its initial value. Item
    // 9, for example, asks for the mask of group 1.
    if (settings.item >= FirstWiringItem && settings.item <= LastItem)
        settings.groupElementMask = quint32(getWiringElementMask(settings.item - FirstWiringItem));
    settings.beginRatio = exportBegin;
    settings.endRatio = exportEnd;
    // The struct's own initial value serves as the default when the key is not stored.
    settings.timePerDiv = configValue(QString(SettingsKeys::GuiLvrtExportTimePerDiv), settings.timePerDiv).toString();
    return settings;
}

void GcfgDataLVRT::setLoading(bool on)
{
    if (loading == on)
        return;
    // Changed before the signal goes out, so a directly connected slot that calls isLoading()
    // already gets the new state.
    loading = on;
    emit sigLoadingChanged(on);
}

// The caller has to return on true. The refusal goes only to the log, with `what` naming the
// refused action; the user gets no message from here.
bool GcfgDataLVRT::refusedWhileLoading(const char *what) const
{
    if (loading)
        qWarning("GcfgDataLVRT: %s refused while a data file is loading", what);
    return loading;
}

void GcfgDataLVRT::exportData()
{
    if (refusedWhileLoading("export"))
        return;
    // Building the name can already create the export folder, even if one of the checks below then
    // ends the export.
    const QString fileName = buildExportFileName();
    if (getExportItemMask() == 0) {
        ConfigModelHost::showInformation(QString(), tr("Please select at least one measurement item!"));
        return;
    }
    if (packetCnt != 0 && wavePointCnt != 0)
        fileExport->startExport(fileName, wavePointCnt, qint32(packetCnt));
    else
        ConfigModelHost::showInformation(QString(), tr("No data export!"));
}

QString GcfgDataLVRT::buildExportFileName() const
{
    const QString folder = withSlash(configValue(QString(SettingsKeys::GuiLvrtFilePath), GcfgDataSystem::defaultDataFolder()).toString());
    // mkdir() makes only the last folder of the path, so its parent must exist. A failure is
    // logged and the name is still returned.
    if (!QDir(folder).exists() && !QDir::root().mkdir(folder))
        qWarning().noquote() << QStringLiteral("Cannot make the export folder %1").arg(folder);
    QString name;
    if (configValue(QString(SettingsKeys::GuiLvrtAutoFileSwitch), true).toBool()) {
        name = GPowerAnalyzer::instance()->dataDateTime().toString(QLatin1String(AutoNameFormat));
    } else {
        name = configValue(QString(SettingsKeys::GuiLvrtFileName), QString::fromLatin1(DefaultFileName)).toString();
        // A stem from an older configuration could lead out of the folder.
        if (!FileNameChecks::isValidSaveName(name))
            name = QString::fromLatin1(DefaultFileName);
        // The stem gets a number only when it is taken. With "File" and an index of 3 the result
        // is File4.csv; with index 0 it is File1.csv if File.csv exists, and File.csv otherwise.
        const quint64 used = GcfgStoreSetting::calcFileNameIndex(folder, name);
        if (used != 0 || QFileInfo::exists(folder + name + QLatin1String(CsvSuffix)))
            name += QString::number(used + 1);
    }
    return folder + name + QLatin1String(CsvSuffix);
}

LVRT_CONFIG_DATA GcfgDataLVRT::configForSave() const
{
    LVRT_CONFIG_DATA config;
    config.wavePointCnt = wavePointCnt;
    config.packetCnt = qint32(packetCnt);
    config.msecPerDiv = msecPerDiv;
    if (currentElement >= 0 && currentElement < FirstWiringItem) {
        // One bit per element, so element 2 gives mask 4. The wiring type keeps its initial value
        // here, as it is set only for a group.
        config.elementMask = 1u << currentElement;
    } else if (currentElement >= FirstWiringItem && currentElement <= LastItem) {
        config.elementMask = quint32(getWiringElementMask(currentElement - FirstWiringItem));
        config.wiringType = getWiringType(currentElement - FirstWiringItem);
    }
    return config;
}

void GcfgDataLVRT::saveDataFile()
{
    if (refusedWhileLoading("save"))
        return;
    QString path;
    int answer = PathInvalid;
    // An invalid choice opens the dialog again; only a chosen path or a cancel ends the loop.
    while (answer == PathInvalid)
        answer = browseDataFilePath(SaveMode, &path);
    if (answer == PathChosen)
        fileSaveLoad->startSave(path, configForSave());
}

void GcfgDataLVRT::loadDataFile()
{
    if (refusedWhileLoading("load"))
        return;
    QString path;
    int answer = PathInvalid;
    while (answer == PathInvalid)
        answer = browseDataFilePath(LoadMode, &path);
    if (answer != PathChosen)
        return;
    // Raised before the loader is called, so that even an answer arriving at once finds the flag
    // set and can lower it.
    setLoading(true);
    fileSaveLoad->startLoad(path);
}

int GcfgDataLVRT::browseDataFilePath(int mode, QString *path)
{
    // Both modes start in the folder of the last accepted save, because a load returns before the
    // key is written.
    const QString start = configValue(QString(SettingsKeys::GuiLvrtSaveFilePath), GcfgDataSystem::defaultDataFolder()).toString();
    QString chosen = ConfigModelHost::chooseFile(tr("Select Path"), start,
                                                 mode == LoadMode ? ConfigModelHost::OpenFile : ConfigModelHost::SaveFile);
    if (chosen.isEmpty())
        return PathCancelled;
    // The comparison is case-sensitive: "run" becomes "run.ssf", and "run.ssf" is left alone.
    if (!chosen.endsWith(QLatin1String(DataFileSuffix)))
        chosen += QLatin1String(DataFileSuffix);

    if (mode == LoadMode) {
        if (QFileInfo::exists(chosen)) {
            *path = chosen;
            return PathChosen;
        }
        // A yes is passed on as PathInvalid, which makes the loop in loadDataFile ask again; a no
        // ends it like a cancel.
        return ConfigModelHost::userConfirms(QString(), tr("File name not valid. Do you want to select again"))
                   ? PathInvalid
                   : PathCancelled;
    }

    const QFileInfo file(chosen);
    QString folder = file.absolutePath();
    // Stops at one character so that the root folder "/" is not cut down to an empty string.
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    qDebug().noquote() << "currentDirStr: " + folder;
    if (!FileNameChecks::isValidSaveName(file.baseName().trimmed()) || folder.isEmpty()) {
        ConfigModelHost::showInformation(QString(), tr("File name not valid. Please select again"));
        return PathInvalid;
    }
    if (!FileNameChecks::isWritableFolder(folder)) {
        ConfigModelHost::showInformation(QString(),
                                         tr("This path does not have permission to access. Please select again"));
        return PathInvalid;
    }
    // Written only after the name and folder checks, so a refused folder never becomes the start
    // of the next dialog.
    setConfigValue(QString(SettingsKeys::GuiLvrtSaveFilePath), folder);
    *path = chosen;
    return PathChosen;
}

void GcfgDataLVRT::browseExportFilePath()
{
    const QString start = configValue(QString(SettingsKeys::GuiLvrtFilePath), GcfgDataSystem::defaultDataFolder()).toString();
    const QString chosen = ConfigModelHost::chooseFolder(tr("Select Path"), start);
    if (chosen.isEmpty())
        return;
    if (!FileNameChecks::isWritableFolder(chosen)) {
        ConfigModelHost::showInformation(QString(),
                                         tr("This path does not have permission to write data. Please select again"));
        return;
    }
    setConfigValue(QString(SettingsKeys::GuiLvrtFilePath), chosen);
    updateExportView("filePath", "text", chosen);
}

void GcfgDataLVRT::slotSetConfig(const LVRT_CONFIG_DATA &data)
{
    // The loader checks only the file's size and marker: counts and a time
    // that no capture can have would reach the export and the plot as they are.
    if (data.magic != LVRT_CONFIG_DATA::Marker || data.wavePointCnt < 0 || data.packetCnt < 0 || data.msecPerDiv <= 0) {
        qWarning("GcfgDataLVRT: refused a data file with %d points, %d packets, %d ms per division",
                 data.wavePointCnt, data.packetCnt, data.msecPerDiv);
        // A loaded record behind such a header is no capture to show.
        if (loading)
            slotLoadRecordLost();
        // Comes after the loading flag is lowered, so the model no longer counts as loading while
        // the message is shown.
        slotLoadFileError();
        return;
    }
    // Sent before any field changes: directly connected slots still see the counts and status of
    // the previous data.
    emit sigLoadStarted();
    packetCnt = data.packetCnt;
    wavePointCnt = data.wavePointCnt;
    status = LoadedFromFile;
    msecPerDiv = data.msecPerDiv;
    emit sigMsecDivChanged(msecPerDiv);
    updateSettingView("timePerDiv", "currItem", timeDivText(unsigned(msecPerDiv)));
    loadedElementMask = int(data.elementMask);
    loadedWiringType = data.wiringType;
    // displayMapKey gives the key of the present item or of the loaded data, so status and header
    // values must be in place before this loop. Window 1 starts with function 0; lists 0, 2, 3 and
    // 4 are emptied.
    for (int window = 0; window < DisplayListCount; ++window)
        setConfigValue(displayMapKey(window), window == 1 ? QStringLiteral("0") : QString());
    emit sigRefreshItemWidget();
    // Lowered before sigLvrtCalcFinished, because nothing may read the record while isLoading() is
    // true and receivers of that signal may want to.
    setLoading(false);
    emit sigLvrtCalcFinished();
}

void GcfgDataLVRT::slotLoadFileError()
{
    ConfigModelHost::showInformation(QString(), tr("File error!"));
}

void GcfgDataLVRT::slotLoadRecordLost()
{
    // The status is reset while the flag is still up, so receivers of sigLoadingChanged(false) do
    // not take the lost record for valid data.
    setStatus(NoData);
    setLoading(false);
}

void GcfgDataLVRT::setAutoFileSwitch(bool on)
{
    // The name field is usable only with automatic names off, since buildExportFileName ignores
    // the stored name otherwise.
    updateExportView("fileName", "enabled", !on);
    setConfigValue(QString(SettingsKeys::GuiLvrtAutoFileSwitch), on);
}

void GcfgDataLVRT::setExportFileName(const QString &text)
{
    const QString stored =
        configValue(QString(SettingsKeys::GuiLvrtFileName), QString::fromLatin1(DefaultFileName)).toString();
    QString name = text.trimmed();
    // Blank input means keep the present name; it still passes through the check below and is
    // written again.
    if (name.isEmpty())
        name = stored;
    if (!FileNameChecks::isValidSaveName(name)) {
        ConfigModelHost::showInformation(QString(), tr("File name not valid. Please select again"));
        // Puts the stored name back into the field, so the page does not go on showing a refused
        // one.
        updateExportView("fileName", "text", stored);
        return;
    }
    updateExportView("fileName", "text", name);
    setConfigValue(QString(SettingsKeys::GuiLvrtFileName), name);
}

void GcfgDataLVRT::setExportFilePath(const QString &text)
{
    setConfigValue(QString(SettingsKeys::GuiLvrtFilePath), text);
}

int GcfgDataLVRT::getExportItemMask() const
{
    // An item with no stored mask counts as having everything selected. A stored 0 is kept as it
    // is, and exportData refuses it.
    return configValue(QString(SettingsKeys::GuiLvrtElementExportItemMaskFormat).arg(currentElement), allItemsMask(-1))
        .toInt();
}

void GcfgDataLVRT::setExportItemMask(int mask)
{
    setConfigValue(QString(SettingsKeys::GuiLvrtElementExportItemMaskFormat).arg(currentElement), mask);
}

void GcfgDataLVRT::resetExportItemMask(int group)
{
    if (group < 0 || group >= WiringGroupCount)
        return;
    // Writes the group's own key whatever item is shown: group 1 resets the mask of item 9 to
    // 0xFFF if its wiring is three-phase, else to 0x7F.
    setConfigValue(QString(SettingsKeys::GuiLvrtElementExportItemMaskFormat).arg(group + FirstWiringItem),
                   allItemsMask(group));
}

int GcfgDataLVRT::allItemsMask(int group) const
{
    const int item = group < 0 ? getCurrentElement() : group + FirstWiringItem;
    return isThreePhaseWiring(item) ? ThreePhaseItemsMask : ElementItemsMask;
}
