/*
 * Loads the line-filter, frequency-filter and averaging pages from the settings store, applies the
 * changes made on them, and runs the manual zero with its progress box. The init methods recount
 * the filters that are switched on; the setters then move those counts, so that a stored summary
 * flag and the main window's indicator change when the first filter goes on and when the last goes
 * off. The init methods therefore have to run first, or the counts do not match the store.
 * Elements are numbered 1 to 8 in page control names and instrument commands, but 0 to 7 in
 * settings keys.
 */
#include "GcfgDataMeasure.h"

#include "BoxStacking.h"
#include "ConfigModelHost.h"
#include "MeasureCommands.h"
#include "MeasureModelPages.h"
#include "SettingsAccess.h"

#include <QCoreApplication>
#include <QProgressDialog>

namespace {

using MeasureModelPages::AveragingView;
using MeasureModelPages::FreqFilterView;
using MeasureModelPages::LineFilterView;
using MeasureModelPages::ZeroView;

// "SYS/AVEG/Type/ExpLine" and the page's "averageType" index of each type.
constexpr int LinearType = 1;
// Both stored type numbers differ from 0, because "SYS/AVEG/Type" uses 0 for averaging switched
// off.
constexpr int ExponentialType = 2;
// The page index is not the stored type: type 1 is index 1, but type 2 is index 0. Convert between
// them and never store the index.
constexpr int LinearTypeIndex = 1;
constexpr int ExponentialTypeIndex = 0;
// The lower limit depends on the type: an entry of 5 is raised to 8 for linear averaging and stays
// 5 for exponential.
constexpr int MinLinearCount = 8;
constexpr int MinExponentialCount = 2;
constexpr int MaxAverageCount = 64;

// Frequency filter by index: off, 100 Hz, 1 kHz, 10 kHz.
constexpr int FreqFilterValues[] = {0, 100, 1000, 10000};
// Comes to 4, so the valid indexes are 0 to 3; an added table entry widens the range checks and
// the search by value with it.
constexpr int FreqFilterCount = int(sizeof FreqFilterValues / sizeof *FreqFilterValues);

// Voltage line-filter cut-offs are stored in Hz, while the page and the command use kHz.
constexpr float HzPerKhz = 1000.0f;
// A line filter without a stored cut-off shows this many kHz.
constexpr float UnsetLineFilterKhz = 0.1f;
// Cut-offs above the first limit snap to it, above it to the highest one.
constexpr float LineFilterSnapFrom = 100.0f;
// Snapping by example: 100 stays 100, 150 becomes 300, 300 stays 300 and 301 becomes 1000.
constexpr float LineFilterMiddleKhz = 300.0f;
constexpr float LineFilterHighestKhz = 1000.0f;
// Significant digits of a cut-off in a command. They hide the float's rounding error: 0.1f widened
// to double is sent as "0.1", not as 0.100000001.
constexpr int CommandDigits = 6;

// Takes the element index 0 to 7, so callers holding an element number subtract 1 first.
QString key(QLatin1String format, int element)
{
    return QString(format).arg(element);
}

QVariant stored(QLatin1String format, int element, const QVariant &defaultValue = QVariant())
{
    return SettingsAccess::value(key(format, element), defaultValue);
}

void store(QLatin1String format, int element, const QVariant &value)
{
    SettingsAccess::setValue(key(format, element), value);
}

QVariant setting(QLatin1String name, const QVariant &defaultValue = QVariant())
{
    return SettingsAccess::value(QString(name), defaultValue);
}

void storeSetting(QLatin1String name, const QVariant &value)
{
    SettingsAccess::setValue(QString(name), value);
}

// Without a host the indicator is skipped, and the callers still store their settings.
void showIndicator(ConfigModelHost::Indicator indicator, bool active)
{
    if (ConfigModelHost *host = ConfigModelHost::current())
        host->setIndicator(indicator, active);
}

void page(const char *view, const QString &object, const char *property, const QVariant &value)
{
    ConfigModelHost::updatePage(QString::fromLatin1(view), object, QString::fromLatin1(property), value);
}

void page(const char *view, const char *object, const char *property, const QVariant &value)
{
    page(view, QString::fromLatin1(object), property, value);
}

// Builds page control names and takes the element number 1 to 8, unlike key(), which takes the
// index.
QString numbered(const char *format, int number)
{
    return QString::fromLatin1(format).arg(number);
}

// Guards the setters before they subtract 1: element 0 would otherwise produce a settings key for
// index -1. The operation name only serves the warning.
bool isElementNumber(int element, const char *operation)
{
    if (element >= 1 && element <= GcfgDataMeasure::ElementCount)
        return true;
    qWarning("GcfgDataMeasure::%s: no element %d", operation, element);
    return false;
}

// The selected type's count on the averaging page.
void showAverageCount(int type)
{
    // Each type keeps its own count in the store, so going back to a type brings its former count
    // back. A type other than 1 or 2 leaves the page as it is.
    if (type == LinearType) {
        page(AveragingView, "averageType", "index", LinearTypeIndex);
        page(AveragingView, "averageCount", "text", QString::number(setting(SettingsKeys::SysAvegLineDepth).toInt()));
    } else if (type == ExponentialType) {
        page(AveragingView, "averageType", "index", ExponentialTypeIndex);
        page(AveragingView, "averageCount", "text", QString::number(setting(SettingsKeys::SysAvegExpDepth).toInt()));
    }
}

} // namespace

