#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

// What an event needs from the analyzer that owns it to name its item.
class UserDefEventContext
{
public:
    virtual ~UserDefEventContext() = default;
    // The display name of a measurement item; empty when unknown.
    virtual QString itemName(int item) const = 0;
    // Slot 8 carries a power board (not the motor board).
    virtual bool eighthSlotIsPowerCard() const = 0;
};

// A user-defined event: a comparison of one measured item with one or two
// limits (mode 0), or a logical combination of up to three other events
// (mode 1). Holds the condition and builds its display text.
class UserDefEvent : public QObject
{
    Q_OBJECT

public:
    enum Mode { ModeCompare = 0, ModeCombine = 1 };
    enum CompareCode { CompareNone = 0, CompareLess, CompareLessEqual, CompareGreaterEqual, CompareGreater, CompareNotEqual };
    enum LogicCode { LogicAnd = 0, LogicOr = 1, LogicEnd = 2 };
    static constexpr int OperandCount = 3;
    static constexpr int LimitCount = 2;
    static constexpr int LogicCount = 2;

    explicit UserDefEvent(QObject *parent = nullptr);

    void setContext(const UserDefEventContext *context) { m_context = context; }

    QString expressionText();
    QString expression() const { return m_expression; }

    QString setMode(int mode);
    QString setEnabled(bool enabled);
    QString setOperand(UserDefEvent *event, int index);
    QString setLogicOperator(int code, int index);
    QString setNegate(bool negate);
    QString setElement(int element);
    QString setItem(int item);
    QString setOrder(int order);
    QString setLimit(double limit, int index);
    QString setCompare(int code, int index);
    QString setName(const QString &name);
    QString setTrueText(const QString &text);
    QString setFalseText(const QString &text);

    bool isEnabled() const { return m_enabled; }
    bool state() const { return m_state; }
    void setState(bool state) { m_state = state; }
    QString name() const { return m_name; }
    QString trueText() const { return m_trueText; }
    QString falseText() const { return m_falseText; }
    int mode() const { return m_mode; }
    int compare(int index) const;
    double limit(int index) const;
    int element() const { return m_element; }
    int item() const { return m_item; }
    int order() const { return m_order; }
    bool negate() const { return m_negate; }
    UserDefEvent *operand(int index) const;
    // The logic operator after operand index; codes outside 0-2 read as 2.
    int logicOperator(int index) const;
    // The code as it was set, unchecked: the evaluation treats codes outside 0-2 apart.
    int logicCode(int index) const { return (index >= 0 && index < LogicCount) ? m_logic[index] : LogicEnd; }

    static bool isValidCompareCode(int code) { return code >= CompareNone && code <= CompareNotEqual; }

signals:
    void sigUserEventTirgger(bool on);
    void sigUserEventExpChanged(QString express);

private:
    QString buildExpression() const;
    QString compareTerm(int index) const;
    QString elementSuffix() const;
    QString noExpression() const;

    bool m_enabled = false;
    bool m_state = false;
    QString m_name;
    QString m_trueText = QStringLiteral("True");
    QString m_falseText = QStringLiteral("False");
    int m_mode = ModeCompare;
    QString m_expression;
    int m_compare[LimitCount] = {CompareNone, CompareNone};
    double m_limit[LimitCount] = {0, 0};
    int m_element = -1;
    int m_item = 1;
    int m_order = 0;
    bool m_negate = false;
    QPointer<UserDefEvent> m_operands[OperandCount];
    int m_logic[LogicCount] = {LogicEnd, LogicEnd};
    const UserDefEventContext *m_context = nullptr;
};
