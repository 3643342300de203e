// The FFT model fed through the data hub as the session feeds it: points,
// ratio and scope, display points, cursors and their linkage, the ordinate,
// spectra copied per frame, the amplitude scale of every source kind, when the
// FFT may be used, and settings files holding values out of range.
#include "CycleMeasure.h"
#include "GcfgDataFFT.h"
#include "GcfgDataFlicker.h"
#include "GcfgDataInteg.h"
#include "GcfgDataLVRT.h"
#include "GcfgDataMotor.h"
#include "GcfgStoreSetting.h"
#include "HubFixture.h"
#include "MeasureWindow.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMetaMethod>
#include <QtTest>

#include <cmath>
#include <functional>
#include <memory>

namespace {

using namespace DataBuilders;
using Fft = GcfgDataFFT;
using Window = Fft::FFTWindowSetting;

// Serves both as the end of the loops over the element slots and as the index of the motor board,
// so element code runs for indexes below it and motor code at it.
constexpr int MotorSlot = GlobalData::MotorSlotIndex;

// Records the names of the signals an object emits, in emission order.
class SignalRecorder : public QObject
{
    Q_OBJECT

public:
    // Connects to the signals that the source's own class declares. Starting at methodOffset()
    // leaves out inherited ones such as destroyed() and objectNameChanged(), which would otherwise
    // show up in the compared lists.
    explicit SignalRecorder(QObject *source)
    {
        // The lookup goes by signature text, so record() has to remain a slot without parameters.
        // Qt lets a slot take fewer arguments than the signal, which is why one slot can serve
        // signals of any signature.
        const QMetaMethod slot = staticMetaObject.method(staticMetaObject.indexOfSlot("record()"));
        const QMetaObject *meta = source->metaObject();
        for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
            if (meta->method(i).methodType() == QMetaMethod::Signal)
                connect(source, meta->method(i), this, slot);
        }
    }

    // Order and repeats are both kept, so a comparison with an expected list also fails on a
    // signal sent twice or in another order.
    QStringList names;

public slots:
    // sender() and senderSignalIndex() are valid only while a slot runs because of a signal;
    // called directly, record() would dereference a null sender.
    void record() { names << QString::fromLatin1(sender()->metaObject()->method(senderSignalIndex()).name()); }
};

} // namespace

// Each test function or data row gets a new model from init(), while the environment and the frame
// builder last for the whole run. A test changes the model or the frame, sends the frame through
// the hub and reads the result back from the model and, where values are stored, from the
// settings.
class FftModelTest : public QObject
{
    Q_OBJECT

private:
    // Declared before the model, so it is destroyed after it: members go in reverse order.
    std::unique_ptr<TestEnvironment> m_env;
    std::unique_ptr<Fft> m_fft;
    // One block is reused for the whole run, which is why init() has to clear it before each test.
    std::unique_ptr<MeasurementBlockBuilder> m_frame;

    GPowerAnalyzer *live() { return GPowerAnalyzer::instance(); }

    // Reads the window's setting, changes two fields and writes it back, so axis position, graph
    // and visibility stay as they were. Leaving out scaleRate sets the zoom to 1; it does not keep
    // the present one.
    void setSource(int window, int object, float scaleRate = 1.0f)
    {
        Window setting = m_fft->getFFTSetting(window);
        setting.objectIndex = object;
        setting.scaleRate = scaleRate;
        m_fft->setFFTSetting(setting, window);
    }

    // The bench configuration with a crest factor on element 1, VT and CT
    // ratios, and the motor card in slot 8 with its scaling factors.
    void sendBenchConfiguration(float crest = 3.0f)
    {
        ConfigTableBuilder config;
        // Each element slot gets the same crest factor and ratios, so a data row may name element
        // 1 or element 3 and find the same scaling.
        for (int e = 0; e < MotorSlot; ++e) {
            config.element(e);
            config.board(e).crestFactor = crest;
            config.board(e).vtRatio = 2.0f;
            config.board(e).ctRatio = 5.0f;
        }
        config.motorInSlot8();
        ELEMENT_BOARD_CONFIG_TYPE &motor = config.board(MotorSlot);
        // The six factors all differ and none is 1, so taking the wrong one, or leaving it out,
        // changes the scaled range.
        motor.motorScaleA = 2.0f;
        motor.motorScaleB = 3.0f;
        motor.motorScaleD = 4.0f;
        motor.motorScaleE = 5.0f;
        motor.motorScaleD2 = 6.0f;
        motor.motorScaleE2 = 7.0f;
        HubFixture::sendConfig(config);
        // No real device takes part in these tests, so the signal is emitted by hand, after the
        // configuration it belongs to has been sent.
        emit live()->sigDeviceConnected(QStringLiteral("R9-08"));
    }

