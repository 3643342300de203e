#include "LoadFile.h"

#include "ConvertJobConCurrent.h"
#include "GlobalDataTypes.h"
#include "GsysElementMotor.h"
#include "GsysElementNormal.h"
#include "GsysWiringGroup.h"

#include <QFileInfo>
#include <QtDebug>

#include <cstring>
#include <limits>
#include <vector>

namespace {

using RecordLayout = GLocalPowerAnalyzer::RecordLayout;

// The index scan reads the file in windows of this size.
constexpr qint64 ScanWindowSize = 1 << 20;
// The scan looks at its stop flag once per this many tries.
constexpr int StopCheckInterval = 1024;
// Tries are numbered by int, as the converter counts them.
constexpr qint64 MaxScanTries = std::numeric_limits<int>::max();
// Fewer records than this cannot show a record size at odds with the data.
constexpr int MinRecordsForMismatch = 2;

// The folder part of a path, with its trailing separator.
QString folderOf(const QString &path)
{
    const QString name = QFileInfo(path).fileName();
    return path.endsWith(name) ? path.left(path.size() - name.size()) : path;
}

bool readExactly(QIODevice *device, void *destination, qint64 size)
{
    return device->read(static_cast<char *>(destination), size) == size;
}

} // namespace

loadFile::loadFile(QObject *parent)
    : QThread(parent)
    , m_reader(new GLocalPowerAnalyzer)
{
    std::memset(&config, 0, sizeof config);
    std::memset(&rawConfig, 0, sizeof rawConfig);
}

loadFile::~loadFile()
{
    stopLoad();
}

void loadFile::startLoad(const QString &path, bool raw)
{
    stopLoad();
    m_mode.store(ModeLoad);
    m_dataPath = path;
    m_isRaw = raw;
    start(QThread::InheritPriority);
}

void loadFile::stopLoad()
{
    m_stopRequested.store(true);
    wait();
    m_stopRequested.store(false);
}

void loadFile::run()
{
    const int mode = m_mode.load();
    if (mode == ModeLoad)
        loadReplayFile();
    else if (mode == ModeConvert)
        runConversion();
}

bool loadFile::loadConfigData(const QString &path, bool raw)
{
    qDebug() << "ConfigData" << path;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    if (raw) {
        std::memset(&rawConfig, 0, sizeof rawConfig);
        return readExactly(&file, &rawConfig, sizeof rawConfig)
               && std::memcmp(rawConfig.signature, RawData::Signature, sizeof RawData::Signature) == 0;
    }
    std::memset(&config, 0, sizeof config);
    return readExactly(&file, &config, sizeof config) && config.magic == StoreRecord::ConfigMagic;
}

void loadFile::loadReplayFile()
{
    const QString folder = folderOf(m_dataPath);
    m_tableData.clear();
    m_waveList.clear();
    const QString configPath = m_isRaw ? folder + QLatin1String(RawData::ConfigFileName)
                                       : folder + QLatin1String(ConfigPrefix) + QFileInfo(m_dataPath).fileName();
    if (!loadConfigData(configPath, m_isRaw)) {
        emit sigFileReadState(ConfigFailed);
        return;
    }
    if (m_isRaw) {
        if (readRawRecord(1)) {
            emit sigFileReadState(FirstFrameRead);
            return;
        }
        qWarning("raw-data file %s holds no readable record", qPrintable(m_dataPath));
        forgetRecords();
        emit sigFileReadState(NoRecords);
        return;
    }

    // A sync word of another size, counts beyond the blocks or a record size
    // that no layout gives cannot be read safely: the configuration is refused.
    m_layout = GLocalPowerAnalyzer::recordLayout(config);
    const bool emptyFile = config.m_onePacketSize == 0;
    if (config.markerLength != StoreRecord::RecordMarkerLength || !GLocalPowerAnalyzer::countsFitBlock(config)
        || (!emptyFile && m_layout == RecordLayout::None)) {
        qWarning("stored configuration %s fits no record layout", qPrintable(configPath));
        emit sigFileReadState(ConfigFailed);
        return;
    }
    // Blocks of an earlier file must not show through this file's frames.
    for (int element = 0; element < GlobalData::ElementCount; ++element)
        std::memset(&m_reader->elementObject(element)->data, 0, sizeof(ELEMENT_DATA_TYPE));
    for (int group = 0; group < GlobalData::WiringGroupCount; ++group)
        std::memset(&m_reader->wiringGroupObject(group)->data, 0, sizeof(WIRING_GROUP_DATA_TYPE));
    std::memset(&m_reader->motorObject()->data, 0, sizeof(MOTOR_DATA_TYPE));

    validRecords = buildRecordIndex();
    // A load stopped for a reset or another file reports nothing.
    if (scanStopped())
        return;
    if (!m_file) {
        emit sigFileReadState(FirstFrameFailed);
        return;
    }
    if (validRecords.isEmpty()) {
        qWarning("replay file %s holds no record", qPrintable(m_dataPath));
        forgetRecords();
        emit sigFileReadState(NoRecords);
        return;
    }
    if (m_configMismatch) {
        qWarning("replay file %s: its records are not of the size %s gives", qPrintable(m_dataPath),
                 qPrintable(configPath));
        forgetRecords();
        emit sigFileReadState(ConfigMismatch);
        return;
    }
    emit sigFileReadState(readFrame(1) ? FirstFrameRead : FirstFrameFailed);
}

