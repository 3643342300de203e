/*
 * Holds the state of the waveform display: settings, sample buffers, ranges and cursor texts.
 * cfgDataInit loads the stored settings into the members. A refresh from the global table ends in
 * refreshWaves, which copies the headers and samples of the present elements under their mutexes
 * and then runs the math formulas. Page events go the other way: a slot checks the choice, calls a
 * setter that updates member and store, and often sends a command to the instrument. Cursor times
 * derive from the cursor positions and the time per division, so code that changes either one
 * calls updateCursorTimeTexts afterwards.
 */
#include "GcfgDataWave.h"

#include "ConnectManager.h"
#include "ElementRangeHost.h"
#include "GPowerAnalyzer.h"
#include "GcfgDataMeasure.h"
#include "GcfgDataMotor.h"
#include "GcfgDataSystem.h"
#include "GcfgDataWaveOperation.h"
#include "GglobalDataTable.h"
#include "GsysElementMotor.h"
#include "GsysElementNormal.h"
#include "MeasureWindow.h"
#include "SettingsAccess.h"
#include "SettingsKeys.h"
#include "T835Formula.h"
#include "ValueFormat.h"
#include "View.h"
#include "WaveMathExpAnalysis.h"
#include "WaveCommands.h"
#include "WaveOperationKeys.h"

#include <QDebug>
#include <QMutexLocker>

#include <cfloat>
#include <cmath>
#include <cstring>

namespace {

using namespace SettingsKeys;

constexpr int ElementCount = GlobalData::ElementCount;
constexpr int PrefixCount = 17;
// Power of ten of the first prefix. Each later entry is three lower, so index 7 gives 24 - 21 = 3
// for " k" and the last, index 16, gives -24 for " y".
constexpr int FirstPrefixExponent = 24;
// The order must follow the falling exponents above, because the constructor pairs text and scale
// by index. The space is part of each text, and index 8, exponent 0, is the space alone.
constexpr const char *const PrefixTexts[PrefixCount] = {" Y", " Z", " E", " P", " T", " G", " M", " k", " ",
                                                        " m", " \u03BC", " n", " p", " f", " a", " z", " y"};
// Each unit is TimeUnitStep times the one before it, starting from microseconds, in which the time
// values of this class are kept.
constexpr const char *const TimeUnits[] = {"us", "ms", "s"};
constexpr int LastTimeUnit = 2;
constexpr double TimeUnitStep = 1000.0;
// Indexed by the screen count minus one, the same index slotWaveScreen receives.
constexpr const char *const ScreenFormats[GcfgDataWave::MaxScreens] = {"SINGle", "DUAL", "TRIad",
                                                                        "QUAD",   "QUIN", " HEXa"};
// In this table and the three below, the position of a word is the value that the matching setter
// stores. Reordering the words would change the meaning of settings already saved.
constexpr const char *const GraticuleWords[] = {"SCALe", "GRID", "NONE"};
constexpr const char *const MappingWords[] = {"AUTO", "FIXed", "USER"};
constexpr const char *const TriggerModeWords[] = {"AUTO", "NORMal", "OFF"};
constexpr const char *const TriggerSlopeWords[] = {"RISE", "FALL", "BOTH"};
constexpr const char *ExtClockWord = "EXT";
// choiceWord checks an index against this number alone, so each table handed to it needs exactly
// this many words.
constexpr int ChoiceCount = 3;
constexpr int ItemSwitchRows = 10;
// Item number of the first math wave on the page. setWaveItemVisible accepts this number and the
// next one, 19, as its highest.
constexpr int MathItemChannel = 18;
constexpr const char *FormPage = WavePages::Form;
constexpr const char *ItemPage = WavePages::Item;
constexpr const char *CursorPage = WavePages::Cursor;
constexpr double OffsetLimit = 1.0;
constexpr int OffsetDecimals = 4;
constexpr int MathCount = 2;
constexpr const char *const DefaultMathExpressions[MathCount] = {"u1*i1", "abs(u1)"};
constexpr float DefaultMathScale = 10.0f;

QString key(QLatin1String format, int index)
{
    return QString(format).arg(index);
}

QVariant stored(QLatin1String key, const QVariant &fallback)
{
    return SettingsAccess::value(QString(key), fallback);
}

void send(const QString &command)
{
    ConnectManager::instance()->sendCommand(command);
}


// The choice word of an index 0-2; empty outside.
QString choiceWord(const char *const words[ChoiceCount], int index)
{
    // The empty result doubles as the range check of the slots: they return on it before they
    // store or send anything.
    return index >= 0 && index < ChoiceCount ? QString::fromLatin1(words[index]) : QString();
}

// Tests a channel number as the page counts it, from 0. It is not yet an index into m_records: the
// setters pass it through recordOfPageChannel first.
bool isPageChannel(int channel)
{
    return channel >= 0 && channel < GcfgDataWave::RecordCount;
}

// Keys the per-frame path reads, in the store's lower case so that a look-up
// copies nothing.
struct FrameKeys
{
    QString showMath[MathCount];
    QString expression[MathCount];
    QVariant defaultExpression[MathCount];
    QString hold;
    FrameKeys()
    {
        for (int m = 0; m < MathCount; ++m) {
            showMath[m] = key(GuiWaveOpeShowMathFormat, m).toLower();
            expression[m] = WaveOperationKeys::expressionKey(m).toLower();
            defaultExpression[m] = QString::fromLatin1(DefaultMathExpressions[m]);
        }
        hold = QString(SysHoldState).toLower();
    }
};

// Built on the first call and shared from then on, so the per-frame path formats no key strings.
// C++ guarantees that the initialisation of a local static runs once, even with several threads.
const FrameKeys &frameKeys()
{
    static const FrameKeys keys;
    return keys;
}

} // namespace

