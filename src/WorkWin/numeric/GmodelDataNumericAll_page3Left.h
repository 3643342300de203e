#pragma once

#include "NumericAllPanelModel.h"

// The efficiencies η1 to η6 and the user-defined sums Udef1 and Udef2 of the
// all-items view's third sub-page.
class GmodelDataNumericAll_page3Left : public NumericAllPanelModel
{
    Q_OBJECT

public:
    static constexpr int RowCount = 8;

    explicit GmodelDataNumericAll_page3Left(const NumericAllCellSizes *sizes = nullptr, QObject *parent = nullptr);

    QString cellText(int row, int column) const override;

protected:
    QFont cellFont(int row, int column) const override;

private:
    static QString labelText(int row);
    static QString valueText(int row);
};
