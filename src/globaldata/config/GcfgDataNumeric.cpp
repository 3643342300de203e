/*
 * Keeps what the numeric displays show: the channel, function and order of each cell in the
 * 32-item pages, the choices of the single and double harmonic lists, and the page positions.
 * Setters change the value in memory, write it to SettingsAccess where it is persistent, and emit
 * a signal for the views. Changes of wiring or motor mode arrive as signals and move or reset
 * items that no longer fit. Harmonic values are not cached; getHarmonicValue copies one record
 * from the element or wiring group on each call. cfgDataInit must load the items before guiInit,
 * which checks them against the motor mode.
 */
#include "GcfgDataNumeric.h"

#include "ConnectManager.h"
#include "GPowerAnalyzer.h"
#include "GcfgDataMotor.h"
#include "GsysElementNormal.h"
#include "GsysWiringGroup.h"
#include "SettingsAccess.h"
#include "ValueFormat.h"

#include <QDebug>
#include <QMutexLocker>

namespace {

using Item = GpckDataBasicItem;

const char WiringGroupLetters[] = "ABC";

// One block of 32 items per element, in the order the item view lists them.
const int ElementBlockFunctions[GcfgDataNumeric::ItemCellsPerPage] = {
    Item::ItemUrms,      Item::ItemIrms,      Item::ItemUmn,        Item::ItemImn,        Item::ItemUdc,
    Item::ItemIdc,       Item::ItemUrmn,      Item::ItemIrmn,       Item::ItemP,          Item::ItemS,
    Item::ItemQ,         Item::ItemLambda,    Item::ItemPhi,        Item::ItemFreqU,      Item::ItemFreqI,
    Item::ItemPc,        Item::ItemUac,       Item::ItemIac,        Item::ItemUPeakPlus,  Item::ItemIPeakPlus,
    Item::ItemUPeakMinus, Item::ItemIPeakMinus, Item::ItemPPeakPlus, Item::ItemPPeakMinus, Item::ItemCfU,
    Item::ItemCfI,       Item::ItemTime,      Item::ItemWP,         Item::ItemWPPlus,     Item::ItemWPMinus,
    Item::ItemQh,        Item::ItemQhPlus,
};

// The last page: harmonic functions, then basic ones of the first element.
const int LastPageFunctions[GcfgDataNumeric::ItemCellsPerPage] = {
    Item::ItemUk,    Item::ItemIk,        Item::ItemPk,        Item::ItemSk,    Item::ItemQk,    Item::ItemLambdak,
    Item::ItemPhik,  Item::ItemPhiUk,     Item::ItemPhiIk,     Item::ItemZk,    Item::ItemRsk,   Item::ItemXsk,
    Item::ItemRpk,   Item::ItemXpk,       Item::ItemUhdfk,     Item::ItemIhdfk, Item::ItemUrms,  Item::ItemIrms,
    Item::ItemUmn,   Item::ItemImn,       Item::ItemUdc,       Item::ItemIdc,   Item::ItemUrmn,  Item::ItemIrmn,
    Item::ItemPhi,   Item::ItemFreqU,     Item::ItemFreqI,     Item::ItemPc,    Item::ItemUac,   Item::ItemIac,
    Item::ItemUPeakPlus, Item::ItemIPeakPlus,
};

// Functions that exist only for wiring groups (ΔU1 to PosP).
bool isWiringOnlyFunction(int function)
{
    // Relies on the enum order: a code inserted between ItemDeltaU1 and ItemPosP counts as
    // wiring-only.
    return function >= Item::ItemDeltaU1 && function <= Item::ItemPosP;
}

// Harmonic functions that wiring groups do not have (φ(*) to hcf).
bool isElementOnlyHarmonicFunction(int function)
{
    // This too is a range of enum codes, so reordering them changes which cells isNanForItem32
    // reports.
    return function >= Item::ItemPhik && function <= Item::ItemHcf;
}

bool isChannel(int channel)
{
    // Elements come first and wiring groups follow from FirstWiringChannel; -1, which an item may
    // store as its channel, is refused here.
    return channel >= 0 && channel <= GcfgDataNumeric::LastChannel;
}

// Copies the one record asked for under the owner's lock: list pages call
// this for every cell, so the whole area is never copied.
template <class Owner>
bool copyHarmonicRecord(Owner *owner, int index, HARMONIC_RECORD_TYPE *record)
{
    if (!owner)
        return false;
    QMutexLocker lock(owner->mutex());
    // The reported count is capped at the array's capacity, so a larger count cannot lead to a
    // read past the records.
    const quint32 count = qMin<quint32>(owner->data.harmonicSummary.recordCount, GlobalData::HarmonicRecordCount);
    // The cast turns a negative index into a very large number, so this one comparison rejects
    // both ends.
    if (quint32(index) >= count)
        return false;
    *record = owner->data.harmonics.records[index];
    return true;
}

// A stored int within [low, high], else `fallback` with one log line naming the key.
int storedInt(const QString &key, int fallback, int low, int high)
{
    const QVariant stored = SettingsAccess::value(key);
    // A key that was never stored is normal and takes the default without a log line.
    if (!stored.isValid())
        return fallback;
    bool ok = false;
    const int value = stored.toInt(&ok);
    if (ok && value >= low && value <= high)
        return value;
    // Reached both by text that is not a number and by a number outside the limits. The stored
    // value is left as it is, so the line comes again at the next load.
    qWarning().noquote() << "Numeric setting out of range, default taken:" << key << "=" << stored.toString();
    return fallback;
}

QString itemKey(const char *format, int index)
{
    return QString::fromLatin1(format).arg(index);
}

} // namespace