// The analyzer and the global table must exist before this object, as their instances are used
// without a test. All waves share one zeroed block of BufferCount times BufferPoints samples, of
// which buffer() gives the parts; the size is multiplied as size_t so that it isn't computed in
// int.
GcfgDataWave::GcfgDataWave(QObject *parent)
    : IModule(parent)
    , m_buffers(new WAVE_DATA_TYPE[std::size_t(BufferCount) * BufferPoints]())
    , m_points(new QPointF[PointArraySize])
{
    qRegisterMetaType<GcfgDataWave::TimePerDivs>("GcfgDataWave::TimePerDivs");
    GPowerAnalyzer *live = GPowerAnalyzer::instance();
    // m_channelBuffers holds pointers into m_buffers and owns nothing. Entry [0] of a pair is what
    // voltageWave returns and entry [1] what currentWave returns.
    for (int pair = 0; pair < MotorChannel; ++pair) {
        m_channelBuffers[pair][0] = buffer(pair);
        m_channelBuffers[pair][1] = buffer(FirstCurrentBuffer + pair);
    }
    // The last hardware channel shows either the motor's two waves or an ordinary element. The
    // choice is made here at construction, whereas refreshWaves asks the analyzer again at each
    // refresh.
    if (live->motorInSlot8()) {
        m_channelBuffers[MotorChannel][0] = buffer(SpeedBuffer);
        m_channelBuffers[MotorChannel][1] = buffer(TorqueBuffer);
    } else {
        m_channelBuffers[MotorChannel][0] = buffer(MotorChannel);
        m_channelBuffers[MotorChannel][1] = buffer(FirstCurrentBuffer + MotorChannel);
    }
    m_channelBuffers[MathChannel][0] = buffer(Math1Buffer);
    m_channelBuffers[MathChannel][1] = buffer(Math2Buffer);
    // Presets until cfgDataInit loads the stored numbers. With six screens the records wrap round:
    // record 5 goes to screen 5, record 6 to screen 0 and record 7 to screen 1.
    for (int record = 0; record < RecordCount; ++record)
        m_records[record].voltScreen = m_records[record].curScreen = quint8(record % MaxScreens);

    // These modules are optional. One that doesn't exist yet at this point is passed over here, so
    // it has to be created earlier for its changes to arrive through these connections.
    if (GcfgDataMeasure *measure = GcfgDataMeasure::instance()) {
        connect(measure, &GcfgDataMeasure::rateChanged, this, &GcfgDataWave::slotUpdateRateChanged);
        connect(measure, &GcfgDataMeasure::syncMeasureChanged, this, &GcfgDataWave::onSyncMeasureChanged);
    }
    if (GcfgDataSystem *system = GcfgDataSystem::instance())
        connect(system, &GcfgDataSystem::resolutionChanged, this, &GcfgDataWave::slotPrecisionChanged);
    GglobalDataTable *hub = GglobalDataTable::instance();
    connect(hub, &GglobalDataTable::sigConfigTableChanged, this, &GcfgDataWave::slotRangeUpdate);
    if (GcfgDataMotor *motor = GcfgDataMotor::instance())
        connect(motor, &GcfgDataMotor::sigMotorModeChanged, this, &GcfgDataWave::onMotorModeChanged);
    connect(this, &GcfgDataWave::sigTriggerModeChanged, this, &GcfgDataWave::onTriggerModeChanged);
    connect(this, &GcfgDataWave::sigTriggerSlopeChanged, this, &GcfgDataWave::onTriggerSlopeChanged);
    connect(this, &GcfgDataWave::sigTriggerSourceChanged, this, &GcfgDataWave::onTriggerSourceChanged);
    connect(this, &GcfgDataWave::sigTriggerLevelChanged, this, &GcfgDataWave::onTriggerLevelChanged);

    for (std::unique_ptr<T835Formula> &formula : m_formulas)
        formula.reset(new T835Formula);
    // Fills two tables that formatWithUnitPrefix uses together: index to scale, from the largest
    // down, and scale to text. The second is keyed by a double, which works because the look-up
    // uses the very value stored in the first and never one computed again.
    for (int index = 0; index < PrefixCount; ++index) {
        const double scale = std::pow(10.0, FirstPrefixExponent - 3 * index);
        m_prefixScales.insert(index, scale);
        m_prefixTexts.insert(scale, QString::fromUtf8(PrefixTexts[index]));
    }
    // The callback captures this object, which is why the destructor withdraws it. From here on a
    // refresh of the waveform window runs slotDataUpdate.
    hub->setWindowRefresh(MW_WAVE, [this] { slotDataUpdate(); });
}

GcfgDataWave::~GcfgDataWave()
{
    // A later model may have taken the refresh over.
    if (instance() == this)
        GglobalDataTable::instance()->setWindowRefresh(MW_WAVE, nullptr);
}


// Loads the stored settings into the members, with a default for each missing key. The order
// matters in places: the cursor texts need the period length and m_maxRight, and the motor's
// values must come after the general loop over the records.
void GcfgDataWave::cfgDataInit()
{
    m_griddingMode = stored(GuiWaveBackGrooundStyle, 1).toUInt();
    m_waveStyle = stored(GuiWaveWaveStyle, 1).toInt();
    m_scalingOn = stored(GuiWaveIsScalingOn, true).toBool();
    m_waveInfoOn = stored(GuiWaveIsWaveInfoOn, false).toBool();
    m_interpolate = stored(GuiWaveWaveStyle, 1).toUInt();

    // The store holds the time of the whole screen in microseconds, while the member holds the
    // time of one division. setPeriodLength multiplies by the same factor when it writes.
    const unsigned period = stored(GuiWavePeriodLength, DefaultPeriodLength * DivisionsPerScreen).toUInt()
        / DivisionsPerScreen;
    // A value outside the permitted range, including the 0 that an unreadable entry gives, is
    // replaced by the fallback rather than moved to the nearer limit.
    m_periodLength = period >= MinPeriodLength && period <= MaxPeriodLength ? period : FallbackPeriodLength;
    m_maxRight = RightEnd;

    const unsigned screens = stored(GuiWaveScreenNums, 1).toUInt();
    // Capped before narrowing to eight bits. A stored 262 would otherwise wrap to 6, and the
    // setWaveScreens(6) reached through slotWaveScreen below would see no change and leave the bad
    // number in the store. With the cap the member is 255, so the correction is written.
    m_screens = quint8(qMin(screens, 255u));
    if (screens > unsigned(MaxScreens)) {
        slotWaveScreen(QVariant(), MaxScreens - 1);
        qWarning() << "Error: wave screen index overflow!!!";
    } else if (screens == 0) {
        // No screen would show anything: take the single screen the way an
        // overflow takes six.
        slotWaveScreen(QVariant(), 0);
        qWarning() << "Error: wave screen count 0";
    }

    m_triggerMode = stored(GuiWaveIsTriggerType, TriggerOff).toInt();
    m_triggerSource = stored(GuiWaveTriggerSource, 0).toInt();
    qDebug() << "m_TriggerSrc = " << m_triggerSource;
    m_triggerSlope = stored(GuiWaveTriggerPole, 0).toInt();
    m_triggerLevel = stored(GuiWaveTriggerThreshold, 0.0).toDouble();
    // Bounded to the buffer size, because this number decides how many samples refreshWaves copies
    // into each buffer.
    m_wavePoints = qBound(0, stored(GuiWaveNumOfWavePoint, DefaultWavePoints).toInt(), BufferPoints);

    // Bits that stand for no source are dropped, so that a stray bit in the store can't get into
    // the mask.
    m_sourceMask = stored(GuiWaveWaveSource, AllSourcesMask).toUInt() & SourceMaskBits;
    m_allocMode = stored(GuiWaveWaveAllocMode, AllocAuto).toUInt();

    m_cursorOn = stored(GuiWaveIsCursorOn, false).toBool();
    m_cursorObjects[0] = stored(GuiWaveCursorOneObject, 0).toInt();
    m_cursorObjects[1] = stored(GuiWaveCursorTwoObject, 0).toInt();
    m_cursorPositions[0] = stored(GuiWaveCursorOnePosition, 0).toInt();
    m_cursorPositions[1] = stored(GuiWaveCursorTwoPosition, 0).toInt();
    m_linkage = stored(GuiWaveIsCursorConnected, false).toBool();
    m_precision = displayResolution();
    // Signed, and negative when cursor two stands left of cursor one. It must be set before a
    // linked move, which keeps this distance.
    m_cursorDistance = m_cursorPositions[1] - m_cursorPositions[0];
    updateCursorTimeTexts();

    for (int record = 0; record < RecordCount; ++record) {
        ChannelSetting &setting = m_records[record];
        const int defaultScreen = record % MaxScreens;
        setting.voltOffset = SettingsAccess::value(key(GuiWaveVoltDiffFormat, record), 0.0).toDouble();
        setting.curOffset = SettingsAccess::value(key(GuiWaveCurrentDiffFormat, record), 0.0).toDouble();
        setting.curScale = SettingsAccess::value(key(GuiWaveCurrentScaleFormat, record), 1.0).toDouble();
        setting.voltScale = SettingsAccess::value(key(GuiWaveVoltScaleFormat, record), 1.0).toDouble();
        // A screen number beyond the six screens would place the wave nowhere.
        const int voltScreen = SettingsAccess::value(key(GuiWaveVoltScreenNumFormat, record), defaultScreen).toInt();
        const int curScreen = SettingsAccess::value(key(GuiWaveCurScreenNumFormat, record), defaultScreen).toInt();
        // The test is done on the int, before narrowing. As a quint8, a stored 256 would turn into
        // 0 and pass as a valid screen.
        setting.voltScreen = quint8(voltScreen >= 0 && voltScreen <= MaxScreenNumber ? voltScreen : defaultScreen);
        setting.curScreen = quint8(curScreen >= 0 && curScreen <= MaxScreenNumber ? curScreen : defaultScreen);
    }
    // With a motor fitted, the current side of its record is kept separately for each motor mode.
    // These values replace the ones the loop above has just read from the general keys, so this
    // block has to stay behind the loop. The voltage side keeps its general values.
    if (GPowerAnalyzer::instance()->motorInSlot8()) {
        const int mode = stored(MotorMotorModes, QStringLiteral("0")).toInt();
        ChannelSetting &motor = m_records[MotorChannel];
        motor.curOffset = SettingsAccess::value(key(GuiWaveMotorCurrentDiffFormat, mode), 0.0).toDouble();
        motor.curScale = SettingsAccess::value(key(GuiWaveMotorCurrentScaleFormat, mode), 1.0).toDouble();
        const int screen = SettingsAccess::value(key(GuiWaveMotorCurScreenNumFormat, mode), 0).toInt();
        motor.curScreen = quint8(screen >= 0 && screen <= MaxScreenNumber ? screen : 0);
    }
    if (GcfgDataWaveOperation *operation = GcfgDataWaveOperation::instance()) {
        for (int m = 0; m < MathCount; ++m) {
            // The math scales belong to the wave operation module. They are only handed on here,
            // so without that module they aren't loaded at all.
            operation->setScaleValue(
                m, float(SettingsAccess::value(key(GuiWaveOpeScaleValueFormat, m), DefaultMathScale).toDouble()));
        }
    }
}

