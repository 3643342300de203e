// The flicker numeric page over a flicker model filled by the simulated
// instrument's flicker traffic through a session over loopback: header texts,
// the page bar and the instrument's page, the judgement cells and the table
// shown by measure mode.
#include "FlickerSession.h"
#include "RangeWindow.h"
#include "WinFlickerNumeric.h"
#include "WinFlickerNumeric_DmaxMode.h"
#include "WinFlickerNumeric_FlickerMode.h"
#include "widget/Com_TabBar.h"

#include <QLabel>
#include <QImage>
#include <QPainter>

#include <cmath>
#include <limits>
#include <memory>

namespace {

using Flicker = GcfgDataFlicker;
using Period = FlickerSession::Period;
using Page = WinFlickerNumeric;

constexpr int PictureEdge = 3;
// Used as a prefix, so it catches every page command whatever page number follows.
const QString PageCommandPrefix = QStringLiteral(":FLICker:DISPlay:PAGE");
// These sheets are compared with the page's as whole strings, so they must agree to the character,
// the double semicolon included. The three differ only in the colour at the end.
const QString PassSheet = QStringLiteral("border-image: url(:/flicker/NumericInput.png);"
                                         "font-family:\"Arial Regular\";font-size:14px;;color:#00a4ff");
const QString FailSheet = QStringLiteral("border-image: url(:/flicker/NumericInput.png);"
                                         "font-family:\"Arial Regular\";font-size:14px;;color:#ff0036");
const QString WhiteSheet = QStringLiteral("border-image: url(:/flicker/NumericInput.png);"
                                          "font-family:\"Arial Regular\";font-size:14px;;color:#ffffff");

} // namespace

// One session serves all tests and the page is rebuilt for each of them. Tests change the model or
// send instrument data and then read the cells' texts. Tests that look at the commands sent first
// call pageCommands() and drop its result, so that only later commands count.
class FlickerNumericTest : public QObject
{
    Q_OBJECT

private:
    FlickerSession m_session;
    StackHost m_host;
    std::unique_ptr<RangeWindow> m_ranges;
    std::unique_ptr<Page> m_page;

    Flicker *model() { return m_session.flicker.get(); }
    QString text(Page::Cell cell) { return m_page->cell(cell)->text(); }
    // Returns the page commands the instrument received since the last call. The marker is there
    // so that the list is complete before it is examined.
    QStringList pageCommands()
    {
        return m_session.fixture.commandsUpToMarker(
            [](const QString &command) { return command.startsWith(PageCommandPrefix); });
    }

