// The FFT model against the simulated instrument over loopback: the spectra
// its frames carry reach the FFT windows through a real session, and the two
// send helpers put exactly their command on the wire, or nothing.
#include "DeviceConnection.h"
#include "GcfgDataFFT.h"
#include "GglobalDataTable.h"
#include "MeasureWindow.h"
#include "SessionFixture.h"
#include "TestSupport.h"
#include "ValueFormat.h"
#include "WinFFT.h"
#include "WinFFT_Plotter.h"

#include <QLabel>

namespace {

using Fft = GcfgDataFFT;
using DataBuilders::FftSpectrum;
using DataBuilders::KnownSpectrumLine;

const QByteArray FftSettings = "[SYS]\nUPDATERATE=100\n[GUI]\nFFT\\FFT0-ObjectIndex=32\nFFT\\FFT1-ObjectIndex=1\n"
                               "FFT\\C1=1\nFFT\\C1Pos=100\nFFT\\C2=0\nFFT\\C2Pos=1500\n";

// Range list indexes of board type 1: 300 V and 5 A.
constexpr quint32 SteadyVoltageRange = 11;
// Both indexes are handed to the instrument as one pair for element 1, voltage first.
constexpr quint32 SteadyCurrentRange = 4;

} // namespace

// One session serves all the tests, so they run against a shared model and instrument, and a test
// that changes the sent spectrum has to put it back. Changes go into the instrument's setup and
// come back through its frames, which is why the tests wait for a result before comparing.
class FftSessionTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestEnvironment> m_env;
    SessionFixture m_fixture;
    std::unique_ptr<Fft> m_fft;

    // Replaces one spectrum in a copy of the present setup, so ranges, settings and the other
    // spectra stay as they are. The model sees it only with a later frame, so callers have to
    // wait.
    void sendSpectrum(int key, const FftSpectrum &spectrum)
    {
        SessionSetup setup = m_fixture.sessionInstrument->setup();
        setup.fftSpectra[key] = spectrum;
        m_fixture.sessionInstrument->setSetup(setup);
    }

    // Waits until two more frames have been through the hub: one may have
    // been on its way before the instrument changed.
    bool waitForTwoFrames()
    {
        // Counts from this call on; earlier frames do not help. The result is false if two frames
        // do not arrive in time.
        QSignalSpy frames(GglobalDataTable::instance(), &GglobalDataTable::sigDataUpdated);
        return QTest::qWaitFor([&frames] { return frames.count() >= 2; }, SessionFixture::WaitMs);
    }

    QByteArray bytesUpToMarker() { return m_fixture.bytesUpToMarker(); }