double GcfgDataWave::voltOffsetRate(quint8 channel) const
{
    // The -1.0 for a bad channel is also a permitted offset, so a caller can't use it as an error
    // test. A negative number passed as channel becomes a large quint8 and ends up here too.
    if (channel >= RecordCount)
        return -1.0;
    // Rounded as the page shows it: four decimals, read back in single precision.
    return double(QString::number(m_records[channel].voltOffset, 'f', OffsetDecimals).toFloat());
}

double GcfgDataWave::voltScaling(quint8 channel) const
{
    return channel < RecordCount ? m_records[channel].voltScale : -1.0;
}

double GcfgDataWave::curOffsetRate(quint8 channel) const
{
    return channel < RecordCount ? m_records[channel].curOffset : -1.0;
}

double GcfgDataWave::curScaling(quint8 channel) const
{
    return channel < RecordCount ? m_records[channel].curScale : -1.0;
}

quint8 GcfgDataWave::voltScreenNumber(quint8 channel) const
{
    // A bad channel yields screen 0, which is a real screen, so the caller has to check the
    // channel itself if the difference matters.
    return channel < RecordCount ? m_records[channel].voltScreen : 0;
}

quint8 GcfgDataWave::curScreenNumber(quint8 channel) const
{
    return channel < RecordCount ? m_records[channel].curScreen : 0;
}

const WAVE_DATA_TYPE *GcfgDataWave::voltageWave(int channel) const
{
    // The pointer leads into the live buffer: its content changes with the next refresh or clear,
    // and it is valid as long as this object exists.
    return channel >= 0 && channel < ChannelCount ? m_channelBuffers[channel][0] : nullptr;
}

const WAVE_DATA_TYPE *GcfgDataWave::currentWave(int channel) const
{
    return channel >= 0 && channel < ChannelCount ? m_channelBuffers[channel][1] : nullptr;
}

const WAVE_DATA_TYPE *GcfgDataWave::mathWave(int math) const
{
    if (math == 0)
        return buffer(Math1Buffer);
    return math == 1 ? buffer(Math2Buffer) : nullptr;
}

const WAVE_HEADER_TYPE &GcfgDataWave::waveHeader(int header) const
{
    // A reference is returned, so a bad index needs an object that outlives the call. This zeroed
    // header serves, and its valid point count is 0.
    static const WAVE_HEADER_TYPE none = {};
    return header >= 0 && header < HeaderCount ? m_headers[header] : none;
}

float GcfgDataWave::voltRangeValue(int channel) const
{
    return channel >= 0 && channel < HeaderCount ? m_voltRanges[channel] : 0.0f;
}

float GcfgDataWave::curRangeValue(int channel) const
{
    return channel >= 0 && channel < HeaderCount ? m_curRanges[channel] : 0.0f;
}

// Like the setters after it, this one returns on an unchanged value, so that neither a store write
// nor a signal follows. Otherwise the member is set first, then the store, and the signal goes
// last, so that a receiver reading either one back finds the new value.
void GcfgDataWave::setGriddingMode(unsigned mode)
{
    if (mode == m_griddingMode)
        return;
    m_griddingMode = mode;
    SettingsAccess::setValue(QString(GuiWaveBackGrooundStyle), mode);
    emit sigGriddingChanged(int(mode));
}

void GcfgDataWave::setWaveStyle(int style)
{
    if (style == m_waveStyle)
        return;
    m_waveStyle = style;
    SettingsAccess::setValue(QString(GuiWaveWaveStyle), style);
    emit sigWaveStyleChanged(style);
}

void GcfgDataWave::setScalingOn(bool on)
{
    if (on == m_scalingOn)
        return;
    m_scalingOn = on;
    SettingsAccess::setValue(QString(GuiWaveIsScalingOn), on);
    emit sigHorScaleChanged(on);
}

void GcfgDataWave::setWaveInfoOn(bool on)
{
    if (on == m_waveInfoOn)
        return;
    m_waveInfoOn = on;
    SettingsAccess::setValue(QString(GuiWaveIsWaveInfoOn), on);
    emit sigWaveInfoChanged(on);
}

void GcfgDataWave::setWaveScreens(quint8 count)
{
    if (count == m_screens)
        return;
    m_screens = count;
    SettingsAccess::setValue(QString(GuiWaveScreenNums), count);
    emit sigWaveScreenChanged(count);
}

void GcfgDataWave::setCursorOn(bool on)
{
    if (on == m_cursorOn)
        return;
    m_cursorOn = on;
    SettingsAccess::setValue(QString(GuiWaveIsCursorOn), on);
    emit sigCursorStateChanged(on);
}

void GcfgDataWave::setLinkage(bool on)
{
    if (on == m_linkage)
        return;
    m_linkage = on;
    SettingsAccess::setValue(QString(GuiWaveIsCursorConnected), on);
    emit sigLinkageChanged(on);
}

// There is no test for an unchanged object here or in setCursorTwoObject: choosing the same one
// again stores it and emits the signal again.
void GcfgDataWave::setCursorOneObject(int object)
{
    m_cursorObjects[0] = object;
    SettingsAccess::setValue(QString(GuiWaveCursorOneObject), object);
    emit sigMeasureItemC1Changed(object);
}

void GcfgDataWave::setCursorTwoObject(int object)
{
    m_cursorObjects[1] = object;
    SettingsAccess::setValue(QString(GuiWaveCursorTwoObject), object);
    emit sigMeasureItemC2Changed(object);
}

