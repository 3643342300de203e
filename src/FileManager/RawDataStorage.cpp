#include "RawDataStorage.h"

#include <QPointer>

namespace {
QPointer<RawDataStorage> g_instance;
}

RawDataStorage::RawDataStorage()
    : BaseSettingWidget(nullptr)
{
    setObjectName(QStringLiteral("RawDataStorage"));
    retranslate();
}

RawDataStorage *RawDataStorage::instance()
{
    if (!g_instance)
        g_instance = new RawDataStorage;
    return g_instance;
}

RawDataStorage *RawDataStorage::existing()
{
    return g_instance;
}

void RawDataStorage::destroyInstance()
{
    delete g_instance.data();
}

void RawDataStorage::retranslate()
{
    setTitle(tr("Raw Data Storage"));
}

void RawDataStorage::onSaveStarted()
{
    m_saving = true;
}

void RawDataStorage::onSaveFinished()
{
    if (!m_saving)
        return;
    m_saving = false;
    emit saveFinished();
}
