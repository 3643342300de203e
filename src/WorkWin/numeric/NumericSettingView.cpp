/*
 * Carries the choices of the numeric settings page between the form, the numeric model and the
 * instrument. showWidget() copies the model into the members and paints the form from them; after
 * that the form's signals reach the change slots, which update the members, write the model and,
 * page changes apart, send commands. Channels travel as indices, 0-7 for elements and 8-10 for
 * wiring groups, and become names or instrument words where they leave the class. The constructor
 * builds the form, which the other methods use without a check.
 */
#include "NumericSettingView.h"

#include "BasicItemNames.h"
#include "GcfgDataNumeric.h"
#include "GpckDataBasicItem.h"
#include "InstrumentCommands.h"
#include "NumericSettingWidget.h"
#include "ShownWindowsQuery.h"
#include "WinNumeric.h"
#include "WinNumeric_itemNum.h"

namespace {

using Item = GpckDataBasicItem;

// Instrument tokens of the harmonic-list functions U(*) to Xp(*).
const char *const HarmonicTokens[] = {"UK",   "IK",    "PK",    "SK", "QK",  "LAMBDAK", "PHIK",
                                      "PHIUK", "PHIIK", "ZK", "RSK", "XSK", "RPK",     "XPK"};
// A harmonic code minus ItemUk is the index into HarmonicTokens, so that table must keep the order
// of the codes up to ItemXpk.
constexpr int FirstHarmonicFunction = Item::ItemUk;
constexpr int LastHarmonicFunction = Item::ItemXpk;
constexpr int LastElementChannel = 7;
constexpr int FirstWiringChannel = 8;
constexpr int LastChannel = 10;
// Targets count from 1 where list indices count from 0: 1 and 2 are the lists of the double page,
// 3 is the single list.
constexpr int SingleTarget = 3;
// The all-items sub-pages whose tables follow the chosen order.
constexpr int FirstOrderedAllPage = 6;
constexpr int LastOrderedAllPage = 7;

enum class ChannelRule { None, ElementsAndGroups, ElementsOnly, GroupsOnly };

// Sorts a function by ranges of item codes. Each test relies on the earlier ones having returned:
// the second needs no upper bound because codes from ItemSpeed1 on are already gone. Swapping the
// tests would change the result.
ChannelRule channelRule(int code)
{
    if (code <= Item::ItemNone || code >= Item::ItemSpeed1)
        return ChannelRule::None;
    if (code >= Item::ItemDeltaU1)
        return ChannelRule::GroupsOnly;
    if ((code >= Item::ItemFreqU && code <= Item::ItemCfI) || (code >= Item::ItemPhik && code <= Item::ItemHcf))
        return ChannelRule::ElementsOnly;
    return ChannelRule::ElementsAndGroups;
}

bool isWiringGroupFunction(int code)
{
    return code >= Item::ItemDeltaU1 && code <= Item::ItemPosP;
}

QString orderText(int order)
{
    return order == NumericSettingView::TotalOrder ? QStringLiteral("Total") : QString::number(order);
}

// Expects a channel from 8 to 10, which the callers check: 8 gives 'A', 9 gives 'B'.
QChar groupLetter(int channel)
{
    return QChar(ushort('A' + channel - FirstWiringChannel));
}

GcfgDataNumeric *numericModel()
{
    return GcfgDataNumeric::instance();
}

} // namespace

// The position in this list is the channel index. The channel slots turn a chosen text back into
// its index with indexOf(), so texts offered in the channel boxes must be spelled exactly as here.
const QStringList numericChannelNames = {
    QStringLiteral("Element1"), QStringLiteral("Element2"), QStringLiteral("Element3"), QStringLiteral("Element4"),
    QStringLiteral("Element5"), QStringLiteral("Element6"), QStringLiteral("Element7"), QStringLiteral("Element8"),
    QStringLiteral("ΣA"),       QStringLiteral("ΣB"),       QStringLiteral("ΣC")};
const QStringList sigmaChannelNames = {QStringLiteral("ΣA"), QStringLiteral("ΣB"), QStringLiteral("ΣC")};

NumericSettingView::NumericSettingView(QObject *parent)
    : View(parent)
{
    setObjectName(viewName());
    widget();
}

void NumericSettingView::initView()
{
    setObjectName(viewName());
    widget();
}

