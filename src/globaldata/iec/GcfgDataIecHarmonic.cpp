/*
 * Holds the state behind the harmonic display: its settings, the measurement run and the results
 * gathered per element. A typical setter drops an unchanged value, then updates the member, writes
 * the settings store, sends the instrument a command and emits a signal; cfgDataInit fills the
 * same members silently and guiInit announces them. Measurement packets enter through
 * onUpdateIECMeasureData, foldRecord adds them to maxima, sums and counters, and getMeasureData
 * reads the maximum or mean back. Starting a run and a system initialisation both empty those
 * accumulators. The run state, time and chosen elements live in the shared configuration, so
 * static getters can read them without an instance.
 */
#include "GcfgDataIecHarmonic.h"

#include "ConfigModelHost.h"
#include "ConnectManager.h"
#include "DeviceConnection.h"
#include "GPowerAnalyzer.h"
#include "GcfgDataFFT.h"
#include "GcfgDataSystem.h"
#include "GglobalDataTable.h"
#include "IecCommands.h"
#include "MeasureWindow.h"
#include "PacketFormat.h"
#include "ElementRangeHost.h"
#include "SettingsAccess.h"
#include "SettingsKeys.h"

#include <QDebug>

#include <algorithm>
#include <cstring>
#include <iterator>

namespace {

constexpr float DefaultVoltRating = 230.0f;
constexpr float DefaultCurrentRating = 20.0f;
constexpr unsigned DefaultMeasureTime = 150;
// Element 1 alone is chosen for the report and file.
constexpr unsigned DefaultSelectElements = 1;
// One bit for each of the eight elements; mask bits above them are cut off.
constexpr unsigned PresentElementBits = 0xFF;
constexpr float RangeToMilli = 1000.0f;
constexpr float FiftyHertz = 50.0f;
constexpr float SixtyHertz = 60.0f;
constexpr int RatingDecimals = 4;
// The setters' element argument 8 sets all elements; signals then say 9.
constexpr unsigned AllElements = 8;
// The accumulated values are handled as one unbroken run of floats beginning at freq, so the
// record's layout and AccumulatedValues must change together.
constexpr std::size_t AccumulatedOffset = offsetof(IEC_ELEMENT_DATA, freq);
constexpr std::size_t AccumulatedBytes = IecMeasure::AccumulatedValues * sizeof(float);

// The position in the state items' function list -> function code (56, the
// K-factor, is not offered), and each state item's default function.
const int FunctionCodes[] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17,
                             18, 19, 20, 21, 22, 23, 24, 25, 26, 53, 54, 55, 57, 58, 59, 60, 1000};
// These are function codes, not positions in the list above: item 6 starts with code 57, which
// stands at position 30 there. Each default must also appear in FunctionCodes, because
// getItemFunction falls back to it without a further check.
const int ItemDefaults[GcfgDataIecHarmonic::StateItemCount] = {0, 1, 11, 13, 15, 54, 57, 59,
                                                               1000, 2, 12, 14, 53, 55, 58, 60};

QString key(QLatin1String format, int argument)
{
    return QString(format).arg(argument);
}

// An index read from the store: its default when it is no number or lies
// outside 0 .. count - 1, so that it never addresses past a word table.
unsigned storedIndex(QLatin1String key, unsigned defaultValue, unsigned count)
{
    bool ok = false;
    // A negative entry either fails the conversion or turns into a huge unsigned number; both end
    // in the default. The default itself is not checked, so it must lie below count.
    const unsigned value = SettingsAccess::value(key, defaultValue).toUInt(&ok);
    return ok && value < count ? value : defaultValue;
}

template <std::size_t N>
QString wordOf(const char *const (&words)[N], unsigned index)
{
    // An index past the table gives an empty text instead of reading beyond the array.
    return index < N ? QString::fromLatin1(words[index]) : QString();
}

// The words chosen by zero or not zero.
QString zeroOrOther(const char *const (&words)[2], unsigned value)
{
    // Any value but 0 takes the second word, so modes that were stored without a range check still
    // find a word.
    return QString::fromLatin1(words[value == 0 ? 0 : 1]);
}

