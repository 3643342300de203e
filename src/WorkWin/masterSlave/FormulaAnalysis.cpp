/*
 * Checks a typed formula over measured items of up to four devices and computes its value from the
 * records last set. parseExpression tests the text, cuts it into tokens, replaces typed item names
 * by the records' names and reorders everything into postfix form, which calculate runs on a value
 * stack. Names are looked up in the records, so setDeviceData must come before a formula naming
 * that device can be accepted or computed. A refused text leaves the earlier formula in force, and
 * new records need no new parse.
 */
#include "FormulaAnalysis.h"

#include "MessageBoxInfo.h"

#include <QRegularExpression>
#include <QStringList>
#include <QVarLengthArray>

#include <cmath>

namespace {

// Only ASCII letters, digits, parentheses, the decimal point and the four
// operators; a leading sign or "(" and a closing letter, digit or ")".
const QString AllowedCharacters = QStringLiteral("^[a-z0-9A-Z(\\-+]?[().a-zA-Z0-9+\\-*/]*[a-z0-9A-Z)]?$");
// Two operators or points in a row, an operator opening the text before a
// parenthesis or a letter, an operator closing it, a point not between digits.
const QString MisplacedOperators =
    QStringLiteral("([/*\\-+.][/*\\-+.])|(^[/*\\-+])[\\(\\)a-zA-Z]|([/*\\-+])$|([^0-9]\\.)|(\\.[^0-9])");
// Tells an item from other text. The tokenizer keeps the suffix with the name, as in "uD1".
const QString DeviceSuffix = QStringLiteral("[Dd][1-4]$");

const QChar OpenBracket(QLatin1Char('('));
const QChar CloseBracket(QLatin1Char(')'));
// The characters at which the tokenizer may cut. The point is not among them, so "2.5" stays one
// token.
const QString SpecialCharacters = QStringLiteral("()/*-+");
const QString Operators = QStringLiteral("+-*/");

// "D1" and the like close every item reference.
constexpr int DeviceSuffixLength = 2;
// A time value text: hours, minutes and seconds.
constexpr int TimeFieldCount = 3;
constexpr int SecondsPerMinute = 60;
constexpr int MinutesPerHour = 60;

// Values an evaluation keeps without reaching for the heap; deeper formulas
// still work.
constexpr int EvaluationStackReserve = 32;

const QString TimeItem = QStringLiteral("time");
const QLatin1String NoValueMark("---");

// The length test matters: "-5" and a replaced name such as "u+peakD1" contain operator characters
// but are operands.
bool isOperator(const QString &token)
{
    return token.size() == 1 && Operators.contains(token.at(0));
}

// "+" and "-" bind less than "*" and "/"; "(" and everything else lowest.
int precedence(const QString &op)
{
    return (op == QLatin1String("*") || op == QLatin1String("/")) ? 1 : 0;
}

// 0 to 3 for a token ending in "1" to "4"; -1 otherwise.
int deviceOf(const QString &token)
{
    if (token.size() <= DeviceSuffixLength)
        return -1;
    const QChar last = token.at(token.size() - 1);
    if (last < QLatin1Char('1') || last > QLatin1Char('4'))
        return -1;
    return last.unicode() - '1';
}

// The conversion also takes "1e5", "inf" and "nan". The latter two pass the check of the text and
// are turned down in calculate, where a value must be finite.
bool isNumber(const QString &token, double *value = nullptr)
{
    bool ok = false;
    const double number = token.toDouble(&ok);
    if (value)
        *value = number;
    return ok;
}

// An optional sign and decimal digits, at most nine after leading zeros,
// nothing else. Read by hand because the toolkit's conversions allocate, and
// this runs on every update.
bool readInteger(QStringView text, double *value)
{
    constexpr int MaxDigits = 9;
    const bool negative = text.startsWith(QLatin1Char('-'));
    if (negative || text.startsWith(QLatin1Char('+')))
        text = text.mid(1);
    if (text.isEmpty())
        return false;
    // Stops at one character, so "000" becomes "0" and not an empty text.
    while (text.size() > 1 && text.front() == QLatin1Char('0'))
        text = text.mid(1);
    // Nine digits give at most 999999999, which fits an int, so the sum below cannot overflow.
    if (text.size() > MaxDigits)
        return false;
    int number = 0;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
        number = number * 10 + (c.unicode() - '0');
    }
    *value = negative ? -number : number;
    return true;
}

} // namespace

