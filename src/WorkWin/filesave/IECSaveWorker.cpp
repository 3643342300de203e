/*
 * Appends IEC records to a binary recording and later turns that recording into a CSV. The
 * recording is a run of equal records with the element blocks side by side in each, so the
 * conversion seeks straight to one element's block and writes all rows of that element before the
 * next element. The record counter links the two halves: it grows with each complete write and
 * sets how many rows a conversion tries to read. The header texts are collected from the models
 * beforehand, so the rows and titles need only the recording and that copy.
 */
#include "IECSaveWorker.h"

#include "ConnectManager.h"
#include "GPowerAnalyzer.h"
#include "GcfgDataIecHarmonic.h"
#include "IecMeasureData.h"

#include <QDateTime>
#include <QDebug>
#include <QFileInfo>
#include <QLocale>
#include <QThread>

#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

// Writing and seeking both count in these sizes, so a changed struct has to stop the build instead
// of shifting the file offsets.
static_assert(IECSaveWorker::RecordBytes == int(sizeof(ZENTO_IEC_MEASURE_DATA_TYPE)), "IEC record");
static_assert(IECSaveWorker::ElementRecordBytes == int(sizeof(IEC_ELEMENT_DATA)), "IEC element record");

const char ModelPrefix[] = "Corlan ";
// The day has no leading zero here but has one in the save date: the fifth of March reads "Mar 5"
// in one line and "Mar 05" in the other.
const char MeasureDateFormat[] = "ddd MMM d hh:mm:ss yyyy";
const char SaveDateFormat[] = "ddd MMM dd hh:mm:ss yyyy";
const char RowDateFormat[] = "yyyy/M/d";
const char RowTimeFormat[] = "hh:mm:ss";
const char ExternalClock[] = "EXT CLK";
constexpr quint32 ExternalClockSource = 16;
constexpr float ThousandthsPerUnit = 1000.0f;
constexpr float TenUnits = 10000.0f;
constexpr int RangeSignificantDigits = 6;
// The instrument sends 39 high-frequency groups; the columns run to 45.
constexpr int FirstBand = 1;
constexpr int LastRecordedBand = 39;
constexpr int LastBandColumn = 45;
constexpr int IecModeHarmonics = 40;

// A column's frequency in Hz is its index times the step plus the offset. At 50 Hz, interharmonic
// group 2 gives 2 * 50 + 25 = 125 and band 1 gives 1 * 200 + 1900 = 2100.
struct BandFrequencies
{
    int interStep;
    int interOffset;
    int bandStep;
    int bandOffset;
};
constexpr BandFrequencies At50Hz{50, 25, 200, 1900};
constexpr BandFrequencies At60Hz{60, 30, 240, 2280};

const BandFrequencies &bandFrequencies(int iecFrequency)
{
    // Any setting other than 1 falls back to the 50 Hz table.
    return iecFrequency == 1 ? At60Hz : At50Hz;
}

// One float as "2.30000E+02"; the values are many, so printf rather than
// QString::number, with Qt's texts for the values that are not numbers.
int appendValue(char *out, float value)
{
    // Each branch returns the length without the terminating zero, so the next value overwrites
    // that zero and the line stays one piece.
    if (std::isnan(value))
        return std::sprintf(out, "nan,");
    if (std::isinf(value))
        return std::sprintf(out, value < 0 ? "-inf," : "inf,");
    return std::sprintf(out, "%.5E,", double(value));
}

} // namespace