// Returns true, after a warning, when the value must not be used. Callers test it first in their
// condition, so a negative number is turned away before it is cast to unsigned.
bool refuses(const char *setter, int value, int count)
{
    if (value >= 0 && value < count)
        return false;
    qWarning("GcfgDataIecHarmonic::%s: %d is outside 0 to %d", setter, value, count - 1);
    return true;
}

// Element 2 is present when bit 2 (value 4) of the analyzer's mask is set. The range test comes
// first, so the shift never exceeds the width of the mask.
bool elementPresent(unsigned element)
{
    return element < unsigned(GcfgDataIecHarmonic::ElementCount)
           && (GPowerAnalyzer::instance()->elementMask() & (1u << element));
}

} // namespace

GcfgDataIecHarmonic::GcfgDataIecHarmonic(QObject *parent)
    : GcfgDataBase(parent)
    , m_spectrumP(std::size_t(IecLiveBlock::MaxSpectrumCount), 0.0)
    , m_spectrumQ(std::size_t(IecLiveBlock::MaxSpectrumCount), 0.0)
{
    // The members are filled before the connection and the two callbacks below are set up, so that
    // a call coming in through them finds loaded settings.
    cfgDataInit();
    resetLiveValues();
    buildColours();
    if (GcfgDataSystem *system = GcfgDataSystem::instance())
        connect(system, &GcfgDataSystem::sigSystemInit, this, &GcfgDataIecHarmonic::onsigSystemInit);
    // Turns the table into a map from list position to code; the two agree up to 26, then position
    // 27 holds code 53 and the last position, 34, holds 1000.
    for (int position = 0; position < int(std::size(FunctionCodes)); ++position)
        itemFunctionList.insert(position, FunctionCodes[position]);
    for (int item = 0; item < StateItemCount; ++item)
        itemFunctionDefaults.insert(item, ItemDefaults[item]);
    GglobalDataTable *hub = GglobalDataTable::instance();
    hub->setIecClassResend([this] { reapplyIECClass(); });
    hub->setWindowRefresh(MW_IEC_HARMONIC, [this] { slotDataUpdate(); });
}

GcfgDataIecHarmonic::~GcfgDataIecHarmonic()
{
    // A later model may have taken the resend over.
    if (instance() == this) {
        // Both callbacks captured this object and would call into a destroyed model if they stayed
        // installed.
        GglobalDataTable::instance()->setIecClassResend(nullptr);
        GglobalDataTable::instance()->setWindowRefresh(MW_IEC_HARMONIC, nullptr);
    }
}

// Assigns the members directly rather than through the setters, which would send commands and emit
// signals. Values that later index a word table or an element array go through storedIndex;
// iecMode, listMode and powerShowMode are taken as they are, since their commands only tell zero
// from not zero.
void GcfgDataIecHarmonic::cfgDataInit()
{
    qDebug("+++++++++++++++%s++++++++++++++++", "GcfgDataIecHarmonic::cfgDataInit");
    using namespace SettingsKeys;
    iecFlag = SettingsAccess::value(GuiIecIecFlage, 1).toBool();
    iecMode = SettingsAccess::value(GuiIecIecMode, 0).toUInt();
    showMode = storedIndex(GuiIecShowMode, FormatAll, std::size(IecCommands::DisplayFormatWords));
    const int start = SettingsAccess::value(GuiIecPowerStarPoint, 0).toInt();
    const int end = SettingsAccess::value(GuiIecPowerEndPoint, RangeMinSpan).toInt();
    // The two ends are judged as a pair, because one bad end makes the span meaningless. A stored
    // 5 and 12 lie only 7 apart, so both are dropped for 0 and 10. The range setters rely on this
    // minimum span being true from the start.
    const bool rangeValid = start >= 0 && end <= RangeMaxPoint && end - start >= RangeMinSpan;
    powerStartPoint = rangeValid ? start : 0;
    powerEndPoint = rangeValid ? end : RangeMinSpan;
    frequency = storedIndex(GuiIecFreq, 0, std::size(IecCommands::FrequencyWords));
    listMode = SettingsAccess::value(GuiIecListMode, 0).toUInt();
    powerScaleOn = SettingsAccess::value(GuiIecIsPowerScaleOn, 1).toBool();
    powerShowMode = SettingsAccess::value(GuiIecPowerShowMode, 0).toUInt();
    backgroundStyle = storedIndex(GuiIecPowerBackGroundStyle, 1, std::size(IecCommands::GraticuleWords));
    listObjectIndex = storedIndex(GuiIecListObjectIndex, 0, ObjectCount);
    powerObjectIndex = storedIndex(GuiIecNonePowerObjectIndex, 0, ObjectCount);
    iecClass = storedIndex(GuiIecIecIecType, ClassA, std::size(IecCommands::ClassWords));
    channelUINumber = storedIndex(GuiIecChannelUiNumber, 0, ElementCount);
    channelPQNumber = storedIndex(GuiIecChannelPqNumber, 0, ElementCount);
    for (int element = 0; element < ElementCount; ++element) {
        // The keys count elements from 1, the arrays from 0.
        channelVolt[element] =
            SettingsAccess::value(key(GuiIecVoltChannelFormat, element + 1), DefaultVoltRating).toFloat();
        channelCurrent[element] =
            SettingsAccess::value(key(GuiIecCurrentChannelFormat, element + 1), DefaultCurrentRating).toFloat();
    }
}