int NumericSettingView::widget()
{
    if (m_form)
        return 0;
    m_form = new NumericSettingWidget;
    m_widget = m_form;
    m_form->hide();
    connect(m_form, &NumericSettingWidget::pageModeChanged, this, &NumericSettingView::onPageModeChanged);
    connect(m_form, &NumericSettingWidget::curItemFunctionChanged, this, &NumericSettingView::onItem32FunctionChanged);
    connect(m_form, &NumericSettingWidget::curItemChannelChanged, this, &NumericSettingView::onItem32ChannelChanged);
    connect(m_form, &NumericSettingWidget::curItemOrderChanged, this, &NumericSettingView::onItem32ChannelOrder);
    connect(m_form, &NumericSettingWidget::allItemOrderChanged, this, &NumericSettingView::onAllItemOrderChanged);
    connect(m_form, &NumericSettingWidget::hrmItemFunctionChanged, this,
            &NumericSettingView::onHarmonicsFunctionChanged);
    connect(m_form, &NumericSettingWidget::hrmItemChannelChanged, this, &NumericSettingView::onHarmonicsChannelChanged);
    // Made during the first build, since later calls return at the guard above; the model must
    // exist by then for motor changes to reach the form.
    if (GcfgDataNumeric *model = numericModel())
        connect(model, &GcfgDataNumeric::sigMotorModeChanged, m_form, &NumericSettingWidget::onMotorItemStateChanged);
    return 0;
}

void NumericSettingView::onShow()
{
    m_form->retranslate();
}

QString NumericSettingView::channelName(int channel)
{
    return channel >= 0 && channel < numericChannelNames.size() ? numericChannelNames.at(channel) : QString();
}

// Loads the page from the model and shows it; without a model nothing is shown. The form's setters
// check buttons and refill boxes from code, which does not raise the click and activation signals
// the form listens to, so painting the page does not come back as user choices.
void NumericSettingView::showWidget()
{
    GcfgDataNumeric *model = numericModel();
    if (!model)
        return;
    // Comes before the getters, so the members take the values left by the refresh.
    model->refreshGui(0);
    pageMode = model->getPageMode();
    pageIndex = model->getSubWindowIndex();
    item32Function = model->getCurItemFunction();
    item32Channel = model->getCurItemChannel();
    item32Order = model->getCurItemOrder();
    if (elementNames != GcfgDataNumeric::presentElementNames)
        elementNames = GcfgDataNumeric::presentElementNames;
    if (wiringNames != GcfgDataNumeric::presentWiringNames)
        wiringNames = GcfgDataNumeric::presentWiringNames;
    allOrder = model->getAllOrderIndex();
    harmonicsFunction = {model->getDoubleFirstFunction(), model->getDoubleSecondFunction(),
                         model->getSingleFunction()};
    harmonicsChannel = {model->getDoubleFirstChannel(), model->getDoubleSecondChannel(), model->getSingleChannel()};
    allPage = model->getAllPage();

    m_form->setPageMode(pageIndex);
    m_form->setItem32Function(item32Function);
    updateItem32ChannelBox();
    updateItem32OrderEdit();
    updateAllOrderEdit();
    for (int index = 0; index < HarmonicTargetCount; ++index) {
        m_form->setHarmonicsFunction(index, harmonicsFunction[std::size_t(index)]);
        updateHarmonicsChannelBox(index, harmonicsFunction[std::size_t(index)]);
    }
    m_form->show();
}

void NumericSettingView::closeWidget()
{
    m_form->close();
}

// Refills the box to suit the current function and shows the current channel's name. Where no
// channel applies the box is blank and disabled, but item32Channel keeps its value for a later
// function.
void NumericSettingView::updateItem32ChannelBox()
{
    switch (channelRule(item32Function)) {
    case ChannelRule::None:
        m_form->setItem32ChannelList(QString(), elementNames, false);
        return;
    case ChannelRule::GroupsOnly:
        m_form->setItem32ChannelList(channelName(item32Channel), sigmaChannelNames, true);
        return;
    case ChannelRule::ElementsOnly:
        m_form->setItem32ChannelList(channelName(item32Channel), elementNames, true);
        return;
    case ChannelRule::ElementsAndGroups:
        m_form->setItem32ChannelList(channelName(item32Channel), elementNames + wiringNames, true);
        return;
    }
}

void NumericSettingView::updateItem32OrderEdit()
{
    m_form->setItem32Order(orderText(item32Order), item32Function >= Item::ItemUk && item32Function <= Item::ItemPhdfk);
}

