#pragma once

#include "Widget.h"

// The frequency filter page's form: per element a row
// ("frequecyFilterElement_1" ... "frequecyFilterElement_8") with four choices
// for the voltage input ("frequencyU_n") and four for the current input
// ("frequencyI_n"), ids 0 off, 1 100 Hz, 2 1 kHz, 3 10 kHz. Its texts are the
// instrument's and stay untranslated.
class FrequencyFilterWidget : public Widget
{
    Q_OBJECT

public:
    static constexpr int ElementCount = 8;
    static constexpr int ChoiceCount = 4;

    explicit FrequencyFilterWidget(QWidget *parent = nullptr);

signals:
    void uFrequencyChanged(int element, int index);
    void iFrequencyChanged(int element, int index);

private slots:
    // A click in a group, sent by the group.
    void onUFrequencyChanged(int index);
    void onIFrequencyChanged(int index);
};
