#pragma once

#include "GpckDataBasicItem.h"
#include "NumericRangeFormatter.h"

#include <QString>

#include <vector>

// How every table of chosen items names an item and writes its value from the
// live analyzer: the numeric window's item view and the master/slave table
// share these rules.
namespace NumericItemText {

using BasicItemInfo = GpckDataBasicItem::E_BasicItemInfo;

// What a value text shows, by the first mark it holds.
enum ValueState { NormalValue = 0, ErrorValue = 1, NoValue = 2, OverflowValue = 3, OverRangeValue = 4 };

// "Urms1", "U2(DC)", "Urms-ΣB", a user function's own name, ...
QString nameText(const BasicItemInfo &item);
// The value text with the over-range, overflow and error marks. `value`, when
// given, receives the datum read from the analyzer for the item, whatever
// text it gives; 0 when nothing was read.
QString valueText(const BasicItemInfo &item, float *value = nullptr);
// The same text written into a string the caller keeps, whose capacity is
// reused: the tables that write every value on every frame allocate nothing.
void writeValueText(QString &out, const BasicItemInfo &item, float *value = nullptr);
// Over-range flags of an element, or of any member of a wiring group; none
// without a numeric window.
void overRangeFlags(int channel, bool *voltageOver, bool *currentOver);
int valueStateOfText(const QString &text);
// Index 0-19 of user function code 101-120; 0 for any other code.
int userFunctionIndex(int function);

// The name texts of a table's item slots, built again only when the item in
// a slot or its plain name changed: names follow the configuration and the
// language, not the frames, and the tables are rebuilt on every frame.
class NameCache
{
public:
    explicit NameCache(int slotCount);

    // nameText(item) for slot 0 to slotCount - 1; an empty text for another slot.
    const QString &name(int slot, const BasicItemInfo &item);

private:
    struct KnownName
    {
        BasicItemInfo item{-1, -1, -1};
        QString plainName;
        QString text;
    };
    std::vector<KnownName> m_names;
    QString m_none;
};

} // namespace NumericItemText
