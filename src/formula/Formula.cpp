/*
 * Wraps a muParser handle so that an expression over named variables, constants and functions can
 * be checked once and evaluated many times. Calls that evaluate or define something run inside an
 * ErrorScope, which tells the static error callback which formula is calling. setExpression()
 * holds errors back while it tries a text in up to two spellings and prints at most one; elsewhere
 * errors are printed at once. Defining a name or clearing the variables forgets the held text, so
 * the next setExpression() parses again even when the text is the same.
 */
#include "Formula.h"

#include <muParserDLL.h>

#include <cstdio>

namespace {

// The parser's error callback receives only the parser handle; the formula
// that made the call is the one in scope on this thread.
thread_local Formula *t_callingFormula = nullptr;

// The shortest text that contains a call is "f()", three characters.
constexpr int MinRetryLength = 3;

} // namespace

// Marks the formula as the caller of the parser for the length of one call.
class Formula::ErrorScope
{
public:
    // Scopes may nest: if a function called by the parser evaluates another formula, leaving the
    // inner scope makes the outer formula the caller again.
    explicit ErrorScope(Formula *formula)
        : m_previous(t_callingFormula)
    {
        t_callingFormula = formula;
    }
    ~ErrorScope() { t_callingFormula = m_previous; }
    ErrorScope(const ErrorScope &) = delete;
    ErrorScope &operator=(const ErrorScope &) = delete;

private:
    Formula *m_previous;
};

Formula::Formula(QObject *parent)
    : QObject(parent)
    , m_parser(mupCreate(muBASETYPE_FLOAT))
{
    mupSetErrorHandler(m_parser, &Formula::onParserError);
}

Formula::~Formula()
{
    mupRelease(m_parser);
}

void Formula::defineParserItems()
{
}

void Formula::loadPointValues(int)
{
}

bool Formula::setExpression(const QString &text)
{
    // An empty text is refused without touching the expression held so far.
    if (text.isEmpty())
        return false;
    // forgetExpression() leaves m_expression empty. Since empty texts were refused above, a
    // forgotten expression can never match here and is parsed again.
    if (text == m_expression)
        return m_expressionValid;

    m_holdErrors = true;
    m_errorHeld = false;
    // For "F(1)+2" the first try is "f(1)+2" and the second "f_1_+2", which lets a variable named
    // f_1_ be written like a call.
    bool valid = tryExpression(text.toLower().toLatin1());
    if (!valid)
        valid = tryExpression(callsAsNames(text).toLatin1());
    m_holdErrors = false;

    // The first try's error names the text as the user wrote it; the retry's
    // would name the rewritten one.
    if (valid) {
        // A text that works again is taken off the list, so a later failure of it is printed once
        // more.
        m_reportedFailures.remove(text);
    } else if (!m_reportedFailures.contains(text)) {
        m_reportedFailures.insert(text);
        if (m_errorHeld)
            printError(m_heldError);
    }
    // A refused text is remembered too; asking for it again returns false without another parse.
    m_expression = text;
    m_expressionValid = valid;
    return valid;
}

bool Formula::tryExpression(const QByteArray &text)
{
    ErrorScope scope(this);
    mupSetExpr(m_parser, text.constData());
    if (mupError(m_parser))
        return false;
    // Setting the text does not resolve its names, so an unknown variable shows up only when the
    // expression is evaluated. The functions in the expression therefore run once during this
    // check.
    mupEval(m_parser);
    return !mupError(m_parser);
}

QString Formula::callsAsNames(const QString &text)
{
    QString rewritten = text.toLower();
    rewritten.remove(QLatin1Char(' '));
    if (rewritten.size() < MinRetryLength)
        return rewritten;
    int open = -1;
    // Starts at 1 because each bracket is judged by the character before it. A later opening
    // bracket of a call replaces the remembered one, so only the innermost call is rewritten:
    // "f(g(x))" becomes "f(g_x_)". In "2*(x)" the bracket follows an operator and stays.
    for (int i = 1; i < rewritten.size(); ++i) {
        const QChar c = rewritten.at(i);
        if (c == QLatin1Char('(') && rewritten.at(i - 1).isLetterOrNumber()) {
            open = i;
        } else if (c == QLatin1Char(')') && open >= 0) {
            rewritten[open] = QLatin1Char('_');
            rewritten[i] = QLatin1Char('_');
            open = -1;
        }
    }
    return rewritten;
}

const double *Formula::evalMulti(int *count, bool *ok)
{
    ErrorScope scope(this);
    int results = 0;
    const double *values = mupEvalMulti(m_parser, &results);
    // mupError() also resets the parser's error flag, so it stands first in the condition and runs
    // whether or not values came back.
    const bool failed = mupError(m_parser) || !values;
    if (ok)
        *ok = !failed;
    if (count)
        *count = failed ? 0 : results;
    return failed ? nullptr : values;
}

double Formula::eval(bool *ok)
{
    ErrorScope scope(this);
    const double value = mupEval(m_parser);
    const bool failed = mupError(m_parser);
    if (ok)
        *ok = !failed;
    // 0.0 is also an ordinary result, so a caller that must tell failure from zero has to pass ok.
    return failed ? 0.0 : value;
}

void Formula::defineVar(const QString &name, double *value)
{
    ErrorScope scope(this);
    forgetExpression();
    mupDefineVar(m_parser, name.toLatin1().constData(), value);
    // Called for its side effect: it resets the error flag, so a refused name is not taken for a
    // failure of the next evaluation.
    mupError(m_parser);
}

