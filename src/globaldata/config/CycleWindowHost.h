#pragma once

#include "RegisteredHost.h"

#include <QAbstractItemView>
#include <QString>

// What the cycle window's status strip shows.
struct CycleStatusStrip
{
    QString status;
    QString syncSource;
    QString cycleCount;
    bool speedOverRange = false;
    bool torqueOverRange = false;
    // Speed and torque are shown only with the motor card in the eighth slot.
    bool motorShown = false;
};

// What the cycle module needs of the cycle window and its configuration page,
// so that the module depends on neither: the window registers itself while it
// exists, and without it the module keeps its state and data alone.
class CycleWindowHost : public RegisteredHost<CycleWindowHost>
{
public:
    // Lamp looks of the status strip.
    static constexpr const char *LampOverRangeStyle
        = "border-image: url(:/cycle/RedLed.png);background-color: transparent;";
    static constexpr const char *LampNormalStyle
        = "border-image: url(:/cycle/BlueLed.png);background-color: transparent;";

    virtual ~CycleWindowHost() = default;

    // Table and page bar.
    virtual void setTotalCount(int count) = 0;
    virtual void goToRow(int row, QAbstractItemView::ScrollHint hint, bool sendPageCommand) = 0;
    virtual void resetTable() = 0;
    virtual void resetView() = 0;
    virtual void updateStatusDisplay(const CycleStatusStrip &strip) = 0;
    virtual void requestRepaint() = 0;
    virtual void retranslate() = 0;

    // The configuration page and its form and item menus.
    virtual void initMenus() = 0;
    virtual void refreshMenus() = 0;
    // The menus' own connections, the item menu's first.
    virtual void initMenuConnections() = 0;
    virtual void onWiringChanged(int wiringGroupMask) = 0;
    // The item menu, then the form menu, re-read the records.
    virtual void refreshFromConfig() = 0;
    virtual void closeConfigPage() = 0;
};
