/*
 * Binds a motor setting to its form widget, starts it through the virtual init and passes its
 * command strings to the shared ConnectManager.
 */
#include "BaseMotorSetting.h"

#include "ConnectManager.h"

#include <QWidget>

BaseMotorSetting::BaseMotorSetting(QObject *parent)
    : QObject(parent)
{
}

int BaseMotorSetting::init()
{
    return 0;
}

int BaseMotorSetting::setWidget(QWidget *widget)
{
    if (!widget)
        return -1;
    m_widget = widget;
    return init();
}

void BaseMotorSetting::sendCommand(const QString &command)
{
    ConnectManager::instance()->sendCommand(command);
}
