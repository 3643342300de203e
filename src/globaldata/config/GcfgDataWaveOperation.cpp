/*
 * Holds the settings of the two math waves and carries edited expressions and scales to the
 * instrument. Construction sets up the analysers, loads the values from the settings store and
 * then creates the formula object. Plain setters change memory and store together, whereas an
 * expression takes two steps: setExpression() keeps and sends it, and resetExpression() later
 * stores it or goes back to the stored text. Corrected texts reach the edit fields through
 * sigPageUpdate(). refreshExpressions() repeats the load and writes the expressions back with the
 * input names of the current motor mode.
 */
#include "GcfgDataWaveOperation.h"

#include "ConfigModelHost.h"
#include "ConnectManager.h"
#include "GPowerAnalyzer.h"
#include "SettingsAccess.h"
#include "T835Formula.h"
#include "ValueFormat.h"
#include "WaveMathExpAnalysis.h"
#include "WaveOperationKeys.h"

#include <QRegularExpression>

namespace {

using namespace WaveOperationKeys;

constexpr float DefaultScaleValue = 10.0f;
constexpr int AutoScaling = 0;
constexpr int OneMotorMode = 0;
const char *const DefaultExpressions[GcfgDataWaveOperation::MathCount] = {"U1*I1", "ABS(U1)"};
const char *const DefaultUnits[GcfgDataWaveOperation::MathCount] = {"W", "V"};

using SettingsKeys::GuiWaveOpeExpressionFormat;
using SettingsKeys::GuiWaveOpeLabelFormat;
using SettingsKeys::GuiWaveOpeScaleStatusFormat;
using SettingsKeys::GuiWaveOpeScaleValueFormat;
using SettingsKeys::GuiWaveOpeShowMathFormat;
using SettingsKeys::GuiWaveOpeUnitFormat;

QString nameOf(const char *format, int index)
{
    return QString::fromLatin1(format).arg(index);
}

// Without a connection the command is dropped silently; a value already changed by the caller
// stays changed.
void sendCommand(const QString &command)
{
    if (ConnectManager *connection = ConnectManager::instance())
        connection->sendCommand(command);
}

} // namespace

GcfgDataWaveOperation::GcfgDataWaveOperation(QObject *parent)
    : QObject(parent)
{
    setObjectName(QString::fromLatin1(ObjectName));
    for (std::unique_ptr<WaveMathExpAnalysis> &analyser : m_analysers) {
        analyser.reset(new WaveMathExpAnalysis);
        analyser->initAnalysis();
    }
    cfgDataInit();
    m_formula.reset(new T835Formula);
}

// Defined here, where the analyser and formula types are complete: the header only
// forward-declares them, and unique_ptr needs the full type to delete its object.
GcfgDataWaveOperation::~GcfgDataWaveOperation() = default;

// Only reads: a value missing from the store takes its default, and nothing is sent or written
// back.
void GcfgDataWaveOperation::cfgDataInit()
{
    for (int i = 0; i < MathCount; ++i)
        m_shown[i] = SettingsAccess::value(mathKey(GuiWaveOpeShowMathFormat, i), false).toBool();
    for (int i = 0; i < MathCount; ++i)
        m_expressions[i] = adaptMotorNames(storedExpression(i));
    for (int i = 0; i < MathCount; ++i) {
        m_scaleStatus[i] = SettingsAccess::value(mathKey(GuiWaveOpeScaleStatusFormat, i), AutoScaling).toInt();
        m_scaleValues[i] = SettingsAccess::value(mathKey(GuiWaveOpeScaleValueFormat, i), DefaultScaleValue).toFloat();
        m_units[i] = SettingsAccess::value(mathKey(GuiWaveOpeUnitFormat, i), QString::fromLatin1(DefaultUnits[i])).toString();
        m_labels[i] = SettingsAccess::value(mathKey(GuiWaveOpeLabelFormat, i), QStringLiteral("Math%1").arg(i + 1)).toString();
    }
    for (int k = 0; k < ConstantCount; ++k)
        m_constants[k] = SettingsAccess::value(constantKey(k), defaultConstant(k)).toString();
}

