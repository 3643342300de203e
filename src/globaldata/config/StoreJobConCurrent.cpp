/*
 * Stores measurement records in a binary file through a ring of buffers, with a configuration file
 * beside it that describes the record layout. initialize freezes the configuration, sizes the
 * buffers from it and starts the writer task; storeRecord then copies the global data table into
 * the next free buffer, and writeQueuedRecords appends the buffers to the file in the same order.
 * The queue flags, indexes and failure state are shared by both threads under m_mutex. stopStore
 * must end a run: it drains the queue, closes the file and rewrites the configuration with the
 * final record count.
 */
#include "StoreJobConCurrent.h"

#include "ElementRangeHost.h"
#include "GLocalPowerAnalyzer.h"
#include "GPowerAnalyzer.h"
#include "GcfgDataSystem.h"
#include "GglobalDataTable.h"
#include "GcfgStoreItemSetting.h"
#include "GsysElementNormal.h"
#include "GsysUserDefineCalculate.h"
#include "SettingsAccess.h"
#include "SettingsKeys.h"
#include "UserDefEvent.h"
#include "ValueFormat.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QMetaMethod>
#include <QMutexLocker>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>

namespace {

using namespace GlobalData;

constexpr qint32 ReservedWord = -1;
constexpr int RatioTextBytes = 31;
constexpr int EventNameBytes = 8;
constexpr int EventConditionBytes = 63;
// Ranges are stored multiplied by this: a range of 0.5 from getRange is kept as 500.
constexpr float RangeScale = 1000.0f;
constexpr int DefaultUpdateRateMs = 500;
constexpr int DefaultPhaseSpan = 180;
constexpr float DefaultPcParameter = 0.5f;
constexpr const char *DefaultCrestFactor = "3.0";
constexpr const char *DefaultRatio = "1.0";
constexpr const char *NoExpression = "No Expression";
// Second index of the per-element pairs in the configuration: voltage first, current after it.
constexpr int UPair = 0;
constexpr int IPair = 1;

// Sizes of the record's blocks, from the data table's records.
constexpr quint64 TimeStampSize = sizeof(qint64);
constexpr quint64 TextsSize = quint64(StoreRecord::StoredItemTextCount) * StoreRecord::StoredItemTextSize;
constexpr quint64 GroupBasicSize = sizeof(DELTA_RECORD_TYPE) + sizeof(SEQUENCE_RECORD_TYPE) + sizeof(BASIC_RECORD_TYPE);
// The build stops here if a record structure changes size, because files are read by stepping over
// blocks of exactly these sizes.
static_assert(GroupBasicSize == 576, "wiring-group basic block");
// 8 bytes of time stamp and 448 bytes of item texts close every record.
static_assert(TimeStampSize + TextsSize == 456, "record tail");

// Copies at most `limit` bytes of the text and leaves the rest of the field zero.
void copyText(char *field, const QByteArray &text, int limit)
{
    // The rest of the field stays zero only because buildConfig clears the whole configuration
    // first; no terminator is added. A text that fills the limit is therefore terminated only if
    // the field is longer than the limit.
    std::memcpy(field, text.constData(), std::size_t(std::min(text.size(), limit)));
}

QVariant elementSetting(QLatin1String format, int element, const QVariant &defaultValue)
{
    // The element index goes into the key as it is, counted from 0, unlike the element numbers in
    // instrument commands.
    return SettingsAccess::value(QString(format).arg(element), defaultValue);
}

} // namespace

StoreJobConCurrent::StoreJobConCurrent(QObject *parent)
    : QObject(parent)
{
    // A cleared configuration has a packet count of 0, which storeConfig takes as "nothing
    // stored".
    std::memset(&m_config, 0, sizeof m_config);
    // Records are written one at a time, in queue order, on a pool of the
    // writer's own: the process-wide pool stays free for other tasks.
    m_pool.setObjectName(QLatin1String(PoolName));
    m_pool.setMaxThreadCount(1);
}

StoreJobConCurrent::~StoreJobConCurrent()
{
    // The task uses the buffers, the mutex and the file of this object, so it has to end before
    // they are destroyed. Only the queue is drained here; the final configuration comes from
    // stopStore.
    finishWriter();
}

QString StoreJobConCurrent::configFileName(const QString &storeFilePath)
{
    // The suffix is kept: "/data/run.dat" gives "/data/", then the prefix, then "run.dat".
    const QFileInfo info(storeFilePath);
    return info.absolutePath() + QDir::separator() + QLatin1String(ConfigFilePrefix) + info.fileName();
}

