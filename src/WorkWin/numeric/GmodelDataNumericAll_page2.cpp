/*
 * Formats mean, peak, dc and ac values from row tables that pair a label with a pointer into the
 * basic record and a range kind. On the common page the value text is written first and the
 * over-range mark is put over it afterwards, for elements and groups alike. Two device models
 * bypass this: variantCellText then writes labels, elements and ΣA from their own row table,
 * without marks, and its return value tells whether it took the cell. Row numbers index both Rows
 * and the page's item table, so reordering one means reordering the other.
 */
#include "GmodelDataNumericAll_page2.h"

#include "NumericTables.h"
#include "NumericValueFormat.h"
#include "ValueFormat.h"

#include <array>

namespace {

// One row: its label, the basic value it shows and the range kind that
// formats it (-1: formatted by the value alone).
struct RowSpec
{
    QString label;
    // A pointer to member lets one row read the same value from an element's record or a group's.
    float BASIC_RECORD_TYPE::*value;
    int kind;
};

constexpr int Voltage = NumericFormat::VoltageKind;
constexpr int Current = NumericFormat::CurrentKind;
constexpr int ByValue = -1;
// Also the length of Rows, so Pc is the first row past that table and needs its own branch
// wherever Rows is read.
constexpr int PcRow = 12;

const QString PcLabel = QStringLiteral("Pc [W]");

// These rows must stay defined above the tables that copy them, since objects in one source file
// are initialised in order of definition.
const RowSpec UPeakPlus{QStringLiteral("U+peak [V]"), &BASIC_RECORD_TYPE::uPeakPlus, Voltage};
const RowSpec UPeakMinus{QStringLiteral("U-peak [V]"), &BASIC_RECORD_TYPE::uPeakMinus, Voltage};
const RowSpec IPeakPlus{QStringLiteral("I+peak [A]"), &BASIC_RECORD_TYPE::iPeakPlus, Current};
const RowSpec IPeakMinus{QStringLiteral("I-peak [A]"), &BASIC_RECORD_TYPE::iPeakMinus, Current};
const RowSpec CfU{QStringLiteral("Cfu"), &BASIC_RECORD_TYPE::cfU, ByValue};
const RowSpec CfI{QStringLiteral("Cfi"), &BASIC_RECORD_TYPE::cfI, ByValue};
const RowSpec Umn{QStringLiteral("Umn [V]"), &BASIC_RECORD_TYPE::umn, Voltage};
const RowSpec Imn{QStringLiteral("Imn [A]"), &BASIC_RECORD_TYPE::imn, Current};
const RowSpec Urmn{QStringLiteral("Urmn [V]"), &BASIC_RECORD_TYPE::urmn, Voltage};
const RowSpec Irmn{QStringLiteral("Irmn [A]"), &BASIC_RECORD_TYPE::irmn, Current};
const RowSpec Udc{QStringLiteral("Udc [V]"), &BASIC_RECORD_TYPE::udc, Voltage};
const RowSpec Idc{QStringLiteral("Idc [A]"), &BASIC_RECORD_TYPE::idc, Current};
const RowSpec Urms{QStringLiteral("Urms [V]"), &BASIC_RECORD_TYPE::urms, Voltage};
const RowSpec Irms{QStringLiteral("Irms [A]"), &BASIC_RECORD_TYPE::irms, Current};
const RowSpec Uac{QStringLiteral("Uac [V]"), &BASIC_RECORD_TYPE::uac, Voltage};
const RowSpec Iac{QStringLiteral("Iac [A]"), &BASIC_RECORD_TYPE::iac, Current};

// Rows 0 to 11 of the page; row 12 is Pc of the power record in use.
const std::array<RowSpec, PcRow> Rows = {Umn, Urmn, Udc, Uac, UPeakPlus, UPeakMinus,
                                         Imn, Irmn, Idc, Iac, IPeakPlus, IPeakMinus};

// The rows of the device models' own page; the table keeps its 13 rows.
const std::array<RowSpec, 16> T831Rows = {UPeakPlus, UPeakMinus, IPeakPlus, IPeakMinus, CfU, CfI, Umn, Imn,
                                          Urmn,      Irmn,       Udc,       Idc,        Urms, Irms, Uac, Iac};
const std::array<RowSpec, 12> T832Rows = {UPeakPlus, UPeakMinus, IPeakPlus, IPeakMinus, CfU, CfI,
                                          Umn,       Imn,        Udc,       Idc,        Urms, Irms};

// Columns of the device models' page: elements 1 to 3 by number, then ΣA.
constexpr int VariantElementColumns = 3;
constexpr int VariantSigmaColumn = 4;
const QString ErrorMark = QStringLiteral("Error");

// Sigma groups have no peak values.
bool isPeakRow(int row)
{
    // The positions of the four peak rows in Rows: U+peak and U-peak at 4 and 5, I+peak and I-peak
    // at 10 and 11. Change them together with that table.
    return row == 4 || row == 5 || row == 10 || row == 11;
}

QString rowText(const RowSpec &spec, const BASIC_RECORD_TYPE &basic, int channel)
{
    const float value = basic.*spec.value;
    if (spec.kind == ByValue)
        return formatValueWithUnit(value, QString());
    return NumericAllTable::measureText(value, true, channel, spec.kind);
}

void applyMark(int row, bool voltageOver, bool currentOver, QString &text)
{
    // Must run after the value text is written, or the value would replace the mark.
    if (voltageOver || currentOver)
        overloadMarkText(NumericTables::numericAllPage2Items[std::size_t(row)], text, voltageOver, currentOver);
}

// Serves both device models, whose tables differ only in length and rows. Each path returns true,
// since the cell is settled even when it is left empty.
template <std::size_t N>
bool writeVariantCell(const std::array<RowSpec, N> &rows, int row, int column, QString &text)
{
    if (column == NumericAllTable::LabelColumn) {
        text = row >= 0 && row < int(N) ? rows[std::size_t(row)].label : QString();
        return true;
    }
    // Tested before presence, so that a column past ΣA is never taken for an element number.
    if (column > VariantSigmaColumn) {
        text.clear();
        return true;
    }
    const bool sigma = column == VariantSigmaColumn;
    // Column 1 is element index 0, so column 3 asks for index 2; column 4 asks for group 1, which
    // is ΣA.
    const bool present = sigma ? NumericAllTable::isGroupPresent(1) : NumericAllTable::isElementPresent(column - 1);
    if (!present) {
        text = InvalidValueMark;
        return true;
    }
    // The row is checked only after presence, so an absent element shows the invalid mark in every
    // row, even past the table's end.
    if (row < 0 || row >= int(N)) {
        text = ErrorMark;
        return true;
    }
    const RowSpec &spec = rows[std::size_t(row)];
    if (sigma) {
        // ΣA's values are formatted by ΣA's own ranges.
        NumericAllTable::withGroupData(1, [&](const WIRING_GROUP_DATA_TYPE &data) {
            text = rowText(spec, data.basic, NumericFormat::FirstWiringChannel);
        });
    } else {
        NumericAllTable::withElementData(column - 1, [&](const ELEMENT_DATA_TYPE &data) {
            text = rowText(spec, data.basic, column - 1);
        });
    }
    return true;
}
} // namespace

