/*
 * Turns a stored run into a CSV file, or an LVRT capture into the in-memory LVRT record with its
 * statistics. startConvert works with the live instrument's state, while startConvert1 goes by the
 * file alone and reports success as its result. Both open the data file and its configuration
 * record first, then pass record after record through m_analyzer. The title row and the data rows
 * walk the same masks in the same order, which keeps the columns aligned. m_itemSetting.page is
 * shared state: it has to be set before the item checks of a block.
 */
#include "ConvertJobConCurrent.h"

#include "ConnectManager.h"
#include "GPowerAnalyzer.h"
#include "GcfgDataLVRT.h"
#include "GcfgDataMotor.h"
#include "GcfgDataSystem.h"
#include "GcfgStoreSetting.h"
#include "GpckDataBasicItem.h"
#include "GsysElementMotor.h"
#include "GsysElementNormal.h"
#include "SettingsAccess.h"
#include "SettingsKeys.h"
#include "StoreJobConCurrent.h"
#include "SystemInfo.h"
#include "ValueFormat.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QMutexLocker>
#include <QTextCodec>
#include <QTextStream>
#include <QThread>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>

namespace {

using namespace GlobalData;
using Item = GpckDataBasicItem;

constexpr int Precision = 5;
// The replay's conversions write their numbers in exponent notation.
constexpr int ReplayNotation = 1;
constexpr int ProgressPauseMs = 50;
constexpr quint64 CapacityCheckInterval = 100;
constexpr int PercentFull = 100;
constexpr double MsPerSecond = 1000.0;
constexpr const char *ErrorText = "Error";
constexpr const char *NanText = "NAN";
constexpr const char *CsvCodec = "UTF-8";
constexpr const char *LineEnd = "\r\n";

// Item codes of the record's columns.
constexpr int FirstBasicCode = 1;
// Harmonic codes lie between two ranges of plain codes. An element has plain codes 1 to 35 and 53
// to 62, a wiring group 1 to 35 and 63 to 81, so the loops over plain codes jump across the gap.
constexpr int FirstHarmonicCode = 36;
constexpr int LastElementHarmonicCode = 52;
constexpr int LastGroupHarmonicCode = 41;
constexpr int FirstLateBasicCode = 53;
constexpr int LastLateBasicCode = 62;
constexpr int FirstGroupLateCode = 63;
constexpr int LastGroupLateCode = 81;
// Group columns 16 to 25 always read NAN; they are written so that the row keeps its place under
// the titles.
constexpr int FirstGroupNanCode = 16;
constexpr int LastGroupNanCode = 25;
constexpr int FirstThreePhaseCode = 77;
constexpr int FirstMotorCode = 82;
constexpr int LastMotorCode = 92;
constexpr int FirstComputedCode = 93;
constexpr int LastComputedCode = 120;
constexpr int ElementVoltageWave = 1000;
constexpr int ElementCurrentWave = 1001;
constexpr int MotorFirstWave = 1002;
constexpr int MotorSecondWave = 1003;
// Pages 0 to 7 are the elements, 8 the motor, 9 to 11 the wiring groups and 12 the computed items.
constexpr int MotorPage = 8;
constexpr int FirstGroupPage = 9;
constexpr int ComputedPage = 12;
constexpr int NoChannel = -1;
// A harmonic name ends in "(*)".
constexpr int HarmonicNameSuffixLength = 3;

// LVRT statistics: rows of the record's millisecond block.
constexpr int UrmsRow = 0;
constexpr int IrmsRow = 3;
constexpr int PRow = 6;
constexpr int QRow = 9;
constexpr int SRow = 12;
// Five quantities with three rows each: Urms, Irms, P, Q and S.
constexpr int PerPhaseRows = 15;
// The sums are ordered P, S, Q, unlike the per-phase rows, which are ordered P, Q, S.
constexpr int SumPRow = 23;
constexpr int SumSRow = 24;
constexpr int SumQRow = 25;
// Computed windows start at column 10; the columns before it are filled with NaN.
constexpr int FirstWindow = 10;
constexpr int MarkedWindowLimit = 300000;
// Both cycle lengths describe the same sampling rate: 216 x 50 = 180 x 60 = 10,800 samples per
// second.
constexpr int CycleSamples50Hz = 216;
constexpr int CycleSamples60Hz = 180;
// A window starts a tenth of a cycle after the one before it, which is 2 ms at 50 Hz.
constexpr int StepsPerCycle = 10;

// Header block.
constexpr int PhaseSpan360 = 360;
constexpr double SensorRatioScale = 1000.0;
constexpr double SensorRatioMax = 99999.9999;
constexpr double SensorRatioMin = 0.0001;
constexpr double MilliPerUnit = 1000.0;
constexpr double LargeRangeLimit = 10000.0;
constexpr int SourceCount = 18;

// "Period" selects the semicolon, not a point. Without a stored setting the comma is used.
QString csvSeparator()
{
    const QString format =
        SettingsAccess::value(QLatin1String(ConvertJobConCurrent::CsvFileFormatKey), QStringLiteral("Comma")).toString();
    if (format == QLatin1String("Comma"))
        return QStringLiteral(",");
    if (format == QLatin1String("Period"))
        return QStringLiteral(";");
    return QString();
}

bool inRange(int value, int first, int last)
{
    return value >= first && value <= last;
}

QString unitText(const QString &unit)
{
    return unit == QStringLiteral("°") ? QStringLiteral("deg") : unit;
}

// Atomic, because the static setters may be called from one thread while a conversion reads the
// values in another.
std::atomic<qint64> s_splitSize{ConvertJobConCurrent::DefaultSplitSize};
std::atomic<int> s_progressPauseMs{ProgressPauseMs};

// Even numbers are voltages and odd ones currents: 0 is U1, 1 is I1 and 5 is I3 (5 / 2 + 1 = 3). A
// number of 18 or more is shown as U1.
QString sourceName(quint32 index)
{
    if (index >= quint32(SourceCount))
        index = 0;
    if (index == 16)
        return QStringLiteral("EXT CLK");
    if (index == 17)
        return QStringLiteral("None");
    return QStringLiteral("%1%2").arg(index % 2 ? QLatin1Char('I') : QLatin1Char('U')).arg(index / 2 + 1);
}

// A number above 4 gives an empty text, and the same holds for qModeName.
QString wiringName(quint32 wiring)
{
    static const char *const names[] = {"1P2W", "1P3W", "3P3W", "3P3W(3V3A)", "3P4W"};
    return wiring < 5 ? QLatin1String(names[wiring]) : QString();
}

QString qModeName(quint32 mode)
{
    static const char *const names[] = {"rms", "mean", "dc", "rmean", "ac"};
    return mode < 5 ? QLatin1String(names[mode]) : QString();
}

// The stored value is in thousandths of the large unit. With mV and V, 750 becomes "750mV", 7500
// becomes "7.5V" and 15000 becomes "15V"; one decimal is kept below 10000, so 3000 reads "3.0V".
QString rangeText(float stored, const char *smallUnit, const char *largeUnit, bool autoRange)
{
    const double r = stored;
    QString number;
    const char *unit = largeUnit;
    if (r < MilliPerUnit) {
        number = QString::number(r, 'g', 6);
        unit = smallUnit;
    } else if (r < LargeRangeLimit) {
        number = QString::number(r / MilliPerUnit, 'f', 1);
    } else {
        number = QString::number(r / MilliPerUnit, 'f', 0);
    }
    return number + QLatin1String(unit) + (autoRange ? QStringLiteral("(Auto)") : QString());
}

// The value arrives in hertz and is shown in kilohertz, so 500 gives "0.5KHz". A filter that is
// off hides its value.
QString filterText(quint32 on, float hertz)
{
    return on ? QString::number(double(hertz) / MilliPerUnit, 'f', 1) + QStringLiteral("KHz") : QStringLiteral("OFF");
}

QString onOff(quint32 value)
{
    return value ? QStringLiteral("ON") : QStringLiteral("OFF");
}

// Stops at the terminator or at the field's end, whichever comes first, so a field filled to its
// last byte is not read past.
QString fixedText(const char *text, int size)
{
    return QString::fromLatin1(text, int(qstrnlen(text, uint(size))));
}

} // namespace

