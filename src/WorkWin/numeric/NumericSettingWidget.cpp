/*
 * Builds the form of the numeric settings page and turns clicks and typed text into signals with
 * plain values. Four stacked pages share one row of page buttons; user actions arrive at the
 * private slots, which work out the list or order concerned and emit it. The public setters work
 * the other way and paint a state without emitting. Button ids carry the meaning: a page index, an
 * item code or a harmonic offset from ItemUk. Object names matter too, since retranslate() and the
 * harmonic slots find their targets by them.
 */
#include "NumericSettingWidget.h"

#include "BasicItemNames.h"
#include "Buttons.h"
#include "ComboBox.h"
#include "FunctionButtonSet.h"
#include "GcfgDataMeasure.h"
#include "GcfgDataSystem.h"
#include "GpckDataBasicItem.h"
#include "Labels.h"
#include "LineEdits.h"
#include "ReturnKeyGate.h"

#include <QButtonGroup>
#include <QIntValidator>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionButton>

#include <algorithm>

namespace {

using Item = GpckDataBasicItem;

const QString ContentStyle = QStringLiteral("background-color: rgb(185, 212, 223);  border-radius: 4px;");
constexpr int LabelX = 15;
constexpr int BoxX = 147;
constexpr int CurrentChannelBoxX = 148;
constexpr int BoxWidth = 170;
constexpr int BoxHeight = 19;
constexpr int TotalX = 328;
constexpr int TotalWidth = 75;
constexpr int TotalHeight = 22;
constexpr int DividerWidth = 880;
constexpr int DividerHeight = 5;
constexpr int PageButtonY = 14;
constexpr int PageButtonWidth = 93;
constexpr int PageButtonHeight = 24;
// From one page button to the next; a widened button keeps a gap to the next.
constexpr int PageButtonPitch = 103;
// Limits a page button to 103 - 2 = 101 pixels: the one at x 148 then ends at 249, short of its
// neighbour at 251.
constexpr int PageButtonGap = 2;
constexpr int StackY = 52;
constexpr int StackWidth = 971;
constexpr int StackHeight = 462;
// Harmonic buttons: two rows of seven.
constexpr int HarmonicX = 150;
constexpr int HarmonicStep = 81;
constexpr int HarmonicWidth = 71;
constexpr int HarmonicHeight = 24;
constexpr int HarmonicsPerRow = 7;
constexpr int HarmonicRowStep = 46;
constexpr int FirstHarmonicFunction = Item::ItemUk;
// Function buttons: rows of ten from (15, 68).
constexpr FunctionButtonSet::Grid FunctionGrid{15, 68, 88, 29, 10};

// One page button. The id is also the index of its page in the stack; the text is the untranslated
// source that retranslate() passes to tr().
struct PageButton
{
    int id;
    const char *name;
    const char *text;
    int x;
};
// Listed in screen order, which differs from the ids: the single page (3) stands left of the
// double page (2).
const PageButton PageButtons[] = {
    {0, "btn_cur", QT_TRANSLATE_NOOP("NumericSettingWidget", "Customize"), 148},
    {1, "btn_all", QT_TRANSLATE_NOOP("NumericSettingWidget", "All Items"), 251},
    {3, "btn_single", QT_TRANSLATE_NOOP("NumericSettingWidget", "Single Hrm"), 354},
    {2, "btn_hrm", QT_TRANSLATE_NOOP("NumericSettingWidget", "Double Hrm"), 457},
};

// The width at which the button's label fits beside its indicator as its
// style draws them (the size hint leaves out the style sheet's indicator).
int widthForLabel(QAbstractButton *button)
{
    // Applies the style sheet first; without it the contents rectangle could be measured for an
    // unstyled button.
    button->ensurePolished();
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    const QRect contents = button->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, button);
    // Button width minus contents width is the room the indicator takes. With a button of 93,
    // contents of 70 and a label of 85 pixels, the result is 93 - 70 + 85 = 108.
    return button->width() - contents.width() + button->fontMetrics().horizontalAdvance(button->text());
}

// Names and positions a control and returns the same pointer, so creation and placing fit in one
// expression. A null name leaves the object name unset, as for the dividers.
template <typename Control>
Control *place(Control *control, const char *name, int x, int y, int width, int height)
{
    if (name)
        control->setObjectName(QString::fromLatin1(name));
    control->setGeometry(x, y, width, height);
    return control;
}

} // namespace

