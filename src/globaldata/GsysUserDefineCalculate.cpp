/*
 * Keeps the user-defined functions, the efficiency formulas and the sums in one process-wide
 * object. A formula passes a reference check and then the function's own analyser; names and units
 * are also passed on to the item table, which the displays of measurement items draw on. Setters
 * change nothing on an index out of range, and getters answer it with a fixed substitute. One
 * signal, carrying the function's index, reports a change of switch, name, unit or formula, and
 * only when the caller asks for it.
 */
#include "GsysUserDefineCalculate.h"

#include "GpckDataBasicItem.h"
#include "MathExpLiveSources.h"

#include <QRegularExpression>
#include <QVector>
#include <QtGlobal>

#include <cstring>

namespace {

bool isFunctionIndex(int index)
{
    return index >= 0 && index < GsysUserDefineCalculate::FunctionCount;
}

bool isEfficiencyIndex(int index)
{
    return index >= 0 && index < GsysUserDefineCalculate::EfficiencyCount;
}

bool isSumTerm(int udef, int term)
{
    return udef >= 0 && udef < GsysUserDefineCalculate::SumCount
        && term >= 0 && term < GsysUserDefineCalculate::SumTermCount;
}

// Shown for a function without a name: four blanks, then "F" and its number.
const char *const UnnamedFunctionFormat = "    F%1";
const char *const BadIndexText = " ";

} // namespace

// Built on the first call, which also installs the live sources for expression analysis.
GsysUserDefineCalculate *GsysUserDefineCalculate::instance()
{
    static GsysUserDefineCalculate object;
    return &object;
}

GsysUserDefineCalculate::GsysUserDefineCalculate()
{
    // The analyser members are already constructed here, but no formula can reach them before this
    // body ends, so the sources are in place for the first analysis.
    MathExpLiveSources::install();
    for (EFFICIENCY_FORMULA_TYPE &formula : m_efficiency)
        formula = {NumeratorNone, DenominatorNone};
    // A new sum has no quantity in its terms, and each term is set to add, so choosing a quantity
    // alone gives a plain sum.
    for (USER_DEFINE_SUM_TYPE &sum : m_sums) {
        for (int term = 0; term < SumTermCount; ++term) {
            sum.terms[term] = NumeratorNone;
            sum.add[term] = true;
        }
    }
}

void GsysUserDefineCalculate::setCalculateIsOn(int index, bool on, bool notify)
{
    if (!isFunctionIndex(index)) {
        qWarning("GsysUserDefineCalculate::setCalculateIsOn is wrong");
        return;
    }
    m_functions[index].on = on;
    if (notify)
        emit sigCalculateIsOnchanged(index);
}

// Returns FormulaSet or one of the negative codes, and signals only on success. The reference
// check comes before the analyser and the record are touched, so a formula refused for a cycle
// leaves the previous one in place.
int GsysUserDefineCalculate::setCalculateFormula(int index, const QString &text, bool notify)
{
    if (!isFunctionIndex(index))
        return FormulaBadIndex;
    // An empty text or a single blank means no formula and is accepted without analysis.
    if (!text.isEmpty() && text != QLatin1String(" ")) {
        // The word boundaries keep F1 from matching inside F12, and the index is one below the
        // number: index 0 looks for F1.
        const QRegularExpression self(QStringLiteral("\\bF%1\\b").arg(index + 1),
                                      QRegularExpression::CaseInsensitiveOption);
        if (text.contains(self) || refersTo(index, index, text))
            return FormulaInvalid;
        MathExpAnalysis &analysis = m_analysers[index];
        analysis.setExpression(text);
        m_functions[index].expression = text;
        if (!analysis.isExpressionValid())
            return FormulaInvalid;
        // Items are analysed only once the expression has proved valid, which keeps the two
        // failures apart for the caller.
        if (!analysis.analysisExpressionItems()) {
            qWarning("convert expression was failed!");
            return FormulaItemsFailed;
        }
    } else {
        m_functions[index].expression = text;
    }
    if (notify)
        emit sigCalculateIsOnchanged(index);
    return FormulaSet;
}

// Whether `text`, the expression of function `from`, reaches function
// `target` through the functions it refers to (their stored expressions).
bool GsysUserDefineCalculate::refersTo(int from, int target, const QString &text) const
{
    // Walks the references with a worklist. Example: F1 is "F2+1", F2 is "F3", and F3 is to become
    // "F1". The new text leads to F1, its expression to F2, and that one to F3, the target, so the
    // cycle is found.
    bool visited[FunctionCount] = {};
    // Marked at once so that the old stored expression of this function is not followed; the new
    // text stands in for it.
    visited[from] = true;
    QVector<QString> pending{text};
    while (!pending.isEmpty()) {
        const QString expression = pending.takeLast();
        for (int f = 0; f < FunctionCount; ++f) {
            const QRegularExpression reference(QStringLiteral("\\bF%1\\b").arg(f + 1),
                                               QRegularExpression::CaseInsensitiveOption);
            if (!expression.contains(reference))
                continue;
            // Tested before the visited mark: the caller passes the same function as start and
            // target, and that one is already marked.
            if (f == target)
                return true;
            // Each function is queued at most once, so the loop ends even when several expressions
            // share references.
            if (!visited[f]) {
                visited[f] = true;
                pending.append(m_analysers[f].expression());
            }
        }
    }
    return false;
}

