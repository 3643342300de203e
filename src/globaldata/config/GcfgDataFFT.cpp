/*
 * Holds the settings of the spectrum windows and fills each window's spectrum from the measured
 * data. The setters drop unchanged values, signal the views and mostly write the setting to the
 * store, while cfgDataInit reads the stored settings back in one pass. On a refresh,
 * slotDataUpdate runs updateSpectrum for each window, which copies the source's lines under that
 * source's mutex, picks up the values under the two cursors and derives the top of the amplitude
 * scale. Points and sampling ratio determine the number of spectrum lines, on which the visible
 * scope and its limits depend. The last functions tell whether FFT may run and send checked
 * commands.
 */
#include "GcfgDataFFT.h"

#include "ConnectManager.h"
#include "CycleMeasure.h"
#include "GPowerAnalyzer.h"
#include "GcfgDataFlicker.h"
#include "GcfgDataInteg.h"
#include "GcfgDataLVRT.h"
#include "GcfgDataMeasure.h"
#include "GcfgDataMotor.h"
#include "GcfgStoreSetting.h"
#include "GglobalDataTable.h"
#include "GsysElementMotor.h"
#include "GsysElementNormal.h"
#include "MeasureWindow.h"
#include "NameTables.h"
#include "SettingsAccess.h"

#include <QDebug>
#include <QMutexLocker>

#include <cmath>
#include <cstring>

namespace {

// An element's source objects are numbered in fours: object 9 is element 9 / 4 = 2 and value 9 % 4
// = 1, the current.
constexpr int ObjectsPerElement = 4;
constexpr int ElementCount = GlobalData::ElementCount;
constexpr const char *TraceColors[GcfgDataFFT::WindowCount] = {"#FFFF00", "#00FF00", "#FF00FF", "#00FFFF"};
constexpr const char *DefaultTorqueUnit = "Nm";
constexpr const char *DefaultSpeedUnit = "rpm";
// In this motor mode the second motor object delivers a second torque instead of a speed, which
// changes its name and unit.
constexpr int TwoMotors = 1;
constexpr float PowerRangeFactor = 2.0f;

using SettingsAccess::key;
using SettingsAccess::stored;

// Anything but LargePoints becomes SmallPoints, so a damaged stored value still yields a usable
// count.
int normalisedPoints(int points)
{
    return points == GcfgDataFFT::LargePoints ? points : GcfgDataFFT::SmallPoints;
}

int normalisedRatio(int ratio)
{
    switch (ratio) {
    case GcfgDataFFT::Ratio1:
    case GcfgDataFFT::Ratio10:
    case GcfgDataFFT::Ratio100:
    case GcfgDataFFT::Ratio200:
        return ratio;
    default:
        return GcfgDataFFT::Ratio1;
    }
}

// Replaces rather than clamps: 7 in the range 0 to 3 with fallback 0 gives 0, not 3.
int inRangeOr(int value, int first, int last, int fallback)
{
    return value >= first && value <= last ? value : fallback;
}

// The value the source object takes from each line record.
int lineValueIndex(int object)
{
    // The motor's line records carry their two values at positions 0 and 1, so the modulo used for
    // element objects does not apply to them.
    if (object == GcfgDataFFT::TorqueObject)
        return 0;
    if (object == GcfgDataFFT::SecondMotorObject)
        return 1;
    return object % ObjectsPerElement;
}

} // namespace

GcfgDataFFT::GcfgDataFFT(QObject *parent)
    : IModule(parent)
{
    // Receivers and spies may take the window index across a queue.
    qRegisterMetaType<GcfgDataFFT::FFTLocation>("GcfgDataFFT::FFTLocation");
    // The keys are built once here because updateMaxAmplitude looks them up on every update of a
    // power window.
    for (int element = 0; element < ElementCount; ++element) {
        m_scalingSwitchKeys[element] = key(FftKeys::PowerScalingSwitch, element).toLower();
        m_scalingFactorKeys[element] = key(FftKeys::PowerScalingFactor, element).toLower();
    }
    emit sigFFTLanguageChanged();
    connect(this, &GcfgDataFFT::sigFFTObzvObjChanged, this, &GcfgDataFFT::slotFFTObzvObjChanged);
    connect(this, &GcfgDataFFT::sigFFTScreenDivisionChanged, this, &GcfgDataFFT::slotFFTScreenDivisionChanged);
    GglobalDataTable::instance()->setWindowRefresh(MW_FFT, [this] { slotDataUpdate(); });
}

