#pragma once

#include "BaseSettingWidget.h"

// The raw-data storage panel: dumps the instrument's raw samples to files.
// One panel for the whole run, created on first use.
class RawDataStorage : public BaseSettingWidget
{
    Q_OBJECT

public:
    static RawDataStorage *instance();
    // The panel when one was made, else null.
    static RawDataStorage *existing();
    // Deletes the panel of the run; the next instance() makes a new one.
    static void destroyInstance();

    bool isSaving() const { return m_saving; }
    void retranslate();

public slots:
    // A dump begins: the panel keeps its controls until it ends.
    void onSaveStarted();
    // The dump ended, finished or cut off by a lost connection.
    void onSaveFinished();

signals:
    void saveFinished();

private:
    RawDataStorage();

    bool m_saving = false;
};
