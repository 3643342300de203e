#pragma once

#include "Widget.h"

class PureTitleLabel;
class RadioButton;
class RadioButtonGroup;

// The update rate page's form: twelve rate buttons ("UpdateRateGroup", ids
// in the order of the measure model's rate list, "Auto" last) and the four
// time-outs of auto mode ("autoTimeoutGroup").
class UpdateRateWidget : public Widget
{
    Q_OBJECT

public:
    static constexpr int RateCount = 12;
    static constexpr int TimeoutCount = 4;

    explicit UpdateRateWidget(QWidget *parent = nullptr);

    // Window title, "Auto" and the two captions; the other button texts are
    // not translated.
    void retranslate();

signals:
    void updateRateChanged(int index);
    void autoTimeoutChaned(int index);

private slots:
    void onUpdateRateChanged(int index);
    void onAutoTimeoutChanged(int index);

private:
    RadioButton *rates[RateCount] = {};
    RadioButton *timeouts[TimeoutCount] = {};
    PureTitleLabel *rateLabel = nullptr;
    PureTitleLabel *timeoutLabel = nullptr;
};
