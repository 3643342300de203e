#pragma once

#include "widget/TabWidgets.h"

#include <QPair>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QWidget>

class GcfgDataFlicker;
class MeasureWindowHost;
class QFrame;
class QGridLayout;
class QLabel;
class QProgressBar;
class QPushButton;
class QVBoxLayout;
class WinFlickerCPF;
class WinFlickerIFS;
class WinFlickerNumeric;
class WinFlickerSetting;

// The flicker measurement window, as the instrument's flicker screen: a
// run-control bar (Start, Reset, Initialize, the count and interval progress
// and the run status) above the page the flicker model's display type
// chooses. The run state belongs to the instrument and the model; the window
// turns the user's presses into model operations and follows what the
// instrument reports. The session creates it once, at the first complete
// data frame, and hands it to the main window.
class WinFlicker : public QWidget
{
    Q_OBJECT

public:
    // Start comes back this often after a finished dmax run, unless a new run began.
    static constexpr int ReEnableIntervalMs = 2000;
    // The status texts, by status index.
    enum StatusIndex { StatusCompleted, StatusReset, StatusReady, StatusRunning, StatusInitializing, StatusCount };
    enum Page { NumericPage, IfsPage, CpfPage };

    explicit WinFlicker(QWidget *parent = nullptr, MeasureWindowHost *host = nullptr);
    ~WinFlicker() override;

    // Pass (true) or fail of a judgement item, as the numeric page's tables judged it.
    bool getItemResult(int element, int item);
    bool getPeriodItemResult(int element, int item, int periodIndex);
    bool getTotalResult();

    void closeSettingWidget();
    // Re-applies the window's texts in the language in force; an initializing
    // status keeps its dots.
    void retranslate();

    // Test seam: the re-enable timer runs this often instead of every 2 s.
    void setReEnableInterval(int milliseconds) { m_reEnableTimer.setInterval(milliseconds); }
    bool isReEnableTimerActive() const { return m_reEnableTimer.isActive(); }

    QPushButton *startButton() const { return m_start; }
    QPushButton *resetButton() const { return m_reset; }
    QPushButton *initializeButton() const { return m_initialize; }
    QProgressBar *countBar() const { return m_countBar; }
    QProgressBar *intervalBar() const { return m_intervalBar; }
    QLabel *countValue() const { return m_countValue; }
    QLabel *intervalValue() const { return m_intervalValue; }
    QLabel *statusLabel() const { return m_status; }
    WinFlickerNumeric *numericPage() const { return m_numericPage; }
    // A frame's repaint: only the parts whose content the frame changed (the
    // labels and plots follow the model's own signals).
    void repaintValues();
    WinFlickerIFS *ifsPage() const { return m_ifsPage; }
    WinFlickerCPF *cpfPage() const { return m_cpfPage; }
    WinFlickerSetting *settingsPage() const;
    const QStackedWidget *pageStack() const { return &m_pageStack; }

public slots:
    void slotChangeFlickerWin();
    void slotChangeMeasureMode();
    void slotChangeIntervalF();
    void slotChangeIntervalD();
    void slotChangeCountF(int count);
    void slotChangeCountD();
    void slotChangeProgressbarRangF();
    void slotChangeProgressbarRangD();
    void slotResetCountAndInterval();
    void slotStatusReset();
    void slotStatusInitialize();
    void slotStatusReady();
    void slotStatusRun();
    // Refreshes the bars, the count and interval texts and the status from the model.
    void slotUpdateInfoDisplay();
    void slotUserReset();
    void slotUserInitialize();
    void slotUserRun();
    // Enables or disables Start and Initialize together.
    void handleUIStatus(bool status);

signals:
    void sigInit();
    void sigStart();
    void sigReset();

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;

private slots:
    void changeFlickerStatus();
    void onInitFlicker();
    void onStartFlicker();
    void onResetFlicker();
    void onInitStartChanged();
    void onDmaxReady();
    void onSetMoveTo();
    void onTimeOut();
    void onFlickerStateChanged();

private:
    void createWidgets(MeasureWindowHost *host);
    void setTexts();
    void layOutWidgets();
    void makeConnections();
    void changeStatus();
    void showStatus(int index, const QString &text, const QString &colour);
    void setRunButtonsEnabled(bool enabled);
    void stopReEnableTimer();
    void setStartFlag(bool set);
    void setCountText(int done, int total);
    void setIntervalText(int elapsedSeconds, int totalSeconds);
    void setBarRanges(int countMaximum, int intervalMaximum);
    // In the order of StatusIndex.
    static QStringList translatedStatusTexts();
    bool isDmaxMode() const;
    // The displayed element's measurement has completed.
    bool isCompleted() const;

    GcfgDataFlicker *m_model;
    QGridLayout *m_mainLayout = nullptr;
    QVBoxLayout *m_boxLayout = nullptr;
    QGridLayout *m_topLayout = nullptr;
    QFrame *m_topFrame = nullptr;
    StackedWidget m_pageStack;
    WinFlickerNumeric *m_numericPage = nullptr;
    WinFlickerIFS *m_ifsPage = nullptr;
    WinFlickerCPF *m_cpfPage = nullptr;
    QPushButton *m_start = nullptr;
    QPushButton *m_reset = nullptr;
    QPushButton *m_initialize = nullptr;
    QProgressBar *m_countBar = nullptr;
    QProgressBar *m_intervalBar = nullptr;
    QLabel *m_countCaption = nullptr;
    QLabel *m_countValue = nullptr;
    QLabel *m_intervalCaption = nullptr;
    QLabel *m_intervalValue = nullptr;
    QLabel *m_status = nullptr;
    // A top-level panel of its own, deleted with the window unless the main
    // window, which adopts it when it first shows, has deleted it before.
    QPointer<WinFlickerSetting> m_settingsPage;
    // The dots the initializing status shows, so that a language change keeps them.
    QString m_initializingDots;
    bool m_startFlag = false;
    bool m_initForStart = false;
    QTimer m_reEnableTimer;
    int m_lastStatus = 0;
    int m_lastCount = 0;
    bool m_running = false;
    int m_statusIndex = StatusCompleted;
    QStringList m_statusTexts;
    // What the count and interval texts show, so that a frame that changes
    // neither formats nothing; {-1, -1} after a text of another form.
    QPair<int, int> m_shownCount{-1, -1};
    QPair<int, int> m_shownInterval{-1, -1};
};
