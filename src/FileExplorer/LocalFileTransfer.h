#pragma once

#include <QString>

// Copies and moves on the PC's file system, run on a worker thread by
// LocalFileModel. Each reports how it ended.
namespace LocalFileTransfer {

struct Result
{
    bool ok = true;
    QString failedPath;   // the first path that failed, empty when none did
    QString reason;
    int handled = 0;      // files and folders copied or moved
};

// Copies a file, or a folder with everything below it (hidden and system
// files, empty folders), to target; existing files are replaced. A file that
// cannot be copied is skipped and the rest copied; the result names the first.
Result copy(const QString &source, const QString &target);

// Moves a file or folder to target, replacing an existing file there. No
// copy-then-delete: a move the file system refuses fails.
Result move(const QString &source, const QString &target);

// Whether target is folder itself or lies below it (after cleaning both).
bool liesWithin(const QString &target, const QString &folder);

} // namespace LocalFileTransfer
