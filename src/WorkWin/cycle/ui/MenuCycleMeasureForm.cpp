/*
 * Runs the form page: it shows the stored cycle settings, takes changes from buttons and fields
 * and passes them on. A change goes through applyFormConfig, which stores it, hands it to
 * CycleMeasure and puts the old settings back if that fails; after success a user's change is also
 * sent as a command, and trigger changes are announced to the wave display. Button positions serve
 * as group ids and as setting codes, so the order of the button lists matters. The constructor
 * creates the groups and validators, but initForm must fill the lists before any button can be
 * shown or chosen.
 */
#include "MenuCycleMeasureForm.h"

#include "Buttons.h"
#include "CycleCommands.h"
#include "CycleMeasure.h"
#include "GcfgDataMeasure.h"
#include "GcfgDataWave.h"
#include "LineEdits.h"
#include "ReturnKeyGate.h"
#include "SettingsAccess.h"
#include "SettingsKeys.h"

#include <QButtonGroup>
#include <QDoubleValidator>
#include <QIntValidator>
#include <QRadioButton>

#include <cmath>

namespace {

// Compared with group ids, so it has to match the position of EXTCLK in allSourceNames, which is
// 16.
constexpr int ExternalClock = int(FormCycleConfigure::ExternalClockSource);
constexpr int ElementSlots = 8;
// Triggers below this mode (auto, normal) use slope, source and level.
constexpr int FirstInactiveTriggerMode = int(FormCycleConfigure::TriggerOff);
constexpr double PercentPerFraction = 100.0;
// Level entries closer than this to the remembered value count as unchanged.
constexpr double UnchangedTolerance = 1e-10;
constexpr int CommandDigits = 6;
// A source button's name ends in its source name: "radioButton_U1" -> "U1".
constexpr int SourceNameLength = 2;
const QString ExternalClockName = QStringLiteral("EXTCLK");

// "U1", "I1", "U2", "I2", ... "U8", "I8", "EXTCLK": the source codes in order.
QStringList allSourceNames()
{
    QStringList names;
    // Voltage and current alternate, so element n has the codes 2 * (n - 1) and 2 * (n - 1) + 1:
    // U3 is 4 and I3 is 5.
    for (int element = 1; element <= ElementSlots; ++element)
        names << QStringLiteral("U%1").arg(element) << QStringLiteral("I%1").arg(element);
    names << ExternalClockName;
    return names;
}

void setFieldText(QLineEdit *edit, const QString &text)
{
    // Keeps listeners of the edit from taking a text set by the program for an entry.
    // lastInputTexts is not touched.
    const QSignalBlocker blocked(edit);
    edit->setText(text);
}

} // namespace

MenuCycleMeasureForm::MenuCycleMeasureForm(QWidget *parent)
    : MenuCycleMeasureBase(parent)
{
    m_ui.setupUi(this);
    setAttribute(Qt::WA_TranslucentBackground);
    // During construction this virtual call reaches the version of this class. It needs the edits
    // that setupUi has just created.
    initUi();
}

void MenuCycleMeasureForm::initUi()
{
    const auto group = [this](const char *name) {
        auto *created = new QButtonGroup(this);
        created->setObjectName(QString::fromLatin1(name));
        return created;
    };
    m_syncSourceGroup = group("SyncSrcBtnGroup");
    m_syncSlopeGroup = group("SyncSlopeBtnGroup");
    m_triggerModeGroup = group("TriggerModeBtnGroup");
    m_triggerSourceGroup = group("TriggerSrcBtnGroup");
    m_triggerSlopeGroup = group("TriggerSlopeBtnGroup");

    // The validators only limit what can be typed, here without exponent notation; the value
    // ranges are applied later by checkDoubleInput and checkIntInput.
    auto *levelValidator = new QDoubleValidator(m_ui.lineEdit_Level);
    levelValidator->setNotation(QDoubleValidator::StandardNotation);
    m_ui.lineEdit_Level->setValidator(levelValidator);
    m_ui.lineEdit_CycleCount->setValidator(new QIntValidator(m_ui.lineEdit_CycleCount));
    m_ui.lineEdit_TimeOut->setValidator(new QIntValidator(m_ui.lineEdit_TimeOut));
    // The toolkit's line edit reports one Return more than once, and again
    // when it loses the focus: a field is taken once per Return press.
    m_levelGate = new ReturnKeyGate(m_ui.lineEdit_Level);
    m_countGate = new ReturnKeyGate(m_ui.lineEdit_CycleCount);
    m_timeOutGate = new ReturnKeyGate(m_ui.lineEdit_TimeOut);
}

