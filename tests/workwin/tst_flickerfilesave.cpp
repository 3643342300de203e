// The flicker CSV and the flicker report: the flicker results of a
// measurement the simulated instrument sent, with the flicker window's
// judgements, saved by the flicker saver on its thread and read back as a
// spreadsheet would, and printed as PDF (read back with pdftotext and
// pdftoppm) and BMP pages; the texts both share; and a save while the
// instrument goes on sending.
#include "CsvReader.h"
#include "FlickerFileSave.h"
#include "FlickerPrint.h"
#include "MainConfigurationHost.h"
#include "MeasureWindow.h"
#include "SettingsKeys.h"
#include "FlickerSession.h"
#include "FlickerTexts.h"
#include "RangeWindow.h"
#include "WinFlicker.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <atomic>
#include <memory>

namespace {

using Flicker = GcfgDataFlicker;
using Period = FlickerSession::Period;
constexpr int WaitMs = SessionFixture::WaitMs;
// The limit texts carry this sign inside a cell. It is a different character from the ASCII comma
// that separates the cells, so such a text stays in one cell when the file is parsed.
const QString FullWidthComma = QStringLiteral("\uFF0C");

// The notation of the measured values in the CSV: the float is widened to double and written with
// five decimals and a capital E, so 0.5f becomes "5.00000E-01" and 0.42f becomes "4.20000E-01".
QString exponent(float value)
{
    return QString::number(double(value), 'E', 5);
}

// A file that cannot be opened gives an empty array, so the caller's check on the contents fails
// rather than this helper.
QByteArray readFile(const QString &name)
{
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The rows of one element's section: from its "Element" line to the empty
// line after its Plt line.
QList<QStringList> sectionOf(const QList<QStringList> &rows, int elementNumber)
{
    for (int i = 0; i < rows.size(); ++i) {
        // The whole row must match. The judgement row inside a section also starts with "Element",
        // but its second cell is "Pass" or "Fail", so it never starts a section.
        if (rows[i] != QStringList{"Element", QString::number(elementNumber)})
            continue;
        QList<QStringList> section;
        for (int j = i; j < rows.size(); ++j) {
            section << rows[j];
            // The Plt row, with three empty cells before the word, is the last row returned. The
            // size check protects index 3 in the shorter rows, and the limit row "Plt(...)" does
            // not match because its text stands in cell 0.
            if (rows[j].size() > 3 && rows[j][3] == QLatin1String("Plt"))
                return section;
        }
    }
    // Reached when the element has no section or when no Plt row closes it. The dmax test relies
    // on the empty list to show that element 2 was left out.
    return {};
}

// The main window's part: its configuration and the flicker window shown.
class FlickerHost : public MainConfigurationHost
{
public:
    // A fixed answer, independent of the shown windows in GglobalDataTable, which the tests set to
    // 0 before they save or print.
    int shownWindowIndex() const override { return MW_FLICKER; }
};

// Returns standard output alone. A program that does not start or runs past WaitMs is not reported
// here: the caller gets empty or partial text and fails on its own check.
QString run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(WaitMs);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Giving the same number as first and last page limits the text to that page, counted from 1. The
// final "-" sends it to standard output, where run() collects it, and -layout keeps texts of one
// line side by side.
QString pdfPageText(const QString &pdf, int page)
{
    return run(QStringLiteral("pdftotext"),
               {"-layout", "-f", QString::number(page), "-l", QString::number(page), pdf, "-"});
}

// A null image has no rows and therefore counts 0, so a non-null check has to come before a count
// that is expected to be positive can be understood.
int countPixels(const QImage &image, bool (*kind)(QRgb))
{
    int found = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            found += kind(image.pixel(x, y)) ? 1 : 0;
    }
    return found;
}

bool isBlueOrRed(QRgb c);

// Ink: any pixel the report drew, black, blue or red.
bool isInk(QRgb c)
{
    // Grey values of 200 and more count as paper, so the faint edge pixels of a glyph do not widen
    // a text band or fill a gap between columns.
    return qGray(c) < 200 || isBlueOrRed(c);
}

// The bands of rows that hold ink, top to bottom: one per line of text.
QList<QPair<int, int>> textLines(const QImage &image)
{
    QList<QPair<int, int>> lines;
    // While top is -1 the scan is between bands; otherwise it is the first row of the open band.
    int top = -1;
    // The scan goes one row past the image. That extra row counts as blank and closes a band that
    // reaches the bottom edge, which would otherwise be lost. Ink in rows 10 to 14 gives the pair
    // {10, 14}, both ends included.
    for (int y = 0; y <= image.height(); ++y) {
        bool inked = false;
        // The test on y keeps the extra pass from reading a pixel outside the image, and the row
        // is left at its first ink pixel.
        for (int x = 0; y < image.height() && x < image.width() && !inked; ++x)
            inked = isInk(image.pixel(x, y));
        if (inked && top < 0)
            top = y;
        if (!inked && top >= 0) {
            lines.append({top, y - 1});
            top = -1;
        }
    }
    return lines;
}

// Whether the band holds ink in the columns [left, right).
bool inkIn(const QImage &image, const QPair<int, int> &band, int left, int right)
{
    for (int y = band.first; y <= band.second; ++y) {
        // Both limits are clipped to the image, so a column box may reach over an edge. An empty
        // range holds no ink and gives false.
        for (int x = std::max(left, 0); x < std::min(right, image.width()); ++x) {
            if (isInk(image.pixel(x, y)))
                return true;
        }
    }
    return false;
}

bool isBlue(QRgb c)
{
    // The two upper limits shut out white, whose red and green are 255, and the lower limit shuts
    // out black. Pale edge pixels of blue text are not counted either, so only the solid part of a
    // stroke shows as blue.
    return qBlue(c) > 150 && qRed(c) < 100 && qGreen(c) < 100;
}

bool isRed(QRgb c)
{
    return qRed(c) > 150 && qBlue(c) < 100 && qGreen(c) < 100;
}

bool isBlueOrRed(QRgb c)
{
    return isBlue(c) || isRed(c);
}

} // namespace

