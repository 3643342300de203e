#include "StoreJobConCurrent.h"

#include "ElementRangeHost.h"
#include "GPowerAnalyzer.h"
#include "GcfgStoreItemSetting.h"
#include "GsysElementNormal.h"
#include "GsysUserDefineCalculate.h"
#include "SettingsAccess.h"
#include "SettingsKeys.h"
#include "UserDefEvent.h"
#include "ValueFormat.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <cstring>

namespace {

using namespace GlobalData;

constexpr qint32 ReservedWord = -1;
constexpr int RatioTextBytes = 31;
constexpr int EventNameBytes = 8;
constexpr int EventConditionBytes = 63;
constexpr float RangeScale = 1000.0f;
constexpr int DefaultUpdateRateMs = 500;
constexpr int DefaultPhaseSpan = 180;
constexpr float DefaultPcParameter = 0.5f;
constexpr const char *DefaultCrestFactor = "3.0";
constexpr const char *DefaultRatio = "1.0";
constexpr const char *NoExpression = "No Expression";
constexpr int UPair = 0;
constexpr int IPair = 1;

// Sizes of the record's blocks, from the data table's records.
constexpr quint64 RecordHeadSize = sizeof(quint32) * 2; // marker and table status word
constexpr quint64 TimeStampSize = sizeof(qint64);
constexpr quint64 TextsSize = quint64(StoreRecord::StoredItemTextCount) * StoreRecord::StoredItemTextSize;
constexpr quint64 GroupBasicSize = sizeof(DELTA_RECORD_TYPE) + sizeof(SEQUENCE_RECORD_TYPE) + sizeof(BASIC_RECORD_TYPE);
constexpr quint64 GroupHarmonicWordSize = sizeof(quint32);
static_assert(GroupBasicSize == 576, "wiring-group basic block");
static_assert(TimeStampSize + TextsSize == 456, "record tail");

// Copies at most `limit` bytes of the text and leaves the rest of the field zero.
void copyText(char *field, const QByteArray &text, int limit)
{
    std::memcpy(field, text.constData(), std::size_t(std::min(text.size(), limit)));
}

QVariant elementSetting(QLatin1String format, int element, const QVariant &defaultValue)
{
    return SettingsAccess::value(QString(format).arg(element), defaultValue);
}

} // namespace

StoreJobConCurrent::StoreJobConCurrent(QObject *parent)
    : QObject(parent)
{
    std::memset(&m_config, 0, sizeof m_config);
}

StoreJobConCurrent::~StoreJobConCurrent() = default;

QString StoreJobConCurrent::configFileName(const QString &storeFilePath)
{
    const QFileInfo info(storeFilePath);
    return info.absolutePath() + QDir::separator() + QLatin1String(ConfigFilePrefix) + info.fileName();
}

void StoreJobConCurrent::harmonicOrders(int &minOrder, int &maxOrder) const
{
    minOrder = 0;
    maxOrder = 0;
    GPowerAnalyzer *analyzer = GPowerAnalyzer::instance();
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
    quint32 maximum = std::min<quint32>(reportedMax, MaxStoredHarmonicOrder);
    if (maximum != reportedMax)
        qWarning("harmonic max order %u cut to %u", reportedMax, maximum);
    const int rate = SettingsAccess::value(SettingsKeys::SysUpdateRate, DefaultUpdateRateMs).toInt();
    if (rate == FastUpdateRateMs && maximum > quint32(FastRateMaxHarmonicOrder))
        maximum = FastRateMaxHarmonicOrder;
    const quint32 minimum = std::min(reportedMin, maximum);
    if (minimum != reportedMin)
        qWarning("harmonic min order %u cut to %u", reportedMin, minimum);
    minOrder = int(minimum);
    maxOrder = int(maximum);
}

void StoreJobConCurrent::buildConfig(GcfgStoreItemSetting *itemSetting)
{
    ELEMENT_CONFIG_TYPE &c = m_config;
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

    const ElementRangeHost *ranges = ElementRangeHost::current();
    for (int e = 0; e < ElementCount; ++e) {
        if (!(c.elementMask & (1u << e)))
            continue;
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

    if (itemSetting)
        itemSetting->getConfigMaskFromUserDefine(c);
    setBlockCounts(c);
    c.m_onePacketSize = recordSize(c);
}

void StoreJobConCurrent::setBlockCounts(ELEMENT_CONFIG_TYPE &config)
{
    const quint32 maxOrder = quint32(std::max(config.harmonicMaxOrder[firstElementIndex(config.elementMask)], 0));
    for (STORE_BLOCK_COUNTS_TYPE &block : config.elements) {
        block.basicCount = block.basicMask ? 1 : 0;
        block.waveCount = block.waveMask ? ElementWaveCount : 0;
        block.harmonicCount = block.harmonicMask ? maxOrder : 0;
    }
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
    if (!(config.elementMask & (1u << MotorSlotIndex))) {
        motor.waveCount = motor.waveMask ? MotorWaveCount : 0;
        motor.basicCount = motor.basicMask ? MotorBasicCount : 0;
    }
    config.reserved36 = 0;
}

quint64 StoreJobConCurrent::recordSize(const ELEMENT_CONFIG_TYPE &config)
{
    quint64 size = RecordHeadSize;
    for (const STORE_BLOCK_COUNTS_TYPE &block : config.elements) {
        if (block.basicCount)
            size += quint64(block.basicCount) * sizeof(BASIC_RECORD_TYPE) + sizeof(HARMONIC_SUMMARY_TYPE);
        size += quint64(block.waveCount) * 2 * sizeof(SAMPLE_TYPE);
        if (block.harmonicCount)
            size += sizeof(HARMONIC_SUMMARY_TYPE) + (quint64(block.harmonicCount) + 1) * sizeof(HARMONIC_RECORD_TYPE);
    }
    for (const STORE_BLOCK_COUNTS_TYPE &block : config.wiringGroups) {
        size += quint64(block.basicCount) * GroupBasicSize;
        if (block.harmonicCount)
            size += GroupHarmonicWordSize + (quint64(block.harmonicCount) + 1) * sizeof(HARMONIC_RECORD_TYPE);
    }
    if (!(config.elementMask & (1u << MotorSlotIndex))) {
        size += quint64(config.motor.basicCount) * sizeof(MOTOR_RECORD_TYPE);
        size += quint64(config.motor.waveCount) * 2 * sizeof(SAMPLE_TYPE);
    }
    return size + TimeStampSize + TextsSize;
}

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
    QSaveFile file(name);
    // Unbuffered: a write that fails shows in its result, before the commit.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        qWarning("open file:%s failure!(%s)", name.toLatin1().constData(), file.errorString().toLatin1().constData());
        return;
    }
    const qint64 written = file.write(reinterpret_cast<const char *>(&m_config), sizeof m_config);
    if (written != qint64(sizeof m_config)) {
        qWarning() << "Save Config bytes:" << written << " please cheak!";
        file.cancelWriting();
    }
    if (!file.commit())
        qWarning("configuration %s kept as it was (%s)", name.toLatin1().constData(),
                 file.errorString().toLatin1().constData());
}