void StoreJobConCurrent::harmonicOrders(int &minOrder, int &maxOrder) const
{
    // Set before the early returns, so that a missing element leaves both orders 0 and no harmonic
    // block is stored.
    minOrder = 0;
    maxOrder = 0;
    GPowerAnalyzer *analyzer = GPowerAnalyzer::instance();
    // Keeps the element bits only: with three elements the mask would be binary 111. Higher bits
    // must not be taken for a first element.
    const quint32 elementMask = analyzer->elementMask() & ((1u << ElementCount) - 1);
    if (elementMask == 0)
        return;
    const GsysElementNormal *element = analyzer->elementObject(firstElementIndex(elementMask));
    if (!element)
        return;
    // The instrument's words are taken as they come: keep them within the
    // orders a record holds, so that every record fits the data table.
    const quint32 reportedMax = element->boardConfig.maxHarmonicOrder;
    const quint32 reportedMin = element->boardConfig.minHarmonicOrder;
    // Compared unsigned, before the conversion to int: a word of 0xFFFFFFFF would be -1 as an int
    // and pass under the limit.
    quint32 maximum = std::min<quint32>(reportedMax, MaxStoredHarmonicOrder);
    if (maximum != reportedMax)
        qWarning("harmonic max order %u cut to %u", reportedMax, maximum);
    const int rate = SettingsAccess::value(SettingsKeys::SysUpdateRate, DefaultUpdateRateMs).toInt();
    // The fast update rate has a lower limit of its own, applied after the general one.
    if (rate == FastUpdateRateMs && maximum > quint32(FastRateMaxHarmonicOrder))
        maximum = FastRateMaxHarmonicOrder;
    // The minimum follows the maximum already cut: a reported 5 with a maximum of 3 becomes 3, so
    // the range is never reversed.
    const quint32 minimum = std::min(reportedMin, maximum);
    if (minimum != reportedMin)
        qWarning("harmonic min order %u cut to %u", reportedMin, minimum);
    minOrder = int(minimum);
    maxOrder = int(maximum);
}

