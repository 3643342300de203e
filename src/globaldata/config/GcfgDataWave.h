#pragma once

#include "GlobalDataTypes.h"
#include "IModule.h"
#include "ProcessWide.h"

#include <QMap>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

class T835Formula;
class View;

// A time in microseconds as the cursor readouts show it: sign, five
// significant digits, a blank and "us", "ms" or "s" ("0.0000 s" for 0).
QString formatWaveTime(double microseconds);

// Configuration of the wave display and the waves it draws. It keeps the
// display settings under "GUI/Wave/", copies the present elements' waves (and
// the motor card's) from the data hub after every frame while the wave window
// is shown, computes Math1 and Math2, and keeps the cursor readouts.
//
// Wave channels 0-7 are elements 1-8 (7 the motor card when it holds the
// eighth slot: torque on the voltage side, speed on the current side); channel
// 8 holds Math1 (voltage side) and Math2 (current side). Source-mask bits: 2e
// and 2e + 1 the voltage and current of element e + 1, 14 and 15 torque and
// speed, 16 and 17 Math1 and Math2.
class GcfgDataWave : public IModule, public ProcessWide<GcfgDataWave>
{
    Q_OBJECT

public:
    using TimePerDivs = unsigned int;

    static constexpr const char *ModuleName = "Wave Module";
    static constexpr int DefaultPrecision = 6;

    static constexpr int ChannelCount = 9;
    static constexpr int RecordCount = 10;
    static constexpr int HeaderCount = 10;
    static constexpr int MotorChannel = 7;
    static constexpr int MathChannel = 8;
    static constexpr int Math1Header = 8;
    static constexpr int Math2Header = 9;
    static constexpr int BufferPoints = GlobalData::SampleCount;
    static constexpr int PointArraySize = 2 * BufferPoints;
    static constexpr int MaxScreens = 6;
    static constexpr int MaxScreenNumber = MaxScreens - 1;
    static constexpr int DefaultWavePoints = 1080;
    static constexpr int RightEnd = 2 * DefaultWavePoints;

    static constexpr unsigned MinPeriodLength = 50;
    static constexpr unsigned MaxPeriodLength = 2000000;
    static constexpr unsigned DefaultPeriodLength = 5000;
    static constexpr unsigned FallbackPeriodLength = 50000;
    // The stored screen length (ten divisions) a configuration change assumes
    // when none is stored.
    static constexpr unsigned RangeUpdatePeriodLength = 500000;
    // The store keeps the width of the ten divisions of the screen.
    static constexpr unsigned DivisionsPerScreen = 10;

    static constexpr quint32 AllSourcesMask = 0x3FFFF;
    static constexpr quint32 SourceMaskBits = 0xFFFFF;
    static constexpr int TorqueBit = 14;
    static constexpr int SpeedBit = 15;
    static constexpr int Math1Bit = 16;
    static constexpr int Math2Bit = 17;
    static constexpr int ExtClockSource = 16;

    enum GriddingMode { GridScale = 0, GridLines = 1, GridNone = 2 };
    enum TriggerMode { TriggerAuto = 0, TriggerNormal = 1, TriggerOff = 2 };
    enum AllocMode { AllocAuto = 0, AllocFixed = 1, AllocUser = 2 };
    // The item page's "AllOnOff" group: ALL ON, ALL OFF, and its hidden button for some.
    enum AllOnOffState { AllOnOffAll = 0, AllOnOffNone = 1, AllOnOffSome = 2 };

    struct ChannelSetting
    {
        double voltOffset = 0.0;
        double voltScale = 1.0;
        double curOffset = 0.0;
        double curScale = 1.0;
        quint8 voltScreen = 0;
        quint8 curScreen = 0;
    };

    explicit GcfgDataWave(QObject *parent = nullptr);
    ~GcfgDataWave() override;

    QString moduleName() const override { return QString::fromLatin1(ModuleName); }
    void guiInit() override;

    // Reads every setting from the store, in the order the instrument's
    // settings file depends on.
    void cfgDataInit();

