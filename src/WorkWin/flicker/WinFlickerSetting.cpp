/*
 * Shows the flicker model's settings in the panel's controls and hands the user's changes back to
 * the model. Construction fills the lookup maps, loads the model's values and only then connects
 * the signals, so the model has to exist before the panel is built for its signals to be followed.
 * A user action reaches a slot, which finds the element or graph, limits a typed number, calls the
 * model's setter and shows the accepted value. In the other direction the model's signals open and
 * close controls as a measurement is reset, runs and completes. The slots share the last accepted
 * values, the bit masks of chosen elements and graphs, and m_editable, which tells whether
 * parameters may be changed.
 */
#include "WinFlickerSetting.h"

#include "Buttons.h"
#include "ComboBox.h"
#include "ConnectManager.h"
#include "GPowerAnalyzer.h"
#include "GcfgDataFlicker.h"
#include "KeyPressFilterComma.h"
#include "LineEdits.h"
#include "MessageBoxInfo.h"
#include "Settings.h"
#include "WinFlickerSettingForm.h"

#include <algorithm>
#include <array>
#include <functional>
#include <iterator>

namespace {

using Flicker = GcfgDataFlicker;

// The bounds up to SeverityLimitMax are what the numeric fields are clamped to on Return, in the
// unit the user types. Text that does not parse counts as 0 and so ends at the lower bound.
constexpr int CountMin = 1;
constexpr int CountMax = 99;
// Both interval bounds are even, so clamping an even interval cannot produce an odd one.
// onSetMeasureInterval relies on this.
constexpr int IntervalMin = 60;
constexpr int IntervalMax = 900;
constexpr double DminMinPercent = 0.1;
constexpr double DminMaxPercent = 9.99;
constexpr double UnMin = 0.01;
constexpr double UnMax = 999.99;
constexpr double PercentLimitMin = 1.0;
constexpr double PercentLimitMax = 99.99;
constexpr int DtLimitMin = 1;
constexpr int DtLimitMax = 99999;
constexpr double SeverityLimitMin = 0.1;
constexpr double SeverityLimitMax = 99.99;
// The dmin threshold is typed in percent and kept by the model as a fraction: 0.40 in the field is
// 0.004 in the model.
constexpr double PercentPerFraction = 100.0;
constexpr int ShownDecimals = 2;
// Periods count from 1, graphs and elements from 0.
constexpr int FirstPeriod = 1;
// The items of the IFS maximum list, in their order.
constexpr int IfsMaxChoices[] = {10, 100, 500, 1000, 2000, 5000, 10000};
// The number shown is one higher than the element index: element 0 reads "Element1".
constexpr const char *ElementTextFormat = "Element%1";
// The "ALL" element list stores its choice under graph number 0.
constexpr int AllGraphsNumber = 0;

// Fixed notation with two decimals, so 3.3 is shown as "3.30" and a large value never turns into
// an exponent.
QString decimalText(double value)
{
    return QString::number(value, 'f', ShownDecimals);
}

// Looked up on each use instead of being kept. The result can be null while the model does not
// exist, which construction allows for; the slots expect it to be there.
Flicker *flicker()
{
    return Flicker::instance();
}

// Bit n of the mask stands for element n, counted from 0.
quint32 presentElements()
{
    return GPowerAnalyzer::instance()->elementMask();
}

// The range is tested before the shift, because a negative or too large shift count is undefined.
// An index read from the settings or a "none" of -1 can therefore be passed in as it is. With mask
// 0b101, elements 0 and 2 are present and 1 is not.
bool isPresent(quint32 present, int element)
{
    return element >= 0 && element < WinFlickerSetting::ElementCount && (present & (1u << element));
}

// Scans upwards from element 0: mask 0b1100 gives 2. With no element present the result is -1,
// which callers must not use as an index or a shift count.
int lowestPresent(quint32 present)
{
    for (int element = 0; element < WinFlickerSetting::ElementCount; ++element) {
        if (isPresent(present, element))
            return element;
    }
    return -1;
}

QVariant storedSetting(const QString &key, const QVariant &fallback)
{
    return Settings::instance()->value(key, fallback);
}

// Puts the number in place of the format's %1. Graph numbers in keys start at 1, so callers add 1
// to the graph index; 0 is taken by the "ALL" list.
QString graphKey(const char *format, int number)
{
    return QString::fromLatin1(format).arg(number);
}

// What a numeric field does on Return: an empty field shows its last value
// again; otherwise the typed number (0 when it does not parse), limited to
// [low, high] with the upper bound tested first, becomes the last value, goes
// to the model and is shown.
template <class Apply>
void applyInteger(LineEdit *field, int &last, int low, int high, Apply apply)
{
    if (!field->text().isEmpty()) {
        // The clamped number is stored in the caller's member, so that a later empty Return can
        // bring it back. For the count field, 150 becomes 99 and 0 becomes 1.
        last = clampInt(field->text().toInt(), low, high);
        // std::invoke accepts both a pointer to a setter of the model and a lambda that takes the
        // model as its first argument.
        std::invoke(apply, flicker(), last);
    }
    // Runs in both cases: it restores the old number in an emptied field and replaces an out of
    // range entry with the clamped one.
    field->setText(QString::number(last));
}

template <class Apply>
void applyDecimal(LineEdit *field, double &last, double low, double high, Apply apply)
{
    if (!field->text().isEmpty()) {
        last = clampDouble(field->text().toDouble(), low, high);
        std::invoke(apply, flicker(), last);
    }
    field->setText(decimalText(last));
}

// A limit row's switch opens or closes its value field and turns the judgement on or off.
void applyJudgeSwitch(const Switch *judgeSwitch, LineEdit *field, void (Flicker::*setJudge)(bool))
{
    // The state is read from the switch itself, so the slots need no argument from the signal.
    const bool on = judgeSwitch->isChecked();
    field->setEnabled(on);
    (flicker()->*setJudge)(on);
}

} // namespace

// The order matters. m_editable is read by refreshFromModel, which initWidgets calls; setupUi must
// have created the controls, and the comma filter must exist before initWidgets installs it.
// Connecting comes last, so that filling the controls runs none of the panel's slots.
WinFlickerSetting::WinFlickerSetting(QWidget *parent)
    : BaseSettingWidget(parent)
    , m_ui(new Ui_WinFlickerSetting)
{
    m_editable = true;
    m_ui->setupUi(contentWidget);
    setTitle(tr("Flicker Setting"));
    setFixedSize(PanelWidth, PanelHeight);
    m_commaFilter.reset(new KeyPressFilterComma);
    initWidgets();
    initConnections();
}

