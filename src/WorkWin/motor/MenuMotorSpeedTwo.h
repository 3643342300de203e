#pragma once

#include "BaseMotorSetting.h"

#include <QPointer>

class MotorSpeedWidget;

// The speed input of motor 2, a pulse input only: ratio, unit, pulse range
// and pulses per revolution on a form kept in the pulse-only layout.
class MenuMotorSpeedTwo : public BaseMotorSetting
{
    Q_OBJECT

public:
    static constexpr int Motor = 2;

    explicit MenuMotorSpeedTwo(QObject *parent = nullptr);

    int init() override;
    // Binds the motor 2 speed form and runs init; -1 for a null widget.
    int setWidget(QWidget *widget) override;

    void loadSettings();
    void retranslate();

    void writeRatio(int n, const QString &text);
    void writePulseRangeUpper(int n, const QString &text);
    void writePulseRangeLower(int n, const QString &text);
    void writePulsePerCycle(int n, const QString &text);

public slots:
    void onRatioChange(const QString &text);
    void onUnitChange(const QString &text);
    void onPulseUpChange(const QString &text);
    void onPulseLowerChange(const QString &text);
    void onPerCycleChange(const QString &text);

private:
    void showTitle();
    void connectForm();

    QPointer<MotorSpeedWidget> m_form;
};
