/*
 * Connects a bound torque form with the settings store, the motor model and the instrument, for
 * one motor input at a time. setWidget takes the form's controls, connects its signals and loads
 * the stored values, in that order. After that a change reported by the form enters a slot, which
 * adds the input number from getSettingIndex and hands on to a write method or to the pass...
 * hooks of the derived class. An accepted value is stored before its command is sent. The control
 * pointers are shared by the methods and are valid only while m_form is non-null.
 */
#include "MenuMotorTorqueBase.h"

#include "Buttons.h"
#include "ComboBox.h"
#include "GPowerConfigMotor.h"
#include "GcfgDataMotor.h"
#include "LineEdits.h"
#include "MotorCommands.h"
#include "MotorTorqueWidget.h"
#include "MotorUnitText.h"
#include "SettingsAccess.h"
#include "SettingsKeys.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDebug>
#include <QStackedWidget>

#include <cmath>

namespace {

// Decimals of the calculator's results in writeLinearScale: 1.23456 becomes "1.235" in the field,
// the store and the command alike.
constexpr int CalculatedDecimals = 3;
const QChar Percent = QLatin1Char('%');

// Load defaults of the stored texts.
constexpr const char *DefaultRatio = "1.0000";
constexpr const char *DefaultUnit = "Nm";
constexpr const char *DefaultScaleA = "1.000";
constexpr const char *DefaultScaleB = "0.000";
// The two limits serve the pulse range, the rated torque and the rated frequency, so a change here
// moves the defaults of all three pairs. resetSettings also writes them to the store for the pulse
// range.
constexpr const char *DefaultUpper = "50.0000";
constexpr const char *DefaultLower = "-50.0000";

} // namespace

using namespace SettingsKeys;

// The initialisers follow the member order of PairedValue: own field, partner for the order check,
// command, then the field for the command's other place. Several neighbours share a type, so a
// swapped pair would still compile. For the pulse range the partner and the other place are the
// same field.
const MenuMotorTorqueBase::PairedValue MenuMotorTorqueBase::PulseRangeUpper = {
    &MenuMotorTorqueBase::m_rangeUpEdit,  MotorTorquePulseUpRangeFormat,  DefaultUpper, true,
    &MenuMotorTorqueBase::m_rangeLowEdit, MotorTorquePulseLowRangeFormat, DefaultLower, true,
    MotorCommands::TorquePulseRange,      true,
    &MenuMotorTorqueBase::m_rangeLowEdit, MotorTorquePulseLowRangeFormat, DefaultLower};
// Uses the same command as PulseRangeUpper, with ownPlaceFirst false, so the command carries the
// upper limit first and the lower second whichever of the two was edited.
const MenuMotorTorqueBase::PairedValue MenuMotorTorqueBase::PulseRangeLower = {
    &MenuMotorTorqueBase::m_rangeLowEdit, MotorTorquePulseLowRangeFormat, DefaultLower, false,
    &MenuMotorTorqueBase::m_rangeUpEdit,  MotorTorquePulseUpRangeFormat,  DefaultUpper, true,
    MotorCommands::TorquePulseRange,      false,
    &MenuMotorTorqueBase::m_rangeUpEdit,  MotorTorquePulseUpRangeFormat,  DefaultUpper};
// Here partner and other place differ: the upper torque is checked against the lower torque, but
// the command couples it with the upper frequency. That command therefore goes out when either of
// those two values changes.
const MenuMotorTorqueBase::PairedValue MenuMotorTorqueBase::RatedUpper = {
    &MenuMotorTorqueBase::m_ratedUpEdit,  MotorTorqueMaxFormat,       DefaultUpper, true,
    &MenuMotorTorqueBase::m_ratedLowEdit, MotorTorqueMinFormat,       DefaultLower, false,
    MotorCommands::TorqueRatedUpper,      true,
    &MenuMotorTorqueBase::m_freqUpEdit,   MotorTorqueSampleMaxFormat, DefaultUpper};
const MenuMotorTorqueBase::PairedValue MenuMotorTorqueBase::RatedLower = {
    &MenuMotorTorqueBase::m_ratedLowEdit, MotorTorqueMinFormat,       DefaultLower, false,
    &MenuMotorTorqueBase::m_ratedUpEdit,  MotorTorqueMaxFormat,       DefaultUpper, false,
    MotorCommands::TorqueRatedLower,      true,
    &MenuMotorTorqueBase::m_freqLowEdit,  MotorTorqueSampleMinFormat, DefaultLower};