// Writes a position into an edit field of the cursor page. The linked moves need it, because there
// the program changes a number that the user didn't type.
void GcfgDataWave::pushCursorPosition(const char *control, int position)
{
    updatePage(QString::fromLatin1(CursorPage), QString::fromLatin1(control), QStringLiteral("text"),
               QString::number(position));
}

// A count of 1 writes cursor one alone, for a move without linkage. A count of 2 writes both, as a
// linked move shifts both.
void GcfgDataWave::writeCursorPositions(int count)
{
    SettingsAccess::setValue(QString(GuiWaveCursorOnePosition), m_cursorPositions[0]);
    if (count > 1)
        SettingsAccess::setValue(QString(GuiWaveCursorTwoPosition), m_cursorPositions[1]);
}

void GcfgDataWave::setCursorOnePosition(int position)
{
    if (position == m_cursorPositions[0])
        return;
    // Without linkage the cursor moves alone and the distance is taken anew, so that switching the
    // linkage on later keeps the gap the user sees at that moment.
    if (!m_linkage) {
        m_cursorPositions[0] = position;
        m_cursorDistance = m_cursorPositions[1] - m_cursorPositions[0];
        updateCursorTimeTexts();
        writeCursorPositions(1);
        return;
    }
    // The distance is kept and the pair stops when cursor two reaches an edge. With a right end of
    // 1000 and a distance of 200, moving cursor one to 900 would put cursor two at 1100, so they
    // end at 800 and 1000. With a distance of -200, moving to 100 would put it at -100, so they
    // end at 200 and 0.
    const int d = m_cursorDistance;
    if (position + d > m_maxRight) {
        m_cursorPositions[1] = m_maxRight;
        m_cursorPositions[0] = m_maxRight - d;
        // The position the user entered was not accepted as it stood, so the field is overwritten
        // with the one in force.
        pushCursorPosition("c1PositionEdit", m_cursorPositions[0]);
    } else if (position + d < 0) {
        m_cursorPositions[1] = 0;
        m_cursorPositions[0] = -d;
        pushCursorPosition("c1PositionEdit", m_cursorPositions[0]);
    } else {
        m_cursorPositions[0] = position;
        m_cursorPositions[1] = position + d;
    }
    updateCursorTimeTexts();
    writeCursorPositions(2);
    pushCursorPosition("c2xPositionEdit", m_cursorPositions[1]);
}

// Mirror image of setCursorOnePosition: here cursor one is the follower whose edges limit the
// move. With a distance of 200, moving cursor two to 100 would put cursor one at -100, so the pair
// ends at 0 and 200.
void GcfgDataWave::setCursorTwoPosition(int position)
{
    if (position == m_cursorPositions[1])
        return;
    if (!m_linkage) {
        m_cursorPositions[1] = position;
        m_cursorDistance = m_cursorPositions[1] - m_cursorPositions[0];
        updateCursorTimeTexts();
        SettingsAccess::setValue(QString(GuiWaveCursorTwoPosition), position);
        return;
    }
    const int d = m_cursorDistance;
    if (position - d > m_maxRight) {
        m_cursorPositions[0] = m_maxRight;
        m_cursorPositions[1] = m_maxRight + d;
        pushCursorPosition("c2xPositionEdit", m_cursorPositions[1]);
    } else if (position - d < 0) {
        m_cursorPositions[0] = 0;
        m_cursorPositions[1] = d;
        pushCursorPosition("c2xPositionEdit", m_cursorPositions[1]);
    } else {
        m_cursorPositions[1] = position;
        m_cursorPositions[0] = position - d;
    }
    updateCursorTimeTexts();
    writeCursorPositions(2);
    pushCursorPosition("c1PositionEdit", m_cursorPositions[0]);
}

void GcfgDataWave::setWaveAllocMode(unsigned mode)
{
    if (mode == m_allocMode)
        return;
    m_allocMode = mode;
    SettingsAccess::setValue(QString(GuiWaveWaveAllocMode), mode);
    emit sigWaveMappingChanged();
}

void GcfgDataWave::setWaveSource(quint32 mask)
{
    m_sourceMask = mask;
    SettingsAccess::setValue(QString(GuiWaveWaveSource), mask);
    // updateAllOnOff reads m_sourceMask, so it has to run after the assignment above. Unlike most
    // setters here, this one does its work even for an unchanged mask, which brings the page's
    // button back in step.
    updateAllOnOff();
    emit sigWaveMappingChanged();
    emit sigWaveItemChanged();
}

// Samples taken under the old trigger condition are cleared before the new one is set, and the
// slope, level and source setters do the same. While the display is on hold the clearing does
// nothing, so the held wave stays visible, but the new setting is still stored.
void GcfgDataWave::setTriggerMode(int mode)
{
    if (mode == m_triggerMode)
        return;
    slotClearWaveData();
    m_triggerMode = mode;
    SettingsAccess::setValue(QString(GuiWaveIsTriggerType), mode);
}

void GcfgDataWave::setTriggerSlope(int slope)
{
    if (slope == m_triggerSlope)
        return;
    slotClearWaveData();
    m_triggerSlope = slope;
    SettingsAccess::setValue(QString(GuiWaveTriggerPole), slope);
}

void GcfgDataWave::setTriggerLevel(double level)
{
    // Compared exactly: the least difference counts as a new level and clears the waves.
    if (level == m_triggerLevel)
        return;
    slotClearWaveData();
    m_triggerLevel = level;
    SettingsAccess::setValue(QString(GuiWaveTriggerThreshold), level);
}

void GcfgDataWave::setTriggerSrc(int source)
{
    qDebug() << "src = " << source;
    if (source == m_triggerSource)
        return;
    slotClearWaveData();
    m_triggerSource = source;
    SettingsAccess::setValue(QString(GuiWaveTriggerSource), source);
    emit sigTriggerSrc();
}

// Builds the key of one record from a format with a single placeholder. For the motor formats the
// number passed is the motor mode instead of a record.
void GcfgDataWave::writeRecord(const QLatin1String &format, int record, const QVariant &value)
{
    SettingsAccess::setValue(key(format, record), value);
}

void GcfgDataWave::setVoltOffsetRate(int channel, double offset)
{
    // Both limits are allowed values: -1.0 and 1.0 pass, anything beyond is ignored without a
    // message.
    if (!isPageChannel(channel) || offset < -OffsetLimit || offset > OffsetLimit)
        return;
    const int record = recordOfPageChannel(channel);
    if (offset == m_records[record].voltOffset)
        return;
    m_records[record].voltOffset = offset;
    writeRecord(GuiWaveVoltDiffFormat, record, offset);
    emit sigWinWaveUpdate();
}

void GcfgDataWave::setVoltScaling(int channel, double scaling)
{
    if (!isPageChannel(channel))
        return;
    const int record = recordOfPageChannel(channel);
    if (scaling == m_records[record].voltScale)
        return;
    m_records[record].voltScale = scaling;
    writeRecord(GuiWaveVoltScaleFormat, record, scaling);
    emit sigWinWaveUpdate();
}

void GcfgDataWave::setCurOffsetRate(int channel, double offset)
{
    if (!isPageChannel(channel))
        return;
    const int record = recordOfPageChannel(channel);
    if (offset == m_records[record].curOffset)
        return;
    m_records[record].curOffset = offset;
    writeRecord(GuiWaveCurrentDiffFormat, record, offset);
    // The motor's value is written under its mode as well. With a motor fitted, cfgDataInit lets
    // the key of the mode win over the general one, so without this line the change would be lost
    // at the next load.
    if (record == MotorChannel)
        writeRecord(GuiWaveMotorCurrentDiffFormat, currentMotorMode(), offset);
    emit sigWinWaveUpdate();
}