// The order can be edited on all-items sub-pages 6 and 7, going by allPage as showWidget() last
// read it.
void NumericSettingView::updateAllOrderEdit()
{
    m_form->setAllOrder(orderText(allOrder), allPage >= FirstOrderedAllPage && allPage <= LastOrderedAllPage);
}

// Groups are offered up to ItemLambdak. onHarmonicsFunctionChanged() uses the same limit to move a
// channel off a group, so the two must agree.
void NumericSettingView::updateHarmonicsChannelBox(int index, int code)
{
    const bool withGroups = code >= Item::ItemUk && code <= Item::ItemLambdak;
    m_form->setHarmonicsChannelList(index, channelName(harmonicsChannel[std::size_t(index)]),
                                    withGroups ? elementNames + wiringNames : elementNames);
}

void NumericSettingView::onPageModeChanged(int mode)
{
    pageIndex = mode;
    switch (mode) {
    case GcfgDataNumeric::ItemAllSubWindow:
        pageMode = GcfgDataNumeric::ItemAll;
        break;
    case GcfgDataNumeric::DoubleSubWindow:
        pageMode = GcfgDataNumeric::Double;
        break;
    case GcfgDataNumeric::SingleSubWindow:
        pageMode = GcfgDataNumeric::Single;
        break;
    default:
        pageMode = GcfgDataNumeric::Item32;
        break;
    }
    if (GcfgDataNumeric *model = numericModel())
        model->setPageMode(pageMode);
}

void NumericSettingView::onItem32FunctionChanged(int function)
{
    if (function == item32Function)
        return;
    item32Function = function;
    // A group function cannot stay on an element, so the channel becomes 8 (ΣA), even if ΣB was
    // chosen before. The box update below needs the new value.
    if (isWiringGroupFunction(function))
        item32Channel = FirstWiringChannel;
    updateItem32ChannelBox();
    updateItem32OrderEdit();
    if (GcfgDataNumeric *model = numericModel()) {
        model->setCurItemFunction(function);
        model->setCurItemChannel(item32Channel);
    }
    sendItem32Item();
}

// A text missing from numericChannelNames gives -1 and leaves the channel as it was; the item is
// still stored and sent with that channel.
void NumericSettingView::onItem32ChannelChanged(QString channelText)
{
    const int channel = numericChannelNames.indexOf(channelText);
    if (channel >= 0)
        item32Channel = channel;
    if (GcfgDataNumeric *model = numericModel())
        model->setCurItemChannel(item32Channel);
    sendItem32Item();
}

void NumericSettingView::onItem32ChannelOrder(int order)
{
    item32Order = order;
    if (GcfgDataNumeric *model = numericModel())
        model->setCurItemOrder(order);
    sendItem32Item();
}

void NumericSettingView::onAllItemOrderChanged(int order)
{
    allOrder = order;
    if (GcfgDataNumeric *model = numericModel())
        model->setAllOrderIndex(order);
    // The order command takes words for two values: 0 becomes DC and 501 becomes TOTAL, while 7
    // stays 7. The harmonic order query below takes the plain number, 501 included.
    QString orderWord = QString::number(order);
    if (order == 0)
        orderWord = QStringLiteral("DC");
    else if (order == TotalOrder)
        orderWord = QStringLiteral("TOTAL");
    sendCommand(QString(InstrumentCommands::NumericAllItemsOrder).arg(orderWord));
    sendCommand(InstrumentCommands::ClearDataType);
    sendCommand(DisplayQueries::Basic);
    sendCommand(QString(DisplayQueries::HarmonicOrder).arg(order));
    const QString shown = buildShownWindowsQueryCommand();
    if (!shown.isEmpty())
        sendCommand(shown);
}

// The function arrives as a button id counted from 0 and becomes an item code by adding ItemUk.
// Choosing the current function again sends nothing.
void NumericSettingView::onHarmonicsFunctionChanged(int index, int function)
{
    if (index < 0 || index >= HarmonicTargetCount)
        return;
    const int code = function + FirstHarmonicFunction;
    int &stored = harmonicsFunction[std::size_t(index)];
    if (code == stored)
        return;
    stored = code;
    int &channel = harmonicsChannel[std::size_t(index)];
    // Functions past ItemLambdak offer no groups: a list on channel 9 (ΣB) falls back to channel 0
    // (Element1). This must precede the refill, the storing and the sending, which read the
    // channel.
    if (code > Item::ItemLambdak && channel > LastElementChannel)
        channel = 0;
    updateHarmonicsChannelBox(index, code);
    storeHarmonicItem(index);
    sendHarmonicFunction(index + 1);
}

