/*
 * Keeps the selection of items to store as 64-bit masks, one bit per item, for elements, wiring
 * groups, the motor and the computed functions. The member page decides which masks an item code,
 * a bulk change or selectionState() refers to, so it must be set before those calls. Changes by
 * item, page or copy go to memory and through saveMask() to the PC configuration or the settings
 * store, and loadMasks() reads from the same place. getConfigMaskFromUserDefine() builds a
 * configuration filtered by store mode and hardware, while setMasksFromConfig() takes one over in
 * memory alone.
 */
#include "GcfgStoreItemSetting.h"

#include "ConfigModelHost.h"
#include "GPowerAnalyzer.h"
#include "SettingsAccess.h"
#include "SettingsKeys.h"

#include <QDebug>
#include <QSettings>

namespace {

using namespace GlobalData;

// Item codes of the item-list pages.
constexpr int ElementVoltageWave = 1000;
constexpr int ElementCurrentWave = 1001;
constexpr int MotorFirstWave = 1002;
constexpr int MotorSecondWave = 1003;
constexpr int FirstBasicCode = 1;
constexpr int LastFirstBasicCode = 35;
constexpr int FirstHarmonicCode = 36;
constexpr int LastElementHarmonicCode = 52;
constexpr int LastGroupHarmonicCode = 41;
constexpr int FirstLateBasicCode = 53;
constexpr int LastLateBasicCode = 62;
// Places the late element codes directly behind the early ones: code 35 is bit 34, code 53 is bit
// 35 and code 62 is bit 44.
constexpr int LateBasicBitShift = 18;
constexpr int FirstGroupLateCode = 63;
constexpr int LastGroupLateCode = 81;
// Does the same for wiring groups: codes 63 to 81 take bits 35 to 53 of the group's basic mask.
constexpr int GroupLateBitShift = 28;
constexpr int FirstMotorCode = 82;
constexpr int LastMotorCode = 92;
constexpr int FirstComputedCode = 93;
constexpr int LastComputedCode = 120;

// Motor items that one motor mode does not have: bits 6 to 10 (codes 88 to 92)
// in mode 0, bit 2 (code 84) otherwise.
constexpr quint64 MotorModeZeroCleared = 0x7C0;
constexpr quint64 OtherMotorModeCleared = 0x4;

bool inRange(int code, int first, int last)
{
    return code >= first && code <= last;
}

QString keyOf(QLatin1String format, int index)
{
    return QString(format).arg(index);
}

// Sums up several masks as one state. Bits outside the full masks are ignored; one complete and
// one empty mask give PartlySelected, because something is selected but not everything.
int stateOf(const quint64 *values, const quint64 *full, int count)
{
    bool any = false;
    bool all = true;
    for (int i = 0; i < count; ++i) {
        const quint64 selected = values[i] & full[i];
        any = any || selected != 0;
        all = all && selected == full[i];
    }
    if (!any)
        return GcfgStoreItemSetting::NothingSelected;
    return all ? GcfgStoreItemSetting::AllSelected : GcfgStoreItemSetting::PartlySelected;
}

int bitCount(quint64 value)
{
    int count = 0;
    // Each round clears the lowest set bit, so the loop runs once per selected item: binary 1010
    // becomes 1000, then 0, and gives 2.
    for (; value; value &= value - 1)
        ++count;
    return count;
}

} // namespace

// Read from the settings on each call, so a changed mode takes effect without loadMasks().
int GcfgStoreItemSetting::storeMode()
{
    return SettingsAccess::value(SettingsKeys::SysStoreStoreMode, NumericOnly).toInt();
}

// Together with numericMasksCount() this covers three cases: each single-kind mode switches the
// other kind off, and a mode that is neither lets both count.
bool GcfgStoreItemSetting::waveMasksCount() const
{
    return storeMode() != NumericOnly;
}

bool GcfgStoreItemSetting::numericMasksCount() const
{
    return storeMode() != WavesOnly;
}

