#pragma once

#include <QList>
#include <QMutex>
#include <QMutexLocker>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QtGlobal>

// One log message as the message handler saw it, context included.
struct CapturedMessage
{
    QtMsgType type = QtDebugMsg;
    QString category;
    QString file;
    int line = 0;
    QString function;
    QString text;
};

// Collects every message of the process, from any thread, for as long as it
// lives, then gives the previous handler back. Only one may live at a time.
// PassOn also hands each message to the previous handler, so that
// QTest::ignoreMessage still sees it; Swallow keeps a flood out of the output.
class MessageCapture
{
public:
    enum Forwarding { Swallow, PassOn };

    explicit MessageCapture(Forwarding forwarding = Swallow)
        : m_forwarding(forwarding)
    {
        QMutexLocker lock(&mutex());
        active() = this;
        m_previous = qInstallMessageHandler(&MessageCapture::handle);
    }

    ~MessageCapture()
    {
        // A worker thread may be inside handle(): the lock makes it finish first.
        QMutexLocker lock(&mutex());
        qInstallMessageHandler(m_previous);
        active() = nullptr;
    }

    MessageCapture(const MessageCapture &) = delete;
    MessageCapture &operator=(const MessageCapture &) = delete;

    QList<CapturedMessage> messages() const
    {
        QMutexLocker lock(&mutex());
        return m_messages;
    }

    QList<CapturedMessage> containing(const QString &text) const
    {
        QList<CapturedMessage> found;
        for (const CapturedMessage &message : messages())
            if (message.text.contains(text))
                found.append(message);
        return found;
    }

    // The texts alone, in order.
    QStringList lines() const
    {
        QStringList texts;
        for (const CapturedMessage &message : messages())
            texts << message.text;
        return texts;
    }

    // Whether a text matches the regular expression.
    bool contains(const QString &pattern) const { return lines().indexOf(QRegularExpression(pattern)) >= 0; }

private:
    static QMutex &mutex()
    {
        static QMutex m;
        return m;
    }

    static MessageCapture *&active()
    {
        static MessageCapture *capture = nullptr;
        return capture;
    }

    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &text)
    {
        QtMessageHandler forwardTo = nullptr;
        {
            QMutexLocker lock(&mutex());
            MessageCapture *capture = active();
            if (!capture)
                return;
            CapturedMessage message;
            message.type = type;
            message.category = QString::fromUtf8(context.category);
            message.file = QString::fromUtf8(context.file);
            message.line = context.line;
            message.function = QString::fromUtf8(context.function);
            message.text = text;
            capture->m_messages.append(message);
            if (capture->m_forwarding == PassOn)
                forwardTo = capture->m_previous;
        }
        if (forwardTo)
            forwardTo(type, context, text);
    }

    const Forwarding m_forwarding;
    QtMessageHandler m_previous = nullptr;
    QList<CapturedMessage> m_messages;
};
