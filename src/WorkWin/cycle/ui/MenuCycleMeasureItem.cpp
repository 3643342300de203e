/*
 * Runs the page where the user gives a list entry its function and channel, sets the cursor row
 * and picks what is stored. initItem finds the controls, groups them and lays out those the
 * present elements, wiring groups and motor card allow. A click handler then reads the stored
 * record through ItemCycleConfigure, changes it, hands it to CycleMeasure and, unless only the
 * list entry was switched, sends a command. Function and channel depend on each other, so
 * elementTypeForFunction settles the channel type before a new item code is built. Positions in
 * the button lists double as function indexes, channel choices and mask bits, so their order must
 * not change.
 */
#include "MenuCycleMeasureItem.h"

#include "Buttons.h"
#include "CycleCommands.h"
#include "CycleConfigure.h"
#include "CycleMeasure.h"
#include "CycleMeasureWidget.h"
#include "GPowerAnalyzer.h"
#include "LineEdits.h"
#include "ReturnKeyGate.h"
#include "ScrollAreas.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDebug>
#include <QIntValidator>
#include <QRadioButton>

#include <algorithm>
#include <iterator>

namespace {

// By function index: the function code an item code carries.
constexpr int FunctionCodes[MenuCycleMeasureItem::FunctionCount] = {1,  9, 2,  10, 3,  11, 4,  12, 5,  13, 6,  14, 7,
                                                                    15, 8, 16, 17, 18, 19, 20, 21, 22, 24, 25, 26, 0};
// Functions with these codes can be shown for single elements only; showElementsForFunction takes
// the wiring groups and the motor away for them.
constexpr int PeakFunctionCodes[] = {6, 7, 8, 14, 15, 16};
// Code 23 falls in this range but has no entry in FunctionCodes, so functionIndexOf gives
// NoFunction for it.
constexpr int FirstMotorFunctionCode = 23;
constexpr int LastMotorFunctionCode = 26;
// Function indexes 0 to 21 need an element, 22 to 24 the motor card.
constexpr int FirstMotorFunctionIndex = 22;
constexpr int LastMotorFunctionIndex = 24;
// The channel written into an item code when a motor item has no channel from the motor list to go
// by.
constexpr int MotorChannelNumber = 7;
constexpr int ElementChoices = 8;
constexpr int WiringGroupCount = 3;
constexpr int CursorFontPixelSize = 13;
constexpr int NoFunction = -1;

const char ScrollAreaStyle[] = "QScrollArea#scrollArea{background-color:transparent; border: none;}";
const char StoreChannelTextStyle[] = "QCheckBox{color: #233542;}";
const char StoreBoxStyle[] = "QCheckBox::indicator:unchecked{image: url(://CheckBox/checkbox_normal.png);}"
                             "QCheckBox::indicator:checked{image: url(://CheckBox/checkbox_selected.png);}"
                             "QCheckBox::indicator:unchecked:disabled{image: url(://CheckBox/checkbox_disabled.png);}"
                             "QCheckBox::indicator:checked:disabled{"
                             "image: url(://CheckBox/checkbox_selected_disabled.png);}";

// The part of an object name after its last "_": "checkBox_Urms" -> "Urms".
QString nameSuffix(const QObject *object)
{
    return object->objectName().section(QLatin1Char('_'), -1);
}

QStringList namesOf(const char *const *names, int count)
{
    QStringList list;
    for (int n = 0; n < count; ++n)
        list << QString::fromLatin1(names[n]);
    return list;
}

// Hides every function control and gives back those of the available
// functions that are not disabled themselves.
template <typename Button>
QVector<Button *> availableOf(const QVector<Button *> &controls, const QStringList &available)
{
    // The result keeps the order of the controls, which is the order they are laid out in.
    QVector<Button *> kept;
    for (Button *control : controls) {
        control->hide();
        // isEnabledTo stops at the parent, so a control still counts while onCycleStatusChanged
        // has its whole section disabled; isEnabled would drop every control during a measurement.
        if (available.contains(nameSuffix(control)) && control->isEnabledTo(control->parentWidget()))
            kept << control;
    }
    return kept;
}

// The buttons a choice map holds, in choice order.
QVector<QRadioButton *> inChoiceOrder(const QMap<int, QRadioButton *> &buttons)
{
    // QMap iterates by ascending key, so the choice numbers give the order without a sort.
    return QVector<QRadioButton *>(buttons.cbegin(), buttons.cend());
}

} // namespace

MenuCycleMeasureItem::MenuCycleMeasureItem(QWidget *parent)
    : MenuCycleMeasureBase(parent)
{
    m_ui.setupUi(this);
    setAttribute(Qt::WA_TranslucentBackground);
    m_ui.scrollArea->setStyleSheet(QString::fromLatin1(ScrollAreaStyle));
    // Comes after setupUi because it works on the widgets created there. In a constructor the
    // virtual call runs this class's own version.
    initUi();
}

