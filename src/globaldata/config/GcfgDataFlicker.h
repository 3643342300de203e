#pragma once

#include "GlobalDataTypes.h"
#include "IModule.h"
#include "InstrumentCommands.h"
#include "PacketFormat.h"
#include "ProcessWide.h"
#include "SettingsKeys.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QTimer>

#include <array>
#include <functional>
#include <memory>
#include <vector>

// Settings keys of the flicker display.
namespace FlickerKeys {
constexpr const char *MeasureMode = "GUI/Flicker/MeasureMode_Home";
constexpr const char *DisplayType = "GUI/Flicker/DisplayType_Home";
constexpr const char *IfsCheckDisplay = "GUI/Flicker/IfsCheckDisplay";
constexpr const char *CpfCheckDisplay = "GUI/Flicker/CpfCheckDisplay";
constexpr const char *UnMode = "GUI/Flicker/UnMode";
constexpr const char *ElementsMeasured = "GUI/Flicker/FlickerElemDisplay";
constexpr const char *ElementDisplayed = "GUI/Flicker/EleDisplay";
constexpr const char *JudgeDcOn = "GUI/Flicker/JudgeDcOn";
constexpr const char *JudgeDmaxOn = "GUI/Flicker/JudgeDmaxOn";
constexpr const char *JudgeDtOn = "GUI/Flicker/JudgeDtOn";
constexpr const char *JudgePstOn = "GUI/Flicker/JudgePstOn";
constexpr const char *JudgePltOn = "GUI/Flicker/JudgePltOn";
constexpr const char *DcLimit = "GUI/Flicker/DcLimit";
constexpr const char *DmaxLimit = "GUI/Flicker/DmaxLimit";
constexpr const char *DtLimit = "GUI/Flicker/DtLimit";
// Held as a fraction; the model works in percent.
constexpr const char *OverflowThreshold = "GUI/Flicker/OverflowThreshold";
constexpr const char *PstLimit = "GUI/Flicker/PstLimit";
constexpr const char *PltLimit = "GUI/Flicker/PltLimit";
constexpr const char *IfsMax = "GUI/Flicker/IFSMax";
constexpr const char *Interval = "GUI/Flicker/Period";
constexpr const char *Count = "GUI/Flicker/Count";
constexpr const char *DminThreshold = "GUI/Flicker/DminThreshold";
constexpr const char *UnValue = "GUI/Flicker/Volt";
constexpr const char *Frequency = "GUI/Flicker/Freq";
constexpr const char *CpfGraphElementFormat = "GUI/Flicker/CpfComboxDisplay%1"; // graph 1-16
constexpr const char *FlickerStatus = SettingsKeys::GuiFlickerFlickerStatus.latin1();
constexpr const char *MoveMode = "GUI/Flicker/isMode";
constexpr const char *MoveIndex = "GUI/Flicker/MoveIndex";
constexpr const char *IfsShownMask = "GUI/Flicker/IFSDisMask";
constexpr const char *CpfShownMask = "GUI/Flicker/CPFDisMask";
constexpr const char *CpfElementFormat = "GUI/Flicker/CPFElm/%1/Elm";       // graph 0-15
constexpr const char *CpfPeriodFormat = "GUI/Flicker/CPFPeriod/%1/Period";  // graph 0-15
constexpr const char *FlickerCpfPeriodFormat = "GUI/Flicker/FlickerCPFPeriod%1"; // graph 1-16
// The page of twelve observation periods the numeric tables show, from 1.
constexpr const char *PageIndex = "GUI/Flicker/PageIndex";
} // namespace FlickerKeys

