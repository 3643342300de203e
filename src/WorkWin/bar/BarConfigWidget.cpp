/*
 * Builds the settings panel of the bar chart in code and keeps its controls in step with the
 * shared GcfgDataBar store. The load methods copy the store into the widgets. The handlers write a
 * user's change to the store, and those that touch dependent settings then load again, so the page
 * shows what was accepted. The Item tab edits one item at a time, chosen by m_currentItem, and the
 * upper scale and the two cursor orders also have page copies against which new input is compared.
 * The form range has to be loaded before the cursors, because it sets the limits of their spin
 * boxes.
 */
#include "BarConfigWidget.h"

#include "BarPlotMath.h"
#include "Buttons.h"
#include "ComboBox.h"
#include "GPowerAnalyzer.h"
#include "GcfgDataBar.h"
#include "Labels.h"
#include "LineEdits.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QDebug>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

using Bar = GcfgDataBar;

// One button per bit of the analyzer's element mask. Button ids 0 to 7 double as the channel
// numbers handed to setElementNu.
constexpr int ElementButtons = 8;
constexpr int WiringButtons = 3;
constexpr int LabelWidth = 123;
constexpr int LabelHeight = 19;
constexpr int EditWidth = 170;
constexpr int EditHeight = 19;
constexpr int RadioHeight = 24;
constexpr int NarrowRadioWidth = 84;
constexpr int WideRadioWidth = 100;
constexpr int ScaleRadioWidth = 90;
constexpr int ItemButtonWidth = 125;
constexpr int ItemButtonHeight = 51;
constexpr int RowWidgetHeight = 25;
constexpr int ItemPanelWidth = 656;
constexpr int ItemPanelHeight = 421;
// Grid row of the buttons that do not fit into row 0 when resetWireElementPos lays them out.
constexpr int SecondButtonRow = 3;

// Limits of the upper scale on a linear axis. The logarithmic pair below consists of powers of
// ten, so rounding up to a whole decade cannot leave that range.
constexpr double LinearMinimum = 1e-8;
constexpr double LinearMaximum = 9.999e12;
constexpr double LogMinimum = 1e-9;
constexpr double LogMaximum = 1e10;
// Magnitudes below this are not scaled by transDouble2String and read "0.000" without a prefix.
constexpr double ZeroTolerance = 1e-9;
// Slightly below 1000, so that a thousand which lost a little in floating point still moves up to
// "1.000K".
constexpr double MantissaLimit = 999.999999999;
constexpr int MantissaDecimals = 12;
// Room for three digits, the point and four decimals: 123.456789 is cut to "123.4567" before it is
// truncated to three decimals.
constexpr int MantissaCharacters = 8;
constexpr int ShownDecimals = 3;
constexpr double Thousand = 1000.0;
// Prefixes of the exponents -3 (n) to 4 (T).
constexpr int LowestPrefix = -3;
constexpr int HighestPrefix = 4;
// Indexed by exponent minus LowestPrefix: -3 gives entry 0 (n), 0 gives entry 3 (no prefix) and 4
// gives entry 7 (T). A change of either limit needs a matching change of this table.
const char *const PrefixTexts[] = {"n", "μ", "m", "", "K", "M", "G", "T"};

// The position in this table is the function number: the combo box index goes to setFunction
// unchanged and comes back from getFunction. Reordering the entries would attach names to the
// wrong functions.
const char *const FunctionItems[Bar::FunctionCount] = {"U", "I",  "P",  "S", "Q", "Z",  "Rs",
                                                       "Xs", "Xp", "Rp", "λ", "φ", "φU", "φI"};

// The text is taken as UTF-8 and the size is fixed, so that the controls to the right of the
// labels line up from row to row.
FirstLabel *label(const char *objectName, const char *text, QWidget *parent)
{
    auto *l = new FirstLabel(QString::fromUtf8(text), parent);
    l->setObjectName(QLatin1String(objectName));
    l->setFixedSize(LabelWidth, LabelHeight);
    return l;
}

RadioButton *radio(const char *objectName, const QString &text, int width, QWidget *parent)
{
    auto *button = new RadioButton(text, parent);
    button->setObjectName(QLatin1String(objectName));
    button->setFixedSize(width, RadioHeight);
    return button;
}

// A spin box without arrow buttons. A value set from code is clamped to the range given here, or
// to the narrower one that loadFormConfig sets later for the cursor boxes.
SpinBox *spinBox(const char *objectName, int minimum, int maximum, QWidget *parent)
{
    auto *box = new SpinBox(parent);
    box->setObjectName(QLatin1String(objectName));
    box->setFixedSize(EditWidth, EditHeight);
    box->setButtonSymbols(QAbstractSpinBox::NoButtons);
    box->setRange(minimum, maximum);
    box->setStyleSheet(QStringLiteral("QSpinBox\n{\n\tborder-image: url(:/LineEdit/input_123.png);\n"
                                      "\tcolor: rgb(255, 255, 255);\n}"));
    return box;
}

