#pragma once

#include <QWidget>

class MotorSetting;
class QFrame;
class QHBoxLayout;
class QVBoxLayout;
class WinMotorNumeric;
class WinMotorWave;

// The Motor measurement window: the numeric table, the speed and torque
// waves, or the table above the waves, as the motor show mode says. It asks
// the instrument for the data of what it shows, follows the motor mode and
// opens the motor settings panel on a right click. The session creates it
// once, at the first complete data frame, and hands it to the main window.
class WinMotor : public QWidget
{
    Q_OBJECT

public:
    // The show modes, sent to the instrument as "WAVE", "NUMERIC" and "COMBINATION".
    enum ShowMode { WaveOnly = 0, NumericOnly = 1, NumericAboveWave = 2 };
    // Between the numeric part and the wave part when both show.
    static constexpr int PartSpacing = 2;
    // Automatic range status of the motor inputs.
    static constexpr int AutoRangeOn = 0;
    static constexpr int AutoRangeOff = 1;

    explicit WinMotor(QWidget *parent = nullptr);
    ~WinMotor() override;

    // Rebuilds the sync and frequency source lists without a command, then
    // refreshes the settings.
    void initMotorSettings();
    // Every motor menu and the form reload from the store; the Item tab and the
    // Form tab show the stored motor and show modes.
    void refreshMotorSettings();
    // Closes the settings panel, then the linear-scale calculators; nothing
    // while no panel is bound.
    void closeMotorSettings();
    // Re-applies the settings panel's texts in the language in force.
    void retranslateUi();
    // As a click on that motor mode's button of the Form tab.
    void changeMotorMode(int mode);
    // The automatic range status (0 on, 1 off) of torque 1, torque 2 and speed 1.
    void setAutoRangeStatus(int status);

    WinMotorNumeric *numericPart() const { return m_numeric; }
    // A frame's repaint: the table cells whose texts it changed (the waves
    // follow their own data).
    void repaintValues();
    WinMotorWave *wavePart() const { return m_wave; }
    QFrame *partFrame() const { return m_partFrame; }
    MotorSetting *motorSetting() const { return m_setting; }

public slots:
    void onMotorModeChange(int nMode);
    // Lays the parts out for the show mode and, while shown, asks for their data.
    void slotWorkAreakChange();

protected:
    void showEvent(QShowEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    // The parts in a new part layout, shown or closed, as the show mode says.
    void layOutParts();
    // ":ClEar:DATA:TPYE", then the data request of the show mode.
    void requestShownData(int showMode);

    QFrame *m_partFrame = nullptr;
    QVBoxLayout *m_partLayout = nullptr;
    QHBoxLayout *m_windowLayout = nullptr;
    WinMotorWave *m_wave = nullptr;
    WinMotorNumeric *m_numeric = nullptr;
    MotorSetting *m_setting = nullptr;
};
