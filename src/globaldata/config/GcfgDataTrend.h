#pragma once

#include "GpckDataBasicItem.h"
#include "IModule.h"
#include "PacketFormat.h"
#include "ProcessWide.h"

#include <QColor>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <functional>

// Configuration of the trend display: up to sixteen trend lines T1-T16 over a
// common time axis on one to four screens, with two cursors C1 and C2. It keeps
// the display, item, scale and cursor settings in the settings store, sends the
// trend commands that belong to it, pushes its state into the trend pages of
// the trend window and holds the trend points the instrument pushes.
//
// A trend is addressed by its index 0-15 in operations, signals and keys; page
// object names and instrument commands carry its number 1-16.
class GcfgDataTrend : public IModule, public ProcessWide<GcfgDataTrend>
{
    Q_OBJECT

public:
    static constexpr const char *ModuleName = "Trend Module";
    static constexpr int TrendCount = 16;
    // The screen is this many points wide: the rightmost cursor position and
    // the number of points one screen shows.
    static constexpr int ScreenPoints = 1092;
    static constexpr int DivisionsPerScreen = 10;
    static constexpr int MillisecondsPerSecond = 1000;
    static constexpr int TotalOrder = 501;
    static constexpr int NoChannel = -1;
    static constexpr int MotorChannel = 7;
    static constexpr int FirstSumChannel = 8;
    static constexpr int LastChannel = 10;
    static constexpr int ChannelCount = LastChannel + 1;
    static constexpr quint16 AllSources = 0xFFFF;

    // Function (measurement item) ids the trend rules name.
    enum FunctionId {
        FunctionNone = 0,
        FunctionUrms = 1,
        FunctionIrms = 2,
        FunctionTime = 27,
        FirstHarmonicFunction = 36,
        LastHarmonicFunction = 52,
        FirstSumFunction = 63,
        LastSumFunction = 81,
        FirstMotorFunction = 82,
        FunctionTheta1 = 84,
        FirstSecondMotorFunction = 88,
        LastMotorFunction = 92,
        FirstEfficiencyFunction = 93,
        FirstUserFunction = 101,
        LastFunction = 120,
    };

    enum ScaleModes { ScaleAuto = 0, ScaleManual = 1 };
    enum ItemSelectStates { AllTrendsOn = 0, AllTrendsOff = 1, SomeTrendsOn = 2 };
    enum GriddingModes { GriddingScale = 1, GriddingGrid = 2, GriddingNone = 3 };

    // Codes of the trend status packets (subtype 5) and the trend data subtypes.
    enum StatusCode : quint32 { UpperLimitCode = 500, LowerLimitCode = 501, ClearCode = 502, TimePerDivCode = 503 };
    enum DataSubType : qint32 { ValuesSubType = 27, TimesSubType = 28, SpansSubType = 29, BaseTimesSubType = 30 };
    static constexpr quint32 SpansPayloadSize = TrendCount * sizeof(double);
    static constexpr quint32 LimitPayloadSize = sizeof(double);
    static constexpr quint32 TimePerDivPayloadSize = sizeof(quint32);

    struct TrendItem
    {
        int channelIndex = NoChannel;
        int objectIndex = FunctionNone;
        int orderNum = 0;
    };

    struct TrendScale
    {
        unsigned scaleMode = ScaleAuto;
        double upperLimit = 1.0;
        double lowerLimit = -1.0;
    };

    // Voltage bands below 15 %, 15-25 % and 25-90 % of the reference.
    struct TrendLvrtStatistics
    {
        static constexpr int BandCount = 3;
        bool computed = false;
        double referenceVoltage = 0.0;
        double averageVoltage[BandCount] = {};
        double durationMs[BandCount] = {};
    };

    // One time-per-division choice of the Form page.
    struct TimeAxisChoice
    {
        unsigned seconds;
        const char *label;
        const char *commandValue;
    };
    static constexpr int TimeAxisChoiceCount = 15;
    static const TimeAxisChoice TimeAxisChoices[TimeAxisChoiceCount];

    // Page titles of the trend window's settings view.
    static constexpr const char *FormViewName = "Trend Form View";
    static constexpr const char *ItemViewName = "Trend Item View";
    static constexpr const char *CursorViewName = "Trend Cursor View";
    static constexpr const char *NoValueText = "------";

    // Classifies the numeric display's text of an item: 0 normal, 1 "Error",
    // 2 "------", 3 "OF", 4 "OL".
    using ValueStatusSource = std::function<int(const GpckDataBasicItem::E_BasicItemInfo &item)>;
    enum ValueStatus { ValueNormal = 0, ValueError = 1, ValueMissing = 2, ValueOverflow = 3, ValueOverRange = 4 };

    explicit GcfgDataTrend(QObject *parent = nullptr);
    ~GcfgDataTrend() override;

