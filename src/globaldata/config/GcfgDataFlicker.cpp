#include "GcfgDataFlicker.h"

#include "ConnectManager.h"
#include "DeviceConnection.h"
#include "FlickerFrameLog.h"
#include "GPowerAnalyzer.h"
#include "GglobalDataTable.h"
#include "GsysElementNormal.h"
#include "SettingsAccess.h"

#include <QDebug>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr double Tolerance = 1e-5;
// The low byte of a count record's completed word carries the flag.
constexpr quint32 CompletedFlagMask = 0xFFu;

// One record of a period-count packet, as the instrument sends it.
struct FLICKER_COUNT_RECORD_TYPE
{
    qint32 periodCount;
    qint32 packetNumber;
    quint32 completed;
};
static_assert(sizeof(FLICKER_COUNT_RECORD_TYPE) == 12, "flicker count record");

const char *payloadOf(const PACKET_DATA_S *packet)
{
    return reinterpret_cast<const char *>(packet) + sizeof(PACKET_DATA_S);
}

int payloadLength(const PACKET_DATA_S *packet)
{
    return int(qint32(packet->length));
}

template <class Record>
Record recordAt(const char *bytes, int index)
{
    Record record;
    std::memcpy(&record, bytes + std::size_t(index) * sizeof(Record), sizeof(Record));
    return record;
}

bool isPeriod(int period)
{
    return period >= 0 && period < GcfgDataFlicker::PeriodCount;
}

bool isDmaxPeriod(int period)
{
    return period >= 0 && period < GcfgDataFlicker::DmaxPeriodCount;
}

// Appends samples to an IFS store and keeps only the newest capacity of
// them, in order; the store's reserved room is never exceeded.
void appendIfsSamples(std::vector<float> &store, const float *samples, int count)
{
    const int capacity = GcfgDataFlicker::IfsSampleCapacity;
    if (count > capacity) {
        samples += count - capacity;
        count = capacity;
    }
    const int excess = int(store.size()) + count - capacity;
    if (excess > 0)
        store.erase(store.begin(), store.begin() + std::min<std::size_t>(std::size_t(excess), store.size()));
    store.insert(store.end(), samples, samples + count);
}
constexpr double UnValueMin = 0.01;
constexpr double UnValueMax = 999.99;
constexpr double PercentPerFraction = 100.0;
constexpr double FiftyHertz = 50.0;
constexpr int FiftyHertzChoice = 0;
constexpr int SixtyHertzChoice = 1;
constexpr int AllIfsGraphs = 0xFF;
constexpr int AllCpfGraphs = 0xFFFF;
constexpr int FirstCpfPeriod = 1;
constexpr int DisplayNumeric = 0;
constexpr int DisplayIfs = 1;
constexpr int DisplayCpf = 2;
constexpr int ManualUn = 1;
constexpr char GeneralFormat = 'g';
constexpr int SignificantDigits = 6;

QString key(const char *name)
{
    return QString::fromLatin1(name);
}

QVariant stored(const char *name, const QVariant &defaultValue)
{
    return SettingsAccess::value(key(name), defaultValue);
}

void store(const char *name, const QVariant &value)
{
    SettingsAccess::setValue(key(name), value);
}

// Doubles go to the instrument in the general format with six significant digits.
QString number(double value)
{
    return QString::number(value, GeneralFormat, SignificantDigits);
}

QString command(const char *format)
{
    return QString::fromLatin1(format);
}

QString onOff(bool on)
{
    return on ? QStringLiteral("ON") : QStringLiteral("OFF");
}

int oneOrZero(bool on)
{
    return on ? 1 : 0;
}

} // namespace

double clampDouble(double value, double low, double high)
{
    if (value > high)
        return high;
    if (value < low)
        return low;
    return value;
}

int clampInt(int value, int low, int high)
{
    if (value > high)
        return high;
    if (value < low)
        return low;
    return value;
}

bool isInRangeTolerant(double value, double low, double high)
{
    return value >= low - Tolerance && value <= high + Tolerance;
}

bool fuzzyEqual(double a, double b)
{
    return std::fabs(a - b) < Tolerance;
}

bool isInRange(int value, int low, int high)
{
    return value >= low && value <= high;
}

GcfgDataFlicker::GcfgDataFlicker(QObject *parent)
    : IModule(parent)
    , m_periodRecords(new FLICKER_RECORD_TYPE[ElementCount][PeriodCount]())
    , m_cpfData(new quint8[ElementCount][PeriodCount][CpfBlockBytes]())
    , m_elementsMeasuredKey(QString::fromLatin1(FlickerKeys::ElementsMeasured).toLower())
{
    m_cpfPeriods.fill(FirstCpfPeriod);
    m_ifsRequestTimer.setInterval(IfsRequestIntervalMs);
    initMeasureState();

    GglobalDataTable *hub = GglobalDataTable::instance();
    connect(hub, &GglobalDataTable::flickerStateChanged, this, &GcfgDataFlicker::onFlickerStateChanged);
    connect(&m_ifsRequestTimer, &QTimer::timeout, this, &GcfgDataFlicker::onRequestData);
    hub->setFlickerHooks([this] { slotDataUpdate(); }, [this] { return checkDisplayElement(); });
}

GcfgDataFlicker::~GcfgDataFlicker()
{
    // A later model may have taken the hooks over.
    if (instance() == this)
        GglobalDataTable::instance()->setFlickerHooks(nullptr, nullptr);
}

void GcfgDataFlicker::guiInit()
{
    emit sigUnModeChanged();
    emit sigMeasureModeChanged();
    emit sigDisplayTypeChanged();
    emit sigElmDisplayed();
    for (TargetMeasured target : {TargetDc, TargetDmax, TargetDt, TargetPst, TargetPlt})
        emit sigLimitSwitch(target);
    emit sigLimitValueChanged();
    emit sigIntervalChanged();
    emit sigCountChanged(m_count);
    emit sigVoltThresholdChanged();
    emit sigFreqChanged();
    emit sigUnValueChanged();
}

