/*
 * Writes a capture to CSV on a thread of its own, splitting long exports into numbered parts.
 * LvrtFileExport lives with the caller: startExport shows the progress and queues a request, and
 * the worker's onStartSave picks a free name, fixes the columns and lets saveRawData walk the
 * samples. Progress and completion return as queued signals. The worker keeps its file, names and
 * columns as members, which onStartSave sets anew for each run; requests are handled one after
 * another by the thread's event loop.
 */
#include "LvrtFileExport.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextCodec>
#include <QTextStream>

#include <cmath>

namespace {

const char CsvSuffix[] = ".csv";
const char FileCodec[] = "GB2312";
const char LineEnd[] = "\r\n";
const char DateFormat[] = "yyyy/MM/dd";
const char TimeFormat[] = "hh:mm:ss";
constexpr int MillisecondsPerSecond = 1000;
constexpr int MicrosecondsPerMillisecond = 1000;
constexpr qint64 MicrosecondsPerPacket = qint64(LVRT_STATS_DATA_STRUCT::MillisecondsPerPacket) * 1000;
constexpr int ProgressStart = 1;
constexpr int ProgressDone = 100;
constexpr int ProgressSteps = 20;
// Below this many free bytes in the export folder the export stops.
constexpr quint64 MinimumFreeSpace = 1000000;
// A part holds the rows of 600 packets (30 s of capture).
constexpr int PacketsPerPart = 600;
constexpr int PartNumberDigits = 3;

// Export item bits.
constexpr int WaveU = 0;
constexpr int WaveI = 1;
constexpr int LastPhaseItem = 6;
constexpr int LastElementItem = 7;
constexpr int LastItem = 17;
// Compared with the item number of the settings, not with an export item bit: 0 to 7 are single
// elements, 8 and up are wiring groups.
constexpr int FirstWiringItem = 8;
constexpr int ElementCount = 8;

// Rows are numbered separately for waves and millisecond values, so U and Urms both have row 0.
// Items 0 to 6 occupy three consecutive rows, one per phase, which is why columnsFor may add the
// phase to the row.
struct ExportItem
{
    const char *title;
    bool wave;
    // Phase-1 row of the wave or millisecond rows.
    int row;
};

// In bit order; the record's order differs for S, Q, ΣQ and ΣS.
const ExportItem Items[LastItem + 1] = {
    {"U", true, 0},       {"I", true, 3},      {"Urms", false, 0},  {"Irms", false, 3},   {"P", false, 6},
    {"S", false, 12},     {"Q", false, 9},     {"Pos U", false, 15}, {"Neg U", false, 16}, {"Pos I", false, 17},
    {"Neg I", false, 18}, {"Pos P", false, 19}, {"Pos Q", false, 20}, {"Ip", false, 21},   {"Iq", false, 22},
    {"ΣP", false, 23},    {"ΣQ", false, 25},   {"ΣS", false, 24},
};

struct StepChoice
{
    const char *text;
    int step;
};
// Steps count wave samples, so the times are nominal. With 1080 samples in a 50 ms packet, 216
// samples are exactly 10 ms, while 22 samples are about 1.02 ms.
const StepChoice RowSteps[] = {{"50us", 1}, {"100us", 2}, {"1ms", 22}, {"10ms", 216}, {"20ms", 432}};

// The file name without its last ".csv" and what follows it.
QString baseOf(const QString &fileName)
{
    const int suffix = fileName.lastIndexOf(QLatin1String(CsvSuffix));
    return suffix < 0 ? fileName : fileName.left(suffix);
}

// Three digits are a minimum width: index 7 gives base_007.csv and index 1000 gives base_1000.csv.
// The pattern in freePartBase accepts three or more digits for the same reason.
QString partName(const QString &base, int index)
{
    return base + QLatin1Char('_') + QStringLiteral("%1").arg(index, PartNumberDigits, 10, QLatin1Char('0'))
        + QLatin1String(CsvSuffix);
}

// The first of base, base1, base2 ... whose numbered parts no file in the
// folder already uses, so the parts of this export overwrite nothing.
QString freePartBase(const QString &base)
{
    const QFileInfo info(base);
    const QStringList names = info.dir().entryList(QDir::Files | QDir::Hidden);
    for (int number = 0;; ++number) {
        const QString stem = number == 0 ? info.fileName() : info.fileName() + QString::number(number);
        // The stem is escaped because a file name may contain characters such as a dot or a
        // bracket that have a meaning in a pattern. If cap_001.csv exists, cap is taken and cap1
        // is tried next.
        const QRegularExpression part(QStringLiteral("^%1_\\d{%2,}%3$")
                                          .arg(QRegularExpression::escape(stem))
                                          .arg(PartNumberDigits)
                                          .arg(QRegularExpression::escape(QLatin1String(CsvSuffix))));
        bool taken = false;
        for (const QString &name : names)
            taken = taken || part.match(name).hasMatch();
        if (!taken)
            return info.dir().filePath(stem);
    }
}

// Writes the date, time and microsecond columns of rows, formatting the
// date and the time of day once per second.
class RowTime
{
public:
    void write(QTextStream &stream, qint64 msecsSinceEpoch, int microseconds)
    {
        // The double modulo keeps the result within 0 to 999 for times before the epoch too: -1 ms
        // gives 999, and the second becomes -1000.
        const qint64 millisecond = ((msecsSinceEpoch % MillisecondsPerSecond) + MillisecondsPerSecond) % MillisecondsPerSecond;
        const qint64 second = msecsSinceEpoch - millisecond;
        if (!m_valid || second != m_second) {
            const QDateTime time = QDateTime::fromMSecsSinceEpoch(second);
            m_prefix = time.toString(QLatin1String(DateFormat)) + QLatin1Char(',')
                + time.toString(QLatin1String(TimeFormat)) + QLatin1Char(' ');
            m_second = second;
            m_valid = true;
        }
        // Seven characters are used and no terminator is written, so the length is passed
        // explicitly below. Millisecond 45 and microsecond 50 give "045050,". The caller must keep
        // microseconds within 0 to 999, or the digits leave the range 0 to 9.
        char digits[8];
        digits[0] = char('0' + millisecond / 100);
        digits[1] = char('0' + millisecond / 10 % 10);
        digits[2] = char('0' + millisecond % 10);
        digits[3] = char('0' + microseconds / 100);
        digits[4] = char('0' + microseconds / 10 % 10);
        digits[5] = char('0' + microseconds % 10);
        digits[6] = ',';
        stream << m_prefix << QLatin1String(digits, 7);
    }

private:
    QString m_prefix;
    qint64 m_second = 0;
    bool m_valid = false;
};

} // namespace

