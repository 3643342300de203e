// The motor window's wave part. Against the simulated instrument over
// loopback (the motor card in slot 8, one frozen frame at a time): the waves
// at the rows the test works out from the sent values, ranges and scaling
// factors, full and decimated records, dots and lines, pulse waves, the dual
// motor's red wave, and header words that never lead past what the model
// copied. Fed through the data hub alone: the scale and time texts as drawn.
#include "GPowerAnalyzer.h"
#include "GcfgDataMotor.h"
#include "GcfgDataWave.h"
#include "GglobalDataTable.h"
#include "HubFixture.h"
#include "MeasureWindow.h"
#include "MessageCapture.h"
#include "PixelProbe.h"
#include "RecordingPaintDevice.h"
#include "ResourceFile.h"
#include "SessionFixture.h"
#include "Settings.h"
#include "TestSupport.h"
#include "ValueFormat.h"
#include "WinMotorWave.h"
#include "WinMotorWave_Plotter.h"
#include "WireLayout.h"

#include <QFontMetrics>
#include <QImage>
#include <QtTest>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>

namespace {

namespace L = WireLayout;
using DataBuilders::KnownMotorScales;

constexpr int PlotWidth = 1000;
constexpr int PlotHeight = 800;
constexpr int MiddleRow = PlotHeight / 2;
constexpr int BottomRow = PlotHeight - 1;
constexpr int MotorSlot = GlobalData::ElementCount - 1;
// The card's analog range codes: 1 is 1 V (1000), 3 is 5 V (5000).
constexpr quint32 Range1VCode = 1;
constexpr quint32 Range5VCode = 3;
constexpr double VoltChannelRange = 1.0;
constexpr double CurChannelRange = 5.0;
// The full scales those give with the known scaling factors.
constexpr double TorqueScale = VoltChannelRange * double(KnownMotorScales.a) * double(KnownMotorScales.b);
constexpr double SpeedScale = CurChannelRange * double(KnownMotorScales.d) * double(KnownMotorScales.e);
constexpr double Torque2Scale = CurChannelRange * double(KnownMotorScales.d2) * double(KnownMotorScales.e2);
constexpr int CopiedEntries = GcfgDataMotor::MaxWavePointCount;

const QColor Red(QLatin1String(WinMotorWave_Plotter::FirstChannelColour));
const QColor Green(QLatin1String(WinMotorWave_Plotter::SecondChannelColour));

// The header words and both channels' entries of one motor record.
struct MotorRecord
{
    qint32 entryCount = 0;
    qint32 pointsCount = 0;
    qint32 firstEntry = 0;
    qint32 entryStep = 1;
    // Entry i of the torque (first wave block) and speed (second) channels.
    std::function<SAMPLE_TYPE(int)> torque = [](int) { return SAMPLE_TYPE{0.0f, 0.0f}; };
    std::function<SAMPLE_TYPE(int)> speed = [](int) { return SAMPLE_TYPE{0.0f, 0.0f}; };
};

SAMPLE_TYPE flat(double value)
{
    return {float(value), float(value)};
}

void writeRecord(FrameImage &image, const MotorRecord &record)
{
    const int header = L::motorBlock(L::SubType::WaveHeader);
    image.zero(header, L::Wave::HeaderSize);
    image.setI32(header + L::Wave::PointsPerWidth, record.entryCount);
    image.setI32(header + L::Wave::ValidPoints, record.pointsCount);
    image.setI32(header + L::Wave::FirstPoint, record.firstEntry);
    image.setI32(header + L::Wave::PointStep, record.entryStep);
    const int torque = L::motorBlock(L::SubType::FirstWave);
    const int speed = L::motorBlock(L::SubType::SecondWave);
    for (int i = 0; i < L::Wave::PointCount; ++i) {
        const SAMPLE_TYPE t = record.torque(i);
        const SAMPLE_TYPE s = record.speed(i);
        image.setFloat(torque + i * L::Wave::PointSize, t.first);
        image.setFloat(torque + i * L::Wave::PointSize + 4, t.second);
        image.setFloat(speed + i * L::Wave::PointSize, s.first);
        image.setFloat(speed + i * L::Wave::PointSize + 4, s.second);
    }
}

// The device row of a value on an analog channel of full scale r.
int analogRow(double value, double r)
{
    return MiddleRow + int(std::lround(-(PlotHeight * value) / (2 * r)));
}

// Whether the colour, laid over black with at least the given coverage (on
// its strongest channel), is within a pixel of (column, row). Antialiased
// points cover four pixels by a quarter each.
bool tintedNear(const QImage &image, double column, int row, const QColor &colour, double coverage = 0.2)
{
    const int strongest = std::max({colour.red(), colour.green(), colour.blue()});
    for (int x = int(std::floor(column)) - 1; x <= int(std::ceil(column)) + 1; ++x) {
        for (int y = row - 1; y <= row + 1; ++y) {
            if (!image.rect().contains(x, y))
                continue;
            const QRgb p = image.pixel(x, y);
            const int strongestSeen = std::max({qRed(p), qGreen(p), qBlue(p)});
            const double c = double(strongestSeen) / strongest;
            if (c < coverage || c > 1.05)
                continue;
            if (std::abs(qRed(p) - c * colour.red()) < 16 && std::abs(qGreen(p) - c * colour.green()) < 16
                && std::abs(qBlue(p) - c * colour.blue()) < 16)
                return true;
        }
    }
    return false;
}

// Pixels of the colour in the band of rows between the scale texts, from a column on.
int pixelsBetweenTexts(const QImage &image, const QColor &colour, int fromColumn = 0)
{
    int count = 0;
    for (int y = 150; y <= 620; ++y) {
        for (int x = std::max(0, fromColumn); x < image.width(); ++x)
            count += PixelProbe::carries(image.pixel(x, y), colour) ? 1 : 0;
    }
    return count;
}

// The plot drawn over black, as over the part's picture.
QImage render(WinMotorWave_Plotter *plotter)
{
    QImage image(plotter->size(), QImage::Format_RGB32);
    image.fill(Qt::black);
    plotter->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

} // namespace

class MotorWaveSessionTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestEnvironment> m_env;
    SessionFixture m_fixture;
    std::unique_ptr<GcfgDataMotor> m_motor;
    std::unique_ptr<GcfgDataWave> m_wave;
    std::unique_ptr<WinMotorWave_Plotter> m_plotter;

