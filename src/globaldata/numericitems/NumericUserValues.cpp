/*
 * Decides whether both terms of an efficiency formula can be read now, and turns a user function's
 * result into display text. Everything is asked of the analyzer and formula singletons at call
 * time, and no state is kept between calls. The text is written into the caller's string; the
 * by-value form merely wraps that writer.
 */
#include "NumericUserValues.h"

#include "GPowerAnalyzer.h"
#include "GsysUserDefineCalculate.h"
#include "NumericValueFormat.h"
#include "ValueFormat.h"

#include <cmath>

namespace NumericUserValues {

namespace {

using Item = GpckDataBasicItem;

// Terms pair up onto wiring groups: 17 and 18 give group 0, 19 and 20 group 1, 21 and 22 group 2,
// the bit tested in the mask. Terms outside both special ranges count as readable without a check.
bool termReadable(int term)
{
    GPowerAnalyzer *analyzer = GPowerAnalyzer::instance();
    if (term >= FirstGroupTerm && term <= LastGroupTerm) {
        const int group = (term - 1) / 2 - NumericFormat::FirstWiringChannel;
        return (analyzer->wiringGroupMask() & (1u << group)) != 0;
    }
    if (term == Udef1Term || term == Udef2Term) {
        const Item::E_BasicItemInfo udef{-1, term == Udef1Term ? Item::ItemUdef1 : Item::ItemUdef2, 0};
        quint64 time = 0;
        float value = 0.0f;
        int isTime = 0;
        return analyzer->getBasicItemData(udef, &time, &value, &isTime);
    }
    return true;
}

} // namespace

bool efficiencyTermsReadable(unsigned formula)
{
    const GsysUserDefineCalculate *formulas = GsysUserDefineCalculate::instance();
    return termReadable(formulas->getEfficiencyNumer(formula)) && termReadable(formulas->getEfficiencyDeno(formula));
}

void writeUserFunctionText(QString &out, int index, float *read)
{
    int state = 0;
    float value = 0.0f;
    // The sign test comes first, so a negative index never reaches the unsigned cast.
    const bool entryRead = index >= 0 && GPowerAnalyzer::instance()->userFunctionEntry(unsigned(index), &state, &value);
    if (read)
        *read = value;
    if (!entryRead || state == GPowerAnalyzer::UserFunctionNoValue) {
        setText(out, InvalidValueMark);
        return;
    }
    if (state == GPowerAnalyzer::UserFunctionOverflow) {
        setText(out, OverflowMark);
        return;
    }
    if (std::isnan(value) || std::isinf(value)) {
        // The plain formatter can write the overflow mark for such a value; it is replaced because
        // that mark is kept for the analyzer's own overflow state.
        formatValueWithUnit(out, double(value), QStringView());
        if (out == OverflowMark)
            setText(out, InvalidValueMark);
        return;
    }
    formatDisplayValueByResolution(out, double(value));
    out += QLatin1Char(' ');
    out += GsysUserDefineCalculate::instance()->getCalculateUnit(index);
}

QString userFunctionText(int index, float *read)
{
    QString text;
    writeUserFunctionText(text, index, read);
    return text;
}

} // namespace NumericUserValues
