#pragma once

#include "SessionHost.h"
#include "connectwidgetForm.h"

#include <QList>
#include <QPair>
#include <QString>

#include <functional>

// Stands in for the user before a device session: answers its questions with
// `answer` and records every question, error and information it was given,
// and the slot marks. With `dialog` set, models and addresses come from that
// connection dialog, as in the program.
class RecordingSessionHost : public SessionHost
{
public:
    struct Message
    {
        QString title;
        QString text;
    };

    Answer answer = Yes;
    // Runs while a question is put, before it is answered.
    std::function<void()> whileAsked;
    connectwidgetForm *dialog = nullptr;

    QList<Message> questions;
    QList<Message> errors;
    QList<Message> informations;
    QList<QPair<int, bool>> slotMarks;

    Answer askQuestion(const QString &title, const QString &text) override
    {
        questions.append({title, text});
        if (whileAsked)
            whileAsked();
        return answer;
    }
    void showError(const QString &title, const QString &text) override { errors.append({title, text}); }
    void showInformation(const QString &title, const QString &text) override
    {
        informations.append({title, text});
    }
    void markSlotConnected(int slotIndex, bool connected) override
    {
        slotMarks.append({slotIndex, connected});
        if (dialog)
            dialog->setDeviceConnected(slotIndex, connected);
    }
    bool hasConnectionDialog() const override { return dialog != nullptr; }
    QString deviceModelName(int slotIndex) const override
    {
        return dialog ? dialog->deviceModelName(slotIndex) : QString();
    }
    int selectedDeviceIndex() const override { return dialog ? dialog->selectedDeviceIndex : 0; }
    QString currentAddress() const override { return dialog ? dialog->currentAddress() : QString(); }
};
