// The wave model's page synchronisation: what it writes into the form, item
// and cursor pages, the enabled states of the trigger and time controls, and
// the echoes of the trigger the cycle pop-up sets.
#include "GcfgDataWave.h"

#include "GPowerAnalyzer.h"
#include "GcfgDataInteg.h"
#include "GcfgDataWaveOperation.h"
#include "GcfgStoreSetting.h"
#include "SettingsAccess.h"
#include "SettingsKeys.h"
#include "WaveCommands.h"

namespace {

using namespace SettingsKeys;

constexpr const char *ExtClockName = "EXT CLK";
constexpr int PageRows = GcfgDataWave::RecordCount;
constexpr int ElementRows = GlobalData::ElementCount;
// Row number counted from 0; the controls of this row end in _9.
constexpr int MotorRow = 8;
constexpr int MathCount = 2;
constexpr int ConstantCount = 8;
constexpr double Percent = 100.0;
// With an automatic update rate ten divisions span at most 50 ms.
constexpr int AutomaticRateLimit = 5000;
constexpr unsigned MicrosecondsPerMillisecond = 1000;
constexpr unsigned MicrosecondsPerSecond = 1000000;
constexpr int OffsetDecimals = 2;
constexpr int MathDecimals = 4;

QString pageName(const char *page)
{
    return QString::fromLatin1(page);
}

QString named(const char *format, int n)
{
    return QString::fromLatin1(format).arg(n);
}

// Returns a QVariant, so a fallback may be text or number; the caller converts the result to the
// type it needs.
QVariant stored(const QString &key, const QVariant &fallback)
{
    return SettingsAccess::value(key, fallback);
}

// A store or integration model that does not exist counts as idle.
bool isBusy()
{
    const GcfgStoreSetting *store = GcfgStoreSetting::instance();
    const GcfgDataInteg *integration = GcfgDataInteg::instance();
    return (store && store->isStoreActive()) || (integration && integration->isIntegrating());
}

bool isAutomaticRate()
{
    return SettingsAccess::value(QString(SysUpdateRateAuto), false).toBool();
}

} // namespace

void GcfgDataWave::pushForm(const char *control, const char *property, const QVariant &value)
{
    updatePage(pageName(WavePages::Form), QString::fromLatin1(control), QString::fromLatin1(property), value);
}

void GcfgDataWave::pushItem(const QString &control, const char *property, const QVariant &value)
{
    updatePage(pageName(WavePages::Item), control, QString::fromLatin1(property), value);
}

// Full-list numbering gives each element two numbers, even for voltage and odd for current: 4 is
// U3 and 5 is I3. A number outside the list gives an empty name.
QString GcfgDataWave::triggerSourceName(int source)
{
    if (source == ExtClockSource)
        return QString::fromLatin1(ExtClockName);
    if (source < 0 || source > ExtClockSource)
        return QString();
    return QStringLiteral("%1%2").arg(source % 2 == 0 ? QLatin1Char('U') : QLatin1Char('I')).arg(source / 2 + 1);
}

// Lists only elements that are present, so a position in this list is not a source number: with
// elements 1 and 3 the list is U1, I1, U3, I3, EXT CLK, and U3 stands at position 2 although its
// number is 4. That is why selections are passed by name.
QStringList GcfgDataWave::triggerSourceList() const
{
    QStringList list;
    const quint32 mask = GPowerAnalyzer::instance()->elementMask();
    for (int e = 0; e < ElementRows; ++e) {
        if (mask & (1u << e))
            list << triggerSourceName(2 * e) << triggerSourceName(2 * e + 1);
    }
    // The external clock is appended last whatever elements are present; cursorChoiceList() relies
    // on this.
    list << QString::fromLatin1(ExtClockName);
    return list;
}

QString GcfgDataWave::motorCurrentName() const
{
    return currentMotorMode() != 0 ? QStringLiteral("Torque2") : QStringLiteral("Speed1");
}

QStringList GcfgDataWave::cursorChoiceList() const
{
    QStringList list = triggerSourceList();
    // Drops EXT CLK, which can trigger but has no curve to put a cursor on.
    list.removeLast();
    if (GPowerAnalyzer::instance()->motorInSlot8())
        list << QStringLiteral("Torque1") << motorCurrentName();
    list << QStringLiteral("Math1") << QStringLiteral("Math2");
    return list;
}

