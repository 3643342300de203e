#pragma once

#include "GpckDataBasicItem.h"
#include "Widget.h"

#include <QList>
#include <QStringList>
#include <QVariant>

class CheckBoxAddDiv;
class CheckBoxOnOff;
class ComboBox;
class EfficiencyFormulaWidget;
class PureTitleLabel;
class QLabel;
class WiringCombinationWidget;

// The wiring page's form: the wiring strip, the efficiency and two-wattmeter
// compensation switches, the efficiency formulas and the two user-defined
// sums Udef1 and Udef2 of six terms ("Udf11" ... "Udf26") joined by signs
// ("Udf1AddSub1" ... "Udf2AddSub5", checked adds).
class WiringWidget : public Widget
{
    Q_OBJECT

public:
    static constexpr int SumCount = 2;
    static constexpr int TermCount = 6;

    explicit WiringWidget(QWidget *parent = nullptr);

    void retranslate();

    WiringCombinationWidget *combination() const { return wiringCombination; }
    EfficiencyFormulaWidget *efficiencyFormula() const { return efficiencyEditor; }

signals:
    void wiringModeChanged(int elementStart, int wiringMode);
    void connectCompensationComboBoxDataChanged(QVariant value, int index);
    void deltaChanged(int elementStart, QString value);
    void etaCompensationChanged(int state);
    void twoWtACompensationChanged(int state);
    void twoWtBCompensationChanged(int state);
    void twoWtCCompensationChanged(int state);
    void efficiencyFomulaComboBoxDataChanged(QVariant value, int index);
    void efficiencyFomulaComboBoxIndexChanged(QVariant value, int index);
    void setUdf(int row, int col, QString text);
    void setUdfAddSub(int row, int col, int state);

public slots:
    void onWiringModeFeedback(bool result, ZentoDeltaCalculateType deltaType = ZentoDeltaCalculateType(0));
    void onInitWiring(int elementStart, int elementCount, int wiringType, ZentoDeltaCalculateType deltaType);
    void onResetWiringMap();
    void onInitWiringState();
    void onCurrentBoardCount(QList<int> boardCount);
    void onWiringCombinationUpdateState(bool state);
    void onUpdateCompState(bool state);
    void onUpdateCompIndex(int element, int index);
    // Bracket the model's writes to the two-wattmeter switches, which must
    // not come back as the user's.
    void onConnectTwoWtCompensationSwitch();
    void onDisconnectTwoWtCompensationSwitch();
    void onEfficiencyFormulaNumeratorComboboxList(QStringList list);
    void onEfficiencyFormulaDemominatorComboboxList(QStringList list);
    void onEfficiencyFormulaUpdateState(bool state);
    void onUpdateNumeratorCompIndex(int element, int index);
    void onUpdateDenominatorCompIndex(int element, int index);
    // Term col (1 to 6) of sum row (1 or 2): a new item list, the first item
    // shown; and the stored item selected. Neither is reported as a choice.
    void onUpdateUserDefineFormulaComboboxList(int row, int col, QStringList list);
    void onUpdateUserDefineFormulaComboboxText(int row, int col, QString text);

private slots:
    void onSetUdf(QString text);
    void onSetUdfAddSub(int state);

private:
    void buildCompensationFrame(QWidget *frame);
    void buildUserDefineFrame(QWidget *frame);
    // The term box of row and col; null outside the twelve.
    ComboBox *termBox(int row, int col) const;
    void connectTermBox(ComboBox *box);

    WiringCombinationWidget *wiringCombination = nullptr;
    EfficiencyFormulaWidget *efficiencyEditor = nullptr;
    PureTitleLabel *efficiencyTitle = nullptr;
    PureTitleLabel *twoWattmeterTitle = nullptr;
    CheckBoxOnOff *efficiencySwitch = nullptr;
    CheckBoxOnOff *twoWattmeterSwitches[3] = {};
    QLabel *sumLabels[SumCount] = {};
    QList<ComboBox *> udefItemBoxes;
    QList<CheckBoxAddDiv *> udefSignBoxes;
};