// The session, range window, saver and report are made once in initTestCase and shared by all
// tests, while the flicker window is rebuilt for each test. Anything a test changes on a shared
// object stays changed for the next one unless init(), cleanup() or the test itself sets it again.
class FlickerFileSaveTest : public QObject
{
    Q_OBJECT

private:
    FlickerSession m_session;
    // Handed to the window, so it has to outlive it. cleanup() empties its followers only after
    // the window is gone.
    StackHost m_host;
    std::unique_ptr<RangeWindow> m_ranges;
    std::unique_ptr<WinFlicker> m_window;
    std::unique_ptr<FlickerFileSave> m_saver;
    QTemporaryDir m_dir;
    // Made current for the report and never reset between tests: a test that changes a print
    // setting has to put it back.
    FlickerHost m_configuration;
    std::unique_ptr<FlickerPrint> m_report;

    // Prints the report as on the report thread, without its pauses.
    void print(int type, const QString &fileName)
    {
        m_report->setProgressPauseMs(0);
        // Each call takes a new snapshot before it exports, because the PDF test prints twice
        // through the same report object.
        m_report->takeSnapshot();
        m_report->exportReport(type, fileName);
    }

    Flicker *model() { return m_session.flicker.get(); }

    // Saves with the element pauses set; the rows of the file and the copy the save wrote from.
    QList<QStringList> save(const QString &name, FlickerResults *copy = nullptr, int pauseMs = 0)
    {
        // Set on every save, since the worker is shared and the test that saves during a
        // measurement leaves a longer pause behind.
        m_saver->worker()->setElementPauseMs(pauseMs);
        QMetaObject::Connection taken;
        if (copy) {
            // The direct connection runs the lambda inside the signal's emission, so the caller
            // gets the very results that go out with the request, before the model can change.
            taken = connect(m_saver.get(), &FlickerFileSave::sigStartSave, this,
                            [copy](const QString &, const FlickerResults &results) { *copy = results; },
                            Qt::DirectConnection);
        }
        // Connected before the request, so that a save that finishes at once is still recorded.
        QSignalSpy finished(m_saver->worker(), &SaveBaseWorker::sigConvertFinished);
        const QString fileName = m_dir.filePath(name);
        m_saver->loadSaveConfig(fileName);
        // Without this the lambda would stay connected with a pointer to the caller's local copy,
        // and the next save would write through it. When no copy was asked for, the connection is
        // empty and the call does nothing.
        disconnect(taken);
        // The worker may finish before a wait would begin.
        if (!QTest::qWaitFor([&finished] { return !finished.isEmpty(); }, WaitMs))
            return {};
        // The file is decoded as GBK, which has the full-width comma, so the parsed cells can be
        // compared with FullWidthComma. A save that timed out gave an empty list above, which
        // callers catch by the number of rows.
        return CsvReader("GBK").parse(readFile(fileName));
    }