GcfgDataNumeric::GcfgDataNumeric(QObject *parent)
    : IModule(parent)
{
    initPageInfo();
    m_frameOn = SettingsAccess::value(QString::fromLatin1(FrameOnKey), 0).toInt();
    // Fills the defaults as consecutive blocks of ItemCellsPerPage: cell 5 of block 1 lands at 1 *
    // 32 + 5 = 37. This must come before cfgDataInit, which takes missing functions from this
    // table.
    for (int block = 0; block < ElementCount; ++block) {
        for (int cell = 0; cell < ItemCellsPerPage; ++cell)
            m_defaultItem32Functions[std::size_t(block * ItemCellsPerPage + cell)] = ElementBlockFunctions[cell];
    }
    // The block after the last element holds the mixed page, which defaultItem32 assigns to
    // channel 0.
    for (int cell = 0; cell < ItemCellsPerPage; ++cell)
        m_defaultItem32Functions[std::size_t(ElementCount * ItemCellsPerPage + cell)] = LastPageFunctions[cell];
    // Connected last, so the page info and default table are ready before a signal can reach the
    // slots.
    connectSignals();
}

void GcfgDataNumeric::initPageInfo()
{
    // Sets what the four page records have in common; pages count from 1. The cell and item counts
    // are set below for the item page alone.
    const auto record = [](NumericPageInfo &page, int columns, int rows, int pageCount, int reserved) {
        page.columnCount = columns;
        page.rowCount = rows;
        page.currentPage = 1;
        page.pageCount = pageCount;
        page.marginLeft = page.marginTop = page.marginRight = page.marginBottom = 5;
        for (int &word : page.reserved)
            word = reserved;
    };
    record(m_itemPage, 8, 8, Item32Count / ItemCellsPerPage, 10);
    m_itemPage.cellsPerPage = ItemCellsPerPage;
    m_itemPage.itemsPerPage = ItemCellsPerPage;
    m_itemPage.selectedItem = 1;
    m_itemPage.itemCount = Item32Count;
    record(m_stdListPage, 2, 20, StdListPageCount, 10);
    record(m_singleListPage, 6, 22, SingleListPageCount, 5);
    record(m_doubleListPage, 6, 23, DoubleListPageCount, 5);
    m_pageMode = Item32;
    m_subWindowIndex = Item32SubWindow;
    m_allPage = 0;
    m_maxHarmonicOrder = DefaultMaxHarmonicOrder;
    m_minHarmonicOrder = 0;
}