// The mirror of RatedUpper: same command, but this value takes the second place and the stored
// upper torque the first. Its order check is against the lower frequency.
const MenuMotorTorqueBase::PairedValue MenuMotorTorqueBase::RatedFreqUpper = {
    &MenuMotorTorqueBase::m_freqUpEdit,  MotorTorqueSampleMaxFormat, DefaultUpper, true,
    &MenuMotorTorqueBase::m_freqLowEdit, MotorTorqueSampleMinFormat, DefaultLower, false,
    MotorCommands::TorqueRatedUpper,     false,
    &MenuMotorTorqueBase::m_ratedUpEdit, MotorTorqueMaxFormat,       DefaultUpper};
const MenuMotorTorqueBase::PairedValue MenuMotorTorqueBase::RatedFreqLower = {
    &MenuMotorTorqueBase::m_freqLowEdit,  MotorTorqueSampleMinFormat, DefaultLower, false,
    &MenuMotorTorqueBase::m_freqUpEdit,   MotorTorqueSampleMaxFormat, DefaultUpper, false,
    MotorCommands::TorqueRatedLower,      false,
    &MenuMotorTorqueBase::m_ratedLowEdit, MotorTorqueMinFormat,       DefaultLower};

MenuMotorTorqueBase::MenuMotorTorqueBase(QObject *parent)
    : BaseMotorSetting(parent)
{
}

MenuMotorTorqueBase::~MenuMotorTorqueBase()
{
    // At program exit the menu may outlive the application object, and a
    // widget cannot be deleted then.
    if (QCoreApplication::instance())
        delete m_calculator;
}

// Must run before slotCalculateProcess can show anything, and once per menu, since a second call
// would overwrite the pointer to the first calculator. The connected slots are virtual and ask for
// the input number only when a signal arrives, so connecting during construction of a derived
// class is possible.
void MenuMotorTorqueBase::createCalculator(int mode)
{
    // No form is bound yet, so the calculator is a window of its own.
    m_calculator = new MenuMotorCalculate(mode, boundWidget());
    connect(m_calculator, &MenuMotorCalculate::sigUpdateLineA_lineB, this,
            &MenuMotorTorqueBase::slotWriteLineA_LineBValue);
    connect(m_calculator, &MenuMotorCalculate::sigClosed, this, &MenuMotorTorqueBase::slotCloseCalculate);
}

// Binding the same form again returns 0 without reloading it. A different form is refused with -1
// while the first one lives; once that is destroyed, m_form reads null and a new form can be
// bound.
int MenuMotorTorqueBase::setWidget(QWidget *widget)
{
    auto *form = qobject_cast<MotorTorqueWidget *>(widget);
    if (!form)
        return -1;
    // Bound once while the form lives: the connections exist once.
    if (m_form)
        return m_form == form ? 0 : -1;
    m_widget = form;
    m_form = form;
    // The controls must be taken before loadSettings, which writes to them directly.
    takeFormControls();
    connectForm();
    loadSettings();
    return 0;
}

// Caches plain pointers to controls the form owns. They are not cleared when the form is
// destroyed, so code that uses them has to test m_form first. A rebinding replaces every one of
// them.
void MenuMotorTorqueBase::takeFormControls()
{
    const Ui_TorqueCfgWidget &ui = m_form->form();
    m_stackedWidget = ui.stackedWidget;
    m_sensorModeGroup = m_form->sensorModeGroup();
    m_autoRangeSwitch = ui.autoRangeCheckBox;
    m_analogRangeBox = ui.analogCombBox;
    m_lineFilterBox = ui.lineFilterCombBox;
    m_ratioEdit = ui.ratioLineEdit;
    m_unitEdit = ui.unitLineEdit;
    m_scaleAEdit = ui.scaleALineEdit;
    m_scaleBEdit = ui.scaleBLineEdit;
    m_rangeUpEdit = ui.rangeUpLineEdit;
    m_rangeLowEdit = ui.rangeLowLineEdit;
    m_ratedUpEdit = ui.ratedUpLineEdit;
    m_ratedLowEdit = ui.ratedLowLineEdit;
    m_freqUpEdit = ui.freqUpLineEdit;
    m_freqLowEdit = ui.freqLowLineEdit;
}

