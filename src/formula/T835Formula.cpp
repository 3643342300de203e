/*
 * Computes a calculated wave point by point from the live measurement waves, giving an upper and a
 * lower value for each point. computeWave() defines names for the elements present, rewrites the
 * formula into a _max and a _min form joined by a comma, then loads each sample into members that
 * the parser reads by address and evaluates both forms in one pass. The names are defined again
 * when the elements or the motor card change. Running averages carry state from point to point, so
 * points must be taken in order from 0.
 */
#include "T835Formula.h"

#include "GPowerAnalyzer.h"
#include "GsysElementMotor.h"
#include "GsysElementNormal.h"
#include "SettingsAccess.h"
#include "WaveOperationKeys.h"

#include <cfloat>
#include <cmath>

namespace {

constexpr int AverageWindows[T835Formula::AverageWindowCount] = {2, 4, 8, 16, 32, 64};
constexpr quint32 ElementBits = (1u << GlobalData::ElementCount) - 1;
constexpr int MotorSlot = GlobalData::MotorSlotIndex;

const QString MaxSuffix = QStringLiteral("_max");
const QString MinSuffix = QStringLiteral("_min");
const QString AveragePrefix = QStringLiteral("avg");

// Zero and negative arguments give 0 instead of an infinity or NaN. A NaN argument does too,
// because it fails the comparison; the two functions below work the same way.
double guardedLog10(double x)
{
    return x > 0.0 ? std::log10(x) : 0.0;
}

double guardedLog(double x)
{
    return x > 0.0 ? std::log(x) : 0.0;
}

double guardedSqrt(double x)
{
    return x > 0.0 ? std::sqrt(x) : 0.0;
}

double square(double x)
{
    return x * x;
}

double negate(double x)
{
    return -x;
}

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool isNameStart(QChar c)
{
    return c.isLetter() || c == QLatin1Char('_');
}

bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

// The end of the number literal starting at `from`: digits and points, then
// an exponent "e", "e+" or "e-" only when digits follow it.
int numberEnd(const QString &text, int from)
{
    const int size = text.size();
    int i = from;
    while (i < size && (isDigit(text.at(i)) || text.at(i) == QLatin1Char('.')))
        ++i;
    if (i < size && text.at(i) == QLatin1Char('e')) {
        // The exponent is only tried out: i moves on when a digit is found. In "2e3" the number
        // ends after the 3, while in "2e+x" it ends after the 2 and the "e" is left to be read as
        // a name.
        int exponent = i + 1;
        if (exponent < size && (text.at(exponent) == QLatin1Char('+') || text.at(exponent) == QLatin1Char('-')))
            ++exponent;
        if (exponent < size && isDigit(text.at(exponent))) {
            i = exponent;
            while (i < size && isDigit(text.at(i)))
                ++i;
        }
    }
    return i;
}

// A wave name is a quantity followed by its number: u, i and p with 1-8,
// speed and torque with 1-2, pm with 1.
bool isWaveName(const QStringRef &letters, QChar firstDigit)
{
    // Only the first digit after the letters is tested; the caller carries over the rest of the
    // name unchanged.
    const char digit = firstDigit.toLatin1();
    if (letters == QLatin1String("u") || letters == QLatin1String("i") || letters == QLatin1String("p"))
        return digit >= '1' && digit <= '8';
    if (letters == QLatin1String("speed") || letters == QLatin1String("torque"))
        return digit == '1' || digit == '2';
    if (letters == QLatin1String("pm"))
        return digit == '1';
    return false;
}

void appendBoundName(QString &out, const QStringRef &name, const QString &suffix)
{
    // The suffix goes between the prefix and the window, so "avg4" becomes "avg_max4", the name
    // under which defineFunctions() registers it.
    if (name.startsWith(AveragePrefix)) {
        out += AveragePrefix;
        out += suffix;
        out += name.mid(AveragePrefix.size());
        return;
    }
    int letters = 0;
    while (letters < name.size() && name.at(letters).isLetter())
        ++letters;
    // The suffix goes before the number: "u1" becomes "u_max1". Names such as "k1" and "log10" are
    // not waves and stay as they are, and so does "u_max1", whose letters are followed by an
    // underscore and not a digit.
    if (letters < name.size() && isDigit(name.at(letters)) && isWaveName(name.left(letters), name.at(letters))) {
        out += name.left(letters);
        out += suffix;
        out += name.mid(letters);
        return;
    }
    out += name;
}

float finiteOrZero(double value)
{
    // The range is checked before the cast because a double beyond FLT_MAX has no finite float
    // value. NaN, infinities and such large values all become 0.
    return std::isfinite(value) && std::fabs(value) <= double(FLT_MAX) ? float(value) : 0.0f;
}

} // namespace