bool GcfgDataMeasure::initLineFilterT835()
{
    // Counting starts from 0 on each load, so repeated loads do not add up.
    lineFilterOnCount = 0;
    for (int element = 0; element < ElementCount; ++element) {
        const int number = element + 1;
        page(LineFilterView, numbered("element_%1", number), "visible", isElementPresent(element));
        const bool on = stored(SettingsKeys::ElementLineFilterIndexOnOffFormat, element, false).toBool();
        if (on)
            ++lineFilterOnCount;
        page(LineFilterView, numbered("lineFilterSwitch_%1", number), "checked", on);
        // A stored 5500 is shown as 5.5. The exact comparison with 0 below works because 0 divided
        // by 1000 is exactly 0; the replacement of 0.1 kHz is only shown, not stored.
        float khz = stored(SettingsKeys::ElementULineFilterValueFormat, element, 0).toFloat() / HzPerKhz;
        if (khz == 0.0f)
            khz = UnsetLineFilterKhz;
        page(LineFilterView, numbered("lineFilterEdit_%1", number), "text", QString::number(double(khz), 'f', 1));
        page(LineFilterView, numbered("lineFilterEdit_%1", number), "enabled", on);
    }
    // One flag stands for all elements: 1 as soon as a single line filter is on.
    storeSetting(SettingsKeys::ElementsUiLineFilter, lineFilterOnCount > 0 ? 1 : 0);
    showIndicator(ConfigModelHost::Indicator::LineFilter, lineFilterOnCount > 0);
    return true;
}

bool GcfgDataMeasure::initFreqFilterT835()
{
    freqFilterOnCount = 0;
    for (int element = 0; element < ElementCount; ++element) {
        const int number = element + 1;
        page(FreqFilterView, numbered("frequecyFilterElement_%1", number), "visible", isElementPresent(element));
        const int voltageIndex = stored(SettingsKeys::ElementUFreqFilterIndexFormat, element, 0).toInt();
        const int currentValue = stored(SettingsKeys::ElementIFreqFilterValueFormat, element, 0).toInt();
        // Voltage and current filters count separately, so eight elements can bring the count to
        // 16. Voltage is judged by its stored index, current by its stored value in Hz.
        freqFilterOnCount += (voltageIndex != 0 ? 1 : 0) + (currentValue != 0 ? 1 : 0);
        int currentIndex = 0;
        // Finds the page index for the current filter's value: 1000 Hz gives index 2. A value that
        // is not in the table leaves index 0.
        for (int index = 1; index < FreqFilterCount; ++index) {
            if (currentValue == FreqFilterValues[index])
                currentIndex = index;
        }
        page(FreqFilterView, numbered("frequencyU_%1", number), "index", voltageIndex);
        page(FreqFilterView, numbered("frequencyI_%1", number), "index", currentIndex);
    }
    storeSetting(SettingsKeys::ElementsUiFreqFilter, freqFilterOnCount > 0 ? 1 : 0);
    showIndicator(ConfigModelHost::Indicator::FrequencyFilter, freqFilterOnCount > 0);
    return true;
}