// Translates an item code on the current page into mask, bit and settings key, so that setItem()
// and isItemSelected() share one mapping. A code the page does not have leaves the mask pointer
// null, which both callers test.
GcfgStoreItemSetting::ItemBit GcfgStoreItemSetting::itemBit(int code) const
{
    // The pointer has to be writable for setItem(); const callers such as isItemSelected() may
    // only read through it.
    auto *self = const_cast<GcfgStoreItemSetting *>(this);
    ItemBit item;
    if (page >= FirstElementPage && page <= LastElementPage) {
        const int e = page;
        // In a wave mask the voltage is bit 1 and the current bit 0; the motor's two waves follow
        // the same pattern.
        if (code == ElementVoltageWave || code == ElementCurrentWave) {
            item = {&self->m_element_wave_mask[e], code == ElementVoltageWave ? 1 : 0,
                    keyOf(SettingsKeys::ElementGuiFileWaveMaskFormat, e)};
        } else if (inRange(code, FirstBasicCode, LastFirstBasicCode)) {
            item = {&self->m_element_basic_mask[e], code - 1, keyOf(SettingsKeys::ElementGuiFileBasicMaskFormat, e)};
        } else if (inRange(code, FirstHarmonicCode, LastElementHarmonicCode)) {
            item = {&self->m_element_hrm_mask[e], code, keyOf(SettingsKeys::ElementGuiFileHarmMaskFormat, e)};
        } else if (inRange(code, FirstLateBasicCode, LastLateBasicCode)) {
            item = {&self->m_element_basic_mask[e], code - LateBasicBitShift,
                    keyOf(SettingsKeys::ElementGuiFileBasicMaskFormat, e)};
        }
    } else if (page == MotorPage) {
        // The basic codes count from 82: code 82 is bit 0 and code 92 is bit 10.
        if (code == MotorFirstWave || code == MotorSecondWave)
            item = {&self->m_motor_wave_mask, code == MotorFirstWave ? 1 : 0, SettingsKeys::GuiFileMotorWaveMask};
        else if (inRange(code, FirstMotorCode, LastMotorCode))
            item = {&self->m_motor_baisc_mask, code - FirstMotorCode, SettingsKeys::GuiFileMotorBasicMask};
    } else if (page >= FirstWiringGroupPage && page <= LastWiringGroupPage) {
        const int g = page - FirstWiringGroupPage;
        // Group keys are numbered from 1 although the arrays start at 0, whereas element keys use
        // the array index itself. saveMask() and readMask() callers must keep to this, or a
        // selection lands under another group's key.
        const QString basicKey = keyOf(SettingsKeys::GuiFileGroupBasicMaskFormat, g + 1);
        if (inRange(code, FirstBasicCode, LastFirstBasicCode))
            item = {&self->m_wire_basic_mask[g], code - 1, basicKey};
        else if (inRange(code, FirstGroupLateCode, LastGroupLateCode))
            item = {&self->m_wire_basic_mask[g], code - GroupLateBitShift, basicKey};
        else if (inRange(code, FirstHarmonicCode, LastGroupHarmonicCode))
            item = {&self->m_wire_hrm_mask[g], code - FirstHarmonicCode,
                    keyOf(SettingsKeys::GuiFileGroupHarmMaskFormat, g + 1)};
    } else if (page == ComputedPage && inRange(code, FirstComputedCode, LastComputedCode)) {
        // Codes 93 to 120 become bits 0 to 27.
        item = {&self->m_user_function_mask, code - FirstComputedCode, SettingsKeys::GuiFileUserFunctionBasicMask};
    }
    return item;
}