// The comma filter, the last member, goes first; the controls go with the panel.
WinFlickerSetting::~WinFlickerSetting() = default;

// The fields that get the comma filter. The graphs' period fields are not among them;
// cpfPeriodFields returns those.
QList<LineEdit *> WinFlickerSetting::numericFields() const
{
    return {m_ui->lineEdit_count,           m_ui->lineEdit_interval, m_ui->lineEdit_moveTo, m_ui->lineEdit_dtTime,
            m_ui->lineEdit_unSetting,       m_ui->lineEdit_dmin,     m_ui->lineEdit_dc,     m_ui->lineEdit_dmax,
            m_ui->lineEdit_dtVoltThreshold, m_ui->lineEdit_Pst,      m_ui->lineEdit_Plt};
}

// Empty until initWidgets has filled the map, so a call before that changes nothing.
QList<LineEdit *> WinFlickerSetting::cpfPeriodFields() const
{
    return m_cpfPeriodEditMap.values();
}

// The maps have to be filled before showCpfPeriodsReset and refreshFromModel, which both reach the
// graph controls through them.
void WinFlickerSetting::initWidgets()
{
    Ui_WinFlickerSetting &ui = *m_ui;
    // Each group makes its own set of radio buttons exclusive, whether or not the sets share a
    // parent widget. The buttons for the displayed element are put in no group here and rely on
    // auto-exclusivity, which onSetMeasureElems switches off for a moment.
    m_measureModeGroup.addButton(ui.radioButton_flicker);
    m_measureModeGroup.addButton(ui.radioButton_dmax);
    m_unModeGroup.addButton(ui.radioButton_auto);
    m_unModeGroup.addButton(ui.radioButton_set);
    m_frequencyGroup.addButton(ui.radioButton_freq50);
    m_frequencyGroup.addButton(ui.radioButton_freq60);
    m_displayTypeGroup.addButton(ui.radioButton_numeric);
    m_displayTypeGroup.addButton(ui.radioButton_ifs);
    m_displayTypeGroup.addButton(ui.radioButton_cpf);

    // These choices stand when there is no model, since refreshFromModel then returns without
    // touching a control. Otherwise it replaces them.
    ui.radioButton_flicker->setChecked(true);
    ui.radioButton_freq50->setChecked(true);
    ui.radioButton_auto->setChecked(true);
    ui.lineEdit_unSetting->setEnabled(false);
    ui.radioButton_numeric->setChecked(true);

    // Read before refreshFromModel, which writes m_moveIndex into the field.
    m_moveIndex = storedSetting(QString::fromLatin1(FlickerKeys::MoveIndex), FirstPeriod).toInt();

    // The position in these arrays becomes the graph index: checkBox_ifs_1 is graph 0 and bit 0 of
    // the mask. An entry out of order would switch the wrong graph.
    const std::array<CheckBox *, IfsGraphCount> ifsBoxes = {ui.checkBox_ifs_1, ui.checkBox_ifs_2, ui.checkBox_ifs_3,
                                                            ui.checkBox_ifs_4, ui.checkBox_ifs_5, ui.checkBox_ifs_6,
                                                            ui.checkBox_ifs_7, ui.checkBox_ifs_8};
    const std::array<CheckBox *, CpfGraphCount> cpfBoxes = {
        ui.checkBox_cpf_1,  ui.checkBox_cpf_2,  ui.checkBox_cpf_3,  ui.checkBox_cpf_4,
        ui.checkBox_cpf_5,  ui.checkBox_cpf_6,  ui.checkBox_cpf_7,  ui.checkBox_cpf_8,
        ui.checkBox_cpf_9,  ui.checkBox_cpf_10, ui.checkBox_cpf_11, ui.checkBox_cpf_12,
        ui.checkBox_cpf_13, ui.checkBox_cpf_14, ui.checkBox_cpf_15, ui.checkBox_cpf_16};
    const std::array<ComboBox *, CpfGraphCount> cpfCombos = {
        ui.comboBox_cpf_1,  ui.comboBox_cpf_2,  ui.comboBox_cpf_3,  ui.comboBox_cpf_4,
        ui.comboBox_cpf_5,  ui.comboBox_cpf_6,  ui.comboBox_cpf_7,  ui.comboBox_cpf_8,
        ui.comboBox_cpf_9,  ui.comboBox_cpf_10, ui.comboBox_cpf_11, ui.comboBox_cpf_12,
        ui.comboBox_cpf_13, ui.comboBox_cpf_14, ui.comboBox_cpf_15, ui.comboBox_cpf_16};
    const std::array<LineEdit *, CpfGraphCount> cpfEdits = {
        ui.lineEdit_cpf_1,  ui.lineEdit_cpf_2,  ui.lineEdit_cpf_3,  ui.lineEdit_cpf_4,
        ui.lineEdit_cpf_5,  ui.lineEdit_cpf_6,  ui.lineEdit_cpf_7,  ui.lineEdit_cpf_8,
        ui.lineEdit_cpf_9,  ui.lineEdit_cpf_10, ui.lineEdit_cpf_11, ui.lineEdit_cpf_12,
        ui.lineEdit_cpf_13, ui.lineEdit_cpf_14, ui.lineEdit_cpf_15, ui.lineEdit_cpf_16};
    for (int graph = 0; graph < IfsGraphCount; ++graph)
        m_ifsBoxMap.insert(graph, ifsBoxes[graph]);
    for (int graph = 0; graph < CpfGraphCount; ++graph) {
        m_cpfBoxMap.insert(graph, cpfBoxes[graph]);
        m_cpfElemComboMap.insert(graph, cpfCombos[graph]);
        m_cpfPeriodEditMap.insert(graph, cpfEdits[graph]);
    }

    // This resets only the texts and closes the fields; the accepted periods in m_cpfPeriods are
    // set separately on the next line. With a model present, refreshFromModel replaces both.
    showCpfPeriodsReset();
    std::fill(std::begin(m_cpfPeriods), std::end(m_cpfPeriods), FirstPeriod);

    for (LineEdit *field : numericFields())
        field->installEventFilter(m_commaFilter.get());

    // One validator serves several fields. It is a member because setValidator does not take
    // ownership, and it has to outlive its use by the fields.
    for (LineEdit *field : {ui.lineEdit_count, ui.lineEdit_interval, ui.lineEdit_moveTo, ui.lineEdit_dtTime})
        field->setValidator(&m_intValidator);
    // Standard notation keeps exponent entries such as 1e3 out of the decimal fields.
    m_doubleValidator.setNotation(QDoubleValidator::StandardNotation);
    for (LineEdit *field : {ui.lineEdit_unSetting, ui.lineEdit_dmin, ui.lineEdit_dc, ui.lineEdit_dmax,
                            ui.lineEdit_dtVoltThreshold, ui.lineEdit_Pst, ui.lineEdit_Plt})
        field->setValidator(&m_doubleValidator);

    refreshFromModel();
    updateElementCombos();
}