void GcfgDataFlicker::cfgDataInit()
{
    initMeasureState();

    m_measureMode = stored(FlickerKeys::MeasureMode, FlickerMode).toInt();
    m_displayType = stored(FlickerKeys::DisplayType, DisplayNumeric).toInt();
    m_IFSDisplayedMask = stored(FlickerKeys::IfsCheckDisplay, AllIfsGraphs).toUInt();
    m_CPFDisplayedMask = stored(FlickerKeys::CpfCheckDisplay, AllCpfGraphs).toUInt();
    m_unMode = stored(FlickerKeys::UnMode, ManualUn).toInt();
    m_elmMeasured = stored(FlickerKeys::ElementsMeasured, 0xFF).toUInt();
    m_elmDisplayed = stored(FlickerKeys::ElementDisplayed, 0).toInt();

    // A displayed element the instrument does not have (or no element at all)
    // gives way to the lowest present one, which is then measured too.
    const quint32 present = presentElements();
    const int lowestPresent = lowestElement(present);
    if (!hasElement(present, m_elmDisplayed) && isElement(lowestPresent)) {
        m_elmDisplayed = lowestPresent;
        store(FlickerKeys::ElementDisplayed, m_elmDisplayed);
        m_elmMeasured |= 1u << lowestPresent;
        store(FlickerKeys::ElementsMeasured, m_elmMeasured);
    }

    m_judgeDcOn = stored(FlickerKeys::JudgeDcOn, true).toBool();
    m_judgeDmaxOn = stored(FlickerKeys::JudgeDmaxOn, true).toBool();
    m_judgeDtOn = stored(FlickerKeys::JudgeDtOn, true).toBool();
    m_judgePstOn = stored(FlickerKeys::JudgePstOn, true).toBool();
    m_judgePltOn = stored(FlickerKeys::JudgePltOn, true).toBool();
    m_dcLimit = stored(FlickerKeys::DcLimit, 3.3).toDouble();
    m_dmaxLimit = stored(FlickerKeys::DmaxLimit, 4.0).toDouble();
    m_dtLimit = stored(FlickerKeys::DtLimit, 500).toInt();
    m_overflowThreshold = stored(FlickerKeys::OverflowThreshold, 0.033).toDouble() * PercentPerFraction;
    m_pstLimit = stored(FlickerKeys::PstLimit, 1.0).toDouble();
    m_pltLimit = stored(FlickerKeys::PltLimit, 0.65).toDouble();
    m_ifsMax = stored(FlickerKeys::IfsMax, 1000).toInt();
    m_interval = stored(FlickerKeys::Interval, 60).toInt();
    m_count = stored(FlickerKeys::Count, 12).toInt();
    m_dminThreshold = stored(FlickerKeys::DminThreshold, 0.1).toDouble();
    m_unValue = stored(FlickerKeys::UnValue, 230.0).toDouble();

    m_cpfPeriodPending = true;
    std::fill(std::begin(m_elementUn), std::end(m_elementUn), m_unValue);

    const double frequency = stored(FlickerKeys::Frequency, FiftyHertz).toDouble();
    m_freq = std::fabs(frequency - FiftyHertz) < 1.0 ? FiftyHertzChoice : SixtyHertzChoice;

    for (int graph = 0; graph < CpfGraphCount; ++graph) {
        m_cpfElements[graph] = SettingsAccess::value(key(FlickerKeys::CpfGraphElementFormat).arg(graph + 1), 0).toInt();
        m_cpfPeriods[graph] = FirstCpfPeriod;
    }

    emit sigInitConnect();
    announceStatus();
    if (stored(FlickerKeys::FlickerStatus, StateReset).toInt() == StateReset)
        emit sigUserReset();
    guiInit();
    emit sigElementUpdate();
    emit sigElmMeasured();
}

void GcfgDataFlicker::initMeasureState()
{
    m_dmaxRestarted = false;
    m_userStarted = false;
    m_flickerCount = 0;
    m_lastOperation = -1;
    m_measuredCount = 0;
    m_elmMeasured = 0xFF;

    const int status = stored(FlickerKeys::FlickerStatus, StateReset).toInt();
    for (int e = 0; e < ElementCount; ++e) {
        m_flickerState[e] = status;
        m_dmaxState[e] = status;
        m_completed[e] = false;
        m_initFrameCount[e] = 0;
        appendMeasuredElement(e);
        m_ifsData[e].reserve(IfsSampleCapacity);
        m_pckNumOfPeriod[e] = 0;
    }

    m_flickerStatus = status;
    m_dmaxFinished24 = false;
    m_moveMode = stored(FlickerKeys::MoveMode, false).toBool();
    m_divTime = 1000;
    m_moveIndex = stored(FlickerKeys::MoveIndex, 0).toInt();

    m_cpfElements.fill(0);
    m_cpfPeriods.fill(FirstCpfPeriod);

    for (int e = 0; e < ElementCount; ++e) {
        std::fill(std::begin(m_periodDone[e]), std::end(m_periodDone[e]), false);
        m_curPeriod[e] = 0;
        m_periodRecordIndex[e].resize(PeriodCount);
    }
    resetResults();

    m_dmaxPeriodsDone = 0;
    std::fill(std::begin(m_startUn), std::end(m_startUn), 0.0);
    std::fill(std::begin(m_startFreq), std::end(m_startFreq), 0.0);
    m_ifsRequestCount = 0;
    emit sigUpdateFlickerPage();
}

void GcfgDataFlicker::resetResults()
{
    for (int e = 0; e < ElementCount; ++e) {
        std::fill(m_periodRecordIndex[e].begin(), m_periodRecordIndex[e].end(), nullptr);
        m_currentRecord[e] = FLICKER_RECORD_TYPE();
        m_dmaxSum[e] = 0.0;
        for (DmaxTable *table : {&m_dmaxValues, &m_dcValues, &m_dtValues, &m_pstValues, &m_pltValues})
            std::fill(std::begin((*table)[e]), std::end((*table)[e]), 0.0);
        m_dmaxCount[e] = 0;
        std::fill(std::begin(m_cpfPointCount[e]), std::end(m_cpfPointCount[e]), 0);
        m_ifsData[e].clear();
    }
    std::fill(std::begin(m_ifsBlock), std::end(m_ifsBlock), 0.0f);
    std::memset(m_periodRecords.get(), 0, sizeof(FLICKER_RECORD_TYPE) * ElementCount * PeriodCount);
    std::memset(m_cpfData.get(), 0, std::size_t(CpfBlockBytes) * ElementCount * PeriodCount);
}

// --- Settings -------------------------------------------------------------

void GcfgDataFlicker::setMeasureMode(int mode)
{
    if (mode == m_measureMode)
        return;
    m_measureMode = mode;
    store(FlickerKeys::MeasureMode, mode);
    send(command(FlickerCommands::MeasureMode).arg(mode != FlickerMode ? "DMAX" : "FLICker"));
    emit sigMeasureModeChanged();
}

void GcfgDataFlicker::setDisplayType(int type)
{
    if (type == m_displayType)
        return;
    m_displayType = type;
    const char *word = type == DisplayIfs ? "IFS" : type == DisplayCpf ? "CPF" : "NUMeric";
    send(command(FlickerCommands::DisplayType).arg(word));
    emit sigDisplayTypeChanged();
}