void GcfgDataNumeric::connectSignals()
{
    GPowerAnalyzer *analyzer = GPowerAnalyzer::instance();
    connect(analyzer, &GPowerAnalyzer::MaxHarOrderChanged, this, &GcfgDataNumeric::setMaxHarmonicOrder);
    connect(analyzer, &GPowerAnalyzer::MinHarOrderChanged, this, &GcfgDataNumeric::setMinHarmonicOrder);
    connect(analyzer, &GPowerAnalyzer::wiringChanged, this, &GcfgDataNumeric::onWiringChanged);
    // Without a motor module there is no mode change to follow, so the connection is skipped.
    if (GcfgDataMotor *motor = GcfgDataMotor::instance())
        connect(motor, &GcfgDataMotor::sigMotorModeChanged, this, &GcfgDataNumeric::slotMotorModeChanged);
}

void GcfgDataNumeric::guiInit()
{
    // Run directly because the stored mode produces no change signal at start. It may reset items,
    // so it comes before the signals that make the views read their state.
    slotMotorModeChanged(SettingsAccess::value(QString::fromLatin1(MotorModeKey), "0").toInt());
    emit sigAllItemOrderChanged();
    emit sigDoubleItemFirstFunctionChanged();
    emit sigDoubleItemFirstChannelChanged();
    emit sigDoubleItemSecondFunctionChanged();
    emit sigDoubleItemSecondChannelChanged();
}

// Loads without emitting signals; guiInit announces the state afterwards. The page mode starts at
// Item32 whatever setPageMode stored before.
void GcfgDataNumeric::cfgDataInit()
{
    presentWiringNames.clear();
    m_presentWiringChannels.clear();
    m_pageMode = Item32;
    // The file is the instrument's: list items outside the lists' functions
    // and channels take their defaults.
    m_allOrderIndex = SettingsAccess::value(QString::fromLatin1(AllOrderIndexKey), 0).toInt();
    // A bad list setting is replaced in memory only: a function outside FirstListFunction to
    // LastListFunction becomes Uk or Ik, and a bad channel becomes 0.
    const auto listFunction = [](const char *key, int fallback) {
        return storedInt(QString::fromLatin1(key), fallback, FirstListFunction, LastListFunction);
    };
    const auto listChannel = [](const char *key) { return storedInt(QString::fromLatin1(key), 0, 0, LastChannel); };
    m_doubleFirstFunction = listFunction(DoubleFirstFuncKey, Item::ItemUk);
    m_doubleFirstChannel = listChannel(DoubleFirstChannelKey);
    m_singleFunction = listFunction(SingleFuncKey, Item::ItemUk);
    m_singleChannel = listChannel(SingleChannelKey);
    m_doubleSecondFunction = listFunction(DoubleSecondFuncKey, Item::ItemIk);
    m_doubleSecondChannel = listChannel(DoubleSecondChannelKey);
    loadItem32Settings();
    m_singleListPage.currentPage = 1;
    m_doubleListPage.currentPage = 1;
}

void GcfgDataNumeric::loadItem32Settings()
{
    // -1 is accepted as a stored channel, unlike in the lists. The default depends on the
    // position: item 37 falls back to channel 37 / 32 = 1.
    for (int i = 0; i < Item32Count; ++i)
        m_items[std::size_t(i)].channel = storedInt(itemKey(Item32ChannelKey, i), defaultItem32(i).channel, -1,
                                                    LastChannel);
    for (int i = 0; i < Item32Count; ++i) {
        BasicItemInfo &item = m_items[std::size_t(i)];
        // A missing or invalid order becomes TotalOrder, which is also the highest value accepted.
        item.order = storedInt(itemKey(Item32OrderKey, i), TotalOrder, 0, TotalOrder);
        item.item = storedInt(itemKey(Item32FuncKey, i), m_defaultItem32Functions[std::size_t(i)], 0,
                              Item::ItemF20);
    }
}

void GcfgDataNumeric::resetConnectionState()
{
    // A bit count cannot be negative, so -1 stays distinct from a mask with no elements.
    presentElementCount = -1;
    // While this list is empty relocatedChannel moves nothing, so a wiring change leaves the items
    // alone until slotGetavailableElement has filled it again.
    availableElementVector.clear();
    presentElementNames.clear();
    presentWiringNames.clear();
    m_presentWiringChannels.clear();
    presentWiringMask = 0;
    m_pageMode = Item32;
}

