/*
 * Holds the settings and state of the LVRT display: the selected item, the time per division, the
 * remembered wiring types and the functions shown in each window. Values are kept in the
 * configuration through configValue and setConfigValue, and are pushed to the settings and export
 * pages. While the status is LoadedFromFile, the item, wiring and window queries answer from the
 * loaded record, so the live choices stay untouched. initOnConnect sets the state for a new
 * connection, and prepareLvrtMode brings the other measurement settings into line before the mode
 * is used.
 */
#include "GcfgDataLVRT.h"

#include "ConfigModelHost.h"
#include "ConnectManager.h"
#include "GcfgDataMeasure.h"
#include "GcfgDataSystem.h"
#include "GcfgDataWave.h"
#include "GcfgStoreSetting.h"
#include "IODeviceInterface.h"
#include "InstrumentCommands.h"
#include "LvrtFileExport.h"
#include "LvrtFileSaveLoad.h"
#include "SettingsAccess.h"
#include "SettingsKeys.h"
#include "View.h"

#include <QDebug>
#include <QSettings>

namespace {

constexpr int ElementCount = 8;
constexpr int MillisecondsPerSecond = 1000;
constexpr int DefaultUpdateRate = 500;
constexpr int LvrtUpdateRate = 50;
// The measure model's update-rate choice of 50 ms.
constexpr int LvrtUpdateRateChoice = 2;
constexpr int LvrtWavePeriodLength = 50000;
const char LvrtWaveTimeDiv[] = "5ms";
const char ListSeparator[] = "|";
// Time-per-division choices of the LVRT settings page.
constexpr const char *const TimeDivChoices[] = {"200ms", "500ms", "1s", "3s", "6s", "12s", "30s"};
// The functions a single element offers by their index on the item page.
constexpr int ElementFunctionStep = 3;
// With the step of 3, a single element offers the indexes 0, 3, 6, 9, 12, 15 and 18.
constexpr int LastElementFunction = 18;

bool isElementItem(int item)
{
    return item >= 0 && item < GcfgDataLVRT::FirstWiringItem;
}

bool isWiringItem(int item)
{
    return item >= GcfgDataLVRT::FirstWiringItem && item <= GcfgDataLVRT::LastItem;
}

// Window 0 is not a real window: its list takes functions that are assigned to none, so queries
// about shown functions start at 1.
bool isValidWindow(int window)
{
    return window >= 1 && window < GcfgDataLVRT::DisplayListCount;
}

QString storeKey(QLatin1String format, int number)
{
    return QString(format).arg(number);
}

} // namespace

namespace {

// Read when the constructor builds the file services, so a new value set by setFileProgressPause
// counts only for objects created afterwards.
int g_fileProgressPauseMs = LvrtFileServices().progressPauseMs;

// The store's record, the free space of a folder and the store's prompt
// signal, which the main window shows from any thread.
LvrtFileServices fileServices()
{
    // The store is used without a null check and its pointer is kept in the prompt callback, so it
    // must exist before this object and outlive the two file helpers.
    GcfgStoreSetting *store = GcfgStoreSetting::instance();
    LvrtFileServices services;
    services.record = store->getLvrtStatsData();
    services.freeSpace = &GcfgStoreSetting::getDiskFreeSpace;
    services.prompt = [store](const QString &title, const QString &prompt) {
        emit store->sig_storageErrOrPrompt(title, prompt);
    };
    services.progressPauseMs = g_fileProgressPauseMs;
    return services;
}

} // namespace

void GcfgDataLVRT::setFileProgressPause(int milliseconds)
{
    g_fileProgressPauseMs = milliseconds;
}

// The export helper gets a callback and not a copy of the settings, so each call to it collects
// the values valid at that moment. The helpers are owned here and deleted in the destructor.
GcfgDataLVRT::GcfgDataLVRT(QObject *parent)
    : IModule(parent)
    , fileExport(new LvrtFileExport(fileServices(), [this] { return exportSettings(); }))
    , fileSaveLoad(new LvrtFileSaveLoad(fileServices()))
{
    init();
}