    // Has the instrument send `record` from its next frame on and waits until
    // the motor model holds it.
    bool sendRecord(const MotorRecord &record)
    {
        SessionSetup setup = m_fixture.sessionInstrument->setup();
        setup.frozenFrame = [record](FrameImage &image) { writeRecord(image, record); };
        m_fixture.sessionInstrument->setSetup(setup);
        const SAMPLE_TYPE torque = record.torque(0);
        const SAMPLE_TYPE speed = record.speed(0);
        return QTest::qWaitFor(
            [&] {
                WAVE_HEADER_TYPE header;
                std::memcpy(&header, m_motor->waveHeader, sizeof header);
                return header.pointsPerWidth == record.entryCount && header.validPoints == record.pointsCount
                    && header.firstPoint == record.firstEntry && header.pointStep == record.entryStep
                    && m_motor->voltChannelWave[0].first == torque.first
                    && m_motor->curChannelWave[0].first == speed.first;
            },
            SessionFixture::WaitMs);
    }

    void setInputs(int motorMode, int speedType1, int torqueType1, int torqueType2)
    {
        Settings *store = Settings::instance();
        store->setValue(QStringLiteral("Motor/motormodes"), motorMode);
        store->setValue(QStringLiteral("Motor/SpeedType1"), speedType1);
        store->setValue(QStringLiteral("Motor/TorqueType1"), torqueType1);
        store->setValue(QStringLiteral("Motor/TorqueType2"), torqueType2);
        m_motor->cfgDataInit();
    }

