/*
 * Works out synthetic power-meter readings from a small harmonic model and writes them into a
 * frame image. phase() turns an element and frame number into per-order rms values and angles, and
 * the other results follow from that, so numbers, waves, spectra and IEC values agree with one
 * another. writeElement samples one period and fills the element's records. writeGroup then
 * averages or sums those records, so it must run after writeElement for the same frame.
 * writeMotors and the IEC methods read no element records. Nothing is remembered between calls:
 * the same arguments give the same readings.
 */
#include "SimulatedBench.h"

#include "KnownFrame.h"

#include <QtMath>

#include <algorithm>
#include <cmath>
#include <complex>

namespace {

namespace L = WireLayout;
using Complex = std::complex<double>;

// Spacing between neighbouring places of a wiring group; phase() subtracts it once per place, so
// places 0, 1 and 2 sit at 0, -120 and -240 degrees.
constexpr double DegreesPerPhase = 120.0;
constexpr double SqrtTwo = 1.41421356237309504880;
// Rectified mean to rms of a sine: the instrument's Umn scale.
constexpr double MeanToRms = M_PI / (2.0 * SqrtTwo);
// Samples of the one period the basic records are worked out from.
constexpr int SamplesPerPeriod = 1000;
// The wave blocks show two periods across the screen.
constexpr double WavePeriods = DataBuilders::KnownWavePeriods;
constexpr int WavePoints = DataBuilders::KnownWavePoints;
// The FFT: 0.5 Hz a line from 0 Hz, so order k sits at line 100 k.
constexpr float FftStep = 0.5f;
// With a 50 Hz fundamental this is 50 / 0.5 = 100 lines. The cast truncates, so the fundamental
// must stay a whole multiple of FftStep or the harmonics land beside their lines.
constexpr int LinesPerOrder = int(SimulatedBench::Frequency / FftStep);

// Harmonic content against the fundamental: the voltage's 3rd 2 %, 5th 1.5 %,
// 7th 1 %; the current's its own, with angles of their own (degrees).
constexpr std::array<double, SimulatedBench::Orders> VoltageShares = {1.0, 0.02, 0.015, 0.01, 0.0, 0.0};
// Degrees added after the order's own phase shift. The last two orders have no voltage share, so
// their offsets have no effect.
constexpr std::array<double, SimulatedBench::Orders> VoltageOffsets = {0.0, 10.0, -20.0, 30.0, 0.0, 0.0};
// The last two orders have current but no voltage. They raise the current's rms and distortion yet
// carry no power, so S grows while P does not.
constexpr std::array<double, SimulatedBench::Orders> CurrentShares = {1.0, 0.08, 0.05, 0.03, 0.015, 0.01};
constexpr std::array<double, SimulatedBench::Orders> CurrentOffsets = {0.0, 25.0, -40.0, 60.0, 15.0, -30.0};
// The 11th current harmonic while it exceeds its class limit, in amperes.
constexpr double ExceedingEleventh = 0.40;

// Each element's fundamental current and lag, and how far the readings
// drift: 1 % either side in steps of at most a third of a percent a frame,
// far enough for a phasor's tip to move on the vector display; a degree for the lag.
constexpr double CurrentBase = 3.0, CurrentPerElement = 0.2;
// Degrees by which the current trails the voltage: element 0 moves between 24 and 26, element 1
// between 26.5 and 28.5.
constexpr double LagBase = 25.0, LagPerElement = 2.5, LagDrift = 1.0;
// Relative amounts: each element's voltage is 0.2 % of the nominal above the one before it, and
// the drift swings it by 1 % of itself.
constexpr double VoltagePerElement = 0.002, VoltageDrift = 0.01, CurrentDrift = 0.01;
// Both are radians in the argument of the drift's sine. At 0.3 a frame a full swing takes about 21
// frames, and the largest change per frame is 0.01 x 0.3 = 0.3 %. The 0.7 per element keeps the
// elements from drifting in step.
constexpr double DriftStep = 0.3, ElementStep = 0.7;

// The motors: speed (rpm), torque (N m) and their ripple, the synchronous speed.
constexpr std::array<double, 2> MotorSpeeds = {1450.0, 1440.0};
constexpr std::array<double, 2> MotorTorques = {10.0, 8.5};
constexpr double SpeedRipple = 0.001, TorqueRipple = 0.005, SyncSpeed = 1500.0;
constexpr double TorqueWaveRipple = 0.3, SpeedWaveRipple = 2.0;

double radians(double degrees) { return degrees * M_PI / 180.0; }
double degrees(double radians) { return radians * 180.0 / M_PI; }
// An angle in (-180, 180].
double wrapped(double degrees)
{
    // std::fmod keeps the sign of its input, so the remainder lies between -360 and 360 and one
    // correction is enough. The 5th harmonic at place 1 has -600 degrees: the remainder -240
    // becomes 120.
    double angle = std::fmod(degrees, 360.0);
    if (angle > 180.0)
        angle -= 360.0;
    if (angle <= -180.0)
        angle += 360.0;
    return angle;
}
// An angle in [0, 360).
double positive(double degrees)
{
    // The remainder can be negative, as in wrapped(): -25 becomes 335.
    const double angle = std::fmod(degrees, 360.0);
    return angle < 0.0 ? angle + 360.0 : angle;
}

// Sums the orders' sines at time t in seconds. The amplitudes are given as rms, hence the factor
// of the square root of two, and the angles are in degrees, added to the order's own running
// phase.
double waveAt(const std::array<double, SimulatedBench::Orders> &rms,
              const std::array<double, SimulatedBench::Orders> &angles, double t)
{
    double value = 0.0;
    for (int k = 0; k < SimulatedBench::Orders; ++k) {
        // Orders without content are passed over, which spares a sine per sample and leaves the
        // sum unchanged.
        if (rms[k] != 0.0)
            value += SqrtTwo * rms[k]
                   * std::sin(2.0 * M_PI * SimulatedBench::Frequency * SimulatedBench::OrderNumbers[k] * t
                              + radians(angles[k]));
    }
    return value;
}

// The readings of one quantity over one period.
struct Readings
{
    // The peaks are signed, so peakMinus is normally negative. While writeElement samples,
    // rectifiedMean and mean hold running sums; they become means only after its loop has divided
    // them.
    double rms = 0.0, rectifiedMean = 0.0, mean = 0.0, peakPlus = 0.0, peakMinus = 0.0;
};

// Writes one quantity's readings to the voltage or the current fields of a basic record, as
// `voltage` selects. The rms value must not be zero, because the crest factor divides by it.
void putQuantity(FrameImage &image, int basic, const Readings &r, bool voltage)
{
    // The AC part is what remains of the squared rms once the squared mean is taken away. Rounding
    // can push the difference just below zero, which the lower bound keeps out of the square root.
    const double ac = std::sqrt(std::max(0.0, r.rms * r.rms - r.mean * r.mean));
    // The larger peak by magnitude counts, whichever its sign: peaks of +420 and -424 at 300 rms
    // give 424 / 300 = 1.413.
    const double crest = std::max(std::fabs(r.peakPlus), std::fabs(r.peakMinus)) / r.rms;
    const struct
    {
        int field;
        double value;
    } fields[] = {
        {voltage ? L::Basic::Urms : L::Basic::Irms, r.rms},
        {voltage ? L::Basic::Urmn : L::Basic::Irmn, r.rectifiedMean},
        {voltage ? L::Basic::Umn : L::Basic::Imn, r.rectifiedMean * MeanToRms},
        {voltage ? L::Basic::Udc : L::Basic::Idc, r.mean},
        {voltage ? L::Basic::Uac : L::Basic::Iac, ac},
        {voltage ? L::Basic::UPeakPlus : L::Basic::IPeakPlus, r.peakPlus},
        {voltage ? L::Basic::UPeakMinus : L::Basic::IPeakMinus, r.peakMinus},
        {voltage ? L::Basic::FreqU : L::Basic::FreqI, SimulatedBench::Frequency},
        {voltage ? L::Basic::CfU : L::Basic::CfI, crest},
    };
    for (const auto &field : fields)
        image.setFloat(basic + field.field, float(field.value));
}

// Totals of an element or a group. phi is in degrees; p and q are signed, s is not.
struct Power
{
    double p = 0.0, q = 0.0, s = 0.0, phi = 0.0, peakPlus = 0.0, peakMinus = 0.0;
};

// Writes the same totals to every power record of the basic block, so the records do not differ by
// calculation type. Lambda falls back to 0 when there is no apparent power.
void putPower(FrameImage &image, int basic, const Power &power)
{
    for (int k = 0; k < L::Basic::PowerRecordCount; ++k) {
        const int record = basic + L::Basic::powerRecord(k);
        image.setFloat(record + L::Power::P, float(power.p));
        image.setFloat(record + L::Power::Q, float(power.q));
        image.setFloat(record + L::Power::S, float(power.s));
        image.setFloat(record + L::Power::Phi, float(power.phi));
        image.setFloat(record + L::Power::Lambda, float(power.s > 0.0 ? power.p / power.s : 0.0));
        image.setFloat(record + L::Power::Pc, float(power.p));
        image.setFloat(record + L::Power::PPeakPlus, float(power.peakPlus));
        image.setFloat(record + L::Power::PPeakMinus, float(power.peakMinus));
    }
}

// One harmonic order of an element or group: rms U and I, their angles, P and Q.
struct Order
{
    // Angles are in degrees and p and q are signed. A default-constructed Order stands for an
    // order without content.
    double u = 0.0, uAngle = 0.0, i = 0.0, iAngle = 0.0, p = 0.0, q = 0.0;
};

// Writes one harmonic record, with the shares in percent of `fundamental`. The caller must
// therefore know the fundamental before writing any order that has content.
void putOrder(FrameImage &image, int record, int order, const Order &h, const Order &fundamental)
{
    // Clearing first matters because the early return and the skipped impedances below leave
    // fields unwritten; they must read zero rather than keep an earlier frame's values. The order
    // number is written even for an order without content.
    image.zero(record, L::Harmonic::RecordSize);
    image.setI32(record + L::Harmonic::Order, order);
    if (h.u == 0.0 && h.i == 0.0)
        return;
    const double s = std::hypot(h.p, h.q);
    // atan2 keeps the quadrant, so a negative P gives an angle beyond 90 degrees, and it yields 0
    // when P and Q are both zero, as for an order with current but no voltage.
    const double phi = degrees(std::atan2(h.q, h.p));
    const struct
    {
        int field;
        double value;
    } fields[] = {
        {L::Harmonic::U, h.u},
        {L::Harmonic::PhiU, wrapped(h.uAngle)},
        {L::Harmonic::Uhdf, fundamental.u > 0.0 ? 100.0 * h.u / fundamental.u : 0.0},
        {L::Harmonic::I, h.i},
        {L::Harmonic::PhiI, wrapped(h.iAngle)},
        {L::Harmonic::Ihdf, fundamental.i > 0.0 ? 100.0 * h.i / fundamental.i : 0.0},
        {L::Harmonic::P, h.p},
        {L::Harmonic::Q, h.q},
        {L::Harmonic::S, s},
        {L::Harmonic::Lambda, s > 0.0 ? h.p / s : 0.0},
        {L::Harmonic::Phi, phi},
        {L::Harmonic::Phdf, fundamental.p != 0.0 ? 100.0 * h.p / fundamental.p : 0.0},
    };
    for (const auto &field : fields)
        image.setFloat(record + field.field, float(field.value));
    if (h.i > 0.0 && h.u > 0.0) {
        const double z = h.u / h.i;
        image.setFloat(record + L::Harmonic::Z, float(z));
        image.setFloat(record + L::Harmonic::Rs, float(z * h.p / s));
        image.setFloat(record + L::Harmonic::Xs, float(z * h.q / s));
        if (h.p != 0.0)
            image.setFloat(record + L::Harmonic::Rp, float(h.u * h.u / h.p));
        if (h.q != 0.0)
            image.setFloat(record + L::Harmonic::Xp, float(h.u * h.u / h.q));
    }
}

// Total distortion in percent of the fundamental: the root of the squares of
// orders 2 and up over order 1.
double thd(const std::array<double, SimulatedBench::Orders> &rms)
{
    // With the voltage shares 2, 1.5 and 1 % the squares add up to 0.000725, whose root gives 2.69
    // %. The current's shares give 10.06 % while its 11th is at the normal level. Without a
    // fundamental the result is 0.
    double sum = 0.0;
    for (int k = 1; k < SimulatedBench::Orders; ++k)
        sum += rms[k] * rms[k];
    return rms[0] > 0.0 ? 100.0 * std::sqrt(sum) / rms[0] : 0.0;
}

// Takes order index k, not the order number, from a phase. The lag is voltage angle minus current
// angle, so Q is positive while the current trails.
Order orderOf(const SimulatedBench::Phase &phase, int k)
{
    Order h;
    h.u = phase.u[k];
    h.uAngle = phase.uAngle[k];
    h.i = phase.i[k];
    h.iAngle = phase.iAngle[k];
    const double lag = radians(phase.uAngle[k] - phase.iAngle[k]);
    h.p = h.u * h.i * std::cos(lag);
    h.q = h.u * h.i * std::sin(lag);
    return h;
}

// Fills the summary record from per-order rms values and active powers, each indexed as
// OrderNumbers is. writeElement passes one element's orders, writeGroup the group's means and
// summed powers.
void putSummary(FrameImage &image, int summary, const SimulatedBench::OrderValues &u,
                const SimulatedBench::OrderValues &i, const SimulatedBench::OrderValues &p)
{
    double harmonicPower = 0.0;
    double weighted = 0.0;
    double squares = 0.0;
    for (int k = 0; k < SimulatedBench::Orders; ++k) {
        const double order = SimulatedBench::OrderNumbers[k];
        // Harmonic powers are added with their signs, so they can cancel and Pthd can be negative,
        // unlike the voltage and current distortion, which are roots of squares.
        if (k > 0)
            harmonicPower += p[k];
        // The K factor weights each squared current with its squared order. A 3rd harmonic of 8 %
        // adds 9 x 0.0064 = 0.0576 here but only 0.0064 to the plain sum it is divided by.
        weighted += order * order * i[k] * i[k];
        squares += i[k] * i[k];
    }
    image.setFloat(summary + L::Summary::PllFrequency, float(SimulatedBench::Frequency));
    image.setFloat(summary + L::Summary::Uthd, float(thd(u)));
    image.setFloat(summary + L::Summary::Ithd, float(thd(i)));
    image.setFloat(summary + L::Summary::Pthd, float(p[0] != 0.0 ? 100.0 * harmonicPower / p[0] : 0.0));
    image.setFloat(summary + L::Summary::KFactor, float(squares > 0.0 ? weighted / squares : 0.0));
    image.setFloat(summary + L::Summary::Uthf, float(SimulatedBench::thf(u)));
    image.setFloat(summary + L::Summary::Ithf, float(SimulatedBench::thf(i)));
    image.setFloat(summary + L::Summary::Utif, float(SimulatedBench::tif(u)));
    image.setFloat(summary + L::Summary::Itif, float(SimulatedBench::tif(i)));
    image.setFloat(summary + L::Summary::Hvf, float(SimulatedBench::hvf(u)));
    image.setFloat(summary + L::Summary::Hcf, float(SimulatedBench::hcf(i)));
}

// The root of the sum of the squares of the orders' rms values, each times its weight.
double weightedRoot(const SimulatedBench::OrderValues &rms, const SimulatedBench::OrderValues &weights)
{
    double sum = 0.0;
    for (int k = 0; k < SimulatedBench::Orders; ++k)
        sum += weights[k] * weights[k] * rms[k] * rms[k];
    return std::sqrt(sum);
}

// Different orders are independent over a full period, so their squares simply add; unit weights
// make weightedRoot the total rms.
double totalRms(const SimulatedBench::OrderValues &rms)
{
    return weightedRoot(rms, {1.0, 1.0, 1.0, 1.0, 1.0, 1.0});
}

// The root of the sum of (h_n / h_1)^2, each over n when `overOrder`, of
// the orders 2 to FactorLastOrder, in percent.
double harmonicFactor(const SimulatedBench::OrderValues &rms, bool overOrder)
{
    // Everything below is relative to the fundamental, so without one the factor is reported as 0
    // instead of dividing by zero.
    if (rms[0] <= 0.0)
        return 0.0;
    double sum = 0.0;
    for (int k = 1; k < SimulatedBench::Orders; ++k) {
        const int order = SimulatedBench::OrderNumbers[k];
        if (order > SimulatedBench::FactorLastOrder)
            continue;
        const double share = rms[k] / rms[0];
        // A 3rd harmonic of 2 % adds 0.0004 for the current factor (hcf), and 0.0004 / 3 for the
        // voltage factor (hvf), where higher orders count less.
        sum += share * share / (overOrder ? order : 1);
    }
    return 100.0 * std::sqrt(sum);
}

// One period of a group's samples, for the delta values.
struct GroupSamples
{
    explicit GroupSamples(const QList<SimulatedBench::Phase> &phases) : m_phases(phases) {}
    // The place wraps round the group, so callers can ask for k + 1 or k + 2 without a bound
    // check: in a group of three, place 3 is place 0 again. The group must not be empty.
    double u(int place, double t) const { return m_phases.at(place % m_phases.size()).voltageAt(t); }
    double i(int place, double t) const { return m_phases.at(place % m_phases.size()).currentAt(t); }
    // The rms value, or the mean, of value(t) over one period.
    template <typename Value> static double rms(Value value) { return std::sqrt(mean([&](double t) { return value(t) * value(t); })); }
    template <typename Value> static double mean(Value value);

private:
    // A reference, not a copy: the list must outlive this object, and a temporary must not be
    // passed to the constructor.
    const QList<SimulatedBench::Phase> &m_phases;
};

template <typename Value> double GroupSamples::mean(Value value)
{
    double sum = 0.0;
    // At 50 Hz the samples lie 20 microseconds apart. The end of the period is left out because it
    // equals the start and would count twice; over whole periods the sines then average to zero
    // apart from rounding.
    for (int n = 0; n < SamplesPerPeriod; ++n)
        sum += value(n / (SamplesPerPeriod * SimulatedBench::Frequency));
    return sum / SamplesPerPeriod;
}

// The delta record of a group's elements under its delta calculation.
void putDelta(FrameImage &image, int record, const QList<SimulatedBench::Phase> &phases, ZentoDeltaCalculateType delta)
{
    namespace D = L::Delta;
    // Cleared first, so each early return leaves the values that do not apply at zero: groups of
    // fewer than two elements, and the fields that a two-element calculation does not fill.
    image.zero(record, D::RecordSize);
    if (phases.size() < 2)
        return;
    const GroupSamples s(phases);
    // The first two cases need only two elements and return on their own. The two conversions
    // between star and delta leave the switch and share the three-phase code below.
    switch (delta) {
    case DeltaDifference: {
        // The difference of the two elements' voltages and currents; the
        // current stands in the second value.
        const double du = GroupSamples::rms([&](double t) { return s.u(0, t) - s.u(1, t); });
        // The difference is taken sample by sample, not between the two rms values: two equal 100
        // V phases 120 degrees apart give 173.2 V, not 0.
        image.setFloat(record + D::DeltaU1, float(du));
        image.setFloat(record + D::DeltaU2, float(GroupSamples::rms([&](double t) { return s.i(0, t) - s.i(1, t); })));
        image.setFloat(record + D::DeltaUSigma, float(du));
        return;
    }
    case Delta3P3WTo3V3A: {
        // The line voltage and the line current the two elements do not measure.
        const double du = GroupSamples::rms([&](double t) { return s.u(0, t) - s.u(1, t); });
        image.setFloat(record + D::DeltaU1, float(du));
        // The three line currents sum to zero without a return path, so the missing one is minus
        // the sum of the two; the sign does not matter to its rms.
        image.setFloat(record + D::DeltaU2, float(GroupSamples::rms([&](double t) { return s.i(0, t) + s.i(1, t); })));
        image.setFloat(record + D::DeltaUSigma, float(du));
        return;
    }
    case Delta3P3W3V3A:
    case Delta3P4W:
        break;
    }
    constexpr int ThreePhases = 3;
    // Uses places 0 to 2. With only two elements the wrapped places would repeat an element, so
    // the record stays zero.
    if (phases.size() < ThreePhases)
        return;
    const bool toStar = delta == Delta3P3W3V3A;
    // Star to delta: the line voltages u_k - u_k+1. Delta to star: the
    // elements measure the line voltages u12, u23, u31; phase k's voltage
    // is (u_k - u_k+2) / 3, its power the mean of that times its current.
    const auto derived = [&](int k, double t) {
        // Balanced 100 V phases give 173.2 V between lines. The other way, balanced 100 V line
        // voltages give 173.2 / 3 = 57.7 V per phase. Places past the third wrap round, so the
        // last star-to-delta value is u3 - u1.
        return toStar ? (s.u(k, t) - s.u(k + 2, t)) / ThreePhases : s.u(k, t) - s.u(k + 1, t);
    };
    const int voltages[] = {D::DeltaU1, D::DeltaU2, D::DeltaU3};
    const int powers[] = {D::DeltaP1, D::DeltaP2, D::DeltaP3};
    double voltageSum = 0.0, powerSum = 0.0;
    for (int k = 0; k < ThreePhases; ++k) {
        const double du = GroupSamples::rms([&](double t) { return derived(k, t); });
        voltageSum += du;
        image.setFloat(record + voltages[k], float(du));
        // Only the conversion to phase voltages yields powers per phase, because there the
        // measured current belongs to the derived voltage. Otherwise the power fields stay zero.
        if (toStar) {
            const double dp = GroupSamples::mean([&](double t) { return derived(k, t) * s.i(k, t); });
            powerSum += dp;
            image.setFloat(record + powers[k], float(dp));
        }
    }
    if (toStar)
        image.setFloat(record + D::DeltaPSigma, float(powerSum));
    // The sigma voltage is the mean of the three rms values, while the sigma power above is a sum.
    image.setFloat(record + D::DeltaUSigma, float(voltageSum / ThreePhases));
    // The current of the return path: the sum of the three.
    image.setFloat(record + D::DeltaI,
                   float(GroupSamples::rms([&](double t) { return s.i(0, t) + s.i(1, t) + s.i(2, t); })));
}

// The magnitude is the rms value, not the peak, so products of these phasors give power without a
// factor of one half.
Complex phasor(double rms, double angleDegrees) { return std::polar(rms, radians(angleDegrees)); }

} // namespace

