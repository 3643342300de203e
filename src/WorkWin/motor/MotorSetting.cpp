/*
 * Creates the settings panel, gives its two pages to the single Item and Form menus, and from then
 * on passes each request to the menu or menus concerned.
 */
#include "MotorSetting.h"

#include "MenuMotorForm.h"
#include "MenuMotorItem.h"
#include "MotorConfigWidget.h"
#include "MotorFormCfgWidget.h"
#include "MotorItemCfgWidget.h"

MotorSetting::MotorSetting(QObject *parent)
    : BaseMotorSetting(parent)
    , m_panel(new MotorConfigWidget)
{
    setWidget(m_panel);
}

MotorSetting::~MotorSetting()
{
    delete m_panel;
}

int MotorSetting::setWidget(QWidget *widget)
{
    if (m_widget || !widget)
        return 0;
    BaseMotorSetting::setWidget(widget);
    // The pages come from m_panel and not from the argument, so m_panel must be set before this
    // runs; the constructor's initializer list sees to that.
    MenuMotorItem::instance()->setWidget(m_panel->itemPage());
    MenuMotorForm::instance()->setWidget(m_panel->formPage());
    return 0;
}

void MotorSetting::updateSettings()
{
    MenuMotorItem::instance()->updateMenus();
    MenuMotorForm::instance()->updateForm();
}

void MotorSetting::setMotorMode(int mode)
{
    MenuMotorItem::instance()->setMotorMode(mode);
}

void MotorSetting::changeMotorMode(int mode)
{
    MenuMotorForm::instance()->changeMotorMode(mode);
}

void MotorSetting::retranslateUi()
{
    m_panel->retranslateUi();
    MenuMotorForm::instance()->retranslateUi();
    MenuMotorItem::instance()->retranslateUi();
}