void MenuMotorTorqueBase::connectForm()
{
    // Unique: a menu whose form has gone may be bound to a new one.
    if (GcfgDataMotor *model = GcfgDataMotor::instance())
        connect(model, &GcfgDataMotor::sigUpdateUIAutoRangeIndex, this,
                &MenuMotorTorqueBase::slotUpdateComboxAnalogRangeDisplay, Qt::UniqueConnection);
    // These connections end with the form that sends them, so they need no unique flag. The model
    // is a shared instance that stays when a form goes, and its connection would otherwise double
    // on a rebinding.
    MotorTorqueWidget *form = m_form;
    connect(form, &MotorTorqueWidget::sensorModeChanged, this, &MenuMotorTorqueBase::slotSensorModeChange);
    connect(form, &MotorTorqueWidget::torqueRatiochanged, this, &MenuMotorTorqueBase::slotWriteRatioValue);
    connect(form, &MotorTorqueWidget::torqueUnitChanged, this, &MenuMotorTorqueBase::slotWriteUnitValue);
    connect(form, &MotorTorqueWidget::calculatedClicked, this, &MenuMotorTorqueBase::slotCalculateProcess);
    connect(form, &MotorTorqueWidget::analogAutoRangeChanged, this,
            &MenuMotorTorqueBase::slotComboxAnalogAutoRangeChange);
    connect(form, &MotorTorqueWidget::analogRangeCombChanged, this, &MenuMotorTorqueBase::slotComboxAnalogRangeChange);
    connect(form, &MotorTorqueWidget::lineFilterChanged, this, &MenuMotorTorqueBase::slotComboxLineFilterChange);
    connect(form, &MotorTorqueWidget::linearScaleAChanged, this, &MenuMotorTorqueBase::slotWriteLineA);
    connect(form, &MotorTorqueWidget::linearScaleBChanged, this, &MenuMotorTorqueBase::slotWriteLineB);
    connect(form, &MotorTorqueWidget::pulseRangedUpperChanged, this,
            &MenuMotorTorqueBase::slotWritePulseUpperRangeValue);
    connect(form, &MotorTorqueWidget::pulseRangedLowerChanged, this,
            &MenuMotorTorqueBase::slotWritePulseLowerRangeValue);
    connect(form, &MotorTorqueWidget::ratedUpperChanged, this, &MenuMotorTorqueBase::slotWritePulseRangeUpperValue);
    connect(form, &MotorTorqueWidget::ratedLowerChanged, this, &MenuMotorTorqueBase::slotWritePulseRangeLowerValue);
    connect(form, &MotorTorqueWidget::ratedFreqUpperChanged, this,
            &MenuMotorTorqueBase::slotWritePulseRatedFreqUpperValue);
    connect(form, &MotorTorqueWidget::ratedFreqLowerChanged, this,
            &MenuMotorTorqueBase::slotWritePulseRatedFreqLowerValue);
}

// Fills the input number into the format, so the same format gives separate keys for input 1 and
// input 2.
QString MenuMotorTorqueBase::inputKey(QLatin1String format) const
{
    return QString(format).arg(getSettingIndex());
}

int MenuMotorTorqueBase::storedInt(const QString &key, int defaultValue) const
{
    // The conversion runs after the lookup, so a stored text that is no number gives 0 and not the
    // default.
    return SettingsAccess::value(key, defaultValue).toInt();
}

// Keeps a stale or damaged index from reaching the range box or the model: with a negative value,
// or one equal to AnalogRangeCount, the default is returned. The default itself is not checked.
int MenuMotorTorqueBase::storedRangeIndex(const QString &key, int defaultValue) const
{
    const int index = storedInt(key, defaultValue);
    return index >= 0 && index < MotorCommands::AnalogRangeCount ? index : defaultValue;
}

int MenuMotorTorqueBase::storedLineFilterIndex(const QString &key) const
{
    const int index = storedInt(key, 0);
    return index >= 0 && index < MotorCommands::LineFilterCount ? index : 0;
}

