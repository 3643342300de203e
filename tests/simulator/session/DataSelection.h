#pragma once

#include <QString>
#include <QStringList>

#include <bitset>

// The data an instrument has been asked for: every data query adds its kind
// (":BASical:DATA?", ":WAVE:DATA?", ":HARMonics:DATA? first,count" ...), and
// ":ClEar:DATA:TPYE" empties the selection. The instrument's frames carry the
// blocks of the selected kinds only.
class DataSelection
{
public:
    enum Kind {
        Basic = 1 << 0,        // ":BASical:DATA?"
        SigmaBasic = 1 << 1,   // "SIGMa:BASical:DATA?"
        Wave = 1 << 2,         // ":WAVE:DATA?"
        Harmonics = 1 << 3,    // ":HARMonics:DATA? first,count"
        HarmonicInfo = 1 << 4, // ":HARMonics:INFO?"
        Vector = 1 << 5,       // ":VECT:DATA?"
        Bar = 1 << 6,          // ":BAR:DATA? first,end"
        Fft = 1 << 7,          // ":FFT:DATA?"
        Trend = 1 << 8,        // ":TRENd:DATA?"
        Flicker = 1 << 9,      // ":FLICker:DATA?"
        FlickerIfs = 1 << 10,  // ":FLIcker:IFS:DATA?"
        Cycle = 1 << 11,       // ":CBCycle:DATA? first,count"
        IecHarmonic = 1 << 12, // ":IECHarmonic:DATA?"
        XY = 1 << 13,          // ":XY:DATA?"
        // A store run on the computer asked (":STORe:BASical:DATA?", ":STORe:HARMonics:DATA?
        // first,count", ":STORe:WAVE:DATA?"): frames end with the store's end-of-frame
        // packet until ":STORe:ClEar:DATA:TPYE".
        Store = 1 << 14,
    };
    static constexpr int HarmonicOrders = 502;
    static constexpr int LastHarmonicOrder = HarmonicOrders - 1;

    // The commands the selection takes (their headers), the clear command first.
    static QStringList commands();
    static const QString &clearCommand();
    static const QString &storeClearCommand();

    // Takes one command of commands(); false when it is none of them or its
    // arguments are not what the query needs (the selection is then unchanged).
    bool apply(const QString &command);
    void clear();

    bool has(Kind kind) const { return (m_kinds & kind) != 0; }
    int kinds() const { return m_kinds; }
    // The harmonic orders asked for (501: the last record the instrument holds).
    bool hasOrder(int order) const { return order >= 0 && order < HarmonicOrders && m_orders.test(std::size_t(order)); }
    // ":BAR:DATA? first,end": the orders first to end - 1.
    int barFirstOrder() const { return m_barFirst; }
    int barEndOrder() const { return m_barEnd; }

private:
    bool applyHarmonics(const QString &arguments);
    bool applyBar(const QString &arguments);

    int m_kinds = 0;
    std::bitset<HarmonicOrders> m_orders;
    int m_barFirst = -1;
    int m_barEnd = -1;
};
