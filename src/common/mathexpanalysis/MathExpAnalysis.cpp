/*
 * Checks the text of a user-written formula and turns its item references into records that the
 * evaluator can read. setExpression stores the text, rebuilds the lookup tables and runs a trial
 * in which recognised references are replaced by plain numbers. The trial leaves its own tokens
 * behind, so analysisExpressionItems has to follow: it numbers the references, classifies them
 * against the item table and translates the text again. getExpressionValue then evaluates those
 * tokens for one wave point. All objects share one sources pointer, and without it no reference
 * can be classified.
 */
#include "MathExpAnalysis.h"
#include "MathExpSources.h"

#include <QDebug>

#include <cstring>

namespace {

const MathExpSources *g_sources = nullptr;

// Element or wiring-group quantities, with their channel after the name.
const char *const RowQuantities[] = {
    "URMS", "IRMS", "UMN", "IMN", "UDC", "IDC", "UAC", "IAC", "URMN", "IRMN", "P", "S", "Q", "LAMBDA", "PHI", "FU",
    "FI", "UPPK", "IPPK", "UMPK", "IMPK", "CFU", "CFI", "PC", "TIME", "WP", "WPP", "WPM", "AH", "AHP", "AHM", "WS",
    "WQ",
};
// Harmonic quantities of an element at an order, "U1(3)".
const char *const HarmonicQuantities[] = {
    "U", "I", "P", "S", "Q", "LAMBDA", "PHI", "UPHI", "IPHI", "Z", "RS", "XS", "RP", "XP", "UHDF", "IHDF", "PHDF",
};
const char *const DistortionQuantities[] = {
    "UTHD", "ITHD", "PTHD", "KFACTOR", "UTHF", "ITHF", "UTIF", "ITIF", "HVF", "HCF",
};
const char *const DeltaQuantities[] = {
    "DELTAF1", "DELTAF2", "DELTAF3", "DELTAF4", "DELTAP1", "DELTAP2", "DELTAP3",
};
const char *const WholeNames[] = {
    "SPEED1", "TORQUE1", "THETA1", "SYNC1", "SLIP1", "PM1", "SPEED2", "TORQUE2", "SYNC2", "SLIP2", "PM2",
    "ETA1", "ETA2", "ETA3", "ETA4", "ETA5", "ETA6", "ETA7", "ETA8", "UDEF1", "UDEF2",
};

// First pattern index of each group of the pattern list.
constexpr int FirstHarmonicPattern = 33;
// Each bound is the one before plus the length of that group's array: 33 + 17 harmonic names give
// 50, 10 distortion names lead to 60 and 7 delta names to 67. WholeNames is split at 78, after its
// 11 motor names. A name added to an array shifts all the bounds after it.
constexpr int FirstDistortionPattern = 50;
constexpr int FirstDeltaPattern = 60;
constexpr int FirstMotorPattern = 67;
constexpr int FirstEfficiencyPattern = 78;
constexpr int FirstUserFunctionPattern = 88;
constexpr int PatternCount = 91;

// Motor items carry row 7, the number that m_channelMap also gives to element 8.
constexpr int MotorRow = 7;
constexpr int NoRow = -1;
constexpr int UserFunctionCount = 20;
constexpr int TwoMotorMode = 1;

} // namespace

MathExpAnalysis::MathExpAnalysis()
{
    clearTokens();
    m_expressionString[0] = '\0';
}

MathExpAnalysis::~MathExpAnalysis() = default;

void MathExpAnalysis::setSources(const MathExpSources *sources)
{
    // Only the pointer is kept and nothing here deletes it, so the object must outlive every
    // analyser that still uses it.
    g_sources = sources;
}

const MathExpSources *MathExpAnalysis::sources()
{
    return g_sources;
}

