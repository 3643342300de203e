#pragma once

#include "GlobalDataTypes.h"
#include "IModule.h"
#include "ProcessWide.h"
#include "SettingsKeys.h"

#include <QPointF>
#include <QString>
#include <QVariant>

#include <array>

// Configuration of the motor evaluation: one motor with speed and torque
// inputs, or two motors where the current channel carries the second torque;
// the pulse ranges of the inputs; and, while the motor display is shown, a
// copy of the motor card's two waves with the range indexes following the
// ranges the instrument reports.
//
// The voltage channel carries the torque of motor 1; the current channel the
// speed of motor 1, or with two motors the torque of motor 2.
class GcfgDataMotor : public IModule, public ProcessWide<GcfgDataMotor>
{
    Q_OBJECT

public:
    static constexpr const char *ModuleName = "Motor Module";
    static constexpr const char *MotorModeKey = SettingsKeys::MotorMotorModes.latin1();
    static constexpr const char *ShowModeKey = SettingsKeys::MotorShowModes.latin1();
    static constexpr const char *WavePointCountKey = SettingsKeys::GuiWaveNumOfWavePoint.latin1();
    static constexpr const char *SpeedPulseUpRangeKey = SettingsKeys::MotorSpeedPulseUpRangeFormat.latin1();
    static constexpr const char *SpeedPulseLowRangeKey = SettingsKeys::MotorSpeedPulseLowRangeFormat.latin1();
    static constexpr const char *TorquePulseUpRangeKey = SettingsKeys::MotorTorquePulseUpRangeFormat.latin1();
    static constexpr const char *TorquePulseLowRangeKey = SettingsKeys::MotorTorquePulseLowRangeFormat.latin1();
    static constexpr const char *VoltRangeValueKey = SettingsKeys::MotorVoltRangeValue.latin1();
    static constexpr const char *VoltAutorangeStatusKey = SettingsKeys::MotorVoltAutorangeStatus.latin1();
    static constexpr const char *VoltLineFilterIndexKey = SettingsKeys::MotorVollineFileterIndex.latin1();
    static constexpr const char *CurRangeValueKey = SettingsKeys::MotorCurRangeValueFormat.latin1();
    static constexpr const char *SpeedTypeKey = SettingsKeys::MotorSpeedTypeFormat.latin1();
    static constexpr const char *TorqueTypeKey = SettingsKeys::MotorTorqueTypeFormat.latin1();
    static constexpr const char *SpeedTypeParkKey = SettingsKeys::MotorSpeedTypeTmp.latin1();
    static constexpr const char *TorqueTypeParkKey = SettingsKeys::MotorTorqueTypeTmp.latin1();

    static constexpr int SingleMotor = 0;
    static constexpr int TwoMotors = 1;
    static constexpr int DefaultShowMode = 2;
    static constexpr int MaxWavePointCount = 1080;
    static constexpr int WaveBufferPoints = GlobalData::SampleCount;
    static constexpr int PlotPointCount = 3000;
    static constexpr int MotorCount = 2;
    // Analog channel ranges by stored range index.
    static constexpr std::array<int, 5> motorRangeTable{{1000, 2000, 5000, 10000, 20000}};
    static constexpr int DefaultRangeIndex = 4;
    // Sensor types the layouts give the inputs they do not use.
    static constexpr int UnusedSensorType = 0;
    static constexpr int TorqueOnSpeedInputType = 2;
    static constexpr int DefaultSensorType = 1;
    static constexpr int SmallFontPixelSize = 22;
    static constexpr int LargeFontPixelSize = 31;

    explicit GcfgDataMotor(QObject *parent = nullptr);
    ~GcfgDataMotor() override;

    QString moduleName() const override { return QString::fromLatin1(ModuleName); }
    void guiInit() override {}

    void cfgDataInit();

    int getMotorMode() const { return motorMode; }
    // Stores the mode, parks the sensor types the new layout does not use and
    // brings back those it does, then tells the displays.
    void setMotorMode(int mode);
    int getShowMode() const { return showMode; }
    void setShowMode(int mode);

    float getSpeedPulseUpRange(int motor) const { return m_speedPulseUpRange[motorIndex(motor)]; }
    float getSpeedPulseLowRange(int motor) const { return m_speedPulseLowRange[motorIndex(motor)]; }
    float getTorquePulseUpRange(int motor) const { return m_torquePulseUpRange[motorIndex(motor)]; }
    float getTorquePulseLowRange(int motor) const { return m_torquePulseLowRange[motorIndex(motor)]; }
    void setSpeedPulseUpRange(const QVariant &value, int motor);
    void setSpeedPulseLowRange(const QVariant &value, int motor);
    void setTorquePulseUpRange(const QVariant &value, int motor);
    void setTorquePulseLowRange(const QVariant &value, int motor);

    void setVoltRangeValue(int index);
    void setVoltAutorangeStatus(int on);
    void setVoltLineFilterIndex(int index);
    // The menus store these keys per motor themselves.
    void setCurRangeValue(int index) { m_curRangeIndex = index; }
    void setCurAutorangeStatus(int on) { m_curAutoRange = on; }
    void setCurLineFilterIndex(int index) { m_curLineFilterIndex = index; }

    // Full-scale values of the voltage channel (out1) and the current channel (out2).
    void calcSpeedTorqueValues(float &out1, float &out2) const;
    static int getFontPixelSize(bool small) { return small ? SmallFontPixelSize : LargeFontPixelSize; }

    // The index of a range value in motorRangeTable, -1 when it is none of them.
    static int rangeIndexOf(int rangeValue);

    // The last update's copies, read by the motor window; the first
    // wavePointCount points of each wave are valid.
    SAMPLE_TYPE *const curChannelWave;
    SAMPLE_TYPE *const voltChannelWave;
    float voltChannelRange = 0.0f;
    float curChannelRange = 0.0f;
    int wavePointCount = MaxWavePointCount;
    quint8 waveHeader[sizeof(MOTOR_DATA_TYPE::header)] = {};
    QPointF *const plotPoints;
    int showMode = DefaultShowMode;
    int motorMode = SingleMotor;

signals:
    void sigMotorSubWinChanged();
    void sigMotorModeChanged(int mode);
    void sigUpdateUIAutoRangeIndex();
    void sigMotorUnitChanged();
    // slotDataUpdate has copied a new record's waves.
    void sigWaveDataUpdated();

public slots:
    void slotDataUpdate();

private:
    using Wave = SAMPLE_TYPE[GlobalData::SampleCount];
    static int motorIndex(int motor) { return motor == 2 ? 1 : 0; }
    void copyWave(Wave MOTOR_DATA_TYPE::*wave, SAMPLE_TYPE *target);
    // Brings the stored range index under `key` in line with the reported range.
    void followRange(float reportedRange, const QString &key);

    int m_curAutoRange = 0;
    int m_voltAutoRange = 0;
    int m_voltRangeIndex = 0;
    int m_curRangeIndex = 0;
    int m_voltLineFilterIndex = 0;
    int m_curLineFilterIndex = 0;
    float m_speedPulseUpRange[MotorCount] = {};
    float m_speedPulseLowRange[MotorCount] = {};
    float m_torquePulseUpRange[MotorCount] = {};
    float m_torquePulseLowRange[MotorCount] = {};
    // Range keys of the per-frame update, formatted once and in the store's case.
    QString m_curRangeKeys[MotorCount];
    QString m_voltRangeKey;
};