// The class declares these constants; before C++17 they also need a definition outside it once
// something binds a reference to them, as weightedRoot does with the weights. Later standards
// accept the repetition.
constexpr std::array<int, SimulatedBench::Orders> SimulatedBench::OrderNumbers;
constexpr SimulatedBench::OrderValues SimulatedBench::ThfWeights;
constexpr SimulatedBench::OrderValues SimulatedBench::TifWeights;

// The weighted rms over the total rms, in percent; tif() takes the same ratio with its own weights
// and no percent. Both are 0 when there is no signal at all.
double SimulatedBench::thf(const OrderValues &rms)
{
    const double total = totalRms(rms);
    return total > 0.0 ? 100.0 * weightedRoot(rms, ThfWeights) / total : 0.0;
}

double SimulatedBench::tif(const OrderValues &rms)
{
    const double total = totalRms(rms);
    return total > 0.0 ? weightedRoot(rms, TifWeights) / total : 0.0;
}

double SimulatedBench::hvf(const OrderValues &rms) { return harmonicFactor(rms, true); }
double SimulatedBench::hcf(const OrderValues &rms) { return harmonicFactor(rms, false); }

double SimulatedBench::Phase::voltageAt(double t) const { return waveAt(u, uAngle, t); }
double SimulatedBench::Phase::currentAt(double t) const { return waveAt(i, iAngle, t); }