void NumericSettingView::onHarmonicsChannelChanged(int index, QString channelText)
{
    if (index < 0 || index >= HarmonicTargetCount)
        return;
    const int channel = numericChannelNames.indexOf(channelText);
    if (channel >= 0)
        harmonicsChannel[std::size_t(index)] = channel;
    storeHarmonicItem(index);
    sendHarmonicElement(index + 1);
}

// Writes function and channel together, whichever of them changed. An index that is neither double
// list counts as the single list, so callers check the range first.
void NumericSettingView::storeHarmonicItem(int index)
{
    GcfgDataNumeric *model = numericModel();
    if (!model)
        return;
    const int function = harmonicsFunction[std::size_t(index)];
    const int channel = harmonicsChannel[std::size_t(index)];
    switch (index) {
    case NumericSettingWidget::DoubleFirst:
        model->setDoubleFirstFunction(function);
        model->setDoubleFirstChannel(channel);
        break;
    case NumericSettingWidget::DoubleSecond:
        model->setDoubleSecondFunction(function);
        model->setDoubleSecondChannel(channel);
        break;
    default:
        model->setSingleFunction(function);
        model->setSingleChannel(channel);
        break;
    }
}

// Sends the selected item's function, channel and order as one command, then queries the new
// display. Element numbers in the command count from 1: channel 3 goes out as element 4, channel 9
// as group B.
void NumericSettingView::sendItem32Item()
{
    GcfgDataNumeric *model = numericModel();
    const int selected = model ? model->getSelectItem() : 1;
    if (item32Function >= 0 && item32Function < BasicItemCount) {
        const QString token = QString::fromLatin1(basicItemCommandNames[item32Function]);
        if (item32Function >= Item::ItemSpeed1) {
            // Functions from ItemSpeed1 on have no channel, so element 1 and order 0 are sent
            // whatever the members hold.
            sendCommand(QString(InstrumentCommands::NumericItemOnElement).arg(selected).arg(token).arg(1).arg(0));
        } else if (item32Channel >= 0 && item32Channel <= LastElementChannel) {
            sendCommand(QString(InstrumentCommands::NumericItemOnElement)
                            .arg(selected)
                            .arg(token)
                            .arg(item32Channel + 1)
                            .arg(item32Order));
        } else if (item32Channel >= FirstWiringChannel && item32Channel <= LastChannel) {
            sendCommand(QString(InstrumentCommands::NumericItemOnGroup)
                            .arg(selected)
                            .arg(token)
                            .arg(groupLetter(item32Channel))
                            .arg(item32Order));
        }
        // A channel the page cannot name builds no item command; the queries still go.
    }
    sendCommand(InstrumentCommands::ClearDataType);
    const WinNumeric *window = WinNumeric::current();
    sendCommand(window ? window->itemPage()->dataRequestCommand() : QString());
    const QString shown = buildShownWindowsQueryCommand();
    if (!shown.isEmpty())
        sendCommand(shown);
}

// Takes a target from 1 to 3. The element follows the function because a change of function may
// also have moved the channel.
void NumericSettingView::sendHarmonicFunction(int target)
{
    const int code = harmonicsFunction[std::size_t(target - 1)];
    if (code >= FirstHarmonicFunction && code <= LastHarmonicFunction) {
        const QString token = QString::fromLatin1(HarmonicTokens[code - FirstHarmonicFunction]);
        if (target == SingleTarget)
            sendCommand(QString(InstrumentCommands::NumericSingleFunction).arg(token));
        else
            sendCommand(QString(InstrumentCommands::NumericDoubleFunction).arg(target).arg(token));
    }
    sendHarmonicElement(target);
}

// Channel 0 gives ELEM1 and channel 9 gives WIRB; an index outside 0-10 sends nothing. Unlike item
// and order changes, harmonic changes are not followed by queries here.
void NumericSettingView::sendHarmonicElement(int target)
{
    const int channel = harmonicsChannel[std::size_t(target - 1)];
    QString element;
    if (channel >= 0 && channel <= LastElementChannel)
        element = QStringLiteral("ELEM%1").arg(channel + 1);
    else if (channel >= FirstWiringChannel && channel <= LastChannel)
        element = QStringLiteral("WIR") + groupLetter(channel);
    else
        return;
    if (target == SingleTarget)
        sendCommand(QString(InstrumentCommands::NumericSingleElement).arg(element));
    else
        sendCommand(QString(InstrumentCommands::NumericDoubleElement).arg(target).arg(element));
}
