// A store pair with any content, converted as a finished run is and as the
// replay converts it: the first byte picks the conversion, the next 4,600
// bytes are the "config_" file and the rest is the data file. Whatever the
// pair holds, the conversion ends, and a configuration whose record size fits
// no layout writes no CSV.
#include "ConvertJobConCurrent.h"
#include "FuzzSupport.h"
#include "GcfgStoreSetting.h"
#include "StoreJobConCurrent.h"

#include <QFile>
#include <QFileInfo>

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

constexpr size_t ConfigSize = sizeof(ELEMENT_CONFIG_TYPE);
constexpr quint64 ReplayCount = 1000;

void writeFile(const QString &path, const char *bytes, size_t size)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes, qint64(size)) != qint64(size))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzSupport::startProgramObjects(argc, argv);
    ConvertJobConCurrent::setProgressPause(0);
    // Small parts, so the split runs too.
    ConvertJobConCurrent::setSplitSize(16 * 1024);
    GcfgStoreSetting::instance()->setWindowsReady(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1 + ConfigSize)
        return 0;
    const QString folder = QString::fromLocal8Bit(FuzzSupport::scratchFolder());
    const QString storePath = folder + QStringLiteral("/pair.ssf");
    const QString csvPath = ConvertJobConCurrent::csvFileName(storePath);
    const char *bytes = reinterpret_cast<const char *>(data);
    writeFile(StoreJobConCurrent::configFileName(storePath), bytes + 1, ConfigSize);
    writeFile(storePath, bytes + 1 + ConfigSize, size - 1 - ConfigSize);
    QFile::remove(csvPath);

    ELEMENT_CONFIG_TYPE config;
    std::memcpy(&config, bytes + 1, ConfigSize);
    const bool readable = GLocalPowerAnalyzer::recordLayout(config) != GLocalPowerAnalyzer::RecordLayout::None;

    ConvertJobConCurrent converter;
    if (data[0] & 1)
        converter.startConvert1(storePath, ReplayCount, QString());
    else
        converter.startConvert(storePath);
    if (!readable && QFileInfo::exists(csvPath))
        std::abort();
    return 0;
}