// The order of the elements within each group sets their phase positions. heldOrders is how many
// harmonic records, from order 0 up, get cleared and numbered before the orders with content are
// written.
SimulatedBench::SimulatedBench(const QList<QList<int>> &groups, int heldOrders)
    : m_groups(groups), m_heldOrders(heldOrders)
{
}

// The first group that lists the element decides. An element in no group gets place 0, so its
// voltage has no phase shift.
int SimulatedBench::placeInGroup(int element) const
{
    for (const QList<int> &group : m_groups) {
        const int place = group.indexOf(element);
        if (place >= 0)
            return place;
    }
    return 0;
}

bool SimulatedBench::exceedsNow(int frame)
{
    // Five frames in every forty.
    constexpr int Cycle = 40;
    constexpr int Exceeding = 5;
    // True for frames 35 to 39, 75 to 79 and so on; the count starts with 35 frames within the
    // limit.
    return frame % Cycle >= Cycle - Exceeding;
}

// The source of all element readings: it depends only on its arguments and the groups. For element
// 0 at frame 0 the drift is 0, which gives VoltageRms exactly, 3 x (1 + 0.01 x sin 1) = 3.025 A
// and a lag of 25 + sin 2 = 25.91 degrees.
SimulatedBench::Phase SimulatedBench::phase(int element, int frame) const
{
    const double drift = DriftStep * frame + ElementStep * element;
    const double shift = -DegreesPerPhase * placeInGroup(element);
    const double u1 = VoltageRms * (1.0 + VoltagePerElement * element) * (1.0 + VoltageDrift * std::sin(drift));
    // The offsets of 1 and 2 radians here and in the lag keep voltage, current and lag from
    // reaching their extremes together.
    const double i1 = (CurrentBase + CurrentPerElement * element) * (1.0 + CurrentDrift * std::sin(drift + 1.0));
    const double lag = LagBase + LagPerElement * element + LagDrift * std::sin(drift + 2.0);
    Phase phase;
    for (int k = 0; k < Orders; ++k) {
        const double order = OrderNumbers[k];
        phase.u[k] = u1 * VoltageShares[k];
        // A shift in time turns order n by n times the fundamental's angle. The 3rd harmonic at
        // place 1 moves by -360 degrees and is in phase in all three elements; the 5th moves by
        // -600, that is +120, and runs in the opposite sequence.
        phase.uAngle[k] = order * shift + VoltageOffsets[k];
        phase.i[k] = i1 * CurrentShares[k];
        phase.iAngle[k] = order * (shift - lag) + CurrentOffsets[k];
    }
    constexpr int Eleventh = Orders - 1;
    // Only element 0 exceeds its limit. The value replaces the share of about 0.03 A with fixed
    // amperes but keeps the angle, so rms, distortion, waves and IEC values all show the rise.
    if (element == 0 && exceedsNow(frame))
        phase.i[Eleventh] = ExceedingEleventh;
    return phase;
}

