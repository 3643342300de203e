#pragma once

#include "NumericHarmonicPage.h"

class GmodelDataNumericHarm_Single;

// The numeric window's single harmonic list (page mode 5): one item's values,
// 40 orders on each of 13 list pages, beside the standard values of one
// element or wiring group.
class WinNumeric_itemHarmonicSingle : public NumericHarmonicPage
{
    Q_OBJECT

public:
    static constexpr int ListPageCount = 13;
    static constexpr int OrdersPerPage = 40;

    explicit WinNumeric_itemHarmonicSingle(QWidget *parent = nullptr);

    GmodelDataNumericHarm_Single *model() const;

public slots:
    void slotSingleLeftPageChange(int page) { showLeftPage(page); }
    void slotHarmSinglePageChanged(int page) { showListPage(page); }
    void slotSingleTabbarIndexChanged(int leftIndex, int rightIndex) { selectTabbarIndexes(leftIndex, rightIndex); }
    void changeSingleLeftPage(int page) { changeLeftPage(page); }
};
