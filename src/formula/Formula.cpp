#include "Formula.h"

#include <muParserDLL.h>

#include <cstdio>

namespace {

// The parser's error callback receives only the parser handle; the formula
// that made the call is the one in scope on this thread.
thread_local Formula *t_callingFormula = nullptr;

constexpr int MinRetryLength = 3;

} // namespace

// Marks the formula as the caller of the parser for the length of one call.
class Formula::ErrorScope
{
public:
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
    if (text.isEmpty())
        return false;
    if (text == m_expression)
        return m_expressionValid;

    m_holdErrors = true;
    m_errorHeld = false;
    bool valid = tryExpression(text.toLower().toLatin1());
    if (!valid)
        valid = tryExpression(callsAsNames(text).toLatin1());
    m_holdErrors = false;

    // The first try's error names the text as the user wrote it; the retry's
    // would name the rewritten one.
    if (valid) {
        m_reportedFailures.remove(text);
    } else if (!m_reportedFailures.contains(text)) {
        m_reportedFailures.insert(text);
        if (m_errorHeld)
            printError(m_heldError);
    }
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
    return failed ? 0.0 : value;
}

void Formula::defineVar(const QString &name, double *value)
{
    ErrorScope scope(this);
    forgetExpression();
    mupDefineVar(m_parser, name.toLatin1().constData(), value);
    mupError(m_parser);
}

void Formula::defineFun(const QString &name, Function1 function, bool optimisable)
{
    ErrorScope scope(this);
    forgetExpression();
    mupDefineFun1(m_parser, name.toLatin1().constData(), function, optimisable);
    mupError(m_parser);
}

void Formula::defineFunUserData(const QString &name, Function1UserData function, void *userData, bool optimisable)
{
    ErrorScope scope(this);
    forgetExpression();
    mupDefineFunUserData1(m_parser, name.toLatin1().constData(), function, userData, optimisable);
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
    HeldError error;
    error.message = mupGetErrorMsg(parser);
    error.token = mupGetErrorToken(parser);
    error.position = mupGetErrorPos(parser);
    error.code = mupGetErrorCode(parser);

    Formula *formula = t_callingFormula;
    if (formula && formula->m_holdErrors) {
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