GcfgDataLVRT::~GcfgDataLVRT()
{
    delete fileExport;
    delete fileSaveLoad;
}

void GcfgDataLVRT::init()
{
    // Qt needs the type registered by name to carry it as a signal argument through queued
    // connections.
    qRegisterMetaType<TimePerDiv>("TimePerDiv");
    if (GcfgDataSystem *system = GcfgDataSystem::instance())
        connect(system, &GcfgDataSystem::sigSystemInit, this, &GcfgDataLVRT::slotSysInit);
    connect(fileSaveLoad, &LvrtFileSaveLoad::sigFlushConfigData, this, &GcfgDataLVRT::slotSetConfig);
    connect(fileSaveLoad, &LvrtFileSaveLoad::sigFileError, this, &GcfgDataLVRT::slotLoadFileError);
    connect(fileSaveLoad, &LvrtFileSaveLoad::sigRecordLost, this, &GcfgDataLVRT::slotLoadRecordLost);
    // A load that ends without its header applied leaves the loading state.
    connect(fileSaveLoad, &LvrtFileSaveLoad::sigFinished, this, [this] { setLoading(false); });
}

QVariant GcfgDataLVRT::configValue(const QString &key, const QVariant &defaultValue)
{
    return ConfigModelHost::configurationValue(key, defaultValue);
}

void GcfgDataLVRT::setConfigValue(const QString &key, const QVariant &value)
{
    ConfigModelHost::setConfigurationValue(key, value);
}

void GcfgDataLVRT::updateSettingView(const char *objectName, const char *property, const QVariant &value) const
{
    // Without a page the update is dropped. Nothing is queued, so guiInit has to fill in the
    // values once the pages exist.
    View *page = settingView ? settingView->findView(QString::fromLatin1(SettingViewName)) : nullptr;
    if (page)
        page->updateData(QString::fromLatin1(objectName), QString::fromLatin1(property), value);
}

void GcfgDataLVRT::updateExportView(const char *objectName, const char *property, const QVariant &value) const
{
    if (exportView)
        exportView->updateData(QString::fromLatin1(objectName), QString::fromLatin1(property), value);
}

TimePerDiv GcfgDataLVRT::storedMsecPerDiv()
{
    // The store keeps the length of the whole period, not of one division; setTimePerDiv
    // multiplies by the same DivisionsPerPeriod when it writes. A result outside the allowed range
    // falls back to the minimum.
    const uint period = configValue(QString(SettingsKeys::GuiLvrtPeriod), DefaultPeriod).toUInt();
    const uint perDiv = period / DivisionsPerPeriod;
    return perDiv >= uint(MinMsecPerDiv) && perDiv <= uint(MaxMsecPerDiv) ? TimePerDiv(perDiv) : MinMsecPerDiv;
}

// Brings the object to its starting state for a connection. The fields are set before the signals
// go out, so a receiver that reads back finds the new values. The status is assigned directly,
// without the sigStatusChanged that setStatus would emit.
void GcfgDataLVRT::initOnConnect()
{
    int element = configValue(QString(SettingsKeys::GuiLvrtElement), 0).toInt();
    // An item the display does not have would index its lists out of range.
    if (element < 0 || element > LastItem)
        element = 0;
    currentElement = element;
    msecPerDiv = storedMsecPerDiv();
    status = NoData;
    loadWiringTypes();
    lvrtModeOn = false;
    // The instrument is told to leave the mode as well, so that it agrees with the flag just
    // cleared.
    ConnectManager::instance()->sendBytes(QByteArray(InstrumentCommands::LvrtModeOff.latin1()));
    emit sigMsecDivChanged(msecPerDiv);
    emit sigFuncMapChanged();
    emit sigInitConnect();
}

// Restores the time per division from the configuration, which setTimePerDiv leaves alone while a
// file is loaded. The selected item is not read again, only its display refreshed.
void GcfgDataLVRT::recoveryConfig()
{
    msecPerDiv = storedMsecPerDiv();
    updateSettingView("timePerDiv", "currItem", timeDivText(unsigned(msecPerDiv)));
    emit sigRefreshItemWidget();
    emit sigMsecDivChanged(msecPerDiv);
}

