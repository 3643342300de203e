// The flicker numeric page's two result tables over a flicker model filled
// by the simulated instrument's flicker traffic through a session over
// loopback: the judgements of every element and period whatever is painted,
// the page commands, what the tables paint and their geometry.
#include "FlickerSession.h"
#include "RecordingPaintDevice.h"
#include "ScreenDpiAdapter.h"
#include "ValueFormat.h"
#include "WinFlickerNumeric_DmaxMode.h"
#include "WinFlickerNumeric_FlickerMode.h"

#include <QImage>
#include <QPainter>

#include <functional>
#include <memory>

namespace {

using Flicker = GcfgDataFlicker;
using Period = FlickerSession::Period;
using FlickerTable = WinFlickerNumeric_FlickerMode;
using DmaxTable = WinFlickerNumeric_DmaxMode;

// A page command is this prefix and a page number, as in ":FLICker:DISPlay:PAGE 3".
const QString PageCommandPrefix = QStringLiteral(":FLICker:DISPlay:PAGE");
// The cell pictures' rounded edge, where their corners blend with what lies below.
constexpr int PictureEdge = 3;

Period quietPeriod(int number)
{
    return FlickerSession::quietPeriod(number);
}

QList<Period> quietPeriods(int count)
{
    return FlickerSession::quietPeriods(count);
}

// Writes one quantity by its index: 0 dc, 1 dmax, 2 d(t), 3 Pst, 4 Plt. The judgement test's rows
// and its list of switches use the same order, so the three must change together. The index is not
// checked.
void setQuantity(Period &period, int item, float value)
{
    // Pointers into the caller's period, so the write changes that period and not a copy.
    float *fields[] = {&period.dc, &period.dmax, &period.dt, &period.pst, &period.plt};
    *fields[item] = value;
}

// The texts drawn with their baseline start inside the rectangle; `only`, when
// given, keeps those texts alone (a right-aligned value wider than its half
// starts in the half before it).
QStringList textsIn(const RecordingPaintDevice &device, const QRect &rect, const QStringList &only = {})
{
    QStringList texts;
    for (const RecordingPaintDevice::DrawnText &drawn : device.texts()) {
        // Position and text must both fit; an empty filter lets each text through. The result
        // keeps the order of painting, and repeated texts stay repeated.
        if (rect.contains(drawn.position.toPoint()) && (only.isEmpty() || only.contains(drawn.text)))
            texts << drawn.text;
    }
    return texts;
}

// Passed as the filter to textsIn(), so that a wide value reaching into a judgement half is not
// taken for a judgement.
const QStringList JudgementTexts{"Pass", "Fail", "---"};

// grab() renders the widget even while it is hidden, so the tables need not be shown to be
// compared pixel by pixel.
QImage grabbed(QWidget &widget)
{
    return widget.grab().toImage();
}

// An image of the widget's size and the grab's format whose fonts come out as
// large as on the widget's screen.
QImage canvasLike(const QWidget &widget, QImage::Format format)
{
    // Qt stores an image's resolution in dots per metre: 96 dpi gives 96 / 0.0254 = 3779.5,
    // rounded to 3780. Without it, a font sized in points could come out larger or smaller than in
    // the grab.
    constexpr double InchesPerMetre = 1 / 0.0254;
    QImage image(widget.size(), format);
    image.setDotsPerMeterX(qRound(widget.logicalDpiX() * InchesPerMetre));
    image.setDotsPerMeterY(qRound(widget.logicalDpiY() * InchesPerMetre));
    // The cell pictures are blended at their rounded corners, so the colour beneath them has to be
    // the window's.
    image.fill(widget.palette().color(QPalette::Window));
    return image;
}

// The test's own painting of a cell: the window background, the cell picture
// over the whole cell, and a literal text in the tables' font and a pen.
QImage paintedCell(const QWidget &widget, QImage::Format format, const QRect &cell, const QString &picture,
                   const QRect &textRect, int alignment, const QString &text, const QColor &pen)
{
    // The canvas has the widget's full size, so cell and text rectangles can be used in the
    // widget's own coordinates; the crop comes at the end.
    QImage image = canvasLike(widget, format);
    QPainter painter(&image);
    // The picture is stretched over the whole cell even when one half is compared, since half a
    // cell shows half of the stretched picture.
    painter.drawPixmap(cell, QPixmap(picture));
    painter.setFont(QFont("Arial"));
    painter.setPen(pen);
    painter.drawText(textRect, alignment, text);
    // The painter is ended before the image is read.
    painter.end();
    return image.copy(textRect);
}

} // namespace