// The default passes through the same field formatting as a stored value, so both appear with the
// field's own decimals. m_form is used without a test here; loadSettings and writePaired make sure
// of it beforehand.
QString MenuMotorTorqueBase::shownStoredValue(LineEdit *edit, const QString &key, const char *defaultText) const
{
    const QString shown = m_form->fieldText(edit, SettingsAccess::value(key).toString());
    return shown.isEmpty() ? m_form->fieldText(edit, QString::fromLatin1(defaultText)) : shown;
}

void MenuMotorTorqueBase::showStoredValue(LineEdit *edit, QLatin1String keyFormat, const char *defaultText)
{
    edit->setText(shownStoredValue(edit, inputKey(keyFormat), defaultText));
}

void MenuMotorTorqueBase::showStoredTexts()
{
    showStoredValue(m_ratioEdit, MotorTorqueCoefFormat, DefaultRatio);
    // The unit is free text, so it skips the numeric formatting that would turn it into an empty
    // string.
    m_unitEdit->setText(SettingsAccess::value(inputKey(MotorTorqueUnitFormat), DefaultUnit).toString());
    showStoredValue(m_scaleAEdit, MotorTorqueKFormat, DefaultScaleA);
    showStoredValue(m_scaleBEdit, MotorTorqueBFormat, DefaultScaleB);
    showStoredValue(m_rangeUpEdit, MotorTorquePulseUpRangeFormat, DefaultUpper);
    showStoredValue(m_rangeLowEdit, MotorTorquePulseLowRangeFormat, DefaultLower);
}

void MenuMotorTorqueBase::showStoredRatedTexts()
{
    showStoredValue(m_ratedLowEdit, MotorTorqueMinFormat, DefaultLower);
    showStoredValue(m_ratedUpEdit, MotorTorqueMaxFormat, DefaultUpper);
    showStoredValue(m_freqLowEdit, MotorTorqueSampleMinFormat, DefaultLower);
    showStoredValue(m_freqUpEdit, MotorTorqueSampleMaxFormat, DefaultUpper);
}

// Types count from 1 while buttons and pages count from 0: type 2, pulse, checks button 1 and
// shows page 1. An unknown stored type leaves the form's present page.
void MenuMotorTorqueBase::showSensorType(int type)
{
    if (type != AnalogType && type != PulseType)
        return;
    checkSensorButton(type - 1);
    m_stackedWidget->setCurrentIndex(type - 1);
}

void MenuMotorTorqueBase::checkSensorButton(int index)
{
    if (QAbstractButton *button = m_sensorModeGroup->button(index))
        button->setChecked(true);
}

// Status 0 means on, hence the comparison instead of a plain conversion to bool. The box state is
// a separate argument because callers treat unknown statuses differently: with status 2,
// loadSettings disables the box and slotUpdateComboxAnalogRangeDisplay enables it.
void MenuMotorTorqueBase::showAutoRange(int status, bool enableBox)
{
    m_autoRangeSwitch->setSwitchChecked(status == AutoRangeOn);
    m_analogRangeBox->setEnabled(enableBox);
}

// Selects an index without the box announcing it, so a selection made by code is not taken for a
// user's choice. The earlier blocking state is put back instead of a plain false, which keeps a
// block set by a caller.
void MenuMotorTorqueBase::selectRangeQuietly(int index)
{
    const bool wasBlocked = m_analogRangeBox->blockSignals(true);
    m_analogRangeBox->setCurrentIndex(index);
    m_analogRangeBox->blockSignals(wasBlocked);
}

// The index counts from 0, the model's type from 1, and the command tables are indexed by input
// from 0. For motor 2 turning to pulse, input is 1, the model gets type 2 and the command is
// TorqueTypePulse[1]. Any index but 0 counts as pulse, so applySensorMode filters it first.
void MenuMotorTorqueBase::sendSensorType(int index)
{
    const int input = getSettingIndex() - 1;
    GPowerConfigMotor::instance()->setTorqueType(input, index + 1);
    const char *const *commands = index == 0 ? MotorCommands::TorqueTypeAnalog : MotorCommands::TorqueTypePulse;
    sendCommand(QString::fromLatin1(commands[input]));
}

