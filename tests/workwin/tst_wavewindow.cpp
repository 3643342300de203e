// The wave window over a model fed through the data hub: which waves each
// screen draws in the three mappings, the screen split and its last screen,
// hiding and closing, the cursors' marks and readouts, the screens
// repainting themselves on every change of the model, and a screen that
// writes only what changed showing what a whole repaint shows.
#include "PaintCounter.h"
#include "ScreenGrab.h"
#include "WaveDisplayFixture.h"
#include "WaveSettingView.h"
#include "WaveSettingWidget.h"
#include "WinWave.h"

#include <QCloseEvent>

#include <functional>

using namespace DataBuilders;
using namespace WaveDisplay;

namespace {

using Masks = QList<quint32>;
using ModelChange = std::function<void(WaveDisplayFixture &)>;

Masks masksOf(const quint32 masks[WinWave::ScreenCount])
{
    Masks list;
    for (int i = 0; i < WinWave::ScreenCount; ++i)
        list << masks[i];
    return list;
}

} // namespace

Q_DECLARE_METATYPE(ModelChange)

class WaveWindowTest : public QObject, public WaveDisplayFixture
{
    Q_OBJECT

private:
    std::unique_ptr<WinWave> m_window;

    WinWave_Plotter *lastScreen() const
    {
        for (int i = 0; i < WinWave::ScreenCount; ++i) {
            if (m_window->screen(i)->isLastScreen())
                return m_window->screen(i);
        }
        return nullptr;
    }

    std::unique_ptr<RecordingPaintDevice> recordTexts(WinWave_Plotter *screen)
    {
        QPicture picture;
        screen->render(&picture);
        return RecordingPaintDevice::play(picture, screen->size());
    }

    // Cursors on U1 and I1 at the given positions, drawn once on one screen.
    std::unique_ptr<RecordingPaintDevice> cursorsAt(int one, int two, int oneObject = 0, int twoObject = 1)
    {
        m_wave->setCursorOn(true);
        m_wave->setCursorOneObject(oneObject);
        m_wave->setCursorTwoObject(twoObject);
        m_wave->setCursorOnePosition(one);
        m_wave->setCursorTwoPosition(two);
        m_window->slotWaveMappingChanged();
        WinWave_Plotter *screen = lastScreen();
        // The first paint hands the values and units back; the readouts read them.
        recordTexts(screen);
        return recordTexts(screen);
    }

private slots:
    void initTestCase() { setUpEnvironment(); }

    void init()
    {
        freshModel();
        m_window.reset(new WinWave);
        m_window->resize(PlotterWidth + 4, PlotterHeight + 4);
        m_window->show();
    }

    void cleanup()
    {
        m_window.reset();
        m_wave.reset();
        GglobalDataTable::instance()->setShownWindows(0);
    }

    void cleanupTestCase() { tearDownEnvironment(); }

    void mappingDealsTheWavesOutToTheScreens_data()
    {
        QTest::addColumn<unsigned>("mode");
        QTest::addColumn<int>("screens");
        QTest::addColumn<quint32>("source");
        QTest::addColumn<Masks>("masks");
        QTest::newRow("AUTO over three screens") << 0u << 3 << 0xFu << Masks{0x9, 0x2, 0x4, 0, 0, 0};
        QTest::newRow("AUTO with mask 0") << 0u << 3 << 0u << Masks{0, 0, 0, 0, 0, 0};
        QTest::newRow("AUTO with count 0 keeps one screen") << 0u << 0 << 0x7u << Masks{0x7, 0, 0, 0, 0, 0};
        QTest::newRow("AUTO with count 9 wraps at six")
            << 0u << 9 << 0xFFu << Masks{0x41, 0x82, 0x4, 0x8, 0x10, 0x20};
        QTest::newRow("FIXed: element 7 shares screen 1 with element 1")
            << 1u << 1 << 0xFFFFu << Masks{0x3003, 0xC00C, 0x30, 0xC0, 0x300, 0xC00};
        QTest::newRow("FIXed: Math1 on the first two screens") << 1u << 2 << 0x10000u
                                                               << Masks{0x10000, 0x10000, 0, 0, 0, 0};
        QTest::newRow("USER: U3 on the hidden fifth screen") << 2u << 3 << 0x10u << Masks{0, 0, 0, 0, 0x10, 0};
    }
    void mappingDealsTheWavesOutToTheScreens()
    {
        QFETCH(unsigned, mode);
        QFETCH(int, screens);
        QFETCH(quint32, source);
        QFETCH(Masks, masks);
        m_wave->setVoltScreenNumber(2, 4);
        quint32 result[WinWave::ScreenCount];
        WinWave::mapSources(mode, screens, source, result);
        QCOMPARE(masksOf(result), masks);
    }