// One CSV output: the file, its stream and the numbered parts it is split into.
class ConvertJobConCurrent::CsvWriter
{
public:
    explicit CsvWriter(const QString &name) : m_name(name) {}

    // Declared before the stream and therefore destroyed after it, so the stream's last flush
    // still finds its device.
    QFile file;
    QTextStream stream;

    // The name the output was created with. It stays the same after a split, while the file's own
    // name moves on to the current part.
    QString name() const { return m_name; }

    // After a row: a file beyond the limit goes on in the next free part.
    bool splitIfFull(ConvertJobConCurrent *job, bool withMotorValues)
    {
        // Text still in the stream buffer is not part of the file size, so callers flush first.
        // The check follows a complete row, which means a part can exceed the limit by up to that
        // row but no row is cut in two.
        if (file.size() <= ConvertJobConCurrent::splitSize())
            return true;
        stream.flush();
        // The file has to be closed before the rename below, since Windows refuses to rename an
        // open file.
        file.close();
        // Zero means nothing has been split yet. The file under the plain name then becomes part
        // 001 and writing goes on in part 002, if both numbers are free.
        if (m_part == 0) {
            // The first part keeps what is written so far; a name already
            // there is left alone and the part takes the next free number.
            m_part = nextFreePart(1);
            if (!QFile::rename(m_name, partName(m_part))) {
                qWarning().noquote() << "Cannot rename" << m_name << "to" << partName(m_part);
                return false;
            }
        }
        m_part = nextFreePart(m_part + 1);
        file.setFileName(partName(m_part));
        if (!job->configCsvFile(file, stream))
            return false;
        // Every part repeats the header and titles and can be read alone. The store numbers run on
        // across the parts because they come from the record index.
        job->writeHeaderBlock(stream);
        job->writeTitleRow(stream, withMotorValues);
        return true;
    }

private:
    // Puts the number before the suffix, padded to at least three digits: 7 gives "_007" and 1000
    // gives "_1000".
    QString partName(int part) const
    {
        QString base = m_name;
        const int suffix = base.lastIndexOf(QLatin1String(CsvSuffix));
        if (suffix >= 0)
            base.truncate(suffix);
        return base + QStringLiteral("_%1").arg(part, 3, 10, QLatin1Char('0')) + QLatin1String(CsvSuffix);
    }

    // Counts upward from the given number until no file of that name exists, so a part left by an
    // earlier conversion is not overwritten.
    int nextFreePart(int from) const
    {
        int part = from;
        while (QFileInfo::exists(partName(part)))
            ++part;
        return part;
    }

    QString m_name;
    // 0 while there is a single file under the plain name, otherwise the number of the part being
    // written.
    int m_part = 0;
};

ConvertJobConCurrent::ConvertJobConCurrent(QObject *parent)
    : QObject(parent)
{
    // Zero masks and counts describe a run without columns, so the record can be read before a
    // file has been loaded.
    std::memset(&m_config, 0, sizeof m_config);
}

ConvertJobConCurrent::~ConvertJobConCurrent() = default;

// The analyzer is created at the first conversion and reused afterwards, cleared so that no value
// of an earlier run remains. Qt requires a child to be created in its parent's thread, so the
// first call has to come on the job's own thread.
void ConvertJobConCurrent::prepareAnalyzer()
{
    if (!m_analyzer)
        m_analyzer = new GLocalPowerAnalyzer(this);
    m_analyzer->clearData();
}

// Replaces the store suffix by the CSV suffix; a name without the store suffix just gets the CSV
// suffix added.
QString ConvertJobConCurrent::csvFileName(const QString &storeFilePath)
{
    QString name = storeFilePath;
    if (name.endsWith(QLatin1String(GcfgStoreSetting::StoreFileSuffix)))
        name.chop(int(qstrlen(GcfgStoreSetting::StoreFileSuffix)));
    return name + QLatin1String(CsvSuffix);
}

// Zero or a negative size brings back the default limit.
void ConvertJobConCurrent::setSplitSize(qint64 bytes)
{
    s_splitSize = bytes > 0 ? bytes : DefaultSplitSize;
}

qint64 ConvertJobConCurrent::splitSize()
{
    return s_splitSize.load();
}

// Negative values count as 0, and 0 switches the pause off.
void ConvertJobConCurrent::setProgressPause(int milliseconds)
{
    s_progressPauseMs = std::max(milliseconds, 0);
}