// Puts the widgets side by side in a container of their own, which becomes their parent. The
// container can then be hidden as a whole, which loadItemConfig uses for the rows that belong to
// manual scaling.
QWidget *row(QWidget *parent, std::initializer_list<QWidget *> widgets, const char *objectName = nullptr)
{
    auto *container = new QWidget(parent);
    if (objectName)
        container->setObjectName(QLatin1String(objectName));
    auto *layout = new QHBoxLayout(container);
    layout->setContentsMargins(0, 0, 0, 0);
    for (QWidget *widget : widgets) {
        widget->setParent(container);
        layout->addWidget(widget);
    }
    // Takes up the spare width, so the widgets stay together at the left.
    layout->addStretch(1);
    return container;
}

// Checks the button with this id and does nothing when the group has none. Checking from code does
// not emit idClicked, so the handlers of this page do not run and nothing is written back to the
// store.
void setChecked(QButtonGroup *group, int id)
{
    if (QAbstractButton *button = group->button(id))
        button->setChecked(true);
}

} // namespace

BarConfigWidget::BarConfigWidget(QWidget *parent)
    : BaseSettingWidget(parent)
{
    // The form has to exist before the validator is set and the signals are connected, since both
    // use its widgets.
    buildForm();
    setTitle(tr("Bar Setting"));
    qRegisterMetaType<VScaleCfg_S>("VScaleCfg_S");
    // With a validator set, the line edit reports editingFinished only for acceptable text. The
    // handler checks the text all the same, because onViewScaleChanged also calls it directly.
    m_upperScale->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QString::fromUtf8(UpperScalePattern)), this));
    // Connected after the form is built, so the tab selection made in buildForm does not reach
    // onTabIndexChanged.
    connectControls();
    m_currentItem = 0;
    // Checking the button does not call onViewSwitched, which is why the item is set by hand and
    // loaded below.
    m_viewGroup->button(0)->setChecked(true);
    // Building the hidden panel (with the bar window, before any frame) sends
    // nothing: the sort switch is quiet during this first load only.
    const QSignalBlocker quietSort(m_sort);
    loadFormConfig();
    loadItemConfig();
    loadCursorConfig();
}

// --- Form -------------------------------------------------------------------

void BarConfigWidget::buildForm()
{
    m_form = new QWidget(contentWidget);
    m_form->setObjectName(QStringLiteral("BarConfigUI"));
    m_form->setMinimumSize(MinimumWidth, MinimumHeight);
    m_form->resize(MinimumWidth, MinimumHeight);
    m_form->setStyleSheet(QStringLiteral("background-color: rgba(255, 255, 255, 0);"));
    auto *contentLayout = new QVBoxLayout(contentWidget);
    contentLayout->setContentsMargins(0, 0, 0, 0);
    contentLayout->addWidget(m_form);

    auto *formLayout = new QHBoxLayout(m_form);
    formLayout->setContentsMargins(0, 0, 0, 0);
    m_tabWidget = new QTabWidget(m_form);
    m_tabWidget->setObjectName(QStringLiteral("tabWidget"));
    m_tabWidget->setIconSize(QSize(80, 80));
    // The selectors match the object names that the three build methods give their pages. A
    // renamed page would lose its background image.
    m_tabWidget->setStyleSheet(QStringLiteral("QWidget#Form, QWidget#Item, QWidget#Cursor"
                                              "{border-image: url(:/Tab/TabBg.png);}"
                                              "QTabWidget::pane{background: transparent; border: none;}"));
    formLayout->addWidget(m_tabWidget);
    // The tabs get their titles in retranslate, which addresses them by position: this order has
    // to stay Form, Item, Cursor.
    m_tabWidget->addTab(buildFormTab(), QString());
    m_tabWidget->addTab(buildItemTab(), QString());
    m_tabWidget->addTab(buildCursorTab(), QString());
    retranslate();
    m_tabWidget->setCurrentIndex(ItemTab);
}

QWidget *BarConfigWidget::buildFormTab()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("Form"));
    auto *layout = new QVBoxLayout(page);
    m_screenSplitGroup = new QButtonGroup(this);
    RadioButton *single = radio("split_single", QStringLiteral("Single"), NarrowRadioWidth, page);
    RadioButton *dual = radio("split_dual", QStringLiteral("Dual"), NarrowRadioWidth, page);
    RadioButton *triad = radio("split_trisection", QStringLiteral("Trisection"), WideRadioWidth, page);
    // The ids are the split modes themselves: onScreenSplitChanged passes them to the store as
    // they are.
    m_screenSplitGroup->addButton(single, 0);
    m_screenSplitGroup->addButton(dual, 1);
    m_screenSplitGroup->addButton(triad, 2);
    layout->addWidget(row(page, {label("label_3", "Screen Split", page), single, dual, triad}));
    // Moving the start can push the end to start plus OrderSpan, and moving the end can pull the
    // start down likewise. The limits of both boxes must leave room for this: otherwise a box
    // would clamp while the store received the unclamped number.
    m_startOrder = spinBox("startOrder", 0, Bar::MaxStartOrder, page);
    layout->addWidget(row(page, {label("label_33", "Start Order", page), m_startOrder}));
    m_endOrder = spinBox("endOrder", Bar::MinEndOrder, Bar::LastOrder, page);
    layout->addWidget(row(page, {label("label_36", "End Order", page), m_endOrder}));
    layout->addStretch(1);
    return page;
}

