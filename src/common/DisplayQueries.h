#pragma once

#include <QString>
#include <QtGlobal>

// The instrument's data queries of each display, each line ending in "\n".
namespace DisplayQueries {

inline const QString Wave = QStringLiteral(":BASical:DATA?\nSIGMa:BASical:DATA?\n:WAVE:DATA?\n");
inline const QString Vector =
    QStringLiteral(":BASical:DATA?\nSIGMa:BASical:DATA?\n:HARMonics:DATA? 1,1\n:VECT:DATA?\n");
inline const QString Trend =
    QStringLiteral(":BASical:DATA?\nSIGMa:BASical:DATA?\n:TRENd:DATA?\n:HARMonics:INFO?\n");
inline const QString IecHarmonic = QStringLiteral(":BASical:DATA?\n:IECHarmonic:DATA?\n");
inline const QString Fft = QStringLiteral(":BASical:DATA?\n:FFT:DATA?\n");
inline const QString Flicker = QStringLiteral(":BASical:DATA?\n:FLICker:DATA?\n");
inline const QString XY =
    QStringLiteral(":BASical:DATA?\nSIGMa:BASical:DATA?\n:XY:DATA?\n:HARMonics:INFO?\n");

constexpr int CycleFirstRecord = 0;
constexpr int CycleRecordCount = 20;

// The bar graph's query names its first harmonic order and its last order plus one.
QString bar(quint16 firstOrder, quint16 lastOrder);
QString cycle();

} // namespace DisplayQueries
