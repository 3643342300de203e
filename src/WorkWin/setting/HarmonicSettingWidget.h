#pragma once

#include "Widget.h"

class IntLineEdit;
class PureTitleLabel;
class RadioButton;

// The harmonic setting page's form: the lowest harmonic order (group
// "MinimumTimes", ids 0 and 1), the highest order (the disabled field
// "MaximumTimes", which only shows what the model writes) and the THD
// formula (group "THDFormula": 0 "1/Fundamental", 1 "1/Total").
class HarmonicSettingWidget : public Widget
{
    Q_OBJECT

public:
    static constexpr int HighestOrder = 500;

    explicit HarmonicSettingWidget(QWidget *parent = nullptr);

    void retranslate();

signals:
    void minOrderChanged(int index);
    void maxOrderChanged(int maxOrder);
    void thdFormulaChanged(int index);

private slots:
    void onMinOrderChanged(int index);
    void onMaxOrderChanged();
    void onThdFormulaChanged(int index);

private:
    PureTitleLabel *minimumLabel = nullptr;
    PureTitleLabel *maximumLabel = nullptr;
    PureTitleLabel *thdLabel = nullptr;
    IntLineEdit *maximumOrder = nullptr;
    RadioButton *thdFundamental = nullptr;
    RadioButton *thdTotal = nullptr;
};
