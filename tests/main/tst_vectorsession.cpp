// The vector model and window against the simulated instrument over loopback:
// each model slot and page control puts exactly its commands on the wire (or
// nothing), the model writes the page back, and the instrument's phasors and
// readings reach the snapshots and the drawn plots through a real session.
#include "DeviceConnection.h"
#include "FixturePages.h"
#include "GcfgDataVector.h"
#include "GglobalDataTable.h"
#include "MeasureWindow.h"
#include "SessionFixture.h"
#include "TestSupport.h"
#include "PixelProbe.h"
#include "RangeWindow.h"
#include "RecordingPaintDevice.h"
#include "Buttons.h"
#include "ComboBox.h"
#include "LineEdits.h"
#include "VectorSettingView.h"
#include "VectorSettingWidget.h"
#include "VectorWindowHost.h"
#include "WinNumeric.h"
#include "WinVector.h"
#include "WinVector_Plotter.h"

#include <QDir>
#include <QImage>
#include <QScopeGuard>
#include <QLineEdit>
#include <QRadioButton>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

using Vector = GcfgDataVector;
using VectorAction = std::function<void(Vector &)>;
// Edge of one plot in pixels. The window is made twice as high as wide, so two plots stacked in it
// are Side by Side each.
constexpr int Side = 600;

// The vector window's part: a stand-in page under its settings view.
class PageWindow : public VectorWindowHost
{
public:
    PageWindow()
    {
        // The page is registered under the name the model uses for its view, and the controls
        // carry the names it writes to. The first list holds the switches and the second the scale
        // edits that text() reads.
        page = pages.add(QString::fromLatin1(Vector::PageViewName),
                         {{"VecSyncMode1", "VecSyncMode2", "VectorNumSwitch"},
                          {"VecUScale1", "VecIScale1", "VecUScale2", "VecIScale2"},
                          {},
                          {}});
    }
    View *settingView() override { return &pages; }
    // The control is used without a check, so the name must be one of the edits given in the
    // constructor.
    QString text(const char *name) const { return page->page()->control<QLineEdit>(QString::fromLatin1(name))->text(); }

    FixturePages pages;
    ControlsPage *page = nullptr;
};

// The distance from the plot's centre of the pixel of the colour farthest from it.
double reachOf(const QImage &image, const QColor &colour)
{
    // Returns -1 when no pixel has the colour, so a phasor that was not drawn cannot pass for a
    // very short one. Each matching pixel counts, text included, which is why the readings must be
    // off when a plot is measured.
    const QPointF centre(image.width() * 0.5, image.height() * 0.5);
    double farthest = -1.0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (PixelProbe::carries(image.pixel(x, y), colour))
                farthest = std::max(farthest, std::hypot(x - centre.x(), y - centre.y()));
        }
    }
    return farthest;
}

} // namespace

// Lets QVariant hold the function type, which addColumn and QFETCH need. It has to stand at global
// scope and before the first use in the class below.
Q_DECLARE_METATYPE(VectorAction)

class VectorSessionTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestEnvironment> m_env;
    SessionFixture m_fixture;
    PageWindow m_window;
    std::unique_ptr<Vector> m_vector;
    // The plots' full scales come from the elements' ranges.
    std::unique_ptr<RangeWindow> m_ranges;

    // The vector commands the instrument received, each line whole.
    QList<QByteArray> vectorCommands()
    {
        // Reading takes the bytes away, so each call returns just what arrived since the one
        // before. Tests also call it for that effect alone, to drop commands sent while they set
        // things up.
        const QByteArray bytes = m_fixture.bytesUpToMarker();
        QList<QByteArray> lines;
        for (const QByteArray &line : bytes.split('\n')) {
            // Both spellings pass, "DISP:" and "DISPlay:", as does a leading semicolon. The line
            // break removed by split() is put back, so expected values show the complete line.
            // Other traffic of the session is dropped.
            if (line.startsWith("DISP") || line.startsWith(";DISP"))
                lines << line + '\n';
        }
        return lines;
    }

    // The window on its default settings, Element1 above ΣA, without the
    // readings (so only the phasors carry the elements' colours), fed with
    // the vector data.
    void showOnElement1AndGroupA(WinVector &window)
    {
        // The checks in this helper leave just the helper when they fail. A caller has to ask
        // QTest::currentTestFailed() afterwards, or it would go on with a window that is not
        // ready.
        QVERIFY(m_env->writeSettingsFile(QByteArray()));
        m_vector->cfgDataInit();
        // Made current before the items and the screen count are set, so that these changes reach
        // this window. The plot count checked below depends on it.
        VectorWindowHost::setCurrent(&window);
        m_vector->setItemWiringType(QStringLiteral("Element1"), 1);
        m_vector->setItemWiringType(QString::fromUtf8("ΣA"), 2);
        m_vector->setVectorScreens(QVariant(), 1);
        m_vector->setVectorInfoOn(false);
        QCOMPARE(window.shownPlotCount(), 2);
        window.resize(Side, 2 * Side);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The layout is applied by the event loop, so the height is waited for. The pixel
        // distances computed from Side hold only once the plot really has that height.
        QTRY_COMPARE(window.plotter(1)->height(), Side);
        QVERIFY(m_fixture.askForData(DisplayQueries::Vector));
        GglobalDataTable::instance()->setShownWindows(MW_VECTOR);
    }