// Emits the current values for a user interface that has just been built and itself sends nothing
// to the instrument. The last signal carries no value, so its receivers have to fetch what they
// need through the getters.
void GcfgDataIecHarmonic::guiInit()
{
    qDebug("+++++++++++++++%s++++++++++++++++", "GcfgDataIecHarmonic::guiInit");
    emit sigIECstandardChanged(int(iecMode));
    emit sigIECDisplayFormatChanged(int(showMode));
    emit sigIECPosChanged(rangeText());
    emit sigIECfrequencyChanged(int(frequency));
    emit sigIEChrmlistChanged(int(listMode));
    emit sigIECScaleChanged(powerScaleOn);
    emit sigIECInterpolateStyleChanged(int(powerShowMode));
    emit sigIECGraticuleChanged(int(backgroundStyle));
    emit sigIECHarmGroupchanged(int(listObjectIndex));
    emit sigIECPowerSpectrumschanged(int(powerObjectIndex));
    emit sigIECClassChanged(int(iecClass));
    emit sigIECSpecifiedValueChanged();
}

// The argument takes the place of "%1" in the command text.
void GcfgDataIecHarmonic::sendCommand(QLatin1String command, const QString &argument) const
{
    ConnectManager::instance()->sendCommand(QString(command).arg(argument));
}

void GcfgDataIecHarmonic::setIECClass(int cls)
{
    // Returning on an unchanged class also stops the loop that would arise when a widget, updated
    // by the signal, calls the setter again. The member is set before the signal, so a receiver
    // that asks getIECClass already gets the new class.
    if (refuses("setIECClass", cls, int(std::size(IecCommands::ClassWords))) || unsigned(cls) == iecClass)
        return;
    iecClass = unsigned(cls);
    SettingsAccess::setValue(SettingsKeys::GuiIecIecIecType, cls);
    sendCommand(IecCommands::Class, wordOf(IecCommands::ClassWords, iecClass));
    emit sigIECClassChanged(cls);
}

void GcfgDataIecHarmonic::setShowMode(unsigned format)
{
    if (format == showMode)
        return;
    showMode = format;
    // The flag follows the format: true only while everything is shown together. Both are stored,
    // since cfgDataInit reads them from separate keys.
    iecFlag = format == FormatAll;
    SettingsAccess::setValue(SettingsKeys::GuiIecIecFlage, iecFlag);
    SettingsAccess::setValue(SettingsKeys::GuiIecShowMode, int(format));
    sendCommand(IecCommands::DisplayFormat, wordOf(IecCommands::DisplayFormatWords, format));
    emit sigIECDisplayFormatChanged(int(format));
}

void GcfgDataIecHarmonic::setIECMode(int mode)
{
    // The raw numbers are compared, so going from 1 to 2 counts as a change although both send the
    // same word.
    if (unsigned(mode) == iecMode)
        return;
    iecMode = unsigned(mode);
    SettingsAccess::setValue(SettingsKeys::GuiIecIecMode, mode);
    sendCommand(IecCommands::Standard, zeroOrOther(IecCommands::StandardWords, iecMode));
    emit sigIECstandardChanged(mode);
}

