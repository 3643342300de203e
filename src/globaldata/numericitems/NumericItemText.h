#pragma once

#include "GpckDataBasicItem.h"
#include "NumericRangeFormatter.h"

#include <QString>
#include <QtGlobal>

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
// without a numeric window. Within a CellPass each channel's flags are
// worked out once.
void overRangeFlags(int channel, bool *voltageOver, bool *currentOver);

// One pass of a table over all its cells on this thread, such as the record a
// copy publishes on every data update. A table asks for the same channel's
// over-range flags and ranges, and the same function's unit, for many of its
// cells, and nothing changes them while it writes its cells: while a pass is
// open, readers that depend on the channel or function alone keep what they
// worked out for the pass number.
// Passes opened inside another belong to the outer one.
class CellPass
{
public:
    CellPass();
    ~CellPass();
    CellPass(const CellPass &) = delete;
    CellPass &operator=(const CellPass &) = delete;

    // The open pass's number on this thread, new for each outer pass; 0
    // outside any. Asked for several times by every cell: inline.
    static quint64 current() { return s_number; }

private:
    static thread_local quint64 s_number;
};

int valueStateOfText(const QString &text);
// Index 0-19 of user function code 101-120; 0 for any other code.
int userFunctionIndex(int function);

// The name texts of a table's item slots, built again only when the item in
// a slot changed: names follow the configuration, not the frames, and the
// tables are rebuilt on every frame. The items' display names are a fixed
// table; a user function's name is the user's own and is built every time.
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
        QString text;
    };
    std::vector<KnownName> m_names;
    QString m_none;
};

} // namespace NumericItemText
