#include "MenuCycleMeasureItem.h"

#include "CycleConfigure.h"

MenuCycleMeasureItem::MenuCycleMeasureItem(QWidget *parent)
    : MenuCycleMeasureBase(parent)
{
    setObjectName(QStringLiteral("MenuCycleMeasureItem"));
    initUi();
}

void MenuCycleMeasureItem::initUi() {}

void MenuCycleMeasureItem::initConnections() {}

int MenuCycleMeasureItem::menuType() const
{
    return CycleConfigure::ItemConfig;
}

void MenuCycleMeasureItem::initItem()
{
    refreshFromConfig();
}

void MenuCycleMeasureItem::refreshFromConfig() {}

void MenuCycleMeasureItem::retranslate() {}

void MenuCycleMeasureItem::onWiringChanged(int wiringGroupMask)
{
    setCycleWiringGroupMask(quint32(wiringGroupMask));
}
