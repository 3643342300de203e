/*
 * Builds the X-Y settings page, with one page each for X, Y1 and Y2 and one for the pick points,
 * and carries values between its controls and the X-Y data manager. refreshSetting cuts the signal
 * connections, fills the controls from the manager and the stored settings, and connects them
 * again; it has to run before the page reacts to input. The slots tell the item from the name of
 * the sending control and pass the change to the manager. Those that change an item then refresh,
 * so the page shows what the manager holds, not what was typed.
 */
#include "WinXYSetting.h"

#include "Buttons.h"
#include "GPowerAnalyzer.h"
#include "GXYViewDataManager.h"
#include "GpckDataBasicItem.h"
#include "Labels.h"
#include "LineEdits.h"
#include "ReturnKeyGate.h"
#include "SettingsAccess.h"
#include "SettingsKeys.h"
#include "TabWidgets.h"
#include "WinItemSetting.h"

#include <QButtonGroup>
#include <QDoubleValidator>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

using Xy = GXYViewDataManager;
using Item = GpckDataBasicItem;

// Indexed by item number. Control names are built with these endings, and initForm, retranslate
// and itemIndexOf rely on them to find a control or its item, so a changed ending has to be
// changed in itemIndexOf too.
const char *const ItemSuffixes[WinXYSetting::ItemCount] = {"X", "Y1", "Y2"};

// Each value is both a button id in m_viewGroup and a page index in m_stack, so the pages have to
// be added to the stack in this order.
enum ViewPage { PageX = 0, PageY1 = 1, PageY2 = 2, PagePickPoints = 3 };

constexpr int ViewButtonWidth = 125;
constexpr int ViewButtonHeight = 51;
constexpr int TableMinWidth = 656;
constexpr int TableMinHeight = 421;
constexpr int FormMaxWidth = 817;
constexpr int FormMaxHeight = 477;
constexpr int TableMargin = 3;
constexpr int ItemRowSpacing = 15;
constexpr int LabelWidth = 123;
constexpr int LabelHeight = 19;
constexpr int EditWidth = 170;
constexpr int EditHeight = 19;
constexpr int ScaleButtonWidth = 90;
constexpr int ScaleButtonHeight = 24;
constexpr int ElementPanelWidth = 650;
constexpr int ElementRowHeight = 24;
// The highest order that can be typed. The total is kept apart from it, as Xy::MaxOrder.
constexpr int HighestOrder = 500;
constexpr int LimitDecimals = 3;

const QString TotalText = QStringLiteral("Total");
// Stands in both limit edits while the scale is automatic. It does not parse as a number, so
// slotSetScaleValue cannot take it for a limit.
const QString NoLimitText = QStringLiteral("------");

const QString TableLook = QStringLiteral("QWidget#widget_2{border-image: url(:/Tab/bgTable.png);}");
const QString FunctionButtonLook = QStringLiteral(
    "QPushButton{border-image: url(:/xyview/FuncBtnBG.png); color: #ffffff;}"
    "QPushButton:disabled{border-image: url(:/Button/button_disabled.png);}");
const QString ViewButtonLook = QStringLiteral(
    "QPushButton{border-image: url(:/buttonMenu/normal.png); color: #ffffff;}"
    "QPushButton:checked{border-image: url(:/buttonMenu/selected.png);}");
const QString ClearButtonLook = QStringLiteral(
    "QPushButton{border-image: url(:/buttonMenu/normal.png); color: #ffffff;}"
    "QPushButton:pressed{border-image: url(:/buttonMenu/selected.png);}");

// The element buttons: id 0 to 7 the elements, 8 the motor input in the
// eighth slot, 9 to 11 the wiring groups.
struct ElementButton
{
    // UTF-8, because of the Σ names. Only the texts of ids 0 to 8 are marked for translation.
    const char *text;
    // The channel number given to the manager, which need not equal the button id: id 10 stands
    // for Xy::FirstGroupChannel + 1.
    int channel;
};
const ElementButton ElementButtons[WinXYSetting::ElementButtonCount] = {
    {QT_TRANSLATE_NOOP("WinXYSetting", "Element1"), 0}, {QT_TRANSLATE_NOOP("WinXYSetting", "Element2"), 1},
    {QT_TRANSLATE_NOOP("WinXYSetting", "Element3"), 2}, {QT_TRANSLATE_NOOP("WinXYSetting", "Element4"), 3},
    {QT_TRANSLATE_NOOP("WinXYSetting", "Element5"), 4}, {QT_TRANSLATE_NOOP("WinXYSetting", "Element6"), 5},
    {QT_TRANSLATE_NOOP("WinXYSetting", "Element7"), 6}, {QT_TRANSLATE_NOOP("WinXYSetting", "Element8"), 7},
    {QT_TRANSLATE_NOOP("WinXYSetting", "Motor"), Xy::MotorChannel},
    {"ΣA", Xy::FirstGroupChannel}, {"ΣB", Xy::FirstGroupChannel + 1}, {"ΣC", Xy::FirstGroupChannel + 2},
};

