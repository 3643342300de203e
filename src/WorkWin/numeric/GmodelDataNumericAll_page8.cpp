/*
 * Combines two sources: on the common path the time row asks the analyzer for a channel's elapsed
 * time, while the energy and charge rows read members of the basic record. The T831 and T832
 * devices take a separate path through variantCellText, where the time too comes from the basic
 * record and values are formatted by another function. Row 0 is the time throughout, so value rows
 * are shifted by one against the Values array.
 */
#include "GmodelDataNumericAll_page8.h"

#include "NumericValueFormat.h"
#include "ValueFormat.h"

#include <array>

namespace {

constexpr int TimeRow = 0;
constexpr quint64 MillisecondsPerSecond = 1000;

const std::array<QString, GmodelDataNumericAll_page8::RowCount> Labels = {
    QStringLiteral("Time"),     QStringLiteral("WP [Wh]"), QStringLiteral("WP+ [Wh]"),
    QStringLiteral("WP- [Wh]"), QStringLiteral("q [Ah]"),  QStringLiteral("q+ [Ah]"),
    QStringLiteral("q- [Ah]"),  QStringLiteral("WS [VAh]"), QStringLiteral("WQ [varh]"),
};
const QString VariantTimeLabel = QStringLiteral("Time [s]");

// Rows 1 to 8: WP, WP+, WP-, q, q+, q-, WS, WQ.
const std::array<float BASIC_RECORD_TYPE::*, GmodelDataNumericAll_page8::RowCount - 1> Values = {
    &BASIC_RECORD_TYPE::wp, &BASIC_RECORD_TYPE::wpPlus, &BASIC_RECORD_TYPE::wpMinus, &BASIC_RECORD_TYPE::q,
    &BASIC_RECORD_TYPE::qPlus, &BASIC_RECORD_TYPE::qMinus, &BASIC_RECORD_TYPE::ws, &BASIC_RECORD_TYPE::wq,
};

// Columns of the device models' page: elements 1 to 3 by number, then the groups.
constexpr int VariantElementColumns = 3;
// Groups follow the element columns directly, so column 4 is group 1; with three groups the last
// used column is 6.
constexpr int VariantFirstGroupColumn = 4;
constexpr int VariantLastGroupColumn = VariantFirstGroupColumn + GlobalData::WiringGroupCount - 1;

// Guards the row - 1 index into Values: row 1 reads entry 0 (wp) and row 8 reads entry 7 (wq),
// while the time row would give -1.
bool isValueRow(int row)
{
    return row > TimeRow && row < GmodelDataNumericAll_page8::RowCount;
}

// Elapsed time of a channel (the element, or the group by its first element) as H:MM:SS.
QString elapsedText(int channel)
{
    const qint64 elapsed = GPowerAnalyzer::instance()->elapsedTime(channel);
    // The marker for no time is compared before the conversion to unsigned. The division then
    // drops the fraction: 3725900 ms becomes 3725 s, shown as 1:02:05.
    if (elapsed == GPowerAnalyzer::InvalidElapsedTime)
        return InvalidValueMark;
    return QStringLiteral("%1").arg(formatSecondsAsTime(quint64(elapsed) / MillisecondsPerSecond));
}

// Expects a row from 0 to RowCount - 1, as the value index is not checked here; variantCellText
// rejects other rows beforehand.
QString variantText(int row, const BASIC_RECORD_TYPE &basic)
{
    if (row == TimeRow) {
        // The range check comes first because the time is converted to unsigned afterwards.
        if (!GPowerAnalyzer::isIntegrationTimeInRange(basic.integrationTimeMs))
            return InvalidValueMark;
        return formatSecondsAsTime(quint64(basic.integrationTimeMs) / MillisecondsPerSecond);
    }
    return formatValueWithUnit(basic.*Values[std::size_t(row - 1)], QString());
}
} // namespace

GmodelDataNumericAll_page8::GmodelDataNumericAll_page8(QObject *parent)
    : NumericAllElementModel(RowCount, true, parent)
{
}

// WS and WQ are the last two rows, so cutting the count from 9 to 7 hides them without renumbering
// the others.
int GmodelDataNumericAll_page8::rowCount(const QModelIndex &) const
{
    return NumericAllTable::isT832Device() ? T832RowCount : RowCount;
}

QString GmodelDataNumericAll_page8::rowLabel(int row) const
{
    return row >= 0 && row < RowCount ? Labels[std::size_t(row)] : QString();
}

QString GmodelDataNumericAll_page8::getModelBasicIntegralData(int row, int element) const
{
    // The elapsed time takes the element's lock itself.
    if (row == TimeRow)
        return elapsedText(element);
    // Stays empty for a row outside the table or if the callback does not run, unlike the time
    // row, which shows a mark when it has no value.
    QString text;
    if (isValueRow(row)) {
        NumericAllTable::withElementData(element, [&](const ELEMENT_DATA_TYPE &data) {
            text = formatDisplayValueByResolution(data.basic.*Values[std::size_t(row - 1)]);
        });
    }
    return text;
}

void GmodelDataNumericAll_page8::elementCellText(int row, int element, QString &text) const
{
    text = getModelBasicIntegralData(row, element);
}

void GmodelDataNumericAll_page8::sigmaCellText(int row, int group, QString &text) const
{
    if (row == TimeRow) {
        // Group 1 maps to FirstWiringChannel itself, as elapsedText expects a channel and not a
        // group number.
        text = elapsedText(NumericFormat::FirstWiringChannel + group - 1);
        return;
    }
    text.clear();
    if (isValueRow(row)) {
        NumericAllTable::withGroupData(group, [&](const WIRING_GROUP_DATA_TYPE &data) {
            text = formatDisplayValueByResolution(data.basic.*Values[std::size_t(row - 1)]);
        });
    }
}

bool GmodelDataNumericAll_page8::variantCellText(int row, int column, QString &text) const
{
    if (!NumericAllTable::isT831Device() && !NumericAllTable::isT832Device())
        return false;
    if (column == NumericAllTable::LabelColumn) {
        // Only the time label differs on these devices; the other rows share the common labels,
        // and rows outside the table get an empty one.
        text = row == TimeRow ? VariantTimeLabel : rowLabel(row);
        return true;
    }
    text.clear();
    if (row < 0 || row >= RowCount || column > VariantLastGroupColumn)
        return true;
    if (column <= VariantElementColumns) {
        if (!NumericAllTable::isElementPresent(column - 1)) {
            text = InvalidValueMark;
            return true;
        }
        NumericAllTable::withElementData(column - 1,
                                         [&](const ELEMENT_DATA_TYPE &data) { text = variantText(row, data.basic); });
        return true;
    }
    // Column 4 tests group 1, column 5 group 2 and so on.
    if (!NumericAllTable::isGroupPresent(column - VariantFirstGroupColumn + 1)) {
        text = InvalidValueMark;
        return true;
    }
    // Every group column of these models shows the first group's values.
    NumericAllTable::withGroupData(1, [&](const WIRING_GROUP_DATA_TYPE &data) { text = variantText(row, data.basic); });
    return true;
}
