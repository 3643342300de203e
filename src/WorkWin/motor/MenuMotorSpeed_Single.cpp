/*
 * Links the speed form of the first motor with the settings store, the motor model and the
 * instrument. setWidget binds the form and leads to init, which creates the calculator window,
 * loads the stored values and only then connects the signals. From there an entry travels from a
 * form signal to a slot, which as a rule stores the value and sends the matching command. The
 * settings store is the shared state: the layout, the auto-range display and the sensor type are
 * read back from it rather than from fields of this class.
 */
#include "MenuMotorSpeed_Single.h"

#include "Buttons.h"
#include "ComboBox.h"
#include "GPowerConfigMotor.h"
#include "GcfgDataMotor.h"
#include "LineEdits.h"
#include "MotorCommands.h"
#include "MotorSpeedEntries.h"
#include "MotorSpeedWidget.h"
#include "SettingsAccess.h"
#include "SettingsKeys.h"

#include <QApplication>
#include <QButtonGroup>
#include <QStackedWidget>

namespace {

constexpr int CalculatorMode = 1;
constexpr int LinearScaleDecimals = 3;
constexpr int DefaultLineFilterIndex = 0;
const QString DefaultScaleA = QStringLiteral("1.000");
const QString DefaultScaleB = QStringLiteral("0.000");

// Puts the motor number into the key format, so the helpers below all address motor 1.
QString motorKey(QLatin1String format)
{
    return QString(format).arg(MenuMotorSpeed_Single::Motor);
}

// The default stands in for a missing entry only; a stored text that is no number reads as 0.
int storedInt(QLatin1String format, int defaultValue)
{
    return SettingsAccess::value(motorKey(format), defaultValue).toInt();
}

void storeInt(QLatin1String format, int value)
{
    SettingsAccess::setValue(motorKey(format), value);
}

int storedSensorType()
{
    return storedInt(SettingsKeys::MotorSpeedTypeFormat, MenuMotorSpeed_Single::AnalogSensor);
}

// Reads the status kept for the analog sensor, not the one parked for pulse.
int storedAutoRangeStatus()
{
    return storedInt(SettingsKeys::MotorCurAutorangeStatusFormat, MenuMotorSpeed_Single::AutoRangeOff);
}

// Guards the lookup in AnalogRangeTexts as well as the box: valid indexes run from 0 to
// AnalogRangeCount - 1.
bool isRangeIndex(int index)
{
    return index >= 0 && index < MotorCommands::AnalogRangeCount;
}

bool isLineFilterIndex(int index)
{
    return index >= 0 && index < MotorCommands::LineFilterCount;
}

} // namespace

MenuMotorSpeed_Single::MenuMotorSpeed_Single(QObject *parent)
    : BaseMotorSetting(parent)
{
}

MenuMotorSpeed_Single::~MenuMotorSpeed_Single()
{
    // The calculator is a window of its own. At program exit the menu may
    // outlive the application object, and a widget cannot be deleted then.
    if (QCoreApplication::instance())
        delete m_calculator;
}

int MenuMotorSpeed_Single::setWidget(QWidget *widget)
{
    if (!widget)
        return -1;
    // Has to precede the base call, which runs init. A widget of another type leaves the form
    // null, and init then creates no calculator.
    m_form = qobject_cast<MotorSpeedWidget *>(widget);
    return BaseMotorSetting::setWidget(widget);
}

int MenuMotorSpeed_Single::init()
{
    if (!m_form)
        return 0;
    // Created without a parent, so this class owns it and the destructor deletes it.
    m_calculator = new MenuMotorCalculate(CalculatorMode);
    m_calculator->hide();
    // Nothing the form reports during this first loading reaches the menu.
    loadSettings();
    connectForm();
    return 0;
}