// Builds the item buttons on the left and the settings of the selected item on the right. The item
// buttons carry the item index as id, which onViewSwitched takes as the new m_currentItem.
QWidget *BarConfigWidget::buildItemTab()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("Item"));
    auto *layout = new QHBoxLayout(page);

    auto *views = new QVBoxLayout;
    m_viewGroup = new QButtonGroup(this);
    for (int item = 0; item < Bar::ItemCount; ++item) {
        auto *button = new QPushButton(QStringLiteral("Item%1").arg(item + 1), page);
        button->setObjectName(QStringLiteral("itemView%1").arg(item + 1));
        button->setCheckable(true);
        button->setFixedSize(ItemButtonWidth, ItemButtonHeight);
        button->setFocusPolicy(Qt::NoFocus);
        button->setStyleSheet(QStringLiteral("QPushButton{color: white; border-image: url(:/buttonMenu/normal.png);}"
                                             "QPushButton:checked{border-image: url(:/buttonMenu/selected.png);}"));
        m_viewGroup->addButton(button, item);
        views->addWidget(button);
    }
    views->addStretch(1);
    layout->addLayout(views);

    auto *panel = new QWidget(page);
    panel->setObjectName(QStringLiteral("widget_2"));
    panel->setMinimumSize(ItemPanelWidth, ItemPanelHeight);
    auto *panelLayout = new QVBoxLayout(panel);
    layout->addWidget(panel);

    auto *elementRow = new QHBoxLayout;
    elementRow->addWidget(label("label_4", "Element", panel), 0, Qt::AlignTop);
    m_elementGrid = new QGridLayout;
    m_elementGroup = new QButtonGroup(this);
    for (int element = 0; element < ElementButtons; ++element) {
        const QByteArray name = QByteArray("itemElement") + QByteArray::number(element + 1);
        RadioButton *button = radio(name.constData(), QStringLiteral("Element%1").arg(element + 1),
                                    NarrowRadioWidth, panel);
        m_elementButtons << button;
        m_elementGroup->addButton(button, element);
        // A first placement that disregards which buttons are visible. resetWireElementPos lays
        // the visible ones out again when the panel or this tab is shown.
        m_elementGrid->addWidget(button, element < ButtonsPerRow ? 1 : 2, element % ButtonsPerRow);
    }
    for (int group = 0; group < WiringButtons; ++group) {
        const QByteArray name = QByteArray("itemWiring") + QByteArray::number(group + 1);
        RadioButton *button = radio(name.constData(), BarPlot::elementName(Bar::FirstGroupChannel + group),
                                    NarrowRadioWidth, panel);
        m_wiringButtons << button;
        // Wiring buttons share the group with the elements, so one channel is selected at a time.
        // Their ids continue in the channel numbering, with FirstGroupChannel for the first wiring
        // group.
        m_elementGroup->addButton(button, Bar::FirstGroupChannel + group);
        m_elementGrid->addWidget(button, 2, 2 + group);
    }
    m_elementButtons.first()->setChecked(true);
    elementRow->addLayout(m_elementGrid);
    elementRow->addStretch(1);
    panelLayout->addLayout(elementRow);

    m_function = new ComboBox(panel);
    m_function->setObjectName(QStringLiteral("itemFunction"));
    m_function->setFixedSize(EditWidth, EditHeight);
    for (const char *function : FunctionItems)
        m_function->addItem(QString::fromUtf8(function));
    panelLayout->addWidget(row(panel, {label("label_38", "Function", panel), m_function}));

    m_sort = new Switch(panel);
    m_sort->setObjectName(QStringLiteral("itemSort"));
    panelLayout->addWidget(row(panel, {label("label_10", "Sort", panel), m_sort}));

    m_scaleModeGroup = new QButtonGroup(this);
    RadioButton *autoScale = radio("itemAuto", QStringLiteral("Auto"), ScaleRadioWidth, panel);
    RadioButton *manual = radio("itemManual", QStringLiteral("Manual"), ScaleRadioWidth, panel);
    // The button labelled Auto stands for ScaleFixed. A stored mode other than ScaleFixed is shown
    // as Manual.
    m_scaleModeGroup->addButton(autoScale, Bar::ScaleFixed);
    m_scaleModeGroup->addButton(manual, Bar::ScaleManual);
    autoScale->setChecked(true);
    panelLayout->addWidget(row(panel, {label("label_5", "Scale Mode", panel), autoScale, manual}));

    m_verticalGroup = new QButtonGroup(this);
    RadioButton *linear = radio("itemLinear", QStringLiteral("Linear"), ScaleRadioWidth, panel);
    RadioButton *log = radio("itemLog", QStringLiteral("log"), ScaleRadioWidth, panel);
    m_verticalGroup->addButton(linear, Bar::VerticalLinear);
    m_verticalGroup->addButton(log, Bar::VerticalLog);
    log->setChecked(true);
    // The row is kept as a member because loadItemConfig hides it, together with the X-Position
    // and Upper Scale rows, while scaling is automatic.
    m_verticalWidget = row(panel, {label("label_6", "Vertical", panel), linear, log}, "verticalWidget");
    m_verticalWidget->setFixedHeight(RowWidgetHeight);
    panelLayout->addWidget(m_verticalWidget);

    m_xPositionGroup = new QButtonGroup(this);
    RadioButton *centre = radio("itemCenter", QStringLiteral("Center"), ScaleRadioWidth, panel);
    RadioButton *bottom = radio("itemBottom", QStringLiteral("Bottom"), ScaleRadioWidth, panel);
    // The ids are the page's own: Center 1, Bottom 0.
    m_xPositionGroup->addButton(centre, 1);
    m_xPositionGroup->addButton(bottom, 0);
    bottom->setChecked(true);
    m_xPositionWidget = row(panel, {label("label_7", "X-Position", panel), centre, bottom}, "xPositonWidget");
    m_xPositionWidget->setFixedHeight(RowWidgetHeight);
    panelLayout->addWidget(m_xPositionWidget);

    m_upperScale = new LineEdit(panel);
    m_upperScale->setObjectName(QStringLiteral("itemUpperScale"));
    m_upperScale->setFixedSize(EditWidth, EditHeight);
    m_upperScaleWidget = row(panel, {label("label_37", "Upper Scale", panel), m_upperScale}, "upperScaleWidget");
    m_upperScaleWidget->setMinimumHeight(LabelHeight + 1);
    panelLayout->addWidget(m_upperScaleWidget);
    panelLayout->addStretch(1);
    return page;
}

