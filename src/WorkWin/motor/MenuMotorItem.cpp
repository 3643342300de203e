/*
 * Creates the eight item menus together with the object itself and later ties them to the controls
 * of one page, so a menu can be fetched before any page exists. Reloading and translation are
 * passed to the menus one by one, while the motor mode goes to the page alone. Ownership is split:
 * the two Pm widgets pass to the page once it takes them, and the other six menus stay with this
 * object.
 */
#include "MenuMotorItem.h"

#include "MenuMotorCalculate.h"
#include "MenuMotorPm.h"
#include "MenuMotorSpeedTwo.h"
#include "MenuMotorSpeed_Single.h"
#include "MenuMotorSyncSource.h"
#include "MenuMotorTorqueOne.h"
#include "MenuMotorTorqueTwo.h"
#include "MotorItemCfgWidget.h"
#include "MotorSpeedWidget.h"
#include "MotorTorqueWidget.h"

#include <QCoreApplication>
#include <QLayout>

MenuMotorItem::MenuMotorItem(QObject *parent)
    : BaseMotorSetting(parent)
{
    createMenus();
}

MenuMotorItem::~MenuMotorItem()
{
    // The torque menus own calculator windows. At program exit this object
    // outlives the application object, and a widget cannot be deleted then;
    // the process ends anyway.
    if (!QCoreApplication::instance())
        return;
    // createMenus gives these six no parent, so they are freed here.
    delete m_speedOne;
    delete m_speedTwo;
    delete m_sync;
    delete m_frequency;
    delete m_torqueOne;
    delete m_torqueTwo;
    // Pm widgets that never reached a page have no owner but this object.
    if (m_pmOne && !m_pmOne->parent())
        delete m_pmOne;
    // The pointer is null if a page has already deleted the widget, and the parent is set while a
    // page still owns it; in both cases there is nothing to delete here.
    if (m_pmTwo && !m_pmTwo->parent())
        delete m_pmTwo;
}

MenuMotorItem *MenuMotorItem::instance()
{
    static MenuMotorItem item;
    return &item;
}

MenuMotorPmOne *MenuMotorItem::pmOne() const
{
    return m_pmOne;
}

MenuMotorPmTwo *MenuMotorItem::pmTwo() const
{
    return m_pmTwo;
}

MotorItemCfgWidget *MenuMotorItem::itemPage() const
{
    return m_itemPage;
}

// A further menu needs a line here and in the destructor, updateMenus and retranslateUi, and its
// binding in setWidget.
void MenuMotorItem::createMenus()
{
    m_speedOne = new MenuMotorSpeed_Single;
    m_torqueOne = new MenuMotorTorqueOne;
    m_torqueTwo = new MenuMotorTorqueTwo;
    m_pmOne = new MenuMotorPmOne;
    m_pmTwo = new MenuMotorPmTwo;
    m_speedTwo = new MenuMotorSpeedTwo;
    m_sync = new MenuMotorSyncSource;
    m_frequency = new MenuMotorPLLSource;
}

int MenuMotorItem::setWidget(QWidget *widget)
{
    auto *page = qobject_cast<MotorItemCfgWidget *>(widget);
    if (!page)
        return -1;
    // The menus stay bound to their first forms; a second page would leave
    // them half bound.
    if (m_itemPage)
        return m_itemPage == page ? 0 : -1;
    // itemPage() still returns null while the base call runs, because the page is recorded only
    // afterwards.
    BaseMotorSetting::setWidget(page);
    m_itemPage = page;

    // A page that went before took its Pm widgets with it.
    if (!m_pmOne)
        m_pmOne = new MenuMotorPmOne;
    if (!m_pmTwo)
        m_pmTwo = new MenuMotorPmTwo;
    // Adding a widget to the block's layout makes the block its parent, so from here on the page
    // deletes the Pm widgets; the destructor's parent check relies on this. Each block must
    // already have its layout.
    page->pmBlock(1)->layout()->addWidget(m_pmOne);
    page->pmBlock(2)->layout()->addWidget(m_pmTwo);
    m_torqueOne->setWidget(page->torqueForm(1));
    m_torqueTwo->setWidget(page->torqueForm(2));
    m_speedOne->setWidget(page->speedForm(1));
    m_speedTwo->setWidget(page->speedForm(2));
    // The source menus work on a label and a box instead of a form. They get these controls first
    // and then a null widget.
    m_sync->setSourceControls(page->syncSourceLabel(), page->syncSourceBox());
    m_sync->setWidget(nullptr);
    m_frequency->setSourceControls(page->freqSourceLabel(), page->freqSourceBox());
    m_frequency->setWidget(nullptr);
    return 0;
}

void MenuMotorItem::updateMenus()
{
    m_pmOne->updateSettings();
    m_pmTwo->updateSettings();
    m_speedOne->loadSettings();
    m_speedTwo->loadSettings();
    m_sync->updateSourceIndex();
    m_frequency->updateSourceIndex();
    m_torqueOne->loadSettings();
    m_torqueTwo->loadSettings();
}

void MenuMotorItem::retranslateUi()
{
    m_speedOne->retranslate();
    m_speedTwo->retranslate();
    m_pmOne->retranslateUi();
    m_pmTwo->retranslateUi();
    m_torqueOne->retranslate();
    m_torqueTwo->retranslate();
    m_sync->retranslateUi();
    m_frequency->retranslateUi();
}

void MenuMotorItem::setMotorMode(int mode)
{
    // Without a page the mode is dropped, not remembered, so it has to be set again after binding.
    if (m_itemPage)
        m_itemPage->setMotorMode(mode);
}

void MenuMotorItem::closeCalculators()
{
    for (MenuMotorCalculate *calculator :
         {m_torqueOne->calculator(), m_torqueTwo->calculator(), m_speedOne->calculator()}) {
        // A menu may have no calculator, so null entries are skipped.
        if (calculator)
            calculator->close();
    }
}