// The record is cleared first, so a failed load cannot leave the settings of an earlier run
// behind. A short file still returns true with its missing tail left at zero; openSources then
// decides from the contents whether the record is usable. Only a read error clears what was read.
bool ConvertJobConCurrent::loadConfig(const QString &path)
{
    qDebug() << "loadConfigName:" << path;
    std::memset(&m_config, 0, sizeof m_config);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning() << "Open file:" << path << " error:" << file.errorString();
        return false;
    }
    const qint64 read = file.read(reinterpret_cast<char *>(&m_config), sizeof m_config);
    if (read != qint64(sizeof m_config)) {
        qWarning() << "operatedBytes= " << sizeof m_config << ", actuallyBytes= " << read
                   << ", status= " << int(file.error()) << ", error= " << file.errorString();
        if (read < 0)
            std::memset(&m_config, 0, sizeof m_config);
    }
    // The title and data loops ask m_itemSetting which columns exist, so its masks have to be
    // replaced together with the configuration.
    m_itemSetting.setMasksFromConfig(m_config);
    qDebug() << "magic:" << Qt::hex << m_config.magic << "m_packetCount " << m_config.m_packetCount
             << "m_onePacketSize " << m_config.m_onePacketSize;
    return true;
}

// An existing file of this name is emptied. The stream keeps a pointer to the file, so the file
// must outlive it or be detached first.
bool ConvertJobConCurrent::configCsvFile(QFile &file, QTextStream &stream)
{
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        qWarning("Open file:%s failure(%s)", qPrintable(file.fileName()), qPrintable(file.errorString()));
        return false;
    }
    stream.setDevice(&file);
    stream.setCodec(CsvCodec);
    stream.setAutoDetectUnicode(true);
    stream.reset();
    return true;
}

// QFile does not accept a new name while it is open, so a file left from an earlier run is closed
// first.
bool ConvertJobConCurrent::resetFileStatus(const QString &path)
{
    if (m_storeFile.isOpen())
        m_storeFile.close();
    m_storeFile.setFileName(path);
    if (!m_storeFile.open(QIODevice::ReadOnly)) {
        qWarning() << "open file" << path << "failure!!!";
        return false;
    }
    m_storeStream.setDevice(&m_storeFile);
    return true;
}

// Only records the code and tells the listeners; the caller still has to return or leave its loop.
// In convertRecords the recorded code also keeps the LVRT statistics from being computed.
void ConvertJobConCurrent::fail(ErrorCode code, const char *logLine)
{
    qWarning("%s", logLine);
    m_errorCode = code;
    emit convertError();
}

// Works whatever has been opened, so it can also follow a failed start. The CSV stream is flushed
// while its file is still open, and the store stream lets go of its device before that is closed.
void ConvertJobConCurrent::closeFiles()
{
    if (m_csv) {
        m_csv->stream.flush();
        m_csv->file.close();
        m_csv.reset();
    }
    m_storeStream.setDevice(nullptr);
    m_storeFile.close();
}

// Opens the data file and works out the record layout from the configuration. It reports its own
// failures through fail, so a caller only has to skip the conversion. m_layout starts as None so
// that a failed load cannot reuse the layout of the previous run.
bool ConvertJobConCurrent::openSources(const QString &storePath, bool lvrtMode)
{
    if (!resetFileStatus(storePath)) {
        fail(OpenFailed, "resetFileStatus error");
        return false;
    }
    const QString configPath = StoreJobConCurrent::configFileName(storePath);
    m_layout = RecordLayout::None;
    if (loadConfig(configPath))
        m_layout = GLocalPowerAnalyzer::recordLayout(m_config);
    // An LVRT capture's records carry the instrument's statistics beyond the
    // configured size; they are read by the current layout one after another.
    if (lvrtMode && m_layout == RecordLayout::None && m_config.m_onePacketSize != 0
        && GLocalPowerAnalyzer::countsFitBlock(m_config))
        m_layout = RecordLayout::Current;
    if (m_layout == RecordLayout::None) {
        fail(ConfigFailed, "loadConfig error");
        return false;
    }
    return true;
}

// With 500-byte records, index 3 is read from byte 1500.
bool ConvertJobConCurrent::readRecord(quint64 index)
{
    // Each record is read from its own offset, so one that fails to parse
    // costs only its own row.
    if (!m_storeFile.seek(qint64(index * m_config.m_onePacketSize)))
        return false;
    // A read error would otherwise stay on the stream after the seek and spoil the records that
    // follow.
    m_storeStream.resetStatus();
    return m_analyzer->loadRecord(&m_storeStream, m_config, m_layout);
}

// An element needs its bit in both the file and the live mask: 0x0F in the file and 0x03 live
// leave elements 1 and 2. startConvert1 copies the file's mask into the live one, so there the
// file alone decides.
bool ConvertJobConCurrent::elementPresent(int element) const
{
    const quint32 bit = 1u << element;
    return (m_config.elementMask & bit) && (m_liveElementMask & bit);
}

// A file without motor data never gets motor columns. With the flag set, the connected instrument
// must also have its motor in slot 8.
bool ConvertJobConCurrent::motorColumnsShown(bool liveMotorWordCounts) const
{
    if (m_config.motorWord == 0)
        return false;
    if (liveMotorWordCounts && !(GPowerAnalyzer::instance()->motorWord() & MotorInSlot8Bit))
        return false;
    return true;
}

// Fixes notation, separator, element mask and model name once at the start, then opens the files
// and converts. The disk check returns before anything is opened; from there on each path ends in
// closeFiles.
void ConvertJobConCurrent::startConvert(const QString &convertfileName)
{
    qDebug() << "startConvert:" << convertfileName;
    GcfgStoreSetting *store = GcfgStoreSetting::instance();
    const GcfgDataLVRT *lvrtModel = GcfgDataLVRT::instance();
    const bool lvrtMode = lvrtModel && lvrtModel->lvrtModeOn;
    m_errorCode = NoError;
    if (lvrtMode) {
        // Only a capture replaces the LVRT record: a CSV run leaves the one shown.
        store->clearLvrtStatsData();
        // computeLvrtStatistics takes any non-zero flag as the 216-sample cycle, so -1 counts as
        // that until another value is set.
        GPowerAnalyzer::instance()->setLvrtFrequencyFlag(-1);
    }

    const QString csvName = csvFileName(convertfileName);
    // An LVRT run writes no CSV file and therefore needs no room for one.
    if (!lvrtMode && GcfgStoreSetting::recordCapacityOf(QFileInfo(csvName).absolutePath(), 1) < 1) {
        fail(DiskFull, "no room for the CSV file");
        return;
    }

    prepareAnalyzer();
    m_notation = GcfgDataSystem::instance() ? GcfgDataSystem::instance()->storeDataFormat() : 0;
    m_separator = csvSeparator();
    // Taken once, so that the titles and all rows show the same elements even when the live mask
    // changes during the run.
    m_liveElementMask = GPowerAnalyzer::instance()->elementMask();
    m_modelName = ConnectManager::instance() ? ConnectManager::instance()->modelName().trimmed() : QString();

    if (openSources(convertfileName, lvrtMode)) {
        bool opened = true;
        if (!lvrtMode) {
            m_csv.reset(new CsvWriter(csvName));
            m_csv->file.setFileName(csvName);
            if (!configCsvFile(m_csv->file, m_csv->stream)) {
                // Dropping the writer tells closeFiles that there is no CSV output to finish.
                m_csv.reset();
                fail(OpenFailed, "configCsvFile error");
                opened = false;
            }
        }
        if (opened)
            convertRecords(store, lvrtMode);
    }

    // The configuration file stays beside its data file: the replay and any
    // later conversion read the run through it.
    closeFiles();
}