// Adds the orders' squares instead of sampling, which gives the rms that writeElement finds from
// its samples, apart from rounding.
double SimulatedBench::rmsOf(int element, int frame, bool current) const
{
    const Phase ph = phase(element, frame);
    double squares = 0.0;
    for (double rms : current ? ph.i : ph.u)
        squares += rms * rms;
    return std::sqrt(squares);
}

void SimulatedBench::writeElement(FrameImage &image, int element, int frame) const
{
    const Phase ph = phase(element, frame);
    Readings u, i;
    Power power;
    // Starting values beyond any reading, so that the first sample replaces them.
    u.peakPlus = i.peakPlus = power.peakPlus = -1e30;
    u.peakMinus = i.peakMinus = power.peakMinus = 1e30;
    double sumU2 = 0.0, sumI2 = 0.0, sumP = 0.0;
    for (int n = 0; n < SamplesPerPeriod; ++n) {
        const double t = n / (SamplesPerPeriod * Frequency);
        const double v = ph.voltageAt(t);
        const double c = ph.currentAt(t);
        sumU2 += v * v;
        sumI2 += c * c;
        sumP += v * c;
        u.rectifiedMean += std::fabs(v);
        i.rectifiedMean += std::fabs(c);
        u.mean += v;
        i.mean += c;
        u.peakPlus = std::max(u.peakPlus, v);
        u.peakMinus = std::min(u.peakMinus, v);
        i.peakPlus = std::max(i.peakPlus, c);
        i.peakMinus = std::min(i.peakMinus, c);
        power.peakPlus = std::max(power.peakPlus, v * c);
        power.peakMinus = std::min(power.peakMinus, v * c);
    }
    for (Readings *r : {&u, &i}) {
        r->rectifiedMean /= SamplesPerPeriod;
        r->mean /= SamplesPerPeriod;
    }
    u.rms = std::sqrt(sumU2 / SamplesPerPeriod);
    i.rms = std::sqrt(sumI2 / SamplesPerPeriod);
    const int basic = L::elementBasic(element);
    putQuantity(image, basic, u, true);
    putQuantity(image, basic, i, false);
    // The mean of the sampled products, so it includes the harmonics' active power, while phi
    // below is the fundamental's lag alone. Lambda is therefore not exactly the cosine of phi.
    power.p = sumP / SamplesPerPeriod;
    power.s = u.rms * i.rms;
    const double fundamentalLag = ph.uAngle[0] - ph.iAngle[0];
    // Q carries the sign of the lag: positive while the current lags.
    power.q = std::copysign(std::sqrt(std::max(0.0, power.s * power.s - power.p * power.p)),
                            std::sin(radians(fundamentalLag)));
    power.phi = wrapped(fundamentalLag);
    putPower(image, basic, power);

    std::array<double, Orders> orderP{};
    const Order fundamental = orderOf(ph, 0);
    // First gives every held record its order number and zeros, then the loop below overwrites the
    // few orders with content. The reverse order would wipe them out.
    for (int order = 0; order < m_heldOrders; ++order)
        putOrder(image, L::elementHarmonic(element, order), order, Order(), fundamental);
    DataBuilders::FftSpectrum spectrum;
    spectrum.lineCount = quint32(L::Fft::Lines);
    spectrum.frequencyStep = FftStep;
    spectrum.lines.fill(DataBuilders::FftLine{}, L::Fft::Lines);
    for (int k = 0; k < Orders; ++k) {
        const Order h = orderOf(ph, k);
        orderP[k] = h.p;
        putOrder(image, L::elementHarmonic(element, OrderNumbers[k]), OrderNumbers[k], h, fundamental);
        const int line = LinesPerOrder * OrderNumbers[k];
        if (line < L::Fft::Lines)
            spectrum.lines[line] = DataBuilders::FftLine{{float(h.u), float(h.i), float(h.p), float(h.q)}};
    }
    putSummary(image, L::elementSummary(element), ph.u, ph.i, orderP);
    KnownFrame::elementSpectrum(image, element, spectrum);

    // Each point of a wave holds the largest and smallest value over its
    // stretch of the screen.
    KnownFrame::writeWaveHeader(image.data() + L::elementBlock(element, L::SubType::WaveHeader), WavePoints,
                                WavePoints);
    const int voltageWave = L::elementBlock(element, L::SubType::FirstWave);
    const int currentWave = L::elementBlock(element, L::SubType::SecondWave);
    // Two periods of 20 ms spread over the screen's points. The header written above must state
    // the same number of points, or the drawn time scale would not match the samples.
    const double pointTime = WavePeriods / (Frequency * WavePoints);
    for (int point = 0; point < L::Wave::PointCount; ++point) {
        double vMax = -1e30, vMin = 1e30, cMax = -1e30, cMin = 1e30;
        constexpr int Steps = 2;
        // Samples the start, middle and end of the point's stretch. The end is the next point's
        // start, so neighbouring ranges touch and the drawn trace has no gaps.
        for (int step = 0; step <= Steps; ++step) {
            const double t = (point + double(step) / Steps) * pointTime;
            const double v = ph.voltageAt(t);
            const double c = ph.currentAt(t);
            vMax = std::max(vMax, v);
            vMin = std::min(vMin, v);
            cMax = std::max(cMax, c);
            cMin = std::min(cMin, c);
        }
        const int at = point * L::Wave::PointSize;
        image.setFloat(voltageWave + at, float(vMax));
        // Each point is a pair of 4-byte floats, the maximum first and the minimum after it.
        image.setFloat(voltageWave + at + 4, float(vMin));
        image.setFloat(currentWave + at, float(cMax));
        image.setFloat(currentWave + at + 4, float(cMin));
    }
}

