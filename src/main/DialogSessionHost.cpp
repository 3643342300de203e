/*
 * Passes the questions and messages of the sessions to the shared message box and their slot
 * queries to the connection dialog. The dialog is looked up again on each call and no pointer to
 * it is kept, so it may appear or go between calls. Without a dialog, marks are dropped and
 * queries return 0 or an empty string.
 */
#include "DialogSessionHost.h"

#include "MessageBoxInfo.h"
#include "ProcessObjects.h"
#include "connectwidgetForm.h"

SessionHost::Answer DialogSessionHost::askQuestion(const QString &title, const QString &text)
{
    const int answer = MessageBoxInfo::instance()->showMessage(title, text, MessageBoxInfo::Question, nullptr);
    // Tested before the mapping below, which would otherwise turn a refused question into a plain
    // No or Yes.
    if (answer == MessageBoxInfo::Refused)
        return Ignored;
    return answer == 0 ? No : Yes;
}

void DialogSessionHost::showError(const QString &title, const QString &text)
{
    MessageBoxInfo::instance()->showMessage(title, text, MessageBoxInfo::Acknowledge, nullptr);
}

void DialogSessionHost::showInformation(const QString &title, const QString &text)
{
    MessageBoxInfo::instance()->showMessage(title, text, MessageBoxInfo::Information, nullptr);
}

void DialogSessionHost::markSlotConnected(int slotIndex, bool connected)
{
    if (connectwidgetForm *dialog = ProcessObjects::connectionDialog())
        dialog->setDeviceConnected(slotIndex, connected);
}

bool DialogSessionHost::hasConnectionDialog() const
{
    return ProcessObjects::connectionDialog() != nullptr;
}

QString DialogSessionHost::deviceModelName(int slotIndex) const
{
    connectwidgetForm *dialog = ProcessObjects::connectionDialog();
    return dialog ? dialog->deviceModelName(slotIndex) : QString();
}

int DialogSessionHost::selectedDeviceIndex() const
{
    connectwidgetForm *dialog = ProcessObjects::connectionDialog();
    // hasConnectionDialog() tells this fallback 0 from an index 0 reported by a dialog.
    return dialog ? dialog->selectedDeviceIndex : 0;
}

QString DialogSessionHost::currentAddress() const
{
    connectwidgetForm *dialog = ProcessObjects::connectionDialog();
    return dialog ? dialog->currentAddress() : QString();
}
