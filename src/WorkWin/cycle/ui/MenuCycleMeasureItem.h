#pragma once

#include "MenuCycleMeasureBase.h"

// The "Item" page: the ten listed items, the cursor row and the storing selection.
class MenuCycleMeasureItem : public MenuCycleMeasureBase
{
    Q_OBJECT

public:
    explicit MenuCycleMeasureItem(QWidget *parent = nullptr);

    void initUi() override;
    void initConnections() override;
    int menuType() const override;

    // Shows the stored item record, at the first frame.
    void initItem();
    // Shows the stored item record again.
    void refreshFromConfig();
    void retranslate();

public slots:
    // The wiring groups in use changed (bit g for group g): they become the
    // groups the cycle items may use.
    void onWiringChanged(int wiringGroupMask);
};