private slots:
    // One session serves the whole run. The model, its host and the command sink are in place
    // before the instrument starts, and the first frame has arrived before any test begins.
    void initTestCase()
    {
        SessionFixture::registerTypes();
        m_env.reset(new TestEnvironment);
        TestEnvironment::bindLiveAnalyzer();
        // Reports the connection as up at all times, independent of the real link.
        DeviceConnection::setStateSource([] { return true; });
        m_vector.reset(new Vector);
        m_ranges.reset(new RangeWindow);
        VectorWindowHost::setCurrent(&m_window);
        // The pages' commands go out as the program start routes them.
        View::setCommandSink([](const QString &command) { ConnectManager::instance()->sendCommand(command); });
        // The phasors as the builders give them (U1 1 V, I1 1 A 30 degrees
        // behind), for comparison: the known pattern, not the bench.
        SessionSetup setup;
        setup.bench = false;
        setup.steadyAnalyses = true;
        QVERIFY(m_fixture.start(setup));
        QVERIFY(m_fixture.connectAndWaitForFirstFrame());
    }

    void cleanupTestCase()
    {
        // Taken down in the opposite direction: no more refreshing, no current host, then the
        // session, then the sink and the state source. The model and the range window go last,
        // when no frame can arrive any more.
        GglobalDataTable::instance()->setShownWindows(0);
        VectorWindowHost::setCurrent(nullptr);
        m_fixture.stop();
        View::setCommandSink(nullptr);
        DeviceConnection::setStateSource(nullptr);
        m_vector.reset();
        m_ranges.reset();
    }

    // Reloads the model from the store but does not empty the store, so settings of an earlier
    // test stay in force. Tests that need the defaults write an empty file first. The second call
    // drops commands still waiting from before.
    void init()
    {
        m_vector->cfgDataInit();
        vectorCommands();
    }

    void slotsSendTheirCommands_data()
    {
        QTest::addColumn<VectorAction>("action");
        QTest::addColumn<QList<QByteArray>>("sent");
        QTest::addColumn<QString>("state");
        // The action runs long after this function has returned, so it captures by value. The text
        // is kept as a bare pointer, which holds because the callers pass string literals.
        const auto item = [](const char *text, int channel) {
            return VectorAction([=](Vector &v) { v.setItemWiringType(QString::fromUtf8(text), channel); });
        };
        // The wire counts plots from 1 and names a group by a word, while the state text shows the
        // model's index, 9 for ΣB.
        QTest::newRow("ΣB on plot 2") << item("ΣB", 2) << QList<QByteArray>{"DISPlay:VECTor:ITEM2:OBJect SIGMB\n"}
                                      << "items 0 9 U 1 1 I 1 1";
        // An element goes out by its number counted from 1, so Element3 is sent as 3 and kept as
        // index 2.
        QTest::newRow("Element3 on plot 1") << item("Element3", 1)
                                            << QList<QByteArray>{"DISPlay:VECTor:ITEM1:OBJect 3\n"}
                                            << "items 2 0 U 1 1 I 1 1";
        // Plots are 1 and 2. Any other channel, here 3, changes no item and sends nothing.
        QTest::newRow("channel 3") << item("Element3", 3) << QList<QByteArray>{} << "items 0 0 U 1 1 I 1 1";
        // The text is matched against the known items and not copied into the command. One that
        // matches none sends nothing, so neither the line break nor the command behind it reaches
        // the wire.
        QTest::newRow("unknown text") << item("ΣB\nDISP:VECT:PLOT1:LINK 0 ", 1) << QList<QByteArray>{}
                                      << "items 0 0 U 1 1 I 1 1";
        // With linked scales the slot sends the command for the partner, USCA after a change of
        // the current. The command for the edited scale itself comes from the page, as
        // pageControlsSendTheirCommands() shows. The blank before the line break is part of the
        // expected bytes.
        QTest::newRow("linked current scale") << VectorAction([](Vector &v) { v.setItem1IValue(2.5f, 0); })
                                              << QList<QByteArray>{"DISP:VECT:PLOT1:USCA 2.5 \n"}
                                              << "items 0 0 U 2.5 1 I 2.5 1";
        QTest::newRow("linked voltage scale, plot 2")
            << VectorAction([](Vector &v) { v.setItem2UValue(12, 0); })
            << QList<QByteArray>{"DISP:VECT:PLOT2:ISCA 12 \n"} << "items 0 0 U 1 12 I 1 12";
        // The partner's command still goes out with 150, but the model refuses the value and both
        // scales stay at 1.
        QTest::newRow("linked scale out of range")
            << VectorAction([](Vector &v) { v.setItem1IValue(150.0f, 0); })
            << QList<QByteArray>{"DISP:VECT:PLOT1:USCA 150 \n"} << "items 0 0 U 1 1 I 1 1";
        // Without the link there is no partner to inform, so the new voltage scale sends nothing
        // from the model and the current scale keeps its 1.
        QTest::newRow("unlinked scale") << VectorAction([](Vector &v) {
            v.setItem2ZoomMode(false, 0);
            v.setItem2UValue(3, 0);
        }) << QList<QByteArray>{"DISP:VECT:PLOT2:LINK 0 \n"}
                                        << "items 0 0 U 1 3 I 1 1";
        // The 4 is set while the scales are apart and sends nothing. Switching the link on then
        // copies it from the current to the voltage scale; the wire sees just the two link
        // commands.
        QTest::newRow("linkage on copies the current scale") << VectorAction([](Vector &v) {
            v.setItem1ZoomMode(false, 0);
            v.setItem1IValue(4, 0);
            v.setItem1ZoomMode(true, 0);
        }) << QList<QByteArray>{"DISP:VECT:PLOT1:LINK 0 \n", "DISP:VECT:PLOT1:LINK 1 \n"}
                                                             << "items 0 0 U 4 1 I 4 1";
    }
    void slotsSendTheirCommands()
    {
        QFETCH(VectorAction, action);
        QFETCH(QList<QByteArray>, sent);
        QFETCH(QString, state);
        // The rows expect items 0 and 0, scales of 1 and linked scales, which are the defaults. An
        // empty store keeps the result of one row out of the next.
        QVERIFY(m_env->writeSettingsFile(QByteArray()));
        m_vector->cfgDataInit();
        action(*m_vector);
        QCOMPARE(vectorCommands(), sent);
        const Vector &v = *m_vector;
        QCOMPARE(QStringLiteral("items %1 %2 U %3 %4 I %5 %6")
                     .arg(v.itemGroupIndex(0))
                     .arg(v.itemGroupIndex(1))
                     .arg(double(v.voltScale(0)))
                     .arg(double(v.voltScale(1)))
                     .arg(double(v.currentScale(0)))
                     .arg(double(v.currentScale(1))),
                 state);
    }

    void scaleEditsWriteThePage()
    {
        // Emptied first, so an edit that is still empty at the end of a step is one the model did
        // not touch.
        for (const char *edit : {"VecUScale1", "VecIScale1", "VecUScale2", "VecIScale2"})
            m_window.page->page()->control<QLineEdit>(QString::fromLatin1(edit))->clear();
        // The page shows the value as entered, 150.0, in both linked edits, even though the model
        // does not accept it as a scale.
        m_vector->setItem1IValue(150.0f, 0);
        QCOMPARE(m_window.text("VecIScale1"), QStringLiteral("150.0"));
        QCOMPARE(m_window.text("VecUScale1"), QStringLiteral("150.0"));
        m_vector->setItem2ZoomMode(false, 0);
        m_vector->setItem2IValue(7.5f, 0);
        QCOMPARE(m_window.text("VecIScale2"), QStringLiteral("7.5"));
        // Plot 2 is unlinked, so its voltage edit stays empty. guiInit() then writes the page from
        // the model's state, which fills the edit with 1.0 and clears the link switch.
        QCOMPARE(m_window.text("VecUScale2"), QString());
        m_vector->guiInit();
        QCOMPARE(m_window.text("VecUScale2"), QStringLiteral("1.0"));
        QVERIFY(!m_window.page->page()->control<QCheckBox>(QStringLiteral("VecSyncMode2"))->isChecked());
    }

    void snapshotsShowTheInstrumentsPhasors()
    {
        m_vector->setItemWiringType(QStringLiteral("Element1"), 1);
        m_vector->setItemWiringType(QString::fromUtf8("ΣA"), 2);
        m_vector->setVectorScreens(QVariant(), 1);
        QVERIFY(m_fixture.askForData(DisplayQueries::Vector));
        GglobalDataTable::instance()->setShownWindows(MW_VECTOR);
        QSignalSpy frames(GglobalDataTable::instance(), &GglobalDataTable::sigDataUpdated);
        // Two frames are awaited, since the first may have been on its way before the items and
        // the query were set.
        QVERIFY(QTest::qWaitFor([&frames] { return frames.count() >= 2; }, SessionFixture::WaitMs));

        const VectorElementSnapshot &element = m_vector->elementSnapshot(0);
        QCOMPARE(element.values[VecU], DataBuilders::KnownFundamentalU);
        QCOMPARE(element.phaseUI, DataBuilders::KnownFundamentalPhi);
        QCOMPARE(element.pllFrequency, DataBuilders::KnownPllFrequency);
        // Each phasor as long against the outer circle (3) as its magnitude
        // against the peak range.
        float voltage = 0.0f;
        float current = 0.0f;
        Vector::elementRanges(0, &voltage, &current);
        QVERIFY(voltage > 0.0f && current > 0.0f);
        const float uLength = 3.0f * DataBuilders::KnownFundamentalU / voltage;
        const float iLength = 3.0f * element.values[VecI] / current;
        QVERIFY(std::fabs(element.voltage.x2 - uLength) < 1e-3f * uLength);
        // The current lags by 30 degrees, so its tip lies at 0.866 of its length along x and at
        // -0.5 along y. The tolerance is one thousandth of the length, which leaves room for the
        // rounded factors.
        QVERIFY(std::fabs(element.current.x2 - 0.866f * iLength) < 1e-3f * iLength
                && std::fabs(element.current.y2 + 0.5f * iLength) < 1e-3f * iLength);

        const VectorGroupSnapshot &group = m_vector->groupSnapshot(1);
        QCOMPARE(group.wiringType, int(Wiring3P4W));
        QCOMPARE(group.angles[0], 120.0f);
        QCOMPARE(group.angles[1], -120.0f);
        const float u2Length = 3.0f * group.memberValues[1][VecU] / group.voltageRange;
        // U2 lies at -120 degrees: -0.5 of its length along x and -0.866 along y. The length is
        // measured against the group's range, not the element's own.
        QVERIFY(std::fabs(group.lines[1].x2 + 0.5f * u2Length) < 1e-3f * u2Length
                && std::fabs(group.lines[1].y2 + 0.866f * u2Length) < 1e-3f * u2Length);
        QCOMPARE(group.unbalanceNegative, DataBuilders::KnownUnbalanceNegative);
        GglobalDataTable::instance()->setShownWindows(0);
    }

    // --- The window and its page -------------------------------------------

    void windowShowsTheInstrumentsReadings()
    {
        const auto restore = qScopeGuard([this] {
            GglobalDataTable::instance()->setShownWindows(0);
            VectorWindowHost::setCurrent(&m_window);
        });
        // Serves as the formatter for the expected text and is not shown. Comparing with its
        // result ties the vector window to the same format for a measured value.
        WinNumeric numeric;
        numeric.slotNoteFirstDataRecieved();
        WinVector window;
        showOnElement1AndGroupA(window);
        if (QTest::currentTestFailed())
            return;
        QSignalSpy frames(GglobalDataTable::instance(), &GglobalDataTable::sigDataUpdated);
        QVERIFY(QTest::qWaitFor([&frames] { return frames.count() >= 2; }, SessionFixture::WaitMs));

        // The readings of element 1 as the numeric window formats them.
        m_vector->setVectorInfoOn(true);
        // Records the texts the plot draws, so the readings are compared as strings and do not
        // depend on fonts or pixels.
        RecordingPaintDevice texts(QSize(Side, Side));
        texts.record(window.plotter(0));
        QVERIFY(texts.find(QStringLiteral("U1(1)")));
        const QString u = numeric.formatMeasureValue(1.0, false, 0, 0, false, QStringLiteral("V"));
        QVERIFY2(texts.find(QStringLiteral("  =  ") + u), qPrintable(texts.textList().join('|')));
        QVERIFY(texts.find(QStringLiteral("  =  30.00 °")));
        QVERIFY(texts.find(QStringLiteral("PLLE1:U1")));
    }

    void phasorTipsLieWhereTheScaleLabelsSay()
    {
        // The bench: 230 V and a few amperes on ranges far above them, so a
        // phasor drawn at its magnitude rather than its share of the full
        // scale would leave the plot or reach the outer circle.
        SessionSetup bench = m_fixture.sessionInstrument->setup();
        bench.bench = true;
        m_fixture.sessionInstrument->setSetup(bench);
        // The session is shared, so the instrument must return to the known pattern, or later
        // tests would see the bench values.
        const auto restore = qScopeGuard([this] {
            SessionSetup known = m_fixture.sessionInstrument->setup();
            known.bench = false;
            m_fixture.sessionInstrument->setSetup(known);
            GglobalDataTable::instance()->setShownWindows(0);
            VectorWindowHost::setCurrent(&m_window);
        });
        WinVector window;
        showOnElement1AndGroupA(window);
        if (QTest::currentTestFailed())
            return;
        // Frames with the old 1 V pattern may still arrive after the switch. The limit of 200 V
        // holds the test back until the bench values are in the snapshots.
        QTRY_VERIFY_WITH_TIMEOUT(m_vector->elementSnapshot(0).values[VecU] > 200.0f
                                     && m_vector->groupSnapshot(1).memberValues[2][VecI] > 1.0f,
                                 SessionFixture::WaitMs);

        // At coefficient 1 the outer circle (3/8 of the height) is the full scale.
        const double outerRadius = Side * 0.375;
        // The outer circle has a radius of 600 * 0.375 = 225 pixels. A magnitude of a third of the
        // peak range must therefore reach 75 pixels from the centre.
        const auto expectReach = [outerRadius](const QImage &image, int colourKey, float magnitude,
                                               float peakRange, double tolerance, const char *what) {
            const double expected = outerRadius * double(magnitude) / double(peakRange);
            const double reach = reachOf(image, WinVector_Plotter::colourOf(colourKey));
            // Guards the comparison itself: a phasor shorter than 10 pixels would say little at
            // these tolerances, and one at or beyond the circle would not show that it is scaled.
            // A failure leaves just this lambda, so the remaining phasors are still measured.
            QVERIFY2(expected > 10.0 && expected < outerRadius, what);
            QVERIFY2(std::fabs(reach - expected) <= tolerance,
                     qPrintable(QStringLiteral("%1 reaches %2 px, its share of the full scale %3 px")
                                    .arg(QString::fromUtf8(what)).arg(reach).arg(expected)));
        };
        // A dotted voltage's last dot may fall a gap short of its end.
        constexpr double VoltageTolerance = 5.0;
        constexpr double CurrentTolerance = 3.0;

        // The plots are grabbed and their snapshots read with no frame in between.
        const QImage element = window.plotter(0)->grab().toImage();
        const VectorElementSnapshot &values = m_vector->elementSnapshot(0);
        float voltageRange = 0.0f;
        float currentRange = 0.0f;
        Vector::elementRanges(0, &voltageRange, &currentRange);
        // The picture is kept in the temporary folder for a look after a failure. The result of
        // saving is not checked, so a folder that cannot be written does not fail the test.
        element.save(QDir::temp().filePath(QStringLiteral("vector_phasors_element1.png")));
        // Colours go by element: twice the index for the voltage and one more for the current, so
        // 0 and 1 for element 1.
        expectReach(element, 0, values.values[VecU], voltageRange, VoltageTolerance, "U1");
        expectReach(element, 1, values.values[VecI], currentRange, CurrentTolerance, "I1");

        const QImage group = window.plotter(1)->grab().toImage();
        const VectorGroupSnapshot &groupValues = m_vector->groupSnapshot(1);
        group.save(QDir::temp().filePath(QStringLiteral("vector_phasors_groupA.png")));
        QCOMPARE(groupValues.memberCount, 3);
        for (int member = 0; member < 3; ++member) {
            // The key follows the element behind the member, not its place in the group. Element 3
            // has index 2 and so the colours 4 and 5.
            const int key = 2 * groupValues.members[member];
            const QByteArray u = "ΣA U" + QByteArray::number(member + 1);
            const QByteArray i = "ΣA I" + QByteArray::number(member + 1);
            expectReach(group, key, groupValues.memberValues[member][VecU], groupValues.voltageRange,
                        VoltageTolerance, u.constData());
            expectReach(group, key + 1, groupValues.memberValues[member][VecI], groupValues.currentRange,
                        CurrentTolerance, i.constData());
        }
    }

    void pageControlsSendTheirCommands()
    {
        QVERIFY(m_env->writeSettingsFile(QByteArray()));
        m_vector->cfgDataInit();
        WinVector window;
        VectorWindowHost::setCurrent(&window);
        VectorSettingWidget *panel = window.settingsPage()->panel();
        // Plot 2 is unlinked so that the edits below cover both cases: plot 1 sends two commands
        // per entry and plot 2 one. The next line drops the link command from the record.
        m_vector->setItem2ZoomMode(false, 0);
        vectorCommands();

        panel->findChild<QRadioButton *>(QStringLiteral("DualRadioButton"))->click();
        QCOMPARE(m_vector->vectorScreens(), uchar(2));
        QCOMPARE(window.shownPlotCount(), 2);
        panel->findChild<QRadioButton *>(QStringLiteral("SingleRadioButton"))->click();
        QCOMPARE(window.shownPlotCount(), 1);
        // setChecked() brings the switch to a known state without sending a command, and the click
        // then turns it off. That is why a single INFO 0 is expected below.
        panel->numericSwitch()->setChecked(true);
        panel->numericSwitch()->click();
        QVERIFY(!m_vector->vectorInfoOn());
        // setText() alone does not count as finished input, so the signal is emitted by hand, as
        // Return or leaving the edit would do.
        const auto enter = [](QLineEdit *edit, const QString &text) {
            edit->setText(text);
            emit edit->editingFinished();
        };
        enter(panel->voltScaleEdit(0), QStringLiteral("2.5"));
        // Linked: the model's command for the partner first, then the page's own.
        enter(panel->currentScaleEdit(0), QStringLiteral("3"));
        enter(panel->currentScaleEdit(1), QStringLiteral("10"));
        // Commands from the model end in a blank before the line break, those from the page do
        // not. Entering 2.5 as the voltage scale gives the model's ISCA and then the page's USCA;
        // entering 3 as the current scale gives the reverse pair. Unlinked plot 2 sends the page's
        // command alone.
        QCOMPARE(vectorCommands(), QList<QByteArray>({"DISP:Vector:SCRE 2\n", "DISP:Vector:SCRE 1\n",
                                                      ";DISP:VECT:INFO 0\n", "DISP:VECT:PLOT1:ISCA 2.5 \n",
                                                      "DISP:VECT:PLOT1:USCA 2.5\n", "DISP:VECT:PLOT1:USCA 3 \n",
                                                      ";DISP:VECT:PLOT1:ISCA 3\n", "DISP:VECT:PLOT2:ISCA 10\n"}));
        // Entered as a current scale, but plot 1 is linked, so its voltage scale has moved from
        // 2.5 to 3 as well.
        QCOMPARE(m_vector->voltScale(0), 3.0f);
        QCOMPARE(m_vector->currentScale(1), 10.0f);

        // The model refills the item boxes silently; a user's choice reaches the model.
        emit GPowerAnalyzer::instance()->wiringChanged(1);
        // Refilling a box changes its current entry, which must not be taken for a choice by the
        // user and sent to the instrument.
        QCOMPARE(vectorCommands(), QList<QByteArray>());
        panel->itemBox(0)->setCurrentIndex(1);
        QCOMPARE(vectorCommands(), QList<QByteArray>({"DISPlay:VECTor:ITEM1:OBJect 2\n"}));
        QCOMPARE(m_vector->itemGroupIndex(0), 1);
        // The switch was off since the start of the test, so one click links the scales again and
        // sends LINK 1.
        panel->syncSwitch(1)->click();
        QCOMPARE(vectorCommands(), QList<QByteArray>({"DISP:VECT:PLOT2:LINK 1 \n"}));
        VectorWindowHost::setCurrent(&m_window);
    }

    void pageShowsTheModelsStateAndClosesWithTheWindow()
    {
        QVERIFY(m_env->writeSettingsFile(QByteArray()));
        m_vector->cfgDataInit();
        WinVector window;
        VectorWindowHost::setCurrent(&window);
        VectorSettingWidget *panel = window.settingsPage()->panel();
        // Set through the model and not the edit, so the page can show 7.0 only if opening it
        // writes the model's state there.
        m_vector->setVoltScale(0, 7.0f);
        m_vector->setRefreshPending(true);
        QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(5, 5));
        QSignalSpy opened(&window, &WinVector::sigShowSettingWidget);
        // sendEvent() delivers at once, so the signal can be counted directly after it. Showing
        // the panel may take a turn of the event loop and is waited for.
        QApplication::sendEvent(&window, &menu);
        QCOMPARE(opened.count(), 1);
        QCOMPARE(panel->voltScaleEdit(0)->text(), QStringLiteral("7.0"));
        QTRY_VERIFY(panel->isVisible());

        window.show();
        // The window refuses to close and stays visible; the attempt closes just its settings
        // panel.
        QVERIFY(!window.close());
        QVERIFY(window.isVisible());
        QTRY_VERIFY(!panel->isVisible());

        // Two plots again after one: plot 2 below plot 1.
        window.resize(Side, 2 * Side);
        // Here the argument is the number of plots itself, 1 or 2, unlike the index that
        // setVectorScreens() takes.
        window.slotScreenSplit(1);
        QTRY_VERIFY(!window.plotter(1)->isVisible());
        window.slotScreenSplit(2);
        QTRY_VERIFY(window.plotter(1)->isVisible());
        // Compares positions and not just visibility, since a plot shown again could lie on top of
        // the first one until the layout has run.
        QTRY_VERIFY(window.plotter(1)->y() >= window.plotter(0)->y() + window.plotter(0)->height());
        VectorWindowHost::setCurrent(&m_window);
    }
};

QTEST_MAIN(VectorSessionTest)
#include "tst_vectorsession.moc"