IecCsvHeader IecCsvHeader::fromModels(float measureSeconds)
{
    IecCsvHeader header;
    header.measureSeconds = measureSeconds;
    // Keeps day and month names English whatever the system language is.
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    // A model that does not exist leaves its header fields as constructed, and the save still goes
    // on.
    if (GcfgDataIecHarmonic *iec = GcfgDataIecHarmonic::instance()) {
        header.iecMode = int(iec->getIECMode());
        header.iecFrequency = int(iec->getIECFrequency());
        header.measureDate = english.toString(iec->getMeasureStartTime(), QLatin1String(MeasureDateFormat));
        for (int e = 0; e < ElementCount; ++e) {
            float volts = 0.0f;
            float amperes = 0.0f;
            // Both ranges come in thousandths: 300000 and 500 become "300V/500mA".
            iec->getStartRanges(unsigned(e), &volts, &amperes);
            header.ranges[e] = rangeValueText(volts) + QLatin1String("V/") + rangeValueText(amperes)
                               + QLatin1Char('A');
        }
    }
    if (ConnectManager *connection = ConnectManager::instance())
        header.modelName = QLatin1String(ModelPrefix) + connection->modelName().trimmed();
    if (GPowerAnalyzer *analyzer = GPowerAnalyzer::instance()) {
        header.saveDate = english.toString(analyzer->dataDateTime(), QLatin1String(SaveDateFormat));
        for (int e = 0; e < ElementCount; ++e) {
            quint32 source = 0;
            float frequency = 0.0f;
            analyzer->pllSourceFrequency(e, &source, &frequency);
            header.pllSources[e] = pllSourceText(source);
        }
    }
    for (int e = 0; e < ElementCount; ++e)
        header.wirings[e] = SaveBaseWorker::wiringName(e);
    return header;
}

// Picks the format by size: 500 gives "500m", 5000 gives "5.0" and 30000 gives "30". The limits
// belong to the upper format, so 1000 gives "1.0" and 10000 gives "10".
QString IecCsvHeader::rangeValueText(float thousandths)
{
    if (thousandths < ThousandthsPerUnit)
        return QString::number(double(thousandths), 'g', RangeSignificantDigits) + QLatin1Char('m');
    if (thousandths < TenUnits)
        return QString::number(double(thousandths / ThousandthsPerUnit), 'f', 1);
    return QString::number(double(thousandths / ThousandthsPerUnit), 'f', 0);
}

// Sources alternate between voltage and current, two per element: 0 is U1, 1 is I1, 6 is U4 and 15
// is I8. The external clock must be tested first, since 16 would otherwise read as U9.
QString IecCsvHeader::pllSourceText(quint32 source)
{
    if (source == ExternalClockSource)
        return QLatin1String(ExternalClock);
    return (source % 2 == 0 ? QLatin1Char('U') : QLatin1Char('I')) + QString::number(source / 2 + 1);
}

IECSaveWorker::IECSaveWorker() = default;

void IECSaveWorker::onStoreOnePacket(ZENTO_IEC_MEASURE_DATA *iecData)
{
    // A block that arrives while no file is open is dropped but still confirmed; without the
    // signal the sender would keep it pending and later confirmations would free the wrong block.
    if (!m_binaryFile.isOpen()) {
        emit sigStoreFinished();
        qDebug() << "====onStoreOnePacket error";
        return;
    }
    const int written = m_binaryStream.writeRawData(reinterpret_cast<const char *>(iecData), RecordBytes);
    // Only a complete write counts as a record, and the count becomes both the row limit and the
    // "Data Count" line.
    if (written == RecordBytes) {
        ++m_recordCount;
    } else {
        qWarning("operatedBytes=%d,actuallyBytes=%d", RecordBytes, written);
        qWarning() << m_binaryStream.status() << m_binaryFile.errorString();
    }
    // The block must not be touched after this signal, because the receiver deletes it.
    emit sigStoreFinished();
}

// Removes the target only if it exists with zero length, so a file that already has content
// survives an unsuccessful save.
void IECSaveWorker::dropEmptyCsv(const QString &csvFileName)
{
    const QFileInfo info(csvFileName);
    if (info.exists() && info.size() == 0)
        QFile::remove(csvFileName);
}

