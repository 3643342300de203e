#include "ReadWorker.h"

#include <QTimer>

#include <algorithm>
#include <climits>
#include <cmath>

ReadWorker::ReadWorker(QObject *parent)
    : QObject(parent), timer(new QTimer(this))
{
    timer->setTimerType(Qt::PreciseTimer);
    timer->stop();
    connect(timer, &QTimer::timeout, this, &ReadWorker::onRun);
}

ReadWorker::~ReadWorker()
{
    timer->stop();
    timer->deleteLater();
    timer = nullptr;
}

int ReadWorker::intervalFor(double baseMs, double ratio)
{
    // A zero, negative or non-finite ratio has no interval: dividing by it
    // would stop playback or overflow the interval.
    if (!(ratio > 0.0) || !std::isfinite(ratio) || !std::isfinite(baseMs))
        return -1;
    const double ms = baseMs / ratio;
    if (ms >= double(INT_MAX))
        return INT_MAX;
    return std::max(1, int(ms));
}

void ReadWorker::onRun()
{
    int step = 1;
    const int tick = interval;
    const int needed = frameTime;
    // Showing a frame took longer than a tick: skip frames rather than fall behind.
    if (tick < needed)
        step = needed / tick;
    int frame = currentFrame.fetch_add(step) + step;
    const int total = totalFrames;
    if (total > 0 && frame > total) {
        frame = total;
        currentFrame = frame;
    }
    emit sigRunNextUI(frame);
}

void ReadWorker::setPause()
{
    timer->stop();
}

void ReadWorker::setStop()
{
    if (timer->isActive())
        timer->stop();
}

void ReadWorker::setStart()
{
    timer->start(interval);
}

void ReadWorker::setReStart()
{
    setStop();
    currentFrame = 0;
    frameTime = UnknownFrameTime;
}

void ReadWorker::setForward()
{
    setStop();
    // The total bounds the step even while unknown (-1): the window ignores such a frame.
    const int frame = std::min(currentFrame + 1, int(totalFrames));
    currentFrame = frame;
    emit sigNextUI(frame);
}

void ReadWorker::setBackward()
{
    setStop();
    const int frame = std::max(currentFrame - 1, 1);
    currentFrame = frame;
    emit sigNextUI(frame);
}

void ReadWorker::setSpeed(double baseMs, double ratio)
{
    if (!timer)
        return;
    const int ms = intervalFor(baseMs, ratio);
    if (ms < 0)
        return;
    interval = ms;
    if (timer->isActive()) {
        timer->stop();
        timer->start(ms);
    }
}

void ReadWorker::onOneTime(qulonglong ms)
{
    // The window's all-ones value means "not measured".
    frameTime = ms > qulonglong(INT_MAX) ? UnknownFrameTime : int(ms);
}

void ReadWorker::setBoardNumRange(qlonglong frame)
{
    currentFrame = int(frame);
}

void ReadWorker::setNumSum(int count)
{
    totalFrames = count;
}