void GcfgDataLVRT::guiInit()
{
    updateSettingView("storeUnitElement", "index", currentElement);
    updateSettingView("timePerDiv", "currItem", timeDivText(unsigned(msecPerDiv)));
    const bool automatic = configValue(QString(SettingsKeys::GuiLvrtAutoFileSwitch), true).toBool();
    updateExportView("fileSwitch", "checked", automatic);
    // The name can be edited only while the switch is off.
    updateExportView("fileName", "enabled", !automatic);
    QString name = configValue(QString(SettingsKeys::GuiLvrtFileName), QString()).toString();
    // The substitute name is only shown; it is not written to the configuration here.
    if (name.isEmpty())
        name = QStringLiteral("File");
    updateExportView("fileName", "text", name);
    updateExportView("filePath", "text", configValue(QString(SettingsKeys::GuiLvrtFilePath), GcfgDataSystem::defaultDataFolder()));
}

void GcfgDataLVRT::setTimePerDiv(int milliseconds)
{
    // A value beyond either end becomes the minimum, not the nearer limit, just as in
    // storedMsecPerDiv.
    if (milliseconds < MinMsecPerDiv || milliseconds > MaxMsecPerDiv)
        milliseconds = MinMsecPerDiv;
    // In hold the active value stays as it is, yet the new one is still stored and announced
    // below.
    if (!SettingsAccess::value(QString(SettingsKeys::SysHoldState), false).toBool())
        msecPerDiv = milliseconds;
    // With a loaded file the change is for viewing that record, so the stored live period is not
    // overwritten.
    if (status != LoadedFromFile)
        setConfigValue(QString(SettingsKeys::GuiLvrtPeriod), milliseconds * DivisionsPerPeriod);
    emit sigMsecDivChanged(milliseconds);
}

// Accepts only the texts in TimeDivChoices: "500ms" gives 500 and "3s" gives 3000. Any other text
// keeps the current value, which is still passed on to setTimePerDiv.
void GcfgDataLVRT::slotTimeDivChanged(const QVariant &value)
{
    const QString text = value.toString();
    int milliseconds = msecPerDiv;
    for (const char *choice : TimeDivChoices) {
        if (text != QLatin1String(choice))
            continue;
        // "ms" must be tested first, because a millisecond text also contains an "s".
        if (text.contains(QLatin1String("ms")))
            milliseconds = QString(text).remove(QLatin1String("ms")).toInt();
        else
            milliseconds = QString(text).remove(QLatin1Char('s')).toInt() * MillisecondsPerSecond;
        break;
    }
    setTimePerDiv(milliseconds);
}

QString GcfgDataLVRT::timeDivText(unsigned milliseconds)
{
    // Whole seconds only: 12000 gives "12s", and 1500 would give "1s". The choices of the settings
    // page all convert without loss.
    if (milliseconds >= unsigned(MillisecondsPerSecond))
        return QStringLiteral("%1s").arg(milliseconds / MillisecondsPerSecond);
    return QStringLiteral("%1ms").arg(milliseconds);
}

// Live, this is the selected item. For a loaded file it is derived from the record's element mask:
// several elements count as the first wiring item, a single one as its own index.
int GcfgDataLVRT::getCurrentElement() const
{
    if (status != LoadedFromFile)
        return currentElement;
    const quint32 elements = quint32(loadedElementMask) & 0xFFu;
    // Removing the lowest set bit leaves something only if more than one is set. Mask 6 gives 6 &
    // 5 = 4, so a wiring item; mask 4 gives 4 & 3 = 0, and the loop below finds element 2. An
    // empty mask ends as element 0.
    if (elements & (elements - 1))
        return FirstWiringItem;
    int highest = 0;
    for (int element = 0; element < ElementCount; ++element) {
        if (elements & (1u << element))
            highest = element;
    }
    return highest;
}

