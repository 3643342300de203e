/*
 * Defines the constant tables that tie the replay table's rows to measurement codes, and two small
 * functions that turn a row label into the key of its value. A page's codes and its labels run in
 * the same order after the heading text, and a page with several tables lists their codes one
 * table after the other. The header must stay included, because its extern declarations give these
 * const objects external linkage. The tables are filled during static initialisation, so a static
 * object in another source file must not read them in its constructor.
 */
#include "ReplayCatalogue.h"

// No entry sets the alpha byte, so code that uses one directly as an ARGB pixel gets a fully
// transparent colour; QColor's constructor from QRgb ignores alpha and yields an opaque one.
const QVector<QRgb> traceColorTable = {
    0xFFED00, 0x00FF2F, 0xED95F5, 0x27FFFC, 0xE71F19, 0x0070FF, 0xABFF93, 0xF0E9E7,
    0xEA5F1B, 0xE95786, 0x7A2AD8, 0xE6A84D, 0x00A29A, 0xEF9494, 0x00A0E9, 0xE3007E,
    0x7681BE, 0xFABC9A, 0x959664, 0x956432, 0xA8DEF1, 0xF7ED87, 0x8B483E, 0x888889,
    0xAB539C, 0x157339, 0xDECCBA, 0x8762C9, 0x386B9E, 0x5B9A68, 0x98AFC0, 0xC9A8CB,
    0x02E474, 0xFBC02D, 0x1DE9B6, 0x954010, 0xFF3D00, 0xA1887F, 0xF7C8C9, 0x8BAAFF,
    0xD0E6DA, 0x8D6E63, 0xDECCBB, 0xC6FF00, 0x607D8B, 0xF48FB1, 0x8BC34A, 0xE040FB,
    0xE24AED, 0xF5D99D, 0x582E45, 0x4A87C8, 0x36FAB8, 0x739DAF, 0xE7ED24, 0x1674B6,
    0xF9EC1B, 0x1373DA, 0x096DCC, 0xE979DE, 0xA6B918, 0x6241E0, 0xB23149, 0xBE6C38,
};

// The codes also index the list of item names, so each must stay below the item count. Page 2
// joins two tables, codes 93 to 100 and then 82 to 92, for 8 and 11 rows. Page 7 puts code 56 last
// because the K-factor row closes its table.
const QVector<QVector<int>> pageItemGroups = {
    {1, 2, 11, 13, 12, 14, 15, 16, 17, 24, 25},
    {3, 9, 5, 7, 18, 20, 4, 10, 6, 8, 19, 21, 26},
    {93, 94, 95, 96, 97, 98, 99, 100, 82, 83, 84, 85, 86, 87, 88, 89, 90, 91, 92},
    {63, 64, 65, 66, 67, 68, 69, 70, 71, 72, 73, 74, 75, 76, 77, 78, 79, 80, 81},
    {101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 112, 113, 114, 115, 116, 117, 118, 119, 120},
    {36, 37, 38, 39, 40, 41, 42, 43, 44},
    {45, 46, 47, 48, 49},
    {53, 54, 55, 57, 58, 59, 60, 61, 62, 56},
    {27, 28, 29, 30, 31, 32, 33, 34, 35},
};

// The text before the first blank is the lookup key and has to match the item's name exactly,
// while the unit after it is display only. Row 4, Q, belongs to code 13 and row 5, S, to code 12,
// hence 13 before 12 on page 0.
const QStringList basicRowLabels = {
    QStringLiteral("Items"), QStringLiteral("Urms [V]"), QStringLiteral("Irms [A]"), QStringLiteral("P [W]"),
    QStringLiteral("Q [var]"), QStringLiteral("S [VA]"), QStringLiteral("λ"), QStringLiteral("φ [°]"),
    QStringLiteral("FreqU [Hz]"), QStringLiteral("FreqI [Hz]"), QStringLiteral("CfU"), QStringLiteral("CfI"),
};

const QStringList peakRowLabels = {
    QStringLiteral("Items"), QStringLiteral("Umn [V]"), QStringLiteral("Urmn [V]"), QStringLiteral("Udc [V]"),
    QStringLiteral("Uac [V]"), QStringLiteral("U+peak [V]"), QStringLiteral("U-peak [V]"), QStringLiteral("Imn [A]"),
    QStringLiteral("Irmn [A]"), QStringLiteral("Idc [A]"), QStringLiteral("Iac [A]"), QStringLiteral("I+peak [A]"),
    QStringLiteral("I-peak [A]"), QStringLiteral("Pc [W]"),
};

