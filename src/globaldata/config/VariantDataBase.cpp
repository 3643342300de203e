/*
 * Gives the two kinds of X-Y series their storage rules. Construction ends in the kind's own
 * reset(), which hands its type and initial scale to resetTo(); copy construction and assignment
 * share one path, the assignment operator.
 */
#include "VariantDataBase.h"

#include <algorithm>

VariantDataBase::VariantDataBase(int itemIndex)
    : m_itemIndex(itemIndex)
{
}

// The in-class initialisers have already given the members valid values, so assigning to the
// object here is well defined.
VariantDataBase::VariantDataBase(const VariantDataBase &other)
{
    *this = other;
}

VariantDataBase &VariantDataBase::operator=(const VariantDataBase &other)
{
    if (this == &other)
        return *this;
    m_seriesType = other.m_seriesType;
    m_itemIndex = other.m_itemIndex;
    m_upperValue = other.m_upperValue;
    m_lowerValue = other.m_lowerValue;
    m_spanValue = other.m_spanValue;
    m_presentValue = other.m_presentValue;
    // Element by element rather than sharing the array: the source is
    // refilled by the next packets, which must not have to detach it.
    m_samples.resize(other.m_samples.size());
    std::copy(other.m_samples.cbegin(), other.m_samples.cend(), m_samples.begin());
    return *this;
}

void VariantDataBase::resetTo(SeriesType type, const QVariant &upper, const QVariant &span)
{
    m_seriesType = type;
    m_upperValue = upper;
    m_spanValue = span;
    // The lower end carries the same value type as the kind's upper end and span.
    m_lowerValue = type == U64Series ? QVariant(quint64(0)) : QVariant(0.0f);
    m_presentValue = QVariant(0.0f);
    m_samples.resize(0);
}

F32VariantData::F32VariantData(int itemIndex)
    : VariantDataBase(itemIndex)
{
    // Virtual dispatch does not reach derived classes during construction, so the qualified name
    // states which reset() runs.
    F32VariantData::reset();
}

void F32VariantData::reset()
{
    resetTo(FloatSeries, QVariant(InitialUpper), QVariant(InitialUpper));
}

U64VariantData::U64VariantData(int itemIndex)
    : VariantDataBase(itemIndex)
{
    U64VariantData::reset();
}

void U64VariantData::reset()
{
    resetTo(U64Series, QVariant(InitialUpperMs), QVariant(InitialUpperMs));
}
