#pragma once

#include "GlobalDataTypes.h"
#include "StoreRecordTypes.h"

#include <QString>
#include <QtGlobal>

// The measurement items a store run on the computer records: per element, per
// wiring group, for the motor and for the computed items, each a bit mask.
// The storage module keeps one in step with the settings; the converter fills
// one from a loaded store configuration.
class GcfgStoreItemSetting
{
public:
    // The group of items the next operation works on.
    enum Page {
        FirstElementPage = 0,
        LastElementPage = 7,
        MotorPage = 8,
        FirstWiringGroupPage = 9,
        LastWiringGroupPage = 11,
        ComputedPage = 12,
    };
    // Masks chosen by selectAll and clearAll.
    enum MaskFlag { WaveMasks = 1, BasicMasks = 2, HarmonicMasks = 4 };
    // What a store run records ("SYS/STORE/STORE_MODE").
    enum StoreMode { NumericOnly = 0, WavesOnly = 1 };
    enum SelectionState { NothingSelected = 0, AllSelected = 1, PartlySelected = 2 };
    // Kinds of selectionState.
    enum SelectionKind { BasicAndHarmonic = 1, AllKinds = 3 };

    // A page counts as fully selected with these bits.
    static constexpr quint64 FullElementBasicMask = 0x00001FFFFFFFFFFFull;    // bits 0 to 44
    static constexpr quint64 FullElementHarmonicMask = 0x001FFFF000000000ull; // bits 36 to 52
    static constexpr quint64 FullWaveMask = 0x3;
    static constexpr quint64 FullMotorBasicMask = 0x7FF;                      // bits 0 to 10
    static constexpr quint64 FullGroupBasicMask = (1ull << 54) - 1;           // bits 0 to 53
    static constexpr quint64 FullGroupHarmonicMask = 0x3F;                    // bits 0 to 5
    static constexpr quint64 FullComputedMask = (1ull << 28) - 1;             // items 93 to 120
    static constexpr quint64 AllOnes = ~quint64(0);

    int page = FirstElementPage;
    quint64 m_element_wave_mask[GlobalData::ElementCount] = {};
    quint64 m_element_basic_mask[GlobalData::ElementCount] = {};
    quint64 m_element_hrm_mask[GlobalData::ElementCount] = {};
    quint64 m_motor_wave_mask = 0;
    quint64 m_motor_baisc_mask = 0;
    quint64 m_user_function_mask = 0;
    quint64 m_wire_basic_mask[GlobalData::WiringGroupCount] = {};
    quint64 m_wire_hrm_mask[GlobalData::WiringGroupCount] = {};

    // Sets or clears the item's bit on the current page; the mask is saved
    // only when the bit changes. Unknown codes change nothing.
    void selectItem(int itemCode);
    void deselectItem(int itemCode);
    void selectAll(int flags);
    void clearAll(int flags);
    void copyElementItems(int from, int to);
    // Wiring groups 0-2: their basic and harmonic masks.
    void copyWiringGroupItems(int from, int to);
    void loadMasks();

    bool isItemSelected(int itemCode, bool applyStoreMode) const;
    int selectionState(int kind) const;
    int selectedItemCount() const;
    bool anyBasicSelected() const;
    bool anyHarmonicSelected() const;
    bool anyWaveSelected() const;

    void getConfigMaskFromUserDefine(ELEMENT_CONFIG_TYPE &config) const;
    void setMasksFromConfig(const ELEMENT_CONFIG_TYPE &config);

    static int storeMode();

private:
    // The mask and bit an item code names on the current page, and the key
    // the mask is saved under.
    struct ItemBit
    {
        quint64 *mask = nullptr;
        int bit = -1;
        QString key;
    };
    ItemBit itemBit(int itemCode) const;
    void setItem(int itemCode, bool selected);
    void setMasks(int flags, quint64 value);
    bool waveMasksCount() const;
    bool numericMasksCount() const;

    // Where the masks are kept: the main window's instance configuration
    // while runs store on the computer, the settings store otherwise.
    static void saveMask(const QString &key, quint64 value);
    static quint64 readMask(const QString &key);
};