bool GcfgDataMeasure::initAverage()
{
    // This setting is both switch and type: 0 means off, 1 or 2 means on with that type. The type
    // shown comes from a second setting, which keeps its value while averaging is off.
    const bool on = setting(SettingsKeys::SysAvegType).toBool();
    const int onValue = setting(SettingsKeys::SysAvegType).toInt();
    const int type = setting(SettingsKeys::SysAvegTypeExpLine, ExponentialType).toInt();
    showIndicator(ConfigModelHost::Indicator::Averaging, on);
    page(AveragingView, "averageSwitch", "checked", on);
    page(AveragingView, "averageType", "enabled", onValue != 0);
    page(AveragingView, "averageCount", "enabled", onValue != 0);
    if (type == LinearType) {
        page(AveragingView, "averageCount", "text", QString::number(setting(SettingsKeys::SysAvegLineDepth, 0).toInt()));
        page(AveragingView, "averageType", "index", LinearTypeIndex);
    } else if (type == ExponentialType) {
        page(AveragingView, "averageCount", "text", QString::number(setting(SettingsKeys::SysAvegExpDepth, 0).toInt()));
        page(AveragingView, "averageType", "index", ExponentialTypeIndex);
    }
    return true;
}

void GcfgDataMeasure::setAVGSwitch(const QVariant &value, int)
{
    if (value.isNull())
        return;
    const bool on = value.toBool();
    // Read from the setting that survives switching off. With linear averaging, off stores 0 as
    // the type in force, and the next on finds 1 here and puts it back.
    const int type = setting(SettingsKeys::SysAvegTypeExpLine, ExponentialType).toInt();
    sendCommand(QString(MeasureCommands::AverageSwitch).arg(on ? 1 : 0));
    page(AveragingView, "averageType", "enabled", on);
    page(AveragingView, "averageCount", "enabled", on);
    if (on) {
        showAverageCount(type);
        storeSetting(SettingsKeys::SysAvegType, type);
    } else {
        storeSetting(SettingsKeys::SysAvegType, 0);
    }
    storeSetting(SettingsKeys::SysAvegSwitch, on);
    showIndicator(ConfigModelHost::Indicator::Averaging, on);
}

void GcfgDataMeasure::setAVGType(const QVariant &, int index)
{
    // Only the index decides the type; the value is not used. Index 0 leads to type 2 and "EXP",
    // index 1 to type 1 and "LINear".
    if (index != ExponentialTypeIndex && index != LinearTypeIndex) {
        qWarning("GcfgDataMeasure::setAVGType: no averaging type %d", index);
        return;
    }
    const bool linear = index == LinearTypeIndex;
    const int type = linear ? LinearType : ExponentialType;
    sendCommand(QString(MeasureCommands::AverageType).arg(QLatin1String(linear ? "LINear" : "EXP")));
    showAverageCount(type);
    storeSetting(SettingsKeys::SysAvegTypeExpLine, type);
    // "SYS/AVEG/Type" also says that averaging is on: it follows the type only then.
    if (setting(SettingsKeys::SysAvegSwitch, false).toBool())
        storeSetting(SettingsKeys::SysAvegType, QString::number(type));
}

void GcfgDataMeasure::setAVGDepth(const QVariant &value, int)
{
    if (value.isNull())
        return;
    int count = value.toInt();
    // The type in force: 0 while averaging is off, when the count is passed
    // on as entered and kept for neither type.
    const int type = setting(SettingsKeys::SysAvegType, 0).toInt();
    if (type == ExponentialType) {
        // Limits before storing, so the store, the page and the command all get the same number.
        // An entry of 100 becomes 64, and text that is no number reads as 0 and becomes 2.
        count = qBound(MinExponentialCount, count, MaxAverageCount);
        storeSetting(SettingsKeys::SysAvegExpDepth, count);
    } else if (type == LinearType) {
        count = qBound(MinLinearCount, count, MaxAverageCount);
        storeSetting(SettingsKeys::SysAvegLineDepth, count);
    }
    page(AveragingView, "averageCount", "text", QString::number(count));
    sendCommand(QString(MeasureCommands::AverageCount).arg(count));
}

// Called once per real change, with wasOff describing this one filter before the change. From a
// count of 0, switching a filter to 100 Hz sets flag and indicator and makes the count 1; going on
// to 1 kHz leaves it at 1; switching off clears both and returns it to 0.
void GcfgDataMeasure::countFreqFilter(bool wasOff, int index)
{
    if (index != 0) {
        if (freqFilterOnCount == 0) {
            storeSetting(SettingsKeys::ElementsUiFreqFilter, 1);
            showIndicator(ConfigModelHost::Indicator::FrequencyFilter, true);
        }
        if (wasOff)
            ++freqFilterOnCount;
        return;
    }
    // Tested before the decrement: a count of 1 means the last active filter is going off. This
    // relies on setFreqFilterOf returning early for a filter that is already off, or another
    // filter's share would be taken away.
    if (freqFilterOnCount == 1) {
        storeSetting(SettingsKeys::ElementsUiFreqFilter, 0);
        showIndicator(ConfigModelHost::Indicator::FrequencyFilter, false);
    }
    // The count is unsigned, so a decrement at 0 would wrap to 65535.
    if (freqFilterOnCount > 0)
        --freqFilterOnCount;
}