void GcfgDataWave::setCurScaling(int channel, double scaling)
{
    if (!isPageChannel(channel))
        return;
    const int record = recordOfPageChannel(channel);
    if (scaling == m_records[record].curScale)
        return;
    m_records[record].curScale = scaling;
    writeRecord(GuiWaveCurrentScaleFormat, record, scaling);
    if (record == MotorChannel)
        writeRecord(GuiWaveMotorCurrentScaleFormat, currentMotorMode(), scaling);
    emit sigWinWaveUpdate();
}

void GcfgDataWave::setVoltScreenNumber(int channel, int screen)
{
    if (!isPageChannel(channel) || screen < 0 || screen > MaxScreenNumber) {
        qWarning() << "GcfgDataWave::setVoltScreenNumber" << "channel or screen is overload!";
        return;
    }
    const int record = recordOfPageChannel(channel);
    // The int is compared with the stored quint8 after the range check, so the narrowing in the
    // assignment below can't change the number.
    if (screen == m_records[record].voltScreen)
        return;
    m_records[record].voltScreen = quint8(screen);
    writeRecord(GuiWaveVoltScreenNumFormat, record, screen);
    emit sigWavDefineChanged();
}

void GcfgDataWave::setCurScreenNumber(int channel, int screen)
{
    if (!isPageChannel(channel) || screen < 0 || screen > MaxScreenNumber)
        return;
    const int record = recordOfPageChannel(channel);
    if (screen == m_records[record].curScreen)
        return;
    m_records[record].curScreen = quint8(screen);
    // Same double entry as for the offset and the scale: the key of the motor mode is the one that
    // counts when the settings are loaded with a motor fitted.
    if (record == MotorChannel)
        writeRecord(GuiWaveMotorCurScreenNumFormat, currentMotorMode(), screen);
    writeRecord(GuiWaveCurScreenNumFormat, record, screen);
    emit sigWaveMappingChanged();
}

// Takes the time of one division in microseconds. A value out of range is replaced by the fallback
// before anything is stored, which is why slotRangeUpdate can take the stored value without
// checking it.
void GcfgDataWave::setPeriodLength(int microseconds)
{
    const unsigned value = microseconds >= int(MinPeriodLength) && microseconds <= int(MaxPeriodLength)
        ? unsigned(microseconds)
        : FallbackPeriodLength;
    // On hold the member keeps the time that belongs to the frozen wave, and so do the cursor
    // texts. The store and the signal still carry the new value, and slotRangeUpdate later takes
    // it over from the store.
    if (!isHolding())
        m_periodLength = value;
    updateCursorTimeTexts();
    SettingsAccess::setValue(QString(GuiWavePeriodLength), value * DivisionsPerScreen);
    emit sigMsecDivChanged(value);
}

// Reads the store on each call instead of keeping a copy, so a hold set elsewhere takes effect at
// once.
bool GcfgDataWave::isHolding() const
{
    return SettingsAccess::value(frameKeys().hold, false).toBool();
}

void GcfgDataWave::setSettingsView(View *view)
{
    m_settingsView = view;
    // The unique connection type keeps a second call with another view from connecting the same
    // slot twice, which would deliver each page update double.
    if (GcfgDataWaveOperation *operation = GcfgDataWaveOperation::instance())
        connect(operation, &GcfgDataWaveOperation::sigPageUpdate, this, &GcfgDataWave::updatePage,
                Qt::UniqueConnection);
}

void GcfgDataWave::updatePage(const QString &page, const QString &objectName, const QString &property,
                              const QVariant &value)
{
    // Updates are dropped while there is no settings view or it has no such page. The callers
    // therefore needn't check, but nothing is kept for a page that appears later.
    if (!m_settingsView)
        return;
    if (View *view = m_settingsView->findView(page))
        view->updateData(objectName, property, value);
}

void GcfgDataWave::retranslatePages()
{
    if (m_settingsView)
        m_settingsView->onShow();
}

void GcfgDataWave::updateAllOnOff()
{
    // 0 all available items shown, 1 none, 2 some: the page's hidden third
    // button, so that neither ALL ON nor ALL OFF shows selected.
    const quint64 available = presentChannelMask();
    const quint64 shown = m_sourceMask & available;
    int index = AllOnOffSome;
    // This test comes before the one for none. If no item is available at all, shown and available
    // are both 0 and the state counts as all shown.
    if (shown == available) {
        index = AllOnOffAll;
        if (GcfgDataWaveOperation *operation = GcfgDataWaveOperation::instance()) {
            operation->setMath1Shown(true);
            operation->setMath2Shown(true);
        }
    } else if (shown == 0) {
        index = AllOnOffNone;
    }
    updatePage(QString::fromLatin1(ItemPage), QStringLiteral("AllOnOff"), QStringLiteral("index"), index);
}

// Wave data

int GcfgDataWave::copiedPoints() const
{
    // This bound keeps the copies in refreshWaves, and the math output, within one buffer. A
    // larger count would run into the next wave, since the buffers lie in one block.
    return qBound(0, m_wavePoints, int(BufferPoints));
}

void GcfgDataWave::slotDataUpdate()
{
    refreshWaves();
    emit sigWaveDataUpdated();
}

// Same copying as slotDataUpdate, but without the signal that announces new data.
void GcfgDataWave::slotTriggerConditionOccur()
{
    refreshWaves();
}

// Brings buffers, headers and ranges up to date for one frame. Elements missing from the mask are
// skipped and keep their old contents. The sample arrays of a present element must hold at least
// copiedPoints() values, because the copy doesn't check their length.
void GcfgDataWave::refreshWaves()
{
    GPowerAnalyzer *live = GPowerAnalyzer::instance();
    const quint32 elementMask = live->elementMask();
    const std::size_t bytes = std::size_t(copiedPoints()) * sizeof(WAVE_DATA_TYPE);
    for (int e = 0; e < ElementCount; ++e) {
        if (!(elementMask & (1u << e)))
            continue;
        GsysElementNormal *element = live->elementObject(e);
        if (!element)
            continue;
        {
            // The lock lasts for the copies alone. Ranges and math waves are worked out after it
            // is released, so they don't hold up whoever fills the element's data.
            QMutexLocker locker(element->mutex());
            std::memcpy(&m_headers[e], element->data.header, sizeof(WAVE_HEADER_TYPE));
            std::memcpy(buffer(e), element->data.voltageSamples, bytes);
        }
        {
            QMutexLocker locker(element->mutex());
            std::memcpy(&m_headers[e], element->data.header, sizeof(WAVE_HEADER_TYPE));
            std::memcpy(buffer(FirstCurrentBuffer + e), element->data.currentSamples, bytes);
        }
        // Each frame follows only the sides that are on auto range, as their range can change
        // without a setting being made. The others are read again in slotRangeUpdate.
        refreshRange(e, live->voltageAutoRange(e), live->currentAutoRange(e));
    }
    constexpr quint32 MotorBits = (1u << TorqueBit) | (1u << SpeedBit);
    // The motor's samples are copied only if at least one of its two waves is switched on.
    // Otherwise its buffers, header and ranges stay as they were.
    if (live->motorInSlot8() && (m_sourceMask & MotorBits)) {
        if (GsysElementMotor *motor = live->motorObject()) {
            QMutexLocker locker(motor->mutex());
            std::memcpy(buffer(TorqueBuffer), motor->data.firstSamples, bytes);
            std::memcpy(buffer(SpeedBuffer), motor->data.secondSamples, bytes);
            std::memcpy(&m_headers[MotorChannel], motor->data.header, sizeof(WAVE_HEADER_TYPE));
        }
        live->scaledRangeValues(MotorChannel, &m_voltRanges[MotorChannel], &m_curRanges[MotorChannel]);
    }
    // Has to come last, since takeMathHeader reads the headers filled above.
    computeMathWaves();
}