int GcfgDataLVRT::setCurrentElement(int item)
{
    // The item is stored as given, without a range check; initOnConnect replaces an invalid one by
    // 0 when it reads it back.
    if (item != currentElement) {
        currentElement = item;
        setConfigValue(QString(SettingsKeys::GuiLvrtElement), item);
    }
    return item;
}

void GcfgDataLVRT::resetElementSelection()
{
    // A selected single element is kept; a wiring item falls back to element 0, on the page and in
    // the configuration too.
    if (currentElement < FirstWiringItem || currentElement > LastItem + 1)
        return;
    currentElement = 0;
    updateSettingView("storeUnitElement", "index", 0);
    setConfigValue(QString(SettingsKeys::GuiLvrtElement), 0);
}

// Element item 2 gives mask 4, and a wiring item gives the mask of its whole group. An item
// outside both ranges gives 0.
int GcfgDataLVRT::getSelectedElementMask() const
{
    if (isElementItem(currentElement))
        return 1 << currentElement;
    if (isWiringItem(currentElement))
        return getWiringElementMask(currentElement - FirstWiringItem);
    return 0;
}

int GcfgDataLVRT::getWiringElementMask(int group) const
{
    // A loaded record has just one mask, so the group number is ignored.
    if (status == LoadedFromFile)
        return loadedElementMask;
    const GcfgDataSystem *system = GcfgDataSystem::instance();
    int mask = 0;
    if (system) {
        // Groups count from 0 here but from 1 in the system model. Elements 0, 1 and 2 give mask
        // 7; a group without elements gives 0.
        for (int element : system->wiringElements(group + 1))
            mask |= 1 << element;
    }
    return mask;
}

int GcfgDataLVRT::getWiringType(int group) const
{
    if (status == LoadedFromFile)
        return loadedWiringType;
    // The first element assigned to the group speaks for all of it. Stored ids are one higher than
    // the group index, so the default 0 belongs to no group. A group without elements reports type
    // 0.
    for (int element = 0; element < ElementCount; ++element) {
        if (SettingsAccess::value(storeKey(SettingsKeys::ElementWiringIdFormat, element), 0).toInt() == group + 1)
            return getElementWiringType(element);
    }
    return 0;
}

int GcfgDataLVRT::getElementWiringType(int element) const
{
    if (status == LoadedFromFile)
        return loadedWiringType;
    return SettingsAccess::value(storeKey(SettingsKeys::ElementWiringTypeFormat, element), 0).toInt();
}

bool GcfgDataLVRT::isThreePhaseWiring(int item) const
{
    // A negative item stands for the current one. With several elements in a loaded file that is
    // the first wiring item, and getWiringType then returns the loaded type whatever the group.
    if (item < 0)
        item = getCurrentElement();
    if (item < FirstWiringItem)
        return false;
    const int type = getWiringType(item - FirstWiringItem);
    return type == Wiring3P3W3V3A || type == Wiring3P4W;
}

// Checks the live selection and tells the user itself when the type does not fit, so a caller
// needs no message of its own. Single elements pass without a check.
bool GcfgDataLVRT::checkWiringType() const
{
    if (!isWiringItem(currentElement))
        return true;
    const int type = getWiringType(currentElement - FirstWiringItem);
    if (type == Wiring3P3W3V3A || type == Wiring3P4W)
        return true;
    ConfigModelHost::showInformation(tr("Warning"), tr("Wiring type must be 3P3W（3V3A） or 3P4W!"));
    return false;
}

// Takes the group's present type as the reference that wiringTypeChanged compares with, and stores
// it so that loadWiringTypes can restore it on the next connection.
void GcfgDataLVRT::storeWiringType(int group)
{
    if (group < 0 || group >= WiringGroupCount)
        return;
    wiringTypes[group] = getWiringType(group);
    setConfigValue(storeKey(SettingsKeys::GuiLvrtWireTypeFormat, group), wiringTypes[group]);
}