FormulaAnalysis::FormulaAnalysis(QObject *parent)
    : QObject(parent)
{
    // Applied in this order: replacement works on parts of names, so "ahp"
    // must go before "ah", "phiuiuj" before "phi" and "deltau4" before "delta".
    aliases = {
        {QStringLiteral("uppk"), QStringLiteral("u+peak")},
        {QStringLiteral("ippk"), QStringLiteral("i+peak")},
        {QStringLiteral("umpk"), QStringLiteral("u-peak")},
        {QStringLiteral("impk"), QStringLiteral("i-peak")},
        {QStringLiteral("pppeak"), QStringLiteral("p+peak")},
        {QStringLiteral("pmpeak"), QStringLiteral("p-peak")},
        {QStringLiteral("wpp"), QStringLiteral("wp+")},
        {QStringLiteral("wpm"), QStringLiteral("wp-")},
        {QStringLiteral("ahp"), QStringLiteral("q+")},
        {QStringLiteral("ahm"), QStringLiteral("q-")},
        {QStringLiteral("ah"), QStringLiteral("q")},
        {QStringLiteral("ti"), QStringLiteral("time")},
        {QStringLiteral("phiuiuj"), QString::fromUtf8("φui_uj")},
        {QStringLiteral("phiuiuk"), QString::fromUtf8("φui_uk")},
        {QStringLiteral("phiuiii"), QString::fromUtf8("φui_ii")},
        {QStringLiteral("phiuiij"), QString::fromUtf8("φui_ij")},
        {QStringLiteral("phiuiik"), QString::fromUtf8("φui_ik")},
        {QStringLiteral("Kfactor"), QStringLiteral("K-factor")},
        {QStringLiteral("fu"), QStringLiteral("frequ")},
        {QStringLiteral("fi"), QStringLiteral("freqi")},
        {QStringLiteral("lambda"), QString::fromUtf8("λ")},
        {QStringLiteral("phi"), QString::fromUtf8("φ")},
        {QStringLiteral("deltau4"), QString::fromUtf8("ΔuΣ")},
        {QStringLiteral("delta"), QString::fromUtf8("Δ")},
    };
}

// White space is removed before parsing, so "uD1 + 2" is kept as "uD1+2". An empty text is
// accepted without a message and clears the formula.
bool FormulaAnalysis::checkExpression(const QString &expr)
{
    static const QRegularExpression whiteSpace(QStringLiteral("\\s"));
    QString text = expr;
    text.remove(whiteSpace);
    if (parseExpression(text))
        return true;
    MessageBoxInfo::instance()->showMessage(tr("Error"), tr("The expression is invalid"),
                                            MessageBoxInfo::Information, nullptr, QString());
    return false;
}

bool FormulaAnalysis::parseExpression(const QString &expr)
{
    static const QRegularExpression allowed(AllowedCharacters);
    static const QRegularExpression misplaced(MisplacedOperators);
    if (!allowed.match(expr).hasMatch() || misplaced.match(expr).hasMatch())
        return false;
    // Overwrites the token list even when the text is refused later; the postfix form and the
    // stored text change on success alone, so calculate goes on with the last accepted formula.
    tokenize(expr);
    if (!checkTokens() || !toPostfix())
        return false;
    // Keeps the text as it was passed in, with the typed names and not the replaced ones.
    m_expression = expr;
    return true;
}