// The refresh callback captures this object, so it has to be withdrawn before the object is gone.
GcfgDataFFT::~GcfgDataFFT()
{
    // A later model may have taken the refresh over.
    if (instance() == this)
        GglobalDataTable::instance()->setWindowRefresh(MW_FFT, nullptr);
}

void GcfgDataFFT::guiInit()
{
    emit sigFFTSettingInit2Def();
}

// The two motor objects are tested before the range check and the modulo, since neither would give
// their kind. Other indices outside the element objects count as voltage, which keeps the result
// usable as an index.
int GcfgDataFFT::getObjectKind(int object)
{
    if (object == TorqueObject)
        return KindTorque;
    if (object == SecondMotorObject)
        return KindSpeed;
    if (object < 0 || object > TorqueObject)
        return KindVoltage;
    return object % ObjectsPerElement;
}

// Power, reactive power and speed are left out: they may go below zero and so can use a centred
// axis.
bool GcfgDataFFT::isNonNegativeSource(int object)
{
    const int kind = getObjectKind(object);
    return kind == KindVoltage || kind == KindCurrent || kind == KindTorque;
}

QString GcfgDataFFT::getTraceColor(int window)
{
    return isValidWindow(window) ? QString::fromLatin1(TraceColors[window]) : QString();
}

// Without a motor model the mode is 0, which the callers treat as one torque and one speed.
int GcfgDataFFT::motorMode()
{
    const GcfgDataMotor *motor = GcfgDataMotor::instance();
    return motor ? motor->getMotorMode() : 0;
}

QString GcfgDataFFT::objectName(int object)
{
    if (!isValidObject(object))
        return QString();
    if (object == SecondMotorObject && motorMode() == TwoMotors)
        return QStringLiteral("Torque2");
    return QString::fromLatin1(channelItemNames[object]);
}

// Motor units come from the store, whose motor numbers start at 1: the second motor object reads
// torque unit 2 with two motors, otherwise speed unit 1. Element objects have fixed units, indexed
// by their kind. An invalid window gives an empty string.
QString GcfgDataFFT::getUnit(int window) const
{
    if (!isValidWindow(window))
        return QString();
    const int object = m_windows[window].objectIndex;
    if (object == TorqueObject)
        return stored(SettingsKeys::MotorTorqueUnitFormat.latin1(), 1, DefaultTorqueUnit).toString();
    if (object == SecondMotorObject) {
        if (motorMode() == TwoMotors)
            return stored(SettingsKeys::MotorTorqueUnitFormat.latin1(), 2, DefaultTorqueUnit).toString();
        return stored(SettingsKeys::MotorSpeedUnitFormat.latin1(), 1, DefaultSpeedUnit).toString();
    }
    static const char *const Units[] = {"V", "A", "W", "var"};
    return QString::fromLatin1(Units[getObjectKind(object)]);
}

// The axis is centred only if the window asks for it and its source can be negative; for the
// others the lower half would stay empty. An invalid window reports bottom.
bool GcfgDataFFT::isXAxisBottom(int window) const
{
    if (!isValidWindow(window))
        return true;
    return m_windows[window].xPosition != XCentre || isNonNegativeSource(m_windows[window].objectIndex);
}

// Half of the points that remain after dividing by the ratio, in integer arithmetic: 1000 points
// at a ratio of 10 would give 50 lines. Points and ratio must be up to date before this is called.
int GcfgDataFFT::getSpectrumLines() const
{
    return m_points / m_samplingRatio / 2;
}