void MenuCycleMeasureItem::initUi()
{
    // The groups are children of the page, which deletes them. The storing groups are not
    // exclusive: several boxes may be checked together, and both ALL buttons of a row may be off.
    const auto group = [this](const char *name, bool exclusive) {
        auto *created = new QButtonGroup(this);
        created->setObjectName(QString::fromLatin1(name));
        created->setExclusive(exclusive);
        return created;
    };
    m_listNoGroup = group("ListNoItemBtnGroup", true);
    m_functionGroup = group("FuncItemBtnGroup", true);
    m_channelGroup = group("ElementBtnGroup", true);
    m_storeFuncCheckGroup = group("StoreFuncCheckGroup", false);
    m_storeElementCheckGroup = group("StoreElementCheckGroup", false);
    m_storeFuncGroup = group("StoreFuncBtnGroup", false);
    m_storeElementGroup = group("StoreElementBtnGroup", false);
    // The ALL buttons only show a row's state, which the page sets itself.
    for (QRadioButton *all :
         {m_ui.radioButton_elementOn, m_ui.radioButton_elementOff, m_ui.radioButton_funcOn, m_ui.radioButton_funcOff})
        all->setAutoExclusive(false);

    LineEdit *cursor = m_ui.lineEdit_CursorNo;
    cursor->setValidator(new QIntValidator(cursor));
    QFont font = cursor->font();
    font.setPixelSize(CursorFontPixelSize);
    cursor->setFont(font);
    // The toolkit's line edit reports one Return more than once, and again
    // when it loses the focus: the cursor is taken once per Return press.
    m_cursorGate = new ReturnKeyGate(cursor);
}

void MenuCycleMeasureItem::initConnections()
{
    // Unique connections make a repeated call harmless: a second connection would run a handler
    // twice per click and send its command twice. idClicked follows user clicks only, so the
    // setChecked calls in this class do not start the handlers.
    constexpr auto unique = Qt::UniqueConnection;
    connect(m_listNoGroup, &QButtonGroup::idClicked, this, &MenuCycleMeasureItem::onListNoItemSelected, unique);
    connect(m_functionGroup, &QButtonGroup::idClicked, this, &MenuCycleMeasureItem::onFunctionItemSelected, unique);
    connect(m_channelGroup, &QButtonGroup::idClicked, this, &MenuCycleMeasureItem::onElementItemSelected, unique);
    connect(m_ui.lineEdit_CursorNo, &QLineEdit::returnPressed, this, &MenuCycleMeasureItem::onCursorLineEditChanged,
            unique);
    connect(m_storeFuncCheckGroup, &QButtonGroup::idClicked, this, &MenuCycleMeasureItem::onStoreCheckedStatusChanged,
            unique);
    connect(m_storeElementCheckGroup, &QButtonGroup::idClicked, this,
            &MenuCycleMeasureItem::onStoreCheckedStatusChanged, unique);
    connect(m_storeElementGroup, &QButtonGroup::idClicked, this, &MenuCycleMeasureItem::onStoreElementStatusChanged,
            unique);
    connect(m_storeFuncGroup, &QButtonGroup::idClicked, this, &MenuCycleMeasureItem::onStoreFuncStatusChanged, unique);
    // The current window may be absent or of another type; the page then works without following a
    // cursor moved in the window.
    if (auto *window = dynamic_cast<CycleMeasureWidget *>(CycleWindowHost::current()))
        connect(window, &CycleMeasureWidget::changeCursorNo, this, &MenuCycleMeasureItem::onCursorNoChanged, unique);
    connect(GPowerAnalyzer::instance(), &GPowerAnalyzer::wiringChanged, this, &MenuCycleMeasureItem::onWiringChanged,
            unique);
    connect(CycleMeasure::instance(), &CycleMeasure::CycleMeasureStatusChanged, this,
            &MenuCycleMeasureItem::onCycleStatusChanged, unique);
}

int MenuCycleMeasureItem::menuType() const
{
    return CycleConfigure::ItemConfig;
}

// Reverse lookup in FunctionCodes: code 9 gives index 1, code 0 gives index 25. A code that is not
// in the table gives NoFunction, which callers must handle before using it as an index.
int MenuCycleMeasureItem::functionIndexOf(int code)
{
    for (int index = 0; index < FunctionCount; ++index) {
        if (FunctionCodes[index] == code)
            return index;
    }
    return NoFunction;
}

bool MenuCycleMeasureItem::isPeakFunction(int code)
{
    return std::find(std::begin(PeakFunctionCodes), std::end(PeakFunctionCodes), code) != std::end(PeakFunctionCodes);
}

bool MenuCycleMeasureItem::isMotorFunction(int code)
{
    return code >= FirstMotorFunctionCode && code <= LastMotorFunctionCode;
}