// Instrument commands of the flicker display.
namespace FlickerCommands {
constexpr const char *MeasureMode = "DISPlay:FLICker:MODE %1\n";
constexpr const char *DisplayType = "DISPlay:FLICker:WINDow %1\n";
constexpr const char *UnMode = "DISPlay:FLICker:PARA:VOLT:MODE %1\n";
constexpr const char *UnValue = "DISPlay:FLICker:PARA:VOLT:VALUe %1\n";
constexpr const char *Frequency = "DISPlay:FLICker:PARA:FREQ %1\n";
constexpr const char *DminThreshold = "DISPlay:FLICker:PARA:DMIN %1\n";
constexpr const char *Interval = "DISPlay:FLICker:PARA:INTerval %1\n";
constexpr const char *Count = "DISPlay:FLICker:PARA:COUNT %1\n";
constexpr const char *LimitValue = "DISPlay:FLICker:LIMit:VALUe %1,%2\n";
constexpr const char *LimitSwitch = "DISPlay:FLICker:LIMit:SWITch %1,%2\n";
constexpr const char *DtLimit = ":FLICker:DT:LIMit %1,%2\n";
constexpr const char *IfsMax = "DISPlay:FLICker:IFSMax %1\n";
constexpr const char *IfsShown = ":FLICker:IFS%1:STATe %2\n";
constexpr const char *IfsShownAll = ":FLICker:IFS:ALL:STATe %1\n";
constexpr const char *CpfShown = ":FLICker:CPF%1:STATe %2\n";
constexpr const char *CpfShownAll = ":FLICker:CPF:ALL:STATe %1\n";
constexpr const char *CpfElement = ":FLICker:CPF%1:ELEMent %2\n";
constexpr const char *CpfElementAll = ":FLICker:CPF:ALL:ELEMent %1\n";
constexpr const char *CpfPeriod = ":FLICker:CPF%1:NVALue %2\n";
constexpr const char *MoveTo = ":FLICker:MOVe %1\n";
constexpr const char *ElementDisplayed = ":FLICker:DISPlay:ELEMent %1\n";
constexpr const char *ElementMeasured = ":FLICker:ELEMent%1 %2\n";
constexpr const char *OperateReset = InstrumentCommands::FlickerReset.latin1();
constexpr const char *OperateInitialize = "DISPlay:FLICker:OPERate INIT\n";
constexpr const char *OperateStart = "DISPlay:FLICker:OPERate STARt\n";
constexpr const char *IfsDataQuery = ":FLIcker:IFS:DATA?\n";
} // namespace FlickerCommands

// Judgement and input limits of the flicker settings page.
double clampDouble(double value, double low, double high);
int clampInt(int value, int low, int high);
// low - 1e-5 <= value <= high + 1e-5
bool isInRangeTolerant(double value, double low, double high);
bool fuzzyEqual(double a, double b);
bool isInRange(int value, int low, int high);

// The model behind the flicker display, saver and report: the flicker
// settings of the instrument (stored, sent and announced on change), the run
// state of the flicker measurement per element, and every measured result the
// displays read. The instrument computes all flicker values; the model only
// keeps them.
class GcfgDataFlicker : public IModule, public ProcessWide<GcfgDataFlicker>
{
    Q_OBJECT

public:
    static constexpr const char *ModuleName = "Flicker Module";

    static constexpr int ElementCount = GlobalData::ElementCount;
    static constexpr int PeriodCount = 100;
    static constexpr int DmaxPeriodCount = 24;
    static constexpr int CpfGraphCount = 16;
    static constexpr int IfsGraphCount = 8;
    static constexpr int CpfBlockBytes = 12000;
    static constexpr int IfsSampleCapacity = 7500;
    static constexpr int IfsRequestIntervalMs = 1500;
    static constexpr int IfsRequestLimit = 3;
    static constexpr int StateCodeBase = 900;
    // Flicker data packets.
    static constexpr qint32 CpfSubType = 9;
    static constexpr qint32 PeriodTableSubType = 42;
    static constexpr qint32 PeriodTableUpdateSubType = 43;
    static constexpr qint32 CountSubType = 44;
    static constexpr qint32 IfsSubType = 45;
    static constexpr int IfsChunkMaxBytes = 30000;

    // Run states of an element; Completed is a flag of its own.
    enum RunState {
        StateReset = 0,
        StateInitializing = 1,
        StateReady = 2,
        StateRunning = 3,
    };
    // Run controls of the flicker window.
    enum Operation {
        OperateReset = 0,
        OperateInitialize = 1,
        OperateStart = 3,
    };
    enum MeasureMode {
        FlickerMode = 0,
        DmaxMode = 1,
    };
    // The judged quantity.
    enum TargetMeasured {
        TargetDc = 0,
        TargetDmax = 1,
        TargetDt = 2,
        TargetPst = 3,
        TargetPlt = 4,
    };
    Q_ENUM(TargetMeasured)

    explicit GcfgDataFlicker(QObject *parent = nullptr);
    ~GcfgDataFlicker() override;

    QString moduleName() const override { return QString::fromLatin1(ModuleName); }
    void guiInit() override;

    // Reloads every setting from the store and discards all results.
    void cfgDataInit();
    void initMeasureState();
    void resetResults();