// Rebuilds every table from scratch, so it can run again for each new expression. It calls the
// virtual initPatternList, which lets a derived class supply its own patterns.
void MathExpAnalysis::initAnalysis()
{
    m_angleUnit = 0;
    m_valid = false;
    m_channelMap.clear();
    // Rows count from 0: the text "3" gives row 2, and the wiring groups follow the eight elements
    // as rows 8 to 10.
    for (int element = 1; element <= 8; ++element)
        m_channelMap.insert(QString::number(element), element - 1);
    m_channelMap.insert(QStringLiteral("SA"), 8);
    m_channelMap.insert(QStringLiteral("SB"), 9);
    m_channelMap.insert(QStringLiteral("SC"), 10);

    m_patternList.clear();
    initPatternList();
    m_numberByPattern.clear();
    m_patternIndex = QMap<QString, int>();
    m_patternsAnyCase.clear();
    m_patternsExactCase.clear();
    // The compiled lists stay parallel to m_patternList. The index of a pattern is both the number
    // that preProcess writes into the text and the value that analysisItem compares with the group
    // bounds.
    for (int i = 0; i < m_patternList.size(); ++i) {
        const QString &pattern = m_patternList.at(i);
        m_numberByPattern.insert(pattern, QString::number(i));
        m_patternIndex.insert(pattern, i);
        m_patternsAnyCase.append(QRegularExpression(pattern, QRegularExpression::CaseInsensitiveOption));
        m_patternsExactCase.append(QRegularExpression(pattern));
    }

    // Keys in upper case: references are captured in upper case.
    m_waveIndexMap.clear();
    for (int element = 1; element <= 8; ++element) {
        m_waveIndexMap.insert(QStringLiteral("U%1").arg(element), 2 * (element - 1));
        m_waveIndexMap.insert(QStringLiteral("I%1").arg(element), 2 * (element - 1) + 1);
    }
    // These two share the numbers of I8 (15) and U8 (14), so the map stays within the 16 wave
    // channels.
    m_waveIndexMap.insert(QStringLiteral("SPEED1"), 15);
    m_waveIndexMap.insert(QStringLiteral("TORQUE1"), 14);
    m_waveChannelMask = 0;
}

void MathExpAnalysis::initPatternList()
{
    // The word boundaries make the pattern match a whole name only, so P1 is not found inside WP1.
    for (const char *name : RowQuantities)
        m_patternList.append(QStringLiteral("\\b%1([1-8]|SA|SB|SC)\\b").arg(QLatin1String(name)));
    for (const char *name : HarmonicQuantities)
        m_patternList.append(QStringLiteral("%1[1-8]\\(\\d+\\)").arg(QLatin1String(name)));
    for (const char *name : DistortionQuantities)
        m_patternList.append(QStringLiteral("\\b%1[1-8]\\b").arg(QLatin1String(name)));
    for (const char *name : DeltaQuantities)
        m_patternList.append(QStringLiteral("\\b%1(SA|SB|SC)\\b").arg(QLatin1String(name)));
    for (const char *name : WholeNames)
        m_patternList.append(QStringLiteral("\\b%1\\b").arg(QLatin1String(name)));
    // Three patterns cover F1 to F20. With the word boundaries F[1-9] does not match F12, which is
    // left to the second pattern.
    m_patternList << QStringLiteral("\\bF[1-9]\\b") << QStringLiteral("\\bF1[0-9]\\b") << QStringLiteral("\\bF20\\b");
    // Ties the arrays to the group bounds. Q_ASSERT checks this in debug builds only, so a changed
    // array should be tried there.
    Q_ASSERT(m_patternList.size() == PatternCount);
}

// The same text as the stored one returns early and keeps the earlier verdict. Only blanks are
// removed; a tab stays in the text and is refused by checkSyntax. initAnalysis must come before
// checkExpression, which needs the compiled patterns.
void MathExpAnalysis::setExpression(const QString &text)
{
    if (text == m_expression)
        return;
    QString expression = text;
    expression.remove(QLatin1Char(' '));
    m_expression = expression;
    setWorkingText(expression);
    initAnalysis();
    checkExpression();
}

