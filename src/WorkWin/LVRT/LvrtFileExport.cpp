#include "LvrtFileExport.h"

#include <QDebug>

void LvrtFileExportWorker::onStartSave(const QString &fileName, int wavePointCnt, int packetCnt)
{
    // The CSV layout of the LVRT record is not part of this program yet:
    // say so rather than leave an empty file that looks like an export.
    qWarning().noquote() << QStringLiteral("LVRT export to %1 (%2 packets of %3 points) is not available")
                                .arg(fileName)
                                .arg(packetCnt)
                                .arg(wavePointCnt);
    emit sigExportFinished();
}

LvrtFileExport::LvrtFileExport()
{
    auto *worker = new LvrtFileExportWorker;
    worker->moveToThread(&m_thread);
    connect(&m_thread, &QThread::finished, worker, &QObject::deleteLater);
    connect(this, &LvrtFileExport::sigStartSaveToFile, worker, &LvrtFileExportWorker::onStartSave,
            Qt::QueuedConnection);
    connect(worker, &LvrtFileExportWorker::sigExportFinished, this, &LvrtFileExport::sigExportFinished,
            Qt::QueuedConnection);
    m_thread.start();
}

LvrtFileExport::~LvrtFileExport()
{
    m_thread.quit();
    m_thread.wait();
}

void LvrtFileExport::startExport(const QString &fileName, int wavePointCnt, int packetCnt)
{
    if (packetCnt == 0)
        return;
    emit sigStartSaveToFile(fileName, wavePointCnt, packetCnt);
}