void IECSaveWorker::convertToCsv(const QString &binFileName, const QString &csvFileName, int elementMask,
                                 const IecCsvHeader &header)
{
    qDebug() << "convertToCsv begin";
    // With nothing recorded the save ends without a failure message; only the finish signal goes
    // out, which hides the progress dialog.
    if (m_recordCount <= 0) {
        qDebug() << "convertToCsv err! count=== " << m_recordCount;
        dropEmptyCsv(csvFileName);
        emit sigConvertFinished();
        return;
    }
    // The recording is opened first, so when it cannot be read the CSV is not opened at all.
    if (!openBinaryFile(binFileName, short(QIODevice::ReadOnly)) || !openCsvFile(csvFileName)) {
        closeBinaryFile();
        dropEmptyCsv(csvFileName);
        emit sigSaveFailed();
        // Needed besides the failure signal: that one shows the message, this one hides the
        // dialog.
        emit sigConvertFinished();
        return;
    }
    m_header = header;
    writeCsv(elementMask);
    emit sigUpdateProgress(HeaderProgress);
    for (int e = 0; e < ElementCount; ++e) {
        // Bit 0 stands for element 1, so a mask of 5 writes elements 1 and 3. Progress advances
        // for the skipped elements too.
        if (elementMask & (1 << e))
            writeIECDataToCsv(e);
        if (m_elementPauseMs > 0)
            QThread::msleep(ulong(m_elementPauseMs));
        emit sigUpdateProgress(FirstElementProgress + ElementProgressStep * e);
    }
    closeBinaryFile();
    closeCsvFile();
    emit sigConvertFinished();
    qDebug() << "convertToCsv end";
}

void IECSaveWorker::writeCsv(int elementMask)
{
    QTextStream &out = m_csvStream;
    const QLatin1String end(LineEnd);
    // Mode 0 means no regulation. The titles and the rows branch on the same test, and all three
    // places must agree for the columns to fit.
    if (m_header.iecMode == 0) {
        out << "Regulation,None" << end << end;
    } else {
        out << "Regulation,IEC61000-3-2 Ed4.0" << end;
        out << ",IEC61000-4-7 Ed2.0 A1" << end;
        out << "Class,CLASS A" << end;
    }
    out << "MeasureTime," << QString::number(double(m_header.measureSeconds), 'f', 1) << "sec" << end;
    out << "Model," << m_header.modelName << end << end;
    QString elements = QStringLiteral("Element");
    QString ranges = QStringLiteral("Range");
    QString wirings = QStringLiteral("Wiring");
    // Builds the three lines in one pass so that their columns stay aligned. A mask of 5 gives
    // "Element,1,3" with the ranges and wirings of those two elements below.
    for (int e = 0; e < ElementCount; ++e) {
        if (!(elementMask & (1 << e)))
            continue;
        elements += QLatin1Char(',') + QString::number(e + 1);
        ranges += QLatin1Char(',') + m_header.ranges[e];
        wirings += QLatin1Char(',') + m_header.wirings[e];
    }
    out << elements << end << ranges << end << wirings << end << end;
    out << "MeasureDate," << m_header.measureDate << end;
    out << "saveDate," << m_header.saveDate << end;
    out << "Data Count," << m_recordCount << end << end;
}

// The order of the titles must match the order in which writeRow puts out its values: five leading
// columns, fifteen scalars, then the columns of the mode.
void IECSaveWorker::writeElementTitle(int element)
{
    QTextStream &out = m_csvStream;
    const QLatin1String end(LineEnd);
    const int number = element + 1;
    out << end << "Element" << number << end;
    out << "Store No.,Date,Time,MilliSecond,PLL,Freq(Hz),U(V),I(A),P(W),S(VA),Q(Var),Lambda,"
        << QStringLiteral("Phi(\u00B0),")
        << "Uthd(%),Ithd(%),Pthd(%),Uthf(%),Ithf(%),Utif,Itif,";
    if (m_header.iecMode != 0) {
        for (int order = 1; order <= IecModeHarmonics; ++order)
            out << QStringLiteral("I%1(%2),").arg(number).arg(order);
        out << end;
        return;
    }
    const BandFrequencies &hz = bandFrequencies(m_header.iecFrequency);
    for (const char *quantity : {"U", "I"}) {
        for (int order = 0; order < IecMeasure::HarmonicEntries; ++order)
            out << QStringLiteral("%1%2(%3),").arg(QLatin1String(quantity)).arg(number).arg(order);
    }
    // For element 1 at 50 Hz, group 1 is titled "iU1(1-75Hz)".
    for (const char *quantity : {"iU", "iI"}) {
        for (int group = 0; group < IecMeasure::HarmonicEntries; ++group)
            out << QStringLiteral("%1%2(%3-%4Hz),")
                       .arg(QLatin1String(quantity))
                       .arg(number)
                       .arg(group)
                       .arg(group * hz.interStep + hz.interOffset);
    }
    for (const char *quantity : {"HiU", "HiI"}) {
        for (int g = FirstBand; g <= LastBandColumn; ++g)
            out << QStringLiteral("%1%2(%3Hz),").arg(QLatin1String(quantity)).arg(number).arg(g * hz.bandStep + hz.bandOffset);
    }
    out << end;
}

