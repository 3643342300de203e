/*
 * Stands between the item list form and the storage module and keeps count of the columns that the
 * selection takes. A ticked item is weighed, added to the current unit's entry and to the sum of
 * the current store position, and forwarded if the sum stays within the limit; otherwise the books
 * are put back and sigOutOfCol makes the form undo the tick. The form also reports recounted
 * totals through onColChange(), which overwrite the running ones. Changes in wiring come in from
 * the analyzer and decide which units the form offers.
 */
#include "ItemListView.h"

#include "GPowerAnalyzer.h"
#include "GcfgStoreSetting.h"
#include "ItemListWidget.h"
#include "MessageBoxInfo.h"
#include "SettingsAccess.h"
#include "SettingsKeys.h"

#include <QDebug>

namespace {

constexpr int ElementCapacity = 8;
constexpr int WiringUnitCapacity = 3;
// The motor card sits in slot 7 (bit 7 of the motor word).
constexpr int MotorSlot = 7;
// Layout keys of the form: elements, the motor card, wiring units.
constexpr int ElementsKey = 0;
constexpr int MotorKey = 1;
constexpr int WiringKey = 2;

} // namespace

ItemListView::ItemListView()
{
    initView();
}

void ItemListView::initView()
{
    setObjectName(viewName());
    // Must run before itemForm(), which would return null without it. The connections below are
    // made once per call, so a second call would deliver the form's signals twice.
    widget();
    ItemListWidget *form = itemForm();
    connect(form, &ItemListWidget::storeProjectChanged, this, &ItemListView::onStoreProjectChanged);
    connect(form, &ItemListWidget::unitElementchanged, this, &ItemListView::onUnitElementchanged);
    connect(form, &ItemListWidget::storeCopyItemClicked, this, &ItemListView::storeCopyItemClicked);
    connect(form, &ItemListWidget::quickSelectStateChanged, this, &ItemListView::onQuickSelectStateChanged);
    connect(form, &ItemListWidget::baseStoreItemChanged, this, &ItemListView::onBaseStoreItemChanged);
    connect(form, &ItemListWidget::harmonicStoreItemChanged, this, &ItemListView::onHarmonicStoreItemChanged);
    connect(form, &ItemListWidget::wireBaseStoreItemChanged, this, &ItemListView::onWireBaseStoreItemChanged);
    connect(form, &ItemListWidget::wireHarmonicStoreItemChanged, this, &ItemListView::onWireHarmonicStoreItemChanged);
    connect(form, &ItemListWidget::motorStoreItemChanged, this, &ItemListView::onMotorStoreItemChanged);
    connect(form, &ItemListWidget::userItemChanged, this, &ItemListView::onUserItemChanged);
    connect(form, &ItemListWidget::waveStoreItemChanged, this, &ItemListView::onWaveStoreItemChanged);
    connect(form, &ItemListWidget::waveStoreMotorItemChanged, this, &ItemListView::onWaveStoreMotorItemChanged);
    connect(form, &ItemListWidget::sigColChange, this, &ItemListView::onColChange);
    connect(GPowerAnalyzer::instance(), &GPowerAnalyzer::wiringChanged, this, &ItemListView::updateStoreElementLayout);
    if (GcfgStoreSetting *store = GcfgStoreSetting::instance())
        connect(store, &GcfgStoreSetting::sigSystemInit, this, &ItemListView::updateStoreElementLayout);
    // The way back for a refusal: the form resets the box or quick selection that it has already
    // changed.
    connect(this, &ItemListView::sigOutOfCol, form, &ItemListWidget::onOutOfCol);
}

int ItemListView::widget()
{
    if (m_widget)
        return 0;
    auto *form = new ItemListWidget(formParent());
    m_widget = form;
    // Hands over the item texts by group name as soon as the form exists, since its constructor
    // has collected them by then.
    if (GcfgStoreSetting *store = GcfgStoreSetting::instance())
        store->setItemNameMap(form->itemTexts());
    return 0;
}

void ItemListView::onShow()
{
    itemForm()->retranslate();
}

