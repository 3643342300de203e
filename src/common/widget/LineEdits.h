#pragma once

#include "IFieldWidget.h"

#include <QLineEdit>
#include <QRegExpValidator>

class MyDoubleValidator;
class MyIntValidator;

// The styled line edit of the pages. A value is committed when editing
// finishes: the control's own slot runs first (it is connected in the
// constructor), so a page's handler of editingTextFinished always reads the
// normalised text; an entry that is no number or out of range falls back to
// the last accepted text.
class BaseLineEdit : public QLineEdit
{
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText)

public:
    explicit BaseLineEdit(QWidget *parent = nullptr);

    // Shows a text that counts as accepted.
    void setText(const QString &text);
    QString lastText() const { return m_lastText; }

signals:
    void editingTextFinished();

protected slots:
    virtual void onEditTextFinished() {}

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void setLastText(const QString &text) { m_lastText = text; }
    // Shows a text and makes it the accepted one.
    void showAccepted(const QString &text);

private:
    QString m_lastText;
};

class IntLineEdit : public BaseLineEdit
{
    Q_OBJECT
    Q_PROPERTY(int min READ minimum WRITE setMinimum)
    Q_PROPERTY(int max READ maximum WRITE setMaximum)

public:
    explicit IntLineEdit(QWidget *parent = nullptr);
    ~IntLineEdit() override;

    void setRange(int bottom, int top);
    int minimum() const;
    void setMinimum(int bottom);
    int maximum() const;
    void setMaximum(int top);

protected slots:
    void onEditTextFinished() override;

private:
    MyIntValidator *m_intValidator;
};

class DoubleLineEdit : public BaseLineEdit
{
    Q_OBJECT

public:
    // Up to this many digits the commit shows fixed-point text, above it scientific.
    static constexpr int FixedPointDigitLimit = 15;
    static constexpr int ScientificPrecision = 4;

    explicit DoubleLineEdit(QWidget *parent = nullptr);
    ~DoubleLineEdit() override;

    void setRange(double bottom, double top);
    void setDecimals(int decimals);
    void setMaxDigits(int digits);
    const MyDoubleValidator *validator() const { return m_doubleValidator; }

protected slots:
    void onEditTextFinished() override;

protected:
    void focusInEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    MyDoubleValidator *m_doubleValidator;
};

// Free text, optionally limited by a regular expression ("charLimit").
class StringLineEdit : public BaseLineEdit
{
    Q_OBJECT
    Q_PROPERTY(QString charLimit READ charLimit WRITE setCharLimit)

public:
    explicit StringLineEdit(QWidget *parent = nullptr);

    QString charLimit() const;
    void setCharLimit(const QString &pattern);

private:
    QRegExpValidator m_regExpValidator;
};

// A trend scale bound: a time in seconds when "charLimit" is "Time", else a
// value with three decimals; "---" is shown as it is.
class TrendScaleLineEdit : public StringLineEdit
{
    Q_OBJECT
    Q_PROPERTY(QString charLimit READ charLimit WRITE setCharLimit)
    Q_PROPERTY(QString text READ text WRITE setText)

public:
    static constexpr const char *TimeKind = "Time";
    static constexpr int TimeTop = 36003599;
    static constexpr double ScaleLimit = 99999.999;
    static constexpr int ScaleDecimals = 3;
    static constexpr int ScaleMaxDigits = 8;

    explicit TrendScaleLineEdit(QWidget *parent = nullptr);
    ~TrendScaleLineEdit() override;

    QString charLimit() const { return m_charLimit; }
    void setCharLimit(const QString &kind);
    void setText(const QString &text);

protected slots:
    void onEditTextFinished() override;

private:
    bool isTime() const { return m_charLimit == QLatin1String(TimeKind); }

    MyDoubleValidator *m_doubleValidator;
    MyIntValidator *m_timeValidator;
    QString m_charLimit;
};

// A line edit bound to a field: its range and decimals come from the field,
// whose type also chooses the validator.
class LineEdit : public QLineEdit, public IFieldWidget
{
    Q_OBJECT
    Q_PROPERTY(QString textFinished READ text WRITE setText)
    Q_PROPERTY(QString styleName READ styleName WRITE setStyleName)

public:
    // Up to this word width the commit shows fixed-point text, above it scientific.
    static constexpr int FixedPointWordWidth = 16;

    explicit LineEdit(QWidget *parent = nullptr);
    explicit LineEdit(const QString &text, QWidget *parent = nullptr);
    ~LineEdit() override;

    void setText(const QString &text) override;
    QString text() const override { return QLineEdit::text(); }
    void setVisible(bool visible) override { QLineEdit::setVisible(visible); }
    bool isVisible() const override { return QLineEdit::isVisible(); }
    void setStyleSheetJson(const QString &styleSheet) override { setStyleSheet(styleSheet); }
    QString styleSheetJson() const override { return styleSheet(); }
    void setMaxLength(int length) override;
    int maxLength() const override { return QLineEdit::maxLength(); }
    void setReadOnly(bool readOnly) override { QLineEdit::setReadOnly(readOnly); }
    bool isReadOnly() const override { return QLineEdit::isReadOnly(); }
    void setInputMethodEnabled(bool enabled) override { setAttribute(Qt::WA_InputMethodEnabled, enabled); }
    bool inputMethodEnabled() const override { return testAttribute(Qt::WA_InputMethodEnabled); }
    void setCharLimit(const QString &pattern) override;
    QString charLimit() const override { return QString(); }
    void setStyleName(const QString &name) override { m_styleName = name; }
    QString styleName() const override { return m_styleName; }
    void setMax(const QVariant &value) override;
    QVariant max() const override;
    void setMin(const QVariant &value) override;
    QVariant min() const override;
    void setEnabled(bool enabled) override { QLineEdit::setEnabled(enabled); }
    bool isEnabled() const override { return QLineEdit::isEnabled(); }

    QString lastText() const { return m_lastText; }
    const QValidator *activeValidator() const { return validator(); }

signals:
    void editingTextFinished();

public slots:
    virtual void slotEditTextFinished();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    enum class Bound { Top, Bottom };
    void setBound(Bound bound, const QVariant &value);
    void dropIntValidator();
    void dropDoubleValidator();

    QString m_lastText;
    MyIntValidator *m_intValidator = nullptr;
    MyDoubleValidator *m_doubleValidator = nullptr;
    QRegExpValidator *m_regExpValidator = nullptr;
    QString m_styleName;
};