    // Elements 1 and 4 measured, three periods: element 1's from the period
    // table, element 4's from the frames, which never bring its period 2.
    void measureElementsOneAndFour(const QList<Period> &first, const QList<Period> &fourth)
    {
        // One bit per element, the lowest for element 1: 0b1001 selects elements 1 and 4.
        // Elsewhere the element is an index from 0, so element 4 is index 3.
        m_session.store(FlickerKeys::ElementsMeasured, 0b1001);
        m_session.store(FlickerKeys::Count, 3);
        // Mode 0 is the automatic Un, which makes the saved sections show "Un(Auto)" with a
        // measured voltage instead of the set one.
        m_session.store(FlickerKeys::UnMode, 0);
        // Comes after the stores, so that the model works with the mask, count and mode just
        // stored, and before the run starts.
        model()->cfgDataInit();
        m_session.run();
        GglobalDataTable::instance()->setShownWindows(MW_FLICKER);
        // The frames report the displayed element 1 running. Frames made before
        // the start (that say "reset", with element 4's old record) may still be
        // on their way: the wait is for element 4's record as sent, in a run.
        const Period running;
        for (const Period &period : fourth) {
            // A failing QVERIFY leaves only this helper, not the test that called it, which is why
            // each caller checks currentTestFailed() before going on. The record pointer is tested
            // first, as there may be no record yet.
            QVERIFY(m_session.feedFrames({{0, running}, {3, period}}, [this, period] {
                const FLICKER_RECORD_TYPE *record = model()->periodRecord(3, period.periodNumber);
                return record && record->un == period.un && record->dc == period.dc
                    && (record->periodFinished != 0) == period.periodFinished
                    && model()->getMeasureStatus() == Flicker::StateRunning;
            }));
        }
        GglobalDataTable::instance()->setShownWindows(0);
        // The window judges the periods finished so far.
        model()->setFlickerCount(3);
        QVERIFY(m_session.deliverPeriods(first, 3));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // If a check in initTestCase fails, Qt Test runs none of the test functions, so they may
        // count on a started session and a valid folder.
        QVERIFY(m_session.start());
        m_ranges.reset(new RangeWindow);
        m_saver.reset(new FlickerFileSave);
        // The configuration is made current before the report is built, and cleanupTestCase
        // destroys the report before it takes the configuration away again.
        ConfigModelHost::setCurrent(&m_configuration);
        m_report.reset(new FlickerPrint);
    }

    void init()
    {
        // Undoes the settings an earlier test stored; it comes before the window is built so that
        // the window starts from the defaults.
        m_session.loadDefaults();
        // Built as the display shown, the window asks for the flicker data.
        GglobalDataTable::instance()->setShownWindows(MW_FLICKER);
        m_window.reset(new WinFlicker(nullptr, &m_host));
        // The saved and printed judgements come from the window registered here, so it must be the
        // one built for this test.
        FlickerResults::setResultWindow(m_window.get());
    }

    void cleanup()
    {
        GglobalDataTable::instance()->setShownWindows(0);
        // Unregistered before the window is destroyed; the other order would leave FlickerResults
        // with a pointer to a dead window.
        FlickerResults::setResultWindow(nullptr);
        m_window.reset();
        m_host.followers.clear();
    }

    void cleanupTestCase()
    {
        // The objects go in the reverse of the order in which they were made, and the session they
        // work on stops last.
        m_report.reset();
        ConfigModelHost::setCurrent(nullptr);
        m_saver.reset();
        m_ranges.reset();
        m_session.stop();
    }