    // Writes the range status again before each frame, because init() clears the block. The motor
    // slot gets the elements' pair of codes the other way round, so the two kinds of slot cannot
    // be taken for each other.
    void sendFrame()
    {
        for (int e = 0; e < MotorSlot; ++e)
            m_frame->rangeStatus(e, 3u, 2u);
        m_frame->rangeStatus(MotorSlot, 2u, 3u);
        HubFixture::sendFrame(*m_frame);
    }

    // By default a failing QVERIFY returns from this helper only; the failure is recorded, but the
    // calling function goes on.
    void writeSettingsFile(const QByteArray &text) { QVERIFY(m_env->writeSettingsFile(text)); }

private slots:
    void initTestCase()
    {
        m_env.reset(new TestEnvironment);
        TestEnvironment::bindLiveAnalyzer();
        m_frame.reset(new MeasurementBlockBuilder);
    }

    // The settings file has to be in place before cfgDataInit() reads it. Since it holds nothing
    // but the linear ordinate, the rest loads as defaults, on which the tests count: 200000
    // points, ratio 1, 100000 lines and the scope (0, 1000).
    void init()
    {
        writeSettingsFile("[GUI]\nFFT\\YStyle=0\n");
        GglobalDataTable::instance()->setShownWindows(0);
        m_fft.reset(new Fft);
        m_fft->cfgDataInit();
        // Wipes spectra and headers left by the previous test; without this a test could pass on
        // an amplitude it never sent. fillFrame() must come after it, or its values would be wiped
        // too.
        std::memset(&m_frame->block(), 0, sizeof(G_GLOBAL_DATA_TABLE_TYPE));
        m_frame->fillFrame();
        sendBenchConfiguration();
    }

    // Hides the FFT window again, so the next test starts with frames that the model does not
    // copy.
    void cleanup()
    {
        m_fft.reset();
        GglobalDataTable::instance()->setShownWindows(0);
    }

    // --- Points, ratio and scope --------------------------------------------

    void pointsAndRatioShowTheWholeSpectrum_data()
    {
        QTest::addColumn<int>("ratio");
        // Also selects the action: a positive value is passed to setPoints() after the ratio is
        // set, 0 sets the ratio alone, and -1 starts from Ratio10 and then changes to the row's
        // ratio.
        QTest::addColumn<int>("points");
        QTest::addColumn<int>("wantPoints");
        QTest::addColumn<int>("wantRatio");
        // Lines are half the points divided by the ratio: 200000 / 2 / 1 = 100000, and 20000 / 2 /
        // 200 = 50.
        QTest::addColumn<int>("lines");
        QTest::addColumn<QStringList>("signalNames");
        const QStringList pointSignals{"sigFFTPointChanged", "sigFFTScalingChanged", "sigFFTMaxScalingChanged"};
        const QStringList ratioSignals{"sigFFTSamplingRatioChanged", "sigFFTScalingChanged",
                                       "sigFFTMaxScalingChanged"};
        QTest::newRow("100000 points become 20000") << 1 << 100000 << 20000 << 1 << 10000 << pointSignals;
        // The refused ratio 50 falls back to 1, which is already the loaded value, so nothing
        // changes and no signal is expected.
        QTest::newRow("ratio 50 becomes 1") << 50 << 0 << 200000 << 1 << 100000 << QStringList();
        QTest::newRow("ratio 10 to 1 at 200000") << 1 << -1 << 200000 << 1 << 100000 << ratioSignals;
        QTest::newRow("20000 points at 1:200: 50 lines") << 200 << 20000 << 20000 << 200 << 50 << pointSignals;
    }
    void pointsAndRatioShowTheWholeSpectrum()
    {
        QFETCH(int, ratio);
        QFETCH(int, points);
        QFETCH(int, wantPoints);
        QFETCH(int, wantRatio);
        QFETCH(int, lines);
        QFETCH(QStringList, signalNames);
        // This preparation runs before the recorder exists, so its signals do not get into the
        // compared list.
        if (points == -1)
            m_fft->setSamplingRatio(Fft::Ratio10);
        else
            m_fft->setSamplingRatio(ratio);
        SignalRecorder recorder(m_fft.get());
        // The test for -1 has to come first: -1 is nonzero, and the next branch would pass it to
        // setPoints().
        if (points == -1)
            m_fft->setSamplingRatio(ratio);
        else if (points)
            m_fft->setPoints(points);
        else
            m_fft->setSamplingRatio(ratio);

        QCOMPARE(m_fft->getPoints(), wantPoints);
        QCOMPARE(m_fft->getSamplingRatio(), wantRatio);
        QCOMPARE(m_fft->getSpectrumLines(), lines);
        QCOMPARE(recorder.names, signalNames);
        // The highest possible scope is the narrowest one at the upper end: for 50 lines it is
        // (40, 50).
        QCOMPARE(m_fft->getMaxScope(), qMakePair(lines - 10, lines));
        // An unchanged ratio leaves the loaded range alone.
        QCOMPARE(m_fft->getScope(), qMakePair(0u, signalNames.isEmpty() ? 1000u : unsigned(lines)));
    }