T835Formula::T835Formula(QObject *parent)
    : Formula(parent)
{
    // The constants read 1, 2, 3 and so on until loadConstants() puts the stored settings in their
    // place.
    for (int k = 0; k < ConstantCount; ++k)
        m_constants[k] = k + 1;
}

void T835Formula::defineParserItems()
{
    GPowerAnalyzer *live = GPowerAnalyzer::instance();
    // Bits beyond the last element are masked off, so they cannot look like a change and cause the
    // names to be defined again.
    const quint32 elementMask = live->elementMask() & ElementBits;
    const bool motorInSlot8 = live->motorInSlot8();
    if (m_definePending) {
        defineVariables(elementMask, motorInSlot8);
        defineFunctions();
        m_definePending = false;
    } else if (elementMask != m_definedElementMask || motorInSlot8 != m_definedMotorInSlot8) {
        // Another instrument (or another card in slot 8) since the names were
        // defined: without this, formulas over the new elements would fail
        // for the rest of the run.
        clearVariables();
        // Functions survive clearVariables(), so only the variables have to be defined again.
        defineVariables(elementMask, motorInSlot8);
    }
}

void T835Formula::defineVariables(quint32 elementMask, bool motorInSlot8)
{
    for (int e = 0; e < ElementCount; ++e) {
        if (!(elementMask & (1u << e)))
            continue;
        const QString n = QString::number(e + 1);
        double *values = m_elementValues[e];
        // The number follows the suffix, matching what appendBoundName() makes of a formula:
        // element 1 gets "u_max1" for "u1". The parser keeps the address, so loading a new sample
        // needs no new parse.
        defineVar(QStringLiteral("u_max") + n, &values[VoltageMax]);
        defineVar(QStringLiteral("i_max") + n, &values[CurrentMax]);
        defineVar(QStringLiteral("u_min") + n, &values[VoltageMin]);
        defineVar(QStringLiteral("i_min") + n, &values[CurrentMin]);
        defineVar(QStringLiteral("p_max") + n, &m_powerValues[e][PowerMax]);
        defineVar(QStringLiteral("p_min") + n, &m_powerValues[e][PowerMin]);
    }
    if (motorInSlot8) {
        // The motor card takes element 8's slot; its second channel is speed 1
        // or torque 2, depending on the motor mode.
        double *values = m_elementValues[MotorSlot];
        defineVar(QStringLiteral("torque_max1"), &values[VoltageMax]);
        defineVar(QStringLiteral("torque_min1"), &values[VoltageMin]);
        defineVar(QStringLiteral("speed_max1"), &values[CurrentMax]);
        defineVar(QStringLiteral("speed_min1"), &values[CurrentMin]);
        // Shares its storage with speed_max1. Both names are always defined, whichever of the two
        // the channel currently measures.
        defineVar(QStringLiteral("torque_max2"), &values[CurrentMax]);
        defineVar(QStringLiteral("torque_min2"), &values[CurrentMin]);
        defineVar(QStringLiteral("pm_max1"), &m_powerValues[MotorSlot][PowerMax]);
        defineVar(QStringLiteral("pm_min1"), &m_powerValues[MotorSlot][PowerMin]);
    }
    for (int k = 0; k < ConstantCount; ++k)
        defineVar(QStringLiteral("k%1").arg(k + 1), &m_constants[k]);
    // Remembered so that defineParserItems() can tell on the next call whether the names still fit
    // the instrument.
    m_definedElementMask = elementMask;
    m_definedMotorInSlot8 = motorInSlot8;
}