const QStringList efficiencyRowLabels = {
    QStringLiteral("** Effect **"), QStringLiteral("η1 [%]"), QStringLiteral("η2 [%]"), QStringLiteral("η3 [%]"),
    QStringLiteral("η4 [%]"), QStringLiteral("η5 [%]"), QStringLiteral("η6 [%]"), QStringLiteral("Udef1"),
    QStringLiteral("Udef2"),
};

const QStringList motorRowLabels = {
    QStringLiteral("** Motor **"), QStringLiteral("Speed1 [rpm]"), QStringLiteral("Torque1 [Nm]"),
    QStringLiteral("SyncSp1 [rpm]"), QStringLiteral("Slip1 [%]"), QStringLiteral("Pm1 [W]"),
    QStringLiteral("Theta1 [°]"), QStringLiteral("Speed2 [rpm]"), QStringLiteral("Torque2 [Nm]"),
    QStringLiteral("SyncSp2 [rpm]"), QStringLiteral("Slip2 [%]"), QStringLiteral("Pm2 [W]"),
};

// The first of three tables on page 3: its nine rows take codes 63 to 71, the phase rows 72 to 76
// and the sequence rows 77 to 81.
const QStringList deltaRowLabels = {
    QStringLiteral("Item"), QStringLiteral("ΔU1"), QStringLiteral("ΔU2"), QStringLiteral("ΔU3"),
    QStringLiteral("ΔUΣ"), QStringLiteral("ΔI"), QStringLiteral("ΔP1"), QStringLiteral("ΔP2"),
    QStringLiteral("ΔP3"), QStringLiteral("ΔPΣ"),
};

const QStringList phaseRowLabels = {
    QStringLiteral("Item"), QStringLiteral("φUi_Uj"), QStringLiteral("φUi_Uk"), QStringLiteral("φUi_Ii"),
    QStringLiteral("φUi_Ij"), QStringLiteral("φUi_Ik"),
};

const QStringList sequenceRowLabels = {
    QStringLiteral("Item"), QStringLiteral("PosU [V]"), QStringLiteral("NegU [V]"), QStringLiteral("PosI [A]"),
    QStringLiteral("NegI [A]"), QStringLiteral("PosP [W]"),
};

// Codes 101 to 110 on page 4; the next list continues with 111 to 120.
const QStringList userDefineRowLabels1 = {
    QStringLiteral("User Define(1-10)"), QStringLiteral("F1"), QStringLiteral("F2"), QStringLiteral("F3"),
    QStringLiteral("F4"), QStringLiteral("F5"), QStringLiteral("F6"), QStringLiteral("F7"), QStringLiteral("F8"),
    QStringLiteral("F9"), QStringLiteral("F10"),
};

const QStringList userDefineRowLabels2 = {
    QStringLiteral("User Define(11-20)"), QStringLiteral("F11"), QStringLiteral("F12"), QStringLiteral("F13"),
    QStringLiteral("F14"), QStringLiteral("F15"), QStringLiteral("F16"), QStringLiteral("F17"),
    QStringLiteral("F18"), QStringLiteral("F19"), QStringLiteral("F20"),
};

const QStringList harmonicRowLabels = {
    QStringLiteral("Items"), QStringLiteral("U(%1) [V]"), QStringLiteral("I(%1) [A]"), QStringLiteral("P(%1) [W]"),
    QStringLiteral("S(%1) [VA]"), QStringLiteral("Q(%1) [var]"), QStringLiteral("λ(%1)"), QStringLiteral("φ(%1)"),
    QStringLiteral("φU(%1)"), QStringLiteral("φI(%1)"),
};

const QStringList impedanceRowLabels = {
    QStringLiteral("Items"), QStringLiteral("Z(%1) [Ω]"), QStringLiteral("Rs(%1) [Ω]"), QStringLiteral("Xs(%1) [Ω]"),
    QStringLiteral("Rp(%1) [Ω]"), QStringLiteral("Xp(%1) [Ω]"),
};

