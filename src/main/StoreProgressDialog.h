#pragma once

#include "GcfgStoreSetting.h"

#include <QObject>

class StorageProgress;
class QWidget;

// The store module's one progress dialog, held by the main window: it shows
// the module's conversion and dump progress, and closing it ends the run.
class StoreProgressDialog : public QObject, public GcfgStoreSetting::ProgressView
{
    Q_OBJECT

public:
    explicit StoreProgressDialog(QWidget *window);
    ~StoreProgressDialog() override;

    StorageProgress *dialog() const { return m_dialog; }

    bool isVisible() const override;
    void resetAndShow() override;
    void hideButton() override;
    void resetAndHide() override;
    void setDumpMode(bool dump) override;

private:
    // The session asks for the dialog when it builds its windows during an
    // instrument's conversion; a dialog already up keeps its progress.
    void showWhenHidden();

    StorageProgress *m_dialog = nullptr;
};
