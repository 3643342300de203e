// The range window's value edits (sensor ratio, phase compensation, VT, CT
// and SF), the scaling switches and the wiring-sync switch.
#include "RangeWindow.h"

#include "RangeCommands.h"
#include "RangeTableControls.h"
#include "RangeWindowSupport.h"
#include "SettingsKeys.h"

#include <QDebug>
#include <QLocale>

using namespace RangeWindowSupport;

namespace {
constexpr int RatioDecimals = 4;
constexpr int PhaseDecimals = 2;

struct ValueEditKind
{
    QLatin1String command;
    QLatin1String keyFormat;
    // Applies to the displayed text alone; the number sent and stored keeps its shortest form.
    int decimals;
    // The sensor-ratio and VT edits send and store before they re-format.
    bool sendBeforeFormat;
    // VT, CT and SF switch scaling on for a wiring group they are synced over.
    bool scales;
};

// Indexed directly by ValueKind, so the rows must stay in the order of its enumerators. A new kind
// also needs an entry in applyValue's edit array and in its switch.
const ValueEditKind ValueEditKinds[] = {
    {RangeCommands::ExtSensorRatio, SettingsKeys::ElementIExtSensorRatioFormat, RatioDecimals, true, false},
    {RangeCommands::PhaseCompensation, SettingsKeys::ElementICurrentPhaseFormat, PhaseDecimals, false, false},
    {RangeCommands::ScalingVt, SettingsKeys::ElementPowerVtFormat, RatioDecimals, true, true},
    {RangeCommands::ScalingCt, SettingsKeys::ElementPowerCtFormat, RatioDecimals, false, true},
    {RangeCommands::ScalingSf, SettingsKeys::ElementPowerSfFormat, RatioDecimals, false, true},
};

// The typed number in the shortest form that reads back the same ("2",
// "0.5" for ".5", "90" for "+90"); false for a text that is no number.
bool shortestNumber(const QString &text, double *value, QString *number)
{
    bool ok = false;
    *value = text.trimmed().toDouble(&ok);
    if (!ok)
        return false;
    *number = QString::number(*value, 'g', QLocale::FloatingPointShortest);
    return true;
}
} // namespace

// This slot and its four siblings differ just in the kind they pass. They call onValueEdited
// directly, so sender() there is still the edit that fired.
void RangeWindow::onExtSensorEditingFinished(const QString &text)
{
    onValueEdited(SensorRatioValue, text);
}

void RangeWindow::onPhaseCompensaleEditingFinished(const QString &text)
{
    onValueEdited(PhaseValue, text);
}

void RangeWindow::onScalingVtEditingFinished(const QString &text)
{
    onValueEdited(VtValue, text);
}

void RangeWindow::onScalingCtEditingFinished(const QString &text)
{
    onValueEdited(CtValue, text);
}

void RangeWindow::onScalingSfEditingFinished(const QString &text)
{
    onValueEdited(SfValue, text);
}

// A value goes to the whole selection if the edited row is in it, else to the wiring group while
// syncing is on, else to the row alone. Text that is no number changes nothing.
void RangeWindow::onValueEdited(ValueKind kind, const QString &text)
{
    const auto *edit = qobject_cast<RangeLineEdit *>(sender());
    if (!edit)
        return;
    double value = 0.0;
    QString number;
    if (!shortestNumber(text, &value, &number)) {
        qWarning() << "Not a number:" << text;
        return;
    }
    const int source = edit->element();
    const QList<int> selected = selectedElements();
    const ValueEditKind &edits = ValueEditKinds[kind];
    if (selected.contains(source)) {
        // The source's own edit is not re-formatted here, and scaling is not switched on. This is
        // the one path where sendBeforeFormat has an effect, as the other two pass formatFirst as
        // true.
        for (int e : selected)
            applyValue(kind, e, value, number, !edits.sendBeforeFormat, e != source, false);
        return;
    }
    const int wiring = RangeWindowData::wiringId(source);
    // With the wiring-sync switch on, a value reaches the element's wiring
    // group; an element in no group takes it alone.
    if (!m_wiringSync || wiring == 0) {
        applyValue(kind, source, value, number, true, true, false);
        return;
    }
    for (int m : m_data->wiringGroupElements(source)) {
        // applyValue will turn the member's scaling switch on, and all three scaling edits must be
        // usable then, not just the one that received the value.
        if (edits.scales) {
            for (RangeLineEdit *scalingEdit : {vtEdit(m), ctEdit(m), sfEdit(m)})
                scalingEdit->setEnabled(true);
        }
        applyValue(kind, m, value, number, true, true, edits.scales);
    }
}

