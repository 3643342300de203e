// Cost of one X-Y set as the session delivers it: six scale records and six
// sample arrays of 10,000 samples, the last array of each half publishing the
// set to the display series and asking the window to repaint.
#include "BenchSetUp.h"
#include "GXYViewDataManager.h"
#include "PacketFormat.h"
#include "XyWindowHost.h"

#include <QtEndian>

#include <cstring>
#include <memory>

namespace {

using Xy = GXYViewDataManager;

// Counts the repaint requests; the X-Y window would call QWidget::update.
class RepaintCounter : public XyWindowHost
{
public:
    void updatePlot() override { ++repaints; }
    long repaints = 0;
};

QByteArray packet(qint32 subType, quint32 index, const QByteArray &payload)
{
    return PacketFormat::buildPacket(0, PacketFormat::DataPacket, subType, index, payload);
}

QByteArray floatsPayload(int count, float first)
{
    QByteArray bytes(count * int(sizeof(float)), Qt::Uninitialized);
    for (int j = 0; j < count; ++j) {
        const float value = first + 0.25f * float(j);
        quint32 bits;
        std::memcpy(&bits, &value, sizeof bits);
        qToLittleEndian(bits, bytes.data() + j * int(sizeof bits));
    }
    return bytes;
}

class XySetUp
{
public:
    XySetUp()
        : model(new Xy)
    {
        XyWindowHost::setCurrent(&window);
        for (int index = 0; index < Xy::SeriesCount; ++index)
            packets << packet(Xy::FloatScaleSubType, quint32(index), floatsPayload(4, 100.0f * float(index)));
        for (int index = 0; index < Xy::SeriesCount; ++index)
            packets << packet(Xy::SampleArraySubType, quint32(index), floatsPayload(Xy::MaxSamples, float(index)));
    }

    ~XySetUp() { XyWindowHost::setCurrent(nullptr); }

    void deliverSet()
    {
        for (QByteArray &bytes : packets)
            model->onUpdateXY(reinterpret_cast<PACKET_DATA_S *>(bytes.data()));
    }

private:
    // Made before the model, which reads its settings when it is built.
    BenchSettingsStore m_store;

public:
    std::unique_ptr<Xy> model;
    RepaintCounter window;
    QList<QByteArray> packets;
};

void BM_XySet(benchmark::State &state)
{
    static XySetUp setUp;
    // The first set sizes the series; from then on they are refilled in place.
    setUp.deliverSet();
    const long repaintsBefore = setUp.window.repaints;
    const long before = allocationCount();
    for (auto _ : state) {
        setUp.deliverSet();
        benchmark::ClobberMemory();
    }
    state.counters["allocs_per_set"] = double(allocationCount() - before) / double(state.iterations());
    state.counters["samples"] = double(setUp.model->displaySeries(5).sampleCount());
    state.counters["repaints_per_set"] = double(setUp.window.repaints - repaintsBefore) / double(state.iterations());
}
BENCHMARK(BM_XySet)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