GcfgDataNumeric::BasicItemInfo GcfgDataNumeric::defaultItem32(int index) const
{
    // An index outside the table gets the default of item 0 instead of reading past the array.
    if (!isItemIndex(index))
        index = 0;
    // Integer division finds the element: index 37 gives channel 1 and function cell 5, ItemIdc.
    // Indexes on the last page get channel 0.
    const int channel = index < ElementCount * ItemCellsPerPage ? index / ItemCellsPerPage : 0;
    return {channel, m_defaultItem32Functions[std::size_t(index)], TotalOrder};
}

GcfgDataNumeric::BasicItemInfo GcfgDataNumeric::getItem32(int index) const
{
    // An index out of range reads item 0 without a warning, so getCurItemChannel and its siblings
    // always return an existing item's value.
    return m_items[std::size_t(isItemIndex(index) ? index : 0)];
}

int GcfgDataNumeric::getItem32Function(int index) const
{
    // Unlike getItem32, a bad index is logged and gives 0, not the function of item 0.
    if (!isItemIndex(index)) {
        qWarning("Numeric item %d out of range", index);
        return 0;
    }
    return m_items[std::size_t(index)].item;
}

int GcfgDataNumeric::getItem32Order(int index) const
{
    if (!isItemIndex(index)) {
        qWarning("Numeric item %d out of range", index);
        return 0;
    }
    return m_items[std::size_t(index)].order;
}

int GcfgDataNumeric::selectedItemIndex() const
{
    // Page and selection count from 1, the array from 0: page 2 with selection 5 gives (2 - 1) *
    // 32 + 5 - 1 = 36.
    return (m_itemPage.currentPage - 1) * m_itemPage.cellsPerPage + m_itemPage.selectedItem - 1;
}

// Guards the setters of the selected item. The page number is taken unchecked by
// slotNumItemPageChange, so the index can leave the array; a write is then refused instead of
// landing on item 0 as a read would.
int GcfgDataNumeric::checkedSelectedIndex(const char *operation) const
{
    const int index = selectedItemIndex();
    if (isItemIndex(index))
        return index;
    qWarning("%s refused: selected numeric item %d out of range", operation, index);
    return -1;
}

int GcfgDataNumeric::getCurItemChannel() const
{
    return getItem32(selectedItemIndex()).channel;
}

int GcfgDataNumeric::getCurItemFunction() const
{
    return getItem32(selectedItemIndex()).item;
}

int GcfgDataNumeric::getCurItemOrder() const
{
    return getItem32(selectedItemIndex()).order;
}

void GcfgDataNumeric::setSelectItem(int n)
{
    // The selection is a position on the page, from 1 to cellsPerPage, not an index into all
    // items.
    if (n < 1 || n > m_itemPage.cellsPerPage)
        return;
    m_itemPage.selectedItem = n;
    emit sigNumSelectItemChanged(n);
}

void GcfgDataNumeric::setCurItemChannel(int channel)
{
    const int index = checkedSelectedIndex("Item channel");
    if (index < 0)
        return;
    m_items[std::size_t(index)].channel = channel;
    // Sent before the value is stored, so a directly connected slot must read it through the
    // getters and not from the settings.
    emit sigCurItemChanelChanged();
    saveItem32Channel(index);
}

void GcfgDataNumeric::setCurItemFunction(int code)
{
    const int index = checkedSelectedIndex("Item function");
    if (index < 0)
        return;
    BasicItemInfo &item = m_items[std::size_t(index)];
    // Choosing the same function again sends no signal and, for a wiring-only function, leaves the
    // group chosen since then untouched.
    if (item.item == code)
        return;
    item.item = code;
    // A wiring-only function has no value on an element, so the item moves to the first wiring
    // group, even if it was on another group before. Without this isNanForItem32 would report an
    // item left on an element.
    if (isWiringOnlyFunction(code)) {
        item.channel = FirstWiringChannel;
        saveItem32Channel(index);
    }
    emit sigFunctionChanged();
    emit sigCurItemFunctionChanged();
    saveItem32Function(index);
}

