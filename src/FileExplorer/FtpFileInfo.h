#pragma once

#include <QList>
#include <QMetaType>
#include <QString>

// One item of a recursive walk on the FTP server: a folder or a file, by its
// absolute remote path (no trailing "/" except for the root "/").
struct FtpFileInfo
{
    bool isDir = false;
    QString path;
};

Q_DECLARE_METATYPE(FtpFileInfo)
Q_DECLARE_METATYPE(QList<FtpFileInfo>)