private slots:
    // The model exists and is connected before the device is, so it receives the reload signal of
    // the connection and loads the settings the instrument holds.
    void initTestCase()
    {
        SessionFixture::registerTypes();
        m_env.reset(new TestEnvironment);
        TestEnvironment::bindLiveAnalyzer();
        // Stays in force for the whole run; cleanupTestCase() takes it out again by setting a null
        // source.
        DeviceConnection::setStateSource([] { return true; });
        m_fft.reset(new Fft);

        SessionSetup setup;
        setup.settingsFile = FftSettings;
        // The spectra as given, for comparison.
        setup.steadyAnalyses = true;
        setup.fftSpectra[0] = DataBuilders::knownElementSpectrum();
        setup.fftSpectra[SessionSetup::MotorSpectrum] = DataBuilders::knownMotorSpectrum();
        // Element 1 stays on one range, so its spectra have a full scale.
        setup.steadyRangeCodes[0] = qMakePair(SteadyVoltageRange, SteadyCurrentRange);
        QVERIFY(m_fixture.start(setup));
        // The model is given as the context object, so Qt drops this connection when the model is
        // destroyed.
        connect(m_fixture.session.get(), &T830Object::sigReloadConfigurationModels, m_fft.get(),
                [this] { m_fft->cfgDataInit(); });
        QVERIFY(m_fixture.connectAndWaitForFirstFrame());
        QVERIFY(m_fixture.askForData(DisplayQueries::Fft));
        GglobalDataTable::instance()->setShownWindows(MW_FFT);
    }

    // The session is stopped before the model is deleted, so no frame can arrive for a model that
    // is gone.
    void cleanupTestCase()
    {
        GglobalDataTable::instance()->setShownWindows(0);
        bytesUpToMarker();
        m_fixture.stop();
        m_fft.reset();
        DeviceConnection::setStateSource(nullptr);
    }

    void windowsShowTheSpectraTheInstrumentSends()
    {
        QCOMPARE(m_fft->getFFTSetting(0).objectIndex, int(Fft::TorqueObject));
        // Frames arrive in their own time, so the test waits for the full line count first; the
        // plain comparisons after it rely on that data.
        QTRY_COMPARE_WITH_TIMEOUT(m_fft->getDataCount(1), GlobalData::FftLineCount, SessionFixture::WaitMs);
        QCOMPARE(m_fft->getStartFreq(1), 0.0f);
        QCOMPARE(m_fft->getFreqStep(1), 0.5f);
        QCOMPARE(m_fft->getStartFreq(1) + KnownSpectrumLine * m_fft->getFreqStep(1), 50.0f);
        // FFT2 shows I1: 5 A at 50 Hz, 0.5 A at line 300; C1 reads it there.
        QCOMPARE(m_fft->getFFTData(1)[KnownSpectrumLine].amplitude, 5.0);
        QCOMPARE(m_fft->getFFTData(1)[300].amplitude, 0.5);
        QVERIFY(m_fft->isC1Valid());
        QCOMPARE(m_fft->getC1Value(), 5.0f);
        // FFT1 shows the motor's torque; C2 sits on its last line.
        QCOMPARE(m_fft->getDataCount(0), GlobalData::FftLineCount);
        QCOMPARE(m_fft->getFFTData(0)[KnownSpectrumLine].amplitude, 20.0);
        QVERIFY(m_fft->isC2Valid());
        // Zero is a real reading here: the cursor is valid, and the last line of the torque
        // spectrum carries no amplitude.
        QCOMPARE(m_fft->getC2Value(), 0.0f);
    }

    void headersThatCutOrLeaveTheWindow()
    {
        FftSpectrum spectrum = DataBuilders::knownElementSpectrum();
        spectrum.lineCount = 1000;
        sendSpectrum(0, spectrum);
        QTRY_COMPARE_WITH_TIMEOUT(m_fft->getDataCount(1), 1000, SessionFixture::WaitMs);
        QVERIFY(m_fft->isC1Valid());

        spectrum.lineCount = 3000;
        sendSpectrum(0, spectrum);
        // The count goes from 1000 to 1501, so reaching it proves that the new header has arrived.
        QTRY_COMPARE_WITH_TIMEOUT(m_fft->getDataCount(1), GlobalData::FftLineCount, SessionFixture::WaitMs);

        // A step of 0 leaves the window as it was, though the lines differ.
        FftSpectrum noStep = DataBuilders::knownElementSpectrum();
        noStep.frequencyStep = 0.0f;
        noStep.startFrequency = 10.0f;
        noStep.lines[KnownSpectrumLine].values[1] = 99.0f;
        sendSpectrum(0, noStep);
        // An ignored header changes nothing that could be waited for, so the test lets two frames
        // pass and then checks that the old values are still there.
        QVERIFY(waitForTwoFrames());
        QCOMPARE(m_fft->getDataCount(1), GlobalData::FftLineCount);
        QCOMPARE(m_fft->getFreqStep(1), 0.5f);
        QCOMPARE(m_fft->getStartFreq(1), 0.0f);
        QCOMPARE(m_fft->getFFTData(1)[KnownSpectrumLine].amplitude, 5.0);
        // Puts back the spectrum the following test draws.
        sendSpectrum(0, DataBuilders::knownElementSpectrum());
    }

    void windowDrawsTheSentSpectrumAndReadsTheCursor()
    {
        QTRY_COMPARE_WITH_TIMEOUT(m_fft->getDataCount(1), GlobalData::FftLineCount, SessionFixture::WaitMs);
        // FFT2 (I1) alone on the first graph, C1 on it at line 100.
        for (int window = 0; window < Fft::WindowCount; ++window) {
            Fft::FFTWindowSetting setting = m_fft->getFFTSetting(window);
            setting.isVisible = window == 1;
            setting.graphicsNum = 0;
            // With the axis at the bottom, amplitude 0 is at the lower edge and the full scale at
            // the upper one, which the pixel calculation below assumes.
            setting.xPosition = Fft::XBottom;
            m_fft->setFFTSetting(setting, window);
        }
        m_fft->setScreenDivision(1);
        // setScope() returns false for a range that is already set, so the second half accepts
        // that case.
        QVERIFY(m_fft->setScope(0, 1000) || m_fft->getScope() == qMakePair(0u, 1000u));
        m_fft->setCursorOnoff(true);
        QCOMPARE(m_fft->getC1Trace(), 1);
        QCOMPARE(m_fft->getC1Pos(), KnownSpectrumLine);
        QVERIFY(waitForTwoFrames());

        WinFFT window;
        window.resize(1280, 800);
        window.grab();
        const QImage image = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
        const WinFFT_Plotter *plotter = window.plotter(0);
        const QPoint origin = plotter->mapTo(&window, QPoint(0, 0));
        const int x = origin.x() + plotter->width() / 20;
        const float fullScale = m_fft->getMaxAmplitude(1);
        // A peak at or above the full scale would lie on or beyond the upper edge, and the pixel
        // check would mean nothing.
        QVERIFY(fullScale > 5.0f);
        // Just below the 5 A peak, in FFT2's colour.
        const int peakY = origin.y() + int(plotter->height() * (1.0f - 5.0f / fullScale)) + 2;
        const QColor green(QStringLiteral("#00FF00"));
        // The neighbouring column is accepted too, since rounding may shift the line by one pixel.
        QVERIFY(image.pixelColor(x, peakY) == green || image.pixelColor(x - 1, peakY) == green);

        QCOMPARE(window.readoutLabel(WinFFT::C1Freq)->text(),
                 formatDisplayValueWithDecimals(50.0, 3) + QStringLiteral("Hz"));
        QVERIFY2(window.readoutLabel(WinFFT::C1Value)->text().startsWith(QLatin1Char('5')),
                 qPrintable(window.readoutLabel(WinFFT::C1Value)->text()));
        QVERIFY(window.readoutLabel(WinFFT::C1Value)->text().endsWith(QLatin1Char('A')));
        m_fft->setCursorOnoff(false);
    }

    void sendHelpersSendExactlyOrRefuse()
    {
        // Discards what the session has sent so far, so the bytes read next belong to the two
        // commands below.
        bytesUpToMarker();
        // The label contains a separator and a placeholder of its own. Both must arrive unchanged,
        // so the inserted text must not be searched for placeholders again.
        QVERIFY(Fft::sendCommandTwoArgs("DISPlay:FFT:ITEM:LABEL FFT%1, \"%2\"\n", "1", "a;b%1"));
        QVERIFY(Fft::sendCommandOneArg("DISPlay:FFT:SCREens %1\n", "4"));
        QByteArray bytes = bytesUpToMarker();
        QVERIFY2(bytes.contains("DISPlay:FFT:ITEM:LABEL FFT1, \"a;b%1\"\nDISPlay:FFT:SCREens 4\n"), bytes);

        // Besides line feed, carriage return and tab, U+0085 is a control character outside ASCII,
        // so a check for codes below 32 alone would miss it.
        for (const QString &label : {QStringLiteral("a\nb"), QStringLiteral("a\rb"), QStringLiteral("a\tb"),
                                     QStringLiteral("a\u0085b")}) {
            // Each call covers one message, and both helpers warn, so it is needed twice. An
            // announced warning that never comes fails the test.
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("refused.*control character"));
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("refused.*control character"));
            QVERIFY(!Fft::sendCommandTwoArgs("DISPlay:FFT:ITEM:LABEL FFT%1, \"%2\"\n", "1", label));
            QVERIFY(!Fft::sendCommandOneArg("DISPlay:FFT:ITEM:LABEL FFT1, \"%1\"\n", label));
        }
        bytes = bytesUpToMarker();
        // The marker shows that everything sent before it has been read, so the absence of LABEL
        // means that not even a part of a refused command went out.
        QVERIFY2(!bytes.contains("LABEL"), bytes);
    }
};

QTEST_MAIN(FftSessionTest)
#include "tst_fftsession.moc"
