/*
 * Builds the cell texts for one harmonic order along two separate paths. The common path turns the
 * selected order into a record index, copies that record inside the data callback and formats the
 * copy afterwards, with elements and groups sharing the formatting of rows 0 to 5. The variant
 * path applies to the T832 device alone: it has its own row order and reads floats at shifted
 * offsets straight from the record array. The result of variantCellText tells whether that path
 * has dealt with the cell.
 */
#include "GmodelDataNumericAll_page5.h"

#include "NumericValueFormat.h"
#include "ValueFormat.h"

#include <array>
#include <cstddef>
#include <cstring>

namespace {

// The values index Labels, so both must keep the same order. The three angle rows must stay last,
// because the code separates them from the quantities with row >= PhiRow.
enum Row { URow, IRow, PRow, SRow, QRow, LambdaRow, PhiRow, PhiURow, PhiIRow };

const std::array<QString, GmodelDataNumericAll_page5::RowCount> Labels = {
    QStringLiteral("U(%1) [V]"), QStringLiteral("I(%1) [A]"),  QStringLiteral("P(%1) [W]"),
    QStringLiteral("S(%1) [VA]"), QStringLiteral("Q(%1) [var]"), QStringLiteral("λ(%1)"),
    QStringLiteral("φ(%1) [°]"), QStringLiteral("φu(%1) [°]"), QStringLiteral("φi(%1)[°]"),
};
// There are no S and Q rows here, so the row numbers part from enum Row after P: row 3 is λ in
// this table but S in the common one.
const std::array<QString, 7> T832Labels = {
    QStringLiteral("U(%1) [V]"), QStringLiteral("I(%1) [A]"),   QStringLiteral("P(%1) [W]"),
    QStringLiteral("λ(%1) []"),  QStringLiteral("φ(%1) [°]"),  QStringLiteral("φu(%1) [°]"),
    QStringLiteral("φi(%1)[°]"),
};
const QString ErrorMark = QStringLiteral("Error");
const QString NanText = QStringLiteral("nan");

// The "T832Device" keeps U, φU, I, φI, P, λ and φ of an order 8 bytes further
// into its records than the common layout; rows U, I, P, λ, φ, φu, φi.
constexpr std::size_t T832Shift = 8;
// Indexed by the row of T832Labels, not by enum Row, and holding the common offsets; T832Shift is
// added when a value is read. For example, row 3 reads the float that lies 8 bytes after the start
// of lambda.
const std::array<std::size_t, 7> T832Offsets = {
    offsetof(HARMONIC_RECORD_TYPE, u),      offsetof(HARMONIC_RECORD_TYPE, i),   offsetof(HARMONIC_RECORD_TYPE, p),
    offsetof(HARMONIC_RECORD_TYPE, lambda), offsetof(HARMONIC_RECORD_TYPE, phi), offsetof(HARMONIC_RECORD_TYPE, phiU),
    offsetof(HARMONIC_RECORD_TYPE, phiI),
};
constexpr int T832LastElementColumn = 7;
constexpr int T832SigmaColumn = 8;

// The record the selected order picks, copied under its holder's lock.
template <typename Data>
int copySelectedRecord(const Data &data, HARMONIC_RECORD_TYPE *record)
{
    // A negative index means that no record fits the order. The caller's record then stays
    // uninitialised, so the index must be tested before any field is read.
    const int index = NumericAllTable::selectedRecordIndex(data.harmonicSummary.recordCount,
                                                           NumericAllTable::selectedOrder());
    if (index >= 0)
        *record = data.harmonics.records[index];
    return index;
}

// Rows 0 to 5, common to elements and groups.
QString quantityText(int row, const HARMONIC_RECORD_TYPE &record, int channel)
{
    switch (row) {
    case URow:
        return NumericAllTable::measureText(record.u, true, channel, NumericFormat::VoltageKind);
    case IRow:
        return NumericAllTable::measureText(record.i, true, channel, NumericFormat::CurrentKind);
    case PRow:
        return NumericAllTable::measureText(record.p, true, channel, NumericFormat::PowerKind);
    case SRow:
        return NumericAllTable::measureText(record.s, true, channel, NumericFormat::PowerKind);
    case QRow:
        return NumericAllTable::measureText(record.q, true, channel, NumericFormat::PowerKind);
    // Only λ gets here, since callers send rows from PhiRow on elsewhere. It has no unit and takes
    // one decimal fewer than the display resolution, so a resolution of 5 gives 4 decimals.
    default:
        return QString::number(double(record.lambda), 'f', displayResolution() - 1);
    }
}

// φ has no dc value; φu and φi none below order 2.
QString angleRowText(int row, const HARMONIC_RECORD_TYPE &record, int index)
{
    if (row == PhiRow) {
        if (index == 0)
            return InvalidValueMark;
        // NaN is recognised in the formatted text. For φ it becomes the error mark, whereas φu and
        // φi below turn it into the invalid-value mark.
        const QString text = NumericAllTable::angleText(record.phi);
        return text.contains(NanText) ? ErrorMark : text;
    }
    if (index <= 1)
        return InvalidValueMark;
    const QString text = NumericAllTable::angleText(row == PhiURow ? record.phiU : record.phiI);
    return text.contains(NanText) ? InvalidValueMark : text;
}

template <typename Data>
QString t832Text(int row, const Data &data, int order, int channel)
{
    float value = 0.0f;
    const auto *bytes = reinterpret_cast<const char *>(&data.harmonics.records[order]);
    // The shifted position does not correspond to the member named in the table, so the bytes are
    // copied into a float instead of being read through that member.
    std::memcpy(&value, bytes + T832Offsets[std::size_t(row)] + T832Shift, sizeof value);
    switch (row) {
    case URow:
        return NumericAllTable::measureText(value, true, channel, NumericFormat::VoltageKind);
    case IRow:
        return NumericAllTable::measureText(value, true, channel, NumericFormat::CurrentKind);
    case PRow:
        return NumericAllTable::measureText(value, true, channel, NumericFormat::PowerKind);
    default:
        return formatValueWithUnit(value, QString());
    }
}
} // namespace