// Common path of the voltage and current filters. For channel U, index 2 and element 3 it
// addresses "U3" in the command, sends 1000 Hz, and stores value 1000 and index 2 under element
// index 2.
void GcfgDataMeasure::setFreqFilterOf(QChar channel, int index, int element)
{
    const bool voltage = channel == QLatin1Char('U');
    const char *operation = voltage ? "setVoltFreqFilter" : "setCurrentFreqFilter";
    if (!isElementNumber(element, operation))
        return;
    // Must come before the table is read: -1 or 4 would reach outside its four entries.
    if (index < 0 || index >= FreqFilterCount) {
        qWarning("GcfgDataMeasure::%s: no frequency filter %d", operation, index);
        return;
    }
    const int e = element - 1;
    const QLatin1String indexKey =
        voltage ? SettingsKeys::ElementUFreqFilterIndexFormat : SettingsKeys::ElementIFreqFilterIndexFormat;
    const QLatin1String valueKey =
        voltage ? SettingsKeys::ElementUFreqFilterValueFormat : SettingsKeys::ElementIFreqFilterValueFormat;
    // The voltage side compares the stored index, the current side its stored
    // value in Hz, which skips only a repeated "off".
    const int storedIndex = stored(indexKey, e, 0).toInt();
    const int storedValue = stored(valueKey, e, 0).toInt();
    if ((voltage ? storedIndex : storedValue) == index)
        return;
    countFreqFilter(voltage ? storedIndex == 0 : storedValue == 0, index);
    const QString target = QStringLiteral("%1%2").arg(channel).arg(element);
    if (index == 0)
        sendCommand(QString(MeasureCommands::FreqFilterOff).arg(target));
    else
        sendCommand(QString(MeasureCommands::FreqFilterFrequency).arg(target).arg(FreqFilterValues[index]));
    // Value and index are stored together because initFreqFilterT835 restores the voltage side
    // from the index and the current side from the value.
    store(valueKey, e, QString::number(FreqFilterValues[index]));
    store(indexKey, e, QString::number(index));
}

void GcfgDataMeasure::setVoltFreqFilter(int index, int elemnt)
{
    setFreqFilterOf(QLatin1Char('U'), index, elemnt);
}

void GcfgDataMeasure::setCurrentFreqFilter(int index, int elemnt)
{
    setFreqFilterOf(QLatin1Char('I'), index, elemnt);
}

void GcfgDataMeasure::setVoltLineFilterSwitch(const QVariant &value, int element)
{
    if (value.isNull() || !isElementNumber(element, "setVoltLineFilterSwitch"))
        return;
    const bool on = value.toBool();
    if (on) {
        // Flag and indicator are touched only when the count leaves 0 or, in the other branch, is
        // about to return to it; changes in between affect the count alone.
        if (lineFilterOnCount == 0) {
            storeSetting(SettingsKeys::ElementsUiLineFilter, 1);
            showIndicator(ConfigModelHost::Indicator::LineFilter, true);
        }
        ++lineFilterOnCount;
    } else {
        if (lineFilterOnCount == 1) {
            storeSetting(SettingsKeys::ElementsUiLineFilter, 0);
            showIndicator(ConfigModelHost::Indicator::LineFilter, false);
        }
        if (lineFilterOnCount > 0)
            --lineFilterOnCount;
    }
    store(SettingsKeys::ElementUIsSwLineFilterOnFormat, element - 1, on ? 1 : 0);
    // This is the key initLineFilterT835 reads back to set the switch and to recount.
    store(SettingsKeys::ElementLineFilterIndexOnOffFormat, element - 1, on);
    sendCommand(QString(MeasureCommands::LineFilterSwitch).arg(element).arg(on ? 1 : 0));
}

