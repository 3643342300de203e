#pragma once

#include "Widget.h"

class CheckBoxOnOff;
class DoubleLineEdit;
class PureTitleLabel;

// The line filter page's form: one row per element ("element_1" ...
// "element_8") with the filter's switch and its cut-off in kHz. A switch's
// edit is usable exactly while the switch is on.
class LineFilterWidget : public Widget
{
    Q_OBJECT

public:
    static constexpr int ElementCount = 8;

    explicit LineFilterWidget(QWidget *parent = nullptr);

    // Window title and row labels; the switches carry no text.
    void retranslate();

signals:
    void filterSwitchChanged(int element, bool state);
    void filterFreqChanged(int element, QString freq);

private slots:
    // Every change of a switch's state, a user's click or a model's fill.
    void onFilterSwitchChanged(int state);
    void onFilterFreqChanged();

private:
    PureTitleLabel *labels[ElementCount] = {};
    CheckBoxOnOff *switches[ElementCount] = {};
};
