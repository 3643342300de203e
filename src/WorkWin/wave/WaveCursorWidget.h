#pragma once

#include "Widget.h"

#include <QHash>

class CheckBoxOnOff;
class ComboBox;
class IntLineEdit;
class QLabel;
class QLineEdit;

// The form of the wave cursor page ("waveCursor"): the cursor switch, the wave
// and position of C1 and C2, and the linkage switch. A wave selector reports
// every change of its current text, the model's too; the switches report
// clicks and the position edits finished edits only.
class WaveCursorWidget : public Widget
{
    Q_OBJECT

public:
    static constexpr int RightEnd = 2160;

    explicit WaveCursorWidget(QWidget *parent = nullptr);

    void retranslate();

signals:
    void cursorStateChanged(bool state);
    void c1WaveChanged(const QString &text);
    void c1PositionChanged(int pos);
    void c2WaveChanged(const QString &text);
    void c2PositionChanged(int pos);
    void linkageStateChanged(bool state);

private slots:
    void onC1PositionChanged();
    void onC2PositionChanged();

private:
    // Whether the position typed before the edit ended lies on the screen.
    bool typedPositionAccepted(const QLineEdit *edit) const;

    QHash<const QLineEdit *, QString> m_typedTexts;
    QLabel *m_cursorLabel = nullptr;
    QLabel *m_c1WaveLabel = nullptr;
    QLabel *m_c1PositionLabel = nullptr;
    QLabel *m_c2xWaveLabel = nullptr;
    QLabel *m_c2xPositionLabel = nullptr;
    QLabel *m_linkageLabel = nullptr;
    CheckBoxOnOff *m_cursorSwitch = nullptr;
    ComboBox *m_c1WaveComboBox = nullptr;
    IntLineEdit *m_c1PositionEdit = nullptr;
    ComboBox *m_c2xWaveComboBox = nullptr;
    IntLineEdit *m_c2xPositionEdit = nullptr;
    CheckBoxOnOff *m_linkageSwitch = nullptr;
};
