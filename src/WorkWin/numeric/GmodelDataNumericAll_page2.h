#pragma once

#include "NumericAllTable.h"

// Sub-page 2 of the all-items view: mean, rectified mean, dc, ac and peak
// values and Pc of every present element and wiring group. The device models
// "T831Device" and "T832Device" show their own rows for elements 1 to 3 and ΣA.
class GmodelDataNumericAll_page2 : public NumericAllElementModel
{
    Q_OBJECT

public:
    static constexpr int RowCount = 13;

    explicit GmodelDataNumericAll_page2(QObject *parent = nullptr);

    // The value text of element 0-7 in a row, before any over-range mark.
    QString getModelBasicData(int row, int element) const;

protected:
    QString rowLabel(int row) const override;
    void elementCellText(int row, int element, QString &text) const override;
    void sigmaCellText(int row, int group, QString &text) const override;
    bool variantCellText(int row, int column, QString &text) const override;
};