// Fills m_config from the analyzer, the settings and the user definitions as they are at the start
// of a run. The layout it fixes holds for the whole file, so it must not be called while records
// are being queued.
void StoreJobConCurrent::buildConfig(GcfgStoreItemSetting *itemSetting)
{
    ELEMENT_CONFIG_TYPE &c = m_config;
    // Later steps rely on this: copyText needs zeroed fields, absent elements are skipped and stay
    // zero, and the packet count restarts so that the first record gets number 1.
    std::memset(&c, 0, sizeof c);
    c.magic = StoreRecord::ConfigMagic;
    c.reserved28 = ReservedWord;
    c.reserved32 = ReservedWord;
    c.markerLength = StoreRecord::RecordMarkerLength;

    GPowerAnalyzer *analyzer = GPowerAnalyzer::instance();
    c.elementMask = analyzer->elementMask();
    c.motorWord = analyzer->motorWord();
    c.wiringGroupMask = analyzer->wiringGroupMask();
    copyText(c.comment, SettingsAccess::value(SettingsKeys::GuiFileFileComment, QString()).toString().toLatin1(),
             int(sizeof c.comment));

    int minOrder = 0;
    int maxOrder = 0;
    harmonicOrders(minOrder, maxOrder);

    // Null while no window is registered; the ranges and their valid flags then stay 0.
    const ElementRangeHost *ranges = ElementRangeHost::current();
    for (int e = 0; e < ElementCount; ++e) {
        if (!(c.elementMask & (1u << e)))
            continue;
        // The two values are stored even when getRange answers false, so rangeValid has to be
        // looked at before using them.
        if (ranges) {
            float voltage = 0.0f;
            float current = 0.0f;
            c.ranges[e].rangeValid = ranges->getRange(e, &voltage, &current) ? 1 : 0;
            c.ranges[e].voltageRange = voltage * RangeScale;
            c.ranges[e].currentRange = current * RangeScale;
        }
        c.scalingSwitch[e] = elementSetting(SettingsKeys::ElementPowerScalingSwitchFormat, e, false).toBool();
        c.syncSource[e] = elementSetting(SettingsKeys::ElementSyncSyncIndexFormat, e, 0).toUInt();
        c.pllSource[e] = elementSetting(SettingsKeys::ElementPllPllIndexFormat, e, 0).toUInt();
        c.wpType[e] = elementSetting(SettingsKeys::GuiIntegWpTypeElementFormat, e, 0).toUInt();
        c.qMode[e] = elementSetting(SettingsKeys::GuiIntegQModeElementFormat, e, 0).toUInt();
        if (const GsysElementNormal *element = analyzer->elementObject(e)) {
            const ELEMENT_BOARD_CONFIG_TYPE &board = element->boardConfig;
            // The external sensor measures the current input only.
            c.extSensor[e][IPair] = board.extSensorOn;
            c.sensorRatio[e][IPair] = board.extSensorRatio;
            c.wiringSystem[e] = board.wiringType;
        }
        c.autoRange[e][UPair] = analyzer->voltageAutoRange(e);
        c.autoRange[e][IPair] = analyzer->currentAutoRange(e);
        // One switch per element covers both inputs, while the filter values below are separate
        // for voltage and current.
        const quint32 lineFilterOn = elementSetting(SettingsKeys::ElementLineFilterIndexOnOffFormat, e, 0).toUInt();
        c.lineFilterOn[e][UPair] = lineFilterOn;
        c.lineFilterOn[e][IPair] = lineFilterOn;
        c.lineFilterValue[e][UPair] = elementSetting(SettingsKeys::ElementUSwLineFilterValueFormat, e, 0).toFloat();
        c.lineFilterValue[e][IPair] = elementSetting(SettingsKeys::ElementISwLineFilterValueFormat, e, 0).toFloat();
        copyText(c.vtRatio[e], elementSetting(SettingsKeys::ElementPowerVtFormat, e, DefaultRatio).toString().toLatin1(),
                 RatioTextBytes);
        copyText(c.ctRatio[e], elementSetting(SettingsKeys::ElementPowerCtFormat, e, DefaultRatio).toString().toLatin1(),
                 RatioTextBytes);
        copyText(c.sfRatio[e], elementSetting(SettingsKeys::ElementPowerSfFormat, e, DefaultRatio).toString().toLatin1(),
                 RatioTextBytes);
        c.harmonicMaxOrder[e] = maxOrder;
        c.harmonicMinOrder[e] = minOrder;
    }

    c.averaging = SettingsAccess::value(SettingsKeys::SysAvegType, 0).toUInt();
    // The condition text comes in the language of the user interface. A condition containing the
    // translated phrase is replaced as a whole by the English one, so the file does not depend on
    // the language.
    const QString translatedNoExpression = QCoreApplication::translate("UserDefEvent", NoExpression);
    for (int i = 0; i < GPowerAnalyzer::UserEventCount; ++i) {
        UserDefEvent *event = analyzer->userEvent(i);
        if (!event)
            continue;
        STORE_EVENT_TYPE &stored = c.events[i];
        stored.on = event->isEnabled() ? 1 : 0;
        copyText(stored.name, event->name().toLatin1(), EventNameBytes);
        QString condition = event->expressionText();
        if (condition.contains(translatedNoExpression))
            condition = QLatin1String(NoExpression);
        copyText(stored.condition, condition.toLatin1(), EventConditionBytes);
    }

    c.sFormula = SettingsAccess::value(SettingsKeys::PowerPowerSCalcMode, 0).toUInt();
    c.sqFormula = SettingsAccess::value(SettingsKeys::PowerPowerPCalcMode, 0).toUInt();
    c.pcFormula = elementSetting(SettingsKeys::ElementBasicPcModeFormat, firstElementIndex(c.elementMask), 0).toUInt();
    c.pcParameter1 = elementSetting(SettingsKeys::ElementBasicParam1Format, 0, DefaultPcParameter).toFloat();
    c.pcParameter2 = elementSetting(SettingsKeys::ElementBasicParam2Format, 0, DefaultPcParameter).toFloat();
    c.phaseAngleSpan = SettingsAccess::value(SettingsKeys::GuiMeasureDegree, DefaultPhaseSpan).toUInt();
    // 0 stands for the automatic update rate; otherwise the rate is in milliseconds.
    c.updateRate = SettingsAccess::value(SettingsKeys::SysUpdateRateAuto, false).toBool()
        ? 0
        : SettingsAccess::value(SettingsKeys::SysUpdateRate, DefaultUpdateRateMs).toUInt();
    c.crestFactor = SettingsAccess::value(SettingsKeys::GuiWaveCrestFactor, DefaultCrestFactor).toFloat();

    const GsysUserDefineCalculate *user = GsysUserDefineCalculate::instance();
    for (int i = 0; i < GsysUserDefineCalculate::FunctionCount; ++i) {
        const USER_DEFINE_FUNCTION_RECORD_TYPE record = user->definitionRecord(i);
        std::memcpy(c.userFunctions[i], &record, sizeof record);
    }
    for (int i = 0; i < GsysUserDefineCalculate::EfficiencyCount; ++i)
        std::memcpy(c.efficiencyFormulas[i], user->efficiencyRecord(i), sizeof c.efficiencyFormulas[i]);
    for (int i = 0; i < GsysUserDefineCalculate::SumCount; ++i)
        std::memcpy(c.userSums[i], user->udefRecord(i), sizeof c.userSums[i]);

    // The masks of the blocks are expected from this call: without an item setting they stay zero,
    // and the record shrinks to its fixed parts.
    if (itemSetting)
        itemSetting->getConfigMaskFromUserDefine(c);
    // The order matters: the counts are derived from the masks, and the record size from the
    // counts.
    setBlockCounts(c);
    c.m_onePacketSize = recordSize(c);
}

