/*
 * Holds the motor evaluation's mode, pulse ranges and display choice in memory, backed by
 * SettingsAccess, and copies measured waves from the analyzer's motor object. cfgDataInit loads
 * the stored values; a later mode change also reassigns the sensor types through
 * GPowerConfigMotor. slotDataUpdate is the data path: it copies each wave under the motor object's
 * lock, brings the stored range indexes in line with the reported ranges, and signals last.
 * calcSpeedTorqueValues works from the ranges that update fetched.
 */
#include "GcfgDataMotor.h"

#include "GPowerAnalyzer.h"
#include "GPowerConfigMotor.h"
#include "GsysElementMotor.h"
#include "SettingsAccess.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr double MilliPerUnit = 1000.0;
constexpr float LowestSpeedPulseRange = 0.0f;
constexpr int PulseRangeDecimals = 4;
constexpr int MotorSlot = GlobalData::ElementCount - 1;

QString motorKey(const char *format, int motor)
{
    return QString::fromLatin1(format).arg(motor);
}

float storedFloat(const QString &key, const char *fallback)
{
    return SettingsAccess::value(key, QString::fromLatin1(fallback)).toFloat();
}

} // namespace

// The buffers are value-initialised, so a reader sees zeros before the first update. The pulse
// ranges stay 0 until cfgDataInit runs.
GcfgDataMotor::GcfgDataMotor(QObject *parent)
    : IModule(parent)
    , curChannelWave(new SAMPLE_TYPE[WaveBufferPoints]())
    , voltChannelWave(new SAMPLE_TYPE[WaveBufferPoints]())
    , plotPoints(new QPointF[PlotPointCount]())
    , m_voltRangeKey(QString::fromLatin1(VoltRangeValueKey).toLower())
{
    // followRange needs these keys on each update, so they are built once here instead of being
    // formatted every time.
    for (int motor = 1; motor <= MotorCount; ++motor)
        m_curRangeKeys[motorIndex(motor)] = motorKey(CurRangeValueKey, motor).toLower();
    motorMode = int(SettingsAccess::value(QString::fromLatin1(MotorModeKey), "0").toUInt());
    showMode = int(SettingsAccess::value(QString::fromLatin1(ShowModeKey), "2").toUInt());
}

GcfgDataMotor::~GcfgDataMotor()
{
    delete[] curChannelWave;
    delete[] voltChannelWave;
    delete[] plotPoints;
}

void GcfgDataMotor::cfgDataInit()
{
    motorMode = int(SettingsAccess::value(QString::fromLatin1(MotorModeKey), "0").toUInt());
    showMode = int(SettingsAccess::value(QString::fromLatin1(ShowModeKey), "2").toUInt());
    // Only the upper end is limited here; copyWave turns a negative count into 0 before it sizes
    // the copy.
    wavePointCount = std::min(SettingsAccess::value(QString::fromLatin1(WavePointCountKey), MaxWavePointCount).toInt(),
                              MaxWavePointCount);
    for (int motor = 1; motor <= MotorCount; ++motor) {
        const int m = motorIndex(motor);
        m_speedPulseUpRange[m] = storedFloat(motorKey(SpeedPulseUpRangeKey, motor), "10000.0000");
        // A stored negative lower speed limit is raised to 0, while the torque limits keep their
        // sign: a stored -5 loads as 0 for speed but as -5 for torque.
        m_speedPulseLowRange[m] =
            std::max(storedFloat(motorKey(SpeedPulseLowRangeKey, motor), "0.0000"), LowestSpeedPulseRange);
        m_torquePulseUpRange[m] = storedFloat(motorKey(TorquePulseUpRangeKey, motor), "50.0000");
        m_torquePulseLowRange[m] = storedFloat(motorKey(TorquePulseLowRangeKey, motor), "-50.0000");
    }
}

