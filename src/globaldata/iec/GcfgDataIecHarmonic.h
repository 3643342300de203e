#pragma once

#include "GcfgDataBase.h"
#include "IecMeasureData.h"
#include "ProcessWide.h"

#include <QColor>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

struct PACKET_DATA_S;

// The model behind the IEC harmonic display, its settings page and the IEC
// report and file: the display settings (stored under "GUI/IEC...", sent to
// the instrument and announced on change), the measurement run (kept in the
// main window's configuration, so that every other display can lock while it
// lasts) and the running maximum and mean of the instrument's IEC records.
class GcfgDataIecHarmonic : public GcfgDataBase, public ProcessWide<GcfgDataIecHarmonic>
{
    Q_OBJECT

public:
    static constexpr const char *ModuleName = "IECHarmonic Module";
    static constexpr int ElementCount = IecMeasure::ElementCount;
    // Items 0 to 7 are elements 1 to 8; 8 to 15 the second quantity of the same elements.
    static constexpr int ObjectCount = 16;
    static constexpr int StateItemCount = 16;
    // Power-spectrum orders, start and end at least RangeMinSpan apart.
    static constexpr int RangeMaxPoint = 1280;
    static constexpr int RangeMinSpan = 10;
    // Element ratings are accepted in (0, RatingMax].
    static constexpr float RatingMax = 10000.0f;
    // Function codes of the state items beside the measurement items.
    static constexpr int PllSourceFunction = 0;
    static constexpr int FrequencyFunction = 1000;

    // The number is also the one sent to start (0) or stop (1) a run.
    enum IECMeasureState {
        IEC_MEASURE_START = 0,
        IEC_MEASURE_STOP = 1,
    };
    enum DisplayFormat { FormatAll = 0, FormatGraph = 1, FormatList = 2, FormatState = 3 };
    enum EquipmentClass { ClassA = 0, ClassB = 1, ClassC1 = 2, ClassC2 = 3, ClassD = 4 };

    explicit GcfgDataIecHarmonic(QObject *parent = nullptr);
    ~GcfgDataIecHarmonic() override;

    QString moduleName() const override { return QString::fromLatin1(ModuleName); }
    void guiInit() override;
    // Reloads every "GUI/IEC" setting; sends and announces nothing.
    void cfgDataInit();

    void setIECClass(int cls);
    void setShowMode(unsigned format);
    void setIECMode(int mode);
    void setIECFrequency(int frequency);
    void setListMode(int mode);
    void setPowerBackGroundStyle(int style);
    void setPowerShowMode(int mode);
    void setPowerScaleOn(bool on);
    void setListObjectIndex(int index);
    void setPowerObjectIndex(int index);
    void setChannelUINumber(unsigned element);
    void setChannelPQNumber(unsigned element);
    // Only while connected; a range narrower than RangeMinSpan is widened.
    void setPowerStarPoint(int start);
    void setPowerEndPoint(int end);
    // Element 0 to 7, or 8 for all of them.
    void setChannelVolt(unsigned element, float volts);
    void setChannelCurrent(unsigned element, float amperes);
    void setIECDisplay(bool on);
    void setItemNo(unsigned item);
    void setItemFunction(unsigned item, unsigned function);
    void setMeasureTime(unsigned seconds);
    void setMeasureState(IECMeasureState state);
    static void setSelectElements(unsigned mask);

    unsigned getPowerObjectIndex() const { return powerObjectIndex; }
    unsigned getListObjectIndex() const { return listObjectIndex; }
    unsigned getIECClass() const { return iecClass; }
    unsigned getShowMode() const { return showMode; }
    unsigned getIECMode() const { return iecMode; }
    unsigned getIECFrequency() const { return frequency; }
    unsigned getListMode() const { return listMode; }
    unsigned getPowerBackGroundStyle() const { return backgroundStyle; }
    unsigned getPowerShowMode() const { return powerShowMode; }
    bool isPowerScaleOn() const { return powerScaleOn; }
    int getPowerStarPoint() const { return powerStartPoint; }
    int getPowerEndPoint() const { return powerEndPoint; }
    unsigned getChannelUINumber() const { return channelUINumber; }
    unsigned getChannelPQNumber() const { return channelPQNumber; }
    bool getIECFlage() const { return iecFlag; }
    bool isMeasureParamEditable() const { return measureParamEditable; }
    // The rated voltage and current of element 0 to 7; 0 for another element.
    float getChannelVolt(unsigned element) const { return element < unsigned(ElementCount) ? channelVolt[element] : 0.0f; }
    float getChannelCurrent(unsigned element) const
    {
        return element < unsigned(ElementCount) ? channelCurrent[element] : 0.0f;
    }
    unsigned getItemNo() const;
    // The stored function of a state item, its default when none (or an
    // unknown code) is stored; 0 for an item outside 0 to 15.
    unsigned getItemFunction(int item) const;
    QMap<int, int> getItemFunctionList() const { return itemFunctionList; }
    // The ranges x 1000 taken at the last start; false for an element above 7.
    bool getStartRanges(unsigned element, float *voltRange, float *currentRange) const;
    QDateTime getMeasureStartTime() const { return measureStartTime; }
    unsigned getMeasureIecMode() const { return measureIecMode; }