static_assert(VariantElementColumns + 1 == VariantSigmaColumn, "ΣA follows the three elements");

GmodelDataNumericAll_page2::GmodelDataNumericAll_page2(QObject *parent)
    : NumericAllElementModel(RowCount, true, parent)
{
}

QString GmodelDataNumericAll_page2::rowLabel(int row) const
{
    if (row == PcRow)
        return PcLabel;
    return row >= 0 && row < PcRow ? Rows[std::size_t(row)].label : QString();
}

QString GmodelDataNumericAll_page2::getModelBasicData(int row, int element) const
{
    if (row < 0 || row > PcRow)
        return InvalidValueMark;
    const int powerRecord = NumericAllTable::powerRecordIndex(element);
    QString text;
    NumericAllTable::withElementData(element, [&](const ELEMENT_DATA_TYPE &data) {
        if (row == PcRow)
            text = NumericAllTable::measureText(data.basic.power[powerRecord].pc, true, element,
                                                NumericFormat::PowerKind);
        else
            text = rowText(Rows[std::size_t(row)], data.basic, element);
    });
    return text;
}

void GmodelDataNumericAll_page2::elementCellText(int row, int element, QString &text) const
{
    text = getModelBasicData(row, element);
    // A bad row already holds the invalid mark, and applyMark would index the item table with it.
    if (row < 0 || row > PcRow)
        return;
    bool voltageOver = false;
    bool currentOver = false;
    NumericAllTable::elementOverRange(element, &voltageOver, &currentOver);
    applyMark(row, voltageOver, currentOver, text);
}

void GmodelDataNumericAll_page2::sigmaCellText(int row, int group, QString &text) const
{
    if (row < 0 || row > PcRow) {
        text = InvalidValueMark;
        return;
    }
    // Peak rows skip the record but still go on to the mark step below.
    if (isPeakRow(row)) {
        text = InvalidValueMark;
    } else {
        const int channel = NumericFormat::FirstWiringChannel + group - 1;
        const int powerRecord = NumericAllTable::powerRecordIndex(0);
        NumericAllTable::withGroupData(group, [&](const WIRING_GROUP_DATA_TYPE &data) {
            if (row == PcRow)
                text = NumericAllTable::measureText(data.basic.power[powerRecord].pc, true, channel,
                                                    NumericFormat::PowerKind);
            else
                text = rowText(Rows[std::size_t(row)], data.basic, channel);
        });
    }
    bool voltageOver = false;
    bool currentOver = false;
    NumericAllTable::groupOverRange(group, &voltageOver, &currentOver);
    applyMark(row, voltageOver, currentOver, text);
}

// The device is asked for in each call. False leaves the text untouched, and the cell to the
// common page's rules.
bool GmodelDataNumericAll_page2::variantCellText(int row, int column, QString &text) const
{
    if (NumericAllTable::isT831Device())
        return writeVariantCell(T831Rows, row, column, text);
    if (NumericAllTable::isT832Device())
        return writeVariantCell(T832Rows, row, column, text);
    return false;
}