    QString moduleName() const override { return QString::fromLatin1(ModuleName); }
    void guiInit() override;

    // Drops every trend point and reloads every setting; emits nothing and
    // touches no page.
    void cfgDataInit();
    void loadSettings();

    // The numeric display's classification of an item's value; without a
    // source every value counts as normal.
    static void setValueStatusSource(ValueStatusSource source);

    // ---- accessors read by the trend window and plotter
    unsigned griddingMode() const { return m_griddingMode; }
    bool trendStyle() const { return m_trendStyle; }
    bool isScalingOn() const { return m_scalingOn; }
    bool isTrendInfoOn() const { return m_trendInfoOn; }
    unsigned timePerDiv() const { return m_timePerDiv; }
    // A count outside 1-4 is first set to 1.
    uchar trendScreens();
    quint16 trendSources() const { return m_trendSources; }
    int itemSelectState() const { return m_itemSelectState; }
    bool isCursorOn() const { return m_cursorOn; }
    bool isCursorLinked() const { return m_cursorLinkage; }
    int cursorOneObject() const { return m_cursorOneObject; }
    int cursorTwoObject() const { return m_cursorTwoObject; }
    int cursorOnePosition() const { return m_cursorOnePosition; }
    int cursorTwoPosition() const { return m_cursorTwoPosition; }
    int cursorGap() const { return m_cursorGap; }
    int maxRight() const { return m_maxRight; }
    double cursorOneValue() const { return m_cursorOneValue; }
    double cursorTwoValue() const { return m_cursorTwoValue; }
    double cursorOneTime() const { return m_cursorOneTime; }
    double cursorTwoTime() const { return m_cursorTwoTime; }
    double cursorDeltaTimeAbs() const;
    double cursorOneTimeFromRight() const { return timeFromRight(m_cursorOnePosition); }
    double cursorTwoTimeFromRight() const { return timeFromRight(m_cursorTwoPosition); }
    QString cursorOneText() const { return m_cursorOneText; }
    QString cursorTwoText() const { return m_cursorTwoText; }
    QString cursorOneUnit() const { return m_cursorOneUnit; }
    QString cursorTwoUnit() const { return m_cursorTwoUnit; }
    QString cursorOneDateText() const { return m_cursorOneDateText; }
    QString cursorTwoDateText() const { return m_cursorTwoDateText; }
    int trendChannelIndex(int trend) const { return m_items[trend].channelIndex; }
    int trendObjectIndex(int trend) const { return m_items[trend].objectIndex; }
    int trendOrderNum(int trend) const { return m_items[trend].orderNum; }
    unsigned trendScaleMode(int trend) const { return m_scales[trend].scaleMode; }
    double trendScaleUpperLimit(int trend) const { return m_scales[trend].upperLimit; }
    double trendScaleLowerLimit(int trend) const { return m_scales[trend].lowerLimit; }
    QColor trendColor(int trend) const;
    double trendSpan(int trend) const { return m_trendSpans[trend]; }
    // Time value j of a trend in ms; 0 outside the queue.
    quint64 trendTimeValue(int trend, int j) const;
    // The same as a fraction of a screen; 0 outside the queue. Inline: the
    // plotter asks it for every sample of every paint.
    double trendTimeRatio(int trend, int j) const
    {
        if (!isValidTrend(trend) || j < 0 || j >= m_trendTimes[trend].size())
            return 0.0;
        return double(m_trendTimes[trend].at(j)) / (double(m_timePerDiv) * MillisecondsPerSecond * DivisionsPerScreen);
    }
    TrendLvrtStatistics lvrtStatistics() const { return m_lvrtStatistics; }
    bool isItemValueValid(int trend) const;
    bool checkCursorOneValid();
    bool checkCursorTwoValid();

    // The point data, read directly by the plotter.
    const QVector<double> &trendValues(int trend) const { return m_trendValues[trend]; }
    const QVector<quint32> &trendTimes(int trend) const { return m_trendTimes[trend]; }
    qint64 trendBaseTime(int trend) const { return m_trendBaseTimes[trend]; }
    unsigned updateRate() const { return m_updateRate; }
    int pointsPerScreen() const { return m_pointsPerScreen; }
    double pointFraction() const { return m_pointFraction; }
    bool isDecimating() const { return m_decimating; }
    int decimationRatio() const { return m_decimationRatio; }

    // ---- cursor readout store, written by the plotter while it paints
    void setCursorOneValid(bool valid) { m_cursorOneValid = valid; }
    void setCursorTwoValid(bool valid) { m_cursorTwoValid = valid; }
    void setCursorOneValue(double value) { m_cursorOneValue = value; }
    void setCursorTwoValue(double value) { m_cursorTwoValue = value; }
    void setCursorOneText(const QString &text) { m_cursorOneText = text; }
    void setCursorTwoText(const QString &text) { m_cursorTwoText = text; }
    void setCursorOneUnit(const QString &unit) { m_cursorOneUnit = unit; }
    void setCursorTwoUnit(const QString &unit) { m_cursorTwoUnit = unit; }
    void setCursorOneDateText(const QString &text) { m_cursorOneDateText = text; }
    void setCursorTwoDateText(const QString &text) { m_cursorTwoDateText = text; }