// Runs both result tables on one flicker model that lives in a session shared by the whole class.
// Each test loads the defaults, builds new tables, sends records through the session and then
// reads the judgements, the recorded painting or the commands that arrived at the instrument.
class FlickerTablesTest : public QObject
{
    Q_OBJECT

private:
    // Declared before the two references below, which bind to its members and so need it
    // constructed first.
    FlickerSession m_session;
    SessionFixture &m_fixture = m_session.fixture;
    std::unique_ptr<Flicker> &m_flicker = m_session.flicker;
    // The tables are given this object's address. Being declared before them, it is also destroyed
    // after them.
    StackHost m_host;
    std::unique_ptr<FlickerTable> m_table;
    std::unique_ptr<DmaxTable> m_dmaxTable;

    Settings *settings() { return m_session.env->settings(); }
    void store(const char *key, const QVariant &value) { m_session.store(key, value); }
    bool deliver(qint32 subType, const QByteArray &payload) { return m_session.deliver(subType, payload); }
    bool deliverPeriods(const QList<Period> &periods, int counter, bool completed = false)
    {
        return m_session.deliverPeriods(periods, counter, completed);
    }
    // The keys are element indexes from 0, so {1, second} is a record of element 2. The callback
    // is the test's condition for the records having reached the model.
    bool feedFrames(const QMap<int, Period> &records, const std::function<bool()> &taken)
    {
        return m_session.feedFrames(records, taken);
    }

    // Keeps the page commands and drops other traffic. Successive calls see separate stretches of
    // the log, which lets a test call it once to discard what came before.
    QStringList pageCommands()
    {
        return m_fixture.commandsUpToMarker(
            [](const QString &command) { return command.startsWith(PageCommandPrefix); });
    }

private slots:
    // If this check fails, QtTest runs none of the test functions, so they can rely on a started
    // session.
    void initTestCase() { QVERIFY(m_session.start()); }

    void init()
    {
        // The defaults are loaded before the tables are built, so the tables start from the same
        // settings in each test.
        m_session.loadDefaults();
        // Built as the display shown, the table asks for the flicker data.
        GglobalDataTable::instance()->setShownWindows(MW_FLICKER);
        m_table.reset(new FlickerTable(&m_host));
        m_dmaxTable.reset(new DmaxTable(&m_host));
        // Fixed sizes, since the tables are recorded and grabbed without a layout that would size
        // them.
        m_table->resize(826, 316);
        m_dmaxTable->resize(826, 388);
        m_session.run();
    }

    void cleanup()
    {
        GglobalDataTable::instance()->setShownWindows(0);
        m_table.reset();
        m_dmaxTable.reset();
        // The host outlives the tables of a single test, so its followers are emptied before the
        // next pair is built.
        m_host.followers.clear();
    }

    void cleanupTestCase() { m_session.stop(); }

    // --- Judgement -----------------------------------------------------------