// Has to run after a change of motor mode. The reload renames SPEED1 or TORQUE2, the page gets the
// result, and the write-back keeps the store in step with the page.
void GcfgDataWaveOperation::refreshExpressions()
{
    cfgDataInit();
    for (int i = 0; i < MathCount; ++i)
        showOnPage(ExpressionEditName, i, m_expressions[i]);
    for (int i = 0; i < MathCount; ++i)
        SettingsAccess::setValue(mathKey(GuiWaveOpeExpressionFormat, i), m_expressions[i]);
}

QString GcfgDataWaveOperation::adaptMotorNames(const QString &text)
{
    // Upper case comes first because the replacements are case-sensitive: speed1*2 becomes
    // SPEED1*2 and, with two motors, TORQUE2*2.
    QString adapted = text.toUpper();
    if (GPowerAnalyzer::instance()->motorMode() == OneMotorMode)
        adapted.replace(QLatin1String("TORQUE2"), QLatin1String("SPEED1"));
    else
        adapted.replace(QLatin1String("SPEED1"), QLatin1String("TORQUE2"));
    return adapted;
}

bool GcfgDataWaveOperation::isSendableExpression(const QString &text)
{
    // The text travels inside double quotes that nothing escapes: a quote,
    // a semicolon or a line break would end it and start a command of its own.
    static const QRegularExpression sendable(QStringLiteral("^[A-Za-z0-9 +\\-*/^().,]*$"));
    return sendable.match(text).hasMatch();
}

QString GcfgDataWaveOperation::storedExpression(int index) const
{
    return SettingsAccess::value(mathKey(GuiWaveOpeExpressionFormat, index), QString::fromLatin1(DefaultExpressions[index]))
        .toString();
}

void GcfgDataWaveOperation::showOnPage(const char *nameFormat, int index, const QString &text)
{
    // Indexes count from 0 and control names from 1: index 0 fills waveFormatExpress_1.
    emit sigPageUpdate(QString::fromLatin1(PageName), nameOf(nameFormat, index + 1), QStringLiteral("text"), text);
}

void GcfgDataWaveOperation::setMath1Shown(bool shown)
{
    m_shown[0] = shown;
    SettingsAccess::setValue(mathKey(GuiWaveOpeShowMathFormat, 0), shown);
}

void GcfgDataWaveOperation::setMath2Shown(bool shown)
{
    m_shown[1] = shown;
    SettingsAccess::setValue(mathKey(GuiWaveOpeShowMathFormat, 1), shown);
}

// An index other than 0 or 1 changes neither memory nor store; the setters below keep the same
// rule.
void GcfgDataWaveOperation::setScaleStatus(int index, int status)
{
    if (!isMathIndex(index))
        return;
    m_scaleStatus[index] = status;
    SettingsAccess::setValue(mathKey(GuiWaveOpeScaleStatusFormat, index), status);
}

void GcfgDataWaveOperation::setScaleValue(int index, float value)
{
    if (!isMathIndex(index))
        return;
    m_scaleValues[index] = value;
    SettingsAccess::setValue(mathKey(GuiWaveOpeScaleValueFormat, index), value);
}

void GcfgDataWaveOperation::setUnit(int index, const QString &unit)
{
    if (!isMathIndex(index))
        return;
    m_units[index] = unit;
    SettingsAccess::setValue(mathKey(GuiWaveOpeUnitFormat, index), unit);
}

void GcfgDataWaveOperation::setLabel(int index, const QString &label)
{
    if (!isMathIndex(index))
        return;
    m_labels[index] = label;
    SettingsAccess::setValue(mathKey(GuiWaveOpeLabelFormat, index), label);
}

void GcfgDataWaveOperation::setConstant(int k, const QString &text)
{
    if (k < 0 || k >= ConstantCount)
        return;
    m_constants[k] = text;
    SettingsAccess::setValue(constantKey(k), text);
}