// Announces the start, writes the titles, handles the records and always ends with finishConvert,
// also after an error or a closed connection. A listener therefore sees convertError before
// finishConvert and must not take the latter as success.
void ConvertJobConCurrent::convertRecords(GcfgStoreSetting *store, bool lvrtMode)
{
    emit startConvertProgress();
    // Decided once and passed to the titles, the rows and the split, which all have to agree on
    // the motor columns.
    const bool withMotor = motorColumnsShown(true);
    if (m_csv) {
        writeHeaderBlock(m_csv->stream);
        writeTitleRow(m_csv->stream, withMotor);
    }

    const qint64 fileSize = m_storeFile.size();
    // The division drops an incomplete record at the end: 1050 bytes with 100-byte records give
    // 10. A record size of 0 gives no records instead of a division by zero.
    const quint64 records = m_config.m_onePacketSize ? quint64(fileSize) / m_config.m_onePacketSize : 0;
    LVRT_STATS_DATA_STRUCT *lvrt = store->getLvrtStatsData();
    if (lvrtMode) {
        GcfgDataLVRT *model = GcfgDataLVRT::instance();
        quint32 waveCount = 0;
        // Elements can hold different numbers of samples, and the model gets the largest.
        for (const STORE_BLOCK_COUNTS_TYPE &counts : m_config.elements)
            waveCount = std::max(waveCount, counts.waveCount);
        model->packetCnt = qint64(records);
        model->wavePointCnt = int(waveCount);
    }
    qDebug() << "packetCnt= " << records << ", size= " << fileSize << ", one size= " << m_config.m_onePacketSize;

    const QString csvFolder = m_csv ? QFileInfo(m_csv->name()).absolutePath() : QString();
    uint progress = 0;
    bool stopped = false;
    for (quint64 j = 0; j < records; ++j) {
        if (!store->isWindowsReady()) {
            // The connection closed: the run's file waits for a later conversion.
            stopped = true;
            break;
        }
        // Looks at the free space before records 0, 100, 200 and so on, not before each row. The
        // capacity is asked for the number of selected items.
        if (!lvrtMode && j % CapacityCheckInterval == 0
            && GcfgStoreSetting::recordCapacityOf(csvFolder, m_itemSetting.selectedItemCount()) < 1) {
            fail(DiskFull, "no room left for the CSV file");
            break;
        }
        bool loaded = false;
        if (lvrtMode) {
            // An LVRT capture's first records carry the instrument's
            // statistics behind them, so its records differ in size and are
            // read one after another.
            loaded = m_analyzer->loadDataForLVRT(&m_storeStream, m_config, lvrt, int(j));
        } else {
            loaded = readRecord(j);
            if (loaded)
                writeDataRow(m_csv->stream, j, withMotor);
        }
        // A record that fails leaves no row. The later rows keep their own numbers, so the gap
        // shows in the store number.
        if (!loaded)
            qWarning() << "packet:" << j << "is invalid!";
        // j stays below the record count, so the value ends at 99 at most: record 199 of 200 gives
        // 99. The end is signalled by finishConvert, not by 100.
        const uint percent = uint(j * PercentFull / records);
        // Signalling only on a change limits the run to 99 signals and pauses, which is about 5
        // seconds at the default 50 ms.
        if (percent != progress) {
            progress = percent;
            emit progressValueChanged(percent);
            if (const int pause = s_progressPauseMs.load())
                QThread::msleep(ulong(pause));
        }
        if (m_csv) {
            m_csv->stream.flush();
            if (!m_csv->splitIfFull(this, withMotor)) {
                fail(OpenFailed, "configCsvFile error");
                break;
            }
        }
    }

    // Only a capture that was read to its end without an error gets statistics.
    if (lvrtMode && !stopped && m_errorCode == NoError)
        computeLvrtStatistics(lvrt);
    if (m_csv && m_errorCode == NoError)
        m_csv->stream.flush();
    qDebug() << "convert complete:";
    emit finishConvert();
}

// Returns true when the output could be opened and written; a record that cannot be parsed only
// loses its row. An unusable source also emits convertError through openSources, while a CSV file
// that cannot be opened shows only in the result. An empty filename derives the CSV name from the
// data file.
bool ConvertJobConCurrent::startConvert1(const QString &convertfileName, quint64 countNum, const QString &filename)
{
    // The replay's own notation: the user's data format and the instrument
    // are left alone.
    m_notation = ReplayNotation;
    m_errorCode = NoError;
    m_separator = csvSeparator();
    m_liveElementMask = m_config.elementMask;
    m_modelName = ConnectManager::instance() ? ConnectManager::instance()->modelName().trimmed() : QString();
    prepareAnalyzer();
    const QString csvName = filename.isEmpty() ? csvFileName(convertfileName) : filename;

    bool whole = false;
    if (openSources(convertfileName, false)) {
        // Without a live instrument every element of the file counts.
        m_liveElementMask = m_config.elementMask;
        m_csv.reset(new CsvWriter(csvName));
        m_csv->file.setFileName(csvName);
        if (!configCsvFile(m_csv->file, m_csv->stream)) {
            m_csv.reset();
        } else {
            writeHeaderBlock(m_csv->stream);
            const bool withMotor = motorColumnsShown(false);
            writeTitleRow(m_csv->stream, withMotor);
            const quint64 inFile = quint64(m_storeFile.size()) / m_config.m_onePacketSize;
            // A requested count beyond the end of the file is cut to the records that are there.
            const quint64 records = std::min(countNum, inFile);
            whole = true;
            for (quint64 j = 0; j < records; ++j) {
                if (!readRecord(j)) {
                    qWarning() << "packet:" << j << "is invalid!";
                } else {
                    writeDataRow(m_csv->stream, j, withMotor);
                    qDebug() << "convertPacket:" << j << "success.";
                    // Runs from 0 to 1: five records give 0, 0.25, 0.5, 0.75 and 1. A single
                    // record reports 1 directly, as the division would be by zero.
                    emit sigSaveProgress(records > 1 ? double(j) / double(records - 1) : 1.0);
                }
                m_csv->stream.flush();
                if (!m_csv->splitIfFull(this, withMotor)) {
                    whole = false;
                    break;
                }
            }
            // Writing through the stream returns no result, so a failed write, on a full disk for
            // example, only shows in these two states. They have to be read before closeFiles
            // discards the writer.
            whole = whole && m_csv->stream.status() == QTextStream::Ok && m_csv->file.error() == QFileDevice::NoError;
        }
    }
    closeFiles();
    return whole;
}