// Decides validity by a trial evaluation with each recognised reference replaced by its pattern
// index: "IRMS1+2" is tried as "1+2". A fault in form that checkSyntax lets pass, such as a
// missing operand, is caught by calculate. The tokens left behind belong to this trial and hold no
// measured items.
void MathExpAnalysis::checkExpression()
{
    if (!preProcess()) {
        qDebug() << "the preProcess is error!";
        m_valid = false;
        return;
    }
    if (checkSyntax() != SyntaxValid) {
        qDebug() << "the expression is error!";
        m_valid = false;
        return;
    }
    clearTokens();
    qDebug() << "m_expressionString: " << m_expressionString;
    buildPostfix();
    if (calculate(0, true) == NoError) {
        m_valid = true;
    } else {
        qDebug() << "the compvalue is error!";
        m_valid = false;
    }
}

bool MathExpAnalysis::preProcess()
{
    m_expressionString[0] = '\0';
    QString text = m_expression.toUpper();
    const int motorMode = sources() ? sources()->motorMode() : 0;
    static const QRegularExpression theta(QStringLiteral("\\bTHETA1\\b"));
    static const QRegularExpression secondMotor(QStringLiteral("\\b(SPEED2|TORQUE2|SYNC2|SLIP2|PM2)\\b"));
    // This test must run before the replacement below, which removes the names it looks for.
    // Without sources the mode counts as 0, so the names of the second motor are refused.
    if (motorMode == TwoMotorMode ? text.contains(theta) : text.contains(secondMotor))
        return false;

    for (int i = 0; i < m_patternsExactCase.size(); ++i)
        text.replace(m_patternsExactCase.at(i), m_numberByPattern.value(m_patternList.at(i)));
    // The patterns match upper case, but the function names and the syntax check know only lower
    // case, so the text is lowered after the replacement.
    text = text.toLower();
    if (text.size() > MaxTextLength)
        return false;
    int length = 0;
    for (const QChar c : qAsConst(text)) {
        if (c.unicode() >= 256)
            break;
        m_expressionString[length++] = char(c.unicode());
    }
    m_expressionString[length] = '\0';
    return true;
}

// Replaces each distinct reference by "%" and a number, then builds the tokens used with real
// values. The numbers follow the order of the patterns, not of the text: "IRMS2+URMS1" becomes
// "%2+%1", because the URMS pattern comes first. A reference used twice gets one number, since
// replace changes all its occurrences at once.
bool MathExpAnalysis::analysisExpressionItems()
{
    // References are brought to upper case before they are captured, so that
    // urms1 and URMS1 are one reference and the wave names match their keys.
    QString work = m_expression.toUpper();
    m_capturedItems.clear();
    int references = 0;
    for (const QRegularExpression &pattern : qAsConst(m_patternsAnyCase)) {
        int from = 0;
        for (;;) {
            const QRegularExpressionMatch match = pattern.match(work, from);
            if (!match.hasMatch())
                break;
            const QString reference = match.captured(0);
            m_capturedItems.append(reference);
            work.replace(reference, QLatin1Char('%') + QString::number(++references));
            from = match.capturedStart(0);
        }
    }
    m_itemForm = work.toLower();
    if (m_itemForm.isEmpty())
        return false;
    // The records must exist before buildPostfix, which copies them into the tokens. The result is
    // not needed: an expression without references, such as "1+2", has no records and is still
    // translated.
    analysisItemInfo();

    if (!setWorkingText(m_itemForm)) {
        m_valid = false;
        clearTokens();
        // A cleared table has no end mark. Setting it in the first entry makes calculate report a
        // failure instead of reading zeroed entries as numbers.
        m_tokens[0].op = EndMark;
        return false;
    }
    // checkSyntax does not accept "%", so this text cannot pass through it. Its two last steps,
    // round brackets only and the end mark, are therefore done here.
    const int length = int(std::strlen(m_expressionString));
    for (int i = 0; i < length; ++i) {
        char &c = m_expressionString[i];
        c = (c == '[' || c == '{') ? '(' : (c == ']' || c == '}') ? ')' : c;
    }
    m_expressionString[length] = EndMark;
    m_expressionString[length + 1] = '\0';
    clearTokens();
    buildPostfix();
    return true;
}