    void judgesEachPeriodAgainstItsLimit_data()
    {
        // One quantity of one period is changed per row. periodPassed and periodText belong to the
        // period's own row of the table, itemPassed and resultText to the result row.
        QTest::addColumn<int>("item");
        QTest::addColumn<float>("value");
        QTest::addColumn<int>("dtLimit");
        QTest::addColumn<int>("switchedOff");
        QTest::addColumn<int>("flickerCount");
        QTest::addColumn<bool>("periodPassed");
        QTest::addColumn<bool>("itemPassed");
        QTest::addColumn<QString>("periodText");
        QTest::addColumn<QString>("resultText");
        // Below the first index, so no switch is turned off.
        const int none = -1;
        // A value passes only below its limit: 3.3 against 3.3 fails here and 3.299 passes in the
        // next row.
        QTest::newRow("dc equal to its limit fails") << 0 << 3.3f << 500 << none << 1 << false << false
                                                      << "Fail" << "Fail";
        QTest::newRow("dc 0.001 below passes") << 0 << 3.299f << 500 << none << 1 << true << true << "Pass"
                                               << "Pass";
        QTest::newRow("dmax equal to its limit fails") << 1 << 4.0f << 500 << none << 1 << false << false
                                                        << "Fail" << "Fail";
        QTest::newRow("d(t) 5.0 against 5 fails") << 2 << 5.0f << 5 << none << 1 << false << false << "Fail"
                                                  << "Fail";
        QTest::newRow("d(t) 4.9 against 5 passes") << 2 << 4.9f << 5 << none << 1 << true << true << "Pass"
                                                   << "Pass";
        QTest::newRow("Pst equal to its limit fails") << 3 << 1.0f << 500 << none << 1 << false << false
                                                       << "Fail" << "Fail";
        // Plt differs from the others when switched off: its period is still judged, and fails
        // with 0.7, but draws no judgement, while the result row shows "---".
        QTest::newRow("Plt switched off: judged, result ---") << 4 << 0.7f << 500 << 4 << 1 << false << true
                                                              << "" << "---";
        // With no period finished, the period's own judgement is "Fail" but does not reach the
        // result row, which stays at "Pass".
        QTest::newRow("flicker count 0 passes") << 0 << 5.0f << 500 << none << 0 << false << true << "Fail"
                                                << "Pass";
        // 5.0 is above the dc limit of 3.3, yet the flags stay passed: a dc that is switched off
        // is not judged.
        QTest::newRow("dc switched off: --- and flags kept") << 0 << 5.0f << 500 << 0 << 1 << true << true
                                                             << "---" << "---";
        QTest::newRow("Pst switched off: --- and flags kept") << 3 << 5.0f << 500 << 3 << 1 << true << true
                                                              << "---" << "---";
    }
    void judgesEachPeriodAgainstItsLimit()
    {
        QFETCH(int, item);
        QFETCH(float, value);
        QFETCH(int, dtLimit);
        QFETCH(int, switchedOff);
        QFETCH(int, flickerCount);
        QFETCH(bool, periodPassed);
        QFETCH(bool, itemPassed);
        QFETCH(QString, periodText);
        QFETCH(QString, resultText);
        m_flicker->setDtLimit(dtLimit);
        // Indexed by item in the order of setQuantity().
        const std::function<void(bool)> switches[] = {
            [this](bool on) { m_flicker->setJudgeDcOn(on); }, [this](bool on) { m_flicker->setJudgeDmaxOn(on); },
            [this](bool on) { m_flicker->setJudgeDtOn(on); }, [this](bool on) { m_flicker->setJudgePstOn(on); },
            [this](bool on) { m_flicker->setJudgePltOn(on); }};
        // Switched before the delivery, because the judgement is made when the period arrives.
        if (switchedOff >= 0)
            switches[switchedOff](false);

        Period period = quietPeriod(1);
        setQuantity(period, item, value);
        // The flicker window's count bar: the periods finished so far.
        m_flicker->setFlickerCount(flickerCount);
        // A one-period run: its Plt is in with that period.
        m_flicker->setCount(1);
        // Made after the settings, so the one signal counted is the one from the delivery.
        QSignalSpy judged(m_table.get(), &FlickerTable::readyShow);
        QVERIFY(deliverPeriods({period}, 1));
        QCOMPARE(judged.count(), 1);

        // The arguments are element, quantity and period, with element and period counted from 0:
        // period 1 of element 1 is 0, item, 0.
        QCOMPARE(m_table->getPeriodItemResult(0, item, 0), periodPassed);
        QCOMPARE(m_table->getItemResult(0, item), itemPassed);
        // The other quantities stay within their limits.
        for (int other = 0; other < 5; ++other) {
            if (other != item)
                QVERIFY(m_table->getItemResult(0, other));
        }
        // With one quantity changed, the total over all elements can fail through that quantity
        // alone and so equals its item result.
        QCOMPARE(m_table->getTotalResult(), itemPassed);
        // The element result follows the period's flag, not the item's: with Plt switched off it
        // is false although the total is true. A flicker count of 0 makes it pass.
        QCOMPARE(m_table->getElementResult(), flickerCount == 0 || periodPassed);

        RecordingPaintDevice device(m_table->size());
        device.record(m_table.get());
        // Column 0 holds the period number, so quantity 0 is in column 1.
        const int column = item + 1;
        const QStringList judgement = textsIn(device, m_table->judgementHalf(1, column), JudgementTexts);
        QCOMPARE(judgement, periodText.isEmpty() ? QStringList() : QStringList{periodText});
        // A page has twelve period rows, 1 to 12; row 13 below them is the result row.
        QCOMPARE(textsIn(device, m_table->judgementHalf(13, column), JudgementTexts), QStringList{resultText});
    }

