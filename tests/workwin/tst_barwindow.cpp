// The bar-graph window against the simulated instrument over loopback: the
// bars of the harmonics the instrument sends (U(k) = 230/k at odd orders, P
// negative at order 5) at their computed heights and colours, the cursor marks
// at the bars' right edges, and the readout and top-ten texts as drawn.
#include "BarConfigWidget.h"
#include "BarPlotMath.h"
#include "DeviceConnection.h"
#include "GcfgDataBar.h"
#include "GglobalDataTable.h"
#include "MeasureWindow.h"
#include "RangeWindow.h"
#include "SessionFixture.h"
#include "TestSupport.h"
#include "RecordingPaintDevice.h"
#include "WinBar.h"
#include "WinBar_Plotter.h"
#include "WinNumeric.h"

#include <QContextMenuEvent>
#include <QImage>
#include <QLabel>
#include <QScopeGuard>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

using Bar = GcfgDataBar;
using DataBuilders::knownBarValue;

// Item 1: U of element 1, linear, bottom base; item 2: I of element 2; item 3:
// P of element 1, linear.
const QByteArray BarSettings = "[SYS]\nUPDATERATE=100\n[GUI]\nBar\\ScreenNums=2\nBar\\B0-ShowMode_Auto=0\n"
                               "Bar\\B1-ChannelIndex=1\nBar\\B1-ShowMode_Auto=0\nBar\\B2-ShowMode_Auto=0\n";
constexpr int NanOrder = 3;
// Range codes element 1 reports in every frame.
constexpr quint32 SteadyVoltageRange = 11;
constexpr quint32 SteadyCurrentRange = 4;

using DrawnTexts = QVector<RecordingPaintDevice::DrawnText>;

std::array<const QLabel *, 6> captionsOf(const WinBar_Plotter *plotter)
{
    return {plotter->functionLabel(), plotter->elementLabel(), plotter->scaleCaptionLabel(),
            plotter->upperScaleLabel(), plotter->orderLabel(), plotter->lowerScaleLabel()};
}

// The texts the plot draws over its bars, its captions left out.
DrawnTexts textsOf(WinBar_Plotter *plotter)
{
    RecordingPaintDevice device(plotter->size());
    device.record(plotter);
    DrawnTexts texts;
    for (const RecordingPaintDevice::DrawnText &text : device.texts()) {
        const auto captions = captionsOf(plotter);
        const bool caption = std::any_of(captions.begin(), captions.end(), [&](const QLabel *label) {
            // Neighbouring captions may arrive as one text.
            return plotter->isCaptionShown(label) && label->geometry().contains(text.box.topLeft().toPoint());
        });
        if (!caption)
            texts << text;
    }
    return texts;
}

QStringList plainTexts(const DrawnTexts &texts)
{
    QStringList plain;
    for (const RecordingPaintDevice::DrawnText &drawn : texts)
        plain << drawn.text;
    return plain;
}
const QColor Yellow(QStringLiteral("#FFFF00"));
const QColor Red(QStringLiteral("#ff0033"));

bool isBarCommand(const QString &command)
{
    return command.startsWith(QLatin1String(":DISPlay:BAR")) || command.startsWith(QLatin1String(":BAR:DATA?"));
}

// The pixels of column x from y0 to y1 (inclusive) that have the colour.
int countInColumn(const QImage &image, int x, int y0, int y1, const QColor &color)
{
    int count = 0;
    for (int y = std::max(0, y0); y <= std::min(image.height() - 1, y1); ++y)
        count += image.pixelColor(x, y) == color ? 1 : 0;
    return count;
}

bool hasWhiteAround(const QImage &image, int xc, int yc, int radius)
{
    for (int x = xc - radius; x <= xc + radius; ++x) {
        for (int y = yc - radius; y <= yc + radius; ++y) {
            if (image.rect().contains(x, y) && image.pixelColor(x, y) == QColor(Qt::white))
                return true;
        }
    }
    return false;
}

} // namespace

class BarWindowTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestEnvironment> m_env;
    SessionFixture m_fixture;
    std::unique_ptr<RangeWindow> m_ranges;
    std::unique_ptr<WinNumeric> m_numeric;

    Bar *bar() { return Bar::instance(); }
    WinBar_Plotter *plotter(int item) { return WinBar::instance()->plotter(item); }

    QStringList barCommandsUpToMarker() { return m_fixture.commandsUpToMarker(&isBarCommand); }

    bool waitForTwoFrames()
    {
        QSignalSpy frames(GglobalDataTable::instance(), &GglobalDataTable::sigDataUpdated);
        return QTest::qWaitFor([&frames] { return frames.count() >= 2; }, SessionFixture::WaitMs);
    }

    // The plotter's picture after a frame of the instrument.
    QImage paintedAfterFrames(int item)
    {
        if (!waitForTwoFrames())
            return QImage();
        return plotter(item)->grab().toImage();
    }

    // Bar geometry the test works out itself: x of the bar's centre and the
    // bar's height for a value on the plotter's linear scale.
    int barCentre(int item, int order)
    {
        const BarPlot::BarLayout layout = BarPlot::layoutBars(bar()->getStartOrder(), bar()->getEndOrder(),
                                                              plotter(item)->width());
        return int((order - bar()->getStartOrder()) * (layout.barWidth + layout.spacing) + layout.barWidth / 2);
    }