void WinFlickerSetting::initConnections()
{
    Ui_WinFlickerSetting &ui = *m_ui;
    // QAbstractButton emits clicked on user action, not on setChecked, and QComboBox emits
    // activated on a user's choice, not on setCurrentIndex. The slots and refreshFromModel can
    // therefore set other controls without starting further slots.
    const auto clicked = &QAbstractButton::clicked;
    const auto returnPressed = &QLineEdit::returnPressed;
    const auto activated = QOverload<int>::of(&QComboBox::activated);

    // Both radio buttons lead to one slot, which looks up which of them is checked. The other
    // radio pairs work the same way.
    connect(ui.radioButton_flicker, clicked, this, &WinFlickerSetting::onSetMeasureMode);
    connect(ui.radioButton_dmax, clicked, this, &WinFlickerSetting::onSetMeasureMode);
    for (CheckBox *box : {ui.checkBox_elem1, ui.checkBox_elem2, ui.checkBox_elem3, ui.checkBox_elem4, ui.checkBox_elem5,
                          ui.checkBox_elem6, ui.checkBox_elem7, ui.checkBox_elem8})
        connect(box, clicked, this, &WinFlickerSetting::onSetMeasureElems);
    connect(ui.radioButton_auto, clicked, this, &WinFlickerSetting::onSetUnMode);
    connect(ui.radioButton_set, clicked, this, &WinFlickerSetting::onSetUnMode);
    connect(ui.lineEdit_unSetting, returnPressed, this, &WinFlickerSetting::onSetUnValue);
    connect(ui.radioButton_freq50, clicked, this, &WinFlickerSetting::onSetFrequency);
    connect(ui.radioButton_freq60, clicked, this, &WinFlickerSetting::onSetFrequency);
    connect(ui.lineEdit_count, returnPressed, this, &WinFlickerSetting::onSetMeasureCount);
    connect(ui.lineEdit_interval, returnPressed, this, &WinFlickerSetting::onSetMeasureInterval);
    connect(ui.lineEdit_dmin, returnPressed, this, &WinFlickerSetting::onSetDmin);
    for (RadioButton *radio : {ui.radioButton_numeric, ui.radioButton_ifs, ui.radioButton_cpf})
        connect(radio, clicked, this, &WinFlickerSetting::onSetDisplayType);
    connect(ui.comboBox_ifsMax, activated, this, &WinFlickerSetting::onSetIFSMax);
    connect(ui.checkBox_ifs_All, clicked, this, &WinFlickerSetting::onSetIFSAllSelected);
    // Without qAsConst the range loop could detach the Qt container and copy it.
    for (CheckBox *box : qAsConst(m_ifsBoxMap))
        connect(box, clicked, this, &WinFlickerSetting::onSetIFSSingleSelected);
    connect(ui.checkBox_cpf_All, clicked, this, &WinFlickerSetting::onSetCPFAllSelected);
    for (CheckBox *box : qAsConst(m_cpfBoxMap))
        connect(box, clicked, this, &WinFlickerSetting::onSetCPFSingleSelected);
    connect(ui.comboBox_cpf_All, activated, this, &WinFlickerSetting::onSetCPFALLSelecteElem);
    for (ComboBox *combo : qAsConst(m_cpfElemComboMap))
        connect(combo, activated, this, &WinFlickerSetting::onSetCPFSingleSelecteElem);
    for (LineEdit *field : qAsConst(m_cpfPeriodEditMap))
        connect(field, returnPressed, this, &WinFlickerSetting::onSetCPFSearchHistory);
    connect(ui.lineEdit_moveTo, returnPressed, this, &WinFlickerSetting::onMoveTo);
    for (RadioButton *radio :
         {ui.radioButton_elem1Item, ui.radioButton_elem2Item, ui.radioButton_elem3Item, ui.radioButton_elem4Item,
          ui.radioButton_elem5Item, ui.radioButton_elem6Item, ui.radioButton_elem7Item, ui.radioButton_elem8Item})
        connect(radio, clicked, this, &WinFlickerSetting::onSetDisplayElem);
    // These connections use the switch's own signal, which is why refreshFromModel has to take a
    // different way when it sets a switch.
    connect(ui.checkBox_dc, &Switch::switchState, this, &WinFlickerSetting::onSetDcLimitStatus);
    connect(ui.checkBox_dmax, &Switch::switchState, this, &WinFlickerSetting::onSetDmaxLimitStatus);
    connect(ui.checkBox_dt, &Switch::switchState, this, &WinFlickerSetting::onSetDtLimitStatus);
    connect(ui.checkBox_Pst, &Switch::switchState, this, &WinFlickerSetting::onSetPstLimitStatus);
    connect(ui.checkBox_Plt, &Switch::switchState, this, &WinFlickerSetting::onSetPltLimitStatus);
    connect(ui.lineEdit_dc, returnPressed, this, &WinFlickerSetting::onSetDcLimitValue);
    connect(ui.lineEdit_dmax, returnPressed, this, &WinFlickerSetting::onSetDmaxLimitValue);
    connect(ui.lineEdit_dtTime, returnPressed, this, &WinFlickerSetting::onSetDtLimitValue);
    connect(ui.lineEdit_dtVoltThreshold, returnPressed, this, &WinFlickerSetting::onSetVoltThreshold);
    connect(ui.lineEdit_Pst, returnPressed, this, &WinFlickerSetting::onSetPstLimitValue);
    connect(ui.lineEdit_Plt, returnPressed, this, &WinFlickerSetting::onSetPltLimitValue);

    // This is checked once, during construction. A model created later is not connected here.
    if (Flicker *model = flicker())
        connectModel(model);
    else
        qWarning("The flicker settings page was built before the flicker model; it follows no model signal.");
}

void WinFlickerSetting::connectModel(GcfgDataFlicker *model)
{
    connect(model, &Flicker::sigElementUpdate, this, &WinFlickerSetting::onElementUpdate);
    connect(model, &Flicker::sigUpdateCPFPeriod, this, &WinFlickerSetting::slotUpdateCPFPeriod);
    connect(model, &Flicker::sigUpdateMoveTo, this, &WinFlickerSetting::slotUpdateMoveTo);
    // Two signals with similar names take different ways: sigStatusChanged leads to the handling
    // of completed periods, sigStatueChange to the opening and closing of the parameter controls.
    connect(model, &Flicker::sigStatusChanged, this, &WinFlickerSetting::onFlickerCompleted);
    connect(model, &Flicker::sigDmaxFinished24, this, &WinFlickerSetting::onDmaxCompleted);
    connect(model, &Flicker::sigReady, this, &WinFlickerSetting::onDmaxReady);
    connect(model, &Flicker::sigUserReset, this, &WinFlickerSetting::onUserReset);
    connect(model, &Flicker::sigStatueChange, this, &WinFlickerSetting::onStatusChanged);
}

