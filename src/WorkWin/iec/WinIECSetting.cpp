/*
 * Drives the settings panel on the widgets that Ui_WinIECSetting builds. The constructor builds
 * the form first, since validators, gates, button maps and connections all take pointers to its
 * widgets. A click is traced through one of the maps from button to key and from key to value; the
 * value goes to the module, and a twin on the other Form page is checked along with it. In the
 * other direction, a show event reads the module and sets the controls from it. A change of
 * standard or display format also runs updateVisibility, which picks the page, the visible
 * sections and the enabled buttons.
 */
#include "WinIECSetting.h"

#include "Buttons.h"
#include "ComboBox.h"
#include "GPowerAnalyzer.h"
#include "GcfgDataIecHarmonic.h"
#include "LineEdits.h"
#include "ReturnKeyGate.h"
#include "WinIECSettingForm.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCoreApplication>
#include <QIntValidator>
#include <QStackedWidget>

namespace {

using Iec = GcfgDataIecHarmonic;

constexpr const char *Context = "WinIECSetting";
constexpr const char *Title = "IEC Setting";
// Where the display settings sit below the rows shown above them.
constexpr int SectionX = 10;
// widget_HrmList starts at y 221 and is 40 high, so 260 sets the section at its lower edge.
constexpr int DisplaySettingYBelowHrmList = 260;
// The frequency row ends at 190 + 26 = 216; 220 puts the section where the hidden harmonic list
// would start.
constexpr int DisplaySettingYBelowFrequency = 220;
constexpr int IecStandard = 1;
constexpr unsigned MeasurementIdle = Iec::IEC_MEASURE_STOP;
constexpr int ElementCount = Ui_WinIECSetting::ElementCount;
constexpr int ItemCount = Ui_WinIECSetting::ItemCount;
constexpr int RangeMinSpan = Iec::RangeMinSpan;

Iec *module()
{
    // May be null: callers test it themselves or run after such a test.
    return Iec::instance();
}

// The twins of a setting found on both Form pages sit under keys 2v and 2v + 1.
void checkTwins(const QMap<int, QAbstractButton *> &map, int value)
{
    // Value 1 gives keys 2 and 3. A value without both keys leaves the checks as they were, so an
    // unexpected number from the module selects nothing new.
    const int none = 2 * value;
    const int iec = none + 1;
    if (map.contains(none) && map.contains(iec)) {
        map.value(none)->setChecked(true);
        map.value(iec)->setChecked(true);
    }
}

void checkKey(const QMap<int, QAbstractButton *> &map, int key)
{
    if (QAbstractButton *button = map.value(key))
        button->setChecked(true);
}

// The item shown on the page: a stored number outside the 16 items shows item 1.
unsigned shownItem(const Iec &iec)
{
    const unsigned item = iec.getItemNo();
    return item < unsigned(ItemCount) ? item : 0;
}

} // namespace

WinIECSetting::WinIECSetting(QWidget *parent)
    : BaseSettingWidget(parent)
    , ui(new Ui_WinIECSetting)
    , m_startPosValidator(new QIntValidator(0, StartPosTop))
    , m_endPosValidator(new QIntValidator(0, EndPosTop))
{
    if (const Iec *iec = module()) {
        // The last range numbers, put back when an edit is left empty.
        m_endPos = iec->getPowerEndPoint();
        m_startPos = iec->getPowerStarPoint();
    }
    // Creates the widgets that the steps below take pointers to, so it must come first. It also
    // fills comboBox_No before any slot is connected, so filling it stores no item number.
    ui->setupUi(contentWidget);
    setTitle(QCoreApplication::translate(Context, Title));
    setFixedSize(PanelWidth, PanelHeight);
    ui->lineEdit_StartPos->setValidator(m_startPosValidator.get());
    ui->lineEdit_EndPos->setValidator(m_endPosValidator.get());
    m_startPosGate = new ReturnKeyGate(ui->lineEdit_StartPos);
    m_endPosGate = new ReturnKeyGate(ui->lineEdit_EndPos);
    initButtonMaps();
    initConnections();
}

WinIECSetting::~WinIECSetting()
{
    // The edits outlive the validators, which the page owns.
    ui->lineEdit_StartPos->setValidator(nullptr);
    ui->lineEdit_EndPos->setValidator(nullptr);
}

void WinIECSetting::retranslate()
{
    ui->retranslateUi(contentWidget);
    setTitle(QCoreApplication::translate(Context, Title));
}