private slots:
    void initTestCase()
    {
        SessionFixture::registerTypes();
        m_env.reset(new TestEnvironment);
        TestEnvironment::bindLiveAnalyzer();
        DeviceConnection::setStateSource([] { return true; });

        SessionSetup setup;
        setup.settingsFile = BarSettings;
        // The bar data as the builders give them (negative, NaN and the
        // ten largest among them), for comparison: the known pattern, not the bench.
        setup.bench = false;
        setup.steadyAnalyses = true;
        // Element 1 on steady ranges: its voltage, current and power ranges differ.
        setup.steadyRangeCodes[0] = qMakePair(SteadyVoltageRange, SteadyCurrentRange);
        QVERIFY(m_fixture.start(setup));
        m_fixture.session->setBarValueWriter(&Bar::updateBarValue);
        Bar *model = bar();
        connect(m_fixture.session.get(), &T830Object::sigReloadConfigurationModels, model,
                [model] { model->cfgDataInit(); });
        QVERIFY(m_fixture.connectAndWaitForFirstFrame());
        // The readouts take their digits from the numeric window's ranges.
        m_ranges.reset(new RangeWindow);
        m_numeric.reset(new WinNumeric);
        m_numeric->slotNoteFirstDataRecieved();
        GglobalDataTable::instance()->setShownWindows(MW_BAR);
        model->setFunction(2, Bar::FuncP);
        model->sendDataRequest();

        WinBar *window = WinBar::instance();
        window->resize(1082, 900);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QVERIFY(waitForTwoFrames());
    }

    void cleanupTestCase()
    {
        WinBar::instance()->hide();
        GglobalDataTable::instance()->setShownWindows(0);
        barCommandsUpToMarker();
        m_fixture.stop();
        m_numeric.reset();
        m_ranges.reset();
        DeviceConnection::setStateSource(nullptr);
    }

    void cleanup()
    {
        bar()->setMarkMode(0);
        bar()->setSortFunctionOn(0, 0);
        bar()->setBasePosition(2, Bar::BaseBottom);
        SessionSetup setup = m_fixture.sessionInstrument->setup();
        setup.barNanOrder = -1;
        m_fixture.sessionInstrument->setSetup(setup);
    }

    void orderRangeAsksForItsBarData()
    {
        bar()->setStartOrder(0);
        bar()->setEndOrder(20);
        bar()->setEndOrder(10);
        const QStringList commands = barCommandsUpToMarker();
        QCOMPARE(commands.mid(commands.size() - 2), QStringList({":DISPlay:BAR:ORDer 0,10", ":BAR:DATA? 0,11"}));
        QCOMPARE(plotter(0)->orderLabel()->text(), QStringLiteral("0--10"));
        QVERIFY(plotter(2)->isVisible());
    }

    // U(1) = 230 V is the largest value of orders 1-10: the automatic scale
    // is 253 and the bar fills 230/253 of the height above the base line.
    void barsStandAtTheirValuesHeight()
    {
        const QImage image = paintedAfterFrames(0);
        QVERIFY(!image.isNull());
        const int h = plotter(0)->height();
        const int x = barCentre(0, 1);
        const double expected = 230.0 / 253.0 * h;
        const int yellow = countInColumn(image, x, 0, h - 1, Yellow);
        QVERIFY2(std::abs(yellow - expected) <= 3.0, qPrintable(QStringLiteral("%1 of %2").arg(yellow).arg(expected)));
        QCOMPARE(image.pixelColor(x, h - 4), Yellow);
        QCOMPARE(image.pixelColor(x, int(h - 2 - expected) - 3), QColor(Qt::black));
        // U(3) = 76.7 V: a third as high.
        const int third = countInColumn(image, barCentre(0, 3), 0, h - 1, Yellow);
        QVERIFY2(std::abs(third - expected / 3) <= 3.0, qPrintable(QString::number(third)));

        // Item 2, I of element 2: I(1) = 5 × 1.1 is its largest value.
        const QImage second = plotter(1)->grab().toImage();
        const int h2 = plotter(1)->height();
        const double i1 = 5.0 * 1.1;
        const double i3 = double(knownBarValue(1, Bar::FuncI, 3));
        const int green = countInColumn(second, barCentre(1, 3), 0, h2 - 1, QColor(QStringLiteral("#00FF00")));
        QVERIFY2(std::abs(green - i3 / (i1 * 1.1) * h2) <= 3.0, qPrintable(QString::number(green)));
    }

    // P(5) is negative: red from the bottom base, hanging below the centre
    // line in the item colour with the centre base.
    void negativeBars()
    {
        QImage image = paintedAfterFrames(2);
        const int h = plotter(2)->height();
        const int x = barCentre(2, 5);
        QVERIFY(countInColumn(image, x, h / 2, h - 4, Red) > 0);
        QCOMPARE(countInColumn(image, barCentre(2, 7), 0, h - 1, Red), 0);

        bar()->setBasePosition(2, Bar::BaseCentre);
        image = plotter(2)->grab().toImage();
        const QColor blue(QStringLiteral("#00BFFF"));
        QCOMPARE(countInColumn(image, x, 0, h - 1, Red), 0);
        QVERIFY(countInColumn(image, x, h / 2 + 1, h - 3, blue) > 0);
        QCOMPARE(countInColumn(image, x, 0, h / 2 - 2, blue), 0);
        QVERIFY(countInColumn(image, barCentre(2, 7), 0, h / 2 - 1, blue) > 0);
    }

    void cursorMarksAtTheBarsRightEdges()
    {
        bar()->setMarkMode(1);
        bar()->setLinkageMode(0);
        bar()->setMarkPlusOrder(1);
        bar()->setMarkMulOrder(5);
        QImage image = paintedAfterFrames(0);
        const int h = plotter(0)->height();
        const BarPlot::BarLayout layout = BarPlot::layoutBars(0, 10, plotter(0)->width());
        const auto rightEdge = [&](int order) { return int(order * (layout.barWidth + layout.spacing) + layout.barWidth); };
        const auto top = [&](int order) {
            const double value = double(knownBarValue(0, Bar::FuncU, order));
            return int(h - 2 - value * h / 253.0);
        };
        QVERIFY(hasWhiteAround(image, rightEdge(1), top(1), 2));
        QVERIFY(hasWhiteAround(image, rightEdge(5), top(5), 2));
        QVERIFY(!hasWhiteAround(image, rightEdge(7), top(7), 4));

        // Cursor two past the end: no marks at all.
        bar()->setEndOrder(20);
        bar()->setMarkMulOrder(15);
        bar()->setEndOrder(10);
        QCOMPARE(int(bar()->getMarkMulOrder()), 15);
        image = plotter(0)->grab().toImage();
        QVERIFY(!hasWhiteAround(image, rightEdge(1), top(1), 2));
    }

    // A NaN at order 3 draws no bar there, and cursor marks stay on their own orders.
    void nanBarHasNoBarAndNoMark()
    {
        SessionSetup setup = m_fixture.sessionInstrument->setup();
        setup.barNanOrder = NanOrder;
        m_fixture.sessionInstrument->setSetup(setup);
        bar()->setMarkMode(1);
        bar()->setMarkPlusOrder(NanOrder);
        bar()->setMarkMulOrder(7);
        QVERIFY(waitForTwoFrames());
        QVERIFY(std::isnan(bar()->getBarData(0)->at(NanOrder)));
        const QImage image = paintedAfterFrames(0);
        const int h = plotter(0)->height();
        QCOMPARE(countInColumn(image, barCentre(0, NanOrder), 0, h - 3, Yellow), 0);
        const BarPlot::BarLayout layout = BarPlot::layoutBars(0, 10, plotter(0)->width());
        const auto rightEdge = [&](int order) { return int(order * (layout.barWidth + layout.spacing) + layout.barWidth); };
        const auto top = [&](int order) {
            return int(h - 2 - double(knownBarValue(0, Bar::FuncU, order)) * h / 253.0);
        };
        // No "+" on the next bar, and the "x" on its own.
        QVERIFY(!hasWhiteAround(image, rightEdge(NanOrder + 1), top(NanOrder + 1), 3));
        QVERIFY(hasWhiteAround(image, rightEdge(7), top(7), 2));
        const QStringList texts = plainTexts(textsOf(plotter(0)));
        QVERIFY2(texts.contains(QStringLiteral("Y+: ------")), qPrintable(texts.join(QLatin1Char('|'))));
    }

    void readoutsShowTheSentValues()
    {
        bar()->setMarkMode(1);
        bar()->setMarkPlusOrder(1);
        bar()->setMarkMulOrder(5);
        QVERIFY(waitForTwoFrames());
        // U(1) = 230 V and U(5) = 46 V as the simulated instrument sends them,
        // with the voltage range's three decimals; a text may arrive split
        // where the font changes (the triangle), find() joins it again.
        RecordingPaintDevice readouts(plotter(0)->size());
        readouts.record(plotter(0));
        for (const char *expected : {"Y+: 230.000  V", "Yx: 46.000  V", "\u25b3Y: 184.000  V", "X+Order: 1", "XxOrder: 5"})
            QVERIFY2(readouts.find(QString::fromUtf8(expected)), qPrintable(readouts.textList().join(QLatin1Char('|'))));
        for (const RecordingPaintDevice::DrawnText &text : textsOf(plotter(0)))
            QCOMPARE(text.color, QColor(Qt::white));
        // Each readout is whole inside the plot, on a line of its own, also
        // where a glyph comes from another font than the line's.
        const DrawnTexts drawn = textsOf(plotter(0));
        for (int line = 0; line < drawn.size(); ++line) {
            QVERIFY2(QRectF(plotter(0)->rect()).contains(drawn[line].box), qPrintable(drawn[line].text));
            if (line > 0)
                QVERIFY2(drawn[line].box.top() >= drawn[line - 1].box.top() + drawn[line - 1].box.height() / 2
                             && drawn[line].box.left() == drawn[line - 1].box.left(),
                         qPrintable(drawn[line].text));
        }

        // P, S and Q read with the power range's digits.
        bar()->setFunction(2, Bar::FuncQ);
        QVERIFY(waitForTwoFrames());
        RecordingPaintDevice power(plotter(2)->size());
        power.record(plotter(2));
        // Q(1) = 115 var in kvar with five significant digits.
        QVERIFY2(power.find(QStringLiteral("Y+: 0.11500 kVar")), qPrintable(power.textList().join(QLatin1Char('|'))));
        bar()->setFunction(2, Bar::FuncP);

        // An order beyond the data the instrument holds (51 records) reads as dashes.
        bar()->setEndOrder(60);
        bar()->setMarkMulOrder(50);
        QVERIFY(waitForTwoFrames());
        RecordingPaintDevice beyond(plotter(0)->size());
        beyond.record(plotter(0));
        for (const char *expected : {"Y+: 230.000  V", "Yx:------", "\u25b3Y:------"})
            QVERIFY2(beyond.find(QString::fromUtf8(expected)), qPrintable(beyond.textList().join(QLatin1Char('|'))));
        bar()->setMarkMulOrder(5);
        bar()->setEndOrder(10);
    }

    void topTenTable()
    {
        m_env->settings()->setValue(QStringLiteral("GUI/PLL/MAXORDER"), 3);
        bar()->setSortFunctionOn(0, 1);
        QVERIFY(waitForTwoFrames());
        const DrawnTexts drawn = textsOf(plotter(0));
        m_env->settings()->setValue(QStringLiteral("GUI/PLL/MAXORDER"), 500);
        QStringList expected{"Rank", "Order", "Value"};
        // Orders 0-3 rank 1, 3, 0, 2; order 0 lies below the shown orders (from 1).
        const int ranked[] = {1, 3, 0, 2};
        for (int row = 0; row < 4; ++row) {
            expected << QString::number(row + 1);
            if (ranked[row] == 0) {
                expected << "---" << "---";
            } else {
                expected << QString::number(ranked[row])
                         << m_numeric->formatMeasureValue(double(knownBarValue(0, Bar::FuncU, ranked[row])), false,
                                                         0, 0, true, QString())
                        + QStringLiteral("V");
            }
        }
        for (int row = 4; row < 10; ++row)
            expected << QString::number(row + 1) << "---" << "---";
        QCOMPARE(plainTexts(drawn), expected);
        // Header and odd rows yellow, even rows gray, the rows past the count yellow.
        QCOMPARE(drawn.at(0).color, QColor(Qt::yellow));
        QCOMPARE(drawn.at(3).color, QColor(Qt::yellow));
        QCOMPARE(drawn.at(6).color, QColor(Qt::gray));
        QCOMPARE(drawn.at(3 + 3 * 5).color, QColor(Qt::yellow));
    }

    void rightClickOpensTheSettingPanel()
    {
        WinBar *window = WinBar::instance();
        BarConfigWidget *panel = window->settingWidget();
        QVERIFY(!panel->isVisible());
        QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(10, 10));
        QCoreApplication::sendEvent(window, &click);
        QTRY_VERIFY(panel->isVisible());
        QVERIFY(!panel->parentWidget());
        QCOMPARE(panel->title(), QStringLiteral("Bar Setting"));
        QCoreApplication::sendEvent(window, &click);
        QVERIFY(panel->isVisible());
        window->updateLanguage();
        QCOMPARE(panel->title(), QStringLiteral("Bar Setting"));
        window->closeSettingWidget();
        QTRY_VERIFY(!panel->isVisible());
    }

    void windowFollowsTheSplitAndCaptions()
    {
        bar()->setSplitMode(1);
        QVERIFY(plotter(1)->isVisible());
        QVERIFY(!plotter(2)->isVisible());
        QTest::ignoreMessage(QtDebugMsg, "WinBar::slotScreenChange(int screenNum) wrong!!");
        WinBar::instance()->slotScreenChanged(3);
        QVERIFY(!plotter(2)->isVisible());
        bar()->setSplitMode(2);
        QVERIFY(plotter(2)->isVisible());

        bar()->setVertial(1, Bar::VerticalLog);
        QCOMPARE(plotter(1)->scaleCaptionLabel()->text(), QStringLiteral("(Log Scale)"));
        QVERIFY(plotter(1)->isCaptionShown(plotter(1)->lowerScaleLabel()));
        bar()->setVertial(1, Bar::VerticalLinear);
        QVERIFY(!plotter(1)->isCaptionShown(plotter(1)->lowerScaleLabel()));
        bar()->setElementNu(1, 9);
        QCOMPARE(plotter(1)->elementLabel()->text(), QStringLiteral("ΣB"));
        bar()->setElementNu(1, 1);
    }

    // The plot draws its captions where and as their labels would over it
    // (leading spaces, a letter the glyphs do not take, both scales): its
    // picture is the one its labels give, shown over it.
    void captionsLookAsTheirLabels()
    {
        bar()->setVertial(0, Bar::VerticalLog);
        bar()->setElementNu(0, 9);
        const auto restore = qScopeGuard([this] {
            bar()->setVertial(0, Bar::VerticalLinear);
            bar()->setElementNu(0, 1);
        });
        QVERIFY(waitForTwoFrames());
        WinBar_Plotter *plot = plotter(0);
        QVERIFY(plot->isCaptionShown(plot->lowerScaleLabel()));
        QVERIFY(plot->lowerScaleLabel()->text().startsWith(QLatin1Char(' ')));
        QCOMPARE(plot->elementLabel()->text(), QStringLiteral("ΣB"));
        const QImage drawn = plot->grab().toImage();
        const QList<QLabel *> labels = plot->findChildren<QLabel *>();
        for (QLabel *label : labels) {
            if (plot->isCaptionShown(label))
                label->show();
        }
        const QImage byLabels = plot->grab().toImage();
        for (QLabel *label : labels)
            label->hide();
        QCOMPARE(drawn, byLabels);
        // The captions are there: the item's colour in the lower scale's place.
        const QRect lower = plot->lowerScaleLabel()->geometry();
        const QColor colour(bar()->getColor(0));
        bool coloured = false;
        for (int y = lower.top(); y <= lower.bottom() && !coloured; ++y) {
            for (int x = lower.left(); x <= lower.right() && !coloured; ++x)
                coloured = drawn.pixelColor(x, y) == colour;
        }
        QVERIFY(coloured);
    }
};

QTEST_MAIN(BarWindowTest)
#include "tst_barwindow.moc"