// Turns an item code into a position among the channel buttons. Elements keep their channel
// number, wiring groups follow at FirstWiringGroupChoice, and a motor item has one choice whatever
// its channel. An unknown type gives ChannelCount, one past the last choice, which
// checkChannelButton ignores.
int MenuCycleMeasureItem::channelChoiceOf(int code)
{
    const int channel = ItemCycleConfigure::channelOf(code);
    switch (ItemCycleConfigure::typeOf(code)) {
    case ItemCycleConfigure::ElementItem: return channel;
    case ItemCycleConfigure::WiringGroupItem: return channel + FirstWiringGroupChoice;
    case ItemCycleConfigure::MotorItem: return MotorChoice;
    default: return ChannelCount;
    }
}

// The order matters: the lists must be filled before they are grouped, and arrangeElementButtons
// fills m_offeredChannels, which showElementsForFunction later chooses from.
void MenuCycleMeasureItem::initItem()
{
    buildButtonLists();
    assignButtonGroups();
    arrangeFunctionButtons();
    arrangeElementButtons();
    onCycleStatusChanged();
    arrangeStoringElementBoxes();
    arrangeStoringFunctionBoxes();
}

void MenuCycleMeasureItem::buildButtonLists()
{
    // Clearing first lets the lists be built again without doubling entries. Object names count
    // from 1, list positions from 0.
    m_listNoButtons.clear();
    for (int n = 1; n <= ListItemCount; ++n) {
        if (auto *button = findChild<QRadioButton *>(QStringLiteral("radioBtn_listNo_%1").arg(n)))
            m_listNoButtons.append(button);
    }
    m_channelNames = namesOf(Ui_CycleItemWidget::ChannelNames, ChannelCount);
    m_functionNames = namesOf(Ui_CycleItemWidget::FunctionNames, FunctionCount);
    m_functionCodes.clear();
    for (int index = 0; index < FunctionCount; ++index)
        m_functionCodes.insert(index, FunctionCodes[index]);

    const QString buttonPrefix = QStringLiteral("radioButton_");
    findButtons(m_channelButtons, buttonPrefix, m_channelNames);
    findButtons(m_functionButtons, buttonPrefix, m_functionNames);
    const QString boxPrefix = QStringLiteral("checkBox_");
    findButtons(m_storeChannelBoxes, boxPrefix, m_channelNames);
    findButtons(m_storeFunctionBoxes, boxPrefix, m_functionNames);
    for (QCheckBox *box : qAsConst(m_storeChannelBoxes))
        box->setStyleSheet(QLatin1String(StoreChannelTextStyle) + QLatin1String(StoreBoxStyle));
    for (QCheckBox *box : qAsConst(m_storeFunctionBoxes))
        box->setStyleSheet(QString::fromLatin1(StoreBoxStyle));
}

void MenuCycleMeasureItem::assignButtonGroups()
{
    // The handlers use a clicked button's id as its position in these lists, so a group has to be
    // filled from the same list the handler indexes.
    setButtonGroup(m_listNoGroup, m_listNoButtons);
    setButtonGroup(m_functionGroup, m_functionButtons);
    setButtonGroup(m_channelGroup, m_channelButtons);
    setButtonGroup(m_storeElementCheckGroup,
                   QVector<QRadioButton *>{m_ui.radioButton_elementOn, m_ui.radioButton_elementOff});
    // The function row's ALL buttons answer with ids 2 and 3.
    for (QAbstractButton *held : m_storeFuncCheckGroup->buttons())
        m_storeFuncCheckGroup->removeButton(held);
    m_storeFuncCheckGroup->addButton(m_ui.radioButton_funcOn, StoreFunctions * 2);
    m_storeFuncCheckGroup->addButton(m_ui.radioButton_funcOff, StoreFunctions * 2 + 1);
    setButtonGroup(m_storeElementGroup, m_storeChannelBoxes);
    setButtonGroup(m_storeFuncGroup, m_storeFunctionBoxes);
}

// Gives the function names the present hardware can measure. With elements but no motor these are
// indexes 0 to 21 and 25, 23 names; with a motor but no elements, 22 to 25, 4 names. Index 25,
// function code 0, depends on neither.
QStringList MenuCycleMeasureItem::availableFunctionNames() const
{
    const bool withElements = !cycleElementList().isEmpty();
    const bool withMotor = !cycleMotorList().isEmpty();
    QStringList available;
    for (int index = 0; index < m_functionNames.size(); ++index) {
        if (index < FirstMotorFunctionIndex && !withElements)
            continue;
        if (index >= FirstMotorFunctionIndex && index <= LastMotorFunctionIndex && !withMotor)
            continue;
        available << m_functionNames.at(index);
    }
    return available;
}

void MenuCycleMeasureItem::arrangeFunctionButtons()
{
    arrangeButtons(ButtonsX, ButtonsY, availableOf(m_functionButtons, availableFunctionNames()));
}

