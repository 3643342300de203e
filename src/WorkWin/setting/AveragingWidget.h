#pragma once

#include "Widget.h"

class CheckBoxOnOff;
class IntLineEdit;
class PureTitleLabel;
class RadioButton;

// The averaging page's form: the switch "averageSwitch", the type group
// "averageType" (id 0 exponential, 1 linear) and the count "averageCount"
// (2 to 64). Type and count are usable only while averaging is on.
class AveragingWidget : public Widget
{
    Q_OBJECT

public:
    explicit AveragingWidget(QWidget *parent = nullptr);

    void retranslate();

signals:
    void averageClicked(bool onOff);
    void averageTypeChanged(int averageType);
    void averageCountChanged(int averageCount);

private slots:
    // Only a user's click: a fill that sets "checked" does not come here.
    void onAverageClicked(bool checked);
    void onAverageTypeChanged(int averageType);
    void onAverageCountChanged();

private:
    PureTitleLabel *switchLabel = nullptr;
    PureTitleLabel *typeLabel = nullptr;
    PureTitleLabel *countLabel = nullptr;
    CheckBoxOnOff *averageSwitch = nullptr;
    RadioButton *exponential = nullptr;
    RadioButton *linear = nullptr;
    IntLineEdit *count = nullptr;
};
