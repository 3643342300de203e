#pragma once

#include "NumericAllTable.h"

// Sub-page 7 of the all-items view: the impedances Z, Rs, Xs, Rp and Xp of the
// selected harmonic order for every present element; the Σ columns carry
// their headers only.
class GmodelDataNumericAll_page6 : public NumericAllElementModel
{
    Q_OBJECT

public:
    static constexpr int RowCount = 5;

    explicit GmodelDataNumericAll_page6(QObject *parent = nullptr);

    QString getModelHarmonicData(int row, int element) const;

protected:
    QString rowLabel(int row) const override;
    void elementCellText(int row, int element, QString &text) const override;
};