// Cuts at brackets and operators, and keeps a sign with its number after "(" or at the beginning.
// "(-2+3)*4" becomes "(", "-2", "+", "3", ")", "*", "4".
void FormulaAnalysis::tokenize(const QString &text)
{
    tokens.clear();
    int start = 0;
    bool inCall = false;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (!SpecialCharacters.contains(c))
            continue;
        // True when characters since the last cut wait to become an operand. It separates a sign
        // from an operator and a call-like bracket from a grouping one.
        const bool pending = start < i;
        if (!pending && (c == QLatin1Char('-') || c == QLatin1Char('+'))
            && (i == 0 || text.at(i - 1) == OpenBracket))
            continue; // a sign belongs to the operand that follows
        if (pending && c == OpenBracket) {
            inCall = true; // a call-like operand such as abs(x)
            continue;
        }
        if (pending && c == CloseBracket && inCall) {
            inCall = false;
            continue;
        }
        // The operand goes in before the character that ended it, which keeps the tokens in
        // reading order.
        if (pending)
            tokens.append(text.mid(start, i - start));
        tokens.append(QString(c));
        start = i + 1;
    }
    if (start < text.size())
        tokens.append(text.mid(start));
}

bool FormulaAnalysis::checkTokens()
{
    static const QRegularExpression deviceSuffix(DeviceSuffix);
    if (!checkBrackets())
        return false;
    // Tokens are changed in place, so toPostfix and calculate work with the records' names. This
    // has to follow the cutting, because names such as "u+peak" contain characters the tokenizer
    // cuts at.
    for (QVariant &entry : tokens) {
        const QString token = entry.toString();
        if (token.size() == 1 && SpecialCharacters.contains(token.at(0)))
            continue;
        // Tested before the device suffix, so plain numbers need no item lookup.
        if (isNumber(token))
            continue;
        if (token.size() <= DeviceSuffixLength || !deviceSuffix.match(token).hasMatch())
            return false;
        const QString canonical = canonicalItem(token);
        entry = canonical;
        // Also fails for a device without data, so the same text can be refused now and accepted
        // once its record has arrived.
        if (itemIndex(canonical) == -1)
            return false;
    }
    return true;
}

// Turns "uppkD1" into "u+peakD1" and "psaD2" into "p-ΣaD2". The parameter is taken by value
// because it is rewritten step by step.
QString FormulaAnalysis::canonicalItem(QString token) const
{
    // Done before the aliases, so a typed q becomes Q while the q that "ah" is replaced by stays
    // lower case.
    token.replace(QLatin1Char('q'), QLatin1Char('Q'));
    if (token.startsWith(QLatin1String("eta"), Qt::CaseInsensitive)) {
        token.replace(QLatin1String("eta"), QString::fromUtf8("η"), Qt::CaseInsensitive);
        return token;
    }
    // Crest factors and the integration times are typed as the item is named.
    for (const char *plain : {"cf", "uti", "iti"}) {
        // Without this exit the aliases would damage these names: "ti" would turn "utiD1" into
        // "utimeD1", and "fu" would turn "cfuD1" into "cfrequD1".
        if (token.startsWith(QLatin1String(plain), Qt::CaseInsensitive))
            return token;
    }
    static const QString groupSums[][2] = {
        {QStringLiteral("sa"), QString::fromUtf8("-Σa")},
        {QStringLiteral("sb"), QString::fromUtf8("-Σb")},
        {QStringLiteral("sc"), QString::fromUtf8("-Σc")},
    };
    for (const QPair<QString, QString> &alias : aliases) {
        token.replace(alias.first, alias.second, Qt::CaseInsensitive);
        for (const QString(&sum)[2] : groupSums)
            token.replace(sum[0], sum[1], Qt::CaseInsensitive);
    }
    return token;
}

