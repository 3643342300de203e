#pragma once

#include "MessageBoxInfo.h"

#include <QLabel>
#include <QObject>
#include <QStringList>
#include <QTimer>

#include <functional>

// Answers the boxes the program's message dialog opens while it lives, Ok
// or Cancel, and records the title and text of each. FirstBox
// stops after one answer. `whileOpen` runs once a box is up, before the answer.
class MessageBoxAnswers : public QObject
{
public:
    enum Button { Ok, Cancel };
    enum Scope { FirstBox, EveryBox };

    explicit MessageBoxAnswers(Button button, Scope scope = EveryBox)
    {
        auto *timer = new QTimer(this);
        timer->setInterval(5);
        connect(timer, &QTimer::timeout, this, [this, timer, button, scope] {
            MessageBoxInfo *box = MessageBoxInfo::instance();
            if (!box->isVisible())
                return;
            if (scope == FirstBox)
                timer->stop();
            titles << box->findChild<QLabel *>(QStringLiteral("titleLabel"))->text();
            texts << box->findChild<QLabel *>(QStringLiteral("messageLabel"))->text();
            details << box->findChild<QLabel *>(QStringLiteral("detailLabel"))->text();
            if (whileOpen)
                whileOpen();
            // As its buttons do; no mouse event, which would leave the mouse
            // over the box for the hover looks of later checks.
            button == Ok ? box->accept() : box->reject();
        });
        timer->start();
    }

    QString title() const { return titles.value(titles.size() - 1); }
    QString text() const { return texts.value(texts.size() - 1); }
    int answered() const { return texts.size(); }

    QStringList titles;
    QStringList texts;
    QStringList details;
    std::function<void()> whileOpen;
};

// Whether the program's message dialog is up with this title and text.
inline bool messageShown(const QString &title, const QString &text)
{
    MessageBoxInfo *box = MessageBoxInfo::instance();
    return box->isVisible() && box->findChild<QLabel *>(QStringLiteral("titleLabel"))->text() == title
           && box->findChild<QLabel *>(QStringLiteral("messageLabel"))->text() == text;
}

// The information box of a failed connection, when it is up.
inline bool connectionFailureShown()
{
    return messageShown(QStringLiteral("Error"), QStringLiteral("Connection failed"));
}