LvrtFileExportWorker::LvrtFileExportWorker(const LvrtFileServices &services)
    : services(services)
{
}

// Translates the item mask into titles and source rows. The order of the list is the order of the
// columns in the file, and saveRawData relies on it for both header and values.
QVector<LvrtFileExportWorker::Column> LvrtFileExportWorker::columnsFor(int item, quint32 itemMask,
                                                                       quint32 groupElementMask)
{
    QVector<Column> list;
    if (item < FirstWiringItem) {
        // A single element's data lie in the phase-1 rows; it has no values
        // for the sums and components of a three-phase group.
        const QString element = QString::number(item + 1);
        for (int bit = 0; bit <= LastElementItem; ++bit) {
            if (itemMask & (1u << bit))
                list.append({QString::fromUtf8(Items[bit].title) + element, Items[bit].wave, Items[bit].row});
        }
        return list;
    }
    // A group's elements are its phases 1, 2, 3 in ascending order.
    QVector<int> elements;
    // Stops at PhaseCount elements, so row plus phase stays within the rows of the item. A mask
    // with elements 3, 4 and 5 gives the titles U4, U5 and U6 on rows 0, 1 and 2.
    for (int element = 0; element < ElementCount && elements.size() < LVRT_STATS_DATA_STRUCT::PhaseCount; ++element) {
        if (groupElementMask & (1u << element))
            elements.append(element);
    }
    for (int bit = 0; bit <= LastPhaseItem; ++bit) {
        if (!(itemMask & (1u << bit)))
            continue;
        for (int phase = 0; phase < elements.size(); ++phase)
            list.append({QString::fromUtf8(Items[bit].title) + QString::number(elements[phase] + 1), Items[bit].wave,
                         Items[bit].row + phase});
    }
    // The remaining items belong to the group as a whole, so each gives one column without an
    // element number.
    for (int bit = LastPhaseItem + 1; bit <= LastItem; ++bit) {
        if (itemMask & (1u << bit))
            list.append({QString::fromUtf8(Items[bit].title), Items[bit].wave, Items[bit].row});
    }
    return list;
}

