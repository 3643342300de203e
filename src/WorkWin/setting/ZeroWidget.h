#pragma once

#include "Widget.h"

class CheckBoxOnOff;
class PureTitleLabel;
class PushButton;
class QLabel;

// The zero page's form: the manual zero button "zeroButton" and the automatic
// zero switch "autoCalSwitch"; only clicks are reported, never a fill.
class ZeroWidget : public Widget
{
    Q_OBJECT

public:
    explicit ZeroWidget(QWidget *parent = nullptr);

    void retranslate();

signals:
    void zeroSettingClicked();
    void autoZeroClicked(bool onOff);

private:
    PureTitleLabel *manualLabel = nullptr;
    PureTitleLabel *autoLabel = nullptr;
    CheckBoxOnOff *autoSwitch = nullptr;
    QLabel *hint = nullptr;
    PushButton *zeroButton = nullptr;
};