// The order of the columns here is a contract with writeDataRow: a column added, moved or made
// conditional in one has to change in the other in the same way.
void ConvertJobConCurrent::writeTitleRow(QTextStream &out, bool withMotorValues)
{
    const Item *names = Item::instance();
    const QString &sep = m_separator;
    out << "Store No." << sep << "Date" << sep << "Time";
    auto basicTitle = [&](int code, const QString &where) {
        const QString unit = unitText(names->itemUnit(code));
        out << sep << names->itemPlainName(code) << '-' << where;
        if (!unit.isEmpty())
            out << '[' << unit << ']';
    };
    // Takes the "(*)" off the name and writes the order in its place, so "X(*)" becomes "X-E1(3)"
    // for order 3 of element 1. A last order below the first gives no column.
    auto harmonicTitles = [&](int code, const QString &where, int minOrder, int maxOrder) {
        QString name = names->itemPlainName(code);
        name.chop(HarmonicNameSuffixLength);
        for (int order = minOrder; order <= maxOrder; ++order)
            out << sep << name << '-' << where << '(' << order << ')';
    };
    // All maxima come before the minima: a count of 3 gives Max-1, Max-2, Max-3, Min-1, Min-2,
    // Min-3. waveValues writes in the same order.
    auto waveTitles = [&](const QString &prefix, const char *maxName, const char *minName, quint32 count) {
        for (quint32 i = 1; i <= count; ++i)
            out << sep << prefix << ':' << maxName << '-' << i;
        for (quint32 i = 1; i <= count; ++i)
            out << sep << prefix << ':' << minName << '-' << i;
    };

    for (int e = 0; e < ElementCount; ++e) {
        if (!elementPresent(e))
            continue;
        // The page says which block the following item checks are about; a stale page would select
        // the columns of another block.
        m_itemSetting.page = e;
        const QString where = QStringLiteral("E%1").arg(e + 1);
        const STORE_BLOCK_COUNTS_TYPE &counts = m_config.elements[e];
        for (int code = FirstBasicCode; code <= LastLateBasicCode; ++code) {
            // Jumps from 36 to 53 within the same pass, so code 53 itself is still checked below.
            // The harmonic codes get their own loop because each fills several columns.
            if (code == FirstHarmonicCode)
                code = FirstLateBasicCode;
            if (m_itemSetting.isItemSelected(code, false))
                basicTitle(code, where);
        }
        for (int code = FirstHarmonicCode; code <= LastElementHarmonicCode; ++code) {
            // harmonicCount serves as the last order here, not as a number of columns: a first
            // order of 0 with a count of 50 gives 51 columns, a first order of 1 gives 50.
            if (m_itemSetting.isItemSelected(code, false))
                harmonicTitles(code, where, m_config.harmonicMinOrder[e], int(counts.harmonicCount));
        }
        if (m_itemSetting.isItemSelected(ElementVoltageWave, false))
            waveTitles(where, "UMax", "UMin", counts.waveCount);
        if (m_itemSetting.isItemSelected(ElementCurrentWave, false))
            waveTitles(where, "IMax", "IMin", counts.waveCount);
    }
    for (int g = 0; g < WiringGroupCount; ++g) {
        if (!(m_config.wiringGroupMask & (1u << g)))
            continue;
        m_itemSetting.page = FirstGroupPage + g;
        const QString where = QStringLiteral("Sigma%1").arg(QChar('A' + g));
        for (int code = FirstBasicCode; code <= LastGroupLateCode; ++code) {
            if (code == FirstHarmonicCode)
                code = FirstGroupLateCode;
            if (m_itemSetting.isItemSelected(code, false))
                basicTitle(code, where);
        }
        for (int code = FirstHarmonicCode; code <= LastGroupHarmonicCode; ++code) {
            // Wiring groups have no first order of their own and use the one of the element at
            // index 0.
            if (m_itemSetting.isItemSelected(code, false))
                harmonicTitles(code, where, m_config.harmonicMinOrder[0], int(m_config.wiringGroups[g].harmonicCount));
        }
    }
    if (withMotorValues) {
        m_itemSetting.page = MotorPage;
        if (m_config.motor.basicCount) {
            for (int code = FirstMotorCode; code <= LastMotorCode; ++code) {
                if (m_itemSetting.isItemSelected(code, false))
                    basicTitle(code, QStringLiteral("Motor"));
            }
        }
        if (m_itemSetting.isItemSelected(MotorFirstWave, false))
            waveTitles(QStringLiteral("Torque1"), "UMax", "UMin", m_config.motor.waveCount);
        if (m_itemSetting.isItemSelected(MotorSecondWave, false)) {
            const GcfgDataMotor *motor = GcfgDataMotor::instance();
            // The second motor channel is titled as a speed in motor mode 0 and as a second torque
            // in other modes. The mode comes from the current motor settings, not from the file.
            const bool twoMotors = motor && motor->getMotorMode() != 0;
            waveTitles(twoMotors ? QStringLiteral("Torque2") : QStringLiteral("Speed1"), "IMax", "IMin",
                       m_config.motor.waveCount);
        }
    }
    if (m_config.userFunctionMask != 0) {
        m_itemSetting.page = ComputedPage;
        for (int code = FirstComputedCode; code <= LastComputedCode; ++code) {
            if (m_itemSetting.isItemSelected(code, false))
                basicTitle(code, QStringLiteral("UserFunc"));
        }
    }
    out << LineEnd;
}