// Turns the block masks into the counts that both recordSize and copyRecord work from. A zero mask
// gives a zero count, and the block is left out of the record.
void StoreJobConCurrent::setBlockCounts(ELEMENT_CONFIG_TYPE &config)
{
    // A negative order would become a huge unsigned count, hence the floor of 0. The first present
    // element speaks for all, since buildConfig gives every element the same orders.
    const quint32 maxOrder = quint32(std::max(config.harmonicMaxOrder[firstElementIndex(config.elementMask)], 0));
    for (STORE_BLOCK_COUNTS_TYPE &block : config.elements) {
        block.basicCount = block.basicMask ? 1 : 0;
        block.waveCount = block.waveMask ? ElementWaveCount : 0;
        // This is the highest order, not the number of entries: copyRecord writes one more, so 50
        // means 51 entries. An order of 0 drops the block even when its mask is set.
        block.harmonicCount = block.harmonicMask ? maxOrder : 0;
    }
    // Wiring groups have no samples, so any wave mask set for them is cleared as well.
    for (STORE_BLOCK_COUNTS_TYPE &block : config.wiringGroups) {
        block.basicCount = block.basicMask ? 1 : 0;
        block.harmonicCount = block.harmonicMask ? maxOrder : 0;
        block.waveCount = 0;
        block.waveMask = 0;
    }
    STORE_BLOCK_COUNTS_TYPE &motor = config.motor;
    motor.harmonicCount = 0;
    motor.harmonicMask = 0;
    motor.waveCount = 0;
    motor.basicCount = 0;
    // The motor shares its slot with an element. When that element is present the motor counts
    // stay 0, the same condition under which copyRecord skips the motor.
    if (!(config.elementMask & (1u << MotorSlotIndex))) {
        motor.waveCount = motor.waveMask ? MotorWaveCount : 0;
        motor.basicCount = motor.basicMask ? MotorBasicCount : 0;
    }
    config.reserved36 = 0;
}

// copyRecord must put exactly this many bytes: the buffers are allocated with this size and its
// copies are not bounds-checked.
quint64 StoreJobConCurrent::recordSize(const ELEMENT_CONFIG_TYPE &config)
{
    // The readers measure records the same way, so the files this writer
    // makes are always read by the current layout.
    return GLocalPowerAnalyzer::recordSize(config, GLocalPowerAnalyzer::RecordLayout::Current);
}

// Called after the first queued record, so that a configuration exists while the run goes on, and
// again from stopStore with the final count.
void StoreJobConCurrent::storeConfig()
{
    const QString storePath = m_storeFile.fileName();
    if (m_config.m_packetCount == 0) {
        // Nothing was stored: no configuration, and the empty store file goes.
        if (!storePath.isEmpty())
            QFile::remove(storePath);
        return;
    }
    // Written whole or not at all: the readers take the record count from the
    // size, and a rewrite that fails keeps the configuration written before.
    const QString name = configFileName(storePath);
    // QSaveFile writes to a temporary file and replaces the target only on commit.
    QSaveFile file(name);
    // Unbuffered: a write that fails shows in its result, before the commit.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        qWarning("open file:%s failure!(%s)", name.toLatin1().constData(), file.errorString().toLatin1().constData());
        return;
    }
    const qint64 written = file.write(reinterpret_cast<const char *>(&m_config), sizeof m_config);
    if (written != qint64(sizeof m_config)) {
        qWarning() << "Save Config bytes:" << written << " please cheak!";
        // Makes the commit below fail, so a short write also ends in the second warning and the
        // previous configuration stays in place.
        file.cancelWriting();
    }
    if (!file.commit())
        qWarning("configuration %s kept as it was (%s)", name.toLatin1().constData(),
                 file.errorString().toLatin1().constData());
}

