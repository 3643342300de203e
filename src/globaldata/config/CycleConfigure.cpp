/*
 * Loads the form fields and the list item codes from the settings store, corrects values that no
 * longer fit, and turns each item code into a column title. setConfig() and the item setters store
 * at once, while setBlock() and copyFrom() change memory only. A title needs the name and unit
 * tables filled first, and whether a sigma code is valid depends on the wiring-group mask, which
 * all records share. The free functions at the end answer which channels exist, from that mask and
 * from the analyzer's hardware state.
 */
#include "CycleConfigure.h"

#include "GPowerAnalyzer.h"
#include "GpckDataBasicItem.h"
#include "SettingsAccess.h"
#include "SettingsKeys.h"

#include <QDebug>

namespace {

constexpr int ElementSlots = 8;
constexpr int WiringGroupCount = 3;
constexpr int MotorChannel = 7;
// Significant digits of the stored trigger level.
constexpr int LevelDigits = 6;

// Starts empty, so a sigma item loaded before setCycleWiringGroupMask() has run counts as one of a
// missing group, and loadItemFuncType() stores it back as an element item.
quint32 s_wiringGroupMask = 0;

QString key(QLatin1String format, int index)
{
    return QString(format).arg(index);
}

QVariant stored(QLatin1String key, const QVariant &defaultValue)
{
    return SettingsAccess::value(QString(key), defaultValue);
}

void store(QLatin1String key, const QVariant &value)
{
    SettingsAccess::setValue(QString(key), value);
}

// Sources run from 0 to 16, the external clock: 16 passes, 17 becomes 0, which is U1.
quint32 checkedSource(quint32 source)
{
    return source > FormCycleConfigure::ExternalClockSource ? 0 : source;
}

struct FunctionEntry
{
    const char *name;
    const char *unit;
};

// By function code; "%1" is the element number or the sigma letter.
constexpr FunctionEntry Functions[ItemCycleConfigure::FunctionCount] = {
    {"Freq", "Hz"},    {"Urms%1", "V"},   {"Urmn%1", "V"},    {"Umn%1", "V"},     {"Udc%1", "V"},
    {"Uac%1", "V"},    {"U+Peak%1", "V"}, {"U-Peak%1", "V"},  {"Cfu%1", ""},      {"Irms%1", "A"},
    {"Irmn%1", "A"},   {"Imn%1", "A"},    {"Idc%1", "A"},     {"Iac%1", "A"},     {"I+Peak%1", "A"},
    {"I-Peak%1", "A"}, {"Cfi%1", ""},     {"P%1", "W"},       {"Q%1", "var"},     {"S%1", "VA"},
    {"Phi%1", "°"},    {"λ%1", ""},       {"Pc%1", "W"},      {"Freq", "Hz"},     {"Speed1", ""},
    {"Torque1", ""},   {"Pm1", ""},
};

// The measurement items whose user unit the motor functions show.
struct MotorUnitItem
{
    int function;
    int item;
};
// These units follow the user's settings, so fillMotorUnits() lays them over the empty ones that
// Functions gives for the same codes.
constexpr MotorUnitItem MotorUnitItems[] = {
    {ItemCycleConfigure::SpeedFunction, GpckDataBasicItem::ItemSpeed1},
    {ItemCycleConfigure::TorqueFunction, GpckDataBasicItem::ItemTorque1},
    {ItemCycleConfigure::PmFunction, GpckDataBasicItem::ItemPm1},
};

struct DefaultItem
{
    int code;
    const char *title;
};
// The codes are bare function codes: their type and channel bits are zero, so each decodes as an
// element item of channel 0. The titles stand until updateItemTitle() builds new ones.
constexpr DefaultItem DefaultItems[ItemCycleConfigure::ListItemCount] = {
    {1, "Urms1 [V]"}, {9, "Irms1 [A]"}, {17, "P1 [W]"}, {18, "Q1 [var]"}, {19, "S1 [VA]"},
    {4, "Udc [V]"},   {12, "Idc [A]"},  {8, "Cfu1"},    {16, "Cfi1"},     {0, "Freq [Hz]"},
};

const char *const SigmaNames[WiringGroupCount] = {"ΣA", "ΣB", "ΣC"};

} // namespace

