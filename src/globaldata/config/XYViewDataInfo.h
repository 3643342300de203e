#pragma once

#include "VariantDataBase.h"

#include <memory>

// The owning handle of one X-Y series, through which the data manager and the
// plotter hold their series: copies are deep, and a series of one kind can be
// exchanged for one of the other.
class XYViewDataInfo
{
public:
    explicit XYViewDataInfo(int itemIndex = 0);
    XYViewDataInfo(const XYViewDataInfo &other);
    // Takes a copy of the other's series. When both are of one kind the copy
    // goes into this handle's series, so that a steady stream of sets
    // allocates nothing; otherwise the series is replaced by one of the
    // other's kind.
    XYViewDataInfo &operator=(const XYViewDataInfo &other);
    ~XYViewDataInfo();

    // Takes ownership of the series; null is refused.
    void setSeries(VariantDataBase *series);
    VariantDataBase *series() { return m_series.get(); }
    const VariantDataBase *series() const { return m_series.get(); }

    // Replaces the series by a fresh one of that kind (1 unsigned 64-bit,
    // anything else float) unless it is of that kind already.
    void setType(int type, int itemIndex);

    void setUpperValue(const QVariant &value) { m_series->setUpperValue(value); }
    void setLowerValue(const QVariant &value) { m_series->setLowerValue(value); }
    void setSpanValue(const QVariant &value) { m_series->setSpanValue(value); }
    void setPresentValue(const QVariant &value) { m_series->setPresentValue(value); }
    QVariant upperValue() const { return m_series->upperValue(); }
    QVariant lowerValue() const { return m_series->lowerValue(); }
    QVariant spanValue() const { return m_series->spanValue(); }
    QVariant presentValue() const { return m_series->presentValue(); }

    // Sample i, or 0 past the end.
    float sampleAt(unsigned i) const;
    int sampleCount() const { return m_series->samples().size(); }
    bool isEmpty() const { return m_series->samples().isEmpty(); }
    int seriesType() const { return m_series->seriesType(); }

private:
    static std::unique_ptr<VariantDataBase> makeSeries(int type, int itemIndex);

    std::unique_ptr<VariantDataBase> m_series;
};
