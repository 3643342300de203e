#pragma once

#include <QString>
#include <QWidget>

#include <memory>

class loadFile;

// The replay window: plays back stored data files and raw-data files. The
// session creates it once and links it to the main window's file system and
// FTP signals. Files chosen on the instrument are fetched into this copy's
// own work folder before they are loaded.
class Replay : public QWidget
{
    Q_OBJECT

public:
    enum ReplayType { NumericAndWave = 0, WaveOnly = 1, NumericOnly = 2, RawData = 3 };

    explicit Replay(QWidget *parent = nullptr);
    ~Replay() override;
    // Re-applies the window's texts in the language in force.
    void retranslate();

    // The local path a chosen file is loaded from; empty when it cannot be
    // replayed with the current type (the user is told why).
    QString resolveReplayPath(bool remote, const QString &path);
    // This copy's work folder, created when missing; empty when it cannot be made.
    QString replayFolder() const;
    // Stops a running fetch and empties the work folder.
    void clearReplayFolder();
    // Loads the local path on the loader thread.
    void startLoading();

    loadFile *loader() const { return m_loader.get(); }
    int replayType() const { return m_replayType; }
    QString localPath() const { return m_localPath; }
    // The number of a raw file ("12.raw" is 12), -1 for stored files.
    int rawFileNumber() const { return m_rawFileNumber; }

signals:
    void sigOpenFileSystem(bool open);
    void sigFTPDownloadReplayFile(const QString &path, const QString &targetFolder);
    void sigFTPDisConnect();
    void sigFilePath(const QString &path);

public slots:
    // A file chosen for replay, on the instrument (isReplay) or on the PC.
    void onFilePath(bool isReplay, const QString &path);
    // Resets the replay: a running load stops, the file closes, the work folder empties.
    void onClearWin();
    // A file copied from the instrument has arrived: the data file first, then its configuration.
    void onCacheConfig();
    // The replay type chosen on the transport bar.
    void onTitleType(int type);
    // Converts the first `num` frames of the loaded stored file into the CSV file `path`.
    void onSavePath(int num, const QString &path);

private:
    std::unique_ptr<loadFile> m_loader;
    int m_replayType = NumericAndWave;
    QString m_localPath;
    QString m_chosenPath;
    bool m_fetchInProgress = false;
    bool m_configFetched = false;
    int m_rawFileNumber = -1;
};
