/*
 * Provides three tables with a column for each wiring group: delta values, phase angles and
 * sequence values. NumericAllWiringModel handles what they share: it maps columns to channels,
 * caches the texts, and lets a cell through to groupCellText only when its group is present. The
 * derived classes supply labels and values, first ruling out rows the group's delta type or wiring
 * does not measure, then reading the record inside withGroupData and formatting the copy.
 * initWiring sets the column map, and an empty map blanks labels, cells and headers.
 */
#include "GmodelDataNumericAll_page4.h"

#include "GPowerAnalyzer.h"
#include "NumericAllTable.h"
#include "NumericValueFormat.h"
#include "ValueFormat.h"

#include <array>

namespace {

using NumericAllTable::SigmaColumns;

const QString ErrorMark = QStringLiteral("Error");
const QString NanText = QStringLiteral("nan");

// Group 1 is FirstWiringChannel and group 3 is two channels further.
int channelOfGroup(int group)
{
    return NumericFormat::FirstWiringChannel + group - 1;
}

// The delta calculation type (1 to 4) of group 1-3: the one its first element
// keeps; 0 when no element belongs to the group.
int deltaTypeOfGroup(int group)
{
    GPowerAnalyzer *analyzer = GPowerAnalyzer::instance();
    // The analyzer counts groups from 0, this table from 1. A negative result means the group has
    // no element, so it must not be used as an index.
    const int first = analyzer->firstElementOfGroup(group - 1);
    const GsysElementNormal *object = first >= 0 ? analyzer->elementObject(first) : nullptr;
    return object ? int(object->boardConfig.deltaCalculateType) : 0;
}

// Whether the group's wiring measures with three elements, the only wirings
// with a k-th element's angles and sequence values.
bool hasThreeElements(int group)
{
    QString wiring;
    QString members;
    GPowerAnalyzer::instance()->wiringGroupText(group - 1, wiring, members);
    return wiring.contains(QLatin1String("3V3A")) || wiring.contains(QLatin1String("3P4W"));
}

// Delta values. Types 1 and 2 measure ΔU1 and ΔI (the second value), types 3
// and 4 ΔU1 to ΔU3, ΔUΣ and ΔI, type 3 also the ΔP values.
enum DeltaRow { DeltaU1Row, DeltaU2Row, DeltaU3Row, DeltaUSigmaRow, DeltaIRow, DeltaP1Row };
constexpr int DeltaP3Type = 3;
constexpr int LastDeltaType = 4;

const std::array<QString, GmodelDataNumericAll_page4Left::RowCount> DeltaLabels = {
    QStringLiteral("ΔU1 [V]"), QStringLiteral("ΔU2 [V]"), QStringLiteral("ΔU3 [V]"),
    QStringLiteral("ΔUΣ [V]"), QStringLiteral("ΔI  [A]"), QStringLiteral("ΔP1 [W]"),
    QStringLiteral("ΔP2 [W]"), QStringLiteral("ΔP3 [W]"), QStringLiteral("ΔPΣ [W]"),
};
// Indexed by row minus DeltaP1Row, so these four follow the order of the last four delta labels.
const std::array<float DELTA_RECORD_TYPE::*, 4> DeltaPowers = {
    &DELTA_RECORD_TYPE::deltaP1, &DELTA_RECORD_TYPE::deltaP2, &DELTA_RECORD_TYPE::deltaP3,
    &DELTA_RECORD_TYPE::deltaPSigma};

const std::array<QString, GmodelDataNumericAll_page4Right::RowCount> AngleLabels = {
    QStringLiteral("φUi_Uj [°]"), QStringLiteral("φUi_Uk [°]"), QStringLiteral("φUi_Ii [°]"),
    QStringLiteral("φUi_Ij [°]"), QStringLiteral("φUi_Ik [°]"),
};
const std::array<float SEQUENCE_RECORD_TYPE::*, GmodelDataNumericAll_page4Right::RowCount> Angles = {
    &SEQUENCE_RECORD_TYPE::phiUiUj, &SEQUENCE_RECORD_TYPE::phiUiUk, &SEQUENCE_RECORD_TYPE::phiUiIi,
    &SEQUENCE_RECORD_TYPE::phiUiIj, &SEQUENCE_RECORD_TYPE::phiUiIk,
};
// Rows of the k-th element's angles.
constexpr int KthVoltageAngleRow = 1;
constexpr int KthCurrentAngleRow = 4;

const std::array<QString, GmodelDataNumericAll_page4RightPN::RowCount> SequenceLabels = {
    QStringLiteral("PosU [V]"), QStringLiteral("NegU [V]"), QStringLiteral("PosI [A]"),
    QStringLiteral("NegI [A]"), QStringLiteral("PosP [W]"),
};
// The kind picks the range for formatting, since voltages, currents and a power share this table.
struct SequenceRow
{
    float SEQUENCE_RECORD_TYPE::*value;
    int kind;
};
const std::array<SequenceRow, GmodelDataNumericAll_page4RightPN::RowCount> Sequences = {{
    {&SEQUENCE_RECORD_TYPE::posU, NumericFormat::VoltageKind},
    {&SEQUENCE_RECORD_TYPE::negU, NumericFormat::VoltageKind},
    {&SEQUENCE_RECORD_TYPE::posI, NumericFormat::CurrentKind},
    {&SEQUENCE_RECORD_TYPE::negI, NumericFormat::CurrentKind},
    {&SEQUENCE_RECORD_TYPE::posP, NumericFormat::PowerKind},
}};

template <std::size_t N>
QString labelOf(const std::array<QString, N> &labels, int row)
{
    return row >= 0 && row < int(N) ? labels[std::size_t(row)] : QString();
}

QString groupName(int channel)
{
    // Letters follow the channels: the first wiring channel gives ΣA, the next ΣB.
    return QStringLiteral("Σ") + QChar(ushort('A' + channel - NumericFormat::FirstWiringChannel));
}
} // namespace

