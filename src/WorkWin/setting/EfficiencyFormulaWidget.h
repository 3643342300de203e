#pragma once

#include <QList>
#include <QScopedPointer>
#include <QStringList>
#include <QVariant>
#include <QWidget>

class EfficiencyFormulaComboBox;
class QLabel;

// The six efficiency formulas ηk = numerator / denominator x 100 %, their
// items chosen from the model's lists. A choice is reported twice: as the
// whole formula (channel 2k - 1 for a numerator, 2k for a denominator) and as
// the changed side with its item (formula index k - 1).
class EfficiencyFormulaWidget : public QWidget
{
    Q_OBJECT

public:
    static constexpr int FormulaCount = 6;
    static constexpr int FormHeight = 115;
    // The sides in the index signal's value.
    static constexpr const char *NumeratorSide = "0";
    static constexpr const char *DenominatorSide = "1";

    explicit EfficiencyFormulaWidget(QWidget *parent = nullptr);
    ~EfficiencyFormulaWidget() override;

    void retranslate();

signals:
    void efficiencyFomulaComboBoxDataChanged(QVariant value, int index);
    void efficiencyFomulaComboBoxIndexChanged(QVariant value, int index);

public slots:
    // Formula number 1 to 6; index -1 leaves the box without an item.
    void onUpdateNumeratorCompIndex(int element, int index);
    void onUpdateDenominatorCompIndex(int element, int index);
    void onEfficiencyFormulaNumeratorComboboxList(QStringList list);
    void onEfficiencyFormulaDemominatorComboboxList(QStringList list);
    void onUpdateState(bool state);

private slots:
    void onNumeratorComboChanged(QString text);
    void onDenominatorComboChanged(QString text);

private:
    // The number after "comboBox_" in the sender's object name; 0 without one.
    int senderBoxNumber() const;
    static void refill(const QList<EfficiencyFormulaComboBox *> &boxes, const QStringList &list);

    QList<QLabel *> fractionLines;
    QList<QLabel *> etaLabels;
    QList<QLabel *> percentLabels;
    QList<EfficiencyFormulaComboBox *> numeratorBoxes;
    QList<EfficiencyFormulaComboBox *> denominatorBoxes;
    QScopedPointer<QLabel> titleLabel;
};
