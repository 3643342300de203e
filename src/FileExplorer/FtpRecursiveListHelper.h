#pragma once

#include "FtpEntry.h"
#include "FtpFileInfo.h"

#include <QList>
#include <QObject>
#include <QString>

class Ftp;

// Walks a remote file or folder and everything below it, breadth first,
// through the client's numbered listings, and hands back one flat list in
// which every folder comes before its contents.
class FtpRecursiveListHelper : public QObject
{
    Q_OBJECT

public:
    FtpRecursiveListHelper(Ftp *ftp, QObject *parent = nullptr);

    void start(const QString &path);
    // Whether the last walk ended by a listing that failed or named an
    // entry that cannot be a name; listed then carries what was found.
    bool failed() const { return m_failed; }

signals:
    void listed(const QList<FtpFileInfo> &allFiles);

private slots:
    void onListFinished(qlonglong id, const QList<FtpEntry> &entries);
    void onListError(qlonglong id);

private:
    void finishWithError();

    Ftp *m_ftp;
    qint64 m_listId = 0;
    int m_index = 0;
    QString m_rootPath;
    QString m_parentPath;
    QList<FtpFileInfo> m_allFiles;
    bool m_failed = false;
};