// Turns a cursor's object number into the name used in cursorChoiceList(). The motor shares its
// two numbers with the eighth element, so they mean Torque1 and Speed1 or Torque2 only while that
// element is absent. A number without a name gives an empty text.
QString GcfgDataWave::cursorObjectName(int object) const
{
    if (object == Math1Bit || object == Math2Bit)
        return QStringLiteral("Math%1").arg(object - Math1Bit + 1);
    const bool eighthElement = GPowerAnalyzer::instance()->elementMask() & (1u << MotorChannel);
    if (!eighthElement && object == TorqueBit)
        return QStringLiteral("Torque1");
    if (!eighthElement && object == SpeedBit)
        return motorCurrentName();
    return object >= 0 && object < ExtClockSource ? triggerSourceName(object) : QString();
}

// Two bits per channel, voltage below current: element 3 (e = 2) sets bits 4 and 5. The math
// channel is always present, and the motor uses the pair at MotorChannel. The quint64 operand
// makes the shift a 64-bit one.
quint64 GcfgDataWave::presentChannelMask()
{
    const GPowerAnalyzer *live = GPowerAnalyzer::instance();
    quint64 mask = quint64(3) << (2 * MathChannel);
    for (int e = 0; e < ElementRows; ++e) {
        if (live->elementMask() & (1u << e))
            mask |= quint64(3) << (2 * e);
    }
    if (live->motorInSlot8())
        mask |= quint64(3) << (2 * MotorChannel);
    return mask;
}

// Brings the pages in line with the model's members and the stored math settings. The order
// matters: the rate and channel updates send the choice lists, and only then are the cursor
// selections sent by name. The motor update comes last and repeats the parts that depend on the
// motor mode.
void GcfgDataWave::guiInit()
{
    // The member counts screens from 1, the control's index from 0.
    pushForm("WaveScreen", "index", int(m_screens) - 1);
    pushForm("WaveTriggerMode", "index", m_triggerMode);
    pushForm("WaveTriggerSlope", "index", m_triggerSlope);
    // The level is kept as a fraction and shown in percent: 0.255 appears as 25.5.
    pushForm("trigerLevelEdit", "text", QString::number(m_triggerLevel * Percent, 'f', 1));
    pushForm("waveLabelSwitch", "checked", m_waveInfoOn);
    pushForm("scaleValueSwitch", "checked", m_scalingOn);
    pushForm("interpolateSwitch", "checked", m_interpolate);
    pushForm("WaveDisplayGrid", "index", m_griddingMode);
    pushForm("WaveMapMode", "index", m_allocMode);
    const QString cursorPage = pageName(WavePages::Cursor);
    updatePage(cursorPage, QStringLiteral("cursorSwitch"), QStringLiteral("checked"), m_cursorOn);
    updatePage(cursorPage, QStringLiteral("linkageSwitch"), QStringLiteral("checked"), m_linkage);

    slotUpdateRateChanged();
    slotUpdateWidgetsStatus();
    updateChannelPages();
    updateAllOnOff();

    updatePage(cursorPage, QStringLiteral("c1WaveComboBox"), QStringLiteral("currItem"),
               cursorObjectName(m_cursorObjects[0]));
    updatePage(cursorPage, QStringLiteral("c1PositionEdit"), QStringLiteral("text"),
               QString::number(m_cursorPositions[0]));
    updatePage(cursorPage, QStringLiteral("c2xWaveComboBox"), QStringLiteral("currItem"),
               cursorObjectName(m_cursorObjects[1]));
    updatePage(cursorPage, QStringLiteral("c2xPositionEdit"), QStringLiteral("text"),
               QString::number(m_cursorPositions[1]));

    const char *const defaultLabels[MathCount] = {"Math1", "Math2"};
    const char *const defaultUnits[MathCount] = {"W", "V"};
    // These fallbacks repeat the defaults of GcfgDataWaveOperation, as do the labels, units and
    // the scale of 10. Change them in both places, or page and model differ until a value has been
    // stored.
    const char *const defaultExpressions[MathCount] = {"U1*I1", "ABS(U1)"};
    // Settings keys take the index from 0, control names the number from 1: m = 0 fills the
    // controls ending in _1.
    for (int m = 0; m < MathCount; ++m) {
        const int n = m + 1;
        const double scale = stored(QString(GuiWaveOpeScaleValueFormat).arg(m), 10).toDouble();
        pushItem(named("rangeDivEdit_%1", n), "text", QString::number(scale, 'e', MathDecimals));
        pushItem(named("labelEdit_%1", n), "text",
                 stored(QString(GuiWaveOpeLabelFormat).arg(m), QString::fromLatin1(defaultLabels[m])));
        pushItem(named("unitEdit_%1", n), "text",
                 stored(QString(GuiWaveOpeUnitFormat).arg(m), QString::fromLatin1(defaultUnits[m])));
        pushItem(named("Range_%1", n), "index",
                 stored(QString(GuiWaveOpeScaleStatusFormat).arg(m), QStringLiteral("0")).toInt());
        pushItem(named("waveFormatExpress_%1", n), "text",
                 stored(QString(GuiWaveOpeExpressionFormat).arg(m), QString::fromLatin1(defaultExpressions[m])));
    }
    for (int k = 0; k < ConstantCount; ++k) {
        // Without a stored value constant k + 1 takes its own number: K3 is shown as 3.0000e+00.
        const double constant = stored(QString(GuiWaveOpeConstantFormat).arg(k), QString::number(k + 1)).toDouble();
        pushItem(named("kEdit_%1", k + 1), "text", QString::number(constant, 'e', MathDecimals));
    }
    onMotorModeChanged(currentMotorMode());
}