    void measuredElementsAreSavedInOrderWithTheWindowsJudgements()
    {
        QList<Period> first = FlickerSession::quietPeriods(3);
        // List index 1 is period 2. Its dc of 4.0 is over the 3.3 limit and is the one value that
        // makes element 1, and with it the total, fail.
        first[1].dc = 4.0f;
        // The last period gets its own Plt, Un and frequency, so the rows below show that the
        // section's heading and Plt line take them from there and not from period 1 or 2.
        first[2].plt = 0.42f;
        first[2].un = 231.5f;
        first[2].frequency = 49.98f;
        // Element 4 is in its first period.
        Period fourth = FlickerSession::quietPeriod(1);
        fourth.periodFinished = false;
        fourth.un = 228.25f;
        measureElementsOneAndFour(first, {fourth});
        if (QTest::currentTestFailed())
            return;
        // The second index counts from 0, so this asks for period 2 of element 4.
        QVERIFY(!model()->periodRecord(3, 1));
        // The window judged element 1's dc of period 2 over its limit.
        QVERIFY(!m_window->getItemResult(0, Flicker::TargetDc));
        QVERIFY(!m_window->getTotalResult());

        QSignalSpy progress(m_saver->worker(), &SaveBaseWorker::sigUpdateProgress);
        const QList<QStringList> rows = save(QStringLiteral("two.csv"));
        QVERIFY(rows.size() > 10);
        QCOMPARE(progress.size(), 9);
        QList<int> steps;
        for (const QList<QVariant> &arguments : progress)
            steps << arguments.first().toInt();
        // The first value is 9 and each later one is 13 more: 9 + 8 × 13 = 113. The progress
        // therefore does not end at 100.
        QCOMPARE(steps, (QList<int>{9, 22, 35, 48, 61, 74, 87, 100, 113}));

        // Only the labels of the two date rows are compared, as their values depend on when the
        // test runs.
        QCOMPARE(rows[0].first(), QStringLiteral("MeasureDate"));
        QCOMPARE(rows[1].first(), QStringLiteral("saveDate"));
        QCOMPARE(rows[3], (QStringList{"Regulation", "IEC61000-3-3Ed3.0"}));
        QCOMPARE(rows[4], (QStringList{"", "IEC61000-4-15 Ed2.0"}));
        QCOMPARE(rows[5], (QStringList{"Interval", QString::number(model()->getInterval()) + "sec"}));
        QCOMPARE(rows[6], (QStringList{"Count", "3"}));
        QVERIFY(rows[7][1].startsWith(QStringLiteral("Corlan ")));
        QCOMPARE(rows[9], (QStringList{"Total Element", "Fail"}));

        // Sections for elements 1 and 4 alone, in that order.
        QStringList sectionStarts;
        for (const QStringList &row : rows) {
            // toInt() gives 0 for "Pass" and "Fail", which leaves out the judgement row of each
            // section.
            if (row.size() == 2 && row[0] == QLatin1String("Element") && row[1].toInt() > 0)
                sectionStarts << row[1];
        }
        QCOMPARE(sectionStarts, (QStringList{"1", "4"}));

        const QList<QStringList> one = sectionOf(rows, 1);
        // Nine heading rows including the element's judgement, five rows of limits, the table's
        // title row, one row per period and the Plt row make 19. Period p is therefore at index 14
        // + p.
        QCOMPARE(one.size(), 9 + 5 + 1 + 3 + 1);
        QCOMPARE(one[3], (QStringList{"Un(Auto)", "231.50V"}));
        QCOMPARE(one[4], (QStringList{"Voltage U1", "231.50V"}));
        // The set frequency stays 50 Hz while the next row shows the 49.98 Hz that was measured.
        QCOMPARE(one[5], (QStringList{"Set Frequency", "50Hz"}));
        QCOMPARE(one[6], (QStringList{"Frequency U1", "49.98Hz"}));
        QCOMPARE(one[8], (QStringList{"Element", "Fail"}));
        // Each limit row has its own judgement: dc fails because of the 4.0 in period 2, while
        // dmax passes, since every period has 2.0 against a limit of 4.
        QCOMPARE(one[9], (QStringList{"dc(3.30000%)", "Fail"}));
        QCOMPARE(one[10], (QStringList{"dmax(4.00000%)", "Pass"}));
        // Only the form of the d(t) text is checked here; its numbers come from the settings.
        QVERIFY(one[11][0].startsWith(QStringLiteral("d(t)(")));
        QVERIFY(one[11][0].contains(QStringLiteral("ms") + FullWidthComma));
        QCOMPARE(one[13][0], QStringLiteral("Plt(0.65000") + FullWidthComma + QStringLiteral("N:3)"));
        QCOMPARE(one[14], (QStringList{"No.", "Dc[%]", "Dmax[%]", QStringLiteral("d(t)[ms") + FullWidthComma + "%]", "Pst"}));
        QCOMPARE(one[16], (QStringList{"2", exponent(4.0f), exponent(2.0f), exponent(100.0f), exponent(0.5f)}));
        QCOMPARE(one[18], (QStringList{"", "", "", "Plt", exponent(0.42f)}));

        const QList<QStringList> four = sectionOf(rows, 4);
        // As long as element 1's section, because the table has a row for each of the three set
        // periods whether or not it was measured.
        QCOMPARE(four.size(), 19);
        QCOMPARE(four[3], (QStringList{"Un(Auto)", "228.25V"}));
        QCOMPARE(four[3][1], four[4][1]);
        // Element 4 passes on its own although the total above is "Fail".
        QCOMPARE(four[8], (QStringList{"Element", "Pass"}));
        QCOMPARE(four[15], (QStringList{"1", exponent(1.0f), exponent(2.0f), exponent(100.0f), exponent(0.5f)}));
        // Periods 2 and 3 have no record yet: their cells stay empty.
        QCOMPARE(four[16], (QStringList{"2", "", "", "", ""}));
        QCOMPARE(four[17], (QStringList{"3", "", "", "", ""}));
        QCOMPARE(four[18], (QStringList{"", "", "", "Plt", ""}));

        // Cells are joined, never followed, by the separator.
        const QByteArray bytes = readFile(m_dir.filePath(QStringLiteral("two.csv")));
        QVERIFY(bytes.endsWith("\r\n"));
        QVERIFY(!bytes.contains("Pass,\r\n"));
        QVERIFY(!bytes.contains("sec,\r\n"));
    }