void MenuCycleMeasureForm::initConnections()
{
    // A repeated call adds no second connection, so a click is not handled twice.
    constexpr auto unique = Qt::UniqueConnection;
    if (GcfgDataMeasure *measure = GcfgDataMeasure::instance())
        connect(measure, &GcfgDataMeasure::rateChanged, this, &MenuCycleMeasureForm::onUpdateRateChanged, unique);
    connect(CycleMeasure::instance(), &CycleMeasure::CycleMeasureStatusChanged, this,
            &MenuCycleMeasureForm::onCycleStatusChanged, unique);
    // idClicked follows clicks and not setChecked, which lets refreshFromConfig and the setters
    // check buttons without committing anything.
    connect(m_syncSourceGroup, &QButtonGroup::idClicked, this, &MenuCycleMeasureForm::onSyncSourceSelected, unique);
    connect(m_syncSlopeGroup, &QButtonGroup::idClicked, this, &MenuCycleMeasureForm::onSyncSlopeSelected, unique);
    connect(m_triggerModeGroup, &QButtonGroup::idClicked, this, &MenuCycleMeasureForm::onTriggerModeSelected, unique);
    connect(m_triggerSlopeGroup, &QButtonGroup::idClicked, this, &MenuCycleMeasureForm::onTriggerSlopeSelected, unique);
    connect(m_triggerSourceGroup, &QButtonGroup::idClicked, this, &MenuCycleMeasureForm::onTriggerSourceSelected,
            unique);
    connect(m_ui.lineEdit_Level, &QLineEdit::returnPressed, this, &MenuCycleMeasureForm::onTriggerLevelChanged, unique);
    connect(m_ui.lineEdit_CycleCount, &QLineEdit::returnPressed, this, &MenuCycleMeasureForm::onCycleCountChanged,
            unique);
    connect(m_ui.lineEdit_TimeOut, &QLineEdit::returnPressed, this, &MenuCycleMeasureForm::onTimeOutChanged, unique);
}

int MenuCycleMeasureForm::menuType() const
{
    return CycleConfigure::FormConfig;
}

// The order counts: the button lists need the source names to decide which buttons are visible,
// and the groups need the finished lists.
void MenuCycleMeasureForm::initForm()
{
    buildSourceNames();
    buildButtonLists();
    assignButtonGroups();
    setEnabled(CycleMeasure::instance()->status() == CycleMeasure::Idle);
}

void MenuCycleMeasureForm::buildSourceNames()
{
    m_sourceNames.clear();
    // Elements are counted from 0 in the list and from 1 in the names, so element 0 adds U1 and
    // I1.
    for (int element : cycleElementList())
        m_sourceNames << QStringLiteral("U%1").arg(element + 1) << QStringLiteral("I%1").arg(element + 1);
    m_sourceNames << ExternalClockName;
}

void MenuCycleMeasureForm::buildButtonLists()
{
    collectSourceButtons(QStringLiteral("radioButton_"), m_syncSourceButtons);
    collectSourceButtons(QStringLiteral("radioButtonT_"), m_triggerSourceButtons);
    m_syncSlopeButtons = {m_ui.radioButton_RisingEdge, m_ui.radioButton_FallingEdge};
    m_triggerModeButtons = {m_ui.radioButton_Auto, m_ui.radioButton_Normal, m_ui.radioButton_OFF};
    m_triggerSlopeButtons = {m_ui.radioButton_SlopeRise, m_ui.radioButton_SlopeFall, m_ui.radioButton_SlopeBoth};
}

void MenuCycleMeasureForm::collectSourceButtons(const QString &prefix, QVector<QRadioButton *> &buttons)
{
    // Absent sources keep their place, so a button's position is its code.
    buttons.clear();
    for (const QString &name : allSourceNames()) {
        if (auto *button = findChild<QRadioButton *>(prefix + name)) {
            // With only elements 1 and 3 in use, for example, U2 and I2 are hidden but keep
            // positions 2 and 3, so U3 still has id 4.
            button->setVisible(m_sourceNames.contains(name));
            buttons.append(button);
        }
    }
}