QString GcfgDataWaveOperation::expression(int index) const
{
    return isMathIndex(index) ? m_expressions[index] : QString();
}

// The analyser stays owned by this class; a bad index gives a null pointer, which the caller has
// to check.
WaveMathExpAnalysis *GcfgDataWaveOperation::expressionAnalysis(int index) const
{
    return isMathIndex(index) ? m_analysers[index].get() : nullptr;
}

QString GcfgDataWaveOperation::constant(int k) const
{
    return k >= 0 && k < ConstantCount ? m_constants[k] : QString();
}

void GcfgDataWaveOperation::setExpression1(const QString &text)
{
    setExpression(0, text);
}

void GcfgDataWaveOperation::setExpression2(const QString &text)
{
    setExpression(1, text);
}

// Leaves the store alone: the last stored text must survive until the instrument has answered,
// since resetExpression() falls back on it.
void GcfgDataWaveOperation::setExpression(int index, const QString &text)
{
    m_formula->defineParserItems();
    // The pattern also matches an empty text, hence the separate test. A refused text changes
    // nothing, and the edit field gets back the expression in use.
    if (text.isEmpty() || !isSendableExpression(text)) {
        showOnPage(ExpressionEditName, index, m_expressions[index]);
        return;
    }
    if (text == m_expressions[index])
        return;
    m_expressions[index] = text;
    sendCommand(QString::fromLatin1(ExpressionCommand).arg(index + 1).arg(quoteText(text)));
}

// The slot itself fixes the math wave, index 0 here and 1 in its twin; the second argument is not
// used. The unit and mark slots work alike.
void GcfgDataWaveOperation::setWaveOperateRangeNum1(QVariant value, int)
{
    setRangePerDivision(0, value);
}

void GcfgDataWaveOperation::setWaveOperateRangeNum2(QVariant value, int)
{
    setRangePerDivision(1, value);
}

void GcfgDataWaveOperation::setRangePerDivision(int index, const QVariant &value)
{
    const float x = value.toString().toFloat();
    // toFloat() yields 0 for text that is not a number, so 0 and such text are both refused. The
    // field then shows the kept value again, 10 as 1.0000e+01.
    if (x == 0.0f) {
        showOnPage(RangePerDivisionEditName, index, QString::number(double(m_scaleValues[index]), 'e', 4));
        return;
    }
    // Unlike an expression, the scale is stored at once, without waiting for an answer.
    setScaleValue(index, x);
    sendCommand(QString::fromLatin1(RangePerDivisionCommand).arg(index + 1).arg(double(x), 0, 'g', -1));
}

void GcfgDataWaveOperation::setWaveOperateUnit1(QVariant value, int)
{
    setUnit(0, value.toString());
}

void GcfgDataWaveOperation::setWaveOperateUnit2(QVariant value, int)
{
    setUnit(1, value.toString());
}

void GcfgDataWaveOperation::setWaveOperateMark1(QVariant value, int)
{
    setLabel(0, value.toString());
}

void GcfgDataWaveOperation::setWaveOperateMark2(QVariant value, int)
{
    setLabel(1, value.toString());
}

void GcfgDataWaveOperation::resetExpression1(WAVEOPERATION_STATE state)
{
    resetExpression(0, state.accepted != 0);
}

void GcfgDataWaveOperation::resetExpression2(WAVEOPERATION_STATE state)
{
    resetExpression(1, state.accepted != 0);
}

void GcfgDataWaveOperation::resetExpression(int index, bool accepted)
{
    // Acceptance stores what m_expressions holds, the text setExpression() put there before
    // sending.
    if (accepted) {
        SettingsAccess::setValue(mathKey(GuiWaveOpeExpressionFormat, index), m_expressions[index]);
        return;
    }
    // The rejected text is still in memory, so it is replaced before the page is told what to
    // show.
    m_expressions[index] = adaptMotorNames(storedExpression(index));
    showOnPage(ExpressionEditName, index, m_expressions[index]);
    ConfigModelHost::showInformation(QString(), tr("Expression is invalid"));
}