NumericSettingWidget::NumericSettingWidget(QWidget *parent)
    : BaseSettingWidget(parent)
{
    setFixedSize(PanelWidth, PanelHeight);
    contentWidget->setStyleSheet(ContentStyle);
    buildPages();
    // The validator admits whole numbers without a range; takeOrder() does the limiting. Each edit
    // owns its validator as parent.
    for (LineEdit *edit : {m_itemOrder.edit, m_allOrder.edit})
        edit->setValidator(new QIntValidator(edit));
    initConnections();
    // Until the numeric model tells of a motor, none is offered.
    onMotorItemStateChanged(false, false);
    // Turns the stack alone: no page button is checked until setPageMode() runs, which sets both.
    m_pages->setCurrentIndex(SingleList + 1);
    // Needs the finished pages, because it looks controls up by object name and skips those it
    // does not find.
    retranslate();
}

void NumericSettingWidget::buildPages()
{
    QWidget *area = contentWidget;
    place(new FirstLabel(area), "label_display", LabelX, 15, 123, 25);
    m_pageGroup = new QButtonGroup(this);
    for (const PageButton &page : PageButtons)
        m_pageGroup->addButton(place(new RadioButton(area), page.name, page.x, PageButtonY, PageButtonWidth,
                                     PageButtonHeight),
                               page.id);
    place(new DividingLabel(area), nullptr, LabelX, 43, DividerWidth, DividerHeight);

    m_pages = place(new QStackedWidget(area), "stackedWidget", 0, StackY, StackWidth, StackHeight);
    QWidget *current = place(new QWidget, "page_cur", 0, 0, StackWidth, StackHeight);
    QWidget *all = place(new QWidget, "page_all", 0, 0, StackWidth, StackHeight);
    QWidget *doubleList = place(new QWidget, "page_hrm", 0, 0, StackWidth, StackHeight);
    QWidget *single = place(new QWidget, "page_single", 0, 0, StackWidth, StackHeight);
    // The order of adding gives the pages their indices 0 to 3, which must match the ids in
    // PageButtons.
    for (QWidget *page : {current, all, doubleList, single})
        m_pages->addWidget(page);

    const auto title = [](QWidget *page, int x, int y) { return place(new FirstLabel(page), nullptr, x, y, 123, 25); };
    const auto channelBox = [](QWidget *page, const char *name, int x, int y) {
        return place(new ComboBox(page), name, x, y, BoxWidth, BoxHeight);
    };
    // Builds an order field with its Total button. The button is 22 pixels high against 19 for the
    // field, so it starts 2 pixels higher to look centred. The gate made last is what takeOrder()
    // asks about the Return key.
    const auto order = [](QWidget *page, OrderEntry &entry, const char *edit, const char *total, int y) {
        entry.edit = place(new LineEdit(page), edit, BoxX, y, BoxWidth, BoxHeight);
        entry.total = place(new Button(page), total, TotalX, y - 2, TotalWidth, TotalHeight);
        entry.total->setFixedSize(TotalWidth, TotalHeight);
        entry.returnGate = new ReturnKeyGate(entry.edit);
    };

    title(current, LabelX, 5)->setObjectName(QStringLiteral("label_curelement"));
    m_itemChannel = channelBox(current, "comboBox_curchannel", CurrentChannelBoxX, 5);
    title(current, LabelX, 34)->setObjectName(QStringLiteral("label_curfunction"));
    m_functionGroup = new QButtonGroup(this);
    m_functions = new FunctionButtonSet(current);
    // The id is the item code itself, so a click reports the code directly. Positions come later,
    // from onMotorItemStateChanged().
    for (int code = 0; code < FunctionCount; ++code)
        m_functionGroup->addButton(m_functions->button(code), code);
    place(new DividingLabel(current), nullptr, LabelX, 422, DividerWidth, DividerHeight);
    title(current, LabelX, 436)->setObjectName(QStringLiteral("label_curorder"));
    order(current, m_itemOrder, "lineedit_curorder", "btn_curtotal", 436);

    title(all, LabelX, 5)->setObjectName(QStringLiteral("label_allorder"));
    order(all, m_allOrder, "lineedit_allorder", "btn_alltotal", 5);

    // onHarmonicsFunctionChanged() recognizes a group by "second" or "single" in these names, so
    // renaming one sends its clicks to another list.
    const std::array<QString, HarmonicTargetCount> groupNames = {
        QStringLiteral("HarmonicsGroupfirst"), QStringLiteral("HarmonicsGroupsecond"),
        QStringLiteral("singleHarmonicsGroup")};
    for (int target = 0; target < HarmonicTargetCount; ++target) {
        m_harmonicGroups[std::size_t(target)] = new QButtonGroup(this);
        m_harmonicGroups[std::size_t(target)]->setObjectName(groupNames[std::size_t(target)]);
    }
    title(doubleList, LabelX, 5)->setObjectName(QStringLiteral("label_hrmfirstelement"));
    m_harmonicChannels[DoubleFirst] = channelBox(doubleList, "comboBox_hrmchannelfirst", BoxX, 5);
    title(doubleList, LabelX, 34)->setObjectName(QStringLiteral("label_hrmfirstfunction"));
    buildHarmonicButtons(doubleList, QStringLiteral("radioButton_hrmfirst_"), m_harmonicGroups[DoubleFirst], 46);
    place(new DividingLabel(doubleList), nullptr, LabelX, 136, DividerWidth, DividerHeight);
    title(doubleList, LabelX, 150)->setObjectName(QStringLiteral("label_hrmsecondelement"));
    m_harmonicChannels[DoubleSecond] = channelBox(doubleList, "comboBox_hrmchannelsecond", BoxX, 150);
    title(doubleList, LabelX, 179)->setObjectName(QStringLiteral("label_hrmsecondfunction"));
    buildHarmonicButtons(doubleList, QStringLiteral("radioButton_hrmsecond_"), m_harmonicGroups[DoubleSecond], 191);

    title(single, LabelX, 5)->setObjectName(QStringLiteral("label_singleelement"));
    m_harmonicChannels[SingleList] = channelBox(single, "comboBox_hrmchannel_single", BoxX, 5);
    title(single, LabelX, 34)->setObjectName(QStringLiteral("label_singlefunction"));
    buildHarmonicButtons(single, QStringLiteral("radioButton_single_"), m_harmonicGroups[SingleList], 46);
}