bool MathExpAnalysis::analysisItemInfo()
{
    m_items.clear();
    for (const QString &reference : qAsConst(m_capturedItems)) {
        // A zeroed record has the kind WaveChannelItem, so a classifier must set the kind itself
        // before it returns true.
        ExpItemInfo record = {};
        if (analysisItem(&record, reference))
            m_items.append(record);
    }
    if (m_items.isEmpty())
        return false;
    m_waveChannelMask = 0;
    for (int p = 0; p < m_items.size(); ++p) {
        const ExpItemInfo &record = m_items.at(p);
        if (record.kind == MeasuredItem) {
            qDebug("the %dth type is BasicItemType", p + 1);
            qDebug() << "the channel is " << record.row;
            qDebug() << "the functon is " << record.itemId;
            qDebug() << "the order is " << record.order;
        } else if (record.kind == WaveChannelItem && record.waveIndex >= 0 && record.waveIndex < WaveChannelCount) {
            // One bit per wave channel: index 14 sets 1 << 14, which is 16384. The classifiers of
            // this class produce measured items only, so wave records come from an override of
            // analysisItem.
            m_waveChannelMask |= 1 << record.waveIndex;
        }
    }
    return true;
}

int MathExpAnalysis::matchingPattern(const QString &reference) const
{
    for (int i = 0; i < m_patternsAnyCase.size(); ++i) {
        if (m_patternsAnyCase.at(i).match(reference).hasMatch())
            return i;
    }
    return -1;
}

// The bounds are tested in rising order, so the first one above the pattern index names the group.
// UTHD2 has index 50, which is not below 50 but is below 60, so it is searched between "Uthd" and
// "hcf".
bool MathExpAnalysis::analysisItem(ExpItemInfo *record, const QString &reference)
{
    const int pattern = matchingPattern(reference);
    if (pattern < 0)
        return false;
    if (pattern < FirstHarmonicPattern)
        return classifyByRow(record, reference, "Urms", "WQ", false);
    if (pattern < FirstDistortionPattern)
        return classifyByRow(record, reference, "U(*)", "Phdf(*)", true);
    if (pattern < FirstDeltaPattern)
        return classifyByRow(record, reference, "Uthd", "hcf", false);
    if (pattern < FirstMotorPattern)
        return classifyByRow(record, reference, "\xce\x94U1", "\xce\x94P3", false);
    if (pattern < FirstEfficiencyPattern)
        return classifyFirst(record, reference, "Speed1", "Pm2", MotorRow);
    // The bytes are the UTF-8 form of the Greek letter eta. The literal is split before the 1
    // because a hex escape would take that digit as part of itself.
    if (pattern < FirstUserFunctionPattern)
        return classifyFirst(record, reference, "\xce\xb7" "1", "Udef2", NoRow);
    return classifyUserFunction(record, reference);
}

// The ids from one display name to another in the item table.
static bool itemIdRange(const char *firstName, const char *lastName, int *first, int *last)
{
    const MathExpSources *source = MathExpAnalysis::sources();
    if (!source)
        return false;
    *first = source->itemIdByName(QString::fromUtf8(firstName));
    *last = source->itemIdByName(QString::fromUtf8(lastName));
    // A negative id means that the table does not know the name; the group then has no range and
    // its references stay unclassified.
    return *first >= 0 && *last >= 0;
}

