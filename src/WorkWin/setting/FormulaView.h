#pragma once

#include "MeasurePageView.h"

// The "Formula" page: the S formula, the S.Q computation type and the Pc
// standard with its parameters. The measure model sends and stores every
// choice and writes an accepted parameter back with four decimals.
class FormulaView : public MeasurePageView
{
    Q_OBJECT

public:
    FormulaView();

    QString viewName() const override;
    int widget() override;
    void onShow() override;

private slots:
    void onSFormulaChanged(int id, bool state);
    void onSQFormulaChanged(int id, bool state);
    void onPcFormulaChanged(int id, bool state);
    void onP1TextChanged(const QString &text);
    void onP2TextChanged(const QString &text);
};