    void totalResultAndsAllEightElements()
    {
        // Element 4 is not measured: its flags stay passed and count in the total.
        Period failing = quietPeriod(1);
        // Well above the dmax limit of 4.0, so this value alone must turn the total.
        failing.dmax = 9.0f;
        m_flicker->setFlickerCount(1);
        m_flicker->setCount(1);
        QVERIFY(deliverPeriods({quietPeriod(1)}, 1));
        QVERIFY(m_table->getTotalResult());
        // The same period is sent again with another value; the judgement has to be made anew
        // rather than kept from the first delivery.
        QVERIFY(deliverPeriods({failing}, 1));
        QVERIFY(!m_table->getTotalResult());
        QVERIFY(!m_table->getElementResult());
        QVERIFY(m_table->getItemResult(3, Flicker::TargetDmax));
        // Out of range asks answer false.
        QVERIFY(!m_table->getItemResult(8, 0));
        // Elements run from 0 to 7 and quantities from 0 to 4, so 8 and 5 are the first indexes
        // past the end.
        QVERIFY(!m_table->getItemResult(0, 5));
        QVERIFY(!m_table->getPeriodItemResult(0, 0, 100));
        // A user reset passes everything again.
        m_flicker->setOperate(Flicker::OperateReset);
        // No new record is sent between the reset and this check, so the reset itself must clear
        // the failed flags.
        QVERIFY(m_table->getTotalResult());
    }

    // The instrument reports no Plt-ready flag: the Plt is in once the run's
    // last period has come, or once the run has completed.
    void pltWaitsForTheRunsLastPeriod()
    {
        // The run's length is left at the loaded default here, unlike in the tests that call
        // setCount(), so three periods do not end the run.
        QList<Period> periods = quietPeriods(3);
        periods[2].plt = 0.9f;
        m_flicker->setFlickerCount(3);
        QSignalSpy judged(m_table.get(), &FlickerTable::readyShow);
        // The Plt of 0.9 is already in these records, but the run is still going, so no judgement
        // may be announced and the Plt must still count as passed.
        QVERIFY(deliverPeriods(periods, 2));
        QCOMPARE(judged.count(), 0);
        QVERIFY(m_table->getItemResult(0, Flicker::TargetPlt));
        // The same records with the run marked as completed: now the Plt is judged and fails.
        QVERIFY(deliverPeriods(periods, 2, true));
        QVERIFY(judged.count() > 0);
        QVERIFY(!m_table->getItemResult(0, Flicker::TargetPlt));
    }

    // --- Results without a paint ---------------------------------------------

    void pstOverItsLimitInPeriodThreeFailsUnpainted()
    {
        // The third period has index 2; its Pst of 1.2 is above the limit of 1.0.
        QList<Period> periods = quietPeriods(3);
        periods[2].pst = 1.2f;
        m_flicker->setFlickerCount(3);
        m_flicker->setCount(3);
        QVERIFY(deliverPeriods(periods, 3));
        // Guards the point of the test: the table has not been shown, so the results below come
        // from the delivery and not from a paint.
        QVERIFY(!m_table->isVisible());
        QVERIFY(!m_table->getTotalResult());
        QVERIFY(!m_table->getPeriodItemResult(0, Flicker::TargetPst, 2));
        // The period before it still passes, so the failure stays with the period it belongs to.
        QVERIFY(m_table->getPeriodItemResult(0, Flicker::TargetPst, 1));
    }

    void failureInPeriodFifteenFailsWhilePageOneStaysChosen()
    {
        // Period 15 has index 14 and falls in the third row of page 2, since page 1 ends with
        // period 12.
        QList<Period> periods = quietPeriods(15);
        periods[14].dc = 4.0f;
        m_flicker->setFlickerCount(15);
        m_flicker->setCount(15);
        // The count goes in before the page is chosen and the table of periods after it, so page 1
        // is chosen with the run already at period 15.
        QVERIFY(deliver(Flicker::CountSubType, FlickerRecords::count(15, 1, false)));
        m_table->slotTurnPage(1);
        // Choosing page 1 this far into the run stops the automatic turning. The same call before
        // any period has been delivered leaves it on, as commandsToTheInstrument() shows.
        QVERIFY(!m_table->isTurnAuto());
        QVERIFY(deliver(Flicker::PeriodTableSubType, FlickerRecords::table(periods)));
        QCOMPARE(m_table->curPage(), 1);
        QVERIFY(!m_table->getTotalResult());
        QVERIFY(!m_table->getPeriodItemResult(0, Flicker::TargetDc, 14));
    }