    void setMeasureMode(int mode);
    void setDisplayType(int type);
    void setUnMode(int mode);
    void setUnValue(double volts);
    void setFreq(int choice);
    void setDminThreshold(double threshold);
    void setInterval(int interval);
    void setCount(int count);
    void setDcLimit(double limit);
    void setDmaxLimit(double limit);
    void setPstLimit(double limit);
    void setPltLimit(double limit);
    void setDtLimit(int milliseconds);
    void setOverflowThreshold(double percent);
    void setJudgeDcOn(bool on);
    void setJudgeDmaxOn(bool on);
    void setJudgeDtOn(bool on);
    void setJudgePstOn(bool on);
    void setJudgePltOn(bool on);
    void setIFSMax(int maximum);
    void setIFSDisplayed(int graph, bool shown);
    void setIFSDisplayedAll(bool shown);
    void setCPFDisplayed(int graph, bool shown);
    void setCPFDisplayedAll(bool shown);
    void setCPFElement(int graph, int element);
    void setCPFElementAll(int element);
    void setCPFPeriod(int graph, int period);
    void setMoveIndex(int period);
    void setElmDisplayed(int element);
    void setElmMeasured(int element, bool on);
    void setOperate(int operation);
    void setDivTime(int divTime);
    void setDmaxRestarted(bool restarted) { m_dmaxRestarted = restarted; }
    void clearCompletedFlags();

    int getMeasureMode() const { return m_measureMode; }
    int getDisplayType() const { return m_displayType; }
    int getUnMode() const { return m_unMode; }
    int getFreq() const { return m_freq; }
    int getCount() const { return m_count; }
    int getInterval() const { return m_interval; }
    int getMoveIndex() const { return m_moveIndex; }
    int getDivTime() const { return m_divTime; }
    int getIFSMax() const { return m_ifsMax; }
    int getDtLimit() const { return m_dtLimit; }
    double getDcLimit() const { return m_dcLimit; }
    double getDmaxLimit() const { return m_dmaxLimit; }
    double getPstLimit() const { return m_pstLimit; }
    double getPltLimit() const { return m_pltLimit; }
    double getOverflowThreshold() const { return m_overflowThreshold; }
    double getDminThreshold() const { return m_dminThreshold; }
    double getUnValue() const { return m_unValue; }
    bool getJudgeDcOn() const { return m_judgeDcOn; }
    bool getJudgeDmaxOn() const { return m_judgeDmaxOn; }
    bool getJudgeDtOn() const { return m_judgeDtOn; }
    bool getJudgePstOn() const { return m_judgePstOn; }
    bool getJudgePltOn() const { return m_judgePltOn; }
    // Plt is not part of the judgement of all.
    bool isJudgeAllOn() const { return m_judgeDcOn && m_judgeDmaxOn && m_judgeDtOn && m_judgePstOn; }
    double getLimitValue(int type) const;
    quint32 getIFSDisMask() const { return m_IFSDisplayedMask; }
    quint32 getCPFDisMask() const { return m_CPFDisplayedMask; }
    void getCPFElements(int out[CpfGraphCount]) const;
    void getCPFPeriods(int out[CpfGraphCount]) const;
    int getElmDisplayed() const { return m_elmDisplayed; }
    // Limits the measured mask to the present elements, keeps and returns it.
    quint32 getElmMeasured();
    // The displayed element, re-chosen from the measured mask when it is not
    // an element.
    int checkDisplayElement();
    void buildMeasuredElementList();
    int getDmaxCount(int element) const;
    int getCurrentDmaxCount() const;
    int getCurrentElementState() const;
    int getCurrentElementValue() const;
    // 0 while no flicker measurement is in progress; other models lock their
    // settings otherwise.
    int getMeasureStatus() const;
    bool measureCompleted() const;
    bool isDmaxFinished24() const { return m_dmaxFinished24; }
    bool isMoveMode() const { return m_moveMode; }
    bool isUserStarted() const { return m_userStarted; }
    void setUserStarted(bool started) { m_userStarted = started; }
    // When the flicker window started the measurement, for the flicker report.
    void setStartTime(const QDateTime &time) { m_startTime = time; }
    QDateTime startTime() const { return m_startTime; }
    int getFlickerCount() const { return m_flickerCount; }
    void setFlickerCount(int count) { m_flickerCount = count; }
    double getDmaxMeanValue(int element) const;
    double getDmaxAverage(int element, int type) const;
    double getElementUn(int element) const;
    int runState(int element) const;
    int dmaxState(int element) const;
    int measuredCount() const { return m_measuredCount; }
    int measuredElement(int index) const;