void MenuMotorTorqueBase::loadSettings()
{
    if (!m_form)
        return;
    showStoredTexts();
    const int type = storedInt(inputKey(MotorTorqueTypeFormat), AnalogType);
    showSensorType(type);

    const int filter = storedLineFilterIndex(lineFilterKey());
    m_lineFilterBox->setCurrentIndex(filter);
    // Values are passed with store false during loading, because they have just come from the
    // store.
    if (loadsWholeChannel())
        passLineFilterIndex(filter, false);

    const int status = storedInt(autoRangeKey(), AutoRangeOff);
    const int range = storedRangeIndex(rangeKey(), GcfgDataMotor::DefaultRangeIndex);
    // An analog input shows and passes its auto-range status; a pulse input does so only when the
    // derived class loads the whole channel. A type that is neither leaves switch, range box and
    // model status as they are.
    if (type == AnalogType || (type == PulseType && loadsWholeChannel())) {
        showAutoRange(status, status == AutoRangeOff);
        passAutoRangeStatus(status, false);
        selectRangeQuietly(range);
        if (loadsWholeChannel())
            passRangeIndex(range, false);
    } else if (type == PulseType) {
        // Only the box is set here; the model keeps its status and range.
        selectRangeQuietly(range);
    }

    showStoredRatedTexts();
    // Runs last, when all ten fields hold their loaded texts.
    m_form->saveEditTexts(false);
}

// Announces the new type first, then brings the analog channel in line with it. Without a form, or
// with an index other than 0 and 1, nothing changes and nothing is sent.
void MenuMotorTorqueBase::applySensorMode(int index)
{
    if (!m_form || (index != 0 && index != 1))
        return;
    sendSensorType(index);
    if (index == 1) {
        // Pulse mode forces the automatic range off and takes the range the derived class names.
        // Both are passed with store false, as they follow from the mode and are not a choice made
        // by the user.
        m_autoRangeSwitch->setSwitchChecked(false);
        passAutoRangeStatus(AutoRangeOff, false);
        const int range = pulseModeRangeIndex();
        passRangeIndex(range, false);
        selectRangeQuietly(range);
        m_analogRangeBox->setEnabled(true);
        return;
    }
    // A status that is neither 0 nor 1 leaves the switch, the box state and the model's status
    // alone, but the stored range below is still applied.
    const int status = storedInt(autoRangeKey(), defaultAnalogStatus());
    if (status == AutoRangeOn || status == AutoRangeOff) {
        showAutoRange(status, status == AutoRangeOff);
        passAutoRangeStatus(status, false);
    }
    const int range = storedRangeIndex(rangeKey(), GcfgDataMotor::DefaultRangeIndex);
    passRangeIndex(range, false);
    selectRangeQuietly(range);
}

// Ratio, linear scale, rated values, line filter and sensor type keep their stored values. The
// status is written as text and the range indexes as numbers; storedInt reads both forms.
void MenuMotorTorqueBase::resetSettings()
{
    SettingsAccess::setValue(inputKey(MotorTorqueUnitFormat), QString::fromLatin1(DefaultUnit));
    SettingsAccess::setValue(autoRangeKey(), QString::number(AutoRangeOff));
    SettingsAccess::setValue(rangeKey(), GcfgDataMotor::DefaultRangeIndex);
    SettingsAccess::setValue(pulseRangeKey(), GcfgDataMotor::DefaultRangeIndex);
    SettingsAccess::setValue(inputKey(MotorTorquePulseUpRangeFormat), QString::fromLatin1(DefaultUpper));
    SettingsAccess::setValue(inputKey(MotorTorquePulseLowRangeFormat), QString::fromLatin1(DefaultLower));
}

// Analog and pulse have separate range keys, so the sensor type decides which one is read. An
// unknown type selects the default range. Unlike selectRangeQuietly, this leaves the box's signals
// unblocked.
void MenuMotorTorqueBase::updateRangeBox()
{
    if (!m_form)
        return;
    const int type = storedInt(inputKey(MotorTorqueTypeFormat), AnalogType);
    int range = GcfgDataMotor::DefaultRangeIndex;
    if (type == AnalogType)
        range = storedRangeIndex(rangeKey(), GcfgDataMotor::DefaultRangeIndex);
    else if (type == PulseType)
        range = storedRangeIndex(pulseRangeKey(), GcfgDataMotor::DefaultRangeIndex);
    m_analogRangeBox->setCurrentIndex(range);
}

