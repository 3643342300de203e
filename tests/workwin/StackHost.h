#pragma once

#include "MeasureWindowHost.h"

#include <QList>
#include <QSize>

#include <functional>

// The central stack of a main window that is maximised or not.
class StackHost : public MeasureWindowHost
{
public:
    void stepLoadDialog() override {}
    QWidget *wrapInPane(QWidget *window) override { return window; }
    SplitterWidget *splitScreen() override { return nullptr; }
    void showStackedWidget(int) override {}
    void enterMultiWindowMode() override {}
    void showCentralArea() override {}
    void linkReplay(Replay *) override {}
    void sendBtnStates() override {}
    MeasureControls controls() override { return {}; }
    QSize centralStackSize() override { return stackSize; }
    void followSizeChanges(QObject *, std::function<void(bool)> onChange) override { followers << onChange; }
    // No launcher number: the master/slave window publishes nothing from these tests.
    int instanceNumber() const override { return 0; }

    void toggle(bool maximized)
    {
        for (const auto &follower : qAsConst(followers))
            follower(maximized);
    }

    QSize stackSize;
    QList<std::function<void(bool)>> followers;
};