// Counts bracket tokens; brackets inside a call-like operand are part of its text and do not take
// part. A close before its open is refused at once, so ")(" fails although the counts match.
bool FormulaAnalysis::checkBrackets() const
{
    int open = 0;
    for (const QVariant &entry : tokens) {
        const QString token = entry.toString();
        if (token == OpenBracket) {
            ++open;
        } else if (token == CloseBracket) {
            if (open == 0)
                return false;
            --open;
        }
    }
    return open == 0;
}

// Gives the cell of the first matching name in the device's record, or -1. The same index serves
// the names, the value texts and the numbers of that record.
int FormulaAnalysis::itemIndex(const QString &token) const
{
    const int device = deviceOf(token);
    if (device < 0 || !present[device])
        return -1;
    const QStringView name = QStringView(token).left(token.size() - DeviceSuffixLength);
    // Q names the charge and q a reactive power: only those keep their case.
    const Qt::CaseSensitivity sensitivity = name.startsWith(QLatin1Char('Q')) ? Qt::CaseSensitive
                                                                               : Qt::CaseInsensitive;
    const MASTER_SLAVE_DATA_S &record = devices[device];
    QChar buffer[MASTER_SLAVE_DATA_S::TextSize];
    for (int item = 0; item < MASTER_SLAVE_DATA_S::CellCount; ++item) {
        if (MasterSlaveRecord::fieldText(record.nameTexts[item], buffer).compare(name, sensitivity) == 0)
            return item;
    }
    return -1;
}

// Reorders by operator precedence with a stack of waiting operators: "(-2+3)*4" becomes -2 3 + 4
// *. The result replaces the old postfix form at the very end, so a failure leaves that intact.
bool FormulaAnalysis::toPostfix()
{
    QList<QVariant> output;
    QStringList stack;
    // Values the output would leave on an evaluation stack: an operator needs
    // two and leaves one, so a well-formed expression ends with exactly one.
    int values = 0;
    // In "1+()" the operator finds one value, the count drops to 0 and the expression is refused.
    auto emitOperator = [&output, &values](const QString &op) {
        output.append(op);
        --values;
        return values >= 1;
    };
    for (const QVariant &entry : qAsConst(tokens)) {
        const QString token = entry.toString();
        if (isOperator(token)) {
            // Left associative: 8/4/2 is (8/4)/2.
            while (!stack.isEmpty() && stack.last() != OpenBracket
                   && precedence(stack.last()) >= precedence(token)) {
                if (!emitOperator(stack.takeLast()))
                    return false;
            }
            stack.append(token);
        } else if (token == OpenBracket) {
            stack.append(token);
        } else if (token == CloseBracket) {
            while (!stack.isEmpty() && stack.last() != OpenBracket) {
                if (!emitOperator(stack.takeLast()))
                    return false;
            }
            // Drops the opening bracket; brackets do not reach the output, since the order of the
            // postfix form already expresses the grouping.
            if (!stack.isEmpty())
                stack.removeLast();
        } else {
            output.append(token);
            ++values;
        }
    }
    // Operators still waiting have their operands in the output by now and follow in reverse
    // order: 1+2*3 ends as 1 2 3 * +.
    while (!stack.isEmpty()) {
        const QString op = stack.takeLast();
        if (op == OpenBracket)
            continue;
        if (!emitOperator(op))
            return false;
    }
    // The empty expression clears the formula; anything else is one value.
    if (!tokens.isEmpty() && values != 1)
        return false;
    postfix = output;
    return true;
}