// Codes unknown to the current page are ignored.
void GcfgStoreItemSetting::setItem(int itemCode, bool selected)
{
    const ItemBit item = itemBit(itemCode);
    if (!item.mask)
        return;
    const quint64 bit = quint64(1) << item.bit;
    const quint64 changed = selected ? (*item.mask | bit) : (*item.mask & ~bit);
    // An unchanged mask is not written again, which spares a write to the settings or the PC
    // configuration.
    if (changed == *item.mask)
        return;
    *item.mask = changed;
    saveMask(item.key, changed);
}

void GcfgStoreItemSetting::selectItem(int itemCode)
{
    setItem(itemCode, true);
}

void GcfgStoreItemSetting::deselectItem(int itemCode)
{
    setItem(itemCode, false);
}

// Gives each mask of the current page chosen by the flags the same value and saves it. Flags for a
// kind the page lacks, such as harmonics on the motor page, have no effect.
void GcfgStoreItemSetting::setMasks(int flags, quint64 value)
{
    if (page >= FirstElementPage && page <= LastElementPage) {
        const int e = page;
        if (flags & WaveMasks) {
            m_element_wave_mask[e] = value;
            saveMask(keyOf(SettingsKeys::ElementGuiFileWaveMaskFormat, e), value);
        }
        if (flags & BasicMasks) {
            m_element_basic_mask[e] = value;
            saveMask(keyOf(SettingsKeys::ElementGuiFileBasicMaskFormat, e), value);
        }
        if (flags & HarmonicMasks) {
            m_element_hrm_mask[e] = value;
            saveMask(keyOf(SettingsKeys::ElementGuiFileHarmMaskFormat, e), value);
        }
    } else if (page == MotorPage) {
        if (flags & WaveMasks) {
            m_motor_wave_mask = value;
            saveMask(SettingsKeys::GuiFileMotorWaveMask, value);
        }
        if (flags & BasicMasks) {
            m_motor_baisc_mask = value;
            saveMask(SettingsKeys::GuiFileMotorBasicMask, value);
        }
    } else if (page >= FirstWiringGroupPage && page <= LastWiringGroupPage) {
        const int g = page - FirstWiringGroupPage;
        if (flags & BasicMasks) {
            m_wire_basic_mask[g] = value;
            saveMask(keyOf(SettingsKeys::GuiFileGroupBasicMaskFormat, g + 1), value);
        }
        if (flags & HarmonicMasks) {
            m_wire_hrm_mask[g] = value;
            saveMask(keyOf(SettingsKeys::GuiFileGroupHarmMaskFormat, g + 1), value);
        }
    } else if (page == ComputedPage) {
        // This page has a single mask, so the flags are not consulted.
        m_user_function_mask = value;
        saveMask(SettingsKeys::GuiFileUserFunctionBasicMask, value);
    }
}

void GcfgStoreItemSetting::selectAll(int flags)
{
    // Also sets bits that belong to no item; stateOf() and selectedItemCount() cut them off with
    // the full masks.
    setMasks(flags, AllOnes);
}

void GcfgStoreItemSetting::clearAll(int flags)
{
    setMasks(flags, 0);
}

// Indexes count from 0 and are independent of the current page. An index out of range copies
// nothing; otherwise all three masks of the target are overwritten and saved.
void GcfgStoreItemSetting::copyElementItems(int from, int to)
{
    if (from < 0 || from >= ElementCount || to < 0 || to >= ElementCount)
        return;
    m_element_basic_mask[to] = m_element_basic_mask[from];
    m_element_hrm_mask[to] = m_element_hrm_mask[from];
    m_element_wave_mask[to] = m_element_wave_mask[from];
    saveMask(keyOf(SettingsKeys::ElementGuiFileBasicMaskFormat, to), m_element_basic_mask[to]);
    saveMask(keyOf(SettingsKeys::ElementGuiFileHarmMaskFormat, to), m_element_hrm_mask[to]);
    saveMask(keyOf(SettingsKeys::ElementGuiFileWaveMaskFormat, to), m_element_wave_mask[to]);
}

