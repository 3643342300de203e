#pragma once

#include "ElementRangeHost.h"
#include "RangeWindowData.h"

#include <QWidget>

// The input-range window of the elements. It keeps each element's auto-range
// switches for voltage and current in the settings store; the main window
// owns it and shows it from the measure button. The display models reach its
// ranges as their ElementRangeHost.
class RangeWindow : public QWidget, public ElementRangeHost
{
    Q_OBJECT

public:
    enum Quantity {
        Voltage = 0,
        Current = 1,
    };
    static constexpr int ElementCount = 8;

    explicit RangeWindow(QWidget *parent = nullptr);
    ~RangeWindow() override;

    RangeWindowData *data() const { return m_data; }

    // The range window the main window made, null before it exists.
    static RangeWindow *current();

    // The present voltage and current range of element 0 to 7 as the
    // instrument's configuration reports it (volts, amperes; not scaled);
    // 0 where none is known. Always true.
    bool getRange(int element, float *voltage, float *current) const override;

    // The configured ranges, each doubled when the element's crest factor is 3.
    bool getAxisRange(int element, float *voltage, float *current) const;
    // Voltage range x VT x |crest factor|; current range x CT x (sensor ratio
    // with the external sensor on) x |crest factor|. Always true.
    bool getScaledPeakRange(int element, float *voltage, float *current) const override;
    // The element's scaling switch, "Element%1/POWER/SCalingSwitch".
    bool getScalingSwitch(int element) const override;
    // The crest factor the instrument reports for the element (3, 6, or -6 for
    // its "6A" setting); 0 for an absent element.
    float crestFactor(int element) const { return getElementCrestFactor(element); }

    // The element's configuration as last reported; 0 (false) when absent.
    static float getElementVT(int element);
    static float getElementCT(int element);
    static float getElementSF(int element);
    static bool isElementScalingOn(int element);
    static float getElementCrestFactor(int element);
    float voltageRatio(int element) const override { return getElementVT(element); }
    float currentRatio(int element) const override { return getElementCT(element); }
    float sensorRatio(int element) const override { return getElementSF(element); }
    bool isSensorOn(int element) const override { return isElementScalingOn(element); }

    // Element index 0 to 7; other indexes change nothing.
    void setAutoRange(int element, Quantity quantity, bool on);
    static bool isAutoRange(int element, Quantity quantity);

    // No scaling switches exist yet, so none is on.
    bool isAnyScalingOn() const { return false; }

public slots:
    // Brings the controls in line with the stored data.
    void reload();
    void retranslate();

signals:
    void scalingChanged();
    void autoRangeChanged(int element, int quantity, bool on);

private:
    // Made without a parent here, deleted by the destructor.
    RangeWindowData *m_data;
};
