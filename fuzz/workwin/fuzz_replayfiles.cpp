// The replay's file readers with any content: a stored file's "config_" file
// and data file, or "brevik.cfg" and a raw-data file. The first byte picks
// the kind, the next two bytes say how many of the rest make the
// configuration; every frame found is read and turned into texts and curves.
#include "FuzzSupport.h"
#include "LoadFile.h"

#include <QFile>

#include <cstdint>
#include <cstdlib>

namespace {

constexpr int MaxFrames = 64;

QString writeFile(const QString &name, const char *bytes, size_t size)
{
    const QString path = QString::fromLocal8Bit(FuzzSupport::scratchFolder()) + QLatin1Char('/') + name;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes, qint64(size)) != qint64(size))
        std::abort();
    return path;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzSupport::startProgramObjects(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 3)
        return 0;
    const bool raw = data[0] & 1u;
    const size_t configSize = qMin<size_t>(size - 3, size_t(data[1]) | size_t(data[2]) << 8);
    const char *config = reinterpret_cast<const char *>(data) + 3;
    const char *records = config + configSize;
    const size_t recordsSize = size - 3 - configSize;

    const QString dataPath = writeFile(raw ? QStringLiteral("1.raw") : QStringLiteral("d.ssf"), records, recordsSize);
    writeFile(raw ? QStringLiteral("brevik.cfg") : QStringLiteral("config_d.ssf"), config, configSize);

    static loadFile loader;
    loader.resetFile();
    loader.startLoad(dataPath, raw);
    loader.wait();
    if (raw) {
        const int frames = int(qMin<qint64>(loader.frameCount(), MaxFrames));
        for (int frame = frames; frame >= 1; --frame)
            loader.readRawRecord(frame);
        loader.valueRanges(true);
        return 0;
    }
    const int frames = qMin(loader.recordList().size(), MaxFrames);
    for (int frame = 1; frame <= frames; ++frame) {
        loader.setHarmonicOrder(frame * 37 - 40);
        if (loader.readFrame(frame)) {
            loader.frameTableData();
            loader.frameWaveData();
            loader.clearTableData();
        }
    }
    loader.valueRanges(false);
    return 0;
}
