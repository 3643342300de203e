#pragma once

#include "BaseMotorSetting.h"
#include "MenuMotorCalculate.h"
#include "MotorTorqueWidget.h"

#include <QLatin1String>
#include <QPointer>
#include <QString>

class ComboBox;
class LineEdit;
class QButtonGroup;
class QStackedWidget;
class Switch;

// The logic of one motor's torque input: fills the bound torque form from the
// settings store and turns each change the form reports into the stored
// value, the motor model's copy and the instrument command of the motor's
// TORQue group. The twins differ only in the input number and in the analog
// channel that serves the input: the voltage channel for motor 1, the current
// channel (under the number 2) for motor 2.
class MenuMotorTorqueBase : public BaseMotorSetting
{
    Q_OBJECT

public:
    explicit MenuMotorTorqueBase(QObject *parent = nullptr);
    // The calculator is a window of its own and goes with its menu.
    ~MenuMotorTorqueBase() override;

    // Binds the torque form, connects it and loads the settings: -1 for a
    // null widget or one that is no torque form, else 0.
    int setWidget(QWidget *widget) override;
    // Stores the input's default unit, auto range, ranges and pulse range;
    // the form, the model and the instrument are left alone.
    virtual void resetSettings();
    // Selects in the range box the range stored for the sensor type.
    virtual void updateRangeBox();

    // Imposes an auto-range status (0 on, 1 off) on the switch and the
    // channel; the range box keeps its state and nothing is sent.
    void setAutoRangeStatus(int status);
    void retranslate();
    MenuMotorCalculate *calculator() const { return m_calculator; }
    MotorTorqueWidget *form() const { return m_form; }

    // The write operations of input n (1 or 2): each stores the value and
    // sends its command.
    void writeRatio(int n, const QString &text);
    void writeLinearScaleA(int n, const QString &text);
    void writeLinearScaleB(int n, const QString &text);
    void writeLinearScale(int n, F32 a, F32 b);
    void writePulseRangeUpper(int n, const QString &text);
    void writePulseRangeLower(int n, const QString &text);
    void writeRatedUpper(int n, const QString &text);
    void writeRatedLower(int n, const QString &text);
    void writeRatedFreqUpper(int n, const QString &text);
    void writeRatedFreqLower(int n, const QString &text);

public slots:
    virtual void slotComboxAnalogAutoRangeChange(bool bCheck);
    virtual void slotComboxAnalogRangeChange(int index);
    virtual void slotComboxLineFilterChange(int index);
    virtual void slotWriteRatioValue(const QString &text);
    virtual void slotWriteUnitValue(const QString &text);
    virtual void slotWriteLineA(const QString &textA);
    virtual void slotWriteLineB(const QString &textB);
    virtual void slotWriteLineA_LineBValue(F32 textA, F32 textB);
    virtual void slotWritePulseUpperRangeValue(const QString &text);
    virtual void slotWritePulseLowerRangeValue(const QString &text);
    virtual void slotWritePulseRatedFreqLowerValue(const QString &text);
    virtual void slotWritePulseRatedFreqUpperValue(const QString &text);
    virtual void slotWritePulseRangeLowerValue(const QString &text);
    virtual void slotWritePulseRangeUpperValue(const QString &text);
    virtual void slotUpdateComboxAnalogRangeDisplay();
    virtual int getSettingIndex() const = 0;

    void slotCalculateProcess();
    void slotSensorModeChange(int index);
    void slotCloseCalculate();

public:
    // Switches the input between analog (0) and pulse (1); the form shows
    // the page already.
    virtual void applySensorMode(int index);
    // Fills the form from the settings store; nothing is sent.
    virtual void loadSettings();

signals:
    void sigClosed(int index);
    void sigSizeChanged();

protected:
    static constexpr int AnalogType = 1;
    static constexpr int PulseType = 2;
    static constexpr int AutoRangeOn = 0;
    static constexpr int AutoRangeOff = 1;

