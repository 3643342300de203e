/*
 * Produces the impedance texts by pairing each row with a label and a record member at the same
 * array position. The selected order is resolved to a record index inside the data callback, where
 * the single float needed is copied out; formatting follows afterwards.
 */
#include "GmodelDataNumericAll_page6.h"

#include "ValueFormat.h"

#include <array>

namespace {
const std::array<QString, GmodelDataNumericAll_page6::RowCount> Labels = {
    QStringLiteral("Z(%1) [Ω]"), QStringLiteral("Rs(%1) [Ω]"), QStringLiteral("Xs(%1) [Ω]"),
    QStringLiteral("Rp(%1) [Ω]"), QStringLiteral("Xp(%1) [Ω]"),
};
// Must keep the order of Labels: row 2, for instance, is labelled Xs and reads xs.
const std::array<float HARMONIC_RECORD_TYPE::*, GmodelDataNumericAll_page6::RowCount> Values = {
    &HARMONIC_RECORD_TYPE::z, &HARMONIC_RECORD_TYPE::rs, &HARMONIC_RECORD_TYPE::xs, &HARMONIC_RECORD_TYPE::rp,
    &HARMONIC_RECORD_TYPE::xp,
};
} // namespace

GmodelDataNumericAll_page6::GmodelDataNumericAll_page6(QObject *parent)
    : NumericAllElementModel(RowCount, true, parent)
{
}

QString GmodelDataNumericAll_page6::rowLabel(int row) const
{
    if (row < 0 || row >= RowCount)
        return QString();
    return Labels[std::size_t(row)].arg(NumericAllTable::orderText(NumericAllTable::selectedOrder()));
}

QString GmodelDataNumericAll_page6::getModelHarmonicData(int row, int element) const
{
    if (row < 0 || row >= RowCount)
        return InvalidValueMark;
    float value = 0.0f;
    int index = -1;
    NumericAllTable::withElementData(element, [&](const ELEMENT_DATA_TYPE &data) {
        index = NumericAllTable::selectedRecordIndex(data.harmonicSummary.recordCount, NumericAllTable::selectedOrder());
        if (index >= 0)
            value = data.harmonics.records[index].*Values[std::size_t(row)];
    });
    // The index, not the value, decides whether there is data, so a genuine 0 is still formatted
    // as a number.
    return index < 0 ? InvalidValueMark : formatValueWithUnit(value, QString());
}

void GmodelDataNumericAll_page6::elementCellText(int row, int element, QString &text) const
{
    text = getModelHarmonicData(row, element);
}