FormCycleConfigure::FormCycleConfigure()
{
    // trigerPosition has no key in readSettings() or writeSettings(), so this is what gives it a
    // defined value.
    m_block = {};
    readSettings();
    writeSettings();
}

void FormCycleConfigure::readSettings()
{
    using namespace SettingsKeys;
    m_block.syncSrc = checkedSource(stored(GuiCycleSyncSrc, 0).toUInt());
    m_block.trigerSrc = checkedSource(stored(GuiWaveTriggerSource, 0).toUInt());
    m_block.trigerPole = stored(GuiWaveTriggerPole, 0).toInt();
    m_block.trigerType = stored(GuiWaveIsTriggerType, DefaultTriggerType).toUInt();
    m_block.trigerThresHold = stored(GuiWaveTriggerThreshold, 0).toFloat();
    m_block.trigerTimeOut = stored(GuiCycleTriggerTimeOut, DefaultTimeOut).toUInt();
    m_block.syncSlope = stored(GuiCycleSyncSlope, 0).toInt();
    m_block.cycleCount = stored(GuiCycleCycleCount, DefaultCycleCount).toUInt();
}

void FormCycleConfigure::writeSettings() const
{
    using namespace SettingsKeys;
    store(GuiCycleSyncSrc, m_block.syncSrc);
    store(GuiWaveTriggerSource, m_block.trigerSrc);
    store(GuiWaveTriggerPole, m_block.trigerPole);
    store(GuiWaveIsTriggerType, m_block.trigerType);
    // Six digits hide the float's rounding: 0.1f widened to double would otherwise be stored as
    // 0.100000001490116 instead of 0.1.
    store(GuiWaveTriggerThreshold, QString::number(double(m_block.trigerThresHold), 'g', LevelDigits));
    store(GuiCycleTriggerTimeOut, m_block.trigerTimeOut);
    store(GuiCycleSyncSlope, m_block.syncSlope);
    store(GuiCycleCycleCount, m_block.cycleCount);
    // Derived from the trigger type and not read back by readSettings(): type 2 stores 0, any
    // other type stores 1. It has to be written whenever the type is, or the two keys disagree.
    store(GuiWaveIsTriggerOn, m_block.trigerType != TriggerOff ? 1 : 0);
}

// Reading again overwrites whatever setBlock() put into the block without storing it; block() is
// the way to see such values. The reference stays bound to the member, so a later call changes
// what the caller holds.
const CYCLE_FORM_CONFIG_TYPE &FormCycleConfigure::config()
{
    readSettings();
    return m_block;
}

void FormCycleConfigure::setConfig(quint32 syncSrc, quint32 trigerSrc, qint32 trigerPole, quint32 trigerType,
                                   float trigerThresHold, qint32 trigerPosition, quint32 trigerTimeOut,
                                   qint32 syncSlope, quint32 cycleCount)
{
    // The values are matched to the fields by position, so their order here must follow the
    // declaration of CYCLE_FORM_CONFIG_TYPE.
    m_block = {syncSrc, trigerSrc, trigerPole, trigerType, trigerThresHold,
               trigerPosition, trigerTimeOut, syncSlope, cycleCount};
    writeSettings();
}

ItemCycleConfigure::ItemCycleConfigure()
{
    // The order matters: titles are built from the name and unit tables, and the default codes
    // must be in the map before loading, because loadItemFuncType() falls back on them when the
    // store has no entry.
    fillNameAndUnitTables();
    setDefaultItems();
    for (int item = 0; item < ListItemCount; ++item) {
        const int code = loadItemFuncType(item);
        m_itemCodes.insert(item, code);
        updateItemTitle(item, code);
    }
    using namespace SettingsKeys;
    m_cursorNum = stored(GuiCycleCursorNo, 1).toInt();
    m_listItemNum = stored(GuiCycleListItemNum, 0).toInt();
    m_storingElement = stored(GuiCycleStoringElement, 0).toUInt();
    m_storingFunction = stored(GuiCycleStoringFunction, 0).toUInt();
}

