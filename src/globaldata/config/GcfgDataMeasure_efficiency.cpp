/*
 * Builds the item lists for the efficiency formulas and the user-defined sums from the elements,
 * wiring groups and motors present, and keeps the stored choices consistent with them. A stored
 * item that is no longer offered is replaced by "None" or "1" in the settings, the calculator and
 * the page. updateEfficiencyChoices also sends such replacements as commands, while
 * onInitEfficiencyFomula restores the calculator from the settings without sending any. User edits
 * arrive through two handlers: one stores and sends the item texts, the other sets the calculator.
 */
#include "GcfgDataMeasure.h"

#include "GPowerAnalyzer.h"
#include "GcfgDataMotor.h"
#include "GsysUserDefineCalculate.h"
#include "MeasureCommands.h"
#include "SettingsAccess.h"

namespace {

const char NoItem[] = "None";
const char DenominatorOne[] = "1";
// Formula channels of the efficiency page: 1 and 2 Eta1, ... 11 and 12 Eta6.
constexpr int LastFormulaChannel = 2 * GsysUserDefineCalculate::EfficiencyCount;
const char NumeratorKind[] = "0";
const char DenominatorKind[] = "1";
// Both handlers below receive a list of two texts, but with different meanings: numerator and
// denominator in one, side and item in the other.
constexpr int FormulaEntries = 2;
constexpr int NumeratorEntry = 0;
constexpr int DenominatorEntry = 1;
// The page's selection: which side, then the item text.
constexpr int SideEntry = 0;
constexpr int ItemEntry = 1;

QString numeratorKey(int formula)
{
    return QString(SettingsKeys::GuiUserDefEfficiencyNumeratorFormat).arg(formula);
}

QString denominatorKey(int formula)
{
    return QString(SettingsKeys::GuiUserDefEfficiencyDenominatorFormat).arg(formula);
}

QString sumMemberKey(int sum, int member)
{
    return QString(SettingsKeys::GuiUserDefSumMemberFormat).arg(sum).arg(member);
}

// Either sign is enough: a motor in slot 8 or the mark bit in the motor word.
bool hasMotorBoard()
{
    const GPowerAnalyzer *analyzer = GPowerAnalyzer::instance();
    return analyzer->motorInSlot8() || (analyzer->motorWord() & GlobalData::MotorBoardMarkBit);
}

// Without a motor object there is no second motor, so Pm2 is not offered.
bool hasSecondMotor()
{
    const GcfgDataMotor *motor = GcfgDataMotor::instance();
    return motor && motor->getMotorMode() == GcfgDataMotor::TwoMotors;
}

} // namespace

// The neutral entry comes first, so position 0 is a valid fallback in every list: "1" for
// denominators, "None" for numerators and sum members. The remaining order matters as well,
// because validateEfficiencyFormulas reports positions in these lists to the page.
QStringList GcfgDataMeasure::efficiencyChoices(EfficiencyList kind, int wiringGroupMask)
{
    QStringList list{QString::fromLatin1(kind == DenominatorChoices ? DenominatorOne : NoItem)};
    for (int element = 0; element < ElementCount; ++element) {
        if (isElementPresent(element))
            list << QStringLiteral("P%1").arg(element + 1) << QStringLiteral("WP%1").arg(element + 1);
    }
    const QString groups[] = {QStringLiteral("∑A"), QStringLiteral("∑B"), QStringLiteral("∑C")};
    for (int group = 0; group < 3; ++group) {
        // Bit 0 stands for ∑A, bit 1 for ∑B and bit 2 for ∑C: a mask of 5 adds P∑A, WP∑A, P∑C and
        // WP∑C.
        if (wiringGroupMask & (1 << group))
            list << QStringLiteral("P") + groups[group] << QStringLiteral("WP") + groups[group];
    }
    if (hasMotorBoard()) {
        list << QStringLiteral("Pm1");
        if (hasSecondMotor())
            list << QStringLiteral("Pm2");
    }
    // Sum members cannot be Udef1 or Udef2, which keeps a user-defined sum from referring to
    // itself or to the other one.
    if (kind != SumMemberChoices)
        list << QStringLiteral("Udef1") << QStringLiteral("Udef2");
    return list;
}

// Gives the position in the full calculatorItems list, which does not depend on the hardware
// present. The callers cast it to NUMERATORS or DENOMINATORS, so the order of that list and the
// enum values must stay in step.
int GcfgDataMeasure::efficiencyItemIndex(const QString &item)
{
    // "None", "1" and unknown texts are item 0.
    const int position = calculatorItems().indexOf(item);
    return position > 0 ? position : 0;
}

