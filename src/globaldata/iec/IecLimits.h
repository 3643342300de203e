#pragma once

#include <array>

// The harmonic current limits of IEC 61000-3-2 by equipment class, rounded to
// four decimals as the instrument shows them. Classes A and B are indexed by
// harmonic entry b (order b + 1); C1, C2 and D by h = (order - 1) / 2 of the
// odd orders. Entries past the last defined order are 0.
namespace IecLimits {

constexpr int Entries = 40;
constexpr int OddOrders = 20;
using Table = std::array<double, Entries>;

constexpr double round4(double value)
{
    return double(static_cast<long long>(value * 10000.0 + 0.5)) / 10000.0;
}

// Class A (Table 1), in amperes, unrounded.
constexpr double classAExact(int order)
{
    switch (order) {
    case 2: return 1.08;
    case 3: return 2.30;
    case 4: return 0.43;
    case 5: return 1.14;
    case 6: return 0.30;
    case 7: return 0.77;
    case 9: return 0.40;
    case 11: return 0.33;
    case 13: return 0.21;
    default: break;
    }
    if (order >= 8 && order % 2 == 0)
        return 0.23 * 8.0 / order;
    if (order >= 15 && order % 2 == 1)
        return 0.15 * 15.0 / order;
    return 0.0;
}

constexpr Table byEntry(double factor)
{
    Table table{};
    for (int b = 0; b < Entries; ++b)
        table[std::size_t(b)] = round4(factor * classAExact(b + 1));
    return table;
}

// The odd orders' limits: the listed ones first, then `tail(order)` for the rest.
template <std::size_t N, class Tail>
constexpr Table byOddOrder(const double (&listed)[N], Tail tail)
{
    Table table{};
    for (int h = 0; h < OddOrders; ++h)
        table[std::size_t(h)] = h < int(N) ? listed[h] : round4(tail(2 * h + 1));
    return table;
}

// Class C1: order 3 is limited to this many percent per unit of λ, order 2 to
// this many percent of the fundamental.
constexpr double C1ThirdOrderFactor = 30.0;
constexpr double C1SecondOrderLimit = 2.0;

constexpr double ClassC1Listed[] = {0.0, 30.0, 10.0, 7.0, 5.0};
constexpr double ClassC2Listed[] = {0.0, 3.4, 1.9, 1.0, 0.5, 0.35};
constexpr double ClassDListed[] = {0.0, 2.30, 1.14, 0.77, 0.40, 0.33, 0.21};

constexpr Table ClassA = byEntry(1.0);
// 1.5 times the exact class A limits.
constexpr Table ClassB = byEntry(1.5);
// Percent of the fundamental; the 30 of order 3 is the factor of λ.
constexpr Table ClassC1 = byOddOrder(ClassC1Listed, [](int) { return 3.0; });
// Milliamperes per watt.
constexpr Table ClassC2 = byOddOrder(ClassC2Listed, [](int order) { return 3.85 / order; });
// Amperes.
constexpr Table ClassD = byOddOrder(ClassDListed, [](int order) { return 0.15 * 15.0 / order; });

static_assert(ClassA[11] == 0.1533, "class A order 12");
static_assert(ClassB[13] == 0.1971 && ClassB[16] == 0.1985, "class B orders 14 and 17");
static_assert(ClassC2[6] == 0.2962 && ClassC2[19] == 0.0987, "class C2 orders 13 and 39");

} // namespace IecLimits