// Settings keys number the motors from 1, the input setters from 0, so the type read under key 2
// belongs to setTorqueType(1, ...).
void GcfgDataMotor::setMotorMode(int mode)
{
    motorMode = mode;
    SettingsAccess::setValue(QString::fromLatin1(MotorModeKey), mode);
    GPowerConfigMotor *inputs = GPowerConfigMotor::instance();
    if (mode == SingleMotor) {
        const int speedType = SettingsAccess::value(QString::fromLatin1(SpeedTypeParkKey), DefaultSensorType).toInt();
        inputs->setSpeedType(0, speedType);
        inputs->setSpeedType(1, UnusedSensorType);
        // The second torque type is read and parked before the input is set to unused, so that the
        // two-motor branch can bring it back.
        const int torqueType = SettingsAccess::value(motorKey(TorqueTypeKey, 2), DefaultSensorType).toInt();
        SettingsAccess::setValue(QString::fromLatin1(TorqueTypeParkKey), torqueType);
        inputs->setTorqueType(1, UnusedSensorType);
    } else {
        // With two motors both speed inputs get TorqueOnSpeedInputType, so motor 1's speed type is
        // parked first for the way back to one motor.
        const int speedType = SettingsAccess::value(motorKey(SpeedTypeKey, 1), DefaultSensorType).toInt();
        SettingsAccess::setValue(QString::fromLatin1(SpeedTypeParkKey), speedType);
        inputs->setSpeedType(0, TorqueOnSpeedInputType);
        inputs->setSpeedType(1, TorqueOnSpeedInputType);
        const int torqueType = SettingsAccess::value(QString::fromLatin1(TorqueTypeParkKey), DefaultSensorType).toInt();
        inputs->setTorqueType(1, torqueType);
    }
    // Sent after all inputs are set, so a directly connected slot finds the new layout complete.
    emit sigMotorModeChanged(motorMode);
}

void GcfgDataMotor::setShowMode(int mode)
{
    showMode = mode;
    SettingsAccess::setValue(QString::fromLatin1(ShowModeKey), mode);
    emit sigMotorSubWinChanged();
}

void GcfgDataMotor::setSpeedPulseUpRange(const QVariant &value, int motor)
{
    m_speedPulseUpRange[motorIndex(motor)] = value.toFloat();
}

void GcfgDataMotor::setSpeedPulseLowRange(const QVariant &value, int motor)
{
    m_speedPulseLowRange[motorIndex(motor)] = value.toFloat();
}

void GcfgDataMotor::setTorquePulseUpRange(const QVariant &value, int motor)
{
    float &range = m_torquePulseUpRange[motorIndex(motor)];
    range = value.toFloat();
    // Stored as text with four decimals, the form the defaults in cfgDataInit use: 50 becomes
    // "50.0000".
    SettingsAccess::setValue(motorKey(TorquePulseUpRangeKey, motor),
                             QString::number(double(range), 'f', PulseRangeDecimals));
}

void GcfgDataMotor::setTorquePulseLowRange(const QVariant &value, int motor)
{
    float &range = m_torquePulseLowRange[motorIndex(motor)];
    range = value.toFloat();
    SettingsAccess::setValue(motorKey(TorquePulseLowRangeKey, motor),
                             QString::number(double(range), 'f', PulseRangeDecimals));
}

void GcfgDataMotor::setVoltRangeValue(int index)
{
    m_voltRangeIndex = index;
    SettingsAccess::setValue(QString::fromLatin1(VoltRangeValueKey), index);
}

void GcfgDataMotor::setVoltAutorangeStatus(int on)
{
    m_voltAutoRange = on;
    SettingsAccess::setValue(QString::fromLatin1(VoltAutorangeStatusKey), on);
}

void GcfgDataMotor::setVoltLineFilterIndex(int index)
{
    m_voltLineFilterIndex = index;
    SettingsAccess::setValue(QString::fromLatin1(VoltLineFilterIndexKey), index);
}