void MenuMotorTorqueBase::slotSensorModeChange(int index)
{
    applySensorMode(index);
}

// Passes the status with store true, so it is kept, unlike the one applySensorMode imposes for
// pulse mode.
void MenuMotorTorqueBase::setAutoRangeStatus(int status)
{
    if (!m_form)
        return;
    m_autoRangeSwitch->setSwitchChecked(status == AutoRangeOn);
    passAutoRangeStatus(status, true);
}

void MenuMotorTorqueBase::retranslate()
{
    if (m_form)
        m_form->retranslate();
    if (m_calculator)
        m_calculator->retranslate();
}

void MenuMotorTorqueBase::slotComboxAnalogAutoRangeChange(bool bCheck)
{
    if (!m_form)
        return;
    m_autoRangeSwitch->setSwitchChecked(bCheck);
    // The stored status and the command count in opposite ways: a checked switch gives status 0 to
    // the model, but 1 in the command below.
    passAutoRangeStatus(bCheck ? AutoRangeOn : AutoRangeOff, true);
    m_analogRangeBox->setEnabled(!bCheck);
    const int input = getSettingIndex() - 1;
    sendCommand(QString::fromLatin1(MotorCommands::TorqueAutoRange[input]).arg(bCheck ? 1 : 0));
}

// The index is checked before anything else because it later picks an entry of AnalogRangeTexts.
// This also turns away the -1 of a box without a selection; a refused index is neither stored nor
// sent.
void MenuMotorTorqueBase::slotComboxAnalogRangeChange(int index)
{
    if (index < 0 || index >= MotorCommands::AnalogRangeCount) {
        qWarning() << "torque range index" << index << "refused";
        return;
    }
    passRangeIndex(index, true);
    const int input = getSettingIndex() - 1;
    sendCommand(QString::fromLatin1(MotorCommands::TorqueRange[input])
                    .arg(QLatin1String(MotorCommands::AnalogRangeTexts[index])));
}

// Same order as for the range: check the index, pass it on with store true, then send the matching
// entry of LineFilterTexts.
void MenuMotorTorqueBase::slotComboxLineFilterChange(int index)
{
    if (index < 0 || index >= MotorCommands::LineFilterCount) {
        qWarning() << "torque line filter index" << index << "refused";
        return;
    }
    passLineFilterIndex(index, true);
    const int input = getSettingIndex() - 1;
    sendCommand(QString::fromLatin1(MotorCommands::TorqueLineFilter[input])
                    .arg(QLatin1String(MotorCommands::LineFilterTexts[index])));
}

void MenuMotorTorqueBase::slotWriteRatioValue(const QString &text)
{
    writeRatio(getSettingIndex(), text);
}

void MenuMotorTorqueBase::slotWriteUnitValue(const QString &text)
{
    const int n = getSettingIndex();
    const QString key = QString(MotorTorqueUnitFormat).arg(n);
    if (!MotorUnitText::isAcceptable(text)) {
        qWarning() << "torque unit refused, it cannot travel in a command:" << text;
        // Puts the last stored unit back in the field, so the panel does not go on showing a
        // refused one.
        if (m_form)
            m_form->showAcceptedText(m_unitEdit, SettingsAccess::value(key, DefaultUnit).toString());
        return;
    }
    // Stored before the signal, so a receiver that reads the settings in answer to it finds the
    // new unit.
    SettingsAccess::setValue(key, text);
    if (GcfgDataMotor *model = GcfgDataMotor::instance())
        emit model->sigMotorUnitChanged();
    sendCommand(MotorUnitText::command(MotorCommands::TorqueUnit[n - 1], text));
}

void MenuMotorTorqueBase::slotWriteLineA(const QString &textA)
{
    writeLinearScaleA(getSettingIndex(), textA);
}

void MenuMotorTorqueBase::slotWriteLineB(const QString &textB)
{
    writeLinearScaleB(getSettingIndex(), textB);
}

// Receives both results of the calculator at once, so they are accepted or dropped as a pair.
void MenuMotorTorqueBase::slotWriteLineA_LineBValue(F32 textA, F32 textB)
{
    writeLinearScale(getSettingIndex(), textA, textB);
}

