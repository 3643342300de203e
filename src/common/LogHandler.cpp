#include "LogHandler.h"

#include <QDebug>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QMutex>
#include <QMutexLocker>
#include <QRegularExpression>

#include <atomic>

namespace {

constexpr int FileFieldWidth = 40;
constexpr int LineFieldWidth = 4;
constexpr QIODevice::OpenMode LogOpenMode = QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text;

struct LogState
{
    QFile file;
    qint64 sizeLimit = ZentoLog::FileSizeLimit;
    std::atomic<int> mode{ZentoLog::DefaultMode};
    QtMessageHandler previous = nullptr;
    bool installed = false;
    QMutex mutex;
};

LogState &state()
{
    static LogState s;
    return s;
}

QString sourceFileName(const char *path)
{
    if (!path)
        return QString();
    const QString full = QString::fromUtf8(path);
    // Sources may be named with either separator depending on the build host.
    const int cut = qMax(full.lastIndexOf(QLatin1Char('/')), full.lastIndexOf(QLatin1Char('\\')));
    return full.mid(cut + 1);
}

// Index just past the closing quote of the string opening at `at`; QDebug
// escapes quotes inside with a backslash. The end of text when unterminated.
int quotedEnd(const QString &text, int at)
{
    for (int i = at + 1; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('\\'))
            ++i;
        else if (text.at(i) == QLatin1Char('"'))
            return i + 1;
    }
    return text.size();
}

// Index just past the list opening with "(" at `at`, as QDebug prints a
// string list; brackets inside quotes do not count.
int listEnd(const QString &text, int at)
{
    int depth = 0;
    for (int i = at; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('"')) {
            i = quotedEnd(text, i) - 1;
        } else if (c == QLatin1Char('(')) {
            ++depth;
        } else if (c == QLatin1Char(')') && --depth == 0) {
            return i + 1;
        }
    }
    return text.size();
}

// End of a logged value starting at `at`: a whole quoted string or list, else
// a bare word up to a blank, quote, comma or semicolon (or the ")" closing a
// QVariant when `wrapped`).
int secretValueEnd(const QString &text, int at, bool wrapped)
{
    if (at >= text.size())
        return at;
    if (text.at(at) == QLatin1Char('"'))
        return quotedEnd(text, at);
    if (text.at(at) == QLatin1Char('('))
        return listEnd(text, at);
    int end = at;
    while (end < text.size()) {
        const QChar c = text.at(end);
        if (c.isSpace() || c == QLatin1Char('"') || c == QLatin1Char(',') || c == QLatin1Char(';')
            || (wrapped && c == QLatin1Char(')')))
            break;
        ++end;
    }
    return end;
}

// "***" in the value's own brackets, so the line keeps its shape.
QString maskedValue(const QString &text, int start, int end)
{
    if (end == start)
        return QString();
    if (text.at(start) == QLatin1Char('"'))
        return QStringLiteral("\"***\"");
    if (text.at(start) == QLatin1Char('('))
        return QStringLiteral("(***)");
    return QStringLiteral("***");
}

} // namespace

