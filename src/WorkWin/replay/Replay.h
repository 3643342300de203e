#pragma once

#include <QString>
#include <QWidget>

// The replay window: plays back stored data files. The session creates it
// once and links it to the main window's file system and FTP signals.
class Replay : public QWidget
{
    Q_OBJECT

public:
    explicit Replay(QWidget *parent = nullptr);
    // Re-applies the window's texts in the language in force.
    void retranslate();

signals:
    void sigOpenFileSystem(bool open);
    void sigFTPDownloadReplayFile(const QString &path, const QString &targetFolder);
    void sigFTPDisConnect();

public slots:
    // A file chosen for replay, on the instrument (isReplay) or on the PC.
    void onFilePath(bool isReplay, const QString &path);
    // Clears the shown data.
    void onClearWin();
    // A file copied from the instrument has arrived.
    void onCacheConfig();
};