    unsigned griddingMode() const { return m_griddingMode; }
    int waveStyle() const { return m_waveStyle; }
    bool isScalingOn() const { return m_scalingOn; }
    bool isWaveInfoOn() const { return m_waveInfoOn; }
    unsigned periodLength() const { return m_periodLength; }
    int numberOfWavePoints() const { return m_wavePoints; }
    quint8 waveScreens() const { return m_screens; }
    bool interpolateState() const { return m_interpolate != 0; }
    bool isCursorOn() const { return m_cursorOn; }
    bool isLinkage() const { return m_linkage; }
    int cursorOneObject() const { return m_cursorObjects[0]; }
    int cursorTwoObject() const { return m_cursorObjects[1]; }
    int cursorOnePosition() const { return m_cursorPositions[0]; }
    int cursorTwoPosition() const { return m_cursorPositions[1]; }
    int cursorDistance() const { return m_cursorDistance; }
    int maxRight() const { return m_maxRight; }
    int precision() const { return m_precision; }
    double cursorOneValue() const { return m_cursorValues[0]; }
    double cursorTwoValue() const { return m_cursorValues[1]; }
    QString cursorOneXText() const { return m_cursorTexts[0]; }
    QString cursorTwoXText() const { return m_cursorTexts[1]; }
    QString cursorDeltaXText() const { return m_cursorTexts[2]; }
    QString cursorOneUnit() const { return m_cursorUnits[0]; }
    QString cursorTwoUnit() const { return m_cursorUnits[1]; }
    bool isWaveWindowShown() const { return m_windowShown; }
    int triggerMode() const { return m_triggerMode; }
    int triggerSource() const { return m_triggerSource; }
    int triggerSlope() const { return m_triggerSlope; }
    double triggerLevel() const { return m_triggerLevel; }
    unsigned waveAllocMode() const { return m_allocMode; }
    quint32 waveSourceMask() const { return m_sourceMask; }
    quint64 availableChannelMask() const { return m_availableMask; }

    // By settings record 0-9; -1.0 (screen 0) above 9.
    double voltOffsetRate(quint8 channel) const;
    double voltScaling(quint8 channel) const;
    double curOffsetRate(quint8 channel) const;
    double curScaling(quint8 channel) const;
    quint8 voltScreenNumber(quint8 channel) const;
    quint8 curScreenNumber(quint8 channel) const;
    // The record as stored, for the per-frame drawing; record 0-9.
    const ChannelSetting &channelSetting(int record) const { return m_records[qBound(0, record, RecordCount - 1)]; }

    // The waves the plotter draws and their headers (0-7 elements, 7 the
    // motor card in slot 8, 8 Math1, 9 Math2); null outside the range.
    const WAVE_DATA_TYPE *voltageWave(int channel) const;
    const WAVE_DATA_TYPE *currentWave(int channel) const;
    const WAVE_DATA_TYPE *torqueWave() const { return buffer(TorqueBuffer); }
    const WAVE_DATA_TYPE *speedWave() const { return buffer(SpeedBuffer); }
    const WAVE_DATA_TYPE *mathWave(int math) const;
    const WAVE_HEADER_TYPE &waveHeader(int header) const;
    float voltRangeValue(int channel) const;
    float curRangeValue(int channel) const;
    // Scratch points of the plotter, PointArraySize of them.
    QPointF *pointArray() const { return m_points.get(); }

    void setGriddingMode(unsigned mode);
    void setWaveStyle(int style);
    void setScalingOn(bool on);
    void setWaveInfoOn(bool on);
    void setWaveScreens(quint8 count);
    void setCursorOn(bool on);
    void setLinkage(bool on);
    void setCursorOneObject(int object);
    void setCursorTwoObject(int object);
    void setCursorOnePosition(int position);
    void setCursorTwoPosition(int position);
    void setWaveAllocMode(unsigned mode);
    void setWaveSource(quint32 mask);
    void setTriggerMode(int mode);
    void setTriggerSlope(int slope);
    void setTriggerLevel(double level);
    void setTriggerSrc(int source);
    // By page channel 0-9 of one side (8 the motor side, 9 the math side).
    void setVoltOffsetRate(int channel, double offset);
    void setVoltScaling(int channel, double scaling);
    void setCurOffsetRate(int channel, double offset);
    void setCurScaling(int channel, double scaling);
    void setVoltScreenNumber(int channel, int screen);
    void setCurScreenNumber(int channel, int screen);
    void setPeriodLength(int microseconds);

    void setWaveWindowShown(bool shown) { m_windowShown = shown; }
    void setCursorOneValue(const double &value) { m_cursorValues[0] = value; }
    void setCursorTwoValue(const double &value) { m_cursorValues[1] = value; }
    void setCursorOneUnit(const QString &unit) { m_cursorUnits[0] = unit; }
    void setCursorTwoUnit(const QString &unit) { m_cursorUnits[1] = unit; }