void GcfgDataFlicker::setUnMode(int mode)
{
    if (mode == m_unMode)
        return;
    m_unMode = mode;
    store(FlickerKeys::UnMode, mode);
    send(command(FlickerCommands::UnMode).arg(mode != 0 ? "MANUal" : "AUTO"));
    emit sigUnModeChanged();
}

void GcfgDataFlicker::setUnValue(double volts)
{
    if (m_unMode != ManualUn || !isInRangeTolerant(volts, UnValueMin, UnValueMax)
        || !DeviceConnection::isConnected() || fuzzyEqual(volts, m_unValue))
        return;
    m_unValue = volts;
    store(FlickerKeys::UnValue, volts);
    send(command(FlickerCommands::UnValue).arg(number(volts)));
    emit sigUnValueChanged();
}

void GcfgDataFlicker::setFreq(int choice)
{
    if (choice == m_freq)
        return;
    m_freq = choice;
    const int hertz = choice != FiftyHertzChoice ? 60 : 50;
    store(FlickerKeys::Frequency, hertz);
    send(command(FlickerCommands::Frequency).arg(hertz));
    emit sigFreqChanged();
}

void GcfgDataFlicker::setDminThreshold(double threshold)
{
    if (fuzzyEqual(threshold, m_dminThreshold) || !DeviceConnection::isConnected())
        return;
    m_dminThreshold = threshold;
    store(FlickerKeys::DminThreshold, threshold);
    send(command(FlickerCommands::DminThreshold).arg(number(threshold * PercentPerFraction)));
}

void GcfgDataFlicker::setInterval(int interval)
{
    if (interval == m_interval || !DeviceConnection::isConnected())
        return;
    m_interval = interval;
    store(FlickerKeys::Interval, interval);
    send(command(FlickerCommands::Interval).arg(interval));
    emit sigIntervalChanged();
}

void GcfgDataFlicker::setCount(int count)
{
    if (count == m_count || !DeviceConnection::isConnected())
        return;
    m_count = count;
    store(FlickerKeys::Count, count);
    send(command(FlickerCommands::Count).arg(count));
    emit sigCountChanged(m_count);
}

void GcfgDataFlicker::setLimitValue(double &member, double value, const char *keyName, const char *quantity)
{
    member = value;
    store(keyName, value);
    send(command(FlickerCommands::LimitValue).arg(QLatin1String(quantity), number(value)));
}

void GcfgDataFlicker::setDcLimit(double limit)
{
    if (fuzzyEqual(limit, m_dcLimit) || !DeviceConnection::isConnected())
        return;
    setLimitValue(m_dcLimit, limit, FlickerKeys::DcLimit, "DC");
    emit sigLimitValueChanged();
}

void GcfgDataFlicker::setDmaxLimit(double limit)
{
    if (fuzzyEqual(limit, m_dmaxLimit) || !DeviceConnection::isConnected())
        return;
    setLimitValue(m_dmaxLimit, limit, FlickerKeys::DmaxLimit, "DMAX");
    emit sigDmaxChanged();
    emit sigLimitValueChanged();
}

void GcfgDataFlicker::setPstLimit(double limit)
{
    if (fuzzyEqual(limit, m_pstLimit) || !DeviceConnection::isConnected())
        return;
    setLimitValue(m_pstLimit, limit, FlickerKeys::PstLimit, "PST");
    emit sigLimitValueChanged();
}

void GcfgDataFlicker::setPltLimit(double limit)
{
    if (fuzzyEqual(limit, m_pltLimit) || !DeviceConnection::isConnected())
        return;
    setLimitValue(m_pltLimit, limit, FlickerKeys::PltLimit, "PLT");
    emit sigLimitValueChanged();
}

void GcfgDataFlicker::sendDtLimit()
{
    send(command(FlickerCommands::DtLimit).arg(m_dtLimit).arg(number(m_overflowThreshold)));
}

void GcfgDataFlicker::setDtLimit(int milliseconds)
{
    if (milliseconds == m_dtLimit || !DeviceConnection::isConnected())
        return;
    m_dtLimit = milliseconds;
    store(FlickerKeys::DtLimit, milliseconds);
    sendDtLimit();
    emit sigLimitValueChanged();
}

void GcfgDataFlicker::setOverflowThreshold(double percent)
{
    if (fuzzyEqual(percent, m_overflowThreshold) || !DeviceConnection::isConnected())
        return;
    m_overflowThreshold = percent;
    store(FlickerKeys::OverflowThreshold, percent / PercentPerFraction);
    sendDtLimit();
    emit sigLimitValueChanged();
}

void GcfgDataFlicker::setJudge(bool &member, bool on, const char *keyName, const char *quantity,
                               TargetMeasured target)
{
    if (on == member)
        return;
    member = on;
    store(keyName, on);
    send(command(FlickerCommands::LimitSwitch).arg(QLatin1String(quantity), onOff(on)));
    emit sigLimitSwitch(target);
}

void GcfgDataFlicker::setJudgeDcOn(bool on)
{
    setJudge(m_judgeDcOn, on, FlickerKeys::JudgeDcOn, "DC", TargetDc);
}

void GcfgDataFlicker::setJudgeDmaxOn(bool on)
{
    setJudge(m_judgeDmaxOn, on, FlickerKeys::JudgeDmaxOn, "DMAX", TargetDmax);
}

void GcfgDataFlicker::setJudgeDtOn(bool on)
{
    setJudge(m_judgeDtOn, on, FlickerKeys::JudgeDtOn, "DT", TargetDt);
}

void GcfgDataFlicker::setJudgePstOn(bool on)
{
    setJudge(m_judgePstOn, on, FlickerKeys::JudgePstOn, "PST", TargetPst);
}

void GcfgDataFlicker::setJudgePltOn(bool on)
{
    setJudge(m_judgePltOn, on, FlickerKeys::JudgePltOn, "PLT", TargetPlt);
}

void GcfgDataFlicker::setIFSMax(int maximum)
{
    if (maximum == m_ifsMax)
        return;
    m_ifsMax = maximum;
    store(FlickerKeys::IfsMax, maximum);
    send(command(FlickerCommands::IfsMax).arg(maximum));
    emit sigIFSMaxChanged();
}

void GcfgDataFlicker::setIFSDisplayed(int graph, bool shown)
{
    if (!isInRange(graph, 0, IfsGraphCount - 1)) {
        qWarning() << "IFS graph out of range:" << graph;
        return;
    }
    if (shown)
        m_IFSDisplayedMask |= 1u << graph;
    else
        m_IFSDisplayedMask &= ~(1u << graph);
    send(command(FlickerCommands::IfsShown).arg(graph + 1).arg(oneOrZero(shown)));
    store(FlickerKeys::IfsShownMask, m_IFSDisplayedMask);
    emit sigIFSDisplayed();
}

