/*
 * Supplies the label and value texts of one element's standard rows: the PLL line, the basic
 * quantities, a gap, then the distortion factors. A value starts in valueText, which turns away an
 * absent element, takes the plain text from rawValueText and passes it on for marking when an
 * input is over range. rawValueText copies the element's data under its mutex and formats the copy
 * after release. The PLL source and frequency come from the analyzer instead.
 */
#include "GmodelDataNumericHarm_StdPage.h"

#include "GPowerAnalyzer.h"
#include "GcfgDataNumeric.h"
#include "GsysElementNormal.h"
#include "NumericHarmonicText.h"
#include "NumericItemText.h"
#include "NumericTables.h"
#include "NumericValueFormat.h"
#include "SettingsAccess.h"
#include "SettingsKeys.h"
#include "ValueFormat.h"

#include <array>
#include <cmath>

namespace {
using Item = GpckDataBasicItem;
namespace Text = NumericHarmonicText;

const QString ErrorMark = QStringLiteral("Error");
const QString LowFrequencyIsError = QStringLiteral("error");
// QString::number writes a NaN as this text, so formatted results are searched for it.
const QString NanText = QStringLiteral("nan");

// The row numbers double as indexes into RowLabels, so the two must change together. IrmsRow to
// PhiRow count on from 4 to 9; row 10 is the gap before the distortion factors.
enum Row {
    PllRow = 1,
    UrmsRow = 3,
    IrmsRow,
    PRow,
    SRow,
    QRow,
    LambdaRow,
    PhiRow,
    FirstDistortionRow = 11,
    LastDistortionRow = 18,
    // Rows from here on carry no over-range mark.
    UnmarkedRow = 19,
};

constexpr quint32 ExternalClockSource = 16;
// Inputs alternate: even sources are voltages, odd ones currents.
constexpr quint32 SourcesPerElement = 2;
// Frequencies within this of zero count as none.
constexpr float LowFrequencyLimit = 0.001f;
constexpr int PhaseDecimals = 2;

// Labels of rows 0 to 19; "%1" is the element number.
const std::array<QString, 20> RowLabels = {
    QString(),
    QString(),
    QString(),
    QStringLiteral("Urms%1(V)"),
    QStringLiteral("Irms%1(A)"),
    QStringLiteral("P%1(W)"),
    QStringLiteral("S%1(VA)"),
    QStringLiteral("Q%1(Var)"),
    QStringLiteral("λ%1"),
    QStringLiteral("φ%1(°)"),
    QString(),
    QStringLiteral("Uthd%1(%)"),
    QStringLiteral("Ithd%1(%)"),
    QStringLiteral("Pthd%1(%)"),
    QStringLiteral("Uthf%1(%)"),
    QStringLiteral("Ithf%1(%)"),
    QStringLiteral("Utif%1"),
    QStringLiteral("Itif%1"),
    QStringLiteral("K-factor%1"),
    QString(),
};

// Maps rows 11 to 18 to their factors. The default branch serves row 18, the K-factor, and would
// also answer for a row outside the range, so rawValueText checks the row first.
float distortionValue(const HARMONIC_SUMMARY_TYPE &summary, int row)
{
    switch (row) {
    case FirstDistortionRow:
        return summary.uthd;
    case FirstDistortionRow + 1:
        return summary.ithd;
    case FirstDistortionRow + 2:
        return summary.pthd;
    case FirstDistortionRow + 3:
        return summary.uthf;
    case FirstDistortionRow + 4:
        return summary.ithf;
    case FirstDistortionRow + 5:
        return summary.utif;
    case FirstDistortionRow + 6:
        return summary.itif;
    default:
        return summary.kFactor;
    }
}

// The angle is wrapped first, because both the lead or lag prefix and the digits are taken from
// the wrapped value. A NaN turns the whole text, prefix included, into the error mark.
QString phaseText(float phi)
{
    wrapPhaseAngle(phi);
    const QString prefix = phaseLeadLagPrefix(phi);
    const QString text = prefix + QString::number(double(phi), 'f', PhaseDecimals);
    return text.contains(NanText, Qt::CaseInsensitive) ? ErrorMark : text;
}
} // namespace

GmodelDataNumericHarm_StdPage::GmodelDataNumericHarm_StdPage(int element, QObject *parent)
    : NumericHarmonicStdModel(Text::listFont(Text::ListFontFamily, 0, 0), parent), m_element(element)
{
}

