/*
 * Produces the lists that show measured values without limits or verdicts. The first page pairs
 * each harmonic with the interharmonic group above it, the second lists the higher frequency
 * bands, and both put dc in row 0. The selected list object decides whether voltages or currents
 * are read, and the headers come from the same choice.
 */
#include "GmodelDataIECListviewNone.h"

#include "GcfgDataIecHarmonic.h"
#include "ValueFormat.h"

namespace {
using Iec = GcfgDataIecHarmonic;

// List objects 0 to 7 are the voltages of elements 1 to 8, from 8 on the currents.
bool listsVoltage(const Iec &model)
{
    return model.getListObjectIndex() < unsigned(Iec::ElementCount);
}

// The pointer leads into the model's live values, so it must not outlive the model, and each
// slotDataUpdate changes what it shows.
const float *harmonicsOf(const Iec &model)
{
    return listsVoltage(model) ? model.liveValues().uHarmonics : model.liveValues().iHarmonics;
}

const float *interHarmonicsOf(const Iec &model)
{
    return listsVoltage(model) ? model.liveValues().uInterHarmonics : model.liveValues().iInterHarmonics;
}

const float *bandsOf(const Iec &model)
{
    return listsVoltage(model) ? model.liveValues().uBands : model.liveValues().iBands;
}

const QString DcText = QStringLiteral("dc");
// The bands are centred at f0 x (BandFirstMultiple + BandStep x k).
constexpr int BandFirstMultiple = 42;
// At a fundamental of 50 Hz, band 0 is centred at 2100 Hz and band 1 at 2300 Hz.
constexpr int BandStep = 4;
} // namespace

GmodelDataIECListviewNone_pageOne::GmodelDataIECListviewNone_pageOne(QObject *parent)
    : IecListModel(Rows, Columns, CompactPointSize - 1, parent)
{
}

QString GmodelDataIECListviewNone_pageOne::cellText(int row, int column) const
{
    const Iec *model = iec();
    if (!model || row < 0 || row >= Rows || column < 0 || column >= Columns)
        return QString();
    const bool evenHalf = column >= Columns / 2;
    // The left half of row 0 would be order -1, so it stays blank.
    if (row == 0 && !evenHalf)
        return QString();
    // Row 0's right half is the dc component, order 0.
    const int order = evenHalf ? 2 * row : 2 * row - 1;
    const int f0 = fundamentalHz();
    const Iec::LiveValues &live = model->liveValues();
    switch (column % (Columns / 2)) {
    case 0:
        return row == 0 ? DcText : numberText(order);
    case 1:
        return valueText(harmonicsOf(*model), unsigned(order), live.harmonicCount, IecMeasure::HarmonicEntries);
    // For order 3 at 50 Hz this is 3 * 50 + 25 = 175 Hz; row 0 gives 25 Hz, between dc and the
    // fundamental.
    case 2:
        // The interharmonic group between this order and the next.
        return numberText(order * f0 + f0 / 2);
    default:
        // Checked against the interharmonic count, not the harmonic one, since the two are loaded
        // separately.
        return valueText(interHarmonicsOf(*model), unsigned(order), live.interHarmonicCount,
                         IecMeasure::HarmonicEntries);
    }
}

QString GmodelDataIECListviewNone_pageOne::headerText(int column) const
{
    const Iec *model = iec();
    switch (column % (Columns / 2)) {
    case 0:
        return tr("Order");
    case 1:
        return model ? model->harmonicHeaderText() : QString();
    case 2:
        return tr("Freq[Hz]");
    default:
        return model ? model->interHarmonicHeaderText() : QString();
    }
}

GmodelDataIECListviewNone_pageTwo::GmodelDataIECListviewNone_pageTwo(QObject *parent)
    : IecListModel(Rows, Columns, CompactPointSize, parent)
{
}

QString GmodelDataIECListviewNone_pageTwo::cellText(int row, int column) const
{
    const Iec *model = iec();
    if (!model || row < 0 || row >= Rows || column < 0 || column >= Columns)
        return QString();
    // The dc line occupies row 0, so the bands start one row lower.
    if (row == 0) {
        if (column < 2)
            return QString();
        // The dc value stands whatever the count says.
        return column == 2 ? DcText : formatValueWithUnit(double(harmonicsOf(*model)[0]), QString());
    }
    // Row 1 holds bands 0 and 1, row 2 bands 2 and 3: the left pair of columns subtracts 2, the
    // right pair 1.
    const int band = 2 * row - (column < 2 ? 2 : 1);
    if (column % 2 == 0)
        return numberText(fundamentalHz() * (BandFirstMultiple + BandStep * band));
    return valueText(bandsOf(*model), unsigned(band), model->liveValues().bandCount, IecMeasure::BandEntries);
}

QString GmodelDataIECListviewNone_pageTwo::headerText(int column) const
{
    if (column % 2 == 0)
        return QStringLiteral("Frequency[Hz]");
    const Iec *model = iec();
    // Band values carry the same title as harmonics, with the list object's letter, number and
    // unit.
    return model ? model->harmonicHeaderText() : QString();
}
