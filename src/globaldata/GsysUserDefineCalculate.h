#pragma once

#include "MathExpAnalysis.h"

#include <QObject>
#include <QString>
#include <QtGlobal>

// Quantity codes of efficiency formulas and user-defined sums: 0 none, odd
// 1-21 active power P of source (code - 1) / 2, even 2-22 watt-hours WP of that
// source, 23 Pm1, 24 Udef1, 25 Udef2, 26 Pm2. Sources 0-7 are the elements,
// 8-10 the wiring groups.
enum NUMERATORS : qint32 {
    NumeratorNone = 0,
    NumeratorFirstSourceCode = 1,
    NumeratorLastSourceCode = 22,
    NumeratorPm1 = 23,
    NumeratorUdef1 = 24,
    NumeratorUdef2 = 25,
    NumeratorPm2 = 26,
};
enum DENOMINATORS : qint32 {
    DenominatorNone = 0,
};

struct USER_DEFINE_FUNCTION_TYPE
{
    bool on = false;
    QString name;
    QString unit;
    QString expression;
};

// Raw records: the store copies them into its configuration file.
struct EFFICIENCY_FORMULA_TYPE
{
    qint32 numerator;
    qint32 denominator;
};
static_assert(sizeof(EFFICIENCY_FORMULA_TYPE) == 8, "efficiency formula record");

struct USER_DEFINE_SUM_TYPE
{
    static constexpr int TermCount = 6;
    qint32 terms[TermCount];
    bool add[TermCount];
};
static_assert(sizeof(USER_DEFINE_SUM_TYPE) == 32, "user-defined sum record");

// A user-defined function as the store configuration keeps it: its switch and
// its name (Latin-1, at most 11 characters and a zero).
struct USER_DEFINE_FUNCTION_RECORD_TYPE
{
    qint32 on;
    char name[12];
};
static_assert(sizeof(USER_DEFINE_FUNCTION_RECORD_TYPE) == 16, "user-defined function record");

// The program's copy of the user-defined functions F1 to F20, the efficiency
// formulas η1 to η6 and the user-defined sums Udef1 and Udef2. GUI thread only.
class GsysUserDefineCalculate : public QObject
{
    Q_OBJECT

public:
    static constexpr int FunctionCount = 20;
    static constexpr int EfficiencyCount = 6;
    static constexpr int SumCount = 2;
    static constexpr int SumTermCount = USER_DEFINE_SUM_TYPE::TermCount;

    static GsysUserDefineCalculate *instance();

    void setCalculateIsOn(int index, bool on, bool notify);
    void setCalculateName(int index, const QString &name, bool notify);
    void setCalculateUnit(int index, const QString &unit, bool notify);
    QString getCalculateName(int index) const;
    QString getCalculateUnit(int index) const;
    const USER_DEFINE_FUNCTION_TYPE *calculateRecord(int index) const;
    // Function `index` (0-19) as the store configuration keeps it; zeros out of range.
    USER_DEFINE_FUNCTION_RECORD_TYPE definitionRecord(int index) const;

    enum FormulaResult { FormulaSet = 1, FormulaBadIndex = -1, FormulaInvalid = -2, FormulaItemsFailed = -3 };
    // Checks and analyses the expression of function `index` (0-19, F1-F20)
    // and stores it; an expression that refers to its own function or closes
    // a cycle of references is invalid. Emits sigCalculateIsOnchanged on
    // success when asked to.
    int setCalculateFormula(int index, const QString &text, bool notify);
    const MathExpAnalysis &analyser(int index) const { return m_analysers[index]; }

    void setEfficiencyNumer(int index, NUMERATORS code);
    void setEfficiencyDeno(int index, DENOMINATORS code);
    int getEfficiencyNumer(unsigned index) const;
    int getEfficiencyDeno(unsigned index) const;
    const EFFICIENCY_FORMULA_TYPE *efficiencyRecord(int index) const;

    void setUdef(int udef, int term, NUMERATORS code);
    void setUdefSign(int udef, int term, bool add);
    int udefTerm(unsigned udef, unsigned term) const;
    bool udefTermAdds(unsigned udef, unsigned term) const;
    const USER_DEFINE_SUM_TYPE *udefRecord(int udef) const;

signals:
    void sigCalculateIsOnchanged(int index);

private:
    GsysUserDefineCalculate();
    bool refersTo(int from, int target, const QString &text) const;

    USER_DEFINE_FUNCTION_TYPE m_functions[FunctionCount];
    MathExpAnalysis m_analysers[FunctionCount];
    EFFICIENCY_FORMULA_TYPE m_efficiency[EfficiencyCount];
    USER_DEFINE_SUM_TYPE m_sums[SumCount];
};