// Expects the record to be loaded into m_analyzer already. A value that cannot be had still fills
// its cell, because leaving one out would shift the rest of the row under the wrong titles.
void ConvertJobConCurrent::writeDataRow(QTextStream &out, quint64 index, bool withMotorValues)
{
    const Item *names = Item::instance();
    const QString &sep = m_separator;
    out << (index + 1) << sep << m_analyzer->dateText() << sep << m_analyzer->timeText();

    // Writes the separator first and then exactly one text. Times arrive in milliseconds and lose
    // their fraction: 3,600,500 becomes 3600 seconds before formatting.
    auto value = [&](int channel, int code, int order, bool wrapAngle) {
        quint64 time = 0;
        float number = 0.0f;
        int isTime = 0;
        out << sep;
        if (!m_analyzer->getBasicItemData({channel, code, order}, &time, &number, &isTime)) {
            out << ErrorText;
        } else if (isTime) {
            out << formatSecondsAsTime(quint64(double(time) / MsPerSecond));
        } else {
            // Only the wiring group values ask for the wrap; the other blocks write angles as the
            // analyzer returns them.
            if (wrapAngle && names->isAngleItem(code))
                wrapPhaseAngle(number);
            out << formatFloatByNotation(number, m_notation, Precision);
        }
    };
    // With largerFirst each pair is sorted, so (-2, 5) puts 5 in the Max column and -2 in the Min
    // column. Otherwise first and second are written as stored, which is how the motor channels
    // are handled.
    auto waveValues = [&](const SAMPLE_TYPE *samples, quint32 count, bool largerFirst) {
        for (quint32 i = 0; i < count; ++i) {
            const float v = largerFirst ? std::max(samples[i].first, samples[i].second) : samples[i].first;
            out << sep << formatFloatByNotation(v, m_notation, Precision);
        }
        for (quint32 i = 0; i < count; ++i) {
            const float v = largerFirst ? std::min(samples[i].first, samples[i].second) : samples[i].second;
            out << sep << formatFloatByNotation(v, m_notation, Precision);
        }
    };

    for (int e = 0; e < ElementCount; ++e) {
        if (!elementPresent(e))
            continue;
        m_itemSetting.page = e;
        const STORE_BLOCK_COUNTS_TYPE &counts = m_config.elements[e];
        for (int code = FirstBasicCode; code <= LastLateBasicCode; ++code) {
            if (code == FirstHarmonicCode)
                code = FirstLateBasicCode;
            if (m_itemSetting.isItemSelected(code, false))
                value(e, code, 1, false);
        }
        for (int code = FirstHarmonicCode; code <= LastElementHarmonicCode; ++code) {
            if (!m_itemSetting.isItemSelected(code, false))
                continue;
            for (int order = m_config.harmonicMinOrder[e]; order <= int(counts.harmonicCount); ++order)
                value(e, code, order, false);
        }
        GsysElementNormal *element = m_analyzer->elementObject(e);
        // Taken after the item values and held to the end of this element's pass, so the samples
        // cannot change under the two writes by a thread that uses the same mutex.
        QMutexLocker locker(element->mutex());
        const quint32 samples = std::min<quint32>(counts.waveCount, SampleCount);
        if (m_itemSetting.isItemSelected(ElementVoltageWave, false))
            waveValues(element->data.voltageSamples, samples, true);
        if (m_itemSetting.isItemSelected(ElementCurrentWave, false))
            waveValues(element->data.currentSamples, samples, true);
    }
    for (int g = 0; g < WiringGroupCount; ++g) {
        if (!(m_config.wiringGroupMask & (1u << g)))
            continue;
        m_itemSetting.page = FirstGroupPage + g;
        const int channel = Item::FirstWiringGroupChannel + g;
        QString wiring;
        QString elements;
        m_analyzer->wiringGroupText(g, wiring, elements);
        // Codes 77 to 81 are written only for these two wirings; for another wiring their columns
        // stay but read NAN.
        const bool threePhase = wiring.contains(QLatin1String("3V3A")) || wiring.contains(QLatin1String("3P4W"));
        for (int code = FirstBasicCode; code <= LastGroupLateCode; ++code) {
            if (code == FirstHarmonicCode)
                code = FirstGroupLateCode;
            if (!m_itemSetting.isItemSelected(code, false))
                continue;
            if (inRange(code, FirstGroupNanCode, LastGroupNanCode) || (code >= FirstThreePhaseCode && !threePhase))
                out << sep << NanText;
            else
                value(channel, code, 1, true);
        }
        for (int code = FirstHarmonicCode; code <= LastGroupHarmonicCode; ++code) {
            if (!m_itemSetting.isItemSelected(code, false))
                continue;
            for (int order = m_config.harmonicMinOrder[0]; order <= int(m_config.wiringGroups[g].harmonicCount); ++order)
                value(channel, code, order, false);
        }
    }
    if (withMotorValues) {
        m_itemSetting.page = MotorPage;
        if (m_config.motor.basicCount) {
            for (int code = FirstMotorCode; code <= LastMotorCode; ++code) {
                if (m_itemSetting.isItemSelected(code, false))
                    value(NoChannel, code, 1, false);
            }
        }
        GsysElementMotor *motor = m_analyzer->motorObject();
        QMutexLocker locker(motor->mutex());
        const quint32 samples = std::min<quint32>(m_config.motor.waveCount, SampleCount);
        if (m_itemSetting.isItemSelected(MotorFirstWave, false))
            waveValues(motor->data.firstSamples, samples, false);
        if (m_itemSetting.isItemSelected(MotorSecondWave, false))
            waveValues(motor->data.secondSamples, samples, false);
    }
    if (m_config.userFunctionMask != 0) {
        m_itemSetting.page = ComputedPage;
        for (int code = FirstComputedCode; code <= LastComputedCode; ++code) {
            // The analyzer delivers these as finished texts, so the notation chosen for this run
            // is not applied here.
            if (m_itemSetting.isItemSelected(code, false))
                out << sep << m_analyzer->itemText(code);
        }
    }
    out << LineEnd;
}