namespace ZentoLog {

int logModeFromArguments(const QStringList &arguments)
{
    if (arguments.size() < 2)
        return DefaultMode;
    bool ok = false;
    const int mode = arguments.at(1).toInt(&ok, 10);
    return ok ? mode : DefaultMode;
}

QString maskSecrets(const QString &message)
{
    if (!message.contains(QLatin1String("FTP_"), Qt::CaseInsensitive))
        return message;
    // A key of the FTP login in any case with what separates it from its value:
    // "SYSTEM/FTP_x" followed by " = ", ": ", ", " or a blank, or a dumped
    // map's pair ("ftp_x", ...); QDebug may put "QVariant(QString, " around
    // the value.
    static const QRegularExpression keyed(
        QStringLiteral("(?:SYSTEM/FTP_\\w+\"?\\s*[=:,]?|(?<=\")FTP_\\w+\",)\\s*(QVariant\\([\\w:<>*]+,\\s*)?"),
        QRegularExpression::CaseInsensitiveOption);
    // The INI form "FTP_x=v" of the instrument's configuration file.
    static const QRegularExpression ini(
        QStringLiteral("((?:^|[\\s\\[\\]])FTP_\\w+\\s*=\\s*)[^\\r\\n]*"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::MultilineOption);

    QString masked;
    masked.reserve(message.size());
    int copied = 0;
    QRegularExpressionMatchIterator keys = keyed.globalMatch(message);
    while (keys.hasNext()) {
        const QRegularExpressionMatch key = keys.next();
        if (key.capturedStart() < copied)
            continue; // inside a value already masked
        const int valueStart = key.capturedEnd();
        const int valueStop = secretValueEnd(message, valueStart, key.capturedLength(1) > 0);
        masked += message.midRef(copied, valueStart - copied);
        masked += maskedValue(message, valueStart, valueStop);
        copied = valueStop;
    }
    masked += message.midRef(copied);
    masked.replace(ini, QStringLiteral("\\1***"));
    return masked;
}

QString logFilePath()
{
    LogState &s = state();
    QMutexLocker lock(&s.mutex);
    return s.installed ? s.file.fileName() : QString();
}

int logMode()
{
    return state().mode;
}

void setLogMode(int mode)
{
    state().mode = mode;
}

void writeStartBanner()
{
    const QString buildTime = QStringLiteral(__DATE__ "  " __TIME__);
    const QString rule(53, QLatin1Char('='));
    qDebug().noquote() << QStringLiteral("\n\n\n\n\n") + QString(24, QLatin1Char('=')) + QStringLiteral(" Corlan ")
                              + QString(23, QLatin1Char('=')) + QStringLiteral("\n+ APP name\t\t\t:   Zento Viewer")
                              + QStringLiteral("\n+ APP version\t\t:   V4.23") + QStringLiteral("\n+ Release time\t\t:   ")
                              + buildTime + QLatin1Char('\n') + rule;
    qDebug().noquote() << QStringLiteral("\n\n\n\n\n+ Release time:     ") + buildTime
                              + QStringLiteral("\n+ Launch time:      ")
                              + QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                              + QLatin1Char('\n') + rule;
}

} // namespace ZentoLog

void installLogFileHandler(const QString &folder, const QString &fileName, qint64 sizeLimit)
{
    LogState &s = state();
    {
        QMutexLocker lock(&s.mutex);
        s.sizeLimit = sizeLimit;
        s.mode = ZentoLog::DefaultMode;

        QString dir = folder;
        if (!dir.endsWith(QLatin1Char('/')))
            dir += QLatin1Char('/');
        if (!QDir().mkpath(dir))
            dir = QString::fromLatin1(ZentoLog::FallbackFolder);

        if (s.file.isOpen())
            s.file.close();
        s.file.setFileName(dir + fileName);
        if (!s.file.open(LogOpenMode)) {
            s.installed = false;
            return;
        }
        s.installed = true;
    }
    readLogModeArgument();
    const QtMessageHandler replaced = qInstallMessageHandler(logMessageHandler);
    // A second installation must not make the handler its own predecessor.
    s.previous = replaced == logMessageHandler ? s.previous : replaced;
}

void readLogModeArgument()
{
    if (QCoreApplication::instance())
        state().mode = ZentoLog::logModeFromArguments(QCoreApplication::arguments());
}

QString formatLogLine(QtMsgType, const QMessageLogContext &context, const QString &message)
{
    QString line;
    line.reserve(message.size() + 80);
    line += QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss zzz"));
    line += QLatin1Char(' ');
    line += sourceFileName(context.file).rightJustified(FileFieldWidth, QLatin1Char(' '));
    line += QLatin1String(" [");
    line += QString::number(context.line).rightJustified(LineFieldWidth, QLatin1Char(' '));
    line += QLatin1String("]: ");
    line += ZentoLog::maskSecrets(message);
    line += QLatin1String("\r\n");
    return line;
}

void rotateLogFile()
{
    QFile &file = state().file;
    const QString name = file.fileName();
    const QString backup = name + QLatin1String(ZentoLog::BackupSuffix);
    QFile::remove(backup);
    file.close();
    file.rename(backup);
    // On a failed rename the file keeps growing under its own name and the
    // next message tries again.
    file.setFileName(name);
    file.open(LogOpenMode);
}

void logMessageHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    LogState &s = state();
    const QString line = formatLogLine(type, context, message);
    const int mode = s.mode;

    if ((mode & ZentoLog::PassToPreviousHandler) && s.previous)
        s.previous(type, context, line);

    if (mode & ZentoLog::WriteToFile) {
        const QByteArray bytes = line.toUtf8();
        QMutexLocker lock(&s.mutex);
        if (!s.file.isOpen())
            return;
        s.file.write(bytes);
        s.file.flush();
        if (s.file.size() > s.sizeLimit)
            rotateLogFile();
    }
}