void GcfgDataNumeric::setCurItemOrder(int order)
{
    // 0 and TotalOrder are both valid; anything else is ignored without a log line.
    if (order < 0 || order > TotalOrder)
        return;
    const int index = checkedSelectedIndex("Item order");
    if (index < 0)
        return;
    m_items[std::size_t(index)].order = order;
    saveItem32Order(index);
    emit sigCurItemOrderChanged();
}

// Works on the given item instead of the selected one, which lets a wiring change move items on
// pages that are not shown. The channel itself is not checked.
void GcfgDataNumeric::setItem32Channel(int channel, int index)
{
    if (!isItemIndex(index)) {
        qWarning("Item channel refused: numeric item %d out of range", index);
        return;
    }
    m_items[std::size_t(index)].channel = channel;
    saveItem32Channel(index);
    emit sigCurItemChanelChanged();
}

void GcfgDataNumeric::resetItem32(int index)
{
    if (!isItemIndex(index))
        return;
    // All three parts are replaced and stored together, so the settings never keep an old channel
    // or order with the default function. No signal is sent from here.
    m_items[std::size_t(index)] = defaultItem32(index);
    saveItem32Function(index);
    saveItem32Order(index);
    saveItem32Channel(index);
}

void GcfgDataNumeric::saveItem32Channel(int index)
{
    // The save helpers expect an index already checked by the caller; the key carries the same
    // zero-based index as m_items.
    SettingsAccess::setValue(itemKey(Item32ChannelKey, index), m_items[std::size_t(index)].channel);
}

void GcfgDataNumeric::saveItem32Function(int index)
{
    SettingsAccess::setValue(itemKey(Item32FuncKey, index), m_items[std::size_t(index)].item);
}

void GcfgDataNumeric::saveItem32Order(int index)
{
    SettingsAccess::setValue(itemKey(Item32OrderKey, index), m_items[std::size_t(index)].order);
}

void GcfgDataNumeric::slotNumItemPageChange(int page)
{
    m_itemPage.currentPage = page;
    emit sigNumItemPageChanged(page);
}

void GcfgDataNumeric::slotNumItemPageNext()
{
    // Wraps from the last page to the first. Comparing with >= also brings a page beyond the count
    // back to 1.
    m_itemPage.currentPage = m_itemPage.currentPage >= m_itemPage.pageCount ? 1 : m_itemPage.currentPage + 1;
    emit sigNumItemPageChanged(m_itemPage.currentPage);
}

void GcfgDataNumeric::slotNumItemPagePrev()
{
    // Wraps from page 1 to the last page, and does the same from 0 or below.
    m_itemPage.currentPage = m_itemPage.currentPage <= 1 ? m_itemPage.pageCount : m_itemPage.currentPage - 1;
    emit sigNumItemPageChanged(m_itemPage.currentPage);
}

// Tells whether function and channel exclude each other. ItemPhik on a wiring group and
// ItemDeltaU1 on element channel 0 both give true; a null item gives false.
bool GcfgDataNumeric::isNanForItem32(const BasicItemInfo *item) const
{
    if (!item)
        return false;
    return (isElementOnlyHarmonicFunction(item->item) && item->channel >= FirstWiringChannel)
           || (isWiringOnlyFunction(item->item) && item->channel < FirstWiringChannel);
}

void GcfgDataNumeric::slotHarmList_changeStdPage(int page)
{
    // A direct jump outside the range is ignored, while the next and previous slots wrap around.
    if (page < 1 || page > StdListPageCount)
        return;
    m_stdListPage.currentPage = page;
    emit sigHarmListStdPageChanged(page);
}

void GcfgDataNumeric::slotHarmList_changeStdPageNext()
{
    m_stdListPage.currentPage = m_stdListPage.currentPage >= StdListPageCount ? 1 : m_stdListPage.currentPage + 1;
    emit sigHarmListStdPageChanged(m_stdListPage.currentPage);
}

void GcfgDataNumeric::slotHarmList_changeStdPagePrev()
{
    m_stdListPage.currentPage = m_stdListPage.currentPage <= 1 ? StdListPageCount : m_stdListPage.currentPage - 1;
    emit sigHarmListStdPageChanged(m_stdListPage.currentPage);
}