QWidget *BarConfigWidget::buildCursorTab()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("Cursor"));
    auto *layout = new QVBoxLayout(page);
    m_cursorSwitch = new Switch(page);
    m_cursorSwitch->setObjectName(QStringLiteral("cursorSwitch"));
    layout->addWidget(row(page, {label("label_8", "Switch", page), m_cursorSwitch}));
    m_c1Edit = spinBox("cursorC1OrderEdit", 0, Bar::LastOrder, page);
    layout->addWidget(row(page, {label("label_48", "C1 + Order", page), m_c1Edit}));
    m_c2Edit = spinBox("cursorC2OrderEdit", 0, Bar::LastOrder, page);
    layout->addWidget(row(page, {label("label_45", "C2 x Order", page), m_c2Edit}));
    m_linkageSwitch = new Switch(page);
    m_linkageSwitch->setObjectName(QStringLiteral("cursorLinkageSwitch"));
    layout->addWidget(row(page, {label("label_9", "Linkage", page), m_linkageSwitch}));
    layout->addStretch(1);
    return page;
}

// Uses signals of user action where Qt offers them: idClicked, activated and editingFinished stay
// silent when a load method sets a value. The switches have no such separation here, so the cursor
// and linkage handlers compare with the store first.
void BarConfigWidget::connectControls()
{
    const auto clicked = &QButtonGroup::idClicked;
    connect(m_screenSplitGroup, clicked, this, &BarConfigWidget::onScreenSplitChanged);
    connect(m_startOrder, &QSpinBox::editingFinished, this, &BarConfigWidget::onStartNumChanged);
    connect(m_endOrder, &QSpinBox::editingFinished, this, &BarConfigWidget::onEndNumChanged);
    connect(m_viewGroup, clicked, this, &BarConfigWidget::onViewSwitched);
    connect(m_elementGroup, clicked, this, &BarConfigWidget::onViewElementChanged);
    connect(m_function, qOverload<int>(&QComboBox::activated), this, &BarConfigWidget::onViewFunctionChanged);
    connect(m_sort, &Switch::switchState, this, &BarConfigWidget::onViewSortChanged);
    connect(m_scaleModeGroup, clicked, this, &BarConfigWidget::onViewScaleModeChanged);
    connect(m_verticalGroup, clicked, this, &BarConfigWidget::onViewScaleChanged);
    connect(m_xPositionGroup, clicked, this, &BarConfigWidget::onViewXLocationChanged);
    connect(m_upperScale, &QLineEdit::editingFinished, this, &BarConfigWidget::onViewScaleUpperChanged);
    connect(m_cursorSwitch, &Switch::switchState, this, &BarConfigWidget::onCursorChanged);
    connect(m_c1Edit, &QSpinBox::editingFinished, this, &BarConfigWidget::onC1AddTimesChanged);
    connect(m_c2Edit, &QSpinBox::editingFinished, this, &BarConfigWidget::onC2XTimesChanged);
    connect(m_linkageSwitch, &Switch::switchState, this, &BarConfigWidget::onLinkChanged);
    connect(m_tabWidget, &QTabWidget::currentChanged, this, &BarConfigWidget::onTabIndexChanged);
}

void BarConfigWidget::retranslate()
{
    // The tab titles are looked up in the translation context "BarConfigUI", whereas tr for the
    // window title uses the context of this class.
    const auto text = [](const char *source) { return QCoreApplication::translate("BarConfigUI", source); };
    m_tabWidget->setTabText(0, text("Form"));
    m_tabWidget->setTabText(1, text("Item"));
    m_tabWidget->setTabText(2, text("Cursor"));
    setTitle(tr("Bar Setting"));
}

// Starts again with the first item and reads the store anew, since it may have changed while the
// panel was hidden. The buttons are laid out after loadItemConfig, which decides which of them are
// visible.
void BarConfigWidget::showEvent(QShowEvent *event)
{
    m_currentItem = 0;
    m_viewGroup->button(0)->setChecked(true);
    loadFormConfig();
    loadItemConfig();
    loadCursorConfig();
    resetWireElementPos();
    BaseSettingWidget::showEvent(event);
}

