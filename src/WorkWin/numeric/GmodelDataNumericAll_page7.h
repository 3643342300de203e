#pragma once

#include "NumericAllTable.h"

// Sub-page 8 of the all-items view: the harmonic statistics (THD, THF, TIF,
// HVF, HCF, K-factor) of every present element; no Σ columns.
class GmodelDataNumericAll_page7 : public NumericAllElementModel
{
    Q_OBJECT

public:
    static constexpr int RowCount = 10;

    explicit GmodelDataNumericAll_page7(QObject *parent = nullptr);

    QString getModelHarmonicStatisticData(int row, int element) const;

protected:
    QString rowLabel(int row) const override;
    void elementCellText(int row, int element, QString &text) const override;
};
