#pragma once

#include "NumericAllPanelModel.h"

// Ten user-defined functions of the all-items view's fifth sub-page, from a
// first function on: each row the function's name and its result.
class NumericUserFunctionPanel : public NumericAllPanelModel
{
    Q_OBJECT

public:
    static constexpr int RowCount = 10;

    QString cellText(int row, int column) const override;
    int firstFunction() const { return m_firstFunction; }

protected:
    NumericUserFunctionPanel(int firstFunction, const QString &title, const NumericAllCellSizes *sizes,
                             QObject *parent);
    QFont cellFont(int row, int column) const override;

private:
    int m_firstFunction;
};