ItemListWidget *ItemListView::itemForm() const
{
    return static_cast<ItemListWidget *>(m_widget);
}

int ItemListView::weightOf(int kind)
{
    switch (kind) {
    case HarmonicItem:
    case WireHarmonicItem:
        return ItemListWidget::HarmonicWeight;
    case WaveItem:
        return ItemListWidget::ElementWaveWeight;
    case WaveMotorItem:
        return ItemListWidget::MotorWaveWeight;
    default:
        return 1;
    }
}

void ItemListView::showLimitMessage(const QString &text)
{
    MessageBoxInfo::instance()->showMessage(tr("Error"), text, MessageBoxInfo::Information);
}

bool ItemListView::checkCol(int type, int index, int state, int weight)
{
    // Totals are kept per store position, and the references below select the one that is current
    // in the copy dialog. The unit must be 0 or higher, which forwardItem() checks first.
    const int position = StoreCopyItem::currentRow();
    int &entry = m_columns[position][m_currentUnit];
    int &sum = m_sums[position];
    if (state == 1) {
        entry += weight;
        sum += weight;
        qDebug() << "sumCount: " << sum;
        if (sum <= UpperLimit)
            return true;
        // Takes the attempted weight back before reporting, so that the totals are restored when
        // the form reacts to the signal. A sum exactly at the limit has already been accepted
        // above.
        entry = qMax(0, entry - weight);
        sum = qMax(0, sum - weight);
        emit sigOutOfCol(type, index, true);
        showLimitMessage(tr("The items has reached its upper limit."));
        return false;
    }
    // Removal can't be refused. The clamp at 0 keeps the totals from turning negative if a recount
    // has already lowered them.
    entry = qMax(0, entry - weight);
    sum = qMax(0, sum - weight);
    return true;
}

void ItemListView::forwardItem(int kind, int index, int value, ItemSlot moduleSlot)
{
    // The unit test must come first, because checkCol() uses m_currentUnit as an array index and
    // it is -1 until a unit is reported.
    if (m_currentUnit < 0 || !checkCol(kind, index, value, weightOf(kind)))
        return;
    if (GcfgStoreSetting *store = GcfgStoreSetting::instance())
        (store->*moduleSlot)(QVariant(value), index);
}

void ItemListView::onBaseStoreItemChanged(int index, int value)
{
    forwardItem(BaseItem, index, value, &GcfgStoreSetting::setBaseStoreItem);
}

void ItemListView::onHarmonicStoreItemChanged(int index, int value)
{
    forwardItem(HarmonicItem, index, value, &GcfgStoreSetting::setHarmonicStoreItem);
}

void ItemListView::onWireBaseStoreItemChanged(int index, int value)
{
    forwardItem(WireBaseItem, index, value, &GcfgStoreSetting::setWireBaseStoreItem);
}

void ItemListView::onWireHarmonicStoreItemChanged(int index, int value)
{
    forwardItem(WireHarmonicItem, index, value, &GcfgStoreSetting::setWireHarmonicStoreItem);
}

void ItemListView::onMotorStoreItemChanged(int index, int value)
{
    forwardItem(MotorItem, index, value, &GcfgStoreSetting::setMotorStoreItem);
}

void ItemListView::onUserItemChanged(int index, int value)
{
    forwardItem(UserItem, index, value, &GcfgStoreSetting::setUserItem);
}

// The module tells element from motor waveforms by the unit it was last given.
void ItemListView::onWaveStoreItemChanged(int index, int value)
{
    forwardItem(WaveItem, index, value, &GcfgStoreSetting::setWaveStoreItem);
}

void ItemListView::onWaveStoreMotorItemChanged(int index, int value)
{
    forwardItem(WaveMotorItem, index, value, &GcfgStoreSetting::setWaveStoreItem);
}