// Fills the row of each channel and rebuilds m_availableMask on the way. Afterwards it sends the
// cursor and trigger choices, which depend on the same hardware state. Selections in the cursor
// boxes are left to guiInit() and pushCursorObjects().
void GcfgDataWave::updateChannelPages()
{
    // The loop only adds bits, so the mask has to start empty or removed channels would stay
    // available.
    m_availableMask = 0;
    const GPowerAnalyzer *live = GPowerAnalyzer::instance();
    const quint32 elements = live->elementMask();
    for (int r = 0; r < PageRows; ++r) {
        bool available = true;
        if (r < ElementRows)
            available = elements & (1u << r);
        else if (r == MotorRow)
            available = live->motorInSlot8();
        else
            pushItem(QStringLiteral("formulaWidget"), "visible", true);
        const int n = r + 1;
        // A page row and its record need not have the same number, so the record and the mask bits
        // go by recordOfPageChannel() and the control names by the row.
        const ChannelSetting &record = m_records[recordOfPageChannel(r)];
        const int k = recordOfPageChannel(r);
        pushItem(named("elementWidget_%1", n), "visible", available);
        // pushForm() takes a plain pointer; the temporary behind qPrintable() lives until the end
        // of this statement, and pushForm() copies the text into a QString before that.
        pushForm(qPrintable(named("elementWidget_%1", n)), "visible", available);
        pushItem(named("displaySwitchU_%1", n), "checked", bool(m_sourceMask & (1u << (2 * k))));
        pushItem(named("displaySwitchI_%1", n), "checked", bool(m_sourceMask & (1u << (2 * k + 1))));
        pushItem(named("zoomEditU_%1", n), "text", QString::number(record.voltScale, 'f', 1));
        pushItem(named("zoomEditI_%1", n), "text", QString::number(record.curScale, 'f', 1));
        // Offsets are fractions shown in percent: 0.125 appears as 12.50.
        pushItem(named("positionEditU_%1", n), "text", QString::number(record.voltOffset * Percent, 'f', OffsetDecimals));
        pushItem(named("positionEditI_%1", n), "text", QString::number(record.curOffset * Percent, 'f', OffsetDecimals));
        // Screens are numbered from 0 in the record and from 1 on the page.
        pushForm(qPrintable(named("uMappingComboBox_%1", n)), "currItem", QString::number(record.voltScreen + 1));
        pushForm(qPrintable(named("iMappingComboBox_%1", n)), "currItem", QString::number(record.curScreen + 1));
        if (available)
            m_availableMask |= quint64(3) << (2 * k);
    }
    const QString cursorPage = pageName(WavePages::Cursor);
    const QStringList cursorChoices = cursorChoiceList();
    updatePage(cursorPage, QStringLiteral("c1WaveComboBox"), QStringLiteral("choiceTexts"), cursorChoices);
    updatePage(cursorPage, QStringLiteral("c2xWaveComboBox"), QStringLiteral("choiceTexts"), cursorChoices);
    const QStringList sources = triggerSourceList();
    pushForm("trigerSourceComboBox", "choiceTexts", sources);
    // The source is kept in full-list numbering: shown by name when the list has it.
    const QString source = triggerSourceName(m_triggerSource);
    if (sources.contains(source))
        pushForm("trigerSourceComboBox", "currItem", source);
}