    void setWaveStyle(int style)
    {
        Settings::instance()->setValue(QStringLiteral("GUI/Wave/WaveStyle"), style);
        m_wave->cfgDataInit();
        QCOMPARE(m_wave->waveStyle(), style);
    }

private slots:
    void initTestCase()
    {
        SessionFixture::registerTypes();
        m_env.reset(new TestEnvironment);
        TestEnvironment::bindLiveAnalyzer();
        m_motor.reset(new GcfgDataMotor);
        m_wave.reset(new GcfgDataWave);

        SessionSetup setup;
        setup.elements.removeAll(MotorSlot);
        setup.motorInSlot8 = true;
        setup.motorVoltageRangeCode = Range1VCode;
        setup.motorCurrentRangeCode = Range5VCode;
        setup.settingsFile = "[SYS]\nUPDATERATE=100\n[GUI]\nCurWindow=1\n";
        setup.frozenFrame = [](FrameImage &image) { writeRecord(image, MotorRecord()); };
        QVERIFY(m_fixture.start(setup));
        GcfgDataMotor *motor = m_motor.get();
        GcfgDataWave *wave = m_wave.get();
        connect(m_fixture.session.get(), &T830Object::sigReloadConfigurationModels, motor, [motor, wave] {
            motor->cfgDataInit();
            wave->cfgDataInit();
        });
        // The motor window's refresh, as the program links it.
        GglobalDataTable::instance()->setWindowRefresh(MW_MOTOR, [motor] { motor->slotDataUpdate(); });
        GglobalDataTable::instance()->setShownWindows(MW_MOTOR);
        QVERIFY(m_fixture.connectAndWaitForFirstFrame());
        QVERIFY(m_fixture.askForData(DisplayQueries::Wave));
        QVERIFY(GPowerAnalyzer::instance()->motorInSlot8());
    }

    void init()
    {
        m_plotter.reset(new WinMotorWave_Plotter);
        m_plotter->resize(PlotWidth, PlotHeight);
        setInputs(0, 1, 1, 1);
        setWaveStyle(1);
    }

    void cleanup() { m_plotter.reset(); }

    void cleanupTestCase()
    {
        GglobalDataTable::instance()->setShownWindows(0);
        m_fixture.stop();
        m_wave.reset();
        m_motor.reset();
    }

    // The instrument's ranges and the board's factors give the full scales.
    void fullScalesFollowRangesAndFactors()
    {
        float voltChannel = 0.0f;
        float curChannel = 0.0f;
        m_motor->calcSpeedTorqueValues(voltChannel, curChannel);
        QCOMPARE(double(voltChannel), TorqueScale);
        QCOMPARE(double(curChannel), SpeedScale);
        setInputs(1, 2, 1, 1);
        m_motor->calcSpeedTorqueValues(voltChannel, curChannel);
        QCOMPARE(double(curChannel), Torque2Scale);
    }

    // +R on the top row, 0 on the middle, -2R one unit inside the bottom
    // edge (-R falls on row 800, outside); the speed channel on its own scale.
    void analogTorqueLandsAtItsRows()
    {
        MotorRecord record;
        record.entryCount = record.pointsCount = 300;
        record.torque = [](int i) { return flat(i < 100 ? TorqueScale : i < 200 ? 0.0 : -2 * TorqueScale); };
        record.speed = [](int) { return flat(SpeedScale / 2); };
        QVERIFY(sendRecord(record));
        const QImage image = render(m_plotter.get());
        for (int column : {100, 250}) {
            QVERIFY(PixelProbe::colourNear(image, column, 0, Green));
            QVERIFY(!PixelProbe::colourNear(image, column, MiddleRow, Green));
        }
        for (int column : {400, 600})
            QVERIFY(PixelProbe::colourNear(image, column, MiddleRow, Green));
        for (int column : {750, 900})
            QVERIFY(PixelProbe::colourNear(image, column, BottomRow, Green));
        // Speed at half its scale: a quarter of the height up.
        const int speedRow = analogRow(SpeedScale / 2, SpeedScale);
        QCOMPARE(speedRow, 200);
        for (int column : {300, 500, 700})
            QVERIFY(PixelProbe::colourNear(image, column, speedRow, Red));
    }

    // A full record in lines: per entry a stroke from its first value to its
    // second and a join on to the next entry's first; in dots the two ends.
    void fullRecordDrawsSpansAndJoins_data()
    {
        QTest::addColumn<int>("style");
        QTest::newRow("lines") << 1;
        QTest::newRow("dots") << 0;
    }
    void fullRecordDrawsSpansAndJoins()
    {
        QFETCH(int, style);
        setInputs(0, 0, 1, 1);
        setWaveStyle(style);
        MotorRecord record;
        record.entryCount = record.pointsCount = 10;
        record.torque = [](int) { return SAMPLE_TYPE{float(TorqueScale / 2), float(-TorqueScale / 2)}; };
        QVERIFY(sendRecord(record));
        const QImage image = render(m_plotter.get());
        const int top = analogRow(TorqueScale / 2, TorqueScale);
        const int bottom = analogRow(-TorqueScale / 2, TorqueScale);
        QCOMPARE(top, 200);
        QCOMPARE(bottom, 600);
        for (int entry = 1; entry < 9; ++entry) {
            const int x = PlotWidth * entry / 10;
            QVERIFY(tintedNear(image, x, top, Green));
            QVERIFY(tintedNear(image, x, bottom, Green));
            // The stroke's middle and the join's middle (half-way to the next entry).
            QCOMPARE(tintedNear(image, x, MiddleRow, Green), style == 1);
            QCOMPARE(tintedNear(image, x + PlotWidth / 20, MiddleRow, Green), style == 1);
        }
    }