// The callback ends in functions the derived classes supply, so texts can be asked for only once
// construction is over.
NumericAllWiringModel::NumericAllWiringModel(int rows, QObject *parent)
    : QAbstractTableModel(parent), m_rows(rows), m_texts([this](int row, int column) { return cellText(row, column); })
{
    initWiring();
}

// Must be called again when the group capacity changes, because the map keeps the capacity found
// here. The cached texts are dropped with it, since they were built for the old columns.
void NumericAllWiringModel::initWiring()
{
    m_texts.invalidate();
    m_columnMap.clear();
    const int capacity = GPowerAnalyzer::instance()->wiringGroupCapacity();
    // A capacity of 2 maps columns 1 and 2 to the first two wiring channels; a larger one stops at
    // SigmaColumns.
    for (int column = 1; column <= capacity && column <= SigmaColumns; ++column)
        m_columnMap.insert(column, NumericFormat::FirstWiringChannel + column - 1);
}

bool NumericAllWiringModel::isActive() const
{
    // Group A's channel goes in first, so finding it means at least one column is wired.
    for (int channel : m_columnMap) {
        if (channel == NumericFormat::FirstWiringChannel)
            return true;
    }
    return false;
}

int NumericAllWiringModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

int NumericAllWiringModel::columnCount(const QModelIndex &) const
{
    return ColumnCount;
}

QString NumericAllWiringModel::cellText(int row, int column) const
{
    if (!isActive())
        return QString();
    if (column == NumericAllTable::LabelColumn)
        return rowLabel(row);
    // Comes before the presence test, so a column past the groups gets its text without being
    // asked for as a group.
    if (column > SigmaColumns)
        return beyondColumnText();
    // From here on a column number is a group number, counted from 1.
    if (column < 1 || !NumericAllTable::isGroupPresent(column))
        return QString();
    return groupCellText(row, column);
}

QVariant NumericAllWiringModel::data(const QModelIndex &index, int role) const
{
    if (role == Qt::DisplayRole)
        return m_texts.text(index.row(), index.column(), rowCount(), columnCount());
    return NumericAllTable::cellRoleData(index.column(), role);
}

QVariant NumericAllWiringModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Comes first, so an inactive table answers each role and orientation with an empty text.
    if (!isActive())
        return QString();
    if (orientation != Qt::Horizontal)
        return QVariant();
    if (role != Qt::DisplayRole)
        return NumericAllTable::headerRoleData(role);
    if (section == NumericAllTable::LabelColumn)
        return QStringLiteral("Item");
    const auto mapped = m_columnMap.constFind(section);
    if (mapped == m_columnMap.constEnd())
        return QString();
    return sigmaHeaderText(section, mapped.value());
}

QString NumericAllWiringModel::sigmaHeaderText(int, int channel) const
{
    return groupName(channel);
}

GmodelDataNumericAll_page4Left::GmodelDataNumericAll_page4Left(QObject *parent)
    : NumericAllWiringModel(RowCount, parent)
{
}

QString GmodelDataNumericAll_page4Left::rowLabel(int row) const
{
    return labelOf(DeltaLabels, row);
}

QString GmodelDataNumericAll_page4Left::sigmaHeaderText(int section, int channel) const
{
    // Only a section that shows its own group carries the group's header.
    if (channel != channelOfGroup(section))
        return QString();
    return NumericAllTable::sigmaHeaderText(section);
}

