#pragma once

#include "Widget.h"

#include <QString>

class CheckBoxOnOff;
class ComboBox;
class DividingLabel;
class IntLineEdit;
class PureTitleLabel;

// The form of the trend display's "Cursor" tab: cursors on or off, the trend
// each cursor measures, their positions and their linkage. Each control
// reports through one signal; the page decides nothing.
class TrendCursorWidget : public Widget
{
    Q_OBJECT

public:
    explicit TrendCursorWidget(QWidget *parent = nullptr);

    void retranslate();

    CheckBoxOnOff *cursorSwitch() const { return m_cursorSwitch; }
    CheckBoxOnOff *linkageSwitch() const { return m_linkage; }
    ComboBox *cursorBox(int cursor) const { return m_trendBoxes[cursor]; }
    IntLineEdit *positionEdit(int cursor) const { return m_positions[cursor]; }

public slots:
    // Show the text only: the selected entry stays and nothing is reported.
    void onUpdateC1ComboBoxText(QString text);
    void onUpdateC2ComboBoxText(QString text);
    void onC1LineEditingFinished();
    void onC2LineEditingFinished();

signals:
    void setCursorState(int state);
    void setLinkage(int state);
    void setMeasureItemC1(QString text);
    void setMeasureItemC2(QString text);
    void setPositionC1(int value);
    void setPositionC2(int value);

private:
    void initWidget();

    PureTitleLabel *m_cursorLabel;
    CheckBoxOnOff *m_cursorSwitch;
    PureTitleLabel *m_trendLabels[2];
    ComboBox *m_trendBoxes[2];
    PureTitleLabel *m_positionLabels[2];
    IntLineEdit *m_positions[2];
    DividingLabel *m_dividers[3];
    PureTitleLabel *m_linkageLabel;
    CheckBoxOnOff *m_linkage;
};
