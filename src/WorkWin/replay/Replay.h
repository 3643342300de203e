#pragma once

#include <QString>
#include <QWidget>

#include <memory>

class BusyDialog;
class ReadWorker;
class ReplayTable;
class ReplayTitle;
class WavePlot;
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

    // Raw data: one frame per 25 ms.
    static constexpr int RawFrameMs = 25;
    // The shortest base time of a tick in ms.
    static constexpr double MinimumBaseMs = 25;
    static constexpr int LayoutSpacing = 2;
    // The plot's value range: the file's value range times this.
    static constexpr double RangeMargin = 3;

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
    ReplayTitle *title() const { return m_title; }
    ReplayTable *table() const { return m_table; }
    WavePlot *wavePlot() const { return m_wavePlot; }
    ReadWorker *worker() const { return m_worker; }
    BusyDialog *busyPopup() const { return m_busyDialog; }
    int shownFrame() const { return m_shownFrame; }
    qint64 rawStartFrame() const { return m_rawStartFrame; }
    qint64 rawEndFrame() const { return m_rawEndFrame; }

signals:
    void sigOpenFileSystem(bool open);
    void sigFTPDownloadReplayFile(const QString &path, const QString &targetFolder);
    void sigFTPDisConnect();
    void sigFilePath(const QString &path);
    void sigOneTime(qulonglong ms);
    void sigRawTimeRange(double ms);
    void sigUpdateWave(bool redrawOnly);
    void sigUpdateTable();
    void sigReadStateNG();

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
    // A load's result (loadFile::ReadState): a file that cannot be played is
    // reported in a message and nothing of it is shown.
    void onReadData(int val);
    void onStart();
    void onReSet();
    void onClearData();
    void onSetOneData();
    void setPause();
    void setForward();
    void setBackward();
    void setSpeed(double ratio);
    void setTimeDiv(double secondsPerDivision, bool isInit);
    // Shows a frame (frames count from 1).
    void onUpdate(int boardNum);
    void updateRawTimeline();
    void onHarmonicIndex(int frame, int order);
    // A cancellable pop-up offers a Cancel button that stops the load.
    void showBusyDialog(const QString &text, bool cancellable = false);
    void hideBusyDialog();
    // A fetch of the instrument's files could not start or failed: nothing is loaded.
    void onCopyFailed(const QString &reason);
    // Cancel on the "Copying..." pop-up: the load stops, as after ReSet.
    void onCancelLoad();

private:
    void buildWindow();
    void onConvertEnd(bool success);
    // A raw record that cannot be read ends the playback with a message.
    void stopAtUnreadableRawRecord(int frame);
    qint64 fileFrames() const;
    double updateIntervalMs() const;
    static QString rawTimeText(qint64 frame);

    ReplayTitle *m_title = nullptr;
    ReplayTable *m_table = nullptr;
    WavePlot *m_wavePlot = nullptr;
    ReadWorker *m_worker = nullptr;
    double m_speedRatio = 1.0;
    int m_shownFrame = 0;
    qint64 m_rawStartFrame = -1;
    qint64 m_rawEndFrame = -1;
    BusyDialog *m_busyDialog = nullptr;
    std::unique_ptr<loadFile> m_loader;
    int m_replayType = NumericAndWave;
    QString m_localPath;
    QString m_chosenPath;
    bool m_fetchInProgress = false;
    bool m_configFetched = false;
    int m_rawFileNumber = -1;
};
