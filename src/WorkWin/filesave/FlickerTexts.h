#pragma once

#include <QDateTime>
#include <QMetaType>
#include <QString>

#include <functional>

class WinFlicker;

// What the flicker CSV and the flicker report show of the flicker model, the
// flicker window's judgements, the range window, the analyzer and the
// settings, taken on the GUI thread when a save or a print is asked for: the
// worker and the report thread write from this copy while the GUI thread goes
// on updating the models.
struct FlickerResults
{
    static constexpr int ElementCount = 8;
    static constexpr int ItemCount = 5;
    static constexpr int PeriodCount = 100;
    static constexpr int DmaxCount = 24;
    static constexpr int DmaxInterval = 60;
    enum Item { Dc = 0, Dmax = 1, Dt = 2, Pst = 3, Plt = 4 };

    int measureMode = 0;
    int interval = 0;
    int count = 0;
    int frequencyChoice = 0;
    int unMode = 0;
    double unValue = 0.0;
    double dcLimit = 0.0;
    double dmaxLimit = 0.0;
    double overflowThreshold = 0.0;
    double pstLimit = 0.0;
    double pltLimit = 0.0;
    double dminThreshold = 0.0;
    // The d(t) limit as the shared value formatter writes it, without unit.
    QString dtLimitText;
    bool judgeOn[ItemCount] = {};
    int measuredElements = 0;
    // "SYS/PRESOLUTION".
    int resolution = 6;
    QDateTime measureStart;
    QDateTime dataTime;
    QString modelName;

    double voltage[ElementCount] = {};
    double frequency[ElementCount] = {};
    bool rangeKnown[ElementCount] = {};
    float voltageRange[ElementCount] = {};
    QString wiring[ElementCount];

    bool totalPass = false;
    bool itemPass[ElementCount][ItemCount] = {};
    bool periodPass[ElementCount][ItemCount][PeriodCount] = {};
    bool hasRecord[ElementCount][PeriodCount] = {};
    // dc, dmax, d(t), Pst, Plt of each period's record.
    float values[ElementCount][PeriodCount][ItemCount] = {};

    // Collects the values; GUI thread.
    static FlickerResults fromModels();
    // The flicker window whose judgements the copies take; none gives all "Fail".
    static void setResultWindow(WinFlicker *window);
    // Where the window comes from when a copy is made: the program builds it
    // then if it is not built yet.
    static void setResultWindowSource(std::function<WinFlicker *()> source);
    static WinFlicker *resultWindow();
};
Q_DECLARE_METATYPE(FlickerResults)

// The texts of the flicker CSV and report, from a copy. Elements count from
// 0, periods from 1, items as FlickerResults::Item.
int flickerCount(const FlickerResults &r);
int flickerInterval(const FlickerResults &r);
int flickerMeasuredElements(const FlickerResults &r);
QString flickerMeasureDateText(const FlickerResults &r);
QString flickerSaveDateText(const FlickerResults &r);
QString flickerModelText(const FlickerResults &r);
QString flickerRangeText(const FlickerResults &r, int element);
QString flickerUnModeText(const FlickerResults &r);
QString flickerUnValueText(const FlickerResults &r, int element);
QString flickerElementVoltageText(const FlickerResults &r, int element);
QString flickerFrequencyChoiceText(const FlickerResults &r);
QString flickerElementFrequencyText(const FlickerResults &r, int element);
QString flickerDminText(const FlickerResults &r);
QString flickerElementResultText(const FlickerResults &r, int element);
QString flickerTotalResultText(const FlickerResults &r);
QString flickerItemResultText(const FlickerResults &r, int element, int item);
// Period from 0, as the window counts it.
bool flickerPeriodItemResult(const FlickerResults &r, int element, int item, int periodIndex);
bool flickerJudgeOn(const FlickerResults &r, int item);
// dec: the decimals of the limit values, "SYS/PRESOLUTION" − 1.
int flickerLimitDecimals(const FlickerResults &r);
QString flickerDcLimitText(const FlickerResults &r, int dec);
QString flickerDmaxLimitText(const FlickerResults &r, int dec);
QString flickerDtLimitText(const FlickerResults &r, int dec);
QString flickerPstLimitText(const FlickerResults &r, int dec);
QString flickerPltLimitText(const FlickerResults &r, int dec);
QString flickerPeriodValueText(const FlickerResults &r, int element, int item, int period, bool exponent);
