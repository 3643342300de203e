// The simulated bench tells one physical story: every reading of a frame,
// read back at the layouts' byte offsets, follows from the same waveforms as
// the instrument defines it (powers from the wave blocks, S, lambda and Q
// from the rms values, harmonic records, THD and FFT lines from one harmonic
// content, group sums and the motors' mechanical power).
#include "SessionInstrument.h"
#include "SimulatedInstrument.h"

#include <QtTest>

#include <cmath>
#include <cstring>
#include <memory>

namespace {

namespace L = WireLayout;

// The agreement asked of readings worked out from the same bench.
constexpr double Tolerance = 0.005;

// The offset counts bytes and is not checked, so four bytes must remain in the image from there.
// Copying the bits with memcpy turns them into a float without breaking the aliasing rules.
double floatAt(const QByteArray &image, int offset)
{
    const quint32 bits = qFromLittleEndian<quint32>(image.constData() + offset);
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return double(value);
}

// The scale is separate from the expected value so that a quantity near zero can be judged against
// a larger one. A scale of 230 allows a deviation of 1.15; a scale of 0 demands equality. NaN on
// either side fails.
bool agrees(double actual, double expected, double scale)
{
    return std::fabs(actual - expected) <= Tolerance * std::fabs(scale);
}

// Both values appear twice in the expansion, so the arguments must have no side effects. QVERIFY2
// returns from the enclosing function on failure, which limits the macro to functions returning
// void.
#define VERIFY_AGREES(actual, expected, scale)                                                                     \
    QVERIFY2(agrees((actual), (expected), (scale)),                                                                \
             qPrintable(QStringLiteral("%1 = %2, expected %3").arg(#actual).arg(actual).arg(expected)))

// The root of the squares of orders 2 to 50 over order 1, in percent.
double thdOf(const QByteArray &image, int firstRecord, int field)
{
    // firstRecord is the record of order 0, so order n lies n records further on and the divisor
    // below is order 1. Harmonics of 3 and 4 on a fundamental of 100 give 5 percent.
    double sum = 0.0;
    for (int order = 2; order < int(SessionInstrument::SentHarmonicOrders); ++order) {
        const double h = floatAt(image, firstRecord + order * L::Harmonic::RecordSize + field);
        sum += h * h;
    }
    return 100.0 * std::sqrt(sum) / floatAt(image, firstRecord + L::Harmonic::RecordSize + field);
}

// The sample at each point of a wave block: the middle of its two values.
QVector<double> waveSamples(const QByteArray &image, int block)
{
    // A point holds two floats, four bytes apart. Averaging them gives one value per point, so
    // voltage and current can be multiplied point by point.
    QVector<double> samples(DataBuilders::KnownWavePoints);
    for (int point = 0; point < samples.size(); ++point) {
        const int at = block + point * L::Wave::PointSize;
        samples[point] = 0.5 * (floatAt(image, at) + floatAt(image, at + 4));
    }
    return samples;
}

// The samples must not be empty, since 0.0 / 0 would give NaN.
double rmsOf(const QVector<double> &samples)
{
    double sum = 0.0;
    for (double v : samples)
        sum += v * v;
    return std::sqrt(sum / samples.size());
}

// Each sample of a times ka plus b times kb.
QVector<double> combined(const QVector<double> &a, double ka, const QVector<double> &b, double kb)
{
    // The length comes from a, so b must have at least as many samples. Factors of 1 and -1 give
    // the difference of two waves.
    QVector<double> sum(a.size());
    for (int n = 0; n < a.size(); ++n)
        sum[n] = ka * a.at(n) + kb * b.at(n);
    return sum;
}

} // namespace

// Tests that go through the session fetch a frame's image with frameImage() and compare fields
// inside that one image, so a reading is checked against others of the same moment. The delta test
// builds its image directly from a SimulatedBench instead, which lets it choose the delta
// calculation.
class SimulatedBenchTest : public QObject
{
    Q_OBJECT

    SimulatedInstrument m_instrument;
    // Holds a pointer to m_instrument and is declared after it, so it is destroyed first.
    std::unique_ptr<SessionInstrument> m_session;

    // The image the instrument held when it sent frame `frame`.
    QByteArray frameImage(int frame)
    {
        // The packets themselves are not needed here. The block is then asked for under the next
        // number: the image for frame 0 is blockOfFrame(1).
        m_session->framePackets(frame);
        return m_session->blockOfFrame(frame + 1);
    }

private slots:
    void init()
    {
        // QtTest calls this before each data row too, so a row starts with a new session, while
        // m_instrument is shared by them all.
        SessionSetup setup;
        setup.sendEveryBlock = true;
        m_session.reset(new SessionInstrument(&m_instrument, setup));
    }
    void cleanup() { m_session.reset(); }

    void elementReadingsFollowFromTheWaveforms_data()
    {
        QTest::addColumn<int>("element");
        QTest::addColumn<int>("frame");
        for (int frame : {0, 7, 38}) {
            // The row name counts elements from 1, the data from 0.
            for (int element = 0; element < L::ElementCount; ++element)
                QTest::addRow("element %d, frame %d", element + 1, frame) << element << frame;
        }
    }

    void elementReadingsFollowFromTheWaveforms()
    {
        QFETCH(int, element);
        QFETCH(int, frame);
        const QByteArray image = frameImage(frame);
        // Comes before the first read because floatAt() does not check its offsets.
        QCOMPARE(image.size(), L::ImageSize);
        const int basic = L::elementBasic(element);
        const int power = L::elementPower(element, 0);
        const double urms = floatAt(image, basic + L::Basic::Urms);
        const double irms = floatAt(image, basic + L::Basic::Irms);
        const double p = floatAt(image, power + L::Power::P);
        const double s = floatAt(image, power + L::Power::S);
        const double q = floatAt(image, power + L::Power::Q);
        // Absolute bounds are needed beside the relative checks: in an image of zeros, comparisons
        // such as P against the mean product would hold as 0 = 0 with a tolerance of 0.
        QVERIFY(urms > 200.0 && urms < 260.0);
        QVERIFY(irms > 1.0 && irms < 5.0);

        // P is the mean of u x i over the wave blocks' two periods.
        const int voltageWave = L::elementBlock(element, L::SubType::FirstWave);
        const int currentWave = L::elementBlock(element, L::SubType::SecondWave);
        double sum = 0.0;
        // The two values of a point are averaged before multiplying, so a point contributes one
        // product of voltage and current. The sum over the points divided by their number is the
        // mean power.
        for (int point = 0; point < DataBuilders::KnownWavePoints; ++point) {
            const int at = point * L::Wave::PointSize;
            const double u = 0.5 * (floatAt(image, voltageWave + at) + floatAt(image, voltageWave + at + 4));
            const double i = 0.5 * (floatAt(image, currentWave + at) + floatAt(image, currentWave + at + 4));
            sum += u * i;
        }
        VERIFY_AGREES(p, sum / DataBuilders::KnownWavePoints, p);
        VERIFY_AGREES(s, urms * irms, s);
        VERIFY_AGREES(floatAt(image, power + L::Power::Lambda), p / s, 1.0);
        // Comparing squares avoids the root of s * s - p * p, which rounding could push below
        // zero. With P = 4 and Q = 3 the sum is 25, the square of S = 5.
        VERIFY_AGREES(q * q + p * p, s * s, s * s);
        QVERIFY2(q > 0.0, "the current lags");

        const double udc = floatAt(image, basic + L::Basic::Udc);
        // The squares of the direct and alternating parts add up to the square of the rms value,
        // so Uac follows from the other two.
        VERIFY_AGREES(floatAt(image, basic + L::Basic::Uac), std::sqrt(urms * urms - udc * udc), urms);
        // Umn is the rectified mean scaled so that a pure sine reads its rms value. The factor is
        // about 1.1107: a sine of 100 V rms has a rectified mean of about 90.03 V, which scales
        // back to 100 V.
        VERIFY_AGREES(floatAt(image, basic + L::Basic::Umn), floatAt(image, basic + L::Basic::Urmn) * M_PI / (2 * M_SQRT2),
                      urms);
        // The crest factor takes the larger peak by magnitude, so the negative peak is negated
        // first. Peaks of +320 and -325 give 325.
        const double uPeak = std::max(floatAt(image, basic + L::Basic::UPeakPlus), -floatAt(image, basic + L::Basic::UPeakMinus));
        const double iPeak = std::max(floatAt(image, basic + L::Basic::IPeakPlus), -floatAt(image, basic + L::Basic::IPeakMinus));
        VERIFY_AGREES(floatAt(image, basic + L::Basic::CfU), uPeak / urms, 1.0);
        VERIFY_AGREES(floatAt(image, basic + L::Basic::CfI), iPeak / irms, 1.0);

        // Order 1 is Urms less the harmonics' share; THD from the same records.
        const int harmonics = L::elementHarmonic(element, 0);
        const int summary = L::elementSummary(element);
        const double uthd = floatAt(image, summary + L::Summary::Uthd);
        const double ithd = floatAt(image, summary + L::Summary::Ithd);
        VERIFY_AGREES(uthd, thdOf(image, harmonics, L::Harmonic::U), uthd);
        VERIFY_AGREES(ithd, thdOf(image, harmonics, L::Harmonic::I), ithd);
        const double u1 = floatAt(image, L::elementHarmonic(element, 1) + L::Harmonic::U);
        const double i1 = floatAt(image, L::elementHarmonic(element, 1) + L::Harmonic::I);
        // The total rms is the fundamental times the root of 1 + THD squared. THD is in percent,
        // hence the division by 1e4: 5 percent gives a factor of about 1.00125.
        VERIFY_AGREES(u1 * std::sqrt(1.0 + uthd * uthd / 1e4), urms, urms);
        VERIFY_AGREES(i1 * std::sqrt(1.0 + ithd * ithd / 1e4), irms, irms);
        // The strict upper bound requires some harmonic content; without it the THD checks would
        // say little.
        QVERIFY(u1 < urms && u1 > 0.97 * urms);

        // The FFT line at 50 Hz holds the fundamental.
        const int header = L::elementBlock(element, L::SubType::FftHeader);
        const double step = floatAt(image, header + L::Fft::FrequencyStep);
        // The step is a divisor in the line index below.
        QVERIFY(step > 0.0);
        const int line = L::elementBlock(element, L::SubType::FftLines)
                       + int(std::lround(SimulatedBench::Frequency / step)) * L::Fft::LineSize;
        VERIFY_AGREES(floatAt(image, line), u1, u1);
        VERIFY_AGREES(floatAt(image, line + 4), i1, i1);
    }

    void groupsAndMotorsFollowFromTheElements()
    {
        const QByteArray image = frameImage(3);
        for (const SessionInstrument::WiringGroup &group : m_session->wiringGroups()) {
            // Powers add up over the group, while the rms voltages are averaged, which is done by
            // dividing each term by the number of elements.
            double p = 0.0;
            double urms = 0.0;
            for (int e : group.elements) {
                p += floatAt(image, L::elementPower(e, 0) + L::Power::P);
                urms += floatAt(image, L::elementBasic(e) + L::Basic::Urms) / group.elements.size();
            }
            VERIFY_AGREES(floatAt(image, L::groupPower(group.group, 0) + L::Power::P), p, p);
            VERIFY_AGREES(floatAt(image, L::groupBasic(group.group) + L::Basic::Urms), urms, urms);
            // The second voltage lags the first by 120 degrees.
            VERIFY_AGREES(floatAt(image, L::groupSequence(group.group) + L::Sequence::PhiUiUj), 120.0, 120.0);
        }
        const int sequence = L::groupSequence(0);
        const double positiveU = floatAt(image, sequence + L::Sequence::PosU);
        // In a nearly balanced group the positive sequence is close to the mean rms voltage but
        // not equal to it. Doubling the scale allows 1 percent, or 2.3 V at 230 V.
        VERIFY_AGREES(positiveU, floatAt(image, L::groupBasic(0) + L::Basic::Urms), positiveU * 2);
        QVERIFY(floatAt(image, sequence + L::Sequence::UnbalanceNegative) < 1.0);

        // Motor m is paired with wiring group m, whose electrical power it is assumed to draw.
        for (int m = 0; m < L::Motor::Inputs; ++m) {
            const int record = L::motorRecord(m);
            const double speed = floatAt(image, record + L::Motor::Speed);
            const double torque = floatAt(image, record + L::Motor::Torque);
            const double pm = floatAt(image, record + L::Motor::Pm);
            // Speed counts revolutions per minute, so 2 pi / 60 turns it into radians per second.
            // At 1500 and a torque of 10 the mechanical power is about 1570.8.
            VERIFY_AGREES(pm, 2 * M_PI * speed * torque / 60.0, pm);
            const double electrical = floatAt(image, L::groupPower(m, 0) + L::Power::P);
            QVERIFY2(pm < electrical && pm > 0.5 * electrical, "an efficiency below 1");
        }
    }

    // The telephone factors weigh the harmonic records' orders against the
    // total rms; hvf and hcf sum the orders 2 to 13 against the first; the
    // live IEC values carry the same telephone factors.
    void harmonicFactorsFollowFromTheHarmonicRecords_data()
    {
        QTest::addColumn<int>("element");
        QTest::addColumn<int>("frame");
        for (int frame : {0, 38}) {
            // Three elements at two frames give six rows.
            for (int element : {0, 4, 7})
                QTest::addRow("element %d, frame %d", element + 1, frame) << element << frame;
        }
    }

    void harmonicFactorsFollowFromTheHarmonicRecords()
    {
        QFETCH(int, element);
        QFETCH(int, frame);
        const QByteArray image = frameImage(frame);
        // The field is a byte offset inside a harmonic record, so the same call reads voltage or
        // current.
        const auto harmonic = [&](int order, int field) {
            return floatAt(image, L::elementHarmonic(element, order) + field);
        };
        const int basic = L::elementBasic(element);
        const int summary = L::elementSummary(element);
        // Lets one loop check voltage and current. The field selects the value inside the harmonic
        // records, rms is the total it is weighed against, and the last three are offsets in the
        // element's summary of the readings under test.
        struct Quantity
        {
            int field;
            double rms;
            int thf, tif, factor;
        };
        const Quantity quantities[] = {
            {L::Harmonic::U, floatAt(image, basic + L::Basic::Urms), L::Summary::Uthf, L::Summary::Utif, L::Summary::Hvf},
            {L::Harmonic::I, floatAt(image, basic + L::Basic::Irms), L::Summary::Ithf, L::Summary::Itif, L::Summary::Hcf},
        };
        for (const Quantity &q : quantities) {
            double thfSquares = 0.0, tifSquares = 0.0;
            // OrderNumbers and the two weight tables run in parallel: entry k of each belongs to
            // the same harmonic order, which need not be k itself.
            for (int k = 0; k < SimulatedBench::Orders; ++k) {
                const double h = harmonic(SimulatedBench::OrderNumbers[k], q.field);
                thfSquares += std::pow(SimulatedBench::ThfWeights[k] * h, 2);
                tifSquares += std::pow(SimulatedBench::TifWeights[k] * h, 2);
            }
            // THF is a percentage and TIF a plain ratio, so the factor of 100 stands in just one
            // of them. Both divide by the total rms, unlike the factor below, which divides by the
            // fundamental.
            const double thf = 100.0 * std::sqrt(thfSquares) / q.rms;
            const double tif = std::sqrt(tifSquares) / q.rms;
            double factorSquares = 0.0;
            const double first = harmonic(1, q.field);
            for (int order = 2; order <= SimulatedBench::FactorLastOrder; ++order) {
                const double share = harmonic(order, q.field) / first;
                // The voltage factor divides each squared share by its order, the current factor
                // does not. A third harmonic of 6 percent alone gives about 3.46 percent for
                // voltage and 6 percent for current.
                factorSquares += share * share / (q.field == L::Harmonic::U ? order : 1);
            }
            const double factor = 100.0 * std::sqrt(factorSquares);
            // These ranges catch results the relative comparisons would accept, such as zero on
            // both sides.
            QVERIFY(thf > 0.1 && thf < 10.0);
            QVERIFY(tif > 1.0 && tif < 400.0);
            QVERIFY(factor > 0.5 && factor < 20.0);
            VERIFY_AGREES(floatAt(image, summary + q.thf), thf, thf);
            VERIFY_AGREES(floatAt(image, summary + q.tif), tif, tif);
            VERIFY_AGREES(floatAt(image, summary + q.factor), factor, factor);
        }
        // The live block's state values: Uthd, Ithd, Pthd, Uthf, Ithf, Utif, Itif.
        const int live = L::elementArea(element) + DataBuilders::IecLiveLayout::BlockAt;
        // The order must match StateValueAt, since index v picks the summary field and the live
        // offset alike.
        const int summaryFields[] = {L::Summary::Uthd, L::Summary::Ithd, L::Summary::Pthd, L::Summary::Uthf,
                                     L::Summary::Ithf, L::Summary::Utif, L::Summary::Itif};
        for (int v = 0; v < int(std::size(summaryFields)); ++v) {
            const double expected = floatAt(image, summary + summaryFields[v]);
            VERIFY_AGREES(floatAt(image, live + DataBuilders::IecLiveLayout::StateValueAt[v]), expected, expected);
        }
    }

    // A wiring group's delta values under each delta calculation, against
    // the elements' wave blocks: differences and sums of the samples, star
    // voltages from the line voltages and the powers of the star.
    void deltaValuesFollowFromTheWaveBlocks_data()
    {
        // The calculation travels as an int and is cast back to its enum type for writeGroup().
        // Elements count from 0. The number of elements decides the branch: the rows with two end
        // at the early return, those with three go through the star and delta formulas.
        QTest::addColumn<int>("delta");
        QTest::addColumn<QList<int>>("elements");
        QTest::newRow("difference") << int(DeltaDifference) << QList<int>{6, 7};
        QTest::newRow("3P3W to 3V3A") << int(Delta3P3WTo3V3A) << QList<int>{6, 7};
        QTest::newRow("delta to star") << int(Delta3P3W3V3A) << QList<int>{3, 4, 5};
        QTest::newRow("star to delta") << int(Delta3P4W) << QList<int>{0, 1, 2};
    }

    void deltaValuesFollowFromTheWaveBlocks()
    {
        QFETCH(int, delta);
        QFETCH(QList<int>, elements);
        constexpr int Frame = 11;
        constexpr int Group = 1;
        // The image is cleared first, then the elements and the group are written with the same
        // frame number. With different numbers the group's values could not be expected to follow
        // from these waves.
        const SimulatedBench bench({elements}, int(SessionInstrument::SentHarmonicOrders));
        FrameImage frame;
        frame.clear();
        for (int e : elements)
            bench.writeElement(frame, e, Frame);
        bench.writeGroup(frame, Group, elements, ZentoDeltaCalculateType(delta), Frame);
        const QByteArray image = frame.bytes();
        const auto value = [&](int field) { return floatAt(image, L::groupDelta(Group) + field); };
        // Indexed by position in the list, not by element number: for elements 6 and 7, u[0] is
        // the wave of element 6.
        QVector<QVector<double>> u, i;
        for (int e : elements) {
            u << waveSamples(image, L::elementBlock(e, L::SubType::FirstWave));
            i << waveSamples(image, L::elementBlock(e, L::SubType::SecondWave));
        }
        // The first element's values serve as the yardstick for tolerances and ratios below.
        const double urms = rmsOf(u.first());
        const double irms = rmsOf(i.first());
        namespace D = L::Delta;
        if (elements.size() == 2) {
            const double du = rmsOf(combined(u[0], 1.0, u[1], -1.0));
            // The difference calculation subtracts the currents; 3P3W to 3V3A adds them, because
            // the third line current is minus the sum of the other two and so has the same rms
            // value.
            const double di = rmsOf(combined(i[0], 1.0, i[1], delta == DeltaDifference ? -1.0 : 1.0));
            // 120 degrees apart: the difference is about root 3 times either.
            QVERIFY(du > 1.6 * urms && du < 1.8 * urms);
            VERIFY_AGREES(value(D::DeltaU1), du, du);
            VERIFY_AGREES(value(D::DeltaUSigma), du, du);
            // The current stands where the third voltage would.
            VERIFY_AGREES(value(D::DeltaU2), di, irms);
            // With an expected value of 0.0 the fuzzy comparison of doubles leaves no slack, so
            // these fields must hold exactly zero.
            QCOMPARE(value(D::DeltaU3), 0.0);
            QCOMPARE(value(D::DeltaP1), 0.0);
            // The code below reads a third element, which these rows do not have.
            return;
        }
        const bool toStar = delta == Delta3P3W3V3A;
        const int voltages[] = {D::DeltaU1, D::DeltaU2, D::DeltaU3};
        const int powers[] = {D::DeltaP1, D::DeltaP2, D::DeltaP3};
        double voltageSum = 0.0, powerSum = 0.0;
        for (int k = 0; k < 3; ++k) {
            const QVector<double> derived = toStar ? combined(u[k], 1.0 / 3, u[(k + 2) % 3], -1.0 / 3)
                                                   : combined(u[k], 1.0, u[(k + 1) % 3], -1.0);
            const double du = rmsOf(derived);
            // A star's voltage is the line voltage over root 3; a line's root 3 times the star's.
            const double expectedRatio = toStar ? 1.0 / std::sqrt(3.0) : std::sqrt(3.0);
            // Checks the phase order of the waves independently of the stored values. Adding
            // instead of subtracting would give a ratio near 1/3 in the star case and near 1 in
            // the delta case.
            QVERIFY(std::fabs(du / urms - expectedRatio) < 0.05 * expectedRatio);
            VERIFY_AGREES(value(voltages[k]), du, du);
            voltageSum += du;
            // The star's power is the mean product of the derived voltage and the measured current
            // of the same phase. It is judged against urms * irms so that a small power does not
            // shrink the tolerance.
            double p = 0.0;
            for (int n = 0; n < derived.size(); ++n)
                p += derived.at(n) * i[k].at(n);
            p /= derived.size();
            powerSum += p;
            if (toStar)
                VERIFY_AGREES(value(powers[k]), p, urms * irms);
            else
                QCOMPARE(value(powers[k]), 0.0);
        }
        // The voltage total is the mean of the three, the power total their sum.
        VERIFY_AGREES(value(D::DeltaUSigma), voltageSum / 3, voltageSum / 3);
        // From star to delta the expected power is zero, so using it as the scale would leave no
        // tolerance at all.
        VERIFY_AGREES(value(D::DeltaPSigma), toStar ? powerSum : 0.0, urms * irms);
        // The three currents are added sample by sample before the rms is taken; adding their rms
        // values would ignore the phase shifts that make balanced fundamentals cancel.
        const double neutral = rmsOf(combined(combined(i[0], 1.0, i[1], 1.0), 1.0, i[2], 1.0));
        VERIFY_AGREES(value(D::DeltaI), neutral, irms);
        // Requires a real remainder of over 5 percent, so that the check above cannot pass on
        // zeros.
        QVERIFY(neutral > 0.05 * irms);
    }

    // The live IEC values carry the same harmonics; the 11th current harmonic
    // of element 1 rises above its class limit now and then, and only then.
    void iecValuesShareTheHarmonicsAndExceedNowAndThen()
    {
        // The harmonics are four-byte floats starting at order 0, so order 11 lies 44 bytes in and
        // order 1 just 4.
        constexpr int EleventhAt = DataBuilders::IecLiveLayout::IHarmonicsAt + 11 * 4;
        constexpr int FundamentalAt = DataBuilders::IecLiveLayout::UHarmonicsAt + 4;
        const int block = L::elementArea(0) + DataBuilders::IecLiveLayout::BlockAt;
        int exceeding = 0;
        constexpr int Frames = 80;
        for (int frame = 0; frame < Frames; ++frame) {
            const QByteArray image = frameImage(frame);
            // Scaled to 230 V, the two fundamentals may differ by up to 1.15 V.
            VERIFY_AGREES(floatAt(image, block + FundamentalAt),
                          floatAt(image, L::elementHarmonic(0, 1) + L::Harmonic::U), 230.0);
            const double eleventh = floatAt(image, block + EleventhAt);
            // Both numbers are read as floats and must match within QCOMPARE's tiny fuzzy margin,
            // far tighter than VERIFY_AGREES.
            QCOMPARE(eleventh, floatAt(image, L::elementHarmonic(0, 11) + L::Harmonic::I));
            if (eleventh > SimulatedBench::ClassLimit11)
                ++exceeding;
        }
        // With 80 frames the limit must be exceeded in at least 1 and at most 19 of them.
        QVERIFY(exceeding > 0 && exceeding < Frames / 4);
    }
};

// Runs on a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(SimulatedBenchTest)
#include "tst_simulatedbench.moc"
