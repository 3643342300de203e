#pragma once

#include "StorageProgress.h"

#include <QObject>
#include <QPointer>
#include <QThread>

struct PACKET_DATA_S;

// A saver of one window's results, kept by the file-save manager under the
// window's bit. It owns a thread on which its worker does all file work, the
// worker, and the progress dialog that the worker drives through signals.
class IBaseFileSave : public QObject
{
    Q_OBJECT

public:
    IBaseFileSave();
    ~IBaseFileSave() override;

    int elementMask() const { return m_elementMask; }
    // The dialog while a save shows it, for the user and for tests.
    StorageProgress *progressDialog() const { return m_progress; }

    // The texts a save that writes no file shows.
    static QString failedTitle();
    static QString failedText();

public slots:
    // The measurement of the saver's window started (false) or stopped (true);
    // a saver without a file of its own ignores it.
    virtual void setSaving(bool measureStopped) { Q_UNUSED(measureStopped) }
    // One data packet of the saver's window, valid only during the call.
    virtual void storePacket(PACKET_DATA_S *packet) = 0;
    // Takes the saver's settings and writes the CSV file of that absolute name.
    virtual void loadSaveConfig(const QString &csvFileName) = 0;

    void onUpdateProgress(int progress);
    void hideProgress();
    // Tells the user that the save wrote no file.
    void onSaveFailed();

protected:
    void showProgress();
    // Starts the thread after the subclass moved its worker there.
    void startThread();
    // Quits the thread and waits for it. The subclass then deletes its worker
    // itself: a deferred deletion would never run when the manager goes only
    // after the application, at program exit.
    void stopThread();

    int m_elementMask = 0;
    QThread m_thread;

private:
    // Made at the first save, over the main window; the main window may delete it first.
    QPointer<StorageProgress> m_progress;
};