// The signal also reaches slotFFTScreenDivisionChanged, which deals the windows out over the new
// number of graphs.
void GcfgDataFFT::setScreenDivision(int division)
{
    // A division below 1 would leave no graph to draw in.
    if (division < 1 || division == m_screenDivision)
        return;
    m_screenDivision = division;
    emit sigFFTScreenDivisionChanged();
    SettingsAccess::setValue(key(FftKeys::ScreenNums), division);
}

void GcfgDataFFT::setPoints(int points)
{
    points = normalisedPoints(points);
    if (points == m_points)
        return;
    m_points = points;
    emit sigFFTPointChanged();
    // The line count is taken after m_points has changed, as the limits and the full scope must
    // match the new spectrum length.
    const int lines = getSpectrumLines();
    setMaxScope(lines - ScopeMinimumWidth, lines);
}

void GcfgDataFFT::setSamplingRatio(int ratio)
{
    ratio = normalisedRatio(ratio);
    if (ratio != m_samplingRatio) {
        m_samplingRatio = ratio;
        emit sigFFTSamplingRatioChanged();
        const int lines = getSpectrumLines();
        setMaxScope(lines - ScopeMinimumWidth, lines);
    }
    qDebug() << "FFT points" << m_points << "sampling ratio" << m_samplingRatio;
}

// Accepts a scope only if both ends lie within the spectrum and it is at least ScopeMinimumWidth
// wide. False means nothing changed, which includes asking for the present scope. As first is
// checked against the line count before the width is added, the unsigned sum cannot wrap.
bool GcfgDataFFT::setScope(unsigned first, unsigned last)
{
    const unsigned lines = unsigned(getSpectrumLines());
    if (first > lines || last > lines || last < first + ScopeMinimumWidth
        || (first == m_scopeFirst && last == m_scopeLast))
        return false;
    m_scopeFirst = first;
    m_scopeLast = last;
    emit sigFFTScalingChanged();
    return true;
}

// Stores the limits and, if they changed, opens the visible scope to the whole spectrum, because
// the old scope may lie beyond the new last line. That full scope comes from getSpectrumLines, not
// from the arguments, so points and ratio must be set first. A spectrum shorter than the minimum
// width leaves the scope as it was.
bool GcfgDataFFT::setMaxScope(int first, int last)
{
    if (first == m_maxScopeFirst && last == m_maxScopeLast)
        return false;
    m_maxScopeFirst = first;
    m_maxScopeLast = last;
    const int lines = getSpectrumLines();
    if (lines >= ScopeMinimumWidth && (m_scopeFirst != 0 || m_scopeLast != unsigned(lines))) {
        m_scopeFirst = 0;
        m_scopeLast = unsigned(lines);
        emit sigFFTScalingChanged();
    }
    emit sigFFTMaxScalingChanged();
    return true;
}

void GcfgDataFFT::setDisplaySetting(FFTDisplaySetting setting)
{
    const unsigned points = unsigned(setting.numOfFFTPoints);
    // Clamping comes before the comparison, so a request that ends at the present count changes
    // nothing. It works on unsigned values: a negative count turns into a very large one and ends
    // at MaxDisplayPoints.
    setting.numOfFFTPoints = int(qBound(MinDisplayPoints, points, MaxDisplayPoints));
    if (setting == m_displaySetting)
        return;
    m_displaySetting = setting;
    emit sigFFTDisplaySettingChanged();
    SettingsAccess::setValue(key(FftKeys::InterPolateType), setting.interpolateType);
    SettingsAccess::setValue(key(FftKeys::BackGroundStyle), setting.backgroundStyle);
    SettingsAccess::setValue(key(FftKeys::BackGroundType), setting.backgroundType);
    SettingsAccess::setValue(key(FftKeys::IsScaleOn), setting.isScaleOn);
    SettingsAccess::setValue(key(FftKeys::ShowType), setting.showType);
    SettingsAccess::setValue(key(FftKeys::NumOfFFTPoints), unsigned(setting.numOfFFTPoints));
}

// Changes and stores the count alone, without the signal that setDisplaySetting sends.
void GcfgDataFFT::setNumOfFFTPoints(unsigned points)
{
    if (int(points) == m_displaySetting.numOfFFTPoints)
        return;
    m_displaySetting.numOfFFTPoints = int(points);
    SettingsAccess::setValue(key(FftKeys::NumOfFFTPoints), points);
}