// Decides which channels exist at all and keeps them in m_offeredChannels, keyed by choice.
// showElementsForFunction narrows that set for one function, so this must run again when the
// wiring changes.
void MenuCycleMeasureItem::arrangeElementButtons()
{
    m_offeredChannels.clear();
    const QList<int> elements = cycleElementList();
    const QList<int> groups = cycleWiringGroupList();
    for (int choice = 0; choice < m_channelButtons.size(); ++choice) {
        QRadioButton *button = m_channelButtons.at(choice);
        button->hide();
        // Below ElementChoices the choice is the element number itself, then come the wiring
        // groups counted from FirstWiringGroupChoice, and last the motor.
        const bool offered = choice < ElementChoices ? elements.contains(choice)
                             : choice < MotorChoice  ? groups.contains(choice - FirstWiringGroupChoice)
                                                     : !cycleMotorList().isEmpty();
        if (offered)
            m_offeredChannels.insert(choice, button);
    }
    constexpr int OneRowLimit = ButtonsPerRow + 2;
    m_ui.widget_element->setMinimumHeight(m_offeredChannels.size() < OneRowLimit ? OneChannelRowHeight
                                                                                 : TwoChannelRowsHeight);
    arrangeButtons(ButtonsX, ButtonsY, inChoiceOrder(m_offeredChannels));
}

// Shows the offered channels that suit a function. Hiding them first clears what the previous
// function left; the channel that is checked does not change here.
void MenuCycleMeasureItem::showElementsForFunction(int functionCode)
{
    for (QRadioButton *button : qAsConst(m_offeredChannels))
        button->hide();
    // Function code 0 takes no channel, so the row stays empty.
    if (functionCode == 0)
        return;
    const bool motorCard = GPowerAnalyzer::instance()->motorInSlot8();
    QMap<int, QRadioButton *> shown;
    // With the motor card present, a motor function such as code 24 shows the motor alone, while
    // code 1 shows elements and wiring groups without the motor.
    if (isMotorFunction(functionCode) && motorCard) {
        if (QRadioButton *motor = m_offeredChannels.value(MotorChoice))
            shown.insert(MotorChoice, motor);
    } else {
        shown = m_offeredChannels;
        if (motorCard)
            shown.remove(MotorChoice);
        if (isPeakFunction(functionCode)) {
            // For a peak function such as code 6 only the element choices are left.
            for (int choice = FirstWiringGroupChoice; choice <= MotorChoice; ++choice)
                shown.remove(choice);
        }
    }
    arrangeButtons(ButtonsX, ButtonsY, inChoiceOrder(shown));
}

// Out-of-range choices, such as the one channelChoiceOf gives for an unknown type, leave the
// checked button as it is.
void MenuCycleMeasureItem::checkChannelButton(int choice)
{
    if (choice >= 0 && choice < m_channelButtons.size())
        m_channelButtons.at(choice)->setChecked(true);
}

void MenuCycleMeasureItem::checkFunctionButton(int functionIndex)
{
    if (functionIndex >= 0 && functionIndex < m_functionButtons.size())
        m_functionButtons.at(functionIndex)->setChecked(true);
}

// Fits the channel row to a newly chosen function and returns the item type that goes with it. The
// old function and type come from the stored record, so this must run before the new code is
// stored; afterwards old and new would be equal and no change would be seen. When the old channel
// cannot be kept, the replacement button is checked here too.
int MenuCycleMeasureItem::elementTypeForFunction(int functionIndex)
{
    const ItemCycleConfigure config;
    const int code = config.itemFuncType(config.listItemNum());
    const int oldFunction = ItemCycleConfigure::functionOf(code);
    const int type = ItemCycleConfigure::typeOf(code);
    const int newFunction = m_functionCodes.value(functionIndex, 0);
    showElementsForFunction(newFunction);
    const bool oldMotor = isMotorFunction(oldFunction);
    const bool newMotor = isMotorFunction(newFunction);
    const bool newPeak = isPeakFunction(newFunction);
    // Moving into the motor functions, for example from code 1 to 24, leaves the motor as the only
    // fitting channel.
    if (newMotor && !oldMotor) {
        checkChannelButton(MotorChoice);
        return ItemCycleConfigure::MotorItem;
    }
    // A motor item has no element to carry over to a peak function, so the first element is taken.
    if (newPeak && oldMotor) {
        checkChannelButton(0);
        return ItemCycleConfigure::ElementItem;
    }
    // From an ordinary function to a peak one, code 1 to 6 say, an element item keeps its type and
    // channel. A wiring group cannot be kept and gives way to the first element.
    if (newPeak && !isPeakFunction(oldFunction)) {
        if (type != ItemCycleConfigure::WiringGroupItem)
            return type;
        checkChannelButton(0);
        return ItemCycleConfigure::ElementItem;
    }
    // Code 0 and the motor functions leave no element choice to continue from, so the first
    // element is checked.
    if (oldFunction == 0 || (oldMotor && !newMotor)) {
        checkChannelButton(0);
        return ItemCycleConfigure::ElementItem;
    }
    return type;
}

