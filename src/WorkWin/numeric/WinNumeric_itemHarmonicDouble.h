#pragma once

#include "NumericHarmonicPage.h"

class GmodelDataNumericHarm_Double;

// The numeric window's double harmonic list (page mode 6): two items' values
// per order, 20 orders on each of 25 list pages, beside the standard values
// of one element or wiring group.
class WinNumeric_itemHarmonicDouble : public NumericHarmonicPage
{
    Q_OBJECT

public:
    static constexpr int ListPageCount = 25;
    static constexpr int OrdersPerPage = 20;

    explicit WinNumeric_itemHarmonicDouble(QWidget *parent = nullptr);

    GmodelDataNumericHarm_Double *model() const;

signals:
    void sigShowSettingWidget(QString windowTitle);

public slots:
    void slotDoubleLeftPageChanged(int page) { showLeftPage(page); }
    void slotHarmDoublePageChanged(int page) { showListPage(page); }
    void slotDoubleTabbarIndexChanged(int leftIndex, int rightIndex) { selectTabbarIndexes(leftIndex, rightIndex); }
    void changeDoubleLeftPage(int page) { changeLeftPage(page); }
};