// Two different indexes are in play: the calculator gets the position in the full item list, the
// page the position in the shortened list it was offered. With only element 3 present, P3 is at
// position 1 on the page, whatever its place in calculatorItems. Formulas count from 0 in settings
// and calculator, from 1 in the signals.
void GcfgDataMeasure::validateEfficiencyFormulas(const QStringList &numerators, const QStringList &denominators,
                                                 bool tellInstrument)
{
    GsysUserDefineCalculate *calculator = GsysUserDefineCalculate::instance();
    for (int formula = 0; formula < GsysUserDefineCalculate::EfficiencyCount; ++formula) {
        const QString numerator = SettingsAccess::value(numeratorKey(formula)).toString();
        const int numeratorPosition = numerators.indexOf(numerator);
        if (numeratorPosition >= 0) {
            calculator->setEfficiencyNumer(formula, NUMERATORS(efficiencyItemIndex(numerator)));
            emit updateNumeratorCompIndex(formula + 1, numeratorPosition);
        } else {
            calculator->setEfficiencyNumer(formula, NumeratorNone);
            // The replacement must be stored before sendStoredEfficiency runs, because that method
            // builds its command from the settings.
            SettingsAccess::setValue(numeratorKey(formula), QString::fromLatin1(NoItem));
            emit updateNumeratorCompIndex(formula + 1, 0);
            if (tellInstrument)
                sendStoredEfficiency(formula);
        }
        const QString denominator = SettingsAccess::value(denominatorKey(formula)).toString();
        const int denominatorPosition = denominators.indexOf(denominator);
        if (denominatorPosition >= 0) {
            calculator->setEfficiencyDeno(formula, DENOMINATORS(efficiencyItemIndex(denominator)));
            emit updateDenominatorCompIndex(formula + 1, denominatorPosition);
        } else {
            calculator->setEfficiencyDeno(formula, DenominatorNone);
            SettingsAccess::setValue(denominatorKey(formula), QString::fromLatin1(DenominatorOne));
            emit updateDenominatorCompIndex(formula + 1, 0);
            if (tellInstrument)
                sendStoredEfficiency(formula);
        }
    }
}

// Takes the formula from 0 and numbers it from 1 in the command. Both texts go into one arg call,
// so a percent sign in the first could not be taken for a place marker of the second.
void GcfgDataMeasure::sendStoredEfficiency(int formula)
{
    sendCommand(QString(MeasureCommands::Efficiency)
                    .arg(formula + 1)
                    .arg(toEfficiencyCommandWords(SettingsAccess::value(numeratorKey(formula)).toString()),
                         toEfficiencyCommandWords(SettingsAccess::value(denominatorKey(formula)).toString())));
}

void GcfgDataMeasure::updateEfficiencyChoices(int wiringGroupMask)
{
    const QStringList members = efficiencyChoices(SumMemberChoices, wiringGroupMask);
    for (int sum = 1; sum <= UserSumCount; ++sum) {
        for (int member = 1; member <= UserSumMemberCount; ++member) {
            // The new list goes out before the text, so that the selected text refers to entries
            // already announced.
            emit updateUserDefineFormulaComboboxList(sum, member, members);
            // "None" is the default and also the first entry of the list, so a member never set
            // passes the check and causes no command.
            const QString item = SettingsAccess::value(sumMemberKey(sum, member), QString::fromLatin1(NoItem)).toString();
            if (members.contains(item)) {
                emit updateUserDefineFormulaComboboxText(sum, member, item);
                continue;
            }
            const QString none = QString::fromLatin1(NoItem);
            emit updateUserDefineFormulaComboboxText(sum, member, none);
            SettingsAccess::setValue(sumMemberKey(sum, member), none);
            // The calculator counts sums and members from 0, while settings keys, signals and the
            // command count from 1.
            setUdefMember(sum - 1, member - 1, none);
            sendCommand(QString(MeasureCommands::UserSumMember).arg(sum).arg(member).arg(none));
        }
    }
    const QStringList numerators = efficiencyChoices(NumeratorChoices, wiringGroupMask);
    const QStringList denominators = efficiencyChoices(DenominatorChoices, wiringGroupMask);
    emit efficiencyFormulaNumeratorComboboxList(numerators);
    emit efficiencyFormulaDemominatorComboboxList(denominators);
    // The lists have been announced above, so the positions reported by the validation fit what
    // the page now holds.
    validateEfficiencyFormulas(numerators, denominators, true);
}