// Each group gets its buttons with their list positions as ids. Separate groups also let mode,
// slope and source each hold a checked button, although those buttons share a parent.
void MenuCycleMeasureForm::assignButtonGroups()
{
    setButtonGroup(m_syncSourceGroup, m_syncSourceButtons);
    setButtonGroup(m_syncSlopeGroup, m_syncSlopeButtons);
    setButtonGroup(m_triggerModeGroup, m_triggerModeButtons);
    setButtonGroup(m_triggerSlopeGroup, m_triggerSlopeButtons);
    setButtonGroup(m_triggerSourceGroup, m_triggerSourceButtons);
}

void MenuCycleMeasureForm::checkButton(const QVector<QRadioButton *> &buttons, int id)
{
    // An id without a button leaves the current choice as it is; this also covers lists that are
    // still empty.
    if (id >= 0 && id < buttons.size())
        buttons.at(id)->setChecked(true);
}

void MenuCycleMeasureForm::refreshFromConfig()
{
    FormCycleConfigure form;
    const CYCLE_FORM_CONFIG_TYPE block = form.config();
    checkButton(m_syncSourceButtons, int(block.syncSrc));
    checkButton(m_syncSlopeButtons, block.syncSlope);
    // An unknown mode leaves both the checked mode and the enabled state of the trigger details
    // alone.
    if (block.trigerType < quint32(TriggerModeCount)) {
        checkButton(m_triggerModeButtons, int(block.trigerType));
        enableTriggerDetails(int(block.trigerType) < FirstInactiveTriggerMode);
    }
    checkButton(m_triggerSlopeButtons, block.trigerPole);
    checkButton(m_triggerSourceButtons, int(block.trigerSrc));

    // The threshold is stored as a fraction and shown in percent: 0.25 appears as 25, with
    // LevelDecimals decimals.
    const QString level = QString::number(double(block.trigerThresHold) * PercentPerFraction, 'f', LevelDecimals);
    const QString count = QString::number(block.cycleCount);
    const QString timeOut = QString::number(block.trigerTimeOut);
    m_ui.lineEdit_Level->setText(level);
    m_ui.lineEdit_CycleCount->setText(count);
    m_ui.lineEdit_TimeOut->setText(timeOut);
    // The remembered texts must equal the shown ones, so that pressing Return on an untouched
    // field is recognised as no change.
    lastInputTexts.clear();
    lastInputTexts.insert(m_ui.lineEdit_Level->objectName(), level);
    lastInputTexts.insert(m_ui.lineEdit_CycleCount->objectName(), count);
    lastInputTexts.insert(m_ui.lineEdit_TimeOut->objectName(), timeOut);
    // Comes last because it works from the mode button checked above and may disable the whole
    // trigger section.
    onUpdateRateChanged();
}

void MenuCycleMeasureForm::retranslate()
{
    m_ui.retranslateUi(this);
}

void MenuCycleMeasureForm::onUpdateRateChanged()
{
    // With the automatic update rate the trigger section is disabled as a whole. A setting that is
    // absent counts as not automatic.
    if (SettingsAccess::value(QString(SettingsKeys::SysUpdateRateAuto), false).toBool()) {
        m_ui.widget_trigger->setEnabled(false);
        return;
    }
    m_ui.widget_trigger->setEnabled(true);
    // No checked mode (-1) counts as an active trigger.
    enableTriggerDetails(m_triggerModeGroup->checkedId() < FirstInactiveTriggerMode);
}

// Reads the trigger source from the stored settings, so a new source has to be stored before this
// is called.
void MenuCycleMeasureForm::enableTriggerDetails(bool on)
{
    for (QRadioButton *button : qAsConst(m_triggerSlopeButtons))
        button->setEnabled(on);
    for (QRadioButton *button : qAsConst(m_triggerSourceButtons))
        button->setEnabled(on);
    m_ui.lineEdit_Level->setEnabled(on);
    // The external clock has no level.
    if (on)
        m_ui.lineEdit_Level->setEnabled(int(FormCycleConfigure().config().trigerSrc) != ExternalClock);
}

void MenuCycleMeasureForm::onCycleStatusChanged()
{
    // The page can be edited only while the measurement is idle; any other status disables all of
    // it.
    setEnabled(CycleMeasure::instance()->status() == CycleMeasure::Idle);
}

int MenuCycleMeasureForm::handOver(FormCycleConfigure *form)
{
    return CycleMeasure::instance()->setCycleConfigs(form);
}

