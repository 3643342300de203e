#pragma once

#include "config/GcfgDataFlicker.h"

// The pass/fail flags of a flicker-mode measurement: one per element, judged
// quantity and observation period, and one per element and quantity over all
// counted periods. They are judged from the flicker model's period records,
// for every measured element and every period up to the one in progress, so
// that a result read at any time answers from the data.
class FlickerPeriodJudgement
{
public:
    static constexpr int ElementCount = GcfgDataFlicker::ElementCount;
    static constexpr int ItemCount = GcfgDataFlicker::TargetPlt + 1;
    static constexpr int PeriodCount = GcfgDataFlicker::PeriodCount;
    // A result counts at most this many periods; a larger flicker count is set back to it.
    static constexpr int MaxCountedPeriods = PeriodCount - 1;
    // A quantity passes only when it lies more than this below its limit.
    static constexpr double PassMargin = 0.00001;

    static bool passes(double value, double limit) { return limit - value > PassMargin; }
    // The record's value of a judged quantity (dc, dmax, d(t), Pst, Plt).
    static double valueOf(const FLICKER_RECORD_TYPE &record, int item);
    static bool isJudged(const GcfgDataFlicker &model, int item);
    static bool isElement(int element) { return element >= 0 && element < ElementCount; }
    static bool isItem(int item) { return item >= 0 && item < ItemCount; }
    static bool isPeriod(int period) { return period >= 0 && period < PeriodCount; }

    FlickerPeriodJudgement() { clear(); }

    // Every flag back to passed.
    void clear();
    // Brings the flags up to date with the model; nothing while the model is
    // in dmax mode or neither running nor completed. True when the displayed
    // element's results over its periods were taken.
    bool judge(GcfgDataFlicker &model);

    bool periodResult(int element, int item, int period) const;
    bool itemResult(int element, int item) const;
    // The displayed element over all five quantities, judgement switches not considered.
    bool elementResult(GcfgDataFlicker &model, int element) const;
    // All eight elements and five quantities, measured or not.
    bool totalResult() const;

private:
    // Periods a result of the element counts: the flicker count shown on the
    // window's count bar for the displayed element, the element's own period
    // counter for the others, at most MaxCountedPeriods.
    static int countedPeriods(GcfgDataFlicker &model, int element, int displayed);
    // The quantity's result over the first `periods` periods: all of them
    // for dc, dmax, d(t) and Pst; the last one for Plt; passed when none.
    bool overPeriods(int element, int item, int periods) const;
    bool judgeElement(GcfgDataFlicker &model, int element, int displayed, bool completed);

    bool m_period[ElementCount][ItemCount][PeriodCount];
    bool m_item[ElementCount][ItemCount];
};