// Looks for an item whose name, taken out of the reference, leaves exactly a channel. With "WP"
// taken from "WPP1" the rest is "P1", which is no channel, so the search goes on until "WPP"
// leaves "1", which is row 0.
bool MathExpAnalysis::classifyByRow(ExpItemInfo *record, const QString &reference, const char *firstName,
                                    const char *lastName, bool harmonic) const
{
    int first = 0;
    int last = -1;
    if (!itemIdRange(firstName, lastName, &first, &last))
        return false;
    static const QRegularExpression bracketedOrder(QStringLiteral("\\(\\d+\\)"));
    static const QRegularExpression number(QStringLiteral("\\b\\d+\\b"));
    for (int id = first; id <= last; ++id) {
        QString name = sources()->itemExpressionName(id);
        if (harmonic)
            name.remove(QStringLiteral("(*)"));
        if (name.isEmpty() || !reference.contains(name, Qt::CaseInsensitive))
            continue;
        QString rest = reference;
        rest.remove(name, Qt::CaseInsensitive);
        if (harmonic)
            rest.remove(bracketedOrder);
        const auto row = m_channelMap.constFind(rest.toUpper());
        if (row == m_channelMap.constEnd())
            continue;
        if (harmonic) {
            int channelDigit = 0;
            while (channelDigit < reference.size() && !reference.at(channelDigit).isDigit())
                ++channelDigit;
            // The search starts behind the channel digit, so that digit is not taken for the
            // order: in "U1(3)" it starts at the bracket and finds 3. An order too large for int
            // fails the conversion and the reference is refused.
            const QRegularExpressionMatch order = number.match(reference, channelDigit + 1);
            bool ok = false;
            const int value = order.hasMatch() ? order.captured(0).toInt(&ok) : 0;
            if (!ok)
                return false;
            record->order = qAbs(value);
        }
        record->kind = MeasuredItem;
        record->itemId = id;
        record->row = *row;
        return true;
    }
    return false;
}

// These names contain their own number, so nothing is left over to look up as a channel; the
// caller supplies the row, and the first matching id in table order wins.
bool MathExpAnalysis::classifyFirst(ExpItemInfo *record, const QString &reference, const char *firstName,
                                    const char *lastName, int row) const
{
    int first = 0;
    int last = -1;
    if (!itemIdRange(firstName, lastName, &first, &last))
        return false;
    for (int id = first; id <= last; ++id) {
        const QString name = sources()->itemExpressionName(id);
        if (!name.isEmpty() && reference.contains(name, Qt::CaseInsensitive)) {
            record->kind = MeasuredItem;
            record->itemId = id;
            record->row = row;
            return true;
        }
    }
    return false;
}

bool MathExpAnalysis::classifyUserFunction(ExpItemInfo *record, const QString &reference) const
{
    if (!sources())
        return false;
    // From F20 down, so that F12 is not taken for F1.
    for (int n = UserFunctionCount; n >= 1; --n) {
        const QString name = QStringLiteral("F%1").arg(n);
        if (!reference.contains(name, Qt::CaseInsensitive))
            continue;
        const int id = sources()->itemIdByName(name);
        // Trying on with smaller numbers would be wrong here: an unknown F12 also contains "F1"
        // and would be read as that function.
        if (id < 0)
            return false;
        record->kind = MeasuredItem;
        record->itemId = id;
        record->row = 0;
        return true;
    }
    return false;
}

// Drops the error code, so a failure cannot be told from a true result of 0.
double MathExpAnalysis::getExpressionValue(int index, bool maximum)
{
    return getExpressionValue(nullptr, index, maximum);
}

double MathExpAnalysis::getExpressionValue(int *errorCode, int index, bool maximum)
{
    if (!m_valid) {
        if (errorCode)
            *errorCode = NotValid;
        return 0.0;
    }
    // The point is checked for every expression, even one without wave items. The running averages
    // restart at index 0, so an expression using them needs its points evaluated from 0 upward.
    const int code = (index < 0 || index >= WavePointCount) ? int(PointOutOfRange) : calculate(index, maximum);
    if (errorCode)
        *errorCode = code;
    if (code != NoError) {
        qDebug() << "the error code is " << code;
        return 0.0;
    }
    return m_result;
}
