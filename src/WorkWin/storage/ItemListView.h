#pragma once

#include "StoreCopyItem.h"
#include "View.h"

#include <array>

class GcfgStoreSetting;
class ItemListWidget;

// The "Item List" page of the storage panel: keeps the stored columns per
// unit and store position, refuses a change that would take them beyond the
// limit, and hands every other change to the storage module.
class ItemListView : public View
{
    Q_OBJECT

public:
    static constexpr const char *ViewName = "Item List View";
    static constexpr int UpperLimit = StoreCopyItem::ColumnLimit;
    static constexpr int UnitCount = StoreCopyItem::UnitCount;
    static constexpr int StorePositionCount = StoreCopyItem::StorePositionCount;
    // Item kinds, as the refusal reports them.
    enum ItemKind {
        BaseItem = 1,
        HarmonicItem = 2,
        WireBaseItem = 3,
        WireHarmonicItem = 4,
        MotorItem = 5,
        UserItem = 6,
        WaveItem = 7,
        WaveMotorItem = 8,
        QuickSelection = 9,
    };

    ItemListView();

    QString viewName() const override { return QString::fromLatin1(ViewName); }
    void initView() override;
    int widget() override;
    void onShow() override;

    ItemListWidget *itemForm() const;
    int columnCount(int position, int unit) const { return m_columns[position][unit]; }
    int columnSum(int position) const { return m_sums[position]; }
    int currentUnit() const { return m_currentUnit; }
    // Columns one selected item of the kind adds.
    static int weightOf(int kind);

signals:
    void sigOutOfCol(int type, int index, bool state);

public slots:
    void onBaseStoreItemChanged(int index, int value);
    void onHarmonicStoreItemChanged(int index, int value);
    void onWireBaseStoreItemChanged(int index, int value);
    void onWireHarmonicStoreItemChanged(int index, int value);
    void onMotorStoreItemChanged(int index, int value);
    void onUserItemChanged(int index, int value);
    void onWaveStoreItemChanged(int index, int value);
    void onWaveStoreMotorItemChanged(int index, int value);
    void onQuickSelectStateChanged(int index, int sum, bool isSelection);
    void onStoreProjectChanged(int index);
    void onUnitElementchanged(int index);
    void storeCopyItemClicked();
    void onColChange(int index, int count);
    void updateStoreElementLayout(int wiringIndex);

private:
    using ItemSlot = void (GcfgStoreSetting::*)(const QVariant &, int);
    // The limit check, then the module's slot when the change fits.
    void forwardItem(int kind, int index, int value, ItemSlot moduleSlot);
    // Adds or removes the item's columns; false, with the message, when the
    // sum would pass the limit.
    bool checkCol(int type, int index, int state, int weight);
    void showLimitMessage(const QString &text);

    std::array<std::array<int, UnitCount>, StorePositionCount> m_columns{};
    std::array<int, StorePositionCount> m_sums{};
    int m_currentUnit = -1;
};