namespace {

constexpr int FirstUserFunctionCode = 101;
constexpr int LastUserFunctionCode = 120;
// Efficiencies take the codes 93 to 98, directly below the two user-defined sums.
constexpr int FirstEfficiencyCode = 93;
constexpr int Udef1Code = 99;
constexpr int Udef2Code = 100;
constexpr int UserFunctionFailedState = 1;
constexpr qint64 SlowIntervalMs = 1000;
constexpr int TimeGapTableTimeLimit = 1;
// Terms of a user-defined sum that name wiring groups 1 to 3.
constexpr int FirstGroupTerm = 8;
constexpr int LastGroupTerm = 10;
// Efficiency sources 17 to 22 are wiring-group items; 24 and 25 the sums.
constexpr int FirstGroupSource = 17;
constexpr int LastGroupSource = 22;
// (source - 1) / 2 puts two sources on each group: 17 and 18 give 8, which is group 0; 21 and 22
// give 10, which is group 2.
constexpr int FirstGroupSourceIndex = 8;

// The bounds are checked before the shift. The mask is the analyzer's present one, not the copy in
// m_config.
bool groupPresent(int group)
{
    return group >= 0 && group < WiringGroupCount && (GPowerAnalyzer::instance()->wiringGroupMask() & (1u << group));
}

// A sum counts as defined when at least one term is set and each term naming a group names a
// present one. With the terms 1 and 9, the 9 means group index 1: if that group is absent the sum
// is undefined, although term 1 is set.
bool udefDefined(int udef)
{
    const USER_DEFINE_SUM_TYPE *sum = GsysUserDefineCalculate::instance()->udefRecord(udef);
    if (!sum)
        return false;
    bool any = false;
    for (int term : sum->terms) {
        any = any || term != 0;
        if (term >= FirstGroupTerm && term <= LastGroupTerm && !groupPresent(term - FirstGroupTerm))
            return false;
    }
    return any;
}

// Only the sums and the wiring-group sources can be ruled out here; any other source number is
// accepted. Source 19 leads to group index 1, for example.
bool efficiencySourceComputable(int source)
{
    if (source == NumeratorUdef1 && !udefDefined(0))
        return false;
    if (source == NumeratorUdef2 && !udefDefined(1))
        return false;
    if (source >= FirstGroupSource && source <= LastGroupSource)
        return groupPresent((source - 1) / 2 - FirstGroupSourceIndex);
    return true;
}

// The value as formatFloatByNotation writes it (fixed, or exponent with a
// capital "E"), straight into the record's field: nothing is allocated.
int formatValue(char *out, int size, float value, int notation)
{
    // Notation 1 selects the exponent form, any other value the fixed one.
    const std::chars_format format = notation == 1 ? std::chars_format::scientific : std::chars_format::fixed;
    const std::to_chars_result result =
        std::to_chars(out, out + size, double(value), format, StoreJobConCurrent::TextPrecision);
    // A text that does not fit yields length 0, which leaves the stored field empty. On success
    // the length is all the caller has to go by, since to_chars writes no terminator.
    if (result.ec != std::errc())
        return 0;
    for (char *c = out; c != result.ptr; ++c)
        *c = char(std::toupper(static_cast<unsigned char>(*c)));
    // The loop above raised "inf" and "nan" too; these go back to small letters, so only the
    // exponent letter keeps its capital.
    if (!std::isfinite(value)) {
        for (char *c = out; c != result.ptr; ++c)
            *c = char(std::tolower(static_cast<unsigned char>(*c)));
    }
    return int(result.ptr - out);
}

// Copies count objects byte for byte and answers the position after them, so calls chain into one
// packed record. Two 4-byte values move it by 8; a count of 0 leaves it where it was.
template <typename T>
char *put(char *out, const T *source, quint64 count)
{
    const std::size_t size = std::size_t(count) * sizeof(T);
    std::memcpy(out, source, size);
    return out + size;
}

} // namespace

// Tells whether an efficiency or a user-defined sum has a usable definition at present. Codes
// outside 93 to 100 are not judged and answer true, so writeItemTexts can ask for every item.
bool StoreJobConCurrent::isItemComputable(int itemCode)
{
    if (itemCode < FirstEfficiencyCode || itemCode > Udef2Code)
        return true;
    // Code 99 is sum index 0 and code 100 is sum index 1.
    if (itemCode == Udef1Code || itemCode == Udef2Code)
        return udefDefined(itemCode - Udef1Code);
    const GsysUserDefineCalculate *user = GsysUserDefineCalculate::instance();
    const int index = itemCode - FirstEfficiencyCode;
    const int numerator = user->getEfficiencyNumer(unsigned(index));
    const int denominator = user->getEfficiencyDeno(unsigned(index));
    if (numerator == NumeratorNone)
        return false;
    return efficiencySourceComputable(numerator) && efficiencySourceComputable(denominator);
}

// Opens the store file empty and binds the stream to it. Unbuffered, so that a failed write shows
// in the result of that write rather than in a later one.
bool StoreJobConCurrent::openFile(const QString &path)
{
    if (m_storeFile.isOpen()) {
        qWarning() << "file:" << path << "isAlreadyOpened";
        m_storeFile.close();
    }
    m_storeFile.setFileName(path);
    if (!m_storeFile.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered)) {
        qWarning("open file %s failure(%s)!!!", path.toLatin1().constData(),
                 m_storeFile.errorString().toLatin1().constData());
        return false;
    }
    m_storeStream.setDevice(&m_storeFile);
    // A stream keeps its error status and refuses to write until it is reset, so a failure in one
    // run would otherwise spoil the next.
    m_storeStream.resetStatus();
    return true;
}