// Returns CycleMeasure::Applied on success and otherwise the code of the failure. Only the case of
// a measurement that is not reset raises an alarm here.
int MenuCycleMeasureForm::applyFormConfig(const CYCLE_FORM_CONFIG_TYPE &block)
{
    if (!CycleMeasure::instance()->isReset()) {
        showAlarm(NotResetAlarm);
        return NotResetAlarm;
    }
    FormCycleConfigure form;
    // Taken before the new values are written, since it is what gets restored if the hand-over
    // fails.
    const CYCLE_FORM_CONFIG_TYPE old = form.config();
    const auto store = [&form](const CYCLE_FORM_CONFIG_TYPE &b) {
        form.setConfig(b.syncSrc, b.trigerSrc, b.trigerPole, b.trigerType, b.trigerThresHold, b.trigerPosition,
                       b.trigerTimeOut, b.syncSlope, b.cycleCount);
    };
    store(block);
    const int result = handOver(&form);
    if (result != CycleMeasure::Applied)
        store(old);
    return result;
}

// Changes the one setting that field points to and keeps the rest of the stored block. committed
// is written only on success, so callers must not read it after false.
template <typename Value>
bool MenuCycleMeasureForm::commitChoice(Value CYCLE_FORM_CONFIG_TYPE::*field, int id,
                                        const QVector<QRadioButton *> &buttons, CYCLE_FORM_CONFIG_TYPE *committed)
{
    if (id < 0 || id >= buttons.size())
        return false;
    // Read afresh each time, so changes made elsewhere since the last refresh are not overwritten.
    CYCLE_FORM_CONFIG_TYPE block = FormCycleConfigure().config();
    const int old = int(block.*field);
    block.*field = Value(id);
    if (applyFormConfig(block) != CycleMeasure::Applied) {
        // The click has already moved the check mark, so it is moved back: if code 2 was stored
        // and 3 was clicked, button 2 is checked again.
        checkButton(buttons, old);
        return false;
    }
    *committed = block;
    return true;
}

bool MenuCycleMeasureForm::calledByGroup(const QButtonGroup *group) const
{
    // A programmatic setter calls the slot itself: it commits, but tells nobody.
    return sender() == group;
}

QString MenuCycleMeasureForm::sourceArgument(int code, const QVector<QRadioButton *> &buttons) const
{
    // Handled first because the last two characters of the EXTCLK button's name are not its source
    // name. The others work by cutting: radioButtonT_I3 gives I3.
    if (code == ExternalClock)
        return QString(CycleCommands::ExternalSource);
    return buttons.at(code)->objectName().right(SourceNameLength);
}

// Also called directly by setSyncSource, in which case the setting is committed but no command
// goes out.
void MenuCycleMeasureForm::onSyncSourceSelected(int id)
{
    CYCLE_FORM_CONFIG_TYPE block;
    if (!commitChoice(&CYCLE_FORM_CONFIG_TYPE::syncSrc, id, m_syncSourceButtons, &block))
        return;
    if (calledByGroup(m_syncSourceGroup))
        sendCommand(QString(CycleCommands::SyncSource).arg(sourceArgument(id, m_syncSourceButtons)));
}

void MenuCycleMeasureForm::onSyncSlopeSelected(int id)
{
    CYCLE_FORM_CONFIG_TYPE block;
    if (!commitChoice(&CYCLE_FORM_CONFIG_TYPE::syncSlope, id, m_syncSlopeButtons, &block))
        return;
    // commitChoice has already turned away ids without a button, so id can pick the command word.
    if (calledByGroup(m_syncSlopeGroup))
        sendCommand(QString(CycleCommands::SyncSlope).arg(CycleCommands::SyncSlopeWords[id]));
}

void MenuCycleMeasureForm::onTriggerModeSelected(int id)
{
    CYCLE_FORM_CONFIG_TYPE block;
    if (!commitChoice(&CYCLE_FORM_CONFIG_TYPE::trigerType, id, m_triggerModeButtons, &block))
        return;
    // Done for a direct call too, and only after the commit, so a rejected mode leaves the details
    // as they were.
    enableTriggerDetails(id < FirstInactiveTriggerMode);
    if (!calledByGroup(m_triggerModeGroup))
        return;
    sendCommand(QString(CycleCommands::TriggerMode).arg(CycleCommands::TriggerModeWords[id]));
    notifyWaveTrigger(block);
}