    void scopeNeedsTenLinesInsideTheSpectrum_data()
    {
        QTest::addColumn<unsigned>("first");
        QTest::addColumn<unsigned>("last");
        QTest::addColumn<bool>("accepted");
        // The line count of the loaded defaults: 200000 points at ratio 1.
        const unsigned lines = 100000;
        QTest::newRow("(0, 9): too narrow") << 0u << 9u << false;
        QTest::newRow("(0, 10)") << 0u << 10u << true;
        QTest::newRow("(5, lines + 1)") << 5u << lines + 1 << false;
        QTest::newRow("first beyond the lines") << lines + 1 << lines + 20 << false;
        // setScope() returns false for a range that is already set, so false does not always mean
        // an invalid range.
        QTest::newRow("the present range") << 0u << 1000u << false;
        QTest::newRow("(lines - 10, lines)") << lines - 10 << lines << true;
    }
    // A refused range must leave no trace: no scaling signal, and the loaded scope (0, 1000) still
    // in place.
    void scopeNeedsTenLinesInsideTheSpectrum()
    {
        QFETCH(unsigned, first);
        QFETCH(unsigned, last);
        QFETCH(bool, accepted);
        QSignalSpy scaling(m_fft.get(), &Fft::sigFFTScalingChanged);
        QCOMPARE(m_fft->setScope(first, last), accepted);
        QCOMPARE(scaling.count(), accepted ? 1 : 0);
        QCOMPARE(m_fft->getScope(), accepted ? qMakePair(first, last) : qMakePair(0u, 1000u));
    }

    void displayPointsStayBetween500And2000_data()
    {
        QTest::addColumn<int>("points");
        QTest::addColumn<int>("stored");
        QTest::newRow("100") << 100 << 500;
        QTest::newRow("3000") << 3000 << 2000;
        QTest::newRow("1501") << 1501 << 1501;
        // Converted to unsigned, -1 becomes 4294967295 and so meets the upper limit, not the lower
        // one.
        QTest::newRow("negative, taken unsigned") << -1 << 2000;
    }
    void displayPointsStayBetween500And2000()
    {
        QFETCH(int, points);
        QFETCH(int, stored);
        Fft::FFTDisplaySetting setting = m_fft->getDisplaySetting();
        // A second field is changed along with the points, to show that limiting the points does
        // not keep the rest from being stored.
        setting.backgroundStyle = 2;
        setting.numOfFFTPoints = points;
        m_fft->setDisplaySetting(setting);
        QCOMPARE(m_fft->getDisplaySetting().numOfFFTPoints, stored);
        // The limited value is what reaches the settings, not the requested one; 3000 is stored as
        // 2000.
        QCOMPARE(m_env->settings()->value("GUI/FFT/NumOfFFTPoints").toUInt(), unsigned(stored));
        QCOMPARE(m_env->settings()->value("GUI/FFT/BackGroundStyle").toInt(), 2);
    }

    // --- Cursors and ordinate -----------------------------------------------

    void linkedCursorsMoveTogetherWithinTheLines()
    {
        // The cursors are placed before they are linked, 500 lines apart. Linked, they keep that
        // distance.
        QVERIFY(m_fft->setC1Pos(800));
        QVERIFY(m_fft->setC2Pos(300));
        m_fft->setCursorLinkage(true);

        QSignalSpy c1Moved(m_fft.get(), &Fft::sigFFTCursorC1PosChanged);
        QSignalSpy c2Moved(m_fft.get(), &Fft::sigFFTCursorC2PosChanged);
        // C1 moves by 200, from 800 to 1000, and takes C2 from 300 to 500. The partner's new place
        // is also stored and signalled, once for each cursor.
        QVERIFY(m_fft->setC1Pos(1000));
        QCOMPARE(m_fft->getC2Pos(), 500);
        QCOMPARE(m_env->settings()->value("GUI/FFT/C2Pos").toInt(), 500);
        QCOMPARE(c1Moved.count(), 1);
        QCOMPARE(c2Moved.count(), 1);

        // C1 would have to go to 1600.
        QVERIFY(!m_fft->setC2Pos(1100));
        QCOMPARE(m_fft->getC1Pos(), 1000);
        QCOMPARE(m_fft->getC2Pos(), 500);
        // The same place again, past the last line, before the first.
        QVERIFY(!m_fft->setC1Pos(1000));
        QVERIFY(!m_fft->setC1Pos(1501));
        QVERIFY(!m_fft->setC1Pos(-1));
        // The counts are still those of the one accepted move, so refused moves send no signal.
        QCOMPARE(c1Moved.count(), 1);
        QCOMPARE(c2Moved.count(), 1);

        m_fft->setCursorLinkage(false);
        // The same move that was refused above now succeeds, and C1 stays where it is.
        QVERIFY(m_fft->setC2Pos(1100));
        QCOMPARE(m_fft->getC1Pos(), 1000);
    }

