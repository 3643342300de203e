/*
 * Runs a settings panel on which each element has its own integration timer, real-time start and
 * end, WP type and q mode. On every show the rows are filled from GcfgDataInteg, those of absent
 * elements are hidden, and the controls are enabled to suit the mode and the selection. In the
 * other direction, a slot works out the element from its sender's object name, then stores the
 * entry in the model and sends it as a command. Other elements may follow that entry on screen and
 * in the store, without a command of their own. Which ones follow depends on the linkage switch of
 * the setting; with it off, they are the elements of the same wiring group.
 */
#include "WinIndepIntegSetting.h"

#include "Buttons.h"
#include "GPowerAnalyzer.h"
#include "GcfgDataFlicker.h"
#include "GcfgDataInteg.h"
#include "IndepIntegSettingForm.h"
#include "LineEdits.h"
#include "ReturnKeyGate.h"
#include "Settings.h"
#include "SettingsKeys.h"

#include <QCheckBox>
#include <QLabel>
#include <QLayout>
#include <QLoggingCategory>
#include <QPushButton>
#include <QRadioButton>
#include <QRegExpValidator>

#include <algorithm>

Q_LOGGING_CATEGORY(lcIndepInteg, "zento.integ.indep")

namespace {

// The eight low bits of an element mask. Masks are cut with it so that inverting one does not
// bring in higher bits.
constexpr int AllElements = 0xFF;
// In milliseconds; used when there is no Settings instance or the rate has not been stored.
constexpr int DefaultUpdateRateMs = 500;

// Positions of the fields in a start or end row. DatePartPatterns is indexed the same way, so the
// two orders have to change together.
constexpr int Year = 0, Month = 1, Day = 2, Hour = 3, Minute = 4, Second = 5;

// Apart from the year, each part may be typed with one digit or two, so 7 and 07 both pass. The
// day pattern reaches 31 and applies until updateDayValidator installs the one for the shown
// month.
const char *const DatePartPatterns[] = {
    "^(19[7-9][0-9]|2[0-9]{3}|3000)$",
    "^(1[0-2]|0[1-9]|[1-9])$",
    "^(3[0-1]|[1-2][0-9]|0[1-9]|[1-9])$",
    "^[0-9]$|^[0-1][0-9]$|^[2][0-3]$",
    "^[0-9]$|^[0-5][0-9]$",
    "^[0-9]$|^[0-5][0-9]$",
};
const char *const TimerHourPattern = "^([0][0-9]{4}|[1-9][0-9]{3}|10000)$";
const char *const TimerMinSecPattern = "^[0-9]$|^[0-5][0-9]$";

GcfgDataInteg *model()
{
    return GcfgDataInteg::instance();
}

// Pads with a leading zero: 7 becomes 07, while 12 stays as it is.
QString twoDigits(int value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

// The range is tested before the shift, so an index outside the rows gives false instead of an
// undefined shift. With mask 0x05, elements 0 and 2 are set.
bool hasBit(int mask, int element)
{
    return element >= 0 && element < WinIndepIntegSetting::ElementCount && (mask >> element) & 1;
}

// Sets the text through the IFieldWidget interface of the field; the cast selects that base
// explicitly.
void setFieldText(LineEdit *field, const QString &text)
{
    static_cast<IFieldWidget *>(field)->setText(text);
}

} // namespace

WinIndepIntegSetting::WinIndepIntegSetting(QWidget *parent)
    : BaseSettingWidget(parent), ui(std::make_unique<Ui_WinIndepIntegSetting>())
{
    // The form comes first because the groups, validators and connections set up below dereference
    // its widgets.
    ui->setupUi(contentWidget);
    contentWidget->setStyleSheet(QStringLiteral("background-color: rgb(185, 212, 223);  border-radius: 4px;"));
    setTitle(tr("Integ Setting"));
    setFixedSize(1150, 650);
    setupButtonGroups();
    initValidators();
    initConnections();
}

WinIndepIntegSetting::~WinIndepIntegSetting() = default;

void WinIndepIntegSetting::setupButtonGroups()
{
    // The ids are the model's own mode constants, so checkChoice can find the button by the stored
    // mode and onIntegModeChanged can store the clicked id as it is.
    m_modeGroup.addButton(ui->radioBtn_Normal, GcfgDataInteg::ModeNormal);
    m_modeGroup.addButton(ui->radioBtn_Continus, GcfgDataInteg::ModeContinuous);
    m_modeGroup.addButton(ui->radioBtn_RNormal, GcfgDataInteg::ModeRealTimeNormal);
    m_modeGroup.addButton(ui->radioBtn_RContinus, GcfgDataInteg::ModeRealTimeContinuous);
    for (int e = 0; e < ElementCount; ++e) {
        const Ui_WinIndepIntegSetting::Element &row = ui->elements[e];
        m_elementStateGroup.addButton(row.radioBtn_elementState, e);
        // elementOfSender takes the element from the last character of the name, counted from 1,
        // so both groups of element 0 end in E1. Another ending would send clicks to the wrong
        // element.
        m_wpTypeGroups[e].setObjectName(QStringLiteral("btnGroup_WpTypeE%1").arg(e + 1));
        for (int c = 0; c < int(row.radioBtn_wpType.size()); ++c)
            m_wpTypeGroups[e].addButton(row.radioBtn_wpType[c], c);
        m_qModeGroups[e].setObjectName(QStringLiteral("btnGroup_QmodeE%1").arg(e + 1));
        for (int c = 0; c < int(row.radioBtn_qMode.size()); ++c)
            m_qModeGroups[e].addButton(row.radioBtn_qMode[c], c);
    }
}

void WinIndepIntegSetting::initValidators()
{
    const auto install = [this](LineEdit *field, const char *pattern) {
        // The validator belongs to the panel, not to the field, so replacing it later does not
        // free it; updateDayValidator deletes the old one itself.
        field->setValidator(new QRegExpValidator(QRegExp(QLatin1String(pattern)), this));
        // acceptsReturn looks for the gate among the field's direct children. A field without one
        // would have its return key ignored.
        new ReturnKeyGate(field);
    };
    for (Ui_WinIndepIntegSetting::Element &row : ui->elements) {
        install(row.lineEdit_integTime[0], TimerHourPattern);
        install(row.lineEdit_integTime[1], TimerMinSecPattern);
        install(row.lineEdit_integTime[2], TimerMinSecPattern);
        for (int part = 0; part < Ui_WinIndepIntegSetting::DateTimeParts; ++part) {
            install(row.lineEdit_startTime[part], DatePartPatterns[part]);
            install(row.lineEdit_endTime[part], DatePartPatterns[part]);
        }
    }
}

void WinIndepIntegSetting::initConnections()
{
    connect(&m_modeGroup, &QButtonGroup::idClicked, this, &WinIndepIntegSetting::onIntegModeChanged);
    connect(ui->checkBox_integTimeIndep, &Switch::switchState, this,
            &WinIndepIntegSetting::onIntegTimeLinkageChanged);
    connect(ui->checkBox_realTimeIndep, &Switch::switchState, this, &WinIndepIntegSetting::onRealTimeLinkageChanged);
    connect(ui->checkBox_wpTypeIndep, &Switch::switchState, this, &WinIndepIntegSetting::onWpTypeLinkageChanged);
    connect(ui->checkBox_qModeIndep, &Switch::switchState, this, &WinIndepIntegSetting::onQmodeLinkageChanged);
    for (int e = 0; e < ElementCount; ++e) {
        const Ui_WinIndepIntegSetting::Element &row = ui->elements[e];
        // clicked fires for the user and not for setChecked, so the boxes that
        // applyElementSelection changes for a wiring group do not start the slot again.
        connect(row.checkBox_selectElement, &QAbstractButton::clicked, this,
                &WinIndepIntegSetting::onSelectElementChanged);
        // All fields of a row share one slot. Committing any of them takes the complete time from
        // the row, and the sender's name tells which element it belongs to.
        for (LineEdit *field : row.lineEdit_integTime)
            connect(field, &QLineEdit::returnPressed, this, &WinIndepIntegSetting::onIntegTimeTextEdited);
        for (LineEdit *field : row.lineEdit_startTime)
            connect(field, &QLineEdit::returnPressed, this, &WinIndepIntegSetting::onStartTimeTextEdited);
        for (LineEdit *field : row.lineEdit_endTime)
            connect(field, &QLineEdit::returnPressed, this, &WinIndepIntegSetting::onEndTimeTextEdited);
        connect(row.pushBtn_Now, &QAbstractButton::clicked, this, &WinIndepIntegSetting::onNowClicked);
        connect(&m_wpTypeGroups[e], &QButtonGroup::idClicked, this, &WinIndepIntegSetting::onWpTypeClickChanged);
        connect(&m_qModeGroups[e], &QButtonGroup::idClicked, this, &WinIndepIntegSetting::onQmodeClickChanged);
    }
    connect(&m_elementStateGroup, &QButtonGroup::idClicked, this, &WinIndepIntegSetting::onElementStateChanged);
    if (GPowerAnalyzer *analyzer = GPowerAnalyzer::instance()) {
        connect(analyzer, &GPowerAnalyzer::sigUpdateRateChanged, this, &WinIndepIntegSetting::onUpdateRateChanged);
        // The third argument of the signal is dropped. With the panel as context object, the
        // connection ends when the panel is destroyed.
        connect(analyzer, &GPowerAnalyzer::wiringChanged, this,
                [this](int wiringNumber, int elementStart, int) { onSetWring(wiringNumber, elementStart); });
    }
}

void WinIndepIntegSetting::retranslate()
{
    ui->retranslateUi(contentWidget);
    setTitle(tr("Integ Setting"));
}

// Starts from the height for eight elements and takes off 180 for each pair that is missing.
// Integer division makes an odd count as tall as the next even one: 8 gives 1400, 7 and 6 give
// 1220, 5 and 4 give 1040.
int WinIndepIntegSetting::contentHeightFor(int presentElements)
{
    return 1400 - 180 * ((9 - presentElements) / 2);
}

// Fills, hides and enables the rows, then fixes the content height. The height comes last because
// it depends on which rows are visible.
void WinIndepIntegSetting::showEvent(QShowEvent *event)
{
    GcfgDataInteg *integ = model();
    if (integ) {
        loadSettings();
        updateElementVisibility();
        // Settings are locked while an integration runs or the flicker measure status is not 0.
        // Without a flicker model only the integration counts.
        bool on = !integ->isIntegrating();
        if (on) {
            GcfgDataFlicker *flicker = GcfgDataFlicker::instance();
            on = !flicker || flicker->getMeasureStatus() == 0;
        }
        setSettingEnabled(on);
    }
    GPowerAnalyzer *analyzer = GPowerAnalyzer::instance();
    const int present = analyzer ? analyzer->numberOfElements() : 0;
    // The scroll area fits a resizable content widget to its viewport, so the
    // height is held fixed for the area to scroll over: the present elements'
    // height, or more where the rows need it to keep their captions and fields apart.
    QLayout *rows = ui->scrollAreaWidgetContents->layout();
    // Changing visibility invalidates the layout. Activating it here brings minimumSize up to
    // date, and since a layout leaves hidden widgets out, absent rows add nothing to the height.
    if (rows)
        rows->activate();
    const int height = std::max(contentHeightFor(present), rows ? rows->minimumSize().height() : 0);
    ui->scrollAreaWidgetContents->setFixedHeight(height);
    ui->scrollAreaWidgetContents->resize(ContentWidth, height);
    BaseSettingWidget::showEvent(event);
}

// Without an analyzer no element counts as present, so the loops guarded by this test do nothing.
bool WinIndepIntegSetting::isPresent(int element) const
{
    GPowerAnalyzer *analyzer = GPowerAnalyzer::instance();
    return analyzer && hasBit(int(analyzer->elementMask() & AllElements), element);
}

// Reads the element from the last digit of the sender's name: a name ending in E3 gives 2. No
// sender, an empty name or a digit outside the rows falls back to element 0, so the result can
// always index the rows.
int WinIndepIntegSetting::elementOfSender() const
{
    const QObject *source = sender();
    if (!source)
        return 0;
    const QString name = source->objectName();
    const int number = name.isEmpty() ? 0 : name.right(1).toInt();
    return number >= 1 && number <= ElementCount ? number - 1 : 0;
}

// Accepts a return key only if the sender is a line edit, its gate has a report to hand over and
// the text satisfies the validator. The gate is asked before the text is tested, so takeReport is
// called even when the text is then refused.
bool WinIndepIntegSetting::acceptsReturn() const
{
    auto *field = qobject_cast<QLineEdit *>(sender());
    if (!field)
        return false;
    ReturnKeyGate *gate = field->findChild<ReturnKeyGate *>(QString(), Qt::FindDirectChildrenOnly);
    return gate && gate->takeReport() && field->hasAcceptableInput();
}

// Shows a stored value in a group. If no button has that id, the group ends with nothing checked
// instead of keeping an earlier choice that the model does not hold; the last argument only names
// the setting in the log.
void WinIndepIntegSetting::checkChoice(QButtonGroup *group, int id, const char *what)
{
    if (QAbstractButton *button = group->button(id)) {
        button->setChecked(true);
        return;
    }
    // An exclusive group keeps its checked button; it lets go only while not exclusive.
    if (QAbstractButton *checked = group->checkedButton()) {
        group->setExclusive(false);
        checked->setChecked(false);
        group->setExclusive(true);
    }
    qCWarning(lcIndepInteg) << "No" << what << "button for the stored value" << id;
}

// Copies the model's state into the controls and needs a model, which showEvent checks first. Rows
// of absent elements keep what they held. The choices are set with setChecked, which does not
// trigger idClicked, so they are not sent back as commands.
void WinIndepIntegSetting::loadSettings()
{
    GcfgDataInteg *integ = model();
    checkChoice(&m_modeGroup, integ->getIntegMode(), "mode");
    const int sel = integ->getElementSelect() & AllElements;
    for (int e = 0; e < ElementCount; ++e) {
        if (isPresent(e))
            ui->elements[e].checkBox_selectElement->setChecked(hasBit(sel, e));
    }
    checkChoice(&m_elementStateGroup, integ->getElementState(), "reported element");

    ui->checkBox_integTimeIndep->setSwitchChecked(integ->isIntegTimeAll());
    // Runs the linkage handler by hand. It compares the switch with the stored state and returns
    // when they agree, so reloading unchanged settings sends nothing. The other three switches
    // below work the same way.
    emit ui->checkBox_integTimeIndep->switchState(ui->checkBox_integTimeIndep->isChecked());
    for (int e = 0; e < ElementCount; ++e) {
        if (isPresent(e))
            showIntegTime(e, integ->getIntegTime(e));
    }

    ui->checkBox_realTimeIndep->setSwitchChecked(integ->isRealTimeAll());
    emit ui->checkBox_realTimeIndep->switchState(ui->checkBox_realTimeIndep->isChecked());
    const int mode = integ->getIntegMode();
    const bool realTimeMode = mode == GcfgDataInteg::ModeRealTimeNormal || mode == GcfgDataInteg::ModeRealTimeContinuous;
    for (int e = 0; e < ElementCount; ++e) {
        if (!isPresent(e))
            continue;
        showStartTime(e, integ->getRealTimeStart(e));
        showEndTime(e, integ->getRealTimeEnd(e));
        // In a real-time mode, listeners get the end time of one element, the one the model holds
        // as element state. In the other modes they get the epoch, 0 ms, in place of an end time.
        if (realTimeMode) {
            if (e == integ->getElementState())
                emit integ->sigIntegEndTimeSetting(integ->getRealTimeEnd(e));
        } else {
            emit integ->sigIntegEndTimeSetting(QDateTime::fromMSecsSinceEpoch(0));
        }
    }

    ui->checkBox_wpTypeIndep->setSwitchChecked(integ->isWpTypeSelectAll());
    emit ui->checkBox_wpTypeIndep->switchState(ui->checkBox_wpTypeIndep->isChecked());
    for (int e = 0; e < ElementCount; ++e) {
        if (isPresent(e))
            checkChoice(&m_wpTypeGroups[e], int(integ->getWpTypeElement(e)), "WP type");
    }
    ui->checkBox_qModeIndep->setSwitchChecked(integ->isqModeSelectAll());
    emit ui->checkBox_qModeIndep->switchState(ui->checkBox_qModeIndep->isChecked());
    for (int e = 0; e < ElementCount; ++e) {
        if (isPresent(e))
            checkChoice(&m_qModeGroups[e], int(integ->getqModeElement(e)), "q mode");
    }
}

// Collects the controls of a row in one list and shows or hides them together. A control added to
// the form has to be added here too, or it stays visible for absent elements.
void WinIndepIntegSetting::updateElementVisibility()
{
    for (int e = 0; e < ElementCount; ++e) {
        const bool shown = isPresent(e);
        const Ui_WinIndepIntegSetting::Element &row = ui->elements[e];
        QList<QWidget *> controls = {row.checkBox_selectElement, row.radioBtn_elementState, row.label_integTime,
                                     row.label_realTime, row.label_startTime, row.label_endTime, row.pushBtn_Now,
                                     row.label_wpType, row.label_qMode};
        for (QWidget *w : row.lineEdit_integTime)
            controls << w;
        for (QWidget *w : row.label_integTimeColon)
            controls << w;
        for (QWidget *w : row.lineEdit_startTime)
            controls << w;
        for (QWidget *w : row.lineEdit_endTime)
            controls << w;
        for (QWidget *w : row.label_startTimeSeparator)
            controls << w;
        for (QWidget *w : row.label_endTimeSeparator)
            controls << w;
        for (QWidget *w : row.radioBtn_wpType)
            controls << w;
        for (QWidget *w : row.radioBtn_qMode)
            controls << w;
        for (QWidget *w : controls) {
            if (w)
                w->setVisible(shown);
        }
    }
}

// Calls the setter twice, once to enable the elements in the mask and once to disable the rest.
// Mask 0x05 enables elements 0 and 2 and passes 0xFA to the disabling call; the cut to eight bits
// keeps the inverted mask in range.
void WinIndepIntegSetting::enableByMask(int mask, void (WinIndepIntegSetting::*setter)(int, bool))
{
    (this->*setter)(mask & AllElements, true);
    (this->*setter)(~mask & AllElements, false);
}

// Changes only elements that are both in the mask and present; the others keep their state. That
// is why enableByMask needs a second call to switch the rest off.
void WinIndepIntegSetting::setTimerEditsEnabled(int mask, bool on)
{
    for (int e = 0; e < ElementCount; ++e) {
        if (hasBit(mask, e) && isPresent(e)) {
            for (LineEdit *field : ui->elements[e].lineEdit_integTime)
                field->setEnabled(on);
        }
    }
}

// Treats the start fields, the end fields and the Now button as one unit, since the button writes
// both times.
void WinIndepIntegSetting::setRealTimeEditsEnabled(int mask, bool on)
{
    for (int e = 0; e < ElementCount; ++e) {
        if (!hasBit(mask, e) || !isPresent(e))
            continue;
        Ui_WinIndepIntegSetting::Element &row = ui->elements[e];
        for (LineEdit *field : row.lineEdit_startTime)
            field->setEnabled(on);
        for (LineEdit *field : row.lineEdit_endTime)
            field->setEnabled(on);
        row.pushBtn_Now->setEnabled(on);
    }
}

void WinIndepIntegSetting::setSelectBoxesEnabled(bool on)
{
    for (int e = 0; e < ElementCount; ++e) {
        if (isPresent(e))
            ui->elements[e].checkBox_selectElement->setEnabled(on);
    }
}

void WinIndepIntegSetting::setWpTypeButtonsEnabled(bool on)
{
    for (int e = 0; e < ElementCount; ++e) {
        if (isPresent(e)) {
            for (QRadioButton *button : ui->elements[e].radioBtn_wpType)
                button->setEnabled(on);
        }
    }
}

void WinIndepIntegSetting::setQModeButtonsEnabled(bool on)
{
    for (int e = 0; e < ElementCount; ++e) {
        if (isPresent(e)) {
            for (QRadioButton *button : ui->elements[e].radioBtn_qMode)
                button->setEnabled(on);
        }
    }
}

// Locks or unlocks the panel. Unlocking does not enable everything: timer fields open only for
// selected elements, and real-time fields only if the mode is a real-time one as well. The buttons
// that choose the element state are not touched.
void WinIndepIntegSetting::setSettingEnabled(bool on)
{
    GcfgDataInteg *integ = model();
    if (!integ)
        return;
    const int sel = integ->getElementSelect() & AllElements;
    for (QAbstractButton *button : m_modeGroup.buttons())
        button->setEnabled(on);
    setSelectBoxesEnabled(on);
    if (on) {
        enableByMask(sel, &WinIndepIntegSetting::setTimerEditsEnabled);
        const int mode = integ->getIntegMode();
        if (mode == GcfgDataInteg::ModeRealTimeNormal || mode == GcfgDataInteg::ModeRealTimeContinuous)
            enableByMask(sel, &WinIndepIntegSetting::setRealTimeEditsEnabled);
        else if (mode == GcfgDataInteg::ModeNormal || mode == GcfgDataInteg::ModeContinuous)
            setRealTimeEditsEnabled(AllElements, false);
    } else {
        setTimerEditsEnabled(AllElements, false);
        setRealTimeEditsEnabled(AllElements, false);
    }
    setWpTypeButtonsEnabled(on);
    setQModeButtonsEnabled(on);
    for (Switch *linkage : {ui->checkBox_integTimeIndep, ui->checkBox_realTimeIndep, ui->checkBox_wpTypeIndep,
                            ui->checkBox_qModeIndep})
        linkage->setEnabled(on);
}

// The start and end fields have a use only in the two real-time modes, so they are opened for the
// selected elements or closed for all before the mode is stored and sent. The range test relies on
// ModeRealTimeContinuous being the highest id.
void WinIndepIntegSetting::onIntegModeChanged(int id)
{
    GcfgDataInteg *integ = model();
    if (id < 0 || id > GcfgDataInteg::ModeRealTimeContinuous || !integ)
        return;
    if (id == GcfgDataInteg::ModeNormal || id == GcfgDataInteg::ModeContinuous)
        setRealTimeEditsEnabled(AllElements, false);
    else
        enableByMask(integ->getElementSelect(), &WinIndepIntegSetting::setRealTimeEditsEnabled);
    integ->storeIntegMode(id);
    integ->sendIntegMode(id);
}

void WinIndepIntegSetting::onSelectElementChanged(bool checked)
{
    const int element = elementOfSender();
    // A refused deselection ends here, so neither the store nor the instrument hears of it.
    if (!model() || !applyElementSelection(element, checked))
        return;
    model()->sendSelectElement(element, checked ? 1 : 0);
}

// Builds the mask from the boxes of present elements, bit 0 for element 0: boxes 0 and 2 checked
// give 1 + 4 = 5.
int WinIndepIntegSetting::selectedElementMask() const
{
    int mask = 0;
    for (int e = 0; e < ElementCount; ++e) {
        if (isPresent(e) && ui->elements[e].checkBox_selectElement->isChecked())
            mask |= 1 << e;
    }
    return mask;
}

// Keeps at least one element selected. The clicked box is already unchecked when this runs, so the
// count covers what is left. With one wiring group of three checked, a click leaves 2, below 3,
// and is refused; with one more element checked it leaves 3 and the whole group may go.
bool WinIndepIntegSetting::canDeselect(int element) const
{
    int checkedBoxes = 0;
    for (const Ui_WinIndepIntegSetting::Element &row : ui->elements)
        checkedBoxes += row.checkBox_selectElement->isChecked() ? 1 : 0;
    GPowerAnalyzer *analyzer = GPowerAnalyzer::instance();
    const int groupSize = analyzer ? analyzer->wiringElementCount(element) : 1;
    return checkedBoxes >= 1 && checkedBoxes >= groupSize;
}

// Applies a click to the element's whole wiring group and then updates the model and the enabled
// fields. Returns false if the deselection was refused. The caller has to make sure that a model
// exists.
bool WinIndepIntegSetting::applyElementSelection(int element, bool checked)
{
    if (!checked && !canDeselect(element)) {
        // The click has already cleared the box, so it is checked again to match the unchanged
        // selection.
        ui->elements[element].checkBox_selectElement->setChecked(true);
        return false;
    }
    Settings *settings = Settings::instance();
    const auto wiringIdOf = [settings](int e) {
        return settings ? settings->value(QString(SettingsKeys::ElementWiringIdFormat).arg(e), 0).toInt() : 0;
    };
    const int group = wiringIdOf(element);
    for (int c = 0; c < ElementCount; ++c) {
        const int own = wiringIdOf(c);
        // Id 0 means that the element belongs to no group. With ids 1, 1, 0, 0, a click on element
        // 0 also sets element 1, while elements 2 and 3 do not take each other along.
        if (own != 0 && own == group)
            ui->elements[c].checkBox_selectElement->setChecked(checked);
    }
    // Read only after the group's boxes have been changed, so the mask includes the members that
    // followed the click.
    const int mask = selectedElementMask();
    model()->setElementSelect(mask);
    enableByMask(mask, &WinIndepIntegSetting::setTimerEditsEnabled);
    const int mode = model()->getIntegMode();
    if (mode == GcfgDataInteg::ModeRealTimeNormal || mode == GcfgDataInteg::ModeRealTimeContinuous)
        enableByMask(mask, &WinIndepIntegSetting::setRealTimeEditsEnabled);
    return true;
}

void WinIndepIntegSetting::onElementStateChanged(int id)
{
    if (GcfgDataInteg *integ = model()) {
        integ->setElementState(id);
        integ->sendElementState(id);
    }
}

QString WinIndepIntegSetting::linkageWord(bool checked)
{
    return QLatin1String(checked ? GcfgDataInteg::ScopeAll : GcfgDataInteg::ScopeIndependent);
}

// A missing Settings instance or key reads as independent, so a first switch to linked is
// recognized as a change.
QString WinIndepIntegSetting::storedLinkageWord(QLatin1String key)
{
    Settings *settings = Settings::instance();
    const QString fallback = QLatin1String(GcfgDataInteg::ScopeIndependent);
    return settings ? settings->value(key, fallback).toString() : fallback;
}

void WinIndepIntegSetting::sendLinkage(const char *command, bool checked)
{
    model()->sendCommandArg(QLatin1String(command), linkageWord(checked));
}

// Stores and sends the linkage only if the switch differs from the model. This test is what lets
// loadSettings emit switchState without producing a command.
void WinIndepIntegSetting::onIntegTimeLinkageChanged()
{
    const bool checked = ui->checkBox_integTimeIndep->isChecked();
    if (!model() || checked == model()->isIntegTimeAll())
        return;
    model()->setIntegTimeAll(checked);
    sendLinkage("INTEGRATE:TIME:SETting %1", checked);
}

void WinIndepIntegSetting::onRealTimeLinkageChanged()
{
    const bool checked = ui->checkBox_realTimeIndep->isChecked();
    if (!model() || checked == model()->isRealTimeAll())
        return;
    model()->setRealTimeAll(checked);
    sendLinkage("INTEGRATE:COTLTIME:SETting %1", checked);
}

void WinIndepIntegSetting::onWpTypeLinkageChanged()
{
    const bool checked = ui->checkBox_wpTypeIndep->isChecked();
    // Compares words with the stored setting, unlike the two time linkages, which compare flags
    // with the model.
    if (!model() || storedLinkageWord(SettingsKeys::GuiIntegWpTypeSet) == linkageWord(checked))
        return;
    model()->setWpTypeSet(linkageWord(checked));
    sendLinkage("INTEGrate:WPTYpeSetting %1", checked);
}

void WinIndepIntegSetting::onQmodeLinkageChanged()
{
    const bool checked = ui->checkBox_qModeIndep->isChecked();
    if (!model() || storedLinkageWord(SettingsKeys::GuiIntegQModeSet) == linkageWord(checked))
        return;
    model()->setqModeSet(linkageWord(checked));
    sendLinkage("INTEGrate:qMode:SETting %1", checked);
}

void WinIndepIntegSetting::onWpTypeClickChanged()
{
    applyChoiceClick(true);
}

void WinIndepIntegSetting::onQmodeClickChanged()
{
    applyChoiceClick(false);
}

// Handles a click in a WP-type or q-mode group; the flag selects the groups and the model calls.
// It has to run from the group's signal, because both the choice and the element come from
// sender().
void WinIndepIntegSetting::applyChoiceClick(bool wpType)
{
    auto *group = qobject_cast<QButtonGroup *>(sender());
    GcfgDataInteg *integ = model();
    if (!group || !integ)
        return;
    const int element = elementOfSender();
    const int choice = group->checkedId();
    if (choice < 0)
        return;
    const auto groupOf = [this, wpType](int e) { return wpType ? &m_wpTypeGroups[e] : &m_qModeGroups[e]; };
    // Takes the choice over for one element on screen and in the store. setChecked does not emit
    // idClicked, so a follower's group does not start this slot again.
    const auto follow = [&](int e) {
        if (QAbstractButton *button = groupOf(e)->button(choice))
            button->setChecked(true);
        if (wpType)
            integ->storeWpTypeElement(e, unsigned(choice));
        else
            integ->storeqModeElement(e, unsigned(choice));
    };
    // One command goes out, for the clicked element; the followers below are only shown and
    // stored.
    if (wpType)
        integ->sendWpTypeElement(unsigned(choice), element);
    else
        integ->sendqModeElement(unsigned(choice), element);
    // With the linkage on, every present element takes the choice, whether or not it is selected
    // for integration.
    if (wpType ? integ->isWpTypeSelectAll() : integ->isqModeSelectAll()) {
        for (int e = 0; e < ElementCount; ++e) {
            if (isPresent(e))
                follow(e);
        }
        return;
    }
    follow(element);
    for (int e : integ->getSameWiringElements(element)) {
        if (e >= 0 && e < ElementCount)
            follow(e);
    }
}

// After a wiring change, gives the other members of the channel's group its timer, start and end.
// This writes to the model alone: nothing is sent, and the fields are read from the model again at
// the next show.
void WinIndepIntegSetting::onSetWring(int wiringIndex, int channel)
{
    Q_UNUSED(wiringIndex)
    GcfgDataInteg *integ = model();
    if (!integ || channel < 0 || channel >= ElementCount)
        return;
    const qint64 timer = integ->getIntegTime(channel);
    const QDateTime start = integ->getRealTimeStart(channel);
    const QDateTime end = integ->getRealTimeEnd(channel);
    const int sel = integ->getElementSelect();
    bool any = hasBit(sel, channel);
    int mask = sel;
    for (int e : integ->getSameWiringElements(channel)) {
        if (e < 0 || e >= ElementCount)
            continue;
        any = any || hasBit(sel, e);
        integ->storeIntegTimer(timer, e);
        integ->storeRealTimeStart(start, e);
        integ->storeRealTimeEnd(end, e);
        mask |= 1 << e;
    }
    // One selected member selects the whole group. For channel 1 wired with element 2, a selection
    // of 0x04 becomes 0x06; if no member was selected, the selection is left as it was.
    if (any)
        integ->setElementSelect(mask | (1 << channel));
}

// ---- Time entry ----

void WinIndepIntegSetting::showIntegTime(int element, qint64 milliseconds)
{
    // Negative times show as zero and fractions of a second are dropped. 3725000 ms is 3725 s and
    // appears as 1, 2 and 5.
    const quint64 s = quint64(qMax<qint64>(milliseconds, 0)) / 1000;
    const auto &fields = ui->elements[element].lineEdit_integTime;
    setFieldText(fields[0], QString::number(s / 3600));
    setFieldText(fields[1], QString::number((s % 3600) / 60));
    setFieldText(fields[2], QString::number(s % 60));
}

void WinIndepIntegSetting::showDateTime(int element, bool start, const QDateTime &dateTime)
{
    const auto &fields = start ? ui->elements[element].lineEdit_startTime : ui->elements[element].lineEdit_endTime;
    const QDate date = dateTime.date();
    const QTime time = dateTime.time();
    setFieldText(fields[Year], QString::number(date.year()));
    setFieldText(fields[Month], twoDigits(date.month()));
    setFieldText(fields[Day], twoDigits(date.day()));
    setFieldText(fields[Hour], twoDigits(time.hour()));
    setFieldText(fields[Minute], twoDigits(time.minute()));
    setFieldText(fields[Second], twoDigits(time.second()));
    // Has to follow the writes above, since the number of days is taken from the month and year
    // now in the fields.
    updateDayValidator(element, start);
}

void WinIndepIntegSetting::showStartTime(int element, const QDateTime &dateTime)
{
    showDateTime(element, true, dateTime);
}

void WinIndepIntegSetting::showEndTime(int element, const QDateTime &dateTime)
{
    showDateTime(element, false, dateTime);
}

// Reads a row back as local time. Empty text counts as 0, which makes the date invalid for year,
// month or day, so callers run isRealTimeInputValid first.
QDateTime WinIndepIntegSetting::shownDateTime(int element, bool start) const
{
    const auto &fields = start ? ui->elements[element].lineEdit_startTime : ui->elements[element].lineEdit_endTime;
    const auto part = [&fields](int i) { return int(fields[i]->text().toUInt()); };
    return QDateTime(QDate(part(Year), part(Month), part(Day)), QTime(part(Hour), part(Minute), part(Second)),
                     Qt::LocalTime);
}

// Gives the pattern for days from 1 to the length of the month, with or without a leading zero.
// Any length other than 31, 30 or 29 gets the 28-day pattern.
QString WinIndepIntegSetting::dayPattern(int days)
{
    switch (days) {
    case 31:
        return QStringLiteral("^(3[0-1]|[1-2][0-9]|0[1-9]|[1-9])$");
    case 30:
        return QStringLiteral("^(3[0]|[1-2][0-9]|0[1-9]|[1-9])$");
    case 29:
        return QStringLiteral("^([1-2][0-9]|0[1-9]|[1-9])$");
    default:
        return QStringLiteral("^([2][0-8]|[1][0-9]|0[1-9]|[1-9])$");
    }
}

// Length of the month shown in the fields, or 0 if a field is missing. A month text that is not
// one of the numbers listed, such as an empty one, is handled as February.
int WinIndepIntegSetting::shownMonthDays(const QLineEdit *monthField, const QLineEdit *yearField)
{
    if (!monthField || !yearField)
        return 0;
    switch (monthField->text().toUInt()) {
    case 1: case 3: case 5: case 7: case 8: case 10: case 12:
        return 31;
    case 4: case 6: case 9: case 11:
        return 30;
    default:
        break;
    }
    const uint year = yearField->text().toUInt();
    // The Gregorian leap year rule: 2024 and 2000 give 29 days, 2100 gives 28 because it divides
    // by 100 but not by 400.
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0 ? 29 : 28;
}

void WinIndepIntegSetting::updateDayValidator(int element, bool start)
{
    const auto &fields = start ? ui->elements[element].lineEdit_startTime : ui->elements[element].lineEdit_endTime;
    const QValidator *old = fields[Day]->validator();
    fields[Day]->setValidator(
        new QRegExpValidator(QRegExp(dayPattern(shownMonthDays(fields[Month], fields[Year]))), this));
    // Deleted after the field has its new validator, so the field does not lose its check in
    // between. Without this, a validator would pile up in the panel for every date shown.
    delete old;
}

void WinIndepIntegSetting::updateStartDayValidator(int element)
{
    updateDayValidator(element, true);
}

void WinIndepIntegSetting::updateEndDayValidator(int element)
{
    updateDayValidator(element, false);
}

// Pulls the day back when a new month or year has made it too large. With 29 February 2024 shown,
// changing the year to 2023 gives 28 days, so 29 becomes 28.
void WinIndepIntegSetting::clampDay(int element, bool start)
{
    const auto &fields = start ? ui->elements[element].lineEdit_startTime : ui->elements[element].lineEdit_endTime;
    const int days = shownMonthDays(fields[Month], fields[Year]);
    if (int(fields[Day]->text().toUInt()) > days)
        setFieldText(fields[Day], QString::number(days));
}

void WinIndepIntegSetting::clampStartDay(int element)
{
    clampDay(element, true);
}

void WinIndepIntegSetting::clampEndDay(int element)
{
    clampDay(element, false);
}

// Tests the lower limits of both rows, whichever was edited, because a commit compares the start
// with the end. Empty fields read as 0 and fail. Hours, minutes and seconds are not tested, as 0
// is a valid value there.
bool WinIndepIntegSetting::isRealTimeInputValid(int element) const
{
    const Ui_WinIndepIntegSetting::Element &row = ui->elements[element];
    const auto value = [](const LineEdit *field) { return field->text().toUInt(); };
    return value(row.lineEdit_startTime[Year]) >= 1970 && value(row.lineEdit_endTime[Year]) >= 1970
        && value(row.lineEdit_startTime[Month]) >= 1 && value(row.lineEdit_endTime[Month]) >= 1
        && value(row.lineEdit_startTime[Day]) >= 1 && value(row.lineEdit_endTime[Day]) >= 1;
}

// Takes an element's timer from the model or from its fields, raises it to the update rate if it
// is shorter, and stores it. Callers have to make sure that a model exists.
void WinIndepIntegSetting::checkIntegTime(int element, bool fromModel)
{
    GcfgDataInteg *integ = model();
    qint64 seconds = 0;
    if (fromModel) {
        seconds = integ->getIntegTimeElement(element) / 1000;
    } else {
        const auto &fields = ui->elements[element].lineEdit_integTime;
        seconds = qint64(fields[0]->text().toLongLong()) * 3600 + qint64(fields[1]->text().toLongLong()) * 60
            + qint64(fields[2]->text().toLongLong());
    }
    Settings *settings = Settings::instance();
    const quint64 rate =
        settings ? settings->value(SettingsKeys::SysUpdateRate, DefaultUpdateRateMs).toULongLong() : DefaultUpdateRateMs;
    qint64 milliseconds = seconds * 1000;
    if (milliseconds < 0 || quint64(milliseconds) < rate) {
        // Rounds the rate up to whole seconds, the smallest step the fields can show. At 500 ms an
        // entry of 0 s becomes 1 s; at 5000 ms an entry of 2 s becomes (5000 + 999) / 1000 = 5 s.
        const qint64 raised = rate < 1000 ? 1 : qint64((rate + 999) / 1000);
        milliseconds = raised * 1000;
        showIntegTime(element, milliseconds);
        integ->sendIntegTimerElement(milliseconds, element);
    }
    integ->storeIntegTimeElement(milliseconds, element);
}

// Lists the elements that take over a time from the given one. Linked, these are the other
// selected elements, limited to present ones on request; not linked, they are the members of its
// wiring group, and presentOnly has no effect.
QList<int> WinIndepIntegSetting::followersOf(int element, bool linked, bool presentOnly) const
{
    QList<int> followers;
    if (linked) {
        const int sel = model()->getElementSelect();
        for (int e = 0; e < ElementCount; ++e) {
            if (e != element && hasBit(sel, e) && (!presentOnly || isPresent(e)))
                followers << e;
        }
        return followers;
    }
    for (int e : model()->getSameWiringElements(element)) {
        if (e >= 0 && e < ElementCount)
            followers << e;
    }
    return followers;
}

// Followers get the value on screen and in the store; the caller sends the command for the edited
// element alone.
void WinIndepIntegSetting::spreadIntegTime(int element, qint64 milliseconds)
{
    for (int e : followersOf(element, model()->isIntegTimeAll(), true)) {
        showIntegTime(e, milliseconds);
        model()->storeIntegTimer(milliseconds, e);
    }
}

void WinIndepIntegSetting::spreadRealTime(int element, const QDateTime &start, const QDateTime &end)
{
    for (int e : followersOf(element, model()->isRealTimeAll(), false)) {
        showStartTime(e, start);
        model()->storeRealTimeStart(start, e);
        showEndTime(e, end);
        model()->storeRealTimeEnd(end, e);
    }
}

// Leaves the followers' end times alone, since this path runs when the edited start did not move
// the end.
void WinIndepIntegSetting::spreadStartTime(int element, const QDateTime &start)
{
    for (int e : followersOf(element, model()->isRealTimeAll(), false)) {
        showStartTime(e, start);
        model()->storeRealTimeStart(start, e);
    }
}

void WinIndepIntegSetting::onIntegTimeTextEdited()
{
    if (!acceptsReturn() || !model())
        return;
    const int element = elementOfSender();
    checkIntegTime(element, false);
    // Read back after checkIntegTime has stored it, so the fields, the followers and the command
    // all use the corrected time and not the raw entry.
    const qint64 timer = model()->getIntegTime(element);
    showIntegTime(element, timer);
    spreadIntegTime(element, timer);
    model()->sendIntegTimer(timer, element);
}

void WinIndepIntegSetting::onStartTimeTextEdited()
{
    if (!acceptsReturn() || !model())
        return;
    const int element = elementOfSender();
    GcfgDataInteg *integ = model();
    if (!isRealTimeInputValid(element)) {
        // An incomplete date is dropped and the row goes back to the start time held by the model.
        showStartTime(element, integ->getRealTimeStart(element));
        return;
    }
    // Comes before the row is read, because a day beyond the month's end would give an invalid
    // QDateTime.
    clampStartDay(element);
    const QDateTime start = shownDateTime(element, true);
    const QDateTime end = shownDateTime(element, false);
    // A start later than the end has to move the end too. commitEnd does that and stores, sends
    // and spreads both times, so nothing is left to do here.
    if (end < start) {
        commitEnd(element);
        return;
    }
    integ->storeRealTimeStart(start, element);
    integ->sendRealTimeStart(start, element);
    showStartTime(element, start);
    showEndTime(element, end);
    spreadStartTime(element, start);
}

void WinIndepIntegSetting::onEndTimeTextEdited()
{
    if (!acceptsReturn() || !model())
        return;
    commitEnd(elementOfSender());
}

// Commits both times of a row, for an edited end or for a start that has passed the end. On
// incomplete input it restores the end fields and stores nothing.
void WinIndepIntegSetting::commitEnd(int element)
{
    GcfgDataInteg *integ = model();
    if (!isRealTimeInputValid(element)) {
        showEndTime(element, integ->getRealTimeEnd(element));
        return;
    }
    clampEndDay(element);
    QDateTime end = shownDateTime(element, false);
    const QDateTime start = shownDateTime(element, true);
    GPowerAnalyzer *analyzer = GPowerAnalyzer::instance();
    const QDateTime now = analyzer ? analyzer->dataDateTime() : QDateTime::currentDateTime();
    // The end may lie neither before the start nor in the past. With start 10:00, end 09:00 and
    // the clock at 09:30, it becomes 10:00. The clock is the analyzer's data time if there is an
    // analyzer, else the computer's.
    end = std::max({end, start, now});
    showStartTime(element, start);
    showEndTime(element, end);
    integ->storeRealTimeEnd(end, element);
    integ->storeRealTimeStart(start, element);
    integ->sendRealTimeStart(start, element);
    integ->sendRealTimeEnd(end, element);
    spreadRealTime(element, start, end);
}

void WinIndepIntegSetting::onNowClicked()
{
    GcfgDataInteg *integ = model();
    if (!integ)
        return;
    const int element = elementOfSender();
    GPowerAnalyzer *analyzer = GPowerAnalyzer::instance();
    // Start and end both become the current time plus 30 seconds: a click at 12:00:00 gives
    // 12:00:30 for each. The same value then goes to the followers through spreadRealTime.
    const QDateTime t = (analyzer ? analyzer->dataDateTime() : QDateTime::currentDateTime()).addSecs(30);
    integ->storeRealTimeStart(t, element);
    integ->sendRealTimeStart(t, element);
    showStartTime(element, t);
    integ->storeRealTimeEnd(t, element);
    integ->sendRealTimeEnd(t, element);
    showEndTime(element, t);
    spreadRealTime(element, t, t);
}

void WinIndepIntegSetting::onUpdateRateChanged()
{
    if (!model())
        return;
    for (int e = 0; e < ElementCount; ++e) {
        // Checks the stored timer, not the text in the fields, so an unfinished entry is not taken
        // over. If the rate rises to 5000 ms, a stored 1 s becomes 5 s and is shown and sent;
        // timers that are long enough are merely stored again.
        if (isPresent(e))
            checkIntegTime(e, true);
    }
}
