/*
 * Copies data packets from the instrument into the global measurement block. The constructor turns
 * three row tables into an array indexed by packet status and subType, and place() looks up there
 * where a payload goes, once the subTypes that are passed on have been sorted out. Harmonic
 * packets are copied record by record and need their harmonic summary in the block beforehand,
 * because its record count limits how many are taken. Bar-graph values do not go through place():
 * placeBarData() hands them to a writer that must have been set before.
 */
#include "DataPlacement.h"

#include <QDebug>

#include <cstring>

namespace {

using namespace GlobalData;

constexpr int ElementAreaSize = int(sizeof(ELEMENT_DATA_TYPE));
constexpr int GroupAreaSize = int(sizeof(WIRING_GROUP_DATA_TYPE));
constexpr int MotorArea = int(offsetof(G_GLOBAL_DATA_TABLE_TYPE, motor));
constexpr int GroupArea = int(offsetof(G_GLOBAL_DATA_TABLE_TYPE, wiringGroups));
constexpr int VoltageRangeStatus = int(offsetof(G_GLOBAL_DATA_TABLE_TYPE, voltageRangeStatus));
constexpr int CurrentRangeStatus = int(offsetof(G_GLOBAL_DATA_TABLE_TYPE, currentRangeStatus));
constexpr int RangeWordSize = int(sizeof(quint32));
constexpr int SummaryRecordCountOffset = int(offsetof(HARMONIC_SUMMARY_TYPE, recordCount));
constexpr int ElementSummary = int(offsetof(ELEMENT_DATA_TYPE, harmonicSummary));
constexpr int GroupSummary = int(offsetof(WIRING_GROUP_DATA_TYPE, harmonicSummary));

// One row of the fixed layout: subType, block length, offset in the area.
struct Row
{
    qint32 subType;
    int length;
    int offset;
};

// Offsets count from the start of one element area, so the same rows serve all eight elements:
// subType 4 of element 2 lands at 446320 + 24064 = 470384. SubTypes 25 and 26 have no row because
// their words lie outside the element areas.
constexpr Row ElementRows[] = {
    {1, 64, 0},          {2, 12000, 64},      {3, 12000, 12064},   {4, 272, 24064},    {5, 88, 24336},
    {6, 66264, 24424},   {7, 88, 90688},      {8, 6000, 90776},    {10, 192, 108776},  {11, 36, 109944},
    {12, 164, 108968},   {13, 164, 109132},   {14, 164, 109296},   {15, 164, 109460},  {16, 160, 109624},
    {17, 160, 109784},   {18, 24016, 109980}, {21, 256, 446064},   {32, 36, 133996},   {33, 24016, 134032},
};

constexpr Row GroupRows[] = {
    {5, 88, 272}, {6, 66264, 360}, {21, 256, 66672}, {23, 272, 0}, {24, 48, 66624},
};

// Offsets in the whole block.
constexpr Row MotorRows[] = {
    {1, 64, 3570560},  {2, 12000, 3570624}, {3, 12000, 3582624},  {4, 96, 3618676},
    {25, 4, 4755680},  {26, 4, 4755648},    {34, 36, 3594624},    {35, 24016, 3594660},
};

constexpr qint32 CurrentRangeSubType = 25;
constexpr qint32 VoltageRangeSubType = 26;

// MotorRows holds absolute offsets as plain numbers, so a changed area size must stop the build
// here instead of sending motor packets to the wrong bytes. The motor area starts at 8 * 446320 =
// 3570560.
static_assert(MotorArea == 3570560 && GroupArea == 3690788, "areas of the measurement block");
static_assert(VoltageRangeStatus == 4755620 && CurrentRangeStatus == 4755652, "range status words");

quint32 readU32(const char *bytes)
{
    return qFromLittleEndian<quint32>(bytes);
}

} // namespace