// Combines records already in the image with phases worked out afresh. The elements must have been
// written for the same `frame`, or the group's basic values and its harmonics would describe
// different moments.
void SimulatedBench::writeGroup(FrameImage &image, int group, const QList<int> &elements,
                                ZentoDeltaCalculateType delta, int frame) const
{
    if (elements.isEmpty())
        return;
    const int basic = L::groupBasic(group);
    // Voltages and currents: the mean of the elements', the peaks the widest.
    const int meanFields[] = {L::Basic::Urms, L::Basic::Urmn, L::Basic::Umn, L::Basic::Udc, L::Basic::Uac,
                              L::Basic::CfU,  L::Basic::Irms, L::Basic::Irmn, L::Basic::Imn, L::Basic::Idc,
                              L::Basic::Iac,  L::Basic::CfI,  L::Basic::FreqU, L::Basic::FreqI};
    for (int field : meanFields) {
        double sum = 0.0;
        for (int e : elements)
            sum += image.floatAt(L::elementBasic(e) + field);
        image.setFloat(basic + field, float(sum / elements.size()));
    }
    for (int field : {L::Basic::UPeakPlus, L::Basic::IPeakPlus, L::Basic::UPeakMinus, L::Basic::IPeakMinus}) {
        const bool plus = field == L::Basic::UPeakPlus || field == L::Basic::IPeakPlus;
        // Starts from the first element rather than zero, so the result is always a peak that one
        // of the elements reported.
        float widest = image.floatAt(L::elementBasic(elements.first()) + field);
        for (int e : elements) {
            const float value = image.floatAt(L::elementBasic(e) + field);
            widest = plus ? std::max(widest, value) : std::min(widest, value);
        }
        image.setFloat(basic + field, widest);
    }
    // Powers: the sums of the elements'.
    Power power;
    for (int e : elements) {
        const int record = L::elementPower(e, 0);
        power.p += image.floatAt(record + L::Power::P);
        power.q += image.floatAt(record + L::Power::Q);
        power.s += image.floatAt(record + L::Power::S);
        power.peakPlus += image.floatAt(record + L::Power::PPeakPlus);
        power.peakMinus += image.floatAt(record + L::Power::PPeakMinus);
    }
    // The angle comes from the summed P over the summed S, capped at 1 because rounding of the
    // stored floats could otherwise make acos fail. acos gives no sign, so Q supplies it.
    // Harmonics are included, unlike an element's phi.
    power.phi = power.s > 0.0 ? std::copysign(degrees(std::acos(std::min(1.0, power.p / power.s))), power.q) : 0.0;
    putPower(image, basic, power);

    // Harmonics: U and I the mean, P and Q the sums of the elements'.
    QList<Phase> phases;
    for (int e : elements)
        phases << phase(e, frame);
    std::array<double, Orders> u{}, i{}, p{};
    Order fundamental;
    for (int order = 0; order < m_heldOrders; ++order)
        putOrder(image, L::groupHarmonic(group, order), order, Order(), fundamental);
    for (int k = 0; k < Orders; ++k) {
        Order h;
        for (const Phase &ph : phases) {
            const Order one = orderOf(ph, k);
            h.u += one.u / phases.size();
            h.i += one.i / phases.size();
            h.p += one.p;
            h.q += one.q;
        }
        // Averaging angles 120 degrees apart would mean nothing, so the group takes its first
        // element's. The record's own Phi still comes from the summed P and Q.
        h.uAngle = phases.first().uAngle[k];
        h.iAngle = phases.first().iAngle[k];
        // Must be set before putOrder below, which refers to it: the first order then shows 100 %
        // of itself and the later ones their share of the group's mean.
        if (k == 0)
            fundamental = h;
        u[k] = h.u;
        i[k] = h.i;
        p[k] = h.p;
        putOrder(image, L::groupHarmonic(group, OrderNumbers[k]), OrderNumbers[k], h, fundamental);
    }
    putSummary(image, L::groupSummary(group), u, i, p);
    putDelta(image, L::groupDelta(group), phases, delta);

    // The fundamentals' angles against the first voltage, and for three
    // phases the symmetrical components.
    const int sequence = L::groupSequence(group);
    // Clears up to and including the 4 bytes of PhiUiIk, so groups of one or two elements report
    // zero for the angles and components they do not have.
    image.zero(sequence, L::Sequence::PhiUiIk + 4);
    const double reference = phases.first().uAngle[0];
    const auto angleTo = [&](int place, bool current) {
        const Phase &ph = phases.at(place);
        // Reference minus angle, so lagging counts as positive: the second voltage at -120 degrees
        // reads 120, and the third at -240 reads 240.
        return float(positive(reference - (current ? ph.iAngle[0] : ph.uAngle[0])));
    };
    image.setFloat(sequence + L::Sequence::PhiUiIi, angleTo(0, true));
    if (phases.size() >= 2) {
        image.setFloat(sequence + L::Sequence::PhiUiUj, angleTo(1, false));
        image.setFloat(sequence + L::Sequence::PhiUiIj, angleTo(1, true));
    }
    constexpr int ThreePhases = 3;
    if (phases.size() < ThreePhases)
        return;
    image.setFloat(sequence + L::Sequence::PhiUiUk, angleTo(2, false));
    image.setFloat(sequence + L::Sequence::PhiUiIk, angleTo(2, true));
    // Turns a phasor by +120 degrees. Multiplying the second phasor by it and the third by its
    // square lines up a set in normal sequence.
    const Complex a = std::polar(1.0, radians(DegreesPerPhase));
    const auto components = [&](bool current, Complex &zero, Complex &plus, Complex &minus) {
        Complex x[ThreePhases];
        for (int n = 0; n < ThreePhases; ++n) {
            const Phase &ph = phases.at(n);
            x[n] = current ? phasor(ph.i[0], ph.iAngle[0]) : phasor(ph.u[0], ph.uAngle[0]);
        }
        zero = (x[0] + x[1] + x[2]) / 3.0;
        // Balanced phasors at 0, -120 and -240 degrees all turn to 0, so this yields their full
        // magnitude, while the zero and negative sums cancel. What remains in those comes from the
        // elements' small differences in level and lag.
        plus = (x[0] + a * x[1] + a * a * x[2]) / 3.0;
        minus = (x[0] + a * a * x[1] + a * x[2]) / 3.0;
    };
    Complex u0, uPlus, uMinus, i0, iPlus, iMinus;
    components(false, u0, uPlus, uMinus);
    components(true, i0, iPlus, iMinus);
    image.setFloat(sequence + L::Sequence::PosU, float(std::abs(uPlus)));
    image.setFloat(sequence + L::Sequence::NegU, float(std::abs(uMinus)));
    image.setFloat(sequence + L::Sequence::PosI, float(std::abs(iPlus)));
    image.setFloat(sequence + L::Sequence::NegI, float(std::abs(iMinus)));
    // Three times the real part of voltage times conjugate current: the active power of all three
    // phases. No further factor is needed, as the phasors are rms values.
    image.setFloat(sequence + L::Sequence::PosP, float(3.0 * (uPlus * std::conj(iPlus)).real()));
    image.setFloat(sequence + L::Sequence::UnbalanceNegative, float(100.0 * std::abs(uMinus) / std::abs(uPlus)));
    image.setFloat(sequence + L::Sequence::UnbalanceZero, float(100.0 * std::abs(u0) / std::abs(uPlus)));
}