void GcfgDataIecHarmonic::setIECFrequency(int choice)
{
    if (unsigned(choice) == frequency)
        return;
    frequency = unsigned(choice);
    SettingsAccess::setValue(SettingsKeys::GuiIecFreq, choice);
    emit sigIECfrequencyChanged(choice);
    sendCommand(IecCommands::Frequency, wordOf(IecCommands::FrequencyWords, frequency));
    // Choice 1 means 60 Hz, any other 50 Hz. The frequency in hertz is stored under its own key
    // beside the choice.
    const float hertz = choice == 1 ? SixtyHertz : FiftyHertz;
    SettingsAccess::setValue(SettingsKeys::GuiIecIecFreq, hertz);
    GPowerAnalyzer *analyzer = GPowerAnalyzer::instance();
    // The analyzer gets the new rated frequency for every element present at this moment.
    analyzer->setRatedFreq(analyzer->elementMask() & PresentElementBits, hertz);
}

void GcfgDataIecHarmonic::setListMode(int mode)
{
    if (unsigned(mode) == listMode)
        return;
    listMode = unsigned(mode);
    SettingsAccess::setValue(SettingsKeys::GuiIecListMode, mode);
    sendCommand(IecCommands::ListMode, zeroOrOther(IecCommands::ListModeWords, listMode));
    emit sigIEChrmlistChanged(mode);
}

void GcfgDataIecHarmonic::setPowerBackGroundStyle(int style)
{
    if (refuses("setPowerBackGroundStyle", style, int(std::size(IecCommands::GraticuleWords)))
        || unsigned(style) == backgroundStyle)
        return;
    backgroundStyle = unsigned(style);
    SettingsAccess::setValue(SettingsKeys::GuiIecPowerBackGroundStyle, style);
    sendCommand(IecCommands::Graticule, wordOf(IecCommands::GraticuleWords, backgroundStyle));
    emit sigIECGraticuleChanged(style);
}

void GcfgDataIecHarmonic::setPowerShowMode(int mode)
{
    if (unsigned(mode) == powerShowMode)
        return;
    powerShowMode = unsigned(mode);
    SettingsAccess::setValue(SettingsKeys::GuiIecPowerShowMode, mode);
    sendCommand(IecCommands::Interpolation, zeroOrOther(IecCommands::InterpolationWords, powerShowMode));
    emit sigIECInterpolateStyleChanged(mode);
}

void GcfgDataIecHarmonic::setPowerScaleOn(bool on)
{
    if (on == powerScaleOn)
        return;
    powerScaleOn = on;
    SettingsAccess::setValue(SettingsKeys::GuiIecIsPowerScaleOn, on);
    sendCommand(IecCommands::ScaleValues, zeroOrOther(IecCommands::ScaleValueWords, on ? 1 : 0));
    emit sigIECScaleChanged(on);
}

void GcfgDataIecHarmonic::setListObjectIndex(int index)
{
    if (refuses("setListObjectIndex", index, ObjectCount) || unsigned(index) == listObjectIndex)
        return;
    listObjectIndex = unsigned(index);
    sendCommand(IecCommands::ListObject, wordOf(IecCommands::ListObjectWords, listObjectIndex));
    // Items 8 to 15 are the second quantity of the same elements, so the remainder gives the
    // element: item 11 leads to 11 % 8 = 3, the fourth element. This happens before the signal, so
    // its receivers find the matching element already set.
    setChannelUINumber(listObjectIndex % ElementCount);
    SettingsAccess::setValue(SettingsKeys::GuiIecListObjectIndex, index);
    emit sigIECHarmGroupchanged(index);
}

void GcfgDataIecHarmonic::setPowerObjectIndex(int index)
{
    if (refuses("setPowerObjectIndex", index, ObjectCount) || unsigned(index) == powerObjectIndex)
        return;
    powerObjectIndex = unsigned(index);
    sendCommand(IecCommands::PowerObject, wordOf(IecCommands::PowerObjectWords, powerObjectIndex));
    // Works as in setListObjectIndex, but the spectrum keeps an element number of its own, so list
    // and spectrum can show different elements.
    setChannelPQNumber(powerObjectIndex % ElementCount);
    SettingsAccess::setValue(SettingsKeys::GuiIecNonePowerObjectIndex, index);
    emit sigIECPowerSpectrumschanged(index);
}