    // A decimated record takes entries first + i * step and puts point i at
    // x = W i / points; the entries in between are never drawn.
    void decimatedRecordTakesEveryStepFromFirst()
    {
        setInputs(0, 0, 1, 1);
        MotorRecord record;
        record.entryCount = 1000;
        record.pointsCount = 100;
        record.firstEntry = 10;
        record.entryStep = 2;
        // A ramp from 0 to R over the entries drawn; -R/2 everywhere else.
        record.torque = [](int i) {
            const bool drawn = i >= 10 && (i - 10) % 2 == 0 && (i - 10) / 2 < 100;
            return flat(drawn ? TorqueScale * ((i - 10) / 2) / 100.0 : -TorqueScale / 2);
        };
        QVERIFY(sendRecord(record));
        const QImage image = render(m_plotter.get());
        for (int point : {5, 30, 60, 90, 99}) {
            const double x = double(PlotWidth) * point / 100;
            QVERIFY2(tintedNear(image, x, analogRow(TorqueScale * point / 100.0, TorqueScale), Green),
                     qPrintable(QStringLiteral("point %1").arg(point)));
        }
        for (int x : {100, 500, 900})
            QVERIFY(!tintedNear(image, x, analogRow(-TorqueScale / 2, TorqueScale), Green));
    }

    // A pulse wave spans the input's pulse range: the upper range on the top
    // row, mid-range on the middle; in dual mode the red wave is torque 2 on
    // the pulse range of input 2, whatever the speed input says.
    void pulseWavesSpanTheirRanges_data()
    {
        QTest::addColumn<int>("motorMode");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("torque 1 (green)") << 0 << Green;
        QTest::newRow("torque 2 in dual mode (red)") << 1 << Red;
    }
    void pulseWavesSpanTheirRanges()
    {
        QFETCH(int, motorMode);
        QFETCH(QColor, colour);
        const bool dual = motorMode == 1;
        // With two motors speed input 1 stays analog: the red wave must not follow it.
        setInputs(motorMode, dual ? 1 : 0, dual ? 0 : 2, dual ? 2 : 0);
        Settings::instance()->setValue(QStringLiteral("Motor/TorquePulseUpRange2"), QStringLiteral("200.0000"));
        Settings::instance()->setValue(QStringLiteral("Motor/TorquePulseLowRange2"), QStringLiteral("100.0000"));
        m_motor->cfgDataInit();
        const float up = dual ? 200.0f : 50.0f;
        const float low = dual ? 100.0f : -50.0f;
        QCOMPARE(m_motor->getTorquePulseUpRange(dual ? 2 : 1), up);
        QCOMPARE(m_motor->getTorquePulseLowRange(dual ? 2 : 1), low);

        MotorRecord record;
        record.entryCount = record.pointsCount = 200;
        const auto pulses = [up, low](int i) { return flat(i < 100 ? up : (up + low) / 2); };
        if (dual)
            record.speed = pulses;
        else
            record.torque = pulses;
        QVERIFY(sendRecord(record));
        const QImage image = render(m_plotter.get());
        for (int column : {200, 400})
            QVERIFY(PixelProbe::colourNear(image, column, 0, colour));
        for (int column : {600, 800})
            QVERIFY(PixelProbe::colourNear(image, column, MiddleRow, colour));
        // The speed input's analog scale would have put the values elsewhere.
        if (dual)
            QVERIFY(!PixelProbe::colourNear(image, 400, analogRow(up, SpeedScale), colour));
    }

