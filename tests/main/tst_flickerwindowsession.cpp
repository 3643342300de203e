// The flicker window in the main window, connected through the launcher to
// the simulated instrument, which runs a flicker measurement when told to:
// Start in the reset status initializes, starts by itself at Ready and runs
// to "Completed"; Initialize alone does not start; Reset asks first; the
// results a report reads come from the numeric page's tables whatever page
// shows; mid-run the window shows the instrument's run as it stands; and the
// IFS page draws the samples the instrument sends while it runs.
#include "FrozenFrameSession.h"
#include "GcfgDataFlicker.h"
#include "GglobalDataTable.h"
#include "InstrumentCommandLog.h"
#include "MainWindowSessionMain.h"
#include "MeasureWindow.h"
#include "MeasureWindows.h"
#include "MessageBoxAnswers.h"
#include "RecordingPaintDevice.h"
#include "Settings.h"
#include "SettingsKeys.h"
#include "ValueFormat.h"
#include "WinFlicker.h"
#include "FlickerGraphColours.h"
#include "WinFlickerCPF.h"
#include "WinFlickerIFS.h"
#include "WinFlickerNumeric.h"
#include "WinFlickerNumeric_FlickerMode.h"
#include "WinFlickerSetting.h"
#include "WinFlickerSettingForm.h"
#include "widget/Buttons.h"
#include "ui_MainWindow.h"

#include <QContextMenuEvent>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>

using namespace FrozenFrame;

namespace {

using Flicker = GcfgDataFlicker;
using Period = FlickerRecords::Period;

// Element 1 alone measured and displayed, three periods of ten minutes.
const QByteArray FlickerSettings = "[SYS]\nUPDATERATE=1000\n[GUI]\nCurWindow=1\nFlicker\\Count=3\n"
                                   "Flicker\\Period=600\nFlicker\\FlickerElemDisplay=1\nFlicker\\EleDisplay=0\n";
// Matches Flicker\Count in the settings above. initTestCase checks that the model has read it, and
// the count bar and the "03/03" text are compared against it.
constexpr int ObservationCount = 3;
// Far more periods than the mid-run test waits for. At two frames a period, three periods would be
// over after six frames, while fifty last for a hundred, so the run is still going when the test
// holds it.
constexpr int LongRunCount = 50;
constexpr int UpdateRateMs = 1000;

// Opening part of the expected label sheets; step() appends the colour. The comparison is of whole
// strings, so a change of spacing or order in the window's sheet has to be repeated here.
const QString StatusFont = QStringLiteral("font-family:\"Arial Regular\";font-size:14px;");
// Has to name the picture that the window's top bar draws, because the mid-run test rebuilds the
// bar from it and compares pixel by pixel.
const QString TopFrameSheet = QStringLiteral("border-image: url(:/flicker/NumericTopBG.png)");

// The status label as a user sees it at one moment.
struct StatusStep
{
    QString text;
    QString sheet;
    // The enabled states of the start and initialize buttons, not whether they have been pressed.
    bool start;
    bool initialize;

    // All four parts count, so a button that changes while the text stays the same makes a new
    // step.
    bool operator==(const StatusStep &other) const
    {
        return text == other.text && sheet == other.sheet && start == other.start && initialize == other.initialize;
    }
};

StatusStep step(const QString &text, const char *colour, bool start, bool initialize)
{
    return {text, StatusFont + QLatin1String(colour), start, initialize};
}

// Every change of the status label and the two run buttons, noted after the
// window has handled each of the model's signals.
class StatusTrail : public QObject
{
public:
    // Qt calls directly connected slots in the order of their connection, so the trail has to be
    // made after the window has made its own connections. The closing note() puts the state before
    // any signal at the head of the trail.
    StatusTrail(Flicker *model, WinFlicker *window) : m_window(window)
    {
        // The braced list needs a single element type, so these signals must share one signature;
        // a signal with other parameters needs a connect of its own.
        for (auto signal : {&Flicker::sigPckDataUpdate, &Flicker::sigFlickerStateChanged, &Flicker::sigUserInitialize,
                            &Flicker::sigUserRun, &Flicker::sigUserReset, &Flicker::sigStatueChange})
            connect(model, signal, this, &StatusTrail::note);
        note();
    }

