/*
 * Takes the edits of the user-defined functions and sums, checks them, and passes them to the
 * calculation, the instrument and the settings. Functions are numbered from 1 on the page, in
 * commands and in settings keys, but from 0 in GsysUserDefineCalculate and in the instrument's
 * EXPRESS_STATE record. Switch, unit, name and sum edits are stored at once. An expression makes a
 * round trip instead: setUserDefinedFunctionExpression only sends it, and onExpressRet later
 * stores it or brings back the last stored one.
 */
#include "GcfgDataMeasure.h"

#include "CommandText.h"
#include "ConfigModelHost.h"
#include "GsysUserDefineCalculate.h"
#include "MeasureCommands.h"
#include "SettingsAccess.h"

#include <QRegExpValidator>

#include <cstring>

namespace {

const char UserFunctionView[] = "Userdefinefunctionview";
const char FunctionNameControl[] = "functionName_%1";
const char FunctionExpressionControl[] = "functionExpression_%1";
const char TextProperty[] = "text";
// The unit travels between double quotes.
const char UnitQuote[] = "\"";
// Values of the result field that onExpressRet tells apart; others get a general message there.
constexpr int AcceptedExpression = 1;
constexpr int ExpressionIndexError = -1;
constexpr int ExpressionInvalid = -2;
constexpr int ExpressionConversionFailed = -3;

QString functionKey(QLatin1String format, int function)
{
    return QString(format).arg(function);
}

// Here control is a format whose %1 takes the function number. Used to put the stored text back
// over a refused edit.
void showFunctionText(const char *control, int function, const QString &text)
{
    ConfigModelHost::updatePage(QString::fromLatin1(UserFunctionView), QString::fromLatin1(control).arg(function),
                                QString::fromLatin1(TextProperty), text);
}

QString storedExpression(int function)
{
    return SettingsAccess::value(functionKey(SettingsKeys::GuiUserDefFunctionExpressionFormat, function))
        .toString();
}

} // namespace

// Has to pass before a method uses index - 1 in the calculation or builds a key from the number.
// The operation only names the caller in the log.
bool GcfgDataMeasure::isUserFunctionNumber(int function, const char *operation)
{
    if (function >= 1 && function <= UserFunctionCount)
        return true;
    qWarning("GcfgDataMeasure::%s: no user function %d", operation, function);
    return false;
}

// The order is binding, because setUdefMember casts a position in this list to NUMERATORS. With
// eight elements None is 0, P1 is 1, WP1 is 2, WP8 is 16, P∑A is 17 and Pm2 is 26. An entry moved
// or inserted here without the same change in the enumeration would make the calculation use
// another quantity.
const QStringList &GcfgDataMeasure::calculatorItems()
{
    static const QStringList items = [] {
        QStringList list{QStringLiteral("None")};
        for (int element = 1; element <= ElementCount; ++element)
            list << QStringLiteral("P%1").arg(element) << QStringLiteral("WP%1").arg(element);
        for (const QString &group : {QStringLiteral("∑A"), QStringLiteral("∑B"), QStringLiteral("∑C")})
            list << QStringLiteral("P") + group << QStringLiteral("WP") + group;
        list << QStringLiteral("Pm1") << QStringLiteral("Udef1") << QStringLiteral("Udef2") << QStringLiteral("Pm2");
        return list;
    }();
    return items;
}

QString GcfgDataMeasure::toEfficiencyCommandWords(const QString &item)
{
    // remove() edits in place, so it works on a copy: "P∑A" becomes "PA", while "WP3" stays as it
    // is.
    QString command = item;
    return command.remove(QStringLiteral("∑"));
}

// Counts sum and member from 0, unlike setUdfParm. An item that is not in the list leaves the
// calculation as it was.
void GcfgDataMeasure::setUdefMember(int sum, int member, const QString &item)
{
    const int position = calculatorItems().indexOf(item);
    if (position >= 0)
        GsysUserDefineCalculate::instance()->setUdef(sum, member, NUMERATORS(position));
}