    // Header words as the instrument sends them: a wave that would read
    // before the buffers, past them or past what the model copied ends there
    // or is not drawn, with its log line. Torque 1 at R/2 (row 200); the
    // model's entries past the 1080 it copies stay zero (row 400).
    void headerWordsNeverLeadPastTheCopiedRecord_data()
    {
        QTest::addColumn<int>("entries");
        QTest::addColumn<int>("points");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("step");
        // Columns the wave reaches; -1: no wave.
        QTest::addColumn<int>("lastColumn");
        QTest::addColumn<QString>("message");
        const QString order = QString::fromLatin1(WinMotorWave_Plotter::HeaderOrderMessage);
        const QString count = QString::fromLatin1(WinMotorWave_Plotter::HeaderCountMessage);
        QTest::newRow("points above entries") << 100 << 101 << 0 << 1 << -1 << order;
        QTest::newRow("decimated, bound 1500") << 2000 << 100 << 100 << 14 << -1 << count;
        // Entries 99 + 14 i: the 71st (1093) is past the copied 1080.
        QTest::newRow("decimated, bound 1499") << 2000 << 100 << 99 << 14 << PlotWidth * 70 / 100 << QString();
        QTest::newRow("full, 1500 points") << 1500 << 1500 << 0 << 1 << -1 << count;
        QTest::newRow("points 0") << 0 << 0 << 0 << 1 << -1 << QString();
        QTest::newRow("points 1") << 1 << 1 << 0 << 1 << -1 << QString();
        QTest::newRow("points 2: one segment") << 2 << 2 << 0 << 1 << PlotWidth / 2 << QString();
        QTest::newRow("negative points") << 10 << -5 << 0 << 1 << -1 << count;
        QTest::newRow("first entry -100") << 200 << 100 << -100 << 1 << -1 << count;
        QTest::newRow("step -10") << 200 << 150 << 1000 << -10 << -1 << count;
        QTest::newRow("step 2^30") << 200 << 100 << 0 << (1 << 30) << -1 << count;
        QTest::newRow("step 0, 2^30 points") << (1 << 30) << (1 << 30) - 1 << 0 << 0 << -1 << count;
        QTest::newRow("1400 entries, 1080 copied") << 1400 << 1400 << 0 << 1 << PlotWidth * (CopiedEntries - 1) / 1400
                                                   << QString();
    }
    void headerWordsNeverLeadPastTheCopiedRecord()
    {
        QFETCH(int, entries);
        QFETCH(int, points);
        QFETCH(int, first);
        QFETCH(int, step);
        QFETCH(int, lastColumn);
        QFETCH(QString, message);
        setInputs(0, 0, 1, 1);
        MotorRecord record;
        record.entryCount = entries;
        record.pointsCount = points;
        record.firstEntry = first;
        record.entryStep = step;
        record.torque = [](int) { return flat(TorqueScale / 2); };
        QVERIFY(sendRecord(record));
        QCOMPARE(m_motor->wavePointCount, CopiedEntries);
        QCOMPARE(m_motor->voltChannelWave[CopiedEntries].first, 0.0f);

        MessageCapture messages;
        const QImage image = render(m_plotter.get());
        const int waveRow = analogRow(TorqueScale / 2, TorqueScale);
        if (lastColumn < 0) {
            QCOMPARE(pixelsBetweenTexts(image, Green), 0);
        } else {
            for (int x = 2; x < lastColumn - 2; x += 7)
                QVERIFY2(PixelProbe::colourNear(image, x, waveRow, Green), qPrintable(QString::number(x)));
            QCOMPARE(pixelsBetweenTexts(image, Green, lastColumn + 3), 0);
        }
        if (message.isEmpty())
            QVERIFY(messages.containing(QStringLiteral("m_pointsCount")).isEmpty()
                    && messages.containing(QStringLiteral("Err-wave")).isEmpty());
        else
            QVERIFY(!messages.containing(message).isEmpty());
    }
};

// The texts, fed through the data hub: no session needed to set the card's
// presence and factors.
class MotorWaveTextTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestEnvironment> m_env;
    std::unique_ptr<GcfgDataMotor> m_motor;
    std::unique_ptr<GcfgDataWave> m_wave;
    std::unique_ptr<WinMotorWave_Plotter> m_plotter;

    void configure(bool card, float scale = 1.0f)
    {
        DataBuilders::ConfigTableBuilder config;
        for (int e = 0; e < MotorSlot; ++e)
            config.element(e);
        if (card) {
            config.motorInSlot8();
            config.board(MotorSlot).motorScaleA = scale;
            config.board(MotorSlot).motorScaleD = scale;
        }
        HubFixture::sendConfig(config);
        DataBuilders::MeasurementBlockBuilder frame;
        frame.rangeStatus(MotorSlot, Range1VCode, Range5VCode);
        HubFixture::sendFrame(frame);
        m_motor->slotDataUpdate();
    }

    std::unique_ptr<RecordingPaintDevice> recordTexts(int height = PlotHeight)
    {
        m_plotter->resize(PlotWidth, height);
        auto device = std::make_unique<RecordingPaintDevice>(m_plotter->size());
        device->record(m_plotter.get());
        return device;
    }

    static QString zero() { return formatValueWithUnit(0.0, QString()); }