void GcfgDataIecHarmonic::setChannelUINumber(unsigned element)
{
    if (element >= unsigned(ElementCount) || element == channelUINumber)
        return;
    channelUINumber = element;
    SettingsAccess::setValue(SettingsKeys::GuiIecChannelUiNumber, QString::number(element));
}

void GcfgDataIecHarmonic::setChannelPQNumber(unsigned element)
{
    if (element >= unsigned(ElementCount) || element == channelPQNumber)
        return;
    channelPQNumber = element;
    SettingsAccess::setValue(SettingsKeys::GuiIecChannelPqNumber, QString::number(element));
}

// A refused point changes nothing at all: the callers return before they touch the member, the
// store or the instrument.
bool GcfgDataIecHarmonic::acceptsRangeChange(int point) const
{
    // Compared unsigned, so a negative point is refused too.
    return DeviceConnection::isConnected() && unsigned(point) <= unsigned(RangeMaxPoint);
}

QString GcfgDataIecHarmonic::rangeText() const
{
    return QStringLiteral("%1--%2").arg(powerStartPoint).arg(powerEndPoint);
}

void GcfgDataIecHarmonic::setPowerStarPoint(int start)
{
    if (!acceptsRangeChange(start))
        return;
    // With the end at 100, a start of 90 is taken, while 95 would leave a span of 5 and is pulled
    // back to 90. A corrected start is announced by its own signal, which carries the number
    // actually kept. As the end is never below RangeMinSpan, the corrected start cannot become
    // negative.
    if (start + RangeMinSpan <= powerEndPoint) {
        powerStartPoint = start;
        emit sigIECPosChanged(rangeText());
    } else {
        powerStartPoint = powerEndPoint - RangeMinSpan;
        emit sigIECStartPosNum(QString::number(powerStartPoint));
    }
    // Sends and stores the value kept, not the one asked for, and does so even when it equals the
    // previous one.
    sendCommand(IecCommands::RangeStart, QString::number(powerStartPoint));
    SettingsAccess::setValue(SettingsKeys::GuiIecPowerStarPoint, QString::number(powerStartPoint));
}

void GcfgDataIecHarmonic::setPowerEndPoint(int end)
{
    if (!acceptsRangeChange(end))
        return;
    // The mirror of setPowerStarPoint: with the start at 40, an end of 45 becomes 50. The start is
    // at most RangeMaxPoint - RangeMinSpan, 1270, so the corrected end stays within 1280.
    if (end - RangeMinSpan >= powerStartPoint) {
        powerEndPoint = end;
        emit sigIECPosChanged(rangeText());
    } else {
        powerEndPoint = powerStartPoint + RangeMinSpan;
        emit sigIECEndPosNum(QString::number(powerEndPoint));
    }
    sendCommand(IecCommands::RangeEnd, QString::number(powerEndPoint));
    SettingsAccess::setValue(SettingsKeys::GuiIecPowerEndPoint, QString::number(powerEndPoint));
}

void GcfgDataIecHarmonic::storeRating(float *ratings, QLatin1String keyFormat, unsigned element, float value)
{
    // Element 8 covers the indices 0 to 7, any other just itself. The callers have already refused
    // numbers above 8, which would write past the array.
    const unsigned first = element == AllElements ? 0 : element;
    const unsigned last = element == AllElements ? AllElements - 1 : element;
    for (unsigned e = first; e <= last; ++e) {
        ratings[e] = value;
        SettingsAccess::setValue(key(keyFormat, int(e) + 1), QString::number(double(value), 'f', RatingDecimals));
    }
}

void GcfgDataIecHarmonic::setChannelVolt(unsigned element, float volts)
{
    // Written as a negated condition so that NaN, which fails every comparison, is refused
    // together with zero, negative and too large values.
    if (!(volts > 0.0f && volts <= RatingMax) || element > AllElements)
        return;
    storeRating(channelVolt, SettingsKeys::GuiIecVoltChannelFormat, element, volts);
    // Signals count elements from 1. The rating is stored and announced, but no command goes out
    // from here.
    emit sigIECChannel_VChanged(element + 1, volts);
}

