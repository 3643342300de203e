/*
 * Shows statistics that belong to an element's whole harmonic summary, so neither labels nor
 * values depend on the selected order. A row number picks both the label and the summary member,
 * and the text is formatted inside the data callback.
 */
#include "GmodelDataNumericAll_page7.h"

#include "ValueFormat.h"

#include <array>

namespace {
const std::array<QString, GmodelDataNumericAll_page7::RowCount> Labels = {
    QStringLiteral("Uthd [%]"), QStringLiteral("Ithd [%]"), QStringLiteral("Pthd [%]"), QStringLiteral("Uthf [%]"),
    QStringLiteral("Ithf [%]"), QStringLiteral("Utif"),     QStringLiteral("Itif"),     QStringLiteral("hvf [%]"),
    QStringLiteral("hcf [%]"),  QStringLiteral("K-factor"),
};
// Parallel to Labels, entry by entry; a row added or moved in one array must be changed in the
// other too.
const std::array<float HARMONIC_SUMMARY_TYPE::*, GmodelDataNumericAll_page7::RowCount> Values = {
    &HARMONIC_SUMMARY_TYPE::uthd, &HARMONIC_SUMMARY_TYPE::ithd, &HARMONIC_SUMMARY_TYPE::pthd,
    &HARMONIC_SUMMARY_TYPE::uthf, &HARMONIC_SUMMARY_TYPE::ithf, &HARMONIC_SUMMARY_TYPE::utif,
    &HARMONIC_SUMMARY_TYPE::itif, &HARMONIC_SUMMARY_TYPE::hvf,  &HARMONIC_SUMMARY_TYPE::hcf,
    &HARMONIC_SUMMARY_TYPE::kFactor,
};
} // namespace

GmodelDataNumericAll_page7::GmodelDataNumericAll_page7(QObject *parent)
    : NumericAllElementModel(RowCount, false, parent)
{
}

QString GmodelDataNumericAll_page7::rowLabel(int row) const
{
    return row >= 0 && row < RowCount ? Labels[std::size_t(row)] : QString();
}

QString GmodelDataNumericAll_page7::getModelHarmonicStatisticData(int row, int element) const
{
    if (row < 0 || row >= RowCount)
        return QString();
    // This mark remains if the callback does not run or the summary counts no records, so
    // statistics without harmonics behind them are not shown as numbers.
    QString text = InvalidValueMark;
    NumericAllTable::withElementData(element, [&](const ELEMENT_DATA_TYPE &data) {
        if (data.harmonicSummary.recordCount != 0)
            text = formatValueWithUnitFixedDecimals(data.harmonicSummary.*Values[std::size_t(row)], QString());
    });
    return text;
}

void GmodelDataNumericAll_page7::elementCellText(int row, int element, QString &text) const
{
    text = getModelHarmonicStatisticData(row, element);
}