// For VT on element 1 with "2" typed, the edit shows "2.0000", the command carries 2 and "2", the
// setting holds "2" and the signal passes 2.0.
void RangeWindow::applyValue(ValueKind kind, int element, double value, const QString &number, bool formatFirst,
                             bool reformat, bool switchScalingOn)
{
    const ValueEditKind &edits = ValueEditKinds[kind];
    // Must keep the same order as ValueEditKinds, because kind indexes both.
    RangeLineEdit *const editsOfKind[] = {extSensorEdit(element), phaseEdit(element), vtEdit(element),
                                          ctEdit(element), sfEdit(element)};
    // Rounding stays on the screen: a ratio of 0.123456 is shown as 0.1235 but sent and stored
    // unrounded.
    const QString shown = QString::number(value, 'f', edits.decimals);
    // This test and its counterpart after the store exclude each other, so the edit is written at
    // most once.
    if (formatFirst && reformat)
        editsOfKind[kind]->setAcceptedText(shown);
    sendText(QString(edits.command).arg(element + 1).arg(number));
    RangeWindowData::saveSetting(elementKey(edits.keyFormat, element), number);
    if (!formatFirst && reformat)
        editsOfKind[kind]->setAcceptedText(shown);
    if (switchScalingOn) {
        scalingSwitch(element)->setChecked(true);
        sendText(QString(RangeCommands::ScalingState).arg(element + 1).arg(1));
        RangeWindowData::saveSetting(elementKey(SettingsKeys::ElementPowerScalingSwitchFormat, element), flag(true));
        emit scalingChanged();
    }
    // Listeners are told after the command and the setting are done. The phase goes out as a
    // float, the other kinds as doubles.
    switch (kind) {
    case SensorRatioValue:
        emit extSensorChanged(element, value);
        break;
    case PhaseValue:
        emit phaseCompensaleChanged(element, float(value));
        break;
    case VtValue:
        emit scalingVtChanged(element, value);
        break;
    case CtValue:
        emit scalingCtChanged(element, value);
        break;
    case SfValue:
        emit scalingSfChanged(element, value);
        break;
    }
}

// Keeps the three edits, the switch, the instrument command and the setting in step for one
// element. scalingChanged is emitted per call, so a group of three emits it three times.
void RangeWindow::applyScalingState(int element, bool on)
{
    for (RangeLineEdit *edit : {vtEdit(element), ctEdit(element), sfEdit(element)})
        edit->setEnabled(on);
    scalingSwitch(element)->setChecked(on);
    sendText(QString(RangeCommands::ScalingState).arg(element + 1).arg(int(on)));
    RangeWindowData::saveSetting(elementKey(SettingsKeys::ElementPowerScalingSwitchFormat, element), flag(on));
    emit scalingChanged();
}

void RangeWindow::onScalingChanged(bool state)
{
    const auto *button = qobject_cast<RangeSwitch *>(sender());
    if (!button)
        return;
    const int source = button->element();
    const QList<int> selected = selectedElements();
    QList<int> elements{source};
    // The selection takes precedence over wiring sync, as it does for value edits. With neither,
    // the list keeps its starting content, the source alone.
    if (selected.contains(source))
        elements = selected;
    else if (m_wiringSync && RangeWindowData::wiringId(source) != 0)
        elements = m_data->wiringGroupElements(source);
    for (int e : elements)
        applyScalingState(e, state);
}

// onValueEdited and onScalingChanged read this member on their next call. Turning the switch on
// does not by itself level values that already differ within a group.
void RangeWindow::onSwitchChange(bool state)
{
    m_wiringSync = state;
    RangeWindowData::setWiringSyncSwitch(state);
    sendText(QString(RangeCommands::WiringSyncSwitch).arg(int(state)));
}
