/*
 * Links the store module to its progress dialog in both directions. The module drives the dialog
 * through its signals and the registered ProgressView, while the dialog's sigHide goes back to the
 * module as slotResetStore.
 */
#include "StoreProgressDialog.h"

#include "StorageProgress.h"

#include <QWidget>

StoreProgressDialog::StoreProgressDialog(QWidget *window)
    : QObject(window)
    , m_dialog(new StorageProgress(window))
{
    m_dialog->hide();
    GcfgStoreSetting *store = GcfgStoreSetting::instance();
    connect(store, &GcfgStoreSetting::sig_showStorageProgress, this, &StoreProgressDialog::showWhenHidden);
    // A direct connection runs the slot inside the emit, in the emitting thread, so this signal
    // must come from the GUI thread.
    connect(store, &GcfgStoreSetting::sig_updateStorageProgress, m_dialog, &StorageProgress::onProgressChanged,
            Qt::DirectConnection);
    connect(m_dialog, &StorageProgress::sigHide, store, &GcfgStoreSetting::slotResetStore);
    store->setProgressView(this);
}

StoreProgressDialog::~StoreProgressDialog()
{
    GcfgStoreSetting *store = GcfgStoreSetting::instance();
    // Unregister only if this is still the current view; a successor that has registered meanwhile
    // must stay.
    if (store->progressView() == this)
        store->setProgressView(nullptr);
}

bool StoreProgressDialog::isVisible() const
{
    return m_dialog->isVisible();
}

void StoreProgressDialog::resetAndShow()
{
    m_dialog->reset();
    m_dialog->show();
}

void StoreProgressDialog::hideButton()
{
    m_dialog->hideButton();
}

void StoreProgressDialog::resetAndHide()
{
    m_dialog->reset();
    m_dialog->hide();
}

void StoreProgressDialog::setDumpMode(bool dump)
{
    m_dialog->setDumpMode(dump);
}

void StoreProgressDialog::showWhenHidden()
{
    if (!m_dialog->isVisible())
        resetAndShow();
}
