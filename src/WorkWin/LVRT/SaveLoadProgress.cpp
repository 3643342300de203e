/*
 * Puts the progress reports of an LVRT file job on a dialog: follow() connects the job's three
 * signals to the slots, which show, step and hide it. The dialog sits behind a guarded pointer and
 * each slot tests it, because the parent window may have deleted it first.
 */
#include "SaveLoadProgress.h"

#include "LvrtFileJob.h"
#include "StorageProgress.h"

SaveLoadProgress::SaveLoadProgress(QWidget *parent, const QString &text)
    : QObject(parent)
    , m_dialog(new StorageProgress(parent))
    , m_text(text)
{
    m_dialog->hide();
}

SaveLoadProgress::~SaveLoadProgress()
{
    // The dialog may have gone with its parent window already.
    delete m_dialog.data();
}

StorageProgress *SaveLoadProgress::dialog() const
{
    return m_dialog.data();
}

void SaveLoadProgress::follow(LvrtFileJob *job)
{
    connect(job, &LvrtFileJob::sigShowProgress, this, &SaveLoadProgress::showProgress);
    connect(job, &LvrtFileJob::sigUpdateProgress, this, &SaveLoadProgress::updateProgress);
    connect(job, &LvrtFileJob::sigHideProgress, this, &SaveLoadProgress::hideProgress);
}

void SaveLoadProgress::showProgress()
{
    if (!m_dialog)
        return;
    m_dialog->reset();
    m_dialog->show();
    // Showing brings the button back: hide it after.
    m_dialog->hideButton();
    if (!m_text.isEmpty())
        m_dialog->setText(m_text);
}

void SaveLoadProgress::hideProgress()
{
    if (!m_dialog)
        return;
    m_dialog->reset();
    m_dialog->hide();
}

void SaveLoadProgress::updateProgress(int progress)
{
    // A step reported after the dialog is gone is dropped.
    if (m_dialog)
        m_dialog->onProgressChanged(progress);
}
