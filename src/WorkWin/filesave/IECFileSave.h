#pragma once

#include "IBaseFileSave.h"
#include "IECSaveWorker.h"

#include <QList>
#include <QString>

#include <functional>

// The IEC harmonic window's saver: while an IEC measurement runs it copies
// every IEC measurement packet to its worker, which appends it to the
// temporary file; Save converts the recording into the IEC CSV.
class IECFileSave : public IBaseFileSave
{
    Q_OBJECT

public:
    static constexpr const char *TempFileBaseName = "iecTempFile";
    // Bit k - 1 selects element k.
    static constexpr int DefaultElementMask = 1;

    IECFileSave();
    ~IECFileSave() override;

    // "<application data>/iecTempFile.bin", the folder made when missing.
    static QString tempFileName();
    // Where the elapsed measurement time comes from: the IEC window sets it.
    using ElapsedSource = std::function<float()>;
    static void setElapsedSecondsSource(ElapsedSource source);
    static ElapsedSource elapsedSecondsSource();

    int pendingCount() const { return m_pending.size(); }
    IECSaveWorker *worker() const { return m_worker; }

public slots:
    void setSaving(bool measureStopped) override;
    void storePacket(PACKET_DATA_S *packet) override;
    void loadSaveConfig(const QString &csvFileName) override;
    void onStoreFinished();
    void onConvertFinished();

signals:
    void sigStoreOnePacket(ZENTO_IEC_MEASURE_DATA *iecData);
    void sigOpenFile(const QString &fileName, short openMode);
    void sigCloseFile();
    void sigConvertToCsv(const QString &binFileName, const QString &csvFileName, int elementMask,
                         const IecCsvHeader &header);

private:
    IECSaveWorker *m_worker = nullptr;
    // Records handed to the worker and not yet confirmed, oldest first.
    QList<ZENTO_IEC_MEASURE_DATA *> m_pending;
};
