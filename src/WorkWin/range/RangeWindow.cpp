/*
 * Shows the wiring, range, sensor and scaling settings in a table with one column per element, and
 * answers questions about ranges and ratios from other parts of the program. The constructor
 * builds the table, connects it and then registers the window as the current one; refreshWindow
 * fills the columns from RangeWindowData. During measurement, reported auto ranges arrive in
 * onAutoRangeValueChanged, which updates the box, stores the range index and announces a changed
 * range. Storing, integration and the measuring modes lock the whole table through
 * integStoreState. Ratios and crest factors come from the element's board configuration, most
 * other values from the stored settings.
 */
#include "RangeWindow.h"

#include "CycleMeasure.h"
#include "GPowerAnalyzer.h"
#include "GcfgDataFlicker.h"
#include "GcfgDataIecHarmonic.h"
#include "GcfgDataInteg.h"
#include "GcfgDataLVRT.h"
#include "GcfgDataMeasure.h"
#include "GcfgStoreSetting.h"
#include "GsysElementNormal.h"
#include "MessageBoxInfo.h"
#include "RangeTableControls.h"
#include "RangeWindowForm.h"
#include "RangeWindowSupport.h"
#include "SettingsAccess.h"
#include "SettingsKeys.h"
#include "config/MeasureCommands.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>

#include <cmath>

using namespace RangeWindowSupport;

namespace {
// Set by the constructor and cleared by the destructor, so it is null while no window exists.
RangeWindow *g_rangeWindow = nullptr;

// A crest factor this close to 3 doubles the axis ranges.
constexpr double AxisDoublingCrest = 3.0;
// The crest factor is held as a float, so it is compared with a tolerance rather than for
// equality.
constexpr double CrestTolerance = 1e-7;
// Range values below one unit are shown in thousandths.
constexpr double MilliFactor = 1000.0;
constexpr int RatioDecimals = 4;
constexpr int PhaseDecimals = 2;
constexpr double RatioBottom = 0.0001;
constexpr double RatioTop = 99999.9999;
constexpr double PhaseBound180 = 180.0;
constexpr double PhaseTop360 = 360.0;
constexpr int Degree180 = 180;
constexpr int Degree360 = 360;

// Cell margins of the controls; the 28-px switch sits a little lower, still
// ending inside its 45-px row above the bottom margin.
constexpr int CellMarginLeft = 4;
constexpr int CellMarginTop = 12;
// 13 above, 28 for the switch and 4 below make 45, the full height of the tall row.
constexpr int SwitchCellMarginTop = 13;
constexpr int CellMarginRight = 5;
constexpr int CellMarginBottom = 4;
constexpr int TallRowHeight = 45;

// Measure modes that refuse the auto range: the flicker and cycle windows.
constexpr quint32 FlickerMeasureMode = 7;
constexpr quint32 CycleMeasureMode = 14;
// Unlike the other states isLocked asks for, which are idle at 0, this one is idle at 1; a state
// of 0 therefore locks the window too.
constexpr int IecIdleState = 1;

// How many wiring names the wiring box offers for 1, 2 and 3 or more elements.
constexpr int OneElementWirings = 1;
constexpr int TwoElementWirings = 3;

// Sync sources by index: U1, I1 ... U8, I8, then the external clock and none.
constexpr int SyncSourceCount = 2 * ElementCount + 2;
// Even indexes are voltages and odd ones currents: index 5 gives 'I' and 5 / 2 + 1 = 3, so "I3".
// After the eight pairs, 16 is "EXT" and 17 "NONE". The function does not check its range;
// alignGroupSyncSource does that first.
QString syncSourceName(int index)
{
    if (index < 2 * ElementCount)
        return QStringLiteral("%1%2").arg(QLatin1Char(index % 2 ? 'I' : 'U')).arg(index / 2 + 1);
    return index == 2 * ElementCount ? QStringLiteral("EXT") : QStringLiteral("NONE");
}

// Keys of one per-element setting, formatted once in the store's lower case,
// for the auto-range path that runs on every data update.
using ElementKeys = std::array<QString, ElementCount>;
ElementKeys elementKeys(QLatin1String format)
{
    ElementKeys keys;
    for (int e = 0; e < ElementCount; ++e)
        keys[std::size_t(e)] = elementKey(format, e).toLower();
    return keys;
}

// The three tables are built on the first call and live until the program ends, so the returned
// reference can be kept. isExt counts only for a current; for a voltage it is ignored.
const ElementKeys &rangeIndexKeys(bool isVoltage, bool isExt)
{
    static const ElementKeys voltage = elementKeys(SettingsKeys::ElementURangeIndexFormat);
    static const ElementKeys current = elementKeys(SettingsKeys::ElementIRangeIndexFormat);
    static const ElementKeys sensor = elementKeys(SettingsKeys::ElementIRangeIndexExtFormat);
    return isVoltage ? voltage : isExt ? sensor : current;
}

GPowerAnalyzer *analyzer()
{
    return GPowerAnalyzer::instance();
}

// Bit e of the mask stands for element e: a mask of 5 means elements 0 and 2. The index test comes
// first because shifting by a negative or too large count is undefined.
bool isInstalled(int element)
{
    return isElementIndex(element) && (analyzer()->elementMask() & (1u << element));
}

// The result points into the analyzer's element object and is not a copy. It is null for an index
// out of range or an element without an object, so callers have to test it.
const ELEMENT_BOARD_CONFIG_TYPE *boardOf(int element)
{
    if (!isElementIndex(element))
        return nullptr;
    const GsysElementNormal *object = analyzer()->elementObject(element);
    return object ? &object->boardConfig : nullptr;
}

// Wraps a control in a cell widget that centres it with the table's margins.
QWidget *cellOf(QWidget *control, int topMargin)
{
    // The cell starts without a parent; setCellWidget later hands it to the table, and addWidget
    // makes the control its child. Deleting the table thus deletes both.
    auto *cell = new QWidget;
    auto *layout = new QHBoxLayout(cell);
    layout->setContentsMargins(CellMarginLeft, topMargin, CellMarginRight, CellMarginBottom);
    layout->addWidget(control, 0, Qt::AlignCenter);
    return cell;
}
} // namespace