    void note()
    {
        const StatusStep now{m_window->statusLabel()->text(), m_window->statusLabel()->styleSheet(),
                             m_window->startButton()->isEnabled(), m_window->initializeButton()->isEnabled()};
        // Several signals may leave the label and buttons as they were, and those add nothing. The
        // comparison is with the last step alone, so a state that comes back later is noted again.
        if (steps.isEmpty() || !(steps.last() == now))
            steps << now;
    }

    // Whether the trail passes through the steps in this order (others may come between).
    bool passesThrough(const QList<StatusStep> &expected) const
    {
        // Counts the expected steps matched so far and moves on at each match. With Reset and
        // Ready expected and Reset, Initializing, Ready seen, it goes 0, 1, 1, 2 and the result is
        // true. An empty expectation is met by any trail.
        int next = 0;
        for (const StatusStep &seen : steps) {
            if (next < expected.size() && seen == expected.at(next))
                ++next;
        }
        return next == expected.size();
    }

    QString describe() const
    {
        QStringList lines;
        for (const StatusStep &seen : steps)
            lines << QStringLiteral("%1 | %2 | start %3 | init %4").arg(seen.text, seen.sheet).arg(seen.start).arg(seen.initialize);
        return lines.join(QLatin1Char('\n'));
    }

    QList<StatusStep> steps;

private:
    // Not owned. The window has to outlive the trail, which reads its label and buttons at each
    // signal.
    WinFlicker *m_window;
};

// How many pixels of the picture have this colour.
int pixelsOf(const QImage &image, const QColor &colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        // The line is read as 32-bit pixels, so the picture must be in a 32-bit format;
        // shownPage() converts to RGB32 for this.
        const QRgb *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        // qRgb() builds the pixel again with full alpha, as QColor::rgb() gives it, so the
        // undefined alpha byte of an RGB32 picture cannot spoil the comparison. The match is
        // exact: blended pixels at the edge of a line are not counted.
        for (int x = 0; x < image.width(); ++x)
            count += qRgb(qRed(line[x]), qGreen(line[x]), qBlue(line[x])) == colour.rgb() ? 1 : 0;
    }
    return count;
}

// 7 becomes "07" and 12 stays "12"; the width is a minimum, so 123 would keep its three digits.
QString twoDigit(int number)
{
    return QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0'));
}

} // namespace

class FlickerWindowSessionTest : public QObject
{
    Q_OBJECT

public:
    explicit FlickerWindowSessionTest(QUdpSocket *launcher) : m_session(launcher) {}

private:
    // One session serves all the tests, which run in the order of their declaration and build on
    // each other: a run left at "Completed" is what the reset test starts from, and most others
    // need the Reset status that confirmReset() leaves.
    FrozenFrameSession m_session;

    WinFlicker *window() const { return m_session.window()->measureWindows()->flicker(); }
    Flicker *model() const { return Flicker::instance(); }
    SimulatedFlicker &simulated() { return m_session.sessionInstrument()->flicker(); }

    // Takes the log's commands and keeps those that operate the flicker run; the others are
    // dropped with them. A call therefore also marks a new start: what it returned does not come
    // again, and some tests call it for that effect alone.
    QStringList operateCommands()
    {
        return takeInstrumentCommands(m_session.instrument(), WaitMs)
            .filter(QRegularExpression(QStringLiteral("^DISPlay:FLICker:OPERate")));
    }

    // Changes the present setup, so whatever is not named here stays as it was. Calling it without
    // the last argument also releases a held run.
    void setRun(int framesPerPeriod, const QList<Period> &periods, bool held = false)
    {
        SimulatedFlicker::Setup run = simulated().setup();
        run.simulated = true;
        run.initializingFrames = 3;
        run.framesPerPeriod = framesPerPeriod;
        // Read from the model at the time of the call; a count set in the model afterwards needs
        // another setRun() to get into the setup from here.
        run.observationCount = model()->getCount();
        run.periods = periods;
        run.held = held;
        simulated().setSetup(run);
    }

    static QList<Period> periodsWithPst(const QList<float> &pst)
    {
        QList<Period> periods;
        for (int k = 0; k < pst.size(); ++k) {
            Period values;
            // Rises with the period, 1.25, 1.75, 2.25, so that the rows of the numeric page can be
            // told apart. These steps are exact in a float, and so is their conversion to double
            // when the expected text is formatted.
            values.dc = 1.25f + 0.5f * float(k);
            values.dmax = 2.0f;
            values.dt = 100.0f;
            values.pst = pst.at(k);
            values.plt = 0.3f;
            periods << values;
        }
        return periods;
    }

