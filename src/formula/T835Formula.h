#pragma once

#include "Formula.h"
#include "GlobalDataTypes.h"

#include <QString>

// The formula engine of the math waves: binds the wave-math names (u_max1,
// i_min3, speed_max1, k2, ...) to the values of one wave point, defines the
// running averages and the guarded functions, and rewrites a user formula into
// its maximum and minimum forms. The names follow the live analyzer's present
// elements and motor card.
class T835Formula : public Formula
{
    Q_OBJECT

public:
    static constexpr int ElementCount = GlobalData::ElementCount;
    static constexpr int ConstantCount = 8;
    static constexpr int AverageWindowCount = 6;
    static constexpr int AverageStateCount = 2 * AverageWindowCount;

    struct WaveAverageState
    {
        double running = 0.0;
        int point = 0;
        int window = 0;
    };

    explicit T835Formula(QObject *parent = nullptr);

    // Defines the names at the first call; later calls define the variables
    // again when the present elements or the motor card have changed since.
    void defineParserItems() override;
    // Loads wave point `point` (0-1499) of every present element, and the
    // motor card's when it holds element 8's slot. Point 0 starts a pass over
    // the wave: the present elements and the constants K1-K8 (from the
    // settings) are read then, once per pass rather than at every point.
    void loadPointValues(int point) override;

    static QString maxExpression(const QString &formula);
    static QString minExpression(const QString &formula);

    // One math wave over the first `pointCount` points: each point's results
    // over the maxima and the minima, 0 where not finite. False, with the wave
    // left as it was, for an empty formula or one the parser refuses.
    bool computeWave(const QString &formula, WAVE_DATA_TYPE *wave, int pointCount);

private:
    enum ElementValue { VoltageMax, VoltageMin, CurrentMax, CurrentMin, ElementValueCount };
    enum PowerValue { PowerMax, PowerMin, PowerValueCount };

    void defineVariables(quint32 elementMask, bool motorInSlot8);
    void defineFunctions();
    void loadSources();
    void loadConstants();
    static QString boundForm(const QString &formula, const QString &suffix);
    static double runningAverage(void *state, double x);

    // Where a pass reads its points: the waves of the present elements, then
    // the motor card's in element 8's place; refreshed when a pass starts.
    struct WaveSource
    {
        int element;
        const WAVE_DATA_TYPE *voltage;
        const WAVE_DATA_TYPE *current;
    };

    double m_elementValues[ElementCount][ElementValueCount] = {};
    double m_powerValues[ElementCount][PowerValueCount] = {};
    WaveAverageState m_averages[AverageStateCount];
    double m_constants[ConstantCount] = {};
    bool m_definePending = true;
    // The present elements and the motor-card flag the variables were defined for.
    quint32 m_definedElementMask = 0;
    bool m_definedMotorInSlot8 = false;
    // The last formula computeWave was given, and its two forms joined.
    QString m_waveFormula;
    QString m_waveExpression;
    WaveSource m_sources[ElementCount + 1] = {};
    int m_sourceCount = 0;
    bool m_sourcesLoaded = false;
};
