#pragma once

#include "ReplayTitleForm.h"

#include <QFrame>
#include <QString>

// The replay window's transport bar: the user picks the file, the replay
// type and the stepping mode, runs, pauses and steps the playback, sets the
// speed, the time per division, the harmonic order and the raw time range,
// resets and exports the shown record. It holds no data: every action is one
// of its signals, and the replay window tells it what to show through its
// slots. A button's handler is run by emitting the button's clicked(false),
// so it runs while the button is disabled too.
class ReplayTitle : public QFrame
{
    Q_OBJECT

public:
    // Replay types: the type box's index.
    enum Type { NumericAndWave = 0, Wave = 1, Numeric = 2, RawData = 3 };
    // Stepping modes: the mode box's index.
    enum Mode { Continuous = 0, Single = 1 };

    static constexpr const char *ResetRatioText = "x1";
    static constexpr const char *ResetTimeDivText = "1 ms";
    // A reset's raw range: one second.
    static constexpr double ResetRawLengthMs = 1000.0;

    explicit ReplayTitle(QWidget *parent = nullptr);

    // The raw-data time range in milliseconds.
    qint64 startTimeMs() const;
    qint64 endTimeMs() const;
    // Reruns the form's texts; the boxes keep their choices and no handler runs.
    void retranslate();

    const Ui::ReplayTitle &form() const { return ui; }

signals:
    void sigGetPath(bool checked);
    void sigPause();
    void sigForward();
    void sigBackward();
    void sigStart();
    void sigReSet();
    void sigClearData();
    void sigType(int type);
    void sigMode(int mode);
    void sigRatio(double ratio);
    void sigTimeDiv(double secondsPerDivision, bool isInit);
    void sigHarmonicIndex(int record, int order);
    void sigSavePath(int record, const QString &path);
    void updateRawTime();

public slots:
    void onReset();
    void onFilePath(const QString &path);
    void onBoardNum(int record);
    void onBoardTimeNum(const QString &time);
    void onStop();
    void setStopState();
    void setTimeDefaultValue(double lengthMs);
    void onReSave();
    void onRawTimeRange(double lengthMs);
    void onStartTime(int seconds);
    void onEndTime(int seconds);
    void onHarmonicIndex(int order);
    void onReadStateNG();

private:
    void applyInitialState();
    void connectControls();
    void toggleRun();
    void applyRunState();
    void start();
    void stepForward();
    void stepBackward();
    void onTypeChanged(int type);
    void onModeChanged(int mode);
    void onRatioChanged(int index);
    void onTimeDivChanged(int index);
    void emitRatio(const QString &text);
    void emitTimeDiv(const QString &text);
    // Runs a button's handler, disabled or not.
    static void runHandler(QPushButton *button);

    int type() const;
    int mode() const;
    bool showsNumeric() const;
    int shownCount() const;

    Ui::ReplayTitle ui;
    bool isRunning = false;
    int pauseCount = 0;
    int lastType = 0;
};