RangeWindow::RangeWindow(QWidget *parent)
    : BaseSettingWidget(parent)
    , m_form(new RangeWindowForm)
    , m_data(new RangeWindowData)
    , m_ratioValidator(new RangeValidator(RatioBottom, RatioTop, RatioDecimals, this))
    , m_phaseValidator(new RangeValidator(-PhaseBound180, PhaseBound180, PhaseDecimals, this))
{
    // The controls have no parent yet. buildTable places each of them in a cell and so gives it an
    // owner.
    for (int e = 0; e < ElementCount; ++e) {
        const std::size_t i = std::size_t(e);
        m_wiringBoxes[i] = new RangeComboBox;
        m_voltageRangeBoxes[i] = new RangeComboBox;
        m_currentRangeBoxes[i] = new RangeComboBox;
        m_extSwitches[i] = new RangeSwitch;
        m_extSensorEdits[i] = new RangeLineEdit;
        m_phaseEdits[i] = new RangeLineEdit;
        m_scalingSwitches[i] = new RangeSwitch;
        m_vtEdits[i] = new RangeLineEdit;
        m_ctEdits[i] = new RangeLineEdit;
        m_sfEdits[i] = new RangeLineEdit;
    }
    // NAN is unequal to every number, itself included, so the first reported range always counts
    // as changed and gets its text written.
    for (auto &values : m_autoValues)
        values.fill(NAN);

    auto *form = new QWidget(contentWidget);
    form->setObjectName(QStringLiteral("RangeWindow"));
    m_form->setupUi(form);
    contentWidget->setStyleSheet(QStringLiteral("background-color: rgb(185, 212, 223);  border-radius: 4px;"));
    setTitle(tr("Info"));
    setFixedSize(WindowWidth, WindowHeight);

    // The order is fixed: setupUi has to create the table and buttons before buildTable fills and
    // connectSignals uses them. The window is made known last, when its controls are in place.
    buildTable();
    connectSignals();
    g_rangeWindow = this;
    ElementRangeHost::setCurrent(this);
}

RangeWindow::~RangeWindow()
{
    // Both registrations are cleared only if they still point here, so a window created later
    // keeps its own.
    if (g_rangeWindow == this)
        g_rangeWindow = nullptr;
    if (ElementRangeHost::current() == this)
        ElementRangeHost::setCurrent(nullptr);
    // The controls belong to their cells, the cells to the table.
    delete m_data;
}

RangeWindow *RangeWindow::current()
{
    return g_rangeWindow;
}

QTableWidget *RangeWindow::table() const
{
    return m_form->tableWidget;
}

QPushButton *RangeWindow::selectionButton() const
{
    return m_form->selectionButton;
}