    void dmaxModeSavesTwentyFourRunsJudgedByDmaxAlone_data()
    {
        QTest::addColumn<float>("dmax");
        QTest::addColumn<QString>("result");
        QTest::newRow("dmax below its limit") << 3.9f << "Pass";
        // The limit itself already fails: 4.0 against a limit of 4 is "Fail", 3.9 is "Pass".
        QTest::newRow("dmax at its limit") << 4.0f << "Fail";
    }
    void dmaxModeSavesTwentyFourRunsJudgedByDmaxAlone()
    {
        QFETCH(float, dmax);
        QFETCH(QString, result);
        m_session.store(FlickerKeys::MeasureMode, Flicker::DmaxMode);
        m_session.store(FlickerKeys::ElementsMeasured, 1);
        model()->cfgDataInit();
        m_session.run();
        // Connected before the frame with run 24 is sent, since the wait below counts the signals
        // caught from here on.
        QSignalSpy finished(model(), &Flicker::sigDmaxFinished24);
        Period lastRun = FlickerSession::quietPeriod(24);
        lastRun.dmax = dmax;
        // The dc of the runs is over its limit: in dmax mode it does not count.
        lastRun.dc = 9.0f;
        QList<Period> runs = FlickerSession::quietPeriods(24);
        runs[23] = lastRun;
        QVERIFY(m_session.deliverPeriods(runs, 24));
        GglobalDataTable::instance()->setShownWindows(MW_FLICKER);
        // The table of runs has been delivered already; the frame brings run 24 as the current
        // record, and the save must wait until the model has reported the set as finished.
        QVERIFY(m_session.feedFrames({{0, lastRun}}, [&finished] { return finished.count() > 0; }));
        GglobalDataTable::instance()->setShownWindows(0);

        const QList<QStringList> rows = save(QStringLiteral("dmax.csv"));
        QVERIFY(rows.size() > 10);
        // Neither 60 s nor 24 was stored by this test: in dmax mode they take the place of the
        // interval and count settings.
        QCOMPARE(rows[5], (QStringList{"Interval", "60sec"}));
        QCOMPARE(rows[6], (QStringList{"Count", "24"}));
        const QList<QStringList> one = sectionOf(rows, 1);
        // The same layout with 24 runs in place of 3 periods: 40 rows, run 1 at index 15 and run
        // 24 at 15 + 23 = 38.
        QCOMPARE(one.size(), 9 + 5 + 1 + 24 + 1);
        QCOMPARE(one[8], (QStringList{"Element", result}));
        // The file must agree with the window, not only with the expected word.
        QCOMPARE(one[8][1], QLatin1String(m_window->getItemResult(0, Flicker::TargetDmax) ? "Pass" : "Fail"));
        QCOMPARE(one[15 + 23][0], QStringLiteral("24"));
        QCOMPARE(one[15 + 23][2], exponent(dmax));
        QVERIFY(sectionOf(rows, 2).isEmpty());
    }

    void aFileThatCannotBeWrittenFailsTheSave()
    {
        QSignalSpy failed(m_saver->worker(), &SaveBaseWorker::sigSaveFailed);
        const QString name = m_dir.filePath(QStringLiteral("missing/folder/x.csv"));
        QSignalSpy finished(m_saver->worker(), &SaveBaseWorker::sigConvertFinished);
        m_saver->loadSaveConfig(name);
        // The worker reports the end of a failed save as well, so the wait is for that signal, and
        // the single failure is checked afterwards.
        QTRY_VERIFY_WITH_TIMEOUT(!finished.isEmpty(), WaitMs);
        QCOMPARE(failed.size(), 1);
        QVERIFY(!QFile::exists(name));
    }

    // The instrument keeps sending period tables with new values while the
    // worker writes: every row is the copy taken when Save was pressed.
    void aSaveDuringTheMeasurementWritesTheCopyTakenAtTheRequest()
    {
        measureElementsOneAndFour(FlickerSession::quietPeriods(3), {FlickerSession::quietPeriod(1)});
        if (QTest::currentTestFailed())
            return;
        // The worker's regular pause stretches the save so that tables can arrive while it writes;
        // with no pause it could end before the second one.
        m_saver->worker()->setElementPauseMs(FlickerSaveWorker::ElementPauseMs);
        FlickerResults copy;
        QMetaObject::Connection taken =
            connect(m_saver.get(), &FlickerFileSave::sigStartSave, this,
                    [&copy](const QString &, const FlickerResults &results) { copy = results; }, Qt::DirectConnection);
        // Atomic because the worker's thread sets it while the loop below reads it on the test's
        // thread.
        std::atomic<bool> finished{false};
        QMetaObject::Connection done = connect(m_saver->worker(), &SaveBaseWorker::sigConvertFinished,
                                               m_saver->worker(), [&finished] { finished = true; },
                                               Qt::DirectConnection);
        const QString fileName = m_dir.filePath(QStringLiteral("live.csv"));
        m_saver->loadSaveConfig(fileName);
        disconnect(taken);
        int sent = 0;
        // The dc starts at 1 + 1/64 = 1.015625 and grows with each table, so no table sent during
        // the save repeats the 1.0 of the copy. Any mix of old and new data would show in the
        // file.
        for (float step = 1.0f; !finished; step += 1.0f) {
            QList<Period> moving = FlickerSession::quietPeriods(3);
            for (Period &period : moving)
                period.dc = 1.0f + step / 64.0f;
            QVERIFY(m_session.deliverPeriods(moving, 3));
            ++sent;
        }
        // The lambda refers to the local flag, so it must not stay connected to the shared worker
        // after this test.
        disconnect(done);
        QVERIFY(sent > 1);
        // The model has moved on by now, which makes the 1.0 expected in the file proof that the
        // save did not read from it.
        QVERIFY(model()->periodRecord(0, 0)->dc > 1.0f);
        const QList<QStringList> one = sectionOf(CsvReader("GBK").parse(readFile(fileName)), 1);
        QCOMPARE(one.size(), 19);
        for (int period = 1; period <= 3; ++period) {
            QStringList expected{QString::number(period)};
            // The four items of a period are stored in the order of the table's columns: dc, dmax,
            // d(t) and Pst.
            for (int item = 0; item < 4; ++item)
                expected << exponent(copy.values[0][period - 1][item]);
            QCOMPARE(one[14 + period], expected);
            QCOMPARE(one[14 + period][1], exponent(1.0f));
        }
    }