void IECSaveWorker::writeIECDataToCsv(int element)
{
    writeElementTitle(element);
    char block[ElementRecordBytes];
    for (int n = 0; n < m_recordCount; ++n) {
        // Skips n whole records and then the blocks of the elements before this one. The 64-bit
        // factors keep the offset from overflowing in long recordings. QDataStream has no read
        // buffer of its own, so moving the file also moves the next raw read.
        if (!m_binaryFile.seek(qint64(n) * RecordBytes + qint64(element) * ElementRecordBytes)) {
            qWarning() << "seek error! " << m_binaryFile.errorString();
            break;
        }
        std::memset(block, 0, sizeof block);
        const int read = m_binaryStream.readRawData(block, ElementRecordBytes);
        // A short block ends this element's rows; those already written stay, and the conversion
        // goes on with the next element without a failure signal.
        if (read < ElementRecordBytes) {
            qWarning("operatedBytes=%d,actuallyBytes=%d", ElementRecordBytes, read);
            qWarning() << m_binaryStream.status() << m_binaryFile.errorString();
            break;
        }
        writeRow(element, n, block);
    }
    m_csvStream.flush();
}

void IECSaveWorker::writeRow(int element, int storeNo, const char *block)
{
    IEC_ELEMENT_DATA record;
    // Copying into a real struct gives the fields proper alignment, which a plain char buffer does
    // not promise.
    std::memcpy(&record, block, sizeof record);
    // The stamp counts milliseconds since the epoch and is shown in local time. The milliseconds
    // get a column of their own with three digits, so 7 becomes "007ms".
    const QDateTime time = QDateTime::fromMSecsSinceEpoch(record.timeMs);
    QTextStream &out = m_csvStream;
    out << storeNo << ',' << time.toString(QLatin1String(RowDateFormat)) << ','
        << time.toString(QLatin1String(RowTimeFormat)) << ',' << time.toString(QStringLiteral("zzz")) << "ms,"
        << m_header.pllSources[element] << ',';

    // 15 scalars and at most 254 mode columns, 16 characters each at most.
    char line[320 * 16];
    // Marks the next free character in the line; each append moves it by the length written. The
    // buffer has no bounds check, so added columns must still fit its size.
    char *at = line;
    // The order here is that of the titles from "Freq(Hz)" to "Itif"; a value added or moved needs
    // the same change there.
    const float scalars[] = {record.freq, record.u,    record.i,    record.p,    record.s,
                             record.q,    record.lambda, record.phi, record.uthd, record.ithd,
                             record.pthd, record.uthf, record.ithf, record.utif, record.itif};
    for (float value : scalars)
        at += appendValue(at, value);
    if (m_header.iecMode != 0) {
        for (int k = 0; k < IecModeHarmonics; ++k)
            at += appendValue(at, record.iHarm[k]);
    } else {
        for (const float *values : {record.uHarm, record.iHarm, record.uInterHarm, record.iInterHarm}) {
            for (int k = 0; k < IecMeasure::HarmonicEntries; ++k)
                at += appendValue(at, values[k]);
        }
        for (const float *bands : {record.uBand, record.iBand}) {
            for (int g = FirstBand; g <= LastBandColumn; ++g) {
                if (g <= LastRecordedBand) {
                    at += appendValue(at, bands[g]);
                } else {
                    // Bands 40 to 45 have titles but no recorded values, so a filler keeps the row
                    // as wide as the title line. The four characters are copied without a
                    // terminating zero.
                    std::memcpy(at, "NAN,", 4);
                    at += 4;
                }
            }
        }
    }
    // Copies exactly two bytes, so LineEnd has to stay two characters long.
    std::memcpy(at, LineEnd, 2);
    at += 2;
    // The length is passed explicitly because the line does not end in a zero.
    out << QLatin1String(line, int(at - line));
}
