#pragma once

#include <QVariant>
#include <QVector>

// One X-Y item's data: the sample array and the scale record (upper and lower
// end of the axis, their span and the item's present value). The kinds differ
// in the type of their scale values: 32-bit floats, or unsigned 64-bit
// millisecond counts for the integration time. Copies are deep: a series
// never shares its sample array, so that refilling one never makes the other
// allocate.
class VariantDataBase
{
public:
    enum SeriesType { FloatSeries = 0, U64Series = 1 };

    explicit VariantDataBase(int itemIndex);
    VariantDataBase(const VariantDataBase &other);
    // Copies type, item, values and samples into this series' own storage.
    VariantDataBase &operator=(const VariantDataBase &other);
    virtual ~VariantDataBase() = default;

    // Sets the kind's type and initial values and empties the samples,
    // keeping their capacity.
    virtual void reset() = 0;

    int seriesType() const { return m_seriesType; }
    int itemIndex() const { return m_itemIndex; }
    void setItemIndex(int itemIndex) { m_itemIndex = itemIndex; }

    QVariant upperValue() const { return m_upperValue; }
    QVariant lowerValue() const { return m_lowerValue; }
    QVariant spanValue() const { return m_spanValue; }
    QVariant presentValue() const { return m_presentValue; }
    void setUpperValue(const QVariant &value) { m_upperValue = value; }
    void setLowerValue(const QVariant &value) { m_lowerValue = value; }
    void setSpanValue(const QVariant &value) { m_spanValue = value; }
    void setPresentValue(const QVariant &value) { m_presentValue = value; }

    QVector<float> &samples() { return m_samples; }
    const QVector<float> &samples() const { return m_samples; }

protected:
    // What reset() does for a kind.
    void resetTo(SeriesType type, const QVariant &upper, const QVariant &span);

private:
    int m_seriesType = FloatSeries;
    QVariant m_upperValue;
    QVariant m_lowerValue;
    QVariant m_spanValue;
    QVariant m_presentValue;
    QVector<float> m_samples;
    int m_itemIndex = 0;
};

// The series of every measurement function whose values are floats.
class F32VariantData : public VariantDataBase
{
public:
    static constexpr float InitialUpper = 100000.0f;

    explicit F32VariantData(int itemIndex);
    void reset() override;
};

// The series of the integration time: scale values in milliseconds.
class U64VariantData : public VariantDataBase
{
public:
    // 10000 h 59 min 59 s.
    static constexpr quint64 InitialUpperMs = 36003599000ULL;

    explicit U64VariantData(int itemIndex);
    void reset() override;
};