void GcfgDataNumeric::slotHarmList_changeDoublePage(int page)
{
    if (page < 1 || page > DoubleListPageCount)
        return;
    // The double list keeps a page of its own, so moving through it does not disturb the standard
    // or single list.
    m_doubleListPage.currentPage = page;
    emit sigHarmListDoublePageChanged(page);
}

void GcfgDataNumeric::slotHarmList_changeDoublePageNext()
{
    m_doubleListPage.currentPage =
        m_doubleListPage.currentPage >= DoubleListPageCount ? 1 : m_doubleListPage.currentPage + 1;
    emit sigHarmListDoublePageChanged(m_doubleListPage.currentPage);
}

void GcfgDataNumeric::slotHarmList_changeDoublePagePrev()
{
    m_doubleListPage.currentPage =
        m_doubleListPage.currentPage <= 1 ? DoubleListPageCount : m_doubleListPage.currentPage - 1;
    emit sigHarmListDoublePageChanged(m_doubleListPage.currentPage);
}

void GcfgDataNumeric::slotHarmList_changeSinglePage(int page)
{
    // The single list has 13 pages; later pages would show orders that do not exist.
    if (page < 1 || page > SingleListPageCount)
        return;
    m_singleListPage.currentPage = page;
    emit sigHarmListSinglePageChanged(page);
}

// The list setters store what they are given without a check. A channel or function outside the
// list limits is replaced by its default the next time cfgDataInit loads it.
void GcfgDataNumeric::setDoubleFirstChannel(int channel)
{
    m_doubleFirstChannel = channel;
    SettingsAccess::setValue(QString::fromLatin1(DoubleFirstChannelKey), channel);
    emit sigDoubleItemFirstChannelChanged();
}

void GcfgDataNumeric::setDoubleFirstFunction(int function)
{
    m_doubleFirstFunction = function;
    SettingsAccess::setValue(QString::fromLatin1(DoubleFirstFuncKey), function);
    emit sigDoubleItemFirstFunctionChanged();
}

void GcfgDataNumeric::setDoubleSecondChannel(int channel)
{
    m_doubleSecondChannel = channel;
    SettingsAccess::setValue(QString::fromLatin1(DoubleSecondChannelKey), channel);
    emit sigDoubleItemSecondChannelChanged();
}

void GcfgDataNumeric::setDoubleSecondFunction(int function)
{
    m_doubleSecondFunction = function;
    SettingsAccess::setValue(QString::fromLatin1(DoubleSecondFuncKey), function);
    emit sigDoubleItemSecondFunctionChanged();
}

void GcfgDataNumeric::setSingleChannel(int channel)
{
    m_singleChannel = channel;
    SettingsAccess::setValue(QString::fromLatin1(SingleChannelKey), channel);
    emit sigSingleItemChannelChanged();
}

void GcfgDataNumeric::setSingleFunction(int function)
{
    m_singleFunction = function;
    SettingsAccess::setValue(QString::fromLatin1(SingleFuncKey), function);
    emit sigSingleItemFuncChanged();
}

double GcfgDataNumeric::getHarmonicValue(int channel, int harmonicIndex, int function) const
{
    // Every refusal, and a record that is not there, returns 0.0, so a caller cannot tell these
    // from a measured zero.
    if (!isChannel(channel) || harmonicIndex < 0 || harmonicIndex > TotalOrder || function < FirstListFunction
        || function > LastHarmonicValueFunction)
        return 0.0;
    const GPowerAnalyzer *analyzer = GPowerAnalyzer::instance();
    HARMONIC_RECORD_TYPE record;
    // Channels below FirstWiringChannel are element indexes; the rest lose that offset, so
    // FirstWiringChannel + 1 reads group 1.
    const bool read = channel < FirstWiringChannel
                          ? copyHarmonicRecord(analyzer->elementObject(channel), harmonicIndex, &record)
                          : copyHarmonicRecord(analyzer->wiringGroupObject(channel - FirstWiringChannel),
                                               harmonicIndex, &record);
    if (!read)
        return 0.0;
    float value = GPowerAnalyzerBase::harmonicRecordValue(record, function);
    // These three functions are angles, so their value is wrapped in place before it is returned;
    // the others are passed on as read.
    if (function == Item::ItemPhik || function == Item::ItemPhiUk || function == Item::ItemPhiIk)
        wrapPhaseAngle(value);
    return value;
}