void GcfgDataFlicker::setIFSDisplayedAll(bool shown)
{
    m_IFSDisplayedMask = shown ? AllIfsGraphs : 0;
    send(command(FlickerCommands::IfsShownAll).arg(oneOrZero(shown)));
    store(FlickerKeys::IfsShownMask, m_IFSDisplayedMask);
    emit sigIFSDisplayed();
}

void GcfgDataFlicker::setCPFDisplayed(int graph, bool shown)
{
    if (!isInRange(graph, 0, CpfGraphCount - 1)) {
        qWarning() << "CPF graph out of range:" << graph;
        return;
    }
    if (shown)
        m_CPFDisplayedMask |= 1u << graph;
    else
        m_CPFDisplayedMask &= ~(1u << graph);
    send(command(FlickerCommands::CpfShown).arg(graph + 1).arg(oneOrZero(shown)));
    store(FlickerKeys::CpfShownMask, m_CPFDisplayedMask);
    emit sigCPFDisplayed();
}

void GcfgDataFlicker::setCPFDisplayedAll(bool shown)
{
    m_CPFDisplayedMask = shown ? AllCpfGraphs : 0;
    qDebug() << "all m_CPFDisplayedMask=" << m_CPFDisplayedMask;
    send(command(FlickerCommands::CpfShownAll).arg(oneOrZero(shown)));
    store(FlickerKeys::CpfShownMask, m_CPFDisplayedMask);
    emit sigCPFDisplayed();
}

void GcfgDataFlicker::storeCpfElements() const
{
    for (int graph = 0; graph < CpfGraphCount; ++graph)
        SettingsAccess::setValue(key(FlickerKeys::CpfElementFormat).arg(graph), m_cpfElements[graph]);
}

void GcfgDataFlicker::storeCpfPeriods() const
{
    for (int graph = 0; graph < CpfGraphCount; ++graph)
        SettingsAccess::setValue(key(FlickerKeys::CpfPeriodFormat).arg(graph), m_cpfPeriods[graph]);
}

void GcfgDataFlicker::setCPFElement(int graph, int element)
{
    if (!isInRange(graph, 0, CpfGraphCount - 1)) {
        qWarning() << "CPF graph out of range:" << graph;
        return;
    }
    m_cpfElements[graph] = element;
    storeCpfElements();
    send(command(FlickerCommands::CpfElement).arg(graph + 1).arg(element + 1));
    emit sigCPFElmChanged();
}

void GcfgDataFlicker::setCPFElementAll(int element)
{
    m_cpfElements.fill(element);
    storeCpfElements();
    send(command(FlickerCommands::CpfElementAll).arg(element + 1));
    emit sigCPFElmChanged();
}

void GcfgDataFlicker::setCPFPeriod(int graph, int period)
{
    if (!isInRange(graph, 0, CpfGraphCount - 1)) {
        qWarning() << "CPF graph out of range:" << graph;
        return;
    }
    if (!measureCompleted() || !DeviceConnection::isConnected())
        return;
    m_cpfPeriods[graph] = period;
    storeCpfPeriods();
    send(command(FlickerCommands::CpfPeriod).arg(graph + 1).arg(period));
    emit sigCPFDisplayed();
}

void GcfgDataFlicker::setMoveIndex(int period)
{
    if (!DeviceConnection::isConnected() || period == m_moveIndex)
        return;
    m_moveMode = true;
    store(FlickerKeys::MoveMode, true);
    m_moveIndex = period;
    store(FlickerKeys::MoveIndex, period);
    send(command(FlickerCommands::MoveTo).arg(period));
    emit sigPeriodToMoveChanged();
}

void GcfgDataFlicker::setElmDisplayed(int element)
{
    if (element == m_elmDisplayed)
        return;
    // The instrument hears of the request even for an element it lacks; the
    // model keeps showing an element that exists.
    if (hasElement(presentElements(), element)) {
        m_elmDisplayed = element;
        emit sigElmDisplayed();
    }
    send(command(FlickerCommands::ElementDisplayed).arg(element + 1));
    store(FlickerKeys::ElementDisplayed, m_elmDisplayed);
}

void GcfgDataFlicker::setElmMeasured(int element, bool on)
{
    if (!isElement(element)) {
        qWarning() << "Flicker element out of range:" << element;
        return;
    }
    if (on)
        m_elmMeasured |= 1u << element;
    else
        m_elmMeasured &= ~(1u << element);
    const quint32 present = presentElements();
    m_elmMeasured &= present;
    store(FlickerKeys::ElementsMeasured, m_elmMeasured);

    const int displayed = checkDisplayElement();
    if (!hasElement(m_elmMeasured, displayed)) {
        const int lowest = lowestElement(present & m_elmMeasured);
        if (isElement(lowest))
            setElmDisplayed(lowest);
    }
    send(command(FlickerCommands::ElementMeasured).arg(element + 1).arg(oneOrZero(on)));
    emit sigElmMeasured();
}

void GcfgDataFlicker::setDivTime(int divTime)
{
    m_divTime = divTime;
    emit sigDivTimeChanged();
}

void GcfgDataFlicker::clearCompletedFlags()
{
    std::fill(std::begin(m_completed), std::end(m_completed), false);
    m_dmaxFinished24 = false;
}

// --- Run control and states -------------------------------------------------

void GcfgDataFlicker::setOperate(int operation)
{
    // In dmax mode a repeated control is carried out again.
    if (operation == m_lastOperation && m_measureMode == FlickerMode)
        return;
    m_lastOperation = operation;
    m_flickerStatus = operation;
    switch (operation) {
    case OperateReset:
        operateReset();
        break;
    case OperateInitialize:
        operateInitialize();
        break;
    case OperateStart:
        operateStart();
        break;
    default:
        break;
    }
    emit sigStatueChange();
}

void GcfgDataFlicker::operateReset()
{
    m_dmaxFinished24 = false;
    m_moveMode = false;
    store(FlickerKeys::MoveMode, false);
    m_moveIndex = 0;
    m_measuredCount = 0;
    resetResults();
    for (int e = 0; e < ElementCount; ++e) {
        clearElementProgress(e);
        m_dmaxState[e] = StateReset;
        m_flickerState[e] = StateReset;
        m_initFrameCount[e] = 0;
        m_completed[e] = false;
        if (hasElement(m_elmMeasured, e))
            appendMeasuredElement(e);
        std::fill(std::begin(m_periodDone[e]), std::end(m_periodDone[e]), false);
        std::fill(std::begin(m_cpfPointCount[e]), std::end(m_cpfPointCount[e]), 0);
    }
    m_cpfPeriods.fill(FirstCpfPeriod);
    send(command(FlickerCommands::OperateReset));
    announceStatus();
    emit sigUserReset();
}