void GcfgStoreItemSetting::copyWiringGroupItems(int from, int to)
{
    if (from < 0 || from >= WiringGroupCount || to < 0 || to >= WiringGroupCount)
        return;
    m_wire_basic_mask[to] = m_wire_basic_mask[from];
    m_wire_hrm_mask[to] = m_wire_hrm_mask[from];
    saveMask(keyOf(SettingsKeys::GuiFileGroupBasicMaskFormat, to + 1), m_wire_basic_mask[to]);
    saveMask(keyOf(SettingsKeys::GuiFileGroupHarmMaskFormat, to + 1), m_wire_hrm_mask[to]);
}

// Replaces the masks in memory with those of the place the host currently saves to, so it has to
// run again when that place changes. A missing key loads as an empty selection.
void GcfgStoreItemSetting::loadMasks()
{
    for (int e = 0; e < ElementCount; ++e) {
        m_element_wave_mask[e] = readMask(keyOf(SettingsKeys::ElementGuiFileWaveMaskFormat, e));
        m_element_basic_mask[e] = readMask(keyOf(SettingsKeys::ElementGuiFileBasicMaskFormat, e));
        m_element_hrm_mask[e] = readMask(keyOf(SettingsKeys::ElementGuiFileHarmMaskFormat, e));
    }
    for (int g = 0; g < WiringGroupCount; ++g) {
        m_wire_basic_mask[g] = readMask(keyOf(SettingsKeys::GuiFileGroupBasicMaskFormat, g + 1));
        m_wire_hrm_mask[g] = readMask(keyOf(SettingsKeys::GuiFileGroupHarmMaskFormat, g + 1));
    }
    m_motor_wave_mask = readMask(SettingsKeys::GuiFileMotorWaveMask);
    m_motor_baisc_mask = readMask(SettingsKeys::GuiFileMotorBasicMask);
    m_user_function_mask = readMask(SettingsKeys::GuiFileUserFunctionBasicMask);
}

// With applyStoreMode set, an item counts only if the store mode includes its kind: a selected
// wave reports false in numeric-only mode, although its bit stays set.
bool GcfgStoreItemSetting::isItemSelected(int itemCode, bool applyStoreMode) const
{
    const ItemBit item = itemBit(itemCode);
    if (!item.mask)
        return false;
    if (applyStoreMode) {
        // Waves are recognised by the mask they live in. The page test comes first because page
        // serves as an index into the element array only on element pages.
        const bool isWave = item.mask == &m_motor_wave_mask
            || (page <= LastElementPage && item.mask == &m_element_wave_mask[page]);
        if (isWave ? !waveMasksCount() : !numericMasksCount())
            return false;
    }
    return (*item.mask >> item.bit) & 1u;
}

// The kind matters on element pages only; the motor and group pages always combine both of their
// masks.
int GcfgStoreItemSetting::selectionState(int kind) const
{
    if (page >= FirstElementPage && page <= LastElementPage) {
        const int e = page;
        // The order basic, harmonic, wave is needed below: two entries cover basic and harmonic,
        // three cover all kinds, and an offset of 2 leaves the wave mask alone.
        const quint64 values[] = {m_element_basic_mask[e], m_element_hrm_mask[e], m_element_wave_mask[e]};
        const quint64 full[] = {FullElementBasicMask, FullElementHarmonicMask, FullWaveMask};
        if (kind == BasicAndHarmonic)
            return stateOf(values, full, 2);
        if (kind == AllKinds)
            return stateOf(values, full, 3);
        return stateOf(values + 2, full + 2, 1);
    }
    if (page == MotorPage) {
        const quint64 values[] = {m_motor_baisc_mask, m_motor_wave_mask};
        const quint64 full[] = {FullMotorBasicMask, FullWaveMask};
        return stateOf(values, full, 2);
    }
    if (page >= FirstWiringGroupPage && page <= LastWiringGroupPage) {
        const int g = page - FirstWiringGroupPage;
        const quint64 values[] = {m_wire_basic_mask[g], m_wire_hrm_mask[g]};
        const quint64 full[] = {FullGroupBasicMask, FullGroupHarmonicMask};
        return stateOf(values, full, 2);
    }
    if (page == ComputedPage)
        return stateOf(&m_user_function_mask, &FullComputedMask, 1);
    return NothingSelected;
}

