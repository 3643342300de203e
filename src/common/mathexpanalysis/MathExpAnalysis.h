#pragma once

#include <QMap>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QVector>

class MathExpSources;

// The classification of one item reference of an expression.
struct ExpItemInfo
{
    int kind;      // MathExpAnalysis::ItemKind
    int row;       // element 0-7, wiring group 8-10, -1 without a row
    int itemId;    // id in the measurement item table
    int order;     // harmonic order, 0 when not harmonic
    int waveIndex; // wave channel 0-15
};

// One entry of the postfix token table.
struct ExpToken
{
    int kind; // MathExpAnalysis::TokenKind
    double value;
    char op; // "+-*/^" or '~' (unary minus); '#' in the entry after the last token
    int functionId;
    ExpItemInfo item;
};

// Analyses the expression of a user-defined function: decides whether it is
// valid (known items and functions, well-formed, a trial evaluation without
// arithmetic error), captures and classifies its item references, and keeps it
// translated into postfix tokens, ready to evaluate with measured values.
// Translation and evaluation work in fixed arrays and allocate nothing.
class MathExpAnalysis
{
public:
    static constexpr int TokenCapacity = 1000;
    static constexpr int TextCapacity = 1000;
    // The longest working text: the syntax check appends the end mark "#",
    // and the text is NUL-terminated.
    static constexpr int MaxTextLength = TextCapacity - 2;
    static constexpr int OperatorStackCapacity = 999;
    static constexpr int ValueStackCapacity = 499;
    static constexpr int MaxDigits = 19;
    static constexpr int MaxNumberLength = 19;
    static constexpr int WavePointCount = 1500;
    static constexpr int WaveChannelCount = 16;
    static constexpr int ConstantCount = 8;
    static constexpr char EndMark = '#';

    enum TokenKind { NumberToken = 0, OperatorToken = 1, FunctionToken = 2, ItemToken = 3 };
    // A reference whose record is missing (unclassified references shift the
    // records) is marked, never read as wave channel 0.
    enum ItemKind { WaveChannelItem = 0, MeasuredItem = 1, MissingRecord = -1 };
    enum SyntaxResult { SyntaxInvalid = 0, SyntaxValid = 1, SyntaxEmpty = 2 };
    enum ErrorCode {
        NoError = 0,
        DivisionByZero = 1,
        AcosDomain = 2,
        AsinDomain = 3,
        CotangentPole = 4,
        ModByZero = 5,
        LnDomain = 6,
        LogDomain = 7,
        SqrtDomain = 8,
        PointOutOfRange = 9,
        NotValid = 10,
        EvaluationFailed = -1,
    };

    MathExpAnalysis();
    virtual ~MathExpAnalysis();
    MathExpAnalysis(const MathExpAnalysis &) = delete;
    MathExpAnalysis &operator=(const MathExpAnalysis &) = delete;

    void initAnalysis();
    void setExpression(const QString &text);
    bool isExpressionValid() const { return m_valid; }
    QString expression() const { return m_expression; }
    void checkExpression();
    bool analysisExpressionItems();
    bool analysisItemInfo();
    double getExpressionValue(int index, bool maximum);
    double getExpressionValue(int *errorCode, int index, bool maximum);
    int waveChannelMask() const { return m_waveChannelMask; }

    QString itemForm() const { return m_itemForm; }
    QStringList capturedItems() const { return m_capturedItems; }
    const QVector<ExpItemInfo> &itemRecords() const { return m_items; }

    // The language: the working text, its syntax check, its translation into
    // tokens and their evaluation.
    // Copies the text (Latin-1) into the working text; false, leaving it
    // empty, when it is longer than MaxTextLength.
    bool setWorkingText(const QString &text);
    const char *workingText() const { return m_expressionString; }
    int checkSyntax();
    void buildPostfix();
    int calculate(int index, bool maximum);
    double result() const { return m_result; }
    static double constantK(int index);

    // The program's items, values and constants; null gives unknown names and 0.
    static void setSources(const MathExpSources *sources);
    static const MathExpSources *sources();

protected:
    virtual void initPatternList();
    virtual bool analysisItem(ExpItemInfo *record, const QString &reference);

    // The first pattern that matches the reference (case-insensitive), or -1.
    int matchingPattern(const QString &reference) const;

    QStringList m_patternList;
    QMap<QString, int> m_waveIndexMap;

private:
    bool preProcess();
    bool classifyByRow(ExpItemInfo *record, const QString &reference, const char *firstName,
                       const char *lastName, bool harmonic) const;
    bool classifyFirst(ExpItemInfo *record, const QString &reference, const char *firstName,
                       const char *lastName, int row) const;
    bool classifyUserFunction(ExpItemInfo *record, const QString &reference) const;
    void clearTokens();

    ExpToken m_tokens[TokenCapacity];
    char m_expressionString[TextCapacity];
    double m_xValue = 0.0;
    double m_result = 0.0;
    int m_angleUnit = 0;
    QMap<QString, QString> m_numberByPattern;
    QVector<ExpItemInfo> m_items;
    int m_waveChannelMask = 0;
    QMap<QString, int> m_patternIndex;
    QMap<QString, int> m_channelMap;
    QStringList m_capturedItems;
    QString m_expression;
    QString m_itemForm;
    bool m_valid = false;
    // The patterns compiled: case-insensitive for searching and classifying,
    // case-sensitive for preprocessing the upper-case text.
    QVector<QRegularExpression> m_patternsAnyCase;
    QVector<QRegularExpression> m_patternsExactCase;
};