void WinIECSetting::initButtonMaps()
{
    // Keys follow the order of the list, so a button's place decides its value: inserting or
    // swapping one changes what is stored.
    const auto fill = [](ButtonMap &map, std::initializer_list<QAbstractButton *> buttons) {
        int key = 0;
        for (QAbstractButton *button : buttons)
            map.insert(key++, button);
    };
    fill(m_standardBtnMap,
         {ui->btn_StandardNone, ui->btn_IECStandardNone, ui->btn_StandardIEC, ui->btn_IECStandardIEC});
    // btn_InterHarSubGroup and btn_IECListView are fifth and sixth, keys 4 and 5, and both stand
    // for display format 2.
    fill(m_displayFormatBtnMap, {ui->btn_AllView, ui->btn_IECAllView, ui->btn_PowerSpectrum, ui->btn_IECGraphView,
                                 ui->btn_InterHarSubGroup, ui->btn_IECListView, ui->btn_InterHarState,
                                 ui->btn_IECStateView});
    fill(m_frequencyBtnMap, {ui->btn_50Hz, ui->btn_IEC50Hz, ui->btn_60Hz, ui->btn_IEC60Hz});
    fill(m_verticalScaleBtnMap, {ui->btn_Linear, ui->btn_IECLinear, ui->btn_Log, ui->btn_IECLog});
    fill(m_graticuleBtnMap, {ui->btn_GraticuleScale, ui->btn_IECGraticuleScale, ui->btn_GraticuleGrid,
                             ui->btn_IECGraticuleGrid, ui->btn_GraticuleNone, ui->btn_IECGraticuleNone});
    // The harmonic list and the class have buttons on one page only, so here the key is the value
    // itself.
    fill(m_hrmListBtnMap, {ui->btn_HrmListNone, ui->btn_HrmListIEC});
    fill(m_classBtnMap, {ui->btn_ClassA, ui->btn_ClassB, ui->btn_ClassC1, ui->btn_ClassC2, ui->btn_ClassD});
    for (int e = 0; e < ElementCount; ++e) {
        m_hrmGroupBtnMap.insert(e, ui->btn_U[e]);
        m_hrmGroupBtnMap.insert(ElementCount + e, ui->btn_I[e]);
        m_powerSpectrumBtnMap.insert(e, ui->btn_P[e]);
        m_powerSpectrumBtnMap.insert(ElementCount + e, ui->btn_Q[e]);
        m_elementBoxMap.insert(e, ui->checkBox_E[e]);
    }
    m_scaleValueBoxMap.insert(0, ui->checkBox_ScaleValue);
    m_scaleValueBoxMap.insert(1, ui->checkBox_IECScaleValue);
}

void WinIECSetting::connectClicks(const ButtonMap &map, void (WinIECSetting::*slot)(bool))
{
    // clicked is emitted for a click and not for setChecked, so checking a twin or refreshing the
    // page does not run these slots.
    for (QAbstractButton *button : map)
        connect(button, &QAbstractButton::clicked, this, slot);
}

void WinIECSetting::initConnections()
{
    connectClicks(m_standardBtnMap, &WinIECSetting::onStandardClicked);
    connectClicks(m_displayFormatBtnMap, &WinIECSetting::onDisplayFormatClicked);
    connect(ui->lineEdit_StartPos, &QLineEdit::returnPressed, this, &WinIECSetting::onStartPosEditingFinished);
    connect(ui->lineEdit_EndPos, &QLineEdit::returnPressed, this, &WinIECSetting::onEndPosEditingFinished);
    connectClicks(m_frequencyBtnMap, &WinIECSetting::onFrequencyClicked);
    connectClicks(m_hrmListBtnMap, &WinIECSetting::onHrmListClicked);
    // stateChanged is also emitted for setChecked, so a refresh that flips a box runs the slot,
    // which then hands back the value just read.
    for (QCheckBox *box : m_scaleValueBoxMap)
        connect(box, &QCheckBox::stateChanged, this, &WinIECSetting::onScaleStateChanged);
    connectClicks(m_verticalScaleBtnMap, &WinIECSetting::onVerticalScaleClicked);
    connectClicks(m_graticuleBtnMap, &WinIECSetting::onGraticuleClicked);
    connectClicks(m_classBtnMap, &WinIECSetting::onClassClicked);
    connectClicks(m_hrmGroupBtnMap, &WinIECSetting::onItemHrmGroupClicked);
    connectClicks(m_powerSpectrumBtnMap, &WinIECSetting::onItemPowerSpectrumClicked);
    for (QCheckBox *box : m_elementBoxMap)
        connect(box, &QAbstractButton::clicked, this, &WinIECSetting::onSelectElementClicked);
    connect(ui->comboBox_No, qOverload<int>(&QComboBox::currentIndexChanged), this, &WinIECSetting::onItemNoChanged);
    connect(ui->functionBtnGroup, &QButtonGroup::idClicked, this, &WinIECSetting::onItemFunctionChanged);
}