// Call it once per form and after the calculator exists. The connections are plain ones, so a
// repeated call would store and send each entry twice.
void MenuMotorSpeed_Single::connectForm()
{
    MotorSpeedWidget *form = m_form;
    connect(form, &MotorSpeedWidget::sigSensorModeChanged, this, &MenuMotorSpeed_Single::slotSensorModeChange);
    connect(form, &MotorSpeedWidget::sigCalculateClicked, this, &MenuMotorSpeed_Single::slotCalculateProcess);
    connect(form, &MotorSpeedWidget::sigAutoRangeStateChanged, this,
            &MenuMotorSpeed_Single::slotComboxAnalogAutoRangeChange);
    connect(form, &MotorSpeedWidget::sigRangeChanged, this, &MenuMotorSpeed_Single::slotComboxAnalogRangeChange);
    GcfgDataMotor *model = GcfgDataMotor::instance();
    // The model is optional: without it the form's entries still work, but changes of range or
    // motor mode made there do not arrive.
    if (model)
        connect(model, &GcfgDataMotor::sigUpdateUIAutoRangeIndex, this,
                &MenuMotorSpeed_Single::slotUpdateComboxAnalogRangeDisplay);
    connect(form, &MotorSpeedWidget::sigLineFilterChanged, this, &MenuMotorSpeed_Single::slotComboxLineFilterChange);
    connect(form, &MotorSpeedWidget::sigSpeedRatiochanged, this, &MenuMotorSpeed_Single::slotWriteRatioValue);
    connect(form, &MotorSpeedWidget::sigSpeedUnitChanged, this, &MenuMotorSpeed_Single::slotWriteUnitValue);
    connect(form, &MotorSpeedWidget::sigScaleAChanged, this, &MenuMotorSpeed_Single::slotWriteLineA);
    connect(form, &MotorSpeedWidget::sigScaleBChanged, this, &MenuMotorSpeed_Single::slotWriteLineB);
    connect(m_calculator, &MenuMotorCalculate::sigUpdateLineA_lineB, this,
            &MenuMotorSpeed_Single::slotWriteLineA_LineBValue);
    connect(m_calculator, &MenuMotorCalculate::sigClosed, this, &MenuMotorSpeed_Single::slotCloseCalculate);
    connect(form, &MotorSpeedWidget::sigRangeUpChanged, this, &MenuMotorSpeed_Single::slotWritePulseUpperRangeValue);
    connect(form, &MotorSpeedWidget::sigRangeLowerChanged, this, &MenuMotorSpeed_Single::slotWritePulseLowerRangeValue);
    connect(form, &MotorSpeedWidget::sigSpeedPulseNChanged, this,
            &MenuMotorSpeed_Single::slotWriteSpeedPulsePerCycleValue);
    if (model)
        connect(model, &GcfgDataMotor::sigMotorModeChanged, this, &MenuMotorSpeed_Single::onMotorModeChanged);
}

// Fills the form from the store: sensor type first, then texts, line filter and analog front end.
// The layout comes last, so that the motor mode has the final say over the page chosen from the
// stored sensor type.
void MenuMotorSpeed_Single::loadSettings()
{
    if (!m_form)
        return;
    applyStoredSensorType();
    Ui_speedWidget &ui = m_form->form();
    MotorSpeedEntries::loadCommonTexts(*m_form, Motor);
    ui.scaleALineEdit->setText(SettingsAccess::value(QString(SettingsKeys::MotorSpeedK), DefaultScaleA).toString());
    ui.scaleBLineEdit->setText(SettingsAccess::value(QString(SettingsKeys::MotorSpeedB), DefaultScaleB).toString());
    loadLineFilter();
    loadAnalogFrontEnd(storedSensorType());
    m_form->saveEditTexts(false);
    const GcfgDataMotor *model = GcfgDataMotor::instance();
    // Without a model a single motor is assumed, and the stored sensor type decides the layout.
    onMotorModeChanged(model ? model->getMotorMode() : GcfgDataMotor::SingleMotor);
}