DataPlacement::DataPlacement()
{
    for (quint32 element = 0; element < quint32(ElementCount); ++element) {
        const quint32 status = FirstElementStatus + element;
        const int base = int(element) * ElementAreaSize;
        for (const Row &row : ElementRows)
            add(status, row.subType, row.length, base + row.offset);
        add(status, CurrentRangeSubType, RangeWordSize, CurrentRangeStatus + RangeWordSize * int(element));
        add(status, VoltageRangeSubType, RangeWordSize, VoltageRangeStatus + RangeWordSize * int(element));
    }
    for (quint32 group = 0; group < quint32(WiringGroupCount); ++group) {
        const int base = GroupArea + int(group) * GroupAreaSize;
        for (const Row &row : GroupRows)
            add(FirstGroupStatus + group, row.subType, row.length, base + row.offset);
    }
    // Sharing status 9 with the first wiring group works because the two tables have no subType in
    // common. The motor's subTypes 25 and 26 name the range words at index 7, the same bytes as
    // element 8's: 4755652 + 4 * 7 = 4755680.
    for (const Row &row : MotorRows)
        add(MotorStatus, row.subType, row.length, row.offset);
}

void DataPlacement::add(quint32 status, qint32 subType, int length, int offset)
{
    Q_ASSERT(offset >= 0 && offset + length <= int(sizeof(G_GLOBAL_DATA_TABLE_TYPE)));
    Q_ASSERT(status < StatusLimit && subType >= 0 && subType < SubTypeLimit && length > 0);
    // A second row for the same pair would silently replace the first. Like the checks above, this
    // one vanishes in builds without Qt assertions.
    Q_ASSERT(m_places[status][subType].length == 0);
    m_places[status][subType] = Place{length, offset};
}

bool DataPlacement::isPassedOn(qint32 subType)
{
    // None of these may have a row in the tables, since place() tests them first and the row would
    // never be used. 34 and 35 are left out of the ranges because the motor has places for them.
    return subType == 9 || subType == 20 || (subType >= 27 && subType <= 31) || (subType >= 36 && subType <= 48)
           || subType == EndOfFrameSubType;
}

const DataPlacement::Place *DataPlacement::find(quint32 status, qint32 subType) const
{
    if (status >= StatusLimit || subType < 0 || subType >= SubTypeLimit)
        return nullptr;
    // Status 0 passes the bounds test but has no rows, so its length is still 0 and the result is
    // null as well.
    const Place &place = m_places[status][subType];
    return place.length > 0 ? &place : nullptr;
}

// Reads the summary already in the block, not the packet at hand, so the result is only as recent
// as the last subType 5 packet placed there. For status 10 the word lies at 3690788 + 354944 + 272
// + 12 = 4046016. Status 9 means the first group here, not the motor.
quint32 DataPlacement::orderCount(quint32 status, const G_GLOBAL_DATA_TABLE_TYPE *block)
{
    const char *base = reinterpret_cast<const char *>(block);
    if (status >= FirstElementStatus && status <= LastElementStatus)
        return readU32(base + int(status - FirstElementStatus) * ElementAreaSize + ElementSummary
                       + SummaryRecordCountOffset);
    if (status >= FirstGroupStatus && status <= LastGroupStatus)
        return readU32(base + GroupArea + int(status - FirstGroupStatus) * GroupAreaSize + GroupSummary
                       + SummaryRecordCountOffset);
    return 0;
}

DataPlacement::Result DataPlacement::place(const PACKET_DATA_S &header, const char *payload,
                                           G_GLOBAL_DATA_TABLE_TYPE *block, Written *written) const
{
    if (isPassedOn(header.subType))
        return Result::PassedOn;

    const Place *place = find(header.status, header.subType);
    if (!place) {
        qDebug() << "dont support : " << "packetStatus=" << header.status << "packetSubType=" << header.subType;
        return Result::Refused;
    }

    char *destination = reinterpret_cast<char *>(block) + place->offset;
    const qint64 length = qint64(header.length);
    // Neither mismatch stops the copy. Extra bytes are cut off, and after a short packet the rest
    // of the place keeps its earlier contents. Harmonic packets may well carry fewer than 502
    // records, so their shortness is not logged.
    if (length > place->length)
        qDebug() << "length error!, receive length = " << length << ", type = " << header.subType
                 << ", value.first = " << place->length;
    else if (length < place->length && header.subType != HarmonicSubType)
        qDebug() << "short block, receive length = " << length << ", type = " << header.subType
                 << ", block length = " << place->length;

    if (header.subType == HarmonicSubType) {
        placeHarmonics(destination, header, payload, block, written);
        // The span comes back relative to the harmonic records and is shifted to block offsets
        // here. Length 0 means no record was written.
        if (written && written->length > 0)
            written->offset += place->offset;
        return Result::Placed;
    }
    const qint64 copied = qMin<qint64>(length, place->length);
    std::memcpy(destination, payload, size_t(copied));
    if (written)
        *written = Written{place->offset, copied};
    return Result::Placed;
}

