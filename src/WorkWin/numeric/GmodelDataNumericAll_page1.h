#pragma once

#include "NumericAllTable.h"

// Sub-page 1 of the all-items view: rms values, powers, λ, φ, frequencies and
// crest factors of every present element and wiring group. An input over its
// range shows its mark in place of the value.
class GmodelDataNumericAll_page1 : public NumericAllElementModel
{
    Q_OBJECT

public:
    static constexpr int RowCount = 11;

    explicit GmodelDataNumericAll_page1(QObject *parent = nullptr);

protected:
    QString rowLabel(int row) const override;
    void elementCellText(int row, int element, QString &text) const override;
    void sigmaCellText(int row, int group, QString &text) const override;
};