void MenuMotorSpeed_Single::applyStoredSensorType()
{
    // Type 1 (analog) gives button and page 0, type 2 (pulse) gives 1. A stored 0 gives -1, an id
    // no button has, so the selection and the page stay as they are.
    const int buttonId = storedSensorType() - 1;
    if (QAbstractButton *button = m_form->sensorModeGroup()->button(buttonId)) {
        button->setChecked(true);
        m_form->form().stackedWidget->setCurrentIndex(buttonId);
    }
}

void MenuMotorSpeed_Single::loadLineFilter()
{
    // The settings file may come from the instrument: an index the box does
    // not hold would leave it without a selection.
    const int filter = storedInt(SettingsKeys::MotorCurlineFileterIndexFormat, DefaultLineFilterIndex);
    if (!isLineFilterIndex(filter)) {
        qWarning("Speed line filter index %d of motor %d is none of the filters; not applied", filter, Motor);
        return;
    }
    m_form->form().lineFilterComb->setCurrentIndex(filter);
    // The model is told directly, so it gets the filter even when the box already showed it and
    // its index does not change.
    if (GcfgDataMotor *model = GcfgDataMotor::instance())
        model->setCurLineFilterIndex(filter);
}

void MenuMotorSpeed_Single::loadAnalogFrontEnd(int sensorType)
{
    // Starts with the analog pair of keys; the pulse sensor swaps in its own pair, and any other
    // type leaves the controls untouched.
    QLatin1String statusKey = SettingsKeys::MotorCurAutorangeStatusFormat;
    QLatin1String rangeKey = SettingsKeys::MotorCurRangeValueFormat;
    if (sensorType == PulseSensor) {
        statusKey = SettingsKeys::MotorCurAutorangeStatusPulseFormat;
        rangeKey = SettingsKeys::MotorCurRangeValuePulseFormat;
    } else if (sensorType != AnalogSensor) {
        return;
    }
    // The status may be read from the pulse key, but setAutoRangeStatus stores it under the analog
    // key, which storedAutoRangeStatus reads later.
    setAutoRangeStatus(storedInt(statusKey, AutoRangeOff));
    const int range = storedInt(rangeKey, GcfgDataMotor::DefaultRangeIndex);
    ComboBox *rangeBox = m_form->form().analogComb;
    // An index outside the ranges leaves box and model at their previous range; the box is still
    // enabled or disabled below.
    if (isRangeIndex(range)) {
        rangeBox->setCurrentIndex(range);
        if (GcfgDataMotor *model = GcfgDataMotor::instance())
            model->setCurRangeValue(range);
    } else {
        qWarning("Speed range index %d of motor %d is none of the ranges; not applied", range, Motor);
    }
    // The range can be chosen by hand only with auto range off: a stored 1 enables the box, a
    // stored 0 disables it.
    rangeBox->setEnabled(storedInt(statusKey, AutoRangeOff) == AutoRangeOff);
}

void MenuMotorSpeed_Single::setAutoRangeStatus(int status)
{
    if (m_form)
        m_form->form().autoRangeCheckBox->setSwitchChecked(status == AutoRangeOn);
    if (GcfgDataMotor *model = GcfgDataMotor::instance())
        model->setCurAutorangeStatus(status);
    // Stored even when there is no form or model to tell.
    storeInt(SettingsKeys::MotorCurAutorangeStatusFormat, status);
}

// Chooses the layout from the mode and the stored sensor type. With two motors the stored type is
// not consulted; otherwise type 1 selects layout 0 and type 2 layout 1.
void MenuMotorSpeed_Single::onMotorModeChanged(int mode)
{
    if (!m_form)
        return;
    // With two motors the motor model has made both speed inputs pulse inputs.
    m_form->applySensorModeLayout(mode == GcfgDataMotor::TwoMotors ? MotorSpeedWidget::PulseOnlyLayout
                                                                   : storedSensorType() - 1);
}