// Moves the controls into the table and gives each its element number, by which the shared slots
// can tell the columns apart.
void RangeWindow::buildTable()
{
    for (QLabel *label : m_form->elementLabels)
        m_elementLabels.append(label);
    QTableWidget *table = m_form->tableWidget;
    for (int e = 0; e < ElementCount; ++e) {
        const std::size_t i = std::size_t(e);
        // The array is indexed by the row number, so its order has to follow the row enumeration
        // from WiringRow to SfRow. A new row has to be added in both places.
        QWidget *const controls[] = {m_wiringBoxes[i],  m_voltageRangeBoxes[i], m_currentRangeBoxes[i],
                                     m_extSwitches[i],  m_extSensorEdits[i],    m_phaseEdits[i],
                                     m_scalingSwitches[i], m_vtEdits[i],        m_ctEdits[i],
                                     m_sfEdits[i]};
        for (int row = WiringRow; row <= SfRow; ++row)
            table->setCellWidget(row, e, cellOf(controls[row], row == ExtSwitchRow ? SwitchCellMarginTop : CellMarginTop));
        m_wiringBoxes[i]->setElement(e);
        m_voltageRangeBoxes[i]->setElement(e);
        m_currentRangeBoxes[i]->setElement(e);
        m_extSwitches[i]->setElement(e);
        m_scalingSwitches[i]->setElement(e);
        for (RangeLineEdit *edit : {m_extSensorEdits[i], m_vtEdits[i], m_ctEdits[i], m_sfEdits[i]}) {
            edit->setElement(e);
            edit->setCheckMode(RangeLineEdit::RatioCheck);
            edit->setValidator(m_ratioValidator);
        }
        m_phaseEdits[i]->setElement(e);
        // The check mode matches the -180 to 180 validator made in the constructor. refreshWindow
        // and onDegreeChanged switch both when the degree setting asks for it.
        m_phaseEdits[i]->setCheckMode(RangeLineEdit::PhaseCheck);
        m_phaseEdits[i]->setValidator(m_phaseValidator);
    }
    QPalette palette = table->palette();
    // The base colour is made transparent in all three colour groups; otherwise the background
    // would reappear when the table is disabled or the window loses focus.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, QPalette::Base, QColor(0, 0, 0, 0));
    table->setPalette(palette);
    table->setShowGrid(false);
    table->setFocusPolicy(Qt::WheelFocus);
    table->viewport()->setFocusPolicy(Qt::NoFocus);
    for (int row : {int(ExtSwitchRow), int(ScalingRow), int(SpareRow)})
        table->setRowHeight(row, TallRowHeight);
}

// Each kind of control shares one slot across all elements. Signals of storing, integration, cycle
// and IEC measurement all lead to integStoreState, which works out the lock afresh instead of
// trusting the signal's argument.
void RangeWindow::connectSignals()
{
    connect(m_form->selectionButton, &QPushButton::pressed, this, &RangeWindow::onSelectionButtonPressed);
    connect(m_data, &RangeWindowData::autoRangeValueChanged, this, &RangeWindow::onAutoRangeValueChanged);
    connect(m_data, &RangeWindowData::sigSyncCfgTable, this, &RangeWindow::onSyncConfigTableData);
    connect(analyzer(), &GPowerAnalyzer::updateWidgetsByInetgStoreStatus, this, &RangeWindow::integStoreState);
    connect(CycleMeasure::instance(), &CycleMeasure::CycleMeasureStatusChanged, this, &RangeWindow::integStoreState);
    if (GcfgDataIecHarmonic *iec = GcfgDataIecHarmonic::instance())
        connect(iec, &GcfgDataIecHarmonic::sigIECMeasureStateChanged, this, &RangeWindow::integStoreState);
    // Bound to the window, so that a degree change after the window is gone
    // reaches nothing.
    if (GcfgDataMeasure *measure = GcfgDataMeasure::instance())
        connect(measure, &GcfgDataMeasure::measureDegreeChanged, this, [this](int degree) { onDegreeChanged(degree); });
    for (int e = 0; e < ElementCount; ++e) {
        const std::size_t i = std::size_t(e);
        // activated fires only for a choice by the user, so filling the lists or setting a text in
        // refreshWindow does not run these slots.
        connect(m_wiringBoxes[i], QOverload<int>::of(&QComboBox::activated), this,
                &RangeWindow::onWiringCurrentIndexChanged);
        connect(m_voltageRangeBoxes[i], QOverload<int>::of(&QComboBox::activated), this,
                &RangeWindow::onVoltageRangeCurrentIndexChanged);
        connect(m_currentRangeBoxes[i], QOverload<int>::of(&QComboBox::activated), this,
                &RangeWindow::onCurrentRangeCurrentIndexChanged);
        connect(m_extSwitches[i], &RangeSwitch::stateChanged, this, &RangeWindow::onExtChanged);
        connect(m_scalingSwitches[i], &RangeSwitch::stateChanged, this, &RangeWindow::onScalingChanged);
        connect(m_extSensorEdits[i], &RangeLineEdit::editingFinished, this, &RangeWindow::onExtSensorEditingFinished);
        connect(m_phaseEdits[i], &RangeLineEdit::editingFinished, this, &RangeWindow::onPhaseCompensaleEditingFinished);
        connect(m_vtEdits[i], &RangeLineEdit::editingFinished, this, &RangeWindow::onScalingVtEditingFinished);
        connect(m_ctEdits[i], &RangeLineEdit::editingFinished, this, &RangeWindow::onScalingCtEditingFinished);
        connect(m_sfEdits[i], &RangeLineEdit::editingFinished, this, &RangeWindow::onScalingSfEditingFinished);
    }
    connect(m_form->switchBtn, &RangeSwitch::stateChanged, this, &RangeWindow::onSwitchChange);
    wireAutoRangeTexts();
}