bool GcfgDataLVRT::wiringTypeChanged(unsigned group) const
{
    // The unsigned parameter turns a negative group into a large number, so this one test covers
    // both ends.
    if (group >= unsigned(WiringGroupCount))
        return false;
    return getWiringType(int(group)) != wiringTypes[group];
}

void GcfgDataLVRT::loadWiringTypes()
{
    for (int group = 0; group < WiringGroupCount; ++group)
        wiringTypes[group] = configValue(storeKey(SettingsKeys::GuiLvrtWireTypeFormat, group), 0).toInt();
}

// Clears the remembered types in memory and in the configuration together; otherwise
// loadWiringTypes would bring the old ones back on the next connection.
void GcfgDataLVRT::slotSysInit()
{
    for (int group = 0; group < WiringGroupCount; ++group) {
        wiringTypes[group] = 0;
        setConfigValue(storeKey(SettingsKeys::GuiLvrtWireTypeFormat, group), 0);
    }
    emit sigSystemInit();
}

void GcfgDataLVRT::setStatus(int state)
{
    status = state;
    // The packet count is cleared before the signal, so receivers never see the old count together
    // with NoData.
    if (state == NoData)
        packetCnt = 0;
    emit sigStatusChanged();
}

// Window lists are kept separately for each element, for each wiring group and for a loaded file.
// Changing the selection or the status therefore switches every list at once, and edits made while
// viewing a file do not reach the live lists.
QString GcfgDataLVRT::displayMapKey(int window) const
{
    if (status == LoadedFromFile)
        return storeKey(SettingsKeys::GuiLvrtLoadDisplayWindowFormat, window);
    if (isWiringItem(currentElement))
        return QString(SettingsKeys::GuiLvrtWireDisplayWindowFormat).arg(currentElement - FirstWiringItem).arg(window);
    return QString(SettingsKeys::GuiLvrtElementDisplayWindowFormat).arg(currentElement).arg(window);
}

QStringList GcfgDataLVRT::displayList(int window) const
{
    const QString text = configValue(displayMapKey(window), QString()).toString();
    // Splitting an empty text would give one empty part, which would count as an entry and read as
    // function 0.
    return text.isEmpty() ? QStringList() : text.split(QLatin1String(ListSeparator), Qt::KeepEmptyParts);
}

void GcfgDataLVRT::writeDisplayList(int window, const QStringList &parts)
{
    setConfigValue(displayMapKey(window), parts.join(QLatin1String(ListSeparator)));
}

QList<int> GcfgDataLVRT::getDisplayFuncIndexes(int window) const
{
    QList<int> indexes;
    if (!isValidWindow(window))
        return indexes;
    // toInt turns a part that is not a number into 0, and it stays in the result.
    for (const QString &part : displayList(window))
        indexes << part.toInt();
    return indexes;
}

// Unlike getDisplayFuncIndexes, this leaves out entries that do not fit the selection or have no
// name, so positions in the two results need not match.
QStringList GcfgDataLVRT::getDisplayFuncNames(int window) const
{
    QStringList names;
    if (!isValidWindow(window))
        return names;
    const bool everyFunction = status == LoadedFromFile || !isElementItem(currentElement);
    for (const QString &part : displayList(window)) {
        const int index = part.toInt();
        // For a single element, 6 is accepted and 7 is left out. Comparing the text with the
        // number again rejects parts such as "06" or a word that toInt reads as 0.
        const bool elementFunction =
            index >= 0 && index <= LastElementFunction && index % ElementFunctionStep == 0 && part == QString::number(index);
        if ((everyFunction || elementFunction) && index >= 0 && index < funcNames.size())
            names << funcNames.at(index);
    }
    return names;
}

// Searches the lists of the current selection; the first match wins, and 0 means that no window
// shows the function.
int GcfgDataLVRT::getDisplayWindowOfFunc(int funcIndex) const
{
    for (int window = 1; window < DisplayListCount; ++window) {
        if (getDisplayFuncIndexes(window).contains(funcIndex))
            return window;
    }
    return 0;
}