private slots:
    void initTestCase()
    {
        m_env.reset(new TestEnvironment);
        TestEnvironment::bindLiveAnalyzer();
    }

    void init()
    {
        QVERIFY(m_env->writeSettingsFile("[GUI]\n"));
        m_motor.reset(new GcfgDataMotor);
        m_motor->cfgDataInit();
        m_wave.reset(new GcfgDataWave);
        m_wave->cfgDataInit();
        m_plotter.reset(new WinMotorWave_Plotter);
    }

    void cleanup()
    {
        m_plotter.reset();
        m_wave.reset();
        m_motor.reset();
    }

    void noMotorCardShowsZeroFullScale()
    {
        configure(false);
        const auto device = recordTexts();
        const QString top = QStringLiteral("Speed1  ") + zero() + QStringLiteral("rpm (") + zero()
                            + QStringLiteral("rpm)");
        QVERIFY2(device->find(top), qPrintable(device->textList().join(QLatin1Char('|'))));
        QVERIFY(device->find(QStringLiteral("Speed1 ") + zero() + QStringLiteral("rpm")));
        QVERIFY(device->find(QStringLiteral("Torque1 ") + zero() + QStringLiteral("Nm")));
    }

    void cardShowsFullScaleAndGridRow()
    {
        configure(true);
        const double speed = CurChannelRange * 1.0 * double(KnownMotorScales.e);
        const auto device = recordTexts();
        const QString a = formatValueWithUnit(speed, QString());
        const QString b = formatValueWithUnit(speed * 0.25, QString());
        QVERIFY2(device->find(QStringLiteral("Speed1  ") + a + QStringLiteral("rpm (") + b + QStringLiteral("rpm)")),
                 qPrintable(device->textList().join(QLatin1Char('|'))));
        QVERIFY(device->find(QStringLiteral("Speed1  -") + a + QStringLiteral("rpm")));
        const QString torque = formatValueWithUnit(VoltChannelRange * double(KnownMotorScales.b), QString());
        QVERIFY(device->find(QStringLiteral("Torque1  -") + torque + QStringLiteral("Nm")));
    }

    void nanFullScaleShowsZeroAndLogs()
    {
        configure(true, std::numeric_limits<float>::quiet_NaN());
        MessageCapture messages;
        const auto device = recordTexts();
        QVERIFY(!messages.containing(QStringLiteral("Speed rpm is nan")).isEmpty());
        QVERIFY(!messages.containing(QStringLiteral("TorqueNm is nan!")).isEmpty());
        QVERIFY(device->find(QStringLiteral("Speed1 ") + zero() + QStringLiteral("rpm")));
        QVERIFY(device->find(QStringLiteral("Torque1 ") + zero() + QStringLiteral("Nm")));
    }

    // Positions, colours and sizes: torque 1 on the first and seventh grid
    // lines, the first channel's texts one line inside; in dual mode those
    // are torque 2's; 22-pixel texts below 600 px, 31 from 600.
    void textsSitOnTheGridLines_data()
    {
        QTest::addColumn<int>("motorMode");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("pixels");
        QTest::newRow("single, 599 px") << 0 << 599 << 22;
        QTest::newRow("single, 600 px") << 0 << 600 << 31;
        QTest::newRow("dual, 800 px") << 1 << 800 << 31;
    }
    void textsSitOnTheGridLines()
    {
        QFETCH(int, motorMode);
        QFETCH(int, height);
        QFETCH(int, pixels);
        m_motor->setMotorMode(motorMode);
        Settings::instance()->setValue(QStringLiteral("Motor/TorqueType2"), 1);
        configure(true);
        const auto device = recordTexts(height);
        QFont font(QStringLiteral("Arial Regular"));
        font.setPixelSize(pixels);
        const int h = QFontMetrics(font).height();
        const QString firstName = motorMode == 1 ? QStringLiteral("Torque2") : QStringLiteral("Speed1");
        struct Expected
        {
            QString name;
            int row;
            QColor colour;
        };
        const QVector<Expected> expected = {
            {QStringLiteral("Torque1"), height / 8, Green},
            {QStringLiteral("Torque1"), 7 * height / 8, Green},
            {firstName, h + height / 8, Red},
            {firstName, 7 * height / 8 - h, Red},
        };
        for (const Expected &e : expected) {
            bool found = false;
            for (const RecordingPaintDevice::DrawnText &drawn : device->textsContaining(e.name)) {
                if (drawn.position == QPointF(WinMotorWave_Plotter::TextLeft, e.row)) {
                    QCOMPARE(drawn.pixelSize, pixels);
                    QCOMPARE(drawn.color, e.colour);
                    found = true;
                }
            }
            QVERIFY2(found, qPrintable(QStringLiteral("%1 at row %2").arg(e.name).arg(e.row)));
        }
        QCOMPARE(device->textsContaining(motorMode == 1 ? QStringLiteral("Speed1") : QStringLiteral("Torque2")).size(),
                 0);
    }

    // The part: its picture by show mode over all of it, scaled to its size;
    // the plot 20 pixels inside.
    void partShowsPictureOfShowModeAroundPlot_data()
    {
        QTest::addColumn<int>("showMode");
        QTest::addColumn<int>("picture");
        QTest::newRow("wave") << 0 << 2;
        QTest::newRow("numeric") << 1 << 2;
        QTest::newRow("numeric and wave") << 2 << 1;
    }
    void partShowsPictureOfShowModeAroundPlot()
    {
        QFETCH(int, showMode);
        QFETCH(int, picture);
        QVERIFY(ResourceFile::registerFile(qEnvironmentVariable("ZENTO_BIN_DIR") + QStringLiteral("/qrc/remote.rcc")));
        m_motor->setShowMode(showMode);
        configure(true);
        WinMotorWave part;
        part.resize(700, 420);
        part.showPart();
        QVERIFY(QTest::qWaitForWindowExposed(&part));
        QCOMPARE(part.plotter()->geometry(), part.rect().adjusted(20, 20, -20, -20));
        QVERIFY(part.plotter()->isVisible());
        const QImage drawn = part.grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QImage source(QString::fromLatin1(WinMotorWave::BackgroundPath).arg(picture));
        QVERIFY(!source.isNull());
        const QImage expected = source.scaled(part.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                    .convertToFormat(QImage::Format_RGB32);
        // The margin around the plot is the picture's.
        for (int y = 0; y < part.height(); ++y) {
            for (int x = 0; x < part.width(); ++x) {
                if (part.plotter()->geometry().contains(x, y))
                    continue;
                QCOMPARE(drawn.pixel(x, y), expected.pixel(x, y));
            }
        }
    }

    void timeTextsShowTheRecordLength()
    {
        Settings::instance()->setValue(QStringLiteral("GUI/Wave/PeriodLength"), 100000);
        m_wave->cfgDataInit();
        configure(true);
        const auto device = recordTexts();
        const RecordingPaintDevice::DrawnText *start = device->find(QStringLiteral("0 s"));
        QVERIFY(start);
        QCOMPARE(start->position, QPointF(10, PlotHeight - 10));
        // The store keeps ten times the points of a record: 10000 points of 10 us.
        QCOMPARE(m_wave->periodLength(), 10000u);
        const QString length = m_wave->formatWithUnitPrefix(0.1, 3, 0) + QLatin1Char('s');
        QCOMPARE(length, QStringLiteral("100 ms"));
        const RecordingPaintDevice::DrawnText *end = device->find(length);
        QVERIFY2(end, qPrintable(length + QStringLiteral(" among ") + device->textList().join(QLatin1Char('|'))));
        QCOMPARE(end->position.y(), double(PlotHeight - 10));
        QVERIFY(std::abs(end->position.x() + end->box.width() - (PlotWidth - 10)) <= 1.0);
    }
};

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    int failures = 0;
    {
        MotorWaveTextTest texts;
        failures += QTest::qExec(&texts, argc, argv);
    }
    {
        MotorWaveSessionTest session;
        failures += QTest::qExec(&session, argc, argv);
    }
    return failures;
}

#include "tst_motorwave.moc"
