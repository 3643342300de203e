#pragma once

#include "NumericAllPanelModel.h"

// The motor values of the all-items view's third sub-page: speed, torque,
// synchronous speed, slip and mechanical power of motor 1, then its phase
// angle with one motor or the same five values of motor 2 with two.
class GmodelDataNumericAll_page3Right : public NumericAllPanelModel
{
    Q_OBJECT

public:
    static constexpr int RowCount = 10;
    // Shown without a motor card; one dash fewer than "no value".
    static const QString NoMotorCardText;

    explicit GmodelDataNumericAll_page3Right(const NumericAllCellSizes *sizes = nullptr, QObject *parent = nullptr);

    QString cellText(int row, int column) const override;
    // The function code a row shows in the current motor mode; 0 for none.
    static int rowFunction(int row);

protected:
    QFont cellFont(int row, int column) const override;

private:
    static QString labelText(int function);
    static QString valueText(int function);
};