void loadFile::closeDataFile()
{
    if (m_stream)
        m_stream->resetStatus();
    m_stream.reset();
    m_file.reset();
}

QVector<int> loadFile::buildRecordIndex()
{
    QVector<int> records;
    m_recordOffsets.clear();
    m_configMismatch = false;
    closeDataFile();
    if (m_dataPath.isEmpty())
        return records;
    std::unique_ptr<QFile> file(new QFile(m_dataPath));
    if (!file->open(QIODevice::ReadOnly)) {
        qWarning("cannot open the replay file %s: %s", qPrintable(m_dataPath), qPrintable(file->errorString()));
        return records;
    }
    m_file = std::move(file);
    m_stream.reset(new QDataStream(m_file.get()));

    const qint64 fileSize = m_file->size();
    const quint64 recordSize = config.m_onePacketSize;
    m_frameCount = recordSize ? qint64(quint64(fileSize) / recordSize) : 0;
    if (m_frameCount == 0)
        return records;

    // The layout fixes every record's length: the scan reads the sync words
    // only, through a window of the file, and steps over the rest. A try
    // that does not find the sync word moves on by the word's size. Only the
    // records found are kept, so a file of anything but records costs time,
    // not memory.
    const qint64 step = StoreRecord::RecordMarkerLength;
    std::vector<char> window(ScanWindowSize);
    qint64 windowStart = 0;
    qint64 windowLength = 0;
    qint64 position = 0;
    qint64 tries = 0;
    // Records after which the next one was not where the record size puts it.
    int resynced = 0;
    bool afterRecord = false;
    while (position < fileSize && records.size() < m_frameCount && tries < MaxScanTries) {
        if (++tries % StopCheckInterval == 0 && scanStopped())
            break;
        if (position + step > windowStart + windowLength) {
            if (!m_file->seek(position))
                break;
            windowStart = position;
            windowLength = m_file->read(window.data(), ScanWindowSize);
            if (windowLength < step)
                break;
        }
        quint32 marker = 0;
        std::memcpy(&marker, window.data() + (position - windowStart), sizeof marker);
        // A record cut off by the end of the file is not a record.
        if (marker == StoreRecord::RecordMarker && position + qint64(recordSize) <= fileSize) {
            records.append(int(tries));
            m_recordOffsets.append(position);
            position += qint64(recordSize);
            afterRecord = true;
        } else {
            if (afterRecord)
                ++resynced;
            afterRecord = false;
            position += step;
        }
    }
    // Records of another size than the configuration's: nearly every one is
    // followed by bytes that are no record, where a damaged file has a few.
    m_configMismatch = records.size() >= MinRecordsForMismatch && resynced * 2 >= records.size();
    m_recordOffsets.squeeze();
    records.squeeze();
    return records;
}

bool loadFile::readFrame(int frame)
{
    if (frame < 1 || frame > validRecords.size() || !m_stream)
        return false;
    m_itemTexts.clear();
    if (frame > m_recordOffsets.size())
        return false;
    m_stream->resetStatus();
    if (!m_file->seek(m_recordOffsets.at(frame - 1)))
        return false;
    if (!m_reader->loadRecord(m_stream.get(), config, m_layout))
        return false;

    for (int element = 0; element < GlobalData::ElementCount; ++element) {
        if (config.elementMask & (1u << element))
            m_elementFrames.insert(element, &m_reader->elementObject(element)->data);
    }
    for (int group = 0; group < GlobalData::WiringGroupCount; ++group) {
        const STORE_BLOCK_COUNTS_TYPE &counts = config.wiringGroups[group];
        if ((config.wiringGroupMask & (1u << group)) && (counts.basicCount != 0 || counts.harmonicCount != 0))
            m_groupFrames.insert(GpckDataBasicItem::FirstWiringGroupChannel + group,
                                 &m_reader->wiringGroupObject(group)->data);
    }
    m_motorFrame = &m_reader->motorObject()->data;
    m_itemTexts = m_reader->itemTexts();
    m_frameTimeMs = m_reader->dataTimeMs();
    return true;
}