    void pdfReportStartsEachFurtherElementOnANewPageInJudgementColours()
    {
        // pdftotext belongs to the same package as pdftoppm, so looking for one of them is enough.
        if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
            QSKIP("needs poppler-utils");
        QList<Period> first = FlickerSession::quietPeriods(3);
        first[1].dc = 4.0f;
        Period fourth = FlickerSession::quietPeriod(1);
        fourth.periodFinished = false;
        measureElementsOneAndFour(first, {fourth});
        if (QTest::currentTestFailed())
            return;
        const QString pdf = m_dir.filePath(QStringLiteral("report.pdf"));
        // 0 prints in colour and 1 in black, as the two halves of this test show.
        m_configuration.config->setValue(SettingsKeys::PrintReportColor, 0);
        print(IBasePrintReport::Pdf, pdf);

        const QString one = pdfPageText(pdf, 1);
        const QString two = pdfPageText(pdf, 2);
        // Page 1 must not mention element 4 at all: its section starts on page 2 even if page 1
        // has room left.
        QVERIFY2(one.contains(QStringLiteral("Voltage U1")) && !one.contains(QStringLiteral("Voltage U4")),
                 qPrintable(one));
        QVERIFY2(two.contains(QStringLiteral("Voltage U4")), qPrintable(two));
        // Limits with "SYS/PRESOLUTION" − 1 decimals, full-width commas as ASCII ones.
        QVERIFY2(one.contains(QStringLiteral("dc(3.30000%)")), qPrintable(one));
        QVERIFY2(one.contains(QStringLiteral("Plt(0.65000,N:3)")), qPrintable(one));
        QVERIFY(one.contains(QRegularExpression(QStringLiteral("d\\(t\\)\\([0-9.]+ms,[0-9.]+%\\)"))));
        // The report's texts are the CSV's with this sign replaced, so none may be left on the
        // page.
        QVERIFY(!one.contains(FullWidthComma));

        const QString stem = m_dir.filePath(QStringLiteral("page"));
        run(QStringLiteral("pdftoppm"), {"-r", QString::number(IBasePrintReport::PrinterDpi), "-f", "1", "-l", "1",
                                         "-png", pdf, stem});
        // pdftoppm adds the page number to the stem. It pads the number to the width of the page
        // count, so the name "-1.png" holds while the report has fewer than ten pages.
        const QImage coloured(stem + QStringLiteral("-1.png"));
        QVERIFY(!coloured.isNull());
        // Element 1 has a failed dc beside passed items, so page 1 needs both colours.
        QVERIFY(countPixels(coloured, isBlue) > 0);
        QVERIFY(countPixels(coloured, isRed) > 0);

        m_configuration.config->setValue(SettingsKeys::PrintReportColor, 1);
        print(IBasePrintReport::Pdf, pdf);
        // Put back because the configuration is shared with the tests that follow.
        m_configuration.config->setValue(SettingsKeys::PrintReportColor, 0);
        run(QStringLiteral("pdftoppm"), {"-r", QString::number(IBasePrintReport::PrinterDpi), "-f", "1", "-l", "1",
                                         "-png", pdf, stem});
        const QImage plain(stem + QStringLiteral("-1.png"));
        QCOMPARE(countPixels(plain, isBlue), 0);
        QCOMPARE(countPixels(plain, isRed), 0);
    }