QString GmodelDataNumericAll_page4Left::groupCellText(int row, int group) const
{
    if (row < 0 || row >= RowCount)
        return QString();
    const int type = deltaTypeOfGroup(group);
    // Without a usable type the three single ΔU rows stay empty and the rest show the invalid
    // mark.
    if (type < 1 || type > LastDeltaType)
        return row <= DeltaU3Row ? QString() : InvalidValueMark;
    const bool threeVoltages = type >= DeltaP3Type;
    // For type 4 this leaves rows 0 to 4; for types 1 and 2 the next test also removes rows 1 to
    // 3, leaving ΔU1 and ΔI.
    if (row >= DeltaP1Row && type != DeltaP3Type)
        return InvalidValueMark;
    if (!threeVoltages && row >= DeltaU2Row && row <= DeltaUSigmaRow)
        return InvalidValueMark;

    float value = 0.0f;
    // Holds for the four ΔU rows; the current and power rows change it below.
    int kind = NumericFormat::VoltageKind;
    NumericAllTable::withGroupData(group, [&](const WIRING_GROUP_DATA_TYPE &data) {
        const DELTA_RECORD_TYPE &delta = data.delta;
        switch (row) {
        case DeltaU1Row:
            value = delta.deltaU1;
            break;
        case DeltaU2Row:
            value = delta.deltaU2;
            break;
        case DeltaU3Row:
            value = delta.deltaU3;
            break;
        case DeltaUSigmaRow:
            value = delta.deltaUSigma;
            break;
        case DeltaIRow:
            // Types 1 and 2 keep ΔI in the second value.
            value = threeVoltages ? delta.deltaI : delta.deltaU2;
            kind = NumericFormat::CurrentKind;
            break;
        default:
            // Rows 5 to 8 come here: row 8 less DeltaP1Row is 3, which is deltaPSigma.
            value = delta.*DeltaPowers[std::size_t(row - DeltaP1Row)];
            kind = NumericFormat::PowerKind;
            break;
        }
    });
    return NumericAllTable::measureText(value, false, channelOfGroup(group), kind);
}

GmodelDataNumericAll_page4Right::GmodelDataNumericAll_page4Right(QObject *parent)
    : NumericAllWiringModel(RowCount, parent)
{
}

QString GmodelDataNumericAll_page4Right::rowLabel(int row) const
{
    return labelOf(AngleLabels, row);
}

// Shown in columns past SigmaColumns, which cellText answers before it looks at the group.
QString GmodelDataNumericAll_page4Right::beyondColumnText() const
{
    return ErrorMark;
}

QString GmodelDataNumericAll_page4Right::groupCellText(int row, int group) const
{
    if (row < 0 || row >= RowCount)
        return InvalidValueMark;
    // Only the two angles to element k need a third element; φUi_Uj, φUi_Ii and φUi_Ij show for
    // any wiring.
    if ((row == KthVoltageAngleRow || row == KthCurrentAngleRow) && !hasThreeElements(group))
        return InvalidValueMark;
    float angle = 0.0f;
    NumericAllTable::withGroupData(group,
                                   [&](const WIRING_GROUP_DATA_TYPE &data) { angle = data.sequence.*Angles[std::size_t(row)]; });
    const QString text = NumericAllTable::angleText(angle);
    // A not-a-number angle is caught in its formatted text, so the invalid mark replaces it.
    return text.contains(NanText) ? InvalidValueMark : text;
}

GmodelDataNumericAll_page4RightPN::GmodelDataNumericAll_page4RightPN(QObject *parent)
    : NumericAllWiringModel(RowCount, parent)
{
}

QString GmodelDataNumericAll_page4RightPN::rowLabel(int row) const
{
    return labelOf(SequenceLabels, row);
}

QString GmodelDataNumericAll_page4RightPN::groupCellText(int row, int group) const
{
    // Here the wiring rules out the whole table, not single rows: sequence values need three
    // elements.
    if (row < 0 || row >= RowCount || !hasThreeElements(group))
        return InvalidValueMark;
    const SequenceRow &spec = Sequences[std::size_t(row)];
    float value = 0.0f;
    // Copies the value out so that formatting happens after the callback.
    NumericAllTable::withGroupData(group, [&](const WIRING_GROUP_DATA_TYPE &data) { value = data.sequence.*spec.value; });
    const QString text = NumericAllTable::measureText(value, true, channelOfGroup(group), spec.kind);
    return text.contains(NanText) ? InvalidValueMark : text;
}
