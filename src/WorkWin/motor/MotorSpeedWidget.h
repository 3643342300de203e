#pragma once

#include "MotorSpeedWidgetForm.h"

#include <QHash>
#include <QString>
#include <QWidget>

#include <array>

class LineEdit;
class QButtonGroup;
class QDoubleValidator;
class QIntValidator;

// The form of one motor's speed input. It writes no setting and sends no
// command: it checks and formats what the user enters, reports each accepted
// entry as a signal, and arranges itself for the sensor mode, the Item tab's
// content height included. The speed menus fill its controls directly.
class MotorSpeedWidget : public QWidget
{
    Q_OBJECT

public:
    // Layout codes of applySensorModeLayout.
    static constexpr int AnalogLayout = 0;
    static constexpr int PulseLayout = 1;
    static constexpr int PulseOnlyLayout = 2;
    // Form minimum heights and Item tab content heights by layout.
    static constexpr int AnalogFormHeight = 190;
    static constexpr int PulseFormHeight = 140;
    static constexpr int PulseOnlyFormHeight = 110;
    static constexpr int AnalogStackHeight = 110;
    static constexpr int PulseStackHeight = 60;
    static constexpr int AnalogContentHeight = 600;
    static constexpr int PulseContentHeight = 550;

    // The accepted range and the decimals of a numeric entry.
    struct NumberRule
    {
        double minimum;
        double maximum;
        int decimals;
    };
    static constexpr NumberRule RatioRule{0.0001, 99999.9999, 4};
    static constexpr NumberRule ScaleARule{0.001, 1000000.0, 3};
    static constexpr NumberRule ScaleBRule{-1000000.0, 1000000.0, 3};
    static constexpr NumberRule PulseRangeRule{0.0, 99999.9999, 4};
    static constexpr int PulseCountMinimum = 1;
    static constexpr int PulseCountMaximum = 9999;

    // The number a field's text stands for: 0 for text that is none.
    static double numberOrZero(const QString &text);

    explicit MotorSpeedWidget(QWidget *parent = nullptr);

    Ui_speedWidget &form() { return ui; }
    // Ids 0 (analogRadioBtn) and 1 (pulseRadioBtn).
    QButtonGroup *sensorModeGroup() const { return m_sensorModeGroup; }

    // Records the seven line edits' texts as the accepted ones: empty when
    // blank, else what each shows now.
    void saveEditTexts(bool blank);
    void applySensorModeLayout(int layout);
    // Captions in the language in force and both boxes refilled at their
    // first entry, without a signal of the form.
    void retranslate();

signals:
    void sigSensorModeChanged(int index);
    void sigSpeedUnitChanged(const QString &text);
    void sigSpeedRatiochanged(const QString &text);
    void sigAutoRangeStateChanged(bool state);
    void sigRangeChanged(int index);
    void sigScaleAChanged(const QString &text);
    void sigScaleBChanged(const QString &text);
    void sigLineFilterChanged(int index);
    void sigRangeUpChanged(const QString &text);
    void sigRangeLowerChanged(const QString &text);
    void sigSpeedPulseNChanged(const QString &text);
    void sigCalculateClicked();

private slots:
    void onSpeedRatiochanged();
    void onSpeedUnitChanged();
    void onScaleAChanged();
    void onScaleBChanged();
    void onRangeUpChanged();
    void onRangeLowerChanged();
    void onSpeedPulseNChanged();
    void onSensorModeChanged(int index);
    void onRangeChanged(int index);

private:
    using TextSignal = void (MotorSpeedWidget::*)(const QString &);
    // Which side of its partner a pulse range value must stay on.
    enum class Pairing { None, NotBelowPartner, NotAbovePartner };

    void fillComboBoxes();
    // False when the entry is to be dropped: an empty one gets the accepted
    // text back, one equal to it changes nothing.
    bool acceptEditText(LineEdit *edit, const QString &text);
    // Shows, records and reports the bound when the value lies beyond the
    // rule; true when it did.
    bool clampToRange(LineEdit *edit, double value, const NumberRule &rule, TextSignal signal);
    bool clampToIntRange(LineEdit *edit, int value);
    void enterNumber(LineEdit *edit, const NumberRule &rule, Pairing pairing, TextSignal signal);
    void accept(LineEdit *edit, const QString &text, TextSignal signal);

    Ui_speedWidget ui;
    QButtonGroup *m_sensorModeGroup;
    QDoubleValidator *m_ratioValidator;
    QDoubleValidator *m_scaleAValidator;
    QDoubleValidator *m_scaleBValidator;
    QDoubleValidator *m_pulseRangeValidator;
    QIntValidator *m_pulseCountValidator;
    // The line edits whose accepted texts are recorded, in entry order.
    std::array<LineEdit *, 7> m_recordedEdits;
    // The last accepted text of each line edit, by object name.
    QHash<QString, QString> m_acceptedTexts;
};