// Sources are counted in voltage and current pairs: source 5 has remainder 1 and quotient 2, which
// gives I3[Hz], and for element 0 the label PLL1 : I3[Hz]. Source 16 is tested first, since the
// arithmetic would turn it into U9.
QString GmodelDataNumericHarm_StdPage::pllLabel(int element, quint32 source)
{
    QString input;
    if (source == ExternalClockSource)
        input = QStringLiteral("EXT CLK[Hz]");
    else
        input = QString(source % SourcesPerElement ? QStringLiteral("I%1[Hz]") : QStringLiteral("U%1[Hz]"))
                    .arg(source / SourcesPerElement + 1);
    return QStringLiteral("PLL%1 : %2").arg(element + 1).arg(input);
}

QString GmodelDataNumericHarm_StdPage::labelText(int row) const
{
    if (row == PllRow) {
        quint32 source = 0;
        float frequency = 0.0f;
        GPowerAnalyzer::instance()->pllSourceFrequency(m_element, &source, &frequency);
        return pllLabel(m_element, source);
    }
    if (row < 0 || row >= int(RowLabels.size()) || RowLabels[std::size_t(row)].isEmpty())
        return QString();
    return RowLabels[std::size_t(row)].arg(m_element + 1);
}

QString GmodelDataNumericHarm_StdPage::valueText(int row) const
{
    const int present = GcfgDataNumeric::presentElementCount;
    // Elements are counted from 0, so element 2 needs a count of at least 3. The row is not looked
    // at yet, so the blank rows of an absent element show the mark too.
    if (present < 0 || present < m_element + 1)
        return InvalidValueMark;
    bool voltageOver = false;
    bool currentOver = false;
    NumericItemText::overRangeFlags(m_element, &voltageOver, &currentOver);
    QString text = rawValueText(row);
    const int code = NumericTables::harmonicStdRowItem(row);
    if ((voltageOver || currentOver) && row < UnmarkedRow && code != Item::ItemNone)
        overloadMarkText(code, text, voltageOver, currentOver);
    return text;
}

QString GmodelDataNumericHarm_StdPage::pllValueText() const
{
    quint32 source = 0;
    float frequency = 0.0f;
    GPowerAnalyzer::instance()->pllSourceFrequency(m_element, &source, &frequency);
    // The low-frequency setting matters only in this branch: a frequency of 0.0005 shows as the
    // error mark or as a formatted zero.
    if (std::fabs(frequency) <= LowFrequencyLimit) {
        const bool asError =
            SettingsAccess::value(SettingsKeys::SysLowFrequency, QString()).toString() == LowFrequencyIsError;
        return asError ? ErrorMark : formatValueWithUnit(0.0, QString());
    }
    return formatValueWithUnit(frequency, QString());
}

QString GmodelDataNumericHarm_StdPage::rawValueText(int row) const
{
    if (row == PllRow)
        return pllValueText();
    GsysElementNormal *object = GPowerAnalyzer::instance()->elementObject(m_element);
    if (!object || row < UrmsRow || row > LastDistortionRow || row == LambdaRow + 2)
        return QString();
    if (row >= FirstDistortionRow) {
        HARMONIC_SUMMARY_TYPE summary;
        {
            // The lock covers only the copy, so the formatting below works on one consistent
            // record without holding up other users of the mutex.
            QMutexLocker lock(object->mutex());
            summary = object->data.harmonicSummary;
        }
        if (summary.recordCount == 0)
            return InvalidValueMark;
        return formatValueWithUnitFixedDecimals(distortionValue(summary, row), QString());
    }
    BASIC_RECORD_TYPE basic;
    {
        QMutexLocker lock(object->mutex());
        basic = object->data.basic;
    }
    const POWER_RECORD_TYPE &power = basic.power[Text::powerRecordIndex()];
    switch (row) {
    case UrmsRow:
        return Text::measureText(basic.urms, m_element, NumericFormat::VoltageKind);
    case IrmsRow:
        return Text::measureText(basic.irms, m_element, NumericFormat::CurrentKind);
    case PRow:
        return Text::measureText(power.p, m_element, NumericFormat::PowerKind);
    case SRow:
        return Text::measureText(power.s, m_element, NumericFormat::PowerKind);
    case QRow:
        return Text::measureText(power.q, m_element, NumericFormat::PowerKind);
    case LambdaRow:
        return Text::lambdaText(power.lambda);
    default:
        return phaseText(power.phi);
    }
}