// Writes the motor records first, then derives the card's waves and spectrum from the first
// motor's record. The speed and torque tables hold two entries, so the number of inputs must not
// exceed two.
void SimulatedBench::writeMotors(FrameImage &image, int frame) const
{
    for (int m = 0; m < L::Motor::Inputs; ++m) {
        const int record = L::motorRecord(m);
        const double speed = MotorSpeeds[m] * (1.0 + SpeedRipple * std::sin(0.9 * frame + m));
        const double torque = MotorTorques[m] * (1.0 + TorqueRipple * std::sin(1.3 * frame + m));
        image.setFloat(record + L::Motor::Speed, float(speed));
        image.setFloat(record + L::Motor::Torque, float(torque));
        image.setFloat(record + L::Motor::SyncSpeed, float(SyncSpeed));
        // Revolutions per minute times 2 pi / 60 gives radians per second. At frame 0 the first
        // motor has 1450 rpm and 10 N m, hence 1518.4 W.
        image.setFloat(record + L::Motor::Pm, float(2.0 * M_PI * speed * torque / 60.0));
        // For 1450 rpm against 1500 the slip is 3.33 %.
        image.setFloat(record + L::Motor::Slip, float(100.0 * (SyncSpeed - speed) / SyncSpeed));
    }
    // The card's torque and speed channels: steady levels with a small ripple.
    const int torqueWave = L::motorBlock(L::SubType::FirstWave);
    const int speedWave = L::motorBlock(L::SubType::SecondWave);
    // Read back from the record just written, so the waves swing around exactly the values shown
    // as numbers, drift included.
    const double torque = image.floatAt(L::motorRecord(0) + L::Motor::Torque);
    const double speed = image.floatAt(L::motorRecord(0) + L::Motor::Speed);
    for (int point = 0; point < L::Wave::PointCount; ++point) {
        // Depends on the point only: the level moves from frame to frame, but the ripple stands
        // still on the screen.
        const double ripple = std::sin(2.0 * M_PI * WavePeriods * point / WavePoints);
        const int at = point * L::Wave::PointSize;
        const double t = torque + TorqueWaveRipple * ripple;
        const double n = speed + SpeedWaveRipple * ripple;
        // The maximum and minimum lie 1 % of the ripple either side of the curve, 0.003 N m for
        // torque and 0.02 rpm for speed, giving the trace a small height.
        image.setFloat(torqueWave + at, float(t + 0.01 * TorqueWaveRipple));
        image.setFloat(torqueWave + at + 4, float(t - 0.01 * TorqueWaveRipple));
        image.setFloat(speedWave + at, float(n + 0.01 * SpeedWaveRipple));
        image.setFloat(speedWave + at + 4, float(n - 0.01 * SpeedWaveRipple));
    }
    KnownFrame::writeWaveHeader(image.data() + L::motorBlock(L::SubType::WaveHeader), WavePoints, WavePoints);
    // Its spectrum: the levels at 0 Hz, the ripple at the supply's frequency.
    DataBuilders::FftSpectrum spectrum;
    spectrum.lineCount = quint32(L::Fft::Lines);
    spectrum.frequencyStep = FftStep;
    spectrum.lines.fill(DataBuilders::FftLine{}, L::Fft::Lines);
    spectrum.lines[0].values[0] = float(torque);
    spectrum.lines[0].values[1] = float(speed);
    // Amplitudes turned into rms values: 0.3 N m becomes 0.212 and 2 rpm becomes 1.414. Torque
    // uses the slot that holds voltage in an element's spectrum, speed the one for current.
    spectrum.lines[LinesPerOrder].values[0] = float(TorqueWaveRipple / SqrtTwo);
    spectrum.lines[LinesPerOrder].values[1] = float(SpeedWaveRipple / SqrtTwo);
    KnownFrame::motorSpectrum(image, spectrum);
}