void WinIECSetting::showEvent(QShowEvent *event)
{
    refreshFromModule();
    BaseSettingWidget::showEvent(event);
}

void WinIECSetting::refreshFromModule()
{
    Iec *iec = module();
    if (!iec)
        return;
    checkTwins(m_standardBtnMap, int(iec->getIECMode()));
    checkTwins(m_displayFormatBtnMap, int(iec->getShowMode()));
    ui->lineEdit_StartPos->setText(QString::number(iec->getPowerStarPoint()));
    ui->lineEdit_EndPos->setText(QString::number(iec->getPowerEndPoint()));
    checkTwins(m_frequencyBtnMap, int(iec->getIECFrequency()));
    checkKey(m_hrmListBtnMap, int(iec->getListMode()));
    const bool scaleOn = iec->isPowerScaleOn();
    for (QCheckBox *box : m_scaleValueBoxMap)
        box->setChecked(scaleOn);
    checkTwins(m_verticalScaleBtnMap, int(iec->getPowerShowMode()));
    checkTwins(m_graticuleBtnMap, int(iec->getPowerBackGroundStyle()));
    checkKey(m_classBtnMap, int(iec->getIECClass()));
    checkKey(m_hrmGroupBtnMap, int(iec->getListObjectIndex()));
    checkKey(m_powerSpectrumBtnMap, int(iec->getPowerObjectIndex()));
    // Bit 0 is element 1: a mask of 5 (binary 101) ticks the boxes of elements 1 and 3.
    const unsigned selected = Iec::getSelectElements();
    for (auto it = m_elementBoxMap.cbegin(); it != m_elementBoxMap.cend(); ++it)
        it.value()->setChecked((selected >> it.key()) & 1u);

    const unsigned item = iec->getItemNo();
    if (item < unsigned(ItemCount)) {
        // A change of the index hands the item to the module, which sends it.
        ui->comboBox_No->setCurrentIndex(int(item));
    } else {
        // Not an item of the page: show item 1, and store or send nothing.
        const QSignalBlocker quiet(ui->comboBox_No);
        ui->comboBox_No->setCurrentIndex(0);
    }
    // Called here as well, because an index equal to the current one emits no change and
    // onItemNoChanged would not run.
    checkFunctionOfItem(shownItem(*iec));
    updateVisibility();
}

void WinIECSetting::updateVisibility()
{
    Iec *iec = module();
    if (!iec)
        return;
    // The sections have fixed positions, so a hidden harmonic list leaves a gap that only the move
    // of widget_DisplaySetting closes. A format outside the four cases leaves the sections as they
    // were.
    switch (iec->getShowMode()) {
    case Iec::FormatAll:
        ui->widget_HrmList->show();
        ui->widget_DisplaySetting->show();
        ui->widget_DisplaySetting->move(SectionX, DisplaySettingYBelowHrmList);
        ui->widget_PowerSpectrum->show();
        ui->widget_IECDisplaySetting->show();
        break;
    case Iec::FormatGraph:
        ui->widget_HrmList->hide();
        ui->widget_DisplaySetting->show();
        ui->widget_DisplaySetting->move(SectionX, DisplaySettingYBelowFrequency);
        ui->widget_PowerSpectrum->show();
        ui->widget_IECDisplaySetting->show();
        break;
    case Iec::FormatList:
        ui->widget_HrmList->show();
        ui->widget_DisplaySetting->hide();
        ui->widget_PowerSpectrum->hide();
        ui->widget_IECDisplaySetting->hide();
        break;
    case Iec::FormatState:
        ui->widget_HrmList->hide();
        ui->widget_DisplaySetting->hide();
        ui->widget_PowerSpectrum->hide();
        ui->widget_IECDisplaySetting->hide();
        break;
    default:
        break;
    }

    // Read after the switch on purpose of order: with the IEC standard the power spectrum section
    // ends up hidden, whatever the format above chose.
    const bool iecStandard = iec->getIECMode() == IecStandard;
    ui->stackedWidget->setCurrentWidget(iecStandard ? ui->page_IEC : ui->page_None);
    if (iecStandard)
        ui->widget_PowerSpectrum->hide();

    const quint32 present = GPowerAnalyzer::instance()->elementMask();
    // Bit e of the mask belongs to element e + 1. The controls of an absent element are hidden but
    // keep their checks and keys. The casts give the braced list a single element type, which its
    // deduction needs.
    for (int e = 0; e < ElementCount; ++e) {
        const bool shown = (present >> e) & 1u;
        for (QWidget *control : {static_cast<QWidget *>(ui->btn_U[e]), static_cast<QWidget *>(ui->btn_I[e]),
                                 static_cast<QWidget *>(ui->btn_P[e]), static_cast<QWidget *>(ui->btn_Q[e]),
                                 static_cast<QWidget *>(ui->checkBox_E[e])})
            control->setVisible(shown);
    }

    // Standard, fundamental and class stay as they are while a measurement runs.
    const bool idle = Iec::getMeasureState() == int(MeasurementIdle);
    for (const ButtonMap *map : {&m_standardBtnMap, &m_frequencyBtnMap, &m_classBtnMap}) {
        for (QAbstractButton *button : *map)
            button->setEnabled(idle);
    }
    update();
}

