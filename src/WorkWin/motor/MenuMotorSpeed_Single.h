#pragma once

#include "BaseMotorSetting.h"
#include "MenuMotorCalculate.h"

#include <QPointer>

class MotorSpeedWidget;

// The speed input of motor 1: analog (auto range, range, line filter, linear
// scale with its calculator) or pulse (pulse range, pulses per revolution),
// ratio and unit. It fills its form from the settings store and turns each
// entry the form reports into the stored value and the instrument command.
class MenuMotorSpeed_Single : public BaseMotorSetting
{
    Q_OBJECT

public:
    static constexpr int Motor = 1;
    // Sensor types as stored; the button id and the page are the type - 1.
    static constexpr int AnalogSensor = 1;
    static constexpr int PulseSensor = 2;
    // Auto-range statuses as stored (the AUTO command takes the opposite).
    static constexpr int AutoRangeOn = 0;
    static constexpr int AutoRangeOff = 1;

    explicit MenuMotorSpeed_Single(QObject *parent = nullptr);
    ~MenuMotorSpeed_Single() override;

    int init() override;
    // Binds the motor 1 speed form and runs init; -1 for a null widget.
    int setWidget(QWidget *widget) override;

    void loadSettings();
    // Shows the status on the switch, tells the motor model and stores it;
    // the range box and the instrument are left alone.
    void setAutoRangeStatus(int status);
    void retranslate();
    MenuMotorCalculate *calculator() const { return m_calculator; }

signals:
    void sigClosed(int index);
    void sigSizeChanged();

public slots:
    void onMotorModeChanged(int mode);
    void slotSensorModeChange(int index);
    void slotComboxAnalogAutoRangeChange(bool bCheck);
    void slotComboxAnalogRangeChange(int index);
    void slotComboxLineFilterChange(int index);
    void slotWriteRatioValue(const QString &text);
    void slotWriteUnitValue(const QString &text);
    void slotWriteLineA(const QString &textA);
    void slotWriteLineB(const QString &textB);
    void slotWriteLineA_LineBValue(F32 textA, F32 textB);
    void slotWritePulseUpperRangeValue(const QString &text);
    void slotWritePulseLowerRangeValue(const QString &text);
    void slotWriteSpeedPulsePerCycleValue(const QString &text);
    void slotUpdateComboxAnalogRangeDisplay();
    void slotCalculateProcess();
    void slotCloseCalculate();

private:
    void applyStoredSensorType();
    void loadLineFilter();
    // The stored range and status of the analog front end: those of the
    // analog sensor, or the parked ones while the sensor is pulse.
    void loadAnalogFrontEnd(int sensorType);
    void connectForm();
    // Writes a linear-scale value that reads as a number.
    void writeLinearScale(const QString &text, QLatin1String key, const char *command);

    QPointer<MotorSpeedWidget> m_form;
    QPointer<MenuMotorCalculate> m_calculator;
};
