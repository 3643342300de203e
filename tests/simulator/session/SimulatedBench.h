#pragma once

#include "FrameImage.h"
#include "GpckDataBasicItem.h"
#include "IecMeasurementBuilder.h"

#include <QList>

#include <array>

// The bench the stand-alone simulator stands for: a three-phase load on a
// 50 Hz supply of about 230 V. Each element measures one phase, the voltage
// with small odd harmonics, the current a few amperes lagging by its own
// angle with harmonics of its own; the elements of a wiring group are 120
// degrees apart. Both drift slowly from frame to frame. Every reading a frame
// carries is worked out from those waveforms as the instrument does: the
// basic records from the samples of one period, the harmonic records, the
// FFT lines and the wave blocks from the same content, the wiring groups
// from their elements.
class SimulatedBench
{
public:
    static constexpr double Frequency = 50.0;
    static constexpr double VoltageRms = 230.0;
    // The orders present in the waveforms (odd, the fundamental first).
    static constexpr int Orders = 6;
    static constexpr std::array<int, Orders> OrderNumbers = {1, 3, 5, 7, 9, 11};
    using OrderValues = std::array<double, Orders>;

    // The telephone weights of those orders at 50 Hz: the harmonic form
    // factor's, against a weight of 1 at 800 Hz, and the influence factor's.
    static constexpr OrderValues ThfWeights = {0.0007, 0.035, 0.17, 0.38, 0.57, 0.72};
    static constexpr OrderValues TifWeights = {0.3, 20.0, 150.0, 450.0, 900.0, 1600.0};
    // The harmonic voltage and current factors take the orders 2 to this one.
    static constexpr int FactorLastOrder = 13;
    // Of the rms values of the orders: the telephone harmonic form factor
    // (percent of the total rms), the telephone influence factor, the
    // harmonic voltage factor (the root of the sum of (h_n / h_1)^2 / n, in
    // percent) and the harmonic current factor (of (h_n / h_1)^2, in percent).
    static double thf(const OrderValues &rms);
    static double tif(const OrderValues &rms);
    static double hvf(const OrderValues &rms);
    static double hcf(const OrderValues &rms);

    // One element's waveforms at a frame: the rms value and angle (degrees,
    // against element 1's voltage) of each order's voltage and current.
    struct Phase
    {
        std::array<double, Orders> u{};
        std::array<double, Orders> uAngle{};
        std::array<double, Orders> i{};
        std::array<double, Orders> iAngle{};
        // The instantaneous voltage and current at time t (seconds).
        double voltageAt(double t) const;
        double currentAt(double t) const;
    };

    // The elements' places in their wiring groups, by element index: the
    // n-th element of a group lags the group's first by n x 120 degrees;
    // the harmonic records of orders 0 to heldOrders - 1 are written.
    SimulatedBench(const QList<QList<int>> &groups, int heldOrders);

    Phase phase(int element, int frame) const;
    // The rms value of an element's voltage or current at a frame.
    double rmsOf(int element, int frame, bool current) const;

    // Writes element `element`'s basic record, harmonic summary and records,
    // waves and FFT blocks of frame `frame`.
    void writeElement(FrameImage &image, int element, int frame) const;
    // Writes group `group`'s basic record, harmonic records, sequence record
    // and delta record (of the delta calculation `delta`) from its elements'
    // (as written by writeElement).
    void writeGroup(FrameImage &image, int group, const QList<int> &elements, ZentoDeltaCalculateType delta,
                    int frame) const;
    // The two motors: speed and torque with a small ripple, Pm = 2 pi n T / 60.
    void writeMotors(FrameImage &image, int frame) const;
    // The live IEC values of the element from the same harmonic content.
    DataBuilders::IecLiveValues iecLiveValues(int element, int frame) const;
    // The element's record of an IEC measurement (subtype 41) from the same content.
    void writeIecRecord(DataBuilders::IecMeasurementBuilder &measurement, int element, int frame) const;

    // The current's 11th harmonic against the class limit of its order: it
    // rises above it for a few frames now and then.
    static constexpr double ClassLimit11 = 0.33;
    static bool exceedsNow(int frame);

private:
    int placeInGroup(int element) const;

    QList<QList<int>> m_groups;
    int m_heldOrders;
};
