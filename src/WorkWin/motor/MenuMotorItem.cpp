#include "MenuMotorItem.h"

#include "MotorItemCfgWidget.h"

MenuMotorItem::MenuMotorItem(QObject *parent)
    : BaseMotorSetting(parent)
{
}

MenuMotorItem *MenuMotorItem::instance()
{
    static MenuMotorItem item;
    return &item;
}

int MenuMotorItem::setWidget(QWidget *widget)
{
    const int bound = BaseMotorSetting::setWidget(widget);
    if (bound == 0)
        m_itemPage = qobject_cast<MotorItemCfgWidget *>(widget);
    return bound;
}
