#pragma once

// Stored data files and raw-data files for the replay (ReplayFileWriters.h),
// and a loader run that waits for its result.
#include "LoadFile.h"
#include "ReplayFileWriters.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QStringList>
#include <QVector>

#include <cstring>

namespace ReplayFiles {

// Loads `path` and waits for the load's result; -100 when none came. The
// spy records on the loader thread, so the result is read once it has ended.
inline int loadAndWait(loadFile &loader, const QString &path, bool raw)
{
    QSignalSpy state(&loader, &loadFile::sigFileReadState);
    loader.startLoad(path, raw);
    if (!loader.wait(30000) || state.isEmpty())
        return -100;
    return state.first().first().toInt();
}

// The texts of a frame as a loader of its own reads them from `path`.
inline ReplayTableData framesTexts(const QString &path, int frame)
{
    loadFile loader;
    if (loadAndWait(loader, path, false) != 1 || !loader.readFrame(frame))
        return {};
    return loader.frameTableData();
}

} // namespace ReplayFiles