void ItemListView::onQuickSelectStateChanged(int index, int sum, bool isSelection)
{
    if (index == ItemListWidget::NoQuickSelection || m_currentUnit < 0)
        return;
    GcfgStoreSetting *store = GcfgStoreSetting::instance();
    // The form clears this flag while it switches units; the totals then stay as they are and the
    // state is just passed on.
    if (isSelection) {
        const int position = StoreCopyItem::currentRow();
        int &entry = m_columns[position][m_currentUnit];
        int &total = m_sums[position];
        const int old = entry;
        // A quick selection replaces the unit's columns rather than adding to them. With a total
        // of 100, an entry of 20 and a new sum of 45, the total becomes 125; a refusal gives 125 -
        // 45 + 20 = 100 again.
        total -= entry;
        entry = sum;
        total = qMax(0, total + sum);
        if (index == ItemListWidget::AllOn && total > UpperLimit) {
            total = total - sum + old;
            entry = old;
            // The last argument picks the button to return to: All OFF if the unit had no columns
            // before, otherwise the hidden None button, as the unit is then partly selected.
            emit sigOutOfCol(QuickSelection, 0, old == 0);
            showLimitMessage(tr("The items has reached its upper limit."));
            return;
        }
    }
    if (store)
        store->setQuickSelectionState(QVariant(0), index);
}

void ItemListView::onStoreProjectChanged(int index)
{
    // The form recounts its units before it emits, so this sum already belongs to the newly chosen
    // mode.
    if (m_sums[StoreCopyItem::currentRow()] > UpperLimit) {
        itemForm()->restoreStoreMode();
        // The tables then describe the mode shown again.
        itemForm()->countAllColumns();
        showLimitMessage(tr("The items has reached its upper limit.Please uncheck some items in numerical values "
                            "and waveforms."));
        return;
    }
    if (GcfgStoreSetting *store = GcfgStoreSetting::instance())
        store->setStoreProject(QVariant(0), index);
}

void ItemListView::onUnitElementchanged(int index)
{
    // Later item changes are booked under this unit.
    m_currentUnit = index;
    if (GcfgStoreSetting *store = GcfgStoreSetting::instance())
        store->setUnitElement(QVariant(0), index);
}

void ItemListView::storeCopyItemClicked()
{
    if (GcfgStoreSetting *store = GcfgStoreSetting::instance())
        store->storeCopyItem();
}

void ItemListView::onColChange(int index, int count)
{
    if (index < 0 || index >= UnitCount)
        return;
    const int position = StoreCopyItem::currentRow();
    const int old = qMax(0, m_columns[position][index]);
    if (count == old)
        return;
    m_columns[position][index] = count;
    // Adjusts the sum by the difference alone: a recount from 20 to 30 adds 10 and leaves the
    // other units' shares untouched.
    m_sums[position] += count - old;
    qDebug() << "------onColChange---" << count << m_sums[0] << m_sums[1];
}

void ItemListView::updateStoreElementLayout(int wiringIndex)
{
    const GPowerAnalyzer *analyzer = GPowerAnalyzer::instance();
    QMap<int, QList<int>> layout;
    QList<int> elements;
    for (int element = 0; element < ElementCapacity; ++element) {
        // One bit per element: a mask of 5 (binary 101) lists elements 0 and 2.
        if (analyzer->elementMask() & (1u << element))
            elements << element;
    }
    layout.insert(ElementsKey, elements);
    // The form just checks whether this list is empty; the slot number in it is not used there.
    layout.insert(MotorKey, analyzer->motorWord() & (1u << MotorSlot) ? QList<int>{MotorSlot} : QList<int>{});
    QList<int> wiringUnits;
    for (int unit = 0; unit < WiringUnitCapacity; ++unit) {
        // Wiring bits work the same way: 6 (binary 110) lists units 1 and 2, shown as ΣB and ΣC.
        if (wiringIndex & (1 << unit))
            wiringUnits << unit;
    }
    layout.insert(WiringKey, wiringUnits);
    itemForm()->setUnitLayout(layout);
    // Must follow setUnitLayout(), which shows the listed buttons again, including wiring units
    // and user functions that the wave mode hides. The call also recounts the columns.
    itemForm()->onStoreProjectChanged(SettingsAccess::value(SettingsKeys::SysStoreStoreMode, 0).toInt());
}
