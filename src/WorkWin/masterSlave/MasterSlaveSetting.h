#pragma once

#include "BaseSettingWidget.h"

#include <QList>
#include <QStringList>

class CheckBoxOnOff;
class FirstLabel;
class SecondLabel;
class StringLineEdit;

// The settings panel of the eight master/slave results F1 to F8: per result
// a switch, a name, a unit and an expression. It computes and stores nothing:
// it holds the definitions while the program runs and reports the user's
// edits, the result taken from the sending control's object name.
class MasterSlaveSetting : public BaseSettingWidget
{
    Q_OBJECT

public:
    static constexpr int ResultCount = 8;
    static constexpr int NameMaxLength = 8;
    static constexpr int UnitMaxLength = 8;
    static constexpr int ExpressionMaxLength = 60;

    // `names`: the results' current names, shown in place of "Y1" to "Y8".
    explicit MasterSlaveSetting(const QStringList &names, QWidget *parent = nullptr);

    bool isSwitchOn(int index) const;
    QString unit(int index) const;
    // Shows the expression as accepted, without a report; index 8 or more is ignored.
    void setExpression(int index, const QString &expr);
    void retranslate();

    CheckBoxOnOff *switchOf(int index) const { return m_switches.value(index); }
    StringLineEdit *nameEdit(int index) const { return m_names.value(index); }
    StringLineEdit *unitEdit(int index) const { return m_units.value(index); }
    StringLineEdit *expressionEdit(int index) const { return m_expressions.value(index); }

signals:
    void sigSwitchChange(int index, bool state);
    void sigNameChange(int index, QString name);
    void sigUnitChange(int index, QString unit);
    void sigExpressionChange(int index, QString expr);

public slots:
    void onSwitchStateChanged(int state);
    void onNameTextChanged();
    void onUnitTextChanged();
    void onExpressionTextChanged();
    // Shows the name as accepted, without a report.
    void onName(int index, const QString &name);

private:
    // The captions of one result's row.
    struct RowLabels
    {
        FirstLabel *title = nullptr;
        SecondLabel *name = nullptr;
        SecondLabel *unit = nullptr;
        SecondLabel *expression = nullptr;
    };

    void setupForm();
    QWidget *buildRow(QWidget *parent, int result);
    // The result index of the sending control: its object name's last number − 1.
    int senderIndex() const;
    // Takes the focus from the edit that finished; false while doing so, when
    // the edit reports its own leaving a second time.
    bool takeFocus();

    QList<RowLabels> m_labels;
    QList<CheckBoxOnOff *> m_switches;
    QList<StringLineEdit *> m_names;
    QList<StringLineEdit *> m_units;
    QList<StringLineEdit *> m_expressions;
    QStringList m_givenNames;
    bool m_takingFocus = false;
};