// A text outside the table, including an empty one, gives the finest step, one row per sample.
int LvrtFileExportWorker::rowStepFor(const QString &timePerDiv)
{
    for (const StepChoice &choice : RowSteps) {
        if (timePerDiv == QLatin1String(choice.text))
            return choice.step;
    }
    return RowSteps[0].step;
}

QStringList LvrtFileExportWorker::getTitleList() const
{
    QStringList titles{QStringLiteral("Date"), QStringLiteral("Time")};
    for (const Column &column : columns)
        titles.append(column.title);
    return titles;
}

void LvrtFileExportWorker::writeHeader(QTextStream &stream) const
{
    for (const QString &title : getTitleList())
        stream << title << QLatin1Char(',');
    stream << QLatin1String(LineEnd);
}

// Sleeps on the worker thread, so the caller's event loop keeps running meanwhile.
void LvrtFileExportWorker::pause() const
{
    if (services.progressPauseMs > 0)
        QThread::msleep(ulong(services.progressPauseMs));
}

// The finished signal goes out before the prompt, so hiding the progress does not wait for the
// prompt to return. The prompt is called on the worker thread.
void LvrtFileExportWorker::fail(const QString &prompt)
{
    emit sigExportFinished();
    if (services.prompt)
        services.prompt(tr("Store Failed"), prompt);
}

void LvrtFileExportWorker::onStartSave(const QString &fileName, int wavePointCnt, int packetCnt,
                                       const LvrtExportSettings &settings)
{
    this->settings = settings;
    this->wavePointCnt = wavePointCnt;
    this->packetCnt = packetCnt;
    itemMask = settings.itemMask;
    columns = columnsFor(settings.item, itemMask, settings.groupElementMask);
    partBase.clear();

    // A file of the name asked for may have appeared since the name was
    // chosen: like the export name rule, number the name rather than
    // overwrite it.
    this->fileName = fileName;
    const QString base = baseOf(fileName);
    for (int number = 1; QFileInfo::exists(this->fileName); ++number)
        this->fileName = base + QString::number(number) + QLatin1String(CsvSuffix);

    QTextStream stream;
    if (!createRawDataFile(this->fileName, stream, file)) {
        qDebug("Open file:%s failure(%s)", qPrintable(this->fileName), qPrintable(file.errorString()));
        fail(tr("Please check the validity of the path and reserve a certain space to try again."));
        return;
    }
    saveRawData(stream);
    stream.flush();
    file.close();
}

bool LvrtFileExportWorker::createRawDataFile(const QString &name, QTextStream &stream, QFile &file)
{
    file.setFileName(name);
    // Never truncates: the names are chosen free, and a file that appeared
    // meanwhile is left alone.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return false;
    // setDevice resets the stream's codec to the default, so the codec has to be set after it and
    // again for each part.
    stream.setDevice(&file);
    stream.setCodec(FileCodec);
    stream.setAutoDetectUnicode(true);
    stream.resetStatus();
    return true;
}