void GcfgDataIecHarmonic::setChannelCurrent(unsigned element, float amperes)
{
    if (!(amperes > 0.0f && amperes <= RatingMax) || element > AllElements)
        return;
    storeRating(channelCurrent, SettingsKeys::GuiIecCurrentChannelFormat, element, amperes);
    emit sigIECChannel_CChanged(element + 1, amperes);
}

// Neither stored nor announced: the display mode lasts only for the session, and onsigSystemInit
// switches it off again.
void GcfgDataIecHarmonic::setIECDisplay(bool on)
{
    iecDisplayMode = on;
    ConnectManager::instance()->sendCommand(QString(on ? IecCommands::ModeOn : IecCommands::ModeOff));
}

unsigned GcfgDataIecHarmonic::getItemNo() const
{
    // The item number has no member; the settings store is its only home, so each call reads it
    // anew.
    return SettingsAccess::value(SettingsKeys::GuiIecItemNo, 0).toUInt();
}

void GcfgDataIecHarmonic::setItemNo(unsigned item)
{
    SettingsAccess::setValue(SettingsKeys::GuiIecItemNo, item);
    // The store counts items from 0, the instrument's command from 1: item 0 is sent as 1.
    sendCommand(IecCommands::ItemNo, QString::number(item + 1));
}

unsigned GcfgDataIecHarmonic::getItemFunction(int item) const
{
    // An unknown item yields 0, which is also the code PllSourceFunction, so a caller cannot tell
    // the two apart by the result.
    const auto found = itemFunctionDefaults.constFind(item);
    if (found == itemFunctionDefaults.constEnd())
        return 0;
    const unsigned defaultCode = unsigned(found.value());
    bool ok = false;
    const unsigned code =
        SettingsAccess::value(key(SettingsKeys::GuiIecItemFunctionNoFormat, item), defaultCode).toUInt(&ok);
    // A stored code counts only if the list offers it. With 56 stored for item 2, the search fails
    // and the default 11 is returned.
    return ok && std::find(std::begin(FunctionCodes), std::end(FunctionCodes), int(code)) != std::end(FunctionCodes)
               ? code
               : defaultCode;
}

void GcfgDataIecHarmonic::setItemFunction(unsigned item, unsigned function)
{
    if (getItemFunction(int(item)) == function)
        return;
    SettingsAccess::setValue(key(SettingsKeys::GuiIecItemFunctionNoFormat, int(item)), function);
    // Only the function is passed on; the item number is not part of this command's argument and
    // is sent separately by setItemNo.
    sendCommand(IecCommands::ItemFunction, QString::number(function));
}

void GcfgDataIecHarmonic::setMeasureTime(unsigned seconds)
{
    // The optional is empty until the first call, so the first time set is always written and
    // sent, even if the configuration already holds the same number.
    if (measureTime == seconds)
        return;
    measureTime = seconds;
    ConfigModelHost::setConfigurationValue(SettingsKeys::IecMeasureTime, seconds);
    sendCommand(IecCommands::MeasureTimer, QString::number(seconds));
}

void GcfgDataIecHarmonic::setMeasureState(IECMeasureState state)
{
    qDebug("%s:%d %s setMeasureState========= ", __FILE__, __LINE__, Q_FUNC_INFO);
    // Everything that describes the run is captured before the start command goes out: empty
    // accumulators, the start time, the mode and the ranges. Later changes of the settings then
    // leave the description of the run as it was.
    if (state == IEC_MEASURE_START) {
        clearAccumulators();
        GPowerAnalyzer *analyzer = GPowerAnalyzer::instance();
        measureStartTime = analyzer->dataDateTime();
        measureIecMode = iecMode;
        const ElementRangeHost *ranges = ElementRangeHost::current();
        for (int element = 0; ranges && element < ElementCount; ++element) {
            float volts = 0.0f;
            float amperes = 0.0f;
            // An element that is absent or gives no range keeps its earlier entries; without a
            // range host the loop does not run at all.
            if (!elementPresent(unsigned(element)) || !ranges->getRange(element, &volts, &amperes))
                continue;
            startVoltRange[element] = volts * RangeToMilli;
            startCurrentRange[element] = amperes * RangeToMilli;
        }
    }
    // getMeasureState reads this entry back, so the configuration and the instrument receive the
    // same number.
    ConfigModelHost::setConfigurationValue(SettingsKeys::IecMeasureState, int(state));
    sendCommand(IecCommands::MeasureOperate, QString::number(int(state)));
    measureParamEditable = state == IEC_MEASURE_STOP;
    // Only a stop sets this flag; a new start leaves it as it is, and onsigSystemInit or
    // forgetStoppedMeasurement takes it back.
    if (state == IEC_MEASURE_STOP)
        m_resultsSavable = true;
}