void MenuMotorTorqueBase::slotWritePulseUpperRangeValue(const QString &text)
{
    writePulseRangeUpper(getSettingIndex(), text);
}

void MenuMotorTorqueBase::slotWritePulseLowerRangeValue(const QString &text)
{
    writePulseRangeLower(getSettingIndex(), text);
}

// This writes the rated upper torque, in spite of the name. The upper limit of the pulse range
// arrives in slotWritePulseUpperRangeValue; the lower slots differ in the same way.
void MenuMotorTorqueBase::slotWritePulseRangeUpperValue(const QString &text)
{
    writeRatedUpper(getSettingIndex(), text);
}

void MenuMotorTorqueBase::slotWritePulseRangeLowerValue(const QString &text)
{
    writeRatedLower(getSettingIndex(), text);
}

void MenuMotorTorqueBase::slotWritePulseRatedFreqUpperValue(const QString &text)
{
    writeRatedFreqUpper(getSettingIndex(), text);
}

void MenuMotorTorqueBase::slotWritePulseRatedFreqLowerValue(const QString &text)
{
    writeRatedFreqLower(getSettingIndex(), text);
}

void MenuMotorTorqueBase::slotCalculateProcess()
{
    if (!m_calculator)
        return;
    // Shown before it is activated, since a hidden window cannot take the focus.
    m_calculator->show();
    QApplication::setActiveWindow(m_calculator);
    m_calculator->activateWindow();
}

// Needs a live calculator, which is given when its own sigClosed calls here. Hiding keeps the
// window for the next slotCalculateProcess.
void MenuMotorTorqueBase::slotCloseCalculate()
{
    m_calculator->hide();
}

// Follows a range change announced by the model, and only while the stored status is not off; with
// the range chosen by hand the box keeps its selection.
void MenuMotorTorqueBase::slotUpdateComboxAnalogRangeDisplay()
{
    if (!m_form || storedInt(autoRangeKey(), AutoRangeOff) == AutoRangeOff)
        return;
    // Blocked so that a range the model has taken is not treated as a user's selection and sent
    // back as a command.
    const bool wasBlocked = m_analogRangeBox->blockSignals(true);
    if (m_sensorModeGroup->checkedId() == Ui_TorqueCfgWidget::AnalogPage) {
        m_analogRangeBox->setCurrentIndex(storedRangeIndex(rangeKey(), GcfgDataMotor::DefaultRangeIndex));
        const int status = storedInt(autoRangeKey(), AutoRangeOff);
        showAutoRange(status, status != AutoRangeOn);
    }
    m_analogRangeBox->blockSignals(wasBlocked);
}

// Works on a copy, because remove changes the string in place: "50%" is checked as "50". An empty
// result is the sign for callers to stop before storing or sending.
QString MenuMotorTorqueBase::checkedFieldText(LineEdit *edit, const QString &text) const
{
    if (!m_form)
        return QString();
    return m_form->fieldText(edit, QString(text).remove(Percent));
}

// n selects the key and the command's input, while range and decimals come from this menu's own
// field. The formatted text is stored and sent, not the one typed.
void MenuMotorTorqueBase::writeRatio(int n, const QString &text)
{
    const QString ratio = checkedFieldText(m_ratioEdit, text);
    if (ratio.isEmpty())
        return;
    SettingsAccess::setValue(QString(MotorTorqueCoefFormat).arg(n), ratio);
    // Each arg call fills the lowest place marker left, so the input number has to come before the
    // value.
    sendCommand(QString::fromLatin1(MotorCommands::TorqueScaling).arg(n).arg(ratio));
}

void MenuMotorTorqueBase::writeLinearScaleA(int n, const QString &text)
{
    const QString a = checkedFieldText(m_scaleAEdit, text);
    if (a.isEmpty())
        return;
    SettingsAccess::setValue(QString(MotorTorqueKFormat).arg(n), a);
    sendCommand(QString::fromLatin1(MotorCommands::TorqueLinearScaleA).arg(n).arg(a));
}

void MenuMotorTorqueBase::writeLinearScaleB(int n, const QString &text)
{
    const QString b = checkedFieldText(m_scaleBEdit, text);
    if (b.isEmpty())
        return;
    SettingsAccess::setValue(QString(MotorTorqueBFormat).arg(n), b);
    sendCommand(QString::fromLatin1(MotorCommands::TorqueLinearScaleB).arg(n).arg(b));
}