    void logarithmicOrdinatePutsEveryAxisAtTheBottom()
    {
        // Only the first and third window get a centred axis; the other two stay as loaded, so the
        // signals can show which windows really changed.
        for (int window : {0, 2}) {
            Window setting = m_fft->getFFTSetting(window);
            setting.xPosition = Fft::XCentre;
            setting.objectIndex = 2; // P1 may be negative
            m_fft->setFFTSetting(setting, window);
        }
        QVERIFY(!m_fft->isXAxisBottom(0));
        // Created after the settings above, so that their own change signals are not counted.
        QSignalSpy changed(m_fft.get(), &Fft::sigFFTSettingChanged);
        m_fft->setYStyle(Fft::YLogarithmic);
        // One signal for each window whose axis had to move, in window order. The windows already
        // at the bottom send none.
        QCOMPARE(changed.count(), 2);
        QCOMPARE(changed.at(0).at(0).value<Fft::FFTLocation>(), Fft::FFT1);
        QCOMPARE(changed.at(1).at(0).value<Fft::FFTLocation>(), Fft::FFT3);
        for (int window = 0; window < Fft::WindowCount; ++window)
            QCOMPARE(m_fft->getFFTSetting(window).xPosition, int(Fft::XBottom));
        for (int window : {0, 2})
            QCOMPARE(m_env->settings()->value(QStringLiteral("GUI/FFT/FFT%1-XPosition").arg(window)).toInt(), 1);
        // An unknown style falls back to linear. As the ordinate is logarithmic at this moment,
        // the check tells a fallback from a call that was simply ignored.
        m_fft->setYStyle(7);
        QCOMPARE(m_fft->getYStyle(), int(Fft::YLinear));
    }

    // --- Spectra --------------------------------------------------------------

    void framesCopyEachWindowsSpectrumWhileTheWindowIsShown()
    {
        // The builder counts elements from 0, so index 1 is element 2, whose sources are selected
        // below.
        m_frame->elementSpectrum(1, knownElementSpectrum()).motorSpectrum(knownMotorSpectrum());
        // An element has four sources in a row, U, I, P and Q, so index = 4 × element + source: 4
        // is U of the second element, and 7 = 4 × 1 + 3 is its Q.
        setSource(0, 4);                  // U2
        setSource(1, 7);                  // Q2
        setSource(2, Fft::TorqueObject);  // motor, first value
        setSource(3, Fft::SecondMotorObject);
        // Traces are window indexes: C1 reads the Q2 spectrum of window 1, and C2 the torque
        // spectrum of window 2.
        m_fft->setC1Trace(1);
        QVERIFY(m_fft->setC1Pos(KnownSpectrumLine));
        m_fft->setC2Trace(2);
        QVERIFY(m_fft->setC2Pos(300));

        // Sent while no window is marked as shown, so the model must not copy it. The same frame
        // counts once MW_FFT is set.
        sendFrame();
        QCOMPARE(m_fft->getDataCount(0), 0); // the FFT window is not shown

        GglobalDataTable::instance()->setShownWindows(MW_FFT);
        sendFrame();
        QCOMPARE(m_fft->getDataCount(0), GlobalData::FftLineCount);
        QCOMPARE(m_fft->getFreqStep(0), 0.5f);
        QCOMPARE(m_fft->getStartFreq(0), 0.0f);
        QCOMPARE(m_fft->getFFTData(0)[KnownSpectrumLine].amplitude, 230.0);
        QCOMPARE(m_fft->getFFTData(0)[500].amplitude, 11.5);
        QCOMPARE(m_fft->getFFTData(0)[500].lineIndex, 500);
        // Reactive power keeps its sign on the way into the window; the cursor value below reads
        // the same -50.
        QCOMPARE(m_fft->getFFTData(1)[KnownSpectrumLine].amplitude, -50.0);
        QCOMPARE(m_fft->getFFTData(2)[KnownSpectrumLine].amplitude, 20.0);
        QCOMPARE(m_fft->getFFTData(3)[0].amplitude, 1500.0);
        QVERIFY(m_fft->isC1Valid());
        QCOMPARE(m_fft->getC1Value(), -50.0f);
        QVERIFY(m_fft->isC2Valid());
        QCOMPARE(m_fft->getC2Value(), 2.0f);
        QVERIFY(m_fft->getMaxAmplitude(2) > 0.0f);
    }