QRadioButton *WinIECSetting::findFunctionButton(unsigned function) const
{
    // The form names each function button by prefix and code, so the code alone leads to the
    // button; the search covers nested children and gives null for a code without a button.
    const QString objectName = QString::fromLatin1(Ui_WinIECSetting::FunctionButtonPrefix) + QString::number(function);
    return ui->tab_Item->findChild<QRadioButton *>(objectName);
}

void WinIECSetting::checkFunctionOfItem(unsigned item)
{
    if (QRadioButton *button = findFunctionButton(module()->getItemFunction(int(item))))
        button->setChecked(true);
}

int WinIECSetting::clickedKey(const ButtonMap &map, bool checked) const
{
    // Testing the module here lets the slots use module() directly once they hold a key of 0 or
    // more.
    if (!checked || !module())
        return -1;
    // sender() is set only while a slot runs from a signal, so this helper has to be called
    // straight from such a slot.
    const auto *button = qobject_cast<QAbstractButton *>(sender());
    if (!button)
        return -1;
    return map.key(const_cast<QAbstractButton *>(button), -1);
}

void WinIECSetting::onStandardClicked(bool checked)
{
    const int key = clickedKey(m_standardBtnMap, checked);
    if (key < 0)
        return;
    // Keys 2v and 2v + 1 both halve to v, so either page's button stores the same standard.
    module()->setIECMode(key / 2);
    // Marks the twin on the other page too, so the choice is already right when updateVisibility
    // changes page.
    checkTwins(m_standardBtnMap, key / 2);
    updateVisibility();
}

void WinIECSetting::onDisplayFormatClicked(bool checked)
{
    const int key = clickedKey(m_displayFormatBtnMap, checked);
    if (key < 0)
        return;
    module()->setShowMode(unsigned(key / 2));
    checkTwins(m_displayFormatBtnMap, key / 2);
    updateVisibility();
}

void WinIECSetting::onFrequencyClicked(bool checked)
{
    const int key = clickedKey(m_frequencyBtnMap, checked);
    if (key < 0)
        return;
    module()->setIECFrequency(key / 2);
    checkTwins(m_frequencyBtnMap, key / 2);
}

void WinIECSetting::onHrmListClicked(bool checked)
{
    const int key = clickedKey(m_hrmListBtnMap, checked);
    if (key >= 0)
        module()->setListMode(key);
}

void WinIECSetting::onScaleStateChanged()
{
    const auto *box = qobject_cast<QCheckBox *>(sender());
    if (!box || !module())
        return;
    const bool on = box->isChecked();
    module()->setPowerScaleOn(on);
    // The twin's own change runs this slot once more with the same value,
    // which the module ignores.
    for (QCheckBox *twin : m_scaleValueBoxMap)
        twin->setChecked(on);
}

void WinIECSetting::onVerticalScaleClicked(bool checked)
{
    const int key = clickedKey(m_verticalScaleBtnMap, checked);
    if (key < 0)
        return;
    module()->setPowerShowMode(key / 2);
    checkTwins(m_verticalScaleBtnMap, key / 2);
}