// Takes the button id, which is one less than the sensor type; an id that fits neither sensor
// changes nothing.
void MenuMotorSpeed_Single::slotSensorModeChange(int index)
{
    if (index == AnalogSensor - 1) {
        // The configuration counts motors from 0, so motor 1 is passed as 0, whereas the settings
        // keys carry the number 1.
        GPowerConfigMotor::instance()->setSpeedType(Motor - 1, AnalogSensor);
        sendCommand(QString::fromLatin1(MotorCommands::SpeedTypeAnalog));
    } else if (index == PulseSensor - 1) {
        GPowerConfigMotor::instance()->setSpeedType(Motor - 1, PulseSensor);
        sendCommand(QString::fromLatin1(MotorCommands::SpeedTypePulse));
        // Parks auto range as off for the pulse sensor, so the next loadAnalogFrontEnd with that
        // sensor finds 1 and enables the range box. The analog status is not touched here.
        storeInt(SettingsKeys::MotorCurAutorangeStatusPulseFormat, AutoRangeOff);
    }
}

// Store and command use opposite values: switching on stores 0, disables the range box and sends
// 1; switching off stores 1, enables the box and sends 0.
void MenuMotorSpeed_Single::slotComboxAnalogAutoRangeChange(bool bCheck)
{
    storeInt(SettingsKeys::MotorCurAutorangeStatusFormat, bCheck ? AutoRangeOn : AutoRangeOff);
    if (m_form)
        m_form->form().analogComb->setEnabled(!bCheck);
    sendCommand(QString::fromLatin1(MotorCommands::SpeedAutoRange).arg(bCheck ? 1 : 0));
}

void MenuMotorSpeed_Single::slotComboxAnalogRangeChange(int index)
{
    // A box without a selection reports -1.
    if (!isRangeIndex(index)) {
        qWarning("Speed range index %d of motor %d is none of the ranges; not sent", index, Motor);
        return;
    }
    // The store keeps the index, while the instrument gets the text of the range, so the order of
    // AnalogRangeTexts also fixes what stored indexes mean.
    storeInt(SettingsKeys::MotorCurRangeValueFormat, index);
    sendCommand(
        QString::fromLatin1(MotorCommands::SpeedRange).arg(QLatin1String(MotorCommands::AnalogRangeTexts[index])));
}

void MenuMotorSpeed_Single::slotComboxLineFilterChange(int index)
{
    // Checked before the index is used on LineFilterTexts; a rejected index is neither stored nor
    // sent.
    if (!isLineFilterIndex(index)) {
        qWarning("Speed line filter index %d of motor %d is none of the filters; not sent", index, Motor);
        return;
    }
    storeInt(SettingsKeys::MotorCurlineFileterIndexFormat, index);
    sendCommand(
        QString::fromLatin1(MotorCommands::SpeedLineFilter).arg(QLatin1String(MotorCommands::LineFilterTexts[index])));
}

void MenuMotorSpeed_Single::slotWriteRatioValue(const QString &text)
{
    MotorSpeedEntries::writeRatio(*this, Motor, text);
}

void MenuMotorSpeed_Single::slotWriteUnitValue(const QString &text)
{
    if (m_form)
        MotorSpeedEntries::writeUnit(*this, *m_form, Motor, text);
}

// The conversion only tests the text, which is then stored and sent as typed: "2.50" stays "2.50".
// An empty text, "abc" or "1,5" does not read as a number and is dropped without a message.
void MenuMotorSpeed_Single::writeLinearScale(const QString &text, QLatin1String key, const char *command)
{
    bool ok = false;
    text.toFloat(&ok);
    if (!ok)
        return;
    SettingsAccess::setValue(QString(key), text);
    sendCommand(QString::fromLatin1(command).arg(text));
}

// Scale A is kept under the key named K, scale B under B; both are the keys loadSettings reads.
void MenuMotorSpeed_Single::slotWriteLineA(const QString &textA)
{
    writeLinearScale(textA, SettingsKeys::MotorSpeedK, MotorCommands::SpeedLinearScaleA);
}

void MenuMotorSpeed_Single::slotWriteLineB(const QString &textB)
{
    writeLinearScale(textB, SettingsKeys::MotorSpeedB, MotorCommands::SpeedLinearScaleB);
}

