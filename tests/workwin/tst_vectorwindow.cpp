// The vector plotter over a vector model fed through the data hub: where the
// phasors land and in which pens, which blocks and texts it writes for
// elements, groups and held wirings, its number formats, that its kept texts
// follow every change and that a repaint of an unchanged frame allocates
// nothing of its own.
#ifdef ZENTO_COUNTS_ALLOCATIONS
#include "AllocationCounter.h"
#endif
#include "EventCounter.h"
#include "GcfgDataVector.h"
#include "HubFixture.h"
#include "MeasureWindow.h"
#include "PaintCounter.h"
#include "PixelProbe.h"
#include "RangeWindow.h"
#include "RecordingPaintDevice.h"
#include "TestSupport.h"
#include "ValueFormat.h"
#include "WinNumeric.h"
#include "WinVector_Plotter.h"

#include <QImage>
#include <QPainter>
#include <QScreen>
#include <QtTest>

#include <cmath>
#include <limits>
#include <memory>

namespace {

using namespace DataBuilders;
using Plotter = WinVector_Plotter;

constexpr int Side = 600;
constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
const std::array<float, 5> BalancedAngles = {120.0f, 240.0f, 30.0f, 150.0f, 270.0f};

// The pixel of the colour farthest from the centre, and how many carry it.
struct Trace
{
    QPoint end;
    int pixels = 0;
};

Trace traceOf(const QImage &image, const QColor &colour)
{
    Trace trace;
    double farthest = -1.0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (!PixelProbe::carries(image.pixel(x, y), colour))
                continue;
            ++trace.pixels;
            const double distance = std::hypot(x - Side / 2, y - Side / 2);
            if (distance > farthest) {
                farthest = distance;
                trace.end = QPoint(x, y);
            }
        }
    }
    return trace;
}

// What the texts of a plot are made of, changed one at a time.
enum class TextChange { Reading, Resolution, VoltageScale, HeldWiring };

#ifdef ZENTO_COUNTS_ALLOCATIONS
// Paints nothing: what the toolkit itself allocates to paint any widget.
class BareWidget : public QWidget
{
protected:
    void paintEvent(QPaintEvent *) override { QPainter painter(this); }
};
#endif

// The region of the last painting of the widget it watches.
class PaintedRegion : public QObject
{
public:
    explicit PaintedRegion(QWidget *widget) { widget->installEventFilter(this); }
    QRegion region;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            region = static_cast<QPaintEvent *>(event)->region();
        return false;
    }
};

} // namespace

Q_DECLARE_METATYPE(TextChange)

class VectorWindowTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestEnvironment> m_env;
    std::unique_ptr<MeasurementBlockBuilder> m_frame;
    std::unique_ptr<RangeWindow> m_ranges;
    std::unique_ptr<WinNumeric> m_numeric;
    std::unique_ptr<GcfgDataVector> m_vector;
    std::unique_ptr<Plotter> m_plotter;

    // Elements 1-6 on the known ranges; ΣA 3P4W of 1-3, ΣB of 4-6 as given.
    void configure(ZentoWiringGroupType groupB)
    {
        ConfigTableBuilder config;
        for (int e = 0; e < 6; ++e) {
            config.element(e).trackRanges(e);
            config.board(e).voltageRangeCode = KnownVoltageRangeIndex;
            config.board(e).currentRangeCode = KnownCurrentRangeIndex;
        }
        config.wiringGroup(0, Wiring3P4W, {0, 1, 2}, Delta3P4W);
        config.wiringGroup(1, groupB, {3, 4, 5}, Delta3P3W3V3A);
        // The range tables follow the connected device.
        emit GPowerAnalyzer::instance()->sigDeviceConnected(QStringLiteral("R9-08"));
        HubFixture::sendConfig(config);
    }

    // Plot 1 on the item with the numeric display as given; every element's
    // fundamental as given, balanced groups.
    void show(int item, bool numeric, float u = 1.0f, float i = 1.0f, float phi = 30.0f,
              float unbalanceNegative = 0.25f)
    {
        m_vector->setItemGroupIndex(0, item);
        m_vector->setVectorInfoOn(numeric);
        for (int e = 0; e < 6; ++e)
            m_frame->fundamental(e, u, i, phi).rangeStatus(e, KnownVoltageRangeIndex, KnownCurrentRangeIndex);
        for (int g = 0; g < 2; ++g)
            m_frame->groupPhaseAngles(g, BalancedAngles, unbalanceNegative, 0.5f);
        HubFixture::sendFrame(*m_frame);
    }

    // As show, every phasor on the middle circle: two thirds of its element's peak range.
    void showAtTwoThirdsOfFullScale(int item)
    {
        float uPeak = 0.0f;
        float iPeak = 0.0f;
        GcfgDataVector::elementRanges(0, &uPeak, &iPeak);
        QVERIFY(uPeak > 0.0f && iPeak > 0.0f);
        show(item, false, uPeak * 2.0f / 3.0f, iPeak * 2.0f / 3.0f);
    }

    QImage render()
    {
        QImage image(Side, Side, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::black);
        m_plotter->render(&image);
        return image;
    }

    // The plotter shown on a green parent window that paints its background.
    void putPlotterOn(QWidget *parent)
    {
        parent->setAutoFillBackground(true);
        QPalette palette = parent->palette();
        palette.setColor(QPalette::Window, QColor(10, 200, 30));
        parent->setPalette(palette);
        parent->resize(Side + 20, Side + 20);
        m_plotter->setParent(parent);
        m_plotter->move(10, 10);
        parent->show();
    }

    // As above, given back to the test when the returned guard goes.
    auto plotterOn(QWidget *parent)
    {
        putPlotterOn(parent);
        return qScopeGuard([this] { m_plotter->setParent(nullptr); });
    }

    std::unique_ptr<RecordingPaintDevice> recordTexts()
    {
        std::unique_ptr<RecordingPaintDevice> device(new RecordingPaintDevice(QSize(Side, Side)));
        device->record(m_plotter.get());
        return device;
    }

