#pragma once

#include "FlickerSaveWorker.h"
#include "IBaseFileSave.h"

// The flicker window's saver: nothing is recorded during a measurement; Save
// copies the flicker results as they stand and its worker writes them as the
// flicker CSV.
class FlickerFileSave : public IBaseFileSave
{
    Q_OBJECT

public:
    FlickerFileSave();
    ~FlickerFileSave() override;

    FlickerSaveWorker *worker() const { return m_worker; }

public slots:
    void storePacket(PACKET_DATA_S *packet) override;
    void loadSaveConfig(const QString &csvFileName) override;

signals:
    void sigStartSave(const QString &absFileName, const FlickerResults &results);

private:
    FlickerSaveWorker *m_worker = nullptr;
};
