#pragma once

#include <QMap>
#include <QRgb>
#include <QString>
#include <QStringList>
#include <QVector>

// The replay's constant tables: trace colours, the measurement functions of
// each replay table page, the row labels of the page tables and the transport
// bar's lookups. Built once at program start and never written afterwards, so
// any thread reads them without locking.

// The wave plot's trace colours (0xRRGGBB, top byte zero), colour index 0 to 63.
extern const QVector<QRgb> traceColorTable;

// Per replay table page (0 to 8) the measurement function codes its values come from.
extern const QVector<QVector<int>> pageItemGroups;

// Row labels of the replay table's tables: text 0 labels the top-left cell,
// text i labels row i. "%1" in the harmonic lists stands for the order.
extern const QStringList basicRowLabels;
extern const QStringList peakRowLabels;
extern const QStringList efficiencyRowLabels;
extern const QStringList motorRowLabels;
extern const QStringList deltaRowLabels;
extern const QStringList phaseRowLabels;
extern const QStringList sequenceRowLabels;
extern const QStringList userDefineRowLabels1;
extern const QStringList userDefineRowLabels2;
extern const QStringList harmonicRowLabels;
extern const QStringList impedanceRowLabels;
extern const QStringList distortionRowLabels;
extern const QStringList integrationRowLabels;

// Speed ratio of continuous playback by its text; value() of an unknown text is 0.0.
extern const QMap<QString, double> zoomFactorMap;
// Seconds per division of the wave plot by its text; value() of an unknown text is 0.0.
extern const QMap<QString, double> timeDivMap;

namespace ReplayCatalogue {

// Text of a harmonic order in item names and row labels: "DC" for order 0,
// else the order in decimal.
QString harmonicOrderText(int order);

// The item name a row label files its value under: the label with "%1"
// replaced by the order text, up to its first blank.
QString rowItemName(const QString &rowLabel, int order);

} // namespace ReplayCatalogue