// Adds one list's buttons, seven to a row. Object names count from 1 and ids from 0: k = 9 gives
// id 8, column 1 and row 1, so x = 150 + 81 = 231 and y = firstRowY + 46. The caption is that of
// item ItemUk + 8.
void NumericSettingWidget::buildHarmonicButtons(QWidget *page, const QString &namePrefix, QButtonGroup *group,
                                                int firstRowY)
{
    for (int k = 1; k <= HarmonicButtonCount; ++k) {
        auto *button = new RadioButton(QString::fromUtf8(basicItemDisplayNames[FirstHarmonicFunction + k - 1]), page);
        button->setObjectName(namePrefix + QString::number(k));
        const int column = (k - 1) % HarmonicsPerRow;
        const int row = (k - 1) / HarmonicsPerRow;
        button->setGeometry(HarmonicX + HarmonicStep * column, firstRowY + HarmonicRowStep * row, HarmonicWidth,
                            HarmonicHeight);
        button->setFixedHeight(HarmonicHeight);
        group->addButton(button, k - 1);
    }
}

// Uses idClicked and activated, which follow user actions and not changes made from code, so the
// setters can repaint the form without signals going out. Return and the Total button share a
// slot; takeOrder() tells them apart by sender.
void NumericSettingWidget::initConnections()
{
    connect(m_pageGroup, &QButtonGroup::idClicked, this, &NumericSettingWidget::onPageModeChanged);
    connect(m_functionGroup, &QButtonGroup::idClicked, this,
            &NumericSettingWidget::onItem32FunctionChanged);
    connect(m_itemChannel, qOverload<int>(&QComboBox::activated), this, &NumericSettingWidget::onItem32ChannelChanged);
    connect(m_itemOrder.edit, &QLineEdit::returnPressed, this, &NumericSettingWidget::onItem32OrderChanged);
    connect(m_itemOrder.total, &QPushButton::clicked, this, &NumericSettingWidget::onItem32OrderChanged);
    connect(m_allOrder.edit, &QLineEdit::returnPressed, this, &NumericSettingWidget::onAllItemOrderChanged);
    connect(m_allOrder.total, &QPushButton::clicked, this, &NumericSettingWidget::onAllItemOrderChanged);
    for (QButtonGroup *group : m_harmonicGroups)
        connect(group, &QButtonGroup::idClicked, this,
                &NumericSettingWidget::onHarmonicsFunctionChanged);
    for (ComboBox *box : m_harmonicChannels)
        connect(box, qOverload<int>(&QComboBox::activated), this, &NumericSettingWidget::onHarmonicsChannelChanged);
    if (GcfgDataMeasure *measure = GcfgDataMeasure::instance())
        connect(measure, &GcfgDataMeasure::updateFxname, this, &NumericSettingWidget::setFxname);
    if (GcfgDataSystem *system = GcfgDataSystem::instance())
        connect(system, &GcfgDataSystem::sigSystemInit, this, &NumericSettingWidget::onsigSystemInit);
}

