#include "GXYViewDataManager.h"

GXYViewDataManager::GXYViewDataManager(QObject *parent)
    : IModule(parent)
{
}

void GXYViewDataManager::retranslate()
{
    emit sigRetranslate();
}
