#pragma once

#include <QObject>
#include <QString>
#include <QThread>

// Writes captured LVRT data as comma-separated values on a thread of its own.
class LvrtFileExportWorker : public QObject
{
    Q_OBJECT

public slots:
    void onStartSave(const QString &fileName, int wavePointCnt, int packetCnt);

signals:
    void sigUpdateProgress(int percent);
    void sigExportFinished();
};

// The LVRT model's export: hands each request to its worker thread, which
// lives as long as this object.
class LvrtFileExport : public QObject
{
    Q_OBJECT

public:
    LvrtFileExport();
    ~LvrtFileExport() override;

    // Nothing for a packet count of 0.
    void startExport(const QString &fileName, int wavePointCnt, int packetCnt);

signals:
    void sigStartSaveToFile(const QString &fileName, int wavePointCnt, int packetCnt);
    void sigExportFinished();

private:
    QThread m_thread;
};