void NumericSettingWidget::retranslate()
{
    setTitle(tr("Numeric Setting"));
    const auto text = [this](const char *name, const QString &value) {
        if (QWidget *widget = findChild<QWidget *>(QString::fromLatin1(name)))
            widget->setProperty("text", value);
    };
    text("label_display", tr("Display"));
    // The text is set before the width is measured, as widthForLabel() reads the button's current
    // label.
    for (const PageButton &page : PageButtons) {
        text(page.name, tr(page.text));
        // A label wider than its button (a wide face, another language) widens
        // the button up to the next one instead of being cut off.
        if (QAbstractButton *button = findChild<QAbstractButton *>(QString::fromLatin1(page.name)))
            button->resize(std::clamp(widthForLabel(button), PageButtonWidth, PageButtonPitch - PageButtonGap),
                           PageButtonHeight);
    }
    for (const char *name : {"label_curelement", "label_hrmfirstelement", "label_hrmsecondelement",
                             "label_singleelement"})
        text(name, tr("Element"));
    for (const char *name : {"label_curfunction", "label_hrmfirstfunction", "label_hrmsecondfunction",
                             "label_singlefunction"})
        text(name, tr("Function"));
    for (const char *name : {"label_curorder", "label_allorder"})
        text(name, tr("Order"));
    for (const char *name : {"btn_curtotal", "btn_alltotal"})
        text(name, tr("Total"));
}

QAbstractButton *NumericSettingWidget::functionButton(int code) const
{
    return m_functions->button(code);
}

bool NumericSettingWidget::isFunctionOffered(int code) const
{
    return m_functions->isOffered(code);
}

// The index serves as button id and stack position at once. An index without a button or page
// leaves the current one in place.
void NumericSettingWidget::setPageMode(int index)
{
    if (QAbstractButton *button = m_pageGroup->button(index))
        button->setChecked(true);
    if (index >= 0 && index < m_pages->count())
        m_pages->setCurrentIndex(index);
}

void NumericSettingWidget::setItem32Function(int code)
{
    if (QAbstractButton *button = functionButton(code))
        button->setChecked(true);
}

// The text is set after the refill, since clearing the box drops what it showed.
void NumericSettingWidget::setItem32ChannelList(const QString &text, const QStringList &list, bool enabled)
{
    m_itemChannel->clear();
    m_itemChannel->addItems(list);
    m_itemChannel->setText(text);
    m_itemChannel->setEnabled(enabled);
}

// Also records the text as accepted, which is what takeOrder() puts back when the user types
// something unusable.
void NumericSettingWidget::setOrder(OrderEntry &entry, const QString &text, bool enabled)
{
    entry.accepted = text;
    entry.edit->setText(text);
    entry.edit->setEnabled(enabled);
    entry.total->setEnabled(enabled);
}

void NumericSettingWidget::setItem32Order(const QString &text, bool enabled)
{
    setOrder(m_itemOrder, text, enabled);
}

void NumericSettingWidget::setAllOrder(const QString &text, bool enabled)
{
    setOrder(m_allOrder, text, enabled);
}

void NumericSettingWidget::setHarmonicsFunction(int index, int code)
{
    if (index < 0 || index >= HarmonicTargetCount)
        return;
    QButtonGroup *group = m_harmonicGroups[std::size_t(index)];
    if (QAbstractButton *button = group->button(code - FirstHarmonicFunction)) {
        button->setChecked(true);
        return;
    }
    // A function the lists do not offer: no button stands for it.
    group->setExclusive(false);
    // An exclusive group does not let its checked button be unchecked, so exclusivity is lifted
    // around this loop and restored after it.
    for (QAbstractButton *button : group->buttons())
        button->setChecked(false);
    group->setExclusive(true);
}