// Closes the current file and continues in the next part, header included. At the first split
// cap.csv is renamed to cap_001.csv and cap_002.csv is opened; later calls only open the next
// number. On failure it has already reported through fail, so the caller just returns.
bool LvrtFileExportWorker::createNewFile(QTextStream &stream, int &fileIndex)
{
    // Buffered rows must reach the old file before it is closed and the stream moves to the next
    // one.
    stream.flush();
    if (fileIndex == 1) {
        // The first file becomes part 1 of the numbered parts.
        partBase = freePartBase(baseOf(fileName));
        const QString first = partName(partBase, fileIndex);
        fileIndex = 2;
        // The file is closed before the rename because Windows does not rename a file that is open
        // this way. If the rename fails, the rows stay under the first name and the export goes on
        // with part 2.
        file.close();
        if (!QFile::rename(fileName, first))
            qWarning().noquote() << QStringLiteral("LVRT export: %1 keeps its name, %2 cannot be made").arg(fileName, first);
    }
    file.close();
    const QString next = partName(partBase, fileIndex);
    ++fileIndex;
    if (createRawDataFile(next, stream, file)) {
        writeHeader(stream);
        return true;
    }
    qDebug("Open file:%s failure(%s)", qPrintable(next), qPrintable(file.errorString()));
    qDebug("Error!! createNewFile in LVRT export!!");
    fail(tr("Please check the validity of the path and reserve a certain space to try again."));
    return false;
}

bool LvrtFileExportWorker::saveRawData(QTextStream &stream)
{
    writeHeader(stream);
    LVRT_STATS_DATA_STRUCT *record = services.record;
    // The packets asked for, within what the record holds at this packet size.
    qint64 packets = 0;
    // With a point count of 0 the packets stay 0 and so does the total. The division here and the
    // modulo in the loop are then never reached, and the file holds only its header.
    if (wavePointCnt > 0 && record) {
        const qint64 capacity = qMin<qint64>(LVRT_STATS_DATA_STRUCT::WaveRowLength / wavePointCnt,
                                             LVRT_STATS_DATA_STRUCT::MsRowLength / LVRT_STATS_DATA_STRUCT::MillisecondsPerPacket);
        packets = qBound<qint64>(0, packetCnt, capacity);
    }
    packetCnt = int(packets);
    const qint64 total = packets * wavePointCnt;
    // The lower limit of 1 prevents a division by zero when there are fewer than 20 samples. With
    // 108000 samples a step is 5400, or 5 percent.
    const qint64 progressStep = qMax<qint64>(1, total / ProgressSteps);
    emit sigUpdateProgress(ProgressStart);
    qDebug("save begin");

    const int rowStep = rowStepFor(settings.timePerDiv);
    // The range is given in samples and both ends are included. The loop still counts from sample
    // 0, so rows stay on the step grid of the capture: with 108000 samples, a begin of 0.25 and a
    // step of 22, first is 27000 and the first row is sample 27016.
    const auto first = qint64(float(settings.beginRatio * float(wavePointCnt) * float(packetCnt)));
    const auto last = qint64(float(settings.endRatio * float(wavePointCnt) * float(packetCnt)));
    const bool waveSelected = itemMask & ((1u << WaveU) | (1u << WaveI));
    const QString folder = QFileInfo(fileName).absolutePath();
    const qint64 rowsPerPart = qint64(PacketsPerPart) * wavePointCnt;

    QVector<const float *> sources;
    for (const Column &column : columns)
        sources.append(column.wave ? LvrtStatsRows::waveRow(record, column.row) : LvrtStatsRows::msRow(record, column.row));

    RowTime rowTime;
    int fileIndex = 1;
    qint64 rowCounter = 1;
    qint64 previousTime = 0;
    qint64 reportedSteps = 0;
    for (qint64 sample = 0; sample < total; sample += rowStep) {
        if (sample < first || sample > last)
            continue;
        // The free space is asked for only at a packet boundary, not for every row, and not at all
        // if no callback was given.
        if (sample % wavePointCnt == 0 && services.freeSpace
            && services.freeSpace(folder) <= MinimumFreeSpace) {
            // The rows so far stay on disk.
            stream.flush();
            fail(tr("Space is insufficient, please reserve a certain space to try again."));
            return false;
        }
        if (sample != 0 && rowCounter % rowsPerPart == 0 && !createNewFile(stream, fileIndex))
            return false;
        // Serves both as time offset and as index into the millisecond rows. With 1080 samples in
        // a 50 ms packet, sample 22 lies in millisecond 1.
        const qint64 millisecond = qint64(std::floor(double(sample) * LVRT_STATS_DATA_STRUCT::MillisecondsPerPacket / wavePointCnt));
        const qint64 time = record->startTime + millisecond;
        // Without waves the values change only once per millisecond, so further samples in the
        // same millisecond add no row. With waves each visited sample has a value of its own.
        if (time != previousTime || waveSelected) {
            previousTime = time;
            ++rowCounter;
            // The part below a millisecond: in the same example sample 22 is at 1018 us, which
            // leaves 18 after the modulo.
            rowTime.write(stream, time, int(sample * MicrosecondsPerPacket / wavePointCnt % MicrosecondsPerMillisecond));
            for (int column = 0; column < columns.size(); ++column)
                stream << sources[column][columns[column].wave ? sample : millisecond] << QLatin1Char(',');
            stream << QLatin1String(LineEnd);
        }
        // Progress whenever the export has passed another twentieth.
        if (sample != 0 && sample / progressStep > reportedSteps) {
            // Taking the step from the sample, not adding one, handles a late begin or a large row
            // step: an export that starts halfway first reports about 50 percent.
            reportedSteps = sample / progressStep;
            pause();
            emit sigUpdateProgress(int(sample * ProgressDone / total));
        }
    }
    qDebug("save end");
    // Sent here as well because the loop ends below 100, and a range that ends early stops
    // reporting sooner.
    emit sigUpdateProgress(ProgressDone);
    pause();
    stream.flush();
    emit sigExportFinished();
    return true;
}

