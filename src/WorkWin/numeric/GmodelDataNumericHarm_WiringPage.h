#pragma once

#include "NumericHarmonicTableModel.h"

// The standard values of one wiring group beside a harmonic list: rms values,
// powers, power factor and the phase differences of its inputs, a label
// column and a value column.
class GmodelDataNumericHarm_WiringPage : public NumericHarmonicStdModel
{
    Q_OBJECT

public:
    // `group` 1 to 3 for ΣA to ΣC.
    explicit GmodelDataNumericHarm_WiringPage(int group, QObject *parent = nullptr);

    int group() const { return m_group; }
    QString labelText(int row) const override;
    QString valueText(int row) const override;

private:
    int m_group;
};