void GcfgDataFFT::setWindowType(int type)
{
    type = inRangeOr(type, 0, WindowFunctionCount - 1, 0);
    if (type == m_windowType)
        return;
    m_windowType = type;
    emit sigFFTWindowFunctionChanged();
    SettingsAccess::setValue(key(FftKeys::WindowType), type);
}

// Choosing the logarithmic style also moves the axis of every window to the bottom. Returning to
// linear does not restore a centred axis: the copies then equal the present settings and
// setFFTSetting ignores them. The amplitude scale takes up the new style at the next
// updateSpectrum.
void GcfgDataFFT::setYStyle(int style)
{
    style = inRangeOr(style, YLinear, YLogarithmic, YLinear);
    if (style == m_yStyle)
        return;
    m_yStyle = style;
    emit sigFFTOrdinateChanged();
    SettingsAccess::setValue(key(FftKeys::YStyle), style);
    for (int window = 0; window < WindowCount; ++window) {
        FFTWindowSetting setting = m_windows[window];
        if (style == YLogarithmic)
            setting.xPosition = XBottom;
        setFFTSetting(setting, window);
    }
}

// Every change of a window's setting in this class apart from loading goes through here. Callers
// edit a copy and pass it in, since the comparison with the present setting decides whether views
// are told and the store is written.
void GcfgDataFFT::setFFTSetting(const FFTWindowSetting &setting, int window)
{
    if (!isValidWindow(window) || setting == m_windows[window])
        return;
    m_windows[window] = setting;
    emit sigFFTSettingChanged(FFTLocation(window));
    storeWindow(window);
}

void GcfgDataFFT::storeWindow(int window)
{
    const FFTWindowSetting &s = m_windows[window];
    SettingsAccess::setValue(key(FftKeys::IsVisible, window), s.isVisible);
    SettingsAccess::setValue(key(FftKeys::GraphicsNum, window), s.graphicsNum);
    SettingsAccess::setValue(key(FftKeys::ObjectIndex, window), s.objectIndex);
    SettingsAccess::setValue(key(FftKeys::TabInfo, window), s.tabInfo);
    SettingsAccess::setValue(key(FftKeys::ScaleRate, window), s.scaleRate);
    SettingsAccess::setValue(key(FftKeys::IsTop10On, window), s.isTop10On);
    SettingsAccess::setValue(key(FftKeys::XPosition, window), s.xPosition);
}

void GcfgDataFFT::setCursorOnoff(bool on)
{
    m_cursorOn = on;
    SettingsAccess::setValue(key(FftKeys::Mark), on);
    emit sigFFTCursorOnoffChanged();
}

// Linking freezes the present distance between the cursors. With C1 at 120 and C2 at 100 it is 20,
// so moving C1 to 150 takes C2 to 130. Calling this with true while already linked measures the
// distance again.
void GcfgDataFFT::setCursorLinkage(bool linkage)
{
    if (linkage != m_cursorLinkage) {
        m_cursorLinkage = linkage;
        SettingsAccess::setValue(key(FftKeys::CursorLinkage), linkage);
        emit sigLinkageChanged(linkage);
    }
    if (linkage)
        m_linkageDistance = m_c1Pos - m_c2Pos;
}

void GcfgDataFFT::setC1Trace(int window)
{
    if (!isValidWindow(window) || window == m_c1Trace)
        return;
    m_c1Trace = window;
    SettingsAccess::setValue(key(FftKeys::C1), window);
    emit sigFFTCursorC1Changed();
}

void GcfgDataFFT::setC2Trace(int window)
{
    if (!isValidWindow(window) || window == m_c2Trace)
        return;
    m_c2Trace = window;
    SettingsAccess::setValue(key(FftKeys::C2), window);
    emit sigFFTCursorC2Changed();
}

bool GcfgDataFFT::setC1Pos(int position)
{
    return setCursorPos(CursorC1, position);
}