// A harmonic function is known by its item name ending in "(*)". The answer decides whether the
// order controls can be used, so it depends on how the names are written.
bool isHarmonicFunction(int function)
{
    return Item::instance()->itemName(function).endsWith(QLatin1String("(*)"));
}

// Time has rules of its own for the scale limits: whole numbers, no negative values and a separate
// upper bound.
bool isTimeFunction(int function)
{
    return function == Xy::TimeFunction;
}

// Item 1 turns "funcBtn" into "funcBtnY1". The item is not checked, so it has to be 0 to 2.
QString suffixed(const char *prefix, int item)
{
    return QLatin1String(prefix) + QLatin1String(ItemSuffixes[item]);
}

FirstLabel *rowLabel(QWidget *parent)
{
    auto *label = new FirstLabel(parent);
    label->setFixedSize(LabelWidth, LabelHeight);
    return label;
}

LineEdit *itemEdit(QWidget *parent, const QString &name)
{
    auto *edit = new LineEdit(parent);
    edit->setObjectName(name);
    edit->setFixedSize(EditWidth, EditHeight);
    return edit;
}

// The row joins the column at once, so the order of the calls is the order of the rows from top to
// bottom.
QHBoxLayout *row(QVBoxLayout *column)
{
    auto *layout = new QHBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    column->addLayout(layout);
    return layout;
}

// Writing the "text" property lets one function serve labels and buttons alike, without knowing
// their class. A name that no child has is passed over silently.
void setText(QWidget *parent, const char *name, const QString &text)
{
    if (QWidget *widget = parent->findChild<QWidget *>(QLatin1String(name)))
        widget->setProperty("text", text);
}

} // namespace

WinXYSetting::WinXYSetting(QWidget *parent)
    : BaseSettingWidget(parent)
{
    buildForm();
    m_itemPanel = new WinItemSetting(this);
    m_itemPanel->hide();
    // The three steps depend on each other: initForm finds by name the buttons that buildForm
    // made, and retranslate uses the element pointers that initForm stores. No signal is connected
    // yet; the first refreshSetting does that.
    initForm();
    retranslate();
}

void WinXYSetting::buildForm()
{
    contentWidget->setMaximumSize(FormMaxWidth, FormMaxHeight);
    auto *contentLayout = new QVBoxLayout(contentWidget);
    contentLayout->setContentsMargins(0, 0, 0, 0);
    m_tabs = new TabWidget(contentWidget);
    m_tabs->setObjectName(QStringLiteral("tabWidget"));
    contentLayout->addWidget(m_tabs);

    m_itemTab = new QWidget;
    m_itemTab->setObjectName(QStringLiteral("Item"));
    m_tabs->addTab(m_itemTab, QString());
    auto *grid = new QGridLayout(m_itemTab);

    auto *viewColumn = new QVBoxLayout;
    m_viewGroup = new QButtonGroup(this);
    m_viewGroup->setObjectName(QStringLiteral("itemViewBtnGroup"));
    const char *const viewNames[] = {"itemViewX", "itemViewY1", "itemViewY2", "itemViewPoints", "itemViewClear"};
    for (int id = 0; id < 5; ++id) {
        auto *button = new QPushButton(m_itemTab);
        button->setObjectName(QLatin1String(viewNames[id]));
        button->setFixedSize(ViewButtonWidth, ViewButtonHeight);
        viewColumn->addWidget(button);
        // Ids 0 to 3 select a page and exclude each other in the group. Id 4, the clear button,
        // stays outside, so pressing it neither takes the check mark from the current page nor
        // changes the page.
        if (id <= PagePickPoints) {
            button->setCheckable(true);
            button->setStyleSheet(ViewButtonLook);
            m_viewGroup->addButton(button, id);
        } else {
            button->setStyleSheet(ClearButtonLook);
            m_clearView = button;
        }
    }
    m_pointsView = qobject_cast<QPushButton *>(m_viewGroup->button(PagePickPoints));
    viewColumn->addStretch(1);
    grid->addLayout(viewColumn, 0, 0);

    auto *table = new QWidget(m_itemTab);
    table->setObjectName(QStringLiteral("widget_2"));
    table->setMinimumSize(TableMinWidth, TableMinHeight);
    table->setStyleSheet(TableLook);
    auto *tableLayout = new QVBoxLayout(table);
    // The element panels are 650 wide: the table leaves them room and no more.
    tableLayout->setContentsMargins(TableMargin, TableMargin, TableMargin, TableMargin);
    m_stack = new QStackedWidget(table);
    m_stack->setObjectName(QStringLiteral("itemStackedWidget"));
    tableLayout->addWidget(m_stack);
    grid->addWidget(table, 0, 1);

    // The three item pages take the indices 0 to 2 and the pick points page index 3, as ViewPage
    // expects.
    for (int item = 0; item < ItemCount; ++item)
        m_stack->addWidget(buildItemPage(item));
    m_stack->addWidget(buildPickPointsPage());
}

