#pragma once

#include "MenuContainerWidget.h"

// The "System" tab of the settings panel: the system menu's pages down the left side.
class SystemWidget : public MenuContainerWidget
{
    Q_OBJECT

public:
    explicit SystemWidget(QWidget *parent = nullptr);

    void retranslate() override;
};
