#pragma once

#include <QFont>
#include <QString>
#include <QVariant>

// Texts and data-hub readings shared by the harmonic lists and the standard
// value lists beside them. Channels are 0 to 7 for the elements and 8 to 10
// for the wiring groups ΣA to ΣC.
namespace NumericHarmonicText {

// The functions whose lists carry an hdf column, and the hdf code of each.
constexpr int HdfCodeOffset = 14;
bool hasHdf(int function);

// The harmonic records channel `channel` holds: DC, the orders, then the
// Total as its last record; 0 for a channel without records.
int harmonicCount(int channel);
// The measured minimum and maximum order (0 and 500 before a configuration).
void harmonicOrderRange(int *minimum, int *maximum);
bool isOrderInRange(int order);

// One harmonic value of function 36 to 52 as the lists show it: ranged values
// by their channel's range, λ by the resolution, angles with two decimals,
// the rest by their size.
QString valueText(double value, int function, int channel);
// An hdf (percent) or distortion value: number and prefix, no unit.
QString percentText(double value);
// The item's name with its channel in place of "(*)" and its unit after it:
// "U1(V)", "IΣB(A)".
QString itemTitle(int function, int channel);

// The range-driven reading of a channel (padded, no blank before the prefix,
// no unit); "------" while no numeric window exists.
QString measureText(double value, int channel, int kind);

// The power-factor text: "Error" above 1 in magnitude or for NaN, else the
// number with one decimal less than the display resolution.
QString lambdaText(float lambda);
// The power-calculation mode's power record index (0 to 2).
int powerRecordIndex();

// One item of a harmonic list with what its cells read from the data hub
// when the view asks: its function and channel, the channel's record count
// and the measured order range.
class ListItem
{
public:
    ListItem(int function, int channel);

    QString headerValueText() const { return itemTitle(m_function, m_channel); }
    QString headerHdfText() const;
    QString totalText() const;
    QString dcValueText() const;
    QString dcHdfText() const;
    // Order 1 to 500; the double list also asks the analyzer whether the
    // order lies in its measured range.
    QString orderValueText(int order, bool checkMeasuredRange) const;
    QString orderHdfText(int order, bool checkMeasuredRange) const;

private:
    bool hasOrder(int order, bool checkMeasuredRange) const;
    bool hasDc() const { return m_count != 0 && m_minimumOrder == 0; }
    bool isGroup() const;

    int m_function;
    int m_channel;
    int m_count;
    int m_minimumOrder = 0;
    int m_maximumOrder = 0;
};

// The lists' font family; an unset pixel size or weight keeps the default.
inline const QString ListFontFamily = QStringLiteral("微软雅黑");
constexpr int BoldWeight = 75;
constexpr int ListFontPixelSize = 14;
QFont listFont(const QString &family, int weight, int pixelSize);
// What a list cell gives for the roles beside its text: the font, centred
// alignment, a white background; an invalid value for any other role.
QVariant styleRoleData(int role, const QFont &font);

} // namespace NumericHarmonicText