    // Any value but IEC_MEASURE_STOP means a run is under way.
    static int getMeasureState();
    static unsigned getMeasureTime();
    static unsigned getSelectElements();
    // No integration, store, flicker, cycle, synchronous measurement or LVRT
    // data holds the instrument.
    static bool isIecEnabled();
    static bool isIECAvailable() { return isIecEnabled(); }
    // Sends the stored class again when it differs from the model's.
    void reapplyIECClass();

    // Saving and printing are allowed once a measurement was stopped, until a reset.
    bool canSaveResults() const { return m_resultsSavable; }
    // A newly connected device has no stopped measurement of its own yet.
    void forgetStoppedMeasurement() { m_resultsSavable = false; }

    // The record of an element: mode 0 its maximum, any other its mean; all
    // zero before its first record and for an element outside 0 to 7.
    IEC_ELEMENT_DATA getMeasureData(int element, int mode) const;

    // The live values of the elements on screen, reloaded on every refresh.
    static constexpr int StateValueCount = 7;
    struct LiveValues
    {
        float peakVoltRange;
        float peakCurrentRange;
        // Uthd, Ithd, Pthd, Uthf, Ithf, Utif, Itif.
        float stateValues[StateValueCount];
        // Entry k is harmonic order k (entry 0 the DC component).
        float uHarmonics[IecMeasure::HarmonicEntries];
        float iHarmonics[IecMeasure::HarmonicEntries];
        float uInterHarmonics[IecMeasure::HarmonicEntries];
        float iInterHarmonics[IecMeasure::HarmonicEntries];
        float uBands[IecMeasure::BandEntries];
        float iBands[IecMeasure::BandEntries];
        // |λ| of the element's power record.
        float lambda;
        unsigned harmonicCount;
        unsigned interHarmonicCount;
        unsigned bandCount;
        float spectrumPMax;
        float spectrumQMax;
        unsigned spectrumCount;
        unsigned spectrumValid;
    };
    const LiveValues &liveValues() const { return live; }
    const std::vector<double> &spectrumP() const { return m_spectrumP; }
    const std::vector<double> &spectrumQ() const { return m_spectrumQ; }
    // Some present element has live harmonics.
    bool hasIECData() const;

    // The texts of the report and the lists; "------" where nothing applies.
    QString harmonicValueText(int element, unsigned b, int mode) const;
    // "Pass", "Fail", "------", or empty for an unknown class, for harmonic entry b.
    QString judgementText(int element, int b, int mode) const;
    // The class's limit of odd order 2h + 1 (kind 2) or even order 2h + 2 (kind 6).
    QString limitText(int h, int kind) const { return classLimitText(iecClass, h, kind); }
    // The same text for class `cls`, whatever class the module holds.
    QString classLimitText(unsigned cls, int h, int kind) const;
    // One harmonic order as its judgement weighs it: the order's current, the
    // fundamental's, |λ| and the element's active power.
    struct OrderReading
    {
        double value;
        double fundamental;
        double lambda;
        double power;
    };
    // The judgement of order 2 to 40 in class `cls` on `element`, one rule for
    // the report and the lists: "------" where the class sets no limit or the
    // element is over range (class C2), empty for an unknown class.
    QString judgeOrder(unsigned cls, int element, int order, const OrderReading &reading) const;
    static constexpr int OddOrderKind = 2;
    static constexpr int EvenOrderKind = 6;
    // One rule for report and lists: a value passes up to its limit, with a
    // millionth for the single-precision values; NaN fails.
    static bool withinLimit(double value, double limit);