void NumericSettingWidget::setHarmonicsChannelList(int index, const QString &text, const QStringList &list)
{
    if (index < 0 || index >= HarmonicTargetCount)
        return;
    ComboBox *box = m_harmonicChannels[std::size_t(index)];
    box->clear();
    box->addItems(list);
    box->setText(text);
}

// The grid is laid out again after each change in what is withheld. The constructor's call also
// gives the function buttons their first positions.
void NumericSettingWidget::onMotorItemStateChanged(bool motorExistState, bool singleMode)
{
    m_functions->withholdMotorFunctions(motorExistState, singleMode);
    m_functions->layOut(FunctionGrid);
}

void NumericSettingWidget::setFxname(int index, QString name)
{
    m_functions->setUserFunctionName(index, name);
}

void NumericSettingWidget::onsigSystemInit()
{
    m_functions->resetUserFunctionNames();
}

void NumericSettingWidget::onPageModeChanged(int mode)
{
    setPageMode(mode);
    emit pageModeChanged(mode);
}

void NumericSettingWidget::onItem32FunctionChanged(int function)
{
    emit curItemFunctionChanged(function);
}

void NumericSettingWidget::onItem32ChannelChanged()
{
    emit curItemChannelChanged(m_itemChannel->currentText());
}

// Reads an order from the field or its Total button and returns it, or -1 if there is nothing to
// report. Return counts only if the gate has a report to hand over. The field and the accepted
// text are updated together, so they agree after each order taken.
int NumericSettingWidget::takeOrder(OrderEntry &entry, QObject *sender)
{
    const bool fromButton = sender == entry.total;
    if (!fromButton) {
        if (!entry.returnGate->takeReport())
            return -1;
    }
    // Stays untranslated even where the button's label is translated: the settings view writes the
    // same word into the field, and the comparison is case-sensitive.
    const QString total = QStringLiteral("Total");
    if (fromButton || entry.edit->text().trimmed() == total) {
        entry.edit->setText(total);
        entry.accepted = total;
        return TotalOrder;
    }
    bool number = false;
    // Conversion fails for an empty field, for letters and for numbers too large for an int; the
    // last accepted text then returns and no order is reported.
    const int typed = entry.edit->text().trimmed().toInt(&number);
    if (!number) {
        entry.edit->setText(entry.accepted);
        return -1;
    }
    // Out-of-range numbers are pulled to the nearest limit and shown that way: -3 becomes 0.
    const int order = qBound(0, typed, MaxOrder);
    entry.accepted = QString::number(order);
    entry.edit->setText(entry.accepted);
    return order;
}

// Tests for 0 or more because 0 is a valid order; -1 alone means nothing was taken.
void NumericSettingWidget::onItem32OrderChanged()
{
    const int order = takeOrder(m_itemOrder, sender());
    if (order >= 0)
        emit curItemOrderChanged(order);
}

void NumericSettingWidget::onAllItemOrderChanged()
{
    const int order = takeOrder(m_allOrder, sender());
    if (order >= 0)
        emit allItemOrderChanged(order);
}

// The sender is the button group, so its name tells the list; "HarmonicsGroupfirst" holds neither
// word and stays with the default. The function passed on is the button id, to which the receiver
// adds ItemUk.
void NumericSettingWidget::onHarmonicsFunctionChanged(int function)
{
    const QString name = sender() ? sender()->objectName() : QString();
    int index = DoubleFirst;
    if (name.contains(QLatin1String("second")))
        index = DoubleSecond;
    else if (name.contains(QLatin1String("single")))
        index = SingleList;
    emit hrmItemFunctionChanged(index, function);
}

// The sender here is a channel box, and the default differs from the slot above:
// "comboBox_hrmchannel_single" contains neither "first" nor "second" and so means the single list.
// A new box needs a name that fits these tests.
void NumericSettingWidget::onHarmonicsChannelChanged()
{
    const QString name = sender() ? sender()->objectName() : QString();
    int index = SingleList;
    if (name.contains(QLatin1String("first")))
        index = DoubleFirst;
    else if (name.contains(QLatin1String("second")))
        index = DoubleSecond;
    emit hrmItemChannelChanged(index, m_harmonicChannels[std::size_t(index)]->currentText());
}