LvrtFileExport::LvrtFileExport(const LvrtFileServices &services, SettingsSource settingsSource)
    : m_settingsSource(std::move(settingsSource))
{
    // Queued signals copy their arguments into an event, which requires the type to be registered
    // before the first emit.
    qRegisterMetaType<LvrtExportSettings>("LvrtExportSettings");
    // The worker has no parent, since an object with a parent cannot be moved to another thread.
    // It is deleted through the thread's finished signal instead.
    auto *worker = new LvrtFileExportWorker(services);
    worker->moveToThread(&m_thread);
    connect(&m_thread, &QThread::finished, worker, &QObject::deleteLater);
    connect(this, &LvrtFileExport::sigStartSaveToFile, worker, &LvrtFileExportWorker::onStartSave,
            Qt::QueuedConnection);
    connect(worker, &LvrtFileExportWorker::sigUpdateProgress, this, &LvrtFileJob::updateProgress,
            Qt::QueuedConnection);
    connect(worker, &LvrtFileExportWorker::sigExportFinished, this, &LvrtFileJob::hideProgress,
            Qt::QueuedConnection);
    // Connected after hideProgress, so the progress is hidden before the signal is passed on to
    // listeners.
    connect(worker, &LvrtFileExportWorker::sigExportFinished, this, &LvrtFileExport::sigExportFinished,
            Qt::QueuedConnection);
    m_thread.start();
}

// The quit takes effect only when the event loop regains control, so the wait lasts until a
// running export has returned. Destroying a QThread that still runs would abort the program.
LvrtFileExport::~LvrtFileExport()
{
    m_thread.quit();
    m_thread.wait();
}

// With no packets nothing is shown or started, and sigExportFinished does not follow. The settings
// are fetched here on the caller's thread and travel by value, so later changes do not affect this
// export. Without a source the defaults are used.
void LvrtFileExport::startExport(const QString &fileName, int wavePointCnt, int packetCnt)
{
    if (packetCnt == 0)
        return;
    showProgress();
    emit sigStartSaveToFile(fileName, wavePointCnt, packetCnt,
                            m_settingsSource ? m_settingsSource() : LvrtExportSettings());
}