// Copies the model's state into the controls and also into the last accepted values. Both must
// change together, or Return in an emptied field would bring back a number from before the
// refresh. Nothing is written to the model here.
void WinFlickerSetting::refreshFromModel()
{
    Flicker *model = flicker();
    if (!model)
        return;
    Ui_WinFlickerSetting &ui = *m_ui;
    const std::array<CheckBox *, ElementCount> elementBoxes = {ui.checkBox_elem1, ui.checkBox_elem2, ui.checkBox_elem3,
                                                               ui.checkBox_elem4, ui.checkBox_elem5, ui.checkBox_elem6,
                                                               ui.checkBox_elem7, ui.checkBox_elem8};
    const std::array<RadioButton *, ElementCount> elementItems = {
        ui.radioButton_elem1Item, ui.radioButton_elem2Item, ui.radioButton_elem3Item, ui.radioButton_elem4Item,
        ui.radioButton_elem5Item, ui.radioButton_elem6Item, ui.radioButton_elem7Item, ui.radioButton_elem8Item};

    const quint32 present = presentElements();
    // The two maps are rebuilt to hold present elements only. Loops over them skip hidden
    // controls, and a lookup for an absent element gives null.
    m_measuredElemBoxMap.clear();
    m_displayElemBtnMap.clear();
    for (int element = 0; element < ElementCount; ++element) {
        const bool shown = isPresent(present, element);
        if (shown) {
            m_measuredElemBoxMap.insert(element, elementBoxes[element]);
            m_displayElemBtnMap.insert(element, elementItems[element]);
        }
        elementBoxes[element]->setVisible(shown);
        elementItems[element]->setVisible(shown);
    }

    const bool flickerMode = model->getMeasureMode() == Flicker::FlickerMode;
    (flickerMode ? ui.radioButton_flicker : ui.radioButton_dmax)->setChecked(true);
    // Count and interval belong to flicker mode, so they stay closed in dmax mode even while
    // parameters may be edited.
    ui.lineEdit_count->setEnabled(flickerMode && m_editable);
    ui.lineEdit_interval->setEnabled(flickerMode && m_editable);

    m_measuredMask = int(model->getElmMeasured());
    for (auto it = m_measuredElemBoxMap.cbegin(); it != m_measuredElemBoxMap.cend(); ++it) {
        // Mask 0b101 ticks elements 0 and 2. An element can be chosen for display only while it is
        // measured, so its radio button opens and closes with the tick.
        const bool measured = m_measuredMask & (1 << it.key());
        it.value()->setChecked(measured);
        m_displayElemBtnMap.value(it.key())->setEnabled(measured);
    }

    // The value is shown in automatic mode too, though its field is then closed; it is ready when
    // the user changes to the set mode.
    m_unValue = model->getUnValue();
    ui.lineEdit_unSetting->setText(decimalText(m_unValue));
    if (model->getUnMode() == 0) {
        ui.radioButton_auto->setChecked(true);
        ui.lineEdit_unSetting->setEnabled(false);
    } else {
        ui.radioButton_set->setChecked(true);
        ui.lineEdit_unSetting->setEnabled(m_editable);
    }

    (model->getFreq() == 0 ? ui.radioButton_freq50 : ui.radioButton_freq60)->setChecked(true);

    m_count = model->getCount();
    ui.lineEdit_count->setText(QString::number(m_count));
    m_interval = model->getInterval();
    ui.lineEdit_interval->setText(QString::number(m_interval));
    // A model fraction of 0.004 is shown as 0.40. onSetDmin divides by the same factor on the way
    // back.
    m_dminPercent = PercentPerFraction * model->getDminThreshold();
    ui.lineEdit_dmin->setText(decimalText(m_dminPercent));

    // The position is the model's display type number, so the order must match the array in
    // onSetDisplayType. A number outside the array leaves the present choice as it is.
    const std::array<RadioButton *, 3> displayTypes = {ui.radioButton_numeric, ui.radioButton_ifs, ui.radioButton_cpf};
    const int displayType = model->getDisplayType();
    if (displayType >= 0 && displayType < int(displayTypes.size()))
        displayTypes[displayType]->setChecked(true);

    ui.comboBox_ifsMax->setText(QString::number(model->getIFSMax()));

    m_ifsMask = int(model->getIFSDisMask());
    // The "All" box is ticked only when the mask equals the full mask exactly; one graph less
    // clears it.
    ui.checkBox_ifs_All->setChecked(m_ifsMask == AllIfsMask);
    for (auto it = m_ifsBoxMap.cbegin(); it != m_ifsBoxMap.cend(); ++it)
        it.value()->setChecked(m_ifsMask & (1 << it.key()));
    m_cpfMask = int(model->getCPFDisMask());
    ui.checkBox_cpf_All->setChecked(m_cpfMask == AllCpfMask);
    for (auto it = m_cpfBoxMap.cbegin(); it != m_cpfBoxMap.cend(); ++it)
        it.value()->setChecked(m_cpfMask & (1 << it.key()));

    // Fills the whole array of accepted periods, one per graph. The fields open only after a
    // completed measurement, because before that there is no finished period to look up.
    model->getCPFPeriods(m_cpfPeriods);
    const bool completed = model->measureCompleted();
    for (auto it = m_cpfPeriodEditMap.cbegin(); it != m_cpfPeriodEditMap.cend(); ++it) {
        it.value()->setText(QString::number(m_cpfPeriods[it.key()]));
        it.value()->setEnabled(completed);
    }

    ui.lineEdit_moveTo->setText(QString::number(m_moveIndex));
    // The same test as in onDmaxReady: moving to a period needs dmax mode and the ready state.
    ui.lineEdit_moveTo->setEnabled(!flickerMode && model->getMeasureStatus() == Flicker::StateReady);

    const int displayed = model->checkDisplayElement();
    if (displayed >= 0 && displayed < ElementCount) {
        // If the model's element is not present, the lowest present one is ticked instead: with
        // mask 0b0110 and element 0 displayed, element 1 is ticked. This changes the button only,
        // not the model.
        const int shownElement = isPresent(present, displayed) ? displayed : lowestPresent(present);
        if (shownElement >= 0)
            elementItems[shownElement]->setChecked(true);
    }

    struct LimitRow
    {
        Switch *judgeSwitch;
        LineEdit *field;
        bool judged;
    };
    m_dcLimit = model->getDcLimit();
    m_dmaxLimit = model->getDmaxLimit();
    m_dtLimit = model->getDtLimit();
    m_voltThreshold = model->getOverflowThreshold();
    m_pstLimit = model->getPstLimit();
    m_pltLimit = model->getPltLimit();
    ui.lineEdit_dc->setText(decimalText(m_dcLimit));
    ui.lineEdit_dmax->setText(decimalText(m_dmaxLimit));
    ui.lineEdit_dtTime->setText(QString::number(m_dtLimit));
    ui.lineEdit_Pst->setText(decimalText(m_pstLimit));
    ui.lineEdit_Plt->setText(decimalText(m_pltLimit));
    // QAbstractButton::setChecked, so that no switch reports a change back.
    for (const LimitRow &row : {LimitRow{ui.checkBox_dc, ui.lineEdit_dc, model->getJudgeDcOn()},
                                LimitRow{ui.checkBox_dmax, ui.lineEdit_dmax, model->getJudgeDmaxOn()},
                                LimitRow{ui.checkBox_dt, ui.lineEdit_dtTime, model->getJudgeDtOn()},
                                LimitRow{ui.checkBox_Pst, ui.lineEdit_Pst, model->getJudgePstOn()},
                                LimitRow{ui.checkBox_Plt, ui.lineEdit_Plt, model->getJudgePltOn()}}) {
        row.judgeSwitch->QPushButton::setChecked(row.judged);
        // A limit can be typed only when its judgement is on and parameters may be edited.
        row.field->setEnabled(row.judged && m_editable);
    }
    ui.lineEdit_dtVoltThreshold->setText(decimalText(m_voltThreshold));
    // The threshold has no switch of its own, so only m_editable decides.
    ui.lineEdit_dtVoltThreshold->setEnabled(m_editable);
}

