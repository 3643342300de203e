#pragma once

#include <QObject>
#include <QString>

// The file-naming settings of the storage: save folder, file name, comment and
// naming mode. Name, comment and mode persist in the settings store.
class GsysConfig_FileSave : public QObject
{
    Q_OBJECT

public:
    explicit GsysConfig_FileSave(QObject *parent = nullptr);

    QString savePath() const { return m_savePath; }
    QString fileName() const { return m_fileName; }
    QString fileComment() const { return m_fileComment; }
    int fileNameMode() const { return m_fileNameMode; }

    void setSavePath(const QString &path);
    void setFileName(const QString &name);
    void setFileComment(const QString &comment);
    void setFileNameMode(int mode);

private:
    QString m_savePath;
    QString m_fileName;
    QString m_fileComment;
    int m_fileNameMode = 0;
};