void ItemCycleConfigure::fillNameAndUnitTables()
{
    for (int function = 0; function < FunctionCount; ++function) {
        m_names.insert(function, QString::fromUtf8(Functions[function].name));
        m_units.insert(function, QString::fromUtf8(Functions[function].unit));
    }
    fillMotorUnits();
}

void ItemCycleConfigure::fillMotorUnits()
{
    const GpckDataBasicItem *items = GpckDataBasicItem::instance();
    for (const MotorUnitItem &motor : MotorUnitItems)
        m_units.insert(motor.function, items->itemUnit(motor.item));
}

void ItemCycleConfigure::setDefaultItems()
{
    // The titles are appended below, so without clearing, a second call would leave twenty of them
    // with the old ones in front.
    m_itemCodes.clear();
    m_itemTitles.clear();
    for (int item = 0; item < ListItemCount; ++item) {
        m_itemCodes.insert(item, DefaultItems[item].code);
        m_itemTitles << QString::fromLatin1(DefaultItems[item].title);
    }
}

int ItemCycleConfigure::itemFuncType(int item) const
{
    if (item < 0 || item >= ListItemCount)
        return -1;
    return m_itemCodes.value(item, 0);
}

void ItemCycleConfigure::setItemFuncType(int item, int code)
{
    if (item < 0 || item >= ListItemCount)
        return;
    m_itemCodes.insert(item, code);
    updateItemTitle(item, code);
    SettingsAccess::setValue(key(SettingsKeys::GuiCycleTypeElemFuncFormat, item), code);
}

// Returns the stored code, or the one in the map when none is stored. The map itself changes only
// in the sigma fallback, so the constructor inserts the result on its own.
int ItemCycleConfigure::loadItemFuncType(int item)
{
    const int current = m_itemCodes.value(item, 0);
    int code = SettingsAccess::value(key(SettingsKeys::GuiCycleTypeElemFuncFormat, item), current).toInt();
    // A sigma item of a wiring group that is gone falls back to element 1.
    if (typeOf(code) == WiringGroupItem && !cycleWiringGroupList().contains(channelOf(code))) {
        // Keeping only the function bits sets type and channel to 0: 33025 (type 2, group 1,
        // function 1, Urms of ΣB) becomes 1, Urms1.
        code = functionOf(code);
        setItemFuncType(item, code);
    }
    return code;
}

// Code 1 gives "Urms1 (V)" and code 33025 gives "UrmsΣB (V)"; a motor item puts its unit on a
// second line. A quantity without a unit gets no parentheses, and an item of the unused type keeps
// its old title.
void ItemCycleConfigure::updateItemTitle(int item, int code)
{
    if (item < 0 || item >= ListItemCount)
        return;
    const int function = functionOf(code);
    const QString unit = m_units.value(function);
    const QString unitPart = unit.isEmpty() ? QString() : QStringLiteral(" (") + unit + QLatin1Char(')');
    const QString name = m_names.value(function);
    const int channel = channelOf(code);
    QString title;
    switch (typeOf(code)) {
    case ElementItem:
        // replace() leaves a name without "%1", such as "Freq", as it is, where arg() would print
        // a warning. It works in place, hence the copy.
        title = QString(name).replace(QLatin1String("%1"), QString::number(channel + 1)) + unitPart;
        break;
    case WiringGroupItem:
        title = QString(name).replace(QLatin1String("%1"),
                                      channel < WiringGroupCount ? QString::fromUtf8(SigmaNames[channel]) : QString())
            + unitPart;
        break;
    case MotorItem:
        title = QString(name).remove(QLatin1String("%1")) + QLatin1Char('\n') + unitPart;
        break;
    default:
        return;
    }
    // Assigning by index needs an existing entry, so a short list is padded with empty titles
    // first.
    while (m_itemTitles.size() <= item)
        m_itemTitles << QString();
    m_itemTitles[item] = title;
}