    void bmpReportWritesAPageImagePerPage_data()
    {
        QTest::addColumn<int>("measured");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("minimumPages");
        QTest::newRow("two elements") << 0b1001 << 3 << 2;
        // 99 rows do not fit on two pages, so this row tests the page break inside one element's
        // table, while the first tests the break between elements.
        QTest::newRow("one element, 99 periods") << 0b0001 << 99 << 3;
    }
    void bmpReportWritesAPageImagePerPage()
    {
        QFETCH(int, measured);
        QFETCH(int, count);
        QFETCH(int, minimumPages);
        m_session.store(FlickerKeys::ElementsMeasured, measured);
        m_session.store(FlickerKeys::Count, count);
        // No run is started and no period delivered: the pages follow from the mask and the count
        // alone.
        model()->cfgDataInit();
        QTemporaryDir folder;
        print(IBasePrintReport::Bmp, folder.filePath(QStringLiteral("name.bmp")));
        const QStringList files = QDir(folder.path()).entryList(QDir::Files, QDir::Name);
        QVERIFY2(files.size() >= minimumPages, qPrintable(files.join(' ')));
        // The given name is only a pattern: "name.bmp" becomes "name_1.bmp", "name_2.bmp" and so
        // on, and no file has the plain name.
        QVERIFY(!files.contains(QStringLiteral("name.bmp")));
        // With N files, each name from 1 to N must exist, which rules out gaps and stray files in
        // the folder.
        for (int page = 1; page <= files.size(); ++page) {
            const QString name = QStringLiteral("name_%1.bmp").arg(page);
            QVERIFY2(files.contains(name), qPrintable(files.join(' ')));
            const QImage image(folder.filePath(name), "bmp");
            QCOMPARE(image.size(), QSize(IBasePrintReport::ImageWidth, IBasePrintReport::ImageHeight));
            // Rows break before the page image's bottom: its last 50 rows stay empty.
            for (int y = IBasePrintReport::ImageHeight - 30; y < IBasePrintReport::ImageHeight; ++y) {
                // The check covers the last 30 rows, well inside the strip that stays empty.
                for (int x = 0; x < image.width(); ++x)
                    QVERIFY2(qGray(image.pixel(x, y)) > 200, qPrintable(name));
            }
        }
    }

    // The BMP report's table read back from its page images: every line that
    // starts in the number column (the header and one per period) holds text
    // in each of its five columns, and no column's text runs into the next
    // column's box: the last pixels before each column start are blank.
    void bmpReportTableKeepsItsColumnsApart()
    {
        constexpr int Periods = 12;
        constexpr int BlankBeforeColumn = 6;
        m_session.store(FlickerKeys::ElementsMeasured, 1);
        m_session.store(FlickerKeys::Count, Periods);
        model()->cfgDataInit();
        m_session.run();
        QVERIFY(m_session.deliverPeriods(FlickerSession::quietPeriods(Periods), Periods));
        QTemporaryDir folder;
        print(IBasePrintReport::Bmp, folder.filePath(QStringLiteral("table.bmp")));
        const QStringList files = QDir(folder.path()).entryList(QDir::Files, QDir::Name);
        QVERIFY(!files.isEmpty());
        // The column starts come from the report itself, so the test follows a change of the
        // layout. Column 0 holds the period number.
        const int starts[] = {FlickerPrint::NumberColumnX, m_report->valueColumnX(0), m_report->valueColumnX(1),
                              m_report->valueColumnX(2), m_report->valueColumnX(3)};
        int tableLines = 0;
        for (const QString &name : files) {
            const QImage image(folder.filePath(name), "bmp");
            QVERIFY(!image.isNull());
            for (const auto &band : textLines(image)) {
                // Lines of the table start in the number column, left of the first value column.
                if (inkIn(image, band, 0, starts[0] - BlankBeforeColumn) || !inkIn(image, band, starts[0], starts[1]))
                    continue;
                ++tableLines;
                const QString where = QStringLiteral("%1 rows %2-%3").arg(name).arg(band.first).arg(band.second);
                // Column 0 is left out because the condition above has already found ink there.
                for (int column = 1; column < 5; ++column) {
                    QVERIFY2(!inkIn(image, band, starts[column] - BlankBeforeColumn, starts[column]),
                             qPrintable(where + QStringLiteral(": text runs into column %1").arg(column + 1)));
                    // The last column has no right neighbour, so its box reaches to the edge of
                    // the page.
                    const int end = column < 4 ? starts[column + 1] : image.width();
                    QVERIFY2(inkIn(image, band, starts[column], end),
                             qPrintable(where + QStringLiteral(": column %1 empty").arg(column + 1)));
                }
            }
        }
        // One title line and 12 periods give 13. The exact count also catches rows that are
        // missing or have run together into one band.
        QCOMPARE(tableLines, Periods + 1);
    }