// Takes both results of the calculator at once. They are rounded to three decimals first, so that
// form, store and instrument get the same text: 1.23456 becomes "1.235" and -0.5 becomes "-0.500".
void MenuMotorSpeed_Single::slotWriteLineA_LineBValue(F32 textA, F32 textB)
{
    const QString a = QString::number(double(textA), 'f', LinearScaleDecimals);
    const QString b = QString::number(double(textB), 'f', LinearScaleDecimals);
    if (m_form) {
        // Shown only: the form keeps comparing entries with what it accepted.
        m_form->form().scaleALineEdit->QLineEdit::setText(a);
        m_form->form().scaleBLineEdit->QLineEdit::setText(b);
    }
    // Storing and sending do not depend on the form, which only displays the result.
    SettingsAccess::setValue(QString(SettingsKeys::MotorSpeedK), a);
    SettingsAccess::setValue(QString(SettingsKeys::MotorSpeedB), b);
    sendCommand(QString::fromLatin1(MotorCommands::SpeedLinearScaleA).arg(a));
    sendCommand(QString::fromLatin1(MotorCommands::SpeedLinearScaleB).arg(b));
}

// Both ends of the pulse range go through writePulseRange, told apart by the PulseRangeEnd value;
// without a form the entry is dropped.
void MenuMotorSpeed_Single::slotWritePulseUpperRangeValue(const QString &text)
{
    if (m_form)
        MotorSpeedEntries::writePulseRange(*this, *m_form, Motor, MotorSpeedEntries::PulseRangeEnd::Upper, text);
}

void MenuMotorSpeed_Single::slotWritePulseLowerRangeValue(const QString &text)
{
    if (m_form)
        MotorSpeedEntries::writePulseRange(*this, *m_form, Motor, MotorSpeedEntries::PulseRangeEnd::Lower, text);
}

void MenuMotorSpeed_Single::slotWriteSpeedPulsePerCycleValue(const QString &text)
{
    MotorSpeedEntries::writePulsePerCycle(*this, Motor, text);
}

// Brings the range box in line with the store after the model reports a new range index. With auto
// range off it leaves the box alone, since the range is then the user's choice.
void MenuMotorSpeed_Single::slotUpdateComboxAnalogRangeDisplay()
{
    if (!m_form || storedAutoRangeStatus() == AutoRangeOff)
        return;
    Ui_speedWidget &ui = m_form->form();
    // Showing a range must not count as an entry, or the box's change could come back as a range
    // to store and send.
    const bool wasBlocked = ui.analogComb->blockSignals(true);
    // With the pulse sensor selected the analog controls stay as they are.
    if (m_form->sensorModeGroup()->checkedButton() == ui.analogRadioBtn) {
        const int range = storedInt(SettingsKeys::MotorCurRangeValueFormat, GcfgDataMotor::DefaultRangeIndex);
        if (isRangeIndex(range))
            ui.analogComb->setCurrentIndex(range);
        const int status = storedAutoRangeStatus();
        ui.autoRangeCheckBox->setSwitchChecked(status == AutoRangeOn);
        ui.analogComb->setEnabled(status != AutoRangeOn);
    }
    // Restores the earlier state instead of simply unblocking, so a block set by a caller
    // survives.
    ui.analogComb->blockSignals(wasBlocked);
}

void MenuMotorSpeed_Single::slotCalculateProcess()
{
    // The pointer is null before init and turns null by itself if the window is deleted elsewhere.
    if (!m_calculator)
        return;
    m_calculator->show();
    QApplication::setActiveWindow(m_calculator);
    m_calculator->activateWindow();
}

// The window is hidden, not deleted, so slotCalculateProcess can show the same one again.
void MenuMotorSpeed_Single::slotCloseCalculate()
{
    if (m_calculator)
        m_calculator->hide();
}

// Form and calculator are separate windows or widgets and are checked one by one, so either is
// retranslated without the other.
void MenuMotorSpeed_Single::retranslate()
{
    if (m_form)
        m_form->retranslate();
    if (m_calculator)
        m_calculator->retranslate();
}
