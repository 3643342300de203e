// Continuous playback at "x1000" in the replay window, drawn offscreen, of a
// stored file of 20,000 frames of eight elements with 1,080 samples of both
// waves, the three wiring groups and the motor. Reported: the frames shown
// per second; the ticks (the clock's timer events, in which a frame is read,
// its texts and curves built and handed over and the plot redrawn), the first
// after the start apart, then the longest, median and 99th percentile of the
// others; the longest other event (the table's repaint among them); and the
// time to the end of the file against the clock's own pace of one frame per
// tick interval: frames the window cannot show in time are skipped, never
// queued.
#include "BenchSetUp.h"
#include "ComboBox.h"
#include "ReadWorker.h"
#include "Replay.h"
#include "ReplayFiles.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <vector>

namespace {

constexpr int Frames = 20000;
constexpr int Samples = 1080;
// Records of readings that differ, so every shown frame changes the table's texts.
constexpr int Variants = 4;
const QSize WindowSize(1280, 760);

// Times every event the application delivers from its event loop (nested
// deliveries count with the event around them), the ticks of one timer apart.
class TimedApplication : public QApplication
{
public:
    using QApplication::QApplication;

    bool notify(QObject *receiver, QEvent *event) override
    {
        if (m_depth > 0 || !m_tickTimer)
            return deliver(receiver, event);
        QElapsedTimer elapsed;
        elapsed.start();
        const bool result = deliver(receiver, event);
        const qint64 ns = elapsed.nsecsElapsed();
        if (receiver == m_tickTimer && event->type() == QEvent::Timer) {
            tickNs.push_back(ns);
            longestTickNs = std::max(longestTickNs, ns);
        }
        else
            longestOtherNs = std::max(longestOtherNs, ns);
        return result;
    }

    // Starts timing, with the ticks of `timer`; null stops it.
    void timeTicksOf(QObject *timer)
    {
        if (timer) {
            tickNs.clear();
            tickNs.reserve(Frames);
            longestTickNs = 0;
            longestOtherNs = 0;
        }
        m_tickTimer = timer;
    }

    qint64 longestTickNs = 0;
    qint64 longestOtherNs = 0;
    std::vector<qint64> tickNs;

private:
    bool deliver(QObject *receiver, QEvent *event)
    {
        ++m_depth;
        const bool result = QApplication::notify(receiver, event);
        --m_depth;
        return result;
    }

    QObject *m_tickTimer = nullptr;
    int m_depth = 0;
};

QTemporaryDir &benchDir()
{
    static QTemporaryDir dir;
    return dir;
}

const QString &fullFile()
{
    static const QString path = [] {
        const QString file = benchDir().filePath(QStringLiteral("full.ssf"));
        const ELEMENT_CONFIG_TYPE config = ReplayFiles::fullConfig(Samples, 0);
        DataBuilders::MeasurementBlockBuilder block;
        QList<QByteArray> records;
        for (int variant = 0; variant < Variants; ++variant) {
            ReplayFiles::fillReadings(block, variant, Samples);
            records << DataBuilders::storedRecord(block.block(), config);
        }
        if (!ReplayFiles::writeRepeatedStore(file, config, records, Frames))
            qFatal("cannot write %s", qPrintable(file));
        return file;
    }();
    return path;
}

template <typename Control>
Control *control(const Replay &replay, const char *name)
{
    auto *widget = replay.findChild<Control *>(QLatin1String(name));
    if (!widget)
        qFatal("the replay window has no %s", name);
    return widget;
}

// Runs the event loop until `done` or `timeoutMs` have passed; false on a timeout.
template <typename Done>
bool runUntil(Done done, qint64 timeoutMs)
{
    QElapsedTimer elapsed;
    elapsed.start();
    while (!done()) {
        if (elapsed.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    return true;
}

void BM_ReplayContinuousX1000(benchmark::State &state)
{
    auto *app = static_cast<TimedApplication *>(QCoreApplication::instance());
    const QString &path = fullFile();
    Replay replay;
    replay.resize(WindowSize);
    replay.show();
    replay.onFilePath(false, path);
    if (!runUntil([&] { return replay.worker()->totalFrames == Frames; }, 600000)) {
        state.SkipWithError("the file did not load");
        return;
    }
    ComboBox *ratio = control<ComboBox>(replay, "comboBox_ratio");
    ratio->setCurrentIndex(ratio->findText(QStringLiteral("x1000")));
    const int interval = replay.worker()->interval;

    int shown = 0;
    int lastFrame = 0;
    QObject::connect(replay.worker(), &ReadWorker::sigRunNextUI, &replay, [&](int frame) {
        ++shown;
        lastFrame = frame;
    });
    double seconds = 0;
    for (auto _ : state) {
        shown = 0;
        lastFrame = 0;
        app->timeTicksOf(replay.worker()->timer);
        QElapsedTimer elapsed;
        elapsed.start();
        control<QPushButton>(replay, "pushButton_start")->click();
        const bool ended = runUntil([&] { return !replay.worker()->timer->isActive(); }, 600000);
        seconds = elapsed.nsecsElapsed() / 1e9;
        app->timeTicksOf(nullptr);
        if (!ended || lastFrame != Frames) {
            state.SkipWithError("the end of the file was not reached");
            return;
        }
    }
    const double onTimeSeconds = double(Frames) * interval / 1000.0;
    state.counters["frames_shown_per_s"] = shown / seconds;
    state.counters["frames_skipped"] = Frames - shown;
    state.counters["longest_tick_ms"] = app->longestTickNs / 1e6;
    // The first tick after a start also makes the table's value cells, which
    // the start's clearing removed: reported apart from the ticks after it.
    std::vector<qint64> later(app->tickNs.begin() + std::min<std::size_t>(1, app->tickNs.size()), app->tickNs.end());
    state.counters["first_tick_ms"] = app->tickNs.empty() ? 0 : app->tickNs.front() / 1e6;
    if (!later.empty()) {
        std::sort(later.begin(), later.end());
        state.counters["later_ticks_longest_ms"] = later.back() / 1e6;
        state.counters["later_ticks_median_ms"] = later[later.size() / 2] / 1e6;
        state.counters["later_ticks_p99_ms"] = later[later.size() * 99 / 100] / 1e6;
    }
    state.counters["longest_other_event_ms"] = app->longestOtherNs / 1e6;
    state.counters["interval_ms"] = interval;
    state.counters["end_after_s"] = seconds;
    state.counters["end_due_after_s"] = onTimeSeconds;
}
BENCHMARK(BM_ReplayContinuousX1000)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    useOffscreenPlatformUnlessSet();
    TimedApplication app(argc, argv);
    // The replay's work folder goes where tests keep theirs, not into the user's.
    QStandardPaths::setTestModeEnabled(true);
    BenchSettingsStore store;
    GsysElementNormal *elements[GlobalData::ElementCount];
    makeElementObjects(elements);
    bindAnalyzerObjects(elements);
    return runRegisteredBenchmarks(argc, argv);
}
