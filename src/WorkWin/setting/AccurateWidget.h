#pragma once

#include "MenuContainerWidget.h"

// The "Accurate" tab of the settings panel: the accurate menu's pages down the left side.
class AccurateWidget : public MenuContainerWidget
{
    Q_OBJECT

public:
    explicit AccurateWidget(QWidget *parent = nullptr);

    void retranslate() override;
};