// --- Loading ----------------------------------------------------------------

void BarConfigWidget::loadFormConfig()
{
    const Bar *bar = Bar::instance();
    const int split = bar->getSplitMode();
    // A split mode outside the known ones leaves the present selection as it is.
    if (split >= 0 && split < Bar::SplitModeCount)
        setChecked(m_screenSplitGroup, split);
    m_startOrder->setValue(bar->getStartOrder());
    m_endOrder->setValue(bar->getEndOrder());
    for (SpinBox *cursor : {m_c1Edit, m_c2Edit}) {
        cursor->setMinimum(bar->getStartOrder());
        cursor->setMaximum(bar->getEndOrder());
    }
}

// Tells whether a function can be shown for a wiring group: U to Q and lambda. For the others the
// wiring buttons are hidden and onViewFunctionChanged falls back to the first element.
bool BarConfigWidget::isWiringFunction(int function)
{
    return (function >= Bar::FuncU && function <= Bar::FuncQ) || function == Bar::FuncLambda;
}

// Functions that automatic scaling draws on a logarithmic axis, U to Q; the rest get a linear one.
bool BarConfigWidget::isAutoLogFunction(int function)
{
    return function >= Bar::FuncU && function <= Bar::FuncQ;
}

// Shows the stored settings of m_currentItem. The function is settled first, because the
// visibility of the wiring buttons depends on it.
void BarConfigWidget::loadItemConfig()
{
    Bar *bar = Bar::instance();
    const unsigned item = unsigned(m_currentItem);
    int function = bar->getFunction(item);
    // An invalid stored function is replaced for display by the one with the item's own number, so
    // the third item (index 2) shows "P". The store is not corrected here.
    if (!Bar::isValidFunction(function))
        function = m_currentItem;
    m_function->setCurrentIndex(function);

    const GPowerAnalyzer *analyzer = GPowerAnalyzer::instance();
    // Bit n stands for element n + 1: a mask of binary 101 shows Element1 and Element3 and hides
    // the rest.
    const quint32 mask = analyzer->elementMask();
    for (int element = 0; element < ElementButtons; ++element)
        m_elementButtons[element]->setVisible((mask & (1u << element)) != 0);
    const int capacity = analyzer->wiringGroupCapacity();
    // A wiring button needs both a group the analyzer has room for and a function that exists for
    // groups.
    for (int group = 0; group < WiringButtons; ++group)
        m_wiringButtons[group]->setVisible(group < capacity && isWiringFunction(function));

    const int element = bar->getElementNu(item);
    if (element >= 0 && element < ElementButtons)
        m_elementButtons[element]->setChecked(true);
    else if (element >= Bar::FirstGroupChannel && element < Bar::ChannelCount)
        m_wiringButtons[element - Bar::FirstGroupChannel]->setChecked(true);
    else
        qDebug() << "element error.";

    // Re-sends the item's sort command through the switch, as the instrument's panel does.
    m_sort->setSwitchChecked(bar->getSortFunctionOn(item) != 0);

    const bool manual = bar->getScaleMode(item) != Bar::ScaleFixed;
    setChecked(m_scaleModeGroup, manual ? Bar::ScaleManual : Bar::ScaleFixed);
    m_verticalWidget->setVisible(manual);
    m_xPositionWidget->setVisible(manual);
    m_upperScaleWidget->setVisible(manual);

    // The centre base can be clicked only while the axis is linear; with a logarithmic axis the
    // button is disabled.
    QAbstractButton *centre = m_xPositionGroup->button(1);
    m_verticalGroup->button(Bar::VerticalLog)->setEnabled(true);
    if (bar->getVertial(item) == Bar::VerticalLinear) {
        setChecked(m_verticalGroup, Bar::VerticalLinear);
        centre->setEnabled(true);
    } else {
        setChecked(m_verticalGroup, Bar::VerticalLog);
        setChecked(m_xPositionGroup, 0);
        centre->setEnabled(false);
    }
    setChecked(m_xPositionGroup, bar->getBasePosition(item) == Bar::BaseCentre ? 1 : 0);

    // Limited for display by the rules of the stored axis, so on a logarithmic axis a stored 250
    // reads "1.000K".
    m_upperScale->setText(transDouble2String(limitUpperScale(bar->getUpperScale(item))));
    // Keeps the stored values unlimited and for the whole set of items. onViewScaleUpperChanged
    // compares with them to find out whether the shown scale still has to be written.
    for (int i = 0; i < Bar::ItemCount; ++i)
        m_appliedUpperScales[i] = bar->getUpperScale(unsigned(i));
}

// Refreshes the page copies of the two orders along with the boxes. moveCursor measures a cursor's
// shift from these copies, so they must match the store before the next move.
void BarConfigWidget::loadCursorConfig()
{
    const Bar *bar = Bar::instance();
    m_cursorSwitch->setSwitchChecked(bar->getMarkMode() != 0);
    m_c1Order = bar->getMarkPlusOrder();
    m_c2Order = bar->getMarkMulOrder();
    m_c1Edit->setValue(m_c1Order);
    m_c2Edit->setValue(m_c2Order);
    m_linkageSwitch->setSwitchChecked(bar->getLinkageMode() != 0);
}

