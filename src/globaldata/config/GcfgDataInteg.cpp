/*
 * Holds the integration settings (mode, timer, real-time start and end, integration methods,
 * status) and keeps the settings store, the settings page and the instrument in step. Edits on the
 * page enter through the setInteg and select-all slots, which limit or translate the value, store
 * it, send it and correct the widgets. Instrument reports enter through onIntegStatechanged, which
 * decodes a number into an element and a state. Nearly everything depends on isIntegIndep: with
 * common integration one shared key is used and the element argument is ignored, with independent
 * integration each element has its own key.
 */
#include "GcfgDataInteg.h"

#include "ConfigModelHost.h"
#include "ConnectManager.h"
#include "DeviceConnection.h"
#include "GPowerAnalyzer.h"
#include "GcfgDataFlicker.h"
#include "IntegCommands.h"
#include "MessageBoxInfo.h"
#include "SettingsAccess.h"

#include <QDebug>

#include <algorithm>

namespace {

using namespace SettingsKeys;

constexpr int DefaultUpdateRateMs = 500;
constexpr int DefaultUpdateTimeoutMs = 1000;
constexpr int DefaultElementSelect = 1;
// Upper bound for the stored shown element in getElementState. It is wider than isElement allows,
// so a shown element of 8 has no status of its own and reads as reset in independent mode.
constexpr int LastShownElement = 8;
constexpr int MsPerSecond = 1000;
constexpr int SecondsPerHour = 3600;
constexpr int SecondsPerMinute = 60;
// The instrument's integration state codes: 2600 + 10 × (element index + 1) + state.
constexpr int StateCodeBase = 2600;
// The highest code the formula gives: element 7 with state 9 is 2600 + 10 × 8 + 9 = 2689.
constexpr int StateCodeLast = 2689;
constexpr int CommonReady = 2600;
constexpr int CommonStart = 2601;
constexpr int CommonTimeUp = 2605;
constexpr int StateCodesPerElement = 10;
constexpr int FlickerReset = 0;
constexpr int February = 2;
constexpr int WpTypeButtons = 2;
constexpr int QModeButtons = 5;

// The order year, month, day, hour, minute, second is relied on: showDateTime pairs these names
// with its texts by position, and updateDayRange takes index 2 as the day. EndFields must keep the
// same order.
const char *const StartFields[] = {"IntegCtrSTimeY", "IntegCtrSTimeMon", "IntegCtrSTimeD",
                                   "IntegCtrSTimeH", "IntegCtrSTimeM",   "IntegCtrSTimeS"};
const char *const EndFields[] = {"IntegCtrETimeY", "IntegCtrETimeMon", "IntegCtrETimeD",
                                 "IntegCtrETimeH", "IntegCtrETimeM",   "IntegCtrETimeS"};

bool isElement(int element)
{
    return element >= 0 && element < GcfgDataInteg::ElementCount;
}

QString elementKey(QLatin1String format, int element)
{
    return QString(format).arg(element);
}

QString control(const char *format, int number)
{
    return QString::fromLatin1(format).arg(number);
}

// The first arg call fills %1 and the second fills %2, so "WhIntegChannel%1_%2" with 3 and 2 gives
// WhIntegChannel3_2.
QString control(const char *format, int number, int button)
{
    return QString::fromLatin1(format).arg(number).arg(button);
}

// The width is a minimum: 7 becomes "07", while 12 stays "12".
QString twoDigits(int value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

QDateTime dataTime()
{
    return GPowerAnalyzer::instance()->dataDateTime();
}

} // namespace

GcfgDataInteg::GcfgDataInteg(QObject *parent)
    : IModule(parent)
{
}

// Commands go out as Latin-1 bytes, so a character outside that set would not survive the
// conversion.
void GcfgDataInteg::sendCommand(const QString &command)
{
    ConnectManager::instance()->sendBytes(command.toLatin1());
}

void GcfgDataInteg::updatePage(const QString &objectName, const char *property, const QVariant &value)
{
    ConfigModelHost::updatePage(QString::fromLatin1(NormalSettingViewName), objectName, QString::fromLatin1(property),
                                value);
}

bool GcfgDataInteg::isConnected()
{
    return DeviceConnection::isConnected();
}

// With the automatic rate on, the timeout setting takes the place of the fixed rate. The result is
// the lower limit for an integration timer in setIntegTime and slotUpdateRateChanged.
int GcfgDataInteg::updateRateMs()
{
    if (SettingsAccess::value(SysUpdateRateAuto, false).toBool())
        return SettingsAccess::value(SysUpdateRateTimeout, DefaultUpdateTimeoutMs).toInt();
    return SettingsAccess::value(SysUpdateRate, DefaultUpdateRateMs).toInt();
}

// ---- reads ---------------------------------------------------------------------

int GcfgDataInteg::isIntegIndep() const
{
    return SettingsAccess::value(GuiIntegIntegIndep, 0).toInt();
}

// Common and independent integration keep their modes under separate keys, so switching between
// them brings back the mode last used in each.
int GcfgDataInteg::getIntegMode() const
{
    return SettingsAccess::value(isIntegIndep() ? GuiIntegIntegModeIndep : GuiIntegIntegMode, QStringLiteral("0"))
        .toInt();
}

qint64 GcfgDataInteg::getCommonIntegTime() const
{
    return SettingsAccess::value(GuiIntegIntegTime, DefaultIntegTimeMs).toLongLong();
}

qint64 GcfgDataInteg::getIntegTimeElement(int element) const
{
    return SettingsAccess::value(elementKey(GuiIntegIntegTimeElementFormat, element), DefaultIntegTimeMs).toLongLong();
}

qint64 GcfgDataInteg::getIntegTime(int element) const
{
    return isIntegIndep() ? getIntegTimeElement(element) : getCommonIntegTime();
}

quint64 GcfgDataInteg::getIntegTimeHour(int element) const
{
    return quint64(getIntegTime(element)) / MsPerSecond / SecondsPerHour;
}

// The operators run from left to right. For 5405000 ms: 5405 s, modulo 3600 leaves 1805, divided
// by 60 gives 30 minutes. The hour getter gives 1 and the second getter 5 for the same value.
quint64 GcfgDataInteg::getIntegTimeMinute(int element) const
{
    return quint64(getIntegTime(element)) / MsPerSecond % SecondsPerHour / SecondsPerMinute;
}

quint64 GcfgDataInteg::getIntegTimeSecond(int element) const
{
    return quint64(getIntegTime(element)) / MsPerSecond % SecondsPerHour % SecondsPerMinute;
}

bool GcfgDataInteg::isIntegTimeAll() const
{
    return SettingsAccess::value(GuiIntegIntegTimeIsAll, false).toBool();
}

bool GcfgDataInteg::isRealTimeAll() const
{
    return SettingsAccess::value(GuiIntegRealTimeIsAll, false).toBool();
}

// Without a stored start the current data time is returned, so the default moves with the clock
// until a start is stored. getRealTimeEnd does the same with DefaultRealTimeSpanSecs added.
QDateTime GcfgDataInteg::getRealTimeStart(int element) const
{
    const QString key = isIntegIndep() ? elementKey(GuiIntegRealTimeStartElementFormat, element)
                                       : QString(GuiIntegRealTimeStart);
    return SettingsAccess::value(key, dataTime()).toDateTime();
}

QDateTime GcfgDataInteg::getRealTimeEnd(int element) const
{
    const QString key =
        isIntegIndep() ? elementKey(GuiIntegRealTimeEndElementFormat, element) : QString(GuiIntegRealTimeEnd);
    return SettingsAccess::value(key, dataTime().addSecs(DefaultRealTimeSpanSecs)).toDateTime();
}

unsigned GcfgDataInteg::getIntegStatus(int element) const
{
    if (!isIntegIndep())
        return SettingsAccess::value(GuiIntegIntegStatus, int(StatusReset)).toUInt();
    // No state is kept for an element outside 0 to 7: it reads as reset.
    if (!isElement(element))
        return StatusReset;
    return SettingsAccess::value(elementKey(GuiIntegIntegStatusElementFormat, element), int(StatusReset)).toUInt();
}

// With common integration the one shared status decides. With independent integration each
// selected element must have the status, and unselected ones are not looked at. An empty selection
// gives true, because all_of holds for an empty range.
bool GcfgDataInteg::isAllIntegStatus(int status) const
{
    if (!isIntegIndep())
        return getIntegStatus(0) == unsigned(status);
    const QList<int> selected = getSelectedElementList();
    return std::all_of(selected.cbegin(), selected.cend(),
                       [this, status](int element) { return getIntegStatus(element) == unsigned(status); });
}

int GcfgDataInteg::getElementSelect() const
{
    return SettingsAccess::value(GuiIntegElementSelect, DefaultElementSelect).toInt();
}

// Bit n of the mask stands for element n, counted from 0: a mask of 5 gives elements 0 and 2, and
// the default mask of 1 gives element 0. Bits from ElementCount upwards are ignored.
QList<int> GcfgDataInteg::getSelectedElementList() const
{
    const int mask = getElementSelect();
    QList<int> elements;
    for (int element = 0; element < ElementCount; ++element) {
        if (mask & (1 << element))
            elements << element;
    }
    return elements;
}

// The stored number is not checked when it is written by setElementState, so a value out of range
// is replaced by 0 on reading.
int GcfgDataInteg::getElementState() const
{
    const int element = SettingsAccess::value(GuiIntegElementState, 0).toInt();
    return element >= 0 && element <= LastShownElement ? element : 0;
}

// Any stored scope other than ScopeIndependent counts as select-all here, while setElementSetting
// tells ScopeIndependent and ScopeAll apart by exact match. isqModeSelectAll works the same way.
bool GcfgDataInteg::isWpTypeSelectAll() const
{
    return SettingsAccess::value(GuiIntegWpTypeSet, QLatin1String(ScopeIndependent)).toString()
           != QLatin1String(ScopeIndependent);
}

bool GcfgDataInteg::isqModeSelectAll() const
{
    return SettingsAccess::value(GuiIntegQModeSet, QLatin1String(ScopeIndependent)).toString()
           != QLatin1String(ScopeIndependent);
}

unsigned GcfgDataInteg::getWpTypeElement(int element) const
{
    return SettingsAccess::value(elementKey(GuiIntegWpTypeElementFormat, element), 0).toUInt();
}

unsigned GcfgDataInteg::getqModeElement(int element) const
{
    return SettingsAccess::value(elementKey(GuiIntegQModeElementFormat, element), 0).toUInt();
}

// Lists the other elements that share the wiring id of the given one; the element itself is left
// out, so callers that need it must add it. Id 0 means no group: with ids 1, 1, 1, 0 for the first
// four elements and 0 for the rest, element 0 gives 1 and 2, and element 3 gives an empty list.
QList<int> GcfgDataInteg::getSameWiringElements(int element) const
{
    const auto wiringId = [](int e) { return SettingsAccess::value(elementKey(ElementWiringIdFormat, e), 0).toUInt(); };
    QList<int> group;
    const unsigned id = wiringId(element);
    if (id == 0)
        return group;
    for (int e = 0; e < ElementCount; ++e) {
        if (e != element && wiringId(e) == id)
            group << e;
    }
    return group;
}

// ---- writes ----------------------------------------------------------------------

void GcfgDataInteg::setIntegIndep(int on)
{
    SettingsAccess::setValue(GuiIntegIntegIndep, on);
}

void GcfgDataInteg::setElementSelect(int mask)
{
    SettingsAccess::setValue(GuiIntegElementSelect, mask);
}

void GcfgDataInteg::setIntegTimeAll(bool all)
{
    SettingsAccess::setValue(GuiIntegIntegTimeIsAll, all);
}

void GcfgDataInteg::setRealTimeAll(bool all)
{
    SettingsAccess::setValue(GuiIntegRealTimeIsAll, all);
}

void GcfgDataInteg::setWpTypeSet(const QString &scope)
{
    SettingsAccess::setValue(GuiIntegWpTypeSet, scope);
}

void GcfgDataInteg::setqModeSet(const QString &scope)
{
    SettingsAccess::setValue(GuiIntegQModeSet, scope);
}

void GcfgDataInteg::storeWpTypeElement(int element, unsigned type)
{
    SettingsAccess::setValue(elementKey(GuiIntegWpTypeElementFormat, element), type);
}

void GcfgDataInteg::storeqModeElement(int element, unsigned mode)
{
    SettingsAccess::setValue(elementKey(GuiIntegQModeElementFormat, element), mode);
}

// With common integration the element is not checked, because a single key holds the status. That
// lets onIntegStatechanged pass element -1 for a code that names no element.
void GcfgDataInteg::storeIntegStatus(int status, int element)
{
    if (!isIntegIndep()) {
        SettingsAccess::setValue(GuiIntegIntegStatus, status);
    } else if (isElement(element)) {
        SettingsAccess::setValue(elementKey(GuiIntegIntegStatusElementFormat, element), status);
    } else {
        qWarning("GcfgDataInteg: no integration state for element %d", element);
    }
}

void GcfgDataInteg::setElementState(int element)
{
    SettingsAccess::setValue(GuiIntegElementState, element);
    emit sigElementStateChanged(element);
}

// The status is stored before the signal goes out, so a receiver that reads it back gets the new
// value. The signal is sent even when storeIntegStatus refused the element.
void GcfgDataInteg::setIntegStatus(int status, int element)
{
    storeIntegStatus(status, element);
    emit GPowerAnalyzer::instance()->updateWidgetsByInetgStoreStatus();
}

void GcfgDataInteg::storeCommonIntegTime(qint64 milliseconds)
{
    const quint64 seconds = quint64(milliseconds) / MsPerSecond;
    // The seconds can be taken modulo 60 directly, since 3600 is a multiple of 60: 5405 s is shown
    // as 1, 30 and 5.
    emit sigIntegTimeSetting(uint(seconds / SecondsPerHour), uint(seconds % SecondsPerHour / SecondsPerMinute),
                             uint(seconds % SecondsPerMinute));
    SettingsAccess::setValue(GuiIntegIntegTime, milliseconds);
}

void GcfgDataInteg::storeIntegTimeElement(qint64 milliseconds, int element)
{
    // The time fields show one element at a time, so the signal is sent only for the element on
    // display. The value is stored in either case.
    if (element == getElementState() && isIntegIndep() == 1) {
        const quint64 seconds = quint64(milliseconds) / MsPerSecond;
        emit sigIntegTimeSetting(uint(seconds / SecondsPerHour), uint(seconds % SecondsPerHour / SecondsPerMinute),
                                 uint(seconds % SecondsPerMinute));
    }
    SettingsAccess::setValue(elementKey(GuiIntegIntegTimeElementFormat, element), milliseconds);
}

// Nothing is stored or shown without a connection. The common or per-element path is chosen here,
// so callers need not know which mode is active.
void GcfgDataInteg::storeIntegTimer(qint64 milliseconds, int element)
{
    if (!isConnected())
        return;
    if (isIntegIndep())
        storeIntegTimeElement(milliseconds, element);
    else
        storeCommonIntegTime(milliseconds);
}

void GcfgDataInteg::storeRealTimeStart(const QDateTime &start, int element)
{
    if (!isConnected())
        return;
    SettingsAccess::setValue(isIntegIndep() ? elementKey(GuiIntegRealTimeStartElementFormat, element)
                                            : QString(GuiIntegRealTimeStart),
                             start);
}

void GcfgDataInteg::storeRealTimeEnd(const QDateTime &end, int element)
{
    if (!isConnected())
        return;
    const bool independent = isIntegIndep();
    SettingsAccess::setValue(
        independent ? elementKey(GuiIntegRealTimeEndElementFormat, element) : QString(GuiIntegRealTimeEnd), end);
    const int mode = getIntegMode();
    // In a real-time mode the common end concerns the display whatever the element, but an
    // independent one only when its element is shown. In normal and continuous mode the end is
    // still stored, while the display gets epoch zero in place of an end time.
    const bool shown = element == getElementState();
    if (isRealTimeMode(mode) && (!independent || shown))
        emit sigIntegEndTimeSetting(end);
    else if ((mode == ModeNormal || mode == ModeContinuous) && shown)
        emit sigIntegEndTimeSetting(QDateTime::fromMSecsSinceEpoch(0));
}

// Unlike the timer and the real-time values, the mode is stored without a connection too. The
// start and end controls are switched only for common integration; the end time signal is sent in
// both cases, with epoch zero for the modes that have no end.
void GcfgDataInteg::storeIntegMode(int mode)
{
    const QDateTime end = getRealTimeEnd(getElementState());
    const bool independent = isIntegIndep();
    SettingsAccess::setValue(independent ? GuiIntegIntegModeIndep : GuiIntegIntegMode, mode);
    if (mode == ModeNormal || mode == ModeContinuous) {
        emit sigIntegEndTimeSetting(QDateTime::fromMSecsSinceEpoch(0));
        if (!independent)
            setRealTimeControlsEnabled(false);
    } else if (isRealTimeMode(mode)) {
        if (!independent)
            setRealTimeControlsEnabled(true);
        emit sigIntegEndTimeSetting(end);
    }
}

void GcfgDataInteg::setIntegSettingEnabled(bool enabled)
{
    for (const char *name : {"IntegMode", "IntegTimeH", "IntegTimeM", "IntegTimeS"})
        updatePage(QString::fromLatin1(name), "enabled", enabled);
    const int mode = getIntegMode();
    // Enabling the page must not unlock the start and end fields in normal or continuous mode, so
    // the mode is checked here again. Disabling locks them in any mode.
    setRealTimeControlsEnabled(enabled && mode != ModeNormal && mode != ModeContinuous);
    for (const char *name : {"WhIntegMethod", "AhIntegMethod"})
        updatePage(QString::fromLatin1(name), "enabled", enabled);
    for (int number = 1; number <= ElementCount; ++number) {
        updatePage(control("WhIntegChannel%1", number), "enabled", enabled);
        updatePage(control("AhIntegChannel%1", number), "enabled", enabled);
    }
}

void GcfgDataInteg::setRealTimeControlsEnabled(bool enabled)
{
    for (const char *name : StartFields)
        updatePage(QString::fromLatin1(name), "enabled", enabled);
    updatePage(QStringLiteral("IntegCtrNow"), "enabled", enabled);
    for (const char *name : EndFields)
        updatePage(QString::fromLatin1(name), "enabled", enabled);
}

// Sets the limits of the day control for the month and lowers the caller's day through the
// reference: 30 February becomes 29 in 2024 and 28 in 2023, and 31 April becomes 30. A day below
// 1, a day above 31 in a long month or a bad month is not corrected; the callers catch those with
// isValid.
void GcfgDataInteg::updateDayRange(int year, int month, int &day, bool start)
{
    int last = 31;
    if (month == February)
        last = QDate::isLeapYear(year) ? 29 : 28;
    else if (month == 4 || month == 6 || month == 9 || month == 11)
        last = 30;
    if (last < 31)
        day = qMin(day, last);
    const QString dayControl = QString::fromLatin1(start ? StartFields[2] : EndFields[2]);
    updatePage(dayControl, "minValue", 1);
    updatePage(dayControl, "maxValue", last);
}

void GcfgDataInteg::showDateTime(const QDateTime &value, bool start)
{
    const QDate date = value.date();
    const QTime time = value.time();
    const QString texts[] = {QString::number(date.year()), twoDigits(date.month()),  twoDigits(date.day()),
                             twoDigits(time.hour()),       twoDigits(time.minute()), twoDigits(time.second())};
    const char *const *fields = start ? StartFields : EndFields;
    for (int field = 0; field < 6; ++field)
        updatePage(QString::fromLatin1(fields[field]), "text", texts[field]);
}

// ---- pages -------------------------------------------------------------------------

void GcfgDataInteg::guiInit()
{
    updatePage(QStringLiteral("IntegMode"), "index", getIntegMode());
    showDateTime(getRealTimeStart(0), true);
    showDateTime(getRealTimeEnd(0), false);
    const quint64 seconds = quint64(getIntegTime(0)) / MsPerSecond;
    updatePage(QStringLiteral("IntegTimeH"), "text", QString::number(seconds / SecondsPerHour));
    updatePage(QStringLiteral("IntegTimeM"), "text", QString::number(seconds % SecondsPerHour / SecondsPerMinute));
    updatePage(QStringLiteral("IntegTimeS"), "text", QString::number(seconds % SecondsPerMinute));

    const quint32 elementMask = GPowerAnalyzer::instance()->elementMask();
    for (int number = 1; number <= ElementCount; ++number) {
        // Bit 0 of the mask belongs to control number 1: a mask of 5 shows the rows of elements 1
        // and 3 and hides the others.
        const bool present = elementMask & (1u << (number - 1));
        updatePage(control("WPElement%1", number), "visible", present);
        for (int button = 1; button <= WpTypeButtons; ++button)
            updatePage(control("WhIntegChannel%1_%2", number, button), "visible", present);
        updatePage(control("WhIntegChannel%1", number), "index", getWpTypeElement(number - 1));
    }
    // The text is kept in a member because setElementSetting reads its scope from there, not from
    // the settings. A text that is neither scope leaves the check box as it is.
    wpTypeSetText = SettingsAccess::value(GuiIntegWpTypeSet, QLatin1String(ScopeIndependent)).toString();
    if (wpTypeSetText == QLatin1String(ScopeIndependent) || wpTypeSetText == QLatin1String(ScopeAll))
        updatePage(QStringLiteral("WhIntegMethod"), "checked", wpTypeSetText == QLatin1String(ScopeAll));
    for (int number = 1; number <= ElementCount; ++number) {
        const bool present = elementMask & (1u << (number - 1));
        updatePage(control("QModeElement%1", number), "visible", present);
        for (int button = 1; button <= QModeButtons; ++button)
            updatePage(control("AhIntegChannel%1_%2", number, button), "visible", present);
        updatePage(control("AhIntegChannel%1", number), "index", getqModeElement(number - 1));
    }
    // The same holds for the q mode: qModeSetText must be loaded before setElementSetting handles
    // a change.
    qModeSetText = SettingsAccess::value(GuiIntegQModeSet, QLatin1String(ScopeIndependent)).toString();
    if (qModeSetText == QLatin1String(ScopeIndependent) || qModeSetText == QLatin1String(ScopeAll))
        updatePage(QStringLiteral("AhIntegMethod"), "checked", qModeSetText == QLatin1String(ScopeAll));

    slotUpdateWidgetsByFlickerStatus();
    // The label shows elements counted from 1, so a stored 0 reads "(E1)". With common integration
    // the text is emptied, which removes an element left from before.
    if (ConfigModelHost *host = ConfigModelHost::current())
        host->setWindowLabelText(QStringLiteral("label_integElement"),
                                 isIntegIndep() ? QStringLiteral("(E%1)").arg(getElementState() + 1) : QString());
}

// Applies the stored mode and timer for common integration; with independent integration it does
// nothing.
void GcfgDataInteg::initIntegSettings()
{
    if (isIntegIndep())
        return;
    const int mode = getIntegMode();
    if (mode == ModeNormal || mode == ModeContinuous)
        setRealTimeControlsEnabled(false);
    else if (isRealTimeMode(mode))
        setRealTimeControlsEnabled(true);
    // Writes back the value just read. The setting does not change, but storeCommonIntegTime also
    // emits sigIntegTimeSetting, which brings the displayed time up to date.
    if (isConnected())
        storeCommonIntegTime(getCommonIntegTime());
    emit sigIntegEndTimeSetting(isRealTimeMode(mode) ? getRealTimeEnd(0) : QDateTime::fromMSecsSinceEpoch(0));
}

// The settings are editable only while no integration runs and the flicker measurement is reset. A
// missing flicker instance counts as reset, so it does not lock the page.
void GcfgDataInteg::slotUpdateWidgetsByFlickerStatus()
{
    const GcfgDataFlicker *flicker = GcfgDataFlicker::instance();
    const bool flickerReset = !flicker || flicker->getMeasureStatus() == FlickerReset;
    setIntegSettingEnabled(!m_integrating && flickerReset);
}

// ---- slots -------------------------------------------------------------------------

void GcfgDataInteg::onIntegStatechanged(int stateCode)
{
    if (stateCode < StateCodeBase || stateCode > StateCodeLast) {
        qWarning("GcfgDataInteg: integration state code %d ignored", stateCode);
        return;
    }
    switch (stateCode) {
    // The three common codes are handled first and announce the overall status at once. Other
    // codes leave the switch and are split into element and state below.
    case CommonStart:
        setIntegStatus(StatusStart, 0);
        emit sigIntegStatusChanged(StatusStart);
        return;
    case CommonReady:
        setIntegStatus(StatusReady, 0);
        emit sigIntegStatusChanged(StatusReady);
        return;
    case CommonTimeUp:
        // A time-up report that arrives after a reset is dropped, so it cannot turn the reset
        // status into time-up.
        if (getIntegStatus(0) == StatusReset)
            return;
        setIntegStatus(StatusTimeUp, 0);
        emit sigIntegStatusChanged(StatusTimeUp);
        return;
    default: break;
    }
    // 2623 gives 23, so element 23 / 10 - 1 = 1 and state 3. 2603 gives 3, so the element is -1,
    // which marks a code without an element.
    const int code = stateCode - StateCodeBase;
    const int element = code / StateCodesPerElement - 1;
    const int state = code % StateCodesPerElement;
    // Codes without an element act on the common state only.
    if (element < 0 && isIntegIndep())
        return;
    // A reset element takes no hold, continue or time-up report.
    if (getIntegStatus(element) == StatusReset && state != StatusReady && state != StatusStart)
        return;
    // Must come before the all-elements check below, which reads the stored states and has to
    // include this report.
    setIntegStatus(state, element);
    // The integration window shows the word: the label has one writer.
    if (element == getElementState() && state <= StatusTimeUp)
        emit sigShownElementStatusReported(element);
    // The overall time-up waits for the last selected element. With elements 0 and 1 selected, the
    // report for element 0 sends nothing while element 1 still runs; the report for element 1 then
    // sends it.
    if (state == StatusTimeUp && isAllIntegStatus(StatusTimeUp))
        emit sigIntegStatusChanged(StatusTimeUp);
}

// With independent integration the timer goes to element 0, both in the command and in the
// settings. storeIntegTimer stores nothing without a connection.
void GcfgDataInteg::applyIntegTime(qint64 milliseconds)
{
    if (isIntegIndep())
        sendIntegTimerElement(milliseconds, 0);
    else
        sendIntegTimerAll(milliseconds);
    storeIntegTimer(milliseconds, 0);
}

// Turns the fields into milliseconds and keeps the result between the update rate and
// MaxIntegTimeMs. 1 h 30 min 5 s gives 5405 s, or 5405000 ms. When a limit takes effect, the page
// is corrected to show the value applied.
void GcfgDataInteg::setIntegTime(int timeH, int timeM, int timeS)
{
    // Hours and minutes are widened before the multiplication, so large entries do not overflow an
    // int.
    qint64 milliseconds = (qint64(timeH) * SecondsPerHour + qint64(timeM) * SecondsPerMinute + timeS) * MsPerSecond;
    const int rate = updateRateMs();
    // A negative total counts as too short: the instrument takes no negative timer.
    if (milliseconds < rate) {
        // The replacement must satisfy both lower limits, the update rate and MinIntegTimeMs, so
        // the larger one is used.
        milliseconds = qMax<qint64>(rate, MinIntegTimeMs);
        applyIntegTime(milliseconds);
        updatePage(QStringLiteral("IntegTimeS"), "text", QString::number(milliseconds / MsPerSecond));
    } else if (milliseconds > MaxIntegTimeMs) {
        applyIntegTime(MaxIntegTimeMs);
        const quint64 seconds = quint64(MaxIntegTimeMs) / MsPerSecond;
        updatePage(QStringLiteral("IntegTimeH"), "text", QString::number(seconds / SecondsPerHour));
        updatePage(QStringLiteral("IntegTimeM"), "text", QString::number(seconds % SecondsPerHour / SecondsPerMinute));
        updatePage(QStringLiteral("IntegTimeS"), "text", QString::number(seconds % SecondsPerMinute));
    } else {
        applyIntegTime(milliseconds);
    }
}

// Raises the common timer when a slower update rate no longer fits into it; a timer at least as
// long as the rate is left alone.
void GcfgDataInteg::slotUpdateRateChanged()
{
    const unsigned rate = unsigned(updateRateMs());
    if (getCommonIntegTime() >= qint64(rate))
        return;
    // Rounds up to whole seconds, so the new timer is not shorter than the rate: 2500 ms gives
    // (2500 + 999) / 1000 = 3 s. Rates below one second give 1 s.
    const unsigned seconds = rate < unsigned(MsPerSecond) ? 1 : (rate + MsPerSecond - 1) / MsPerSecond;
    updatePage(QStringLiteral("IntegTimeH"), "text", QStringLiteral("0"));
    updatePage(QStringLiteral("IntegTimeM"), "text", QStringLiteral("0"));
    updatePage(QStringLiteral("IntegTimeS"), "text", QString::number(seconds));
    storeCommonIntegTime(qint64(seconds) * MsPerSecond);
    sendIntegTimerAll(qint64(seconds) * MsPerSecond);
}

// The mode arrives in channel; value is not used.
void GcfgDataInteg::setIntegMode(const QVariant &value, int channel)
{
    Q_UNUSED(value)
    storeIntegMode(channel);
    sendIntegMode(channel);
}

void GcfgDataInteg::setIntegStartTime(int startYear, int startMonth, int startDay, int startHour, int startMinute,
                                      int startSecond)
{
    // Runs before the date is built, because it may lower startDay. Without it, changing the month
    // from March to April with day 31 set would give an invalid date and be refused.
    updateDayRange(startYear, startMonth, startDay, true);
    const QDateTime start(QDate(startYear, startMonth, startDay), QTime(startHour, startMinute, startSecond));
    if (!start.isValid()) {
        qWarning("GcfgDataInteg: real-time start %d-%d-%d %d:%d:%d refused", startYear, startMonth, startDay,
                 startHour, startMinute, startSecond);
        return;
    }
    const QDateTime end = getRealTimeEnd(0);
    // A start at or after the end pulls the end along to the same moment. The end is stored and
    // sent first, so the new start is not stored against an earlier end.
    if (start.toMSecsSinceEpoch() >= end.toMSecsSinceEpoch()) {
        showDateTime(start, false);
        storeRealTimeEnd(start, 0);
        sendRealTimeEnd(start, 0);
    }
    showDateTime(start, true);
    storeRealTimeStart(start, 0);
    sendRealTimeStart(start, 0);
}

void GcfgDataInteg::setIntegEndTime(int endYear, int endMonth, int endDay, int endHour, int endMinute, int endSecond)
{
    updateDayRange(endYear, endMonth, endDay, false);
    QDateTime end(QDate(endYear, endMonth, endDay), QTime(endHour, endMinute, endSecond));
    if (!end.isValid()) {
        qWarning("GcfgDataInteg: real-time end %d-%d-%d %d:%d:%d refused", endYear, endMonth, endDay, endHour,
                 endMinute, endSecond);
        return;
    }
    const QDateTime start = getRealTimeStart(0);
    // The end is raised to the start first and to the current data time second. With start 10:00
    // and now 10:05, an entry of 09:50 becomes 10:00 and then 10:05.
    if (start > end)
        end = start;
    const QDateTime now = dataTime();
    // Compared in whole seconds, since the entered time has no milliseconds: an end within the
    // current second is accepted as it is.
    if (end.toSecsSinceEpoch() < now.toSecsSinceEpoch())
        end = now;
    showDateTime(end, false);
    storeRealTimeEnd(end, 0);
    sendRealTimeEnd(end, 0);
}

void GcfgDataInteg::setIntegNow(const QVariant &value, int index)
{
    Q_UNUSED(value)
    Q_UNUSED(index)
    const QDateTime moment = dataTime().addSecs(DefaultRealTimeSpanSecs);
    storeRealTimeStart(moment, 0);
    storeRealTimeEnd(moment, 0);
    sendRealTimeStart(moment, 0);
    sendRealTimeEnd(moment, 0);
    showDateTime(moment, true);
    showDateTime(moment, false);
}

// Turns the check box state into the scope text, applies it here and then sends the same text to
// the instrument. setqModeSelectAll does the same for the q mode.
void GcfgDataInteg::setWpTypeSelectAll(const QVariant &value, int index)
{
    Q_UNUSED(index)
    const QString scope = QLatin1String(value.toBool() ? ScopeAll : ScopeIndependent);
    applyWpTypeSet(scope);
    sendCommandArg(IntegCommands::WpTypeScopeSecond, scope);
}

void GcfgDataInteg::setqModeSelectAll(const QVariant &value, int index)
{
    Q_UNUSED(index)
    const QString scope = QLatin1String(value.toBool() ? ScopeAll : ScopeIndependent);
    applyqModeSet(scope);
    sendCommandArg(IntegCommands::QModeScopeSecond, scope);
}

// Shared path for both integration methods, with wpType choosing the command, the key, the scope
// and the controls. One command is sent, for the changed element; the loops below bring the stored
// values and the page into line.
void GcfgDataInteg::setElementSetting(bool wpType, int element, unsigned value)
{
    if (!isElement(element)) {
        qWarning("GcfgDataInteg: no element %d for an integration method", element);
        return;
    }
    const QList<int> group = getSameWiringElements(element);
    wpType ? sendWpTypeElement(value, element) : sendqModeElement(value, element);
    const QString scope = wpType ? wpTypeSetText : qModeSetText;
    const char *channelFormat = wpType ? "WhIntegChannel%1" : "AhIntegChannel%1";
    const auto store = [this, wpType](int e, unsigned v) {
        wpType ? storeWpTypeElement(e, v) : storeqModeElement(e, v);
    };
    if (scope == QLatin1String(ScopeIndependent)) {
        store(element, value);
        // Elements wired together must share a method. If elements 1 and 2 have the same wiring
        // id, a change on 1 is also stored for 2 and shown in WhIntegChannel3, as control numbers
        // start at 1.
        for (int e : group) {
            store(e, value);
            updatePage(control(channelFormat, e + 1), "index", value);
        }
    } else if (scope == QLatin1String(ScopeAll)) {
        // Under ScopeAll the value is stored for all elements, whether or not they are present or
        // wired together.
        for (int e = 0; e < ElementCount; ++e) {
            updatePage(control(channelFormat, e + 1), "index", value);
            store(e, value);
        }
    }
}

void GcfgDataInteg::setWPTypeSettingElement(int channelId, int index)
{
    setElementSetting(true, channelId, unsigned(index));
}

void GcfgDataInteg::setqModeSettingElement(int channelId, int index)
{
    setElementSetting(false, channelId, unsigned(index));
}

// After a wiring change, the group takes over both methods of its first given element. An element
// out of range or with wiring id 0 has no group, so nothing is changed.
void GcfgDataInteg::slotWiringChanged(int wiringNumber, int elementStart)
{
    Q_UNUSED(wiringNumber)
    if (!isElement(elementStart)
        || SettingsAccess::value(elementKey(ElementWiringIdFormat, elementStart), 0).toUInt() == 0)
        return;
    const unsigned wpType = getWpTypeElement(elementStart);
    const unsigned qMode = getqModeElement(elementStart);
    QList<int> elements = getSameWiringElements(elementStart);
    // getSameWiringElements leaves out the element itself; adding it refreshes its own controls as
    // well.
    elements << elementStart;
    for (int e : qAsConst(elements)) {
        storeWpTypeElement(e, wpType);
        updatePage(control("WhIntegChannel%1", e + 1), "index", wpType);
        storeqModeElement(e, qMode);
        updatePage(control("AhIntegChannel%1", e + 1), "index", qMode);
    }
}

// Asks the user before a running integration is interrupted. False is returned without a question
// when nothing runs or the scene is forced.
bool GcfgDataInteg::slotIntegDealWithDisconnected(int scene)
{
    if (!m_integrating || scene == SceneForced)
        return false;
    QString text;
    if (scene == SceneDisconnect)
        text = tr("Integ is in progress now.\nDo you want to disconnect?");
    else if (scene == SceneExit)
        text = tr("Integ is in progress now.\nDo you want to exit?");
    const int answer = MessageBoxInfo::instance()->showMessage(tr("Warning"), text, MessageBoxInfo::Question);
    // Answer 1 gives false, the same result as when there is nothing to ask; any other answer
    // gives true.
    return answer != 1;
}