void WinFlickerSetting::retranslate()
{
    m_ui->retranslateUi(contentWidget);
    setTitle(tr("Flicker Setting"));
}

// Refills the graph lists and the "ALL" list from the elements now present and selects the stored
// choices again. It runs at construction and whenever the model reports an element update.
void WinFlickerSetting::updateElementCombos()
{
    const quint32 present = presentElements();
    const auto fill = [present](ComboBox *combo, int graphNumber) {
        // Cleared first, since a refill would otherwise append the elements a second time.
        combo->clear();
        for (int element = 0; element < ElementCount; ++element) {
            if (isPresent(present, element))
                combo->addItem(QString::fromLatin1(ElementTextFormat).arg(element + 1), element);
        }
        // The stored choice is an element; an absent one falls back to the first item.
        const int stored = storedSetting(graphKey(FlickerKeys::CpfGraphElementFormat, graphNumber), 0).toInt();
        // An item's position is not its element once one is absent. With elements 1 and 3 present
        // the items are "Element2" and "Element4"; a stored 3 gives item 1, while a stored 0 is
        // absent and gives item 0. The maximum on the next line guards against findData returning
        // -1.
        const int item = isPresent(present, stored) ? combo->findData(stored) : 0;
        combo->setCurrentIndex(qMax(item, 0));
    };
    // Graph index 0 has its choice stored under number 1, which leaves number 0 free for the "ALL"
    // list.
    for (auto it = m_cpfElemComboMap.cbegin(); it != m_cpfElemComboMap.cend(); ++it)
        fill(it.value(), it.key() + 1);
    fill(m_ui->comboBox_cpf_All, AllGraphsNumber);
}

// Reads the element from the item's data, not from its position. An index without an item yields
// an invalid QVariant, the conversion fails and the result is -1.
int WinFlickerSetting::elementOfItem(const ComboBox *combo, int index)
{
    bool ok = false;
    const int element = combo->itemData(index).toInt(&ok);
    return ok ? element : -1;
}

// Covers the measurement parameters and limits. The graph choices, the displayed element, the
// period fields and the move field are left out, so they are not locked by a running measurement
// through this method.
void WinFlickerSetting::setParameterControlsEnabled(bool on)
{
    Ui_WinFlickerSetting &ui = *m_ui;
    // The list names its type because the controls have different classes, from which no common
    // type could be deduced.
    for (QWidget *control : std::initializer_list<QWidget *>{
             ui.radioButton_flicker, ui.radioButton_dmax,   ui.checkBox_elem1,     ui.checkBox_elem2,
             ui.checkBox_elem3,      ui.checkBox_elem4,     ui.checkBox_elem5,     ui.checkBox_elem6,
             ui.checkBox_elem7,      ui.checkBox_elem8,     ui.radioButton_auto,   ui.radioButton_set,
             ui.lineEdit_unSetting,  ui.radioButton_freq50, ui.radioButton_freq60, ui.lineEdit_count,
             ui.lineEdit_interval,   ui.lineEdit_dmin,      ui.checkBox_dc,        ui.lineEdit_dc,
             ui.checkBox_dmax,       ui.lineEdit_dmax,      ui.checkBox_dt,        ui.lineEdit_dtVoltThreshold,
             ui.lineEdit_dtTime,     ui.checkBox_Pst,       ui.lineEdit_Pst,       ui.checkBox_Plt,
             ui.lineEdit_Plt})
        control->setEnabled(on);
}

// Changes the fields only. The accepted periods, the model and the stored settings keep their
// values.
void WinFlickerSetting::showCpfPeriodsReset()
{
    for (LineEdit *field : cpfPeriodFields()) {
        field->setText(QString::number(FirstPeriod));
        field->setEnabled(false);
    }
}

void WinFlickerSetting::enableCpfPeriodFields(bool on)
{
    for (LineEdit *field : cpfPeriodFields())
        field->setEnabled(on);
}

// --- Run control ------------------------------------------------------------

void WinFlickerSetting::onInit()
{
    setParameterControlsEnabled(false);
}

void WinFlickerSetting::onStart()
{
    // The move field is not among the parameter controls and has to be closed on its own.
    // onDmaxReady or onDmaxCompleted opens it again.
    setParameterControlsEnabled(false);
    m_ui->lineEdit_moveTo->setEnabled(false);
}

void WinFlickerSetting::onReset()
{
    // Opens the parameters and shows period 1 in the graph fields, without touching the stored
    // periods; onUserReset is the one that overwrites those.
    setParameterControlsEnabled(true);
    showCpfPeriodsReset();
}