// Builds the rows of one item from top to bottom and keeps the controls in m_items for the refresh
// methods. The Y2 page alone starts with a display switch. Texts and values come later, from
// retranslate and refreshSetting.
QWidget *WinXYSetting::buildItemPage(int item)
{
    ItemControls &controls = m_items[std::size_t(item)];
    auto *page = new QWidget;
    page->setObjectName(suffixed("page_Item", item));
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(ItemRowSpacing);

    if (item == Xy::ItemY2) {
        QHBoxLayout *display = row(column);
        FirstLabel *label = rowLabel(page);
        label->setObjectName(QStringLiteral("lblDisplayY2"));
        display->addWidget(label);
        m_y2Switch = new Switch(page);
        m_y2Switch->setObjectName(QStringLiteral("itemSwitchY2"));
        display->addWidget(m_y2Switch);
        display->addStretch(1);
    }

    QHBoxLayout *function = row(column);
    FirstLabel *functionLabel = rowLabel(page);
    functionLabel->setObjectName(suffixed("lblFunction", item));
    function->addWidget(functionLabel);
    controls.function = new Button(page);
    controls.function->setObjectName(suffixed("funcBtn", item));
    controls.function->setStyleSheet(FunctionButtonLook);
    function->addWidget(controls.function);
    function->addStretch(1);

    // The panel has no layout, as the set of element buttons shown changes with the function:
    // refreshElements moves the offered ones into place and sets the height.
    controls.elementPanel = new QWidget(page);
    controls.elementPanel->setObjectName(suffixed("widgetElement", item));
    controls.elementPanel->setFixedSize(ElementPanelWidth, ElementRowHeight);
    controls.elementLabel = rowLabel(controls.elementPanel);
    controls.elementLabel->setObjectName(suffixed("lblElement", item));
    controls.elementGroup = new QButtonGroup(this);
    controls.elementGroup->setObjectName(suffixed("itemElementGroup", item));
    // All twelve buttons are made for each item, whatever the instrument offers. initForm later
    // finds them by name, such as "itemElement3Y1", and puts them into the group and the elements
    // array.
    for (int id = 0; id < ElementButtonCount; ++id) {
        auto *button = new RadioButton(controls.elementPanel);
        button->setObjectName(QStringLiteral("itemElement%1").arg(id) + QLatin1String(ItemSuffixes[item]));
        button->setFixedSize(ElementButtonWidth, ElementButtonHeight);
        button->setText(QString::fromUtf8(ElementButtons[id].text));
    }
    column->addWidget(controls.elementPanel);

    QHBoxLayout *order = row(column);
    FirstLabel *orderLabel = rowLabel(page);
    orderLabel->setObjectName(suffixed("lblOrder", item));
    order->addWidget(orderLabel);
    controls.order = itemEdit(page, suffixed("orderValue", item));
    // The gate lets slotSetOrderValue tell a real Return press from a repeated report of the same
    // edit. Each edit that commits on Return has its own.
    controls.orderGate = new ReturnKeyGate(controls.order);
    order->addWidget(controls.order);
    controls.total = new Button(page);
    controls.total->setObjectName(suffixed("orderBtn", item));
    order->addWidget(controls.total);
    order->addStretch(1);

    QHBoxLayout *mode = row(column);
    FirstLabel *modeLabel = rowLabel(page);
    modeLabel->setObjectName(suffixed("lblScaleSetting", item));
    mode->addWidget(modeLabel);
    controls.scaleModeGroup = new QButtonGroup(this);
    controls.scaleModeGroup->setObjectName(suffixed("itemScaleModeGroup", item));
    controls.autoMode = new RadioButton(page);
    controls.autoMode->setObjectName(suffixed("itemAuto", item));
    controls.manualMode = new RadioButton(page);
    controls.manualMode->setObjectName(suffixed("itemManual", item));
    for (RadioButton *button : {controls.autoMode, controls.manualMode}) {
        button->setFixedSize(ScaleButtonWidth, ScaleButtonHeight);
        mode->addWidget(button);
    }
    mode->addStretch(1);

    // Makes one labelled limit row and returns its edit, so that the upper and the lower row are
    // built alike.
    const auto limitRow = [&](const char *labelName, const char *editName) {
        QHBoxLayout *limit = row(column);
        FirstLabel *label = rowLabel(page);
        label->setObjectName(suffixed(labelName, item));
        limit->addWidget(label);
        LineEdit *edit = itemEdit(page, suffixed(editName, item));
        limit->addWidget(edit);
        limit->addStretch(1);
        return edit;
    };
    controls.upper = limitRow("lblScaleUpper", "itemUpperScale");
    controls.lower = limitRow("lblScaleLower", "itemLowerScale");
    controls.upperGate = new ReturnKeyGate(controls.upper);
    controls.lowerGate = new ReturnKeyGate(controls.lower);
    // Both validators are made once for each item; refreshScale gives the edits the one that fits
    // the current function.
    controls.timeValidator = new QIntValidator(this);
    controls.valueValidator = new QDoubleValidator(this);
    // Limits are typed as plain decimals: with the standard notation an entry such as 1e3 does not
    // validate.
    controls.valueValidator->setNotation(QDoubleValidator::StandardNotation);
    column->addStretch(1);
    return page;
}

