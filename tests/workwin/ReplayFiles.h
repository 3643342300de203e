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

} // namespace ReplayFiles