void WinFlickerSetting::onStatusChanged()
{
    // Parameters may be changed only in the reset state. The result is kept in m_editable, so that
    // a later refreshFromModel opens the same fields.
    m_editable = flicker()->getMeasureStatus() == Flicker::StateReset;
    setParameterControlsEnabled(m_editable);
}

void WinFlickerSetting::onUserReset()
{
    showCpfPeriodsReset();
    // The stored periods are overwritten as well, otherwise slotUpdateCPFPeriod would bring the
    // old ones back after the next completed measurement.
    for (int graph = 0; graph < CpfGraphCount; ++graph)
        Settings::instance()->setValue(graphKey(FlickerKeys::FlickerCpfPeriodFormat, graph + 1), FirstPeriod);
    m_moveIndex = FirstPeriod;
    m_ui->lineEdit_moveTo->setText(QString::number(m_moveIndex));
    m_ui->lineEdit_moveTo->setEnabled(false);
    m_editable = true;
}

void WinFlickerSetting::onDmaxReady()
{
    Flicker *model = flicker();
    // Mode and state are both checked, since the signal alone does not show that there is a dmax
    // period to move to.
    if (model->getMeasureMode() == Flicker::DmaxMode && model->getMeasureStatus() == Flicker::StateReady)
        m_ui->lineEdit_moveTo->setEnabled(true);
}

// Moves the graphs to the last period once a measurement is complete, then queries the data once.
// keepAccepted decides whether m_cpfPeriods follows. If it does not, onSetCPFSearchHistory goes on
// comparing with the older periods, so Return on the shown number can still be applied.
void WinFlickerSetting::takeCompletedPeriods(bool keepAccepted)
{
    Flicker *model = flicker();
    int stored[CpfGraphCount] = {};
    model->getCPFPeriods(stored);
    // Without a completed measurement the fields are closed and neither the model nor the
    // instrument is told anything.
    if (!model->measureCompleted()) {
        enableCpfPeriodFields(false);
        return;
    }
    // Tested before the index is used on the stored periods. With no valid displayed element, the
    // fields and periods stay as they are.
    const int displayed = model->checkDisplayElement();
    if (displayed < 0 || displayed >= ElementCount)
        return;
    enableCpfPeriodFields(true);
    // Every graph moves to the last period, which the model keeps at the
    // displayed element's index.
    const int period = stored[displayed];
    // With element 2 displayed and stored[2] equal to 7, the graphs are all set to period 7.
    for (auto it = m_cpfPeriodEditMap.cbegin(); it != m_cpfPeriodEditMap.cend(); ++it) {
        model->setCPFPeriod(it.key(), period);
        it.value()->setText(QString::number(period));
        if (keepAccepted)
            m_cpfPeriods[it.key()] = period;
    }
    // Sent after the loop, so one query follows the changes to all graphs.
    ConnectManager::instance()->sendCommand(QString::fromLatin1(FlickerCommands::IfsDataQuery));
}

void WinFlickerSetting::onFlickerCompleted()
{
    takeCompletedPeriods(true);
}

void WinFlickerSetting::onDmaxCompleted()
{
    // The accepted periods are left alone here, unlike after a flicker measurement. The move field
    // opens even when the helper returned early.
    takeCompletedPeriods(false);
    m_ui->lineEdit_moveTo->setEnabled(true);
}

void WinFlickerSetting::slotUpdateCPFPeriod(bool isConnected)
{
    Flicker *model = flicker();
    if (!isConnected || !model->measureCompleted())
        return;
    // The model indexes its curve store with the period: a stored one is
    // held to what the field would accept.
    const int maximum = maximumCpfPeriod();
    // The maximum is taken once before the loop. In flicker mode with a count of 12, a stored 30
    // becomes 12 and a stored 0 becomes 1.
    for (int graph = 0; graph < CpfGraphCount; ++graph) {
        const int stored = storedSetting(graphKey(FlickerKeys::FlickerCpfPeriodFormat, graph + 1), FirstPeriod).toInt();
        m_cpfPeriods[graph] = clampInt(stored, FirstPeriod, maximum);
        model->setCPFPeriod(graph, m_cpfPeriods[graph]);
    }
}

void WinFlickerSetting::slotUpdateMoveTo(bool isConnected)
{
    // Every count record of a completed measurement comes here: the stored
    // period is read only when it is going to be applied.
    Flicker *model = flicker();
    if (!isConnected || !model->isMoveMode() || !model->measureCompleted())
        return;
    const int stored = storedSetting(QString::fromLatin1(FlickerKeys::MoveIndex), FirstPeriod).toInt();
    // The stored period goes through the field, so onMoveTo applies the same parsing and limits as
    // for a typed one. The signal follows afterwards, when m_moveIndex has its final value.
    m_ui->lineEdit_moveTo->setText(QString::number(stored));
    onMoveTo();
    emit sigPeriodToMoveChanged();
}

void WinFlickerSetting::onElementUpdate()
{
    updateElementCombos();
}

// --- Measurement settings ---------------------------------------------------

void WinFlickerSetting::onSetMeasureMode()
{
    Ui_WinFlickerSetting &ui = *m_ui;
    if (ui.radioButton_flicker->isChecked()) {
        ui.lineEdit_count->setEnabled(true);
        ui.lineEdit_interval->setEnabled(true);
        // Moving to a period is a dmax function. The other branch does not open the field, because
        // it has to wait for the ready or completed signal.
        ui.lineEdit_moveTo->setEnabled(false);
        flicker()->setMeasureMode(Flicker::FlickerMode);
    } else if (ui.radioButton_dmax->isChecked()) {
        ui.lineEdit_count->setEnabled(false);
        ui.lineEdit_interval->setEnabled(false);
        flicker()->setMeasureMode(Flicker::DmaxMode);
    }
}