// Computes the displayed range of one element as range times scaling ratio, and for the current
// also times the sensor ratio. A current range of 5 with a scaling ratio of 10 and a sensor ratio
// of 2 becomes 100. The flags select which side is stored; without a range host the old values
// remain.
void GcfgDataWave::refreshRange(int element, bool voltage, bool current)
{
    const ElementRangeHost *ranges = ElementRangeHost::current();
    if (!ranges || (!voltage && !current))
        return;
    float u = 0.0f;
    float i = 0.0f;
    ranges->getRange(element, &u, &i);
    if (ranges->getScalingSwitch(element)) {
        u *= ranges->voltageRatio(element);
        i *= ranges->currentRatio(element);
    }
    if (ranges->isSensorOn(element))
        i *= ranges->sensorRatio(element);
    if (voltage)
        m_voltRanges[element] = u;
    if (current)
        m_curRanges[element] = i;
}

// Looks up for each math wave whether it is shown. A hidden one costs no computation, and its
// buffer keeps the last result.
void GcfgDataWave::computeMathWaves()
{
    const FrameKeys &keys = frameKeys();
    for (int m = 0; m < MathCount; ++m) {
        if (SettingsAccess::value(keys.showMath[m], false).toBool())
            computeMathWave(m);
    }
}

void GcfgDataWave::computeMathWave(int math)
{
    const FrameKeys &keys = frameKeys();
    const QString expression =
        SettingsAccess::value(keys.expression[math], keys.defaultExpression[math]).toString();
    T835Formula *formula = m_formulas[math].get();
    formula->defineParserItems();
    // An empty expression leaves the header and the samples of this math wave as they are.
    if (expression.isEmpty())
        return;
    // Stays 0 when the operation module or its analysis doesn't exist. takeMathHeader then picks
    // the elements by itself.
    quint32 channelMask = 0;
    if (GcfgDataWaveOperation *operation = GcfgDataWaveOperation::instance()) {
        if (const WaveMathExpAnalysis *analysis = operation->expressionAnalysis(math))
            channelMask = quint32(analysis->waveChannelMask());
    }
    takeMathHeader(math, channelMask);
    formula->computeWave(expression, buffer(Math1Buffer + math), copiedPoints());
}

void GcfgDataWave::takeMathHeader(int math, quint32 channelMask)
{
    GPowerAnalyzer *live = GPowerAnalyzer::instance();
    const quint32 elementMask = live->elementMask();
    // Nothing may have set an expression on the analysis yet: the math wave
    // then follows the first present element rather than a missing one.
    if (channelMask == 0 && elementMask != 0)
        channelMask = 3u << (2 * firstElementIndex(elementMask));
    int shortest = copiedPoints();
    int chosen = 0;
    for (int e = 0; e < ElementCount; ++e) {
        if (!(elementMask & (1u << e)) || !(channelMask & (3u << (2 * e))))
            continue;
        chosen = e;
        const int valid = m_headers[e].validPoints;
        if (valid != 0 && valid <= shortest)
            shortest = valid;
    }
    const int motorValid = m_headers[MotorChannel].validPoints;
    if (live->motorInSlot8() && motorValid != 0 && motorValid <= shortest)
        chosen = MotorChannel;
    WAVE_HEADER_TYPE &header = m_headers[Math1Header + math];
    const WAVE_HEADER_TYPE &source = m_headers[chosen];
    // Copies just the fields that say where the samples lie and how they are spaced. The rest of
    // the math header isn't touched.
    header.pointsPerWidth = source.pointsPerWidth;
    header.validPoints = source.validPoints;
    header.firstPoint = source.firstPoint;
    header.pointStep = source.pointStep;
}

void GcfgDataWave::slotClearWaveData()
{
    // On hold nothing is cleared and no signal goes out, so callers may call this without asking
    // first.
    if (isHolding())
        return;
    for (auto &pair : m_channelBuffers) {
        for (WAVE_DATA_TYPE *wave : pair)
            std::memset(wave, 0, sizeof(WAVE_DATA_TYPE) * BufferPoints);
    }
    // A zeroed header has no valid points, so the headers go together with the samples. This form
    // of sizeof gives the whole array only as long as m_headers is an array and not a pointer.
    std::memset(m_headers, 0, sizeof m_headers);
    emit sigWaveDataClear();
}

// Slots

void GcfgDataWave::slotPrecisionChanged(int precision)
{
    m_precision = precision;
    emit PrecisionChanged();
}

void GcfgDataWave::slotRangeUpdate()
{
    // A change in the configuration table can affect fixed ranges too, so both sides of each
    // present element are read again, whatever its auto range state.
    GPowerAnalyzer *live = GPowerAnalyzer::instance();
    for (int e = 0; e < ElementCount; ++e) {
        if (live->elementMask() & (1u << e))
            refreshRange(e, true, true);
    }
    // Taken as stored: the setter only ever stores values in range. A store
    // without the key gives 50 ms/div, not loading's 5 ms/div.
    m_periodLength = stored(GuiWavePeriodLength, RangeUpdatePeriodLength).toUInt() / DivisionsPerScreen;
    updateCursorTimeTexts();
    // The samples and headers themselves aren't zeroed here; they stay until the next refresh or a
    // call of slotClearWaveData.
    emit sigWaveDataClear();
}


void GcfgDataWave::slotWaveScreen(QVariant value, int channel)
{
    Q_UNUSED(value)
    if (channel < 0 || channel >= MaxScreens)
        return;
    // The index counts from 0 and the setter takes the number of screens, so index 2 stores 3 and
    // sends the third word. The command goes out even if the count was already the same.
    setWaveScreens(quint8(channel + 1));
    send(QString(WaveCommands::Format).arg(QLatin1String(ScreenFormats[channel])));
}

void GcfgDataWave::slotWaveTime(QVariant value, int channel)
{
    Q_UNUSED(channel)
    const QString text = value.toString();
    if (text == QLatin1String("5ms"))
        updatePage(QString::fromLatin1(FormPage), QStringLiteral("timeDivComboBox"), QStringLiteral("currItem"), text);
    const int microseconds = timeChoiceMicroseconds(text);
    // A text that is none of the choices keeps the time per division, stored again.
    if (microseconds < 0) {
        setPeriodLength(int(m_periodLength));
        return;
    }
    setPeriodLength(int(microseconds));
}

// Asks the motor module first and falls back to the stored mode if there is none. The result
// selects the keys under which the motor's offset, scale and screen are saved.
int GcfgDataWave::currentMotorMode()
{
    const GcfgDataMotor *motor = GcfgDataMotor::instance();
    return motor ? motor->getMotorMode() : SettingsAccess::value(QString(MotorMotorModes), 0).toInt();
}

QStringList GcfgDataWave::timeChoices()
{
    static const QStringList choices{"50us", "100us", "200us", "500us", "1ms", "2ms",   "5ms", "10ms",
                                     "20ms", "50ms",  "100ms", "200ms", "500ms", "1s", "2s"};
    return choices;
}