    void missingPeriodEndsOnlyItsOwnElement()
    {
        // Elements 2 and 3 are judged from the frames; element 2 never gets its period 2.
        GglobalDataTable::instance()->setShownWindows(MW_FLICKER);
        // One-period runs: a period's record brings its Plt.
        m_flicker->setCount(1);
        // Element 1 is the one displayed; its record travels with that of element 2 in the same
        // frame.
        Period displayed = quietPeriod(1);
        displayed.periodFinished = false;
        Period second = quietPeriod(1);
        second.periodFinished = false;
        // Waits until the first period of element 2 is recorded, so that the gap made next lies
        // after a known record.
        QVERIFY(feedFrames({{0, displayed}, {1, second}}, [this] { return m_flicker->periodRecord(1, 0); }));
        // The number jumps from 1 to 3, which leaves element 2 without its period 2.
        Period secondLater = quietPeriod(3);
        QVERIFY(feedFrames({{1, secondLater}}, [this] { return m_flicker->getDmaxCount(1) == 3; }));
        // Confirms the gap before the judgements are read; without it the test would prove
        // nothing.
        QVERIFY(!m_flicker->periodRecord(1, 1));
        Period third = quietPeriod(1);
        // Just above the dc limit of 3.3, and in an element that comes after the one with the gap.
        third.dc = 3.4f;
        QVERIFY(feedFrames({{2, third}}, [this] { return m_flicker->getDmaxCount(2) == 1; }));
        GglobalDataTable::instance()->setShownWindows(0);
        QVERIFY(!m_table->getTotalResult());
        // Judging must go on to element 3 after the gap has ended element 2; otherwise this
        // failure would be missed.
        QVERIFY(!m_table->getItemResult(2, Flicker::TargetDc));
        QVERIFY(m_table->getItemResult(1, Flicker::TargetDc));
    }

    // The second column sets the dc switch. In the last row dc is off and the dmax of 9.0, far
    // above the limit, must still leave the result passed.
    void dmaxRunsAreJudgedWhenTheyFinishWithoutAPaint_data()
    {
        QTest::addColumn<float>("dmax");
        QTest::addColumn<bool>("judgeAllOn");
        QTest::addColumn<bool>("passed");
        QTest::addColumn<QString>("resultText");
        QTest::newRow("below the limit passes") << 3.9f << true << true << "Pass";
        QTest::newRow("average at the limit fails") << 4.0f << true << false << "Fail";
        QTest::newRow("dc switched off: --- and flags kept") << 9.0f << false << true << "---";
    }
    void dmaxRunsAreJudgedWhenTheyFinishWithoutAPaint()
    {
        QFETCH(float, dmax);
        QFETCH(bool, judgeAllOn);
        QFETCH(bool, passed);
        QFETCH(QString, resultText);
        store(FlickerKeys::MeasureMode, Flicker::DmaxMode);
        store(FlickerKeys::ElementsMeasured, 1);
        // The mode and the measured elements are stored first, because the model takes them over
        // from the settings here.
        m_flicker->cfgDataInit();
        m_session.run();
        m_flicker->setJudgeDcOn(judgeAllOn);
        // No run yet: the average is -1, which fails.
        QVERIFY(!m_dmaxTable->getItemResult(0, Flicker::TargetDmax));

        QSignalSpy judged(m_dmaxTable.get(), &DmaxTable::readyShow);
        // Both spies are made before the frame is sent, since the signals may come while
        // feedFrames() is still waiting.
        QSignalSpy finished(m_flicker.get(), &Flicker::sigDmaxFinished24);
        // Run 24 is the last of the set, and its record makes the model report the dmax
        // measurement as finished.
        Period lastRun = quietPeriod(24);
        lastRun.dmax = dmax;
        GglobalDataTable::instance()->setShownWindows(MW_FLICKER);
        QVERIFY(feedFrames({{0, lastRun}}, [&finished] { return finished.count() > 0; }));
        GglobalDataTable::instance()->setShownWindows(0);
        QVERIFY(judged.count() > 0);
        QCOMPARE(m_dmaxTable->getElementResult(), passed);
        QCOMPARE(m_dmaxTable->getTotalResult(), passed);
        // The item result compares the average alone and ignores the dc switch: in the row with
        // 9.0 it is false while the element and the total are true.
        QCOMPARE(m_dmaxTable->getItemResult(0, Flicker::TargetDmax), dmax < 4.0f);
        // Present but unmeasured elements have no runs, and do not count.
        QVERIFY(!m_dmaxTable->getItemResult(5, Flicker::TargetDmax));

        m_dmaxTable->resize(826, 388);
        RecordingPaintDevice device(m_dmaxTable->size());
        device.record(m_dmaxTable.get());
        // The result field in units of 66 by 19 px: it starts at x 396 and y 266 and is 264 px
        // wide.
        const QRect result(6 * 66, 14 * 19, 4 * 66, 19);
        QCOMPARE(textsIn(device, result), QStringList{resultText});
    }

