// The wave window over a model fed through the data hub: which waves each
// screen draws in the three mappings, the screen split and its last screen,
// hiding and closing, and the cursors' marks and readouts.
#include "WaveDisplayFixture.h"
#include "WaveSettingView.h"
#include "WaveSettingWidget.h"
#include "WinWave.h"

#include <QCloseEvent>

using namespace DataBuilders;
using namespace WaveDisplay;

namespace {

using Masks = QList<quint32>;

Masks masksOf(const quint32 masks[WinWave::ScreenCount])
{
    Masks list;
    for (int i = 0; i < WinWave::ScreenCount; ++i)
        list << masks[i];
    return list;
}

} // namespace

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

    void moreValidPointsThanTheWidthReadPointZero()
    {
        sendWaves(KnownWavePoints, KnownWavePoints + 100);
        cursorsAt(1001, 1080);
        QCOMPARE(m_wave->cursorOneValue(), double(u1(0).first));
    }
};

QTEST_MAIN(WaveWindowTest)
#include "tst_wavewindow.moc"