// Counts numeric items of the elements only; waves, groups, motor and computed functions are not
// included. In waves-only mode the result is 0.
int GcfgStoreItemSetting::selectedItemCount() const
{
    if (!numericMasksCount())
        return 0;
    const quint32 elementMask = GPowerAnalyzer::instance()->elementMask();
    int count = 0;
    for (int e = 0; e < ElementCount; ++e) {
        // The slot that may hold the motor instead keeps its old element masks, so they are left
        // out while no element is there.
        if (e == MotorSlotIndex && !(elementMask & (1u << e)))
            continue;
        count += bitCount(m_element_basic_mask[e] & FullElementBasicMask)
            + bitCount(m_element_hrm_mask[e] & FullElementHarmonicMask);
    }
    return count;
}

// Looks at the masks without regard to the store mode. Groups count only if they are wired.
bool GcfgStoreItemSetting::anyBasicSelected() const
{
    const GPowerAnalyzer *analyzer = GPowerAnalyzer::instance();
    for (quint64 mask : m_element_basic_mask) {
        if (mask)
            return true;
    }
    for (int g = 0; g < WiringGroupCount; ++g) {
        if ((analyzer->wiringGroupMask() & (1u << g)) && m_wire_basic_mask[g])
            return true;
    }
    // Motor items count only while the eighth element is absent, since both use the same slot.
    const bool element8Present = analyzer->elementMask() & (1u << MotorSlotIndex);
    return (!element8Present && m_motor_baisc_mask) || m_user_function_mask;
}

bool GcfgStoreItemSetting::anyHarmonicSelected() const
{
    const GPowerAnalyzer *analyzer = GPowerAnalyzer::instance();
    for (quint64 mask : m_element_hrm_mask) {
        if (mask)
            return true;
    }
    for (int g = 0; g < WiringGroupCount; ++g) {
        if ((analyzer->wiringGroupMask() & (1u << g)) && m_wire_hrm_mask[g])
            return true;
    }
    return false;
}

bool GcfgStoreItemSetting::anyWaveSelected() const
{
    for (quint64 mask : m_element_wave_mask) {
        if (mask)
            return true;
    }
    return m_motor_wave_mask != 0;
}

