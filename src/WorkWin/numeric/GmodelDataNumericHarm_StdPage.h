#pragma once

#include "NumericHarmonicTableModel.h"

// The standard values of one element beside a harmonic list: its PLL
// frequency, rms values, powers, power factor, phase and distortion factors,
// a label column and a value column.
class GmodelDataNumericHarm_StdPage : public NumericHarmonicStdModel
{
    Q_OBJECT

public:
    // `element` 0 to 7.
    explicit GmodelDataNumericHarm_StdPage(int element, QObject *parent = nullptr);

    int element() const { return m_element; }
    QString labelText(int row) const override;
    QString valueText(int row) const override;
    // The label of the PLL row for a PLL source (0 to 15 inputs, 16 the external clock).
    static QString pllLabel(int element, quint32 source);

private:
    QString rawValueText(int row) const;
    QString pllValueText() const;

    int m_element;
};