QWidget *WinXYSetting::buildPickPointsPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("page_ItemPickPoints"));
    auto *column = new QVBoxLayout(page);
    QHBoxLayout *points = row(column);
    FirstLabel *label = rowLabel(page);
    label->setObjectName(QStringLiteral("lblPickPoints"));
    points->addWidget(label);
    m_pointsGroup = new QButtonGroup(this);
    m_pointsGroup->setObjectName(QStringLiteral("itemPointsRdoGroup"));
    // The count is part of each button's name, by which initForm finds the button again.
    for (int count : PickPointCounts) {
        auto *button = new RadioButton(QString::number(count), page);
        button->setObjectName(QStringLiteral("radioButton_%1").arg(count));
        points->addWidget(button);
    }
    points->addStretch(1);
    column->addStretch(1);
    return page;
}

void WinXYSetting::initForm()
{
    // The count itself is the group id, so a click hands slotSetPickPoints the number of points
    // without a lookup.
    for (int count : PickPointCounts)
        m_pointsGroup->addButton(findChild<RadioButton *>(QStringLiteral("radioButton_%1").arg(count)), count);
    for (int item = 0; item < ItemCount; ++item) {
        ItemControls &controls = m_items[std::size_t(item)];
        // The ids are the manager's own mode values, which slotSetScaleMode passes on unchanged.
        controls.scaleModeGroup->addButton(controls.autoMode, Xy::ScaleAuto);
        controls.scaleModeGroup->addButton(controls.manualMode, Xy::ScaleManual);
        for (int id = 0; id < ElementButtonCount; ++id) {
            auto *button = findChild<RadioButton *>(QStringLiteral("itemElement%1").arg(id) +
                                                    QLatin1String(ItemSuffixes[item]));
            controls.elements[std::size_t(id)] = button;
            controls.elementGroup->addButton(button, id);
        }
        // This validator only demands a whole number; slotSetOrderValue sets the range.
        controls.order->setValidator(new QIntValidator(this));
        // Starting marks for the exclusive groups, valid until the first refreshSetting replaces
        // them with the manager's values.
        controls.elements[0]->setChecked(true);
        controls.autoMode->setChecked(true);
        controls.function->setText(tr("None"));
    }
    m_viewGroup->button(PageX)->setChecked(true);
    m_stack->setCurrentIndex(PageX);
    m_pointsGroup->button(PickPointCounts[0])->setChecked(true);
}

// Reads the item from the end of the control's name: "funcBtnX" is X and "itemElementGroupY1" is
// Y1. Y2 is what remains, so a null control or a name without an ending also gives Y2. A control
// or button group whose slot calls this therefore needs its suffix.
int WinXYSetting::itemIndexOf(const QObject *control)
{
    const QString name = control ? control->objectName() : QString();
    if (name.endsWith(QLatin1Char('X')))
        return Xy::ItemX;
    if (name.endsWith(QLatin1String("Y1")))
        return Xy::ItemY1;
    return Xy::ItemY2;
}

