#pragma once

#include <QByteArray>
#include <QObject>
#include <QSet>
#include <QString>

#include <type_traits>

// One expression parser for floating-point values, behind the parser's C
// interface. Every error the parser reports goes to onParserError, which
// prints it as a "MathParser Error" block on standard output; evaluation
// reports failure by its return value and never throws.
class Formula : public QObject
{
    Q_OBJECT

public:
    using Function1 = double (*)(double);
    using Function1UserData = double (*)(void *userData, double);
    // The parser takes functions of up to this many arguments.
    static constexpr int MaxArguments = 10;

    explicit Formula(QObject *parent = nullptr);
    ~Formula() override;

    virtual void defineParserItems();
    virtual void loadPointValues(int point);

    // Gives the parser the text in lower case and evaluates it once; when that
    // fails, tries once more with "f(x)" written as "f_x_". False for an empty
    // text or when both tries fail. A text that keeps failing prints its error
    // block once, not at every try. The text the parser already holds is not
    // parsed again while the names stay as they were: the outcome would be the
    // same.
    bool setExpression(const QString &text);

    // The results of every comma-separated part, valid until the next call on
    // this parser; null (and *ok false) when the evaluation failed.
    const double *evalMulti(int *count, bool *ok = nullptr);
    double eval(bool *ok = nullptr);

    // Names are handed to the parser as Latin-1; a variable is read through its
    // address at every evaluation, so it must outlive the parser's use of it.
    void defineVar(const QString &name, double *value);
    void defineFun(const QString &name, Function1 function, bool optimisable);
    void defineFunUserData(const QString &name, Function1UserData function, void *userData, bool optimisable);
    // Functions of the other argument counts, 0 to MaxArguments, each argument a double.
    template <typename... Args>
    void defineFun(const QString &name, double (*function)(Args...), bool optimisable)
    {
        static_assert(takesDoubles<Args...>(), "up to ten arguments, each a double");
        defineFunction(name, int(sizeof...(Args)), reinterpret_cast<AnyFunction>(function), nullptr, false,
                       optimisable);
    }
    template <typename... Args>
    void defineFunUserData(const QString &name, double (*function)(void *, Args...), void *userData,
                           bool optimisable)
    {
        static_assert(takesDoubles<Args...>(), "up to ten arguments, each a double");
        defineFunction(name, int(sizeof...(Args)), reinterpret_cast<AnyFunction>(function), userData, true,
                       optimisable);
    }
    // A name that always stands for the value, fixed when defined.
    void defineConst(const QString &name, double value);
    // Forgets every variable (functions stay) and the failures already printed,
    // which the new names may change.
    void clearVariables();

    // The retry form of setExpression: lower case, blanks removed, and every
    // innermost call "name(argument)" written as "name_argument_".
    static QString callsAsNames(const QString &text);

protected:
    static void onParserError(void *parser);

private:
    // A function pointer of any of the types above, cast back by its argument count.
    using AnyFunction = void (*)();
    template <typename... Args>
    static constexpr bool takesDoubles()
    {
        return sizeof...(Args) <= MaxArguments && (std::is_same<Args, double>::value && ... && true);
    }
    void defineFunction(const QString &name, int arguments, AnyFunction function, void *userData, bool withUserData,
                        bool optimisable);

    class ErrorScope;
    struct HeldError
    {
        QByteArray message;
        QByteArray token;
        int position = 0;
        int code = 0;
    };

    bool tryExpression(const QByteArray &text);
    void forgetExpression() { m_expression.clear(); }
    static void printError(const HeldError &error);

    void *m_parser = nullptr;
    // While set, errors are kept in m_heldError instead of being printed.
    bool m_holdErrors = false;
    bool m_errorHeld = false;
    HeldError m_heldError;
    // Texts whose failure has been printed; cleared when the names change.
    QSet<QString> m_reportedFailures;
    // The text the parser holds and whether it was accepted.
    QString m_expression;
    bool m_expressionValid = false;
};
