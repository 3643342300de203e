#include "LvrtFileSaveLoad.h"

#include <QDebug>

void LvrtFileSaveLoadWorker::onStartSave(const QString &fileName, const LVRT_CONFIG_DATA &config)
{
    // The raw data file needs the store's LVRT record, which this program does
    // not keep yet: say so rather than write a file that cannot be loaded.
    qWarning().noquote() << QStringLiteral("Saving LVRT data to %1 (%2 packets) is not available")
                                .arg(fileName)
                                .arg(config.packetCnt);
    emit sigFinished();
}

void LvrtFileSaveLoadWorker::onStartLoad(const QString &fileName)
{
    qWarning().noquote() << QStringLiteral("Loading LVRT data from %1 is not available").arg(fileName);
    emit sigFileError();
    emit sigFinished();
}

LvrtFileSaveLoad::LvrtFileSaveLoad()
{
    qRegisterMetaType<LVRT_CONFIG_DATA>("LVRT_CONFIG_DATA");
    auto *worker = new LvrtFileSaveLoadWorker;
    worker->moveToThread(&m_thread);
    connect(&m_thread, &QThread::finished, worker, &QObject::deleteLater);
    connect(this, &LvrtFileSaveLoad::sigStartSaveToFile, worker, &LvrtFileSaveLoadWorker::onStartSave,
            Qt::QueuedConnection);
    connect(this, &LvrtFileSaveLoad::sigStartLoadToFile, worker, &LvrtFileSaveLoadWorker::onStartLoad,
            Qt::QueuedConnection);
    connect(worker, &LvrtFileSaveLoadWorker::sigFlushConfigData, this, &LvrtFileSaveLoad::sigFlushConfigData,
            Qt::QueuedConnection);
    connect(worker, &LvrtFileSaveLoadWorker::sigFileError, this, &LvrtFileSaveLoad::sigFileError,
            Qt::QueuedConnection);
    connect(worker, &LvrtFileSaveLoadWorker::sigFinished, this, &LvrtFileSaveLoad::sigFinished,
            Qt::QueuedConnection);
    m_thread.start();
}

LvrtFileSaveLoad::~LvrtFileSaveLoad()
{
    m_thread.quit();
    m_thread.wait();
}

void LvrtFileSaveLoad::startSave(const QString &fileName, const LVRT_CONFIG_DATA &config)
{
    if (config.packetCnt == 0)
        return;
    emit sigStartSaveToFile(fileName, config);
}

void LvrtFileSaveLoad::startLoad(const QString &fileName)
{
    emit sigStartLoadToFile(fileName);
}