void GsysUserDefineCalculate::setCalculateName(int index, const QString &name, bool notify)
{
    if (!isFunctionIndex(index)) {
        qWarning("GsysUserDefineCalculate::setCalculateName is wrong");
        return;
    }
    m_functions[index].name = name;
    // Item ids run parallel to the indexes: index 0 is item 101 (F1), index 19 is item 120 (F20).
    GpckDataBasicItem::instance()->setUserFunctionName(GpckDataBasicItem::ItemF1 + index, name);
    if (notify)
        emit sigCalculateIsOnchanged(index);
}

void GsysUserDefineCalculate::setCalculateUnit(int index, const QString &unit, bool notify)
{
    if (!isFunctionIndex(index)) {
        qWarning("GsysUserDefineCalculate::setCalculateUnit is wrong");
        return;
    }
    m_functions[index].unit = unit;
    GpckDataBasicItem::instance()->setUserFunctionUnit(GpckDataBasicItem::ItemF1 + index, unit);
    if (notify)
        emit sigCalculateIsOnchanged(index);
}

QString GsysUserDefineCalculate::getCalculateName(int index) const
{
    if (!isFunctionIndex(index)) {
        qWarning("GsysUserDefineCalculate::getCalculateName index wrong!");
        return QLatin1String(BadIndexText);
    }
    const QString &name = m_functions[index].name;
    // The substitute is made on each call and not stored, so the record's name stays empty; index
    // 2 gives "F3" after the blanks.
    return name.isEmpty() ? QString::fromLatin1(UnnamedFunctionFormat).arg(index + 1) : name;
}

QString GsysUserDefineCalculate::getCalculateUnit(int index) const
{
    if (!isFunctionIndex(index)) {
        qWarning("GsysUserDefineCalculate::getCalculateUnix index wrong!");
        return QLatin1String(BadIndexText);
    }
    return m_functions[index].unit;
}

// The pointer leads into this object, so later setter calls show through it; null for a bad index.
const USER_DEFINE_FUNCTION_TYPE *GsysUserDefineCalculate::calculateRecord(int index) const
{
    return isFunctionIndex(index) ? &m_functions[index] : nullptr;
}

USER_DEFINE_FUNCTION_RECORD_TYPE GsysUserDefineCalculate::definitionRecord(int index) const
{
    USER_DEFINE_FUNCTION_RECORD_TYPE record = {};
    if (!isFunctionIndex(index))
        return record;
    record.on = m_functions[index].on ? 1 : 0;
    const QByteArray name = m_functions[index].name.toLatin1();
    // Copies at most 11 bytes into the 12-byte field. The record was zeroed above, so the last
    // byte remains the terminator; a 15-character name loses its last four.
    std::memcpy(record.name, name.constData(), std::size_t(qMin(name.size(), int(sizeof record.name) - 1)));
    return record;
}

void GsysUserDefineCalculate::setEfficiencyNumer(int index, NUMERATORS code)
{
    if (!isEfficiencyIndex(index)) {
        qWarning("GsysUserDefineCalculate::setEfficiencyNumer is wrong");
        return;
    }
    m_efficiency[index].numerator = code;
}

void GsysUserDefineCalculate::setEfficiencyDeno(int index, DENOMINATORS code)
{
    if (!isEfficiencyIndex(index)) {
        qWarning("GsysUserDefineCalculate::setEfficiencyDeno index is wrong");
        return;
    }
    m_efficiency[index].denominator = code;
}

// The unsigned index lets one comparison refuse negatives too: -1 arrives as a huge number and
// yields -1, which is no quantity code.
int GsysUserDefineCalculate::getEfficiencyNumer(unsigned index) const
{
    return index < EfficiencyCount ? m_efficiency[index].numerator : -1;
}

int GsysUserDefineCalculate::getEfficiencyDeno(unsigned index) const
{
    return index < EfficiencyCount ? m_efficiency[index].denominator : -1;
}

const EFFICIENCY_FORMULA_TYPE *GsysUserDefineCalculate::efficiencyRecord(int index) const
{
    return isEfficiencyIndex(index) ? &m_efficiency[index] : nullptr;
}

void GsysUserDefineCalculate::setUdef(int udef, int term, NUMERATORS code)
{
    if (!isSumTerm(udef, term)) {
        qWarning("GsysUserDefineCalculate::setUdef index is wrong");
        return;
    }
    m_sums[udef].terms[term] = code;
}

void GsysUserDefineCalculate::setUdefSign(int udef, int term, bool add)
{
    if (!isSumTerm(udef, term)) {
        qWarning("GsysUserDefineCalculate::setUdefSign index is wrong");
        return;
    }
    m_sums[udef].add[term] = add;
}

int GsysUserDefineCalculate::udefTerm(unsigned udef, unsigned term) const
{
    if (udef >= SumCount || term >= SumTermCount)
        return -1;
    return m_sums[udef].terms[term];
}

bool GsysUserDefineCalculate::udefTermAdds(unsigned udef, unsigned term) const
{
    // Out of range answers as a freshly built term would: it adds.
    if (udef >= SumCount || term >= SumTermCount)
        return true;
    return m_sums[udef].add[term];
}

const USER_DEFINE_SUM_TYPE *GsysUserDefineCalculate::udefRecord(int udef) const
{
    return (udef >= 0 && udef < SumCount) ? &m_sums[udef] : nullptr;
}
