/*
 * Reads eight calculated values from the live analyzer, one per row: column 0 gives the label and
 * any other column the value. Rows follow the order of the item codes, efficiencies first.
 */
#include "GmodelDataNumericAll_page3Left.h"

#include "GPowerAnalyzer.h"
#include "GsysUserDefineCalculate.h"
#include "NumericAllTable.h"
#include "NumericUserValues.h"
#include "ValueFormat.h"

namespace {
using Item = GpckDataBasicItem;
} // namespace

GmodelDataNumericAll_page3Left::GmodelDataNumericAll_page3Left(const NumericAllCellSizes *sizes, QObject *parent)
    : NumericAllPanelModel(RowCount, QStringLiteral("** Effect **"), sizes, parent)
{
}

QString GmodelDataNumericAll_page3Left::cellText(int row, int column) const
{
    return column == 0 ? labelText(row) : valueText(row);
}

QString GmodelDataNumericAll_page3Left::labelText(int row)
{
    // Rows count from 0 and labels from 1.
    if (row >= 0 && row < GsysUserDefineCalculate::EfficiencyCount)
        return QStringLiteral("    η%1 [%]").arg(row + 1);
    if (row == GsysUserDefineCalculate::EfficiencyCount)
        return QStringLiteral("    Udef1");
    if (row == GsysUserDefineCalculate::EfficiencyCount + 1)
        return QStringLiteral("    Udef2");
    return QString();
}

QString GmodelDataNumericAll_page3Left::valueText(int row)
{
    if (row < 0 || row >= RowCount)
        return QString();
    // Only efficiency rows have terms to check; the Udef rows go straight to the analyzer.
    if (row < GsysUserDefineCalculate::EfficiencyCount && !NumericUserValues::efficiencyTermsReadable(unsigned(row)))
        return InvalidValueMark;
    // Row 0 is ItemEta1 and row 2 is ItemEta1 + 2, so the codes of Udef1 and Udef2 must directly
    // follow those of the efficiencies.
    const Item::E_BasicItemInfo item{-1, Item::ItemEta1 + row, 0};
    quint64 time = 0;
    float value = 0.0f;
    int isTime = 0;
    if (!GPowerAnalyzer::instance()->getBasicItemData(item, &time, &value, &isTime))
        return InvalidValueMark;
    return formatDisplayValueByResolution(double(value));
}

QFont GmodelDataNumericAll_page3Left::cellFont(int, int column) const
{
    return NumericAllTable::cellRoleData(column, Qt::FontRole).value<QFont>();
}