void GcfgDataIecHarmonic::setSelectElements(unsigned mask)
{
    ConfigModelHost::setConfigurationValue(SettingsKeys::IecSelectElements, mask);
}

bool GcfgDataIecHarmonic::getStartRanges(unsigned element, float *voltRange, float *currentRange) const
{
    // On false the two outputs are left untouched, so the caller must check the result before
    // using them.
    if (element >= unsigned(ElementCount))
        return false;
    *voltRange = startVoltRange[element];
    *currentRange = startCurrentRange[element];
    return true;
}

int GcfgDataIecHarmonic::getMeasureState()
{
    // A value that is no number reads as no run, so it cannot lock the program.
    bool ok = false;
    const unsigned state =
        ConfigModelHost::configurationValue(SettingsKeys::IecMeasureState, IEC_MEASURE_STOP).toUInt(&ok);
    return ok ? int(state) : int(IEC_MEASURE_STOP);
}

unsigned GcfgDataIecHarmonic::getMeasureTime()
{
    return ConfigModelHost::configurationValue(SettingsKeys::IecMeasureTime, DefaultMeasureTime).toUInt();
}

unsigned GcfgDataIecHarmonic::getSelectElements()
{
    return ConfigModelHost::configurationValue(SettingsKeys::IecSelectElements, DefaultSelectElements).toUInt();
}

bool GcfgDataIecHarmonic::isIecEnabled()
{
    // The FFT display waits for the same six measurements to end.
    return GcfgDataFFT::isFFTAvailable();
}

void GcfgDataIecHarmonic::reapplyIECClass()
{
    // The stored number passes through the setter's own checks, so an unknown class is refused
    // with a warning and the model keeps its class.
    setIECClass(SettingsAccess::value(SettingsKeys::GuiIecIecIecType, int(ClassA)).toInt());
}

void GcfgDataIecHarmonic::onsigSystemInit()
{
    // Written directly instead of through setMeasureState, which would send the stop command and
    // mark the results as savable, although they are dropped here.
    ConfigModelHost::setConfigurationValue(SettingsKeys::IecMeasureState, int(IEC_MEASURE_STOP));
    measureParamEditable = true;
    // The counters go with the sums: records after this point are averaged alone.
    clearAccumulators();
    iecDisplayMode = false;
    ConnectManager::instance()->sendCommand(QString(IecCommands::ModeOff));
    m_resultsSavable = false;
    emit sigIECMeasureParamChanged();
}

void GcfgDataIecHarmonic::onClearUnvalidBoard()
{
    // With elements 2 and 3 chosen (mask 6) and 1 and 2 present (mask 3), only element 2 (mask 2)
    // stays. If nothing is left, the choice falls back to element 1, whether or not it is present,
    // so the mask is never stored as 0.
    unsigned mask = getSelectElements() & GPowerAnalyzer::instance()->elementMask() & PresentElementBits;
    if (mask == 0)
        mask = DefaultSelectElements;
    setSelectElements(mask);
}

void GcfgDataIecHarmonic::clearAccumulators()
{
    // All three arrays must be emptied together: a zero counter beside old sums would add the
    // previous run to the new one and divide by the new count only.
    std::fill(std::begin(updateCount), std::end(updateCount), 0u);
    std::fill(std::begin(maxRecords), std::end(maxRecords), IEC_ELEMENT_DATA{});
    std::fill(std::begin(sumRecords), std::end(sumRecords), SumRecord{});
}