    // Compares the whole text: "Initializing" is not met by "Initializing .".
    bool showsStatus(const QString &text) const { return window()->statusLabel()->text() == text; }

    // Confirms the reset question; true once the instrument has the reset.
    bool confirmReset()
    {
        // In place before the click, because the question comes up and is answered while the click
        // is handled.
        MessageBoxAnswers ok(MessageBoxAnswers::Ok, MessageBoxAnswers::FirstBox);
        QTest::mouseClick(window()->resetButton(), Qt::LeftButton);
        // The reset must be the one operate command in the log. Callers therefore take the
        // commands of their run first, or this comparison fails although the reset was sent.
        return ok.answered() == 1 && operateCommands() == QStringList{"DISPlay:FLICker:OPERate RESet"};
    }

private slots:
    void initTestCase()
    {
        SessionSetup setup;
        setup.settingsFile = FlickerSettings;
        QVERIFY(m_session.open(setup));
        // An update rate of a second or more has the data asked for every 300 ms.
        Settings::instance()->setValue(SettingsKeys::SysUpdateRate, UpdateRateMs);
        QVERIFY(m_session.connect());
        QVERIFY(m_session.showWindow());
        // A fixed size makes the layout repeatable; the mid-run test checks it again before it
        // compares pictures.
        m_session.window()->resize(1400, 800);
        QTest::mouseClick(m_session.window()->form()->btn_FlickerUI, Qt::LeftButton);
        QCOMPARE(GglobalDataTable::instance()->shownWindows(), quint32(MW_FLICKER));
        QVERIFY(window());
        QTRY_VERIFY_WITH_TIMEOUT(window()->isVisible(), WaitMs);
        // Shows that the settings file was read before the window's tests rely on it: 3 periods of
        // 600 seconds, seen later as "03" and "10:00".
        QCOMPARE(model()->getCount(), ObservationCount);
        QCOMPARE(model()->getInterval(), 600);
        setRun(3, periodsWithPst({0.5f}));
        // Drops whatever was sent while connecting and opening the page, so that the tests see
        // their own commands.
        operateCommands();
    }

    void cleanupTestCase() { QVERIFY2(m_session.close(), "the link's transfer thread did not end"); }

    void rightClickShowsTheSettingsPageWhoseDisplayTypeSwitchesThePages()
    {
        WinFlickerSetting *settings = window()->settingsPage();
        QVERIFY(!settings->isVisible());
        // The pages leave the right click to the window.
        QWidget *page = window()->numericPage();
        // Sent to the page itself, not to the window, so that the test covers the way up: Qt hands
        // a context menu event that a widget ignores to its parent.
        QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(10, 10), page->mapToGlobal(QPoint(10, 10)));
        QApplication::sendEvent(page, &click);
        QTRY_VERIFY_WITH_TIMEOUT(settings->isVisible(), WaitMs);
        QVERIFY(settings->form().radioButton_numeric->isChecked());

        // Empties the log, so that the CPF command found below can come from nothing but the click
        // on the radio button.
        takeInstrumentCommands(m_session.instrument(), WaitMs);
        settings->form().radioButton_cpf->click();
        QCOMPARE(window()->pageStack()->currentWidget(), static_cast<QWidget *>(window()->cpfPage()));
        QVERIFY(takeInstrumentCommands(m_session.instrument(), WaitMs).contains("DISPlay:FLICker:WINDow CPF"));

