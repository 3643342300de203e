/*
 * Turns an entry of a speed form into its lasting effects: a text in the settings store, under a
 * key made from a format and the motor number, and a command sent through the calling menu.
 * Loading goes the other way, from the store into the line edits. Unit and pulse range are checked
 * here before anything is written, and an entry that fails the check puts the stored text back in
 * its field.
 */
#include "MotorSpeedEntries.h"

#include "BaseMotorSetting.h"
#include "GcfgDataMotor.h"
#include "LineEdits.h"
#include "MotorCommands.h"
#include "MotorSpeedWidget.h"
#include "MotorUnitText.h"
#include "SettingsAccess.h"
#include "SettingsKeys.h"

#include <QtGlobal>

#include <cmath>

namespace MotorSpeedEntries {

namespace {

const QString DefaultRatio = QStringLiteral("1.0000");
const QString DefaultUnit = QStringLiteral("rpm");
const QString DefaultPulseUpper = QStringLiteral("10000.0000");
const QString DefaultPulseLower = QStringLiteral("0.0000");
const QString DefaultPulsePerCycle = QStringLiteral("60");
constexpr int MotorWithModelCopy = 1;

QString key(QLatin1String format, int motor)
{
    return QString(format).arg(motor);
}

QString storedText(QLatin1String format, int motor, const QString &defaultText)
{
    return SettingsAccess::value(key(format, motor), defaultText).toString();
}

QString pulseRangeText(double value)
{
    return QString::number(value, 'f', MotorSpeedWidget::PulseRangeRule.decimals);
}

} // namespace

void loadCommonTexts(MotorSpeedWidget &form, int motor)
{
    // setText() does not emit returnPressed, so loading neither stores nor sends anything. The
    // form's record of accepted texts stays as it was until saveEditTexts(false) is called.
    Ui_speedWidget &ui = form.form();
    ui.ratioLineEdit->setText(storedText(SettingsKeys::MotorSpeedCoefFormat, motor, DefaultRatio));
    ui.unitLineEdit->setText(storedText(SettingsKeys::MotorSpeedUnitFormat, motor, DefaultUnit));
    ui.rangeUpLineEdit->setText(storedText(SettingsKeys::MotorSpeedPulseUpRangeFormat, motor, DefaultPulseUpper));
    ui.rangeLowLineEdit->setText(storedText(SettingsKeys::MotorSpeedPulseLowRangeFormat, motor, DefaultPulseLower));
    ui.pluseNLineEidt->setText(storedText(SettingsKeys::MotorPulsePerCycleFormat, motor, DefaultPulsePerCycle));
}

void writeRatio(BaseMotorSetting &menu, int motor, const QString &text)
{
    SettingsAccess::setValue(key(SettingsKeys::MotorSpeedCoefFormat, motor), text);
    menu.sendCommand(QString::fromLatin1(MotorCommands::SpeedScaling).arg(motor).arg(text));
}

void writeUnit(BaseMotorSetting &menu, MotorSpeedWidget &form, int motor, const QString &text)
{
    // SpeedUnit is indexed with motor - 1, so motor 1 reads entry 0. The range is checked before
    // the store is touched.
    if (motor < 1 || motor > MotorCommands::SpeedInputCount)
        return;
    const QString unitKey = key(SettingsKeys::MotorSpeedUnitFormat, motor);
    if (!MotorUnitText::isAcceptable(text)) {
        qWarning("Speed unit of motor %d refused: the command cannot carry it", motor);
        form.form().unitLineEdit->setText(SettingsAccess::value(unitKey, DefaultUnit).toString());
        return;
    }
    // Stored before the signal goes out, so that a directly connected slot reading the setting
    // finds the new unit.
    SettingsAccess::setValue(unitKey, text);
    if (GcfgDataMotor *model = GcfgDataMotor::instance())
        emit model->sigMotorUnitChanged();
    menu.sendCommand(MotorUnitText::command(MotorCommands::SpeedUnit[motor - 1], text));
}

void writePulseRange(BaseMotorSetting &menu, MotorSpeedWidget &form, int motor, PulseRangeEnd end, const QString &text)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return;
    Ui_speedWidget &ui = form.form();
    const bool upper = end == PulseRangeEnd::Upper;
    LineEdit *edit = upper ? ui.rangeUpLineEdit : ui.rangeLowLineEdit;
    const double partner = MotorSpeedWidget::numberOrZero((upper ? ui.rangeLowLineEdit : ui.rangeUpLineEdit)->text());
    const QString rangeKey = upper ? key(SettingsKeys::MotorSpeedPulseUpRangeFormat, motor)
                                   : key(SettingsKeys::MotorSpeedPulseLowRangeFormat, motor);
    GcfgDataMotor *model = motor == MotorWithModelCopy ? GcfgDataMotor::instance() : nullptr;
    const auto tellModel = [model, upper](const QVariant &shown) {
        if (!model)
            return;
        if (upper)
            model->setSpeedPulseUpRange(shown, MotorWithModelCopy);
        else
            model->setSpeedPulseLowRange(shown, MotorWithModelCopy);
    };

    // Equal limits pass. With the lower field at 500, an upper entry of 300 is refused and one of
    // 500 is taken. On refusal the model is given the stored text too, so that it agrees with the
    // field.
    if (upper ? value < partner : value > partner) {
        const QString stored =
            SettingsAccess::value(rangeKey, upper ? DefaultPulseUpper : DefaultPulseLower).toString();
        edit->setText(stored);
        tellModel(stored);
        return;
    }
    tellModel(value);
    SettingsAccess::setValue(rangeKey, text);
    // The other field may show a text the menu put back or loaded raw: it
    // goes out as the number the check used.
    const QString own = pulseRangeText(value);
    const QString other = pulseRangeText(partner);
    // The upper limit goes first whichever end was entered: a lower entry of 20 beside an upper
    // field of 10000 sends 10000.0000, then 20.0000.
    menu.sendCommand(
        QString::fromLatin1(MotorCommands::SpeedPulseRange).arg(motor).arg(upper ? own : other, upper ? other : own));
}

void writePulsePerCycle(BaseMotorSetting &menu, int motor, const QString &text)
{
    bool ok = false;
    // A negative number or a text that is no whole number ends here, with nothing stored or sent.
    // Converting back to text drops leading zeros, so "007" is kept and sent as "7".
    const uint count = text.toUInt(&ok, 10);
    if (!ok)
        return;
    const QString countText = QString::number(count);
    SettingsAccess::setValue(key(SettingsKeys::MotorPulsePerCycleFormat, motor), countText);
    menu.sendCommand(QString::fromLatin1(MotorCommands::SpeedPulseCount).arg(motor).arg(countText));
}

} // namespace MotorSpeedEntries