bool GcfgDataFFT::setC2Pos(int position)
{
    return setCursorPos(CursorC2, position);
}

// Checks a cursor move and, when the cursors are linked, carries the other cursor along. False
// means that neither cursor has moved: the position is the present one or too high, or the partner
// would leave the range 0 to MaxCursorPosition. The lower bound of the position itself is the
// caller's task.
bool GcfgDataFFT::applyCursorLinkage(Cursor cursor, int position)
{
    const int present = cursor == CursorC1 ? m_c1Pos : m_c2Pos;
    if (position == present || position > MaxCursorPosition)
        return false;
    if (!m_cursorLinkage)
        return true;
    // The distance is C1 minus C2, hence the opposite signs. With a distance of 20, moving C1 to
    // 10 would need C2 at -10, so the whole move is refused.
    const int other = cursor == CursorC1 ? position - m_linkageDistance : position + m_linkageDistance;
    if (other < 0 || other > MaxCursorPosition)
        return false;
    if (cursor == CursorC1) {
        m_c2Pos = other;
        SettingsAccess::setValue(key(FftKeys::C2Pos), unsigned(other));
        emit sigFFTCursorC2PosChanged();
    } else {
        m_c1Pos = other;
        SettingsAccess::setValue(key(FftKeys::C1Pos), unsigned(other));
        emit sigFFTCursorC1PosChanged();
    }
    return true;
}

// The partner is moved, stored and signalled before the requested cursor, so a receiver of its
// signal still sees the old position of this one.
bool GcfgDataFFT::setCursorPos(Cursor cursor, int position)
{
    // A negative position is no line either.
    if (position < 0 || !applyCursorLinkage(cursor, position))
        return false;
    if (cursor == CursorC1) {
        m_c1Pos = position;
        SettingsAccess::setValue(key(FftKeys::C1Pos), unsigned(position));
        emit sigFFTCursorC1PosChanged();
        // Reads the trace again at once, so that the cursor's value belongs to the new line
        // without waiting for the next refresh.
        updateSpectrum(m_c1Trace);
    } else {
        m_c2Pos = position;
        SettingsAccess::setValue(key(FftKeys::C2Pos), unsigned(position));
        emit sigFFTCursorC2PosChanged();
        updateSpectrum(m_c2Trace);
    }
    return true;
}