// Returns the ids of the element buttons that make sense for a function, in the order in which
// they are shown. The choice compares ranges of the item enumeration, so it depends on the order
// of the values there. A function outside all the ranges gets an empty list, and then no element
// button is shown.
QList<int> WinXYSetting::allowedElementSlots(int function)
{
    const GPowerAnalyzer *analyzer = GPowerAnalyzer::instance();
    QList<int> ids;
    const auto addElements = [&] {
        for (int id = 0; id <= Xy::MotorChannel; ++id) {
            // The bit number is the button id: a mask of 5 has bits 0 and 2 set and offers
            // Element1 and Element3. The loop includes the motor channel's bit.
            if (analyzer->elementMask() & (1u << id))
                ids << id;
        }
    };
    const auto addGroups = [&] {
        // Groups are offered from ΣA upwards: a count of 2 gives ΣA and ΣB but not ΣC.
        for (int group = 0; group < analyzer->possibleWiringGroupCount(); ++group)
            ids << FirstGroupButtonId + group;
    };
    if ((function >= Item::ItemUrms && function <= Item::ItemPhi) ||
        (function >= Item::ItemPc && function <= Item::ItemLambdak)) {
        addElements();
        addGroups();
    } else if ((function >= Item::ItemFreqU && function <= Item::ItemCfI) ||
               (function >= Item::ItemPhik && function <= Item::ItemHcf)) {
        addElements();
    } else if (function >= Item::ItemDeltaU1 && function <= Item::ItemPosP) {
        addGroups();
    } else if (function >= Item::ItemSpeed1 && function <= Item::ItemPm2) {
        ids << MotorButtonId;
    }
    return ids;
}

// An id outside the table gives Xy::NoChannel rather than a read beyond the array.
int WinXYSetting::channelOfElementButton(int id)
{
    return id >= 0 && id < ElementButtonCount ? ElementButtons[id].channel : Xy::NoChannel;
}

// Old connections are dropped in both cases, so repeated refreshes cannot stack them and make one
// click run its slot several times. The handles are kept in m_connections, which leaves
// connections made elsewhere to the same controls untouched.
void WinXYSetting::connectSignals(bool on)
{
    for (const QMetaObject::Connection &connection : qAsConst(m_connections))
        disconnect(connection);
    m_connections.clear();
    if (!on)
        return;
    m_connections << connect(m_itemPanel, &WinItemSetting::itemChecked, this, &WinXYSetting::slotItemChecked);
    for (ItemControls &controls : m_items) {
        m_connections << connect(controls.function, &QPushButton::clicked, this, &WinXYSetting::slotSetFunction)
                      << connect(controls.elementGroup, &QButtonGroup::idClicked, this, &WinXYSetting::slotSetElement)
                      << connect(controls.order, &QLineEdit::returnPressed, this, &WinXYSetting::slotSetOrderValue)
                      << connect(controls.total, &QPushButton::clicked, this, &WinXYSetting::slotSetOrderTotal)
                      << connect(controls.scaleModeGroup, &QButtonGroup::idClicked, this,
                                 &WinXYSetting::slotSetScaleMode)
                      << connect(controls.upper, &QLineEdit::returnPressed, this, &WinXYSetting::slotSetScaleValue)
                      << connect(controls.lower, &QLineEdit::returnPressed, this, &WinXYSetting::slotSetScaleValue);
    }
    m_connections << connect(m_y2Switch, &Switch::switchState, this, &WinXYSetting::slotSetY2State)
                  << connect(m_pointsGroup, &QButtonGroup::idClicked, this, &WinXYSetting::slotSetPickPoints)
                  << connect(m_clearView, &QPushButton::clicked, this, &WinXYSetting::slotClearView)
                  << connect(m_viewGroup, &QButtonGroup::idClicked, this, &WinXYSetting::slotItemViewBtnGroupClicked);
}

// Fills the whole page anew. The signals are off meanwhile, so that setting a control, the Y2
// switch for one, does not come back as a change by the user. Without a manager the method returns
// before connecting again, and the controls then stay without effect.
void WinXYSetting::refreshSetting()
{
    connectSignals(false);
    showCheckedViewPage();
    Xy *manager = Xy::instance();
    if (!manager) {
        qWarning("X-Y settings: no X-Y data manager to read");
        return;
    }
    for (int item = 0; item < ItemCount; ++item) {
        ItemControls &controls = m_items[std::size_t(item)];
        controls.function->setText(manager->itemTitleText(item));
        controls.function->setEnabled(true);
        refreshElements(item);
        refreshOrder(item);
        refreshScale(item);
    }
    // The steps above enable controls by function and mode, so the locks have to follow them:
    // first Y2's controls if Y2 is off, then those of all items while the hold is on. In the other
    // order the refresh would undo the locks.
    const bool y2On = SettingsAccess::value(SettingsKeys::GuiXyViewSettingY2ItemState, false).toBool();
    m_y2Switch->setSwitchChecked(y2On);
    if (!y2On)
        setY2ControlsEnabled(false);
    if (SettingsAccess::value(SettingsKeys::SysHoldState, false).toBool())
        setItemControlsEnabled(false);
    showPickPoints(SettingsAccess::value(SettingsKeys::GuiXyViewDecimationPoints, Xy::DefaultPickPoints).toInt());
    connectSignals(true);
}

