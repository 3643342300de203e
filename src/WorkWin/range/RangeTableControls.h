#pragma once

#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QRegularExpression>
#include <QToolButton>
#include <QValidator>

class QBoxLayout;

// The range window's table controls. Each knows the element (0 to 7) of the
// column it sits in, so that one slot of the window serves all eight columns.

// A range or wiring choice. The mouse wheel never changes it.
class RangeComboBox : public QComboBox
{
    Q_OBJECT

public:
    explicit RangeComboBox(QWidget *parent = nullptr);

    void setElement(int element) { m_element = element; }
    int element() const { return m_element; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int m_element = 0;
};

// A ratio, phase or VT/CT/SF value. Leaving it, or Return or Enter, commits
// the text: a number inside the check mode's bounds that differs from the
// last accepted one is emitted; anything else puts the accepted text back and
// emits nothing.
class RangeLineEdit : public QLineEdit
{
    Q_OBJECT

public:
    enum CheckMode {
        NoCheck = 0,
        RatioCheck = 1, // 0.0001 to 99999.9999
        PhaseCheck = 2, // -180 to 180
        PhaseCheck360 = 3, // 0 to 360
    };

    explicit RangeLineEdit(QWidget *parent = nullptr);

    void setElement(int element) { m_element = element; }
    int element() const { return m_element; }
    void setCheckMode(int mode) { m_checkMode = mode; }
    int checkMode() const { return m_checkMode; }
    // Shows the text as the accepted value; emits nothing.
    void setAcceptedText(const QString &text);
    QString acceptedText() const { return m_acceptedText; }

signals:
    void editingFinished(const QString &text);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void commitText();

    QString m_currentText;
    QString m_acceptedText;
    int m_checkMode = NoCheck;
    int m_element = 0;
};

// An on/off switch. Only a click emits stateChanged; the program's own
// setChecked and switchOff do not.
class RangeSwitch : public QToolButton
{
    Q_OBJECT

public:
    explicit RangeSwitch(QWidget *parent = nullptr);

    void setElement(int element) { m_element = element; }
    int element() const { return m_element; }
    void switchOff() { setChecked(false); }

signals:
    void stateChanged(bool state);

private:
    int m_element = 0;
};

// The U and I null buttons of one element; pressed(0) for U and pressed(1)
// for I fire on the mouse press, before the button toggles.
class RangeTableWidgetButton : public QFrame
{
    Q_OBJECT

public:
    enum Button {
        VoltageButton = 0,
        CurrentButton = 1,
    };

    explicit RangeTableWidgetButton(QWidget *parent = nullptr);

    void setElement(int element) { m_element = element; }
    int element() const { return m_element; }
    // True when button 0 (U) or 1 (I) is not checked.
    bool isReleased(int index) const;
    void setButtonChecked(int index, bool checked);
    void uncheckAll();
    void setLayoutMargins(int left, int top, int right, int bottom);
    QToolButton *button(int index) const;

signals:
    void pressed(int index);

private:
    QToolButton *m_uButton;
    QToolButton *m_iButton;
    QBoxLayout *m_layout;
    int m_element = 0;
};

// The value edits' validator: digits with at most `decimals` places inside
// bottom to top, with the partial forms that typing passes through.
class RangeValidator : public QValidator
{
    Q_OBJECT

public:
    RangeValidator(double bottom, double top, int decimals, QObject *parent = nullptr);

    State validate(QString &input, int &pos) const override;
    double bottom() const { return m_bottom; }
    double top() const { return m_top; }

    // The text as a number; false for any text that is not one whole number,
    // blanks and line breaks included.
    static bool toNumber(const QString &text, double *value);

private:
    QRegularExpression m_letters;
    double m_bottom;
    double m_top;
    double m_decimals;
};