// One infinite or NaN value drops both, so A and B stay a matching pair. The fields are updated
// first, then both keys, and the two commands go out last, A before B.
void MenuMotorTorqueBase::writeLinearScale(int n, F32 a, F32 b)
{
    if (!m_form || !std::isfinite(a) || !std::isfinite(b))
        return;
    // The instrument gets the values the panel shows and stores.
    const QString textA = QString::number(double(a), 'f', CalculatedDecimals);
    const QString textB = QString::number(double(b), 'f', CalculatedDecimals);
    m_form->showAcceptedText(m_scaleAEdit, textA);
    m_form->showAcceptedText(m_scaleBEdit, textB);
    SettingsAccess::setValue(QString(MotorTorqueKFormat).arg(n), textA);
    SettingsAccess::setValue(QString(MotorTorqueBFormat).arg(n), textB);
    sendCommand(QString::fromLatin1(MotorCommands::TorqueLinearScaleA).arg(n).arg(textA));
    sendCommand(QString::fromLatin1(MotorCommands::TorqueLinearScaleB).arg(n).arg(textB));
}

// Shared path of the six paired values: format the entry, check its order against the partner,
// pass a pulse limit to the model, store, then send together with the command's other value. The
// early return on an empty entry also covers an unbound form, so the field pointers are not
// followed without one.
void MenuMotorTorqueBase::writePaired(int n, const PairedValue &value, const QString &text)
{
    LineEdit *edit = this->*value.edit;
    const QString entered = checkedFieldText(edit, text);
    if (entered.isEmpty())
        return;
    const double v = entered.toDouble();
    LineEdit *partnerEdit = this->*value.partnerEdit;
    // A pulse limit is compared with what the partner field shows now, even if that text is not
    // stored yet. Partner text that is no number counts as 0.
    const double partner =
        value.isPulseRange
            ? partnerEdit->text().toDouble()
            : shownStoredValue(partnerEdit, QString(value.partnerKeyFormat).arg(n), value.partnerDefault).toDouble();
    const QString key = QString(value.keyFormat).arg(n);
    // Equal limits are accepted. With a lower limit of -50, an upper entry of -60 is refused
    // because -50 > -60, and the field returns to its stored value; nothing is stored or sent.
    if (value.isUpper ? partner > v : v > partner) {
        m_form->showAcceptedText(edit, shownStoredValue(edit, key, value.defaultText));
        return;
    }
    if (value.isPulseRange) {
        if (GcfgDataMotor *model = GcfgDataMotor::instance()) {
            if (value.isUpper)
                model->setTorquePulseUpRange(v, n);
            else
                model->setTorquePulseLowRange(v, n);
        }
    }
    SettingsAccess::setValue(key, entered);
    const QString other =
        shownStoredValue(this->*value.otherEdit, QString(value.otherKeyFormat).arg(n), value.otherDefault);
    // The input number fills the first place, then the two-argument arg fills the remaining two in
    // one step. A new lower pulse limit of -10 with a stored upper limit of 50 goes out as 50,
    // then -10.
    const QString command = QString::fromLatin1(value.command).arg(n);
    sendCommand(value.ownPlaceFirst ? command.arg(entered, other) : command.arg(other, entered));
}

void MenuMotorTorqueBase::writePulseRangeUpper(int n, const QString &text)
{
    writePaired(n, PulseRangeUpper, text);
}

void MenuMotorTorqueBase::writePulseRangeLower(int n, const QString &text)
{
    writePaired(n, PulseRangeLower, text);
}

void MenuMotorTorqueBase::writeRatedUpper(int n, const QString &text)
{
    writePaired(n, RatedUpper, text);
}

void MenuMotorTorqueBase::writeRatedLower(int n, const QString &text)
{
    writePaired(n, RatedLower, text);
}

// Sends the rated upper command again with the stored torque and the new frequency, so the
// instrument receives the pair complete.
void MenuMotorTorqueBase::writeRatedFreqUpper(int n, const QString &text)
{
    writePaired(n, RatedFreqUpper, text);
}

void MenuMotorTorqueBase::writeRatedFreqLower(int n, const QString &text)
{
    writePaired(n, RatedFreqLower, text);
}
