#pragma once

#include "Widget.h"

#include <QString>

class CheckBoxOnOff;
class ComboBox;
class DividingLabel;
class FirstLabel;
class PureTitleLabel;
class PushButton;
class RadioButton;
class RadioButtonGroup;
class SecondLabel;

// The form of the trend display's "Form" tab: screen split, time per
// division, clearing, wave labels, scale values, interpolation and graticule.
// Each control reports through one signal; the page decides nothing.
class TrendFormWidget : public Widget
{
    Q_OBJECT

public:
    static constexpr int ScreenChoices = 4;
    static constexpr int GraticuleChoices = 3;

    explicit TrendFormWidget(QWidget *parent = nullptr);

    // Re-applies the texts in the current language.
    void retranslate();

    ComboBox *timePerDivBox() const { return m_timePerDiv; }
    RadioButton *screenButton(int id) const { return m_screens[id]; }
    RadioButton *graticuleButton(int id) const { return m_graticules[id]; }

public slots:
    // Shows the text only: the selected entry stays and nothing is reported.
    void onUpdateTimeAxisText(QString text);

signals:
    void setTrendScreens(int index);
    void setTimeAxis(QString text);
    void clearTrend();
    void setTrendInfoOn(int state);
    void setHorScaleOn(int state);
    void setWaveFillMode(int state);
    void setGriddingMode(int index);

private:
    void initWidget();

    PureTitleLabel *m_screenLabel;
    RadioButton *m_screens[ScreenChoices];
    DividingLabel *m_dividers[3];
    PureTitleLabel *m_timePerDivLabel;
    ComboBox *m_timePerDiv;
    PureTitleLabel *m_clearLabel;
    PushButton *m_clear;
    FirstLabel *m_displaySetting;
    SecondLabel *m_infoLabel;
    CheckBoxOnOff *m_infoSwitch;
    SecondLabel *m_scalingLabel;
    CheckBoxOnOff *m_scalingSwitch;
    SecondLabel *m_styleLabel;
    CheckBoxOnOff *m_styleSwitch;
    SecondLabel *m_graticuleLabel;
    RadioButton *m_graticules[GraticuleChoices];
    RadioButtonGroup *m_screenGroup = nullptr;
    RadioButtonGroup *m_graticuleGroup = nullptr;
};