void WinXYSetting::showCheckedViewPage()
{
    const int page = m_viewGroup->checkedId();
    // checkedId() is -1 when no button is checked; the current page then stays.
    if (page >= 0)
        m_stack->setCurrentIndex(page);
}

// Shows the element buttons allowed for the item's function, closes up the gaps between them and
// marks the one that belongs to the item's channel.
void WinXYSetting::refreshElements(int item)
{
    ItemControls &controls = m_items[std::size_t(item)];
    const Xy *manager = Xy::instance();
    const QList<int> offered = allowedElementSlots(manager->itemFunction(quint8(item)));
    // Hidden and enabled first, because an earlier function may have shown other buttons, and a
    // hold or a switched-off Y2 may have disabled them.
    for (RadioButton *button : controls.elements) {
        button->hide();
        button->setEnabled(true);
    }
    int place = 0;
    for (int id : offered) {
        RadioButton *button = controls.elements[std::size_t(id)];
        // The place counts offered buttons only, so a missing element leaves no gap. Place 0
        // begins the first row, and place ElementButtonsPerRow begins the second, 24 pixels lower.
        button->move(ElementButtonsLeft + ElementButtonWidth * (place % ElementButtonsPerRow),
                     ElementRowHeight * (place / ElementButtonsPerRow));
        button->show();
        ++place;
    }
    controls.elementLabel->move(0, 0);
    // The panel grows to 48 pixels as soon as one button wraps. There is no height for a third
    // row.
    controls.elementPanel->setFixedHeight(offered.size() > ElementButtonsPerRow ? 2 * ElementRowHeight
                                                                               : ElementRowHeight);
    const int channel = manager->itemChannel(quint8(item));
    // Only offered buttons are compared. If the item's channel is not among them, the group keeps
    // its earlier mark, which may be on a hidden button.
    for (int id : offered) {
        if (channelOfElementButton(id) == channel) {
            controls.elements[std::size_t(id)]->setChecked(true);
            break;
        }
    }
}

void WinXYSetting::refreshOrder(int item)
{
    ItemControls &controls = m_items[std::size_t(item)];
    const Xy *manager = Xy::instance();
    const bool harmonic = isHarmonicFunction(manager->itemFunction(quint8(item)));
    const int order = manager->itemOrder(quint8(item));
    controls.order->setEnabled(harmonic);
    controls.total->setEnabled(harmonic);
    // A function without harmonics shows 0 whatever order the manager holds; that order is not
    // changed here. With harmonics, Xy::MaxOrder is shown as the word Total.
    if (!harmonic)
        controls.order->setText(QStringLiteral("0"));
    else
        controls.order->setText(order == Xy::MaxOrder ? TotalText : QString::number(order));
}

// Shows the scale mode and the limits of one item. The limits can be edited only in a manual mode;
// otherwise dashes replace them.
void WinXYSetting::refreshScale(int item)
{
    ItemControls &controls = m_items[std::size_t(item)];
    const Xy *manager = Xy::instance();
    controls.autoMode->setEnabled(true);
    controls.manualMode->setEnabled(true);
    // The marked mode button follows the stored setting, while the state of the limit edits
    // further down follows the manager's scaleMode.
    const int storedMode =
        SettingsAccess::value(QString(SettingsKeys::GuiXyViewItemScaleModeFormat).arg(item), Xy::ScaleAuto).toInt();
    (storedMode != Xy::ScaleAuto ? controls.manualMode : controls.autoMode)->setChecked(true);

    const bool time = isTimeFunction(manager->itemFunction(quint8(item)));
    // The edits are the same for each function of the item, so the validator is set at each
    // refresh, in case the function has changed to or from time.
    for (LineEdit *edit : {controls.upper, controls.lower}) {
        if (time)
            edit->setValidator(controls.timeValidator);
        else
            edit->setValidator(controls.valueValidator);
    }

    const bool manual = manager->scaleMode(quint8(item)) != Xy::ScaleAuto;
    controls.upper->setEnabled(manual);
    controls.lower->setEnabled(manual);
    if (manual) {
        // A time limit of 90 is shown as 90, another limit of 12.5 as 12.500.
        const int decimals = time ? 0 : LimitDecimals;
        controls.upper->setText(QString::number(manager->upperScale(quint8(item)), 'f', decimals));
        controls.lower->setText(QString::number(manager->lowerScale(quint8(item)), 'f', decimals));
    } else {
        controls.upper->setText(NoLimitText);
        controls.lower->setText(NoLimitText);
    }
}