// Writes only the blocks of hardware that is present. Absent elements, unused groups and an absent
// motor keep what the caller passed in, so the caller has to supply a config with defined values.
void GcfgStoreItemSetting::getConfigMaskFromUserDefine(ELEMENT_CONFIG_TYPE &config) const
{
    const int mode = storeMode();
    const GPowerAnalyzer *analyzer = GPowerAnalyzer::instance();
    config.userFunctionMask = mode == WavesOnly ? 0 : m_user_function_mask;

    for (int e = 0; e < ElementCount; ++e) {
        if (!(analyzer->elementMask() & (1u << e)))
            continue;
        STORE_BLOCK_COUNTS_TYPE &block = config.elements[e];
        block.waveMask = mode == NumericOnly ? 0 : m_element_wave_mask[e];
        block.basicMask = mode == WavesOnly ? 0 : m_element_basic_mask[e];
        block.harmonicMask = mode == WavesOnly ? 0 : m_element_hrm_mask[e];
        qDebug() << "m_element_wave_mask:" << e << block.waveMask;
        qDebug() << "m_element_basic_mask:" << e << block.basicMask;
        qDebug() << "m_element_hrm_mask:" << e << block.harmonicMask;
    }
    // In waves-only mode the group blocks are not touched at all, unlike the element blocks, whose
    // numeric masks are set to 0.
    if (mode != WavesOnly) {
        for (int g = 0; g < WiringGroupCount; ++g) {
            if (!(analyzer->wiringGroupMask() & (1u << g)))
                continue;
            config.wiringGroups[g].basicMask = m_wire_basic_mask[g];
            config.wiringGroups[g].harmonicMask = m_wire_hrm_mask[g];
            qDebug() << "m_wire_basic_mask:" << g << m_wire_basic_mask[g];
            qDebug() << "m_wire_hrm_mask:" << g << m_wire_hrm_mask[g];
        }
    }
    if (analyzer->motorWord() != 0) {
        config.motor.waveMask = mode == NumericOnly ? 0 : m_motor_wave_mask;
        if (mode == WavesOnly) {
            config.motor.basicMask = 0;
        } else {
            // Only the copy in config is trimmed, so the selection returns when the mode changes
            // back. With codes 84 and 88 selected the mask is 0x44: mode 0 passes on 0x4, another
            // mode 0x40.
            const quint64 cleared = analyzer->motorMode() == 0 ? MotorModeZeroCleared : OtherMotorModeCleared;
            config.motor.basicMask = m_motor_baisc_mask & ~cleared;
        }
        qDebug() << "m_motor_wave_mask:" << config.motor.waveMask;
        qDebug() << "m_motor_baisc_mask:" << config.motor.basicMask;
    }
}

// Changes memory only; nothing is saved, so a later loadMasks() brings back the saved selection.
void GcfgStoreItemSetting::setMasksFromConfig(const ELEMENT_CONFIG_TYPE &config)
{
    const GPowerAnalyzer *analyzer = GPowerAnalyzer::instance();
    for (int e = 0; e < ElementCount; ++e) {
        // Without an element in the motor's slot its masks keep their present values instead of
        // being overwritten from config.
        if (e == MotorSlotIndex && !(analyzer->elementMask() & (1u << e)))
            continue;
        m_element_wave_mask[e] = config.elements[e].waveMask;
        m_element_basic_mask[e] = config.elements[e].basicMask;
        m_element_hrm_mask[e] = config.elements[e].harmonicMask;
    }
    for (int g = 0; g < WiringGroupCount; ++g) {
        m_wire_basic_mask[g] = config.wiringGroups[g].basicMask;
        m_wire_hrm_mask[g] = config.wiringGroups[g].harmonicMask;
    }
    if (analyzer->motorInSlot8()) {
        m_motor_wave_mask = config.motor.waveMask;
        m_motor_baisc_mask = config.motor.basicMask;
    }
    m_user_function_mask = config.userFunctionMask;
}

// Writes to the place chosen in the host. Without a host, or without a configuration in PC mode,
// the value stays in memory only; PC mode does not fall back on the settings store.
void GcfgStoreItemSetting::saveMask(const QString &key, quint64 value)
{
    const ConfigModelHost *host = ConfigModelHost::current();
    if (!host)
        return;
    if (host->saveFilePosition() == ConfigModelHost::SaveToPc) {
        if (QSettings *configuration = host->configuration()) {
            configuration->setValue(key, qulonglong(value));
            // Asks QSettings to write the change out now instead of at some later point.
            configuration->sync();
        }
        return;
    }
    SettingsAccess::setValue(key, qulonglong(value));
}

// Mirrors the choice of place in saveMask(); the two must stay alike, or saved selections are not
// found again. A missing host or configuration reads as 0, nothing selected.
quint64 GcfgStoreItemSetting::readMask(const QString &key)
{
    const ConfigModelHost *host = ConfigModelHost::current();
    if (!host)
        return 0;
    if (host->saveFilePosition() == ConfigModelHost::SaveToPc) {
        const QSettings *configuration = host->configuration();
        return configuration ? configuration->value(key, 0).toULongLong() : 0;
    }
    return SettingsAccess::value(key, 0).toULongLong();
}