void T835Formula::defineFunctions()
{
    for (int w = 0; w < AverageWindowCount; ++w) {
        const QString window = QString::number(AverageWindows[w]);
        WaveAverageState &maxState = m_averages[w];
        // The first half of m_averages serves the upper values and the second half the lower ones.
        // Both forms of a formula are evaluated at each point, so with a shared state they would
        // mix their averages.
        WaveAverageState &minState = m_averages[AverageWindowCount + w];
        maxState = {0.0, 0, AverageWindows[w]};
        minState = {0.0, 0, AverageWindows[w]};
        // The final false keeps the parser from computing a call with constant arguments in
        // advance; an average has state and must run at each point.
        defineFunUserData(AveragePrefix + MaxSuffix + window, &T835Formula::runningAverage, &maxState, false);
        defineFunUserData(AveragePrefix + MinSuffix + window, &T835Formula::runningAverage, &minState, false);
    }
    // log10, log, ln and sqrt take the place of the parser's built-in functions. Here log and ln
    // are both the natural logarithm; only log10 is to base ten.
    defineFun(QStringLiteral("log10"), guardedLog10, false);
    defineFun(QStringLiteral("log"), guardedLog, false);
    defineFun(QStringLiteral("ln"), guardedLog, false);
    defineFun(QStringLiteral("sqrt"), guardedSqrt, false);
    defineFun(QStringLiteral("sqr"), square, false);
    defineFun(QStringLiteral("neg"), negate, false);
}

void T835Formula::loadPointValues(int point)
{
    // A point out of range leaves the values of the last loaded point in place.
    if (point < 0 || point >= GlobalData::SampleCount)
        return;
    // Sources and constants are refreshed only at the start of a wave, so all its points use the
    // same set and the settings are not looked up for each sample. The flag covers a first call
    // that does not begin at point 0.
    if (point == 0 || !m_sourcesLoaded) {
        loadSources();
        loadConstants();
    }
    for (int s = 0; s < m_sourceCount; ++s) {
        const WaveSource &source = m_sources[s];
        const WAVE_DATA_TYPE &voltage = source.voltage[point];
        const WAVE_DATA_TYPE &current = source.current[point];
        double *values = m_elementValues[source.element];
        values[VoltageMax] = voltage.first;
        values[VoltageMin] = voltage.second;
        values[CurrentMax] = current.first;
        values[CurrentMin] = current.second;
        // Formed in single precision as the instrument's own power waves are.
        m_powerValues[source.element][PowerMax] = double(voltage.first * current.first);
        m_powerValues[source.element][PowerMin] = double(voltage.second * current.second);
    }
    // runningAverage() gets only its state and a value from the parser, so the point number has to
    // reach it through the state.
    for (WaveAverageState &state : m_averages)
        state.point = point;
}

void T835Formula::loadSources()
{
    // The data hub fills the element objects on the GUI thread, where the
    // math waves are computed too, so the points are read without their locks.
    // The objects live as long as the program; only which are present changes.
    GPowerAnalyzer *live = GPowerAnalyzer::instance();
    const quint32 elementMask = live->elementMask();
    m_sourceCount = 0;
    for (int e = 0; e < ElementCount; ++e) {
        if (!(elementMask & (1u << e)))
            continue;
        if (const GsysElementNormal *element = live->elementObject(e))
            m_sources[m_sourceCount++] = {e, element->data.voltageSamples, element->data.currentSamples};
    }
    if (live->motorInSlot8()) {
        // The motor is appended after the elements. If the element of its slot is listed as well,
        // the motor's values are loaded later and replace that element's.
        if (const GsysElementMotor *motor = live->motorObject())
            m_sources[m_sourceCount++] = {MotorSlot, motor->data.firstSamples, motor->data.secondSamples};
    }
    m_sourcesLoaded = true;
}