    // The analog channel of the input. A status, range or filter handed to
    // the model with `store` is also kept in the settings store (motor 1's
    // model stores every one itself).
    virtual QString autoRangeKey() const = 0;
    virtual QString rangeKey() const = 0;
    virtual QString pulseRangeKey() const = 0;
    virtual QString lineFilterKey() const = 0;
    virtual void passAutoRangeStatus(int status, bool store) = 0;
    virtual void passRangeIndex(int index, bool store) = 0;
    virtual void passLineFilterIndex(int index, bool store) = 0;
    // The range index the channel takes when the input turns to pulse.
    virtual int pulseModeRangeIndex() const = 0;
    // The auto-range status assumed when none is stored and the input turns to analog.
    virtual int defaultAnalogStatus() const = 0;
    // Loading hands the whole channel (filter, status and range) to the
    // model, for the pulse type as for the analog one.
    virtual bool loadsWholeChannel() const = 0;

    // Creates the calculator of the mode and connects it; the twins' constructors call it.
    void createCalculator(int mode);
    QString inputKey(QLatin1String format) const;
    int storedInt(const QString &key, int defaultValue) const;
    // A stored range or line-filter index, the default when it is none of the box's.
    int storedRangeIndex(const QString &key, int defaultValue) const;
    int storedLineFilterIndex(const QString &key) const;
    // The ten field texts as the store holds them (steps that come before and
    // after the channel in loading).
    void showStoredTexts();
    void showStoredRatedTexts();
    // Checks sensor button t - 1 and shows its page; other types change nothing.
    void showSensorType(int type);
    // Checks or unchecks the switch, announced, and leaves the range box
    // enabled only while the automatic range is off.
    void showAutoRange(int status, bool enableBox);
    void selectRangeQuietly(int index);
    void checkSensorButton(int index);
    void sendSensorType(int index);

    // Null again when the form goes; every operation on the controls asks it first.
    QPointer<MotorTorqueWidget> m_form;
    // The calculator takes the main window as its parent and goes with it.
    QPointer<MenuMotorCalculate> m_calculator;
    QStackedWidget *m_stackedWidget = nullptr;
    QButtonGroup *m_sensorModeGroup = nullptr;
    Switch *m_autoRangeSwitch = nullptr;
    ComboBox *m_analogRangeBox = nullptr;
    ComboBox *m_lineFilterBox = nullptr;
    LineEdit *m_ratioEdit = nullptr;
    LineEdit *m_unitEdit = nullptr;
    LineEdit *m_scaleAEdit = nullptr;
    LineEdit *m_scaleBEdit = nullptr;
    LineEdit *m_rangeUpEdit = nullptr;
    LineEdit *m_rangeLowEdit = nullptr;
    LineEdit *m_ratedUpEdit = nullptr;
    LineEdit *m_ratedLowEdit = nullptr;
    LineEdit *m_freqUpEdit = nullptr;
    LineEdit *m_freqLowEdit = nullptr;

private:
    // One value of a pair (pulse range, rated torque, rated frequency): the
    // field, its key and load default, the partner the order is checked
    // against, and the command with the value's place in it.
    struct PairedValue
    {
        LineEdit *MenuMotorTorqueBase::*edit;
        QLatin1String keyFormat;
        const char *defaultText;
        bool isUpper;
        LineEdit *MenuMotorTorqueBase::*partnerEdit;
        QLatin1String partnerKeyFormat;
        const char *partnerDefault;
        // A pulse range value: checked against the partner field's current
        // text and handed to the model. The rated values are checked against
        // the partner's stored value as the panel shows it.
        bool isPulseRange;
        const char *command;
        bool ownPlaceFirst;
        // The command's other place: the stored value of that field as the
        // panel shows it.
        LineEdit *MenuMotorTorqueBase::*otherEdit;
        QLatin1String otherKeyFormat;
        const char *otherDefault;
    };
    static const PairedValue PulseRangeUpper;
    static const PairedValue PulseRangeLower;
    static const PairedValue RatedUpper;
    static const PairedValue RatedLower;
    static const PairedValue RatedFreqUpper;
    static const PairedValue RatedFreqLower;

    void takeFormControls();
    void connectForm();
    // A stored value as its field shows it: read as a number (the default
    // when missing or no number), in the field's range, with its decimals.
    QString shownStoredValue(LineEdit *edit, const QString &key, const char *defaultText) const;
    void showStoredValue(LineEdit *edit, QLatin1String keyFormat, const char *defaultText);
    // A handed-in text, "%" signs dropped, as its field shows it; empty when
    // it reads as no number (or no form is bound).
    QString checkedFieldText(LineEdit *edit, const QString &text) const;
    void writePaired(int n, const PairedValue &value, const QString &text);
};
