#pragma once

#include <QString>

// What a device session asks of the window that holds it: questions and errors
// for the user, and the connection dialog's view of the device slots. The
// session opens no dialog itself; the main window answers, and a test can
// answer in its place.
class SessionHost
{
public:
    // The user's answer to a question. Ignored: the question could not be put
    // because another of its kind is open.
    enum Answer { Ignored = -1, No = 0, Yes = 1 };

    virtual ~SessionHost() = default;

    virtual Answer askQuestion(const QString &title, const QString &text) = 0;
    // An error the user acknowledges; the caller goes on when it is closed.
    virtual void showError(const QString &title, const QString &text) = 0;
    virtual void showInformation(const QString &title, const QString &text) = 0;

    // The connection dialog marks a device slot (0-based) as connected or not.
    virtual void markSlotConnected(int slotIndex, bool connected) = 0;
    // Whether the dialog is there to name models and addresses.
    virtual bool hasConnectionDialog() const = 0;
    // The model of the device the dialog lists in a slot (0-based).
    virtual QString deviceModelName(int slotIndex) const = 0;
    // The slot the dialog has selected and its address.
    virtual int selectedDeviceIndex() const = 0;
    virtual QString currentAddress() const = 0;
};
