#pragma once

#include "MenuContainerWidget.h"

// The "Measure" tab of the settings panel: the measure menu's pages down the left side.
class MeasureWidget : public MenuContainerWidget
{
    Q_OBJECT

public:
    explicit MeasureWidget(QWidget *parent = nullptr);

    void retranslate() override;
};
