#include "RangeWindowData.h"

#include "GPowerAnalyzer.h"
#include "GsysElementNormal.h"

#include <QStringList>

namespace {
// The low bits of a range word index the element's range list.
constexpr unsigned RangeWordIndexMask = 0xFu;

float listEntry(const QStringList &list, unsigned rangeWord)
{
    const int index = int(rangeWord & RangeWordIndexMask);
    return index < list.size() ? list.at(index).toFloat() : 0.0f;
}

const GsysElementNormal *presentElement(const GPowerAnalyzer *analyzer, int element)
{
    if (!analyzer->isChannelPresent(element) || !analyzer->isElementBitSet(element))
        return nullptr;
    return analyzer->elementObject(element);
}
} // namespace

float RangeWindowData::configVoltageRange(int element) const
{
    const GPowerAnalyzer *analyzer = GPowerAnalyzer::instance();
    const GsysElementNormal *object = presentElement(analyzer, element);
    return object ? listEntry(analyzer->voltageRangeTexts(element), object->boardConfig.voltageRangeCode) : 0.0f;
}

float RangeWindowData::configCurrentRange(int element) const
{
    const GPowerAnalyzer *analyzer = GPowerAnalyzer::instance();
    const GsysElementNormal *object = presentElement(analyzer, element);
    return object ? listEntry(analyzer->currentRangeTexts(element), object->boardConfig.currentRangeCode) : 0.0f;
}
