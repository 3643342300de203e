/*
 * Maps each table row to one user-defined function, counted on from the first, and fetches its
 * name or result text when a cell is asked for.
 */
#include "NumericUserFunctionPanel.h"

#include "GsysUserDefineCalculate.h"
#include "NumericAllCellSizes.h"
#include "NumericUserValues.h"
#include "ValueFormat.h"

NumericUserFunctionPanel::NumericUserFunctionPanel(int firstFunction, const QString &title,
                                                   const NumericAllCellSizes *sizes, QObject *parent)
    : NumericAllPanelModel(RowCount, title, sizes, parent), m_firstFunction(firstFunction)
{
}

QString NumericUserFunctionPanel::cellText(int row, int column) const
{
    // The check comes before the row is turned into a function number, so no function outside the
    // ten is asked for.
    if (row < 0 || row >= RowCount || column < 0 || column >= PanelColumnCount)
        return InvalidValueMark;
    // With a first function of 11, row 3 stands for function 14.
    const int function = m_firstFunction + row;
    if (column == 0)
        return GsysUserDefineCalculate::instance()->getCalculateName(function);
    return NumericUserValues::userFunctionText(function);
}

QFont NumericUserFunctionPanel::cellFont(int row, int column) const
{
    // The whole first row is bold, its result included.
    const bool title = row == 0 || column == 0;
    return sizedFont(cellSizes().sizeFor(row, column) * 3 / 5, title ? QFont::Bold : QFont::Normal);
}