// Uses the largest unit that gives at least 1 and drops the remainder: 500 gives 500us, 20000
// gives 20ms and 1000000 gives 1s. The result has to match an entry of the time choices to be
// selectable, so divisions should be whole numbers of their unit.
QString GcfgDataWave::timeDivisionText(unsigned microseconds)
{
    if (microseconds < MicrosecondsPerMillisecond)
        return QStringLiteral("%1%2").arg(microseconds).arg(QLatin1String("us"));
    if (microseconds < MicrosecondsPerSecond)
        return QStringLiteral("%1%2").arg(microseconds / MicrosecondsPerMillisecond).arg(QLatin1String("ms"));
    return QStringLiteral("%1%2").arg(microseconds / MicrosecondsPerSecond).arg(QLatin1String("s"));
}

// Limits the time divisions to those that fit the update rate and shortens the current one if it
// no longer fits. The trigger controls are refreshed too, because an automatic rate locks them.
void GcfgDataWave::slotUpdateRateChanged()
{
    const bool automatic = isAutomaticRate();
    setTriggerControlsEnabled(!automatic && !isBusy());
    // Ten divisions never span more than one update interval.
    const int limit = automatic ? AutomaticRateLimit
                                : int(GPowerAnalyzer::instance()->updateInterval() * MicrosecondsPerMillisecond
                                      / DivisionsPerScreen);
    QStringList allowed;
    int largest = 0;
    // Expects the choices in ascending order: the last one that fits is taken as the largest, and
    // allowed.last() below has to be its text.
    for (const QString &choice : timeChoices()) {
        const int value = timeChoiceMicroseconds(choice);
        if (value <= limit) {
            allowed << choice;
            largest = value;
        }
    }
    // An interval below half a millisecond allows none: the shortest stays offered.
    if (allowed.isEmpty()) {
        allowed << timeChoices().first();
        largest = timeChoiceMicroseconds(allowed.first());
    }
    pushForm("timeDivComboBox", "choiceTexts", allowed);
    // The choices have been sent already, so the selection made here is found in the new list.
    if (int(m_periodLength) > largest) {
        setPeriodLength(largest);
        pushForm("timeDivComboBox", "currItem", allowed.last());
    } else {
        pushForm("timeDivComboBox", "currItem", timeDivisionText(m_periodLength));
    }
}

// Storing or integrating locks both the trigger controls and the time division; an automatic rate
// locks only the trigger controls.
void GcfgDataWave::slotUpdateWidgetsStatus()
{
    const bool busy = isBusy();
    setTriggerControlsEnabled(!busy && !isAutomaticRate());
    pushForm("timeDivComboBox", "enabled", !busy);
}

// Enabling is only a permission: the mode selector opens, but updateTriggerControls() decides
// about slope, source and level. Disabling closes all four regardless of the mode.
void GcfgDataWave::setTriggerControlsEnabled(bool on)
{
    pushForm("WaveTriggerMode", "enabled", on);
    if (on) {
        updateTriggerControls(m_triggerMode);
        return;
    }
    for (const char *control : {"WaveTriggerSlope", "trigerSourceComboBox", "trigerLevelEdit"})
        pushForm(control, "enabled", false);
}

void GcfgDataWave::updateTriggerControls(int mode)
{
    // The stored source stays in full-list numbering: "EXT CLK" is 16 however
    // many elements are present, and U3 stays 4 without element 2.
    const bool off = mode == TriggerOff;
    const bool externalClock = m_triggerSource == ExtClockSource;
    pushForm("WaveTriggerSlope", "enabled", !off);
    pushForm("trigerSourceComboBox", "enabled", !off);
    // With the external clock as source the level cannot be edited, while slope and source still
    // can.
    pushForm("trigerLevelEdit", "enabled", !off && !externalClock);
    if (off)
        pushForm("trigerModeRadio_3", "checked", true);
}

// The cycle pop-up's trigger: shown on the form page, kept in memory only;
// nothing is sent or stored.
void GcfgDataWave::onTriggerModeChanged(int mode)
{
    // Set before the refresh, because slotUpdateWidgetsStatus() reaches updateTriggerControls()
    // with this member.
    m_triggerMode = mode;
    pushForm("WaveTriggerMode", "index", mode);
    slotUpdateWidgetsStatus();
}

void GcfgDataWave::onTriggerSlopeChanged(int slope)
{
    m_triggerSlope = slope;
    pushForm("WaveTriggerSlope", "index", slope);
    slotUpdateWidgetsStatus();
}