// Both conditions are needed: onCycleStatusChanged disables the sections only while the status is
// not Idle, so an idle module that has not been reset still lets clicks through to the handlers,
// which ask here.
bool MenuCycleMeasureItem::itemChoicesLocked() const
{
    const CycleMeasure *module = CycleMeasure::instance();
    return module->status() != CycleMeasure::Idle || !module->isReset();
}

// Puts the checked buttons back to the stored item. A refused click has already moved the check
// mark by the time its handler runs, so returning alone would leave the page showing a choice that
// was not taken.
void MenuCycleMeasureItem::showStoredItem()
{
    const ItemCycleConfigure config;
    // A stored entry outside the list is brought to its nearest end before it is used for the
    // lookup.
    const int listItem = qBound(0, config.listItemNum(), ListItemCount - 1);
    const int code = config.itemFuncType(listItem);
    const int function = ItemCycleConfigure::functionOf(code);
    // A function code without an index falls back to the first button; this affects the display
    // only, not the record.
    checkFunctionButton(qMax(0, functionIndexOf(function)));
    showElementsForFunction(function);
    checkChannelButton(channelChoiceOf(code));
}

// Switches the list entry being edited. The entry's own function and channel stay as stored, so
// there is no lock check and no command is sent.
void MenuCycleMeasureItem::onListNoItemSelected(int index)
{
    if (index < 0 || index >= ListItemCount)
        return;
    ItemCycleConfigure config;
    // The new entry number must be stored first, because elementTypeForFunction makes its own
    // ItemCycleConfigure and reads the current entry from it.
    config.setListItemNum(index);
    const int code = config.itemFuncType(index);
    checkChannelButton(channelChoiceOf(code));
    const int functionIndex = qMax(0, functionIndexOf(ItemCycleConfigure::functionOf(code)));
    // Old and new function are the same here, so the call mainly refreshes the visible channels.
    // Its returned type is not needed.
    elementTypeForFunction(functionIndex);
    checkFunctionButton(functionIndex);
    CycleMeasure::instance()->setCycleConfigs(&config);
}

// Stores the clicked function for the current list entry together with a channel that suits it,
// then passes it to the module and the instrument. Three outcomes are possible: an item turned
// into a motor item, one that keeps its type, and one that falls back to an element.
void MenuCycleMeasureItem::onFunctionItemSelected(int index)
{
    if (itemChoicesLocked()) {
        showStoredItem();
        return;
    }
    ItemCycleConfigure config;
    const int listItem = config.listItemNum();
    const int code = config.itemFuncType(listItem);
    const int oldFunction = ItemCycleConfigure::functionOf(code);
    const int type = ItemCycleConfigure::typeOf(code);
    const int newFunction = m_functionCodes.value(index, 1);
    // Has to come before setItemFuncType, since it compares the click with the function still
    // stored. It also checks the channel button that sendItemSetting reads later.
    const int newType = elementTypeForFunction(index);

    // This bare function code is what gets stored when the type falls back to an element, for
    // instance from a motor function to code 1; elementTypeForFunction has then checked the first
    // channel button.
    int newCode = newFunction;
    if (newType == ItemCycleConfigure::MotorItem && newType != type) {
        newCode = ItemCycleConfigure::makeCode(ItemCycleConfigure::MotorItem, MotorChannelNumber, newFunction);
    } else if (newType == type) {
        // The channel stays, unless the old function had none of its own
        // (the frequency, a motor function): then it starts from the first.
        const bool fromChannelless =
            oldFunction == 0 || (isMotorFunction(oldFunction) && !isMotorFunction(newFunction));
        // Going into a peak function keeps the channel: an element item on channel 2 changed from
        // code 1 to 6 becomes type element, channel 2, function 6.
        const bool intoPeak = !isPeakFunction(oldFunction) && isPeakFunction(newFunction);
        const int channel = fromChannelless && !intoPeak ? 0 : ItemCycleConfigure::channelOf(code);
        newCode = ItemCycleConfigure::makeCode(type, channel, newFunction);
    }
    config.setItemFuncType(listItem, newCode);
    CycleMeasure::instance()->setCycleConfigs(&config);
    sendItemSetting(config);
}

