#include "GsysConfig_FileSave.h"

#include "SettingsAccess.h"

#include <QCoreApplication>

namespace {
const char *const FileNameKey = "GUI/File/FileName";
const char *const FileCommentKey = "GUI/File/FileComment";
const char *const FileNameModeKey = "GUI/File/FileNameMode";
const char *const DefaultFileName = "tmpfile";
const char *const SaveFolder = "/FileSave";
}

GsysConfig_FileSave::GsysConfig_FileSave(QObject *parent)
    : QObject(parent)
    , m_savePath(QCoreApplication::applicationDirPath() + QLatin1String(SaveFolder))
    , m_fileName(SettingsAccess::value(QLatin1String(FileNameKey), QLatin1String(DefaultFileName)).toString())
    , m_fileComment(SettingsAccess::value(QLatin1String(FileCommentKey), QString()).toString())
    , m_fileNameMode(SettingsAccess::value(QLatin1String(FileNameModeKey), 0).toInt())
{
}

void GsysConfig_FileSave::setSavePath(const QString &path)
{
    if (path != m_savePath)
        m_savePath = path;
}

void GsysConfig_FileSave::setFileName(const QString &name)
{
    if (name == m_fileName)
        return;
    SettingsAccess::setValue(QLatin1String(FileNameKey), name);
    m_fileName = name;
}

void GsysConfig_FileSave::setFileComment(const QString &comment)
{
    if (comment == m_fileComment)
        return;
    SettingsAccess::setValue(QLatin1String(FileCommentKey), comment);
    m_fileComment = comment;
}

void GsysConfig_FileSave::setFileNameMode(int mode)
{
    if (mode == m_fileNameMode)
        return;
    SettingsAccess::setValue(QLatin1String(FileNameModeKey), mode);
    m_fileNameMode = mode;
}