// --- Form tab ---------------------------------------------------------------

void BarConfigWidget::onScreenSplitChanged(int index)
{
    Bar::instance()->setSplitMode(index);
}

// Takes over a new start and keeps the end at least OrderSpan behind it. If the span were 10, a
// start of 45 against an end of 50 would move the end to 55. Cursors left of the new start are
// pulled onto it.
void BarConfigWidget::onStartNumChanged()
{
    Bar *bar = Bar::instance();
    const int v = m_startOrder->value();
    if (v == bar->getStartOrder())
        return;
    // The end moves first, so the store does not briefly hold a start that is too close to its
    // end.
    if (v > m_endOrder->value() - Bar::OrderSpan) {
        m_endOrder->setValue(v + Bar::OrderSpan);
        bar->setEndOrder(quint16(v + Bar::OrderSpan));
    }
    m_startOrder->setValue(v);
    bar->setStartOrder(quint16(v));
    // Runs after the boxes and the store hold the new range: the C1 setter clamps to the boxes and
    // the C2 setter to the store.
    pullCursorsOnto(v, [v](int cursor) { return v > cursor; });
    m_c1Edit->setMinimum(v);
    m_c2Edit->setMinimum(v);
    loadFormConfig();
    loadItemConfig();
    loadCursorConfig();
}

// Moves the cursors that isOutside reports onto the boundary; with a new start of 5, a cursor at 3
// goes to 5. Both are judged before either moves. If one has to move, linkage is switched off and
// stays off afterwards.
void BarConfigWidget::pullCursorsOnto(int boundary, const std::function<bool(int)> &isOutside)
{
    const Bar *bar = Bar::instance();
    const bool pullPlus = isOutside(bar->getMarkPlusOrder());
    const bool pullMul = isOutside(bar->getMarkMulOrder());
    // Linkage goes first: linked, a cursor pulled onto the boundary could
    // take the other outside the range and be refused.
    if (pullPlus || pullMul)
        onLinkChanged(false);
    if (pullPlus)
        setC1AddTimesChanged(boundary);
    if (pullMul)
        setC2XTimesChanged(boundary);
}

// Mirror of onStartNumChanged: an end too close to the start pulls the start down first, and
// cursors right of the new end come back onto it.
void BarConfigWidget::onEndNumChanged()
{
    Bar *bar = Bar::instance();
    const int v = m_endOrder->value();
    if (v == bar->getEndOrder())
        return;
    if (m_startOrder->value() > v - Bar::OrderSpan) {
        m_startOrder->setValue(v - Bar::OrderSpan);
        bar->setStartOrder(quint16(v - Bar::OrderSpan));
    }
    m_endOrder->setValue(v);
    bar->setEndOrder(quint16(v));
    pullCursorsOnto(v, [v](int cursor) { return v < cursor; });
    m_c1Edit->setMaximum(v);
    m_c2Edit->setMaximum(v);
    loadFormConfig();
    loadItemConfig();
    loadCursorConfig();
}

// --- Item tab ---------------------------------------------------------------

void BarConfigWidget::onViewSwitched(int index)
{
    // An index outside the items selects the first one, so that m_currentItem remains usable as an
    // array index.
    m_currentItem = index >= 0 && index < Bar::ItemCount ? index : 0;
    loadItemConfig();
}

// Stores the channel for the current item. The button is checked here as well, because
// onViewFunctionChanged calls this without a click.
void BarConfigWidget::onViewElementChanged(int index)
{
    if (index < 0 || index >= Bar::ChannelCount) {
        qDebug() << "Element changed error.";
        return;
    }
    if (index < ElementButtons)
        m_elementButtons[index]->setChecked(true);
    else
        m_wiringButtons[index - Bar::FirstGroupChannel]->setChecked(true);
    Bar::instance()->setElementNu(unsigned(m_currentItem), index);
}

// Stores the function before the steps that depend on it. A wiring group is given up for the first
// element if the new function has no group values, and under automatic scaling the axis is chosen
// anew: changing from P to φ turns a logarithmic axis into a linear one.
void BarConfigWidget::onViewFunctionChanged(int index)
{
    Bar *bar = Bar::instance();
    const unsigned item = unsigned(m_currentItem);
    bar->setFunction(item, index);
    if (!isWiringFunction(index) && bar->getElementNu(item) >= Bar::FirstGroupChannel)
        onViewElementChanged(0);
    if (bar->getScaleMode(item) == Bar::ScaleFixed)
        setViewScaleMode(Bar::ScaleFixed);
    loadItemConfig();
}

// Writes without comparing with the store, so the value that loadItemConfig sends through the
// switch is passed on even when it is unchanged.
void BarConfigWidget::onViewSortChanged(bool sortSwitch)
{
    Bar::instance()->setSortFunctionOn(unsigned(m_currentItem), sortSwitch ? 1 : 0);
}

void BarConfigWidget::onViewScaleModeChanged(int index)
{
    // A click on the mode already in force is ignored. For Auto, running setViewScaleMode again
    // would replace the remembered axis with the automatic one.
    if (index != Bar::instance()->getScaleMode(unsigned(m_currentItem)))
        setViewScaleMode(index);
}