    // The steps build on each other: 3000 lines, then 800, then headers that are ignored. The last
    // part expects the 800 lines left by the step before it.
    void spectrumHeadersThatCutOrLeaveTheWindow()
    {
        GglobalDataTable::instance()->setShownWindows(MW_FFT);
        FftSpectrum spectrum = knownElementSpectrum();
        m_fft->setC1Trace(0);
        // C1 goes on the last line a window can hold and C2 on 900, so both are inside 1501 lines
        // and both are beyond 800, where the last index is 799.
        QVERIFY(m_fft->setC1Pos(1500));
        m_fft->setC2Trace(0);
        QVERIFY(m_fft->setC2Pos(900));

        // More lines than a window holds: cut to 1501.
        spectrum.lineCount = 3000;
        m_frame->elementSpectrum(0, spectrum);
        sendFrame();
        QCOMPARE(m_fft->getDataCount(0), GlobalData::FftLineCount);
        QVERIFY(m_fft->isC1Valid());

        // 800 lines: a cursor beyond them has no value.
        spectrum.lineCount = 800;
        m_frame->elementSpectrum(0, spectrum);
        sendFrame();
        QCOMPARE(m_fft->getDataCount(0), 800);
        QVERIFY(!m_fft->isC1Valid());
        QCOMPARE(m_fft->getC1Value(), 0.0f);
        QVERIFY(!m_fft->isC2Valid());

        // A step of 0 or no lines: the window keeps what it had.
        for (const auto &edit : {std::function<void(FftSpectrum &)>([](FftSpectrum &s) { s.frequencyStep = 0.0f; }),
                                 std::function<void(FftSpectrum &)>([](FftSpectrum &s) { s.lineCount = 0; })}) {
            // Starts from a good spectrum each time, so only one header field is wrong per pass.
            FftSpectrum empty = knownElementSpectrum();
            edit(empty);
            // A marker: if the lines were copied in spite of the header, the amplitude would read
            // 1 and not the earlier 230.
            empty.lines[KnownSpectrumLine].values[0] = 1.0f;
            m_frame->elementSpectrum(0, empty);
            sendFrame();
            QCOMPARE(m_fft->getDataCount(0), 800);
            QCOMPARE(m_fft->getFreqStep(0), 0.5f);
            QCOMPARE(m_fft->getFFTData(0)[KnownSpectrumLine].amplitude, 230.0);
        }
    }

    // --- Amplitude scale ------------------------------------------------------

