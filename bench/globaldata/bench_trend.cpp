// Cost of one trend update as the session delivers it: sixteen trends of 1092
// point values and 1092 point times, then the spans and the base times, each
// packet handed to the trend model while the trend window is there to repaint.
#include "AllocationCounter.h"
#include "GPowerAnalyzer.h"
#include "GcfgDataTrend.h"
#include "PacketFormat.h"
#include "Settings.h"
#include "TrendWindowHost.h"

#include <benchmark/benchmark.h>

#include <QSettings>
#include <QTemporaryDir>
#include <QtEndian>

#include <cstring>
#include <memory>

namespace {

constexpr int Points = GcfgDataTrend::ScreenPoints;

// Counts the repaint requests; the trend window would call QWidget::update.
class RepaintCounter : public TrendWindowHost
{
public:
    View *settingView() override { return nullptr; }
    void refresh() override {}
    void requestRepaint() override { ++repaints; }
    long repaints = 0;
};

// For values and times the status field carries the trend number; the spans and base times packets
// hold all trends at once and pass 0.
QByteArray packet(qint32 subType, quint32 status, const QByteArray &payload)
{
    return PacketFormat::buildPacket(0, PacketFormat::DataPacket, subType, status, payload);
}

// T must be 4 or 8 bytes wide, since its bits pass through an unsigned integer of that width.
// Callers name T explicitly because it cannot be deduced from a lambda; the lambda must capture
// nothing to convert to the function pointer.
template <typename T>
QByteArray littleEndianArray(int count, T (*valueAt)(int))
{
    // Left uninitialized because the loop writes every byte.
    QByteArray bytes(count * int(sizeof(T)), Qt::Uninitialized);
    for (int j = 0; j < count; ++j) {
        T value = valueAt(j);
        typename std::conditional<sizeof(T) == 8, quint64, quint32>::type bits;
        std::memcpy(&bits, &value, sizeof bits);
        qToLittleEndian(bits, bytes.data() + j * int(sizeof(T)));
    }
    return bytes;
}

class TrendSetUp
{
public:
    // The order matters: setPath affects only QSettings objects created after it, so it precedes
    // Settings and keeps the run's files in the temporary folder. The packets are built here once,
    // so that their construction is not measured.
    TrendSetUp()
    {
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_dir.path());
        Settings::prepareInstance(1);
        m_settings.reset(new Settings);
        model.reset(new GcfgDataTrend);
        model->cfgDataInit();
        TrendWindowHost::setCurrent(&window);

        // Sixteen trends give 32 packets, and the spans and base times bring one update to 34. The
        // point times step by 500, from 0 to 545500 for the last of 1092 points.
        for (int trend = 0; trend < GcfgDataTrend::TrendCount; ++trend) {
            packets << packet(GcfgDataTrend::ValuesSubType, quint32(trend),
                              littleEndianArray<double>(Points, [](int j) { return 10.0 + j; }));
            packets << packet(GcfgDataTrend::TimesSubType, quint32(trend),
                              littleEndianArray<quint32>(Points, [](int j) { return quint32(j) * 500u; }));
        }
        packets << packet(GcfgDataTrend::SpansSubType, 0,
                          littleEndianArray<double>(GcfgDataTrend::TrendCount, [](int j) { return 1000.0 * j; }));
        packets << packet(GcfgDataTrend::BaseTimesSubType, 0,
                          littleEndianArray<qint64>(GcfgDataTrend::TrendCount,
                                                    [](int j) { return qint64(1700000000000LL + j); }));
    }

    // The host pointer refers to the window member, so it is cleared before that member is
    // destroyed.
    ~TrendSetUp() { TrendWindowHost::setCurrent(nullptr); }

    void deliverUpdate()
    {
        for (QByteArray &bytes : packets)
            model->onUpdateTrend(reinterpret_cast<PACKET_DATA_S *>(bytes.data()));
    }

    std::unique_ptr<GcfgDataTrend> model;
    RepaintCounter window;
    QList<QByteArray> packets;

private:
    // Declared before m_settings and therefore destroyed after it, so the folder is still there
    // while the settings object closes.
    QTemporaryDir m_dir;
    std::unique_ptr<Settings> m_settings;
};

void BM_TrendUpdate(benchmark::State &state)
{
    // Kept across repeated calls of this function, so the repaint counter keeps growing and has to
    // be read as a difference.
    static TrendSetUp setUp;
    // The first update sizes the queues; from then on they are refilled in place.
    setUp.deliverUpdate();
    const long repaintsBefore = setUp.window.repaints;
    const long before = allocationCount();
    for (auto _ : state) {
        setUp.deliverUpdate();
        benchmark::ClobberMemory();
    }
    state.counters["allocs_per_update"] = double(allocationCount() - before) / double(state.iterations());
    // Trend 15 is the last one, so its size shows whether the values packets were taken in up to
    // the end.
    state.counters["points"] = double(setUp.model->trendValues(15).size());
    state.counters["repaints_per_update"] =
        double(setUp.window.repaints - repaintsBefore) / double(state.iterations());
}
BENCHMARK(BM_TrendUpdate)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