private slots:
    void initTestCase()
    {
        m_env.reset(new TestEnvironment);
        TestEnvironment::bindLiveAnalyzer();
        m_frame.reset(new MeasurementBlockBuilder);
        m_ranges.reset(new RangeWindow);
        m_numeric.reset(new WinNumeric);
        m_numeric->slotNoteFirstDataRecieved();
    }

    void init()
    {
        QVERIFY(m_env->writeSettingsFile("[GUI]\n"));
        m_vector.reset(new GcfgDataVector);
        m_vector->cfgDataInit();
        std::memset(&m_frame->block(), 0, sizeof(G_GLOBAL_DATA_TABLE_TYPE));
        m_frame->fillFrame();
        configure(Wiring3P3W3V3A);
        GglobalDataTable::instance()->setShownWindows(MW_VECTOR);
        m_plotter.reset(new Plotter);
        m_plotter->resize(Side, Side);
    }

    void cleanup()
    {
        GglobalDataTable::instance()->setShownWindows(0);
        m_plotter.reset();
        m_vector.reset();
    }

    void phasorsLandOnTheirPixels_data()
    {
        QTest::addColumn<float>("u");
        QTest::addColumn<float>("i");
        QTest::addColumn<float>("phi");
        QTest::addColumn<float>("uScale");
        QTest::addColumn<float>("iScale");
        QTest::addColumn<QPoint>("uEnd");
        QTest::addColumn<QPoint>("iEnd");
        // Magnitudes in thirds of the element's peak range: at coefficient 1,
        // 1 reaches the inner circle (75 px), 3 the outer one.
        QTest::newRow("U 1 on the inner circle, I 30 degrees behind")
            << 1.0f << 1.0f << 30.0f << 1.0f << 1.0f << QPoint(375, 300) << QPoint(364, 337);
        QTest::newRow("I 3 leading by 90 degrees: straight up to the outer circle")
            << 1.0f << 3.0f << -90.0f << 1.0f << 1.0f << QPoint(375, 300) << QPoint(300, 75);
        // Linked scales: currents take the voltage coefficient 2, not 5.
        QTest::newRow("sync on, U 2, I 5") << 1.0f << 1.0f << 30.0f << 2.0f << 5.0f << QPoint(450, 300)
                                           << QPoint(429, 375);
        // Only the part within the plot is drawn, the dotted one dot by dot.
        QTest::newRow("U and I far beyond the plot end at its edge")
            << 1.0f << 1.0f << 30.0f << 100.0f << 100.0f << QPoint(599, 300) << QPoint(599, 472);
    }
    void phasorsLandOnTheirPixels()
    {
        QFETCH(float, u);
        QFETCH(float, i);
        QFETCH(float, phi);
        QFETCH(float, uScale);
        QFETCH(float, iScale);
        QFETCH(QPoint, uEnd);
        QFETCH(QPoint, iEnd);
        m_vector->setVoltScale(0, uScale);
        m_vector->setCurrentScale(0, iScale);
        float uPeak = 0.0f;
        float iPeak = 0.0f;
        GcfgDataVector::elementRanges(0, &uPeak, &iPeak);
        QVERIFY(uPeak > 0.0f && iPeak > 0.0f);
        show(0, false, u * uPeak / 3.0f, i * iPeak / 3.0f, phi);
        const QImage image = render();

        // Element 1's voltage dotted yellow, its current solid green.
        const Trace voltage = traceOf(image, Plotter::colourOf(0));
        const Trace current = traceOf(image, Plotter::colourOf(1));
        // A dotted line's last dot may fall a gap short of its end.
        QVERIFY2((voltage.end - uEnd).manhattanLength() <= 5,
                 qPrintable(QStringLiteral("U ends at %1,%2").arg(voltage.end.x()).arg(voltage.end.y())));
        QVERIFY2((current.end - iEnd).manhattanLength() <= 2,
                 qPrintable(QStringLiteral("I ends at %1,%2").arg(current.end.x()).arg(current.end.y())));
        const double uLength = std::hypot(uEnd.x() - 300, uEnd.y() - 300);
        const double iLength = std::hypot(iEnd.x() - 300, iEnd.y() - 300);
        QVERIFY2(voltage.pixels < 0.7 * uLength, "the voltage is dotted");
        QVERIFY2(current.pixels >= 0.75 * iLength, "the current is solid");
        QCOMPARE(Plotter::colourOf(0), QColor(QStringLiteral("#EFEA3A")));
        QCOMPARE(Plotter::colourOf(1), QColor(QStringLiteral("#6AB82D")));
        QCOMPARE(Plotter::colourOf(Plotter::FlaggedKey), QColor(QStringLiteral("#E4007F")));
    }

    void twoPairLayoutLeavesTheThirdPhaseOut()
    {
        // ΣB 3P3W of elements 4-6: slots 2 and 5 (element 6) are not drawn.
        configure(Wiring3P3W);
        showAtTwoThirdsOfFullScale(9);
        const QImage image = render();
        QVERIFY(traceOf(image, Plotter::colourOf(6)).pixels > 0);
        QVERIFY(traceOf(image, Plotter::colourOf(9)).pixels > 50);
        QCOMPARE(traceOf(image, Plotter::colourOf(10)).pixels, 0);
        QCOMPARE(traceOf(image, Plotter::colourOf(11)).pixels, 0);
    }

    void threeVoltageLayoutPensEachSlotByItsMember()
    {
        showAtTwoThirdsOfFullScale(9);
        const QImage image = render();
        // Element 6's voltage (slot 2) in its own voltage pen.
        QVERIFY(traceOf(image, Plotter::colourOf(10)).pixels > 0);
        QVERIFY(traceOf(image, Plotter::colourOf(11)).pixels > 50);
    }

    void scaleLabelsAndBlocksFollowRangesAndSwitch()
    {
        // Element 7 is not present: no ranges, no scale labels.
        show(6, false);
        QCOMPARE(recordTexts()->textList(), QStringList());
        show(0, false);
        float voltage = 0.0f;
        float current = 0.0f;
        GcfgDataVector::elementRanges(0, &voltage, &current);
        QVERIFY(voltage > 0.0f);
        QCOMPARE(recordTexts()->textList(), QStringList({Plotter::formatScaleValue(voltage) + "V",
                                                         Plotter::formatScaleValue(current) + "A"}));
        // An index no table holds: grid and scale labels only.
        m_vector->setItemGroupIndex(0, 12);
        m_vector->setVectorInfoOn(true);
        QCOMPARE(recordTexts()->textList(), QStringList());
        render();
    }

    void elementBlocksShowTheReadings()
    {
        show(0, true);
        const auto texts = recordTexts();
        const QString u = m_numeric->formatMeasureValue(1.0, false, 0, 0, false, QStringLiteral("V"));
        QVERIFY(!u.contains(InvalidValueMark));
        for (const QString &text : {QStringLiteral("Element1"), QStringLiteral("PLLE1:U1"),
                                    QStringLiteral("φU1-I1"), QStringLiteral("U1(1)"), "  =  " + u,
                                    QStringLiteral("λ1(1)"), "  =  " + Plotter::formatPowerFactor(m_frame->element(0).harmonics.records[1].lambda),
                                    QStringLiteral("  =  30.00 °"),
                                    "  =  " + Plotter::formatPllFrequency(m_frame->element(0).basic.freqU)})
            QVERIFY2(texts->find(text), qPrintable(text));
        QCOMPARE(texts->find(QStringLiteral("U1(1)"))->color, Plotter::colourOf(0));
        QCOMPARE(texts->find(QStringLiteral("I1(1)"))->color, Plotter::colourOf(1));
        QCOMPARE(texts->find(QStringLiteral("P1(1)"))->color, Plotter::neutralColour());
    }

    void heldWiringShowsTheHeldGroup()
    {
        QVERIFY(m_env->writeSettingsFile("[SYS]\nholdState=true\n[ELEMENT0]\nWiringID=1\nWiringType=2\n"
                                         "[ELEMENT1]\nWiringID=1\n"));
        show(8, true);
        const auto texts = recordTexts();
        QVERIFY(texts->find(QStringLiteral("  =  3P3W")));
        for (const char *name : {"φU1-I1", "φU1-I2", "φU1-U2", "U1(1)", "U2(1)"})
            QVERIFY2(texts->find(QString::fromUtf8(name)), name);
        for (const char *name : {"φU1-I3", "φU1-U3", "Unb(-)", "Unb(0)", "U3(1)", "  =  3P4W"})
            QVERIFY2(!texts->find(QString::fromUtf8(name)), name);
        // Four group values and fourteen readings, all dashes; nothing else after "  =  ".
        int dashes = 0;
        for (const auto &text : texts->texts()) {
            if (text.text.startsWith(QLatin1String("  =  ")) && text.text != QLatin1String("  =  3P3W")) {
                QCOMPARE(text.text, "  =  " + InvalidValueMark);
                ++dashes;
            }
        }
        QCOMPARE(dashes, 4 + 2 * Plotter::ReadingRows);
        // No vectors: only the grid, frame and texts.
        m_vector->setVectorInfoOn(false);
        QCOMPARE(traceOf(render(), Plotter::colourOf(1)).pixels, 0);
    }

    void threeVoltsThreeAmpsDropsTheZeroSequence()
    {
        show(9, true, 1.0f, 1.0f, 30.0f, NaN);
        const auto texts = recordTexts();
        QVERIFY(texts->find(QStringLiteral("  =  3V3A")));
        QVERIFY(!texts->find(QStringLiteral("Unb(0)")));
        const RecordingPaintDevice::DrawnText *unbalance = texts->find(QStringLiteral("Unb(-)"));
        QVERIFY(unbalance);
        bool dashed = false;
        for (const auto &text : texts->textsContaining(InvalidValueMark))
            dashed = dashed || qFuzzyCompare(text.position.y(), unbalance->position.y());
        QVERIFY(dashed);
        QVERIFY(texts->find(QStringLiteral("U4(1)")) && texts->find(QStringLiteral("U6(1)")));
        QVERIFY(texts->find(QStringLiteral("  =  120.00 °")));
    }

    void keptTextsFollowEveryChange_data()
    {
        QTest::addColumn<int>("item");
        QTest::addColumn<TextChange>("change");
        QTest::newRow("element reading") << 0 << TextChange::Reading;
        QTest::newRow("element resolution") << 0 << TextChange::Resolution;
        QTest::newRow("element voltage scale") << 0 << TextChange::VoltageScale;
        QTest::newRow("group reading") << 8 << TextChange::Reading;
        QTest::newRow("group resolution") << 8 << TextChange::Resolution;
        QTest::newRow("group held under another wiring") << 8 << TextChange::HeldWiring;
    }
    void keptTextsFollowEveryChange()
    {
        QFETCH(int, item);
        QFETCH(TextChange, change);
        show(item, true);
        const QStringList before = recordTexts()->textList();
        switch (change) {
        case TextChange::Reading:
            show(item, true, 2.0f, 0.5f, 45.0f, 0.75f);
            break;
        case TextChange::Resolution:
            QVERIFY(m_env->writeSettingsFile("[SYS]\nPRESOLUTION=4\n"));
            break;
        case TextChange::VoltageScale:
            m_vector->setVoltScale(0, 2.0f);
            break;
        case TextChange::HeldWiring:
            QVERIFY(m_env->writeSettingsFile("[SYS]\nholdState=true\n[ELEMENT0]\nWiringID=1\nWiringType=2\n"
                                             "[ELEMENT1]\nWiringID=1\n"));
            break;
        }
        const QStringList after = recordTexts()->textList();
        QVERIFY(after != before);
        // A plotter that never painted formats everything afresh.
        Plotter fresh;
        fresh.resize(Side, Side);
        RecordingPaintDevice device(QSize(Side, Side));
        device.record(&fresh);
        QCOMPARE(after, device.textList());
    }