    void splitMovesTheLastScreen()
    {
        m_wave->setWaveScreens(4);
        QVERIFY(m_window->screen(3)->isLastScreen());
        QVERIFY(m_window->screen(3)->isVisible());
        m_wave->setWaveScreens(2);
        QCOMPARE(m_window->screenCount(), 2);
        QVERIFY(m_window->screen(1)->isLastScreen());
        QVERIFY(!m_window->screen(3)->isLastScreen());
        QVERIFY(!m_window->screen(2)->isVisible());
        QVERIFY(!m_window->screen(3)->isVisible());
        // AUTO over two screens: U1 U2 ... on the first, I1 I2 ... on the second.
        QCOMPARE(m_window->screen(0)->sourceMask() & 0xF, 0x5);
        QCOMPARE(m_window->screen(1)->sourceMask() & 0xF, 0xA);
    }

    void hidingClearsUnlessHolding()
    {
        sendWaves();
        QVERIFY(m_wave->voltageWave(0)[135].first != 0.0f);
        m_env->settings()->setValue("SYS/holdState", true);
        m_window->hide();
        QVERIFY(m_wave->voltageWave(0)[135].first != 0.0f);
        m_window->show();
        m_env->settings()->setValue("SYS/holdState", false);
        m_window->hide();
        QCOMPARE(m_wave->voltageWave(0)[135].first, 0.0f);
        QVERIFY(!m_wave->isWaveWindowShown());
    }

