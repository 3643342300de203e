/*
 * Names a module and gates its guiInit, which still sees the pending mark set while it runs.
 */
#include "IModule.h"

IModule::IModule(QObject *parent)
    : QObject(parent)
{
}

void IModule::initModule()
{
    setObjectName(moduleName());
}

void IModule::refreshGui(int force)
{
    if (force == ForceRefresh) {
        guiInit();
        return;
    }
    if (m_refreshPending) {
        guiInit();
        m_refreshPending = false;
    }
}
