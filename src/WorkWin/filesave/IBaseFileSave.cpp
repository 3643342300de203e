/*
 * Runs the worker thread and the progress dialog that the concrete savers share. A subclass moves
 * its worker to the thread before starting it, and progress, completion and failure come back to
 * the slots here.
 */
#include "IBaseFileSave.h"

#include "ConfigModelHost.h"
#include "StorageProgress.h"

#include <QCoreApplication>

IBaseFileSave::IBaseFileSave() = default;

IBaseFileSave::~IBaseFileSave()
{
    // Does nothing more when the subclass destructor has stopped the thread already.
    stopThread();
    // At program exit the main window and the application may be gone already.
    if (m_progress && QCoreApplication::instance())
        delete m_progress.data();
}

QString IBaseFileSave::failedTitle()
{
    return tr("Save Failed");
}

QString IBaseFileSave::failedText()
{
    return tr("Please check the validity of the path and reserve a certain space to try again.");
}

void IBaseFileSave::startThread()
{
    m_thread.start(QThread::InheritPriority);
}

void IBaseFileSave::stopThread()
{
    m_thread.quit();
    // Waits without a time limit, so a worker slot still running finishes first.
    m_thread.wait();
}

void IBaseFileSave::showProgress()
{
    // The guarded pointer turns null if the main window deletes the dialog, and the next save then
    // builds a new one.
    if (!m_progress) {
        ConfigModelHost *host = ConfigModelHost::current();
        m_progress = new StorageProgress(host ? host->dialogParent() : nullptr);
    }
    m_progress->reset();
    m_progress->show();
    m_progress->hideButton();
}

void IBaseFileSave::onUpdateProgress(int progress)
{
    if (m_progress)
        m_progress->onProgressChanged(progress);
}

void IBaseFileSave::hideProgress()
{
    if (!m_progress)
        return;
    m_progress->reset();
    m_progress->hide();
}

void IBaseFileSave::onSaveFailed()
{
    ConfigModelHost::showInformation(failedTitle(), failedText());
}