void ItemCycleConfigure::updataMotorUnit()
{
    for (int item = 0; item < ListItemCount; ++item) {
        const int code = loadItemFuncType(item);
        if (typeOf(code) != MotorItem)
            continue;
        // The unit table has to be refreshed before the title is rebuilt, since the title takes
        // its unit from there.
        fillMotorUnits();
        qDebug() << "cycle list item" << item << "function" << functionOf(code) << "unit"
                 << m_units.value(functionOf(code));
        updateItemTitle(item, code);
    }
}

void ItemCycleConfigure::setListItemNum(int item)
{
    m_listItemNum = item;
    store(SettingsKeys::GuiCycleListItemNum, item);
}

void ItemCycleConfigure::setCursorNum(int row)
{
    m_cursorNum = row;
    store(SettingsKeys::GuiCycleCursorNo, row);
}

void ItemCycleConfigure::setStoring(int elementMask, int functionMask)
{
    m_storingElement = quint32(elementMask);
    m_storingFunction = quint32(functionMask);
    store(SettingsKeys::GuiCycleStoringElement, m_storingElement);
    store(SettingsKeys::GuiCycleStoringFunction, m_storingFunction);
}

void ItemCycleConfigure::setDefault()
{
    m_listItemNum = 0;
    m_cursorNum = 1;
    m_storingElement = 0;
    m_storingFunction = 0;
    setDefaultItems();
    // Written directly because setItemFuncType() would rebuild the titles that setDefaultItems()
    // has just set.
    for (int item = 0; item < ListItemCount; ++item)
        SettingsAccess::setValue(key(SettingsKeys::GuiCycleTypeElemFuncFormat, item), m_itemCodes.value(item));
    store(SettingsKeys::GuiCycleListItemNum, m_listItemNum);
    store(SettingsKeys::GuiCycleCursorNo, m_cursorNum);
    store(SettingsKeys::GuiCycleStoringElement, m_storingElement);
    store(SettingsKeys::GuiCycleStoringFunction, m_storingFunction);
}

// Changes memory only and stores nothing. The titles arrive ready made, with the units the other
// record used.
void ItemCycleConfigure::copyFrom(const ItemCycleConfigure &other)
{
    m_itemCodes = other.m_itemCodes;
    m_listItemNum = other.m_listItemNum;
    m_itemTitles = other.m_itemTitles;
    m_names = other.m_names;
    m_cursorNum = other.m_cursorNum;
    m_storingElement = other.m_storingElement;
    m_storingFunction = other.m_storingFunction;
}

QList<int> cycleElementList()
{
    const quint32 mask = GPowerAnalyzer::instance()->elementMask();
    QList<int> elements;
    for (int element = 0; element < ElementSlots; ++element) {
        if (mask & (1u << element))
            elements << element;
    }
    return elements;
}

QList<int> cycleMotorList()
{
    // The motor channel has the same number as the eighth element; only the type bits of an item
    // code tell them apart.
    if (GPowerAnalyzer::instance()->motorInSlot8())
        return {MotorChannel};
    return {};
}

QList<int> cycleWiringGroupList()
{
    QList<int> groups;
    // Bits above the third group are ignored: mask 5 gives groups 0 and 2.
    for (int group = 0; group < WiringGroupCount; ++group) {
        if (s_wiringGroupMask & (1u << group))
            groups << group;
    }
    return groups;
}

int cycleChannelCount()
{
    // The motor channel is not counted.
    return cycleElementList().size() + cycleWiringGroupList().size();
}

quint32 cycleWiringGroupMask()
{
    return s_wiringGroupMask;
}

void setCycleWiringGroupMask(quint32 mask)
{
    s_wiringGroupMask = mask;
}
