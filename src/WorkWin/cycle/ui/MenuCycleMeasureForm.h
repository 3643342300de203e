#pragma once

#include "CycleConfigure.h"
#include "CycleFormWidgetForm.h"
#include "MenuCycleMeasureBase.h"

#include <QStringList>
#include <QVector>

class QButtonGroup;
class QRadioButton;
class ReturnKeyGate;

// The "Form" page: synchronisation source and slope, trigger mode, slope,
// source and level, cycle count and time-out. A change is taken only while
// the measurement stands reset: the form record is stored, handed to the
// cycle module (and put back when the module refuses it), and only then is
// the instrument told.
//
// A source code k below 16 is element k / 2 + 1, its voltage for even k and
// its current for odd k; 16 is the external clock. The source buttons sit in
// their groups in that order, hidden ones included, so a button's id is its code.
class MenuCycleMeasureForm : public MenuCycleMeasureBase
{
    Q_OBJECT

public:
    static constexpr int SourceCount = 17;
    static constexpr int TriggerModeCount = 3;
    static constexpr int MinCycleCount = 10;
    static constexpr int MaxCycleCount = 3000;
    static constexpr int MinTimeOut = 0;
    static constexpr int MaxTimeOut = 3600;
    static constexpr double MinLevel = -99.9;
    static constexpr double MaxLevel = 99.9;
    static constexpr int LevelDecimals = 1;

    explicit MenuCycleMeasureForm(QWidget *parent = nullptr);

    void initUi() override;
    void initConnections() override;
    int menuType() const override;

    // Finds and groups the buttons of the present sources, at the first frame.
    void initForm();
    // Shows the stored form record; nothing is committed or sent.
    void refreshFromConfig();
    void retranslate();

    // Like checkIntInput, for real numbers written back with `decimals`
    // decimals; a value within 1e-10 of the accepted one is no change and
    // keeps what was typed.
    bool checkDoubleInput(double min, double max, QLineEdit *edit, int decimals);
    // The guard and commit of every change: 0 when the block is stored and
    // taken by the module, else the refusal (the old block stays stored).
    int applyFormConfig(const CYCLE_FORM_CONFIG_TYPE &block);
    void enableTriggerDetails(bool on);

    // Programmatic settings: they check a control and send nothing.
    void setSyncSource(int id);
    void setSyncSlope(int id);
    void setTriggerMode(int id);
    void setTriggerSlope(int id);
    void setTriggerSource(int id);
    void setCycleCountText(const QString &text);
    void setTimeOutText(int timeOut);
    void setLevelText(double fraction);
    void followWaveTriggerMode();

    const QStringList &sourceNames() const { return m_sourceNames; }

protected:
    // Hands the stored record to the cycle module; its answer, 0 when taken.
    virtual int handOver(FormCycleConfigure *form);

public slots:
    void onUpdateRateChanged();
    void onCycleStatusChanged();
    void onSyncSourceSelected(int id);
    void onSyncSlopeSelected(int id);
    void onTriggerModeSelected(int id);
    void onTriggerSlopeSelected(int id);
    void onTriggerSourceSelected(int id);
    void onTriggerLevelChanged();
    void onCycleCountChanged();
    void onTimeOutChanged();

private:
    void buildSourceNames();
    void buildButtonLists();
    void collectSourceButtons(const QString &prefix, QVector<QRadioButton *> &buttons);
    void assignButtonGroups();
    // The common steps of the radio slots; false when the change was not taken.
    template <typename Value>
    bool commitChoice(Value CYCLE_FORM_CONFIG_TYPE::*field, int id, const QVector<QRadioButton *> &buttons,
                      CYCLE_FORM_CONFIG_TYPE *committed);
    bool calledByGroup(const QButtonGroup *group) const;
    QString sourceArgument(int code, const QVector<QRadioButton *> &buttons) const;
    void notifyWaveTrigger(const CYCLE_FORM_CONFIG_TYPE &block);
    // The guard of the line edits: false (and the field's accepted text
    // back, the alarm shown) while the measurement is not reset.
    bool editAllowed(QLineEdit *edit);
    static void checkButton(const QVector<QRadioButton *> &buttons, int id);

    Ui_CycleFormWidget m_ui;
    QStringList m_sourceNames;
    QVector<QRadioButton *> m_syncSourceButtons;
    QVector<QRadioButton *> m_syncSlopeButtons;
    QVector<QRadioButton *> m_triggerModeButtons;
    QVector<QRadioButton *> m_triggerSlopeButtons;
    QVector<QRadioButton *> m_triggerSourceButtons;
    QButtonGroup *m_syncSourceGroup = nullptr;
    QButtonGroup *m_syncSlopeGroup = nullptr;
    QButtonGroup *m_triggerModeGroup = nullptr;
    QButtonGroup *m_triggerSourceGroup = nullptr;
    QButtonGroup *m_triggerSlopeGroup = nullptr;
    ReturnKeyGate *m_levelGate = nullptr;
    ReturnKeyGate *m_countGate = nullptr;
    ReturnKeyGate *m_timeOutGate = nullptr;
};
