#pragma once

#include "BaseMotorSetting.h"

#include <QPointer>

class MotorItemCfgWidget;

// The single object behind the Item tab of the motor settings panel: it holds
// the tab's page, on which the item menus' forms lie.
class MenuMotorItem : public BaseMotorSetting
{
    Q_OBJECT

public:
    // The program's one object, made on first use.
    static MenuMotorItem *instance();

    // Takes the widget as the Item tab's page; -1 for a null widget, which
    // binds nothing.
    int setWidget(QWidget *widget) override;
    // The bound Item tab page; null before setWidget or when it was not one.
    MotorItemCfgWidget *itemPage() const { return m_itemPage; }

signals:
    void sigClose();

private:
    explicit MenuMotorItem(QObject *parent = nullptr);

    QPointer<MotorItemCfgWidget> m_itemPage;
};