    // Flicker data packets, by subtype.
    void receiveCPFData(const PACKET_DATA_S *packet);
    void receivePeriodData(const PACKET_DATA_S *packet);
    void updatePeriodData(const PACKET_DATA_S *packet);
    void updateFlickerCount(const PACKET_DATA_S *packet);
    void receiveIFSData(const PACKET_DATA_S *packet);
    // Element -> the distinct CPF periods its shown graphs ask for, in graph order.
    QMap<int, QList<int>> cpfRequestMap() const;

    // Per-frame update of one element.
    void copyCurrentRecord(int element);
    void updateDataFlickerMode(int element);
    void updateDataDmaxMode(int element);

    // The flicker window redraws its progress and run state through this.
    void setInfoDisplayUpdater(std::function<void()> updater) { m_infoDisplayUpdater = std::move(updater); }

    // Results, as the flicker window and saver read them.
    const FLICKER_RECORD_TYPE &currentRecord(int element) const;
    // Null while period `period` of the element has no record.
    const FLICKER_RECORD_TYPE *periodRecord(int element, int period) const;
    // Whether the period's Pst and the Plt are in. The instrument reports no
    // such flags, so they follow from what it does report: a received period
    // record carries its period's Pst; Plt is in once the period closes the
    // observation count, or once the element's measurement has completed.
    bool isPstReady(int element, int period) const;
    bool isPltReady(int element, int period) const;
    const std::vector<float> &ifsData(int element) const;
    const quint8 *cpfData(int element, int period) const;
    int cpfPointCount(int element, int period) const;
    bool isPeriodDone(int element, int period) const;
    int currentPeriod(int element) const { return getDmaxCount(element); }
    int packetNumber(int element) const;
    bool isCompleted(int element) const;
    int dmaxValueCount(int element) const;
    double dmaxValue(int type, int element, int period) const;

    // Test seam: the IFS queries come this far apart instead of 1.5 s.
    void setIfsRequestInterval(int milliseconds) { m_ifsRequestTimer.setInterval(milliseconds); }
    bool isRequestingIfsData() const { return m_ifsRequestTimer.isActive(); }

public slots:
    void slotDataUpdate();
    void onFlickerStateChanged(int stateCode);
    void onRecevicePackets(PACKET_DATA_S *packet);
    void onStartRequestIFSData();
    void onRequestData();

signals:
    void sigInitConnect();
    void sigStatusChanged();
    void sigDisplayTypeChanged();
    void sigMeasureModeChanged();
    void sigIFSDisplayed();
    void sigCPFDisplayed();
    void sigDivTimeChanged();
    void sigCPFElmChanged();
    void sigCPFPeriodChanged();
    void sigIFSMaxChanged();
    void sigPeriodToMoveChanged();
    void sigElmDisplayed();
    void sigElmMeasured();
    void sigUnModeChanged();
    void sigUnValueChanged();
    void sigFreqChanged();
    void sigDminChanged();
    void sigIntervalChanged();
    void sigCountChanged(int count);
    void sigVoltThresholdChanged();
    void sigLimitSwitch(GcfgDataFlicker::TargetMeasured target);
    void sigLimitValueChanged();
    void sigDmaxChanged();
    void sigPckDataUpdate();
    void sigUpdateFreqAndUn();
    void sigCPFDataUpdate();
    void sigUserReset();
    void sigUserInitialize();
    void sigUserRun();
    void sigReady();
    void sigCompleted();
    void sigDmaxFinished24();
    void sigStatueChange();
    void sigElementUpdate();
    void sigFlickerStateChanged();
    void sigUpdateFlickerPage();
    void sigUpdateCPFPeriod(bool isConnected);
    void sigUpdateMoveTo(bool isConnected);

private:
    // What the locking pages read of the run: its state, the element shown and
    // which elements completed.
    quint64 statusKey() const;
    // Tells the locking pages the run's state.
    void announceStatus();
    using DmaxTable = double[ElementCount][DmaxPeriodCount];

    static bool isElement(int element) { return element >= 0 && element < ElementCount; }
    static bool hasElement(quint32 mask, int element) { return isElement(element) && (mask & (1u << element)); }
    static quint32 presentElements();
    static int lowestElement(quint32 mask);
    const DmaxTable *dmaxTable(int type) const;