// Builds the lists by order number, starting at order 0, from the same phase as the basic
// readings. writeIecRecord relies on this indexing when it skips order 0.
DataBuilders::IecLiveValues SimulatedBench::iecLiveValues(int element, int frame) const
{
    // The interharmonics a thousandth of the fundamental, a band the root sum
    // of its harmonic and the interharmonic beside it.
    constexpr double InterShare = 0.001;
    constexpr int SpectrumEntries = 101;
    const Phase ph = phase(element, frame);
    DataBuilders::IecLiveValues values;
    values.harmonicCount = DataBuilders::IecMeasurementBuilder::HarmonicEntries;
    values.interHarmonicCount = DataBuilders::IecMeasurementBuilder::HarmonicEntries;
    values.bandCount = DataBuilders::IecMeasurementBuilder::BandEntries;
    values.spectrumValid = 1;
    values.spectrumCount = SpectrumEntries;
    values.spectrum.fill(qMakePair(0.0f, 0.0f), SpectrumEntries);
    std::array<double, Orders> orderP{};
    for (int order = 0; order < int(values.harmonicCount); ++order) {
        // The model stores its few orders by index, so the number is looked up. For an order it
        // does not carry the search ends at Orders, which marks it as absent and yields zeros.
        const int k = int(std::find(OrderNumbers.begin(), OrderNumbers.end(), order) - OrderNumbers.begin());
        const bool present = k < Orders;
        const Order h = present ? orderOf(ph, k) : Order();
        if (present)
            orderP[k] = h.p;
        values.uHarmonics << float(h.u);
        values.iHarmonics << float(h.i);
        values.uInterHarmonics << float(order == 0 ? 0.0 : InterShare * ph.u[0]);
        values.iInterHarmonics << float(order == 0 ? 0.0 : InterShare * ph.i[0]);
        // The spectrum has its own fixed length, so orders beyond it still enter the harmonic
        // lists but not the spectrum.
        if (order < SpectrumEntries)
            values.spectrum[order] = qMakePair(float(h.p), float(h.q));
    }
    for (int band = 0; band < int(values.bandCount); ++band) {
        // A band reads both lists at the same index, so there may be no more bands than harmonic
        // entries. With the interharmonic at 0.1 % of the fundamental, a band without a harmonic
        // shows just that amount.
        values.uBands << float(std::hypot(values.uHarmonics.at(band), values.uInterHarmonics.at(band)));
        values.iBands << float(std::hypot(values.iHarmonics.at(band), values.iInterHarmonics.at(band)));
    }
    // Uthd, Ithd, Pthd, then the telephone factors Uthf, Ithf, Utif, Itif.
    double harmonicPower = 0.0;
    for (int k = 1; k < Orders; ++k)
        harmonicPower += orderP[k];
    // Needs the fundamental's power, which the loop over the orders stored when it reached order
    // 1. The sequence matters: writeIecRecord picks these values by position.
    const float state[7] = {float(thd(ph.u)), float(thd(ph.i)), float(100.0 * harmonicPower / orderP[0]),
                            float(thf(ph.u)),  float(thf(ph.i)), float(tif(ph.u)), float(tif(ph.i))};
    std::copy(std::begin(state), std::end(state), std::begin(values.stateValues));
    return values;
}