void T835Formula::loadConstants()
{
    // Built once: the store looks keys up by their lower-case form, and a key
    // already in that form costs no copy per look-up.
    static const struct Keys
    {
        QString key[ConstantCount];
        QVariant fallback[ConstantCount];
        Keys()
        {
            for (int k = 0; k < ConstantCount; ++k) {
                key[k] = WaveOperationKeys::constantKey(k).toLower();
                fallback[k] = WaveOperationKeys::defaultConstant(k);
            }
        }
    } keys;
    for (int k = 0; k < ConstantCount; ++k)
        m_constants[k] = SettingsAccess::value(keys.key[k], keys.fallback[k]).toDouble();
}

double T835Formula::runningAverage(void *state, double x)
{
    WaveAverageState *average = static_cast<WaveAverageState *>(state);
    // Point 0 restarts the average at x; after that each value moves it by 1/window of the
    // difference. With window 4, the inputs 8, 12, 13 give 8, then (12-8)/4+8 = 9, then (13-9)/4+9
    // = 10. The restart also wipes out the trial evaluation made by setExpression().
    const double value = average->point != 0 ? (x - average->running) / average->window + average->running : x;
    average->running = value;
    return value;
}

QString T835Formula::boundForm(const QString &formula, const QString &suffix)
{
    // Works token by token, so a wave name is not replaced inside a longer word. With the suffix
    // "_max", "2*U1+avg4(I1)" becomes "2*u_max1+avg_max4(i_max1)".
    const QString text = formula.toLower();
    QString out;
    out.reserve(text.size() * 2);
    const int size = text.size();
    int i = 0;
    while (i < size) {
        const QChar c = text.at(i);
        int end = i + 1;
        // Numbers are taken before names, or the "e" of "2e3" would begin a name. A point starts a
        // number only when a digit follows, as in ".5".
        if (isDigit(c) || (c == QLatin1Char('.') && end < size && isDigit(text.at(end)))) {
            end = numberEnd(text, i);
            out += text.midRef(i, end - i);
        } else if (isNameStart(c)) {
            while (end < size && isNameChar(text.at(end)))
                ++end;
            appendBoundName(out, text.midRef(i, end - i), suffix);
        } else {
            out += c;
        }
        i = end;
    }
    return out;
}

QString T835Formula::maxExpression(const QString &formula)
{
    return boundForm(formula, MaxSuffix);
}

QString T835Formula::minExpression(const QString &formula)
{
    return boundForm(formula, MinSuffix);
}

bool T835Formula::computeWave(const QString &formula, WAVE_DATA_TYPE *wave, int pointCount)
{
    // Must come before setExpression(): a change of names drops the held expression, which is then
    // checked against the elements now present.
    defineParserItems();
    if (formula.isEmpty())
        return false;
    // A refused expression is a parse error and would fail at every point.
    if (formula != m_waveFormula) {
        m_waveFormula = formula;
        // The comma makes the parser return two results, upper value first: "u1" becomes
        // "u_max1,u_min1". The text is kept so that computing the same formula again skips the
        // rewriting.
        m_waveExpression = maxExpression(formula) + QLatin1Char(',') + minExpression(formula);
    }
    if (!setExpression(m_waveExpression))
        return false;
    // A negative count gives no points, and a count above SampleCount is cut to it. wave must have
    // room for the resulting number of points.
    const int points = qBound(0, pointCount, GlobalData::SampleCount);
    for (int i = 0; i < points; ++i) {
        loadPointValues(i);
        int count = 0;
        const double *results = evalMulti(&count);
        // A point that fails to evaluate keeps whatever the wave held there before, and the loop
        // goes on with the next one.
        if (!results || count < 2)
            continue;
        wave[i].first = finiteOrZero(results[0]);
        wave[i].second = finiteOrZero(results[1]);
    }
    return true;
}
