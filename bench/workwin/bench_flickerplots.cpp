// Cost of one repaint of the flicker window's plots at their busiest: the IFS
// plot with eight curves of 7,500 samples at 1400 × 700, smooth and jagged,
// and the CPF plot with sixteen curves of 1,500 points.
#include "BareWidget.h"
#include "BenchSetUp.h"
#include "FlickerRecords.h"
#include "GcfgDataFlicker.h"
#include "WinFlickerCPF.h"
#include "WinFlickerIFS.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <cstring>
#include <memory>

namespace {

using Flicker = GcfgDataFlicker;

constexpr int IfsMaximum = 1000;
constexpr int CpfPoints = 1500;
constexpr int Period = 3;

// One flicker data packet as the session hands it to the model.
void deliver(Flicker &model, qint32 subType, const QByteArray &payload)
{
    PACKET_DATA_S header = {};
    header.type = PacketFormat::DataPacket;
    header.subType = subType;
    header.length = quint32(payload.size());
    QByteArray packet(reinterpret_cast<const char *>(&header), int(sizeof header));
    packet += payload;
    model.onRecevicePackets(reinterpret_cast<PACKET_DATA_S *>(packet.data()));
}

// A triangle of a third of the height; jagged, neighbouring samples differ by
// up to a sixth of the height.
QVector<float> ifsRun(int element, bool jagged)
{
    QVector<float> samples = FlickerRecords::ifsTriangle(Flicker::IfsSampleCapacity, IfsMaximum / 3.0f, element * 97);
    if (!jagged)
        return samples;
    quint32 noise = 12345u + quint32(element);
    for (float &sample : samples) {
        noise = noise * 1103515245u + 12345u;
        sample += float(int((noise >> 16) % 167u)) - 83.0f + IfsMaximum / 3.0f;
    }
    return samples;
}

// Eight elements running in flicker mode, every graph shown.
class FlickerPlotsSetUp
{
public:
    FlickerPlotsSetUp()
    {
        GsysElementNormal *elements[GlobalData::ElementCount];
        makeElementObjects(elements);
        bindAnalyzerObjects(elements);
        applyEightElementConfig();

        model.reset(new Flicker);
        model->cfgDataInit();
        model->setOperate(Flicker::OperateInitialize);
        model->setOperate(Flicker::OperateStart);
        model->setIFSMax(IfsMaximum);
        model->setIFSDisplayedAll(true);
        model->setCPFDisplayedAll(true);
        for (int graph = 0; graph < Flicker::CpfGraphCount; ++graph)
            model->setCPFElement(graph, graph % Flicker::ElementCount);

        // The period in progress, the finished periods' point counts, then
        // each element's curve of the period before.
        deliver(*model, Flicker::CountSubType, FlickerRecords::count(Period, 1, false));
        QList<FlickerRecords::Period> periods;
        for (int p = 0; p < Period; ++p) {
            FlickerRecords::Period period;
            period.periodNumber = p;
            period.cpfPointCount = CpfPoints;
            periods << period;
        }
        deliver(*model, Flicker::PeriodTableSubType, FlickerRecords::table(periods));
        QByteArray curves;
        for (int e = 0; e < Flicker::ElementCount; ++e)
            curves += FlickerRecords::cpfCurve(CpfPoints);
        deliver(*model, Flicker::CpfSubType, curves);

        cpf.reset(new WinFlickerCPF);
        cpf->resize(1400, 700);
        ifs.reset(new WinFlickerIFS);
        ifs->resize(1400, 700);
    }

    void fillIfs(bool jagged)
    {
        QList<QVector<float>> runs;
        for (int e = 0; e < Flicker::ElementCount; ++e)
            runs << ifsRun(e, jagged);
        deliver(*model, Flicker::IfsSubType, FlickerRecords::ifsPayload(runs));
    }

    std::unique_ptr<Flicker> model;
    std::unique_ptr<WinFlickerCPF> cpf;
    std::unique_ptr<WinFlickerIFS> ifs;

private:
    BenchSettingsStore m_store;
};

FlickerPlotsSetUp &setUp()
{
    static FlickerPlotsSetUp fixture;
    return fixture;
}

// Reports the allocations of a paint, and those left once the toolkit's own
// share (a bare widget rendered as often) is taken off.
void paint(benchmark::State &state, QWidget &plot)
{
    QImage image(plot.size(), QImage::Format_ARGB32_Premultiplied);
    plot.render(&image);
    const long before = allocationCount();
    for (auto _ : state) {
        plot.render(&image);
        benchmark::ClobberMemory();
    }
    const long paintAllocations = allocationCount() - before;

    const long toolkitAllocations = bareRenderAllocations(image, long(state.iterations()));
    const double iterations = double(state.iterations());
    state.counters["allocs_per_paint"] = double(paintAllocations) / iterations;
    state.counters["plot_allocs_per_paint"] = double(paintAllocations - toolkitAllocations) / iterations;
}

void BM_PaintIfsEightSmoothCurves(benchmark::State &state)
{
    FlickerPlotsSetUp &fixture = setUp();
    fixture.fillIfs(false);
    paint(state, *fixture.ifs);
}
BENCHMARK(BM_PaintIfsEightSmoothCurves)->Unit(benchmark::kMillisecond);

void BM_PaintIfsEightJaggedCurves(benchmark::State &state)
{
    FlickerPlotsSetUp &fixture = setUp();
    fixture.fillIfs(true);
    paint(state, *fixture.ifs);
}
BENCHMARK(BM_PaintIfsEightJaggedCurves)->Unit(benchmark::kMillisecond);

void BM_PaintCpfSixteenCurves(benchmark::State &state)
{
    paint(state, *setUp().cpf);
}
BENCHMARK(BM_PaintCpfSixteenCurves)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    useOffscreenPlatformUnlessSet();
    QApplication app(argc, argv);
    return runRegisteredBenchmarks(argc, argv);
}
