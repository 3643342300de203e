#pragma once

#include "GPowerAnalyzerBase.h"
#include "UserDefEvent.h"

#include <QList>
#include <QMap>
#include <QMutex>
#include <QPair>
#include <QStringList>
#include <QTimer>

#include <functional>

// The live instrument's analyzer: filled by the data hub on every frame and
// configuration packet; adds range status, user-defined function results and
// events, range texts, the data time and the signals the program exchanges.
class GPowerAnalyzer : public GPowerAnalyzerBase, public UserDefEventContext
{
    Q_OBJECT

public:
    static constexpr int UserEventCount = 8;
    static constexpr int UserFunctionCount = 20;
    // The reference screen the plotters scale their fonts and spacing to: a
    // 1280 x 800 screen whose plot area takes these fractions of it.
    static constexpr int ReferenceScreenWidth = 1280;
    static constexpr int ReferenceScreenHeight = 800;
    static constexpr double ReferencePlotWidthFraction = 0.845;
    static constexpr double ReferencePlotHeightFraction = 0.846;
    static constexpr double referencePlotWidth() { return ReferenceScreenWidth * ReferencePlotWidthFraction; }
    static constexpr double referencePlotHeight() { return ReferenceScreenHeight * ReferencePlotHeightFraction; }

    struct USER_FUNCTION_RESULT_TYPE
    {
        qint32 status;
        float value;
    };
    enum UserFunctionStatus { UserFunctionValid = 0, UserFunctionNoValue = 1, UserFunctionOverflow = 2 };

    static GPowerAnalyzer *instance();
    static GPowerAnalyzerBase *displayAnalyzer(bool forceLive);
    // The process-wide current analyzer, whose spectra the FFT display reads:
    // the live one until another is set, and again once that one is gone.
    static GPowerAnalyzerBase *currentAnalyzer();
    static void setCurrentAnalyzer(GPowerAnalyzerBase *analyzer);

    // Takes the element, wiring-group and motor objects that the program start
    // published (ProcessObjects, SystemObjects.h) into the analyzer's tables (the
    // live analyzer does not own them) and follows device changes with its range tables.
    void attachSystemObjects();
    // Publishes the given objects process-wide, then attaches them: the program
    // start's one step, also taken by fixtures that build their own objects.
    void bindObjects(GsysElementNormal *const elements[GlobalData::ElementCount],
                     GsysWiringGroup *const groups[GlobalData::WiringGroupCount], GsysElementMotor *motor);

    void applyConfig(const CONFIG_TABLE_TYPE *table) override;
    void harmonicOrderRange(int &min, int &max) override;
    bool userFunctionEntry(unsigned index, int *status, float *value) const override;
    bool setUserFunctionResult(const USER_FUNCTION_RESULT_TYPE *result, int index);

    void setDataTime(qint64 milliseconds);
    void setClockToInstrument() { m_clockState = 2; }
    // The clock shows the computer's time again.
    void setClockToComputer() { m_clockState = 0; }
    unsigned updateInterval() const;
    // The instrument's data disk size in GB ("GUI/RawData/allSize").
    unsigned hddSizeGB() const;

    // Ranges of element 0-7, by the board type of its configuration.
    unsigned getVoltageMaxRange(int element) const;
    unsigned getCurrentMaxRange(int element) const;
    static unsigned getExtSensorMaxRange();
    const float *voltageRangeTable(int element) const;
    const float *currentRangeTable(int element) const;
    float voltageRangeValue(int element, unsigned index, int factor) const;
    float currentRangeValue(int element, unsigned index, int factor) const;
    float extSensorRangeValue(int element, unsigned index, int factor) const;
    int crestFactorMultiplier() const;
    quint16 voltageRangeIndex(int element) const;
    quint16 currentRangeIndex(int element) const;
    bool rangeValues(int element, float *voltage, float *current) const;
    void scaledRangeValues(int element, float *voltage, float *current) const;
    QPair<QStringList, QStringList> rangeTexts(int element, bool fromBoardConfig) const;
    void updateRangeTexts();
    QStringList voltageRangeTexts(int element) const;
    QStringList currentRangeTexts(int element) const;
    void setRatedFreq(unsigned mask, float frequency);
    quint32 ratedFreqElementMask() const { return m_ratedFreqElementMask; }
    void addRatedFreqElements(unsigned firstElement);

