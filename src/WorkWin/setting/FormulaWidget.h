#pragma once

#include "Widget.h"

#include <array>

class DoubleLineEdit;
class PureTitleLabel;
class RadioButton;

// The formula page's form: the S formula (group "SFormula", five products),
// the S.Q computation type (group "SQFormula", "Type 1" to "Type 3") and the
// Pc standard (group "PcFormula") with its parameters "P1Edit" and "P2Edit",
// which apply only to the first standard and are enabled only with it.
class FormulaWidget : public Widget
{
    Q_OBJECT

public:
    static constexpr int SFormulaCount = 5;
    static constexpr int SQFormulaCount = 3;
    // The Pc standard whose parameters P1 and P2 count.
    static constexpr int ParameterisedPcFormula = 0;

    explicit FormulaWidget(QWidget *parent = nullptr);

    void retranslate();

signals:
    // The state is always true.
    void sFormulaChanged(int id, bool state);
    void sQFormulaChanged(int id, bool state);
    void pcFormulaChanged(int id, bool state);
    void p1TextChanged(const QString &text);
    void p2TextChanged(const QString &text);

private slots:
    void onSButtonGroupClicked(int id);
    void onSQButtonGroupClicked(int id);
    void onPcButtonGroupClicked(int id);
    void onPcIndexCHanged(int id);
    void onP1TextChanged();
    void onP2TextChanged();

private:
    void enableParameters(int pcFormula);

    PureTitleLabel *sLabel = nullptr;
    PureTitleLabel *sqLabel = nullptr;
    PureTitleLabel *pcLabel = nullptr;
    std::array<RadioButton *, SQFormulaCount> sqButtons{};
    DoubleLineEdit *p1Edit = nullptr;
    DoubleLineEdit *p2Edit = nullptr;
};