    // --- Commands ------------------------------------------------------------

    void commandsToTheInstrument()
    {
        // The strings are compared letter by letter with what arrives at the instrument, so their
        // unusual spelling has to stay.
        const QStringList sent{":ClEar:DATA:TPYE", ":BASical:DATA?", ":FLICker:DATA?"};
        // The old table goes first, then a marker is sent and awaited so that earlier commands
        // have arrived before the log is cleared. What is found afterwards comes from the new
        // table.
        const auto requestsAtConstruction = [this, &sent](quint32 shownWindows) {
            m_table.reset();
            GglobalDataTable::instance()->setShownWindows(shownWindows);
            m_fixture.sendMarkerAndWait();
            m_fixture.instrument->clearLog();
            m_table.reset(new FlickerTable(&m_host));
            return m_fixture.commandsUpToMarker([&sent](const QString &command) { return sent.contains(command); });
        };
        // Made while another display is shown, the table leaves its request alone.
        QCOMPARE(requestsAtConstruction(MW_NUMERIC), QStringList());
        QCOMPARE(requestsAtConstruction(MW_FLICKER), sent);

        // slotTurnPage() sends the page to the instrument and stores it in the settings;
        // setCurPage() below changes the page without sending anything.
        m_table->slotTurnPage(3);
        QCOMPARE(pageCommands(), QStringList{":FLICker:DISPlay:PAGE 3"});
        QCOMPARE(settings()->value(QString::fromLatin1(FlickerKeys::PageIndex)).toInt(), 3);
        m_table->setCurPage(1);
        QCOMPARE(pageCommands(), QStringList());

        // The twelfth period's record brings its Pst while period 13 has not begun: page 2, once, unasked.
        m_table->slotTurnPage(1);
        QVERIFY(m_table->isTurnAuto());
        // Discards the command of the turn just made, so that the last check of this test sees the
        // automatic turn alone.
        pageCommands();
        QSignalSpy turned(m_table.get(), &FlickerTable::sigTurnToNextPage);
        const QList<Period> periods = quietPeriods(12);
        // Eleven complete periods do not fill the page, so no turn may be signalled yet.
        QVERIFY(deliverPeriods(periods.mid(0, 11), 11));
        QVERIFY(turned.isEmpty());
        // The count still says 11, but the records now hold the twelfth period, and that is what
        // turns the page. Sending the same again must not turn it twice.
        QVERIFY(deliverPeriods(periods, 11));
        QVERIFY(deliverPeriods(periods, 11));
        QCOMPARE(turned.count(), 1);
        QCOMPARE(turned.at(0).at(0).toInt(), 2);
        QCOMPARE(m_table->curPage(), 2);
        // An automatic turn is signalled inside the program and sends no page command.
        QCOMPARE(pageCommands(), QStringList());
    }

    // --- Painting ------------------------------------------------------------