    // The settings panel the wave window registers; the pages are reached
    // through it by title, the wave-operation model's values too.
    void setSettingsView(View *view);
    View *settingsView() const { return m_settingsView; }
    void updatePage(const QString &page, const QString &objectName, const QString &property, const QVariant &value);
    void retranslatePages();
    // Pushes the all-on/off state of the source mask to the item page.
    void updateAllOnOff();
    // The trigger controls of the form page: mode group on or off, then the
    // slope, source and level controls by the trigger mode and source.
    void setTriggerControlsEnabled(bool on);
    void updateTriggerControls(int mode);
    // The source names of the present elements in element order, then "EXT CLK".
    QStringList triggerSourceList() const;
    // "U1", "I1" ... "I8", "EXT CLK": the full list the stored source numbers.
    static QString triggerSourceName(int source);
    // The present elements' names, the motor's ("Torque1", then "Torque2" in
    // the second motor mode, else "Speed1"), "Math1" and "Math2".
    QStringList cursorChoiceList() const;
    // The name of cursor object 0-17 as the cursor page shows it.
    QString cursorObjectName(int object) const;
    // The time-per-division choices "50us" ... "2s", and a choice in
    // microseconds (-1 for any other text).
    static QStringList timeChoices();
    static int timeChoiceMicroseconds(const QString &text);
    // A time per division as the time choices write it ("200us", "5ms", "2s").
    static QString timeDivisionText(unsigned microseconds);
    // The channel-dependent part of the page fill: rows, lists and masks.
    void updateChannelPages();

    // Sign, number of `digits` characters and a blank-led SI prefix.
    QString formatWithUnitPrefix(double value, int digits, int decimals) const;
    void updateCursorTimeTexts();
    QString screenSpanText() const;

    QString waveMathLabel(bool second) const;
    QString waveMathUnit(bool second) const;
    float waveMathScaleValue(bool second) const;
    int waveMathScaleStatus(bool second) const;

    // The page channel c (0-9) names settings record c below 8, c - 1 above.
    static int recordOfPageChannel(int channel) { return channel < MotorChannel + 1 ? channel : channel - 1; }

public slots:
    void slotDataUpdate();
    void slotTriggerConditionOccur();
    void slotClearWaveData();
    void slotPrecisionChanged(int precision);
    void slotRangeUpdate();
    void slotUpdateRateChanged();
    void slotWaveScreen(QVariant value, int channel);
    void slotWaveTime(QVariant value, int channel);
    void slotInterpolateState(QVariant value, int channel);
    void slotsetC1_Pos(QVariant value, int channel);
    void slotsetC2x_Pos(QVariant value, int channel);
    void slotWaveTriggerMode(QVariant value, int channel);
    void slotWaveTriggerSlope(QVariant value, int channel);
    void slotWaveTriggerSource(QVariant value, int channel);
    void slotWaveTriggerLevel(QVariant value, int channel);
    void slotWaveShowLabel(QVariant value, int channel);
    void slotWaveShowScale(QVariant value, int channel);
    void slotWaveShowStyle(QVariant value, int channel);
    void slotWaveShowBack(QVariant value, int channel);
    void slotWaveMappMode(QVariant value, int channel);
    void slotWaveMappMode_DefineU(int channel, int screenNum);
    void slotWaveMappMode_DefineI(int channel, int screenNum);
    void slotWaveItemAllItem(QVariant value, int channel);
    void setWaveItemVisible(int channel, bool visible);
    void slotWaveLinkageSwitch(QVariant value, int channel);
    void slotWaveC1(QVariant value, int channel);
    void slotWaveC2x(QVariant value, int channel);
    void slotUpdateWidgetsStatus();
    void onTriggerModeChanged(int mode);
    void onTriggerSlopeChanged(int slope);
    void onTriggerSourceChanged(int source);
    void onTriggerLevelChanged(double level);
    void onMotorModeChanged(int mode);
    void onSyncMeasureChanged(int sync);

signals:
    void sigGriddingChanged(int mode);
    void sigWaveStyleChanged(int style);
    void sigHorScaleChanged(bool stat);
    void sigWaveInfoChanged(bool stat);
    void sigMsecDivChanged(GcfgDataWave::TimePerDivs val);
    void sigWaveScreenChanged(uchar num);
    void sigMaxRightChanged(int maxRight);
    void sigLinkageChanged(bool linkage);
    void sigPositionC2Changed(int pos);
    void sigPositionC1Changed(int pos);
    void sigMeasureItemC2Changed(int trend);
    void sigMeasureItemC1Changed(int trend);
    void sigCursorStateChanged(bool stat);
    void sigInterpolateState(bool stat);
    void sigTriggerModeChanged(int mode);
    void sigTriggerSlopeChanged(int slope);
    void sigTriggerSourceChanged(int source);
    void sigTriggerLevelChanged(double level);
    void sigTriggerSrc();
    void sigVoltOffsetRateChanged(uchar channel, double offset);
    void sigCurOffsetRateChanged(uchar channel, double offset);
    void sigVoltScalingChanged(uchar channel, double scaling);
    void sigCurScalingChanged(uchar channel, double scaling);
    void sigWinWaveUpdate();
    void sigWaveItemChanged();
    void sigWaveMappingChanged();
    void sigWavDefineChanged();
    void sigWaveDataUpdated();
    void sigWaveDataClear();
    void PrecisionChanged();

private:
    // Buffers 0-7 U1-U8, 8-15 I1-I8, then torque, speed, Math1, Math2.
    enum BufferIndex { FirstCurrentBuffer = 8, TorqueBuffer = 16, SpeedBuffer = 17, Math1Buffer = 18,
                       Math2Buffer = 19, BufferCount = 20 };