void GcfgDataFlicker::operateInitialize()
{
    m_measuredCount = 0;
    m_elmMeasured &= presentElements();
    for (int e = 0; e < ElementCount; ++e) {
        clearElementProgress(e);
        m_dmaxState[e] = StateInitializing;
        m_flickerState[e] = StateInitializing;
        if (hasElement(m_elmMeasured, e))
            appendMeasuredElement(e);
        m_ifsData[e].clear();
    }
    std::fill(std::begin(m_ifsBlock), std::end(m_ifsBlock), 0.0f);
    // A stored element that is no element leaves the displayed one as it is.
    const int storedDisplayed = stored(FlickerKeys::ElementDisplayed, 0).toInt();
    if (isElement(storedDisplayed))
        m_elmDisplayed = storedDisplayed;
    send(command(FlickerCommands::OperateInitialize));
    announceStatus();
    emit sigElmDisplayed();
    emit sigUserInitialize();
}

void GcfgDataFlicker::operateStart()
{
    std::fill(std::begin(m_dmaxState), std::end(m_dmaxState), int(StateRunning));
    std::fill(std::begin(m_flickerState), std::end(m_flickerState), int(StateRunning));
    send(command(FlickerCommands::OperateStart));
    announceStatus();
    emit sigUserRun();
}

void GcfgDataFlicker::clearElementProgress(int element)
{
    m_curPeriod[element] = 0;
    m_pckNumOfPeriod[element] = 0;
}

void GcfgDataFlicker::appendMeasuredElement(int element)
{
    if (m_measuredCount < ElementCount)
        m_measuredList[m_measuredCount++] = element;
}

void GcfgDataFlicker::onFlickerStateChanged(int stateCode)
{
    qCDebug(lcFlickerFrames) << "flicker state=" << stateCode;
    int state = StateReset;
    if (stateCode == StateCodeBase + StateInitializing || stateCode == StateCodeBase + StateReady
        || stateCode == StateCodeBase + StateRunning)
        state = stateCode - StateCodeBase;

    const int displayed = m_elmDisplayed;
    // A dmax measurement whose displayed element finished its last period and
    // completed is over, and leaves move mode.
    if (stateCode == StateCodeBase + StateReady && m_measureMode == DmaxMode && isElement(displayed)) {
        const GsysElementNormal *object = GPowerAnalyzer::instance()->elementObject(displayed);
        if (object && object->data.flicker.periodFinished && m_completed[displayed]) {
            m_dmaxFinished24 = true;
            emit sigDmaxFinished24();
            emit sigStatusChanged();
            m_moveMode = false;
            store(FlickerKeys::MoveMode, false);
            m_dmaxPeriodsDone = 0;
        }
    }

    if (isElement(displayed) && m_flickerState[displayed] == state)
        return;
    for (int i = 0; i < m_measuredCount; ++i) {
        const int e = m_measuredList[i];
        m_flickerState[e] = state;
        if (isElement(displayed))
            m_flickerState[displayed] = state;
        m_dmaxState[e] = state;
        m_flickerStatus = state;
    }
    emit sigStatueChange();
    emit sigStatusChanged();
    emit sigFlickerStateChanged();
    announceStatus();
}

int GcfgDataFlicker::getMeasureStatus() const
{
    if (m_measureMode == DmaxMode && m_flickerStatus == StateReady)
        return StateReady;
    const int displayed = m_elmDisplayed;
    if (!isElement(displayed))
        return StateReset;
    const int state = m_flickerState[displayed];
    if (m_measureMode == DmaxMode && state == StateRunning && m_dmaxState[displayed] == StateReady)
        return StateReady;
    return state;
}

bool GcfgDataFlicker::measureCompleted() const
{
    if (!isElement(m_elmDisplayed)) {
        qDebug() << "display element error!!!";
        return false;
    }
    qDebug() << "element:" << m_elmDisplayed << "completed state:" << m_completed[m_elmDisplayed];
    return m_completed[m_elmDisplayed];
}


// --- IFS data requests ------------------------------------------------------

void GcfgDataFlicker::onStartRequestIFSData()
{
    m_ifsRequestTimer.start();
    m_ifsRequestCount = 0;
    onRequestData();
}

void GcfgDataFlicker::onRequestData()
{
    ++m_ifsRequestCount;
    if (m_ifsRequestCount > IfsRequestLimit) {
        m_ifsRequestTimer.stop();
        return;
    }
    qDebug() << "onRequestData " << m_ifsRequestCount;
    send(command(FlickerCommands::IfsDataQuery));
}

// --- Elements and getters -----------------------------------------------------

quint32 GcfgDataFlicker::presentElements()
{
    return GPowerAnalyzer::instance()->elementMask();
}

int GcfgDataFlicker::lowestElement(quint32 mask)
{
    for (int e = 0; e < ElementCount; ++e) {
        if (mask & (1u << e))
            return e;
    }
    return -1;
}

int GcfgDataFlicker::checkDisplayElement()
{
    const quint32 everyElement = (1u << GPowerAnalyzer::instance()->getElementCount()) - 1;
    m_elmMeasured = SettingsAccess::value(m_elementsMeasuredKey, everyElement).toUInt();
    if (isElement(m_elmDisplayed))
        return m_elmDisplayed;
    const int lowest = lowestElement(m_elmMeasured);
    if (isElement(lowest))
        m_elmDisplayed = lowest;
    return m_elmDisplayed;
}

void GcfgDataFlicker::buildMeasuredElementList()
{
    m_measuredCount = 0;
    const quint32 everyElement = (1u << GPowerAnalyzer::instance()->getElementCount()) - 1;
    m_elmMeasured = stored(FlickerKeys::ElementsMeasured, everyElement).toUInt() & presentElements();
    for (int e = 0; e < ElementCount; ++e) {
        if (hasElement(m_elmMeasured, e))
            appendMeasuredElement(e);
    }
}

quint32 GcfgDataFlicker::getElmMeasured()
{
    m_elmMeasured &= presentElements();
    return m_elmMeasured;
}

double GcfgDataFlicker::getLimitValue(int type) const
{
    switch (type) {
    case TargetDc:
        return m_dcLimit;
    case TargetDmax:
        return m_dmaxLimit;
    case TargetDt:
        return double(m_dtLimit);
    case TargetPst:
        return m_pstLimit;
    case TargetPlt:
        return m_pltLimit;
    default:
        return 0.0;
    }
}

void GcfgDataFlicker::getCPFElements(int out[CpfGraphCount]) const
{
    std::copy(m_cpfElements.begin(), m_cpfElements.end(), out);
}