    // ---- name lists behind the item page's choices
    const QStringList &functionNames() const { return m_functionNames; }
    const QStringList &userFunctionNames() const { return m_userFunctionNames; }
    const QStringList &elementChannels() const { return m_elementChannels; }
    const QStringList &sumChannels() const { return m_sumChannels; }
    // Built-in functions, the motor functions of the fitted board and mode,
    // then the efficiency, Udef and user-defined functions.
    QStringList functionChoices() const;
    QStringList channelListForObject(int trend);
    int channelListOffset() const { return m_channelListOffset; }

    // ---- change operations, also used by the session and the pages
    void refreshItemChannelList(uchar trend, bool reselect);
    void refreshOrderText(uchar trend);
    void sendItemFunction(uchar trend);
    void changeChannelIndex(uchar trend, int channel, bool clearData);
    void changeObjectIndex(uchar trend, int id);
    void changeOrderNum(uchar trend, int order);
    void setOrderControlsEnabled(uchar trendNumber, bool enabled);
    void normalizeScaleLimits(int trend, double &upper, double &lower) const;
    void changeUpperLimit(uchar trend, double value, bool send);
    void changeLowerLimit(uchar trend, double value, bool send);
    void changeScaleMode(uchar trend, uchar mode);
    void storeScaleMode(uchar trend, int mode);
    void emitScaleValidatorType(uchar trend);
    void changeTrendSource(ushort trend, bool on);
    void changeTrendSources(int mask);
    void changeItemSelectState(uchar state);
    void refreshItemRow(uchar trend, bool on);
    void setItemControlsEnabled(bool enabled);
    void changeCursorOn(bool on);
    void changeCursorLinkage(bool linkage);
    void changeCursorOneObject(int trend);
    void changeCursorTwoObject(int trend);
    void changeCursorOnePosition(int position);
    void changeCursorTwoPosition(int position);
    void changeGriddingMode(int mode);
    void changeTrendStyle(bool lines);
    void changeScalingOn(bool on);
    void changeTrendInfoOn(bool on);
    void changeScreenNums(uchar count);
    // A time per division of 0 is refused: the screen time divides by it.
    void changeTimePerDiv(int seconds);

public slots:
    // ---- packets of the session; the packet lives only during the call
    void onUpdateTrend(PACKET_DATA_S *packet);
    void slotClearTrend();
    void slotClearTrend(QVariant value);
    void slotClearTrend(QVariant value, int channel);
    void slotUpdateRateChanged();
    void onMaxHarOrderChanged(int orderMax);
    void onMinHarOrderChanged(int orderMin);
    void slotMotorModeChanged();

    // ---- item page
    void setBasicItemInfoChannelT(QVariant value, int channel);
    void setBasicItemInfoFunctionT(QVariant value, int channel);
    void setBasicItemInfoOrderT(QVariant value, int channel);
    void slotTotalOrderBtnClicked(QVariant value, int channel);
    void setTrendScaleUpperLimitT(QVariant value, int channel);
    void setTrendScaleLowerLimitT(QVariant value, int channel);
    void setTrendScaleModeT(QVariant value, int channel);
    void setTrendSourcesT(QVariant value, int channel);
    void setItemSelectStateT(QVariant value, int channel);

    // ---- form and cursor pages
    void setCursorState(QVariant value, int channel);
    void setLinkage(QVariant value, int channel);
    void setMeasureItemC1(QVariant value, int channel);
    void setMeasureItemC2(QVariant value, int channel);
    void setPositionC1(QVariant value, int channel);
    void setPositionC2(QVariant value, int channel);
    void setTimeAxis(QVariant value, int channel);
    void setGriddingMode(QVariant value, int channel);
    void setWaveFillMode(QVariant value, int channel);
    void setTrendScreens(QVariant value, int channel);
    void setHorScaleOn(QVariant value, int channel);
    void setHorScaleState(QVariant value, int channel);
    void setTrendInfoOn(QVariant value, int channel);
    void setTrendInfoState(QVariant value, int channel);