    void amplitudeScaleFollowsTheSourceRange_data()
    {
        QTest::addColumn<int>("object");
        QTest::addColumn<int>("motorMode");
        QTest::addColumn<bool>("powerScaling");
        // For an element source this is the source index divided by 4, so U3 = 8 gives 2. The
        // motor sources take their range from the motor slot.
        QTest::addColumn<int>("rangeIndex");
        QTest::addColumn<int>("which"); // 0 voltage, 1 current, 2 power
        QTest::newRow("U3") << 8 << 0 << false << 2 << 0;
        QTest::newRow("I3") << 9 << 0 << false << 2 << 1;
        QTest::newRow("P3") << 10 << 0 << false << 2 << 2;
        // With the switch on, the factor 4 stored under SF multiplies the power scale. The P3 row
        // has the same factor stored but the switch off, and expects no effect.
        QTest::newRow("Q3 with scaling") << 11 << 0 << true << 2 << 2;
        QTest::newRow("P1 with scaling") << 2 << 0 << true << 0 << 2;
        QTest::newRow("Torque1") << Fft::TorqueObject << 0 << false << MotorSlot << 0;
        QTest::newRow("Speed1") << Fft::SecondMotorObject << 0 << false << MotorSlot << 1;
        // The same source index as Speed1; motor mode 1 turns it into the second torque, which
        // still takes its range from the second value of the slot.
        QTest::newRow("Torque2, two motors") << Fft::SecondMotorObject << 1 << false << MotorSlot << 1;
    }
    void amplitudeScaleFollowsTheSourceRange()
    {
        QFETCH(int, object);
        QFETCH(int, motorMode);
        QFETCH(bool, powerScaling);
        QFETCH(int, rangeIndex);
        QFETCH(int, which);
        // The FFT model is never handed this object, so the mode reaches it through state that
        // both share.
        GcfgDataMotor motor;
        motor.setMotorMode(motorMode);
        m_env->settings()->setValue(QStringLiteral("Element%1/POWER/SCalingSwitch").arg(rangeIndex), powerScaling);
        m_env->settings()->setValue(QStringLiteral("Element%1/POWER/SF").arg(rangeIndex), 4.0);
        // The remainder keeps the element index valid for motor sources: 32 / 4 = 8 becomes 0,
        // while 11 / 4 = 2 stays as it is. A motor row reads the motor spectrum and not this one.
        m_frame->elementSpectrum(object / 4 % 8, knownElementSpectrum()).motorSpectrum(knownMotorSpectrum());
        setSource(0, object, 2.0f);
        sendFrame();
        float u = 0;
        float i = 0;
        // Read after the frame, because the frame carries the range codes these values depend on.
        live()->scaledRangeValues(rangeIndex, &u, &i);
        QVERIFY(u > 0.0f && i > 0.0f);
        const float crest = 3.0f;
        // Both scaled ranges contain the crest factor, so it is divided out twice, which leaves
        // the product of the plain ranges and ratios. That is doubled, and then multiplied by the
        // scaling factor 4 if the switch is on.
        const float power = u * (i / crest) / crest * 2.0f * (powerScaling ? 4.0f : 1.0f);
        // The 2 is the zoom passed to setSource(): twice the zoom halves the full scale.
        const float expected = (which == 0 ? u : which == 1 ? i : power) / 2.0f;

        // The FFT window is not shown in this test, so the frame alone updates nothing and the
        // slot is called directly.
        m_fft->slotDataUpdate();
        QCOMPARE(m_fft->getMaxAmplitude(0), expected);

        m_fft->setYStyle(Fft::YLogarithmic);
        m_fft->slotDataUpdate();
        QCOMPARE(m_fft->getMaxAmplitude(0), float(std::pow(10.0, std::ceil(std::log10(double(expected))))));
        // Turning the switch off is enough; the factor left under SF has no effect without it.
        m_env->settings()->setValue(QStringLiteral("Element%1/POWER/SCalingSwitch").arg(rangeIndex), false);
    }

    void logarithmicScaleIsTheNextPowerOfTen_data()
    {
        QTest::addColumn<float>("scaleRate");
        QTest::addColumn<float>("expected");
        // U1's scaled range is 6 V × 2 × 3 = 36 V.
        QTest::newRow("36 / 0.15625 = 230.4 → 1000") << 0.15625f << 1000.0f;
        // A quotient just above 100 would give 1000. 0.36f lies slightly above 0.36, so the
        // quotient does not exceed 100 and the rounded-up logarithm is 2.
        QTest::newRow("36 / 0.36 = 100 stays 100") << 0.36f << 100.0f;
    }
    void logarithmicScaleIsTheNextPowerOfTen()
    {
        QFETCH(float, scaleRate);
        QFETCH(float, expected);
        m_frame->elementSpectrum(0, knownElementSpectrum());
        sendFrame();
        float u = 0;
        float i = 0;
        live()->scaledRangeValues(0, &u, &i);
        // Fixes the number that the expected values of the rows are worked out from.
        QCOMPARE(u, 36.0f);
        m_fft->setYStyle(Fft::YLogarithmic);
        setSource(0, 0, scaleRate);
        m_fft->slotDataUpdate();
        QCOMPARE(m_fft->getMaxAmplitude(0), expected);
    }

    // Each row makes the scale come out as zero, infinite or not a number, and each time the model
    // has to report exactly 0.
    void scalesThatAreNoPositiveNumberDrawNothing_data()
    {
        QTest::addColumn<int>("object");
        QTest::addColumn<float>("crest");
        QTest::addColumn<float>("scaleRate");
        QTest::addColumn<int>("yStyle");
        QTest::addColumn<bool>("absentElement");
        // The power scale divides by the crest factor, so 0 leaves no usable quotient.
        QTest::newRow("crest factor 0, power") << 2 << 0.0f << 1.0f << 0 << false;
        QTest::newRow("zoom 0") << 0 << 3.0f << 0.0f << 0 << false;
        // NaN fails every ordered comparison, so a check such as "rate <= 0" would let it through.
        QTest::newRow("zoom NaN") << 1 << 3.0f << float(qQNaN()) << 0 << false;
        QTest::newRow("zero range, linear") << 0 << 3.0f << 1.0f << 0 << true;
        // The logarithm of 0 is minus infinity, so this case needs its own row beside the linear
        // one.
        QTest::newRow("zero range, logarithmic") << 0 << 3.0f << 1.0f << 1 << true;
    }
    void scalesThatAreNoPositiveNumberDrawNothing()
    {
        QFETCH(int, object);
        QFETCH(float, crest);
        QFETCH(float, scaleRate);
        QFETCH(int, yStyle);
        QFETCH(bool, absentElement);
        if (absentElement) {
            ConfigTableBuilder config;
            // Only the board at index 1 is configured, while the source U1 belongs to index 0,
            // whose range is therefore zero.
            config.element(1);
            HubFixture::sendConfig(config);
        } else {
            sendBenchConfiguration(crest);
        }
        m_frame->elementSpectrum(0, knownElementSpectrum());
        sendFrame();
        m_fft->setYStyle(yStyle);
        setSource(0, object, scaleRate);
        m_fft->slotDataUpdate();
        // The lines are copied as usual; an unusable scale affects the maximum amplitude alone.
        QCOMPARE(m_fft->getDataCount(0), GlobalData::FftLineCount);
        QCOMPARE(m_fft->getMaxAmplitude(0), 0.0f);
    }