// Works on the current records at each call. On failure it returns 0, which is also a possible
// result, so callers that must tell them apart need to pass ok.
double FormulaAnalysis::calculate(bool *ok) const
{
    double result = 0;
    QVarLengthArray<double, EvaluationStackReserve> stack;
    auto push = [&stack](double value) {
        // Overflow or "inf" and "nan" typed as numbers give no usable value.
        if (!std::isfinite(value))
            return false;
        stack.append(value);
        return true;
    };
    auto evaluate = [&]() {
        // No formula has been accepted yet, or an empty one has cleared it.
        if (postfix.isEmpty())
            return false;
        for (const QVariant &entry : postfix) {
            const QString token = entry.toString();
            double number = 0;
            if (isOperator(token)) {
                if (stack.size() < 2)
                    return false;
                // The right operand was pushed last and comes off first; swapping the two would
                // turn 8/4 into 4/8.
                const double right = stack.last();
                stack.removeLast();
                const double left = stack.last();
                stack.removeLast();
                bool divideByZero = false;
                const double value = operate(left, right, token, &divideByZero);
                if (divideByZero || !push(value))
                    return false;
            } else if (isNumber(token, &number)) {
                if (!push(number))
                    return false;
            } else {
                // Looked up again on every run, because the device's data may have been cleared or
                // replaced since the formula was checked.
                const int item = itemIndex(token);
                if (item == -1)
                    return false;
                const MASTER_SLAVE_DATA_S &record = devices[deviceOf(token)];
                QChar buffer[MASTER_SLAVE_DATA_S::TextSize];
                const QStringView text = MasterSlaveRecord::fieldText(record.valueTexts[item], buffer);
                // A time is computed from its text, because it is shown as hours, minutes and
                // seconds: "1:02:03" counts as 3723.
                if (token.contains(TimeItem, Qt::CaseInsensitive)) {
                    bool timeOk = false;
                    const double seconds = timeSeconds(text, &timeOk);
                    if (!timeOk || !push(seconds))
                        return false;
                } else if (text.contains(NoValueMark) || !push(double(record.values[item]))) {
                    return false;
                }
            }
        }
        // One value must remain; more or fewer means the postfix form was not a complete
        // expression.
        if (stack.size() != 1)
            return false;
        result = stack.last();
        return true;
    };
    const bool valid = evaluate();
    if (ok)
        *ok = valid;
    return valid ? result : 0;
}

// Needs three whole numbers with colons between them. A missing colon, an empty field or other
// characters give 0 with ok false.
double FormulaAnalysis::timeSeconds(QStringView text, bool *ok)
{
    *ok = false;
    double parts[TimeFieldCount] = {};
    qsizetype start = 0;
    for (int field = 0; field < TimeFieldCount; ++field) {
        const bool last = field == TimeFieldCount - 1;
        // The last field takes the rest of the text, so a fourth field such as in "1:2:3:4" leaves
        // "3:4", which readInteger refuses.
        const qsizetype end = last ? text.size() : text.indexOf(QLatin1Char(':'), start);
        if (end < 0)
            return 0;
        if (!readInteger(text.mid(start, end - start), &parts[field]))
            return 0;
        start = end + 1;
    }
    *ok = true;
    return (parts[0] * MinutesPerHour + parts[1]) * SecondsPerMinute + parts[2];
}

// A zero divisor is reported through the flag and not by the returned 0, so calculate can tell it
// from a true result of 0.
double FormulaAnalysis::operate(double a, double b, const QString &op, bool *divideByZero)
{
    if (divideByZero)
        *divideByZero = false;
    if (op == QLatin1String("+"))
        return a + b;
    if (op == QLatin1String("-"))
        return a - b;
    if (op == QLatin1String("*"))
        return a * b;
    if (op == QLatin1String("/")) {
        if (b == 0) {
            if (divideByZero)
                *divideByZero = true;
            return 0;
        }
        return a / b;
    }
    return 0;
}

// Stores a copy of the record, replacing the earlier one. A device number outside the range is
// ignored.
void FormulaAnalysis::setDeviceData(int device, const MASTER_SLAVE_DATA_S &data)
{
    if (device < 0 || device >= DeviceCount)
        return;
    devices[device] = data;
    present[device] = true;
}

// Marks the records as absent without erasing them. The formula is kept, but one that names an
// item fails in calculate until its device is set again.
void FormulaAnalysis::clearDeviceData()
{
    for (bool &isPresent : present)
        isPresent = false;
}

QString FormulaAnalysis::expression() const
{
    return m_expression;
}
