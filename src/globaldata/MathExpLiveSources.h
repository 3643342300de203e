#pragma once

#include "MathExpSources.h"

#include <functional>

// What expression analysis reads of the running program: the item table,
// the live analyzer's values and motor mode, the formula constants from the
// settings and, once the wave model provides them, its wave points.
class MathExpLiveSources : public MathExpSources
{
public:
    using WavePointSource = std::function<bool(int waveIndex, int point, bool maximum, double *value)>;

    static MathExpLiveSources *instance();
    // Makes the live sources the ones every analyser reads.
    static void install();

    void setWavePointSource(WavePointSource source) { m_wavePoints = std::move(source); }

    int itemIdByName(const QString &displayName) const override;
    QString itemExpressionName(int item) const override;
    int motorMode() const override;
    QString constantText(int index) const override;
    bool basicItemValue(int row, int item, int order, float *value) const override;
    bool wavePoint(int waveIndex, int point, bool maximum, double *value) const override;

private:
    MathExpLiveSources() = default;

    WavePointSource m_wavePoints;
};
