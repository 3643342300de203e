#pragma once

#include "FtpEntry.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QtGlobal>

// The text forms of the FTP control and listing connections, apart from any
// socket so that tests and the fuzzer can drive them alone.
namespace FtpProtocol {

// Longest reply line, whole reply or listing line the client accepts: a
// server that sends more is broken or hostile, and memory stays bounded.
constexpr int MaxLineLength = 64 * 1024;

// One time-out for every wait of the FTP layer: this long without a reply on
// the control connection or without data on a data connection ends the
// command with an error.
constexpr int ReplyTimeoutMs = 30000;

// The time-out in force; tests shorten it through setReplyTimeoutForTests.
int replyTimeoutMs();
// 0 or less restores ReplyTimeoutMs.
void setReplyTimeoutForTests(int milliseconds);

// Collects the lines of replies on the control connection; a reply may span
// several lines ("123-first" ... "123 last").
class ReplyReader
{
public:
    enum Result { NeedMore, ReplyReady, Malformed };

    // Takes the next bytes; a complete reply is then read with takeReply.
    void append(const QByteArray &bytes);
    // Advances through the buffered bytes; ReplyReady leaves one reply in
    // code() and text() until the next call.
    Result next();
    int code() const { return m_code; }
    // The reply's text without its code, lines joined with "\n".
    QByteArray text() const { return m_text; }
    void clear();

private:
    QByteArray m_buffer;
    QByteArray m_text;
    int m_code = 0;
    int m_openCode = 0;   // code of a multi-line reply being read, else 0
};

// Parses one listing line, Unix ("ls -l") or DOS form, without its line end.
// False for lines that name no entry ("total 12", blanks, garbage). The name
// keeps the server's bytes as Latin-1 characters. today anchors dates that
// carry a time instead of a year.
bool parseListLine(const QByteArray &line, const QDate &today, FtpEntry *entry);

// The port of a "227 Entering Passive Mode (h1,h2,h3,h4,p1,p2)" reply text;
// 0 when the text holds none. The address it names is not used.
quint16 passivePort(const QByteArray &replyText);

// A command line as the trace shows it: the password of "PASS" masked.
QByteArray traceForm(const QByteArray &commandLine);

} // namespace FtpProtocol