// Sets all controls of an item alike, hidden element buttons included, whatever its function or
// mode. Enabling through here would also open the order of a function without harmonics;
// refreshOrder and refreshScale make those finer choices.
void WinXYSetting::setControlsOfItemEnabled(int item, bool enabled)
{
    ItemControls &controls = m_items[std::size_t(item)];
    controls.function->setEnabled(enabled);
    for (RadioButton *button : controls.elements)
        button->setEnabled(enabled);
    for (QWidget *control : std::initializer_list<QWidget *>{controls.order, controls.total, controls.autoMode,
                                                             controls.manualMode, controls.upper, controls.lower})
        control->setEnabled(enabled);
}

void WinXYSetting::setY2ControlsEnabled(bool enabled)
{
    // The display switch is not among these controls, so Y2 can be switched on again.
    setControlsOfItemEnabled(Xy::ItemY2, enabled);
}

void WinXYSetting::setItemControlsEnabled(bool enabled)
{
    for (int item = 0; item < ItemCount; ++item)
        setControlsOfItemEnabled(item, enabled);
    // The Y2 switch stays usable even when the controls of all items are locked.
    m_y2Switch->setEnabled(true);
}

void WinXYSetting::showPickPoints(int count)
{
    const int *known = std::find(std::begin(PickPointCounts), std::end(PickPointCounts), count);
    // A count without a button marks the first choice, while the text below still names the count
    // that was passed in. Checking a button from code does not emit idClicked, so nothing is
    // written back.
    m_pointsGroup->button(known != std::end(PickPointCounts) ? count : PickPointCounts[0])->setChecked(true);
    m_pointsView->setText(tr("Pick points\n%1").arg(count));
}

// Sets the translated texts, at construction and again when called from outside. Fixed texts are
// found by control name. The function button and the edits are left alone, as their texts are data
// that refreshSetting supplies.
void WinXYSetting::retranslate()
{
    setTitle(tr("X-Y View"));
    m_tabs->setTabText(0, tr("Item"));
    setText(this, "itemViewX", QStringLiteral("X"));
    setText(this, "itemViewY1", QStringLiteral("Y1"));
    setText(this, "itemViewY2", QStringLiteral("Y2"));
    m_pointsView->setText(tr("Pick points\n%1").arg(PickPointCounts[0]));
    m_clearView->setText(tr("Clear view"));
    setText(this, "lblDisplayY2", tr("Display"));
    setText(this, "lblPickPoints", tr("Pick Points"));
    for (int item = 0; item < ItemCount; ++item) {
        ItemControls &controls = m_items[std::size_t(item)];
        const auto label = [&](const char *prefix, const QString &text) {
            // The Latin-1 copy lives until the call returns, which is as long as its character
            // pointer is needed.
            setText(this, suffixed(prefix, item).toLatin1().constData(), text);
        };
        label("lblFunction", tr("Function"));
        label("lblOrder", tr("Order"));
        label("lblScaleSetting", tr("Scale Setting"));
        label("lblScaleUpper", tr("Scale Upper "));
        label("lblScaleLower", tr("Scale Lower"));
        controls.elementLabel->setText(tr("Element/Σ"));
        // Stops before the wiring groups, whose Σ names are not translated and keep the text given
        // in buildItemPage.
        for (int id = 0; id < FirstGroupButtonId; ++id)
            controls.elements[std::size_t(id)]->setText(tr(ElementButtons[id].text));
        controls.total->setText(tr("Total"));
        controls.autoMode->setText(tr("Auto"));
        controls.manualMode->setText(tr("Manual"));
    }
}

void WinXYSetting::closeSetting()
{
    // The function pop-up is closed along with the page, so it cannot remain open for a page that
    // is gone.
    m_itemPanel->close();
    close();
}

// Takes the function picked in the pop-up. The key is the item number that slotSetFunction handed
// to it.
void WinXYSetting::slotItemChecked(int key, int selectedItem)
{
    // The check comes before the casts to quint8, which would turn -1 into 255.
    if (key < 0 || key >= ItemCount)
        return;
    Xy *manager = Xy::instance();
    manager->setItemFunction(quint8(key), selectedItem);
    // Follows setItemFunction, so that the limits are checked with the new function already in
    // place. The refresh then offers the elements, order and validator that go with it.
    manager->checkScaleLimit(quint8(key));
    refreshSetting();
}

void WinXYSetting::slotSetFunction()
{
    const int item = itemIndexOf(sender());
    // The item number travels through the pop-up as its key and comes back in itemChecked. The
    // pop-up is prepared before it is shown, so it opens with the present function marked.
    m_itemPanel->setCurrentItem(item, Xy::instance()->itemFunction(quint8(item)));
    m_itemPanel->show();
}