void GcfgDataFlicker::getCPFPeriods(int out[CpfGraphCount]) const
{
    std::copy(m_cpfPeriods.begin(), m_cpfPeriods.end(), out);
}

int GcfgDataFlicker::getDmaxCount(int element) const
{
    return isElement(element) ? m_curPeriod[element] : 0;
}

int GcfgDataFlicker::getCurrentDmaxCount() const
{
    return getDmaxCount(m_elmDisplayed);
}

int GcfgDataFlicker::getCurrentElementState() const
{
    return isElement(m_elmDisplayed) ? m_pckNumOfPeriod[m_elmDisplayed] : 0;
}

int GcfgDataFlicker::getCurrentElementValue() const
{
    return isElement(m_elmDisplayed) ? m_initFrameCount[m_elmDisplayed] : -1;
}

double GcfgDataFlicker::getDmaxMeanValue(int element) const
{
    if (!isElement(element) || m_dmaxCount[element] <= 0)
        return -1.0;
    return m_dmaxSum[element] / std::min(m_dmaxCount[element], DmaxPeriodCount);
}

const GcfgDataFlicker::DmaxTable *GcfgDataFlicker::dmaxTable(int type) const
{
    switch (type) {
    case TargetDc:
        return &m_dcValues;
    case TargetDmax:
        return &m_dmaxValues;
    case TargetDt:
        return &m_dtValues;
    case TargetPst:
        return &m_pstValues;
    case TargetPlt:
        return &m_pltValues;
    default:
        return nullptr;
    }
}

double GcfgDataFlicker::getDmaxAverage(int element, int type) const
{
    if (!isElement(element) || m_dmaxCount[element] == 0)
        return -1.0;
    if (type == TargetDmax)
        return getDmaxMeanValue(element);
    const DmaxTable *table = dmaxTable(type);
    if (!table)
        return -1.0;
    const double *values = (*table)[element];
    double sum = 0.0;
    for (int p = 0; p < DmaxPeriodCount; ++p)
        sum += values[p];
    return sum / DmaxPeriodCount;
}

double GcfgDataFlicker::getElementUn(int element) const
{
    return isElement(element) ? m_elementUn[element] : 0.0;
}

int GcfgDataFlicker::runState(int element) const
{
    return isElement(element) ? m_flickerState[element] : StateReset;
}

int GcfgDataFlicker::dmaxState(int element) const
{
    return isElement(element) ? m_dmaxState[element] : StateReset;
}

int GcfgDataFlicker::measuredElement(int index) const
{
    return isInRange(index, 0, m_measuredCount - 1) ? m_measuredList[index] : -1;
}

void GcfgDataFlicker::send(const QString &text) const
{
    ConnectManager::instance()->sendCommand(text);
}

// --- Flicker data packets ---------------------------------------------------

void GcfgDataFlicker::onRecevicePackets(PACKET_DATA_S *packet)
{
    if (!packet)
        return;
    const int length = payloadLength(packet);
    if (length <= 0) {
        qWarning() << "flicker data length error : " << length;
        return;
    }
    switch (packet->subType) {
    case CpfSubType:
        receiveCPFData(packet);
        break;
    case IfsSubType:
        receiveIFSData(packet);
        break;
    case PeriodTableSubType:
        receivePeriodData(packet);
        break;
    case PeriodTableUpdateSubType:
        updatePeriodData(packet);
        break;
    case CountSubType:
        updateFlickerCount(packet);
        break;
    default:
        break;
    }
}

void GcfgDataFlicker::receiveCPFData(const PACKET_DATA_S *packet)
{
    if (m_measuredCount == 0)
        return;
    const int length = payloadLength(packet);
    const int chunk = length / m_measuredCount;
    if (chunk > CpfBlockBytes)
        return;
    const char *payload = payloadOf(packet);
    int offset = 0;
    // Takes the next chunk into the slot when both exist; false once no whole chunk is left.
    auto take = [&](int element, int slot) {
        if (offset + chunk > length)
            return false;
        if (isElement(element) && isPeriod(slot))
            std::memcpy(m_cpfData[element][slot], payload + offset, std::size_t(chunk));
        offset += chunk;
        return true;
    };

    if (!measureCompleted()) {
        // The curve of the current period of each measured element present.
        const quint32 present = presentElements();
        for (int i = 0; i < m_measuredCount; ++i) {
            const int e = m_measuredList[i];
            if (!hasElement(present, e))
                continue;
            const int slot = m_curPeriod[e] > 0 ? m_curPeriod[e] - 1 : m_curPeriod[e];
            if (!take(e, slot))
                return;
        }
        return;
    }
    // The curves the shown CPF graphs ask for.
    const QMap<int, QList<int>> requests = cpfRequestMap();
    for (auto it = requests.cbegin(); it != requests.cend(); ++it) {
        for (int period : it.value()) {
            if (period >= 1 && !take(it.key(), period - 1))
                return;
        }
    }
}

QMap<int, QList<int>> GcfgDataFlicker::cpfRequestMap() const
{
    QMap<int, QList<int>> requests;
    for (int graph = 0; graph < CpfGraphCount; ++graph) {
        if (!(m_CPFDisplayedMask & (1u << graph)))
            continue;
        QList<int> &periods = requests[m_cpfElements[graph]];
        if (!periods.contains(m_cpfPeriods[graph]))
            periods.append(m_cpfPeriods[graph]);
    }
    return requests;
}

void GcfgDataFlicker::storePeriodTable(int element, const PACKET_DATA_S *packet)
{
    const int records = std::min(payloadLength(packet) / int(sizeof(FLICKER_RECORD_TYPE)), int(PeriodCount));
    const char *payload = payloadOf(packet);
    FLICKER_RECORD_TYPE last = {};
    for (int k = 0; k < records; ++k) {
        last = recordAt<FLICKER_RECORD_TYPE>(payload, k);
        storePeriodRecord(element, k, last);
    }
    for (int i = 0; i < m_measuredCount; ++i) {
        const int e = m_measuredList[i];
        const int finished = std::min(m_curPeriod[e], int(PeriodCount));
        for (int j = 0; j < finished; ++j)
            m_cpfPointCount[e][j] = last.cpfPointCount;
    }
}

quint64 GcfgDataFlicker::statusKey() const
{
    quint64 completed = 0;
    for (int e = 0; e < ElementCount; ++e)
        completed |= quint64(m_completed[e]) << e;
    return quint64(quint32(getMeasureStatus())) | quint64(quint8(m_elmDisplayed)) << 32 | completed << 40;
}

void GcfgDataFlicker::announceStatus()
{
    m_announcedStatus = statusKey();
    emit GPowerAnalyzer::instance()->updateWidgetsByFlickerStatus();
}