#ifdef ZENTO_COUNTS_ALLOCATIONS
    void repaintOfAFrameAllocatesNothing_data()
    {
        QTest::addColumn<int>("item");
        QTest::addColumn<bool>("moving");
        QTest::newRow("element with readings") << 0 << false;
        QTest::newRow("wiring group with readings") << 8 << false;
        // Readings, angles and unbalances that change on every frame, in
        // values the plot has drawn before.
        QTest::newRow("element with moving readings") << 0 << true;
        QTest::newRow("wiring group with moving readings") << 8 << true;
    }
    void repaintOfAFrameAllocatesNothing()
    {
        if (!allocationCounterSeesMalloc())
            QSKIP("the address sanitizer owns malloc in this build");
        QFETCH(int, item);
        QFETCH(bool, moving);
        show(item, true);
        QImage image(Side, Side, QImage::Format_ARGB32_Premultiplied);
        constexpr int WarmFrames = 3;
        constexpr int CountedFrames = 20;
        struct Readings
        {
            float u, i, phi, unbalance;
        };
        const Readings readings[] = {{2.0f, 0.5f, 45.0f, 0.75f}, {0.5f, 1.5f, 200.0f, 0.125f},
                                     {1.25f, 0.75f, -30.5f, 0.5f}};
        // A frame: the model's refresh from the hub and one repaint.
        int frameCount = 0;
        const auto frame = [&](QWidget &widget) {
            if (moving) {
                const Readings &next = readings[frameCount++ % std::size(readings)];
                m_vector->setVectorInfoOn(true);
                for (int e = 0; e < 6; ++e)
                    m_frame->fundamental(e, next.u, next.i, next.phi);
                for (int g = 0; g < 2; ++g)
                    m_frame->groupPhaseAngles(g, BalancedAngles, next.unbalance, 0.5f);
                HubFixture::sendFrame(*m_frame);
            }
            m_vector->slotDataUpdate();
            widget.render(&image);
        };
        const auto framesCost = [&](QWidget &widget) {
            frameCount = 0;
            for (int warm = 0; warm < WarmFrames * int(std::size(readings)); ++warm)
                frame(widget);
            const long before = allocationCount();
            for (int counted = 0; counted < CountedFrames; ++counted)
                frame(widget);
            return allocationCount() - before;
        };
        BareWidget bare;
        bare.resize(Side, Side);
        // Painting its whole area as the plot does: no background beneath.
        bare.setAttribute(Qt::WA_OpaquePaintEvent);
        QCOMPARE(framesCost(*m_plotter), framesCost(bare));
    }

    // A frame's refresh asks for the parts it changed, several rectangles;
    // painting them allocates no more than painting any widget in the same
    // parts does.
    void repaintOfAFramesPartsAllocatesNothing()
    {
        if (!allocationCounterSeesMalloc())
            QSKIP("the address sanitizer owns malloc in this build");
        show(0, true);
        QWidget parent;
        const auto unparent = plotterOn(&parent);
        QVERIFY(QTest::qWaitForWindowExposed(&parent));
        PaintCounter painted({m_plotter.get()});
        PaintedRegion painting(m_plotter.get());
        QTRY_VERIFY(painted.count(0) > 0);
        const float phis[] = {45.0f, 200.0f, -30.5f};
        const auto frame = [&](int index) {
            show(0, true, 1.0f + 0.25f * float(index), 1.5f - 0.25f * float(index), phis[index]);
            m_plotter->refresh();
        };
        // A cycle of frames, then the parts of the next one on the screen.
        QRegion parts[std::size(phis)];
        for (int cycle = 0; cycle < 2; ++cycle) {
            for (int index = 0; index < int(std::size(phis)); ++index) {
                const int before = painted.count(0);
                frame(index);
                QTRY_VERIFY(painted.count(0) > before);
                parts[index] = painting.region;
            }
        }
        QVERIFY(std::any_of(std::begin(parts), std::end(parts), [](const QRegion &region) {
            return region.rectCount() > 1;
        }));
        QImage image(Side, Side, QImage::Format_ARGB32_Premultiplied);
        BareWidget bare;
        bare.resize(Side, Side);
        bare.setAttribute(Qt::WA_OpaquePaintEvent);
        long plotCost = 0;
        long bareCost = 0;
        for (int cycle = 0; cycle < 3; ++cycle) {
            for (int index = 0; index < int(std::size(phis)); ++index) {
                frame(index);
                const long before = allocationCount();
                m_plotter->render(&image, QPoint(), parts[index]);
                const long between = allocationCount();
                bare.render(&image, QPoint(), parts[index]);
                if (cycle > 0) {
                    plotCost += between - before;
                    bareCost += allocationCount() - between;
                }
            }
        }
        QCOMPARE(plotCost, bareCost);
    }