// Turns one of the offered texts into microseconds, or gives -1 for any other text. The endings
// "us" and "ms" are tested first, as they also end in "s": "200ms" loses two characters and gives
// 200 * 1000 = 200000, while "2s" loses one and gives 2000000.
int GcfgDataWave::timeChoiceMicroseconds(const QString &text)
{
    if (!timeChoices().contains(text))
        return -1;
    if (text.endsWith(QLatin1String("us")))
        return text.chopped(2).toInt();
    if (text.endsWith(QLatin1String("ms")))
        return text.chopped(2).toInt() * 1000;
    return text.chopped(1).toInt() * 1000000;
}

void GcfgDataWave::slotInterpolateState(QVariant value, int channel)
{
    Q_UNUSED(channel)
    const unsigned state = value.toBool() ? 1u : 0u;
    if (state == m_interpolate)
        return;
    m_interpolate = state;
    emit sigWinWaveUpdate();
}

void GcfgDataWave::slotsetC1_Pos(QVariant value, int channel)
{
    Q_UNUSED(channel)
    setCursorOnePosition(value.toInt());
    emit sigPositionC1Changed(value.toInt());
}

void GcfgDataWave::slotsetC2x_Pos(QVariant value, int channel)
{
    Q_UNUSED(channel)
    setCursorTwoPosition(value.toInt());
    emit sigPositionC2Changed(value.toInt());
}













void GcfgDataWave::slotWaveTriggerMode(QVariant value, int channel)
{
    Q_UNUSED(value)
    const QString word = choiceWord(TriggerModeWords, channel);
    if (word.isEmpty())
        return;
    // The setter clears the old samples first, then the page's controls follow the new mode, and
    // the command to the instrument goes last.
    setTriggerMode(channel);
    updateTriggerControls(channel);
    send(QString(WaveCommands::TriggerMode).arg(word));
}

void GcfgDataWave::slotWaveTriggerSlope(QVariant value, int channel)
{
    Q_UNUSED(value)
    const QString word = choiceWord(TriggerSlopeWords, channel);
    if (word.isEmpty())
        return;
    setTriggerSlope(channel);
    send(QString(WaveCommands::TriggerSlope).arg(word));
}

void GcfgDataWave::slotWaveTriggerSource(QVariant value, int channel)
{
    Q_UNUSED(channel)
    const QString text = value.toString();
    // A name that matches none of the sources falls back to source 0, and a command is sent for
    // that one.
    int source = 0;
    for (int index = 0; index <= ExtClockSource; ++index) {
        if (triggerSourceName(index) == text)
            source = index;
    }
    const bool externalClock = source == ExtClockSource;
    // The level field is locked while the external clock is the source and released for the
    // others.
    pushForm("trigerLevelEdit", "enabled", !externalClock);
    // The external clock has its own word in the command; the other sources are sent under the
    // name the page shows.
    const QString word = externalClock ? QString::fromLatin1(ExtClockWord) : triggerSourceName(source);
    send(QString(WaveCommands::TriggerSource).arg(word));
    setTriggerSrc(source);
}

// The page gives the level in percent and the class keeps it as a fraction: 25 becomes 0.25.
void GcfgDataWave::slotWaveTriggerLevel(QVariant value, int channel)
{
    Q_UNUSED(channel)
    setTriggerLevel(value.toDouble() / 100.0);
}

void GcfgDataWave::slotWaveShowLabel(QVariant value, int channel)
{
    Q_UNUSED(channel)
    setWaveInfoOn(value.toBool());
}

void GcfgDataWave::slotWaveShowScale(QVariant value, int channel)
{
    Q_UNUSED(channel)
    setScalingOn(value.toBool());
}

void GcfgDataWave::slotWaveShowStyle(QVariant value, int channel)
{
    Q_UNUSED(value)
    setWaveStyle(channel);
}

void GcfgDataWave::slotWaveShowBack(QVariant value, int channel)
{
    Q_UNUSED(value)
    const QString word = choiceWord(GraticuleWords, channel);
    if (word.isEmpty())
        return;
    setGriddingMode(unsigned(channel));
    send(QString(WaveCommands::Graticule).arg(word));
}

void GcfgDataWave::slotWaveMappMode(QVariant value, int channel)
{
    Q_UNUSED(value)
    const QString word = choiceWord(MappingWords, channel);
    if (word.isEmpty())
        return;
    setWaveAllocMode(unsigned(channel));
    send(QString(WaveCommands::MappingMode).arg(word));
}

// Both numbers count from 1 here, unlike in setVoltScreenNumber and setCurScreenNumber;
// defineScreen does the conversion.
void GcfgDataWave::slotWaveMappMode_DefineU(int channel, int screenNum)
{
    defineScreen(channel, screenNum, true);
}

void GcfgDataWave::slotWaveMappMode_DefineI(int channel, int screenNum)
{
    defineScreen(channel, screenNum, false);
}

void GcfgDataWave::defineScreen(int channel, int screenNum, bool voltageSide)
{
    // Channels 1-10 and screens 1-6 only; an absent element's mapping stays
    // the program's own.
    if (channel < 1 || channel > RecordCount || screenNum < 1 || screenNum > MaxScreens)
        return;
    const int screen = screenNum - 1;
    if (voltageSide)
        setVoltScreenNumber(channel - 1, screen);
    else
        setCurScreenNumber(channel - 1, screen);
    // The command counts channels from 1 but screens from 0. Channel 3 on screen 2 is therefore
    // stored as page channel 2 on screen 1, and sent with channel 3 and screen 1.
    QString command;
    if (channel <= ElementCount) {
        if (!(GPowerAnalyzer::instance()->elementMask() & (1u << (channel - 1))))
            return;
        command = QString(voltageSide ? WaveCommands::MappingVoltage : WaveCommands::MappingCurrent)
                      .arg(channel)
                      .arg(screen);
    } else if (channel == MotorChannel + 2) {
        command = QString(voltageSide ? WaveCommands::MappingTorque : WaveCommands::MappingSpeed).arg(screen);
    } else {
        command = QString(voltageSide ? WaveCommands::MappingMath1 : WaveCommands::MappingMath2).arg(screen);
    }
    send(command);
}

void GcfgDataWave::slotWaveItemAllItem(QVariant value, int channel)
{
    Q_UNUSED(value)
    const bool allOn = channel == 0;
    // Goes through setWaveSource, so the mask is stored, the all-on button is updated and the
    // signals are emitted once, not for each row of switches.
    setWaveSource(allOn ? AllSourcesMask : 0);
    for (int n = 1; n <= ItemSwitchRows; ++n) {
        for (const char *format : {"displaySwitchU_%1", "displaySwitchI_%1"}) {
            updatePage(QString::fromLatin1(ItemPage), QString::fromLatin1(format).arg(n), QStringLiteral("checked"),
                       allOn);
        }
    }
    send(QString(WaveCommands::AllItems).arg(allOn ? 1 : 0));
}

// Switches a single item by changing one bit of the source mask. The numbers run from 0 to 19;
// anything else is ignored.
void GcfgDataWave::setWaveItemVisible(int channel, bool visible)
{
    if (channel < 0 || channel >= MathItemChannel + 2)
        return;
    // From Math1Bit on, item numbers lie two above their bits, so 18 and 19 lead to bits 16 and
    // 17. The items just below thereby share bits: number Math1Bit and number Math1Bit - 2 both
    // switch bit Math1Bit - 2.
    const int bit = channel < Math1Bit ? channel : channel - 2;
    quint32 mask = m_sourceMask;
    if (visible)
        mask |= 1u << bit;
    else
        mask &= ~(1u << bit);
    // The operation module holds its own shown flags for the two math waves. They are set from the
    // new mask before it is stored, so that receivers of the signals below find both in agreement.
    if (GcfgDataWaveOperation *operation = GcfgDataWaveOperation::instance()) {
        operation->setMath1Shown(mask & (1u << Math1Bit));
        operation->setMath2Shown(mask & (1u << Math2Bit));
    }
    setWaveSource(mask);
}