// A range box whose text no longer is the one the auto-range display wrote
// (the user picked, the list was filled again) forgets the value it showed,
// so that the next data update writes the text again: the update itself then
// reads no box.
void RangeWindow::wireAutoRangeTexts()
{
    for (int e = 0; e < ElementCount; ++e) {
        for (const bool isVoltage : {true, false}) {
            const std::size_t kind = isVoltage ? 0 : 1;
            const std::size_t i = std::size_t(e);
            connect(rangeBox(e, isVoltage), &QComboBox::currentTextChanged, this, [this, kind, i](const QString &text) {
                if (text != m_autoTexts[kind][i])
                    m_autoValues[kind][i] = NAN;
            });
        }
    }
}

// Either pointer may be null if the caller needs only one value. The result is true whatever the
// element, so it does not tell whether the element exists.
bool RangeWindow::getRange(int element, float *voltage, float *current) const
{
    if (voltage)
        *voltage = m_data->configVoltageRange(element);
    if (current)
        *current = m_data->configCurrentRange(element);
    return true;
}

// At a crest factor of 3 a 300 V range gives an axis of 600 V; at other factors the range is
// passed on unchanged. An element without a board reports a crest factor of 0 and is not doubled.
bool RangeWindow::getAxisRange(int element, float *voltage, float *current) const
{
    getRange(element, voltage, current);
    if (std::fabs(double(getElementCrestFactor(element)) - AxisDoublingCrest) < CrestTolerance) {
        if (voltage)
            *voltage *= 2.0f;
        if (current)
            *current *= 2.0f;
    }
    return true;
}

// Multiplies the range by the ratio and the crest factor: a VT ratio of 10, a 300 V range and a
// crest factor of 3 give 9000. The current also takes the sensor ratio, but only while the board's
// external sensor is on. Without a board the ratios are 0, and so are the results.
bool RangeWindow::getScaledPeakRange(int element, float *voltage, float *current) const
{
    float u = 0.0f;
    float i = 0.0f;
    getRange(element, &u, &i);
    const float crest = float(std::fabs(double(getElementCrestFactor(element))));
    const float sensor = isElementScalingOn(element) ? getElementSF(element) : 1.0f;
    if (voltage)
        *voltage = getElementVT(element) * u * crest;
    if (current)
        *current = getElementCT(element) * i * sensor * crest;
    return true;
}

// This is the scaling switch from the settings, which is a different thing from
// isElementScalingOn.
bool RangeWindow::getScalingSwitch(int element) const
{
    return RangeWindowData::scalingSwitch(element);
}

float RangeWindow::getElementVT(int element)
{
    const ELEMENT_BOARD_CONFIG_TYPE *board = boardOf(element);
    return board ? board->vtRatio : 0.0f;
}

float RangeWindow::getElementCT(int element)
{
    const ELEMENT_BOARD_CONFIG_TYPE *board = boardOf(element);
    return board ? board->ctRatio : 0.0f;
}

// Returns the board's external sensor ratio, whereas the SF column of the table shows
// RangeWindowData::sfRatio.
float RangeWindow::getElementSF(int element)
{
    const ELEMENT_BOARD_CONFIG_TYPE *board = boardOf(element);
    return board ? board->extSensorRatio : 0.0f;
}

// Despite its name this tests the external sensor flag of the board, not the scaling switch.
bool RangeWindow::isElementScalingOn(int element)
{
    const ELEMENT_BOARD_CONFIG_TYPE *board = boardOf(element);
    return board && board->extSensorOn != 0;
}

float RangeWindow::getElementCrestFactor(int element)
{
    const ELEMENT_BOARD_CONFIG_TYPE *board = boardOf(element);
    return board ? board->crestFactor : 0.0f;
}

