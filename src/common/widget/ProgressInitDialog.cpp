/*
 * Turns away close events and reject() for as long as m_closeEnabled is false, its starting value.
 */
#include "ProgressInitDialog.h"

#include <QCloseEvent>

ProgressInitDialog::ProgressInitDialog(const QString &labelText, const QString &cancelButtonText, int minimum,
                                       int maximum, QWidget *parent, Qt::WindowFlags flags)
    : QProgressDialog(labelText, cancelButtonText, minimum, maximum, parent, flags)
{
}

void ProgressInitDialog::closeEvent(QCloseEvent *event)
{
    // Accepting here bypasses QProgressDialog::closeEvent, so an allowed close does not emit
    // canceled().
    if (m_closeEnabled)
        event->accept();
    else
        event->ignore();
}

void ProgressInitDialog::reject()
{
    if (m_closeEnabled)
        QProgressDialog::reject();
}