// Prepares a new run and answers whether records will be stored. A null item setting is refused
// before the previous run is touched. If the file cannot be opened, the configuration is still
// built but no writer starts, and storeRecord drops what it gets.
bool StoreJobConCurrent::initialize(const QString &path, GcfgStoreItemSetting *itemSetting)
{
    qDebug() << "initialOneFile:" << path;
    if (!itemSetting) {
        qWarning("storeConfig is NULL!!!");
        return false;
    }
    // The previous task may still be using the file, the stream and the buffers that are replaced
    // below.
    finishWriter();
    // The run's settings are locked while it stores: read once, not per record.
    m_updateIntervalMs = GPowerAnalyzer::instance()->updateInterval();
    m_autoRate = SettingsAccess::value(SettingsKeys::SysUpdateRateAuto, false).toBool();
    m_timeGap = SettingsAccess::value(SettingsKeys::GuiFileStoreTimeGap, 0).toInt();
    const bool opened = openFile(path);
    buildConfig(itemSetting);
    m_baseTime = 0;
    // Buffers of the right size are kept from run to run; their old bytes do no harm because
    // copyRecord writes the whole record.
    const int size = int(m_config.m_onePacketSize);
    for (QByteArray &buffer : m_buffers) {
        if (buffer.size() != size)
            buffer = QByteArray(size, '\0');
    }
    {
        QMutexLocker lock(&m_mutex);
        std::fill(std::begin(m_queued), std::end(m_queued), false);
        m_nextFill = 0;
        m_nextWrite = 0;
        // finishWriter leaves this set; a task started with it still true would return at the
        // first empty queue.
        m_closing = false;
        m_failed = false;
        m_writtenRecords = 0;
        m_waitLogged = false;
        m_writerRunning = opened;
    }
    // Started last, when the buffers and the queue state are ready for it.
    if (opened)
        m_pool.start(&m_writer);
    return opened;
}

// Chooses the time stamp of a record; record numbers start at 1.
qint64 StoreJobConCurrent::recordTime(quint64 recordNumber, const G_GLOBAL_DATA_TABLE_TYPE &table)
{
    const qint64 interval = m_updateIntervalMs;
    const bool autoRate = m_autoRate;
    const int gap = m_timeGap;
    // Short intervals without a time gap get evenly spaced stamps, free of scheduling jitter: at
    // 500 ms, record 3 is stamped base + 1000. This case is tested first and so also applies at
    // the automatic rate.
    if (interval < SlowIntervalMs && gap == 0)
        return m_baseTime + qint64(recordNumber - 1) * interval;
    if (autoRate)
        return QDateTime::currentMSecsSinceEpoch();
    // A gap of 0 or 1 takes the time of the data table; other gaps take the clock at the moment of
    // storing.
    if (gap <= TimeGapTableTimeLimit && gap >= 0)
        return table.dataTimeMs;
    return QDateTime::currentMSecsSinceEpoch();
}

// Queues the present contents of the data table as one record. It answers true even when the
// record is dropped; a write failure is reported through sigStoreFailed instead. Only one thread
// may call it, because the slot is claimed without being marked until the copy is done.
bool StoreJobConCurrent::storeRecord()
{
    GglobalDataTable *hub = GglobalDataTable::instance();
    const quint64 recordNumber = m_config.m_packetCount + 1;
    // The packet count grows only for queued records, so this is repeated until the first one is
    // accepted.
    if (recordNumber == 1) {
        hub->resetStoreTime();
        m_baseTime = hub->table()->dataTimeMs;
    }
    const qint64 timeMs = recordTime(recordNumber, *hub->table());

    int slot = 0;
    {
        QMutexLocker lock(&m_mutex);
        if (!m_writerRunning || m_failed || m_buffers[0].isEmpty())
            return true;
        slot = m_nextFill;
        // The wait holds up the caller until the disk catches up. It ends after a write failure
        // too, as the writer goes on freeing slots without writing them.
        while (m_queued[slot]) {
            if (!m_waitLogged) {
                qWarning("store records wait for the disk");
                m_waitLogged = true;
            }
            m_bufferFreed.wait(&m_mutex);
        }
    }
    // Copied without the lock: the writer leaves a slot alone until it is marked as queued, and
    // can go on writing others meanwhile.
    copyRecord(*hub->table(), timeMs, m_buffers[slot].data());
    {
        QMutexLocker lock(&m_mutex);
        m_queued[slot] = true;
        m_nextFill = (slot + 1) % RecordBufferCount;
        m_recordQueued.wakeOne();
    }
    if (++m_config.m_packetCount == 1)
        storeConfig();
    return true;
}