void GcfgDataNumeric::setAllOrderIndex(int order)
{
    if (order < 0 || order > TotalOrder)
        return;
    // One order is shared by the whole ItemAll view, separate from the order each 32-item cell
    // keeps.
    m_allOrderIndex = order;
    SettingsAccess::setValue(QString::fromLatin1(AllOrderIndexKey), order);
    emit sigAllItemOrderChanged();
}

QString GcfgDataNumeric::pageModeCommandWord(int mode)
{
    switch (mode) {
    case ItemAll:
        return QStringLiteral("ITEMall");
    case Single:
        return QStringLiteral("SINGle");
    case Double:
        return QStringLiteral("DOUBle");
    // An unknown mode gives the 32-item word, in step with the default branch of setPageMode. A
    // new mode needs a case in both switches, or the instrument and the display show different
    // pages.
    default:
        return QStringLiteral("ITEM32");
    }
}

void GcfgDataNumeric::setPageMode(int mode)
{
    m_pageMode = mode;
    switch (mode) {
    case ItemAll:
        m_subWindowIndex = ItemAllSubWindow;
        break;
    case Single:
        m_subWindowIndex = SingleSubWindow;
        break;
    case Double:
        m_subWindowIndex = DoubleSubWindow;
        break;
    default:
        m_subWindowIndex = Item32SubWindow;
        break;
    }
    // The number stored is the mode as passed in, even when the default branch picked the 32-item
    // window for it.
    SettingsAccess::setValue(QString::fromLatin1(PageModeKey), mode);
    // The instrument is told before the views, and m_subWindowIndex is already set when the signal
    // makes them read it.
    ConnectManager::instance()->sendCommand(QString::fromLatin1(WindowCommandFormat).arg(pageModeCommandWord(mode)));
    emit sigNumericSubWinChanged();
}

void GcfgDataNumeric::setFrameOn(int on)
{
    // An unchanged state is neither stored nor signalled, which also ends a loop if a view answers
    // the signal by setting the same state.
    if (on == m_frameOn)
        return;
    m_frameOn = on;
    SettingsAccess::setValue(QString::fromLatin1(FrameOnKey), on);
    emit sigframeChanged(on);
}

void GcfgDataNumeric::resetAllPage(int page)
{
    emit sigNumAllPageReset(page);
}

void GcfgDataNumeric::resetListPages(int page)
{
    // Only the views are told the page; the currentPage fields of the lists are not touched here.
    emit sigInitLeftPage(page);
    emit sigHarmListDoublePageChanged(page);
    emit sigHarmListSinglePageChanged(page);
    emit sigCurTabbarIndexChanged(page);
}

void GcfgDataNumeric::slotGetElementCount()
{
    // Counts the set bits among the lowest eight: a mask of 0x0B gives 3.
    presentElementCount = qPopulationCount(GPowerAnalyzer::instance()->elementMask() & 0xFFu);
}

void GcfgDataNumeric::slotGetavailableElement()
{
    availableElementVector.clear();
    const quint32 mask = GPowerAnalyzer::instance()->elementMask();
    for (int e = 0; e < ElementCount; ++e) {
        // Bit e stands for element e, so a mask of 0x0B lists 0, 1 and 3. The ascending order
        // matters, since relocatedChannel takes the first entry as its target.
        if (mask & (1u << e))
            availableElementVector << e;
    }
}

void GcfgDataNumeric::getPresentElementList()
{
    presentElementNames.clear();
    const quint32 mask = GPowerAnalyzer::instance()->elementMask();
    for (int e = 0; e < ElementCount; ++e) {
        // Names count from 1 while the bits count from 0: a mask of 0x0B gives Element1, Element2
        // and Element4.
        if (mask & (1u << e))
            presentElementNames << QStringLiteral("Element%1").arg(e + 1);
    }
}