void GcfgDataWave::onTriggerSourceChanged(int source)
{
    // The pop-up's code numbers the full list "U1" ... "I8", "EXT CLK": kept
    // in that numbering and shown by name.
    if (source < 0 || source > ExtClockSource)
        return;
    // The refresh below compares this member with ExtClockSource to open or close the level field,
    // so it has to be set first.
    m_triggerSource = source;
    pushForm("trigerSourceComboBox", "currItem", triggerSourceName(source));
    slotUpdateWidgetsStatus();
}

void GcfgDataWave::onTriggerLevelChanged(double level)
{
    // Arrives as a fraction, as in guiInit(); only the display is in percent.
    m_triggerLevel = level;
    pushForm("trigerLevelEdit", "text", QString::number(level * Percent, 'f', 1));
    slotUpdateWidgetsStatus();
}

// Sends the choices before the selections, since a change of motor mode can rename an entry that a
// cursor has selected.
void GcfgDataWave::pushCursorObjects()
{
    const QString cursorPage = pageName(WavePages::Cursor);
    const QStringList choices = cursorChoiceList();
    updatePage(cursorPage, QStringLiteral("c1WaveComboBox"), QStringLiteral("choiceTexts"), choices);
    updatePage(cursorPage, QStringLiteral("c2xWaveComboBox"), QStringLiteral("choiceTexts"), choices);
    updatePage(cursorPage, QStringLiteral("c1WaveComboBox"), QStringLiteral("currItem"),
               cursorObjectName(m_cursorObjects[0]));
    updatePage(cursorPage, QStringLiteral("c2xWaveComboBox"), QStringLiteral("currItem"),
               cursorObjectName(m_cursorObjects[1]));
}

// The arguments choose the keys and labels here, but pushCursorObjects() and refreshExpressions()
// look up the motor mode themselves. The new mode therefore has to be in force before this call,
// or the page would mix names of both modes.
void GcfgDataWave::onMotorModeChanged(int mode)
{
    ChannelSetting &motor = m_records[MotorChannel];
    // Offset and scale of the second motor input are stored per mode, so each mode gets its own
    // values back. The screens and the torque side are kept.
    motor.curOffset = stored(QString(GuiWaveMotorCurrentDiffFormat).arg(mode), 0.0).toDouble();
    motor.curScale = stored(QString(GuiWaveMotorCurrentScaleFormat).arg(mode), 1.0).toDouble();
    const QString name = mode != 0 ? QStringLiteral("Torque2") : QStringLiteral("Speed1");
    pushForm("iMappingLabel_9", "text", name);
    pushItem(QStringLiteral("displaySwitchI_9"), "text", name);
    pushForm("iMappingComboBox_9", "currItem", QString::number(motor.curScreen + 1));
    pushForm("uMappingComboBox_9", "currItem", QString::number(motor.voltScreen + 1));
    pushCursorObjects();
    // Has to follow the mode change: the expressions name the input SPEED1 or TORQUE2 and are
    // renamed, shown and stored again.
    if (GcfgDataWaveOperation *operation = GcfgDataWaveOperation::instance())
        operation->refreshExpressions();
    emit sigWinWaveUpdate();
}

void GcfgDataWave::onSyncMeasureChanged(int sync)
{
    // The math waves can be edited only without synchronised measurement.
    const bool on = sync == 0;
    const char *const controls[] = {"displaySwitchU_10", "displaySwitchI_10", "waveFormatExpress_1", "range1Radio_1",
                                    "range1Radio_2",     "rangeDivEdit_1",    "unitEdit_1",          "labelEdit_1",
                                    "waveFormatExpress_2", "range2Radio_1",   "range2Radio_2",       "rangeDivEdit_2",
                                    "unitEdit_2",        "labelEdit_2"};
    for (const char *control : controls)
        pushItem(QString::fromLatin1(control), "enabled", on);
    for (int k = 1; k <= ConstantCount; ++k)
        pushItem(named("kEdit_%1", k), "enabled", on);
    // Everything is already disabled, so the scaling exception below does not matter.
    if (!on)
        return;
    for (int m = 0; m < MathCount; ++m) {
        // Status 0 is automatic scaling, where the range per division is not entered by hand. The
        // loop above has just enabled the field, so this has to come after it.
        if (stored(QString(GuiWaveOpeScaleStatusFormat).arg(m), QStringLiteral("0")).toInt() == 0)
            pushItem(named("rangeDivEdit_%1", m + 1), "enabled", false);
    }
}