void WinXYSetting::slotSetElement(int id)
{
    // The sender here is the item's button group, not the clicked button, so the group's name has
    // to carry the suffix.
    const int item = itemIndexOf(sender());
    Xy::instance()->setItemChannel(quint8(item), unsigned(channelOfElementButton(id)));
    refreshSetting();
}

// Finds the gate by comparing pointers, not names. Any other sender gives null, which the callers
// treat as nothing to commit.
ReturnKeyGate *WinXYSetting::gateOf(const QObject *edit) const
{
    for (const ItemControls &controls : m_items) {
        if (edit == controls.order)
            return controls.orderGate;
        if (edit == controls.upper)
            return controls.upperGate;
        if (edit == controls.lower)
            return controls.lowerGate;
    }
    return nullptr;
}

void WinXYSetting::slotSetOrderValue()
{
    // The edit reports one Return twice and again when it loses the focus:
    // only the first report after a Return key press commits.
    ReturnKeyGate *gate = gateOf(sender());
    // takeReport() is asked once for each report. A repeat leaves here before the manager is
    // called or the page refreshed.
    if (!gate || !gate->takeReport())
        return;
    const int item = itemIndexOf(sender());
    const QString text = m_items[std::size_t(item)].order->text();
    if (text == TotalText) {
        Xy::instance()->setItemOrder(quint8(item), unsigned(Xy::MaxOrder));
    } else {
        bool number = false;
        const int order = text.toInt(&number);
        // A typed 600 becomes 500 and -3 becomes 0. Text that is no number changes nothing, and
        // the refresh puts the present order back into the edit.
        if (number)
            Xy::instance()->setItemOrder(quint8(item), unsigned(qBound(0, order, HighestOrder)));
    }
    refreshSetting();
}

void WinXYSetting::slotSetOrderTotal()
{
    // Written directly to the manager, so the limit of 500 for typed orders does not apply to the
    // total.
    Xy::instance()->setItemOrder(quint8(itemIndexOf(sender())), unsigned(Xy::MaxOrder));
    refreshSetting();
}

void WinXYSetting::slotSetScaleMode(int id)
{
    const quint8 item = quint8(itemIndexOf(sender()));
    Xy *manager = Xy::instance();
    manager->setScaleMode(item, id);
    // The mode is set first, so that the limits are checked under the new mode. The refresh then
    // opens the limit edits or replaces their text with dashes.
    manager->checkScaleLimit(item);
    refreshSetting();
}

// Commits both limits together, whichever of the two edits reported, because they are only valid
// as a pair.
void WinXYSetting::slotSetScaleValue()
{
    ReturnKeyGate *gate = gateOf(sender());
    if (!gate || !gate->takeReport())
        return;
    const int item = itemIndexOf(sender());
    const ItemControls &controls = m_items[std::size_t(item)];
    Xy *manager = Xy::instance();
    bool upperIsNumber = false;
    bool lowerIsNumber = false;
    double upper = controls.upper->text().toDouble(&upperIsNumber);
    double lower = controls.lower->text().toDouble(&lowerIsNumber);
    // One unreadable limit rejects the pair, and the refresh brings back the limits the manager
    // holds.
    if (upperIsNumber && lowerIsNumber) {
        const bool time = isTimeFunction(manager->itemFunction(quint8(item)));
        const double top = time ? Xy::MaxTimeScale : Xy::MaxScale;
        const double bottom = time ? 0.0 : -Xy::MaxScale;
        // Each limit is brought into range before the span is checked, since this can shrink the
        // span: two values above the top both become the top and leave a span of 0. For time, a
        // lower limit of -5 becomes 0.
        upper = qBound(bottom, upper, top);
        lower = qBound(bottom, lower, top);
        // Upper and lower are not swapped when entered the wrong way round: 10 and 30 give a span
        // of -20.
        if (upper - lower >= Xy::MinScaleSpan)
            manager->setScaleLimit(quint8(item), upper, lower);
    }
    refreshSetting();
}

void WinXYSetting::slotSetY2State(bool checked)
{
    Xy::instance()->setY2ItemState(checked);
    // The refresh locks or opens the other Y2 controls to match the stored switch state.
    refreshSetting();
}

void WinXYSetting::slotSetPickPoints(int count)
{
    // The text is set here because no refreshSetting follows. The count is the id of the clicked
    // button, as given in initForm.
    m_pointsView->setText(tr("Pick points\n%1").arg(count));
    Xy::instance()->setPickPoints(count);
}

void WinXYSetting::slotClearView()
{
    Xy::instance()->clearView();
}

void WinXYSetting::slotItemViewBtnGroupClicked()
{
    // The group has already moved its check mark when idClicked arrives, so the checked id is the
    // new page.
    showCheckedViewPage();
}