// Writes the members directly instead of using the setters, so loading stores nothing back and
// views get the one signal at the end, when all values are in place.
void GcfgDataFFT::cfgDataInit()
{
    m_screenDivision = stored(FftKeys::ScreenNums, 1).toInt();
    if (m_screenDivision < 1)
        m_screenDivision = 1;
    // Points and ratio are loaded before the scope limits below, which are calculated from them.
    m_points = normalisedPoints(stored(FftKeys::Points, LargePoints).toInt());
    m_samplingRatio = normalisedRatio(stored(FftKeys::SampleRate, Ratio1).toInt());

    const FFTDisplaySetting defaults;
    m_displaySetting.interpolateType = stored(FftKeys::InterPolateType, defaults.interpolateType).toInt();
    m_displaySetting.backgroundStyle = stored(FftKeys::BackGroundStyle, defaults.backgroundStyle).toInt();
    m_displaySetting.backgroundType = stored(FftKeys::BackGroundType, defaults.backgroundType).toInt();
    m_displaySetting.isScaleOn = stored(FftKeys::IsScaleOn, defaults.isScaleOn).toInt();
    m_displaySetting.showType = stored(FftKeys::ShowType, defaults.showType).toInt();
    m_displaySetting.numOfFFTPoints = int(stored(FftKeys::NumOfFFTPoints, defaults.numOfFFTPoints).toUInt());
    m_windowType = inRangeOr(stored(FftKeys::WindowType, 0).toInt(), 0, WindowFunctionCount - 1, 0);
    m_scopeFirst = stored(FftKeys::PeriodOffset, 0u).toUInt();
    m_scopeLast = m_scopeFirst + stored(FftKeys::PeriodLength, 1000u).toUInt();
    const int lines = getSpectrumLines();
    m_maxScopeLast = lines;
    m_maxScopeFirst = lines - ScopeMinimumWidth;
    // A missing setting gives the logarithmic style, but a stored value out of range gives the
    // linear one.
    m_yStyle = inRangeOr(stored(FftKeys::YStyle, YLogarithmic).toInt(), YLinear, YLogarithmic, YLinear);

    // The default name counts from 1, so window 0 is called FFT1.
    for (int window = 0; window < WindowCount; ++window)
        m_windows[window].tabInfo = stored(FftKeys::TabInfo, window, QStringLiteral("FFT%1").arg(window + 1)).toString();
    const FFTWindowSetting windowDefaults;
    for (int window = 0; window < WindowCount; ++window) {
        FFTWindowSetting &s = m_windows[window];
        s.isVisible = stored(FftKeys::IsVisible, window, windowDefaults.isVisible).toBool();
        s.graphicsNum = stored(FftKeys::GraphicsNum, window, windowDefaults.graphicsNum).toInt();
        s.objectIndex = inRangeOr(stored(FftKeys::ObjectIndex, window, windowDefaults.objectIndex).toInt(), 0,
                                  SourceObjectCount - 1, windowDefaults.objectIndex);
        s.scaleRate = stored(FftKeys::ScaleRate, window, windowDefaults.scaleRate).toFloat();
        s.isTop10On = stored(FftKeys::IsTop10On, window, windowDefaults.isTop10On).toBool();
        s.xPosition = stored(FftKeys::XPosition, window, windowDefaults.xPosition).toInt();
    }

    m_cursorOn = stored(FftKeys::Mark, false).toBool();
    m_c1Trace = inRangeOr(stored(FftKeys::C1, 0).toInt(), 0, WindowCount - 1, 0);
    m_c2Trace = inRangeOr(stored(FftKeys::C2, 0).toInt(), 0, WindowCount - 1, 0);
    m_c1Pos = inRangeOr(stored(FftKeys::C1Pos, 0u).toInt(), 0, MaxCursorPosition, 0);
    m_c2Pos = inRangeOr(stored(FftKeys::C2Pos, 0u).toInt(), 0, MaxCursorPosition, 0);
    m_cursorLinkage = stored(FftKeys::CursorLinkage, false).toBool();

    // The distance is not stored; it follows from the loaded positions, so a linkage that was on
    // continues with the same spacing.
    m_linkageDistance = m_c1Pos - m_c2Pos;
    // Spectra and cursor values belong to the former settings and count as empty until the next
    // update.
    for (FFTSpectrum &spectrum : m_spectra) {
        spectrum.count = 0;
        spectrum.maxAmplitude = 0.0f;
    }
    m_c1Value = m_c2Value = 0.0f;
    m_c1Valid = m_c2Valid = false;
    emit sigFFTCfgDataInit();
}

// The signal follows after all windows are done, so a receiver finds them all updated. It is sent
// even if no source had new data.
void GcfgDataFFT::slotDataUpdate()
{
    for (int window = 0; window < WindowCount; ++window)
        updateSpectrum(window);
    ++m_dataUpdates;
    emit sigFFTDataUpdated();
}

// Drops the lines of the former source. updateSpectrum may return early and leave a spectrum
// untouched, and the old lines would then appear under the new source.
void GcfgDataFFT::slotFFTObzvObjChanged(GcfgDataFFT::FFTLocation wnd_index)
{
    if (isValidWindow(wnd_index))
        m_spectra[wnd_index].count = 0;
}

void GcfgDataFFT::slotFFTScreenDivisionChanged()
{
    for (int window = 0; window < WindowCount; ++window) {
        FFTWindowSetting setting = m_windows[window];
        // Deals the windows out in turn: with two graphs, windows 0, 1, 2 and 3 go to graphs 0, 1,
        // 0 and 1. The division is kept at 1 or more wherever it is set, so the modulo is defined.
        setting.graphicsNum = window % m_screenDivision;
        setFFTSetting(setting, window);
    }
}