void GcfgDataMeasure::setUserDefinedFunctionSwitch(const QVariant &value, int index)
{
    if (!isUserFunctionNumber(index, "setUserDefinedFunctionSwitch"))
        return;
    // The calculation gets a plain on or off, the command carries the number, and the setting
    // keeps the value as it came.
    GsysUserDefineCalculate::instance()->setCalculateIsOn(index - 1, value.toInt() != 0, false);
    sendCommand(QString(MeasureCommands::UserFunctionSwitch).arg(index).arg(value.toInt()));
    SettingsAccess::setValue(functionKey(SettingsKeys::GuiUserDefFunctionIsOnFormat, index), value);
}

void GcfgDataMeasure::setUserDefinedFunctionUnit(const QVariant &value, int index)
{
    if (!isUserFunctionNumber(index, "setUserDefinedFunctionUnit"))
        return;
    const QString unit = value.toString();
    // The unit is quoted in the command, so the quote goes into the check too: one inside the unit
    // would end it early.
    if (!CommandText::isSafeArgument(unit, QString::fromLatin1(UnitQuote))) {
        qWarning("GcfgDataMeasure::setUserDefinedFunctionUnit: refused unit of F%d", index);
        return;
    }
    GsysUserDefineCalculate::instance()->setCalculateUnit(index - 1, unit, false);
    // The unit is filled in last, so a "%1" typed inside it is not taken for a placeholder.
    sendCommand(QString(MeasureCommands::UserFunctionUnit).arg(index).arg(unit));
    SettingsAccess::setValue(functionKey(SettingsKeys::GuiUserDefFunctionUnitFormat, index), unit);
}

void GcfgDataMeasure::setUserDefinedFunctionName(const QVariant &value, int index)
{
    if (!isUserFunctionNumber(index, "setUserDefinedFunctionName"))
        return;
    const QString name = value.toString();
    // An empty name is refused even if the checks below find nothing wrong, and then no message is
    // shown.
    bool legal = !name.isEmpty();
    bool duplicate = false;
    for (int other = 1; other <= UserFunctionCount; ++other) {
        // The function's own number is left out, so entering its present name again is no
        // duplicate. The comparison is case-sensitive.
        if (other != index
            && SettingsAccess::value(functionKey(SettingsKeys::GuiUserDefFNameFormat, other)).toString() == name)
            duplicate = true;
    }
    // A name goes into the command as it is: it must not end or split it.
    if (duplicate || !CommandText::isSafeArgument(name)) {
        legal = false;
        ConfigModelHost::showInformation(tr("Error"), tr("The name setting is illegal!"));
    }
    const QString key = functionKey(SettingsKeys::GuiUserDefFNameFormat, index);
    if (!legal) {
        // The control still holds the refused text, so the stored name is put back.
        showFunctionText(FunctionNameControl, index, SettingsAccess::value(key).toString());
        return;
    }
    GsysUserDefineCalculate::instance()->setCalculateName(index - 1, name, false);
    emit updateFxname(index, name);
    sendCommand(QString(MeasureCommands::UserFunctionName).arg(index).arg(name));
    SettingsAccess::setValue(key, name);
}

void GcfgDataMeasure::setUserDefinedFunctionExpression(const QVariant &value, int index)
{
    if (!isUserFunctionNumber(index, "setUserDefinedFunctionExpression"))
        return;
    const QString expression = value.toString();
    // A full match of the validator's pattern means refusal here.
    if (expressionValidator->regExp().exactMatch(expression) || !CommandText::isSafeArgument(expression)) {
        ConfigModelHost::showInformation(tr("Error"), tr("The expression is invalid"));
        showFunctionText(FunctionExpressionControl, index, storedExpression(index));
        return;
    }
    // Stored once the instrument accepts it (onExpressRet).
    sendCommand(QString(MeasureCommands::UserFunctionExpression).arg(index).arg(expression));
}