void MenuCycleMeasureForm::onTriggerSlopeSelected(int id)
{
    CYCLE_FORM_CONFIG_TYPE block;
    if (!commitChoice(&CYCLE_FORM_CONFIG_TYPE::trigerPole, id, m_triggerSlopeButtons, &block))
        return;
    if (!calledByGroup(m_triggerSlopeGroup))
        return;
    sendCommand(QString(CycleCommands::TriggerSlope).arg(CycleCommands::TriggerSlopeWords[id]));
    notifyWaveTrigger(block);
}

void MenuCycleMeasureForm::onTriggerSourceSelected(int id)
{
    CYCLE_FORM_CONFIG_TYPE block;
    if (!commitChoice(&CYCLE_FORM_CONFIG_TYPE::trigerSrc, id, m_triggerSourceButtons, &block))
        return;
    // Follows the new source at once: picking EXTCLK locks the level field and any other source
    // opens it again.
    m_ui.lineEdit_Level->setEnabled(id != ExternalClock);
    if (!calledByGroup(m_triggerSourceGroup))
        return;
    sendCommand(QString(CycleCommands::TriggerSource).arg(sourceArgument(id, m_triggerSourceButtons)));
    notifyWaveTrigger(block);
}

void MenuCycleMeasureForm::notifyWaveTrigger(const CYCLE_FORM_CONFIG_TYPE &block)
{
    // The wave display shares the trigger: it follows in this order.
    GcfgDataWave *wave = GcfgDataWave::instance();
    if (!wave)
        return;
    emit wave->sigTriggerModeChanged(int(block.trigerType));
    emit wave->sigTriggerSlopeChanged(block.trigerPole);
    emit wave->sigTriggerSourceChanged(int(block.trigerSrc));
    // The level goes out as the stored fraction, not as the percentage shown in the field.
    emit wave->sigTriggerLevelChanged(double(block.trigerThresHold));
}

// Asked before the entry is checked, because checking would already remember the new text. A
// refused entry is replaced by the last accepted one.
bool MenuCycleMeasureForm::editAllowed(QLineEdit *edit)
{
    if (CycleMeasure::instance()->isReset())
        return true;
    edit->setText(lastInputTexts.value(edit->objectName()));
    showAlarm(NotResetAlarm);
    return false;
}

bool MenuCycleMeasureForm::checkDoubleInput(double min, double max, QLineEdit *edit, int decimals)
{
    const QString text = edit->text();
    const QString remembered = lastInputTexts.value(edit->objectName());
    if (text.isEmpty()) {
        edit->setText(remembered);
        return false;
    }
    const double value = text.toDouble();
    // Compares values and not texts, so 10 typed over a remembered 10.00 is no change. The
    // comparison uses the entry before it is clamped.
    if (std::abs(value - remembered.toDouble()) < UnchangedTolerance)
        return false;
    const QString accepted = QString::number(qBound(min, value, max), 'f', decimals);
    edit->setText(accepted);
    lastInputTexts.insert(edit->objectName(), accepted);
    return true;
}

void MenuCycleMeasureForm::onTriggerLevelChanged()
{
    QLineEdit *edit = m_ui.lineEdit_Level;
    // The gate is asked first, so a repeated report of the same Return press ends here and cannot
    // raise a second alarm.
    if (!m_levelGate->takeReport() || !editAllowed(edit))
        return;
    if (!checkDoubleInput(MinLevel, MaxLevel, edit, LevelDecimals))
        return;
    // Losing the focus makes the edit report again; by now the gate has taken this press.
    edit->clearFocus();
    CYCLE_FORM_CONFIG_TYPE block = FormCycleConfigure().config();
    // The edit holds the clamped percentage at this point: 12.5 is stored as 0.125.
    block.trigerThresHold = edit->text().toFloat() / float(PercentPerFraction);
    if (applyFormConfig(block) != CycleMeasure::Applied)
        return;
    // The command carries the percentage with up to six significant digits and no trailing zeros,
    // so 12.50 is sent as 12.5.
    sendCommand(QString(CycleCommands::TriggerLevel).arg(QString::number(edit->text().toDouble(), 'g', CommandDigits)));
    notifyWaveTrigger(block);
}