// Fills the window anew from the current settings and drops any selection. The auto-range list is
// emptied first and refilled by refreshRangeRow for the elements that use it. The range texts have
// to be updated before the boxes take them, and emitAutoRangeValues has to wait until the boxes
// are filled, because it writes over what they show.
void RangeWindow::refreshWindow()
{
    m_data->clearAutoRanges();
    m_selectionStep = 0;
    m_form->selectionButton->setChecked(false);
    m_boardGroups = m_data->boardGroups();

    const QList<int> presence = m_data->elementPresence();
    const int degree = RangeWindowData::phaseDegree();
    RangeValidator *validator = phaseValidator();
    m_data->updateRangeTexts();

    // Labels are used without gaps, unlike columns: with only elements 0 and 2 present, element 2
    // keeps column 2 but gets label 1. Labels beyond the last position are not touched here;
    // clearWindow hides them.
    int position = 0;
    for (int e = 0; e < ElementCount; ++e) {
        if (!presence.value(e)) {
            m_form->tableWidget->hideColumn(e);
            continue;
        }
        const std::size_t i = std::size_t(e);
        m_form->tableWidget->showColumn(e);
        refreshWiringBox(e);
        refreshRangeRow(e);
        const bool sensorOn = RangeWindowData::isExtSensorOn(e);
        m_extSwitches[i]->setChecked(sensorOn);
        m_extSensorEdits[i]->setEnabled(sensorOn);
        // Shown with four places, so 1 appears as "1.0000". Setting it as the accepted text means
        // that merely leaving the field sends nothing.
        m_extSensorEdits[i]->setAcceptedText(QString::number(RangeWindowData::extSensorRatio(e), 'f', RatioDecimals));
        m_phaseEdits[i]->setAcceptedText(QString::number(RangeWindowData::currentPhase(e), 'f', PhaseDecimals));
        const bool scaling = RangeWindowData::scalingSwitch(e);
        m_scalingSwitches[i]->setChecked(scaling);
        for (RangeLineEdit *edit : {m_vtEdits[i], m_ctEdits[i], m_sfEdits[i]})
            edit->setEnabled(scaling);
        m_vtEdits[i]->setAcceptedText(QString::number(RangeWindowData::vtRatio(e), 'f', RatioDecimals));
        m_ctEdits[i]->setAcceptedText(QString::number(RangeWindowData::ctRatio(e), 'f', RatioDecimals));
        m_sfEdits[i]->setAcceptedText(QString::number(RangeWindowData::sfRatio(e), 'f', RatioDecimals));
        QLabel *label = m_elementLabels.at(position);
        label->setVisible(true);
        label->setProperty(SelectionProperty, QString::fromLatin1(NormalMark));
        repolish(label);
        setElementLabel(e, position);
        if (degree == Degree180)
            m_phaseEdits[i]->setCheckMode(RangeLineEdit::PhaseCheck);
        else if (degree == Degree360)
            m_phaseEdits[i]->setCheckMode(RangeLineEdit::PhaseCheck360);
        m_phaseEdits[i]->setValidator(validator);
        ++position;
    }
    m_form->tableWidget->hideRow(SpareRow);
    m_form->selectionButton->setProperty(SelectionProperty, m_selectionStep);
    repolish(m_form->selectionButton);
    m_data->emitAutoRangeValues();
    integStoreState();
}

// Empties all columns, present or not. Neither switchOff nor setAcceptedText emits the control's
// own signal, so clearing does not look like a change by the user.
void RangeWindow::clearWindow()
{
    for (int e = 0; e < ElementCount; ++e) {
        const std::size_t i = std::size_t(e);
        m_wiringBoxes[i]->clear();
        m_voltageRangeBoxes[i]->clear();
        m_currentRangeBoxes[i]->clear();
        m_extSwitches[i]->switchOff();
        m_scalingSwitches[i]->switchOff();
        for (RangeLineEdit *edit : {m_extSensorEdits[i], m_phaseEdits[i], m_vtEdits[i], m_ctEdits[i], m_sfEdits[i]})
            edit->setAcceptedText(QString());
        m_elementLabels.at(e)->clear();
        m_elementLabels.at(e)->setVisible(false);
    }
}

void RangeWindow::retranslate()
{
    m_form->retranslateUi();
    setTitle(tr("Info"));
}

// Keeps two records in step: the list in RangeWindowData of elements with auto range, and the
// stored setting that refreshWindow rebuilds that list from. Any kind other than Voltage is
// treated as current.
void RangeWindow::setAutoRangeState(int element, int kind, bool on)
{
    if (!isElementIndex(element))
        return;
    const int type = kind == Voltage ? RangeWindowData::AutoRangeVoltage : RangeWindowData::AutoRangeCurrent;
    if (on)
        m_data->addAutoRange(type, element);
    else
        m_data->removeAutoRange(type, element);
    const QLatin1String format =
        kind == Voltage ? SettingsKeys::ElementUIsAutoRangeFormat : SettingsKeys::ElementIIsAutoRangeFormat;
    RangeWindowData::saveSetting(elementKey(format, element), flag(on));
}