static_assert(offsetof(HARMONIC_RECORD_TYPE, phiI) + T832Shift + sizeof(float) <= sizeof(HARMONIC_RECORD_TYPE),
              "shifted fields stay inside the record");

GmodelDataNumericAll_page5::GmodelDataNumericAll_page5(QObject *parent)
    : NumericAllElementModel(RowCount, true, parent)
{
}

QString GmodelDataNumericAll_page5::rowLabel(int row) const
{
    if (row < 0 || row >= RowCount)
        return QString();
    return Labels[std::size_t(row)].arg(NumericAllTable::orderText(NumericAllTable::selectedOrder()));
}

QString GmodelDataNumericAll_page5::getModelHarmonicData(int row, int element) const
{
    if (row < 0 || row >= RowCount)
        return ErrorMark;
    HARMONIC_RECORD_TYPE record;
    // Stays -1 if the callback does not run, which leads to the same invalid-value mark as an
    // order without a record.
    int index = -1;
    NumericAllTable::withElementData(element,
                                     [&](const ELEMENT_DATA_TYPE &data) { index = copySelectedRecord(data, &record); });
    if (index < 0)
        return InvalidValueMark;
    return row >= PhiRow ? angleRowText(row, record, index) : quantityText(row, record, element);
}

void GmodelDataNumericAll_page5::elementCellText(int row, int element, QString &text) const
{
    text = getModelHarmonicData(row, element);
}

void GmodelDataNumericAll_page5::sigmaCellText(int row, int group, QString &text) const
{
    if (row < 0 || row >= RowCount) {
        text = ErrorMark;
        return;
    }
    // The groups show no phase angles of an order.
    if (row >= PhiRow) {
        text.clear();
        return;
    }
    // Formatting works on this local copy, so the callback has nothing to do but pick and copy the
    // record.
    HARMONIC_RECORD_TYPE record;
    int index = -1;
    NumericAllTable::withGroupData(group,
                                   [&](const WIRING_GROUP_DATA_TYPE &data) { index = copySelectedRecord(data, &record); });
    // Groups count from 1 while their channels start at FirstWiringChannel: group 1 uses that
    // channel itself and group 3 the one two further on.
    text = index < 0 ? InvalidValueMark : quantityText(row, record, NumericFormat::FirstWiringChannel + group - 1);
}

// Returning false leaves text untouched and happens on other devices only. Once the T832 device is
// recognised, every path sets or clears text and returns true, even for rows and columns that have
// nothing to show.
bool GmodelDataNumericAll_page5::variantCellText(int row, int column, QString &text) const
{
    if (!NumericAllTable::isT832Device())
        return false;
    const int order = NumericAllTable::selectedOrder();
    const bool rowShown = row >= 0 && row < int(T832Labels.size());
    if (column == NumericAllTable::LabelColumn) {
        text = rowShown ? T832Labels[std::size_t(row)].arg(order) : QString();
        return true;
    }
    text.clear();
    if (!rowShown || column > T832SigmaColumn)
        return true;
    const bool sigma = column == T832SigmaColumn;
    // Column 1 stands for element 0 and column 7 for element 6, hence column - 1; column 8 asks
    // for group 1, which is ΣA.
    const bool present = sigma ? NumericAllTable::isGroupPresent(1) : NumericAllTable::isElementPresent(column - 1);
    // The order indexes the records directly; one the records cannot hold shows nothing.
    if (!present || order < 0 || order >= GlobalData::HarmonicRecordCount) {
        text = InvalidValueMark;
        return true;
    }
    if (sigma) {
        // ΣA's values are formatted by ΣA's own ranges.
        NumericAllTable::withGroupData(1, [&](const WIRING_GROUP_DATA_TYPE &data) {
            text = t832Text(row, data, order, NumericFormat::FirstWiringChannel);
        });
    } else {
        NumericAllTable::withElementData(column - 1, [&](const ELEMENT_DATA_TYPE &data) {
            text = t832Text(row, data, order, column - 1);
        });
    }
    return true;
}

static_assert(T832LastElementColumn + 1 == T832SigmaColumn, "ΣA follows the seven elements");