    // The count goes through the model's setter, which the instrument's answer follows.
    void setCount(int count)
    {
        model()->setCount(count);
        // A failing QCOMPARE leaves this helper only; the test itself goes on to its own checks.
        QCOMPARE(model()->getCount(), count);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_session.start());
        m_ranges.reset(new RangeWindow);
    }

    void init()
    {
        // The defaults are loaded before the page is built, so that the page starts from them, and
        // the run starts only once the page exists and can follow it.
        m_session.loadDefaults();
        // Built as the display shown, the page asks for the flicker data.
        GglobalDataTable::instance()->setShownWindows(MW_FLICKER);
        m_page.reset(new Page(&m_host));
        m_session.run();
    }

    void cleanup()
    {
        // The shown windows are cleared first, and the host's followers are emptied after the page
        // is gone.
        GglobalDataTable::instance()->setShownWindows(0);
        m_page.reset();
        m_host.followers.clear();
    }

    void cleanupTestCase()
    {
        m_ranges.reset();
        m_session.stop();
    }

    // --- Header texts --------------------------------------------------------

    void pageCountFollowsTheObservationCount_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("pages");
        // A page holds 12 periods and a started page counts as a whole one: 13 periods need 2
        // pages, 99 need 9 because 8 × 12 = 96, and 0 periods need none.
        QTest::newRow("12") << 12 << 1;
        QTest::newRow("13") << 13 << 2;
        QTest::newRow("99") << 99 << 9;
        QTest::newRow("0") << 0 << 0;
    }
    void pageCountFollowsTheObservationCount()
    {
        QFETCH(int, count);
        QFETCH(int, pages);
        setCount(count);
        QCOMPARE(m_page->pageBar()->tabCount(), pages);
    }

    void fewerPagesGoBackToPageOneSilently()
    {
        setCount(99);
        m_page->pageBar()->setTabbarIndex(5);
        // The bar and the table each keep a page of their own, so both are moved to page 5 and
        // both are checked after the change.
        m_page->flickerTable()->setCurPage(5);
        // Drops the commands that the moves to page 5 may have caused.
        pageCommands();
        // 24 periods fill 2 pages, so page 5 no longer exists. Both go back to page 1, and the
        // instrument is not told.
        setCount(24);
        QCOMPARE(m_page->pageBar()->tabCount(), 2);
        QCOMPARE(m_page->pageBar()->tabbarIndex(), 1);
        QCOMPARE(m_page->flickerTable()->curPage(), 1);
        QCOMPARE(pageCommands(), QStringList());
    }

    void storedPageOutsideThePagesIsTakenAsPageOne()
    {
        // The page from init() goes first, so that it cannot react to the stored values; the one
        // built below is the one under test.
        m_page.reset();
        m_session.store(FlickerKeys::Count, 12);
        m_session.store(FlickerKeys::PageIndex, 7);
        model()->cfgDataInit();
        // Stored a second time so that the new page finds 7 whatever cfgDataInit left there. With
        // a count of 12 there is only page 1.
        m_session.store(FlickerKeys::PageIndex, 7);
        pageCommands();
        m_page.reset(new Page(&m_host));
        QCOMPARE(m_page->pageBar()->tabbarIndex(), 1);
        // Here, unlike after a change of the count, the corrected page is sent to the instrument,
        // and exactly once.
        QCOMPARE(pageCommands(), QStringList{":FLICker:DISPlay:PAGE 1"});
    }

    void rangeTexts_data()
    {
        QTest::addColumn<float>("range");
        QTest::addColumn<QString>("expected");
        // Below 1 V the text changes to millivolts, and decimals that are not needed are left out:
        // "15V", not "15.0V".
        QTest::newRow("0.5") << 0.5f << "500mV";
        QTest::newRow("1.5") << 1.5f << "1.5V";
        QTest::newRow("15") << 15.0f << "15V";
        QTest::newRow("600") << 600.0f << "600V";
    }
    void rangeTexts()
    {
        QFETCH(float, range);
        QFETCH(QString, expected);
        QCOMPARE(Page::rangeText(range), expected);
    }

    void rangeCellShowsTheInstrumentsRangeAndLineFrequency()
    {
        // The range the instrument's configuration reports for element 1.
        float volts = 0;
        RangeWindow::current()->getRange(0, &volts, nullptr);
        // A range of 0 would mean that none was reported, and the comparison below would then
        // prove nothing.
        QVERIFY(volts > 0);
        QCOMPARE(text(Page::RangeValue), Page::rangeText(volts) + "/50Hz");
        // 0 stands for 50 Hz and 1 for 60 Hz; the cell must follow the change without any new
        // data.
        model()->setFreq(1);
        QCOMPARE(text(Page::RangeValue), Page::rangeText(volts) + "/60Hz");
        model()->setFreq(0);
    }

    void frequencyTexts_data()
    {
        QTest::addColumn<double>("hertz");
        QTest::addColumn<QString>("expected");
        QTest::newRow("1500") << 1500.0 << "1.50kHz";
        QTest::newRow("50") << 50.0 << "50.00Hz";
        // Exactly 1000 Hz still has no prefix; the switch to kHz comes above it, as 1500 Hz shows.
        QTest::newRow("1000") << 1000.0 << "1000.00Hz";
        QTest::newRow("2.5e6") << 2.5e6 << "2.50MHz";
        QTest::newRow("3e9") << 3e9 << "3.00GHz";
    }
    void frequencyTexts()
    {
        QFETCH(double, hertz);
        QFETCH(QString, expected);
        QCOMPARE(Page::frequencyText(hertz), expected);
    }

    void unAndFrequencyFollowTheRecords()
    {
        // The frames report element 1 running at the counter's period; a frame
        // made before the start (that says "reset") would end the run.
        Period running;
        running.periodNumber = 2;
        running.un = 226.75f;
        QVERIFY(m_session.feedFrames({{0, running}}, [this, running] {
            GsysElementNormal *shown = GPowerAnalyzer::instance()->elementObject(0);
            // The record is shared with the code that takes in the frames, so it is read under the
            // element's own lock.
            QMutexLocker locker(shown->mutex());
            return shown->data.flicker.un == running.un && model()->getMeasureStatus() == Flicker::StateRunning;
        }));

        // Manual Un.
        QCOMPARE(text(Page::UnTitle), QStringLiteral("Un(Set)"));
        // The set voltage, although the record already holds 226.75 V.
        QCOMPARE(text(Page::UnValue), QStringLiteral("230.00V"));

        // Automatic, running: the period at the period counter.
        model()->setUnMode(0);
        QList<Period> periods = FlickerSession::quietPeriods(3);
        for (int k = 0; k < periods.size(); ++k) {
            periods[k].un = 221.0f + float(k);
            periods[k].frequency = 49.5f + float(k);
        }
        // The counter of 2 is an index from 0 and so points at the third period: 221 + 2 = 223 V
        // and 49.5 + 2 = 51.5 Hz.
        QVERIFY(m_session.deliverPeriods(periods, 2));
        QCOMPARE(text(Page::UnTitle), QStringLiteral("Un(Auto)"));
        QCOMPARE(text(Page::UnValue), QStringLiteral("223.00V"));
        QCOMPARE(text(Page::FrequencyValue), QStringLiteral("51.50Hz"));
        QCOMPARE(text(Page::FrequencyTitle), QStringLiteral("Freq(1):  "));

        // In move mode Un comes from the period moved to; the frequency keeps the counter's.
        model()->setMoveIndex(1);
        m_page->slotUpdateFreqAndUn();
        QCOMPARE(text(Page::UnValue), QStringLiteral("222.00V"));
        QCOMPARE(text(Page::FrequencyValue), QStringLiteral("51.50Hz"));

        // A frequency that is not a number or negative leaves the cell.
        for (float bad : {std::numeric_limits<float>::quiet_NaN(), -1.0f}) {
            // The cell keeps the last good value, 51.50 Hz, instead of showing the bad one or
            // going back to zero.
            periods[2].frequency = bad;
            QVERIFY(m_session.deliverPeriods(periods, 2));
            QCOMPARE(text(Page::FrequencyValue), QStringLiteral("51.50Hz"));
        }
    }

    void unFromTheCurrentRecordWhenReady()
    {
        model()->setUnMode(0);
        Period ready = FlickerSession::quietPeriod(1);
        // In the ready state no period table is delivered, so Un and the frequency can only come
        // from the current record in the frame.
        ready.runState = Flicker::StateReady;
        ready.un = 231.5f;
        ready.frequency = 60.0f;
        GglobalDataTable::instance()->setShownWindows(MW_FLICKER);
        // Waits for the cell as well as the state, so the frequency below is read after the page
        // has taken in the record.
        QVERIFY(m_session.feedFrames({{0, ready}}, [this] {
            return model()->getMeasureStatus() == Flicker::StateReady && text(Page::UnValue) == "231.50V";
        }));
        GglobalDataTable::instance()->setShownWindows(0);
        QCOMPARE(text(Page::FrequencyValue), QStringLiteral("60.00Hz"));
    }

    void measuredElements_data()
    {
        QTest::addColumn<int>("mask");
        QTest::addColumn<QString>("expected");
        // 13 is 0b1101: bits 0, 2 and 3 are set, which are elements 1, 3 and 4. An empty mask
        // keeps the brackets.
        QTest::newRow("13") << 13 << "(1 3 4)";
        QTest::newRow("0") << 0 << "()";
    }
    void measuredElements()
    {
        QFETCH(int, mask);
        QFETCH(QString, expected);
        m_session.store(FlickerKeys::ElementsMeasured, mask);
        // The mask is stored past the model's setters, so the slot is called by hand to make the
        // page read it.
        m_page->slotChangeElmMeasured();
        QCOMPARE(text(Page::MeasuredValue), expected);
    }

    void headerCellsInTheirPlaces()
    {
        QCOMPARE(text(Page::ElementTitle), QStringLiteral("Element"));
        QCOMPARE(text(Page::ElementValue), QStringLiteral("1"));
        QCOMPARE(text(Page::SecondElementValue), QStringLiteral("1"));
        QCOMPARE(text(Page::RegulationTitle), QStringLiteral("Regulation"));
        // The page writes a space before "Ed3.0" and the saved CSV does not, so the two texts
        // cannot be swapped for one another.
        QCOMPARE(text(Page::RegulationValue), QStringLiteral("IEC61000-3-3 Ed3.0"));
        QCOMPARE(text(Page::StandardValue), QStringLiteral("IEC61000-4-15 Ed2.0"));
        QCOMPARE(text(Page::RangeTitle), QStringLiteral("Volt Range"));
        QCOMPARE(text(Page::TotalTitle), QStringLiteral("Total"));
        QCOMPARE(text(Page::ElementJudgementTitle), QStringLiteral("Judgement"));
        // Dashes stand for "not judged yet" and are also what a reset brings back.
        QCOMPARE(text(Page::ElementJudgement), QStringLiteral("------"));
        QCOMPARE(m_page->cell(Page::ElementTitle)->styleSheet(),
                 QStringLiteral("border-image: url(:/flicker/NumericTopLabelBG.png);"
                                "font-family:\"Arial Regular\";font-size:14px;;color:#ffffff"));
        QCOMPARE(m_page->cell(Page::UnValue)->styleSheet(), WhiteSheet);
        QCOMPARE(m_page->cell(Page::ElementTitle)->minimumSize(), QSize(130, 25));
        QCOMPARE(m_page->cell(Page::UnValue)->minimumSize(), QSize(110, 25));
    }

    // --- Judgements ----------------------------------------------------------

    void judgementCellsOfACompletedMeasurement_data()
    {
        QTest::addColumn<float>("dc");
        QTest::addColumn<int>("switchedOff");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("sheet");
        // -1 leaves both switches on. The dc limit is 3.3, so 1.0 passes and 3.5 fails.
        QTest::newRow("passed") << 1.0f << -1 << "Pass" << PassSheet;
        QTest::newRow("failed") << 3.5f << -1 << "Fail" << FailSheet;
        QTest::newRow("Plt off: still judged") << 3.5f << int(Flicker::TargetPlt) << "Fail" << FailSheet;
        // With dc off the failed value does not turn into a pass: the whole judgement becomes
        // dashes in white. Switching Plt off, in the row above, has no such effect.
        QTest::newRow("dc off: ------") << 3.5f << int(Flicker::TargetDc) << "------" << WhiteSheet;
    }
    void judgementCellsOfACompletedMeasurement()
    {
        QFETCH(float, dc);
        QFETCH(int, switchedOff);
        QFETCH(QString, expected);
        QFETCH(QString, sheet);
        if (switchedOff == Flicker::TargetPlt)
            model()->setJudgePltOn(false);
        if (switchedOff == Flicker::TargetDc)
            model()->setJudgeDcOn(false);
        QList<Period> periods = FlickerSession::quietPeriods(12);
        // One period of the twelve, the fifth, carries the value; a single failed period is enough
        // to fail the element and the total.
        periods[4].dc = dc;
        model()->setFlickerCount(12);
        QVERIFY(m_session.deliverPeriods(periods, 12, true));
        QCOMPARE(text(Page::ElementJudgement), expected);
        QCOMPARE(text(Page::TotalJudgement), expected);
        QCOMPARE(m_page->cell(Page::TotalJudgement)->styleSheet(), sheet);

        // A user reset clears the cells, the frequency and the page.
        m_page->pageBar()->setTabbarIndex(2);
        model()->setOperate(Flicker::OperateReset);
        QCOMPARE(text(Page::ElementJudgement), QStringLiteral("------"));
        QCOMPARE(m_page->cell(Page::ElementJudgement)->styleSheet(), WhiteSheet);
        QCOMPARE(text(Page::FrequencyValue), QStringLiteral("0.00Hz"));
        QCOMPARE(m_page->pageBar()->tabbarIndex(), 1);
    }

    // A dmax average above the limit fails; one of exactly 0 is a measured
    // value and passes.
    void judgementCellsOfAFinishedDmaxSet_data()
    {
        QTest::addColumn<float>("dmax");
        QTest::addColumn<QString>("word");
        QTest::newRow("4.5 % fails") << 4.5f << QStringLiteral("Fail");
        // Guards against taking 0 for "no value", which would leave the dashes in the cell.
        QTest::newRow("0 % passes") << 0.0f << QStringLiteral("Pass");
    }
    void judgementCellsOfAFinishedDmaxSet()
    {
        QFETCH(float, dmax);
        QFETCH(QString, word);
        m_session.store(FlickerKeys::MeasureMode, Flicker::DmaxMode);
        m_session.store(FlickerKeys::ElementsMeasured, 1);
        model()->cfgDataInit();
        m_session.run();
        Period lastRun = FlickerSession::quietPeriod(24);
        lastRun.dmax = dmax;
        GglobalDataTable::instance()->setShownWindows(MW_FLICKER);
        // Only the frame with run 24 is sent, without a table of runs. The wait is for the word
        // itself, so a judgement that never comes fails here.
        QVERIFY(m_session.feedFrames({{0, lastRun}}, [this, word] { return text(Page::TotalJudgement) == word; }));
        GglobalDataTable::instance()->setShownWindows(0);
        QCOMPARE(text(Page::ElementJudgement), word);
        QCOMPARE(m_page->cell(Page::ElementJudgement)->styleSheet(),
                 word == QLatin1String("Fail") ? FailSheet : PassSheet);
        // The table must hold the same result as the cells show. Element 1 is index 0.
        QCOMPARE(m_page->dmaxTable()->getItemResult(0, Flicker::TargetDmax), word == QLatin1String("Pass"));
    }

    void measureModeChoosesTheTable()
    {
        QList<Period> periods = FlickerSession::quietPeriods(1);
        QVERIFY(m_session.deliverPeriods(periods, 1));
        QVERIFY(m_page->getPeriodItemResult(0, Flicker::TargetDc, 0));
        // A child widget counts as visible only while its window is shown, so without this the
        // checks on the page bar would fail in both modes.
        m_page->show();
        QVERIFY(m_page->pageBar()->isVisible());
        model()->setMeasureMode(Flicker::DmaxMode);
        QCOMPARE(m_page->tables()->currentWidget(), static_cast<QWidget *>(m_page->dmaxTable()));
        QVERIFY(!m_page->pageBar()->isVisible());
        // In dmax mode no period result is given, though it is not lost: the same question is
        // answered with true again after the switch back.
        QVERIFY(!m_page->getPeriodItemResult(0, Flicker::TargetDc, 0));
        model()->setMeasureMode(Flicker::FlickerMode);
        QCOMPARE(m_page->tables()->currentWidget(), static_cast<QWidget *>(m_page->flickerTable()));
        QVERIFY(m_page->pageBar()->isVisible());
        QVERIFY(m_page->getPeriodItemResult(0, Flicker::TargetDc, 0));
        m_page->hide();
    }

    // --- Rendered --------------------------------------------------------------

    void rendersTheInstrumentsUnFrequencyAndElement()
    {
        // Automatic Un, so the 230 V in the cell come from the record and not from the setting.
        model()->setUnMode(0);
        m_page->resize(1400, 700);
        Period running = FlickerSession::quietPeriod(1);
        running.periodFinished = false;
        running.un = 230.0f;
        running.frequency = 50.0f;
        QVERIFY(m_session.deliverPeriods({running}, 0));
        QCOMPARE(text(Page::UnValue), QStringLiteral("230.00V"));
        // Confirms that the style sheet's 14 pixels have reached the label, whose font is used for
        // the expected picture below.
        QCOMPARE(m_page->cell(Page::UnValue)->font().pixelSize(), 14);
        const QImage page = m_page->grab().toImage();
        const QPair<Page::Cell, QString> cells[] = {
            {Page::UnValue, "230.00V"}, {Page::FrequencyValue, "50.00Hz"}, {Page::ElementValue, "1"}};
        for (const auto &cell : cells) {
            QLabel *label = m_page->cell(cell.first);
            // The label's place in page coordinates, needed to cut the cell out of the picture of
            // the whole page.
            const QRect place(label->mapTo(m_page.get(), QPoint(0, 0)), label->size());
            // The test's own painting: the cell's picture and the literal text in its font and colour.
            QImage expected(label->size(), page.format());
            // The expected image has the page's format, since two images of different formats do
            // not compare as equal.
            QPainter painter(&expected);
            painter.drawPixmap(expected.rect(), QPixmap(":/flicker/NumericInput.png"));
            painter.setFont(label->font());
            painter.setPen(QColor("#ffffff"));
            painter.drawText(expected.rect(), Qt::AlignCenter, cell.second);
            // Painting must have ended before the image is copied and compared.
            painter.end();
            // Inside the picture's edge, which the style's scaling draws a pixel apart.
            const QRect inside = expected.rect().adjusted(PictureEdge, PictureEdge, -PictureEdge, -PictureEdge);
            // The cell is cut out of the page first, so the same inner rectangle fits both images.
            QCOMPARE(page.copy(place).copy(inside), expected.copy(inside));
        }
        // The flicker table lies below the header, the page bar beside it.
        const QPoint table = m_page->flickerTable()->mapTo(m_page.get(), QPoint(0, 0));
        const QPoint bar = m_page->pageBar()->mapTo(m_page.get(), QPoint(0, 0));
        const QLabel *frequency = m_page->cell(Page::FrequencyValue);
        // y + height − 1 is the last row of the cell, so the table has to start below it.
        QVERIFY(table.y() > frequency->mapTo(m_page.get(), QPoint(0, 0)).y() + frequency->height() - 1);
        // The bar may start at the last column of the tables at the earliest, which puts it to
        // their right.
        QVERIFY(bar.x() >= table.x() + m_page->tables()->width() - 1);
    }
};

QTEST_MAIN(FlickerNumericTest)
#include "tst_flickernumeric.moc"
