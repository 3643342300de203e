#pragma once

#include "SessionHost.h"

// The main window's answer to its device sessions: questions and errors go to
// the program's message box, slot marks and model names to the connection
// dialog of the process, when there is one.
class DialogSessionHost : public SessionHost
{
public:
    Answer askQuestion(const QString &title, const QString &text) override;
    void showError(const QString &title, const QString &text) override;
    void showInformation(const QString &title, const QString &text) override;
    void markSlotConnected(int slotIndex, bool connected) override;
    bool hasConnectionDialog() const override;
    QString deviceModelName(int slotIndex) const override;
    int selectedDeviceIndex() const override;
    QString currentAddress() const override;
};
