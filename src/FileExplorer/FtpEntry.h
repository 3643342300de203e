#pragma once

#include <QDateTime>
#include <QList>
#include <QMetaType>
#include <QString>

// One entry of a folder listing as the FTP server describes it. Until the
// client decodes it, the name holds the server's bytes, one Latin-1
// character per byte.
class FtpEntry
{
public:
    QString name() const { return m_name; }
    void setName(const QString &name) { m_name = name; }
    qint64 size() const { return m_size; }
    void setSize(qint64 size) { m_size = size; }
    bool isDir() const { return m_isDir; }
    void setDir(bool isDir) { m_isDir = isDir; }
    bool isFile() const { return !m_isDir; }
    bool isSymLink() const { return m_isSymLink; }
    void setSymLink(bool isSymLink) { m_isSymLink = isSymLink; }
    QDateTime lastModified() const { return m_lastModified; }
    void setLastModified(const QDateTime &lastModified) { m_lastModified = lastModified; }

private:
    QString m_name;
    qint64 m_size = 0;
    bool m_isDir = false;
    bool m_isSymLink = false;
    QDateTime m_lastModified;
};

Q_DECLARE_METATYPE(FtpEntry)
Q_DECLARE_METATYPE(QList<FtpEntry>)
