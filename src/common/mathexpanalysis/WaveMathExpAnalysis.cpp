#include "WaveMathExpAnalysis.h"
#include "MathExpSources.h"

namespace {

constexpr int SpeedPattern = 0;
constexpr int TorquePattern = 1;
constexpr int MotorRow = 7;
constexpr int ElementCount = 8;

} // namespace

void WaveMathExpAnalysis::initPatternList()
{
    // The two motor patterns must stay first, because SpeedPattern and TorquePattern are their
    // positions here.
    m_patternList << QStringLiteral("\\bSPEED1\\b") << QStringLiteral("\\bTORQUE1\\b");
    for (int element = 1; element <= ElementCount; ++element)
        m_patternList << QStringLiteral("\\bU%1\\b").arg(element);
    for (int element = 1; element <= ElementCount; ++element)
        m_patternList << QStringLiteral("\\bI%1\\b").arg(element);
}

bool WaveMathExpAnalysis::analysisItem(ExpItemInfo *record, const QString &reference)
{
    const int pattern = matchingPattern(reference);
    if (pattern < 0)
        return false;
    const int waveIndex = m_waveIndexMap.value(reference.toUpper(), 0);
    if (pattern == SpeedPattern || pattern == TorquePattern) {
        const MathExpSources *source = sources();
        const int id = source ? source->itemIdByName(pattern == SpeedPattern ? QStringLiteral("Speed1")
                                                                             : QStringLiteral("Torque1"))
                              : -1;
        // Without a source the id is -1, so this test returns before the null source is used.
        if (id < 0 || !reference.contains(source->itemExpressionName(id), Qt::CaseInsensitive))
            return false;
        record->itemId = id;
        record->row = MotorRow;
    }
    record->kind = WaveChannelItem;
    record->waveIndex = waveIndex;
    return true;
}