int GcfgDataMotor::rangeIndexOf(int rangeValue)
{
    // The match is exact: 5000 gives index 2, 3000 gives -1.
    const auto found = std::find(motorRangeTable.begin(), motorRangeTable.end(), rangeValue);
    return found == motorRangeTable.end() ? -1 : int(found - motorRangeTable.begin());
}

// The member pointer selects which wave of the record is copied. Without a motor object the target
// and waveHeader keep their former contents.
void GcfgDataMotor::copyWave(Wave MOTOR_DATA_TYPE::*wave, SAMPLE_TYPE *target)
{
    GsysElementMotor *motor = GPowerAnalyzer::instance()->motorObject();
    if (!motor)
        return;
    // Both the source array and the target hold WaveBufferPoints samples, so this limit keeps the
    // memcpy inside them whatever wavePointCount says.
    const int points = std::max(0, std::min(wavePointCount, WaveBufferPoints));
    // One lock spans both copies, so the header belongs to the same record as the wave copied with
    // it.
    motor->lock();
    std::memcpy(target, motor->data.*wave, std::size_t(points) * sizeof(SAMPLE_TYPE));
    std::memcpy(waveHeader, motor->data.header, sizeof waveHeader);
    motor->unlock();
}

void GcfgDataMotor::followRange(float reportedRange, const QString &key)
{
    // The cast drops any fraction, because the table holds whole numbers.
    const int range = int(reportedRange);
    const int stored = SettingsAccess::value(key, DefaultRangeIndex).toInt();
    // A stored index outside the table matches no range; it is never used to index it.
    const bool matches = stored >= 0 && stored < int(motorRangeTable.size())
                         && motorRangeTable[std::size_t(stored)] == range;
    if (matches || !GPowerAnalyzer::instance()->motorInSlot8())
        return;
    const int index = rangeIndexOf(range);
    // With index 4 (20000) stored and 5000 reported, 2 is written. A range missing from the table
    // leaves the stored index as it was, though the signal is still sent.
    SettingsAccess::setValue(key, uint(index >= 0 ? index : stored));
    emit sigUpdateUIAutoRangeIndex();
}

void GcfgDataMotor::slotDataUpdate()
{
    copyWave(&MOTOR_DATA_TYPE::secondSamples, curChannelWave);
    // The ranges must be fetched before the followRange calls, which compare them with the stored
    // indexes.
    GPowerAnalyzer::instance()->rangeValues(MotorSlot, &voltChannelRange, &curChannelRange);
    // With two motors the current channel belongs to motor 2, so its range index lives under that
    // motor's key.
    followRange(curChannelRange, m_curRangeKeys[motorIndex(motorMode == SingleMotor ? 1 : 2)]);
    copyWave(&MOTOR_DATA_TYPE::firstSamples, voltChannelWave);
    followRange(voltChannelRange, m_voltRangeKey);
    emit sigWaveDataUpdated();
}

void GcfgDataMotor::calcSpeedTorqueValues(float &out1, float &out2) const
{
    // Cleared first, so callers get zeros when there is no motor object.
    out1 = 0.0f;
    out2 = 0.0f;
    const GsysElementMotor *motor = GPowerAnalyzer::instance()->motorObject();
    if (!motor)
        return;
    const ELEMENT_BOARD_CONFIG_TYPE &board = motor->boardConfig;
    // The range is divided by 1000 before scaling: a range of 5000 with scales 2 and 10 gives 5 *
    // 2 * 10 = 100.
    out1 = float(double(voltChannelRange) / MilliPerUnit * double(board.motorScaleA) * double(board.motorScaleB));
    // The current channel changes its meaning with the mode, so its pair of scale factors changes
    // too; the voltage channel uses the same pair in both modes.
    const bool secondMotor = motorMode == TwoMotors;
    const double factorA = secondMotor ? double(board.motorScaleD2) : double(board.motorScaleD);
    const double factorB = secondMotor ? double(board.motorScaleE2) : double(board.motorScaleE);
    out2 = float(double(curChannelRange) / MilliPerUnit * factorA * factorB);
}