// Copies the newest lines of the window's source, then derives cursor values and scale from the
// copy. If the source object is absent or its header is empty, the spectrum keeps its previous
// lines.
void GcfgDataFFT::updateSpectrum(int window)
{
    if (!isValidWindow(window))
        return;
    const int object = m_windows[window].objectIndex;
    // The cursor values are cleared before any of the early returns below, so a cursor never shows
    // a value from an earlier update as valid.
    if (window == m_c1Trace) {
        m_c1Value = 0.0f;
        m_c1Valid = false;
    }
    if (window == m_c2Trace) {
        m_c2Value = 0.0f;
        m_c2Valid = false;
    }
    if (!isValidObject(object))
        return;

    GPowerAnalyzerBase *analyzer = GPowerAnalyzer::currentAnalyzer();
    QMutex *lock = nullptr;
    const quint8 *headerBytes = nullptr;
    const quint8 *lineBytes = nullptr;
    if (object < TorqueObject) {
        GsysElementNormal *element = analyzer->elementObject(object / ObjectsPerElement);
        if (!element)
            return;
        lock = element->mutex();
        headerBytes = element->data.block32;
        lineBytes = element->data.block33;
    } else {
        GsysElementMotor *motor = analyzer->motorObject();
        if (!motor)
            return;
        lock = motor->mutex();
        headerBytes = motor->data.block34;
        lineBytes = motor->data.block35;
    }

    FFTSpectrum &spectrum = m_spectra[window];
    {
        // Header and lines are read under one lock, so that the line count fits the lines. The
        // lock ends with this block, before the ranges are fetched.
        QMutexLocker locker(lock);
        FFT_HEADER_TYPE header;
        // The blocks are plain bytes; copying them out avoids any assumption about their
        // alignment.
        std::memcpy(&header, headerBytes, sizeof header);
        if (header.frequencyStep == 0.0f || header.lineCount == 0)
            return;
        spectrum.freqStep = header.frequencyStep;
        spectrum.startFreq = header.startFrequency;
        // The cap bounds the reads and the writes of the loop, whatever count the header claims,
        // and is applied before the conversion to int.
        const int count = int(qMin<quint32>(header.lineCount, quint32(MaxSpectrumLines)));
        const std::size_t valueOffset = std::size_t(lineValueIndex(object)) * sizeof(float);
        for (int i = 0; i < count; ++i) {
            float value;
            std::memcpy(&value, lineBytes + std::size_t(i) * sizeof(FFT_LINE_TYPE) + valueOffset, sizeof value);
            spectrum.lines[i].lineIndex = i;
            spectrum.lines[i].amplitude = double(value);
        }
        spectrum.count = count;
    }

    // A cursor beyond the last copied line stays invalid with the value 0.
    if (window == m_c1Trace && m_c1Pos >= 0 && m_c1Pos < spectrum.count) {
        m_c1Valid = true;
        m_c1Value = float(spectrum.lines[m_c1Pos].amplitude);
    }
    if (window == m_c2Trace && m_c2Pos >= 0 && m_c2Pos < spectrum.count) {
        m_c2Valid = true;
        m_c2Value = float(spectrum.lines[m_c2Pos].amplitude);
    }
    updateMaxAmplitude(window);
}

// Fetches both ranges into m_rangeU and m_rangeI on each call and returns the second for which =
// 1, otherwise the first. The window is not checked here.
float GcfgDataFFT::getSourceRange(int window, int which)
{
    const int object = m_windows[window].objectIndex;
    // The motor card answers to the eighth slot's index.
    const int element = object >= TorqueObject ? GlobalData::MotorSlotIndex : object / ObjectsPerElement;
    GPowerAnalyzer::instance()->scaledRangeValues(element, &m_rangeU, &m_rangeI);
    return which == 1 ? m_rangeI : m_rangeU;
}