void MenuCycleMeasureItem::onElementItemSelected(int index)
{
    if (itemChoicesLocked()) {
        showStoredItem();
        return;
    }
    int type = ItemCycleConfigure::ElementItem;
    int channel = 0;
    // Undoes the numbering of channelChoiceOf: the choice is split into an item type and a channel
    // counted from 0 within that type.
    if (index >= 0 && index < ElementChoices) {
        channel = index;
    } else if (index >= FirstWiringGroupChoice && index < MotorChoice) {
        type = ItemCycleConfigure::WiringGroupItem;
        channel = index - FirstWiringGroupChoice;
    } else if (index == MotorChoice && GPowerAnalyzer::instance()->motorInSlot8()) {
        type = ItemCycleConfigure::MotorItem;
        const QList<int> motors = cycleMotorList();
        if (motors.isEmpty())
            qDebug() << "Motor non-exist"
                     << "Motor default value = " << MotorChannelNumber;
        channel = motors.isEmpty() ? MotorChannelNumber : motors.first();
    }
    ItemCycleConfigure config;
    const int listItem = config.listItemNum();
    const int oldCode = config.itemFuncType(listItem);
    // Only type and channel are replaced; the function is copied from the old code.
    config.setItemFuncType(listItem,
                           ItemCycleConfigure::makeCode(type, channel, ItemCycleConfigure::functionOf(oldCode)));
    CycleMeasure::instance()->setCycleConfigs(&config);
    sendItemSetting(config);
}

// Tells the instrument about the current list entry. It reads the stored record and the checked
// channel button, so both must be up to date before the call.
void MenuCycleMeasureItem::sendItemSetting(ItemCycleConfigure &config)
{
    const int listItem = config.listItemNum();
    const int code = config.itemFuncType(listItem);
    int choice = m_channelGroup->checkedId();
    if (choice < 0) {
        qDebug() << "Element id find failed!";
        choice = 0;
    }
    // The channel the user sees checked; the frequency keeps the last one.
    const QString channel = choice < ElementChoices ? QString::number(choice + 1) : m_channelNames.value(choice);
    const int function = ItemCycleConfigure::functionOf(code);
    const int index = functionIndexOf(function);
    // Without a function name no command can be built, so the instrument is not told, although the
    // caller has already stored the item.
    if (index == NoFunction) {
        qDebug() << "Find button failed! -" << function;
        qDebug() << "Function index error, index =" << index;
        return;
    }
    if (index >= m_functionNames.size()) {
        qDebug() << "Function index error, index =" << index;
        return;
    }
    // List entries count from 1 on the instrument, so entry 0 is sent as 1. The two-string arg
    // fills both places in one pass, so a name containing a percent sign could not be taken for a
    // place marker.
    sendCommand(QString(CycleCommands::DisplayItem).arg(listItem + 1).arg(m_functionNames.at(index), channel));
}

void MenuCycleMeasureItem::onCursorLineEditChanged()
{
    LineEdit *cursor = m_ui.lineEdit_CursorNo;
    // Asked before anything else, so that the extra reports of one Return press neither store the
    // row nor send it again.
    if (!m_cursorGate->takeReport())
        return;
    // The highest row is the stored cycle count: with 100 cycles, rows 1 to 100 are accepted.
    const int cycleCount = int(FormCycleConfigure().config().cycleCount);
    if (!checkIntInput(1, cycleCount, cursor))
        return;
    cursor->clearFocus();
    const int row = cursor->text().toInt();
    ItemCycleConfigure config;
    config.setCursorNum(row);
    CycleMeasure::instance()->setCycleConfigs(&config);
    sendCommand(QString(CycleCommands::DisplayCursor).arg(row));
}

// Follows a row chosen in the measurement window. Text that is not a decimal number, and row 0,
// change nothing.
void MenuCycleMeasureItem::onCursorNoChanged(const QString &strNo)
{
    bool ok = false;
    const int row = strNo.toInt(&ok, 10);
    if (!ok || row == 0)
        return;
    // The window chose the row itself: only the store follows, not the module.
    ItemCycleConfigure config;
    config.setCursorNum(row);
    m_ui.lineEdit_CursorNo->setText(strNo);
    sendCommand(QString(CycleCommands::DisplayCursor).arg(row));
}

// Loads the stored record into the controls. setChecked does not raise idClicked, so no storing or
// item command goes out from here.
void MenuCycleMeasureItem::refreshFromConfig()
{
    ItemCycleConfigure config;
    const int stored = config.listItemNum();
    const int listItem = stored >= 0 && stored < ListItemCount ? stored : 0;
    if (listItem < m_listNoButtons.size())
        m_listNoButtons.at(listItem)->setChecked(true);
    showStoredItem();

    const int cycleCount = int(FormCycleConfigure().config().cycleCount);
    int cursor = config.cursorNum();
    // The cycle count may have been lowered since the cursor was stored. A cursor of 250 with 100
    // cycles becomes 100, and the corrected row is stored and handed to the module so that page
    // and record agree.
    if (cursor > cycleCount || cursor <= 0) {
        cursor = cycleCount;
        config.setCursorNum(cursor);
        CycleMeasure::instance()->setCycleConfigs(&config);
    }
    const QString cursorText = QString::number(cursor);
    m_ui.lineEdit_CursorNo->setText(cursorText);
    // Keeps the remembered text of the field in step with what was just put into it.
    lastInputTexts.insert(m_ui.lineEdit_CursorNo->objectName(), cursorText);

    // Bit n of the mask belongs to box n: a mask of 5 checks boxes 0 and 2.
    for (int bit = 0; bit < m_storeChannelBoxes.size(); ++bit)
        m_storeChannelBoxes.at(bit)->setChecked(config.storingElement() & (1u << bit));
    // Must follow the loop, as it derives the ALL buttons from the boxes checked at that moment.
    updateStoreAllState(StoreChannels);
    for (int bit = 0; bit < m_storeFunctionBoxes.size(); ++bit)
        m_storeFunctionBoxes.at(bit)->setChecked(config.storingFunction() & (1u << bit));
    updateStoreAllState(StoreFunctions);
}

