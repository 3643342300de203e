/*
 * Holds the file-naming settings in memory. The constructor reads name, comment and mode from the
 * settings store, and their setters write a changed value there before updating the member. The
 * save path is never written to the store, so each new object starts again from the FileSave
 * folder beside the executable.
 */
#include "GsysConfig_FileSave.h"

#include "SettingsKeys.h"
#include "SettingsAccess.h"

#include <QCoreApplication>

namespace {
const char *const DefaultFileName = "tmpfile";
const char *const SaveFolder = "/FileSave";
}

GsysConfig_FileSave::GsysConfig_FileSave(QObject *parent)
    : QObject(parent)
    , m_savePath(QCoreApplication::applicationDirPath() + QLatin1String(SaveFolder))
    , m_fileName(SettingsAccess::value(SettingsKeys::GuiFileFileName, QLatin1String(DefaultFileName)).toString())
    , m_fileComment(SettingsAccess::value(SettingsKeys::GuiFileFileComment, QString()).toString())
    , m_fileNameMode(SettingsAccess::value(SettingsKeys::GuiFileFileNameMode, 0).toInt())
{
}

void GsysConfig_FileSave::setSavePath(const QString &path)
{
    if (path != m_savePath)
        m_savePath = path;
}

void GsysConfig_FileSave::setFileName(const QString &name)
{
    // An unchanged name returns here, which spares a settings write; comment and mode do the same.
    if (name == m_fileName)
        return;
    SettingsAccess::setValue(SettingsKeys::GuiFileFileName, name);
    m_fileName = name;
}

void GsysConfig_FileSave::setFileComment(const QString &comment)
{
    if (comment == m_fileComment)
        return;
    SettingsAccess::setValue(SettingsKeys::GuiFileFileComment, comment);
    m_fileComment = comment;
}

void GsysConfig_FileSave::setFileNameMode(int mode)
{
    if (mode == m_fileNameMode)
        return;
    SettingsAccess::setValue(SettingsKeys::GuiFileFileNameMode, mode);
    m_fileNameMode = mode;
}