// Fills one element's measurement record from the live values of the same frame, so the record and
// the live display agree.
void SimulatedBench::writeIecRecord(DataBuilders::IecMeasurementBuilder &measurement, int element, int frame) const
{
    using B = DataBuilders::IecMeasurementBuilder;
    const DataBuilders::IecLiveValues live = iecLiveValues(element, frame);
    const Phase ph = phase(element, frame);
    double uSquares = 0.0, iSquares = 0.0, p = 0.0;
    for (int k = 0; k < Orders; ++k) {
        uSquares += ph.u[k] * ph.u[k];
        iSquares += ph.i[k] * ph.i[k];
        p += orderOf(ph, k).p;
    }
    const double u = std::sqrt(uSquares);
    const double i = std::sqrt(iSquares);
    const double s = u * i;
    measurement.harmonicCount(element, B::HarmonicEntries);
    const struct
    {
        B::Offset offset;
        double value;
    } fields[] = {
        {B::FreqAt, Frequency}, {B::UAt, u}, {B::IAt, i}, {B::PAt, p}, {B::LambdaAt, p / s}, {B::SAt, s},
        {B::QAt, std::sqrt(std::max(0.0, s * s - p * p))}, {B::PhiAt, wrapped(ph.uAngle[0] - ph.iAngle[0])},
        {B::UthdAt, live.stateValues[0]}, {B::IthdAt, live.stateValues[1]}, {B::PthdAt, live.stateValues[2]},
        {B::UthfAt, live.stateValues[3]}, {B::IthfAt, live.stateValues[4]}, {B::UtifAt, live.stateValues[5]},
        {B::ItifAt, live.stateValues[6]},
    };
    for (const auto &field : fields)
        measurement.value(element, field.offset, float(field.value));
    // Entry k of the record's lists is the order k + 1.
    const auto list = [&](int first, const QVector<float> &values, int entries, int from) {
        // Starting at `from` = 1 skips order 0, so entry 0 receives the fundamental. The second
        // condition keeps the read inside the live list, which is indexed one higher than the
        // entry.
        for (int entry = 0; entry < entries && entry + from < values.size(); ++entry)
            measurement.value(element, B::Offset(first + 4 * entry), values.at(entry + from));
    };
    list(B::IHarmAt, live.iHarmonics, B::HarmonicEntries, 1);
    list(B::IInterHarmAt, live.iInterHarmonics, B::HarmonicEntries, 1);
    list(B::IBandAt, live.iBands, B::BandEntries, 1);
    list(B::UHarmAt, live.uHarmonics, B::HarmonicEntries, 1);
    list(B::UInterHarmAt, live.uInterHarmonics, B::HarmonicEntries, 1);
    list(B::UBandAt, live.uBands, B::BandEntries, 1);
    constexpr qint64 FramePeriodMs = 500;
    // The time stamp follows from the frame number alone, so frame 3 is at 1500 ms however fast
    // the frames are really sent.
    measurement.timeMs(element, FramePeriodMs * frame);
}