void MenuCycleMeasureForm::onCycleCountChanged()
{
    QLineEdit *edit = m_ui.lineEdit_CycleCount;
    if (!m_countGate->takeReport() || !editAllowed(edit))
        return;
    if (!checkIntInput(MinCycleCount, MaxCycleCount, edit))
        return;
    edit->clearFocus();
    CYCLE_FORM_CONFIG_TYPE block = FormCycleConfigure().config();
    // Read back from the edit, which checkIntInput has set to the clamped number. The wave display
    // is not told, as its signals carry only mode, slope, source and level.
    block.cycleCount = edit->text().toUInt();
    if (applyFormConfig(block) == CycleMeasure::Applied)
        sendCommand(QString(CycleCommands::CycleCount).arg(block.cycleCount));
}

void MenuCycleMeasureForm::onTimeOutChanged()
{
    QLineEdit *edit = m_ui.lineEdit_TimeOut;
    if (!m_timeOutGate->takeReport() || !editAllowed(edit))
        return;
    if (!checkIntInput(MinTimeOut, MaxTimeOut, edit))
        return;
    edit->clearFocus();
    CYCLE_FORM_CONFIG_TYPE block = FormCycleConfigure().config();
    // As with the cycle count, the clamped text is the source of the value, and only a successful
    // hand-over sends the command.
    block.trigerTimeOut = quint32(edit->text().toInt());
    if (applyFormConfig(block) == CycleMeasure::Applied)
        sendCommand(QString(CycleCommands::TimeOut).arg(block.trigerTimeOut));
}

void MenuCycleMeasureForm::setSyncSource(int id)
{
    // Asks isHidden and not isVisible, because a button on a page that is not shown is never
    // visible. Sources of unused elements are refused this way.
    if (id < 0 || id >= m_syncSourceButtons.size() || m_syncSourceButtons.at(id)->isHidden())
        return;
    m_syncSourceButtons.at(id)->setChecked(true);
    onSyncSourceSelected(id);
}

void MenuCycleMeasureForm::setSyncSlope(int id)
{
    checkButton(m_syncSlopeButtons, id);
    // Commits the slope as well as showing it; an id without a button is ignored by both calls.
    onSyncSlopeSelected(id);
}

// Only updates the display and the enabled details; it neither stores the mode nor sends a
// command.
void MenuCycleMeasureForm::setTriggerMode(int id)
{
    if (id < 0 || id >= TriggerModeCount)
        return;
    checkButton(m_triggerModeButtons, id);
    enableTriggerDetails(id < FirstInactiveTriggerMode);
}

void MenuCycleMeasureForm::setTriggerSlope(int id)
{
    // Display only, in contrast to setSyncSlope.
    checkButton(m_triggerSlopeButtons, id);
}

void MenuCycleMeasureForm::setTriggerSource(int id)
{
    if (id < 0 || id >= m_triggerSourceButtons.size())
        return;
    // An id is also a position in allSourceNames, so id 4 is looked up as U3 and ignored if that
    // element is not in use.
    if (id == ExternalClock || m_sourceNames.contains(allSourceNames().at(id)))
        m_triggerSourceButtons.at(id)->setChecked(true);
}

void MenuCycleMeasureForm::setCycleCountText(const QString &text)
{
    // The field is written without signals and the count is then stored and handed over, but no
    // command is sent.
    setFieldText(m_ui.lineEdit_CycleCount, text);
    CYCLE_FORM_CONFIG_TYPE block = FormCycleConfigure().config();
    block.cycleCount = text.toUInt();
    applyFormConfig(block);
}

void MenuCycleMeasureForm::setTimeOutText(int timeOut)
{
    // Changes the shown text only; the stored timeout stays.
    setFieldText(m_ui.lineEdit_TimeOut, QString::number(timeOut));
}

void MenuCycleMeasureForm::setLevelText(double fraction)
{
    // Shows a fraction as a percentage with its sign: 0.125 becomes 12.5%. Nothing is stored.
    setFieldText(m_ui.lineEdit_Level,
                 QString::number(fraction * PercentPerFraction, 'g', CommandDigits) + QLatin1Char('%'));
}

void MenuCycleMeasureForm::followWaveTriggerMode()
{
    // Only the enabled state follows the wave display; the checked mode and the stored settings
    // stay.
    if (const GcfgDataWave *wave = GcfgDataWave::instance())
        enableTriggerDetails(wave->triggerMode() < FirstInactiveTriggerMode);
}
