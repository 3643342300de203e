#pragma once

#include <QDataStream>
#include <QFile>
#include <QObject>
#include <QString>
#include <QTextStream>

// The file side of a saver: a binary file and a CSV file with their streams,
// used only on the saver's own thread. Subclasses write their CSV layout.
class SaveBaseWorker : public QObject
{
    Q_OBJECT

public:
    // The saved CSV files are read by spreadsheet programs set up for Chinese.
    static constexpr const char *CsvCodec = "GB2312";
    static constexpr const char *LineEnd = "\r\n";
    static constexpr int ElementCount = 8;

    SaveBaseWorker();
    ~SaveBaseWorker() override;

    // The text of a wiring type as the analyzer keeps it for a wiring group;
    // empty for an unknown type.
    static QString wiringTypeName(int wiringType);
    // The wiring name of element 0 to 7 from the live analyzer; call it on the
    // GUI thread and hand the text to the worker.
    static QString wiringName(int element);

    int recordCount() const { return m_recordCount; }

public slots:
    bool openBinaryFile(const QString &fileName, short mode);
    bool openCsvFile(const QString &fileName);
    void closeBinaryFile();
    void closeCsvFile();

signals:
    void sigUpdateProgress(int progress);
    void sigConvertFinished();
    // A file of the save could not be opened; the user is told.
    void sigSaveFailed();

protected:
    // The header block of the CSV file.
    virtual void writeCsv(int elementMask) = 0;

    QFile m_binaryFile;
    QDataStream m_binaryStream;
    QFile m_csvFile;
    QTextStream m_csvStream;
    int m_recordCount = 0;
};