void GcfgDataLVRT::clearWiringDisplayMaps(int group)
{
    if (group < 0 || group >= WiringGroupCount)
        return;
    // Window 0 is emptied too. The keys are built from the group, so this works whichever item is
    // selected, and no signal is sent.
    for (int window = 0; window < DisplayListCount; ++window)
        setConfigValue(QString(SettingsKeys::GuiLvrtWireDisplayWindowFormat).arg(group).arg(window), QString());
}

void GcfgDataLVRT::setFuncNames(const QStringList &names)
{
    funcNames = names;
    emit sigFuncMapChanged();
}

// Moves a function to the window given by channel. It is first taken out of every list, so it
// cannot end up in two windows, and is then appended to the target or, if that is full, put back.
void GcfgDataLVRT::slotDisplayMapChanged(int funcIndex, int channel)
{
    if (channel < 0 || channel >= DisplayListCount) {
        qWarning("GcfgDataLVRT: no display window %d", channel);
        return;
    }
    const QString function = QString::number(funcIndex);
    int previous = 0;
    for (int window = 0; window < DisplayListCount; ++window) {
        QStringList parts = displayList(window);
        if (!parts.contains(function))
            continue;
        previous = window;
        parts.removeAll(function);
        writeDisplayList(window, parts);
    }

    // Read only after the removal, so choosing the window the function is already in finds a free
    // place even if that window was full; the function then moves to its end.
    QStringList target = displayList(channel);
    if (target.size() < MaxFunctionsPerWindow) {
        writeDisplayList(channel, target << function);
        emit sigFuncMapChanged();
        return;
    }
    // A full list 0 is no error for the user: the function is already out of every window, which
    // is what was asked for.
    if (channel == 0) {
        emit sigFuncMapChanged();
        return;
    }
    // The former window has room again since the function was just removed from it. The function
    // returns at the end of that list, not at its old position.
    writeDisplayList(previous, displayList(previous) << function);
    ConfigModelHost::showInformation(tr("Warning"), tr("The window can display up to 4 items!"));
    emit sigUpdateDisplayMap();
}

// Only a missing or non-network connection makes this fail. The other settings are corrected where
// they differ and the user is told about it. The command that switches the mode on is not sent
// here.
bool GcfgDataLVRT::prepareLvrtMode()
{
    IODeviceInterface *device = ConnectManager::instance()->currentDevice();
    if (!device || device->type() != IODeviceInterface::TcpType) {
        ConfigModelHost::showInformation(tr("Warning"), tr("LVRT only supports network connection!"));
        return false;
    }
    QString message;
    // An automatic rate has to be changed even if the stored number is already 50, as it does not
    // stay fixed.
    if (SettingsAccess::value(QString(SettingsKeys::SysUpdateRateAuto), false).toBool()
        || SettingsAccess::value(QString(SettingsKeys::SysUpdateRate), DefaultUpdateRate).toInt() != LvrtUpdateRate) {
        if (GcfgDataMeasure *measure = GcfgDataMeasure::instance())
            measure->setUpdateRate(QVariant(), LvrtUpdateRateChoice);
        message += tr("Update rate set to 50ms!!! ");
    }
    // A length that was never stored reads as the required one and causes no change.
    if (SettingsAccess::value(QString(SettingsKeys::GuiWavePeriodLength), LvrtWavePeriodLength).toInt()
        != LvrtWavePeriodLength) {
        emit sigTimeDivChanged(QString::fromLatin1(LvrtWaveTimeDiv));
        message += tr("The Time/Div in waveform set to 5ms!!! ");
    }
    if (SettingsAccess::value(QString(SettingsKeys::GuiWaveIsTriggerType), int(GcfgDataWave::TriggerOff)).toInt()
        != GcfgDataWave::TriggerOff) {
        if (GcfgDataWave *wave = GcfgDataWave::instance())
            wave->slotWaveTriggerMode(0, GcfgDataWave::TriggerOff);
        message += tr("The trigger mode set to OFF!!! ");
    }
    // The corrections are collected into one message, so the user gets a single prompt at most.
    if (!message.isEmpty())
        ConfigModelHost::showInformation(tr("Warning"), message);
    return true;
}
