#pragma once

#include "LvrtAxis.h"
#include "WinLVRT_Plotter.h"

#include <QPointer>
#include <QTimer>
#include <QVector>
#include <QWidget>

#include <array>

class LvrtExportView;
class LvrtResetDialog;
class LvrtSettingView;
class MeasureWindowHost;
class QFrame;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QProgressBar;
class QPushButton;
class QVBoxLayout;
class SaveLoadProgress;

// The LVRT (low-voltage ride-through) window. From it the user starts a
// capture on the instrument and follows its progress; once the store module
// has converted the capture into its LVRT record, or a data file has been
// loaded into that record, four plot strips show it with one time axis, one
// zoom, one pair of reference lines and one pair of cursors. The window keeps
// that shared state and applies it to every strip; the strips only ask.
// The session creates the window once, at the first complete data frame, and
// hands it to the main window.
class WinLVRT : public QWidget
{
    Q_OBJECT

public:
    static constexpr int StripCount = WinLVRT_Plotter::PlotCount;
    static constexpr int TimerIntervalMs = 1000;
    // A capture spans ten divisions of the time per division.
    static constexpr int DivisionsPerCapture = 10;
    // Stretching shows the middle half of the visible part.
    static constexpr double StretchMargin = 0.25;

    explicit WinLVRT(QWidget *parent = nullptr, MeasureWindowHost *host = nullptr);
    // Deletes the settings and export views first, taking them back from the LVRT model.
    ~WinLVRT() override;

    // Closes the settings and export pages and the acquisition dialog, and
    // stops the progress count.
    void closePopups();
    // Re-applies the window's texts, its pages' and its dialog's in the language in force.
    void retranslate();

    // "mm:ss" of a number of seconds: 125 reads "02:05".
    static QString timeText(int seconds);

    QPushButton *startButton() const { return m_startButton; }
    QPushButton *resetButton() const { return m_resetButton; }
    QPushButton *exportButton() const { return m_exportButton; }
    // The button that saves captured LVRT data; the main window disables it
    // when it shows the window.
    QPushButton *saveButton() const { return m_saveButton; }
    QPushButton *loadButton() const { return m_loadButton; }
    QPushButton *stretchButton() const { return m_stretchButton; }
    QPushButton *shrinkButton() const { return m_shrinkButton; }
    QProgressBar *progressBar() const { return m_progressBar; }
    QLabel *progressCaption() const { return m_progressLabel; }
    QLabel *timeLabel() const { return m_timeLabel; }
    WinLVRT_Plotter *plotter(int index) { return &m_plotters[index]; }
    // The zoom steps, the newest last; the first is the whole capture.
    const QVector<Axis> &zoomHistory() const { return m_axisHistory; }
    LvrtResetDialog *acquisitionDialog() const;
    LvrtSettingView *settingView() const { return m_settingView; }
    LvrtExportView *exportView() const { return m_exportView; }
    // Counts the seconds of a capture on the progress bar.
    QTimer *acquisitionTimer() const { return m_timer; }
    int elapsedSeconds() const { return m_elapsedSeconds; }
    // The marks placed in the four strips together.
    int markCount() const { return m_markCount; }
    // The main window's part the plot strips follow its size through.
    MeasureWindowHost *host() const { return m_host; }
    // The progress dialogs of the CSV export and of the data file's save and load.
    SaveLoadProgress *exportProgress() const { return m_exportProgress; }
    SaveLoadProgress *saveLoadProgress() const { return m_saveLoadProgress; }

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;

private slots:
    void setReferenceLinePosition(int index, double pos);
    void resetReferenceLinePosition();
    void setLvrtPlotterAxis(Axis axis);
    void slotUpdateDivTime();
    void slotUpdateFuncMap();
    void slotStart();
    void slotReset();
    void slotStop();
    void slotStretch();
    void slotShrink();
    void slotInit();
    void hideDialog();
    void slotExport();
    void slotSaveData();
    void slotLoadData();
    void slotTimeOut();
    void slotLvrtCalcFinished();
    void slotLoadStarted();
    void slotSetCursorStatus(bool state);
    void slotSetCursorPos(QPointF point, int index);
    void onMarkMaxCountChanged(int n);
    // While a data file loads into the record no strip reads it and no
    // capture, save, load or export starts; a load that fails before it
    // touches the record leaves the window as it was.
    void slotLoadingChanged(bool loading);

private:
    void createWidgets();
    void setTexts();
    void applyStyles();
    void layOutWidgets();
    void makeConnections();
    // Back to idle after the store module refused to start its run.
    void abandonStart(bool lvrtModeBefore);
    void showElapsed();
    int captureSeconds() const;

    MeasureWindowHost *m_host;
    QGridLayout *m_gridLayout = nullptr;
    QVBoxLayout *m_boxLayout = nullptr;
    QHBoxLayout *m_topLayout = nullptr;
    QFrame *m_topFrame = nullptr;
    QVBoxLayout *m_plotLayout = nullptr;

    QPushButton *m_startButton = nullptr;
    QPushButton *m_resetButton = nullptr;
    QPushButton *m_exportButton = nullptr;
    QPushButton *m_saveButton = nullptr;
    QPushButton *m_loadButton = nullptr;
    QPushButton *m_stretchButton = nullptr;
    QPushButton *m_shrinkButton = nullptr;
    QProgressBar *m_progressBar = nullptr;
    QLabel *m_progressLabel = nullptr;
    QLabel *m_timeLabel = nullptr;

    QVector<Axis> m_axisHistory;
    std::array<WinLVRT_Plotter, StripCount> m_plotters;
    // Parented to the main window, which deletes it when it goes first.
    QPointer<LvrtResetDialog> m_resetDialog;
    LvrtSettingView *m_settingView = nullptr;
    LvrtExportView *m_exportView = nullptr;
    QTimer *m_timer = nullptr;
    int m_elapsedSeconds = 0;
    int m_markCount = 0;
    SaveLoadProgress *m_exportProgress = nullptr;
    SaveLoadProgress *m_saveLoadProgress = nullptr;
    // The window as a load found it.
    struct BeforeLoad
    {
        bool start = false;
        bool save = false;
        bool load = false;
        bool exportData = false;
        bool stripsDrawn = false;
        int status = 0;
    };
    BeforeLoad m_beforeLoad;
    // The loaded header has been applied: the load's own signals set the window.
    bool m_loadApplied = false;
};