// Writes nothing when the user has switched the settings block off; a missing setting counts as
// on. Most values come from the file's configuration, but the module ranges and the date and time
// come from the live analyzer.
void ConvertJobConCurrent::writeHeaderBlock(QTextStream &out)
{
    if (!SettingsAccess::value(SettingsKeys::SysStoreSaveConfigParam, true).toBool())
        return;
    const ELEMENT_CONFIG_TYPE &c = m_config;
    const QString &sep = m_separator;
    auto line = [&](const char *label, const QString &value) { out << label << sep << value << LineEnd; };
    // Gives one cell for each element in the file's mask, without looking at the live mask, and
    // ends the line with a separator.
    auto perElement = [&](const char *label, const std::function<QString(int)> &valueOf) {
        out << label << sep;
        for (int e = 0; e < ElementCount; ++e) {
            if (c.elementMask & (1u << e))
                out << valueOf(e) << sep;
        }
        out << LineEnd;
    };

    const QDateTime moment = GPowerAnalyzer::instance()->dataDateTime();
    // Keeps day and month names in English whatever the system language is.
    const QLocale english(QLocale::English);
    line("Model", m_modelName);
    line("Comment", fixedText(c.comment, int(sizeof c.comment)));
    line("Version", softwareVersionText());
    line("Date", english.toString(moment, QStringLiteral("ddd MMM dd yyyy")));
    line("Time", moment.toString(QStringLiteral("HH:mm:ss")));
    out << LineEnd << "<Settings>" << LineEnd;

    const GPowerAnalyzer *live = GPowerAnalyzer::instance();
    perElement("Element", [](int e) { return QStringLiteral("Element%1").arg(e + 1); });
    perElement("Module", [&](int e) {
        const unsigned voltages = live->getVoltageMaxRange(e);
        // The count is unsigned, so the largest range is looked up at count - 1 only when there is
        // one; 0 - 1 would wrap to a huge index.
        const unsigned currents = live->getCurrentMaxRange(e);
        const int volts = int(live->voltageRangeValue(e, voltages ? voltages - 1 : 0, 1));
        const int amps = int(live->currentRangeValue(e, currents ? currents - 1 : 0, 1));
        return QStringLiteral("%1V/%2A").arg(volts).arg(amps);
    });
    perElement("Wiring", [&](int e) { return wiringName(c.wiringSystem[e]); });
    perElement("Voltage Range", [&](int e) {
        if (c.ranges[e].rangeValid == 0)
            return QStringLiteral("1000V");
        return rangeText(c.ranges[e].voltageRange, "mV", "V", c.autoRange[e][0] != 0);
    });
    perElement("Current Range", [&](int e) {
        const bool external = c.extSensor[e][1] != 0;
        // Bit 0 of the input type picks 50 over 5, and an external sensor changes the unit from A
        // to V.
        if (c.ranges[e].rangeValid == 0)
            return QString::fromLatin1((c.currentInputType[e] & 1u) ? "50" : "5")
                + QLatin1String(external ? "V" : "A");
        return rangeText(c.ranges[e].currentRange, external ? "mV(E)" : "mA", external ? "V(E)" : "A",
                         c.autoRange[e][1] != 0);
    });
    perElement("Sensor Ratio", [&](int e) {
        if (c.extSensor[e][1] != 1)
            return QStringLiteral("OFF");
        const double ratio = c.sensorRatio[e][1];
        // The header shows the reciprocal scaled by 1000: a stored 10 gives "100.00000". Zero
        // becomes infinity and so ends at the upper limit text, while a negative value ends at the
        // lower one.
        const double x = ratio != 0.0 ? SensorRatioScale / ratio : std::numeric_limits<double>::infinity();
        if (x >= SensorRatioMax)
            return QStringLiteral("99999.9999");
        if (x <= SensorRatioMin)
            return QStringLiteral("0.0001");
        return QString::number(x, 'f', 5);
    });
    perElement("Scaling", [&](int e) { return onOff(c.scalingSwitch[e]); });
    perElement("Vt Ratio", [&](int e) { return fixedText(c.vtRatio[e], int(sizeof c.vtRatio[e])); });
    perElement("Ct Ratio", [&](int e) { return fixedText(c.ctRatio[e], int(sizeof c.ctRatio[e])); });
    perElement("SF Ratio", [&](int e) { return fixedText(c.sfRatio[e], int(sizeof c.sfRatio[e])); });
    perElement("Sync Source", [&](int e) { return sourceName(c.syncSource[e]); });
    perElement("PLL Source", [&](int e) { return sourceName(c.pllSource[e]); });
    perElement("Volt Line Filter", [&](int e) { return filterText(c.lineFilterOn[e][0], c.lineFilterValue[e][0]); });
    perElement("Current Line Filter", [&](int e) { return filterText(c.lineFilterOn[e][1], c.lineFilterValue[e][1]); });
    perElement("Volt Freq Filter",
               [&](int e) { return filterText(c.frequencyFilterOn[e][0], c.frequencyFilterValue[e][0]); });
    perElement("Current Freq Filter",
               [&](int e) { return filterText(c.frequencyFilterOn[e][1], c.frequencyFilterValue[e][1]); });
    perElement("NULL U", [&](int e) { return onOff(c.nullOn[e][0]); });
    perElement("NULL I", [&](int e) { return onOff(c.nullOn[e][1]); });
    perElement("WP Type", [&](int e) {
        return c.wpType[e] ? QStringLiteral("Sold/Bought") : QStringLiteral("Charge/DisCharge");
    });
    perElement("q Mode", [&](int e) { return qModeName(c.qMode[e]); });
    line("Average", onOff(c.averaging));
    static const char *const sFormulas[] = {"Urms x Irms", "Udc x Idc", "Umean x Irms", "Umean x Imean"};
    // Numbers above 3 are shown as the fifth formula.
    line("S Formula", QLatin1String(c.sFormula < 4 ? sFormulas[c.sFormula] : "Urmean x Irmean"));
    // The label contains a comma, so it is quoted to stay in one cell when the comma is the
    // separator.
    out << "\"S,Q Formula\"" << sep
        << (c.sqFormula == 1 ? "Type2" : c.sqFormula == 2 ? "Type3" : "Type1") << LineEnd;
    out << "PcFormula" << sep << (c.pcFormula ? "IEC76-1(1993)" : "IEC60076.1:2011") << sep
        << QString::number(double(c.pcParameter1), 'g') << sep << QString::number(double(c.pcParameter2), 'g')
        << LineEnd;
    line("Degrees", c.phaseAngleSpan == PhaseSpan360 ? QStringLiteral("360 degree") : QStringLiteral("180 degree"));
    line("Update Rate", c.updateRate == 0 ? QStringLiteral("Auto") : QStringLiteral("%1ms").arg(c.updateRate));
    QString crest = QString::number(double(c.crestFactor), 'g');
    // A crest factor stored as -6 stands for the setting shown as "6A".
    if (crest.startsWith(QLatin1String("-6")))
        crest = QStringLiteral("6A");
    line("Crest Factor", crest);
    out << "<Harmonics Settings>" << LineEnd;
    perElement("Element", [](int e) { return QStringLiteral("Element%1").arg(e + 1); });
    perElement("Order", [&](int e) {
        return QStringLiteral("%1 To %2").arg(c.harmonicMinOrder[e]).arg(c.harmonicMaxOrder[e]);
    });
    perElement("THD Formula", [&](int e) { return c.thdFormula[e] ? QStringLiteral("Fundamental") : QStringLiteral("Total"); });
    out << LineEnd;
}