// Records the tick in the model and the mask, and makes sure that switching off the displayed
// element hands the display to another one. The sender identifies the element; a sender that is
// not in the map gives -1 and is ignored.
void WinFlickerSetting::onSetMeasureElems(bool state)
{
    const int element = m_measuredElemBoxMap.key(qobject_cast<CheckBox *>(sender()), -1);
    if (element < 0)
        return;
    Flicker *model = flicker();
    model->setElmMeasured(element, state);
    RadioButton *item = m_displayElemBtnMap.value(element);
    item->setEnabled(state);
    if (state) {
        m_measuredMask |= 1 << element;
        return;
    }
    m_measuredMask &= ~(1 << element);
    // If some other element is displayed, the display needs no change and the work is done.
    if (!item->isChecked())
        return;
    // The displayed element is no longer measured: another one takes its place.
    item->setAutoExclusive(false);
    // Qt refuses to uncheck the checked button of an auto-exclusive set, so this works only while
    // the property is off. It is restored right after, so that checking the next button clears the
    // others again.
    item->setChecked(false);
    item->setAutoExclusive(true);
    int next = 0;
    // The last measured element was switched off: the user is warned and the lowest present
    // element is switched on. With only element 0 present, that is the very one just unticked. The
    // maximum keeps a -1 from lowestPresent out of the shift below.
    if (m_measuredMask == 0) {
        MessageBoxInfo::instance()->showMessage(tr("Warning"), tr("A valid channel is required!"),
                                                MessageBoxInfo::Information, nullptr, QString());
        next = qMax(lowestPresent(presentElements()), 0);
        m_measuredMask |= 1 << next;
    } else {
        // Other elements are still measured, so the first ticked box the map yields is taken. The
        // box just unticked cannot be found again.
        for (auto it = m_measuredElemBoxMap.cbegin(); it != m_measuredElemBoxMap.cend(); ++it) {
            if (it.value()->isChecked()) {
                next = it.key();
                break;
            }
        }
    }
    if (CheckBox *nextBox = m_measuredElemBoxMap.value(next))
        nextBox->setChecked(true);
    // Setting the box from code emits no clicked signal, so the model has to be told here.
    model->setElmMeasured(next, true);
    if (RadioButton *nextItem = m_displayElemBtnMap.value(next)) {
        nextItem->setChecked(true);
        nextItem->setEnabled(true);
    }
    // Comes last, when the new element is already marked as measured in the model.
    model->setElmDisplayed(next);
}

void WinFlickerSetting::onSetUnMode()
{
    if (m_ui->radioButton_auto->isChecked()) {
        // The model knows the mode as a number: 0 is automatic, 1 uses the typed value.
        // refreshFromModel reads it the same way.
        flicker()->setUnMode(0);
        m_ui->lineEdit_unSetting->setEnabled(false);
    } else if (m_ui->radioButton_set->isChecked()) {
        flicker()->setUnMode(1);
        m_ui->lineEdit_unSetting->setEnabled(true);
    }
}

void WinFlickerSetting::onSetUnValue()
{
    applyDecimal(m_ui->lineEdit_unSetting, m_unValue, UnMin, UnMax, &Flicker::setUnValue);
}

void WinFlickerSetting::onSetFrequency()
{
    // The model takes an index, not hertz: 0 for the 50 button and 1 for the 60 button.
    if (m_ui->radioButton_freq50->isChecked())
        flicker()->setFreq(0);
    else if (m_ui->radioButton_freq60->isChecked())
        flicker()->setFreq(1);
}

void WinFlickerSetting::onSetMeasureCount()
{
    applyInteger(m_ui->lineEdit_count, m_count, CountMin, CountMax, &Flicker::setCount);
}

void WinFlickerSetting::onSetMeasureInterval()
{
    LineEdit *field = m_ui->lineEdit_interval;
    // Oddness is tested before the range, so 901 is refused and not clamped to 900, while 1000
    // becomes 900 and 30 becomes 60. Comparing with 0 also catches negative odd numbers, whose
    // remainder in C++ is -1.
    if (!field->text().isEmpty() && field->text().toInt() % 2 != 0) {
        // The instrument observes in steps of two seconds: an odd interval is refused.
        field->setText(QString::number(m_interval));
        return;
    }
    applyInteger(field, m_interval, IntervalMin, IntervalMax, &Flicker::setInterval);
}

void WinFlickerSetting::onSetDmin()
{
    // Typed in percent, kept by the model as a fraction.
    applyDecimal(m_ui->lineEdit_dmin, m_dminPercent, DminMinPercent, DminMaxPercent,
                 [](Flicker *model, double percent) { model->setDminThreshold(percent / PercentPerFraction); });
}

// --- Graphic settings -------------------------------------------------------

void WinFlickerSetting::onSetDisplayType()
{
    const std::array<RadioButton *, 3> displayTypes = {m_ui->radioButton_numeric, m_ui->radioButton_ifs,
                                                       m_ui->radioButton_cpf};
    // The position of the checked button is the type number given to the model.
    for (int type = 0; type < int(displayTypes.size()); ++type) {
        if (displayTypes[type]->isChecked()) {
            flicker()->setDisplayType(type);
            return;
        }
    }
}

void WinFlickerSetting::onSetIFSMax(int index)
{
    // The list position selects the number: item 3 gives 1000. The combo box must therefore offer
    // its items in the order of IfsMaxChoices.
    if (index < 0 || index >= int(std::size(IfsMaxChoices)))
        return;
    flicker()->setIFSMax(IfsMaxChoices[index]);
}

void WinFlickerSetting::onSetIFSAllSelected(bool state)
{
    for (CheckBox *box : qAsConst(m_ifsBoxMap))
        box->setChecked(state);
    // The mask is set along with the boxes, because the single-graph slot works out the "All" tick
    // from it. The model gets one call for all graphs.
    m_ifsMask = state ? AllIfsMask : 0;
    flicker()->setIFSDisplayedAll(state);
}

void WinFlickerSetting::onSetIFSSingleSelected(bool state)
{
    const int graph = m_ifsBoxMap.key(qobject_cast<CheckBox *>(sender()), -1);
    if (graph < 0)
        return;
    flicker()->setIFSDisplayed(graph, state);
    if (state)
        m_ifsMask |= 1 << graph;
    else
        m_ifsMask &= ~(1 << graph);
    // Unticking graph 2 clears bit 2 and with it the "All" tick; ticking the last missing graph
    // brings it back.
    m_ui->checkBox_ifs_All->setChecked(m_ifsMask == AllIfsMask);
}

void WinFlickerSetting::onSetCPFAllSelected(bool state)
{
    for (CheckBox *box : qAsConst(m_cpfBoxMap))
        box->setChecked(state);
    m_cpfMask = state ? AllCpfMask : 0;
    flicker()->setCPFDisplayedAll(state);
}

void WinFlickerSetting::onSetCPFSingleSelected(bool state)
{
    const int graph = m_cpfBoxMap.key(qobject_cast<CheckBox *>(sender()), -1);
    if (graph < 0)
        return;
    flicker()->setCPFDisplayed(graph, state);
    if (state)
        m_cpfMask |= 1 << graph;
    else
        m_cpfMask &= ~(1 << graph);
    // Follows the mask, not the boxes, so the mask has to be updated first.
    m_ui->checkBox_cpf_All->setChecked(m_cpfMask == AllCpfMask);
}