void MenuCycleMeasureItem::retranslate()
{
    m_ui.retranslateUi(this);
}

void MenuCycleMeasureItem::onWiringChanged(int wiringNumber)
{
    // The signal's number is used as a bit mask of wiring groups. It is set first because
    // applyWiringChange works from the resulting group list.
    setCycleWiringGroupMask(quint32(wiringNumber));
    applyWiringChange();
}

void MenuCycleMeasureItem::applyWiringChange()
{
    // Loading the record moves the items of a group that is gone back to an element.
    ItemCycleConfigure config;
    CycleMeasure::instance()->setCycleConfigs(&config);
    const QList<int> groups = cycleWiringGroupList();
    for (int group = 0; group < WiringGroupCount; ++group) {
        const int index = FirstWiringGroupChoice + group;
        // Only groups that are gone and still checked need work; the others keep their storing
        // state.
        if (groups.contains(group) || index >= m_storeChannelBoxes.size()
            || !m_storeChannelBoxes.at(index)->isChecked())
            continue;
        // Unchecking in code raises no idClicked, so the click handler is called directly to clear
        // the stored bit and tell the instrument. This must happen before
        // arrangeStoringElementBoxes, which unchecks boxes of missing groups without storing
        // anything; the test above would then find nothing to switch off.
        m_storeChannelBoxes.at(index)->setChecked(false);
        onStoreElementStatusChanged(index);
    }
    arrangeElementButtons();
    arrangeStoringElementBoxes();
}

void MenuCycleMeasureItem::arrangeStoringElementBoxes()
{
    const QList<int> elements = cycleElementList();
    const QList<int> groups = cycleWiringGroupList();
    QVector<QCheckBox *> listed;
    for (int index = 0; index < m_storeChannelBoxes.size(); ++index) {
        QCheckBox *box = m_storeChannelBoxes.at(index);
        box->hide();
        const bool present =
            index < ElementChoices ? elements.contains(index) : groups.contains(index - FirstWiringGroupChoice);
        // Not stored any more, but the stored mask and the instrument keep it.
        if (present)
            listed << box;
        else
            box->setChecked(false);
    }
    m_ui.widget_storeElement->setMinimumHeight(listed.size() < ButtonsPerRow + 1 ? OneStoreRowHeight
                                                                                 : TwoStoreRowsHeight);
    arrangeButtons(ButtonsX, StoreChannelsY, listed);
}

void MenuCycleMeasureItem::arrangeStoringFunctionBoxes()
{
    arrangeButtons(ButtonsX, StoreFunctionsY, availableOf(m_storeFunctionBoxes, availableFunctionNames()));
}

// Handles the four ALL buttons through one id: 0 and 1 are on and off for channels, 2 and 3 the
// same for functions. Even ids switch on.
void MenuCycleMeasureItem::onStoreCheckedStatusChanged(int index)
{
    if (index < 0 || index > StoreFunctions * 2 + 1)
        return;
    const bool on = index % 2 == 0;
    const StoreKind kind = index < StoreFunctions * 2 ? StoreChannels : StoreFunctions;
    QRadioButton *allOn = kind == StoreChannels ? m_ui.radioButton_elementOn : m_ui.radioButton_funcOn;
    QRadioButton *allOff = kind == StoreChannels ? m_ui.radioButton_elementOff : m_ui.radioButton_funcOff;
    // Both buttons are set explicitly because their group is not exclusive: clicking one that is
    // already checked would otherwise uncheck it.
    allOn->setChecked(on);
    allOff->setChecked(!on);

    quint32 mask = 0;
    const QVector<QCheckBox *> &boxes = kind == StoreChannels ? m_storeChannelBoxes : m_storeFunctionBoxes;
    for (int bit = 0; bit < boxes.size(); ++bit) {
        QCheckBox *box = boxes.at(bit);
        // isHidden is true only for boxes hidden themselves, so the test also works while the page
        // is not on screen. The mask starts from 0, so hidden boxes end up not stored: boxes 0, 1
        // and 4 shown and switched on give 1 + 2 + 16 = 19.
        if (box->isHidden())
            continue;
        box->setChecked(on);
        if (on)
            mask |= 1u << bit;
    }
    ItemCycleConfigure config;
    // setStoring takes both masks together, so the one that did not change is read back and passed
    // along.
    if (kind == StoreChannels)
        config.setStoring(int(mask), int(config.storingFunction()));
    else
        config.setStoring(int(config.storingElement()), int(mask));
    CycleMeasure::instance()->setCycleConfigs(&config);
    const QLatin1String all =
        kind == StoreChannels ? CycleCommands::StoreAllChannels : CycleCommands::StoreAllFunctions;
    // One command covers the whole row, instead of one per box.
    sendCommand(QString(CycleCommands::StoreSelection).arg(all).arg(on ? 1 : 0));
}