    QString itemName(int function) const;
    QString itemUnit(int function) const;
    QString itemValueText(int element, unsigned function) const;
    QString stateValueText(int function) const;
    QString harmonicHeaderText() const;
    QString interHarmonicHeaderText() const;
    // Graph colours by item; report colours by element (white when the report prints without colour).
    QColor getItemColor(int index) const;
    QColor getElementColor(int element) const;

    // The numeric display's value text of an item (element, function, order)
    // and its over-range flags of an element; installed at program start, as
    // that library builds on this one.
    using NumericValueText = std::function<QString(int element, int function, int order)>;
    using OverRangeFlags = std::function<void(int element, bool *voltageOver, bool *currentOver)>;
    static void setNumericRules(NumericValueText valueText, OverRangeFlags overRange);

public slots:
    void slotDataUpdate() override;
    // The instrument was initialised or the device is let go: the run ends and
    // its results are dropped.
    void onsigSystemInit();
    // Folds an IEC measurement packet into every present element's maximum and mean.
    void onUpdateIECMeasureData(PACKET_DATA_S *packet);
    // Only present elements stay chosen for the report and file.
    void onClearUnvalidBoard();

signals:
    void sigIECPowerSpectrumschanged(int mode);
    void sigIECHarmGroupchanged(int mode);
    void sigIECDisplayFormatChanged(int mode);
    void sigIECClassChanged(int mode);
    void sigIECstandardChanged(int mode);
    void sigIECfrequencyChanged(int mode);
    void sigIEChrmlistChanged(int mode);
    void sigIECGraticuleChanged(int mode);
    void sigIECInterpolateStyleChanged(int style);
    void sigIECScaleChanged(bool stat);
    void sigIECPosChanged(QString pos);
    void sigIECStartPosNum(QString startpos);
    void sigIECEndPosNum(QString endpos);
    void sigIECChannel_VChanged(uint channelNum, float mode);
    void sigIECChannel_CChanged(uint channelNum, float mode);
    void sigIECSpecifiedValueChanged();
    // Emitted by the IEC window right after it set the run state.
    void sigIECMeasureStateChanged(int state);
    void sigIECMeasureParamChanged();

private:
    // The sums of the accumulated values, kept in double so that a day of
    // records still averages to the value measured.
    struct SumRecord
    {
        quint64 harmonicCount = 0;
        double values[IecMeasure::AccumulatedValues] = {};
    };

    void sendCommand(QLatin1String command, const QString &argument) const;
    bool acceptsRangeChange(int point) const;
    QString rangeText() const;
    void storeRating(float *ratings, QLatin1String keyFormat, unsigned element, float value);
    void clearAccumulators();
    void foldRecord(int element, const IEC_ELEMENT_DATA &record);
    void resetLiveValues();
    void buildColours();
    void loadHarmonics(int element);
    void loadInterHarmonics(int element);
    void loadBands(int element);
    void loadStateValues(int element);
    void loadPowerSpectrum(int element);

    unsigned powerObjectIndex = 0;
    unsigned listObjectIndex = 0;
    unsigned iecClass = 0;
    unsigned showMode = 0;
    unsigned iecMode = 0;
    unsigned frequency = 0;
    unsigned listMode = 0;
    unsigned backgroundStyle = 1;
    unsigned powerShowMode = 0;
    bool powerScaleOn = true;
    std::optional<unsigned> measureTime;
    int powerStartPoint = 0;
    int powerEndPoint = RangeMinSpan;
    unsigned channelUINumber = 0;
    unsigned channelPQNumber = 0;
    float channelVolt[ElementCount] = {};
    float channelCurrent[ElementCount] = {};
    bool iecFlag = true;
    bool iecDisplayMode = false;
    QDateTime measureStartTime;
    float startVoltRange[ElementCount] = {};
    float startCurrentRange[ElementCount] = {};
    bool measureParamEditable = true;
    unsigned measureIecMode = 0;
    QMap<int, int> itemFunctionList;
    QMap<int, int> itemFunctionDefaults;

    quint32 updateCount[ElementCount] = {};
    IEC_ELEMENT_DATA maxRecords[ElementCount] = {};
    SumRecord sumRecords[ElementCount];

    LiveValues live;
    std::vector<double> m_spectrumP;
    std::vector<double> m_spectrumQ;
    QList<QColor> elementColors;

    bool m_resultsSavable = false;
};
