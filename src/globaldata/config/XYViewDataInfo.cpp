/*
 * Manages the one series behind an X-Y handle. The constructors, assignment and setType() create a
 * series of the needed kind, and setSeries() refuses null, so the accessors can use the pointer
 * without testing it.
 */
#include "XYViewDataInfo.h"

#include <QtGlobal>

XYViewDataInfo::XYViewDataInfo(int itemIndex)
    : m_series(new F32VariantData(itemIndex))
{
}

XYViewDataInfo::XYViewDataInfo(const XYViewDataInfo &other)
    : m_series(makeSeries(other.seriesType(), other.m_series->itemIndex()))
{
    *m_series = *other.m_series;
}

XYViewDataInfo::~XYViewDataInfo() = default;

XYViewDataInfo &XYViewDataInfo::operator=(const XYViewDataInfo &other)
{
    if (this == &other)
        return *this;
    // Assigning a series also copies its type number. The object must therefore be of the matching
    // class first, or its type and its virtual reset() would disagree.
    if (seriesType() != other.seriesType())
        m_series = makeSeries(other.seriesType(), other.m_series->itemIndex());
    *m_series = *other.m_series;
    return *this;
}

void XYViewDataInfo::setSeries(VariantDataBase *series)
{
    if (!series) {
        qWarning("An X-Y series handle cannot hold no series");
        return;
    }
    // The old series is deleted here, so pointers obtained from series() end with it; the argument
    // must not be the series already held.
    m_series.reset(series);
}

void XYViewDataInfo::setType(int type, int itemIndex)
{
    if (type == seriesType())
        return;
    // The fresh series starts from its initial scale with no samples; nothing of the old one is
    // carried over.
    m_series = makeSeries(type, itemIndex);
}

float XYViewDataInfo::sampleAt(unsigned i) const
{
    const QVector<float> &samples = m_series->samples();
    // The index is unsigned, so a negative number passed in wraps to a huge one and also yields 0.
    return i < unsigned(samples.size()) ? samples.at(int(i)) : 0.0f;
}

std::unique_ptr<VariantDataBase> XYViewDataInfo::makeSeries(int type, int itemIndex)
{
    if (type == VariantDataBase::U64Series)
        return std::make_unique<U64VariantData>(itemIndex);
    return std::make_unique<F32VariantData>(itemIndex);
}