// Fills one factor per phase, counting only the elements in the file: with elements 2, 4 and 5
// present, their factors land at 0, 1 and 2. The values come from the current settings, and an
// element with scaling off keeps 1.0.
void ConvertJobConCurrent::fetchSFValue(QVector<double> &factors)
{
    factors = QVector<double>(LVRT_STATS_DATA_STRUCT::PhaseCount, 1.0);
    int phase = 0;
    for (int e = 0; e < ElementCount && phase < LVRT_STATS_DATA_STRUCT::PhaseCount; ++e) {
        if (!(m_config.elementMask & (1u << e)))
            continue;
        if (SettingsAccess::value(QString(SettingsKeys::ElementPowerScalingSwitchFormat).arg(e), false).toBool())
            factors[phase] = SettingsAccess::value(QString(SettingsKeys::ElementPowerSfFormat).arg(e), 1.0).toDouble();
        qDebug() << "fetchSFValue channel== " << e << ", SF== " << factors[phase];
        ++phase;
    }
}

// Slides a window of two cycles over the samples and writes one column of RMS, power and sum
// values for each position. Needs the waveform rows and sample counts filled, so it runs after the
// last record.
void ConvertJobConCurrent::computeLvrtStatistics(LVRT_STATS_DATA_STRUCT *record)
{
    using Rows = LVRT_STATS_DATA_STRUCT;
    constexpr int Phases = Rows::PhaseCount;
    const int cycle = GPowerAnalyzer::instance()->lvrtFrequencyFlag() != 0 ? CycleSamples50Hz : CycleSamples60Hz;
    const int window = 2 * cycle;

    const float *u[Phases];
    const float *i[Phases];
    float sign[Phases];
    for (int p = 0; p < Phases; ++p) {
        u[p] = LvrtStatsRows::waveRow(record, p);
        i[p] = LvrtStatsRows::waveRow(record, Phases + p);
        const int count = std::clamp(record->sampleCount[p], 0, Rows::WaveRowLength);
        // Gives the first index where the samples go from below to above zero, or where one is
        // exactly zero in whichever direction; -1 when there is none.
        auto risingZero = [count](const float *samples) {
            for (int k = 0; k < count - 1; ++k) {
                if ((samples[k] < 0.0f && samples[k + 1] > 0.0f) || samples[k] == 0.0f)
                    return k;
            }
            return -1;
        };
        const int uz = risingZero(u[p]);
        const int iz = risingZero(i[p]);
        // Current crossing before its voltage within a cycle: capacitive, Q below 0.
        const bool leading = (iz < uz && uz - iz < cycle) || (iz > uz && iz - uz > cycle);
        // With a cycle of 216 and the voltage crossing at 100, a current crossing at 60 leads and
        // gives -1, one at 150 lags and gives +1. One at 330 is more than a cycle late and counts
        // as leading again.
        sign[p] = leading ? -1.0f : 1.0f;
    }
    QVector<double> factors;
    fetchSFValue(factors);

    float *rows[Rows::MsRowCount];
    for (int r = 0; r < Rows::MsRowCount; ++r)
        rows[r] = LvrtStatsRows::msRow(record, r);

    // The first phase's sample count sets the number of windows for all phases.
    const int samples = std::clamp(record->sampleCount[0], 0, Rows::WaveRowLength);
    const float w = float(window);
    qint64 start = 0;
    qint64 steps = 0;
    int n = FirstWindow;
    // The first condition keeps the whole window inside the samples: 1000 samples and a window of
    // 432 allow starts below 568. The second keeps n inside the rows.
    while (start < qint64(samples) - window && n < Rows::MsRowLength) {
        float sumP = 0.0f;
        float sumS = 0.0f;
        float sumQ = 0.0f;
        for (int p = 0; p < Phases; ++p) {
            float uu = 0.0f;
            float ii = 0.0f;
            float ui = 0.0f;
            const float *us = u[p] + start;
            const float *is = i[p] + start;
            for (int k = 0; k < window; ++k) {
                uu += us[k] * us[k];
                ii += is[k] * is[k];
                ui += us[k] * is[k];
            }
            const float urms = std::sqrt(uu / w);
            const float irms = std::sqrt(ii / w);
            // The scaling factor acts on P and S, and through them on Q; the RMS values stay
            // unscaled.
            const float power = float(double(ui / w) * factors[p]);
            const float apparent = float(double(urms * irms) * factors[p]);
            // Q follows from S and P: 5 and 3 give 4. Rounding can make P slightly larger than S,
            // and the absolute value keeps the root from turning into NaN then. The sign was fixed
            // once per phase from the first zero crossings.
            const float reactive = std::sqrt(std::fabs(apparent * apparent - power * power)) * sign[p];
            rows[UrmsRow + p][n] = urms;
            rows[IrmsRow + p][n] = irms;
            rows[PRow + p][n] = power;
            rows[QRow + p][n] = reactive;
            rows[SRow + p][n] = apparent;
            // The sums add the phase values directly, so leading and lagging reactive power cancel
            // in sumQ.
            sumP += power;
            sumS += apparent;
            sumQ += reactive;
        }
        rows[SumPRow][n] = sumP;
        rows[SumSRow][n] = sumS;
        rows[SumQRow][n] = sumQ;
        ++n;
        // Whole cycles are summed and divided afterwards, so the fraction of 21.6 samples per step
        // is not lost: the starts are 0, 21, 43, 64, 86, 108 rather than multiples of 21.
        steps += cycle;
        start = steps / StepsPerCycle;
    }

    const float nan = std::numeric_limits<float>::quiet_NaN();
    // NaN marks the columns before the first window and after the last one, up to the limit. Only
    // the 15 per-phase rows are marked; the sum rows keep what they held there.
    for (int r = 0; r < PerPhaseRows; ++r) {
        std::fill(rows[r], rows[r] + FirstWindow, nan);
        // Without this check a start beyond the limit would give std::fill a reversed range.
        if (n < MarkedWindowLimit)
            std::fill(rows[r] + n, rows[r] + MarkedWindowLimit, nan);
    }
}
