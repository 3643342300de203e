/*
 * Connects expression analysis to the running program by forwarding each request to the item
 * table, the analyzer, the settings or the wave-point callback. The single object is created on
 * first use and registered by install(), which has to run before an expression needs these
 * sources.
 */
#include "MathExpLiveSources.h"

#include "GPowerAnalyzer.h"
#include "GpckDataBasicItem.h"
#include "MathExpAnalysis.h"
#include "SettingsAccess.h"
#include "WaveOperationKeys.h"

MathExpLiveSources *MathExpLiveSources::instance()
{
    static MathExpLiveSources sources;
    return &sources;
}

void MathExpLiveSources::install()
{
    MathExpAnalysis::setSources(instance());
}

int MathExpLiveSources::itemIdByName(const QString &displayName) const
{
    return GpckDataBasicItem::instance()->itemIdByName(displayName);
}

QString MathExpLiveSources::itemExpressionName(int item) const
{
    return GpckDataBasicItem::instance()->itemExpressionName(item);
}

int MathExpLiveSources::motorMode() const
{
    return GPowerAnalyzer::instance()->motorMode();
}

QString MathExpLiveSources::constantText(int index) const
{
    return SettingsAccess::value(WaveOperationKeys::constantKey(index), WaveOperationKeys::defaultConstant(index))
        .toString();
}

bool MathExpLiveSources::basicItemValue(int row, int item, int order, float *value) const
{
    quint64 time = 0;
    int isTime = 0;
    // The row serves as the key's channel. The time stamp is dropped, and a result flagged as a
    // time is refused even when the read succeeded.
    const bool ok = GPowerAnalyzer::instance()->getBasicItemData({row, item, order}, &time, value, &isTime);
    return ok && isTime != 1;
}

bool MathExpLiveSources::wavePoint(int waveIndex, int point, bool maximum, double *value) const
{
    // Tests the callback first, because calling an empty std::function throws; without one the
    // point is simply unavailable.
    return m_wavePoints && m_wavePoints(waveIndex, point, maximum, value);
}