    void paintsTheInstrumentsValuesAndJudgements()
    {
        // Three values are changed: a dc of 3.5 and a Pst of 1.5 fail in period 2, while a dmax of
        // 1.25 marks period 13 for the check of page 2.
        QList<Period> periods = quietPeriods(13);
        periods[1].dc = 3.5f;
        periods[1].pst = 1.5f;
        periods[12].dmax = 1.25f;
        m_flicker->setFlickerCount(13);
        // The run has completed after its thirteenth period, so every period's
        // Plt is in; the user keeps page 1.
        QVERIFY(deliver(Flicker::CountSubType, FlickerRecords::count(13, 1, true)));
        m_table->slotTurnPage(1);
        QVERIFY(deliver(Flicker::PeriodTableSubType, FlickerRecords::table(periods)));
        QCOMPARE(m_table->curPage(), 1);
        // Taken while page 1 is chosen; the crops below are cut from this one picture.
        const QImage table = grabbed(*m_table);
        const QString showOne = QStringLiteral(":/flicker/NumericFlickerTableShowOne.png");
        // A cell is its value half followed by its judgement half. The picture spans both, so the
        // left edge comes from the value half and the width is two halves.
        const auto cellOf = [this](int row, int column) {
            const QRect value = m_table->valueHalf(row, column);
            return QRect(value.left(), value.top(), 2 * int(m_table->halfColumnWidth()), value.height());
        };
        struct Crop
        {
            // Rows 1 to 12 are the periods of the page and row 13 is the result row.
            int row;
            int column;
            // Chooses the half that is compared: the judgement half is centred, the value half is
            // aligned to the right.
            bool judgementHalf;
            QString text;
            QColor pen;
        };
        // Halves whose right neighbour stays empty, so that no value wider than its half reaches in.
        const Crop crops[] = {
            {2, 1, false, formatDisplayValueByResolution(double(3.5f)), Qt::black},
            {2, 4, true, QStringLiteral("Fail"), Qt::red},
            {1, 4, true, QStringLiteral("Pass"), Qt::green},
            {13, 5, true, QStringLiteral("Pass"), Qt::green},
            {13, 5, false, formatDisplayValueByResolution(double(0.3f)), Qt::black},
        };
        for (const Crop &crop : crops) {
            const QRect half = crop.judgementHalf ? m_table->judgementHalf(crop.row, crop.column)
                                                  : m_table->valueHalf(crop.row, crop.column);
            const int alignment = crop.judgementHalf ? int(Qt::AlignCenter) : int(Qt::AlignRight | Qt::AlignVCenter);
            // The comparison is exact to the pixel, so background, picture, font, alignment and
            // pen must all agree.
            QCOMPARE(table.copy(half), paintedCell(*m_table, table.format(), cellOf(crop.row, crop.column), showOne,
                                                   half, alignment, crop.text, crop.pen));
        }
        // A different text does not match.
        const QRect fail = m_table->judgementHalf(2, 4);
        // Shows that the comparison can fail: the same cell with "Pass" in green must differ from
        // the grab.
        QVERIFY(table.copy(fail)
                != paintedCell(*m_table, table.format(), cellOf(2, 4), showOne, fail, Qt::AlignCenter, "Pass",
                               Qt::green));

        // Page 2: period 13 in period row 1.
        m_table->setCurPage(2);
        RecordingPaintDevice device(m_table->size());
        device.record(m_table.get());
        // Row 1 starts one row height below the 40 px at the top, and the number cell is as wide
        // as two halves.
        const QRect numberCell(0, int(40 + m_table->rowHeight()), int(2 * m_table->halfColumnWidth()),
                               int(m_table->rowHeight()));
        // Both numbers are let through the filter, so a table still painting page 1 would show up
        // as "1".
        QCOMPARE(textsIn(device, numberCell, {"1", "13"}), QStringList{"13"});
        // A right-aligned value wider than its half starts in the judgement half before it.
        const auto valueTexts = [this, &device](int row, int column, const QString &text) {
            return textsIn(device, m_table->judgementHalf(row, column - 1).united(m_table->valueHalf(row, column)),
                           {text});
        };
        const QString period13Dmax = formatDisplayValueByResolution(1.25);
        QCOMPARE(valueTexts(1, 2, period13Dmax), QStringList{period13Dmax});
        // There is no period 14, so row 2 must be empty; 2.0 is the dmax that period 2 shows in
        // this row on page 1.
        QVERIFY(valueTexts(2, 2, formatDisplayValueByResolution(2.0)).isEmpty());
    }