void GcfgDataWave::slotWaveLinkageSwitch(QVariant value, int channel)
{
    Q_UNUSED(channel)
    setLinkage(value.toBool());
}

// Finds the object number for a name picked on the page by building the name of each object in
// turn and comparing. Returns -1 if none fits.
int GcfgDataWave::cursorObjectOf(const QVariant &value) const
{
    QString text = value.toString();
    // The current side of the motor channel reads Torque2 in the second motor mode.
    if (text == QLatin1String("Torque2"))
        text = QStringLiteral("Speed1");
    // The torque and speed objects use the same two numbers as the eighth element's voltage and
    // current. This flag decides which of the two names such a number has.
    const bool eighthElement = GPowerAnalyzer::instance()->elementMask() & (1u << MotorChannel);
    for (int object = 0; object <= Math2Bit; ++object) {
        QString name;
        if (object >= Math1Bit)
            name = QStringLiteral("Math%1").arg(object - Math1Bit + 1);
        else if (object >= TorqueBit && !eighthElement)
            name = object == TorqueBit ? QStringLiteral("Torque1") : QStringLiteral("Speed1");
        else
            name = triggerSourceName(object);
        if (name == text)
            return object;
    }
    return -1;
}

void GcfgDataWave::slotWaveC1(QVariant value, int channel)
{
    Q_UNUSED(channel)
    const int object = cursorObjectOf(value);
    // An unknown name leaves the chosen object alone, but the redraw signal below is emitted in
    // either case.
    if (object >= 0)
        setCursorOneObject(object);
    emit sigWinWaveUpdate();
}

void GcfgDataWave::slotWaveC2x(QVariant value, int channel)
{
    Q_UNUSED(channel)
    const int object = cursorObjectOf(value);
    if (object >= 0)
        setCursorTwoObject(object);
    emit sigWinWaveUpdate();
}

// Formatting

QString GcfgDataWave::formatWithUnitPrefix(double value, int digits, int decimals) const
{
    // Infinity and NaN have no digits to show. They must leave here, because NaN would also fail
    // the range test below and be printed as a plain number.
    if (!std::isfinite(value))
        return InvalidValueMark;
    const QString sign = value < 0 ? QStringLiteral("-") : QString();
    const double x = std::fabs(value);
    if (x >= DBL_MIN && x <= DBL_MAX) {
        // Takes the first scale not above the value, which relies on the scales coming from the
        // largest to the smallest. For 12345.67 the scales down to 1e6 are passed over and 1e3
        // fits, giving 12.34567 and the prefix " k".
        for (auto it = m_prefixScales.cbegin(); it != m_prefixScales.cend(); ++it) {
            const double scale = it.value();
            if (x < scale)
                continue;
            const double y = x / scale;
            QString number = QString::number(y, 'f', decimals);
            // The extra 1 is room for the decimal point. With 5 digits and 4 decimals, 12.34567
            // gives "12.3457", one character too long, so it is formatted again with 3 decimals to
            // "12.346". Formatting again rounds the last digit, where plain truncation would just
            // cut it off.
            const int excess = number.size() - (digits + 1);
            if (excess > 0 && excess <= decimals)
                number = QString::number(y, 'f', decimals - excess);
            // Beyond the largest prefix, cutting the digits would show a wrong number.
            if (it == m_prefixScales.cbegin() && exceedsLargestPrefix(number, digits))
                return OverflowMark;
            number.truncate(digits + 1);
            // The cut can fall right behind the decimal point, which would then stand at the end
            // without a digit.
            if (number.endsWith(QLatin1Char('.')))
                number.chop(1);
            return sign + number + m_prefixTexts.value(scale);
        }
        // Reached when the value is smaller than the smallest scale, 1e-24.
        return sign + InvalidValueMark;
    }
    // Zero and subnormal numbers come here and are shown without a prefix: zero with 4 decimals
    // and 5 digits reads "0.0000".
    return sign + QString::number(x, 'f', decimals).left(digits + 1);
}

QString formatWaveTime(double microseconds)
{
    if (microseconds == 0.0)
        return QStringLiteral("0.0000 s");
    double x = std::fabs(microseconds);
    int unit = 0;
    // Stops at seconds, so longer times stay in that unit with a growing number instead of reading
    // past the end of TimeUnits.
    while (x >= TimeUnitStep && unit < LastTimeUnit) {
        x /= TimeUnitStep;
        ++unit;
    }
    QString text = QString::number(x, 'g', 5);
    // A whole number gets a decimal point along with the zeros. Padding with zeros alone would
    // turn 100 into 1000000.
    text += text.contains(QLatin1Char('.')) ? QStringLiteral("0000") : QStringLiteral(".0000");
    text = text.left(6) + QLatin1Char(' ') + QLatin1String(TimeUnits[unit]);
    // The sign is added after the cut, so a negative time shows as many digits as a positive one.
    if (microseconds < 0)
        text.prepend(QLatin1Char('-'));
    return text;
}

// Converts the cursor positions to times: the share of m_maxRight is multiplied by the time of the
// full screen, so a cursor in the middle reads half of that time. m_maxRight must be set and not
// 0. The third text is the gap between the cursors, without a sign.
void GcfgDataWave::updateCursorTimeTexts()
{
    const double span = double(m_periodLength) * DivisionsPerScreen;
    const double one = m_cursorPositions[0] / double(m_maxRight) * span;
    const double two = m_cursorPositions[1] / double(m_maxRight) * span;
    m_cursorTexts[0] = formatWaveTime(one);
    m_cursorTexts[1] = formatWaveTime(two);
    m_cursorTexts[2] = formatWaveTime(std::fabs(two - one));
}

QString GcfgDataWave::screenSpanText() const
{
    quint64 value = quint64(m_periodLength) * DivisionsPerScreen;
    int unit = 0;
    // Integer division, so a remainder is cut off: 50000 gives "50 ms", while 1500 would give "1
    // ms".
    while (value / quint64(TimeUnitStep) >= 1 && unit < LastTimeUnit) {
        value /= quint64(TimeUnitStep);
        ++unit;
    }
    return QStringLiteral("%1 %2").arg(value).arg(QLatin1String(TimeUnits[unit]));
}

QString GcfgDataWave::waveMathLabel(bool second) const
{
    // The math label, unit, scale and scale status live in the operation module and are fetched on
    // each call. Without the module the result is an empty text or 0.
    const GcfgDataWaveOperation *operation = GcfgDataWaveOperation::instance();
    return operation ? operation->label(second) : QString();
}

QString GcfgDataWave::waveMathUnit(bool second) const
{
    const GcfgDataWaveOperation *operation = GcfgDataWaveOperation::instance();
    return operation ? operation->unit(second) : QString();
}

float GcfgDataWave::waveMathScaleValue(bool second) const
{
    const GcfgDataWaveOperation *operation = GcfgDataWaveOperation::instance();
    return operation ? operation->scaleValue(second) : 0.0f;
}

int GcfgDataWave::waveMathScaleStatus(bool second) const
{
    const GcfgDataWaveOperation *operation = GcfgDataWaveOperation::instance();
    return operation ? operation->scaleStatus(second) : 0;
}
