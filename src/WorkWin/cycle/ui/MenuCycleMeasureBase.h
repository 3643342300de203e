#pragma once

#include <QWidget>

// Common base of the two pages of the cycle configuration panel. The cycle
// module has the pages connected once it exists; a page does not connect itself.
class MenuCycleMeasureBase : public QWidget
{
    Q_OBJECT

public:
    explicit MenuCycleMeasureBase(QWidget *parent = nullptr) : QWidget(parent) {}

    // Creates the page's button groups and validators.
    virtual void initUi() = 0;
    // Connects the page to the signals it follows.
    virtual void initConnections() = 0;
    // The CycleConfigure::configType of the record the page edits.
    virtual int menuType() const = 0;
};
