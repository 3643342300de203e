#pragma once

#include <QObject>

#include <atomic>

class QTimer;

// The replay's playback clock: each tick advances the frame number, by more
// than one frame when showing a frame took longer than the tick, and asks the
// replay window to show it. It holds no data. The window reads and sets the
// atomics directly between ticks; everything runs on the GUI thread.
class ReadWorker : public QObject
{
    Q_OBJECT

public:
    static constexpr int InitialInterval = 500;
    static constexpr int UnknownFrameTime = -1;
    static constexpr int UnknownTotal = -1;

    explicit ReadWorker(QObject *parent = nullptr);
    ~ReadWorker() override;

    // The tick interval for a base time in ms and a speed ratio: base / ratio
    // truncated, at least 1 ms. -1 for a ratio that is not a positive finite
    // number, which leaves the interval as it was.
    static int intervalFor(double baseMs, double ratio);

    std::atomic<int> currentFrame{0};
    std::atomic<int> interval{InitialInterval};
    std::atomic<int> frameTime{UnknownFrameTime};
    QTimer *timer = nullptr;
    std::atomic<int> totalFrames{UnknownTotal};

signals:
    // A frame chosen by a single step.
    void sigNextUI(int frame);
    // The frame a tick reached; the result is not used.
    bool sigRunNextUI(int frame);

public slots:
    void onRun();
    void setPause();
    void setStop();
    void setStart();
    void setReStart();
    void setForward();
    void setBackward();
    void setSpeed(double baseMs, double ratio);
    void onOneTime(qulonglong ms);
    void setBoardNumRange(qlonglong frame);
    void setNumSum(int count);
};