        // Set by hand so that the check after closing means something: closing the settings page
        // has to clear the flag, and with it the mark that a start is wanted.
        model()->setUserStarted(true);
        window()->closeSettingWidget();
        QVERIFY(!settings->isVisible());
        QVERIFY(!model()->isUserStarted());
        // Back to the numeric page, from which the later tests start.
        model()->setDisplayType(WinFlicker::NumericPage);
        QCOMPARE(window()->pageStack()->currentWidget(), static_cast<QWidget *>(window()->numericPage()));
        operateCommands();
    }

    void startInResetInitializesThenStartsAtReadyAndRunsToCompleted()
    {
        QVERIFY(showsStatus(QStringLiteral("Reset")));
        // Made before the click, so that the first step on the trail is still "Reset" with both
        // buttons on.
        StatusTrail trail(model(), window());
        QTest::mouseClick(window()->startButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(showsStatus(QStringLiteral("Completed")), WaitMs);

        // The automatic start sends the start twice, and nothing follows.
        QCOMPARE(operateCommands(), (QStringList{"DISPlay:FLICker:OPERate INIT", "DISPlay:FLICker:OPERate STARt",
                                                 "DISPlay:FLICker:OPERate STARt"}));
        // At "Ready" the start button is on although the run goes on by itself, which is what
        // allows a start by hand after Initialize alone. At "Completed" both buttons are off, and
        // the way on leads through Reset.
        const QList<StatusStep> expected{
            step(QStringLiteral("Reset"), "color:#4a5a64", true, true),
            step(QStringLiteral("Initializing"), "color:#1b99f3", false, false),
            step(QStringLiteral("Initializing ."), "color:#1b99f3", false, false),
            step(QStringLiteral("Initializing . ."), "color:#1b99f3", false, false),
            step(QStringLiteral("Initializing . . ."), "color:#1b99f3", false, false),
            step(QStringLiteral("Ready"), "color:#233542", true, false),
            step(QStringLiteral("Running"), "color:#005acc", false, false),
            step(QStringLiteral("Completed"), "color:#233542", false, false),
        };
        QVERIFY2(trail.passesThrough(expected), qPrintable(trail.describe()));
        QCOMPARE(window()->countValue()->text(), QStringLiteral("03/03"));
        QCOMPARE(window()->countBar()->value(), ObservationCount);
        // No time runs once the next frame finds the elements ready.
        QTRY_COMPARE_WITH_TIMEOUT(window()->intervalValue()->text(), QStringLiteral("00:00/10:00"), WaitMs);
        QVERIFY(model()->isUserStarted());
        // The commands of the run were taken above, so an empty list here means that none followed
        // after completion.
        QCOMPARE(operateCommands(), QStringList());
    }

    void resetAsksFirstAndClearsTheRun()
    {
        // Relies on the test before, which leaves its run completed.
        QVERIFY(showsStatus(QStringLiteral("Completed")));
        {
            // The block ends this answer before confirmReset() sets up its own with Ok.
            MessageBoxAnswers cancel(MessageBoxAnswers::Cancel, MessageBoxAnswers::FirstBox);
            QTest::mouseClick(window()->resetButton(), Qt::LeftButton);
            QCOMPARE(cancel.answered(), 1);
            QCOMPARE(cancel.text(), QStringLiteral("Measured data will be initialized.Sure to continue?"));
        }
        QCOMPARE(operateCommands(), QStringList());
        QVERIFY(showsStatus(QStringLiteral("Completed")));
        QCOMPARE(window()->countBar()->value(), ObservationCount);

        QVERIFY(confirmReset());
        QVERIFY(showsStatus(QStringLiteral("Reset")));
        QCOMPARE(window()->countBar()->value(), 0);
        QCOMPARE(window()->intervalBar()->value(), 0);
        // The number of periods done goes back to 00 while the target of 03 stays; the time below
        // likewise keeps its 10:00.
        QCOMPARE(window()->countValue()->text(), QStringLiteral("00/03"));
        QCOMPARE(window()->intervalValue()->text(), QStringLiteral("00:00/10:00"));
        QVERIFY(window()->startButton()->isEnabled());
        QVERIFY(window()->initializeButton()->isEnabled());
        QTRY_COMPARE_WITH_TIMEOUT(simulated().state(), SimulatedFlicker::Reset, WaitMs);
    }

    void initializeAloneDoesNotStartAndStartWhileRunningSendsNothing()
    {
        QTest::mouseClick(window()->initializeButton(), Qt::LeftButton);
        QVERIFY(!window()->startButton()->isEnabled());
        QVERIFY(!window()->initializeButton()->isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(showsStatus(QStringLiteral("Ready")), WaitMs);
        QVERIFY(window()->startButton()->isEnabled());
        // Later frames at Ready start nothing.
        QSignalSpy frames(GglobalDataTable::instance(), &GglobalDataTable::sigDataUpdated);
        // Three more frames give an automatic start the chance to happen, so the status and the
        // single INIT checked next are not just read too early.
        QTRY_VERIFY_WITH_TIMEOUT(frames.count() >= 3, WaitMs);
        QVERIFY(showsStatus(QStringLiteral("Ready")));
        QCOMPARE(operateCommands(), QStringList{"DISPlay:FLICker:OPERate INIT"});

        // Start at Ready starts at once.
        setRun(1000, periodsWithPst({0.5f}));
        // The setup with 1000 frames a period keeps the run from ending while the rest of this
        // test works on it.
        QTest::mouseClick(window()->startButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(showsStatus(QStringLiteral("Running")), WaitMs);
        // One start command here, against two after the automatic start.
        QCOMPARE(operateCommands(), QStringList{"DISPlay:FLICker:OPERate STARt"});

        // Start while running: both buttons go off, and the instrument hears nothing.
        window()->handleUIStatus(true);
        // "Running" leaves the button off, and a disabled button would swallow the click, so the
        // call above has to turn it on again for the click to reach the window's own test.
        QTest::mouseClick(window()->startButton(), Qt::LeftButton);
        QVERIFY(!window()->startButton()->isEnabled());
        QVERIFY(!window()->initializeButton()->isEnabled());
        QCOMPARE(operateCommands(), QStringList());
        QVERIFY(confirmReset());
    }

    void reportResultsComeFromTheTablesWhileTheIfsPageShows()
    {
        // Pst over its limit in period 2 alone.
        setRun(2, periodsWithPst({0.5f, 1.5f, 0.5f}));
        model()->setDisplayType(WinFlicker::IfsPage);
        QTest::mouseClick(window()->startButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(showsStatus(QStringLiteral("Completed")), WaitMs);
        QCOMPARE(window()->pageStack()->currentIndex(), int(WinFlicker::IfsPage));
        QVERIFY(!window()->numericPage()->isVisible());

        // One item over its limit in one period is enough to fail the total.
        QVERIFY(!window()->getTotalResult());
        // The last argument is the period counted from 0: 1 is the second period, with a Pst of
        // 1.5, and 0 the first, with 0.5. Without a period, getItemResult() fails Pst for the one
        // bad period, while dc passes throughout.
        QVERIFY(!window()->getPeriodItemResult(0, Flicker::TargetPst, 1));
        QVERIFY(window()->getPeriodItemResult(0, Flicker::TargetPst, 0));
        QVERIFY(!window()->getItemResult(0, Flicker::TargetPst));
        QVERIFY(window()->getItemResult(0, Flicker::TargetDc));
        model()->setDisplayType(WinFlicker::NumericPage);
        // INIT and the two starts. Taking them here also clears the log for confirmReset().
        QCOMPARE(operateCommands().size(), 3);
        QVERIFY(confirmReset());
    }

    // The page as the main window shows it.
    QImage shownPage(QWidget *page) const
    {
        MainWindow *main = m_session.window();
        // Cut from a picture of the whole window rather than grabbed from the page, so that it
        // holds what lies behind and over the page as well.
        return main->grab(QRect(page->mapTo(main, QPoint(0, 0)), page->size()))
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }

    void ifsCurveScrollsBlockByBlockWhileTheInstrumentRuns()
    {
        setRun(1000, periodsWithPst({0.5f}));
        model()->setDisplayType(WinFlicker::IfsPage);
        QTest::mouseClick(window()->startButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(showsStatus(QStringLiteral("Running")), WaitMs);
        WinFlickerIFS *ifs = window()->ifsPage();
        const QColor element1 = FlickerGraphColours::colours().at(0);
        // The instrument's triangle, 800 high, drawn against a maximum of 1000.
        model()->setIFSMax(1000);
        // The sample count is tested first, so the costly picture is taken only when there are
        // enough samples to draw.
        QTRY_VERIFY_WITH_TIMEOUT(model()->ifsData(0).size() >= 3000 && pixelsOf(shownPage(ifs), element1) > 100,
                                 WaitMs);
        const QImage first = shownPage(ifs);
        // A new block moves the curve on by a fifth of the frame.
        QTRY_VERIFY_WITH_TIMEOUT(shownPage(ifs) != first, WaitMs);
        // A page that had merely been wiped would differ from the first picture too; the curve has
        // to be there still.
        QVERIFY(pixelsOf(shownPage(ifs), element1) > 100);

        model()->setDisplayType(WinFlicker::NumericPage);
        operateCommands();
        QVERIFY(confirmReset());
    }

    void midRunTheWindowShowsTheInstrumentsPeriodTimeAndValues()
    {
        const QList<Period> periods = periodsWithPst({0.25f, 0.75f, 0.5f});
        setRun(2, periods);
        // setRun() above took the count of 3; the held setup below takes the 50 from the model.
        model()->setCount(LongRunCount);
        QTest::mouseClick(window()->startButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(simulated().period() >= 2, WaitMs);
        // Holds the run where it stands. Otherwise the instrument would move on between reading
        // its period and time here and finding them in the window.
        setRun(2, periods, true);
        const int period = simulated().period();
        // Two seconds for each frame of the period: one frame in gives 2 seconds and the text
        // "00:02/10:00".
        const int seconds = 2 * simulated().frameInPeriod();
        const QString countText = twoDigit(period) + QStringLiteral("/50");
        const QString intervalText = QStringLiteral("%1:%2/10:00").arg(twoDigit(seconds / 60), twoDigit(seconds % 60));
        QTRY_VERIFY_WITH_TIMEOUT(window()->countValue()->text() == countText
                                     && window()->intervalValue()->text() == intervalText,
                                 WaitMs);

        // The status cell as the test paints "Running" over the bar's backdrop:
        // a frame of the bar's size and look with an empty label in its place.
        QLabel *status = window()->statusLabel();
        QFrame backdrop;
        backdrop.setStyleSheet(TopFrameSheet);
        backdrop.resize(status->parentWidget()->size());
        // A sheet without a selector also applies to child widgets, so a label in the bar takes on
        // the border image in its own area. The empty label brings that into the backdrop; the
        // backdrop owns and deletes it.
        auto *empty = new QLabel(&backdrop);
        empty->setStyleSheet(status->styleSheet());
        empty->setGeometry(status->geometry());
        QPixmap painted = backdrop.grab();
        {
            // The block ends the painter before the pixmap is read for the comparison.
            QPainter painter(&painted);
            painter.setFont(status->font());
            painter.setPen(QColor(QStringLiteral("#005acc")));
            painter.drawText(status->geometry(), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Running"));
        }
        // Within the picture's one-pixel antialiased rim, which lets what lies under the bar show.
        const QRect inner = QRect(QPoint(0, 0), status->size()).adjusted(1, 1, -1, -1);
        // Both cuts use the same inner rectangle, here moved to the label's place in the bar and
        // below to its place in the main window, so they have equal size and can be compared
        // directly.
        const QImage expected = painted.toImage()
                                    .convertToFormat(QImage::Format_RGB32)
                                    .copy(inner.translated(status->pos()));
        MainWindow *main = m_session.window();
        QCOMPARE(main->size(), QSize(1400, 800));
        const QImage shown = main->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QImage cell = shown.copy(inner.translated(status->mapTo(main, QPoint(0, 0))));
        // The pictures are saved before the check, since a failing QVERIFY leaves the function at
        // once.
        if (cell != expected) {
            cell.save(QDir::temp().filePath(QStringLiteral("flicker_status_drawn.png")));
            expected.save(QDir::temp().filePath(QStringLiteral("flicker_status_expected.png")));
        }
        QVERIFY(cell == expected);

        // The texts as drawn, and the numeric page's rows of the periods done.
        for (QLabel *label : {window()->countValue(), window()->intervalValue()}) {
            RecordingPaintDevice device(label->size());
            device.record(label);
            QVERIFY2(device.find(label == window()->countValue() ? countText : intervalText),
                     qPrintable(device.textList().join(QLatin1Char('|'))));
        }
        WinFlickerNumeric_FlickerMode *table = window()->numericPage()->flickerTable();
        RecordingPaintDevice rows(table->size());
        rows.record(table);
        // The list holds values for three periods, so the run has to be held by its third: at()
        // does not allow an index beyond the end.
        for (int done = 0; done < period; ++done) {
            for (float value : {periods.at(done).dc, periods.at(done).pst})
                QVERIFY2(rows.find(formatDisplayValueByResolution(double(value))),
                         qPrintable(rows.textList().join(QLatin1Char('|'))));
        }

        // Lets the run go on, so that the reset meets an instrument that is no longer held.
        setRun(2, periods);
        operateCommands();
        QVERIFY(confirmReset());
        model()->setCount(ObservationCount);
    }
};

int main(int argc, char *argv[])
{
    return runMainWindowSessionTest<FlickerWindowSessionTest>(argc, argv);
}

#include "tst_flickerwindowsession.moc"