bool RangeWindow::isAnyAutoRange() const
{
    for (int e = 0; e < ElementCount; ++e) {
        // Settings can outlast an element that is no longer fitted, so only installed elements
        // count.
        if (isInstalled(e)
            && (RangeWindowData::isAutoRange(RangeWindowData::AutoRangeVoltage, e)
                || RangeWindowData::isAutoRange(RangeWindowData::AutoRangeCurrent, e)))
            return true;
    }
    return false;
}

bool RangeWindow::isAnyScalingOn() const
{
    for (int e = 0; e < ElementCount; ++e) {
        if (isInstalled(e) && RangeWindowData::scalingSwitch(e))
            return true;
    }
    return false;
}

// The selection lives only in the labels' property. Since labels are numbered by position, the
// list of present elements translates back: with elements 0 and 2 present, a mark on label 1 means
// element 2.
QList<int> RangeWindow::selectedElements() const
{
    QList<int> selected;
    const QList<int> present = m_data->presentElements();
    for (int position = 0; position < present.size(); ++position) {
        const QLabel *label = m_elementLabels.value(position);
        if (label && label->property(SelectionProperty).toString() == QLatin1String(SelectedMark))
            selected.append(present.at(position));
    }
    return selected;
}

// Returns false every time, so that a check can show the message and refuse in one return
// statement.
bool RangeWindow::refuseRangeChoice()
{
    MessageBoxInfo::instance()->showMessage(
        tr("Error"), tr("Can't set when Store/Integ Running or under Flicker and CycleAnlysis mode!"),
        MessageBoxInfo::Information, this);
    return false;
}

namespace {
bool isStoring()
{
    // Any state other than Reset counts as storing, so a store that has stopped but was not reset
    // still blocks range changes.
    const GcfgStoreSetting *store = GcfgStoreSetting::instance();
    return store && store->state() != GcfgStoreSetting::Reset;
}

bool isIntegrating()
{
    const GcfgDataInteg *integ = GcfgDataInteg::instance();
    return integ && integ->isIntegrating();
}

bool isFlickerMeasuring()
{
    const GcfgDataFlicker *flicker = GcfgDataFlicker::instance();
    return flicker && flicker->getMeasureStatus() != 0;
}
} // namespace

// Auto range is refused by the measure mode itself, even while nothing is being measured in it.
bool RangeWindow::canSelectAutoRange()
{
    const quint32 mode = analyzer()->measureMode();
    if (mode == FlickerMeasureMode || mode == CycleMeasureMode || isStoring() || isIntegrating())
        return refuseRangeChoice();
    return true;
}

// A fixed range is allowed in flicker mode as long as no flicker measurement is running, which is
// where this check is milder than canSelectAutoRange.
bool RangeWindow::canSelectFixedRange()
{
    if (isStoring() || isIntegrating() || isFlickerMeasuring())
        return refuseRangeChoice();
    return true;
}

// One activity is enough to lock. The null tests let a missing LVRT or cycle object count as idle.
bool RangeWindow::isLocked() const
{
    const GcfgDataLVRT *lvrt = GcfgDataLVRT::instance();
    const CycleMeasure *cycle = CycleMeasure::instance();
    return isStoring() || isIntegrating() || isFlickerMeasuring() || (lvrt && lvrt->status != 0)
        || (cycle && cycle->status() != 0) || GcfgDataIecHarmonic::getMeasureState() != IecIdleState
        || GcfgDataMeasure::getSyncMeasure() != 0;
}

void RangeWindow::integStoreState()
{
    const bool enabled = !isLocked();
    // Disabling the table disables the controls inside it. When it is enabled again, edits that
    // were disabled on their own, such as the sensor ratio with the sensor off, stay disabled.
    m_form->tableWidget->setEnabled(enabled);
    m_form->selectionButton->setEnabled(enabled);
}

void RangeWindow::saveRangeSettings(int element, bool isVoltage, bool isExt, int index)
{
    // An invalid element gets a list size of 0, so the next test refuses every index for it and
    // the array accesses below stay in range.
    const int listSize = isElementIndex(element) ? (isVoltage ? analyzer()->voltageRangeTexts(element)
                                                              : analyzer()->currentRangeTexts(element))
                                                       .size()
                                                 : 0;
    // Fixed ranges count from 1, so index 0 is refused as well: a list of eight entries accepts 1
    // to 7.
    if (index <= 0 || index >= listSize) {
        qDebug() << "Invalid index " << element << "," << isVoltage << "," << isExt << "," << index;
        return;
    }
    const QString &key = rangeIndexKeys(isVoltage, isExt)[std::size_t(element)];
    // The auto-range display stores on every data update: an unchanged index
    // is left as it stands.
    FollowedSetting &followed = m_storedRangeIndexes[isVoltage ? 0 : isExt ? 2 : 1][std::size_t(element)];
    const QVariant &stored = followed.value(key, QVariant());
    if (stored.isValid() && stored.toInt() == index)
        return;
    RangeWindowData::saveSetting(key, index);
}