void GcfgDataFlicker::receivePeriodData(const PACKET_DATA_S *packet)
{
    // Period data comes with every frame of a run: the pages that lock
    // during a run hear of it when the run's state has changed, not per frame.
    if (statusKey() != m_announcedStatus)
        announceStatus();
    const int displayed = m_elmDisplayed;
    if (!isElement(displayed))
        return;
    storePeriodTable(displayed, packet);
    emit sigPckDataUpdate();
    const int records = std::min(payloadLength(packet) / int(sizeof(FLICKER_RECORD_TYPE)), int(PeriodCount));
    m_elementUn[displayed] = records > 0 ? double(recordAt<FLICKER_RECORD_TYPE>(payloadOf(packet), records - 1).un)
                                         : 0.0;
}

void GcfgDataFlicker::updatePeriodData(const PACKET_DATA_S *packet)
{
    const int displayed = checkDisplayElement();
    if (isElement(displayed))
        storePeriodTable(displayed, packet);
}

void GcfgDataFlicker::updateFlickerCount(const PACKET_DATA_S *packet)
{
    if (!packet) {
        qWarning() << "packetData is NULL!";
        return;
    }
    const int displayed = checkDisplayElement();
    const int records = payloadLength(packet) / int(sizeof(FLICKER_COUNT_RECORD_TYPE));
    if (!isElement(displayed) || records <= 0)
        return;
    const char *payload = payloadOf(packet);

    FLICKER_COUNT_RECORD_TYPE last = {};
    for (int k = 0; k < records; ++k) {
        last = recordAt<FLICKER_COUNT_RECORD_TYPE>(payload, k);
        if (!m_cpfPeriodPending)
            continue;
        for (int i = 0; i < m_measuredCount; ++i) {
            const int e = m_measuredList[i];
            m_curPeriod[e] = last.periodCount;
            if (last.completed & CompletedFlagMask)
                m_dmaxCount[e] = DmaxPeriodCount;
        }
    }

    if (m_completed[displayed]) {
        std::fill(std::begin(m_pckNumOfPeriod), std::end(m_pckNumOfPeriod), 0);
        emit sigUpdateCPFPeriod(m_cpfPeriodPending);
        emit sigUpdateMoveTo(m_cpfPeriodPending);
        m_cpfPeriodPending = false;
        return;
    }

    for (int k = 0; k < records; ++k) {
        const FLICKER_COUNT_RECORD_TYPE record = recordAt<FLICKER_COUNT_RECORD_TYPE>(payload, k);
        for (int i = 0; i < m_measuredCount; ++i)
            m_pckNumOfPeriod[m_measuredList[i]] = record.packetNumber;
    }
    const bool completed = (last.completed & CompletedFlagMask) != 0;
    m_curPeriod[displayed] = last.periodCount;
    m_completed[displayed] = completed;
    if (completed)
        m_dmaxFinished24 = true;
    if (m_infoDisplayUpdater)
        m_infoDisplayUpdater();
}

void GcfgDataFlicker::receiveIFSData(const PACKET_DATA_S *packet)
{
    qDebug() << "receiveIFSData begin";
    buildMeasuredElementList();
    if (m_measuredCount == 0)
        return;
    const int chunk = payloadLength(packet) / m_measuredCount;
    if (chunk > IfsChunkMaxBytes)
        return;
    const int samples = chunk / int(sizeof(float));
    const char *payload = payloadOf(packet);
    float block[IfsSampleCapacity];
    for (int i = 0; i < m_measuredCount; ++i) {
        if (samples > 0) {
            std::memcpy(block, payload + std::size_t(i) * std::size_t(chunk), std::size_t(samples) * sizeof(float));
            appendIfsSamples(m_ifsData[m_measuredList[i]], block, samples);
        }
    }
    m_ifsRequestTimer.stop();
    qDebug() << "receiveIFSData end";
}

// --- Per-frame update -------------------------------------------------------

const ELEMENT_DATA_TYPE *GcfgDataFlicker::elementData(int element) const
{
    const GsysElementNormal *object = GPowerAnalyzer::instance()->elementObject(element);
    return object ? &object->data : nullptr;
}

void GcfgDataFlicker::slotDataUpdate()
{
    for (int i = 0; i < m_measuredCount; ++i) {
        const int e = m_measuredList[i];
        switch (m_flickerState[e]) {
        case StateReset:
            copyCurrentRecord(e);
            break;
        case StateInitializing:
            copyCurrentRecord(e);
            ++m_initFrameCount[e];
            break;
        case StateReady:
            copyCurrentRecord(e);
            if (e == m_elmDisplayed)
                emit sigReady();
            break;
        case StateRunning:
            if (m_measureMode == FlickerMode) {
                if (m_completed[e])
                    copyCurrentRecord(e);
                else
                    updateDataFlickerMode(e);
            } else if (m_dmaxState[e] == StateRunning) {
                qCDebug(lcFlickerFrames) << "flicker received update packet";
                updateDataDmaxMode(e);
            } else {
                qCDebug(lcFlickerFrames) << "update voltage and freq data...";
                copyCurrentRecord(e);
            }
            break;
        default:
            break;
        }
        if (e == m_elmDisplayed)
            emit sigPckDataUpdate();
    }
}

void GcfgDataFlicker::copyCurrentRecord(int element)
{
    const ELEMENT_DATA_TYPE *data = elementData(element);
    if (!data)
        return;
    m_currentRecord[element] = data->flicker;
    if (element == m_elmDisplayed)
        m_elementUn[element] = double(data->flicker.un);
}

void GcfgDataFlicker::storePeriodRecord(int element, int period, const FLICKER_RECORD_TYPE &record)
{
    if (!isElement(element) || !isPeriod(period))
        return;
    m_periodRecords[element][period] = record;
    m_periodRecordIndex[element][std::size_t(period)] = &m_periodRecords[element][period];
}

void GcfgDataFlicker::takeIfsBlock(int element, const ELEMENT_DATA_TYPE &data)
{
    if (!data.flicker.ifsFlag)
        return;
    std::memcpy(m_ifsBlock, data.ifsBlock, sizeof m_ifsBlock);
    appendIfsSamples(m_ifsData[element], m_ifsBlock, GlobalData::FlickerIfsBlockSamples);
}

bool GcfgDataFlicker::takeRunningRecord(int element, int period, const ELEMENT_DATA_TYPE &data)
{
    const FLICKER_RECORD_TYPE &record = data.flicker;
    m_curPeriod[element] = record.periodNumber;
    // The displayed element's period records come from the period tables.
    const bool displayed = element == checkDisplayElement();
    if (!displayed)
        storePeriodRecord(element, period, record);
    else
        m_elementUn[element] = double(record.un);
    takeIfsBlock(element, data);
    if (m_pckNumOfPeriod[element] == 1 && m_curPeriod[element] == 0) {
        m_startUn[element] = double(record.un);
        m_startFreq[element] = double(record.frequency);
    }
    return displayed;
}

