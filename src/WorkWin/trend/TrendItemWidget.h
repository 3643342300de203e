#pragma once

#include "Widget.h"

#include <QString>
#include <QStringList>
#include <QVector>

class CheckBoxNormal;
class ComboBox;
class LineEdit;
class PureTitleLabel;
class PushButton;
class RadioButton;
class RadioButtonGroup;
class TrendScaleLineEdit;

// The form of the trend display's "Item" tab: one row per trend T1-T16 with
// its display switch, function, element, order and scaling, and ALL ON / ALL
// OFF above them. Each kind of control reports through one signal carrying
// the trend index 0-15, found from the control's object name.
class TrendItemWidget : public Widget
{
    Q_OBJECT

public:
    static constexpr int TrendCount = 16;
    static constexpr int HighestOrder = 500;
    static constexpr int TotalOrder = 501;

    explicit TrendItemWidget(QWidget *parent = nullptr);

    // The page's mirror of the trends switched on; reports nothing.
    void setTrendSourceMask(int mask) { m_sourceMask = mask; }
    int trendSourceMask() const { return m_sourceMask; }
    // Re-applies the texts in the current language; the values stay.
    void retranslate();

    CheckBoxNormal *itemSwitch(int trend) const { return m_itemSwitches.value(trend); }
    ComboBox *functionBox(int trend) const { return m_functionBoxes.value(trend); }
    ComboBox *unitBox(int trend) const { return m_unitBoxes.value(trend); }
    LineEdit *orderEdit(int trend) const { return m_orderEdits.value(trend); }
    PushButton *totalButton(int trend) const { return m_totalButtons.value(trend); }
    RadioButton *scaleButton(int trend, int mode) const { return m_scaleButtons.value(2 * trend + mode); }
    TrendScaleLineEdit *upperEdit(int trend) const { return m_upperEdits.value(trend); }
    TrendScaleLineEdit *lowerEdit(int trend) const { return m_lowerEdits.value(trend); }
    RadioButton *allOnButton() const { return m_allOn; }
    RadioButton *allOffButton() const { return m_allOff; }
    RadioButton *noneButton() const { return m_none; }

public slots:
    // Refills a box without reporting the change.
    void onUpdateTrendFunctionComboList(int num, QStringList list);
    void onUpdateTrendUnitComboList(int num, QStringList list);
    // Show the text only: the selected entry stays and nothing is reported.
    void onUpdateTrendFunctionComboText(int num, QString text);
    void onUpdateTrendUnitComboText(int num, QString text);
    void onSetScaleLineEditValidatorType(int num, QString type);

signals:
    void setItemSelectStateT(int index);
    void setTrendSourcesT(int num, int state);
    void setBasicItemInfoFunctionT(int num, QString text);
    void setBasicItemInfoChannelT(int num, QString text);
    void setBasicItemInfoOrderT(int num, QString text);
    void setTotalOrderBtnClicked(int num);
    void setTrendScaleModeT(int num, int index);
    void setTrendScaleUpperLimitT(int num, QString text);
    void setTrendScaleLowerLimitT(int num, QString text);

private slots:
    void onSetTrendSourcesT(int state);
    void onSetBasicItemInfoFunctionT(int index);
    void onSetBasicItemInfoChannelT(int index);
    void onSetBasicItemInfoOrderT();
    void onSetTotalOrderBtnClicked();
    void onSetTrendScaleModeT(int index);
    void onSetTrendScaleUpperLimitT();
    void onSetTrendScaleLowerLimitT();

private:
    void buildForm();
    void initWidget();
    static void refill(ComboBox *box, const QStringList &list);

    int m_sourceMask = 0;
    RadioButton *m_allOn = nullptr;
    RadioButton *m_allOff = nullptr;
    RadioButton *m_none = nullptr;
    QVector<PureTitleLabel *> m_columnHeads;
    QVector<CheckBoxNormal *> m_itemSwitches;
    QVector<ComboBox *> m_functionBoxes;
    QVector<ComboBox *> m_unitBoxes;
    QVector<LineEdit *> m_orderEdits;
    QVector<PushButton *> m_totalButtons;
    // Auto and Manual of each trend, in trend order.
    QVector<RadioButton *> m_scaleButtons;
    QVector<TrendScaleLineEdit *> m_upperEdits;
    QVector<TrendScaleLineEdit *> m_lowerEdits;
};