    WAVE_DATA_TYPE *buffer(int index) const { return m_buffers.get() + std::size_t(index) * BufferPoints; }
    bool isHolding() const;
    int copiedPoints() const;
    void refreshWaves();
    void refreshRange(int element, bool voltage, bool current);
    void computeMathWaves();
    void computeMathWave(int math);
    void takeMathHeader(int math, quint32 channelMask);
    void writeCursorPositions(int count);
    void pushCursorPosition(const char *control, int position);
    void writeRecord(const QLatin1String &format, int record, const QVariant &value);
    void defineScreen(int channel, int screenNum, bool voltageSide);
    int cursorObjectOf(const QVariant &value) const;
    void pushForm(const char *control, const char *property, const QVariant &value);
    void pushItem(const QString &control, const char *property, const QVariant &value);
    void pushCursorObjects();
    QString motorCurrentName() const;
    static int currentMotorMode();
    // The source-mask bits of the present elements, the motor card and the
    // math waves, as the channel part of the page fill finds them.
    static quint64 presentChannelMask();

    unsigned m_griddingMode = GridLines;
    int m_waveStyle = 1;
    bool m_scalingOn = true;
    bool m_waveInfoOn = false;
    unsigned m_periodLength = DefaultPeriodLength;
    int m_wavePoints = DefaultWavePoints;
    quint8 m_screens = 1;
    unsigned m_interpolate = 1;
    quint64 m_availableMask = 0;
    bool m_cursorOn = false;
    int m_cursorObjects[2] = {};
    int m_cursorPositions[2] = {};
    bool m_linkage = false;
    int m_maxRight = RightEnd;
    int m_cursorDistance = 0;
    int m_precision = DefaultPrecision;
    QString m_cursorTexts[3];
    double m_cursorValues[2] = {};
    QString m_cursorUnits[2];
    bool m_windowShown = false;
    float m_voltRanges[HeaderCount] = {};
    float m_curRanges[HeaderCount] = {};
    int m_triggerMode = TriggerOff;
    int m_triggerSource = 0;
    int m_triggerSlope = 0;
    double m_triggerLevel = 0.0;
    QMap<int, double> m_prefixScales;
    QMap<double, QString> m_prefixTexts;
    ChannelSetting m_records[RecordCount];
    unsigned m_allocMode = AllocAuto;
    quint32 m_sourceMask = AllSourcesMask;
    std::unique_ptr<WAVE_DATA_TYPE[]> m_buffers;
    // Pairs 0-6 the elements' (U, I); pair 7 (speed, torque) with the motor
    // card in slot 8 at construction, else (U8, I8); pair 8 (Math1, Math2).
    WAVE_DATA_TYPE *m_channelBuffers[ChannelCount][2] = {};
    WAVE_HEADER_TYPE m_headers[HeaderCount] = {};
    std::unique_ptr<QPointF[]> m_points;
    // One per math wave, so that each keeps its parsed expression between frames.
    std::unique_ptr<T835Formula> m_formulas[2];
    View *m_settingsView = nullptr;
};
