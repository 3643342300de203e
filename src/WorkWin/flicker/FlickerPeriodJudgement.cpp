/*
 * Compares the model's flicker records with its limits and keeps the outcome as pass flags.
 * judge() goes through the displayed and the measured elements; judgeElement() writes the flags of
 * single periods and then folds them into one flag per quantity. Flags persist between calls and
 * start as passed, so a quantity that was not judged does not fail a result. clear() is what
 * forgets an earlier run.
 */
#include "FlickerPeriodJudgement.h"

#include <algorithm>

double FlickerPeriodJudgement::valueOf(const FLICKER_RECORD_TYPE &record, int item)
{
    switch (item) {
    case GcfgDataFlicker::TargetDc:
        return double(record.dc);
    case GcfgDataFlicker::TargetDmax:
        return double(record.dmax);
    case GcfgDataFlicker::TargetDt:
        return double(record.dt);
    case GcfgDataFlicker::TargetPst:
        return double(record.pst);
    case GcfgDataFlicker::TargetPlt:
        return double(record.plt);
    default:
        return 0.0;
    }
}

bool FlickerPeriodJudgement::isJudged(const GcfgDataFlicker &model, int item)
{
    switch (item) {
    case GcfgDataFlicker::TargetDc:
        return model.getJudgeDcOn();
    case GcfgDataFlicker::TargetDmax:
        return model.getJudgeDmaxOn();
    case GcfgDataFlicker::TargetDt:
        return model.getJudgeDtOn();
    case GcfgDataFlicker::TargetPst:
        return model.getJudgePstOn();
    case GcfgDataFlicker::TargetPlt:
        return model.getJudgePltOn();
    default:
        return false;
    }
}

void FlickerPeriodJudgement::clear()
{
    // The arrays are filled as one flat run of bools, so a change of their dimensions needs no
    // change here.
    std::fill(&m_period[0][0][0], &m_period[0][0][0] + sizeof m_period / sizeof(bool), true);
    std::fill(&m_item[0][0], &m_item[0][0] + sizeof m_item / sizeof(bool), true);
}

bool FlickerPeriodJudgement::judge(GcfgDataFlicker &model)
{
    if (model.getMeasureMode() != GcfgDataFlicker::FlickerMode)
        return false;
    const int displayed = model.checkDisplayElement();
    // The displayed element's completed flag, read without the model's log lines.
    const bool completed = model.isCompleted(displayed);
    // A completed measurement is still judged after it has stopped running.
    if (model.getMeasureStatus() != GcfgDataFlicker::StateRunning && !completed)
        return false;
    const quint32 measured = model.getElmMeasured();
    bool displayedTaken = false;
    for (int element = 0; element < ElementCount; ++element) {
        // The displayed element is judged even when its bit is clear. With a mask of 5 and element
        // 3 displayed, elements 0, 2 and 3 are taken.
        if (element != displayed && !(measured & (1u << element)))
            continue;
        const bool taken = judgeElement(model, element, displayed, completed);
        if (element == displayed)
            displayedTaken = taken;
    }
    return displayedTaken;
}

bool FlickerPeriodJudgement::judgeElement(GcfgDataFlicker &model, int element, int displayed, bool completed)
{
    const int counter = model.getDmaxCount(element);
    if (counter < 0)
        return false;
    // The counter is the index of the period in progress, so one more period than its value is
    // judged: counter 3 with a count of 12 gives periods 0 to 3.
    const int last = std::min({counter + 1, model.getCount(), int(PeriodCount)});
    bool anyResult = false;
    for (int period = 0; period < last; ++period) {
        // A missing record ends this element's periods only.
        const FLICKER_RECORD_TYPE *record = model.periodRecord(element, period);
        if (!record)
            break;
        // Until Pst is ready its flag keeps the earlier value, so a period in progress does not
        // fail on an unfinished number.
        if (model.isPstReady(element, period) && model.getJudgePstOn())
            m_period[element][GcfgDataFlicker::TargetPst][period] = passes(double(record->pst), model.getPstLimit());
        // The loop relies on dc, dmax and d(t) having consecutive item numbers.
        for (int item = GcfgDataFlicker::TargetDc; item <= GcfgDataFlicker::TargetDt; ++item) {
            if (isJudged(model, item))
                m_period[element][item][period] = passes(valueOf(*record, item), model.getLimitValue(item));
        }
        // Without a ready Plt the period gives no result yet, though its other flags are already
        // written. After completion it counts regardless.
        if (!model.isPltReady(element, period) && !completed)
            continue;
        // Plt is judged whatever its switch says; the switch only decides whether its result counts.
        m_period[element][GcfgDataFlicker::TargetPlt][period] = passes(double(record->plt), model.getPltLimit());
        anyResult = true;
    }
    if (!anyResult)
        return false;
    const int periods = countedPeriods(model, element, displayed);
    // A quantity that is switched off keeps its earlier flag, which is passed after clear().
    for (int item = 0; item < ItemCount; ++item) {
        if (isJudged(model, item))
            m_item[element][item] = overPeriods(element, item, periods);
    }
    return true;
}

int FlickerPeriodJudgement::countedPeriods(GcfgDataFlicker &model, int element, int displayed)
{
    // The limit is written back to the model for the displayed element, so asking for a result can
    // lower the model's flicker count.
    int periods = element == displayed ? model.getFlickerCount() : model.getDmaxCount(element);
    if (periods > MaxCountedPeriods) {
        periods = MaxCountedPeriods;
        if (element == displayed)
            model.setFlickerCount(MaxCountedPeriods);
    }
    return std::max(periods, 0);
}

bool FlickerPeriodJudgement::overPeriods(int element, int item, int periods) const
{
    if (periods <= 0)
        return true;
    const bool *flags = m_period[element][item];
    // Plt of the last counted period decides alone: with 4 periods that is index 3.
    if (item == GcfgDataFlicker::TargetPlt)
        return flags[periods - 1];
    return std::all_of(flags, flags + periods, [](bool passed) { return passed; });
}

bool FlickerPeriodJudgement::periodResult(int element, int item, int period) const
{
    // An index out of range answers false, the same as a failed period.
    return isElement(element) && isItem(item) && isPeriod(period) && m_period[element][item][period];
}

bool FlickerPeriodJudgement::itemResult(int element, int item) const
{
    return isElement(element) && isItem(item) && m_item[element][item];
}

bool FlickerPeriodJudgement::elementResult(GcfgDataFlicker &model, int element) const
{
    if (!isElement(element))
        return false;
    // Passing the element twice makes it count as the displayed one. The result is folded afresh
    // from the period flags, because m_item is updated just for quantities that are switched on.
    const int periods = countedPeriods(model, element, element);
    for (int item = 0; item < ItemCount; ++item) {
        if (!overPeriods(element, item, periods))
            return false;
    }
    return true;
}

bool FlickerPeriodJudgement::totalResult() const
{
    return std::all_of(&m_item[0][0], &m_item[0][0] + sizeof m_item / sizeof(bool), [](bool passed) { return passed; });
}