QString RangeWindow::rangeText(int element, bool isVoltage, float value) const
{
    const bool sensorOn = !isVoltage && RangeWindowData::isExtSensorOn(element);
    const bool volts = isVoltage || sensorOn;
    QString text = value < 1.0f ? rangeNumber(double(value) * MilliFactor) + (volts ? QLatin1String("mV")
                                                                                      : QLatin1String("mA"))
                                : rangeNumber(double(value)) + (volts ? QLatin1String("V") : QLatin1String("A"));
    const int type = isVoltage ? RangeWindowData::AutoRangeVoltage : RangeWindowData::AutoRangeCurrent;
    if (RangeWindowData::isAutoRange(type, element))
        text += QLatin1String(" (Auto)");
    else if (sensorOn)
        text += QLatin1String("(Ext)");
    return text;
}

// The index is not checked here; the callers have to pass a valid element.
RangeComboBox *RangeWindow::rangeBox(int element, bool isVoltage) const
{
    return isVoltage ? m_voltageRangeBoxes[std::size_t(element)] : m_currentRangeBoxes[std::size_t(element)];
}

// Fills both lists again and then writes the range in use. Clearing changes the box text, which
// makes wireAutoRangeTexts forget the value shown last.
void RangeWindow::refreshRangeRow(int element)
{
    if (!isElementIndex(element))
        return;
    RangeComboBox *voltage = rangeBox(element, true);
    voltage->clear();
    voltage->addItems(m_data->voltageRangeTexts(element));
    RangeComboBox *current = rangeBox(element, false);
    current->clear();
    current->addItems(m_data->currentRangeTexts(element));

    if (RangeWindowData::isAutoRange(RangeWindowData::AutoRangeVoltage, element))
        m_data->addAutoRange(RangeWindowData::AutoRangeVoltage, element);
    // The box is editable, so this writes the text without selecting an entry. After it, the
    // current index does not tell which range is shown.
    voltage->setCurrentText(rangeText(element, true, m_data->voltageValue(element, -1)));
    if (RangeWindowData::isAutoRange(RangeWindowData::AutoRangeCurrent, element))
        m_data->addAutoRange(RangeWindowData::AutoRangeCurrent, element);
    current->setCurrentText(rangeText(element, false, m_data->currentValue(element, -1)));
}

void RangeWindow::refreshWiringBox(int element)
{
    if (!isElementIndex(element))
        return;
    RangeComboBox *box = m_wiringBoxes[std::size_t(element)];
    box->clear();
    const int elements = analyzer()->getElementCount();
    // The wiring names are offered as a prefix of WiringNames, so the table has to list first the
    // wirings that need the fewest elements. Two elements get the first three names.
    const int offered = elements <= 0 ? 0
        : elements == 1               ? OneElementWirings
        : elements == 2               ? TwoElementWirings
                                      : WiringNameCount;
    for (int w = 0; w < offered; ++w)
        box->addItem(QString::fromLatin1(WiringNames[w]));
    box->setCurrentText(wiringName(RangeWindowData::wiringType(element)));
}

void RangeWindow::setElementLabel(int element, int position)
{
    if (QLabel *label = m_elementLabels.value(position))
        label->setText(QStringLiteral("Element %1\n%2").arg(element + 1).arg(m_data->boardName(element)));
}

void RangeWindow::setExtSensorState(int element, bool on)
{
    if (!isElementIndex(element))
        return;
    m_extSensorEdits[std::size_t(element)]->setEnabled(on);
    // The setting is saved before the signal goes out, so that a receiver reading it back finds
    // the new state.
    RangeWindowData::saveSetting(elementKey(SettingsKeys::ElementIIsExtSensorOnFormat, element), flag(on));
    emit analyzer()->currentExtChanged(element, on);
}

