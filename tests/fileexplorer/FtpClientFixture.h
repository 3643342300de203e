/*
 * Gives FTP tests a client whose signals are recorded from its construction on, plus the steps
 * such tests share: starting the server, logging in and checking that passwords do not leak. A
 * test starts an FtpTestServer, logs in with LOG_IN, issues operations on the client and then asks
 * the record for outcomes by operation number. The password check brackets a test:
 * startPasswordLogCheck() begins capturing, the test adds the passwords it uses to the list, and
 * endPasswordLogCheck() searches the captured lines for them.
 */
#pragma once

#include "Ftp.h"
#include "FtpProtocol.h"
#include "FtpTestServer.h"
#include "MessageCapture.h"

#include <QDirIterator>
#include <QEventLoop>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <memory>

// An FTP client with its outcomes recorded, for tests against FtpTestServer.
class RecordedFtp
{
public:
    RecordedFtp()
        : finished(&ftp, &Ftp::finished)
        , errors(&ftp, &Ftp::error)
        , listFinished(&ftp, &Ftp::listFinished)
        , listError(&ftp, &Ftp::listError)
        , listFinishedWithId(&ftp, &Ftp::listFinishedWithId)
        , listErrorWithId(&ftp, &Ftp::listErrorWithId)
    {
    }

    // A null password stands for the server's own; an empty but non-null string is sent as given,
    // so a test can log in with a wrong or empty password.
    void connectTo(const FtpTestServer &server, const QString &password = QString())
    {
        ftp.connectToHost(server.host(), server.port(), server.user(),
                          password.isNull() ? server.password() : password);
    }

    bool hasFinished(int op) const { return finishedOps().contains(op); }
    QList<int> finishedOps() const
    {
        QList<int> ops;
        for (const QList<QVariant> &arguments : finished)
            ops << arguments.at(0).toInt();
        return ops;
    }
    bool hasError(int op) const { return errorOps().contains(op); }
    QList<int> errorOps() const
    {
        QList<int> ops;
        for (const QList<QVariant> &arguments : errors)
            ops << arguments.at(0).toInt();
        return ops;
    }
    // The text of the first error recorded for op. Without one the result is a null string, so use
    // hasError() to tell the two cases apart.
    QString errorText(int op) const
    {
        for (const QList<QVariant> &arguments : errors)
            if (arguments.at(0).toInt() == op)
                return arguments.at(1).toString();
        return QString();
    }

    // Runs a real event loop until op has finished or failed. Unlike the
    // QTRY macros, which sleep between looks, it adds no delay per reply, so
    // timings measure the client.
    bool waitForOutcome(int op, int timeoutMs)
    {
        QEventLoop loop;
        auto quitOn = [&loop, op](int doneOp) {
            if (doneOp == op)
                loop.quit();
        };
        // The loop is the context object of these connections, so they end with it when the method
        // returns and cannot call into a dead loop.
        QObject::connect(&ftp, &Ftp::finished, &loop, quitOn);
        QObject::connect(&ftp, &Ftp::error, &loop, [quitOn](int doneOp, const QString &) { quitOn(doneOp); });
        QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
        // An outcome recorded before the call is not signalled again, and without this check the
        // loop would run until the timeout. It also means that an earlier outcome of the same op
        // counts at once.
        if (!hasFinished(op) && !hasError(op))
            loop.exec();
        // The record decides, not the reason the loop ended, so a timeout gives false.
        return hasFinished(op) || hasError(op);
    }

    QString firstErrorText() const { return errors.isEmpty() ? QString() : errors.first().at(1).toString(); }

    static QStringList names(const QList<FtpEntry> &entries)
    {
        QStringList list;
        for (const FtpEntry &entry : entries)
            list << entry.name();
        return list;
    }

    // Must stay the first member: members are initialised in order of declaration, and each spy
    // connects to this object.
    Ftp ftp;
    QSignalSpy finished;
    QSignalSpy errors;
    QSignalSpy listFinished;
    QSignalSpy listError;
    QSignalSpy listFinishedWithId;
    QSignalSpy listErrorWithId;
};

// A macro because QVERIFY2 returns from the function it is written in; it can be used in functions
// returning void.
#define START_FTP_SERVER(server, ...) QVERIFY2((server).start(__VA_ARGS__), qPrintable((server).failureReason()))

// Ends the wait at the first error of whatever operation, so a refused login fails with its text
// instead of after 15 seconds. Errors recorded earlier count too.
#define LOG_IN(recorded, server)                                                   \
    do {                                                                           \
        (recorded).connectTo(server);                                              \
        QTRY_VERIFY_WITH_TIMEOUT((recorded).hasFinished(FtpOp::Login) || !(recorded).errors.isEmpty(), 15000); \
        QVERIFY2((recorded).errors.isEmpty(), qPrintable((recorded).firstErrorText())); \
    } while (false)

// Every FTP test captures its log and, at its end, checks that none of the
// passwords it used was written there.
inline void startPasswordLogCheck(std::unique_ptr<MessageCapture> &log, QStringList &passwords)
{
    log.reset(new MessageCapture);
    passwords.clear();
    // Set at both ends of a test, so that a timeout chosen inside it does not reach the next.
    FtpProtocol::setReplyTimeoutForTests(0);
}

inline void endPasswordLogCheck(std::unique_ptr<MessageCapture> &log, const QStringList &passwords)
{
    FtpProtocol::setReplyTimeoutForTests(0);
    // The lines are copied and the capture ended before the check, because a failure message
    // quotes the offending line and QVERIFY2 returns at the first one.
    const QStringList lines = log->lines();
    log.reset();
    for (const QString &password : passwords)
        for (const QString &line : lines)
            QVERIFY2(!line.contains(password), qPrintable(QStringLiteral("password logged: ") + line));
}

// The files below the folder that hold the text (a password that must lie in none).
inline QStringList filesHolding(const QString &folder, const QString &text)
{
    QStringList found;
    QDirIterator files(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        // Compares the raw bytes with the UTF-8 form of the text, so binary files are searched as
        // well. Files that cannot be opened are left out of the result.
        if (file.open(QIODevice::ReadOnly) && file.readAll().contains(text.toUtf8()))
            found << file.fileName();
    }
    return found;
}