// Auto remembers the axis and base in force, then picks the axis by function and puts the base at
// the bottom. Manual brings back what was remembered for this item. The reload at the end shows or
// hides the manual rows.
void BarConfigWidget::setViewScaleMode(int index)
{
    Bar *bar = Bar::instance();
    const unsigned item = unsigned(m_currentItem);
    bar->setScaleMode(item, index);
    if (index == Bar::ScaleFixed) {
        m_rememberedScales.insert(m_currentItem, VScaleCfg_S{bar->getVertial(item), bar->getBasePosition(item)});
        bar->setVertial(item, isAutoLogFunction(bar->getFunction(item)) ? Bar::VerticalLog : Bar::VerticalLinear);
        bar->setBasePosition(item, Bar::BaseBottom);
    } else {
        // An item with nothing remembered takes the default values of VScaleCfg_S.
        const VScaleCfg_S scale = m_rememberedScales.value(m_currentItem, VScaleCfg_S());
        bar->setVertial(item, scale.vertical);
        bar->setBasePosition(item, scale.base);
        bar->setUpperScale(item, bar->getUpperScale(item));
    }
    loadItemConfig();
}

void BarConfigWidget::onViewScaleChanged(int index)
{
    Bar *bar = Bar::instance();
    const unsigned item = unsigned(m_currentItem);
    // The logarithmic axis goes with a base at the bottom, so a centred base is given up before
    // the axis changes.
    if (index == Bar::VerticalLog)
        bar->setBasePosition(item, Bar::BaseBottom);
    bar->setVertial(item, index);
    // Needs the new axis in the store already, because limitUpperScale reads it from there.
    // Changing from linear to logarithmic turns a scale of 250 into 1000, which is then written
    // and shown as "1.000K".
    onViewScaleUpperChanged();
    loadItemConfig();
}

void BarConfigWidget::onViewXLocationChanged(int index)
{
    // The button ids are not the store's own constants, so they are translated here.
    Bar::instance()->setBasePosition(unsigned(m_currentItem), index == 1 ? Bar::BaseCentre : Bar::BaseBottom);
}

double BarConfigWidget::limitUpperScale(double value) const
{
    // Whatever is not VerticalLinear counts as logarithmic, the same test that loadItemConfig uses
    // to select the axis button.
    return limitUpperScale(value, Bar::instance()->getVertial(unsigned(m_currentItem)) != Bar::VerticalLinear);
}

QString BarConfigWidget::appliedUpperScaleText() const
{
    // The applied value may come from the store unchecked: limited, it always formats.
    return transDouble2String(limitUpperScale(m_appliedUpperScales[m_currentItem]));
}

// Limits the typed scale, formats it and reads that text back, so the store receives exactly the
// number on display. On a linear axis 1234.5678 is shown as "1.234K" and stored as 1234.
// Unreadable text brings back the last applied scale.
void BarConfigWidget::onViewScaleUpperChanged()
{
    bool ok = false;
    const double typed = transString2Double(m_upperScale->text(), ok);
    if (!ok) {
        m_upperScale->setText(appliedUpperScaleText());
        return;
    }
    const QString shown = transDouble2String(limitUpperScale(typed));
    const double normalised = transString2Double(shown, ok);
    if (ok && normalised != m_appliedUpperScales[m_currentItem]) {
        Bar::instance()->setUpperScale(unsigned(m_currentItem), normalised);
        m_upperScale->setText(shown);
        m_appliedUpperScales[m_currentItem] = normalised;
    } else {
        // Nothing new to store, but the typed form may differ from the standard one, so the text
        // is still rewritten.
        m_upperScale->setText(appliedUpperScaleText());
    }
}

// --- Cursor tab -------------------------------------------------------------

void BarConfigWidget::onCursorChanged(bool cursorSw)
{
    Bar *bar = Bar::instance();
    if (int(cursorSw) == bar->getMarkMode())
        return;
    // Ends an edit still open in a spin box before the switch applies.
    setFocus(Qt::OtherFocusReason);
    // Stored before the switch is set: if the switch reports the change again, the comparison
    // above ends the round.
    bar->setMarkMode(cursorSw ? 1 : 0);
    m_cursorSwitch->setSwitchChecked(cursorSw);
}

void BarConfigWidget::onLinkChanged(bool linkSw)
{
    Bar *bar = Bar::instance();
    if (int(linkSw) == bar->getLinkageMode())
        return;
    // An order still being typed is finished here, while the old linkage is in force, so it moves
    // the cursors by the rule the user saw when typing.
    setFocus(Qt::OtherFocusReason);
    bar->setLinkageMode(linkSw ? 1 : 0);
    m_linkageSwitch->setSwitchChecked(linkSw);
}

void BarConfigWidget::onC1AddTimesChanged()
{
    setC1AddTimesChanged(m_c1Edit->value());
}

// Takes the range from the order boxes, while the C2 setter takes it from the store. The start and
// end handlers update both before they pull a cursor.
void BarConfigWidget::setC1AddTimesChanged(int value)
{
    moveCursor(CursorPlus, value, m_startOrder->value(), m_endOrder->value());
}