void Formula::defineFun(const QString &name, Function1 function, bool optimisable)
{
    defineFunction(name, 1, reinterpret_cast<AnyFunction>(function), nullptr, false, optimisable);
}

void Formula::defineFunUserData(const QString &name, Function1UserData function, void *userData, bool optimisable)
{
    defineFunction(name, 1, reinterpret_cast<AnyFunction>(function), userData, true, optimisable);
}

void Formula::defineConst(const QString &name, double value)
{
    ErrorScope scope(this);
    forgetExpression();
    mupDefineConst(m_parser, name.toLatin1().constData(), value);
    mupError(m_parser);
}

namespace {

// A function pointer may be cast to another type and back, but may be called only through its own
// type. The argument count given to the two functions below must therefore match the real
// signature.
template <typename Function>
Function as(void (*function)())
{
    return reinterpret_cast<Function>(function);
}

void definePlain(muParserHandle_t parser, const char *name, int arguments, void (*f)(), muBool_t optimise)
{
    // The C interface has a separate entry point for each argument count. A count outside 0 to 10
    // defines nothing; the public templates rule it out at compile time.
    switch (arguments) {
    case 0: mupDefineFun0(parser, name, as<muFun0_t>(f), optimise); break;
    case 1: mupDefineFun1(parser, name, as<muFun1_t>(f), optimise); break;
    case 2: mupDefineFun2(parser, name, as<muFun2_t>(f), optimise); break;
    case 3: mupDefineFun3(parser, name, as<muFun3_t>(f), optimise); break;
    case 4: mupDefineFun4(parser, name, as<muFun4_t>(f), optimise); break;
    case 5: mupDefineFun5(parser, name, as<muFun5_t>(f), optimise); break;
    case 6: mupDefineFun6(parser, name, as<muFun6_t>(f), optimise); break;
    case 7: mupDefineFun7(parser, name, as<muFun7_t>(f), optimise); break;
    case 8: mupDefineFun8(parser, name, as<muFun8_t>(f), optimise); break;
    case 9: mupDefineFun9(parser, name, as<muFun9_t>(f), optimise); break;
    case 10: mupDefineFun10(parser, name, as<muFun10_t>(f), optimise); break;
    default: break;
    }
}

void defineWithUserData(muParserHandle_t parser, const char *name, int arguments, void (*f)(), void *data,
                        muBool_t optimise)
{
    switch (arguments) {
    case 0: mupDefineFunUserData0(parser, name, as<muFunUserData0_t>(f), data, optimise); break;
    case 1: mupDefineFunUserData1(parser, name, as<muFunUserData1_t>(f), data, optimise); break;
    case 2: mupDefineFunUserData2(parser, name, as<muFunUserData2_t>(f), data, optimise); break;
    case 3: mupDefineFunUserData3(parser, name, as<muFunUserData3_t>(f), data, optimise); break;
    case 4: mupDefineFunUserData4(parser, name, as<muFunUserData4_t>(f), data, optimise); break;
    case 5: mupDefineFunUserData5(parser, name, as<muFunUserData5_t>(f), data, optimise); break;
    case 6: mupDefineFunUserData6(parser, name, as<muFunUserData6_t>(f), data, optimise); break;
    case 7: mupDefineFunUserData7(parser, name, as<muFunUserData7_t>(f), data, optimise); break;
    case 8: mupDefineFunUserData8(parser, name, as<muFunUserData8_t>(f), data, optimise); break;
    case 9: mupDefineFunUserData9(parser, name, as<muFunUserData9_t>(f), data, optimise); break;
    case 10: mupDefineFunUserData10(parser, name, as<muFunUserData10_t>(f), data, optimise); break;
    default: break;
    }
}

} // namespace

void Formula::defineFunction(const QString &name, int arguments, AnyFunction function, void *userData,
                             bool withUserData, bool optimisable)
{
    ErrorScope scope(this);
    forgetExpression();
    const QByteArray latin1 = name.toLatin1();
    // The flag decides, not a null userData: a function of that family expects the pointer as its
    // first argument even when it is null.
    if (withUserData)
        defineWithUserData(m_parser, latin1.constData(), arguments, function, userData, optimisable);
    else
        definePlain(m_parser, latin1.constData(), arguments, function, optimisable);
    mupError(m_parser);
}

void Formula::clearVariables()
{
    ErrorScope scope(this);
    forgetExpression();
    mupClearVar(m_parser);
    mupError(m_parser);
    m_reportedFailures.clear();
}

void Formula::onParserError(void *parser)
{
    // The texts are copied into byte arrays because a held error outlives this callback, while the
    // parser may reuse its buffers for the next error.
    HeldError error;
    error.message = mupGetErrorMsg(parser);
    error.token = mupGetErrorToken(parser);
    error.position = mupGetErrorPos(parser);
    error.code = mupGetErrorCode(parser);

    Formula *formula = t_callingFormula;
    if (formula && formula->m_holdErrors) {
        // Only the first error of a setExpression() call is kept; one from the retry is dropped.
        if (!formula->m_errorHeld) {
            formula->m_heldError = error;
            formula->m_errorHeld = true;
        }
        return;
    }
    printError(error);
}

void Formula::printError(const HeldError &error)
{
    std::printf("MathParser Error: (\n");
    std::printf("  Message:  \"%s\"\n", error.message.constData());
    std::printf("  Token:    \"%s\"\n", error.token.constData());
    std::printf("  Position: %d\n", error.position);
    std::printf("  Errc:     %d\n)\n", error.code);
}
