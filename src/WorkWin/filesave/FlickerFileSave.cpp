/*
 * Hands a copy of the flicker results to a worker on its own thread and receives progress, failure
 * and completion back through queued signals.
 */
#include "FlickerFileSave.h"

FlickerFileSave::FlickerFileSave()
{
    // A queued signal can carry this type only once it is registered.
    qRegisterMetaType<FlickerResults>("FlickerResults");
    m_worker = new FlickerSaveWorker;
    m_worker->moveToThread(&m_thread);
    connect(this, &FlickerFileSave::sigStartSave, m_worker, &FlickerSaveWorker::onStoreCsvFile, Qt::QueuedConnection);
    connect(m_worker, &SaveBaseWorker::sigUpdateProgress, this, &IBaseFileSave::onUpdateProgress,
            Qt::QueuedConnection);
    connect(m_worker, &SaveBaseWorker::sigConvertFinished, this, &IBaseFileSave::hideProgress, Qt::QueuedConnection);
    connect(m_worker, &SaveBaseWorker::sigSaveFailed, this, &IBaseFileSave::onSaveFailed, Qt::QueuedConnection);
    startThread();
}

FlickerFileSave::~FlickerFileSave()
{
    // The thread has to end before the worker is deleted, as a save may still be running on it.
    stopThread();
    delete m_worker;
}

void FlickerFileSave::storePacket(PACKET_DATA_S *packet)
{
    Q_UNUSED(packet)
}

void FlickerFileSave::loadSaveConfig(const QString &csvFileName)
{
    showProgress();
    emit sigStartSave(csvFileName, FlickerResults::fromModels());
}