const QStringList distortionRowLabels = {
    QStringLiteral("Items"), QStringLiteral("Uthd [%]"), QStringLiteral("Ithd [%]"), QStringLiteral("Pthd [%]"),
    QStringLiteral("Uthf [%]"), QStringLiteral("Ithf [%]"), QStringLiteral("Utif"), QStringLiteral("Itif"),
    QStringLiteral("hvf [%]"), QStringLiteral("hcf [%]"), QStringLiteral("K-factor"),
};

const QStringList integrationRowLabels = {
    QStringLiteral("Items"), QStringLiteral("Time"), QStringLiteral("WP [Wh]"), QStringLiteral("WP+ [Wh]"),
    QStringLiteral("WP- [Wh]"), QStringLiteral("q [Ah]"), QStringLiteral("q+ [Ah]"), QStringLiteral("q- [Ah]"),
    QStringLiteral("WS [VAh]"), QStringLiteral("WQ [varh]"),
};

// QMap sorts by text, so keys() gives x1, x1/10 and x1/100 before x10, and a selection list needs
// an order of its own. No entry is 0, so 0.0 can stand for an unknown text.
const QMap<QString, double> zoomFactorMap = {
    {QStringLiteral("x1"), 1},        {QStringLiteral("x2"), 2},         {QStringLiteral("x5"), 5},
    {QStringLiteral("x10"), 10},      {QStringLiteral("x20"), 20},       {QStringLiteral("x50"), 50},
    {QStringLiteral("x100"), 100},    {QStringLiteral("x200"), 200},     {QStringLiteral("x500"), 500},
    {QStringLiteral("x1000"), 1000},  {QStringLiteral("x1/2"), 0.5},     {QStringLiteral("x1/5"), 0.2},
    {QStringLiteral("x1/10"), 0.1},   {QStringLiteral("x1/20"), 0.05},   {QStringLiteral("x1/50"), 0.02},
    {QStringLiteral("x1/100"), 0.01}, {QStringLiteral("x1/200"), 0.005}, {QStringLiteral("x1/500"), 0.002},
    {QStringLiteral("x1/1000"), 0.001},
};

// Sorted by text as well: 1 day, 1 h and 1 min come before 1 ms. The blank between number and unit
// is part of the key.
const QMap<QString, double> timeDivMap = {
    {QStringLiteral("1 ms"), 0.001},  {QStringLiteral("2 ms"), 0.002},  {QStringLiteral("5 ms"), 0.005},
    {QStringLiteral("10 ms"), 0.01},  {QStringLiteral("20 ms"), 0.02},  {QStringLiteral("50 ms"), 0.05},
    {QStringLiteral("100 ms"), 0.1},  {QStringLiteral("200 ms"), 0.2},  {QStringLiteral("500 ms"), 0.5},
    {QStringLiteral("1 s"), 1},       {QStringLiteral("2 s"), 2},       {QStringLiteral("5 s"), 5},
    {QStringLiteral("10 s"), 10},     {QStringLiteral("20 s"), 20},     {QStringLiteral("30 s"), 30},
    {QStringLiteral("1 min"), 60},    {QStringLiteral("2 min"), 120},   {QStringLiteral("5 min"), 300},
    {QStringLiteral("10 min"), 600},  {QStringLiteral("20 min"), 1200}, {QStringLiteral("30 min"), 1800},
    {QStringLiteral("1 h"), 3600},    {QStringLiteral("2 h"), 7200},    {QStringLiteral("5 h"), 18000},
    {QStringLiteral("10 h"), 36000},  {QStringLiteral("12 h"), 43200},  {QStringLiteral("1 day"), 86400},
};

namespace ReplayCatalogue {

// The item names are built with this function too, so labels and names write an order alike. The
// order is not limited here.
QString harmonicOrderText(int order)
{
    return order == 0 ? QStringLiteral("DC") : QString::number(order);
}

QString rowItemName(const QString &rowLabel, int order)
{
    // QString::arg() prints a warning when a text has no place marker, so labels without %1 bypass
    // it.
    const QString label = rowLabel.contains(QLatin1String("%1")) ? rowLabel.arg(harmonicOrderText(order)) : rowLabel;
    // With order 0, Z(%1) [Ω] becomes Z(DC) [Ω] and then Z(DC); a label without a blank, such as
    // K-factor, is returned whole.
    return label.section(QLatin1Char(' '), 0, 0);
}

} // namespace ReplayCatalogue