void WinFlickerSetting::onSetCPFALLSelecteElem(int elem)
{
    // Every list holds the same present elements, so the item is the same in all.
    const int element = elementOfItem(m_ui->comboBox_cpf_All, elem);
    if (element < 0)
        return;
    // Setting the index from code does not emit activated, so onSetCPFSingleSelecteElem does not
    // run for each list and the model is told once below.
    for (ComboBox *combo : qAsConst(m_cpfElemComboMap))
        combo->setCurrentIndex(elem);
    flicker()->setCPFElementAll(element);
}

void WinFlickerSetting::onSetCPFSingleSelecteElem(int elem)
{
    auto *combo = qobject_cast<ComboBox *>(sender());
    const int graph = m_cpfElemComboMap.key(combo, -1);
    // The item is read only after the sender was found in the map, so a null combo box is never
    // dereferenced.
    const int element = graph < 0 ? -1 : elementOfItem(combo, elem);
    if (element < 0)
        return;
    flicker()->setCPFElement(graph, element);
}

// The highest period a graph may show: a fixed number in dmax mode, the number of periods set by
// the user in flicker mode. Both the typed and the stored periods are limited by it.
int WinFlickerSetting::maximumCpfPeriod() const
{
    Flicker *model = flicker();
    return model->getMeasureMode() == Flicker::DmaxMode ? DmaxPeriodCount : model->getCount();
}

void WinFlickerSetting::onSetCPFSearchHistory()
{
    auto *field = qobject_cast<LineEdit *>(sender());
    const int graph = m_cpfPeriodEditMap.key(field, -1);
    if (graph < 0)
        return;
    // The field raises Return a second time for one key press on the text the
    // first run showed: that period is applied already, and the model would
    // send it again.
    if (field->text() == field->lastText() && field->text() == QString::number(m_cpfPeriods[graph]))
        return;
    // An empty or unreadable text counts as 0 and becomes period 1. With a count of 12, typing 20
    // gives 12.
    const int period = clampInt(field->text().toInt(), FirstPeriod, maximumCpfPeriod());
    m_cpfPeriods[graph] = period;
    flicker()->setCPFPeriod(graph, period);
    field->setText(QString::number(period));
}

// An empty field gets the last period back. Text that is no integer, or one too large for int,
// changes nothing and stays visible. A number is passed to applyMoveIndex, and the model is told
// only if that accepts it.
void WinFlickerSetting::onMoveTo()
{
    LineEdit *field = m_ui->lineEdit_moveTo;
    if (field->text().isEmpty()) {
        field->setText(QString::number(m_moveIndex));
        return;
    }
    bool parsed = false;
    const int value = field->text().toInt(&parsed);
    if (!parsed)
        return;
    if (applyMoveIndex(value))
        flicker()->setMoveIndex(m_moveIndex);
    else
        field->setText(QString::number(m_moveIndex));
}

// Limits the wanted period to those the displayed element has reached and shows it. With five
// periods reached, 9 becomes 5 and 0 becomes 1. On false, m_moveIndex is unchanged and the caller
// restores the text.
bool WinFlickerSetting::applyMoveIndex(int value)
{
    Flicker *model = flicker();
    const int displayed = model->checkDisplayElement();
    if (displayed < 0 || displayed >= ElementCount)
        return false;
    // No period has run yet: there is nothing to move to.
    const int progress = model->getDmaxCount(displayed);
    // This also keeps the clamp below valid, since its upper bound is then at least 1.
    if (progress < FirstPeriod)
        return false;
    m_moveIndex = clampInt(value, FirstPeriod, progress);
    m_ui->lineEdit_moveTo->setText(QString::number(m_moveIndex));
    return true;
}

// --- Item tab ---------------------------------------------------------------

void WinFlickerSetting::onSetDisplayElem()
{
    // The map holds present elements only, so a sender outside it gives -1 and the model keeps its
    // displayed element.
    const int element = m_displayElemBtnMap.key(qobject_cast<RadioButton *>(sender()), -1);
    if (element >= 0)
        flicker()->setElmDisplayed(element);
}

void WinFlickerSetting::onSetDcLimitStatus()
{
    applyJudgeSwitch(m_ui->checkBox_dc, m_ui->lineEdit_dc, &Flicker::setJudgeDcOn);
}

void WinFlickerSetting::onSetDmaxLimitStatus()
{
    applyJudgeSwitch(m_ui->checkBox_dmax, m_ui->lineEdit_dmax, &Flicker::setJudgeDmaxOn);
}

void WinFlickerSetting::onSetDtLimitStatus()
{
    // The switch controls the time limit's field only; the voltage threshold field is not tied to
    // it.
    applyJudgeSwitch(m_ui->checkBox_dt, m_ui->lineEdit_dtTime, &Flicker::setJudgeDtOn);
}

void WinFlickerSetting::onSetPstLimitStatus()
{
    applyJudgeSwitch(m_ui->checkBox_Pst, m_ui->lineEdit_Pst, &Flicker::setJudgePstOn);
}

void WinFlickerSetting::onSetPltLimitStatus()
{
    applyJudgeSwitch(m_ui->checkBox_Plt, m_ui->lineEdit_Plt, &Flicker::setJudgePltOn);
}

void WinFlickerSetting::onSetDcLimitValue()
{
    applyDecimal(m_ui->lineEdit_dc, m_dcLimit, PercentLimitMin, PercentLimitMax, &Flicker::setDcLimit);
}

void WinFlickerSetting::onSetDmaxLimitValue()
{
    applyDecimal(m_ui->lineEdit_dmax, m_dmaxLimit, PercentLimitMin, PercentLimitMax, &Flicker::setDmaxLimit);
}

void WinFlickerSetting::onSetDtLimitValue()
{
    // The only limit kept as a whole number; the others are decimals.
    applyInteger(m_ui->lineEdit_dtTime, m_dtLimit, DtLimitMin, DtLimitMax, &Flicker::setDtLimit);
}

void WinFlickerSetting::onSetPstLimitValue()
{
    applyDecimal(m_ui->lineEdit_Pst, m_pstLimit, SeverityLimitMin, SeverityLimitMax, &Flicker::setPstLimit);
}

void WinFlickerSetting::onSetPltLimitValue()
{
    applyDecimal(m_ui->lineEdit_Plt, m_pltLimit, SeverityLimitMin, SeverityLimitMax, &Flicker::setPltLimit);
}

void WinFlickerSetting::onSetVoltThreshold()
{
    // Uses the percent range of the dc and dmax limits, 1.00 to 99.99.
    applyDecimal(m_ui->lineEdit_dtVoltThreshold, m_voltThreshold, PercentLimitMin, PercentLimitMax,
                 &Flicker::setOverflowThreshold);
}
