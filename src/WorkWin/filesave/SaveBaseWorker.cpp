/*
 * Opens and closes the two files of a save, one binary and one CSV, and ties each to its stream,
 * so that a subclass can work through the streams alone. Opening first closes whatever the same
 * file object still had open. The wiring helpers turn the analyzer's wiring type into text for the
 * CSV.
 */
#include "SaveBaseWorker.h"

#include "GPowerAnalyzer.h"
#include "GsysElementNormal.h"

#include <QDebug>
#include <QMutexLocker>
#include <QTextCodec>

namespace {

const char *const WiringTypeNames[] = {
    "single-phase 2-wire", "single-phase 3-wire", "three-phase 3-wire", "three-voltage 3-current",
    "three-phase 4-wire",
};
constexpr int WiringTypeCount = int(sizeof WiringTypeNames / sizeof WiringTypeNames[0]);

bool openFile(QFile &file, const QString &fileName, QIODevice::OpenMode mode)
{
    if (file.isOpen()) {
        qDebug() << "file:" << file.fileName() << "isAlreadyOpened";
        file.close();
    }
    file.setFileName(fileName);
    if (file.open(mode))
        return true;
    qWarning("open file %s failure(%s)!!!", fileName.toLatin1().constData(), file.errorString().toLatin1().constData());
    return false;
}

} // namespace

SaveBaseWorker::SaveBaseWorker() = default;

SaveBaseWorker::~SaveBaseWorker()
{
    closeBinaryFile();
    closeCsvFile();
}

QString SaveBaseWorker::wiringTypeName(int wiringType)
{
    // Type 2 gives "three-phase 3-wire"; -1 or 5 gives an empty text.
    if (wiringType < 0 || wiringType >= WiringTypeCount)
        return QString();
    return QString::fromLatin1(WiringTypeNames[wiringType]);
}

QString SaveBaseWorker::wiringName(int element)
{
    GPowerAnalyzer *analyzer = GPowerAnalyzer::instance();
    GsysElementNormal *object = analyzer ? analyzer->elementObject(element) : nullptr;
    if (!object)
        return QString();
    int wiringType = -1;
    {
        // The lock covers just this one read; the name is looked up from the copy.
        QMutexLocker locker(object->mutex());
        wiringType = int(object->boardConfig.wiringType);
    }
    return wiringTypeName(wiringType);
}

bool SaveBaseWorker::openBinaryFile(const QString &fileName, short mode)
{
    const QIODevice::OpenMode openMode(mode);
    if (!openFile(m_binaryFile, fileName, openMode))
        return false;
    // A truncating open starts the count again; other modes keep the count of the records already
    // there.
    if (openMode & QIODevice::Truncate)
        m_recordCount = 0;
    m_binaryStream.resetStatus();
    m_binaryStream.setDevice(&m_binaryFile);
    return true;
}

bool SaveBaseWorker::openCsvFile(const QString &fileName)
{
    if (!openFile(m_csvFile, fileName, QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    m_csvStream.setDevice(&m_csvFile);
    m_csvStream.setCodec(CsvCodec);
    m_csvStream.setAutoDetectUnicode(true);
    m_csvStream.resetStatus();
    return true;
}

void SaveBaseWorker::closeBinaryFile()
{
    if (m_binaryFile.isOpen())
        m_binaryFile.close();
}

void SaveBaseWorker::closeCsvFile()
{
    // A second close, such as the destructor's after an explicit one, ends here.
    if (!m_csvFile.isOpen())
        return;
    // The stream buffers its text, so it must be flushed while the file is still open.
    m_csvStream.flush();
    m_csvFile.close();
}