// The argument is a bit mask, one bit per group, not an index: 5 gives ΣA and ΣC with channels
// FirstWiringChannel and FirstWiringChannel + 2. Both lists are filled together, so equal
// positions describe the same group.
void GcfgDataNumeric::slotGetPresentWiringList(int wiringIndex)
{
    presentWiringNames.clear();
    m_presentWiringChannels.clear();
    for (int group = 0; group < WiringGroupCount; ++group) {
        if (wiringIndex & (1 << group)) {
            presentWiringNames << QStringLiteral("Σ%1").arg(QLatin1Char(WiringGroupLetters[group]));
            m_presentWiringChannels << FirstWiringChannel + group;
        }
    }
}

void GcfgDataNumeric::onWiringChanged(int wiringMask)
{
    presentWiringMask = wiringMask;
    // Must run before the relocations, which compare each channel with the list of groups built
    // here.
    slotGetPresentWiringList(wiringMask);
    relocateItem32Channels();
    relocateDoubleChannels();
    relocateSingleChannel();
}

// Returns true only if the channel is a wiring group that is no longer present and there is an
// element to move to. Otherwise *element is not written, so callers may use it only after true.
bool GcfgDataNumeric::relocatedChannel(int channel, int *element) const
{
    if (availableElementVector.isEmpty() || channel < FirstWiringChannel
        || m_presentWiringChannels.contains(channel))
        return false;
    *element = availableElementVector.first();
    return true;
}

void GcfgDataNumeric::relocateItem32Channels()
{
    // Each item that moves is stored and signalled on its own through setItem32Channel. The test
    // below compares codes, so every function from ItemDeltaU1 upward keeps its channel.
    for (int i = 0; i < Item32Count; ++i) {
        const BasicItemInfo &item = m_items[std::size_t(i)];
        int element;
        // Wiring-only functions stay on their group.
        if (item.item < Item::ItemDeltaU1 && relocatedChannel(item.channel, &element))
            setItem32Channel(element, i);
    }
}

void GcfgDataNumeric::relocateDoubleChannels()
{
    int element;
    // Both halves of the double list are tested on their own, so one can move to an element while
    // the other stays on its group.
    if (relocatedChannel(m_doubleFirstChannel, &element))
        setDoubleFirstChannel(element);
    if (relocatedChannel(m_doubleSecondChannel, &element))
        setDoubleSecondChannel(element);
}

void GcfgDataNumeric::relocateSingleChannel()
{
    int element;
    // Going through the setter stores the new channel and tells the view, just as a choice by the
    // user would.
    if (relocatedChannel(m_singleChannel, &element))
        setSingleChannel(element);
}

void GcfgDataNumeric::slotMotorModeChanged(int mode)
{
    if (!GPowerAnalyzer::instance()->motorInSlot8()) {
        // Without a motor card both flags are false and the items are left alone, whatever the
        // mode.
        emit sigMotorModeChanged(false, false);
        return;
    }
    // The first flag says that the motor card is present, the second that it runs with one motor.
    emit sigMotorModeChanged(true, mode == 0);
    for (int i = 0; i < Item32Count; ++i) {
        const int function = m_items[std::size_t(i)].item;
        // One motor has no second-motor values; two motors have no Theta1.
        const bool absent = mode == 0 ? function >= Item::ItemSpeed2 && function <= Item::ItemPm2
                                      : function == Item::ItemTheta1;
        // The default overwrites the stored choice, so switching the mode back does not restore
        // the old function.
        if (absent)
            resetItem32(i);
    }
}

void GcfgDataNumeric::onNumericStatusChanged(PACKET_DATA_S *packet)
{
    if (!packet) {
        qDebug() << "packetData is NULL!";
        return;
    }
    const QString title = tr("Overload Protection Tips");
    // Only these two status codes lead to a notice; any other is passed over without a log line.
    // The packet is only read here, not released.
    if (packet->status == AutoRangeTurnedOnStatus)
        emit sigOverloadProtectionNotice(
            title, tr("Current excess duration exceeds 3 min,the auto range mode is turned on!"));
    else if (packet->status == AutoRangeFailedStatus)
        emit sigOverloadProtectionNotice(
            title,
            tr("Current exceeds the range more than 3 min, auto range switching fails, please deal with it in time!"));
}