    // In dmax mode the period values stay black: the only judgement colour
    // between the left values and the right column is the total's.
    void dmaxReportTableIsBlack()
    {
        m_session.store(FlickerKeys::MeasureMode, Flicker::DmaxMode);
        m_session.store(FlickerKeys::ElementsMeasured, 1);
        model()->cfgDataInit();
        m_session.run();
        QVERIFY(m_session.deliverPeriods(FlickerSession::quietPeriods(24), 24));
        QTemporaryDir folder;
        print(IBasePrintReport::Bmp, folder.filePath(QStringLiteral("dmax.bmp")));
        const QStringList files = QDir(folder.path()).entryList(QDir::Files, QDir::Name);
        QVERIFY(!files.isEmpty());
        // Start values that cannot come from a pixel: if no colour is found, bottom stays below
        // top and the last check fails.
        int top = IBasePrintReport::ImageHeight;
        int bottom = -1;
        int dark = 0;
        for (const QString &name : files) {
            const QImage image(folder.filePath(name), "bmp");
            for (int y = 0; y < image.height(); ++y) {
                for (int x = IBasePrintReport::LeftValueX; x < IBasePrintReport::RightLabelX + 200; ++x) {
                    const QRgb pixel = image.pixel(x, y);
                    dark += qGray(pixel) < 100 ? 1 : 0;
                    // Colour is allowed on the first page alone, where its rows are collected; on
                    // any later page it fails the test at once.
                    if (name == files.first() && (isBlue(pixel) || isRed(pixel))) {
                        top = std::min(top, y);
                        bottom = std::max(bottom, y);
                    } else if (isBlue(pixel) || isRed(pixel)) {
                        QFAIL(qPrintable(name));
                    }
                }
            }
        }
        QVERIFY(dark > 0);
        // Fewer than 30 rows between the first and last coloured pixel means a single line of
        // text, the total's judgement.
        QVERIFY2(bottom >= top && bottom - top < 30, qPrintable(QStringLiteral("%1..%2").arg(top).arg(bottom)));
    }

    void textsOfTheCsvAndTheReport_data()
    {
        QTest::addColumn<bool>("known");
        QTest::addColumn<float>("range");
        QTest::addColumn<QString>("text");
        QTest::newRow("0.5 V") << true << 0.5f << "500mV";
        QTest::newRow("1.5 V") << true << 1.5f << "1.5V";
        QTest::newRow("15 V") << true << 15.0f << "15V";
        QTest::newRow("600 V") << true << 600.0f << "600V";
        // Without a known range the text is "VOLT_NULL", whatever number the range field holds.
        QTest::newRow("no range window") << false << 0.0f << "VOLT_NULL";
    }
    void textsOfTheCsvAndTheReport()
    {
        QFETCH(bool, known);
        QFETCH(float, range);
        QFETCH(QString, text);
        // Filled by hand, without session or window, so only the text functions are tested here.
        // Index 2 is used throughout.
        FlickerResults r;
        r.rangeKnown[2] = known;
        r.voltageRange[2] = range;
        QCOMPARE(flickerRangeText(r, 2), text);

        r.resolution = 6;
        r.dcLimit = 3.3;
        r.count = 12;
        r.pltLimit = 0.65;
        r.overflowThreshold = 3.3;
        r.dtLimitText = QStringLiteral("500.000");
        // A resolution of 6 gives 6 − 1 = 5 decimals, so 3.3 is written as 3.30000.
        QCOMPARE(flickerDcLimitText(r, flickerLimitDecimals(r)), QStringLiteral("dc(3.30000%)"));
        // The d(t) limit is already text and goes in unchanged; the number of decimals applies to
        // the percentage after it.
        QCOMPARE(flickerDtLimitText(r, 5), QStringLiteral("d(t)(500.000ms") + FullWidthComma + "3.30000%)");
        QCOMPARE(flickerPltLimitText(r, 2), QStringLiteral("Plt(0.65") + FullWidthComma + "N:12)");
        r.unMode = 1;
        r.unValue = 230.0;
        r.voltage[2] = 229.0;
        QCOMPARE(flickerUnModeText(r), QStringLiteral("Un(Set)"));
        // In mode 1 the set 230 V is shown and the measured 229 V is ignored.
        QCOMPARE(flickerUnValueText(r, 2), QStringLiteral("230.00V"));
        QCOMPARE(flickerElementVoltageText(r, 8), QString());
        r.measureMode = 1;
        // Mode 1 is the dmax mode: 24 runs replace the count of 12 set above.
        QCOMPARE(flickerCount(r), 24);
        QCOMPARE(flickerInterval(r), 60);
        // Without a record the cell is empty; the next lines add the record and the same function
        // gives a number.
        QCOMPARE(flickerPeriodValueText(r, 2, 0, 1, true), QString());
        r.hasRecord[2][0] = true;
        r.values[2][0][3] = 0.5f;
        QCOMPARE(flickerPeriodValueText(r, 2, 3, 1, true), QStringLiteral("5.00000E-01"));
        // Item 7 is past the four stored values and is expected to give "0".
        QCOMPARE(flickerPeriodValueText(r, 2, 7, 1, true), QStringLiteral("0"));
    }
};

QTEST_MAIN(FlickerFileSaveTest)
#include "tst_flickerfilesave.moc"