// Receives the instrument's answer to an expression sent earlier, either from the page or by the
// restore at the end of this method.
void GcfgDataMeasure::onExpressRet(EXPRESS_STATE state)
{
    // The record counts from 0: index 2 is function F3.
    const int function = state.index + 1;
    if (!isUserFunctionNumber(function, "onExpressRet"))
        return;
    // The text ends at its first zero byte, or with the record's field.
    const QString text = QString::fromLatin1(state.expression, int(qstrnlen(state.expression, sizeof state.expression)));
    if (state.result == AcceptedExpression) {
        // Checked again on the way back, because a stored expression may later be sent as a
        // command by the restore below.
        if (!CommandText::isSafeArgument(text)) {
            qWarning("GcfgDataMeasure::onExpressRet: accepted expression of F%d not kept", function);
            return;
        }
        SettingsAccess::setValue(functionKey(SettingsKeys::GuiUserDefFunctionExpressionFormat, function), text);
        return;
    }
    // While a message is open, a further refusal is dropped altogether, without a second message
    // and without the restore.
    if (ConfigModelHost::messageShown())
        return;
    switch (state.result) {
    case ExpressionConversionFailed:
        ConfigModelHost::showInformation(tr("Error"), tr("Failed to convert expression!"));
        break;
    case ExpressionInvalid: ConfigModelHost::showInformation(tr("Error"), tr("The expression is invalid")); break;
    case ExpressionIndexError:
        ConfigModelHost::showInformation(
            tr("Error"), tr("User-defined computing function setup. Expression index  error."));
        break;
    default: ConfigModelHost::showInformation(tr("Error"), tr("The expression is error")); break;
    }
    // The instrument goes back to the last expression it accepted.
    const QString stored = storedExpression(function);
    showFunctionText(FunctionExpressionControl, function, stored);
    sendCommand(QString(MeasureCommands::UserFunctionExpression).arg(function).arg(stored));
}

void GcfgDataMeasure::setUdfParm(int row, int col, const QVariant &value)
{
    const QString item = value.toString();
    // Row and column count from 1. Requiring a known item keeps free text out of the command and
    // ensures that setUdefMember finds a position.
    if (row < 1 || row > UserSumCount || col < 1 || col > UserSumMemberCount || !calculatorItems().contains(item)) {
        qWarning("GcfgDataMeasure::setUdfParm: no sum %d member %d \"%s\"", row, col, qPrintable(item));
        return;
    }
    // For row 1, column 2 and "P∑B" the command carries "PB", the setting keeps "P∑B", and the
    // calculation gets position 19 for sum 0, member 1.
    sendCommand(QString(MeasureCommands::UserSumMember).arg(row).arg(col).arg(toEfficiencyCommandWords(item)));
    SettingsAccess::setValue(QString(SettingsKeys::GuiUserDefSumMemberFormat).arg(row).arg(col), item);
    setUdefMember(row - 1, col - 1, item);
}

void GcfgDataMeasure::setUdfAddSubSymbo(int row, int col, const QVariant &value)
{
    // Signs stand between members, so a sum has one fewer of them; hence >= for the column here
    // and > in setUdfParm.
    if (row < 1 || row > UserSumCount || col < 1 || col >= UserSumMemberCount) {
        qWarning("GcfgDataMeasure::setUdfAddSubSymbo: no sum %d sign %d", row, col);
        return;
    }
    const bool add = value.toInt() != 0;
    // Adding and subtracting are separate commands, so the value itself is not sent.
    sendCommand(QString(add ? MeasureCommands::UserSumAdd : MeasureCommands::UserSumSubtract).arg(row).arg(col));
    SettingsAccess::setValue(QString(SettingsKeys::GuiUserDefSumOperatorFormat).arg(sumOperatorKey(row, col)), value);
    // The sign at position col stands before member col (counted from 0).
    GsysUserDefineCalculate::instance()->setUdefSign(row - 1, col, add);
}