    // --- Availability ---------------------------------------------------------

    void fftIsUnavailableWhileAnythingElseHoldsTheInstrument_data()
    {
        QTest::addColumn<QString>("holder");
        // "none" is the control row: nothing holds the instrument, and the FFT has to be
        // available.
        for (const char *holder : {"none", "integration", "store", "flicker", "cycle", "sync measure", "LVRT"})
            QTest::newRow(holder) << QString::fromLatin1(holder);
    }
    void fftIsUnavailableWhileAnythingElseHoldsTheInstrument()
    {
        QFETCH(QString, holder);
        GcfgDataInteg integ;
        GcfgDataFlicker flicker;
        GcfgDataLVRT lvrt;
        // Checked before anything is changed. If a holder were left over from an earlier row, the
        // check further down would pass for the wrong reason.
        QVERIFY(Fft::isFFTAvailable());
        if (holder == "integration")
            integ.setIntegrating(true);
        else if (holder == "store")
            GcfgStoreSetting::instance()->setState(GcfgStoreSetting::Started);
        else if (holder == "flicker")
            flicker.setOperate(GcfgDataFlicker::OperateInitialize);
        else if (holder == "cycle")
            CycleMeasure::instance()->updateStatus(1);
        else if (holder == "sync measure")
            m_env->settings()->setValue(QString::fromLatin1(Fft::SyncMeasureModeKey), 1);
        else if (holder == "LVRT")
            lvrt.setStatus(GcfgDataLVRT::Capturing);
        QCOMPARE(Fft::isFFTAvailable(), holder == "none");

        // The two singletons and the stored mode outlive this row, so they are put back by hand;
        // the local objects end with the function.
        GcfgStoreSetting::instance()->setState(GcfgStoreSetting::Reset);
        CycleMeasure::instance()->updateStatus(CycleMeasure::Idle);
        m_env->settings()->setValue(QString::fromLatin1(Fft::SyncMeasureModeKey), 0);
        // Binding for the "none" row only, since in the other rows a local integration, flicker or
        // LVRT object may still hold its state here.
        QVERIFY(Fft::isFFTAvailable() || holder != "none");
    }

    // --- Loaded values --------------------------------------------------------

    void storedValuesOutOfRangeLoadAsUsableValues()
    {
        // Mixes values that must be replaced with two that must survive: the cursor position 1500,
        // which is the last line, and a tab name.
        writeSettingsFile("[GUI]\n"
                          "FFT\\SampleRate=0\nFFT\\ScreenNums=0\nFFT\\Points=12345\nFFT\\WindowType=9\nFFT\\YStyle=4\n"
                          "FFT\\FFT0-ObjectIndex=40\nFFT\\FFT1-ObjectIndex=-3\nFFT\\C1=7\nFFT\\C2=-1\n"
                          "FFT\\C1Pos=5000\nFFT\\C2Pos=1500\nFFT\\FFT2-TabInfo=Mains\n");
        QSignalSpy loaded(m_fft.get(), &Fft::sigFFTCfgDataInit);
        // Loads a second time into a model that is already in use, so bad values must replace the
        // earlier good ones with defaults and not just be skipped.
        m_fft->cfgDataInit();
        QCOMPARE(loaded.count(), 1);
        QCOMPARE(m_fft->getSamplingRatio(), 1);
        QCOMPARE(m_fft->getScreenDivision(), 1);
        QCOMPARE(m_fft->getPoints(), 20000);
        // Follows from the corrected values: 20000 points / 2 / ratio 1 = 10000 lines.
        QCOMPARE(m_fft->getSpectrumLines(), 10000);
        QCOMPARE(m_fft->getWindowType(), 0);
        QCOMPARE(m_fft->getYStyle(), 0);
        QCOMPARE(m_fft->getFFTSetting(0).objectIndex, 0);
        QCOMPARE(m_fft->getFFTSetting(1).objectIndex, 0);
        QCOMPARE(m_fft->getC1Trace(), 0);
        QCOMPARE(m_fft->getC2Trace(), 0);
        // Position 5000 is past the last line and becomes 0; it is not moved to the nearest valid
        // line.
        QCOMPARE(m_fft->getC1Pos(), 0);
        QCOMPARE(m_fft->getC2Pos(), 1500);
        QCOMPARE(m_fft->getFFTSetting(2).tabInfo, QStringLiteral("Mains"));
        // Settings keys count windows from 0 and default tab names from 1, so window 3 without a
        // stored name is FFT4.
        QCOMPARE(m_fft->getFFTSetting(3).tabInfo, QStringLiteral("FFT4"));

        // Everything runs on the loaded values.
        m_fft->setScreenDivision(2);
        // Window 3 on two graphs goes to graph 3 % 2 = 1.
        QCOMPARE(m_fft->getFFTSetting(3).graphicsNum, 1);
        GglobalDataTable::instance()->setShownWindows(MW_FFT);
        m_frame->elementSpectrum(0, knownElementSpectrum());
        sendFrame();
        QCOMPARE(m_fft->getDataCount(0), GlobalData::FftLineCount);
        QVERIFY(m_fft->isC1Valid());
        QCOMPARE(m_fft->getC1Value(), 0.0f);
        QCOMPARE(m_fft->getC2Value(), 0.0f);
        // The upper end equals the corrected line count, which is the largest end a scope may
        // have.
        QVERIFY(m_fft->setScope(0, 10000));
    }