void GcfgDataMeasure::setVoltLineFilterLineEditor(const QVariant &value, int element)
{
    if (value.isNull() || !isElementNumber(element, "setVoltLineFilterLineEditor"))
        return;
    float khz = value.toString().toFloat();
    const QString edit = numbered("lineFilterEdit_%1", element);
    // The page is rewritten only when the cut-off snaps, so that it shows the value really sent.
    if (khz > LineFilterSnapFrom && khz <= LineFilterMiddleKhz) {
        khz = LineFilterMiddleKhz;
        page(LineFilterView, edit, "text", QString::number(double(khz), 'f', 1));
    } else if (khz > LineFilterMiddleKhz) {
        khz = LineFilterHighestKhz;
        page(LineFilterView, edit, "text", QString::number(double(khz), 'f', 1));
    }
    // The command carries kHz and the store Hz: an entry of 5.5 is sent as "5.5" and stored as
    // 5500.
    sendCommand(QString(MeasureCommands::LineFilterFrequency).arg(element).arg(QString::number(double(khz), 'g', CommandDigits)));
    store(SettingsKeys::ElementULineFilterValueFormat, element - 1, khz * HzPerKhz);
    store(SettingsKeys::ElementUSwLineFilterValueFormat, element - 1, khz * HzPerKhz);
}

void GcfgDataMeasure::setCurrentLineFilterLineEditor(const QVariant &value, int element)
{
    if (value.isNull() || !isElementNumber(element, "setCurrentLineFilterLineEditor"))
        return;
    // The text is stored as entered under both keys; no command is sent and the page is not
    // changed.
    store(SettingsKeys::ElementILineFilterValueFormat, element - 1, value.toString());
    store(SettingsKeys::ElementISwLineFilterValueFormat, element - 1, value.toString());
}

void GcfgDataMeasure::setLineFilter(const QVariant &value, int)
{
    // Sets the summary flag alone, leaving count and indicator as they are. Only the exact text
    // "ON" gives 1.
    if (!value.isNull())
        storeSetting(SettingsKeys::ElementsUiLineFilter, value.toString() == QLatin1String("ON") ? 1 : 0);
}

void GcfgDataMeasure::setFreqFilter(const QVariant &value, int)
{
    if (!value.isNull())
        storeSetting(SettingsKeys::ElementsUiFreqFilter, value.toString() == QLatin1String("ON") ? 1 : 0);
}

void GcfgDataMeasure::setAutoZeroSwitch(const QVariant &value, int)
{
    // Stores the value as received and sends no command.
    storeSetting(SettingsKeys::SysAutoZeroOnOff, value);
}

void GcfgDataMeasure::setManualZero(const QVariant &, int)
{
    ConfigModelHost *host = ConfigModelHost::current();
    // Without a host nobody can be asked, so the zero is not sent, just as when the user declines.
    if (!host || !host->confirm(tr("Manual zero"), tr("Do you confirm that the system will be Zero ?")))
        return;
    // Disabled before the command goes out, so the button cannot start a second zero; this method
    // does not enable it again.
    page(ZeroView, "zeroButton", "enabled", false);
    sendCommand(QString(MeasureCommands::ManualZero));
}

void GcfgDataMeasure::showUserZeroProgress()
{
    // One zero at a time: a second start report keeps the dialog shown.
    if (userZeroProgress)
        return;
    const QString label = tr("Zero set by manual. Keep power on. ");
    // The range 0 to 0 gives a busy bar, as the duration is unknown, and the null button text
    // leaves out the cancel button. The member is set before events are processed below, so a
    // start report arriving there finds it and returns.
    userZeroProgress = new QProgressDialog(label, QString(), 0, 0);
    userZeroProgress->setLabelText(label);
    userZeroProgress->setWindowModality(Qt::ApplicationModal);
    userZeroProgress->setWindowFlags(BoxStacking::ModalBoxFlags | Qt::WindowStaysOnTopHint);
    userZeroProgress->setStyleSheet(QStringLiteral("color:black;background-color:white"));
    // Replaces Qt's default delay of four seconds before a progress dialog appears.
    userZeroProgress->setMinimumDuration(0);
    if (ConfigModelHost *host = ConfigModelHost::current()) {
        const QRect frame = host->windowFrame();
        // Centres the box on the main window: with a left edge at 100, a width of 1000 and a box
        // 400 wide, it lands at 400. Without a valid frame the box is not moved.
        if (frame.isValid())
            userZeroProgress->move(frame.left() + (frame.width() - userZeroProgress->width()) / 2,
                                   frame.top() + (frame.height() - userZeroProgress->height()) / 2);
    }
    userZeroProgress->show();
    // Keyboard and mouse input goes to the box, keeping it from the pages while the zero runs.
    userZeroProgress->grabKeyboard();
    userZeroProgress->grabMouse();
    userZeroProgress->activateWindow();
    // The end of the zero may be handled in here and close the dialog: nothing
    // of it is used after this.
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    // The call before waits until an event arrives; this one handles what is still pending without
    // waiting, giving the new box a chance to paint.
    QCoreApplication::processEvents();
}