void GcfgDataMeasure::onInitEfficiencyFomula()
{
    const int groups = int(GPowerAnalyzer::instance()->wiringGroupMask());
    const QStringList numerators = efficiencyChoices(NumeratorChoices, groups);
    const QStringList denominators = efficiencyChoices(DenominatorChoices, groups);
    emit efficiencyFormulaNumeratorComboboxList(numerators);
    emit efficiencyFormulaDemominatorComboboxList(denominators);
    // Passing false keeps commands from being sent at start, but entries no longer offered are
    // still replaced in the settings.
    validateEfficiencyFormulas(numerators, denominators, false);

    GsysUserDefineCalculate *calculator = GsysUserDefineCalculate::instance();
    for (int sum = 1; sum <= UserSumCount; ++sum) {
        for (int member = 1; member <= UserSumMemberCount; ++member)
            setUdefMember(sum - 1, member - 1,
                          SettingsAccess::value(sumMemberKey(sum, member), QString::fromLatin1(NoItem)).toString());
    }
    for (int sum = 1; sum <= UserSumCount; ++sum) {
        // A sum has one operator fewer than members, so the loop stops before UserSumMemberCount.
        // The sign number is passed on unchanged, whereas the sum number is reduced by one. An
        // operator not stored counts as true.
        for (int sign = 1; sign < UserSumMemberCount; ++sign) {
            const QString key = QString(SettingsKeys::GuiUserDefSumOperatorFormat).arg(sumOperatorKey(sum, sign));
            calculator->setUdefSign(sum - 1, sign, SettingsAccess::value(key, true).toBool());
        }
    }
    for (int function = 1; function <= UserFunctionCount; ++function) {
        const int index = function - 1;
        calculator->setCalculateIsOn(
            index, SettingsAccess::value(QString(SettingsKeys::GuiUserDefFunctionIsOnFormat).arg(function)).toBool(),
            false);
        calculator->setCalculateName(
            index, SettingsAccess::value(QString(SettingsKeys::GuiUserDefFNameFormat).arg(function)).toString(),
            false);
        calculator->setCalculateUnit(
            index, SettingsAccess::value(QString(SettingsKeys::GuiUserDefFunctionUnitFormat).arg(function)).toString(),
            false);
    }
}

// Either channel of a formula delivers the complete pair, so numerator and denominator are sent
// and stored together. The calculator is not touched here; onEfficiencyFomulaComboBoxIndexChanged
// does that.
void GcfgDataMeasure::onEfficiencyFomulaComboBoxDataChanged(const QVariant &value, int channel)
{
    if (channel < 1 || channel > LastFormulaChannel)
        return;
    const QStringList items = value.toStringList();
    if (items.size() < FormulaEntries) {
        qWarning("GcfgDataMeasure::onEfficiencyFomulaComboBoxDataChanged: %d items for channel %d",
                 int(items.size()), channel);
        return;
    }
    const int numerator = NumeratorEntry;
    const int denominator = DenominatorEntry;
    // Both texts are checked before anything is sent or stored, so a bad pair leaves the old
    // formula whole. "1" is accepted separately, and only as a denominator.
    if (!calculatorItems().contains(items.at(numerator))
        || (items.at(denominator) != QLatin1String(DenominatorOne) && !calculatorItems().contains(items.at(denominator)))) {
        qWarning("GcfgDataMeasure::onEfficiencyFomulaComboBoxDataChanged: unknown item for channel %d", channel);
        return;
    }
    // Integer division maps two channels to one formula: 3 and 4 both give 2, and 11 and 12 give
    // 6. The command uses this number, the settings keys one less.
    const int formula = (channel + 1) / 2;
    sendCommand(QString(MeasureCommands::Efficiency)
                    .arg(formula)
                    .arg(toEfficiencyCommandWords(items.at(numerator)), toEfficiencyCommandWords(items.at(denominator))));
    SettingsAccess::setValue(numeratorKey(formula - 1), items.at(numerator));
    SettingsAccess::setValue(denominatorKey(formula - 1), items.at(denominator));
}

// Here channel is the formula itself, counted from 0, unlike the paired channels from 1 in the
// handler above. Only the calculator changes; a side other than "0" or "1" is ignored.
void GcfgDataMeasure::onEfficiencyFomulaComboBoxIndexChanged(const QVariant &value, int channel)
{
    const QStringList entry = value.toStringList();
    if (entry.size() < FormulaEntries || channel < 0 || channel >= GsysUserDefineCalculate::EfficiencyCount)
        return;
    const int index = efficiencyItemIndex(entry.at(ItemEntry));
    if (entry.at(SideEntry) == QLatin1String(NumeratorKind))
        GsysUserDefineCalculate::instance()->setEfficiencyNumer(channel, NUMERATORS(index));
    else if (entry.at(SideEntry) == QLatin1String(DenominatorKind))
        GsysUserDefineCalculate::instance()->setEfficiencyDeno(channel, DENOMINATORS(index));
}

void GcfgDataMeasure::resetMeasure()
{
    emit resetEfficiencyFormula();
}

void GcfgDataMeasure::onInitDegree()
{
}