    void screenDivisionSpreadsTheWindowsOverTheGraphs_data()
    {
        QTest::addColumn<int>("division");
        QTest::addColumn<QList<int>>("graphs");
        QTest::newRow("1") << 1 << QList<int>{0, 0, 0, 0};
        // The graph is the window index modulo the division: windows 0 to 3 on two graphs give 0,
        // 1, 0, 1.
        QTest::newRow("2") << 2 << QList<int>{0, 1, 0, 1};
        QTest::newRow("4") << 4 << QList<int>{0, 1, 2, 3};
        QTest::newRow("0 refused") << 0 << QList<int>{0, 0, 0, 0};
    }
    void screenDivisionSpreadsTheWindowsOverTheGraphs()
    {
        QFETCH(int, division);
        QFETCH(QList<int>, graphs);
        m_fft->setScreenDivision(division);
        for (int window = 0; window < Fft::WindowCount; ++window)
            QCOMPARE(m_fft->getFFTSetting(window).graphicsNum, graphs.at(window));
        // A refused 0 must not be stored. The default 1 covers the key being absent, as the
        // settings file from init() does not contain it.
        QCOMPARE(m_env->settings()->value("GUI/FFT/ScreenNums", 1).toInt(), qMax(division, 1));
    }

    void unitsAndNamesOfTheSources_data()
    {
        QTest::addColumn<int>("object");
        QTest::addColumn<int>("motorMode");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<bool>("nonNegative");
        QTest::newRow("U1") << 0 << 0 << "U1" << "V" << true;
        // 29 = 4 × 7 + 1, the current of the eighth element; this is the highest element index
        // among the rows.
        QTest::newRow("I8") << 29 << 0 << "I8" << "A" << true;
        QTest::newRow("P4") << 14 << 0 << "P4" << "W" << false;
        QTest::newRow("Q2") << 7 << 0 << "Q2" << "var" << false;
        QTest::newRow("Torque1") << 32 << 0 << "Torque1" << "kNm" << true;
        QTest::newRow("Speed1") << 33 << 0 << "Speed1" << "rpm" << false;
        // Keeps Nm although the first torque's unit is set to kNm, so each torque has a unit of
        // its own. Unlike Torque1 it may also be negative.
        QTest::newRow("Torque2") << 33 << 1 << "Torque2" << "Nm" << false;
    }
    void unitsAndNamesOfTheSources()
    {
        QFETCH(int, object);
        QFETCH(int, motorMode);
        QFETCH(QString, name);
        QFETCH(QString, unit);
        QFETCH(bool, nonNegative);
        GcfgDataMotor motor;
        motor.setMotorMode(motorMode);
        m_env->settings()->setValue("Motor/Torque/Unit1", "kNm");
        setSource(1, object);
        QCOMPARE(Fft::objectName(object), name);
        QCOMPARE(m_fft->getUnit(1), unit);
        QCOMPARE(Fft::isNonNegativeSource(object), nonNegative);
    }
};

// The moc include has to follow, because the classes with Q_OBJECT are defined in this source file
// and not in a header.
QTEST_MAIN(FftModelTest)
#include "tst_fftmodel.moc"
