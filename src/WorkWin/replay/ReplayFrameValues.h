#pragma once

#include <QPair>
#include <QString>

// Number texts of the replay table: a value scaled to a unit prefix
// ("K", "M", … "Y") and written with five decimals.

// (scaled value, prefix); magnitudes below 1e-5 become 0.
QPair<double, QString> scaleToPrefix(double value);
// The scaled value with five decimals and its prefix; an infinite value is "inf" or "-inf".
QString prefixedValueText(double scaledValue, const QString &prefix);

namespace ReplayText {
// The text of an item that the file does not store.
inline QString notStored()
{
    return QStringLiteral("- - - - - -");
}
} // namespace ReplayText
