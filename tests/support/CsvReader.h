#pragma once

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTextCodec>

// Reads comma-separated values as a spreadsheet would: fields split at the
// separator, quoted fields that may hold separators, line ends and doubled
// quotes, records ended by "\r\n" or "\n", text decoded with the codec the
// file was written in. A line that ends with the separator has an empty last
// field.
class CsvReader
{
public:
    explicit CsvReader(const QByteArray &codecName = QByteArrayLiteral("UTF-8"), QChar separator = QLatin1Char(','))
        : m_codec(QTextCodec::codecForName(codecName))
        , m_separator(separator)
    {
    }

    QList<QStringList> parse(const QByteArray &bytes) const
    {
        const QString text = m_codec ? m_codec->toUnicode(bytes) : QString::fromUtf8(bytes);
        QList<QStringList> records;
        QStringList record;
        QString field;
        bool quoted = false;
        bool fieldStarted = false;
        for (int i = 0; i < text.size(); ++i) {
            const QChar c = text.at(i);
            if (quoted) {
                if (c == QLatin1Char('"')) {
                    if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('"')) {
                        field += c;
                        ++i;
                    } else {
                        quoted = false;
                    }
                } else {
                    field += c;
                }
                continue;
            }
            if (c == QLatin1Char('"') && field.isEmpty()) {
                quoted = true;
                fieldStarted = true;
            } else if (c == m_separator) {
                record << field;
                field.clear();
                fieldStarted = true;
            } else if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n')) {
                continue;
            } else if (c == QLatin1Char('\n')) {
                record << field;
                records << record;
                record.clear();
                field.clear();
                fieldStarted = false;
            } else {
                field += c;
                fieldStarted = true;
            }
        }
        if (fieldStarted || !field.isEmpty() || !record.isEmpty()) {
            record << field;
            records << record;
        }
        return records;
    }

    // The file's records; empty when it cannot be read.
    QList<QStringList> read(const QString &path) const
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return parse(file.readAll());
    }

private:
    QTextCodec *m_codec;
    QChar m_separator;
};