void WinIECSetting::onGraticuleClicked(bool checked)
{
    const int key = clickedKey(m_graticuleBtnMap, checked);
    if (key < 0)
        return;
    module()->setPowerBackGroundStyle(key / 2);
    checkTwins(m_graticuleBtnMap, key / 2);
}

void WinIECSetting::onClassClicked(bool checked)
{
    const int key = clickedKey(m_classBtnMap, checked);
    if (key >= 0)
        module()->setIECClass(key);
}

void WinIECSetting::onItemHrmGroupClicked(bool checked)
{
    const int key = clickedKey(m_hrmGroupBtnMap, checked);
    if (key >= 0)
        module()->setListObjectIndex(key);
}

void WinIECSetting::onItemPowerSpectrumClicked(bool checked)
{
    const int key = clickedKey(m_powerSpectrumBtnMap, checked);
    if (key >= 0)
        module()->setPowerObjectIndex(key);
}

void WinIECSetting::onSelectElementClicked(bool checked)
{
    unsigned mask = Iec::getSelectElements();
    const int element = m_elementBoxMap.key(qobject_cast<QCheckBox *>(sender()), 0);
    if (checked)
        mask |= 1u << element;
    else
        mask &= ~(1u << element);
    // Unticking the last element, say mask 4 with key 2, gives 4 & ~4 = 0; the box is ticked again
    // and the stored mask 4 is handed over unchanged. setChecked emits no clicked, so the slot
    // does not run again.
    if (mask == 0) {
        // One element at least stays in the report.
        m_elementBoxMap.value(element)->setChecked(true);
        mask = Iec::getSelectElements();
    }
    Iec::setSelectElements(mask);
}

void WinIECSetting::onItemNoChanged(int no)
{
    if (no < 0 || !module())
        return;
    module()->setItemNo(unsigned(no));
    checkFunctionOfItem(unsigned(no));
}

void WinIECSetting::onItemFunctionChanged(int index)
{
    // The index is an id the group gave out itself, as the form adds the buttons without one; such
    // ids are negative, so a sign test would reject valid clicks. The function code comes from the
    // object name instead.
    const QAbstractButton *button = ui->functionBtnGroup->button(index);
    if (!button || !module())
        return;
    bool isNumber = false;
    const int prefixLength = int(qstrlen(Ui_WinIECSetting::FunctionButtonPrefix));
    const unsigned code = button->objectName().mid(prefixLength).toUInt(&isNumber);
    if (!isNumber)
        return;
    // Stores for the item the page shows: with a stored number outside the range that is index 0,
    // as in the combo box.
    module()->setItemFunction(shownItem(*module()), code);
}

void WinIECSetting::onStartPosEditingFinished()
{
    if (!m_startPosGate->takeReport() || !module())
        return;
    LineEdit *edit = ui->lineEdit_StartPos;
    if (edit->text().isEmpty()) {
        edit->setText(QString::number(m_startPos));
        return;
    }
    const int start = edit->text().toInt();
    // Kept equal to the text left in the edit, so an edit emptied later gets back what it last
    // showed.
    m_startPos = start;
    // The end comes from the module, not from the other edit, where a number typed without Return
    // does not count yet.
    const int end = module()->getPowerEndPoint();
    // With an end of 500 the highest start accepted is 500 - RangeMinSpan; a start of 500 is
    // turned into that value.
    if (start < end && start + RangeMinSpan <= end) {
        edit->setText(QString::number(start));
        module()->setPowerStarPoint(start);
    } else {
        // Proposed only: a second Return hands it over.
        m_startPos = end - RangeMinSpan;
        edit->setText(QString::number(m_startPos));
    }
}

void WinIECSetting::onEndPosEditingFinished()
{
    if (!m_endPosGate->takeReport() || !module())
        return;
    LineEdit *edit = ui->lineEdit_EndPos;
    if (edit->text().isEmpty()) {
        edit->setText(QString::number(m_endPos));
        return;
    }
    const int end = edit->text().toInt();
    m_endPos = end;
    const int start = module()->getPowerStarPoint();
    if (end > start && end - RangeMinSpan >= start) {
        edit->setText(QString::number(end));
        module()->setPowerEndPoint(end);
    } else {
        // With a start of 100, an end of 90 becomes 100 + RangeMinSpan; like the proposed start,
        // it is shown but not stored until the next Return.
        m_endPos = start + RangeMinSpan;
        edit->setText(QString::number(m_endPos));
    }
}
