/*
 * Writes one cell text at a time for an element or a wiring group, testing the row range and the
 * over-range mark before it reads a measured value. Elements and groups keep the same basic
 * record, so powerRowText serves rows 0 to 6 of both; elements add the frequency and crest factor
 * rows, which groups answer with the invalid mark. The row number ties the enum, the labels and
 * the page's item table together, so all three must keep one order.
 */
#include "GmodelDataNumericAll_page1.h"

#include "NumericTables.h"
#include "NumericValueFormat.h"
#include "ValueFormat.h"

#include <array>

namespace {
using Item = GpckDataBasicItem;

// FreqURow must stay the first row after those powerRowText handles, because groups refuse every
// row from it on.
enum Row { UrmsRow, IrmsRow, PRow, QRow, SRow, LambdaRow, PhiRow, FreqURow, FreqIRow, CfURow, CfIRow };

const std::array<QString, GmodelDataNumericAll_page1::RowCount> Labels = {
    QStringLiteral("Urms [V]"), QStringLiteral("Irms [A]"), QStringLiteral("P [W]"), QStringLiteral("Q [var]"),
    QStringLiteral("S [VA]"),   QStringLiteral("λ"),        QStringLiteral("φ [°]"), QStringLiteral("fu [Hz]"),
    QStringLiteral("fi [Hz]"),  QStringLiteral("Cfu"),      QStringLiteral("Cfi"),
};
const QString ErrorMark = QStringLiteral("Error");

// The over-range mark of a row's item in place of its value; false when the
// value is to be read.
bool writeMark(int row, bool voltageOver, bool currentOver, QString &text)
{
    if (!voltageOver && !currentOver)
        return false;
    // Picks the item by row, so the caller must have checked the row range first.
    return overloadMarkText(NumericTables::numericAllPage1Items[std::size_t(row)], text, voltageOver, currentOver);
}

// Rows 0 to 6, common to elements and groups.
QString powerRowText(int row, const BASIC_RECORD_TYPE &basic, int powerRecord, int channel, bool leadLagPrefix)
{
    const POWER_RECORD_TYPE &power = basic.power[powerRecord];
    switch (row) {
    case UrmsRow:
        return NumericAllTable::measureText(basic.urms, true, channel, NumericFormat::VoltageKind);
    case IrmsRow:
        return NumericAllTable::measureText(basic.irms, true, channel, NumericFormat::CurrentKind);
    case PRow:
        return NumericAllTable::measureText(power.p, true, channel, NumericFormat::PowerKind);
    case QRow:
        return NumericAllTable::measureText(power.q, true, channel, NumericFormat::PowerKind);
    case SRow:
        return NumericAllTable::measureText(power.s, true, channel, NumericFormat::PowerKind);
    case LambdaRow:
        return NumericAllTable::lambdaText(power.lambda);
    // Takes PhiRow, and would take any later row too, so callers must handle rows 7 to 10
    // themselves.
    default:
        return NumericAllTable::phiText(power.phi, leadLagPrefix);
    }
}
} // namespace

GmodelDataNumericAll_page1::GmodelDataNumericAll_page1(QObject *parent)
    : NumericAllElementModel(RowCount, true, parent)
{
}

QString GmodelDataNumericAll_page1::rowLabel(int row) const
{
    return row >= 0 && row < RowCount ? Labels[std::size_t(row)] : QString();
}

void GmodelDataNumericAll_page1::elementCellText(int row, int element, QString &text) const
{
    if (row < 0 || row >= RowCount) {
        text.clear();
        return;
    }
    bool voltageOver = false;
    bool currentOver = false;
    NumericAllTable::elementOverRange(element, &voltageOver, &currentOver);
    // An over-range input ends the cell here, before the record is read.
    if (writeMark(row, voltageOver, currentOver, text))
        return;
    const int powerRecord = NumericAllTable::powerRecordIndex(element);
    NumericAllTable::withElementData(element, [&](const ELEMENT_DATA_TYPE &data) {
        const BASIC_RECORD_TYPE &basic = data.basic;
        switch (row) {
        case FreqURow:
            text = NumericAllTable::frequencyText(basic.freqU);
            break;
        case FreqIRow:
            text = NumericAllTable::frequencyText(basic.freqI);
            break;
        case CfURow:
            text = formatDisplayValueReduced(basic.cfU);
            break;
        case CfIRow:
            text = formatDisplayValueReduced(basic.cfI);
            break;
        default:
            // An element's own index is its format channel; groups use channels from
            // FirstWiringChannel on and get no lead or lag prefix on φ.
            text = powerRowText(row, basic, powerRecord, element, true);
            break;
        }
    });
}

void GmodelDataNumericAll_page1::sigmaCellText(int row, int group, QString &text) const
{
    if (row < 0 || row >= RowCount) {
        text = ErrorMark;
        return;
    }
    // A group has no frequencies or crest factors; no mark applies to them either.
    if (row >= FreqURow) {
        text = InvalidValueMark;
        return;
    }
    bool voltageOver = false;
    bool currentOver = false;
    NumericAllTable::groupOverRange(group, &voltageOver, &currentOver);
    if (writeMark(row, voltageOver, currentOver, text))
        return;
    // A group's power record is chosen by the index that applies to element 0.
    const int powerRecord = NumericAllTable::powerRecordIndex(0);
    // Groups count from 1 and channels follow on from FirstWiringChannel, so group 3 formats with
    // FirstWiringChannel + 2.
    const int channel = NumericFormat::FirstWiringChannel + group - 1;
    NumericAllTable::withGroupData(group, [&](const WIRING_GROUP_DATA_TYPE &data) {
        text = powerRowText(row, data.basic, powerRecord, channel, false);
    });
}