// Lays out one record without gaps: marker, status word, elements, wiring groups, motor, time,
// item texts. This order is the file format, and the conditions must match those behind the record
// size.
void StoreJobConCurrent::copyRecord(const G_GLOBAL_DATA_TABLE_TYPE &table, qint64 timeMs, char *out) const
{
    const ELEMENT_CONFIG_TYPE &c = m_config;
    const quint32 marker = StoreRecord::RecordMarker;
    out = put(out, &marker, 1);
    out = put(out, &table.storedRecordWord, 1);
    // Every record follows the configuration of its file, whatever the
    // analyzer reports meanwhile: the readers step by the record size.
    for (int e = 0; e < ElementCount; ++e) {
        if (!(c.elementMask & (1u << e)))
            continue;
        const STORE_BLOCK_COUNTS_TYPE &counts = c.elements[e];
        const ELEMENT_DATA_TYPE &area = table.elements[e];
        // The harmonic summary goes with the basic block and again with the harmonic block, so an
        // element storing both holds it twice.
        if (counts.basicCount) {
            out = put(out, &area.basic, counts.basicCount);
            out = put(out, &area.harmonicSummary, 1);
        }
        if (counts.waveCount) {
            // All voltage samples come first, then all current samples; they are not interleaved.
            out = put(out, area.voltageSamples, counts.waveCount);
            out = put(out, area.currentSamples, counts.waveCount);
        }
        if (counts.harmonicCount) {
            out = put(out, &area.harmonicSummary, 1);
            out = put(out, area.harmonics.records, quint64(counts.harmonicCount) + 1);
        }
    }
    for (int g = 0; g < WiringGroupCount; ++g) {
        if (!(c.wiringGroupMask & (1u << g)))
            continue;
        const STORE_BLOCK_COUNTS_TYPE &counts = c.wiringGroups[g];
        const WIRING_GROUP_DATA_TYPE &area = table.wiringGroups[g];
        // These three records make up the 576 bytes checked at the top.
        if (counts.basicCount) {
            out = put(out, &area.delta, counts.basicCount);
            out = put(out, &area.sequence, counts.basicCount);
            out = put(out, &area.basic, counts.basicCount);
        }
        if (counts.harmonicCount) {
            // Groups store only the count from their summary, where elements store the summary
            // whole.
            out = put(out, &area.harmonicSummary.recordCount, 1);
            out = put(out, area.harmonics.records, quint64(counts.harmonicCount) + 1);
        }
    }
    // A basic count of 0 copies nothing, so the samples can be stored without the motor values.
    if (c.motorWord != 0 && !(c.elementMask & (1u << MotorSlotIndex))) {
        out = put(out, table.motor.motors, c.motor.basicCount);
        if (c.motor.waveCount) {
            out = put(out, table.motor.firstSamples, c.motor.waveCount);
            out = put(out, table.motor.secondSamples, c.motor.waveCount);
        }
    }
    out = put(out, &timeMs, 1);
    writeItemTexts(out);
}

// Formats the fixed range of text items into the tail of the record. It asks the analyzer for the
// values at the time of the copy, so it runs in the caller of storeRecord, not in the writer.
void StoreJobConCurrent::writeItemTexts(char *texts) const
{
    const GcfgDataSystem *system = GcfgDataSystem::instance();
    const int notation = system ? system->storeDataFormat() : 0;
    GPowerAnalyzer *analyzer = GPowerAnalyzer::instance();
    const int failedLength = int(std::strlen(FailedText));
    for (int i = 0; i < StoreRecord::StoredItemTextCount; ++i) {
        char *field = texts + i * StoreRecord::StoredItemTextSize;
        // The buffers are reused, and a shorter text would otherwise keep the end of an older one.
        std::memset(field, 0, StoreRecord::StoredItemTextSize);
        const int code = StoreRecord::FirstStoredTextItem + i;
        bool valid = false;
        float value = 0.0f;
        if (code >= FirstUserFunctionCode && code <= LastUserFunctionCode) {
            // Starts as failed, so an entry that leaves the state untouched is not taken for a
            // value. Code 101 asks for function index 0.
            int state = UserFunctionFailedState;
            valid = analyzer->userFunctionEntry(unsigned(code - FirstUserFunctionCode), &state, &value)
                && state != UserFunctionFailedState;
        } else {
            quint64 time = 0;
            int isTime = 0;
            valid = analyzer->getBasicItemData({-1, code, 0}, &time, &value, &isTime);
        }
        // A value alone is not enough: an efficiency built on an absent wiring group is stored as
        // the failure text.
        valid = valid && isItemComputable(code);
        // A text of 16 bytes or more keeps its first 16, without a terminator.
        char text[64];
        int length = valid ? formatValue(text, int(sizeof text), value, notation) : 0;
        if (!valid) {
            std::memcpy(text, FailedText, std::size_t(failedLength));
            length = failedLength;
        }
        std::memcpy(field, text, std::size_t(std::min(length, StoreRecord::StoredItemTextSize)));
    }
}

