#pragma once

#include "NumericAllTable.h"

// Sub-page 9 of the all-items view: integration time and values of every
// present element and wiring group. The device models "T831Device" and
// "T832Device" show elements 1 to 3 and the groups by number; "T832Device"
// has no WS and WQ rows.
class GmodelDataNumericAll_page8 : public NumericAllElementModel
{
    Q_OBJECT

public:
    static constexpr int RowCount = 9;
    static constexpr int T832RowCount = 7;

    explicit GmodelDataNumericAll_page8(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    // The text of element 0-7 in a row.
    QString getModelBasicIntegralData(int row, int element) const;

protected:
    QString rowLabel(int row) const override;
    void elementCellText(int row, int element, QString &text) const override;
    void sigmaCellText(int row, int group, QString &text) const override;
    bool variantCellText(int row, int column, QString &text) const override;
};