// Moves one cursor within first to last, which must be in ascending order for the clamp. When
// linked, the partner shifts by the same distance. In a range of 0 to 50 with C1 at 10 and C2 at
// 20, C1 to 15 takes C2 to 25. C1 to 45 would need C2 at 55, so neither moves.
void BarConfigWidget::moveCursor(Cursor cursor, int value, int first, int last)
{
    // A reference, so the assignment further down updates the page copy of the cursor being moved.
    int &pageOrder = cursor == CursorPlus ? m_c1Order : m_c2Order;
    if (value == pageOrder)
        return;
    Bar *bar = Bar::instance();
    const auto setOrder = [bar](Cursor which, int order) {
        if (which == CursorPlus)
            bar->setMarkPlusOrder(quint16(order));
        else
            bar->setMarkMulOrder(quint16(order));
    };
    const Cursor partner = cursor == CursorPlus ? CursorCross : CursorPlus;
    // Clamped before the distance is taken, so the partner follows the real move and not the typed
    // one.
    int v = std::clamp(value, first, last);
    if (bar->getLinkageMode() != 0) {
        const int partnerOrder = (partner == CursorPlus ? bar->getMarkPlusOrder() : bar->getMarkMulOrder())
            + (v - pageOrder);
        if (partnerOrder >= first && partnerOrder <= last)
            setOrder(partner, partnerOrder);
        else
            v = std::clamp(pageOrder, first, last);
    }
    pageOrder = v;
    setOrder(cursor, v);
    // Brings the boxes back to the accepted orders, also after a refused move, and refreshes the
    // partner's page copy, which setOrder left alone.
    loadCursorConfig();
}

void BarConfigWidget::onC2XTimesChanged()
{
    setC2XTimesChanged(m_c2Edit->value());
}

void BarConfigWidget::setC2XTimesChanged(int value)
{
    const Bar *bar = Bar::instance();
    moveCursor(CursorCross, value, bar->getStartOrder(), bar->getEndOrder());
}

void BarConfigWidget::onTabIndexChanged(int index)
{
    if (index == ItemTab)
        resetWireElementPos();
}

// Closes the gaps that hidden buttons leave: the buttons are taken out of the grid, then the
// visible ones are placed in order, elements before wiring groups. With Element1 and Element3
// visible, they end up next to each other.
void BarConfigWidget::resetWireElementPos()
{
    QList<RadioButton *> buttons = m_elementButtons;
    buttons << m_wiringButtons;
    // Leaves the grid but keeps its parent, so the button can be added again below.
    for (RadioButton *button : buttons)
        m_elementGrid->removeWidget(button);
    int shown = 0;
    for (RadioButton *button : buttons) {
        // Asks for an explicit hide. isVisible would be false for the whole set while the page
        // itself is not on screen.
        if (button->isHidden())
            continue;
        m_elementGrid->addWidget(button, shown < ButtonsPerRow ? 0 : SecondButtonRow, shown % ButtonsPerRow + 1);
        ++shown;
    }
}

// --- Upper-scale texts ------------------------------------------------------

double BarConfigWidget::transString2Double(const QString &text, bool &ok)
{
    double number = 0.0;
    const BarPlot::ParseResult result = BarPlot::parsePrefixedNumber(text, QLatin1Char('K'), number);
    if (result == BarPlot::ParseResult::BadNumber)
        qDebug() << "Translate string to double failed!";
    ok = result == BarPlot::ParseResult::Number;
    return number;
}

// Brings an upper scale into the range of its axis. A logarithmic one is also raised to the next
// whole decade: 250 becomes 1000, 100 stays 100 and 5e9 becomes 1e10, the maximum.
double BarConfigWidget::limitUpperScale(double value, bool logarithmic)
{
    // NaN compares false everywhere: it takes the lower limit.
    if (logarithmic) {
        if (!(value >= LogMinimum))
            return LogMinimum;
        if (value > LogMaximum)
            return LogMaximum;
        return std::pow(10.0, std::ceil(std::log10(value)));
    }
    if (!(value >= LinearMinimum))
        return LinearMinimum;
    if (value > LinearMaximum)
        return LinearMaximum;
    return value;
}

// Writes a value as a mantissa with three decimals and a prefix: 1500 reads "1.500K", 0.0025 reads
// "2.500m" and 0 reads "0.000". The callers here limit the value first, so it arrives positive.
QString BarConfigWidget::transDouble2String(double value)
{
    // The exponent stays within the prefixes, so no input keeps the loops going.
    int exponent = 0;
    while (value < 1.0 && std::fabs(value) >= ZeroTolerance && exponent > LowestPrefix) {
        value *= Thousand;
        --exponent;
    }
    // The test for an exponent of at least 0 keeps a value that the first loop scaled up from
    // being scaled down again.
    while (value > MantissaLimit && exponent >= 0 && exponent < HighestPrefix && std::fabs(value) >= ZeroTolerance) {
        value /= Thousand;
        ++exponent;
    }
    // Twelve decimals round off the noise of the repeated scaling before the text is cut; cutting
    // the raw value could turn a 1 into 0.999.
    const QString digits = QString::number(value, 'f', MantissaDecimals).left(MantissaCharacters);
    // Drops further decimals instead of rounding them, so 1.2348 reads "1.234".
    const double mantissa = std::trunc(digits.toDouble() * Thousand) / Thousand;
    return QString::number(mantissa, 'f', ShownDecimals)
        + QString::fromUtf8(PrefixTexts[exponent - LowestPrefix]);
}
