#pragma once

#include "NumericAllTable.h"

// Sub-page 6 of the all-items view: U, I, P, S, Q, λ and the phase angles of
// the selected harmonic order for every present element and wiring group.
// The device model "T832Device" shows its own rows for elements 1 to 7 and ΣA.
class GmodelDataNumericAll_page5 : public NumericAllElementModel
{
    Q_OBJECT

public:
    static constexpr int RowCount = 9;

    explicit GmodelDataNumericAll_page5(QObject *parent = nullptr);

    // The text of element 0-7 in a row for the selected order.
    QString getModelHarmonicData(int row, int element) const;

protected:
    QString rowLabel(int row) const override;
    void elementCellText(int row, int element, QString &text) const override;
    void sigmaCellText(int row, int group, QString &text) const override;
    bool variantCellText(int row, int column, QString &text) const override;
};
