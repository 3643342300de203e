#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

// The process-wide log file: every message of the program and of the plug-ins'
// threads becomes one time-stamped line in the instance's log file, which is
// moved aside to "<name>.bak" once it grows past its size limit.
namespace ZentoLog {

constexpr const char *FileName = "Zento Viewer.log";
constexpr qint64 FileSizeLimit = 104857600;
constexpr const char *BackupSuffix = ".bak";
// Used when the application-data folder cannot be made; relative, never created.
constexpr const char *FallbackFolder = "../Log/";

enum ModeBit {
    PassToPreviousHandler = 0x1,
    WriteToFile = 0x2,
};
constexpr int DefaultMode = WriteToFile;

// The log mode a command line asks for: its first argument after the program
// path when that is a whole decimal number, else the default.
int logModeFromArguments(const QStringList &arguments);

// Masks the values of the FTP login keys ("SYSTEM/FTP_...") in a message.
QString maskSecrets(const QString &message);

// Path of the open log file; empty while no handler is installed.
QString logFilePath();
int logMode();
// Test seam: the mode is otherwise fixed by the command line at installation.
void setLogMode(int mode);

// The two debug messages that open every run's part of the log.
void writeStartBanner();

} // namespace ZentoLog

// Opens "<folder>/<fileName>" for appending (falling back to "../Log/" when the
// folder cannot be made), takes the mode from the command line and installs
// logMessageHandler. When the file cannot be opened nothing is installed.
void installLogFileHandler(const QString &folder, const QString &fileName, qint64 sizeLimit);
void logMessageHandler(QtMsgType type, const QMessageLogContext &context, const QString &message);
QString formatLogLine(QtMsgType type, const QMessageLogContext &context, const QString &message);
// Moves the log file aside to its ".bak" name and begins a new one. The caller
// holds the log mutex (logMessageHandler does).
void rotateLogFile();
void readLogModeArgument();