void GcfgDataIecHarmonic::onUpdateIECMeasureData(PACKET_DATA_S *packet)
{
    if (!packet)
        return;
    // A shorter packet is dropped whole, since the copy below would read past its data; a longer
    // one is accepted and its surplus ignored.
    if (packet->length < sizeof(ZENTO_IEC_MEASURE_DATA_TYPE)) {
        qWarning("GcfgDataIecHarmonic: IEC measurement of %u bytes ignored, %zu expected", packet->length,
                 sizeof(ZENTO_IEC_MEASURE_DATA_TYPE));
        return;
    }
    ZENTO_IEC_MEASURE_DATA_TYPE measurement;
    // The measurement follows directly after the packet header. Copying it into a local object
    // avoids any demand on the alignment of the packet's buffer.
    std::memcpy(&measurement, reinterpret_cast<const char *>(packet) + sizeof(PACKET_DATA_S), sizeof(measurement));
    for (int element = 0; element < ElementCount; ++element) {
        const IEC_ELEMENT_DATA &record = measurement.elements[element];
        // Each element is judged on its own, so an absent one, or one with a zero or impossible
        // harmonic count, does not keep the others from being folded in.
        if (!elementPresent(unsigned(element)) || record.harmonicCount == 0
            || record.harmonicCount > IecMeasure::MaxHarmonicCount)
            continue;
        foldRecord(element, record);
    }
}

void GcfgDataIecHarmonic::foldRecord(int element, const IEC_ELEMENT_DATA &record)
{
    float values[IecMeasure::AccumulatedValues];
    // The values are copied to a plain array so that the loops can index them all without running
    // past a single member of the record. The harmonic count is no float of this run and is
    // handled separately.
    std::memcpy(values, reinterpret_cast<const char *>(&record) + AccumulatedOffset, AccumulatedBytes);

    IEC_ELEMENT_DATA &maximum = maxRecords[element];
    float maxima[IecMeasure::AccumulatedValues];
    if (updateCount[element] == 0) {
        // The first record is the maximum as it stands: folding it into zeros
        // would keep a value that stays negative (P fed back, λ, φ) at 0.
        maximum.harmonicCount = record.harmonicCount;
        std::memcpy(maxima, values, AccumulatedBytes);
    } else {
        maximum.harmonicCount = std::max(maximum.harmonicCount, record.harmonicCount);
        std::memcpy(maxima, reinterpret_cast<const char *>(&maximum) + AccumulatedOffset, AccumulatedBytes);
        // A NaN in the new record replaces the stored value, and a stored NaN
        // gives way to the next value.
        for (int k = 0; k < IecMeasure::AccumulatedValues; ++k)
            maxima[k] = maxima[k] > values[k] ? maxima[k] : values[k];
    }
    std::memcpy(reinterpret_cast<char *>(&maximum) + AccumulatedOffset, maxima, AccumulatedBytes);

    // Unlike the maximum, a sum never recovers from a NaN: that value's mean stays NaN until the
    // accumulators are cleared.
    SumRecord &sum = sumRecords[element];
    sum.harmonicCount += record.harmonicCount;
    for (int k = 0; k < IecMeasure::AccumulatedValues; ++k)
        sum.values[k] += double(values[k]);
    // Raised last, because the zero test above must still see the first record as the first.
    ++updateCount[element];
}

IEC_ELEMENT_DATA GcfgDataIecHarmonic::getMeasureData(int element, int mode) const
{
    IEC_ELEMENT_DATA record{};
    if (element < 0 || element >= ElementCount || updateCount[element] == 0)
        return record;
    // The maximum is taken value by value, so its entries may come from different records of the
    // run.
    if (mode == 0)
        return maxRecords[element];
    const quint32 count = updateCount[element];
    const SumRecord &sum = sumRecords[element];
    // Whole-number division drops the remainder: counts of 40, 40 and 41 add up to 121 and give
    // 40. The early return above guarantees that count is not 0.
    record.harmonicCount = quint32(sum.harmonicCount / count);
    float means[IecMeasure::AccumulatedValues];
    // Records of 2.0 and 4.0 give a mean of 6.0 / 2 = 3.0, where mode 0 would return 4.0. The
    // division is done in double and only the result is rounded to float.
    for (int k = 0; k < IecMeasure::AccumulatedValues; ++k)
        means[k] = float(sum.values[k] / double(count));
    std::memcpy(reinterpret_cast<char *>(&record) + AccumulatedOffset, means, AccumulatedBytes);
    return record;
}
