/*
 * Lists a remote tree one folder at a time. start() asks for the parent's listing, because only
 * the entry there tells whether the path is a file or a folder. Each answer then adds entries to
 * m_allFiles, which is both the result and the queue: m_index marks the folder being listed, and
 * the next folder after it is requested. m_listId ties an answer to the request that is waiting.
 * The walk ends in the listed signal, with or without an error.
 */
#include "FtpRecursiveListHelper.h"

#include "Ftp.h"

#include <QDebug>

namespace {

const QString RootPath = QStringLiteral("/");

// A name a server may list but a walk never follows.
bool isFolderLink(const QString &name)
{
    return name == QLatin1String(".") || name == QLatin1String("..");
}

// A listed name that cannot name one entry of the folder: it would lead the
// walk, and the files made from it, somewhere else.
bool isHostileName(const QString &name)
{
    return name.isEmpty() || name.contains(QLatin1Char('/'));
}

} // namespace

FtpRecursiveListHelper::FtpRecursiveListHelper(Ftp *ftp, QObject *parent)
    : QObject(parent)
    , m_ftp(ftp)
{
    if (!m_ftp)
        return;
    connect(m_ftp, &Ftp::listFinishedWithId, this, &FtpRecursiveListHelper::onListFinished);
    connect(m_ftp, &Ftp::listErrorWithId, this, &FtpRecursiveListHelper::onListError);
}

void FtpRecursiveListHelper::start(const QString &path)
{
    if (!m_ftp)
        return;
    m_failed = false;
    m_parentPath = m_ftp->parentPath(path);
    // The answer must arrive after this method returns, since the root path and the emptied list
    // are set only below.
    m_ftp->list(m_parentPath, &m_listId);
    m_rootPath = m_ftp->absolutePath(path);
    m_allFiles.clear();
    m_index = 0;
    // "/" is its own parent: the listing just asked for is its contents.
    if (m_rootPath == RootPath)
        m_allFiles.append(FtpFileInfo{true, RootPath});
}

void FtpRecursiveListHelper::onListFinished(qlonglong id, const QList<FtpEntry> &entries)
{
    // The client's signals also report listings that others asked for; those carry another id.
    if (id != m_listId)
        return;
    m_listId = 0;
    // An empty list means this is the parent's listing. For "/a/b" the entry "b" is looked up in
    // "/a". If it is not there, the walk ends with an empty list and failed() stays false.
    if (m_allFiles.isEmpty()) {
        const QString rootName = m_rootPath.split(QLatin1Char('/')).last();
        for (const FtpEntry &entry : entries) {
            if (entry.name() == rootName) {
                m_allFiles.append(FtpFileInfo{entry.isDir(), m_rootPath});
                break;
            }
        }
        if (m_allFiles.isEmpty())
            qDebug() << "FtpRecursiveListHelper::No such file or directory:" << m_rootPath;
    } else {
        QString folder = m_allFiles.at(m_index).path;
        if (!folder.endsWith(QLatin1Char('/')))
            folder += QLatin1Char('/');
        for (const FtpEntry &entry : entries) {
            // Following "." or ".." would list the same folders again without end.
            if (isFolderLink(entry.name()))
                continue;
            if (isHostileName(entry.name())) {
                qWarning() << "FtpRecursiveListHelper: the server listed an unusable name in" << folder;
                finishWithError();
                return;
            }
            m_allFiles.append(FtpFileInfo{entry.isDir(), folder + entry.name()});
        }
        ++m_index;
    }

    for (; m_index < m_allFiles.size(); ++m_index) {
        if (m_allFiles.at(m_index).isDir) {
            m_ftp->list(m_allFiles.at(m_index).path, &m_listId);
            return;
        }
    }
    for (const FtpFileInfo &file : qAsConst(m_allFiles))
        qDebug() << file.path;
    emit listed(m_allFiles);
}

void FtpRecursiveListHelper::onListError(qlonglong id)
{
    if (id != m_listId)
        return;
    m_listId = 0;
    finishWithError();
}

void FtpRecursiveListHelper::finishWithError()
{
    // Set before the signal, so that a receiver can ask failed() to tell a partial list from a
    // complete one.
    m_failed = true;
    qDebug() << "FtpRecursiveListHelper::listError,already listed" << m_allFiles.size() << "items!";
    emit listed(m_allFiles);
}
