#pragma once

#include "MenuCycleMeasureBase.h"

// The "Form" page: synchronisation, trigger, cycle count and time-out.
class MenuCycleMeasureForm : public MenuCycleMeasureBase
{
    Q_OBJECT

public:
    explicit MenuCycleMeasureForm(QWidget *parent = nullptr);

    void initUi() override;
    void initConnections() override;
    int menuType() const override;

    // Shows the stored form record, at the first frame.
    void initForm();
    // Shows the stored form record again.
    void refreshFromConfig();
    void retranslate();
};