// Derives the top of the scale from the source's measuring range, not from the measured lines, so
// it stays steady while the signal changes. Expects a valid window and source, which
// updateSpectrum has checked.
void GcfgDataFFT::updateMaxAmplitude(int window)
{
    const FFTWindowSetting &s = m_windows[window];
    const int kind = getObjectKind(s.objectIndex);
    // The crest factor of the first element serves all windows. Without that element it is 0; a
    // power scale then divides by zero and is turned into 0 by the final check.
    const GsysElementNormal *first = GPowerAnalyzer::instance()->elementObject(0);
    const float crest = first ? first->boardConfig.crestFactor : 0.0f;

    float a = 0.0f;
    switch (kind) {
    case KindVoltage:
    case KindTorque:
        a = getSourceRange(window, 0);
        break;
    case KindCurrent:
    case KindSpeed:
        a = getSourceRange(window, 1);
        break;
    default: {
        const int element = s.objectIndex / ObjectsPerElement;
        float scaling = 1.0f;
        if (SettingsAccess::value(m_scalingSwitchKeys[element], false).toBool())
            scaling = SettingsAccess::value(m_scalingFactorKeys[element], 1.0f).toFloat();
        // This call also refreshes m_rangeI, so it has to come before the next line reads it.
        const float voltage = getSourceRange(window, 0);
        const float current = m_rangeI;
        // With 300 V, 6 A, a crest factor of 3 and no scaling this is 300 * (6 / 3) / 3 * 2 = 400.
        a = voltage * (current / crest) / crest * PowerRangeFactor * scaling;
        break;
    }
    }
    a /= s.scaleRate;
    // A logarithmic scale ends on a full decade: 400 has a logarithm of about 2.6, rounded up to
    // 3, which gives 1000. An exact power of ten stays as it is.
    if (m_yStyle == YLogarithmic)
        a = float(std::pow(10.0, std::ceil(std::log10(double(a)))));
    // Zero, negative, infinite or NaN: no scale, nothing to draw.
    m_spectra[window].maxAmplitude = std::isfinite(a) && a > 0.0f ? a : 0.0f;
}

// FFT is available only while integration, storing, flicker, cycle measurement, the sync setting
// and LVRT all leave it free. An integration, flicker or LVRT model that does not exist is no
// obstacle.
bool GcfgDataFFT::isFFTAvailable()
{
    if (const GcfgDataInteg *integ = GcfgDataInteg::instance(); integ && integ->isIntegrating())
        return false;
    if (GcfgStoreSetting::instance()->state() != GcfgStoreSetting::Reset)
        return false;
    if (const GcfgDataFlicker *flicker = GcfgDataFlicker::instance();
        flicker && flicker->getMeasureStatus() != GcfgDataFlicker::StateReset)
        return false;
    if (CycleMeasure::instance()->status() != CycleMeasure::Idle)
        return false;
    if (GcfgDataMeasure::getSyncMeasure() == SyncMeasureBlocksFft)
        return false;
    const GcfgDataLVRT *lvrt = GcfgDataLVRT::instance();
    return !lvrt || lvrt->status == GcfgDataLVRT::NoData;
}

// Line feeds, carriage returns and tabs are such characters. Sent inside an argument, a line feed
// could end the command early and turn the rest into another one.
bool GcfgDataFFT::holdsControlCharacter(const QString &text)
{
    for (const QChar c : text) {
        if (c.category() == QChar::Other_Control)
            return true;
    }
    return false;
}

// False means that nothing was sent. The warning names the format but not the refused argument.
bool GcfgDataFFT::sendCommandOneArg(const char *format, const QString &arg)
{
    if (holdsControlCharacter(arg)) {
        qWarning() << "FFT command refused: its argument holds a control character:" << format;
        return false;
    }
    ConnectManager::instance()->sendBytes(QString::fromLatin1(format).arg(arg).toLatin1());
    return true;
}

bool GcfgDataFFT::sendCommandTwoArgs(const char *format, const QString &arg1, const QString &arg2)
{
    if (holdsControlCharacter(arg1) || holdsControlCharacter(arg2)) {
        qWarning() << "FFT command refused: an argument holds a control character:" << format;
        return false;
    }
    // Both arguments are filled in by one call, so a "%1" or "%2" inside the first is sent as text
    // and not replaced by the second.
    ConnectManager::instance()->sendBytes(QString::fromLatin1(format).arg(arg1, arg2).toLatin1());
    return true;
}