#endif

    // The plot paints its whole area over what its parents show beneath it:
    // its repaint at a frame draws it alone, and a parent that repaints
    // itself is drawn again beneath the plot.
    void plotRepaintsAloneOverItsParents()
    {
        show(1, true);
        QWidget parent;
        putPlotterOn(&parent);
        QVERIFY(QTest::qWaitForWindowExposed(&parent));
        EventCounter parentPaints(QEvent::Paint, &parent);
        EventCounter plotPaints(QEvent::Paint, m_plotter.get());
        QTRY_VERIFY(plotPaints.count() > 0);
        QCoreApplication::processEvents();
        const long parentBefore = parentPaints.count();
        const long plotBefore = plotPaints.count();
        m_plotter->update();
        QTRY_VERIFY(plotPaints.count() > plotBefore);
        QCOMPARE(parentPaints.count(), parentBefore);
        QVERIFY(m_plotter->testAttribute(Qt::WA_OpaquePaintEvent));
        m_plotter->setParent(nullptr);
    }

    // A frame repaints only what it changed (the vectors, the texts whose
    // values moved, the texts that came or went), and the screen then shows
    // what a repaint of the whole plot then shows.
    void frameRefreshLeavesTheScreenAsAWholeRepaint_data()
    {
        QTest::addColumn<int>("item");
        QTest::newRow("element") << 0;
        QTest::newRow("wiring group") << 8;
    }
    void frameRefreshLeavesTheScreenAsAWholeRepaint()
    {
        QFETCH(int, item);
        show(item, true);
        QWidget parent;
        const auto unparent = plotterOn(&parent);
        QVERIFY(QTest::qWaitForWindowExposed(&parent));
        PaintCounter painted({m_plotter.get()});
        QTRY_VERIFY(painted.count(0) > 0);
        const auto onScreen = [this] {
            const QPoint at = m_plotter->mapTo(m_plotter->window(), QPoint());
            return m_plotter->screen()
                ->grabWindow(m_plotter->window()->winId(), at.x(), at.y(), Side, Side)
                .toImage()
                .convertToFormat(QImage::Format_RGB32);
        };
        // The rim outside the black field shows what the window held beneath
        // the plot, with the texts that reach into it blended over that.
        const QRect field = m_plotter->rect().adjusted(2, 2, -2, -2);
        struct Frame
        {
            float u, i, phi;
            bool numeric;
        };
        const Frame frames[] = {{2.0f, 0.5f, 45.0f, true},
                                {0.5f, 1.5f, 200.0f, true},
                                {1.5f, 0.2f, 300.0f, false},
                                {1.0f, 1.0f, 30.0f, true},
                                {0.8f, 1.2f, 100.0f, true}};
        for (const Frame &frame : frames) {
            show(item, frame.numeric, frame.u, frame.i, frame.phi);
            const int before = painted.count(0);
            m_plotter->refresh();
            QTRY_VERIFY(painted.count(0) > before);
            const QImage refreshed = onScreen().copy(field);
            m_plotter->update();
            QTRY_VERIFY(painted.count(0) > before + 1 && painted.lastArea(0) == m_plotter->rect());
            QCOMPARE(refreshed, onScreen().copy(field));
        }
        QVERIFY(painted.partialCount(0) >= 3);
    }

    void numberFormats_data()
    {
        QTest::addColumn<QByteArray>("store");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        const QByteArray plain = "[SYS]\nPRESOLUTION=6\n";
        const QByteArray lowError = "[SYS]\nLowFrequency=error\n";
        QTest::newRow("power factor above 1") << plain << Plotter::formatPowerFactor(1.0001f) << "Error";
        QTest::newRow("power factor 0.5") << plain << Plotter::formatPowerFactor(0.5f) << "0.50000";
        QTest::newRow("power factor NaN") << plain << Plotter::formatPowerFactor(NaN) << "Error";
        QTest::newRow("scale 1000") << plain << Plotter::formatScaleValue(1000.0f)
                                    << formatDisplayValue(999.99999, 4, 3);
        QTest::newRow("scale 0.5") << plain << Plotter::formatScaleValue(0.5f) << formatDisplayValue(0.5, 4, 3);
        QTest::newRow("scale 2000") << plain << Plotter::formatScaleValue(2000.0f)
                                    << formatDisplayValue(2000.0, 4, 3);
        QTest::newRow("frequency 0, low frequency error") << lowError << QString() << "Error";
        QTest::newRow("frequency 0") << plain << QString() << formatDisplayValue(0.0, 6, 5) + " Hz";
    }
    void numberFormats()
    {
        QFETCH(QByteArray, store);
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QVERIFY(m_env->writeSettingsFile(store));
        // The frequency reads the store when formatted.
        QCOMPARE(text.isNull() ? Plotter::formatPllFrequency(0.0f) : text, expected);
    }
};

QTEST_MAIN(VectorWindowTest)
#include "tst_vectorwindow.moc"