// Succeeds only if the whole record went out; a partial write counts as failure, and the caller
// removes what was written.
bool StoreJobConCurrent::storeOnePacket(QDataStream *stream, const QByteArray &record)
{
    const int written = stream->writeRawData(record.constData(), record.size());
    if (written == record.size())
        return true;
    QIODevice *device = stream->device();
    qWarning("operatedBytes=%d,actuallyBytes=%d", record.size(), written);
    qWarning("stream status %d, %s", int(stream->status()),
             qPrintable(device ? device->errorString() : QStringLiteral("no device")));
    return false;
}

// Loop of the writer task: takes the slots in the order they were filled, writes each outside the
// lock and frees it. It returns only when closing is requested and the next slot is empty, so
// records already queued are still written.
void StoreJobConCurrent::writeQueuedRecords()
{
    for (;;) {
        int slot = 0;
        {
            QMutexLocker lock(&m_mutex);
            // Tested in a loop because a wait may wake without cause.
            while (!m_queued[m_nextWrite] && !m_closing)
                m_recordQueued.wait(&m_mutex);
            if (!m_queued[m_nextWrite])
                return;
            slot = m_nextWrite;
        }
        bool failedNow = false;
        // Read without the lock: while the task runs, nothing but the task itself changes this
        // flag.
        if (!m_failed) {
            // Remembered as the point to cut back to if this record is written only in part.
            const qint64 recordStart = m_storeFile.pos();
            if (storeOnePacket(&m_storeStream, m_buffers[slot])) {
                m_storeFile.flush();
            } else {
                // A record not written whole would shift every later one:
                // cut it off again and store nothing more in this run.
                if (!m_storeFile.resize(recordStart))
                    qWarning() << "cannot cut the store file back:" << m_storeFile.errorString();
                // Shortening a file does not move its write position, so it is set back as well.
                m_storeFile.seek(recordStart);
                failedNow = true;
            }
        }
        {
            QMutexLocker lock(&m_mutex);
            if (failedNow)
                m_failed = true;
            else if (!m_failed)
                ++m_writtenRecords;
            // Freed after a failure too; a slot left queued would block storeRecord for good.
            m_queued[slot] = false;
            m_nextWrite = (slot + 1) % RecordBufferCount;
            m_bufferFreed.wakeAll();
        }
        // Emitted after the lock is released, so a directly connected slot can call
        // writtenRecords, which takes the same mutex. It comes once per run, since later records
        // skip the write.
        if (failedNow)
            emit sigStoreFailed();
        // The notice crosses threads as an event: only sent to a listener.
        if (isSignalConnected(QMetaMethod::fromSignal(&StoreJobConCurrent::sigWriteRawDataFinished)))
            emit sigWriteRawDataFinished();
    }
}

// Lets the writer drain the queue and waits for it to end. It can be called when no task runs, as
// initialize and the destructor do; the wait then returns at once.
void StoreJobConCurrent::finishWriter()
{
    {
        QMutexLocker lock(&m_mutex);
        m_closing = true;
        m_recordQueued.wakeAll();
    }
    // Waited for without holding the mutex, which the writer needs to finish its records.
    m_pool.waitForDone();
    QMutexLocker lock(&m_mutex);
    m_writerRunning = false;
}

// Counts records written whole, whereas the packet count in m_config counts queued ones and can be
// ahead.
quint64 StoreJobConCurrent::writtenRecords() const
{
    QMutexLocker lock(&m_mutex);
    return m_writtenRecords;
}

void StoreJobConCurrent::stopStore()
{
    qDebug("stopStore");
    // Read before finishWriter clears it; together with the file name it tells a finished run from
    // an object that never had one.
    const bool wasRunning = m_writerRunning;
    finishWriter();
    // Closed before storeConfig, which removes the store file when it holds no record.
    if (m_storeFile.isOpen())
        m_storeFile.close();
    if (!wasRunning && m_storeFile.fileName().isEmpty())
        return;
    // The configuration counts the records that are in the file whole.
    m_config.m_packetCount = writtenRecords();
    // If ten records were queued and the eighth failed, the configuration now says 7 instead of
    // 10.
    storeConfig();
}
