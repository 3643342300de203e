#pragma once

#include <QWidget>

class CheckBox;
class FirstLabel;
class QButtonGroup;
class RadioButton;

// The Form tab of the motor settings panel: the motor mode (Single, Dual) and
// the display mode of the motor window (Wave 0, Numeric 1, Numeric + Wave 2).
// It reports the user's clicks; what they change is up to MenuMotorForm.
class MotorFormCfgWidget : public QWidget
{
    Q_OBJECT

public:
    explicit MotorFormCfgWidget(QWidget *parent = nullptr);

    // Checks the stored motor and display modes without reporting them.
    void loadSettings();
    // Checks the motor-mode button of mode 0 or 1; other modes change nothing.
    void setMotorMode(unsigned mode);
    void setMotorModeEnabled(bool on);
    // Checks the display box of the mode and reports it; a mode without a box
    // changes and reports nothing.
    void setShowMode(int mode);
    void retranslateUi();

    QButtonGroup *motorModeGroup() const { return m_motorModeGroup; }
    QButtonGroup *showModeGroup() const { return m_showModeGroup; }

signals:
    void motorModeChanged(int mode);
    void motorShowModeChanged(int mode);

public slots:
    void onMotorShowModeChanged(int id);

private:
    void setupUi();
    void initWidget();
    void initButtonGroups();

    QWidget *m_configWidget = nullptr;
    FirstLabel *m_motorModeLabel = nullptr;
    RadioButton *m_singleMotorRadioBtn = nullptr;
    RadioButton *m_dualMotorRadioBtn = nullptr;
    FirstLabel *m_displayModeLabel = nullptr;
    CheckBox *m_numericCheckBox = nullptr;
    CheckBox *m_waveCheckBox = nullptr;
    CheckBox *m_combineCheckBox = nullptr;
    QButtonGroup *m_motorModeGroup = nullptr;
    QButtonGroup *m_showModeGroup = nullptr;
};