    void onsigSystemInit();

signals:
    void sigClearTrend();
    void sigGriddingChanged(int mode);
    void sigWaveStyleChanged(bool style);
    void sigHorScaleChanged(bool stat);
    void sigTrendInfoChanged(bool stat);
    void sigSecDivChanged(int val);
    void sigTrendScreenChanged(uchar num);
    void sigLinkageChanged(bool linkage);
    void sigMeasureItemC1Changed(int trend);
    void sigMeasureItemC2Changed(int trend);
    void sigCursorStateChanged(bool stat);
    void sigMaxRightChanged(int maxRight);
    void sigTrendSourceChanged();
    void setScaleLineEditValidatorType(int num, QString type);
    void sigBasicItemInfoOrderChanged(uchar item, int order);
    void updateTimeAxisText(QString text);
    void updateC1ComboBoxText(QString text);
    void updateC2ComboBoxText(QString text);
    void updateTrendFunctionComboList(int num, QStringList list);
    void updateTrendFunctionComboText(int num, QString text);
    void updateTrendUnitComboList(int num, QStringList list);
    void updateTrendUnitComboText(int num, QString text);
    // Asks the session to hold (or release) the display of new data.
    void sigHoldOn();

private slots:
    void setFxname(int index, QString name);

private:
    void connectSources();
    void buildDefaultObjects();
    void rebuildChannelLists();
    void resetUserFunctionNames();
    void reloadUserFunctionNames();
    // Empties every queue and zeroes the spans, whatever the hold state, silently.
    void dropCollectedData();
    void updateTrendData(PACKET_DATA_S *packet);
    template <typename T>
    void updateTrendData(QVector<T> *queues, PACKET_DATA_S *packet);
    // Whether the packet changed a limit.
    bool onMinMaxUpdate(PACKET_DATA_S *packet);
    void onSecDivUpdate(PACKET_DATA_S *packet);
    void changeLimit(uchar trend, double value, bool send, bool upper);
    void recomputeCursorTimes();
    double timeFromRight(int position) const;
    bool checkCursorValid(int object, double value, bool *valid) const;
    int valueStatus(int trend) const;
    QString functionDisplayName(int id) const;
    QString channelText(int channel) const;
    // "T1"-"T16" to 0-15; -1 for any other text.
    static int cursorTargetIndex(const QString &text);
    static bool isHoldOn();
    static bool isValidTrend(int trend) { return trend >= 0 && trend < TrendCount; }
    static void sendCommand(const QString &command);
    static void updatePage(const char *viewName, const QString &objectName, const char *property,
                           const QVariant &value);
    static QString limitText(double value) { return QString::number(value, 'f', 3); }

    // Display settings.
    unsigned m_griddingMode = GriddingGrid;
    bool m_trendStyle = true;
    bool m_scalingOn = true;
    bool m_trendInfoOn = false;
    unsigned m_timePerDiv = 1;
    uchar m_screenNums = 1;
    quint16 m_trendSources = AllSources;
    uchar m_itemSelectState = AllTrendsOn;

    // Cursors.
    bool m_cursorOn = false;
    int m_cursorOneObject = 0;
    int m_cursorTwoObject = 0;
    int m_cursorOnePosition = 0;
    int m_cursorTwoPosition = 0;
    bool m_cursorLinkage = false;
    int m_cursorGap = 0;
    int m_maxRight = ScreenPoints;
    double m_cursorOneTime = 0.0;
    double m_cursorTwoTime = 0.0;
    double m_cursorDeltaTime = 0.0;
    bool m_cursorOneValid = false;
    bool m_cursorTwoValid = false;
    double m_cursorOneValue = 0.0;
    double m_cursorTwoValue = 0.0;
    QString m_cursorOneText;
    QString m_cursorTwoText;
    QString m_cursorOneUnit;
    QString m_cursorTwoUnit;
    QString m_cursorOneDateText;
    QString m_cursorTwoDateText;

    // Items, scales and colours.
    TrendItem m_items[TrendCount];
    TrendScale m_scales[TrendCount];
    QColor m_trendColors[TrendCount];
    QMap<int, int> m_defaultObjects;

    // Point data; the vectors keep their capacity when emptied, so the steady
    // state allocates nothing.
    QVector<double> m_trendValues[TrendCount];
    QVector<quint32> m_trendTimes[TrendCount];
    double m_trendSpans[TrendCount] = {};
    qint64 m_trendBaseTimes[TrendCount] = {};
    unsigned m_updateRate = 0;
    int m_pointsPerScreen = 0;
    double m_pointFraction = 0.0;
    int m_pointCapacity = ScreenPoints;
    bool m_decimating = false;
    int m_decimationRatio = 0;

    // Name lists.
    QStringList m_functionNames;
    QStringList m_userFunctionNames;
    QStringList m_motorFunctionsOne;
    QStringList m_motorFunctionsTwo;
    QStringList m_elementChannels;
    QStringList m_sumChannels;
    QStringList m_elementAndSumChannels;
    int m_channelListOffset = NoChannel;

    TrendLvrtStatistics m_lvrtStatistics;
};

// Re-applies the captions of the trend window's settings pages after a change
// of the user-interface language; nothing while the window does not exist.
void refreshTrendSettingsView();