    void send(const QString &command) const;
    void setLimitValue(double &member, double value, const char *key, const char *quantity);
    void setJudge(bool &member, bool on, const char *key, const char *quantity, TargetMeasured target);
    void sendDtLimit();
    void storeCpfElements() const;
    void storeCpfPeriods() const;
    void appendMeasuredElement(int element);
    void clearElementProgress(int element);
    void operateReset();
    void operateInitialize();
    void operateStart();
    const ELEMENT_DATA_TYPE *elementData(int element) const;
    void storePeriodTable(int element, const PACKET_DATA_S *packet);
    void takeIfsBlock(int element, const ELEMENT_DATA_TYPE &data);
    // What both modes do first with a running element's frame; true for the displayed element.
    bool takeRunningRecord(int element, int period, const ELEMENT_DATA_TYPE &data);
    void storePeriodRecord(int element, int period, const FLICKER_RECORD_TYPE &record);
    void finishDmaxPeriod(int element, int period, const FLICKER_RECORD_TYPE &record);

    // Settings.
    int m_elmDisplayed = 0;
    bool m_judgeDcOn = true;
    bool m_judgeDmaxOn = true;
    bool m_judgeDtOn = true;
    bool m_judgePstOn = true;
    bool m_judgePltOn = true;
    double m_dcLimit = 3.3;
    double m_dmaxLimit = 4.0;
    int m_dtLimit = 500;
    double m_pstLimit = 1.0;
    double m_pltLimit = 0.65;
    double m_overflowThreshold = 3.3;
    int m_measureMode = FlickerMode;
    quint32 m_elmMeasured = 0xFF;
    int m_unMode = 1;
    int m_freq = 0;
    double m_unValue = 230.0;
    double m_elementUn[ElementCount] = {};
    double m_dminThreshold = 0.1;
    int m_count = 12;
    int m_interval = 60;
    int m_moveIndex = 0;
    int m_displayType = 0;
    int m_divTime = 1000;
    int m_ifsMax = 1000;
    quint32 m_IFSDisplayedMask = 0xFF;
    quint32 m_CPFDisplayedMask = 0xFFFF;
    std::array<int, CpfGraphCount> m_cpfPeriods{};
    std::array<int, CpfGraphCount> m_cpfElements{};
    int m_lastOperation = -1;

    // Run state and results.
    int m_flickerState[ElementCount] = {};
    int m_dmaxState[ElementCount] = {};
    int m_curPeriod[ElementCount] = {};
    int m_pckNumOfPeriod[ElementCount] = {};
    FLICKER_RECORD_TYPE m_currentRecord[ElementCount] = {};
    // The two large stores live on the heap, allocated once with the model.
    std::unique_ptr<FLICKER_RECORD_TYPE[][PeriodCount]> m_periodRecords;
    std::vector<const FLICKER_RECORD_TYPE *> m_periodRecordIndex[ElementCount];
    float m_ifsBlock[GlobalData::FlickerIfsBlockSamples] = {};
    std::vector<float> m_ifsData[ElementCount];
    std::unique_ptr<quint8[][PeriodCount][CpfBlockBytes]> m_cpfData;
    bool m_periodDone[ElementCount][PeriodCount] = {};
    int m_cpfPointCount[ElementCount][PeriodCount] = {};
    bool m_completed[ElementCount] = {};
    // The run's state as the locking pages last heard of it.
    quint64 m_announcedStatus = ~quint64(0);
    int m_measuredCount = 0;
    int m_measuredList[ElementCount] = {};
    int m_initFrameCount[ElementCount] = {};
    int m_flickerStatus = StateReset;
    bool m_dmaxFinished24 = false;
    DmaxTable m_dmaxValues = {};
    DmaxTable m_dcValues = {};
    DmaxTable m_dtValues = {};
    DmaxTable m_pstValues = {};
    DmaxTable m_pltValues = {};
    double m_dmaxSum[ElementCount] = {};
    int m_dmaxCount[ElementCount] = {};
    bool m_moveMode = false;
    int m_flickerCount = 0;
    bool m_dmaxRestarted = false;
    bool m_userStarted = false;
    QDateTime m_startTime;
    int m_dmaxPeriodsDone = 0;
    double m_startUn[ElementCount] = {};
    double m_startFreq[ElementCount] = {};
    QTimer m_ifsRequestTimer;
    int m_ifsRequestCount = 0;
    bool m_cpfPeriodPending = false;
    std::function<void()> m_infoDisplayUpdater;
    // Read on every frame: lower case as the store keeps it, so the look-up copies nothing.
    QString m_elementsMeasuredKey;
    int m_flickerUpdates = 0;
    int m_dmaxUpdates = 0;
};