// Gives the other members of a wiring group the sync source of its first element. For a group of
// three from element 0 with index 1, elements 1 and 2 are stored with 1, and the commands name
// instrument elements 2 and 3 with "I1". An index outside the known sources changes nothing.
void RangeWindow::alignGroupSyncSource(int startElement, int count)
{
    const int index = RangeWindowData::syncIndex(startElement);
    if (index < 0 || index >= SyncSourceCount)
        return;
    for (int k = 1; k < count; ++k) {
        const int member = startElement + k;
        if (!isElementIndex(member))
            break;
        RangeWindowData::saveSetting(elementKey(SettingsKeys::ElementSyncSyncIndexFormat, member), index);
        m_data->sendCommand(
            QString(MeasureCommands::SyncSource).arg(member + 1).arg(syncSourceName(index)).toLatin1());
    }
}

// Returns the validator that fits the degree setting and replaces the old one only when its bounds
// differ. The exact comparison of doubles works because the bounds are stored unchanged from the
// same constants.
RangeValidator *RangeWindow::phaseValidator()
{
    const bool half = RangeWindowData::phaseDegree() == Degree180;
    if (m_phaseValidator->bottom() != (half ? -PhaseBound180 : 0.0)
        || m_phaseValidator->top() != (half ? PhaseBound180 : PhaseTop360)) {
        RangeValidator *renewed = half ? new RangeValidator(-PhaseBound180, PhaseBound180, PhaseDecimals, this)
                                       : new RangeValidator(0.0, PhaseTop360, PhaseDecimals, this);
        // The edits take the new validator before the old one is deleted, so none is left without
        // one. A pointer kept from an earlier call is invalid after this.
        for (RangeLineEdit *edit : m_phaseEdits)
            edit->setValidator(renewed);
        delete m_phaseValidator;
        m_phaseValidator = renewed;
    }
    return m_phaseValidator;
}

// The check mode follows the argument, but the validator follows RangeWindowData::phaseDegree().
// The two agree only if the new degree can already be read there when the signal arrives.
void RangeWindow::onDegreeChanged(int degree)
{
    for (int e = 0; e < ElementCount; ++e) {
        if (!isInstalled(e))
            continue;
        if (degree == Degree180)
            m_phaseEdits[std::size_t(e)]->setCheckMode(RangeLineEdit::PhaseCheck);
        else if (degree == Degree360)
            m_phaseEdits[std::size_t(e)]->setCheckMode(RangeLineEdit::PhaseCheck360);
    }
    RangeValidator *validator = phaseValidator();
    for (RangeLineEdit *edit : m_phaseEdits)
        edit->setValidator(validator);
}

// Takes one reported range, possibly at every data update, and does as little as it can when
// nothing has changed. Elements without a board are ignored.
void RangeWindow::onAutoRangeValueChanged(RangeWindowData::AutoRangeType type, int element, double value)
{
    const ELEMENT_BOARD_CONFIG_TYPE *board = boardOf(element);
    if (!board)
        return;
    const bool isVoltage = type == RangeWindowData::AutoRangeVoltage;
    const std::size_t kind = isVoltage ? 0 : 1;
    const std::size_t i = std::size_t(element);
    RangeComboBox *box = rangeBox(element, isVoltage);
    // The range is reported on every data update: a box that still shows
    // what this display wrote for the same value keeps its text (a box whose
    // text changed since has forgotten its value, see wireAutoRangeTexts).
    const float shown = float(value);
    const bool changed = shown != m_autoValues[kind][i];
    if (changed) {
        // The text has to be recorded before setCurrentText: the box's change signal compares
        // against it and would otherwise reset the value to NAN, so that every update would write
        // the box again.
        m_autoTexts[kind][i] = rangeText(element, isVoltage, shown);
        m_autoValues[kind][i] = shown;
        box->setCurrentText(m_autoTexts[kind][i]);
    }
    const quint32 word = isVoltage ? board->voltageRangeCode : board->currentRangeCode;
    // Only the bits under RangeWordIndexMask are the range index. This runs for an unchanged value
    // too, since the stored index may differ from the board's; saveRangeSettings itself skips an
    // equal one.
    saveRangeSettings(element, isVoltage, !isVoltage && board->extSensorOn != 0, int(word & RangeWordIndexMask));
    // The tables that scale by the range write their readings again: only
    // for a range that moved, not for every element at every frame.
    if (changed)
        emit rangeChanged(isAnyAutoRange());
}

// The sync switch is read again at each showing. setChecked does not emit stateChanged, so
// onSwitchChange is not triggered by it.
void RangeWindow::showEvent(QShowEvent *event)
{
    m_wiringSync = RangeWindowData::wiringSyncSwitch();
    m_form->switchBtn->setChecked(m_wiringSync);
    BaseSettingWidget::showEvent(event);
}

// A style sheet rule that selects by property is evaluated when the widget is polished. Without
// this, a label whose selection property has changed would keep its former look.
void RangeWindow::repolish(QWidget *widget)
{
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
    widget->update();
}
