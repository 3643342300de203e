#pragma once

#include "MessageBoxInfo.h"

#include <QLabel>
#include <QObject>
#include <QStringList>
#include <QTimer>

// Answers every box the program's message dialog opens while it lives, Ok or
// Cancel, and records the titles and texts it showed.
class MessageBoxAnswers : public QObject
{
public:
    explicit MessageBoxAnswers(bool ok)
    {
        auto *timer = new QTimer(this);
        timer->setInterval(5);
        connect(timer, &QTimer::timeout, this, [this, ok] {
            MessageBoxInfo *box = MessageBoxInfo::instance();
            if (!box->isVisible())
                return;
            titles << box->findChild<QLabel *>(QStringLiteral("titleLabel"))->text();
            texts << box->findChild<QLabel *>(QStringLiteral("messageLabel"))->text();
            ok ? box->accept() : box->reject();
        });
        timer->start();
    }

    QStringList titles;
    QStringList texts;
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