void MenuCycleMeasureItem::onStoreElementStatusChanged(int index)
{
    onStoreBoxClicked(StoreChannels, index);
}

void MenuCycleMeasureItem::onStoreFuncStatusChanged(int index)
{
    onStoreBoxClicked(StoreFunctions, index);
}

// Common path of a single storing box, for channels and functions. The box already shows its new
// state, which is read back and written to its bit.
void MenuCycleMeasureItem::onStoreBoxClicked(StoreKind kind, int index)
{
    const QVector<QCheckBox *> &boxes = kind == StoreChannels ? m_storeChannelBoxes : m_storeFunctionBoxes;
    if (index < 0 || index >= boxes.size())
        return;
    const bool checked = boxes.at(index)->isChecked();
    const ItemCycleConfigure stored;
    quint32 mask = kind == StoreChannels ? stored.storingElement() : stored.storingFunction();
    // Starting from the stored mask leaves the other bits alone, even those of boxes not shown:
    // with 5 stored, checking box 1 gives 7, and unchecking box 2 gives 1.
    mask = checked ? mask | (1u << index) : mask & ~(1u << index);
    ItemCycleConfigure config;
    if (kind == StoreChannels)
        config.setStoring(int(mask), int(config.storingFunction()));
    else
        config.setStoring(int(config.storingElement()), int(mask));
    CycleMeasure::instance()->setCycleConfigs(&config);
    updateStoreAllState(kind);
    sendStoringSetting(kind, index, checked);
}

void MenuCycleMeasureItem::sendStoringSetting(int kind, int index, bool on)
{
    const QString name = kind == StoreChannels ? m_channelNames.value(index) : m_functionNames.value(index);
    sendCommand(QString(CycleCommands::StoreSelection).arg(name).arg(on ? 1 : 0));
}

// Works out the two ALL buttons of a row from its boxes. On is lit when everything available is
// checked, off when nothing is, and neither for a partial selection.
void MenuCycleMeasureItem::updateStoreAllState(int kind)
{
    int checked = 0;
    bool allOn = false;
    bool allOff = false;
    if (kind == StoreFunctions) {
        // Only boxes of available functions count, so both sides of the comparison cover the same
        // set. With 23 functions available, 23 checked lights on, 22 lights neither.
        const QStringList available = availableFunctionNames();
        for (QCheckBox *box : qAsConst(m_storeFunctionBoxes))
            checked += box->isChecked() && available.contains(nameSuffix(box)) ? 1 : 0;
        allOn = checked == available.size();
        allOff = checked == 0 && !available.isEmpty();
    } else {
        const QList<int> groups = cycleWiringGroupList();
        for (int index = 0; index < m_storeChannelBoxes.size(); ++index) {
            // A checked wiring group counts only while the group exists, since cycleChannelCount
            // is what the total is measured against.
            const bool counted = index < ElementChoices || groups.contains(index - FirstWiringGroupChoice);
            checked += counted && m_storeChannelBoxes.at(index)->isChecked() ? 1 : 0;
        }
        const int present = cycleChannelCount();
        allOn = checked > 0 && checked >= present;
        allOff = checked == 0 && present > 0;
    }
    QButtonGroup *group = kind == StoreFunctions ? m_storeFuncCheckGroup : m_storeElementCheckGroup;
    // Holds back the group's own signals while the state is only being displayed.
    const QSignalBlocker blocked(group);
    (kind == StoreFunctions ? m_ui.radioButton_funcOn : m_ui.radioButton_elementOn)->setChecked(allOn);
    (kind == StoreFunctions ? m_ui.radioButton_funcOff : m_ui.radioButton_elementOff)->setChecked(allOff);
}

void MenuCycleMeasureItem::onCycleStatusChanged()
{
    // A changed item or storing selection would not match the measured data.
    const CycleMeasure *module = CycleMeasure::instance();
    // A missing module counts as editable. Whole sections are switched rather than single
    // controls, which leaves each control's own enabled state for availableOf to read.
    const bool editable = !module || module->status() == CycleMeasure::Idle;
    for (QWidget *section : {m_ui.widget_func, m_ui.widget_element, m_ui.widget_storeElement, m_ui.widget_storeFunc})
        section->setEnabled(editable);
}
