#pragma once

#include "BaseMotorSetting.h"

#include <QPointer>

class MenuMotorPLLSource;
class MenuMotorPmOne;
class MenuMotorPmTwo;
class MenuMotorSpeedTwo;
class MenuMotorSpeed_Single;
class MenuMotorSyncSource;
class MenuMotorTorqueOne;
class MenuMotorTorqueTwo;
class MotorItemCfgWidget;

// The single object behind the Item tab of the motor settings panel: it
// creates every item menu once, whatever the motor mode, binds them to the
// tab's page and drives them together (reload, translation, mode, closing of
// the calculators).
class MenuMotorItem : public BaseMotorSetting
{
    Q_OBJECT

public:
    // The program's one object, made on first use.
    static MenuMotorItem *instance();
    ~MenuMotorItem() override;

    // Takes the widget as the Item tab's page and binds every menu to its
    // block; -1 for a null widget or one that is no Item tab page, which binds
    // nothing. The menus bind to the first page only.
    int setWidget(QWidget *widget) override;

    // Every menu reloads its values from the settings store.
    void updateMenus();
    void retranslateUi();
    // Shows (dual, any non-zero mode) or hides the second motor's blocks.
    void setMotorMode(int mode);
    // Closes the linear-scale calculators of torque 1, torque 2 and speed 1.
    void closeCalculators();

    MenuMotorSpeed_Single *speedOneMenu() const { return m_speedOne; }
    MenuMotorSpeedTwo *speedTwoMenu() const { return m_speedTwo; }
    MenuMotorTorqueOne *torqueOneMenu() const { return m_torqueOne; }
    MenuMotorTorqueTwo *torqueTwoMenu() const { return m_torqueTwo; }
    MenuMotorSyncSource *syncMenu() const { return m_sync; }
    MenuMotorPLLSource *frequencyMenu() const { return m_frequency; }
    MenuMotorPmOne *pmOne() const;
    MenuMotorPmTwo *pmTwo() const;
    // The bound Item tab page; null before setWidget.
    MotorItemCfgWidget *itemPage() const;

signals:
    void sigClose();

private:
    explicit MenuMotorItem(QObject *parent = nullptr);
    void createMenus();

    MenuMotorSpeed_Single *m_speedOne = nullptr;
    MenuMotorTorqueOne *m_torqueOne = nullptr;
    MenuMotorTorqueTwo *m_torqueTwo = nullptr;
    // The Pm widgets belong to the page once placed on it.
    QPointer<MenuMotorPmOne> m_pmOne;
    QPointer<MenuMotorPmTwo> m_pmTwo;
    MenuMotorSpeedTwo *m_speedTwo = nullptr;
    MenuMotorSyncSource *m_sync = nullptr;
    MenuMotorPLLSource *m_frequency = nullptr;
    QPointer<MotorItemCfgWidget> m_itemPage;
};
