// The expression language: syntax check of the working text, its translation
// into postfix tokens and their evaluation, all in fixed arrays.
#include "MathExpAnalysis.h"
#include "MathExpSources.h"

#include <cmath>
#include <cstring>

namespace {

constexpr double Pi = 3.1415926;
constexpr double HalfPi = 1.5707963;
// Division refuses a divisor strictly between -0.0001 and 0.0001; exactly 0.0001 is still
// accepted.
constexpr double SmallestDivisor = 0.0001;
constexpr double ChangeProbe = 10.0;
constexpr int AverageWindowOfTrend = 2;

// The ids start at 1 because 0 marks an operator-stack entry as an operator, not a function.
enum FunctionId {
    Abs = 1, Acos, Asin, Atan, Acot, Cos, HypCos, Cot, Exp, Floor, Mod, Ln, Log10, Pow, Sin, HypSin, Sqrt, Tan,
    Ac = 20, Cf, Dc, Eau, Eai, Hvf, Hcf, Mpk, Mn, Neg, Rms, Rmn, Ppk, Pc, PllFrq, Sqr, KFact, Ti, Thd, Thf, Tif,
    HypTan, Avg2, Avg4, Avg8, Avg16, Avg32, Avg64,
};

struct FunctionName
{
    const char *name;
    int id;
};

// Per first letter, in the order the names are tried: a longer name before a
// shorter one it begins with.
const FunctionName FunctionNames[] = {
    {"abs", Abs}, {"acos", Acos}, {"asin", Asin}, {"atan", Atan}, {"acot", Acot}, {"ac", Ac},
    {"avg2", Avg2}, {"avg4", Avg4}, {"avg8", Avg8}, {"avg16", Avg16}, {"avg32", Avg32}, {"avg64", Avg64},
    {"cos", Cos}, {"cot", Cot}, {"cf", Cf},
    {"dc", Dc},
    {"exp", Exp}, {"eau", Eau}, {"eai", Eai},
    {"floor", Floor},
    {"hypsin", HypSin}, {"hypcos", HypCos}, {"hyptan", HypTan}, {"hvf", Hvf}, {"hcf", Hcf},
    {"mod", Mod}, {"mpk", Mpk}, {"mn", Mn},
    {"neg", Neg},
    {"ln", Ln}, {"log10", Log10}, {"log", Log10},
    {"rms", Rms}, {"rmn", Rmn},
    {"pow", Pow}, {"ppk", Ppk}, {"pc", Pc}, {"pllfrq", PllFrq},
    {"sin", Sin}, {"sqrt", Sqrt}, {"sqr", Sqr},
    {"tan", Tan}, {"ti", Ti}, {"thd", Thd}, {"thf", Thf}, {"tif", Tif},
    {"kfact", KFact},
};

// The function whose name starts at `text`, or null.
const FunctionName *functionAt(const char *text)
{
    // The first name that fits wins: "log10(" meets log10 before log, and "sqrt(" meets sqrt
    // before sqr, which would leave a stray "t". What follows the name is not looked at here;
    // checkSyntax demands the bracket.
    for (const FunctionName &function : FunctionNames) {
        const size_t length = std::strlen(function.name);
        if (std::strncmp(text, function.name, length) == 0)
            return &function;
    }
    return nullptr;
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isOpeningBracket(char c)
{
    return c == '(' || c == '[' || c == '{';
}

bool isClosingBracket(char c)
{
    return c == ')' || c == ']' || c == '}';
}

char openingOf(char closing)
{
    // Anything other than a round or square bracket gives "{", so it may be called only with a
    // closing bracket.
    return closing == ')' ? '(' : closing == ']' ? '[' : '{';
}

// Characters that must not follow one another.
bool isJoiner(char c)
{
    // strchr also finds the terminating NUL of its string, so without the first test the end of
    // the text would count as a joiner.
    return c != '\0' && std::strchr("+-*/^.,", c) != nullptr;
}

bool isNameLetter(char c)
{
    return c != '\0' && std::strchr("acdefhmnlrpstk", c) != nullptr;
}

bool isConstantDigit(char c)
{
    return c >= '1' && c <= '8';
}

bool takesTwoArguments(int function)
{
    return function == Mod || function == Pow;
}

int averageWindow(int function)
{
    switch (function) {
    case Avg4: return 4;
    case Avg8: return 8;
    case Avg16: return 16;
    case Avg32: return 32;
    case Avg64: return 64;
    // Avg2 and the five quantities that calculate averages along with it have no case of their own
    // and use the window of 2.
    default: return AverageWindowOfTrend;
    }
}

// One running value for the maximum and one for the minimum, shared by every
// analyser and every window size.
double g_running[2] = {0.0, 0.0};

// Moves the running value by one window-th of its distance to x. With a window of 4, a first x of
// 8 gives 8, and a following 12 gives 8 + 4 / 4 = 9. The result depends on the call before it, so
// points must come in order from index 0, which restarts the value.
double runningAverage(double x, int window, int index, bool maximum)
{
    double &running = g_running[maximum ? 0 : 1];
    running = index == 0 ? x : (x - running) / window + running;
    return running;
}

bool isTooLargeToChange(double value)
{
    // True when subtracting 10 is lost in rounding, which happens for doubles from about 1.5e17 in
    // size and for infinities. It is false for NaN, which never equals itself.
    return value - ChangeProbe == value;
}

// One operator-stack entry: an operator character or a function id.
struct PendingOperator
{
    // For a function this is NUL and the id is set; for an operator the id is 0.
    char op;
    int function;
};

} // namespace

bool MathExpAnalysis::setWorkingText(const QString &text)
{
    m_expressionString[0] = '\0';
    if (text.size() > MaxTextLength)
        return false;
    const QByteArray latin1 = text.toLatin1();
    // The extra byte is the NUL that QByteArray keeps behind its data, so the working text is
    // terminated without a further step.
    std::memcpy(m_expressionString, latin1.constData(), size_t(latin1.size()) + 1);
    return true;
}

// Reads the text once, keeping a stack of open brackets, and changes it only on success. It does
// not count operands: "1+" passes here and fails later in calculate, where the plus finds a single
// value.
int MathExpAnalysis::checkSyntax()
{
    char *text = m_expressionString;
    const int length = int(strnlen(text, TextCapacity));
    if (length <= 0)
        return SyntaxEmpty;
    if (length > MaxTextLength)
        return SyntaxInvalid;

    // Each character opens at most one bracket, so the depth cannot exceed the text length and the
    // array cannot overflow.
    char brackets[TextCapacity];
    int depth = 0;
    // Runs over the whole text and is not reset between numbers, while literalLength restarts
    // after any character that is neither a digit nor a point. Digits in function names and after
    // k are skipped and not counted.
    int digits = 0;
    int literalLength = 0;
    for (int i = 0; i < length; ++i) {
        const char c = text[i];
        const bool inLiteral = isDigit(c) || c == '.';
        literalLength = inLiteral ? literalLength + 1 : 0;
        if (literalLength > MaxNumberLength)
            return SyntaxInvalid;
        if (isOpeningBracket(c)) {
            brackets[depth++] = c;
        } else if (isClosingBracket(c)) {
            // Brackets must match in kind as well as in number, so "(1]" is refused.
            if (depth == 0 || brackets[depth - 1] != openingOf(c))
                return SyntaxInvalid;
            --depth;
        } else if (isJoiner(c)) {
            // At the last character the next one is the NUL, which is no joiner, so reading ahead
            // stays inside the text.
            if (isJoiner(text[i + 1]))
                return SyntaxInvalid;
            // A comma separates arguments; outside any bracket it would leave
            // the translation nothing to stop at.
            if (c == ',' && depth == 0)
                return SyntaxInvalid;
        } else if (isDigit(c)) {
            if (++digits > MaxDigits)
                return SyntaxInvalid;
        } else if (c == 'x') {
        } else if (c == 'k' && std::strncmp(text + i, "kfact", 5) != 0) {
            // The constants are k1 to k8. The digit is stepped over here so that it does not count
            // as part of a number.
            if (!isConstantDigit(text[i + 1]))
                return SyntaxInvalid;
            ++i;
        } else if (isNameLetter(c)) {
            const FunctionName *function = functionAt(text + i);
            if (!function)
                return SyntaxInvalid;
            const int next = i + int(std::strlen(function->name));
            if (!isOpeningBracket(text[next]))
                return SyntaxInvalid;
            // The bracket behind the name is pushed here and i is moved onto it. The loop then
            // steps past it, so it is not pushed a second time.
            brackets[depth++] = text[next];
            i = next;
        } else {
            return SyntaxInvalid;
        }
    }
    if (depth != 0)
        return SyntaxInvalid;

    // The length is at most 998, so the mark lands at index 998 or lower and the NUL still fits in
    // the 1000 characters.
    m_expressionString[length] = EndMark;
    m_expressionString[length + 1] = '\0';
    // Once the kinds are known to match, all brackets can become round ones, the only ones
    // buildPostfix understands.
    for (int i = 0; i < length; ++i) {
        if (text[i] == '[' || text[i] == '{')
            text[i] = '(';
        else if (text[i] == ']' || text[i] == '}')
            text[i] = ')';
    }
    return SyntaxValid;
}

void MathExpAnalysis::clearTokens()
{
    // A zeroed entry reads as the number 0 and not as the end of the table, so whoever clears the
    // tokens must also set the end mark.
    std::memset(m_tokens, 0, sizeof m_tokens);
}

// Translates infix into postfix with an operator stack. For "1+2*3" the numbers go straight out;
// the star does not pop the weaker plus, and at the end the stack empties from the top, giving 1 2
// 3 * +. A function stays pending until an operator, a comma or closing bracket around it, or the
// end of the text sends it out behind its argument.
void MathExpAnalysis::buildPostfix()
{
    clearTokens();
    const char *text = m_expressionString;
    PendingOperator pending[OperatorStackCapacity];
    int top = 0;
    int count = 0;
    bool overflow = false;

    const auto output = [&](const ExpToken &token) {
        // The last entry is kept free for the end mark.
        if (count < TokenCapacity - 1)
            m_tokens[count++] = token;
        else
            overflow = true;
    };
    const auto outputPending = [&](const PendingOperator &entry) {
        ExpToken token = {};
        token.kind = entry.function ? FunctionToken : OperatorToken;
        token.op = entry.op;
        token.functionId = entry.function;
        output(token);
    };
    const auto push = [&](char op, int function) {
        if (top < OperatorStackCapacity)
            pending[top++] = {op, function};
        else
            overflow = true;
    };
    const auto popWhile = [&](const char *ops, bool functions) {
        while (top > 0) {
            const PendingOperator &entry = pending[top - 1];
            // The unary minus is in none of the lists passed here, so it waits below a stronger
            // operator: "-2^2" becomes 2 2 ^ ~ and gives -4.
            const bool pops = entry.function ? functions : (entry.op != '(' && std::strchr(ops, entry.op));
            if (!pops)
                break;
            outputPending(entry);
            --top;
        }
    };
    const auto popToBracket = [&]() {
        // Stops at the open bracket and leaves it on the stack. The closing bracket then drops it,
        // while a comma keeps it for the next argument: "mod(7,3)" becomes 7 3 mod.
        while (top > 0 && !(pending[top - 1].function == 0 && pending[top - 1].op == '(')) {
            outputPending(pending[top - 1]);
            --top;
        }
    };
    const auto impliedMultiplication = [&]() {
        popWhile("*/", true);
        push('*', 0);
    };
    const auto endsAverageName = [&](int i) {
        // The names are four characters long for avg2 to avg8 and five for avg16 to avg64, hence
        // the two distances back from the bracket.
        return (i >= 4 && std::strncmp(text + i - 4, "avg", 3) == 0)
            || (i >= 5 && std::strncmp(text + i - 5, "avg", 3) == 0);
    };

    int i = 0;
    while (text[i] != '\0' && text[i] != EndMark) {
        const char c = text[i];
        const char previous = i > 0 ? text[i - 1] : '\0';
        if (c == '%' && isDigit(text[i + 1])) {
            int reference = 0;
            // Capping the number at each step keeps a long row of digits from overflowing the int.
            for (++i; isDigit(text[i]); ++i)
                reference = qMin(reference * 10 + (text[i] - '0'), TokenCapacity);
            ExpToken token = {};
            token.kind = ItemToken;
            if (reference >= 1 && reference <= m_items.size())
                token.item = m_items.at(reference - 1);
            else
                token.item.kind = MissingRecord;
            output(token);
            continue;
        }
        if ((isDigit(c) || c == '.') && previous != 'k') {
            double value = 0.0;
            bool afterPoint = false;
            int decimals = 0;
            for (; isDigit(text[i]) || text[i] == '.'; ++i) {
                if (text[i] == '.') {
                    if (afterPoint)
                        value /= 10.0;
                    afterPoint = true;
                } else if (!afterPoint) {
                    value = value * 10.0 + (text[i] - '0');
                } else {
                    // Each further decimal is worth a tenth of the one before: "2.5" is 2 plus 5
                    // times 0.1.
                    value += (text[i] - '0') * std::pow(0.1, ++decimals);
                }
            }
            // The kind stays 0, which is NumberToken.
            ExpToken token = {};
            token.value = value;
            output(token);
            continue;
        }
        switch (c) {
        case '(':
            // A digit before the bracket means a product: "2(3)" becomes 2 3 *. For "avg2(" it
            // belongs to the name, and an implied product would send the function out before its
            // argument. The range starts at 1, so "log10(" remains a call.
            if (previous >= '1' && previous <= '9' && !endsAverageName(i))
                impliedMultiplication();
            push('(', 0);
            break;
        case ')':
            popToBracket();
            // This text need not have passed checkSyntax, so a closing bracket may find the stack
            // empty.
            if (top > 0)
                --top;
            break;
        case '-':
            // A minus at the start or after an open bracket has no left operand and becomes "~";
            // elsewhere it is a subtraction.
            if (i == 0 || previous == '(') {
                push('~', 0);
                break;
            }
            Q_FALLTHROUGH();
        case '+':
            // Plus and minus bind weakest, so everything pending back to the bracket goes out
            // first. "5-2+1" therefore becomes 5 2 - 1 + and gives 4.
            popToBracket();
            push(c, 0);
            break;
        case '*':
        case '/':
            popWhile("*/^", true);
            push(c, 0);
            break;
        case '^':
            // Popping an equal operator makes powers group from the left: "2^3^2" becomes 2 3 ^ 2
            // ^ and gives 64.
            popWhile("^", true);
            push(c, 0);
            break;
        case ',':
            popToBracket();
            break;
        case 'x': {
            ExpToken token = {};
            // The value is copied into the token, so a later change of m_xValue has no effect
            // until the text is translated again.
            token.value = m_xValue;
            output(token);
            break;
        }
        default:
            if (isNameLetter(c)) {
                // "2sin(30)" gets its star before the function is pushed, so it becomes 2 30 sin *
                // and gives 1.
                if (isDigit(previous))
                    impliedMultiplication();
                if (const FunctionName *function = functionAt(text + i)) {
                    push('\0', function->id);
                    i += int(std::strlen(function->name));
                    continue;
                }
                if (c == 'k' && isConstantDigit(text[i + 1])) {
                    ExpToken token = {};
                    // The constant is read during translation and stored as a number. When its
                    // text changes, the expression must be translated again to use the new value.
                    token.value = constantK(text[i + 1] - '1');
                    output(token);
                    i += 2;
                    continue;
                }
            }
            break;
        }
        ++i;
    }
    while (top > 0) {
        --top;
        // Brackets still open are dropped here, since calculate has no meaning for them.
        if (pending[top].function != 0 || pending[top].op != '(')
            outputPending(pending[top]);
    }
    // A translation that did not fit leaves nothing to evaluate.
    if (overflow)
        count = 0;
    m_tokens[count].op = EndMark;
}

// Runs the tokens on a stack of values: a number or item pushes one value, an operator or function
// replaces its operands by its result. m_result changes only on success, so after an error it
// still holds an older value.
int MathExpAnalysis::calculate(int index, bool maximum)
{
    if (m_tokens[0].op == EndMark)
        return EvaluationFailed;

    double values[ValueStackCapacity];
    int count = 0;
    const MathExpSources *source = sources();
    for (int t = 0; t < TokenCapacity && m_tokens[t].op != EndMark; ++t) {
        const ExpToken &token = m_tokens[t];
        double pushed = 0.0;
        switch (token.kind) {
        case NumberToken:
            pushed = token.value;
            break;
        case ItemToken:
            if (token.item.kind == MissingRecord)
                return EvaluationFailed;
            if (token.item.kind == MeasuredItem) {
                float value = 0.0f;
                // An item without sources or without a value counts as 0, so it does not stop the
                // evaluation by itself.
                if (source && source->basicItemValue(token.item.row, token.item.itemId, token.item.order, &value))
                    pushed = value;
            } else {
                // Only wave items need a point in range; measured items ignore the index.
                if (index < 0 || index >= WavePointCount)
                    return PointOutOfRange;
                double value = 0.0;
                if (source && source->wavePoint(token.item.waveIndex, index, maximum, &value))
                    pushed = value;
            }
            break;
        case OperatorToken: {
            if (token.op == '~') {
                if (count < 1)
                    return EvaluationFailed;
                values[count - 1] = -values[count - 1];
                continue;
            }
            if (count < 2)
                return EvaluationFailed;
            const double a = values[count - 2];
            const double b = values[count - 1];
            double r = 0.0;
            switch (token.op) {
            case '+': r = a + b; break;
            case '*': r = a * b; break;
            case '^': r = std::pow(a, b); break;
            // Two infinities would give NaN when subtracted; this makes the difference 0, and the
            // division below likewise gives 1.
            case '-': r = isTooLargeToChange(a) && isTooLargeToChange(b) ? 0.0 : a - b; break;
            case '/':
                if (isTooLargeToChange(a) && isTooLargeToChange(b))
                    r = 1.0;
                else if (b > -SmallestDivisor && b < SmallestDivisor)
                    return DivisionByZero;
                else
                    r = a / b;
                break;
            default: return EvaluationFailed;
            }
            // Lowers the count first and then writes into the slot of the left operand, so two
            // values become one.
            values[--count - 1] = r;
            continue;
        }
        case FunctionToken: {
            const int function = token.functionId;
            if (takesTwoArguments(function)) {
                if (count < 2)
                    return EvaluationFailed;
                const double a = values[count - 2];
                const double b = values[count - 1];
                // Only an exact zero is refused here, unlike the division, which refuses a small
                // range around it.
                if (function == Mod && b == 0.0)
                    return ModByZero;
                values[--count - 1] = function == Mod ? std::fmod(a, b) : std::pow(a, b);
                continue;
            }
            if (count < 1)
                return EvaluationFailed;
            double &x = values[count - 1];
            switch (function) {
            case Abs: x = std::fabs(x); break;
            case Acos:
                // Written as a negated range so that NaN, for which both comparisons are false, is
                // refused too. The tests for asin, ln, log and sqrt work the same way.
                if (!(x >= -1.0 && x <= 1.0))
                    return AcosDomain;
                x = std::acos(x) * 180.0 / Pi;
                break;
            case Asin:
                if (!(x >= -1.0 && x <= 1.0))
                    return AsinDomain;
                x = std::asin(x) * 180.0 / Pi;
                break;
            case Atan: x = std::atan(x) * 180.0 / Pi; break;
            case Acot: x = HalfPi - std::atan(x); break;
            case Cos: x = std::cos(x * Pi / 180.0); break;
            case Sin: x = std::sin(x * Pi / 180.0); break;
            case Tan: x = std::tan(x * Pi / 180.0); break;
            case Cot: {
                const double tangent = std::tan(x * Pi / 180.0);
                // cot(0) ends here, because the tangent of 0 is exactly 0.
                if (tangent == 0.0)
                    return CotangentPole;
                x = 1.0 / tangent;
                break;
            }
            case HypCos: x = std::cosh(x); break;
            case HypSin: x = std::sinh(x); break;
            case Exp: x = std::exp(x); break;
            case Floor: x = std::floor(x); break;
            case Ln:
                if (!(x > 0.0))
                    return LnDomain;
                x = std::log(x);
                break;
            case Log10:
                if (!(x > 0.0))
                    return LogDomain;
                x = std::log10(x);
                break;
            case Sqrt:
                if (!(x >= 0.0))
                    return SqrtDomain;
                x = std::sqrt(x);
                break;
            case Neg: x = -x; break;
            case Sqr: x = x * x; break;
            case Avg2: case Avg4: case Avg8: case Avg16: case Avg32: case Avg64:
            case KFact: case Ti: case Thd: case Thf: case Tif:
                x = runningAverage(x, averageWindow(function), index, maximum);
                break;
            default:
                // Quantities the instrument computes itself pass their argument on.
                break;
            }
            continue;
        }
        default:
            return EvaluationFailed;
        }
        // Tested before the push, so the value stack cannot be overrun by a long row of operands.
        if (count == ValueStackCapacity)
            return EvaluationFailed;
        values[count++] = pushed;
    }
    // More than one value left means that an operator is missing: "(2)(3)" gets no implied product
    // after the closing bracket and leaves both 2 and 3.
    if (count != 1)
        return EvaluationFailed;
    m_result = values[0];
    return NoError;
}

// The index counts from 0, so k1 is index 0. An index out of range, absent sources or a text that
// is no number all give 0.
double MathExpAnalysis::constantK(int index)
{
    if (index < 0 || index >= ConstantCount || !sources())
        return 0.0;
    bool ok = false;
    const double value = sources()->constantText(index).toDouble(&ok);
    return ok ? value : 0.0;
}
