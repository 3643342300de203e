#include "GcfgDataSystem.h"

GcfgDataSystem::GcfgDataSystem(QObject *parent)
    : IModule(parent)
{
}