    void rightClickOpensOneSettingsPanel()
    {
        GcfgDataWave *model = GcfgDataWave::instance();
        QCOMPARE(model->settingsView(), static_cast<View *>(m_window->settingView()));
        for (int click = 0; click < 2; ++click) {
            model->setRefreshPending(true);
            QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(10, 10));
            QApplication::sendEvent(m_window.get(), &event);
            QVERIFY(!model->isRefreshPending());
        }
        int panels = 0;
        for (QWidget *window : QApplication::topLevelWidgets())
            panels += qobject_cast<WaveSettingWidget *>(window) && window->isVisible() ? 1 : 0;
        QCOMPARE(panels, 1);
        m_window->closeWidget();
        QVERIFY(!m_window->settingView()->form()->isVisible());
    }

    void closeIsIgnored()
    {
        QVERIFY(!m_window->close());
        QVERIFY(m_window->isVisible());
    }

    void cursorsReadTheirPointAndHandItBack_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<bool>("maximum");
        QTest::newRow("position 0 reads the minimum of point 0") << 0 << false;
        QTest::newRow("position 1 reads the maximum of point 0") << 1 << true;
    }
    void cursorsReadTheirPointAndHandItBack()
    {
        QFETCH(int, position);
        QFETCH(bool, maximum);
        sendWaves();
        std::unique_ptr<RecordingPaintDevice> drawn = cursorsAt(position, 1080);
        const double value = maximum ? u1(0).first : u1(0).second;
        QCOMPARE(m_wave->cursorOneValue(), value);
        QCOMPARE(m_wave->cursorOneUnit(), QStringLiteral("V"));
        const QString expected = QStringLiteral("Y+:  ") + m_wave->formatWithUnitPrefix(value, 6, 5) + "V";
        QVERIFY2(drawn->find(expected), qPrintable(drawn->textList().join('|')));
        QVERIFY(drawn->find(QStringLiteral("X+:  ") + m_wave->cursorOneXText()));
        // Volts against amperes: the difference has no unit.
        const double delta = std::fabs(m_wave->cursorTwoValue() - value);
        QVERIFY2(drawn->find(QStringLiteral("\u0394Y:  ") + m_wave->formatWithUnitPrefix(delta, 6, 5)),
                 qPrintable(drawn->textList().join('|')));
    }

    void cursorOnAHiddenScreenReadsDashes()
    {
        m_wave->setWaveAllocMode(Wave::AllocUser);
        m_wave->setVoltScreenNumber(0, 4);
        sendWaves();
        std::unique_ptr<RecordingPaintDevice> drawn = cursorsAt(100, 200);
        QVERIFY2(drawn->find(QStringLiteral("Y+:  ------")), qPrintable(drawn->textList().join('|')));
        QVERIFY(drawn->find(QStringLiteral("X+:  ------")));
        QVERIFY2(drawn->find(QStringLiteral("\u0394X:  ------")), qPrintable(drawn->textList().join('|')));
    }

    // The screens paint their whole area, so Qt leaves them out of the
    // window's repaint: each change of the model must reach them directly.
    void screensRepaintOnEveryModelChange_data()
    {
        QTest::addColumn<ModelChange>("change");
        QTest::newRow("a frame arrives") << ModelChange([](WaveDisplayFixture &f) { f.sendWaves(); });
        QTest::newRow("wave data cleared") << ModelChange([](WaveDisplayFixture &f) { f.m_wave->slotClearWaveData(); });
        QTest::newRow("cursors on") << ModelChange([](WaveDisplayFixture &f) { f.m_wave->setCursorOn(true); });
        QTest::newRow("cursor C1 moved") << ModelChange([](WaveDisplayFixture &f) { f.m_wave->slotsetC1_Pos(500, 0); });
        QTest::newRow("cursor C2 on another wave")
            << ModelChange([](WaveDisplayFixture &f) { f.m_wave->slotWaveC2x(QStringLiteral("U2"), 0); });
        QTest::newRow("time per division")
            << ModelChange([](WaveDisplayFixture &f) { f.m_wave->slotWaveTime(QStringLiteral("5ms"), 0); });
        QTest::newRow("graticule") << ModelChange([](WaveDisplayFixture &f) { f.m_wave->setGriddingMode(Wave::GridScale); });
        QTest::newRow("scale values off") << ModelChange([](WaveDisplayFixture &f) { f.m_wave->setScalingOn(false); });
        QTest::newRow("information markers") << ModelChange([](WaveDisplayFixture &f) { f.m_wave->setWaveInfoOn(true); });
        QTest::newRow("voltage zoom") << ModelChange([](WaveDisplayFixture &f) { f.m_wave->setVoltScaling(0, 2.0); });
        QTest::newRow("current offset") << ModelChange([](WaveDisplayFixture &f) { f.m_wave->setCurOffsetRate(0, 0.25); });
        QTest::newRow("trigger source") << ModelChange([](WaveDisplayFixture &f) { f.m_wave->setTriggerSrc(2); });
        QTest::newRow("readout precision") << ModelChange([](WaveDisplayFixture &f) { f.m_wave->slotPrecisionChanged(4); });
    }
    void screensRepaintOnEveryModelChange()
    {
        QFETCH(ModelChange, change);
        m_wave->setWaveScreens(2);
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        PaintCounter paints({m_window->screen(0), m_window->screen(1)});
        paints.settle();
        change(*this);
        QTRY_VERIFY2(paints.allPainted(), qPrintable(QStringLiteral("screens painted %1 and %2 times")
                                                         .arg(paints.count(0))
                                                         .arg(paints.count(1))));
    }

    // With the cursors on, the value under C1 that the drawing hands back,
    // which the readout prints, follows each frame without anything else
    // asking for a repaint.
    void cursorReadoutFollowsEachFrame()
    {
        // Position 271 of 2160 is point 135 of 1080, a quarter period in: the
        // sine's peak; odd positions read the maximum.
        constexpr int Position = 271;
        constexpr int Point = 135;
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        m_wave->setCursorOneObject(0);
        m_wave->setCursorOnePosition(Position);
        m_wave->setCursorOn(true);
        sendWaves();
        QTRY_COMPARE(m_wave->cursorOneValue(), double(u1(Point).first));
        QVERIFY(u1(Point).first > 0.45 * voltageScale());
        writeKnownWave(m_frame->element(0).voltageSamples, 0.25 * voltageScale());
        HubFixture::sendFrame(*m_frame);
        QTRY_COMPARE(m_wave->cursorOneValue(), double(u1(Point).first));
        QVERIFY(u1(Point).first < 0.3 * voltageScale());
    }

    // A screen whose window still holds its last paint writes only the
    // pixels its curves and marks reach, now or before: over frames whose
    // sines grow, shrink and shift, with labels, level and trigger marks,
    // information markers, cursors and their readouts moving with them,
    // the window shows at each frame what a whole repaint of the same
    // frame shows; and again after the screen was hidden, moved and shown.
    void paintsOfTheChangesShowWholeRepaints()
    {
        m_wave->setWaveScreens(1);
        m_wave->setWaveInfoOn(true);
        m_wave->setTriggerMode(Wave::TriggerAuto);
        m_wave->setTriggerSrc(2);
        m_wave->setTriggerLevel(0.4);
        m_wave->setCursorOneObject(0);
        m_wave->setCursorTwoObject(3);
        m_wave->setCursorOnePosition(301);
        m_wave->setCursorTwoPosition(1500);
        m_wave->setCursorOn(true);
        sendWaves();
        WinWave_Plotter *screen = m_window->screen(0);
        screen->setSourceMask(0xFFFF);
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        // The same frame repainted whole: a screen of its own, never shown.
        WinWave_Plotter whole;
        const auto wholeRepaint = [&] {
            // Showing the window again deals the waves out anew.
            whole.setSourceMask(screen->sourceMask());
            whole.setLastScreen(screen->isLastScreen());
            whole.resize(screen->size());
            QImage image(screen->size(), QImage::Format_RGB32);
            whole.render(&image);
            return image;
        };
        PaintCounter painted({screen});
        painted.settle();
        struct Step
        {
            double voltagePeak;
            double currentPeak;
            double phase;
        };
        const Step steps[] = {{0.5, 0.5, 0.0}, {0.3, 0.6, 0.2}, {0.9, 0.1, 0.5}, {0.05, 0.95, 1.3},
                              {0.7, 0.4, 2.0}, {0.7, 0.4, 2.0}, {0.2, 0.8, 3.1}, {0.6, 0.3, 0.1}};
        int changesOnly = 0;
        const auto sendAndCompare = [&](const Step &step, int index) {
            for (int e = 0; e < GlobalData::ElementCount; ++e) {
                writeKnownWave(m_frame->element(e).voltageSamples, step.voltagePeak * voltageScale(),
                               step.phase + 0.4 * e);
                writeKnownWave(m_frame->element(e).currentSamples, step.currentPeak * currentScale(),
                               step.phase - 0.3 * e);
            }
            const int before = painted.count(0);
            HubFixture::sendFrame(*m_frame);
            QTRY_VERIFY(painted.count(0) > before);
            QCoreApplication::processEvents();
            changesOnly += screen->lastPaintWroteChangesOnly() ? 1 : 0;
            const QImage shown = grabbedFromScreen(screen);
            QVERIFY2(shown == wholeRepaint(), qPrintable(QStringLiteral("frame %1").arg(index)));
        };
        for (int i = 0; i < int(std::size(steps)); ++i) {
            sendAndCompare(steps[i], i);
            if (QTest::currentTestFailed())
                return;
        }
        // Every frame after the first (if not already) wrote its changes only.
        QVERIFY(changesOnly >= int(std::size(steps)) - 1);

        // Hidden, the window a little larger, shown again: a whole paint
        // first (the one showing it, or the next), then the changes.
        m_window->hide();
        m_window->resize(m_window->width() + 40, m_window->height() + 10);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        painted.settle();
        changesOnly = 0;
        for (int i = 0; i < 3; ++i) {
            sendAndCompare(steps[(i + 3) % std::size(steps)], 100 + i);
            if (QTest::currentTestFailed())
                return;
        }
        QVERIFY(changesOnly >= 2);
    }

    void moreValidPointsThanTheWidthReadPointZero()
    {
        sendWaves(KnownWavePoints, KnownWavePoints + 100);
        cursorsAt(1001, 1080);
        QCOMPARE(m_wave->cursorOneValue(), double(u1(0).first));
    }
};

QTEST_MAIN(WaveWindowTest)
#include "tst_wavewindow.moc"