bool DataPlacement::placeHarmonics(char *destination, const PACKET_DATA_S &header, const char *payload,
                                   const G_GLOBAL_DATA_TABLE_TYPE *block, Written *written) const
{
    // The span from the lowest to the highest order written, relative to
    // `destination`: the records come in order, so it holds little else.
    qint32 lowest = HarmonicRecordCount;
    // Starting with highest below lowest marks an empty span. Orders 2 to 5 would give offset 2 *
    // 132 = 264 and length 4 * 132 = 528.
    qint32 highest = -1;
    const auto report = [&] {
        if (written)
            *written = highest < lowest ? Written{}
                                        : Written{qint64(lowest) * HarmonicRecordSize,
                                                  qint64(highest - lowest + 1) * HarmonicRecordSize};
    };
    // The division drops an incomplete last record and keeps reads inside the payload: 1000 bytes
    // hold 7 records, and with a summary count of 5 only 5 are taken.
    const quint32 count = qMin<quint32>(header.length / quint32(HarmonicRecordSize), orderCount(header.status, block));
    // Never more records than the block holds, whatever the summary says.
    const quint32 bounded = qMin<quint32>(count, quint32(HarmonicRecordCount));
    for (quint32 i = 0; i < bounded; ++i) {
        const char *record = payload + i * quint32(HarmonicRecordSize);
        const qint32 order = qint32(readU32(record));
        // The order becomes an offset, so it must be checked before the copy. Records copied
        // before a bad one stay in the block, which is why the span is reported on this path too.
        if (order < 0 || order > LastHarmonicOrder) {
            qDebug() << "Order error, Order = " << order;
            report();
            return false;
        }
        // The record's own order decides its slot, not its position in the packet; a repeated
        // order overwrites the earlier record. Order 501 ends exactly at 502 * 132 = 66264, the
        // end of the block.
        std::memcpy(destination + order * HarmonicRecordSize, record, size_t(HarmonicRecordSize));
        lowest = qMin(lowest, order);
        highest = qMax(highest, order);
    }
    report();
    return true;
}

bool DataPlacement::placeBarData(const PACKET_DATA_S &header, const char *payload,
                                 G_GLOBAL_DATA_TABLE_TYPE *block) const
{
    // Statuses outside 1 to 11 get an order count of 0, so the loop does not run for them.
    const quint32 count = qMin<quint32>(header.length / quint32(BarEntrySize), orderCount(header.status, block));
    for (quint32 i = 0; i < count; ++i) {
        const char *entry = payload + i * quint32(BarEntrySize);
        const qint32 order = qint32(readU32(entry));
        if (order < 0 || order > LastHarmonicOrder) {
            qDebug() << "Order error, Order = " << order;
            return false;
        }
        // An entry is 12 bytes: order, function index, then the float value.
        const quint32 function = readU32(entry + 4);
        float value;
        std::memcpy(&value, entry + 8, sizeof value);

        HARMONIC_RECORD_TYPE *record = nullptr;
        if (header.status >= FirstElementStatus && header.status <= LastElementStatus)
            record = &block->elements[header.status - FirstElementStatus].harmonics.records[order];
        else if (header.status >= FirstGroupStatus && header.status <= LastGroupStatus)
            record = &block->wiringGroups[header.status - FirstGroupStatus].harmonics.records[order];
        // Without a writer the entries are still checked, but nothing is stored.
        if (record && m_barWriter)
            m_barWriter(*record, function, value);
    }
    return true;
}
