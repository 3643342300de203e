/*
 * Carries out copies and moves synchronously and collects the outcome in a Result that is passed
 * down to the helpers. A folder copy makes the target first, then walks the source and goes on
 * after a failure, while a move is a single rename. The functions share no state, which lets them
 * run on a worker thread. Neither transfer calls liesWithin, so the caller must rule out a target
 * that is the source or lies inside it.
 */
#include "LocalFileTransfer.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace LocalFileTransfer {

namespace {

// Keeps the first failure: once ok is false, later calls change nothing.
void fail(Result *result, const QString &path, const QString &reason)
{
    if (result->ok) {
        result->ok = false;
        result->failedPath = path;
        result->reason = reason;
    }
}

void copyFile(const QString &source, const QString &target, Result *result)
{
    QFile existing(target);
    if (QFileInfo(target).isDir()) {
        fail(result, target, QStringLiteral("A folder stands in the file's place"));
        return;
    }
    // QFile::copy does not overwrite, so an existing file has to go first.
    if (existing.exists() && !existing.remove()) {
        fail(result, target, existing.errorString());
        return;
    }
    QFile file(source);
    if (!file.copy(target)) {
        fail(result, source, file.errorString());
        return;
    }
    ++result->handled;
}

bool makeFolder(const QString &path, Result *result)
{
    // A folder that is already there counts as made, so copying onto it merges the contents.
    if (QFileInfo(path).isDir() || QDir().mkpath(path)) {
        ++result->handled;
        return true;
    }
    fail(result, path, QStringLiteral("Cannot make the folder"));
    return false;
}

} // namespace

bool liesWithin(const QString &target, const QString &folder)
{
    const QString cleanTarget = QDir::cleanPath(QFileInfo(target).absoluteFilePath());
    const QString cleanFolder = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    // The added slash stops a mere name prefix from matching: /home/ab does not start with
    // /home/a/, but /home/a/x does. The root already ends with one.
    return cleanTarget == cleanFolder
        || cleanTarget.startsWith(cleanFolder.endsWith(QLatin1Char('/')) ? cleanFolder : cleanFolder + QLatin1Char('/'));
}

Result copy(const QString &source, const QString &target)
{
    Result result;
    const QFileInfo info(source);
    if (!info.exists()) {
        fail(&result, source, QStringLiteral("No such file or directory"));
        return result;
    }
    const QFileInfo targetFolder(QFileInfo(target).absolutePath());
    if (!targetFolder.isDir()) {
        fail(&result, targetFolder.filePath(), QStringLiteral("Not a folder"));
        return result;
    }
    if (!info.isDir()) {
        copyFile(source, target, &result);
        return result;
    }
    // Nothing below can be copied without the top folder, so this failure ends the copy.
    if (!makeFolder(target, &result))
        return result;
    const QDir sourceDir(source);
    QDirIterator it(source, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // With source /a/s and target /b/t, the entry /a/s/sub/x becomes /b/t/sub/x.
        const QString copyPath = target + QLatin1Char('/') + sourceDir.relativeFilePath(path);
        // A link to a folder takes the file branch, as the iterator does not descend into it.
        if (it.fileInfo().isDir() && !it.fileInfo().isSymLink())
            makeFolder(copyPath, &result);
        else
            copyFile(path, copyPath, &result);
    }
    return result;
}

Result move(const QString &source, const QString &target)
{
    Result result;
    const QFileInfo info(source);
    if (!info.exists()) {
        fail(&result, source, QStringLiteral("No such file or directory"));
        return result;
    }
    const QFileInfo targetInfo(target);
    if (!QFileInfo(targetInfo.absolutePath()).isDir()) {
        fail(&result, targetInfo.absolutePath(), QStringLiteral("Not a folder"));
        return result;
    }
    // The rename will not replace a file, so it is removed first; an existing folder is left
    // alone.
    if (targetInfo.exists() && !targetInfo.isDir() && !QFile::remove(target)) {
        fail(&result, target, QStringLiteral("Cannot replace the file"));
        return result;
    }
    if (!QDir().rename(source, target)) {
        fail(&result, source, QStringLiteral("The file system refused the move"));
        return result;
    }
    // A moved folder counts as one, whatever it contains, whereas copy counts each entry.
    result.handled = 1;
    return result;
}

} // namespace LocalFileTransfer