    // The motor slot's range from the connected device's tables; a code beyond
    // the table (or before the device is known) gives 0.
    float connectedVoltageRangeValue(quint32 code) const;
    float connectedCurrentRangeValue(quint32 code, bool extSensor) const;

    // Per-frame range state, written by the data hub.
    void setRangeStatus(int element, quint32 voltageStatus, quint32 currentStatus);
    quint32 voltageRangeStatus(int element) const;
    quint32 currentRangeStatus(int element) const;
    void setAutoRange(int element, bool voltageAuto, bool currentAuto);
    bool voltageAutoRange(int element) const;
    bool currentAutoRange(int element) const;

    int possibleWiringGroupCount() const { return wiringGroupCapacityOf(m_header.elementMask); }
    QList<int> elementList(int groupNumber) const { return m_groupElements.value(groupNumber); }
    // How many present elements share the element's wiring group; 1 for an
    // element in no group.
    int wiringElementCount(int element) const;
    int setWiringGroup(GpckDataBasicItem::E_BoardSlot slot, ZentoWiringGroupType type);
    // Marks the present elements among firstElement and the two after it as
    // members of a two-wattmeter group; marks are never taken back.
    void markGroupElements(int firstElement);
    quint32 elementMarkMask() const { return m_elementMarkMask; }

    UserDefEvent *userEvent(int index) const;
    int lvrtFrequencyFlag() const { return m_lvrtFrequencyFlag; }
    void setLvrtFrequencyFlag(int flag) { m_lvrtFrequencyFlag = flag; }

    // The motor model's mode (1 selects the second motor scaling set); the
    // motor configuration model installs the source.
    void setMotorModeSource(std::function<int()> source) { m_motorMode = std::move(source); }
    // 0 (one motor) until the motor model installs its source.
    int motorMode() const { return m_motorMode ? m_motorMode() : 0; }

    QString itemName(int item) const override;
    bool eighthSlotIsPowerCard() const override;

public slots:
    void updateRangeByCurrentDevice(QString tmpDevice);
    void updateElementWiringId();
    void slotSetDateTimeShowConnecting() { m_clockState = 1; }

signals:
    void sigPLLSrcChanged();
    void sigSyncSrcChanged();
    void sigUpdateRateChanged();
    void sigMarkElementDisplay();
    void sigDeviceConnected(QString device);
    void updateWidgetsByInetgStoreStatus();
    void updateWidgetsByFlickerStatus();
    void MaxHarOrderChanged(int order);
    void MinHarOrderChanged(int order);
    void wiringChanged(int wiringNumber, int elementStart = -1, int elementCount = -1);
    void currentExtChanged(int element, bool state);

private:
    GPowerAnalyzer();
    const ELEMENT_BOARD_CONFIG_TYPE *boardConfig(int element) const;

    USER_FUNCTION_RESULT_TYPE m_userFunctionResults[UserFunctionCount] = {};
    mutable QMutex m_userFunctionMutex;
    int m_lvrtFrequencyFlag = -1;
    quint32 m_voltageRangeStatus[GlobalData::ElementCount] = {};
    quint32 m_currentRangeStatus[GlobalData::ElementCount] = {};
    bool m_voltageAutoRange[GlobalData::ElementCount] = {};
    bool m_currentAutoRange[GlobalData::ElementCount] = {};
    quint32 m_ratedFreqElementMask = 0;
    quint32 m_elementMarkMask = 0;
    QMap<int, QList<int>> m_groupElements;
    UserDefEvent *m_events[UserEventCount] = {};
    QStringList m_voltageRangeTexts[GlobalData::ElementCount];
    QStringList m_currentRangeTexts[GlobalData::ElementCount];
    // Sizes of the connected device's voltage, current and external-sensor
    // tables: 0 until the device is known.
    quint32 m_connectedVoltageCount = 0;
    quint32 m_connectedCurrentCount = 0;
    quint32 m_connectedExtSensorCount = 0;
    QTimer m_timers[2];
    std::function<int()> m_motorMode;
};