bool loadFile::skipBytes(QIODevice *device, qint64 size)
{
    const qint64 target = device->pos() + size;
    return target <= device->size() && device->seek(target);
}

bool loadFile::readRawRecord(int frame)
{
    m_waveList.clear();
    // A negative record count names no frames.
    m_frameCount = qMax<qint64>(0, rawConfig.recordCount);
    if (frame < 1 || frame > m_frameCount)
        return false;
    QFile file(m_dataPath);
    if (!file.open(QIODevice::ReadOnly))
        return false;

    int index = 0;
    const auto known = m_rawEndOffsets.constFind(frame - 2);
    if (known != m_rawEndOffsets.constEnd()) {
        if (!file.seek(known.value()))
            return false;
        index = frame - 1;
    }
    // Records before the one asked for are passed over by their heads.
    while (index < m_frameCount) {
        RAW_RECORD_HEAD_TYPE head;
        if (!readExactly(&file, &head, sizeof head))
            return false;
        ++m_rawHeadsRead;
        // More pairs than the reader's buffer holds: the file is not read past it.
        if (head.pairCount < 0 || head.pairCount > RawData::MaxPairs) {
            qWarning("raw record %d holds %d sample pairs, more than %d", index, head.pairCount, RawData::MaxPairs);
            return false;
        }
        const qint64 pairBytes = qint64(head.pairCount) * qint64(sizeof(RAW_SAMPLE_PAIR_TYPE));
        if (index != frame - 1) {
            if (!skipBytes(&file, pairBytes))
                return false;
            m_rawEndOffsets.insert(index, file.pos());
            ++index;
            continue;
        }
        std::vector<RAW_SAMPLE_PAIR_TYPE> pairs(std::size_t(head.pairCount));
        if (!readExactly(&file, pairs.data(), pairBytes))
            return false;
        m_rawEndOffsets.insert(index, file.pos());

        const int step = qMax(1, head.pairCount / RawData::CurvePoints);
        QVector<QCPGraphData> voltage;
        QVector<QCPGraphData> current;
        voltage.reserve(head.pairCount / step + 1);
        current.reserve(head.pairCount / step + 1);
        for (int k = 0; k < head.pairCount; k += step) {
            voltage.append(QCPGraphData(0.0, double(pairs[std::size_t(k)].voltage)));
            current.append(QCPGraphData(0.0, double(pairs[std::size_t(k)].current)));
        }
        ReplayWaveFrame curves;
        curves.insert(head.number + 1, ReplayCurves{{0, voltage}, {1, current}});
        m_waveList.append(curves);
        return true;
    }
    return false;
}

void loadFile::clearFrameCache()
{
    m_tableData.clear();
    m_waveList.clear();
    m_itemTexts.clear();
    m_elementFrames.clear();
    m_groupFrames.clear();
    m_motorFrame = nullptr;
    m_rawEndOffsets.clear();
    m_rawHeadsRead = 0;
}

void loadFile::resetFile()
{
    stopLoad();
    clearFrameCache();
    forgetRecords();
}

void loadFile::forgetRecords()
{
    m_frameCount = 0;
    m_sampleCount = 0;
    validRecords.clear();
    m_recordOffsets.clear();
    closeDataFile();
}

bool loadFile::setConvertJob(const QString &source, int count, const QString &target)
{
    if (source.isEmpty() || target.isEmpty() || count < 1 || validRecords.isEmpty()) {
        qDebug() << "save error :" << source << target << count;
        return false;
    }
    stopLoad();
    m_convertSource = source;
    // The record number of the last frame asked for: records before it that
    // the index skipped are not frames, but the converter counts records.
    m_convertCount = quint64(validRecords.at(qMin(count, validRecords.size()) - 1));
    m_convertTarget = target;
    m_mode.store(ModeConvert);
    return true;
}

void loadFile::runConversion()
{
    ConvertJobConCurrent converter;
    connect(&converter, &ConvertJobConCurrent::sigSaveProgress, this, &loadFile::sigSaveProgress,
            Qt::DirectConnection);
    const bool success = converter.startConvert1(m_convertSource, m_convertCount, m_convertTarget);
    // A job runs once: another start without a new job converts nothing.
    m_mode.store(ModeIdle);
    emit sigConvertEnd(success);
}

qint64 loadFile::updateIntervalUs() const
{
    if (config.updateIntervalUs > 0)
        return config.updateIntervalUs;
    if (config.updateRate > 0)
        return qint64(config.updateRate) * 1000;
    return DefaultUpdateIntervalUs;
}