    void dmaxTableMarksTheRunInProgressAndTheExtremes()
    {
        store(FlickerKeys::MeasureMode, Flicker::DmaxMode);
        store(FlickerKeys::ElementsMeasured, 1);
        m_flicker->cfgDataInit();
        m_session.run();
        // Runs 1 to 3 equal, run 3 in progress.
        QList<Period> runs = quietPeriods(3);
        // Three runs are sent with a count of 2, which makes run 3 the one in progress.
        QVERIFY(deliverPeriods(runs, 2));
        const QImage table = grabbed(*m_dmaxTable);

        const QRect numberCell = m_dmaxTable->runNumberCell(3);
        const QRect arrowHalf(numberCell.left(), numberCell.top(), int(m_dmaxTable->columnUnit()),
                              numberCell.height());
        // Left of the run number and inside the cell picture's rounded edge.
        const int digitLeft = numberCell.center().x()
            - QFontMetrics(QFont("Arial"), m_dmaxTable.get()).horizontalAdvance(QStringLiteral("3")) / 2;
        // The compared area stops 2 px short of the digit and keeps clear of the rounded edge at
        // the left, top and bottom. At the right it ends inside the cell, so no inset is needed
        // there.
        const QRect arrowArea = QRect(QPoint(arrowHalf.left(), arrowHalf.top()), QPoint(digitLeft - 2, arrowHalf.bottom()))
                                    .adjusted(PictureEdge, PictureEdge, 0, -PictureEdge);
        QFont arrowFont("Arial");
        arrowFont.setPixelSize(DmaxTable::ArrowPixelSize);
        QImage expectedArrow = canvasLike(*m_dmaxTable, table.format());
        {
            // The block ends the painter's life before the image is read.
            QPainter painter(&expectedArrow);
            painter.drawPixmap(numberCell, QPixmap(":/flicker/NumericFlickerTableTitleOne.png"));
            painter.setFont(arrowFont);
            painter.setPen(QColor("#ADFF2F"));
            painter.drawText(arrowHalf, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("    \u25B6"));
        }
        QCOMPARE(table.copy(arrowArea), expectedArrow.copy(arrowArea));
        // The comparison above would also hold if the arrow came out blank in both pictures, so
        // one pixel of the exact arrow colour must be found as well.
        const QImage arrow = table.copy(arrowHalf);
        bool arrowColour = false;
        for (int y = 0; y < arrow.height() && !arrowColour; ++y) {
            for (int x = 0; x < arrow.width() && !arrowColour; ++x)
                arrowColour = arrow.pixelColor(x, y) == QColor("#ADFF2F");
        }
        QVERIFY(arrowColour);

        RecordingPaintDevice device(m_dmaxTable->size());
        device.record(m_dmaxTable.get());
        // The mark stands in the value cell beyond its first column unit; the value stands before
        // it.
        const auto markHalf = [this](int run) {
            const QRect value = m_dmaxTable->runValueCell(run);
            return value.adjusted(int(m_dmaxTable->columnUnit()), 0, 0, 0);
        };
        // With equal values the first run carries both marks, and the later equal ones carry none.
        QCOMPARE(textsIn(device, markHalf(1)), QStringList{"max-min"});
        QVERIFY(textsIn(device, markHalf(2)).isEmpty());
        QCOMPARE(textsIn(device, m_dmaxTable->runValueCell(3)), QStringList{formatDisplayValueByResolution(2.0)});

        // A larger run 2 and a smaller run 3 move the marks.
        runs = quietPeriods(13);
        runs[1].dmax = 3.0f;
        runs[2].dmax = 1.0f;
        runs[12].dmax = 1.75f;
        // Run 2 with 3.0 is now the largest and run 3 with 1.0 the smallest; the other runs lie
        // between them, run 13 with 1.75 included.
        QVERIFY(deliverPeriods(runs, 13));
        RecordingPaintDevice later(m_dmaxTable->size());
        later.record(m_dmaxTable.get());
        const auto markOf = [&later, &markHalf](int run) { return textsIn(later, markHalf(run)); };
        QCOMPARE(markOf(2), QStringList{"max"});
        QCOMPARE(markOf(3), QStringList{"min"});
        // Run 13 in the right pair's first row.
        QCOMPARE(m_dmaxTable->runNumberCell(13).topLeft(), QPoint(6 * 66, 19));
        const QString run13 = formatDisplayValueByResolution(double(1.75f));
        QCOMPARE(textsIn(later, m_dmaxTable->runValueCell(13), {run13}), QStringList{run13});
    }

    // --- Geometry -------------------------------------------------------------

    void followsTheMainWindowsSize()
    {
        // Fixes the scaling at 1, so the expected pixels do not depend on the screen the test runs
        // on.
        ScreenDpiAdapter::overrideScalingFactor(1.0f);
        m_host.stackSize = QSize(1000, 700);
        m_host.toggle(true);
        QCOMPARE(m_table->tableHeight(), 400.0);
        // 400 / 17 is about 23.5 px; the sizes are fractions, and rounding them to whole pixels
        // would fail here.
        QCOMPARE(m_table->rowHeight(), 400.0 / 17);
        QCOMPARE(m_table->tableWidth(), 800.0);
        QCOMPARE(m_table->halfColumnWidth(), 800.0 * 0.5 / 7);
        QCOMPARE(m_dmaxTable->tableWidth(), 600.0);
        QCOMPARE(m_dmaxTable->rowHeight(), 400.0 * 0.0625);
        // The dmax table is twelve units wide: 600 / 12 = 50.
        QCOMPARE(m_dmaxTable->columnUnit(), 50.0);
        // Toggling back must restore the fixed sizes, not scale the enlarged ones down. The units
        // of 66 and 19 px are those the dmax tests use for their literal rectangles.
        m_host.toggle(false);
        QCOMPARE(m_table->rowHeight(), 19.0);
        QCOMPARE(m_table->halfColumnWidth(), 65.0);
        QCOMPARE(m_dmaxTable->rowHeight(), 19.0);
        QCOMPARE(m_dmaxTable->columnUnit(), 66.0);
    }
};

// Supplies main() with a widget application, which the tables and the pixmaps need.
QTEST_MAIN(FlickerTablesTest)
#include "tst_flickertables.moc"
