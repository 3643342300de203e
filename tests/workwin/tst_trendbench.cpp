// The trend window as the stand-alone simulated instrument shows it to a
// user: its settings file names the element of every trend item, so each
// trend's scale texts name the element and carry the limits the instrument
// reports for its automatic scale, not the placeholders of an item without a
// value. The numeric window is there, as in the program, to tell the trend
// display which values exist.
#include "RangeWindow.h"
#include "RecordingPaintDevice.h"
#include "TrendWindowSession.h"
#include "ValueFormat.h"
#include "WinNumeric.h"
#include "WinTrend_Plotter.h"

#include <memory>

namespace {
using Sim = SimulatedTrends;
// The simulated trends switched on by default: T1-T8 Urms, T9-T16 Irms of elements 1 to 8.
constexpr int TrendsPerQuantity = 8;
constexpr int ScaleDigits = 4;
} // namespace

class TrendBenchTest : public QObject
{
    Q_OBJECT

private:
    TrendWindowSession m_session;
    std::unique_ptr<RangeWindow> m_ranges;
    std::unique_ptr<WinNumeric> m_numeric;

    GcfgDataTrend *model() { return m_session.trend.get(); }
    WinTrend *window() { return m_session.window.get(); }
    Sim &trends() { return m_session.fixture.sessionInstrument->trends(); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_session.start(SessionSetup::benchSettingsFile()));
        m_ranges.reset(new RangeWindow);
        m_numeric.reset(new WinNumeric);
        m_numeric->slotNoteFirstDataRecieved();
        window()->resize(1002, 702);
        window()->show();
        QTRY_VERIFY_WITH_TIMEOUT(window()->plotter(0)->isVisible() && window()->plotter(0)->height() > 200,
                                 SessionFixture::WaitMs);
    }

    void cleanupTestCase()
    {
        m_session.send(QStringLiteral(":ClEar:DATA:TPYE\n"));
        m_numeric.reset();
        m_ranges.reset();
        m_session.stop();
    }

    void trendsOfTheBenchNameTheirElementsAndTheInstrumentsScales()
    {
        for (int trend = 0; trend < 2 * TrendsPerQuantity; ++trend)
            QCOMPARE(model()->trendChannelIndex(trend), trend % TrendsPerQuantity);

        m_session.send(QStringLiteral(":TRENd:DATA?\n"));
        QTRY_VERIFY_WITH_TIMEOUT(model()->trendScaleUpperLimit(0) == trends().upperLimit(0)
                                     && model()->trendScaleLowerLimit(2 * TrendsPerQuantity - 1)
                                            == trends().lowerLimit(2 * TrendsPerQuantity - 1)
                                     && !model()->trendValues(0).isEmpty(),
                                 SessionFixture::WaitMs);

        RecordingPaintDevice drawn(window()->plotter(0)->size());
        drawn.record(window()->plotter(0));
        const QString joined = drawn.textList().join(QLatin1Char('|'));
        struct Expected
        {
            int trend;
            QString name;
            QString unit;
        };
        for (const Expected &expected : {Expected{0, QStringLiteral("Urms1"), QStringLiteral("V")},
                                         Expected{7, QStringLiteral("Urms8"), QStringLiteral("V")},
                                         Expected{8, QStringLiteral("Irms1"), QStringLiteral("A")},
                                         Expected{15, QStringLiteral("Irms8"), QStringLiteral("A")}}) {
            const QString prefix = QStringLiteral("T%1  %2  ").arg(expected.trend + 1).arg(expected.name);
            for (double limit : {trends().upperLimit(expected.trend), trends().lowerLimit(expected.trend)}) {
                const QString text = prefix + formatWithSiPrefix(ScaleDigits, limit) + expected.unit;
                QVERIFY2(drawn.find(text), qPrintable(text + QStringLiteral(" in ") + joined));
            }
        }
    }
};

QTEST_MAIN(TrendBenchTest)
#include "tst_trendbench.moc"