void GcfgDataFlicker::updateDataFlickerMode(int element)
{
    const ELEMENT_DATA_TYPE *data = elementData(element);
    if (!hasElement(presentElements(), element) || !data)
        return;
    const FLICKER_RECORD_TYPE &record = data->flicker;
    const bool displayed = takeRunningRecord(element, record.periodNumber, *data);

    if (record.periodFinished) {
        if (isPeriod(m_curPeriod[element]))
            m_periodDone[element][m_curPeriod[element]] = true;
        ++m_curPeriod[element];
    }
    if (record.completed) {
        m_completed[element] = true;
        // The CPF graph with the element's number shows its last period.
        m_cpfPeriods[std::size_t(element)] = m_count;
        m_curPeriod[element] = m_count;
        if (displayed) {
            emit sigCompleted();
            emit sigStatusChanged();
        }
    }
    qCDebug(lcFlickerFrames) << "Run : get pck : " << ++m_flickerUpdates << "---- element : " << element + 1;
}

void GcfgDataFlicker::updateDataDmaxMode(int element)
{
    const ELEMENT_DATA_TYPE *data = elementData(element);
    if (!hasElement(presentElements(), element) || !data)
        return;
    const FLICKER_RECORD_TYPE &record = data->flicker;
    // A period moved to is measured again and replaces its earlier values.
    const int period = m_moveMode ? m_moveIndex - 1 : record.periodNumber;
    const bool displayed = takeRunningRecord(element, period, *data);
    qCDebug(lcFlickerFrames) << " m_pckNumOfPeriod[" << element + 1 << "]=" << m_pckNumOfPeriod[element];

    if (record.periodFinished)
        finishDmaxPeriod(element, period, record);
    if (record.completed) {
        if (displayed) {
            qCDebug(lcFlickerFrames) << " emit sigReady()";
            emit sigReady();
        }
        if (isDmaxPeriod(period))
            m_pltValues[element][period] = double(record.plt);
        qCDebug(lcFlickerFrames) << "PLT value: " << record.plt;
    }
    qCDebug(lcFlickerFrames) << "Run : get pck : " << ++m_dmaxUpdates << "---- element : " << element + 1;
}

void GcfgDataFlicker::finishDmaxPeriod(int element, int period, const FLICKER_RECORD_TYPE &record)
{
    if (isPeriod(period))
        m_periodDone[element][period] = true;
    ++m_dmaxPeriodsDone;
    if (isDmaxPeriod(period)) {
        const double dmax = double(record.dmax);
        if (m_moveMode) {
            m_dmaxSum[element] -= m_dmaxValues[element][period];
        } else {
            ++m_dmaxCount[element];
        }
        m_dmaxValues[element][period] = dmax;
        m_dmaxSum[element] += dmax;
        m_dcValues[element][period] = double(record.dc);
        m_dtValues[element][period] = double(record.dt);
        m_pstValues[element][period] = double(record.pst);
    }
    qCDebug(lcFlickerFrames) << "element Id: " << element << ", period: " << period;
    qCDebug(lcFlickerFrames) << "DC value: " << record.dc << ", Dt value: " << record.dt
                             << " , pst value: " << record.pst;

    if (!m_moveMode) {
        ++m_curPeriod[element];
        qCDebug(lcFlickerFrames) << " m_curPeriod[" << element + 1 << "]=" << m_curPeriod[element];
        if (m_curPeriod[element] == DmaxPeriodCount) {
            m_completed[element] = true;
            m_dmaxFinished24 = true;
            m_cpfPeriods[std::size_t(element)] = DmaxPeriodCount;
            emit sigDmaxFinished24();
            emit sigStatusChanged();
            for (int graph = 1; graph <= CpfGraphCount; ++graph)
                SettingsAccess::setValue(key(FlickerKeys::FlickerCpfPeriodFormat).arg(graph), DmaxPeriodCount);
        }
    } else if (m_dmaxRestarted) {
        m_completed[element] = true;
        m_dmaxFinished24 = true;
        emit sigDmaxFinished24();
        emit sigStatusChanged();
    }
    if (m_dmaxPeriodsDone == m_measuredCount) {
        m_moveMode = false;
        store(FlickerKeys::MoveMode, false);
        qCDebug(lcFlickerFrames) << "move to false";
        m_dmaxPeriodsDone = 0;
    }
    qCDebug(lcFlickerFrames) << " m_pckNumOfPeriod[" << element + 1 << "]=0";
}

// --- Result readers ---------------------------------------------------------

const FLICKER_RECORD_TYPE &GcfgDataFlicker::currentRecord(int element) const
{
    static const FLICKER_RECORD_TYPE none = {};
    return isElement(element) ? m_currentRecord[element] : none;
}

const FLICKER_RECORD_TYPE *GcfgDataFlicker::periodRecord(int element, int period) const
{
    return isElement(element) && isPeriod(period) ? m_periodRecordIndex[element][std::size_t(period)] : nullptr;
}

bool GcfgDataFlicker::isPstReady(int element, int period) const
{
    return periodRecord(element, period) != nullptr;
}

bool GcfgDataFlicker::isPltReady(int element, int period) const
{
    if (!periodRecord(element, period))
        return false;
    return period + 1 >= m_count || isCompleted(element);
}

const std::vector<float> &GcfgDataFlicker::ifsData(int element) const
{
    static const std::vector<float> none;
    return isElement(element) ? m_ifsData[element] : none;
}

const quint8 *GcfgDataFlicker::cpfData(int element, int period) const
{
    return isElement(element) && isPeriod(period) ? m_cpfData[element][period] : nullptr;
}

int GcfgDataFlicker::cpfPointCount(int element, int period) const
{
    return isElement(element) && isPeriod(period) ? m_cpfPointCount[element][period] : 0;
}

bool GcfgDataFlicker::isPeriodDone(int element, int period) const
{
    return isElement(element) && isPeriod(period) && m_periodDone[element][period];
}

int GcfgDataFlicker::packetNumber(int element) const
{
    return isElement(element) ? m_pckNumOfPeriod[element] : 0;
}

bool GcfgDataFlicker::isCompleted(int element) const
{
    return isElement(element) && m_completed[element];
}

int GcfgDataFlicker::dmaxValueCount(int element) const
{
    return isElement(element) ? m_dmaxCount[element] : 0;
}

double GcfgDataFlicker::dmaxValue(int type, int element, int period) const
{
    const DmaxTable *table = dmaxTable(type);
    return table && isElement(element) && isDmaxPeriod(period) ? (*table)[element][period] : 0.0;
}
