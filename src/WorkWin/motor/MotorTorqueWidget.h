#pragma once

#include "MotorTorqueWidgetForm.h"

#include <QMap>
#include <QString>
#include <QWidget>

class QButtonGroup;
class QDoubleValidator;

// The form of one motor's torque input. It checks and formats what the user
// types and reports each accepted change as a signal; the torque menu fills
// it from the settings and stores and sends what it reports. Only user
// actions are reported, never the menu's own changes to the controls.
class MotorTorqueWidget : public QWidget
{
    Q_OBJECT

public:
    explicit MotorTorqueWidget(QWidget *parent = nullptr);

    // The controls, which the menus fill directly.
    const Ui_TorqueCfgWidget &form() const { return ui; }
    QButtonGroup *sensorModeGroup() const { return m_sensorModeGroup; }

    // Renews the accepted-text record of the ten fields: empty texts when
    // `blank`, else what each field shows, so that the next entry is compared
    // with it.
    void saveEditTexts(bool blank);
    // Shows the text in the field and makes it the field's accepted text;
    // the menus put a stored value back this way.
    void showAcceptedText(LineEdit *edit, const QString &text);
    // A value from elsewhere (the store, a caller) as the numeric field would
    // show it: brought into its range and written with its decimals. Empty
    // when the text is no finite number or the field is not numeric.
    QString fieldText(const LineEdit *edit, const QString &text) const;
    // Renews the captions and refills both combo boxes, which fall back to
    // their first entry; nothing is reported.
    void retranslate();

signals:
    void sensorModeChanged(int index);
    void torqueRatiochanged(const QString &text);
    void torqueUnitChanged(const QString &text);
    void analogAutoRangeChanged(bool status);
    void analogRangeCombChanged(int index);
    void linearScaleAChanged(const QString &text);
    void linearScaleBChanged(const QString &text);
    void calculatedClicked();
    void lineFilterChanged(int index);
    void pulseRangedUpperChanged(const QString &text);
    void pulseRangedLowerChanged(const QString &text);
    void ratedUpperChanged(const QString &text);
    void ratedLowerChanged(const QString &text);
    void ratedFreqUpperChanged(const QString &text);
    void ratedFreqLowerChanged(const QString &text);

private slots:
    void onSensorModeChanged(int index);
    void onTorqueRatiochanged();
    void onTorqueUnitChanged();
    void onLinearScaleAChanged();
    void onLinearScaleBChanged();
    void onPulseRangedUpperChanged();
    void onPulseRangedLowerChanged();
    void onRatedUpperChanged();
    void onRatedLowerChanged();
    void onRatedFreqUpperChanged();
    void onRatedFreqLowerChanged();

private:
    // A numeric field's rule: its range, its decimals, the field it pairs
    // with (the upper one must not fall below the lower one) and the signal
    // an accepted entry raises.
    struct NumericField
    {
        LineEdit *edit;
        double bottom;
        double top;
        int decimals;
        LineEdit *lowerPartner;
        LineEdit *upperPartner;
        void (MotorTorqueWidget::*changed)(const QString &text);
    };
    enum FieldIndex {
        Ratio,
        ScaleA,
        ScaleB,
        RangeUpper,
        RangeLower,
        RatedUpper,
        RatedLower,
        FreqUpper,
        FreqLower,
        NumericFieldCount
    };

    void fillComboBoxes();
    // False when the entry needs no further work: empty (the accepted text
    // comes back) or unchanged.
    bool acceptEditText(LineEdit *edit);
    void acceptNumericEntry(FieldIndex index);
    const NumericField *numericField(const LineEdit *edit) const;
    QString formatted(const NumericField &field, double value) const;

    Ui_TorqueCfgWidget ui;
    QButtonGroup *m_sensorModeGroup;
    QDoubleValidator *m_ratioValidator;
    QDoubleValidator *m_scaleAValidator;
    QDoubleValidator *m_scaleBValidator;
    QDoubleValidator *m_pulseRangeValidator;
    QDoubleValidator *m_ratedValidator;
    NumericField m_fields[NumericFieldCount];
    // The last text accepted for each line edit, by object name.
    QMap<QString, QString> m_acceptedTexts;
};
